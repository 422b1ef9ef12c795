// The network as a run uses it, set up from the project, and the lateral
// inflows at a date.
#include <algorithm>
#include <cmath>

#include "runstate.h"

namespace swmm::sim {

namespace {

// Gives each per-node array one entry per node. The crown, yFull and shaft entries stay zero here,
// because connectNodes can only work them out once the conduits are oriented.
void setupNodes(RunState& s) {
    Network& nw = s.nw;
    Hydraulics& hy = s.hy;
    const Options& o = s.p.opt;
    auto resizeN = [&](std::vector<double>& v, double x = 0.0) { v.assign(nw.nN, x); };
    for (auto* v : {&nw.shaft, &nw.invert, &nw.yFull, &nw.crown, &hy.y, &hy.yOld, &hy.lat, &hy.latOld, &hy.netOld,
                    &hy.net, &hy.ovf, &hy.vol, &hy.volOld, &nw.minArea, &nw.pondArea})
        resizeN(*v);
    nw.isOutfall.assign(nw.nN, 0);
    hy.converged.assign(nw.nN, 0);
    for (int i = 0; i < nw.nN; ++i) {
        const Node& nd = s.p.nodes[i];
        nw.invert[i] = nd.invert;
        nw.isOutfall[i] = nd.type == NodeType::Outfall;
        nw.minArea[i] = o.minSurfArea;
        // With ponding switched off the area stays zero, whatever the node itself states.
        nw.pondArea[i] = o.allowPonding ? nd.pondedArea : 0.0;
    }
}

// Ends, orientation, friction and the section constants of conduit j.
void setupConduit(RunState& s, int j) {
    Network& nw = s.nw;
    const Options& o = s.p.opt;
    const Conduit& c = s.p.links[j];
    double e1 = s.p.nodes[c.node1].invert + c.offset1;
    double e2 = s.p.nodes[c.node2].invert + c.offset2;
    // Offsets given as elevations are already absolute levels, so nothing is added; the maximum
    // keeps an end from lying below its node's invert. With an invert of 10 m, an offset of 9.5
    // gives 10 and one of 10.4 gives 10.4.
    if (o.linkOffsetsElevation) {
        e1 = std::max(c.offset1, s.p.nodes[c.node1].invert);
        e2 = std::max(c.offset2, s.p.nodes[c.node2].invert);
    }
    // After this u is the end that does not lie lower, so the fall below is never negative for a
    // positive length. A level conduit keeps the file's order.
    if (e1 >= e2) {
        nw.u[j] = c.node1;
        nw.d[j] = c.node2;
        nw.z1[j] = e1;
        nw.z2[j] = e2;
        nw.dir[j] = 1;
    } else {  // the first end lies lower: handled reversed
        nw.u[j] = c.node2;
        nw.d[j] = c.node1;
        nw.z1[j] = e2;
        nw.z2[j] = e1;
        nw.dir[j] = -1;
    }
    nw.L[j] = c.length;
    nw.halfL[j] = 0.5 * c.length;
    nw.rough[j] = c.roughness;
    // Length, full depth and, on a sloping conduit, roughness are divisors in this function, so
    // they must not be zero.
    nw.invL[j] = 1.0 / c.length;
    nw.gn2[j] = kGravity * c.roughness * c.roughness;
    double fall = (nw.z1[j] - nw.z2[j]) / c.length;
    nw.slope[j] = std::max(fall, o.minSlope);
    double H = c.fullDepth;
    nw.H[j] = H;
    nw.invH[j] = 1.0 / H;
    double b = c.barrels;
    // The tables are for height 1 and one barrel; these factors restore real size. For H = 2 and 3
    // barrels, cA is 12 and cW is 6.
    nw.cA[j] = H * H * b;
    nw.cW[j] = H * b;
    // Points into the project's table list, which must therefore not grow or move while the run
    // uses it.
    nw.tbl[j] = &s.p.tables[c.table];
    // a * sqrt(a / w) scales with H^2 * H^0.5, hence the power 2.5.
    nw.cQc[j] = std::sqrt(kGravity) * std::pow(H, 2.5) * b;
    // The section factor scales with H^2 * H^(2/3), hence 8/3. A conduit without slope gets 0.
    nw.cQn[j] = nw.slope[j] > 0.0 ? std::sqrt(nw.slope[j]) / c.roughness * std::pow(H, 8.0 / 3.0) * b : 0.0;
    nw.qMax[j] = c.maxFlow;
    nw.cQnA[j] = nw.slope[j] > 0.0 ? std::sqrt(nw.slope[j]) / c.roughness : 0.0;  // qn = this * A * R^(2/3)
    const SectionTable& t = *nw.tbl[j];
    // Taken at the crown, not at fnMax, which a closed section can reach when only partly full.
    nw.qFull[j] = nw.cQn[j] * t.fn[t.n];
    SectionValues sl = sectionAt(t, 0.96);
    nw.aSlot[j] = sl.a * nw.cA[j];
    nw.aFull[j] = t.a[t.n] * nw.cA[j];
    nw.wSlot[j] = sl.w * nw.cW[j];
    // Without an exact table the width comes from the area's rise over the lowest interval, so
    // that it agrees with the interpolated area.
    nw.wDry[j] = t.exact ? t.w[0] * nw.cW[j] : areaSlope(t, 0.0) * nw.cW[j];
}

void setupConduits(RunState& s) {
    Network& nw = s.nw;
    Hydraulics& hy = s.hy;
    auto resizeL = [&](std::vector<double>& v, double x = 0.0) { v.assign(nw.nL, x); };
    for (auto* v : {&nw.invL,  &nw.gn2,   &nw.aFull, &nw.aSlot,  &nw.wSlot,  &nw.cQnA, &nw.L,   &nw.rough, &nw.z1,
                    &nw.z2,    &nw.slope, &nw.H,     &nw.invH,   &nw.cA,     &nw.cW,   &nw.cQc, &nw.cQn,   &nw.qMax,
                    &nw.qFull, &nw.halfL, &nw.wDry, &hy.q,     &hy.qOld,  &hy.aMid,   &hy.aOld,   &hy.y1,   &hy.y2,  &hy.dqdh,  &hy.sa1,
                    &hy.sa2,   &hy.sw1,   &hy.sw2,   &hy.sa1Old, &hy.sa2Old, &hy.fr,   &hy.yLim})
        resizeL(*v);
    nw.u.assign(nw.nL, 0);
    nw.d.assign(nw.nL, 0);
    nw.dir.assign(nw.nL, 1);
    nw.tbl.assign(nw.nL, nullptr);
    // Two hints per conduit; -1 means no level has been found yet.
    nw.levelHint.assign(2 * static_cast<std::size_t>(nw.nL), -1);
    for (int j = 0; j < nw.nL; ++j) setupConduit(s, j);
}

// The conduits at each node, and each node's crown (its highest conduit
// crown) and full depth.
void connectNodes(RunState& s) {
    Network& nw = s.nw;
    // Counts are stored one place up so that the running sum turns them into start positions.
    // Conduits 0-1 and 1-2 give 0,1,2,1 and then 0,1,3,4: node 1 owns entries 1 and 2.
    nw.adjStart.assign(nw.nN + 1, 0);
    for (int j = 0; j < nw.nL; ++j) {
        nw.adjStart[nw.u[j] + 1]++;
        nw.adjStart[nw.d[j] + 1]++;
    }
    for (int i = 0; i < nw.nN; ++i) nw.adjStart[i + 1] += nw.adjStart[i];
    nw.adjLink.assign(nw.adjStart[nw.nN], 0);
    nw.adjSign.assign(nw.adjStart[nw.nN], 0);
    // A moving copy of the starts, so adjStart itself stays intact. Each index advances on the
    // sign line, after the link is stored.
    std::vector<int> fill(nw.adjStart.begin(), nw.adjStart.end() - 1);
    for (int j = 0; j < nw.nL; ++j) {
        nw.adjLink[fill[nw.u[j]]] = j;
        // -1 marks the conduit's u end, where positive flow leaves the node; +1 marks its d end.
        nw.adjSign[fill[nw.u[j]]++] = -1;
        nw.adjLink[fill[nw.d[j]]] = j;
        nw.adjSign[fill[nw.d[j]]++] = 1;
    }
    for (int i = 0; i < nw.nN; ++i) {
        double cr = 0.0;
        for (int k = nw.adjStart[i]; k < nw.adjStart[i + 1]; ++k) {
            int j = nw.adjLink[k];
            double z = (nw.adjSign[k] < 0 ? nw.z1[j] : nw.z2[j]) - nw.invert[i];
            cr = std::max(cr, z + nw.H[j]);
        }
        nw.crown[i] = cr;
        const Node& nd = s.p.nodes[i];
        double full = std::max(nd.maxDepth, cr);  // a node is at least as deep as its highest crown
        nw.yFull[i] = nw.isOutfall[i] ? 1e30 : full + nd.surDepth;
        // With maxDepth 1.5, crown 2 and surDepth 0.5, yFull is 2.5 and shaft 2. A node without
        // conduits takes yFull.
        nw.shaft[i] = cr > 0.0 ? std::min(cr, nw.yFull[i]) : nw.yFull[i];
    }
}

void setupInflows(RunState& s) {
    Network& nw = s.nw;
    const Options& o = s.p.opt;
    for (const Inflow& f : s.p.inflows) {
        LatFlow lf;
        lf.node = f.node;
        lf.pollutant = f.pollutant;
        lf.type = f.type;
        lf.pattern = f.pattern;
        if (f.type == InflowType::Flow)
            lf.value = f.baseline * f.unitsFactor * o.flowFactor;
        else if (f.type == InflowType::Mass)
            lf.value = f.baseline * f.unitsFactor / 1000.0;  // mg/s as (mg/L) * m3/s
        else
            lf.value = f.baseline * f.unitsFactor;  // a concentration
        if (f.pattern >= 0) nw.patterned = true;
        // Appended without clearing, so the set-up must run once per RunState.
        nw.inflows.push_back(lf);
    }
}

}  // namespace

// The counts come first because they size the arrays; connectNodes follows both set-ups since it
// reads the inverts and the oriented ends.
void setupNetwork(RunState& s) {
    s.nw.nN = static_cast<int>(s.p.nodes.size());
    s.nw.nL = static_cast<int>(s.p.links.size());
    s.nw.nP = static_cast<int>(s.p.pollutants.size());
    setupNodes(s);
    setupConduits(s);
    connectNodes(s);
    setupInflows(s);
}

double patternFactor(const Pattern& pt, double date) {
    int y, m, d, h, mi, s;
    decodeDate(date, y, m, d);
    decodeTime(date, h, mi, s);
    // The small addition lets a date that rounding left just short of midnight count as the new
    // day.
    long dayNo = static_cast<long>(std::floor(date + 1e-9));
    // Day 0 gives 13 % 7 = 6, Saturday, and day 1 gives 0. Adding 7 keeps days before the epoch
    // from giving a negative index.
    int dow = static_cast<int>(((dayNo % 7) + 7 + 6) % 7);  // 12/30/1899 was a Saturday: 0 = Sunday
    switch (pt.type) {
        case PatternType::Monthly: return pt.f[m - 1];
        case PatternType::Daily: return pt.f[dow];
        case PatternType::Hourly: return pt.f[h];
        // On weekdays the factor is 1, so the baseline applies unchanged.
        case PatternType::Weekend: return (dow == 0 || dow == 6) ? pt.f[h] : 1.0;
    }
    return 1.0;
}

// Flow and salt inflow rates at a date: the flows first, since a
// concentration inflow brings salt with its node's inflow.
void lateralInflows(RunState& s, double date) {
    Hydraulics& hy = s.hy;
    Quality& ql = s.ql;
    const int nP = s.nw.nP;
    // Both arrays are cleared because several inflows may add to the same node.
    std::fill(hy.lat.begin(), hy.lat.end(), 0.0);
    std::fill(ql.latMass.begin(), ql.latMass.end(), 0.0);
    for (const LatFlow& f : s.nw.inflows) {
        if (f.type != InflowType::Flow) continue;
        double v = f.value;
        if (f.pattern >= 0) v *= patternFactor(s.p.patterns[f.pattern], date);
        hy.lat[f.node] += v;
    }
    for (const LatFlow& f : s.nw.inflows) {
        if (f.type == InflowType::Flow) continue;
        double v = f.value;
        if (f.pattern >= 0) v *= patternFactor(s.p.patterns[f.pattern], date);
        // A node with net withdrawal brings in no salt this way. 200 mg/L with 0.005 m3/s gives 1,
        // the same unit as a mass inflow.
        if (f.type == InflowType::Concen) v *= std::max(hy.lat[f.node], 0.0);
        // One row of nP values per node: with nP = 2, node 3 and pollutant 1 share index 7.
        ql.latMass[static_cast<std::size_t>(f.node) * nP + f.pollutant] += v;
    }
}

}  // namespace swmm::sim
