#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "casefiles.h"
#include "krivulje.h"
#include "pomoc.h"

using casefiles::oblikuj;
using pomoc::Izid;
using pomoc::ZacasnaMapa;

namespace {

// ---------------------------------------------------------------- fixture case

// Point k of curve c: relative height k/200, width c + k/1000, both written in
// the shortest "%lg" form, so that a correct copy reproduces the text.
std::string tockaX(int k) { return oblikuj("%lg", k / 200.0); }
std::string tockaY(int c, int k) { return oblikuj("%lg", c + k * 0.001); }
// Link c's depth 0.02c: its water segment lies at point 2c + 1, the first one
// strictly above half the depth (point 2c lies exactly at it).
std::string globina(int c) { return oblikuj("%lg", 0.02 * c); }

struct Primer {
    int krivulj = 22;
    int tock = 200;
    std::string locilo = ";\n";  // between two curves
    std::string konec = "\n";    // after the last curve
    std::map<int, std::string> globine;  // depths other than globina(c)
    bool linki = true;                   // the report holds the link results
};

std::string projekt(const Primer& p) {
    std::string s =
        "[TITLE]\nfixture case\n\n[CURVES]\n"
        ";;Name           Type       X-Value    Y-Value   \n"
        ";;-------------- ---------- ---------- ----------\n";
    for (int c = 1; c <= p.krivulj; ++c) {
        for (int k = 0; k < p.tock; ++k) {
            if (k == 0)
                s += oblikuj("C%-15d Shape      %-10s %s\n", c, tockaX(k).c_str(), tockaY(c, k).c_str());
            else
                s += oblikuj("C%-15d %-10s %s\n", c, tockaX(k).c_str(), tockaY(c, k).c_str());
        }
        if (c < p.krivulj) s += p.locilo;
    }
    return s + p.konec;
}

// A report whose blocks give every object 18 lines: seven lines of titles and
// eleven reporting periods, the last period being the row that is read.
std::string porocilo(const Primer& p) {
    std::string s = "\n  EPA STORM WATER MANAGEMENT MODEL\n  fixture report\n\n";
    auto blok = [&](const char* glava, const char* vrsta, int n, auto vrstica) {
        s += glava;
        s += "\n";
        for (int o = 1; o <= n; ++o) {
            s += o == 1 ? "  *************\n" : "\n";
            s += "\n";
            s += oblikuj("  <<< %s %d >>>\n", vrsta, o);
            s += "  ----------------------------------------------------\n";
            s += "                        column headings\n";
            s += "  Date        Time        units\n";
            s += "  ----------------------------------------------------\n";
            for (int r = 1; r <= 11; ++r) s += vrstica(o, r);
        }
    };
    // Node rows: inflow, flooding, depth, head, salt. Their fifth field is
    // large, so a value taken from this block would show.
    blok("  Node Results", "Node", 22, [](int, int r) {
        return oblikuj("  01/01/2000  00:%02d:00  0.100  0.000  7.500  17.500  0.010\n", r * 5);
    });
    if (p.linki)
        blok("  Link Results", "Link", 22, [&](int o, int r) {
            std::string d = "8.880";
            if (r == 11) d = p.globine.count(o) ? p.globine.at(o) : globina(o);
            return oblikuj("  01/01/2000  00:%02d:00  0.100  0.500  %s  0.300\n", r * 5, d.c_str());
        });
    return s;
}

std::string krivuljaPricakovana(int c, int tock = 200) {
    std::string s;
    for (int k = 0; k < tock; ++k) s += tockaY(c, k) + "\t" + tockaX(k) + "\n";
    return s;
}

std::string zapisVode(int pozicija, const std::string& x, const std::string& y) {
    return "1e-08\t" + std::to_string(pozicija) + "\t" + x + "\n" + y + "\t" + std::to_string(pozicija) + "\t" + x +
           "\n\n";
}

std::string vodaPricakovana(int c, int pozicija) { return zapisVode(pozicija, tockaX(2 * c + 1), tockaY(c, 2 * c + 1)); }

class Curvedump : public ::testing::Test {
protected:
    void pripravi(const Primer& p) {
        pomoc::zapisi(mapa / "primer17.inp", projekt(p));
        pomoc::zapisi(mapa / "primer17.rpt", porocilo(p));
    }
    Izid pozeni(const std::string& argumenti = "primer17") {
        return pomoc::zazeni(mapa.pot(), std::string(CURVEDUMP) + " " + argumenti);
    }
    std::string beri(const std::string& ime) { return pomoc::preberi(mapa / ime); }
    std::size_t steviloVrstic(const std::string& ime) { return pomoc::vrstice(beri(ime)).size(); }

    ZacasnaMapa mapa;
};

// ---------------------------------------------------------------- whole conversion

TEST_F(Curvedump, WritesEveryCurveAndBothWaterFilesByteForByte) {
    pripravi(Primer{});
    const Izid izid = pozeni();
    EXPECT_EQ(izid.status, 0);
    EXPECT_EQ(izid.izpis, "ja pa delam!Napol not!\nSem pa ne pride!\n");

    for (int c = 1; c <= 22; ++c)
        EXPECT_EQ(beri("primer17curve" + std::to_string(c) + ".dat"), krivuljaPricakovana(c)) << "curve " << c;
    EXPECT_FALSE(std::filesystem::exists(mapa / "primer17curve23.dat"));

    // Curves 1, 2, 21, 22 stand alone in the first file; 3 to 20 in pairs,
    // odd ones in the first file, even ones in the second, at one position.
    std::string voda1 = vodaPricakovana(1, 1) + vodaPricakovana(2, 3);
    std::string voda2;
    for (int c = 3; c <= 20; ++c) {
        if (c % 2 == 1)
            voda1 += vodaPricakovana(c, c + 2);
        else
            voda2 += vodaPricakovana(c, c + 1);
    }
    voda1 += vodaPricakovana(21, 23) + vodaPricakovana(22, 25);
    EXPECT_EQ(beri("primer17voda1.dat"), voda1);
    EXPECT_EQ(beri("primer17voda2.dat"), voda2);
}

TEST_F(Curvedump, WaterPositionsOfCurves1_3_4_21) {
    pripravi(Primer{});
    ASSERT_EQ(pozeni().status, 0);
    const std::string voda1 = beri("primer17voda1.dat");
    const std::string voda2 = beri("primer17voda2.dat");
    // Curve 1: depth 0.02, first point above 0.01 is 0.015 (0.01 itself is not above).
    EXPECT_EQ(voda1.substr(0, 29), "1e-08\t1\t0.015\n1.003\t1\t0.015\n\n");
    EXPECT_NE(voda1.find("1e-08\t5\t0.035\n3.007\t5\t0.035\n\n"), std::string::npos);   // curve 3
    EXPECT_EQ(voda2.substr(0, 29), "1e-08\t5\t0.045\n4.009\t5\t0.045\n\n");                 // curve 4
    EXPECT_NE(voda1.find("1e-08\t23\t0.215\n21.043\t23\t0.215\n\n"), std::string::npos);  // curve 21
}

// ---------------------------------------------------------------- the three ends of the curve pass

struct Konec {
    const char* opis;
    std::string poZadnji;  // what follows the 22nd curve's last point
    std::string izpis;
};

void PrintTo(const Konec& k, std::ostream* os) { *os << k.opis; }

class CurvedumpKonec : public Curvedump, public ::testing::WithParamInterface<Konec> {};

TEST_P(CurvedumpKonec, EndsThePassAndKeepsTheLastCurveWhole) {
    Primer p;
    p.konec = GetParam().poZadnji;
    pripravi(p);
    const Izid izid = pozeni();
    EXPECT_EQ(izid.status, 0);
    EXPECT_EQ(izid.izpis, GetParam().izpis);
    EXPECT_EQ(beri("primer17curve22.dat"), krivuljaPricakovana(22));
    EXPECT_EQ(steviloVrstic("primer17voda1.dat"), 13u * 3);
    EXPECT_EQ(steviloVrstic("primer17voda2.dat"), 9u * 3);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, CurvedumpKonec,
    ::testing::Values(Konec{"EmptyLineAfterLastPoint", "\n", "ja pa delam!Napol not!\nSem pa ne pride!\n"},
                      Konec{"EndOfFile", "", "ja pa delam!Tukaj?\nSem pa ne pride!\n"},
                      Konec{"SectionHeader", "[TIMESERIES]\nTS1  01/01/2000  00:00  1.0\n",
                            "ja pa delam!Sem pa ne pride!\n"}),
    [](const auto& info) { return std::string(info.param.opis); });

// ---------------------------------------------------------------- curve pass details

TEST_F(Curvedump, EmptyLineBetweenCurvesRepeatsThePointBeforeIt) {
    Primer p;
    p.locilo = "\n";
    pripravi(p);
    ASSERT_EQ(pozeni().status, 0);
    for (int c : {1, 21}) {
        const std::string ime = "primer17curve" + std::to_string(c) + ".dat";
        EXPECT_EQ(beri(ime), krivuljaPricakovana(c) + tockaY(c, 199) + "\t" + tockaX(199) + "\n") << ime;
    }
    EXPECT_EQ(beri("primer17curve22.dat"), krivuljaPricakovana(22));
}

TEST_F(Curvedump, WaterSegmentLiesStrictlyAboveTheLevelOrNowhere) {
    Primer p;
    p.globine[1] = "0";   // first point above 0 is the second point
    p.globine[2] = "2";   // no point lies above 1
    p.globine[3] = "1.9";  // above 0.95: 0.955
    pripravi(p);
    ASSERT_EQ(pozeni().status, 0);
    const std::string voda1 = beri("primer17voda1.dat");
    const std::string zacetek = zapisVode(1, "0.005", "1.001") + zapisVode(5, "0.955", "3.191");
    EXPECT_EQ(voda1.substr(0, zacetek.size()), zacetek);
    EXPECT_EQ(voda1.find("\t3\t"), std::string::npos);  // curve 2 has no record
}

TEST_F(Curvedump, HeaderSharingOnlyFiveCharactersOpensTheSection) {
    Primer p;
    pripravi(p);
    std::string inp = beri("primer17.inp");
    inp.replace(inp.find("[CURVES]"), 8, "[CURV-ish]");
    pomoc::zapisi(mapa / "primer17.inp", inp);
    ASSERT_EQ(pozeni().status, 0);
    EXPECT_EQ(beri("primer17curve1.dat"), krivuljaPricakovana(1));
}

TEST_F(Curvedump, ReportWithoutLinkResultsGivesCurvesButNoWater) {
    Primer p;
    p.linki = false;
    pripravi(p);
    const Izid izid = pozeni();
    EXPECT_EQ(izid.status, 0);
    EXPECT_EQ(izid.izpis, "Napol not!\nSem pa ne pride!\n");
    EXPECT_EQ(beri("primer17curve5.dat"), krivuljaPricakovana(5));
    EXPECT_EQ(beri("primer17voda1.dat"), "");
    EXPECT_EQ(beri("primer17voda2.dat"), "");
}

// ---------------------------------------------------------------- failures

TEST_F(Curvedump, WrongNumberOfArgumentsTouchesNothing) {
    pripravi(Primer{});
    for (const char* argumenti : {"", "primer17 primer17"}) {
        const Izid izid = pozeni(argumenti);
        EXPECT_EQ(izid.status, 1) << argumenti;
        EXPECT_EQ(izid.izpis, "Povej mi le, kateri fajl naj meljem!\n");
        EXPECT_EQ(pomoc::datoteke(mapa.pot()), (std::vector<std::string>{"primer17.inp", "primer17.rpt"}));
    }
}

TEST_F(Curvedump, MissingInputIsNamedAndNothingIsCreatedOrEmptied) {
    for (const char* manjka : {"primer17.rpt", "primer17.inp"}) {
        ZacasnaMapa m;
        pomoc::zapisi(m / "primer17.inp", projekt(Primer{}));
        pomoc::zapisi(m / "primer17.rpt", porocilo(Primer{}));
        std::filesystem::remove(m / manjka);
        pomoc::zapisi(m / "primer17curve1.dat", "old\n");
        pomoc::zapisi(m / "primer17voda1.dat", "old\n");
        const Izid izid = pomoc::zazeni(m.pot(), std::string(CURVEDUMP) + " primer17");
        EXPECT_EQ(izid.status, 1);
        EXPECT_EQ(izid.izpis,
                  std::string("Ne morem odpreti: ") + manjka + "\nNe misli, da je metoda premeljiFajl kaj naredila!\n");
        EXPECT_EQ(pomoc::preberi(m / "primer17curve1.dat"), "old\n");
        EXPECT_EQ(pomoc::preberi(m / "primer17voda1.dat"), "old\n");
        EXPECT_FALSE(std::filesystem::exists(m / "primer17voda2.dat"));
    }
}

TEST_F(Curvedump, UncreatableWaterFileFails) {
    pripravi(Primer{});
    std::filesystem::create_directory(mapa / "primer17voda2.dat");
    const Izid izid = pozeni();
    EXPECT_EQ(izid.status, 1);
    EXPECT_EQ(izid.izpis,
              "\n\t primer17voda2.dat se ne pusti narediti. \nNe misli, da je metoda premeljiFajl kaj naredila!\n");
}

TEST_F(Curvedump, TokenLongerThanItsFieldIsRefused) {
    // 11 and 7 characters are the longest first and second tokens; a comment
    // line may hold anything.
    struct Primerek {
        std::string vrstica;
        bool sprejeta;
    };
    const std::vector<Primerek> primeri = {
        {"C2345678901 0.005 0.5\n", true},
        {"C23456789012 0.005 0.5\n", false},
        {"C1 0.00500 0.5\n", true},
        {"C1 0.005000 0.5\n", false},
        {";;-------------- ---------- ----------\n", true},
    };
    for (const auto& pr : primeri) {
        ZacasnaMapa m;
        std::string inp = projekt(Primer{});
        const std::string druga = oblikuj("C%-15d %-10s %s\n", 1, tockaX(1).c_str(), tockaY(1, 1).c_str());
        inp.insert(inp.find(druga) + druga.size(), pr.vrstica);
        pomoc::zapisi(m / "primer17.inp", inp);
        pomoc::zapisi(m / "primer17.rpt", porocilo(Primer{}));
        const Izid izid = pomoc::zazeni(m.pot(), std::string(CURVEDUMP) + " primer17");
        EXPECT_EQ(izid.status, pr.sprejeta ? 0 : 1) << pr.vrstica;
        if (!pr.sprejeta) {
            EXPECT_NE(izid.izpis.find("Predolg podatek v primer17.inp"), std::string::npos);
        }
    }
}

TEST_F(Curvedump, CaseNameTooLongForTheFileNamesIsRefused) {
    // The longest name built is <case>curve22.dat: 11 characters more.
    const std::string najdaljse(188, 'p');
    const std::string predolgo(189, 'p');
    pomoc::zapisi(mapa / (najdaljse + ".inp"), projekt(Primer{}));
    pomoc::zapisi(mapa / (najdaljse + ".rpt"), porocilo(Primer{}));
    EXPECT_EQ(pozeni(najdaljse).status, 0);
    EXPECT_EQ(pomoc::preberi(mapa / (najdaljse + "curve22.dat")), krivuljaPricakovana(22));

    pomoc::zapisi(mapa / (predolgo + ".inp"), projekt(Primer{}));
    pomoc::zapisi(mapa / (predolgo + ".rpt"), porocilo(Primer{}));
    const Izid izid = pozeni(predolgo);
    EXPECT_EQ(izid.status, 1);
    EXPECT_NE(izid.izpis.find("Predolgo ime datoteke"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(mapa / (predolgo + "voda1.dat")));
}

// ---------------------------------------------------------------- the report read

TEST(PreberiPetoPolje, ReadsEvery18thRowAndLeavesTheValueAtEndOfFile) {
    std::FILE* f = std::tmpfile();
    const std::string rpt = porocilo(Primer{});
    std::fputs(rpt.c_str(), f);
    std::rewind(f);
    double rast = -1;
    krivulje::preberiPetoPolje(f, casefiles::kLinkResults, 0, &rast);
    EXPECT_EQ(rast, 0.02);
    krivulje::preberiPetoPolje(f, casefiles::kLinkResults, 1, &rast);
    EXPECT_EQ(rast, 0.04);
    for (int i = 3; i <= 22; ++i) krivulje::preberiPetoPolje(f, casefiles::kLinkResults, 1, &rast);
    EXPECT_EQ(rast, std::strtod("0.44", nullptr));
    rast = 5;
    krivulje::preberiPetoPolje(f, casefiles::kLinkResults, 1, &rast);
    EXPECT_EQ(rast, 5);
    std::fclose(f);

    // No such block: the walk reads to the end and changes nothing.
    std::FILE* g = std::tmpfile();
    std::fputs(porocilo(Primer{}).c_str(), g);
    std::rewind(g);
    rast = 5;
    krivulje::preberiPetoPolje(g, "  Pump Results", 0, &rast);
    EXPECT_EQ(rast, 5);
    std::fclose(g);
}

TEST(TabelaRasti, OneValuePerConduitAndNoValueWhereTheReportEnds) {
    std::FILE* f = std::tmpfile();
    std::fputs(porocilo(Primer{}).c_str(), f);
    std::rewind(f);
    const std::vector<double> tabela = krivulje::tabelaRasti(f, 24, [](std::FILE* p, int zastavica, double* rast) {
        return krivulje::preberiPetoPolje(p, casefiles::kLinkResults, zastavica, rast);
    });
    std::fclose(f);
    ASSERT_EQ(tabela.size(), 24u);
    EXPECT_EQ(tabela[0], 0.02);
    EXPECT_EQ(tabela[1], 0.04);
    EXPECT_EQ(tabela[21], std::strtod("0.44", nullptr));
    EXPECT_TRUE(std::isnan(tabela[22]));
    EXPECT_TRUE(std::isnan(tabela[23]));
}

}  // namespace
