// One conduit of the channel: the water closes part of its gap to saturation,
// and every wall point grows with the gap that is left.
#include "odsek.h"
#include "profchan.h"

namespace profchan {

int pogruntejTopljenjeOdseka(double rast, const double* profil, double* rastProfila, int* tipRasti, double* kozinusi,
                             double* sinusi, double* pji, double* Blayer, double* mokrota, double* smerniFaktor,
                             double* x, double* y, double BavndariLejerVGrobem, double& stopljeniVolumen,
                             double pretok) {
    const double difuzijskaKonstanta = 1e-9;
    const double razmerjeVolumnov = 0.166;

    if (odsek::geometrijaOdseka(rast, profil, tipRasti, kozinusi, sinusi, pji, Blayer, mokrota, smerniFaktor, x, y,
                                BavndariLejerVGrobem, odsek::PraviloSosedov::vsiSosedje, odsek::kPrivzetoTock) != 0)
        return 1;

    // Transfer number F of the conduit, then the concentration it leaves with:
    // it closes F/(F + 1) of the gap to saturation.
    double tuStopljeniVolumen = odsek::prenosStene(tipRasti, Blayer, smerniFaktor, difuzijskaKonstanta, odsek::kPrivzetoTock);
    tuStopljeniVolumen = tuStopljeniVolumen / pretok;
    tuStopljeniVolumen = (razmerjeVolumnov - stopljeniVolumen) * tuStopljeniVolumen / (tuStopljeniVolumen + 1);
    stopljeniVolumen += tuStopljeniVolumen;

    for (int k = 0; k < odsek::kPrivzetoTock; ++k)
        rastProfila[k] = difuzijskaKonstanta / (Blayer[k] * smerniFaktor[k]) * (razmerjeVolumnov - stopljeniVolumen) * 90;
    for (int k = 0; k < odsek::kPrivzetoTock; ++k) rastProfila[k] += profil[k];
    return 0;
}

}  // namespace profchan
