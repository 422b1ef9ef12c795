// The update step of the channel: the project file for the next engine run.
#include <cstdio>
#include <iostream>
#include <string>

#include "casefiles.h"
#include "odsek.h"
#include "profchan.h"

namespace profchan {

int premeljiFajlZaSWMM(const Primer& primer, const std::string& vhodnifajl, const std::string& izhodnifajl,
                       const std::string& rezultatiSWMM, double dotok, DeloKoraka& delo) {
    const int steviloLinkov = primer.steviloLinkov;
    const int tockProfila = delo.odsek.tock;
    std::string& struna1 = delo.struna1;
    std::string& struna2 = delo.struna2;
    std::string& struna3 = delo.struna3;
    std::string& struna4 = delo.struna4;
    std::string& InString = delo.InString;
    const double* rastProfila = delo.odsek.rastProfila.data();
    int zastavica = 0;        // [CURVES]
    int zastavicaToka = 0;    // [INFLOWS]
    int zastavicaNivoja = 0;  // curve points written for the current conduit
    int stevecDo15 = 0;       // conduits computed
    double rast = 0, pretok = 0, brzina = 0;
    double BavndariLejerVGrobem = 0;
    double stopljeniVolumen = 0;
    double inf1 = 0, inf2 = 0, inf3 = 0;
    int inf4 = 0;

    casefiles::Fajl pVhodBranje = casefiles::odpriZaBranje(vhodnifajl);
    if (!pVhodBranje) return 1;
    casefiles::Fajl pVhodKopiranje = casefiles::odpriZaBranje(vhodnifajl);
    if (!pVhodKopiranje) return 1;
    casefiles::Fajl pRezultati = casefiles::odpriZaBranje(rezultatiSWMM);
    if (!pRezultati) return 1;
    casefiles::Fajl pIzhod = casefiles::ustvari(izhodnifajl);
    if (!pIzhod) return 1;

    // The next conduit: its profile from the look-ahead position, its
    // hydraulics from the report, its growth and the concentration after it.
    auto izracunajOdsek = [&]() -> int {
        const int k = stevecDo15;
        if (odsek::preberiOdsek(odsek::PreskokX::kotStevilo, pVhodBranje.get(), pRezultati.get(), zastavica, k,
                                vhodnifajl, rezultatiSWMM, delo.odsek.profil.data(), tockProfila, pretok, brzina,
                                rast) != 0)
            return 1;
        BavndariLejerVGrobem = odsek::grobaMejnaPlast(pretok, brzina);
        if (pogruntejTopljenjeOdseka(rast, delo.odsek, BavndariLejerVGrobem, stopljeniVolumen, pretok, primer,
                                     primer.dolzine.empty() ? 0 : primer.dolzine[k]) != 0)
            return 1;
        if (!odsek::vseKoncne(rastProfila, tockProfila)) {
            std::printf("\nPovezava %d: nova širina ni končno število.\n", k + 1);
            return 1;
        }
        ++stevecDo15;
        return 0;
    };

    if (izracunajOdsek() != 0) return 1;

    while (casefiles::beriVrstico(pVhodKopiranje.get(), InString, primer.vrstica)) {
        casefiles::pregledRazdelka(InString, "[INFLOWS]", 9, zastavicaToka);
        casefiles::pregledRazdelka(InString, "[CURVES]", 8, zastavica);

        if (casefiles::jeVrsticaPodatkov(InString, zastavica)) {
            if (zastavicaNivoja >= tockProfila) {
                std::printf("\nV razdelku [CURVES] datoteke %s je več krivulj ali točk, kot je povezav (%d po %d).\n",
                            vhodnifajl.c_str(), steviloLinkov, tockProfila);
                return 1;
            }
            const auto nova = odsek::novaTockaKrivulje(InString, rastProfila[zastavicaNivoja], struna1, struna2);
            if (!nova) {
                std::printf("\nVrstica krivulje %d v %s nima števil X in Y: %s", stevecDo15, vhodnifajl.c_str(),
                            InString.c_str());
                return 1;
            }
            InString = *nova;
            ++zastavicaNivoja;
        } else if (zastavicaNivoja == tockProfila && stevecDo15 < steviloLinkov) {
            zastavicaNivoja = 0;
            if (izracunajOdsek() != 0) return 1;
        }

        if (casefiles::jeVrsticaPodatkov(InString, zastavicaToka)) {
            if (!odsek::preberiDotok(InString, struna1, struna2, struna3, struna4, inf1, inf2, inf3, inf4)) {
                std::printf("\nVrstica dotoka v %s nima osmih polj: %s", vhodnifajl.c_str(), InString.c_str());
                return 1;
            }
            InString = odsek::zapisiDotok(struna1, struna2, struna3, struna4, inf1, inf2, dotok, inf4);
        }

        std::fputs(InString.c_str(), pIzhod.get());
    }

    pVhodBranje.reset();
    pVhodKopiranje.reset();
    pRezultati.reset();
    if (odsek::zakljuciPosodobitev(stevecDo15, steviloLinkov, zastavicaNivoja, tockProfila, pIzhod, izhodnifajl,
                                   vhodnifajl) != 0)
        return 1;

    std::cout << "\nstopljeniVolumen je: " << stopljeniVolumen;
    return 0;
}

}  // namespace profchan
