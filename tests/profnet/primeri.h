// Small case files for the tests of both profile drivers: temporary working
// folders, project files with 200-point curves, reports with node and link
// rows, fake outside programs.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "skupno.h"

namespace primeri {

namespace fs = std::filesystem;

using skupno::napisiSkripto;
using skupno::preberi;
using skupno::zapisi;
using skupno::ZacasnaMapa;

// Runs a function with the working folder set to `mapa`.
template <typename F>
auto vMapi(const fs::path& mapa, F f) {
    skupno::VMapi v(mapa);
    return f();
}

// The work arrays of one conduit's section, sized as the drivers allocate them.
struct PoljaOdseka {
    std::vector<double> profil = std::vector<double>(200), rastProfila = std::vector<double>(200);
    std::vector<int> tipRasti = std::vector<int>(200);
    std::vector<double> kozinusi = std::vector<double>(400), sinusi = std::vector<double>(400),
                        pji = std::vector<double>(400);
    std::vector<double> Blayer = std::vector<double>(200), mokrota = std::vector<double>(200),
                        smerniFaktor = std::vector<double>(200);
    std::vector<double> x = std::vector<double>(401), y = std::vector<double>(401);
};

inline std::string oblikuj(const char* f, double v) {
    char b[64];
    std::snprintf(b, sizeof b, f, v);
    return b;
}

// "" when the texts are equal, else the number and the two versions of the
// first line in which they differ (whole files are too long for a message).
inline std::string prvaRazlika(const std::string& dobljeno, const std::string& zeleno) {
    if (dobljeno == zeleno) return "";
    std::istringstream a(dobljeno), b(zeleno);
    std::string va, vb;
    for (int n = 1;; ++n) {
        const bool ia = static_cast<bool>(std::getline(a, va)), ib = static_cast<bool>(std::getline(b, vb));
        if (!ia && !ib) return "the texts differ in their last line end";
        if (!ia || !ib || va != vb)
            return "line " + std::to_string(n) + ": got \"" + (ia ? va : "<end>") + "\", want \"" +
                   (ib ? vb : "<end>") + "\"";
    }
}

// A number as the report fixture writes it, read back.
inline double kotVPorocilu(double v) { return std::stod(oblikuj("%.6g", v)); }

// One conduit's curve: its 200 widths as they stand in the file (text), so
// that a test can parse them back exactly as the program does.
struct Krivulja {
    std::string ime;
    std::vector<std::string> sirine;  // 200 texts, or as many as the profile has points
    int visina = 200;                 // point i lies at height i / visina
};

// `tock` widths (200 unless given) from a function of the height step.
template <typename F>
Krivulja krivulja(const std::string& ime, F sirina, int tock = 200) {
    Krivulja k{ime, {}, tock};
    for (int i = 0; i < tock; ++i) k.sirine.push_back(oblikuj("%.6g", sirina(i)));
    return k;
}

// The lines of one curve, fields separated by runs of blanks, X given with
// seven decimals (so that the rewrite's six significant digits show).
inline std::string vrsticeKrivulje(const Krivulja& k) {
    std::string s;
    for (int i = 0; i < static_cast<int>(k.sirine.size()); ++i) {
        s += k.ime;
        if (i == 0) s += "    Shape";
        s += "    " + oblikuj("%.7f", i / static_cast<double>(k.visina)) + "    " + k.sirine[i] + "\n";
    }
    return s;
}

// A [CURVES] section: curves separated by blank lines, or by a comment
// line where `komentar` is set.
inline std::string razdelekKrivulj(const std::vector<Krivulja>& krivulje, bool komentar = false) {
    std::string s = "[CURVES]\n;;Name           Type       X-Value    Y-Value\n";
    for (std::size_t c = 0; c < krivulje.size(); ++c) {
        if (c > 0) s += komentar && c % 2 == 0 ? ";naslednja krivulja\n" : "\n";
        s += vrsticeKrivulje(krivulje[c]);
    }
    return s + "\n";
}

struct Povezava {
    double pretok, hitrost, globina;
};

// A report with a node results block (concentration as the 7th field of
// every node's row) and a link results block, 18 lines per object.
inline std::string porocilo(const std::vector<std::string>& koncentracije, const std::vector<Povezava>& povezave,
                            bool zVozli = true, bool zPovezavami = true) {
    std::string s = "\n  EPA SWMM 5 - test\n  --------------\n\n";
    auto blok = [&](const char* glava, int n, auto vrstica) {
        s += glava;
        s += "\n";
        for (int i = 0; i < n; ++i) {
            s += "\n  <<< " + std::to_string(i + 1) + " >>>\n";
            for (int f = 0; f < 15; ++f) s += "  ----------- " + std::to_string(f) + "\n";
            s += vrstica(i);
        }
        s += "\n";
    };
    if (zVozli)
        blok("  Node Results", static_cast<int>(koncentracije.size()),
             [&](int i) { return "  01/01/2000  00:05:00  0.100  0.000  0.400  10.400  " + koncentracije[i] + "\n"; });
    if (zPovezavami)
        blok("  Link Results", static_cast<int>(povezave.size()), [&](int i) {
            const Povezava& p = povezave[i];
            return "  01/01/2000  00:05:00  " + oblikuj("%.6g", p.pretok) + "  " + oblikuj("%.6g", p.hitrost) + "  " +
                   oblikuj("%.6g", p.globina) + "  0.50\n";
        });
    s += "  Analysis ended\n";
    return s;
}

// The widths of every curve of a project file, curve by curve.
inline std::vector<std::vector<double>> sirine(const std::string& projekt) {
    std::vector<std::vector<double>> k;
    std::istringstream in(projekt.substr(projekt.find("[CURVES]")));
    std::string vrstica, zadnje;
    std::getline(in, vrstica);
    while (std::getline(in, vrstica) && (vrstica.empty() || vrstica[0] != '[')) {
        if (vrstica.empty() || vrstica[0] == ';') continue;
        std::istringstream v(vrstica);
        std::vector<std::string> polja;
        for (std::string p; v >> p;) polja.push_back(p);
        if (polja[0] != zadnje) k.emplace_back();
        zadnje = polja[0];
        k.back().push_back(std::stod(polja.back()));
    }
    return k;
}

// The text before and after the program in a shell command line, run in `mapa`.
inline int zazeniV(const fs::path& mapa, const std::string& ukaz, const std::string& izpis) {
    return skupno::izhodniStatus("cd '" + mapa.string() + "' && " + ukaz + " > '" + izpis + "' 2>&1");
}

}  // namespace primeri
