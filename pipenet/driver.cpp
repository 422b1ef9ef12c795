// The run of a pipe case (primer21 by default): stKorakov steps of engine run
// and update, snapshots and restart backups every naKolikoKorakovSeShrani-th
// step, then the film.

#include <cstdio>
#include <new>
#include <stdexcept>
#include <span>
#include <string>
#include <vector>

#include "casefiles.h"
#include "izbirakamnine.h"
#include "nastavitve.h"
#include "pipenet.h"

namespace pipenet {

namespace {

using casefiles::imeFajla;
using casefiles::oblikuj;
using casefiles::zazeni;

// Start-up and the steps; the working arrays live only here. The result is
// the exit status of the program, 0 when every step is done.
int koraki(const Primer& p) {
    const int stKorakov = p.stKorakov;
    const int stFajla = p.stFajla;

    std::vector<double> aPretoki(static_cast<std::size_t>(stKorakov) * static_cast<std::size_t>(p.steviloVozlov));
    Kanali kanali(p.steviloLinkov);
    Vozli vozli(p.steviloVozlov);

    const std::string originput = imeFajla("primer", stFajla, ".inp");
    const std::string SWMMinput = imeFajla("primer", stFajla, "vmes.inp");
    const std::string SWMMreport = imeFajla("primer", stFajla, ".rpt");
    const std::string SWMMoutput = imeFajla("primer", stFajla, ".out");
    const std::string pretokiInput = imeFajla("primer10000", stFajla, ".dat");
    const std::string hitrostirasti = imeFajla("hitrosti", stFajla, ".dat");

    casefiles::brezSignalaVelikosti();
    if (preberiPretoke(aPretoki, stKorakov, p.steviloVozlov, p.vrstica, pretokiInput) != 0) return 1;
    if (preberiOutlete(kanali.aDolzinaOdseka, kanali.aImeOutleta, p.steviloLinkov, p.vrstica, originput) != 0)
        return 2;
    if (preveriVozlisca(kanali.aImeOutleta, p.steviloLinkov, p.steviloVozlov) != 0) return 2;
    const FajliKoraka fajli{originput, SWMMinput, SWMMreport, hitrostirasti};

    for (int i = 0; i < stKorakov; ++i) {
        const std::string napaka = casefiles::pozeniSWMM(casefiles::klicSWMM(originput, SWMMreport, SWMMoutput),
                                                         SWMMreport, i);
        if (!napaka.empty()) {
            std::printf("%s\n", napaka.c_str());
            return 3;
        }
        if (premeljiFajlZaSWMM(kanali, vozli, aPretoki, p, i, fajli) != 0) return 4;
        std::printf("\n%d\n", i);

        if (i % p.naKolikoKorakovSeShrani == p.fazaShranjevanja) {
            // Snapshots for the film, then the backups for a restart; each
            // one whole or absent (casefiles::zamenjajSKopijo), each failure
            // with its own status.
            const std::string hotstart = imeFajla("hotstart", stFajla, "");
            const struct {
                std::string izvor, cilj;
                int status;
            } kopije[] = {
                {originput, imeFajla("primerfilm", i, ".inp"), 5},
                {SWMMreport, imeFajla("primerfilm", i, ".rpt"), 6},
                {hotstart, hotstart + "backupzarestart", 7},
                {SWMMinput, SWMMinput + "backupzarestart", 8},
                {SWMMoutput, SWMMoutput + "backupzarestart", 9},
                {hitrostirasti, oblikuj("%s%d%d%s", "hitrosti", stFajla, i, ".dat"), 10},
            };
            for (const auto& k : kopije) {
                const std::string napaka = casefiles::zamenjajSKopijo(k.izvor, k.cilj);
                if (!napaka.empty()) {
                    std::printf("%s\n", napaka.c_str());
                    return k.status;
                }
            }
        }
    }
    return 0;
}

}  // namespace

int preberiPrimer(Primer& p) {
    casefiles::Nastavitve n(casefiles::kljuciPipenet());
    if (!casefiles::preberiNastavitve(n)) return 1;
    casefiles::vzemiSkupne(n, p);
    p.alfaEs = n.stevilo("alfaEs");
    p.razmerjeCasov = n.stevilo("razmerjeCasov");
    if (const std::string napaka = casefiles::preberiKamnino(n, p.kamnina); !napaka.empty()) {
        std::printf("%s\n", napaka.c_str());
        return 1;
    }
    p.difuzijskaKonstanta = p.kamnina.difuzijskaKonstanta;
    p.razmerjeVolumnov = p.kamnina.razmerjeVolumnov;
    p.alfaEs = p.kamnina.alfaEs;

    // The sizes of the network: the project file must be there and readable
    // (the same message as when the conduit list cannot be read).
    const std::string originput = imeFajla("primer", p.stFajla, ".inp");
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
    const std::string system1 = "./netreel";
    const std::string system2 = "avidemux slika0.jpg --fps 2";

    Primer p;
    if (const int r = preberiPrimer(p); r != 0) return r;
    // The working arrays are released at the end of koraki.
    int status;
    try {
        status = koraki(p);
    } catch (const std::bad_alloc&) {
        // The inflow matrix of stKorakov x steviloVozlov values does not fit.
        std::printf("Za %d korakov in %d vozlišč ni dovolj pomnilnika.\n", p.stKorakov, p.steviloVozlov);
        return 1;
    } catch (const std::length_error&) {
        std::printf("Za %d korakov in %d vozlišč ni dovolj pomnilnika.\n", p.stKorakov, p.steviloVozlov);
        return 1;
    }
    if (status != 0) return status;

    if (zazeni(system1) != 0) return 11;
    if (zazeni(system2) != 0) return 12;
    return 0;
}

}  // namespace pipenet
