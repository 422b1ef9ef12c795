/*
 * Builds the case files of the engine as plain text and writes them to disk. The two profile cases
 * draw their conduits at random, work out node levels from the outfall upwards and pass both to
 * projektProfilov, which joins the project sections in order. A maze goes through pisiLabirint
 * instead, which can first run the engine on a cold project and feed the final state it reads back
 * into the project it keeps. pisiVrociZagon needs a case's project file to be there already, since
 * it runs an altered copy of it to make the first hot start file. Failures travel back as message
 * strings, and an empty string means success.
 */
#include "pisanje.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "casefiles.h"
#include "projekt.h"
#include "skripte.h"
#include "zagon.h"

namespace casegen {

namespace fs = std::filesystem;
using casefiles::oblikuj;

bool zapisi(const std::string& ime, const std::string& vsebina) {
    // The file is the old one or the whole new one, never a part (a full disk
    // or a kill on the way leaves the old file): the whole-file writer, with
    // the data on the disk before the rename.
    std::string napaka;
    // The text that lands in napaka goes no further: callers see only false and build their own
    // message with napakaPisanja.
    return casefiles::zapisiCelo(ime, vsebina, napaka, "", true);
}

std::string napakaPisanja(const std::string& ime) { return "cannot write " + ime; }

// The engine options of the cases: dynamic wave, litres per second, offsets
// as depths, a 5 s routing step that may grow with the Courant condition.
std::string moznosti(const char* konecDatum, const char* konecCas, const char* korakPorocila) {
    std::string s = "[OPTIONS]\n";
    // Pads the key to 20 columns. projektZaVrociZagon uses the same layout for the three lines it
    // replaces, and finds them by these key names.
    auto vrsta = [&](const char* kljuc, const char* vrednost) { s += oblikuj("%-20s %s\n", kljuc, vrednost); };
    vrsta("FLOW_UNITS", "LPS");
    vrsta("INFILTRATION", "HORTON");
    vrsta("FLOW_ROUTING", "DYNWAVE");
    // projektZaVrociZagon accepts only a project that starts on this date at midnight, because the
    // end it sets for the two-day run is the fixed date 01/03/2000. A new start date here has to
    // be changed there too.
    vrsta("START_DATE", "01/01/2000");
    vrsta("START_TIME", "00:00:00");
    vrsta("REPORT_START_DATE", "01/01/2000");
    vrsta("REPORT_START_TIME", "00:00:00");
    vrsta("END_DATE", konecDatum);
    vrsta("END_TIME", konecCas);
    vrsta("SWEEP_START", "01/01");
    vrsta("SWEEP_END", "12/31");
    vrsta("DRY_DAYS", "0");
    vrsta("REPORT_STEP", korakPorocila);
    vrsta("WET_STEP", "00:05:00");
    vrsta("DRY_STEP", "01:00:00");
    vrsta("ROUTING_STEP", "0:00:05");
    vrsta("ALLOW_PONDING", "NO");
    vrsta("INERTIAL_DAMPING", "PARTIAL");
    vrsta("VARIABLE_STEP", "0.75");
    vrsta("LENGTHENING_STEP", "0");
    vrsta("MIN_SURFAREA", "0");
    vrsta("NORMAL_FLOW_LIMITED", "BOTH");
    vrsta("SKIP_STEADY_STATE", "NO");
    vrsta("FORCE_MAIN_EQUATION", "H-W");
    vrsta("LINK_OFFSETS", "DEPTH");
    vrsta("MIN_SLOPE", "0");
    return s + "\n";
}

// Every run starts from the state the run before left: one hot start file,
// read at the start and written anew at the end. The very first file comes
// from a long run with SAVE only (casegen hotstart17|hotstart12|hotstart21).
std::string datoteke(const char* vrociZagon, bool beri) {
    std::string s = "[FILES]\n";
    // Without beri the project only saves, which is what a run needs when no earlier run has left
    // a file to read.
    if (beri) s += oblikuj("USE HOTSTART %s\n", vrociZagon);
    return s + oblikuj("SAVE HOTSTART %s\n\n", vrociZagon);
}

// A const at namespace scope is local to its file by default; the extern declaration before it
// gives the constant external linkage, so other files can use it. The same holds for kVzorci and
// kPorocilo.
extern const char* const kOnesnazila;
const char* const kOnesnazila =
    "[POLLUTANTS]\n"
    ";;Name Units Crain Cgw Crdii Kdecay SnowOnly CoPollut CoFrac Cdwf Cinit\n"
    "sol MG/L 0 0 0 0 NO * 0 0 0\n\n";

extern const char* const kVzorci;
const char* const kVzorci =
    "[PATTERNS]\n"
    "1 HOURLY 1.0 1.0 1.0 1.0 1.0 1.0\n"
    "1 1.0 1.0 1.0 1.0 1.0 1.0\n"
    "1 1.0 1.0 1.0 1.0 1.0 1.0\n"
    "1 1.0 1.0 1.0 1.0 1.0 1.0\n\n";

extern const char* const kPorocilo;
const char* const kPorocilo = "[REPORT]\nINPUT NO\nCONTROLS NO\nNODES ALL\nLINKS ALL\n";

// Shape curves: X = k/200 (a fraction of the 2 m height), Y = width / 2 m;
// a blank line after every curve.
std::string krivulje(const std::vector<Odsek>& odseki) {
    std::string s = "[CURVES]\n";
    for (std::size_t i = 0; i < odseki.size(); ++i) {
        const std::string ime = oblikuj("C%zu", i + 1);
        // The step follows the number of points of the profile, so X starts at 0 and stops one
        // step short of 1: with 200 points, point 50 is written as 0.25 and the last, 199, as
        // 0.995.
        const int tock = static_cast<int>(odseki[i].profil.size());
        for (int k = 0; k < tock; ++k) {
            // Widths are in metres and the curve wants them relative to the full height: a width
            // of 0.04 m over 2 m becomes 0.02.
            const double Y = odseki[i].profil[k] / kVisina;
            if (k == 0)
                s += oblikuj("%s Shape %g %g\n", ime.c_str(), 0.0, Y);
            else
                s += oblikuj("%s %g %g\n", ime.c_str(), k / static_cast<double>(tock), Y);
        }
        s += "\n";
    }
    return s;
}

std::string projektProfilov(const char* naslov, const char* konecCas, const char* korakPorocila, const char* vrociZagon,
                            const std::vector<Odsek>& odseki, const std::vector<double>& dna, const std::string& dotoki,
                            int izlivov, const std::string& dodatek) {
    // Nodes are numbered from 1 in the order of dna, and the last izlivov of them are outfalls.
    // With 22 levels and one outfall, nodes 1 to 21 become junctions and node 22 the outfall, so a
    // caller must put its outfalls at the end.
    const int N = static_cast<int>(dna.size());
    std::string s = oblikuj("[TITLE]\n%s\n\n", naslov);
    s += moznosti("01/01/2000", konecCas, korakPorocila);
    s += datoteke(vrociZagon, true);
    s += "[JUNCTIONS]\n;;Name Elev MaxDepth InitDepth SurDepth Aponded\n";
    for (int n = 1; n <= N - izlivov; ++n) s += oblikuj("%d %g 3 0 0 0\n", n, dna[n - 1]);
    s += "\n[OUTFALLS]\n;;Name Elev Type Gated\n";
    for (int n = N - izlivov + 1; n <= N; ++n) s += oblikuj("%d %g FREE NO\n", n, dna[n - 1]);
    s += "\n";
    s += "[CONDUITS]\n;;Name From To Length Roughness InOffset OutOffset InitFlow MaxFlow\n";
    for (std::size_t i = 0; i < odseki.size(); ++i)
        s += oblikuj("%zu %d %d %g %g 0 0 0 0\n", i + 1, odseki[i].od, odseki[i].do_, odseki[i].dolzina,
                     odseki[i].hrapavost);
    s += "\n[XSECTIONS]\n;;Link Shape Geom1 Geom2 Geom3 Geom4 Barrels\n";
    // Conduit i uses curve Ci, the name krivulje gives it from the same index. The 2 is the full
    // height by which the engine scales the curve back, so it has to agree with kVisina.
    for (std::size_t i = 0; i < odseki.size(); ++i) s += oblikuj("%zu CUSTOM 2 C%zu 0 1\n", i + 1, i + 1);
    s += "\n";
    s += kOnesnazila;
    s += krivulje(odseki);
    s += "\n[INFLOWS]\n;;Node Constituent TimeSeries Type UnitsFactor ScaleFactor Baseline Pattern\n";
    s += dotoki;
    s += "\n";
    s += kVzorci;
    s += kPorocilo;
    // The caller's extra text comes last, straight after the [REPORT] lines, so it continues that
    // section unless it opens one of its own.
    s += dodatek;
    return s;
}

// Rounds to the nearest multiple of enota, halves away from zero: 87.126 with a unit of 0.01 gives
// 87.13. enota must not be zero.
double zaokrozi(double x, double enota) { return std::round(x / enota) * enota; }

// Draws length, slope and roughness of a conduit of a profile case.
Odsek odsek(Zreb& z, int od, int do_, Druzina d, int tock) {
    // The draws are separate statements in a fixed order: length, slope, roughness, then the
    // profile. Swapping them, or adding one, changes this conduit and those drawn after it from
    // the same generator.
    Odsek o{od, do_, 0, 0, 0, d, {}};
    // Two decimals on a length of 60 to 140 m fit in the six digits that %g prints, so the file
    // holds the same length from which the node levels are computed.
    o.dolzina = zaokrozi(z.enakomerno(60, 140), 0.01);
    // The slope stays unrounded because it is not written to the project; it only serves to
    // compute node levels and to fill the printed list.
    o.naklon = z.enakomerno(0.004, 0.012);
    o.hrapavost = zaokrozi(z.enakomerno(0.018, 0.028), 0.0001);
    o.profil = narediProfil(d, z, tock);
    return o;
}

std::string opisProfilov(const std::vector<Odsek>& odseki) {
    std::string s;
    for (std::size_t i = 0; i < odseki.size(); ++i) {
        // Profile widths are in metres; the list shows the widest one and the one at the floor,
        // point 0, in millimetres.
        double najsirse = 0;
        for (double w : odseki[i].profil) najsirse = std::max(najsirse, w);
        s += oblikuj("  conduit %2zu  %d -> %d  %-8s L %6.2f m  slope %.4f  n %.4f  widest %5.1f mm  floor %4.1f mm\n",
                     i + 1, odseki[i].od, odseki[i].do_, imeDruzine(odseki[i].druzina), odseki[i].dolzina,
                     odseki[i].naklon, odseki[i].hrapavost, 1000 * najsirse, 1000 * odseki[i].profil[0]);
    }
    return s;
}

// ---------------------------------------------------------------- primer17

std::string pisiPrimer17(const std::string& mapa) {
    using D = Druzina;
    Zreb z(17);
    // Conduits in order: the head 1-2-3-4, branch A 4-5-6-7, branch B 4-8-9-7
    // (the loop), then the trunk 7-10-11-...-22. Vadose families upstream,
    // phreatic tubes downstream.
    struct Opis {
        // Node numbers count from 1, with od the upstream end and do_ the downstream end. The
        // level of node n is therefore found at dno[n - 1].
        int od, do_;
        Druzina d;
    };
    // The row order matters below: indices 0-2 are the head, 3-5 branch A, 6-8 branch B and 9-21
    // the trunk. The loops over levels use these ranges, and the order also decides which random
    // draws each conduit gets.
    const Opis opis[22] = {
        {1, 2, D::razpoka},       {2, 3, D::razpoka},       {3, 4, D::kanjon},        {4, 5, D::kanjon},
        {5, 6, D::razpoka},       {6, 7, D::kanjon},        {4, 8, D::razpoka},       {8, 9, D::kanjon},
        {9, 7, D::kljucavnica},   {7, 10, D::kanjon},       {10, 11, D::kljucavnica}, {11, 12, D::kanjon},
        {12, 13, D::kljucavnica}, {13, 14, D::kljucavnica}, {14, 15, D::cev},         {15, 16, D::kljucavnica},
        {16, 17, D::cev},         {17, 18, D::cev},         {18, 19, D::kljucavnica}, {19, 20, D::cev},
        {20, 21, D::cev},         {21, 22, D::cev},
    };
    std::vector<Odsek> odseki;
    for (const Opis& o : opis) odseki.push_back(odsek(z, o.od, o.do_, o.d));

    // Floor levels from the outfall upwards; branch B gets one slope that
    // closes the loop on the level that branch A gives node 4.
    std::vector<double> dno(22, 0.0);
    dno[21] = 30.0;
    // Runs against the flow, so the lower end of a conduit has its level before the upper end is
    // computed from it: the level below plus length times slope. The trunk sets node 7, from which
    // branch A then climbs to node 4.
    for (int i = 21; i >= 9; --i) dno[odseki[i].od - 1] = dno[odseki[i].do_ - 1] + odseki[i].dolzina * odseki[i].naklon;
    for (int i = 5; i >= 3; --i) dno[odseki[i].od - 1] = dno[odseki[i].do_ - 1] + odseki[i].dolzina * odseki[i].naklon;
    // The drop from node 4 to node 7 is fixed by branch A; branch B has to cover the same drop
    // over its own three conduits.
    const double padec = dno[3] - dno[6];
    double vsota = 0;
    for (int i = 6; i <= 8; ++i) vsota += odseki[i].dolzina;
    // The limits keep branch B between 180 and 420 m, three conduits of 60 to 140 m, and its slope
    // near the usual range. For a drop of 2.4 m they are 0.0057 and 0.0115, the mean slope is
    // 0.0086, and the branch must be about 279 m long.
    const double nizje = std::max(0.0045, padec / 420), vise = std::min(0.0115, padec / 180);
    const double naklonB = (nizje + vise) / 2;
    // The needed branch length over the drawn one. Scaling the three conduits by it keeps their
    // proportions while the branch reaches the required drop.
    const double faktor = padec / naklonB / vsota;
    for (int i = 6; i <= 8; ++i) {
        odseki[i].dolzina = zaokrozi(odseki[i].dolzina * faktor, 0.01);
        odseki[i].naklon = naklonB;
    }
    // Node 8 and 9 from node 7 up branch B, then the rounding error of the
    // lengths lands in the last conduit of the branch.
    dno[8] = dno[6] + odseki[8].dolzina * naklonB;
    dno[7] = dno[8] + odseki[7].dolzina * naklonB;
    // Conduit 4-8 takes whatever slope is left between the two levels already known, so both
    // branches meet exactly at node 4.
    odseki[6].naklon = (dno[3] - dno[7]) / odseki[6].dolzina;
    // The head comes last because it starts from the level of node 4.
    for (int i = 2; i >= 0; --i) dno[odseki[i].od - 1] = dno[odseki[i].do_ - 1] + odseki[i].dolzina * odseki[i].naklon;
    for (double& d : dno) d = zaokrozi(d, 0.001);

    std::string dotoki = "1 FLOW \"\" FLOW 1.0 1.0 0.5 1\n";
    // Wall salt enters at the 21 junctions; node 22 is the outfall and gets none.
    for (int n = 1; n <= 21; ++n) dotoki += oblikuj("%d sol \"\" MASS 1000 1.0 0 1\n", n);
    // The run of 8 h 15 min is 495 minutes, exactly 11 report periods of 45 minutes.
    const std::string inp = projektProfilov("primer17: 22 karst conduits with one loop, profile growth (profnet)",
                                            "08:15:00", "00:45:00", "hotstart17", odseki, dno, dotoki);
    if (!zapisi(mapa + "/primer17.inp", inp)) return napakaPisanja(mapa + "/primer17.inp");

    // 501 steps: 0.5 L/s, a flood of 1.5 L/s for 3 steps in every 50, and the
    // walls held still (no dissolution) for 5 steps in every 100.
    std::string dat;
    for (int i = 0; i < 501; ++i) {
        // The two cycles overlap: step 20 gives the row "1.5 0", while steps 70 to 72 are both
        // flooded and held still and give "1.5 1".
        const bool poplava = i % 50 >= 20 && i % 50 < 23;
        const bool zamrznjeno = i % 100 >= 70 && i % 100 < 75;
        dat += oblikuj("%g %d\n", poplava ? 1.5 : 0.5, zamrznjeno ? 1 : 0);
    }
    if (!zapisi(mapa + "/primer17.dat", dat)) return napakaPisanja(mapa + "/primer17.dat");
    if (!zapisi(mapa + "/ograje17ser.p", skriptaOgraje17(false))) return napakaPisanja(mapa + "/ograje17ser.p");
    if (!zapisi(mapa + "/ograje17.p", skriptaOgraje17(true))) return napakaPisanja(mapa + "/ograje17.p");
    std::printf("primer17: 22 conduits, 22 nodes\n%s", opisProfilov(odseki).c_str());
    return "";
}

// ---------------------------------------------------------------- primer12

std::string pisiPrimer12(const std::string& mapa) {
    using D = Druzina;
    Zreb z(12);
    const Druzina druzine[15] = {D::razpoka,     D::razpoka, D::razpoka,     D::kanjon,      D::kanjon,
                                 D::kanjon,      D::kanjon,  D::kljucavnica, D::kljucavnica, D::kljucavnica,
                                 D::kljucavnica, D::cev,     D::cev,         D::cev,         D::cev};
    std::vector<Odsek> odseki;
    // Conduit i + 1 joins node i + 1 to node i + 2, so 15 conduits make one chain of 16 nodes with
    // the outfall at its end.
    for (int i = 0; i < 15; ++i) odseki.push_back(odsek(z, i + 1, i + 2, druzine[i]));
    std::vector<double> dno(16, 0.0);
    dno[15] = 10.0;
    for (int i = 14; i >= 0; --i) dno[i] = dno[i + 1] + odseki[i].dolzina * odseki[i].naklon;
    for (double& d : dno) d = zaokrozi(d, 0.001);
    // As in primer17 the run holds 11 whole report periods: 247.5 minutes at 22.5 minutes each.
    const std::string inp = projektProfilov("primer12: a channel of 15 karst conduits in a row (profchan)", "04:07:30",
                                            "00:22:30", "hotstart12", odseki, dno, "1 FLOW \"\" FLOW 1.0 1.0 0.5 1\n");
    if (!zapisi(mapa + "/primer12.inp", inp)) return napakaPisanja(mapa + "/primer12.inp");
    // 15001 steps: 0.5 L/s with a flood of 1 L/s for 3 steps in every 100.
    std::string dat;
    // The flood falls on steps 50 to 52 of each hundred, 450 rows in the whole series.
    for (int i = 0; i < 15001; ++i) dat += oblikuj("%g\n", i % 100 >= 50 && i % 100 < 53 ? 1.0 : 0.5);
    if (!zapisi(mapa + "/primer12.dat", dat)) return napakaPisanja(mapa + "/primer12.dat");
    if (!zapisi(mapa + "/film12.p", skriptaFilm12())) return napakaPisanja(mapa + "/film12.p");
    std::printf("primer12: 15 conduits in a row, 16 nodes\n%s", opisProfilov(odseki).c_str());
    return "";
}

// ---------------------------------------------------------------- primer21

namespace {
// The project and the inflow matrix are written by separate calls that each build the network
// anew. Sharing the seed is what makes the rows of the matrix belong to the nodes of the project.
constexpr std::uint64_t kSeme21 = 21;
}

std::string projektPrimer21(const Mreza& m, const KoncnoStanje* stanje, bool dvaDni) {
    std::string s = "[TITLE]\n" + naslovLabirinta(m) + "\n\n";
    // The warm-up run lasts two days and reports once at its end.
    s += dvaDni ? moznosti("01/03/2000", "00:00:00", "48:00:00") : moznosti("01/01/2000", "01:30:00", "01:30:00");
    // The warm-up run only leaves a hot start file; it reads none.
    s += datoteke(oblikuj("hotstart%d", m.p.stFajla).c_str(), !dvaDni);
    // The map is keyed by the node number as text, the same name the project gives the node. A
    // cold start, or a name that is not in the map, gives 0; pretok below does the same for
    // conduits.
    auto globina = [&](int n) {
        if (!stanje) return 0.0;
        auto it = stanje->globine.find(std::to_string(n));
        return it == stanje->globine.end() ? 0.0 : it->second;
    };
    auto pretok = [&](int k) {
        if (!stanje) return 0.0;
        auto it = stanje->pretoki.find(std::to_string(k));
        return it == stanje->pretoki.end() ? 0.0 : it->second;
    };
    const int N = static_cast<int>(m.vozli.size());
    s += "[JUNCTIONS]\n;;Name Elev MaxDepth InitDepth SurDepth Aponded\n";
    // Springs may stand anywhere in the node order, so both node sections walk the whole list and
    // pick by izvir. A node keeps its number in either section, and the conduits refer to it by
    // that number.
    for (int n = 1; n <= N; ++n)
        if (!m.vozli[n - 1].izvir) s += oblikuj("%d %g 5 %g 0 0\n", n, m.vozli[n - 1].dno, globina(n));
    s += "\n[OUTFALLS]\n;;Name Elev Type Gated\n";
    for (int n = 1; n <= N; ++n)
        if (m.vozli[n - 1].izvir) s += oblikuj("%d %g FREE NO\n", n, m.vozli[n - 1].dno);
    s += "\n[CONDUITS]\n;;Name From To Length Roughness InOffset OutOffset InitFlow MaxFlow\n";
    for (std::size_t k = 0; k < m.kanali.size(); ++k) {
        const Kanal& c = m.kanali[k];
        s += oblikuj("%zu %d %d %g %g %g %g %g 0\n", k + 1, c.od, c.do_, c.dolzina, c.hrapavost, c.zamikVhod,
                     c.zamikIzhod, pretok(static_cast<int>(k + 1)));
    }
    s += "\n[XSECTIONS]\n;;Link Shape Geom1 Geom2 Geom3 Geom4 Barrels\n";
    for (std::size_t k = 0; k < m.kanali.size(); ++k)
        s += oblikuj("%zu CIRCULAR %g 0 0 0 1\n", k + 1, m.kanali[k].premer);
    s += "\n";
    s += kOnesnazila;
    // One water inflow per node in node order (pipenet fills them from its
    // matrix row by row), then the salt given off by the walls, per junction.
    s += "[INFLOWS]\n;;Node Constituent TimeSeries Type UnitsFactor ScaleFactor Baseline\n";
    for (int n = 1; n <= N; ++n) s += oblikuj("%d FLOW \"\" FLOW 1.0 1.0 %g\n", n, napajanje(m, n));
    for (int n = 1; n <= N; ++n)
        if (!m.vozli[n - 1].izvir) s += oblikuj("%d sol \"\" MASS 1 1.0 0\n", n);
    s += "\n";
    s += kPorocilo;
    return s;
}

// Entries are added to stanje without clearing it first, so the caller passes an empty one. The
// result is true once at least one data row has been read.
bool preberiKoncnoStanje(const std::string& porocilo, KoncnoStanje& stanje) {
    std::ifstream f(porocilo);
    if (!f) return false;
    std::string vrstica, ime;
    int vrsta = 0;  // 1 node, 2 link
    bool kaj = false;
    while (std::getline(f, vrstica)) {
        const auto a = vrstica.find("<<< ");
        const auto b = vrstica.find(" >>>");
        if (a != std::string::npos && b != std::string::npos && b > a) {
            // For "<<< Node 12 >>>" the cut leaves "Node 12", which gives the kind and the name
            // for the rows that follow. A heading of another kind sets vrsta to 0, and its rows
            // are skipped.
            std::istringstream t(vrstica.substr(a + 4, b - a - 4));
            std::string vrstaImena;
            t >> vrstaImena >> ime;
            vrsta = vrstaImena == "Node" ? 1 : vrstaImena == "Link" ? 2 : 0;
            continue;
        }
        if (vrsta == 0) continue;
        std::istringstream t(vrstica);
        std::string datum, cas;
        double v1, v2, v3;
        // Titles and ruled lines do not parse as two words and three numbers, so they drop out
        // here; the date check after it, for a form such as JAN-03-2000, rejects other text that
        // happens to parse.
        if (!(t >> datum >> cas >> v1 >> v2 >> v3)) continue;
        if (datum.size() != 11 || datum[3] != '-' || datum[6] != '-') continue;
        // Each later row overwrites the one before, which leaves the last report period of the
        // object.
        if (vrsta == 1)
            stanje.globine[ime] = v3;  // inflow, flooding, depth
        else
            stanje.pretoki[ime] = v1;  // flow
        kaj = true;
    }
    return kaj;
}

std::string pisiPrimer21(const std::string& mapa, const std::string& motor) {
    return pisiLabirint(mapa, narediMrezo(kSeme21), motor);
}

// With an empty motor the engine part is skipped and the project starts cold. Otherwise the final
// state of the cold two-day run becomes the initial depths and flows of the project written to
// mapa.
std::string pisiLabirint(const std::string& mapa, const Mreza& m, const std::string& motor) {
    const int st = m.p.stFajla;
    KoncnoStanje stanje;
    bool toplo = false;
    if (!motor.empty()) {
        // Warm start: two days of the cold maze under the recharge of step 0.
        const std::string zacasno = mapa + oblikuj("/ogrevanje%d", st);
        const std::string ime = oblikuj("ogrevanje%d", st);
        std::error_code e;
        // Clears what an earlier failed run left behind; a folder that does not exist is no error
        // here. create_directory returns false for a folder that is already there, so the run
        // starts in an empty one or not at all.
        fs::remove_all(zacasno, e);
        if (e || !fs::create_directory(zacasno, e) || e) return "cannot make the folder " + zacasno;
        if (!zapisi(zacasno + "/" + ime + ".inp", projektPrimer21(m, nullptr, true)))
            return napakaPisanja(zacasno + "/" + ime + ".inp");
        std::printf("warm start: two days of the cold maze (%s)\n", motor.c_str());
        // Pushes the message out before the long engine run, also when the output goes to a pipe
        // or a file.
        std::fflush(stdout);
        const int izid = pozeni({motor, ime + ".inp", ime + ".rpt", ime + ".out"}, zacasno, "/dev/null");
        if (izid == kCezMejo)
            return oblikuj("the engine run of the warm start ran past its time limit of %d s and was stopped",
                           kMejaZagona);
        if (izid != 0 || !preberiKoncnoStanje(zacasno + "/" + ime + ".rpt", stanje))
            return "the engine run of the warm start failed (see " + zacasno + "/" + ime + ".rpt)";
        // Without this check an object missing from the report would quietly start at 0, because
        // projektPrimer21 treats an unknown name that way.
        if (stanje.globine.size() != m.vozli.size() || stanje.pretoki.size() != m.kanali.size())
            return "the warm-start report lacks nodes or links (see " + zacasno + "/" + ime + ".rpt)";
        // Reached only after a good run: the error returns above leave the folder in place, so
        // that the report they name can be read.
        fs::remove_all(zacasno, e);
        toplo = true;
    }
    const std::string inp = projektPrimer21(m, toplo ? &stanje : nullptr, false);
    const std::string imeInp = mapa + oblikuj("/primer%d.inp", st);
    if (!zapisi(imeInp, inp)) return napakaPisanja(imeInp);
    if (!zapisi(mapa + "/osnutek202.svg", osnutek202(m))) return napakaPisanja(mapa + "/osnutek202.svg");
    double vsota = 0;
    for (int n = 1; n <= static_cast<int>(m.vozli.size()); ++n) vsota += napajanje(m, n);
    std::printf("primer%d: %zu nodes, %zu conduits, recharge %g L/s, %s start\n", st, m.vozli.size(), m.kanali.size(),
                vsota, toplo ? "warm" : "cold");
    if (toplo) {
        double najgloblje = 0, izvir = 0;
        for (auto& [ime, g] : stanje.globine) najgloblje = std::max(najgloblje, g);
        // Adds up the final flow of the conduits that end in a spring. Conduit k + 1 is the name
        // used in the report.
        for (std::size_t k = 0; k < m.kanali.size(); ++k)
            if (m.vozli[m.kanali[k].do_ - 1].izvir) izvir += stanje.pretoki[std::to_string(k + 1)];
        std::printf("  after two days: deepest junction %g m, spring outflow %g L/s\n", najgloblje, izvir);
    }
    return "";
}

std::string pisiMatriko21(const std::string& mapa) {
    const Mreza m = narediMrezo(kSeme21);
    std::vector<double> dotoki;
    // Values go in node order, the same order as the FLOW lines in [INFLOWS] of the project.
    for (int n = 1; n <= static_cast<int>(m.vozli.size()); ++n) dotoki.push_back(napajanje(m, n));
    // 1501 steps of 121 nodes make the 181,621 lines named in the header.
    return pisiMatriko(mapa + "/primer1000021.dat", dotoki, 1501);
}

std::string pisiMatriko(const std::string& ime, const std::vector<double>& dotoki, int korakov) {
    std::string vrsta;
    // The inflow is the same at every step, so the block of one step is formatted once and then
    // written korakov times.
    for (double d : dotoki) vrsta += oblikuj("%g\n", d);
    // Written whole, like every case file (the whole-file writer).
    casefiles::NovaDatoteka f(ime);
    for (int s = 0; s < korakov && f; ++s)
        if (std::fputs(vrsta.c_str(), f.get()) == EOF) break;  // potrdi sees the failure
    if (!f.potrdi()) return napakaPisanja(ime);
    return "";
}

// ---------------------------------------------------------------- hot start

std::string projektZaVrociZagon(const std::string& inp, std::string& vrociZagon) {
    // Goes through the text line by line and keeps one output line for each input line, so line
    // numbers stay those of the case's own file.
    std::istringstream vhod(inp);
    std::string vrstica, razdelek, izhod;
    bool zacetek = false, ura = false;
    vrociZagon.clear();
    while (std::getline(vhod, vrstica)) {
        std::istringstream t(vrstica);
        std::string a, b, c;
        t >> a >> b >> c;
        // The section changes before the checks below, so a key counts only inside its own
        // section: END_DATE is replaced under [OPTIONS] and left alone elsewhere.
        if (!vrstica.empty() && vrstica[0] == '[') razdelek = a;
        if (razdelek == "[OPTIONS]") {
            if (a == "START_DATE") zacetek = b == "01/01/2000";
            if (a == "START_TIME") ura = b == "00:00:00" || b == "0:00:00" || b == "0";
            if (a == "END_DATE") vrstica = oblikuj("%-20s %s", "END_DATE", "01/03/2000");
            if (a == "END_TIME") vrstica = oblikuj("%-20s %s", "END_TIME", "00:00:00");
            if (a == "REPORT_STEP") vrstica = oblikuj("%-20s %s", "REPORT_STEP", "48:00:00");
        }
        if (razdelek == "[FILES]") {
            // The line stays, as a comment: the engine's errors name the
            // lines of the case's own file.
            if (a == "USE") vrstica = ";" + vrstica;
            if (a == "SAVE" && b == "HOTSTART") vrociZagon = c;
        }
        izhod += vrstica + "\n";
    }
    // vrociZagon may already hold a name when the result is empty, so a caller has to test the
    // returned text and not the name.
    if (vrociZagon.empty() || !zacetek || !ura) return "";
    return izhod;
}

std::string pisiVrociZagon(const std::string& mapa, int primer, const std::string& motor) {
    const std::string ime = oblikuj("primer%d", primer);
    std::ifstream f(mapa + "/" + ime + ".inp", std::ios::binary);
    if (!f) return "cannot read " + mapa + "/" + ime + ".inp";
    std::ostringstream inp;
    inp << f.rdbuf();
    std::string vrociZagon;
    const std::string zagon = projektZaVrociZagon(inp.str(), vrociZagon);
    if (zagon.empty())
        return mapa + "/" + ime + ".inp has no SAVE HOTSTART line in [FILES] or does not start on 01/01/2000 00:00:00";
    // The name is used twice, inside the run's folder and again inside mapa; a path with a slash
    // could lead the engine to write somewhere else.
    if (vrociZagon.find('/') != std::string::npos) return "the hot start file " + vrociZagon + " is not a plain name";

    // The run goes on in a folder of its own; only its hot start file is kept.
    const std::string zacasno = mapa + "/" + oblikuj("vrocizagon%d", primer);
    std::error_code e;
    fs::remove_all(zacasno, e);
    if (e || !fs::create_directory(zacasno, e) || e) return "cannot make the folder " + zacasno;
    // The altered project goes only into the run's folder, under the same file name, and the one
    // in mapa is just read.
    if (!zapisi(zacasno + "/" + ime + ".inp", zagon)) return napakaPisanja(zacasno + "/" + ime + ".inp");
    std::printf("%s: two days of the starting state for the first hot start file %s (%s)\n", ime.c_str(),
                vrociZagon.c_str(), motor.c_str());
    std::fflush(stdout);
    const int st = pozeni({motor, ime + ".inp", ime + ".rpt", ime + ".out"}, zacasno, "/dev/null");
    const std::string porocilo = zacasno + "/" + ime + ".rpt";
    if (st == kCezMejo)
        return oblikuj("the engine ran past its time limit of %d s and was stopped (see %s)", kMejaZagona,
                       porocilo.c_str());
    if (st != 0) return oblikuj("the engine ended with status %d (see %s)", st, porocilo.c_str());
    // A status of 0 is not enough: the file must exist and hold something before it may replace an
    // older one in mapa.
    if (!fs::is_regular_file(zacasno + "/" + vrociZagon, e) || fs::file_size(zacasno + "/" + vrociZagon, e) == 0)
        return "the engine left no hot start file " + vrociZagon + " (see " + porocilo + ")";
    // A rename within one folder tree: the old file (if any) is replaced at
    // once, never left half written.
    fs::rename(zacasno + "/" + vrociZagon, mapa + "/" + vrociZagon, e);
    if (e) return "cannot move " + vrociZagon + " into " + mapa + ": " + e.message();
    // Removed only after the hot start file has been moved out. Errors of this clean-up are
    // ignored, since the result is already in place.
    fs::remove_all(zacasno, e);
    return "";
}

}  // namespace casegen
