/*
 * Checks the casefiles helpers that parse fields and lines, find sections and report rows, replace
 * files and start programs. Text input comes from temporary files or tables of lines with the
 * expected result beside each. Where a helper starts cp or swmm5, a small shell script usually
 * takes the program's place and fails in a chosen way, so exact messages can be compared. The
 * search path, the handling of SIGXFSZ and the header counter belong to the whole process, so the
 * tests restore or reset them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "casefiles.h"
#include "skupno.h"

using namespace casefiles;

// Reads run left to right and stop counting at the first field that is missing or does not parse;
// a target without a value keeps what it held.
TEST(Bralnik, MatchesSscanfOnNumbersAndKeepsTargetsOnFailure) {
    std::string a = "x", b = "y";
    double x = 7, y = 8;
    // Three fields meet four requests. The second is taken as a word although it is a number, so
    // 0.6 lands in x, the count is 3 and the missing fourth makes vredu() false.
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

// The expected texts pin the six significant digits of %g and its two-digit exponent: 0.1234567 is
// rounded to 0.123457.
TEST(Oblikuj, PrintsLikePrintf) {
    EXPECT_EQ(oblikuj("%lg", 1e-08), "1e-08");
    EXPECT_EQ(oblikuj("%lg", 0.1234567), "0.123457");
    EXPECT_EQ(oblikuj("%g", 4e-7), "4e-07");
    EXPECT_EQ(imeFajla("primer", 17, ".inp"), "primer17.inp");
}

// The 250 characters and their line end arrive as 199, then 51 with the line end. The short line
// after them must come out whole, showing that the split loses nothing.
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

// One table row: the lines are fed in order and the flag after each one is the input of the next.
// The opis text also becomes the test's name, so it may hold only letters, digits and underscores.
struct PrimerPregleda {
    const char* opis;
    int zacetna;  // flag handed in
    std::vector<KorakPregleda> koraki;
};

// googletest finds this by argument-dependent lookup and prints the description in place of the
// object's raw bytes.
void PrintTo(const PrimerPregleda& p, std::ostream* os) { *os << p.opis; }

class PregledRazdelka : public ::testing::TestWithParam<PrimerPregleda> {};

TEST_P(PregledRazdelka, CountsLinesFromTheHeaderAndPicksDataLines) {
    int zastavica = GetParam().zacetna;
    double dvojna = GetParam().zacetna;  // the profile reader keeps its flag in a double
    for (const auto& k : GetParam().koraki) {
        // The flag is updated before the line is classified, so jeVrsticaPodatkov judges a line by
        // the flag that already counts it.
        pregledRazdelka(k.vrstica, "[CURVES]", 8, zastavica);
        pregledRazdelka(k.vrstica, "[CURVES]", 8, dvojna);
        EXPECT_EQ(zastavica, k.zastavica) << k.vrstica;
        EXPECT_EQ(dvojna, k.zastavica) << k.vrstica;
        EXPECT_EQ(jeVrsticaPodatkov(k.vrstica, zastavica), k.podatek) << k.vrstica;
        EXPECT_EQ(jeVrsticaPodatkov(k.vrstica, dvojna), k.podatek) << k.vrstica;
    }
}

// In these tables the header sets the flag to 2 and each later line adds one, comments and blanks
// included, until a line with a bracket in its first column sets it to 0. The first line after a
// header is therefore at 3, the lowest flag at which a data line appears here.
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
                       {{";[CURVES]\n", 0, false},
                        {"[CURVES]\n", 2, false},
                        {";[CURVES]\n", 3, false},
                        {"C1 Shape 0 0.5\n", 4, true}}},
        PrimerPregleda{"FlagHandedInAt3TakesDataAtOnce", 3, {{"C2 Shape 0 1\n", 4, true}, {"C2 0.005 1\n", 5, true}}},
        PrimerPregleda{"HeaderComparedOverItsOwnLength",
                       0,
                       {{"[CURVE]\n", 0, false}, {"[CURVES]xyz\n", 2, false}, {"C1 Shape 0 0.5\n", 3, true}}},
        PrimerPregleda{"HeaderMetInsideTheSectionRestartsTheCount",
                       6,
                       {{"[CURVES]\n", 2, false}, {"C1 Shape 0 0.5\n", 3, true}}}),
    [](const auto& info) { return std::string(info.param.opis); });

// The file is rewound, so reading starts at the first character. The caller must close it, and
// closing also deletes it.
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
    // Begins inside the section at 3: the 199 characters raise the flag to 4 and the line end left
    // over raises it to 5, so one line of the file counts twice.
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

// The same three-token line passes for 3 and fails for 4, which pins the limit as "at least". Tabs
// and runs of blanks separate tokens without adding empty ones.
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
    // With n = 3 and perioda = 18 this gives the header and 54 lines; the rows wanted are the
    // 18th, 36th and 54th after the header, and the rest is filler.
    std::string s = glava + "\n";
    for (int o = 1; o <= n; ++o)
        for (int l = 1; l <= perioda; ++l)
            s += l == perioda ? oblikuj("  01/01/2000 00:05:00 %d.5 %d\n", o, l) : oblikuj("  filler %d %d\n", o, l);
    return s;
}

// The callback takes no arguments, so its count lives in a global that each test using it must
// zero before walking.
int glav = 0;
void stejGlave() { ++glav; }

}  // namespace

TEST(ReportWalk, FindsTheHeaderThenEveryPeriodThLine) {
    for (int perioda : {18, 8}) {
        std::FILE* f = fajlZ("report\n\n" + blok("  Node Results", 3, perioda) + blok("  Link Results", 3, perioda));
        std::string v;
        glav = 0;
        // Flag 0 searches for the header and then counts; the calls with flag 1 count on from the
        // row just returned, which is why the handle must not be moved between them.
        ASSERT_TRUE(sprehodPoPorocilu(f, kLinkResults, 0, perioda, v, stejGlave));
        EXPECT_EQ(v, oblikuj("  01/01/2000 00:05:00 1.5 %d\n", perioda));
        ASSERT_TRUE(sprehodPoPorocilu(f, kLinkResults, 1, perioda, v, stejGlave));
        EXPECT_EQ(v, oblikuj("  01/01/2000 00:05:00 2.5 %d\n", perioda));
        ASSERT_TRUE(sprehodPoPorocilu(f, kLinkResults, 1, perioda, v, stejGlave));
        EXPECT_EQ(v, oblikuj("  01/01/2000 00:05:00 3.5 %d\n", perioda));
        EXPECT_EQ(glav, 1);
        // The node and link blocks hold identical rows, so the texts above cannot tell which block
        // was read. This can: after the third row of the node block a link row would still follow,
        // while after the link block the file ends.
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
    // Without the restart the count would run through the five lines and the header and stop at
    // "filler 1 12", the file's 18th line. The header also matches with text behind it.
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
    // Mirrors how a caller uses the walk: fields are parsed only after a row was found, so globina
    // keeps its 0.25.
    if (najdeno) Bralnik(v).preskoci().preskoci().preskoci().preskoci().stevilo(globina);
    EXPECT_EQ(globina, 0.25);
    EXPECT_EQ(glav, 0);
    // The search has used up the whole file, so the handle must be repositioned before anything
    // else can be read from it.
    EXPECT_TRUE(std::feof(f));
    std::fclose(f);
}

TEST(EngineCommand, FillsProjectReportAndOutputInOrder) {
    EXPECT_EQ(klicSWMM("primer17.inp", "primer17.rpt", "primer17.out"),
              "./swmm5 primer17.inp primer17.rpt primer17.out");
}

namespace {

using skupno::preberi;
using skupno::ZacasnaMapa;

// What `f` prints on standard output.
template <typename F>
std::string izpisOd(F f) {
    // Captures cannot be nested, so f must not start one of its own. The flush pushes out text
    // still held in the stdio buffer before the capture is collected.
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

    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before the next line opens it.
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
    // Closing reports success and also empties the handle, so the same variable can take the next
    // file.
    EXPECT_EQ(izpisOd([&] { EXPECT_TRUE(zapriNarejeno(f, ime)); }), "");
    EXPECT_FALSE(f);
    EXPECT_EQ(preberi(ime), "novo\n");

    // The folder "ni" does not exist, so the file cannot be created and the message must carry the
    // full path.
    const std::string brezMape = m / "ni/voda1.dat";
    EXPECT_EQ(izpisOd([&] { f = ustvari(brezMape); }), "\n\t " + brezMape + " se ne pusti narediti. \n");
    EXPECT_FALSE(f);
}

TEST(Files, AFailedCloseOfAMadeFileIsReported) {
    // /dev/full takes the open but not the data: the close flushes and fails.
    Fajl f = ustvari("/dev/full");
    if (!f) GTEST_SKIP() << "/dev/full is not there";
    // The buffer holds more than the 8 bytes written, so the error appears at the close and not at
    // the write. It must be set before the first output on the stream.
    std::setvbuf(f.get(), nullptr, _IOFBF, 4096);
    bool zaprto = true;
    // The write stays in the buffer until the close (capturing flushes all streams).
    EXPECT_EQ(izpisOd([&] {
                  std::fputs("vrstica\n", f.get());
                  // The name passed differs from the one opened: the message takes it from this
                  // argument. The handle is released even though the close fails, as the last
                  // check shows.
                  zaprto = zapriNarejeno(f, "primer17vmes.inp");
              }),
              "\n\t primer17vmes.inp se ne pusti narediti. \n");
    EXPECT_FALSE(zaprto);
    EXPECT_FALSE(f);
}

// ---------------------------------------------------------------- replacing a file

namespace {

// A folder with a fake cp first on the PATH for the life of the object.
struct MapaSCp {
    skupno::ZacasnaMapa m;
    std::string pot;
    explicit MapaSCp(const std::string& cp) : pot(std::getenv("PATH")) {
        std::filesystem::create_directory(m / "bin");
        skupno::napisiSkripto(m / "bin/cp", cp);
        // The fake cp goes in front and the old path stays behind it, because the scripts
        // themselves need head and tr.
        setenv("PATH", ((m / "bin") + ":" + pot).c_str(), 1);
    }
    // Runs on every way out of the scope, including a failed assertion. The body is executed
    // before the member m is destroyed, so the path no longer names the folder when that goes.
    ~MapaSCp() { setenv("PATH", pot.c_str(), 1); }
};

}  // namespace

// The mark goes before the last dot of the file's own name; a dot in the folder, as in
// "mapa.x/brez", does not count, and a name without one gets it at the end. The folder part stays
// as it was.
TEST(Zamenjava, ZacasnoImeVIstiMapi) {
    EXPECT_EQ(zacasnoIme("primer17.inp"), "primer17.novo.inp");
    EXPECT_EQ(zacasnoIme("mapa.x/primerfilm30.rpt"), "mapa.x/primerfilm30.novo.rpt");
    EXPECT_EQ(zacasnoIme("hotstart21backupzarestart"), "hotstart21backupzarestart.novo");
    EXPECT_EQ(zacasnoIme("mapa.x/brez"), "mapa.x/brez.novo");
    EXPECT_EQ(zacasnoIme("primer21vmes.inpbackupzarestart"), "primer21vmes.novo.inpbackupzarestart");
}

// Plain names pass unquoted and others go between single quotes. A quote inside closes the word,
// adds an escaped quote and opens it again, and an empty name becomes two quotes so that it
// remains an argument.
TEST(Zamenjava, BesedaZaLupino) {
    EXPECT_EQ(zaLupino("primer17.inp"), "primer17.inp");
    EXPECT_EQ(zaLupino("/tmp/a-b_c+d.inp"), "/tmp/a-b_c+d.inp");
    EXPECT_EQ(zaLupino("a b;rm x"), "'a b;rm x'");
    EXPECT_EQ(zaLupino("it's"), "'it'\\''s'");
    EXPECT_EQ(zaLupino(""), "''");
}

// Every way a copy can go wrong leaves the old file whole, removes the
// temporary copy and says why, naming the file.
TEST(Zamenjava, NeuspelaKopijaPustiStaroDatoteko) {
    // cp is the script's body, with $1 the source and $2 the copy. razlog is the text expected
    // right after the fixed start of the message; left empty, just that start is checked.
    struct Primer {
        const char* ime;
        std::string cp;
        std::string razlog;
    };
    // Each row needs a different check to catch it. The exit status misses the half copy, which
    // the sizes 500 and 1000 reveal; the tr copy has the right status and size, so it takes a
    // comparison of the contents. Killing $$ ends the script itself, so a signal is seen and not a
    // status.
    const std::vector<Primer> tabela = {
        {"cp fails", "exit 1\n", "cp je končal s statusom 1."},
        {"cp is killed mid-copy", "head -c 100 \"$1\" > \"$2\"; kill -9 $$\n", "signal 9 je ustavil cp."},
        {"cp writes half and says it succeeded", "head -c 500 \"$1\" > \"$2\"; exit 0\n",
         "kopija ima 500 bajtov, izvirnik 1000."},
        {"cp writes something else", "tr a b < \"$1\" > \"$2\"\n", "kopija se razlikuje od izvirnika."},
        {"cp writes nothing and says it succeeded", "exit 0\n", ""},
        {"cp is not there", "exit 127\n", "cp ni bilo mogoče zagnati (status 127)."},
    };
    for (const Primer& p : tabela) {
        SCOPED_TRACE(p.ime);
        MapaSCp m(p.cp);
        // The scripts depend on this content: 1000 bytes so that 100 and 500 are short copies, and
        // all "a" so that tr changes every byte.
        skupno::zapisi(m.m / "nova.inp", std::string(1000, 'a'));
        skupno::zapisi(m.m / "p.inp", "stara vsebina\n");
        const std::string napaka = zamenjajSKopijo(m.m / "nova.inp", m.m / "p.inp");
        // Finding the text at position 0, with the search limited to that position, means the
        // message starts with it.
        EXPECT_EQ(napaka.rfind("Datoteka " + (m.m / "p.inp") + " ni zamenjana s kopijo " + (m.m / "nova.inp") + ": ",
                               0),
                  0u)
            << napaka;
        if (!p.razlog.empty()) {
            EXPECT_NE(napaka.find(": " + p.razlog), std::string::npos) << napaka;
        }
        EXPECT_EQ(skupno::preberi(m.m / "p.inp"), "stara vsebina\n");
        EXPECT_FALSE(std::filesystem::exists(m.m / "p.novo.inp"));
    }
}

TEST(Zamenjava, UspesnaKopijaZamenjaInOhraniPravice) {
    skupno::ZacasnaMapa m;
    skupno::zapisi(m / "nova.inp", "nova\n");
    skupno::zapisi(m / "p.inp", "stara\n");
    // A mode that new files rarely get by default, so finding it again afterwards shows that it
    // came from the replaced file.
    chmod((m / "p.inp").c_str(), 0640);
    skupno::zapisi(m / "p.novo.inp", "ostanek ubitega kopiranja\n");  // left by a kill
    EXPECT_EQ(zamenjajSKopijo(m / "nova.inp", m / "p.inp"), "");
    EXPECT_EQ(skupno::preberi(m / "p.inp"), "nova\n");
    EXPECT_EQ(skupno::preberi(m / "nova.inp"), "nova\n");  // the new file stays
    EXPECT_FALSE(std::filesystem::exists(m / "p.novo.inp"));
    struct stat s {};
    ASSERT_EQ(stat((m / "p.inp").c_str(), &s), 0);
    // The mask drops the file type bits that st_mode also holds, leaving the permissions to
    // compare.
    EXPECT_EQ(s.st_mode & 07777, 0640u);

    // A copy to a file that does not exist yet (a snapshot).
    EXPECT_EQ(zamenjajSKopijo(m / "nova.inp", m / "posnetek0.inp"), "");
    EXPECT_EQ(skupno::preberi(m / "posnetek0.inp"), "nova\n");
    // A source that is not there: cp's failure, nothing made.
    EXPECT_NE(zamenjajSKopijo(m / "ni.inp", m / "posnetek1.inp").find("cp je končal s statusom"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(m / "posnetek1.inp"));
}

// ---------------------------------------------------------------- messages about lines

TEST(SlabaVrstica, StevilkaInOdrezanaVrstica) {
    skupno::ZacasnaMapa m;
    skupno::zapisi(m / "r.rpt", "prva\ndruga 1 nan\n" + std::string(250, 'x') + "\nzadnja 0.");
    Fajl f = odpri(m / "r.rpt", "r");
    std::string v;
    EXPECT_EQ(stevilkaVrstice(f.get()), 0);
    ASSERT_TRUE(beriVrstico(f.get(), v));
    ASSERT_TRUE(beriVrstico(f.get(), v));
    EXPECT_EQ(stevilkaVrstice(f.get()), 2);
    EXPECT_TRUE(celaVrstica(f.get(), v));
    EXPECT_EQ(slabaVrstica(f.get(), "r.rpt", v, "pravih števil"),
              "V vrstici 2 datoteke r.rpt ni pravih števil: druga 1 nan");
    // The position is kept: the long line arrives in two pieces, the first
    // without its line end but whole.
    ASSERT_TRUE(beriVrstico(f.get(), v));
    EXPECT_EQ(v, std::string(199, 'x'));
    EXPECT_TRUE(celaVrstica(f.get(), v));
    EXPECT_EQ(stevilkaVrstice(f.get()), 3);
    ASSERT_TRUE(beriVrstico(f.get(), v));
    EXPECT_EQ(stevilkaVrstice(f.get()), 3);
    // The last line without its line end: a cut file.
    ASSERT_TRUE(beriVrstico(f.get(), v));
    EXPECT_FALSE(celaVrstica(f.get(), v));
    // For a cut line the message changes: the expected content is not mentioned, because the
    // missing line end is already the reason.
    EXPECT_EQ(slabaVrstica(f.get(), "r.rpt", v, "pravih števil"), "Datoteka r.rpt je odrezana: vrstica 4 nima konca.");
}

TEST(Motor, NeuspehInManjkajocePorociloPoimenujetaKorak) {
    struct Primer {
        const char* motor;
        std::string sporocilo;
    };
    // The scripts write to $2 because klicSWMM puts the report second. The second and third rows
    // do write a report, so the status or signal alone must fail the step; the last succeeds but
    // writes none.
    const std::vector<Primer> tabela = {
        {"echo porocilo > \"$2\"\n", ""},
        {"echo porocilo > \"$2\"; exit 2\n", "Korak 7: swmm5 je končal s statusom 2."},
        {"echo porocilo > \"$2\"; kill -9 $$\n", "Korak 7: signal 9 je ustavil swmm5."},
        {"exit 0\n", "Korak 7: swmm5 ni napisal poročila p.rpt."},
    };
    for (const Primer& p : tabela) {
        SCOPED_TRACE(p.motor);
        skupno::ZacasnaMapa m;
        // The engine is called as ./swmm5 and the file names are relative, so the test has to work
        // inside the temporary folder.
        skupno::VMapi v(m.pot());
        skupno::napisiSkripto(m / "swmm5", p.motor);
        // With this old report in place, an engine that ends 0 without writing could pass as a
        // success unless the old file is removed before the start.
        skupno::zapisi(m / "p.rpt", "staro porocilo\n");  // an earlier run's report is never read
        EXPECT_EQ(pozeniSWMM(klicSWMM("p.inp", "p.rpt", "p.out"), "p.rpt", 7), p.sporocilo);
        EXPECT_NE(skupno::preberi(m / "p.rpt"), "staro porocilo\n");
    }
}

// The drivers ignore SIGXFSZ for their own writes, and a started program
// would inherit that: gnuplot then ends 0 with its picture cut at the
// file-size limit. A picture program started by pozeniProgram gets the
// signal's default, so the limit ends it and its failure is seen.
TEST(PozeniProgram, APictureCutAtTheFileSizeLimitIsAFailure) {
    if (skupno::izhodniStatus("command -v gnuplot >/dev/null 2>&1") != 0) GTEST_SKIP() << "gnuplot is not installed";
    skupno::ZacasnaMapa t;
    casefiles::brezSignalaVelikosti();
    // The limit is set inside the started shell and does not reach the test process. Shells count
    // it in blocks of 512 or 1024 bytes, so 4 blocks are 2048 or 4096 bytes, and the size check
    // below uses the larger.
    const std::string ukaz = "cd " + t.pot().string() +
                             " && ulimit -f 4 && gnuplot -e \"set terminal jpeg size 1600,1200; set output 'x.jpeg';"
                             " plot for [i=1:40] sin(i*x)*i with filledcurves\"";
    // Ignored, the signal lets gnuplot end 0 with the cut picture.
    EXPECT_EQ(casefiles::zazeni(ukaz + " 2>/dev/null"), 0);
    EXPECT_LE(std::filesystem::file_size(t.pot() / "x.jpeg"), 4096u);
    // The command is the same as before; what differs is how it is started, so the failure comes
    // from the signal's default action being back.
    const std::string napaka = casefiles::pozeniProgram(ukaz + " 2>/dev/null", "gnuplot");
    EXPECT_NE(napaka.find("gnuplot"), std::string::npos);
    EXPECT_NE(napaka, "");
    // Signal handling belongs to the whole process, so it is put back for the tests that run after
    // this one.
    std::signal(SIGXFSZ, SIG_DFL);
}
