// The lengths of a profile case's conduits, for the transfer on the real wall.
#pragma once

#include <string>
#include <vector>

namespace odsek {

// The Length field (4th) of the first steviloLinkov data lines of [CONDUITS]
// in the project file originput, in file order. 1, with a message naming the
// file (and the line), when the file cannot be read, a line has no positive
// finite length, or the section has fewer lines.
int preberiDolzine(const std::string& originput, std::vector<double>& dolzine, int steviloLinkov);

}  // namespace odsek
