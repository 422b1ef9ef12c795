// Readers of the case's settings and sizes, the inflow series and the curves.
#include <cstdio>
#include <string>

#include "casefiles.h"
#include "dno.h"
#include "dolzine.h"
#include "izbirakamnine.h"
#include "kamnina.h"
#include "nastavitve.h"
#include "profchan.h"
#include "projekt_profilov.h"

namespace profchan {

using casefiles::Bralnik;

int preberiNastavitvePrimera(Primer& primer) {
    if (odsek::preberiNastavitveProfila(casefiles::kljuciProfchan(), primer) != 0) return 1;
    return casefiles::preveriPosnetke(primer.stKorakov, primer.naKolikoKorakovSeShrani, primer.fazaShranjevanja);
}

int preberiVelikostiPrimera(const std::string& originput, Primer& primer) {
    casefiles::Velikosti v;
    if (odsek::preberiVelikostiInStene(originput, primer, v) != 0) return 1;
    return 0;
}

int preberiPretoke(const std::string& pretokiInput, double* pretoki, int stKorakov) {
    casefiles::Fajl pVhod = casefiles::odpriZaBranje(pretokiInput);
    if (!pVhod) return 1;
    std::string InString;
    for (int i = 0; i < stKorakov; ++i) {
        if (!casefiles::beriVrstico(pVhod.get(), InString))
            return casefiles::prekratkaVrsta(pretokiInput, i, stKorakov);
        // The first number of the line: whole, finite and not below 0.
        if (Bralnik(InString).strogo().stevilo(pretoki[i]).prebrano() < 1 || pretoki[i] < 0) {
            std::printf("%s\n",
                        casefiles::slabaVrstica(pVhod.get(), pretokiInput, InString, "dotoka (število, ne manjše od 0)")
                            .c_str());
            return 1;
        }
        if (casefiles::dotokIzvenObsega(pVhod.get(), pretokiInput, InString, pretoki[i])) return 1;
    }
    return 0;
}

// The X value of a curve line is passed over as a number.
int preberiFajlZaSWMM(std::FILE* pVhod, double zastavica, double* profil, int tockProfila) {
    return odsek::preberiKrivuljo(pVhod, zastavica, profil, tockProfila, odsek::PreskokX::kotStevilo);
}

}  // namespace profchan
