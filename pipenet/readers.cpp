// Readers of the inflow matrix, the project file and the engine's report.

#include <cstdio>
#include <string>

#include "casefiles.h"
#include "pipenet.h"

namespace pipenet {

using casefiles::Bralnik;
using casefiles::beriVrstico;

// Fills the matrix row by row in file order, so with 121 nodes the line at index 125 is step 1,
// inflow 4. Values are written as they are read: after a 1 the span is partly filled and must not
// be used.
int preberiPretoke(std::span<double> aPretoki, int stKorakov, int steviloVozlov, int vrstica,
                   const std::string& pretokiInput) {
    casefiles::Fajl pVhod = casefiles::odpriZaBranje(pretokiInput);
    if (!pVhod) return 1;
    std::string InString;
    // Widened before multiplying, so the product is formed in long and not in int.
    const long vseh = static_cast<long>(stKorakov) * steviloVozlov;
    for (long i = 0; i < vseh; ++i) {
        if (!beriVrstico(pVhod.get(), InString, vrstica)) return casefiles::prekratkaVrsta(pretokiInput, i, vseh);
        double& dotok = aPretoki[static_cast<std::size_t>(i)];
        // The sign is tested only once the number has been read; the || keeps that order.
        if (Bralnik(InString).strogo().stevilo(dotok).prebrano() < 1 || dotok < 0) {
            std::printf("%s\n",
                        casefiles::slabaVrstica(pVhod.get(), pretokiInput, InString, "dotoka (število, ne manjše od 0)")
                            .c_str());
            return 1;
        }
        if (casefiles::dotokIzvenObsega(pVhod.get(), pretokiInput, InString, dotok)) return 1;
    }
    return 0;
}

// Reads the file to its end, keeping the first steviloLinkov data lines of the section. With fewer
// lines the result is still 0 and the remaining entries keep their old values, so steviloLinkov
// has to match the file.
int preberiOutlete(std::span<double> aDolzinaOdseka, std::span<int> aImeOutleta, int steviloLinkov, int vrstica,
                   const std::string& originput) {
    casefiles::Fajl pVhod = casefiles::odpriZaBranje(originput);
    if (!pVhod) return 1;
    std::string InString;
    int zastavica = 0;
    int i = 0;
    while (beriVrstico(pVhod.get(), InString, vrstica)) {
        casefiles::pregledRazdelka(InString, "[CONDUITS]", 10, zastavica);
        if (!casefiles::jeVrsticaPodatkov(InString, zastavica, 1) || i >= steviloLinkov) continue;
        Bralnik b(InString);
        // The second field, the From node, goes to the upper half of aImeOutleta and the third,
        // the To node, to the lower half. With 220 conduits, conduit 3 fills entries 223 and 3.
        b.strogo()
            .preskoci()
            .celo(aImeOutleta[static_cast<std::size_t>(steviloLinkov + i)])
            .celo(aImeOutleta[static_cast<std::size_t>(i)])
            .stevilo(aDolzinaOdseka[static_cast<std::size_t>(i)], casefiles::kObsegDolzine);
        if (b.prebrano() < 3) {
            std::printf("%s\n", casefiles::slabaVrstica(pVhod.get(), originput, InString,
                                                        "dveh vozlišč (celih števil) in dolžine", b)
                                    .c_str());
            return 1;
        }
        ++i;
    }
    return 0;
}

// Reads on from the current position of pVhod and leaves it moved; the caller keeps ownership of
// the file. Diameters are stored in line order, which is what ties entry k to conduit k in the
// update step.
int preberiFajlZaSWMM(std::FILE* pVhod, std::span<double> aSirine, int stKanalov, int vrstica, const std::string& ime) {
    std::string InString;
    int zastavica = 0;
    int stevec = 0;
    while (beriVrstico(pVhod, InString, vrstica)) {
        casefiles::pregledRazdelka(InString, "[XSECTIONS]", 11, zastavica);
        if (!casefiles::jeVrsticaPodatkov(InString, zastavica, 3)) continue;
        // Tested before the write, so a further data line ends the reading instead of running past
        // aSirine.
        if (stevec >= stKanalov) return 0;
        Bralnik b(InString);
        if (b.strogo().preskoci().preskoci().stevilo(aSirine[static_cast<std::size_t>(stevec)], casefiles::kObsegPremera)
                .prebrano() < 1) {
            std::printf("%s\n", casefiles::slabaVrstica(pVhod, ime, InString, "premera (končnega števila)", b).c_str());
            return 1;
        }
        ++stevec;
    }
    return 0;
}

namespace {

// One pass of the report reader: finds the block header and takes the 8th line
// after it and every 8th line after that, until `steviloVrst` rows are taken
// (the line read after the last row is passed over) or the file ends. Returns
// how many rows were taken; -1, with a message naming the report `ime` and
// the line, when `vzemiVrsto` refuses a row (it returns false) or the row is
// cut (no line end at the end of the file).
template <typename Vrsta>
int beriBlok(std::FILE* pVhod, std::string_view glava, int steviloVrst, int vrstica, const std::string& ime,
             Vrsta vzemiVrsto) {
    // Reading starts where pVhod stands, so successive calls walk forward through one report.
    // Lines before the first header only pass by, because zastavica is still 0.
    std::string InString;
    int stevec = 0;
    int pozicija = 0;
    int zastavica = 0;
    while (beriVrstico(pVhod, InString, vrstica)) {
        // Tested after the read, which is why one line beyond the last row is consumed.
        if (pozicija >= steviloVrst) break;
        if (casefiles::zacneZ(InString, glava, 14)) {
            zastavica = 1;
            stevec = -1;
        }
        if (zastavica > 0) {
            ++stevec;
            if (stevec == 8) {
                stevec = 0;
                std::string razlog;
                // The row is parsed first and checked for its line end afterwards, so a refused
                // row may already have left values in the caller's arrays.
                if (!vzemiVrsto(InString, static_cast<std::size_t>(pozicija), razlog) ||
                    !casefiles::celaVrstica(pVhod, InString)) {
                    std::printf("%s\n",
                                casefiles::slabaVrstica(pVhod, ime, InString, "pravih števil", razlog).c_str());
                    return -1;
                }
                ++pozicija;
            }
        }
    }
    return pozicija;
}

}  // namespace

// Makes two passes over the same open report, nodes and then conduits, without rewinding. The node
// results must therefore come before the conduit results in the file. After a 1 the arrays may mix
// new values with earlier ones.
int preberiRezultateSWMM(std::FILE* pVhod, std::span<double> aPretoki, std::span<double> aBrzine,
                         std::span<double> aGlobine, std::span<double> aStopljeniVolumen,
                         std::span<double> aNivojiZaStart, std::span<double> aPretokiZaStart, std::span<int> aSmeriToka,
                         int stKanalov, int stVozlov, int vrstica, const std::string& ime) {
    const int vozlov = beriBlok(pVhod, casefiles::kNodeResults, stVozlov, vrstica, ime,
                                [&](const std::string& InString, std::size_t p, std::string& razlog) {
                                    Bralnik b(InString);
                                    // The depth is the fifth field and the concentration the
                                    // seventh; the fields between and before them are skipped but
                                    // still have to be stepped over.
                                    b.strogo()
                                        .preskoci()
                                        .preskoci()
                                        .preskoci()
                                        .preskoci()
                                        .stevilo(aNivojiZaStart[p], casefiles::kObsegGlobine)
                                        .preskoci()
                                        .stevilo(aStopljeniVolumen[p], casefiles::kObsegKoncentracije);
                                    // Handed out before the result is known, so that beriBlok can
                                    // put the reason into its message.
                                    razlog = b.razlog();
                                    return b.prebrano() == 2;
                                });
    // A negative count means beriBlok has already printed its message, so none is added here.
    if (vozlov < 0) return 1;
    // A report that does not reach every node leaves values of an earlier
    // step (or none at all) in the arrays: the engine did not run properly.
    if (vozlov < stVozlov) {
        std::printf("V poročilu so rezultati le za %d od %d vozlišč.\n", vozlov, stVozlov);
        return 1;
    }
    const int kanalov = beriBlok(pVhod, casefiles::kLinkResults, stKanalov, vrstica, ime,
                                 [&](const std::string& InString, std::size_t p, std::string& razlog) {
                                     Bralnik b(InString);
                                     b.strogo()
                                         .preskoci()
                                         .preskoci()
                                         .stevilo(aPretokiZaStart[p], casefiles::kObsegPretoka)
                                         .stevilo(aBrzine[p], casefiles::kObsegHitrosti)
                                         .stevilo(aGlobine[p], casefiles::kObsegGlobine);
                                     razlog = b.razlog();
                                     // Leaves before the derived values are formed from numbers
                                     // that were not read.
                                     if (b.prebrano() < 3) return false;
                                     // aPretokiZaStart keeps the signed flow as reported, which
                                     // the update step writes back as the conduit's initial flow;
                                     // aPretoki gets a thousandth of it for the dissolution.
                                     aPretoki[p] = aPretokiZaStart[p] / 1000;
                                     // The direction has to be taken before the next line drops
                                     // the sign. A reported flow of -250 with velocity -0.4 ends
                                     // as direction 1, velocity 0.4 and flow 0.25; a velocity of
                                     // exactly 0 also counts as direction 1.
                                     aSmeriToka[p] = aBrzine[p] > 0 ? 0 : 1;
                                     if (!(aBrzine[p] > 0)) aBrzine[p] = -aBrzine[p];
                                     if (!(aPretoki[p] > 0)) aPretoki[p] = -aPretoki[p];
                                     return true;
                                 });
    if (kanalov < 0) return 1;
    // As with the nodes, a shortfall is an error, since the conduits not reached would keep values
    // from an earlier step.
    if (kanalov < stKanalov) {
        std::printf("V poročilu so rezultati le za %d od %d povezav.\n", kanalov, stKanalov);
        return 1;
    }
    return 0;
}

}  // namespace pipenet
