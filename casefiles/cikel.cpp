#include "cikel.h"

#include <cstdio>
#include <string>

#include "casefiles.h"

namespace casefiles {

FajliPrimera fajliPrimera(int stFajla, std::string_view osnovaPretokov) {
    return {
        imeFajla("primer", stFajla, ".inp"),       imeFajla("primer", stFajla, "vmes.inp"),
        imeFajla("primer", stFajla, ".rpt"),       imeFajla("primer", stFajla, ".out"),
        imeFajla(osnovaPretokov, stFajla, ".dat"),
    };
}

FajliPrimera zacniTek(int stFajla, std::string_view osnovaPretokov) {
    brezSignalaVelikosti();
    return fajliPrimera(stFajla, osnovaPretokov);
}

int pozeniKorake(const SkupneNastavitve& s, const FajliPrimera& f, const Koraki& k) {
    for (int i = 0; i < s.stKorakov; ++i) {
        const std::string napaka = pozeniSWMM(klicSWMM(f.originput, f.SWMMreport, f.SWMMoutput), f.SWMMreport, i);
        if (!napaka.empty()) {
            std::printf(k.izpisNapake, napaka.c_str());
            return k.statusMotorja;
        }
        if (k.posodobitev(i) != 0) return k.statusPosodobitve;
        if (s.kamnina.enotaCasa == kamnina::EnotaCasa::leta) {
            // The step number as the driver prints it, the time before its line end.
            std::string oblika = k.izpisKoraka;
            const bool konecVrstice = !oblika.empty() && oblika.back() == '\n';
            if (konecVrstice) oblika.pop_back();
            std::printf(oblika.c_str(), i);
            std::printf("  t = %g a%s", (i + 1) * s.casKoraka / kamnina::sekundNaLeto, konecVrstice ? "\n" : "");
        } else {
            std::printf(k.izpisKoraka, i);
        }
        if (s.jeKorakShranjevanja(i)) {
            if (const int status = k.shranjevanje(i); status != 0) return status;
        }
    }
    return k.konec();
}

int narediKopije(const std::vector<Kopija>& kopije, const char* izpisNapake) {
    for (const Kopija& k : kopije) {
        const std::string napaka = zamenjajSKopijo(k.izvor, k.cilj);
        if (!napaka.empty()) {
            std::printf(izpisNapake, napaka.c_str());
            return k.status;
        }
    }
    return 0;
}

}  // namespace casefiles
