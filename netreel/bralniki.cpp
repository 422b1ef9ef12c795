// Snapshot readers and the velocity colour ramp.
#include <cmath>
#include <cstdio>
#include <string>

#include "casefiles.h"
#include "netreel.h"
#include "vrstice.h"

namespace netreel {

using casefiles::Bralnik;
using casefiles::Branje;

namespace {

// A data line is taken only whole: not cut at the end of the file, and its
// number read strictly. Prints the reason and returns false otherwise.
bool vzemi(const Branje& b, Bralnik& r) {
    if (b.odrezana()) {
        b.napaka(casefiles::kOdrezana);
        return false;
    }
    if (!r.vredu()) {
        b.napaka(casefiles::kNiStevila);
        return false;
    }
    return true;
}

}  // namespace

int preberiRezultateSWMM(int stKanalov, std::FILE* pVhod, double* pretok, double* zalitost, const std::string& ime) {
    // The report walk with a period of 8 lines, for all conduits in one go.
    const int perioda = 8;
    int pozicija = 0;
    int zastavica = 0;
    Branje b(pVhod, ime);
    while (pozicija < stKanalov) {
        if (!casefiles::sprehod(b, casefiles::kLinkResults, zastavica, perioda)) {
            casefiles::napakaDatoteke(ime, zastavica <= 0 ? casefiles::manjka("Link Results")
                                                          : casefiles::lePremalo("Link Results", pozicija, stKanalov));
            return 1;
        }
        // "%*s%*s%lg%*lg%*lg%lg": date, time, flow, velocity, depth, filling.
        double q = 0, z = 0;
        Bralnik r(b.besedilo());
        r.strogo().preskoci().preskoci().stevilo(q).preskociStevilo().preskociStevilo().stevilo(z);
        if (!vzemi(b, r)) return 1;
        pretok[pozicija] = q;
        zalitost[pozicija] = z;
        pozicija += 1;
    }
    return 0;
}

int preberiFajlZaSWMM(int stKanalov, int stVozlov, std::FILE* pVhod, double* sirine, double* dotoki,
                      const std::string& ime) {
    int zastavica = 0;         // [XSECTIONS]
    int zastavicaDotokov = 0;  // [INFLOWS]
    int stevec = 0;
    int stevec2 = 0;
    bool prerezi = false, dotokiNajdeni = false;
    Branje b(pVhod, ime);
    while (b.naslednja()) {
        const std::string_view InString = b.besedilo();
        // The two section scans are independent of each other.
        casefiles::pregledRazdelka(InString, "[XSECTIONS]", 11, zastavica);
        casefiles::pregledRazdelka(InString, "[INFLOWS]", 9, zastavicaDotokov);
        if (zastavica == 2) prerezi = true;
        if (zastavicaDotokov == 2) dotokiNajdeni = true;
        if (casefiles::jeVrsticaPodatkov(InString, zastavica, 3) && stevec < stKanalov) {
            // "%*s%*s%lg": the first geometry value, a pipe's diameter.
            double w = 0;
            Bralnik r(InString);
            r.strogo().preskoci().preskoci().stevilo(w);
            if (!vzemi(b, r)) return 1;
            sirine[stevec] = w;
            stevec += 1;
        }
        if (casefiles::jeVrsticaPodatkov(InString, zastavicaDotokov, 3) && stevec2 < stVozlov) {
            // "%*s%*s%*s%*s%*s%*s%lg": the baseline of the inflow.
            double d = 0;
            Bralnik r(InString);
            r.strogo();
            for (int i = 0; i < 6; ++i) r.preskoci();
            r.stevilo(d);
            if (!vzemi(b, r)) return 1;
            dotoki[stevec2] = d;
            stevec2 += 1;
        }
    }
    const struct {
        const char* razdelek;
        bool najden;
        int n, potrebnih;
    } razdelki[] = {{"[XSECTIONS]", prerezi, stevec, stKanalov}, {"[INFLOWS]", dotokiNajdeni, stevec2, stVozlov}};
    for (const auto& r : razdelki) {
        if (r.n >= r.potrebnih) continue;
        casefiles::napakaDatoteke(ime, r.najden ? casefiles::lePremalo(r.razdelek, r.n, r.potrebnih)
                                                : casefiles::manjka(r.razdelek));
        return 1;
    }
    return 0;
}

int preberiHitrosti(int stKanalov, double faktor, std::FILE* pVhod, double* hitrosti, const std::string& ime) {
    int stevec = 0;
    Branje b(pVhod, ime);
    while (stevec < stKanalov && b.naslednja()) {
        double h = 0;
        Bralnik r(b.besedilo());
        r.strogo().stevilo(h);
        if (!vzemi(b, r)) return 1;
        hitrosti[stevec] = h * faktor;
        stevec += 1;
    }
    if (stevec < stKanalov) {
        casefiles::napakaDatoteke(ime, casefiles::lePremalo("datoteka", stevec, stKanalov));
        return 1;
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
