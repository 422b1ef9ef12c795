#include <cstdio>
#include <cstring>

#include "profnet.h"

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "uporaba: profnet   (brez argumentov; vse nastavitve so konstante)\n"
            "  Mreža 22 kanalov s prečnimi profili (primer17), 501 korakov. Teče v mapi s\n"
            "  primer17.inp, primer17.dat, swmm5, curvedump, ograje17.p in ograje17ser.p.\n"
            "  Po vsakem koraku izpiše njegovo številko; vsak 10. korak nariše sliko\n"
            "  ograjeN.jpeg (N = korak / 10), na koncu ograje50.tex in film (avidemux).\n"
            "  Izhodni status 1 ob vsaki napaki.\n");
        return 0;
    }
    return profnet::glavniProgram();
}
