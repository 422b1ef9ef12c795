// The salt steps with the flows held (the carried salt of a solved run) apply
// weights worked out once for those flows. They must give the bits of the
// routing's own salt step with the same flows: the concentrations, the salt
// held in dry junctions, the salt that leaves and the salt balance, step by
// step. The networks give every kind of tank the steps meet: conduits and
// wet junctions, an outfall, a dry junction that gathers salt, a junction
// that floods, a conduit without flow, a loop of flow, two pollutants.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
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

const char* kOptions =
    "[OPTIONS]\nFLOW_UNITS LPS\nFLOW_ROUTING DYNWAVE\nSTART_DATE 01/01/2000\n"
    "START_TIME 00:00:00\nREPORT_START_DATE 01/01/2000\nREPORT_START_TIME 00:00:00\nEND_DATE 01/01/2000\n"
    "END_TIME 06:00:00\nREPORT_STEP 01:00:00\nROUTING_STEP 0:00:05\nVARIABLE_STEP 0.75\nALLOW_PONDING NO\n"
    "INERTIAL_DAMPING PARTIAL\nNORMAL_FLOW_LIMITED BOTH\nMIN_SURFAREA 0\nLINK_OFFSETS DEPTH\n\n";

// A tree: two salted inflows join; X, raised and without water, takes salt
// only (it waits there); so does Y, lower, until the water backing up from
// C reaches it; F takes more water than its pipe carries (floods);
// D is a dead end off C (its conduit carries nothing).
const std::string kTree =
    std::string("[TITLE]\ntree\n\n") + kOptions +
    "[JUNCTIONS]\nA 10 2 0 0 0\nB 10 2 0 0 0\nC 9.8 2 0 0 0\nX 13 1 0 0 0\nY 11 1 0 0 0\n"
    "D 10.5 1 0 0 0\nF 9.5 1.5 0 0 0\n\n[OUTFALLS]\nO 9.0 FREE NO\n\n"
    "[CONDUITS]\nAC A C 150 0.013 0 0 0 0\nBC B C 120 0.013 0 0 0 0\n"
    "XC X C 80 0.013 0 0 0 0\nYC Y C 80 0.013 0 0 0 0\nCD C D 60 0.013 0 0 0 0\nCF C F 100 0.013 0 0 0 0\n"
    "FO F O 100 0.013 0 0 0 0\n\n"
    "[XSECTIONS]\nAC CIRCULAR 0.4 0 0 0 1\nBC CIRCULAR 0.4 0 0 0 1\nXC CIRCULAR 0.2 0 0 0 1\nYC CIRCULAR 0.2 0 0 0 1\n"
    "CD CIRCULAR 0.2 0 0 0 1\nCF CIRCULAR 0.5 0 0 0 1\nFO CIRCULAR 0.1 0 0 0 1\n\n"
    "[POLLUTANTS]\nsol MG/L 0 0 0 0 NO * 0 0 0\n\n"
    "[INFLOWS]\nA FLOW \"\" FLOW 1.0 1.0 20\nB FLOW \"\" FLOW 1.0 1.0 15\n"
    "A sol \"\" CONCEN 1.0 1.0 5\nB sol \"\" MASS 1000 1.0 0.02\nX sol \"\" MASS 1000 1.0 0.003\nY sol \"\" MASS 1000 1.0 0.003\n"
    "\n[REPORT]\nINPUT NO\nNODES ALL\nLINKS ALL\n";

// The tree with F's flood standing in a pond above it.
std::string ponded() {
    std::string t = kTree;
    auto at = t.find("ALLOW_PONDING NO");
    t.replace(at, 16, "ALLOW_PONDING YES");
    at = t.find("F 9.5 1.5 0 0 0");
    t.replace(at, 15, "F 9.5 1.5 0 0 50");
    return t;
}
const std::string kPonded = ponded();

// Water in a loop (A feeds D both by C and straight), with two pollutants.
const std::string kLoop = std::string("[TITLE]\nloop\n\n") + kOptions +
                          "[JUNCTIONS]\nA 10 3 0 0 0\nB 10 3 0 0 0\nC 9.9 3 0 0 0\nD 9.8 3 0 0 0\n\n"
                          "[OUTFALLS]\nO 9.0 FREE NO\n\n"
                          "[CONDUITS]\nAB A B 200 0.013 0 0 0 0\nAC A C 150 0.013 0 0 0 0\nBC B C 150 0.013 0 0 0 0\n"
                          "CD C D 100 0.013 0 0 0 0\nAD A D 300 0.013 0.2 0 0 0\nDO D O 100 0.013 0 0 0 0\n\n"
                          "[XSECTIONS]\nAB CIRCULAR 0.4 0 0 0 1\nAC CIRCULAR 0.3 0 0 0 1\nBC CIRCULAR 0.3 0 0 0 1\n"
                          "CD CIRCULAR 0.4 0 0 0 1\nAD CIRCULAR 0.3 0 0 0 1\nDO CIRCULAR 0.2 0 0 0 1\n\n"
                          "[POLLUTANTS]\nsol MG/L 0 0 0 0 NO * 0 0 0\ntwo MG/L 0 0 0 0 NO * 0 0 0\n\n"
                          "[INFLOWS]\nA FLOW \"\" FLOW 1.0 1.0 30\nB FLOW \"\" FLOW 1.0 1.0 10\n"
                          "A sol \"\" CONCEN 1.0 1.0 5\nB two \"\" MASS 1000 1.0 0.01\n"
                          "\n[REPORT]\nINPUT NO\nNODES ALL\nLINKS ALL\n";

Project read(const std::string& text) {
    const fs::path file = fs::temp_directory_path() / ("salt_held_" + std::to_string(::getpid()) + ".inp");
    std::ofstream(file) << text;
    Project p;
    std::vector<InputError> errors;
    const bool ok = readProject(file.string(), p, errors);
    fs::remove(file);
    EXPECT_TRUE(ok) << (errors.empty() ? "" : errors.front().message);
    return p;
}

// A run state routed for `routed` seconds, then with its hydraulics held
// as they are (both time levels the same), as a solved run holds them.
void routedAndHeld(sim::RunState& s, double routed) {
    run_start::startRun(s);
    while (s.ck.t < routed - 1e-6) {
        const double dt = std::min(sim::courantStep(s), routed - s.ck.t);
        sim::routeStep(s, dt);
        s.ck.t += dt;
    }
    sim::Hydraulics& hy = s.hy;
    hy.yOld = hy.y;
    hy.qOld = hy.q;
    hy.sa1Old = hy.sa1;
    hy.sa2Old = hy.sa2;
    hy.latOld = hy.lat;
    s.ql.latMassOld = s.ql.latMass;
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

int node(const sim::RunState& s, const char* name) {
    for (std::size_t i = 0; i < s.p.nodes.size(); ++i)
        if (s.p.nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

// Steps of the salt on `held` (the weights kept) and on `plain` (the
// routing's own step), from the same state; `change` may alter the
// hydraulics of both, or the time step, before a step. Every step must
// leave the same bits. Returns the steps the kept weights served.
template <class Change>
int compareSteps(sim::RunState& held, sim::RunState& plain, int steps, Change change) {
    int served = 0;
    double dt = 5.0;
    for (int n = 0; n < steps; ++n) {
        change(held, n, dt);
        change(plain, n, dt);
        const bool ready = held.ql.fixed.ready;
        held.ql.carrying = true;
        sim::routeQuality(held, dt);
        held.ql.carrying = false;
        sim::routeQuality(plain, dt);
        if (ready && held.ql.fixed.ready) ++served;
        EXPECT_TRUE(sameBits(held.ql.c, plain.ql.c)) << "step " << n;
        EXPECT_TRUE(sameBits(held.ql.held, plain.ql.held)) << "step " << n;
        EXPECT_TRUE(sameBits(held.ql.gone, plain.ql.gone)) << "step " << n;
        for (std::size_t pl = 0; pl < held.r.qual.size(); ++pl) {
            EXPECT_TRUE(sameBits(held.r.qual[pl].inflow, plain.r.qual[pl].inflow)) << "step " << n;
            EXPECT_TRUE(sameBits(held.r.qual[pl].outflow, plain.r.qual[pl].outflow)) << "step " << n;
            EXPECT_TRUE(sameBits(held.r.qual[pl].flooding, plain.r.qual[pl].flooding)) << "step " << n;
        }
        if (::testing::Test::HasFailure()) return served;
        held.ck.t += dt;
        plain.ck.t += dt;
    }
    return served;
}

TEST(SaltHeld, KeptWeightsGiveTheBitsOfTheRoutingsStep) {
    const struct {
        const char* what;
        const std::string* inp;
        double routed;  // s of routing before the flows are held
        bool served;    // whether the kept weights serve (else the routing's step is taken)
    } cases[] = {
        {"tree, filling", &kTree, 600.0, true},
        {"tree, settled", &kTree, 4 * 3600.0, true},
        {"tree, F ponded", &kPonded, 4 * 3600.0, true},
        {"loop of two pollutants", &kLoop, 3600.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Project p = read(*c.inp);
        RunResults rHeld, rPlain;
        sim::RunState held(p, rHeld);
        routedAndHeld(held, c.routed);
        sim::RunState plain(p, rPlain);
        routedAndHeld(plain, c.routed);
        if (c.inp == &kPonded) {
            const int f = node(held, "F");
            ASSERT_GT(held.hy.y[f], held.nw.yFull[f]);  // the pond holds water
        }
        const int served = compareSteps(held, plain, 400, [](sim::RunState&, int, double&) {});
        if (c.served)
            EXPECT_GE(served, 398);
        else
            EXPECT_EQ(served, 0);
    }
}

// The tree's tanks of every kind take part: salt waits in X, Y lets go
// the salt that waited there, F floods and its salt goes with the flood
// water, the outfall lets salt go.
TEST(SaltHeld, TreeHasEveryKindOfTank) {
    const Project p = read(kTree);
    RunResults r;
    sim::RunState s(p, r);
    routedAndHeld(s, 4 * 3600.0);
    const int x = node(s, "X"), y = node(s, "Y"), f = node(s, "F"), o = node(s, "O");
    ASSERT_GE(std::min({x, y, f, o}), 0);
    ASSERT_GT(s.hy.ovf[f], 0.0);
    for (int n = 0; n < 3; ++n) {
        s.ql.carrying = true;
        sim::routeQuality(s, 5.0);
        s.ql.carrying = false;
    }
    ASSERT_TRUE(s.ql.fixed.ready);
    EXPECT_GT(s.ql.held[x], 0.0);
    EXPECT_EQ(s.ql.fixed.kind[x], 2);
    EXPECT_GT(s.ql.held[y], 0.0);
    EXPECT_GT(s.ql.c[y], 0.0);
    EXPECT_EQ(s.ql.fixed.kind[y], 1);
    EXPECT_EQ(s.ql.fixed.kind[f], 1);
    EXPECT_GT(s.ql.gone[f], 0.0);
    EXPECT_GT(s.ql.gone[o], 0.0);
}

// Hydraulics that differ in a single bit (or a step of another length)
// between held steps are not the ones the weights were found for: the
// weights are found again, and the bits stay the routing's.
TEST(SaltHeld, OtherFlowsFindTheWeightsAgain) {
    const Project p = read(kTree);
    const struct {
        const char* what;
        void (*alter)(sim::RunState&, double&);
    } cases[] = {
        {"a flow", [](sim::RunState& s, double&) { s.hy.q[0] = std::nextafter(s.hy.q[0], 1.0); }},
        {"a depth", [](sim::RunState& s, double&) { s.hy.y[2] *= 1.5; }},
        {"an area", [](sim::RunState& s, double&) { s.hy.sa1Old[4] = s.hy.sa1[4] *= 0.99; }},
        {"a lateral salt", [](sim::RunState& s, double&) { s.ql.latMass[0] *= 2.0; }},
        {"the step", [](sim::RunState&, double& dt) { dt *= 0.75; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunResults rHeld, rPlain;
        sim::RunState held(p, rHeld);
        routedAndHeld(held, 1800.0);
        sim::RunState plain(p, rPlain);
        routedAndHeld(plain, 1800.0);
        // the change every 50th step, for both runs alike
        int changes = 0;
        const int served = compareSteps(held, plain, 300, [&](sim::RunState& s, int n, double& dt) {
            if (n % 50 != 25) return;
            double dtOther = dt;
            c.alter(s, dtOther);
            if (&s == &held) dt = dtOther, ++changes;
        });
        ASSERT_EQ(changes, 6);
        EXPECT_GE(served, 280);
        EXPECT_LT(served, 300);
    }
}

}  // namespace
