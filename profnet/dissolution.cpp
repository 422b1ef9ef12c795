// How much one conduit's water dissolves in one step, and where the walls grow.
#include <cmath>

#include "kamnina.h"
#include "odsek.h"
#include "profnet.h"
#include "stena.h"

namespace profnet {

int pogruntejTopljenjeOdseka(double rast, odsek::Delo& d, double BavndariLejerVGrobem, double stopljeniVolumen,
                             double pretok, double& tuStopljeniVolumenZaIzvoz, int neTopimo, const Primer& primer,
                             double dolzinaOdseka, double* spustDna) {
    odsek::Stena s;
    if (odsek::pripraviSteno(rast, d, BavndariLejerVGrobem, odsek::PraviloSosedov::odprtiSosedje,
                             {primer.kamnina, primer.difuzijskaKonstanta, primer.razmerjeVolumnov, primer.vrezovanjeDna,
                              dolzinaOdseka},
                             s) != 0)
        return 1;

    // The dissolved volume, and each point's share of it as its growth; the
    // engine carries the salt in its own unit.
    const double faktorEnote = primer.kamnina.faktorEnote();
    double* rastTock = d.rastProfila.data();
    tuStopljeniVolumenZaIzvoz = kamnina::topljenjeProfila(s.stena, s.zakon, primer.difuzijskaKonstanta,
                                                          stopljeniVolumen / faktorEnote, pretok, primer.trajanjeKoraka,
                                                          rastTock) *
                                faktorEnote;

    const double* profil = d.profil.data();
    // The floor's growth is its descent; its width stays.
    const double spust = odsek::vzemiSpustDna(primer.vrezovanjeDna, rastTock, profil[0]);
    if (spustDna) *spustDna = neTopimo == 0 ? spust : 0;
    for (int k = 0; k < d.tock; ++k) d.rastProfila[k] = neTopimo != 0 ? profil[k] : profil[k] + rastTock[k];
    return 0;
}

}  // namespace profnet
