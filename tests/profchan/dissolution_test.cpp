// profchan's section dissolution: the concentration carried through a conduit
// and the growth with the gap to saturation that is left.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "odsek.h"
#include "primeri.h"
#include "profchan.h"

namespace {

struct Odsek : odsek::Delo {
    profchan::Primer primer;
    Odsek() : odsek::Delo(200) {
        profil.assign(200, 0.8);
        rastProfila.assign(200, -1);
    }
    int topi(double rast, double grobo, double& koncentracija, double pretok) {
        return profchan::pogruntejTopljenjeOdseka(rast, *this, grobo, koncentracija, pretok, primer);
    }
    // S: the transfer sum scaled by 0.04, as the function forms it.
    double S() const {
        double s = 0;
        for (int k = 0; k < 200; ++k) {
            if (tipRasti[k] != 0) s += primer.difuzijskaKonstanta / (Blayer[k] * smerniFaktor[k]);
        }
        return s * 0.01 * 2 * 2;
    }
};

constexpr double kGrobo = 0.0008;

struct Primer {
    const char* ime;
    std::function<void(Odsek&)> profil;
    double rast, vhod;
    // The flow: a number, or (when not positive) chosen so that F = 1.
    double pretok;
    std::function<void(const Odsek&, double izhod)> preveri;
};

TEST(TopljenjeKanala, Primeri) {
    const Primer tabela[] = {
        {"suh kanal", [](Odsek&) {}, 1.0, 0.05, 0.002,
         [](const Odsek& o, double c) {
             EXPECT_EQ(c, 0.05);
             EXPECT_EQ(o.rastProfila, o.profil);
             for (int t : o.tipRasti) EXPECT_EQ(t, 0);
         }},
        {"zaprti sosedje",
         [](Odsek& o) {
             o.profil.assign(200, 0);
             o.profil[99] = 0.1;
         },
         150, 0.0, 0.002,
         [](const Odsek& o, double) {
             // Widths 0, 0.1, 0, 0, 0 at points 98 to 102: point 100 dissolves
             // (profnet's rule would need point 98 open).
             EXPECT_NE(o.tipRasti[100], 0);
             EXPECT_NE(o.tipRasti[99], 0);
             EXPECT_EQ(o.tipRasti[101], 0);
         }},
        {"nasicena voda", [](Odsek&) {}, 150, 0.166, 0.002,
         [](const Odsek& o, double c) {
             EXPECT_EQ(c, 0.166);
             EXPECT_EQ(o.rastProfila, o.profil);
         }},
        {"F = 1", [](Odsek&) {}, 150, 0.0, -1, [](const Odsek&, double c) { EXPECT_DOUBLE_EQ(c, 0.166 / 2); }},
        {"pravokotnik", [](Odsek&) {}, 250, 0.03, 0.002,
         [](const Odsek& o, double c) {
             EXPECT_GT(c, 0.03);
             EXPECT_LT(c, 0.166);
             for (int k = 1; k <= 198; ++k)
                 EXPECT_DOUBLE_EQ(o.rastProfila[k], 0.8 + 90 * 1e-9 / kGrobo * (0.166 - c)) << k;
             EXPECT_EQ(o.rastProfila[0], 0.8);
             EXPECT_EQ(o.rastProfila[199], 0.8);
         }},
        // The case's own constants: a ten times longer step, a faster
        // diffusion, a lower saturation.
        {"pravokotnik s konstantami primera",
         [](Odsek& o) {
             o.primer.trajanjeKoraka = 900;
             o.primer.difuzijskaKonstanta = 2e-9;
             o.primer.razmerjeVolumnov = 0.1;
         },
         250, 0.03, 0.002,
         [](const Odsek& o, double c) {
             EXPECT_GT(c, 0.03);
             EXPECT_LT(c, 0.1);
             for (int k = 1; k <= 198; ++k)
                 EXPECT_DOUBLE_EQ(o.rastProfila[k], 0.8 + 900 * 2e-9 / kGrobo * (0.1 - c)) << k;
         }},
        {"nasicena voda primera", [](Odsek& o) { o.primer.razmerjeVolumnov = 0.1; }, 150, 0.1, 0.002,
         [](const Odsek& o, double c) {
             EXPECT_EQ(c, 0.1);
             EXPECT_EQ(o.rastProfila, o.profil);
         }},
    };
    for (const Primer& p : tabela) {
        SCOPED_TRACE(p.ime);
        Odsek o;
        p.profil(o);
        double pretok = p.pretok;
        if (pretok <= 0) {
            double c = 0;
            ASSERT_EQ(o.topi(p.rast, kGrobo, c, 1.0), 0);
            pretok = o.S();
        }
        double c = p.vhod;
        ASSERT_EQ(o.topi(p.rast, kGrobo, c, pretok), 0);
        p.preveri(o, c);
    }
}

// Fifteen conduits in a row, with flows from a trickle to a flood: the
// concentration rises and never passes saturation.
TEST(TopljenjeKanala, KoncentracijaNikoliNadNasicenjem) {
    for (double pretok : {1e-9, 1e-6, 1e-3, 1.0, 1e3}) {
        Odsek o;
        double c = 0;
        double prej = -1;
        for (int k = 0; k < 15; ++k) {
            ASSERT_EQ(o.topi(150, kGrobo, c, pretok), 0);
            EXPECT_GE(c, prej);
            EXPECT_LE(c, 0.166) << pretok << " " << k;
            prej = c;
        }
    }
}

}  // namespace
