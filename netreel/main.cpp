// netreel: draws every snapshot of the pipe network into the template
// osnutek202.svg. No arguments; the settings come from nastavitve.txt in the
// working folder, when there is one. The exit status names the first failure.
#include <cstdio>
#include <cstring>

#include "nastavitve.h"
#include "netreel.h"

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        const casefiles::Nastavitve privzeto(casefiles::kljuciPipenet());
        const int korak = privzeto.celo("naKolikoKorakovSeShrani");
        const int faza = privzeto.celo("fazaShranjevanja");
        const int posnetkov = casefiles::steviloPosnetkov(privzeto.celo("stKorakov"), korak, faza);
        std::printf(
            "uporaba: netreel   (brez argumentov)\n"
            "  Nariše posnetke programa pipenet (primerfilm<i>.inp, .rpt in hitrosti<N><i>.dat za\n"
            "  i = fazaShranjevanja + k naKolikoKorakovSeShrani < stKorakov; privzeto %d posnetkov\n"
            "  %d, %d, ... %d primera %d) v predlogo osnutek202.svg: slikafilm<i>.svg,\n"
            "  slika<k>.jpg (s programom convert), slikafilm<i>TeX.svg in tabelo\n"
            "  tabeliranipretok.dat. Cevi in vozlišča prešteje v prvem posnetku.\n"
            "  Izhodni status: 0 uspeh, 1-5 prva napaka (glej README).\n"
            "Nastavitve (datoteka %s v delovni mapi, vrstice ime = vrednost, # komentar):\n%s",
            posnetkov, faza, faza + korak, faza + (posnetkov - 1) * korak, privzeto.celo("stFajla"),
            casefiles::kImeNastavitev, casefiles::opisKljucev(casefiles::kljuciPipenet()).c_str());
        return 0;
    }
    return netreel::netreel();
}
