// The run of the pipe case 21: 1501 steps of engine run and update, snapshots
// and restart backups every 30th step, then the film.

#include <cstdio>
#include <string>
#include <vector>

#include "casefiles.h"
#include "pipenet.h"

namespace pipenet {

namespace {

using casefiles::imeFajla;
using casefiles::oblikuj;
using casefiles::zazeni;

// Start-up and the steps; the working arrays live only here. The result is
// the exit status of the program, 0 when every step is done.
int koraki() {
    // Steps count from 0, so the last is 1500, a multiple of 30, and the final state is saved too.
    const int stKorakov = 1501;
    const int naKolikoKorakovSeShrani = 30;
    const int fazaShranjevanja = 0;
    const double trajanjeKoraka = 300;
    const double alfaEs = 1.0;
    const double razmerjeCasov = 1.0;
    const double difuzijskaKonstanta = 1.5e-9;
    const double razmerjeVolumnov = 0.166;
    const int stFajla = 21;
    const int steviloVozlov = 121;
    const int steviloLinkov = 220;
    const int vrstica = 200;

    const auto linkov = static_cast<std::size_t>(steviloLinkov);
    const auto vozlov = static_cast<std::size_t>(steviloVozlov);
    // One row of 121 inflows per step, 181621 values in all. The cast comes before the product so
    // that it is computed in size_t.
    std::vector<double> aPretoki(static_cast<std::size_t>(stKorakov) * vozlov);
    std::vector<int> aImeOutleta(2 * linkov);
    std::vector<double> aDolzinaOdseka(linkov);
    std::vector<double> aSirine(linkov);
    std::vector<double> aPretokiLinkov(linkov);
    std::vector<double> aBrzine(linkov);
    std::vector<double> aGlobine(linkov);
    std::vector<double> aPretokiZaStart(linkov);
    std::vector<int> aSmeriToka(linkov);
    std::vector<double> aNivojiZaStart(vozlov);
    std::vector<double> aStopljeniVolumen(vozlov);
    std::vector<double> aHitrostiRasti(linkov);
    std::vector<double> aVrez(linkov);
    std::vector<double> aFiktivniDotokSoli(vozlov);

    // The project file is both the engine's input and the file the update replaces, while
    // SWMMinput receives the new version first; a failed update therefore leaves the old project
    // file usable.
    const std::string originput = imeFajla("primer", stFajla, ".inp");
    const std::string SWMMinput = imeFajla("primer", stFajla, "vmes.inp");
    const std::string SWMMreport = imeFajla("primer", stFajla, ".rpt");
    const std::string SWMMoutput = imeFajla("primer", stFajla, ".out");
    const std::string pretokiInput = imeFajla("primer10000", stFajla, ".dat");
    const std::string hitrostirasti = imeFajla("hitrosti", stFajla, ".dat");

    casefiles::brezSignalaVelikosti();
    // The inflow matrix and the conduit list are read once, before any engine run, because they
    // stay the same while the diameters change.
    if (preberiPretoke(aPretoki, stKorakov, steviloVozlov, vrstica, pretokiInput) != 0) return 1;
    if (preberiOutlete(aDolzinaOdseka, aImeOutleta, steviloLinkov, vrstica, originput) != 0) return 2;

    // Each pass feeds the next: the engine computes flows for the present diameters, the update
    // dissolves the walls from that report, and the next run starts from the widened conduits. The
    // steps cannot be reordered or skipped.
    for (int i = 0; i < stKorakov; ++i) {
        const std::string napaka = casefiles::pozeniSWMM(casefiles::klicSWMM(originput, SWMMreport, SWMMoutput),
                                                         SWMMreport, i);
        // An empty string means success. Stopping here keeps the update from working on the report
        // of a failed run.
        if (!napaka.empty()) {
            std::printf("%s\n", napaka.c_str());
            return 3;
        }
        if (premeljiFajlZaSWMM(aFiktivniDotokSoli, aStopljeniVolumen, aSirine, aVrez, aHitrostiRasti, aPretokiLinkov,
                               aBrzine, aGlobine, aNivojiZaStart, aPretokiZaStart, aSmeriToka, aPretoki,
                               difuzijskaKonstanta, razmerjeVolumnov, trajanjeKoraka, steviloVozlov, steviloLinkov,
                               vrstica, i, aDolzinaOdseka, aImeOutleta, originput, SWMMinput, SWMMreport,
                               hitrostirasti, alfaEs, razmerjeCasov) != 0)
            return 4;
        // Printed only after a successful update, so the last number shown is the last step whose
        // growth was written.
        std::printf("\n%d\n", i);

        // True for i = 0, 30, ..., 1500, which makes 51 sets. As the update has already run, the
        // saved .inp holds the diameters after step i, while the .rpt holds the flows that caused
        // that growth.
        if (i % naKolikoKorakovSeShrani == fazaShranjevanja) {
            // Snapshots for the film, then the backups for a restart; each
            // one whole or absent (casefiles::zamenjajSKopijo), each failure
            // with its own status.
            const std::string hotstart = imeFajla("hotstart", stFajla, "");
            // Rows are copied in this order and the first failure leaves the rest undone. Names
            // with i pile up through the run, while the backupzarestart names are fixed and get
            // overwritten each time. The last row joins case and step without a separator: step 30
            // gives hitrosti2130.dat.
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

// Every failure has its own exit status: 1 and 2 for the start-up files, 3 for the engine, 4 for
// the update, 5 to 10 for the copies, 11 and 12 for the film commands.
int glavni() {
    const std::string system1 = "./netreel";
    const std::string system2 = "avidemux slika0.jpg --fps 2";

    const int status = koraki();  // the working arrays are released at its end
    // A run that stopped early makes no film, and its status is passed on unchanged.
    if (status != 0) return status;

    // The second command starts only when the first has returned 0.
    if (zazeni(system1) != 0) return 11;
    if (zazeni(system2) != 0) return 12;
    return 0;
}

}  // namespace pipenet
