// profchan's update step on a channel of 15 conduits.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "casefiles.h"
#include "primer_kanala.h"
#include "primeri.h"
#include "profchan.h"

namespace {

using primeri::ZacasnaMapa;

using primeri::Kanal;
using primeri::lg;

// The widths the step must write and the concentration leaving conduit 15,
// worked out conduit by conduit from the fixture's texts.
double pricakovano(const Kanal& kanal, std::vector<std::vector<double>>& nove,
                   const profchan::Primer& primer = profchan::Primer()) {
    // One work area serves the conduits in turn, so its profile is refilled and its result copied
    // out on each pass of the loop.
    odsek::Delo d(primer.tockProfila);
    // Clean water enters conduit 1. The call below changes c in place, so what leaves one conduit
    // enters the next and the order of the conduits matters.
    double c = 0;
    nove.clear();
    for (int k = 0; k < primer.steviloLinkov; ++k) {
        // The widths are parsed from the fixture's texts, which gives them the same rounding as
        // the numbers in the project file.
        d.profil.clear();
        for (const std::string& s : kanal.krivulje[k].sirine) d.profil.push_back(std::stod(s));
        double q = primeri::kotVPorocilu(kanal.povezave[k].pretok) / 1000,
               v = primeri::kotVPorocilu(kanal.povezave[k].hitrost);
        // Both values go into fractional powers and v is a divisor, so neither may be zero or
        // negative. A flow of -0.9 in the report gives q = -0.0009 and then 1e-4 + 0.0009 = 0.001;
        // a zero becomes 1e-4. Positive values stay as they are.
        if (q <= 0) q = 1e-4 - q;
        if (v <= 0) v = 1e-4 - v;
        const double grobo = std::pow(q, 0.08333333333333333) * 1.3290734824281149e-05 /
                             std::pow(v, 1.0833333333333333);
        // The depth times 100 is the water level counted in profile points: 0.15 gives 15. EXPECT
        // and not ASSERT, because a fatal assertion cannot stand in a function that returns a
        // value.
        EXPECT_EQ(profchan::pogruntejTopljenjeOdseka(primeri::kotVPorocilu(kanal.povezave[k].globina) * 100, d, grobo,
                                                     c, q, primer),
                  0);
        nove.push_back(d.rastProfila);
    }
    return c;
}

// The update step as the driver calls it, on case 12's defaults unless given.
int premelji(const std::string& vhod, const std::string& izhod, const std::string& porocilo, double dotok,
             const profchan::Primer& primer = profchan::Primer()) {
    // A fresh work area, sized by the case, for each call: nothing carries over from an earlier
    // step.
    profchan::DeloKoraka delo(primer);
    return profchan::premeljiFajlZaSWMM(primer, vhod, izhod, porocilo, dotok, delo);
}

TEST(PremeljiKanal, ZapiseNovProjektZnakZaZnakom) {
    ZacasnaMapa m;
    Kanal kanal;
    primeri::zapisi(m / "k.inp", kanal.projekt());
    primeri::zapisi(m / "k.rpt", kanal.porocilo());
    std::vector<std::vector<double>> nove;
    const double izhod = pricakovano(kanal, nove);
    // Strictly between zero and saturation (0.166 by default), so the channel does dissolve and
    // the growth is not cut off by full water.
    ASSERT_GT(izhod, 0);
    ASSERT_LT(izhod, 0.166);
    const std::string zeleno = kanal.projekt(&nove, 0.25);

    testing::internal::CaptureStdout();
    ASSERT_EQ(premelji(m / "k.inp", m / "kvmes.inp", m / "k.rpt", 0.25), 0);
    // The capture sees only what has left the buffers, so both the C++ and the C stream are
    // flushed before it is read.
    std::cout.flush();
    std::fflush(stdout);
    std::ostringstream sporocilo;
    // A default stream writes six significant digits. The comparison is exact, so the message must
    // begin with a line break and end without one.
    sporocilo << "\nstopljeniVolumen je: " << izhod;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), sporocilo.str());
    // After a good step the intermediate file and the project file hold the same new text.
    EXPECT_EQ(primeri::prvaRazlika(primeri::preberi(m / "kvmes.inp"), zeleno), "");
    EXPECT_EQ(primeri::prvaRazlika(primeri::preberi(m / "k.inp"), zeleno), "");
    // The grown widths differ from the old ones (else the test shows nothing).
    EXPECT_NE(lg(nove[14][100]), lg(std::stod(kanal.krivulje[14].sirine[100])));
}

// A channel of another size and other model constants: 4 conduits of 20
// points, a longer step, a faster diffusion, a lower saturation. The step
// grows every curve with the case's own sizes and constants.
TEST(PremeljiKanal, VelikostiInKonstantePrimera) {
    ZacasnaMapa m;
    Kanal kanal(4, 20);
    // The fixture's own depths would put the water above a 20-point profile; 0.15 puts it at 15
    // points, so the top points stay dry.
    for (primeri::Povezava& p : kanal.povezave) p.globina = 0.15;
    primeri::zapisi(m / "k.inp", kanal.projekt());
    primeri::zapisi(m / "k.rpt", kanal.porocilo());
    profchan::Primer primer;
    // Set by hand, since no reader fills in the sizes here; it must match the four conduits of the
    // fixture.
    primer.steviloLinkov = 4;
    primer.tockProfila = 20;
    primer.trajanjeKoraka = 900;
    primer.difuzijskaKonstanta = 3e-9;
    primer.razmerjeVolumnov = 0.1;
    std::vector<std::vector<double>> nove;
    const double izhod = pricakovano(kanal, nove, primer);
    ASSERT_GT(izhod, 0);
    ASSERT_LT(izhod, 0.1);

    testing::internal::CaptureStdout();
    ASSERT_EQ(premelji(m / "k.inp", m / "kvmes.inp", m / "k.rpt", 0.75, primer), 0);
    std::cout.flush();
    std::fflush(stdout);
    std::ostringstream sporocilo;
    sporocilo << "\nstopljeniVolumen je: " << izhod;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), sporocilo.str());
    EXPECT_EQ(primeri::prvaRazlika(primeri::preberi(m / "k.inp"), kanal.projekt(&nove, 0.75)), "");
    // The constants reach the growth: with case 12's the widths differ.
    std::vector<std::vector<double>> privzete;
    // The sizes are kept and only the three constants go back, so a difference in the widths can
    // come only from them.
    profchan::Primer privzeto = primer;
    privzeto.trajanjeKoraka = 90;
    privzeto.difuzijskaKonstanta = 1e-9;
    privzeto.razmerjeVolumnov = 0.166;
    pricakovano(kanal, privzete, privzeto);
    // Compared as written text: a difference beyond the printed digits would not reach the project
    // file.
    EXPECT_NE(lg(nove[3][10]), lg(privzete[3][10]));
    EXPECT_NE(lg(nove[3][10]), kanal.krivulje[3].sirine[10]);

    // Curves of 20 points are refused by a step that expects 200.
    primeri::zapisi(m / "k.inp", kanal.projekt());
    // Only the point count is wrong here; the conduit count still agrees with the project and the
    // report.
    profchan::Primer dvesto = primer;
    dvesto.tockProfila = 200;
    testing::internal::CaptureStdout();
    EXPECT_EQ(premelji(m / "k.inp", m / "kvmes.inp", m / "k.rpt", 0.75, dvesto), 1);
    std::fflush(stdout);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("ni krivulje 1 z 200 točkami."), std::string::npos);
}

// Every failure leaves the project file as it was and says why.
TEST(PremeljiKanal, NapakePustijoProjekt) {
    // Each case spoils one input through pokvari. Both texts are formed beforehand, so a change to
    // the Kanal counts only in the text that the case forms again.
    struct Primer {
        const char* ime;
        void (*pokvari)(Kanal&, std::string& projekt, std::string& porocilo);
        std::string sporocilo;
    };
    const Primer tabela[] = {
        {"brez Link Results",
         [](Kanal&, std::string&, std::string& r) { r = primeri::porocilo({"0"}, {}, true, false); },
         "ni rezultatov povezave 1."},
        {"14 povezav",
         [](Kanal& k, std::string&, std::string& r) {
             // Only the report is formed again; the project keeps its 15 curves.
             k.povezave.pop_back();
             r = k.porocilo();
         },
         "ni rezultatov povezave 15."},
        {"14 krivulj",
         [](Kanal& k, std::string& p, std::string&) {
             // Only [CURVES] gets shorter: kanalov stays 15, and so does the number of links in
             // the report.
             k.krivulje.pop_back();
             p = k.projekt();
         },
         "ni krivulje 15 z 200 točkami."},
        {"16 krivulj",
         [](Kanal& k, std::string& p, std::string&) {
             k.krivulje.push_back(k.krivulje[0]);
             p = k.projekt();
         },
         "je več krivulj ali točk, kot je povezav (15 po 200)."},
        {"krivulja s 199 tockami",
         [](Kanal& k, std::string& p, std::string&) {
             k.krivulje[6].sirine.pop_back();
             p = k.projekt();
         },
         "ni krivulje 7 z 200 točkami."},
        {"nan v porocilu",
         [](Kanal& k, std::string&, std::string& r) {
             r = k.porocilo();
             // Finds conduit 3's flow as printed, with two spaces on each side; these are the 4
             // added to the length when the rest of the text is joined on.
             const std::string staro = primeri::oblikuj("%.6g", k.povezave[2].pretok);
             const std::size_t i = r.find("  " + staro + "  ");
             r = r.substr(0, i) + "  nan  " + r.substr(i + staro.size() + 4);
         },
         "k.rpt ni pravih števil:   01/01/2000  00:05:00  nan  "},
        {"kratka vrstica dotoka",
         [](Kanal&, std::string& p, std::string&) {
             // The searched text is 8 characters long with its line break. Cutting it leaves the
             // second inflow line with six of its eight fields.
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
        // An emptied report is not written at all, so the step meets a missing file and not an
        // empty one.
        if (!porocilo.empty()) primeri::zapisi(m / "k.rpt", porocilo);
        testing::internal::CaptureStdout();
        EXPECT_EQ(premelji(m / "k.inp", m / "kvmes.inp", m / "k.rpt", 0.25), 1);
        std::cout.flush();
        std::fflush(stdout);
        const std::string izpis = testing::internal::GetCapturedStdout();
        // Only a part is searched for, as the full messages can hold the path of the temporary
        // folder.
        EXPECT_NE(izpis.find(p.sporocilo), std::string::npos) << izpis;
        // The concentration message belongs to a finished step, so a failed one must not print it.
        EXPECT_EQ(izpis.find("stopljeniVolumen"), std::string::npos);
        EXPECT_EQ(primeri::preberi(m / "k.inp"), projekt);
    }
}

}  // namespace
