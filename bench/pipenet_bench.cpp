// One pipenet update step on the 220-conduit, 121-node grid: the whole step
// (readers, dissolution, copy pass and the final "cp" through the shell), and
// its parts without the shell.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "casefiles.h"
#include "pipenet.h"
#include "pomoc.h"

namespace {

using namespace pipenet::preskus;

constexpr int kKorakov = 1501;

struct Mreza {
    ZacasnaMapa mapa;
    std::vector<double> matrika = std::vector<double>(static_cast<std::size_t>(kKorakov) * kVozlov, 0.01);
    std::vector<double> dolzine = std::vector<double>(kPovezav);
    std::vector<int> outleti = std::vector<int>(2 * kPovezav);
    std::vector<double> sol = std::vector<double>(kVozlov), konc = std::vector<double>(kVozlov),
                        nivoji = std::vector<double>(kVozlov);
    std::vector<double> sirine = std::vector<double>(kPovezav), vrez = std::vector<double>(kPovezav),
                        rast = std::vector<double>(kPovezav), pretoki = std::vector<double>(kPovezav),
                        brzine = std::vector<double>(kPovezav), globine = std::vector<double>(kPovezav),
                        zaStart = std::vector<double>(kPovezav);
    std::vector<int> smeri = std::vector<int>(kPovezav);

    Mreza() {
        zapisi(mapa / "primer21.inp", projektMreze());
        zapisi(mapa / "primer21.rpt", porociloMreze());
        pipenet::preberiOutlete(dolzine, outleti, kPovezav, 200, mapa / "primer21.inp");
    }
    int premelji(int korak) {
        return pipenet::premeljiFajlZaSWMM(sol, konc, sirine, vrez, rast, pretoki, brzine, globine, nivoji, zaStart,
                                           smeri, matrika, 1.5e-9, 0.166, 300, kVozlov, kPovezav, 200, korak,
                                           dolzine, outleti, mapa / "primer21.inp", mapa / "primer21vmes.inp",
                                           mapa / "primer21.rpt", mapa / "hitrosti21.dat", 1.0, 1.0);
    }
};

void BM_KorakPosodobitve(benchmark::State& state) {
    Mreza m;
    int korak = 0;
    for (auto _ : state) {
        if (m.premelji(korak) != 0) state.SkipWithError("update step failed");
        korak = (korak + 1) % kKorakov;
    }
}
BENCHMARK(BM_KorakPosodobitve)->Unit(benchmark::kMillisecond);

void BM_BranjePremerovInPorocila(benchmark::State& state) {
    Mreza m;
    for (auto _ : state) {
        casefiles::Fajl projekt = casefiles::odpri(m.mapa / "primer21.inp", "r");
        casefiles::Fajl porocilo = casefiles::odpri(m.mapa / "primer21.rpt", "r");
        pipenet::preberiFajlZaSWMM(projekt.get(), m.sirine, kPovezav, 200);
        pipenet::preberiRezultateSWMM(porocilo.get(), m.pretoki, m.brzine, m.globine, m.konc, m.nivoji, m.zaStart,
                                      m.smeri, kPovezav, kVozlov, 200);
    }
}
BENCHMARK(BM_BranjePremerovInPorocila)->Unit(benchmark::kMicrosecond);

void BM_Raztapljanje(benchmark::State& state) {
    Mreza m;
    m.premelji(0);
    for (auto _ : state) {
        pipenet::poskrbiZaPresek(m.vrez, m.rast, m.sol, m.pretoki, m.brzine, m.globine, m.sirine, m.konc, m.dolzine,
                                 m.smeri, m.outleti, kVozlov, kPovezav, 1.5e-9, 0.166, 300, 1.0);
        benchmark::DoNotOptimize(m.sol.data());
    }
}
BENCHMARK(BM_Raztapljanje)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
