// The driver: the case's settings and sizes, then the step cycle with a frame
// on every saving step, the final picture and the film at the end.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "casefiles.h"
#include "cikel.h"
#include "profnet.h"

namespace profnet {

namespace {

// Runs the outside programs of a picture in order; 0, or 1 after the message
// of the first that fails.
int pozeniVse(const std::vector<std::pair<std::string, const char*>>& ukazi) {
    for (const auto& [ukaz, program] : ukazi) {
        if (const std::string napaka = casefiles::pozeniProgram(ukaz, program); !napaka.empty()) {
            std::printf("\n%s\n", napaka.c_str());
            return 1;
        }
    }
    return 0;
}

// A frame of the series: the names of its pictures for gnuplot (frame
// imeSlike), then the plot data and the picture. 0, or 1 when a name file
// cannot be written or curvedump or gnuplot fails (with the message).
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
    return pozeniVse({{system1, "curvedump"}, {system3, "gnuplot"}});
}

}  // namespace

int glavniProgram() {
    Primer primer;
    if (preberiNastavitvePrimera(primer) != 0) return 1;
    // A run without a saving step would end without a frame or a film.
    if (casefiles::preveriPosnetke(primer.stKorakov, primer.naKolikoKorakovSeShrani, primer.fazaShranjevanja) != 0)
        return 1;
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
    // What the frames and the final picture need, before the first step.
    const std::string potrebne = casefiles::preveriPotrebne({
        {"curvedump", "podatki za slike korakov", true},
        {casefiles::imeFajla("ograje", stFajla, "ser.p"), "skripta gnuplota za slike korakov"},
        {casefiles::imeFajla("ograje", stFajla, ".p"), "skripta gnuplota za končno sliko"},
    });
    if (!potrebne.empty()) {
        std::printf("%s\n", potrebne.c_str());
        return 1;
    }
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
                                               return pozeniVse({{system1, "curvedump"},
                                                                 {system2, "gnuplot"},
                                                                 {"avidemux ograje0.jpeg --fps 5", "avidemux"}});
                                           },
                                       .izpisKoraka = "\n%d",
                                       .izpisNapake = "\n%s\n",
                                       .statusMotorja = 1,
                                       .statusPosodobitve = 1,
                                   });
}

}  // namespace profnet
