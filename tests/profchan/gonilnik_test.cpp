// The profchan program's failures, each met within the first step.
#include <gtest/gtest.h>

#include <algorithm>

#include "gonilnik_primer.h"

namespace {

using primeri::PrimerKanala;

TEST(Profchan, VrstaDotokovManjkaAliJeKratka) {
    {
        PrimerKanala p;
        primeri::zapisi(p.m / "primer12.dat", primeri::vrstaDotokov(15000));
        EXPECT_EQ(p.pozeni(), 1);
        EXPECT_EQ(p.izpis(), "");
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

}  // namespace
