// The driver of the channel: the case's settings and sizes, then the step
// cycle with snapshots for meshreel on the saving steps, and meshreel at the
// end.
#include <string>
#include <vector>

#include "casefiles.h"
#include "cikel.h"
#include "profchan.h"

namespace profchan {

int glavniProgram() {
    Primer primer;
    if (preberiNastavitvePrimera(primer) != 0) return 1;

    const casefiles::FajliPrimera f = casefiles::zacniTek(primer.stFajla);
    // The series is measured before anything is allocated for it.
    if (casefiles::preveriVrsto(f.pretokiInput, primer.stKorakov,
                                casefiles::oblikuj("stKorakov = %d", primer.stKorakov)) != 0)
        return 1;
    std::vector<double> pretoki(primer.stKorakov);
    if (preberiPretoke(f.pretokiInput, pretoki.data(), primer.stKorakov) != 0) return 1;
    if (preberiVelikostiPrimera(f.originput, primer) != 0) return 1;
    // What the film needs, before the first step.
    const std::string potrebne = casefiles::preveriPotrebne({
        {"meshreel", "film posnetkov", true},
        {casefiles::imeFajla("film", primer.stFajla, ".p"), "skripta gnuplota za slike filma"},
    });
    if (!potrebne.empty()) {
        std::printf("%s\n", potrebne.c_str());
        return 1;
    }
    DeloKoraka delo(primer);
    const char* izpisNapake = "\n%s\n";

    return casefiles::pozeniKorake(
        primer, f,
        {
            .posodobitev =
                [&](int i) {
                    const double dotok = pretoki[i];
                    return premeljiFajlZaSWMM(primer, f.originput, f.SWMMinput, f.SWMMreport, dotok, delo);
                },
            // meshreel films exactly the snapshots kept here: it reads the
            // same settings.
            .shranjevanje =
                [&](int i) {
                    return casefiles::narediKopije({{f.originput, casefiles::imeFajla("primerfilm", i, ".inp"), 5},
                                                    {f.SWMMreport, casefiles::imeFajla("primerfilm", i, ".rpt"), 6}},
                                                   izpisNapake);
                },
            .konec =
                [&] {
                    const std::string napaka = casefiles::pozeniProgram("./meshreel", "meshreel");
                    if (napaka.empty()) return 0;
                    std::printf(izpisNapake, napaka.c_str());
                    return 7;
                },
            .izpisKoraka = "\n%d",
            .izpisNapake = izpisNapake,
            .statusMotorja = 1,
            .statusPosodobitve = 1,
        });
}

}  // namespace profchan
