/*
 * Copies the fourth field of each [CONDUITS] data line into a zero-filled vector, one slot per
 * conduit, and gives up at the first line it cannot use.
 */
#include "dolzine.h"

#include <cstdio>

#include "casefiles.h"

namespace odsek {

int preberiDolzine(const std::string& originput, std::vector<double>& dolzine, int steviloLinkov) {
    dolzine.assign(static_cast<std::size_t>(steviloLinkov), 0.0);
    casefiles::Fajl f = casefiles::odpriZaBranje(originput);
    if (!f) return 1;
    std::string vrstica;
    int zastavica = 0, k = 0;
    while (k < steviloLinkov && casefiles::beriVrstico(f.get(), vrstica, 4096)) {
        casefiles::pregledRazdelka(vrstica, "[CONDUITS]", 10, zastavica);
        if (!casefiles::jeVrsticaPodatkov(vrstica, zastavica)) continue;
        double dolzina = 0;
        casefiles::Bralnik b(vrstica);
        b.strogo().preskoci().preskoci().preskoci().stevilo(dolzina);
        // The negated test also turns away NaN, which a plain dolzina <= 0 would let through.
        if (!b.vredu() || !(dolzina > 0)) {
            std::printf("%s\n",
                        casefiles::slabaVrstica(f.get(), originput, vrstica, "dolžine kanala (pozitivnega števila)")
                            .c_str());
            return 1;
        }
        // Only an accepted data line moves k on, so skipped lines leave no gap between lengths.
        dolzine[static_cast<std::size_t>(k++)] = dolzina;
    }
    if (k < steviloLinkov) {
        std::printf("Datoteka %s ima v [CONDUITS] le %d od %d kanalov.\n", originput.c_str(), k, steviloLinkov);
        return 1;
    }
    return 0;
}

}  // namespace odsek
