// casegen: writes the case files of the three drivers.
//
//   casegen primer17 DIR            profnet's case
//   casegen primer12 DIR            profchan's case
//   casegen primer21 DIR [--engine PATH]
//                                   pipenet's case and netreel's template; with
//                                   an engine, started warm (two days of flow)
//   casegen matrix21 DIR            pipenet's inflow matrix primer1000021.dat
//
// Everything is drawn from fixed seeds: the same files on every machine.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "pisanje.h"

namespace {

int navodila() {
    std::printf(
        "usage: casegen primer17|primer12|primer21|matrix21 DIR [--engine PATH]\n"
        "  writes the case's files into DIR (created when missing); --engine gives\n"
        "  the swmm5 that starts primer21 warm.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        navodila();
        return 0;
    }
    if (argc != 3 && argc != 5) return navodila();
    const std::string primer = argv[1];
    const std::string mapa = argv[2];
    std::string motor;
    if (argc == 5) {
        if (std::strcmp(argv[3], "--engine") != 0) return navodila();
        std::error_code e;
        motor = std::filesystem::absolute(argv[4], e).string();
        if (e || !std::filesystem::exists(motor)) {
            std::printf("casegen: no engine at %s\n", argv[4]);
            return 1;
        }
    }
    std::error_code e;
    std::filesystem::create_directories(mapa, e);
    if (e) {
        std::printf("casegen: cannot create %s: %s\n", mapa.c_str(), e.message().c_str());
        return 1;
    }
    std::string napaka;
    try {
        if (primer == "primer17")
            napaka = casegen::pisiPrimer17(mapa);
        else if (primer == "primer12")
            napaka = casegen::pisiPrimer12(mapa);
        else if (primer == "primer21")
            napaka = casegen::pisiPrimer21(mapa, motor);
        else if (primer == "matrix21")
            napaka = casegen::pisiMatriko21(mapa);
        else
            return navodila();
    } catch (const std::exception& x) {
        napaka = x.what();
    }
    if (!napaka.empty()) {
        std::printf("casegen: %s\n", napaka.c_str());
        return 1;
    }
    return 0;
}
