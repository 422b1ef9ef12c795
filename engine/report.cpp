// The text report. Every line is written as a line break, two blanks and the
// text, so the file starts with an empty line and has no final line break.
// The "Node Results" and "Link Results" blocks keep a fixed spacing: with R
// reporting periods every object takes 7 + R lines, so the last row of
// object n lies (7 + R) * n lines below the block header.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "report.h"

namespace swmm {

namespace {

// Formats through a fixed 256-byte buffer, so text beyond 255 characters is cut. It builds heading
// pieces and line starts; rows of any length go through Out, which grows to fit.
std::string oblik(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string oblik(const char* fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

// Collects the whole report in one string. A line opens with its break and is never closed, so
// add(), raw() and fixed() after line() extend that same line; the summaries append their
// pollutant columns this way.
class Out {
public:
    // a line: break, two blanks, text
    void blank() { s_ += "\n  "; }
    // The format is argument 2 here because the hidden object pointer counts as argument 1; with
    // the right positions the compiler checks the values against the format.
    void line(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
        s_ += "\n  ";
        va_list ap;
        va_start(ap, fmt);
        append(fmt, ap);
        va_end(ap);
    }
    // text added to the current line
    void add(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
        va_list ap;
        va_start(ap, fmt);
        append(fmt, ap);
        va_end(ap);
    }
    void raw(const std::string& t) { s_ += t; }
    // a number as printf's "%W.Pf" prints it
    void fixed(double v, int width, int precision) {
        // Where appendFixed returns false, printf formatting takes over with the same width and
        // precision, so the columns line up either way.
        if (!appendFixed(s_, v, width, precision)) add("%*.*f", width, precision, v);
    }
    std::string& str() { return s_; }

private:
    // Formats into a stack buffer first and takes a second pass only when the text does not fit.
    // vsnprintf returns the full length without the terminator: a text of 600 characters gives n =
    // 600, is formatted again into 601 bytes, and 600 of them are appended.
    void append(const char* fmt, va_list ap) {
        char buf[512];
        va_list ap2;
        // The first vsnprintf uses up ap, so the second pass needs its own copy, taken beforehand.
        // The copy must be ended on each way out, including the early return.
        va_copy(ap2, ap);
        int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
        // A negative result means the text could not be formatted; the line then keeps only what
        // it already had.
        if (n < 0) {
            va_end(ap2);
            return;
        }
        if (static_cast<std::size_t>(n) < sizeof buf) {
            s_.append(buf, static_cast<std::size_t>(n));
        } else {
            std::string big(static_cast<std::size_t>(n) + 1, '\0');
            std::vsnprintf(big.data(), big.size(), fmt, ap2);
            s_.append(big.data(), static_cast<std::size_t>(n));
        }
        va_end(ap2);
    }
    std::string s_;
};

const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// "MMM-DD-YYYY" and "HH:MM:SS" of a date, from whole seconds.
void dateTime(double date, char* d, char* t) {
    // Rounding to whole seconds comes before the split into day and time, so a date a hair short
    // of midnight carries into the next day: 1.999999999 gives 172800 seconds, which is day 2 at
    // 00:00:00, not a time with 60 seconds in it.
    long long secs = std::llround(date * 86400.0);
    // Rounds down for negative dates too, where plain division would round towards zero. For secs
    // = -1 the day is -1 and the rest 86399, or 23:59:59 of the day before; the rest thus stays
    // between 0 and 86399.
    long long days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    long long rest = secs - days * 86400;
    int y, m, dd;
    decodeDate(static_cast<double>(days), y, m, dd);
    // Both targets must hold at least 16 bytes, the limit given to snprintf here and below; the
    // callers' arrays have exactly that size.
    std::snprintf(d, 16, "%s-%02d-%04d", kMonths[(m - 1) % 12], dd, y);
    std::snprintf(t, 16, "%02d:%02d:%02d", static_cast<int>(rest / 3600), static_cast<int>(rest % 3600 / 60),
                  static_cast<int>(rest % 60));
}

const char* flowUnits(const Options& o) {
    // The unit code indexes this list directly, so the order of the names must follow the codes
    // and the code must lie between 0 and 5.
    static const char* n[] = {"CFS", "GPM", "MGD", "CMS", "LPS", "MLD"};
    return n[o.flowUnits];
}

const char* concUnits(int u) {
    static const char* n[] = {"MG/L", "UG/L", "#/L"};
    return n[u % 3];
}

void stars(Out& o, const char* title) {
    std::size_t n = std::strlen(title);
    std::string s(n, '*');
    o.line("%s", s.c_str());
    o.line("%s", title);
    o.line("%s", s.c_str());
}

// A summary's opening: two spacers, the starred title and a spacer.
void heading(Out& o, const char* title) {
    o.blank();
    o.blank();
    stars(o, title);
    o.blank();
}

// A table's head: the rule, the heading lines, the rule again.
void tableHead(Out& o, const std::string& rule, std::initializer_list<std::string> headings) {
    o.line("%s", rule.c_str());
    // Headings are passed as arguments to "%s", not as formats, so a percent sign within one
    // prints as it stands.
    for (const std::string& h : headings) o.line("%s", h.c_str());
    o.line("%s", rule.c_str());
}

// A summary that lists only the objects that qualify, or says that none did:
// `intro` (when given) and the table head stand above the rows.
template <class Stats, class Qualifies, class Row>
void listedSummary(Out& o, const char* title, const char* none, const char* intro, const std::string& rule,
                   std::initializer_list<std::string> headings, const std::vector<Stats>& stats, std::size_t count,
                   Qualifies qualifies, Row row) {
    // The starred title is printed even when nothing qualifies, so the section is present in every
    // report and only its body varies.
    heading(o, title);
    bool any = false;
    // This scan covers the whole of stats, while the rows below cover the first count entries. The
    // two must have the same length, or the decision to print a table and its rows could disagree,
    // or the index could run past the end.
    for (const Stats& s : stats) any |= qualifies(s);
    if (!any) {
        o.line("%s", none);
        return;
    }
    if (intro) o.line("%s", intro);
    tableHead(o, rule, headings);
    for (std::size_t i = 0; i < count; ++i)
        if (qualifies(stats[i])) row(i, stats[i]);
}

void opening(Out& o) {
    o.line("%s", kEngineName);
    std::string rule(std::strlen(kEngineName), '-');
    o.line("%s", rule.c_str());
}

std::string clock(std::time_t t) {
    char buf[64];
    std::tm tmv{};
    // Times are shown in the machine's local time zone.
    localtime_r(&t, &tmv);
    std::strftime(buf, sizeof buf, "%a %b %d %H:%M:%S %Y", &tmv);
    return buf;
}

void closing(Out& o, std::time_t begun, std::time_t ended) {
    // A bare break followed by line()'s own break leaves an empty line without the two blanks that
    // blank() would write.
    o.raw("\n");
    o.line("Analysis begun on:  %s", clock(begun).c_str());
    o.line("Analysis ended on:  %s", clock(ended).c_str());
    double el = std::difftime(ended, begun);
    // Both times come in whole seconds on the usual platforms, so a run that starts and ends
    // within one second differs by 0 and gets the "< 1 sec" text instead of 00:00:00.
    if (el < 1.0)
        o.line("Total elapsed time: < 1 sec");
    else {
        long s = static_cast<long>(el);
        // The hours are not wrapped at a day: 90000 seconds print as 25:00:00.
        o.line("Total elapsed time: %02ld:%02ld:%02ld", s / 3600, s % 3600 / 60, s % 60);
    }
}

std::string hms(double secs) {
    // Rounds before splitting, so that 59.6 seconds become 00:01:00 and the seconds field never
    // reads 60.
    long s = std::lround(secs);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", s / 3600, s % 3600 / 60, s % 60);
    return buf;
}

void dayTime(double secs, int& days, int& h, int& m) {
    // Rounds to whole minutes first, so the carry reaches the hours and days: 86399 seconds become
    // 1440 minutes, that is 1 day 00:00. Days count from 0, so a maximum in the first day shows
    // day 0.
    long s = std::lround(secs / 60.0);
    days = static_cast<int>(s / 1440);
    h = static_cast<int>(s % 1440 / 60);
    m = static_cast<int>(s % 60);
}

// The flow routing continuity (volumes in 10^6 litres = 1000 m3) and the
// quality routing continuity.
void continuitySummary(Out& o, const Project& p, const RunResults& r) {
    const int nP = r.nPoll;
    o.blank();
    o.blank();
    o.line("**************************        Volume");
    o.line("Flow Routing Continuity         10^6 ltr");
    o.line("**************************     ---------");
    const Continuity& c = r.flow;
    // Volumes are kept in m3, and dividing by 1000 gives the unit of the heading: 2500 m3 print as
    // 2.500.
    o.line("External Inflow ..........%14.3f", c.inflow / 1000.0);
    o.line("Flooding Loss ............%14.3f", c.flooding / 1000.0);
    o.line("External Outflow .........%14.3f", c.outflow / 1000.0);
    o.line("Initial Stored Volume ....%14.3f", c.initStore / 1000.0);
    o.line("Final Stored Volume ......%14.3f", c.finalStore / 1000.0);
    o.line("Continuity Error (%%) .....%14.3f", c.error());

    if (nP > 0) {
        o.blank();
        o.blank();
        o.line("**************************");
        // Each pollutant adds one column 14 characters wide to the line just written. The name,
        // the unit, the dashes and the values below all use that width, so a change to one must be
        // made in all of them.
        for (int k = 0; k < nP; ++k) o.add("%14s", p.pollutants[k].name.c_str());
        o.line("Quality Routing Continuity");
        for (int k = 0; k < nP; ++k) o.add("%14s", "kg");
        o.line("**************************");
        for (int k = 0; k < nP; ++k) o.add("    ----------");
        // The pointer to member picks which mass of QualContinuity the row shows, so one lambda
        // serves the five stored masses. The error row is written apart because error() is
        // computed by a method and is not a field.
        auto row = [&](const char* label, double QualContinuity::*f) {
            o.line("%s", label);
            // mass in concentration units times m3: mg/L * m3 = g
            for (int k = 0; k < nP; ++k) o.add("%14.3f", r.qual[k].*f / 1000.0);
        };
        row("External Inflow ..........", &QualContinuity::inflow);
        row("Flooding Loss ............", &QualContinuity::flooding);
        row("External Outflow .........", &QualContinuity::outflow);
        row("Initial Stored Mass ......", &QualContinuity::initStore);
        row("Final Stored Mass ........", &QualContinuity::finalStore);
        o.line("Continuity Error (%%) .....");
        for (int k = 0; k < nP; ++k) o.add("%14.3f", r.qual[k].error());
    }
}

// The routing time steps.
void timeStepSummary(Out& o, const RunResults& r) {
    o.blank();
    o.blank();
    stars(o, "Routing Time Step Summary");
    // The average step and the iterations per step divide by the number of steps, so a run that
    // took none prints 0 for them, and for the minimum as well.
    double avg = r.steps ? r.sumStep / static_cast<double>(r.steps) : 0.0;
    o.line("Minimum Time Step           :  %7.2f sec", r.steps ? r.minStep : 0.0);
    o.line("Average Time Step           :  %7.2f sec", avg);
    o.line("Maximum Time Step           :  %7.2f sec", r.maxStep);
    // In routing.cpp a solved step adds 2 to 8 iterations and a held step adds 1, so a figure
    // close to 1 tells of a network that mostly stood still.
    o.line("Average Iterations per Step :  %7.2f",
           r.steps ? static_cast<double>(r.iterations) / static_cast<double>(r.steps) : 0.0);
    // A negative steadyFrom stands for a run that was not ended early, and the line is then left
    // out.
    if (r.steadyFrom >= 0.0) o.line("Steady, routing ended at    :  %7.0f sec", r.steadyFrom);
    if (!r.steadySolve.empty()) o.line("Steady solve                :  %s", r.steadySolve.c_str());
}

const char* nodeType(const Node& n) { return n.type == NodeType::Outfall ? "OUTFALL" : "JUNCTION"; }

// The depth of every node.
void nodeDepthSummary(Out& o, const Project& p, const RunResults& r) {
    // Dates are in days, so this is the simulated period in seconds. sumDepth is divided by it to
    // get the average: a sum of 43200 over one day gives 0.50 m. A period of zero length prints 0.
    const double total = (p.opt.endDate - p.opt.startDate) * 86400.0;
    heading(o, "Node Depth Summary");
    tableHead(o, "---------------------------------------------------------------------",
              {"                                 Average  Maximum  Maximum  Time of Max",
               "                                   Depth    Depth      HGL   Occurrence",
               "Node                 Type       Meters   Meters   Meters  days hr:min"});
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        const NodeStats& s = r.nodeStats[i];
        int d, h, m;
        dayTime(s.maxDepthTime, d, h, m);
        // The highest head is the invert plus the greatest depth. nodeStats runs parallel to
        // p.nodes, so the same index serves both.
        o.line("%-20s %-8s %8.2f %8.2f %8.2f  %4d  %02d:%02d", p.nodes[i].name.c_str(), nodeType(p.nodes[i]),
               total > 0 ? s.sumDepth / total : 0.0, s.maxDepth, p.nodes[i].invert + s.maxDepth, d, h, m);
    }
}

// The inflows of every node.
void nodeInflowSummary(Out& o, const Project& p, const RunResults& r) {
    const double ff = p.opt.flowFactor;
    const char* fu = flowUnits(p.opt);
    heading(o, "Node Inflow Summary");
    tableHead(o, "-------------------------------------------------------------------------------------",
              {"                                  Maximum  Maximum                  Lateral       Total",
               "                                  Lateral    Total  Time of Max      Inflow      Inflow",
               "                                   Inflow   Inflow   Occurrence      Volume      Volume",
               oblik("Node                 Type          %6s   %6s  days hr:min    10^6 ltr    10^6 ltr", fu, fu)});
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        const NodeStats& s = r.nodeStats[i];
        int d, h, m;
        dayTime(s.maxInflowTime, d, h, m);
        // Flows are divided by flowFactor to reach the unit named in the heading; the volumes do
        // not depend on that unit and are converted from m3 to 10^6 litres.
        o.line("%-20s %-8s  %9.2f %8.2f  %4d  %02d:%02d %11.3f %11.3f", p.nodes[i].name.c_str(), nodeType(p.nodes[i]),
               s.maxLat / ff, s.maxInflow / ff, d, h, m, s.latVol / 1000.0, s.inflowVol / 1000.0);
    }
}

// The nodes that were surcharged.
void nodeSurchargeSummary(Out& o, const Project& p, const RunResults& r) {
    listedSummary(
        o, "Node Surcharge Summary", "No nodes were surcharged.",
        "Surcharging occurs when water rises above the top of the highest conduit.",
        "---------------------------------------------------------------------",
        {"                                               Max. Height   Min. Depth",
         "                                   Hours       Above Crown    Below Rim",
         "Node                 Type      Surcharged         Meters       Meters"},
        r.nodeStats, p.nodes.size(), [](const NodeStats& s) { return s.surchargeTime > 0.0; },
        [&](std::size_t i, const NodeStats& s) {
            // Water that rose above the rim would make minBelowRim negative; the row then shows 0.
            o.line("%-20s %-8s  %10.2f     %10.3f   %10.3f", p.nodes[i].name.c_str(), "JUNCTION",
                   s.surchargeTime / 3600.0, s.maxAboveCrown, std::max(s.minBelowRim, 0.0));
        });
}

// The nodes that were flooded.
void nodeFloodingSummary(Out& o, const Project& p, const RunResults& r) {
    const double ff = p.opt.flowFactor;
    const char* fu = flowUnits(p.opt);
    listedSummary(
        o, "Node Flooding Summary", "No nodes were flooded.", "Flooding refers to all water that overflows a node.",
        "---------------------------------------------------------------",
        {"                                               Total",
         "                                  Maximum  Time of Max       Flood",
         "                        Hours        Rate    Occurrence      Volume",
         oblik("Node                  Flooded      %6s   days hr:min    10^6 ltr", fu)},
        r.nodeStats, p.nodes.size(), [](const NodeStats& s) { return s.floodTime > 0.0; },
        [&](std::size_t i, const NodeStats& s) {
            int d, h, m;
            dayTime(s.maxFloodTime, d, h, m);
            // balanceStep adds the same overflow to floodVol and to the flow continuity's
            // flooding, so this column and the "Flooding Loss" line are built from the same
            // amounts.
            o.line("%-20s %8.2f  %10.2f  %4d  %02d:%02d %11.3f", p.nodes[i].name.c_str(), s.floodTime / 3600.0,
                   s.maxFlood / ff, d, h, m, s.floodVol / 1000.0);
        });
}

// The flow and salt that left by each outfall, and the whole system.
void outfallSummary(Out& o, const Project& p, const RunResults& r) {
    const double ff = p.opt.flowFactor;
    const char* fu = flowUnits(p.opt);
    const int nP = r.nPoll;
    const double total = (p.opt.endDate - p.opt.startDate) * 86400.0;
    heading(o, "Outfall Loading Summary");
    std::string rule = "-----------------------------------------------------------";
    // 14 dashes per pollutant, the width of the columns added to the headings and rows below.
    for (int k = 0; k < nP; ++k) rule += "--------------";
    o.line("%s", rule.c_str());
    o.line("                        Flow       Avg.      Max.       Total");
    for (int k = 0; k < nP; ++k) o.add("         Total");
    o.line("                        Freq.      Flow      Flow      Volume");
    for (int k = 0; k < nP; ++k) o.add("%14s", p.pollutants[k].name.c_str());
    o.line("Outfall Node            Pcnt.    %6s    %6s    10^6 ltr", fu, fu);
    for (int k = 0; k < nP; ++k) o.add("%14s", "kg");
    o.line("%s", rule.c_str());
    double sysFlow = 0, sysMax = 0, sysVol = 0, sysFreq = 0;
    int nOut = 0;
    std::vector<double> sysMass(nP, 0.0);
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        if (p.nodes[i].type != NodeType::Outfall) continue;
        const NodeStats& s = r.nodeStats[i];
        // Frequency is the share of the whole period with flow, but the average flow is taken over
        // the flowing time alone. With 1800 s of flow in a 7200 s run and sumFlow = 360, the row
        // shows 25 % and, before unit conversion, 0.2.
        double freq = total > 0 ? 100.0 * s.flowTime / total : 0.0;
        double avgF = s.flowTime > 0 ? s.sumFlow / s.flowTime : 0.0;
        o.line("%-20s %8.2f %9.2f %9.2f %11.3f", p.nodes[i].name.c_str(), freq, avgF / ff, s.maxFlow / ff,
               s.outVol / 1000.0);
        for (int k = 0; k < nP; ++k) {
            o.add("%14.3f", s.outMass[k] / 1000.0);
            sysMass[k] += s.outMass[k];
        }
        // The system row adds up the outfalls' averages and maxima. Maxima may fall at different
        // times, so their sum is an upper bound on the joint peak, not a flow that need have
        // occurred. The frequency is averaged instead: 100 % and 50 % give 75 %.
        sysFlow += avgF;
        sysMax += s.maxFlow;
        sysVol += s.outVol;
        sysFreq += freq;
        ++nOut;
    }
    o.line("%s", rule.c_str());
    o.line("%-20s %8.2f %9.2f %9.2f %11.3f", "System", nOut ? sysFreq / nOut : 0.0, sysFlow / ff, sysMax / ff,
           sysVol / 1000.0);
    for (int k = 0; k < nP; ++k) o.add("%14.3f", sysMass[k] / 1000.0);
}

// The flow of every conduit.
void linkFlowSummary(Out& o, const Project& p, const RunResults& r) {
    const double ff = p.opt.flowFactor;
    const char* fu = flowUnits(p.opt);
    heading(o, "Link Flow Summary");
    tableHead(o, "-----------------------------------------------------------------------------",
              {"                                 Maximum  Time of Max   Maximum    Max/    Max/",
               "                                  |Flow|   Occurrence   |Veloc|    Full    Full",
               oblik("Link                 Type         %6s  days hr:min     m/sec    Flow   Depth", fu)});
    for (std::size_t j = 0; j < p.links.size(); ++j) {
        const LinkStats& s = r.linkStats[j];
        int d, h, m;
        dayTime(s.maxFlowTime, d, h, m);
        // Only the flow is converted by flowFactor; velocity stays in m/sec whatever the flow
        // unit, as the heading says.
        o.line("%-20s %-8s %9.2f  %4d  %02d:%02d  %8.2f %7.2f %7.2f", p.links[j].name.c_str(), "CONDUIT",
               s.maxFlow / ff, d, h, m, s.maxVeloc, s.maxFullFlowRatio, s.maxFullDepthRatio);
    }
}

// The conduits that ran full.
void conduitSurchargeSummary(Out& o, const Project& p, const RunResults& r) {
    // The null intro makes listedSummary go straight to the table head. A conduit is listed once
    // either end has run full; time above normal flow alone does not bring it in.
    listedSummary(
        o, "Conduit Surcharge Summary", "No conduits were surcharged.", nullptr,
        "----------------------------------------------------------------------------",
        {"                                                           Hours        Hours ",
         "                         --------- Hours Full --------   Above Full   Capacity",
         "Conduit                Both Ends  Upstream  Dnstream   Normal Flow   Limited"},
        r.linkStats, p.links.size(), [](const LinkStats& s) { return s.fullUp > 0 || s.fullDn > 0; },
        [&](std::size_t j, const LinkStats& s) {
            o.line("%-20s    %9.2f %9.2f %9.2f %9.2f    %9.2f", p.links[j].name.c_str(), s.fullBoth / 3600.0,
                   s.fullUp / 3600.0, s.fullDn / 3600.0, s.aboveNormal / 3600.0, s.capLimited / 3600.0);
        });
}

void summaries(Out& o, const Project& p, const RunResults& r) {
    continuitySummary(o, p, r);
    timeStepSummary(o, r);
    nodeDepthSummary(o, p, r);
    nodeInflowSummary(o, p, r);
    nodeSurchargeSummary(o, p, r);
    nodeFloodingSummary(o, p, r);
    outfallSummary(o, p, r);
    linkFlowSummary(o, p, r);
    conduitSurchargeSummary(o, p, r);
}

// One object's table: title, rule, headings, rule, R rows, two spacers.
// One object's table; `times` holds each period's line start (date and time).
void table(Out& o, const std::string& kind, const std::string& name, const char* h1, const char* h2,
           const std::string& rule, const RunResults& r, const std::vector<std::string>& times, int obj,
           bool isNode) {
    // Five head lines, one row per period and two closing spacers make up the fixed 7 + R lines:
    // with 24 periods each object takes 31. Adding or dropping a line here shifts the rows of all
    // later objects.
    o.line("<<< %s %s >>>", kind.c_str(), name.c_str());
    o.line("%s", rule.c_str());
    o.line("%s", h1);
    o.line("%s", h2);
    o.line("%s", rule.c_str());
    for (int k = 0; k < r.periods; ++k) {
        // The prepared text brings its own line break and two blanks, so it goes in by raw() and
        // not by line().
        o.raw(times[k]);
        if (isNode) {
            o.fixed(r.nodeValue(k, obj, kNodeInflow), 9, 3);
            o.raw(" ");
            o.fixed(r.nodeValue(k, obj, kNodeFlooding), 9, 3);
            o.raw(" ");
            o.fixed(r.nodeValue(k, obj, kNodeDepth), 9, 3);
            o.raw(" ");
            o.fixed(r.nodeValue(k, obj, kNodeHead), 9, 3);
            // Pollutant values are stored right after the fixed node variables, so pollutant pl is
            // found at kNodeVars + pl; links use kLinkVars in the same way.
            for (int pl = 0; pl < r.nPoll; ++pl) {
                o.raw(" ");
                o.fixed(r.nodeValue(k, obj, kNodeVars + pl), 9, 3);
            }
        } else {
            o.fixed(r.linkValue(k, obj, kLinkFlow), 9, 3);
            o.raw(" ");
            o.fixed(r.linkValue(k, obj, kLinkVelocity), 9, 3);
            o.raw(" ");
            o.fixed(r.linkValue(k, obj, kLinkDepth), 9, 3);
            o.raw(" ");
            // Capacity is stored as a fraction and shown as a percentage with one decimal: 0.625
            // prints as 62.5.
            o.fixed(100.0 * r.linkValue(k, obj, kLinkCapacity), 9, 1);
            for (int pl = 0; pl < r.nPoll; ++pl) {
                o.raw(" ");
                o.fixed(r.linkValue(k, obj, kLinkVars + pl), 9, 3);
            }
        }
    }
    o.blank();
    o.blank();
}

void detailed(Out& o, const Project& p, const RunResults& r) {
    const char* fu = flowUnits(p.opt);
    // A row is 22 characters of date and time, then four columns of 9 with three blanks between,
    // 61 in all; each pollutant adds a blank and 9 more. Two pollutants give a rule of 81 dashes.
    std::string rule(61 + 10 * r.nPoll, '-');
    std::vector<int> nodes, links;
    // One flag array serves nodes and then links, hence the larger size and the clearing in
    // between. Flags put the objects in project order and drop repeats: a request for 5, 2, 5
    // prints 2 and 5. Indices out of range are ignored.
    std::vector<char> listed(std::max(p.nodes.size(), p.links.size()), 0);
    for (int i : p.rep.nodes)
        if (i >= 0 && static_cast<std::size_t>(i) < p.nodes.size()) listed[i] = 1;
    for (int i = 0; i < static_cast<int>(p.nodes.size()); ++i)
        if (p.rep.allNodes || listed[i]) nodes.push_back(i);
    std::fill(listed.begin(), listed.end(), 0);
    for (int j : p.rep.links)
        if (j >= 0 && static_cast<std::size_t>(j) < p.links.size()) listed[j] = 1;
    for (int j = 0; j < static_cast<int>(p.links.size()); ++j)
        if (p.rep.allLinks || listed[j]) links.push_back(j);
    // Without reporting periods neither results block appears. The test must stay ahead of the
    // vector below, whose size comes from the same count.
    if (r.periods <= 0) return;
    // every table's rows start with the period's date and time
    std::vector<std::string> times(r.periods);
    for (int k = 0; k < r.periods; ++k) {
        char d[16], t[16];
        dateTime(r.dates[k], d, t);
        // Built once and shared by all tables, since each repeats the same periods; r.dates must
        // hold a date for each of them.
        times[k] = "\n  " + oblik("%11s %s  ", d, t);
    }

    std::string h1, h2;
    if (!nodes.empty()) {
        h1 = "                         Inflow  Flooding     Depth      Head";
        h2 = oblik("Date        Time      %9s %9s    meters    meters", fu, fu);
        for (int pl = 0; pl < r.nPoll; ++pl) {
            // A blank and 9 characters match the value columns in table(); a name longer than 9 is
            // not cut and pushes the headings after it to the right.
            h1 += oblik(" %9s", p.pollutants[pl].name.c_str());
            h2 += oblik(" %9s", concUnits(p.pollutants[pl].units));
        }
        o.blank();
        o.blank();
        stars(o, "Node Results");
        o.blank();
        for (int i : nodes) table(o, "Node", p.nodes[i].name, h1.c_str(), h2.c_str(), rule, r, times, i, true);
    }
    if (!links.empty()) {
        h1 = "                           Flow  Velocity     Depth   Percent";
        h2 = oblik("Date        Time      %9s     m/sec    meters      Full", fu);
        for (int pl = 0; pl < r.nPoll; ++pl) {
            h1 += oblik(" %9s", p.pollutants[pl].name.c_str());
            h2 += oblik(" %9s", concUnits(p.pollutants[pl].units));
        }
        // The last node table already ends with two spacers, so the link block writes its own only
        // when no node table came before it.
        if (nodes.empty()) {
            o.blank();
            o.blank();
        }
        stars(o, "Link Results");
        o.blank();
        for (int j : links) table(o, "Link", p.links[j].name, h1.c_str(), h2.c_str(), rule, r, times, j, false);
    }
}

}  // namespace

std::string reportText(const Project& p, const RunResults& r, std::time_t begun, std::time_t ended) {
    Out o;
    opening(o);
    o.raw("\n");
    for (const auto& t : p.title) o.line("%s", t.c_str());
    o.blank();
    o.line("*********************************************************");
    o.line("NOTE: The summary statistics displayed in this report are");
    o.line("based on results found at every computational time step,  ");
    o.line("not just on results from each reporting time step.");
    o.line("*********************************************************");
    o.blank();
    // what the engine skipped or adjusted in the input
    if (!p.warnings.empty()) {
        for (const InputWarning& w : p.warnings) o.line("WARNING %02d: %s", w.code, w.message.c_str());
        o.blank();
    }
    stars(o, "Analysis Options");
    const Options& op = p.opt;
    char d[16], t[16];
    o.line("Flow Units ............... %s", flowUnits(op));
    o.line("Process Models:");
    o.line("  Flow Routing ........... YES");
    o.line("  Ponding Allowed ........ %s", op.allowPonding ? "YES" : "NO");
    o.line("  Water Quality .......... %s", p.pollutants.empty() ? "NO" : "YES");
    o.line("Flow Routing Method ...... DYNWAVE");
    dateTime(op.startDate, d, t);
    o.line("Starting Date ............ %s %s", d, t);
    dateTime(op.endDate, d, t);
    o.line("Ending Date .............. %s %s", d, t);
    o.line("Report Time Step ......... %s", hms(op.reportStep).c_str());
    // With a positive courant factor, courantStep takes this value as its starting point and
    // shortens it as the waves require, though not below 0.5 sec.
    o.line("Routing Time Step ........ %.2f sec%s", op.routingStep, op.courant > 0 ? " (variable)" : "");
    summaries(o, p, r);
    detailed(o, p, r);
    closing(o, begun, ended);
    // str() returns a reference, which would be copied on return; the move hands the text over
    // instead. Out is not used afterwards.
    return std::move(o.str());
}

std::string errorReportText(const std::vector<InputError>& errors, std::time_t begun, std::time_t ended) {
    Out o;
    opening(o);
    o.blank();
    for (const auto& e : errors) {
        // Errors without a line number concern no single input line, so they print without the
        // section and the echoed text.
        if (e.line > 0) {
            o.line("ERROR %d: %s at line %d of %s section:", e.code, e.message.c_str(), e.line, e.section.c_str());
            // A long input line is cut so that it cannot swamp the report: one of 1000 characters
            // is shown as its first 400 and " ...".
            std::string text = e.text.size() > 400 ? e.text.substr(0, 400) + " ..." : e.text;
            // Control characters such as a carriage return would upset the line layout and become
            // "?"; tabs stay. The unsigned cast keeps bytes above 127, as in UTF-8 text, from
            // counting as negative and being replaced too.
            for (char& ch : text)
                if (static_cast<unsigned char>(ch) < 32 && ch != '\t') ch = '?';
            o.line("%s", text.c_str());
        } else {
            o.line("ERROR %d: %s", e.code, e.message.c_str());
        }
        o.blank();
    }
    closing(o, begun, ended);
    return std::move(o.str());
}

}  // namespace swmm
