// The update step of the channel: the project file for the next engine run.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "casefiles.h"
#include "odsek.h"
#include "profchan.h"

namespace profchan {

// Reads vhodnifajl at two positions: one stream looks ahead for a whole profile, the other copies
// lines and swaps in the new points. A conduit must be computed before its first curve line is
// copied. stopljeniVolumen starts at 0 and lives outside the lambda, so each conduit starts from
// the value left by the one before; the order of the curves therefore matters.
int premeljiFajlZaSWMM(const std::string& vhodnifajl, const std::string& izhodnifajl, const std::string& rezultatiSWMM,
                       double dotok) {
    const int vrstica = 200;
    int zastavica = 0;        // [CURVES]
    int zastavicaToka = 0;    // [INFLOWS]
    int zastavicaNivoja = 0;  // curve points written for the current conduit
    int stevecDo15 = 0;       // conduits computed
    double rast = 0, pretok = 0, brzina = 0;
    double BavndariLejerVGrobem = 0;
    double stopljeniVolumen = 0;
    double inf1 = 0, inf2 = 0, inf3 = 0;
    int inf4 = 0;
    std::string InString, struna1, struna2, struna3, struna4;

    std::vector<double> profil(odsek::kPrivzetoTock), rastProfila(odsek::kPrivzetoTock);
    std::vector<int> tipRasti(odsek::kPrivzetoTock);
    std::vector<double> kozinusi(2 * odsek::kPrivzetoTock), sinusi(2 * odsek::kPrivzetoTock), pji(2 * odsek::kPrivzetoTock);
    std::vector<double> Blayer(odsek::kPrivzetoTock), mokrota(odsek::kPrivzetoTock), smerniFaktor(odsek::kPrivzetoTock);
    std::vector<double> x(2 * odsek::kPrivzetoTock + 1), y(2 * odsek::kPrivzetoTock + 1);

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
                                vhodnifajl, rezultatiSWMM, profil.data(), odsek::kPrivzetoTock, pretok, brzina, rast) != 0)
            return 1;
        // Needs the flow and velocity that preberiOdsek has just read for this conduit, and feeds
        // the growth calculation below.
        BavndariLejerVGrobem = odsek::grobaMejnaPlast(pretok, brzina);
        if (pogruntejTopljenjeOdseka(rast, profil.data(), rastProfila.data(), tipRasti.data(), kozinusi.data(),
                                     sinusi.data(), pji.data(), Blayer.data(), mokrota.data(), smerniFaktor.data(),
                                     x.data(), y.data(), BavndariLejerVGrobem, stopljeniVolumen, pretok) != 0)
            return 1;
        // Checked before any point of this conduit is written to the new file.
        if (!odsek::vseKoncne(rastProfila.data(), odsek::kPrivzetoTock)) {
            std::printf("\nPovezava %d: nova širina ni končno število.\n", k + 1);
            return 1;
        }
        // Raised after success alone, so it counts finished conduits and is also the zero-based
        // index of the next one.
        ++stevecDo15;
        return 0;
    };

    // The first curve line already needs rastProfila, so the first conduit is computed before
    // copying starts.
    if (izracunajOdsek() != 0) return 1;

    while (casefiles::beriVrstico(pVhodKopiranje.get(), InString, vrstica)) {
        casefiles::pregledRazdelka(InString, "[INFLOWS]", 9, zastavicaToka);
        casefiles::pregledRazdelka(InString, "[CURVES]", 8, zastavica);

        if (casefiles::jeVrsticaPodatkov(InString, zastavica)) {
            // Guards the index into rastProfila. A full profile is released by a line that is not
            // curve data, so two curves with no such line between them end here as well.
            if (zastavicaNivoja >= odsek::kPrivzetoTock) {
                std::printf("\nV razdelku [CURVES] datoteke %s je več krivulj ali točk, kot je povezav (%d po %d).\n",
                            vhodnifajl.c_str(), kOdsekov, odsek::kPrivzetoTock);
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
        } else if (zastavicaNivoja == odsek::kPrivzetoTock && stevecDo15 < kOdsekov) {
            zastavicaNivoja = 0;
            if (izracunajOdsek() != 0) return 1;
        }

        if (casefiles::jeVrsticaPodatkov(InString, zastavicaToka)) {
            if (!odsek::preberiDotok(InString, struna1, struna2, struna3, struna4, inf1, inf2, inf3, inf4)) {
                std::printf("\nVrstica dotoka v %s nima osmih polj: %s", vhodnifajl.c_str(), InString.c_str());
                return 1;
            }
            // dotok takes the place of inf3; each data line of [INFLOWS] gets this same value.
            InString = odsek::zapisiDotok(struna1, struna2, struna3, struna4, inf1, inf2, dotok, inf4);
        }

        std::fputs(InString.c_str(), pIzhod.get());
    }

    // The conduit count alone is not enough: a conduit is counted when computed, before its points
    // are copied, so the last curve must also be complete.
    if (stevecDo15 != kOdsekov || zastavicaNivoja != odsek::kPrivzetoTock) {
        std::printf("\nV razdelku [CURVES] datoteke %s je %d krivulj namesto %d.\n", vhodnifajl.c_str(), stevecDo15,
                    kOdsekov);
        return 1;
    }

    // Readers are closed and the new file is finished before it replaces vhodnifajl; an error
    // return above leaves that replacement undone.
    pVhodBranje.reset();
    pVhodKopiranje.reset();
    pRezultati.reset();
    if (!casefiles::zapriNarejeno(pIzhod, izhodnifajl)) return 1;
    const std::string napaka = casefiles::zamenjajSKopijo(izhodnifajl, vhodnifajl);
    if (!napaka.empty()) {
        std::printf("\n%s\n", napaka.c_str());
        return 1;
    }

    // By now this is the value after the last conduit.
    std::cout << "\nstopljeniVolumen je: " << stopljeniVolumen;
    return 0;
}

}  // namespace profchan
