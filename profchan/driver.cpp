// The driver of the channel: the case's settings and sizes, then its steps of
// engine run and update, snapshots for meshreel on the saving steps, and
// meshreel at the end.
#include <iostream>
#include <string>
#include <vector>

#include "casefiles.h"
#include "profchan.h"

namespace profchan {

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

    casefiles::brezSignalaVelikosti();
    std::vector<double> pretoki(stKorakov);
    if (preberiPretoke(pretokiInput, pretoki.data(), stKorakov) != 0) return 1;
    if (preberiVelikostiPrimera(originput, primer) != 0) return 1;
    DeloKoraka delo(primer);

    for (int i = 0; i < stKorakov; ++i) {
        const std::string napaka = casefiles::pozeniSWMM(casefiles::klicSWMM(originput, SWMMreport, SWMMoutput),
                                                         SWMMreport, i);
        if (!napaka.empty()) {
            std::cout << "\n" << napaka << "\n";
            return 1;
        }
        const double dotok = pretoki[i];
        if (premeljiFajlZaSWMM(primer, originput, SWMMinput, SWMMreport, dotok, delo) != 0) return 1;
        std::cout << "\n" << i;
        // meshreel films exactly the snapshots kept here: it reads the same
        // settings.
        if (i % primer.naKolikoKorakovSeShrani == primer.fazaShranjevanja) {
            // Each snapshot is whole or absent (casefiles::zamenjajSKopijo).
            std::string napaka = casefiles::zamenjajSKopijo(originput, casefiles::imeFajla("primerfilm", i, ".inp"));
            if (!napaka.empty()) {
                std::cout << "\n" << napaka << "\n";
                return 5;
            }
            napaka = casefiles::zamenjajSKopijo(SWMMreport, casefiles::imeFajla("primerfilm", i, ".rpt"));
            if (!napaka.empty()) {
                std::cout << "\n" << napaka << "\n";
                return 6;
            }
        }
    }

    casefiles::zazeni("./meshreel");
    return 0;
}

}  // namespace profchan
