// Readers of the inflow series and the curves.
#include <cstdio>
#include <string>

#include "casefiles.h"
#include "odsek.h"
#include "profchan.h"

namespace profchan {

using casefiles::Bralnik;

int preberiPretoke(const std::string& pretokiInput, double* pretoki, int stKorakov) {
    casefiles::Fajl pVhod = casefiles::odpriZaBranje(pretokiInput);
    if (!pVhod) return 1;
    std::string InString;
    for (int i = 0; i < stKorakov; ++i) {
        if (!casefiles::beriVrstico(pVhod.get(), InString)) return 1;
        Bralnik(InString).stevilo(pretoki[i]);
    }
    return 0;
}

int preberiFajlZaSWMM(std::FILE* pVhod, double zastavica, double* profil) {
    std::string InString;
    int zastavicaNivoja = 0;
    bool vseStevilke = true;
    while (casefiles::beriVrstico(pVhod, InString)) {
        casefiles::pregledRazdelka(InString, "[CURVES]", 8, zastavica);
        if (casefiles::jeVrsticaPodatkov(InString, zastavica)) {
            // The first line of a curve: name, type, X, Y; the others: name, X, Y.
            Bralnik bralnik(InString);
            if (casefiles::imaVsajTokenov(InString, 4)) bralnik.preskoci();
            bralnik.preskoci().preskociStevilo();
            double vrednost = 0;
            bralnik.stevilo(vrednost);
            if (!bralnik.vredu()) vseStevilke = false;
            // A curve longer than a profile is counted on but never stored.
            if (zastavicaNivoja < odsek::kTock) profil[zastavicaNivoja] = vrednost;
            ++zastavicaNivoja;
        } else if (zastavicaNivoja == odsek::kTock) {
            return vseStevilke ? 0 : 1;
        }
    }
    return zastavicaNivoja == odsek::kTock && vseStevilke ? 0 : 1;
}

}  // namespace profchan
