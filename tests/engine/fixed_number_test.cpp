// The report's fixed-point numbers, printed without printf: the same text
// as printf's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "model.h"

namespace {

// The report's numbers: appendFixed prints what printf's "%W.Pf" prints, for
// values of every size, exact ties of the last printed digit, negative zero
// and values that print as negative zero.
TEST(FixedNumbers, PrintAsPrintfDoes) {
    std::vector<double> values = {0.0,    -0.0,    0.0005,  -0.0005,  0.0015, 0.125,    0.375,      2.5,   -2.5,
                                  1e-300, -1e-300, 0.00049, -0.00049, 123.45, 1e15,     -1e15,      1e20,  4.35,
                                  0.05,   0.15,    0.25,    99.95,    1e-5,   999.9995, 12345.6785, 5e-324};
    std::uint64_t seed = 99;
    for (int k = 0; k < 200000; ++k) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const double m = static_cast<double>(seed >> 11) / 9007199254740992.0;
        const int e = static_cast<int>(seed % 24) - 8;
        double v = (seed & 1 ? -m : m) * std::pow(10.0, e);
        // every tenth value an exact tie: a multiple of 1/2048 has a finite
        // binary expansion, so its decimal digits end in ...5 often
        if (k % 10 == 0) v = std::round(v * 2048.0) / 2048.0;
        values.push_back(v);
    }
    for (double v : values)
        for (int precision : {1, 3}) {
            std::string got;
            ASSERT_TRUE(swmm::appendFixed(got, v, 9, precision)) << v;
            char want[512];
            std::snprintf(want, sizeof want, "%*.*f", 9, precision, v);
            ASSERT_EQ(got, want) << "value " << v << " precision " << precision;
        }
}

TEST(FixedNumbers, LeavesToPrintfWhatItCannotPrint) {
    std::string s = "x";
    EXPECT_FALSE(swmm::appendFixed(s, std::nan(""), 9, 3));
    EXPECT_FALSE(swmm::appendFixed(s, -INFINITY, 9, 3));
    EXPECT_FALSE(swmm::appendFixed(s, 1e300, 9, 3));  // 305 characters
    EXPECT_EQ(s, "x");
}

}  // namespace
