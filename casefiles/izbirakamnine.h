// The rock of a case as its settings give it (the keys of kljuciKamnine and
// every family's difuzijskaKonstanta and razmerjeVolumnov, pipenet's alfaEs).
#pragma once

#include <string>

#include "kamnina.h"
#include "nastavitve.h"

namespace casefiles {

// The family's own model, which the halite preset keeps: its table's
// diffusion constant, and the linear law where the family has alfaEs
// (pipenet), transport otherwise.
kamnina::PrivzetoDruzine privzetoDruzine(const Nastavitve& n);
kamnina::PrivzetoDruzine privzetoDruzine(const std::vector<Kljuc>& kljuci);

// The rock of the settings n. Returns "" with the rock in k, or the message
// (no line end) "V vrstici N datoteke nastavitve.txt (ključ K): ..." for
// the line of the setting at fault (the line of `kamnina` when that setting
// was not given).
std::string preberiKamnino(const Nastavitve& n, kamnina::Kamnina& k);

// The value in effect of one of the rock's keys as the settings file would
// write it (a word, a whole number or the shortest double); "" for a key
// that is not one of the rock's.
std::string vrednostKamnine(const kamnina::Kamnina& k, const std::string& ime);

}  // namespace casefiles
