#include "engine.h"

#include <cstdio>
#include <ctime>

#include "model.h"
#include "report.h"
#include "solver.h"

namespace swmm {

namespace {

bool writeText(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

}  // namespace

int runProject(const std::string& inp, const std::string& rpt, const std::string& out) {
    std::time_t begun = std::time(nullptr);
    Project p;
    std::vector<InputError> errors;
    if (!readProject(inp, p, errors)) {
        if (errors.empty()) errors.push_back({200, "one or more errors in the input file", 0, "", ""});
        writeText(rpt, errorReportText(errors, begun, std::time(nullptr)));
        if (!out.empty()) writeFailedOutputFile(out, errors.front().code);
        return 1;
    }
    RunResults r;
    std::string err;
    if (!simulate(p, r, err)) {
        errors.push_back({305, err, 0, "", ""});
        writeText(rpt, errorReportText(errors, begun, std::time(nullptr)));
        if (!out.empty()) writeFailedOutputFile(out, 305);
        return 1;
    }
    int status = 0;
    if (!writeText(rpt, reportText(p, r, begun, std::time(nullptr)))) status = 2;
    if (!out.empty() && !writeOutputFile(out, p, r, 0)) {
        std::fprintf(stderr, "swmm5: cannot write %s\n", out.c_str());
        status = 3;
    }
    return status;
}

}  // namespace swmm
