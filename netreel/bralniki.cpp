// Snapshot readers and the velocity colour ramp.
#include <cmath>
#include <cstdio>
#include <string>

#include "casefiles.h"
#include "netreel.h"

namespace netreel {

using casefiles::beriVrstico;
using casefiles::Bralnik;

int preberiRezultateSWMM(int stKanalov, std::FILE* pVhod, double* pretok, double* zalitost) {
    // The report walk with a period of 8 lines, for all conduits in one go.
    const int perioda = 8;
    int stevec = 0;
    int pozicija = 0;
    int zastavica = 0;
    std::string InString;
    while (pozicija < stKanalov && beriVrstico(pVhod, InString, kVrstica)) {
        if (casefiles::zacneZ(InString, casefiles::kLinkResults, 14)) {
            zastavica = 1;
            stevec = -1;
        }
        if (zastavica > 0) {
            stevec += 1;
            if (stevec == perioda) {
                stevec = 0;
                // "%*s%*s%lg%*lg%*lg%lg": date, time, flow, velocity, depth, filling.
                Bralnik(InString)
                    .preskoci()
                    .preskoci()
                    .stevilo(pretok[pozicija])
                    .preskociStevilo()
                    .preskociStevilo()
                    .stevilo(zalitost[pozicija]);
                pozicija += 1;
            }
        }
    }
    return 0;
}

int preberiFajlZaSWMM(int stKanalov, int stVozlov, std::FILE* pVhod, double* sirine, double* dotoki) {
    int zastavica = 0;         // [XSECTIONS]
    int zastavicaDotokov = 0;  // [INFLOWS]
    int stevec = 0;
    int stevec2 = 0;
    std::string InString;
    while (beriVrstico(pVhod, InString, kVrstica)) {
        // The two section scans are independent of each other.
        casefiles::pregledRazdelka(InString, "[XSECTIONS]", 11, zastavica);
        casefiles::pregledRazdelka(InString, "[INFLOWS]", 9, zastavicaDotokov);
        if (casefiles::jeVrsticaPodatkov(InString, zastavica, 3) && stevec < stKanalov) {
            // "%*s%*s%lg": the first geometry value, a pipe's diameter.
            Bralnik(InString).preskoci().preskoci().stevilo(sirine[stevec]);
            stevec += 1;
        }
        if (casefiles::jeVrsticaPodatkov(InString, zastavicaDotokov, 3) && stevec2 < stVozlov) {
            // "%*s%*s%*s%*s%*s%*s%lg": the baseline of the inflow.
            Bralnik b(InString);
            for (int i = 0; i < 6; ++i) b.preskoci();
            b.stevilo(dotoki[stevec2]);
            stevec2 += 1;
        }
    }
    return 0;
}

int preberiHitrosti(int stKanalov, double faktor, std::FILE* pVhod, double* hitrosti) {
    int stevec = 0;
    std::string InString;
    while (stevec < stKanalov && beriVrstico(pVhod, InString, kVrstica)) {
        // Only a value read from this line is scaled: a line without a number
        // leaves the conduit at its previous value, which is already scaled.
        double h = 0;
        if (Bralnik(InString).stevilo(h).prebrano() == 1) hitrosti[stevec] = h * faktor;
        stevec += 1;
    }
    return 0;
}

int pofarbaj(int stKanalov, const double* hitrosti, int* rdecina, int* zelenina, int* modrina) {
    for (int i = 0; i < stKanalov; ++i) {
        const double h = hitrosti[i];
        if (h < 0) {
            // A shrinking conduit is off the ramp's low end: the first colour.
            rdecina[i] = 0;
            zelenina[i] = 0;
            modrina[i] = 255;
        } else if (h < 256) {
            rdecina[i] = 0;
            zelenina[i] = static_cast<int>(std::floor(h));
            modrina[i] = 255;
        } else if (h < 512) {
            rdecina[i] = 0;
            zelenina[i] = 255;
            modrina[i] = 511 - static_cast<int>(std::floor(h));
        } else if (h < 768) {
            rdecina[i] = static_cast<int>(std::floor(h)) - 512;
            zelenina[i] = 255;
            modrina[i] = 0;
        } else if (h < 1024) {
            rdecina[i] = 255;
            zelenina[i] = 1023 - static_cast<int>(std::floor(h));
            modrina[i] = 0;
        } else {
            // 1024 or more, or not a number.
            rdecina[i] = 255;
            zelenina[i] = 0;
            modrina[i] = 0;
            std::printf("PREHITRO!!!\n");
            return 1;
        }
    }
    return 0;
}

}  // namespace netreel
