// The pipe-network driver: 220 circular conduits joined at 121 nodes that
// widen and cut downwards as the flowing water dissolves their walls.
//
// The arrays are allocated once by the driver and handed down as spans; the
// counts that go with them are passed as well, in the order the functions have
// always had, so that each piece is easy to find. Conduit k is the k-th line of
// [CONDUITS] and of [XSECTIONS] and the k-th link of the report; node n (named
// 1 to 121 in the case files) has index n - 1.
#pragma once

#include <cstdio>
#include <span>
#include <string>

namespace pipenet {

// ---------------------------------------------------------------- readers

// Inflow matrix: one value per line, stKorakov * steviloVozlov lines; entry
// s * steviloVozlov + j is the j-th water inflow of step s. 1 when the file
// cannot be opened, is too short, or a line does not begin with a whole
// finite inflow not below 0 (with a message naming the file and the line).
int preberiPretoke(std::span<double> aPretoki, int stKorakov, int steviloVozlov, int vrstica,
                   const std::string& pretokiInput);

// Conduit list of [CONDUITS]: aImeOutleta[k] is the To node of conduit k,
// aImeOutleta[steviloLinkov + k] its From node, aDolzinaOdseka[k] its length.
// 1 when the file cannot be opened or a conduit line has fewer than 3 fields,
// or nodes that are not whole integers or a length that is not a whole finite
// number (with a message naming the file and the line).
int preberiOutlete(std::span<double> aDolzinaOdseka, std::span<int> aImeOutleta, int steviloLinkov, int vrstica,
                   const std::string& originput);

// Diameters (third field of [XSECTIONS]) of the first stKanalov conduits,
// read from a project file opened at its start. 0, or 1 with a message naming
// the file `ime` and the line when a diameter is not a whole finite number.
int preberiFajlZaSWMM(std::FILE* pVhod, std::span<double> aSirine, int stKanalov, int vrstica,
                      const std::string& ime = "projekta");

// Node depths and concentrations, conduit flows, velocities, depths and flow
// directions from a report opened at its start; every object's results are 8
// lines apart. 1, with a message, when the report does not reach every node
// and every conduit (the engine did not run properly), or a row is cut (no
// line end at the end of the file) or its numbers are not whole finite
// numbers (the message names the report `ime` and the line).
int preberiRezultateSWMM(std::FILE* pVhod, std::span<double> aPretoki, std::span<double> aBrzine,
                         std::span<double> aGlobine, std::span<double> aStopljeniVolumen,
                         std::span<double> aNivojiZaStart, std::span<double> aPretokiZaStart,
                         std::span<int> aSmeriToka, int stKanalov, int stVozlov, int vrstica,
                         const std::string& ime = "poročila");

// ---------------------------------------------------------------- dissolution

// One circular conduit: dissolution rate, diameter growth and incision of the
// invert in one step. Always 0.
int pogruntejTopljenjeCevi(double& vrez, double& rastPremera, double& pravoTopljenje, double polmer, double Blayer,
                           double difuzijskaKonstanta, double zalitiDel, double razmerjeVolumnov,
                           double stopljeniVolumen, double dolzinaOdseka, double trajanjeKoraka, double pretokVode,
                           double alfaEs);

// All conduits: growth and incision per conduit, salt inflow per node (1000 x
// the rates of the conduits draining into it). 1 when a conduit names a node
// outside 1..steviloVozlov.
int poskrbiZaPresek(std::span<double> aVrez, std::span<double> aHitrostRasti, std::span<double> aFiktivniDotokSoli,
                    std::span<const double> aPretoki, std::span<const double> aBrzine,
                    std::span<const double> aGlobine, std::span<const double> aSirine,
                    std::span<const double> aStopljeniVolumen, std::span<const double> aDolzinaOdseka,
                    std::span<const int> aSmeriToka, std::span<const int> aImeOutleta, int steviloVozlov,
                    int steviloLinkov, double difuzijskaKonstanta, double razmerjeVolumnov, double trajanjeKoraka,
                    double alfaEs);

// ---------------------------------------------------------------- update step

// Rewrites one [INFLOWS] line in place: a FLOW line takes the next value of the
// inflow matrix (kateriDotok rises by one), any other line its node's salt
// inflow. 1, with a message naming the line, when the line is too short to
// scan, names a node that does not exist, runs past the matrix, or would get
// a baseline that is not a finite number.
int poskrbiZaDotok(std::string& InString, int& kateriDotok, std::span<const double> aPretoki,
                   std::span<const double> aFiktivniDotokSoli);

// One step: reads the diameters and the report, dissolves, writes izhodnifajl
// with the grown conduits and new inflows and hitrostirasti with the growth
// velocities, and puts a checked copy of izhodnifajl in place of vhodnifajl
// (casefiles::zamenjajSKopijo). 0, or 1 with a message on any failure;
// vhodnifajl then stays as it was.
int premeljiFajlZaSWMM(std::span<double> aFiktivniDotokSoli, std::span<double> aStopljeniVolumen,
                       std::span<double> aSirine, std::span<double> aVrez, std::span<double> aHitrostiRasti,
                       std::span<double> aPretokiLinkov, std::span<double> aBrzine, std::span<double> aGlobine,
                       std::span<double> aNivojiZaStart, std::span<double> aPretokiZaStart,
                       std::span<int> aSmeriToka, std::span<const double> aPretoki, double difuzijskaKonstanta,
                       double razmerjeVolumnov, double trajanjeKoraka, int steviloVozlov, int steviloLinkov,
                       int vrstica, int korak, std::span<const double> aDolzinaOdseka,
                       std::span<const int> aImeOutleta, const std::string& vhodnifajl,
                       const std::string& izhodnifajl, const std::string& rezultatiSWMM,
                       const std::string& hitrostirasti, double alfaEs, double razmerjeCasov);

// ---------------------------------------------------------------- driver

// The whole run of case 21 in the current directory; the result is the exit
// status of the program (0 after a complete run).
int glavni();

}  // namespace pipenet
