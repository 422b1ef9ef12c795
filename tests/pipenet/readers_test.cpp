// Readers of the inflow matrix, the conduit list, the diameters and the report.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "casefiles.h"
#include "pipenet.h"
#include "pomoc.h"

namespace {

using pipenet::preskus::zapisi;
using pipenet::preskus::porocilo;
using pipenet::preskus::ZacasnaMapa;

// Feeds small hand-written text files to the four readers and compares the arrays, return codes
// and console messages they produce. A test writes its input into a temporary folder, prefills the
// result arrays with a value the input does not contain, and calls the reader, which returns 0 on
// success and 1 on failure. The diameter and report readers take an open stream, so opening the
// file is left to the test, and the report tests share a struct that holds the seven result
// arrays.
TEST(InflowMatrix, ReadsFirstNumberOfEveryLineAndNeedsEveryLine) {
    ZacasnaMapa mapa;
    zapisi(mapa / "m.dat", "1.5\n2.5 ostalo\n0\n4e-3\n7\n6\n");
    std::vector<double> a(6, -1);
    EXPECT_EQ(pipenet::preberiPretoke(a, 3, 2, 200, mapa / "m.dat"), 0);
    EXPECT_EQ(a, (std::vector<double>{1.5, 2.5, 0, 4e-3, 7, 6}));

    // Eight entries match the 4 x 2 values asked for, but m.dat has six lines, so the reader runs
    // out of input and must return 1.
    std::vector<double> b(8, 0);
    EXPECT_EQ(pipenet::preberiPretoke(b, 4, 2, 200, mapa / "m.dat"), 1);  // one line short

    // A blank line has no inflow: refused, with the file and the line named.
    zapisi(mapa / "p.dat", "1.5\n2.5 ostalo\n\n4e-3\n7\n6\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(pipenet::preberiPretoke(a, 3, 2, 200, mapa / "p.dat"), 1);
    // Lines are counted from 1, blank ones included. The refused line is printed after the colon,
    // and being empty here it leaves only the space before the line end.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "V vrstici 3 datoteke " + (mapa / "p.dat") + " ni dotoka (število, ne manjše od 0): \n");

    testing::internal::CaptureStdout();
    EXPECT_EQ(pipenet::preberiPretoke(b, 4, 2, 200, mapa / "ni.dat"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Ne morem odpreti: " + (mapa / "ni.dat") + "\n");
}

TEST(ConduitList, TakesFromToAndLengthOfTheFirstConduits) {
    ZacasnaMapa mapa;
    // The reader has to pass another section, a ;; line and a blank line inside the section, and
    // accept tabs as well as spaces. Conduit 7 is a third row beyond the count of 2, so its values
    // must not appear in the results.
    zapisi(mapa / "p.inp",
           "[JUNCTIONS]\n1 0 3 0 0 0\n\n[CONDUITS]\n;;Name From To Length\n\n"
           "5 3 4 100 0.01 0 0 0 0\n6\t4\t1\t55.5\t0.01\t0\t0\t0\t0\n7 9 9 1 0.01 0 0 0 0\n"
           "[XSECTIONS]\n5 CIRCULAR 0.5 0 0 0 1\n");
    std::vector<double> dolzine(2, -1);
    // Two slots per conduit: the To nodes fill the first half and the From nodes the second.
    // Conduit i has its To node at i and its From node at i + count, so conduit 6 (4 to 1) gives
    // outleti[1] = 1 and outleti[3] = 4.
    std::vector<int> outleti(4, -1);
    EXPECT_EQ(pipenet::preberiOutlete(dolzine, outleti, 2, 200, mapa / "p.inp"), 0);
    EXPECT_EQ(outleti, (std::vector<int>{4, 1, 3, 4}));  // To nodes, then From nodes
    EXPECT_EQ(dolzine, (std::vector<double>{100, 55.5}));

    // The second row ends after its From node. With no To node or length the list cannot be
    // completed, so the call fails.
    zapisi(mapa / "q.inp", "[CONDUITS]\n5 3 4 100 0.01 0 0 0 0\n6 3\n");
    EXPECT_EQ(pipenet::preberiOutlete(dolzine, outleti, 2, 200, mapa / "q.inp"), 1);
}

TEST(Diameters, ThirdFieldOfCrossSectionsUpToTheCount) {
    ZacasnaMapa mapa;
    zapisi(mapa / "p.inp",
           "[CONDUITS]\n1 1 2 100 0.01 0 0 0 0\n[XSECTIONS]\n;;Link Shape Geom1\n1 CIRCULAR 0.5 0 0 0 1\n"
           "2 CIRCULAR\n2 CIRCULAR 0.75 0 0 0 1\n3 CIRCULAR 9 0 0 0 1\n[INFLOWS]\n");
    std::vector<double> sirine(2, -1);
    // The test keeps the stream itself, because it checks afterwards where the reader stopped.
    casefiles::Fajl f = casefiles::odpri(mapa / "p.inp", "r");
    EXPECT_EQ(pipenet::preberiFajlZaSWMM(f.get(), sirine, 2, 200), 0);
    EXPECT_EQ(sirine, (std::vector<double>{0.5, 0.75}));  // the two-field line does not count
    std::string naslednja;
    ASSERT_TRUE(casefiles::beriVrstico(f.get(), naslednja));
    EXPECT_EQ(naslednja, "[INFLOWS]\n");  // the third data line ended the reading
}

// Result arrays of one report reading, for n conduits and m nodes: konc and nivoji have one entry
// per node, the others one per conduit. The prefill of -9 makes an entry that was not written
// stand out from a 0 that was read.
struct Porocilo {
    std::vector<double> pretoki, brzine, globine, konc, nivoji, zaStart;
    std::vector<int> smeri;
    explicit Porocilo(std::size_t n, std::size_t m)
        : pretoki(n, -9), brzine(n, -9), globine(n, -9), konc(m, -9), nivoji(m, -9), zaStart(n, -9), smeri(n, -9) {}
    // The counts passed on come from the array sizes, so they cannot disagree with the storage.
    // The name goes along with the stream because the messages quote it.
    int beri(const std::string& ime) {
        casefiles::Fajl f = casefiles::odpri(ime, "r");
        return pipenet::preberiRezultateSWMM(f.get(), pretoki, brzine, globine, konc, nivoji, zaStart, smeri,
                                             static_cast<int>(pretoki.size()), static_cast<int>(konc.size()), 200, ime);
    }
};

TEST(Report, EveryEighthLineFromTheHeaderWithDirectionsAndMagnitudes) {
    ZacasnaMapa mapa;
    zapisi(mapa / "r.rpt", porocilo({"d t 1 0 0.25 10.25 0.01", "d t 2 0 0.5 9.5 0.02"},
                                    {"d t 12 0.5 0.3 0.5", "d t -12 -0.25 0.2 0.5", "d t 3 0 0.1 0.5"}));
    Porocilo p(3, 2);
    EXPECT_EQ(p.beri(mapa / "r.rpt"), 0);
    EXPECT_EQ(p.nivoji, (std::vector<double>{0.25, 0.5}));
    EXPECT_EQ(p.konc, (std::vector<double>{0.01, 0.02}));
    EXPECT_EQ(p.zaStart, (std::vector<double>{12, -12, 3}));
    // The signed flows stay in zaStart, while pretoki gets the magnitude divided by 1000: -12
    // gives 0.012. Writing the expected values as the same division allows an exact comparison.
    EXPECT_EQ(p.pretoki, (std::vector<double>{12.0 / 1000, 12.0 / 1000, 3.0 / 1000}));
    EXPECT_EQ(p.brzine, (std::vector<double>{0.5, 0.25, 0}));
    EXPECT_EQ(p.globine, (std::vector<double>{0.3, 0.2, 0.1}));
    EXPECT_EQ(p.smeri, (std::vector<int>{0, 1, 1}));  // velocity 0 counts as reversed
}

TEST(Report, NotReachingEveryNodeOrConduitFailsWithAMessage) {
    ZacasnaMapa mapa;
    struct Primer {
        const char* ime;
        std::string vsebina;
        std::string sporocilo;
    };
    // The nodes are checked before the conduits: the second case lacks conduit rows too, yet only
    // the nodes are reported. Rows are counted, not matched by name, as the last case repeats the
    // same node row.
    const std::vector<Primer> primeri = {
        {"no blocks at all", "\n  EPA STORM WATER MANAGEMENT MODEL\n  ERROR 200: one or more errors in input file.\n",
         "V poročilu so rezultati le za 0 od 2 vozlišč.\n"},
        {"one node missing", porocilo({"d t 1 0 0.25 10.25 0.01"}, {}),
         "V poročilu so rezultati le za 1 od 2 vozlišč.\n"},
        {"one conduit missing", porocilo({"d t 1 0 0.25 10.25 0.01", "d t 1 0 0.25 10.25 0.01"}, {"d t 1 1 1 1"}),
         "V poročilu so rezultati le za 1 od 2 povezav.\n"},
    };
    for (const auto& p : primeri) {
        SCOPED_TRACE(p.ime);
        zapisi(mapa / "r.rpt", p.vsebina);
        Porocilo r(2, 2);
        testing::internal::CaptureStdout();
        EXPECT_EQ(r.beri(mapa / "r.rpt"), 1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), p.sporocilo);
    }
}

// A row with a value that is not a whole finite number, or the last row cut
// short at the end of the file, fails the reading with the report and the
// line named; a cut "0." would otherwise be read as 0.
TEST(Report, RowsThatAreCutOrNotFiniteFailNamingTheLine) {
    ZacasnaMapa mapa;
    const std::string dobro = porocilo({"d t 1 0 0.25 10.25 0.01", "d t 2 0 0.5 9.5 0.02"},
                                       {"d t 12 0.5 0.3 0.5", "d t 3 0 0.1 0.5"});
    // Replaces the first occurrence only. If the text is not found, replace throws
    // std::out_of_range, so a case cannot silently run on the unchanged report.
    auto zamenjaj = [](std::string s, const std::string& a, const std::string& b) {
        return s.replace(s.find(a), a.size(), b);
    };
    struct Primer {
        const char* ime;
        std::string vsebina;
        std::string vrstica;  // the row named, as it stands
    };
    // The cut case keeps 10 of the 11 characters of "d t 3 0 0.1", so the file ends in "0."
    // without a line end. Its empty vrstica selects the other message below.
    const std::vector<Primer> primeri = {
        {"nan depth of a node", zamenjaj(dobro, "0.25 10.25", "nan 10.25"), "  d t 1 0 nan 10.25 0.01"},
        {"infinite concentration", zamenjaj(dobro, "9.5 0.02", "9.5 inf"), "  d t 2 0 0.5 9.5 inf"},
        {"flow past the largest double", zamenjaj(dobro, "d t 12", "d t 1e309"), "  d t 1e309 0.5 0.3 0.5"},
        {"velocity with a tail", zamenjaj(dobro, "12 0.5 0.3", "12 0.5x 0.3"), "  d t 12 0.5x 0.3 0.5"},
        {"depth missing", zamenjaj(dobro, "d t 3 0 0.1 0.5", "d t 3 0"), "  d t 3 0"},
        {"last row cut", dobro.substr(0, dobro.find("d t 3 0 0.1") + 10), ""},
    };
    for (const auto& p : primeri) {
        SCOPED_TRACE(p.ime);
        zapisi(mapa / "r.rpt", p.vsebina);
        std::string sporocilo;
        if (p.vrstica.empty()) {
            // The cut row has no line end of its own, so its number is the count of line ends plus
            // one.
            const int n = 1 + static_cast<int>(std::count(p.vsebina.begin(), p.vsebina.end(), '\n'));
            sporocilo = "Datoteka " + (mapa / "r.rpt") + " je odrezana: vrstica " + std::to_string(n) +
                        " nima konca.\n";
        } else {
            const std::size_t z = p.vsebina.find(p.vrstica + "\n");
            ASSERT_NE(z, std::string::npos);
            const int n = 1 + static_cast<int>(
                                  std::count(p.vsebina.begin(), p.vsebina.begin() + static_cast<long>(z), '\n'));
            sporocilo = "V vrstici " + std::to_string(n) + " datoteke " + (mapa / "r.rpt") +
                        " ni pravih števil: " + p.vrstica + "\n";
        }
        Porocilo r(2, 2);
        testing::internal::CaptureStdout();
        EXPECT_EQ(r.beri(mapa / "r.rpt"), 1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), sporocilo);
    }
}

}  // namespace
