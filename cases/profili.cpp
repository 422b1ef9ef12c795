#include "profili.h"

#include <algorithm>
#include <cmath>

namespace casegen {

std::uint64_t Zreb::naslednje() {
    std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

double Zreb::enakomerno(double a, double b) {
    const double u = static_cast<double>(naslednje() >> 11) * 0x1.0p-53;
    return a + (b - a) * u;
}

double Zreb::logEnakomerno(double a, double b) { return std::exp(enakomerno(std::log(a), std::log(b))); }

int Zreb::celo(int a, int b) { return a + static_cast<int>(naslednje() % static_cast<std::uint64_t>(b - a + 1)); }

const char* imeDruzine(Druzina d) {
    switch (d) {
        case Druzina::razpoka: return "fissure";
        case Druzina::kanjon: return "canyon";
        case Druzina::kljucavnica: return "keyhole";
        case Druzina::cev: return "tube";
    }
    return "?";
}

bool druzinaPoImenu(const std::string& ime, Druzina& d) {
    for (Druzina x : {Druzina::razpoka, Druzina::kanjon, Druzina::kljucavnica, Druzina::cev})
        if (ime == imeDruzine(x)) {
            d = x;
            return true;
        }
    static const std::pair<const char*, Druzina> domace[] = {{"razpoka", Druzina::razpoka},
                                                             {"kanjon", Druzina::kanjon},
                                                             {"kljucavnica", Druzina::kljucavnica},
                                                             {"cev", Druzina::cev}};
    for (auto [i, x] : domace)
        if (ime == i) {
            d = x;
            return true;
        }
    return false;
}

void omejiNaklon(Profil& p, double naklon) {
    const int n = static_cast<int>(p.size());
    for (int k = 1; k < n; ++k) p[k] = std::min(p[k], p[k - 1] + naklon);
    for (int k = n - 2; k >= 0; --k) p[k] = std::min(p[k], p[k + 1] + naklon);
}

double najvecjiSkok(const Profil& p) {
    double m = 0;
    for (std::size_t k = 1; k < p.size(); ++k) m = std::max(m, std::fabs(p[k] - p[k - 1]));
    return m;
}

namespace {

constexpr double kNajmanj = 0.002;    // no crack narrower than 2 mm
constexpr double kNaklon = 0.02;      // each wall moves at most 1 cm per cm of height
constexpr int kTockPrivzeto = kTock;  // the shipped cases' point count

// Smooth step from 0 to 1 between z0 and z1.
double prehod(double z, double z0, double z1) {
    if (z <= z0) return 0;
    if (z >= z1) return 1;
    const double t = (z - z0) / (z1 - z0);
    return t * t * (3 - 2 * t);
}

// A narrow crack above the wide part, itself closing slowly towards the top.
double zgornjaRazpoka(double z, double sirina) { return std::max(kNajmanj, sirina * (1.0 - 0.4 * z / kVisina)); }

}  // namespace

Profil narediProfil(Druzina d, Zreb& z, int tock) {
    const int kTock = tock;
    // The height of point k: k steps of the section's height over its points
    // (1 cm with 200 points).
    const double kKorak = kVisina / tock;
    auto visina = [kKorak](int k) { return k * kKorak; };
    Profil p(static_cast<std::size_t>(tock), 0.0);
    switch (d) {
        case Druzina::razpoka: {
            // A vadose fissure: 20-40 mm at the floor, closing to 3-6 mm.
            const double spodaj = z.enakomerno(0.020, 0.040);
            const double zgoraj = z.enakomerno(0.003, 0.006);
            const double h = z.enakomerno(0.25, 0.5);
            for (int k = 0; k < kTock; ++k) {
                const double zz = visina(k);
                p[k] = zgornjaRazpoka(zz, zgoraj) + (spodaj - zgoraj) * std::exp(-zz / h);
            }
            break;
        }
        case Druzina::kanjon: {
            // A canyon: a 12-25 mm slot cut below a 5-10 cm band (the old tube).
            const double reza = z.enakomerno(0.012, 0.025);
            const double pas = z.enakomerno(0.05, 0.10);
            const double z1 = z.enakomerno(0.30, 0.55);
            const double hPas = z.enakomerno(0.08, 0.14);
            const double zgoraj = z.enakomerno(0.003, 0.005);
            for (int k = 0; k < kTock; ++k) {
                const double zz = visina(k);
                const double gor = prehod(zz, z1, z1 + 0.08);
                const double dol = 1 - prehod(zz, z1 + 0.08 + hPas, z1 + 0.16 + hPas);
                const double spodaj = reza * (1 - prehod(zz, z1 + 0.16 + hPas, z1 + 0.3 + hPas)) +
                                      zgornjaRazpoka(zz, zgoraj) * prehod(zz, z1 + 0.16 + hPas, z1 + 0.3 + hPas);
                p[k] = std::max(spodaj, pas * gor * dol);
            }
            break;
        }
        case Druzina::kljucavnica: {
            // A keyhole: an 8-16 cm tube under a 5-12 mm fissure, standing on
            // a floor groove of 15-30 mm that the stream has begun to cut.
            const double D = z.enakomerno(0.08, 0.16);
            const double razpoka = z.enakomerno(0.005, 0.012);
            const double zleb = z.enakomerno(0.015, 0.030);
            const double hZleb = z.enakomerno(0.03, 0.06);
            for (int k = 0; k < kTock; ++k) {
                const double zz = visina(k) - hZleb;
                double cev = zleb;
                if (zz >= 0 && zz < D) {
                    const double t = 2 * zz / D - 1;
                    cev = std::max(zleb, D * std::sqrt(std::max(0.0, 1 - t * t)));
                }
                p[k] = std::max(cev, zgornjaRazpoka(visina(k), razpoka));
            }
            break;
        }
        case Druzina::cev: {
            // A phreatic tube 12-24 cm wide and 10-18 cm high on a floor groove
            // of 15-30 mm, 4-8 cm deep.
            const double W = z.enakomerno(0.12, 0.24);
            const double H = z.enakomerno(0.10, 0.18);
            const double razpoka = z.enakomerno(0.004, 0.008);
            const double zleb = z.enakomerno(0.015, 0.030);
            const double hZleb = z.enakomerno(0.04, 0.08);
            for (int k = 0; k < kTock; ++k) {
                const double zz = visina(k) - hZleb;
                double cev = zleb;
                if (zz >= 0 && zz < H) {
                    const double t = std::fabs(2 * zz / H - 1);
                    cev = std::max(zleb, W * std::pow(1 - std::pow(t, 2.5), 1 / 2.5));
                } else if (zz >= H) {
                    cev = 0;
                }
                p[k] = std::max(cev, zgornjaRazpoka(visina(k), razpoka));
            }
            break;
        }
    }
    for (double& w : p) w = std::max(w, kNajmanj);
    // Two passes of a three-point mean take off corners; the limiter then
    // keeps every wall within 45 degrees of the vertical (the width changes
    // by at most 2 cm per cm of height): abrupt ledges make an engine surge.
    for (int prehodi = 0; prehodi < 2; ++prehodi) {
        Profil q = p;
        for (int k = 1; k + 1 < kTock; ++k) q[k] = (p[k - 1] + 2 * p[k] + p[k + 1]) / 4;
        p = q;
    }
    // The slope limit is per centimetre of height: per point it scales with
    // the height step (2 cm per cm: kNaklon at the 1 cm step of 200 points).
    omejiNaklon(p, tock == kTockPrivzeto ? kNaklon : kNaklon * (kKorak / 0.01));
    for (double& w : p) w = std::max(w, kNajmanj);
    return p;
}

}  // namespace casegen
