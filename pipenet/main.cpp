// pipenet: the pipe-network driver (no arguments). Runs in the working
// directory that holds the case files; the case's settings come from
// nastavitve.txt there, when there is one.

#include <cstdio>
#include <cstring>

#include "nastavitve.h"
#include "pipenet.h"

// Hands the run to pipenet::glavni and returns its result as the program's exit status. Only the
// first argument is looked at: --help or -h prints the usage text and ends with 0 before any case
// is run, and other arguments are ignored.
int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        // Built from the key table alone, so the help shows the default values even where the
        // folder has its own settings file.
        const casefiles::Nastavitve privzeto(casefiles::kljuciPipenet());
        // The arguments follow the text's order, two %d and then two %s; the temporary string
        // behind c_str() lives until printf returns.
        std::printf(
            "uporaba: pipenet   (brez argumentov)\n"
            "  Mreža okroglih cevi; privzeto labirint 11 x 11 z 220 cevmi (primer%d), %d korakov.\n"
            "  Teče v mapi s primer<N>.inp, primer10000<N>.dat, swmm5 in netreel (N = stFajla);\n"
            "  avidemux mora biti na poti PATH. Cevi in vozlišča prešteje v primer<N>.inp\n"
            "  (vozlišča so poimenovana 1 ... število vozlišč). Vsak naKolikoKorakovSeShrani-ti\n"
            "  korak shrani primerfilm<i>.inp, .rpt in hitrosti<N><i>.dat, na koncu zažene\n"
            "  ./netreel in avidemux slika0.jpg --fps 2.\n"
            "  Izhodni status: 0 uspeh, 1-12 prva napaka (glej README), 75 ustavljen s SIGTERM\n"
            "  ali SIGINT na meji koraka (v mapi teka ./run; ./run --resume nadaljuje).\n"
            "Nastavitve (datoteka %s v delovni mapi, vrstice ime = vrednost, # komentar):\n%s",
            privzeto.celo("stFajla"), privzeto.celo("stKorakov"), casefiles::kImeNastavitev,
            casefiles::opisKljucev(casefiles::kljuciPipenet()).c_str());
        return 0;
    }
    return pipenet::glavni();
}
