// The engine on inputs it must refuse and on files it cannot write: every
// such run stops with a non-zero status, and says what went wrong and where.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine_io.h"

namespace {

using engine_io::runSwmm5;
using skupno::ZacasnaMapa;

// A small valid project: one conduit from a junction to an outfall, salt,
// a hot start file to save.
std::string validProject(const std::string& end = "01:30:00", const std::string& step = "01:30:00") {
    return "[TITLE]\ninput checks\n\n" + engine_io::options(end, step) +
           "[JUNCTIONS]\n1 10 3 0 0 0\n\n[OUTFALLS]\n2 9 FREE NO\n\n"
           "[CONDUITS]\n1 1 2 100 0.013 0 0 0 0\n\n[XSECTIONS]\n1 CIRCULAR 0.3 0 0 0 1\n\n"
           "[POLLUTANTS]\nsol MG/L 0 0 0 0 NO * 0 0 0\n\n"
           "[INFLOWS]\n1 FLOW \"\" FLOW 1.0 1.0 5\n1 sol \"\" MASS 1000 1.0 0.002\n\n"
           "[REPORT]\nINPUT NO\nNODES ALL\nLINKS ALL\n\n[FILES]\nSAVE HOTSTART hs\n";
}

// The project with one of its lines replaced.
std::string withLine(const std::string& text, const std::string& line, const std::string& by) {
    const std::size_t at = text.find("\n" + line + "\n");
    if (at == std::string::npos) return "";
    return text.substr(0, at + 1) + by + text.substr(at + 1 + line.size());
}

int lineNumber(const std::string& text, const std::string& line) {
    auto ls = engine_io::lines(text);
    for (std::size_t k = 0; k < ls.size(); ++k)
        if (ls[k] == line) return static_cast<int>(k + 1);
    return 0;
}

// Error code in the closing record of a results file (0 when unreadable).
std::int32_t outErrorCode(const std::string& bytes) {
    if (bytes.size() < 28) return 0;
    std::int32_t v;
    std::memcpy(&v, bytes.data() + bytes.size() - 8, 4);
    return v;
}

TEST(InputChecks, TheProjectTheyStartFromIsValid) {
    ZacasnaMapa m;
    skupno::zapisi(m / "v.inp", validProject());
    auto r = runSwmm5(m, "v.inp", "v.rpt", "v.out");
    EXPECT_EQ(r.status, 0) << r.report;
    EXPECT_EQ(r.console, "... our SWMM 5 engine: v.inp\n... run completed\n");
    EXPECT_NE(r.report.find("Node Results"), std::string::npos);
}

// One bad value or malformed line, the error it must give and the section.
struct BadLine {
    const char* what;
    const char* good;     // line of the valid project
    const char* bad;      // replaced by this
    const char* message;  // "ERROR nnn: message"
    const char* section;
};

const BadLine kBadLines[] = {
    {"damping", "INERTIAL_DAMPING PARTIAL", "INERTIAL_DAMPING BOGUS", "ERROR 205: invalid keyword BOGUS", "[OPTIONS]"},
    {"ponding", "ALLOW_PONDING NO", "ALLOW_PONDING MAYBE", "ERROR 205: invalid keyword MAYBE", "[OPTIONS]"},
    {"normal flow", "NORMAL_FLOW_LIMITED BOTH", "NORMAL_FLOW_LIMITED SOMETIMES", "ERROR 205: invalid keyword SOMETIMES",
     "[OPTIONS]"},
    {"offsets", "LINK_OFFSETS DEPTH", "LINK_OFFSETS HEIGHT", "ERROR 205: invalid keyword HEIGHT", "[OPTIONS]"},
    {"routing", "FLOW_ROUTING DYNWAVE", "FLOW_ROUTING WAVY", "ERROR 205: invalid keyword WAVY", "[OPTIONS]"},
    {"infiltration", "INFILTRATION HORTON", "INFILTRATION SPONGE", "ERROR 205: invalid keyword SPONGE", "[OPTIONS]"},
    {"force main", "FORCE_MAIN_EQUATION H-W", "FORCE_MAIN_EQUATION X-Y", "ERROR 205: invalid keyword X-Y", "[OPTIONS]"},
    {"steady state", "SKIP_STEADY_STATE NO", "SKIP_STEADY_STATE PERHAPS", "ERROR 205: invalid keyword PERHAPS",
     "[OPTIONS]"},
    {"dry days", "DRY_DAYS 0", "DRY_DAYS many", "ERROR 205: invalid number many", "[OPTIONS]"},
    {"wet step", "WET_STEP 00:05:00", "WET_STEP soon", "ERROR 205: invalid time soon", "[OPTIONS]"},
    {"sweep", "SWEEP_START 01/01", "SWEEP_START 13/40", "ERROR 205: invalid date 13/40", "[OPTIONS]"},
    {"option without value", "ALLOW_PONDING NO", "ALLOW_PONDING", "ERROR 211: too few items", "[OPTIONS]"},
    {"outfall gate", "2 9 FREE NO", "2 9 FREE PERHAPS", "ERROR 205: invalid keyword PERHAPS", "[OUTFALLS]"},
    {"section geometry", "1 CIRCULAR 0.3 0 0 0 1", "1 CIRCULAR 0.3 wide 0 0 1",
     "ERROR 205: invalid number \"wide\" for cross-section geometry", "[XSECTIONS]"},
    {"snow flag", "sol MG/L 0 0 0 0 NO * 0 0 0", "sol MG/L 0 0 0 0 SNOWY * 0 0 0", "ERROR 205: invalid keyword SNOWY",
     "[POLLUTANTS]"},
    {"co-pollutant", "sol MG/L 0 0 0 0 NO * 0 0 0", "sol MG/L 0 0 0 0 NO mud 0 0 0",
     "ERROR 203: undefined pollutant mud", "[POLLUTANTS]"},
    {"report flag", "INPUT NO", "INPUT MAYBE", "ERROR 205: invalid keyword MAYBE", "[REPORT]"},
    {"file usage", "SAVE HOTSTART hs", "KEEP HOTSTART hs", "ERROR 205: invalid keyword KEEP", "[FILES]"},
    {"file kind", "SAVE HOTSTART hs", "SAVE WARMSTART hs", "ERROR 205: invalid keyword WARMSTART", "[FILES]"},
};

void PrintTo(const BadLine& b, std::ostream* os) { *os << b.what << ": " << b.bad; }

class BadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLines, StopTheRunWithTheLineAndItsSection) {
    const BadLine& c = GetParam();
    const std::string inp = withLine(validProject(), c.good, c.bad);
    ASSERT_FALSE(inp.empty()) << c.good;
    const int line = lineNumber(inp, c.bad);
    ASSERT_GT(line, 0);
    ZacasnaMapa m;
    skupno::zapisi(m / "b.inp", inp);
    auto r = runSwmm5(m, "b.inp", "b.rpt", "b.out");
    EXPECT_EQ(r.status, 1);
    const std::string expect = std::string("\n  ") + c.message + " at line " + std::to_string(line) + " of " +
                               c.section + " section:\n  " + c.bad + "\n";
    EXPECT_NE(r.report.find(expect), std::string::npos) << expect << "\n---\n" << r.report;
    EXPECT_EQ(r.report.find("Node Results"), std::string::npos);
    EXPECT_EQ(r.console, "... our SWMM 5 engine: b.inp\n... run failed: see b.rpt\n");
    // the results file carries the error code; no hot start file is made
    EXPECT_EQ(outErrorCode(skupno::preberi(m / "b.out")), std::stoi(std::string(c.message).substr(6, 3)));
    EXPECT_FALSE(skupno::fs::exists(m / "hs"));
}

INSTANTIATE_TEST_SUITE_P(Table, BadLines, ::testing::ValuesIn(kBadLines), [](const auto& info) {
    std::string n = info.param.what;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// Inputs without a network: they say so, and only that.
TEST(InputChecks, AnInputWithoutANetworkSaysSo) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"empty file", "", "ERROR 141: the input has no nodes and no conduits"},
        {"only blanks and comments", "\n  \n;; nothing here\n", "ERROR 141: the input has no nodes and no conduits"},
        {"headers only", "[TITLE]\n[OPTIONS]\n[JUNCTIONS]\n[OUTFALLS]\n[CONDUITS]\n[XSECTIONS]\n[REPORT]\n",
         "ERROR 141: the input has no nodes and no conduits"},
        {"options but no network", "[TITLE]\nx\n\n" + engine_io::options("01:30:00", "01:30:00"),
         "ERROR 141: the input has no nodes and no conduits"},
        {"nodes but no conduits",
         "[TITLE]\nx\n\n" + engine_io::options("01:30:00", "01:30:00") +
             "[JUNCTIONS]\n1 10 3 0 0 0\n[OUTFALLS]\n2 9 FREE\n",
         "ERROR 141: the network has no conduits"},
    };
    for (const auto& c : cases) {
        ZacasnaMapa m;
        skupno::zapisi(m / "e.inp", c.text);
        auto r = runSwmm5(m, "e.inp", "e.rpt", "e.out");
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_NE(r.report.find(std::string("\n  ") + c.message + "\n"), std::string::npos) << c.what << "\n"
                                                                                            << r.report;
        EXPECT_EQ(r.report.find("simulation end"), std::string::npos) << c.what << "\n" << r.report;
        EXPECT_EQ(outErrorCode(skupno::preberi(m / "e.out")), 141) << c.what;
        EXPECT_EQ(r.console, "... our SWMM 5 engine: e.inp\n... run failed: see e.rpt\n") << c.what;
    }
}

// An input that cannot be read is not taken for an empty one.
TEST(InputChecks, AnUnreadableInputSaysWhy) {
    struct Case {
        const char* inp;
        const char* message;
    } cases[] = {
        {"folder", "ERROR 303: cannot read input file folder: Is a directory"},
        {"nosuchfile.inp", "ERROR 303: cannot open input file nosuchfile.inp: No such file or directory"},
    };
    for (const auto& c : cases) {
        ZacasnaMapa m;
        skupno::fs::create_directory(m / "folder");
        auto r = runSwmm5(m, c.inp, "u.rpt", "u.out");
        EXPECT_EQ(r.status, 1) << c.inp;
        EXPECT_NE(r.report.find(std::string("\n  ") + c.message + "\n"), std::string::npos) << r.report;
        EXPECT_EQ(outErrorCode(skupno::preberi(m / "u.out")), 303) << c.inp;
    }
}

// ---------------------------------------------------------------- files that cannot be written

bool haveDevFull() {
    struct stat st;
    return ::stat("/dev/full", &st) == 0 && S_ISCHR(st.st_mode);
}

// The files a run left in its folder, apart from the console capture.
std::vector<std::string> leftFiles(const ZacasnaMapa& m) {
    std::vector<std::string> out;
    for (const auto& e : skupno::fs::recursive_directory_iterator(m.pot()))
        if (e.path().filename() != "console.txt") out.push_back(skupno::fs::relative(e.path(), m.pot()).string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(WriteFailures, NameTheFileAndTheReason) {
    if (!haveDevFull()) GTEST_SKIP() << "no /dev/full";
    struct Case {
        const char* what;
        std::string inp, rpt, out;
        int status;
        std::vector<std::string> console;  // lines after the first
        std::vector<std::string> left;     // files in the folder afterwards
        const char* inReport;              // text the report holds ("" when there is none)
    } cases[] = {
        {"report in a missing folder",
         validProject(),
         "missing/w.rpt",
         "w.out",
         2,
         {"... cannot write missing/w.rpt: No such file or directory", "... run failed"},
         {"hs", "w.inp", "w.out"},
         ""},
        {"report on a full disk",
         validProject(),
         "/dev/full",
         "w.out",
         2,
         {"... cannot write /dev/full: No space left on device", "... run failed"},
         {"hs", "w.inp", "w.out"},
         ""},
        {"results file in a missing folder",
         validProject(),
         "w.rpt",
         "missing/w.out",
         3,
         {"... cannot write missing/w.out: No such file or directory", "... run failed: see w.rpt"},
         {"hs", "w.inp", "w.rpt"},
         "Node Results"},
        {"results file on a full disk",
         validProject(),
         "w.rpt",
         "/dev/full",
         3,
         {"... cannot write /dev/full: No space left on device", "... run failed: see w.rpt"},
         {"hs", "w.inp", "w.rpt"},
         "Node Results"},
        {"hot start file on a full disk",
         withLine(validProject(), "SAVE HOTSTART hs", "SAVE HOTSTART /dev/full"),
         "w.rpt",
         "w.out",
         1,
         {"... cannot write hot start file /dev/full: No space left on device", "... run failed: see w.rpt"},
         {"w.inp", "w.out", "w.rpt"},
         "ERROR 305: cannot write hot start file /dev/full: No space left on device"},
        {"hot start file in a missing folder",
         withLine(validProject(), "SAVE HOTSTART hs", "SAVE HOTSTART missing/hs"),
         "w.rpt",
         "w.out",
         1,
         {"... cannot write hot start file missing/hs: No such file or directory", "... run failed: see w.rpt"},
         {"w.inp", "w.out", "w.rpt"},
         "ERROR 305: cannot write hot start file missing/hs: No such file or directory"},
        {"input error and no report",
         withLine(validProject(), "ALLOW_PONDING NO", "ALLOW_PONDING MAYBE"),
         "missing/w.rpt",
         "w.out",
         1,
         {"... cannot write missing/w.rpt: No such file or directory", "... run failed"},
         {"w.inp", "w.out"},
         ""},
        {"input error and no results file",
         withLine(validProject(), "ALLOW_PONDING NO", "ALLOW_PONDING MAYBE"),
         "w.rpt",
         "/dev/full",
         1,
         {"... cannot write /dev/full: No space left on device", "... run failed: see w.rpt"},
         {"w.inp", "w.rpt"},
         "ERROR 205: invalid keyword MAYBE"},
    };
    for (const auto& c : cases) {
        ZacasnaMapa m;
        skupno::zapisi(m / "w.inp", c.inp);
        auto r = runSwmm5(m, "w.inp", c.rpt, c.out);
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.console;
        std::string console = "... our SWMM 5 engine: w.inp\n";
        for (const auto& l : c.console) console += l + "\n";
        EXPECT_EQ(r.console, console) << c.what;
        EXPECT_EQ(leftFiles(m), c.left) << c.what;
        if (*c.inReport) {
            EXPECT_NE(r.report.find(c.inReport), std::string::npos) << c.what << "\n" << r.report;
        }
    }
}

// A write that fails halfway (here: the file size limit) leaves the files of
// the run before as they were, and no half-written files beside them.
TEST(WriteFailures, AFailedWriteLeavesTheOldFilesWhole) {
    ZacasnaMapa m;
    skupno::zapisi(m / "w.inp", validProject("16:30:00", "00:30:00"));
    skupno::zapisi(m / "w.rpt", "the report of the run before\n");
    skupno::zapisi(m / "w.out", "the results of the run before\n");
    // at most 2 blocks of 512 bytes (1024 in some shells) per file: the
    // report and the results file are larger, the hot start file is not
    auto r = runSwmm5(m, "w.inp", "w.rpt", "w.out", "trap '' XFSZ; ulimit -f 2;");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.console,
              "... our SWMM 5 engine: w.inp\n... cannot write w.rpt: File too large\n"
              "... cannot write w.out: File too large\n... run failed\n");
    EXPECT_EQ(skupno::preberi(m / "w.rpt"), "the report of the run before\n");
    EXPECT_EQ(skupno::preberi(m / "w.out"), "the results of the run before\n");
    EXPECT_EQ(leftFiles(m), (std::vector<std::string>{"hs", "w.inp", "w.out", "w.rpt"}));
    // without the limit the same run replaces them, keeping their modes
    ::chmod((m / "w.rpt").c_str(), 0640);
    r = runSwmm5(m, "w.inp", "w.rpt", "w.out");
    EXPECT_EQ(r.status, 0) << r.console;
    struct stat st;
    ASSERT_EQ(::stat((m / "w.rpt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_NE(r.report.find("Node Results"), std::string::npos);
    EXPECT_NE(skupno::preberi(m / "hs").rfind("SWMM5-HOTSTART 2\n", 0), std::string::npos);
    EXPECT_EQ(leftFiles(m), (std::vector<std::string>{"hs", "w.inp", "w.out", "w.rpt"}));
}

}  // namespace
