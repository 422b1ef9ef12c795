// Initial section profiles of the profile cases: proto-conduits of the four
// families that karst channels start from, sampled at equal height steps of
// a 2 m CUSTOM section (200 points by default: point k at k cm above the
// floor).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace casegen {

constexpr int kTock = 200;       // points of a shape curve of the shipped cases
constexpr double kVisina = 2.0;  // full height of a CUSTOM section, m

using Profil = std::vector<double>;  // full width in metres at every point

// A small deterministic generator (splitmix64): the cases must come out the
// same on every machine, which the standard distributions do not promise.
class Zreb {
public:
    explicit Zreb(std::uint64_t seme) : s_(seme) {}
    std::uint64_t naslednje();
    double enakomerno(double a, double b);     // uniform in [a, b)
    double logEnakomerno(double a, double b);  // log-uniform in [a, b)
    int celo(int a, int b);                    // integer in [a, b]

private:
    std::uint64_t s_;
};

enum class Druzina { razpoka, kanjon, kljucavnica, cev };

const char* imeDruzine(Druzina d);
// The family of a name: fissure, canyon, keyhole, tube (or razpoka, kanjon,
// kljucavnica, cev); false for any other name.
bool druzinaPoImenu(const std::string& ime, Druzina& d);

// A profile of `tock` points (at least 2) of the family with parameters
// drawn from `z`, smoothed so that each wall moves by at most 1 cm per cm of
// height and no width is below 2 mm.
Profil narediProfil(Druzina d, Zreb& z, int tock = kTock);

// The width limiter: neighbouring widths differ by at most `naklon`; only
// narrows (an opening never appears where the shape had none).
void omejiNaklon(Profil& p, double naklon);

// Largest width change between neighbouring points.
double najvecjiSkok(const Profil& p);

}  // namespace casegen
