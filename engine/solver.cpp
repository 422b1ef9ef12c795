// The run loop: sets up the run state and calls the stages step by step;
// see solver.h for the scheme and runstate.h for the stages.
#include "solver.h"

#include <algorithm>
#include <cmath>

#include "runstate.h"
#include "steadysolve.h"

namespace swmm {

// Per cent of the larger of what came in (inflow, initial store) and what
// went (outflow, flooding, final store).
double Continuity::error() const {
    double in = inflow + initStore;
    double out = outflow + flooding + finalStore;
    double ref = std::max(in, out);
    if (ref <= 0.0) return 0.0;
    return 100.0 * (in - out) / ref;
}

namespace sim {

namespace {

// The report times of a run of `total` seconds: multiples of the report
// step, from the report start on.
std::vector<double> reportTimes(const Options& o, double total) {
    double rstep = o.reportStep;
    if (rstep > total) rstep = total;
    const double repStart = (o.reportStart - o.startDate) * 86400.0;
    std::vector<double> times;
    if (!(rstep >= 1.0)) rstep = 1.0;
    for (long k = 1;; ++k) {
        double t = k * rstep;
        if (t > total + 1e-3) break;
        if (t >= repStart - 1e-3) times.push_back(t);
        if (times.size() > 10000000) break;
    }
    return times;
}

// Guards against runs that would never end or never fit in memory.
bool runFits(const RunState& s, double total, std::size_t periods, std::string& err) {
    const Options& o = s.p.opt;
    const Network& nw = s.nw;
    if (total / std::max(std::min(o.routingStep, 1e9), 0.5) > 2e8) {
        err = "the simulation is too long for its routing step";
        return false;
    }
    if (static_cast<double>(periods) * (nw.nN * (kNodeVars + nw.nP) + nw.nL * (kLinkVars + nw.nP) + kSysVars) > 1e8) {
        err = "too many reporting periods for the size of the network";
        return false;
    }
    return true;
}

// The state at the start: initial depths and flows or a hot start file's,
// storage to match, and the water and salt the network holds.
bool startState(RunState& s, std::string& err) {
    initialState(s);
    lateralInflows(s, s.ck.start);
    if (!s.p.useHotstart.empty() && !loadHotstart(s, err)) return false;
    continueHotScheme(s);
    startStorage(s);
    s.r.flow.initStore = storedWater(s.hy, s.nw.nN);
    for (int pl = 0; pl < s.nw.nP; ++pl) s.r.qual[pl].initStore = storedSalt(s, pl);
    return true;
}

// The next time step: the Courant step (a network at rest keeps its time
// step), cut to end on the next report time and on the end of the run.
double nextStep(RunState& s, double total, const std::vector<double>& times, std::size_t next) {
    Clock& ck = s.ck;
    double dt = ck.steadyRun >= 3 && ck.lastCourant > 0.0 ? ck.lastCourant : courantStep(s);
    ck.lastCourant = dt;
    if (next < times.size() && ck.t + dt > times[next] - 1e-6) dt = times[next] - ck.t;
    if (ck.t + dt > total) dt = total - ck.t;
    if (dt <= 1e-9) dt = std::min(0.5, total - ck.t);
    return dt;
}

bool run(RunState& s, std::string& err) {
    setupNetwork(s);
    setupQuality(s);
    const Options& o = s.p.opt;
    s.ck.start = o.startDate;
    const double total = std::round((o.endDate - o.startDate) * 86400.0 * 1000.0) / 1000.0;
    const std::vector<double> times = reportTimes(o, total);
    if (!runFits(s, total, times.size(), err)) return false;
    prepareResults(s, times.size());
    if (!startState(s, err)) return false;

    s.st.steadyEndOn = steadyEndWanted();
    s.hy.shutLips = shutLipsWanted();
    if (steadySolveWanted()) solveSteady(s, total, o.endDate);
    s.ck.t = 0.0;
    std::size_t next = 0;
    while (s.ck.t < total - 1e-6) {
        const double dt = nextStep(s, total, times, next);
        if (s.st.coasting) {
            if (s.st.saltCarried)
                carrySalt(s, dt);
            else
                coast(s, dt);
            s.ck.t += dt;
        } else {
            routeStep(s, dt);
            s.ck.t += dt;
            for (int i = 0; i < s.nw.nN; ++i) {
                if (!std::isfinite(s.hy.y[i])) {
                    err = "the flow computation failed (node " + s.p.nodes[i].name + ")";
                    return false;
                }
            }
            if (s.st.steadyEndOn) watchSteady(s, total - s.ck.t, o.endDate);
        }
        updateStats(s, dt, s.ck.t);
        while (next < times.size() && s.ck.t >= times[next] - 1e-6) {
            saveReport(s, static_cast<int>(next), s.ck.start + times[next] / 86400.0);
            ++next;
        }
    }
    s.r.flow.finalStore = storedWater(s.hy, s.nw.nN);
    for (int pl = 0; pl < s.nw.nP; ++pl) s.r.qual[pl].finalStore = storedSalt(s, pl);
    if (!s.p.saveHotstart.empty() && !saveHotstart(s, err)) return false;
    return true;
}

}  // namespace

}  // namespace sim

bool simulate(const Project& p, RunResults& r, std::string& error) {
    sim::RunState s(p, r);
    return sim::run(s, error);
}

}  // namespace swmm
