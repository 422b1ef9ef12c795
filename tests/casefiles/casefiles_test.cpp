#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "casefiles.h"

using namespace casefiles;

TEST(Bralnik, MatchesSscanfOnNumbersAndKeepsTargetsOnFailure) {
    std::string a = "x", b = "y";
    double x = 7, y = 8;
    Bralnik r("C1 0.005 0.6\n");
    r.niz(a).niz(b).stevilo(x).stevilo(y);
    EXPECT_EQ(a, "C1");
    EXPECT_EQ(b, "0.005");
    EXPECT_EQ(x, 0.6);
    EXPECT_EQ(y, 8);  // no fourth field: unchanged
    EXPECT_EQ(r.prebrano(), 3);
    EXPECT_FALSE(r.vredu());

    double v = 1;
    int d = 5;
    Bralnik s("12.5 1");
    s.stevilo(v).celo(d);
    EXPECT_EQ(v, 12.5);
    EXPECT_EQ(d, 1);

    double z = 3;
    Bralnik t("abc 4");
    t.stevilo(z);
    EXPECT_EQ(z, 3);
    EXPECT_FALSE(t.vredu());
}

TEST(Oblikuj, PrintsLikePrintf) {
    EXPECT_EQ(oblikuj("%lg", 1e-08), "1e-08");
    EXPECT_EQ(oblikuj("%lg", 0.1234567), "0.123457");
    EXPECT_EQ(oblikuj("%g", 4e-7), "4e-07");
    EXPECT_EQ(imeFajla("primer", 17, ".inp"), "primer17.inp");
}

TEST(LineReader, SplitsLongLinesAt199Characters) {
    std::FILE* f = std::tmpfile();
    std::string dolga(250, 'a');
    std::fputs((dolga + "\nkratka\n").c_str(), f);
    std::rewind(f);
    std::string v;
    ASSERT_TRUE(beriVrstico(f, v));
    EXPECT_EQ(v.size(), 199u);
    ASSERT_TRUE(beriVrstico(f, v));
    EXPECT_EQ(v, std::string(51, 'a') + "\n");
    ASSERT_TRUE(beriVrstico(f, v));
    EXPECT_EQ(v, "kratka\n");
    EXPECT_FALSE(beriVrstico(f, v));
    std::fclose(f);
}
