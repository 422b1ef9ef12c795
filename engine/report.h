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
// output file (version 5.0.022): see output.cpp. On failure `error` names
// the file and the reason, and an existing file is left as it was.
bool writeOutputFile(const std::string& path, const Project& p, const RunResults& r, int errorCode, std::string& error);

// The same layout for a failed run: header, no objects, the error code.
bool writeFailedOutputFile(const std::string& path, int errorCode, std::string& error);

}  // namespace swmm
