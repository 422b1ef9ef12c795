// Families of cases made from parameters (casegen maze, channel, network):
// each writes a whole case folder, the settings file nastavitve.txt included,
// so that the driver runs it as it stands.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "casefiles.h"
#include "mreza.h"
#include "nastavitve.h"

namespace casegen {

// The settings of a run that a family writes into nastavitve.txt.
struct Tek {
    int stFajla = 0;
    int stKorakov = 0;
    int naKoliko = 0;  // naKolikoKorakovSeShrani
    // The rock (empty: none written, the shipped halite) and what a step
    // stands for in years (0: the family's default for that rock; halite
    // keeps the driver's trajanjeKoraka).
    std::string kamnina;
    double letNaKorak = 0;
};

// What a step of a family stands for with a real rock when casegen is not
// told (years): a wall at full undersaturation retreats about 0.1 mm a step
// (limestone 0.2 years, gypsum 0.002). 0 for halite and custom.
double privzetoLetNaKorak(const std::string& kamnina, bool cevi);

// The text of nastavitve.txt: a comment head, the given keys as
// "name = value", every other key of the family as a comment with its
// default and what it means.
std::string besediloNastavitev(const std::vector<casefiles::Kljuc>& kljuci, const std::map<std::string, double>& podano,
                               const std::string& glava);

// ---------------------------------------------------------------- maze (pipenet)

// primerN.inp, osnutek202.svg, primer10000N.dat (the recharge of every node
// in every step) and nastavitve.txt; with an engine, started warm.
std::string pisiDruzinoLabirint(const std::string& mapa, const ParametriLabirinta& p, const Tek& tek,
                                const std::string& motor);

// ---------------------------------------------------------------- channel (profchan)

struct ParametriKanala {
    int odsekov = 15;         // conduits in a row
    std::uint64_t seme = 12;  // seed of lengths, slopes, roughness and profiles
    int tock = 200;           // points of every section profile
    double pretok = 0.5;      // L/s in every step ...
    double poplava = 1.0;     // ... and in the flood steps (50-52 of every 100)
    double odmik = 0;         // m: the conduits' starting offsets, room for the floors to cut down
};

// primerN.inp (conduit k from node k to k + 1, the families fissure, canyon,
// keyhole and tube in that order), primerN.dat, filmN.p and nastavitve.txt.
// With the defaults and case 12 the project, series and film script are
// those of primer12.
std::string pisiDruzinoKanal(const std::string& mapa, const ParametriKanala& p, const Tek& tek);

// ---------------------------------------------------------------- network (profnet)

// A profiled network as the user describes it, one item a line:
//   node NAME X Y ELEVATION       a junction (position in m, invert in m)
//   outfall NAME X Y ELEVATION    an outfall (one conduit only)
//   conduit NAME FROM TO LENGTH FAMILY [ROUGHNESS]
//                                 LENGTH in m or "-" (the distance of the two
//                                 nodes' positions); FAMILY fissure, canyon,
//                                 keyhole or tube; ROUGHNESS Manning's n
//                                 (drawn from 0.018-0.028 when absent)
//   inflow NAME                   the inflow series enters at this junction
//                                 (the first junction when no line says so)
// "#" starts a comment. Names are letters, digits, "_", "-" and ".".
struct OpisOmrezja {
    struct Vozel {
        std::string ime;
        double x = 0, y = 0, dno = 0;
        bool izliv = false;
        bool dotok = false;
    };
    struct Kanal {
        std::string ime, od, do_;
        double dolzina = -1;  // -1: from the positions
        Druzina druzina = Druzina::razpoka;
        double hrapavost = -1;  // -1: drawn
    };
    std::vector<Vozel> vozli;
    std::vector<Kanal> kanali;
};

// Reads the description `besedilo` (named `ime` in messages). Returns "" or
// the message naming the line.
std::string preberiOpisOmrezja(const std::string& besedilo, const std::string& ime, OpisOmrezja& o);

struct ParametriOmrezja {
    std::uint64_t seme = 17;  // seed of the profiles and missing roughness
    int tock = 200;
    double pretok = 0.5;  // L/s; a flood in steps 20-22 of every 50
    double poplava = 1.5;
    double odmik = 0;  // m: the conduits' starting offsets, room for the floors to cut down
};

// The project text `inp` with every [CONDUITS] line's offsets (6th and 7th
// field) set to odmik and every junction's MaxDepth raised by odmik (the
// section still fits in its node); unchanged for odmik 0.
std::string zOdmiki(const std::string& inp, double odmik);

// primerN.inp (junctions numbered 1 .. J in the order given, outfalls after
// them; conduits 1 .. M in the order given), primerN.dat, ograjeNser.p,
// ograjeN.p, imena.txt (the numbers and the names) and nastavitve.txt.
std::string pisiDruzinoOmrezje(const std::string& mapa, const OpisOmrezja& o, const ParametriOmrezja& p,
                               const Tek& tek);

// ---------------------------------------------------------------- inflow matrix of a pipe case

// primer10000N.dat of the pipe case in `mapa`: stFajla and stKorakov from its
// nastavitve.txt (the defaults without it), one row per step of the FLOW
// baselines of primerN.inp's [INFLOWS] in order.
std::string pisiMatrikoPrimera(const std::string& mapa);

}  // namespace casegen
