/*
 * Prints and builds the viewers' messages about unusable input. napakaDatoteke passes explicit
 * lengths to printf because a view need not end in a null; the other functions return reason texts
 * for it.
 */
#include "vrstice.h"

#include <cstdio>

namespace casefiles {

void napakaDatoteke(std::string_view ime, std::string_view razlog) {
    std::printf("Napaka v %.*s: %.*s\n", static_cast<int>(ime.size()), ime.data(), static_cast<int>(razlog.size()),
                razlog.data());
}

std::string manjka(std::string_view kaj) { return "manjka " + std::string(kaj); }

std::string lePremalo(std::string_view kaj, int n, int potrebnih, std::string_view cesa) {
    return std::string(kaj) + " ima le " + std::to_string(n) + " od " + std::to_string(potrebnih) + " " +
           std::string(cesa);
}

}  // namespace casefiles
