#include "krivulje.h"

#include <limits>

#include "casefiles.h"

namespace krivulje {

using casefiles::Bralnik;
using casefiles::Fajl;

bool imeJePrimerno(const std::string& ime) {
    if (ime.size() <= kNajdaljseIme) return true;
    std::printf("Predolgo ime datoteke (dovoljenih je %zu znakov): %s\n", kNajdaljseIme, ime.c_str());
    return false;
}

int preberiPetoPolje(std::FILE* pVhod, std::string_view glava, int zastavica, double* rast, void (*naGlavi)()) {
    std::string InString;
    if (casefiles::sprehodPoPorocilu(pVhod, glava, zastavica, 18, InString, naGlavi))
        Bralnik(InString).preskoci().preskoci().preskoci().preskoci().stevilo(*rast);
    return 0;
}

double brezVrednosti() { return std::numeric_limits<double>::quiet_NaN(); }

std::vector<double> tabelaRasti(std::FILE* pVhod, int stevilo, int (*preberi)(std::FILE*, int, double*)) {
    std::vector<double> tabelaRast(static_cast<std::size_t>(stevilo));
    int zastavica = 0;
    for (int i = 0; i < stevilo; ++i) {
        double rast = brezVrednosti();
        preberi(pVhod, zastavica, &rast);
        tabelaRast[static_cast<std::size_t>(i)] = rast;
        zastavica = 1;
    }
    return tabelaRast;
}

void zapisiVodo(std::FILE* pIzhodVoda, int pozicija, double koordinataX, double koordinataY) {
    std::fprintf(pIzhodVoda, "%lg\t%d\t%lg\n", 1e-08, pozicija, koordinataX);
    std::fprintf(pIzhodVoda, "%lg\t%d\t%lg\n\n", koordinataY, pozicija, koordinataX);
}

static bool zacneS(const std::string& s, char c) { return !s.empty() && s[0] == c; }

// The original fields were fixed buffers; a longer token is refused instead of
// being cut or spilling over. Comment lines and section headers are free text
// (";;--------------", "[TIMESERIES]") and only their first character counts.
static bool predolgaBeseda(const std::string& beseda, std::size_t najvec, const PravilaPrehoda& p) {
    if (beseda.size() <= najvec) return false;
    std::printf("Predolg podatek v %s: \"%s\" (dovoljenih je %zu znakov)\n", p.vhodnifajl.c_str(), beseda.c_str(),
                najvec);
    return true;
}

KonecPrehoda prehodKrivulj(std::FILE* pVhod, const std::vector<double>& tabelaRast, const PravilaPrehoda& p) {
    std::string InString;
    std::string struna1, strunaTipa;
    double koordinataX = 0, koordinataY = 0;
    int zastavicaRazdelka = 0;
    int zastavicaPodatkov = 0;
    int zastavicaVode = 1;
    int stevecVrstic = 0;
    int stevecFajla = 1;
    int stZapisov = 0;
    Fajl pIzhod;

    while (casefiles::beriVrstico(pVhod, InString)) {
        if (casefiles::zacneZ(InString, "[CURVES]", 5)) zastavicaRazdelka = 1;
        if (zastavicaRazdelka == 0) continue;

        // Fields the line does not supply keep their values: an empty line
        // repeats the line before it.
        const int prebrano = Bralnik(InString).niz(struna1).niz(strunaTipa).stevilo(koordinataX).stevilo(koordinataY)
                                 .prebrano();

        if (zacneS(struna1, '[') && stevecVrstic != 0) return KonecPrehoda::Glava;

        if (prebrano >= 1 && !zacneS(struna1, '[') && !zacneS(struna1, ';')) {
            if (predolgaBeseda(struna1, p.dolzinaStruna1, p)) return KonecPrehoda::Napaka;
            if (prebrano >= 2 && predolgaBeseda(strunaTipa, p.dolzinaStrunaTipa, p)) return KonecPrehoda::Napaka;
        }

        if (casefiles::zacneZ(strunaTipa, "Shape", 5)) {
            stZapisov = 0;
            zastavicaPodatkov = 1;
            const std::string izhodnifajl = casefiles::imeFajla(p.izhodnifajlosnova, stevecFajla, ".dat");
            if (p.izpisiImena) std::printf("%s\n", izhodnifajl.c_str());
            if (!imeJePrimerno(izhodnifajl)) return KonecPrehoda::Napaka;
            pIzhod = casefiles::ustvari(izhodnifajl);
            if (!pIzhod) return KonecPrehoda::Napaka;
            stevecFajla += 1;
            zastavicaVode = 1;
        }

        if (p.krivuljaDo200 && zacneS(struna1, ';')) {
            zastavicaPodatkov = 0;
            pIzhod.reset();
        }

        if (zastavicaPodatkov == 1 && !zacneS(struna1, ';')) {
            if (p.zadnjaKrivulja > 0 && stevecFajla == p.zadnjaKrivulja + 1 && stZapisov == 200)
                return KonecPrehoda::VseKrivulje;

            // On a "Shape" line this scan stops at the word "Shape" and the
            // point stays the line's third and fourth fields.
            if (!p.krivuljaDo200 || stevecVrstic != 0)
                Bralnik(InString).niz(struna1).stevilo(koordinataX).stevilo(koordinataY);

            if (pIzhod) std::fprintf(pIzhod.get(), "%lg\t%lg\n", koordinataY, koordinataX);

            const int c = stevecFajla - 1;
            if (zastavicaVode == 1 && c >= 1 && static_cast<std::size_t>(c) <= tabelaRast.size() &&
                koordinataX > tabelaRast[static_cast<std::size_t>(c - 1)] / 2.0) {
                if (p.vodaKrivulje) p.vodaKrivulje(c, koordinataX, koordinataY);
                zastavicaVode = 0;
            }

            stZapisov += 1;
            if (p.krivuljaDo200 && stZapisov == 200) {
                pIzhod.reset();
                zastavicaPodatkov = 0;
                stZapisov = 0;
                stevecVrstic = -1;
            }
        }

        stevecVrstic += 1;
    }
    return KonecPrehoda::KonecFajla;
}

}  // namespace krivulje
