// Tests of the families of cases (casegen maze, channel, network, matrix):
// the files a family writes, their counts as the drivers read them, the
// settings file, and the parameters it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "casefiles.h"
#include "druzine.h"
#include "mreza.h"
#include "nastavitve.h"
#include "pisanje.h"
#include "skripte.h"
#include "skupno.h"
#include "zagon_casegen.h"

namespace fs = std::filesystem;

namespace {

const std::string kIzvor = CASES_SOURCE_DIR;  // the committed cases/

using skupno::vrstice;
using zagonCasegen::casegen;

// No temporary of a whole-file write is left behind.
void brezZacasnih(const fs::path& mapa) {
    for (const auto& e : fs::directory_iterator(mapa))
        EXPECT_EQ(e.path().filename().string().find(".novo"), std::string::npos) << e.path();
}

// ---------------------------------------------------------------- defaults give the shipped cases

struct Enako {
    const char* druzina;  // family command line after "casegen FAMILY DIR"
    const char* primer;   // the shipped case's own command
    std::vector<const char*> datoteke;
};

class Privzeto : public ::testing::TestWithParam<Enako> {};

// With its defaults a family writes the shipped case (primer21 cold) file for
// file; the committed files are those of the shipped command.
TEST_P(Privzeto, FamilyDefaultsWriteTheShippedCase) {
    const Enako& e = GetParam();
    skupno::ZacasnaMapa t;
    std::string izpis;
    ASSERT_EQ(casegen(std::string(e.druzina) + " " + t / "druzina", izpis, t), 0) << izpis;
    ASSERT_EQ(casegen(std::string(e.primer) + " " + t / "primer", izpis, t), 0) << izpis;
    for (const char* d : e.datoteke) {
        const std::string a = skupno::preberi(t.pot() / "druzina" / d);
        ASSERT_FALSE(a.empty()) << d;
        EXPECT_TRUE(a == skupno::preberi(t.pot() / "primer" / d)) << d;
    }
    brezZacasnih(t.pot() / "druzina");
}

INSTANTIATE_TEST_SUITE_P(Druzine, Privzeto,
                         ::testing::Values(Enako{"maze", "primer21", {"primer21.inp", "osnutek202.svg"}},
                                           Enako{"channel", "primer12", {"primer12.inp", "primer12.dat", "film12.p"}}),
                         [](const auto& i) { return std::string(i.param.druzina); });

// The committed channel of 40 is what its command in cases/README.md writes.
TEST(Privzeto, Kanal40IsItsCommand) {
    skupno::ZacasnaMapa t;
    std::string izpis;
    ASSERT_EQ(casegen("channel " + t / "k" + " --conduits 40 --case 40 --steps 2001 --save-every 400", izpis, t), 0)
        << izpis;
    for (const char* d : {"primer40.inp", "primer40.dat", "film40.p", "nastavitve.txt"}) {
        const std::string a = skupno::preberi(t.pot() / "k" / d);
        ASSERT_FALSE(a.empty()) << d;
        EXPECT_TRUE(a == skupno::preberi(std::string(kIzvor) + "/kanal40/" + d)) << d;
    }
}

TEST(Privzeto, MazeMatrixIsTheShippedMatrix) {
    skupno::ZacasnaMapa t;
    std::string izpis;
    ASSERT_EQ(casegen("maze " + t / "m", izpis, t), 0) << izpis;
    ASSERT_EQ(casegen("matrix21 " + t / "p", izpis, t), 0) << izpis;
    EXPECT_TRUE(skupno::preberi(t.pot() / "m" / "primer1000021.dat") ==
                skupno::preberi(t.pot() / "p" / "primer1000021.dat"));
    // The shipped template stays the committed one.
    EXPECT_TRUE(skupno::preberi(t.pot() / "m" / "osnutek202.svg") ==
                skupno::preberi(kIzvor + "/primer21/osnutek202.svg"));
}

// ---------------------------------------------------------------- sizes and settings

struct Velikost {
    const char* ime;
    std::string argumenti;  // after "casegen", with DIR for the folder
    int stFajla, kanalov, vozlov, krivulj, tock;
    int korakov, naKoliko;
    const std::vector<casefiles::Kljuc>& (*kljuci)();
    std::vector<const char*> datoteke;  // besides primerN.inp and nastavitve.txt
};

class Velikosti : public ::testing::TestWithParam<Velikost> {};

// Every family's case has the counts its parameters ask for, as the drivers
// count them (casefiles::preberiVelikosti), and a settings file that the
// family's reader takes with those values.
TEST_P(Velikosti, CountsAndSettingsAreThoseAskedFor) {
    const Velikost& v = GetParam();
    skupno::ZacasnaMapa t;
    std::string argumenti = v.argumenti;
    argumenti.replace(argumenti.find("DIR"), 3, t / "c");
    std::string izpis;
    ASSERT_EQ(casegen(argumenti, izpis, t), 0) << izpis;
    const fs::path c = t.pot() / "c";
    casefiles::Velikosti vel;
    ASSERT_EQ(casefiles::preberiVelikosti((c / ("primer" + std::to_string(v.stFajla) + ".inp")).string(), vel), "");
    EXPECT_EQ(vel.kanalov, v.kanalov);
    EXPECT_EQ(vel.prerezov, v.kanalov);
    EXPECT_EQ(vel.vozlov, v.vozlov);
    EXPECT_EQ(vel.krivulj, v.krivulj);
    EXPECT_EQ(vel.tockKrivulje, v.tock);
    casefiles::Nastavitve n(v.kljuci());
    ASSERT_EQ(n.preberi((c / casefiles::kImeNastavitev).string()), "");
    EXPECT_EQ(n.celo("stFajla"), v.stFajla);
    EXPECT_EQ(n.celo("stKorakov"), v.korakov);
    EXPECT_EQ(n.celo("naKolikoKorakovSeShrani"), v.naKoliko);
    if (v.tock > 0) {
        EXPECT_EQ(n.celo("tockProfila"), v.tock);
    }
    for (const char* d : v.datoteke) EXPECT_TRUE(fs::is_regular_file(c / d)) << d;
    brezZacasnih(c);
}

INSTANTIATE_TEST_SUITE_P(
    Druzine, Velikosti,
    ::testing::Values(Velikost{"maze21x21",
                               "maze DIR --rows 21 --cols 21 --case 31 --steps 100",
                               31,
                               840,
                               441,
                               0,
                               0,
                               100,
                               2,
                               casefiles::kljuciPipenet,
                               {"osnutek202.svg", "primer1000031.dat"}},
                      Velikost{"maze5x8",
                               "maze DIR --rows 5 --cols 8 --case 3 --steps 7 --save-every 3 --spacing 50",
                               3,
                               2 * 40 - 5 - 8,
                               40,
                               0,
                               0,
                               7,
                               3,
                               casefiles::kljuciPipenet,
                               {"osnutek202.svg", "primer100003.dat"}},
                      Velikost{"channel40",
                               "channel DIR --conduits 40 --case 40 --steps 301",
                               40,
                               40,
                               41,
                               40,
                               200,
                               301,
                               100,
                               casefiles::kljuciProfchan,
                               {"primer40.dat", "film40.p"}},
                      Velikost{"channel3points50",
                               "channel DIR --conduits 3 --points 50 --case 5 --steps 10 --save-every 4",
                               5,
                               3,
                               4,
                               3,
                               50,
                               10,
                               4,
                               casefiles::kljuciProfchan,
                               {"primer5.dat", "film5.p"}},
                      Velikost{"network30",
                               "network DIR --file " + kIzvor + "/omrezje30.txt --case 30",
                               30,
                               30,
                               29,
                               30,
                               200,
                               501,
                               10,
                               casefiles::kljuciProfnet,
                               {"primer30.dat", "ograje30.p", "ograje30ser.p", "imena.txt"}},
                      Velikost{"network30points80",
                               "network DIR --file " + kIzvor + "/omrezje30.txt --case 7 --points 80 --steps 50",
                               7,
                               30,
                               29,
                               30,
                               80,
                               50,
                               1,
                               casefiles::kljuciProfnet,
                               {"primer7.dat", "ograje7.p", "ograje7ser.p"}}),
    [](const auto& i) { return std::string(i.param.ime); });

// The inflow series have one line per step.
TEST(Serije, OneLinePerStep) {
    skupno::ZacasnaMapa t;
    std::string izpis;
    ASSERT_EQ(casegen("channel " + t / "c" + " --conduits 4 --case 4 --steps 123 --flow 0.25 --flood 2", izpis, t), 0);
    const auto c = vrstice(skupno::preberi(t.pot() / "c" / "primer4.dat"));
    ASSERT_EQ(c.size(), 123u);
    EXPECT_EQ(c[0], "0.25");
    EXPECT_EQ(c[50], "2");
    EXPECT_EQ(c[53], "0.25");
    ASSERT_EQ(casegen("network " + t / "n" + " --file " + kIzvor + "/omrezje30.txt --case 9 --steps 77", izpis, t), 0);
    const auto n = vrstice(skupno::preberi(t.pot() / "n" / "primer9.dat"));
    ASSERT_EQ(n.size(), 77u);
    EXPECT_EQ(n[0], "0.5 0");
    EXPECT_EQ(n[20], "1.5 0");
    EXPECT_EQ(n[74], "0.5 1");
}

// The film script of a channel, run by gnuplot on two snapshots of a
// channel of two conduits (100 m and 60 m): each section stands at the
// middle of its conduit (y 50 and 130 of 160 m), centred (x from -w to +w),
// at its height (the second conduit's offset of 0.3 m, lower by the 4 mm of
// its floor's descent carried below the profile); the ranges hold the widest
// wall of either snapshot below the top, and the top is above the water (at
// the depth of each conduit's upstream node in the report) and above the
// highest wall that grew. The frame and the TeX picture are under
// their own names only once whole: no temporary is left, and the TeX names
// its own EPS.
TEST(Kanal, FilmFrameDrawsTheSectionsWhereTheyAre) {
    if (skupno::izhodniStatus("command -v gnuplot >/dev/null 2>&1") != 0) GTEST_SKIP() << "gnuplot is not installed";
    skupno::ZacasnaMapa t;
    const std::string skripta = casegen::skriptaFilm(7, 2);
    skupno::zapisi(t / "film7.p", skripta);
    auto projekt = [](double odmik, const char* dno) {
        return std::string("[CONDUITS]\n;;Name From To Length Roughness InOffset OutOffset\n"
                           "1 1 2 100 0.02 0 0 0 0\n2 2 3 60 0.02 ") +
               std::to_string(odmik) + " " + std::to_string(odmik) + " 0 0\n" + dno + "\n[XSECTIONS]\n";
    };
    skupno::zapisi(t / "primerfilm0.inp", projekt(0.3, ""));
    skupno::zapisi(t / "primerfilm5.inp", projekt(0.29, ";;dno 0.014 0.004 1 0"));
    // Conduit 1: five points 1 cm apart, grown at 2 cm (0.03 -> 0.05 half
    // width) in the last snapshot. Conduit 2: seven points, the last
    // snapshot's shifted up a point by its floor's cut (a new floor point,
    // the top dropped), so that only its new floor at 0.29 m is growth.
    skupno::zapisi(t / "primerfilm0curve1.dat", "0.02\t0\n0.02\t0.005\n0.03\t0.01\n0.02\t0.015\n0.01\t0.02\n");
    skupno::zapisi(t / "primerfilm5curve1.dat", "0.02\t0\n0.02\t0.005\n0.05\t0.01\n0.02\t0.015\n0.01\t0.02\n");
    skupno::zapisi(t / "primerfilm0curve2.dat",
                   "0.02\t0\n0.02\t0.005\n0.03\t0.01\n0.02\t0.015\n0.01\t0.02\n0.01\t0.025\n0.4\t0.03\n");
    skupno::zapisi(t / "primerfilm5curve2.dat",
                   "0.02\t0\n0.02\t0.005\n0.02\t0.01\n0.03\t0.015\n0.02\t0.02\n0.01\t0.025\n0.01\t0.03\n");
    skupno::zapisi(t / "primerfilm0voda.dat", "1e-08\t2\t0.005\n0.02\t2\t0.005\n\n1e-08\t4\t0.0025\n0.02\t4\t0.0025\n");
    skupno::zapisi(t / "primerfilm5voda.dat", "1e-08\t2\t0.5\n0.02\t2\t0.5\n\n1e-08\t4\t0.5\n0.02\t4\t0.5\n");
    // The report of snapshot 5 gives the water: the depths of nodes 1 and 2
    // in their last rows; snapshot 0 has none, and keeps meshreel's levels.
    skupno::zapisi(t / "primerfilm5.rpt", "  Node Results\n  <<< Node 1 >>>\n"
                                          "  JAN-01-2000 00:22:30      0.500     0.000     0.200    1.0     0.000\n"
                                          "  JAN-01-2000 00:45:00      0.500     0.000     0.015    1.0     0.000\n"
                                          "  <<< Node 2 >>>\n"
                                          "  JAN-01-2000 00:45:00      0.500     0.000     0.305    1.0     0.000\n"
                                          "  Link Results\n  <<< Link 1 >>>\n"
                                          "  JAN-01-2000 00:45:00      0.500     0.100     0.900     0.500     0.000\n");
    // meshreel's command file of frame 1 (snapshot 5), as it writes it.
    skupno::zapisi(t / "imedatoteke.gnuplot", "set output \"izpisograje1.tex\"\n"
                                              "splot 'primerfilm5voda.dat' using (2*$1):($2):(2*$3) with pm3d, \\\n"
                                              "'primerfilm5curve1.dat' using (2*$1):(2):(2*$2) lt -1\n"
                                              "set term jpeg size 640,480\nset output \"slika1.jpg\"\n");
    skupno::zapisi(t / "izpis.p", "load \"film7.p\"\nset print \"-\"\n"
                                  "print sprintf(\"%d %d %d %g %g %g %g\", okvir, posnetek, prvi, dolzina, xMax, zMin, "
                                  "zMax)\nprint $stene\nprint $voda\n");
    ASSERT_EQ(skupno::izhodniStatus("cd " + t.pot().string() + " && gnuplot izpis.p >izpis.txt 2>&1"), 0)
        << skupno::preberi(t / "izpis.txt");
    const auto l = vrstice(skupno::preberi(t / "izpis.txt"));
    ASSERT_GT(l.size(), 20u) << skupno::preberi(t / "izpis.txt");
    // The top: the water of conduit 2 at 0.305 m (above every growth:
    // 0.02 m in conduit 1, the new floor at 0.29 m in conduit 2; meshreel's
    // 1 m of snapshot 5 is not taken), and 15 % of the 0.305 m from the
    // lowest floor (0, conduit 1) above it. The widest wall: conduit 2's 0.4 at 0.36 m is above the
    // top and left out, 0.05 is the widest, with a tenth more room.
    EXPECT_EQ(l[0], "1 5 0 160 0.055 0 0.35075");
    // Conduit 1 at y = 50: from the left wall's top down, then up the
    // right wall.
    EXPECT_EQ(l[1], "-0.01 50 0.04");
    EXPECT_EQ(l[5], "-0.02 50 0");
    EXPECT_EQ(l[6], "0.02 50 0");
    EXPECT_EQ(l[8], "0.05 50 0.02");
    EXPECT_EQ(l[10], "0.01 50 0.04");
    // Conduit 2 at y = 130, from 0.29 m, with its floor 4 mm lower.
    ASSERT_GT(l.size(), 29u);
    const std::vector<std::string> drugi(l.begin() + 13, l.begin() + 29);
    EXPECT_EQ(drugi[0], "-0.01 130 0.35");
    EXPECT_EQ(drugi[6], "-0.02 130 0.29");
    EXPECT_EQ(drugi[7], "-0.02 130 0.286");
    EXPECT_EQ(drugi[8], "0.02 130 0.286");
    EXPECT_EQ(drugi[9], "0.02 130 0.29");
    EXPECT_EQ(drugi[15], "0.01 130 0.35");
    // The water: across each section at the node's depth, as wide as the
    // section there (conduit 1 halfway between its half widths of 0.02 and
    // 0.05 m at 1 and 2 cm).
    const std::string izpis = skupno::preberi(t / "izpis.txt");
    EXPECT_NE(izpis.find("-0.035 50 0.015\n0.035 50 0.015\n"), std::string::npos) << izpis;
    EXPECT_NE(izpis.find("-0.02 130 0.305\n0.02 130 0.305\n"), std::string::npos) << izpis;
    // The pictures, whole, under their names.
    EXPECT_TRUE(fs::exists(t / "slika1.jpg"));
    EXPECT_TRUE(fs::exists(t / "izpisograje1.eps"));
    EXPECT_NE(skupno::preberi(t / "izpisograje1.tex").find("{izpisograje1}"), std::string::npos);
    for (const auto& e : fs::directory_iterator(t.pot()))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
    // 1280 x 720: the JPEG's frame header (SOF0) holds the height, then the width.
    const std::string jpeg = skupno::preberi(t / "slika1.jpg");
    const std::size_t sof = jpeg.find("\xff\xc0");
    ASSERT_NE(sof, std::string::npos);
    const auto bajt = [&](std::size_t i) { return static_cast<unsigned char>(jpeg[i]); };
    EXPECT_EQ(bajt(sof + 5) * 256 + bajt(sof + 6), 720);
    EXPECT_EQ(bajt(sof + 7) * 256 + bajt(sof + 8), 1280);
}

// A frame whose data are missing fails in gnuplot before it is moved into
// place: no picture, whole or cut, is left under the frame's name.
TEST(Kanal, FilmFrameThatFailsLeavesNoPicture) {
    if (skupno::izhodniStatus("command -v gnuplot >/dev/null 2>&1") != 0) GTEST_SKIP() << "gnuplot is not installed";
    skupno::ZacasnaMapa t;
    skupno::zapisi(t / "film7.p", casegen::skriptaFilm(7, 2));
    skupno::zapisi(t / "imedatoteke.gnuplot", "splot 'primerfilm5voda.dat' using 1:2:3\nset output \"slika1.jpg\"\n");
    EXPECT_NE(skupno::izhodniStatus("cd " + t.pot().string() + " && gnuplot film7.p >izpis.txt 2>&1"), 0);
    EXPECT_FALSE(fs::exists(t / "slika1.jpg"));
    EXPECT_FALSE(fs::exists(t / "izpisograje1.tex"));
}

// ---------------------------------------------------------------- maze

// The template of a maze of another size has netreel's line positions:
// stretches of 30 + 4n, 4 + 4n, 3 + 3m and 4 + 3m lines, a style line closing
// its element at 33 + 4k and 7 + 4k, a value line at 5 + 3j and 6 + 3j (the
// recharge), and no line of 199 characters or more.
TEST(Labirint, TemplateOfAnotherSizeHasNetreelsLinePositions) {
    casegen::ParametriLabirinta p;
    p.vrst = 7;
    p.stolpcev = 13;
    p.stFajla = 5;
    const casegen::Mreza m = casegen::narediMrezo(p);
    const std::size_t n = m.kanali.size(), vozlov = m.vozli.size();
    ASSERT_EQ(n, 2u * 7 * 13 - 7 - 13);
    ASSERT_EQ(vozlov, 91u);
    const auto l = vrstice(casegen::osnutek202(m));
    const std::size_t p2 = 30 + 4 * n, p3 = p2 + 4 + 4 * n, p4 = p3 + 3 + 3 * vozlov;
    ASSERT_EQ(l.size() > p4 + 4 + 3 * vozlov, true);
    for (std::size_t k = 0; k < n; ++k) {
        EXPECT_EQ(l[33 + 4 * k - 1].find("style="), 7u) << k;
        EXPECT_EQ(l[33 + 4 * k - 1].substr(l[33 + 4 * k - 1].size() - 2), "/>") << k;
        EXPECT_EQ(l[p2 + 7 + 4 * k - 1].find("style="), 7u) << k;
    }
    for (std::size_t j = 0; j < vozlov; ++j) {
        EXPECT_EQ(std::stod(l[p3 + 5 + 3 * j - 1]), 0.5 * casegen::napajanje(m, static_cast<int>(j + 1))) << j;
        EXPECT_EQ(std::stod(l[p4 + 6 + 3 * j - 1]), 0.5 * casegen::napajanje(m, static_cast<int>(j + 1))) << j;
    }
    for (const std::string& v : l) EXPECT_LT(v.size(), 199u);
    EXPECT_NE(l[8].find("primer5: a maze of karst tubes (7 x 13 junctions"), std::string::npos) << l[8];
}

// A maze: the two springs are the last nodes, each with one conduit; every
// conduit runs from the higher to the lower node; three sinks on the far edge.
TEST(Labirint, SpringsLastWithOneConduitEachAndConduitsRunDownhill) {
    for (auto [r, c] : {std::pair{4, 4}, std::pair{21, 21}, std::pair{6, 31}}) {
        casegen::ParametriLabirinta p;
        p.vrst = r;
        p.stolpcev = c;
        const casegen::Mreza m = casegen::narediMrezo(p);
        const int N = r * c;
        ASSERT_EQ(static_cast<int>(m.vozli.size()), N);
        EXPECT_TRUE(m.vozli[N - 1].izvir && m.vozli[N - 2].izvir);
        std::vector<int> stopnja(N + 1, 0);
        int ponorov = 0;
        for (const auto& v : m.vozli) ponorov += v.ponor;
        EXPECT_EQ(ponorov, 3) << r << "x" << c;
        for (const auto& k : m.kanali) {
            ++stopnja[k.od];
            ++stopnja[k.do_];
            EXPECT_GE(m.vozli[k.od - 1].dno, m.vozli[k.do_ - 1].dno);
            EXPECT_GE(k.dolzina, 80);
            EXPECT_LE(k.dolzina, 125);
        }
        EXPECT_EQ(stopnja[N], 1);
        EXPECT_EQ(stopnja[N - 1], 1);
        for (int i = 1; i <= N; ++i) EXPECT_GE(stopnja[i], 1) << i;
    }
}

// casegen matrix writes a pipe case's matrix from its project and settings
// (the same as the maze wrote), and refuses a project whose FLOW lines do not
// give every node one.
TEST(Matrika, FromTheProjectAndTheSettings) {
    skupno::ZacasnaMapa t;
    std::string izpis;
    ASSERT_EQ(casegen("maze " + t / "m" + " --rows 4 --cols 5 --case 8 --steps 6", izpis, t), 0) << izpis;
    const fs::path m = t.pot() / "m";
    const std::string prej = skupno::preberi(m / "primer100008.dat");
    ASSERT_EQ(vrstice(prej).size(), 6u * 20);
    fs::remove(m / "primer100008.dat");
    ASSERT_EQ(casegen("matrix " + (m).string(), izpis, t), 0) << izpis;
    EXPECT_TRUE(skupno::preberi(m / "primer100008.dat") == prej);
    // One FLOW line less: refused, naming the counts.
    std::string inp = skupno::preberi(m / "primer8.inp");
    const auto a = inp.find("\n1 FLOW");
    inp.erase(a, inp.find('\n', a + 1) - a);
    skupno::zapisi(m / "primer8.inp", inp);
    EXPECT_EQ(casegen("matrix " + m.string(), izpis, t), 1);
    EXPECT_NE(izpis.find("19 FLOW inflows for 20 nodes"), std::string::npos) << izpis;
    // A bad settings file is refused with its line.
    skupno::zapisi(m / "nastavitve.txt", "stFajla = 8\nkoraki = 3\n");
    EXPECT_EQ(casegen("matrix " + m.string(), izpis, t), 1);
    EXPECT_NE(izpis.find("2"), std::string::npos) << izpis;
}

// ---------------------------------------------------------------- network

// The network's project: junctions numbered in the order given, the outfall
// last; FLOW lines at the inflow nodes, a salt line per junction; the
// positions in [COORDINATES]; a frame panel per conduit with its nodes' names.
TEST(Omrezje, NumbersInflowsPositionsAndPanels) {
    skupno::ZacasnaMapa t;
    skupno::zapisi(t / "net.txt",
                   "# a loop\n"
                   "node A 0 0 12\n"
                   "outfall S 300 0 10   # the spring\n"
                   "node B 100 50 11.5\n"
                   "node C 100 -50 11.5\n"
                   "node D 200 0 11\n"
                   "inflow B\n"
                   "conduit ab A B - fissure\n"
                   "conduit ac A C 120 tube 0.02\n"
                   "conduit bd B D - canyon\n"
                   "conduit cd C D - keyhole\n"
                   "conduit ds D S 100 tube\n");
    std::string izpis;
    ASSERT_EQ(casegen("network " + t / "c" + " --file " + t / "net.txt" + " --case 4 --steps 20 --save-every 19", izpis,
                      t),
              0)
        << izpis;
    const fs::path c = t.pot() / "c";
    const std::string inp = skupno::preberi(c / "primer4.inp");
    EXPECT_NE(inp.find("[JUNCTIONS]\n;;Name Elev MaxDepth InitDepth SurDepth Aponded\n1 12 3 0 0 0\n2 11.5 3 0 0 0\n"
                       "3 11.5 3 0 0 0\n4 11 3 0 0 0\n\n[OUTFALLS]\n;;Name Elev Type Gated\n5 10 FREE NO\n"),
              std::string::npos);
    // Lengths: 111.8 m from the positions, 120 as given; n 0.02 as given.
    EXPECT_NE(inp.find("\n1 1 2 111.8 "), std::string::npos);
    EXPECT_NE(inp.find("\n2 1 3 120 0.02 0 0 0 0\n"), std::string::npos);
    EXPECT_NE(inp.find("\n5 4 5 100 "), std::string::npos);
    EXPECT_NE(inp.find("Baseline Pattern\n2 FLOW \"\" FLOW 1.0 1.0 0.5 1\n1 sol \"\" MASS 1000 1.0 0 1\n"),
              std::string::npos);
    EXPECT_EQ(inp.find("5 sol"), std::string::npos);
    EXPECT_NE(inp.find("[COORDINATES]\n;;Node X-Coord Y-Coord\n1 0 0\n2 100 50\n"), std::string::npos);
    EXPECT_EQ(skupno::preberi(c / "imena.txt"),
              "# The numbers of the project file and the names of the network description.\n"
              "node 1 A\nnode 2 B\nnode 3 C\nnode 4 D\noutfall 5 S\n"
              "conduit 1 ab\nconduit 2 ac\nconduit 3 bd\nconduit 4 cd\nconduit 5 ds\n");
    const std::string ser = skupno::preberi(c / "ograje4ser.p");
    // The five panels in one row: all five at one top edge (the map's below).
    std::map<std::string, int> vrhovi;
    for (const std::string& v : vrstice(ser))
        if (v.rfind("set tmargin at screen ", 0) == 0) ++vrhovi[v];
    ASSERT_EQ(vrhovi.size(), 2u);
    EXPECT_EQ(std::max(vrhovi.begin()->second, std::next(vrhovi.begin())->second), 5);
    EXPECT_NE(ser.find("set title \"3: B-D\""), std::string::npos);
    EXPECT_NE(ser.find("'primer4curve5.dat'"), std::string::npos);
    EXPECT_NE(ser.find("seq 1 5"), std::string::npos);
    EXPECT_EQ(ser.find("primer17"), std::string::npos);
    // Frame N stands for step 19 N (--save-every 19).
    EXPECT_NE(ser.find("naslov = sprintf(\"primer4 after step %d\", 19 * okvir)"), std::string::npos);
}

// The water of a frame script: one awk gives every conduit's level (the
// height of its segment, 6 digits as awk prints it; -1 without a segment)
// and its outline up to that level, mirrored back down. Conduit 3's wall
// point lies between the level as printed and the level unrounded: the
// printed level cuts it off.
TEST(Okvir, OneAwkGivesEveryLevelAndOutline) {
    if (skupno::izhodniStatus("command -v gnuplot >/dev/null 2>&1") != 0) GTEST_SKIP() << "gnuplot is not installed";
    skupno::ZacasnaMapa t;
    // 6 conduits: 1, 2, 3, 5, 6 in the first water file (positions 1, 3, 5,
    // 7, 9), 4 in the second (position 5).
    const std::vector<std::pair<std::string, std::string>> odseki = {{"1", "2"}, {"2", "3"}, {"3", "4"},
                                                                     {"4", "5"}, {"5", "6"}, {"6", "7"}};
    const std::string skripta = casegen::skriptaOgraje(9, odseki, false, 10);
    const std::size_t od = skripta.find("load '< awk");
    const std::size_t do_ = skripta.find("'''\n", od);
    ASSERT_NE(od, std::string::npos);
    ASSERT_NE(do_, std::string::npos);
    std::string izpisi = "set print \"-\"\n";
    for (int c = 1; c <= 6; ++c)
        izpisi += "print sprintf(\"%g\", gladina" + std::to_string(c) + ")\nprint $voda" + std::to_string(c) +
                  "\nprint \"--\"\n";
    skupno::zapisi(t / "voda.p", skripta.substr(od, do_ + 4 - od) + izpisi);
    skupno::zapisi(t / "primer9voda1.dat",
                   "1e-08\t1\t0.005\n0.02\t1\t0.005\n\n1e-08\t5\t0.0100000004\n0.01\t5\t0.0100000004\n\n"
                   "1e-08\t7\t0\n0.01\t7\t0\n\n1e-08\t9\t0.005\n0.02\t9\t0.005\n");
    skupno::zapisi(t / "primer9voda2.dat", "1e-08\t5\t0.0125\n0.007\t5\t0.0125\n");
    const std::string zid = "0.01\t0\n0.02\t0.005\n0.03\t0.01\n";
    for (int c : {1, 2, 5, 6}) skupno::zapisi(t / ("primer9curve" + std::to_string(c) + ".dat"), zid);
    skupno::zapisi(t / "primer9curve3.dat", "0.01\t0\n0.02\t0.0100000007\n");
    skupno::zapisi(t / "primer9curve4.dat", "0.005\t0\n0.006\t0.01\n0.007\t0.0125\n0.008\t0.02\n");
    ASSERT_EQ(skupno::izhodniStatus("cd " + t.pot().string() + " && gnuplot voda.p >izpis.txt 2>&1"), 0)
        << skupno::preberi(t / "izpis.txt");
    EXPECT_EQ(skupno::preberi(t / "izpis.txt"),
              "0.01\n10 0\n20 0.01\n-20 0.01\n-10 0\n\n--\n"                  // up to the level, back down
              "-1\n\n--\n"                                                    // no segment: no water drawn
              "0.02\n10 0\n-10 0\n\n--\n"                                     // cut at the printed level
              "0.025\n5 0\n6 0.02\n7 0.025\n-7 0.025\n-6 0.02\n-5 0\n\n--\n"  // second file; the level's own point
              "0\n\n--\n"                                                     // a level of 0: no water
              "0.01\n10 0\n20 0.01\n-20 0.01\n-10 0\n\n--\n");
}

// With the report beside them (primerN.rpt), the levels are the conduits'
// depths in the last row of each link's block, and the outline ends at that
// depth with the walls' width there: conduit 1's 0.025 m lies halfway
// between its points at 0.02 and 0.03 m (widths 20 and 30 mm: 25 mm).
// Conduit 2 has no block and keeps the height of its segment.
TEST(Okvir, TheReportsDepthIsTheLevel) {
    if (skupno::izhodniStatus("command -v gnuplot >/dev/null 2>&1") != 0) GTEST_SKIP() << "gnuplot is not installed";
    skupno::ZacasnaMapa t;
    const std::vector<std::pair<std::string, std::string>> odseki = {{"1", "2"}, {"2", "3"}};
    const std::string skripta = casegen::skriptaOgraje(9, odseki, false, 10);
    const std::size_t od = skripta.find("load '< awk");
    const std::size_t do_ = skripta.find("'''\n", od);
    ASSERT_NE(do_, std::string::npos);
    skupno::zapisi(t / "voda.p", skripta.substr(od, do_ + 4 - od) +
                                     "set print \"-\"\nprint sprintf(\"%g %g\", gladina1, gladina2)\nprint $voda1\n");
    skupno::zapisi(t / "primer9voda1.dat", "1e-08\t1\t0.005\n0.02\t1\t0.005\n\n1e-08\t3\t0.005\n0.02\t3\t0.005\n");
    skupno::zapisi(t / "primer9curve1.dat", "0.01\t0\n0.02\t0.01\n0.03\t0.015\n0.04\t0.02\n");
    skupno::zapisi(t / "primer9curve2.dat", "0.01\t0\n0.02\t0.01\n");
    skupno::zapisi(t / "primer9.rpt", "  Node Results\n  <<< Node 1 >>>\n  JAN-01-2000 00:45:00  1.0  0.0  0.500  1.0  0.0\n"
                                      "  Link Results\n  <<< Link 1 >>>\n"
                                      "  JAN-01-2000 00:45:00      0.400     0.100     0.011     0.500     0.000\n"
                                      "  JAN-01-2000 01:30:00      0.500     0.100     0.025     0.500     0.000\n");
    ASSERT_EQ(skupno::izhodniStatus("cd " + t.pot().string() + " && gnuplot voda.p >izpis.txt 2>&1"), 0)
        << skupno::preberi(t / "izpis.txt");
    EXPECT_EQ(skupno::preberi(t / "izpis.txt"), "0.025 0.01\n10 0\n20 0.02\n25 0.025\n-25 0.025\n-20 0.02\n-10 0\n\n");
}

// With floors that cut down, each conduit's ";;dno" line (descent,
// remainder below point 0, ...) gives how far its profile stands below where
// it started (descent less remainder, in mm) and the panels' window moves
// down in steps of 50 mm to hold the lowest; without a descent it stays at 0.
TEST(Okvir, FloorsThatCutDownLowerTheProfileAndTheWindow) {
    if (skupno::izhodniStatus("command -v gnuplot >/dev/null 2>&1") != 0) GTEST_SKIP() << "gnuplot is not installed";
    const std::vector<std::pair<std::string, std::string>> odseki = {{"1", "2"}, {"2", "3"}, {"3", "4"}};
    const std::string skripta = casegen::skriptaOgraje(9, odseki, false, 10);
    const std::size_t od = skripta.find("load '< awk");
    const std::size_t do_ = skripta.find("'''\n", od);
    ASSERT_NE(do_, std::string::npos);
    const std::string glava = "[TITLE]\nx\n\n[CONDUITS]\n;;Name From To Length Roughness InOffset OutOffset\n";
    struct Primer {
        const char* conduits;  // the [CONDUITS] section's lines after its header
        const char* izpis;     // spodaj, spust1..3
    };
    const Primer primeri[] = {
        {"1 1 2 100 0.02 0 0 0 0\n2 2 3 100 0.02 0 0 0 0\n3 3 4 100 0.02 0 0 0 0\n", "0 0 0 0\n"},
        {"1 1 2 100 0.02 0.46 0.46 0 0\n;;dno 0.0443 0.0043 4 0\n2 2 3 100 0.02 0.5 0.5 0 0\n"
         "3 3 4 100 0.02 0.38 0.38 0 0\n;;dno 0.1234 0.0034 12 0.001\n",
         "-150 40 0 120\n"},
    };
    for (const Primer& p : primeri) {
        SCOPED_TRACE(p.conduits);
        skupno::ZacasnaMapa t;
        skupno::zapisi(t / "voda.p", skripta.substr(od, do_ + 4 - od) +
                                         "set print \"-\"\nprint sprintf(\"%g %g %g %g\", spodaj, spust1, spust2, "
                                         "spust3)\n");
        skupno::zapisi(t / "primer9.inp", glava + p.conduits + "\n[JUNCTIONS]\n1 0 2 0 0 0\n");
        ASSERT_EQ(skupno::izhodniStatus("cd " + t.pot().string() + " && gnuplot voda.p >izpis.txt 2>&1"), 0)
            << skupno::preberi(t / "izpis.txt");
        EXPECT_EQ(skupno::preberi(t / "izpis.txt"), p.izpis);
    }
}

// Every panel of a frame is as wide as every other and draws millimetres
// across and up at one scale (260 mm across, 300 mm up), whatever the
// number of conduits; the map's strip lies under the last row.
TEST(Okvir, PanelsHaveOneWidthAndOneScale) {
    for (int n : {1, 5, 11, 12, 22, 32}) {
        SCOPED_TRACE(n);
        std::vector<std::pair<std::string, std::string>> odseki;
        for (int c = 1; c <= n; ++c) odseki.push_back({std::to_string(c), std::to_string(c + 1)});
        const std::string s = casegen::skriptaOgraje(9, odseki, false, 10);
        const std::size_t v = s.find("set terminal jpeg size 1920,");
        ASSERT_NE(v, std::string::npos);
        const double visina = std::stod(s.substr(v + 28));
        std::vector<double> l, r, tm, b;
        for (const std::string& vr : vrstice(s)) {
            for (auto [ime, kam] : {std::pair{"set lmargin at screen ", &l}, std::pair{"set rmargin at screen ", &r},
                                    std::pair{"set tmargin at screen ", &tm}, std::pair{"set bmargin at screen ", &b}})
                if (vr.rfind(ime, 0) == 0) kam->push_back(std::stod(vr.substr(std::string(ime).size())));
        }
        ASSERT_EQ(l.size(), static_cast<std::size_t>(n + 1));  // the panels and the map
        ASSERT_EQ(r.size(), l.size());
        ASSERT_EQ(tm.size(), l.size());
        ASSERT_EQ(b.size(), l.size());
        for (int c = 0; c < n; ++c) {
            const double sirina = (r[c] - l[c]) * 1920, visinaPlosce = (tm[c] - b[c]) * visina;
            EXPECT_NEAR(sirina, (r[0] - l[0]) * 1920, 0.02) << c;
            EXPECT_NEAR(sirina / 260, visinaPlosce / 300, 0.002) << c;
            EXPECT_GT(b[c], tm[n]) << c;  // above the map
            if (c > 0 && l[c] > l[c - 1]) EXPECT_GT(l[c], r[c - 1]) << c;  // no overlap in a row
        }
        EXPECT_NE(s.find("set yrange [spodaj:spodaj+300]\n"), std::string::npos);
        EXPECT_NE(s.find("set xrange [-130:130]\n"), std::string::npos);
    }
}

// The map of primer17: the loop splits at node 4 and joins at node 7; each
// node stands in the column of the longest path to it, the branches across
// a column (5 and 8 at column 4, 6 and 9 at 5), node 22 at column 21.
TEST(Okvir, MapPutsEveryNodeInTheColumnOfItsLongestPath) {
    const std::string s = casegen::skriptaOgraje17(false);
    const std::size_t od = s.find("$vozli << EOD\n");
    ASSERT_NE(od, std::string::npos);
    const auto vozli = vrstice(s.substr(od + 14, s.find("EOD\n", od + 14) - od - 14));
    ASSERT_EQ(vozli.size(), 22u);
    const std::vector<std::string> pricakovano = {"0 0 1",  "1 0 2",    "2 0 3",   "3 0 4",   "4 -0.5 5", "5 -0.5 6",
                                                  "6 0 7",  "4 0.5 8",  "5 0.5 9", "7 0 10",  "8 0 11",   "9 0 12",
                                                  "10 0 13", "11 0 14", "12 0 15", "13 0 16", "14 0 17",  "15 0 18",
                                                  "16 0 19", "17 0 20", "18 0 21", "19 0 22"};
    EXPECT_EQ(vozli, pricakovano);
    EXPECT_NE(s.find("\n5 0.5 6 0 9\n"), std::string::npos);  // conduit 9, from node 9 to node 7
}

// A frame is drawn under a temporary name and only then moved to its own:
// with a mv that fails, nothing stands under the frame's name (nor under the
// final figure's), while the temporary frame is whole (its JPEG ends).
TEST(Okvir, FramesComeUnderTheirNamesOnlyWhenWhole) {
    if (skupno::izhodniStatus("command -v gnuplot >/dev/null 2>&1") != 0) GTEST_SKIP() << "gnuplot is not installed";
    skupno::ZacasnaMapa t;
    const std::vector<std::pair<std::string, std::string>> odseki = {{"1", "2"}, {"2", "3"}};
    skupno::zapisi(t / "ser.p", casegen::skriptaOgraje(9, odseki, false, 10));
    skupno::zapisi(t / "koncna.p", casegen::skriptaOgraje(9, odseki, true, 10));
    skupno::zapisi(t / "imedatoteke.gnuplot", "set output \"ograje3.jpeg\"\n");
    skupno::zapisi(t / "imedatoteketex.gnuplot", "set output \"ograje3.tex\"\n");
    skupno::zapisi(t / "primer9voda1.dat", "1e-08\t1\t0.005\n0.02\t1\t0.005\n\n1e-08\t3\t0.005\n0.02\t3\t0.005\n");
    for (const char* c : {"curve1", "curve2", "zacetek1", "zacetek2"})
        skupno::zapisi(t / ("primer9" + std::string(c) + ".dat"), "0.01\t0\n0.02\t0.01\n");
    fs::create_directory(t.pot() / "bin");
    skupno::zapisi(t.pot() / "bin" / "mv", "#!/bin/sh\necho \"$@\" >>mv.log\nexit 1\n");
    fs::permissions(t.pot() / "bin" / "mv", fs::perms::owner_all);
    const std::string cd = "cd " + t.pot().string() + " && PATH=" + (t / "bin") + ":$PATH ";
    for (const char* p : {"ser.p", "koncna.p"})
        skupno::izhodniStatus(cd + "gnuplot " + p + " >izpis.txt 2>&1");
    EXPECT_FALSE(fs::exists(t / "ograje3.jpeg"));
    EXPECT_FALSE(fs::exists(t / "ograje3.tex"));
    EXPECT_FALSE(fs::exists(t / "ograje3.eps"));
    const std::string jpeg = skupno::preberi(t / ".ograje3.jpeg");
    ASSERT_GT(jpeg.size(), 2u);
    EXPECT_EQ(jpeg.substr(jpeg.size() - 2), "\xff\xd9");
    EXPECT_NE(skupno::preberi(t / "mv.log").find("-f .ograje3.jpeg ograje3.jpeg"), std::string::npos);
    // With the real mv both are whole under their names, and the TeX names its EPS.
    fs::remove(t.pot() / "bin" / "mv");
    for (const char* p : {"ser.p", "koncna.p"})
        EXPECT_EQ(skupno::izhodniStatus(cd + "gnuplot " + p + " >izpis.txt 2>&1"), 0) << skupno::preberi(t / "izpis.txt");
    EXPECT_TRUE(fs::exists(t / "ograje3.jpeg"));
    EXPECT_TRUE(fs::exists(t / "ograje3.eps"));
    EXPECT_NE(skupno::preberi(t / "ograje3.tex").find("{ograje3}"), std::string::npos);
    for (const auto& e : fs::directory_iterator(t.pot()))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

// Descriptions that are refused, each with the line or the item named.
TEST(Omrezje, BadDescriptionsAreRefusedNamingTheLine) {
    const std::string dobro =
        "node A 0 0 2\nnode B 10 0 1\noutfall S 20 0 0\nconduit a A B - tube\nconduit b B S - tube\n";
    const struct {
        std::string besedilo, sporocilo;
    } primeri[] = {
        {dobro + "pipe x A B 1 tube\n", "line 6: unknown item pipe"},
        {dobro + "node C 0 0\n", "line 6: node needs NAME X Y ELEVATION"},
        {dobro + "node A 1 1 1\n", "line 6: node A is given twice"},
        {dobro + "node C 1 x 1\n", "line 6: X, Y and ELEVATION must be numbers"},
        {dobro + "node C$1 1 1 1\n", "line 6: a name is"},
        {dobro + "conduit c A B 10 rift\n", "line 6: unknown section family rift"},
        {dobro + "conduit c A B -3 tube\n", "line 6: LENGTH must be a positive number"},
        {dobro + "conduit c A B 3 tube 0\n", "line 6: ROUGHNESS must be a positive number"},
        {dobro + "conduit a A B 3 tube\n", "line 6: conduit a is given twice"},
        {dobro + "conduit c A X 3 tube\n", "conduit c joins node X, which is not given"},
        {dobro + "conduit c A A 3 tube\n", "conduit c begins and ends at node A"},
        {dobro + "conduit c A S 3 tube\n", "outfall S has 2 conduits; an outfall takes one"},
        {dobro + "node L 5 5 5\n", "node L has no conduit"},
        {dobro + "inflow S\n", "line 6: the inflow goes into S, which is not a junction"},
        {"node A 0 0 1\nnode B 0 0 0\noutfall S 5 0 0\nconduit a A B - tube\nconduit b B S - tube\n",
         "conduit a has no length and its nodes stand at one place"},
        {"node A 0 0 1\nconduit a A A 1 tube\n", "begins and ends"},
        {"node A 0 0 1\nnode B 1 0 0\nconduit a A B 1 tube\n", "at least one node, one outfall and one conduit"},
    };
    skupno::ZacasnaMapa t;
    for (const auto& p : primeri) {
        casegen::OpisOmrezja o;
        const std::string napaka = casegen::preberiOpisOmrezja(p.besedilo, "net.txt", o);
        EXPECT_NE(napaka.find(p.sporocilo), std::string::npos) << p.sporocilo << " / " << napaka;
        EXPECT_EQ(napaka.rfind("net.txt", 0), 0u) << napaka;
        // casegen says the same and writes nothing.
        skupno::zapisi(t / "net.txt", p.besedilo);
        std::string izpis;
        EXPECT_EQ(casegen("network " + t / "c" + " --file " + t / "net.txt", izpis, t), 2) << p.sporocilo;
        EXPECT_NE(izpis.find(p.sporocilo), std::string::npos) << izpis;
        EXPECT_FALSE(fs::exists(t.pot() / "c")) << p.sporocilo;
    }
}

// ---------------------------------------------------------------- bad parameters

// Options and values that are refused with status 2 and a message, before
// anything is written.
TEST(Parametri, BadOptionsAreRefusedBeforeAnythingIsWritten) {
    const struct {
        std::string argumenti, sporocilo;
    } primeri[] = {
        {"maze DIR --rows 3", "--rows needs a whole number from 4 to 200, not '3'"},
        {"maze DIR --cols 201", "--cols needs a whole number from 4 to 200"},
        {"maze DIR --rows 2x", "--rows needs a whole number"},
        {"maze DIR --spacing -5", "the spacing must be a positive number"},
        {"maze DIR --spacing nan", "--spacing needs a number, not 'nan'"},
        {"maze DIR --diameter-min 0.2", "the smallest diameters (also at the sinks) must lie below the largest"},
        {"maze DIR --sink-recharge 0", "the recharge must be positive at the sinks"},
        {"maze DIR --recharge -1", "the recharge must be positive at the sinks and not below 0 elsewhere"},
        {"maze DIR --steps 0", "--steps needs a whole number from 1"},
        {"maze DIR --save-every 0", "--save-every needs a whole number from 1"},
        {"maze DIR --case -1", "--case needs a whole number from 0"},
        {"maze DIR --rows 5 --rows 6", "--rows is given twice"},
        {"maze DIR --conduits 5", "unknown option --conduits"},
        {"maze DIR --rows", "--rows needs a value"},
        {"maze DIR rows 5", "unexpected argument 'rows'"},
        {"maze DIR --engine /no/such/engine", "no engine at /no/such/engine"},
        {"channel DIR --conduits 0", "--conduits needs a whole number from 1 to 1000"},
        {"channel DIR --points 1", "--points needs a whole number from 2 to 10000"},
        {"channel DIR --flow -0.5", "--flow and --flood are L/s, not below 0"},
        {"channel DIR --rows 5", "unknown option --rows"},
        {"network DIR", "network needs --file NET"},
        {"network DIR --file /no/such/net.txt", "cannot read the network description /no/such/net.txt"},
    };
    skupno::ZacasnaMapa t;
    for (const auto& p : primeri) {
        std::string a = p.argumenti;
        a.replace(a.find("DIR"), 3, t / "c");
        std::string izpis;
        const int st = casegen(a, izpis, t);
        EXPECT_NE(st, 0) << a;
        EXPECT_NE(izpis.find(p.sporocilo), std::string::npos) << a << "\n" << izpis;
        EXPECT_FALSE(fs::exists(t.pot() / "c")) << a;
    }
}

// A folder that cannot be made is a failure (status 1), as is a file that
// cannot be written; the help names every family and option.
TEST(Parametri, UnwritableFolderFailsAndHelpNamesEveryOption) {
    skupno::ZacasnaMapa t;
    skupno::zapisi(t / "datoteka", "x");
    std::string izpis;
    EXPECT_EQ(casegen("channel " + t / "datoteka" + "/c", izpis, t), 1);
    EXPECT_NE(izpis.find("cannot create"), std::string::npos) << izpis;
    ASSERT_EQ(casegen("--help", izpis, t), 0);
    for (const char* o : {"maze DIR",
                          "channel DIR",
                          "network DIR --file NET",
                          "matrix DIR",
                          "hotstartN",
                          "--rows",
                          "--cols",
                          "--spacing",
                          "--diameter-min",
                          "--diameter-max",
                          "--sink-diameter",
                          "--spring-diameter",
                          "--sink-recharge",
                          "--recharge",
                          "--seed",
                          "--case",
                          "--steps",
                          "--save-every",
                          "--engine",
                          "--conduits",
                          "--points",
                          "--flow",
                          "--flood",
                          "node NAME",
                          "outfall NAME",
                          "conduit NAME",
                          "inflow NAME",
                          "primer17|primer12|primer21|matrix21"})
        EXPECT_NE(izpis.find(o), std::string::npos) << o;
}

}  // namespace
