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

    if (preberiPretoke(pretokiInput, pretoki.data(), stKorakov) != 0) return 1;

    for (int i = 0; i < stKorakov; ++i) {
        casefiles::zazeni(casefiles::klicSWMM(originput, SWMMreport, SWMMoutput));
        const double dotok = pretoki[i];
        if (premeljiFajlZaSWMM(originput, SWMMinput, SWMMreport, dotok) != 0) return 1;
        std::cout << "\n" << i;
        if (i % naKolikoKorakovSeShrani == fazaShranjevanja) {
            std::string klic = casefiles::oblikuj("cp %s %s%d%s", originput.c_str(), "primerfilm", i, ".inp");
            if (casefiles::zazeni(klic) != 0) return 5;
            klic = casefiles::oblikuj("cp %s %s%d%s", SWMMreport.c_str(), "primerfilm", i, ".rpt");
            if (casefiles::zazeni(klic) != 0) return 6;
        }
    }

    casefiles::zazeni("./meshreel");
    return 0;
}

}  // namespace profchan
