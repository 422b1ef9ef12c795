// The driver: the case's settings and sizes, then its steps of engine run and
// update, a frame on every saving step, the final picture and the film.
#include <cstdio>
#include <string>
#include <vector>

#include "casefiles.h"
#include "odsek.h"
#include "profnet.h"

namespace profnet {

// Runs the case as a loop in which the engine turns the project file into a report and the update
// step uses that report to rewrite the project file, so each step starts from the walls the last
// one left. The settings come first because they give the file names and the series length; the
// sizes must be known before the node arrays and delo are allocated. A failed read, engine run or
// update ends the run with 1, while the results of the plotting commands are not looked at.
int glavniProgram() {
    Primer primer;
    if (preberiNastavitvePrimera(primer) != 0) return 1;
    const int stFajla = primer.stFajla;
    const int stKorakov = primer.stKorakov;

    const std::string originput = casefiles::imeFajla("primer", stFajla, ".inp");
    const std::string SWMMinput = casefiles::imeFajla("primer", stFajla, "vmes.inp");
    const std::string SWMMreport = casefiles::imeFajla("primer", stFajla, ".rpt");
    const std::string SWMMoutput = casefiles::imeFajla("primer", stFajla, ".out");
    const std::string pretokiInput = casefiles::imeFajla("primer", stFajla, ".dat");
    const std::string system1 = casefiles::oblikuj("%s%d", "./curvedump primer", stFajla);
    const std::string system2 = casefiles::imeFajla("gnuplot ograje", stFajla, ".p");
    const std::string system3 = casefiles::imeFajla("gnuplot ograje", stFajla, "ser.p");
    const std::string klic = casefiles::klicSWMM(originput, SWMMreport, SWMMoutput);

    casefiles::brezSignalaVelikosti();
    std::vector<double> pretoki(stKorakov);
    std::vector<int> neTopimo(stKorakov);
    if (preberiPretoke(pretokiInput, pretoki.data(), neTopimo.data(), stKorakov) != 0) return 1;
    if (preberiVelikostiPrimera(originput, primer) != 0) return 1;
    std::vector<int> imeOutleta(primer.steviloLinkov), imePravegaOutleta(primer.steviloLinkov);
    if (preberiOutlete(originput, imeOutleta.data(), imePravegaOutleta.data(), primer.steviloLinkov) != 0) return 1;
    DeloKoraka delo(primer);

    const std::string FileBuf = "imedatoteke.gnuplot";
    const std::string FileBufTeX = "imedatoteketex.gnuplot";
    int imeSlike = 0;

    for (int i = 0; i < stKorakov; ++i) {
        // An empty string means success. Anything else is the message, and the update is not run
        // on that report.
        const std::string napaka = casefiles::pozeniSWMM(klic, SWMMreport, i);
        if (!napaka.empty()) {
            std::printf("\n%s\n", napaka.c_str());
            return 1;
        }
        // The engine has already run when pretoki[i] is written into the project file, so it
        // drives run i + 1; run 0 uses the inflows the file came with.
        if (premeljiFajlZaSWMM(primer, originput, SWMMinput, SWMMreport, pretoki[i], neTopimo[i], imeOutleta.data(),
                               imePravegaOutleta.data(), delo) != 0)
            return 1;
        std::printf("\n%d", i);

        if (i % primer.naKolikoKorakovSeShrani == primer.fazaShranjevanja) {
            casefiles::Fajl pSlika = casefiles::ustvari(FileBuf);
            if (!pSlika) return 1;
            casefiles::Fajl pSlikaTeX = casefiles::ustvari(FileBufTeX);
            if (!pSlikaTeX) return 1;
            // imeSlike counts frames, not steps: with a frame every 10 steps from step 0, step 20
            // writes the name ograje2.jpeg.
            std::fprintf(pSlika.get(), "%s%d%s", "set output \"ograje", imeSlike, ".jpeg\"\n");
            std::fprintf(pSlikaTeX.get(), "%s%d%s", "set output \"ograje", imeSlike, ".tex\"\n");
            ++imeSlike;
            if (!casefiles::zapriNarejeno(pSlika, FileBuf)) return 1;
            if (!casefiles::zapriNarejeno(pSlikaTeX, FileBufTeX)) return 1;
            casefiles::zazeni(system1);
            casefiles::zazeni(system3);
        }
    }

    // Dumped once more for the final picture, since the last step need not be a saving step.
    casefiles::zazeni(system1);
    casefiles::zazeni(system2);
    casefiles::zazeni("avidemux ograje0.jpeg --fps 5");
    return 0;
}

}  // namespace profnet
