// The project as the engine holds it: options, nodes, conduits, cross-section
// tables, pollutants, inflows and patterns. Everything is kept in SI units
// (metres, seconds, cubic metres per second); flows are converted from and to
// the project's flow units only when reading and reporting.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace swmm {

constexpr double kGravity = 9.80665;

// A cross-section's properties tabulated at N+1 equally spaced heights from
// the invert to the crown, all normalised by the full height H: area / H^2,
// top width / H, hydraulic radius / H, the critical-flow factor
// a * sqrt(a / w) and the section factor a * r^(2/3). Values between levels
// are interpolated linearly, except in an exact table (below).
//
// An exact table has a level at every point of its shape curve, so that the
// walls are straight between two levels: there the width is linear in the
// depth, the area its integral (quadratic) and the wetted perimeter linear,
// and the hydraulic radius is their quotient. Such a table gives the
// section's own values at every depth, however shallow the water (except in
// the top interval, where the perimeter closes with the top width).
struct SectionTable {
    int n = 0;
    std::vector<double> a, w, r, fc, fn;
    std::vector<double> p;       // wetted perimeter / H (exact tables; the top level closed)
    std::vector<double> fnRise;  // fn's running maximum from the invert up (exact tables)
    bool exact = false;
    double dh = 0.0;     // 1 / n
    double fnMax = 0.0;  // largest section factor
    int fnMaxAt = 0;     // level where it is reached
    bool fnRises = false;  // fn never falls from the invert up to fnMaxAt (fc never falls anywhere)
};

// The level below the first of f[0..last] that reaches v (0 when f[0]
// does): lo with f[lo] < v <= f[lo + 1]. f must never fall over the range and
// f[last] must exceed v; then this is the level a halving search between 0
// and last finds, found without a branch per halving.
inline int levelBelow(const double* f, int last, double v) {
    int base = 0;
    for (int n = last + 1; n > 1;) {
        const int half = n / 2;
        base += f[base + half] < v ? half : 0;
        n -= half;
    }
    return base;
}

// The same, trying first the level `hint` (the one a search of the same
// factor last found, or -1) and leaving the level found there: a factor
// looked up again at a nearby value mostly stays within one interval.
inline int levelBelow(const double* f, int last, double v, int& hint) {
    const int h = hint;
    if (h >= 0 && h < last && f[h] < v && v <= f[h + 1]) return h;
    hint = levelBelow(f, last, v);
    return hint;
}

// Builds the table of a circular pipe (full height 1).
SectionTable circularTable(int levels);
// Builds the table of a symmetric section given by its shape curve (x = height
// / H, y = width / H): area by trapezoids through every curve point, wetted
// perimeter as bottom width, both sides and, at the crown, the top width.
// A curve whose points stand at equal height steps, at least `levels` of
// them, gets an exact table with a level at every point; any other curve is
// tabulated at `levels` intervals (every 0.02 H for 50).
SectionTable customTable(const std::vector<double>& x, const std::vector<double>& y, int levels = 50);

// Area, top width and hydraulic radius of a section at one depth.
struct SectionValues {
    double a, w, r;
};

enum class NodeType { Junction, Outfall };
enum class OutfallType { Free, Normal, Fixed };
enum class InflowType { Flow, Concen, Mass };
enum class PatternType { Monthly, Daily, Hourly, Weekend };

struct Node {
    std::string name;
    NodeType type = NodeType::Junction;
    double invert = 0.0;
    double maxDepth = 0.0;   // stated maximum depth (junctions); 0 = up to the highest crown
    double fullDepth = 0.0;  // the depth it holds: max(maxDepth, highest crown of its conduits)
    double initDepth = 0.0;
    double surDepth = 0.0;  // extra depth allowed under pressure before flooding
    double pondedArea = 0.0;
    OutfallType outfall = OutfallType::Free;
    double stage = 0.0;  // FIXED outfall water level
    bool gated = false;
    int line = 0;  // line of the project file that defined it
};

struct Conduit {
    std::string name;
    int node1 = -1, node2 = -1;  // as given in the file
    double length = 0.0;
    double roughness = 0.0;
    double offset1 = 0.0, offset2 = 0.0;
    double initFlow = 0.0;  // m3/s
    double maxFlow = 0.0;   // m3/s, 0 = no limit
    // cross-section
    bool hasXsect = false;
    bool circular = true;
    double fullDepth = 0.0;  // H
    int curve = -1;          // shape curve of a CUSTOM section
    int barrels = 1;
    int table = -1;  // index into Project::tables
    int line = 0;
};

struct Curve {
    std::string name;
    std::string type;
    std::vector<double> x, y;
    int line = 0;
};

struct Pattern {
    std::string name;
    PatternType type = PatternType::Hourly;
    std::vector<double> f;
    int line = 0;
};

struct Pollutant {
    std::string name;
    int units = 0;  // 0 MG/L, 1 UG/L, 2 #/L
    double cInit = 0.0;
};

struct Inflow {
    int node = -1;
    int pollutant = -1;  // -1 = FLOW
    InflowType type = InflowType::Flow;
    double unitsFactor = 1.0;
    double scaleFactor = 1.0;
    double baseline = 0.0;
    int pattern = -1;
};

struct Options {
    int flowUnits = 2;          // 0 CFS 1 GPM 2 MGD 3 CMS 4 LPS 5 MLD
    double flowFactor = 0.001;  // project flow unit in m3/s
    double startDate = 0.0;     // days since 12/30/1899 (with time)
    double reportStart = 0.0;
    double endDate = 0.0;
    double reportStep = 900.0;  // s
    double routingStep = 20.0;  // s
    double courant = 0.0;       // VARIABLE_STEP
    bool allowPonding = false;
    int inertialDamping = 1;     // 0 NONE 1 PARTIAL 2 FULL
    int normalFlowLimited = 2;   // 0 SLOPE 1 FROUDE 2 BOTH
    double minSurfArea = 1.167;  // m2
    double minSlope = 0.0;       // fraction
    double dryDays = 0.0;
    bool linkOffsetsElevation = false;
};

struct ReportOptions {
    bool input = false;
    bool allNodes = false, allLinks = false;
    std::vector<int> nodes, links;  // explicit lists (file order kept later)
};

// One input error, as the report shows it.
struct InputError {
    int code = 0;
    std::string message;
    int line = 0;  // 0 = not tied to a line
    std::string section;
    std::string text;
};

// Something of the input the engine skipped or adjusted, reported as
// "WARNING nn: message" (see engine/README.md for the list).
struct InputWarning {
    int code = 0;
    std::string message;
};

struct Project {
    std::vector<std::string> title;
    Options opt;
    ReportOptions rep;
    std::vector<Node> nodes;  // junctions first, then outfalls, each in file order
    std::vector<Conduit> links;
    std::vector<Curve> curves;
    std::vector<Pattern> patterns;
    std::vector<Pollutant> pollutants;
    std::vector<Inflow> inflows;
    std::vector<SectionTable> tables;  // 0 = circular; then one per CUSTOM conduit
    std::string saveHotstart, useHotstart;
    InputError saveHotstartLine;  // the [FILES] line of SAVE HOTSTART (for an error naming it)
    std::vector<InputWarning> warnings;
    int nJunctions = 0;
};

// Reads a project file. On failure `errors` is not empty and the project is
// incomplete. At most `maxErrors` errors are collected.
bool readProject(const std::string& path, Project& p, std::vector<InputError>& errors, std::size_t maxErrors = 50);
// Same, from text already in memory (used by the tests and the fuzzer).
bool parseProject(const std::string& text, Project& p, std::vector<InputError>& errors, std::size_t maxErrors = 50);

// Cube root of a positive number to within a few units in the last place:
// a first guess from the exponent bits and two Halley steps (three times
// faster than the C library's, and the same on every machine).
inline double cubeRoot(double x) {
    if (!(x > 0.0)) return 0.0;
    std::uint64_t i;
    std::memcpy(&i, &x, sizeof i);
    i = i / 3 + 0x2a9f7893782da1ceULL;
    double y;
    std::memcpy(&y, &i, sizeof y);
    for (int k = 0; k < 2; ++k) {
        double y3 = y * y * y;
        y = y * (y3 + 2.0 * x) / (2.0 * y3 + x);
    }
    return y;
}

// Hydraulic radius within interval i of a table at fraction f (0..1) of the
// interval, and its rate of change per interval. The radius rises steeply
// from zero at the invert (in a narrow fissure it reaches half the width
// within a few millimetres), which a straight line through the first levels
// misses badly: in the two lowest intervals it follows the parabola through
// levels i, i+1 and i+2, higher up a straight line.
inline double radiusIn(const SectionTable& t, int i, double f, double* slope = nullptr) {
    if (i < 2 && t.n >= 4) {
        const double r0 = t.r[i], r1 = t.r[i + 1], r2 = t.r[i + 2];
        const double l0 = 0.5 * (f - 1.0) * (f - 2.0), l1 = -f * (f - 2.0), l2 = 0.5 * f * (f - 1.0);
        if (slope) *slope = (f - 1.5) * r0 - (2.0 * f - 2.0) * r1 + (f - 0.5) * r2;
        return l0 * r0 + l1 * r1 + l2 * r2;
    }
    if (slope) *slope = t.r[i + 1] - t.r[i];
    return t.r[i] + f * (t.r[i + 1] - t.r[i]);
}

// Section values of an exact table within interval i at fraction f (0..1)
// of it: width linear, area its integral, perimeter linear.
inline SectionValues exactIn(const SectionTable& t, int i, double f) {
    const double w = t.w[i] + f * (t.w[i + 1] - t.w[i]);
    const double a = t.a[i] + 0.5 * (t.w[i] + w) * (f * t.dh);
    const double p = t.p[i] + f * (t.p[i + 1] - t.p[i]);
    return {a, w, p > 0.0 ? a / p : 0.0};
}

// Interpolated section values at relative depth yr (0..1): area and top
// width linear between levels, hydraulic radius as radiusIn; an exact
// table's own values (exactIn).
inline SectionValues sectionAt(const SectionTable& t, double yr) {
    if (yr <= 0.0) return {0.0, t.w[0], 0.0};
    if (yr >= 1.0) return {t.a[t.n], t.w[t.n], t.r[t.n]};
    double x = yr * t.n;
    int i = static_cast<int>(x);
    if (i >= t.n) i = t.n - 1;
    double f = x - i;
    if (t.exact) return exactIn(t, i, f);
    return {t.a[i] + f * (t.a[i + 1] - t.a[i]), t.w[i] + f * (t.w[i + 1] - t.w[i]), radiusIn(t, i, f)};
}

// Rate of change of the interpolated area with relative depth (the storage
// width that matches the area table exactly): the width itself in an exact
// table.
inline double areaSlope(const SectionTable& t, double yr) {
    double x = yr * t.n;
    int i = x <= 0.0 ? 0 : static_cast<int>(x);
    if (i >= t.n) i = t.n - 1;
    if (t.exact) {
        const double f = std::min(std::max(x - i, 0.0), 1.0);
        return t.w[i] + f * (t.w[i + 1] - t.w[i]);
    }
    return (t.a[i + 1] - t.a[i]) * t.n;
}

// Relative depth at which a monotone tabulated factor (fc or fn up to its
// largest value) reaches v; 1 when v is beyond the table.
double inverseFactor(const SectionTable& t, const std::vector<double>& f, int last, double v);

// Relative depth at which the critical-flow factor a * sqrt(a / w)
// (critical) or the section factor a * r^(2/3) (normal) of a table reaches v,
// on the same interpolated values as sectionAt.
double factorDepth(const SectionTable& t, bool critical, double v);

// factorDepth in two parts: the bracket the table gives (cheap), then the
// depth within it. The depth lies between lowest() and highest(), so that of
// two factors whose brackets do not overlap the lower can be told without
// solving either.
struct FactorBracket {
    int i = -1;      // interval of the table; -1: the depth is `depth`
    double x = 0.0;  // first guess within the interval (0..1)
    double depth = 0.0;
    double v = 0.0;
    bool critical = false;
    double lowest(const SectionTable& t) const { return i < 0 ? depth : i / static_cast<double>(t.n); }
    double highest(const SectionTable& t) const { return i < 0 ? depth : (i + 1.0) / t.n; }
};
FactorBracket factorBracket(const SectionTable& t, bool critical, double v);
// The same with the level the last bracket of this factor found (-1 for
// none), updated (see levelBelow): the bracket does not depend on it.
FactorBracket factorBracket(const SectionTable& t, bool critical, double v, int& hint);
double factorSolve(const SectionTable& t, const FactorBracket& b);

// Appends v as C's printf prints it with "%*.*f" (width, precision); false,
// with nothing appended, for a value that is not finite or needs more than
// 64 characters (the caller prints those with printf itself).
inline bool appendFixed(std::string& s, double v, int width, int precision) {
    if (!std::isfinite(v)) return false;
    char buf[64];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
    if (r.ec != std::errc()) return false;
    const int n = static_cast<int>(r.ptr - buf);
    if (n < width) s.append(static_cast<std::size_t>(width - n), ' ');
    s.append(buf, static_cast<std::size_t>(n));
    return true;
}

// Dates: days since 12/30/1899 and back.
double encodeDate(int year, int month, int day);
void decodeDate(double date, int& year, int& month, int& day);
void decodeTime(double date, int& h, int& m, int& s);

}  // namespace swmm
