// Saving constants of the single-channel case: profchan keeps a snapshot on
// every step i with i % naKolikoKorakovSeShrani == fazaShranjevanja, and
// meshreel films exactly those snapshots, so both take them from here.
#pragma once

namespace kanal {
constexpr int stKorakov = 15001;
constexpr int naKolikoKorakovSeShrani = 5000;
constexpr int fazaShranjevanja = 0;
}  // namespace kanal
