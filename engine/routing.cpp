// Dynamic-wave routing: the initial state and one routing step (conduit
// flows and node depths by Picard iterations, overflow and the flow balance);
// see solver.h for the scheme.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "runstate.h"

namespace swmm::sim {

namespace {

constexpr double kFudge = kDryEnd;
constexpr double kHeadTol = 0.0015;  // m: convergence of node depths
constexpr int kMaxTrials = 8;
constexpr double kOmega = 0.5;  // under-relaxation of conduit flows

// ---------------------------------------------------------------- storage

// Water held at one end of a conduit (per unit length) and its change with
// depth, from the depth yRaw at that end. A closed section keeps the top
// width it has at 96 % of its height up to the node's crown, as a narrow slot
// above a full end, so that a node whose conduits fill never loses all its
// surface; above the node's crown (surcharge) nothing more is held.
void storeEnd(const Network& nw, int j, int node, double zEnd, double yRaw, double& sa, double& sw) {
    const double H = nw.H[j];
    double cap = nw.shaft[node] - (zEnd - nw.invert[node]);  // end depth at the node's crown
    if (yRaw <= 0.0) {
        // a dry end (the node's water below its lip): the section at the invert
        sa = 0.0;
        sw = yRaw >= cap ? 0.0 : nw.wDry[j];
        return;
    }
    double y = std::min(std::max(yRaw, 0.0), std::max(cap, 0.0));
    const double ySlot = 0.96 * H;
    if (y <= ySlot) {
        const SectionValues v = sec(nw, j, y);  // an exact table's width is its area's slope
        sa = v.a;
        sw = yRaw >= cap ? 0.0 : nw.tbl[j]->exact ? v.w : areaSlope(*nw.tbl[j], y * nw.invH[j]) * nw.cW[j];
    } else {
        sa = nw.aSlot[j] + nw.wSlot[j] * (y - ySlot);
        sw = yRaw >= cap ? 0.0 : nw.wSlot[j];
    }
}

// The storage of a conduit's upstream and downstream end from its nodes' depths.
void storeUpstreamEnd(RunState& s, int j) {
    const Network& nw = s.nw;
    Hydraulics& hy = s.hy;
    storeEnd(nw, j, nw.u[j], nw.z1[j], nw.invert[nw.u[j]] + hy.y[nw.u[j]] - nw.z1[j], hy.sa1[j], hy.sw1[j]);
}

void storeDownstreamEnd(RunState& s, int j) {
    const Network& nw = s.nw;
    Hydraulics& hy = s.hy;
    storeEnd(nw, j, nw.d[j], nw.z2[j], nw.invert[nw.d[j]] + hy.y[nw.d[j]] - nw.z2[j], hy.sa2[j], hy.sw2[j]);
}

void endStorage(RunState& s, int j) {
    storeUpstreamEnd(s, j);
    storeDownstreamEnd(s, j);
}

// The storage of one end as the momentum equation saw it: its section values
// serve where the end depth y is the node's depth yNode, below the slot and
// below the node's crown.
inline void storeMomentumEnd(const Network& nw, int j, int node, double zEnd, double y, double yNode,
                             const SectionValues& sv, double slope, double& sa, double& sw) {
    const double ySlot = 0.96 * nw.H[j];
    if (y == yNode && y <= ySlot && y < nw.shaft[node] - (zEnd - nw.invert[node])) {
        sa = sv.a;
        sw = nw.tbl[j]->exact ? sv.w : slope * nw.cW[j];
    } else {
        storeEnd(nw, j, node, zEnd, yNode, sa, sw);
    }
}

// Net inflow of node i with the current flows.
double netInflow(const RunState& s, int i) {
    const Network& nw = s.nw;
    const Hydraulics& hy = s.hy;
    double net = hy.lat[i];
    for (int k = nw.adjStart[i]; k < nw.adjStart[i + 1]; ++k) net += nw.adjSign[k] * hy.q[nw.adjLink[k]];
    return net;
}

// ---------------------------------------------------------------- conduit flow

// A conduit dry at both ends carries nothing.
void dryConduit(RunState& s, int j, double y1, double y2) {
    const Network& nw = s.nw;
    Hydraulics& hy = s.hy;
    storeEnd(nw, j, nw.u[j], nw.z1[j], y1, hy.sa1[j], hy.sw1[j]);
    storeEnd(nw, j, nw.d[j], nw.z2[j], y2, hy.sa2[j], hy.sw2[j]);
    hy.q[j] = 0.0;
    hy.dqdh[j] = 0.0;
    hy.y1[j] = std::max(y1, 0.0);
    hy.y2[j] = std::max(y2, 0.0);
    hy.fr[j] = 0.0;
    hy.yLim[j] = 0.0;
}

// An end where the water falls freely (node water below the conduit's end)
// stands at critical or normal depth; returns that depth (0 for none).
double freeFallEnd(const Network& nw, int j, double qi, double& y1, double& y2, double& h1, double& h2) {
    double yl = 0.0;
    if (qi > 0.0 && y2 < kFudge) {
        yl = endLimitDepth(nw, j, qi);
        y2 = yl;
        h2 = nw.z2[j] + y2;
    } else if (qi < 0.0 && y1 < kFudge) {
        yl = endLimitDepth(nw, j, qi);
        y1 = yl;
        h1 = nw.z1[j] + y1;
    }
    return yl;
}

// Whether depth y carries flow q at or below critical depth (then the end
// already stands at least at it): the critical flow A sqrt(g A / W) grows
// with the depth.
bool aboveCritical(const Network& nw, int j, double y, double q) {
    if (y <= 0.0) return false;
    const SectionValues v = sec(nw, j, y);
    return v.a > 0.0 && v.w > 0.0 && v.a * std::sqrt(kGravity * v.a / v.w) >= std::fabs(q);
}

}  // namespace

// The end a flow leaves by, raised above its node's invert, where the node's
// water stands above its lip but below the critical depth over it, stands at
// that depth too: the water there does not submerge the fall, and the end's
// depth does not jump from the node's film to the critical depth as the
// water crosses the lip.
void criticalEnd(const Network& nw, int j, double qi, double& y1, double& y2, double& h1, double& h2) {
    if (qi > 0.0 && y2 < nw.H[j] && nw.z2[j] - nw.invert[nw.d[j]] > 1e-6 && !aboveCritical(nw, j, y2, qi)) {
        const double yl = endLimitDepth(nw, j, qi);
        if (y2 < yl) {
            y2 = yl;
            h2 = nw.z2[j] + y2;
        }
    } else if (qi < 0.0 && y1 < nw.H[j] && nw.z1[j] - nw.invert[nw.u[j]] > 1e-6 && !aboveCritical(nw, j, y1, qi)) {
        const double yl = endLimitDepth(nw, j, qi);
        if (y1 < yl) {
            y1 = yl;
            h1 = nw.z1[j] + y1;
        }
    }
}

// The most that leaves conduit j over the lip of a dry end with the water e
// above the lip: the critical flow of the section for that head, at the
// critical depth 2/3 e (exact for a rectangle, Q = b sqrt(g) (2e/3)^1.5, a
// broad-crested weir of the section's width); 0 at and below the lip and
// rising continuously with e, without limit where a closed section's crown
// narrows to nothing.
double lipFlow(const Network& nw, int j, double e) {
    if (e <= 0.0) return 0.0;
    const double yc = std::min(2.0 / 3.0 * e, nw.H[j]);
    const SectionValues sc = sec(nw, j, yc);
    if (sc.a <= 0.0) return 0.0;
    if (sc.w <= 1e-9) return std::numeric_limits<double>::infinity();  // closed at the crown
    return sc.a * std::sqrt(kGravity * sc.a / sc.w);
}

namespace {

// The limits on a conduit's new flow q: normal flow, dry ends, flap gates and
// the conduit's largest flow.
double limitedFlow(const RunState& s, int j, double q, bool full, double y1, double h1, double h2,
                   const SectionValues& s1, bool dry1, bool dry2) {
    const Network& nw = s.nw;
    const int u = nw.u[j], d = nw.d[j];
    if (q > 0.0 && !full && nw.cQn[j] > 0.0 && y1 > kFudge) {
        bool limit = false;
        int nfl = s.p.opt.normalFlowLimited;
        if (nfl != 1 && (h1 - h2) < (nw.z1[j] - nw.z2[j])) limit = true;
        if (!limit && nfl != 0 && s1.w > 1e-9 && s1.a > 1e-9) {
            double fr1 = q / s1.a / std::sqrt(kGravity * s1.a / s1.w);
            if (fr1 >= 1.0) limit = true;
        }
        if (limit) {
            double qn = nw.cQnA[j] * s1.a * cubeRoot(s1.r * s1.r);
            if (q > qn) q = qn;
        }
    }
    // no flow out of a dry end, none back through a flap gate
    if (q > 0.0 && dry1) q = 0.0;
    if (q < 0.0 && dry2) q = 0.0;
    if (s.hy.shutLips) {
        // nor more out over the lip of a dry end than the water at the other
        // end can pour over it (none where it does not reach the lip; the
        // end's free fall would turn a larger flow back in the next
        // iteration, the node's lower head draw it out again)
        q = heldOverLip(nw, j, q, dry1, dry2, [&](int i) { return nw.invert[i] + s.hy.y[i]; });
    }
    if (q < 0.0 && nw.isOutfall[d] && s.p.nodes[d].gated) q = 0.0;
    if (q > 0.0 && nw.isOutfall[u] && s.p.nodes[u].gated) q = 0.0;
    if (nw.qMax[j] > 0.0) q = std::clamp(q, -nw.qMax[j], nw.qMax[j]);
    return q;
}

// Conduit j's flow from the momentum equation with the current node heads.
void linkFlow(RunState& s, int j, int iter, double dt) {
    const Network& nw = s.nw;
    Hydraulics& hy = s.hy;
    const int u = nw.u[j], d = nw.d[j];
    const double H = nw.H[j];
    double h1 = nw.invert[u] + hy.y[u];
    double h2 = nw.invert[d] + hy.y[d];
    double y1 = h1 - nw.z1[j];
    double y2 = h2 - nw.z2[j];
    const double qi = hy.q[j];
    const bool dry1 = y1 <= kFudge, dry2 = y2 <= kFudge;
    const double y1Node = y1, y2Node = y2;  // end depths from the node heads
    if (dry1 && dry2) {
        dryConduit(s, j, y1, y2);
        return;
    }
    hy.yLim[j] = freeFallEnd(nw, j, qi, y1, y2, h1, h2);
    if (hy.shutLips && hy.yLim[j] == 0.0) criticalEnd(nw, j, qi, y1, y2, h1, h2);
    y1 = std::clamp(y1, 0.0, H);
    y2 = std::clamp(y2, 0.0, H);
    hy.y1[j] = y1;
    hy.y2[j] = y2;
    const double ym = 0.5 * (y1 + y2);
    double slope1, slope2;
    const SectionValues s1 = secAndSlope(nw, j, y1, slope1), s2 = secAndSlope(nw, j, y2, slope2);
    const SectionValues sm = sec(nw, j, ym);
    // storage at both ends (the momentum's end values serve when they agree)
    storeMomentumEnd(nw, j, u, nw.z1[j], y1, y1Node, s1, slope1, hy.sa1[j], hy.sw1[j]);
    storeMomentumEnd(nw, j, d, nw.z2[j], y2, y2Node, s2, slope2, hy.sa2[j], hy.sw2[j]);
    const bool full = y1 >= H && y2 >= H;
    double aM = std::max(sm.a, 1e-9);
    hy.aMid[j] = sm.a;
    hy.midAt[j] = ym;
    hy.midA[j] = sm.a;
    hy.midW[j] = sm.w;
    double v = qi / aM;
    double fr = 0.0;
    if (!full && sm.w > 1e-9) fr = std::fabs(v) / std::sqrt(kGravity * aM / sm.w);
    hy.fr[j] = fr;
    const double sigma = inertialWeight(s.p.opt.inertialDamping, fr, full);
    // upstream weighting of area and hydraulic radius as the flow speeds up
    double aW, rW;
    if (qi >= 0.0) {
        aW = s1.a + (sm.a - s1.a) * sigma;
        rW = s1.r + (sm.r - s1.r) * sigma;
    } else {
        aW = s2.a + (sm.a - s2.a) * sigma;
        rW = s2.r + (sm.r - s2.r) * sigma;
    }
    aW = std::max(aW, 1e-9);
    rW = std::max(rW, 1e-6);
    const double invL = nw.invL[j];
    double dq1 = dt * nw.gn2[j] * std::fabs(v) / (rW * cubeRoot(rW));
    double dq2 = dt * kGravity * aW * (h2 - h1) * invL;
    double dq3 = 2.0 * v * (sm.a - hy.aOld[j]) * sigma;
    double dq4 = dt * v * v * (s2.a - s1.a) * invL * sigma;
    const double inv1 = 1.0 / (1.0 + dq1);
    double q = (hy.qOld[j] - dq2 + dq3 + dq4) * inv1;
    if (iter > 0) q = (1.0 - kOmega) * qi + kOmega * q;
    hy.q[j] = limitedFlow(s, j, q, full, y1, h1, h2, s1, dry1, dry2);
    hy.dqdh[j] = dt * kGravity * aW * invL * inv1;
    if (hy.shutLips && (dry1 || dry2) && hy.q[j] != q) {
        // a flow held to the lip's law changes with the head at the other end
        // as that law does (the node's update then settles it, the momentum
        // equation's change would be too small to)
        const double e = dry1 ? h2 - nw.z1[j] : h1 - nw.z2[j];
        const double qL = lipFlow(nw, j, e);
        if (e > 0.0 && std::fabs(hy.q[j]) == qL) {
            const double de = 1e-4;
            hy.dqdh[j] = (lipFlow(nw, j, e + de) - qL) / de;
        }
    }
}

// ---------------------------------------------------------------- node depth

// An outfall's depth: its fixed stage, or the highest critical or normal
// depth of the conduits that end at its invert.
double outfallDepth(const RunState& s, int i) {
    const Network& nw = s.nw;
    const Node& nd = s.p.nodes[i];
    if (nd.outfall == OutfallType::Fixed) return std::max(nd.stage - nd.invert, 0.0);
    double yNew = 0.0;
    for (int k = nw.adjStart[i]; k < nw.adjStart[i + 1]; ++k) {
        int j = nw.adjLink[k];
        double z = (nw.adjSign[k] < 0 ? nw.z1[j] : nw.z2[j]) - nw.invert[i];
        if (z > 1e-6) continue;  // free fall from a raised end
        double q = s.hy.q[j];
        double yl;
        if (nd.outfall == OutfallType::Normal) {
            yl = normalDepth(nw, j, q);
        } else {
            yl = endLimitDepth(nw, j, q);
        }
        yNew = std::max(yNew, yl + z);
    }
    return yNew;
}

// The water junction i holds at depth y: its own area and pond and its
// conduits' ends.
double waterAtDepth(const RunState& s, int i, double y) {
    const Network& nw = s.nw;
    double v = junctionTankWater(nw, i, y);
    for (int k = nw.adjStart[i]; k < nw.adjStart[i + 1]; ++k) {
        const int j = nw.adjLink[k];
        const double z = nw.adjSign[k] < 0 ? nw.z1[j] : nw.z2[j];
        double sa, sw;
        storeEnd(nw, j, i, z, nw.invert[i] + y - z, sa, sw);
        v += nw.halfL[j] * sa;
    }
    return v;
}

// The depth below yPrev at which junction i holds the water `target` less
// what its flows, changing by `gain` per metre of depth, take away below
// yPrev: the root of waterAtDepth(y) = target + gain (yPrev - y), which the
// Newton step on the tangent overshot below the invert (the water at yPrev
// is more than the target, none at the invert is less).
double depthHolding(const RunState& s, int i, double yPrev, double target, double gain) {
    double lo = 0.0, hi = yPrev;
    for (int n = 0; n < 60 && hi - lo > 1e-9; ++n) {
        const double y = 0.5 * (lo + hi);
        if (waterAtDepth(s, i, y) < target + gain * (yPrev - y))
            lo = y;
        else
            hi = y;
    }
    return 0.5 * (lo + hi);
}

// Node i's new depth; true when it moved less than the tolerance.
bool nodeDepth(RunState& s, int i, double dt) {
    const Network& nw = s.nw;
    Hydraulics& hy = s.hy;
    const int k0 = nw.adjStart[i], k1 = nw.adjStart[i + 1];
    const double yPrev = hy.y[i];
    double net = hy.lat[i];
    double yNew;
    if (nw.isOutfall[i]) {
        for (int k = k0; k < k1; ++k) net += nw.adjSign[k] * hy.q[nw.adjLink[k]];
        hy.net[i] = net;
        yNew = outfallDepth(s, i);
    } else {
        // a node holds water in its minimum area up to the highest crown;
        // above it (surcharged) the node has no storage of its own and its
        // depth follows from the flows alone (backward in time, so that the
        // flows settle instead of swinging)
        const bool sur = yPrev > nw.shaft[i];
        double V = junctionWater(nw, i, yPrev);
        double dVdy = sur ? 0.0 : nw.minArea[i];
        if (yPrev > nw.yFull[i]) {
            V += nw.pondArea[i] * (yPrev - nw.yFull[i]);
            dVdy = nw.pondArea[i];
        }
        // net inflow, the flows' change with the head, and the water the
        // conduit ends hold, in one pass over the node's conduits
        double sumdqdh = 0.0;
        for (int k = k0; k < k1; ++k) {
            const int j = nw.adjLink[k];
            net += nw.adjSign[k] * hy.q[j];
            sumdqdh += hy.dqdh[j];
            const double hL = nw.halfL[j];
            if (nw.adjSign[k] < 0) {
                V += hL * hy.sa1[j];
                dVdy += hL * hy.sw1[j];
            } else {
                V += hL * hy.sa2[j];
                dVdy += hL * hy.sw2[j];
            }
        }
        hy.net[i] = net;
        double theta = sur ? 1.0 : 0.5;
        double target = hy.volOld[i] + (sur ? net * dt : 0.5 * (hy.netOld[i] + net) * dt);
        double denom = dVdy + theta * dt * sumdqdh;
        if (denom < 1e-6) denom = 1e-6;
        yNew = yPrev + (target - V) / denom;
        // a node that is to hold water does not empty: where the tangent
        // runs below the invert (a volume curve that widens with depth, or
        // narrows at a crown, from a depth far above the water's), the depth
        // is found on the node's own curve
        if (yNew < 0.0) yNew = target > 0.0 ? depthHolding(s, i, yPrev, target, theta * dt * sumdqdh) : 0.0;
        if (yNew > nw.yFull[i] && nw.pondArea[i] <= 0.0) yNew = nw.yFull[i];
    }
    hy.y[i] = yNew;
    return std::fabs(yNew - yPrev) <= kHeadTol;
}

// ---------------------------------------------------------------- one step

// The current state becomes the old time level; pattern inflows move on.
void newTimeLevel(RunState& s, double dt) {
    const Network& nw = s.nw;
    Hydraulics& hy = s.hy;
    Quality& ql = s.ql;
    Clock& ck = s.ck;
    hy.yOld = hy.y;
    hy.qOld = hy.q;
    for (int j = 0; j < nw.nL; ++j) {
        hy.aOld[j] = hy.aMid[j];
        hy.sa1Old[j] = hy.sa1[j];
        hy.sa2Old[j] = hy.sa2[j];
    }
    hy.volOld = hy.vol;
    hy.netOld = hy.net;
    hy.latOld = hy.lat;
    ql.latMassOld = ql.latMass;
    if (nw.patterned) {
        // pattern factors change on the hour at most
        double date = ck.start + (ck.t + dt) / 86400.0;
        long hour = static_cast<long>(std::floor(date * 24.0 + 1e-7));
        if (hour != ck.lastHour) {
            ck.lastHour = hour;
            lateralInflows(s, date);
            if (hy.lat != hy.latOld || ql.latMass != ql.latMassOld) ck.steadyRun = 0;
        }
    }
}

// Picard iterations: conduit flows, then node depths, until the depths settle.
void iterate(RunState& s, double dt) {
    int iter = 0;
    for (; iter < kMaxTrials; ++iter) {
        for (int j = 0; j < s.nw.nL; ++j) linkFlow(s, j, iter, dt);
        bool conv = true;
        for (int i = 0; i < s.nw.nN; ++i) conv &= nodeDepth(s, i, dt);
        if (conv && iter > 0) {
            ++iter;
            break;
        }
    }
    s.r.iterations += iter;
}

// The last Newton step anticipated a change of the flows that the flows have
// not made: put each free-surface node back on its volume balance with the
// final flows, so that no water is made or lost.
void rebalanceNodes(RunState& s, double dt) {
    const Network& nw = s.nw;
    Hydraulics& hy = s.hy;
    for (int j = 0; j < nw.nL; ++j) endStorage(s, j);
    bool moved = false;
    for (int i = 0; i < nw.nN; ++i) {
        hy.converged[i] = 0;
        if (nw.isOutfall[i] || hy.y[i] >= nw.shaft[i] || hy.y[i] <= 0.0) continue;
        // net inflow, storage width and water (nodeVolume) in one pass
        double net = hy.lat[i], dVdy = nw.minArea[i];
        double V = junctionTankWater(nw, i, hy.y[i]);
        for (int k = nw.adjStart[i]; k < nw.adjStart[i + 1]; ++k) {
            int j = nw.adjLink[k];
            net += nw.adjSign[k] * hy.q[j];
            const bool up = nw.adjSign[k] < 0;
            dVdy += nw.halfL[j] * (up ? hy.sw1[j] : hy.sw2[j]);
            V += nw.halfL[j] * (up ? hy.sa1[j] : hy.sa2[j]);
        }
        double target = hy.volOld[i] + 0.5 * (hy.netOld[i] + net) * dt;
        double dy = (target - V) / dVdy;
        if (std::fabs(dy) < 1e-12) continue;
        hy.y[i] = std::clamp(hy.y[i] + dy, 0.0, nw.shaft[i]);
        hy.converged[i] = 1;  // marks a node whose depth changed
        moved = true;
    }
    if (moved)
        for (int j = 0; j < nw.nL; ++j) {
            // only the end whose node moved changes
            if (hy.converged[nw.u[j]]) storeUpstreamEnd(s, j);
            if (hy.converged[nw.d[j]]) storeDownstreamEnd(s, j);
        }
}

// Counts the steps in a row in which no depth or flow moved.
void countStillSteps(RunState& s) {
    const Hydraulics& hy = s.hy;
    bool still = true;
    for (int i = 0; i < s.nw.nN && still; ++i) still = std::fabs(hy.y[i] - hy.yOld[i]) < 1e-6;
    for (int j = 0; j < s.nw.nL && still; ++j)
        still = std::fabs(hy.q[j] - hy.qOld[j]) <= 1e-6 * std::max(std::fabs(hy.q[j]), 1e-4);
    s.ck.steadyRun = still ? s.ck.steadyRun + 1 : 0;
}

// Final storage, overflow and the flow balance of the step.
void balanceStep(RunState& s, double dt) {
    const Network& nw = s.nw;
    Hydraulics& hy = s.hy;
    Continuity& c = s.r.flow;
    for (int i = 0; i < nw.nN; ++i) {
        // net inflow with the final flows
        double net;
        if (nw.isOutfall[i]) {
            net = netInflow(s, i);
            hy.net[i] = net;
            hy.ovf[i] = 0.0;
            hy.vol[i] = 0.0;
            c.outflow += 0.5 * (hy.netOld[i] + net) * dt;
            continue;
        }
        // and the water held (nodeVolume), in one pass
        net = hy.lat[i];
        double V = junctionTankWater(nw, i, hy.y[i]);
        for (int k = nw.adjStart[i]; k < nw.adjStart[i + 1]; ++k) {
            const int j = nw.adjLink[k];
            net += nw.adjSign[k] * hy.q[j];
            V += nw.halfL[j] * (nw.adjSign[k] < 0 ? hy.sa1[j] : hy.sa2[j]);
        }
        hy.net[i] = net;
        double target = hy.volOld[i] + (hy.y[i] > nw.shaft[i] ? net * dt : 0.5 * (hy.netOld[i] + net) * dt);
        double F = 0.0;
        if (hy.y[i] >= nw.yFull[i] && nw.pondArea[i] <= 0.0 && target > V) F = target - V;
        hy.ovf[i] = F / dt;
        hy.vol[i] = V;
        c.flooding += F;
        s.r.nodeStats[i].floodVol += F;
    }
    for (int i = 0; i < nw.nN; ++i) c.inflow += 0.5 * (hy.latOld[i] + hy.lat[i]) * dt;
}

}  // namespace

// ---------------------------------------------------------------- section depths

// The lower of a conduit's critical and normal depths for flow q.
double endLimitDepth(const Network& nw, int j, double q) {
    q = std::fabs(q);
    if (q <= 0.0) return 0.0;
    const SectionTable& t = *nw.tbl[j];
    int none[2] = {-1, -1};
    int* hint = 2 * static_cast<std::size_t>(j) < nw.levelHint.size() ? &nw.levelHint[2 * j] : none;
    const FactorBracket c = factorBracket(t, true, q / nw.cQc[j], hint[0]);
    if (nw.cQn[j] <= 0.0) return factorSolve(t, c) * nw.H[j];
    // the lower of the two; where the table already tells which, only that
    // one is solved (the other cannot be lower)
    const FactorBracket n = factorBracket(t, false, q / nw.cQn[j], hint[1]);
    if (c.highest(t) <= n.lowest(t)) return factorSolve(t, c) * nw.H[j];
    if (n.highest(t) <= c.lowest(t)) return factorSolve(t, n) * nw.H[j];
    double yc = factorSolve(t, c) * nw.H[j];
    double yn = factorSolve(t, n) * nw.H[j];
    return std::min(yc, yn);
}

double normalDepth(const Network& nw, int j, double q) {
    if (nw.cQn[j] <= 0.0) return endLimitDepth(nw, j, q);
    return factorDepth(*nw.tbl[j], false, std::fabs(q) / nw.cQn[j]) * nw.H[j];
}

// Weight of the inertial terms at Froude number fr.
double inertialWeight(int damping, double fr, bool full) {
    double sigma = 1.0;
    if (damping == 1) {
        if (fr >= 1.0)
            sigma = 0.0;
        else if (fr > 0.5)
            sigma = 2.0 * (1.0 - fr);
    } else if (damping == 2) {
        sigma = 0.0;
    }
    if (full) sigma = 1.0;
    return sigma;
}

bool shutLipsWanted() {
    const char* v = std::getenv("SWMM5_SHUT_DRY_LIPS");
    return v != nullptr && std::strcmp(v, "1") == 0;
}

double nodeVolume(const RunState& s, int i) {
    const Network& nw = s.nw;
    const Hydraulics& hy = s.hy;
    double v = junctionTankWater(nw, i, hy.y[i]);
    for (int k = nw.adjStart[i]; k < nw.adjStart[i + 1]; ++k) {
        int j = nw.adjLink[k];
        v += nw.halfL[j] * (nw.adjSign[k] < 0 ? hy.sa1[j] : hy.sa2[j]);
    }
    return v;
}

double storedWater(const Hydraulics& hy, int nN) {
    double water = 0.0;
    for (int i = 0; i < nN; ++i) water += hy.vol[i];
    return water;
}

// ---------------------------------------------------------------- initial state

void initialState(RunState& s) {
    const Network& nw = s.nw;
    Hydraulics& hy = s.hy;
    // conduits with an initial flow start at it, at normal depth
    for (int j = 0; j < nw.nL; ++j) {
        double q0 = s.p.links[j].initFlow * nw.dir[j];
        hy.q[j] = q0;
        double yn = 0.0;
        if (q0 != 0.0) {
            yn = normalDepth(nw, j, q0);
        }
        hy.y1[j] = hy.y2[j] = yn;
    }
    for (int i = 0; i < nw.nN; ++i) {
        const Node& nd = s.p.nodes[i];
        if (!nw.isOutfall[i] && nd.initDepth > 0.0) {
            hy.y[i] = std::min(nd.initDepth, nw.yFull[i]);
            continue;
        }
        double sum = 0.0;
        int cnt = 0;
        for (int k = nw.adjStart[i]; k < nw.adjStart[i + 1]; ++k) {
            int j = nw.adjLink[k];
            if (hy.q[j] == 0.0) continue;
            double off = (nw.adjSign[k] < 0 ? nw.z1[j] : nw.z2[j]) - nw.invert[i];
            sum += hy.y1[j] + off;
            ++cnt;
        }
        hy.y[i] = cnt ? std::min(sum / cnt, nw.yFull[i]) : 0.0;
    }
    // outfalls start at their boundary depth
    for (int i = 0; i < nw.nN; ++i) {
        if (!nw.isOutfall[i]) continue;
        const Node& nd = s.p.nodes[i];
        if (nd.outfall == OutfallType::Fixed) hy.y[i] = std::max(nd.stage - nd.invert, 0.0);
    }
}

// Storage, areas and net inflows consistent with the starting depths and
// flows (a hot start file brings its own areas and net inflows).
void startStorage(RunState& s) {
    const Network& nw = s.nw;
    Hydraulics& hy = s.hy;
    const bool cold = s.p.useHotstart.empty();
    for (auto* v : {&hy.midAt, &hy.midA, &hy.midW}) v->assign(nw.nL, std::numeric_limits<double>::quiet_NaN());
    for (int j = 0; j < nw.nL; ++j) endStorage(s, j);
    for (int j = 0; j < nw.nL; ++j) {
        if (cold) {
            double ym = 0.5 * (hy.y1[j] + hy.y2[j]);
            hy.aMid[j] = sec(nw, j, ym).a;
        }
    }
    for (int i = 0; i < nw.nN; ++i) {
        hy.vol[i] = nw.isOutfall[i] ? 0.0 : nodeVolume(s, i);
        if (cold) hy.net[i] = netInflow(s, i);
    }
}

// ---------------------------------------------------------------- routing

double courantStep(const RunState& s) {
    const Network& nw = s.nw;
    const Hydraulics& hy = s.hy;
    double dt = s.p.opt.routingStep;
    if (s.p.opt.courant <= 0.0) return dt;
    for (int j = 0; j < nw.nL; ++j) {
        if (hy.q[j] == 0.0) continue;
        if (hy.y1[j] >= nw.H[j] && hy.y2[j] >= nw.H[j]) continue;  // full: no free surface wave
        double ym = 0.5 * (hy.y1[j] + hy.y2[j]);
        // the section the last flow was found with, where the depth is its
        // (the same depth gives the same values)
        SectionValues sv;
        if (ym == hy.midAt[j]) {
            sv.a = hy.midA[j];
            sv.w = hy.midW[j];
        } else {
            sv = sec(nw, j, ym);
        }
        if (sv.a <= 1e-9 || sv.w <= 1e-9) continue;
        double c = std::fabs(hy.q[j]) / sv.a + std::sqrt(kGravity * sv.a / sv.w);
        double t = s.p.opt.courant * nw.L[j] / c;
        if (t < dt) dt = t;
    }
    return std::max(dt, 0.5);
}

// One routing step of dt and the salt it carries.
void routeStep(RunState& s, double dt) {
    newTimeLevel(s, dt);
    // A network that has stood still for several steps with unchanged inflows
    // and time step stays as it is; every 16th step is solved in full to make
    // sure.
    Clock& ck = s.ck;
    ++ck.stepNo;
    const bool hold = ck.steadyRun >= 3 && dt == ck.lastDt && ck.stepNo % 16 != 0;
    ck.heldStep = hold;
    ck.lastDt = dt;
    if (!hold) {
        iterate(s, dt);
        rebalanceNodes(s, dt);
        countStillSteps(s);
    } else {
        s.r.iterations += 1;
    }
    balanceStep(s, dt);
    if (s.nw.nP > 0) routeQuality(s, dt);
}

}  // namespace swmm::sim
