// Our SWMM 5 engine as a library: reads a project file, routes the flows and
// pollutants, writes the report and the binary results file.
#pragma once

#include <string>
#include <vector>

namespace swmm {

// What a run has to say beyond its report, for the console.
struct RunNotes {
    bool reportWritten = false;         // the report RPT is in place
    std::vector<std::string> problems;  // files that could not be written or read, each with the reason
};

// Runs the project INP, writes the report RPT and (when OUT is not empty) the
// results file OUT. Returns 0 on success; on any error the error is written
// to the report and the result is not 0: 1 for an error in the input or the
// run, 2 when the report, 3 when the results file cannot be written. A file
// that cannot be written is left as it was.
int runProject(const std::string& inp, const std::string& rpt, const std::string& out, RunNotes* notes = nullptr);

}  // namespace swmm
