// A working folder for the profchan program: a channel with shallow water
// (few dissolving points, so that thousands of steps stay cheap), case 12's
// 15001 steps unless told otherwise, the compiled stand-in engine, a fake
// meshreel and, where asked, a fake cp.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include "primer_kanala.h"
#include "primeri.h"

namespace primeri {

inline std::string vrstaDotokov(int vrstic) {
    std::string s;
    for (int i = 0; i < vrstic; ++i) s += i % 2 ? "0.25\n" : "0.5 9\n";
    return s;
}

struct PrimerKanala {
    ZacasnaMapa m;
    // With no script given the engine is the compiled stand-in.
    explicit PrimerKanala(const std::string& swmm5 = "", Kanal kanal = Kanal(), int stFajla = 12, int korakov = 15001) {
        for (Povezava& p : kanal.povezave) p.globina = 0.04;
        const std::string ime = "primer" + std::to_string(stFajla);
        primeri::zapisi(m / (ime + ".inp"), kanal.projekt());
        primeri::zapisi(m / (ime + ".dat"), vrstaDotokov(korakov));
        primeri::zapisi(m / "porocilo.rpt", kanal.porocilo());
        if (swmm5.empty())
            std::filesystem::copy_file(LAZNI_SWMM5, m / "swmm5");
        else
            napisiSkripto(m / "swmm5", swmm5);
        napisiSkripto(m / "meshreel", "echo meshreel >> klici.txt\n");
        zapisi(m / ("film" + std::to_string(stFajla) + ".p"), "");  // the film's script, for meshreel
        std::filesystem::create_directory(m / "bin");
    }
    // A cp on the PATH that fails for copies to names matching `vzorec`.
    void pokvarjenCp(const std::string& vzorec) {
        napisiSkripto(m / "bin/cp", "case \"$2\" in " + vzorec + ") exit 1;; esac\nexec /bin/cp \"$@\"\n");
    }
    void nastavitve(const std::string& s) { zapisi(m / "nastavitve.txt", s); }
    int pozeni() {
        return zazeniV(m.pot(), "PATH='" + (m / "bin") + "':\"$PATH\" " + PROFCHAN_PROGRAM, m / "izpis.txt");
    }
    std::string izpis() const { return preberi(m / "izpis.txt"); }
    std::string klici() const { return preberi(m / "klici.txt"); }
    // Names of the snapshot files in the folder, sorted.
    std::vector<std::string> posnetki() const {
        std::vector<std::string> imena;
        for (const auto& d : std::filesystem::directory_iterator(m.pot())) {
            const std::string ime = d.path().filename().string();
            if (ime.rfind("primerfilm", 0) == 0) imena.push_back(ime);
        }
        std::sort(imena.begin(), imena.end());
        return imena;
    }
};

}  // namespace primeri
