/*
 * Runs the curvedump program, whose path comes from the CURVEDUMP macro, on generated pairs of a
 * project file and a report, and compares its exit status, printed text and plot files with exact
 * expectations. projekt and porocilo build the inputs and krivuljaPricakovana and vodaPricakovana
 * the outputs from the same point and depth formulas, so a change to a formula moves both sides
 * together. The fixture gives each test a folder of its own; a test writes the inputs, damages
 * them if it needs to, and only then runs the program. Two tests near the end call the functions
 * that read the report directly on a temporary file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "casefiles.h"
#include "krivulje.h"
#include "pomoc.h"

using casefiles::oblikuj;
using pomoc::binarno;
using pomoc::Izid;
using pomoc::SlabVhod;
using pomoc::vrsticaMesta;
using pomoc::ZacasnaMapa;

namespace {

// ---------------------------------------------------------------- fixture case

// Point k of curve c: relative height k/200, width c + k/1000, both written in
// the shortest "%lg" form, so that a correct copy reproduces the text.
std::string tockaX(int k) { return oblikuj("%lg", k / 200.0); }
// The widths of a curve start at its own number, so a point written to the wrong curve's file
// shows at once: point 43 of curve 21 is 21.043. Five digits are the most that occur with 22
// curves of 200 points (22.199), within the six significant digits that "%lg" keeps.
std::string tockaY(int c, int k) { return oblikuj("%lg", c + k * 0.001); }
// Link c's depth 0.02c: its water segment lies at point 2c + 1, the first one
// strictly above half the depth (point 2c lies exactly at it).
std::string globina(int c) { return oblikuj("%lg", 0.02 * c); }

// The sizes of one generated case. The three counts are separate so that a test can make the
// sections of the project disagree; the defaults agree with each other and with the 22 links that
// porocilo writes.
struct Primer {
    int kanalov = 22;  // [CONDUITS] and [XSECTIONS] lines
    int prerezov = 22;
    int krivulj = 22;
    int tock = 200;
    std::string locilo = ";\n";          // between two curves
    std::string konec = "\n";            // after the last curve
    std::map<int, std::string> globine;  // depths other than globina(c)
    bool linki = true;                   // the report holds the link results
};

// Builds the project text. Conduit c runs from node c to node c + 1 and its section names curve
// Cc, so conduit, section and curve share one number throughout the tests.
std::string projekt(const Primer& p) {
    std::string s = "[TITLE]\nfixture case\n\n[CONDUITS]\n;;Name From To Length Roughness\n";
    for (int c = 1; c <= p.kanalov; ++c) s += oblikuj("%d  %d  %d  100  0.01  0  0  0  0\n", c, c, c + 1);
    s += "\n[XSECTIONS]\n";
    for (int c = 1; c <= p.prerezov; ++c) s += oblikuj("%d  CUSTOM  2  C%d  0  1\n", c, c);
    // The two ";;" lines under the header are part of the test: the first word of the dashed one
    // has 16 characters, which would be too long for a data line but is allowed in a comment.
    s += "\n[CURVES]\n"
         ";;Name           Type       X-Value    Y-Value   \n"
         ";;-------------- ---------- ---------- ----------\n";
    for (int c = 1; c <= p.krivulj; ++c) {
        for (int k = 0; k < p.tock; ++k) {
            // Only the first point of a curve carries the word Shape, which moves its two numbers
            // one field to the right. Both forms have to give the same kind of row in the output.
            if (k == 0)
                s += oblikuj("C%-15d Shape      %-10s %s\n", c, tockaX(k).c_str(), tockaY(c, k).c_str());
            else
                s += oblikuj("C%-15d %-10s %s\n", c, tockaX(k).c_str(), tockaY(c, k).c_str());
        }
        // The separator is left out after the last curve, so that `konec` alone decides what the
        // program meets behind the last point.
        if (c < p.krivulj) s += p.locilo;
    }
    // With an empty `konec` the text still ends with the line end of the last point, so the file
    // is complete and not cut inside a line.
    return s + p.konec;
}

// A report whose blocks give every object 18 lines: seven lines of titles and
// eleven reporting periods, the last period being the row that is read.
std::string porocilo(const Primer& p) {
    std::string s = "\n  EPA STORM WATER MANAGEMENT MODEL\n  fixture report\n\n";
    // Writes one result block. `vrstica` is called with the object number and the period and
    // returns the whole row, line end included.
    auto blok = [&](const char* glava, const char* vrsta, int n, auto vrstica) {
        s += glava;
        s += "\n";
        for (int o = 1; o <= n; ++o) {
            // The first object closes the block title with asterisks and the others start with an
            // empty line. Either way it is one line, which keeps the distance between the last
            // rows of neighbouring objects at exactly 18.
            s += o == 1 ? "  *************\n" : "\n";
            s += "\n";
            s += oblikuj("  <<< %s %d >>>\n", vrsta, o);
            s += "  ----------------------------------------------------\n";
            s += "                        column headings\n";
            s += "  Date        Time        units\n";
            s += "  ----------------------------------------------------\n";
            // The periods are five minutes apart, from 00:05:00 to 00:55:00.
            for (int r = 1; r <= 11; ++r) s += vrstica(o, r);
        }
    };
    // Node rows: inflow, flooding, depth, head, salt. Their fifth field is
    // large, so a value taken from this block would show.
    blok("  Node Results", "Node", 22,
         [](int, int r) { return oblikuj("  01/01/2000  00:%02d:00  0.100  0.000  7.500  17.500  0.010\n", r * 5); });
    // Without this block the report ends after the node results, which have the same layout but
    // other values.
    if (p.linki)
        blok("  Link Results", "Link", 22, [&](int o, int r) {
            // The depth is the fifth field of the row, counting date and time. The ten earlier
            // periods hold 8.880, whose half, 4.44, lies above every point of a profile (the
            // highest is 0.995), so a value read from a wrong row of this block would lose the
            // water segment.
            std::string d = "8.880";
            if (r == 11) d = p.globine.count(o) ? p.globine.at(o) : globina(o);
            return oblikuj("  01/01/2000  00:%02d:00  0.100  0.500  %s  0.300\n", r * 5, d.c_str());
        });
    return s;
}

// The output has the columns the other way round from the project: width first, then height, with
// a tab between them. Point 1 of curve 1 is "1.001", tab, "0.005".
std::string krivuljaPricakovana(int c, int tock = 200) {
    std::string s;
    for (int k = 0; k < tock; ++k) s += tockaY(c, k) + "\t" + tockaX(k) + "\n";
    return s;
}

// One water segment is two points at the same position and height, the first at width 1e-08 and
// the second at the profile's width, closed by an empty line. A record therefore takes three
// lines.
std::string zapisVode(int pozicija, const std::string& x, const std::string& y) {
    return "1e-08\t" + std::to_string(pozicija) + "\t" + x + "\n" + y + "\t" + std::to_string(pozicija) + "\t" + x +
           "\n\n";
}

// Holds only for the depth globina(c). For curve 3 the depth is 0.06 and its half 0.03 is point 6,
// so the segment lies at point 7: height 0.035, width 3.007. Tests that set other depths call
// zapisVode with the values written out.
std::string vodaPricakovana(int c, int pozicija) {
    return zapisVode(pozicija, tockaX(2 * c + 1), tockaY(c, 2 * c + 1));
}

// GoogleTest builds a new fixture object for each test, so no test sees the files of another.
class Curvedump : public ::testing::Test {
protected:
    // Writes both inputs under the case name primer17, which is also the default argument of
    // pozeni. Tests that damage an input call this first, then read the file back and write it
    // again.
    void pripravi(const Primer& p) {
        pomoc::zapisi(mapa / "primer17.inp", projekt(p));
        pomoc::zapisi(mapa / "primer17.rpt", porocilo(p));
    }
    // The arguments are joined to the command as plain text: an empty string means no argument,
    // and a space separates two.
    Izid pozeni(const std::string& argumenti = "primer17") {
        return pomoc::zazeni(mapa.pot(), std::string(CURVEDUMP) + " " + argumenti);
    }
    // Runs curvedump primer17 after the shell commands `pred`.
    Izid pozeni_s(const std::string& pred) {
        // `pred` is put directly before the program's path, so it has to end with its own
        // separator, such as "&& ".
        return pomoc::zazeni(mapa.pot(), pred + std::string(CURVEDUMP) + " primer17");
    }
    std::string beri(const std::string& ime) { return pomoc::preberi(mapa / ime); }
    std::size_t steviloVrstic(const std::string& ime) { return pomoc::vrstice(beri(ime)).size(); }

    // Removed with everything in it when the fixture object is destroyed, after a failed test as
    // well.
    ZacasnaMapa mapa;
};

// ---------------------------------------------------------------- whole conversion

TEST_F(Curvedump, WritesEveryCurveAndBothWaterFilesByteForByte) {
    pripravi(Primer{});
    const Izid izid = pozeni();
    EXPECT_EQ(izid.status, 0);
    // "Napol not!" belongs to the empty line behind the last point, which is the default `konec`;
    // the other two ends print something else, as CurvedumpKonec shows.
    EXPECT_EQ(izid.izpis, "ja pa delam!Napol not!\nSem pa ne pride!\n");

    for (int c = 1; c <= 22; ++c)
        EXPECT_EQ(beri("primer17curve" + std::to_string(c) + ".dat"), krivuljaPricakovana(c)) << "curve " << c;
    // The empty line after curve 22 must not open a further curve file.
    EXPECT_FALSE(std::filesystem::exists(mapa / "primer17curve23.dat"));

    // Curves 1, 2, 21, 22 stand alone in the first file; 3 to 20 in pairs,
    // odd ones in the first file, even ones in the second, at one position.
    std::string voda1 = vodaPricakovana(1, 1) + vodaPricakovana(2, 3);
    std::string voda2;
    for (int c = 3; c <= 20; ++c) {
        // Curves 3 and 4 share position 5 and curves 19 and 20 share position 21. An odd curve
        // therefore stands at c + 2 and the even one after it at c + 1. The last two then follow
        // at 23 and 25, two apart like curves 1 and 2.
        if (c % 2 == 1)
            voda1 += vodaPricakovana(c, c + 2);
        else
            voda2 += vodaPricakovana(c, c + 1);
    }
    voda1 += vodaPricakovana(21, 23) + vodaPricakovana(22, 25);
    EXPECT_EQ(beri("primer17voda1.dat"), voda1);
    EXPECT_EQ(beri("primer17voda2.dat"), voda2);
}

// A case of its own size: five conduits of 50-point profiles, the point count
// from nastavitve.txt. The two first and the two last curves stand alone in
// the first water file, the middle one at position 5.
TEST_F(Curvedump, CaseOfItsOwnSize) {
    Primer p;
    // All three counts have to change together, otherwise the case is refused for its sizes. The
    // report keeps its 22 links, which shows that links beyond the conduits do no harm.
    p.kanalov = p.prerezov = p.krivulj = 5;
    p.tock = 50;
    pripravi(p);
    // The file also covers a comment line and a second key: both have to be accepted for the run
    // to end with status 0.
    pomoc::zapisi(mapa / "nastavitve.txt", "# five conduits\ntockProfila = 50\nstKorakov = 7\n");
    const Izid izid = pozeni();
    EXPECT_EQ(izid.status, 0);
    EXPECT_EQ(izid.izpis, "ja pa delam!Napol not!\nSem pa ne pride!\n");
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(beri("primer17curve" + std::to_string(c) + ".dat"), krivuljaPricakovana(c, 50)) << "curve " << c;
    EXPECT_FALSE(std::filesystem::exists(mapa / "primer17curve6.dat"));
    // The positions are 1, 3, 5, 6 and 8. Curve 3 is the only one in the middle and has no
    // partner, so the next position follows after one step instead of two.
    EXPECT_EQ(beri("primer17voda1.dat"), vodaPricakovana(1, 1) + vodaPricakovana(2, 3) + vodaPricakovana(3, 5) +
                                             vodaPricakovana(4, 6) + vodaPricakovana(5, 8));
    // The second file takes the even curves of the middle pairs, and with five curves there are
    // none.
    EXPECT_EQ(beri("primer17voda2.dat"), "");
}

// A case whose sizes disagree, or whose settings are bad, is refused before
// any plot data is written.
TEST_F(Curvedump, CaseWhoseSizesDisagreeIsRefused) {
    // The four numbers replace the defaults of Primer; `izpis` is the message without the closing
    // line, which is the same for every row and is added in the comparison.
    struct Napaka {
        const char* opis;
        int kanalov, prerezov, krivulj, tock;
        std::string nastavitve;
        std::string izpis;
    };
    const Napaka tabela[] = {
        {"more curves than conduits", 22, 22, 23, 200, "",
         "Datoteka primer17.inp ima 23 krivulj v [CURVES] in 22 kanalov v [CONDUITS].\n"},
        {"fewer sections than conduits", 22, 21, 22, 200, "",
         "Datoteka primer17.inp ima 22 kanalov v [CONDUITS] in 21 prerezov v [XSECTIONS].\n"},
        {"profiles shorter than the settings", 22, 22, 22, 50, "",
         "Krivulje v datoteki primer17.inp imajo po 50 točk, nastavitev tockProfila pa je 200.\n"},
        {"profiles longer than the settings", 22, 22, 22, 200, "tockProfila = 100\n",
         "Krivulje v datoteki primer17.inp imajo po 200 točk, nastavitev tockProfila pa je 100.\n"},
        {"unknown setting", 22, 22, 22, 200, "tockProfil = 100\n",
         "V vrstici 1 datoteke nastavitve.txt je neznan ključ tockProfil: tockProfil = 100\n"},
    };
    for (const Napaka& n : tabela) {
        SCOPED_TRACE(n.opis);
        // A folder for each row, because a nastavitve.txt left from one row would change the
        // outcome of the next.
        ZacasnaMapa m;
        Primer p;
        p.kanalov = n.kanalov;
        p.prerezov = n.prerezov;
        p.krivulj = n.krivulj;
        p.tock = n.tock;
        pomoc::zapisi(m / "primer17.inp", projekt(p));
        pomoc::zapisi(m / "primer17.rpt", porocilo(p));
        // An empty text means that no settings file is written. The profile length is then 200, as
        // the message for the 50-point profiles says.
        if (!n.nastavitve.empty()) pomoc::zapisi(m / "nastavitve.txt", n.nastavitve);
        const Izid izid = pomoc::zazeni(m.pot(), std::string(CURVEDUMP) + " primer17");
        EXPECT_EQ(izid.status, 1);
        // The text starts directly with the reason, without "ja pa delam!", so the refusal comes
        // before the program reports that it has started work.
        EXPECT_EQ(izid.izpis, n.izpis + "Ne misli, da je metoda premeljiFajl kaj naredila!\n");
        EXPECT_FALSE(std::filesystem::exists(m / "primer17voda1.dat"));
        EXPECT_FALSE(std::filesystem::exists(m / "primer17curve1.dat"));
    }
}

// The expected records are written out as literals here, so this test does not move when the
// formulas of the fixture change.
TEST_F(Curvedump, WaterPositionsOfCurves1_3_4_21) {
    pripravi(Primer{});
    // An assertion that ends the test: after a failed run the comparisons below would only add
    // noise.
    ASSERT_EQ(pozeni().status, 0);
    const std::string voda1 = beri("primer17voda1.dat");
    const std::string voda2 = beri("primer17voda2.dat");
    // Curve 1: depth 0.02, first point above 0.01 is 0.015 (0.01 itself is not above).
    EXPECT_EQ(voda1.substr(0, 29), "1e-08\t1\t0.015\n1.003\t1\t0.015\n\n");
    // Curve 3 has depth 0.06; point 6 lies at 0.03 exactly and is passed over for point 7 at
    // 0.035. Being third in the file, the record is searched for and not expected at the start.
    EXPECT_NE(voda1.find("1e-08\t5\t0.035\n3.007\t5\t0.035\n\n"), std::string::npos);     // curve 3
    // The second file begins with curve 4, the first even curve of the pairs. Depth 0.08 gives the
    // level 0.04, which is point 8, so point 9 is taken. The 29 characters are two lines of 14 and
    // the empty line.
    EXPECT_EQ(voda2.substr(0, 29), "1e-08\t5\t0.045\n4.009\t5\t0.045\n\n");               // curve 4
    // Depth 0.42 gives the level 0.21, which is point 42, so point 43 at 0.215 is taken.
    EXPECT_NE(voda1.find("1e-08\t23\t0.215\n21.043\t23\t0.215\n\n"), std::string::npos);  // curve 21
}

// ---------------------------------------------------------------- the three ends of the curve pass

struct Konec {
    // Also the end of the test's name, so it may hold only letters and digits.
    const char* opis;
    std::string poZadnji;  // what follows the 22nd curve's last point
    std::string izpis;
};

// GoogleTest finds this function through the type of its argument and prints the description in
// messages instead of the raw bytes of the object.
void PrintTo(const Konec& k, std::ostream* os) { *os << k.opis; }

// Adds a parameter to the fixture; the folder and the helpers of Curvedump stay as they are.
class CurvedumpKonec : public Curvedump, public ::testing::WithParamInterface<Konec> {};

TEST_P(CurvedumpKonec, EndsThePassAndKeepsTheLastCurveWhole) {
    Primer p;
    p.konec = GetParam().poZadnji;
    pripravi(p);
    const Izid izid = pozeni();
    EXPECT_EQ(izid.status, 0);
    EXPECT_EQ(izid.izpis, GetParam().izpis);
    // The last curve is the one at risk: its end comes from an empty line, from the end of the
    // file or from a new section, and in none of the cases may a point be lost or written twice.
    EXPECT_EQ(beri("primer17curve22.dat"), krivuljaPricakovana(22));
    // The first file holds curves 1 and 2, the nine odd ones from 3 to 19, and 21 and 22, which
    // makes 13 records of three lines. The nine even ones from 4 to 20 are in the second file.
    EXPECT_EQ(steviloVrstic("primer17voda1.dat"), 13u * 3);
    EXPECT_EQ(steviloVrstic("primer17voda2.dat"), 9u * 3);
}

// The printed text tells the ends apart: "Napol not!" for an empty line, "Tukaj?" for the end of
// the file, and neither when another section begins.
INSTANTIATE_TEST_SUITE_P(Ends, CurvedumpKonec,
                         ::testing::Values(Konec{"EmptyLineAfterLastPoint", "\n",
                                                 "ja pa delam!Napol not!\nSem pa ne pride!\n"},
                                           Konec{"EndOfFile", "", "ja pa delam!Tukaj?\nSem pa ne pride!\n"},
                                           Konec{"SectionHeader", "[TIMESERIES]\nTS1  01/01/2000  00:00  1.0\n",
                                                 "ja pa delam!Sem pa ne pride!\n"}),
                         [](const auto& info) { return std::string(info.param.opis); });

// ---------------------------------------------------------------- curve pass details

TEST_F(Curvedump, EmptyLineBetweenCurvesRepeatsThePointBeforeIt) {
    Primer p;
    // An empty line in place of the ";" line. Unlike the comment, it makes the program write the
    // last point once more.
    p.locilo = "\n";
    pripravi(p);
    ASSERT_EQ(pozeni().status, 0);
    // The first and the last curve that have a separator behind them.
    for (int c : {1, 21}) {
        const std::string ime = "primer17curve" + std::to_string(c) + ".dat";
        // 201 lines, the last two alike.
        EXPECT_EQ(beri(ime), krivuljaPricakovana(c) + tockaY(c, 199) + "\t" + tockaX(199) + "\n") << ime;
    }
    // Curve 22 is followed by an empty line too, but there it ends the pass and nothing is
    // repeated.
    EXPECT_EQ(beri("primer17curve22.dat"), krivuljaPricakovana(22));
}

TEST_F(Curvedump, WaterSegmentLiesStrictlyAboveTheLevelOrNowhere) {
    Primer p;
    p.globine[1] = "0";    // first point above 0 is the second point
    p.globine[2] = "2";    // no point lies above 1
    p.globine[3] = "1.9";  // above 0.95: 0.955
    pripravi(p);
    ASSERT_EQ(pozeni().status, 0);
    const std::string voda1 = beri("primer17voda1.dat");
    // Curve 3 keeps position 5 although curve 2 wrote nothing: the position follows from the
    // curve's number and not from the number of records before it. Depth 1.9 gives the level 0.95,
    // which is point 190, so point 191 is taken, with width 3.191.
    const std::string zacetek = zapisVode(1, "0.005", "1.001") + zapisVode(5, "0.955", "3.191");
    EXPECT_EQ(voda1.substr(0, zacetek.size()), zacetek);
    // Position 3 belongs to curve 2 alone, so its absence proves that the record is missing and
    // not merely misplaced.
    EXPECT_EQ(voda1.find("\t3\t"), std::string::npos);  // curve 2 has no record
}

TEST_F(Curvedump, HeaderSharingOnlyFiveCharactersOpensTheSection) {
    Primer p;
    pripravi(p);
    std::string inp = beri("primer17.inp");
    // The 8 is the length of "[CURVES]"; the two headers have "[CURV" in common.
    inp.replace(inp.find("[CURVES]"), 8, "[CURV-ish]");
    pomoc::zapisi(mapa / "primer17.inp", inp);
    ASSERT_EQ(pozeni().status, 0);
    EXPECT_EQ(beri("primer17curve1.dat"), krivuljaPricakovana(1));
}

TEST_F(Curvedump, ReportWithoutLinkResultsIsNoPicture) {
    // Without the link depths there is no water to draw: rather no plot data
    // than curves without water that look complete.
    Primer p;
    p.linki = false;
    pripravi(p);
    const Izid izid = pozeni();
    EXPECT_EQ(izid.status, 1);
    // The missing block is reported without "ja pa delam!" before it, unlike a block that is
    // present but too short, which ReportTruncated covers.
    EXPECT_EQ(izid.izpis,
              "Napaka v primer17.rpt: manjka Link Results\nNe misli, da je metoda premeljiFajl kaj naredila!\n");
    // The inputs are the only files in the folder, so not even an empty plot file was created.
    EXPECT_EQ(pomoc::datoteke(mapa.pot()), (std::vector<std::string>{"primer17.inp", "primer17.rpt"}));
}

TEST_F(Curvedump, LongLinesAreReadWhole) {
    // A comment line of 300 characters among the points and a heading line of
    // 300 characters in the link block: read 199 characters at a time, the
    // comment's rest would be a point and the heading would move every row.
    std::string dolga = ";";
    while (dolga.size() < 300) dolga += " 1 2";
    Primer p;
    pripravi(p);
    std::string inp = beri("primer17.inp");
    // Built with the same format as in projekt, because the line is looked up by its exact text.
    const std::string tocka = oblikuj("C%-15d %-10s %s\n", 3, tockaX(50).c_str(), tockaY(3, 50).c_str());
    inp.insert(inp.find(tocka) + tocka.size(), dolga + "\n");
    pomoc::zapisi(mapa / "primer17.inp", inp);
    std::string rpt = beri("primer17.rpt");
    // The search for the heading starts at link 2, so the long line stands between the first depth
    // and all the later ones. A miscount there would spoil every link from the second on.
    const std::size_t link2 = rpt.find("  <<< Link 2 >>>");
    const std::size_t naslovi = rpt.find("column headings", link2);
    // The spaces go inside an existing line, so the block keeps its 18 lines.
    rpt.insert(naslovi, std::string(300, ' '));
    pomoc::zapisi(mapa / "primer17.rpt", rpt);

    const Izid izid = pozeni();
    EXPECT_EQ(izid.status, 0);
    EXPECT_EQ(izid.izpis, "ja pa delam!Napol not!\nSem pa ne pride!\n");
    EXPECT_EQ(beri("primer17curve3.dat"), krivuljaPricakovana(3));
    // Two records of 29 characters each: link 1 is read before the long heading and link 2 after
    // it.
    EXPECT_EQ(beri("primer17voda1.dat").substr(0, 58), vodaPricakovana(1, 1) + vodaPricakovana(2, 3));
    EXPECT_NE(beri("primer17voda1.dat").find(vodaPricakovana(21, 23)), std::string::npos);
}

// ---------------------------------------------------------------- failures

TEST_F(Curvedump, WrongNumberOfArgumentsTouchesNothing) {
    // The inputs are valid, so only the arguments can be the cause of the refusal.
    pripravi(Primer{});
    for (const char* argumenti : {"", "primer17 primer17"}) {
        const Izid izid = pozeni(argumenti);
        EXPECT_EQ(izid.status, 1) << argumenti;
        EXPECT_EQ(izid.izpis, "Povej mi le, kateri fajl naj meljem!\n");
        // Both runs share one folder; the second comparison would also show a file left by the
        // first.
        EXPECT_EQ(pomoc::datoteke(mapa.pot()), (std::vector<std::string>{"primer17.inp", "primer17.rpt"}));
    }
}

TEST_F(Curvedump, MissingInputIsNamedAndNothingIsCreatedOrEmptied) {
    for (const char* manjka : {"primer17.rpt", "primer17.inp"}) {
        ZacasnaMapa m;
        pomoc::zapisi(m / "primer17.inp", projekt(Primer{}));
        pomoc::zapisi(m / "primer17.rpt", porocilo(Primer{}));
        // Both inputs are written and one is taken away, so the other is always present and the
        // message has to name the right one.
        std::filesystem::remove(m / manjka);
        // Old results with a known content: opening them for writing before the inputs are checked
        // would empty them.
        pomoc::zapisi(m / "primer17curve1.dat", "old\n");
        pomoc::zapisi(m / "primer17voda1.dat", "old\n");
        const Izid izid = pomoc::zazeni(m.pot(), std::string(CURVEDUMP) + " primer17");
        EXPECT_EQ(izid.status, 1);
        EXPECT_EQ(izid.izpis,
                  std::string("Ne morem odpreti: ") + manjka + "\nNe misli, da je metoda premeljiFajl kaj naredila!\n");
        EXPECT_EQ(pomoc::preberi(m / "primer17curve1.dat"), "old\n");
        EXPECT_EQ(pomoc::preberi(m / "primer17voda1.dat"), "old\n");
        EXPECT_FALSE(std::filesystem::exists(m / "primer17voda2.dat"));
    }
}

TEST_F(Curvedump, UncreatableWaterFileFails) {
    pripravi(Primer{});
    // A folder of that name cannot be opened as a file for writing, whatever rights the test runs
    // with.
    std::filesystem::create_directory(mapa / "primer17voda2.dat");
    const Izid izid = pozeni();
    EXPECT_EQ(izid.status, 1);
    // "ja pa delam!" is missing here, so the water files are tried before the work on the curves
    // is announced.
    EXPECT_EQ(izid.izpis,
              "\n\t primer17voda2.dat se ne pusti narediti. \nNe misli, da je metoda premeljiFajl kaj naredila!\n");
}

TEST_F(Curvedump, CurveFileThatDoesNotAllReachTheDiskIsAFailure) {
    // Files may grow to 2 kB only (ulimit -f counts 512-byte blocks in sh);
    // a curve file of 200 points is larger. No success, and the files of the
    // step before stay.
    pripravi(Primer{});
    pomoc::zapisi(mapa / "primer17curve1.dat", "old\n");
    // Ignoring XFSZ is inherited by the program: a write past the limit then returns an error
    // instead of ending the process with a signal. The limit is 4 * 512 = 2048 bytes, and the
    // expected file of curve 1 has 2264.
    const Izid izid = pozeni_s("trap '' XFSZ && ulimit -f 4 && ");
    EXPECT_EQ(izid.status, 1);
    EXPECT_EQ(izid.izpis,
              "ja pa delam!\n\t primer17curve1.dat se ne pusti narediti. \n"
              "Ne misli, da je metoda premeljiFajl kaj naredila!\n");
    EXPECT_EQ(beri("primer17curve1.dat"), "old\n");
    // The list has no water file and no partly written file under another name.
    EXPECT_EQ(pomoc::datoteke(mapa.pot()),
              (std::vector<std::string>{"primer17.inp", "primer17.rpt", "primer17curve1.dat"}));
}

TEST_F(Curvedump, TokenLongerThanItsFieldIsRefused) {
    // 11 and 7 characters are the longest first and second tokens; a comment
    // line may hold anything.
    struct Primerek {
        // One line put in among the points of curve 1, and whether the program may accept it.
        std::string vrstica;
        bool sprejeta;
    };
    const std::vector<Primerek> primeri = {
        {"C2345678901 0.005 0.5\n", true},
        {"C23456789012 0.005 0.5\n", false},
        {"C1 0.00500 0.5\n", true},
        {"C1 0.005000 0.5\n", false},
        {";;-------------- ---------- ----------\n", true},
    };
    for (const auto& pr : primeri) {
        ZacasnaMapa m;
        std::string inp = projekt(Primer{});
        const std::string druga = oblikuj("C%-15d %-10s %s\n", 1, tockaX(1).c_str(), tockaY(1, 1).c_str());
        // The line goes behind the second point, inside the curve, so that it is read as a point
        // and not as the start of a section. An accepted line adds a point to the curve; only the
        // status is compared, not the curve file.
        inp.insert(inp.find(druga) + druga.size(), pr.vrstica);
        pomoc::zapisi(m / "primer17.inp", inp);
        pomoc::zapisi(m / "primer17.rpt", porocilo(Primer{}));
        const Izid izid = pomoc::zazeni(m.pot(), std::string(CURVEDUMP) + " primer17");
        // The pairs differ by one character: 11 against 12 in the first word and 7 against 8 in
        // the second.
        EXPECT_EQ(izid.status, pr.sprejeta ? 0 : 1) << pr.vrstica;
        if (!pr.sprejeta) {
            EXPECT_NE(izid.izpis.find("Predolg podatek v primer17.inp"), std::string::npos);
        }
    }
}

TEST_F(Curvedump, CaseNameTooLongForTheFileNamesIsRefused) {
    // The longest name built is <case>curve22.dat: 11 characters more.
    const std::string najdaljse(188, 'p');
    // 188 + 11 gives 199 characters, the longest name accepted, and one more is refused. Both stay
    // below the 255 characters that the usual Linux file systems allow, so the inputs themselves
    // can be written.
    const std::string predolgo(189, 'p');
    pomoc::zapisi(mapa / (najdaljse + ".inp"), projekt(Primer{}));
    pomoc::zapisi(mapa / (najdaljse + ".rpt"), porocilo(Primer{}));
    EXPECT_EQ(pozeni(najdaljse).status, 0);
    // Curve 22 has the longest of the names, so its content shows that the name was not shortened.
    EXPECT_EQ(pomoc::preberi(mapa / (najdaljse + "curve22.dat")), krivuljaPricakovana(22));

    pomoc::zapisi(mapa / (predolgo + ".inp"), projekt(Primer{}));
    pomoc::zapisi(mapa / (predolgo + ".rpt"), porocilo(Primer{}));
    const Izid izid = pozeni(predolgo);
    EXPECT_EQ(izid.status, 1);
    EXPECT_NE(izid.izpis.find("Predolgo ime datoteke"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(mapa / (predolgo + "voda1.dat")));
}

// ---------------------------------------------------------------- the report read

TEST(PreberiPetoPolje, ReadsEvery18thRowAndLeavesTheValueAtEndOfFile) {
    std::FILE* f = std::tmpfile();
    const std::string rpt = porocilo(Primer{});
    std::fputs(rpt.c_str(), f);
    // Without going back to the start, the reading would begin at the end of the text just
    // written.
    std::rewind(f);
    double rast = -1;
    // The third argument is 0 for the first value of a block and 1 for each further one. The calls
    // go on from where the file stands, so their order decides which link is read.
    krivulje::preberiPetoPolje(f, casefiles::kLinkResults, 0, &rast);
    EXPECT_EQ(rast, 0.02);
    krivulje::preberiPetoPolje(f, casefiles::kLinkResults, 1, &rast);
    EXPECT_EQ(rast, 0.04);
    // Twenty further rows, links 3 to 22, after the two read above.
    for (int i = 3; i <= 22; ++i) krivulje::preberiPetoPolje(f, casefiles::kLinkResults, 1, &rast);
    EXPECT_EQ(rast, std::strtod("0.44", nullptr));
    // A marker that no link has as its depth; the largest is 0.44. If it is still there after the
    // call, nothing was stored.
    rast = 5;
    krivulje::preberiPetoPolje(f, casefiles::kLinkResults, 1, &rast);
    EXPECT_EQ(rast, 5);
    std::fclose(f);

    // No such block: the walk reads to the end and changes nothing.
    std::FILE* g = std::tmpfile();
    std::fputs(porocilo(Primer{}).c_str(), g);
    std::rewind(g);
    rast = 5;
    // The sample report has only node and link blocks, so this title is not found.
    krivulje::preberiPetoPolje(g, "  Pump Results", 0, &rast);
    EXPECT_EQ(rast, 5);
    std::fclose(g);
}

TEST(TabelaRasti, OneValuePerConduitAndAFailureWhereTheReportEnds) {
    // 22 is what the report holds; 24 asks for two rows more than there are.
    for (int stevilo : {22, 24}) {
        SCOPED_TRACE(stevilo);
        std::FILE* f = std::tmpfile();
        std::fputs(porocilo(Primer{}).c_str(), f);
        std::rewind(f);
        casefiles::Branje b(f, "primer17.rpt");
        std::vector<double> tabela;
        ::testing::internal::CaptureStdout();
        const bool vredu = krivulje::tabelaRasti(b, casefiles::kLinkResults, stevilo, nullptr, tabela);
        const std::string izpis = ::testing::internal::GetCapturedStdout();
        std::fclose(f);
        // The table has the requested size even when the report ends early. The test has to stop
        // here if it does not, because the lines below index into it.
        ASSERT_EQ(tabela.size(), static_cast<std::size_t>(stevilo));
        EXPECT_EQ(tabela[0], 0.02);
        EXPECT_EQ(tabela[1], 0.04);
        EXPECT_EQ(tabela[21], std::strtod("0.44", nullptr));
        EXPECT_EQ(vredu, stevilo == 22);
        // The message counts the rows found against those asked for and names the file as it was
        // given to Branje.
        EXPECT_EQ(izpis, stevilo == 22 ? "" : "Napaka v primer17.rpt: Link Results ima le 22 od 24 vrstic\n");
    }
}

// ---------------------------------------------------------------- bad inputs

std::string tocka(int c, int k) {
    // Has to give the same text as projekt, character for character. The entries below look these
    // lines up, and a line that is not found makes replace and erase throw, while substr would
    // leave the text undamaged.
    if (k == 0) return oblikuj("C%-15d Shape      %-10s %s\n", c, tockaX(k).c_str(), tockaY(c, k).c_str());
    return oblikuj("C%-15d %-10s %s\n", c, tockaX(k).c_str(), tockaY(c, k).c_str());
}

class CurvedumpSlabVhod : public Curvedump, public ::testing::WithParamInterface<SlabVhod> {};

TEST_P(CurvedumpSlabVhod, FailsNamingFileAndLineAndLeavesTheFilesOfTheStepBefore) {
    const SlabVhod& n = GetParam();
    pripravi(Primer{});
    const std::string ime = n.porociloSlabo ? "primer17.rpt" : "primer17.inp";
    // The damage is applied to the good text of the fixture, so each case differs from a working
    // one in a single way.
    const std::string pokvarjeno = n.pokvari(beri(ime));
    pomoc::zapisi(mapa / ime, pokvarjeno);
    // Plot data of the step before.
    for (const char* staro : {"primer17curve1.dat", "primer17voda1.dat", "primer17voda2.dat"})
        pomoc::zapisi(mapa / staro, "old\n");

    const Izid izid = pozeni();
    EXPECT_EQ(izid.status, 1);
    // The expected message is computed from the damaged text, because its line number has to count
    // the lines the program really reads.
    EXPECT_EQ(izid.izpis, n.izpis(pokvarjeno) + "Ne misli, da je metoda premeljiFajl kaj naredila!\n");
    // The same five files as before the run: nothing added and nothing removed.
    EXPECT_EQ(pomoc::datoteke(mapa.pot()),
              (std::vector<std::string>{"primer17.inp", "primer17.rpt", "primer17curve1.dat", "primer17voda1.dat",
                                        "primer17voda2.dat"}));
    for (const char* staro : {"primer17curve1.dat", "primer17voda1.dat", "primer17voda2.dat"})
        EXPECT_EQ(beri(staro), "old\n") << staro;
}

std::function<std::string(const std::string&)> besedilo(const std::string& s) {
    // The text is captured by value, since the function returned lives longer than the argument.
    return [s](const std::string&) { return s; };
}
std::function<std::string(const std::string&)> prazno() {
    // The file exists but has no content, which is another case than a missing file.
    return [](const std::string&) { return std::string(); };
}
std::function<std::string(const std::string&)> binarnaDatoteka() {
    return [](const std::string&) { return binarno(); };
}
// "Napaka v <ime>, vrstica <n>: <razlog>" for the line where `kaj` stands
// (the last line when `kaj` is empty), after `pred`.
std::function<std::string(const std::string&)> vVrstici(const std::string& pred, const std::string& ime,
                                                        const std::string& kaj, const std::string& razlog) {
    return [=](const std::string& s) {
        // An empty `kaj` takes the end of the text. That is the last line only when the text does
        // not end with a line end, as in the entries that cut the file inside a line.
        const std::size_t poz = kaj.empty() ? s.size() : s.find(kaj);
        return pred + "Napaka v " + ime + ", vrstica " + std::to_string(vrsticaMesta(s, poz)) + ": " + razlog + "\n";
    };
}

// Entries that begin with this text fail after the program has started work; those without it are
// refused earlier, when the inputs are first examined.
const std::string kJa = "ja pa delam!";

// In each entry the second value chooses the file to damage, true for the report and false for the
// project. Then come the function that damages it and the one that gives the expected message.
INSTANTIATE_TEST_SUITE_P(
    BadInputs, CurvedumpSlabVhod,
    ::testing::Values(
        SlabVhod{"ReportEmpty", true, prazno(), besedilo("Napaka v primer17.rpt: manjka Link Results\n")},
        SlabVhod{"ReportBinary", true, binarnaDatoteka(), besedilo("Napaka v primer17.rpt: manjka Link Results\n")},
        SlabVhod{"ReportTruncated", true, [](const std::string& s) { return s.substr(0, s.find("  <<< Link 11 >>>")); },
                 besedilo(kJa + "Napaka v primer17.rpt: Link Results ima le 10 od 22 vrstic\n")},
        SlabVhod{"ReportLastRowCut", true, [](const std::string& s) { return s.substr(0, s.size() - 4); },
                 vVrstici(kJa, "primer17.rpt", "", "vrstica je odrezana")},
        SlabVhod{"ReportNanDepth", true,
                 [](const std::string& s) {
                     std::string t = s;
                     // Link 5 has depth 0.1. The text occurs only in its last row, because the
                     // earlier periods hold 8.880.
                     const std::string d = "0.500  " + globina(5) + "  0.300";
                     return t.replace(t.find(d), d.size(), "0.500  nan  0.300");
                 },
                 vVrstici(kJa, "primer17.rpt", "  nan  ", "ni veljavnega števila")},
        SlabVhod{"ReportDepthRunIntoText", true,
                 [](const std::string& s) {
                     std::string t = s;
                     const std::string d = "0.500  " + globina(5) + "  0.300";
                     // The number at the front must not be taken as 0.1 with the rest ignored.
                     return t.replace(t.find(d), d.size(), "0.500  0.1m  0.300");
                 },
                 vVrstici(kJa, "primer17.rpt", "  0.1m  ", "ni veljavnega števila")},
        // No conduits, no picture: the count of the plot data comes from [CONDUITS].
        SlabVhod{"ProjectEmpty", false, prazno(),
                 besedilo("V razdelku [CONDUITS] datoteke primer17.inp ni povezav.\n")},
        SlabVhod{"ProjectBinary", false, binarnaDatoteka(),
                 besedilo("Datoteka primer17.inp ima v vrstici 2 ničelni bajt.\n")},
        SlabVhod{"ProjectOf21Curves", false,
                 [](const std::string&) {
                     Primer p;
                     // Conduits and sections stay at 22, so the curves are the only count that
                     // disagrees.
                     p.krivulj = 21;
                     return projekt(p);
                 },
                 besedilo("Datoteka primer17.inp ima 21 krivulj v [CURVES] in 22 kanalov v [CONDUITS].\n")},
        // Under a header that shares only five characters with [CURVES] the
        // sizes count no curves; the curve pass finds the curves missing.
        SlabVhod{"ProjectWithoutCurvesHeader", false,
                 [](const std::string&) {
                     Primer p;
                     // One curve under the proper header would be refused by the counts, as with
                     // 21 curves above. Under the other header the case gets as far as the curve
                     // pass.
                     p.krivulj = 1;
                     std::string s = projekt(p);
                     return s.replace(s.find("[CURVES]"), 8, "[CURV-ish]");
                 },
                 besedilo(kJa + "Napaka v primer17.inp: [CURVES] ima le 1 od 22 krivulj\n")},
        SlabVhod{"ProjectShortCurve", false,
                 [](const std::string& s) {
                     std::string t = s;
                     const std::size_t od = t.find(tocka(5, 150));
                     // Points 150 to 199 of curve 5 go, which leaves 150. The 2 keeps the ";" line
                     // before curve 6, so the only thing wrong is the number of points.
                     return t.erase(od, t.find(tocka(6, 0)) - 2 - od);
                 },
                 besedilo(kJa + "Napaka v primer17.inp: krivulja 5 ima le 150 od 200 točk\n")},
        SlabVhod{"ProjectCutAtALineEnd", false,
                 [](const std::string& s) { return s.substr(0, s.find(tocka(22, 120))); },
                 besedilo(kJa + "Napaka v primer17.inp: krivulja 22 ima le 120 od 200 točk\n")},
        SlabVhod{"ProjectCutInALine", false,
                 [](const std::string& s) { return s.substr(0, s.find(tocka(22, 120)) + 20); },
                 vVrstici(kJa, "primer17.inp", "", "vrstica je odrezana")},
        SlabVhod{"ProjectNanPoint", false,
                 [](const std::string& s) {
                     std::string t = s;
                     const std::string z = tocka(3, 10);
                     // The height is that of point 10, 10 / 200 = 0.05, so the width is the only
                     // thing wrong with the line.
                     return t.replace(t.find(z), z.size(), "C3 0.05 nan\n");
                 },
                 vVrstici(kJa, "primer17.inp", "C3 0.05 nan", "ni veljavnega števila")},
        SlabVhod{"ProjectShapeLineWithoutWidth", false,
                 [](const std::string& s) {
                     std::string t = s;
                     const std::string z = tocka(4, 0);
                     // A first point with one number after Shape instead of two.
                     return t.replace(t.find(z), z.size(), "C4 Shape 0\n");
                 },
                 vVrstici(kJa, "primer17.inp", "C4 Shape 0", "ni veljavnega števila")}),
    [](const auto& info) { return std::string(info.param.opis); });

}  // namespace
