// A long uniform channel filling from dry under a constant inflow. By
// kinematic-wave theory the front runs into the dry bed at the velocity Q/A
// of the normal flow behind it, so it reaches the outlet when the channel
// (and the junctions' own storage) holds L*A_n of water: T = stored / Q.
// The engine's front must arrive then (the outflow passes Q/2 within 5 %),
// and at every report time the water that came in must be the water stored
// plus the water that left. Salt that reaches a junction before the water
// must wait there and leave with the water without a spike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model.h"
#include "solver.h"

namespace {

constexpr double kH = 2.0;  // section height, m

struct Channel {
    const char* name;
    std::function<double(double)> width;  // m at height m
    double q;                             // inflow, L/s
    double slope;
};

// Width of the section at every 1 cm, as a 200-point shape curve.
std::vector<double> widths(const Channel& ch) {
    std::vector<double> w;
    for (int k = 0; k <= 200; ++k) w.push_back(ch.width(k * kH / 200.0));
    return w;
}

std::string project(const Channel& ch, int conduits, double length, double minArea, const std::string& extra,
                    const std::string& end = "06:00:00") {
    std::ostringstream o;
    o << "[TITLE]\nfront\n\n[OPTIONS]\nFLOW_UNITS LPS\nFLOW_ROUTING DYNWAVE\nSTART_DATE 01/01/2000\n"
         "START_TIME 00:00:00\nREPORT_START_DATE 01/01/2000\nREPORT_START_TIME 00:00:00\nEND_DATE 01/01/2000\n"
         "END_TIME "
      << end
      << "\nREPORT_STEP 00:01:00\nROUTING_STEP 0:00:05\nVARIABLE_STEP 0.75\n"
         "ALLOW_PONDING NO\nINERTIAL_DAMPING PARTIAL\nNORMAL_FLOW_LIMITED BOTH\nLINK_OFFSETS DEPTH\n"
         "MIN_SURFAREA "
      << minArea << "\n\n[JUNCTIONS]\n";
    o.precision(10);
    for (int i = 1; i <= conduits; ++i) o << i << " " << 10.0 + (conduits + 1 - i) * length * ch.slope << " 0 0 0 0\n";
    o << "\n[OUTFALLS]\n" << conduits + 1 << " 10 FREE NO\n\n[CONDUITS]\n";
    for (int i = 1; i <= conduits; ++i) o << i << " " << i << " " << i + 1 << " " << length << " 0.02 0 0 0 0\n";
    o << "\n[XSECTIONS]\n";
    for (int i = 1; i <= conduits; ++i) o << i << " CUSTOM " << kH << " C 0 1\n";
    o << "\n[CURVES]\n";
    const std::vector<double> w = widths(ch);
    for (int k = 0; k <= 200; ++k) o << "C " << (k == 0 ? "Shape " : "") << k / 200.0 << " " << w[k] / kH << "\n";
    o << "\n[POLLUTANTS]\nsol MG/L 0 0 0 0\n\n[INFLOWS]\n1 FLOW \"\" FLOW 1.0 1.0 " << ch.q << "\n"
      << extra << "\n[REPORT]\nNODES ALL\nLINKS ALL\n";
    return o.str();
}

// Area and wetted perimeter of the section at depth y, from its curve.
void exactSection(const Channel& ch, double y, double& a, double& p) {
    const std::vector<double> w = widths(ch);
    const double dh = kH / 200.0;
    a = 0.0;
    p = w[0];
    for (int k = 1; k <= 200 && (k - 1) * dh < y; ++k) {
        const double top = std::min(y, k * dh), f = (top - (k - 1) * dh) / dh;
        const double wt = w[k - 1] + f * (w[k] - w[k - 1]);
        a += 0.5 * (w[k - 1] + wt) * (top - (k - 1) * dh);
        p += 2.0 * std::hypot(top - (k - 1) * dh, 0.5 * (wt - w[k - 1]));
    }
}

// Normal depth of the flow by Manning's formula, by halving.
double normalDepth(const Channel& ch, double n) {
    double lo = 1e-6, hi = 1.0;
    for (int k = 0; k < 100; ++k) {
        const double y = 0.5 * (lo + hi);
        double a, p;
        exactSection(ch, y, a, p);
        (a * std::cbrt((a / p) * (a / p)) * std::sqrt(ch.slope) / n < ch.q / 1000.0 ? lo : hi) = y;
    }
    return 0.5 * (lo + hi);
}

bool run(const std::string& text, swmm::RunResults& r) {
    swmm::Project p;
    std::vector<swmm::InputError> errors;
    if (!swmm::parseProject(text, p, errors)) return false;
    std::string err;
    return swmm::simulate(p, r, err);
}

const Channel kChannels[] = {
    // a shallow sheet in a wide box: 7.5 mm of water
    {"box", [](double) { return 0.5; }, 0.5, 0.005},
    // a fissure narrowing upwards: 4 cm at the floor, 1 cm at 30 cm
    {"fissure", [](double h) { return std::max(0.04 - 0.1 * h, 0.01); }, 0.5, 0.005},
    // a floor notch as grown profiles have: a 2 cm floor, walls opening 4 cm
    // per cm of height up to 10 cm
    {"notch", [](double h) { return h <= 0.0 ? 0.02 : std::min(0.02 + 4.0 * h, 0.1); }, 0.5, 0.005},
};

class FillingFront : public ::testing::TestWithParam<Channel> {};

TEST_P(FillingFront, ArrivesWhenKinematicWaveTheorySays) {
    const Channel& ch = GetParam();
    const int conduits = 20;
    const double length = 100.0, minArea = 0.01, n = 0.02;
    swmm::RunResults r;
    ASSERT_TRUE(run(project(ch, conduits, length, minArea, ""), r));
    const double q = ch.q / 1000.0;
    const double yn = normalDepth(ch, n);
    double an, pn;
    exactSection(ch, yn, an, pn);
    const double theory = (conduits * length * an + conduits * minArea * yn) / q;

    const int out = conduits;  // the outfall's index
    double arrival = -1.0, outVolume = 0.0, prevT = 0.0, prevQ = 0.0, worst = 0.0;
    for (int k = 0; k < r.periods; ++k) {
        const double t = (k + 1) * 60.0;
        const double qo = r.nodeValue(k, out, swmm::kNodeInflow) / 1000.0;
        if (arrival < 0.0 && qo >= 0.5 * q) arrival = prevT + (0.5 * q - prevQ) / (qo - prevQ) * (t - prevT);
        outVolume += 0.5 * (prevQ + qo) * (t - prevT);
        // water in = stored + out (the outflow summed by trapezoids of the
        // one-minute reports)
        const double stored = r.sys[static_cast<std::size_t>(k) * swmm::kSysVars + 12];
        worst = std::max(worst, std::fabs(q * t - stored - outVolume) / (q * t));
        prevT = t;
        prevQ = qo;
    }
    ASSERT_GT(arrival, 0.0) << "the front never reached the outlet";
    EXPECT_NEAR(arrival / theory, 1.0, 0.05)
        << ch.name << ": front at " << arrival << " s, theory " << theory << " s (normal depth " << yn << " m)";
    EXPECT_LT(worst, 0.01) << ch.name << ": water in against water stored and out";
    // the channel ends up carrying the inflow at normal depth (midway)
    const double ym = r.nodeValue(r.periods - 1, conduits / 2, swmm::kNodeDepth);
    EXPECT_NEAR(ym, yn, 0.02 * yn) << ch.name;
}

INSTANTIATE_TEST_SUITE_P(Sections, FillingFront, ::testing::ValuesIn(kChannels),
                         [](const ::testing::TestParamInfo<Channel>& i) { return std::string(i.param.name); });

// Salt put into a junction far down the channel from the start reaches it
// long before the water. It waits there, and when the water comes it leaves
// with it: the junction never reports much more than its salt inflow makes
// with the water arriving plus the salt of the dry spell spread over the
// junction's full water (1.167 m2 up to its 2 m crown), and every gram is
// kept. (Releasing it all into the first trickle reported 10^7 mg/L.)
TEST(HeldSalt, LeavesWithTheWaterWithoutASpike) {
    const Channel& ch = kChannels[1];
    const int conduits = 20, node = 15;  // junction "16"
    const double mass = 2.0;             // mg/s
    std::ostringstream extra;
    extra << node + 1 << " sol \"\" MASS 1000 1.0 " << mass / 1000.0 << "\n";
    swmm::RunResults r;
    ASSERT_TRUE(run(project(ch, conduits, 100.0, 0.0, extra.str(), "12:00:00"), r));
    const double fullWater = 1.167 * kH * 1000.0;  // L
    double dry = -1.0, worst = 0.0;
    int judged = 0;
    for (int k = 0; k < r.periods; ++k) {
        const double qin = r.nodeValue(k, node, swmm::kNodeInflow);  // L/s
        const double c = r.nodeValue(k, node, swmm::kNodeVars);      // mg/L
        if (qin < 0.001) continue;  // a trickle below a millilitre a second is not judged
        if (dry < 0.0) dry = (k + 1) * 60.0;
        const double bound = mass / qin + mass * dry / fullWater;
        worst = std::max(worst, c / bound);
        ++judged;
    }
    EXPECT_GT(judged, 200);
    EXPECT_LT(worst, 2.0) << "the junction reported " << worst << " times what reached it";
    // the salt balance holds, and in the end the outfall carries the salt
    // inflow (the held salt flushed out within hours)
    EXPECT_LT(std::fabs(r.qual[0].error()), 0.1);
    const double cOut = r.nodeValue(r.periods - 1, conduits, swmm::kNodeVars);
    EXPECT_NEAR(cOut, mass / r.nodeValue(r.periods - 1, conduits, swmm::kNodeInflow), 0.02 * cOut);
}

}  // namespace
