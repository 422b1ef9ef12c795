// Test helpers shared by the viewer tests: running a built program in a
// temporary working folder and reading its files back.
#pragma once

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "skupno.h"

namespace pomoc {

namespace fs = std::filesystem;

using skupno::preberi;
using skupno::zapisi;
using skupno::napisiSkripto;
using skupno::ZacasnaMapa;

struct Izid {
    int status = -1;
    std::string izpis;  // standard output
};

// Runs `ukaz` through the shell in folder `mapa` and collects its standard output.
inline Izid zazeni(const fs::path& mapa, const std::string& ukaz) {
    const std::string cel = "cd '" + mapa.string() + "' && " + ukaz;
    Izid izid;
    std::FILE* p = popen(cel.c_str(), "r");
    if (!p) return izid;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) izid.izpis.append(buf, n);
    const int s = pclose(p);
    izid.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    return izid;
}

using skupno::binarno;
using skupno::vrstice;
using skupno::vrsticaMesta;

// One bad input of a viewer: which file is spoilt, how, and what is said.
struct SlabVhod {
    const char* opis;
    bool porociloSlabo;  // the report is made bad (else the project file)
    std::function<std::string(const std::string&)> pokvari;
    // All the program says, from the bad file's new content.
    std::function<std::string(const std::string&)> izpis;
};

inline void PrintTo(const SlabVhod& k, std::ostream* os) { *os << k.opis; }

// Names of the files in a folder.
inline std::vector<std::string> datoteke(const fs::path& mapa) {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(mapa)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace pomoc
