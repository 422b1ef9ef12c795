// Wall geometry of one conduit's section, shared by both profile drivers
// (profnet and profchan): which profile points dissolve, the closed outline of
// the section, the boundary layer of every dissolving point corrected by the
// shape of the wall around it, the direction factor of every point, and the
// transfer of the whole wall. What the two drivers read and rewrite in their
// case files is in projekt_profilov.h.
//
// A section profile is n widths (the setting tockProfila), width k
// at height k/n of the section. The right wall is the polyline (width/2, k/n),
// the left wall its mirror image; with the top and the bottom edge they close
// a polygon of 2n edges.
#pragma once

#include <vector>

namespace odsek {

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

// The angle (radians, before any turn by 2 pi) that the part of the circle of
// radius r around (px, py) inside the outline spans, from where the circle
// crosses the edges; kolikokratjenot counts its entries less its exits.
double kotVKrogu(double px, double py, double r, const double* kozinusi, const double* sinusi, const double* pji,
                 const double* x, const double* y, int robov, int& kolikokratjenot);

// The boundary layer of every point: five passes of the fixed-point iteration
// Blayer = BavndariLejerVGrobem / mokrota, where mokrota is the part of the
// circle of radius Blayer around the point that lies inside the section, as
// an angle over pi. Returns 1 (after printing the rounding-failure message)
// when the outline enters a circle a different number of times than it leaves.
int mejnaPlast(const int* tipRasti, const double* kozinusi, const double* sinusi, const double* pji, double* Blayer,
               double* mokrota, const double* x, const double* y, double BavndariLejerVGrobem, int tock);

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
    explicit Delo(int tock);

    int tock;   // points of a profile
    int robov;  // edges of the closed outline, 2 * tock
    std::vector<double> profil, rastProfila;
    std::vector<int> tipRasti;
    std::vector<double> kozinusi, sinusi, pji;          // robov each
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

}  // namespace odsek
