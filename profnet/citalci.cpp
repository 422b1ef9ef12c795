// Readers of the inflow series, the conduit list, the curves and the report.
#include <cstdio>
#include <string>

#include "casefiles.h"
#include "odsek.h"
#include "profnet.h"

namespace profnet {

using casefiles::Bralnik;
using casefiles::beriVrstico;

// Reads the network's inputs: inflow and flag per step, the node pair of each conduit, a curve's
// widths and a node's concentration from the report. The first two open their file themselves and
// fill arrays that the caller has sized to the given count. The other two work on an open handle,
// so repeated calls move on through the file.
int preberiPretoke(const std::string& pretokiInput, double* pretoki, int* neTopimo, int stKorakov) {
    casefiles::Fajl pVhod = casefiles::odpriZaBranje(pretokiInput);
    if (!pVhod) return 1;
    std::string InString;
    for (int i = 0; i < stKorakov; ++i) {
        if (!beriVrstico(pVhod.get(), InString)) return 1;
        Bralnik(InString).stevilo(pretoki[i]).celo(neTopimo[i]);
    }
    return 0;
}

int preberiOutlete(const std::string& originput, int* imeOutleta, int* imePravegaOutleta, int steviloLinkov) {
    casefiles::Fajl pVhod = casefiles::odpriZaBranje(originput);
    if (!pVhod) return 1;
    std::string InString;
    int zastavica = 0;
    int i = 0;
    while (beriVrstico(pVhod.get(), InString)) {
        casefiles::pregledRazdelka(InString, "[CONDUITS]", 10, zastavica);
        if (!casefiles::jeVrsticaPodatkov(InString, zastavica)) continue;
        if (!casefiles::imaVsajTokenov(InString, 3)) return 1;
        // Rows past steviloLinkov are still tested for three tokens but not stored, which keeps
        // both arrays within bounds. A row "5 3 4" skips 5 and stores nodes 3 and 4.
        if (i < steviloLinkov) {
            Bralnik(InString).preskoci().celo(imeOutleta[i]).celo(imePravegaOutleta[i]);
            ++i;
        }
    }
    return 0;
}

// The X value of a curve line is passed over as a word.
int preberiFajlZaSWMM(std::FILE* pVhod, double zastavica, double* profil) {
    return odsek::preberiKrivuljo(pVhod, zastavica, profil, odsek::PreskokX::kotBeseda);
}

int preberiKoncentracijeSWMM(std::FILE* pVhod, int zastavica, double& koncentracija) {
    std::string InString;
    if (!casefiles::sprehodPoPorocilu(pVhod, casefiles::kNodeResults, zastavica, 18, InString)) return 1;
    // Six fields are passed over to reach the seventh.
    Bralnik(InString).preskoci().preskoci().preskoci().preskoci().preskoci().preskoci().stevilo(koncentracija);
    return 0;
}

}  // namespace profnet
