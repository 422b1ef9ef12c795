/*
 * Starts the simulation run and hands its status back as the exit status, or prints the usage text
 * when the first argument asks for help.
 */
#include <cstdio>
#include <cstring>

#include "nastavitve.h"
#include "profnet.h"

int main(int argc, char** argv) {
    // The argument count is tested first, since argv[1] is null when the program is started
    // without arguments.
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        // Built from the key table alone: the step count and case number in the help are the
        // defaults, even where the working folder's settings file changes them.
        const casefiles::Nastavitve privzeto(casefiles::kljuciProfnet());
        std::printf(
            "uporaba: profnet   (brez argumentov)\n"
            "  Mreža kanalov s prečnimi profili. Teče v mapi s primerN.inp, primerN.dat, swmm5,\n"
            "  curvedump, ograjeN.p in ograjeNser.p (N = stFajla, privzeto %d: mreža 22 kanalov,\n"
            "  %d korakov). Število kanalov, vozlišč in točk profila prebere iz primerN.inp.\n"
            "  Po vsakem koraku izpiše njegovo številko; vsak naKolikoKorakovSeShrani-ti korak\n"
            "  nariše sliko ograjeM.jpeg (M = zaporedna številka slike), na koncu ograjeN.p\n"
            "  in film (avidemux).\n"
            "  Izhodni status 1 ob vsaki napaki, 75 ustavljen s SIGTERM ali SIGINT na meji koraka\n"
            "  (v mapi teka ./run; ./run --resume nadaljuje).\n"
            "\n"
            "Nastavitve (neobvezna datoteka %s v mapi primera, vrstice ime = vrednost,\n"
            "# začne komentar; manjkajoči ključ ima privzeto vrednost):\n%s",
            privzeto.celo("stFajla"), privzeto.celo("stKorakov"), casefiles::kImeNastavitev,
            casefiles::opisKljucev(casefiles::kljuciProfnet()).c_str());
        return 0;
    }
    return profnet::glavniProgram();
}
