// Tests of our SWMM 5 engine: section geometry, steady flow against
// Manning's equation, node continuity in a looped network, the report's
// fixed spacing, input errors, a section with a ledge, hot start and the
// binary results file.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine.h"
#include "model.h"
#include "report_text.h"
#include "solver.h"

namespace fs = std::filesystem;

namespace {

// A temporary working folder, removed at the end.
class Folder {
public:
    Folder() {
        const ::testing::TestInfo* ti = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(ti->test_suite_name()) + "_" + ti->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = fs::temp_directory_path() / ("swmm5_test_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~Folder() { fs::remove_all(dir_); }
    std::string path(const std::string& f) const { return (dir_ / f).string(); }
    void write(const std::string& f, const std::string& text) const {
        std::ofstream o(path(f), std::ios::binary);
        o << text;
    }
    std::string read(const std::string& f) const {
        std::ifstream i(path(f), std::ios::binary);
        std::stringstream ss;
        ss << i.rdbuf();
        return ss.str();
    }
    int run(const std::string& name, const std::string& inp) const {
        write(name + ".inp", inp);
        // hot start names in the project are relative to the working folder
        fs::path old = fs::current_path();
        fs::current_path(dir_);
        int rc = swmm::runProject(name + ".inp", name + ".rpt", name + ".out");
        fs::current_path(old);
        return rc;
    }

private:
    fs::path dir_;
};

using report_text::lines;
using report_text::tables;
using report_text::tokens;

double num(const std::string& s) { return std::stod(s); }

// Options for a run of `hours` with a report every `step` hours.
std::string options(const std::string& end, const std::string& step) {
    return "[OPTIONS]\nFLOW_UNITS LPS\nFLOW_ROUTING DYNWAVE\nSTART_DATE 01/01/2000\nSTART_TIME 00:00:00\n"
           "REPORT_START_DATE 01/01/2000\nREPORT_START_TIME 00:00:00\nEND_DATE 01/01/2000\nEND_TIME " +
           end + "\nREPORT_STEP " + step +
           "\nROUTING_STEP 0:00:05\nVARIABLE_STEP 0.75\nALLOW_PONDING NO\nINERTIAL_DAMPING PARTIAL\n"
           "NORMAL_FLOW_LIMITED BOTH\nMIN_SURFAREA 0\nLINK_OFFSETS DEPTH\n\n";
}

const char* kReport = "[REPORT]\nINPUT NO\nNODES ALL\nLINKS ALL\n";

// Normal depth of a flow q (m3/s) in a rectangular channel b wide, by hand:
// Q = (1/n) A R^(2/3) S^(1/2) with A = b y, R = b y / (b + 2 y).
double boxNormalDepth(double q, double n, double s, double b) {
    double lo = 1e-4, hi = 1.0;
    for (int k = 0; k < 100; ++k) {
        double y = 0.5 * (lo + hi);
        double a = b * y, r = a / (b + 2 * y);
        (a * std::pow(r, 2.0 / 3.0) * std::sqrt(s) / n < q ? lo : hi) = y;
    }
    return 0.5 * (lo + hi);
}

// ---------------------------------------------------------------- geometry

TEST(SectionGeometry, CircleAgainstClosedForm) {
    swmm::SectionTable t = swmm::circularTable(400);
    struct Case {
        double yr;
    } cases[] = {{0.1}, {0.25}, {0.5}, {0.75}, {0.9}, {1.0}};
    for (auto c : cases) {
        double theta = 2.0 * std::acos(1.0 - 2.0 * c.yr);
        double a = (theta - std::sin(theta)) / 8.0;
        double w = 2.0 * std::sqrt(c.yr * (1.0 - c.yr));
        double r = a / (theta / 2.0);
        swmm::SectionValues v = swmm::sectionAt(t, c.yr);
        EXPECT_NEAR(v.a, a, 1e-4 * a + 1e-9) << "y/D " << c.yr;
        EXPECT_NEAR(v.w, w, 2e-3) << "y/D " << c.yr;
        EXPECT_NEAR(v.r, r, 1e-4 * r + 1e-9) << "y/D " << c.yr;
    }
    // half full: area pi/8, width 1, radius 1/4
    swmm::SectionValues h = swmm::sectionAt(t, 0.5);
    EXPECT_NEAR(h.a, M_PI / 8.0, 1e-9);
    EXPECT_NEAR(h.w, 1.0, 1e-9);
    EXPECT_NEAR(h.r, 0.25, 1e-9);
}

TEST(SectionGeometry, CustomShapeByHand) {
    // A rectangle 0.5 H wide: at depth 0.5 H area 0.25, perimeter 0.5 + 2 * 0.5,
    // at the crown the top closes it: perimeter 0.5 + 2 + 0.5.
    swmm::SectionTable rect = swmm::customTable({0.0, 1.0}, {0.5, 0.5});
    swmm::SectionValues v = swmm::sectionAt(rect, 0.5);
    EXPECT_NEAR(v.a, 0.25, 1e-12);
    EXPECT_NEAR(v.w, 0.5, 1e-12);
    EXPECT_NEAR(v.r, 0.25 / 1.5, 1e-12);
    swmm::SectionValues f = swmm::sectionAt(rect, 1.0);
    EXPECT_NEAR(f.a, 0.5, 1e-12);
    EXPECT_NEAR(f.r, 0.5 / 3.0, 1e-12);
    // In the two lowest intervals the radius follows the parabola through
    // the first three levels (0, 0.02, 0.04): at 0.01 weights 3/8, 3/4, -1/8,
    // much closer to the true 0.005 / 0.52 than the straight line (half of
    // the radius at 0.02).
    const double r1 = 0.01 / 0.54, r2 = 0.02 / 0.58;
    swmm::SectionValues low = swmm::sectionAt(rect, 0.01);
    EXPECT_NEAR(low.a, 0.005, 1e-12);
    EXPECT_NEAR(low.r, 0.75 * r1 - 0.125 * r2, 1e-12);
    EXPECT_LT(std::fabs(low.r - 0.005 / 0.52), 0.25 * std::fabs(0.5 * r1 - 0.005 / 0.52));

    // A V (width = height): at level h area h^2 / 2, perimeter 2 h sqrt(1.25).
    swmm::SectionTable vee = swmm::customTable({0.0, 1.0}, {0.0, 1.0});
    for (double h : {0.2, 0.4, 0.6}) {
        swmm::SectionValues s = swmm::sectionAt(vee, h);
        EXPECT_NEAR(s.a, h * h / 2.0, 1e-12) << h;
        EXPECT_NEAR(s.w, h, 1e-12) << h;
        EXPECT_NEAR(s.r, (h * h / 2.0) / (2.0 * h * std::sqrt(1.25)), 1e-12) << h;
    }
    // between the 0.02 levels values are interpolated: 0.01 lies halfway
    swmm::SectionValues mid = swmm::sectionAt(vee, 0.01);
    EXPECT_NEAR(mid.a, 0.5 * (0.02 * 0.02 / 2.0), 1e-12);

    // A ledge: 0.2 wide up to 0.5, 1.0 wide above; the area follows the
    // curve's points through the step.
    swmm::SectionTable ledge = swmm::customTable({0.0, 0.5, 0.5, 1.0}, {0.2, 0.2, 1.0, 1.0});
    EXPECT_NEAR(swmm::sectionAt(ledge, 0.5).a, 0.1, 1e-12);
    EXPECT_NEAR(swmm::sectionAt(ledge, 0.6).a, 0.1 + 0.1, 1e-12);
}

// ---------------------------------------------------------------- hydraulics

// One long rectangular conduit (1 m wide, 1 m high) on slope 0.001, ending in
// a NORMAL outfall: the flow settles at normal depth everywhere.
TEST(Hydraulics, SteadyConduitMatchesManning) {
    Folder f;
    const double q = 0.2, n = 0.015, s = 0.001, b = 1.0;
    std::string inp = "[TITLE]\nManning\n\n" + options("12:00:00", "01:00:00") +
                      "[JUNCTIONS]\nJ1 10.0 3 0 0 0\n\n[OUTFALLS]\nO1 8.0 NORMAL NO\n\n"
                      "[CONDUITS]\nC1 J1 O1 2000 0.015 0 0 0 0\n\n[XSECTIONS]\nC1 CUSTOM 1.0 BOX 0 1\n\n"
                      "[CURVES]\nBOX Shape 0 1.0\nBOX 1.0 1.0\n\n"
                      "[INFLOWS]\nJ1 FLOW \"\" FLOW 1.0 1.0 200 \n\n" +
                      std::string(kReport);
    ASSERT_EQ(f.run("m", inp), 0) << f.read("m.rpt");
    const double yn = boxNormalDepth(q, n, s, b);
    auto links = tables(f.read("m.rpt"), "Link");
    ASSERT_EQ(links["C1"].size(), 12u);
    const auto& last = links["C1"].back();
    EXPECT_NEAR(num(last[2]), 200.0, 0.5);
    EXPECT_NEAR(num(last[4]), yn, 0.01 * yn) << "normal depth " << yn;
    EXPECT_NEAR(num(last[3]), q / (b * yn), 0.01 * q / (b * yn));
    auto nodes = tables(f.read("m.rpt"), "Node");
    EXPECT_NEAR(num(nodes["J1"].back()[4]), yn, 0.01 * yn);
}

// A looped network of circular pipes: at the end every junction passes on
// what it receives, and the report's continuity error is small.
// The continuity error of a balance, water or salt alike: what came in
// (inflow, initial store) against what went (outflow, flooding, final store),
// in per cent of the larger of the two.
TEST(Balance, ContinuityErrorOfWaterAndSalt) {
    static_assert(std::is_same_v<swmm::QualContinuity, swmm::Continuity>, "one balance for water and salt");
    struct Case {
        double inflow, initStore, outflow, flooding, finalStore, error;
    } cases[] = {
        {0, 0, 0, 0, 0, 0.0},       // nothing came or went
        {10, 2, 8, 1, 3, 0.0},      // balanced
        {100, 0, 90, 0, 0, 10.0},   // water made nowhere: more in than out
        {90, 0, 100, 0, 0, -10.0},  // out larger: in per cent of the outflow
        {0, 50, 0, 0, 40, 20.0},    // storage counts on both sides
        {10, 0, 0, 10, 0, 0.0},     // flooding counts as going
        {0, 0, 5, 0, 0, -100.0},    // only out
    };
    for (const Case& c : cases) {
        swmm::Continuity b;
        b.inflow = c.inflow;
        b.initStore = c.initStore;
        b.outflow = c.outflow;
        b.flooding = c.flooding;
        b.finalStore = c.finalStore;
        EXPECT_DOUBLE_EQ(b.error(), c.error)
            << c.inflow << " " << c.initStore << " " << c.outflow << " " << c.flooding << " " << c.finalStore;
    }
}

TEST(Hydraulics, LoopedGridKeepsNodeContinuity) {
    Folder f;
    std::string inp = "[TITLE]\nloop\n\n" + options("06:00:00", "06:00:00") +
                      "[JUNCTIONS]\nA 10.0 3 0 0 0\nB 9.9 3 0 0 0\nC 9.85 3 0 0 0\nD 9.7 3 0 0 0\n\n"
                      "[OUTFALLS]\nO 9.5 FREE NO\n\n"
                      "[CONDUITS]\nAB A B 100 0.013 0 0 0 0\nAC A C 120 0.015 0 0 0 0\nBD B D 110 0.013 0 0 0 0\n"
                      "CD C D 90 0.014 0 0 0 0\nBC C B 80 0.013 0 0 0 0\nDO D O 100 0.013 0 0 0 0\n\n"
                      "[XSECTIONS]\nAB CIRCULAR 0.3 0 0 0 1\nAC CIRCULAR 0.2 0 0 0 1\nBD CIRCULAR 0.25 0 0 0 1\n"
                      "CD CIRCULAR 0.3 0 0 0 1\nBC CIRCULAR 0.15 0 0 0 1\nDO CIRCULAR 0.4 0 0 0 1\n\n"
                      "[POLLUTANTS]\nsol MG/L 0 0 0 0 NO * 0 0 0\n\n"
                      "[INFLOWS]\nA FLOW \"\" FLOW 1.0 1.0 30 \nC FLOW \"\" FLOW 1.0 1.0 10 \n"
                      "A sol \"\" MASS 1000 1.0 0.003 \n\n" +
                      std::string(kReport);
    ASSERT_EQ(f.run("g", inp), 0) << f.read("g.rpt");
    std::string rpt = f.read("g.rpt");
    auto links = tables(rpt, "Link");
    std::map<std::string, double> q;
    for (auto& [name, rows] : links) q[name] = num(rows.back()[2]);
    struct Balance {
        const char* node;
        double lateral;
        std::vector<std::pair<const char*, int>> links;  // +1 ends here, -1 starts here
    } balances[] = {
        {"A", 30.0, {{"AB", -1}, {"AC", -1}}},
        {"B", 0.0, {{"AB", 1}, {"BC", 1}, {"BD", -1}}},
        {"C", 10.0, {{"AC", 1}, {"BC", -1}, {"CD", -1}}},
        {"D", 0.0, {{"BD", 1}, {"CD", 1}, {"DO", -1}}},
    };
    for (const auto& bal : balances) {
        double net = bal.lateral;
        for (auto [l, sgn] : bal.links) net += sgn * q[l];
        EXPECT_NEAR(net, 0.0, 0.02) << "node " << bal.node;
    }
    EXPECT_NEAR(q["DO"], 40.0, 0.05);
    // salt: 3 mg/s into 40 L/s
    auto nodes = tables(rpt, "Node");
    EXPECT_NEAR(num(nodes["O"].back()[6]), 3.0 / 40.0, 0.002);
    // continuity lines of the summary
    for (const auto& l : lines(rpt)) {
        if (l.find("Continuity Error (%)") != std::string::npos) {
            auto t = tokens(l);
            EXPECT_LT(std::fabs(num(t.back())), 0.5) << l;
        }
    }
}

// A section with a ledge (the width jumps fivefold at half height) and a flow
// that keeps the water near the ledge: the run must settle, not surge.
TEST(Hydraulics, LedgeSectionSettles) {
    Folder f;
    std::string curve = "[CURVES]\nLEDGE Shape 0 0.1\nLEDGE 0.3 0.1\nLEDGE 0.3 0.5\nLEDGE 1.0 0.5\n\n";
    std::string inp = "[TITLE]\nledge\n\n" + options("16:30:00", "01:30:00") +
                      "[JUNCTIONS]\nJ1 10.0 3 0 0 0\nJ2 9.9 3 0 0 0\nJ3 9.8 3 0 0 0\n\n"
                      "[OUTFALLS]\nO 9.7 FIXED 10.45 NO\n\n"
                      "[CONDUITS]\nC1 J1 J2 100 0.02 0 0 0 0\nC2 J2 J3 100 0.02 0 0 0 0\nC3 J3 O 100 0.02 0 0 0 0\n\n"
                      "[XSECTIONS]\nC1 CUSTOM 2 LEDGE 0 1\nC2 CUSTOM 2 LEDGE 0 1\nC3 CUSTOM 2 LEDGE 0 1\n\n" +
                      curve + "[INFLOWS]\nJ1 FLOW \"\" FLOW 1.0 1.0 20 \n\n" + std::string(kReport);
    ASSERT_EQ(f.run("l", inp), 0) << f.read("l.rpt");
    auto links = tables(f.read("l.rpt"), "Link");
    auto nodes = tables(f.read("l.rpt"), "Node");
    for (const char* name : {"C1", "C2", "C3"}) {
        const auto& rows = links[name];
        ASSERT_EQ(rows.size(), 11u);
        // the last four periods agree and carry the inflow
        for (std::size_t k = 7; k < 11; ++k) {
            EXPECT_NEAR(num(rows[k][2]), 20.0, 0.1) << name << " period " << k;
            EXPECT_NEAR(num(rows[k][4]), num(rows[10][4]), 0.002) << name << " period " << k;
        }
    }
    // the water stands across the ledge at 0.6 m
    double y = num(nodes["J3"].back()[4]);
    EXPECT_GT(y, 0.55);
}

// A surcharged junction S (3 m of pressure head over its 0.3 m crowns, its
// 10 L/s squeezed out through a narrow pipe) and a conduit L that climbs from
// it to a junction R, whose end at R lies 0.6 m above R's invert, at 3.6 m,
// above the water in S. No water can leave over that lip, so L carries
// nothing. The dry end's free fall draws a flow out over the lip in one
// iteration and stops it in the next: S, which has no storage of its own,
// swings with it, the steps take more iterations, and the water balance
// makes water (-0.9 to -1.7 %). With SWMM5_SHUT_DRY_LIPS=1 the lip is shut.
// The step's summary of iterations is read with the steady ending off, so
// that every step is routed.
std::string lipProject(const std::string& feed, const std::string& lip, const std::string& inflow) {
    return "[TITLE]\nlip\n\n" + options("02:00:00", "00:30:00") +
           "[JUNCTIONS]\nJ 1.0 10 0 0 0\nS 0 5 0 0 0\nR 3.0 5 0 0 0\n\n"
           "[OUTFALLS]\nO -0.5 FREE NO\nO2 2.0 FREE NO\n\n"
           "[CONDUITS]\nIN J S 100 0.013 0 0 0 0\nOUT S O 100 0.013 0 0 0 0\n"
           "L R S 90 0.013 0.6 0 0 0\nRO R O2 50 0.013 0 0 0 0\n\n"
           "[XSECTIONS]\nIN CIRCULAR " +
           feed + " 0 0 0 1\nOUT CIRCULAR 0.1 0 0 0 1\nL CIRCULAR " + lip +
           " 0 0 0 1\nRO CIRCULAR 0.2 0 0 0 1\n\n"
           "[INFLOWS]\nJ FLOW \"\" FLOW 1.0 1.0 " +
           inflow + "\n\n" + std::string(kReport);
}

// Runs the lip's project with the lip cure on and every step routed; the report.
std::string runWithLipCure(Folder& f, const std::string& inp, int& rc) {
    ::setenv("SWMM5_NO_STEADY_END", "1", 1);
    ::setenv("SWMM5_SHUT_DRY_LIPS", "1", 1);
    rc = f.run("s", inp);
    ::unsetenv("SWMM5_NO_STEADY_END");
    ::unsetenv("SWMM5_SHUT_DRY_LIPS");
    return f.read("s.rpt");
}

// The report's average iterations per routing step and its flow continuity error (%).
std::pair<double, double> iterationsAndFlowError(const std::string& rpt) {
    double iterations = -1.0, flowError = 1e30;
    for (const auto& line : lines(rpt)) {
        auto t = tokens(line);
        if (t.empty()) continue;
        if (line.find("Average Iterations per Step") != std::string::npos) iterations = num(t.back());
        if (line.find("Continuity Error (%)") != std::string::npos && flowError == 1e30) flowError = num(t.back());
    }
    return {iterations, flowError};
}

struct SurchargeLip {
    const char* in;  // diameter of the pipe that feeds S (m)
    const char* l;   // diameter of the climbing conduit L (m)
};

class SurchargedJunctionBesideALip : public ::testing::TestWithParam<SurchargeLip> {};

TEST_P(SurchargedJunctionBesideALip, SettlesWithNoFlowOverTheLipAndKeepsItsWater) {
    const SurchargeLip c = GetParam();
    Folder f;
    int rc = 0;
    const std::string rpt = runWithLipCure(f, lipProject(c.in, c.l, "10"), rc);
    ASSERT_EQ(rc, 0) << rpt;
    auto links = tables(rpt, "Link");
    auto nodes = tables(rpt, "Node");
    ASSERT_EQ(links["L"].size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        const double head = num(nodes["S"][k][5]);
        EXPECT_GT(head, 0.3) << "S is surcharged, period " << k;
        EXPECT_LT(head, 3.6) << "the water in S stays below the lip, period " << k;
        EXPECT_EQ(std::fabs(num(links["L"][k][2])), 0.0) << "flow over the lip, period " << k;
        if (k >= 2) EXPECT_NEAR(num(links["OUT"][k][2]), 10.0, 0.01) << "settled, period " << k;
    }
    const auto [iterations, flowError] = iterationsAndFlowError(rpt);
    EXPECT_GT(iterations, 0.0);
    EXPECT_LE(iterations, 2.0);
    EXPECT_LT(std::fabs(flowError), 0.25);
}

INSTANTIATE_TEST_SUITE_P(Pipes, SurchargedJunctionBesideALip,
                         ::testing::Values(SurchargeLip{"0.15", "0.2"}, SurchargeLip{"0.2", "0.13"},
                                           SurchargeLip{"0.3", "0.2"}),
                         [](const ::testing::TestParamInfo<SurchargeLip>& p) {
                             std::string n = std::string("feed") + p.param.in + "_lip" + p.param.l;
                             for (char& ch : n)
                                 if (ch == '.') ch = 'p';
                             return n;
                         });

// The same junction S fed more than its narrow pipe takes at the lip's
// height: its water rises e above the lip at 3.6 m and the rest pours out of
// L over the lip of the dry end at R. With the lip cure on, the flow over the
// lip is limited by the law of a free overfall from that head, the critical
// flow of L's section at the critical depth 2/3 e (a weir of the section's
// width), which rises from nothing at the lip; an on/off shut at the lip
// would make S swing between shut and open. The flow that leaves over the
// lip is the one the junctions on both sides see: the inflow is what the
// narrow pipe and L carry, S settles, and the steps take few iterations.
double circleCriticalFlow(double d, double e) {
    const double y = 2.0 / 3.0 * e;
    const double th = 2.0 * std::acos(1.0 - 2.0 * y / d);
    const double a = d * d / 8.0 * (th - std::sin(th)), w = d * std::sin(th / 2.0);
    return a * std::sqrt(9.80665 * a / w);
}

TEST(Hydraulics, FlowOverADryLipRisesWithTheWaterAboveIt) {
    struct Case {
        const char* inflow;  // L/s into J
        double q;            // the same, as a number
    } cases[] = {{"11", 11.0}, {"12", 12.0}, {"14", 14.0}, {"20", 20.0}};
    double lastHead = 0.0, lastLip = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inflow);
        Folder f;
        int rc = 0;
        const std::string rpt = runWithLipCure(f, lipProject("0.3", "0.2", c.inflow), rc);
        ASSERT_EQ(rc, 0) << rpt;
        auto links = tables(rpt, "Link");
        auto nodes = tables(rpt, "Node");
        ASSERT_EQ(links["L"].size(), 4u);
        for (std::size_t k = 2; k < 4; ++k) {
            const double head = num(nodes["S"][k][5]);
            const double lip = -num(links["L"][k][2]);  // L/s from S out over the lip
            EXPECT_GT(head, 3.6) << "the water in S stands above the lip, period " << k;
            EXPECT_GT(lip, 0.0) << "period " << k;
            EXPECT_LE(lip, 1000.0 * circleCriticalFlow(0.2, head - 3.6) * 1.03 + 0.01) << "period " << k;
            EXPECT_NEAR(num(links["OUT"][k][2]) + lip, c.q, 0.02) << "settled, period " << k;
            EXPECT_NEAR(num(links["RO"][k][2]), lip, 0.02) << "period " << k;
        }
        const double head = num(nodes["S"][3][5]), lip = -num(links["L"][3][2]);
        EXPECT_GT(head, lastHead);
        EXPECT_GT(lip, lastLip);
        lastHead = head;
        lastLip = lip;
        const auto [iterations, flowError] = iterationsAndFlowError(rpt);
        EXPECT_GT(iterations, 0.0);
        EXPECT_LE(iterations, 2.5);
        EXPECT_LT(std::fabs(flowError), 0.25);
    }
}

// A chain of twelve junctions under pressure (3 m of water over their 0.3 m
// crowns from the start, an outfall held 3 m above its crown), 40 L/s fed
// in at the top: every junction is surcharged and joined to the next by a
// full pipe, the whole chain one surcharged region. With the lip cure on
// (the setting that changes how surcharged junctions iterate) the run must
// keep its water and settle where each full pipe loses the head Manning's
// equation gives: h = L (n Q / (A R^(2/3)))^2. A solve of the region's heads
// together that overshoots (the flows lag the heads, under-relaxed) floods
// the top junctions and loses the water (9 % here).
TEST(Hydraulics, SurchargedChainKeepsItsWaterAndFullPipeLosses) {
    Folder f;
    const int n = 12;
    std::ostringstream inp;
    inp << "[TITLE]\nchain\n\n" << options("02:00:00", "00:30:00") << "[JUNCTIONS]\n";
    char line[128];
    for (int i = 0; i < n; ++i) {
        std::snprintf(line, sizeof line, "J%d %.2f 10 3.0 0 0\n", i, 10.0 - 0.05 * i);
        inp << line;
    }
    std::snprintf(line, sizeof line, "\n[OUTFALLS]\nO %.2f FIXED %.2f NO\n\n[CONDUITS]\n", 10.0 - 0.05 * n,
                  13.0 - 0.05 * n);
    inp << line;
    for (int i = 0; i < n; ++i)
        inp << "C" << i << " J" << i << " " << (i + 1 < n ? "J" + std::to_string(i + 1) : std::string("O"))
            << " 100 0.013 0 0 0 0\n";
    inp << "\n[XSECTIONS]\n";
    for (int i = 0; i < n; ++i) inp << "C" << i << " CIRCULAR 0.3 0 0 0 1\n";
    inp << "\n[INFLOWS]\nJ0 FLOW \"\" FLOW 1.0 1.0 40\n\n" << kReport;
    ::setenv("SWMM5_NO_STEADY_END", "1", 1);
    ::setenv("SWMM5_SHUT_DRY_LIPS", "1", 1);
    const int rc = f.run("c", inp.str());
    ::unsetenv("SWMM5_NO_STEADY_END");
    ::unsetenv("SWMM5_SHUT_DRY_LIPS");
    const std::string rpt = f.read("c.rpt");
    ASSERT_EQ(rc, 0) << rpt;
    auto nodes = tables(rpt, "Node");
    auto links = tables(rpt, "Link");
    const double q = 0.040, d = 0.3, pi = 3.14159265358979;
    const double a = pi * d * d / 4.0, r = d / 4.0;
    const double loss = 100.0 * std::pow(0.013 * q / (a * std::pow(r, 2.0 / 3.0)), 2.0);
    for (int i = 0; i < n; ++i) {
        const std::string name = "J" + std::to_string(i);
        ASSERT_EQ(nodes[name].size(), 4u) << name;
        EXPECT_GT(num(nodes[name].back()[4]), 0.3) << name << " is surcharged";
        const double below = i + 1 < n ? num(nodes["J" + std::to_string(i + 1)].back()[5]) : 13.0 - 0.05 * n;
        EXPECT_NEAR(num(nodes[name].back()[5]) - below, loss, 0.003) << "head lost along C" << i;
        EXPECT_NEAR(num(links["C" + std::to_string(i)].back()[2]), 40.0, 0.05) << "C" << i;
    }
    double flowError = 1e30;
    for (const auto& l : lines(rpt))
        if (l.find("Continuity Error (%)") != std::string::npos && flowError == 1e30) flowError = num(tokens(l).back());
    EXPECT_LT(std::fabs(flowError), 0.25);
}

// Inflows: baseline times pattern and units factor; salt as MASS (mg/s after
// the units factor) or CONCEN (mg/L of the node's inflow), mixed completely.
TEST(Inflows, PatternsUnitsAndSaltForms) {
    struct Case {
        const char* what;
        const char* inflows;
        const char* patterns;
        double flow;  // L/s leaving through the outfall
        double conc;  // mg/L there
    } cases[] = {
        {"mass", "1 FLOW \"\" FLOW 1.0 1.0 8 \n1 sol \"\" MASS 1000 1.0 0.002 \n", "", 8.0, 0.25},
        {"concentration", "1 FLOW \"\" FLOW 1.0 1.0 10 \n1 sol \"\" CONCEN 1.0 1.0 5 \n", "", 10.0, 5.0},
        {"hourly pattern", "1 FLOW \"\" FLOW 1.0 1.0 10 P\n1 sol \"\" MASS 1000 1.0 0.002 P\n",
         "[PATTERNS]\nP HOURLY 0.5 0.5 0.5 0.5 0.5 0.5\nP 0.5 0.5 0.5 0.5 0.5 0.5\nP 0.5 0.5 0.5 0.5 0.5 0.5\n"
         "P 0.5 0.5 0.5 0.5 0.5 0.5\n\n",
         5.0, 0.2},
        {"two salt sources mix",
         "1 FLOW \"\" FLOW 1.0 1.0 6 \n2 FLOW \"\" FLOW 1.0 1.0 4 \n"
         "1 sol \"\" CONCEN 1.0 1.0 1 \n2 sol \"\" CONCEN 1.0 1.0 6 \n",
         "", 10.0, 3.0},
    };
    for (const auto& c : cases) {
        Folder f;
        std::string inp = "[TITLE]\ninflows\n\n" + options("12:00:00", "12:00:00") +
                          "[JUNCTIONS]\n1 10 3 0 0 0\n2 9.9 3 0 0 0\n\n[OUTFALLS]\n3 9.5 FREE NO\n\n"
                          "[CONDUITS]\n1 1 2 100 0.013 0 0 0 0\n2 2 3 100 0.013 0 0 0 0\n\n"
                          "[XSECTIONS]\n1 CIRCULAR 0.3 0 0 0 1\n2 CIRCULAR 0.3 0 0 0 1\n\n"
                          "[POLLUTANTS]\nsol MG/L 0 0 0 0 NO * 0 0 0\n\n[INFLOWS]\n" +
                          std::string(c.inflows) + "\n" + c.patterns + kReport;
        ASSERT_EQ(f.run("i", inp), 0) << c.what << "\n" << f.read("i.rpt");
        auto nodes = tables(f.read("i.rpt"), "Node");
        const auto& out = nodes["3"].back();
        EXPECT_NEAR(num(out[2]), c.flow, 0.01) << c.what;
        EXPECT_NEAR(num(out[6]), c.conc, 0.002) << c.what;
    }
}

// ---------------------------------------------------------------- salt

// The quality balance line of a report, in per cent.
double qualityBalanceError(const std::string& rpt) {
    auto ls = lines(rpt);
    for (std::size_t i = 0; i < ls.size(); ++i)
        if (ls[i].find("Quality Routing Continuity") != std::string::npos)
            for (std::size_t k = i; k < ls.size(); ++k)
                if (ls[k].find("Continuity Error (%)") != std::string::npos) return num(tokens(ls[k]).back());
    ADD_FAILURE() << "no quality balance in the report";
    return 1e9;
}

// A long, steady, open conduit turns a step of salt at its upper end into
// the response of a mixed tank holding all of its water: c = c0 (1 - e^(-t/T))
// with T = volume / flow. A conduit that mixed only part of its water would
// run ahead of this curve.
TEST(Salt, SteadyConduitFlushesWithItsWholeVolume) {
    Folder f;
    const double q = 0.2, n = 0.015, s = 0.001, b = 1.0, len = 2000.0, c0 = 10.0;
    const double yn = boxNormalDepth(q, n, s, b);
    const double tau = len * b * yn / q;  // s
    char junction[128];
    std::snprintf(junction, sizeof junction, "J1 10.0 3 %.4f 0 0\n", yn);
    std::string inp = "[TITLE]\nflush\n\n" + options("03:00:00", "00:30:00") + "[JUNCTIONS]\n" + junction +
                      "\n[OUTFALLS]\nO1 8.0 NORMAL NO\n\n"
                      "[CONDUITS]\nC1 J1 O1 2000 0.015 0 0 200 0\n\n[XSECTIONS]\nC1 CUSTOM 1.0 BOX 0 1\n\n"
                      "[CURVES]\nBOX Shape 0 1.0\nBOX 1.0 1.0\n\n"
                      "[POLLUTANTS]\nsol MG/L 0 0 0 0 NO * 0 0 0\n\n"
                      "[INFLOWS]\nJ1 FLOW \"\" FLOW 1.0 1.0 200 \nJ1 sol \"\" CONCEN 1.0 1.0 10 \n\n" +
                      std::string(kReport);
    ASSERT_EQ(f.run("s", inp), 0) << f.read("s.rpt");
    std::string rpt = f.read("s.rpt");
    auto rows = tables(rpt, "Link")["C1"];
    ASSERT_EQ(rows.size(), 6u);
    for (std::size_t p = 0; p < rows.size(); ++p) {
        const double t = 1800.0 * (p + 1);
        const double expect = c0 * (1.0 - std::exp(-t / tau));
        EXPECT_NEAR(num(rows[p][6]), expect, 0.02 * c0) << "after " << t << " s, T = " << tau << " s";
    }
    EXPECT_NEAR(qualityBalanceError(rpt), 0.0, 0.1);
}

// Water that fills a conduit comes from the node at its end, and so does its
// salt; water a conduit gives back carries the conduit's salt. Cases: a dead-end
// conduit without flow, filled from below by water backed up behind a narrow
// outlet (all of it carries 2 mg/L), and salt that reaches a junction before
// any water does (it waits there and leaves with the first water).
TEST(Salt, WaterFillingAConduitBringsItsNodesSalt) {
    struct Case {
        const char* what;
        const char* junctions;
        const char* conduits;
        const char* inflows;
        const char* deadEnd;  // conduit whose concentration must equal its lower node's, or ""
        const char* node;
        const char* outlet;  // diameter of the pipe to the outfall
    } cases[] = {
        {"backwater into a dead end", "A 10 3 0 0 0\nB 9.5 3 0 0 0\nD 9.6 3 0 0 0\n",
         "AB A B 100 0.013 0 0 0 0\nBO B O 100 0.013 0 0 0 0\nDB D B 50 0.013 0 0 0 0\n",
         "A FLOW \"\" FLOW 1.0 1.0 40 \nA sol \"\" CONCEN 1.0 1.0 2 \n", "DB", "B", "0.15"},
        {"salt before water", "A 10 3 0 0 0\nB 9.5 3 0 0 0\nD 9.6 3 0 0 0\n",
         "AB A B 400 0.013 0 0 0 0\nBO B O 100 0.013 0 0 0 0\nDB D B 50 0.013 0 0 0 0\n",
         "A FLOW \"\" FLOW 1.0 1.0 40 \nB sol \"\" MASS 1000 1.0 0.004 \n", "", "", "0.3"},
    };
    for (const auto& c : cases) {
        Folder f;
        std::string inp = "[TITLE]\nfill\n\n" + options("06:00:00", "01:00:00") + "[JUNCTIONS]\n" + c.junctions +
                          "\n[OUTFALLS]\nO 8.9 FREE NO\n\n[CONDUITS]\n" + c.conduits +
                          "\n[XSECTIONS]\nAB CIRCULAR 0.3 0 0 0 1\nBO CIRCULAR " + c.outlet +
                          " 0 0 0 1\nDB CIRCULAR 0.5 0 0 0 1\n\n"
                          "[POLLUTANTS]\nsol MG/L 0 0 0 0 NO * 0 0 0\n\n[INFLOWS]\n" +
                          c.inflows + "\n" + kReport;
        ASSERT_EQ(f.run("b", inp), 0) << c.what << "\n" << f.read("b.rpt");
        std::string rpt = f.read("b.rpt");
        // the salt balance closes as well as the water balance does
        EXPECT_NEAR(qualityBalanceError(rpt), 0.0, 0.2) << c.what;
        auto links = tables(rpt, "Link");
        auto nodes = tables(rpt, "Node");
        if (*c.deadEnd) {
            // no mix is saltier than the water it was made of
            for (const auto* block : {&links, &nodes})
                for (const auto& [name, rows] : *block)
                    for (const auto& row : rows) EXPECT_LE(num(row[6]), 2.0) << c.what << ": " << name;
            const auto& dead = links[c.deadEnd].back();
            EXPECT_NEAR(num(dead[2]), 0.0, 0.01) << c.what;
            EXPECT_GT(num(dead[4]), 0.1) << c.what << ": the conduit stands in water";
            EXPECT_NEAR(num(dead[6]), num(nodes[c.node].back()[6]), 0.01) << c.what;
        }
        // what leaves at the end: 4 mg/s or 2 mg/L in 40 L/s
        EXPECT_NEAR(num(links["BO"].back()[6]), *c.deadEnd ? 2.0 : 0.1, 0.005) << c.what;
    }
}

// ---------------------------------------------------------------- report

TEST(Report, FixedSpacingForOneAndElevenPeriods) {
    struct Case {
        const char* end;
        const char* step;
        int periods;
    } cases[] = {{"01:30:00", "01:30:00", 1}, {"16:30:00", "01:30:00", 11}, {"01:30:00", "04:00:00", 1}};
    for (const auto& c : cases) {
        Folder f;
        std::string inp = "[TITLE]\nspacing\n\n" + options(c.end, c.step) +
                          "[JUNCTIONS]\n1 10 3 0 0 0\n2 9.9 3 0 0 0\n3 9.8 3 0 0 0\n\n[OUTFALLS]\n4 9.5 FREE NO\n\n"
                          "[CONDUITS]\n1 1 2 100 0.013 0 0 0 0\n2 2 3 100 0.013 0 0 0 0\n3 3 4 100 0.013 0 0 0 0\n\n"
                          "[XSECTIONS]\n1 CIRCULAR 0.5 0 0 0 1\n2 CIRCULAR 0.5 0 0 0 1\n3 CIRCULAR 0.5 0 0 0 1\n\n"
                          "[POLLUTANTS]\nsol MG/L 0 0 0 0 NO * 0 0 0\n\n"
                          "[INFLOWS]\n1 FLOW \"\" FLOW 1.0 1.0 10 \n2 sol \"\" MASS 1000 1.0 0.002 \n\n" +
                          std::string(kReport);
        ASSERT_EQ(f.run("s", inp), 0);
        std::string rpt = f.read("s.rpt");
        ASSERT_EQ(rpt.substr(0, 3), "\n  ");
        ASSERT_NE(rpt.back(), '\n');
        auto ls = lines(rpt);
        const int stride = 7 + c.periods;
        for (const std::string header : {"  Node Results", "  Link Results"}) {
            std::size_t h = 0;
            int seen = 0;
            for (std::size_t i = 0; i < ls.size(); ++i)
                if (ls[i].compare(0, 14, header) == 0) {
                    h = i;
                    ++seen;
                }
            ASSERT_EQ(seen, 1) << header;
            const bool node = header == "  Node Results";
            const int count = node ? 4 : 3;
            for (int n = 1; n <= count; ++n) {
                auto row = tokens(ls[h + n * stride]);
                ASSERT_EQ(row.size(), 7u) << header << " object " << n << " periods " << c.periods;
                EXPECT_EQ(row[0], "JAN-01-2000");
                EXPECT_EQ(ls[h + n * stride - stride + 3],
                          "  <<< " + std::string(node ? "Node " : "Link ") + std::to_string(n) + " >>>");
                // the row before the title block: the previous object's last row or the header's frame
                EXPECT_EQ(ls[h + n * stride + 1], "  ");
            }
            // the first row's time is one report step after the start
            auto first = tokens(ls[h + 8]);
            EXPECT_EQ(first[1], "01:30:00");
            auto last = tokens(ls[h + stride]);
            EXPECT_EQ(last[1], c.periods == 11 ? "16:30:00" : "01:30:00");
        }
    }
}

// ---------------------------------------------------------------- bad input

TEST(InputErrors, ClearMessageLineAndStatus) {
    const std::string base = "[TITLE]\nbad\n\n" + options("01:30:00", "01:30:00");
    struct Case {
        const char* what;
        std::string body;
        const char* message;
        const char* offending;
        const char* section;
    } cases[] = {
        {"unknown node",
         "[JUNCTIONS]\n1 10 3 0 0 0\n\n[OUTFALLS]\n2 9 FREE NO\n\n[CONDUITS]\n1 1 7 100 0.013 0 0 0 0\n\n"
         "[XSECTIONS]\n1 CIRCULAR 0.3 0 0 0 1\n",
         "undefined node 7", "1 1 7 100 0.013 0 0 0 0", "[CONDUITS]"},
        {"missing curve",
         "[JUNCTIONS]\n1 10 3 0 0 0\n\n[OUTFALLS]\n2 9 FREE NO\n\n[CONDUITS]\n1 1 2 100 0.013 0 0 0 0\n\n"
         "[XSECTIONS]\n1 CUSTOM 2 NOCURVE 0 1\n",
         "undefined curve NOCURVE", "1 CUSTOM 2 NOCURVE 0 1", "[XSECTIONS]"},
        {"non-numeric field",
         "[JUNCTIONS]\n1 10 abc 0 0 0\n\n[OUTFALLS]\n2 9 FREE NO\n\n[CONDUITS]\n1 1 2 100 0.013 0 0 0 0\n\n"
         "[XSECTIONS]\n1 CIRCULAR 0.3 0 0 0 1\n",
         "invalid number \"abc\"", "1 10 abc 0 0 0", "[JUNCTIONS]"},
    };
    for (const auto& c : cases) {
        Folder f;
        std::string inp = base + c.body;
        auto ls = lines(inp);
        int line = 0;
        for (std::size_t k = 0; k < ls.size(); ++k)
            if (ls[k] == c.offending) line = static_cast<int>(k + 1);
        ASSERT_GT(line, 0) << c.what;
        EXPECT_NE(f.run("b", inp), 0) << c.what;
        std::string rpt = f.read("b.rpt");
        std::string expect = std::string(c.message);
        EXPECT_NE(rpt.find(expect), std::string::npos) << c.what << "\n" << rpt;
        std::string where = "at line " + std::to_string(line) + " of " + c.section + " section:\n  " + c.offending;
        EXPECT_NE(rpt.find(where), std::string::npos) << c.what << "\n" << rpt;
        EXPECT_EQ(rpt.find("Node Results"), std::string::npos) << c.what;
    }
}

TEST(InputErrors, BrokenFilesNeverCrash) {
    std::string nan = "[TITLE]\nx\n\n" + options("01:00:00", "01:00:00") +
                      "[JUNCTIONS]\n1 nan 3 0 0 0\n[OUTFALLS]\n2 0 FREE\n[CONDUITS]\n1 1 2 100 0.01 0 0\n"
                      "[XSECTIONS]\n1 CIRCULAR 1\n";
    std::string zeroLen = "[TITLE]\nx\n\n" + options("01:00:00", "01:00:00") +
                          "[JUNCTIONS]\n1 1 3 0 0 0\n[OUTFALLS]\n2 0 FREE\n[CONDUITS]\n1 1 2 0 0.01 0 0\n"
                          "[XSECTIONS]\n1 CIRCULAR 1\n";
    std::string zeroDiam = "[TITLE]\nx\n\n" + options("01:00:00", "01:00:00") +
                           "[JUNCTIONS]\n1 1 3 0 0 0\n[OUTFALLS]\n2 0 FREE\n[CONDUITS]\n1 1 2 10 0.01 0 0\n"
                           "[XSECTIONS]\n1 CIRCULAR 0\n";
    std::string noOutfall = "[TITLE]\nx\n\n" + options("01:00:00", "01:00:00") +
                            "[JUNCTIONS]\n1 1 3 0 0 0\n2 0 3 0 0 0\n[CONDUITS]\n1 1 2 10 0.01 0 0\n"
                            "[XSECTIONS]\n1 CIRCULAR 1\n";
    std::string junk;
    for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 7919) % 256);
    std::string huge = "[JUNCTIONS]\n" + std::string(1 << 20, 'x') + "\n";
    std::string missingXsect = "[TITLE]\nx\n\n" + options("01:00:00", "01:00:00") +
                               "[JUNCTIONS]\n1 1 3 0 0 0\n[OUTFALLS]\n2 0 FREE\n[CONDUITS]\n1 1 2 10 0.01 0 0\n";
    // a century at half-second steps would never end
    std::string endless = "[TITLE]\nx\n\n" + options("01:00:00", "01:00:00") +
                          "[JUNCTIONS]\n1 1 3 0 0 0\n[OUTFALLS]\n2 0 FREE\n[CONDUITS]\n1 1 2 10 0.01 0 0\n"
                          "[XSECTIONS]\n1 CIRCULAR 1\n[OPTIONS]\nEND_DATE 01/01/2150\nROUTING_STEP 0.5\n"
                          "VARIABLE_STEP 0\n";
    for (const std::string& inp :
         {nan, zeroLen, zeroDiam, noOutfall, junk, huge, missingXsect, endless, std::string()}) {
        Folder f;
        EXPECT_NE(f.run("x", inp), 0);
        std::string rpt = f.read("x.rpt");
        EXPECT_NE(rpt.find("ERROR"), std::string::npos) << rpt.substr(0, 500);
    }
}

// ---------------------------------------------------------------- hot start and results file

std::string hotstartProject(const std::string& files) {
    return "[TITLE]\nhot\n\n" + options("06:00:00", "01:00:00") + "[FILES]\n" + files +
           "\n\n[JUNCTIONS]\n1 10 3 0 0 0\n2 9.9 3 0 0 0\n3 9.95 3 0 0 0\n\n[OUTFALLS]\n4 9.6 FREE NO\n\n"
           "[CONDUITS]\n1 1 2 100 0.013 0 0 0 0\n2 3 2 80 0.013 0 0 0 0\n3 2 4 100 0.013 0 0 0 0\n\n"
           "[XSECTIONS]\n1 CIRCULAR 0.3 0 0 0 1\n2 CIRCULAR 0.2 0 0 0 1\n3 CIRCULAR 0.3 0 0 0 1\n\n"
           "[POLLUTANTS]\nsol MG/L 0 0 0 0 NO * 0 0 0\n\n"
           "[INFLOWS]\n1 FLOW \"\" FLOW 1.0 1.0 12 \n3 FLOW \"\" FLOW 1.0 1.0 4 \n1 sol \"\" MASS 1000 1.0 0.002 \n\n" +
           std::string(kReport);
}

TEST(HotStart, SecondRunContinuesTheFirst) {
    Folder f;
    ASSERT_EQ(f.run("a", hotstartProject("SAVE HOTSTART hs1")), 0) << f.read("a.rpt");
    ASSERT_TRUE(fs::exists(f.path("hs1")));
    ASSERT_EQ(f.run("b", hotstartProject("USE HOTSTART hs1")), 0) << f.read("b.rpt");
    for (const char* kind : {"Node", "Link"}) {
        auto first = tables(f.read("a.rpt"), kind);
        auto second = tables(f.read("b.rpt"), kind);
        ASSERT_EQ(first.size(), second.size());
        for (auto& [name, rows] : first) {
            const auto& last = rows.back();
            const auto& next = second[name].front();
            for (std::size_t k = 2; k < last.size(); ++k)
                EXPECT_NEAR(num(next[k]), num(last[k]), 0.0015) << kind << " " << name << " field " << k;
        }
    }
    // a missing file is an error
    EXPECT_NE(f.run("c", hotstartProject("USE HOTSTART nosuchfile")), 0);
    EXPECT_NE(f.read("c.rpt").find("nosuchfile"), std::string::npos);
}

// A reader of the documented results-file layout.
struct OutFile {
    std::int32_t magic = 0, version = 0, units = 0, nSub = 0, nNode = 0, nLink = 0, nPoll = 0;
    std::vector<std::string> ids;
    std::int32_t idPos = 0, propPos = 0, resPos = 0, periods = 0, error = 0, magic2 = 0;
    std::vector<char> bytes;
    std::int32_t i32(std::size_t at) const {
        std::int32_t v;
        std::memcpy(&v, &bytes[at], 4);
        return v;
    }
    float f32(std::size_t at) const {
        float v;
        std::memcpy(&v, &bytes[at], 4);
        return v;
    }
    bool read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        if (bytes.size() < 52) return false;
        magic = i32(0);
        version = i32(4);
        units = i32(8);
        nSub = i32(12);
        nNode = i32(16);
        nLink = i32(20);
        nPoll = i32(24);
        std::size_t end = bytes.size();
        idPos = i32(end - 24);
        propPos = i32(end - 20);
        resPos = i32(end - 16);
        periods = i32(end - 12);
        error = i32(end - 8);
        magic2 = i32(end - 4);
        std::size_t p = static_cast<std::size_t>(idPos);
        for (int k = 0; k < nNode + nLink + nPoll; ++k) {
            std::int32_t n = i32(p);
            ids.emplace_back(&bytes[p + 4], &bytes[p + 4 + n]);
            p += 4 + n;
        }
        return true;
    }
    // value v of node i (or link j) in period k
    std::size_t periodSize() const { return 8 + 4 * ((6 + nPoll) * nNode + (5 + nPoll) * nLink + 14); }
    float node(int k, int i, int v) const { return f32(resPos + k * periodSize() + 8 + 4 * ((6 + nPoll) * i + v)); }
    float link(int k, int j, int v) const {
        return f32(resPos + k * periodSize() + 8 + 4 * ((6 + nPoll) * nNode + (5 + nPoll) * j + v));
    }
};

TEST(ResultsFile, ReadsBackWithTheDocumentedLayout) {
    Folder f;
    ASSERT_EQ(f.run("o", hotstartProject("")), 0) << f.read("o.rpt");
    OutFile of;
    ASSERT_TRUE(of.read(f.path("o.out")));
    EXPECT_EQ(of.magic, 516114522);
    EXPECT_EQ(of.magic2, 516114522);
    EXPECT_EQ(of.units, 4);  // LPS
    EXPECT_EQ(of.nSub, 0);
    EXPECT_EQ(of.nNode, 4);
    EXPECT_EQ(of.nLink, 3);
    EXPECT_EQ(of.nPoll, 1);
    EXPECT_EQ(of.periods, 6);
    EXPECT_EQ(of.error, 0);
    EXPECT_EQ(of.idPos, 28);
    ASSERT_EQ(of.ids.size(), 8u);
    EXPECT_EQ(of.ids[0], "1");
    EXPECT_EQ(of.ids[4], "1");
    EXPECT_EQ(of.ids[7], "sol");
    EXPECT_EQ(of.bytes.size(), of.resPos + of.periods * of.periodSize() + 24);
    // the last period agrees with the report
    auto nodes = tables(f.read("o.rpt"), "Node");
    auto links = tables(f.read("o.rpt"), "Link");
    EXPECT_NEAR(of.node(5, 1, 0), num(nodes["2"].back()[4]), 6e-4);  // depth
    EXPECT_NEAR(of.node(5, 1, 6), num(nodes["2"].back()[6]), 6e-4);  // salt
    EXPECT_NEAR(of.link(5, 2, 0), num(links["3"].back()[2]), 6e-4);  // flow
    EXPECT_NEAR(of.link(5, 2, 2), num(links["3"].back()[3]), 6e-4);  // velocity
}

}  // namespace
