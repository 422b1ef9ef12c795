// The profchan program's failures, each met within the first step.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "driver_primer.h"

namespace {

using primeri::PrimerKanala;
using primeri::sirine;

TEST(Profchan, VrstaDotokovManjkaAliJeKratka) {
    {
        PrimerKanala p;
        primeri::zapisi(p.m / "primer12.dat", primeri::vrstaDotokov(15000));
        EXPECT_EQ(p.pozeni(), 1);
        // Measured before step 0: the file and both lengths named.
        EXPECT_EQ(p.izpis(), "Vrsta dotokov primer12.dat ima 15000 vrstic, tek potrebuje 15001 (stKorakov = 15001).\n");
        EXPECT_EQ(p.klici(), "");  // no engine run
    }
    {
        PrimerKanala p;
        std::filesystem::remove(p.m / "primer12.dat");
        EXPECT_EQ(p.pozeni(), 1);
        EXPECT_EQ(p.izpis(), "Ne morem odpreti: primer12.dat\n");
        EXPECT_EQ(p.klici(), "");
    }
}

TEST(Profchan, NeuspelPosnetek) {
    {
        PrimerKanala p;
        p.pokvarjenCp("primerfilm*.inp");
        EXPECT_EQ(p.pozeni(), 5);
        EXPECT_EQ(p.klici(), "swmm5 primer12.inp primer12.rpt primer12.out\n");
        EXPECT_TRUE(p.posnetki().empty());
    }
    {
        PrimerKanala p;
        p.pokvarjenCp("primerfilm*.rpt");
        EXPECT_EQ(p.pozeni(), 6);
        EXPECT_EQ(p.posnetki(), std::vector<std::string>{"primerfilm0.inp"});
    }
}

// An engine that leaves a report without link results: the first update
// fails, the project file stays, nothing is kept and meshreel does not run.
TEST(Profchan, NeuspelKorak) {
    PrimerKanala p("echo \"swmm5 $*\" >> klici.txt\necho prazno > \"$2\"\n");
    const std::string projekt = primeri::preberi(p.m / "primer12.inp");
    EXPECT_EQ(p.pozeni(), 1);
    EXPECT_EQ(p.izpis(), "\nV poročilu primer12.rpt ni rezultatov povezave 1.\n");
    EXPECT_EQ(p.klici(), "swmm5 primer12.inp primer12.rpt primer12.out\n");
    EXPECT_EQ(primeri::preberi(p.m / "primer12.inp"), projekt);
    EXPECT_TRUE(p.posnetki().empty());
}

// The engine's choices in the settings reach the engine in its environment,
// its command line unchanged: a key of 1 sets its variable to 1, a key of 0
// (or left out) clears what the shell that started the driver had set.
TEST(Profchan, IzbireMotorjaVOkolju) {
    const struct {
        const char* nastavitve;
        const char* okolje;  // SWMM5_SHUT_DRY_LIPS and SWMM5_STEADY_SOLVE as the engine saw them
    } primeri[] = {
        {"zapriSuheRobove = 1\n", "1 -\n"},
        {"zapriSuheRobove = 0\n", "- -\n"},
        {"ustaljenoResevanje = 1\n", "- 1\n"},
        {"zapriSuheRobove = 1\nustaljenoResevanje = 1\n", "1 1\n"},
        {"", "- -\n"},
    };
    for (const auto& c : primeri) {
        PrimerKanala p(
            "echo \"swmm5 $*\" >> klici.txt\n"
            "echo \"${SWMM5_SHUT_DRY_LIPS--} ${SWMM5_STEADY_SOLVE--}\" >> okolje.txt\n"
            "exit 3\n");
        if (*c.nastavitve) p.nastavitve(c.nastavitve);
        const int status = primeri::zazeniV(p.m.pot(),
                                            "SWMM5_SHUT_DRY_LIPS=stale SWMM5_STEADY_SOLVE=stale " PROFCHAN_PROGRAM,
                                            p.m / "izpis.txt");
        EXPECT_EQ(status, 1) << c.nastavitve;
        EXPECT_EQ(p.izpis(), "\nKorak 0: swmm5 je končal s statusom 3.\n") << c.nastavitve;
        EXPECT_EQ(p.klici(), "swmm5 primer12.inp primer12.rpt primer12.out\n") << c.nastavitve;
        EXPECT_EQ(primeri::preberi(p.m / "okolje.txt"), c.okolje) << c.nastavitve;
    }
}

// A case of its own: four conduits with 20-point profiles, case number 31,
// 60 steps with a snapshot on the steps 5, 25 and 45, all from nastavitve.txt.
TEST(Profchan, NastavitveInVelikostiPrimera) {
    PrimerKanala p("", primeri::Kanal(4, 20), 31, 60);
    p.nastavitve(
        "# a small channel\nstFajla = 31\nstKorakov = 60\nnaKolikoKorakovSeShrani = 20\n"
        "fazaShranjevanja = 5   # not from step 0\ntockProfila = 20\n");
    const std::string zacetek = primeri::preberi(p.m / "primer31.inp");
    ASSERT_EQ(p.pozeni(), 0) << p.izpis().substr(0, 2000);

    std::istringstream izpis(p.izpis());
    std::string vrstica;
    ASSERT_TRUE(std::getline(izpis, vrstica));
    int korakov = 0;
    while (std::getline(izpis, vrstica)) {
        ASSERT_EQ(vrstica.rfind("stopljeniVolumen je: ", 0), 0u) << korakov;
        ASSERT_TRUE(std::getline(izpis, vrstica));
        ASSERT_EQ(vrstica, std::to_string(korakov));
        ++korakov;
    }
    EXPECT_EQ(korakov, 60);
    std::string klici;
    for (int i = 0; i < 60; ++i) klici += "swmm5 primer31.inp primer31.rpt primer31.out\n";
    EXPECT_EQ(p.klici(), klici + "meshreel\n");
    EXPECT_EQ(p.posnetki(), (std::vector<std::string>{"primerfilm25.inp", "primerfilm25.rpt", "primerfilm45.inp",
                                                      "primerfilm45.rpt", "primerfilm5.inp", "primerfilm5.rpt"}));
    EXPECT_FALSE(std::filesystem::exists(p.m / "primer12.inp"));
    const auto konec = sirine(primeri::preberi(p.m / "primer31.inp"));
    ASSERT_EQ(konec.size(), 4u);
    for (const auto& k : konec) EXPECT_EQ(k.size(), 20u);
    EXPECT_GT(konec[0][2], sirine(zacetek)[0][2]);

    // The step length reaches the growth: one step of 180 grows a wall point
    // twice as much as one step of 90 (up to the six digits written).
    double rast[2];
    for (int i = 0; i < 2; ++i) {
        PrimerKanala q("", primeri::Kanal(4, 20), 31, 1);
        q.nastavitve(
            "stFajla = 31\nstKorakov = 1\nnaKolikoKorakovSeShrani = 1\ntockProfila = 20\n"
            "trajanjeKoraka = " +
            std::string(i == 0 ? "90" : "180") + "\n");
        ASSERT_EQ(q.pozeni(), 0) << q.izpis();
        // Point 2 lies under the water (depth 4 points).
        rast[i] = sirine(primeri::preberi(q.m / "primer31.inp"))[1][2] - sirine(zacetek)[1][2];
    }
    EXPECT_GT(rast[0], 0);
    EXPECT_NEAR(rast[1] / rast[0], 2, 0.01);
}

// A case that the program cannot run is refused before the engine's first
// run, with a message and status 1, the project file as it was.
TEST(Profchan, NapacniPrimerJeZavrnjen) {
    struct Napaka {
        const char* ime;
        primeri::Kanal kanal;
        std::string nastavitve;
        std::string izpis;
    };
    primeri::Kanal manjKrivulj;
    manjKrivulj.krivulje.pop_back();
    primeri::Kanal brezKanalov;
    brezKanalov.kanalov = 0;
    const Napaka tabela[] = {
        {"krivulj manj kot kanalov", manjKrivulj, "",
         "Datoteka primer12.inp ima 14 krivulj v [CURVES] in 15 kanalov v [CONDUITS].\n"},
        {"brez kanalov", brezKanalov, "", "V razdelku [CONDUITS] datoteke primer12.inp ni povezav.\n"},
        {"krivulje krajse od profila", primeri::Kanal(15, 50), "",
         "Krivulje v datoteki primer12.inp imajo po 50 točk, nastavitev tockProfila pa je 200.\n"},
        {"profil daljsi od krivulj", primeri::Kanal(), "tockProfila = 199\n",
         "Krivulje v datoteki primer12.inp imajo po 200 točk, nastavitev tockProfila pa je 199.\n"},
        {"premalo tock", primeri::Kanal(), "tockProfila = 4\n",
         "Profil ima v nastavitve.txt premalo točk: tockProfila = 4, najmanj je 5.\n"},
        {"kljuc druge druzine", primeri::Kanal(), "# x\nalfaEs = 1\n",
         "V vrstici 2 datoteke nastavitve.txt je neznan ključ alfaEs: alfaEs = 1\n"},
        {"slaba vrednost", primeri::Kanal(), "difuzijskaKonstanta = 0\n",
         "V vrstici 1 datoteke nastavitve.txt ni vrednosti za difuzijskaKonstanta, ki je večja od 0: "
         "difuzijskaKonstanta = 0\n"},
        {"brez posnetkov", primeri::Kanal(), "naKolikoKorakovSeShrani = 10\nfazaShranjevanja = 10\n",
         "Nastavitve ne dajo nobenega posnetka: fazaShranjevanja 10 ni manjša od naKolikoKorakovSeShrani 10 in "
         "od stKorakov 15001.\n"},
        {"drug primer brez datotek", primeri::Kanal(), "stFajla = 5\n", "Ne morem odpreti: primer5.dat\n"},
    };
    for (const Napaka& n : tabela) {
        SCOPED_TRACE(n.ime);
        PrimerKanala p("", n.kanal);
        if (!n.nastavitve.empty()) p.nastavitve(n.nastavitve);
        const std::string pred = primeri::preberi(p.m / "primer12.inp");
        EXPECT_EQ(p.pozeni(), 1);
        EXPECT_EQ(p.izpis(), n.izpis);
        EXPECT_EQ(p.klici(), "");  // the engine never ran
        EXPECT_EQ(primeri::preberi(p.m / "primer12.inp"), pred);
        EXPECT_TRUE(p.posnetki().empty());
    }
}

}  // namespace
