// meshreel: converts every kept snapshot of the single-channel case into plot
// data, then for every frame writes the gnuplot commands into
// imedatoteke.gnuplot and runs "gnuplot film12.p"; at the end it starts the
// video tool on slika0.jpg, slika1.jpg, ...
#include <cstdio>
#include <cstring>
#include <string>

#include "casefiles.h"
#include "film.h"
#include "krivulje.h"
#include "vrstice.h"

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "uporaba: meshreel   (brez argumentov)\n"
            "  Posnetke programa profchan (primerfilm<i>.inp in .rpt) pretvori v podatke za\n"
            "  gnuplot (primerfilm<i>curve<k>.dat, primerfilm<i>voda.dat), za vsako sliko\n"
            "  zapiše imedatoteke.gnuplot in zažene gnuplot film12.p, na koncu pa\n"
            "  avidemux slika0.jpg --fps 5. Izhodni status 1 ob vsaki napaki.\n");
        return 0;
    }
    const std::vector<int> posnetki = meshreel::stevilkePosnetkov();
    for (int i : posnetki)
        if (meshreel::premeljiFajl(i) != 0) return 1;

    const std::string imeImena = "imedatoteke.gnuplot";
    int j = 0;
    for (int i : posnetki) {
        // gnuplot is handed the commands only when all of them are written.
        vrstice::NovaDatoteka pIme(imeImena);
        if (!pIme) {
            krivulje::niNarejeno(imeImena);
            return 1;
        }
        std::fputs(meshreel::ukaziSlike(i, j).c_str(), pIme.get());
        if (!pIme.potrdi()) {
            krivulje::niNarejeno(imeImena);
            return 1;
        }
        j += 1;
        casefiles::zazeni("gnuplot film12.p");
    }
    casefiles::zazeni("avidemux slika0.jpg --fps 5");
    return 0;
}
