// Our SWMM 5 engine as a library: reads a project file, routes the flows and
// pollutants, writes the report and the binary results file.
#pragma once

#include <string>

namespace swmm {

// Runs the project INP, writes the report RPT and (when OUT is not empty) the
// results file OUT. Returns 0 on success; on any error the error is written
// to the report and the result is not 0.
int runProject(const std::string& inp, const std::string& rpt, const std::string& out);

}  // namespace swmm
