// meshreel: a three-dimensional gnuplot film of the single-channel case's
// snapshots primerfilm<i>.inp / primerfilm<i>.rpt.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace meshreel {

// What the film is made of: the settings of the case that profchan ran
// (nastavitve.txt, keys of casefiles::kljuciProfchan()) and the conduit
// count of its first snapshot. The defaults are case 12's.
struct Film {
    int stFajla = 12;                    // the film script is film<stFajla>.p
    int stKorakov = 15001;               // snapshots on the steps i < stKorakov with
    int naKolikoKorakovSeShrani = 5000;  // i % naKolikoKorakovSeShrani == fazaShranjevanja
    int fazaShranjevanja = 0;
    int tockProfila = 200;   // points of a whole curve
    int steviloOdsekov = 0;  // conduits; 0 until the first snapshot is read
};

// The settings from nastavitve.txt in the working folder (a missing file
// keeps every default). 1, with the message, when the file is bad or no step
// is a saving step.
int preberiFilm(Film& film);

// The snapshot numbers profchan keeps, in rising order.
std::vector<int> stevilkePosnetkov(const Film& film);

// One node's depth: the fifth field of its row in the node results.
int preberiRezultateSWMM(std::FILE* pVhod, int zastavica, double* rast);

// Snapshot stVhod into primerfilm<stVhod>curve<k>.dat (k = 1, 2, ...) and
// primerfilm<stVhod>voda.dat. The first snapshot converted (film.steviloOdsekov
// still 0) gives the film its conduit count (krivulje::velikostiSlike). 0 on
// success; 1 when a file cannot be opened or created, the snapshot cannot be
// drawn, or it lacks what the picture needs (the node levels of the report,
// the curves of all conduits; a value that is no whole finite number), with a
// message. The files appear only when the whole snapshot has been converted.
int premeljiFajl(int stVhod, Film& film);

// The gnuplot commands for snapshot i of a channel of `odsekov` conduits shown
// as frame j: 2 * odsekov + 10 lines.
std::string ukaziSlike(int i, int j, int odsekov);

}  // namespace meshreel
