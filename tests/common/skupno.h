// Helpers shared by the tests of every subsystem: a temporary working folder,
// whole-file reading and writing, small shell scripts (fake outside programs)
// and running shell commands.
#pragma once

#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace skupno {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, named after the test
// program, removed with everything in it at the end.
class ZacasnaMapa {
public:
    ZacasnaMapa() {
        const std::string ime = std::string(program_invocation_short_name) + ".XXXXXX";
        std::string vzorec = (fs::temp_directory_path() / ime).string();
        if (!mkdtemp(vzorec.data())) throw std::runtime_error("mkdtemp " + vzorec);
        pot_ = vzorec;
    }
    ~ZacasnaMapa() {
        std::error_code e;
        fs::remove_all(pot_, e);
    }
    ZacasnaMapa(const ZacasnaMapa&) = delete;
    ZacasnaMapa& operator=(const ZacasnaMapa&) = delete;

    const fs::path& pot() const { return pot_; }
    // The path of a file in the folder.
    std::string operator/(const std::string& ime) const { return (pot_ / ime).string(); }

private:
    fs::path pot_;
};

// Works in a folder for the life of the object (the programs read and write
// their files in the working folder).
class VMapi {
public:
    explicit VMapi(const fs::path& mapa) : prej_(fs::current_path()) { fs::current_path(mapa); }
    ~VMapi() {
        std::error_code e;
        fs::current_path(prej_, e);
    }
    VMapi(const VMapi&) = delete;
    VMapi& operator=(const VMapi&) = delete;

private:
    fs::path prej_;
};

// The whole file as it stands (empty when it cannot be read).
inline std::string preberi(const fs::path& pot) {
    std::ifstream f(pot, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The lines of a text, without their line ends.
inline std::vector<std::string> vrstice(const std::string& besedilo) {
    std::vector<std::string> v;
    std::istringstream s(besedilo);
    std::string l;
    while (std::getline(s, l)) v.push_back(l);
    return v;
}

// The number of the line (from 1) on which the character at `poz` stands.
inline int vrsticaMesta(const std::string& s, std::size_t poz) {
    return 1 + static_cast<int>(std::count(s.begin(), s.begin() + static_cast<long>(poz), '\n'));
}

// `n` bytes of every value, zero and line ends among them: a file that is no text.
inline std::string binarno(std::size_t n = 3000) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>((i * 37 + 11) % 256);
    return s;
}

// Writes the file anew with exactly `vsebina`.
inline void zapisi(const fs::path& pot, const std::string& vsebina) {
    std::ofstream f(pot, std::ios::binary | std::ios::trunc);
    f << vsebina;
}

// An executable shell script: "#!/bin/sh" and the body.
inline void napisiSkripto(const fs::path& pot, const std::string& telo) {
    zapisi(pot, "#!/bin/sh\n" + telo);
    chmod(pot.c_str(), 0755);
}

// The exit status of a shell command (-1 when it did not exit normally).
inline int izhodniStatus(const std::string& ukaz) {
    const int s = std::system(ukaz.c_str());
    return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
}

// The salt concentration (7th field) of every node, and the flow of every
// link (L/s), in the report's order.
inline void porocilo(const std::string& rpt, std::vector<double>& konc, std::vector<double>& pretok) {
    std::istringstream s(rpt);
    int blok = 0;
    bool naslednja = false;
    for (std::string l; std::getline(s, l);) {
        if (l.rfind("  Node Results", 0) == 0) blok = 1;
        if (l.rfind("  Link Results", 0) == 0) blok = 2;
        if (l.find("<<<") != std::string::npos) naslednja = true;
        std::istringstream b(l);
        std::string datum, cas;
        b >> datum >> cas;
        if (!naslednja || datum.size() != 11 || datum[3] != '-') continue;
        std::vector<double> v;
        for (double x; b >> x;) v.push_back(x);
        if (blok == 1 && v.size() >= 5) konc.push_back(v[4]);
        if (blok == 2 && v.size() >= 1) pretok.push_back(v[0]);
        naslednja = false;
    }
}

}  // namespace skupno
