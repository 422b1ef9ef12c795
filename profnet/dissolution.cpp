// How much one conduit's water dissolves in one step, and where the walls grow.
#include <cmath>

#include "odsek.h"
#include "profnet.h"

namespace profnet {

int pogruntejTopljenjeOdseka(double rast, odsek::Delo& d, double BavndariLejerVGrobem, double stopljeniVolumen,
                             double pretok, double& tuStopljeniVolumenZaIzvoz, int neTopimo, const Primer& primer) {
    const double trajanjeKoraka = primer.trajanjeKoraka;
    const double difuzijskaKonstanta = primer.difuzijskaKonstanta;
    const double razmerjeVolumnov = primer.razmerjeVolumnov;
    if (odsek::geometrijaOdseka(rast, d, BavndariLejerVGrobem, odsek::PraviloSosedov::odprtiSosedje) != 0) return 1;

    // Total transfer of the wall: the sum of the points' transfer coefficients.
    const double S = odsek::prenosStene(d, difuzijskaKonstanta);

    // Dissolved volume: the water closes 1 - exp(-S/Q) of its gap to saturation.
    const double spremembaKoncentracije = (1 - std::exp(-S / pretok)) * (razmerjeVolumnov - stopljeniVolumen);
    tuStopljeniVolumenZaIzvoz = pretok * spremembaKoncentracije;

    // The dissolved volume shared out over the points by their coefficients.
    const double* profil = d.profil.data();
    for (int k = 0; k < d.tock; ++k) {
        double rastTocke = 0;
        if (tuStopljeniVolumenZaIzvoz != 0)
            rastTocke = difuzijskaKonstanta / (d.smerniFaktor[k] * d.Blayer[k]) * tuStopljeniVolumenZaIzvoz / S *
                        trajanjeKoraka;
        d.rastProfila[k] = neTopimo != 0 ? profil[k] : profil[k] + rastTocke;
    }
    return 0;
}

}  // namespace profnet
