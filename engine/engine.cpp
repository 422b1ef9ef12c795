/*
 * Takes one project through reading, simulation and writing. Errors from the first two stages meet
 * in failed, which writes an error report and, if wanted, a failed results file, and gives 1 even
 * when those writes fail. After a good simulation the report and results are written
 * independently.
 */
#include "engine.h"

#include <ctime>

#include "filewrite.h"
#include "model.h"
#include "report.h"
#include "solver.h"

namespace swmm {

int runProject(const std::string& inp, const std::string& rpt, const std::string& out, RunNotes* notes) {
    RunNotes own;
    RunNotes& n = notes ? *notes : own;
    n = RunNotes();
    std::time_t begun = std::time(nullptr);
    auto writeReport = [&](const std::string& text) {
        std::string why;
        n.reportWritten = writeWholeFile(rpt, text, why);
        if (!n.reportWritten) n.problems.push_back(why);
        return n.reportWritten;
    };
    auto failed = [&](const std::vector<InputError>& errors) {
        writeReport(errorReportText(errors, begun, std::time(nullptr)));
        std::string why;
        if (!out.empty() && !writeFailedOutputFile(out, errors.front().code, why)) n.problems.push_back(why);
        return 1;
    };
    Project p;
    std::vector<InputError> errors;
    if (!readProject(inp, p, errors)) {
        // failed takes errors.front() for the results file, so the list must not be empty.
        if (errors.empty()) errors.push_back({200, "one or more errors in the input file", 0, "", ""});
        return failed(errors);
    }
    RunResults r;
    std::string err;
    if (!simulate(p, r, err)) {
        // a hot start file that cannot be read or written
        n.problems.push_back(err);
        errors.push_back({305, err, 0, "", ""});
        return failed(errors);
    }
    int status = 0;
    if (!writeReport(reportText(p, r, begun, std::time(nullptr)))) status = 2;
    std::string why;
    if (!out.empty() && !writeOutputFile(out, p, r, 0, why)) {
        n.problems.push_back(why);
        // An earlier report failure keeps its 2; both reasons still stand in n.problems.
        if (status == 0) status = 3;
    }
    return status;
}

}  // namespace swmm
