// The steady ending.
//
// A network that has settled gives the same report rows until the end of the
// run. Once no inflow or pattern factor changes before the end, the node
// depths and conduit flows are watched step by step over windows of
// kWatchSteps steps, and once they pass, every kWatchStride-th step, every
// value the report prints (node inflow, flooding, depth, head,
// concentrations; conduit flow, velocity, depth, per cent full,
// concentrations) and the water and salt held. For each value: its range
// within the window and its rate of change (the range over the window's time,
// the larger of this window's and the last one's) extrapolated three times
// over over the time that is left, or, where the change has shrunk window
// after window by a ratio below kWatchDecay, three times the geometric series
// of that ratio; that drift plus the range and an allowance for the
// routing's noise must stay within the distance from the value to the
// nearest edge at which its printed digits would change (and, for flows and
// velocities near zero, to zero, whose sign shows). The water and salt held
// must keep to one part in 10^5. When kWatchPasses windows in a row pass,
// the run stops routing: the remaining steps carry the state unchanged
// (inflows, outflows and statistics go on being counted), and the remaining
// report periods, the results file and the hot start file are written from
// it. SWMM5_NO_STEADY_END=1 turns this off.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "runstate.h"

namespace swmm::sim {

namespace {

constexpr int kWatchSteps = 32;
constexpr int kWatchStride = 4;
constexpr int kWatchPasses = 3;
constexpr double kWatchSafety = 3.0;
constexpr double kWatchDecay = 0.9;
constexpr double kWatchNoise = 1e-9;

// The values the report prints for every node and conduit (whether reported
// or not), in printed units, and the water and salt the network holds.
void printedValues(const RunState& s, std::vector<double>& v) {
    const Network& nw = s.nw;
    const Hydraulics& hy = s.hy;
    const Quality& ql = s.ql;
    v.clear();
    const double ff = s.p.opt.flowFactor;
    for (int i = 0; i < nw.nN; ++i) {
        const double inflow = totalInflow(s, i);
        v.push_back(inflow / ff);
        v.push_back(hy.ovf[i] / ff);
        v.push_back(hy.y[i]);
        v.push_back(nw.invert[i] + hy.y[i]);
        for (int pl = 0; pl < nw.nP; ++pl) v.push_back(ql.c[i * nw.nP + pl]);
    }
    for (int j = 0; j < nw.nL; ++j) {
        double ym = 0.5 * (hy.y1[j] + hy.y2[j]);
        double q = hy.q[j] * nw.dir[j];
        const double vel = printedVelocity(nw, j, ym, q);
        v.push_back(q / ff);
        v.push_back(vel);
        v.push_back(ym);
        v.push_back(100.0 * (ym / nw.H[j]));
        v.push_back(ym - kMinReportDepth);  // the velocity is printed as 0 below this depth
        for (int pl = 0; pl < nw.nP; ++pl) v.push_back(ql.c[(nw.nN + j) * nw.nP + pl]);
    }
    v.push_back(storedWater(hy, nw.nN));
    for (int pl = 0; pl < nw.nP; ++pl) v.push_back(storedSalt(s, pl));
}

// Whether a value x of the given kind (see SteadyWatch) keeps what the
// report prints of it with the drift it may still make.
bool valueHolds(int kind, double x, double drift) {
    if (kind == 9) {
        // water or salt held in the network
        return drift <= 1e-5 * std::fabs(x) + 1e-12;
    }
    if (kind == 8) {
        // a conduit depth near the lowest depth with a velocity
        return drift < std::fabs(x) || drift == 0.0;
    }
    // a value on the edge itself flips with the last bit: the routing's own
    // noise is allowed for
    const double unit = (kind & 3) == 3 ? 1e-3 : 1e-1;
    const double y = std::fabs(x) / unit;
    const double edge = std::fabs(y - std::floor(y) - 0.5) * unit;
    const double noise = kWatchNoise * (unit + std::fabs(x));
    bool good = drift + noise < edge;
    if (good && (kind & 4) && y < 0.5 && x != 0.0) good = drift + noise < std::fabs(x);  // a sign that could change
    return good;
}

void beginWindow(const RunState& s, SteadyWatch& w) {
    w.steps = 0;
    w.since = s.ck.t;
    w.lo = w.cur;
    w.hi = w.cur;
}

// Adds the values in w.cur to the window; at the end of a window judges it
// (w.passes counts the windows in a row that passed; `hydro` false when a
// node depth or conduit flow failed) and returns true.
bool trackWindow(const RunState& s, SteadyWatch& w, double remaining, bool& hydro, int samples, bool same = false) {
    const std::size_t n = w.cur.size();
    if (!w.started) {
        w.started = true;
        beginWindow(s, w);
        w.passes = 0;
        w.ratePrev.assign(n, 0.0);
        w.ratePrev2.assign(n, 0.0);
        return false;
    }
    if (!same)
        for (std::size_t e = 0; e < n; ++e) {
            w.lo[e] = std::min(w.lo[e], w.cur[e]);
            w.hi[e] = std::max(w.hi[e], w.cur[e]);
        }
    if (++w.steps < samples) return false;
    const double span = s.ck.t - w.since;
    bool ok = span > 0.0;
    for (std::size_t e = 0; e < n; ++e) {
        const double x = w.cur[e];
        const double range = w.hi[e] - w.lo[e];
        const double rate = range / span;
        double ahead = std::max(rate, w.ratePrev[e]) * remaining;
        if (w.ratePrev2[e] > 0.0) {
            // a change that has shrunk by the same ratio, window after window,
            // adds up to no more than a geometric series
            const double rho = std::max(rate / w.ratePrev[e], w.ratePrev[e] / w.ratePrev2[e]);
            if (rho < kWatchDecay) ahead = std::min(ahead, range * rho / (1.0 - rho));
        }
        const double drift = kWatchSafety * ahead + range;
        w.ratePrev2[e] = w.ratePrev[e];
        w.ratePrev[e] = rate;
        const int kind = w.kind[e];
        if (!valueHolds(kind, x, drift)) {
            ok = false;
            if (kind & 16) hydro = false;
        }
    }
    w.passes = ok ? w.passes + 1 : 0;
    beginWindow(s, w);
    return true;
}

// The node depths and conduit flows, which cost little to watch, step by
// step; the whole watch (every kWatchStride-th step) begins once they pass
// and ends when they fail.
void watchHydraulics(RunState& s, double remaining) {
    const Network& nw = s.nw;
    Steady& st = s.st;
    if (st.gate.kind.empty()) {
        st.gate.kind.assign(nw.nN, 3 + 16);
        st.gate.kind.resize(nw.nN + nw.nL, 3 + 4 + 16);
    }
    // (a step that held the hydraulics left them as they were)
    const bool same = s.ck.heldStep && st.gate.started && st.gate.cur.size() == static_cast<std::size_t>(nw.nN + nw.nL);
    if (!same) {
        std::vector<double>& v = st.gate.cur;
        v.resize(nw.nN + nw.nL);
        const double ff = s.p.opt.flowFactor;
        for (int i = 0; i < nw.nN; ++i) v[i] = s.hy.y[i];
        for (int j = 0; j < nw.nL; ++j) v[nw.nN + j] = s.hy.q[j] * nw.dir[j] / ff;
    }
    bool hydro = true;
    if (trackWindow(s, st.gate, remaining, hydro, kWatchSteps, same)) {
        if (st.gate.passes == 0) {
            st.watch.armed = false;
        } else if (!st.watch.armed) {
            st.watch.armed = true;
            st.watch.started = false;
            st.watchSample = 0;
        }
    }
}

// The kind of each printed value: decimals; 4 added where the sign shows, 16
// where it is a node depth or a conduit flow.
void printedKinds(const Network& nw, std::vector<unsigned char>& kind) {
    for (int i = 0; i < nw.nN; ++i) {
        for (unsigned char k : {3, 3, 3 + 16, 3}) kind.push_back(k);
        for (int pl = 0; pl < nw.nP; ++pl) kind.push_back(3);
    }
    for (int j = 0; j < nw.nL; ++j) {
        for (unsigned char k : {3 + 4 + 16, 3 + 4, 3, 1, 8}) kind.push_back(k);
        for (int pl = 0; pl < nw.nP; ++pl) kind.push_back(3);
    }
    kind.push_back(9);
    for (int pl = 0; pl < nw.nP; ++pl) kind.push_back(9);
}

}  // namespace

bool inflowsFixedUntil(const RunState& s, double endDate) {
    if (!s.nw.patterned) return true;
    const double now = s.ck.start + s.ck.t / 86400.0;
    const double firstHour = std::floor(now * 24.0 + 1e-7);
    const double lastHour = std::floor(endDate * 24.0 + 1e-7);
    if (lastHour - firstHour > 24.0 * 400.0) return false;
    for (const LatFlow& f : s.nw.inflows) {
        if (f.pattern < 0) continue;
        const Pattern& pt = s.p.patterns[f.pattern];
        const double f0 = patternFactor(pt, now);
        for (double h = firstHour + 1.0; h <= lastHour; h += 1.0)
            if (patternFactor(pt, (h + 1e-6) / 24.0) != f0) return false;
    }
    return true;
}

bool steadyEndWanted() {
    const char* noEnd = std::getenv("SWMM5_NO_STEADY_END");
    return !(noEnd && *noEnd && std::strcmp(noEnd, "0") != 0);
}

void watchSteady(RunState& s, double remaining, double endDate) {
    Steady& st = s.st;
    if (remaining <= 0.0) return;
    if (!st.fixedChecked || st.checkedHour != s.ck.lastHour) {
        // pattern factors change on the hour at most: look again each hour
        st.fixedChecked = true;
        st.checkedHour = s.ck.lastHour;
        st.inflowsFixed = inflowsFixedUntil(s, endDate);
    }
    if (!st.inflowsFixed) {
        st.gate.started = false;
        st.watch.armed = false;
        return;
    }
    watchHydraulics(s, remaining);
    if (!st.watch.armed || ++st.watchSample % kWatchStride != 0) return;
    if (st.watch.kind.empty()) printedKinds(s.nw, st.watch.kind);
    printedValues(s, st.watch.cur);
    bool hydro = true;
    if (!trackWindow(s, st.watch, remaining, hydro, kWatchSteps / kWatchStride)) return;
    if (!hydro) {
        // the hydraulics moved again: back to watching them alone
        st.watch.armed = false;
        return;
    }
    if (st.watch.passes >= kWatchPasses) {
        st.coasting = true;
        s.r.steadyFrom = s.ck.t;
        st.goneRate.assign(s.ql.gone.size(), 0.0);
        for (std::size_t k = 0; k < s.ql.gone.size(); ++k) st.goneRate[k] = s.ql.gone[k] / s.ck.lastDt;
    }
}

void countHeldWater(RunState& s, double dt) {
    const Network& nw = s.nw;
    const Hydraulics& hy = s.hy;
    s.r.iterations += 1;
    ++s.ck.stepNo;
    Continuity& c = s.r.flow;
    for (int i = 0; i < nw.nN; ++i) {
        c.inflow += hy.lat[i] * dt;
        if (nw.isOutfall[i]) {
            c.outflow += hy.net[i] * dt;
        } else {
            c.flooding += hy.ovf[i] * dt;
            s.r.nodeStats[i].floodVol += hy.ovf[i] * dt;
        }
    }
}

// A step of a network that has settled: nothing moves; inflow, outflow,
// flooding and their salt are counted as in a routed step.
void coast(RunState& s, double dt) {
    const Network& nw = s.nw;
    countHeldWater(s, dt);
    for (int i = 0; i < nw.nN; ++i) {
        for (int pl = 0; pl < nw.nP; ++pl) {
            const double g = s.st.goneRate[i * nw.nP + pl] * dt;
            countSaltOut(s, i, pl, g);
            s.r.qual[pl].inflow += s.ql.latMass[i * nw.nP + pl] * dt;
        }
    }
}

}  // namespace swmm::sim
