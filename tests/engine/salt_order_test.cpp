// The salt of a routing step does not depend on what the steps before it kept
// to spare work (the order the tanks were solved in, the tanks left stale by
// it, a repeated step's inputs): from the same state, a run state that keeps
// them and one that has forgotten them give the same concentrations to the
// bit. The network's flows turn back and forth (two inflows in opposite
// hourly patterns at the two ends of a loop), so that the order is found
// again, serves again and goes stale again many times, and a conduit fills
// from a node its own flow feeds (the tanks lag and settle).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model.h"
#include "run_start.h"
#include "runstate.h"
#include "solver.h"

namespace {

namespace fs = std::filesystem;
using namespace swmm;

const char* kLoop =
    "[TITLE]\nloop\n\n[OPTIONS]\nFLOW_UNITS LPS\nFLOW_ROUTING DYNWAVE\nSTART_DATE 01/01/2000\n"
    "START_TIME 00:00:00\nREPORT_START_DATE 01/01/2000\nREPORT_START_TIME 00:00:00\nEND_DATE 01/01/2000\n"
    "END_TIME 06:00:00\nREPORT_STEP 01:00:00\nROUTING_STEP 0:00:05\nVARIABLE_STEP 0.75\nALLOW_PONDING NO\n"
    "INERTIAL_DAMPING PARTIAL\nNORMAL_FLOW_LIMITED BOTH\nMIN_SURFAREA 0\nLINK_OFFSETS DEPTH\n\n"
    "[JUNCTIONS]\nA 10 3 0 0 0\nB 10 3 0 0 0\nC 9.9 3 0 0 0\nD 9.8 3 0 0 0\n\n[OUTFALLS]\nO 9.0 FREE NO\n\n"
    "[CONDUITS]\nAB A B 200 0.013 0 0 0 0\nAC A C 150 0.013 0 0 0 0\nBC B C 150 0.013 0 0 0 0\n"
    "CD C D 100 0.013 0 0 0 0\nAD A D 300 0.013 0.2 0 0 0\nDO D O 100 0.013 0 0 0 0\n\n"
    "[XSECTIONS]\nAB CIRCULAR 0.4 0 0 0 1\nAC CIRCULAR 0.3 0 0 0 1\nBC CIRCULAR 0.3 0 0 0 1\n"
    "CD CIRCULAR 0.4 0 0 0 1\nAD CIRCULAR 0.3 0 0 0 1\nDO CIRCULAR 0.2 0 0 0 1\n\n"
    "[POLLUTANTS]\nsol MG/L 0 0 0 0 NO * 0 0 0\n\n"
    "[PATTERNS]\nUP HOURLY 2 0.1 2 0.1 2 0.1\nUP 2 0.1 2 0.1 2 0.1\nUP 2 0.1 2 0.1 2 0.1\nUP 2 0.1 2 0.1 2 0.1\n"
    "DN HOURLY 0.1 2 0.1 2 0.1 2\nDN 0.1 2 0.1 2 0.1 2\nDN 0.1 2 0.1 2 0.1 2\nDN 0.1 2 0.1 2 0.1 2\n\n"
    "[INFLOWS]\nA FLOW \"\" FLOW 1.0 1.0 30 UP\nB FLOW \"\" FLOW 1.0 1.0 30 DN\n"
    "A sol \"\" CONCEN 1.0 1.0 5 UP\nB sol \"\" MASS 1000 1.0 0.01 \n\n"
    "[REPORT]\nINPUT NO\nNODES ALL\nLINKS ALL\n";

// The run state at the start of a run of the project (as the run loop sets it up).
void start(sim::RunState& s, bool shutLips) {
    run_start::startRun(s);
    s.hy.shutLips = shutLips;
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST(SaltOrder, KeptOrderGivesTheBitsOfAFreshState) {
    const fs::path file = fs::temp_directory_path() / ("salt_order_" + std::to_string(::getpid()) + ".inp");
    {
        std::ofstream o(file);
        o << kLoop;
    }
    Project p;
    std::vector<InputError> errors;
    ASSERT_TRUE(readProject(file.string(), p, errors)) << (errors.empty() ? "" : errors.front().message);
    fs::remove(file);
    for (const bool shutLips : {false, true}) {
        RunResults r;
        sim::RunState s(p, r);
        start(s, shutLips);
        int found = 0, reused = 0, staleReused = 0, lagged = 0;
        const double total = 6 * 3600.0;
        long step = 0;
        while (s.ck.t < total - 1e-6) {
            const double dt = std::min(sim::courantStep(s), total - s.ck.t);
            // the same state without anything kept from the steps before
            RunResults rFresh = r;
            sim::RunState fresh(p, rFresh);
            fresh.nw = s.nw;
            fresh.hy = s.hy;
            fresh.ql = s.ql;
            fresh.ck = s.ck;
            fresh.st = s.st;
            fresh.ql.ordered = false;
            fresh.ql.staleKept = false;
            fresh.ql.last.kept = false;
            sim::routeStep(s, dt);
            sim::routeStep(fresh, dt);
            ++step;
            ASSERT_TRUE(sameBits(s.ql.c, fresh.ql.c)) << "step " << step << " (lip cure " << shutLips << ")";
            ASSERT_TRUE(sameBits(s.ql.held, fresh.ql.held)) << "step " << step;
            ASSERT_EQ(rFresh.qual[0].outflow, r.qual[0].outflow) << "step " << step;
            (s.ql.sameOrder ? reused : found) += 1;
            if (s.ql.lagged) {
                ++lagged;
                if (s.ql.sameStale) ++staleReused;
            }
            s.ck.t += dt;
        }
        // the run took each way many times
        EXPECT_GT(found, 5) << shutLips;
        EXPECT_GT(reused, 100) << shutLips;
        EXPECT_GT(lagged, 100) << shutLips;
        EXPECT_GT(staleReused, 50) << shutLips;
    }
}

}  // namespace
