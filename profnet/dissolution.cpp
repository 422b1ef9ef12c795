// How much one conduit's water dissolves in one step, and where the walls grow.
#include <cmath>

#include "dno.h"
#include "kamnina.h"
#include "odsek.h"
#include "profnet.h"

namespace profnet {

int pogruntejTopljenjeOdseka(double rast, odsek::Delo& d, double BavndariLejerVGrobem, double stopljeniVolumen,
                             double pretok, double& tuStopljeniVolumenZaIzvoz, int neTopimo, const Primer& primer,
                             double dolzinaOdseka, double* spustDna) {
    const kamnina::Kamnina& kamnina = primer.kamnina;
    if (kamnina.mejnaPlastPoD)
        BavndariLejerVGrobem *= kamnina::popravekMejnePlasti(primer.difuzijskaKonstanta, kamnina.viskoznost);
    if (odsek::geometrijaOdseka(rast, d, BavndariLejerVGrobem, odsek::PraviloSosedov::odprtiSosedje) != 0) return 1;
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

    // The dissolved volume, and each point's share of it as its growth; the
    // engine carries the salt in its own unit.
    const double faktorEnote = kamnina.faktorEnote();
    double* rastTock = d.rastProfila.data();
    tuStopljeniVolumenZaIzvoz = kamnina::topljenjeProfila(stena, zakon, primer.difuzijskaKonstanta,
                                                          stopljeniVolumen / faktorEnote, pretok, primer.trajanjeKoraka,
                                                          rastTock) *
                                faktorEnote;

    const double* profil = d.profil.data();
    // The floor's growth is its descent; its width stays.
    if (spustDna) *spustDna = 0;
    if (primer.vrezovanjeDna) {
        if (spustDna && neTopimo == 0) *spustDna = odsek::spustIzRasti(rastTock[0], profil[0], kamnina::kKorakVisine);
        rastTock[0] = 0;
    }
    for (int k = 0; k < d.tock; ++k) d.rastProfila[k] = neTopimo != 0 ? profil[k] : profil[k] + rastTock[k];
    return 0;
}

}  // namespace profnet
