// The driver of case 12: 15001 steps of engine run and update, snapshots for
// meshreel on the saving steps, and meshreel at the end.
#include <iostream>
#include <string>
#include <vector>

#include "casefiles.h"
#include "kanal.h"
#include "profchan.h"

namespace profchan {

int glavniProgram() {
    // The saving constants are shared with meshreel, which films exactly the
    // snapshots kept here.
    const int stKorakov = kanal::stKorakov;
    const int naKolikoKorakovSeShrani = kanal::naKolikoKorakovSeShrani;
    const int fazaShranjevanja = kanal::fazaShranjevanja;
    const int stFajla = 12;

    std::vector<double> pretoki(stKorakov);
    const std::string originput = casefiles::imeFajla("primer", stFajla, ".inp");
    const std::string SWMMinput = casefiles::imeFajla("primer", stFajla, "vmes.inp");
    const std::string SWMMreport = casefiles::imeFajla("primer", stFajla, ".rpt");
    const std::string SWMMoutput = casefiles::imeFajla("primer", stFajla, ".out");
    const std::string pretokiInput = casefiles::imeFajla("primer", stFajla, ".dat");

    casefiles::brezSignalaVelikosti();
    if (preberiPretoke(pretokiInput, pretoki.data(), stKorakov) != 0) return 1;

    for (int i = 0; i < stKorakov; ++i) {
        const std::string napaka = casefiles::pozeniSWMM(casefiles::klicSWMM(originput, SWMMreport, SWMMoutput),
                                                         SWMMreport, i);
        if (!napaka.empty()) {
            std::cout << "\n" << napaka << "\n";
            return 1;
        }
        const double dotok = pretoki[i];
        if (premeljiFajlZaSWMM(originput, SWMMinput, SWMMreport, dotok) != 0) return 1;
        std::cout << "\n" << i;
        if (i % naKolikoKorakovSeShrani == fazaShranjevanja) {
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
