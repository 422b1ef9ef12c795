// The driver: the case's settings and sizes, then the step cycle with a frame
// on every saving step, the final picture and the film at the end.
#include <cstdio>
#include <string>
#include <vector>

#include "casefiles.h"
#include "cikel.h"
#include "profnet.h"

namespace profnet {

namespace {

// A frame of the series: the names of its pictures for gnuplot (frame
// imeSlike), then the plot data and the picture. 0, or 1 when a name file
// cannot be written (with the message).
int narisiSliko(int imeSlike, const std::string& system1, const std::string& system3) {
    const std::string FileBuf = "imedatoteke.gnuplot";
    const std::string FileBufTeX = "imedatoteketex.gnuplot";
    casefiles::Fajl pSlika = casefiles::ustvari(FileBuf);
    if (!pSlika) return 1;
    casefiles::Fajl pSlikaTeX = casefiles::ustvari(FileBufTeX);
    if (!pSlikaTeX) return 1;
    std::fprintf(pSlika.get(), "%s%d%s", "set output \"ograje", imeSlike, ".jpeg\"\n");
    std::fprintf(pSlikaTeX.get(), "%s%d%s", "set output \"ograje", imeSlike, ".tex\"\n");
    if (!casefiles::zapriNarejeno(pSlika, FileBuf)) return 1;
    if (!casefiles::zapriNarejeno(pSlikaTeX, FileBufTeX)) return 1;
    casefiles::zazeni(system1);
    casefiles::zazeni(system3);
    return 0;
}

}  // namespace

int glavniProgram() {
    Primer primer;
    if (preberiNastavitvePrimera(primer) != 0) return 1;
    const int stFajla = primer.stFajla;
    const std::string system1 = casefiles::oblikuj("%s%d", "./curvedump primer", stFajla);
    const std::string system2 = casefiles::imeFajla("gnuplot ograje", stFajla, ".p");
    const std::string system3 = casefiles::imeFajla("gnuplot ograje", stFajla, "ser.p");

    const casefiles::FajliPrimera f = casefiles::zacniTek(stFajla);
    // The series is measured before anything is allocated for it.
    if (casefiles::preveriVrsto(f.pretokiInput, primer.stKorakov,
                                casefiles::oblikuj("stKorakov = %d", primer.stKorakov)) != 0)
        return 1;
    std::vector<double> pretoki(primer.stKorakov);
    std::vector<int> neTopimo(primer.stKorakov);
    if (preberiPretoke(f.pretokiInput, pretoki.data(), neTopimo.data(), primer.stKorakov) != 0) return 1;
    if (preberiVelikostiPrimera(f.originput, primer) != 0) return 1;
    std::vector<int> imeOutleta(primer.steviloLinkov), imePravegaOutleta(primer.steviloLinkov);
    if (preberiOutlete(f.originput, imeOutleta.data(), imePravegaOutleta.data(), primer.steviloLinkov) != 0) return 1;
    DeloKoraka delo(primer);
    // A resumed run goes on with the frame number after the frames of the
    // steps before its first.
    int imeSlike = casefiles::steviloPosnetkov(primer.zacetniKorak, primer.naKolikoKorakovSeShrani,
                                               primer.fazaShranjevanja);

    return casefiles::pozeniKorake(primer, f,
                                   {
                                       .posodobitev =
                                           [&](int i) {
                                               return premeljiFajlZaSWMM(primer, f.originput, f.SWMMinput, f.SWMMreport,
                                                                         pretoki[i], neTopimo[i], imeOutleta.data(),
                                                                         imePravegaOutleta.data(), delo);
                                           },
                                       .shranjevanje = [&](int) { return narisiSliko(imeSlike++, system1, system3); },
                                       .konec =
                                           [&] {
                                               casefiles::zazeni(system1);
                                               casefiles::zazeni(system2);
                                               casefiles::zazeni("avidemux ograje0.jpeg --fps 5");
                                               return 0;
                                           },
                                       .izpisKoraka = "\n%d",
                                       .izpisNapake = "\n%s\n",
                                       .statusMotorja = 1,
                                       .statusPosodobitve = 1,
                                   });
}

}  // namespace profnet
