#include <cstdio>
#include <cstring>

#include "profchan.h"

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "uporaba: profchan   (brez argumentov; vse nastavitve so konstante)\n"
            "  En kanal 15 odsekov s prečnimi profili (primer12), 15001 korakov. Teče v\n"
            "  mapi s primer12.inp, primer12.dat, swmm5 in meshreel. Na korakih 0, 5000,\n"
            "  10000 in 15000 shrani primerfilm<i>.inp in .rpt, na koncu zažene meshreel.\n"
            "  Izhodni status: 1 slab niz dotokov ali neuspel korak, 5 ali 6 neuspela kopija.\n");
        return 0;
    }
    return profchan::glavniProgram();
}
