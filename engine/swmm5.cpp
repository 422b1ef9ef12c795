// swmm5 INP RPT [OUT]: runs a project file, writes the report and the
// binary results file. Exit status 0 on success, not 0 on any error (the
// error is in the report as well; a file that cannot be written is named on
// the console with the reason).
#include <cstdio>
#include <cstring>

#include "engine.h"

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "usage: swmm5 INPUT REPORT [OUTPUT]\n"
            "  runs the SWMM 5 project INPUT (dynamic wave), writes the report REPORT and\n"
            "  the binary results file OUTPUT; status 0 on success, not 0 on any error\n"
            "  (the error, with line and section, is in the report)\n");
        return 0;
    }
    if (argc < 3) {
        std::printf("usage: swmm5 INPUT REPORT [OUTPUT]\n");
        return 1;
    }
    std::printf("... our SWMM 5 engine: %s\n", argv[1]);
    std::fflush(stdout);
    swmm::RunNotes notes;
    int rc = swmm::runProject(argv[1], argv[2], argc > 3 ? argv[3] : "", &notes);
    for (const std::string& m : notes.problems) std::printf("... %s\n", m.c_str());
    if (rc == 0)
        std::printf("... run completed\n");
    else if (notes.reportWritten)
        std::printf("... run failed: see %s\n", argv[2]);
    else
        std::printf("... run failed\n");
    return rc;
}
