#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "casefiles.h"
#include "skupno.h"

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

// ---------------------------------------------------------------- section scan

namespace {

struct KorakPregleda {
    std::string vrstica;
    int zastavica;  // flag after the line
    bool podatek;   // a data line of the section
};

struct PrimerPregleda {
    const char* opis;
    int zacetna;  // flag handed in
    std::vector<KorakPregleda> koraki;
};

void PrintTo(const PrimerPregleda& p, std::ostream* os) { *os << p.opis; }

class PregledRazdelka : public ::testing::TestWithParam<PrimerPregleda> {};

TEST_P(PregledRazdelka, CountsLinesFromTheHeaderAndPicksDataLines) {
    int zastavica = GetParam().zacetna;
    double dvojna = GetParam().zacetna;  // the profile reader keeps its flag in a double
    for (const auto& k : GetParam().koraki) {
        pregledRazdelka(k.vrstica, "[CURVES]", 8, zastavica);
        pregledRazdelka(k.vrstica, "[CURVES]", 8, dvojna);
        EXPECT_EQ(zastavica, k.zastavica) << k.vrstica;
        EXPECT_EQ(dvojna, k.zastavica) << k.vrstica;
        EXPECT_EQ(jeVrsticaPodatkov(k.vrstica, zastavica), k.podatek) << k.vrstica;
        EXPECT_EQ(jeVrsticaPodatkov(k.vrstica, dvojna), k.podatek) << k.vrstica;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Consequences, PregledRazdelka,
    ::testing::Values(
        PrimerPregleda{"HeaderCommentBlankAndNextSection",
                       0,
                       {{"[TITLE]\n", 0, false},
                        {"[CURVES]\n", 2, false},
                        {"C1 Shape 0 0.5\n", 3, true},
                        {";;Name Type\n", 4, false},
                        {"\n", 5, false},
                        {"   \t\n", 6, false},
                        {"C1 0.005 0.6\n", 7, true},
                        {"[TIMESERIES]\n", 0, false},
                        {"TS1 0 1\n", 0, false},
                        {"[CURVES] again\n", 2, false},
                        {"C2 Shape 0 1\n", 3, true}}},
        PrimerPregleda{"HeaderWithLeadingBlanksIsNoHeader",
                       0,
                       {{"  [CURVES]\n", 0, false}, {"C1 Shape 0 0.5\n", 0, false}}},
        PrimerPregleda{"BracketAfterBlanksIsAnOrdinaryLine",
                       3,
                       {{" [OPTIONS]\n", 4, true}, {"C1 0.005 0.6\n", 5, true}}},
        PrimerPregleda{"CommentedHeaderIsACommentLine",
                       0,
                       {{";[CURVES]\n", 0, false}, {"[CURVES]\n", 2, false}, {";[CURVES]\n", 3, false},
                        {"C1 Shape 0 0.5\n", 4, true}}},
        PrimerPregleda{"FlagHandedInAt3TakesDataAtOnce", 3, {{"C2 Shape 0 1\n", 4, true}, {"C2 0.005 1\n", 5, true}}},
        PrimerPregleda{"HeaderComparedOverItsOwnLength",
                       0,
                       {{"[CURVE]\n", 0, false}, {"[CURVES]xyz\n", 2, false}, {"C1 Shape 0 0.5\n", 3, true}}},
        PrimerPregleda{"HeaderMetInsideTheSectionRestartsTheCount",
                       6,
                       {{"[CURVES]\n", 2, false}, {"C1 Shape 0 0.5\n", 3, true}}}),
    [](const auto& info) { return std::string(info.param.opis); });

std::FILE* fajlZ(const std::string& vsebina) {
    std::FILE* f = std::tmpfile();
    std::fputs(vsebina.c_str(), f);
    std::rewind(f);
    return f;
}

}  // namespace

TEST(LineReader, A199CharacterLineLeavesItsLineEndAsABlankLine) {
    // 199 characters fill a read; the line end comes as a line of its own,
    // which the section scan counts as a blank line. 198 characters and the
    // line end fit in one read.
    std::FILE* f = fajlZ(std::string(199, 'b') + "\n" + std::string(198, 'c') + "\n");
    std::string v;
    int zastavica = 3;
    ASSERT_TRUE(beriVrstico(f, v));
    EXPECT_EQ(v, std::string(199, 'b'));
    pregledRazdelka(v, "[CURVES]", 8, zastavica);
    EXPECT_TRUE(jeVrsticaPodatkov(v, zastavica));
    ASSERT_TRUE(beriVrstico(f, v));
    EXPECT_EQ(v, "\n");
    pregledRazdelka(v, "[CURVES]", 8, zastavica);
    EXPECT_EQ(zastavica, 5);
    EXPECT_FALSE(jeVrsticaPodatkov(v, zastavica));
    ASSERT_TRUE(beriVrstico(f, v));
    EXPECT_EQ(v, std::string(198, 'c') + "\n");
    EXPECT_FALSE(beriVrstico(f, v));
    std::fclose(f);
}

TEST(TokenTests, CountTokensSeparatedByAnyWhiteSpace) {
    EXPECT_EQ(steviloTokenov(""), 0);
    EXPECT_EQ(steviloTokenov(" \t\n"), 0);
    EXPECT_EQ(steviloTokenov("C1\tShape 0  0.5\n"), 4);
    EXPECT_TRUE(imaVsajTokenov("C1 0.005 0.6\n", 3));
    EXPECT_FALSE(imaVsajTokenov("C1 0.005 0.6\n", 4));
}

// ---------------------------------------------------------------- report walk

namespace {

// A block of `n` objects with `perioda` lines each; the last line of an
// object's stretch is its row "date time <object> <line>".
std::string blok(const std::string& glava, int n, int perioda) {
    std::string s = glava + "\n";
    for (int o = 1; o <= n; ++o)
        for (int l = 1; l <= perioda; ++l)
            s += l == perioda ? oblikuj("  01/01/2000 00:05:00 %d.5 %d\n", o, l) : oblikuj("  filler %d %d\n", o, l);
    return s;
}

int glav = 0;
void stejGlave() { ++glav; }

}  // namespace

TEST(ReportWalk, FindsTheHeaderThenEveryPeriodThLine) {
    for (int perioda : {18, 8}) {
        std::FILE* f = fajlZ("report\n\n" + blok("  Node Results", 3, perioda) + blok("  Link Results", 3, perioda));
        std::string v;
        glav = 0;
        ASSERT_TRUE(sprehodPoPorocilu(f, kLinkResults, 0, perioda, v, stejGlave));
        EXPECT_EQ(v, oblikuj("  01/01/2000 00:05:00 1.5 %d\n", perioda));
        ASSERT_TRUE(sprehodPoPorocilu(f, kLinkResults, 1, perioda, v, stejGlave));
        EXPECT_EQ(v, oblikuj("  01/01/2000 00:05:00 2.5 %d\n", perioda));
        ASSERT_TRUE(sprehodPoPorocilu(f, kLinkResults, 1, perioda, v, stejGlave));
        EXPECT_EQ(v, oblikuj("  01/01/2000 00:05:00 3.5 %d\n", perioda));
        EXPECT_EQ(glav, 1);
        EXPECT_FALSE(sprehodPoPorocilu(f, kLinkResults, 1, perioda, v, stejGlave));
        std::fclose(f);
    }
}

TEST(ReportWalk, HeaderMetOnTheWayRestartsTheCount) {
    // Five lines into the count a header comes: the row is the 18th after it.
    std::string s = "  a\n  b\n  c\n  d\n  e\n" + blok("  Link Results trailing text", 2, 18);
    std::FILE* f = fajlZ(s);
    std::string v;
    glav = 0;
    ASSERT_TRUE(sprehodPoPorocilu(f, kLinkResults, 1, 18, v, stejGlave));
    EXPECT_EQ(v, "  01/01/2000 00:05:00 1.5 18\n");
    EXPECT_EQ(glav, 1);
    std::fclose(f);
}

TEST(ReportWalk, WithoutTheHeaderFlagZeroReachesTheEndAndChangesNothing) {
    // " Link Results" with a single blank is not the header.
    std::FILE* f = fajlZ(" Link Results\n" + blok("  Node Results", 3, 18));
    std::string v;
    double globina = 0.25;
    glav = 0;
    const bool najdeno = sprehodPoPorocilu(f, kLinkResults, 0, 18, v, stejGlave);
    EXPECT_FALSE(najdeno);
    if (najdeno) Bralnik(v).preskoci().preskoci().preskoci().preskoci().stevilo(globina);
    EXPECT_EQ(globina, 0.25);
    EXPECT_EQ(glav, 0);
    EXPECT_TRUE(std::feof(f));
    std::fclose(f);
}

TEST(EngineCommand, FillsProjectReportAndOutputInOrder) {
    EXPECT_EQ(klicSWMM("primer17.inp", "primer17.rpt", "primer17.out"), "./swmm5 primer17.inp primer17.rpt primer17.out");
}

namespace {

using skupno::preberi;
using skupno::ZacasnaMapa;

// What `f` prints on standard output.
template <typename F>
std::string izpisOd(F f) {
    testing::internal::CaptureStdout();
    f();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(Files, OpeningForReadingNamesTheFileItCannotOpen) {
    ZacasnaMapa m;
    const std::string ime = m / "primer17.inp";
    Fajl f;
    EXPECT_EQ(izpisOd([&] { f = odpriZaBranje(ime); }), "Ne morem odpreti: " + ime + "\n");
    EXPECT_FALSE(f);

    std::ofstream(ime) << "[TITLE]\n";
    EXPECT_EQ(izpisOd([&] { f = odpriZaBranje(ime); }), "");
    ASSERT_TRUE(f);
    std::string vrstica;
    ASSERT_TRUE(beriVrstico(f.get(), vrstica));
    EXPECT_EQ(vrstica, "[TITLE]\n");
}

TEST(Files, CreatingEmptiesTheFileOrNamesTheFileItCannotMake) {
    ZacasnaMapa m;
    const std::string ime = m / "primer17vmes.inp";
    std::ofstream(ime) << "staro\n";
    Fajl f;
    EXPECT_EQ(izpisOd([&] { f = ustvari(ime); }), "");
    ASSERT_TRUE(f);
    std::fputs("novo\n", f.get());
    EXPECT_EQ(izpisOd([&] { EXPECT_TRUE(zapriNarejeno(f, ime)); }), "");
    EXPECT_FALSE(f);
    EXPECT_EQ(preberi(ime), "novo\n");

    const std::string brezMape = m / "ni/voda1.dat";
    EXPECT_EQ(izpisOd([&] { f = ustvari(brezMape); }), "\n\t " + brezMape + " se ne pusti narediti. \n");
    EXPECT_FALSE(f);
}

TEST(Files, AFailedCloseOfAMadeFileIsReported) {
    // /dev/full takes the open but not the data: the close flushes and fails.
    Fajl f = ustvari("/dev/full");
    if (!f) GTEST_SKIP() << "/dev/full is not there";
    std::setvbuf(f.get(), nullptr, _IOFBF, 4096);
    bool zaprto = true;
    // The write stays in the buffer until the close (capturing flushes all streams).
    EXPECT_EQ(izpisOd([&] {
                  std::fputs("vrstica\n", f.get());
                  zaprto = zapriNarejeno(f, "primer17vmes.inp");
              }),
              "\n\t primer17vmes.inp se ne pusti narediti. \n");
    EXPECT_FALSE(zaprto);
    EXPECT_FALSE(f);
}
