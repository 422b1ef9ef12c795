/*
 * Runs the channel case in the working folder and returns its exit status, unless the first
 * argument asks for help; then it prints the usage text and ends with 0 before any case file is
 * opened.
 */
#include <cstdio>
#include <cstring>

#include "nastavitve.h"
#include "profchan.h"

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        // Built from the key table alone, so the help shows the defaults whatever the case's own
        // settings say.
        const casefiles::Nastavitve privzeto(casefiles::kljuciProfchan());
        // The text lists the saving steps as 0 and one, two and three times this value, which
        // holds only while fazaShranjevanja defaults to 0; that 0 is written out in the text.
        const int korak = privzeto.celo("naKolikoKorakovSeShrani");
        std::printf(
            "uporaba: profchan   (brez argumentov)\n"
            "  En kanal odsekov s prečnimi profili. Teče v mapi s primerN.inp, primerN.dat,\n"
            "  swmm5 in meshreel (N = stFajla, privzeto %d: kanal 15 odsekov, %d korakov).\n"
            "  Število odsekov in točk profila prebere iz primerN.inp. Na korakih i z\n"
            "  i %% naKolikoKorakovSeShrani == fazaShranjevanja (privzeto 0, %d, %d in\n"
            "  %d) shrani primerfilm<i>.inp in .rpt, na koncu zažene meshreel.\n"
            "  Izhodni status: 1 slabe nastavitve, velikosti ali niz dotokov ali neuspel\n"
            "  korak, 5 ali 6 neuspela kopija, 7 neuspel meshreel, 75 ustavljen s SIGTERM ali\n"
            "  SIGINT na meji koraka (v mapi teka ./run; ./run --resume nadaljuje).\n"
            "\n"
            "Nastavitve (neobvezna datoteka %s v mapi primera, vrstice ime = vrednost,\n"
            "# začne komentar; manjkajoči ključ ima privzeto vrednost):\n%s",
            privzeto.celo("stFajla"), privzeto.celo("stKorakov"), korak, 2 * korak, 3 * korak,
            casefiles::kImeNastavitev, casefiles::opisKljucev(casefiles::kljuciProfchan()).c_str());
        return 0;
    }
    return profchan::glavniProgram();
}
