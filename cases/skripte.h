// The gnuplot scripts of the profile cases.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace casegen {

// ograje17ser.p (one JPEG frame of the series, koncna = false) and ograje17.p
// (the final picture as a TeX figure, koncna = true): the 22 sections of
// primer17 with their water, read from curvedump's files and the
// output-selection files that profnet writes.
std::string skriptaOgraje17(bool koncna);
// The same for any profile network of case stFajla: one panel per conduit
// (its two node names), in rows of at most 11.
std::string skriptaOgraje(int stFajla, const std::vector<std::pair<std::string, std::string>>& odseki, bool koncna);

// film12.p: carries out meshreel's command file imedatoteke.gnuplot (the TeX
// picture with the terminal set here, then the JPEG frame) in a 3-D view.
std::string skriptaFilm12();
// film<stFajla>.p of a channel of `odsekov` conduits.
std::string skriptaFilm(int stFajla, int odsekov);

}  // namespace casegen
