// curvedump: the current profiles and water levels of a profile-network case as
// plot data for gnuplot. Reads <case>.inp and <case>.rpt, writes
// <case>curve1.dat ... <case>curveN.dat (N conduits, 22 in case 17),
// <case>voda1.dat and <case>voda2.dat. The conduit count comes from the
// project file, the points of a profile from the case's nastavitve.txt.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "casefiles.h"
#include "krivulje.h"
#include "nastavitve.h"

namespace {

void jaPaDelam() { std::printf("ja pa delam!"); }

// Of N curves, 1, 2, N - 1 and N stand alone; the middle ones are drawn as
// pairs, the first of a pair in the first water file, the second in the
// second (with 22 curves: positions 1, 3, nine pairs at 5 ... 21, 23, 25).
void zapisiVoduKrivulje(std::FILE* pIzhodVoda1, std::FILE* pIzhodVoda2, int steviloLinkov, int c, double koordinataX,
                        double koordinataY) {
    if (c == 1 || c == 2)
        krivulje::zapisiVodo(pIzhodVoda1, 2 * c - 1, koordinataX, koordinataY);
    else if (c >= 3 && c <= steviloLinkov - 2 && c % 2 == 1)
        krivulje::zapisiVodo(pIzhodVoda1, c + 2, koordinataX, koordinataY);
    else if (c >= 3 && c <= steviloLinkov - 2)
        krivulje::zapisiVodo(pIzhodVoda2, c + 1, koordinataX, koordinataY);
    else if (c == steviloLinkov - 1 || c == steviloLinkov)
        krivulje::zapisiVodo(pIzhodVoda1, 2 * c - (steviloLinkov - 3), koordinataX, koordinataY);
}

// The conduit count of the project file vhodnifajl and the profile's point
// count of the settings (krivulje::velikostiSlike); false, with the message,
// when the case cannot be drawn.
bool velikostiPrimera(const std::string& vhodnifajl, int& steviloLinkov, int& tockProfila) {
    casefiles::Nastavitve n(casefiles::kljuciProfnet());
    if (!casefiles::preberiNastavitve(n)) return false;
    tockProfila = n.celo("tockProfila");
    return krivulje::velikostiSlike(vhodnifajl, tockProfila, steviloLinkov);
}

int premeljiFajl(const std::string& imefajla) {
    const std::string vhodnifajl = imefajla + ".inp";
    const std::string vhodnifajlvoda = imefajla + ".rpt";
    const std::string izhodnifajlosnova = imefajla + "curve";
    const std::string izhodnifajlvoda1 = imefajla + "voda1.dat";
    const std::string izhodnifajlvoda2 = imefajla + "voda2.dat";

    // The longest name is that of the last curve file: checked for case 17's
    // 22 before anything is opened, and for the case's own count once its
    // project file is read.
    if (!krivulje::imeJePrimerno(casefiles::imeFajla(izhodnifajlosnova, 22, ".dat"))) return 1;

    casefiles::Fajl pVhodVoda = casefiles::odpriZaBranje(vhodnifajlvoda);
    if (!pVhodVoda) return 1;
    casefiles::Fajl pVhod = casefiles::odpriZaBranje(vhodnifajl);
    if (!pVhod) return 1;
    int steviloLinkov = 0, tockProfila = 0;
    if (!velikostiPrimera(vhodnifajl, steviloLinkov, tockProfila)) return 1;
    if (!krivulje::imeJePrimerno(casefiles::imeFajla(izhodnifajlosnova, steviloLinkov, ".dat"))) return 1;
    // The outputs get their names only when the whole conversion has
    // succeeded: a failure leaves the files of the step before as they were.
    casefiles::NovaDatoteka pIzhodVoda1 = krivulje::nova(izhodnifajlvoda1);
    if (!pIzhodVoda1) return 1;
    casefiles::NovaDatoteka pIzhodVoda2 = krivulje::nova(izhodnifajlvoda2);
    if (!pIzhodVoda2) return 1;

    // Every link needs its depth: a report without it is no picture.
    casefiles::Branje porocilo(pVhodVoda.get(), vhodnifajlvoda);
    std::vector<double> tabelaRast;
    if (!krivulje::tabelaRasti(porocilo, casefiles::kLinkResults, steviloLinkov, jaPaDelam, tabelaRast)) return 1;

    krivulje::PravilaPrehoda pravila;
    pravila.vhodnifajl = vhodnifajl;
    pravila.izhodnifajlosnova = izhodnifajlosnova;
    pravila.dolzinaStruna1 = 11;
    pravila.dolzinaStrunaTipa = 7;
    pravila.tock = tockProfila;
    pravila.zadnjaKrivulja = steviloLinkov;
    pravila.potrebnihKrivulj = steviloLinkov;
    pravila.vodaKrivulje = [&](int c, double x, double y) {
        zapisiVoduKrivulje(pIzhodVoda1.get(), pIzhodVoda2.get(), steviloLinkov, c, x, y);
    };

    std::vector<casefiles::NovaDatoteka> datoteke;
    const krivulje::KonecPrehoda k = krivulje::prehodKrivulj(pVhod.get(), tabelaRast, pravila, datoteke);
    if (k == krivulje::KonecPrehoda::Napaka) return 1;
    std::vector<casefiles::NovaDatoteka*> vse;
    for (auto& d : datoteke) vse.push_back(&d);
    vse.push_back(&pIzhodVoda1);
    vse.push_back(&pIzhodVoda2);
    if (!krivulje::potrdiVse(vse)) return 1;

    switch (k) {
        case krivulje::KonecPrehoda::VseKrivulje: std::printf("Napol not!\n"); break;
        case krivulje::KonecPrehoda::KonecFajla: std::printf("Tukaj?\n"); break;
        default: break;
    }
    return 0;
}

}  // namespace

// The usage goes to standard error, so that standard output keeps only the
// program's own messages.
void navodila(std::FILE* kam) {
    std::fprintf(kam,
                 "uporaba: curvedump PRIMER   (npr. curvedump primer17)\n"
                 "  Prebere PRIMER.inp in PRIMER.rpt ter zapiše PRIMERcurve1.dat ... PRIMERcurveN.dat\n"
                 "  (N kanalov iz PRIMER.inp, 22 v primer17; širina in relativna višina vsake točke\n"
                 "  profila) ter PRIMERvoda1.dat in PRIMERvoda2.dat (gladina vode vsakega kanala)\n"
                 "  za gnuplot.\n"
                 "\n"
                 "Nastavitve (neobvezna datoteka %s v delovni mapi, kot jo bere profnet;\n"
                 "curvedump uporabi le tockProfila):\n%s",
                 casefiles::kImeNastavitev, casefiles::opisKljucev(casefiles::kljuciProfnet()).c_str());
}

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        navodila(stdout);
        return 0;
    }
    if (argc != 2) {
        std::printf("Povej mi le, kateri fajl naj meljem!\n");
        std::fflush(stdout);
        navodila(stderr);
        return 1;
    }
    if (premeljiFajl(argv[1]) != 0) {
        std::printf("Ne misli, da je metoda premeljiFajl kaj naredila!\n");
        return 1;
    }
    std::printf("Sem pa ne pride!\n");
    return 0;
}
