// The state of one run and the stages that work on it.
//
// A run keeps everything in one RunState: the network as the run uses it
// (fixed once set up), the hydraulic state, the salt in every tank, the clock
// and time-step scheme, the steady-ending watch and what a hot start file
// carried over; the statistics and reported values go straight into the
// RunResults. Each stage has its own file and works on the state it is
// handed:
//   network.cpp     the network from the project, the lateral inflows
//   routing.cpp     the initial state and one routing step (flows, depths,
//                   overflow and the flow balance)
//   quality.cpp     the salt carried by one routed step, the salt balance
//   statistics.cpp  the run's statistics and the reported values
//   steady.cpp      the steady ending and the steps that only carry the state
//   hotstart.cpp    the hot start file
//   solver.cpp      the run loop, which calls the stages in turn
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model.h"
#include "solver.h"

namespace swmm::sim {

constexpr double kMinReportDepth = 0.003;  // m: below this a conduit's velocity is reported as 0
constexpr double kDryEnd = 1e-6;           // m: a conduit end this shallow counts as dry

// A lateral inflow as the run applies it.
struct LatFlow {
    int node;
    int pollutant;
    InflowType type;
    double value;  // base value in SI (flow m3/s, mass conc*m3/s, or concentration)
    int pattern;
};

// The network, fixed for the run. Conduits are held in their internal
// orientation: u the upstream (higher) end, d the downstream end.
struct Network {
    int nN = 0, nL = 0, nP = 0;
    // nodes
    std::vector<double> shaft, invert, yFull, crown, minArea, pondArea;
    std::vector<double> rim;  // the stated depth or the crown, the higher (statistics.cpp)
    std::vector<char> isOutfall;
    std::vector<int> adjStart, adjLink;  // CSR: links at each node
    std::vector<signed char> adjSign;    // +1: the conduit flows into the node (its downstream end)
    // conduits
    std::vector<int> u, d;
    std::vector<int> dir;  // -1 where the file's first end is the lower one
    std::vector<double> invL, gn2, aFull, aSlot, wSlot, cQnA, L, rough, z1, z2, slope, H, invH, cA, cW, cQc, cQn, qMax,
        qFull;
    std::vector<double> halfL;  // 0.5 * L, the share of a conduit's length at each end
    std::vector<double> wDry;   // storage width of an end at its invert (see storeEnd in routing.cpp)
    // per conduit, the levels its critical and normal factor were last found
    // in (endLimitDepth): only a first guess, the depths do not depend on it
    mutable std::vector<int> levelHint;
    std::vector<const SectionTable*> tbl;
    // inflows
    std::vector<LatFlow> inflows;
    bool patterned = false;  // an inflow follows a time pattern
};

// Depths, flows and storage: the current time level and the old one.
struct Hydraulics {
    // nodes
    std::vector<double> y, yOld, lat, latOld, netOld, net, ovf, vol, volOld;
    std::vector<char> converged;  // scratch flag per node
    // conduits
    std::vector<double> q, qOld, aMid, aOld, y1, y2, dqdh, sa1, sa2, sw1, sw2, sa1Old, sa2Old, fr, yLim;
    // the mean depth of a conduit's last flow and its area and width there
    // (NaN: none yet)
    std::vector<double> midAt, midA, midW;
    // SWMM5_SHUT_DRY_LIPS=1: no more flow over a dry end's lip than the
    // water above it pours over (none below it), a raised end that a flow
    // leaves by at least at critical depth (routing.cpp)
    bool shutLips = false;
};

// Salt: tanks 0..nN-1 are the nodes, nN..nN+nL-1 the conduits.
struct Quality {
    std::vector<double> c, cNew;        // [tank][pollutant]
    std::vector<double> held;           // [node][pollutant] mass waiting in a dry node
    std::vector<double> heldOld;        // held at the start of a step
    std::vector<double> fill;           // [link][end] water filling (draining if < 0) each end in a step
    std::vector<double> gone;           // [node][pollutant] salt leaving by an outfall or flooding in a step
    std::vector<int> order;             // tanks in the order a step solved them
    std::vector<signed char> orderDir;  // [link] the direction of its mean flow (+1, -1, 0) for that order
    bool ordered = false;               // order holds the order for orderDir
    bool sameOrder = false;             // this step's directions are orderDir: the order serves again
    // the tanks stale after an ordered pass in that order, and for which
    // conduit ends filling ([link] 1: upstream, 2: downstream)
    std::vector<char> staleAtStart;
    std::vector<signed char> staleFills;
    bool staleKept = false;                   // staleAtStart holds them for orderDir and staleFills
    bool sameStale = false;                   // this step's are those
    std::vector<double> prev;                 // [pollutant] scratch
    bool lagged = false;                      // a tank was solved before one that feeds it
    std::vector<double> latMass, latMassOld;  // [node][pollutant] mass rate (conc * m3/s)
    std::vector<double> fU;                   // mean conduit flows over the step
    std::vector<int> indeg, queue;
    std::vector<long> solvedAt, changedAt;  // [tank] when last solved, when its values last changed
    long stamp = 0;
    std::vector<char> done;
    std::vector<char> due;  // [tank] a tank it reads has changed since it was solved (quality.cpp)
    // A step solved with every input the same as the last one gives the
    // same concentrations: when the last solve left every tank as it was,
    // its inputs are kept, and a step with the very same inputs (the same
    // bits) is not solved again (quality.cpp).
    struct Inputs {
        bool kept = false;
        double dt = 0.0;
        std::vector<double> y, yOld, lat, latOld, ovf, q, qOld, sa1, sa2, sa1Old, sa2Old, latMass, latMassOld, c, held;
    } last;
    // Steps with the flows held (the carried salt, steadysolve.cpp): every
    // weight of the salt step follows from the hydraulics and the time step
    // alone, so they are worked out once, from a step solved as usual, and
    // the following steps with the same hydraulics (to the bit) only apply
    // them, in the same order and with the same operations (quality.cpp).
    bool carrying = false;  // this step holds the flows of the last one
    Inputs carried;         // the hydraulics the weights are for (c and held unused), and dt
    struct FixedStep {
        bool ready = false;
        std::vector<signed char> kind;  // [tank] 0 conduit, 1 wet node, 2 solved as usual
        std::vector<double> a, lat, w;  // [tank] weight of its own salt, lateral salt in, water it mixes into
        std::vector<double> ovf;        // [tank] a node's flooding rate
        std::vector<int> src;           // [tank] a conduit's feeding node (-1: none)
        std::vector<double> srcF;       // [tank] the water it takes from there
        std::vector<int> feedStart;     // [node + 1] a node's feeding conduits in feedTank/feedF
        std::vector<int> feedTank;
        std::vector<double> feedF;
    } fixed;
};

// The clock and the time-step scheme.
struct Clock {
    double t = 0.0;      // s from the start
    double start = 0.0;  // date of the start
    long stepNo = 0;
    double lastDt = -1.0;
    double lastCourant = -1.0;
    int steadyRun = 0;      // steps in a row in which nothing moved
    long lastHour = -1;     // hour of the last pattern factors
    bool heldStep = false;  // the last step held the hydraulics as they were
};

// What the statistics of a step add when the state is one they have already
// counted (statistics.cpp): no maximum or minimum can change, only the sums
// over time go on. The nodes and conduits whose terms are not zero (an
// addition of zero leaves a sum as it is).
struct StillSums {
    std::vector<double> inflow;       // [node] total inflow
    std::vector<int> fullLinks;       // conduits full at an end
    std::vector<int> depth, lat, in;  // nodes with water, lateral inflow, any inflow
    std::vector<int> sur, flood;      // junctions surcharged, flooding
    std::vector<int> out;             // outfalls with outflow
};

// One set of watched values over windows of steps (steady.cpp).
struct SteadyWatch {
    bool armed = false;    // the whole watch runs (the depth and flow gate passed)
    bool started = false;  // the first window has begun
    int steps = 0;         // steps in the current window
    int passes = 0;        // windows in a row that passed
    double since = 0.0;    // time the window began
    std::vector<double> lo, hi, ratePrev, ratePrev2, cur;
    std::vector<unsigned char> kind;  // per value: decimals, +4 signed, +16 depth or flow, 8 and 9 special
};

// Steady ending: the printed values are watched over windows of steps; when
// none of them can change before the end of the run the remaining steps only
// carry the state forward.
struct Steady {
    bool steadyEndOn = true;  // SWMM5_NO_STEADY_END turns it off
    bool fixedChecked = false, inflowsFixed = false;
    long checkedHour = -1;
    SteadyWatch gate;
    long watchSample = 0;
    SteadyWatch watch;
    bool coasting = false;
    std::vector<double> goneRate;  // [node][pollutant] salt leaving per second while coasting
    bool coastReady = false;       // the statistics of coasting steps are prepared
    StillSums coastSums;           // what a coasting step adds to them
    // the steady solve: the salt is routed step by step with the flows held
    // until the run ends at saltCarriedTo s (steadysolve.cpp)
    bool saltCarried = false;
    double saltCarriedTo = 0.0;
};

// Time-step state read from a hot start file that holds the full state.
struct HotScheme {
    bool full = false;
    int steadyRun = 0;
    double lastCourant = -1.0, lastDt = -1.0;
    long stepNo = 0;
};

struct HotStart {
    HotScheme scheme;
    std::uint64_t print = 0;  // networkPrint, once worked out (the network does not change in a run)
    bool printed = false;
};

// The state a held step (routing.cpp) counted into the statistics: a held
// step after it with the same state to the bit adds only the sums.
struct CountedState {
    bool kept = false;
    std::vector<double> y, lat, ovf, net, q, y1, y2, aMid;
    StillSums sums;
};

struct RunState {
    RunState(const Project& project, RunResults& results) : p(project), r(results) {}
    const Project& p;
    RunResults& r;  // statistics and reported values
    Network nw;
    Hydraulics hy;
    Quality ql;
    Clock ck;
    Steady st;
    HotStart hs;
    CountedState counted;
};

// ---------------------------------------------------------------- network.cpp
void setupNetwork(RunState& s);
double patternFactor(const Pattern& pt, double date);
void lateralInflows(RunState& s, double date);

// A conduit's section at depth y.
inline SectionValues sec(const Network& nw, int j, double y) {
    SectionValues v = sectionAt(*nw.tbl[j], y * nw.invH[j]);
    v.a *= nw.cA[j];
    v.w *= nw.cW[j];
    v.r *= nw.H[j];
    return v;
}

// The same, and the interpolated area's rate of change with relative depth
// there (areaSlope of the table at the same relative depth).
inline SectionValues secAndSlope(const Network& nw, int j, double y, double& slope) {
    const SectionTable& t = *nw.tbl[j];
    const double yr = y * nw.invH[j];
    SectionValues v = sectionAt(t, yr);
    slope = areaSlope(t, yr);
    v.a *= nw.cA[j];
    v.w *= nw.cW[j];
    v.r *= nw.H[j];
    return v;
}

// Water a junction holds in its own minimum area at depth y: none above its
// crown (the highest connected crown).
inline double junctionWater(const Network& nw, int i, double y) { return nw.minArea[i] * std::min(y, nw.shaft[i]); }

// The water a junction holds at depth y in itself, apart from its conduits'
// ends: its minimum area, and the pond above its full depth where ponding is
// allowed. The volume balance counts it, and the salt mixes into all of it (a
// conduit's ends are tanks of the conduit).
inline double junctionTankWater(const Network& nw, int i, double y) {
    double v = junctionWater(nw, i, y);
    if (y > nw.yFull[i] && nw.pondArea[i] > 0.0) v += nw.pondArea[i] * (y - nw.yFull[i]);
    return v;
}

// ---------------------------------------------------------------- routing.cpp
void initialState(RunState& s);
void startStorage(RunState& s);
double courantStep(const RunState& s);
void routeStep(RunState& s, double dt);
bool shutLipsWanted();

// A conduit's end depths and inertial weight, shared by the routing and the
// steady solve (the same discrete equations): the lower of its critical and
// normal depths for flow q, its normal depth for q, and the weight of the
// inertial terms at Froude number fr.
double endLimitDepth(const Network& nw, int j, double q);
double normalDepth(const Network& nw, int j, double q);
double inertialWeight(int damping, double fr, bool full);
// The lip cure's end laws (hy.shutLips), shared with the steady solve: a
// raised end that flow qi leaves by at least at its critical depth while the
// water beside it does not submerge the fall (y1, y2, h1, h2 the end depths
// and heads, raised where it applies), and the most that leaves conduit j
// over the lip of a dry end with the water e above the lip.
void criticalEnd(const Network& nw, int j, double qi, double& y1, double& y2, double& h1, double& h2);
double lipFlow(const Network& nw, int j, double e);

// Conduit j's flow q held to the lip's law where it leaves by a dry end: no
// more than lipFlow for the water that the node at the other end raises
// above that lip (headAt(i): node i's head, asked only where it is needed).
template <class HeadAt>
double heldOverLip(const Network& nw, int j, double q, bool dry1, bool dry2, HeadAt headAt) {
    if (q < 0.0 && dry1) q = -std::min(-q, lipFlow(nw, j, headAt(nw.d[j]) - nw.z1[j]));
    if (q > 0.0 && dry2) q = std::min(q, lipFlow(nw, j, headAt(nw.u[j]) - nw.z2[j]));
    return q;
}
double nodeVolume(const RunState& s, int i);
double storedWater(const Hydraulics& hy, int nN);

// ---------------------------------------------------------------- quality.cpp
void setupQuality(RunState& s);
void routeQuality(RunState& s, double dt);
double storedSalt(const RunState& s, int pl);
// Salt g leaving node i: by the outfall, or lost with the flooding (every
// step, also a coasting one, counts it for every node).
inline void countSaltOut(RunState& s, int i, int pl, double g) {
    QualContinuity& qc = s.r.qual[pl];
    if (s.nw.isOutfall[i]) {
        qc.outflow += g;
        s.r.nodeStats[i].outMass[pl] += g;
    } else {
        qc.flooding += g;
    }
}

// ---------------------------------------------------------------- statistics.cpp
void prepareResults(RunState& s, std::size_t periods);
void updateStats(RunState& s, double dt, double tNow);
double totalInflow(const RunState& s, int i);
double printedVelocity(const Network& nw, int j, double ym, double q);
void saveReport(RunState& s, int period, double date);

// ---------------------------------------------------------------- steady.cpp
bool steadyEndWanted();
// No inflow or pattern factor changes from the run's time now to endDate.
bool inflowsFixedUntil(const RunState& s, double endDate);
void watchSteady(RunState& s, double remaining, double endDate);
void coast(RunState& s, double dt);
// What a step with the hydraulics held counts of the water: the step itself,
// the nodes' inflow, outflow and flooding (coast, and the steady solve's
// salt carried with the flows held).
void countHeldWater(RunState& s, double dt);

// ---------------------------------------------------------------- hotstart.cpp
bool loadHotstart(RunState& s, std::string& err);
void continueHotScheme(RunState& s);
bool saveHotstart(RunState& s, std::string& err);

}  // namespace swmm::sim
