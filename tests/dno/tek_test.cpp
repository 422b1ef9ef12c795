// Whole runs with our engine and the floors cutting down: the rock balance of
// a channel (profchan) with the floor included, the lowered offsets in the
// project file, and the clear failure when a floor would cut below its node.
#include <gtest/gtest.h>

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

constexpr double h = 0.01;

std::vector<std::vector<std::string>> vrsticeRazdelka(const std::string& besedilo, const std::string& razdelek) {
    std::vector<std::vector<std::string>> v;
    std::istringstream s(besedilo);
    bool noter = false;
    for (std::string l; std::getline(s, l);) {
        if (!l.empty() && l[0] == '[') {
            noter = l.rfind(razdelek, 0) == 0;
            continue;
        }
        if (!noter || l.empty() || l[0] == ';') continue;
        std::istringstream b(l);
        std::vector<std::string> t;
        for (std::string x; b >> x;) t.push_back(x);
        if (!t.empty()) v.push_back(t);
    }
    return v;
}

// The widths of every curve, conduit by conduit.
std::vector<std::vector<double>> krivulje(const std::string& projekt) {
    std::vector<std::vector<double>> k;
    std::string zadnja;
    for (const auto& t : vrsticeRazdelka(projekt, "[CURVES]")) {
        if (t.size() < 3) continue;
        if (t[0] != zadnja) k.emplace_back();
        zadnja = t[0];
        k.back().push_back(std::stod(t.back()));
    }
    return k;
}

using skupno::porocilo;

// The flow (L/s) of every link in a report, in the report's order.
std::vector<double> pretoki(const std::string& rpt) {
    std::vector<double> pretok;
    std::istringstream s(rpt);
    bool povezave = false, naslednja = false;
    for (std::string l; std::getline(s, l);) {
        if (l.rfind("  Link Results", 0) == 0) povezave = true;
        if (l.find("<<<") != std::string::npos) naslednja = true;
        std::istringstream b(l);
        std::string datum, cas;
        b >> datum >> cas;
        if (!naslednja || datum.size() != 11 || datum[3] != '-') continue;
        double x = 0;
        if (povezave && b >> x) pretok.push_back(x);
        naslednja = false;
    }
    return pretok;
}

struct Kanal {
    skupno::ZacasnaMapa mapa;
    std::string m_;
    // A channel of three conduits in limestone (casegen channel), steps of
    // `let` years, the offsets `odmik`, the floors cutting down.
    int pripravi(int korakov, double let, double odmik, const std::string& dodatek = "", bool vrezuje = true) {
        m_ = mapa.pot().string();
        if (skupno::izhodniStatus("'" CASEGEN "' channel '" + m_ + "/k' --conduits 3 --case 8 --steps " +
                                  std::to_string(korakov) +
                                  " --save-every 1 --flow 0.5 --flood 0.5 --rock limestone "
                                  "--step-years " +
                                  oblikuj("%g", let) + " --offset " + oblikuj("%g", odmik) + " > /dev/null") != 0)
            return 1;
        const std::string n = m_ + "/k/nastavitve.txt";
        skupno::zapisi(n, skupno::preberi(n) + (vrezuje ? "vrezovanjeDna = 1\n" : "") + dodatek);
        fs::copy_file(SWMM5_PROGRAM, mapa.pot() / "k/swmm5", fs::copy_options::overwrite_existing);
        if (skupno::izhodniStatus("'" CASEGEN "' hotstart8 '" + m_ + "/k' --engine '" + m_ + "/k/swmm5' > /dev/null") !=
            0)
            return 1;
        skupno::napisiSkripto(mapa / "k/meshreel", "exit 0\n");
        return 0;
    }
    int pozeni() { return skupno::izhodniStatus("cd '" + m_ + "/k' && '" PROFCHAN_PROGRAM "' > izpis.txt 2>&1"); }
    std::string datoteka(const std::string& ime) const { return skupno::preberi(mapa / ("k/" + ime)); }
};

TEST(DnoTek, KamnitaBilancaKanalaZDnom) {
    // The salt the water leaves with in every step ("stopljeniVolumen je:",
    // a volume ratio) times the flow and the step against the rock the three
    // conduits lost: the profile's area gained, the floor's width times the
    // descent carried under it and the dropped top void (dna.txt), times the
    // length; within 0.1 % summed over the run, for every law. The floors
    // descend by some cm, so the profiles shift and the offsets go down.
    const char* const zakoni[] = {"transport", "linear", "switch"};
    for (const char* zakon : zakoni) {
        const int korakov = 8;
        const double let = zakon == std::string("transport") ? 0.005 : 4;
        Kanal k;
        ASSERT_EQ(k.pripravi(korakov, let, 1.0, oblikuj("zakonRaztapljanja = %s\n", zakon)), 0);
        const double T = let * kamnina::sekundNaLeto;
        const auto zacetek = krivulje(k.datoteka("primer8.inp"));
        ASSERT_EQ(k.pozeni(), 0) << k.datoteka("izpis.txt");
        std::vector<double> dolzine;
        for (const auto& t : vrsticeRazdelka(k.datoteka("primer8.inp"), "[CONDUITS]"))
            dolzine.push_back(std::stod(t[3]));
        ASSERT_EQ(dolzine.size(), 3u);
        const std::string izpis = k.datoteka("izpis.txt");
        double raztopljeno = 0;
        std::size_t z = 0;
        for (int korak = 0; korak < korakov; ++korak) {
            z = izpis.find("stopljeniVolumen je: ", z);
            ASSERT_NE(z, std::string::npos) << izpis;
            z += 21;
            const double c = std::stod(izpis.substr(z));
            const auto pretok = pretoki(k.datoteka(oblikuj("primerfilm%d.rpt", korak)));
            ASSERT_GE(pretok.size(), 3u);
            raztopljeno += pretok[0] / 1000 * c * T;
        }
        const std::string zadnji = k.datoteka(oblikuj("primerfilm%d.inp", korakov - 1));
        const auto konec = krivulje(zadnji);
        const auto kanali = vrsticeRazdelka(zadnji, "[CONDUITS]");
        const auto dna = vrsticeRazdelka("[D]\n;" + k.datoteka("dna.txt").substr(1), "[D]");
        ASSERT_EQ(dna.size(), 3u);
        double volumen = 0, spust = 0;
        int premikov = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            double a = 0;
            for (std::size_t t = 0; t < zacetek[i].size(); ++t) a += (konec[i][t] - zacetek[i][t]) * h;
            a += zacetek[i][0] * std::stod(dna[i][2]) + std::stod(dna[i][4]);
            volumen += a * dolzine[i];
            spust += std::stod(dna[i][1]);
            premikov += std::stoi(dna[i][3]);
            // The floor's descent is its remainder and the shifts; the
            // project file's offsets went down by the shifts.
            EXPECT_NEAR(std::stod(dna[i][1]), std::stod(dna[i][2]) + std::stoi(dna[i][3]) * h, 1e-9);
            EXPECT_NEAR(std::stod(kanali[i][5]), 1.0 - std::stoi(dna[i][3]) * h, 1e-9) << zakon;
            EXPECT_NEAR(std::stod(kanali[i][6]), 1.0 - std::stoi(dna[i][3]) * h, 1e-9) << zakon;
        }
        EXPECT_GT(raztopljeno, 0) << zakon;
        EXPECT_GT(spust, 0) << zakon;
        if (zakon != std::string("transport")) {
            EXPECT_GT(premikov, 0) << zakon;
        }
        EXPECT_NEAR(volumen, raztopljeno, 0.001 * raztopljeno) << zakon;
        RecordProperty(std::string("bilanca_z_dnom_") + zakon,
                       oblikuj("razlika %.2g, spust %.4g m, premikov %d", volumen / raztopljeno - 1, spust, premikov));
    }
}

TEST(DnoTek, KamnitaBilancaOmrezjaZDnom) {
    // profnet on four tubes of 25 m in a row (casegen network), limestone on
    // the real wall, one profnet run a step (the floors carried in the
    // project file from run to run): the rock conduits 1 to 3 lost (the
    // profile's area gained, the floor times the remainder, the dropped top
    // void, times 25 m) against the salt of the engine's reports (the rise
    // to the conduit's second node times the flow and the step), over the
    // ten steps whose salt the reports hold; within 0.1 %. The offsets are
    // 0 (no sumps at the nodes to hold the salt back from the reports): the
    // floors go down less than a step.
    skupno::ZacasnaMapa mapa;
    const std::string m_ = mapa.pot().string();
    skupno::zapisi(mapa / "opis.txt",
                   "node n1 0 0 10.3\nnode n2 25 0 10.2\nnode n3 50 0 10.1\nnode n4 75 0 10.0\n"
                   "outfall o 100 0 9.9\nconduit k1 n1 n2 25 tube\nconduit k2 n2 n3 25 tube\n"
                   "conduit k3 n3 n4 25 tube\nconduit k4 n4 o 25 tube\n");
    ASSERT_EQ(skupno::izhodniStatus("'" CASEGEN "' network '" + m_ + "/p' --file '" + m_ +
                                    "/opis.txt' --case 9 --steps 1 --save-every 1000 --flow 0.5 --flood 0.5 "
                                    "> /dev/null"),
              0);
    const double T = 0.5 * kamnina::sekundNaLeto;
    const std::string n = m_ + "/p/nastavitve.txt";
    skupno::zapisi(n, skupno::preberi(n) + oblikuj("kamnina = limestone\nzakonRaztapljanja = linear\n"
                                                   "trajanjeKoraka = %.17g\nvrezovanjeDna = 1\n",
                                                   T));
    fs::copy_file(SWMM5_PROGRAM, mapa.pot() / "p/swmm5", fs::copy_options::overwrite_existing);
    ASSERT_EQ(skupno::izhodniStatus("'" CASEGEN "' hotstart9 '" + m_ + "/p' --engine '" + m_ + "/p/swmm5' > /dev/null"),
              0);
    skupno::napisiSkripto(mapa / "p/curvedump", "exit 0\n");
    fs::create_directory(mapa.pot() / "p/bin");
    skupno::napisiSkripto(mapa / "p/bin/gnuplot", "exit 0\n");
    skupno::napisiSkripto(mapa / "p/bin/avidemux", "exit 0\n");
    auto korak = [&] {
        return skupno::izhodniStatus("cd '" + m_ + "/p' && PATH='" + m_ +
                                     "/p/bin':\"$PATH\" '" PROFNET_PROGRAM "' >> izpis.txt 2>&1");
    };
    const kamnina::Kamnina a = kamnina::prednastavitev(kamnina::Vrsta::apnenec, {});
    const auto zacetek = krivulje(skupno::preberi(mapa / "p/primer9.inp"));
    ASSERT_EQ(zacetek.size(), 4u);
    double raztopljeno = 0;
    std::vector<std::vector<double>> konec;
    std::string dnaKonec;
    const int tekov = 12;  // the salt of steps 0 to 9 is in the reports of runs 1 to 10
    for (int i = 0; i < tekov; ++i) {
        ASSERT_EQ(korak(), 0) << skupno::preberi(mapa / "p/izpis.txt");
        if (i >= 1) {
            std::vector<double> konc, pretok;
            porocilo(skupno::preberi(mapa / "p/primer9.rpt"), konc, pretok);
            ASSERT_GE(konc.size(), 5u);
            ASSERT_GE(pretok.size(), 4u);
            for (std::size_t k = 0; k < 3; ++k)
                raztopljeno += pretok[k] / 1000 * (konc[k + 1] - konc[k]) / a.faktorEnote() * T;
        }
        if (i == tekov - 2) {
            konec = krivulje(skupno::preberi(mapa / "p/primer9.inp"));
            dnaKonec = skupno::preberi(mapa / "p/dna.txt");
        }
    }
    const auto dna = vrsticeRazdelka("[D]\n;" + dnaKonec.substr(1), "[D]");
    ASSERT_EQ(dna.size(), 4u);
    double volumen = 0;
    double dno = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        double ploscina = 0;
        for (std::size_t t = 0; t < zacetek[k].size(); ++t) ploscina += (konec[k][t] - zacetek[k][t]) * h;
        ploscina += zacetek[k][0] * std::stod(dna[k][2]) + std::stod(dna[k][4]);
        volumen += ploscina * 25;
        dno += zacetek[k][0] * std::stod(dna[k][1]) * 25;
    }
    EXPECT_GT(dno, 0.02 * volumen);  // the floor's share is not lost in the rounding
    EXPECT_GT(raztopljeno, 0);
    EXPECT_NEAR(volumen, raztopljeno, 0.001 * raztopljeno);
    RecordProperty("bilanca_omrezja_z_dnom",
                   oblikuj("razlika %.2g, dno %.3g of the rock", volumen / raztopljeno - 1, dno / volumen));
}

TEST(DnoTek, CasegenDaOdmikeInProstorVVozliscih) {
    // --offset: every conduit starts that high over its nodes, every
    // junction deeper by as much; the rest of the project as without it.
    skupno::ZacasnaMapa m;
    const std::string m_ = m.pot().string();
    for (const char* a : {"a", "b"})
        ASSERT_EQ(skupno::izhodniStatus("'" CASEGEN "' channel '" + m_ + "/" + a + "' --conduits 4 --case 8 --steps 3" +
                                        (a[0] == 'b' ? " --offset 0.75" : "") + " > /dev/null"),
                  0);
    const std::string a = skupno::preberi(m.pot() / "a/primer8.inp"), b = skupno::preberi(m.pot() / "b/primer8.inp");
    const auto ka = vrsticeRazdelka(a, "[CONDUITS]"), kb = vrsticeRazdelka(b, "[CONDUITS]");
    ASSERT_EQ(kb.size(), 4u);
    for (std::size_t i = 0; i < kb.size(); ++i) {
        EXPECT_EQ(kb[i][5], "0.75");
        EXPECT_EQ(kb[i][6], "0.75");
        EXPECT_EQ(kb[i][3], ka[i][3]);
    }
    const auto va = vrsticeRazdelka(a, "[JUNCTIONS]"), vb = vrsticeRazdelka(b, "[JUNCTIONS]");
    ASSERT_EQ(va.size(), vb.size());
    for (std::size_t i = 0; i < va.size(); ++i) EXPECT_DOUBLE_EQ(std::stod(vb[i][2]), std::stod(va[i][2]) + 0.75);
    EXPECT_EQ(krivulje(a), krivulje(b));
    EXPECT_NE(skupno::izhodniStatus("'" CASEGEN "' channel '" + m_ + "/c' --offset -1 > /dev/null 2>&1"), 0);
}

TEST(DnoTek, DnoPodVozliscemJeNapaka) {
    // Offsets of half a height step: the first whole step of descent would
    // take the floors below their nodes. The run stops with a message naming the
    // conduit and a non-zero status, the project file whole and as before.
    Kanal k;
    ASSERT_EQ(k.pripravi(6, 4, 0.005), 0);
    EXPECT_NE(k.pozeni(), 0);
    const std::string izpis = k.datoteka("izpis.txt");
    EXPECT_NE(izpis.find("Dno kanala 1 "), std::string::npos) << izpis;
    EXPECT_NE(izpis.find("pod vozlišče"), std::string::npos) << izpis;
    for (const auto& t : vrsticeRazdelka(k.datoteka("primer8.inp"), "[CONDUITS]")) {
        EXPECT_EQ(t[5], "0.005");
        EXPECT_EQ(t[6], "0.005");
    }
}

TEST(DnoTek, BrezVrezovanjaDnoOstane) {
    // The setting off: the floor point keeps its width and no floor file is
    // written, the offsets stay.
    Kanal k;
    ASSERT_EQ(k.pripravi(3, 4, 1.0, "", false), 0);
    const auto zacetek = krivulje(k.datoteka("primer8.inp"));
    ASSERT_EQ(k.pozeni(), 0) << k.datoteka("izpis.txt");
    const auto konec = krivulje(k.datoteka("primerfilm2.inp"));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(konec[i][0], zacetek[i][0]);
    EXPECT_FALSE(fs::exists(k.mapa.pot() / "k/dna.txt"));
    for (const auto& t : vrsticeRazdelka(k.datoteka("primerfilm2.inp"), "[CONDUITS]")) EXPECT_EQ(t[5], "1");
}

}  // namespace
