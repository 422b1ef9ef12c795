// The steady solve (see steadysolve.h).
//
// Unknowns: the depth of every junction. For given depths each conduit's
// steady flow is the root of its momentum equation with the flow and the
// mid area unchanged over the step:
//     q gn2 |v| / R^(4/3) + g A (h2 - h1) / L - v^2 (A2 - A1) sigma / L = 0
// with the routing's end depths (free fall at critical or normal depth, a
// free or normal outfall at the depth its conduit's flow gives), upstream
// weighting, inertial damping and normal flow limitation; with the lip cure
// (hy.shutLips) also its ends and limit: a raised end that the flow leaves
// by at least at critical depth, and no more out over a dry end's lip than
// the lip's law gives, the smaller of the two flows (a kink that Newton, with
// its differences taken on the side it stands, steps over). Each junction's
// residual is its lateral inflow plus the flows that meet it; Newton's method
// solves the residuals with the Jacobian by differences of the conduits'
// flows and a sparse LU of it (Eigen), from the depths the run starts with.
//
// The salt: with the flows steady, each tank's steady concentration is the
// complete mix of what flows into it; the tanks are solved by the routing's
// own salt step with a step so long that the water in the tanks no longer
// counts. A tank that no water passes keeps its salt. Where the salt of the
// start is not yet the steady salt (by more than kSaltTolerance), the run
// carries it: the hydraulics stand as solved and each step takes the
// routing's own salt step with them (carrySalt), until what is left to
// change cannot reach kCarryShare of a printed unit.
//
// Declined, and the run routed as always, when
//   - an inflow changes before the end of the run (patterns);
//   - Newton does not converge;
//   - a junction stands above its full depth (flooding, ponding);
//   - the network must still fill or drain: the water it holds differs from
//     the steady water by more than kFillShare of what flows in over the run;
//   - salt waits in a dry junction;
//   - a stretch of kCheckSteps steps of ordinary routing from the steady
//     state moves a depth, a flow or a concentration by more than a thousandth
//     of what the report prints.
#include "steadysolve.h"

#include <Eigen/Sparse>
#include <Eigen/SparseLU>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>

namespace swmm::sim {

namespace {

constexpr double kFudge = kDryEnd;
constexpr int kNewtonSteps = 200;
constexpr int kStall = 8;           // Newton steps in which the residual must halve ...
constexpr double kStallTau = 1e5;   // ... once the pseudo-time step is this long (s)
constexpr double kDiffStep = 1e-7;  // m: the change of a depth for the Jacobian
constexpr double kFillShare = 0.05;
constexpr double kSaltTolerance = 1e-5;  // mg/L: a start salt this near the steady salt is taken as it
constexpr double kCarryShare = 1e-2;     // of a printed unit: the carried salt's change still to come
constexpr int kCheckSteps = 40;
constexpr double kCheckShare = 1e-3;  // of a printed unit

// ---------------------------------------------------------------- one conduit

struct Solver {
    RunState& s;
    const Network& nw;
    std::vector<double> y;  // node depths
    std::vector<double> q;  // conduit flows (internal orientation)
    // (the lip cure) each conduit's momentum root before the limits
    std::vector<double> roots;

    explicit Solver(RunState& st) : s(st), nw(st.nw), y(st.hy.y), q(st.hy.q), roots(st.hy.q.size(), std::nan("")) {}

    // (the lip cure) Conduit j's flow with the depth of its end `end` (0 its
    // upstream node) raised by h, from the momentum root's own change (the
    // implicit function's derivative, by differences) and the limits at the
    // raised depth; as flow() to first order in h, without a new search. NaN
    // where that does not serve (no root, a conduit dry at both ends).
    double raisedFlow(int j, int end, double h) const {
        const double qr = roots[j];
        if (!std::isfinite(qr)) return std::nan("");
        const double yu = y[nw.u[j]] + (end == 0 ? h : 0.0), yd = y[nw.d[j]] + (end == 1 ? h : 0.0);
        const Ends ep = ends(j, qr, yu, yd);
        if (ep.dry1 && ep.dry2) return std::nan("");
        const double dqr = std::max(1e-7 * std::fabs(qr), 1e-12);
        const Ends eq = ends(j, qr + dqr, yu, yd);
        if (eq.dry1 && eq.dry2) return std::nan("");
        const double slope = (eq.r - ep.r) / dqr;
        if (!(std::fabs(slope) > 0.0) || !std::isfinite(slope)) return std::nan("");
        return limited(j, qr - ep.r / slope, yu, yd);
    }

    // The depth of outfall i when conduit j carries qj and the others their
    // current flows.
    double outfallDepth(int i, int j, double qj) const {
        const Node& nd = s.p.nodes[i];
        if (nd.outfall == OutfallType::Fixed) return std::max(nd.stage - nd.invert, 0.0);
        double yNew = 0.0;
        for (int k = nw.adjStart[i]; k < nw.adjStart[i + 1]; ++k) {
            const int l = nw.adjLink[k];
            const double z = (nw.adjSign[k] < 0 ? nw.z1[l] : nw.z2[l]) - nw.invert[i];
            if (z > 1e-6) continue;
            const double ql = l == j ? qj : q[l];
            const double yl = nd.outfall == OutfallType::Normal ? normalDepth(nw, l, ql) : endLimitDepth(nw, l, ql);
            yNew = std::max(yNew, yl + z);
        }
        return yNew;
    }

    double head(int i, int j, double qj, double yi) const {
        return nw.invert[i] + (nw.isOutfall[i] ? outfallDepth(i, j, qj) : yi);
    }

    // The values of conduit j at steady flow qq with node depths yu, yd.
    struct Ends {
        double h1, h2, y1, y2, yLim, aMid, r;
        bool dry1, dry2, full;
        SectionValues s1;
    };

    Ends ends(int j, double qq, double yu, double yd) const {
        Ends e{};
        const int u = nw.u[j], d = nw.d[j];
        const double H = nw.H[j];
        e.h1 = head(u, j, qq, yu);
        e.h2 = head(d, j, qq, yd);
        double y1 = e.h1 - nw.z1[j], y2 = e.h2 - nw.z2[j];
        e.dry1 = y1 <= kFudge;
        e.dry2 = y2 <= kFudge;
        if (e.dry1 && e.dry2) return e;
        if (qq > 0.0 && y2 < kFudge) {
            e.yLim = y2 = endLimitDepth(nw, j, qq);
            e.h2 = nw.z2[j] + y2;
        } else if (qq < 0.0 && y1 < kFudge) {
            e.yLim = y1 = endLimitDepth(nw, j, qq);
            e.h1 = nw.z1[j] + y1;
        }
        // (the lip cure: a raised end the flow leaves by stands at least at its
        // critical depth)
        if (s.hy.shutLips && e.yLim == 0.0) criticalEnd(nw, j, qq, y1, y2, e.h1, e.h2);
        y1 = std::clamp(y1, 0.0, H);
        y2 = std::clamp(y2, 0.0, H);
        e.y1 = y1;
        e.y2 = y2;
        const SectionValues s1 = sec(nw, j, y1), s2 = sec(nw, j, y2), sm = sec(nw, j, 0.5 * (y1 + y2));
        e.s1 = s1;
        e.full = y1 >= H && y2 >= H;
        e.aMid = sm.a;
        const double aM = std::max(sm.a, 1e-9);
        const double v = qq / aM;
        double fr = 0.0;
        if (!e.full && sm.w > 1e-9) fr = std::fabs(v) / std::sqrt(kGravity * aM / sm.w);
        const double sigma = inertialWeight(s.p.opt.inertialDamping, fr, e.full);
        double aW, rW;
        if (qq >= 0.0) {
            aW = s1.a + (sm.a - s1.a) * sigma;
            rW = s1.r + (sm.r - s1.r) * sigma;
        } else {
            aW = s2.a + (sm.a - s2.a) * sigma;
            rW = s2.r + (sm.r - s2.r) * sigma;
        }
        aW = std::max(aW, 1e-9);
        rW = std::max(rW, 1e-6);
        const double invL = nw.invL[j];
        // the momentum equation per unit of time step
        e.r = nw.gn2[j] * std::fabs(v) / (rW * cubeRoot(rW)) * qq + kGravity * aW * (e.h2 - e.h1) * invL -
              v * v * (s2.a - s1.a) * invL * sigma;
        return e;
    }

    // Conduit j's steady flow with node depths yu, yd; `root`, where given,
    // takes the momentum equation's root before the limits (NaN for none).
    double flow(int j, double yu, double yd, double* root0 = nullptr) const {
        const double q0 = q[j];
        if (root0) *root0 = std::nan("");
        auto res = [&](double qq) { return ends(j, qq, yu, yd).r; };
        {
            const Ends e0 = ends(j, 0.0, yu, yd);
            if (e0.dry1 && e0.dry2) {
                // an outfall end may only be dry for want of flow
                const Ends e1 = ends(j, q0, yu, yd);
                if (e1.dry1 && e1.dry2) return 0.0;
            }
        }
        // the root nearest the current flow in the direction the equation
        // points (the equation may have several: the routing follows the one
        // its flow is on)
        double a = q0, fa = res(q0);
        if (fa == 0.0) {
            if (root0) *root0 = q0;
            return limited(j, q0, yu, yd);
        }
        const double dirn = fa > 0.0 ? -1.0 : 1.0;
        double step = std::max(0.05 * std::fabs(q0), 1e-7);
        double b = a + dirn * step, fb = res(b);
        int grow = 0;
        while ((fb > 0.0) == (fa > 0.0) && grow < 200) {
            a = b;
            fa = fb;
            step *= 2.0;
            b = a + dirn * step;
            fb = res(b);
            ++grow;
        }
        if ((fb > 0.0) == (fa > 0.0)) return std::nan("");
        // Illinois regula falsi
        double root = b;
        int side = 0;
        for (int it = 0; it < 200; ++it) {
            const double c = (a * fb - b * fa) / (fb - fa);
            if (!std::isfinite(c)) break;
            const double fc = res(c);
            root = c;
            if (fc == 0.0 || std::fabs(b - a) <= 1e-15 * std::max(std::fabs(a), std::fabs(b)) + 1e-300) break;
            if ((fc > 0.0) == (fb > 0.0)) {
                b = c;
                fb = fc;
                if (side == -1) fa *= 0.5;
                side = -1;
            } else {
                a = c;
                fa = fc;
                if (side == 1) fb *= 0.5;
                side = 1;
            }
        }
        if (root0) *root0 = root;
        return limited(j, root, yu, yd);
    }

    // The routing's limits on a conduit's flow.
    double limited(int j, double qq, double yu, double yd) const {
        const int u = nw.u[j], d = nw.d[j];
        Ends e = ends(j, qq, yu, yd);
        if (qq > 0.0 && !e.full && nw.cQn[j] > 0.0 && e.y1 > kFudge) {
            const SectionValues& s1 = e.s1;
            const double qn = nw.cQnA[j] * s1.a * cubeRoot(s1.r * s1.r);
            if (qq > qn) {
                const Ends en = ends(j, qn, yu, yd);
                bool limit = false;
                const int nfl = s.p.opt.normalFlowLimited;
                if (nfl != 1 && (en.h1 - en.h2) < (nw.z1[j] - nw.z2[j])) limit = true;
                if (!limit && nfl != 0 && s1.w > 1e-9 && s1.a > 1e-9) {
                    const double fr1 = qn / s1.a / std::sqrt(kGravity * s1.a / s1.w);
                    if (fr1 >= 1.0) limit = true;
                }
                if (limit) qq = qn;
            }
        }
        if (qq > 0.0 && e.dry1) qq = 0.0;
        if (qq < 0.0 && e.dry2) qq = 0.0;
        if (s.hy.shutLips) {
            // (the lip cure: no more out over a dry end's lip than the water at
            // the other end pours over it)
            qq = heldOverLip(nw, j, qq, e.dry1, e.dry2, [&](int i) { return head(i, j, qq, i == u ? yu : yd); });
        }
        if (qq < 0.0 && nw.isOutfall[d] && s.p.nodes[d].gated) qq = 0.0;
        if (qq > 0.0 && nw.isOutfall[u] && s.p.nodes[u].gated) qq = 0.0;
        if (nw.qMax[j] > 0.0) qq = std::clamp(qq, -nw.qMax[j], nw.qMax[j]);
        return qq;
    }

    // Every conduit's flow with the depths y; outfalls that several conduits
    // share are passed over again until their depths settle.
    void flows() {
        for (int pass = 0; pass < 4; ++pass) {
            double change = 0.0;
            for (int j = 0; j < nw.nL; ++j) {
                const double qq = flow(j, y[nw.u[j]], y[nw.d[j]], s.hy.shutLips ? &roots[j] : nullptr);
                change = std::max(change, std::fabs(qq - q[j]));
                q[j] = qq;
            }
            if (!sharedOutfall() || change <= 1e-15) break;
        }
        for (int i = 0; i < nw.nN; ++i)
            if (nw.isOutfall[i]) y[i] = outfallDepth(i, -1, 0.0);
    }

    bool sharedOutfall() const {
        for (int i = 0; i < nw.nN; ++i)
            if (nw.isOutfall[i] && nw.adjStart[i + 1] - nw.adjStart[i] > 1) return true;
        return false;
    }

    double residual(int i) const {
        double net = s.hy.lat[i];
        for (int k = nw.adjStart[i]; k < nw.adjStart[i + 1]; ++k) net += nw.adjSign[k] * q[nw.adjLink[k]];
        return net;
    }

    // (the lip cure) Junction i cannot rise above its top: there is no
    // ponding.
    bool capped(int i) const { return s.hy.shutLips && !nw.isOutfall[i] && nw.pondArea[i] <= 0.0; }

    // Junction i stands at its top with more coming in than going out: the
    // surplus overflows and is lost, as the routing loses it, and its depth
    // stays at the top.
    bool overflows(int i) const { return capped(i) && y[i] >= nw.yFull[i] && residual(i) > 0.0; }
};

// A copy of the run state with results of its own, for trials that must
// leave the run as it is.
struct Trial {
    RunResults r;
    RunState s;
    Trial(const RunState& from, const Hydraulics& hy, const Quality& ql) : s(from.p, r) {
        s.nw = from.nw;
        s.hy = hy;
        s.ql = ql;
        s.ck = from.ck;
        s.st = from.st;
        s.hs = from.hs;
        prepareResults(s, 0);
    }
};

// The current state becomes the old time level.
void settle(Hydraulics& hy, Quality& ql) {
    hy.yOld = hy.y;
    hy.qOld = hy.q;
    hy.aOld = hy.aMid;
    hy.sa1Old = hy.sa1;
    hy.sa2Old = hy.sa2;
    hy.volOld = hy.vol;
    hy.netOld = hy.net;
    hy.latOld = hy.lat;
    ql.latMassOld = ql.latMass;
}

// Newton on the junction depths. Far from the steady state (a dry network, a
// large change) each step is damped by a storage term, as an implicit time
// step of length tau over the junctions' surface areas; tau grows as the
// residual falls (pseudo-transient continuation), so that the last steps are
// Newton's own; once it is long, a step that does not lower the residual is
// shortened (halved, twice). A junction whose balance has its root where the
// flow of a conduit at a raised end jumps (the end's water crossing the lip:
// below it the end falls freely at critical depth, above it the end stands
// at the node's film) has no depth that balances it: the routing keeps such
// a junction swinging about the lip, and Newton cycles between the two
// branches (the lip cure's law has no such jump). So Newton gives up
// (stalls) when the residual has not halved in kStall steps once the
// pseudo-time step has grown long (4 kStall before).
enum class Outcome { converged, stalled, failed };

struct Newton {
    Solver& sv;
    const Network& nw;
    std::vector<int> unknown;
    int n = 0;
    double tol = 0.0;
    int steps = 0;
    std::vector<double> F, Fn, area;
    std::vector<char> fixed;  // (the lip cure) junctions held at their top, overflowing

    explicit Newton(Solver& s) : sv(s), nw(s.nw) {
        double qIn = 0.0;
        for (int i = 0; i < nw.nN; ++i) qIn += std::max(sv.s.hy.lat[i], 0.0);
        tol = 1e-10 * std::max(qIn, 1e-6);
    }

    void number() {
        unknown.assign(nw.nN, -1);
        n = 0;
        for (int i = 0; i < nw.nN; ++i)
            if (!nw.isOutfall[i]) unknown[i] = n++;
        F.assign(n, 0.0);
        Fn.assign(n, 0.0);
        fixed.assign(n, 0);
        area.assign(n, 0.0);
        for (int i = 0; i < nw.nN; ++i) {
            if (unknown[i] < 0) continue;
            double a = nw.minArea[i];
            for (int k = nw.adjStart[i]; k < nw.adjStart[i + 1]; ++k) {
                const int j = nw.adjLink[k];
                a += 0.5 * nw.L[j] * std::max(sec(nw, j, 0.5 * nw.H[j]).w, 1e-3);
            }
            area[unknown[i]] = a;
        }
    }

    // The residuals of the unknown junctions into f; returns the largest.
    double norm(std::vector<double>& f) const {
        double m = 0.0;
        for (int i = 0; i < nw.nN; ++i)
            if (unknown[i] >= 0) {
                f[unknown[i]] = sv.overflows(i) ? 0.0 : sv.residual(i);
                m = std::max(m, std::fabs(f[unknown[i]]));
            }
        return m;
    }

    static double l2(const std::vector<double>& f) {
        return std::sqrt(std::inner_product(f.begin(), f.end(), f.begin(), 0.0));
    }

    Outcome solve(int maxSteps) {
        number();
        Eigen::SparseMatrix<double> J(n, n);
        std::vector<Eigen::Triplet<double>> tri;
        Eigen::SparseLU<Eigen::SparseMatrix<double>> lu;
        bool analysed = false;
        sv.flows();
        double fmax = norm(F);
        double qIn = 0.0;
        for (int i = 0; i < nw.nN; ++i) qIn += std::max(sv.s.hy.lat[i], 0.0);
        // (a hot start is a routed state: near its steady one, Newton's own
        // steps serve from the first)
        double tau = fmax > 1e-3 * qIn && sv.s.p.useHotstart.empty() ? 10.0 : 1e6;
        // the residual has to halve within kStall steps
        double mark = l2(F);
        int markStep = 0;
        bool newtonLike = false;
        for (int k = 0; k < maxSteps; ++k, ++steps) {
            if (fmax <= tol) return Outcome::converged;
            // (in the pseudo-time's early steps progress is slow by design,
            // until its step first grows long; but never more than three
            // times as many steps)
            newtonLike = newtonLike || tau >= kStallTau;
            if (k - markStep > (newtonLike ? kStall : 4 * kStall)) return Outcome::stalled;
            // the Jacobian by differences, conduit by conduit
            tri.clear();
            for (int i = 0; i < nw.nN; ++i)
                if (unknown[i] >= 0) fixed[unknown[i]] = sv.overflows(i);
            for (int i = 0; i < n; ++i) tri.emplace_back(i, i, fixed[i] ? 1.0 : -area[i] / tau);
            for (int j = 0; j < nw.nL; ++j) {
                const int u = nw.u[j], d = nw.d[j];
                const double q0 = sv.q[j];
                for (int end = 0; end < 2; ++end) {
                    const int e = end == 0 ? u : d;
                    if (unknown[e] < 0) continue;
                    const double h = kDiffStep;
                    double qp = sv.s.hy.shutLips ? sv.raisedFlow(j, end, h) : std::nan("");
                    if (!std::isfinite(qp))
                        qp = end == 0 ? sv.flow(j, sv.y[u] + h, sv.y[d]) : sv.flow(j, sv.y[u], sv.y[d] + h);
                    const double dq = (qp - q0) / h;
                    // q leaves u and enters d
                    if (unknown[u] >= 0 && !fixed[unknown[u]]) tri.emplace_back(unknown[u], unknown[e], -dq);
                    if (unknown[d] >= 0 && !fixed[unknown[d]]) tri.emplace_back(unknown[d], unknown[e], dq);
                }
                if (unknown[u] >= 0 && unknown[d] >= 0) {
                    tri.emplace_back(unknown[u], unknown[d], 0.0);
                    tri.emplace_back(unknown[d], unknown[u], 0.0);
                }
            }
            J.setFromTriplets(tri.begin(), tri.end());
            // a junction whose flows do not answer to its depth (dry ends) rises
            // by its surplus in metres per m3/s
            for (int i = 0; i < n; ++i)
                if (std::fabs(J.coeff(i, i)) < 1e-14) J.coeffRef(i, i) = -1.0;
            if (!analysed) {
                lu.analyzePattern(J);
                analysed = true;
            }
            lu.factorize(J);
            if (lu.info() != Eigen::Success) return Outcome::failed;
            Eigen::VectorXd rhs(n);
            for (int i = 0; i < n; ++i) rhs[i] = -F[i];
            const Eigen::VectorXd dy = lu.solve(rhs);
            if (lu.info() != Eigen::Success) return Outcome::failed;
            // the step, halved while it does not lower the residual; the
            // shortest is taken unless it makes the residual much worse,
            // which shortens tau
            const std::vector<double> y0 = sv.y, q0 = sv.q, r0 = sv.roots;
            const double l2old = l2(F);
            double fnew = 0.0, l2new = 0.0;
            std::vector<double> yFull, qFull, rFull, FFull;
            double fFull = 0.0, l2Full = 0.0;
            // (only once the pseudo-time is long: before, its own damping serves)
            const double shortest = tau < kStallTau ? 1.0 : 0.25;
            for (double lambda = 1.0; lambda >= shortest; lambda *= 0.5) {
                for (int i = 0; i < nw.nN; ++i)
                    if (unknown[i] >= 0) {
                        sv.y[i] = std::max(y0[i] + lambda * dy[unknown[i]], 0.0);
                        if (sv.capped(i)) sv.y[i] = std::min(sv.y[i], nw.yFull[i]);
                    }
                sv.flows();
                fnew = norm(Fn);
                l2new = l2(Fn);
                if ((std::isfinite(fnew) && l2new < l2old) || shortest == 1.0) break;
                if (lambda == 1.0) {
                    yFull = sv.y;
                    qFull = sv.q;
                    rFull = sv.roots;
                    FFull = Fn;
                    fFull = fnew;
                    l2Full = l2new;
                } else if (lambda == shortest) {
                    // no shorter step lowers it either: the whole step, as
                    // the pseudo-time allows
                    sv.y = yFull;
                    sv.q = qFull;
                    sv.roots = rFull;
                    Fn = FFull;
                    fnew = fFull;
                    l2new = l2Full;
                }
            }
            if (!std::isfinite(fnew) || l2new > 4.0 * l2old) {
                sv.y = y0;
                sv.q = q0;
                sv.roots = r0;
                norm(F);
                tau = tau * 0.1;
                if (tau < 1e-6) return Outcome::failed;
                continue;
            }
            F = Fn;
            fmax = fnew;
            if (l2new < 0.5 * mark) {
                mark = l2new;
                markStep = k;
            }
            tau *= l2new < l2old ? 3.0 : 0.5;
            tau = std::min(tau, 1e15);
        }
        return fmax <= tol ? Outcome::converged : Outcome::stalled;
    }
};

// Newton on the junction depths.
Outcome newton(Solver& sv, int& steps) {
    Newton nt(sv);
    const Outcome o = nt.solve(kNewtonSteps);
    steps = nt.steps;
    return o;
}

// The routing's state from solved depths and flows.
void fillState(const Solver& sv, RunState& t) {
    const Network& nw = t.nw;
    Hydraulics& hy = t.hy;
    hy.y = sv.y;
    hy.q = sv.q;
    for (int j = 0; j < nw.nL; ++j) {
        const Solver::Ends e = sv.ends(j, sv.q[j], sv.y[nw.u[j]], sv.y[nw.d[j]]);
        if (e.dry1 && e.dry2) {
            hy.y1[j] = std::max(e.h1 - nw.z1[j], 0.0);
            hy.y2[j] = std::max(e.h2 - nw.z2[j], 0.0);
            hy.aMid[j] = 0.0;
            hy.yLim[j] = 0.0;
        } else {
            hy.y1[j] = e.y1;
            hy.y2[j] = e.y2;
            hy.aMid[j] = e.aMid;
            hy.yLim[j] = e.yLim;
        }
        hy.dqdh[j] = 0.0;
        hy.fr[j] = 0.0;
    }
    // storage from the depths (startStorage keeps a hot start's areas: the
    // mid areas are the steady ones already)
    startStorage(t);
    for (int j = 0; j < nw.nL; ++j) {
        const Solver::Ends e = sv.ends(j, sv.q[j], sv.y[nw.u[j]], sv.y[nw.d[j]]);
        hy.aMid[j] = (e.dry1 && e.dry2) ? 0.0 : e.aMid;
    }
    for (int i = 0; i < nw.nN; ++i) {
        hy.net[i] = sv.residual(i);
        hy.ovf[i] = sv.overflows(i) ? hy.net[i] : 0.0;
    }
}

// The largest change between two states in printed units (depths 0.001 m,
// flows 0.001 flow units, concentrations 0.001).
double moved(const RunState& a, const Hydraulics& hb, const Quality& qb) {
    const Network& nw = a.nw;
    const double ff = a.p.opt.flowFactor;
    double m = 0.0;
    for (int i = 0; i < nw.nN; ++i) m = std::max(m, std::fabs(a.hy.y[i] - hb.y[i]) / 1e-3);
    for (int j = 0; j < nw.nL; ++j) {
        m = std::max(m, std::fabs(a.hy.q[j] - hb.q[j]) / ff / 1e-3);
        m = std::max(m, std::fabs(0.5 * (a.hy.y1[j] + a.hy.y2[j] - hb.y1[j] - hb.y2[j])) / 1e-3);
    }
    for (std::size_t k = 0; k < a.ql.c.size() && nw.nP > 0; ++k) m = std::max(m, std::fabs(a.ql.c[k] - qb.c[k]) / 1e-3);
    return m;
}

// A conduit that no water flows through keeps its salt; where its ends gain
// water between the start and the steady state, the water comes from the
// end's node with the node's steady salt, as the routing fills it.
void stillConduits(const RunState& start, RunState& t) {
    const Network& nw = t.nw;
    const Hydraulics& a = start.hy;
    const Hydraulics& b = t.hy;
    for (int j = 0; j < nw.nL; ++j) {
        if (b.q[j] != 0.0) continue;
        const double half = 0.5 * nw.L[j];
        const double gain1 = std::max(half * (b.sa1[j] - a.sa1[j]), 0.0);
        const double gain2 = std::max(half * (b.sa2[j] - a.sa2[j]), 0.0);
        const double vOld = std::max(half * (a.sa1[j] + a.sa2[j]), 0.0);
        const double w = vOld + gain1 + gain2;
        if (gain1 + gain2 <= 0.0 || w <= 0.0) continue;
        for (int pl = 0; pl < nw.nP; ++pl) {
            double& c = t.ql.c[(nw.nN + j) * nw.nP + pl];
            c = (c * vOld + gain1 * t.ql.c[nw.u[j] * nw.nP + pl] + gain2 * t.ql.c[nw.d[j] * nw.nP + pl]) / w;
        }
    }
}

}  // namespace

void carrySalt(RunState& s, double dt) {
    countHeldWater(s, dt);
    s.ql.carrying = true;
    routeQuality(s, dt);
    s.ql.carrying = false;
    // the salt step with the flows held moves no concentration by more than
    // the step before did (each tank's new salt is a mix of its old salt and
    // its feeds' with weights adding up to at most one): once that change
    // over every step left cannot reach kCarryShare of a printed unit, the
    // rest of the run only coasts
    double change = 0.0;
    for (std::size_t k = 0; k < s.ql.c.size(); ++k) change = std::max(change, std::fabs(s.ql.c[k] - s.ql.cNew[k]));
    const double left = std::ceil((s.st.saltCarriedTo - s.ck.t - dt) / dt - 1e-9);
    if (change * std::max(left, 0.0) <= kCarryShare * 1e-3) {
        s.st.saltCarried = false;
        s.st.goneRate.assign(s.ql.gone.size(), 0.0);
        for (std::size_t k = 0; k < s.ql.gone.size(); ++k) s.st.goneRate[k] = s.ql.gone[k] / dt;
    }
}

bool steadySolveWanted() {
    const char* on = std::getenv("SWMM5_STEADY_SOLVE");
    return on && *on && std::strcmp(on, "0") != 0;
}

bool solveSteady(RunState& s, double total, double endDate) {
    const Network& nw = s.nw;
    RunResults& r = s.r;
    auto decline = [&](const char* why) {
        r.steadySolve = std::string("declined, ") + why;
        return false;
    };
    if (total <= 0.0) return decline("no time to route");
    if (!inflowsFixedUntil(s, endDate)) return decline("the inflows change");
    Solver sv(s);
    int steps = 0;
    const Outcome o = newton(sv, steps);
    if (o != Outcome::converged) return decline("no steady state found");
    for (int i = 0; i < nw.nN; ++i)
        if (!nw.isOutfall[i] && sv.y[i] > nw.yFull[i]) return decline("flooding");

    Trial tr(s, s.hy, s.ql);
    RunState& t = tr.s;
    fillState(sv, t);
    // the network must not need long to fill or drain to its steady water
    double inflow = 0.0;
    for (int i = 0; i < nw.nN; ++i) inflow += std::max(s.hy.lat[i], 0.0);
    const double dV = std::fabs(storedWater(t.hy, nw.nN) - storedWater(s.hy, nw.nN));
    if (dV > kFillShare * inflow * total) return decline("the network fills or drains");
    settle(t.hy, t.ql);

    // the salt: steady at once where the start's is already the steady
    // salt, else routed step by step with the hydraulics held (carried)
    bool carry = false;
    if (nw.nP > 0) {
        routeQuality(t, 1e15);
        for (double h : t.ql.held)
            if (h > 0.0) return decline("salt waits in a dry junction");
        double worst = 0.0;
        for (std::size_t k = 0; k < t.ql.c.size(); ++k) worst = std::max(worst, std::fabs(s.ql.c[k] - t.ql.c[k]));
        carry = worst > kSaltTolerance;
        stillConduits(s, t);
        t.ql.heldOld = t.ql.held;
    }
    // a conduit no water passes takes nothing in while the salt is carried:
    // it keeps the salt it has now (its ends filled from its nodes)
    std::vector<double> still;
    if (carry)
        for (int j = 0; j < nw.nL; ++j)
            if (t.hy.q[j] == 0.0)
                for (int pl = 0; pl < nw.nP; ++pl) still.push_back(t.ql.c[(nw.nN + j) * nw.nP + pl]);
    // a stretch of ordinary routing must leave it where it is
    const Hydraulics solved = t.hy;
    const Quality salt = t.ql;
    tr.r.qual.assign(nw.nP, QualContinuity{});
    for (int k = 0; k < kCheckSteps; ++k) {
        const double dt = courantStep(t);
        t.ck.lastCourant = dt;
        routeStep(t, dt);
        t.ck.t += dt;
    }
    for (int i = 0; i < nw.nN; ++i)
        if (t.hy.ovf[i] > 0.0 && !(solved.ovf[i] > 0.0)) return decline("flooding");
    const double m = moved(t, solved, salt);
    if (!(m <= kCheckShare)) {
        char why[96];
        std::snprintf(why, sizeof why, "routing moves it by %.3g printed units", m);
        return decline(why);
    }
    // the run carries the solved state
    s.hy = t.hy;
    if (carry) {
        std::size_t k = 0;
        for (int j = 0; j < nw.nL; ++j)
            if (solved.q[j] == 0.0)
                for (int pl = 0; pl < nw.nP; ++pl) s.ql.c[(nw.nN + j) * nw.nP + pl] = still[k++];
        settle(s.hy, s.ql);
        s.st.saltCarried = true;
        s.st.saltCarriedTo = total;
    } else {
        s.ql = t.ql;
    }
    s.ck.steadyRun = t.ck.steadyRun;
    s.ck.lastCourant = t.ck.lastCourant;
    s.ck.lastDt = t.ck.lastDt;
    s.st.coasting = true;
    s.st.goneRate.assign(s.ql.gone.size(), 0.0);
    for (std::size_t k = 0; k < s.ql.gone.size(); ++k) s.st.goneRate[k] = s.ql.gone[k] / t.ck.lastDt;
    char note[192];
    std::snprintf(note, sizeof note, "solved (%d Newton steps), %schecked over %.0f sec", steps,
                  carry ? "the salt routed with the flows held, " : "", t.ck.t);
    r.steadySolve = note;
    return true;
}

}  // namespace swmm::sim
