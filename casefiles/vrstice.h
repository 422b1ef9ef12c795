// What the viewers (curvedump, meshreel, netreel) say about an input that
// lacks what a picture needs. They read their inputs with the line reader of
// casefiles.h (Branje, whole lines) and write their outputs with the
// whole-file writer of novadatoteka.h.
#pragma once

#include <string>
#include <string_view>

namespace casefiles {

// "Napaka v <ime>: <razlog>" and a line end on standard output.
void napakaDatoteke(std::string_view ime, std::string_view razlog);

// Reasons that several readers give.
inline constexpr std::string_view kNiStevila = "ni veljavnega števila";
inline constexpr std::string_view kOdrezana = "vrstica je odrezana";
// "manjka <kaj>"
std::string manjka(std::string_view kaj);
// "<kaj> ima le <n> od <potrebnih> <cesa>", e.g. "Link Results ima le 3 od 220 vrstic".
std::string lePremalo(std::string_view kaj, int n, int potrebnih, std::string_view cesa = "vrstic");

}  // namespace casefiles
