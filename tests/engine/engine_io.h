// Helpers of the tests of the engine's files: running the swmm5 program in a
// folder, reading the report's tables and a small project of our own.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "report_text.h"
#include "skupno.h"

namespace engine_io {

// One run of the swmm5 program: its exit status, what it printed and the
// report it left.
struct Run {
    int status = -1;
    std::string console;
    std::string report;
};

// Runs `swmm5 INP RPT OUT` in `folder` (paths relative to it); `before` is
// shell text run first in the same shell (limits, traps).
inline Run runSwmm5(const skupno::ZacasnaMapa& folder, const std::string& inp, const std::string& rpt,
                    const std::string& out, const std::string& before = "") {
    const std::string cmd = "cd '" + folder.pot().string() + "' && " + before + " '" SWMM5_EXE "' '" + inp + "' '" +
                            rpt + "' '" + out + "' > console.txt 2>&1";
    Run r;
    r.status = skupno::izhodniStatus(cmd);
    r.console = skupno::preberi(folder / "console.txt");
    const skupno::fs::path report = folder.pot() / rpt;  // an absolute rpt stays as it is
    std::error_code e;
    if (skupno::fs::is_regular_file(report, e)) r.report = skupno::preberi(report);
    return r;
}

using report_text::lines;
using report_text::tables;
using report_text::tokens;

// The number after the dots of a summary line ("Continuity Error (%) ....  0.000").
inline double summaryValue(const std::string& rpt, const std::string& label) {
    for (const auto& l : lines(rpt)) {
        auto p = l.find(label);
        if (p == std::string::npos) continue;
        auto t = tokens(l.substr(p + label.size()));
        if (!t.empty()) return std::stod(t.back());
    }
    return 1e30;
}

// Options of a run from 00:00 to `end` with a report every `step`.
inline std::string options(const std::string& end, const std::string& step) {
    return "[OPTIONS]\nFLOW_UNITS LPS\nINFILTRATION HORTON\nFLOW_ROUTING DYNWAVE\nSTART_DATE 01/01/2000\n"
           "START_TIME 00:00:00\nREPORT_START_DATE 01/01/2000\nREPORT_START_TIME 00:00:00\nEND_DATE 01/01/2000\n"
           "END_TIME " +
           end + "\nSWEEP_START 01/01\nSWEEP_END 12/31\nDRY_DAYS 0\nREPORT_STEP " + step +
           "\nWET_STEP 00:05:00\nDRY_STEP 01:00:00\nROUTING_STEP 0:00:05\nALLOW_PONDING NO\n"
           "INERTIAL_DAMPING PARTIAL\nVARIABLE_STEP 0.75\nLENGTHENING_STEP 0\nMIN_SURFAREA 0\n"
           "NORMAL_FLOW_LIMITED BOTH\nSKIP_STEADY_STATE NO\nFORCE_MAIN_EQUATION H-W\nLINK_OFFSETS DEPTH\n"
           "MIN_SLOPE 0\n\n";
}

// A junction J2 whose stated maximum depth (`j2Depth`, 1 m as observed) lies
// below the conduits that join it: C1 (2 m high) arrives 1.5 m above its
// invert, C2 (1 m high) leaves 1.1 m above it for the free outfall O1. A
// steady 15 L/s enters at J1. `warm` starts the run at that steady state
// (initial flows and depth), so that the water balance closes exactly.
inline std::string shallowJunctionProject(const std::string& j2Depth = "1", bool warm = true) {
    return "[TITLE]\nA junction shallower than the crowns of its conduits\n\n" + options("06:00:00", "01:00:00") +
           "[JUNCTIONS]\nJ1 10 3 0 0 0\nJ2 8 " + j2Depth + (warm ? " 1.15" : " 0") +
           " 0 0\n\n[OUTFALLS]\nO1 7.5 FREE NO\n\n"
           "[CONDUITS]\nC1 J1 J2 100 0.013 0 1.5 " +
           (warm ? "15" : "0") + " 0\nC2 J2 O1 100 0.013 1.1 0 " + (warm ? "15" : "0") +
           " 0\n\n[XSECTIONS]\nC1 CIRCULAR 2 0 0 0 1\nC2 CIRCULAR 1 0 0 0 1\n\n"
           "[INFLOWS]\nJ1 FLOW \"\" FLOW 1.0 1.0 15\n\n[REPORT]\nINPUT NO\nNODES ALL\nLINKS ALL\n";
}

}  // namespace engine_io
