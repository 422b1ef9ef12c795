/*
 * Exercises netreel at three levels: its readers and colour ramp called directly, a single frame
 * or picture drawn inside the test process, and the built program started through the shell in a
 * scratch folder. Builders write the project, report and velocity texts of a snapshot, and the
 * expected pictures come from the same template with its marked lines replaced. The program's
 * failure cases start from a good folder, spoil one thing, and compare the exact message, the exit
 * status and what is left behind. Folder contents have to be complete before a run, because
 * inputs, pictures and the fake convert's log are found by relative name in the working folder.
 * Row spacing, field order and number formats of the builders are also what the spoiling helpers
 * search for, so a change to one side must be carried to the other.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "casefiles.h"
#include "nastavitve.h"
#include "netreel.h"
#include "osnutek.h"
#include "skupno.h"

namespace fs = std::filesystem;
using casefiles::oblikuj;
using skupno::binarno;
using skupno::vrsticaMesta;

namespace {

// ---------------------------------------------------------------- helpers

using skupno::napisiSkripto;
using skupno::preberi;
using skupno::VMapi;
using skupno::zapisi;
using skupno::ZacasnaMapa;

// Splits at line ends and drops them. A final line end adds no empty last element, so a table with
// a heading and 51 rows gives 52; an empty text gives 0, which the line counts below rely on.
std::vector<std::string> vrstice(const std::string& besedilo) {
    std::vector<std::string> v;
    std::istringstream in(besedilo);
    std::string l;
    while (std::getline(in, l)) v.push_back(l);
    return v;
}

// An open stream holding the text, for the readers.
casefiles::Fajl tok(const std::string& besedilo) {
    casefiles::Fajl f(std::tmpfile());
    std::fputs(besedilo.c_str(), f.get());
    // The stream has just been written, so C requires a repositioning call before it is read; this
    // one also puts the reader at the first byte.
    std::rewind(f.get());
    return f;
}

// All files parse as XML.
::testing::AssertionResult veljavenXML(const std::vector<std::string>& imena) {
    // Builds one shell command for all the files and takes its exit status as the verdict: both
    // tools end non-zero when a file does not parse. Which tool is used is fixed when the tests
    // are compiled.
    std::string ukaz;
#if defined(NETREEL_PYTHON3)
    // The line break inside the quoted script is needed: Python does not accept a for statement
    // after a semicolon on the import line.
    ukaz = std::string(NETREEL_PYTHON3) +
           " -c 'import sys, xml.etree.ElementTree as E\nfor f in sys.argv[1:]: E.parse(f)'";
#elif defined(NETREEL_XMLLINT)
    ukaz = std::string(NETREEL_XMLLINT) + " --noout";
#else
    return ::testing::AssertionFailure() << "neither python3 nor xmllint found at configure time";
#endif
    // Names stand in single quotes, which keeps blanks intact; a name that itself holds a single
    // quote would end the quoting early.
    for (const std::string& i : imena) ukaz += " '" + i + "'";
    const int r = std::system(ukaz.c_str());
    if (r == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not well-formed XML among " << imena.size() << " files";
}

// ---------------------------------------------------------------- fixture snapshots

// A project file with the sections netreel reads and some it does not.
std::string projekt(const std::vector<double>& sirine, const std::vector<double>& dotoki) {
    // The two vectors fix the size of the network: one [CONDUITS] and one [XSECTIONS] line for a
    // width, one [JUNCTIONS] and one [INFLOWS] line for an inflow. Both vectors are written with
    // %g, so a value comes back with at most six significant digits; the fixtures stay within
    // that.
    std::string s = "[TITLE]\npipe network snapshot\n\n[JUNCTIONS]\n;;Name Elev MaxDepth InitDepth\n";
    for (std::size_t j = 0; j < dotoki.size(); ++j) s += oblikuj("%zu\t0\t2\t0.1\t0\t0\n", j + 1);
    s += "\n[CONDUITS]\n";
    // Conduits all join nodes 1 and 2 here. The pictures take their geometry from the template, so
    // these ends need not match it.
    for (std::size_t i = 0; i < sirine.size(); ++i) s += oblikuj("%zu\t1\t2\t40\t0.01\t0\t0\t0\t0\n", i + 1);
    s += "\n[XSECTIONS]\n;;Link\tShape\tGeom1\tGeom2\tGeom3\tGeom4\tBarrels\n";
    for (std::size_t i = 0; i < sirine.size(); ++i) s += oblikuj("%zu\tCIRCULAR\t%g\t0\t0\t0\t1\n", i + 1, sirine[i]);
    s += "\n[INFLOWS]\n;;Node\tConstituent\tSeries\tType\tMfactor\tSfactor\tBaseline\n";
    // The pair of quotes is a field of its own, which makes the inflow the seventh field. Tests
    // that replace or cut the value count on this position.
    for (std::size_t j = 0; j < dotoki.size(); ++j) s += oblikuj("%zu\tFLOW\t\"\"\tFLOW\t1\t1\t%g\n", j + 1, dotoki[j]);
    s += "\n[COORDINATES]\n1\t0\t0\n";
    return s;
}

// A report with one reporting period: every object takes 8 lines after its
// block header, the data row last. Link rows: date time flow velocity depth
// percent_full salt.
std::string porocilo(const std::vector<double>& pretok, const std::vector<double>& zalitost, int stVozlov) {
    // Builds the node block first and the link block second with the same spacing, so a reader
    // that started counting before the Link Results heading would pick up node rows with flow 0.5.
    std::string s = "\n  Test report of a pipe network snapshot\n\n";
    auto blok = [&s](const char* glava, const char* vrsta, int n, const std::function<std::string(int)>& vrstica) {
        s += "\n  *************\n";
        s += glava;
        s += "\n";
        for (int i = 0; i < n; ++i) {
            // Two lines come before an object's title either way, which keeps the distance at 8.
            // For the first object, counted from the block heading: stars, blank, title, rule, two
            // heading lines, rule, row. For later ones, counted from the previous row: two blanks,
            // title, rule, two heading lines, rule, row.
            s += i == 0 ? "  *************\n\n" : "\n\n";
            s += oblikuj("  <<< %s %d >>>\n", vrsta, i + 1);
            s += "  ------------------------------------------------------------------\n";
            s += "                         Flow  Velocity     Depth   Percent       SALT\n";
            s += "  Date        Time        CMS       m/s         m      Full       MG/L\n";
            s += "  ------------------------------------------------------------------\n";
            s += vrstica(i);
        }
    };
    blok("  Node Results", "Node", stVozlov,
         [](int j) { return oblikuj("  01/01/2000  00:05:00  %.3f  0.000  0.%03d  1.000  2.000\n", 0.5, j % 1000); });
    // The length of pretok sets the number of link rows, so zalitost must be at least as long.
    // Flow is rounded to four decimals and filling to two; expected values have to allow for that.
    blok("  Link Results", "Link", static_cast<int>(pretok.size()), [&](int i) {
        return oblikuj("  01/01/2000  00:05:00  %.4f  0.500  0.100  %.2f  3.000\n", pretok[i], zalitost[i]);
    });
    // This closing text leaves one blank line after the last row. Several cases look for it to
    // find the end of the link block.
    s += "\n  Analysis begun on:  Tue Dec 15 08:00:00 2026\n";
    return s;
}

// Puts one velocity on a line, unscaled, and ends the last line too; without that line end the
// reader would refuse the value as cut off.
std::string hitrostiBesedilo(const std::vector<double>& h) {
    std::string s;
    for (double v : h) s += oblikuj("%g\n", v);
    return s;
}

// A fake convert that makes the JPEG named (a JPEG's start and end markers
// around a text) and logs its arguments; it fails for the picture named in
// the file "pokvarjen", if there is one, and for the one named in "odrezan"
// it writes a JPEG cut before its end and exits 0, as on a full disk.
void lazniConvert(const ZacasnaMapa& m) {
    // The log line is written before the checks, so a failed call is logged as well. The names in
    // pokvarjen and odrezan may end in a line break, because the shell strips it from the output
    // of cat. The cut picture of slikafilm150.svg has 3 start bytes and 24 bytes of text, the 27
    // bytes that one of the failure messages gives. Everything is relative to the working folder,
    // so convert must be started there.
    fs::create_directory(m.pot() / "bin");
    napisiSkripto(m / "bin/convert",
                  "echo \"$@\" >> convert.log\n"
                  "[ -f \"$1\" ] || exit 1\n"
                  "if [ -f pokvarjen ] && [ \"$1\" = \"$(cat pokvarjen)\" ]; then exit 1; fi\n"
                  "if [ -f odrezan ] && [ \"$1\" = \"$(cat odrezan)\" ]; then\n"
                  "  printf '\\377\\330\\377JPEG of %s' \"$1\" > \"$2\"; exit 0\n"
                  "fi\n"
                  "printf '\\377\\330\\377JPEG of %s\\377\\331' \"$1\" > \"$2\"\n");
}

// The values of snapshot 30k in the full-size fixture set.
struct Posnetek {
    std::vector<double> pretok, zalitost, sirine, dotoki, hitrosti;
};

// Gives values that differ by conduit and by frame, so a value from the wrong conduit or snapshot
// shows up. Flow runs from negative to positive, filling covers 0 to 100, and the largest velocity
// is 9 x 0.0101 = 0.0909, which times 10000 is 909 and stays under the ramp's limit of 1024. Every
// 13th conduit, from conduit 0 on, has a small negative velocity.
Posnetek posnetek(int k) {
    Posnetek p;
    for (int i = 0; i < netreel::kStKanalov; ++i) {
        p.pretok.push_back((i % 7 - 3) * 0.5 + k * 0.01);
        p.zalitost.push_back((i * 7) % 101);
        p.sirine.push_back(0.1 + 0.001 * i + 0.0001 * k);
        p.hitrosti.push_back(i % 13 == 0 ? -0.001 : (i % 10) * 0.0101);
    }
    for (int j = 0; j < netreel::kStVozlov; ++j) p.dotoki.push_back(j * 0.25 + k);
    return p;
}

// Files are named by the saved step, 30 for each frame, and not by the frame number. In the
// velocity file's name the step follows 21 directly: frame 3 is hitrosti2190.dat and frame 10 is
// hitrosti21300.dat. The values need not be posnetek(k), so a test can write a changed snapshot
// over a good one.
void pisiPosnetek(const ZacasnaMapa& m, int k, const Posnetek& p) {
    const int s = 30 * k;
    zapisi(m / oblikuj("primerfilm%d.inp", s), projekt(p.sirine, p.dotoki));
    zapisi(m / oblikuj("primerfilm%d.rpt", s), porocilo(p.pretok, p.zalitost, static_cast<int>(p.dotoki.size())));
    zapisi(m / oblikuj("hitrosti21%d.dat", s), hitrostiBesedilo(p.hitrosti));
}

// The 11 x 11 grid template and all 51 snapshots.
void pisiCelFilm(const ZacasnaMapa& m) {
    // Writes no nastavitve.txt, so a run on this folder depends on the settings netreel has
    // without that file.
    zapisi(m / "osnutek202.svg", osnutek::narediOsnutek(osnutek::vozliMreze(11), osnutek::kanaliMreze(11)));
    for (int k = 0; k < netreel::kMaxSlik; ++k) pisiPosnetek(m, k, posnetek(k));
    lazniConvert(m);
}

// Runs the built netreel in the folder with the fake convert first on PATH.
int zazeniNetreel(const ZacasnaMapa& m, std::string& izpis) {
    // The cd comes first so that both the program's relative names and izpis.txt land in the
    // folder. The old PATH stays behind the fake convert's folder, because that script still needs
    // cat. Standard output alone is captured; messages on standard error would not show in izpis.
    const std::string ukaz = "cd '" + m.pot().string() + "' && PATH='" + (m / "bin") + "':\"$PATH\" '" + NETREEL_EXE +
                             "' > izpis.txt";
    const int r = std::system(ukaz.c_str());
    izpis = preberi(m / "izpis.txt");
    // The status from system is a wait status and has to be decoded. If the shell did not exit
    // normally, -1 is returned, which matches none of the program's statuses.
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

// ---------------------------------------------------------------- colour ramp

struct Barva {
    // Velocity after scaling, followed by the colour and the return value expected for it.
    double h;
    int r, g, b, rezultat;
};

TEST(Pofarbaj, RampAtItsBounds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Barva primeri[] = {
        {0, 0, 0, 255, 0},
        {255, 0, 255, 255, 0},
        {255.99, 0, 255, 255, 0},
        {256, 0, 255, 255, 0},
        {300.7, 0, 255, 211, 0},
        {511, 0, 255, 0, 0},
        {512, 0, 255, 0, 0},
        {600.5, 88, 255, 0, 0},
        {767, 255, 255, 0, 0},
        {768, 255, 255, 0, 0},
        {1000.9, 255, 23, 0, 0},
        {1023, 255, 0, 0, 0},
        {1023.999, 255, 0, 0, 0},
        {1024, 255, 0, 0, 1},
        {5e9, 255, 0, 0, 1},
        {nan, 255, 0, 0, 1},
        // Shrinking conduits stay at the first colour, never below it.
        {-0.5, 0, 0, 255, 0},
        {-3, 0, 0, 255, 0},
        {-1e300, 0, 0, 255, 0},
    };
    for (const Barva& p : primeri) {
        SCOPED_TRACE(oblikuj("h = %g", p.h));
        // -7 is no colour value, so a channel that pofarbaj leaves unset fails the comparisons
        // below, also where the expected value is 0.
        int r = -7, g = -7, b = -7;
        ::testing::internal::CaptureStdout();
        const int rez = netreel::pofarbaj(1, &p.h, &r, &g, &b);
        const std::string izpis = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(rez, p.rezultat);
        EXPECT_EQ(izpis, p.rezultat ? "PREHITRO!!!\n" : "");
        EXPECT_EQ(r, p.r);
        EXPECT_EQ(g, p.g);
        EXPECT_EQ(b, p.b);
    }
}

// The second velocity ends the colouring, yet that conduit itself still gets the red end of the
// ramp. The fourth is too high as well, but is not reached, which is why the message appears once.
// The value 9 marks entries that were not written.
TEST(Pofarbaj, StopsAtTheFirstVelocityTooHigh) {
    const double h[] = {100, 2000, 300, 5000};
    int r[] = {9, 9, 9, 9}, g[] = {9, 9, 9, 9}, b[] = {9, 9, 9, 9};
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(netreel::pofarbaj(4, h, r, g, b), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "PREHITRO!!!\n");  // once
    EXPECT_EQ(g[0], 100);
    EXPECT_EQ(r[1], 255);
    EXPECT_EQ(g[1], 0);
    EXPECT_EQ(r[2], 9);  // later conduits keep what they had
    EXPECT_EQ(b[3], 9);
}

// ---------------------------------------------------------------- readers

TEST(Bralniki, VelocityFileIsScaledAndColoured) {
    // 0.05 x 10000 = 500 gives (0, 255, 11); only the first stKanalov lines
    // are read.
    std::string besedilo = "0.05\n-0.0003\n0.0077\n1e-2\n";
    for (int i = 0; i < 6; ++i) besedilo += "0.09\n";
    // 77 marks the slots as unread; all five must be overwritten.
    std::vector<double> h(5, 77.0);
    casefiles::Fajl f = tok(besedilo);
    EXPECT_EQ(netreel::preberiHitrosti(5, 10000, f.get(), h.data(), "hitrosti210.dat"), 0);
    EXPECT_EQ(h[0], 500);
    // Exact equality is right here: the reader's result is the double nearest to the text times
    // the factor, and the expected value is formed in the same way.
    EXPECT_EQ(h[1], -0.0003 * 10000);
    EXPECT_EQ(h[2], 0.0077 * 10000);
    EXPECT_EQ(h[3], 100);
    EXPECT_EQ(h[4], 0.09 * 10000);
    std::string ostanek;
    // beriVrstico hands back the line with its line end, so the text compared below has one too.
    ASSERT_TRUE(casefiles::beriVrstico(f.get(), ostanek));  // line 6 is left unread
    EXPECT_EQ(ostanek, "0.09\n");

    std::vector<int> r(5), g(5), b(5);
    EXPECT_EQ(netreel::pofarbaj(5, h.data(), r.data(), g.data(), b.data()), 0);
    EXPECT_EQ((std::vector<int>{r[0], g[0], b[0]}), (std::vector<int>{0, 255, 11}));
    // -0.0003 becomes -3, which lies below the ramp and so takes its first colour, blue.
    EXPECT_EQ((std::vector<int>{r[1], g[1], b[1]}), (std::vector<int>{0, 0, 255}));

    // A file of 230 lines: 220 are read.
    std::string dolga;
    // Line i holds the number i and the factor is 1, so the last value read must be 219. Slot 220
    // exists in the vector but was not asked for, and has to keep its -1.
    for (int i = 0; i < 230; ++i) dolga += oblikuj("%d\n", i);
    std::vector<double> vse(230, -1.0);
    casefiles::Fajl f2 = tok(dolga);
    EXPECT_EQ(netreel::preberiHitrosti(220, 1, f2.get(), vse.data()), 0);
    EXPECT_EQ(vse[219], 219);
    EXPECT_EQ(vse[220], -1.0);
}

TEST(Bralniki, ReportTakesEvery8thLineAfterTheLinkHeader) {
    // Two nodes come before the three conduits, so the first flow being 1.5 and not 0.5 also shows
    // that the node rows were passed over.
    std::string s = porocilo({1.5, -2.25, 0.125}, {100, 4.99, 50}, 2);
    // A second header restarts the count: the row 8 lines after it is conduit 3's.
    const std::string drugi = "  Link Results\n1\n2\n3\n4\n5\n6\n7\n  01/01/2000 00:05:00 9.5 1 1 77 0\n";
    const std::size_t konec = s.find("  Analysis begun");
    std::vector<double> q(5, -1.0), z(5, -1.0);
    {
        casefiles::Fajl f = tok(s);
        ::testing::internal::CaptureStdout();
        // The file ends after three conduits: no frame, the rest is kept.
        EXPECT_EQ(netreel::preberiRezultateSWMM(5, f.get(), q.data(), z.data(), "primerfilm0.rpt"), 1);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "Napaka v primerfilm0.rpt: Link Results ima le 3 od 5 vrstic\n");
        // Rows read before the failure stay in the arrays, and the slots that were not reached
        // keep the caller's values. A caller must therefore go by the return value, not by the
        // contents.
        EXPECT_EQ(q, (std::vector<double>{1.5, -2.25, 0.125, -1, -1}));
        EXPECT_EQ(z, (std::vector<double>{100, 4.99, 50, -1, -1}));
    }
    {
        std::string s2 = s.substr(0, konec) + drugi;
        // Cut the first block after conduit 2, so conduit 3 comes from the second block.
        const std::size_t tretji = s2.find("  <<< Link 3 >>>");
        s2 = s2.substr(0, tretji) + s2.substr(s2.find("  Link Results\n1\n"));
        std::vector<double> q2(3, -1.0), z2(3, -1.0);
        casefiles::Fajl f = tok(s2);
        EXPECT_EQ(netreel::preberiRezultateSWMM(3, f.get(), q2.data(), z2.data()), 0);
        EXPECT_EQ(q2, (std::vector<double>{1.5, -2.25, 9.5}));
        EXPECT_EQ(z2, (std::vector<double>{100, 4.99, 77}));
    }
}

TEST(Bralniki, ProjectFileWidthsAndInflows) {
    // Three fields are enough for a width, and a comment line starting with a semicolon is passed
    // over, so the inflow 9 is not taken. The constituent plays no part: the SALT line supplies
    // 0.125, and the field after the value is ignored. Data lines beyond the three conduits or
    // nodes asked for, with 8 and 0.875, are not stored.
    const std::string s =
        "[XSECTIONS]\n"
        ";;Link Shape Geom1\n"
        "\n"
        "1 CIRCULAR 0.5 0 0 0 1\n"
        "short line\n"
        " [INFLOWS]\n"
        "2 CIRCULAR 0.25\n"
        "[INFLOWS]\n"
        "1 FLOW \"\" FLOW 1 1 3.5\n"
        ";2 FLOW \"\" FLOW 1 1 9\n"
        "2 FLOW \"\" FLOW 1 1 -1\n"
        "3 SALT \"\" CONCEN 1 1 0.125 pattern\n"
        "4 FLOW \"\" FLOW 1 1 8\n"
        "[XSECTIONS]\n"
        "3 CIRCULAR 0.75 0 0 0 1\n"
        "4 CIRCULAR 0.875 0 0 0 1\n";
    std::vector<double> w(3, -1.0), d(3, -1.0);
    casefiles::Fajl f = tok(s);
    EXPECT_EQ(netreel::preberiFajlZaSWMM(3, 3, f.get(), w.data(), d.data()), 0);
    // " [INFLOWS]" with a blank before it is no header, and a line of one or
    // two fields is no data line; the second [XSECTIONS] goes on counting.
    EXPECT_EQ(w, (std::vector<double>{0.5, 0.25, 0.75}));
    EXPECT_EQ(d, (std::vector<double>{3.5, -1, 0.125}));
}

// ---------------------------------------------------------------- bad inputs of the readers

// Number of the line (from 1) on which `kaj` first stands in `besedilo`.
int vrsticaZ(const std::string& besedilo, const std::string& kaj) {
    const std::size_t i = besedilo.find(kaj);
    if (i == std::string::npos) throw std::runtime_error("not in the text: " + kaj);
    return 1 + static_cast<int>(std::count(besedilo.begin(), besedilo.begin() + static_cast<long>(i), '\n'));
}

// Replaces the first place where kaj stands and no other, so kaj has to be chosen such that the
// wanted place comes first. It throws when kaj is missing; the case would otherwise test an
// unspoiled file.
std::string zamenjajVse(std::string s, const std::string& kaj, const std::string& s_cim) {
    const std::size_t i = s.find(kaj);
    if (i == std::string::npos) throw std::runtime_error("not in the text: " + kaj);
    return s.replace(i, kaj.size(), s_cim);
}

// Selects which of the three readers gets the text of a case.
enum class Vhod { porocilo, projekt, hitrosti };

// One text for one reader, with the return value and the exact output expected; opis names the
// case in a failure trace.
struct SlabBralnik {
    const char* opis;
    Vhod bralnik;
    std::string besedilo;
    int rezultat;
    std::string izpis;  // the reader's message, or "" for a file it reads whole
};

std::vector<SlabBralnik> slabiBralniki() {
    const std::string R = "primerfilm0.rpt", P = "primerfilm0.inp", H = "hitrosti210.dat";
    // In ReportRowCut, 8 characters less than the start of the closing text takes away the blank
    // line, the line end and most of the last field. Flow and filling are still whole, yet the row
    // must be refused because it has no line end. Its line is two above the closing text: one for
    // the blank line, one for the row.
    const std::string rpt = porocilo({1.5, -2.25, 0.125}, {100, 4.99, 50}, 2);
    // Must equal what porocilo writes for conduit 2 character for character, or the line search
    // below throws. It is replaced as a whole in the case with five fields.
    const std::string vrsta2 = "  01/01/2000  00:05:00  -2.2500  0.500  0.100  4.99  3.000\n";
    const int l2 = vrsticaZ(rpt, vrsta2);
    // An inflow line short of its seventh field is an error, while the reader test above passes
    // over a section line of two fields. In the case with a blank before [INFLOWS], the inserted
    // line has four fields, so it counts as data and its third field, a, is no number. It takes
    // the place of the line of conduit 2, which is why the line number is looked up in the
    // unspoiled text.
    const std::string inp = projekt({0.5, 0.25, 0.125}, {1, 2});
    // Velocity lines stand for conduits by position, so an empty line is an error and is not
    // skipped. In VelocityCut the text 0.0 would parse as a number; the missing line end is what
    // makes it unusable, since digits may have been lost.
    const std::string hit = "0.01\n0.02\n0.03\n";
    const std::string brez = "ni veljavnega števila\n";
    // Composes the message for a fault on a known line. The reason passed in must bring its own
    // line end.
    auto v = [](const std::string& ime, int l, const std::string& razlog) {
        return "Napaka v " + ime + ", vrstica " + std::to_string(l) + ": " + razlog;
    };
    // A comment of 300 characters with many fields: read 199 characters at
    // a time its rest would be a line of its own, a data line or a row.
    std::string dolgKomentar = ";";
    while (dolgKomentar.size() < 300) dolgKomentar += " 1 2";
    // The long comment takes the place of one of the two blank lines before Link 2, so the
    // distance between rows stays 8 as long as it is read as a single line. Read in pieces, it
    // would shift the count and another line would be taken for the row.
    dolgKomentar += "\n";
    return {
        {"ReportComplete", Vhod::porocilo, rpt, 0, ""},
        {"ReportEmpty", Vhod::porocilo, "", 1, "Napaka v " + R + ": manjka Link Results\n"},
        {"ReportBinary", Vhod::porocilo, binarno(), 1, "Napaka v " + R + ": manjka Link Results\n"},
        {"ReportTruncated", Vhod::porocilo, rpt.substr(0, rpt.find("  <<< Link 3 >>>")), 1,
         "Napaka v " + R + ": Link Results ima le 2 od 3 vrstic\n"},
        {"ReportRowCut", Vhod::porocilo, rpt.substr(0, rpt.find("  Analysis begun") - 8), 1,
         v(R, vrsticaZ(rpt, "  Analysis begun") - 2, "vrstica je odrezana\n")},
        {"ReportNanFlow", Vhod::porocilo, zamenjajVse(rpt, "-2.2500", "nan"), 1, v(R, l2, brez)},
        {"ReportInfFilling", Vhod::porocilo, zamenjajVse(rpt, "4.99  3.000", "inf  3.000"), 1, v(R, l2, brez)},
        {"ReportNumberRunIntoText", Vhod::porocilo, zamenjajVse(rpt, "-2.2500", "-2.25x"), 1, v(R, l2, brez)},
        {"ReportRowOfFiveFields", Vhod::porocilo, zamenjajVse(rpt, vrsta2, "  01/01/2000  00:05:00  -2.25  1  1\n"), 1,
         v(R, l2, brez)},
        {"ReportLongLineIsOneLine", Vhod::porocilo,
         zamenjajVse(rpt, "\n\n  <<< Link 2", "\n" + dolgKomentar + "  <<< Link 2"), 0, ""},
        {"ProjectComplete", Vhod::projekt, inp, 0, ""},
        {"ProjectEmpty", Vhod::projekt, "", 1, "Napaka v " + P + ": manjka [XSECTIONS]\n"},
        {"ProjectBinary", Vhod::projekt, binarno(), 1, "Napaka v " + P + ": manjka [XSECTIONS]\n"},
        {"ProjectWithoutInflows", Vhod::projekt, inp.substr(0, inp.find("[INFLOWS]")), 1,
         "Napaka v " + P + ": manjka [INFLOWS]\n"},
        {"ProjectTooFewSections", Vhod::projekt, zamenjajVse(inp, "3\tCIRCULAR", ";3\tCIRCULAR"), 1,
         "Napaka v " + P + ": [XSECTIONS] ima le 2 od 3 vrstic\n"},
        {"ProjectNanWidth", Vhod::projekt, zamenjajVse(inp, "\tCIRCULAR\t0.25\t", "\tCIRCULAR\tnan\t"), 1,
         v(P, vrsticaZ(inp, "2\tCIRCULAR"), brez)},
        {"ProjectThreeFieldsNoNumber", Vhod::projekt,
         zamenjajVse(inp, "2\tCIRCULAR", " [INFLOWS] with a blank\n2\tCIRCULAR"), 1,
         v(P, vrsticaZ(inp, "2\tCIRCULAR"), brez)},
        {"ProjectInflowOfSixFields", Vhod::projekt, zamenjajVse(inp, "\t1\t1\t2\n", "\t1\t1\n"), 1,
         v(P, vrsticaZ(inp, "2\tFLOW"), brez)},
        {"ProjectCutInTheLastInflow", Vhod::projekt, inp.substr(0, inp.find("\t1\t1\t2\n") + 5), 1,
         v(P, vrsticaZ(inp, "2\tFLOW"), "vrstica je odrezana\n")},
        {"ProjectLongCommentIsOneLine", Vhod::projekt, zamenjajVse(inp, "2\tCIRCULAR", dolgKomentar + "2\tCIRCULAR"), 0,
         ""},
        {"VelocitiesComplete", Vhod::hitrosti, hit, 0, ""},
        {"VelocitiesEmpty", Vhod::hitrosti, "", 1, "Napaka v " + H + ": datoteka ima le 0 od 3 vrstic\n"},
        {"VelocitiesBinary", Vhod::hitrosti, binarno(), 1, v(H, 1, brez)},
        {"VelocitiesShort", Vhod::hitrosti, "0.01\n0.02\n", 1, "Napaka v " + H + ": datoteka ima le 2 od 3 vrstic\n"},
        {"VelocityNotANumber", Vhod::hitrosti, "0.01\nx\n0.03\n", 1, v(H, 2, brez)},
        {"VelocityNan", Vhod::hitrosti, "0.01\n0.02\nnan\n", 1, v(H, 3, brez)},
        {"VelocityEmptyLine", Vhod::hitrosti, "0.01\n\n0.03\n", 1, v(H, 2, brez)},
        {"VelocityCut", Vhod::hitrosti, "0.01\n0.02\n0.0", 1, v(H, 3, "vrstica je odrezana\n")},
    };
}

TEST(Bralniki, EveryValueOfTheFrameMustBeThereAndBeAWholeFiniteNumber) {
    for (const SlabBralnik& p : slabiBralniki()) {
        SCOPED_TRACE(p.opis);
        // Finite start values make the checks after the call meaningful: an infinity or NaN found
        // there can only have come from the reader. The velocity reader does not get b, so b keeps
        // its -1.
        std::vector<double> a(3, -1.0), b(3, -1.0);
        casefiles::Fajl f = tok(p.besedilo);
        ::testing::internal::CaptureStdout();
        // -1 is neither of the expected results, 0 and 1.
        int r = -1;
        switch (p.bralnik) {
            case Vhod::porocilo:
                r = netreel::preberiRezultateSWMM(3, f.get(), a.data(), b.data(), "primerfilm0.rpt");
                break;
            case Vhod::projekt:
                // Asks for two nodes while b has three slots, so the third must still be -1 when
                // the file is read whole.
                r = netreel::preberiFajlZaSWMM(3, 2, f.get(), a.data(), b.data(), "primerfilm0.inp");
                break;
            case Vhod::hitrosti: r = netreel::preberiHitrosti(3, 10000, f.get(), a.data(), "hitrosti210.dat"); break;
        }
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), p.izpis);
        EXPECT_EQ(r, p.rezultat);
        // Holds for refused files too: the value that is no finite number must not be stored on
        // the way to the error.
        for (double x : a) EXPECT_TRUE(std::isfinite(x));
        for (double x : b) EXPECT_TRUE(std::isfinite(x));
        if (p.rezultat == 0 && p.bralnik == Vhod::porocilo) {
            EXPECT_EQ(a, (std::vector<double>{1.5, -2.25, 0.125}));
            EXPECT_EQ(b, (std::vector<double>{100, 4.99, 50}));
        }
        if (p.rezultat == 0 && p.bralnik == Vhod::projekt) {
            EXPECT_EQ(a, (std::vector<double>{0.5, 0.25, 0.125}));
            EXPECT_EQ(b, (std::vector<double>{1, 2, -1}));
        }
    }
}

// ---------------------------------------------------------------- one frame

// The test network: 8 conduits, 3 nodes.
netreel::Polja polja() {
    // Sets the fields that come from the project and the report; velocities and colours are left
    // to poljaSHitrostmi or to the reader. The values sit at the edges of the drawing rules:
    // fillings 4.99 and 5 on two sides of a limit, 120 and -50 outside the percent range, a flow
    // and a width of 0, and a flow just under 0.
    netreel::Polja p(8, 3);
    p.pretok = {5, -3, 0, 2.5, 1, -0.001, 4, 4};
    p.zalitost = {50, 98, 5, 4.99, 100, 0, 120, -50};
    p.sirine = {0.05, 0.1, 0.2, 1, 0.0333, 0, 2, 0.5};
    p.dotoki = {1, 0.3, -2};
    return p;
}

// Expected first-pass lines of the colour picture for polja(). The width is 2 + 0.2 x |flow|, so
// -3 gives 2.6, and a negative flow is red. Opacity is 0.20 for fillings below 5, 0.50 at 5 and at
// 50, and is left out at 98 and above. Flow 0 counts as not negative and is drawn black.
const char* const kPretok[] = {
    "       style=\"fill:none;stroke:black;stroke-width:3px;opacity:0.50;\" />\n",
    "       style=\"fill:none;stroke:red;stroke-width:2.6px;\" />\n",
    "       style=\"fill:none;stroke:black;stroke-width:2px;opacity:0.50;\" />\n",
    "       style=\"fill:none;stroke:black;stroke-width:2.5px;opacity:0.20;\" />\n",
    "       style=\"fill:none;stroke:black;stroke-width:2.2px;\" />\n",
    "       style=\"fill:none;stroke:red;stroke-width:2.0002px;opacity:0.20;\" />\n",
    "       style=\"fill:none;stroke:black;stroke-width:2.8px;\" />\n",
    "       style=\"fill:none;stroke:black;stroke-width:2.8px;opacity:0.20;\" />\n",
};
// Grey levels floor(2 (100 - filling)), kept within 0 ... 255.
const char* const kSivina[] = {
    "       style=\"fill:none;stroke:#646464;stroke-width:3px;\" />\n",
    "       style=\"fill:none;stroke:#ff0404;stroke-width:2.6px;\" />\n",
    "       style=\"fill:none;stroke:#bebebe;stroke-width:2px;\" />\n",
    "       style=\"fill:none;stroke:#bebebe;stroke-width:2.5px;\" />\n",
    "       style=\"fill:none;stroke:#000000;stroke-width:2.2px;\" />\n",
    "       style=\"fill:none;stroke:#ffc8c8;stroke-width:2.0002px;\" />\n",
    "       style=\"fill:none;stroke:#000000;stroke-width:2.8px;\" />\n",
    "       style=\"fill:none;stroke:#ffffff;stroke-width:2.8px;\" />\n",
};
// Velocities stored in the file, and the pass-2 lines they give with the widths above.
const double kHitrosti[] = {0.05, 0.01255, -0.001, 0.07005, 0.10235, 0, 0.03005, 0.08005};
// The width is 30 times the conduit's: 0.0333 gives 0.999, and 0 is allowed and gives 0px. The
// colour comes from the velocity times 10000: 0.01255 gives 125.5, cut to 125, which is 7d in
// green. Half steps such as this lie far enough from a whole number that rounding in the product
// cannot change the colour.
const char* const kHitrost[] = {
    "       style=\"fill:none;stroke:#00ff0b;stroke-width:1.5px;\" />\n",
    "       style=\"fill:none;stroke:#007dff;stroke-width:3px;\" />\n",
    "       style=\"fill:none;stroke:#0000ff;stroke-width:6px;\" />\n",
    "       style=\"fill:none;stroke:#bcff00;stroke-width:30px;\" />\n",
    "       style=\"fill:none;stroke:#ff0000;stroke-width:0.999px;\" />\n",
    "       style=\"fill:none;stroke:#0000ff;stroke-width:0px;\" />\n",
    "       style=\"fill:none;stroke:#00ffd3;stroke-width:60px;\" />\n",
    "       style=\"fill:none;stroke:#ffdf00;stroke-width:15px;\" />\n",
};
// Half of the inflows 1, 0.3 and -2 of polja(). The sign is kept.
const char* const kDotok[] = {"0.5", "0.15", "-1"};

std::vector<osnutek::Tocka> maliVozli() { return {{0, 0}, {40, 0}, {40, 40}}; }
// Ends are node numbers counted from 1. Pairs repeat and also run backwards, so conduits must be
// told apart by their order. There have to be 8 conduits and 3 nodes, as in polja().
std::vector<std::pair<int, int>> maliKanali() {
    return {{1, 2}, {2, 3}, {1, 3}, {3, 1}, {2, 1}, {3, 2}, {1, 2}, {2, 3}};
}

// Throws when a marker is missing, so a template that lost one stops the test and does not turn
// into a wrong expectation.
std::string zamenjaj(std::string s, const std::string& kaj, const std::string& s_cim) {
    const std::size_t i = s.find(kaj);
    if (i == std::string::npos) throw std::runtime_error("marker missing: " + kaj);
    return s.replace(i, kaj.size(), s_cim);
}

// The template with its marked lines replaced as netreel must replace them.
std::string pricakovanaSlika(const std::string& osnutek, bool sivo) {
    // The grey line a conduit has in the unfilled template. With the labels switched on, a comment
    // with pass and index follows it, which makes otherwise equal lines distinct. Since the marker
    // is part of the replaced text, none of them may remain in a picture.
    const std::string slog = "       style=\"fill:none;stroke:#808080;stroke-width:2px;\" />";
    std::string s = osnutek;
    for (int i = 0; i < 8; ++i) {
        // The grey variant differs in the first pass alone; velocities and inflows are the same in
        // both pictures.
        s = zamenjaj(s, slog + oblikuj("<!--P1-%d-->\n", i), sivo ? kSivina[i] : kPretok[i]);
        s = zamenjaj(s, slog + oblikuj("<!--P2-%d-->\n", i), kHitrost[i]);
    }
    for (int j = 0; j < 3; ++j) {
        // The searched text takes in the line end and the replacement has none, so the next
        // template line follows the number directly. The inflow is put in twice, once in each node
        // pass.
        s = zamenjaj(s, oblikuj("0<!--P3-%d-->\n", j), kDotok[j]);  // no line end
        s = zamenjaj(s, oblikuj("0<!--P4-%d-->\n", j), kDotok[j]);
    }
    return s;
}

TEST(Okvir, RendersOneFrameFromTheSnapshotByteForByte) {
    ZacasnaMapa m;
    osnutek::Moznosti z;
    z.oznake = true;
    const std::string tmpl = osnutek::narediOsnutek(maliVozli(), maliKanali(), z);
    zapisi(m / "osnutek202.svg", tmpl);
    const netreel::Polja vir = polja();
    zapisi(m / "primerfilm0.inp", projekt(vir.sirine, vir.dotoki));
    zapisi(m / "primerfilm0.rpt", porocilo(vir.pretok, vir.zalitost, 3));
    zapisi(m / "hitrosti210.dat", hitrostiBesedilo(std::vector<double>(std::begin(kHitrosti), std::end(kHitrosti))));
    lazniConvert(m);

    const char* stara = std::getenv("PATH");
    // Copied before setenv is called, because the pointer from getenv may no longer be valid once
    // the environment changes.
    const std::string staraPot = stara ? stara : "";
    // narisiOkvir runs in this process and starts convert through PATH, so the variable of the
    // test process itself has to be changed.
    setenv("PATH", ((m / "bin") + ":" + staraPot).c_str(), 1);
    int r;
    {
        VMapi v(m.pot());
        // Carries the sizes alone; the values must come from the three files. With 8 and 3 the
        // readers know how many rows to demand.
        netreel::Polja p(8, 3);
        casefiles::Fajl tabela(std::fopen("tabela.dat", "w"));
        ::testing::internal::CaptureStdout();
        r = netreel::narisiOkvir(0, p, tabela.get());
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    }
    // Restored before the first assertion that can leave the test, so that a failure here does not
    // hand the fake convert to later tests.
    setenv("PATH", staraPot.c_str(), 1);
    ASSERT_EQ(r, 0);

    EXPECT_EQ(preberi(m / "slikafilm0.svg"), pricakovanaSlika(tmpl, false));
    EXPECT_EQ(preberi(m / "slikafilm0TeX.svg"), pricakovanaSlika(tmpl, true));
    // convert is started once, for the colour picture and not for the grey one, and writes under a
    // temporary name. That slika0.jpg exists afterwards shows that the finished file got its final
    // name.
    EXPECT_EQ(preberi(m / "convert.log"), "slikafilm0.svg slika0.novo.jpg\n");
    EXPECT_TRUE(fs::exists(m / "slika0.jpg"));
    // A tab follows the last flow as well, before the line end.
    EXPECT_EQ(preberi(m / "tabela.dat"), "5\t-3\t0\t2.5\t1\t-0.001\t4\t4\t\n");
    EXPECT_TRUE(veljavenXML({m / "osnutek202.svg", m / "slikafilm0.svg", m / "slikafilm0TeX.svg"}));
}

// No file in the folder is a leftover temporary picture.
::testing::AssertionResult brezZacasnih(const fs::path& mapa) {
    // Looks at the names directly in the folder, without going into subfolders. Temporary files
    // carry .novo in their name, so a half-made picture left by a failed frame is found.
    for (const auto& e : fs::directory_iterator(mapa)) {
        const std::string ime = e.path().filename().string();
        if (ime.find(".novo") != std::string::npos) return ::testing::AssertionFailure() << "left behind: " << ime;
    }
    return ::testing::AssertionSuccess();
}

TEST(Okvir, SnapshotThatDoesNotCoverEveryConduitAndNodeIsNoFrame) {
    // Each file in turn reaches fewer conduits or nodes than the network has:
    // the frame fails with the file's status, and leaves no picture and no row.
    struct Primer {
        // One snapshot as three texts, with the status and message it must lead to.
        const char* opis;
        std::string inp, rpt, hitrosti;
        int status;
        std::string izpis;
    };
    const netreel::Polja vir = polja();
    const std::vector<double> hitrosti(std::begin(kHitrosti), std::end(kHitrosti));
    const std::string inp = projekt(vir.sirine, vir.dotoki);
    const std::string rpt = porocilo(vir.pretok, vir.zalitost, 3);
    const std::string hit = hitrostiBesedilo(hitrosti);
    // In each case one text is too short and the other two cover the network, so the status tells
    // which kind of file was at fault. The counts in the messages are rows found against the 8
    // conduits or 3 nodes wanted.
    const std::vector<Primer> primeri = {
        {"ReportOfTwoConduits", inp, porocilo({5, -3}, {50, 98}, 3), hit, netreel::kNapakaPorocilo,
         "Napaka v primerfilm0.rpt: Link Results ima le 2 od 8 vrstic\n"},
        {"ProjectOfOneConduit", projekt({0.4}, vir.dotoki), rpt, hit, netreel::kNapakaProjekt,
         "Napaka v primerfilm0.inp: [XSECTIONS] ima le 1 od 8 vrstic\n"},
        {"ProjectOfOneNode", projekt(vir.sirine, {6}), rpt, hit, netreel::kNapakaProjekt,
         "Napaka v primerfilm0.inp: [INFLOWS] ima le 1 od 3 vrstic\n"},
        {"TwoVelocities", inp, rpt, hitrostiBesedilo({0, 0}), netreel::kNapakaHitrosti,
         "Napaka v hitrosti210.dat: datoteka ima le 2 od 8 vrstic\n"},
    };
    for (const Primer& pr : primeri) {
        SCOPED_TRACE(pr.opis);
        ZacasnaMapa m;
        osnutek::Moznosti z;
        z.oznake = true;
        zapisi(m / "osnutek202.svg", osnutek::narediOsnutek(maliVozli(), maliKanali(), z));
        zapisi(m / "primerfilm0.inp", pr.inp);
        zapisi(m / "primerfilm0.rpt", pr.rpt);
        zapisi(m / "hitrosti210.dat", pr.hitrosti);
        // The picture of an earlier run stays as it was.
        zapisi(m / "slikafilm0.svg", "earlier picture\n");
        lazniConvert(m);
        int r;
        std::string izpis;
        {
            VMapi v(m.pot());
            netreel::Polja p(8, 3);
            casefiles::Fajl tabela(std::fopen("tabela.dat", "w"));
            ::testing::internal::CaptureStdout();
            r = netreel::narisiOkvir(0, p, tabela.get());
            izpis = ::testing::internal::GetCapturedStdout();
        }
        EXPECT_EQ(r, pr.status);
        EXPECT_EQ(izpis, pr.izpis);
        // The old picture survives and convert has no log, so the snapshot must be read and
        // checked in full before the first picture is touched. The table stays empty for the same
        // reason: a row belongs to a frame that was completed.
        EXPECT_EQ(preberi(m / "slikafilm0.svg"), "earlier picture\n");
        EXPECT_FALSE(fs::exists(m / "slikafilm0TeX.svg"));
        EXPECT_FALSE(fs::exists(m / "convert.log"));
        EXPECT_EQ(preberi(m / "tabela.dat"), "");
        EXPECT_TRUE(brezZacasnih(m.pot()));
    }
}

// Renders a template held in memory; returns the picture and the status.
std::pair<std::string, int> narisi(const std::string& tmpl, bool sivo, const netreel::Polja& p,
                                   std::string* izpis = nullptr) {
    // Both files are temporary ones without a name, so no folder is needed. What was written
    // before an error is returned too, which lets a test see where a picture stopped.
    casefiles::Fajl vhod = tok(tmpl);
    casefiles::Fajl izhod(std::tmpfile());
    ::testing::internal::CaptureStdout();
    const int r = netreel::narisiSliko(vhod.get(), izhod.get(), sivo, p, "osnutek202.svg");
    const std::string o = ::testing::internal::GetCapturedStdout();
    if (izpis) *izpis = o;
    std::fflush(izhod.get());
    std::rewind(izhod.get());
    std::string s;
    char b[4096];
    std::size_t n;
    while ((n = std::fread(b, 1, sizeof b, izhod.get())) > 0) s.append(b, n);
    return {s, r};
}

// narisiSliko is called here without the readers, so the steps they would lead to are done by
// hand: velocities are scaled first and coloured after, since the ramp works on scaled values.
netreel::Polja poljaSHitrostmi() {
    netreel::Polja p = polja();
    for (int i = 0; i < 8; ++i) p.hitrosti[i] = kHitrosti[i] * netreel::kFaktorHitrosti;
    netreel::pofarbaj(8, p.hitrosti.data(), p.rdecina.data(), p.zelenina.data(), p.modrina.data());
    return p;
}

TEST(Okvir, LineOf250CharactersIsOneLineAndPercentSignsPass) {
    // A comment line of 250 characters in the head is one line: every
    // rewritten line stays in place, and the long line is copied whole.
    osnutek::Moznosti z;
    // The labels are needed because pricakovanaSlika finds its lines by them.
    z.oznake = true;
    z.dolgaVrstica = true;
    const std::string tmpl = osnutek::narediOsnutek(maliVozli(), maliKanali(), z);
    ASSERT_NE(tmpl.find(std::string(200, 'x')), std::string::npos);
    // Neither the labels nor the long line may add a line to the template. If the counts differed,
    // a shifted picture could be the template's doing and not the program's.
    ASSERT_EQ(vrstice(tmpl).size(), vrstice(osnutek::narediOsnutek(maliVozli(), maliKanali())).size());
    // The template must hold a percent sign for the comparison below to show that its lines are
    // copied as they are and not used as a format.
    ASSERT_NE(tmpl.find("100%"), std::string::npos);
    for (bool sivo : {false, true}) {
        const auto [slika, r] = narisi(tmpl, sivo, poljaSHitrostmi());
        EXPECT_EQ(r, 0);
        EXPECT_EQ(slika, pricakovanaSlika(tmpl, sivo));
    }
}

TEST(Okvir, NegativeWidthAndShortTemplateStopThePicture) {
    osnutek::Moznosti z;
    z.oznake = true;
    const std::string tmpl = osnutek::narediOsnutek(maliVozli(), maliKanali(), z);

    netreel::Polja p = poljaSHitrostmi();
    // A width of 0 is drawn, as conduit 5 shows; a negative one ends the picture. Conduit 3 comes
    // after three good ones in the second pass, so output must break off between the velocity
    // lines of conduits 2 and 3.
    p.sirine[3] = -0.01;
    auto [slika, r] = narisi(tmpl, false, p);
    EXPECT_EQ(r, netreel::kNapakaSlika);
    // The picture stops before conduit 3's velocity line.
    EXPECT_NE(slika.find(kHitrost[2]), std::string::npos);
    EXPECT_EQ(slika.find("<!--P2-3-->"), std::string::npos);
    EXPECT_EQ(slika.find("</svg>"), std::string::npos);

    // A template that ends inside the node passes gives no complete picture.
    const std::string kratek = tmpl.substr(0, tmpl.find("0<!--P4-1-->"));
    std::string izpis;
    // tie assigns to the two names bound above, so picture and status of the earlier call are
    // replaced.
    std::tie(slika, r) = narisi(kratek, false, poljaSHitrostmi(), &izpis);
    EXPECT_EQ(r, netreel::kNapakaOsnutek);
    EXPECT_EQ(izpis, "Osnutek je prekratek: osnutek202.svg\n");

    // Ending right after the line that follows the last node is complete.
    const std::string tmpl2 = tmpl.substr(0, tmpl.find("</svg>"));
    std::tie(slika, r) = narisi(tmpl2, false, poljaSHitrostmi());
    EXPECT_EQ(r, 0);
    // The template lacked its closing tag, so the picture lacks it as well; adding it back must
    // give the full picture. This sets the limit: what counts is that the passes are filled, not
    // that the document is closed.
    EXPECT_EQ(slika + "</svg>\n", pricakovanaSlika(tmpl, false));
}

// ---------------------------------------------------------------- the program

TEST(Program, DrawsAll51FramesOfTheGrid) {
    ZacasnaMapa m;
    pisiCelFilm(m);
    std::string izpis;
    ASSERT_EQ(zazeniNetreel(m, izpis), 0);
    EXPECT_EQ(izpis, "");

    std::vector<std::string> svg;
    int jpg = 0;
    for (const auto& e : fs::directory_iterator(m.pot())) {
        const std::string ime = e.path().filename().string();
        // The template lies in the same folder and is left out of the count: 51 frames with a
        // colour and a grey picture give 102. A leftover temporary JPEG would have the same
        // extension and raise the count of 51.
        if (e.path().extension() == ".svg" && ime != "osnutek202.svg") svg.push_back(e.path().string());
        if (e.path().extension() == ".jpg") ++jpg;
    }
    EXPECT_EQ(svg.size(), 102u);
    EXPECT_EQ(jpg, 51);
    std::string log;
    for (int k = 0; k < 51; ++k) {
        EXPECT_TRUE(fs::exists(m / oblikuj("slika%d.jpg", k))) << k;
        EXPECT_TRUE(fs::exists(m / oblikuj("slikafilm%d.svg", 30 * k))) << k;
        EXPECT_TRUE(fs::exists(m / oblikuj("slikafilm%dTeX.svg", 30 * k))) << k;
        log += oblikuj("slikafilm%d.svg slika%d.novo.jpg\n", 30 * k, k);
    }
    EXPECT_EQ(preberi(m / "convert.log"), log);

    const std::vector<std::string> tabela = vrstice(preberi(m / "tabeliranipretok.dat"));
    ASSERT_EQ(tabela.size(), 52u);
    std::string glava;
    for (int i = 1; i <= 220; ++i) glava += oblikuj("%d\t", i);
    EXPECT_EQ(tabela[0], glava);
    for (int k = 0; k < 51; ++k) {
        const Posnetek p = posnetek(k);
        std::string vrsta;
        // The flow went through the report with four decimals before it was tabulated, so the
        // expected value takes the same way: conduit 0 of frame 1 is -1.5 + 0.01, written -1.4900,
        // and appears as -1.49.
        for (double q : p.pretok) vrsta += oblikuj("%lg\t", std::strtod(oblikuj("%.4f", q).c_str(), nullptr));
        EXPECT_EQ(tabela[static_cast<std::size_t>(k) + 1], vrsta) << "frame " << k;
    }

    // Frame 50, conduit 0: flow -1.5 + 0.5 = -1, filling 0; a negative velocity,
    // width 0.105; node 1 inflow 50. Lines as the grid template places them.
    const std::vector<std::string> barvna = vrstice(preberi(m / "slikafilm1500.svg"));
    const std::vector<std::string> siva = vrstice(preberi(m / "slikafilm1500TeX.svg"));
    EXPECT_EQ(barvna[32], "       style=\"fill:none;stroke:red;stroke-width:2.2px;opacity:0.20;\" />");
    EXPECT_EQ(siva[32], "       style=\"fill:none;stroke:#ffc8c8;stroke-width:2.2px;\" />");
    // The first stretch of the template has 29 + 4 x 220 + 1 = 910 lines and the second 4 x 220 +
    // 4 = 884, which gives the offsets here and below. The width is 30 x 0.105 = 3.15, and the
    // negative velocity gives the first colour.
    EXPECT_EQ(barvna[910 + 6], "       style=\"fill:none;stroke:#0000ff;stroke-width:3.15px;\" />");
    // Half of 50 is 25. The number has no line end of its own, so the next template line follows
    // on the same line.
    EXPECT_EQ(barvna[910 + 884 + 4].substr(0, 15), "25</text><text ");

    EXPECT_TRUE(veljavenXML(svg));
}

// A failure case of the whole program: pokvari spoils a complete film folder. vrsticTabele counts
// the lines left in the flow table, heading included, so n lines mean n - 1 finished frames; 0
// stands for no table at all.
struct Neuspeh {
    const char* ime;
    std::function<void(const ZacasnaMapa&)> pokvari;
    int status;
    std::size_t vrsticTabele;
    std::string izpis;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name where it would
// otherwise dump the bytes of the object.
void PrintTo(const Neuspeh& n, std::ostream* os) { *os << n.ime; }

class Napake : public ::testing::TestWithParam<Neuspeh> {};

TEST_P(Napake, EndWithTheirStatusAndKeepEarlierFrames) {
    const Neuspeh& n = GetParam();
    ZacasnaMapa m;
    pisiCelFilm(m);
    n.pokvari(m);
    std::string izpis;
    EXPECT_EQ(zazeniNetreel(m, izpis), n.status);
    EXPECT_EQ(izpis, n.izpis);
    // In that case a folder stands under the table's name, so there is nothing to read.
    if (n.status != netreel::kNapakaTabela) {
        EXPECT_EQ(vrstice(preberi(m / "tabeliranipretok.dat")).size(), n.vrsticTabele);
    }
    // Frames before the failing one are complete.
    const std::size_t celih = n.vrsticTabele ? n.vrsticTabele - 1 : 0;
    for (std::size_t k = 0; k < celih; ++k) EXPECT_TRUE(fs::exists(m / oblikuj("slika%zu.jpg", k))) << k;
    EXPECT_FALSE(fs::exists(m / oblikuj("slika%zu.jpg", celih + 1)));
    EXPECT_TRUE(brezZacasnih(m.pot()));
}

// The step in a file name divided by 30 gives the failing frame, and the table then has one line
// more than that number: primerfilm60.inp is frame 2, so the heading and two rows remain. A
// missing velocity file ends with 3, whereas unusable contents of one end with 2 in the SlabiVhodi
// cases. Where a folder is created under the name of an output file, opening that file for writing
// must fail.
INSTANTIATE_TEST_SUITE_P(
    Program, Napake,
    ::testing::Values(
        Neuspeh{"ReportMissing", [](const ZacasnaMapa& m) { fs::remove(m / "primerfilm1500.rpt"); }, 2, 51,
                "Ne morem odpreti: primerfilm1500.rpt\n"},
        Neuspeh{"ProjectMissing", [](const ZacasnaMapa& m) { fs::remove(m / "primerfilm60.inp"); }, 1, 3,
                "Ne morem odpreti: primerfilm60.inp\n"},
        Neuspeh{"TemplateMissing", [](const ZacasnaMapa& m) { fs::remove(m / "osnutek202.svg"); }, 3, 1,
                "Ne morem odpreti: osnutek202.svg\n"},
        Neuspeh{"VelocitiesMissing", [](const ZacasnaMapa& m) { fs::remove(m / "hitrosti2130.dat"); }, 3, 2,
                "Ne morem odpreti: hitrosti2130.dat\n"},
        Neuspeh{"VelocityTooHigh",
                [](const ZacasnaMapa& m) {
                    Posnetek p = posnetek(10);
                    // Scaled by 10000 this is 2000, above the ramp's end at 1024.
                    p.hitrosti[5] = 0.2;
                    zapisi(m / "hitrosti21300.dat", hitrostiBesedilo(p.hitrosti));
                },
                3, 11, "PREHITRO!!!\n"},
        Neuspeh{"NegativeWidth",
                [](const ZacasnaMapa& m) {
                    Posnetek p = posnetek(3);
                    // The last conduit is spoiled, so the second pass has drawn 219 conduits
                    // before it fails. The unfinished picture must still not remain.
                    p.sirine[219] = -0.5;
                    zapisi(m / "primerfilm90.inp", projekt(p.sirine, p.dotoki));
                },
                4, 4, ""},
        Neuspeh{"ConvertFails", [](const ZacasnaMapa& m) { zapisi(m / "pokvarjen", "slikafilm150.svg\n"); }, 1, 6,
                "convert slikafilm150.svg slika5.novo.jpg: convert je končal s statusom 1.\n"},
        // convert ends 0 with a JPEG cut before its end marker: no frame 5
        // under its name, and no success.
        Neuspeh{"ConvertCutsItsPicture", [](const ZacasnaMapa& m) { zapisi(m / "odrezan", "slikafilm150.svg\n"); }, 4,
                6, "convert je napisal sliko slika5.jpg, ki ni cela (27 bajtov, brez začetka ali konca JPEG).\n"},
        Neuspeh{"PictureCannotBeCreated", [](const ZacasnaMapa& m) { fs::create_directory(m / "slikafilm120TeX.svg"); },
                4, 5, "Ne morem odpreti: slikafilm120TeX.svg\n"},
        Neuspeh{"TemplateTooShort",
                [](const ZacasnaMapa& m) {
                    const std::string t = preberi(m / "osnutek202.svg");
                    // Half of the template ends before all passes are filled, so frame 0 already
                    // fails and the table holds its heading alone.
                    zapisi(m / "osnutek202.svg", t.substr(0, t.size() / 2));
                },
                3, 1, "Osnutek je prekratek: osnutek202.svg\n"},
        Neuspeh{"TableCannotBeCreated", [](const ZacasnaMapa& m) { fs::create_directory(m / "tabeliranipretok.dat"); },
                5, 0, "Ne morem odpreti: tabeliranipretok.dat\n"}),
    [](const ::testing::TestParamInfo<Neuspeh>& i) { return std::string(i.param.ime); });

TEST(Program, PictureThatDoesNotAllReachTheDiskIsAFailure) {
    // Files may grow to 20 kB only (ulimit -f counts 512-byte blocks in sh):
    // the first picture cannot be written whole. That is no frame, and no
    // success: status 4, and no picture that looks whole.
    ZacasnaMapa m;
    pisiCelFilm(m);
    // The limit is 40 x 512 = 20480 bytes and holds in this shell alone, so the fixtures above
    // could be written at full size. Ignoring XFSZ is needed: the signal would otherwise kill the
    // program at the limit. An ignored signal stays ignored in the started program, so its write
    // fails with an error that it has to handle.
    const std::string ukaz = "cd '" + m.pot().string() + "' && trap '' XFSZ && ulimit -f 40 && PATH='" + (m / "bin") +
                             "':\"$PATH\" '" + NETREEL_EXE + "' > izpis.txt";
    const int r = std::system(ukaz.c_str());
    ASSERT_TRUE(WIFEXITED(r));
    EXPECT_EQ(WEXITSTATUS(r), netreel::kNapakaSlika);
    EXPECT_EQ(preberi(m / "izpis.txt"), "Ne morem odpreti: slikafilm0.svg\n");
    EXPECT_FALSE(fs::exists(m / "slikafilm0.svg"));
    EXPECT_FALSE(fs::exists(m / "convert.log"));
    EXPECT_TRUE(brezZacasnih(m.pot()));
}

// ---------------------------------------------------------------- bad inputs of the program

// Replaces the row of object `n` of a report block ("  <<< Link n >>>" and
// five lines of headings before it).
std::string zamenjajVrsto(std::string s, const std::string& objekt, const std::string& vrsta) {
    // The title is searched with its closing marks, so Link 7 does not match Link 70. Five line
    // ends lead past the title, a rule, two heading lines and a rule to the start of the row. The
    // row's own line end is kept, so the new text must come without one.
    std::size_t i = s.find("  <<< " + objekt + " >>>");
    for (int k = 0; k < 5; ++k) i = s.find('\n', i) + 1;
    return s.replace(i, s.find('\n', i) - i, vrsta);
}

// Replaces field `polje` (from 0) of the line that begins with `zacetek`.
std::string zamenjajPolje(std::string s, const std::string& zacetek, int polje, const std::string& s_cim) {
    // The line end put in front keeps 5 from matching inside 15, but also means the line cannot be
    // the first of the text. Each round skips one field and the blanks after it: field 2 of the
    // line of conduit 5 is its width. The line must exist, as the search result is used unchecked.
    std::size_t i = s.find("\n" + zacetek) + 1;
    for (int k = 0; k < polje; ++k) i = s.find_first_not_of(" \t", s.find_first_of(" \t", i));
    return s.replace(i, s.find_first_of(" \t\n", i) - i, s_cim);
}

// The message is a function of the spoiled text because the line number in it depends on where the
// fault ended up.
struct SlabVhod {
    const char* ime;
    std::string datoteka;                                    // the file made bad
    std::function<std::string(const std::string&)> pokvari;  // its new content from the old
    int status;
    std::function<std::string(const std::string&)> izpis;  // the message, from the new content
};

void PrintTo(const SlabVhod& n, std::ostream* os) { *os << n.ime; }

class SlabiVhodi : public ::testing::TestWithParam<SlabVhod> {};

TEST_P(SlabiVhodi, FailWithTheFileKindsStatusAndLeaveNoPictureOfTheFrame) {
    // Snapshot 90 (frame 3) or the template is bad: the frames before stay
    // whole, the bad frame leaves no picture, no JPEG and no table row.
    const SlabVhod& n = GetParam();
    ZacasnaMapa m;
    pisiCelFilm(m);
    // The good file is read, changed and written back, so the rest of its contents stays as in the
    // other snapshots.
    const std::string pokvarjeno = n.pokvari(preberi(m / n.datoteka));
    zapisi(m / n.datoteka, pokvarjeno);
    // The template is needed from the first frame on, so a bad one fails at frame 0; the spoiled
    // snapshot files all belong to step 90, which is frame 3.
    const int okvir = n.datoteka == "osnutek202.svg" ? 0 : 3;
    std::string izpis;
    EXPECT_EQ(zazeniNetreel(m, izpis), n.status);
    EXPECT_EQ(izpis, n.izpis(pokvarjeno));
    // The heading and one row for each frame before the bad one.
    EXPECT_EQ(vrstice(preberi(m / "tabeliranipretok.dat")).size(), static_cast<std::size_t>(okvir) + 1);
    for (int k = 0; k < okvir; ++k) EXPECT_TRUE(fs::exists(m / oblikuj("slika%d.jpg", k))) << k;
    EXPECT_FALSE(fs::exists(m / oblikuj("slika%d.jpg", okvir)));
    EXPECT_FALSE(fs::exists(m / oblikuj("slikafilm%d.svg", 30 * okvir)));
    EXPECT_FALSE(fs::exists(m / oblikuj("slikafilm%dTeX.svg", 30 * okvir)));
    EXPECT_TRUE(brezZacasnih(m.pot()));
}

std::function<std::string(const std::string&)> sporocilo(const std::string& s) {
    // Captures by value: the returned function is called long after the argument has gone.
    return [s](const std::string&) { return s; };
}
// "Napaka v <ime>, vrstica <n>: <razlog>" for the line where `kaj` stands.
std::function<std::string(const std::string&)> vVrstici(const std::string& ime, const std::string& kaj,
                                                        const std::string& razlog) {
    return [=](const std::string& s) {
        // The place is looked up in the spoiled text when the message is needed. kaj must first
        // occur on the faulty line.
        return "Napaka v " + ime + ", vrstica " + std::to_string(vrsticaMesta(s, s.find(kaj))) + ": " + razlog + "\n";
    };
}
std::function<std::string(const std::string&)> prazno() {
    return [](const std::string&) { return std::string(); };
}
std::function<std::string(const std::string&)> binarnaDatoteka() {
    return [](const std::string&) { return binarno(); };
}

// A text cut right after a line end holds whole rows and is reported by their count, such as 60 of
// 121. A text cut inside a row is reported as a cut line with its number. The frame failing at
// step 90 shows the same statuses by kind of file: 1 for the project, 2 for the report and the
// velocities, 3 for the template.
INSTANTIATE_TEST_SUITE_P(
    Program, SlabiVhodi,
    ::testing::Values(
        SlabVhod{"ReportEmpty", "primerfilm90.rpt", prazno(), 2,
                 sporocilo("Napaka v primerfilm90.rpt: manjka Link Results\n")},
        SlabVhod{"ReportBinary", "primerfilm90.rpt", binarnaDatoteka(), 2,
                 sporocilo("Napaka v primerfilm90.rpt: manjka Link Results\n")},
        SlabVhod{"ReportTruncated", "primerfilm90.rpt",
                 [](const std::string& s) { return s.substr(0, s.find("  <<< Link 101 >>>")); }, 2,
                 sporocilo("Napaka v primerfilm90.rpt: Link Results ima le 100 od 220 vrstic\n")},
        SlabVhod{"ReportRowCut", "primerfilm90.rpt",
                 [](const std::string& s) {
                     const std::size_t i = s.find("  <<< Link 220 >>>");
                     // Cuts the last row right after its flow: 0.500 is the velocity column. The
                     // row then has no line end, which is what the message is about.
                     return s.substr(0, s.find("0.500", i));
                 },
                 2,
                 [](const std::string& s) {
                     // The cut row is the last one in the text, so searching backwards for the
                     // date finds it.
                     return "Napaka v primerfilm90.rpt, vrstica " +
                            std::to_string(vrsticaMesta(s, s.rfind("  01/01"))) + ": vrstica je odrezana\n";
                 }},
        SlabVhod{"ReportNanFlow", "primerfilm90.rpt",
                 [](const std::string& s) {
                     return zamenjajVrsto(s, "Link 7", "  01/01/2000  00:05:00  nan  0.500  0.100  50.00  3.000");
                 },
                 2, vVrstici("primerfilm90.rpt", "  nan  ", "ni veljavnega števila")},
        SlabVhod{"ReportNanFilling", "primerfilm90.rpt",
                 [](const std::string& s) {
                     return zamenjajVrsto(s, "Link 219", "  01/01/2000  00:05:00  1.0  0.500  0.100  -nan  3.000");
                 },
                 2, vVrstici("primerfilm90.rpt", "  -nan  ", "ni veljavnega števila")},
        SlabVhod{"ProjectEmpty", "primerfilm90.inp", prazno(), 1,
                 sporocilo("Napaka v primerfilm90.inp: manjka [XSECTIONS]\n")},
        SlabVhod{"ProjectBinary", "primerfilm90.inp", binarnaDatoteka(), 1,
                 sporocilo("Napaka v primerfilm90.inp: manjka [XSECTIONS]\n")},
        SlabVhod{"ProjectTruncated", "primerfilm90.inp",
                 [](const std::string& s) { return s.substr(0, s.find("\n61\tFLOW") + 1); }, 1,
                 sporocilo("Napaka v primerfilm90.inp: [INFLOWS] ima le 60 od 121 vrstic\n")},
        SlabVhod{"ProjectNanWidth", "primerfilm90.inp",
                 [](const std::string& s) { return zamenjajPolje(s, "5\tCIRCULAR", 2, "nan"); }, 1,
                 vVrstici("primerfilm90.inp", "\tnan", "ni veljavnega števila")},
        SlabVhod{"ProjectInfInflow", "primerfilm90.inp",
                 [](const std::string& s) { return zamenjajPolje(s, "121\tFLOW", 6, "inf"); }, 1,
                 vVrstici("primerfilm90.inp", "\tinf", "ni veljavnega števila")},
        SlabVhod{"VelocitiesEmpty", "hitrosti2190.dat", prazno(), 2,
                 sporocilo("Napaka v hitrosti2190.dat: datoteka ima le 0 od 220 vrstic\n")},
        SlabVhod{"VelocitiesShort", "hitrosti2190.dat",
                 [](const std::string& s) { return s.substr(0, s.rfind('\n', s.size() - 2) + 1); }, 2,
                 sporocilo("Napaka v hitrosti2190.dat: datoteka ima le 219 od 220 vrstic\n")},
        SlabVhod{"VelocityNan", "hitrosti2190.dat",
                 [](const std::string& s) {
                     std::size_t i = 0;
                     for (int k = 0; k < 4; ++k) i = s.find('\n', i) + 1;
                     return s.substr(0, i) + "nan" + s.substr(s.find('\n', i));
                 },
                 2, sporocilo("Napaka v hitrosti2190.dat, vrstica 5: ni veljavnega števila\n")},
        SlabVhod{"TemplateEmpty", "osnutek202.svg", prazno(), 3, sporocilo("Osnutek je prekratek: osnutek202.svg\n")},
        SlabVhod{"TemplateBinary", "osnutek202.svg", binarnaDatoteka(), 3,
                 sporocilo("Osnutek je prekratek: osnutek202.svg\n")}),
    [](const ::testing::TestParamInfo<SlabVhod>& i) { return std::string(i.param.ime); });

// ---------------------------------------------------------------- a case of its own

TEST(Nastavitve, FramesOfARunAreItsSavingSteps) {
    // slik is the number of steps i from 0 to stKorakov - 1 that leave the remainder faza when
    // divided by naKoliko. For 1501, 30, 0 these are 0, 30, ..., 1500, so 51; with 1500 steps the
    // last one falls away. For 5, 2, 1 they are 1 and 3. A phase not below naKoliko, or not below
    // the number of steps, gives none.
    struct Primer {
        int stKorakov, naKoliko, faza, slik;
    };
    const Primer primeri[] = {
        {1501, 30, 0, 51}, {1500, 30, 0, 50}, {4, 2, 0, 2}, {5, 2, 1, 2}, {5, 2, 0, 3},
        {1, 1, 0, 1},      {4, 2, 2, 0},      {3, 5, 4, 0}, {3, 5, 2, 1}, {100, 1, 0, 100},
    };
    for (const Primer& p : primeri)
        EXPECT_EQ(casefiles::steviloPosnetkov(p.stKorakov, p.naKoliko, p.faza), p.slik)
            << p.stKorakov << " " << p.naKoliko << " " << p.faza;
}

// The snapshots i = 1, 3 of a 3 x 3 grid (12 conduits, 9 nodes) of case 5.
struct MaliFilm {
    ZacasnaMapa m;
    // In the order of the frames: index 0 is step 1 and index 1 is step 3. The tests compute
    // expected values from it.
    std::vector<Posnetek> posnetki;
    MaliFilm() {
        zapisi(m / "osnutek202.svg", osnutek::narediOsnutek(osnutek::vozliMreze(3, 3), osnutek::kanaliMreze(3, 3)));
        // The steps that the settings below select: of 0 to 4, those that leave 1 when divided by
        // 2.
        for (int i : {1, 3}) {
            Posnetek p;
            for (int k = 0; k < 12; ++k) {
                p.pretok.push_back(k * 0.5 - 2 + i);
                p.zalitost.push_back(k * 8);
                p.sirine.push_back(0.1 + 0.01 * k + 0.001 * i);
                p.hitrosti.push_back(k * 0.005);
            }
            for (int j = 0; j < 9; ++j) p.dotoki.push_back(j + 0.5 * i);
            zapisi(m / oblikuj("primerfilm%d.inp", i), projekt(p.sirine, p.dotoki));
            zapisi(m / oblikuj("primerfilm%d.rpt", i), porocilo(p.pretok, p.zalitost, 9));
            // The number in front of the step is stFajla from the settings, here 5.
            zapisi(m / oblikuj("hitrosti5%d.dat", i), hitrostiBesedilo(p.hitrosti));
            posnetki.push_back(p);
        }
        lazniConvert(m);
        zapisi(m / "nastavitve.txt",
               "stFajla = 5\nstKorakov = 5\nnaKolikoKorakovSeShrani = 2\nfazaShranjevanja = 1\n"
               "faktorSirine = 60\nfaktorDotoka = 2\n");
    }
};

TEST(Nastavitve, FilmOfAGridOfItsOwnSizeFromItsSettings) {
    MaliFilm f;
    std::string izpis;
    ASSERT_EQ(zazeniNetreel(f.m, izpis), 0) << izpis;
    EXPECT_EQ(izpis, "");
    // JPEGs are numbered by frame from 0 without gaps, while the SVG pictures keep the number of
    // the step.
    EXPECT_EQ(preberi(f.m / "convert.log"), "slikafilm1.svg slika0.novo.jpg\nslikafilm3.svg slika1.novo.jpg\n");
    EXPECT_FALSE(fs::exists(f.m / "slika2.jpg"));
    EXPECT_TRUE(fs::exists(f.m / "slikafilm3TeX.svg"));

    const std::vector<std::string> tabela = vrstice(preberi(f.m / "tabeliranipretok.dat"));
    ASSERT_EQ(tabela.size(), 3u);
    // Twelve columns: the table follows the size of the network in the snapshots and not the 220
    // conduits of the large grid.
    EXPECT_EQ(tabela[0], "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t");

    // Stretch 1 of the 3 x 3 template is 29 + 4 x 12 + 1 = 78 lines: the
    // velocity style line of conduit 0 is line 78 + 7, the first value of
    // stretch 3 line 78 + 52 + 5. Both with the case's factors.
    const Posnetek& p = f.posnetki[1];
    const std::vector<std::string> barvna = vrstice(preberi(f.m / "slikafilm3.svg"));
    ASSERT_GT(barvna.size(), 140u);
    EXPECT_EQ(barvna[78 + 6],
              "       style=\"fill:none;stroke:#0000ff;stroke-width:" + oblikuj("%lg", 60 * p.sirine[0]) + "px;\" />");
    // The inflow of node 1 at step 3 is 0.5 x 3 = 1.5, and times 2 it is 3.
    EXPECT_EQ(barvna[78 + 52 + 4].substr(0, 10), oblikuj("%lg", 2 * p.dotoki[0]) + "</text><t");
    EXPECT_TRUE(veljavenXML({f.m / "slikafilm1.svg", f.m / "slikafilm3.svg", f.m / "slikafilm3TeX.svg"}));
}

TEST(Nastavitve, BadSettingsAndASnapshotWhoseSectionsDisagreeMakeNoFilm) {
    struct Slab {
        const char* ime;
        std::string nastavitve;  // appended to the case's settings
        // May be empty, when the appended settings line is all that is wrong.
        std::function<void(const ZacasnaMapa&)> pokvari;
        int status;
        std::string izpis;
    };
    const Slab primeri[] = {
        {"unknown key", "faktorBarve = 3\n", nullptr, 1,
         "V vrstici 7 datoteke nastavitve.txt je neznan ključ faktorBarve: faktorBarve = 3\n"},
        {"bad value", "faktorPretoka = -0.2\n", nullptr, 1,
         "V vrstici 7 datoteke nastavitve.txt ni vrednosti za faktorPretoka, ki ni manjša od 0: "
         "faktorPretoka = -0.2\n"},
        {"no saving step", "",
         [](const ZacasnaMapa& m) {
             // Overwrites the settings file as a whole. With steps 0 to 4 a remainder of 2 on
             // division by 2 cannot occur, so there would be no snapshot.
             zapisi(m / "nastavitve.txt", "stKorakov = 5\nnaKolikoKorakovSeShrani = 2\nfazaShranjevanja = 2\n");
         },
         1,
         "Nastavitve ne dajo nobenega posnetka: fazaShranjevanja 2 ni manjša od naKolikoKorakovSeShrani 2 in "
         "od stKorakov 5.\n"},
        {"sections disagree", "",
         [](const ZacasnaMapa& m) {
             std::string s = preberi(m / "primerfilm1.inp");
             const std::size_t x = s.find("\n1\tCIRCULAR");
             // Erases the text of the line and leaves its line end, so 11 widths face 12 conduits.
             // The line end in front of the searched text keeps 11 from matching.
             s.erase(x + 1, s.find('\n', x + 1) - x);
             zapisi(m / "primerfilm1.inp", s);
         },
         1, "Datoteka primerfilm1.inp ima 12 kanalov v [CONDUITS] in 11 prerezov v [XSECTIONS].\n"},
        {"first snapshot missing", "", [](const ZacasnaMapa& m) { fs::remove(m / "primerfilm1.inp"); }, 1,
         "Ne morem odpreti: primerfilm1.inp\n"},
    };
    for (const Slab& s : primeri) {
        SCOPED_TRACE(s.ime);
        MaliFilm f;
        // Must come before pokvari, since one case replaces this file and an appended line would
        // otherwise be added to its new text.
        zapisi(f.m / "nastavitve.txt", preberi(f.m / "nastavitve.txt") + s.nastavitve);
        if (s.pokvari) s.pokvari(f.m);
        std::string izpis;
        EXPECT_EQ(zazeniNetreel(f.m, izpis), s.status);
        EXPECT_EQ(izpis, s.izpis);
        // These faults have to be found before any drawing: convert is not started, and the flow
        // table has not even its heading.
        EXPECT_FALSE(fs::exists(f.m / "convert.log"));
        EXPECT_EQ(preberi(f.m / "tabeliranipretok.dat"), "");
    }
}

}  // namespace
