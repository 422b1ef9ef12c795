// Tests of the case generator and of the committed case files: what the
// drivers, the viewers and the engine expect of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "mreza.h"
#include "pisanje.h"
#include "profili.h"
#include "skupno.h"

namespace fs = std::filesystem;

namespace {

// CASES_SOURCE_DIR has to be defined by the build. The tests below only read from this tree; what
// they generate goes into mapa_.
const std::string kIzvor = CASES_SOURCE_DIR;  // the committed cases/

using skupno::preberi;
using skupno::vrstice;

// Splits on any run of whitespace, so a blank line or one of spaces alone gives an empty vector.
// The tests use that as their check for a blank line.
std::vector<std::string> tokeni(const std::string& l) {
    std::istringstream s(l);
    std::vector<std::string> t;
    std::string x;
    while (s >> x) t.push_back(x);
    return t;
}

// Data lines of a section (not blank, not a comment), in order.
std::vector<std::vector<std::string>> razdelek(const std::string& besedilo, const std::string& glava) {
    std::vector<std::vector<std::string>> v;
    // Stays false until the wanted header is met, so lines before the first section are dropped. A
    // section that appears twice has its lines joined in file order.
    bool noter = false;
    for (const std::string& l : vrstice(besedilo)) {
        if (!l.empty() && l[0] == '[') {
            // A prefix match: text after the header on the same line does no harm. Any other
            // header line switches collecting off again.
            noter = l.rfind(glava, 0) == 0;
            continue;
        }
        // Only a ';' in the first column marks a comment; an indented one would be returned as
        // data.
        if (noter && !l.empty() && l[0] != ';' && !tokeni(l).empty()) v.push_back(tokeni(l));
    }
    return v;
}

// Gives each test its own folder, made before the body and removed after it, also when an ASSERT
// ends the body early.
class ZacasnaMapa : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test's name keep apart tests that run at the same time, in
        // one build tree or several.
        mapa_ = fs::temp_directory_path() / ("cases_test_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(mapa_);
    }
    void TearDown() override { fs::remove_all(mapa_); }
    fs::path mapa_;
};

using Generator = ZacasnaMapa;

// The committed files are exactly what the generator writes (primer21's
// project file is checked on its own: its warm start comes from the engine).
TEST_F(Generator, CommittedProfileCasesAreTheGeneratorsOutput) {
    // An empty string means success, here and in the other writers; otherwise it is the message,
    // which the failed assertion then prints.
    ASSERT_EQ(casegen::pisiPrimer17(mapa_.string()), "");
    ASSERT_EQ(casegen::pisiPrimer12(mapa_.string()), "");
    ASSERT_EQ(casegen::pisiPrimer21(mapa_.string(), ""), "");
    for (const char* ime :
         {"primer17/primer17.inp", "primer17/primer17.dat", "primer17/ograje17.p", "primer17/ograje17ser.p",
          "primer12/primer12.inp", "primer12/primer12.dat", "primer12/film12.p", "primer21/osnutek202.svg"}) {
        // The generator writes straight into the folder it is given, while the committed files
        // stand in one folder per case, so only the file name is used on the generated side.
        const fs::path p(ime);
        EXPECT_EQ(preberi(mapa_ / p.filename()), preberi(kIzvor + "/" + ime)) << ime;
    }
}

TEST_F(Generator, InflowMatrixHasOneRowOfNodeValuesPerStep) {
    ASSERT_EQ(casegen::pisiMatriko21(mapa_.string()), "");
    const auto v = vrstice(preberi(mapa_ / "primer1000021.dat"));
    // 181621 is 1501 steps of 121 nodes, one value per line. Node n of step s is at index 121 * s
    // + n - 1, so step 1500 and node 121 give 181620, the last line. The size is asserted first
    // because the loop indexes without a check.
    ASSERT_EQ(v.size(), 181621u);
    const casegen::Mreza m = casegen::narediMrezo(21);
    for (int s : {0, 750, 1500})
        for (int n = 1; n <= 121; ++n) ASSERT_DOUBLE_EQ(std::stod(v[121 * s + n - 1]), casegen::napajanje(m, n));
}

TEST(Profili, WallsAreGentleAndNeverClosed) {
    using D = casegen::Druzina;
    // One seeded generator serves all the families in turn, so changing their order or the 50
    // repeats changes which profiles are tested.
    casegen::Zreb z(5);
    for (D d : {D::razpoka, D::kanjon, D::kljucavnica, D::cev})
        for (int i = 0; i < 50; ++i) {
            const casegen::Profil p = casegen::narediProfil(d, z);
            // The 1e-12 leaves room for rounding when a step stands right at the limit of 0.02.
            EXPECT_LE(casegen::najvecjiSkok(p), 0.02 + 1e-12) << casegen::imeDruzine(d);
            for (double w : p) EXPECT_GE(w, 0.002);
        }
}

TEST(Profili, LimiterOnlyNarrows) {
    // The neighbours of the ledge stay at 0.01, so with a step of 0.02 the ledge may keep at most
    // 0.01 + 0.02 = 0.03. The loop at the end shows that the limiter reached this by cutting the
    // ledge, not by widening its neighbours.
    casegen::Profil p(casegen::kTock, 0.01);
    p[100] = 0.5;  // a ledge
    const casegen::Profil pred = p;
    casegen::omejiNaklon(p, 0.02);
    EXPECT_NEAR(p[100], 0.03, 1e-12);
    EXPECT_NEAR(casegen::najvecjiSkok(p), 0.02, 1e-12);
    for (int k = 0; k < casegen::kTock; ++k) EXPECT_LE(p[k], pred[k]);
}

// ---------------------------------------------------------------- primer17 and primer12

struct ProfilniPrimer {
    const char* ime;
    // vozlov includes the outfall, so a project has vozlov - 1 junctions. korakov is the number of
    // lines in the inflow series, and the value 501 also tells the series test to expect two
    // columns.
    int kanalov, vozlov, korakov;
};

class Profilni : public ::testing::TestWithParam<ProfilniPrimer> {};

TEST_P(Profilni, ProjectFileHasTheLayoutTheUpdateStepExpects) {
    const ProfilniPrimer c = GetParam();
    const std::string inp = preberi(kIzvor + "/" + c.ime + "/" + c.ime + ".inp");
    const auto v = vrstice(inp);
    const auto kanali = razdelek(inp, "[CONDUITS]");
    ASSERT_EQ(static_cast<int>(kanali.size()), c.kanalov);
    EXPECT_EQ(static_cast<int>(razdelek(inp, "[JUNCTIONS]").size()), c.vozlov - 1);
    const auto izlivi = razdelek(inp, "[OUTFALLS]");
    ASSERT_EQ(izlivi.size(), 1u);
    // The outfall carries the highest node number; the inflow check below relies on this when it
    // keeps n under vozlov.
    EXPECT_EQ(izlivi[0][0], std::to_string(c.vozlov));

    // Curves: one per conduit, 200 points each, the first of four tokens,
    // then a blank line; [INFLOWS] comes after [CURVES].
    std::size_t i = 0;
    while (i < v.size() && v[i] != "[CURVES]") ++i;
    ASSERT_LT(i, v.size());
    ++i;
    // i is carried from curve to curve and never searched for again, so the first data line must
    // follow the header at once, with no column comment between them. Each curve takes 201 lines,
    // the blank one included.
    for (int k = 1; k <= c.kanalov; ++k) {
        for (int j = 0; j < 200; ++j, ++i) {
            const auto t = tokeni(v[i]);
            ASSERT_EQ(t.size(), j == 0 ? 4u : 3u) << v[i];
            EXPECT_EQ(t[0], "C" + std::to_string(k));
            // The first line of a curve has one extra token in the middle, so both coordinates are
            // counted from the end. The heights run from 0 to 199 / 200 = 0.995.
            EXPECT_NEAR(std::stod(t[t.size() - 2]), j / 200.0, 1e-12);
            const double Y = std::stod(t.back());
            EXPECT_GE(Y, 0.001);  // 2 mm of a 2 m section
            EXPECT_LT(Y, 0.15);
        }
        ASSERT_TRUE(tokeni(v[i]).empty()) << "no blank line after curve " << k;
        ++i;
    }
    // The search starts after the last curve, so an [INFLOWS] placed before [CURVES] is not found
    // and the assertion below fails.
    std::size_t dotoki = i;
    while (dotoki < v.size() && v[dotoki] != "[INFLOWS]") ++dotoki;
    ASSERT_LT(dotoki, v.size()) << "[INFLOWS] must follow [CURVES]";

    // Every inflow line has eight fields with an integer pattern; node names
    // are numbers; salt baselines start at 0.
    for (const auto& t : razdelek(inp, "[INFLOWS]")) {
        // The empty time series is written as a pair of quotes and counts as a token, which keeps
        // the later positions fixed: 3 is the type, 4 the mass factor, 6 the baseline.
        ASSERT_EQ(t.size(), 8u);
        // std::stoi throws on a name that does not begin with a number, and that fails the test as
        // well.
        const int n = std::stoi(t[0]);
        EXPECT_GE(n, 1);
        EXPECT_LT(n, c.vozlov);
        if (t[3] != "FLOW") {
            EXPECT_EQ(t[3], "MASS");
            EXPECT_EQ(t[4], "1000");
            EXPECT_EQ(t[6], "0");
        }
    }
    // Slopes and lengths of the design.
    std::map<std::string, double> dno;
    for (const auto& t : razdelek(inp, "[JUNCTIONS]")) dno[t[0]] = std::stod(t[1]);
    // Conduits may end at the outfall, so its elevation is needed too. Without it dno[...] would
    // quietly insert 0 and give a wrong slope.
    dno[izlivi[0][0]] = std::stod(izlivi[0][1]);
    for (const auto& t : kanali) {
        ASSERT_EQ(t.size(), 9u);
        const double L = std::stod(t[3]);
        EXPECT_GE(L, 60);
        EXPECT_LE(L, 140 * 1.6);
        // Positive when the conduit falls from its first node to its second. A conduit of 100 m
        // must drop between 0.39 and 1.21 m.
        const double naklon = (dno[t[1]] - dno[t[2]]) / L;
        EXPECT_GE(naklon, 0.0039) << "conduit " << t[0];
        EXPECT_LE(naklon, 0.0121) << "conduit " << t[0];
    }
    // The engine options that the drivers' units rest on.
    EXPECT_NE(inp.find("FLOW_UNITS           LPS"), std::string::npos);
    // The text is matched with its padding, so a change of column width in the generator fails
    // here as well.
    EXPECT_NE(inp.find("LINK_OFFSETS         DEPTH"), std::string::npos);
    EXPECT_NE(inp.find("sol MG/L"), std::string::npos);
}

TEST_P(Profilni, InflowSeriesHasOneLinePerStep) {
    const ProfilniPrimer c = GetParam();
    const auto v = vrstice(preberi(kIzvor + "/" + c.ime + "/" + c.ime + ".dat"));
    ASSERT_EQ(static_cast<int>(v.size()), c.korakov);
    std::set<std::string> vrednosti;
    for (const std::string& l : v) {
        const auto t = tokeni(l);
        ASSERT_EQ(t.size(), c.korakov == 501 ? 2u : 1u);
        const double q = std::stod(t[0]);
        EXPECT_GT(q, 0);
        EXPECT_LE(q, 1.5);
        // Whole lines are collected, so in primer17 a change in the second column also counts as a
        // different value.
        vrednosti.insert(l);
    }
    EXPECT_GE(vrednosti.size(), 2u);  // floods (and in primer17 frozen steps)
}

INSTANTIATE_TEST_SUITE_P(Primeri, Profilni,
                         ::testing::Values(ProfilniPrimer{"primer17", 22, 22, 501},
                                           ProfilniPrimer{"primer12", 15, 16, 15001}),
                         [](const auto& i) { return std::string(i.param.ime); });

TEST(Primer17, OneLoopAndFloodsAndFrozenSteps) {
    const std::string inp = preberi(kIzvor + "/primer17/primer17.inp");
    std::map<std::string, int> iz, v;
    for (const auto& t : razdelek(inp, "[CONDUITS]")) {
        ++iz[t[1]];
        ++v[t[2]];
    }
    int razcepov = 0, sotocij = 0;
    // A node with k conduits leaving it adds k - 1: nothing for a plain passage, one for a fork in
    // two. The outfall has no entry in iz, so it cannot add -1. Joins are counted the same way
    // from v.
    for (auto& [n, k] : iz) razcepov += k - 1;
    for (auto& [n, k] : v) sotocij += k - 1;
    EXPECT_EQ(razcepov, 1);
    EXPECT_EQ(sotocij, 1);
    int flow = 0, sol = 0;
    for (const auto& t : razdelek(inp, "[INFLOWS]")) (t[3] == "FLOW" ? flow : sol)++;
    EXPECT_EQ(flow, 1);
    // One salt line for each of the 21 junctions; the outfall gets none.
    EXPECT_EQ(sol, 21);
    int poplav = 0, zamrznjenih = 0;
    for (const std::string& l : vrstice(preberi(kIzvor + "/primer17/primer17.dat"))) {
        const auto t = tokeni(l);
        poplav += std::stod(t[0]) > 1;
        // The second column is compared as text, so anything but a plain "0" counts as frozen.
        zamrznjenih += t[1] != "0";
    }
    EXPECT_EQ(poplav, 30);
    EXPECT_EQ(zamrznjenih, 25);
}

// ---------------------------------------------------------------- primer21

TEST(Primer21, MazeAsPipenetReadsIt) {
    const std::string inp = preberi(kIzvor + "/primer21/primer21.inp");
    const auto kanali = razdelek(inp, "[CONDUITS]");
    const auto preseki = razdelek(inp, "[XSECTIONS]");
    const auto vozli = razdelek(inp, "[JUNCTIONS]");
    const auto izlivi = razdelek(inp, "[OUTFALLS]");
    const auto dotoki = razdelek(inp, "[INFLOWS]");
    ASSERT_EQ(kanali.size(), 220u);
    ASSERT_EQ(preseki.size(), 220u);
    ASSERT_EQ(vozli.size(), 119u);
    // Together with the 119 junctions this makes 121 nodes; the outfalls take the last two
    // numbers, which the degree check below looks up by name.
    ASSERT_EQ(izlivi.size(), 2u);
    EXPECT_EQ(izlivi[0][0], "120");
    EXPECT_EQ(izlivi[1][0], "121");
    for (std::size_t j = 0; j < vozli.size(); ++j) {
        ASSERT_EQ(vozli[j].size(), 6u);
        EXPECT_EQ(vozli[j][0], std::to_string(j + 1));
    }
    // One conduit per outfall; offsets of at least 0.8 m (the incision of a
    // full run reaches some 0.55 m); diameters 5-30 cm.
    std::map<std::string, int> stopnja;
    bool toplo = false;
    for (const auto& t : kanali) {
        ASSERT_EQ(t.size(), 9u);
        // Both ends are counted, so the sum is the number of conduits at a node whichever way they
        // run.
        ++stopnja[t[1]];
        ++stopnja[t[2]];
        EXPECT_GE(std::stod(t[5]), 0.8);
        EXPECT_GE(std::stod(t[6]), 0.8);
        // One conduit with a flow other than 0 is enough; the others may start at rest.
        toplo = toplo || std::stod(t[7]) != 0;
    }
    EXPECT_EQ(stopnja["120"], 1);
    EXPECT_EQ(stopnja["121"], 1);
    EXPECT_TRUE(toplo) << "primer21 is committed warm: conduits carry initial flows";
    for (const auto& t : preseki) {
        ASSERT_EQ(t.size(), 7u);
        EXPECT_EQ(t[1], "CIRCULAR");
        EXPECT_GE(std::stod(t[2]), 0.05);
        EXPECT_LE(std::stod(t[2]), 0.3);
    }
    // 121 water inflows first, in node order, then salt lines with factor 1.
    ASSERT_EQ(dotoki.size(), 121u + 119u);
    for (std::size_t j = 0; j < dotoki.size(); ++j) {
        if (j < 121) {
            EXPECT_EQ(dotoki[j][0], std::to_string(j + 1));
            EXPECT_EQ(dotoki[j][3], "FLOW");
        } else {
            EXPECT_EQ(dotoki[j][3], "MASS");
            EXPECT_EQ(dotoki[j][4], "1");
        }
    }
    EXPECT_NE(inp.find("SAVE HOTSTART hotstart21"), std::string::npos);
}

TEST_F(Generator, WarmStartTakesTheEnginesFinalState) {
    // A stand-in engine whose report holds one node and one link row.
    const fs::path motor = mapa_ / "swmm5";
    {
        // The inner block closes the script before it is run: that flushes its text, and Linux
        // refuses to execute a file still open for writing.
        std::ofstream f(motor);
        // The script writes its report to its second argument. The quotes around EOF keep the
        // shell from expanding anything in the text.
        f << "#!/bin/sh\ncat > \"$2\" <<'EOF'\n"
             "  <<< Node 1 >>>\n"
             "  JAN-03-2000 00:00:00     0.010     0.000     0.123    26.085     0.000\n"
             "  <<< Link 2 >>>\n"
             "  JAN-03-2000 00:00:00    -0.456     0.010     0.020       4.0     0.000\n"
             "EOF\n";
    }
    fs::permissions(motor, fs::perms::owner_all);
    // The stand-in gives too few objects: the warm start must refuse.
    EXPECT_NE(casegen::pisiPrimer21(mapa_.string(), motor.string()), "");
    casegen::KoncnoStanje s;
    // This reads the report that the refused run above left behind, so that call must come first.
    ASSERT_TRUE(casegen::preberiKoncnoStanje((mapa_ / "ogrevanje21/ogrevanje21.rpt").string(), s));
    // The depth is the third number after the date and time in a node's row; the flow is the first
    // in a link's row and keeps its sign.
    EXPECT_DOUBLE_EQ(s.globine["1"], 0.123);
    EXPECT_DOUBLE_EQ(s.pretoki["2"], -0.456);
    const std::string inp = casegen::projektPrimer21(casegen::narediMrezo(21), &s, false);
    const auto vozli = razdelek(inp, "[JUNCTIONS]");
    EXPECT_EQ(vozli[0][3], "0.123");
    // Index 1 is conduit 2, the one link in the report, and field 7 is its initial flow. For a
    // junction the initial depth is field 3.
    EXPECT_EQ(razdelek(inp, "[CONDUITS]")[1][7], "-0.456");
}

// The template: every line netreel rewrites is where netreel rewrites it.
TEST(Osnutek, LinePositionsAreNetreels) {
    const auto v = vrstice(preberi(kIzvor + "/primer21/osnutek202.svg"));
    for (const std::string& l : v) ASSERT_LT(l.size(), 199u) << l;
    // at() throws when the template is too short, so a missing line fails the test instead of
    // being read past the end.
    auto vrsta = [&](std::size_t n) { return v.at(n - 1); };  // 1-based
    // A style line has exactly seven spaces before the attribute and closes its element on the
    // same line.
    auto slog = [](const std::string& l) {
        return l.rfind("       style=\"", 0) == 0 && l.size() > 3 && l.substr(l.size() - 3) == " />";
    };
    // Counts the lines of the stretches already passed. With 220 conduits and 121 nodes they are
    // 30 + 4 * 220 = 910, 4 + 4 * 220 = 884, 3 + 3 * 121 = 366 and 4 + 3 * 121 = 367 lines long.
    // Stretch 2 thus has its first style line at 910 + 7 = 917.
    std::size_t zacetek = 0;
    for (int k = 0; k < 220; ++k) EXPECT_TRUE(slog(vrsta(zacetek + 33 + 4 * k))) << "stretch 1, conduit " << k;
    zacetek += 910;
    for (int k = 0; k < 220; ++k) EXPECT_TRUE(slog(vrsta(zacetek + 7 + 4 * k))) << "stretch 2, conduit " << k;
    zacetek += 884;
    for (int pas : {3, 4}) {
        for (int j = 0; j < 121; ++j) {
            const std::size_t n = zacetek + (pas == 3 ? 5 : 6) + 3 * j;
            char* konec = nullptr;
            // A named copy, because konec points into its text and is still read after strtod
            // returns.
            const std::string l = vrsta(n);
            std::strtod(l.c_str(), &konec);
            // The number must fill the whole line. The test for an empty line is needed because
            // strtod would leave konec at the terminator there too.
            EXPECT_TRUE(!l.empty() && *konec == '\0') << "stretch " << pas << ", node " << j << ": " << l;
            EXPECT_NE(vrsta(n - 1).find("scale("), std::string::npos);
        }
        zacetek += pas == 3 ? 366 : 367;
    }
    // No other line in the stretches looks like a style line.
    int slogov = 0;
    for (std::size_t n = 1; n <= 910 + 884; ++n) slogov += slog(vrsta(n));
    // Two stretches of 220 were found in place above, so a total of 440 leaves no room for a stray
    // one.
    EXPECT_EQ(slogov, 440);
    EXPECT_EQ(v.back(), "</svg>");
}

}  // namespace
