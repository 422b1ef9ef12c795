// Numbers as the drivers read and write them: strict fields read once with
// std::from_chars must give exactly what the C library's strtod gives for
// every decimal field it accepts, refuse what is not a whole decimal finite
// number, and dodajG must print exactly what "%g" prints.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "casefiles.h"

namespace {

using casefiles::Bralnik;

// What the old strict reading accepted: strtod takes the whole field and the
// value is finite; decimal only (no "0x", no "inf", no "nan").
bool poStrtod(const std::string& polje, double& v) {
    if (polje.empty()) return false;
    for (const char c : polje)
        if (c == 'x' || c == 'X' || c == 'n' || c == 'N' || c == 'i' || c == 'I') return false;
    char* konec = nullptr;
    v = std::strtod(polje.c_str(), &konec);
    return konec == polje.c_str() + polje.size() && std::isfinite(v);
}

// The bits of a double: the same bits, the same value and sign.
std::uint64_t biti(double x) { return std::bit_cast<std::uint64_t>(x); }

std::string g(double x) {
    char b[64];
    std::snprintf(b, sizeof b, "%g", x);
    return b;
}

std::string lg(double x) {
    char b[64];
    std::snprintf(b, sizeof b, "%lg", x);
    return b;
}

std::string zDodajG(double x) {
    std::string s = "#";
    casefiles::dodajG(s, x);
    return s.substr(1);
}

// A decimal text of a few digits around a rounding edge of "%g".
std::string nakljucnoBesedilo(std::mt19937_64& r) {
    std::uniform_int_distribution<int> cifer(1, 19), eksp(-330, 330), cifra(0, 9), izbira(0, 7);
    std::string s;
    if (izbira(r) == 0) s += '-';
    if (izbira(r) == 1) s += '+';
    const int n = cifer(r);
    const int tocka = std::uniform_int_distribution<int>(0, n)(r);
    for (int i = 0; i < n; ++i) {
        if (i == tocka && izbira(r) < 6) s += '.';
        // Runs of 9 and 5 make the roundings to six digits that carry.
        const int k = izbira(r);
        s += static_cast<char>('0' + (k == 2 ? 9 : k == 3 ? 5 : cifra(r)));
    }
    if (izbira(r) < 4) {
        s += izbira(r) < 4 ? 'e' : 'E';
        s += std::to_string(eksp(r) / (izbira(r) < 5 ? 10 : 1));
    }
    return s;
}

TEST(Stevila, StrogoBranjeDajeIstoKotStrtodNaNakljucnihPoljih) {
    std::mt19937_64 r(24);
    int sprejetih = 0;
    for (int i = 0; i < 400000; ++i) {
        const std::string polje = nakljucnoBesedilo(r);
        double pricakovano = 0;
        const bool dobro = poStrtod(polje, pricakovano);
        double v = -7;
        const bool prebrano = Bralnik(" " + polje + "\t").strogo().stevilo(v).vredu();
        ASSERT_EQ(prebrano, dobro) << polje;
        if (dobro) {
            ++sprejetih;
            ASSERT_EQ(biti(v), biti(pricakovano)) << polje << " " << v << " " << pricakovano;
        } else {
            ASSERT_EQ(v, -7) << polje;  // a refused field leaves the target
        }
        double c = -7;
        ASSERT_EQ(casefiles::celoKoncno(polje, c), dobro) << polje;
        if (dobro) {
            ASSERT_EQ(biti(c), biti(pricakovano)) << polje;
        }
    }
    EXPECT_GT(sprejetih, 200000);
}

TEST(Stevila, StrogoBranjeZavrneVseRazenDecimalnegaKoncnegaPolja) {
    struct Primer {
        const char* vrstica;
        bool dobro;
        double vrednost;
    };
    const Primer primeri[] = {
        {"0.066", true, 0.066}, {"+5", true, 5},        {"-0", true, -0.0},       {".5", true, 0.5},
        {"5.", true, 5},        {"1e-400", true, 0},    {"4e-320", true, 4e-320}, {"1E3", true, 1000},
        {"0x10", false, 0},     {"0X1p3", false, 0},    {"inf", false, 0},        {"-inf", false, 0},
        {"nan", false, 0},      {"infinity", false, 0}, {"1e309", false, 0},      {"-1e400", false, 0},
        {"0.x", false, 0},      {"1e", false, 0},       {"1e+", false, 0},        {"+-1", false, 0},
        {"++1", false, 0},      {"-", false, 0},        {"+", false, 0},          {".", false, 0},
        {"", false, 0},         {"1,5", false, 0},      {"1.5.2", false, 0},      {"5abc", false, 0},
    };
    for (const Primer& p : primeri) {
        SCOPED_TRACE(p.vrstica);
        double v = -7;
        EXPECT_EQ(Bralnik(p.vrstica).strogo().stevilo(v).vredu(), p.dobro);
        if (p.dobro) {
            EXPECT_EQ(v, p.vrednost);
            EXPECT_EQ(std::signbit(v), std::signbit(p.vrednost));
        }
        double c = -7;
        EXPECT_EQ(casefiles::celoKoncno(p.vrstica, c), p.dobro);
        // A skipped field is tested the same way.
        EXPECT_EQ(Bralnik(std::string(p.vrstica) + " 1").strogo().preskociStevilo().stevilo(v).vredu(), p.dobro);
    }
}

TEST(Stevila, StrogaCelaStevilaSoDecimalnaInVInt) {
    struct Primer {
        const char* vrstica;
        bool dobro;
        int vrednost;
    };
    const Primer primeri[] = {
        {"0", true, 0},
        {"+17", true, 17},
        {"-3", true, -3},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"99999999999", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
        {"0x10", false, 0},
        {"+-1", false, 0},
        {"-", false, 0},
        {"1 ", true, 1},
    };
    for (const Primer& p : primeri) {
        SCOPED_TRACE(p.vrstica);
        int v = -7;
        EXPECT_EQ(Bralnik(p.vrstica).strogo().celo(v).vredu(), p.dobro);
        EXPECT_EQ(v, p.dobro ? p.vrednost : -7);
    }
    // Fields after the first are read on from where it ended.
    int a = 0, b = 0;
    double c = 0;
    std::string ime;
    EXPECT_EQ(Bralnik("C7\t3  -4 2.5e1\n").strogo().niz(ime).celo(a).celo(b).stevilo(c).prebrano(), 4);
    EXPECT_EQ(ime, "C7");
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, -4);
    EXPECT_EQ(c, 25);
}

TEST(Stevila, DodajGPiseKotPrintfNaNakljucnihVrednostih) {
    std::mt19937_64 r(26);
    std::uniform_int_distribution<std::uint64_t> nakljucniBiti;
    std::uniform_real_distribution<double> enota(0, 1);
    std::uniform_int_distribution<int> eksp(-12, 12);
    for (int i = 0; i < 300000; ++i) {
        double x;
        switch (i % 4) {
            case 0: {  // any bit pattern
                const std::uint64_t b = nakljucniBiti(r);
                std::memcpy(&x, &b, sizeof x);
                break;
            }
            case 1: x = enota(r) * std::pow(10.0, eksp(r)); break;  // values as the cases hold them
            case 2: {
                // Just beside a rounding edge of six digits: d.ddddd5 x 10^e.
                const double m = std::floor(enota(r) * 900000 + 100000) + 0.5;
                x = std::nextafter(m * std::pow(10.0, eksp(r) - 5), (i & 8) ? 0.0 : 1e300);
                break;
            }
            default:
                x = static_cast<double>(static_cast<long long>(nakljucniBiti(r) % 20000001) - 10000000) / 1000;
                break;
        }
        const std::string pricakovano = g(x);
        ASSERT_EQ(zDodajG(x), pricakovano) << std::hexfloat << x;
        ASSERT_EQ(lg(x), pricakovano);
    }
}

TEST(Stevila, DodajGPiseRobneVrednostiKotPrintf) {
    const double robne[] = {0.0,    -0.0,       1.0,        -1.0,     0.1,
                            1e-4,   9.99999e-5, 0.0001,     999999,   999999.5,
                            1e6,    123456789,  1e-5,       5e-324,   1.7976931348623157e308,
                            0.066,  0.166,      50,         1e-9,     1.5e-9,
                            2.5e-7, 99999.95,   0.00999995, HUGE_VAL, -HUGE_VAL};
    for (const double x : robne) EXPECT_EQ(zDodajG(x), g(x)) << std::hexfloat << x;
}

// Values written again, in turn and beside others (a line's factors, a
// curve's repeated widths, the two zeros) print as printf prints each.
TEST(Stevila, DodajGPiseKotPrintfTudiPonovljeneVrednosti) {
    const double vrednosti[] = {1.0, 1.0, 0.25, 1.0, 0.25, 0.25, -0.0, 0.0, -0.0, 1e-9, 1.0, 0.1234567, 1e-9, 0.0};
    std::string vrstica, pricakovano;
    for (int krog = 0; krog < 3; ++krog)
        for (const double x : vrednosti) {
            EXPECT_EQ(zDodajG(x), g(x)) << std::hexfloat << x;
            casefiles::dodajG(vrstica, x);
            vrstica += '\t';
            pricakovano += g(x) + '\t';
        }
    EXPECT_EQ(vrstica, pricakovano);
}

}  // namespace
