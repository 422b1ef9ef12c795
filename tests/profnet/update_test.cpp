// The update step on a small network: three conduits, three nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "odsek.h"
#include "primeri.h"
#include "profnet.h"

namespace {

using primeri::Krivulja;
using primeri::Povezava;
using primeri::ZacasnaMapa;

// The tests build a small SWMM project and its report as text, run one update step on them in a
// temporary folder, and check the project the step writes back. Mreza produces both the input text
// and, given new widths and salt inflows, the text expected afterwards, so the two differ only
// where the step must change something. The expected numbers come from pricakovano, which repeats
// the step conduit by conduit on values parsed from the same texts, while Korak holds the driver's
// arrays and makes the call. A second test spoils one input at a time and requires a return of 1,
// a message, and an untouched project file.
std::string lg(double v) { return primeri::oblikuj("%lg", v); }

// Node numbers start at 1. Conduits 1 and 2 both end in node 3 and conduit 3 ends in node 2, so
// node 3's salt is a sum of two exports and node 1 receives none. Link 2 has a negative flow and
// link 3 a zero velocity, which exercises both sign corrections.
struct Mreza {
    std::vector<Krivulja> krivulje;
    std::vector<int> prvi{1, 2, 3}, drugi{3, 3, 2};
    std::vector<std::string> koncentracije{"0.01", "0.02", "0.09"};  // the last node's is not read
    std::vector<Povezava> povezave{{2.5, 0.4, 0.8}, {-1.5, 0.3, 1.2}, {0.8, 0, 0.35}};
    bool dotokiNaprej = false;  // [INFLOWS] before [CURVES]

    Mreza() {
        // The three shapes are a constant width, a width growing from 0.4 to 0.997, and a profile
        // whose three lowest points have width zero.
        krivulje.push_back(primeri::krivulja("C1", [](int) { return 0.6; }));
        krivulje.push_back(primeri::krivulja("C2", [](int k) { return 0.4 + 0.003 * k; }));
        krivulje.push_back(primeri::krivulja("C3", [](int k) { return k < 3 ? 0.0 : 0.5 + 0.04 * std::sin(k / 9.0); }));
    }

    // The project file, or with `nove` and `soli` given, the file the
    // update step must write from it.
    std::string projekt(const std::vector<std::vector<double>>* nove = nullptr,
                        const std::vector<double>* soli = nullptr, double dotok = 0) const {
        // The percent sign has to survive the copy; a line passed to printf as its format would
        // come out changed.
        std::string s = "[TITLE]\nPreizkus 100% mreze\n\n[OPTIONS]\nFLOW_UNITS           CMS\n\n";
        s += "[JUNCTIONS]\n;;Name  Elev\n1   10\n2   9\n3   8\n\n";
        s += "[CONDUITS]\n;;Name  From  To  Length  Roughness  InOffset  OutOffset  InitFlow  MaxFlow\n";
        for (std::size_t c = 0; c < prvi.size(); ++c)
            s += std::to_string(c + 1) + "   " + std::to_string(prvi[c]) + "   " + std::to_string(drugi[c]) +
                 "   100   0.01   0   0   0   0\n";
        s += "\n[XSECTIONS]\n1   CUSTOM   1   C1   0   0   1\n\n";

        std::string krivuljeBesedilo;
        if (!nove) {
            krivuljeBesedilo = primeri::razdelekKrivulj(krivulje, true);
        } else {
            krivuljeBesedilo = "[CURVES]\n;;Name           Type       X-Value    Y-Value\n";
            for (std::size_t c = 0; c < krivulje.size(); ++c) {
                // Curve 2 follows a blank line and curve 3 a comment line. The step copies both as
                // they stand, so these separators must equal those of the input text.
                if (c > 0) krivuljeBesedilo += c % 2 == 0 ? ";naslednja krivulja\n" : "\n";
                for (int i = 0; i < 200; ++i) {
                    // X is the point's index over 200, so point 1 gives 0.005 and point 199 gives
                    // 0.995. The word Shape stands on a curve's first point alone.
                    krivuljeBesedilo += krivulje[c].ime + "\t" + (i == 0 ? "Shape\t" : "") + lg(i / 200.0) + "\t" +
                                        lg((*nove)[c][i]) + "\n";
                }
            }
            krivuljeBesedilo += "\n";
        }

        auto dotokVrstica = [&](const char* vozel, const char* snov, const char* vrsta, const char* tip,
                                const char* osnova, const char* vzorec, double nova) {
            // The form depends on `soli`, not on `nove`, so callers pass both or neither. The
            // input form has spaces and uses `osnova`; the expected form has tabs, multipliers
            // printed as 1, and `nova` as the baseline.
            if (!soli)
                return std::string(vozel) + "   " + snov + "   " + vrsta + "   " + tip + "   1.0   1.0   " + osnova +
                       "   " + vzorec + "\n";
            return std::string(vozel) + "\t" + snov + "\t" + vrsta + "\t" + tip + "\t1\t1\t" + lg(nova) + "\t" +
                   vzorec + "\n";
        };
        // Keeps the indexing below valid when no salt is given; these zeros are not printed in the
        // input form.
        const std::vector<double> nic(3, 0);
        const std::vector<double>& sol = soli ? *soli : nic;
        std::string dotoki = "[INFLOWS]\n;;Node  Constituent  Time Series  Type  Mfactor  Sfactor  Baseline  Pattern\n";
        dotoki += dotokVrstica("1", "FLOW", "\"\"", "FLOW", "0.0", "0", dotok);
        dotoki += dotokVrstica("2", "FLOW", "TS1", "FLOW", "3.5", "0", dotok);
        dotoki += ";sol\n";
        // The salt lines run through nodes 3, 1, 2, so a step that filled them by line position
        // instead of node name would fail the comparison.
        dotoki += dotokVrstica("3", "SALT", "\"\"", "CONCEN", "0.123456789", "0", sol[2]);
        dotoki += dotokVrstica("1", "SALT", "\"\"", "MASS", "7", "2", sol[0]);
        dotoki += dotokVrstica("2", "SALT", "\"\"", "MASS", "7", "2", sol[1]);
        dotoki += "\n";

        s += dotokiNaprej ? dotoki + krivuljeBesedilo : krivuljeBesedilo + dotoki;
        return s + "[REPORT]\nNODES ALL\nLINKS ALL\n";
    }

    std::string porocilo() const { return primeri::porocilo(koncentracije, povezave); }
};

// The arrays of the driver and one call of the update step.
// Three conduits and three nodes, the other settings those of case 17.
profnet::Primer primerMreze() {
    profnet::Primer p;
    p.steviloLinkov = 3;
    p.steviloVozlov = 3;
    return p;
}

// `primer` must stay declared before `delo`, which is constructed from it. The two references name
// vectors inside `delo`, so a copied Korak would still refer to the vectors of the one it was
// copied from.
struct Korak {
    profnet::Primer primer = primerMreze();
    profnet::DeloKoraka delo{primer};
    std::vector<double>& koncentracije = delo.spodnjaKoncentracijaSoli;
    std::vector<double>& soli = delo.fiktivniDotokSoli;

    Korak() {
        // The filler shows whether the step sets every entry itself: node 1 receives no salt and
        // must still end at 0, not -5.
        koncentracije.assign(3, -5);
        soli.assign(3, -5);
    }

    // The project p.inp is both read and replaced, with pvmes.inp as the file written in between.
    // A nonzero `neTopimo` keeps the walls as they are.
    int pozeni(const ZacasnaMapa& m, const Mreza& mreza, double dotok, int neTopimo) {
        return profnet::premeljiFajlZaSWMM(primer, m / "p.inp", m / "pvmes.inp", m / "p.rpt", dotok, neTopimo,
                                           mreza.prvi.data(), mreza.drugi.data(), delo);
    }
};

// What the step must write, worked out conduit by conduit from the texts of
// the fixture: new widths and the salt inflow of every node.
// `soli` holds the sums over all conduits, `vDatoteki` what the salt lines
// receive: with [INFLOWS] before [CURVES] only conduit 1 has been processed.
void pricakovano(const Mreza& mreza, int neTopimo, std::vector<std::vector<double>>& nove, std::vector<double>& soli,
                 std::vector<double>& vDatoteki) {
    // This Korak lends only its settings and working arrays; its `pozeni` is not called. The
    // function returns void because the ASSERT macros need that.
    Korak k;
    soli.assign(3, 0);
    vDatoteki.assign(3, 0);
    nove.clear();
    for (int c = 0; c < 3; ++c) {
        std::vector<double> profil;
        for (const std::string& s : mreza.krivulje[c].sirine) profil.push_back(std::stod(s));
        double q = primeri::kotVPorocilu(mreza.povezave[c].pretok) / 1000,
               v = primeri::kotVPorocilu(mreza.povezave[c].hitrost);
        // Makes flow and velocity positive, since the formula below takes a fractional power of
        // both and divides by the velocity's. Link 2's flow of -1.5 becomes -0.0015 and then
        // 0.0016; link 3's velocity of 0 becomes 0.0001.
        if (q <= 0) q = 1e-4 - q;
        if (v <= 0) v = 1e-4 - v;
        // Depth in metres becomes profile steps of a hundredth: 0.8 gives 80.
        const double rast = primeri::kotVPorocilu(mreza.povezave[c].globina) * 100;
        const double grobo = std::pow(q, 0.08333333333333333) * 1.3290734824281149e-05 /
                             std::pow(v, 1.0833333333333333);
        const int prvi = mreza.prvi[c];
        // Conduit 3 starts in the last node, so its inflowing concentration is 0 and not the 0.09
        // in the report.
        const double koncentracija = prvi == 3 ? 0.0 : std::stod(mreza.koncentracije[prvi - 1]);
        double izvoz = 0;
        std::vector<double> rastProfila(200);
        k.delo.odsek.profil = profil;
        ASSERT_EQ(profnet::pogruntejTopljenjeOdseka(rast, k.delo.odsek, grobo, koncentracija, q, izvoz, neTopimo,
                                                    k.primer),
                  0);
        rastProfila = k.delo.odsek.rastProfila;
        // Holds with frozen walls too, so the salt sums of nodes 2 and 3 are positive in each
        // case.
        ASSERT_GT(izvoz, 0);
        nove.push_back(rastProfila);
        soli[mreza.drugi[c] - 1] += izvoz;
        // With the inflows first, node 3's line gets conduit 1's export alone and node 2's line
        // gets 0, although `soli` has both sums in full.
        if (!(mreza.dotokiNaprej && c > 0)) vDatoteki[mreza.drugi[c] - 1] += izvoz;
    }
}

struct PrimerKoraka {
    int neTopimo;
    bool dotokiNaprej;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PrimerKoraka; otherwise failures would show the parameter as raw bytes.
void PrintTo(const PrimerKoraka& p, std::ostream* os) {
    *os << "neTopimo " << p.neTopimo << (p.dotokiNaprej ? ", [INFLOWS] first" : ", [CURVES] first");
}

class PremeljiFajl : public testing::TestWithParam<PrimerKoraka> {};

TEST_P(PremeljiFajl, ZapiseNovProjektZnakZaZnakom) {
    ZacasnaMapa m;
    Mreza mreza;
    mreza.dotokiNaprej = GetParam().dotokiNaprej;
    const int neTopimo = GetParam().neTopimo;
    primeri::zapisi(m / "p.inp", mreza.projekt());
    primeri::zapisi(m / "p.rpt", mreza.porocilo());

    std::vector<std::vector<double>> nove;
    std::vector<double> soli, vDatoteki;
    pricakovano(mreza, neTopimo, nove, soli, vDatoteki);
    // The 0.25 must match the inflow handed to `pozeni` below; both FLOW lines take it.
    const std::string zeleno = mreza.projekt(&nove, &vDatoteki, 0.25);

    Korak k;
    testing::internal::CaptureStdout();
    ASSERT_EQ(k.pozeni(m, mreza, 0.25, neTopimo), 0);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // After a success the intermediate file and the project hold the same new text.
    EXPECT_EQ(primeri::prvaRazlika(primeri::preberi(m / "pvmes.inp"), zeleno), "");
    EXPECT_EQ(primeri::prvaRazlika(primeri::preberi(m / "p.inp"), zeleno), "");
    EXPECT_EQ(k.koncentracije, (std::vector<double>{0.01, 0.02, 0}));
    // Exact equality of doubles is possible because both sides add the same exports in conduit
    // order.
    EXPECT_EQ(k.soli, soli);

    if (neTopimo != 0) {
        // Frozen walls: the old widths, rounded to six digits.
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 200; ++i) ASSERT_EQ(lg(nove[c][i]), lg(std::stod(mreza.krivulje[c].sirine[i])));
    }
}

INSTANTIATE_TEST_SUITE_P(Primeri, PremeljiFajl,
                         testing::Values(PrimerKoraka{0, false}, PrimerKoraka{1, false}, PrimerKoraka{0, true}),
                         [](const testing::TestParamInfo<PrimerKoraka>& i) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must differ from each other.
                             return std::string(i.param.neTopimo ? "neTopimo" : "topimo") +
                                    (i.param.dotokiNaprej ? "_dotokiNaprej" : "_krivuljeNaprej");
                         });

// Every failure leaves the project file as it was and says why.
TEST(PremeljiFajlNapake, ProjektOstaneNespremenjen) {
    struct Primer {
        const char* ime;
        // A plain function pointer, so the lambdas below cannot capture and work through their
        // parameters. Both texts exist before the call: a lambda that changes the network has to
        // rebuild the text it wants affected.
        void (*pokvari)(Mreza&, std::string& projekt, std::string& porocilo);
        std::string sporocilo;
    };
    const Primer tabela[] = {
        {"brez Link Results",
         [](Mreza& n, std::string&, std::string& r) {
             r = primeri::porocilo(n.koncentracije, n.povezave, true, false);
         },
         "ni rezultatov povezave 1."},
        {"dve vrstici povezav",
         [](Mreza& n, std::string&, std::string& r) {
             n.povezave.pop_back();
             r = n.porocilo();
         },
         "ni rezultatov povezave 3."},
        {"dve krivulji",
         [](Mreza& n, std::string& p, std::string&) {
             n.krivulje.pop_back();
             p = n.projekt();
         },
         "ni krivulje 3 z 200 točkami."},
        {"kratka krivulja",
         [](Mreza& n, std::string& p, std::string&) {
             // Curve 2 is left with 199 points.
             n.krivulje[1].sirine.pop_back();
             p = n.projekt();
         },
         "ni krivulje 2 z 200 točkami."},
        {"stiri krivulje",
         [](Mreza& n, std::string& p, std::string&) {
             n.krivulje.push_back(n.krivulje[0]);
             p = n.projekt();
         },
         "je več krivulj ali točk, kot je povezav"},
        {"nan koncentracija",
         [](Mreza& n, std::string&, std::string& r) {
             n.koncentracije[0] = "nan";
             r = n.porocilo();
         },
         "p.rpt ni pravih števil:   01/01/2000  00:05:00  0.100  0.000  0.400  10.400  nan"},
        {"vozlisce izven mreze", [](Mreza& n, std::string&, std::string&) { n.drugi[1] = 4; },
         "Povezava 2 ima vozlišči 2 in 4; vozlišča so od 1 do 3."},
        {"kratka vrstica dotoka", [](Mreza&, std::string& p, std::string&) { p.replace(p.find("7   2\n"), 6, "\n"); },
         "nima osmih polj: 1   SALT   \"\"   MASS   1.0   1.0   \n"},
        {"nan sirina v krivulji",
         [](Mreza& n, std::string& p, std::string&) {
             // The sixth point, hence X = 5 / 200 = 0.025 in the message.
             n.krivulje[1].sirine[5] = "nan";
             p = n.projekt();
         },
         "p.inp ni pravih števil: C2    0.0250000    nan"},
        {"osnova dotoka inf",
         [](Mreza&, std::string& p, std::string&) { p.replace(p.find("7   2\n"), 6, "inf   2\n"); },
         "nima osmih polj: 1   SALT   \"\"   MASS   1.0   1.0   inf   2\n"},
        {"odrezano porocilo",
         [](Mreza& n, std::string&, std::string& r) {
             r = n.porocilo();
             // Cuts the last link row after "0." of its depth, so the report ends without a
             // newline.
             r = r.substr(0, r.rfind("0.35  0.50") + 2);
         },
         "p.rpt je odrezana: vrstica "},
        {"ni porocila", [](Mreza&, std::string&, std::string& r) { r.clear(); }, "Ne morem odpreti: "},
    };
    for (const Primer& p : tabela) {
        SCOPED_TRACE(p.ime);
        ZacasnaMapa m;
        Mreza mreza;
        std::string projekt = mreza.projekt(), porocilo = mreza.porocilo();
        // The case with node 4 changes only the array passed to the step; the project text keeps
        // the old node.
        p.pokvari(mreza, projekt, porocilo);
        primeri::zapisi(m / "p.inp", projekt);
        // An empty report text means the file is not created, which makes opening it fail.
        if (!porocilo.empty()) primeri::zapisi(m / "p.rpt", porocilo);
        Korak k;
        testing::internal::CaptureStdout();
        EXPECT_EQ(k.pozeni(m, mreza, 0.25, 0), 1);
        std::fflush(stdout);
        EXPECT_NE(testing::internal::GetCapturedStdout().find(p.sporocilo), std::string::npos);
        // Compared with the spoiled text that was written, not with the fixture's good one.
        EXPECT_EQ(primeri::preberi(m / "p.inp"), projekt);
    }
}

}  // namespace
