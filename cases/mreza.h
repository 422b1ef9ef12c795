// The maze of the pipe cases: node numbering, conduits, floor levels and the
// drawing positions shared by the project file and the template drawing.
// primer21 is the 11 x 11 maze of the defaults; `casegen maze` makes others.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "profili.h"

namespace casegen {

struct Vozel {
    int stolpec = 0, vrsta = 0;  // grid position; the last row is the far edge, row 0 the springs' edge
    double dno = 0;              // invert elevation, m
    bool izvir = false;          // an outfall (spring)
    bool ponor = false;          // a sinking stream on the far edge
};

struct Kanal {
    int od = 0, do_ = 0;                   // node numbers (1-based), From and To
    double dolzina = 0;                    // m
    double hrapavost = 0;                  // Manning's n
    double zamikVhod = 0, zamikIzhod = 0;  // offsets above the node inverts, m
    double premer = 0;                     // diameter, m
};

// What a maze is made of; the defaults give primer21.
struct ParametriLabirinta {
    int vrst = 11, stolpcev = 11;  // junctions across and along (springs included)
    double razmik = 100;           // m between neighbouring junctions; lengths 0.8 to 1.25 of it
    double premerMin = 0.05;       // diameters log-uniform in [premerMin, premerMax), m
    double premerMax = 0.15;
    double premerPonora = 0.10;  // ... from this at the sinking streams
    double premerIzvira = 0.3;   // the conduit of each spring
    double dotokPonora = 0.3;    // recharge of each of the three sinking streams, L/s
    double dotok = 0.01;         // recharge of every other junction, L/s
    std::uint64_t seme = 21;     // the seed of every drawn value
    int stFajla = 21;            // the case's number in its file names
};

struct Mreza {
    std::vector<Vozel> vozli;   // index n - 1 is node n
    std::vector<Kanal> kanali;  // in the order of the project file
    ParametriLabirinta p;       // what it was made of
};

constexpr int kStranica = 11;
constexpr int kVozlov = kStranica * kStranica;             // 121
constexpr int kKanalov = 2 * kStranica * (kStranica - 1);  // 220

// Why a maze of these parameters cannot be made ("" when it can): sizes
// below 4 x 4 or above 200 x 200, diameters, spacing or recharge that are
// not positive numbers in order.
std::string preveriParametre(const ParametriLabirinta& p);

// The maze, drawn from the parameters' seed: the same on every machine.
// Springs at the two near corners, three sinking streams on the far edge;
// the grid less the vertical conduit at each spring (an outfall takes one
// link), plus two diagonals inside: 2 R C - R - C conduits.
Mreza narediMrezo(const ParametriLabirinta& p);
// primer21's maze with another seed.
Mreza narediMrezo(std::uint64_t seme);

// Recharge of node n (L/s) in every step: sinking streams and diffuse
// recharge at the junctions, nothing at the springs.
double napajanje(const Mreza& m, int n);

}  // namespace casegen
