/*
 * Sets up the wall and rate law for one section, and later splits the floor's growth off from the
 * widths as a descent.
 */
#include "stena.h"

#include "dno.h"

namespace odsek {

int pripraviSteno(double rast, Delo& d, double BavndariLejerVGrobem, PraviloSosedov pravilo, const PodatkiStene& p,
                  Stena& izid) {
    const kamnina::Kamnina& kamnina = p.kamnina;
    // Corrected first, because the geometry and the floor strip below both take this thickness.
    if (kamnina.mejnaPlastPoD)
        BavndariLejerVGrobem *= kamnina::popravekMejnePlasti(p.difuzijskaKonstanta, kamnina.viskoznost);
    // A failure in either call returns before izid is written.
    if (geometrijaOdseka(rast, d, BavndariLejerVGrobem, pravilo) != 0) return 1;
    if (p.vrezovanjeDna && dnoOdseka(rast, d, BavndariLejerVGrobem, kamnina::kKorakVisine) != 0) return 1;

    // Passes addresses inside d's arrays, so keep d alive and its arrays unresized while the wall
    // is used. With pravaStena, a 50 m conduit gives 100 here.
    izid.stena = kamnina::StenaProfila{d.tipRasti.data(),
                                       d.Blayer.data(),
                                       d.smerniFaktor.data(),
                                       d.tock,
                                       kamnina::kKorakVisine,
                                       kamnina.pravaStena ? 2 * p.dolzinaOdseka : kamnina::kFaktorDolzine,
                                       kamnina.pravaStena ? 2.0 : 1.0};
    izid.zakon = kamnina::zakonKamnine(kamnina);
    izid.zakon.cEq = p.razmerjeVolumnov;
    return 0;
}

double vzemiSpustDna(bool vrezovanjeDna, double* rastProfila, double sirinaDna) {
    if (!vrezovanjeDna) return 0;
    const double spust = spustIzRasti(rastProfila[0], sirinaDna, kamnina::kKorakVisine);
    // Cleared only after the descent is computed from it.
    rastProfila[0] = 0;
    return spust;
}

}  // namespace odsek
