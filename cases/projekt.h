// The pieces of a project file that the case writers share: engine options,
// the hot start lines, the salt pollutant, the profile cases' project file,
// and the writer that puts a file in place whole.
#pragma once

#include <string>
#include <vector>

#include "profili.h"

namespace casegen {

// Writes `vsebina` into the file `ime` whole: under a temporary name beside
// it (casefiles::zacasnoIme), flushed to the disk and renamed over it. False
// when any of it failed; the file is then as it was before.
bool zapisi(const std::string& ime, const std::string& vsebina);
std::string napakaPisanja(const std::string& ime);

// [OPTIONS] of the cases: dynamic wave, L/s, offsets as depths, a 5 s routing
// step; the run ends at konecDatum konecCas and reports every korakPorocila.
std::string moznosti(const char* konecDatum, const char* konecCas, const char* korakPorocila);
// [FILES]: SAVE HOTSTART of the file, and USE HOTSTART of it when `beri`.
std::string datoteke(const char* vrociZagon, bool beri);

extern const char* const kOnesnazila;  // [POLLUTANTS]: the salt "sol"
extern const char* const kVzorci;      // [PATTERNS]: pattern 1, all ones
extern const char* const kPorocilo;    // [REPORT]: all nodes and links

// One conduit of a profile case.
struct Odsek {
    int od, do_;
    double dolzina, naklon, hrapavost;
    Druzina druzina;
    Profil profil;
};

// Shape curves C1, C2 ...: X = k / points (a fraction of the 2 m height),
// Y = width / 2 m; a blank line after every curve.
std::string krivulje(const std::vector<Odsek>& odseki);

// The project file of a profile case: nodes 1 .. N with the elevations `dna`,
// the last `izlivov` of them outfalls, the others junctions; conduit i + 1 is
// odseki[i] with curve C(i + 1); [INFLOWS] holds `dotoki`, and `dodatek` goes
// after [REPORT]. Each run lasts 11 report periods (the drivers read the last
// row of 11).
std::string projektProfilov(const char* naslov, const char* konecCas, const char* korakPorocila, const char* vrociZagon,
                            const std::vector<Odsek>& odseki, const std::vector<double>& dna, const std::string& dotoki,
                            int izlivov = 1, const std::string& dodatek = "");

double zaokrozi(double x, double enota);

// Draws length (60-140 m), slope (0.004-0.012), roughness (0.018-0.028) and
// a `tock`-point profile of the family for a conduit from node od to do_.
Odsek odsek(Zreb& z, int od, int do_, Druzina d, int tock = kTock);

// One line per conduit: nodes, family, length, slope, n, widest and floor width.
std::string opisProfilov(const std::vector<Odsek>& odseki);

}  // namespace casegen
