/*
 * Runs the film program in a scratch folder filled with made-up snapshots and checks its exit
 * status, its output and the files it leaves. The text builders at the top write matching project
 * files and reports, and other builders give the curve files, names and gnuplot commands expected
 * from the same formulas. The fixture puts scripts in place of gnuplot and the video tool, and
 * their logs show which runs happened and with what arguments. Parameterised tests then spoil one
 * input at a time. The expected results fix an order: settings and sizes first, then every
 * snapshot's conversion, then gnuplot per frame, then the film.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "casefiles.h"
#include "pomoc.h"

using casefiles::oblikuj;
using pomoc::binarno;
using pomoc::Izid;
using pomoc::SlabVhod;
using pomoc::vrsticaMesta;
using pomoc::ZacasnaMapa;

namespace {

namespace fs = std::filesystem;

// The snapshots profchan keeps: steps 0 to 15000, one every 5000th.
const std::vector<int> kPosnetki = {0, 5000, 10000, 15000};

// Points stand 0.005 apart, so point 30 is at 0.15 and point 199 at 0.995. %lg drops trailing
// zeros, and the tests search the files for exactly this text.
std::string tockaX(int k) { return oblikuj("%lg", k / 200.0); }
// The whole part is the curve's number and the thousandths are the point's index: 7.015 is point
// 15 of curve 7. A point written to the wrong curve or row therefore shows at once.
std::string tockaY(int c, int k) { return oblikuj("%lg", c + k * 0.001); }

// [CONDUITS] and [XSECTIONS] of n conduits in a row.
std::string kanali(int n) {
    // Conduit c runs from node c to node c + 1 and takes its shape from curve Cc, so the number of
    // conduits and the number of curves have to agree in a good file.
    std::string s = "[CONDUITS]\n;;Name From To Length Roughness\n";
    for (int c = 1; c <= n; ++c) s += oblikuj("%d  %d  %d  100  0.02\n", c, c, c + 1);
    s += "\n[XSECTIONS]\n";
    for (int c = 1; c <= n; ++c) s += oblikuj("%d  CUSTOM  2  C%d\n", c, c);
    return s + "\n";
}

// A conduit for each of the `krivulj` curves of `tock` points, the curves
// separated by `locilo` (empty lines), `konec` after the last.
std::string projekt(int krivulj = 15, int tock = 200, const std::string& locilo = "\n", const std::string& konec = "") {
    // The conduits are made from the same count as the curves, so a plain call gives a consistent
    // project. Cases that need a mismatch cut the text at [CURVES] and join it to another list of
    // conduits.
    std::string s = "[TITLE]\nsnapshot\n\n" + kanali(krivulj) +
                    "[CURVES]\n"
                    ";;Name           Type       X-Value    Y-Value   \n"
                    ";;-------------- ---------- ---------- ----------\n";
    for (int c = 1; c <= krivulj; ++c) {
        for (int k = 0; k < tock; ++k) {
            // Just the first point of a curve carries the word Shape, which shifts its numbers one
            // column to the right of those in the later rows.
            if (k == 0)
                s += oblikuj("C%d\tShape\t%s\t%s\n", c, tockaX(k).c_str(), tockaY(c, k).c_str());
            else
                s += oblikuj("C%d\t%s\t%s\n", c, tockaX(k).c_str(), tockaY(c, k).c_str());
        }
        // No separator follows the last curve, so konec begins on the line directly after its last
        // point. The cases about section headers depend on that.
        if (c < krivulj) s += locilo;
    }
    return s + konec;
}

// Node rows as profchan's engine writes them: inflow, flooding, depth, head,
// salt; 18 lines to every node. Node c stands 0.02c deep on an invert 100 − c
// high, so its head lies far above every profile point.
std::string porocilo(int vozlov = 15) {
    // The layout is counted in lines: seven lines of heading and eleven rows make the 18 of each
    // node. The row of stars before node 1 takes the place of the empty line before the others,
    // which keeps all blocks equally long.
    std::string s = "\n  fixture report\n\n  Link Results\n  *************\n\n  Node Results\n";
    for (int o = 1; o <= vozlov; ++o) {
        s += o == 1 ? "  *************\n" : "\n";
        s += "\n";
        s += oblikuj("  <<< Node %d >>>\n", o);
        s += "  --------------------------------------------------------------\n";
        s += "                 Inflow  Flooding     Depth      Head  salt\n";
        s += "  Date        Time  CMS       CMS         m         m   MG/L\n";
        s += "  --------------------------------------------------------------\n";
        for (int r = 1; r <= 11; ++r) {
            // Only the eleventh row holds the depth the tests expect, 0.06 for node 3. The ten
            // rows before it hold 8.88, so reading a wrong row gives a visibly wrong water level.
            const double d = r == 11 ? 0.02 * o : 8.88;
            s += oblikuj("  01/01/2000  00:%02d:00  0.100  0.000  %lg  %lg  0.010\n", r * 5, d, d + (100 - o));
        }
    }
    return s;
}

// The curve files have the columns the other way round from the project file: the value first,
// then the position. With a smaller tock this is the beginning of the curve, as expected when a
// curve ends early.
std::string krivuljaPricakovana(int c, int tock = 200) {
    std::string s;
    for (int k = 0; k < tock; ++k) s += tockaY(c, k) + "\t" + tockaX(k) + "\n";
    return s;
}

// googletest makes a new fixture object for each test and each parameter, so every one starts with
// its own folder, empty logs and four good snapshots, which it may then overwrite or remove.
class Meshreel : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(mapa / "bin");
        // Stand-ins for gnuplot and the video tool: they record how they were
        // called, gnuplot keeps the command file it was handed. gnuplot ends
        // with the status in gnuplot.status from the run numbered in
        // gnuplot.run (from 1) on, the video tool with the one in
        // avidemux.status; 0 without them.
        pomoc::napisiSkripto(mapa / "bin/gnuplot",
                             "n=$(cat gnuplot.log 2>/dev/null | wc -l)\n"
                             "cp imedatoteke.gnuplot frame$n.gnuplot\n"
                             "echo \"$@\" >> gnuplot.log\n"
                             "if [ -f gnuplot.status ] && [ $((n + 1)) -ge \"$(cat gnuplot.run)\" ]; then\n"
                             "  exit \"$(cat gnuplot.status)\"\n"
                             "fi\n");
        // The closing exit 0 is needed: without avidemux.status the test in the line before it is
        // false, and the script would otherwise end with that failure as its own status.
        pomoc::napisiSkripto(mapa / "bin/avidemux",
                             "echo \"$@\" >> avidemux.log\n"
                             "[ -f avidemux.status ] && exit \"$(cat avidemux.status)\"\n"
                             "exit 0\n");
        for (int i : kPosnetki) pripravi(i, projekt());
    }
    // Overwrites whatever snapshot i had before. The number of nodes is given apart from the
    // project, so a case with other than 15 conduits must pass a count that gives each conduit its
    // node.
    void pripravi(int i, const std::string& inp, bool rpt = true, int vozlov = 15) {
        pomoc::zapisi(mapa / ("primerfilm" + std::to_string(i) + ".inp"), inp);
        if (rpt) pomoc::zapisi(mapa / ("primerfilm" + std::to_string(i) + ".rpt"), porocilo(vozlov));
    }
    // The folder with the scripts comes first on PATH, so they are found before any installed
    // gnuplot or avidemux. pred goes in front of the whole command, which lets a shell limit set
    // there hold for the program as well.
    Izid pozeni(const std::string& pred = "") {
        return pomoc::zazeni(mapa.pot(), pred + "PATH=\"$PWD/bin:$PATH\" " + MESHREEL);
    }
    std::string beri(const std::string& ime) { return pomoc::preberi(mapa / ime); }

    ZacasnaMapa mapa;
};

// The program prints the name of a curve file as it comes to that curve. A smaller n therefore
// describes a run that stopped early: n = 4 means the fault was met in curve 4, after its name was
// printed.
std::string imenaKrivulj(int i, int n = 15) {
    std::string s;
    for (int c = 1; c <= n; ++c) s += "primerfilm" + std::to_string(i) + "curve" + std::to_string(c) + ".dat\n";
    return s;
}

// The command file of snapshot i of n conduits shown as frame j.
std::string ukazi(int i, int j, int n = 15) {
    // Curve k is drawn at position 2k, the same position the water of conduit k has in the voda
    // file. Each of the two splots takes n + 2 lines and the settings around them six, so the file
    // has 2n + 10 lines: 40 for 15 conduits, 90 for 40.
    const std::string p = "primerfilm" + std::to_string(i);
    std::string krivulje;
    for (int k = 1; k <= n; ++k)
        krivulje += "'" + p + "curve" + std::to_string(k) + ".dat' using (2*$1):(" + std::to_string(2 * k) +
                    "):(2*$2) lt -1" + (k < n ? ", \\\n" : "\n");
    return "set output \"izpisograje" + std::to_string(j) + ".tex\"\n" + "splot '" + p +
           "voda.dat' using (2*$1):($2):(2*$3) with pm3d, \\\n" + "'" + p +
           "voda.dat' using (2*$1):($2):(2*$3) lt -1, \\\n" + krivulje +
           "set term jpeg size 640,480\n"
           "set xlabel \"x [m]\"\n"
           "set ylabel \"y [m]\"\n"
           "set zlabel \"z [m]\"\n"
           "set output \"slika" +
           std::to_string(j) + ".jpg\"\n" + "splot '" + p + "voda.dat' using (2*$1):($2):(2*$3) lt 3, \\\n" + "'" + p +
           "voda.dat' using (2*$1):($2):(2*$3) lt 3 with pm3d, \\\n" + krivulje;
}

// No settings file is written here, so this fixes the defaults: case 12 and the steps in
// kPosnetki. Frames are numbered 0 to 3 without gaps, whatever the step numbers of their
// snapshots.
TEST_F(Meshreel, FilmsExactlyTheSnapshotsProfchanKeeps) {
    const Izid izid = pozeni();
    EXPECT_EQ(izid.status, 0);
    EXPECT_EQ(izid.izpis, imenaKrivulj(0) + imenaKrivulj(5000) + imenaKrivulj(10000) + imenaKrivulj(15000));

    // Every frame is drawn by the same film12.p; what changes between the runs is
    // imedatoteke.gnuplot, which the script copies before each run is logged. The video tool is
    // called once and is given the first picture.
    EXPECT_EQ(beri("gnuplot.log"), "film12.p\nfilm12.p\nfilm12.p\nfilm12.p\n");
    EXPECT_EQ(beri("avidemux.log"), "slika0.jpg --fps 5\n");

    // Only the last frame's 40 lines stay; gnuplot saw each frame's own.
    const std::string zadnji = beri("imedatoteke.gnuplot");
    EXPECT_EQ(pomoc::vrstice(zadnji).size(), 40u);
    EXPECT_EQ(zadnji, ukazi(15000, 3));
    for (int j = 0; j < 4; ++j) EXPECT_EQ(beri("frame" + std::to_string(j) + ".gnuplot"), ukazi(kPosnetki[j], j));

    for (int i : kPosnetki)
        for (int c : {1, 8, 15}) {
            const std::string ime = "primerfilm" + std::to_string(i) + "curve" + std::to_string(c) + ".dat";
            EXPECT_EQ(beri(ime), krivuljaPricakovana(c)) << ime;
        }
    EXPECT_FALSE(fs::exists(mapa / "primerfilm0curve16.dat"));
    EXPECT_FALSE(fs::exists(mapa / "primerfilm10.rpt"));
}

// gnuplot or the video tool failing: a film without its frames or without
// the film itself is a failure, with the command named, and nothing more is
// run after it.
TEST_F(Meshreel, AFailedGnuplotOrFilmToolIsAFailure) {
    // The scripts write their log line before they exit with a failure, so the failing run is
    // itself in the log: a failure from run 3 on leaves three lines, not two. Status 127 is what a
    // shell returns for a command it cannot find, hence its different message.
    struct Primer {
        const char* program;  // gnuplot or avidemux
        int status;
        int odTeka;              // gnuplot: the first run that fails
        const char* sporocilo;   // the last line of the output
        const char* gnuplotLog;  // the runs gnuplot saw
        bool film;               // the video tool was started
    };
    const Primer primeri[] = {
        {"gnuplot", 1, 1, "gnuplot film12.p: gnuplot je končal s statusom 1.", "film12.p\n", false},
        {"gnuplot", 3, 3, "gnuplot film12.p: gnuplot je končal s statusom 3.", "film12.p\nfilm12.p\nfilm12.p\n", false},
        {"gnuplot", 127, 4, "gnuplot film12.p: gnuplot ni bilo mogoče zagnati (status 127).",
         "film12.p\nfilm12.p\nfilm12.p\nfilm12.p\n", false},
        {"avidemux", 1, 0, "avidemux slika0.jpg --fps 5: avidemux je končal s statusom 1.",
         "film12.p\nfilm12.p\nfilm12.p\nfilm12.p\n", true},
    };
    for (const Primer& p : primeri) {
        SCOPED_TRACE(std::string(p.program) + " " + std::to_string(p.status));
        // All four cases share one folder. The script counts its runs by the lines of gnuplot.log,
        // so a log left from the case before would shift the run that fails, and an old status
        // file would make the wrong tool fail. Removing a file that does not exist is no error
        // here.
        for (const char* f : {"gnuplot.log", "avidemux.log", "gnuplot.status", "gnuplot.run", "avidemux.status"})
            fs::remove(mapa / f);
        pomoc::zapisi(mapa / (std::string(p.program) + ".status"), std::to_string(p.status) + "\n");
        if (std::string(p.program) == "gnuplot") pomoc::zapisi(mapa / "gnuplot.run", std::to_string(p.odTeka) + "\n");
        const Izid izid = pozeni();
        EXPECT_EQ(izid.status, 1);
        const std::vector<std::string> v = pomoc::vrstice(izid.izpis);
        ASSERT_FALSE(v.empty());
        EXPECT_EQ(v.back(), p.sporocilo);
        EXPECT_EQ(beri("gnuplot.log"), p.gnuplotLog);
        EXPECT_EQ(fs::exists(mapa / "avidemux.log"), p.film);
    }
}

// A channel of its own: 40 conduits, case 40, snapshots on the steps 5, 25
// and 45 of 60, all from nastavitve.txt (the snapshots of case 12 stay
// untouched).
TEST_F(Meshreel, SettingsAndSizesOfTheCase) {
    // The steps kept are those that leave 5 when divided by 20: 5, 25 and 45; the next, 65, lies
    // beyond the 60 steps. Frame j thus shows step 5 + 20j.
    pomoc::zapisi(mapa / "nastavitve.txt",
                  "stFajla = 40\nstKorakov = 60\nnaKolikoKorakovSeShrani = 20\nfazaShranjevanja = 5\n");
    for (int i : {5, 25, 45}) pripravi(i, projekt(40), true, 41);
    const Izid izid = pozeni();
    EXPECT_EQ(izid.status, 0);
    EXPECT_EQ(izid.izpis, imenaKrivulj(5, 40) + imenaKrivulj(25, 40) + imenaKrivulj(45, 40));
    EXPECT_EQ(beri("gnuplot.log"), "film40.p\nfilm40.p\nfilm40.p\n");
    EXPECT_EQ(beri("avidemux.log"), "slika0.jpg --fps 5\n");
    for (int j = 0; j < 3; ++j) EXPECT_EQ(beri("frame" + std::to_string(j) + ".gnuplot"), ukazi(5 + 20 * j, j, 40));
    EXPECT_EQ(pomoc::vrstice(beri("imedatoteke.gnuplot")).size(), 90u);
    EXPECT_EQ(beri("primerfilm45curve40.dat"), krivuljaPricakovana(40));
    // Conduit 40's water at position 80, at its node's depth 0.8.
    EXPECT_NE(beri("primerfilm45voda.dat").find("1e-08\t80\t0.405\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(mapa / "primerfilm0voda.dat"));
    EXPECT_FALSE(fs::exists(mapa / "primerfilm45curve41.dat"));
}

// Settings or a first snapshot that the film cannot be made of: the message,
// status 1, no plot data and no gnuplot.
struct SlabPrimer {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ between the cases.
    const char* opis;
    // When empty, no nastavitve.txt is written and the program runs on its defaults.
    std::string nastavitve;
    std::string prviProjekt;  // primerfilm0.inp, when not the usual one
    std::string izpis;
};

// googletest finds this by overload and prints the case's name in its messages; for a struct
// without it, it would print the raw bytes.
void PrintTo(const SlabPrimer& k, std::ostream* os) { *os << k.opis; }

class MeshreelSlabPrimer : public Meshreel, public ::testing::WithParamInterface<SlabPrimer> {};

// The output is compared whole, so the refusal must be the only thing printed. The absence of the
// files of snapshot 0 shows that the check comes before the first conversion and not halfway
// through it.
TEST_P(MeshreelSlabPrimer, IsRefusedBeforeAnyPlotData) {
    const SlabPrimer& n = GetParam();
    if (!n.nastavitve.empty()) pomoc::zapisi(mapa / "nastavitve.txt", n.nastavitve);
    if (!n.prviProjekt.empty()) pripravi(0, n.prviProjekt);
    const Izid izid = pozeni();
    EXPECT_EQ(izid.status, 1);
    EXPECT_EQ(izid.izpis, n.izpis);
    EXPECT_FALSE(fs::exists(mapa / "primerfilm0curve1.dat"));
    EXPECT_FALSE(fs::exists(mapa / "primerfilm0voda.dat"));
    EXPECT_FALSE(fs::exists(mapa / "gnuplot.log"));
    EXPECT_FALSE(fs::exists(mapa / "avidemux.log"));
}

// Keeps the text from [CURVES] on, with all 15 curves intact, so that the missing conduits are the
// one fault.
std::string brezKanalov() {
    const std::string p = projekt();
    return p.substr(p.find("[CURVES]"));
}

// Puts 15 conduits in front of 14 complete curves. Each section is valid by itself and only the
// comparison of the two counts can find the fault.
std::string stirinajstKrivulj() {
    const std::string p = projekt(14);
    return kanali(15) + p.substr(p.find("[CURVES]"));
}

INSTANTIATE_TEST_SUITE_P(
    Refused, MeshreelSlabPrimer,
    ::testing::Values(
        SlabPrimer{"KeyOfAnotherFamily", "# netreel's\nfaktorHitrosti = 1\n", "",
                   "V vrstici 2 datoteke nastavitve.txt je neznan ključ faktorHitrosti: faktorHitrosti = 1\n"},
        SlabPrimer{"NoSnapshot", "naKolikoKorakovSeShrani = 10\nfazaShranjevanja = 12\n", "",
                   "Nastavitve ne dajo nobenega posnetka: fazaShranjevanja 12 ni manjša od "
                   "naKolikoKorakovSeShrani 10 in od stKorakov 15001.\n"},
        SlabPrimer{"NoConduits", "", brezKanalov(), "V razdelku [CONDUITS] datoteke primerfilm0.inp ni povezav.\n"},
        SlabPrimer{"CurvesAndConduitsDiffer", "", stirinajstKrivulj(),
                   "Datoteka primerfilm0.inp ima 14 krivulj v [CURVES] in 15 kanalov v [CONDUITS].\n"},
        SlabPrimer{"PointsDifferFromTheSetting", "tockProfila = 100\n", "",
                   "Krivulje v datoteki primerfilm0.inp imajo po 200 točk, nastavitev tockProfila pa je 100.\n"}),
    [](const auto& info) { return std::string(info.param.opis); });

TEST_F(Meshreel, WaterLiesAtPosition2cAtTheNodeDepth) {
    ASSERT_EQ(pozeni().status, 0);
    // Depth 0.02c: the first point strictly above 0.01c is point 2c + 1.
    std::string voda;
    for (int c = 1; c <= 15; ++c) {
        // The commands double the heights, so the level is looked up at half the depth. For
        // conduit 7 the depth is 0.14 and half of it 0.07, which is exactly point 14; the point
        // must lie strictly above, so point 15 is taken, at 0.075 with the value 7.015.
        const std::string poz = std::to_string(2 * c), x = tockaX(2 * c + 1);
        voda += "1e-08\t" + poz + "\t" + x + "\n" + tockaY(c, 2 * c + 1) + "\t" + poz + "\t" + x + "\n\n";
    }
    const std::string dejanska = beri("primerfilm15000voda.dat");
    EXPECT_EQ(dejanska, voda);
    EXPECT_NE(dejanska.find("1e-08\t14\t0.075\n7.015\t14\t0.075\n\n"), std::string::npos);  // curve 7
}

// The project of snapshot 5000 is still there, yet none of its curve names is expected in the
// output: the report has to be opened before the curves are written out. Snapshot 0 is converted
// but not drawn, since drawing waits for all the snapshots.
TEST_F(Meshreel, MissingReportIsNamedAndNothingIsFilmed) {
    fs::remove(mapa / "primerfilm5000.rpt");
    const Izid izid = pozeni();
    EXPECT_EQ(izid.status, 1);
    EXPECT_EQ(izid.izpis, imenaKrivulj(0) + "Ne morem odpreti: primerfilm5000.rpt\n");
    EXPECT_FALSE(fs::exists(mapa / "gnuplot.log"));
    EXPECT_FALSE(fs::exists(mapa / "avidemux.log"));
    EXPECT_FALSE(fs::exists(mapa / "imedatoteke.gnuplot"));
    EXPECT_FALSE(fs::exists(mapa / "primerfilm5000voda.dat"));
}

// A directory with the file's name makes creating the file fail whatever the user's rights, which
// a write-protected file would not do for root. The names of all four snapshots come before the
// message, as the command file is made only after the conversions.
TEST_F(Meshreel, UncreatableCommandFileStopsBeforeGnuplot) {
    fs::create_directory(mapa / "imedatoteke.gnuplot");
    const Izid izid = pozeni();
    EXPECT_EQ(izid.status, 1);
    EXPECT_EQ(izid.izpis, imenaKrivulj(0) + imenaKrivulj(5000) + imenaKrivulj(10000) + imenaKrivulj(15000) +
                              "\n\t imedatoteke.gnuplot se ne pusti narediti. \n");
    EXPECT_FALSE(fs::exists(mapa / "gnuplot.log"));
    EXPECT_FALSE(fs::exists(mapa / "avidemux.log"));
}

// How a curve ends: after 200 points, at a comment line, at a section header.
struct KonecKrivulje {
    // Also the name of the test, so letters and digits only.
    const char* opis;
    // When empty, nothing is inserted and tocka is not used.
    std::string poTocki;  // inserted after this curve's point `tocka`
    int krivulja, tocka;
    std::string konec;   // after the last curve
    int vrsticKrivulje;  // lines of that curve's file
    bool krivulja16;     // a 16th curve file is written
};

void PrintTo(const KonecKrivulje& k, std::ostream* os) { *os << k.opis; }

class MeshreelKrivulja : public Meshreel, public ::testing::WithParamInterface<KonecKrivulje> {};

// The curve under test must hold exactly its first vrsticKrivulje points, and the curve after it
// must be untouched, so that points left over from a long or cut curve do not spill into the next
// file.
TEST_P(MeshreelKrivulja, KeepsAtMost200PointsAndStopsAtAComment) {
    const KonecKrivulje& p = GetParam();
    std::string inp = projekt(15, 200, "\n", p.konec);
    if (!p.poTocki.empty()) {
        // This must be the same text projekt() writes, or the search below finds nothing. It has
        // the form of a later row, without Shape, so a case that inserts something needs a tocka
        // of at least 1.
        const std::string tocka = oblikuj("C%d\t%s\t%s\n", p.krivulja, tockaX(p.tocka).c_str(),
                                          tockaY(p.krivulja, p.tocka).c_str());
        inp.insert(inp.find(tocka) + tocka.size(), p.poTocki);
    }
    pripravi(0, inp);
    const Izid izid = pozeni();
    EXPECT_EQ(izid.status, 0);
    const std::string ime = "primerfilm0curve" + std::to_string(p.krivulja) + ".dat";
    EXPECT_EQ(beri(ime), krivuljaPricakovana(p.krivulja, p.vrsticKrivulje));
    if (p.krivulja < 15) {
        const std::string naslednja = "primerfilm0curve" + std::to_string(p.krivulja + 1) + ".dat";
        EXPECT_EQ(beri(naslednja), krivuljaPricakovana(p.krivulja + 1));
    }
    EXPECT_EQ(fs::exists(mapa / "primerfilm0curve16.dat"), p.krivulja16);
    if (p.krivulja16) {
        EXPECT_EQ(beri("primerfilm0curve16.dat"), "7\t0\n7\t0.005\n");
    }
}

// Points 200 to 209 of curve 3, at positions 1 to 1.045. Put after point 199 they continue the
// curve evenly to 210 points, and the ten of them must be dropped.
std::string deset() {
    std::string s;
    for (int k = 200; k < 210; ++k) s += oblikuj("C3\t%s\t%s\n", tockaX(k).c_str(), tockaY(3, k).c_str());
    return s;
}

// The last two cases differ by one empty line. The line right after a 200th point does not end the
// section, so a header standing there is passed over and C16 is written as a 16th curve. With an
// empty line in that place the header is the next line read, and it ends the curves.
INSTANTIATE_TEST_SUITE_P(Ends, MeshreelKrivulja,
                         ::testing::Values(KonecKrivulje{"Curve210Points", deset(), 3, 199, "", 200, false},
                                           KonecKrivulje{"CommentAfter50thPoint", ";comment\n", 7, 49, "", 50, false},
                                           KonecKrivulje{"HeaderRightAfterLastPointDoesNotEnd", "", 15, 0,
                                                         "[EXTRA]\nC16\tShape\t0\t7\nC16\t0.005\t7\n", 200, true},
                                           KonecKrivulje{"HeaderOneLineLaterEnds", "", 15, 0,
                                                         "\n[EXTRA]\nC16\tShape\t0\t7\nC16\t0.005\t7\n", 200, false}),
                         [](const auto& info) { return std::string(info.param.opis); });

TEST_F(Meshreel, ShortCurvesDoNotRunOutOfFileHandles) {
    // 300 conduits with curves of three points (tockProfila = 3), each
    // followed by a comment line, under a limit of 40 open files: every curve
    // file must be closed when its curve ends.
    pomoc::zapisi(mapa / "nastavitve.txt", "tockProfila = 3\n");
    // The project has as many conduits as curves and three points in each, in step with
    // tockProfila; otherwise the run would be refused before any curve file is opened.
    std::string inp = kanali(300) + "[CURVES]\n";
    for (int c = 1; c <= 300; ++c) {
        inp += oblikuj("C%d\tShape\t0\t1\nC%d\t0.005\t2\nC%d\t0.01\t3\n;\n", c, c, c);
    }
    // All four snapshots are replaced, since the film uses each of them and the 15 curves from
    // SetUp would not fit this case.
    for (int i : kPosnetki) pripravi(i, inp, true, 300);
    const Izid izid = pozeni("ulimit -n 40 && ");
    EXPECT_EQ(izid.status, 0);
    EXPECT_EQ(beri("primerfilm15000curve300.dat"), "1\t0\n2\t0.005\n3\t0.01\n");
}

// ---------------------------------------------------------------- bad inputs

std::string tocka(int c, int k) {
    // Gives one row exactly as projekt() writes it, newline included, so that the bad-input cases
    // can find, cut or replace a given point by its text.
    if (k == 0) return oblikuj("C%d\tShape\t%s\t%s\n", c, tockaX(k).c_str(), tockaY(c, k).c_str());
    return oblikuj("C%d\t%s\t%s\n", c, tockaX(k).c_str(), tockaY(c, k).c_str());
}

class MeshreelSlabVhod : public Meshreel, public ::testing::WithParamInterface<SlabVhod> {};

TEST_P(MeshreelSlabVhod, SnapshotLackingAValueStopsTheFilmAndLeavesNoPlotData) {
    // Snapshot 5000 is bad: snapshot 0 is converted, 5000 leaves nothing, and
    // nothing is filmed.
    const SlabVhod& n = GetParam();
    const std::string ime = n.porociloSlabo ? "primerfilm5000.rpt" : "primerfilm5000.inp";
    // Starts from the good file that SetUp wrote and spoils it. The spoiled text is also handed to
    // izpis, because the line number in the expected message has to be counted in the file the
    // program reads.
    const std::string pokvarjeno = n.pokvari(beri(ime));
    pomoc::zapisi(mapa / ime, pokvarjeno);
    const Izid izid = pozeni();
    EXPECT_EQ(izid.status, 1);
    EXPECT_EQ(izid.izpis, imenaKrivulj(0) + n.izpis(pokvarjeno));
    EXPECT_TRUE(fs::exists(mapa / "primerfilm0voda.dat"));
    // The names of some curves of snapshot 5000 may already have been printed, but none of its
    // files may remain, neither under the final name nor under one with .novo in it.
    for (const auto& e : fs::directory_iterator(mapa.pot())) {
        const std::string f = e.path().filename().string();
        EXPECT_EQ(f.find("primerfilm5000curve"), std::string::npos) << f;
        EXPECT_EQ(f.find(".novo"), std::string::npos) << f;
    }
    EXPECT_FALSE(fs::exists(mapa / "primerfilm5000voda.dat"));
    EXPECT_FALSE(fs::exists(mapa / "gnuplot.log"));
    EXPECT_FALSE(fs::exists(mapa / "imedatoteke.gnuplot"));
}

std::function<std::string(const std::string&)> besedilo(const std::string& s) {
    // The text is captured by copy: the parameter refers to a temporary that is gone long before
    // the test runs. The spoiled input is ignored, as this message holds no line number.
    return [s](const std::string&) { return s; };
}
std::function<std::string(const std::string&)> vVrstici(const std::string& pred, const std::string& ime,
                                                        const std::string& kaj, const std::string& razlog) {
    // Captures copies for the same reason as besedilo(). An empty kaj stands for the end of the
    // text, used for files cut in their last line; otherwise the line is that of the first place
    // where kaj occurs, so kaj must be in the spoiled text.
    return [=](const std::string& s) {
        const std::size_t poz = kaj.empty() ? s.size() : s.find(kaj);
        return pred + "Napaka v " + ime + ", vrstica " + std::to_string(vrsticaMesta(s, poz)) + ": " + razlog + "\n";
    };
}

// The names at the start of a message show how far the curves got, while faults in the report come
// before any name. ReportLastRowCut leaves 0.0 at the end, still a number, so only the missing
// line end tells that the row is cut. Cutting before point 120 of curve 15 leaves points 0 to 119,
// hence 120 of 200.
INSTANTIATE_TEST_SUITE_P(
    BadInputs, MeshreelSlabVhod,
    ::testing::Values(
        SlabVhod{"ReportEmpty", true, [](const std::string&) { return std::string(); },
                 besedilo("Napaka v primerfilm5000.rpt: manjka Node Results\n")},
        SlabVhod{"ReportBinary", true, [](const std::string&) { return binarno(); },
                 besedilo("Napaka v primerfilm5000.rpt: manjka Node Results\n")},
        SlabVhod{"ReportWithoutNodeResults", true,
                 [](const std::string& s) { return s.substr(0, s.find("  Node Results")); },
                 besedilo("Napaka v primerfilm5000.rpt: manjka Node Results\n")},
        SlabVhod{"ReportTruncated", true, [](const std::string& s) { return s.substr(0, s.find("  <<< Node 15 >>>")); },
                 besedilo("Napaka v primerfilm5000.rpt: Node Results ima le 14 od 15 vrstic\n")},
        SlabVhod{"ReportLastRowCut", true, [](const std::string& s) { return s.substr(0, s.size() - 3); },
                 vVrstici("", "primerfilm5000.rpt", "", "vrstica je odrezana")},
        SlabVhod{"ReportNanDepth", true,
                 [](const std::string& s) {
                     std::string t = s;
                     // The flooding column followed by the depth of node 3, 0.02 · 3 = 0.06. The
                     // other rows of that node have 8.88 here, so the row that is spoiled is the
                     // one whose depth counts.
                     const std::string d = "0.000  0.06  ";
                     return t.replace(t.find(d), d.size(), "0.000  nan  ");
                 },
                 vVrstici("", "primerfilm5000.rpt", "  nan  ", "ni veljavnega števila")},
        SlabVhod{"ProjectEmpty", false, [](const std::string&) { return std::string(); },
                 besedilo("Napaka v primerfilm5000.inp: manjka [CURVES]\n")},
        SlabVhod{"ProjectBinary", false, [](const std::string&) { return binarno(); },
                 besedilo("Napaka v primerfilm5000.inp: manjka [CURVES]\n")},
        SlabVhod{"ProjectOf14Curves", false, [](const std::string&) { return projekt(14); },
                 besedilo(imenaKrivulj(5000, 14) + "Napaka v primerfilm5000.inp: [CURVES] ima le 14 od 15 krivulj\n")},
        SlabVhod{"ProjectCutAtALineEnd", false,
                 [](const std::string& s) { return s.substr(0, s.find(tocka(15, 120))); },
                 besedilo(imenaKrivulj(5000) + "Napaka v primerfilm5000.inp: krivulja 15 ima le 120 od 200 točk\n")},
        SlabVhod{"ProjectCutInALine", false,
                 [](const std::string& s) { return s.substr(0, s.find(tocka(15, 120)) + 6); },
                 vVrstici(imenaKrivulj(5000), "primerfilm5000.inp", "", "vrstica je odrezana")},
        SlabVhod{"CurveEndedByTheNextCurve", false,
                 [](const std::string& s) {
                     std::string t = s;
                     // Erases from point 100 of curve 4 up to the first row of curve 5, the empty
                     // line between them included, so only the change of name shows that curve 4
                     // has ended.
                     const std::size_t od = t.find(tocka(4, 100));
                     return t.erase(od, t.find(tocka(5, 0)) - od);
                 },
                 besedilo(imenaKrivulj(5000, 4) + "Napaka v primerfilm5000.inp: krivulja 4 ima le 100 od 200 točk\n")},
        SlabVhod{"ProjectNanPoint", false,
                 [](const std::string& s) {
                     std::string t = s;
                     // Point 30 of curve 2 stands at 0.15; the new row keeps its name and position
                     // and loses just the value.
                     const std::string z = tocka(2, 30);
                     return t.replace(t.find(z), z.size(), "C2\t0.15\tnan\n");
                 },
                 vVrstici(imenaKrivulj(5000, 2), "primerfilm5000.inp", "C2\t0.15\tnan", "ni veljavnega števila")}),
    [](const auto& info) { return std::string(info.param.opis); });

TEST_F(Meshreel, LongLinesAreReadWhole) {
    // A heading of 300 characters in the node block and a comment line of 300
    // characters right after a curve's 200th point: read 199 characters at a
    // time, the rows would move and the comment's rest would be a point.
    std::string dolga = ";";
    while (dolga.size() < 300) dolga += " 1 2";
    // The length grows from 1 by four to 301 characters. The pairs of numbers are there so that a
    // remainder read as a line of its own would look like a point.
    std::string inp = projekt();
    const std::string zadnja = tocka(3, 199);
    inp.insert(inp.find(zadnja) + zadnja.size(), dolga + "\n");
    std::string rpt = porocilo();
    // The inner search finds node 2 first, so its heading is widened and not that of node 1. The
    // number of lines stays the same, and a reader that takes whole lines still finds the depth in
    // the 18th.
    rpt.insert(rpt.find("Inflow", rpt.find("  <<< Node 2 >>>")), std::string(300, ' '));
    for (int i : kPosnetki) {
        pomoc::zapisi(mapa / ("primerfilm" + std::to_string(i) + ".inp"), inp);
        pomoc::zapisi(mapa / ("primerfilm" + std::to_string(i) + ".rpt"), rpt);
    }
    const Izid izid = pozeni();
    EXPECT_EQ(izid.status, 0);
    EXPECT_EQ(izid.izpis, imenaKrivulj(0) + imenaKrivulj(5000) + imenaKrivulj(10000) + imenaKrivulj(15000));
    EXPECT_EQ(beri("primerfilm0curve3.dat"), krivuljaPricakovana(3));
    EXPECT_EQ(beri("primerfilm0curve4.dat"), krivuljaPricakovana(4));
    // Node 2 is the one with the long heading: its depth 0.04 gives half 0.02, which is point 4,
    // so point 5 is expected, at 0.025 with the value 2.005.
    EXPECT_NE(beri("primerfilm0voda.dat").find("1e-08\t4\t0.025\n2.005\t4\t0.025\n\n"), std::string::npos);
}

}  // namespace
