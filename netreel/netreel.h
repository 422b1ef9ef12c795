// netreel: frames of the pipe network film. Every snapshot that pipenet kept
// (project file, report, growth velocities) is drawn into the template
// drawing osnutek202.svg twice, once coloured by growth velocity (and turned
// into a JPEG frame by convert) and once in grey levels, and its conduit flows
// go into the table tabeliranipretok.dat.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace netreel {

// ---------------------------------------------------------------- snapshot readers
// Each reads an open stream that the caller owns and writes into the caller's
// arrays. A frame needs every value: each reader returns 0 when it found them
// all, and otherwise prints why, naming the file `ime` and the line where
// there is one, and returns 1 (the elements read so far are stored, the rest
// keep what they held). Every value must be a whole finite number, and a line
// that it is read from must not be cut at the end of the file. Lines are read
// whole, whatever their length.

// The link block of a report: flow (3rd field) and filling in per cent (6th
// field) of every conduit, from the rows 8, 16, ... after "  Link Results".
int preberiRezultateSWMM(int stKanalov, std::FILE* pVhod, double* pretok, double* zalitost,
                         const std::string& ime = "");

// The project file: width (3rd field) of the first stKanalov data lines of
// [XSECTIONS] and the baseline (7th field) of the first stVozlov data lines
// of [INFLOWS]; lines of fewer than three fields are no data lines.
int preberiFajlZaSWMM(int stKanalov, int stVozlov, std::FILE* pVhod, double* sirine, double* dotoki,
                      const std::string& ime = "");

// The growth-velocity file: one number per line in conduit order, multiplied
// by faktor.
int preberiHitrosti(int stKanalov, double faktor, std::FILE* pVhod, double* hitrosti, const std::string& ime = "");

// The colour ramp blue - cyan - green - yellow - red over 0 ... 1024 velocity
// units. A velocity of 1024 or more (or not a number) prints "PREHITRO!!!"
// and returns 1 at once; a negative one gets the first colour, blue.
int pofarbaj(int stKanalov, const double* hitrosti, int* rdecina, int* zelenina, int* modrina);

// ---------------------------------------------------------------- the drawing

// The settings of the shipped maze primer21 (the defaults of the pipenet
// family's keys, casefiles::kljuciPipenet): its sizes, its 51 frames of the
// snapshots 0, 30, ... 1500, and the drawing factors.
constexpr int kStKanalov = 220;
constexpr int kStVozlov = 121;
constexpr int kMaxSlik = 51;
constexpr int kNaKolikoKorakovSeShrani = 30;
constexpr int kFazaShranjevanja = 0;
constexpr double kFaktorHitrosti = 10000;
constexpr double kFaktorPretoka = 0.2;
constexpr double kFaktorSirine = 30;
constexpr double kFaktorDotoka = 0.5;

// The film of one case: which snapshots there are and how they are drawn.
struct Film {
    int stFajla = 21;                                        // velocity files hitrosti<stFajla><i>.dat
    int maxSlik = kMaxSlik;                                  // frames k = 0 ... maxSlik - 1
    int naKolikoKorakovSeShrani = kNaKolikoKorakovSeShrani;  // frame k shows snapshot
    int fazaShranjevanja = kFazaShranjevanja;                //   naKolikoKorakovSeShrani k + fazaShranjevanja
    double faktorHitrosti = kFaktorHitrosti;                 // growth velocity to colour-ramp units
    double faktorPretoka = kFaktorPretoka;                   // stroke px per unit of flow
    double faktorSirine = kFaktorSirine;                     // stroke px per unit of width
    double faktorDotoka = kFaktorDotoka;                     // factor on a node's inflow
};

// The film of the case in the working folder from its settings file
// (nastavitve.txt). 0, or 1 with the message printed.
int preberiFilm(Film& f);

// Exit statuses of netreel: 1 to 3 name the input file at fault.
constexpr int kNapakaProjekt = 1;   // project snapshot missing or lacking a value; convert failed
constexpr int kNapakaPorocilo = 2;  // report snapshot missing or lacking a value
constexpr int kNapakaHitrosti = 2;  // velocity file lacking a value (a missing one is kNapakaOsnutek)
constexpr int kNapakaOsnutek = 3;   // template or velocity file missing, template too short, a velocity
                                    // too high
constexpr int kNapakaSlika = 4;     // picture cannot be created or written; negative conduit width
constexpr int kNapakaTabela = 5;    // table cannot be created or written

// Lines of the pictures. The style lines close their element (" />").
// Pass 1 of the coloured picture: black (forward) or red (backward) stroke,
// width 2 + faktorPretoka |flow|, opacity from the filling.
std::string vrsticaPretoka(double pretok, double zalitost, double faktorPretoka);
// Pass 1 of the grey picture: grey level of the filling, red tint for backward flow.
std::string vrsticaZalitosti(double pretok, double zalitost, double faktorPretoka);
// Grey level floor(2 (100 - filling)), kept within 0 ... 255.
int celaZalitost(double zalitost);
// Pass 2: the conduit's colour and width faktorSirine * width.
std::string vrsticaHitrosti(int rdecina, int zelenina, int modrina, double sirina, double faktorSirine);
// Passes 3 and 4: the node's inflow times faktorDotoka, with no line end.
std::string vrednostVozla(double dotok, double faktorDotoka);

// The arrays of one frame, owned by main and kept from frame to frame.
struct Polja {
    std::vector<double> pretok, zalitost, sirine, hitrosti, dotoki;
    std::vector<int> rdecina, zelenina, modrina;
    Polja(int stKanalov, int stVozlov)
        : pretok(stKanalov, 0.0),
          zalitost(stKanalov, 0.0),
          sirine(stKanalov, 0.0),
          hitrosti(stKanalov, 0.0),
          dotoki(stVozlov, 0.0),
          rdecina(stKanalov, 0),
          zelenina(stKanalov, 0),
          modrina(stKanalov, 0) {}
};

// Copies the template to the picture through the four passes and then copies
// the rest. Template lines are read and counted whole, whatever their length,
// and copied byte for byte. Returns 0, kNapakaSlika for a negative conduit
// width (the picture stops at that conduit), or kNapakaOsnutek when the
// template ends before the passes are done (it then prints "Osnutek je
// prekratek: <name>").
int narisiSliko(std::FILE* pOsnutek, std::FILE* pIzhod, bool sivo, const Polja& p, const std::string& imeOsnutka,
                const Film& film = Film{});

// The header line of the table: 1, tab, 2, tab, ... stKanalov, tab, line end.
void zapisiGlavoTabele(std::FILE* pTabela, int stKanalov);
// One row of flows, each followed by a tab, and a line end.
void zapisiVrsticoTabele(std::FILE* pTabela, const std::vector<double>& pretok);

// Draws frame k (snapshot naKolikoKorakovSeShrani k + fazaShranjevanja, 30k
// by default): reads the snapshot, writes the coloured picture, runs convert,
// writes the grey picture and appends the table row. The arrays of p give
// the counts of conduits and nodes. Returns 0 or the exit status of the first
// failure. The pictures are written under temporary names and get theirs when
// complete: a failed frame leaves no picture that looks whole and is not.
int narisiOkvir(int k, Polja& p, std::FILE* pTabela, const Film& film = Film{});

// The counts of conduits and nodes of the film, from the project file of its
// first snapshot (ime): [CONDUITS] (as many as [XSECTIONS]) and the nodes of
// [JUNCTIONS], [OUTFALLS], [STORAGE] and [DIVIDERS]. 0, or kNapakaProjekt
// with the message printed.
int preberiVelikostFilma(const std::string& ime, int& stKanalov, int& stVozlov);

// The whole run: settings, table, every frame. Returns the exit status.
int netreel();

}  // namespace netreel
