// meshreel: converts every kept snapshot of the single-channel case into plot
// data, then for every frame writes the gnuplot commands into
// imedatoteke.gnuplot and runs "gnuplot film12.p"; at the end it starts the
// video tool on slika0.jpg, slika1.jpg, ...
#include <cstdio>
#include <string>

#include "casefiles.h"
#include "film.h"
#include "krivulje.h"
#include "vrstice.h"

int main() {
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
