// profchan: the section-profile model along one channel of 15 conduits. The
// dissolved concentration is carried from each conduit into the next; every
// 5000th step the project file and the report are kept as snapshots for
// meshreel.
#pragma once

#include <cstdio>
#include <string>

namespace profchan {

// Conduits of the channel.
constexpr int kOdsekov = 15;

// Inflow series: the first number of every line, one line per step. 1 when
// the file cannot be opened (with a message), has fewer than stKorakov lines
// (without one), or a line does not begin with a whole finite inflow not
// below 0 (with a message naming the file and the line).
int preberiPretoke(const std::string& pretokiInput, double* pretoki, int stKorakov);

// The next conduit's 200 widths from [CURVES] (the X value is skipped as a
// number). Handed a flag of 0 it first looks for the section; handed the flag
// of a caller inside [CURVES] it continues with the next curve. Stores at most
// 200 values; returns 0 when exactly 200 numbers stood before the next
// non-data line (or the end of the file), 1 otherwise.
int preberiFajlZaSWMM(std::FILE* pVhod, double zastavica, double* profil);

// One conduit's growth in one step. stopljeniVolumen is the concentration of
// the water entering the conduit and, on return, of the water leaving it.
// Returns 1 when the boundary layer fails its rounding check (nothing is then
// changed).
int pogruntejTopljenjeOdseka(double rast, const double* profil, double* rastProfila, int* tipRasti, double* kozinusi,
                             double* sinusi, double* pji, double* Blayer, double* mokrota, double* smerniFaktor,
                             double* x, double* y, double BavndariLejerVGrobem, double& stopljeniVolumen,
                             double pretok);

// Rewrites the project file for the next engine run: every curve with its
// conduit's grown widths, every inflow with dotok; writes izhodnifajl, puts a
// checked copy of it in place of vhodnifajl (casefiles::zamenjajSKopijo) and
// prints the concentration leaving the channel.
// Returns 1 on any failure, with a message, leaving vhodnifajl as it was.
int premeljiFajlZaSWMM(const std::string& vhodnifajl, const std::string& izhodnifajl, const std::string& rezultatiSWMM,
                       double dotok);

// The whole run of case 12 in the working directory; the exit status
// (0, or 1 inflow series or update step, 5 project snapshot, 6 report snapshot).
int glavniProgram();

}  // namespace profchan
