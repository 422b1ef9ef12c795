// The text report and the binary results file.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "model.h"
#include "solver.h"

namespace swmm {

constexpr const char* kEngineName = "KARST SWMM5 ENGINE - VERSION 1.0 (dynamic wave, complete mix)";

// The whole report of a successful run.
std::string reportText(const Project& p, const RunResults& r, std::time_t begun, std::time_t ended);
// The report of a failed run: the opening and the errors.
std::string errorReportText(const std::vector<InputError>& errors, std::time_t begun, std::time_t ended);

// Writes the binary results file in the layout of the original engine's
// output file (version 5.0): see output.cpp.
bool writeOutputFile(const std::string& path, const Project& p, const RunResults& r, int errorCode);

// The same layout for a failed run: header, no objects, the error code.
bool writeFailedOutputFile(const std::string& path, int errorCode);

}  // namespace swmm
