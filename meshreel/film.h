// meshreel: a three-dimensional gnuplot film of the single-channel case's
// snapshots primerfilm<i>.inp / primerfilm<i>.rpt.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace meshreel {

constexpr int steviloOdsekov = 15;

// The snapshot numbers profchan keeps, in rising order (casefiles/kanal.h).
std::vector<int> stevilkePosnetkov();

// One node's depth: the fifth field of its row in the node results.
int preberiRezultateSWMM(std::FILE* pVhod, int zastavica, double* rast);

// Snapshot stVhod into primerfilm<stVhod>curve<k>.dat (k = 1, 2, ...) and
// primerfilm<stVhod>voda.dat. 0 on success; 1 when a file cannot be opened or
// created, or the snapshot lacks what the picture needs (the node levels of
// the report, the 15 curves; a value that is no whole finite number), with a
// message. The files appear only when the whole snapshot has been converted.
int premeljiFajl(int stVhod);

// The 40 lines of gnuplot commands for snapshot i shown as frame j.
std::string ukaziSlike(int i, int j);

}  // namespace meshreel
