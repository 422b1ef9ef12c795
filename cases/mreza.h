// The 11 x 11 maze of the pipe case primer21: node numbering, conduits,
// floor levels and the drawing positions shared by the project file and the
// template drawing.
#pragma once

#include <string>
#include <vector>

#include "profili.h"

namespace casegen {

struct Vozel {
    int stolpec = 0, vrsta = 0;  // grid position; row 10 is the far edge, row 0 the springs' edge
    double dno = 0;               // invert elevation, m
    bool izvir = false;           // an outfall (spring)
    bool ponor = false;           // a sinking stream on the far edge
};

struct Kanal {
    int od = 0, do_ = 0;          // node numbers (1-based), From and To
    double dolzina = 0;           // m
    double hrapavost = 0;         // Manning's n
    double zamikVhod = 0, zamikIzhod = 0;  // offsets above the node inverts, m
    double premer = 0;            // diameter, m
};

struct Mreza {
    std::vector<Vozel> vozli;     // index n - 1 is node n
    std::vector<Kanal> kanali;    // in the order of the project file
};

constexpr int kStranica = 11;
constexpr int kVozlov = kStranica * kStranica;       // 121
constexpr int kKanalov = 2 * kStranica * (kStranica - 1);  // 220

// The maze, drawn from a fixed seed: the same on every machine.
Mreza narediMrezo(std::uint64_t seme);

// Recharge of node n (L/s) in every step: sinking streams and diffuse
// recharge at the junctions, nothing at the springs.
double napajanje(const Mreza& m, int n);

}  // namespace casegen
