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
// started or did not end normally, or kCezMejo when it ran past the time
// limit `meja` (seconds; SIGTERM, then SIGKILL 10 s later).
inline constexpr int kCezMejo = -2;
// The engine's time limit of casegen's runs (two days of a case's starting
// state): far beyond the minutes they take.
inline constexpr int kMejaZagona = 3600;
int pozeni(const std::vector<std::string>& argumenti, const std::string& mapa, const std::string& izpis,
           int meja = kMejaZagona);

}  // namespace casegen
