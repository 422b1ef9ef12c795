// Drawing the frames: the template passes, the two pictures, the table.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "casefiles.h"
#include "netreel.h"

namespace netreel {

using casefiles::beriVrstico;
using casefiles::oblikuj;

namespace {

const char* const kSlogCrn = "       style=\"fill:none;stroke:black;stroke-width:";
const char* const kSlogRdec = "       style=\"fill:none;stroke:red;stroke-width:";
const char* const kSlogBarva = "       style=\"fill:none;stroke:#";
const char* const kSirina = ";stroke-width:";
const char* const kKonec = "px;\" />\n";
const char* const kKonecPol = "px;opacity:0.50;\" />\n";
const char* const kKonecFiti = "px;opacity:0.20;\" />\n";

double sirinaToka(double pretok, double faktorPretoka) { return 2 + faktorPretoka * std::fabs(pretok); }

// Outcome of one template pass.
enum class Prehod { vredu, prekratek, napaka };

// One pass over the template: counts the lines it reads from 1, replaces the
// lines prva, prva + korak, ... with zamenjaj(pozicija) for pozicija = 0 ...
// stElementov - 1, copies every other line, and after the last replacement
// copies the line that follows it. zamenjaj returns false to stop the picture.
template <typename Zamenjava>
Prehod prehod(std::FILE* pOsnutek, std::FILE* pIzhod, int vrstica, int prva, int korak, int stElementov,
              Zamenjava zamenjaj) {
    std::string InString;
    int zapisaneVrstice = 0;
    int pozicija = 0;
    while (pozicija < stElementov) {
        if (!beriVrstico(pOsnutek, InString, vrstica)) return Prehod::prekratek;
        zapisaneVrstice += 1;
        if (zapisaneVrstice == prva + korak * pozicija) {
            if (!zamenjaj(pozicija)) return Prehod::napaka;
            pozicija += 1;
        } else {
            std::fputs(InString.c_str(), pIzhod);
        }
    }
    if (beriVrstico(pOsnutek, InString, vrstica)) std::fputs(InString.c_str(), pIzhod);
    return Prehod::vredu;
}

}  // namespace

std::string vrsticaPretoka(double pretok, double zalitost, double faktorPretoka) {
    const char* konec = zalitost >= 98 ? kKonec : (zalitost >= 5 ? kKonecPol : kKonecFiti);
    return oblikuj("%s%lg%s", pretok >= 0 ? kSlogCrn : kSlogRdec, sirinaToka(pretok, faktorPretoka), konec);
}

int celaZalitost(double zalitost) {
    const double g = std::floor(2 * (100 - zalitost));
    // A filling that is not a number is drawn as an empty conduit, as the
    // coloured picture draws it faint.
    if (std::isnan(g)) return 200;
    return static_cast<int>(std::clamp(g, 0.0, 255.0));
}

std::string vrsticaZalitosti(double pretok, double zalitost, double faktorPretoka) {
    const unsigned siva = static_cast<unsigned>(celaZalitost(zalitost));
    const unsigned rdeca = pretok >= 0 ? siva : 255u;
    return oblikuj("%s%.2x%.2x%.2x%s%lg%s", kSlogBarva, rdeca, siva, siva, kSirina,
                   sirinaToka(pretok, faktorPretoka), kKonec);
}

std::string vrsticaHitrosti(int rdecina, int zelenina, int modrina, double sirina, double faktorSirine) {
    return oblikuj("%s%.2x%.2x%.2x%s%lg%s", kSlogBarva, static_cast<unsigned>(rdecina),
                   static_cast<unsigned>(zelenina), static_cast<unsigned>(modrina), kSirina, faktorSirine * sirina,
                   kKonec);
}

std::string vrednostVozla(double dotok, double faktorDotoka) { return oblikuj("%lg", dotok * faktorDotoka); }

int narisiSliko(std::FILE* pOsnutek, std::FILE* pIzhod, bool sivo, const Polja& p, const std::string& imeOsnutka,
                int vrstica) {
    const int stKanalov = static_cast<int>(p.pretok.size());
    const int stVozlov = static_cast<int>(p.dotoki.size());
    auto pisi = [pIzhod](const std::string& s) {
        std::fputs(s.c_str(), pIzhod);
        return true;
    };

    // Pass 1: flow.
    Prehod r = prehod(pOsnutek, pIzhod, vrstica, 33, 4, stKanalov, [&](int i) {
        return pisi(sivo ? vrsticaZalitosti(p.pretok[i], p.zalitost[i], kFaktorPretoka)
                         : vrsticaPretoka(p.pretok[i], p.zalitost[i], kFaktorPretoka));
    });
    // Pass 2: growth velocity and width.
    if (r == Prehod::vredu)
        r = prehod(pOsnutek, pIzhod, vrstica, 7, 4, stKanalov, [&](int i) {
            if (p.sirine[i] < 0) return false;
            return pisi(vrsticaHitrosti(p.rdecina[i], p.zelenina[i], p.modrina[i], p.sirine[i], kFaktorSirine));
        });
    // Passes 3 and 4: node inflows.
    if (r == Prehod::vredu)
        r = prehod(pOsnutek, pIzhod, vrstica, 5, 3, stVozlov,
                   [&](int j) { return pisi(vrednostVozla(p.dotoki[j], kFaktorDotoka)); });
    if (r == Prehod::vredu)
        r = prehod(pOsnutek, pIzhod, vrstica, 6, 3, stVozlov,
                   [&](int j) { return pisi(vrednostVozla(p.dotoki[j], kFaktorDotoka)); });

    if (r == Prehod::napaka) return kNapakaSlika;
    if (r == Prehod::prekratek) {
        // The drawing has fewer elements than the network: rather no frame
        // than one that silently leaves conduits or nodes out.
        std::printf("Osnutek je prekratek: %s\n", imeOsnutka.c_str());
        return kNapakaOsnutek;
    }
    std::string InString;
    while (beriVrstico(pOsnutek, InString, vrstica)) std::fputs(InString.c_str(), pIzhod);
    return 0;
}

void zapisiGlavoTabele(std::FILE* pTabela, int stKanalov) {
    for (int i = 1; i <= stKanalov; ++i) std::fprintf(pTabela, "%d%s", i, "\t");
    std::fprintf(pTabela, "\n");
}

void zapisiVrsticoTabele(std::FILE* pTabela, const std::vector<double>& pretok) {
    for (double q : pretok) std::fprintf(pTabela, "%lg%s", q, "\t");
    std::fprintf(pTabela, "\n");
    // A later frame may end the program: the rows of finished frames stay.
    std::fflush(pTabela);
}

namespace {

// netreel names a file it cannot create with the same words as one it cannot read.
casefiles::Fajl odpriAliJaviNapako(const std::string& ime, const char* nacin) {
    if (std::string_view(nacin) == "r") return casefiles::odpriZaBranje(ime);
    casefiles::Fajl f = casefiles::odpri(ime, nacin);
    if (!f) std::printf("Ne morem odpreti: %s\n", ime.c_str());
    return f;
}

}  // namespace

int narisiOkvir(int k, Polja& p, std::FILE* pTabela) {
    const std::string imeOsnutka = "osnutek202.svg";
    const int stKanalov = static_cast<int>(p.pretok.size());
    const int stVozlov = static_cast<int>(p.dotoki.size());
    const int stDatoteke = kNaKolikoKorakovSeShrani * k + kFazaShranjevanja;
    const std::string imeSlike = casefiles::imeFajla("slikafilm", stDatoteke, ".svg");

    {
        casefiles::Fajl pVhod = odpriAliJaviNapako(casefiles::imeFajla("primerfilm", stDatoteke, ".inp"), "r");
        if (!pVhod) return kNapakaProjekt;
        casefiles::Fajl pReport = odpriAliJaviNapako(casefiles::imeFajla("primerfilm", stDatoteke, ".rpt"), "r");
        if (!pReport) return kNapakaPorocilo;
        casefiles::Fajl pOsnutek = odpriAliJaviNapako(imeOsnutka, "r");
        if (!pOsnutek) return kNapakaOsnutek;
        casefiles::Fajl pHitrosti =
            odpriAliJaviNapako(casefiles::imeFajla("hitrosti21", stDatoteke, ".dat"), "r");
        if (!pHitrosti) return kNapakaOsnutek;
        casefiles::Fajl pIzhod = odpriAliJaviNapako(imeSlike, "w");
        if (!pIzhod) return kNapakaSlika;

        preberiRezultateSWMM(stKanalov, pReport.get(), p.pretok.data(), p.zalitost.data());
        if (preberiFajlZaSWMM(stKanalov, stVozlov, pVhod.get(), p.sirine.data(), p.dotoki.data()) != 0)
            return kNapakaProjekt;
        if (preberiHitrosti(stKanalov, kFaktorHitrosti, pHitrosti.get(), p.hitrosti.data()) != 0)
            return kNapakaPorocilo;
        if (pofarbaj(stKanalov, p.hitrosti.data(), p.rdecina.data(), p.zelenina.data(), p.modrina.data()) != 0)
            return kNapakaOsnutek;

        const int r = narisiSliko(pOsnutek.get(), pIzhod.get(), false, p, imeOsnutka);
        if (r != 0) return r;
    }  // all five files closed: the picture is complete before convert reads it

    const std::string system1 = oblikuj("%s%d%s%d%s", "convert slikafilm", stDatoteke, ".svg slika", k, ".jpg");
    if (casefiles::zazeni(system1) != 0) return kNapakaProjekt;

    casefiles::Fajl pOsnutek = odpriAliJaviNapako(imeOsnutka, "r");
    if (!pOsnutek) return kNapakaOsnutek;
    casefiles::Fajl pIzhod = odpriAliJaviNapako(casefiles::imeFajla("slikafilm", stDatoteke, "TeX.svg"), "w");
    if (!pIzhod) return kNapakaSlika;
    const int r = narisiSliko(pOsnutek.get(), pIzhod.get(), true, p, imeOsnutka);
    if (r != 0) return r;

    zapisiVrsticoTabele(pTabela, p.pretok);
    return 0;
}

int netreel() {
    casefiles::Fajl pTabela = odpriAliJaviNapako("tabeliranipretok.dat", "w");
    if (!pTabela) return kNapakaTabela;
    zapisiGlavoTabele(pTabela.get(), kStKanalov);

    Polja p(kStKanalov, kStVozlov);
    for (int k = 0; k < kMaxSlik; ++k) {
        const int r = narisiOkvir(k, p, pTabela.get());
        if (r != 0) return r;
    }
    return 0;
}

}  // namespace netreel
