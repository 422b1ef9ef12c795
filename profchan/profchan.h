// profchan: the section-profile model along one channel of conduits. The
// dissolved concentration is carried from each conduit into the next; on the
// saving steps the project file and the report are kept as snapshots for
// meshreel.
//
// The case's sizes (conduits, points of a profile) come from its project
// file, its settings from nastavitve.txt in the working folder; with neither
// file saying otherwise they are those of case 12.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "casefiles.h"
#include "dno.h"
#include "kamnina.h"
#include "nastavitve.h"
#include "odsek.h"
#include "projekt_profilov.h"

namespace profchan {

// ---------------------------------------------------------------- the case

// A case's settings and the sizes of its project file, built once by the
// driver. The settings come from a key table (casefiles::kljuciProfchan):
// without one given, its defaults, case 12's.
struct Primer : odsek::PrimerProfila {
    Primer() : Primer(casefiles::Nastavitve(casefiles::kljuciProfchan())) {}
    explicit Primer(const casefiles::Nastavitve& n) : PrimerProfila(n) {}

    // The size; the driver reads it from the project file
    // (preberiVelikostiPrimera). Until then that of case 12.
    int steviloLinkov = 15;  // conduits ([CONDUITS], one curve each, in flow order)
};

// The settings from nastavitve.txt in the working folder (keys of
// casefiles::kljuciProfchan()); a missing file keeps every default. 1, with
// the message, when the file is bad, a profile would have fewer than
// odsek::kNajmanjTock points, or no step is a saving step.
int preberiNastavitvePrimera(Primer& primer);

// The conduit count from the project file originput. 1, with a message, when
// the file cannot be opened or read, has no conduits, its [CONDUITS] and
// [XSECTIONS] or its curves and conduits differ in number, or its curves do
// not have primer.tockProfila points.
int preberiVelikostiPrimera(const std::string& originput, Primer& primer);

// The work arrays of a step, allocated once by the driver and reused for
// every conduit and step: the section's arrays (sized by the point count)
// and the tokens of the line being rewritten.
struct DeloKoraka {
    explicit DeloKoraka(const Primer& primer) : odsek(primer.tockProfila), dna(primer.dna) {}

    odsek::Delo odsek;
    odsek::NiziVrstice nizi;
    odsek::Dna dna;  // the floors, carried from step to step (vrezovanjeDna)
};

// ---------------------------------------------------------------- readers

// Inflow series: the first number of every line, one line per step. 1 when
// the file cannot be opened (with a message), has fewer than stKorakov lines
// (without one), or a line does not begin with a whole finite inflow not
// below 0 (with a message naming the file and the line).
int preberiPretoke(const std::string& pretokiInput, double* pretoki, int stKorakov);

// The next conduit's tockProfila widths from [CURVES] (the X value is skipped
// as a number). Handed a flag of 0 it first looks for the section; handed the
// flag of a caller inside [CURVES] it continues with the next curve. Stores
// at most tockProfila values; returns 0 when exactly tockProfila numbers
// stood before the next non-data line (or the end of the file), 1 otherwise.
int preberiFajlZaSWMM(std::FILE* pVhod, double zastavica, double* profil, int tockProfila);

// ---------------------------------------------------------------- dissolution

// One conduit's growth in one step: the wall geometry of d.profil, the
// concentration after the conduit and the grown profile d.rastProfila, with
// the case's diffusion constant, saturation and step length.
// stopljeniVolumen is the concentration of the water entering the conduit
// and, on return, of the water leaving it. Returns 1 when the boundary layer
// fails its rounding check (nothing is then changed). The rock's rate law
// acts at every point (kamnina::topljenjeProfilaKanala); with the real wall
// on dolzinaOdseka metres of conduit. With the floors cutting down
// (vrezovanjeDna) the floor dissolves too, its width stays and its descent
// (m) is left in *spustDna when given (0 otherwise).
int pogruntejTopljenjeOdseka(double rast, odsek::Delo& d, double BavndariLejerVGrobem, double& stopljeniVolumen,
                             double pretok, const Primer& primer, double dolzinaOdseka = 0, double* spustDna = nullptr);

// ---------------------------------------------------------------- update step

// Rewrites the project file for the next engine run: every curve with its
// conduit's grown widths, every inflow with dotok; writes izhodnifajl, puts a
// checked copy of it in place of vhodnifajl (casefiles::zamenjajSKopijo) and
// prints the concentration leaving the channel. The case's sizes and model
// constants come from `primer`, the work arrays from `delo`.
// Returns 1 on any failure, with a message, leaving vhodnifajl as it was.
int premeljiFajlZaSWMM(const Primer& primer, const std::string& vhodnifajl, const std::string& izhodnifajl,
                       const std::string& rezultatiSWMM, double dotok, DeloKoraka& delo);

// ---------------------------------------------------------------- driver

// The whole run of the case in the working directory (its settings file and
// project file; case 12 when neither says otherwise); the exit status (0, or
// 1 settings, sizes, inflow series or update step, 5 project snapshot, 6
// report snapshot).
int glavniProgram();

}  // namespace profchan
