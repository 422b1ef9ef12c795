// How much one conduit's water dissolves in one step, and where the walls grow.
#include <cmath>

#include "odsek.h"
#include "profnet.h"

namespace profnet {

int pogruntejTopljenjeOdseka(double rast, const double* profil, double* rastProfila, int* tipRasti, double* kozinusi,
                             double* sinusi, double* pji, double* Blayer, double* mokrota, double* smerniFaktor,
                             double* x, double* y, double BavndariLejerVGrobem, double stopljeniVolumen,
                             double pretok, double& tuStopljeniVolumenZaIzvoz, int neTopimo, double trajanjeKoraka,
                             double difuzijskaKonstanta, double razmerjeVolumnov) {
    if (odsek::geometrijaOdseka(rast, profil, tipRasti, kozinusi, sinusi, pji, Blayer, mokrota, smerniFaktor, x, y,
                                BavndariLejerVGrobem, odsek::PraviloSosedov::odprtiSosedje, odsek::kPrivzetoTock) != 0)
        return 1;

    // Total transfer of the wall: the sum of the points' transfer coefficients.
    const double S = odsek::prenosStene(tipRasti, Blayer, smerniFaktor, difuzijskaKonstanta, odsek::kPrivzetoTock);

    // Dissolved volume: the water closes 1 - exp(-S/Q) of its gap to saturation.
    const double spremembaKoncentracije = (1 - std::exp(-S / pretok)) * (razmerjeVolumnov - stopljeniVolumen);
    tuStopljeniVolumenZaIzvoz = pretok * spremembaKoncentracije;

    // The dissolved volume shared out over the points by their coefficients.
    for (int k = 0; k < odsek::kPrivzetoTock; ++k) {
        double rastTocke = 0;
        if (tuStopljeniVolumenZaIzvoz != 0)
            rastTocke = difuzijskaKonstanta / (smerniFaktor[k] * Blayer[k]) * tuStopljeniVolumenZaIzvoz / S *
                        trajanjeKoraka;
        rastProfila[k] = neTopimo != 0 ? profil[k] : profil[k] + rastTocke;
    }
    return 0;
}

}  // namespace profnet
