// profchan's readers: the case's settings and sizes, the inflow series, the
// curves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casefiles.h"
#include "primer_kanala.h"
#include "primeri.h"
#include "profchan.h"

namespace {

using primeri::ZacasnaMapa;

// Without a settings file every value is case 12's; the key table and the
// struct agree on them. With every key given, each lands in its field.
TEST(NastavitveKanala, PrivzeteInPodane) {
    ZacasnaMapa m;
    const profchan::Primer privzeto;
    profchan::Primer p;
    p.stFajla = -1;
    p.steviloLinkov = 3;  // a size, not a setting: reading the settings keeps it
    ASSERT_EQ(primeri::vMapi(m.pot(), [&] { return profchan::preberiNastavitvePrimera(p); }), 0);
    EXPECT_EQ(p.stFajla, 12);
    EXPECT_EQ(p.stKorakov, 15001);
    EXPECT_EQ(p.naKolikoKorakovSeShrani, 5000);
    EXPECT_EQ(p.fazaShranjevanja, 0);
    EXPECT_EQ(p.trajanjeKoraka, 90.0);
    EXPECT_EQ(p.difuzijskaKonstanta, 1e-9);
    EXPECT_EQ(p.razmerjeVolumnov, 0.166);
    EXPECT_EQ(p.tockProfila, 200);
    EXPECT_EQ(p.stKorakov, privzeto.stKorakov);
    EXPECT_EQ(p.trajanjeKoraka, privzeto.trajanjeKoraka);

    primeri::zapisi(m / "nastavitve.txt",
                    "stFajla = 40\nstKorakov = 3001\nnaKolikoKorakovSeShrani = 500\nfazaShranjevanja = 3\n"
                    "trajanjeKoraka = 45.5\ndifuzijskaKonstanta = 2e-9\nrazmerjeVolumnov = 0.2\ntockProfila = 100\n");
    ASSERT_EQ(primeri::vMapi(m.pot(), [&] { return profchan::preberiNastavitvePrimera(p); }), 0);
    EXPECT_EQ(p.stFajla, 40);
    EXPECT_EQ(p.stKorakov, 3001);
    EXPECT_EQ(p.naKolikoKorakovSeShrani, 500);
    EXPECT_EQ(p.fazaShranjevanja, 3);
    EXPECT_EQ(p.trajanjeKoraka, 45.5);
    EXPECT_EQ(p.difuzijskaKonstanta, 2e-9);
    EXPECT_EQ(p.razmerjeVolumnov, 0.2);
    EXPECT_EQ(p.tockProfila, 100);
    EXPECT_EQ(p.steviloLinkov, 3);
}

// The conduit count comes from [CONDUITS]; the curves must agree with it.
TEST(VelikostiKanala, IzProjekta) {
    ZacasnaMapa m;
    primeri::zapisi(m / "k.inp", primeri::Kanal(40, 30).projekt());
    profchan::Primer p;
    p.tockProfila = 30;
    testing::internal::CaptureStdout();
    EXPECT_EQ(profchan::preberiVelikostiPrimera(m / "k.inp", p), 0);
    EXPECT_EQ(p.steviloLinkov, 40);
    // A missing file is named as the update step names it.
    EXPECT_EQ(profchan::preberiVelikostiPrimera(m / "ni.inp", p), 1);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Ne morem odpreti: " + (m / "ni.inp") + "\n");
    EXPECT_EQ(p.steviloLinkov, 40);
}

TEST(PreberiPretokeKanala, EnoSteviloNaVrstico) {
    ZacasnaMapa m;
    primeri::zapisi(m / "t.dat", "0.25 7\n1e-3\n0\n4\n");
    std::vector<double> p(4, -1);
    EXPECT_EQ(profchan::preberiPretoke(m / "t.dat", p.data(), 4), 0);
    EXPECT_EQ(p, (std::vector<double>{0.25, 1e-3, 0, 4}));
    EXPECT_EQ(profchan::preberiPretoke(m / "t.dat", p.data(), 5), 1);
    // A line without an inflow is refused, with the file and the line named.
    primeri::zapisi(m / "u.dat", "0.25 7\n1e-3\n\n4\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(profchan::preberiPretoke(m / "u.dat", p.data(), 4), 1);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "V vrstici 3 datoteke " + (m / "u.dat") + " ni dotoka (število, ne manjše od 0): \n");
    primeri::zapisi(m / "prazna.dat", "");
    testing::internal::CaptureStdout();
    EXPECT_EQ(profchan::preberiPretoke(m / "prazna.dat", p.data(), 1), 1);
    EXPECT_EQ(profchan::preberiPretoke(m / "ni.dat", p.data(), 1), 1);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Vrsta dotokov " + (m / "prazna.dat") +
                                                          " ima le 0 vrstic, tek potrebuje 1.\nNe morem odpreti: " +
                                                          (m / "ni.dat") + "\n");
}

// The X value is skipped as a number: a line whose X is not a number gives
// no value, and the curve is refused.
TEST(PreberiFajlZaSWMMKanala, XJeStevilo) {
    ZacasnaMapa m;
    std::string s = "[CURVES]\nK1 Shape 0 0.5\nK1 0.005 0.6\n";
    for (int i = 2; i < 200; ++i) s += "K1 0.01 1\n";
    s += "\nK2 Shape 0 0.5\nK2 x 0.6\n";
    for (int i = 2; i < 200; ++i) s += "K2 0.01 1\n";
    primeri::zapisi(m / "p.inp", s);
    casefiles::Fajl f = casefiles::odpri(m / "p.inp", "r");
    std::vector<double> profil(200);
    EXPECT_EQ(profchan::preberiFajlZaSWMM(f.get(), 0, profil.data(), 200), 0);
    EXPECT_EQ(profil[0], 0.5);
    EXPECT_EQ(profil[1], 0.6);
    EXPECT_EQ(profil[199], 1);
    EXPECT_EQ(profchan::preberiFajlZaSWMM(f.get(), 3, profil.data(), 200), 1);
    EXPECT_EQ(profil[0], 0.5);
    // Read as a curve of 20 points, the 200-point curve is too long.
    casefiles::Fajl g = casefiles::odpri(m / "p.inp", "r");
    EXPECT_EQ(profchan::preberiFajlZaSWMM(g.get(), 0, profil.data(), 20), 1);
}

}  // namespace
