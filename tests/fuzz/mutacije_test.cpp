// The fuzz targets (cilji.h) over their corpus and deterministic mutations
// of it: bytes flipped, replaced, inserted and removed, lines doubled and
// numbers swapped for absurd ones. Any broken promise of a reader aborts the
// test; under tools/fuzz-ci the same targets run under libFuzzer with
// AddressSanitizer and UndefinedBehaviorSanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cilji.h"

namespace {

// Reads each entry of one corpus folder whole and in binary, so that zero bytes and line ends
// reach the targets as they are stored.
std::vector<std::string> korpus(const char* mapa) {
    std::vector<std::string> v;
    for (const auto& e : std::filesystem::directory_iterator(std::string(FUZZ_CORPUS) + "/" + mapa)) {
        std::ifstream f(e.path(), std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        v.push_back(s.str());
    }
    // A directory iterator gives its entries in no fixed order; without sorting, the fixed seed
    // would pair its mutations with different files from one machine to another.
    std::sort(v.begin(), v.end());
    return v;
}

// Works on its own copy, so the corpus entry stays intact, and applies one to four steps, each to
// the result of the one before. All choices come from r, so adding or reordering draws changes
// every later mutation.
std::string mutiraj(std::string s, std::mt19937_64& r) {
    // The first eight entries must stay the numbers: the last case of the switch picks only among
    // them, with r() % 8.
    static const char* const vstavki[] =
        {"1e308", "-1e308",       "0x10",           "inf", "nan", "1e-400", "2147483648",
         "-5",    "\n[CURVES]\n", "\n[CONDUITS]\n", "=",   "#",   "\t",     ""};  // "": a zero byte
    const int korakov = 1 + static_cast<int>(r() % 4);
    for (int i = 0; i < korakov; ++i) {
        // p may equal s.size(), which lets the insertions append at the end; the cases that touch
        // an existing byte therefore check p first.
        const std::size_t p = s.empty() ? 0 : r() % (s.size() + 1);
        switch (r() % 7) {
            case 0:
                if (p < s.size()) s[p] = static_cast<char>(s[p] ^ (1 << (r() % 8)));
                break;
            case 1:
                if (p < s.size()) s[p] = static_cast<char>(r() % 256);
                break;
            case 2: s.insert(p, 1, static_cast<char>(r() % 256)); break;
            case 3:
                if (p < s.size()) s.erase(p, 1 + r() % 8);
                break;
            case 4: {
                const char* v = vstavki[r() % (sizeof vstavki / sizeof *vstavki)];
                s.insert(p, *v ? std::string(v) : std::string(1, '\0'));
                break;
            }
            case 5: {  // a line doubled
                // Finds the line holding p: in "ab\ncd\n" with p = 4, z is 2, zac 3 and kon 5, so
                // "cd\n" is inserted again at 3. A last line without a newline is doubled onto
                // itself, as "cdcd".
                const std::size_t z = s.rfind('\n', p == 0 ? 0 : p - 1);
                const std::size_t zac = z == std::string::npos ? 0 : z + 1;
                const std::size_t kon = s.find('\n', zac);
                const std::string vrstica = s.substr(zac, kon == std::string::npos ? std::string::npos : kon - zac + 1);
                s.insert(zac, vrstica);
                break;
            }
            default:  // a number replaced by an absurd one
                for (std::size_t q = p; q < s.size(); ++q)
                    if (s[q] >= '0' && s[q] <= '9') {
                        // The run stops at a sign, so in "1.5e-3" only "1.5e" is replaced and
                        // "inf" gives "inf-3". Without a digit from p on, the text stays
                        // unchanged.
                        std::size_t k = q;
                        while (k < s.size() && (std::isalnum(static_cast<unsigned char>(s[k])) || s[k] == '.')) ++k;
                        s.replace(q, k - q, vstavki[r() % 8]);
                        break;
                    }
                break;
        }
    }
    return s;
}

// ime serves both as the corpus folder and as the test name's suffix, so it must keep to
// characters GoogleTest allows there.
struct Cilj {
    const char* ime;
    int (*preizkus)(const std::uint8_t*, std::size_t);
};

class Mutacije : public testing::TestWithParam<Cilj> {};

TEST_P(Mutacije, BralnikPreziviVsakVhodInDrziObljube) {
    const Cilj& c = GetParam();
    const std::vector<std::string> k = korpus(c.ime);
    // Also guards the modulo by k.size() below.
    ASSERT_FALSE(k.empty());
    std::mt19937_64 r(26);
    for (const std::string& s : k) c.preizkus(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    for (int i = 0; i < 3000; ++i) {
        // Each round starts from a corpus entry, not from the last mutation; r runs on, so the
        // same entry is changed differently each time.
        const std::string s = mutiraj(k[static_cast<std::size_t>(i) % k.size()], r);
        c.preizkus(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    }
    std::filesystem::remove(fuzz::imeDatoteke());
}

INSTANTIATE_TEST_SUITE_P(Bralniki, Mutacije,
                         testing::Values(Cilj{"nastavitve", fuzz::nastavitve}, Cilj{"omrezje", fuzz::omrezje},
                                         Cilj{"velikosti", fuzz::velikosti}),
                         [](const testing::TestParamInfo<Cilj>& i) { return std::string(i.param.ime); });

// The promises themselves catch what they are there for: a settings file of
// absurd values is refused, a network at 1e308 is refused, and a project
// line that begins with a zero byte is named.
TEST(Mutacije, ObljubeZavrnejoNesmiselneVrednosti) {
    // Gives the reader's error text; empty means the settings were accepted.
    const auto beri = [](const std::string& s) {
        fuzz::zapisi(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
        casefiles::Nastavitve n(casefiles::kljuciProfchan());
        return n.preberi(fuzz::imeDatoteke());
    };
    for (const char* s : {"stKorakov = 2147483647\n", "difuzijskaKonstanta = 1e-3\n", "trajanjeKoraka = 1e308\n",
                          "trajanjeKoraka = 0x10\n", "razmerjeVolumnov = 5\n", "tockProfila = 100000\n"})
        EXPECT_NE(beri(s), "") << s;
    // The counterpart: large values within their ranges must still be accepted.
    EXPECT_EQ(beri("trajanjeKoraka = 1e7\nstKorakov = 100000000\n"), "");

    casegen::OpisOmrezja o;
    EXPECT_NE(casegen::preberiOpisOmrezja("node a 1e308 1e308 0\noutfall b 0 0 0\nconduit c a b - tube\n", "n", o), "");
    // Finite places can still be too far apart: these differ by 1.8e8 on both axes, about 2.5e8 in
    // a straight line, against the 1e6 that fuzz::omrezje allows a conduit.
    EXPECT_NE(casegen::preberiOpisOmrezja("node a 9e7 9e7 0\noutfall b -9e7 -9e7 0\nconduit c a b - tube\n", "n", o),
              "");

    // The zero byte is added as a char, since a C string would end at it.
    const std::string nul = std::string("[CONDUITS]\n") + '\0' + "x\n1 1 2 10\n";
    fuzz::zapisi(reinterpret_cast<const std::uint8_t*>(nul.data()), nul.size());
    casefiles::Velikosti v;
    EXPECT_EQ(casefiles::preberiVelikosti(fuzz::imeDatoteke(), v),
              "Datoteka " + fuzz::imeDatoteke() + " ima v vrstici 2 ničelni bajt.");
    std::filesystem::remove(fuzz::imeDatoteke());
}

}  // namespace
