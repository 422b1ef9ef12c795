// Whole profnet runs with our engine on a chain of profiled conduits (made
// by casegen network): the walls' retreat at full undersaturation against
// k1 V_m, and the rock balance of a whole run under each rate law on the
// conduits' real walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "casefiles.h"
#include "kamnina.h"
#include "skupno.h"

namespace {

namespace fs = std::filesystem;
using casefiles::oblikuj;

// Four conduits of 25 m in a row, tubes, from the inflow to the outfall.
const char* const kOpis =
    "node n1 0 0 10.3\n"
    "node n2 25 0 10.2\n"
    "node n3 50 0 10.1\n"
    "node n4 75 0 10.0\n"
    "outfall o 100 0 9.9\n"
    "conduit k1 n1 n2 25 tube\n"
    "conduit k2 n2 n3 25 tube\n"
    "conduit k3 n3 n4 25 tube\n"
    "conduit k4 n4 o 25 tube\n";

struct Omrezje {
    skupno::ZacasnaMapa mapa;

    // The case with the rock's lines added to its settings; a step of profnet
    // per call of korak(), each keeping the project file and the report.
    int pripravi(const std::string& kamnina) {
        skupno::zapisi(mapa / "opis.txt", kOpis);
        const std::string m_ = mapa.pot().string();
        if (skupno::izhodniStatus(
                "'" CASEGEN "' network '" + m_ + "/p' --file '" + m_ +
                "/opis.txt' --case 9 --steps 1 --save-every 1000 --flow 0.5 --flood 0.5 > /dev/null") != 0)
            return 1;
        const std::string p = m_ + "/p/nastavitve.txt";
        skupno::zapisi(p, skupno::preberi(p) + kamnina);
        fs::copy_file(SWMM5_PROGRAM, mapa.pot() / "p/swmm5", fs::copy_options::overwrite_existing);
        if (skupno::izhodniStatus("'" CASEGEN "' hotstart9 '" + m_ + "/p' --engine '" + m_ + "/p/swmm5' > /dev/null") !=
            0)
            return 1;
        skupno::napisiSkripto(mapa / "p/curvedump", "exit 0\n");
        fs::create_directory(mapa.pot() / "p/bin");
        skupno::napisiSkripto(mapa / "p/bin/gnuplot", "exit 0\n");
        skupno::napisiSkripto(mapa / "p/bin/avidemux", "exit 0\n");
        return 0;
    }
    int korak() {
        const std::string m_ = mapa.pot().string() + "/p";
        return skupno::izhodniStatus("cd '" + m_ + "' && PATH='" + m_ +
                                     "/bin':\"$PATH\" '" PROFNET_PROGRAM "' >> izpis.txt 2>&1");
    }
    std::string datoteka(const std::string& ime) const { return skupno::preberi(mapa / ("p/" + ime)); }
};

// The widths of every curve of a project file, conduit by conduit.
std::vector<std::vector<double>> krivulje(const std::string& projekt) {
    std::vector<std::vector<double>> k;
    std::istringstream s(projekt);
    bool v = false;
    std::string zadnja;
    for (std::string l; std::getline(s, l);) {
        if (!l.empty() && l[0] == '[') {
            v = l.rfind("[CURVES]", 0) == 0;
            continue;
        }
        if (!v || l.empty() || l[0] == ';') continue;
        std::istringstream b(l);
        std::vector<std::string> t;
        for (std::string x; b >> x;) t.push_back(x);
        if (t.size() < 3) continue;
        if (t[0] != zadnja) k.emplace_back();
        zadnja = t[0];
        k.back().push_back(std::stod(t.back()));
    }
    return k;
}

using skupno::porocilo;

TEST(Profil, UmikSteneApnencaProtiK1Vm) {
    // Water entering at 0 through 25 m of limestone: the wall barely
    // saturates it, so every wet point retreats at about k1 V_m (less by the
    // boundary layer in series, ks/a of some 0.5 %); a leaning strip gains
    // more width than an upright one (1 / smerniFaktor), so the least growth
    // is that of the upright strips.
    Omrezje o;
    const double T = kamnina::sekundNaLeto;
    ASSERT_EQ(o.pripravi(oblikuj("kamnina = limestone\ntrajanjeKoraka = %.17g\n", T)), 0);
    const auto prej = krivulje(o.datoteka("primer9.inp"));
    ASSERT_EQ(o.korak(), 0) << o.datoteka("izpis.txt");
    const auto potem = krivulje(o.datoteka("primer9.inp"));
    ASSERT_EQ(prej.size(), 4u);
    ASSERT_EQ(potem.size(), 4u);
    const kamnina::Kamnina a = kamnina::prednastavitev(kamnina::Vrsta::apnenec, {});
    double najmanj = INFINITY;
    int rastejo = 0;
    for (std::size_t k = 0; k < prej[0].size(); ++k) {
        const double rast = potem[0][k] - prej[0][k];
        if (rast > 1e-6) {
            najmanj = std::min(najmanj, rast / 2 / T);  // both walls
            ++rastejo;
        }
    }
    EXPECT_GE(rastejo, 4);  // the wet points of the shallow stream
    EXPECT_GT(najmanj, 0.98 * a.umikStene());
    EXPECT_LT(najmanj, 1.01 * a.umikStene());
    RecordProperty("umik_profila_mm_na_leto",
                   oblikuj("%.4f (k1 Vm %.4f)", najmanj * T * 1000, a.umikStene() * T * 1000));
}

TEST(Profil, KamnitaBilancaCelegaTeka) {
    // What the walls lose is what the water gains, on the real wall: per
    // conduit, the section's area gained (the widths' growth times the
    // height step 0.01 m) times its length against the salt of the engine's
    // reports (the rise of the concentration to the conduit's second node
    // times the flow and the step), over steps 0 to 3, for every law. Each
    // profnet run is one step: the engine on the project file, whose report
    // holds the salt of the step before, then the update step.
    const struct {
        const char* zakon;
        double let;
    } zakoni[] = {{"transport", 0.005}, {"linear", 1}, {"switch", 1}};
    for (const auto [zakon, let] : zakoni) {
        Omrezje o;
        const double T = let * kamnina::sekundNaLeto;
        ASSERT_EQ(o.pripravi(
                      oblikuj("kamnina = limestone\nzakonRaztapljanja = %s\ntrajanjeKoraka = %.17g\n", zakon, T)),
                  0);
        const kamnina::Kamnina a = kamnina::prednastavitev(kamnina::Vrsta::apnenec, {});
        const auto zacetek = krivulje(o.datoteka("primer9.inp"));
        ASSERT_EQ(zacetek.size(), 4u);
        std::vector<double> raztopljeno(4, 0.0);
        std::vector<std::vector<double>> konec;
        const int tekov = 5;  // the salt of steps 0 to 3 is in the reports of runs 1 to 4
        for (int i = 0; i < tekov; ++i) {
            ASSERT_EQ(o.korak(), 0) << o.datoteka("izpis.txt");
            if (i >= 1) {
                std::vector<double> konc, pretok;
                porocilo(o.datoteka("primer9.rpt"), konc, pretok);
                ASSERT_GE(konc.size(), 5u);
                ASSERT_GE(pretok.size(), 4u);
                for (std::size_t k = 0; k < 4; ++k)
                    raztopljeno[k] += pretok[k] / 1000 * (konc[k + 1] - konc[k]) / a.faktorEnote() * T;
            }
            if (i == tekov - 2) konec = krivulje(o.datoteka("primer9.inp"));  // grown by steps 0 to 3
        }
        // Conduits 1 to 3: the salt of the fourth, which drains to the
        // outfall, never enters the engine (profnet feeds the salt of nodes 1
        // to N - 1 only, as shipped).
        double najvec = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            double ploscina = 0;
            for (std::size_t t = 0; t < zacetek[k].size(); ++t) ploscina += (konec[k][t] - zacetek[k][t]) * 0.01;
            EXPECT_GT(raztopljeno[k], 0) << zakon << " " << k;
            EXPECT_NEAR(ploscina * 25, raztopljeno[k], 0.01 * raztopljeno[k]) << zakon << " kanal " << k + 1;
            najvec = std::max(najvec, std::fabs(ploscina * 25 / raztopljeno[k] - 1));
        }
        RecordProperty(std::string("bilanca_profila_") + zakon, oblikuj("najvecja razlika %.2g", najvec));
    }
}

TEST(Profil, KamnitaBilancaKanala) {
    // profchan on a channel of three conduits (casegen channel): the salt the
    // water leaves with in every step (its "stopljeniVolumen je:" line, a
    // volume ratio) times the flow and the step against the section area
    // gained by the three conduits times their lengths, for every law of
    // limestone on the real wall.
    const struct {
        const char* zakon;
        double let;
    } zakoni[] = {{"transport", 0.005}, {"linear", 1}, {"switch", 1}};
    for (const auto [zakon, let] : zakoni) {
        skupno::ZacasnaMapa mapa;
        const std::string m_ = mapa.pot().string();
        ASSERT_EQ(skupno::izhodniStatus("'" CASEGEN "' channel '" + m_ +
                                        "/k' --conduits 3 --case 8 --steps 4 "
                                        "--save-every 1 --flow 0.5 --flood 0.5 --rock limestone --step-years " +
                                        oblikuj("%g", let) + " > /dev/null"),
                  0);
        const double T = let * kamnina::sekundNaLeto;
        const std::string n = m_ + "/k/nastavitve.txt";
        skupno::zapisi(n, skupno::preberi(n) + oblikuj("zakonRaztapljanja = %s\n", zakon));
        fs::copy_file(SWMM5_PROGRAM, mapa.pot() / "k/swmm5", fs::copy_options::overwrite_existing);
        ASSERT_EQ(skupno::izhodniStatus("'" CASEGEN "' hotstart8 '" + m_ + "/k' --engine '" + m_ +
                                        "/k/swmm5' > /dev/null"),
                  0);
        skupno::napisiSkripto(mapa / "k/meshreel", "exit 0\n");
        const auto zacetek = krivulje(skupno::preberi(mapa / "k/primer8.inp"));
        ASSERT_EQ(skupno::izhodniStatus("cd '" + m_ + "/k' && '" PROFCHAN_PROGRAM "' > izpis.txt 2>&1"), 0)
            << skupno::preberi(mapa / "k/izpis.txt");
        // The lengths, and the flow of the first conduit in each step's report.
        std::vector<double> dolzine;
        {
            std::istringstream s(skupno::preberi(mapa / "k/primer8.inp"));
            bool v = false;
            for (std::string l; std::getline(s, l);) {
                if (!l.empty() && l[0] == '[') v = l.rfind("[CONDUITS]", 0) == 0;
                std::istringstream b(l);
                std::string ime, od, do_;
                double L = 0;
                if (v && !l.empty() && l[0] != ';' && b >> ime >> od >> do_ >> L) dolzine.push_back(L);
            }
        }
        ASSERT_EQ(dolzine.size(), 3u);
        const std::string izpis = skupno::preberi(mapa / "k/izpis.txt");
        double raztopljeno = 0;
        std::size_t z = 0;
        for (int korak = 0; korak < 4; ++korak) {
            z = izpis.find("stopljeniVolumen je: ", z);
            ASSERT_NE(z, std::string::npos) << izpis;
            z += 21;
            const double c = std::stod(izpis.substr(z));
            std::vector<double> konc, pretok;
            porocilo(skupno::preberi(mapa / oblikuj("k/primerfilm%d.rpt", korak)), konc, pretok);
            ASSERT_GE(pretok.size(), 3u);
            raztopljeno += pretok[0] / 1000 * c * T;
        }
        const auto konec = krivulje(skupno::preberi(mapa / "k/primerfilm3.inp"));
        double volumen = 0;
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t t = 0; t < zacetek[k].size(); ++t)
                volumen += (konec[k][t] - zacetek[k][t]) * 0.01 * dolzine[k];
        EXPECT_GT(raztopljeno, 0) << zakon;
        EXPECT_NEAR(volumen, raztopljeno, 0.01 * raztopljeno) << zakon;
        RecordProperty(std::string("bilanca_kanala_") + zakon, oblikuj("razlika %.2g", volumen / raztopljeno - 1));
    }
}

}  // namespace
