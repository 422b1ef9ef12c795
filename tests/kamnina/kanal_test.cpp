// Whole pipenet runs with our engine on a straight channel of pipes at steady
// flow: the node concentrations of the engine's report against the closed
// forms of the rate laws, the walls' retreat at full undersaturation for
// each rock, and the rock balance of a whole run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "casefiles.h"
#include "kamnina.h"
#include "skupno.h"

namespace {

namespace fs = std::filesystem;
using casefiles::oblikuj;

// A channel of pipes from node 1 to node N + 1, then one short pipe to the
// outfall N + 2; water enters at node 1 only.
struct Kanal {
    std::vector<double> dolzine;  // m, one per pipe of the channel
    double premer = 0.3;          // m
    double nagib = 0.002;         // slope
    double pretok = 1.0;          // L/s at node 1
    int stKorakov = 0;            // 0: as many as the channel needs to settle
    int naKoliko = 1000;          // saving period
    std::string nastavitve;       // the rock's lines
    skupno::ZacasnaMapa mapa;

    int cevi() const { return static_cast<int>(dolzine.size()) + 1; }
    int vozlov() const { return cevi() + 1; }

    std::string projekt(bool toplo) const {
        std::string s =
            "[TITLE]\nkanal\n\n[OPTIONS]\nFLOW_UNITS LPS\nINFILTRATION HORTON\nFLOW_ROUTING DYNWAVE\n"
            "START_DATE 01/01/2000\nSTART_TIME 00:00:00\nREPORT_START_DATE 01/01/2000\n"
            "REPORT_START_TIME 00:00:00\nEND_DATE 01/01/2000\nEND_TIME 12:00:00\nSWEEP_START 01/01\n"
            "SWEEP_END 12/31\nDRY_DAYS 0\nREPORT_STEP 12:00:00\nWET_STEP 00:05:00\nDRY_STEP 01:00:00\n"
            "ROUTING_STEP 0:00:05\nALLOW_PONDING NO\nINERTIAL_DAMPING PARTIAL\nVARIABLE_STEP 0.75\n"
            "LENGTHENING_STEP 0\nMIN_SURFAREA 0\nNORMAL_FLOW_LIMITED BOTH\nSKIP_STEADY_STATE NO\n"
            "FORCE_MAIN_EQUATION H-W\nLINK_OFFSETS DEPTH\nMIN_SLOPE 0\n\n"
            "[FILES]\n" +
            std::string(toplo ? "USE HOTSTART hotstart5\n" : "") +
            "SAVE HOTSTART hotstart5\n\n[JUNCTIONS]\n;;Name Elev MaxDepth InitDepth SurDepth Aponded\n";
        std::vector<double> kota(static_cast<std::size_t>(vozlov()));
        double z = 10;
        for (std::size_t i = dolzine.size() + 1; i-- > 0;) {
            kota[i] = z;
            if (i > 0) z += nagib * dolzine[i - 1];
        }
        kota.back() = kota[dolzine.size()] - nagib * 10;
        for (int n = 1; n <= cevi(); ++n) s += oblikuj("%d %g 5 0 0 0\n", n, kota[static_cast<std::size_t>(n - 1)]);
        s += oblikuj("\n[OUTFALLS]\n%d %g FREE NO\n\n[CONDUITS]\n", vozlov(), kota.back() - 0.0);
        for (int i = 1; i <= cevi(); ++i)
            s += oblikuj("%d %d %d %g 0.015 0 0 0 0\n", i, i, i + 1,
                         i <= static_cast<int>(dolzine.size()) ? dolzine[static_cast<std::size_t>(i - 1)] : 10.0);
        s += "\n[XSECTIONS]\n";
        for (int i = 1; i <= cevi(); ++i) s += oblikuj("%d CIRCULAR %g 0 0 0 1\n", i, premer);
        s += "\n[POLLUTANTS]\nsol MG/L 0 0 0 0 NO * 0 0 0\n\n[INFLOWS]\n";
        s += oblikuj("1 FLOW \"\" FLOW 1.0 1.0 %g\n", pretok);
        for (int n = 1; n <= cevi(); ++n) s += oblikuj("%d sol \"\" MASS 1 1.0 0\n", n);
        s += "\n[REPORT]\nINPUT NO\nCONTROLS NO\nNODES ALL\nLINKS ALL\n";
        return s;
    }

    int pozeni() {
        const int koraki = stKorakov > 0 ? stKorakov : cevi() + 3;
        // Started warm: every engine run goes on from the last one's state,
        // so that the salt of a long channel comes through in a few steps.
        fs::copy_file(SWMM5_PROGRAM, mapa.pot() / "swmm5", fs::copy_options::overwrite_existing);
        skupno::zapisi(mapa / "primer5.inp", projekt(false));
        const std::string m_ = mapa.pot().string();
        if (skupno::izhodniStatus("cd '" + m_ + "' && ./swmm5 primer5.inp primer5.rpt primer5.out > /dev/null") != 0)
            return -1;
        skupno::zapisi(mapa / "primer5.inp", projekt(true));
        std::string m;
        for (int k = 0; k < koraki; ++k)
            for (int n = 0; n < vozlov(); ++n) m += oblikuj("%g\n", n == 0 ? pretok : 0.0);
        skupno::zapisi(mapa / "primer100005.dat", m);
        skupno::zapisi(mapa / "nastavitve.txt",
                       oblikuj("stFajla = 5\nstKorakov = %d\nnaKolikoKorakovSeShrani = %d\n", koraki, naKoliko) +
                           nastavitve);
        skupno::napisiSkripto(mapa / "netreel", "exit 0\n");
        skupno::zapisi(mapa / "osnutek202.svg", "");  // the frames' template, for netreel
        fs::create_directory(mapa.pot() / "bin");
        skupno::napisiSkripto(mapa / "bin/avidemux", "exit 0\n");
        return skupno::izhodniStatus("cd '" + m_ + "' && PATH='" + m_ +
                                     "/bin':\"$PATH\" '" PIPENET_PROGRAM "' > izpis.txt 2>&1");
    }
};

// One row of a block of the report: the numbers after date and time.
struct Rezultati {
    std::vector<double> koncentracija;             // per node, as printed
    std::vector<double> pretok, hitrost, globina;  // per link
};

Rezultati preberiPorocilo(const std::string& porocilo) {
    Rezultati r;
    std::istringstream s(porocilo);
    std::string vrstica;
    int blok = 0;  // 1 nodes, 2 links
    bool naslednja = false;
    while (std::getline(s, vrstica)) {
        if (vrstica.rfind("  Node Results", 0) == 0) blok = 1;
        if (vrstica.rfind("  Link Results", 0) == 0) blok = 2;
        if (vrstica.find("<<<") != std::string::npos) naslednja = true;
        std::istringstream b(vrstica);
        std::string datum, cas;
        b >> datum >> cas;
        if (!naslednja || datum.size() != 11 || datum[3] != '-') continue;
        std::vector<double> v;
        for (double x; b >> x;) v.push_back(x);
        if (blok == 1 && v.size() >= 5) r.koncentracija.push_back(v[4]);
        if (blok == 2 && v.size() >= 4) {
            r.pretok.push_back(v[0] / 1000);
            r.hitrost.push_back(v[1]);
            r.globina.push_back(v[2]);
        }
        naslednja = false;
    }
    return r;
}

// The model's transfer through the boundary layer of a pipe, as pipenet
// works it out from the report's flow and velocity.
double prenos(double Q, double v, double D, bool poD) {
    const double delta = std::pow(Q, 1.0 / 12) * 1.3290734824281149e-05 / std::pow(v, 13.0 / 12) *
                         (poD ? kamnina::popravekMejnePlasti(D, 1e-6) : 1.0);
    return D / delta;
}

// The wetted perimeter of a pipe of diameter d at the depth h.
double omoceno(double d, double h) { return h < d ? 2 * std::acos(1 - 2 * h / d) * d / 2 : M_PI * d; }

kamnina::Kamnina kamnina(kamnina::Vrsta v) { return kamnina::prednastavitev(v, {1.5e-9, kamnina::Zakon::linearni}); }

// ---------------------------------------------------------------- linear law

TEST(Kanal, LinearniZakonVzdolzKanala) {
    // Gypsum's linear law: c(x) = c_eq (1 - exp(-alfa P x / Q)), alfa the
    // surface rate in series with the boundary layer, along 20 pipes.
    Kanal k;
    k.dolzine.assign(20, 130.0);
    k.nastavitve = "kamnina = gypsum\nzakonRaztapljanja = linear\ntrajanjeKoraka = 1\n";
    ASSERT_EQ(k.pozeni(), 0) << skupno::preberi(k.mapa / "izpis.txt");
    const Rezultati r = preberiPorocilo(skupno::preberi(k.mapa / "primer5.rpt"));
    ASSERT_EQ(r.koncentracija.size(), static_cast<std::size_t>(k.vozlov()));
    ASSERT_EQ(r.pretok.size(), static_cast<std::size_t>(k.cevi()));

    const kamnina::Kamnina g = kamnina(kamnina::Vrsta::sadra);
    const double cEqMgL = g.razmerjeVolumnov * g.faktorEnote();
    double eksponent = 0;
    int preverjenih = 0;
    for (std::size_t i = 0; i < k.dolzine.size(); ++i) {
        const double a = prenos(r.pretok[i], r.hitrost[i], g.difuzijskaKonstanta, true);
        const double alfa = a * g.alfaEs / (a + g.alfaEs);
        eksponent += alfa * omoceno(k.premer, r.globina[i]) * k.dolzine[i] / r.pretok[i];
        const double pricakovano = 1 - std::exp(-eksponent);
        EXPECT_NEAR(r.koncentracija[i + 1] / cEqMgL, pricakovano, 0.01 * pricakovano) << "vozlišče " << i + 2;
        ++preverjenih;
    }
    EXPECT_EQ(preverjenih, 20);
    // The channel's water comes close to saturation: the exponential is seen whole.
    EXPECT_GT(eksponent, 1.0);
    EXPECT_LT(r.koncentracija[20] / cEqMgL, 0.9);
}

// ---------------------------------------------------------------- the switch

TEST(Kanal, PreklopVzdolzKanala) {
    // Limestone: 60 km of pipes to bring the water beyond the switch
    // (c_s = 0.9 c_eq), then pipes of 2 km in which the order-4 law
    // holds: (1 - c/c_eq)^(1-n) grows linearly with x,
    // u^(1-n) = u0^(1-n) + (n - 1) k1/c_eq (1 - c_s/c_eq)^(1-n) P x / Q.
    Kanal k;
    // (The 60 km come in pipes of 2 km: the engine does not keep the water
    // of pipes of 6 km or more at this flow, which grows by some 3 % along
    // the channel.)
    const int doPreklopa = 30;
    k.dolzine.assign(static_cast<std::size_t>(doPreklopa), 2000.0);
    for (int i = 0; i < 10; ++i) k.dolzine.push_back(2000);
    k.nagib = 0.0005;
    k.stKorakov = 40;
    k.naKoliko = 39;  // a snapshot of the step before the last, to see that the run has settled
    k.nastavitve = "kamnina = limestone\ntrajanjeKoraka = 1\n";
    ASSERT_EQ(k.pozeni(), 0) << skupno::preberi(k.mapa / "izpis.txt");
    const Rezultati r = preberiPorocilo(skupno::preberi(k.mapa / "primer5.rpt"));
    ASSERT_EQ(r.koncentracija.size(), static_cast<std::size_t>(k.vozlov()));
    const Rezultati prej = preberiPorocilo(skupno::preberi(k.mapa / "primerfilm39.rpt"));
    ASSERT_EQ(prej.koncentracija.size(), r.koncentracija.size());
    for (std::size_t j = 0; j < r.koncentracija.size(); ++j)
        EXPECT_NEAR(prej.koncentracija[j], r.koncentracija[j], 1e-4 * r.koncentracija.back()) << "vozlišče " << j + 1;

    const kamnina::Kamnina a = kamnina(kamnina::Vrsta::apnenec);
    const double cEqMgL = a.razmerjeVolumnov * a.faktorEnote();
    const double n = a.redPreklopa, us = 1 - a.pragPreklopa;
    const std::size_t prvi = static_cast<std::size_t>(doPreklopa);  // the first node of the 2 km pipes
    double u = 1 - r.koncentracija[prvi] / cEqMgL;                  // beyond the switch
    ASSERT_LT(u, us);
    ASSERT_GT(u, 0.02);
    const double u2 = u;
    double potenca = std::pow(u, 1 - n);
    for (std::size_t i = prvi; i < k.dolzine.size(); ++i) {
        potenca += (n - 1) * a.alfaEs * std::pow(us, 1 - n) * omoceno(k.premer, r.globina[i]) * k.dolzine[i] /
                   r.pretok[i];
        const double pricakovano = std::pow(potenca, 1 / (1 - n));
        const double izmerjeno = 1 - r.koncentracija[i + 1] / cEqMgL;
        EXPECT_NEAR(izmerjeno, pricakovano, 0.02 * pricakovano) << "vozlišče " << i + 2;
        u = izmerjeno;
    }
    // The undersaturation falls as a power of x, and noticeably along the channel.
    EXPECT_LT(u, 0.85 * u2);
}

// ---------------------------------------------------------------- retreat of a wall

TEST(Kanal, UmikSteneProtiK1VmZaVsakoKamnino) {
    // The first pipe's water enters at 0: its wetted wall retreats at the
    // mean of the law along the pipe; with the surface in control that is
    // k1 V_m (limestone), with transport in series less (gypsum), and halite
    // is transport-limited.
    struct {
        const char* kamnina;
        kamnina::Vrsta vrsta;
        double najmanjK1Vm, najvecK1Vm;  // the retreat over k1 V_m
    } const primeri[] = {
        {"limestone", kamnina::Vrsta::apnenec, 0.99, 1.0},
        {"gypsum", kamnina::Vrsta::sadra, 0.85, 0.99},
        {"halite", kamnina::Vrsta::halit, 0, 1e-3},
    };
    for (const auto& p : primeri) {
        Kanal k;
        k.dolzine = {20, 20};
        k.nastavitve = oblikuj("kamnina = %s\ntrajanjeKoraka = 1000\n", p.kamnina);
        k.stKorakov = 3;
        k.naKoliko = 1;
        ASSERT_EQ(k.pozeni(), 0) << skupno::preberi(k.mapa / "izpis.txt");
        const Rezultati r = preberiPorocilo(skupno::preberi(k.mapa / "primerfilm2.rpt"));
        std::istringstream h(skupno::preberi(k.mapa / "hitrosti52.dat"));
        double rastPremera = 0;
        h >> rastPremera;
        ASSERT_GT(rastPremera, 0) << p.kamnina;

        const kamnina::Kamnina kam = kamnina(p.vrsta);
        const double d = k.premer, L = k.dolzine[0], T = 1000;
        const double celotna = M_PI * d * L, omocena = omoceno(d, r.globina[0]) * L;
        const double umik = rastPremera / 2 * celotna / omocena / T;  // m/s of the wetted wall
        // The law's mean along the pipe from c = 0.
        const double a = prenos(r.pretok[0], r.hitrost[0], kam.difuzijskaKonstanta, kam.mejnaPlastPoD);
        const double alfa = kam.zakon == kamnina::Zakon::prenos ? a : a * kam.alfaEs / (a + kam.alfaEs);
        const double Q = r.pretok[0];
        const double pricakovano = Q * (1 - std::exp(-alfa * omocena / Q)) * kam.razmerjeVolumnov / omocena;
        EXPECT_NEAR(umik, pricakovano, 0.01 * pricakovano) << p.kamnina;
        const double k1Vm = kam.umikStene();
        EXPECT_GE(umik / k1Vm, p.najmanjK1Vm) << p.kamnina;
        EXPECT_LE(umik / k1Vm, p.najvecK1Vm) << p.kamnina;
        if (p.vrsta != kamnina::Vrsta::halit)
            RecordProperty(std::string("umik_") + p.kamnina + "_mm_na_leto",
                           oblikuj("%.4f (k1 Vm %.4f)", umik * kamnina::sekundNaLeto * 1000,
                                   k1Vm * kamnina::sekundNaLeto * 1000));
    }
}

// ---------------------------------------------------------------- rock balance

// The diameters of the channel's pipes in a project file ([XSECTIONS]).
std::vector<double> premeri(const std::string& projekt) {
    std::vector<double> d;
    std::istringstream s(projekt);
    bool v = false;
    for (std::string l; std::getline(s, l);) {
        if (!l.empty() && l[0] == '[') v = l.rfind("[XSECTIONS]", 0) == 0;
        std::istringstream b(l);
        std::string ime, oblika;
        double x = 0;
        if (v && b >> ime >> oblika >> x && oblika == "CIRCULAR") d.push_back(x);
    }
    return d;
}

TEST(Kanal, KamnitaBilancaCelegaTeka) {
    // What the walls lose is what the water gains: per pipe, the section's
    // area gained over a whole run times the length against the salt that
    // the engine's report shows the water took up in each step (the rise of
    // the concentration across the pipe times the flow and the step), for
    // each rate law of limestone (10 years a step; 0.02 years for the
    // transport law, which dissolves limestone some 200 times faster).
    const struct {
        const char* zakon;
        double let;
    } zakoni[] = {{"transport", 0.02}, {"linear", 10}, {"switch", 10}};
    for (const auto [zakon, let] : zakoni) {
        Kanal k;
        k.dolzine.assign(8, 200.0);
        k.stKorakov = 7;
        k.naKoliko = 1;
        k.nastavitve = oblikuj("kamnina = limestone\nzakonRaztapljanja = %s\ntrajanjeKoraka = %.17g\n", zakon,
                               let * kamnina::sekundNaLeto);
        ASSERT_EQ(k.pozeni(), 0) << skupno::preberi(k.mapa / "izpis.txt");
        // The step line tells the years after the step.
        EXPECT_NE(skupno::preberi(k.mapa / "izpis.txt").find(oblikuj("\n1  t = %g a\n", 2 * let)), std::string::npos)
            << skupno::preberi(k.mapa / "izpis.txt");
        const kamnina::Kamnina a = kamnina(kamnina::Vrsta::apnenec);
        const double T = let * kamnina::sekundNaLeto, rho = a.faktorEnote();  // mg/L per volume ratio
        std::vector<double> raztopljeno(k.dolzine.size(), 0.0);
        for (int korak = 0; korak + 1 < k.stKorakov; ++korak) {
            // The salt of step `korak` is in the next run's report.
            const Rezultati r = preberiPorocilo(skupno::preberi(k.mapa / oblikuj("primerfilm%d.rpt", korak + 1)));
            for (std::size_t i = 0; i < k.dolzine.size(); ++i)
                raztopljeno[i] += r.pretok[i] * (r.koncentracija[i + 1] - r.koncentracija[i]) / rho * T;
        }
        const std::vector<double> konec = premeri(
            skupno::preberi(k.mapa / oblikuj("primerfilm%d.inp", k.stKorakov - 2)));
        ASSERT_EQ(konec.size(), static_cast<std::size_t>(k.cevi())) << zakon;
        double najvec = 0;
        for (std::size_t i = 0; i < k.dolzine.size(); ++i) {
            const double ploscina = M_PI / 4 * (konec[i] * konec[i] - k.premer * k.premer);
            EXPECT_GT(raztopljeno[i], 0) << zakon << " " << i;
            EXPECT_NEAR(ploscina * k.dolzine[i], raztopljeno[i], 0.005 * raztopljeno[i]) << zakon << " cev " << i + 1;
            najvec = std::max(najvec, std::fabs(ploscina * k.dolzine[i] / raztopljeno[i] - 1));
        }
        // The walls did grow: the first pipe by more than a millimetre.
        EXPECT_GT(konec[0] - k.premer, 1e-3) << zakon;
        RecordProperty(std::string("bilanca_") + zakon,
                       oblikuj("rast prve cevi %.4g m, najvecja razlika %.2g", konec[0] - k.premer, najvec));
    }
}

}  // namespace
