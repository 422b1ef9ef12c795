// Shared pieces of the pipenet tests and benchmark: a made-up grid network
// (11 x 11 by default: 121 nodes, 220 conduits) with a report in the engine's layout; the
// working folder and file helpers come from skupno.h.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "casefiles.h"
#include "skupno.h"

namespace pipenet::preskus {

using skupno::izhodniStatus;
using skupno::napisiSkripto;
using skupno::preberi;
using skupno::zapisi;
using skupno::ZacasnaMapa;

inline bool obstaja(const std::string& ime) { return std::filesystem::exists(ime); }

// Runs `program` in the folder `mapa` with `pot` before the search path:
// standard output in izpis.txt, errors in napake.txt. Its exit status.
inline int zazeniVMapi(const std::string& mapa, const std::string& pot, const std::string& program) {
    return izhodniStatus("cd '" + mapa + "' && PATH='" + pot + "':\"$PATH\" '" + program +
                         "' > izpis.txt 2> napake.txt");
}

// The value of the j-th water inflow in step s that the tests' inflow
// matrices hold: j + s / 1000.
inline double dotok(int s, int j) { return j + s * 0.001; }

// The baselines of the FLOW lines of a project file of the grid, in order.
inline std::vector<std::string> vodniDotoki(const std::string& projekt) {
    std::vector<std::string> d;
    std::size_t z = 0;
    while ((z = projekt.find("\tFLOW\t\"\"\tFLOW\t", z)) != std::string::npos) {
        const auto konec = projekt.find('\n', z);
        const auto tab = projekt.rfind('\t', konec);
        d.push_back(projekt.substr(tab + 1, konec - tab - 1));
        z = konec;
    }
    return d;
}

// ---------------------------------------------------------------- report

// A report in the engine's layout: every object's results take 8 lines, the
// data row being the 8th line after the block header for the first object and
// every 8th line after that. `vozlisca` and `povezave` are the data rows.
inline std::string porocilo(const std::vector<std::string>& vozlisca, const std::vector<std::string>& povezave) {
    std::string s =
        "\n  EPA STORM WATER MANAGEMENT MODEL - VERSION 5\n  --------------------------------------------\n\n"
        "  *************\n  Analysis Options\n  *************\n  Flow Units ............... LPS\n\n";
    auto blok = [&](const char* glava, const char* vrsta, const std::vector<std::string>& vrste, const char* stolpci) {
        s += glava;
        s += "\n  ************\n";
        for (std::size_t i = 0; i < vrste.size(); ++i) {
            s += "\n  <<< ";
            s += vrsta;
            s += ' ';
            s += std::to_string(i + 1);
            s += " >>>\n";
            s += "  ---------------------------------------------------------------------\n";
            s += stolpci;
            s += "  ---------------------------------------------------------------------\n";
            s += "  ";
            s += vrste[i];
            s += "\n\n";
        }
    };
    blok("  Node Results", "Node", vozlisca,
         "                           Inflow  Flooding     Depth      Head      SALT\n"
         "  Date        Time            LPS       LPS         m         m      MG/L\n");
    blok("  Link Results", "Link", povezave,
         "                             Flow  Velocity     Depth  Capacity\n"
         "  Date        Time            LPS       m/sec         m\n");
    s += "\n  Analysis begun on:  Tue Dec 15 08:00:00 2026\n";
    return s;
}

// ---------------------------------------------------------------- grid network

constexpr int kStran = 11;     // nodes per side
constexpr int kVozlov = 121;   // kStran * kStran
constexpr int kPovezav = 220;  // 2 * kStran * (kStran - 1)

struct Povezava {
    int od, k;
};

// Conduits of a grid of stran x stran nodes (11 by default): first the rows
// (west to east), then the columns (north to south); node r * stran + c + 1
// stands in row r, column c.
inline std::vector<Povezava> povezaveMreze(int stran = kStran) {
    std::vector<Povezava> p;
    for (int r = 0; r < stran; ++r)
        for (int c = 0; c + 1 < stran; ++c) p.push_back({r * stran + c + 1, r * stran + c + 2});
    for (int r = 0; r + 1 < stran; ++r)
        for (int c = 0; c < stran; ++c) p.push_back({r * stran + c + 1, (r + 1) * stran + c + 1});
    return p;
}

// The project file of the grid: junctions, conduits, circular cross-sections
// and, per node, a water inflow and a salt inflow.
inline std::string projektMreze(int stran = kStran, int stFajla = 21) {
    using casefiles::oblikuj;
    const int vozlov = stran * stran;
    std::string s = oblikuj("[TITLE]\n;;Project Title/Notes\nIzmisljena mreza %d x %d\n\n", stran, stran) +
                    "[OPTIONS]\n;;Option             Value\nFLOW_UNITS           LPS\nFLOW_ROUTING         DYNWAVE\n"
                    "REPORT_STEP          00:05:00\n\n" +
                    oblikuj("[FILES]\nSAVE HOTSTART \"hotstart%d\"\n\n", stFajla) +
                    "[JUNCTIONS]\n;;Name           Elevation  MaxDepth   InitDepth  SurDepth   Aponded\n"
                    ";;-------------- ---------- ---------- ---------- ---------- ----------\n";
    for (int n = 1; n <= vozlov; ++n)
        s += oblikuj("%-16d %-10g 5          0          0          0\n", n, 20.0 - n * 0.1);
    s += "\n[CONDUITS]\n;;Name           From Node        To Node          Length     Roughness  InOffset   "
         "OutOffset  InitFlow   MaxFlow\n"
         ";;-------------- ---------------- ---------------- ---------- ---------- ---------- ---------- "
         "---------- ----------\n";
    const auto p = povezaveMreze(stran);
    for (std::size_t i = 0; i < p.size(); ++i)
        s += oblikuj("%-16zu %-16d %-16d 100        0.01       0          0          0          0\n", i + 1, p[i].od,
                     p[i].k);
    s += "\n[XSECTIONS]\n;;Link           Shape        Geom1            Geom2      Geom3      Geom4      Barrels\n"
         ";;-------------- ------------ ---------------- ---------- ---------- ---------- ----------\n";
    for (std::size_t i = 0; i < p.size(); ++i)
        s += oblikuj("%-16zu CIRCULAR     0.5              0          0          0          1\n", i + 1);
    s += "\n[POLLUTANTS]\n;;Name           Units  Crain      Cgw        Crdii      Kdecay\n"
         "SALT             MG/L   0.0        0.0        0.0        0.0\n";
    s += "\n[INFLOWS]\n;;Node           Constituent      Time Series      Type     Mfactor  Sfactor  Baseline Pattern\n"
         ";;-------------- ---------------- ---------------- -------- -------- -------- -------- --------\n";
    for (int n = 1; n <= vozlov; ++n) {
        s += oblikuj("%-16d FLOW             \"\"               FLOW     1.0      1.0      0.01\n", n);
        s += oblikuj("%-16d SALT             \"\"               MASS     1.0      1.0      0\n", n);
    }
    s += "\n[REPORT]\nINPUT      NO\nCONTROLS   NO\nNODES ALL\nLINKS ALL\n";
    return s;
}

// A report of the grid: every conduit half full, most flowing down their
// drawn direction, every seventh against it.
inline std::string porociloMreze(int stran = kStran) {
    using casefiles::oblikuj;
    std::vector<std::string> vozlisca, povezave;
    const int vozlov = stran * stran, povezav = 2 * stran * (stran - 1);
    for (int n = 1; n <= vozlov; ++n)
        vozlisca.push_back(oblikuj("01/01/2000  00:05:00  %8.3f  0.000  0.250  %7.3f  %8.4f", 10.0 + n % 5,
                                   20.25 - n * 0.1, 0.001 * (n % 13)));
    for (int i = 1; i <= povezav; ++i) {
        const double smer = i % 7 == 0 ? -1 : 1;
        povezave.push_back(oblikuj("01/01/2000  00:05:00  %9.3f  %7.4f  %6.3f  0.50", smer * (5.0 + i % 11),
                                   smer * (0.2 + 0.01 * (i % 17)), 0.25));
    }
    return porocilo(vozlisca, povezave);
}

}  // namespace pipenet::preskus
