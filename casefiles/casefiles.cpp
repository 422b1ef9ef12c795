#include "casefiles.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace casefiles {

Fajl odpri(const std::string& ime, const char* nacin) { return Fajl(std::fopen(ime.c_str(), nacin)); }

namespace {

void niNarejeno(const std::string& ime) { std::printf("\n\t %s%s", ime.c_str(), " se ne pusti narediti. \n"); }

}  // namespace

Fajl odpriZaBranje(const std::string& ime) {
    Fajl f = odpri(ime, "r");
    if (!f) std::printf("Ne morem odpreti: %s\n", ime.c_str());
    return f;
}

Fajl ustvari(const std::string& ime) {
    Fajl f = odpri(ime, "w");
    if (!f) niNarejeno(ime);
    return f;
}

bool zapriNarejeno(Fajl& f, const std::string& ime) {
    std::FILE* p = f.release();
    if (p && std::fclose(p) == 0) return true;
    niNarejeno(ime);
    return false;
}

bool beriVrstico(std::FILE* f, std::string& vrstica, int limit) {
    if (limit < 2) limit = 2;
    vrstica.resize(static_cast<std::size_t>(limit) + 1);
    if (!std::fgets(vrstica.data(), limit, f)) {
        vrstica.clear();
        return false;
    }
    vrstica.resize(std::strlen(vrstica.c_str()));
    return true;
}

std::string oblikuj(const char* format, ...) {
    va_list a;
    va_start(a, format);
    va_list b;
    va_copy(b, a);
    const int n = std::vsnprintf(nullptr, 0, format, a);
    va_end(a);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, b);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(b);
    return out;
}

std::string imeFajla(std::string_view prvi, int stevilka, std::string_view drugi) {
    std::string ime(prvi);
    ime += std::to_string(stevilka);
    ime += drugi;
    return ime;
}

// ---------------------------------------------------------------- Bralnik

static bool prazen(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool Bralnik::beseda(std::string* cilj) {
    if (spodletelo_) return false;
    while (poz_ < s_.size() && prazen(s_[poz_])) ++poz_;
    if (poz_ >= s_.size()) {
        spodletelo_ = true;
        return false;
    }
    const std::size_t zac = poz_;
    while (poz_ < s_.size() && !prazen(s_[poz_])) ++poz_;
    if (cilj) cilj->assign(s_, zac, poz_ - zac);
    return true;
}

template <typename T>
bool Bralnik::cstevilo(const char* format, T* cilj) {
    if (spodletelo_) return false;
    // The C library converts the number itself, so that exactly the text that
    // sscanf would take is taken. "%n" tells how far it got.
    T v{};
    int n = -1;
    int r;
    if (cilj)
        r = std::sscanf(s_.c_str() + poz_, format, &v, &n);
    else
        r = std::sscanf(s_.c_str() + poz_, format, &n);
    if (n < 0 || (cilj && r != 1)) {
        spodletelo_ = true;
        return false;
    }
    if (strogo_) {
        // The field must end where the number ends, and the number be finite;
        // a skipped number (%*lg) is converted again to be tested.
        const std::size_t konec = poz_ + static_cast<std::size_t>(n);
        const bool celo = konec >= s_.size() || prazen(s_[konec]);
        double test = 0;
        if (!celo || !celoKoncno(std::string_view(s_).substr(poz_, konec - poz_), test)) {
            spodletelo_ = true;
            return false;
        }
    }
    poz_ += static_cast<std::size_t>(n);
    if (cilj) *cilj = v;
    return true;
}

Bralnik& Bralnik::niz(std::string& cilj) {
    if (beseda(&cilj)) ++prebrano_;
    return *this;
}

Bralnik& Bralnik::preskoci() {
    beseda(nullptr);
    return *this;
}

Bralnik& Bralnik::stevilo(double& cilj) {
    if (cstevilo("%lg%n", &cilj)) ++prebrano_;
    return *this;
}

Bralnik& Bralnik::preskociStevilo() {
    cstevilo<double>("%*lg%n", nullptr);
    return *this;
}

Bralnik& Bralnik::celo(int& cilj) {
    if (cstevilo("%d%n", &cilj)) ++prebrano_;
    return *this;
}

bool celoKoncno(std::string_view polje, double& cilj) {
    std::string s(polje);
    const char* zac = s.c_str();
    while (*zac && prazen(*zac)) ++zac;
    if (!*zac) return false;
    char* konec = nullptr;
    errno = 0;
    const double v = std::strtod(zac, &konec);
    if (konec == zac) return false;
    while (*konec && prazen(*konec)) ++konec;
    if (*konec || !std::isfinite(v)) return false;
    cilj = v;
    return true;
}

int steviloTokenov(std::string_view vrstica, int najvec) {
    int n = 0;
    std::size_t i = 0;
    while (i < vrstica.size() && n < najvec) {
        while (i < vrstica.size() && prazen(vrstica[i])) ++i;
        if (i >= vrstica.size()) break;
        ++n;
        while (i < vrstica.size() && !prazen(vrstica[i])) ++i;
    }
    return n;
}

bool zacneZ(std::string_view vrstica, std::string_view tekst, std::size_t n) {
    // strncmp semantics: compare up to n characters, a shorter text ends at its end.
    for (std::size_t i = 0; i < n; ++i) {
        const char a = i < vrstica.size() ? vrstica[i] : '\0';
        const char b = i < tekst.size() ? tekst[i] : '\0';
        if (a != b) return false;
        if (a == '\0') return true;
    }
    return true;
}

bool sprehodPoPorocilu(std::FILE* f, std::string_view glava, int zastavica, int perioda, std::string& vrstica,
                       void (*naGlavi)(), int limit) {
    int stevec = 0;                                   // W1
    while (beriVrstico(f, vrstica, limit)) {           // W2
        if (zacneZ(vrstica, glava, 14)) {              // W3
            if (naGlavi) naGlavi();
            zastavica = 1;
            stevec = -1;
        }
        if (zastavica <= 0) continue;                  // W4
        if (++stevec == perioda) return true;          // W5
    }
    return false;
}

std::string klicSWMM(const std::string& vhod, const std::string& porocilo, const std::string& izhod) {
    return "./swmm5 " + vhod + " " + porocilo + " " + izhod;
}

int zazeni(const std::string& ukaz) {
    std::fflush(stdout);
    return std::system(ukaz.c_str());
}

}  // namespace casefiles
