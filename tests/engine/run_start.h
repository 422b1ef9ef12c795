// Helpers of the engine tests that drive a run state step by step.
#pragma once

#include "runstate.h"

namespace run_start {

// The run state at the start of a run of its project, as the run loop sets
// it up.
inline void startRun(swmm::sim::RunState& s) {
    namespace sim = swmm::sim;
    sim::setupNetwork(s);
    sim::setupQuality(s);
    sim::prepareResults(s, 0);
    s.ck.start = s.p.opt.startDate;
    sim::initialState(s);
    sim::lateralInflows(s, s.ck.start);
    sim::startStorage(s);
}

}  // namespace run_start
