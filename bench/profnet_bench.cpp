// Time of one profnet update step on a 22-conduit case with every conduit
// full of water (all 198 wall points dissolving: the dearest case), and of
// one conduit's section dissolution alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kamnina.h"
#include "odsek.h"
#include "profnet.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLinkov = 22;

// Each conduit gets its own mean and wavelength. For c = 5 the width swings between 0.50 and 0.60;
// the lowest mean, 0.51 at c = 1, keeps every width above zero.
double sirina(int c, int k) { return 0.5 + 0.01 * c + 0.05 * std::sin(k / (10.0 + c)); }

std::string projekt() {
    std::string s = "[TITLE]\nbench\n\n[CONDUITS]\n";
    char b[160];
    for (int c = 1; c <= kLinkov; ++c) {
        // The modulo closes the conduits into a ring: conduit 1 joins nodes 1 and 2, conduit 22
        // joins nodes 22 and 1.
        std::snprintf(b, sizeof b, "%d  %d  %d  100  0.01  0  0  0  0\n", c, c, c % kLinkov + 1);
        s += b;
    }
    s += "\n[CURVES]\n";
    for (int c = 1; c <= kLinkov; ++c) {
        for (int k = 0; k < 200; ++k) {
            // Only a curve's first row carries the word Shape. Both formats take the same
            // arguments, and the abscissa runs from 0 to 0.995.
            std::snprintf(b, sizeof b, k == 0 ? "C%d  Shape  %g  %g\n" : "C%d  %g  %g\n", c, k / 200.0, sirina(c, k));
            s += b;
        }
        s += "\n";
    }
    s += "[INFLOWS]\n1  FLOW  \"\"  FLOW  1.0  1.0  0.0  0\n";
    // Starts at 2 because node 1 has the FLOW row; the other 21 nodes get SALT.
    for (int n = 2; n <= kLinkov; ++n) {
        std::snprintf(b, sizeof b, "%d  SALT  \"\"  MASS  1.0  1.0  0.0  0\n", n);
        s += b;
    }
    return s;
}

std::string porocilo() {
    std::string s = "  Node Results\n";
    char b[160];
    auto blok = [&](auto vrstica) {
        for (int i = 1; i <= kLinkov; ++i) {
            for (int f = 0; f < 17; ++f) s += "  ---\n";
            s += vrstica(i);
        }
        s += "\n";
    };
    blok([&](int i) {
        std::snprintf(b, sizeof b, "  01/01/2000  00:05:00  0.1  0  0.4  10.4  %g\n", 0.002 * i);
        // Copied into a string because the next row overwrites the shared buffer b.
        return std::string(b);
    });
    s += "  Link Results\n";
    blok([&](int i) {
        std::snprintf(b, sizeof b, "  01/01/2000  00:05:00  %g  0.4  1.99  0.5\n", 2.0 + 0.1 * i);
        return std::string(b);
    });
    return s;
}

// Moves the whole process into a fresh temporary folder for its lifetime, so relative file names
// land there. prej is initialised before the constructor body changes the folder, and so holds the
// old one.
struct Mapa {
    fs::path pot, prej = fs::current_path();
    Mapa() {
        std::string v = (fs::temp_directory_path() / "profnetbenchXXXXXX").string();
        if (!mkdtemp(v.data())) std::abort();
        pot = v;
        fs::current_path(pot);
    }
    ~Mapa() {
        // Steps out first, so that the process is not standing in the folder being removed.
        fs::current_path(prej);
        std::error_code e;
        fs::remove_all(pot, e);
    }
};

void PremeljiFajlZaSWMM(benchmark::State& state) {
    Mapa mapa;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the timed loop reads it.
    std::ofstream("primer17.inp") << projekt();
    std::ofstream("primer17.rpt") << porocilo();
    std::vector<int> prvi(kLinkov), drugi(kLinkov);
    // The same ring as in projekt(), as 1-based node numbers: prvi is 1 to 22, drugi is 2 to 22
    // and then 1. Change both together.
    for (int c = 0; c < kLinkov; ++c) prvi[c] = c + 1, drugi[c] = (c + 1) % kLinkov + 1;
    profnet::Primer primer;
    primer.steviloLinkov = kLinkov;
    primer.steviloVozlov = kLinkov;
    // Built after the counts are set in primer, and outside the loop, so its construction is not
    // timed.
    profnet::DeloKoraka delo(primer);
    for (auto _ : state) {
        // The walls are frozen so that every iteration works on the same file.
        const int r = profnet::premeljiFajlZaSWMM(primer, "primer17.inp", "primer17vmes.inp", "primer17.rpt", 0.5, 1,
                                                  prvi.data(), drugi.data(), delo);
        if (r != 0) state.SkipWithError("update step failed");
    }
}
BENCHMARK(PremeljiFajlZaSWMM)->Unit(benchmark::kMillisecond);

void PogruntejTopljenjeOdseka(benchmark::State& state) {
    const profnet::Primer primer;
    odsek::Delo d(primer.tockProfila);
    for (int k = 0; k < 200; ++k) d.profil[k] = sirina(5, k);
    double izvoz = 0;
    for (auto _ : state) {
        profnet::pogruntejTopljenjeOdseka(250, d, 0.0008, 0.01, 0.002, izvoz, 0, primer);
        benchmark::DoNotOptimize(d.rastProfila.data());
    }
}
BENCHMARK(PogruntejTopljenjeOdseka)->Unit(benchmark::kMillisecond);

// One conduit's section dissolution under each rate law (0 the shipped
// halite, then limestone's transport, linear and switch laws on its real
// wall of 100 m), the water entering at half of c_eq or at 0.95 c_eq.
void PogruntejTopljenjeOdsekaPoZakonu(benchmark::State& state) {
    profnet::Primer primer;
    const int zakon = static_cast<int>(state.range(0));
    const double nasicenost = static_cast<double>(state.range(1)) / 100;
    if (zakon > 0) {
        primer.kamnina = kamnina::prednastavitev(kamnina::Vrsta::apnenec, {1e-9, kamnina::Zakon::prenos});
        // Argument 0 is taken by halite, so 1, 2 and 3 become enum values 0, 1 and 2. This
        // overwrites the law given to the preset above.
        primer.kamnina.zakon = static_cast<kamnina::Zakon>(zakon - 1);
        primer.difuzijskaKonstanta = primer.kamnina.difuzijskaKonstanta;
        // Must precede the computation of c below, which multiplies by this ratio.
        primer.razmerjeVolumnov = primer.kamnina.razmerjeVolumnov;
    }
    odsek::Delo d(primer.tockProfila);
    for (int k = 0; k < 200; ++k) d.profil[k] = sirina(5, k);
    const double c = nasicenost * primer.razmerjeVolumnov * primer.kamnina.faktorEnote();
    double izvoz = 0;
    for (auto _ : state) {
        profnet::pogruntejTopljenjeOdseka(250, d, 0.0008, c, 0.002, izvoz, 0, primer, 100);
        benchmark::DoNotOptimize(d.rastProfila.data());
    }
    state.SetLabel(zakon == 0 ? "halite (shipped)" : std::string("limestone ") + kamnina::ime(primer.kamnina.zakon));
}
// Four laws times two saturations give eight runs; the second argument is a percentage, so 95
// becomes 0.95.
BENCHMARK(PogruntejTopljenjeOdsekaPoZakonu)->ArgsProduct({{0, 1, 2, 3}, {50, 95}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
