// One conduit of the channel: the water closes part of its gap to saturation,
// and every wall point grows with the gap that is left.
#include "kamnina.h"
#include "odsek.h"
#include "profchan.h"
#include "stena.h"

namespace profchan {

int pogruntejTopljenjeOdseka(double rast, odsek::Delo& d, double BavndariLejerVGrobem, double& stopljeniVolumen,
                             double pretok, const Primer& primer, double dolzinaOdseka, double* spustDna) {
    odsek::Stena s;
    if (odsek::pripraviSteno(rast, d, BavndariLejerVGrobem, odsek::PraviloSosedov::vsiSosedje,
                             {primer.kamnina, primer.difuzijskaKonstanta, primer.razmerjeVolumnov, primer.vrezovanjeDna,
                              dolzinaOdseka},
                             s) != 0)
        return 1;

    // The concentration the water leaves with, and every point's growth with
    // the gap that is left.
    double* rastProfila = d.rastProfila.data();
    stopljeniVolumen = kamnina::topljenjeProfilaKanala(s.stena, s.zakon, primer.difuzijskaKonstanta, stopljeniVolumen,
                                                       pretok, primer.trajanjeKoraka, rastProfila);
    const double* profil = d.profil.data();
    // The floor's growth is its descent; its width stays.
    const double spust = odsek::vzemiSpustDna(primer.vrezovanjeDna, rastProfila, profil[0]);
    if (spustDna) *spustDna = spust;
    for (int k = 0; k < d.tock; ++k) rastProfila[k] += profil[k];
    return 0;
}

}  // namespace profchan
