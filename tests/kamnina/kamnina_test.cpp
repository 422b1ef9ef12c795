// The rocks and the rate laws against their closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "izbirakamnine.h"
#include "kamnina.h"
#include "nastavitve.h"
#include "odsek.h"
#include "skupno.h"

namespace {

using kamnina::Kamnina;
using kamnina::Vrsta;
using kamnina::Zakon;
using kamnina::ZakonRaztapljanja;

// Defaults of the profile family. Only halite takes its law from here; limestone and gypsum bring
// their own switch law, whichever family asks.
const kamnina::PrivzetoDruzine kProfil{1e-9, Zakon::prenos};
const kamnina::PrivzetoDruzine kCevi{1.5e-9, Zakon::linearni};

// Presets here start from the profile family, whose law is transport, so a rock that comes out
// with the switch law has overridden the family.
Kamnina preset(Vrsta v) { return kamnina::prednastavitev(v, kProfil); }

// ---------------------------------------------------------------- calcite's c_eq

TEST(Kamnina, RavnotezjeKalcitaIzTemperatureInCO2) {
    // Expected values are held to 1 %. The first two rows agree with the cube root: five times the
    // CO2 gives 1.77 * 5^(1/3) = 3.03.
    struct {
        double tempC, pCO2, cEq;  // mol/m3
    } const primeri[] = {{10, 0.01, 1.77}, {10, 0.05, 3.02}, {25, 0.00035, 0.45}};
    for (const auto& p : primeri)
        EXPECT_NEAR(kamnina::ravnotezjeKalcita(p.tempC, p.pCO2), p.cEq, 0.01 * p.cEq) << p.tempC << " " << p.pCO2;
    // c_eq^3 grows in proportion to pCO2.
    const double r = kamnina::ravnotezjeKalcita(10, 0.08) / kamnina::ravnotezjeKalcita(10, 0.01);
    // Eight times the pressure gives the cube root of 8, exactly 2. The temperature constants
    // cancel in the ratio, so this checks the exponent alone and the tolerance can be tight.
    EXPECT_NEAR(r, 2.0, 1e-12);
    // Colder water holds more calcite.
    EXPECT_GT(kamnina::ravnotezjeKalcita(5, 0.01), kamnina::ravnotezjeKalcita(20, 0.01));
}

// ---------------------------------------------------------------- presets

TEST(Kamnina, PrednastavitveNapolnijoVsakoKonstanto) {
    // The expected k_n follows from k1 (1 - c_s/c_eq)^(1-n). For limestone that is 4e-7 * 0.1^-3 =
    // 4e-4, for gypsum 4e-5 * 0.06^-3.5.
    struct {
        Vrsta v;
        double Vm, cEqMol, k1, kn, mgL;  // m3/mol, mol/m3, mol m-2 s-1, mol m-2 s-1, c_eq in mg/L
    } const primeri[] = {
        {Vrsta::apnenec, 36.9e-6, 2.0, 4e-7, 4e-4, 200.18},
        {Vrsta::sadra, 74.5e-6, 15.4, 4e-5, 4e-5 * std::pow(0.06, -3.5), 2651.4},
    };
    for (const auto& p : primeri) {
        const Kamnina k = preset(p.v);
        EXPECT_DOUBLE_EQ(k.molskiVolumen, p.Vm);
        EXPECT_NEAR(k.cEq(), p.cEqMol, 1e-12 * p.cEqMol);
        // Concentrations are carried as volume of rock per volume of water, c_eq times V_m: for
        // limestone 2.0 * 36.9e-6 = 7.38e-5.
        EXPECT_NEAR(k.razmerjeVolumnov, p.cEqMol * p.Vm, 1e-15);
        EXPECT_NEAR(k.k1(), p.k1, 1e-12 * p.k1);
        EXPECT_NEAR(k.kn(), p.kn, 1e-9 * p.kn);  // k_n continuous at the switch
        // The unit factor is molar mass over molar volume, so multiplying the volume ratio by it
        // cancels V_m. Limestone: 2.0 mol/m3 at 100.09 g/mol gives 200.18 g/m3, which is the same
        // number in mg/L.
        EXPECT_NEAR(k.razmerjeVolumnov * k.faktorEnote(), p.mgL, 0.05);
        // k1 V_m is the retreat speed in m/s with pure water at the wall: 4e-7 * 36.9e-6 =
        // 1.476e-11 for limestone.
        EXPECT_NEAR(k.umikStene(), p.k1 * p.Vm, 1e-12 * p.k1 * p.Vm);
        EXPECT_EQ(k.zakon, Zakon::preklop);
        EXPECT_EQ(k.enotaSoli, kamnina::EnotaSoli::mgL);
        EXPECT_TRUE(k.pravaStena);
    }
    // Limestone retreats 0.47 mm a year at full undersaturation.
    EXPECT_NEAR(preset(Vrsta::apnenec).umikStene() * kamnina::sekundNaLeto * 1000, 0.466, 0.001);
}

TEST(Kamnina, HalitJeDanasnjiModelVsakeDruzine) {
    // Halite has to follow the family it is asked for, in both the diffusion constant and the law.
    // The comparisons are exact because these values are passed through, not computed.
    for (const auto& d : {kProfil, kCevi}) {
        const Kamnina k = kamnina::prednastavitev(Vrsta::halit, d);
        EXPECT_EQ(k.razmerjeVolumnov, 0.166);
        EXPECT_EQ(k.alfaEs, 1.0);
        EXPECT_EQ(k.difuzijskaKonstanta, d.difuzijskaKonstanta);
        EXPECT_EQ(k.zakon, d.zakon);
        // A factor of 1 leaves halite's concentrations as plain volume ratios.
        EXPECT_EQ(k.faktorEnote(), 1.0);
        EXPECT_FALSE(k.pravaStena);
        EXPECT_FALSE(k.mejnaPlastPoD);
        EXPECT_EQ(k.enotaCasa, kamnina::EnotaCasa::sekunde);
    }
    std::string kljuc, napaka;
    // An empty choice names no rock and must resolve to halite, so settings without any rock lines
    // keep working.
    const auto k = kamnina::razresi({}, kCevi, kljuc, napaka);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->razmerjeVolumnov, 0.166);
    EXPECT_EQ(k->alfaEs, 1.0);
}

TEST(Kamnina, VsakoKonstantoLahkoPodamoPosebej) {
    std::string kljuc, napaka;
    kamnina::Izbira iz;
    iz.vrsta = Vrsta::apnenec;
    // Only c_eq is overridden. The volume ratio has to move with it, to 3.0 * 36.9e-6, while the
    // molar volume stays the preset's.
    iz.ravnoteznaKoncentracija = 3.0;
    auto k = kamnina::razresi(iz, kProfil, kljuc, napaka);
    ASSERT_TRUE(k) << napaka;
    EXPECT_NEAR(k->cEq(), 3.0, 1e-12);
    // The stored velocity is k1/c_eq, so it must drop from 4e-7 / 2 = 2e-7 to 4e-7 / 3 = 1.33e-7
    // m/s for k1 to come out unchanged.
    EXPECT_NEAR(k->k1(), 4e-7, 1e-18);  // the rock's k1 stays, its velocity k1/c_eq follows c_eq

    // The choice is emptied first: the c_eq left from above together with temperature and CO2
    // would give c_eq twice, which is refused.
    iz = {};
    iz.vrsta = Vrsta::apnenec;
    iz.temperatura = 10;
    iz.tlakCO2 = 0.05;
    iz.hitrostnaKonstanta = 1e-6;
    iz.redPreklopa = 3;
    iz.zakon = Zakon::linearni;
    k = kamnina::razresi(iz, kProfil, kljuc, napaka);
    ASSERT_TRUE(k) << napaka;
    // The same temperature and pressure as in the second row of the calcite test, where 3.02 is
    // expected.
    EXPECT_NEAR(k->cEq(), 3.0236, 0.001);
    EXPECT_NEAR(k->k1(), 1e-6, 1e-18);
    EXPECT_EQ(k->redPreklopa, 3);
    EXPECT_EQ(k->zakon, Zakon::linearni);

    iz = {};
    iz.vrsta = Vrsta::poljubna;
    // Molar volume is given in cm3/mol and molar mass in g/mol. The ratio is then 50e-6 * 10 =
    // 5e-4 and the unit factor 100 / 50e-6 = 2e6.
    iz.molskiVolumen = 50;
    iz.molskaMasa = 100;
    iz.ravnoteznaKoncentracija = 10;
    iz.alfaEs = 1e-6;
    k = kamnina::razresi(iz, kProfil, kljuc, napaka);
    ASSERT_TRUE(k) << napaka;
    EXPECT_NEAR(k->razmerjeVolumnov, 5e-4, 1e-18);
    EXPECT_EQ(k->alfaEs, 1e-6);
    EXPECT_NEAR(k->faktorEnote(), 2e6, 1e-6);
}

TEST(Kamnina, NasprotujoceSiAliManjkajoceKonstanteImenujejoKljuc) {
    struct Primer {
        kamnina::Izbira iz;
        const char* kljuc;
    };
    // Builds each case from an empty choice, so a case holds just the fields it sets and the
    // reported key can come from nothing else.
    auto izbira = [](auto nastavi) {
        kamnina::Izbira iz;
        nastavi(iz);
        return iz;
    };
    const std::vector<Primer> primeri = {
        {izbira([](auto& i) {
             // Temperature gives c_eq for calcite only, so it is refused for gypsum instead of
             // being ignored.
             i.vrsta = Vrsta::sadra;
             i.temperatura = 10;
         }),
         "temperatura"},
        {izbira([](auto& i) {
             i.vrsta = Vrsta::apnenec;
             // Both keys fix c_eq, one as a volume ratio and the other in mol/m3. Even values that
             // agreed would leave two sources for one constant.
             i.razmerjeVolumnov = 1e-4;
             i.ravnoteznaKoncentracija = 2;
         }),
         "ravnoteznaKoncentracija"},
        {izbira([](auto& i) {
             i.vrsta = Vrsta::apnenec;
             // The surface velocity is k1/c_eq, so with c_eq known these two keys set the same
             // constant.
             i.alfaEs = 1;
             i.hitrostnaKonstanta = 1;
         }),
         "hitrostnaKonstanta"},
        {izbira([](auto& i) {
             // A custom rock has no preset to fall back on, and without a molar volume c_eq in
             // mol/m3 cannot become a volume ratio.
             i.vrsta = Vrsta::poljubna;
             i.ravnoteznaKoncentracija = 1;
         }),
         "molskiVolumen"},
        {izbira([](auto& i) {
             // Here c_eq is missing, but more than one key could supply it, so the rock itself is
             // named.
             i.vrsta = Vrsta::poljubna;
             i.molskiVolumen = 30;
         }),
         "kamnina"},
        {izbira([](auto& i) {
             // The rate is missing. It is demanded although the family's default law is transport
             // and the case names no other law.
             i.vrsta = Vrsta::poljubna;
             i.molskiVolumen = 30;
             i.ravnoteznaKoncentracija = 1;
             i.molskaMasa = 50;
         }),
         "hitrostnaKonstanta"},
        {izbira([](auto& i) {
             // Everything the linear law needs is present. Asking for the switch adds the need for
             // its threshold.
             i.vrsta = Vrsta::poljubna;
             i.molskiVolumen = 30;
             i.ravnoteznaKoncentracija = 1;
             i.molskaMasa = 50;
             i.alfaEs = 1e-6;
             i.zakon = Zakon::preklop;
         }),
         "pragPreklopa"},
        {izbira([](auto& i) {
             // At 36.9e-6 m3/mol this c_eq would be a volume ratio of 1.476, more rock than water.
             i.vrsta = Vrsta::apnenec;
             i.ravnoteznaKoncentracija = 40000;
         }),
         "ravnoteznaKoncentracija"},
    };
    // A refusal has three parts: no rock is returned, the key to blame is named and the message is
    // not empty. The settings reader's messages show the line of that key.
    for (const auto& p : primeri) {
        std::string kljuc, napaka;
        EXPECT_FALSE(kamnina::razresi(p.iz, kProfil, kljuc, napaka)) << p.kljuc;
        EXPECT_EQ(kljuc, p.kljuc);
        EXPECT_FALSE(napaka.empty());
    }
}

TEST(Kamnina, ImenaVNastavitvah) {
    // Writing a name and reading it back must give the same value, so a rock or law added to one
    // direction only fails here.
    for (Vrsta v : {Vrsta::halit, Vrsta::apnenec, Vrsta::sadra, Vrsta::poljubna})
        EXPECT_EQ(kamnina::vrstaIzImena(kamnina::ime(v)), v);
    for (Zakon z : {Zakon::prenos, Zakon::linearni, Zakon::preklop})
        EXPECT_EQ(kamnina::zakonIzImena(kamnina::ime(z)), z);
    EXPECT_EQ(kamnina::vrstaIzImena("limestone"), Vrsta::apnenec);
    // An unknown word gives an empty result, not a default rock.
    EXPECT_FALSE(kamnina::vrstaIzImena("granite"));
    EXPECT_EQ(kamnina::enotaSoliIzImena("mgL"), kamnina::EnotaSoli::mgL);
    EXPECT_EQ(kamnina::enotaCasaIzImena("years"), kamnina::EnotaCasa::leta);
}

// ---------------------------------------------------------------- the wall's flux

ZakonRaztapljanja apnenec() { return kamnina::zakonKamnine(preset(Vrsta::apnenec)); }

TEST(ZakonRaztapljanja, LinearniZakonJeZaporedjePrenosaInPovrsine) {
    ZakonRaztapljanja z = apnenec();
    // The limestone preset carries the switch law, so the law is replaced while c_eq and the
    // surface velocity stay.
    z.zakon = Zakon::linearni;
    // Limestone's surface velocity is 2e-7 m/s, so the range runs from transport control to
    // surface control. At a = 2e-7 the two resistances are equal and the combined velocity is
    // 1e-7.
    for (double a : {1e-9, 2e-7, 1e-5, 1.0})
        for (double u0 : {1.0, 0.5, 0.05}) {
            const double c = z.cEq * (1 - u0);
            double cw = 0;
            const double F = kamnina::tokStene(z, a, c, &cw);
            // (c_eq - c) / (c_eq/k1 + delta/D) in volume units.
            EXPECT_NEAR(F, (z.cEq - c) / (1 / z.alfaEs + 1 / a), 1e-12 * F);
            // The flux through the boundary layer must equal the surface rate at the wall's
            // concentration cw. The absolute term is for large a, where cw - c is a tiny
            // difference of two close numbers and loses digits.
            EXPECT_NEAR(a * (cw - c), kamnina::povrsinskiTok(z, cw), 1e-9 * F + 1e-15 * a * z.cEq);
        }
}

TEST(ZakonRaztapljanja, PreklopUravnoteziPrenosInPovrsinoNaSteni) {
    const ZakonRaztapljanja z = apnenec();
    int najvecKorakov = 0;
    // The undersaturations lie on both sides of the switch at 0.1 and on it, so the root is sought
    // in the linear part, in the power part and where they meet.
    for (double razmerje : {1e-4, 1e-2, 0.3, 1.0, 3.0, 100.0, 1e4})  // a / alfaEs: surface ... transport control
        for (double u0 : {1.0, 0.3, 0.11, 0.1, 0.05, 1e-3, 1e-6}) {
            const double a = razmerje * z.alfaEs;
            const double c = z.cEq * (1 - u0);
            double cw = 0;
            const double F = kamnina::tokStene(z, a, c, &cw);
            const double R = kamnina::povrsinskiTok(z, cw);
            EXPECT_GT(F, 0);
            EXPECT_NEAR(F, R, 1e-10 * F) << razmerje << " " << u0;
            // This tolerance is looser than the one on the surface rate: with fast transport cw
            // nearly equals c, and their rounded difference is multiplied by a large a.
            EXPECT_NEAR(a * (cw - c), F, 1e-7 * F + 1e-13 * a * z.cEq) << razmerje << " " << u0;
            // The wall's water lies between the stream and saturation; outside that range one of
            // the two fluxes would change sign.
            EXPECT_GE(cw, c);
            EXPECT_LE(cw, z.cEq);
            int koraki = 0;
            // The flux function does not report its iterations, so the wall solver is called
            // directly with the same inputs to count them.
            kamnina::podnasicenostStene(a, z.alfaEs, z.prag, z.red, u0, &koraki);
            najvecKorakov = std::max(najvecKorakov, koraki);
        }
    EXPECT_LE(najvecKorakov, 60);
}

TEST(ZakonRaztapljanja, PreklopJeZveznInPadaZNasicenostjo) {
    const ZakonRaztapljanja z = apnenec();
    // The surface rate meets itself at c_s.
    const double cs = z.prag * z.cEq;
    // The two branches of the law are evaluated just below and just above c_s. A k_n that did not
    // match k1 would show as a jump.
    EXPECT_NEAR(kamnina::povrsinskiTok(z, cs * (1 - 1e-12)), kamnina::povrsinskiTok(z, cs * (1 + 1e-12)),
                1e-9 * kamnina::povrsinskiTok(z, cs));
    // k4 (1 - c/c_eq)^4 beyond it.
    EXPECT_NEAR(kamnina::povrsinskiTok(z, 0.95 * z.cEq), 4e-4 * 36.9e-6 * std::pow(0.05, 4), 1e-22);
    // The wall's flux falls as c rises, under every balance.
    for (double a : {1e-8, 1e-6, 1e-4}) {
        double prej = INFINITY;
        // The undersaturation shrinks by a fifth each time, from pure water past the switch at 0.1
        // down to 1e-5, and the flux must fall strictly at every step.
        for (double u0 = 1.0; u0 > 1e-5; u0 *= 0.8) {
            const double F = kamnina::tokStene(z, a, z.cEq * (1 - u0));
            EXPECT_LT(F, prej);
            prej = F;
        }
    }
    // The limits: no transfer, no flux; an infinite transfer, the surface rate at c.
    EXPECT_EQ(kamnina::tokStene(z, 0, 0), 0);
    // The product a (cw - c) is infinity times zero here, so the limit has to come from the
    // surface rate itself, and exactly.
    EXPECT_EQ(kamnina::tokStene(z, INFINITY, 0.5 * z.cEq), kamnina::povrsinskiTok(z, 0.5 * z.cEq));
    EXPECT_EQ(kamnina::tokStene(z, 1e-5, z.cEq * 1.01), 0);  // supersaturated: neither way
}

// ---------------------------------------------------------------- along a conduit

TEST(ZakonRaztapljanja, VzdolzKanalaProtiZaprtimOblikam) {
    // Linear law: c_eq (1 - exp(-alfa A / Q)).
    ZakonRaztapljanja z = apnenec();
    z.zakon = Zakon::linearni;
    // These numbers make alfa A / Q about 1.31, so the water reaches some 73 % of c_eq and the
    // curve of the exponential is tested, not just its start.
    const double a = 1e-5, Q = 3e-4, A = 2000;
    const double alfa = a * z.alfaEs / (a + z.alfaEs);
    EXPECT_NEAR(kamnina::dvigKoncentracije(z, a, A, Q, 0), z.cEq * (1 - std::exp(-alfa * A / Q)), 1e-15);

    // Order n under surface control, from beyond the switch:
    // u^(1-n) = u0^(1-n) + (n - 1) (alfaEs / Q) (1 - c_s/c_eq)^(1-n) A.
    z = apnenec();
    // The entry undersaturation 0.08 is already below 0.1, so the power law holds all along. With
    // n = 4 it reads u^-3 = 1953 + 2 A2; at A2 = 1000 that gives u = 0.0632.
    for (double A2 : {10.0, 1e3, 1e5, 1e7}) {
        const double u0 = 0.08;
        const double dc = kamnina::dvigKoncentracije(z, INFINITY, A2, Q, z.cEq * (1 - u0));
        // The function returns the rise of concentration, not the outlet value, so the rise is
        // taken off the entry undersaturation.
        const double u = u0 - dc / z.cEq;
        const double pricakovano = std::pow(std::pow(u0, 1 - z.red) +
                                                (z.red - 1) * z.alfaEs / Q * std::pow(1 - z.prag, 1 - z.red) * A2,
                                            1 / (1 - z.red));
        EXPECT_NEAR(u, pricakovano, 1e-6 * pricakovano) << A2;
    }
    // Entering undersaturated: exponential to the switch, then the power law.
    const double As = std::log(1.0 / (1 - z.prag)) * Q / z.alfaEs;  // where c reaches c_s
    // The switch comes after ln(10) * 3e-4 / 2e-7 = 3454 m2. Another 1e6 m2 then gives u^-3 = 1000
    // * 2001, so u is about 0.0079. A wrong split between the two laws would shift this.
    const double dc = kamnina::dvigKoncentracije(z, INFINITY, As + 1e6, Q, 0);
    const double u = 1 - dc / z.cEq;
    const double pricakovano = std::pow(std::pow(1 - z.prag, 1 - z.red) * (1 + (z.red - 1) * z.alfaEs / Q * 1e6),
                                        1 / (1 - z.red));
    EXPECT_NEAR(u, pricakovano, 1e-5 * pricakovano);
    // Water at c_eq takes nothing up.
    EXPECT_EQ(kamnina::dvigKoncentracije(z, 1e-5, 100, Q, z.cEq), 0);
}

TEST(ZakonRaztapljanja, MejnaPlastPoD) {
    // At these reference values the correction is exactly 1. It then grows with the cube root of
    // the first argument and the 2/3 power of the second.
    EXPECT_EQ(kamnina::popravekMejnePlasti(1e-9, 1e-6), 1.0);
    EXPECT_NEAR(kamnina::popravekMejnePlasti(1.5e-9, 1e-6), std::cbrt(1.5), 1e-15);
    EXPECT_NEAR(kamnina::popravekMejnePlasti(1e-9, 1.31e-6), std::pow(1.31, 2.0 / 3.0), 1e-15);
}

// ---------------------------------------------------------------- profile walls

// A section 0.3 m wide, under 1.2 m of water, through odsek's geometry.
struct Prerez : odsek::Delo {
    explicit Prerez(double grobo = 0.002) : odsek::Delo(200) {
        // The width varies by up to 6 mm in a repeating pattern, so the wall is not a plain
        // vertical line.
        for (int k = 0; k < tock; ++k) profil[k] = 0.3 + 0.001 * (k % 7);
        // A failed check in a constructor is reported but does not stop the test, so later
        // failures may stem from this one.
        EXPECT_EQ(odsek::geometrijaOdseka(120.5, *this, grobo, odsek::PraviloSosedov::odprtiSosedje), 0);
    }
    // The wall refers to this section's arrays through pointers, so the section must outlive it.
    kamnina::StenaProfila stena(double faktorDolzine = kamnina::kFaktorDolzine, double rastNaTok = 1) const {
        return {tipRasti.data(), Blayer.data(), smerniFaktor.data(), tock, kamnina::kKorakVisine,
                faktorDolzine,   rastNaTok};
    }
};

TEST(StenaProfila, PrenosNaDanasnjiSteniJeDanasnjaFormula) {
    const Prerez d;
    const double D = 1e-9, ceq = 0.166, Q = 5e-4, T = 50, c0 = 0.03;
    ZakonRaztapljanja z;  // halite, transport
    // profnet as shipped.
    const double S = odsek::prenosStene(d, D);
    const double volumen = Q * ((1 - std::exp(-S / Q)) * (ceq - c0));
    std::vector<double> rast(200);
    // Equality is exact, so even a regrouping of the arithmetic that changes the last bit fails.
    // Keep the order of operations when touching either side.
    EXPECT_EQ(kamnina::topljenjeProfila(d.stena(), z, D, c0, Q, T, rast.data()), volumen);
    for (int k = 0; k < 200; ++k)
        EXPECT_EQ(rast[k], volumen != 0 ? D / (d.smerniFaktor[k] * d.Blayer[k]) * volumen / S * T : 0) << k;
    // profchan as shipped.
    double F = S / Q;
    // The channel model is one mixed reach: Q (c - c0) = S (c_eq - c). With F = S/Q the rise is
    // the share F / (F + 1) of c_eq - c0.
    F = (ceq - c0) * F / (F + 1);
    const double c = c0 + F;
    // Unlike the profile function, which returns dissolved volume per second, this one returns the
    // outlet concentration.
    EXPECT_EQ(kamnina::topljenjeProfilaKanala(d.stena(), z, D, c0, Q, 90, rast.data()), c);
    for (int k = 0; k < 200; ++k) EXPECT_EQ(rast[k], D / (d.Blayer[k] * d.smerniFaktor[k]) * (ceq - c) * 90) << k;
}

TEST(StenaProfila, KamnitaBilancaNaPraviSteni) {
    // With the real wall the width gained times the height step times the
    // length is the dissolved volume, for every law and both models.
    const Prerez d;
    const double L = 7.5, Q = 5e-4, T = kamnina::sekundNaLeto;
    const double D = 1e-9;
    for (Zakon zakon : {Zakon::prenos, Zakon::linearni, Zakon::preklop}) {
        ZakonRaztapljanja z = apnenec();
        z.zakon = zakon;
        // The section has a left and a right wall: the dissolving area counts the length twice,
        // and the width grows by twice one wall's retreat.
        const auto s = d.stena(2 * L, 2);
        std::vector<double> rast(200);
        const double c0 = 0.5 * z.cEq;
        const double volumen = kamnina::topljenjeProfila(s, z, D, c0, Q, T, rast.data());
        double ploscina = 0;
        for (double r : rast) ploscina += r * kamnina::kKorakVisine;
        // Without this a wall that dissolves nothing would pass the balance as 0 = 0.
        EXPECT_GT(volumen, 0);
        EXPECT_NEAR(ploscina * L, volumen * T, 1e-9 * volumen * T) << kamnina::ime(zakon);

        const double c = kamnina::topljenjeProfilaKanala(s, z, D, c0, Q, T, rast.data());
        ploscina = 0;
        for (double r : rast) ploscina += r * kamnina::kKorakVisine;
        EXPECT_GT(c, c0);
        // The channel function gives a concentration, so the dissolved volume is the rise times
        // flow times time.
        EXPECT_NEAR(ploscina * L, Q * (c - c0) * T, 1e-9 * Q * (c - c0) * T) << kamnina::ime(zakon);
    }
}

TEST(StenaProfila, PreklopNaSteniSeUjemaZLinearnimPredPragom) {
    // Water far from c_s: the switch is the linear law. profnet's conduit
    // integral and the exponential agree; profchan's implicit balance holds.
    const Prerez d;
    ZakonRaztapljanja lin = apnenec(), prek = apnenec();
    lin.zakon = Zakon::linearni;
    const auto s = d.stena(2 * 3.0, 2);
    std::vector<double> r1(200), r2(200);
    const double Q = 1e-6, c0 = 0.1 * lin.cEq;  // a slow stream: a large rise, but still below c_s
    const double v1 = kamnina::topljenjeProfila(s, lin, 1e-9, c0, Q, 1, r1.data());
    const double v2 = kamnina::topljenjeProfila(s, prek, 1e-9, c0, Q, 1, r2.data());
    // The comparison means something only while the outlet is still below c_s, so the test stops
    // here if it is not.
    ASSERT_LT(c0 + v1 / Q, prek.prag * prek.cEq);
    // The rise must also be large enough for the two ways of integrating along the conduit to
    // differ if one were wrong.
    EXPECT_GT(v1 / Q, 0.01 * lin.cEq);
    EXPECT_NEAR(v2, v1, 1e-6 * v1);
    for (int k = 0; k < 200; ++k) EXPECT_NEAR(r2[k], r1[k], 1e-6 * r1[k] + 1e-300);

    const double c = kamnina::topljenjeProfilaKanala(s, prek, 1e-9, c0, Q, 1, r2.data());
    double vsota = 0;
    for (double r : r2) vsota += r;
    // The growth counts both walls and the step is 1 s, so half of it is the flux at each point.
    // Times the area per point over Q it must give the rise.
    EXPECT_NEAR(c - c0, s.povrsina() / Q * vsota / 2, 1e-9 * (c - c0));
}

// ---------------------------------------------------------------- the report's precision

TEST(NatancnostPorocila, TriDecimalkeBlizuNasicenja) {
    // At 1 - c/c_eq = 0.01 three printed decimals leave of the undersaturation:
    const double u = 0.01;
    const Kamnina a = preset(Vrsta::apnenec), s = preset(Vrsta::sadra);
    // The error is half of the last printed decimal over c_eq u in the printed unit: 0.0005 / (1 *
    // 0.01) = 0.05.
    const double razmerjeNasicenosti = kamnina::napakaPodnasicenosti(1, 1, u);              // c/c_eq in 0 ... 1
    // As a volume ratio c_eq is 7.38e-5, so the same half decimal is some 680 times the
    // undersaturation itself.
    const double volumenApnenca = kamnina::napakaPodnasicenosti(a.razmerjeVolumnov, 1, u);  // as a volume ratio
    const double mgLApnenca = kamnina::napakaPodnasicenosti(a.razmerjeVolumnov, a.faktorEnote(), u);
    const double mgLSadre = kamnina::napakaPodnasicenosti(s.razmerjeVolumnov, s.faktorEnote(), u);
    EXPECT_NEAR(razmerjeNasicenosti, 0.05, 1e-12);  // 5 %: 20 % of an order-4 rate
    EXPECT_GT(volumenApnenca, 1);                   // nothing left: c_eq itself prints as 0.000
    EXPECT_LT(mgLApnenca, 3e-4);                    // 0.025 %
    EXPECT_LT(mgLSadre, 2e-5);
}

}  // namespace

// ---------------------------------------------------------------- the settings file

namespace {

TEST(NastavitveKamnine, SlabeVrednostiInSporiImenujejoVrstico) {
    struct Primer {
        const char* besedilo;
        const char* sporocilo;  // "" when the rock is made
    };
    // Two kinds of message are expected. A bad word or a value out of range is found while the
    // line is read; a clash or a missing constant is found later and also names the key.
    const Primer primeri[] = {
        {"kamnina = limestone\ntlakCO2 = 0.05\ntemperatura = 12\n", ""},
        {"kamnina = granite\n",
         "V vrstici 1 datoteke n.txt ni ene od besed halite, limestone, gypsum, custom za "
         "kamnina: kamnina = granite"},
        {"kamnina = limestone\ntlakCO2 = 2\n",
         "V vrstici 2 datoteke n.txt ni vrednosti za tlakCO2 od 1e-06 do 1: "
         "tlakCO2 = 2"},
        {"pragPreklopa = 1\n",
         "V vrstici 1 datoteke n.txt ni vrednosti za pragPreklopa od 0 do 0.999999: "
         "pragPreklopa = 1"},
        {"redPreklopa = 0.5\n", "V vrstici 1 datoteke n.txt ni vrednosti za redPreklopa od 1 do 20: redPreklopa = 0.5"},
        {"temperatura = 95\n", "V vrstici 1 datoteke n.txt ni vrednosti za temperatura od 0 do 90: temperatura = 95"},
        {"pravaStena = 2\n", "V vrstici 1 datoteke n.txt ni vrednosti za pravaStena od 0 do 1: pravaStena = 2"},
        {"enotaSoli = ppm\n", "V vrstici 1 datoteke n.txt ni ene od besed volume, mgL za enotaSoli: enotaSoli = ppm"},
        {"# gypsum\nkamnina = gypsum\ntemperatura = 10\n",
         "V vrstici 3 datoteke nastavitve.txt (ključ temperatura): c_eq iz temperature in tlaka CO2 velja le za "
         "kamnino limestone."},
        {"kamnina = custom\nmolskiVolumen = 30\n",
         "V vrstici 1 datoteke nastavitve.txt (ključ kamnina): kamnina custom potrebuje c_eq "
         "(ravnoteznaKoncentracija ali razmerjeVolumnov)."},
        {"razmerjeVolumnov = 0.1\nravnoteznaKoncentracija = 3\n",
         "V vrstici 2 datoteke nastavitve.txt (ključ ravnoteznaKoncentracija): c_eq je podan na dva načina "
         "(razmerjeVolumnov, ravnoteznaKoncentracija ali temperatura in tlakCO2); podajte enega."},
    };
    skupno::ZacasnaMapa mapa;
    for (const Primer& p : primeri) {
        const std::string ime = mapa / "n.txt";
        skupno::zapisi(ime, p.besedilo);
        // Each case gets a fresh reader, so no key carries over from the case before.
        casefiles::Nastavitve n(casefiles::kljuciProfnet());
        std::string napaka = n.preberi(ime);
        // The rock is resolved only when every line was readable, so a reading error is never
        // hidden by a later one.
        if (napaka.empty()) {
            kamnina::Kamnina k;
            napaka = casefiles::preberiKamnino(n, k);
        }
        // The reader names the file as it was given.
        if (const auto z = napaka.find(ime); z != std::string::npos) napaka.replace(z, ime.size(), "n.txt");
        EXPECT_EQ(napaka, p.sporocilo) << p.besedilo;
    }
}

}  // namespace
