// One conduit of the channel: the water closes part of its gap to saturation,
// and every wall point grows with the gap that is left.
#include "odsek.h"
#include "profchan.h"

namespace profchan {

int pogruntejTopljenjeOdseka(double rast, odsek::Delo& d, double BavndariLejerVGrobem, double& stopljeniVolumen,
                             double pretok, const Primer& primer) {
    const double difuzijskaKonstanta = primer.difuzijskaKonstanta;
    const double razmerjeVolumnov = primer.razmerjeVolumnov;
    const double trajanjeKoraka = primer.trajanjeKoraka;

    if (odsek::geometrijaOdseka(rast, d, BavndariLejerVGrobem, odsek::PraviloSosedov::vsiSosedje) != 0) return 1;

    // Transfer number F of the conduit, then the concentration it leaves with:
    // it closes F/(F + 1) of the gap to saturation.
    double tuStopljeniVolumen = odsek::prenosStene(d, difuzijskaKonstanta);
    tuStopljeniVolumen = tuStopljeniVolumen / pretok;
    tuStopljeniVolumen = (razmerjeVolumnov - stopljeniVolumen) * tuStopljeniVolumen / (tuStopljeniVolumen + 1);
    stopljeniVolumen += tuStopljeniVolumen;

    const double* profil = d.profil.data();
    double* rastProfila = d.rastProfila.data();
    for (int k = 0; k < d.tock; ++k)
        rastProfila[k] = difuzijskaKonstanta / (d.Blayer[k] * d.smerniFaktor[k]) * (razmerjeVolumnov - stopljeniVolumen) *
                         trajanjeKoraka;
    for (int k = 0; k < d.tock; ++k) rastProfila[k] += profil[k];
    return 0;
}

}  // namespace profchan
