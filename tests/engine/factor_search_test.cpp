// The level search of the section tables: the search without branches finds
// the level the halving search finds, on every kind of table and at every
// kind of value (between levels, on a level, on a plateau, beyond the ends),
// so that critical and normal depths keep their bits.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "model.h"

namespace {

// The halving search the tables used before: lo with f[lo] < v <= f[hi], hi = lo + 1.
int halvingLevel(const std::vector<double>& f, int last, double v) {
    int lo = 0, hi = last;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        (f[mid] >= v ? hi : lo) = mid;
    }
    return lo;
}

// Values to look up in f[0..last]: every level, halfway between levels, just
// above and below each level, and below the first level.
std::vector<double> probes(const std::vector<double>& f, int last) {
    std::vector<double> v;
    for (int k = 0; k <= last; ++k) {
        v.push_back(f[k]);
        v.push_back(std::nextafter(f[k], 0.0));
        v.push_back(std::nextafter(f[k], 1e300));
        if (k < last) v.push_back(0.5 * (f[k] + f[k + 1]));
    }
    v.push_back(f[0] * 0.5);
    return v;
}

TEST(LevelSearch, FindsTheHalvingSearchsLevelOnRisingFactors) {
    // rising sequences of every length up to 70 and a long one, with
    // plateaus (equal neighbours) and a first level above zero
    std::uint64_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / 9007199254740992.0;
    };
    std::vector<int> lengths;
    for (int n = 1; n <= 70; ++n) lengths.push_back(n);
    lengths.push_back(10000);
    for (int n : lengths) {
        std::vector<double> f(n + 1);
        f[0] = n % 3 == 0 ? 0.25 : 0.0;
        for (int k = 1; k <= n; ++k) f[k] = f[k - 1] + (next() < 0.2 ? 0.0 : next());
        f[n] += 1.0;  // the search only runs below the last level
        for (double v : probes(f, n)) {
            if (!(v < f[n])) continue;
            ASSERT_EQ(swmm::levelBelow(f.data(), n, v), halvingLevel(f, n, v)) << "n " << n << " v " << v;
        }
    }
}

// The relative depth inverseFactor gave with the halving search.
double halvingInverse(const swmm::SectionTable& t, const std::vector<double>& f, int last, double v) {
    if (v <= 0.0) return 0.0;
    if (v >= f[last]) return static_cast<double>(last) / t.n;
    const int lo = halvingLevel(f, last, v), hi = lo + 1;
    const double d = f[hi] - f[lo];
    const double frac = d > 0.0 ? (v - f[lo]) / d : 0.0;
    return (lo + frac) / t.n;
}

struct TableCase {
    const char* name;
    swmm::SectionTable table;
    bool exact, fnRises;
};

std::vector<TableCase> tables() {
    std::vector<double> x, y;
    for (int k = 0; k <= 60; ++k) {
        x.push_back(k / 60.0);
        y.push_back(0.3 + 0.5 * std::sin(k / 60.0 * 3.0));
    }
    return {
        {"circular", swmm::circularTable(50), false, true},
        {"vee", swmm::customTable({0.0, 1.0}, {0.0, 1.0}), false, true},
        // a wide ledge: the section factor falls where the width steps out
        {"ledge", swmm::customTable({0.0, 0.5, 0.5, 1.0}, {0.05, 0.05, 1.0, 1.0}), false, false},
        {"exact", swmm::customTable(x, y, 50), true, true},
    };
}

TEST(LevelSearch, FactorsOfEveryTableKeepTheirBits) {
    for (const TableCase& c : tables()) {
        const swmm::SectionTable& t = c.table;
        ASSERT_EQ(t.exact, c.exact) << c.name;
        if (!t.exact) {
            EXPECT_EQ(t.fnRises, c.fnRises) << c.name;
        }
        for (bool critical : {true, false}) {
            const std::vector<double>& f = critical ? t.fc : t.fn;
            const int last = critical ? t.n : t.fnMaxAt;
            for (double v : probes(f, last)) {
                if (t.exact) {
                    // the bracket is the level below the first where the
                    // factor's running maximum reaches v
                    const std::vector<double>& rise = critical ? t.fc : t.fnRise;
                    const swmm::FactorBracket b = swmm::factorBracket(t, critical, v);
                    if (v > 0.0 && v < f[last]) {
                        EXPECT_EQ(b.i, halvingLevel(rise, last, v)) << c.name << " v " << v;
                    }
                } else {
                    const double got = swmm::inverseFactor(t, f, last, v);
                    const double want = halvingInverse(t, f, last, v);
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want))
                        << c.name << " v " << v;
                }
            }
        }
    }
}

TEST(LevelSearch, NotANumberTakesTheHalvingSearch) {
    const swmm::SectionTable t = swmm::circularTable(50);
    const double v = std::nan("");
    const double got = swmm::inverseFactor(t, t.fc, t.n, v);
    EXPECT_TRUE(std::isnan(got));
    EXPECT_EQ(swmm::factorBracket(t, true, v).i, std::min(static_cast<int>(got * t.n), t.n - 1));
}

}  // namespace
