// Dissolution of the pipe walls: a diffusion-limited rate through the boundary
// layer in series with the surface reaction, acting on the wetted wall and
// saturating along the conduit.

#include <cmath>
#include <cstdio>
#include <vector>

#include "pipenet.h"

namespace pipenet {

int pogruntejTopljenjeCevi(double& vrez, double& rastPremera, double& pravoTopljenje, double polmer, double Blayer,
                           double difuzijskaKonstanta, double zalitiDel, double razmerjeVolumnov,
                           double stopljeniVolumen, double dolzinaOdseka, double trajanjeKoraka, double pretokVode,
                           double alfaEs) {
    kamnina::ZakonRaztapljanja z;
    z.zakon = kamnina::Zakon::linearni;
    z.cEq = razmerjeVolumnov;
    z.alfaEs = alfaEs;
    return pogruntejTopljenjeCevi(vrez, rastPremera, pravoTopljenje, polmer, Blayer, difuzijskaKonstanta, zalitiDel,
                                  stopljeniVolumen, dolzinaOdseka, trajanjeKoraka, pretokVode, z);
}

int pogruntejTopljenjeCevi(double& vrez, double& rastPremera, double& pravoTopljenje, double polmer, double Blayer,
                           double difuzijskaKonstanta, double zalitiDel, double stopljeniVolumen, double dolzinaOdseka,
                           double trajanjeKoraka, double pretokVode, const kamnina::ZakonRaztapljanja& z,
                           bool pravaPloscina) {
    const double alfaDe = difuzijskaKonstanta / Blayer;
    const double celaPovrsina = 6.283185307179586 * polmer * dolzinaOdseka;
    double omocenaPovrsina;
    if (zalitiDel < 1)
        omocenaPovrsina = 2 * std::acos(1 - 2 * zalitiDel) * polmer * dolzinaOdseka;  // wetted arc
    else
        omocenaPovrsina = celaPovrsina;  // full (or not a number)
    // The rise of the concentration along the conduit (kamnina::dvigKoncentracije
    // for the switch, written out here for the laws of the exponential).
    double spremembaKoncentracije;
    if (z.zakon == kamnina::Zakon::preklop) {
        spremembaKoncentracije = kamnina::dvigKoncentracije(z, alfaDe, omocenaPovrsina, pretokVode, stopljeniVolumen);
    } else {
        const double alfa = z.zakon == kamnina::Zakon::prenos ? alfaDe : alfaDe * z.alfaEs / (alfaDe + z.alfaEs);
        const double geometrijskoTopljenje = alfa * omocenaPovrsina;
        spremembaKoncentracije = (1 - std::exp(-geometrijskoTopljenje / pretokVode)) * (z.cEq - stopljeniVolumen);
    }
    pravoTopljenje = pretokVode * spremembaKoncentracije;
    if (!(pravoTopljenje > 0)) pravoTopljenje = 0;  // negative, zero or not a number
    rastPremera = 2 * pravoTopljenje / celaPovrsina * trajanjeKoraka;
    if (pravaPloscina) {
        // (d + g)^2 - d^2 = 4 V / (pi L), written without the cancellation.
        const double d = 2 * polmer;
        const double s = 4 * pravoTopljenje * trajanjeKoraka / (3.141592653589793 * dolzinaOdseka);
        rastPremera = s / (std::sqrt(d * d + s) + d);
    }
    if (!(rastPremera > 0)) rastPremera = 0;
    vrez = rastPremera / 2 * celaPovrsina / omocenaPovrsina;
    if (omocenaPovrsina == 0) vrez = 0;
    return 0;
}

// The later arrays take their size from aDolzinaOdseka, so it must stay declared before them in
// the struct.
Kanali::Kanali(int steviloLinkov)
    : aImeOutleta(2 * static_cast<std::size_t>(steviloLinkov)),
      aDolzinaOdseka(static_cast<std::size_t>(steviloLinkov)),
      aSirine(aDolzinaOdseka.size()),
      aPretokiLinkov(aDolzinaOdseka.size()),
      aBrzine(aDolzinaOdseka.size()),
      aGlobine(aDolzinaOdseka.size()),
      aPretokiZaStart(aDolzinaOdseka.size()),
      aHitrostiRasti(aDolzinaOdseka.size()),
      aVrez(aDolzinaOdseka.size()),
      aSmeriToka(aDolzinaOdseka.size()) {}

Vozli::Vozli(int steviloVozlov)
    : aNivojiZaStart(static_cast<std::size_t>(steviloVozlov)),
      aStopljeniVolumen(aNivojiZaStart.size()),
      aFiktivniDotokSoli(aNivojiZaStart.size()) {}

int poskrbiZaPresek(Kanali& kanali, Vozli& vozli, const Primer& p) {
    const int steviloVozlov = p.steviloVozlov;
    const int steviloLinkov = p.steviloLinkov;
    const std::vector<int>& aImeOutleta = kanali.aImeOutleta;
    std::vector<double>& aFiktivniDotokSoli = vozli.aFiktivniDotokSoli;
    for (int stNouda = 0; stNouda < steviloVozlov; ++stNouda) aFiktivniDotokSoli[static_cast<std::size_t>(stNouda)] = 0;

    // The rate law of the case's rock (with halite the shipped linear law of
    // razmerjeVolumnov and alfaEs).
    kamnina::ZakonRaztapljanja zakon = kamnina::zakonKamnine(p.kamnina);
    zakon.cEq = p.razmerjeVolumnov;
    zakon.alfaEs = p.alfaEs;
    const double faktorEnote = p.kamnina.faktorEnote();
    const double popravek = kamnina::popravekMejnePlasti(p.difuzijskaKonstanta, p.kamnina.viskoznost);

    for (int i = 0; i < steviloLinkov; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double Q = kanali.aPretokiLinkov[k];
        const double v = kanali.aBrzine[k];
        double BavndariLejer = std::pow(Q, 0.08333333333333333) * 1.3290734824281149e-05 /
                               std::pow(v, 1.0833333333333333);
        if (p.kamnina.mejnaPlastPoD) BavndariLejer *= popravek;

        // The flow direction of the step decides which end is upstream.
        const int s = kanali.aSmeriToka[k];
        const int gorvodni = aImeOutleta[static_cast<std::size_t>((1 - s) * steviloLinkov + i)];
        const int dolvodni = aImeOutleta[static_cast<std::size_t>(s * steviloLinkov + i)];
        if (gorvodni < 1 || gorvodni > steviloVozlov || dolvodni < 1 || dolvodni > steviloVozlov) {
            std::printf("Povezava %d (štetje od 1) veže vozlišči %d in %d; vozlišča so od 1 do %d.\n", i + 1,
                        aImeOutleta[static_cast<std::size_t>(steviloLinkov + i)], aImeOutleta[k], steviloVozlov);
            return 1;
        }

        // The report gives the salt in the engine's unit, the model counts it
        // as a volume ratio.
        double pravoTopljenje = 0;
        if (pogruntejTopljenjeCevi(kanali.aVrez[k], kanali.aHitrostiRasti[k], pravoTopljenje, kanali.aSirine[k] / 2,
                                   BavndariLejer, p.difuzijskaKonstanta, kanali.aGlobine[k] / kanali.aSirine[k],
                                   vozli.aStopljeniVolumen[static_cast<std::size_t>(gorvodni - 1)] / faktorEnote,
                                   kanali.aDolzinaOdseka[k], p.trajanjeKoraka, Q, zakon, p.kamnina.pravaStena) != 0)
            return 1;

        auto& dotok = aFiktivniDotokSoli[static_cast<std::size_t>(dolvodni - 1)];
        dotok = 1000 * pravoTopljenje * faktorEnote + dotok;
    }
    return 0;
}

}  // namespace pipenet
