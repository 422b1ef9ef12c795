// The run of a pipe case (primer21 by default): the step cycle of stKorakov
// steps, with snapshots and restart backups every naKolikoKorakovSeShrani-th
// step, then the film.

#include <cstdio>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "casefiles.h"
#include "cikel.h"
#include "nastavitve.h"
#include "pipenet.h"

namespace pipenet {

namespace {

using casefiles::imeFajla;
using casefiles::oblikuj;

// The working arrays of a run, allocated once before the first step.
struct DeloTeka {
    std::vector<double> aPretoki;  // the inflow matrix, stKorakov x steviloVozlov
    Kanali kanali;
    Vozli vozli;
    explicit DeloTeka(const Primer& p)
        : aPretoki(static_cast<std::size_t>(p.stKorakov) * static_cast<std::size_t>(p.steviloVozlov)),
          kanali(p.steviloLinkov),
          vozli(p.steviloVozlov) {}
};

// Start-up, the steps and the film; the result is the exit status of the
// program, 0 after a complete run.
int tek(const Primer& p) {
    const int stFajla = p.stFajla;
    const casefiles::FajliPrimera f = casefiles::zacniTek(stFajla, "primer10000");
    // The series is measured before anything is allocated for it.
    if (casefiles::preveriVrsto(f.pretokiInput, static_cast<long long>(p.stKorakov) * p.steviloVozlov,
                                oblikuj("stKorakov = %d krat %d vozlišč", p.stKorakov, p.steviloVozlov)) != 0)
        return 1;
    std::optional<DeloTeka> delo(std::in_place, p);
    const std::string hitrostirasti = imeFajla("hitrosti", stFajla, ".dat");
    const std::string hotstart = imeFajla("hotstart", stFajla, "");
    const std::string system1 = "./netreel";
    const std::string system2 = "avidemux slika0.jpg --fps 2";
    const char* izpisNapake = "%s\n";

    Kanali& kanali = delo->kanali;
    if (preberiPretoke(delo->aPretoki, p.stKorakov, p.steviloVozlov, p.vrstica, f.pretokiInput) != 0) return 1;
    if (preberiOutlete(kanali.aDolzinaOdseka, kanali.aImeOutleta, p.steviloLinkov, p.vrstica, f.originput) != 0)
        return 2;
    if (preveriVozlisca(kanali.aImeOutleta, p.steviloLinkov, p.steviloVozlov) != 0) return 2;
    // What the film needs, before the first step.
    const std::string potrebne = casefiles::preveriPotrebne({
        {"netreel", "slike posnetkov", true},
        {"osnutek202.svg", "predloga slik mreže"},
    });
    if (!potrebne.empty()) {
        std::printf("%s\n", potrebne.c_str());
        return 11;
    }
    const FajliKoraka fajli{f.originput, f.SWMMinput, f.SWMMreport, hitrostirasti};

    return casefiles::pozeniKorake(p, f,
                                   {
                                       .posodobitev =
                                           [&](int i) {
                                               return premeljiFajlZaSWMM(delo->kanali, delo->vozli, delo->aPretoki, p,
                                                                         i, fajli);
                                           },
                                       // Snapshots for the film, then the backups for a restart.
                                       .shranjevanje =
                                           [&](int i) {
                                               return casefiles::narediKopije(
                                                   {
                                                       {f.originput, imeFajla("primerfilm", i, ".inp"), 5},
                                                       {f.SWMMreport, imeFajla("primerfilm", i, ".rpt"), 6},
                                                       {hotstart, hotstart + "backupzarestart", 7},
                                                       {f.SWMMinput, f.SWMMinput + "backupzarestart", 8},
                                                       {f.SWMMoutput, f.SWMMoutput + "backupzarestart", 9},
                                                       {hitrostirasti,
                                                        oblikuj("%s%d%d%s", "hitrosti", stFajla, i, ".dat"), 10},
                                                   },
                                                   izpisNapake);
                                           },
                                       .konec =
                                           [&] {
                                               delo.reset();  // the working arrays are released before the viewer runs
                                               for (const auto& [ukaz, program, status] :
                                                    {std::tuple{system1, "netreel", 11},
                                                     std::tuple{system2, "avidemux", 12}}) {
                                                   const std::string napaka = casefiles::pozeniProgram(ukaz, program);
                                                   if (napaka.empty()) continue;
                                                   std::printf(izpisNapake, napaka.c_str());
                                                   return status;
                                               }
                                               return 0;
                                           },
                                       .izpisKoraka = "\n%d\n",
                                       .izpisNapake = izpisNapake,
                                       .statusMotorja = 3,
                                       .statusPosodobitve = 4,
                                       .stanje = {hitrostirasti},
                                   });
}

}  // namespace

int preberiPrimer(Primer& p) {
    casefiles::Nastavitve n(casefiles::kljuciPipenet());
    if (!casefiles::preberiNastavitve(n)) return 1;
    p = Primer(n);

    // The sizes of the network: the project file must be there and readable
    // (the same message as when the conduit list cannot be read).
    const std::string originput = casefiles::fajliPrimera(p.stFajla).originput;
    if (!casefiles::odpriZaBranje(originput)) return 2;
    casefiles::Velikosti v;
    const std::string napaka = casefiles::preberiVelikosti(originput, v);
    if (!napaka.empty()) {
        std::printf("%s\n", napaka.c_str());
        return 2;
    }
    if (v.kanalov < 1 || v.vozlov < 1) {
        std::printf("Datoteka %s nima kanalov v [CONDUITS] ali vozlišč v [JUNCTIONS] in [OUTFALLS].\n",
                    originput.c_str());
        return 2;
    }
    p.steviloLinkov = v.kanalov;
    p.steviloVozlov = v.vozlov;
    return 0;
}

int preveriVozlisca(std::span<const int> aImeOutleta, int steviloLinkov, int steviloVozlov) {
    for (int i = 0; i < steviloLinkov; ++i) {
        const int k = aImeOutleta[static_cast<std::size_t>(i)];
        const int od = aImeOutleta[static_cast<std::size_t>(steviloLinkov + i)];
        if (od < 1 || od > steviloVozlov || k < 1 || k > steviloVozlov) {
            std::printf("Povezava %d (štetje od 1) veže vozlišči %d in %d; vozlišča so od 1 do %d.\n", i + 1, od, k,
                        steviloVozlov);
            return 1;
        }
    }
    return 0;
}

int glavni() {
    Primer p;
    if (const int r = preberiPrimer(p); r != 0) return r;
    try {
        return tek(p);
    } catch (const std::bad_alloc&) {
        // The inflow matrix of stKorakov x steviloVozlov values does not fit.
        std::printf("Za %d korakov in %d vozlišč ni dovolj pomnilnika.\n", p.stKorakov, p.steviloVozlov);
        return 1;
    } catch (const std::length_error&) {
        std::printf("Za %d korakov in %d vozlišč ni dovolj pomnilnika.\n", p.stKorakov, p.steviloVozlov);
        return 1;
    }
}

}  // namespace pipenet
