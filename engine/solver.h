// Dynamic-wave routing of a looped conduit network and the complete-mix
// transport of its pollutants.
//
// Node-link scheme. Every conduit carries one flow, found from the momentum
// equation (friction by Manning, local and convective inertia damped by the
// Froude number, pressure from the heads at its ends); every node keeps its
// volume, which counts a minimum surface area plus half of each connected
// conduit (half its length times the area at the conduit's end). Each time
// step is solved by Picard iterations: conduit flows from the current heads
// (under-relaxed), then node depths from a Newton step on the node's volume
// balance (trapezoidal in time), whose slope adds the conduits' flow-head
// derivatives so that full (surcharged) stretches settle at once instead of
// surging. A node that cannot hold more water overflows (flooding).
#pragma once

#include <string>
#include <vector>

#include "model.h"

namespace swmm {

// Node values kept per reporting period.
enum NodeVar { kNodeDepth, kNodeHead, kNodeVolume, kNodeLatInflow, kNodeInflow, kNodeFlooding, kNodeVars };
// Link values kept per reporting period (in the file's orientation).
enum LinkVar { kLinkFlow, kLinkDepth, kLinkVelocity, kLinkFroude, kLinkCapacity, kLinkVars };
constexpr int kSysVars = 14;

struct NodeStats {
    double sumDepth = 0, maxDepth = 0, maxDepthTime = 0;
    double maxLat = 0, maxInflow = 0, maxInflowTime = 0, latVol = 0, inflowVol = 0;
    double surchargeTime = 0, maxAboveCrown = 0, minBelowRim = 1e30;
    double floodTime = 0, maxFlood = 0, maxFloodTime = 0, floodVol = 0;
    // outfalls
    double flowTime = 0, sumFlow = 0, maxFlow = 0, outVol = 0;
    std::vector<double> outMass;
};

struct LinkStats {
    double maxFlow = 0, maxFlowTime = 0, maxVeloc = 0, maxFullFlowRatio = 0, maxFullDepthRatio = 0;
    double fullBoth = 0, fullUp = 0, fullDn = 0, aboveNormal = 0, capLimited = 0;
};

// The balance of the routed water (m3) or of one pollutant's mass (in its
// mass units) over the run.
struct Continuity {
    double inflow = 0, outflow = 0, flooding = 0, initStore = 0, finalStore = 0;
    double error() const;  // per cent
};

// A pollutant's balance: the same terms, the same error.
using QualContinuity = Continuity;

struct RunResults {
    int periods = 0;
    int nPoll = 0;
    std::vector<double> dates;  // date of each period
    std::vector<double> node;   // [period][node][kNodeVars + nPoll]
    std::vector<double> link;   // [period][link][kLinkVars + nPoll]
    std::vector<double> sys;    // [period][kSysVars]
    int nodeStride = 0, linkStride = 0;

    std::vector<NodeStats> nodeStats;
    std::vector<LinkStats> linkStats;
    Continuity flow;
    std::vector<QualContinuity> qual;
    double minStep = 1e30, maxStep = 0, sumStep = 0;
    long steps = 0, iterations = 0;
    // time (s from the start) at which the network had settled and routing
    // ended (the rest of the run carried that state); -1 when it ran to the end
    double steadyFrom = -1.0;
    // what the steady solve did (SWMM5_STEADY_SOLVE): "" when not asked for
    std::string steadySolve;
    // nodes with the largest continuity errors
    std::vector<std::pair<double, int>> nodeErrors;

    double nodeValue(int period, int i, int k) const {
        return node[(static_cast<std::size_t>(period) * nodeCount + i) * nodeStride + k];
    }
    double linkValue(int period, int j, int k) const {
        return link[(static_cast<std::size_t>(period) * linkCount + j) * linkStride + k];
    }
    int nodeCount = 0, linkCount = 0;
};

// Runs the whole simulation. Returns false with a message when a hot start
// file cannot be used or saved.
bool simulate(const Project& p, RunResults& r, std::string& error);

}  // namespace swmm
