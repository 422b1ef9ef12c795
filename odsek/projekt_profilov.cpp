/*
 * Reads sections from the project file and the report, and rewrites the project with new curve
 * widths and inflows. prepisiProjekt copies the project line by line and calls back to compute a
 * conduit shortly before that conduit's curve is copied, so curves and conduits are matched by
 * their order. Reading ahead and copying use separate handles on the same file, and the points
 * remembered by preberiKrivuljo spare the copy a second parsing. The result goes to a separate
 * output file, which zakljuciPosodobitev copies over the input once the counts agree.
 */
#include "projekt_profilov.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "casefiles.h"
#include "cikel.h"
#include "dno.h"
#include "odsek.h"

namespace odsek {

// When the settings cannot be read, p keeps its old values. When the point count is too small, p
// has already been assigned and the result is still 1.
int preberiNastavitveProfila(const std::vector<casefiles::Kljuc>& kljuci, NastavitveProfila& p) {
    casefiles::Nastavitve n(kljuci);
    if (!casefiles::preberiNastavitve(n)) return 1;
    // Only the settings: the assignment is to the NastavitveProfila part of p.
    p = NastavitveProfila(n);
    return preveriTockProfila(p.tockProfila);
}

// Returns 0 on success, 1 when the report walk does not reach the link's results, and 2 when the
// line found is incomplete or has bad numbers. With 2 the line and the reason go to slaba and
// razlog, either of which may be null.
int preberiRezultateSWMM(std::FILE* pVhod, int zastavica, double& pretok, double& brzina, double& globina,
                         std::string* slaba, std::string* razlog) {
    constexpr double tockNaMeter = 100;
    std::string InString;
    if (!casefiles::sprehodPoPorocilu(pVhod, casefiles::kLinkResults, zastavica, 18, InString)) return 1;
    casefiles::Bralnik bralnik(InString);
    bralnik.strogo()
        .preskoci()
        .preskoci()
        .stevilo(pretok, casefiles::kObsegPretoka)
        .stevilo(brzina, casefiles::kObsegHitrosti)
        .stevilo(globina, casefiles::kObsegGlobine);
    if (bralnik.prebrano() < 3 || !casefiles::celaVrstica(pVhod, InString)) {
        if (slaba) *slaba = InString;
        if (razlog) *razlog = bralnik.razlog();
        return 2;
    }
    pretok = pretok / 1000;
    // The depth becomes a count of profile points, directly comparable with a point's index: 0.25
    // gives 25, which puts points 0 to 24 under water.
    globina = globina * tockNaMeter;
    // Zero and negative values are turned positive, because grobaMejnaPlast divides by a power of
    // the velocity and takes fractional powers of both. A velocity of 0 becomes 0.0001 and -0.3
    // becomes 0.3001. The flow is treated after its division by 1000, so its smallest replacement
    // is in the scaled unit.
    if (!(brzina > 0)) brzina = 0.0001 - brzina;
    if (!(pretok > 0)) pretok = 0.0001 - pretok;
    return 0;
}

void izpisiSlaboVrstico(std::FILE* f, const std::string& ime, const std::string& vrstica, const std::string& razlog) {
    std::printf("\n%s\n", casefiles::slabaVrstica(f, ime, vrstica, "pravih števil", razlog).c_str());
}

// Reads the curve first and then the report, printing the message for whichever fails. Conduit k
// counts from 0, while the messages show k + 1. On success rast holds the depth in profile points,
// as preberiRezultateSWMM leaves it.
int preberiOdsek(PreskokX preskok, std::FILE* pVhod, std::FILE* pRezultati, int zastavica, int k,
                 const std::string& vhodnifajl, const std::string& rezultatiSWMM, double* profil, int tock,
                 double& pretok, double& brzina, double& rast, std::vector<TockaKrivulje>* tocke) {
    std::string slaba;
    int stevilkaSlabe = 0;
    if (preberiKrivuljo(pVhod, zastavica, profil, tock, preskok, &slaba, &stevilkaSlabe, tocke) != 0) {
        // preberiKrivuljo returns 1 both for a bad line and for a wrong number of points; the line
        // number, which it resets to 0 at its start, tells the two apart.
        if (stevilkaSlabe > 0)
            std::printf("\nV vrstici %d datoteke %s ni pravih števil: %s\n", stevilkaSlabe, vhodnifajl.c_str(),
                        casefiles::brezKonca(slaba).c_str());
        else
            std::printf("\nV razdelku [CURVES] datoteke %s ni krivulje %d z %d točkami.\n", vhodnifajl.c_str(), k + 1,
                        tock);
        return 1;
    }
    std::string razlog;
    const int r = preberiRezultateSWMM(pRezultati, zastavica, pretok, brzina, rast, &slaba, &razlog);
    if (r == 2) {
        izpisiSlaboVrstico(pRezultati, rezultatiSWMM, slaba, razlog);
        return 1;
    }
    if (r != 0) {
        std::printf("\nV poročilu %s ni rezultatov povezave %d.\n", rezultatiSWMM.c_str(), k + 1);
        return 1;
    }
    return 0;
}

namespace {

// Whether the X token `x` of a curve line is a whole finite number; the
// point `t`, when given, keeps the token with the answer and its "%lg", and
// the same token there again is not read again.
bool xJeStevilo(const std::string& x, TockaKrivulje* t) {
    // A hit leaves xZapis as it was, so the text made for this token earlier is reused too.
    if (t && t->xBesedilo == x) return t->xStevilo;
    double v = 0;
    const bool stevilo = casefiles::celoKoncno(x, v);
    if (t) {
        t->xBesedilo = x;
        t->xStevilo = stevilo;
        // Emptied first because dodajG appends, and so that a token that is no number leaves no
        // older text behind.
        t->xZapis.clear();
        if (stevilo) casefiles::dodajG(t->xZapis, v);
    }
    return stevilo;
}

// The point line `vrstica` (name `ime`, on a curve's first line the type
// `tip`) kept in t as the copy pass writes it.
void zapomniTocko(TockaKrivulje& t, const std::string& vrstica, const std::string& ime, const std::string* tip,
                  bool zapisljiva) {
    // The raw line is kept so that prepisiProjekt can tell whether the line it is copying is the
    // one read here.
    t.vrstica.assign(vrstica);
    t.zapisljiva = zapisljiva;
    t.zacetek.clear();
    if (!zapisljiva) return;
    // Builds everything up to the width, which novaTockaKrivulje appends later. A first line with
    // name K, type T and X 0.5 gives K, T and 0.5, each followed by a tab. c_str() stops at an
    // embedded null character, as "%s" would.
    t.zacetek += ime.c_str();
    t.zacetek += '\t';
    if (tip) {
        t.zacetek += tip->c_str();
        t.zacetek += '\t';
    }
    t.zacetek += t.xZapis;
    t.zacetek += '\t';
}

}  // namespace

// Reads one curve from the handle's current position and stops at the first line without curve
// data once exactly tock points are counted. That line is consumed, so the next call goes on with
// the next curve. Such lines met earlier, with fewer points, are passed over. zastavica is a copy:
// the caller passes in the section state, and its own variable does not change.
int preberiKrivuljo(std::FILE* pVhod, double zastavica, double* profil, int tock, PreskokX preskok, std::string* slaba,
                    int* stevilkaSlabe, std::vector<TockaKrivulje>* tocke) {
    std::string InString;
    std::string ime, tip, x;
    int zastavicaNivoja = 0;
    bool vseStevilke = true;
    if (stevilkaSlabe) *stevilkaSlabe = 0;
    // Resized only on a change of size, so the texts remembered from the previous step survive.
    if (tocke && tocke->size() != static_cast<std::size_t>(tock)) tocke->resize(static_cast<std::size_t>(tock));
    while (casefiles::beriVrstico(pVhod, InString)) {
        casefiles::pregledRazdelka(InString, "[CURVES]", 8, zastavica);
        if (casefiles::jeVrsticaPodatkov(InString, zastavica)) {
            // Name, type (a curve's first line: four tokens or more), X and Y.
            casefiles::Bralnik bralnik(InString);
            bralnik.strogo();
            const bool prva = casefiles::imaVsajTokenov(InString, 4);
            if (prva) bralnik.niz(ime);
            bralnik.niz(prva ? tip : ime);
            bralnik.niz(x);
            bool dobro = bralnik.vredu();
            // Points past the profile's end have no slot, so they are parsed without being
            // remembered.
            TockaKrivulje* t = tocke && zastavicaNivoja < tock ? &(*tocke)[static_cast<std::size_t>(zastavicaNivoja)]
                                                               : nullptr;
            // X read as a number (the same text at the same point the last
            // time round is not read again: the X values stay from step to
            // step), or passed over as a word.
            const bool xStevilo = dobro && xJeStevilo(x, t);
            // Under the stricter rule a bad X spoils the line. Otherwise the line still counts as
            // good, but zapomniTocko marks the point as not writable.
            if (preskok == PreskokX::kotStevilo && !xStevilo) dobro = false;
            double vrednost = 0;
            bool yStevilo = false;
            if (dobro) {
                bralnik.stevilo(vrednost, casefiles::kObsegSirine);
                dobro = bralnik.vredu();
                // Y a number, in its range or (the reason given) out of it.
                yStevilo = dobro || !bralnik.razlog().empty();
            }
            // Only the first bad line is reported. Reading continues to the end of the curve, with
            // 0 stored for a width that could not be read, and the function then returns 1.
            if (!dobro && vseStevilke) {
                vseStevilke = false;
                if (slaba) *slaba = InString;
                if (stevilkaSlabe) *stevilkaSlabe = casefiles::stevilkaVrstice(pVhod);
            }
            // A curve longer than a profile is counted on but never stored.
            if (zastavicaNivoja < tock) {
                profil[zastavicaNivoja] = vrednost;
                if (t) zapomniTocko(*t, InString, ime, prva ? &tip : nullptr, xStevilo && yStevilo);
            }
            ++zastavicaNivoja;
        } else if (zastavicaNivoja == tock) {
            // A count above tock cannot come back to it, so a longer curve runs on to the end of
            // the file and is refused there.
            return vseStevilke ? 0 : 1;
        }
    }
    // The last curve may end with the file itself, without a closing line.
    return zastavicaNivoja == tock && vseStevilke ? 0 : 1;
}

// Replaces the last number of a curve line with sirina and writes the rest again, separated by
// tabs. The old Y is parsed merely to check the line; without a readable X and Y the result is
// empty. struna1 and struna2 are the caller's scratch strings, and struna2 is filled only for a
// line with a type.
std::optional<std::string> novaTockaKrivulje(const std::string& vrstica, double sirina, std::string& struna1,
                                             std::string& struna2) {
    double XValue = 0, YValue = 0;
    casefiles::Bralnik bralnik(vrstica);
    bralnik.strogo();
    // "%s\t%s\t%lg\t%lg\n" or "%s\t%lg\t%lg\n", the numbers by dodajG (the
    // same text as "%lg", without the C library's formatter).
    const bool prva = casefiles::imaVsajTokenov(vrstica, 4);
    if (prva)
        bralnik.niz(struna1).niz(struna2).stevilo(XValue).stevilo(YValue);
    else
        bralnik.niz(struna1).stevilo(XValue).stevilo(YValue);
    if (!bralnik.vredu()) return std::nullopt;
    std::string nova;
    nova.reserve(struna1.size() + struna2.size() + 32);
    nova += struna1.c_str();
    nova += '\t';
    if (prva) {
        nova += struna2.c_str();
        nova += '\t';
    }
    casefiles::dodajG(nova, XValue);
    nova += '\t';
    casefiles::dodajG(nova, sirina);
    nova += '\n';
    return nova;
}

// The quick form for a point that preberiKrivuljo has already parsed: the stored start, the width
// and a newline. Returns false, leaving nova alone, when X or Y was no number.
bool novaTockaKrivulje(TockaKrivulje& t, double sirina, std::string& nova) {
    if (!t.zapisljiva) return false;
    const auto biti = std::bit_cast<std::uint64_t>(sirina);
    // The width's text is made again only when its bits change. Comparing bits keeps 0.0 and -0.0
    // apart, which are equal as doubles but print differently, and lets an unchanged NaN match
    // itself.
    if (!t.sirinaZapisana || t.sirinaBiti != biti) {
        t.sirinaZapis.clear();
        casefiles::dodajG(t.sirinaZapis, sirina);
        t.sirinaBiti = biti;
        t.sirinaZapisana = true;
    }
    nova.assign(t.zacetek);
    nova += t.sirinaZapis;
    nova += '\n';
    return true;
}

// Succeeds only if all eight fields are read: four words, three numbers and an integer. On failure
// some of the outputs may already be overwritten.
bool preberiDotok(const std::string& vrstica, std::string& struna1, std::string& struna2, std::string& struna3,
                  std::string& struna4, double& inf1, double& inf2, double& inf3, int& inf4) {
    return casefiles::Bralnik(vrstica)
        .strogo()
        .niz(struna1)
        .niz(struna2)
        .niz(struna3)
        .niz(struna4)
        .stevilo(inf1)
        .stevilo(inf2)
        .stevilo(inf3)
        .celo(inf4)
        .vredu();
}

// The counterpart of preberiDotok, with osnova in the seventh field in place of the inf3 that was
// read. Fields are separated by tabs and the line ends with a newline.
std::string zapisiDotok(const std::string& struna1, const std::string& struna2, const std::string& struna3,
                        const std::string& struna4, double inf1, double inf2, double osnova, int inf4) {
    // "%s\t%s\t%s\t%s\t%lg\t%lg\t%lg\t%d\n"
    std::string s;
    for (const std::string* n : {&struna1, &struna2, &struna3, &struna4}) {
        s += n->c_str();
        s += '\t';
    }
    for (const double x : {inf1, inf2, osnova}) {
        casefiles::dodajG(s, x);
        s += '\t';
    }
    s += std::to_string(inf4);
    s += '\n';
    return s;
}

// NaN and both infinities fail the test; an empty range passes.
bool vseKoncne(const double* a, int n) {
    for (int k = 0; k < n; ++k)
        if (!std::isfinite(a[k])) return false;
    return true;
}

// Checks the project before any work on it. The counts must match because the rewriting pairs the
// curves with the conduits by order and expects tockProfila points in each.
int preberiVelikostiProfilov(const std::string& originput, int tockProfila, casefiles::Velikosti& v) {
    if (!casefiles::odpriZaBranje(originput)) return 1;
    const std::string napaka = casefiles::preberiVelikosti(originput, v);
    if (!napaka.empty()) {
        std::printf("%s\n", napaka.c_str());
        return 1;
    }
    if (v.kanalov == 0) {
        std::printf("V razdelku [CONDUITS] datoteke %s ni povezav.\n", originput.c_str());
        return 1;
    }
    // Three conduits with two curves would leave the third without a profile, so any difference is
    // refused.
    if (v.krivulj != v.kanalov) {
        std::printf("Datoteka %s ima %d krivulj v [CURVES] in %d kanalov v [CONDUITS].\n", originput.c_str(), v.krivulj,
                    v.kanalov);
        return 1;
    }
    if (v.tockKrivulje != tockProfila) {
        std::printf("Krivulje v datoteki %s imajo po %d točk, nastavitev tockProfila pa je %d.\n", originput.c_str(),
                    v.tockKrivulje, tockProfila);
        return 1;
    }
    return 0;
}

int preveriTockProfila(int tockProfila) {
    // At five points the inner loop of dolociTipRasti has one point, k = 2, and its rule already
    // reads from p[0] to p[4].
    if (tockProfila >= kNajmanjTock) return 0;
    std::printf("Profil ima v %s premalo točk: tockProfila = %d, najmanj je %d.\n", casefiles::kImeNastavitev,
                tockProfila, kNajmanjTock);
    return 1;
}

// Opens the project twice, because reading a curve ahead must not move the position of the copy.
// The handles belong to f, so those opened before a failure stay with it.
int odpriPosodobitev(const std::string& vhodnifajl, const std::string& rezultatiSWMM, const std::string& izhodnifajl,
                     bool sol, FajliPosodobitve& f) {
    f.pVhodBranje = casefiles::odpriBesedilo(vhodnifajl);
    if (!f.pVhodBranje) return 1;
    f.pVhodKopiranje = casefiles::odpriZaBranje(vhodnifajl);
    if (!f.pVhodKopiranje) return 1;
    f.pRezultati = casefiles::odpriBesedilo(rezultatiSWMM);
    if (!f.pRezultati) return 1;
    if (sol) {
        f.pRezultatiSol = casefiles::odpriZaBranje(rezultatiSWMM);
        if (!f.pRezultatiSol) return 1;
    }
    // Created last, so a missing input or report does not leave a new output file behind.
    f.pIzhod = casefiles::ustvari(izhodnifajl);
    if (!f.pIzhod) return 1;
    return 0;
}

// Copies the project while computing the conduits in step with it. Any failure returns 1 before
// zakljuciPosodobitev, so the finished output has not yet been copied over the input.
// izracunajOdsek must leave the current conduit's new widths in p.rastProfila, because the curve
// lines that follow take them from there.
int prepisiProjekt(FajliPosodobitve& f, const std::string& vhodnifajl, const std::string& izhodnifajl,
                   const PrepisProjekta& p, NiziVrstice& nizi) {
    std::string& InString = nizi.InString;
    int zastavica = 0;        // [CURVES]
    int zastavicaToka = 0;    // [INFLOWS]
    int zastavicaNivoja = 0;  // curve points written for the current conduit
    int stevecDo15 = 0;       // conduits computed
    double inf1 = 0, inf2 = 0, inf3 = 0;
    int inf4 = 0;

    // The next conduit; its curve's points are counted from 0.
    auto naslednjiOdsek = [&]() -> int {
        zastavicaNivoja = 0;
        // Receives the conduit's index from 0. The counter rises after success, so while the curve
        // is copied stevecDo15 is the conduit's number from 1.
        if (p.izracunajOdsek(stevecDo15, zastavica) != 0) return 1;
        ++stevecDo15;
        return 0;
    };
    if (p.prviPredPrepisom && naslednjiOdsek() != 0) return 1;

    // With the conduits' lines rewritten the copy is held until every conduit
    // is computed (their curves come after [CONDUITS]).
    const bool drziKopijo = static_cast<bool>(p.vrsticaKanala);
    int zastavicaKanalov = 0;
    std::vector<std::string> kopija;
    std::vector<std::pair<std::size_t, int>> kanali;  // line in the copy, conduit

    while (casefiles::beriVrstico(f.pVhodKopiranje.get(), InString, p.vrstica)) {
        casefiles::pregledRazdelka(InString, "[INFLOWS]", 9, zastavicaToka);
        casefiles::pregledRazdelka(InString, "[CURVES]", 8, zastavica);
        if (drziKopijo) casefiles::pregledRazdelka(InString, "[CONDUITS]", 10, zastavicaKanalov);

        if (casefiles::jeVrsticaPodatkov(InString, zastavica)) {
            // After the last conduit no new one starts and the point count stays full, so a
            // surplus curve is caught here just like a surplus point. Passing this test also
            // guarantees that stevecDo15 is at least 1, which the index below needs.
            if (stevecDo15 == 0 || zastavicaNivoja >= p.tockProfila) {
                std::printf("\nV razdelku [CURVES] datoteke %s je več krivulj ali točk, kot je povezav (%d po %d).\n",
                            vhodnifajl.c_str(), p.steviloLinkov, p.tockProfila);
                return 1;
            }
            // The point as the look-ahead read it when the line is the same,
            // else read here.
            const double sirina = p.rastProfila[zastavicaNivoja];
            const auto z = static_cast<std::size_t>(zastavicaNivoja);
            bool nova;
            std::vector<TockaKrivulje>* tocke = static_cast<std::size_t>(stevecDo15) <= nizi.krivulje.size()
                                                    ? &nizi.krivulje[static_cast<std::size_t>(stevecDo15) - 1]
                                                    : nullptr;
            // The remembered point is used only when its raw text equals the line being copied;
            // otherwise the line is parsed again.
            if (tocke && z < tocke->size() && (*tocke)[z].vrstica == InString) {
                nova = novaTockaKrivulje((*tocke)[z], sirina, InString);
            } else {
                auto prebrana = novaTockaKrivulje(InString, sirina, nizi.struna1, nizi.struna2);
                nova = prebrana.has_value();
                if (nova) InString = std::move(*prebrana);
            }
            if (!nova) {
                std::printf("\nVrstica krivulje %d v %s nima števil X in Y: %s", stevecDo15, vhodnifajl.c_str(),
                            InString.c_str());
                return 1;
            }
            ++zastavicaNivoja;
        } else if (stevecDo15 == 0 || (zastavicaNivoja == p.tockProfila && stevecDo15 < p.steviloLinkov)) {
            // Reached on a line without curve data, either before the first conduit or once the
            // current curve is full. With three conduits, the line after the first full curve
            // computes the second, and nothing more is started after the third.
            if (naslednjiOdsek() != 0) return 1;
        }

        // A separate test, not a branch of the one above, because an inflow line also counts as a
        // line without curve data and may first have started a conduit.
        if (casefiles::jeVrsticaPodatkov(InString, zastavicaToka)) {
            if (!preberiDotok(InString, nizi.struna1, nizi.struna2, nizi.struna3, nizi.struna4, inf1, inf2, inf3,
                              inf4)) {
                std::printf("\nVrstica dotoka v %s nima osmih polj: %s", vhodnifajl.c_str(), InString.c_str());
                return 1;
            }
            double osnova = 0;
            // The callback chooses the new value from the line's first and fourth words, and a
            // nonzero return stops the whole rewrite.
            if (p.osnovaDotoka(nizi.struna1, nizi.struna4, osnova) != 0) return 1;
            InString = zapisiDotok(nizi.struna1, nizi.struna2, nizi.struna3, nizi.struna4, inf1, inf2, osnova, inf4);
        }

        if (!drziKopijo) {
            std::fputs(InString.c_str(), f.pIzhod.get());
            continue;
        }
        if (zastavicaKanalov >= 3 && InString.rfind(kOznakaDna, 0) == 0) continue;  // written anew
        // Recorded before the line is pushed, so kopija.size() is the index it is about to get and
        // kanali.size() is the conduit's number from 0.
        if (casefiles::jeVrsticaPodatkov(InString, zastavicaKanalov))
            kanali.emplace_back(kopija.size(), static_cast<int>(kanali.size()));
        kopija.push_back(InString);
    }
    // Runs after the whole file has been read, when every conduit reached has been computed. An
    // empty result stops here, before any of the held lines are written.
    for (const auto& [vrstica, k] : kanali) {
        const auto nova = p.vrsticaKanala(k, kopija[vrstica]);
        if (!nova) return 1;
        kopija[vrstica] = *nova;
    }
    for (const std::string& v : kopija) std::fputs(v.c_str(), f.pIzhod.get());

    // The input is about to be replaced by the copy below, so its handles are closed first. The
    // output stays open for zakljuciPosodobitev to close.
    f.pVhodBranje.reset();
    f.pVhodKopiranje.reset();
    f.pRezultati.reset();
    f.pRezultatiSol.reset();
    return zakljuciPosodobitev(stevecDo15, p.steviloLinkov, zastavicaNivoja, p.tockProfila, f.pIzhod, izhodnifajl,
                               vhodnifajl);
}

// The last step of an update, and the one that touches the input file.
int zakljuciPosodobitev(int krivulj, int steviloLinkov, int zadnjaTock, int tockProfila, casefiles::Fajl& pIzhod,
                        const std::string& izhodnifajl, const std::string& vhodnifajl) {
    // zadnjaTock is the point count of the last curve: with 100 points per profile, a last curve
    // that stops at 60 is refused even when the number of curves is right.
    if (krivulj != steviloLinkov || zadnjaTock != tockProfila) {
        std::printf("\nV razdelku [CURVES] datoteke %s je %d krivulj namesto %d.\n", vhodnifajl.c_str(), krivulj,
                    steviloLinkov);
        return 1;
    }
    // The output must be closed successfully before it is copied, otherwise the input could be
    // replaced by incomplete content.
    if (!casefiles::zapriNarejeno(pIzhod, izhodnifajl)) return 1;
    return casefiles::narediKopije({{izhodnifajl, vhodnifajl, 1}}, "\n%s\n");
}

}  // namespace odsek
