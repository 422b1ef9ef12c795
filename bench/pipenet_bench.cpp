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

// Sizes the matrix in Mreza and wraps the step counter in BM_KorakPosodobitve, so korak runs from
// 0 to 1500; the two uses have to keep sharing it.
constexpr int kKorakov = 1501;

struct Mreza {
    ZacasnaMapa mapa;
    std::vector<double> matrika = std::vector<double>(static_cast<std::size_t>(kKorakov) * kVozlov, 0.01);
    pipenet::Primer primer;  // the defaults: the 220 conduits and 121 nodes of the grid
    pipenet::Kanali k{kPovezav};
    pipenet::Vozli v{kVozlov};

    // Both files have to be written before preberiOutlete opens primer21.inp; the report is there
    // for premelji, which names it on each call.
    Mreza() {
        zapisi(mapa / "primer21.inp", projektMreze());
        zapisi(mapa / "primer21.rpt", porociloMreze());
        pipenet::preberiOutlete(k.aDolzinaOdseka, k.aImeOutleta, kPovezav, 200, mapa / "primer21.inp");
    }
    int premelji(int korak) {
        return pipenet::premeljiFajlZaSWMM(k, v, matrika, primer, korak,
                                           {mapa / "primer21.inp", mapa / "primer21vmes.inp", mapa / "primer21.rpt",
                                            mapa / "hitrosti21.dat"});
    }
};

void BM_KorakPosodobitve(benchmark::State& state) {
    Mreza m;
    int korak = 0;
    for (auto _ : state) {
        if (m.premelji(korak) != 0) state.SkipWithError("update step failed");
        // After 1500 comes (1500 + 1) % 1501 = 0, however many iterations the library asks for.
        korak = (korak + 1) % kKorakov;
    }
}
BENCHMARK(BM_KorakPosodobitve)->Unit(benchmark::kMillisecond);

void BM_BranjePremerovInPorocila(benchmark::State& state) {
    Mreza m;
    for (auto _ : state) {
        // Opened anew in each pass so that both readers start at the top of their file; the time
        // of opening is part of the measurement.
        casefiles::Fajl projekt = casefiles::odpri(m.mapa / "primer21.inp", "r");
        casefiles::Fajl porocilo = casefiles::odpri(m.mapa / "primer21.rpt", "r");
        pipenet::preberiFajlZaSWMM(projekt.get(), m.k.aSirine, kPovezav, 200);
        pipenet::preberiRezultateSWMM(porocilo.get(), m.k.aPretokiLinkov, m.k.aBrzine, m.k.aGlobine,
                                      m.v.aStopljeniVolumen, m.v.aNivojiZaStart, m.k.aPretokiZaStart, m.k.aSmeriToka,
                                      kPovezav, kVozlov, 200);
    }
}
BENCHMARK(BM_BranjePremerovInPorocila)->Unit(benchmark::kMicrosecond);

void BM_Raztapljanje(benchmark::State& state) {
    Mreza m;
    // One whole step outside the timed loop, so that poskrbiZaPresek works on k and v as a step
    // leaves them and not on their initial state.
    m.premelji(0);
    for (auto _ : state) {
        pipenet::poskrbiZaPresek(m.k, m.v, m.primer);
        benchmark::DoNotOptimize(m.v.aFiktivniDotokSoli.data());
    }
}
BENCHMARK(BM_Raztapljanje)->Unit(benchmark::kMicrosecond);

// The dissolution of the 220 conduits under each rate law, the water at
// half of c_eq or at 0.95 c_eq (beyond limestone's switch): 0 the shipped
// halite (linear with alfaEs = 1 m/s), then limestone's transport, linear
// and switch laws.
void BM_RaztapljanjePoZakonu(benchmark::State& state) {
    Mreza m;
    m.premelji(0);
    const int zakon = static_cast<int>(state.range(0));
    const double nasicenost = static_cast<double>(state.range(1)) / 100;
    if (zakon > 0) {
        m.primer.kamnina = kamnina::prednastavitev(kamnina::Vrsta::apnenec, {1.5e-9, kamnina::Zakon::linearni});
        m.primer.kamnina.zakon = static_cast<kamnina::Zakon>(zakon - 1);
        m.primer.difuzijskaKonstanta = m.primer.kamnina.difuzijskaKonstanta;
        m.primer.razmerjeVolumnov = m.primer.kamnina.razmerjeVolumnov;
        m.primer.alfaEs = m.primer.kamnina.alfaEs;
    }
    // Every node's water at the same share of c_eq, in the engine's unit.
    for (double& c : m.v.aStopljeniVolumen) c = nasicenost * m.primer.razmerjeVolumnov * m.primer.kamnina.faktorEnote();
    for (auto _ : state) {
        pipenet::poskrbiZaPresek(m.k, m.v, m.primer);
        benchmark::DoNotOptimize(m.v.aFiktivniDotokSoli.data());
    }
    state.SetLabel(zakon == 0 ? "halite (shipped)" : std::string("limestone ") + kamnina::ime(m.primer.kamnina.zakon));
}
BENCHMARK(BM_RaztapljanjePoZakonu)->ArgsProduct({{0, 1, 2, 3}, {50, 95}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
