// Pollutant transport: the salt a routed step carries through the nodes and
// conduits, and the salt balance.
//
// Complete mixing in every node and conduit. A conduit holds the water its
// two ends hold, which is the water its end nodes pay for when it fills. In a
// step a conduit receives the step's mean flow from its upstream node and,
// where an end fills, water from that end's node at the node's new
// concentration; where an end drains, the water goes back to the node at the
// conduit's concentration from the start of the step. Each tank's new
// concentration is
//     (old mass + mass in) / (new water + water out)
// and what leaves carries it, so every tank keeps its salt balance as exactly
// as the hydraulics keep its water balance (see the nodes below for where
// they do not). Tanks are solved in flow order, each with the new
// concentrations of the tanks that feed it (implicit upwind: stable at any
// step). Where flow runs in a loop, or a conduit fills from a node that its
// own flow feeds, the order cannot be kept; the pass is then repeated with
// the latest values until they settle. Salt that reaches a dry node waits
// there for water.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "runstate.h"

namespace swmm::sim {

namespace {

constexpr double kDryWater = 1e-9;     // m3: a tank with less water holds salt but passes none
constexpr double kDryJunction = 1e-4;  // m3: the same for a junction (0.1 L, a film of 0.1 mm)

// The concentrations of tank t as a tank it feeds reads them: the new ones
// once t is solved, else the old ones (and the pass lags).
const double* feedingConc(Quality& ql, int nP, int t) {
    if (ql.done[t]) return &ql.cNew[static_cast<std::size_t>(t) * nP];
    ql.lagged = true;
    return &ql.c[static_cast<std::size_t>(t) * nP];
}

// The salt a junction mixes into its water in a step when hOld of the mass
// m it received had waited there while it was dry and `in` of water arrived
// (see mixNode); what stays held goes to `held`. The last thousandth of the
// rest of its salt goes at once.
double releaseHeld(const Network& nw, int i, double hOld, double in, double m, double& held) {
    const double fullWater = std::max(junctionWater(nw, i, nw.shaft[i]), kDryWater);
    double release = std::min(hOld, in * hOld / fullWater);
    if (hOld - release <= 1e-3 * (m - hOld)) release = hOld;
    held = hOld - release;
    return m - hOld + release;
}

// Water of a node tank in a step.
struct NodeWater {
    double vOld, vNew;  // its own water at the start and the end
    double in, out;     // water that arrives and that leaves
    double fillOut;     // water that fills its conduit ends
};

// The salt that node i holds and receives in a step, into cn, and the water
// that comes and goes. P is the number of pollutants where it is known when
// compiling (the common single salt), else 0.
template <int P>
NodeWater gatherNode(RunState& s, int i, double dt, double* cn, const double* co) {
    const Network& nw = s.nw;
    const Hydraulics& hy = s.hy;
    Quality& ql = s.ql;
    const int nP = P > 0 ? P : nw.nP;
    NodeWater w;
    w.vOld = nw.isOutfall[i] ? 0.0 : junctionTankWater(nw, i, hy.yOld[i]);
    w.vNew = nw.isOutfall[i] ? 0.0 : junctionTankWater(nw, i, hy.y[i]);
    double qlat = 0.5 * (hy.latOld[i] + hy.lat[i]);
    w.out = (std::max(-qlat, 0.0) + hy.ovf[i]) * dt;
    w.in = std::max(qlat, 0.0) * dt;
    for (int pl = 0; pl < nP; ++pl)
        cn[pl] = co[pl] * w.vOld + ql.heldOld[i * nP + pl] +
                 0.5 * (ql.latMassOld[i * nP + pl] + ql.latMass[i * nP + pl]) * dt;
    w.fillOut = 0.0;
    for (int e = nw.adjStart[i]; e < nw.adjStart[i + 1]; ++e) {
        const int j = nw.adjLink[e];
        const double fill = ql.fill[2 * j + (nw.adjSign[e] < 0 ? 0 : 1)];
        if (fill > 0.0) {
            w.fillOut += fill;
        } else if (fill < 0.0) {
            // a draining end returns conduit water
            w.in -= fill;
            for (int pl = 0; pl < nP; ++pl) cn[pl] -= fill * ql.c[(nw.nN + j) * nP + pl];
        }
        double f = (nw.adjSign[e] < 0 ? -ql.fU[j] : ql.fU[j]) * dt;  // into the node
        if (f <= 0.0) {
            w.out -= f;
            continue;
        }
        w.in += f;
        const double* cs = feedingConc(ql, nP, nw.nN + j);
        for (int pl = 0; pl < nP; ++pl) cn[pl] += f * cs[pl];
    }
    return w;
}

// An outfall holds no water: what arrives fills its conduit ends or leaves. A
// junction without water (less than 0.1 L, a film a tenth of a millimetre
// deep) keeps the salt that reaches it until water comes; the trace of water
// that leaves it meanwhile carries none. Where the hydraulics lose water (a
// node above its crown holds none, so what its flows leave over is lost; the
// flow balance shows it), the salt in that water goes with it rather than
// crowding into less water: a mix is never saltier than what it was made of.
//
// Salt held while the junction was dry dissolves into the water that comes as
// if spread over the junction's full water (its own area up to its crown):
// each cubic metre that arrives takes that water's share of it. So the first
// trickle never carries the whole dry spell's salt: the junction reports at
// most what reaches it plus the held salt over its full water, and water
// flushes the rest out within about the time it takes to fill the junction.
// The water node i's salt mixes into in a step.
double mixWater(const Network& nw, int i, const NodeWater& nwa) {
    return nw.isOutfall[i] ? std::max(nwa.in, nwa.fillOut)
                           : std::max(nwa.vNew + nwa.out + nwa.fillOut, nwa.vOld + nwa.in);
}

bool wetNode(const Network& nw, int i, double w) { return w > (nw.isOutfall[i] ? kDryWater : kDryJunction); }

template <int P>
void mixNode(RunState& s, int i, double dt, const NodeWater& nwa, double* cn) {
    const Network& nw = s.nw;
    Quality& ql = s.ql;
    const int nP = P > 0 ? P : nw.nP;
    const double w = mixWater(nw, i, nwa);
    const bool wet = wetNode(nw, i, w);
    for (int pl = 0; pl < nP; ++pl) {
        const double m = cn[pl];
        double c = 0.0;
        double& held = ql.held[i * nP + pl];
        held = 0.0;
        if (wet) {
            const double hOld = ql.heldOld[i * nP + pl];  // none at an outfall
            c = (hOld > 0.0 ? releaseHeld(nw, i, hOld, nwa.in, m, held) : m) / w;
        } else if (!nw.isOutfall[i]) {
            held = m;
        }
        ql.gone[i * nP + pl] = nw.isOutfall[i] ? m - c * nwa.fillOut : c * s.hy.ovf[i] * dt;
        cn[pl] = c;
    }
}

template <int P>
void conduitTank(RunState& s, int j, double dt, double* cn, const double* co) {
    const Network& nw = s.nw;
    const Hydraulics& hy = s.hy;
    Quality& ql = s.ql;
    const int nP = P > 0 ? P : nw.nP;
    const double vOld = nw.halfL[j] * (hy.sa1Old[j] + hy.sa2Old[j]);
    const double vNew = nw.halfL[j] * (hy.sa1[j] + hy.sa2[j]);
    double drain = 0.0;
    for (int end = 0; end < 2; ++end) drain -= std::min(ql.fill[2 * j + end], 0.0);
    for (int pl = 0; pl < nP; ++pl) cn[pl] = co[pl] * (vOld - drain);
    for (int end = 0; end < 2; ++end) {
        const double e = ql.fill[2 * j + end];
        if (e <= 0.0) continue;
        const double* cs = feedingConc(ql, nP, end == 0 ? nw.u[j] : nw.d[j]);
        for (int pl = 0; pl < nP; ++pl) cn[pl] += e * cs[pl];
    }
    const double f = std::fabs(ql.fU[j]) * dt;
    if (f > 0.0) {
        const double* cs = feedingConc(ql, nP, ql.fU[j] > 0.0 ? nw.u[j] : nw.d[j]);
        for (int pl = 0; pl < nP; ++pl) cn[pl] += f * cs[pl];
    }
    const double w = vNew + f;
    for (int pl = 0; pl < nP; ++pl) cn[pl] = w > 0.0 ? cn[pl] / w : co[pl];
}

// Solves tank k (a node below nN, else a conduit) into cNew.
template <int P>
void solveTankOf(RunState& s, int k, double dt) {
    const int nP = P > 0 ? P : s.nw.nP;
    double* cn = &s.ql.cNew[static_cast<std::size_t>(k) * nP];
    const double* co = &s.ql.c[static_cast<std::size_t>(k) * nP];
    if (k < s.nw.nN) {
        const NodeWater w = gatherNode<P>(s, k, dt, cn, co);
        mixNode<P>(s, k, dt, w, cn);
    } else {
        conduitTank<P>(s, k - s.nw.nN, dt, cn, co);
    }
}

inline void solveTank(RunState& s, int k, double dt) {
    if (s.nw.nP == 1)
        solveTankOf<1>(s, k, dt);
    else
        solveTankOf<0>(s, k, dt);
}

// The step's mean conduit flows and end fillings, and how many tanks feed
// each tank. The order the tanks are solved in follows from the directions
// of the mean flows alone: where every direction is the one the last order
// was found for, that order serves again (ql.sameOrder).
void prepareTanks(RunState& s) {
    const Network& nw = s.nw;
    const Hydraulics& hy = s.hy;
    Quality& ql = s.ql;
    bool same = ql.ordered, sameFills = ql.staleKept;
    for (int j = 0; j < nw.nL; ++j) {
        ql.fU[j] = 0.5 * (hy.qOld[j] + hy.q[j]);
        ql.fill[2 * j] = nw.halfL[j] * (hy.sa1[j] - hy.sa1Old[j]);
        ql.fill[2 * j + 1] = nw.halfL[j] * (hy.sa2[j] - hy.sa2Old[j]);
        const signed char dir = ql.fU[j] > 0.0 ? 1 : ql.fU[j] < 0.0 ? -1 : 0;
        same = same && dir == ql.orderDir[j];
        ql.orderDir[j] = dir;
        const signed char fills = (ql.fill[2 * j] > 0.0 ? 1 : 0) | (ql.fill[2 * j + 1] > 0.0 ? 2 : 0);
        sameFills = sameFills && fills == ql.staleFills[j];
        ql.staleFills[j] = fills;
    }
    ql.heldOld = ql.held;
    ql.sameOrder = same;
    ql.sameStale = same && sameFills;
    if (!ql.sameStale) ql.staleKept = false;  // kept for other directions or fillings
    if (same) return;
    std::fill(ql.indeg.begin(), ql.indeg.end(), 0);
    for (int j = 0; j < nw.nL; ++j) {
        if (ql.fU[j] > 0.0) {
            ql.indeg[nw.nN + j]++;
            ql.indeg[nw.d[j]]++;
        } else if (ql.fU[j] < 0.0) {
            ql.indeg[nw.nN + j]++;
            ql.indeg[nw.u[j]]++;
        }
    }
}

// Every tank once, in flow order where there is one.
void orderedPass(RunState& s, double dt) {
    const Network& nw = s.nw;
    Quality& ql = s.ql;
    const int nT = nw.nN + nw.nL;
    std::fill(ql.done.begin(), ql.done.end(), 0);
    ql.lagged = false;
    if (ql.sameOrder) {
        // the order of the last pass (the same directions give the same one)
        for (int n = 0; n < nT; ++n) {
            const int k = ql.order[n];
            solveTank(s, k, dt);
            ql.solvedAt[k] = ql.changedAt[k] = ++ql.stamp;
            ql.done[k] = 1;
        }
        return;
    }
    int head = 0, tail = 0;
    for (int k = 0; k < nT; ++k)
        if (ql.indeg[k] == 0) ql.queue[tail++] = k;
    int processed = 0, scan = 0;
    while (processed < nT) {
        int k;
        if (head < tail) {
            k = ql.queue[head++];
            if (ql.done[k]) continue;
        } else {
            // a loop of flow: take the next unsolved tank with what is known
            while (scan < nT && ql.done[scan]) ++scan;
            if (scan >= nT) break;
            k = scan;
        }
        solveTank(s, k, dt);
        ql.solvedAt[k] = ql.changedAt[k] = ++ql.stamp;
        ql.done[k] = 1;
        ql.order[processed++] = k;
        // release the tanks this one feeds
        if (k < nw.nN) {
            for (int e = nw.adjStart[k]; e < nw.adjStart[k + 1]; ++e) {
                int j = nw.adjLink[e];
                bool feeds = nw.adjSign[e] < 0 ? ql.fU[j] > 0.0 : ql.fU[j] < 0.0;
                if (feeds && --ql.indeg[nw.nN + j] == 0 && !ql.done[nw.nN + j]) ql.queue[tail++] = nw.nN + j;
            }
        } else {
            int j = k - nw.nN;
            int to = ql.fU[j] > 0.0 ? nw.d[j] : ql.fU[j] < 0.0 ? nw.u[j] : -1;
            if (to >= 0 && --ql.indeg[to] == 0 && !ql.done[to]) ql.queue[tail++] = to;
        }
    }
    ql.ordered = processed == nT;
}

// Whether a tank it reads has changed since tank k was last solved.
bool stale(const RunState& s, int k) {
    const Network& nw = s.nw;
    const Quality& ql = s.ql;
    const long since = ql.solvedAt[k];
    bool st = false;
    if (k < nw.nN) {
        // a node reads the conduits that flow into it
        for (int e = nw.adjStart[k]; e < nw.adjStart[k + 1] && !st; ++e) {
            const int j = nw.adjLink[e];
            if ((nw.adjSign[e] < 0 ? -ql.fU[j] : ql.fU[j]) > 0.0) st = ql.changedAt[nw.nN + j] > since;
        }
    } else {
        // a conduit reads the nodes that fill its ends and the one it takes its flow from
        const int j = k - nw.nN;
        st = (ql.fill[2 * j] > 0.0 || ql.fU[j] > 0.0) && ql.changedAt[nw.u[j]] > since;
        if (!st) st = (ql.fill[2 * j + 1] > 0.0 || ql.fU[j] < 0.0) && ql.changedAt[nw.d[j]] > since;
    }
    return st;
}

// Marks the tanks that read tank k (see stale) as due: k has changed since
// they were last solved.
void markReaders(RunState& s, int k) {
    const Network& nw = s.nw;
    Quality& ql = s.ql;
    if (k < nw.nN) {
        // the conduits that fill an end from node k or take their flow from it
        for (int e = nw.adjStart[k]; e < nw.adjStart[k + 1]; ++e) {
            const int j = nw.adjLink[e];
            const bool reads = nw.adjSign[e] < 0 ? ql.fill[2 * j] > 0.0 || ql.fU[j] > 0.0
                                                 : ql.fill[2 * j + 1] > 0.0 || ql.fU[j] < 0.0;
            if (reads) ql.due[nw.nN + j] = 1;
        }
    } else {
        // the node conduit k flows into
        const int j = k - nw.nN;
        if (ql.fU[j] > 0.0)
            ql.due[nw.d[j]] = 1;
        else if (ql.fU[j] < 0.0)
            ql.due[nw.u[j]] = 1;
    }
}

// Tanks solved with values still to come: repeat until they settle. A tank
// is solved again only when a neighbour (the tanks it can read) has changed
// since it was last solved: with the same inputs it would give the same
// values. Which tanks are due is found once (stale) and then kept as tanks
// change; so is the largest concentration, the scale of the change (found
// again from all tanks only where a tank that held it has changed).
void settleLagged(RunState& s, double dt) {
    const Network& nw = s.nw;
    Quality& ql = s.ql;
    const int nT = nw.nN + nw.nL;
    const std::size_t nC = static_cast<std::size_t>(nT) * nw.nP;
    if (!ql.lagged) return;
    // after the ordered pass a tank is stale where a tank it reads came after
    // it: the same order and the same tanks read give the same ones
    if (!ql.sameStale) {
        for (int k = 0; k < nT; ++k) ql.staleAtStart[k] = stale(s, k);
        ql.staleKept = true;
    }
    ql.due = ql.staleAtStart;
    double scale = 0.0;
    bool scaleKnown = false;
    for (int sweep = 0; sweep < 50; ++sweep) {
        double change = 0.0;
        bool scaleLost = false;  // a tank changed that may have held the largest concentration
        double newMax = 0.0;     // the largest concentration of the tanks that changed
        for (int n = 0; n < nT; ++n) {
            const int k = ql.order[n];
            if (!ql.due[k]) continue;
            ql.due[k] = 0;
            for (int pl = 0; pl < nw.nP; ++pl) ql.prev[pl] = ql.cNew[static_cast<std::size_t>(k) * nw.nP + pl];
            solveTank(s, k, dt);
            ql.solvedAt[k] = ++ql.stamp;
            bool changed = false;
            for (int pl = 0; pl < nw.nP; ++pl) {
                const double c = ql.cNew[static_cast<std::size_t>(k) * nw.nP + pl];
                if (c != ql.prev[pl]) {
                    ql.changedAt[k] = ql.stamp;
                    changed = true;
                    if (scaleKnown && std::fabs(ql.prev[pl]) == scale) scaleLost = true;
                    newMax = std::max(newMax, std::fabs(c));
                }
                change = std::max(change, std::fabs(c - ql.prev[pl]));
            }
            if (changed) markReaders(s, k);
        }
        if (change == 0.0) break;  // settled whatever the scale
        if (scaleKnown && !scaleLost) {
            scale = std::max(scale, newMax);
        } else {
            scale = 1e-30;
            for (std::size_t k = 0; k < nC; ++k) scale = std::max(scale, std::fabs(ql.cNew[k]));
            scaleKnown = true;
        }
        if (change <= 1e-13 * scale) break;
    }
}

// The salt that came in and went out in the step.
void balanceSalt(RunState& s, double dt) {
    const Network& nw = s.nw;
    const Quality& ql = s.ql;
    for (int i = 0; i < nw.nN; ++i)
        for (int pl = 0; pl < nw.nP; ++pl) {
            countSaltOut(s, i, pl, ql.gone[i * nw.nP + pl]);
            s.r.qual[pl].inflow += 0.5 * (ql.latMassOld[i * nw.nP + pl] + ql.latMass[i * nw.nP + pl]) * dt;
        }
}

}  // namespace

void setupQuality(RunState& s) {
    const Network& nw = s.nw;
    Quality& ql = s.ql;
    ql.fU.assign(nw.nL, 0.0);
    ql.latMass.assign(static_cast<std::size_t>(nw.nN) * std::max(nw.nP, 1), 0.0);
    ql.latMassOld = ql.latMass;
    ql.c.assign(static_cast<std::size_t>(nw.nN + nw.nL) * std::max(nw.nP, 1), 0.0);
    for (int k = 0; k < nw.nN + nw.nL; ++k)
        for (int pl = 0; pl < nw.nP; ++pl) ql.c[k * nw.nP + pl] = s.p.pollutants[pl].cInit;
    ql.cNew = ql.c;
    ql.held.assign(static_cast<std::size_t>(nw.nN) * std::max(nw.nP, 1), 0.0);
    ql.heldOld = ql.held;
    ql.fill.assign(2 * static_cast<std::size_t>(nw.nL), 0.0);
    ql.gone.assign(static_cast<std::size_t>(nw.nN) * std::max(nw.nP, 1), 0.0);
    ql.order.assign(nw.nN + nw.nL, 0);
    ql.prev.assign(std::max(nw.nP, 1), 0.0);
    ql.indeg.assign(nw.nN + nw.nL, 0);
    ql.queue.assign(nw.nN + nw.nL, 0);
    ql.done.assign(nw.nN + nw.nL, 0);
    ql.due.assign(nw.nN + nw.nL, 0);
    ql.orderDir.assign(nw.nL, 0);
    ql.ordered = false;
    ql.staleFills.assign(nw.nL, 0);
    ql.staleAtStart.assign(nw.nN + nw.nL, 0);
    ql.staleKept = false;
    ql.solvedAt.assign(nw.nN + nw.nL, 0);
    ql.changedAt.assign(nw.nN + nw.nL, 0);
}

namespace {

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// The arrays a step's salt is computed from (with the time step): the
// hydraulics of both time levels, the lateral inflows, the concentrations
// and the salt held in dry nodes.
template <class F>
bool eachFlow(RunState& s, Quality::Inputs& in, F f) {
    const Hydraulics& hy = s.hy;
    const Quality& ql = s.ql;
    return f(in.y, hy.y) && f(in.yOld, hy.yOld) && f(in.lat, hy.lat) && f(in.latOld, hy.latOld) && f(in.ovf, hy.ovf) &&
           f(in.q, hy.q) && f(in.qOld, hy.qOld) && f(in.sa1, hy.sa1) && f(in.sa2, hy.sa2) && f(in.sa1Old, hy.sa1Old) &&
           f(in.sa2Old, hy.sa2Old) && f(in.latMass, ql.latMass) && f(in.latMassOld, ql.latMassOld);
}

template <class F>
bool eachInput(RunState& s, Quality::Inputs& in, F f) {
    return eachFlow(s, in, f) && f(in.c, s.ql.c) && f(in.held, s.ql.held);
}

bool anyFill(const Quality& ql) {
    return std::any_of(ql.fill.begin(), ql.fill.end(), [](double e) { return e != 0.0; });
}

// In a step with the flows held: whether the weights worked out for the
// last one serve (the same hydraulics and time step, to the bit); else these
// hydraulics are kept for the next step.
void prepareHeld(RunState& s, double dt) {
    Quality& ql = s.ql;
    Quality::Inputs& in = ql.carried;
    const bool same = in.kept && in.dt == dt &&
                      eachFlow(s, in, [](const std::vector<double>& a, const std::vector<double>& b) {
                          return sameBits(a, b);
                      });
    if (same) return;
    in.kept = true;
    in.dt = dt;
    eachFlow(s, in, [](std::vector<double>& a, const std::vector<double>& b) {
        a.assign(b.begin(), b.end());
        return true;
    });
    ql.fixed.ready = false;
}

// The weights of a step with this step's flows held (Quality::FixedStep),
// found with the very operations of gatherNode, mixNode and conduitTank, for
// the order of this step's pass. Only for a single pollutant, with no end
// filling or draining, and where every tank comes after the tanks that feed
// it (then no pass lags).
void fixWeights(RunState& s, double dt) {
    const Network& nw = s.nw;
    const Hydraulics& hy = s.hy;
    Quality& ql = s.ql;
    Quality::FixedStep& fx = ql.fixed;
    const int nT = nw.nN + nw.nL;
    fx.ready = false;
    if (nw.nP != 1 || !ql.ordered || ql.lagged || anyFill(ql)) return;
    std::vector<int> pos(nT);
    for (int n = 0; n < nT; ++n) pos[ql.order[n]] = n;
    fx.kind.assign(nT, 2);
    fx.a.assign(nT, 0.0);
    fx.lat.assign(nT, 0.0);
    fx.w.assign(nT, 0.0);
    fx.ovf.assign(nT, 0.0);
    fx.src.assign(nT, -1);
    fx.srcF.assign(nT, 0.0);
    fx.feedStart.assign(nw.nN + 1, 0);
    fx.feedTank.clear();
    fx.feedF.clear();
    double scratch = 0.0;
    const double none = 0.0;
    for (int i = 0; i < nw.nN; ++i) {
        // the node's water as its step finds it
        const NodeWater nwa = gatherNode<1>(s, i, dt, &scratch, &none);
        fx.feedStart[i] = static_cast<int>(fx.feedTank.size());
        for (int e = nw.adjStart[i]; e < nw.adjStart[i + 1]; ++e) {
            const int j = nw.adjLink[e];
            const double f = (nw.adjSign[e] < 0 ? -ql.fU[j] : ql.fU[j]) * dt;
            if (f <= 0.0) continue;
            if (pos[nw.nN + j] > pos[i]) return;
            fx.feedTank.push_back(nw.nN + j);
            fx.feedF.push_back(f);
        }
        const double w = mixWater(nw, i, nwa);
        fx.kind[i] = wetNode(nw, i, w) ? 1 : 2;
        fx.a[i] = nwa.vOld;
        fx.lat[i] = 0.5 * (ql.latMassOld[i] + ql.latMass[i]) * dt;
        fx.w[i] = w;
        fx.ovf[i] = hy.ovf[i];
    }
    fx.feedStart[nw.nN] = static_cast<int>(fx.feedTank.size());
    for (int j = 0; j < nw.nL; ++j) {
        const int k = nw.nN + j;
        const double vOld = nw.halfL[j] * (hy.sa1Old[j] + hy.sa2Old[j]);
        const double vNew = nw.halfL[j] * (hy.sa1[j] + hy.sa2[j]);
        const double f = std::fabs(ql.fU[j]) * dt;
        const int from = f > 0.0 ? (ql.fU[j] > 0.0 ? nw.u[j] : nw.d[j]) : -1;
        if (from >= 0 && pos[from] > pos[k]) return;
        fx.kind[k] = 0;
        fx.a[k] = vOld;  // no end drains (see above)
        fx.w[k] = vNew + f;
        fx.src[k] = from;
        fx.srcF[k] = f;
    }
    fx.ready = true;
}

// A step with the weights of fixWeights: every tank in the order they were
// found for, as solveTank would solve it. A node with salt held from a dry
// spell, or without water, is solved as usual.
void fixedPass(RunState& s, double dt) {
    const Network& nw = s.nw;
    Quality& ql = s.ql;
    const Quality::FixedStep& fx = ql.fixed;
    const int nT = nw.nN + nw.nL;
    std::fill(ql.done.begin(), ql.done.end(), 1);  // whatever a tank reads comes before it
    ql.lagged = false;
    double* cNew = ql.cNew.data();
    const double* c = ql.c.data();
    for (int n = 0; n < nT; ++n) {
        const int k = ql.order[n];
        if (fx.kind[k] == 0) {
            double cn = c[k] * fx.a[k];
            if (fx.src[k] >= 0) cn += fx.srcF[k] * cNew[fx.src[k]];
            cNew[k] = fx.w[k] > 0.0 ? cn / fx.w[k] : c[k];
        } else if (fx.kind[k] == 1 && !(ql.heldOld[k] > 0.0)) {
            double m = c[k] * fx.a[k] + ql.heldOld[k] + fx.lat[k];
            for (int e = fx.feedStart[k]; e < fx.feedStart[k + 1]; ++e) m += fx.feedF[e] * cNew[fx.feedTank[e]];
            const double ck = m / fx.w[k];
            ql.held[k] = 0.0;
            ql.gone[k] = nw.isOutfall[k] ? m - ck * 0.0 : ck * fx.ovf[k] * dt;
            cNew[k] = ck;
        } else {
            solveTank(s, k, dt);
        }
    }
}

}  // namespace

void routeQuality(RunState& s, double dt) {
    Quality& ql = s.ql;
    Quality::Inputs& last = ql.last;
    if (last.kept && last.dt == dt &&
        eachInput(s, last, [](const std::vector<double>& a, const std::vector<double>& b) { return sameBits(a, b); })) {
        // the last step's inputs again, and that step left every tank as it
        // was: so does this one (and the salt that leaves is the same)
        balanceSalt(s, dt);
        return;
    }
    if (ql.carrying) {
        prepareHeld(s, dt);
    } else {
        ql.carried.kept = false;
        ql.fixed.ready = false;
    }
    if (ql.carrying && ql.fixed.ready) {
        // the flows, fillings and directions of the step the weights are
        // for, and so its order (prepareTanks would find them again)
        ql.heldOld = ql.held;
        ql.sameOrder = true;
        fixedPass(s, dt);
    } else {
        prepareTanks(s);
        orderedPass(s, dt);
        settleLagged(s, dt);
        if (ql.carrying) fixWeights(s, dt);
    }
    balanceSalt(s, dt);
    // (kept after a held step only: only then does the next step come with
    // the same hydraulics)
    last.kept = s.ck.heldStep && sameBits(ql.cNew, ql.c) && sameBits(ql.held, ql.heldOld);
    if (last.kept) {
        last.dt = dt;
        eachInput(s, last, [](std::vector<double>& a, const std::vector<double>& b) {
            a.assign(b.begin(), b.end());
            return true;
        });
    }
    std::swap(ql.c, ql.cNew);
}

// Salt held in the network: junction water (and mass waiting in dry
// junctions) and conduit water.
double storedSalt(const RunState& s, int pl) {
    const Network& nw = s.nw;
    const Hydraulics& hy = s.hy;
    const Quality& ql = s.ql;
    double m = 0.0;
    for (int i = 0; i < nw.nN; ++i)
        if (!nw.isOutfall[i]) m += ql.c[i * nw.nP + pl] * junctionTankWater(nw, i, hy.y[i]) + ql.held[i * nw.nP + pl];
    for (int j = 0; j < nw.nL; ++j) m += ql.c[(nw.nN + j) * nw.nP + pl] * 0.5 * nw.L[j] * (hy.sa1[j] + hy.sa2[j]);
    return m;
}

}  // namespace swmm::sim
