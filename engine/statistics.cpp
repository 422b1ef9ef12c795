// The run's statistics, step by step, and the values kept for each
// reporting period.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "runstate.h"

namespace swmm::sim {

namespace {

void nodeStats(RunState& s, double dt, double tNow) {
    const Network& nw = s.nw;
    const Hydraulics& hy = s.hy;
    for (int i = 0; i < nw.nN; ++i) {
        NodeStats& st = s.r.nodeStats[i];
        double y = hy.y[i];
        st.sumDepth += y * dt;
        if (y > st.maxDepth) {
            st.maxDepth = y;
            st.maxDepthTime = tNow;
        }
        const double inflow = totalInflow(s, i);
        st.maxLat = std::max(st.maxLat, hy.lat[i]);
        if (inflow > st.maxInflow) {
            st.maxInflow = inflow;
            st.maxInflowTime = tNow;
        }
        st.latVol += std::max(hy.lat[i], 0.0) * dt;
        st.inflowVol += inflow * dt;
        if (!nw.isOutfall[i]) {
            if (y > nw.crown[i] + 1e-9) {
                st.surchargeTime += dt;
                st.maxAboveCrown = std::max(st.maxAboveCrown, y - nw.crown[i]);
            }
            st.minBelowRim = std::min(st.minBelowRim, nw.rim[i] - y);
            if (hy.ovf[i] > 0.0) {
                st.floodTime += dt;
                if (hy.ovf[i] > st.maxFlood) {
                    st.maxFlood = hy.ovf[i];
                    st.maxFloodTime = tNow;
                }
            }
        } else {
            double f = std::max(hy.net[i], 0.0);
            if (f > 1e-9) st.flowTime += dt;
            st.sumFlow += f * dt;
            st.maxFlow = std::max(st.maxFlow, f);
            st.outVol += f * dt;
        }
    }
}

void linkStats(RunState& s, double dt, double tNow) {
    const Network& nw = s.nw;
    const Hydraulics& hy = s.hy;
    for (int j = 0; j < nw.nL; ++j) {
        LinkStats& st = s.r.linkStats[j];
        double q = std::fabs(hy.q[j]);
        if (q > st.maxFlow) {
            st.maxFlow = q;
            st.maxFlowTime = tNow;
        }
        double ym = 0.5 * (hy.y1[j] + hy.y2[j]);
        if (ym > kMinReportDepth) {
            double a = hy.aMid[j];
            if (a > 0.0) st.maxVeloc = std::max(st.maxVeloc, q / a);
        }
        if (nw.qFull[j] > 0.0) st.maxFullFlowRatio = std::max(st.maxFullFlowRatio, q / nw.qFull[j]);
        st.maxFullDepthRatio = std::max(st.maxFullDepthRatio, ym / nw.H[j]);
        bool f1 = hy.y1[j] >= nw.H[j], f2 = hy.y2[j] >= nw.H[j];
        if (f1 && f2) st.fullBoth += dt;
        if (f1) st.fullUp += dt;
        if (f2) st.fullDn += dt;
        if (f1 && f2 && nw.qFull[j] > 0.0 && q > nw.qFull[j]) st.aboveNormal += dt;
        if (f1 && f2 && nw.qFull[j] > 0.0 && q >= nw.qFull[j] && nw.slope[j] > 0.0) st.capLimited += dt;
    }
}

// A step in a state already counted (a coasting step: coast() moves
// nothing; or a held step in the state of the one before): no maximum or
// minimum can change and a node's total inflow is the one counted; only the
// sums over time go on, each with the same terms as in a routed step.
void stillStats(RunState& s, const StillSums& w, double dt) {
    const Network& nw = s.nw;
    const Hydraulics& hy = s.hy;
    std::vector<NodeStats>& ns = s.r.nodeStats;
    // only the terms that are not zero (each sum is a node's own, so the
    // node order does not matter)
    for (int i : w.depth) ns[i].sumDepth += hy.y[i] * dt;
    for (int i : w.lat) ns[i].latVol += std::max(hy.lat[i], 0.0) * dt;
    for (int i : w.in) ns[i].inflowVol += w.inflow[i] * dt;
    for (int i : w.sur) ns[i].surchargeTime += dt;
    for (int i : w.flood) ns[i].floodTime += dt;
    for (int i : w.out) {
        NodeStats& st = ns[i];
        const double f = std::max(hy.net[i], 0.0);
        if (f > 1e-9) st.flowTime += dt;
        st.sumFlow += f * dt;
        st.outVol += f * dt;
    }
    for (int j : w.fullLinks) {
        LinkStats& st = s.r.linkStats[j];
        const double q = std::fabs(hy.q[j]);
        const bool f1 = hy.y1[j] >= nw.H[j], f2 = hy.y2[j] >= nw.H[j];
        if (f1 && f2) st.fullBoth += dt;
        if (f1) st.fullUp += dt;
        if (f2) st.fullDn += dt;
        if (f1 && f2 && nw.qFull[j] > 0.0 && q > nw.qFull[j]) st.aboveNormal += dt;
        if (f1 && f2 && nw.qFull[j] > 0.0 && q >= nw.qFull[j] && nw.slope[j] > 0.0) st.capLimited += dt;
    }
}

// What a step in the current state adds (stillStats): each node's total
// inflow, the conduits full at an end, the terms that are not zero.
void prepareStill(const RunState& s, StillSums& w) {
    const Network& nw = s.nw;
    const Hydraulics& hy = s.hy;
    w.inflow.assign(nw.nN, 0.0);
    for (int i = 0; i < nw.nN; ++i) w.inflow[i] = totalInflow(s, i);
    for (auto* v : {&w.depth, &w.lat, &w.in, &w.sur, &w.flood, &w.out}) v->clear();
    for (int i = 0; i < nw.nN; ++i) {
        if (hy.y[i] != 0.0) w.depth.push_back(i);
        if (hy.lat[i] > 0.0) w.lat.push_back(i);
        if (w.inflow[i] != 0.0) w.in.push_back(i);
        if (!nw.isOutfall[i]) {
            if (hy.y[i] > nw.crown[i] + 1e-9) w.sur.push_back(i);
            if (hy.ovf[i] > 0.0) w.flood.push_back(i);
        } else if (hy.net[i] > 0.0) {
            w.out.push_back(i);
        }
    }
    w.fullLinks.clear();
    for (int j = 0; j < nw.nL; ++j)
        if (hy.y1[j] >= nw.H[j] || hy.y2[j] >= nw.H[j]) w.fullLinks.push_back(j);
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// The arrays the statistics of a step read.
template <class F>
bool eachCounted(RunState& s, CountedState& c, F f) {
    const Hydraulics& hy = s.hy;
    return f(c.y, hy.y) && f(c.lat, hy.lat) && f(c.ovf, hy.ovf) && f(c.net, hy.net) && f(c.q, hy.q) &&
           f(c.y1, hy.y1) && f(c.y2, hy.y2) && f(c.aMid, hy.aMid);
}

}  // namespace

// The tables of reported values and the statistics, for a run of `periods`
// reporting periods.
void prepareResults(RunState& s, std::size_t periods) {
    const Network& nw = s.nw;
    RunResults& r = s.r;
    r.periods = static_cast<int>(periods);
    r.nPoll = nw.nP;
    r.nodeCount = nw.nN;
    r.linkCount = nw.nL;
    r.nodeStride = kNodeVars + nw.nP;
    r.linkStride = kLinkVars + nw.nP;
    r.dates.assign(periods, 0.0);
    r.node.assign(periods * nw.nN * r.nodeStride, 0.0);
    r.link.assign(periods * nw.nL * r.linkStride, 0.0);
    r.sys.assign(periods * kSysVars, 0.0);
    s.nw.rim.resize(nw.nN);
    for (int i = 0; i < nw.nN; ++i) s.nw.rim[i] = std::max(s.p.nodes[i].maxDepth, nw.crown[i]);
    r.nodeStats.assign(nw.nN, NodeStats{});
    for (auto& st : r.nodeStats) st.outMass.assign(nw.nP, 0.0);
    r.linkStats.assign(nw.nL, LinkStats{});
    r.qual.assign(nw.nP, QualContinuity{});
}

void updateStats(RunState& s, double dt, double tNow) {
    RunResults& r = s.r;
    r.steps++;
    r.sumStep += dt;
    r.minStep = std::min(r.minStep, dt);
    r.maxStep = std::max(r.maxStep, dt);
    if (s.st.coasting && s.st.coastReady) {
        stillStats(s, s.st.coastSums, dt);
        return;
    }
    CountedState& c = s.counted;
    if (s.ck.heldStep && c.kept &&
        eachCounted(s, c, [](const std::vector<double>& a, const std::vector<double>& b) { return sameBits(a, b); })) {
        stillStats(s, c.sums, dt);
        if (s.st.coasting) {
            prepareStill(s, s.st.coastSums);
            s.st.coastReady = true;
        }
        return;
    }
    nodeStats(s, dt, tNow);
    linkStats(s, dt, tNow);
    // a held step keeps its state for the held steps after it
    c.kept = s.ck.heldStep;
    if (c.kept) {
        eachCounted(s, c, [](std::vector<double>& a, const std::vector<double>& b) {
            a.assign(b.begin(), b.end());
            return true;
        });
        prepareStill(s, c.sums);
    }
    // the routed step that began the coasting is counted in full above
    if (s.st.coasting) {
        prepareStill(s, s.st.coastSums);
        s.st.coastReady = true;
    }
}

// A node's total inflow: its own inflow and every conduit end that flows
// into it.
double totalInflow(const RunState& s, int i) {
    const Network& nw = s.nw;
    double inflow = std::max(s.hy.lat[i], 0.0);
    for (int k = nw.adjStart[i]; k < nw.adjStart[i + 1]; ++k) {
        double f = nw.adjSign[k] * s.hy.q[nw.adjLink[k]];
        if (f > 0.0) inflow += f;
    }
    return inflow;
}

// A conduit's velocity as the report prints it: flow over the area at the
// mean depth, 0 where the water is too shallow to tell.
double printedVelocity(const Network& nw, int j, double ym, double q) {
    double vel = 0.0;
    if (ym > kMinReportDepth) {
        double a = sec(nw, j, ym).a;
        if (a > 0.0) vel = q / a;
    }
    return vel;
}

void saveReport(RunState& s, int period, double date) {
    const Network& nw = s.nw;
    const Hydraulics& hy = s.hy;
    const Quality& ql = s.ql;
    RunResults& r = s.r;
    r.dates[period] = date;
    const double ff = s.p.opt.flowFactor;
    for (int i = 0; i < nw.nN; ++i) {
        double* v = &r.node[(static_cast<std::size_t>(period) * nw.nN + i) * r.nodeStride];
        const double inflow = totalInflow(s, i);
        v[kNodeDepth] = hy.y[i];
        v[kNodeHead] = nw.invert[i] + hy.y[i];
        v[kNodeVolume] = hy.vol[i];
        v[kNodeLatInflow] = hy.lat[i] / ff;
        v[kNodeInflow] = inflow / ff;
        v[kNodeFlooding] = hy.ovf[i] / ff;
        for (int pl = 0; pl < nw.nP; ++pl) v[kNodeVars + pl] = ql.c[i * nw.nP + pl];
    }
    for (int j = 0; j < nw.nL; ++j) {
        double* v = &r.link[(static_cast<std::size_t>(period) * nw.nL + j) * r.linkStride];
        double ym = 0.5 * (hy.y1[j] + hy.y2[j]);
        double q = hy.q[j] * nw.dir[j];
        const double vel = printedVelocity(nw, j, ym, q);
        v[kLinkFlow] = q / ff;
        v[kLinkDepth] = ym;
        v[kLinkVelocity] = vel;
        v[kLinkFroude] = hy.fr[j];
        v[kLinkCapacity] = ym / nw.H[j];
        for (int pl = 0; pl < nw.nP; ++pl) v[kLinkVars + pl] = ql.c[(nw.nN + j) * nw.nP + pl];
    }
    double* sy = &r.sys[static_cast<std::size_t>(period) * kSysVars];
    double latSum = 0, flood = 0, out = 0, store = 0;
    for (int i = 0; i < nw.nN; ++i) {
        latSum += hy.lat[i];
        flood += hy.ovf[i];
        if (nw.isOutfall[i]) out += std::max(hy.net[i], 0.0);
        store += hy.vol[i];
    }
    for (int k = 0; k < kSysVars; ++k) sy[k] = 0.0;
    sy[8] = latSum / ff;  // external inflow
    sy[9] = latSum / ff;  // total lateral inflow
    sy[10] = flood / ff;
    sy[11] = out / ff;
    sy[12] = store;
}

}  // namespace swmm::sim
