// Readers of the case's settings and sizes, the inflow series, the conduit
// list, the curves and the report.
#include <cstdio>
#include <string>

#include "casefiles.h"
#include "dno.h"
#include "dolzine.h"
#include "izbirakamnine.h"
#include "kamnina.h"
#include "nastavitve.h"
#include "profnet.h"
#include "projekt_profilov.h"

namespace profnet {

using casefiles::Bralnik;
using casefiles::beriVrstico;

int preberiNastavitvePrimera(Primer& primer) {
    return odsek::preberiNastavitveProfila(casefiles::kljuciProfnet(), primer);
}

// The node count is copied after the helper has succeeded, so a failed read leaves
// primer.steviloVozlov as it was. Work arrays are sized from it, so this has to run before a
// DeloKoraka is built.
int preberiVelikostiPrimera(const std::string& originput, Primer& primer) {
    casefiles::Velikosti v;
    if (odsek::preberiVelikostiInStene(originput, primer, v) != 0) return 1;
    primer.steviloVozlov = v.vozlov;
    return 0;
}

// Fills both arrays from index 0, one line per step, so each needs room for stKorakov entries.
// Lines beyond stKorakov are not read. After a failure the entries of the earlier lines stay
// filled.
int preberiPretoke(const std::string& pretokiInput, double* pretoki, int* neTopimo, int stKorakov) {
    casefiles::Fajl pVhod = casefiles::odpriZaBranje(pretokiInput);
    if (!pVhod) return 1;
    std::string InString;
    for (int i = 0; i < stKorakov; ++i) {
        if (!beriVrstico(pVhod.get(), InString)) return casefiles::prekratkaVrsta(pretokiInput, i, stKorakov);
        // The inflow a whole finite number not below 0, the flag a whole integer.
        Bralnik b(InString);
        b.strogo().stevilo(pretoki[i]).celo(neTopimo[i]);
        // "0.5 0" yields two values and passes; "0.5" yields one and fails on the count; "-0.1 0"
        // yields two and fails on the sign. The count is tested first, so the sign is judged on a
        // value that was really read.
        if (b.prebrano() < 2 || pretoki[i] < 0) {
            std::printf("%s\n", casefiles::slabaVrstica(pVhod.get(), pretokiInput, InString,
                                                        "dotoka (število, ne manjše od 0) in zastavice (celo število)")
                                    .c_str());
            return 1;
        }
        if (casefiles::dotokIzvenObsega(pVhod.get(), pretokiInput, InString, pretoki[i])) return 1;
    }
    return 0;
}

// Both arrays need room for steviloLinkov entries. Index i moves on with stored conduits alone, so
// comments and blank lines leave no gaps and entry k belongs to the k-th data line.
int preberiOutlete(const std::string& originput, int* imeOutleta, int* imePravegaOutleta, int steviloLinkov) {
    casefiles::Fajl pVhod = casefiles::odpriZaBranje(originput);
    if (!pVhod) return 1;
    std::string InString;
    int zastavica = 0;
    int i = 0;
    while (beriVrstico(pVhod.get(), InString)) {
        casefiles::pregledRazdelka(InString, "[CONDUITS]", 10, zastavica);
        if (!casefiles::jeVrsticaPodatkov(InString, zastavica)) continue;
        // Tested before the numbers are parsed, so a row that is too short gets a different
        // message from one whose nodes are not integers.
        if (i < steviloLinkov && !casefiles::imaVsajTokenov(InString, 3)) {
            std::printf("%s\n",
                        casefiles::slabaVrstica(pVhod.get(), originput, InString, "imena in dveh vozlišč kanala")
                            .c_str());
            return 1;
        }
        if (i < steviloLinkov) {
            // The conduit's name is skipped: "C1 3 4 400" stores 3 as the first node and 4 as the
            // second.
            if (Bralnik(InString).strogo().preskoci().celo(imeOutleta[i]).celo(imePravegaOutleta[i]).prebrano() < 2) {
                std::printf("%s\n",
                            casefiles::slabaVrstica(pVhod.get(), originput, InString, "dveh vozlišč (celih števil)")
                                .c_str());
                return 1;
            }
            ++i;
        }
    }
    return 0;
}

// The X value of a curve line is passed over as a word.
int preberiFajlZaSWMM(std::FILE* pVhod, double zastavica, double* profil, int tockProfila) {
    return odsek::preberiKrivuljo(pVhod, zastavica, profil, tockProfila, odsek::PreskokX::kotBeseda);
}

int preberiKoncentracijeSWMM(std::FILE* pVhod, int zastavica, double& koncentracija, std::string* slaba,
                             std::string* razlog) {
    std::string InString;
    // A flag of 0 looks for the node header first; another value counts on from where the handle
    // stands. Calling with 0, 1, 2 and so on therefore walks the nodes in report order, 18 lines
    // apart.
    if (!casefiles::sprehodPoPorocilu(pVhod, casefiles::kNodeResults, zastavica, 18, InString)) return 1;
    // Parsed into a local, so the caller's value changes only after the whole row has passed its
    // checks.
    double c = 0;
    Bralnik b(InString);
    b.strogo().preskoci().preskoci().preskoci().preskoci().preskoci().preskoci().stevilo(c,
                                                                                     casefiles::kObsegKoncentracije);
    // A row cut inside its number can still parse, as 12.34 cut to 12.3 would, so the line end is
    // required as well as the value.
    if (b.prebrano() < 1 || !casefiles::celaVrstica(pVhod, InString)) {
        if (slaba) *slaba = InString;
        if (razlog) *razlog = b.razlog();
        return 2;
    }
    koncentracija = c;
    return 0;
}

}  // namespace profnet
