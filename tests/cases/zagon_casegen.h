// Running the built casegen in the tests of the case families and of the
// settings listing.
#pragma once

#include <string>

#include "skupno.h"

namespace zagonCasegen {

// casegen with the arguments; its output in `izpis`, its status returned.
inline int casegen(const std::string& argumenti, std::string& izpis, const skupno::ZacasnaMapa& t) {
    const int st = skupno::izhodniStatus(std::string(CASEGEN) + " " + argumenti + " >" + t / "izpis.txt" + " 2>&1");
    izpis = skupno::preberi(t / "izpis.txt");
    return st;
}

}  // namespace zagonCasegen
