// profnet: the section-profile model on a network of conduits. Every step the
// engine runs on the project file, the update step grows every conduit's
// section profile by dissolution and feeds the dissolved salt into the network
// at the conduit's second node, and the project file is rewritten.
//
// The case's sizes (conduits, nodes, points of a profile) come from its
// project file, its settings from nastavitve.txt in the working folder; with
// neither file saying otherwise they are those of case 17.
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

namespace profnet {

// ---------------------------------------------------------------- the case

// A case's settings and the sizes of its project file, built once by the
// driver. The settings come from a key table (casefiles::kljuciProfnet):
// without one given, its defaults, case 17's.
struct Primer : odsek::PrimerProfila {
    Primer() : Primer(casefiles::Nastavitve(casefiles::kljuciProfnet())) {}
    explicit Primer(const casefiles::Nastavitve& n) : PrimerProfila(n) {}

    // The sizes; the driver reads them from the project file
    // (preberiVelikostiPrimera). Until then those of case 17.
    int steviloLinkov = 22;  // conduits ([CONDUITS], one curve each)
    int steviloVozlov = 22;  // nodes, named 1 to steviloVozlov
};

// The settings from nastavitve.txt in the working folder (keys of
// casefiles::kljuciProfnet()); a missing file keeps every default. 1, with the
// message, when the file is bad or a profile would have fewer than
// odsek::kNajmanjTock points.
int preberiNastavitvePrimera(Primer& primer);

// The conduit and node counts from the project file originput. 1, with a
// message, when the file cannot be opened or read, has no conduits, its
// [CONDUITS] and [XSECTIONS] or its curves and conduits differ in number, or
// its curves do not have primer.tockProfila points.
int preberiVelikostiPrimera(const std::string& originput, Primer& primer);

// The work arrays of a step, allocated once by the driver and reused: the
// section's arrays (sized by the point count), the salt of every node (sized
// by the node count) and the tokens of the line being rewritten.
struct DeloKoraka {
    explicit DeloKoraka(const Primer& primer);

    odsek::Delo odsek;
    std::vector<double> spodnjaKoncentracijaSoli, fiktivniDotokSoli;
    odsek::NiziVrstice nizi;
    odsek::Dna dna;  // the floors, carried from step to step (vrezovanjeDna)
};

// ---------------------------------------------------------------- readers

// Inflow series: one line per step, the inflow and the no-dissolution flag.
// 1 when the file cannot be opened (with a message), has fewer than
// stKorakov lines (without one), or a line does not begin with a whole finite
// inflow not below 0 and a whole integer flag (with a message naming the
// file and the line).
int preberiPretoke(const std::string& pretokiInput, double* pretoki, int* neTopimo, int stKorakov);

// The first and the second node of every conduit, from [CONDUITS] in file
// order. 1 when the file cannot be opened (with a message), a data line of
// [CONDUITS] holds fewer than three tokens (without one), or its nodes are not
// whole integers (with a message naming the file and the line).
int preberiOutlete(const std::string& originput, int* imeOutleta, int* imePravegaOutleta, int steviloLinkov);

// The next conduit's tockProfila widths from [CURVES]. Handed a flag of 0 it
// first looks for the section; handed the flag of a caller inside [CURVES] it
// continues with the next curve. Stores at most tockProfila values. Returns 0
// when exactly tockProfila values stood before the next non-data line (or the
// end of the file), 1 when the curve is shorter or longer than that or a value
// is not a number.
int preberiFajlZaSWMM(std::FILE* pVhod, double zastavica, double* profil, int tockProfila);

// The next node's salt concentration (7th field of its row in the node
// results). Returns 1, leaving koncentracija as it was, when no row is found;
// 2, leaving it as well, when the row is cut (no line end at the end of the
// file) or its 7th field is not a whole finite number. The row is then left
// in `slaba` when given, and the handle stands just behind it.
// A concentration below 0 or above kObsegKoncentracije fails the row as
// well (2), its reason left in `razlog` when given.
int preberiKoncentracijeSWMM(std::FILE* pVhod, int zastavica, double& koncentracija, std::string* slaba = nullptr,
                             std::string* razlog = nullptr);

// ---------------------------------------------------------------- dissolution

// How one conduit's section grows during one step: the wall geometry of
// d.profil, then the dissolved volume (tuStopljeniVolumenZaIzvoz) and the
// grown profile (d.rastProfila), with the case's step length, diffusion
// constant and saturation. stopljeniVolumen is the concentration entering the
// conduit, in the engine's unit of the salt, and so is the dissolved volume
// handed back. The rock's rate law acts at every point
// (kamnina::topljenjeProfila); with the real wall on dolzinaOdseka metres of
// conduit. With the floors cutting down (vrezovanjeDna) the floor dissolves
// too, its width stays and its descent (m) is left in *spustDna when given
// (0 otherwise). Returns 1 when the boundary layer fails its rounding check.
int pogruntejTopljenjeOdseka(double rast, odsek::Delo& d, double BavndariLejerVGrobem, double stopljeniVolumen,
                             double pretok, double& tuStopljeniVolumenZaIzvoz, int neTopimo, const Primer& primer,
                             double dolzinaOdseka = 0, double* spustDna = nullptr);

// ---------------------------------------------------------------- update step

// Rewrites the project file vhodnifajl for the next engine run: every curve
// with its conduit's grown widths, every FLOW inflow with dotok and every other
// inflow with the salt dissolved upstream of its node; writes izhodnifajl and
// puts a checked copy of it in place of vhodnifajl (casefiles::zamenjajSKopijo).
// The case's sizes and model constants come from `primer`, the work arrays
// from `delo`. Returns 1 on any failure, with a message, and then leaves
// vhodnifajl as it was.
int premeljiFajlZaSWMM(const Primer& primer, const std::string& vhodnifajl, const std::string& izhodnifajl,
                       const std::string& rezultatiSWMM, double dotok, int neTopimo, const int* imeOutleta,
                       const int* imePravegaOutleta, DeloKoraka& delo);

// ---------------------------------------------------------------- driver

// The whole run of the case in the working directory (its settings file and
// project file; case 17 when neither says otherwise); the exit status.
int glavniProgram();

}  // namespace profnet
