// The project reader on its own: numbers are read as the C library reads
// them, curves and inflows as written, and the shipped cases read without a
// warning.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model.h"

namespace fs = std::filesystem;

namespace {

// A network of one conduit; `invert` is the junction's invert as written,
// `curveLines` the [CURVES] section (the conduit is CUSTOM when given).
std::string project(const std::string& invert, const std::string& curveLines = "") {
    std::string t = "[OPTIONS]\nFLOW_UNITS LPS\nEND_TIME 01:00:00\n[JUNCTIONS]\n1 " + invert +
                    " 3 0 0 0\n[OUTFALLS]\n2 -50 FREE NO\n[CONDUITS]\n1 1 2 100 0.013 0 0 0 0\n[XSECTIONS]\n";
    t += curveLines.empty() ? "1 CIRCULAR 0.3 0 0 0 1\n" : "1 CUSTOM 0.3 C1 0 0 1\n[CURVES]\n" + curveLines;
    return t + "[INFLOWS]\n1 FLOW \"\" FLOW 1.0 1.0 5\n";
}

// Every spelling is taken or refused as strtod takes it (read to its end,
// finite), with strtod's value.
TEST(ProjectReader, NumbersAreReadAsTheCLibraryReadsThem) {
    struct Case {
        const char* text;
        bool taken;
    } cases[] = {
        {"10", true},
        {"-10.25", true},
        {"+10", true},
        {"1e2", true},
        {"1E+2", true},
        {"100.", true},
        {".5e1", true},
        {"0x10", true},
        {"0x1p3", true},
        {"1e-400", true},
        {"4.9e-324", true},
        {"0.1", true},
        {"123456.789012345678901", true},
        {"1e400", false},
        {"inf", false},
        {"-INFINITY", false},
        {"nan", false},
        {"10abc", false},
        {"--1", false},
        {"1e", false},
        {"+", false},
        {".", false},
        {"1..2", false},
    };
    for (const auto& c : cases) {
        swmm::Project p;
        std::vector<swmm::InputError> errors;
        const bool ok = swmm::parseProject(project(c.text), p, errors);
        EXPECT_EQ(ok, c.taken) << c.text << (errors.empty() ? "" : ": " + errors.front().message);
        if (ok && c.taken) {
            EXPECT_EQ(p.nodes[0].invert, std::strtod(c.text, nullptr)) << c.text;
        }
        if (!c.taken && !errors.empty()) {
            EXPECT_EQ(errors.front().message, std::string("invalid number \"") + c.text + "\" for invert") << c.text;
        }
    }
}

// A curve's points: the type word on its first line only, pairs on every
// line, values as written.
TEST(ProjectReader, CurvePointsAreReadAsWritten) {
    std::ostringstream lines;
    std::vector<double> x, y;
    lines << "C1 Shape 0 0.4\n";
    x.push_back(0.0);
    y.push_back(0.4);
    for (int k = 1; k <= 60; ++k) {
        const double xv = k / 60.0, yv = 0.4 + 0.001 * k * (k % 7);
        char xs[32], ys[32];
        std::snprintf(xs, sizeof xs, "%.17g", xv);
        std::snprintf(ys, sizeof ys, "%.6g", yv);
        lines << "C1 " << xs << " " << ys << (k % 3 == 0 ? " ; a comment\n" : "\r\n");
        x.push_back(std::strtod(xs, nullptr));
        y.push_back(std::strtod(ys, nullptr));
    }
    swmm::Project p;
    std::vector<swmm::InputError> errors;
    ASSERT_TRUE(swmm::parseProject(project("0", lines.str()), p, errors)) << errors.front().message;
    ASSERT_EQ(p.curves.size(), 1u);
    EXPECT_EQ(p.curves[0].type, "SHAPE");
    EXPECT_EQ(p.curves[0].x, x);
    EXPECT_EQ(p.curves[0].y, y);
    EXPECT_TRUE(p.warnings.empty());
}

// The shipped case sets and the validation cases have nothing the engine
// skips or adjusts: their reports carry no WARNING line.
TEST(ProjectReader, TheShippedCasesReadWithoutAWarning) {
    int read = 0;
    for (const char* dir : {PROJECT_CASES_DIR, ENGINE_CASES_DIR})
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            if (e.path().extension() != ".inp") continue;
            swmm::Project p;
            std::vector<swmm::InputError> errors;
            EXPECT_TRUE(swmm::readProject(e.path().string(), p, errors))
                << e.path() << (errors.empty() ? "" : ": " + errors.front().message);
            for (const auto& w : p.warnings) ADD_FAILURE() << e.path() << ": WARNING " << w.code << ": " << w.message;
            ++read;
        }
    EXPECT_GE(read, 16);
}

}  // namespace
