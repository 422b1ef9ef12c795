// The gnuplot scripts of the profile cases.
#pragma once

#include <string>

namespace casegen {

// ograje17ser.p (one JPEG frame of the series, koncna = false) and ograje17.p
// (the final picture as a TeX figure, koncna = true): the 22 sections of
// primer17 with their water, read from curvedump's files and the
// output-selection files that profnet writes.
std::string skriptaOgraje17(bool koncna);

// film12.p: carries out meshreel's command file imedatoteke.gnuplot (the TeX
// picture with the terminal set here, then the JPEG frame) in a 3-D view.
std::string skriptaFilm12();

}  // namespace casegen
