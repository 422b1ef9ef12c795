// The driver of case 17: 501 steps of engine run and update, a frame every
// tenth step, the final picture and the film.
#include <cstdio>
#include <string>
#include <vector>

#include "casefiles.h"
#include "odsek.h"
#include "profnet.h"

namespace profnet {

// Runs case 17 with its sizes and constants fixed in the code instead of read from a settings
// file. The inflow series and the conduits' nodes are read once, then every step runs the engine
// on the project file and lets the update step work from the report. All work arrays are allocated
// here and lent to the update as bare pointers, so their lengths must agree with the counts passed
// beside them.
int glavniProgram() {
    const double trajanjeKoraka = 50.0;
    const double difuzijskaKonstanta = 1e-9;
    const double razmerjeVolumnov = 0.166;
    const int stKorakov = 501;
    // Sizes the node-pair arrays and limits how many rows preberiOutlete stores. If the project
    // file lists fewer conduits, the remaining entries keep their initial 0.
    const int steviloLinkov = 22;
    const int stFajla = 17;
    const int vrstica = 200;
    const int steviloVozlov = 22;
    const int naKolikoKorakovSeShrani = 10;
    // Has to lie between 0 and naKolikoKorakovSeShrani - 1, here 0 to 9; with any other value no
    // step would match and no frame would be drawn.
    const int fazaShranjevanja = 0;

    std::vector<double> pretoki(stKorakov);
    std::vector<int> neTopimo(stKorakov);
    std::vector<int> imeOutleta(steviloLinkov), imePravegaOutleta(steviloLinkov);
    std::vector<double> spodnjaKoncentracijaSoli(steviloVozlov), fiktivniDotokSoli(steviloVozlov);
    std::string struna1, struna2, struna3, struna4, InString;
    std::vector<double> profil(odsek::kPrivzetoTock), rastProfila(odsek::kPrivzetoTock);
    std::vector<int> tipRasti(odsek::kPrivzetoTock);
    std::vector<double> kozinusi(2 * odsek::kPrivzetoTock), sinusi(2 * odsek::kPrivzetoTock), pji(2 * odsek::kPrivzetoTock);
    std::vector<double> Blayer(odsek::kPrivzetoTock), mokrota(odsek::kPrivzetoTock), smerniFaktor(odsek::kPrivzetoTock);
    // x and y hold one element more than the arrays of double length above. The update receives
    // only pointers and cannot check this, so a change of size has to be made here.
    std::vector<double> x(2 * odsek::kPrivzetoTock + 1), y(2 * odsek::kPrivzetoTock + 1);

    const std::string originput = casefiles::imeFajla("primer", stFajla, ".inp");
    // The update writes to this separate file because it is still reading originput at that time.
    const std::string SWMMinput = casefiles::imeFajla("primer", stFajla, "vmes.inp");
    const std::string SWMMreport = casefiles::imeFajla("primer", stFajla, ".rpt");
    const std::string SWMMoutput = casefiles::imeFajla("primer", stFajla, ".out");
    const std::string pretokiInput = casefiles::imeFajla("primer", stFajla, ".dat");
    const std::string system1 = casefiles::oblikuj("%s%d", "./curvedump primer", stFajla);
    const std::string system2 = casefiles::imeFajla("gnuplot ograje", stFajla, ".p");
    const std::string system3 = casefiles::imeFajla("gnuplot ograje", stFajla, "ser.p");
    const std::string klic = casefiles::klicSWMM(originput, SWMMreport, SWMMoutput);

    casefiles::brezSignalaVelikosti();
    // Both inputs are read before the first engine run, so a file that cannot be opened ends the
    // run before any step.
    if (preberiPretoke(pretokiInput, pretoki.data(), neTopimo.data(), stKorakov) != 0) return 1;
    if (preberiOutlete(originput, imeOutleta.data(), imePravegaOutleta.data(), steviloLinkov) != 0) return 1;

    const std::string FileBuf = "imedatoteke.gnuplot";
    const std::string FileBufTeX = "imedatoteketex.gnuplot";
    int imeSlike = 0;

    for (int i = 0; i < stKorakov; ++i) {
        const std::string napaka = casefiles::pozeniSWMM(klic, SWMMreport, i);
        if (!napaka.empty()) {
            std::printf("\n%s\n", napaka.c_str());
            return 1;
        }
        // Arguments are matched by position, and many neighbours share the type double*, so two
        // swapped arrays would still compile.
        if (premeljiFajlZaSWMM(originput, SWMMinput, SWMMreport, pretoki[i], neTopimo[i], steviloLinkov,
                               steviloVozlov, imeOutleta.data(), imePravegaOutleta.data(), trajanjeKoraka,
                               difuzijskaKonstanta, razmerjeVolumnov, vrstica, tipRasti.data(), struna1, struna2,
                               struna3, struna4, InString, profil.data(), rastProfila.data(), kozinusi.data(),
                               sinusi.data(), pji.data(), Blayer.data(), mokrota.data(), smerniFaktor.data(), x.data(),
                               y.data(), spodnjaKoncentracijaSoli.data(), fiktivniDotokSoli.data()) != 0)
            return 1;
        std::printf("\n%d", i);

        // With 501 steps this holds at 0, 10, ... 500, which makes 51 frames numbered 0 to 50.
        if (i % naKolikoKorakovSeShrani == fazaShranjevanja) {
            casefiles::Fajl pSlika = casefiles::ustvari(FileBuf);
            if (!pSlika) return 1;
            casefiles::Fajl pSlikaTeX = casefiles::ustvari(FileBufTeX);
            if (!pSlikaTeX) return 1;
            std::fprintf(pSlika.get(), "%s%d%s", "set output \"ograje", imeSlike, ".jpeg\"\n");
            std::fprintf(pSlikaTeX.get(), "%s%d%s", "set output \"ograje", imeSlike, ".tex\"\n");
            ++imeSlike;
            // Closing flushes the buffered line, so the file is complete before the commands below
            // start.
            if (!casefiles::zapriNarejeno(pSlika, FileBuf)) return 1;
            if (!casefiles::zapriNarejeno(pSlikaTeX, FileBufTeX)) return 1;
            casefiles::zazeni(system1);
            casefiles::zazeni(system3);
        }
    }

    casefiles::zazeni(system1);
    casefiles::zazeni(system2);
    // ograje0.jpeg is the name written for the first frame; a change of the stem above has to be
    // made here too.
    casefiles::zazeni("avidemux ograje0.jpeg --fps 5");
    return 0;
}

}  // namespace profnet
