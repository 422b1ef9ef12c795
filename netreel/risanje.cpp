// Drawing the frames: the template passes, the two pictures, the table.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "casefiles.h"
#include "nastavitve.h"
#include "netreel.h"

namespace netreel {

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

// A template line copied byte for byte.
void prepisi(const std::string& vrstica, std::FILE* pIzhod) { std::fwrite(vrstica.data(), 1, vrstica.size(), pIzhod); }

// One pass over the template: counts the lines it reads from 1, replaces the
// lines prva, prva + korak, ... with zamenjaj(pozicija) for pozicija = 0 ...
// stElementov - 1, copies every other line, and after the last replacement
// copies the line that follows it. zamenjaj returns false to stop the picture.
// Lines are read whole: a long comment line is one line, and the positions
// of the rewritten lines do not move.
template <typename Zamenjava>
Prehod prehod(std::FILE* pOsnutek, std::FILE* pIzhod, int prva, int korak, int stElementov, Zamenjava zamenjaj) {
    std::string InString;
    int zapisaneVrstice = 0;
    int pozicija = 0;
    while (pozicija < stElementov) {
        if (!casefiles::beriCelo(pOsnutek, InString)) return Prehod::prekratek;
        zapisaneVrstice += 1;
        if (zapisaneVrstice == prva + korak * pozicija) {
            if (!zamenjaj(pozicija)) return Prehod::napaka;
            pozicija += 1;
        } else {
            prepisi(InString, pIzhod);
        }
    }
    if (casefiles::beriCelo(pOsnutek, InString)) prepisi(InString, pIzhod);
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
    return oblikuj("%s%.2x%.2x%.2x%s%lg%s", kSlogBarva, rdeca, siva, siva, kSirina, sirinaToka(pretok, faktorPretoka),
                   kKonec);
}

std::string vrsticaHitrosti(int rdecina, int zelenina, int modrina, double sirina, double faktorSirine) {
    return oblikuj("%s%.2x%.2x%.2x%s%lg%s", kSlogBarva, static_cast<unsigned>(rdecina), static_cast<unsigned>(zelenina),
                   static_cast<unsigned>(modrina), kSirina, faktorSirine * sirina, kKonec);
}

std::string vrednostVozla(double dotok, double faktorDotoka) { return oblikuj("%lg", dotok * faktorDotoka); }

int narisiSliko(std::FILE* pOsnutek, std::FILE* pIzhod, bool sivo, const Polja& p, const std::string& imeOsnutka,
                const Film& film) {
    const int stKanalov = static_cast<int>(p.pretok.size());
    const int stVozlov = static_cast<int>(p.dotoki.size());
    auto pisi = [pIzhod](const std::string& s) {
        std::fputs(s.c_str(), pIzhod);
        return true;
    };

    // Pass 1: flow.
    Prehod r = prehod(pOsnutek, pIzhod, 33, 4, stKanalov, [&](int i) {
        return pisi(sivo ? vrsticaZalitosti(p.pretok[i], p.zalitost[i], film.faktorPretoka)
                         : vrsticaPretoka(p.pretok[i], p.zalitost[i], film.faktorPretoka));
    });
    // Pass 2: growth velocity and width.
    if (r == Prehod::vredu)
        r = prehod(pOsnutek, pIzhod, 7, 4, stKanalov, [&](int i) {
            if (p.sirine[i] < 0) return false;
            return pisi(vrsticaHitrosti(p.rdecina[i], p.zelenina[i], p.modrina[i], p.sirine[i], film.faktorSirine));
        });
    // Passes 3 and 4: node inflows.
    if (r == Prehod::vredu)
        r = prehod(pOsnutek, pIzhod, 5, 3, stVozlov,
                   [&](int j) { return pisi(vrednostVozla(p.dotoki[j], film.faktorDotoka)); });
    if (r == Prehod::vredu)
        r = prehod(pOsnutek, pIzhod, 6, 3, stVozlov,
                   [&](int j) { return pisi(vrednostVozla(p.dotoki[j], film.faktorDotoka)); });

    if (r == Prehod::napaka) return kNapakaSlika;
    if (r == Prehod::prekratek) {
        // The drawing has fewer elements than the network: rather no frame
        // than one that silently leaves conduits or nodes out.
        std::printf("Osnutek je prekratek: %s\n", imeOsnutka.c_str());
        return kNapakaOsnutek;
    }
    std::string InString;
    while (casefiles::beriCelo(pOsnutek, InString)) prepisi(InString, pIzhod);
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

void neMoremOdpreti(const std::string& ime) { std::printf("Ne morem odpreti: %s\n", ime.c_str()); }

// A picture under a temporary name; netreel names a file it cannot create
// with the same words as one it cannot read.
casefiles::NovaDatoteka novaSlika(const std::string& ime) {
    casefiles::NovaDatoteka f(ime);
    if (!f) neMoremOdpreti(ime);
    return f;
}

// Gives a complete picture its name; a picture that did not all reach the
// disk is no picture.
bool potrdiSliko(casefiles::NovaDatoteka& f) {
    if (f.potrdi()) return true;
    neMoremOdpreti(f.ime());
    return false;
}

// Puts the JPEG `zacasna` in place as `ime` when it is whole: it begins
// with a JPEG's start marker and ends with its end marker (a picture cut by
// a full disk or a file-size limit lacks the end). "" or why not.
std::string postaviJpeg(const std::string& zacasna, const std::string& ime) {
    std::string vsebina;
    {
        casefiles::Fajl f = casefiles::odpri(zacasna, "rb");
        if (!f) return "Slike " + zacasna + " ni mogoče brati.";
        char blok[65536];
        std::size_t n;
        while ((n = std::fread(blok, 1, sizeof blok, f.get())) > 0) vsebina.append(blok, n);
        if (std::ferror(f.get())) return "Slike " + zacasna + " ni mogoče brati.";
    }
    const auto bajt = [&](std::size_t i) { return static_cast<unsigned char>(vsebina[i]); };
    const std::size_t n = vsebina.size();
    if (n < 4 || bajt(0) != 0xFF || bajt(1) != 0xD8 || bajt(2) != 0xFF || bajt(n - 2) != 0xFF || bajt(n - 1) != 0xD9)
        return oblikuj("convert je napisal sliko %s, ki ni cela (%zu bajtov, brez začetka ali konca JPEG).",
                       ime.c_str(), n);
    if (std::rename(zacasna.c_str(), ime.c_str()) != 0)
        return oblikuj("Slike %s ni mogoče postaviti na njeno mesto: %s.", ime.c_str(), std::strerror(errno));
    casefiles::zapisiMapo(ime);
    return "";
}

}  // namespace

int narisiOkvir(int k, Polja& p, std::FILE* pTabela, const Film& film) {
    const std::string imeOsnutka = "osnutek202.svg";
    const int stKanalov = static_cast<int>(p.pretok.size());
    const int stVozlov = static_cast<int>(p.dotoki.size());
    const int stDatoteke = film.naKolikoKorakovSeShrani * k + film.fazaShranjevanja;
    const std::string imeProjekta = casefiles::imeFajla("primerfilm", stDatoteke, ".inp");
    const std::string imePorocila = casefiles::imeFajla("primerfilm", stDatoteke, ".rpt");
    const std::string imeHitrosti = oblikuj("%s%d%d%s", "hitrosti", film.stFajla, stDatoteke, ".dat");

    {
        casefiles::Fajl pVhod = casefiles::odpriZaBranje(imeProjekta);
        if (!pVhod) return kNapakaProjekt;
        casefiles::Fajl pReport = casefiles::odpriZaBranje(imePorocila);
        if (!pReport) return kNapakaPorocilo;
        casefiles::Fajl pOsnutek = casefiles::odpriZaBranje(imeOsnutka);
        if (!pOsnutek) return kNapakaOsnutek;
        casefiles::Fajl pHitrosti = casefiles::odpriZaBranje(imeHitrosti);
        if (!pHitrosti) return kNapakaOsnutek;
        casefiles::NovaDatoteka pIzhod = novaSlika(casefiles::imeFajla("slikafilm", stDatoteke, ".svg"));
        if (!pIzhod) return kNapakaSlika;

        if (preberiRezultateSWMM(stKanalov, pReport.get(), p.pretok.data(), p.zalitost.data(), imePorocila) != 0)
            return kNapakaPorocilo;
        if (preberiFajlZaSWMM(stKanalov, stVozlov, pVhod.get(), p.sirine.data(), p.dotoki.data(), imeProjekta) != 0)
            return kNapakaProjekt;
        if (preberiHitrosti(stKanalov, film.faktorHitrosti, pHitrosti.get(), p.hitrosti.data(), imeHitrosti) != 0)
            return kNapakaHitrosti;
        if (pofarbaj(stKanalov, p.hitrosti.data(), p.rdecina.data(), p.zelenina.data(), p.modrina.data()) != 0)
            return kNapakaOsnutek;

        const int r = narisiSliko(pOsnutek.get(), pIzhod.get(), false, p, imeOsnutka, film);
        if (r != 0) return r;
        if (!potrdiSliko(pIzhod)) return kNapakaSlika;
    }  // all files closed: the picture is complete before convert reads it

    // convert writes the frame under its temporary name; only a whole JPEG
    // takes the frame's name.
    const std::string imeJpeg = casefiles::imeFajla("slika", k, ".jpg");
    const std::string zacasna = casefiles::zacasnoIme(imeJpeg);
    std::remove(zacasna.c_str());
    const std::string system1 = oblikuj("%s%d%s", "convert slikafilm", stDatoteke, ".svg ") + zacasna;
    if (const std::string napaka = casefiles::pozeniProgram(system1, "convert"); !napaka.empty()) {
        std::remove(zacasna.c_str());
        std::printf("%s\n", napaka.c_str());
        return kNapakaProjekt;
    }
    if (const std::string napaka = postaviJpeg(zacasna, imeJpeg); !napaka.empty()) {
        std::remove(zacasna.c_str());
        std::printf("%s\n", napaka.c_str());
        return kNapakaSlika;
    }

    casefiles::Fajl pOsnutek = casefiles::odpriZaBranje(imeOsnutka);
    if (!pOsnutek) return kNapakaOsnutek;
    casefiles::NovaDatoteka pIzhod = novaSlika(casefiles::imeFajla("slikafilm", stDatoteke, "TeX.svg"));
    if (!pIzhod) return kNapakaSlika;
    const int r = narisiSliko(pOsnutek.get(), pIzhod.get(), true, p, imeOsnutka, film);
    if (r != 0) return r;
    if (!potrdiSliko(pIzhod)) return kNapakaSlika;

    zapisiVrsticoTabele(pTabela, p.pretok);
    if (std::ferror(pTabela)) {
        neMoremOdpreti("tabeliranipretok.dat");
        return kNapakaTabela;
    }
    return 0;
}

int preberiFilm(Film& f) {
    casefiles::Nastavitve n(casefiles::kljuciPipenet());
    if (!casefiles::preberiNastavitve(n)) return 1;
    f.stFajla = n.celo("stFajla");
    f.naKolikoKorakovSeShrani = n.celo("naKolikoKorakovSeShrani");
    f.fazaShranjevanja = n.celo("fazaShranjevanja");
    const int stKorakov = n.celo("stKorakov");
    f.maxSlik = casefiles::steviloPosnetkov(stKorakov, f.naKolikoKorakovSeShrani, f.fazaShranjevanja);
    f.faktorHitrosti = n.stevilo("faktorHitrosti");
    f.faktorPretoka = n.stevilo("faktorPretoka");
    f.faktorSirine = n.stevilo("faktorSirine");
    f.faktorDotoka = n.stevilo("faktorDotoka");
    return casefiles::preveriPosnetke(stKorakov, f.naKolikoKorakovSeShrani, f.fazaShranjevanja);
}

int preberiVelikostFilma(const std::string& ime, int& stKanalov, int& stVozlov) {
    // A missing snapshot gets the words of a frame whose snapshot is missing.
    if (!casefiles::odpriZaBranje(ime)) return kNapakaProjekt;
    casefiles::Velikosti v;
    const std::string napaka = casefiles::preberiVelikosti(ime, v);
    if (!napaka.empty()) {
        std::printf("%s\n", napaka.c_str());
        return kNapakaProjekt;
    }
    if (v.kanalov < 1 || v.vozlov < 1) {
        std::printf("Datoteka %s nima kanalov v [CONDUITS] ali vozlišč v [JUNCTIONS] in [OUTFALLS].\n", ime.c_str());
        return kNapakaProjekt;
    }
    stKanalov = v.kanalov;
    stVozlov = v.vozlov;
    return 0;
}

int netreel() {
    Film film;
    if (preberiFilm(film) != 0) return kNapakaProjekt;

    const std::string imeTabele = "tabeliranipretok.dat";
    casefiles::Fajl pTabela = casefiles::odpri(imeTabele, "w");
    if (!pTabela) {
        neMoremOdpreti(imeTabele);
        return kNapakaTabela;
    }
    int stKanalov = 0, stVozlov = 0;
    if (const int r = preberiVelikostFilma(casefiles::imeFajla("primerfilm", film.fazaShranjevanja, ".inp"), stKanalov,
                                           stVozlov);
        r != 0)
        return r;
    zapisiGlavoTabele(pTabela.get(), stKanalov);

    Polja p(stKanalov, stVozlov);
    for (int k = 0; k < film.maxSlik; ++k) {
        const int r = narisiOkvir(k, p, pTabela.get(), film);
        if (r != 0) return r;
    }
    // The table is whole only when all of it reached the disk.
    std::FILE* t = pTabela.release();
    const bool napaka = std::ferror(t) != 0;
    if (std::fclose(t) != 0 || napaka) {
        neMoremOdpreti(imeTabele);
        return kNapakaTabela;
    }
    return 0;
}

}  // namespace netreel
