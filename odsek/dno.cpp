/*
 * Lets conduit floors sink in whole height steps and carries their state from one project file to
 * the next. preberiOdmike has to fill the Dna first: it restores the starting offsets and the
 * state saved under each conduit. spustiDno then adds descent and shifts the growth profile, and
 * vrsticaKanala writes the lowered offsets with a state line that preberiOdmike can read back.
 * dnoOdseka works apart from this, on the growth data of the floor point. The same korakVisine
 * must be used throughout, since Dna stores a count of steps, not their depth.
 */
#include "dno.h"

#include <cstdio>
#include <sstream>

#include "casefiles.h"
#include "novadatoteka.h"

namespace odsek {

int dnoOdseka(double rast, Delo& d, double BavndariLejerVGrobem, double korakVisine) {
    const double sirina = d.profil[0];
    // Written as negated comparisons so that a NaN growth or width also leaves here, with point 0
    // of d unchanged and success returned.
    if (!(rast > 0) || !(sirina > nula)) return 0;
    // The fixed-point iteration of mejnaPlast at the floor's middle.
    double B = BavndariLejerVGrobem, mokrota = 0;
    // Five passes are made without a convergence test. An angle of pi gives mokrota 1 and leaves B
    // at the full layer value; a wider angle thins it.
    for (int prehod = 0; prehod < 5; ++prehod) {
        int kolikokrat = 0;
        mokrota = kotVKrogu(0.0, 0.0, B, d.kozinusi.data(), d.sinusi.data(), d.pji.data(), d.x.data(), d.y.data(),
                            d.robov, kolikokrat);
        if (kolikokrat != 0) {
            std::printf("Prmejkrščenkrvav. Izdale so te zaokrožitvne napake.\n");
            return 1;
        }
        // A negative angle is taken the other way round: -pi/2 becomes 3pi/2, so mokrota is 1.5.
        // Without this B would turn negative.
        if (mokrota < 0) mokrota += dvaPi;
        mokrota /= pi;
        B = BavndariLejerVGrobem / mokrota;
    }
    d.tipRasti[0] = 1;
    d.Blayer[0] = B;
    d.mokrota[0] = mokrota;
    d.smerniFaktor[0] = 2 * korakVisine / sirina;
    return 0;
}

// Growth 0.02 with a step of 0.01 on a floor 0.5 wide gives a descent of 0.0004; a floor of no
// width does not sink.
double spustIzRasti(double rast0, double sirinaDna, double korakVisine) {
    return sirinaDna > nula ? rast0 * korakVisine / sirinaDna : 0.0;
}

int preberiOdmike(const std::string& originput, int steviloLinkov, Dna& dna, double korakVisine) {
    // Zeros are the state of a conduit that has no saved floor line yet.
    const auto n = static_cast<std::size_t>(steviloLinkov);
    dna.vhod.assign(n, 0.0);
    dna.izhod.assign(n, 0.0);
    dna.ostanek.assign(n, 0.0);
    dna.spust.assign(n, 0.0);
    dna.premikov.assign(n, 0);
    dna.izgubaVrha.assign(n, 0.0);
    casefiles::Fajl f = casefiles::odpriZaBranje(originput);
    if (!f) return 1;
    std::string vrstica;
    int zastavica = 0, k = 0;
    while (casefiles::beriVrstico(f.get(), vrstica, 4096)) {
        casefiles::pregledRazdelka(vrstica, "[CONDUITS]", 10, zastavica);
        if (zastavica < 3) continue;
        // The floor carried from the step before, under its conduit's line.
        if (vrstica.rfind(kOznakaDna, 0) == 0 && k >= 1 && k <= steviloLinkov) {
            // k already counts the conduit just read, so its state belongs to index k - 1.
            const auto i = static_cast<std::size_t>(k - 1);
            casefiles::Bralnik b(vrstica);
            b.strogo()
                .preskoci()
                .stevilo(dna.spust[i])
                .stevilo(dna.ostanek[i])
                .celo(dna.premikov[i])
                .stevilo(dna.izgubaVrha[i]);
            if (!b.vredu()) {
                std::printf("%s\n", casefiles::slabaVrstica(f.get(), originput, vrstica, "stanja dna").c_str());
                return 1;
            }
            continue;
        }
        if (k >= steviloLinkov || !casefiles::jeVrsticaPodatkov(vrstica, zastavica)) continue;
        double vhod = 0, izhod = 0;
        casefiles::Bralnik b(vrstica);
        b.strogo().preskoci().preskoci().preskoci().preskoci().preskoci().stevilo(vhod).stevilo(izhod);
        if (!b.vredu()) {
            std::printf("%s\n",
                        casefiles::slabaVrstica(f.get(), originput, vrstica, "odmikov kanala (števil)").c_str());
            return 1;
        }
        dna.vhod[static_cast<std::size_t>(k)] = vhod;
        dna.izhod[static_cast<std::size_t>(k)] = izhod;
        ++k;
    }
    if (k < steviloLinkov) {
        std::printf("Datoteka %s ima v [CONDUITS] le %d od %d kanalov.\n", originput.c_str(), k, steviloLinkov);
        return 1;
    }
    // The offsets the conduits started with, before the shifts so far.
    for (std::size_t i = 0; i < n; ++i) {
        // An offset of 0.30 after 3 shifts of 0.01 started at 0.33. vrsticaKanala subtracts all
        // shifts from this start, so they are not counted twice.
        dna.vhod[i] += dna.premikov[i] * korakVisine;
        dna.izhod[i] += dna.premikov[i] * korakVisine;
    }
    return 0;
}

// Only whole steps move the profile. With 0.007 left over, a descent of 0.016 and a step of 0.01,
// two shifts are made and 0.003 waits for the next call. korakVisine must be positive for the loop
// to end, and tock at least 1.
void spustiDno(Dna& dna, int k, double spust, double* rast, int tock, double korakVisine) {
    const auto i = static_cast<std::size_t>(k);
    dna.spust[i] += spust;
    dna.ostanek[i] += spust;
    while (dna.ostanek[i] >= korakVisine) {
        // The top value is about to be overwritten, so its area is booked as lost first.
        dna.izgubaVrha[i] += rast[tock - 1] * korakVisine;
        // Runs from the top down so that each value is copied before it is replaced; rast[0] stays
        // and is repeated in rast[1].
        for (int j = tock - 1; j >= 1; --j) rast[j] = rast[j - 1];
        dna.ostanek[i] -= korakVisine;
        ++dna.premikov[i];
    }
}

std::optional<std::string> vrsticaKanala(const Dna& dna, int k, const std::string& vrstica, double korakVisine) {
    std::istringstream in(vrstica);
    std::vector<std::string> polja;
    for (std::string s; in >> s;) polja.push_back(s);
    if (polja.size() < 7) {
        std::printf("\nVrstica kanala %d nima sedmih polj: %s", k + 1, vrstica.c_str());
        return std::nullopt;
    }
    const auto i = static_cast<std::size_t>(k);
    const double spust = dna.premikov[i] * korakVisine;
    const double vhod = dna.vhod[i] - spust, izhod = dna.izhod[i] - spust;
    // Tiny negatives from rounding pass and are written as 0 below; anything deeper gives no line
    // at all.
    if (vhod < -1e-9 || izhod < -1e-9) {
        std::printf(
            "\nDno kanala %s se je vrezalo %g m globoko in bi segalo pod vozlišče %s ali %s "
            "(začetna odmika %g in %g m).\n",
            polja[0].c_str(), spust, polja[1].c_str(), polja[2].c_str(), dna.vhod[i], dna.izhod[i]);
        return std::nullopt;
    }
    polja[5] = casefiles::oblikuj("%.10g", vhod < 0 ? 0.0 : vhod);
    polja[6] = casefiles::oblikuj("%.10g", izhod < 0 ? 0.0 : izhod);
    std::string nova;
    for (std::size_t j = 0; j < polja.size(); ++j) nova += (j ? " " : "") + polja[j];
    // 17 significant digits bring the doubles back unchanged, so the remainder does not drift
    // between steps. The order must match the reads in preberiOdmike.
    return nova + "\n" +
           casefiles::oblikuj("%s %.17g %.17g %d %.17g\n", kOznakaDna, dna.spust[i], dna.ostanek[i], dna.premikov[i],
                              dna.izgubaVrha[i]);
}

std::string opisDna(const Dna& dna, double korakVisine) {
    std::string s = "# kanal spust(m) ostanek(m) premikov izgubaVrha(m2) odmikVhod(m) odmikIzhod(m)\n";
    for (std::size_t k = 0; k < dna.spust.size(); ++k) {
        // Offsets are shown as computed, without the cut to zero that vrsticaKanala applies.
        const double premik = dna.premikov[k] * korakVisine;
        s += casefiles::oblikuj("%d %.10g %.10g %d %.10g %.10g %.10g\n", static_cast<int>(k) + 1, dna.spust[k],
                                dna.ostanek[k], dna.premikov[k], dna.izgubaVrha[k], dna.vhod[k] - premik,
                                dna.izhod[k] - premik);
    }
    return s;
}

int zapisiDna(const Dna& dna, double korakVisine) {
    std::string napaka;
    if (!casefiles::zapisiCelo("dna.txt", opisDna(dna, korakVisine), napaka)) {
        std::printf("\n%s\n", napaka.c_str());
        return 1;
    }
    return 0;
}

}  // namespace odsek
