// A whole profchan run: 15001 steps with the stand-in engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "driver_primer.h"
#include "nastavitve.h"

namespace {

TEST(Profchan, CelotenTek) {
    // The saving settings that meshreel reads as well, at their defaults.
    const casefiles::Nastavitve kanal(casefiles::kljuciProfchan());
    const int stKorakov = kanal.celo("stKorakov");
    const int naKolikoKorakovSeShrani = kanal.celo("naKolikoKorakovSeShrani");
    const int fazaShranjevanja = kanal.celo("fazaShranjevanja");
    primeri::PrimerKanala p;
    const std::string zacetek = primeri::preberi(p.m / "primer12.inp");
    ASSERT_EQ(p.pozeni(), 0) << p.izpis().substr(0, 2000);

    // Every step: the concentration leaving the channel, then the step number.
    std::istringstream izpis(p.izpis());
    std::string vrstica;
    ASSERT_TRUE(std::getline(izpis, vrstica));
    EXPECT_EQ(vrstica, "");
    int korakov = 0;
    while (std::getline(izpis, vrstica)) {
        ASSERT_EQ(vrstica.rfind("stopljeniVolumen je: ", 0), 0u) << korakov;
        const double c = std::stod(vrstica.substr(21));
        EXPECT_GT(c, 0);
        EXPECT_LE(c, 0.166);
        ASSERT_TRUE(std::getline(izpis, vrstica));
        ASSERT_EQ(vrstica, std::to_string(korakov));
        ++korakov;
    }
    EXPECT_EQ(korakov, stKorakov);
    EXPECT_EQ(p.izpis().back(), '0');  // no line end after the last step number

    std::string klici;
    for (int i = 0; i < stKorakov; ++i) klici += "swmm5 primer12.inp primer12.rpt primer12.out\n";
    EXPECT_TRUE(p.klici() == klici + "meshreel\n");

    // Exactly the snapshots of the saving settings shared with meshreel.
    std::vector<std::string> zeleni;
    for (int i = 0; i < stKorakov; ++i) {
        if (i % naKolikoKorakovSeShrani == fazaShranjevanja) {
            zeleni.push_back("primerfilm" + std::to_string(i) + ".inp");
            zeleni.push_back("primerfilm" + std::to_string(i) + ".rpt");
        }
    }
    std::sort(zeleni.begin(), zeleni.end());
    EXPECT_EQ(p.posnetki(), zeleni);
    EXPECT_EQ(zeleni.size(), 8u);

    const std::string konec = primeri::preberi(p.m / "primer12.inp");
    EXPECT_EQ(primeri::preberi(p.m / "primerfilm15000.inp"), konec);
    EXPECT_EQ(primeri::preberi(p.m / "primerfilm0.rpt"), primeri::preberi(p.m / "porocilo.rpt"));
    EXPECT_NE(primeri::preberi(p.m / "primerfilm0.inp"), zacetek);
    EXPECT_NE(primeri::preberi(p.m / "primerfilm5000.inp"), primeri::preberi(p.m / "primerfilm0.inp"));
    // The last step's inflow (line 15001 of the series) is in the file.
    EXPECT_NE(konec.find("N1\tFLOW\tTS1\tFLOW\t1\t1\t0.5\t0\n"), std::string::npos);
}

}  // namespace
