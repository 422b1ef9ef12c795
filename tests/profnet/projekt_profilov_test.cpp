// What both profile drivers read and write in their case files alike: the
// curve and inflow lines, the curves, and the copy pass of the update step
// with each driver's hooks.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "casefiles.h"
#include "primeri.h"
#include "projekt_profilov.h"

namespace {

// ---------------------------------------------------------------- project file lines

TEST(VrsticeProjekta, TockaKrivuljeDobiNovoSirino) {
    struct Primer {
        const char* vrstica;
        const char* nova;  // nullptr: the line has no X and Y numbers
    };
    const Primer primeri[] = {
        {"K1    Shape    0.0050000    0.31\n", "K1\tShape\t0.005\t0.123457\n"},
        {"K1    0.0050000    0.31\n", "K1\t0.005\t0.123457\n"},
        {"K1\tShape\t1e-3\t7\t; opomba\n", "K1\tShape\t0.001\t0.123457\n"},
        {"K1    Shape    x    0.31\n", nullptr},
        {"K1    0.005\n", nullptr},
        {"K1    0.005    y\n", nullptr},
    };
    for (const Primer& p : primeri) {
        SCOPED_TRACE(p.vrstica);
        std::string ime = "staro", tip = "staro";
        const auto nova = odsek::novaTockaKrivulje(p.vrstica, 0.1234567, ime, tip);
        if (!p.nova) {
            EXPECT_FALSE(nova);
            continue;
        }
        ASSERT_TRUE(nova);
        EXPECT_EQ(*nova, p.nova);
        EXPECT_EQ(ime, "K1");
    }
}

TEST(VrsticeProjekta, DotokImaOsemPoljInSePisePoTabulatorjih) {
    std::string s1, s2, s3, s4;
    double i1 = 0, i2 = 0, i3 = 0;
    int i4 = 0;
    ASSERT_TRUE(odsek::preberiDotok("N9  FLOW  \"\"  FLOW  2.0  1.0  12.5  3\n", s1, s2, s3, s4, i1, i2, i3, i4));
    EXPECT_EQ(s1, "N9");
    EXPECT_EQ(s2, "FLOW");
    EXPECT_EQ(s3, "\"\"");
    EXPECT_EQ(s4, "FLOW");
    EXPECT_EQ(i1, 2.0);
    EXPECT_EQ(i2, 1.0);
    EXPECT_EQ(i3, 12.5);
    EXPECT_EQ(i4, 3);
    EXPECT_EQ(odsek::zapisiDotok(s1, s2, s3, s4, i1, i2, 1.0 / 3, i4), "N9\tFLOW\t\"\"\tFLOW\t2\t1\t0.333333\t3\n");

    // Seven fields, or a pattern that is not a whole number, are not an inflow line.
    EXPECT_FALSE(odsek::preberiDotok("N9  FLOW  \"\"  FLOW  2.0  1.0  12.5\n", s1, s2, s3, s4, i1, i2, i3, i4));
    EXPECT_FALSE(odsek::preberiDotok("N9  FLOW  \"\"  FLOW  2.0  x  12.5  3\n", s1, s2, s3, s4, i1, i2, i3, i4));
    EXPECT_FALSE(odsek::preberiDotok("N9  FLOW  \"\"  FLOW  2.0  1.0  12.5  P\n", s1, s2, s3, s4, i1, i2, i3, i4));
}

TEST(VrsticeProjekta, KrivuljaPreskociXKotBesedoAliKotStevilo) {
    // The second curve's first X is not a number: profnet passes over it,
    // profchan does not take the curve.
    std::string krivulje = "[CURVES]\n;;Name Type X Y\n";
    for (int c = 1; c <= 2; ++c) {
        for (int k = 0; k < 200; ++k) {
            const std::string x = c == 2 && k == 0 ? "x" : casefiles::oblikuj("%g", k / 200.0);
            krivulje += casefiles::oblikuj("K%d%s%s  %d\n", c, k == 0 ? "  Shape  " : "  ", x.c_str(), c * 1000 + k);
        }
        krivulje += "\n";
    }
    for (const auto preskok : {odsek::PreskokX::kotBeseda, odsek::PreskokX::kotStevilo}) {
        std::FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        std::fputs(krivulje.c_str(), f);
        std::rewind(f);
        std::vector<double> profil(200, -1);
        ASSERT_EQ(odsek::preberiKrivuljo(f, 0, profil.data(), 200, preskok), 0);
        EXPECT_EQ(profil[0], 1000);
        EXPECT_EQ(profil[199], 1199);
        // Carries on inside [CURVES] with the next curve.
        const int drugo = odsek::preberiKrivuljo(f, 3, profil.data(), 200, preskok);
        if (preskok == odsek::PreskokX::kotBeseda) {
            EXPECT_EQ(drugo, 0);
            EXPECT_EQ(profil[0], 2000);
        } else {
            EXPECT_EQ(drugo, 1);
        }
        EXPECT_EQ(profil[199], 2199);
        // No third curve.
        EXPECT_EQ(odsek::preberiKrivuljo(f, 3, profil.data(), 200, preskok), 1);
        std::fclose(f);
    }
}

// The look-ahead keeps each point as the copy pass writes it: for every line,
// either way of passing over X, the kept point gives the same new line as
// the line read again (or none where that gives none), a Y out of its range
// included (the look-ahead refuses the curve, the line still has its form).
TEST(VrsticeProjekta, ZapisanaTockaDaIstoVrsticoKotPrebrana) {
    const char* vrstice[] = {
        "K1    Shape    0.0050000    0.31\n",
        "K1    0.0050000    0.31\n",
        "K1\tShape\t1e-3\t7\t; opomba\n",
        "K1    Shape    x    0.31\n",
        "K1    0.005\n",
        "K1    0.005    y\n",
        "K1    0.005    2e4\n",
        "K1    +.25e1    3\n",
        "K1    0x1p3    3\n",
    };
    for (const auto preskok : {odsek::PreskokX::kotBeseda, odsek::PreskokX::kotStevilo}) {
        std::vector<odsek::TockaKrivulje> tocke;
        for (const char* vrstica : vrstice) {
            SCOPED_TRACE(vrstica);
            std::FILE* f = std::tmpfile();
            ASSERT_NE(f, nullptr);
            std::fputs((std::string("[CURVES]\n") + vrstica).c_str(), f);
            std::rewind(f);
            double profil = -1;
            odsek::preberiKrivuljo(f, 0, &profil, 1, preskok, nullptr, nullptr, &tocke);
            std::fclose(f);
            ASSERT_EQ(tocke.size(), 1u);
            EXPECT_EQ(tocke[0].vrstica, vrstica);
            // The width's text is kept: the same width again, another, and
            // the two zeros (which print apart).
            for (const double sirina : {0.1234567, 0.1234567, 2.5, -0.0, 0.0, 0.0}) {
                std::string ime, tip;
                const auto prebrana = odsek::novaTockaKrivulje(vrstica, sirina, ime, tip);
                std::string zapisana = "prej";
                EXPECT_EQ(odsek::novaTockaKrivulje(tocke[0], sirina, zapisana), prebrana.has_value());
                EXPECT_EQ(zapisana, prebrana.value_or("prej")) << sirina;
            }
        }
    }
}

// ---------------------------------------------------------------- the copy pass

// Two conduits of three points; the file begins with its [CURVES] header, so
// that the two ways of reaching the first conduit differ in the flag they
// hand on.
const char* const kProjekt =
    "[CURVES]\n"
    ";;Name  Type  X  Y\n"
    "K1  Shape  0  1\n"
    "K1  0.5  2\n"
    "K1  1  3\n"
    "\n"
    "K2  Shape  0  4\n"
    "K2  0.5  5\n"
    "K2  1  6\n"
    "\n"
    "[INFLOWS]\n"
    ";;Node  Constituent  Series  Type  Mfactor  Sfactor  Baseline  Pattern\n"
    "1  FLOW  \"\"  FLOW  1.0  1.0  0.5  0\n"
    "2  SOL  \"\"  CONCEN  1.0  1.0  0.5  0\n";

const char* const kNovProjekt =
    "[CURVES]\n"
    ";;Name  Type  X  Y\n"
    "K1\tShape\t0\t10.5\n"
    "K1\t0.5\t11.5\n"
    "K1\t1\t12.5\n"
    "\n"
    "K2\tShape\t0\t20.5\n"
    "K2\t0.5\t21.5\n"
    "K2\t1\t22.5\n"
    "\n"
    "[INFLOWS]\n"
    ";;Node  Constituent  Series  Type  Mfactor  Sfactor  Baseline  Pattern\n"
    "1\tFLOW\t\"\"\tFLOW\t1\t1\t0.25\t0\n"
    "2\tSOL\t\"\"\tCONCEN\t1\t1\t7\t0\n";

// The hooks of a driver that record what they are handed: conduit k grows
// to 10k + 10.5, 10k + 11.5, 10k + 12.5; a FLOW inflow takes 0.25, any other
// 7. Each hook fails (with a message of its own) at the call given.
struct Kavlji {
    std::vector<std::pair<int, int>> odseki;  // (k, zastavica) of every conduit computed
    std::vector<std::string> dotoki;          // node and type of every inflow line
    std::vector<double> rast = std::vector<double>(3);
    int odsekPade = -1, dotokPade = -1;

    odsek::PrepisProjekta prepis(int steviloLinkov, bool prviPredPrepisom) {
        return {
            .steviloLinkov = steviloLinkov,
            .tockProfila = 3,
            .vrstica = casefiles::kVrstica,
            .prviPredPrepisom = prviPredPrepisom,
            .rastProfila = rast.data(),
            .izracunajOdsek =
                [this](int k, int zastavica) {
                    odseki.emplace_back(k, zastavica);
                    if (k == odsekPade) {
                        std::printf("\nodsek %d ne gre\n", k);
                        return 1;
                    }
                    for (int t = 0; t < 3; ++t) rast[t] = 10 * k + 10.5 + t;
                    return 0;
                },
            .osnovaDotoka =
                [this](const std::string& vozel, const std::string& tip, double& osnova) {
                    dotoki.push_back(vozel + " " + tip);
                    if (static_cast<int>(dotoki.size()) - 1 == dotokPade) {
                        std::printf("\ndotok %s ne gre\n", vozel.c_str());
                        return 1;
                    }
                    osnova = tip == "FLOW" ? 0.25 : 7;
                    return 0;
                },
        };
    }
};

struct Prepis {
    primeri::ZacasnaMapa m;
    std::string vhod = m / "p.inp", izhod = m / "pvmes.inp";
    odsek::NiziVrstice nizi;

    explicit Prepis(const std::string& projekt = kProjekt) { primeri::zapisi(vhod, projekt); }
    int prepisi(const odsek::PrepisProjekta& p) {
        odsek::FajliPosodobitve f;
        if (odsek::odpriPosodobitev(vhod, vhod, izhod, false, f) != 0) return -1;
        return odsek::prepisiProjekt(f, vhod, izhod, p, nizi);
    }
};

// Either way the conduits are computed in file order, each curve written with
// its own conduit's widths and every inflow with its hook's baseline; profnet
// reaches the first conduit on the first line (inside [CURVES] here, so with
// the header's flag), profchan before the first line, from the start.
TEST(PrepisiProjekt, OdsekiPoVrstiInKrivuljeZNjihovimiSirinami) {
    for (const bool prviPredPrepisom : {false, true}) {
        SCOPED_TRACE(prviPredPrepisom);
        Prepis p;
        Kavlji k;
        testing::internal::CaptureStdout();
        EXPECT_EQ(p.prepisi(k.prepis(2, prviPredPrepisom)), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(primeri::preberi(p.vhod), kNovProjekt);
        ASSERT_EQ(k.odseki.size(), 2u);
        EXPECT_EQ(k.odseki[0], std::make_pair(0, prviPredPrepisom ? 0 : 2));
        EXPECT_EQ(k.odseki[1].first, 1);
        EXPECT_GE(k.odseki[1].second, 3);  // inside [CURVES], past its header
        EXPECT_EQ(k.dotoki, (std::vector<std::string>{"1 FLOW", "2 CONCEN"}));
    }
}

// The copy writes a curve line from the point the look-ahead kept when the
// line is the same text (a kept point marked here shows it was used), and
// reads the line itself when it is not.
TEST(PrepisiProjekt, KrivuljoPisePoZapisanihTockah) {
    Prepis p;
    Kavlji k;
    auto tocka = [](const char* vrstica, const char* zacetek) {
        odsek::TockaKrivulje t;
        t.vrstica = vrstica;
        t.zacetek = zacetek;
        t.zapisljiva = true;
        return t;
    };
    // Conduit 1's points, then conduit 2's.
    p.nizi.krivulje = {
        {
            tocka("K9  1  3\n", "Z\t1\t"),      // no line of the file
            tocka("K1  0.5  2\n", "Z\t0.5\t"),  // curve 1's second line
            tocka("K9  1  3\n", "Z\t1\t"),
        },
        {
            tocka("K2  Shape  0  4\n", "Z\tShape\t0\t"),  // curve 2's first line
            tocka("K1  0.5  2\n", "Y\t0.5\t"),            // conduit 1's line, not curve 2's
        },
    };
    testing::internal::CaptureStdout();
    EXPECT_EQ(p.prepisi(k.prepis(2, false)), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    std::string pricakovano = kNovProjekt;
    for (const auto& [staro, novo] : {std::pair<std::string, std::string>{"K1\t0.5\t11.5\n", "Z\t0.5\t11.5\n"},
                                      {"K2\tShape\t0\t20.5\n", "Z\tShape\t0\t20.5\n"}})
        pricakovano.replace(pricakovano.find(staro), staro.size(), novo);
    EXPECT_EQ(primeri::preberi(p.vhod), pricakovano);
}

std::string brezY(std::string projekt) {
    const std::string vrstica = "K1  0.5  2\n";
    return projekt.replace(projekt.find(vrstica), vrstica.size(), "K1  0.5\n");
}

// Every failure says why and leaves the project file as it was.
TEST(PrepisiProjekt, NapakePustijoProjekt) {
    struct Primer {
        const char* opis;
        std::string projekt;
        int steviloLinkov, odsekPade, dotokPade;
        std::string sporocilo;
    };
    const std::string projekt = kProjekt;
    const Primer tabela[] = {
        {"more curves than conduits", projekt, 1, -1, -1, "je več krivulj ali točk, kot je povezav (1 po 3)."},
        {"a conduit cannot be computed", projekt, 2, 1, -1, "odsek 1 ne gre"},
        {"an inflow's baseline fails", projekt, 2, -1, 1, "dotok 2 ne gre"},
        {"an inflow line of seven fields", projekt.substr(0, projekt.rfind("  0\n")) + "\n", 2, -1, -1,
         "nima osmih polj: 2  SOL"},
        {"a curve line without its Y", brezY(projekt), 2, -1, -1, "Vrstica krivulje 1 v "},
    };
    for (const Primer& t : tabela) {
        SCOPED_TRACE(t.opis);
        Prepis p(t.projekt);
        Kavlji k;
        k.odsekPade = t.odsekPade;
        k.dotokPade = t.dotokPade;
        testing::internal::CaptureStdout();
        EXPECT_EQ(p.prepisi(k.prepis(t.steviloLinkov, false)), 1);
        const std::string izpis = testing::internal::GetCapturedStdout();
        EXPECT_NE(izpis.find(t.sporocilo), std::string::npos) << izpis;
        EXPECT_EQ(primeri::preberi(p.vhod), t.projekt);
    }
}

}  // namespace
