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
    // Other tests look up lines of this text letter by letter, so an edit here or in the options
    // text must be matched in their tables. It must also run without a warning: the junction is 3
    // m deep against a 0.3 m pipe, for example, so its depth is not raised. By default the end and
    // the step are both 01:30:00, which gives a run of one step.
    return "[TITLE]\ninput checks\n\n" + engine_io::options(end, step) +
           "[JUNCTIONS]\n1 10 3 0 0 0\n\n[OUTFALLS]\n2 9 FREE NO\n\n"
           "[CONDUITS]\n1 1 2 100 0.013 0 0 0 0\n\n[XSECTIONS]\n1 CIRCULAR 0.3 0 0 0 1\n\n"
           "[POLLUTANTS]\nsol MG/L 0 0 0 0 NO * 0 0 0\n\n"
           "[INFLOWS]\n1 FLOW \"\" FLOW 1.0 1.0 5\n1 sol \"\" MASS 1000 1.0 0.002\n\n"
           "[REPORT]\nINPUT NO\nNODES ALL\nLINKS ALL\n\n[FILES]\nSAVE HOTSTART hs\n";
}

// The project with one of its lines replaced.
std::string withLine(const std::string& text, const std::string& line, const std::string& by) {
    // The newlines on both sides make this match a whole line, so "1 10 3 0 0 0" is not found
    // inside a longer one. The very first line of the text has no newline before it and cannot be
    // replaced.
    const std::size_t at = text.find("\n" + line + "\n");
    // An empty result marks a line that was not found. Without a check for it a test would run the
    // engine on an empty file and judge the wrong error.
    if (at == std::string::npos) return "";
    // The newline before the line is kept by at + 1, and the one after it starts the last piece.
    // The replacement therefore comes without a closing newline, and may hold several lines or a
    // NUL character.
    return text.substr(0, at + 1) + by + text.substr(at + 1 + line.size());
}

// Counts from 1, as the engine's messages do, and gives the first line that is equal in full; 0
// means there is none.
int lineNumber(const std::string& text, const std::string& line) {
    auto ls = engine_io::lines(text);
    for (std::size_t k = 0; k < ls.size(); ++k)
        if (ls[k] == line) return static_cast<int>(k + 1);
    return 0;
}

// Error code in the closing record of a results file (0 when unreadable).
std::int32_t outErrorCode(const std::string& bytes) {
    // A missing or cut-off file gives 0, which is not among the codes the tests expect, so it
    // cannot pass for a recorded error.
    if (bytes.size() < 28) return 0;
    std::int32_t v;
    // The code is the first of the last two 4-byte fields: in a file of 100 bytes it takes bytes
    // 92 to 95. It is copied because the position in the string need not be aligned for an
    // integer, and it is read in the byte order of the machine.
    std::memcpy(&v, bytes.data() + bytes.size() - 8, 4);
    return v;
}

// The other tests change one thing in this project and blame the outcome on that change, which
// holds only as long as the unchanged project runs to its end with status 0.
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
    // Becomes part of the test's name, so it must stay different from the others even after its
    // spaces and hyphens have turned into underscores.
    const char* what;
    // Must equal a line of the valid project in full, spaces included; otherwise withLine returns
    // an empty text and the test stops at its first assertion.
    const char* good;     // line of the valid project
    const char* bad;      // replaced by this
    // The three digits must stay at positions 6 to 8, right after "ERROR ", because the test cuts
    // them out to compare them with the code in the results file.
    const char* message;  // "ERROR nnn: message"
    const char* section;
};

// An entry changes one line and leaves the rest valid, so the error can only come from that line.
// Besides bad keywords there are bad numbers, times and dates, a missing value and an undefined
// name, which have their own wording or code: 203 for the unknown pollutant and 211 for the
// missing value against 205 for the others.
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

// GoogleTest finds this by the type of its argument and uses it in failure messages, which then
// read "damping: INERTIAL_DAMPING BOGUS" and not as a dump of the struct's bytes.
void PrintTo(const BadLine& b, std::ostream* os) { *os << b.what << ": " << b.bad; }

// Holds no state; it only ties the table's type to the parameterised test.
class BadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLines, StopTheRunWithTheLineAndItsSection) {
    const BadLine& c = GetParam();
    const std::string inp = withLine(validProject(), c.good, c.bad);
    ASSERT_FALSE(inp.empty()) << c.good;
    // The number is looked up in the changed text and not written into the table, so lines added
    // to the project above it do not break the expectations.
    const int line = lineNumber(inp, c.bad);
    ASSERT_GT(line, 0);
    ZacasnaMapa m;
    skupno::zapisi(m / "b.inp", inp);
    auto r = runSwmm5(m, "b.inp", "b.rpt", "b.out");
    EXPECT_EQ(r.status, 1);
    // For the first entry this is "ERROR 205: invalid keyword BOGUS at line N of [OPTIONS]
    // section:" and, on the next line, the offending line itself. The newlines at both ends keep
    // extra words before or after the message from passing.
    const std::string expect = std::string("\n  ") + c.message + " at line " + std::to_string(line) + " of " +
                               c.section + " section:\n  " + c.bad + "\n";
    EXPECT_NE(r.report.find(expect), std::string::npos) << expect << "\n---\n" << r.report;
    // An input error must stop the run before there are results to print.
    EXPECT_EQ(r.report.find("Node Results"), std::string::npos);
    EXPECT_EQ(r.console, "... our SWMM 5 engine: b.inp\n... run failed: see b.rpt\n");
    // the results file carries the error code; no hot start file is made
    EXPECT_EQ(outErrorCode(skupno::preberi(m / "b.out")), std::stoi(std::string(c.message).substr(6, 3)));
    // The project still asks for a hot start file here, so its absence shows that the run did not
    // get as far as saving its state.
    EXPECT_FALSE(skupno::fs::exists(m / "hs"));
}

// GoogleTest allows only letters, digits and underscores in these names, so "co-pollutant" becomes
// "co_pollutant". The cast matters because isalnum is undefined for negative char values.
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
        // The newline straight after the message shows that no line or section is named: the fault
        // lies in the whole input and not in one line of it.
        EXPECT_NE(r.report.find(std::string("\n  ") + c.message + "\n"), std::string::npos) << c.what << "\n"
                                                                                            << r.report;
        EXPECT_EQ(r.report.find("simulation end"), std::string::npos) << c.what << "\n" << r.report;
        // Both messages, the one for no network at all and the one for nodes without conduits,
        // share the code 141.
        EXPECT_EQ(outErrorCode(skupno::preberi(m / "e.out")), 141) << c.what;
        EXPECT_EQ(r.console, "... our SWMM 5 engine: e.inp\n... run failed: see e.rpt\n") << c.what;
    }
}

// An input that cannot be read is not taken for an empty one.
TEST(InputChecks, AnUnreadableInputSaysWhy) {
    // The two inputs fail at different steps. A directory can be opened for reading and gives its
    // error only when it is read, hence "cannot read"; a missing file already fails on opening,
    // hence "cannot open".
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
        // Even without any input the results file is written and carries the error, so a program
        // that looks only at that file learns of the failure.
        EXPECT_EQ(outErrorCode(skupno::preberi(m / "u.out")), 303) << c.inp;
    }
}

// ---------------------------------------------------------------- files that cannot be written

bool haveDevFull() {
    struct stat st;
    // Writes to this Linux device fail with "No space left on device", which stands in for a full
    // disk. The check for a character device matters: an ordinary file of that name would take the
    // writes, and the cases would fail for the wrong reason.
    return ::stat("/dev/full", &st) == 0 && S_ISCHR(st.st_mode);
}

// The files a run left in its folder, apart from the console capture.
std::vector<std::string> leftFiles(const ZacasnaMapa& m) {
    std::vector<std::string> out;
    // Folders are listed as well as files. The relative path is worked out with symbolic links
    // resolved, so a link appears under the name of its target, and a name can occur twice.
    for (const auto& e : skupno::fs::recursive_directory_iterator(m.pot()))
        if (e.path().filename() != "console.txt") out.push_back(skupno::fs::relative(e.path(), m.pot()).string());
    // The order in which a directory is walked is not specified; sorting lets the lists be
    // compared directly, and so the expected lists must be in sorted order too.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(WriteFailures, NameTheFileAndTheReason) {
    if (!haveDevFull()) GTEST_SKIP() << "no /dev/full";
    struct Case {
        const char* what;
        std::string inp, rpt, out;
        // The status tells what failed: 1 the run itself, its hot start file included, 2 the
        // report, 3 the results file. Status 1 goes before the others: a bad ALLOW_PONDING
        // together with an unwritable report gives 1 and not 2.
        int status;
        // The last line points to the report only when the report could be written; otherwise it
        // is a bare "... run failed".
        std::vector<std::string> console;  // lines after the first
        // A failed report or results file does not undo the rest: "hs" is still there when only
        // one of those two could not be written. It is missing after an input error, since that
        // run has no state to save.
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
        // Compared as a whole, so an extra, missing or reordered message fails the case too.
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
    // With 16.5 hours in half-hour steps, 33 against the default's one, the report and the results
    // outgrow the limit. The shell text ignores the signal for exceeding it, which would otherwise
    // kill the engine; the write then fails with "File too large" and the engine can report it.
    skupno::zapisi(m / "w.inp", validProject("16:30:00", "00:30:00"));
    skupno::zapisi(m / "w.rpt", "the report of the run before\n");
    skupno::zapisi(m / "w.out", "the results of the run before\n");
    // at most 2 blocks of 512 bytes (1024 in some shells) per file: the
    // report and the results file are larger, the hot start file is not
    auto r = runSwmm5(m, "w.inp", "w.rpt", "w.out", "trap '' XFSZ; ulimit -f 2;");
    // Both files fail here, and the report's status 2 goes before the 3 of the results file. The
    // closing message does not refer to w.rpt, since what stands there belongs to the run before.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.console,
              "... our SWMM 5 engine: w.inp\n... cannot write w.rpt: File too large\n"
              "... cannot write w.out: File too large\n... run failed\n");
    EXPECT_EQ(skupno::preberi(m / "w.rpt"), "the report of the run before\n");
    EXPECT_EQ(skupno::preberi(m / "w.out"), "the results of the run before\n");
    // "hs" is small enough to be written under the limit. An exact list also catches a temporary
    // file left behind by the failed writes.
    EXPECT_EQ(leftFiles(m), (std::vector<std::string>{"hs", "w.inp", "w.out", "w.rpt"}));
    // without the limit the same run replaces them, keeping their modes
    ::chmod((m / "w.rpt").c_str(), 0640);
    r = runSwmm5(m, "w.inp", "w.rpt", "w.out");
    EXPECT_EQ(r.status, 0) << r.console;
    struct stat st;
    ASSERT_EQ(::stat((m / "w.rpt").c_str(), &st), 0);
    // A newly created file would commonly get 0644, so 0640 shows that the old file's mode was
    // carried over. The mask drops the file type bits that stat returns along with the
    // permissions.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_NE(r.report.find("Node Results"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // file begins with its header.
    EXPECT_NE(skupno::preberi(m / "hs").rfind("SWMM5-HOTSTART 2\n", 0), std::string::npos);
    EXPECT_EQ(leftFiles(m), (std::vector<std::string>{"hs", "w.inp", "w.out", "w.rpt"}));
}

// ---------------------------------------------------------------- files the run must not read or overwrite

// A run's own files and its hot start file: what it refuses, what it
// leaves on disk. `before` is shell text run in the folder first (the files
// a case needs, limits); the input is b.inp, the report b.rpt, the results
// file b.out.
TEST(OwnFiles, BadHotStartFilesAreRefusedAndLeaveTheInputAlone) {
    // The SAVE cases are caught as faults of the input: a target is compared as a file and not as
    // text, so "sub/../b.inp" and a link to b.inp are recognised as the input. The USE cases
    // concern what the named file is or holds.
    struct Case {
        const char* what;
        const char* line;    // the [FILES] line
        // The limit counts KiB, so 262144 is 256 MiB. The "huge" file has a proper header but is
        // stretched to 2 GiB (2147483648 bytes), so a run that loaded it before checking its size
        // would run out of memory. The pipe has no writer: simply opening it for reading would
        // hang the test.
        const char* before;  // shell text run first
        const char* error;   // "ERROR nnn: message" in the report
        // True for the SAVE lines, whose message must end with the line number, the section and
        // the line itself; for the USE lines the message must end at once.
        bool atLine;         // the error names the [FILES] line
        std::vector<std::string> left;
    } cases[] = {
        {"save over the input",
         "SAVE HOTSTART b.inp",
         "",
         "ERROR 305: SAVE HOTSTART b.inp would overwrite the input file",
         true,
         {"b.inp", "b.out", "b.rpt"}},
        {"save over the input by another path",
         "SAVE HOTSTART sub/../b.inp",
         "mkdir sub;",
         "ERROR 305: SAVE HOTSTART sub/../b.inp would overwrite the input file",
         true,
         {"b.inp", "b.out", "b.rpt", "sub"}},
        {"save over the input through a link",
         "SAVE HOTSTART link",
         "ln -s b.inp link;",
         "ERROR 305: SAVE HOTSTART link would overwrite the input file",
         true,
         {"b.inp", "b.inp", "b.out", "b.rpt"}},  // the link listed by the file it names
        {"save over the report",
         "SAVE HOTSTART ./b.rpt",
         "",
         "ERROR 305: SAVE HOTSTART ./b.rpt would overwrite the report file",
         true,
         {"b.inp", "b.out", "b.rpt"}},
        {"save over the results file",
         "SAVE HOTSTART b.out",
         "",
         "ERROR 305: SAVE HOTSTART b.out would overwrite the results file",
         true,
         {"b.inp", "b.out", "b.rpt"}},
        // under a memory limit: reading a device to its end would exhaust it
        {"use a device without end",
         "USE HOTSTART /dev/zero",
         "ulimit -v 262144;",
         "ERROR 305: hot start file /dev/zero is not a regular file",
         false,
         {"b.inp", "b.out", "b.rpt"}},
        {"use a pipe",
         "USE HOTSTART fifo",
         "mkfifo fifo;",
         "ERROR 305: hot start file fifo is not a regular file",
         false,
         {"b.inp", "b.out", "b.rpt", "fifo"}},
        {"use zeros",
         "USE HOTSTART zeros",
         "head -c 100000 /dev/zero > zeros;",
         "ERROR 305: hot start file zeros is not a hot start file of this engine",
         false,
         {"b.inp", "b.out", "b.rpt", "zeros"}},
        {"use a huge file",
         "USE HOTSTART huge",
         "ulimit -v 262144; printf 'SWMM5-HOTSTART 2\\n2 1 1\\n' > huge; truncate -s 2G huge;",
         "ERROR 305: hot start file huge is too large for the network (2147483648 bytes, its state takes at most "
         "1571)",
         false,
         {"b.inp", "b.out", "b.rpt", "huge"}},
    };
    for (const auto& c : cases) {
        ZacasnaMapa m;
        const std::string inp = withLine(validProject(), "SAVE HOTSTART hs", c.line);
        ASSERT_FALSE(inp.empty());
        skupno::zapisi(m / "b.inp", inp);
        auto r = runSwmm5(m, "b.inp", "b.rpt", "b.out", c.before);
        EXPECT_EQ(r.status, 1) << c.what << "\n" << r.console;
        std::string expect = std::string("\n  ") + c.error;
        expect += c.atLine ? " at line " + std::to_string(lineNumber(inp, c.line)) + " of [FILES] section:\n  " + c.line
                           : std::string("\n");
        EXPECT_NE(r.report.find(expect), std::string::npos) << c.what << "\n" << expect << "\n---\n" << r.report;
        // The input must be unchanged byte for byte; this is the check that would reveal a hot
        // start file saved over it.
        EXPECT_EQ(skupno::preberi(m / "b.inp"), inp) << c.what;
        // The report and the results file are still written in these cases, also when the refused
        // target was one of them.
        EXPECT_EQ(outErrorCode(skupno::preberi(m / "b.out")), 305) << c.what;
        EXPECT_EQ(leftFiles(m), c.left) << c.what;
    }
}

// A NUL character inside a line is an error naming the line, not a
// separator of its fields.
TEST(InputChecks, ANulCharacterIsAnErrorOfItsLine) {
    struct Case {
        const char* good;
        // Built with an explicit length, because a plain literal would end at the NUL. All three
        // are 12 long: 4 characters, the NUL and 7 more in the first. There the literal is split
        // after \0, since a digit following directly would be read as part of the escape: "\03" is
        // one character.
        std::string bad;
        const char* section;
        // Counted from 1: in "1 10", NUL, "3 0 0 0" four characters come before the NUL, so it is
        // column 5.
        int column;
    } cases[] = {
        {"1 10 3 0 0 0",
         std::string("1 10\0"
                     "3 0 0 0",
                     12),
         "[JUNCTIONS]", 5},
        {"2 9 FREE NO",
         std::string("\0"
                     "2 9 FREE NO",
                     12),
         "[OUTFALLS]", 1},
        {"input checks", std::string("input\0checks", 12), "[TITLE]", 6},
    };
    for (const auto& c : cases) {
        const std::string inp = withLine(validProject(), c.good, c.bad);
        ASSERT_FALSE(inp.empty()) << c.good;
        ZacasnaMapa m;
        skupno::zapisi(m / "n.inp", inp);
        auto r = runSwmm5(m, "n.inp", "n.rpt", "n.out");
        EXPECT_EQ(r.status, 1) << c.good;
        std::string shown = c.bad;
        // The report shows a question mark in place of the NUL, so the quoted line stays printable
        // and has the same length, and the column still fits it.
        std::replace(shown.begin(), shown.end(), '\0', '?');
        const std::string expect = "\n  ERROR 200: NUL character in the line at column " + std::to_string(c.column) +
                                   " at line " + std::to_string(lineNumber(inp, c.bad)) + " of " + c.section +
                                   " section:\n  " + shown + "\n";
        EXPECT_NE(r.report.find(expect), std::string::npos) << expect << "\n---\n" << r.report;
        EXPECT_FALSE(skupno::fs::exists(m / "hs")) << c.good;
    }
}

// What the engine skips or adjusts it says in the report, and runs on.
TEST(InputChecks, SkippedAndAdjustedInputIsWarnedAbout) {
    const std::string base = validProject();
    struct Case {
        const char* what;
        // Line numbers in the warnings come from the unchanged project. A new section takes the
        // place of the [REPORT] line and so has its number; the second inflow and the USE line
        // come one line below the line they were put in for, hence the + 1.
        std::string inp;
        std::string warning;  // the whole line
    } cases[] = {
        {"unknown section", withLine(base, "[REPORT]", "[BOGUS]\nsomething 1 2\n\n[REPORT]"),
         "WARNING 01: unknown section [BOGUS] at line " + std::to_string(lineNumber(base, "[REPORT]")) + " skipped"},
        {"unknown section in lower case", withLine(base, "[REPORT]", "[bogus]\n\n[REPORT]"),
         "WARNING 01: unknown section [bogus] at line " + std::to_string(lineNumber(base, "[REPORT]")) + " skipped"},
        {"junction shallower than its conduit", withLine(base, "1 10 3 0 0 0", "1 10 0.2 0 0 0"),
         "WARNING 02: maximum depth increased for Node 1"},
        {"report before the start", withLine(base, "REPORT_START_DATE 01/01/2000", "REPORT_START_DATE 12/31/1999"),
         "WARNING 03: report start moved to the start of the simulation"},
        {"part of a barrel", withLine(base, "1 CIRCULAR 0.3 0 0 0 1", "1 CIRCULAR 0.3 0 0 0 1.5"),
         "WARNING 04: number of barrels 1.5 taken as 1 for Conduit 1"},
        {"inflow given twice",
         withLine(base, "1 FLOW \"\" FLOW 1.0 1.0 5", "1 FLOW \"\" FLOW 1.0 1.0 4\n1 FLOW \"\" FLOW 1.0 1.0 5"),
         "WARNING 05: inflow of FLOW to Node 1 given again at line " +
             std::to_string(lineNumber(base, "1 FLOW \"\" FLOW 1.0 1.0 5") + 1) + ", the earlier line not used"},
        {"interface file not used", withLine(base, "SAVE HOTSTART hs", "SAVE HOTSTART hs\nUSE RAINFALL rain.dat"),
         "WARNING 06: RAINFALL interface file rain.dat at line " +
             std::to_string(lineNumber(base, "SAVE HOTSTART hs") + 1) + " not used"},
    };
    // The unchanged project must give no warning at all; only then does a warning in a case below
    // come from the change made there.
    ZacasnaMapa m0;
    skupno::zapisi(m0 / "v.inp", base);
    const auto plain = runSwmm5(m0, "v.inp", "v.rpt", "v.out");
    ASSERT_EQ(plain.status, 0);
    EXPECT_EQ(plain.report.find("WARNING"), std::string::npos) << plain.report;
    for (const auto& c : cases) {
        ASSERT_FALSE(c.inp.empty()) << c.what;
        ZacasnaMapa m;
        skupno::zapisi(m / "w.inp", c.inp);
        auto r = runSwmm5(m, "w.inp", "w.rpt", "w.out");
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.report;
        // after the note, before the options, set off by an empty line
        const std::string expect = "*****\n  \n  " + c.warning + "\n  \n  ****************\n  Analysis Options";
        // The expected text runs unbroken from the end of the note to the options heading, so a
        // second warning in between would fail the case as well.
        EXPECT_NE(r.report.find(expect), std::string::npos) << c.what << "\n" << expect << "\n---\n" << r.report;
        // The saved hot start file shows that the run went on to its end after the warning.
        EXPECT_TRUE(skupno::fs::exists(m / "hs")) << c.what;
    }
}

}  // namespace
