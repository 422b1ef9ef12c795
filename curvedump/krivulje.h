// The reader shared by the two profile viewers: curvedump (a profnet case) and
// meshreel (profchan's snapshots). Both take one value per conduit from the
// report and turn the [CURVES] section of the project file into one data file
// of points per curve plus water segments; they differ only in the rules
// gathered in PravilaPrehoda.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "casefiles.h"

namespace krivulje {

// Every file name of the viewers was built in a buffer of 200 characters.
constexpr std::size_t kNajdaljseIme = 199;

// True when the name fits; otherwise prints why and returns false.
bool imeJePrimerno(const std::string& ime);

// One value of the report walk over whole lines: the 18th line after the
// block header `glava` (zastavica <= 0) or after the current position
// (zastavica > 0), its fifth field into *rast. At the end of the file, or on
// a row whose fifth field is not a whole finite number, *rast is left as it
// was. `naGlavi` is called on every header line met. Always returns 0.
int preberiPetoPolje(std::FILE* pVhod, std::string_view glava, int zastavica, double* rast,
                     void (*naGlavi)() = nullptr);

// The report values of `stevilo` conduits in turn: the fifth field of the 18th
// row after the block header `glava`, then of every 18th row after it. A
// picture needs them all: when the block is missing, ends before the last
// conduit, or a row is cut at the end of the file or its fifth field is not a
// whole finite number, it prints why (file and line) and returns false.
bool tabelaRasti(casefiles::Branje& porocilo, std::string_view glava, int stevilo, void (*naGlavi)(),
                 std::vector<double>& tabelaRast);

// The conduit count of the project file vhodnifajl into steviloLinkov; false,
// with the message, when the case cannot be drawn: no conduits, [CONDUITS]
// and [XSECTIONS] of different lengths, or curves (counted by their names)
// that are not one per conduit or not of tockProfila points. Curves of
// different lengths are left to the curve pass, which names the first one
// that falls short.
bool velikostiSlike(const std::string& vhodnifajl, int tockProfila, int& steviloLinkov);

// A new output file (NovaDatoteka); when it cannot be made, prints
// casefiles::niNarejeno and returns it unopened.
casefiles::NovaDatoteka nova(const std::string& ime);

// Gives each file its name (NovaDatoteka::potrdi), in order; at the first that
// fails prints casefiles::niNarejeno and returns false.
bool potrdiVse(std::vector<casefiles::NovaDatoteka*> datoteke);

// One water record: a horizontal segment at height x from 1e-08 to the width y,
// at plot position `pozicija`, ended by an empty line.
void zapisiVodo(std::FILE* pIzhodVoda, int pozicija, double koordinataX, double koordinataY);

// How a viewer's curve pass differs from the other's.
struct PravilaPrehoda {
    std::string vhodnifajl;         // project file name, for messages
    std::string izhodnifajlosnova;  // curve files: base + number + ".dat"
    std::size_t dolzinaStruna1;     // longest first token of a curve line
    std::size_t dolzinaStrunaTipa;  // longest second token
    bool izpisiImena = false;       // print every curve file's name
    int tock = 200;                 // points of a whole curve (the profile's point count)
    // meshreel: a curve ends after its tock-th point (file closed, line count
    // restarted) and at a comment line; the points up to the next "Shape"
    // line are dropped.
    bool krivuljaDo200 = false;
    // curvedump: the pass ends once curve `zadnjaKrivulja` has tock points and
    // another point comes; 0 for no such end.
    int zadnjaKrivulja = 0;
    // Curves 1 ... potrebnihKrivulj are the picture's: the pass fails when the
    // file holds fewer, or one of them takes fewer than tock points before the
    // next curve or the end (a comment line ends a curve early where
    // krivuljaDo200 allows it).
    int potrebnihKrivulj = 0;
    // Writes curve c's water record (c counts from 1).
    std::function<void(int c, double koordinataX, double koordinataY)> vodaKrivulje;
};

enum class KonecPrehoda {
    KonecFajla,   // end of the project file
    Glava,        // a section header after the [CURVES] header
    VseKrivulje,  // the last curve has all its points
    Napaka        // a file could not be created, a token is too long, a point is no
                  // number or the curves are incomplete; message printed
};

// The curve pass over the open project file (whole lines). tabelaRast[c - 1]
// is the report value of curve c; curve c's water segment lies at its first
// point whose relative height is strictly above tabelaRast[c - 1] / 2.0. The
// curve files are written under temporary names and appended to `datoteke`,
// closed; the caller gives them their names (potrdiVse) when the whole
// conversion has succeeded.
KonecPrehoda prehodKrivulj(std::FILE* pVhod, const std::vector<double>& tabelaRast, const PravilaPrehoda& pravila,
                           std::vector<casefiles::NovaDatoteka>& datoteke);

}  // namespace krivulje
