// The update step on a small network of three conduits and four nodes: the
// rewritten project file and the growth-velocity file byte for byte, and the
// failures that must leave the project file as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "casefiles.h"
#include "pipenet.h"
#include "pomoc.h"

namespace {

using casefiles::oblikuj;
using pipenet::preskus::porocilo;
using pipenet::preskus::preberi;
using pipenet::preskus::zapisi;
using pipenet::preskus::ZacasnaMapa;

// Model constants of these tests: a large diffusion coefficient makes every
// conduit reach saturation well within its length, so that the dissolution
// rate is exactly flow x (0.166 - inflow concentration) and the growth can be
// set through the reported flow.
const double kDifuzija = 1.0;
const double kNasicenje = 0.166;
// Length of the step. The growth is proportional to it, so the reported flow needed for a given
// growth falls as it rises.
const double kTrajanje = 300;
const double kAlfaEs = 1.0;
const double kRazmerjeCasov = 1.0;

// Outcome for one conduit: pravo is the dissolution rate, rast the growth of the diameter over the
// step, and vrez how far the bottom sinks in that step.
struct Raztapljanje {
    double pravo, rast, vrez;
};

// The dissolution of a saturating conduit, in the order of operations of the
// model; q is the flow as the model sees it (report flow / 1000).
Raztapljanje nasicena(double q, double koncentracija, double polmer, double dolzina, bool polna) {
    // Area of the whole wall, 2 pi r L. The growth is spread over it even when only part of the
    // wall is wet.
    const double cela = 6.283185307179586 * polmer * dolzina;
    // Wetted wall. The fill is fixed at 0.5, so a conduit that is not full counts as exactly half
    // full: acos(0) is pi / 2, which makes the area pi r L, half of cela.
    const double omocena = polna ? cela : 2 * std::acos(1 - 2 * 0.5) * polmer * dolzina;
    Raztapljanje r;
    // The factor (1 - 0.0) changes no value; it keeps the shape of the model's formula. Results
    // are compared exactly further down, so regrouping these operations could break the tests in
    // the last digit.
    r.pravo = q * ((1 - 0.0) * (kNasicenje - koncentracija));
    r.rast = 2 * r.pravo / cela * kTrajanje;
    // The bottom sinks by half the growth times the ratio of whole to wetted wall. A full conduit
    // gives rast / 2, a half-full one gives the full rast, so growth 0.25 in conduit A means a
    // sink of 0.25.
    r.vrez = r.rast / 2 * cela / omocena;
    return r;
}

// Report flow (as the engine would print it) that gives a half-full conduit of
// diameter 0.5 and length 100, fed with fresh water, the growth `rast`.
std::string pretokZaRast(double rast) {
    const double cela = 6.283185307179586 * 0.25 * 100;
    // The growth formula solved for the flow, then multiplied by 1000 for the report. For growth
    // 0.25: cela is about 157.08, the flow 0.25 x 157.08 / 99.6 = 0.394, printed as about 394.3.
    // Seventeen significant digits let the double survive printing and reading back.
    return oblikuj("%.17g", 1000 * (rast * cela / (2 * kNasicenje * kTrajanje)));
}

// The fixture mixes in text that the rewrite must cope with: an indented section name that is not
// a header, blank lines inside a section, an extra last field, a non-zero salt baseline and inflow
// lines out of node order. Some tests search for exact pieces of it, so a change in spacing here
// has to be repeated there.
const char* const kProjekt =
    "[TITLE]\n"
    "Mala mreza za preskus\n"
    "\n"
    "[OPTIONS]\n"
    "FLOW_UNITS   LPS\n"
    " [XSECTIONS]   not a header\n"
    "\n"
    "[JUNCTIONS]\n"
    ";;Name  Elevation  MaxDepth  InitDepth  SurDepth  Aponded\n"
    "1       10         3         0          0         0\n"
    "2       9          3         0          0         0\n"
    "3       8          3         0.5        0         0\n"
    "4       7          3         0          0         0\n"
    "\n"
    "[CONDUITS]\n"
    ";;Name  From  To  Length  Roughness  InOffset  OutOffset  InitFlow  MaxFlow\n"
    "A       1     2   100     0.01       0         0.1        0         0         odvec\n"
    "B       2     3   100     0.01       0.2       0          0         0\n"
    "C       3     4   50      0.01       0         0          0         7.5\n"
    "\n"
    "[XSECTIONS]\n"
    ";;Link  Shape     Geom1  Geom2  Geom3  Geom4  Barrels\n"
    "A       CIRCULAR  0.5    0      0      0      1\n"
    "B       CIRCULAR  0.5    0      0      0      1\n"
    "\n"
    "C       CIRCULAR  0.3    0      0      0      1\n"
    "\n"
    "[CURVES]\n"
    "[INFLOWS]\n"
    ";;Node  Constituent  TimeSeries  Type  Mfactor  Sfactor  Baseline  Pattern\n"
    "4       FLOW         \"\"          FLOW  1.0      1.0      0.5\n"
    "1       SALT         \"\"          MASS  1.0      1.0      7         vzorec\n"
    "2       SALT         \"\"          MASS  1.0      1.0      0\n"
    "1       FLOW         \"\"          FLOW  1.0      2.0      0.5\n"
    "3       SALT         \"\"          MASS  1.0      1.0      0\n"
    "\n"
    "[REPORT]\n"
    "NODES ALL\n"
    "LINKS ALL\n";

// Everything one call of the update step reads, and its working arrays.
struct Korak {
    static constexpr int kVozlov = 4;
    static constexpr int kLinkov = 3;

    // A copy for each object, so a test can damage its own project text without touching the
    // fixture.
    std::string projekt = kProjekt;
    // One row per node, in node order. The fifth field is the depth that becomes InitDepth and the
    // last is the concentration. Node 4 carries 0.1, which is what conduit C draws in, because it
    // flows from node 4 to node 3.
    std::vector<std::string> vozlisca = {
        "01/01/2000 00:05:00 1.0 0.0 0.25 10.25 0",
        "01/01/2000 00:05:00 1.0 0.0 0.3 9.3 0",
        "01/01/2000 00:05:00 1.0 0.0 0.1 8.1 0.05",
        "01/01/2000 00:05:00 1.0 0.0 0 7 0.1",
    };
    // A: half full, growth 0.25; B: half full, growth 4e-7; C: full and
    // flowing against its drawn direction (node 4 upstream, node 3 downstream).
    std::vector<std::string> povezave = {
        "01/01/2000 00:05:00 " + pretokZaRast(0.25) + " 0.5 0.25 0.5",
        "01/01/2000 00:05:00 " + pretokZaRast(4e-7) + " 0.4 0.25 0.5",
        "01/01/2000 00:05:00 -5 -0.3 0.3 1.0",
    };
    // Row s, entry j: s + (j + 1) / 8.
    std::vector<double> matrika = {0.125, 0.25, 0.375, 0.5, 1.125, 1.25, 1.375, 1.5, 2.125, 2.25, 2.375, 2.5};
    // Row 2 starts at index 2 x 4 = 8, so the first two water inflows are 2.125 and 2.25.
    int korak = 2;
    double razmerjeCasov = kRazmerjeCasov;

    // Default member initializers do not allow the parenthesised form directly, hence the repeated
    // type. Braces would make a one-element vector holding the count.
    std::vector<double> sol = std::vector<double>(kVozlov), konc = std::vector<double>(kVozlov),
                        nivoji = std::vector<double>(kVozlov);
    std::vector<double> sirine = std::vector<double>(kLinkov), vrez = std::vector<double>(kLinkov),
                        rast = std::vector<double>(kLinkov), pretoki = std::vector<double>(kLinkov),
                        brzine = std::vector<double>(kLinkov), globine = std::vector<double>(kLinkov),
                        zaStart = std::vector<double>(kLinkov);
    std::vector<int> smeri = std::vector<int>(kLinkov);
    std::vector<double> dolzine = std::vector<double>(kLinkov);
    // Two entries per conduit: To nodes first, then From nodes.
    std::vector<int> outleti = std::vector<int>(2 * kLinkov);

    // Writes the case files into the folder and runs the step there.
    int premelji(const ZacasnaMapa& m) {
        zapisi(m / "primer.inp", projekt);
        zapisi(m / "primer.rpt", porocilo(vozlisca, povezave));
        // The conduit list comes from the unchanged fixture, as the driver
        // reads it once at the start.
        zapisi(m / "seznam.inp", kProjekt);
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns int. A failure here is recorded and the step still runs.
        EXPECT_EQ(pipenet::preberiOutlete(dolzine, outleti, kLinkov, 200, m / "seznam.inp"), 0);
        return korakNaprej(m, korak, razmerjeCasov);
    }

    // The step on these arrays: copied into the conduits' and nodes' arrays,
    // the results back.
    int korakNaprej(const ZacasnaMapa& m, int kateri, double casi) {
        // The model objects are built anew on each call, and only the member arrays carry results
        // over. A second call on the same Korak therefore starts from what the first one left.
        pipenet::Primer p;
        p.steviloVozlov = kVozlov;
        p.steviloLinkov = kLinkov;
        p.difuzijskaKonstanta = kDifuzija;
        p.razmerjeVolumnov = kNasicenje;
        p.trajanjeKoraka = kTrajanje;
        p.alfaEs = kAlfaEs;
        p.razmerjeCasov = casi;
        pipenet::Kanali k(kLinkov);
        pipenet::Vozli v(kVozlov);
        k.aSirine = sirine;
        k.aVrez = vrez;
        k.aHitrostiRasti = rast;
        k.aPretokiLinkov = pretoki;
        k.aBrzine = brzine;
        k.aGlobine = globine;
        k.aPretokiZaStart = zaStart;
        k.aSmeriToka = smeri;
        k.aDolzinaOdseka = dolzine;
        k.aImeOutleta = outleti;
        v.aFiktivniDotokSoli = sol;
        v.aStopljeniVolumen = konc;
        v.aNivojiZaStart = nivoji;
        // The paths are the current project file, the new one written beside it, the report and
        // the growth velocities. The new project file replaces the current one only after a
        // successful step.
        const int r = pipenet::premeljiFajlZaSWMM(k, v, matrika, p, kateri,
                                                  {m / "primer.inp", m / "primervmes.inp", m / "primer.rpt",
                                                   m / "hitrosti.dat"});
        // The arrays are copied back whatever the return code is, so after a failure they hold
        // whatever the step had reached.
        sirine = k.aSirine;
        vrez = k.aVrez;
        rast = k.aHitrostiRasti;
        pretoki = k.aPretokiLinkov;
        brzine = k.aBrzine;
        globine = k.aGlobine;
        zaStart = k.aPretokiZaStart;
        smeri = k.aSmeriToka;
        sol = v.aFiktivniDotokSoli;
        konc = v.aStopljeniVolumen;
        nivoji = v.aNivojiZaStart;
        return r;
    }
};

TEST(UpdateStep, RewritesTheProjectFileAndTheGrowthVelocities) {
    ZacasnaMapa mapa;
    Korak k;
    ASSERT_EQ(k.premelji(mapa), 0);

    // What the model gives for conduit C and the node salt inflows.
    const double qA = std::strtod(pretokZaRast(0.25).c_str(), nullptr) / 1000;
    const double qB = std::strtod(pretokZaRast(4e-7).c_str(), nullptr) / 1000;
    const Raztapljanje a = nasicena(qA, 0, 0.25, 100, false);
    const Raztapljanje b = nasicena(qB, 0, 0.25, 100, false);
    // Conduit C is reported with flow -5, so its water comes from node 4 with concentration 0.1.
    // The radius is 0.15, the length 50, and the conduit is full.
    const Raztapljanje c = nasicena(5.0 / 1000, 0.1, 0.15, 50, true);
    const double sol2 = 1000 * a.pravo + 0;
    // Node 3 collects from two conduits: B flows into it as drawn, C against its drawn direction.
    // B is added first and C afterwards, since the order of the additions can change the last bit.
    const double sol3 = 1000 * c.pravo + (1000 * b.pravo + 0);

    // Rewritten rows are tab-separated and lose extra trailing fields, while other lines stay as
    // they were. For A the offsets 0 and 0.1 sink by 0.25 to -0.25 and -0.15, and the diameter
    // grows from 0.5 to 0.75. B's growth of 4e-7 disappears in six significant digits at 0.5 and
    // 0.2 but shows at offset 0 as -4e-07. The salt baseline 7 of node 1 becomes 0 because no
    // conduit drains into it.
    const std::string pricakovano =
        "[TITLE]\n"
        "Mala mreza za preskus\n"
        "\n"
        "[OPTIONS]\n"
        "FLOW_UNITS   LPS\n"
        " [XSECTIONS]   not a header\n"
        "\n"
        "[JUNCTIONS]\n"
        ";;Name  Elevation  MaxDepth  InitDepth  SurDepth  Aponded\n"
        "1\t10\t3\t0.25\t0\t0\n"
        "2\t9\t3\t0.3\t0\t0\n"
        "3\t8\t3\t0.1\t0\t0\n"
        "4\t7\t3\t0\t0\t0\n"
        "\n"
        "[CONDUITS]\n"
        ";;Name  From  To  Length  Roughness  InOffset  OutOffset  InitFlow  MaxFlow\n"
        "A\t1\t2\t100\t0.01\t-0.25\t-0.15\t" +
        oblikuj("%lg", 1000 * qA) +
        "\t0\n"
        "B\t2\t3\t100\t0.01\t0.2\t-4e-07\t" +
        oblikuj("%lg", 1000 * qB) +
        "\t0\n"
        "C\t3\t4\t50\t0.01\t" +
        oblikuj("%lg\t%lg", 0 - c.vrez, 0 - c.vrez) +
        "\t-5\t7.5\n"
        "\n"
        "[XSECTIONS]\n"
        ";;Link  Shape     Geom1  Geom2  Geom3  Geom4  Barrels\n"
        "A\tCIRCULAR\t0.75\t0\t0\t0\t1\n"
        "B\tCIRCULAR\t0.5\t0\t0\t0\t1\n"
        "\n"
        "C\tCIRCULAR\t" +
        oblikuj("%g", 0.3 + c.rast) +
        "\t0\t0\t0\t1\n"
        "\n"
        "[CURVES]\n"
        "[INFLOWS]\n"
        ";;Node  Constituent  TimeSeries  Type  Mfactor  Sfactor  Baseline  Pattern\n"
        "4\tFLOW\t\"\"\tFLOW\t1\t1\t2.125\n"
        "1\tSALT\t\"\"\tMASS\t1\t1\t0\n"
        "2\tSALT\t\"\"\tMASS\t1\t1\t" +
        oblikuj("%g", sol2) +
        "\n"
        "1\tFLOW\t\"\"\tFLOW\t1\t2\t2.25\n"
        "3\tSALT\t\"\"\tMASS\t1\t1\t" +
        oblikuj("%g", sol3) +
        "\n"
        "\n"
        "[REPORT]\n"
        "NODES ALL\n"
        "LINKS ALL\n";

    EXPECT_EQ(preberi(mapa / "primervmes.inp"), pricakovano);
    EXPECT_EQ(preberi(mapa / "primer.inp"), pricakovano);  // copied over the current project file
    // One growth per conduit and line. B's value is visible here although it is lost in the
    // rounded diameter.
    EXPECT_EQ(preberi(mapa / "hitrosti.dat"), "0.25\n4e-07\n" + oblikuj("%g\n", c.rast));

    // The model's own results agree with the saturated reading of it.
    EXPECT_DOUBLE_EQ(k.rast[0], 0.25);
    // Growths A and B went through the inverted formula and back, so a few units in the last place
    // are allowed. C was computed in the same order of operations and is compared exactly.
    EXPECT_DOUBLE_EQ(k.rast[1], 4e-7);
    EXPECT_EQ(k.rast[2], c.rast);
    EXPECT_EQ(k.vrez[2], c.rast / 2);  // full pipe
    // Nodes 1 and 4 are the upstream ends of A and C and receive no salt.
    EXPECT_EQ(k.sol[0], 0);
    EXPECT_EQ(k.sol[3], 0);
    // Makes sure the salt expected at node 3 is a real amount, so that the text comparison above
    // does not merely match zeros.
    EXPECT_GT(sol3, 0);
}

TEST(UpdateStep, TimeRatioScalesTheWrittenGrowthButNotTheVelocityFile) {
    ZacasnaMapa mapa;
    Korak k;
    k.razmerjeCasov = 2;
    ASSERT_EQ(k.premelji(mapa), 0);
    const std::string izhod = preberi(mapa / "primer.inp");
    EXPECT_NE(izhod.find("A\tCIRCULAR\t1\t0\t0\t0\t1\n"), std::string::npos);      // 0.5 + 2 x 0.25
    EXPECT_NE(izhod.find("A\t1\t2\t100\t0.01\t-0.5\t-0.4\t"), std::string::npos);  // offsets sink by 2 x 0.25
    // The first 11 characters are the lines of A and B. They equal those for ratio 1, so the ratio
    // is applied to the project file only.
    EXPECT_EQ(preberi(mapa / "hitrosti.dat").substr(0, 11), "0.25\n4e-07\n");
}

TEST(UpdateStep, WaterInflowsTakeRowKorakInOrder) {
    for (int korak = 0; korak < 3; ++korak) {
        SCOPED_TRACE(korak);
        ZacasnaMapa mapa;
        Korak k;
        k.korak = korak;
        ASSERT_EQ(k.premelji(mapa), 0);
        const std::string izhod = preberi(mapa / "primer.inp");
        // The first entry of the row goes to node 4, not node 1: values are handed out in the
        // order of the FLOW lines in the file. For korak 1 the two lines get 1.125 and 1.25.
        EXPECT_NE(izhod.find(oblikuj("4\tFLOW\t\"\"\tFLOW\t1\t1\t%g\n", korak + 0.125)), std::string::npos);
        EXPECT_NE(izhod.find(oblikuj("1\tFLOW\t\"\"\tFLOW\t1\t2\t%g\n", korak + 0.25)), std::string::npos);
    }
}

// Cuts a section (its header up to the next blank line) out of a project file.
std::string brezRazdelka(std::string s, const std::string& glava) {
    const auto z = s.find(glava);
    // The search starts at the header, so an earlier blank line is not taken. The header must
    // exist and a blank line must follow it; the + 2 removes that blank line too.
    const auto k = s.find("\n\n", z);
    return s.erase(z, k + 2 - z);
}

std::string zamenjaj(std::string s, const std::string& kaj, const std::string& s_cim) {
    const auto z = s.find(kaj);
    // EXPECT does not stop the function: the missing text is logged first, and then replace throws
    // std::out_of_range for the position npos.
    EXPECT_NE(z, std::string::npos) << kaj;
    return s.replace(z, kaj.size(), s_cim);
}

TEST(UpdateStep, FailuresLeaveTheProjectFileAsItWas) {
    struct Primer {
        const char* ime;
        std::function<void(Korak&)> pokvari;
        std::string sporocilo;
    };
    // Has to match the fixture character for character, since it is both searched for in the
    // project text and quoted in the expected messages.
    const std::string sol2 = "2       SALT         \"\"          MASS  1.0      1.0      0";
    // The salt line of node 2 moved to another node.
    const auto naVozlu = [&](std::string vozel) {
        // Appends sol2 from index 1 on, which drops the leading node name "2" and keeps its
        // spacing.
        vozel.append(sol2, 1);
        return vozel;
    };
    const std::string flow4 = "4       FLOW         \"\"          FLOW  1.0      1.0      0.5";
    // Each case spoils one Korak and names a piece of the message it must cause. In the last two
    // the matrix index is korak x 4 plus the position of the FLOW line: entry 8 is the first one
    // for step 2, and step 3 asks for entry 12 while the last index is 11.
    const std::vector<Primer> primeri = {
        {"report without blocks",
         [](Korak& k) {
             k.vozlisca.clear();
             k.povezave.clear();
         },
         "V poročilu so rezultati le za 0 od 4 vozlišč.\n"},
        {"report one conduit short", [](Korak& k) { k.povezave.pop_back(); },
         "V poročilu so rezultati le za 2 od 3 povezav.\n"},
        {"salt inflow at node 5", [&](Korak& k) { k.projekt = zamenjaj(k.projekt, sol2, naVozlu("5")); },
         "Vrstica dotoka \"" + naVozlu("5") + "\": vozlišča 5 ni, vozlišča so od 1 do 4.\n"},
        {"salt inflow at node 0", [&](Korak& k) { k.projekt = zamenjaj(k.projekt, sol2, naVozlu("0")); },
         "Vrstica dotoka \"" + naVozlu("0") + "\": vozlišča 0 ni"},
        {"salt inflow at a node without a number",
         [&](Korak& k) { k.projekt = zamenjaj(k.projekt, sol2, naVozlu("X")); },
         "Vrstica dotoka \"" + naVozlu("X") + "\": vozlišča X ni"},
        {"inflow line too short", [&](Korak& k) { k.projekt = zamenjaj(k.projekt, sol2, "2       SALT"); },
         "Vrstica dotoka \"2       SALT\" je prekratka"},
        {"inflow line with a factor that is not a number",
         [&](Korak& k) { k.projekt = zamenjaj(k.projekt, flow4, "4 FLOW \"\" FLOW x 1.0 0.5"); },
         "Vrstica dotoka \"4 FLOW \"\" FLOW x 1.0 0.5\" je prekratka"},
        {"negative depth in the report is refused where the report is read",
         [](Korak& k) { k.povezave[1] = zamenjaj(k.povezave[1], " 0.4 0.25 ", " 0.4 -0.1 "); },
         "primer.rpt je globina (m) -0.1 zunaj obsega od 0 do 10000 (voda ni nikoli plitvejša od 0 ali globlja od "
         "10 km): "},
        {"diameter that is not finite",
         [](Korak& k) {
             k.projekt = brezRazdelka(k.projekt, "[CONDUITS]");
             k.projekt = zamenjaj(k.projekt, "B       CIRCULAR  0.5", "B       CIRCULAR  inf");
         },
         "primer.inp ni premera (končnega števila): B       CIRCULAR  inf    0"},
        {"water inflow that is not a number", [](Korak& k) { k.matrika[8] = std::nan(""); },
         "Vrstica dotoka \"" + flow4 + "\": nova vrednost nan ni končno število.\n"},
        {"step past the inflow matrix", [](Korak& k) { k.korak = 3; },
         "Vrstica dotoka \"" + flow4 + "\": matrika dotokov nima vrednosti 12.\n"},
    };
    for (const auto& p : primeri) {
        SCOPED_TRACE(p.ime);
        ZacasnaMapa mapa;
        Korak k;
        p.pokvari(k);
        testing::internal::CaptureStdout();
        const int izid = k.premelji(mapa);
        const std::string izpis = testing::internal::GetCapturedStdout();
        EXPECT_EQ(izid, 1);
        // Only a fragment is searched for, because some messages also contain the temporary path
        // or further text.
        EXPECT_NE(izpis.find(p.sporocilo), std::string::npos) << izpis;
        // Compared with k.projekt, the text as the case changed it, because that is what premelji
        // wrote before the step.
        EXPECT_EQ(preberi(mapa / "primer.inp"), k.projekt);
    }
}

TEST(UpdateStep, MissingFilesAreReportedAndNothingIsCopied) {
    ZacasnaMapa mapa;
    Korak k;
    // A successful first step leaves primer.inp and primervmes.inp identical, so one saved text
    // serves to check both after the failure.
    ASSERT_EQ(k.premelji(mapa), 0);
    const std::string pred = preberi(mapa / "primer.inp");
    std::remove((mapa / "primer.rpt").c_str());
    testing::internal::CaptureStdout();
    // Calls korakNaprej directly because premelji would write the report and the project file
    // again and undo the removal.
    EXPECT_EQ(k.korakNaprej(mapa, 0, kRazmerjeCasov), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Ne morem odpreti: " + (mapa / "primer.rpt") + "\n");
    EXPECT_EQ(preberi(mapa / "primer.inp"), pred);
    EXPECT_EQ(preberi(mapa / "primervmes.inp"), pred);  // the new file was not even opened
}

}  // namespace
