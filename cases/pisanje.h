// Writers of the case files: project files, inflow series, the warm start of
// the pipe case, the template drawing and the gnuplot scripts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "mreza.h"

namespace casegen {

// Each writer puts its case's files into the folder `mapa` (which must
// exist) and returns an empty string, or a message saying what failed.
std::string pisiPrimer17(const std::string& mapa);
std::string pisiPrimer12(const std::string& mapa);
// primer21.inp and osnutek202.svg; with an engine, started warm (the engine
// runs the cold network for two days once and its final depths and flows
// become the initial state), otherwise cold.
std::string pisiPrimer21(const std::string& mapa, const std::string& motor);
// The 181,621-line inflow matrix primer1000021.dat.
std::string pisiMatriko21(const std::string& mapa);

// A maze's project file primerN.inp (N = m.p.stFajla) and template drawing
// osnutek202.svg, started warm with an engine as pisiPrimer21.
std::string pisiLabirint(const std::string& mapa, const Mreza& m, const std::string& motor);
// The title line of a maze's project file.
std::string naslovLabirinta(const Mreza& m);
// An inflow matrix: `korakov` rows of one line per node (the values of
// `dotoki`), written whole into the file `ime`.
std::string pisiMatriko(const std::string& ime, const std::vector<double>& dotoki, int korakov);

// The first hot start file of a case (`primer` 17, 12 or 21): the engine
// `motor` runs the case's project file in `mapa` once, two days long, with
// only its SAVE HOTSTART line (projektZaVrociZagon), and the file it leaves
// is moved into `mapa` under the name the project gives it. The project file
// itself stays as it is.
std::string pisiVrociZagon(const std::string& mapa, int primer, const std::string& motor);
// The project of that run: the case's project text with END_DATE, END_TIME
// and REPORT_STEP for two days in one report period and no USE line in
// [FILES]; `vrociZagon` gets the name of the hot start file (from SAVE
// HOTSTART). Empty when the project has no SAVE HOTSTART line or does not
// start on 01/01/2000 at 00:00:00.
std::string projektZaVrociZagon(const std::string& inp, std::string& vrociZagon);

// Final depth of every node and final flow of every link in an engine report
// (the last row of each block of its detailed tables), by object name.
struct KoncnoStanje {
    std::map<std::string, double> globine;
    std::map<std::string, double> pretoki;
};
bool preberiKoncnoStanje(const std::string& porocilo, KoncnoStanje& stanje);

// The project file of primer21 with the given initial state (empty: cold).
std::string projektPrimer21(const Mreza& m, const KoncnoStanje* stanje, bool dvaDni);

// The template drawing of the maze for netreel.
std::string osnutek202(const Mreza& m);

}  // namespace casegen
