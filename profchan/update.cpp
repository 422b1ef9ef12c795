// The update step of the channel: the project file for the next engine run.
#include <cstdio>
#include <iostream>
#include <string>

#include "casefiles.h"
#include "dno.h"
#include "kamnina.h"
#include "odsek.h"
#include "profchan.h"
#include "projekt_profilov.h"

namespace profchan {

// Sets up callbacks over shared locals and lets odsek::prepisiProjekt drive them while it rewrites
// the file; the callbacks capture by reference, so they are valid only during this call.
int premeljiFajlZaSWMM(const Primer& primer, const std::string& vhodnifajl, const std::string& izhodnifajl,
                       const std::string& rezultatiSWMM, double dotok, DeloKoraka& delo) {
    const int tockProfila = delo.odsek.tock;
    // One buffer serves every conduit: it holds the widths of the conduit computed last, and the
    // rewrite reads them through this same pointer.
    const double* rastProfila = delo.odsek.rastProfila.data();
    double rast = 0, pretok = 0, brzina = 0;
    double BavndariLejerVGrobem = 0;
    // Starts at 0 in every step, so the first conduit receives water with nothing dissolved; each
    // conduit then replaces it with its leaving concentration, which is why the conduits must be
    // computed in flow order.
    double stopljeniVolumen = 0;
    double spust = 0;

    odsek::FajliPosodobitve f;
    if (odsek::odpriPosodobitev(vhodnifajl, rezultatiSWMM, izhodnifajl, false, f) != 0) return 1;

    // Conduit k: its profile from the look-ahead position, its hydraulics
    // from the report, its growth and the concentration after it.
    auto izracunajOdsek = [&](int k, int zastavica) -> int {
        if (odsek::preberiOdsek(odsek::PreskokX::kotStevilo, f.pVhodBranje.get(), f.pRezultati.get(), zastavica, k,
                                vhodnifajl, rezultatiSWMM, delo.odsek.profil.data(), tockProfila, pretok, brzina,
                                rast, delo.nizi.tockeKrivulje(k)) != 0)
            return 1;
        // Needs the flow and velocity that preberiOdsek has just filled in for this conduit.
        BavndariLejerVGrobem = odsek::grobaMejnaPlast(pretok, brzina);
        if (pogruntejTopljenjeOdseka(rast, delo.odsek, BavndariLejerVGrobem, stopljeniVolumen, pretok, primer,
                                     primer.dolzine.empty() ? 0 : primer.dolzine[k], &spust) != 0)
            return 1;
        // Checked before the floor is lowered and the widths are used, so a NaN or infinity ends
        // the step instead of reaching the project file. The message counts conduits from 1: k = 0
        // is reported as 1.
        if (!odsek::vseKoncne(rastProfila, tockProfila)) {
            std::printf("\nPovezava %d: nova širina ni končno število.\n", k + 1);
            return 1;
        }
        if (primer.vrezovanjeDna)
            odsek::spustiDno(delo.dna, k, spust, delo.odsek.rastProfila.data(), tockProfila, kamnina::kKorakVisine);
        return 0;
    };

    // With the floors cutting down, the conduits' lines with their lowered offsets.
    std::function<std::optional<std::string>(int, const std::string&)> vrsticaKanala;
    // Without cutting floors the function stays empty.
    if (primer.vrezovanjeDna)
        vrsticaKanala = [&](int k, const std::string& vrstica) {
            return odsek::vrsticaKanala(delo.dna, k, vrstica, kamnina::kKorakVisine);
        };

    // Every inflow takes the step's inflow.
    auto osnovaDotoka = [&](const std::string&, const std::string&, double& osnova) -> int {
        osnova = dotok;
        return 0;
    };

    if (odsek::prepisiProjekt(f, vhodnifajl, izhodnifajl,
                              {.steviloLinkov = primer.steviloLinkov,
                               .tockProfila = tockProfila,
                               .vrstica = primer.vrstica,
                               .prviPredPrepisom = true,
                               .rastProfila = rastProfila,
                               .izracunajOdsek = izracunajOdsek,
                               .osnovaDotoka = osnovaDotoka,
                               .vrsticaKanala = vrsticaKanala},
                              delo.nizi) != 0)
        return 1;
    // Reached only after the rewrite has succeeded, so a step whose project failed does not write
    // its floors.
    if (primer.vrezovanjeDna && odsek::zapisiDna(delo.dna, kamnina::kKorakVisine) != 0) return 1;

    // By now this is the value left by the last conduit computed.
    std::cout << "\nstopljeniVolumen je: " << stopljeniVolumen;
    return 0;
}

}  // namespace profchan
