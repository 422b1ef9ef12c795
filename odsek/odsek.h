// Wall geometry of one conduit's section, shared by both profile drivers
// (profnet and profchan): which profile points dissolve, the closed outline of
// the section, the boundary layer of every dissolving point corrected by the
// shape of the wall around it, and the direction factor of every point; and
// the lines of the report and the project file that both drivers read and
// rewrite alike.
//
// A section profile is n widths (200 unless the case says otherwise), width k
// at height k/n of the section. The right wall is the polyline (width/2, k/n),
// the left wall its mirror image; with the top and the bottom edge they close
// a polygon of 2n edges.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "casefiles.h"
#include "nastavitve.h"

namespace odsek {

// Points of a section profile when the case does not say otherwise.
constexpr int kPrivzetoTock = 200;
// The fewest points a profile may have: the growth rules look two points
// past the first and the last inner point.
constexpr int kNajmanjTock = 5;

constexpr double pi = 3.141592653589793;
constexpr double dvaPi = 6.283185307179586;
// The width at or below which a profile point counts as closed.
constexpr double nula = 1e-4;

// How a closed point under water may still dissolve because of its
// neighbours (points 2 to n - 3).
enum class PraviloSosedov {
    // profnet: the bulging neighbour and the point after it must be open.
    odprtiSosedje,
    // profchan: the bulge alone decides.
    vsiSosedje,
};

// Direction from (xZac, yZac) to (xKon, yKon), measured from straight down
// and turning towards +X: 0 down, pi/2 to +X, pi up, 3pi/2 to -X; in [0, 2pi).
double azimut(double xZac, double yZac, double xKon, double yKon);

// Growth class of every point: 0 not dissolving, 1 dissolving inside a run,
// 2 the upper end of a run, 3 its lower end (or a point dissolving alone).
// Point k is under water when rast > k. `tock` is the profile's point count
// n (at least kNajmanjTock), here and below.
void dolociTipRasti(double rast, const double* profil, int* tipRasti, PraviloSosedov pravilo, int tock);

// The closed outline x, y (2n + 1 points) and the normal form of its 2n
// edges: kozinusi[j]*X + sinusi[j]*Y = pji[j].
void zgradiObris(const double* profil, double* kozinusi, double* sinusi, double* pji, double* x, double* y, int tock);

// The boundary layer of every point: five passes of the fixed-point iteration
// Blayer = BavndariLejerVGrobem / mokrota, where mokrota is the part of the
// circle of radius Blayer around the point that lies inside the section, as
// an angle over pi. Returns 1 (after printing the rounding-failure message)
// when the outline enters a circle a different number of times than it leaves.
int mejnaPlast(const int* tipRasti, const double* kozinusi, const double* sinusi, const double* pji,
               double* Blayer, double* mokrota, const double* x, const double* y, double BavndariLejerVGrobem,
               int tock);

// The direction factor of every point from the directions to its neighbours.
void smerniFaktorji(const int* tipRasti, const double* x, const double* y, double* smerniFaktor, int tock);

// All of the above in order: growth classes, outline, boundary layer,
// direction factors. Returns 0, or 1 when the boundary layer fails.
int geometrijaOdseka(double rast, const double* profil, int* tipRasti, double* kozinusi, double* sinusi, double* pji,
                     double* Blayer, double* mokrota, double* smerniFaktor, double* x, double* y,
                     double BavndariLejerVGrobem, PraviloSosedov pravilo, int tock);

// A section's work arrays, sized once by its point count and reused for
// every conduit and step: the profile and its growth, the growth classes, the
// outline and its edges, the boundary layer, wet fraction and direction
// factor of every point.
struct Delo {
    explicit Delo(int tock = kPrivzetoTock);

    int tock;   // points of a profile
    int robov;  // edges of the closed outline, 2 * tock
    std::vector<double> profil, rastProfila;
    std::vector<int> tipRasti;
    std::vector<double> kozinusi, sinusi, pji;         // robov each
    std::vector<double> Blayer, mokrota, smerniFaktor;  // tock each
    std::vector<double> x, y;                           // robov + 1 each
};

// geometrijaOdseka on the work arrays: the growth classes, outline, boundary
// layer and direction factors of d.profil.
int geometrijaOdseka(double rast, Delo& d, double BavndariLejerVGrobem, PraviloSosedov pravilo);

// The rough boundary-layer thickness of a conduit from its flow and velocity
// (both positive, as the report reader leaves them).
double grobaMejnaPlast(double pretok, double brzina);

// The transfer of the whole wall: the sum of
// difuzijskaKonstanta / (Blayer * smerniFaktor) over the dissolving points,
// times 0.01, 2 and 2 in turn.
double prenosStene(const int* tipRasti, const double* Blayer, const double* smerniFaktor, double difuzijskaKonstanta,
                   int tock);
double prenosStene(const Delo& d, double difuzijskaKonstanta);

// One conduit's row of the report's link results (report walk for
// "  Link Results", every 18th line): flow / 1000, velocity, depth * 100 in
// profile steps; a flow or velocity not above 0 becomes 1e-4 minus itself.
// Returns 0 when a row with the three numbers was found, 1 when the report
// ends first, 2 when the row is cut (no line end at the end of the file) or
// does not hold three whole finite numbers; the row is then left in `slaba`
// when given and the handle stands just behind it. The outputs are not all
// set on a failure.
int preberiRezultateSWMM(std::FILE* pVhod, int zastavica, double& pretok, double& brzina, double& globina,
                         std::string* slaba = nullptr);

enum class PreskokX;

// What the update step reads for conduit k (counted from 0): its widths with
// the driver's way of reading curves from the project file vhodnifajl, then
// its flow, velocity and depth from the report rezultatiSWMM
// (preberiRezultateSWMM), both continuing from zastavica. Returns 1, with a
// message naming the file and the conduit, when either is missing, or naming
// the file and the line when a line does not hold whole finite numbers or the
// report is cut.
int preberiOdsek(PreskokX preskok, std::FILE* pVhod, std::FILE* pRezultati, int zastavica, int k,
                 const std::string& vhodnifajl, const std::string& rezultatiSWMM, double* profil, int tock,
                 double& pretok, double& brzina, double& rast);

// "V vrstici N datoteke IME ni pravih števil: VRSTICA" (or that the file is
// cut) for the line just read from f, on a line of its own, as the profile
// drivers print their step failures.
void izpisiSlaboVrstico(std::FILE* f, const std::string& ime, const std::string& vrstica);

// ---------------------------------------------------------------- project file

// How the X value of a curve line is passed over when the widths are read.
enum class PreskokX {
    // profnet: as a word.
    kotBeseda,
    // profchan: as a number; a line whose X is not a number fails the curve.
    kotStevilo,
};

// The next conduit's `tock` widths (the Y values) from [CURVES]; a curve's
// first line is name, type, X, Y, the others name, X, Y. Handed a flag of 0 it
// first looks for the section; handed the flag of a caller inside [CURVES] it
// continues with the next curve. Stores at most `tock` values. Returns 0 when
// exactly `tock` widths stood before the next non-data line (or the end of the
// file), 1 when the curve is shorter or longer than that or a value is not a
// whole finite number. The first line with such a value is left in
// `slaba` with its number in the file in `stevilkaSlabe`, when given (the
// number stays 0 when every value was a number).
int preberiKrivuljo(std::FILE* pVhod, double zastavica, double* profil, int tock, PreskokX preskok,
                    std::string* slaba = nullptr, int* stevilkaSlabe = nullptr);

// A point line of [CURVES] with the width `sirina` in place of its Y value: a
// curve's first line (name, type, X, Y: four tokens or more) as
// "%s\t%s\t%lg\t%lg\n", the others (name, X, Y) as "%s\t%lg\t%lg\n". The name
// and the type are left in struna1 and struna2. Empty when the line does not
// hold its X and Y as whole finite numbers.
std::optional<std::string> novaTockaKrivulje(const std::string& vrstica, double sirina, std::string& struna1,
                                             std::string& struna2);

// The eight fields of an [INFLOWS] line: node, constituent, time series and
// type (struna1 to struna4), the two factors and the baseline (inf1 to inf3)
// and the pattern (inf4). False when a field is missing or not a whole finite
// number.
bool preberiDotok(const std::string& vrstica, std::string& struna1, std::string& struna2, std::string& struna3,
                  std::string& struna4, double& inf1, double& inf2, double& inf3, int& inf4);

// An [INFLOWS] line written back with the baseline `osnova`:
// "%s\t%s\t%s\t%s\t%lg\t%lg\t%lg\t%d\n".
std::string zapisiDotok(const std::string& struna1, const std::string& struna2, const std::string& struna3,
                        const std::string& struna4, double inf1, double inf2, double osnova, int inf4);

// True when every one of the n values from a is a finite number.
bool vseKoncne(const double* a, int n);

// The sizes of a profile case's project file originput (casefiles::preberiVelikosti):
// 1, with a message, when the file cannot be opened or read, has no conduits,
// its curves and conduits differ in number, or its curves do not have
// tockProfila points; 0 with the counts in v otherwise.
int preberiVelikostiProfilov(const std::string& originput, int tockProfila, casefiles::Velikosti& v);

// 1, with a message naming the settings file, when a profile would have fewer
// than kNajmanjTock points.
int preveriTockProfila(int tockProfila);

// The end of a profile update step, once the project file has been copied
// with its grown curves into pIzhod (the reading handles already closed):
// every curve must have been read whole (krivulj curves, the last with
// zadnjaTock points); then the new file is closed and put in place of
// vhodnifajl (casefiles::zamenjajSKopijo). 1, with a message, on any failure,
// leaving vhodnifajl as it was.
int zakljuciPosodobitev(int krivulj, int steviloLinkov, int zadnjaTock, int tockProfila, casefiles::Fajl& pIzhod,
                        const std::string& izhodnifajl, const std::string& vhodnifajl);

}  // namespace odsek
