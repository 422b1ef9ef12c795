// The update step: the project file for the next engine run.
#include <cmath>
#include <cstdio>
#include <string>

#include "casefiles.h"
#include "dno.h"
#include "kamnina.h"
#include "odsek.h"
#include "profnet.h"
#include "projekt_profilov.h"

namespace profnet {

using casefiles::Bralnik;

namespace {

// The conduits' lines with their lowered offsets, when the floors cut down.
std::function<std::optional<std::string>(int, const std::string&)> vrsticaKanala(const Primer& primer,
                                                                                 const odsek::Dna& dna) {
    // Without cutting floors an empty function is returned, so the rewrite gets no callback for
    // the conduit lines.
    if (!primer.vrezovanjeDna) return {};
    // The floors are captured by reference: the callback sees the descents recorded after it was
    // made, and dna must outlive it.
    return [&dna](int k, const std::string& vrstica) {
        return odsek::vrsticaKanala(dna, k, vrstica, kamnina::kKorakVisine);
    };
}

}  // namespace

// Sizes are fixed here, so the point and node counts must be final in primer before this is built.
DeloKoraka::DeloKoraka(const Primer& primer)
    : odsek(primer.tockProfila),
      spodnjaKoncentracijaSoli(primer.steviloVozlov),
      fiktivniDotokSoli(primer.steviloVozlov),
      dna(primer.dna) {}

int premeljiFajlZaSWMM(const Primer& primer, const std::string& vhodnifajl, const std::string& izhodnifajl,
                       const std::string& rezultatiSWMM, double dotok, int neTopimo, const int* imeOutleta,
                       const int* imePravegaOutleta, DeloKoraka& delo) {
    const int steviloVozlov = primer.steviloVozlov;
    // Taken from the work arrays and not from primer, so the loops below match the length the
    // buffers really have.
    const int tockProfila = delo.odsek.tock;
    double* spodnjaKoncentracijaSoli = delo.spodnjaKoncentracijaSoli.data();
    double* fiktivniDotokSoli = delo.fiktivniDotokSoli.data();
    const double* rastProfila = delo.odsek.rastProfila.data();
    double pretok = 0, brzina = 0, rast = 0;
    double BavndariLejerVGrobem = 0;
    double tuStopljeniVolumen = 0;
    double spust = 0;

    odsek::FajliPosodobitve f;
    if (odsek::odpriPosodobitev(vhodnifajl, rezultatiSWMM, izhodnifajl, true, f) != 0) return 1;

    // Salt concentration of nodes 1 to N-1; the last node is not in the
    // report's reach and counts as 0, as does any node without a row.
    for (int n = 0; n < steviloVozlov; ++n) spodnjaKoncentracijaSoli[n] = 0;
    // With 22 nodes n runs from 0 to 20, reading nodes 1 to 21. Passing n as the flag makes the
    // first call find the header and the later ones continue from the row before.
    for (int n = 0; n <= steviloVozlov - 2; ++n) {
        std::string& slaba = delo.nizi.InString;
        std::string razlog;
        // Result 1, no row found, is accepted and leaves the 0 set above; result 2, a damaged row,
        // ends the step.
        if (preberiKoncentracijeSWMM(f.pRezultatiSol.get(), n, spodnjaKoncentracijaSoli[n], &slaba, &razlog) == 2) {
            odsek::izpisiSlaboVrstico(f.pRezultatiSol.get(), rezultatiSWMM, slaba, razlog);
            return 1;
        }
    }

    // The array is reused from step to step and added to below, so without this the previous
    // step's salt would be counted again.
    for (int n = 0; n < steviloVozlov; ++n) fiktivniDotokSoli[n] = 0;

    auto jeVozel = [&](int vozel) { return vozel >= 1 && vozel <= steviloVozlov; };

    // Conduit k: its profile from the look-ahead position, its hydraulics
    // from the report, its growth and dissolved salt.
    auto obdelajOdsek = [&](int k, int zastavica) -> int {
        if (odsek::preberiOdsek(odsek::PreskokX::kotBeseda, f.pVhodBranje.get(), f.pRezultati.get(), zastavica, k,
                                vhodnifajl, rezultatiSWMM, delo.odsek.profil.data(), tockProfila, pretok, brzina,
                                rast, delo.nizi.tockeKrivulje(k)) != 0)
            return 1;
        // Checked before the node numbers serve as indices: node 1 is element 0, so a node 0 or
        // one above steviloVozlov would fall outside the arrays.
        if (!jeVozel(imeOutleta[k]) || !jeVozel(imePravegaOutleta[k])) {
            std::printf("\nPovezava %d ima vozlišči %d in %d; vozlišča so od 1 do %d.\n", k + 1, imeOutleta[k],
                        imePravegaOutleta[k], steviloVozlov);
            return 1;
        }
        BavndariLejerVGrobem = odsek::grobaMejnaPlast(pretok, brzina);
        // The water enters with the concentration of the conduit's first node. When no lengths are
        // given, 0 is passed as the conduit's length.
        if (pogruntejTopljenjeOdseka(rast, delo.odsek, BavndariLejerVGrobem,
                                     spodnjaKoncentracijaSoli[imeOutleta[k] - 1], pretok, tuStopljeniVolumen, neTopimo,
                                     primer, primer.dolzine.empty() ? 0 : primer.dolzine[k], &spust) != 0)
            return 1;
        // Stops a NaN or infinity before it enters the node sums, where one bad conduit would
        // spoil the inflow of its whole node.
        if (!odsek::vseKoncne(rastProfila, tockProfila) || !std::isfinite(tuStopljeniVolumen)) {
            std::printf("\nPovezava %d: nova širina ali raztopljena sol ni končno število.\n", k + 1);
            return 1;
        }
        // Added, not assigned, because several conduits can end in one node: 2 from one and 3 from
        // another give that node 5. The sum is complete only after all conduits have been
        // processed, and osnovaDotoka reads it.
        fiktivniDotokSoli[imePravegaOutleta[k] - 1] += tuStopljeniVolumen;
        // Uses the descent just computed for this conduit, so it has to follow the dissolution
        // call and precede the next conduit, which overwrites spust and rastProfila.
        if (primer.vrezovanjeDna)
            odsek::spustiDno(delo.dna, k, spust, delo.odsek.rastProfila.data(), tockProfila, kamnina::kKorakVisine);
        return 0;
    };

    // A FLOW inflow takes the step's water inflow, any other its node's salt.
    auto osnovaDotoka = [&](const std::string& struna1, const std::string& struna4, double& osnova) -> int {
        if (casefiles::zacneZ(struna4, "FLOW", 4)) {
            osnova = dotok;
            return 0;
        }
        // Strict parsing refuses a node name with anything after its digits, so "5a" is reported
        // and not taken as node 5.
        int imeVozla = 0;
        if (!Bralnik(struna1).strogo().celo(imeVozla).vredu() || !jeVozel(imeVozla)) {
            std::printf("\nDotok soli v datoteki %s gre v vozlišče %s; vozlišča so od 1 do %d.\n", vhodnifajl.c_str(),
                        struna1.c_str(), steviloVozlov);
            return 1;
        }
        osnova = fiktivniDotokSoli[imeVozla - 1];
        return 0;
    };

    // The rewrite calls back into the two lambdas above. They share rastProfila, the node sums and
    // the open files through references, so all of these must live until it returns.
    if (odsek::prepisiProjekt(f, vhodnifajl, izhodnifajl,
                              {.steviloLinkov = primer.steviloLinkov,
                               .tockProfila = tockProfila,
                               .vrstica = primer.vrstica,
                               .prviPredPrepisom = false,
                               .rastProfila = rastProfila,
                               .izracunajOdsek = obdelajOdsek,
                               .osnovaDotoka = osnovaDotoka,
                               .vrsticaKanala = vrsticaKanala(primer, delo.dna)},
                              delo.nizi) != 0)
        return 1;
    // The floors are stored after the project rewrite has reported success, so a failed rewrite
    // does not move the stored floors ahead of the project file.
    if (primer.vrezovanjeDna && odsek::zapisiDna(delo.dna, kamnina::kKorakVisine) != 0) return 1;
    return 0;
}

}  // namespace profnet
