// The floor of a section that dissolves and cuts down (vadose entrenchment),
// shared by both profile drivers when the setting vrezovanjeDna is 1.
//
// The floor is the bottom edge of the section, as wide as point 0. It
// dissolves by the walls' transfer law: its own boundary layer from the wet
// fraction around the floor's middle, and as a strip of its own in the wall's
// sums (dnoOdseka). Its retreat lowers it; the walls stay where they are in
// space, and what opens below the old floor is as wide as the floor.
//
// The representation keeps the profile's spacing and point count: the floor's
// descent is carried as a remainder below point 0 (at most one height step),
// and each whole height step of it shifts the profile up by one point (the
// new point 0 as wide as the floor, the top point dropped) and lowers the
// conduit's invert by that step through its offsets in [CONDUITS]. The
// section's rock is then the profile's area plus the floor's width times the
// remainder, so a step adds exactly what its dissolution gave the floor and
// the walls; the only other change is the void of the dropped top point
// (tracked in izgubaVrha).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "odsek.h"

namespace odsek {

// Makes the floor a dissolving strip of the section whose geometry d already
// holds (geometrijaOdseka): when the water stands above it (rast > 0) and it
// is open (d.profil[0] > nula), point 0 dissolves, with the boundary layer of
// the floor's middle (the wet-fraction construction of mejnaPlast at (0, 0))
// and a direction factor of 2 h / width: its strip then has the area of the
// floor, width times the conduit's length. Returns 1 (after the
// rounding-failure message) when the boundary layer fails.
int dnoOdseka(double rast, Delo& d, double BavndariLejerVGrobem, double korakVisine);

// The floor's descent (m) from the growth the wall's rule gave point 0
// (its "width" growth rast0): rast0 * h / width, so that the floor's area
// gained, width times descent, is h * rast0 like every wall point's.
double spustIzRasti(double rast0, double sirinaDna, double korakVisine);

// The floors of a run's conduits, carried from step to step.
struct Dna {
    std::vector<double> vhod, izhod;  // the starting offsets in [CONDUITS] (m)
    std::vector<double> ostanek;      // descent below point 0 not yet a whole step (m)
    std::vector<double> spust;        // the floor's descent so far (m)
    std::vector<int> premikov;        // whole steps the profile was shifted
    std::vector<double> izgubaVrha;   // void of the dropped top points (m2)
};

// The comment line under a conduit's line in [CONDUITS] that carries its
// floor from step to step and from run to run (the engine skips it):
// ";;dno SPUST OSTANEK PREMIKOV IZGUBAVRHA".
constexpr const char* kOznakaDna = ";;dno";

// The floors of the first steviloLinkov conduits of [CONDUITS] in
// originput: each conduit's carried floor from its ";;dno" line (none: a
// floor that has not moved yet), and its starting offsets, those of its line
// (6th and 7th field) raised by the whole steps it was shifted. 1, with a
// message naming the file and the line, when they cannot be read.
int preberiOdmike(const std::string& originput, int steviloLinkov, Dna& dna, double korakVisine);

// Adds conduit k's descent of this step to its floor and shifts the grown
// profile rast (tock widths) up by one point for every whole height step.
void spustiDno(Dna& dna, int k, double spust, double* rast, int tock, double korakVisine);

// A [CONDUITS] data line of conduit k with its offsets lowered by the
// conduit's shifts: the fields joined by single spaces, the offsets as %.10g,
// and under it the ";;dno" line of its floor (values as %.17g).
// No line, after a message naming the conduit, when a floor would cut below
// its node or the line has fewer than seven fields.
std::optional<std::string> vrsticaKanala(const Dna& dna, int k, const std::string& vrstica, double korakVisine);

// The floors as the file "dna.txt" holds them after every update step: a
// comment line, then one line per conduit: its number, the descent (m), the
// remainder below point 0 (m), the whole steps shifted, the dropped top void
// (m2) and the offsets now in [CONDUITS] (m), printed with %.10g.
std::string opisDna(const Dna& dna, double korakVisine);

// Writes opisDna whole as "dna.txt" in the working folder: 0, or 1 after a
// message.
int zapisiDna(const Dna& dna, double korakVisine);

}  // namespace odsek
