/*
 * Takes one run from project file to report and results file, turning every failure into a written
 * report plus a status code. Reading comes first, then the check of the hot start path, then the
 * simulation, then the output. The lambdas in runProject share the notes and the start time, so
 * both outcomes report through the same path.
 */
#include "engine.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "filewrite.h"
#include "model.h"
#include "report.h"
#include "solver.h"

namespace swmm {

namespace {

// Whether two paths name one file: by the file system's identity where both
// exist, else by their canonical paths (a file not yet made).
bool sameFile(const std::string& a, const std::string& b) {
    // An empty path means no file was asked for, so two empty ones do not clash either.
    if (a.empty() || b.empty()) return false;
    struct stat sa, sb;
    const bool ea = ::stat(a.c_str(), &sa) == 0, eb = ::stat(b.c_str(), &sb) == 0;
    // Device and inode together identify a file, so hard links and symbolic links to it match too.
    if (ea && eb) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (ea != eb) return false;
    std::error_code e1, e2;
    // Resolves the part that exists and normalises the rest, so "new.hsf" and "./new.hsf" compare
    // equal.
    const auto ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a), e1);
    const auto cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b), e2);
    return !e1 && !e2 && ca == cb;
}

// The hot start file a run saves must not be one of the run's own files.
bool saveHotstartClashes(const Project& p, const std::string& inp, const std::string& rpt, const std::string& out,
                         std::vector<InputError>& errors) {
    const char* what = sameFile(p.saveHotstart, inp)   ? "the input file"
                       : sameFile(p.saveHotstart, rpt) ? "the report file"
                       : sameFile(p.saveHotstart, out) ? "the results file"
                                                       : nullptr;
    if (!what) return false;
    // Starts from the record kept in the project, so its other fields survive; only code and
    // message are replaced.
    InputError e = p.saveHotstartLine;
    e.code = 305;
    e.message = "SAVE HOTSTART " + p.saveHotstart + " would overwrite " + what;
    errors.push_back(e);
    return true;
}

}  // namespace

int runProject(const std::string& inp, const std::string& rpt, const std::string& out, RunNotes* notes) {
    RunNotes own;
    RunNotes& n = notes ? *notes : own;
    // Clears what an earlier run left in the caller's notes.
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
        // front() needs at least one error, which each caller of this lambda ensures.
        if (!out.empty() && !writeFailedOutputFile(out, errors.front().code, why)) n.problems.push_back(why);
        return 1;
    };
    Project p;
    std::vector<InputError> errors;
    if (!readProject(inp, p, errors)) {
        if (errors.empty()) errors.push_back({200, "one or more errors in the input file", 0, "", ""});
        return failed(errors);
    }
    // Must precede simulate, while the run's own files are still untouched.
    if (saveHotstartClashes(p, inp, rpt, out, errors)) return failed(errors);
    RunResults r;
    std::string err;
    if (!simulate(p, r, err)) {
        // a hot start file that cannot be read or written
        n.problems.push_back(err);
        errors.push_back({305, err, 0, "", ""});
        return failed(errors);
    }
    int status = 0;
    // A failed report does not stop the run: the results file is still tried.
    if (!writeReport(reportText(p, r, begun, std::time(nullptr)))) status = 2;
    std::string why;
    if (!out.empty() && !writeOutputFile(out, p, r, 0, why)) {
        n.problems.push_back(why);
        // When both writes fail, 2 stands and the notes hold both reasons.
        if (status == 0) status = 3;
    }
    return status;
}

}  // namespace swmm
