// The update step: the project file for the next engine run.
#include <cmath>
#include <cstdio>
#include <string>

#include "casefiles.h"
#include "odsek.h"
#include "profnet.h"

namespace profnet {

using casefiles::Bralnik;

DeloKoraka::DeloKoraka(const Primer& primer)
    : odsek(primer.tockProfila),
      spodnjaKoncentracijaSoli(primer.steviloVozlov),
      fiktivniDotokSoli(primer.steviloVozlov) {}

int premeljiFajlZaSWMM(const Primer& primer, const std::string& vhodnifajl, const std::string& izhodnifajl,
                       const std::string& rezultatiSWMM, double dotok, int neTopimo, const int* imeOutleta,
                       const int* imePravegaOutleta, DeloKoraka& delo) {
    const int steviloLinkov = primer.steviloLinkov;
    const int steviloVozlov = primer.steviloVozlov;
    const int tockProfila = delo.odsek.tock;
    std::string& struna1 = delo.struna1;
    std::string& struna2 = delo.struna2;
    std::string& struna3 = delo.struna3;
    std::string& struna4 = delo.struna4;
    std::string& InString = delo.InString;
    double* spodnjaKoncentracijaSoli = delo.spodnjaKoncentracijaSoli.data();
    double* fiktivniDotokSoli = delo.fiktivniDotokSoli.data();
    const double* rastProfila = delo.odsek.rastProfila.data();
    int zastavica = 0;        // [CURVES]
    int zastavicaToka = 0;    // [INFLOWS]
    int zastavicaNivoja = 0;  // curve points written for the current conduit
    int stevecDo15 = 0;       // conduits processed
    double pretok = 0, brzina = 0, rast = 0;
    double BavndariLejerVGrobem = 0;
    double tuStopljeniVolumen = 0;
    double inf1 = 0, inf2 = 0, inf3 = 0;
    int inf4 = 0, imeVozla = 0;

    casefiles::Fajl pVhodBranje = casefiles::odpriZaBranje(vhodnifajl);
    if (!pVhodBranje) return 1;
    casefiles::Fajl pVhodKopiranje = casefiles::odpriZaBranje(vhodnifajl);
    if (!pVhodKopiranje) return 1;
    casefiles::Fajl pRezultati = casefiles::odpriZaBranje(rezultatiSWMM);
    if (!pRezultati) return 1;
    casefiles::Fajl pRezultatiSol = casefiles::odpriZaBranje(rezultatiSWMM);
    if (!pRezultatiSol) return 1;
    casefiles::Fajl pIzhod = casefiles::ustvari(izhodnifajl);
    if (!pIzhod) return 1;

    // Salt concentration of nodes 1 to N-1; the last node is not in the
    // report's reach and counts as 0, as does any node without a row.
    for (int n = 0; n < steviloVozlov; ++n) spodnjaKoncentracijaSoli[n] = 0;
    for (int n = 0; n <= steviloVozlov - 2; ++n) {
        if (preberiKoncentracijeSWMM(pRezultatiSol.get(), n, spodnjaKoncentracijaSoli[n], &InString) == 2) {
            odsek::izpisiSlaboVrstico(pRezultatiSol.get(), rezultatiSWMM, InString);
            return 1;
        }
    }

    for (int n = 0; n < steviloVozlov; ++n) fiktivniDotokSoli[n] = 0;

    auto jeVozel = [&](int vozel) { return vozel >= 1 && vozel <= steviloVozlov; };

    // The next conduit: its profile from the look-ahead position, its
    // hydraulics from the report, its growth and dissolved salt.
    auto obdelajOdsek = [&]() -> int {
        const int k = stevecDo15;
        zastavicaNivoja = 0;
        if (odsek::preberiOdsek(odsek::PreskokX::kotBeseda, pVhodBranje.get(), pRezultati.get(), zastavica, k,
                                vhodnifajl, rezultatiSWMM, delo.odsek.profil.data(), tockProfila, pretok, brzina,
                                rast) != 0)
            return 1;
        if (!jeVozel(imeOutleta[k]) || !jeVozel(imePravegaOutleta[k])) {
            std::printf("\nPovezava %d ima vozlišči %d in %d; vozlišča so od 1 do %d.\n", k + 1, imeOutleta[k],
                        imePravegaOutleta[k], steviloVozlov);
            return 1;
        }
        BavndariLejerVGrobem = odsek::grobaMejnaPlast(pretok, brzina);
        if (pogruntejTopljenjeOdseka(rast, delo.odsek, BavndariLejerVGrobem, spodnjaKoncentracijaSoli[imeOutleta[k] - 1],
                                     pretok, tuStopljeniVolumen, neTopimo, primer,
                                     primer.dolzine.empty() ? 0 : primer.dolzine[k]) != 0)
            return 1;
        if (!odsek::vseKoncne(rastProfila, tockProfila) || !std::isfinite(tuStopljeniVolumen)) {
            std::printf("\nPovezava %d: nova širina ali raztopljena sol ni končno število.\n",
                        k + 1);
            return 1;
        }
        fiktivniDotokSoli[imePravegaOutleta[k] - 1] += tuStopljeniVolumen;
        ++stevecDo15;
        return 0;
    };

    auto napacneKrivulje = [&]() {
        std::printf("\nV razdelku [CURVES] datoteke %s je več krivulj ali točk, kot je povezav (%d po %d).\n",
                    vhodnifajl.c_str(), steviloLinkov, tockProfila);
        return 1;
    };

    while (casefiles::beriVrstico(pVhodKopiranje.get(), InString, primer.vrstica)) {
        casefiles::pregledRazdelka(InString, "[INFLOWS]", 9, zastavicaToka);
        casefiles::pregledRazdelka(InString, "[CURVES]", 8, zastavica);

        if (casefiles::jeVrsticaPodatkov(InString, zastavica)) {
            if (stevecDo15 == 0 || zastavicaNivoja >= tockProfila) return napacneKrivulje();
            const auto nova = odsek::novaTockaKrivulje(InString, rastProfila[zastavicaNivoja], struna1, struna2);
            if (!nova) {
                std::printf("\nVrstica krivulje %d v %s nima števil X in Y: %s", stevecDo15, vhodnifajl.c_str(),
                            InString.c_str());
                return 1;
            }
            InString = *nova;
            ++zastavicaNivoja;
        } else if (stevecDo15 == 0 || (zastavicaNivoja == tockProfila && stevecDo15 < steviloLinkov)) {
            if (obdelajOdsek() != 0) return 1;
        }

        if (casefiles::jeVrsticaPodatkov(InString, zastavicaToka)) {
            if (!odsek::preberiDotok(InString, struna1, struna2, struna3, struna4, inf1, inf2, inf3, inf4)) {
                std::printf("\nVrstica dotoka v %s nima osmih polj: %s", vhodnifajl.c_str(), InString.c_str());
                return 1;
            }
            double osnova;
            if (casefiles::zacneZ(struna4, "FLOW", 4)) {
                osnova = dotok;
            } else {
                if (!Bralnik(struna1).strogo().celo(imeVozla).vredu() || !jeVozel(imeVozla)) {
                    std::printf("\nDotok soli v datoteki %s gre v vozlišče %s; vozlišča so od 1 do %d.\n", vhodnifajl.c_str(),
                                struna1.c_str(), steviloVozlov);
                    return 1;
                }
                osnova = fiktivniDotokSoli[imeVozla - 1];
            }
            InString = odsek::zapisiDotok(struna1, struna2, struna3, struna4, inf1, inf2, osnova, inf4);
        }

        std::fputs(InString.c_str(), pIzhod.get());
    }

    pVhodBranje.reset();
    pVhodKopiranje.reset();
    pRezultati.reset();
    pRezultatiSol.reset();
    return odsek::zakljuciPosodobitev(stevecDo15, steviloLinkov, zastavicaNivoja, tockProfila, pIzhod, izhodnifajl,
                                      vhodnifajl);
}

}  // namespace profnet
