// Running the engine from the case generator: a program with its arguments,
// started directly (no shell in between), so that folder and program names
// with blanks, quotes or `$(...)` are only names.
#pragma once

#include <string>
#include <vector>

namespace casegen {

// Runs `argumenti[0]` (a path) with the given arguments in the folder
// `mapa`, its standard output and error going into the file `izpis` (e.g.
// "/dev/null"). Returns the program's exit status, or -1 when it could not be
// started or did not end normally.
int pozeni(const std::vector<std::string>& argumenti, const std::string& mapa, const std::string& izpis);

}  // namespace casegen
