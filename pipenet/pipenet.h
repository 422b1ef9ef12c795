// The pipe-network driver: circular conduits joined at nodes (220 and 121 in
// the shipped maze, primer21) that widen and cut downwards as the flowing
// water dissolves their walls.
//
// The driver counts the conduits and nodes in the case's project file, reads
// the case's settings (nastavitve.txt, casefiles::kljuciPipenet) into a
// Primer, and allocates the conduits' and the nodes' arrays once (Kanali,
// Vozli). The readers take spans and counts; the dissolution and the update
// step take the arrays and the settings. Conduit k is the k-th line of
// [CONDUITS] and of [XSECTIONS] and the k-th link of the report; node n (named
// 1 to steviloVozlov in the case files) has index n - 1.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "casefiles.h"
#include "cikel.h"
#include "kamnina.h"
#include "nastavitve.h"

namespace pipenet {

// ---------------------------------------------------------------- the case

// A case's settings and sizes, built once by the driver. The settings come
// from a key table (casefiles::kljuciPipenet): without one given, its
// defaults, those of the shipped maze primer21.
struct Primer : casefiles::SkupneNastavitve {
    Primer() : Primer(casefiles::Nastavitve(casefiles::kljuciPipenet())) {}
    explicit Primer(const casefiles::Nastavitve& n)
        : SkupneNastavitve(n), alfaEs(kamnina.alfaEs), razmerjeCasov(n.stevilo("razmerjeCasov")) {
        casKoraka = trajanjeKoraka * razmerjeCasov;  // the growth written stands for this time
    }

    double alfaEs;         // surface rate k1/c_eq of the rock (m/s): the key alfaEs or the rock's preset
    double razmerjeCasov;  // growth written per step, times the growth velocity
    // The sizes; the driver reads them from the project file (preberiPrimer).
    // Until then those of primer21.
    int steviloLinkov = 220;            // conduits of the project file
    int steviloVozlov = 121;            // nodes of the project file
    int vrstica = casefiles::kVrstica;  // read limit of a text line
};

// The arrays of the conduits, each of steviloLinkov values (aImeOutleta of
// twice as many: the To nodes, then the From nodes).
struct Kanali {
    std::vector<int> aImeOutleta;
    std::vector<double> aDolzinaOdseka, aSirine, aPretokiLinkov, aBrzine, aGlobine, aPretokiZaStart, aHitrostiRasti,
        aVrez;
    std::vector<int> aSmeriToka;
    explicit Kanali(int steviloLinkov);
};

// The arrays of the nodes, each of steviloVozlov values.
struct Vozli {
    std::vector<double> aNivojiZaStart, aStopljeniVolumen, aFiktivniDotokSoli;
    explicit Vozli(int steviloVozlov);
};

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
                         std::span<double> aNivojiZaStart, std::span<double> aPretokiZaStart, std::span<int> aSmeriToka,
                         int stKanalov, int stVozlov, int vrstica, const std::string& ime = "poročila");

// ---------------------------------------------------------------- dissolution

// One circular conduit: dissolution rate, diameter growth and incision of the
// invert in one step. Always 0.
int pogruntejTopljenjeCevi(double& vrez, double& rastPremera, double& pravoTopljenje, double polmer, double Blayer,
                           double difuzijskaKonstanta, double zalitiDel, double razmerjeVolumnov,
                           double stopljeniVolumen, double dolzinaOdseka, double trajanjeKoraka, double pretokVode,
                           double alfaEs);

// The same under the rate law z (its c_eq and alfaEs in place of
// razmerjeVolumnov and alfaEs): transport, the linear law as above, or the
// switch integrated along the wetted wall. With pravaPloscina the diameter
// grows so that the section's area gained times the length is the step's
// dissolved volume exactly (the shipped growth is its first order,
// 2 V / (pi d L), which gains more by the fraction growth / (2 d)).
int pogruntejTopljenjeCevi(double& vrez, double& rastPremera, double& pravoTopljenje, double polmer, double Blayer,
                           double difuzijskaKonstanta, double zalitiDel, double stopljeniVolumen, double dolzinaOdseka,
                           double trajanjeKoraka, double pretokVode, const kamnina::ZakonRaztapljanja& z,
                           bool pravaPloscina = false);

// All conduits: growth (k.aHitrostiRasti) and incision (k.aVrez) per conduit
// from its flow, velocity, depth, diameter, length and direction, salt inflow
// per node (v.aFiktivniDotokSoli: 1000 x the rates of the conduits draining
// into it) from the upstream nodes' concentrations (v.aStopljeniVolumen); the
// counts and model constants are those of p. 1 when a conduit names a node
// outside 1..steviloVozlov.
int poskrbiZaPresek(Kanali& k, Vozli& v, const Primer& p);

// ---------------------------------------------------------------- update step

// Rewrites one [INFLOWS] line in place: a FLOW line takes the next value of the
// inflow matrix (kateriDotok rises by one), any other line its node's salt
// inflow. 1, with a message naming the line, when the line is too short to
// scan, names a node that does not exist, runs past the matrix, or would get
// a baseline that is not a finite number.
int poskrbiZaDotok(std::string& InString, int& kateriDotok, std::span<const double> aPretoki,
                   std::span<const double> aFiktivniDotokSoli);

// The files of one update step.
struct FajliKoraka {
    std::string vhodnifajl;     // the project file, replaced at the end
    std::string izhodnifajl;    // the new project file
    std::string rezultatiSWMM;  // the engine's report of the step
    std::string hitrostirasti;  // the growth velocities
};

// One step: reads the diameters and the report, dissolves, writes izhodnifajl
// with the grown conduits and new inflows and hitrostirasti with the growth
// velocities, and puts a checked copy of izhodnifajl in place of vhodnifajl
// (casefiles::zamenjajSKopijo). aPretoki is the inflow matrix; the step takes
// its row korak. k.aDolzinaOdseka and k.aImeOutleta hold the conduit list
// (preberiOutlete). 0, or 1 with a message on any failure; vhodnifajl then
// stays as it was.
int premeljiFajlZaSWMM(Kanali& k, Vozli& v, std::span<const double> aPretoki, const Primer& p, int korak,
                       const FajliKoraka& f);

// ---------------------------------------------------------------- driver

// The case in the current folder: settings from nastavitve.txt, sizes from
// the project file primer<stFajla>.inp. 0, or the exit status with the
// message printed: 1 for bad settings, 2 for a project file that cannot be
// read or whose sections disagree.
int preberiPrimer(Primer& p);

// Conduit ends that name no node (outside 1..steviloVozlov): 0, or 1 with a
// message naming the first such conduit.
int preveriVozlisca(std::span<const int> aImeOutleta, int steviloLinkov, int steviloVozlov);

// The whole run of the case in the current directory; the result is the exit
// status of the program (0 after a complete run).
int glavni();

}  // namespace pipenet
