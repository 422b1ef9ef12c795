// The update step: from the engine's report of this step to the next project
// file, with the grown conduits, the step's inflows and the dissolved salt.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "casefiles.h"
#include "cikel.h"
#include "pipenet.h"

namespace pipenet {

using casefiles::Bralnik;

namespace {

using casefiles::brezKonca;

// A line of tokens and numbers written as "%s\t...%g\t...\n" writes them:
// each followed by a tab, the last by the line end; the numbers as "%g"
// (and "%lg") print them, by casefiles::dodajG.
class Vrstica {
public:
    explicit Vrstica(std::string& s) : s_(s) { s_.clear(); }
    Vrstica& niz(const std::string& n) {
        s_ += n.c_str();
        s_ += '\t';
        return *this;
    }
    Vrstica& stevilo(double x) {
        casefiles::dodajG(s_, x);
        s_ += '\t';
        return *this;
    }
    // The last tab becomes the line end.
    void konec() { s_.back() = '\n'; }

private:
    std::string& s_;
};

// The [XSECTIONS] line of conduit i with its grown diameter; its growth
// velocity goes to the growth-velocity file. 1, with a message, when the new
// diameter is not a finite number.
int poskrbiZaPrerez(std::string& InString, std::size_t i, const Kanali& k, double razmerjeCasov,
                    std::FILE* pHitrostiRasti) {
    std::string struna1, struna2, struna4, struna5, struna6, struna7;
    Bralnik(InString).niz(struna1).niz(struna2).preskoci().niz(struna4).niz(struna5).niz(struna6).niz(struna7);
    const double premer = k.aSirine[i] + k.aHitrostiRasti[i] * razmerjeCasov;
    if (!std::isfinite(premer)) {
        std::printf("Povezava %s: nov premer %g ni končno število.\n", struna1.c_str(), premer);
        return 1;
    }
    // "%s\t%s\t%g\t%s\t%s\t%s\t%s\n"
    Vrstica(InString)
        .niz(struna1)
        .niz(struna2)
        .stevilo(premer)
        .niz(struna4)
        .niz(struna5)
        .niz(struna6)
        .niz(struna7)
        .konec();
    // "%g%s" with "\n"
    std::string hitrost;
    casefiles::dodajG(hitrost, k.aHitrostiRasti[i]);
    hitrost += '\n';
    std::fputs(hitrost.c_str(), pHitrostiRasti);
    return 0;
}

// The [CONDUITS] line of conduit i with both offsets cut by its incision and
// its initial flow from the report. 1, with a message, when the line's
// offsets are not whole finite numbers (naming the line of vhodnifajl read
// last from pVhod) or the new ones are not finite.
int poskrbiZaKanal(std::string& InString, std::size_t i, const Kanali& k, double razmerjeCasov, std::FILE* pVhod,
                   const std::string& vhodnifajl) {
    std::string struna1, struna2, struna3, struna4, struna5, struna6, struna7;
    double kotaInlet = 0, kotaOutlet = 0;
    const int prebrano = Bralnik(InString)
                             .strogo()
                             .niz(struna1)
                             .niz(struna2)
                             .niz(struna3)
                             .niz(struna4)
                             .niz(struna5)
                             .stevilo(kotaInlet)
                             .stevilo(kotaOutlet)
                             .niz(struna6)
                             .niz(struna7)
                             .prebrano();
    if (prebrano < 9) {
        std::printf("%s\n", casefiles::slabaVrstica(pVhod, vhodnifajl, InString, "odmikov (končnih števil)").c_str());
        return 1;
    }
    const double novInlet = kotaInlet - k.aVrez[i] * razmerjeCasov;
    const double novOutlet = kotaOutlet - k.aVrez[i] * razmerjeCasov;
    if (!std::isfinite(novInlet) || !std::isfinite(novOutlet)) {
        std::printf("Povezava %s: odmika %g in %g nista obe končni števili.\n", struna1.c_str(), novInlet, novOutlet);
        return 1;
    }
    // "%s\t%s\t%s\t%s\t%s\t%lg\t%lg\t%lg\t%s\n"
    Vrstica(InString)
        .niz(struna1)
        .niz(struna2)
        .niz(struna3)
        .niz(struna4)
        .niz(struna5)
        .stevilo(novInlet)
        .stevilo(novOutlet)
        .stevilo(k.aPretokiZaStart[i])
        .niz(struna7)
        .konec();
    return 0;
}

// A [JUNCTIONS] line with the initial depth `nivo` from the report.
void poskrbiZaVozel(std::string& InString, double nivo) {
    std::string struna1, struna2, struna3, struna5, struna6;
    Bralnik(InString).niz(struna1).niz(struna2).niz(struna3).preskoci().niz(struna5).niz(struna6);
    // "%s\t%s\t%s\t%lg\t%s\t%s\n"
    Vrstica(InString).niz(struna1).niz(struna2).niz(struna3).stevilo(nivo).niz(struna5).niz(struna6).konec();
}

}  // namespace

int poskrbiZaDotok(std::string& InString, int& kateriDotok, std::span<const double> aPretoki,
                   std::span<const double> aFiktivniDotokSoli) {
    std::string struna1, struna2, struna3, struna4;
    double inf1 = 0, inf2 = 0, inf3 = 0;
    int inf4 = 0;
    Bralnik r(InString);
    r.strogo().niz(struna1).niz(struna2).niz(struna3).niz(struna4).stevilo(inf1).stevilo(inf2).stevilo(inf3).celo(inf4);
    // Node, constituent, time series, type and the three factors are needed:
    // a shorter line would be written back with values it never held.
    if (r.prebrano() < 7) {
        std::printf(
            "Vrstica dotoka \"%s\" je prekratka ali ni v obliki vozlišče, snov, časovna vrsta, tip "
            "in trije faktorji.\n",
            brezKonca(InString).c_str());
        return 1;
    }

    double dotok;
    if (casefiles::zacneZ(struna4, "FLOW", 4)) {
        // Water inflow: the next value of this step's row of the matrix.
        if (kateriDotok < 0 || static_cast<std::size_t>(kateriDotok) >= aPretoki.size()) {
            std::printf("Vrstica dotoka \"%s\": matrika dotokov nima vrednosti %d.\n", brezKonca(InString).c_str(),
                        kateriDotok);
            return 1;
        }
        dotok = aPretoki[static_cast<std::size_t>(kateriDotok)];
        ++kateriDotok;
    } else {
        // Salt inflow: what the walls of the conduits draining into the node gave off.
        int imeVozla = 0;
        Bralnik(struna1).strogo().celo(imeVozla);
        if (imeVozla < 1 || static_cast<std::size_t>(imeVozla) > aFiktivniDotokSoli.size()) {
            std::printf("Vrstica dotoka \"%s\": vozlišča %s ni, vozlišča so od 1 do %zu.\n",
                        brezKonca(InString).c_str(), struna1.c_str(), aFiktivniDotokSoli.size());
            return 1;
        }
        dotok = aFiktivniDotokSoli[static_cast<std::size_t>(imeVozla - 1)];
    }
    if (!std::isfinite(dotok)) {
        std::printf("Vrstica dotoka \"%s\": nova vrednost %g ni končno število.\n", brezKonca(InString).c_str(), dotok);
        return 1;
    }

    // "%s\t%s\t%s\t%s\t%g\t%g\t%g\n"
    Vrstica(InString)
        .niz(struna1)
        .niz(struna2)
        .niz(struna3)
        .niz(struna4)
        .stevilo(inf1)
        .stevilo(inf2)
        .stevilo(dotok)
        .konec();
    return 0;
}

int premeljiFajlZaSWMM(Kanali& k, Vozli& v, std::span<const double> aPretoki, const Primer& p, int korak,
                       const FajliKoraka& f) {
    const int steviloVozlov = p.steviloVozlov;
    const int steviloLinkov = p.steviloLinkov;
    const int vrstica = p.vrstica;
    const double razmerjeCasov = p.razmerjeCasov;
    const std::string& vhodnifajl = f.vhodnifajl;
    const std::string& izhodnifajl = f.izhodnifajl;
    const std::string& rezultatiSWMM = f.rezultatiSWMM;
    const std::string& hitrostirasti = f.hitrostirasti;

    int kateriDotok = steviloVozlov * korak;

    casefiles::Fajl pVhodBranje = casefiles::odpriBesedilo(vhodnifajl);
    if (!pVhodBranje) return 1;
    casefiles::Fajl pVhodKopiranje = casefiles::odpriZaBranje(vhodnifajl);
    if (!pVhodKopiranje) return 1;
    casefiles::Fajl pRezultati = casefiles::odpriBesedilo(rezultatiSWMM);
    if (!pRezultati) return 1;
    casefiles::Fajl pIzhod = casefiles::ustvari(izhodnifajl);
    if (!pIzhod) return 1;
    casefiles::Fajl pHitrostiRasti = casefiles::ustvari(hitrostirasti);
    if (!pHitrostiRasti) return 1;

    if (preberiFajlZaSWMM(pVhodBranje.get(), k.aSirine, steviloLinkov, vrstica, vhodnifajl) != 0) return 1;
    if (preberiRezultateSWMM(pRezultati.get(), k.aPretokiLinkov, k.aBrzine, k.aGlobine, v.aStopljeniVolumen,
                             v.aNivojiZaStart, k.aPretokiZaStart, k.aSmeriToka, steviloLinkov, steviloVozlov, vrstica,
                             rezultatiSWMM) != 0)
        return 1;
    if (poskrbiZaPresek(k, v, p) != 0) return 1;

    // The copy pass: every line goes to the new file, the data lines of the
    // four sections rewritten.
    int zastavicaXsections = 0, zastavicaInflows = 0, zastavicaConduits = 0, zastavicaJunctions = 0;
    int stevecOdseka = 0, stevecOdseka2 = 0, stevecOdseka3 = 0;
    std::string InString;
    while (casefiles::beriVrstico(pVhodKopiranje.get(), InString, vrstica)) {
        casefiles::pregledRazdelka(InString, "[XSECTIONS]", 11, zastavicaXsections);
        casefiles::pregledRazdelka(InString, "[INFLOWS]", 9, zastavicaInflows);
        casefiles::pregledRazdelka(InString, "[CONDUITS]", 10, zastavicaConduits);
        casefiles::pregledRazdelka(InString, "[JUNCTIONS]", 11, zastavicaJunctions);

        if (casefiles::jeVrsticaPodatkov(InString, zastavicaXsections, 7) && stevecOdseka < steviloLinkov) {
            if (poskrbiZaPrerez(InString, static_cast<std::size_t>(stevecOdseka), k, razmerjeCasov,
                                pHitrostiRasti.get()) != 0)
                return 1;
            ++stevecOdseka;
        }
        if (casefiles::jeVrsticaPodatkov(InString, zastavicaInflows, 1)) {
            if (poskrbiZaDotok(InString, kateriDotok, aPretoki, v.aFiktivniDotokSoli) != 0) return 1;
        }
        if (casefiles::jeVrsticaPodatkov(InString, zastavicaConduits, 9) && stevecOdseka2 < steviloLinkov) {
            if (poskrbiZaKanal(InString, static_cast<std::size_t>(stevecOdseka2), k, razmerjeCasov,
                               pVhodKopiranje.get(), vhodnifajl) != 0)
                return 1;
            ++stevecOdseka2;
        }
        if (casefiles::jeVrsticaPodatkov(InString, zastavicaJunctions, 6) && stevecOdseka3 < steviloVozlov) {
            poskrbiZaVozel(InString, v.aNivojiZaStart[static_cast<std::size_t>(stevecOdseka3)]);
            ++stevecOdseka3;
        }
        std::fputs(InString.c_str(), pIzhod.get());
    }

    pVhodBranje.reset();
    pVhodKopiranje.reset();
    pRezultati.reset();
    // Both new files must be whole before the project file is replaced.
    if (!casefiles::zapriNarejeno(pIzhod, izhodnifajl)) return 1;
    if (!casefiles::zapriNarejeno(pHitrostiRasti, hitrostirasti)) return 1;

    return casefiles::narediKopije({{izhodnifajl, vhodnifajl, 1}}, "%s\n");
}

}  // namespace pipenet
