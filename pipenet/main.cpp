// pipenet: the pipe-network driver of case 21 (no arguments; every setting is
// a constant). Runs in the working directory that holds the case files.

#include <cstdio>
#include <cstring>

#include "pipenet.h"

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "uporaba: pipenet   (brez argumentov; vse nastavitve so konstante)\n"
            "  Labirint 11 x 11 z 220 cevmi (primer21), 1501 korakov. Teče v mapi s\n"
            "  primer21.inp, primer1000021.dat, swmm5 in netreel; avidemux mora biti na\n"
            "  poti PATH. Vsak 30. korak shrani primerfilm<i>.inp, .rpt in hitrosti21<i>.dat,\n"
            "  na koncu zažene ./netreel in avidemux slika0.jpg --fps 2.\n"
            "  Izhodni status: 0 uspeh, 1-12 prva napaka (glej README).\n");
        return 0;
    }
    return pipenet::glavni();
}
