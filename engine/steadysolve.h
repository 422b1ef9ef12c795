// The steady solve: a run whose inflows hold still solves its steady state
// directly instead of routing towards it.
//
// Newton's method on the junction depths finds the state in which every
// conduit's momentum equation holds with its flow unchanged from step to step
// and every junction's flows balance: the routing's own discrete equations
// with the time derivatives gone. The salt follows as the steady complete
// mix of the same tanks, or, where it is still flushing, by the routing's own
// salt step with the solved flows held. The result is checked against a
// short stretch of ordinary routing; where the run would not reach it
// (inflows that change, water still filling the network, flooding) or the
// routing moves away from it, the run is routed as always. Set
// SWMM5_STEADY_SOLVE=1 to use it.
#pragma once

#include "runstate.h"

namespace swmm::sim {

// SWMM5_STEADY_SOLVE is set and not "0".
bool steadySolveWanted();

// Tries the steady solve at the start of a run of `total` seconds ending on
// `endDate`. On success the state is the steady one and the run only carries
// it (coasting); either way s.r.steadySolve says what happened.
bool solveSteady(RunState& s, double total, double endDate);

// A step of a solved run whose salt has not settled: the hydraulics stand
// as solved, the salt takes the routing's own salt step with them. Once the
// salt can no longer change what is printed, the rest of the run coasts.
void carrySalt(RunState& s, double dt);

}  // namespace swmm::sim
