// Tests of the engine's hot start file (a run continued from it goes on
// exactly as one run would; one file both read and written; a failed write
// is an error) and of its steady ending (a run that stops routing once the
// network has settled writes the same report tables as one routed to the end;
// a filling node, a late change of the inflow or a travelling salt front are
// never cut short).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream o(p, std::ios::binary);
    o << text;
}

// A temporary working folder, removed at the end.
class Folder {
public:
    explicit Folder(const std::string& tag = "") {
        const ::testing::TestInfo* ti = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(ti->test_suite_name()) + "_" + ti->name() + tag;
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = fs::temp_directory_path() / ("swmm5_steady_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~Folder() { fs::remove_all(dir_); }
    fs::path path(const std::string& f) const { return dir_ / f; }
    std::string read(const std::string& f) const { return readFile(path(f)); }
    void write(const std::string& f, const std::string& text) const { writeFile(path(f), text); }
    // Runs the project (file names in it are relative to this folder), with
    // the steady ending on or off.
    int run(const std::string& name, const std::string& inp, bool steadyEnd = false) const {
        write(name + ".inp", inp);
        if (steadyEnd)
            ::unsetenv("SWMM5_NO_STEADY_END");
        else
            ::setenv("SWMM5_NO_STEADY_END", "1", 1);
        fs::path old = fs::current_path();
        fs::current_path(dir_);
        int rc = swmm::runProject(name + ".inp", name + ".rpt", name + ".out");
        fs::current_path(old);
        ::unsetenv("SWMM5_NO_STEADY_END");
        return rc;
    }

private:
    fs::path dir_;
};

using report_text::lines;

// The Node Results and Link Results blocks of a report, as text.
std::string resultTables(const std::string& rpt) {
    auto at = rpt.find("\n  Node Results");
    if (at == std::string::npos) return "";
    auto end = rpt.find("Analysis begun", at);
    return rpt.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The table rows (date, time, values) of every object in the order written.
std::vector<std::string> tableRows(const std::string& rpt) {
    std::vector<std::string> rows;
    for (const std::string& l : lines(resultTables(rpt)))
        if (l.size() > 14 && l[5] == '-' && l[8] == '-' && std::isalpha(static_cast<unsigned char>(l[2])))
            rows.push_back(l);
    return rows;
}

// The time at which the run reported its steady ending, -1 when it had none.
double steadyFrom(const std::string& rpt) {
    auto at = rpt.find("Steady, routing ended at");
    if (at == std::string::npos) return -1.0;
    return std::atof(rpt.c_str() + rpt.find(':', at) + 1);
}

std::vector<double> numbers(const std::string& text) {
    std::vector<double> v;
    std::stringstream ss(text);
    std::string w;
    while (ss >> w) {
        char* end = nullptr;
        double x = std::strtod(w.c_str(), &end);
        if (end && *end == '\0' && end != w.c_str()) v.push_back(x);
    }
    return v;
}

// Three junctions and an outfall; junction 3 stands high above its conduit's
// lower end and gets no water before the hour HOUR but salt from the start,
// which waits in it until water comes.
std::string project(const std::string& files, const std::string& start, const std::string& end, const std::string& step,
                    int wetFrom = 1, const std::string& extra = "") {
    std::string pattern = "late HOURLY";
    for (int h = 0; h < 24; ++h) pattern += h < wetFrom ? " 0" : " 1";
    return "[TITLE]\nhot\n\n[FILES]\n" + files +
           "\n\n[OPTIONS]\nFLOW_UNITS LPS\nFLOW_ROUTING DYNWAVE\nSTART_DATE 01/01/2000\nSTART_TIME " + start +
           "\nREPORT_START_DATE 01/01/2000\nREPORT_START_TIME " + start + "\nEND_DATE 01/01/2000\nEND_TIME " + end +
           "\nREPORT_STEP " + step +
           "\nROUTING_STEP 0:00:05\nVARIABLE_STEP 0.75\nALLOW_PONDING NO\nINERTIAL_DAMPING PARTIAL\n"
           "NORMAL_FLOW_LIMITED BOTH\nMIN_SURFAREA 0\nLINK_OFFSETS DEPTH\n\n"
           "[JUNCTIONS]\n1 10 3 0 0 0\n2 9.9 3 0 0 0\n3 10.6 3 0 0 0\n\n[OUTFALLS]\n4 9.6 FREE NO\n\n"
           "[CONDUITS]\n1 1 2 100 0.013 0 0 0 0\n2 3 2 80 0.013 0 0 0 0\n3 2 4 100 0.013 0 0 0 0\n\n"
           "[XSECTIONS]\n1 CIRCULAR 0.3 0 0 0 1\n2 CIRCULAR 0.2 0 0 0 1\n3 CIRCULAR 0.3 0 0 0 1\n\n"
           "[POLLUTANTS]\nsol MG/L 0 0 0 0 NO * 0 0 0\n\n[PATTERNS]\n" +
           pattern +
           "\n\n[INFLOWS]\n1 FLOW \"\" FLOW 1.0 1.0 12 \n3 FLOW \"\" FLOW 1.0 1.0 4.1 late\n"
           "1 sol \"\" MASS 1000 1.0 0.0021 \n3 sol \"\" MASS 1000 1.0 0.0011 \n" +
           extra + "\n[REPORT]\nINPUT NO\nNODES ALL\nLINKS ALL\n";
}

// ---------------------------------------------------------------- hot start

// One run of 1:30 against a run of 0:45 that saves its state and a second
// one of 0:45 that reads and rewrites the same file: the second half's
// report rows are the same text, and the state at the end is the same to
// the rounding of the clock (the split run counts its time from 0:45).
TEST(HotStartFile, SplitRunContinuesTheWholeRun) {
    Folder f;
    ASSERT_EQ(f.run("a", project("SAVE HOTSTART whole", "00:00:00", "01:30:00", "00:15:00")), 0) << f.read("a.rpt");
    ASSERT_EQ(f.run("b", project("SAVE HOTSTART hs", "00:00:00", "00:45:00", "00:15:00")), 0) << f.read("b.rpt");
    const std::string half = f.read("hs");
    ASSERT_EQ(f.run("c", project("USE HOTSTART hs\nSAVE HOTSTART hs", "00:45:00", "01:30:00", "00:15:00")), 0)
        << f.read("c.rpt");
    EXPECT_NE(f.read("hs"), half) << "the file was not rewritten";

    auto whole = tableRows(f.read("a.rpt"));
    auto second = tableRows(f.read("c.rpt"));
    ASSERT_EQ(whole.size(), 2 * second.size());
    ASSERT_FALSE(second.empty());
    // every object has 6 rows in the whole run and 3 in the second half
    std::size_t objects = second.size() / 3;
    for (std::size_t k = 0; k < objects; ++k)
        for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(second[3 * k + r], whole[6 * k + 3 + r]);
    // salt waited in junction 3 until water came at 1:00, and left with it
    EXPECT_NE(f.read("a.rpt").find("<<< Node 3 >>>"), std::string::npos);

    std::vector<double> a = numbers(f.read("whole")), c = numbers(f.read("hs"));
    ASSERT_EQ(a.size(), c.size());
    for (std::size_t k = 0; k < a.size(); ++k)
        EXPECT_NEAR(c[k], a[k], 1e-9 * std::max(1.0, std::fabs(a[k]))) << "number " << k;
}

// A file that cannot be written is an error naming the file and the cause;
// a written file leaves no temporary behind.
TEST(HotStartFile, FailedWriteIsAnErrorAndNoTemporaryStays) {
    Folder f;
    EXPECT_NE(f.run("x", project("SAVE HOTSTART nofolder/hs", "00:00:00", "00:30:00", "00:15:00")), 0);
    std::string rpt = f.read("x.rpt");
    EXPECT_NE(rpt.find("nofolder/hs"), std::string::npos) << rpt;
    EXPECT_NE(rpt.find("No such file or directory"), std::string::npos) << rpt;

    ASSERT_EQ(f.run("y", project("SAVE HOTSTART hs", "00:00:00", "00:30:00", "00:15:00")), 0);
    for (const auto& e : fs::directory_iterator(f.path("")))
        EXPECT_EQ(e.path().filename().string().rfind("hs.", 0), std::string::npos) << e.path();
    EXPECT_EQ(readFile(f.path("hs")).rfind("SWMM5-HOTSTART 2\n", 0), 0u);
}

// The drivers grow the network between runs: a file written by another
// network gives its depths, flows and salt but not its time-step state (a
// network standing still would otherwise keep the old flows for some steps).
TEST(HotStartFile, ChangedNetworkStartsItsTimeStepsAfresh) {
    Folder f;
    const std::string a = project("SAVE HOTSTART hs", "00:00:00", "06:00:00", "01:30:00");
    ASSERT_EQ(f.run("a", a), 0) << f.read("a.rpt");
    std::string state = f.read("hs");
    // the same file with a time-step state of a run that has just begun
    std::string fresh = state;
    auto at = fresh.find("scheme ");
    ASSERT_NE(at, std::string::npos);
    auto eol = fresh.find('\n', at);
    auto print = fresh.substr(at + 7, fresh.find(' ', at + 7) - at - 7);
    fresh.replace(at, eol - at, "scheme " + print + " 0 -1 -1 0");
    ASSERT_NE(fresh, state);
    // conduit 3 a little wider
    std::string b = project("USE HOTSTART hs", "00:00:00", "06:00:00", "01:30:00");
    auto c3 = b.find("3 CIRCULAR 0.3");
    ASSERT_NE(c3, std::string::npos);
    b.replace(c3, 14, "3 CIRCULAR 0.31");
    f.write("hs", state);
    ASSERT_EQ(f.run("b", b), 0) << f.read("b.rpt");
    f.write("hs", fresh);
    ASSERT_EQ(f.run("c", b), 0) << f.read("c.rpt");
    // while the unchanged network takes it over: its first steps are held
    f.write("hs", state);
    ASSERT_EQ(f.run("d", a + "\n[FILES]\nUSE HOTSTART hs\n"), 0) << f.read("d.rpt");
    f.write("hs", fresh);
    ASSERT_EQ(f.run("e", a + "\n[FILES]\nUSE HOTSTART hs\n"), 0) << f.read("e.rpt");
    auto iterations = [](const std::string& rpt) {
        auto k = rpt.find("Average Iterations per Step");
        return k == std::string::npos ? -1.0 : std::atof(rpt.c_str() + rpt.find(':', k) + 1);
    };
    EXPECT_LT(iterations(f.read("d.rpt")), iterations(f.read("e.rpt")));
    EXPECT_EQ(resultTables(f.read("b.rpt")), resultTables(f.read("c.rpt")));
    EXPECT_EQ(iterations(f.read("b.rpt")), iterations(f.read("c.rpt")));
}

// A file the run cannot use stops it with status 1 and a report that says
// why; the run never goes on from half a state.
TEST(HotStartFile, RefusedFilesSayWhy) {
    Folder f;
    ASSERT_EQ(f.run("a", project("SAVE HOTSTART hs", "00:00:00", "00:30:00", "00:15:00")), 0) << f.read("a.rpt");
    const std::string good = f.read("hs");
    std::vector<std::string> ls = lines(good);
    // header, sizes, scheme, nodes 1 2 3 4, conduits 1 2 3
    ASSERT_EQ(ls.size(), 10u) << good;
    auto join = [](const std::vector<std::string>& v) {
        std::string t;
        for (const std::string& l : v) t += l + "\n";
        return t;
    };
    auto with = [&](std::size_t line, const std::string& text) {
        std::vector<std::string> v = ls;
        v[line] = text;
        return join(v);
    };
    auto renamed = [&](std::size_t line, const std::string& name) {
        std::string l = ls[line];
        l.replace(0, l.find(' '), name);
        return with(line, l);
    };
    auto lastNumberOf = [&](std::size_t line, const std::string& by) {
        std::string l = ls[line];
        return with(line, l.substr(0, l.rfind(' ') + 1) + by);
    };
    struct Case {
        const char* label;
        std::string file;  // empty: no file at all
        const char* says;
    } cases[] = {
        {"missing", "", "cannot open hot start file hs (No such file or directory)"},
        {"other_file", "[TITLE]\nnot a state\n", "hot start file hs is not a hot start file of this engine"},
        {"version_3", with(0, "SWMM5-HOTSTART 3"), "hot start file hs is not a hot start file of this engine"},
        {"other_sizes", with(1, "4 3 2"), "hot start file hs does not match the network"},
        {"scheme_word", with(2, ls[2].substr(0, ls[2].find(' ', 7)) + " 0 x 5 7"), "hot start file hs is damaged"},
        {"node_renamed", renamed(4, "7"), "does not match the network (node 2)"},
        {"held_salt_nan", lastNumberOf(5, "nan"), "hot start file hs is damaged"},
        // the last node's held salt missing: conduit 1's name is read for it
        {"held_salt_missing", lastNumberOf(6, ""), "does not match the network (conduit 1)"},
        {"conduit_renamed", renamed(9, "9"), "does not match the network (conduit 3)"},
        {"conduit_salt_inf", lastNumberOf(8, "inf"), "hot start file hs is damaged"},
        {"cut_short", join(std::vector<std::string>(ls.begin(), ls.begin() + 8)),
         "does not match the network (conduit 2)"},
    };
    for (const Case& c : cases) {
        fs::remove(f.path("hs"));
        if (!c.file.empty()) f.write("hs", c.file);
        EXPECT_EQ(f.run("b", project("USE HOTSTART hs", "00:30:00", "01:00:00", "00:15:00")), 1) << c.label;
        const std::string rpt = f.read("b.rpt");
        EXPECT_NE(rpt.find(c.says), std::string::npos) << c.label << "\n" << rpt;
        EXPECT_EQ(rpt.find("Node Results"), std::string::npos) << c.label;
    }
}

// A version 1 file (no scheme line, no salt held in dry junctions) is read
// as a version 2 file of another network with no salt held: the same state,
// the time steps started afresh.
TEST(HotStartFile, VersionOneIsReadAsAFreshState) {
    Folder f;
    ASSERT_EQ(f.run("a", project("SAVE HOTSTART hs", "00:00:00", "00:30:00", "00:15:00")), 0) << f.read("a.rpt");
    std::vector<std::string> ls = lines(f.read("hs"));
    ASSERT_EQ(ls.size(), 10u);
    std::string v1 = "SWMM5-HOTSTART 1\n" + ls[1] + "\n", v2 = ls[0] + "\n" + ls[1] + "\n";
    v2 += "scheme 0000000000000000 " + ls[2].substr(ls[2].find(' ', 7) + 1) + "\n";
    for (std::size_t k = 3; k < 10; ++k) {
        if (k < 7) {
            // a node: name, depth, net inflow, concentration, held salt
            std::string l = ls[k].substr(0, ls[k].rfind(' '));
            v1 += l + "\n";
            v2 += l + " 0\n";
        } else {
            v1 += ls[k] + "\n";
            v2 += ls[k] + "\n";
        }
    }
    const std::string next = project("USE HOTSTART hs\nSAVE HOTSTART hs", "00:30:00", "02:00:00", "00:15:00", 0);
    f.write("hs", v1);
    ASSERT_EQ(f.run("one", next), 0) << f.read("one.rpt");
    const std::string afterOne = f.read("hs");
    f.write("hs", v2);
    ASSERT_EQ(f.run("two", next), 0) << f.read("two.rpt");
    EXPECT_FALSE(resultTables(f.read("one.rpt")).empty());
    EXPECT_EQ(resultTables(f.read("one.rpt")), resultTables(f.read("two.rpt")));
    EXPECT_EQ(afterOne, f.read("hs"));
    EXPECT_EQ(afterOne.rfind("SWMM5-HOTSTART 2\n", 0), 0u) << "a file read as version 1 is written as version 2";
}

// ---------------------------------------------------------------- steady ending

// Runs a project with the steady ending on and off in two folders (copying
// the hot start file SEED into each first, when given) and checks that the
// report tables are the same text. Returns the time the ending came, or -1.
double compareEnding(const std::string& label, const std::string& inp, const std::string& seedName = "",
                     const std::string& seed = "") {
    Folder on("_on_" + label), off("_off_" + label);
    if (!seedName.empty()) {
        on.write(seedName, seed);
        off.write(seedName, seed);
    }
    EXPECT_EQ(off.run("p", inp, false), 0) << label << "\n" << off.read("p.rpt").substr(0, 2000);
    EXPECT_EQ(on.run("p", inp, true), 0) << label << "\n" << on.read("p.rpt").substr(0, 2000);
    std::string a = on.read("p.rpt"), b = off.read("p.rpt");
    EXPECT_FALSE(resultTables(b).empty()) << label;
    EXPECT_EQ(resultTables(a), resultTables(b)) << label << ": report tables differ";
    EXPECT_LT(steadyFrom(b), 0.0) << label << ": ended although turned off";
    return steadyFrom(a);
}

// The validation cases (those kept with the tests and the shared ones) and
// the first step of every case set, cold and continued from a hot start file
// of a run before (one file read and written), each with the ending on and
// off.
struct CaseRun {
    std::string name;
    fs::path input;
    bool hot;
};

std::vector<CaseRun> caseRuns() {
    std::vector<CaseRun> out;
    std::vector<std::string> seen;
    for (const char* root : {ENGINE_CASES_DIR, "/work/shared/engine/cases"}) {
        if (!fs::is_directory(root)) continue;
        std::vector<fs::path> dirs;
        for (const auto& d : fs::directory_iterator(root)) dirs.push_back(d.path());
        std::sort(dirs.begin(), dirs.end());
        for (const fs::path& d : dirs) {
            std::string n = d.filename().string();
            fs::path inp = d / (n + ".inp");
            if (!fs::exists(inp) || std::find(seen.begin(), seen.end(), n) != seen.end()) continue;
            seen.push_back(n);
            out.push_back({n, inp, false});
        }
    }
    for (const char* c : {"primer12", "primer17", "primer21"}) {
        fs::path inp = fs::path(PROJECT_CASES_DIR) / c / (std::string(c) + ".inp");
        out.push_back({c, inp, false});
        out.push_back({std::string(c) + "_hot", inp, true});
    }
    return out;
}

class SteadyEndingCase : public ::testing::TestWithParam<CaseRun> {};

TEST_P(SteadyEndingCase, SameTables) {
    const CaseRun& c = GetParam();
    std::string text = readFile(c.input);
    ASSERT_FALSE(text.empty()) << c.input;
    // drop the case's own [FILES] section (the cases read and write a hot
    // start file): cold, the run starts from the project alone; hot, a first
    // run writes the state
    auto at = text.find("[FILES]");
    if (at != std::string::npos) text.erase(at, text.find("\n\n", at) + 2 - at);
    if (!c.hot) {
        compareEnding(c.name, text);
        return;
    }
    Folder seed("_seed");
    ASSERT_EQ(seed.run("s", "[FILES]\nSAVE HOTSTART state\n\n" + text), 0) << c.name;
    compareEnding(c.name, "[FILES]\nUSE HOTSTART state\nSAVE HOTSTART state\n\n" + text, "state", seed.read("state"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SteadyEndingCase, ::testing::ValuesIn(caseRuns()),
                         [](const ::testing::TestParamInfo<CaseRun>& i) { return i.param.name; });

// Fixtures that must not be cut short: each is compared with the ending on
// and off; where the ending may come, it comes only after the change.
TEST(SteadyEnding, ChangesStillToComeAreNotCutShort) {
    struct Case {
        const char* label;
        std::string inp;
        double notBefore;  // s; the ending may not come earlier
    } cases[] = {
        // a steady network: the ending comes (checked below)
        {"steady", project("", "00:00:00", "16:30:00", "01:30:00", 0), 0.0},
        // the inflow at junction 3 starts at 10:00
        {"late_pattern", project("", "00:00:00", "16:30:00", "01:30:00", 10), 10 * 3600.0},
        // a dead end filling through a trickle: junction 5 below conduit 4's
        // outlet rises by about 7 cm in 16 h
        {"slow_fill",
         project("", "00:00:00", "16:30:00", "01:30:00", 0,
                 "5 FLOW \"\" FLOW 1.0 1.0 0.002 \n[JUNCTIONS]\n5 9.0 3 0 0 0\n[CONDUITS]\n4 5 2 100 0.013 0 1.5 0 0\n"
                 "[XSECTIONS]\n4 CIRCULAR 0.3 0 0 0 1\n"),
         16 * 3600.0},
        // salt through a long slow pipe: a front that takes hours to pass
        {"salt_front",
         project(
             "", "00:00:00", "16:30:00", "01:30:00", 0,
             "[JUNCTIONS]\n6 10.3 3 0 0 0\n[CONDUITS]\n5 6 1 2000 0.03 0 0 0 0\n[XSECTIONS]\n5 CIRCULAR 0.6 0 0 0 1\n"
             "[INFLOWS]\n6 FLOW \"\" FLOW 1.0 1.0 0.5 \n6 sol \"\" MASS 1000 1.0 0.001 \n"),
         3 * 3600.0},
    };
    for (const Case& c : cases) {
        double at = compareEnding(c.label, c.inp);
        if (at >= 0.0) {
            EXPECT_GE(at, c.notBefore) << c.label;
        }
        if (std::string(c.label) == "steady") {
            EXPECT_GE(at, 0.0) << "a steady network should end early";
        }
    }
}

// The steps after a steady ending still count the water and salt that come
// and go: the run's balances are those of a run routed to the end, to the
// last printed digit or two.
TEST(SteadyEnding, BalancesGoOnBeingCounted) {
    const std::string inp = project("", "00:00:00", "16:30:00", "01:30:00", 0);
    Folder on("_on"), off("_off");
    ASSERT_EQ(on.run("p", inp, true), 0);
    ASSERT_EQ(off.run("p", inp, false), 0);
    const std::string a = on.read("p.rpt"), b = off.read("p.rpt");
    ASSERT_GE(steadyFrom(a), 0.0) << "the fixture should end early";
    ASSERT_LT(steadyFrom(a), 8 * 3600.0) << "most of the run should be carried";
    // the rows of the flow and the quality balance, in that order
    auto balances = [](const std::string& rpt) {
        std::vector<double> v;
        for (const std::string& l : lines(rpt))
            for (const char* label :
                 {"External Inflow", "Flooding Loss", "External Outflow", "Initial Stored", "Final Stored"})
                if (l.find(label) != std::string::npos) v.push_back(numbers(l.substr(l.find(" .")))[0]);
        return v;
    };
    std::vector<double> x = balances(a), y = balances(b);
    ASSERT_EQ(x.size(), 10u) << a;
    ASSERT_EQ(y.size(), 10u) << b;
    EXPECT_GT(y[0], 0.1);  // 10^6 L
    EXPECT_GT(y[5], 0.1);  // kg
    for (std::size_t k = 0; k < x.size(); ++k) EXPECT_NEAR(x[k], y[k], 0.002) << "balance row " << k;
}

}  // namespace
