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

namespace krivulje {

// Every file name of the viewers was built in a buffer of 200 characters.
constexpr std::size_t kNajdaljseIme = 199;

// True when the name fits; otherwise prints why and returns false.
bool imeJePrimerno(const std::string& ime);

// One value of the report walk: the 18th line after the block header `glava`
// (zastavica <= 0) or after the current position (zastavica > 0), scanned with
// "%*s%*s%*s%*s%lg" into *rast. At the end of the file, or on a row without a
// fifth number, *rast is left as it was. `naGlavi` is called on every header
// line met. Always returns 0.
int preberiPetoPolje(std::FILE* pVhod, std::string_view glava, int zastavica, double* rast,
                     void (*naGlavi)() = nullptr);

// A conduit with no value in the report gets this: no water segment is drawn.
double brezVrednosti();

// The report values of `stevilo` conduits in turn, each read by `preberi` (a
// viewer's preberiRezultateSWMM: the first call looks for the block header,
// the others go on from the row before). A conduit whose row the report does
// not hold gets brezVrednosti().
std::vector<double> tabelaRasti(std::FILE* pVhod, int stevilo, int (*preberi)(std::FILE*, int, double*));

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
    // meshreel: a curve ends after its 200th point (file closed, line count
    // restarted) and at a comment line; the points up to the next "Shape"
    // line are dropped.
    bool krivuljaDo200 = false;
    // curvedump: the pass ends once curve `zadnjaKrivulja` has 200 points and
    // another point comes; 0 for no such end.
    int zadnjaKrivulja = 0;
    // Writes curve c's water record (c counts from 1).
    std::function<void(int c, double koordinataX, double koordinataY)> vodaKrivulje;
};

enum class KonecPrehoda {
    KonecFajla,    // end of the project file
    Glava,         // a section header after the [CURVES] header
    VseKrivulje,   // the last curve has all its points
    Napaka         // a file could not be created or a token is too long; message printed
};

// The curve pass over the open project file. tabelaRast[c - 1] is the report
// value of curve c; curve c's water segment lies at its first point whose
// relative height is strictly above tabelaRast[c - 1] / 2.0.
KonecPrehoda prehodKrivulj(std::FILE* pVhod, const std::vector<double>& tabelaRast, const PravilaPrehoda& pravila);

}  // namespace krivulje
