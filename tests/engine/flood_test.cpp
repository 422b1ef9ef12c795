// A junction fed more than its conduit carries: it fills to its full depth
// and the rest floods (or, with ponding allowed, stands above it), and no
// water is lost on the way. A junction 400 L/s into a 0.3 m pipe used to
// stand at depth 0 all run, its Newton step swinging between an empty node
// and one near the crown, and the water the pipe did not take vanished
// (a flow balance error of 99 %).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "model.h"
#include "solver.h"

namespace {

// One junction (invert 10 m, `depth` deep, `ponded` m2 of pond) fed `inflow`
// L/s into a 0.3 m pipe 200 m long that falls 0.2 m to a free outfall; six
// hours with reports every hour.
std::string pipeProject(double inflow, double depth, const std::string& minSurfArea, bool ponding, double ponded) {
    std::string minArea = minSurfArea.empty() ? "" : "MIN_SURFAREA " + minSurfArea + "\n";
    return "[TITLE]\nflood\n\n[OPTIONS]\nFLOW_UNITS LPS\nFLOW_ROUTING DYNWAVE\nSTART_DATE 01/01/2000\n"
           "START_TIME 00:00:00\nREPORT_START_DATE 01/01/2000\nREPORT_START_TIME 00:00:00\nEND_DATE 01/01/2000\n"
           "END_TIME 06:00:00\nREPORT_STEP 01:00:00\nROUTING_STEP 0:00:05\nVARIABLE_STEP 0.75\nALLOW_PONDING " +
           std::string(ponding ? "YES" : "NO") + "\nINERTIAL_DAMPING PARTIAL\nNORMAL_FLOW_LIMITED BOTH\n" + minArea +
           "LINK_OFFSETS DEPTH\n\n[JUNCTIONS]\n1 10 " + std::to_string(depth) + " 0 0 " + std::to_string(ponded) +
           "\n\n[OUTFALLS]\n2 9.8 FREE NO\n\n[CONDUITS]\n1 1 2 200 0.013 0 0 0 0\n\n[XSECTIONS]\n"
           "1 CIRCULAR 0.3 0 0 0 1\n\n[INFLOWS]\n1 FLOW \"\" FLOW 1.0 1.0 " +
           std::to_string(inflow) + "\n";
}

swmm::RunResults route(const std::string& text) {
    swmm::Project p;
    std::vector<swmm::InputError> errors;
    EXPECT_TRUE(swmm::parseProject(text, p, errors)) << text;
    swmm::RunResults r;
    std::string error;
    EXPECT_TRUE(swmm::simulate(p, r, error)) << error;
    return r;
}

struct FloodCase {
    const char* what;
    double inflow;  // L/s
    double depth;   // m, the junction's full depth
    const char* minSurfArea;
    bool ponding;
    double ponded;  // m2
};

void PrintTo(const FloodCase& c, std::ostream* os) { *os << c.what; }

class FedJunction : public ::testing::TestWithParam<FloodCase> {};

// The water balance holds; a junction without a pond stands at its full depth
// with inflow less the pipe's flow flooding, and that flow is what the pipe
// carries from a full junction: the same junction made deeper and fed just
// that flow stands at the full depth.
TEST_P(FedJunction, FillsAndFloodsWhatThePipeCannotTake) {
    const FloodCase& c = GetParam();
    const swmm::RunResults r = route(pipeProject(c.inflow, c.depth, c.minSurfArea, c.ponding, c.ponded));
    ASSERT_GT(r.periods, 0);
    const int last = r.periods - 1;
    EXPECT_LT(std::fabs(r.flow.error()), 0.02) << "flow balance error, %";
    const double y = r.nodeValue(last, 0, swmm::kNodeDepth);
    const double flood = r.nodeValue(last, 0, swmm::kNodeFlooding);
    const double q = r.linkValue(last, 0, swmm::kLinkFlow);
    EXPECT_NEAR(r.flow.flooding, r.nodeStats[0].floodVol, 1e-9 * r.flow.inflow);
    if (c.ponding) {
        // the surplus stands in the pond: nothing floods, and what the run
        // holds at the end is the pond's water over the full depth (the
        // junction's and pipe's own water under 10 m3)
        EXPECT_GT(y, c.depth + 0.5);
        EXPECT_EQ(r.flow.flooding, 0.0);
        EXPECT_NEAR(r.flow.finalStore, c.ponded * (y - c.depth), 10.0);
        EXPECT_GT(q, 67.0) << "the pond's head drives more through the pipe than a full junction";
        return;
    }
    EXPECT_NEAR(y, c.depth, 1e-9) << "the junction is full";
    EXPECT_GT(flood, 0.0);
    EXPECT_NEAR(flood, c.inflow - q, 0.01) << "flooding is the inflow less the pipe's flow";
    EXPECT_NEAR(r.flow.flooding, r.flow.inflow - r.flow.outflow - r.flow.finalStore, 1e-3 * r.flow.inflow);
    const swmm::RunResults check = route(pipeProject(q, c.depth + 5.0, c.minSurfArea, false, 0.0));
    EXPECT_EQ(check.flow.flooding, 0.0);
    EXPECT_NEAR(check.nodeValue(check.periods - 1, 0, swmm::kNodeDepth), c.depth, 0.002)
        << "the junction fed " << q << " L/s";
}

INSTANTIATE_TEST_SUITE_P(Flooding, FedJunction,
                         ::testing::Values(FloodCase{"fourHundredIntoOneMetre", 400, 1.0, "0", false, 0},
                                           FloodCase{"fourHundredIntoHalfAMetre", 400, 0.5, "0", false, 0},
                                           FloodCase{"fourHundredIntoThreeMetres", 400, 3.0, "0", false, 0},
                                           FloodCase{"hundredIntoOneMetre", 100, 1.0, "0", false, 0},
                                           FloodCase{"defaultArea", 400, 1.0, "", false, 0},
                                           FloodCase{"tinyArea", 400, 1.0, "0.01", false, 0},
                                           FloodCase{"tinyAreaHundred", 100, 1.0, "0.01", false, 0},
                                           FloodCase{"largeArea", 400, 1.0, "5", false, 0},
                                           FloodCase{"ponded", 400, 1.0, "0", true, 1000}),
                         [](const ::testing::TestParamInfo<FloodCase>& i) { return std::string(i.param.what); });

// A junction whose pipe carries its inflow below the full depth keeps it all
// moving: no flooding, the pipe's flow the inflow, the balance kept.
TEST(FedJunction, CarriesWhatThePipeCanTake) {
    for (double inflow : {20.0, 60.0}) {
        const swmm::RunResults r = route(pipeProject(inflow, 2.0, "0", false, 0.0));
        ASSERT_GT(r.periods, 0);
        const int last = r.periods - 1;
        EXPECT_LT(std::fabs(r.flow.error()), 0.02) << inflow;
        EXPECT_EQ(r.flow.flooding, 0.0) << inflow;
        EXPECT_LT(r.nodeValue(last, 0, swmm::kNodeDepth), 2.0) << inflow;
        EXPECT_NEAR(r.linkValue(last, 0, swmm::kLinkFlow), inflow, 0.01) << inflow;
    }
}

// Salt that comes with the water mixes into a pond as into the junction
// under it: the salt balance holds as the water's does. (The salt counted a
// junction's water only up to its crown, so a ponded run lost 23 % of its
// salt at 100 L/s and 66 % at 400.)
TEST(FedJunction, PondKeepsItsSalt) {
    for (double inflow : {100.0, 400.0}) {
        std::string text = pipeProject(inflow, 1.0, "0", true, 1000.0);
        const std::string inflows = "[INFLOWS]\n";
        text.replace(text.find(inflows), inflows.size(),
                     "[POLLUTANTS]\nsol MG/L 0 0 0 0 NO * 0 0 0\n\n" + inflows + "1 sol \"\" MASS 1000 1.0 0.002\n");
        const swmm::RunResults r = route(text);
        ASSERT_GT(r.periods, 0);
        ASSERT_EQ(r.qual.size(), 1u);
        EXPECT_GT(r.nodeValue(r.periods - 1, 0, swmm::kNodeDepth), 1.2) << inflow << ": the pond holds water";
        EXPECT_LT(std::fabs(r.flow.error()), 0.02) << inflow;
        EXPECT_LT(std::fabs(r.qual[0].error()), 0.1) << inflow << ": salt balance error, %";
    }
}

}  // namespace
