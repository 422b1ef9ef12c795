// profnet: the section-profile model on a network of conduits. Every step the
// engine runs on the project file, the update step grows every conduit's
// 200-point section profile by dissolution and feeds the dissolved salt into
// the network at the conduit's second node, and the project file is rewritten.
#pragma once

#include <cstdio>
#include <string>

namespace profnet {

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

// The next conduit's 200 widths from [CURVES]. Handed a flag of 0 it first
// looks for the section; handed the flag of a caller inside [CURVES] it
// continues with the next curve. Stores at most 200 values. Returns 0 when
// exactly 200 values stood before the next non-data line (or the end of the
// file), 1 when the curve is shorter or longer than that or a value is not a
// number.
int preberiFajlZaSWMM(std::FILE* pVhod, double zastavica, double* profil);

// The next node's salt concentration (7th field of its row in the node
// results). Returns 1, leaving koncentracija as it was, when no row is found;
// 2, leaving it as well, when the row is cut (no line end at the end of the
// file) or its 7th field is not a whole finite number. The row is then left
// in `slaba` when given, and the handle stands just behind it.
int preberiKoncentracijeSWMM(std::FILE* pVhod, int zastavica, double& koncentracija, std::string* slaba = nullptr);

// ---------------------------------------------------------------- dissolution

// How one conduit's section grows during one step: the wall geometry, then
// the dissolved volume (tuStopljeniVolumenZaIzvoz) and the grown profile
// (rastProfila). stopljeniVolumen is the concentration entering the conduit.
// Returns 1 when the boundary layer fails its rounding check.
int pogruntejTopljenjeOdseka(double rast, const double* profil, double* rastProfila, int* tipRasti, double* kozinusi,
                             double* sinusi, double* pji, double* Blayer, double* mokrota, double* smerniFaktor,
                             double* x, double* y, double BavndariLejerVGrobem, double stopljeniVolumen,
                             double pretok, double& tuStopljeniVolumenZaIzvoz, int neTopimo, double trajanjeKoraka,
                             double difuzijskaKonstanta, double razmerjeVolumnov);

// ---------------------------------------------------------------- update step

// Rewrites the project file vhodnifajl for the next engine run: every curve
// with its conduit's grown widths, every FLOW inflow with dotok and every other
// inflow with the salt dissolved upstream of its node; writes izhodnifajl and
// puts a checked copy of it in place of vhodnifajl (casefiles::zamenjajSKopijo).
// Returns 1 on any failure, with a message, and then leaves vhodnifajl as it
// was.
int premeljiFajlZaSWMM(const std::string& vhodnifajl, const std::string& izhodnifajl, const std::string& rezultatiSWMM,
                       double dotok, int neTopimo, int steviloLinkov, int steviloVozlov, const int* imeOutleta,
                       const int* imePravegaOutleta, double trajanjeKoraka, double difuzijskaKonstanta,
                       double razmerjeVolumnov, int vrstica, int* tipRasti, std::string& struna1,
                       std::string& struna2, std::string& struna3, std::string& struna4, std::string& InString,
                       double* profil, double* rastProfila, double* kozinusi, double* sinusi, double* pji,
                       double* Blayer, double* mokrota, double* smerniFaktor, double* x, double* y,
                       double* spodnjaKoncentracijaSoli, double* fiktivniDotokSoli);

// ---------------------------------------------------------------- driver

// The whole run of case 17 in the working directory; the exit status.
int glavniProgram();

}  // namespace profnet
