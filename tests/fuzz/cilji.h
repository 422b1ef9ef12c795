// The fuzz targets of the case readers: the settings reader, the network
// description reader of casegen and the size reader of a project file. Each
// takes any bytes, hands them to its reader as the file it reads and checks
// what a reader must keep whatever it is given: it returns (no crash, no
// hang), and what it accepts lies in the ranges it promises. A broken
// promise aborts, which both the fuzzer and the mutation test notice.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "casefiles.h"
#include "druzine.h"
#include "izbirakamnine.h"
#include "kamnina.h"
#include "nastavitve.h"

namespace fuzz {

// The file a reader reads: one per process, in the temporary folder.
inline const std::string& imeDatoteke() {
    static const std::string ime = [] {
        const char* t = std::getenv("TMPDIR");
        return std::string(t && *t ? t : "/tmp") + "/karst-fuzz-" + std::to_string(::getpid()) + ".txt";
    }();
    return ime;
}

inline void zapisi(const std::uint8_t* d, std::size_t n) {
    std::FILE* f = std::fopen(imeDatoteke().c_str(), "wb");
    if (!f) std::abort();
    if (n && std::fwrite(d, 1, n, f) != n) std::abort();
    if (std::fclose(f) != 0) std::abort();
}

inline void zahtevaj(bool pogoj) {
    if (!pogoj) std::abort();
}

// The settings reader of every family: every key it accepts is finite and
// within its range.
inline int nastavitve(const std::uint8_t* d, std::size_t n) {
    zapisi(d, n);
    for (const auto* kljuci :
         {&casefiles::kljuciProfnet(), &casefiles::kljuciProfchan(), &casefiles::kljuciPipenet()}) {
        casefiles::Nastavitve s(*kljuci);
        if (!s.preberi(imeDatoteke()).empty()) continue;
        for (const casefiles::Kljuc& k : *kljuci) {
            if (!s.podano(k.ime)) continue;
            const double v = s.stevilo(k.ime);
            zahtevaj(std::isfinite(v));
            if (k.besede.empty()) zahtevaj(v >= k.najmanj && v <= k.najvec);
            if (k.meja == casefiles::Meja::Pozitivno) zahtevaj(v > 0);
            if (k.meja == casefiles::Meja::NeNegativno) zahtevaj(v >= 0);
        }
        kamnina::Kamnina r;
        (void)casefiles::preberiKamnino(s, r);
    }
    return 0;
}

// casegen's network description: an accepted network has finite places
// within the Earth's and conduits that are not absurdly long.
inline int omrezje(const std::uint8_t* d, std::size_t n) {
    const std::string besedilo(reinterpret_cast<const char*>(d), n);
    casegen::OpisOmrezja o;
    if (!casegen::preberiOpisOmrezja(besedilo, "omrezje.txt", o).empty()) return 0;
    for (const auto& v : o.vozli) zahtevaj(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.dno));
    for (const auto& k : o.kanali) zahtevaj(k.dolzina < 0 || (k.dolzina > 0 && k.dolzina <= 1e6));
    return 0;
}

// The size reader of a project file: counts that agree, never below 0.
inline int velikosti(const std::uint8_t* d, std::size_t n) {
    zapisi(d, n);
    casefiles::Velikosti v;
    if (!casefiles::preberiVelikosti(imeDatoteke(), v).empty()) return 0;
    zahtevaj(v.kanalov >= 0 && v.kanalov == v.prerezov && v.vozlov >= 0 && v.krivulj >= 0 && v.tockKrivulje >= 0);
    return 0;
}

}  // namespace fuzz
