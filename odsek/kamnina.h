// The rock the channels dissolve in and the rate law of its walls.
//
// Units. The drivers carry the dissolved rock as a volume ratio c (m3 of rock
// per m3 of water); a wall flux F is a volume of rock per wall area and time
// (m/s), which is also the wall's retreat velocity. A rock's constants are
// given in the published units (mol, m3, s) and converted here once:
//   c_eq (volume ratio)      = c_eq (mol/m3) * V_m (m3/mol)
//   alfaEs (m/s)             = k1 / c_eq (mol/m3), the surface rate as a velocity
//   retreat at c = 0 (m/s)   = k1 * V_m
//
// Rate laws at the wall, with u = 1 - c_w/c_eq the undersaturation at the wall:
//   transport  F = a (c_eq - c)                      the wall stays saturated
//   linear     F = k1 V_m u                          in series with F = a (c_w - c)
//   switch     F = k1 V_m u         for u > 1 - c_s/c_eq,
//              F = k_n V_m u^n      below, k_n = k1 (1 - c_s/c_eq)^(1 - n)
// where a = D / delta is the transfer through the boundary layer (m/s).
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace kamnina {

// ---------------------------------------------------------------- rocks

enum class Vrsta { halit, apnenec, sadra, poljubna };  // halite limestone gypsum custom
enum class Zakon { prenos, linearni, preklop };        // transport linear switch
enum class EnotaSoli { volumen, mgL };                 // volume ratio, mg/L of the mineral
enum class EnotaCasa { sekunde, leta };                // s, years

// The words of the settings file, in the order of the enums.
const char* ime(Vrsta v);
const char* ime(Zakon z);
const char* ime(EnotaSoli e);
const char* ime(EnotaCasa e);
std::optional<Vrsta> vrstaIzImena(const std::string& s);
std::optional<Zakon> zakonIzImena(const std::string& s);
std::optional<EnotaSoli> enotaSoliIzImena(const std::string& s);
std::optional<EnotaCasa> enotaCasaIzImena(const std::string& s);

// Seconds in a year (365.25 days).
constexpr double sekundNaLeto = 31557600.0;

// Calcite's saturation (mol/m3) in water open to CO2 at the temperature
// tempC (degrees C) and the CO2 partial pressure pCO2 (atm):
// c_eq^3 = pCO2 K1 K_C K_H / (4 K2), activities taken as concentrations
// (Plummer and Busenberg 1982 for the K's; valid 0 to 90 C).
double ravnotezjeKalcita(double tempC, double pCO2);

// Everything the dissolution models need of a rock, in the models' units.
struct Kamnina {
    Vrsta vrsta = Vrsta::halit;
    double molskiVolumen = 27.0e-6;     // V_m, m3/mol
    double molskaMasa = 58.44;          // g/mol (for the salt's unit mg/L)
    double razmerjeVolumnov = 0.166;    // c_eq as a volume ratio
    double difuzijskaKonstanta = 1e-9;  // D, m2/s
    double alfaEs = 1.0;                // k1 / c_eq, m/s
    double pragPreklopa = 0.9;          // c_s / c_eq of the switch
    double redPreklopa = 4;             // n of the switch
    Zakon zakon = Zakon::prenos;
    EnotaSoli enotaSoli = EnotaSoli::volumen;
    EnotaCasa enotaCasa = EnotaCasa::sekunde;
    bool pravaStena = false;     // profile drivers: the transfer on the conduit's real wall (length L)
    bool mejnaPlastPoD = false;  // the boundary layer from this rock's D and the water's viscosity
    double viskoznost = 1.0e-6;  // kinematic viscosity of the water, m2/s

    // c_eq in mol/m3, k1 in mol m-2 s-1, k_n in mol m-2 s-1.
    double cEq() const { return razmerjeVolumnov / molskiVolumen; }
    double k1() const { return alfaEs * cEq(); }
    double kn() const { return k1() * std::pow(1 - pragPreklopa, 1 - redPreklopa); }
    // The wall's retreat velocity at full undersaturation with the surface
    // rate alone (m/s): k1 V_m.
    double umikStene() const { return alfaEs * razmerjeVolumnov; }
    // Engine units of the salt per unit of volume ratio: 1 for the volume
    // ratio itself, rho (g/m3, = mg/L) for mg/L of the mineral.
    double faktorEnote() const { return enotaSoli == EnotaSoli::mgL ? molskaMasa / molskiVolumen : 1.0; }
};

// What a settings file says about the rock; an empty field was not given.
// Units as in the file: molskiVolumen cm3/mol, molskaMasa g/mol,
// ravnoteznaKoncentracija mol/m3, hitrostnaKonstanta mol m-2 s-1,
// temperatura C, tlakCO2 atm, the rest as in Kamnina.
struct Izbira {
    std::optional<Vrsta> vrsta;
    std::optional<Zakon> zakon;
    std::optional<EnotaSoli> enotaSoli;
    std::optional<EnotaCasa> enotaCasa;
    std::optional<double> molskiVolumen, molskaMasa, ravnoteznaKoncentracija, razmerjeVolumnov, temperatura, tlakCO2,
        difuzijskaKonstanta, hitrostnaKonstanta, alfaEs, pragPreklopa, redPreklopa, viskoznost;
    std::optional<bool> pravaStena, mejnaPlastPoD;
};

// A driver family's values of today, which the halite preset keeps: its
// diffusion constant and its rate law (profile drivers transport, pipenet
// linear with alfaEs).
struct PrivzetoDruzine {
    double difuzijskaKonstanta = 1e-9;
    Zakon zakon = Zakon::prenos;
};

// The preset of a rock (every constant filled):
//   halite     today's model: c_eq 0.166 (volume ratio), V_m 27.0 cm3/mol,
//              alfaEs 1 m/s, the family's D and law, the salt as a volume
//              ratio, time in s, the shipped wall and boundary layer;
//   limestone  V_m 36.9 cm3/mol, 100.09 g/mol, c_eq 2 mol/m3, D 1e-9,
//              k1 4e-7, switch at 0.9 c_eq to n = 4 (k4 = 4e-4);
//   gypsum     V_m 74.5 cm3/mol, 172.17 g/mol, c_eq 15.4 mol/m3, D 1e-9,
//              k1 4e-5, switch at 0.94 c_eq to n = 4.5;
//   custom     no constant of its own: the file must give them.
// The real rocks carry the salt as mg/L, count time in years, put the
// transfer on the real wall and take the boundary layer from their own D.
Kamnina prednastavitev(Vrsta v, const PrivzetoDruzine& druzina);

// The rock of a settings file: the preset of its `kamnina` (halite when not
// given), every constant given on its own in place of the preset's. c_eq comes
// from razmerjeVolumnov, or ravnoteznaKoncentracija, or (limestone only)
// temperatura and tlakCO2 (10 C and 0.01 atm for the one not given), in that
// order of the file's words, at most one of the three ways; alfaEs from
// alfaEs or hitrostnaKonstanta (at most one). On a conflict or a missing
// constant returns no rock and names the setting at fault in `kljuc` and
// what is wrong in `napaka` (one line, no line end).
std::optional<Kamnina> razresi(const Izbira& izbira, const PrivzetoDruzine& druzina, std::string& kljuc,
                               std::string& napaka);

// ---------------------------------------------------------------- rate laws

// The rate law in the models' units.
struct ZakonRaztapljanja {
    Zakon zakon = Zakon::prenos;
    double cEq = 0.166;   // volume ratio
    double alfaEs = 1.0;  // k1 / c_eq, m/s
    double prag = 0.9;    // c_s / c_eq
    double red = 4;       // n
};
ZakonRaztapljanja zakonKamnine(const Kamnina& k);

// The surface rate alone at the wall concentration cw (m/s, volume units):
// 0 for the transport law (which has no surface rate of its own).
double povrsinskiTok(const ZakonRaztapljanja& z, double cw);

// The flux through a wall whose boundary layer transfers a = D/delta (m/s),
// with the bulk concentration c: transport a (c_eq - c); linear
// a alfaEs / (a + alfaEs) (c_eq - c); switch the transport that equals the
// surface rate at the wall concentration, which is solved here and left in
// *cw when given. Supersaturated water (c >= c_eq) under the switch
// dissolves nothing and precipitates nothing (0). a = 0 (no transfer) gives 0, an infinite a the surface rate
// at c.
double tokStene(const ZakonRaztapljanja& z, double a, double c, double* cw = nullptr);

// The undersaturation u at the wall under the switch: the root of
// a (u0 - u) = alfaEs g(u) on [0, u0], g(u) = u above 1 - prag and
// (1 - prag)^(1 - n) u^n below, by Newton's method kept inside the bracket
// (bisection when a step would leave it); a and alfaEs positive, u0 in (0, 1].
// `koraki`, when given, counts the iterations.
double podnasicenostStene(double a, double alfaEs, double prag, double red, double u0, int* koraki = nullptr);

// The monotone increasing function f's root in [lo, hi], f(lo) <= 0 <= f(hi):
// the Illinois variant of regula falsi with bisection whenever it stalls.
// Stops when the bracket is below tol or after 200 evaluations.
template <class F>
double korenNarascajoce(F f, double lo, double hi, double tol) {
    double flo = f(lo), fhi = f(hi);
    if (!(flo < 0)) return lo;
    if (!(fhi > 0)) return hi;
    int stran = 0;
    for (int i = 0; i < 200 && hi - lo > tol; ++i) {
        double x = hi - fhi * (hi - lo) / (fhi - flo);
        if (!(x > lo && x < hi)) x = 0.5 * (lo + hi);
        const double fx = f(x);
        if (fx == 0) return x;
        if (fx < 0) {
            lo = x;
            flo = fx;
            if (stran == -1) fhi *= 0.5;
            stran = -1;
        } else {
            hi = x;
            fhi = fx;
            if (stran == 1) flo *= 0.5;
            stran = 1;
        }
    }
    return 0.5 * (lo + hi);
}

// dc/ds = tok(c) from s = 0 to s = dolzina, starting at c0 below cEq, with
// tok a decreasing rate that vanishes at cEq: the classical Runge-Kutta
// method with steps that close at most 5 % of the gap to cEq each (a relative
// error near 1e-7 for an exponential or a power-law approach).
// tok(c, utez) returns the rate at c and may weigh its parts by utez (the
// quadrature weight of the evaluation in units of s; 0 when the value only
// sizes the step), so that a caller can integrate each part along s too.
// Returns c at the end.
template <class Tok>
double integrirajKanal(Tok tok, double c0, double cEq, double dolzina) {
    double c = c0, s = 0;
    for (int i = 0; i < 100000 && s < dolzina; ++i) {
        const double vrzel = cEq - c;
        if (!(vrzel > 0)) break;
        const double k1 = tok(c, 0.0);
        if (!(k1 > 0)) break;
        double h = dolzina - s;
        if (k1 * h > 0.05 * vrzel) h = 0.05 * vrzel / k1;
        if (h < 1e-12 * dolzina) break;  // saturated for all that is left
        if (s + h >= dolzina) h = dolzina - s;
        tok(c, h / 6);
        const double k2 = tok(c + 0.5 * h * k1, h / 3);
        const double k3 = tok(c + 0.5 * h * k2, h / 3);
        const double k4 = tok(c + h * k3, h / 6);
        c = std::min(cEq, c + h / 6 * (k1 + 2 * k2 + 2 * k3 + k4));
        s += h;
    }
    return c;
}

// The rise of the concentration along a conduit whose wetted wall has the
// area povrsina and the transfer a, with the flow pretok and the inflow c0
// (pipenet): (1 - exp(-alfa povrsina / pretok)) (c_eq - c0) for the transport
// and the linear law (alfa as in tokStene), the integral of
// dc/dA = tokStene / pretok for the switch (0 when c0 >= c_eq).
double dvigKoncentracije(const ZakonRaztapljanja& z, double a, double povrsina, double pretok, double c0);

// ---------------------------------------------------------------- boundary layer

// The boundary layer of the shipped formula holds for D = 1e-9 m2/s and water
// of 1.0e-6 m2/s (the diffusive sublayer scales as nu^(2/3) D^(1/3) / u*);
// this is the factor that turns it into the layer of D and nu.
double popravekMejnePlasti(double difuzijskaKonstanta, double viskoznost);

// ---------------------------------------------------------------- profile walls

// The profile models' wall: the transfer of every point k (a_k = D / Blayer[k]
// on a dissolving point, 0 elsewhere) acts on a strip whose area is
// povrsina() * w_k, w_k = 1 / smerniFaktor[k] (a strip of a leaning wall is
// longer than its height step). The shipped models take povrsina = 0.04 and
// grow a point by its share of the step's dissolved volume (profnet) or by
// w_k F_k T (profchan); with the real wall povrsina = 2 walls * the height
// step * the conduit's length, and the growth of the width is twice the
// wall's retreat.
struct StenaProfila {
    const int* tipRasti;
    const double* Blayer;
    const double* smerniFaktor;
    int tock;
    double korakVisine;    // h, m: the height step of the profile (0.01)
    double faktorDolzine;  // 4 (shipped), or 2 walls * the conduit's length L
    double rastNaTok;      // width growth per unit of retreat: 1 (shipped), or 2
    // The strips' area per unit of w_k: h * faktorDolzine (0.04 shipped).
    double povrsina() const { return korakVisine * faktorDolzine; }
};

// The shipped wall: the height step 0.01 m times 4 (the strips' area of a
// conduit 4 m long on its two walls would be 2 * 0.01 * 4 = 0.08: the shipped
// transfer stands for 2 m of conduit, the shipped growth for 4 m).
constexpr double kKorakVisine = 0.01;
constexpr double kFaktorDolzine = 4;

// profnet's conduit: the water enters with c0 and flows pretok (m3/s); the
// rate law along the conduit gives the dissolved volume per unit time
// (returned, m3/s: pretok times the rise of the concentration); every point
// grows by its share of it times trajanje (width, m), its share the integral
// of its strip's flux along the conduit. rast must hold `tock` values; with
// a dissolved volume of exactly 0 every growth is 0. The transport law
// with the shipped wall is the shipped formula to the last bit.
double topljenjeProfila(const StenaProfila& s, const ZakonRaztapljanja& z, double D, double c0, double pretok,
                        double trajanje, double* rast);

// profchan's conduit: the concentration c leaving it solves
// c - c0 = povrsina() / pretok * sum w_k F_k(c) (the shipped F/(F + 1) rule for
// the transport and the linear law), and every point grows by
// rastNaTok * w_k F_k(c) * trajanje. Returns c.
double topljenjeProfilaKanala(const StenaProfila& s, const ZakonRaztapljanja& z, double D, double c0, double pretok,
                              double trajanje, double* rast);

// ---------------------------------------------------------------- the report's precision

// The relative error of the undersaturation 1 - c/c_eq that the report's
// three decimals leave when the salt is printed in engine units with the
// factor `faktor` (engine units per volume ratio) at the undersaturation u:
// half a unit of the last decimal over u c_eq faktor.
double napakaPodnasicenosti(double cEq, double faktor, double u);

}  // namespace kamnina
