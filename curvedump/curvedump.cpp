// curvedump: the current profiles and water levels of a profile-network case as
// plot data for gnuplot. Reads <case>.inp and <case>.rpt, writes
// <case>curve1.dat ... <case>curve22.dat, <case>voda1.dat and <case>voda2.dat.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "casefiles.h"
#include "krivulje.h"
#include "vrstice.h"

namespace {

constexpr int steviloLinkov = 22;

void jaPaDelam() { std::printf("ja pa delam!"); }

// Curves 1, 2, 21 and 22 stand alone; the middle eighteen are drawn as nine
// pairs, the first of a pair in the first water file, the second in the second.
void zapisiVoduKrivulje(std::FILE* pIzhodVoda1, std::FILE* pIzhodVoda2, int c, double koordinataX,
                        double koordinataY) {
    if (c == 1 || c == 2)
        krivulje::zapisiVodo(pIzhodVoda1, 2 * c - 1, koordinataX, koordinataY);
    else if (c >= 3 && c <= 20 && c % 2 == 1)
        krivulje::zapisiVodo(pIzhodVoda1, c + 2, koordinataX, koordinataY);
    else if (c >= 3 && c <= 20)
        krivulje::zapisiVodo(pIzhodVoda2, c + 1, koordinataX, koordinataY);
    else if (c == 21 || c == 22)
        krivulje::zapisiVodo(pIzhodVoda1, 2 * c - 19, koordinataX, koordinataY);
}

int premeljiFajl(const std::string& imefajla) {
    const std::string vhodnifajl = imefajla + ".inp";
    const std::string vhodnifajlvoda = imefajla + ".rpt";
    const std::string izhodnifajlosnova = imefajla + "curve";
    const std::string izhodnifajlvoda1 = imefajla + "voda1.dat";
    const std::string izhodnifajlvoda2 = imefajla + "voda2.dat";

    // The longest name the case needs is that of the last curve file.
    if (!krivulje::imeJePrimerno(casefiles::imeFajla(izhodnifajlosnova, steviloLinkov, ".dat"))) return 1;

    casefiles::Fajl pVhodVoda = casefiles::odpriZaBranje(vhodnifajlvoda);
    if (!pVhodVoda) return 1;
    casefiles::Fajl pVhod = casefiles::odpriZaBranje(vhodnifajl);
    if (!pVhod) return 1;
    // The outputs get their names only when the whole conversion has
    // succeeded: a failure leaves the files of the step before as they were.
    vrstice::NovaDatoteka pIzhodVoda1(izhodnifajlvoda1);
    if (!pIzhodVoda1) {
        krivulje::niNarejeno(izhodnifajlvoda1);
        return 1;
    }
    vrstice::NovaDatoteka pIzhodVoda2(izhodnifajlvoda2);
    if (!pIzhodVoda2) {
        krivulje::niNarejeno(izhodnifajlvoda2);
        return 1;
    }

    // Every link needs its depth: a report without it is no picture.
    vrstice::Branje porocilo(pVhodVoda.get(), vhodnifajlvoda);
    std::vector<double> tabelaRast;
    if (!krivulje::tabelaRasti(porocilo, casefiles::kLinkResults, steviloLinkov, jaPaDelam, tabelaRast)) return 1;

    krivulje::PravilaPrehoda pravila;
    pravila.vhodnifajl = vhodnifajl;
    pravila.izhodnifajlosnova = izhodnifajlosnova;
    pravila.dolzinaStruna1 = 11;
    pravila.dolzinaStrunaTipa = 7;
    pravila.zadnjaKrivulja = steviloLinkov;
    pravila.potrebnihKrivulj = steviloLinkov;
    pravila.vodaKrivulje = [&](int c, double x, double y) {
        zapisiVoduKrivulje(pIzhodVoda1.get(), pIzhodVoda2.get(), c, x, y);
    };

    std::vector<vrstice::NovaDatoteka> datoteke;
    const krivulje::KonecPrehoda k = krivulje::prehodKrivulj(pVhod.get(), tabelaRast, pravila, datoteke);
    if (k == krivulje::KonecPrehoda::Napaka) return 1;
    std::vector<vrstice::NovaDatoteka*> vse;
    for (auto& d : datoteke) vse.push_back(&d);
    vse.push_back(&pIzhodVoda1);
    vse.push_back(&pIzhodVoda2);
    if (!krivulje::potrdiVse(vse)) return 1;

    switch (k) {
    case krivulje::KonecPrehoda::VseKrivulje:
        std::printf("Napol not!\n");
        break;
    case krivulje::KonecPrehoda::KonecFajla:
        std::printf("Tukaj?\n");
        break;
    default:
        break;
    }
    return 0;
}

}  // namespace

// The usage goes to standard error, so that standard output keeps only the
// program's own messages.
void navodila(std::FILE* kam) {
    std::fprintf(kam,
                 "uporaba: curvedump PRIMER   (npr. curvedump primer17)\n"
                 "  Prebere PRIMER.inp in PRIMER.rpt ter zapiše PRIMERcurve1.dat ... PRIMERcurve22.dat\n"
                 "  (širina in relativna višina vsake točke profila) ter PRIMERvoda1.dat in\n"
                 "  PRIMERvoda2.dat (gladina vode vsakega kanala) za gnuplot.\n");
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
