// The section geometry shared by both profile drivers and profnet's
// dissolved volume and profile growth.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "odsek.h"
#include "primeri.h"
#include "profnet.h"

namespace {

using odsek::pi;

// The work arrays of one conduit, as the driver allocates them.
struct Odsek : odsek::Delo {
    Odsek() : odsek::Delo(200) {}
    double izvoz = -1;
    profnet::Primer primer;  // step length 50, diffusion 1e-9, saturation 0.166

    int geometrija(double rast, double grobo, odsek::PraviloSosedov pravilo = odsek::PraviloSosedov::odprtiSosedje) {
        return odsek::geometrijaOdseka(rast, profil.data(), tipRasti.data(), kozinusi.data(), sinusi.data(), pji.data(),
                                       Blayer.data(), mokrota.data(), smerniFaktor.data(), x.data(), y.data(), grobo,
                                       pravilo, 200);
    }
    int topi(double rast, double grobo, double koncentracija, double pretok, int neTopimo = 0) {
        return profnet::pogruntejTopljenjeOdseka(rast, *this, grobo, koncentracija, pretok, izvoz, neTopimo, primer);
    }
};

TEST(Azimut, SmeriOdNavpicnoNavzdol) {
    struct Primer {
        double xk, yk, kot;
    };
    const Primer tabela[] = {
        {0, -1, 0},         {1, 0, pi / 2},  {0, 1, pi},          {-1, 0, 3 * pi / 2},  {0, 0, pi},
        {1, 1, 3 * pi / 4}, {1, -1, pi / 4}, {-1, 1, 5 * pi / 4}, {-1, -1, 7 * pi / 4}, {0.5, -2, std::atan2(0.5, 2)},
    };
    for (const Primer& p : tabela) EXPECT_NEAR(odsek::azimut(0, 0, p.xk, p.yk), p.kot, 1e-15) << p.xk << " " << p.yk;
    // The exact constants of the axis directions.
    EXPECT_EQ(odsek::azimut(0, 0, 0, 0), 3.141592653589793);
    EXPECT_EQ(odsek::azimut(2, 1, 3, 1), 1.5707963267948966);
    EXPECT_EQ(odsek::azimut(2, 1, 1, 1), 4.71238898038469);
    EXPECT_EQ(odsek::azimut(2, 1, 2, 0), 0.0);
}

// A rectangle under full water: every wall point a straight wall.
TEST(Geometrija, PravokotnikPodVodo) {
    Odsek o;
    o.profil.assign(200, 1.0);
    const double grobo = 0.001;
    ASSERT_EQ(o.geometrija(250, grobo), 0);
    EXPECT_EQ(o.tipRasti[0], 0);
    EXPECT_EQ(o.tipRasti[1], 3);
    EXPECT_EQ(o.tipRasti[198], 2);
    EXPECT_EQ(o.tipRasti[199], 0);
    for (int k = 2; k <= 197; ++k) EXPECT_EQ(o.tipRasti[k], 1) << k;
    for (int j = 0; j <= 198; ++j) {  // the right wall is vertical
        EXPECT_EQ(o.kozinusi[j], -1) << j;
        EXPECT_EQ(o.sinusi[j], 0) << j;
    }
    EXPECT_EQ(o.x[400], o.x[0]);
    EXPECT_EQ(o.y[400], o.y[0]);
    EXPECT_EQ(o.x[399], -0.5);
    for (int k = 1; k <= 198; ++k) {
        EXPECT_EQ(o.mokrota[k], 1) << k;
        EXPECT_EQ(o.Blayer[k], grobo) << k;
        EXPECT_EQ(o.smerniFaktor[k], 1) << k;
    }
    EXPECT_EQ(o.mokrota[0], 0);
    EXPECT_TRUE(std::isinf(o.Blayer[0]));
    EXPECT_TRUE(std::isinf(o.Blayer[199]));
}

// The same rules on profiles of any point count n: a rectangle under water
// has straight walls at points 1 to n - 2, whose ends close the runs; a notch
// one height step deep (1/n) halves the wet fraction and a ridge makes it 1.5;
// the highest point's direction factor looks at its own height (n - 1)/n.
TEST(Geometrija, VsakoSteviloTock) {
    const double grobo = 1e-4;
    for (const int n : {odsek::kNajmanjTock, 7, 50, 200, 333}) {
        odsek::Delo d(n);
        ASSERT_EQ(d.robov, 2 * n);
        ASSERT_EQ(d.x.size(), std::size_t(2 * n + 1));
        d.profil.assign(n, 1.0);
        ASSERT_EQ(odsek::geometrijaOdseka(n + 1, d, grobo, odsek::PraviloSosedov::odprtiSosedje), 0) << n;
        EXPECT_EQ(d.tipRasti[0], 0) << n;
        EXPECT_EQ(d.tipRasti[1], 3) << n;
        EXPECT_EQ(d.tipRasti[n - 2], 2) << n;
        EXPECT_EQ(d.tipRasti[n - 1], 0) << n;
        for (int k = 2; k <= n - 3; ++k) EXPECT_EQ(d.tipRasti[k], 1) << n << " " << k;
        EXPECT_EQ(d.y[n - 1], (n - 1) / double(n));
        EXPECT_EQ(d.y[n], d.y[n - 1]);  // the top edge
        EXPECT_EQ(d.x[2 * n], d.x[0]);
        for (int k = 1; k <= n - 2; ++k) {
            EXPECT_EQ(d.mokrota[k], 1) << n << " " << k;
            EXPECT_EQ(d.smerniFaktor[k], 1) << n << " " << k;
        }
        EXPECT_NEAR(d.smerniFaktor[n - 1], std::fabs(std::sin((0 + 3 * pi / 2) / 2)), 1e-15) << n;
        // Only the dissolving points carry the wall's transfer.
        EXPECT_NEAR(odsek::prenosStene(d, 1e-9), (n - 2) * 1e-9 / grobo * 0.04, 1e-15 * n) << n;

        if (n < 7) continue;
        const int k = n / 2;
        for (const double zamik : {1.0, -1.0}) {
            d.profil.assign(n, 1.0);
            d.profil[k] = 1.0 + zamik * 2.0 / n;  // half-width one height step out or in
            ASSERT_EQ(odsek::geometrijaOdseka(n + 1, d, grobo, odsek::PraviloSosedov::odprtiSosedje), 0);
            EXPECT_NEAR(d.mokrota[k], zamik > 0 ? 0.5 : 1.5, 1e-9) << n;
        }
    }
}

TEST(Geometrija, TockaNadVodoNeTopi) {
    Odsek o;
    o.profil.assign(200, 1.0);
    ASSERT_EQ(o.geometrija(50, 0.001), 0);
    EXPECT_NE(o.tipRasti[49], 0);
    EXPECT_EQ(o.tipRasti[49], 2);
    for (int k = 50; k < 200; ++k) EXPECT_EQ(o.tipRasti[k], 0) << k;
    EXPECT_TRUE(std::isinf(o.Blayer[50]));
    ASSERT_EQ(o.geometrija(1, 0.001), 0);
    for (int k = 0; k < 200; ++k) EXPECT_EQ(o.tipRasti[k], 0) << k;
}

// A closed point dissolves when a neighbour bulges beyond the chord to the
// point after it; profnet asks for that neighbour and the next to be open,
// profchan does not.
TEST(Geometrija, PraviloSosedov) {
    using odsek::PraviloSosedov;
    struct Primer {
        double p[5];  // widths at k-2 .. k+2
        PraviloSosedov pravilo;
        bool topi;
    };
    const Primer tabela[] = {
        {{0, 0, 0, 0.2, 0.3}, PraviloSosedov::odprtiSosedje, true},
        {{0, 0, 0, 0.2, 0.5}, PraviloSosedov::odprtiSosedje, false},
        {{0.3, 0.2, 0, 0, 0}, PraviloSosedov::odprtiSosedje, true},
        {{0, 0.1, 0, 0, 0}, PraviloSosedov::odprtiSosedje, false},
        {{0, 0.1, 0, 0, 0}, PraviloSosedov::vsiSosedje, true},
        {{0, 0, 0, 0.2, 0.5}, PraviloSosedov::vsiSosedje, false},
        {{0, 0, 0.0001, 0, 0}, PraviloSosedov::vsiSosedje, false},  // at nula a point is closed
        {{0, 0, 0.00011, 0, 0}, PraviloSosedov::odprtiSosedje, true},
    };
    const int k = 100;
    for (const Primer& p : tabela) {
        Odsek o;
        for (int i = 0; i < 5; ++i) o.profil[k - 2 + i] = p.p[i];
        odsek::dolociTipRasti(150, o.profil.data(), o.tipRasti.data(), p.pravilo, 200);
        EXPECT_EQ(o.tipRasti[k] != 0, p.topi) << p.p[0] << " " << p.p[1] << " " << p.p[2] << " " << p.p[3] << " "
                                              << p.p[4] << " " << static_cast<int>(p.pravilo);
        // Under water only.
        odsek::dolociTipRasti(k, o.profil.data(), o.tipRasti.data(), p.pravilo, 200);
        EXPECT_EQ(o.tipRasti[k], 0);
    }
}

// A notch with 45-degree walls halves the wet fraction, a ridge makes it 1.5.
TEST(Geometrija, ZarezaInGreben) {
    const double grobo = 0.001;
    const int k = 100;
    {
        Odsek o;
        o.profil.assign(200, 1.0);
        o.profil[k] = 1.01;
        ASSERT_EQ(o.geometrija(250, grobo), 0);
        EXPECT_NEAR(o.mokrota[k], 0.5, 1e-12);
        EXPECT_NEAR(o.Blayer[k], 2 * grobo, 1e-15);
        EXPECT_NEAR(o.smerniFaktor[k], 1, 1e-12);
    }
    {
        Odsek o;
        o.profil.assign(200, 1.0);
        o.profil[k] = 0.99;
        ASSERT_EQ(o.geometrija(250, grobo), 0);
        EXPECT_NEAR(o.mokrota[k], 1.5, 1e-12);
        EXPECT_NEAR(o.Blayer[k], 2 * grobo / 3, 1e-15);
    }
}

// An outline that leaves a circle without entering it fails the balance check.
TEST(Geometrija, NeuravnotezenObrisJeNapaka) {
    Odsek o;
    o.x.assign(401, 100);
    o.y.assign(401, 100);
    o.x[0] = 0, o.y[0] = 0, o.x[1] = 1, o.y[1] = 0;
    o.kozinusi.assign(400, 0);
    o.sinusi.assign(400, 1);
    o.pji.assign(400, 100);
    o.pji[0] = 0;  // edge 0 is the line Y = 0 through point 0; the exit lies on it, the entry not
    o.tipRasti.assign(200, 0);
    o.tipRasti[0] = 1;
    o.Blayer.assign(200, 0.1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(odsek::mejnaPlast(o.tipRasti.data(), o.kozinusi.data(), o.sinusi.data(), o.pji.data(), o.Blayer.data(),
                                o.mokrota.data(), o.x.data(), o.y.data(), 0.1, 200),
              1);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Prmejkrščenkrvav. Izdale so te zaokrožitvne napake.\n");
}

// A varied section: a narrow slot at the bottom, a widening wall, a bulge.
void razgibanProfil(std::vector<double>& p) {
    for (int k = 0; k < 200; ++k) p[k] = 0.3 + 0.002 * k + 0.05 * std::sin(k / 15.0);
    p[0] = p[1] = 0;
    p[120] = p[121] = 0;  // a closed ledge
}

TEST(Topljenje, PrenosSteneSesteVseTopeceTocke) {
    std::vector<int> tipRasti(200, 0);
    std::vector<double> Blayer(200, 1e-3), smerniFaktor(200, 2);
    EXPECT_EQ(odsek::prenosStene(tipRasti.data(), Blayer.data(), smerniFaktor.data(), 1e-9, 200), 0);
    // Points of every dissolving class count; the closed ones do not.
    tipRasti[10] = 1;
    tipRasti[11] = 2;
    tipRasti[12] = 3;
    Blayer[11] = 4e-3;
    smerniFaktor[12] = 0.5;
    Blayer[50] = 1e-9;  // not dissolving: left out however large its term
    double vsota = 0;
    vsota += 1e-9 / (1e-3 * 2);
    vsota += 1e-9 / (4e-3 * 2);
    vsota += 1e-9 / (1e-3 * 0.5);
    EXPECT_EQ(odsek::prenosStene(tipRasti.data(), Blayer.data(), smerniFaktor.data(), 1e-9, 200), vsota * 0.01 * 2 * 2);
}

TEST(Topljenje, VsotaRastiJe25KratRaztopljenoKratKorak) {
    Odsek o;
    razgibanProfil(o.profil);
    ASSERT_EQ(o.topi(150, 0.0008, 0.02, 0.003), 0);
    ASSERT_GT(o.izvoz, 0);
    double vsota = 0;
    for (int k = 0; k < 200; ++k) {
        vsota += o.rastProfila[k] - o.profil[k];
        if (o.tipRasti[k] == 0) {
            EXPECT_EQ(o.rastProfila[k], o.profil[k]) << k;
        }
    }
    EXPECT_NEAR(vsota, 25 * o.izvoz * 50.0, 1e-9 * 25 * o.izvoz * 50.0);

    // The dissolved volume closes 1 - exp(-S/Q) of the gap to saturation.
    double S = 0;
    for (int k = 0; k < 200; ++k) {
        if (o.tipRasti[k] != 0) S += 1e-9 / (o.smerniFaktor[k] * o.Blayer[k]);
    }
    S = S * 0.01 * 2 * 2;
    EXPECT_DOUBLE_EQ(o.izvoz, 0.003 * (1 - std::exp(-S / 0.003)) * (0.166 - 0.02));
}

TEST(Topljenje, NeTopimoPustiProfilInRaztopljeno) {
    Odsek a, b;
    razgibanProfil(a.profil);
    razgibanProfil(b.profil);
    ASSERT_EQ(a.topi(150, 0.0008, 0.02, 0.003, 0), 0);
    ASSERT_EQ(b.topi(150, 0.0008, 0.02, 0.003, 1), 0);
    EXPECT_EQ(b.rastProfila, b.profil);
    EXPECT_NE(a.rastProfila, a.profil);
    EXPECT_EQ(b.izvoz, a.izvoz);
}

TEST(Topljenje, NasicenaVodaInBrezTopecihTock) {
    {
        Odsek o;
        razgibanProfil(o.profil);
        ASSERT_EQ(o.topi(150, 0.0008, 0.166, 0.003), 0);
        EXPECT_EQ(o.izvoz, 0);
        EXPECT_EQ(o.rastProfila, o.profil);
    }
    {
        Odsek o;  // dry: no point under water, S = 0
        razgibanProfil(o.profil);
        ASSERT_EQ(o.topi(0.5, 0.0008, 0.02, 0.003), 0);
        EXPECT_EQ(o.izvoz, 0);
        EXPECT_EQ(o.rastProfila, o.profil);
    }
}

TEST(Topljenje, MejiVelikegaInMajhnegaPretoka) {
    Odsek o;
    razgibanProfil(o.profil);
    ASSERT_EQ(o.topi(150, 0.0008, 0.02, 1e3), 0);
    double S = 0;
    for (int k = 0; k < 200; ++k) {
        if (o.tipRasti[k] != 0) S += 1e-9 / (o.smerniFaktor[k] * o.Blayer[k]);
    }
    S = S * 0.04;
    EXPECT_NEAR(o.izvoz, S * (0.166 - 0.02), 1e-6 * S);
    ASSERT_EQ(o.topi(150, 0.0008, 0.02, 1e-12), 0);
    EXPECT_NEAR(o.izvoz, 1e-12 * (0.166 - 0.02), 1e-20);
}

}  // namespace
