// Cross-section tables and date arithmetic.
#include <algorithm>
#include <cmath>

#include "model.h"

namespace swmm {

namespace {

void finishTable(SectionTable& t) {
    const int n = t.n;
    t.fc.assign(n + 1, 0.0);
    t.fn.assign(n + 1, 0.0);
    for (int i = 0; i <= n; ++i) {
        double a = t.a[i];
        double w = t.w[i];
        double fc = 0.0;
        if (a > 0.0) fc = (w > 1e-12) ? a * std::sqrt(a / w) : 1e30;
        if (i > 0) fc = std::max(fc, t.fc[i - 1]);  // kept monotone for inversion
        t.fc[i] = fc;
        t.fn[i] = a * std::pow(std::max(t.r[i], 0.0), 2.0 / 3.0);
    }
    t.fnMax = 0.0;
    t.fnMaxAt = 0;
    for (int i = 0; i <= n; ++i) {
        if (t.fn[i] > t.fnMax) {
            t.fnMax = t.fn[i];
            t.fnMaxAt = i;
        }
    }
    t.fnRises = true;
    for (int i = 1; i <= t.fnMaxAt; ++i) t.fnRises = t.fnRises && t.fn[i] >= t.fn[i - 1];
}

}  // namespace

SectionTable circularTable(int levels) {
    SectionTable t;
    t.n = levels;
    t.a.resize(levels + 1);
    t.w.resize(levels + 1);
    t.r.resize(levels + 1);
    for (int i = 0; i <= levels; ++i) {
        double yr = static_cast<double>(i) / levels;
        double c = std::clamp(1.0 - 2.0 * yr, -1.0, 1.0);
        double theta = 2.0 * std::acos(c);  // central angle of the wetted arc
        double a = (theta - std::sin(theta)) / 8.0;
        double p = theta / 2.0;
        t.a[i] = a;
        t.w[i] = 2.0 * std::sqrt(std::max(yr * (1.0 - yr), 0.0));
        t.r[i] = p > 0.0 ? a / p : 0.0;
    }
    finishTable(t);
    return t;
}

namespace {

using CurvePoints = std::vector<std::pair<double, double>>;

// The curve's points sorted by height, with the curve held level beyond its ends.
CurvePoints curvePoints(const std::vector<double>& xs, const std::vector<double>& ys) {
    CurvePoints pts;
    for (std::size_t k = 0; k < xs.size() && k < ys.size(); ++k)
        pts.emplace_back(std::clamp(xs[k], 0.0, 1.0), std::max(ys[k], 0.0));
    std::stable_sort(pts.begin(), pts.end(), [](auto& l, auto& r) { return l.first < r.first; });
    if (pts.empty()) pts.emplace_back(0.0, 0.0);
    if (pts.front().first > 0.0) pts.insert(pts.begin(), {0.0, pts.front().second});
    if (pts.back().first < 1.0) pts.emplace_back(1.0, pts.back().second);
    return pts;
}

// The curve's width at height h, linear between its points.
double widthAt(const CurvePoints& pts, double h) {
    // last point at or below h and the next one
    auto it = std::upper_bound(pts.begin(), pts.end(), h, [](double v, auto& p) { return v < p.first; });
    if (it == pts.begin()) return pts.front().second;
    if (it == pts.end()) return pts.back().second;
    auto lo = it - 1;
    double dx = it->first - lo->first;
    if (dx <= 0.0) return it->second;
    return lo->second + (h - lo->first) / dx * (it->second - lo->second);
}

// A curve with points at equal height steps from the invert, at least
// `levels` of them up to the crown (a curve that stops short of the crown
// keeps its last width up to it), gets a level at every step, and the table
// is exact (at most 10000 levels). Returns the number of steps of such a
// curve, -1 for any other.
int evenSteps(const CurvePoints& pts, int levels) {
    int m = 0;
    if (pts.size() >= 3 && pts[1].first >= 1e-4) m = static_cast<int>(std::lround(1.0 / pts[1].first));
    bool even = m >= levels && static_cast<int>(pts.size()) <= m + 2;
    for (std::size_t k = 0; even && k + 1 < pts.size(); ++k)
        even = std::fabs(pts[k].first - static_cast<double>(k) / m) <= 1e-9;
    if (even)
        even = pts.back().first == 1.0 &&
               (pts.size() == static_cast<std::size_t>(m) + 1 || pts.back().second == pts[pts.size() - 2].second);
    return even ? m : -1;
}

// The exact table of a curve with a point at each of its m equal steps.
SectionTable exactTable(const CurvePoints& pts, int m) {
    SectionTable t;
    t.n = m;
    t.exact = true;
    t.dh = 1.0 / m;
    t.a.assign(m + 1, 0.0);
    t.w.assign(m + 1, 0.0);
    t.r.assign(m + 1, 0.0);
    t.p.assign(m + 1, 0.0);
    t.w[0] = pts[0].second;
    t.p[0] = pts[0].second;  // bottom width
    const double dh = 1.0 / m;
    for (int i = 1; i <= m; ++i) {
        const double w0 = t.w[i - 1];
        const double w1 = i + 1 < static_cast<int>(pts.size()) ? pts[i].second : pts.back().second;
        const double dw = 0.5 * (w1 - w0);
        t.w[i] = w1;
        t.a[i] = t.a[i - 1] + 0.5 * (w0 + w1) * dh;
        t.p[i] = t.p[i - 1] + 2.0 * std::sqrt(dh * dh + dw * dw);
    }
    t.p[m] += t.w[m];  // closed at the crown
    for (int i = 0; i <= m; ++i) t.r[i] = t.p[i] > 0.0 ? t.a[i] / t.p[i] : 0.0;
    finishTable(t);
    t.fnRise = t.fn;
    for (int i = 1; i <= m; ++i) t.fnRise[i] = std::max(t.fnRise[i], t.fnRise[i - 1]);
    return t;
}

// The table of any other curve at `levels` equal intervals.
SectionTable sampledTable(const CurvePoints& pts, int levels) {
    SectionTable t;
    t.n = levels;
    t.a.assign(levels + 1, 0.0);
    t.w.assign(levels + 1, 0.0);
    t.r.assign(levels + 1, 0.0);
    double area = 0.0;
    double perim = pts.front().second;  // bottom width
    double hPrev = 0.0;
    double wPrev = pts.front().second;
    std::size_t k = 1;
    t.w[0] = wPrev;
    for (int i = 1; i <= levels; ++i) {
        double h = static_cast<double>(i) / levels;
        // every curve point up to this level, then the level itself
        while (k < pts.size() && pts[k].first <= h) {
            double hk = pts[k].first, wk = pts[k].second;
            if (hk > hPrev) {
                area += 0.5 * (wPrev + wk) * (hk - hPrev);
                double dw = 0.5 * (wk - wPrev);
                perim += 2.0 * std::sqrt((hk - hPrev) * (hk - hPrev) + dw * dw);
            } else {
                perim += std::fabs(wk - wPrev);  // a step in width at one height
            }
            hPrev = hk;
            wPrev = wk;
            ++k;
        }
        double wh = hPrev >= h ? wPrev : widthAt(pts, h);
        area += 0.5 * (wPrev + wh) * (h - hPrev);
        double dw = 0.5 * (wh - wPrev);
        perim += 2.0 * std::sqrt((h - hPrev) * (h - hPrev) + dw * dw);
        hPrev = h;
        wPrev = wh;
        t.a[i] = area;
        t.w[i] = wh;
        double p = perim + (i == levels ? wh : 0.0);
        t.r[i] = p > 0.0 ? area / p : 0.0;
    }
    finishTable(t);
    return t;
}

}  // namespace

SectionTable customTable(const std::vector<double>& xs, const std::vector<double>& ys, int levels) {
    const CurvePoints pts = curvePoints(xs, ys);
    const int m = evenSteps(pts, levels);
    return m >= 0 ? exactTable(pts, m) : sampledTable(pts, levels);
}

namespace {

double inverseFactorFrom(const SectionTable& t, const std::vector<double>& f, int last, double v, int& hint) {
    if (v <= 0.0) return 0.0;
    if (v >= f[last]) return static_cast<double>(last) / t.n;
    // first level with f >= v
    int lo = 0, hi = last;
    if ((&f == &t.fc || (&f == &t.fn && t.fnRises)) && v == v) {
        // a factor that never falls: that level is unique
        lo = levelBelow(f.data(), last, v, hint);
        hi = lo + 1;
    } else {
        while (hi - lo > 1) {
            int mid = (lo + hi) / 2;
            if (f[mid] >= v)
                hi = mid;
            else
                lo = mid;
        }
    }
    double d = f[hi] - f[lo];
    double frac = d > 0.0 ? (v - f[lo]) / d : 0.0;
    return (lo + frac) / t.n;
}

}  // namespace

double inverseFactor(const SectionTable& t, const std::vector<double>& f, int last, double v) {
    int hint = -1;
    return inverseFactorFrom(t, f, last, v, hint);
}

// Within interval i of an exact table, the relative depth where the critical
// or normal factor reaches v (the caller has bracketed it between levels i
// and i + 1): Newton's method on the section's own area, width and radius,
// falling back on halving the bracket when a step would leave it.
static double exactDepth(const SectionTable& t, bool critical, int i, double v) {
    const double w0 = t.w[i], dw = t.w[i + 1] - t.w[i], dp = t.p[i + 1] - t.p[i];
    auto g = [&](double x, double& dg) {
        SectionValues s = exactIn(t, i, x);
        const double dA = (w0 + dw * x) * t.dh;
        if (critical) {
            if (s.w <= 1e-12 || s.a <= 0.0) {
                dg = 0.0;
                return -v;
            }
            const double q = std::sqrt(s.a / s.w);
            dg = 1.5 * q * dA - 0.5 * s.a * q / s.w * dw;
            return s.a * q - v;
        }
        if (s.r <= 0.0 || s.a <= 0.0) {
            dg = 0.0;
            return -v;
        }
        const double p = t.p[i] + x * dp;
        const double dr = (dA * p - s.a * dp) / (p * p);
        const double c = cubeRoot(s.r);
        dg = dA * c * c + s.a * (2.0 / 3.0) / c * dr;
        return s.a * c * c - v;
    };
    double xl = 0.0, xh = 1.0;
    double dg;
    double x = 0.5;
    {
        // start where the straight line between the levels puts it
        const std::vector<double>& f = critical ? t.fc : t.fn;
        const double d = f[i + 1] - f[i];
        if (d > 0.0) x = std::clamp((v - f[i]) / d, 0.0, 1.0);
    }
    for (int k = 0; k < 60; ++k) {
        const double gx = g(x, dg);
        if (gx == 0.0) break;
        if (gx < 0.0)
            xl = x;
        else
            xh = x;
        double next = dg > 0.0 ? x - gx / dg : -1.0;
        if (!(next > xl && next < xh)) next = 0.5 * (xl + xh);
        const bool small = std::fabs(next - x) < 1e-10;
        x = next;
        if (small || xh - xl < 1e-10) break;
    }
    return (i + x) / t.n;
}

// Where a tabulated factor of the section (critical: a*sqrt(a/w), normal:
// a*r^(2/3)), computed from the interpolated area, width and hydraulic
// radius, reaches v: the level below it (or the depth itself where the
// table settles it). The table brackets the level, Newton's method
// (factorSolve) finishes the job.
FactorBracket factorBracket(const SectionTable& t, bool critical, double v) {
    int hint = -1;
    return factorBracket(t, critical, v, hint);
}

FactorBracket factorBracket(const SectionTable& t, bool critical, double v, int& hint) {
    FactorBracket b;
    b.critical = critical;
    b.v = v;
    const std::vector<double>& f = critical ? t.fc : t.fn;
    int last = critical ? t.n : t.fnMaxAt;
    if (v <= 0.0) {
        b.depth = 0.0;
        return b;
    }
    if (v >= f[last]) {
        b.depth = static_cast<double>(last) / t.n;
        return b;
    }
    if (t.exact) {
        // the first level where the factor (its running maximum) reaches v:
        // the section's own factor reaches v there and not yet at the level
        // below, so the lowest depth with that factor lies between the two
        const std::vector<double>& rise = critical ? t.fc : t.fnRise;
        if (v == v) {
            b.i = levelBelow(rise.data(), last, v, hint);
            return b;
        }
        int lo = 0, hi = last;
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            (rise[mid] >= v ? hi : lo) = mid;
        }
        b.i = lo;
        return b;
    }
    double lo = inverseFactorFrom(t, f, last, v, hint);
    b.i = std::min(static_cast<int>(lo * t.n), t.n - 1);
    b.x = std::clamp(lo * t.n - b.i, 0.0, 1.0);
    return b;
}

double factorSolve(const SectionTable& t, const FactorBracket& b) {
    if (b.i < 0) return b.depth;
    const bool critical = b.critical;
    const double v = b.v;
    const int i = b.i;
    if (t.exact) return exactDepth(t, critical, i, v);
    // within one interval area and width are linear in the depth, the radius
    // linear or (lowest intervals) quadratic: Newton's method from the
    // tabulated guess
    const double a0 = t.a[i], da = t.a[i + 1] - t.a[i];
    const double w0 = t.w[i], dw = t.w[i + 1] - t.w[i];
    double x = b.x;
    if (critical) {
        for (int k = 0; k < 8; ++k) {
            const double A = a0 + x * da, W = w0 + x * dw;
            if (W <= 1e-12 || A <= 0.0) break;
            const double s = std::sqrt(A / W);
            const double g = A * s - v;
            const double dg = 1.5 * s * da - 0.5 * A * s / W * dw;
            if (dg <= 0.0) break;
            const double step = g / dg;
            x = std::clamp(x - step, 0.0, 1.0);
            if (std::fabs(step) < 1e-10) break;
        }
    } else {
        for (int k = 0; k < 8; ++k) {
            double dr;
            const double A = a0 + x * da, R = radiusIn(t, i, x, &dr);
            if (R <= 0.0 || A <= 0.0) break;
            const double c = cubeRoot(R);
            const double g = A * c * c - v;
            const double dg = da * c * c + A * (2.0 / 3.0) / c * dr;
            if (dg <= 0.0) break;
            const double step = g / dg;
            x = std::clamp(x - step, 0.0, 1.0);
            if (std::fabs(step) < 1e-10) break;
        }
    }
    return (i + x) / t.n;
}

double factorDepth(const SectionTable& t, bool critical, double v) {
    return factorSolve(t, factorBracket(t, critical, v));
}

// Days since 12/30/1899: the civil-date day count shifted to that origin.
static long daysFromCivil(long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

static const long kOrigin = daysFromCivil(1899, 12, 30);

double encodeDate(int year, int month, int day) {
    return static_cast<double>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kOrigin);
}

void decodeDate(double date, int& year, int& month, int& day) {
    long z = static_cast<long>(std::floor(date + 1e-9)) + kOrigin + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long y = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(y + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

void decodeTime(double date, int& h, int& m, int& s) {
    double frac = date - std::floor(date + 1e-9);
    if (frac < 0.0) frac = 0.0;
    long secs = std::lround(frac * 86400.0);
    if (secs >= 86400) secs -= 86400;
    h = static_cast<int>(secs / 3600);
    m = static_cast<int>((secs % 3600) / 60);
    s = static_cast<int>(secs % 60);
}

}  // namespace swmm
