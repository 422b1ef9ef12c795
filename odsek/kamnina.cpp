/*
 * Turns a choice of rock into a full set of constants, and those constants into the flux through a
 * wall and the growth of a conduit. razresi lays the given settings over prednastavitev,
 * zakonKamnine cuts the result down to what the rate laws need, and the conduit functions apply
 * that law to a single wall or to the strips of a profile. Transport and linear laws have closed
 * forms; the switch is solved numerically, first at the wall and then along or over the conduit.
 * Nothing is kept between calls: results leave by return value or through the caller's arrays.
 */
#include "kamnina.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kamnina {

// ---------------------------------------------------------------- names

namespace {

// N is deduced from the table, so the search follows its length. The match is exact, case
// included, and an unknown word gives an empty optional.
template <class E, std::size_t N>
std::optional<E> poImenu(const std::string& s, const char* const (&imena)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (s == imena[i]) return static_cast<E>(i);
    return std::nullopt;
}

// ime indexes these tables by enum value and poImenu casts the index back, so a new enumerator
// needs its word at the same position.
const char* const kVrste[] = {"halite", "limestone", "gypsum", "custom"};
const char* const kZakoni[] = {"transport", "linear", "switch"};
const char* const kEnoteSoli[] = {"volume", "mgL"};
const char* const kEnoteCasa[] = {"s", "years"};

}  // namespace

const char* ime(Vrsta v) { return kVrste[static_cast<int>(v)]; }
const char* ime(Zakon z) { return kZakoni[static_cast<int>(z)]; }
const char* ime(EnotaSoli e) { return kEnoteSoli[static_cast<int>(e)]; }
const char* ime(EnotaCasa e) { return kEnoteCasa[static_cast<int>(e)]; }
std::optional<Vrsta> vrstaIzImena(const std::string& s) { return poImenu<Vrsta>(s, kVrste); }
std::optional<Zakon> zakonIzImena(const std::string& s) { return poImenu<Zakon>(s, kZakoni); }
std::optional<EnotaSoli> enotaSoliIzImena(const std::string& s) { return poImenu<EnotaSoli>(s, kEnoteSoli); }
std::optional<EnotaCasa> enotaCasaIzImena(const std::string& s) { return poImenu<EnotaCasa>(s, kEnoteCasa); }

// ---------------------------------------------------------------- rocks

double ravnotezjeKalcita(double tempC, double pCO2) {
    // The fits below take kelvin: 10 C enters as 283.15.
    const double T = tempC + 273.15;
    const double lT = std::log10(T);
    const double logK1 = -356.3094 - 0.06091964 * T + 21834.37 / T + 126.8339 * lT - 1684915 / (T * T);
    const double logK2 = -107.8871 - 0.03252849 * T + 5151.79 / T + 38.92561 * lT - 563713.9 / (T * T);
    const double logKC = -171.9065 - 0.077993 * T + 2839.319 / T + 71.595 * lT;
    const double logKH = 108.3865 + 0.01985076 * T - 6919.53 / T - 40.45154 * lT + 669365 / (T * T);
    // mol/L from the activities, mol/m3 here.
    const double c3 = pCO2 * std::pow(10.0, logK1 + logKC + logKH - logK2) / 4;
    // The cube root makes saturation rise slowly with CO2: eight times the pressure gives twice
    // the concentration.
    return std::cbrt(c3) * 1000;
}

// Starts from the member defaults of Kamnina, which are halite's, so halite can leave early and
// the other rocks overwrite what differs.
Kamnina prednastavitev(Vrsta v, const PrivzetoDruzine& druzina) {
    Kamnina k;
    k.vrsta = v;
    k.difuzijskaKonstanta = druzina.difuzijskaKonstanta;
    k.zakon = druzina.zakon;
    if (v == Vrsta::halit) return k;  // today's model as it stands
    k.enotaSoli = EnotaSoli::mgL;
    k.enotaCasa = EnotaCasa::leta;
    k.pravaStena = true;
    k.mejnaPlastPoD = true;
    k.zakon = Zakon::preklop;
    // Takes published units. V_m is converted first because the volume ratio is built from it:
    // limestone gives 2.0 * 36.9e-6 = 7.38e-5, and alfaEs = 4e-7 / 2.0 = 2e-7 m/s.
    auto napolni = [&](double Vm_cm3, double M, double cEq, double D, double k1, double prag, double red) {
        k.molskiVolumen = Vm_cm3 * 1e-6;
        k.molskaMasa = M;
        k.razmerjeVolumnov = cEq * k.molskiVolumen;
        k.difuzijskaKonstanta = D;
        k.alfaEs = k1 / cEq;
        k.pragPreklopa = prag;
        k.redPreklopa = red;
    };
    if (v == Vrsta::apnenec) napolni(36.9, 100.09, 2.0, 1e-9, 4e-7, 0.9, 4);
    if (v == Vrsta::sadra) napolni(74.5, 172.17, 15.4, 1e-9, 4e-5, 0.94, 4.5);
    // NaN marks a constant still to be given. It spreads through any product it enters, so a
    // forgotten one cannot pass for a real value.
    if (v == Vrsta::poljubna) {
        // Nothing of its own: razresi asks the file for every constant.
        k.molskiVolumen = k.molskaMasa = k.razmerjeVolumnov = k.alfaEs = std::numeric_limits<double>::quiet_NaN();
        // With the linear law as the start, a custom rock needs the switch's two constants only
        // when the file asks for the switch.
        k.zakon = Zakon::linearni;
    }
    return k;
}

// The order matters: V_m is settled before c_eq, which is converted with it, and c_eq before the
// surface rate, which is divided by it. Moving a block would mix old and new constants.
std::optional<Kamnina> razresi(const Izbira& iz, const PrivzetoDruzine& druzina, std::string& kljuc,
                               std::string& napaka) {
    const Vrsta vrsta = iz.vrsta.value_or(Vrsta::halit);
    Kamnina k = prednastavitev(vrsta, druzina);
    auto zavrni = [&](const char* kateri, const std::string& kaj) -> std::optional<Kamnina> {
        kljuc = kateri;
        napaka = kaj;
        return std::nullopt;
    };
    if (iz.zakon) k.zakon = *iz.zakon;
    if (iz.enotaSoli) k.enotaSoli = *iz.enotaSoli;
    if (iz.enotaCasa) k.enotaCasa = *iz.enotaCasa;
    if (iz.pravaStena) k.pravaStena = *iz.pravaStena;
    if (iz.mejnaPlastPoD) k.mejnaPlastPoD = *iz.mejnaPlastPoD;
    if (iz.viskoznost) k.viskoznost = *iz.viskoznost;
    if (iz.difuzijskaKonstanta) k.difuzijskaKonstanta = *iz.difuzijskaKonstanta;
    if (iz.pragPreklopa) k.pragPreklopa = *iz.pragPreklopa;
    if (iz.redPreklopa) k.redPreklopa = *iz.redPreklopa;
    if (iz.molskaMasa) k.molskaMasa = *iz.molskaMasa;

    // The surface rate as the preset's k1 before c_eq changes: a new c_eq
    // keeps the rock's k1, not its velocity.
    const double k1Prednastavitve = k.alfaEs * k.cEq();
    if (iz.molskiVolumen) {
        // Read before V_m is replaced, since cEq() divides by it. Limestone given 40 cm3/mol keeps
        // 2 mol/m3, so its ratio becomes 8e-5; halite keeps its ratio of 0.166 instead.
        const double cEqPrej = k.cEq();
        k.molskiVolumen = *iz.molskiVolumen * 1e-6;
        if (vrsta != Vrsta::halit) k.razmerjeVolumnov = cEqPrej * k.molskiVolumen;  // c_eq in mol/m3 stays
    }

    // c_eq: one way at most.
    const bool izTemperature = iz.temperatura || iz.tlakCO2;
    // Temperature and CO2 pressure count as one way together, so giving both is no conflict.
    const int nacinov = (iz.razmerjeVolumnov ? 1 : 0) + (iz.ravnoteznaKoncentracija ? 1 : 0) + (izTemperature ? 1 : 0);
    if (nacinov > 1) {
        // Without a temperature or a pressure, two ways can only be the ratio and the
        // concentration, so the latter is named.
        const char* drugi = izTemperature ? (iz.temperatura ? "temperatura" : "tlakCO2") : "ravnoteznaKoncentracija";
        return zavrni(drugi,
                      "c_eq je podan na dva načina (razmerjeVolumnov, ravnoteznaKoncentracija ali "
                      "temperatura in tlakCO2); podajte enega");
    }
    if (izTemperature && vrsta != Vrsta::apnenec)
        return zavrni(iz.temperatura ? "temperatura" : "tlakCO2",
                      "c_eq iz temperature in tlaka CO2 velja le za kamnino limestone");
    if (iz.razmerjeVolumnov) k.razmerjeVolumnov = *iz.razmerjeVolumnov;
    if (iz.ravnoteznaKoncentracija) k.razmerjeVolumnov = *iz.ravnoteznaKoncentracija * k.molskiVolumen;
    if (izTemperature)
        k.razmerjeVolumnov = ravnotezjeKalcita(iz.temperatura.value_or(10.0), iz.tlakCO2.value_or(0.01)) *
                             k.molskiVolumen;

    // The surface rate: one way at most.
    if (iz.alfaEs && iz.hitrostnaKonstanta)
        return zavrni("hitrostnaKonstanta",
                      "površinska hitrost je podana dvakrat (alfaEs in hitrostnaKonstanta); "
                      "podajte eno");
    // A rate from the file wins. Otherwise a published rock whose c_eq or V_m was given gets its
    // preset k1 divided anew: limestone at c_eq 4 mol/m3 has alfaEs 4e-7 / 4 = 1e-7 m/s, half the
    // preset's. Halite keeps its velocity as it is.
    if (iz.alfaEs)
        k.alfaEs = *iz.alfaEs;
    else if (iz.hitrostnaKonstanta)
        k.alfaEs = *iz.hitrostnaKonstanta / k.cEq();
    else if (vrsta != Vrsta::halit && vrsta != Vrsta::poljubna && nacinov + (iz.molskiVolumen ? 1 : 0) > 0)
        k.alfaEs = k1Prednastavitve / k.cEq();

    // These checks may follow the arithmetic, because until here a missing constant has only
    // produced NaN.
    if (vrsta == Vrsta::poljubna) {
        if (!iz.molskiVolumen) return zavrni("molskiVolumen", "kamnina custom potrebuje molskiVolumen");
        if (nacinov == 0)
            return zavrni("kamnina", "kamnina custom potrebuje c_eq (ravnoteznaKoncentracija ali razmerjeVolumnov)");
        // Molar mass enters only faktorEnote, and there only for mg/L, so a custom rock with its
        // salt as a volume ratio can do without it.
        if (k.enotaSoli == EnotaSoli::mgL && !iz.molskaMasa)
            return zavrni("molskaMasa", "kamnina custom s soljo v mgL potrebuje molskaMasa");
        if (k.zakon != Zakon::prenos && !iz.alfaEs && !iz.hitrostnaKonstanta)
            return zavrni("hitrostnaKonstanta",
                          std::string("zakon ") + ime(k.zakon) + " potrebuje hitrostnaKonstanta ali alfaEs");
        // Kamnina's defaults of 0.9 and 4 are ordinary numbers, not NaN, and would otherwise slip
        // in unnoticed as the custom rock's own.
        if (!iz.pragPreklopa && k.zakon == Zakon::preklop)
            return zavrni("pragPreklopa", "kamnina custom z zakonom switch potrebuje pragPreklopa in redPreklopa");
        if (!iz.redPreklopa && k.zakon == Zakon::preklop)
            return zavrni("redPreklopa", "kamnina custom z zakonom switch potrebuje pragPreklopa in redPreklopa");
        if (!std::isfinite(k.alfaEs)) k.alfaEs = 1.0;  // transport: never used
    }
    // Negated so that NaN is refused too. Gypsum given 14000 mol/m3 would reach 14000 * 74.5e-6 =
    // 1.043 and is turned away.
    if (!(k.razmerjeVolumnov < 1))
        return zavrni(iz.ravnoteznaKoncentracija ? "ravnoteznaKoncentracija" : "razmerjeVolumnov",
                      "c_eq kot razmerje volumnov mora biti manjši od 1");
    return k;
}

// ---------------------------------------------------------------- rate laws

ZakonRaztapljanja zakonKamnine(const Kamnina& k) {
    // Filled by position: the order must follow the members of ZakonRaztapljanja, as swapped
    // doubles would still compile.
    return {k.zakon, k.razmerjeVolumnov, k.alfaEs, k.pragPreklopa, k.redPreklopa};
}

namespace {

// The switch's shape of the surface rate at the undersaturation u.
double oblikaPreklopa(double prag, double red, double u) {
    // The factor us^(1 - red) makes both branches meet at us. With prag 0.9 and red 4, us is 0.1
    // and u = 0.05 gives 1000 * 0.05^4 = 0.00625, an eighth of the linear value.
    const double us = 1 - prag;
    if (u >= us) return u;
    return std::pow(us, 1 - red) * std::pow(u, red);
}

}  // namespace

// Above saturation the linear law turns negative, while the switch stops at 0 and so never raises
// a negative u to a fractional power.
double povrsinskiTok(const ZakonRaztapljanja& z, double cw) {
    const double u = 1 - cw / z.cEq;
    switch (z.zakon) {
        case Zakon::prenos: return 0;
        case Zakon::linearni: return z.alfaEs * z.cEq * u;
        case Zakon::preklop: return u > 0 ? z.alfaEs * z.cEq * oblikaPreklopa(z.prag, z.red, u) : 0;
    }
    return 0;
}

double podnasicenostStene(double a, double alfaEs, double prag, double red, double u0, int* koraki) {
    if (koraki) *koraki = 0;
    const double us = 1 - prag;
    const double uLin = a * u0 / (a + alfaEs);
    // uLin solves the balance as if the linear branch held throughout, and is the answer if it
    // lands on that branch. Below the switch the surface is slower, so the true u is larger: with
    // a = alfaEs, u0 = 0.1, prag 0.9 and red 4, uLin is 0.05 and the root about 0.072.
    if (uLin >= us || red == 1) return uLin;
    // Below the switch: h(u) = K u^n + a u - a u0 = 0, increasing and convex,
    // h(uLin) <= 0 <= h(hi). Newton's steps from the right stay right of the
    // root; the bracket catches what rounding does.
    const double K = alfaEs * std::pow(us, 1 - red);
    double lo = uLin, hi = std::min(us, u0);
    double u = std::min(hi, std::pow(a * u0 / K, 1 / red));  // pure surface control: right of the root
    for (int i = 0; i < 200; ++i) {
        if (koraki) ++*koraki;
        // One power serves both h and its slope, red * K * un1 + a.
        const double un1 = std::pow(u, red - 1);
        const double h = K * un1 * u + a * u - a * u0;
        if (h == 0) return u;
        if (h < 0)
            lo = u;
        else
            hi = u;
        double naslednji = u - h / (red * K * un1 + a);
        // Written negated so that a NaN step also falls back to bisection.
        if (!(naslednji > lo && naslednji < hi)) naslednji = 0.5 * (lo + hi);
        if (std::fabs(naslednji - u) <= 1e-15 * u || hi - lo <= 1e-15 * hi) return naslednji;
        u = naslednji;
    }
    return u;
}

double tokStene(const ZakonRaztapljanja& z, double a, double c, double* cw) {
    auto stena = [&](double v) {
        if (cw) *cw = v;
    };
    switch (z.zakon) {
        case Zakon::prenos: stena(z.cEq); return a * (z.cEq - c);
        case Zakon::linearni: {
            // An infinite a would make the series formula inf / inf; its limit is the surface rate
            // at the bulk concentration.
            if (std::isinf(a)) {
                stena(c);
                return z.alfaEs * (z.cEq - c);
            }
            const double alfa = a * z.alfaEs / (a + z.alfaEs);
            // The wall concentration follows from flux = a (cw - c). With a = alfaEs it lies
            // midway between c and c_eq; a = 0 would divide zero by zero, so the wall is then set
            // saturated.
            stena(a > 0 ? c + alfa * (z.cEq - c) / a : z.cEq);
            return alfa * (z.cEq - c);
        }
        case Zakon::preklop: {
            const double u0 = 1 - c / z.cEq;
            // podnasicenostStene needs positive a, alfaEs and u0, so the other cases end here, NaN
            // among them.
            if (!(u0 > 0) || !(a > 0) || !(z.alfaEs > 0)) {
                stena(u0 > 0 && !(a > 0) ? z.cEq : c);
                return 0;
            }
            // With infinite transfer the wall sees the bulk water, and there is no balance to
            // solve.
            const double u = std::isinf(a) ? u0 : podnasicenostStene(a, z.alfaEs, z.prag, z.red, u0);
            stena(z.cEq * (1 - u));
            // The surface side: no cancellation when the surface controls.
            return z.alfaEs * z.cEq * oblikaPreklopa(z.prag, z.red, u);
        }
    }
    return 0;
}

double dvigKoncentracije(const ZakonRaztapljanja& z, double a, double povrsina, double pretok, double c0) {
    if (z.zakon != Zakon::preklop) {
        const double alfa = z.zakon == Zakon::prenos ? a : a * z.alfaEs / (a + z.alfaEs);
        return (1 - std::exp(-(alfa * povrsina) / pretok)) * (z.cEq - c0);
    }
    if (!(c0 < z.cEq) || !(pretok > 0) || !(povrsina > 0)) return 0;
    // The integration runs over wall area from 0 to povrsina, not over length. The quadrature
    // weight is ignored because only the total rise is wanted.
    const double c = integrirajKanal([&](double c, double) { return tokStene(z, a, c) / pretok; }, c0, z.cEq, povrsina);
    return c - c0;
}

// ---------------------------------------------------------------- boundary layer

double popravekMejnePlasti(double difuzijskaKonstanta, double viskoznost) {
    // Eight times the diffusion constant doubles the factor; eight times the viscosity multiplies
    // it by four.
    return std::cbrt(difuzijskaKonstanta / 1e-9) * std::pow(viskoznost / 1.0e-6, 2.0 / 3.0);
}

// ---------------------------------------------------------------- profile walls

namespace {

// Transfer through the boundary layer of point k (m/s); 0 off the wall.
double prenosTocke(const StenaProfila& s, double D, int k) { return s.tipRasti[k] != 0 ? D / s.Blayer[k] : 0; }

// The linear laws' coefficient of point k's strip: w_k alfa_k; the shipped
// transport's D / (smerniFaktor Blayer) exactly as the shipped models write it.
double koeficientTocke(const StenaProfila& s, const ZakonRaztapljanja& z, double D, int k) {
    if (z.zakon == Zakon::prenos) return D / (s.smerniFaktor[k] * s.Blayer[k]);
    const double a = prenosTocke(s, D, k);
    if (!(a > 0)) return 0;
    // Layer and surface act in series, so the slower one governs: equal a and alfaEs give half of
    // either. The division by smerniFaktor then weighs the strip.
    return (a * z.alfaEs / (a + z.alfaEs)) / s.smerniFaktor[k];
}

}  // namespace

// Works in two passes over one array: rast first collects each point's coefficient or integrated
// flux, then is overwritten by its growth, so a point's entry must be read before it is replaced.
double topljenjeProfila(const StenaProfila& s, const ZakonRaztapljanja& z, double D, double c0, double pretok,
                        double trajanje, double* rast) {
    double* koef = rast;  // the points' coefficients, then their growth
    double vsota = 0;
    if (z.zakon != Zakon::preklop) {
        for (int k = 0; k < s.tock; ++k) {
            koef[k] = koeficientTocke(s, z, D, k);
            if (s.tipRasti[k] != 0) vsota += koef[k];
        }
    } else {
        // Each strip's flux integrated along the conduit (x from 0 to 1).
        for (int k = 0; k < s.tock; ++k) koef[k] = 0;
        const double naPretok = s.povrsina() / pretok;
        // Has a side effect: besides returning the rate it adds each strip's weighted flux to
        // koef. The weights of one Runge-Kutta step, h/6 + h/3 + h/3 + h/6, add up to h, and the
        // call that only sizes the step weighs 0, so nothing is counted twice.
        auto tok = [&](double c, double utez) {
            double skupaj = 0;
            for (int k = 0; k < s.tock; ++k) {
                const double a = prenosTocke(s, D, k);
                if (!(a > 0)) continue;
                const double F = tokStene(z, a, c) / s.smerniFaktor[k];
                skupaj += F;
                koef[k] += utez * F;
            }
            return naPretok * skupaj;
        };
        if (c0 < z.cEq && pretok > 0) {
            const double c = integrirajKanal(tok, c0, z.cEq, 1.0);
            for (int k = 0; k < s.tock; ++k) vsota += koef[k];
            const double volumen = pretok * (c - c0);
            // Dividing by vsota turns the integrals into shares, so the growths times povrsina()
            // add up to rastNaTok * volumen * trajanje, in step with the concentration's rise.
            for (int k = 0; k < s.tock; ++k)
                rast[k] = volumen != 0 ? s.rastNaTok * koef[k] * volumen / (s.povrsina() * vsota) * trajanje : 0;
            return volumen;
        }
        for (int k = 0; k < s.tock; ++k) rast[k] = 0;
        return 0;
    }
    // Transport and linear: the exponential approach to c_eq, as shipped.
    double S = vsota * s.korakVisine;
    // Kept as a separate product: rounding depends on the order, and multiplying the two wall
    // factors first could change the last bit.
    S = S * s.faktorDolzine;
    // The gap to c_eq closes exponentially: S equal to pretok takes up 1 - 1/e of it, about 63 %.
    const double volumen = pretok * ((1 - std::exp(-S / pretok)) * (z.cEq - c0));
    for (int k = 0; k < s.tock; ++k) {
        double r = 0;
        // With no dissolving point S is 0 and so is volumen; the test then avoids 0 / 0.
        if (volumen != 0) r = s.rastNaTok * koef[k] * volumen / S * trajanje;
        rast[k] = r;
    }
    return volumen;
}

// Treats the conduit as one mixed volume: a single concentration, the one leaving it, sets the
// flux of every strip, unlike topljenjeProfila, where it changes along the way.
double topljenjeProfilaKanala(const StenaProfila& s, const ZakonRaztapljanja& z, double D, double c0, double pretok,
                              double trajanje, double* rast) {
    if (z.zakon != Zakon::preklop) {
        double vsota = 0;
        for (int k = 0; k < s.tock; ++k)
            if (s.tipRasti[k] != 0) vsota += koeficientTocke(s, z, D, k);
        double F = vsota * s.korakVisine;
        F = F * s.faktorDolzine;
        F = F / pretok;
        // F compares the wall's transfer with the flow: F = 1 closes half of the gap to c_eq, F =
        // 3 three quarters.
        const double c = c0 + (z.cEq - c0) * F / (F + 1);
        for (int k = 0; k < s.tock; ++k) rast[k] = s.rastNaTok * koeficientTocke(s, z, D, k) * (z.cEq - c) * trajanje;
        return c;
    }
    // c - c0 = povrsina / pretok * sum w_k F_k(c): the left side rises with
    // c, the right side falls, so the difference has one root in [c0, c_eq].
    auto tokTock = [&](double c) {
        double skupaj = 0;
        for (int k = 0; k < s.tock; ++k) {
            const double a = prenosTocke(s, D, k);
            if (a > 0) skupaj += tokStene(z, a, c) / s.smerniFaktor[k];
        }
        return skupaj;
    };
    // Stays at the inflow value when the water is saturated or does not flow.
    double c = c0;
    if (c0 < z.cEq && pretok > 0) {
        const double naPretok = s.povrsina() / pretok;
        // The bracket holds as korenNarascajoce requires: at c0 the function is minus the
        // dissolving term, at c_eq the flux vanishes and c_eq - c0 > 0 is left. If no point
        // dissolves, c0 itself is returned.
        c = korenNarascajoce([&](double x) { return x - c0 - naPretok * tokTock(x); }, c0, z.cEq, 1e-15 * z.cEq);
    }
    for (int k = 0; k < s.tock; ++k) {
        const double a = prenosTocke(s, D, k);
        // The flux is evaluated again at the solved c, so the growths match the concentration
        // returned.
        rast[k] = a > 0 && c < z.cEq ? s.rastNaTok * tokStene(z, a, c) / s.smerniFaktor[k] * trajanje : 0;
    }
    return c;
}

// ---------------------------------------------------------------- the report's precision

double napakaPodnasicenosti(double cEq, double faktor, double u) { return 0.0005 / (u * cEq * faktor); }

}  // namespace kamnina
