// What the two profile drivers (profnet and profchan) read and write in their
// case files alike: the settings and the sizes of a case, a conduit's curve
// in the project file and its row in the report, the curve and inflow lines
// the update step rewrites, and the end of the update step.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "casefiles.h"
#include "cikel.h"
#include "dno.h"
#include "dolzine.h"
#include "kamnina.h"
#include "nastavitve.h"

namespace odsek {

// ---------------------------------------------------------------- the case

// The settings both profile drivers have: the keys of every driver and the
// points of a profile (key tockProfila), from the family's settings `n`.
struct NastavitveProfila : casefiles::SkupneNastavitve {
    explicit NastavitveProfila(const casefiles::Nastavitve& n)
        : SkupneNastavitve(n), tockProfila(n.celo("tockProfila")), vrezovanjeDna(n.celo("vrezovanjeDna") != 0) {}

    int tockProfila;     // points of every section profile
    bool vrezovanjeDna;  // the floors dissolve and cut down (dno.h)
};

// What both profile drivers' cases hold besides their settings, read from the
// project file by preberiVelikostiInStene.
struct PrimerProfila : NastavitveProfila {
    using NastavitveProfila::NastavitveProfila;

    int vrstica = casefiles::kVrstica;  // line read limit of the update step's copy
    // For the transfer on the rock's real wall (kamnina.pravaStena), the
    // conduits' lengths in file order.
    std::vector<double> dolzine;
    // With the floors cutting down (vrezovanjeDna), the conduits' starting
    // offsets and their floors so far.
    Dna dna;
};

// The settings of the family with the keys `kljuci` from nastavitve.txt in
// the working folder (a missing file keeps every default) into p; what a
// driver's case struct adds to them stays as it was. 1, with the message,
// when the file is bad or a profile would have fewer than kNajmanjTock
// points.
int preberiNastavitveProfila(const std::vector<casefiles::Kljuc>& kljuci, NastavitveProfila& p);

// 1, with a message naming the settings file, when a profile would have fewer
// than kNajmanjTock points.
int preveriTockProfila(int tockProfila);

// The sizes of a profile case's project file originput (casefiles::preberiVelikosti):
// 1, with a message, when the file cannot be opened or read, has no conduits,
// its curves and conduits differ in number, or its curves do not have
// tockProfila points; 0 with the counts in v otherwise.
int preberiVelikostiProfilov(const std::string& originput, int tockProfila, casefiles::Velikosti& v);

// The sizes of a profile case (preberiVelikostiProfilov, the conduits into
// primer.steviloLinkov) and what its walls and floors read from the project
// file: the conduits' lengths for the real wall (pravaStena), their offsets for
// floors that cut down (vrezovanjeDna). 1, with the message, when one fails.
template <class Primer>
int preberiVelikostiInStene(const std::string& originput, Primer& primer, casefiles::Velikosti& v) {
    if (preberiVelikostiProfilov(originput, primer.tockProfila, v) != 0) return 1;
    primer.steviloLinkov = v.kanalov;
    if (primer.kamnina.pravaStena && preberiDolzine(originput, primer.dolzine, primer.steviloLinkov) != 0) return 1;
    if (primer.vrezovanjeDna && preberiOdmike(originput, primer.steviloLinkov, primer.dna, kamnina::kKorakVisine) != 0)
        return 1;
    return 0;
}

// ---------------------------------------------------------------- report and curves

// How the X value of a curve line is passed over when the widths are read.
enum class PreskokX {
    // profnet: as a word.
    kotBeseda,
    // profchan: as a number; a line whose X is not a number fails the curve.
    kotStevilo,
};

// One conduit's row of the report's link results (report walk for
// "  Link Results", every 18th line): flow / 1000, velocity, depth * 100 in
// profile steps; a flow or velocity not above 0 becomes 1e-4 minus itself.
// Returns 0 when a row with the three numbers was found, 1 when the report
// ends first, 2 when the row is cut (no line end at the end of the file) or
// does not hold three whole finite numbers in their ranges (kObsegPretoka,
// kObsegHitrosti, kObsegGlobine); the row is then left in `slaba` and the
// reason of a value out of its range in `razlog` when given, and the handle
// stands just behind it. The outputs are not all
// set on a failure.
int preberiRezultateSWMM(std::FILE* pVhod, int zastavica, double& pretok, double& brzina, double& globina,
                         std::string* slaba = nullptr, std::string* razlog = nullptr);

// What the update step reads for conduit k (counted from 0): its widths with
// the driver's way of reading curves from the project file vhodnifajl, then
// its flow, velocity and depth from the report rezultatiSWMM
// (preberiRezultateSWMM), both continuing from zastavica. Returns 1, with a
// message naming the file and the conduit, when either is missing, or naming
// the file and the line when a line does not hold whole finite numbers or the
// report is cut.
//
// With `tocke` the curve's points are kept there as well (preberiKrivuljo),
// for the copy pass.
struct TockaKrivulje;
int preberiOdsek(PreskokX preskok, std::FILE* pVhod, std::FILE* pRezultati, int zastavica, int k,
                 const std::string& vhodnifajl, const std::string& rezultatiSWMM, double* profil, int tock,
                 double& pretok, double& brzina, double& rast, std::vector<TockaKrivulje>* tocke = nullptr);

// "V vrstici N datoteke IME ni pravih števil: VRSTICA" (or that the file is
// cut) for the line just read from f, on a line of its own, as the profile
// drivers print their step failures.
// With `razlog` (Bralnik::razlog) "V vrstici N datoteke IME je RAZLOG: VRSTICA".
void izpisiSlaboVrstico(std::FILE* f, const std::string& ime, const std::string& vrstica,
                        const std::string& razlog = "");

// The next conduit's `tock` widths (the Y values) from [CURVES]; a curve's
// first line is name, type, X, Y, the others name, X, Y. Handed a flag of 0 it
// first looks for the section; handed the flag of a caller inside [CURVES] it
// continues with the next curve. Stores at most `tock` values. Returns 0 when
// exactly `tock` widths stood before the next non-data line (or the end of the
// file), 1 when the curve is shorter or longer than that or a value is not a
// whole finite number. The first line with such a value is left in
// `slaba` with its number in the file in `stevilkaSlabe`, when given (the
// number stays 0 when every value was a number).
//
// With `tocke`, each stored point is also kept in (*tocke)[i] as the copy pass
// writes it (the vector sized to `tock`), so that the copy does not read the
// line again.
int preberiKrivuljo(std::FILE* pVhod, double zastavica, double* profil, int tock, PreskokX preskok,
                    std::string* slaba = nullptr, int* stevilkaSlabe = nullptr,
                    std::vector<TockaKrivulje>* tocke = nullptr);

// One point line of [CURVES] as the look-ahead read it: the copy pass writes
// the point from it with the new width, novaTockaKrivulje's line, when its
// own line is the same text.
struct TockaKrivulje {
    std::string vrstica;  // the line as read
    // The new line up to its width: the name, the type (a curve's first
    // line), "%lg" of X, each followed by a tab.
    std::string zacetek;
    bool zapisljiva = false;  // X and Y are whole finite numbers (else the line has no new form)
    // The X token read last at this point, whether it is a whole finite
    // number and its "%lg": the same text needs no reading again.
    std::string xBesedilo, xZapis;
    bool xStevilo = false;
    // The width written last at this point (its bits) and its "%g": the
    // same width needs no writing again (a dry point's stays from step to
    // step).
    std::uint64_t sirinaBiti = 0;
    std::string sirinaZapis;
    bool sirinaZapisana = false;
};

// The line of the point `t` with the width `sirina` into `nova`, the same
// text as novaTockaKrivulje(t.vrstica, sirina, ...) gives; false (nova as it
// was) when that gives none. The point keeps the width's text.
bool novaTockaKrivulje(TockaKrivulje& t, double sirina, std::string& nova);

// A point line of [CURVES] with the width `sirina` in place of its Y value: a
// curve's first line (name, type, X, Y: four tokens or more) as
// "%s\t%s\t%lg\t%lg\n", the others (name, X, Y) as "%s\t%lg\t%lg\n". The name
// and the type are left in struna1 and struna2. Empty when the line does not
// hold its X and Y as whole finite numbers.
std::optional<std::string> novaTockaKrivulje(const std::string& vrstica, double sirina, std::string& struna1,
                                             std::string& struna2);

// The eight fields of an [INFLOWS] line: node, constituent, time series and
// type (struna1 to struna4), the two factors and the baseline (inf1 to inf3)
// and the pattern (inf4). False when a field is missing or not a whole finite
// number.
bool preberiDotok(const std::string& vrstica, std::string& struna1, std::string& struna2, std::string& struna3,
                  std::string& struna4, double& inf1, double& inf2, double& inf3, int& inf4);

// An [INFLOWS] line written back with the baseline `osnova`:
// "%s\t%s\t%s\t%s\t%lg\t%lg\t%lg\t%d\n".
std::string zapisiDotok(const std::string& struna1, const std::string& struna2, const std::string& struna3,
                        const std::string& struna4, double inf1, double inf2, double osnova, int inf4);

// True when every one of the n values from a is a finite number (the new
// widths before they are written).
bool vseKoncne(const double* a, int n);

// ---------------------------------------------------------------- the update step

// The line being copied and the tokens of the line being rewritten, allocated
// once by the driver and reused for every line and step.
struct NiziVrstice {
    std::string struna1, struna2, struna3, struna4, InString;
    // The points of every conduit's curve as the look-ahead read them last
    // (preberiOdsek), for the copy pass; kept from step to step.
    std::vector<std::vector<TockaKrivulje>> krivulje;
    // Those of conduit k (counted from 0).
    std::vector<TockaKrivulje>* tockeKrivulje(int k) {
        if (krivulje.size() <= static_cast<std::size_t>(k)) krivulje.resize(static_cast<std::size_t>(k) + 1);
        return &krivulje[static_cast<std::size_t>(k)];
    }
};

// The handles of a profile update step, each file opened once per read
// position: the project file for the conduits' curves (read ahead of the
// copy) and for the copy, the report for the conduits' rows and (profnet)
// for the nodes' rows, and the new project file.
struct FajliPosodobitve {
    casefiles::Fajl pVhodBranje, pVhodKopiranje, pRezultati, pRezultatiSol, pIzhod;
};

// Opens them in that order, pRezultatiSol only when `sol`. 1 after the
// message of the first that cannot be opened or created.
int odpriPosodobitev(const std::string& vhodnifajl, const std::string& rezultatiSWMM, const std::string& izhodnifajl,
                     bool sol, FajliPosodobitve& f);

// What makes a profile driver's copy of the project file its own.
struct PrepisProjekta {
    int steviloLinkov;  // conduits, one curve each, in file order
    int tockProfila;    // points of every curve
    int vrstica;        // line read limit of the copy
    // profchan: the first conduit is computed before the first line is read,
    // its curve looked for from the start of the file; profnet: on the first
    // line, as every further conduit on the line after its predecessor's curve.
    bool prviPredPrepisom;
    // The grown widths of the conduit computed last, written into its curve.
    const double* rastProfila;
    // Computes conduit k (counted from 0) from its curve, read on from the
    // copy's [CURVES] flag `zastavica`, and its report row: 0, or 1 after
    // its message.
    std::function<int(int k, int zastavica)> izracunajOdsek;
    // The new baseline of an [INFLOWS] line of node struna1 and type struna4:
    // 0, or 1 after its message.
    std::function<int(const std::string& struna1, const std::string& struna4, double& osnova)> osnovaDotoka;
    // When given (the floors cut down), every data line of [CONDUITS] of
    // conduit k (counted from 0) is replaced by what it returns once every
    // conduit is computed; no line after its message fails the step.
    std::function<std::optional<std::string>(int k, const std::string& vrstica)> vrsticaKanala = {};
};

// The copy pass and the end of a profile update step: every line of the
// project file vhodnifajl (from f.pVhodKopiranje) to f.pIzhod, every data
// line of [CURVES] with its conduit's grown width (written from the point
// that the look-ahead kept in nizi.krivulje when it is the same line, else read
// here), every data line of
// [INFLOWS] with its new baseline; the conduits are computed in turn as the
// copy reaches their curves. Then the reading handles are closed and the new
// file izhodnifajl put in place of vhodnifajl (zakljuciPosodobitev). 0, or 1
// after the message when a conduit cannot be computed, a curve line does not
// hold its numbers, the curves and points do not match the conduits, an
// inflow line does not hold its eight fields, or the new file cannot be put
// in place; vhodnifajl then stays as it was.
int prepisiProjekt(FajliPosodobitve& f, const std::string& vhodnifajl, const std::string& izhodnifajl,
                   const PrepisProjekta& p, NiziVrstice& nizi);

// The end of a profile update step, once the project file has been copied
// with its grown curves into pIzhod (the reading handles already closed):
// every curve must have been read whole (krivulj curves, the last with
// zadnjaTock points); then the new file is closed and put in place of
// vhodnifajl (casefiles::zamenjajSKopijo). 1, with a message, on any failure,
// leaving vhodnifajl as it was.
int zakljuciPosodobitev(int krivulj, int steviloLinkov, int zadnjaTock, int tockProfila, casefiles::Fajl& pIzhod,
                        const std::string& izhodnifajl, const std::string& vhodnifajl);

}  // namespace odsek
