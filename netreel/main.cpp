// netreel: draws every snapshot of the pipe network into the template
// osnutek202.svg. No arguments; the exit status names the first failure.
#include <cstdio>
#include <cstring>

#include "netreel.h"

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "uporaba: netreel   (brez argumentov)\n"
            "  Nariše 51 posnetkov programa pipenet (primerfilm<30k>.inp, .rpt in\n"
            "  hitrosti21<30k>.dat, k = 0 ... 50) v predlogo osnutek202.svg: slikafilm<30k>.svg,\n"
            "  slika<k>.jpg (s programom convert), slikafilm<30k>TeX.svg in tabelo\n"
            "  tabeliranipretok.dat. Izhodni status: 0 uspeh, 1-5 prva napaka (glej README).\n");
        return 0;
    }
    return netreel::netreel();
}
