// profchan's update step on a channel of 15 conduits.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "casefiles.h"
#include "primeri.h"
#include "primer_kanala.h"
#include "profchan.h"

namespace {

using primeri::ZacasnaMapa;

using primeri::Kanal;
using primeri::lg;

// The widths the step must write and the concentration leaving conduit 15,
// worked out conduit by conduit from the fixture's texts.
double pricakovano(const Kanal& kanal, std::vector<std::vector<double>>& nove) {
    // The arrays are sized for 200-point profiles: 400 is two entries per point, and x and y hold
    // one more. They are allocated once and reused for all conduits, while profil and rast are
    // made anew in the loop.
    std::vector<int> tipRasti(200);
    std::vector<double> koz(400), sin(400), pji(400), bl(200), mok(200), sf(200), x(401), y(401);
    // The first conduit starts from concentration 0. The call in the loop updates c, so each later
    // conduit starts from what the previous one left, and the order of the conduits matters.
    double c = 0;
    nove.clear();
    for (int k = 0; k < 15; ++k) {
        std::vector<double> profil, rast(200);
        // The widths are parsed from the same texts that go into the project file, so the
        // reference starts from the same rounded numbers as the step.
        for (const std::string& s : kanal.krivulje[k].sirine) profil.push_back(std::stod(s));
        double q = primeri::kotVPorocilu(kanal.povezave[k].pretok) / 1000,
               v = primeri::kotVPorocilu(kanal.povezave[k].hitrost);
        // Zero and negative values are made positive before the powers: a flow of -0.9 gives q =
        // -0.0009, then 1e-4 + 0.0009 = 0.001, and a zero becomes 1e-4. Otherwise v = 0 would
        // divide by zero and a negative base would give NaN.
        if (q <= 0) q = 1e-4 - q;
        if (v <= 0) v = 1e-4 - v;
        const double grobo = std::pow(q, 0.08333333333333333) * 1.3290734824281149e-05 / std::pow(v, 1.0833333333333333);
        // EXPECT is used because gtest's ASSERT macros need a function that returns void, and this
        // one returns the concentration.
        EXPECT_EQ(profchan::pogruntejTopljenjeOdseka(primeri::kotVPorocilu(kanal.povezave[k].globina) * 100, profil.data(), rast.data(),
                                                     tipRasti.data(), koz.data(), sin.data(), pji.data(), bl.data(),
                                                     mok.data(), sf.data(), x.data(), y.data(), grobo, c, q),
                  0);
        nove.push_back(rast);
    }
    return c;
}

TEST(PremeljiKanal, ZapiseNovProjektZnakZaZnakom) {
    ZacasnaMapa m;
    Kanal kanal;
    primeri::zapisi(m / "k.inp", kanal.projekt());
    primeri::zapisi(m / "k.rpt", kanal.porocilo());
    std::vector<std::vector<double>> nove;
    const double izhod = pricakovano(kanal, nove);
    // The two bounds make sure the reference run dissolved something and stayed under 0.166, so
    // the comparisons below test real growth.
    ASSERT_GT(izhod, 0);
    ASSERT_LT(izhod, 0.166);
    // With nove given, projekt builds the text the step must write: both inflow lines carry 0.25
    // in place of 0.0 and 12.5, and point i of a curve gets X = i / 200 with its width from nove.
    const std::string zeleno = kanal.projekt(&nove, 0.25);

    testing::internal::CaptureStdout();
    ASSERT_EQ(profchan::premeljiFajlZaSWMM(m / "k.inp", m / "kvmes.inp", m / "k.rpt", 0.25), 0);
    // Both the C++ and the C stream are flushed, so that text still in either buffer reaches the
    // capture before it is read.
    std::cout.flush();
    std::fflush(stdout);
    // A default stream formats the number with six significant digits. The message starts with a
    // newline and ends without one.
    std::ostringstream sporocilo;
    sporocilo << "\nstopljeniVolumen je: " << izhod;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), sporocilo.str());
    // After success the intermediate file and the project file hold the same new text, so both are
    // compared with it.
    EXPECT_EQ(primeri::prvaRazlika(primeri::preberi(m / "kvmes.inp"), zeleno), "");
    EXPECT_EQ(primeri::prvaRazlika(primeri::preberi(m / "k.inp"), zeleno), "");
    // The grown widths differ from the old ones (else the test shows nothing).
    EXPECT_NE(lg(nove[14][100]), lg(std::stod(kanal.krivulje[14].sirine[100])));
}

// Every failure leaves the project file as it was and says why.
TEST(PremeljiKanal, NapakePustijoProjekt) {
    struct Primer {
        const char* ime;
        // Each row breaks one thing. The texts are already built when pokvari runs, so a row that
        // changes the Kanal must build the affected text again, and the other text stays whole.
        void (*pokvari)(Kanal&, std::string& projekt, std::string& porocilo);
        std::string sporocilo;
    };
    const Primer tabela[] = {
        {"brez Link Results", [](Kanal&, std::string&, std::string& r) { r = primeri::porocilo({"0"}, {}, true, false); },
         "ni rezultatov povezave 1."},
        {"14 povezav",
         [](Kanal& k, std::string&, std::string& r) {
             k.povezave.pop_back();
             r = k.porocilo();
         },
         "ni rezultatov povezave 15."},
        {"14 krivulj",
         [](Kanal& k, std::string& p, std::string&) {
             k.krivulje.pop_back();
             p = k.projekt();
         },
         "ni krivulje 15 z 200 točkami."},
        {"16 krivulj",
         [](Kanal& k, std::string& p, std::string&) {
             // The extra curve repeats K1, name included, while [CONDUITS] still lists 15
             // conduits, so only the curve section is too long.
             k.krivulje.push_back(k.krivulje[0]);
             p = k.projekt();
         },
         "je več krivulj ali točk, kot je povezav (15 po 200)."},
        {"krivulja s 199 tockami",
         [](Kanal& k, std::string& p, std::string&) {
             // Index 6 is the seventh curve; the messages count conduits and curves from 1.
             k.krivulje[6].sirine.pop_back();
             p = k.projekt();
         },
         "ni krivulje 7 z 200 točkami."},
        {"nan v porocilu",
         [](Kanal& k, std::string&, std::string& r) {
             r = k.porocilo();
             // The flow of the third conduit is found by its printed form with two blanks on each
             // side. Those four blanks are the + 4 in the cut, and the new text brings its own.
             const std::string staro = primeri::oblikuj("%.6g", k.povezave[2].pretok);
             const std::size_t i = r.find("  " + staro + "  ");
             r = r.substr(0, i) + "  nan  " + r.substr(i + staro.size() + 4);
         },
         "k.rpt ni pravih števil:   01/01/2000  00:05:00  nan  "},
        {"kratka vrstica dotoka",
         [](Kanal&, std::string& p, std::string&) {
             // The searched text is 8 characters long with its newline. Cutting it removes the
             // last two fields and leaves six of the eight.
             const std::size_t i = p.find("12.5  3\n");
             p = p.substr(0, i) + "\n" + p.substr(i + 8);
         },
         "nima osmih polj: N9  FLOW  \"\"  FLOW  2.0  1.0  \n"},
        {"ni porocila", [](Kanal&, std::string&, std::string& r) { r.clear(); }, "Ne morem odpreti: "},
    };
    for (const Primer& p : tabela) {
        SCOPED_TRACE(p.ime);
        ZacasnaMapa m;
        Kanal kanal;
        std::string projekt = kanal.projekt(), porocilo = kanal.porocilo();
        p.pokvari(kanal, projekt, porocilo);
        primeri::zapisi(m / "k.inp", projekt);
        // An empty report text means that no file is written, which is how the last row gets its
        // missing report.
        if (!porocilo.empty()) primeri::zapisi(m / "k.rpt", porocilo);
        testing::internal::CaptureStdout();
        EXPECT_EQ(profchan::premeljiFajlZaSWMM(m / "k.inp", m / "kvmes.inp", m / "k.rpt", 0.25), 1);
        std::cout.flush();
        std::fflush(stdout);
        const std::string izpis = testing::internal::GetCapturedStdout();
        EXPECT_NE(izpis.find(p.sporocilo), std::string::npos) << izpis;
        EXPECT_EQ(izpis.find("stopljeniVolumen"), std::string::npos);
        // The comparison is with the text after pokvari, since that is what was on disk when the
        // step began.
        EXPECT_EQ(primeri::preberi(m / "k.inp"), projekt);
    }
}

TEST(PreberiPretokeKanala, EnoSteviloNaVrstico) {
    ZacasnaMapa m;
    primeri::zapisi(m / "t.dat", "0.25 7\n1e-3\n0\n4\n");
    std::vector<double> p(4, -1);
    // Only the first number of a line counts, so "0.25 7" gives 0.25, and an inflow of 0 is
    // accepted.
    EXPECT_EQ(profchan::preberiPretoke(m / "t.dat", p.data(), 4), 0);
    EXPECT_EQ(p, (std::vector<double>{0.25, 1e-3, 0, 4}));
    EXPECT_EQ(profchan::preberiPretoke(m / "t.dat", p.data(), 5), 1);
    // A line without an inflow is refused, with the file and the line named.
    primeri::zapisi(m / "u.dat", "0.25 7\n1e-3\n\n4\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(profchan::preberiPretoke(m / "u.dat", p.data(), 4), 1);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "V vrstici 3 datoteke " + (m / "u.dat") + " ni dotoka (število, ne manjše od 0): \n");
    // An empty file fails without a message, so the capture holds just the line about the file
    // that does not exist.
    primeri::zapisi(m / "prazna.dat", "");
    testing::internal::CaptureStdout();
    EXPECT_EQ(profchan::preberiPretoke(m / "prazna.dat", p.data(), 1), 1);
    EXPECT_EQ(profchan::preberiPretoke(m / "ni.dat", p.data(), 1), 1);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Ne morem odpreti: " + (m / "ni.dat") + "\n");
}

// The X value is skipped as a number: a line whose X is not a number gives
// no value, and the curve is refused.
TEST(PreberiFajlZaSWMMKanala, XJeStevilo) {
    ZacasnaMapa m;
    // The first line of a curve has the extra word Shape before X and Y. With these two lines the
    // loop's 198 more make 200 points.
    std::string s = "[CURVES]\nK1 Shape 0 0.5\nK1 0.005 0.6\n";
    for (int i = 2; i < 200; ++i) s += "K1 0.01 1\n";
    s += "\nK2 Shape 0 0.5\nK2 x 0.6\n";
    for (int i = 2; i < 200; ++i) s += "K2 0.01 1\n";
    primeri::zapisi(m / "p.inp", s);
    casefiles::Fajl f = casefiles::odpri(m / "p.inp", "r");
    std::vector<double> profil(200);
    EXPECT_EQ(profchan::preberiFajlZaSWMM(f.get(), 0, profil.data()), 0);
    EXPECT_EQ(profil[0], 0.5);
    EXPECT_EQ(profil[1], 0.6);
    EXPECT_EQ(profil[199], 1);
    // The same open file is passed on from the first call. K2 has 200 lines as well, so its bad X
    // is what makes it fail, not its length.
    EXPECT_EQ(profchan::preberiFajlZaSWMM(f.get(), 3, profil.data()), 1);
    EXPECT_EQ(profil[0], 0.5);
}

}  // namespace
