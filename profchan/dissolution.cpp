// One conduit of the channel: the water closes part of its gap to saturation,
// and every wall point grows with the gap that is left.
#include "dno.h"
#include "kamnina.h"
#include "odsek.h"
#include "profchan.h"

namespace profchan {

int pogruntejTopljenjeOdseka(double rast, odsek::Delo& d, double BavndariLejerVGrobem, double& stopljeniVolumen,
                             double pretok, const Primer& primer, double dolzinaOdseka, double* spustDna) {
    const kamnina::Kamnina& kamnina = primer.kamnina;
    if (kamnina.mejnaPlastPoD)
        BavndariLejerVGrobem *= kamnina::popravekMejnePlasti(primer.difuzijskaKonstanta, kamnina.viskoznost);
    if (odsek::geometrijaOdseka(rast, d, BavndariLejerVGrobem, odsek::PraviloSosedov::vsiSosedje) != 0) return 1;
    if (primer.vrezovanjeDna && odsek::dnoOdseka(rast, d, BavndariLejerVGrobem, kamnina::kKorakVisine) != 0) return 1;

    // The wall: the shipped one, or both walls of the conduit's length.
    const kamnina::StenaProfila stena{d.tipRasti.data(),
                                      d.Blayer.data(),
                                      d.smerniFaktor.data(),
                                      d.tock,
                                      kamnina::kKorakVisine,
                                      kamnina.pravaStena ? 2 * dolzinaOdseka : kamnina::kFaktorDolzine,
                                      kamnina.pravaStena ? 2.0 : 1.0};
    kamnina::ZakonRaztapljanja zakon = kamnina::zakonKamnine(kamnina);
    zakon.cEq = primer.razmerjeVolumnov;

    // The concentration the water leaves with, and every point's growth with
    // the gap that is left.
    double* rastProfila = d.rastProfila.data();
    stopljeniVolumen = kamnina::topljenjeProfilaKanala(stena, zakon, primer.difuzijskaKonstanta, stopljeniVolumen,
                                                       pretok, primer.trajanjeKoraka, rastProfila);
    const double* profil = d.profil.data();
    // The floor's growth is its descent; its width stays.
    if (spustDna) *spustDna = 0;
    if (primer.vrezovanjeDna) {
        if (spustDna) *spustDna = odsek::spustIzRasti(rastProfila[0], profil[0], kamnina::kKorakVisine);
        rastProfila[0] = 0;
    }
    for (int k = 0; k < d.tock; ++k) rastProfila[k] += profil[k];
    return 0;
}

}  // namespace profchan
