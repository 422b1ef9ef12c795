// The floor of a section: its strip in the wall's sums, the descent carried
// under the profile with whole-step shifts, and the conduits' lowered offsets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dno.h"
#include "odsek.h"

namespace {

constexpr double h = 0.01;  // the profile's height step (m)

odsek::Dna enoDno(double odmik) {
    odsek::Dna d;
    d.vhod = {odmik};
    d.izhod = {odmik};
    d.ostanek = {0};
    d.spust = {0};
    d.premikov = {0};
    d.izgubaVrha = {0};
    return d;
}

TEST(Dno, EnakomernoVrezovanjeJeKnjigovodstvo) {
    // A slot 0.1 m wide; the water stands D above the real floor, and every
    // wet wall point and the floor retreat by r a step (a uniform transfer).
    // The fake engine measures the depth from the conduit's invert, which
    // lies premikov steps below where it started. Then, for every level in
    // space: its width gains twice the retreat for every step it was a wall
    // point under water; the floor's descent is the retreat summed; and the
    // section's rock (the profile's area, the floor times the remainder under
    // it, the dropped top void) grows by exactly what the steps dissolved.
    const int tock = 60, korakov = 690;
    const double sirina = 0.1, D = 0.055, r = 0.0013;
    std::vector<double> p(tock, sirina);
    odsek::Dna dno = enoDno(5.0);
    // Widths per level in space (level j at height j h over the first floor,
    // j from -korakov to tock), the steps each level was a wet wall point.
    const int odmik = 1000;
    std::vector<int> mokrihKorakov(odmik + tock, 0);
    double raztopljeno = 0, ploscinaZacetek = 0;
    for (double w : p) ploscinaZacetek += w * h;
    for (int s = 0; s < korakov; ++s) {
        const double dnoVProstoru = -s * r;  // the real floor
        const double invert = -dno.premikov[0] * h;
        const double rast = (dnoVProstoru + D - invert) / h;  // the depth in profile steps
        std::vector<double> nova = p;
        for (int k = 1; k < tock - 1; ++k)
            if (rast > k) {
                nova[k] += 2 * r;
                raztopljeno += 2 * r * h;
                ++mokrihKorakov[static_cast<std::size_t>(odmik + k - dno.premikov[0])];
            }
        raztopljeno += sirina * r;
        odsek::spustiDno(dno, 0, r, nova.data(), tock, h);
        p = nova;
        ASSERT_NEAR(-dno.premikov[0] * h - dno.ostanek[0], -(s + 1) * r, 1e-12) << s;
        ASSERT_GE(dno.ostanek[0], 0);
        ASSERT_LT(dno.ostanek[0], h);
    }
    EXPECT_NEAR(dno.spust[0], korakov * r, 1e-12);
    EXPECT_EQ(dno.premikov[0], static_cast<int>(std::floor(korakov * r / h + 1e-9)));
    // Each level keeps its place in space: point k is level k - premikov.
    int polnih = 0;
    for (int k = 0; k < tock; ++k) {
        const int j = odmik + k - dno.premikov[0];
        EXPECT_NEAR(p[k], sirina + 2 * r * mokrihKorakov[static_cast<std::size_t>(j)], 1e-12) << k;
        // A level the water passed over whole was a wet wall point while
        // the floor went from one step below it to D below it: (D - h) / r
        // steps, within one step.
        if (k >= 1 && k * h > D + h) {
            EXPECT_NEAR(p[k] - sirina, 2 * (D - h), 2 * r + 1e-12) << k;
            ++polnih;
        }
    }
    EXPECT_GE(polnih, 10);
    double ploscina = 0;
    for (double w : p) ploscina += w * h;
    EXPECT_NEAR(ploscina + sirina * dno.ostanek[0] + dno.izgubaVrha[0] - ploscinaZacetek, raztopljeno,
                1e-12 * raztopljeno);
}

TEST(Dno, PremikObdrziTockeInRazmik) {
    // A descent of 2.5 steps: two shifts, the new lowest points as wide as
    // the floor, the rest moved up by two points, the top two dropped.
    std::vector<double> p = {0.2, 0.3, 0.4, 0.5, 0.6, 0.7};
    odsek::Dna dno = enoDno(1.0);
    odsek::spustiDno(dno, 0, 2.5 * h, p.data(), 6, h);
    EXPECT_EQ(p, (std::vector<double>{0.2, 0.2, 0.2, 0.3, 0.4, 0.5}));
    EXPECT_EQ(dno.premikov[0], 2);
    EXPECT_NEAR(dno.ostanek[0], 0.5 * h, 1e-15);
    EXPECT_NEAR(dno.izgubaVrha[0], (0.7 + 0.6) * h, 1e-15);
}

TEST(Dno, DnoJeTrakSSirinoDna) {
    // A wide box under water: the floor dissolves, its strip as wide as the
    // floor (direction factor 2 h / width), its boundary layer that of a
    // flat floor (the whole half circle wet) while the layer is thinner than
    // half the floor; dry or closed it stays as it was.
    const int tock = 20;
    const struct {
        double sirina, rast;
        bool topi;
    } primeri[] = {{0.8, 5.0, true}, {0.8, 0.0, false}, {0.5e-4, 5.0, false}};
    for (const auto& c : primeri) {
        odsek::Delo d(tock);
        for (double& w : d.profil) w = c.sirina;
        const double B = 0.002;
        ASSERT_EQ(odsek::geometrijaOdseka(c.rast, d, B, odsek::PraviloSosedov::vsiSosedje), 0);
        ASSERT_EQ(d.tipRasti[0], 0);
        const double faktorPrej = d.smerniFaktor[0];
        ASSERT_EQ(odsek::dnoOdseka(c.rast, d, B, h), 0);
        if (!c.topi) {
            EXPECT_EQ(d.tipRasti[0], 0) << c.sirina << " " << c.rast;
            EXPECT_EQ(d.smerniFaktor[0], faktorPrej);
            continue;
        }
        EXPECT_EQ(d.tipRasti[0], 1);
        EXPECT_DOUBLE_EQ(d.smerniFaktor[0], 2 * h / c.sirina);
        EXPECT_NEAR(d.mokrota[0], 1.0, 1e-12);
        EXPECT_NEAR(d.Blayer[0], B, 1e-15);
    }
}

TEST(Dno, OzkoDnoImaDebelejsoPlast) {
    // In a slot narrower than the layer the walls take part of the circle:
    // a wet fraction below 1 and a thicker layer than a flat floor's.
    odsek::Delo d(20);
    for (double& w : d.profil) w = 0.004;
    const double B = 0.01;
    ASSERT_EQ(odsek::geometrijaOdseka(5.0, d, B, odsek::PraviloSosedov::vsiSosedje), 0);
    ASSERT_EQ(odsek::dnoOdseka(5.0, d, B, h), 0);
    EXPECT_LT(d.mokrota[0], 0.9);
    EXPECT_GT(d.Blayer[0], B / 0.9);
}

TEST(Dno, OdmikiKanalaSeZnizajo) {
    const struct {
        double vhod, izhod;
        int premikov;
        const char* vrstica;
        const char* nova;  // nullptr: the step fails
    } primeri[] = {
        {1.0, 1.5, 30, "7 3 4 100.5 0.02 1 1.5 0 0\n", "7 3 4 100.5 0.02 0.7 1.2 0 0\n;;dno 0.3125 0.0078125 30 0\n"},
        {1.0, 1.0, 100, "7\t3\t4\t100.5\t0.02\t1\t1\t0\t0\n",
         "7 3 4 100.5 0.02 0 0 0 0\n;;dno 0.3125 0.0078125 100 0\n"},
        {1.0, 2.0, 101, "7 3 4 100.5 0.02 1 2 0 0\n", nullptr},
        {1.0, 1.0, 0, "7 3 4 100.5 0.02 1\n", nullptr},
    };
    for (const auto& c : primeri) {
        odsek::Dna dno = enoDno(0);
        dno.spust = {0.3125};
        dno.ostanek = {0.0078125};
        dno.vhod = {c.vhod};
        dno.izhod = {c.izhod};
        dno.premikov = {c.premikov};
        testing::internal::CaptureStdout();
        const auto nova = odsek::vrsticaKanala(dno, 0, c.vrstica, h);
        const std::string izpis = testing::internal::GetCapturedStdout();
        if (c.nova) {
            ASSERT_TRUE(nova.has_value()) << izpis;
            EXPECT_EQ(*nova, c.nova);
            EXPECT_EQ(izpis, "");
        } else {
            EXPECT_FALSE(nova.has_value());
            EXPECT_NE(izpis.find(" 7"), std::string::npos) << izpis;  // names the conduit
        }
    }
}

}  // namespace
