// Tests of the steady solve (SWMM5_STEADY_SOLVE=1): where a run settles, the
// solved state's last report period is the routed one's to the printed
// unit; where it would not (water still filling the network, a flood,
// inflows that change) the solve declines, says why in the report, and the
// run is routed as without it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine.h"
#include "report_text.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream i(p, std::ios::binary);
    std::stringstream ss;
    ss << i.rdbuf();
    return ss.str();
}

void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class Folder {
public:
    Folder() {
        const ::testing::TestInfo* ti = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(ti->test_suite_name()) + "_" + ti->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = fs::temp_directory_path() / ("swmm5_solve_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~Folder() { fs::remove_all(dir_); }
    fs::path path(const std::string& f) const { return dir_ / f; }
    std::string read(const std::string& f) const { return readFile(path(f)); }
    // Runs the project (file names in it relative to this folder) with the
    // steady solve on or off.
    int run(const std::string& name, const std::string& inp, bool solve) const {
        writeFile(path(name + ".inp"), inp);
        if (solve)
            ::setenv("SWMM5_STEADY_SOLVE", "1", 1);
        else
            ::unsetenv("SWMM5_STEADY_SOLVE");
        const fs::path old = fs::current_path();
        fs::current_path(dir_);
        const int rc = swmm::runProject(name + ".inp", name + ".rpt", name + ".out");
        fs::current_path(old);
        ::unsetenv("SWMM5_STEADY_SOLVE");
        return rc;
    }

private:
    fs::path dir_;
};

// The project with its [FILES] section replaced by `files`.
std::string withFiles(std::string inp, const std::string& files) {
    inp = std::regex_replace(inp, std::regex(R"(\[FILES\][^\[]*)"), "");
    return inp + "\n[FILES]\n" + files + "\n";
}

std::string solveLine(const std::string& rpt) {
    const auto at = rpt.find("Steady solve");
    if (at == std::string::npos) return "";
    const auto colon = rpt.find(":  ", at);
    return rpt.substr(colon + 3, rpt.find('\n', at) - colon - 3);
}

// Every printed value of the last period of every node and conduit within
// one unit of its last decimal.
void expectLastPeriodsAgree(const std::string& routed, const std::string& solved, const std::string& what) {
    for (const char* kind : {"Node", "Link"}) {
        const auto a = report_text::tables(routed, kind), b = report_text::tables(solved, kind);
        ASSERT_EQ(a.size(), b.size()) << what;
        ASSERT_FALSE(a.empty()) << what;
        for (const auto& [name, rows] : a) {
            const auto& ra = rows.back();
            const auto& rb = b.at(name).back();
            ASSERT_EQ(ra.size(), rb.size()) << what << " " << kind << " " << name;
            for (std::size_t k = 2; k < ra.size(); ++k) {
                const auto dot = ra[k].find('.');
                const double unit = dot == std::string::npos ? 1.0 : std::pow(10.0, -double(ra[k].size() - dot - 1));
                EXPECT_LE(std::fabs(std::stod(ra[k]) - std::stod(rb[k])), unit * 1.0001)
                    << what << " " << kind << " " << name << " field " << k << ": " << ra[k] << " against " << rb[k];
            }
        }
    }
}

// The validation cases that are steady at their end, started as they are
// (cold) and from the hot start file of a run of their own length before
// (as the drivers start every step); `solves` where the solve must be taken.
struct SteadyCase {
    const char* name;
    bool hot;
    bool solves;
};

class SteadySolveCases : public ::testing::TestWithParam<SteadyCase> {};

TEST_P(SteadySolveCases, LastPeriodIsTheRoutedOne) {
    const SteadyCase& c = GetParam();
    Folder f;
    const std::string inp = readFile(fs::path(ENGINE_CASES_DIR) / c.name / (std::string(c.name) + ".inp"));
    ASSERT_FALSE(inp.empty());
    std::string run = withFiles(inp, "");
    if (c.hot) {
        ASSERT_EQ(f.run("before", withFiles(inp, "SAVE HOTSTART hs"), false), 0) << f.read("before.rpt");
        run = withFiles(inp, "USE HOTSTART hs");
    }
    ASSERT_EQ(f.run("routed", run, false), 0) << f.read("routed.rpt");
    ASSERT_EQ(f.run("solved", run, true), 0) << f.read("solved.rpt");
    const std::string routed = f.read("routed.rpt"), solved = f.read("solved.rpt");
    EXPECT_EQ(solveLine(routed), "");
    const std::string note = solveLine(solved);
    ASSERT_NE(note, "") << "the report does not say what the steady solve did";
    if (c.solves) {
        EXPECT_EQ(note.rfind("solved", 0), 0u) << note;
    }
    expectLastPeriodsAgree(routed, solved, std::string(c.name) + (c.hot ? " hot: " : " cold: ") + note);
}

INSTANTIATE_TEST_SUITE_P(Validation, SteadySolveCases,
                         ::testing::Values(SteadyCase{"single", false, true}, SteadyCase{"single", true, true},
                                           SteadyCase{"edge_dry", false, true}, SteadyCase{"edge_dry", true, true},
                                           SteadyCase{"edge_full", false, true}, SteadyCase{"edge_full", true, true},
                                           SteadyCase{"chain15", false, false}, SteadyCase{"chain15", true, true},
                                           SteadyCase{"profile22", false, false}, SteadyCase{"profile22", true, true},
                                           SteadyCase{"grid6_long", false, false},
                                           SteadyCase{"grid6_long", true, true}),
                         [](const ::testing::TestParamInfo<SteadyCase>& i) {
                             return std::string(i.param.name) + (i.param.hot ? "_hot" : "_cold");
                         });

// One junction, a conduit of 200 m and a free outfall; `inflow` L/s into the
// junction, following the hourly pattern `pattern` when it is not empty.
std::string pipe(double inflow, const std::string& pattern, double maxDepth = 3.0) {
    std::ostringstream o;
    o << "[TITLE]\nsolve\n\n[OPTIONS]\nFLOW_UNITS LPS\nFLOW_ROUTING DYNWAVE\nSTART_DATE 01/01/2000\n"
         "START_TIME 00:00:00\nREPORT_START_DATE 01/01/2000\nREPORT_START_TIME 00:00:00\nEND_DATE 01/01/2000\n"
         "END_TIME 06:00:00\nREPORT_STEP 01:00:00\nROUTING_STEP 0:00:05\nVARIABLE_STEP 0.75\n"
         "ALLOW_PONDING NO\nINERTIAL_DAMPING PARTIAL\nNORMAL_FLOW_LIMITED BOTH\nMIN_SURFAREA 0\n"
         "LINK_OFFSETS DEPTH\n\n[JUNCTIONS]\n1 10 "
      << maxDepth
      << " 0 0 0\n\n[OUTFALLS]\n2 9.8 FREE NO\n\n[CONDUITS]\n1 1 2 200 0.013 0 0 0 0\n\n"
         "[XSECTIONS]\n1 CIRCULAR 0.3 0 0 0 1\n\n[POLLUTANTS]\nsol MG/L 0 0 0 0 NO * 0 0 0\n\n";
    if (!pattern.empty()) o << "[PATTERNS]\n" << pattern << "\n\n";
    o << "[INFLOWS]\n1 FLOW \"\" FLOW 1.0 1.0 " << inflow << (pattern.empty() ? "" : " p") << "\n"
      << "1 sol \"\" MASS 1000 1.0 0.002\n\n[REPORT]\nINPUT NO\nNODES ALL\nLINKS ALL\n";
    return o.str();
}

// Every printed value of every period of every node and conduit within one
// unit of its last decimal.
void expectAllPeriodsAgree(const std::string& routed, const std::string& solved, const std::string& what) {
    for (const char* kind : {"Node", "Link"}) {
        const auto a = report_text::tables(routed, kind), b = report_text::tables(solved, kind);
        ASSERT_EQ(a.size(), b.size()) << what;
        for (const auto& [name, rows] : a) {
            const auto& other = b.at(name);
            ASSERT_EQ(rows.size(), other.size()) << what << " " << name;
            for (std::size_t r = 0; r < rows.size(); ++r)
                for (std::size_t k = 2; k < rows[r].size(); ++k) {
                    const auto dot = rows[r][k].find('.');
                    const double unit = dot == std::string::npos ? 1.0
                                                                 : std::pow(10.0, -double(rows[r][k].size() - dot - 1));
                    EXPECT_LE(std::fabs(std::stod(rows[r][k]) - std::stod(other[r][k])), unit * 1.0001)
                        << what << " " << kind << " " << name << " period " << r << " field " << k << ": " << rows[r][k]
                        << " against " << other[r][k];
                }
        }
    }
}

std::string hourly(int from) {
    std::string p = "p HOURLY";
    for (int h = 0; h < 24; ++h) p += h < from ? " 0.5" : " 1";
    return p;
}

// Where the run would not reach the steady state, or would not stay in it,
// the solve declines: the report names the reason and its tables are the
// routed run's, character for character.
TEST(SteadySolve, DeclinesAndRoutesWhereTheRunWouldNotSettle) {
    const struct {
        const char* what;
        std::string inp;
        const char* reason;
    } cases[] = {
        // a dry network filling over most of its run
        {"filling", withFiles(readFile(fs::path(ENGINE_CASES_DIR) / "chain15" / "chain15.inp"), ""),
         "the network fills or drains"},
        // more water than the pipe carries: the junction overflows
        {"flood", pipe(400.0, "", 1.0), "flooding"},
        // the inflow doubles at 3:00
        {"changing inflow", pipe(20.0, hourly(3)), "the inflows change"},
    };
    for (const auto& c : cases) {
        Folder f;
        ASSERT_EQ(f.run("routed", c.inp, false), 0) << c.what;
        ASSERT_EQ(f.run("solved", c.inp, true), 0) << c.what;
        const std::string routed = f.read("routed.rpt"), solved = f.read("solved.rpt");
        EXPECT_EQ(solveLine(solved), std::string("declined, ") + c.reason) << c.what;
        const auto tables = [](const std::string& r) {
            const auto at = r.find("\n  Node Results");
            return at == std::string::npos ? std::string() : r.substr(at, r.find("Analysis begun", at) - at);
        };
        ASSERT_NE(tables(routed), "") << c.what;
        EXPECT_EQ(tables(solved), tables(routed)) << c.what;
    }
}

// The same pipe with a steady inflow is solved, and its state is the routed
// one; a run continued from the hot start file the solve wrote stays there.
TEST(SteadySolve, SolvedStateCarriesOnThroughItsHotStartFile) {
    Folder f;
    const std::string inp = pipe(20.0, "");
    ASSERT_EQ(f.run("before", withFiles(inp, "SAVE HOTSTART hs"), false), 0);
    ASSERT_EQ(f.run("solved", withFiles(inp, "USE HOTSTART hs\nSAVE HOTSTART hs2"), true), 0);
    ASSERT_EQ(f.run("routed", withFiles(inp, "USE HOTSTART hs"), false), 0);
    const std::string solved = f.read("solved.rpt");
    EXPECT_EQ(solveLine(solved).rfind("solved", 0), 0u) << solveLine(solved);
    expectLastPeriodsAgree(f.read("routed.rpt"), solved, "pipe");
    ASSERT_EQ(f.run("after", withFiles(inp, "USE HOTSTART hs2"), false), 0);
    expectLastPeriodsAgree(f.read("routed.rpt"), f.read("after.rpt"), "continued");
}

// Water that stands still while its salt changes: the pipe runs steady from
// the hot start of a run with a tenth of the salt load, so the salt washes
// through over the first periods. The solve takes the flows and routes only
// the salt, with the routing's own salt step: every period, the early ones
// too, is the routed run's to the printed unit, and so is the salt that
// leaves (the salt balance).
TEST(SteadySolve, SaltStillSettlingIsRoutedWithTheFlowsHeld) {
    Folder f;
    const auto fiveMinutes = [](std::string inp) {
        return std::regex_replace(inp, std::regex("REPORT_STEP 01:00:00"), "REPORT_STEP 00:05:00");
    };
    std::string weak = pipe(20.0, "");
    weak = std::regex_replace(weak, std::regex("MASS 1000 1.0 0.002"), "MASS 1000 1.0 0.0002");
    ASSERT_EQ(f.run("before", withFiles(weak, "SAVE HOTSTART hs"), false), 0);
    const std::string inp = fiveMinutes(withFiles(pipe(20.0, ""), "USE HOTSTART hs"));
    ASSERT_EQ(f.run("routed", inp, false), 0);
    ASSERT_EQ(f.run("solved", inp, true), 0);
    const std::string routed = f.read("routed.rpt"), solved = f.read("solved.rpt");
    const std::string note = solveLine(solved);
    EXPECT_EQ(note.rfind("solved", 0), 0u) << note;
    EXPECT_NE(note.find("the salt routed with the flows held"), std::string::npos) << note;
    // the first period's salt is not yet the last's
    const auto tables = report_text::tables(routed, "Link");
    ASSERT_FALSE(tables.empty());
    EXPECT_NE(tables.begin()->second.front().back(), tables.begin()->second.back().back());
    expectAllPeriodsAgree(routed, solved, "washing pipe: " + note);
    const auto saltOut = [](const std::string& r) {
        const std::smatch m = [&] {
            std::smatch mm;
            std::regex_search(r, mm, std::regex(R"(External Outflow \.+ +([0-9.]+))"));
            return mm;
        }();
        return m.size() > 1 ? std::stod(m[1]) : -1.0;
    };
    const auto quality = [](const std::string& r) { return r.substr(r.find("Quality Routing Continuity")); };
    ASSERT_NE(routed.find("Quality Routing Continuity"), std::string::npos);
    const double a = saltOut(quality(routed)), b = saltOut(quality(solved));
    ASSERT_GT(a, 0.0);
    EXPECT_NEAR(b, a, 1e-3 * a) << "salt leaving";
}

// ---------------------------------------------------------------- the lip cure

// With the lip cure on (SWMM5_SHUT_DRY_LIPS=1) the solve solves the cure's
// own equations: an end a flow leaves by, raised above its junction, stands
// at least at its critical depth, and no more leaves over a dry end's lip
// than the water above the lip pours over it. A solve of the plain equations
// finds a state the cured routing moves away from, or none.
//
// The options of both networks: 1.5 h, one report period (as pipenet's
// steps), or two days to warm up.
std::string lipOptions(bool warm) {
    return std::string(
               "[OPTIONS]\nFLOW_UNITS LPS\nFLOW_ROUTING DYNWAVE\nSTART_DATE 01/01/2000\nSTART_TIME 00:00:00\n"
               "REPORT_START_DATE 01/01/2000\nREPORT_START_TIME 00:00:00\n") +
           (warm ? "END_DATE 01/03/2000\nEND_TIME 00:00:00\nREPORT_STEP 12:00:00\n"
                 : "END_DATE 01/01/2000\nEND_TIME 01:30:00\nREPORT_STEP 01:30:00\n") +
           "ROUTING_STEP 0:00:05\nVARIABLE_STEP 0.75\nALLOW_PONDING NO\nINERTIAL_DAMPING PARTIAL\n"
           "NORMAL_FLOW_LIMITED BOTH\nMIN_SURFAREA 0\nLINK_OFFSETS DEPTH\n\n";
}

// A maze of 4 x 4 junctions joined to their neighbours by narrow tubes
// whose ends stand 0.80 to 0.90 m above the junctions' inverts, so that
// each junction has a sump under raised ends (as `casegen maze` makes them):
// fed at its upper row, it drains by two outfalls at the bottom, and its
// junctions' water stands at the lips of the ends around them. Fed `top` L/s
// at each of its upper three junctions; at 1 L/s junctions stand under
// pressure beside full tubes that carry almost nothing (whose flow goes as
// the square root of the head across them), at 6 L/s the tubes carry only
// half of it and the upper junctions overflow, at their top, all the time.
// Junction i takes in 0.001 i of salt, in its inflow's mass units times `salt`.
std::string lipMaze(const char* top, const char* salt) {
    const char* junctions[] = {"1 21.962", "2 22.033", "3 22.002",  "4 22.512",  "5 21.467",  "6 21.496",  "7 21.528",
                               "8 21.967", "9 20.989", "10 21.015", "11 21.021", "12 21.504", "13 20.513", "14 20.506"};
    // name, from, to, length, roughness, offsets at both ends, diameter
    const char* conduits[] = {"1 2 1 93.83 0.0199 0.843 0.879 0.138",     "2 2 3 106.39 0.0179 0.841 0.819 0.107",
                              "3 4 3 101.32 0.015 0.858 0.887 0.123",     "4 6 5 91.96 0.0167 0.83 0.852 0.059",
                              "5 7 6 83.18 0.0192 0.897 0.803 0.1",       "6 8 7 87.67 0.0182 0.878 0.821 0.098",
                              "7 10 9 111.25 0.0243 0.846 0.811 0.07",    "8 11 10 100.12 0.0158 0.84 0.882 0.099",
                              "9 12 11 102.82 0.0217 0.869 0.856 0.073",  "10 13 15 111.78 0.0158 0.843 0.843 0.3",
                              "11 13 14 117.1 0.0175 0.816 0.859 0.108",  "12 14 16 86.27 0.0174 0.84 0.889 0.3",
                              "13 1 5 98.82 0.0156 0.888 0.831 0.119",    "14 2 6 104.74 0.0249 0.85 0.839 0.149",
                              "15 3 7 123.07 0.0225 0.837 0.8 0.111",     "16 4 8 90.84 0.0246 0.885 0.801 0.07",
                              "17 5 9 95.74 0.0223 0.809 0.839 0.054",    "18 6 10 118.05 0.019 0.84 0.852 0.055",
                              "19 7 11 123.41 0.019 0.876 0.897 0.081",   "20 8 12 115.29 0.0163 0.816 0.869 0.134",
                              "21 10 13 105.28 0.0202 0.815 0.868 0.139", "22 11 14 90.27 0.025 0.854 0.804 0.11",
                              "23 9 13 105.63 0.0182 0.801 0.854 0.104",  "24 11 13 98.78 0.0156 0.801 0.823 0.056"};
    std::ostringstream o, x;
    o << "[JUNCTIONS]\n";
    for (const char* j : junctions) o << j << " 5 0 0 0\n";
    o << "\n[OUTFALLS]\n15 20 FREE NO\n16 20 FREE NO\n\n[CONDUITS]\n";
    x << "\n[XSECTIONS]\n";
    for (const char* c : conduits) {
        std::istringstream in(c);
        std::string name, from, to, length, n, off1, off2, d;
        in >> name >> from >> to >> length >> n >> off1 >> off2 >> d;
        o << name << ' ' << from << ' ' << to << ' ' << length << ' ' << n << ' ' << off1 << ' ' << off2 << " 0 0\n";
        x << name << " CIRCULAR " << d << " 0 0 0 1\n";
    }
    o << x.str() << "\n[POLLUTANTS]\nsol MG/L 0 0 0 0 NO * 0 0 0\n\n[INFLOWS]\n";
    for (int i = 1; i <= 14; ++i) o << i << " FLOW \"\" FLOW 1.0 1.0 " << (i <= 3 ? top : "0.01") << "\n";
    for (int i = 1; i <= 14; ++i) o << i << " sol \"\" MASS " << salt << " 1.0 " << 0.001 * i << "\n";
    o << "\n[REPORT]\nINPUT NO\nNODES ALL\nLINKS ALL\n";
    return o.str();
}

// A junction S under pressure (its 14 L/s squeezed out through a narrow
// pipe) and a conduit L that climbs from it to a lip 0.6 m above the next
// junction R's invert: S's water stands a few centimetres above the lip, and
// the flow out over L's dry end at R is held to the critical flow for that
// head (the momentum equation would give more).
std::string lipOverflow() {
    return "[JUNCTIONS]\nJ 1.0 10 0 0 0\nS 0 5 0 0 0\nR 3.0 5 0 0 0\n\n"
           "[OUTFALLS]\nO -0.5 FREE NO\nO2 2.0 FREE NO\n\n"
           "[CONDUITS]\nIN J S 100 0.013 0 0 0 0\nOUT S O 100 0.013 0 0 0 0\n"
           "L R S 90 0.013 0.6 0 0 0\nRO R O2 50 0.013 0 0 0 0\n\n"
           "[XSECTIONS]\nIN CIRCULAR 0.3 0 0 0 1\nOUT CIRCULAR 0.1 0 0 0 1\nL CIRCULAR 0.2 0 0 0 1\n"
           "RO CIRCULAR 0.2 0 0 0 1\n\n"
           "[POLLUTANTS]\nsol MG/L 0 0 0 0 NO * 0 0 0\n\n"
           "[INFLOWS]\nJ FLOW \"\" FLOW 1.0 1.0 14\nJ sol \"\" MASS 1000 1.0 0.002\n\n"
           "[REPORT]\nINPUT NO\nNODES ALL\nLINKS ALL\n";
}

struct LipCase {
    const char* name;
    std::string (*network)();
};

class SteadySolveWithTheLipCure : public ::testing::TestWithParam<LipCase> {};

// From the hot start of two days of (cured) routing, the solve takes the step
// and its last period is the routed run's to the printed unit; where
// junctions overflow, so do they in the solved state, and the water and salt
// lost with the flooding are the routed run's.
TEST_P(SteadySolveWithTheLipCure, SolvesTheCuresEquations) {
    const LipCase& c = GetParam();
    Folder f;
    ::setenv("SWMM5_SHUT_DRY_LIPS", "1", 1);
    const std::string net = c.network();
    const int warm = f.run("before", "[TITLE]\nlip\n\n" + lipOptions(true) + withFiles(net, "SAVE HOTSTART hs"), false);
    const std::string run = "[TITLE]\nlip\n\n" + lipOptions(false) + withFiles(net, "USE HOTSTART hs");
    const int routedRc = f.run("routed", run, false);
    const int solvedRc = f.run("solved", run, true);
    ::unsetenv("SWMM5_SHUT_DRY_LIPS");
    ASSERT_EQ(warm, 0) << f.read("before.rpt");
    ASSERT_EQ(routedRc, 0) << f.read("routed.rpt");
    ASSERT_EQ(solvedRc, 0) << f.read("solved.rpt");
    const std::string routed = f.read("routed.rpt"), solved = f.read("solved.rpt");
    const std::string note = solveLine(solved);
    EXPECT_EQ(note.rfind("solved", 0), 0u) << note;
    expectLastPeriodsAgree(routed, solved, std::string(c.name) + ": " + note);
    for (const char* table : {"Flow Routing Continuity", "Quality Routing Continuity"}) {
        const auto flooding = [&](const std::string& r) {
            std::smatch m;
            const std::string part = r.substr(r.find(table));
            return std::regex_search(part, m, std::regex(R"(Flooding Loss \.+ +([0-9.]+))")) ? std::stod(m[1]) : -1.0;
        };
        ASSERT_NE(routed.find(table), std::string::npos) << table;
        const double a = flooding(routed), b = flooding(solved);
        EXPECT_NEAR(b, a, 1e-3 * a + 1e-9) << c.name << " " << table;
        if (std::string(c.name) == "floodedMaze") {
            EXPECT_GT(a, 0.0) << table;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Networks, SteadySolveWithTheLipCure,
                         ::testing::Values(LipCase{"maze", [] { return lipMaze("0.3", "1"); }},
                                           LipCase{"surchargedMaze", [] { return lipMaze("1", "1"); }},
                                           LipCase{"floodedMaze", [] { return lipMaze("6", "1000"); }},
                                           LipCase{"overflow", lipOverflow}),
                         [](const ::testing::TestParamInfo<LipCase>& i) { return std::string(i.param.name); });

}  // namespace
