// meshreel: converts every kept snapshot of the single-channel case into plot
// data, then for every frame writes the gnuplot commands into
// imedatoteke.gnuplot and runs "gnuplot film<N>.p" (N = stFajla); at the end
// it starts the video tool on slika0.jpg, slika1.jpg, ...
#include <cstdio>
#include <cstring>
#include <string>

#include "casefiles.h"
#include "film.h"
#include "krivulje.h"
#include "nastavitve.h"

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "uporaba: meshreel   (brez argumentov)\n"
            "  Posnetke programa profchan (primerfilm<i>.inp in .rpt na korakih i z\n"
            "  i %% naKolikoKorakovSeShrani == fazaShranjevanja) pretvori v podatke za gnuplot\n"
            "  (primerfilm<i>curve<k>.dat, primerfilm<i>voda.dat; število odsekov iz prvega\n"
            "  posnetka), za vsako sliko zapiše imedatoteke.gnuplot in zažene gnuplot filmN.p\n"
            "  (N = stFajla, privzeto %d), na koncu pa avidemux slika0.jpg --fps 5.\n"
            "  Izhodni status 1 ob vsaki napaki.\n"
            "\n"
            "Nastavitve (neobvezna datoteka %s v delovni mapi, kot jo bere profchan;\n"
            "meshreel uporabi stFajla, stKorakov, naKolikoKorakovSeShrani, fazaShranjevanja\n"
            "in tockProfila):\n%s",
            casefiles::Nastavitve(casefiles::kljuciProfchan()).celo("stFajla"), casefiles::kImeNastavitev,
            casefiles::opisKljucev(casefiles::kljuciProfchan()).c_str());
        return 0;
    }
    meshreel::Film film;
    if (meshreel::preberiFilm(film) != 0) return 1;
    const std::vector<int> posnetki = meshreel::stevilkePosnetkov(film);
    for (int i : posnetki)
        if (meshreel::premeljiFajl(i, film) != 0) return 1;

    const std::string imeImena = "imedatoteke.gnuplot";
    const std::string skripta = casefiles::imeFajla("gnuplot film", film.stFajla, ".p");
    int j = 0;
    for (int i : posnetki) {
        // gnuplot is handed the commands only when all of them are written.
        casefiles::NovaDatoteka pIme = krivulje::nova(imeImena);
        if (!pIme) return 1;
        std::fputs(meshreel::ukaziSlike(i, j, film.steviloOdsekov).c_str(), pIme.get());
        if (!pIme.potrdi()) {
            casefiles::niNarejeno(imeImena);
            return 1;
        }
        j += 1;
        if (const std::string napaka = casefiles::pozeniProgram(skripta, "gnuplot"); !napaka.empty()) {
            std::printf("%s\n", napaka.c_str());
            return 1;
        }
    }
    if (const std::string napaka = casefiles::pozeniProgram("avidemux slika0.jpg --fps 5", "avidemux");
        !napaka.empty()) {
        std::printf("%s\n", napaka.c_str());
        return 1;
    }
    return 0;
}
