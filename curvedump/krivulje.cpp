#include "krivulje.h"

#include "casefiles.h"
#include "nastavitve.h"
#include "vrstice.h"

namespace krivulje {

using casefiles::Bralnik;

bool imeJePrimerno(const std::string& ime) {
    if (ime.size() <= kNajdaljseIme) return true;
    std::printf("Predolgo ime datoteke (dovoljenih je %zu znakov): %s\n", kNajdaljseIme, ime.c_str());
    return false;
}

namespace {

// The fifth field of the current row, strictly: a whole finite number.
bool petoPolje(const casefiles::Branje& b, double& rast) {
    double v = 0;
    if (!Bralnik(b.besedilo()).strogo().preskoci().preskoci().preskoci().preskoci().stevilo(v).vredu()) return false;
    rast = v;
    return true;
}

}  // namespace

int preberiPetoPolje(std::FILE* pVhod, std::string_view glava, int zastavica, double* rast, void (*naGlavi)()) {
    casefiles::Branje b(pVhod, "");
    if (casefiles::sprehod(b, glava, zastavica, 18, naGlavi)) petoPolje(b, *rast);
    return 0;
}

bool tabelaRasti(casefiles::Branje& porocilo, std::string_view glava, int stevilo, void (*naGlavi)(),
                 std::vector<double>& tabelaRast) {
    tabelaRast.assign(static_cast<std::size_t>(stevilo), 0.0);
    int zastavica = 0;
    const std::string blok(glava.substr(glava.find_first_not_of(' ')));
    for (int i = 0; i < stevilo; ++i) {
        // Every call after the first goes on from the row before.
        int z = zastavica;
        if (!casefiles::sprehod(porocilo, glava, z, 18, naGlavi)) {
            casefiles::napakaDatoteke(porocilo.ime(),
                                      z <= 0 ? casefiles::manjka(blok) : casefiles::lePremalo(blok, i, stevilo));
            return false;
        }
        if (porocilo.odrezana()) {
            porocilo.napaka(casefiles::kOdrezana);
            return false;
        }
        if (!petoPolje(porocilo, tabelaRast[static_cast<std::size_t>(i)])) {
            porocilo.napaka(casefiles::kNiStevila);
            return false;
        }
        zastavica = 1;
    }
    return true;
}

bool velikostiSlike(const std::string& vhodnifajl, int tockProfila, int& steviloLinkov) {
    casefiles::Velikosti v;
    const std::string napaka = casefiles::preberiVelikosti(vhodnifajl, v);
    const bool krivuljeRazlicne = !napaka.empty() && v.krivulj > 0 && v.kanalov == v.prerezov;
    if (!napaka.empty() && !krivuljeRazlicne) {
        std::printf("%s\n", napaka.c_str());
        return false;
    }
    if (v.kanalov == 0) {
        std::printf("V razdelku [CONDUITS] datoteke %s ni povezav.\n", vhodnifajl.c_str());
        return false;
    }
    if (napaka.empty() && v.krivulj > 0 && v.krivulj != v.kanalov) {
        std::printf("Datoteka %s ima %d krivulj v [CURVES] in %d kanalov v [CONDUITS].\n", vhodnifajl.c_str(),
                    v.krivulj, v.kanalov);
        return false;
    }
    if (napaka.empty() && v.krivulj > 0 && v.tockKrivulje != tockProfila) {
        std::printf("Krivulje v datoteki %s imajo po %d točk, nastavitev tockProfila pa je %d.\n", vhodnifajl.c_str(),
                    v.tockKrivulje, tockProfila);
        return false;
    }
    steviloLinkov = v.kanalov;
    return true;
}

casefiles::NovaDatoteka nova(const std::string& ime) {
    casefiles::NovaDatoteka d(ime);
    if (!d) casefiles::niNarejeno(ime);
    return d;
}

bool potrdiVse(std::vector<casefiles::NovaDatoteka*> datoteke) {
    for (casefiles::NovaDatoteka* d : datoteke) {
        if (!d->potrdi()) {
            casefiles::niNarejeno(d->ime());
            return false;
        }
    }
    return true;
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

// The point a curve line gives, read strictly: the third and fourth fields of
// a "Shape" line, the second and third of any other.
static bool tockaKrivulje(std::string_view vrstica, bool oblika) {
    double x = 0, y = 0;
    Bralnik b(vrstica);
    b.strogo().preskoci();
    if (oblika) b.preskoci();
    return b.stevilo(x).stevilo(y).vredu();
}

KonecPrehoda prehodKrivulj(std::FILE* pVhod, const std::vector<double>& tabelaRast, const PravilaPrehoda& p,
                           std::vector<casefiles::NovaDatoteka>& datoteke) {
    casefiles::Branje branje(pVhod, p.vhodnifajl);
    std::string struna1, strunaTipa;
    double koordinataX = 0, koordinataY = 0;
    int zastavicaRazdelka = 0;
    int zastavicaPodatkov = 0;
    int zastavicaVode = 1;
    int stevecVrstic = 0;
    int stevecFajla = 1;
    int stZapisov = 0;
    // Index in `datoteke` of the curve file being written, -1 when none is open.
    long trenutna = -1;

    auto zapriKrivuljo = [&]() {
        if (trenutna < 0) return true;
        casefiles::NovaDatoteka& d = datoteke[static_cast<std::size_t>(trenutna)];
        trenutna = -1;
        if (d.zapri()) return true;
        casefiles::niNarejeno(d.ime());
        return false;
    };
    // A curve of the picture that still takes points when the next curve or
    // the end comes has fewer than p.tock.
    auto krivuljaNedokoncana = [&]() {
        const int c = stevecFajla - 1;
        if (c < 1 || c > p.potrebnihKrivulj || zastavicaPodatkov != 1 || stZapisov >= p.tock) return false;
        casefiles::napakaDatoteke(p.vhodnifajl,
                                  casefiles::lePremalo("krivulja " + std::to_string(c), stZapisov, p.tock, "točk"));
        return true;
    };
    // At every end: all the picture's curves are there and whole.
    auto konec = [&](KonecPrehoda k) {
        if (zastavicaRazdelka == 0) {
            casefiles::napakaDatoteke(p.vhodnifajl, casefiles::manjka("[CURVES]"));
            return KonecPrehoda::Napaka;
        }
        if (stevecFajla - 1 < p.potrebnihKrivulj) {
            casefiles::napakaDatoteke(p.vhodnifajl,
                                      casefiles::lePremalo("[CURVES]", stevecFajla - 1, p.potrebnihKrivulj, "krivulj"));
            return KonecPrehoda::Napaka;
        }
        if (krivuljaNedokoncana()) return KonecPrehoda::Napaka;
        if (!zapriKrivuljo()) return KonecPrehoda::Napaka;
        return k;
    };

    while (branje.naslednja()) {
        const std::string_view InString = branje.besedilo();
        if (casefiles::zacneZ(InString, "[CURVES]", 5)) zastavicaRazdelka = 1;
        if (zastavicaRazdelka == 0) continue;

        // Fields the line does not supply keep their values: an empty line
        // repeats the line before it.
        const int prebrano =
            Bralnik(InString).niz(struna1).niz(strunaTipa).stevilo(koordinataX).stevilo(koordinataY).prebrano();

        if (zacneS(struna1, '[') && stevecVrstic != 0) return konec(KonecPrehoda::Glava);

        if (prebrano >= 1 && !zacneS(struna1, '[') && !zacneS(struna1, ';')) {
            if (predolgaBeseda(struna1, p.dolzinaStruna1, p)) return KonecPrehoda::Napaka;
            if (prebrano >= 2 && predolgaBeseda(strunaTipa, p.dolzinaStrunaTipa, p)) return KonecPrehoda::Napaka;
        }

        const bool oblika = casefiles::zacneZ(strunaTipa, "Shape", 5);
        if (oblika) {
            if (krivuljaNedokoncana()) return KonecPrehoda::Napaka;
            if (!zapriKrivuljo()) return KonecPrehoda::Napaka;
            stZapisov = 0;
            zastavicaPodatkov = 1;
            const std::string izhodnifajl = casefiles::imeFajla(p.izhodnifajlosnova, stevecFajla, ".dat");
            if (p.izpisiImena) std::printf("%s\n", izhodnifajl.c_str());
            if (!imeJePrimerno(izhodnifajl)) return KonecPrehoda::Napaka;
            casefiles::NovaDatoteka d = nova(izhodnifajl);
            if (!d) return KonecPrehoda::Napaka;
            datoteke.push_back(std::move(d));
            trenutna = static_cast<long>(datoteke.size()) - 1;
            stevecFajla += 1;
            zastavicaVode = 1;
        }

        if (p.krivuljaDo200 && zacneS(struna1, ';')) {
            zastavicaPodatkov = 0;
            if (!zapriKrivuljo()) return KonecPrehoda::Napaka;
        }

        if (zastavicaPodatkov == 1 && !zacneS(struna1, ';')) {
            if (p.zadnjaKrivulja > 0 && stevecFajla == p.zadnjaKrivulja + 1 && stZapisov == p.tock)
                return konec(KonecPrehoda::VseKrivulje);

            // A line with fields is a point only when they are numbers, and
            // whole: a line cut at the end of the file may have lost digits.
            if (prebrano >= 1) {
                if (branje.odrezana()) {
                    branje.napaka(casefiles::kOdrezana);
                    return KonecPrehoda::Napaka;
                }
                if (!tockaKrivulje(InString, oblika)) {
                    branje.napaka(casefiles::kNiStevila);
                    return KonecPrehoda::Napaka;
                }
            }

            // On a "Shape" line this scan stops at the word "Shape" and the
            // point stays the line's third and fourth fields.
            if (!p.krivuljaDo200 || stevecVrstic != 0)
                Bralnik(InString).niz(struna1).stevilo(koordinataX).stevilo(koordinataY);

            if (trenutna >= 0)
                std::fprintf(datoteke[static_cast<std::size_t>(trenutna)].get(), "%lg\t%lg\n", koordinataY,
                             koordinataX);

            const int c = stevecFajla - 1;
            if (zastavicaVode == 1 && c >= 1 && static_cast<std::size_t>(c) <= tabelaRast.size() &&
                koordinataX > tabelaRast[static_cast<std::size_t>(c - 1)] / 2.0) {
                if (p.vodaKrivulje) p.vodaKrivulje(c, koordinataX, koordinataY);
                zastavicaVode = 0;
            }

            stZapisov += 1;
            if (p.krivuljaDo200 && stZapisov == p.tock) {
                if (!zapriKrivuljo()) return KonecPrehoda::Napaka;
                zastavicaPodatkov = 0;
                stZapisov = 0;
                stevecVrstic = -1;
            }
        }

        stevecVrstic += 1;
    }
    return konec(KonecPrehoda::KonecFajla);
}

}  // namespace krivulje
