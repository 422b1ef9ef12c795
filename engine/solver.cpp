// Dynamic-wave routing and pollutant transport; see solver.h.
#include "solver.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "filewrite.h"

namespace swmm {

double Continuity::error() const {
    double in = inflow + initStore;
    double out = outflow + flooding + finalStore;
    double ref = std::max(in, out);
    if (ref <= 0.0) return 0.0;
    return 100.0 * (in - out) / ref;
}

double QualContinuity::error() const {
    double in = inflow + initStore;
    double out = outflow + flooding + finalStore;
    double ref = std::max(in, out);
    if (ref <= 0.0) return 0.0;
    return 100.0 * (in - out) / ref;
}

namespace {

constexpr double kFudge = 1e-6;        // m: an end this shallow counts as dry
constexpr double kHeadTol = 0.0015;    // m: convergence of node depths
constexpr int kMaxTrials = 8;
constexpr double kOmega = 0.5;         // under-relaxation of conduit flows
constexpr double kMinReportDepth = 0.003;
constexpr double kDryWater = 1e-9;     // m3: a tank with less water holds salt but passes none
constexpr double kDryJunction = 1e-4;  // m3: the same for a junction (0.1 L, a film of 0.1 mm)

class Sim {
public:
    Sim(const Project& p, RunResults& r) : p_(p), r_(r) {}
    bool run(std::string& err);

private:
    // ------------------------------------------------------------ set-up
    void setup();
    void initialState();
    bool loadHotstart(std::string& err);
    bool saveHotstart(std::string& err);
    std::uint64_t networkPrint() const;
    mutable std::uint64_t print_ = 0;    // networkPrint, once worked out (the network does not change in a run)
    mutable bool printed_ = false;

    // ------------------------------------------------------------ routing
    double courantStep() const;
    void lateralInflows(double date);
    void step(double dt);
    void linkFlow(int j, int iter, double dt);
    bool nodeDepth(int i, int iter, double dt);
    double endLimitDepth(int j, double q) const;   // min(critical, normal) depth
    double normalDepth(int j, double q) const;
    void endStorage(int j);
    void storeEnd(int j, int node, double zEnd, double yRaw, double& sa, double& sw) const;
    double junctionWater(int i, double y) const;
    double nodeVolume(int i) const;
    void quality(double dt);
    void qualityTank(int k, double dt);
    double releaseHeld(int i, double hOld, double in, double m, double& held) const;
    void stats(double dt, double tNow);
    void saveReport(int period, double date);
    double totalInflow(int i) const;
    double printedVelocity(int j, double ym, double q) const;

    // ------------------------------------------------------------ steady ending
    bool inflowsFixedUntil(double endDate) const;
    void printedValues(std::vector<double>& v) const;
    struct SteadyWatch;
    void watchSteady(double remaining, double endDate);
    bool trackWindow(SteadyWatch& w, double remaining, bool& hydro, int samples, bool same = false);
    void coast(double dt);

    SectionValues sec(int j, double y) const {
        SectionValues v = sectionAt(*tbl_[j], y * invH_[j]);
        v.a *= cA_[j];
        v.w *= cW_[j];
        v.r *= H_[j];
        return v;
    }

    const Project& p_;
    RunResults& r_;
    int nN_ = 0, nL_ = 0, nP_ = 0;

    // nodes
    std::vector<double> shaft_, invert_, yFull_, crown_, y_, yOld_, lat_, latOld_, netOld_, net_, ovf_, vol_, volOld_,
        minArea_, pondArea_;
    std::vector<char> isOutfall_;
    std::vector<int> adjStart_, adjLink_;   // CSR: links at each node
    std::vector<signed char> adjSign_;      // +1: the conduit flows into the node (its downstream end)
    std::vector<char> converged_;           // scratch flag per node

    // links (internal orientation: u upstream end, d downstream end)
    std::vector<int> u_, d_;
    std::vector<int> dir_;
    std::vector<double> invL_, gn2_, aFull_, aSlot_, wSlot_, cQnA_, L_, n_, z1_, z2_, slope_, H_, invH_, cA_, cW_, cQc_, cQn_, qMax_, qFull_;
    std::vector<const SectionTable*> tbl_;
    std::vector<double> q_, qOld_, aMid_, aOld_, y1_, y2_, dqdh_, sa1_, sa2_, sw1_, sw2_, sa1Old_, sa2Old_, fr_,
        yLim_;

    // quality: tanks 0..nN-1 nodes, nN..nN+nL-1 links
    std::vector<double> c_, cNew_;          // [tank][pollutant]
    std::vector<double> held_;             // [node][pollutant] mass waiting in a dry node
    std::vector<double> heldOld_;          // held_ at the start of a step
    std::vector<double> fill_;             // [link][end] water filling (draining if < 0) each end in a step
    std::vector<double> gone_;             // [node][pollutant] salt leaving by an outfall or flooding in a step
    std::vector<int> order_;               // tanks in the order a step solved them
    std::vector<double> prev_;             // [pollutant] scratch
    bool lagged_ = false;                  // a tank was solved before one that feeds it
    std::vector<double> latMass_, latMassOld_;   // [node][pollutant] mass rate (conc * m3/s)
    std::vector<double> fU_;                // mean conduit flows over the step
    std::vector<int> indeg_, queue_;
    std::vector<long> solvedAt_, changedAt_;   // [tank] when last solved, when its values last changed
    long stamp_ = 0;
    std::vector<char> done_;
    std::vector<double> nodeInflowRate_;    // total inflow rate (for reports)

    // inflows
    struct LatFlow {
        int node;
        int pollutant;
        InflowType type;
        double value;   // base value in SI (flow m3/s, mass conc*m3/s, or concentration)
        int pattern;
    };
    std::vector<LatFlow> lat;
    // time-step state read from a hot start file that holds the full state
    struct HotScheme {
        bool full = false;
        int steadyRun = 0;
        double lastCourant = -1.0, lastDt = -1.0;
        long stepNo = 0;
    };
    HotScheme hot_;

    // steady ending: the printed values are watched over windows of steps;
    // when none of them can change before the end of the run the remaining
    // steps only carry the state forward
    struct SteadyWatch {
        bool armed = false;      // the whole watch runs (the depth and flow gate passed)
        bool started = false;    // the first window has begun
        int steps = 0;           // steps in the current window
        int passes = 0;          // windows in a row that passed
        double since = 0.0;      // time the window began
        std::vector<double> lo, hi, ratePrev, ratePrev2, cur;
        std::vector<unsigned char> kind;   // per value: decimals, +4 signed, +16 depth or flow, 8 and 9 special
    };
    bool steadyEndOn_ = true;    // SWMM5_NO_STEADY_END turns it off
    bool fixedChecked_ = false, inflowsFixed_ = false;
    long checkedHour_ = -1;
    SteadyWatch gate_;
    long watchSample_ = 0;
    bool held_step_ = false;                 // the last step held the hydraulics as they were
    SteadyWatch watch_;
    bool coasting_ = false;
    std::vector<double> goneRate_;          // [node][pollutant] salt leaving per second while coasting
    bool patterned_ = false;
    long lastHour_ = -1;
    int steadyRun_ = 0;
    long stepNo_ = 0;
    double lastDt_ = -1.0;
    double lastCourant_ = -1.0;

    double t_ = 0.0;
    double start_ = 0.0;
};

// ---------------------------------------------------------------- set-up

void Sim::setup() {
    nN_ = static_cast<int>(p_.nodes.size());
    nL_ = static_cast<int>(p_.links.size());
    nP_ = static_cast<int>(p_.pollutants.size());
    const Options& o = p_.opt;

    auto resizeN = [&](std::vector<double>& v, double x = 0.0) { v.assign(nN_, x); };
    for (auto* v : {&shaft_, &invert_, &yFull_, &crown_, &y_, &yOld_, &lat_, &latOld_, &netOld_, &net_, &ovf_, &vol_, &volOld_,
                    &minArea_, &pondArea_, &nodeInflowRate_})
        resizeN(*v);
    isOutfall_.assign(nN_, 0);
    converged_.assign(nN_, 0);
    for (int i = 0; i < nN_; ++i) {
        const Node& nd = p_.nodes[i];
        invert_[i] = nd.invert;
        isOutfall_[i] = nd.type == NodeType::Outfall;
        minArea_[i] = o.minSurfArea;
        pondArea_[i] = o.allowPonding ? nd.pondedArea : 0.0;
    }

    auto resizeL = [&](std::vector<double>& v, double x = 0.0) { v.assign(nL_, x); };
    for (auto* v : {&invL_, &gn2_, &aFull_, &aSlot_, &wSlot_, &cQnA_, &L_, &n_, &z1_, &z2_, &slope_, &H_, &invH_, &cA_, &cW_, &cQc_, &cQn_, &qMax_, &qFull_, &q_, &qOld_,
                    &aMid_, &aOld_, &y1_, &y2_, &dqdh_, &sa1_, &sa2_, &sw1_, &sw2_, &sa1Old_, &sa2Old_, &fr_, &yLim_,
                    &fU_})
        resizeL(*v);
    u_.assign(nL_, 0);
    d_.assign(nL_, 0);
    dir_.assign(nL_, 1);
    tbl_.assign(nL_, nullptr);
    for (int j = 0; j < nL_; ++j) {
        const Conduit& c = p_.links[j];
        double e1 = p_.nodes[c.node1].invert + c.offset1;
        double e2 = p_.nodes[c.node2].invert + c.offset2;
        if (o.linkOffsetsElevation) {
            e1 = std::max(c.offset1, p_.nodes[c.node1].invert);
            e2 = std::max(c.offset2, p_.nodes[c.node2].invert);
        }
        if (e1 >= e2) {
            u_[j] = c.node1;
            d_[j] = c.node2;
            z1_[j] = e1;
            z2_[j] = e2;
            dir_[j] = 1;
        } else {   // the first end lies lower: handled reversed
            u_[j] = c.node2;
            d_[j] = c.node1;
            z1_[j] = e2;
            z2_[j] = e1;
            dir_[j] = -1;
        }
        L_[j] = c.length;
        n_[j] = c.roughness;
        invL_[j] = 1.0 / c.length;
        gn2_[j] = kGravity * c.roughness * c.roughness;
        double s = (z1_[j] - z2_[j]) / c.length;
        slope_[j] = std::max(s, o.minSlope);
        double H = c.fullDepth;
        H_[j] = H;
        invH_[j] = 1.0 / H;
        double b = c.barrels;
        cA_[j] = H * H * b;
        cW_[j] = H * b;
        tbl_[j] = &p_.tables[c.table];
        cQc_[j] = std::sqrt(kGravity) * std::pow(H, 2.5) * b;
        cQn_[j] = slope_[j] > 0.0 ? std::sqrt(slope_[j]) / c.roughness * std::pow(H, 8.0 / 3.0) * b : 0.0;
        qMax_[j] = c.maxFlow;
        cQnA_[j] = slope_[j] > 0.0 ? std::sqrt(slope_[j]) / c.roughness : 0.0;   // qn = this * A * R^(2/3)
        const SectionTable& t = *tbl_[j];
        qFull_[j] = cQn_[j] * t.fn[t.n];
        SectionValues sl = sectionAt(t, 0.96);
        aSlot_[j] = sl.a * cA_[j];
        aFull_[j] = t.a[t.n] * cA_[j];
        wSlot_[j] = sl.w * cW_[j];
    }

    // node adjacency
    adjStart_.assign(nN_ + 1, 0);
    for (int j = 0; j < nL_; ++j) {
        adjStart_[u_[j] + 1]++;
        adjStart_[d_[j] + 1]++;
    }
    for (int i = 0; i < nN_; ++i) adjStart_[i + 1] += adjStart_[i];
    adjLink_.assign(adjStart_[nN_], 0);
    adjSign_.assign(adjStart_[nN_], 0);
    std::vector<int> fill(adjStart_.begin(), adjStart_.end() - 1);
    for (int j = 0; j < nL_; ++j) {
        adjLink_[fill[u_[j]]] = j;
        adjSign_[fill[u_[j]]++] = -1;
        adjLink_[fill[d_[j]]] = j;
        adjSign_[fill[d_[j]]++] = 1;
    }
    // crowns and full depths
    for (int i = 0; i < nN_; ++i) {
        double cr = 0.0;
        for (int k = adjStart_[i]; k < adjStart_[i + 1]; ++k) {
            int j = adjLink_[k];
            double z = (adjSign_[k] < 0 ? z1_[j] : z2_[j]) - invert_[i];
            cr = std::max(cr, z + H_[j]);
        }
        crown_[i] = cr;
        const Node& nd = p_.nodes[i];
        double full = std::max(nd.maxDepth, cr);   // a node is at least as deep as its highest crown
        yFull_[i] = isOutfall_[i] ? 1e30 : full + nd.surDepth;
        shaft_[i] = cr > 0.0 ? std::min(cr, yFull_[i]) : yFull_[i];
    }

    // lateral inflows
    for (const Inflow& f : p_.inflows) {
        LatFlow lf;
        lf.node = f.node;
        lf.pollutant = f.pollutant;
        lf.type = f.type;
        lf.pattern = f.pattern;
        if (f.type == InflowType::Flow)
            lf.value = f.baseline * f.unitsFactor * o.flowFactor;
        else if (f.type == InflowType::Mass)
            lf.value = f.baseline * f.unitsFactor / 1000.0;   // mg/s as (mg/L) * m3/s
        else
            lf.value = f.baseline * f.unitsFactor;            // a concentration
        if (f.pattern >= 0) patterned_ = true;
        lat.push_back(lf);
    }
    latMass_.assign(static_cast<std::size_t>(nN_) * std::max(nP_, 1), 0.0);
    latMassOld_ = latMass_;
    c_.assign(static_cast<std::size_t>(nN_ + nL_) * std::max(nP_, 1), 0.0);
    for (int k = 0; k < nN_ + nL_; ++k)
        for (int pl = 0; pl < nP_; ++pl) c_[k * nP_ + pl] = p_.pollutants[pl].cInit;
    cNew_ = c_;
    held_.assign(static_cast<std::size_t>(nN_) * std::max(nP_, 1), 0.0);
    heldOld_ = held_;
    fill_.assign(2 * static_cast<std::size_t>(nL_), 0.0);
    gone_.assign(static_cast<std::size_t>(nN_) * std::max(nP_, 1), 0.0);
    order_.assign(nN_ + nL_, 0);
    prev_.assign(std::max(nP_, 1), 0.0);
    indeg_.assign(nN_ + nL_, 0);
    queue_.assign(nN_ + nL_, 0);
    done_.assign(nN_ + nL_, 0);
    solvedAt_.assign(nN_ + nL_, 0);
    changedAt_.assign(nN_ + nL_, 0);
}

double patternFactor(const Pattern& pt, double date) {
    int y, m, d, h, mi, s;
    decodeDate(date, y, m, d);
    decodeTime(date, h, mi, s);
    long dayNo = static_cast<long>(std::floor(date + 1e-9));
    int dow = static_cast<int>(((dayNo % 7) + 7 + 6) % 7);   // 12/30/1899 was a Saturday: 0 = Sunday
    switch (pt.type) {
    case PatternType::Monthly: return pt.f[m - 1];
    case PatternType::Daily: return pt.f[dow];
    case PatternType::Hourly: return pt.f[h];
    case PatternType::Weekend: return (dow == 0 || dow == 6) ? pt.f[h] : 1.0;
    }
    return 1.0;
}

void Sim::lateralInflows(double date) {
    std::fill(lat_.begin(), lat_.end(), 0.0);
    std::fill(latMass_.begin(), latMass_.end(), 0.0);
    for (const LatFlow& f : lat) {
        if (f.type != InflowType::Flow) continue;
        double v = f.value;
        if (f.pattern >= 0) v *= patternFactor(p_.patterns[f.pattern], date);
        lat_[f.node] += v;
    }
    for (const LatFlow& f : lat) {
        if (f.type == InflowType::Flow) continue;
        double v = f.value;
        if (f.pattern >= 0) v *= patternFactor(p_.patterns[f.pattern], date);
        if (f.type == InflowType::Concen) v *= std::max(lat_[f.node], 0.0);
        latMass_[static_cast<std::size_t>(f.node) * nP_ + f.pollutant] += v;
    }
}

// ---------------------------------------------------------------- geometry helpers

double Sim::endLimitDepth(int j, double q) const {
    q = std::fabs(q);
    if (q <= 0.0) return 0.0;
    const SectionTable& t = *tbl_[j];
    const FactorBracket c = factorBracket(t, true, q / cQc_[j]);
    if (cQn_[j] <= 0.0) return factorSolve(t, c) * H_[j];
    // the lower of the two; where the table already tells which, only that
    // one is solved (the other cannot be lower)
    const FactorBracket n = factorBracket(t, false, q / cQn_[j]);
    if (c.highest(t) <= n.lowest(t)) return factorSolve(t, c) * H_[j];
    if (n.highest(t) <= c.lowest(t)) return factorSolve(t, n) * H_[j];
    double yc = factorSolve(t, c) * H_[j];
    double yn = factorSolve(t, n) * H_[j];
    return std::min(yc, yn);
}

double Sim::normalDepth(int j, double q) const {
    if (cQn_[j] <= 0.0) return endLimitDepth(j, q);
    return factorDepth(*tbl_[j], false, std::fabs(q) / cQn_[j]) * H_[j];
}

// Water held at one end of a conduit (per unit length) and its change with
// depth, from the depth yRaw at that end. A closed section keeps the top
// width it has at 96 % of its height up to the node's crown, as a narrow slot
// above a full end, so that a node whose conduits fill never loses all its
// surface; above the node's crown (surcharge) nothing more is held.
void Sim::storeEnd(int j, int node, double zEnd, double yRaw, double& sa, double& sw) const {
    const double H = H_[j];
    double cap = shaft_[node] - (zEnd - invert_[node]);   // end depth at the node's crown
    double y = std::min(std::max(yRaw, 0.0), std::max(cap, 0.0));
    const double ySlot = 0.96 * H;
    if (y <= ySlot) {
        const SectionValues v = sec(j, y);   // an exact table's width is its area's slope
        sa = v.a;
        sw = yRaw >= cap ? 0.0 : tbl_[j]->exact ? v.w : areaSlope(*tbl_[j], y * invH_[j]) * cW_[j];
    } else {
        sa = aSlot_[j] + wSlot_[j] * (y - ySlot);
        sw = yRaw >= cap ? 0.0 : wSlot_[j];
    }
}

void Sim::endStorage(int j) {
    storeEnd(j, u_[j], z1_[j], invert_[u_[j]] + y_[u_[j]] - z1_[j], sa1_[j], sw1_[j]);
    storeEnd(j, d_[j], z2_[j], invert_[d_[j]] + y_[d_[j]] - z2_[j], sa2_[j], sw2_[j]);
}

// Water a junction holds in its own minimum area at depth y: none above its
// crown (the highest connected crown).
double Sim::junctionWater(int i, double y) const { return minArea_[i] * std::min(y, shaft_[i]); }

double Sim::nodeVolume(int i) const {
    double v = junctionWater(i, y_[i]);
    if (y_[i] > yFull_[i]) v += pondArea_[i] * (y_[i] - yFull_[i]);
    for (int k = adjStart_[i]; k < adjStart_[i + 1]; ++k) {
        int j = adjLink_[k];
        v += 0.5 * L_[j] * (adjSign_[k] < 0 ? sa1_[j] : sa2_[j]);
    }
    return v;
}

// ---------------------------------------------------------------- initial state

void Sim::initialState() {
    // conduits with an initial flow start at it, at normal depth
    for (int j = 0; j < nL_; ++j) {
        double q0 = p_.links[j].initFlow * dir_[j];
        q_[j] = q0;
        double yn = 0.0;
        if (q0 != 0.0) {
            yn = normalDepth(j, q0);
        }
        y1_[j] = y2_[j] = yn;
    }
    for (int i = 0; i < nN_; ++i) {
        const Node& nd = p_.nodes[i];
        if (!isOutfall_[i] && nd.initDepth > 0.0) {
            y_[i] = std::min(nd.initDepth, yFull_[i]);
            continue;
        }
        double sum = 0.0;
        int cnt = 0;
        for (int k = adjStart_[i]; k < adjStart_[i + 1]; ++k) {
            int j = adjLink_[k];
            if (q_[j] == 0.0) continue;
            double off = (adjSign_[k] < 0 ? z1_[j] : z2_[j]) - invert_[i];
            sum += y1_[j] + off;
            ++cnt;
        }
        y_[i] = cnt ? std::min(sum / cnt, yFull_[i]) : 0.0;
    }
    // outfalls start at their boundary depth
    for (int i = 0; i < nN_; ++i) {
        if (!isOutfall_[i]) continue;
        const Node& nd = p_.nodes[i];
        if (nd.outfall == OutfallType::Fixed) y_[i] = std::max(nd.stage - nd.invert, 0.0);
    }
}

// ---------------------------------------------------------------- routing

double Sim::courantStep() const {
    double dt = p_.opt.routingStep;
    if (p_.opt.courant <= 0.0) return dt;
    for (int j = 0; j < nL_; ++j) {
        if (q_[j] == 0.0) continue;
        if (y1_[j] >= H_[j] && y2_[j] >= H_[j]) continue;   // full: no free surface wave
        double ym = 0.5 * (y1_[j] + y2_[j]);
        SectionValues s = sec(j, ym);
        if (s.a <= 1e-9 || s.w <= 1e-9) continue;
        double c = std::fabs(q_[j]) / s.a + std::sqrt(kGravity * s.a / s.w);
        double t = p_.opt.courant * L_[j] / c;
        if (t < dt) dt = t;
    }
    return std::max(dt, 0.5);
}

void Sim::linkFlow(int j, int iter, double dt) {
    const int u = u_[j], d = d_[j];
    const double H = H_[j];
    double h1 = invert_[u] + y_[u];
    double h2 = invert_[d] + y_[d];
    double y1 = h1 - z1_[j];
    double y2 = h2 - z2_[j];
    const double qi = q_[j];
    const bool dry1 = y1 <= kFudge, dry2 = y2 <= kFudge;
    const double y1Node = y1, y2Node = y2;   // end depths from the node heads
    if (dry1 && dry2) {
        storeEnd(j, u, z1_[j], y1, sa1_[j], sw1_[j]);
        storeEnd(j, d, z2_[j], y2, sa2_[j], sw2_[j]);
        q_[j] = 0.0;
        dqdh_[j] = 0.0;
        y1_[j] = std::max(y1, 0.0);
        y2_[j] = std::max(y2, 0.0);
        fr_[j] = 0.0;
        yLim_[j] = 0.0;
        return;
    }
    // an end where the water falls freely (node water below the conduit's
    // end) stands at critical or normal depth
    double yl = 0.0;
    if (qi > 0.0 && y2 < kFudge) {
        yl = endLimitDepth(j, qi);
        y2 = yl;
        h2 = z2_[j] + y2;
    } else if (qi < 0.0 && y1 < kFudge) {
        yl = endLimitDepth(j, qi);
        y1 = yl;
        h1 = z1_[j] + y1;
    }
    yLim_[j] = yl;
    y1 = std::clamp(y1, 0.0, H);
    y2 = std::clamp(y2, 0.0, H);
    y1_[j] = y1;
    y2_[j] = y2;
    const double ym = 0.5 * (y1 + y2);
    SectionValues s1 = sec(j, y1), s2 = sec(j, y2), sm = sec(j, ym);
    // storage at both ends (the momentum's end values serve when they agree)
    const double ySlot = 0.96 * H;
    if (y1 == y1Node && y1 <= ySlot && y1 < shaft_[u] - (z1_[j] - invert_[u])) {
        sa1_[j] = s1.a;
        sw1_[j] = tbl_[j]->exact ? s1.w : areaSlope(*tbl_[j], y1 * invH_[j]) * cW_[j];
    } else {
        storeEnd(j, u, z1_[j], y1Node, sa1_[j], sw1_[j]);
    }
    if (y2 == y2Node && y2 <= ySlot && y2 < shaft_[d] - (z2_[j] - invert_[d])) {
        sa2_[j] = s2.a;
        sw2_[j] = tbl_[j]->exact ? s2.w : areaSlope(*tbl_[j], y2 * invH_[j]) * cW_[j];
    } else {
        storeEnd(j, d, z2_[j], y2Node, sa2_[j], sw2_[j]);
    }
    const bool full = y1 >= H && y2 >= H;
    double aM = std::max(sm.a, 1e-9);
    aMid_[j] = sm.a;
    double v = qi / aM;
    double fr = 0.0;
    if (!full && sm.w > 1e-9) fr = std::fabs(v) / std::sqrt(kGravity * aM / sm.w);
    fr_[j] = fr;
    double sigma = 1.0;
    if (p_.opt.inertialDamping == 1) {
        if (fr >= 1.0)
            sigma = 0.0;
        else if (fr > 0.5)
            sigma = 2.0 * (1.0 - fr);
    } else if (p_.opt.inertialDamping == 2) {
        sigma = 0.0;
    }
    if (full) sigma = 1.0;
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
    const double invL = invL_[j];
    double dq1 = dt * gn2_[j] * std::fabs(v) / (rW * cubeRoot(rW));
    double dq2 = dt * kGravity * aW * (h2 - h1) * invL;
    double dq3 = 2.0 * v * (sm.a - aOld_[j]) * sigma;
    double dq4 = dt * v * v * (s2.a - s1.a) * invL * sigma;
    const double inv1 = 1.0 / (1.0 + dq1);
    double q = (qOld_[j] - dq2 + dq3 + dq4) * inv1;
    if (iter > 0) q = (1.0 - kOmega) * qi + kOmega * q;

    // normal flow limitation
    if (q > 0.0 && !full && cQn_[j] > 0.0 && y1 > kFudge) {
        bool limit = false;
        int nfl = p_.opt.normalFlowLimited;
        if (nfl != 1 && (h1 - h2) < (z1_[j] - z2_[j])) limit = true;
        if (!limit && nfl != 0 && s1.w > 1e-9 && s1.a > 1e-9) {
            double fr1 = q / s1.a / std::sqrt(kGravity * s1.a / s1.w);
            if (fr1 >= 1.0) limit = true;
        }
        if (limit) {
            double qn = cQnA_[j] * s1.a * cubeRoot(s1.r * s1.r);
            if (q > qn) q = qn;
        }
    }
    // no flow out of a dry end, none back through a flap gate
    if (q > 0.0 && dry1) q = 0.0;
    if (q < 0.0 && dry2) q = 0.0;
    if (q < 0.0 && isOutfall_[d] && p_.nodes[d].gated) q = 0.0;
    if (q > 0.0 && isOutfall_[u] && p_.nodes[u].gated) q = 0.0;
    if (qMax_[j] > 0.0) q = std::clamp(q, -qMax_[j], qMax_[j]);
    q_[j] = q;
    dqdh_[j] = dt * kGravity * aW * invL * inv1;
}

bool Sim::nodeDepth(int i, int iter, double dt) {
    const int k0 = adjStart_[i], k1 = adjStart_[i + 1];
    double net = lat_[i];
    double sumdqdh = 0.0;
    for (int k = k0; k < k1; ++k) {
        int j = adjLink_[k];
        net += adjSign_[k] * q_[j];
        sumdqdh += dqdh_[j];
    }
    net_[i] = net;
    double yPrev = y_[i];
    double yNew;
    if (isOutfall_[i]) {
        const Node& nd = p_.nodes[i];
        if (nd.outfall == OutfallType::Fixed) {
            yNew = std::max(nd.stage - nd.invert, 0.0);
        } else {
            yNew = 0.0;
            for (int k = k0; k < k1; ++k) {
                int j = adjLink_[k];
                double z = (adjSign_[k] < 0 ? z1_[j] : z2_[j]) - invert_[i];
                if (z > 1e-6) continue;   // free fall from a raised end
                double q = q_[j];
                double yl;
                if (nd.outfall == OutfallType::Normal) {
                    yl = normalDepth(j, q);
                } else {
                    yl = endLimitDepth(j, q);
                }
                yNew = std::max(yNew, yl + z);
            }
        }
    } else {
        // a node holds water in its minimum area up to the highest crown;
        // above it (surcharged) the node has no storage of its own and its
        // depth follows from the flows alone (backward in time, so that the
        // flows settle instead of swinging)
        const bool sur = yPrev > shaft_[i];
        double V = junctionWater(i, yPrev);
        double dVdy = sur ? 0.0 : minArea_[i];
        if (yPrev > yFull_[i]) {
            V += pondArea_[i] * (yPrev - yFull_[i]);
            dVdy = pondArea_[i];
        }
        for (int k = k0; k < k1; ++k) {
            int j = adjLink_[k];
            if (adjSign_[k] < 0) {
                V += 0.5 * L_[j] * sa1_[j];
                dVdy += 0.5 * L_[j] * sw1_[j];
            } else {
                V += 0.5 * L_[j] * sa2_[j];
                dVdy += 0.5 * L_[j] * sw2_[j];
            }
        }
        double theta = sur ? 1.0 : 0.5;
        double target = volOld_[i] + (sur ? net * dt : 0.5 * (netOld_[i] + net) * dt);
        double denom = dVdy + theta * dt * sumdqdh;
        if (denom < 1e-6) denom = 1e-6;
        yNew = yPrev + (target - V) / denom;
        if (yNew < 0.0) yNew = 0.0;
        if (yNew > yFull_[i] && pondArea_[i] <= 0.0) yNew = yFull_[i];
    }
    y_[i] = yNew;
    (void)iter;
    return std::fabs(yNew - yPrev) <= kHeadTol;
}

void Sim::step(double dt) {
    // old time level
    yOld_ = y_;
    qOld_ = q_;
    for (int j = 0; j < nL_; ++j) {
        aOld_[j] = aMid_[j];
        sa1Old_[j] = sa1_[j];
        sa2Old_[j] = sa2_[j];
    }
    volOld_ = vol_;
    netOld_ = net_;
    latOld_ = lat_;
    latMassOld_ = latMass_;
    if (patterned_) {
        // pattern factors change on the hour at most
        double date = start_ + (t_ + dt) / 86400.0;
        long hour = static_cast<long>(std::floor(date * 24.0 + 1e-7));
        if (hour != lastHour_) {
            lastHour_ = hour;
            lateralInflows(date);
            if (lat_ != latOld_ || latMass_ != latMassOld_) steadyRun_ = 0;
        }
    }

    // A network that has stood still for several steps with unchanged inflows
    // and time step stays as it is; every 16th step is solved in full to make
    // sure.
    ++stepNo_;
    const bool hold = steadyRun_ >= 3 && dt == lastDt_ && stepNo_ % 16 != 0;
    held_step_ = hold;
    lastDt_ = dt;
    if (!hold) {
        int iter = 0;
        for (; iter < kMaxTrials; ++iter) {
            for (int j = 0; j < nL_; ++j) linkFlow(j, iter, dt);
            bool conv = true;
            for (int i = 0; i < nN_; ++i) conv &= nodeDepth(i, iter, dt);
            if (conv && iter > 0) {
                ++iter;
                break;
            }
        }
        r_.iterations += iter;
        // The last Newton step anticipated a change of the flows that the
        // flows have not made: put each free-surface node back on its volume
        // balance with the final flows, so that no water is made or lost.
        for (int j = 0; j < nL_; ++j) endStorage(j);
        bool moved = false;
        for (int i = 0; i < nN_; ++i) {
            converged_[i] = 0;
            if (isOutfall_[i] || y_[i] >= shaft_[i] || y_[i] <= 0.0) continue;
            double net = lat_[i], dVdy = minArea_[i];
            for (int k = adjStart_[i]; k < adjStart_[i + 1]; ++k) {
                int j = adjLink_[k];
                net += adjSign_[k] * q_[j];
                dVdy += 0.5 * L_[j] * (adjSign_[k] < 0 ? sw1_[j] : sw2_[j]);
            }
            double target = volOld_[i] + 0.5 * (netOld_[i] + net) * dt;
            double dy = (target - nodeVolume(i)) / dVdy;
            if (std::fabs(dy) < 1e-12) continue;
            y_[i] = std::clamp(y_[i] + dy, 0.0, shaft_[i]);
            converged_[i] = 1;   // marks a node whose depth changed
            moved = true;
        }
        if (moved)
            for (int j = 0; j < nL_; ++j) {
                // only the end whose node moved changes
                if (converged_[u_[j]]) storeEnd(j, u_[j], z1_[j], invert_[u_[j]] + y_[u_[j]] - z1_[j], sa1_[j], sw1_[j]);
                if (converged_[d_[j]]) storeEnd(j, d_[j], z2_[j], invert_[d_[j]] + y_[d_[j]] - z2_[j], sa2_[j], sw2_[j]);
            }
        // did anything move?
        bool still = true;
        for (int i = 0; i < nN_ && still; ++i) still = std::fabs(y_[i] - yOld_[i]) < 1e-6;
        for (int j = 0; j < nL_ && still; ++j)
            still = std::fabs(q_[j] - qOld_[j]) <= 1e-6 * std::max(std::fabs(q_[j]), 1e-4);
        steadyRun_ = still ? steadyRun_ + 1 : 0;
    } else {
        r_.iterations += 1;
    }

    // final storage, overflow and continuity
    Continuity& c = r_.flow;
    for (int i = 0; i < nN_; ++i) {
        // net inflow with the final flows
        double net = lat_[i];
        for (int k = adjStart_[i]; k < adjStart_[i + 1]; ++k) net += adjSign_[k] * q_[adjLink_[k]];
        net_[i] = net;
        if (isOutfall_[i]) {
            ovf_[i] = 0.0;
            vol_[i] = 0.0;
            c.outflow += 0.5 * (netOld_[i] + net) * dt;
            continue;
        }
        double V = nodeVolume(i);
        double target = volOld_[i] + (y_[i] > shaft_[i] ? net * dt : 0.5 * (netOld_[i] + net) * dt);
        double F = 0.0;
        if (y_[i] >= yFull_[i] && pondArea_[i] <= 0.0 && target > V) F = target - V;
        ovf_[i] = F / dt;
        vol_[i] = V;
        c.flooding += F;
        r_.nodeStats[i].floodVol += F;
    }
    for (int i = 0; i < nN_; ++i) c.inflow += 0.5 * (latOld_[i] + lat_[i]) * dt;
    if (nP_ > 0) quality(dt);
}

// ---------------------------------------------------------------- quality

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
// The salt a junction mixes into its water in a step when hOld of the mass
// m it received had waited there while it was dry and `in` of water arrived
// (see qualityTank); what stays held goes to `held`. The last thousandth of
// the rest of its salt goes at once.
double Sim::releaseHeld(int i, double hOld, double in, double m, double& held) const {
    const double fullWater = std::max(junctionWater(i, shaft_[i]), kDryWater);
    double release = std::min(hOld, in * hOld / fullWater);
    if (hOld - release <= 1e-3 * (m - hOld)) release = hOld;
    held = hOld - release;
    return m - hOld + release;
}

void Sim::qualityTank(int k, double dt) {
    double* cn = &cNew_[static_cast<std::size_t>(k) * nP_];
    const double* co = &c_[static_cast<std::size_t>(k) * nP_];
    auto conc = [&](int t) {
        if (done_[t]) return &cNew_[static_cast<std::size_t>(t) * nP_];
        lagged_ = true;
        return &c_[static_cast<std::size_t>(t) * nP_];
    };
    if (k < nN_) {
        const int i = k;
        const double vOld = isOutfall_[i] ? 0.0 : junctionWater(i, yOld_[i]);
        const double vNew = isOutfall_[i] ? 0.0 : junctionWater(i, y_[i]);
        double qlat = 0.5 * (latOld_[i] + lat_[i]);
        double out = (std::max(-qlat, 0.0) + ovf_[i]) * dt;
        double in = std::max(qlat, 0.0) * dt;
        for (int pl = 0; pl < nP_; ++pl)
            cn[pl] = co[pl] * vOld + heldOld_[i * nP_ + pl] +
                     0.5 * (latMassOld_[i * nP_ + pl] + latMass_[i * nP_ + pl]) * dt;
        double fillOut = 0.0;
        for (int e = adjStart_[i]; e < adjStart_[i + 1]; ++e) {
            const int j = adjLink_[e];
            const double fill = fill_[2 * j + (adjSign_[e] < 0 ? 0 : 1)];
            if (fill > 0.0) {
                fillOut += fill;
            } else if (fill < 0.0) {
                // a draining end returns conduit water
                in -= fill;
                for (int pl = 0; pl < nP_; ++pl) cn[pl] -= fill * c_[(nN_ + j) * nP_ + pl];
            }
            double f = (adjSign_[e] < 0 ? -fU_[j] : fU_[j]) * dt;   // into the node
            if (f <= 0.0) {
                out -= f;
                continue;
            }
            in += f;
            const double* cs = conc(nN_ + j);
            for (int pl = 0; pl < nP_; ++pl) cn[pl] += f * cs[pl];
        }
        // An outfall holds no water: what arrives fills its conduit ends or
        // leaves. A junction without water (less than 0.1 L, a film a tenth
        // of a millimetre deep) keeps the salt that reaches it until water
        // comes; the trace of water that leaves it meanwhile carries none.
        // Where the hydraulics lose water (a node above its crown holds
        // none, so what its flows leave over is lost; the flow balance shows
        // it), the salt in that water goes with it rather than crowding into
        // less water: a mix is never saltier than what it was made of.
        //
        // Salt held while the junction was dry dissolves into the water that
        // comes as if spread over the junction's full water (its own area up
        // to its crown): each cubic metre that arrives takes that water's
        // share of it. So the first trickle never carries the whole dry
        // spell's salt: the junction reports at most what reaches it plus
        // the held salt over its full water, and water flushes the rest out
        // within about the time it takes to fill the junction.
        const double w = isOutfall_[i] ? std::max(in, fillOut) : std::max(vNew + out + fillOut, vOld + in);
        const bool wet = w > (isOutfall_[i] ? kDryWater : kDryJunction);
        for (int pl = 0; pl < nP_; ++pl) {
            const double m = cn[pl];
            double c = 0.0;
            double& held = held_[i * nP_ + pl];
            held = 0.0;
            if (wet) {
                const double hOld = heldOld_[i * nP_ + pl];   // none at an outfall
                c = (hOld > 0.0 ? releaseHeld(i, hOld, in, m, held) : m) / w;
            } else if (!isOutfall_[i]) {
                held = m;
            }
            gone_[i * nP_ + pl] = isOutfall_[i] ? m - c * fillOut : c * ovf_[i] * dt;
            cn[pl] = c;
        }
    } else {
        const int j = k - nN_;
        const double vOld = 0.5 * L_[j] * (sa1Old_[j] + sa2Old_[j]);
        const double vNew = 0.5 * L_[j] * (sa1_[j] + sa2_[j]);
        double drain = 0.0;
        for (int end = 0; end < 2; ++end) drain -= std::min(fill_[2 * j + end], 0.0);
        for (int pl = 0; pl < nP_; ++pl) cn[pl] = co[pl] * (vOld - drain);
        for (int end = 0; end < 2; ++end) {
            const double e = fill_[2 * j + end];
            if (e <= 0.0) continue;
            const double* cs = conc(end == 0 ? u_[j] : d_[j]);
            for (int pl = 0; pl < nP_; ++pl) cn[pl] += e * cs[pl];
        }
        const double f = std::fabs(fU_[j]) * dt;
        if (f > 0.0) {
            const double* cs = conc(fU_[j] > 0.0 ? u_[j] : d_[j]);
            for (int pl = 0; pl < nP_; ++pl) cn[pl] += f * cs[pl];
        }
        const double w = vNew + f;
        for (int pl = 0; pl < nP_; ++pl) cn[pl] = w > 0.0 ? cn[pl] / w : co[pl];
    }
}

void Sim::quality(double dt) {
    const int nT = nN_ + nL_;
    for (int j = 0; j < nL_; ++j) {
        fU_[j] = 0.5 * (qOld_[j] + q_[j]);
        fill_[2 * j] = 0.5 * L_[j] * (sa1_[j] - sa1Old_[j]);
        fill_[2 * j + 1] = 0.5 * L_[j] * (sa2_[j] - sa2Old_[j]);
    }
    heldOld_ = held_;
    std::fill(indeg_.begin(), indeg_.end(), 0);
    for (int j = 0; j < nL_; ++j) {
        if (fU_[j] > 0.0) {
            indeg_[nN_ + j]++;
            indeg_[d_[j]]++;
        } else if (fU_[j] < 0.0) {
            indeg_[nN_ + j]++;
            indeg_[u_[j]]++;
        }
    }
    std::fill(done_.begin(), done_.end(), 0);
    int head = 0, tail = 0;
    for (int k = 0; k < nT; ++k)
        if (indeg_[k] == 0) queue_[tail++] = k;
    int processed = 0, scan = 0;
    lagged_ = false;
    while (processed < nT) {
        int k;
        if (head < tail) {
            k = queue_[head++];
            if (done_[k]) continue;
        } else {
            // a loop of flow: take the next unsolved tank with what is known
            while (scan < nT && done_[scan]) ++scan;
            if (scan >= nT) break;
            k = scan;
        }
        qualityTank(k, dt);
        solvedAt_[k] = changedAt_[k] = ++stamp_;
        done_[k] = 1;
        order_[processed++] = k;
        // release the tanks this one feeds
        if (k < nN_) {
            for (int e = adjStart_[k]; e < adjStart_[k + 1]; ++e) {
                int j = adjLink_[e];
                bool feeds = adjSign_[e] < 0 ? fU_[j] > 0.0 : fU_[j] < 0.0;
                if (feeds && --indeg_[nN_ + j] == 0 && !done_[nN_ + j]) queue_[tail++] = nN_ + j;
            }
        } else {
            int j = k - nN_;
            int to = fU_[j] > 0.0 ? d_[j] : fU_[j] < 0.0 ? u_[j] : -1;
            if (to >= 0 && --indeg_[to] == 0 && !done_[to]) queue_[tail++] = to;
        }
    }
    // tanks solved with values still to come: repeat until they settle. A
    // tank is solved again only when a neighbour (the tanks it can read) has
    // changed since it was last solved: with the same inputs it would give
    // the same values.
    for (int sweep = 0; lagged_ && sweep < 50; ++sweep) {
        double change = 0.0, scale = 1e-30;
        for (int n = 0; n < nT; ++n) {
            const int k = order_[n];
            const long since = solvedAt_[k];
            bool stale = false;
            if (k < nN_) {
                // a node reads the conduits that flow into it
                for (int e = adjStart_[k]; e < adjStart_[k + 1] && !stale; ++e) {
                    const int j = adjLink_[e];
                    if ((adjSign_[e] < 0 ? -fU_[j] : fU_[j]) > 0.0) stale = changedAt_[nN_ + j] > since;
                }
            } else {
                // a conduit reads the nodes that fill its ends and the one it takes its flow from
                const int j = k - nN_;
                stale = (fill_[2 * j] > 0.0 || fU_[j] > 0.0) && changedAt_[u_[j]] > since;
                if (!stale) stale = (fill_[2 * j + 1] > 0.0 || fU_[j] < 0.0) && changedAt_[d_[j]] > since;
            }
            if (!stale) continue;
            for (int pl = 0; pl < nP_; ++pl) prev_[pl] = cNew_[static_cast<std::size_t>(k) * nP_ + pl];
            qualityTank(k, dt);
            solvedAt_[k] = ++stamp_;
            for (int pl = 0; pl < nP_; ++pl) {
                const double c = cNew_[static_cast<std::size_t>(k) * nP_ + pl];
                if (c != prev_[pl]) changedAt_[k] = stamp_;
                change = std::max(change, std::fabs(c - prev_[pl]));
            }
        }
        for (int k = 0; k < nT; ++k)
            for (int pl = 0; pl < nP_; ++pl) scale = std::max(scale, std::fabs(cNew_[static_cast<std::size_t>(k) * nP_ + pl]));
        if (change <= 1e-13 * scale) break;
    }
    std::vector<QualContinuity>& qc = r_.qual;
    for (int i = 0; i < nN_; ++i)
        for (int pl = 0; pl < nP_; ++pl) {
            const double g = gone_[i * nP_ + pl];
            if (isOutfall_[i]) {
                qc[pl].outflow += g;
                r_.nodeStats[i].outMass[pl] += g;
            } else {
                qc[pl].flooding += g;
            }
            qc[pl].inflow += 0.5 * (latMassOld_[i * nP_ + pl] + latMass_[i * nP_ + pl]) * dt;
        }
    std::swap(c_, cNew_);
}

// ---------------------------------------------------------------- statistics

void Sim::stats(double dt, double tNow) {
    r_.steps++;
    r_.sumStep += dt;
    r_.minStep = std::min(r_.minStep, dt);
    r_.maxStep = std::max(r_.maxStep, dt);
    for (int i = 0; i < nN_; ++i) {
        NodeStats& s = r_.nodeStats[i];
        double y = y_[i];
        s.sumDepth += y * dt;
        if (y > s.maxDepth) {
            s.maxDepth = y;
            s.maxDepthTime = tNow;
        }
        const double inflow = totalInflow(i);
        nodeInflowRate_[i] = inflow;
        s.maxLat = std::max(s.maxLat, lat_[i]);
        if (inflow > s.maxInflow) {
            s.maxInflow = inflow;
            s.maxInflowTime = tNow;
        }
        s.latVol += std::max(lat_[i], 0.0) * dt;
        s.inflowVol += inflow * dt;
        if (!isOutfall_[i]) {
            if (y > crown_[i] + 1e-9) {
                s.surchargeTime += dt;
                s.maxAboveCrown = std::max(s.maxAboveCrown, y - crown_[i]);
            }
            double full = std::max(p_.nodes[i].maxDepth, crown_[i]);
            s.minBelowRim = std::min(s.minBelowRim, full - y);
            if (ovf_[i] > 0.0) {
                s.floodTime += dt;
                if (ovf_[i] > s.maxFlood) {
                    s.maxFlood = ovf_[i];
                    s.maxFloodTime = tNow;
                }
            }
        } else {
            double f = std::max(net_[i], 0.0);
            if (f > 1e-9) s.flowTime += dt;
            s.sumFlow += f * dt;
            s.maxFlow = std::max(s.maxFlow, f);
            s.outVol += f * dt;
        }
    }
    for (int j = 0; j < nL_; ++j) {
        LinkStats& s = r_.linkStats[j];
        double q = std::fabs(q_[j]);
        if (q > s.maxFlow) {
            s.maxFlow = q;
            s.maxFlowTime = tNow;
        }
        double ym = 0.5 * (y1_[j] + y2_[j]);
        if (ym > kMinReportDepth) {
            double a = aMid_[j];
            if (a > 0.0) s.maxVeloc = std::max(s.maxVeloc, q / a);
        }
        if (qFull_[j] > 0.0) s.maxFullFlowRatio = std::max(s.maxFullFlowRatio, q / qFull_[j]);
        s.maxFullDepthRatio = std::max(s.maxFullDepthRatio, ym / H_[j]);
        bool f1 = y1_[j] >= H_[j], f2 = y2_[j] >= H_[j];
        if (f1 && f2) s.fullBoth += dt;
        if (f1) s.fullUp += dt;
        if (f2) s.fullDn += dt;
        if (f1 && f2 && qFull_[j] > 0.0 && q > qFull_[j]) s.aboveNormal += dt;
        if (f1 && f2 && qFull_[j] > 0.0 && q >= qFull_[j] && slope_[j] > 0.0) s.capLimited += dt;
    }
}

// A node's total inflow: its own inflow and every conduit end that flows
// into it.
double Sim::totalInflow(int i) const {
    double inflow = std::max(lat_[i], 0.0);
    for (int k = adjStart_[i]; k < adjStart_[i + 1]; ++k) {
        double f = adjSign_[k] * q_[adjLink_[k]];
        if (f > 0.0) inflow += f;
    }
    return inflow;
}

// A conduit's velocity as the report prints it: flow over the area at the
// mean depth, 0 where the water is too shallow to tell.
double Sim::printedVelocity(int j, double ym, double q) const {
    double vel = 0.0;
    if (ym > kMinReportDepth) {
        double a = sec(j, ym).a;
        if (a > 0.0) vel = q / a;
    }
    return vel;
}

void Sim::saveReport(int period, double date) {
    r_.dates[period] = date;
    const double ff = p_.opt.flowFactor;
    for (int i = 0; i < nN_; ++i) {
        double* v = &r_.node[(static_cast<std::size_t>(period) * nN_ + i) * r_.nodeStride];
        const double inflow = totalInflow(i);
        v[kNodeDepth] = y_[i];
        v[kNodeHead] = invert_[i] + y_[i];
        v[kNodeVolume] = vol_[i];
        v[kNodeLatInflow] = lat_[i] / ff;
        v[kNodeInflow] = inflow / ff;
        v[kNodeFlooding] = ovf_[i] / ff;
        for (int pl = 0; pl < nP_; ++pl) v[kNodeVars + pl] = c_[i * nP_ + pl];
    }
    for (int j = 0; j < nL_; ++j) {
        double* v = &r_.link[(static_cast<std::size_t>(period) * nL_ + j) * r_.linkStride];
        double ym = 0.5 * (y1_[j] + y2_[j]);
        double q = q_[j] * dir_[j];
        const double vel = printedVelocity(j, ym, q);
        v[kLinkFlow] = q / ff;
        v[kLinkDepth] = ym;
        v[kLinkVelocity] = vel;
        v[kLinkFroude] = fr_[j];
        v[kLinkCapacity] = ym / H_[j];
        for (int pl = 0; pl < nP_; ++pl) v[kLinkVars + pl] = c_[(nN_ + j) * nP_ + pl];
    }
    double* s = &r_.sys[static_cast<std::size_t>(period) * kSysVars];
    double latSum = 0, flood = 0, out = 0, store = 0;
    for (int i = 0; i < nN_; ++i) {
        latSum += lat_[i];
        flood += ovf_[i];
        if (isOutfall_[i]) out += std::max(net_[i], 0.0);
        store += vol_[i];
    }
    for (int k = 0; k < kSysVars; ++k) s[k] = 0.0;
    s[8] = latSum / ff;   // external inflow
    s[9] = latSum / ff;   // total lateral inflow
    s[10] = flood / ff;
    s[11] = out / ff;
    s[12] = store;
}

// ---------------------------------------------------------------- steady ending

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
namespace {
constexpr int kWatchSteps = 32;
constexpr int kWatchStride = 4;
constexpr int kWatchPasses = 3;
constexpr double kWatchSafety = 3.0;
constexpr double kWatchDecay = 0.9;
constexpr double kWatchNoise = 1e-9;
}  // namespace

bool Sim::inflowsFixedUntil(double endDate) const {
    if (!patterned_) return true;
    const double now = start_ + t_ / 86400.0;
    const double firstHour = std::floor(now * 24.0 + 1e-7);
    const double lastHour = std::floor(endDate * 24.0 + 1e-7);
    if (lastHour - firstHour > 24.0 * 400.0) return false;
    for (const LatFlow& f : lat) {
        if (f.pattern < 0) continue;
        const Pattern& pt = p_.patterns[f.pattern];
        const double f0 = patternFactor(pt, now);
        for (double h = firstHour + 1.0; h <= lastHour; h += 1.0)
            if (patternFactor(pt, (h + 1e-6) / 24.0) != f0) return false;
    }
    return true;
}

// The values the report prints for every node and conduit (whether reported
// or not), in printed units, and the water and salt the network holds.
void Sim::printedValues(std::vector<double>& v) const {
    v.clear();
    const double ff = p_.opt.flowFactor;
    for (int i = 0; i < nN_; ++i) {
        const double inflow = totalInflow(i);
        v.push_back(inflow / ff);
        v.push_back(ovf_[i] / ff);
        v.push_back(y_[i]);
        v.push_back(invert_[i] + y_[i]);
        for (int pl = 0; pl < nP_; ++pl) v.push_back(c_[i * nP_ + pl]);
    }
    for (int j = 0; j < nL_; ++j) {
        double ym = 0.5 * (y1_[j] + y2_[j]);
        double q = q_[j] * dir_[j];
        const double vel = printedVelocity(j, ym, q);
        v.push_back(q / ff);
        v.push_back(vel);
        v.push_back(ym);
        v.push_back(100.0 * (ym / H_[j]));
        v.push_back(ym - kMinReportDepth);   // the velocity is printed as 0 below this depth
        for (int pl = 0; pl < nP_; ++pl) v.push_back(c_[(nN_ + j) * nP_ + pl]);
    }
    double water = 0.0;
    for (int i = 0; i < nN_; ++i) water += vol_[i];
    v.push_back(water);
    for (int pl = 0; pl < nP_; ++pl) {
        double m = 0.0;
        for (int i = 0; i < nN_; ++i)
            if (!isOutfall_[i]) m += c_[i * nP_ + pl] * junctionWater(i, y_[i]) + held_[i * nP_ + pl];
        for (int j = 0; j < nL_; ++j) m += c_[(nN_ + j) * nP_ + pl] * 0.5 * L_[j] * (sa1_[j] + sa2_[j]);
        v.push_back(m);
    }
}

void Sim::watchSteady(double remaining, double endDate) {
    if (remaining <= 0.0) return;
    if (!fixedChecked_ || checkedHour_ != lastHour_) {
        // pattern factors change on the hour at most: look again each hour
        fixedChecked_ = true;
        checkedHour_ = lastHour_;
        inflowsFixed_ = inflowsFixedUntil(endDate);
    }
    if (!inflowsFixed_) {
        gate_.started = false;
        watch_.armed = false;
        return;
    }

    // the node depths and conduit flows, which cost little to watch, step by
    // step; the whole watch (every kWatchStride-th step) begins once they
    // pass and ends when they fail
    if (gate_.kind.empty()) {
        gate_.kind.assign(nN_, 3 + 16);
        gate_.kind.resize(nN_ + nL_, 3 + 4 + 16);
    }
    {
        // (a step that held the hydraulics left them as they were)
        const bool same = held_step_ && gate_.started && gate_.cur.size() == static_cast<std::size_t>(nN_ + nL_);
        if (!same) {
            std::vector<double>& v = gate_.cur;
            v.resize(nN_ + nL_);
            const double ff = p_.opt.flowFactor;
            for (int i = 0; i < nN_; ++i) v[i] = y_[i];
            for (int j = 0; j < nL_; ++j) v[nN_ + j] = q_[j] * dir_[j] / ff;
        }
        bool hydro = true;
        if (trackWindow(gate_, remaining, hydro, kWatchSteps, same)) {
            if (gate_.passes == 0) {
                watch_.armed = false;
            } else if (!watch_.armed) {
                watch_.armed = true;
                watch_.started = false;
                watchSample_ = 0;
            }
        }
    }
    if (!watch_.armed || ++watchSample_ % kWatchStride != 0) return;
    if (watch_.kind.empty()) {
        // decimals of each value; 4 added where the sign shows, 16 where it
        // is a node depth or a conduit flow
        for (int i = 0; i < nN_; ++i) {
            for (unsigned char k : {3, 3, 3 + 16, 3}) watch_.kind.push_back(k);
            for (int pl = 0; pl < nP_; ++pl) watch_.kind.push_back(3);
        }
        for (int j = 0; j < nL_; ++j) {
            for (unsigned char k : {3 + 4 + 16, 3 + 4, 3, 1, 8}) watch_.kind.push_back(k);
            for (int pl = 0; pl < nP_; ++pl) watch_.kind.push_back(3);
        }
        watch_.kind.push_back(9);
        for (int pl = 0; pl < nP_; ++pl) watch_.kind.push_back(9);
    }
    printedValues(watch_.cur);
    bool hydro = true;
    if (!trackWindow(watch_, remaining, hydro, kWatchSteps / kWatchStride)) return;
    if (!hydro) {
        // the hydraulics moved again: back to watching them alone
        watch_.armed = false;
        return;
    }
    if (watch_.passes >= kWatchPasses) {
        coasting_ = true;
        r_.steadyFrom = t_;
        goneRate_.assign(gone_.size(), 0.0);
        for (std::size_t k = 0; k < gone_.size(); ++k) goneRate_[k] = gone_[k] / lastDt_;
    }
}

// Adds the values in w.cur to the window; at the end of a window judges it
// (w.passes counts the windows in a row that passed; `hydro` false when a
// node depth or conduit flow failed) and returns true.
bool Sim::trackWindow(SteadyWatch& w, double remaining, bool& hydro, int samples, bool same) {
    const std::size_t n = w.cur.size();
    if (!w.started) {
        w.started = true;
        w.steps = 0;
        w.passes = 0;
        w.since = t_;
        w.lo = w.cur;
        w.hi = w.cur;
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
    const double span = t_ - w.since;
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
        bool good;
        if (kind == 9) {
            // water or salt held in the network
            good = drift <= 1e-5 * std::fabs(x) + 1e-12;
        } else if (kind == 8) {
            // a conduit depth near the lowest depth with a velocity
            good = drift < std::fabs(x) || drift == 0.0;
        } else {
            // a value on the edge itself flips with the last bit: the
            // routing's own noise is allowed for
            const double unit = (kind & 3) == 3 ? 1e-3 : 1e-1;
            const double y = std::fabs(x) / unit;
            const double edge = std::fabs(y - std::floor(y) - 0.5) * unit;
            const double noise = kWatchNoise * (unit + std::fabs(x));
            good = drift + noise < edge;
            if (good && (kind & 4) && y < 0.5 && x != 0.0) good = drift + noise < std::fabs(x);   // a sign that could change
        }
        if (!good) {
            ok = false;
            if (kind & 16) hydro = false;
        }
    }
    w.passes = ok ? w.passes + 1 : 0;
    w.steps = 0;
    w.since = t_;
    w.lo = w.cur;
    w.hi = w.cur;
    return true;
}

// A step of a network that has settled: nothing moves; inflow, outflow,
// flooding and their salt are counted as in a routed step.
void Sim::coast(double dt) {
    r_.iterations += 1;
    ++stepNo_;
    Continuity& c = r_.flow;
    for (int i = 0; i < nN_; ++i) {
        c.inflow += lat_[i] * dt;
        if (isOutfall_[i]) {
            c.outflow += net_[i] * dt;
        } else {
            c.flooding += ovf_[i] * dt;
            r_.nodeStats[i].floodVol += ovf_[i] * dt;
        }
        for (int pl = 0; pl < nP_; ++pl) {
            const double g = goneRate_[i * nP_ + pl] * dt;
            QualContinuity& qc = r_.qual[pl];
            if (isOutfall_[i]) {
                qc.outflow += g;
                r_.nodeStats[i].outMass[pl] += g;
            } else {
                qc.flooding += g;
            }
            qc.inflow += latMass_[i * nP_ + pl] * dt;
        }
    }
}

// ---------------------------------------------------------------- hot start

// Our hot start file is text. First line "SWMM5-HOTSTART 2", then a line with
// the numbers of nodes, conduits and pollutants, a line "scheme" with a print
// of the network (see networkPrint) and the time-step state (steps the
// network has stood still, last Courant step, last step, step count), one
// line per node (name, depth, net inflow, concentrations, salt held while
// dry) and one per conduit (name, flow in the file's orientation,
// mid-section area, end depths, concentrations). Numbers carry 17
// significant digits. The end storage and volumes follow from the depths;
// with the time-step state a run that reads the file continues exactly where
// the one that wrote it stopped. When the network has changed in between
// (the drivers grow it from run to run) the time-step state is not taken
// over: the first steps are solved in full. Version 1 files (no scheme line,
// no held salt) are still read.
//
// The file is written to a temporary beside it, flushed to the disk and
// renamed over the old one (FileWriter), so that a run that reads and writes
// the same file never leaves half a file.
std::uint64_t Sim::networkPrint() const {
    if (printed_) return print_;
    std::uint64_t h = 1469598103934665603ULL;
    auto mix = [&](double x) {
        unsigned char b[sizeof x];
        std::memcpy(b, &x, sizeof x);
        for (unsigned char c : b) h = (h ^ c) * 1099511628211ULL;
    };
    const Options& o = p_.opt;
    for (double x : {o.flowFactor, o.routingStep, o.courant, o.minSurfArea, o.minSlope, static_cast<double>(o.allowPonding),
                     static_cast<double>(o.inertialDamping), static_cast<double>(o.normalFlowLimited)})
        mix(x);
    for (int i = 0; i < nN_; ++i) {
        const Node& nd = p_.nodes[i];
        for (double x : {nd.invert, nd.maxDepth, nd.surDepth, nd.pondedArea, nd.stage, static_cast<double>(nd.type == NodeType::Outfall),
                         static_cast<double>(static_cast<int>(nd.outfall)), static_cast<double>(nd.gated)})
            mix(x);
    }
    for (int j = 0; j < nL_; ++j) {
        for (double x : {static_cast<double>(u_[j]), static_cast<double>(d_[j]), z1_[j], z2_[j], L_[j], n_[j], H_[j], cA_[j], qMax_[j]})
            mix(x);
        const SectionTable& t = *tbl_[j];
        for (const std::vector<double>* v : {&t.a, &t.w, &t.r})
            for (double x : *v) mix(x);
    }
    for (const LatFlow& f : lat)
        for (double x : {static_cast<double>(f.node), static_cast<double>(f.pollutant), static_cast<double>(static_cast<int>(f.type)), f.value,
                         static_cast<double>(f.pattern)})
            mix(x);
    print_ = h;
    printed_ = true;
    return h;
}

bool Sim::saveHotstart(std::string& err) {
    FileWriter w(p_.saveHotstart, "hot start file ");   // the old file stays whole until the new one is
    std::FILE* f = w.file();
    if (!f) {
        err = w.error();
        return false;
    }
    std::fprintf(f, "SWMM5-HOTSTART 2\n%d %d %d\n", nN_, nL_, nP_);
    std::fprintf(f, "scheme %016llx %d %.17g %.17g %ld\n", static_cast<unsigned long long>(networkPrint()), steadyRun_,
                 lastCourant_, lastDt_, stepNo_);
    for (int i = 0; i < nN_; ++i) {
        std::fprintf(f, "%s %.17g %.17g", p_.nodes[i].name.c_str(), y_[i], net_[i]);
        for (int pl = 0; pl < nP_; ++pl) std::fprintf(f, " %.17g", c_[i * nP_ + pl]);
        for (int pl = 0; pl < nP_; ++pl) std::fprintf(f, " %.17g", held_[i * nP_ + pl]);
        std::fputc('\n', f);
    }
    for (int j = 0; j < nL_; ++j) {
        std::fprintf(f, "%s %.17g %.17g %.17g %.17g", p_.links[j].name.c_str(), q_[j] * dir_[j], aMid_[j], y1_[j], y2_[j]);
        for (int pl = 0; pl < nP_; ++pl) std::fprintf(f, " %.17g", c_[(nN_ + j) * nP_ + pl]);
        std::fputc('\n', f);
    }
    // on the disk before it replaces the old file
    if (std::fflush(f) == 0) (void)::fsync(::fileno(f));
    if (w.commit()) return true;
    err = w.error();
    return false;
}

bool Sim::loadHotstart(std::string& err) {
    const std::string& name = p_.useHotstart;
    std::ifstream in(name);
    if (!in) {
        err = "cannot open hot start file " + name + " (" + std::strerror(errno) + ")";
        return false;
    }
    std::string magic;
    int ver = 0, nn = -1, nl = -1, np = -1;
    if (!(in >> magic >> ver >> nn >> nl >> np) || magic != "SWMM5-HOTSTART" || (ver != 1 && ver != 2)) {
        err = "hot start file " + name + " is not a hot start file of this engine";
        return false;
    }
    if (nn != nN_ || nl != nL_ || np != nP_) {
        err = "hot start file " + name + " does not match the network";
        return false;
    }
    const std::string damaged = "hot start file " + name + " is damaged";
    auto number = [&](double& x) { return static_cast<bool>(in >> x) && std::isfinite(x); };
    HotScheme hs;
    if (ver >= 2) {
        std::string key, print;
        double c, d;
        long n;
        if (!(in >> key >> print >> hs.steadyRun >> c >> d >> n) || key != "scheme" || !std::isfinite(c) || !std::isfinite(d)) {
            err = damaged;
            return false;
        }
        char buf[32];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(networkPrint()));
        hs.lastCourant = c;
        hs.lastDt = d;
        hs.stepNo = n;
        hs.full = print == buf;   // the same network: its time-step state goes on
    }
    std::string id;
    for (int i = 0; i < nN_; ++i) {
        double y, net;
        if (!(in >> id) || id != p_.nodes[i].name || !number(y) || !number(net)) {
            err = "hot start file " + name + " does not match the network (node " + p_.nodes[i].name + ")";
            return false;
        }
        y_[i] = std::clamp(y, 0.0, isOutfall_[i] ? 1e6 : yFull_[i]);
        net_[i] = net;
        for (int pl = 0; pl < nP_; ++pl)
            if (!number(c_[i * nP_ + pl])) {
                err = damaged;
                return false;
            }
        if (ver >= 2)
            for (int pl = 0; pl < nP_; ++pl)
                if (!number(held_[i * nP_ + pl])) {
                    err = damaged;
                    return false;
                }
    }
    for (int j = 0; j < nL_; ++j) {
        double q, a, y1, y2;
        if (!(in >> id) || id != p_.links[j].name || !number(q) || !number(a) || !number(y1) || !number(y2)) {
            err = "hot start file " + name + " does not match the network (conduit " + p_.links[j].name + ")";
            return false;
        }
        q_[j] = q * dir_[j];
        aMid_[j] = a;
        y1_[j] = std::clamp(y1, 0.0, H_[j]);
        y2_[j] = std::clamp(y2, 0.0, H_[j]);
        for (int pl = 0; pl < nP_; ++pl)
            if (!number(c_[(nN_ + j) * nP_ + pl])) {
                err = damaged;
                return false;
            }
    }
    hot_ = hs;
    return true;
}

// ---------------------------------------------------------------- main loop

bool Sim::run(std::string& err) {
    setup();
    const Options& o = p_.opt;
    start_ = o.startDate;
    const double total = std::round((o.endDate - o.startDate) * 86400.0 * 1000.0) / 1000.0;
    double rstep = o.reportStep;
    if (rstep > total) rstep = total;
    const double repStart = (o.reportStart - o.startDate) * 86400.0;
    // report times: multiples of the report step, from the report start on
    std::vector<double> times;
    if (!(rstep >= 1.0)) rstep = 1.0;
    for (long k = 1;; ++k) {
        double t = k * rstep;
        if (t > total + 1e-3) break;
        if (t >= repStart - 1e-3) times.push_back(t);
        if (times.size() > 10000000) break;
    }
    // guard against runs that would never end or never fit in memory
    if (total / std::max(std::min(o.routingStep, 1e9), 0.5) > 2e8) {
        err = "the simulation is too long for its routing step";
        return false;
    }
    if (static_cast<double>(times.size()) * (nN_ * (kNodeVars + nP_) + nL_ * (kLinkVars + nP_) + kSysVars) > 1e8) {
        err = "too many reporting periods for the size of the network";
        return false;
    }
    r_.periods = static_cast<int>(times.size());
    r_.nPoll = nP_;
    r_.nodeCount = nN_;
    r_.linkCount = nL_;
    r_.nodeStride = kNodeVars + nP_;
    r_.linkStride = kLinkVars + nP_;
    r_.dates.assign(times.size(), 0.0);
    r_.node.assign(times.size() * nN_ * r_.nodeStride, 0.0);
    r_.link.assign(times.size() * nL_ * r_.linkStride, 0.0);
    r_.sys.assign(times.size() * kSysVars, 0.0);
    r_.nodeStats.assign(nN_, NodeStats{});
    for (auto& s : r_.nodeStats) s.outMass.assign(nP_, 0.0);
    r_.linkStats.assign(nL_, LinkStats{});
    r_.qual.assign(nP_, QualContinuity{});

    initialState();
    lateralInflows(start_);
    if (!p_.useHotstart.empty() && !loadHotstart(err)) return false;
    if (hot_.full) {
        // the same network as the run that wrote the file: its time-step
        // state goes on
        steadyRun_ = hot_.steadyRun;
        lastCourant_ = hot_.lastCourant;
        lastDt_ = hot_.lastDt;
        stepNo_ = hot_.stepNo;
    }
    // consistent storage, areas and flows at the start
    for (int j = 0; j < nL_; ++j) endStorage(j);
    for (int j = 0; j < nL_; ++j) {
        if (p_.useHotstart.empty()) {
            double ym = 0.5 * (y1_[j] + y2_[j]);
            aMid_[j] = sec(j, ym).a;
        }
    }
    for (int i = 0; i < nN_; ++i) {
        vol_[i] = isOutfall_[i] ? 0.0 : nodeVolume(i);
        if (p_.useHotstart.empty()) {
            double net = lat_[i];
            for (int k = adjStart_[i]; k < adjStart_[i + 1]; ++k) net += adjSign_[k] * q_[adjLink_[k]];
            net_[i] = net;
        }
    }
    for (int i = 0; i < nN_; ++i) r_.flow.initStore += vol_[i];
    // Salt held in the network: junction water (and mass waiting in dry
    // junctions) and conduit water.
    auto storedSalt = [&](int pl) {
        double m = 0.0;
        for (int i = 0; i < nN_; ++i)
            if (!isOutfall_[i])
                m += c_[i * nP_ + pl] * junctionWater(i, y_[i]) + held_[i * nP_ + pl];
        for (int j = 0; j < nL_; ++j)
            m += c_[(nN_ + j) * nP_ + pl] * 0.5 * L_[j] * (sa1_[j] + sa2_[j]);
        return m;
    };
    for (int pl = 0; pl < nP_; ++pl) r_.qual[pl].initStore = storedSalt(pl);

    const char* noEnd = std::getenv("SWMM5_NO_STEADY_END");
    steadyEndOn_ = !(noEnd && *noEnd && std::strcmp(noEnd, "0") != 0);
    t_ = 0.0;
    std::size_t next = 0;
    while (t_ < total - 1e-6) {
        // a network at rest keeps its time step
        double dt = steadyRun_ >= 3 && lastCourant_ > 0.0 ? lastCourant_ : courantStep();
        lastCourant_ = dt;
        if (next < times.size() && t_ + dt > times[next] - 1e-6) dt = times[next] - t_;
        if (t_ + dt > total) dt = total - t_;
        if (dt <= 1e-9) dt = std::min(0.5, total - t_);
        if (coasting_) {
            coast(dt);
            t_ += dt;
        } else {
            step(dt);
            t_ += dt;
            for (int i = 0; i < nN_; ++i) {
                if (!std::isfinite(y_[i])) {
                    err = "the flow computation failed (node " + p_.nodes[i].name + ")";
                    return false;
                }
            }
            if (steadyEndOn_) watchSteady(total - t_, o.endDate);
        }
        stats(dt, t_);
        while (next < times.size() && t_ >= times[next] - 1e-6) {
            saveReport(static_cast<int>(next), start_ + times[next] / 86400.0);
            ++next;
        }
    }
    for (int i = 0; i < nN_; ++i) r_.flow.finalStore += vol_[i];
    for (int pl = 0; pl < nP_; ++pl) r_.qual[pl].finalStore = storedSalt(pl);
    // nodes with the largest continuity errors: not tracked per node here
    if (!p_.saveHotstart.empty() && !saveHotstart(err)) return false;
    return true;
}

}  // namespace

bool simulate(const Project& p, RunResults& r, std::string& error) {
    Sim s(p, r);
    return s.run(error);
}

}  // namespace swmm
