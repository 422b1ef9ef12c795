// The profnet program run whole in a temporary folder: a fake engine copies a
// fixture report, fake viewers record their command lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "primeri.h"

namespace {

using primeri::ZacasnaMapa;

// Conduits, curves, report entries and inflow nodes are all counted from this one number, so the
// project and the report stay in step when it changes.
constexpr int kLinkov = 22;

// Case 17: a chain of 22 conduits, each with its own 200-point curve.
std::string projekt() {
    std::string s = "[TITLE]\nprimer 17\n\n[CONDUITS]\n;;Name From To Length Roughness\n";
    for (int c = 1; c <= kLinkov; ++c) {
        // Conduit c runs from node c to c + 1; conduit 22 would need a node 23, so it starts at
        // node 21 and runs beside conduit 21 to node 22.
        const int od = c < kLinkov ? c : kLinkov - 1;
        char vrstica[80];
        std::snprintf(vrstica, sizeof vrstica, "%d  %d  %d  100  0.01  0  0  0  0\n", c, od, od + 1);
        s += vrstica;
    }
    s += "\n";
    std::vector<primeri::Krivulja> k;
    // Every curve gets widths of its own: curve 2 at i = 10 is 0.4 + 0.02 + 0.01 = 0.43.
    for (int c = 1; c <= kLinkov; ++c)
        k.push_back(primeri::krivulja(std::string("C").append(std::to_string(c)), [c](int i) { return 0.4 + 0.01 * c + 0.001 * i; }));
    s += primeri::razdelekKrivulj(k, true);
    s += "[INFLOWS]\n1  FLOW  \"\"  FLOW  1.0  1.0  0.0  0\n";
    for (int n = 2; n <= kLinkov; ++n) s += std::to_string(n) + "  SALT  \"\"  MASS  1.0  1.0  0.0  0\n";
    return s + "\n[REPORT]\nNODES ALL\n";
}

std::string porocilo() {
    std::vector<std::string> c;
    std::vector<primeri::Povezava> p;
    // Values rise with the link number, so results taken from the wrong link would differ: link 1
    // has 0.001 and 0.6, link 22 has 0.022 and 2.7.
    for (int i = 1; i <= kLinkov; ++i) {
        c.push_back(primeri::oblikuj("%g", 0.001 * i));
        p.push_back({0.5 + 0.1 * i, 0.3, 0.12});
    }
    return primeri::porocilo(c, p);
}

std::string vrsta(int vrstic) {
    std::string s;
    for (int i = 0; i < vrstic; ++i) s += i % 7 == 3 ? "0.5 1\n" : "0.5 0\n";
    return s;
}

// A working folder with the case and the fake outside programs; `swmm5`
// is the body of the fake engine.
struct Primer {
    ZacasnaMapa m;
    // With no script given the engine is the compiled stand-in.
    explicit Primer(const std::string& swmm5 = "") {
        primeri::zapisi(m / "primer17.inp", projekt());
        // One line for each of the steps 0 to 500; with 500 lines the program stops with status 1,
        // as NapakeObZacetku checks.
        primeri::zapisi(m / "primer17.dat", vrsta(501));
        primeri::zapisi(m / "porocilo.rpt", porocilo());
        // Either engine must carry the name swmm5 in the working folder, log to klici.txt and fill
        // the report file named by its second argument.
        if (swmm5.empty())
            std::filesystem::copy_file(LAZNI_SWMM5, m / "swmm5");
        else
            primeri::napisiSkripto(m / "swmm5", swmm5);
        primeri::napisiSkripto(m / "curvedump", "echo \"curvedump $*\" >> klici.txt\n");
        std::filesystem::create_directory(m / "bin");
        // Logs the first line of imedatoteke.gnuplot as it stands at the moment of the call, which
        // ties each plot to its output name.
        primeri::napisiSkripto(m / "bin/gnuplot", "read l < imedatoteke.gnuplot\necho \"gnuplot $* | $l\" >> klici.txt\n");
        primeri::napisiSkripto(m / "bin/avidemux", "echo \"avidemux $*\" >> klici.txt\n");
    }
    int pozeni() {
        // The folder's bin comes first on PATH, so the fake viewers hide installed ones, while the
        // old PATH still supplies the tools that the scripts call, such as cp and wc.
        return primeri::zazeniV(m.pot(), "PATH='" + (m / "bin") + "':\"$PATH\" " + PROFNET_PROGRAM, m / "izpis.txt");
    }
    std::string izpis() const { return primeri::preberi(m / "izpis.txt"); }
    std::string klici() const { return primeri::preberi(m / "klici.txt"); }
};

TEST(Profnet, CelotenTek) {
    Primer p;
    // Read before the run, because the program overwrites this file.
    const std::string zacetek = primeri::preberi(p.m / "primer17.inp");
    ASSERT_EQ(p.pozeni(), 0) << p.izpis();

    std::string koraki, klici;
    // Step i draws a frame when i is a multiple of 10, numbered i / 10: step 0 gives ograje0, step
    // 500 gives ograje50, 51 frames in all. The newline comes before each number, so the output
    // ends without one.
    for (int i = 0; i <= 500; ++i) {
        koraki += '\n';
        koraki += std::to_string(i);
        klici += "swmm5 primer17.inp primer17.rpt primer17.out\n";
        if (i % 10 == 0)
            klici += "curvedump primer17\ngnuplot ograje17ser.p | set output \"ograje" + std::to_string(i / 10) +
                     ".jpeg\"\n";
    }
    // After the last step come one more dump and a plot with ograje17.p, still under the name
    // ograje50, and then a single avidemux call.
    klici += "curvedump primer17\ngnuplot ograje17.p | set output \"ograje50.jpeg\"\navidemux ograje0.jpeg --fps 5\n";
    EXPECT_EQ(p.izpis(), koraki);
    EXPECT_EQ(p.klici(), klici);
    EXPECT_EQ(primeri::preberi(p.m / "imedatoteke.gnuplot"), "set output \"ograje50.jpeg\"\n");
    EXPECT_EQ(primeri::preberi(p.m / "imedatoteketex.gnuplot"), "set output \"ograje50.tex\"\n");

    // The walls grew and the new file replaced the project file.
    const std::string konec = primeri::preberi(p.m / "primer17.inp");
    EXPECT_EQ(konec, primeri::preberi(p.m / "primer17vmes.inp"));
    EXPECT_NE(konec, zacetek);
    // The match stops at the tab before the width, since growth changes that number.
    EXPECT_NE(konec.find("C1\t0.005\t"), std::string::npos);
    EXPECT_NE(konec.find("1\tFLOW\t\"\"\tFLOW\t1\t1\t0.5\t0\n"), std::string::npos);
}

TEST(Profnet, NapakeObZacetku) {
    struct Napaka {
        const char* ime;
        // A plain function pointer, so the lambdas in the table cannot capture; each one spoils a
        // finished folder before the program starts.
        void (*pripravi)(Primer&);
        std::string izpis;
    };
    const Napaka tabela[] = {
        {"ni vrste dotokov", [](Primer& p) { std::filesystem::remove(p.m / "primer17.dat"); },
         "Ne morem odpreti: primer17.dat\n"},
        {"500 vrstic", [](Primer& p) { primeri::zapisi(p.m / "primer17.dat", vrsta(500)); }, ""},
        {"ni projekta", [](Primer& p) { std::filesystem::remove(p.m / "primer17.inp"); },
         "Ne morem odpreti: primer17.inp\n"},
        {"kratka vrstica povezave",
         [](Primer& p) {
             const std::string s = projekt();
             // Must equal, character for character, what projekt() prints for c = 2, or find() has
             // nothing to replace.
             const std::string vrstica = "2  2  3  100  0.01  0  0  0  0\n";
             const std::size_t i = s.find(vrstica);
             primeri::zapisi(p.m / "primer17.inp", s.substr(0, i) + "2  2\n" + s.substr(i + vrstica.size()));
         },
         ""},
    };
    for (const Napaka& n : tabela) {
        SCOPED_TRACE(n.ime);
        // A fresh folder for each row keeps one row's damage out of the next.
        Primer p;
        n.pripravi(p);
        EXPECT_EQ(p.pozeni(), 1);
        EXPECT_EQ(p.izpis(), n.izpis);
        EXPECT_EQ(p.klici(), "");  // the engine never ran
    }
}

TEST(Profnet, IzbirneDatotekeNiMogoceNarediti) {
    Primer p;
    // A folder under this name keeps the program from opening the file for writing. The log then
    // ends after one engine run, which shows that the name file is written before curvedump is
    // called.
    std::filesystem::create_directory(p.m / "imedatoteke.gnuplot");
    EXPECT_EQ(p.pozeni(), 1);
    EXPECT_EQ(p.izpis(), "\n0\n\t imedatoteke.gnuplot se ne pusti narediti. \n");
    EXPECT_EQ(p.klici(), "swmm5 primer17.inp primer17.rpt primer17.out\n");
}

// The engine's fourth report has no link results: step 3 fails and the
// project file holds the state after step 2, the one the engine last read.
TEST(Profnet, NeuspelKorakPustiProjekt) {
    // The file stevec gains a line per run, so runs 1 to 3 copy the good report and run 4, step 3,
    // writes one without results. Each run first saves its input to pred.inp, which therefore ends
    // up holding what run 4 read.
    Primer p(
        "echo \"swmm5 $*\" >> klici.txt\necho x >> stevec\ncp primer17.inp pred.inp\n"
        "if [ $(wc -l < stevec) -ge 4 ]; then echo prazno > \"$2\"; else cp porocilo.rpt \"$2\"; fi\n");
    EXPECT_EQ(p.pozeni(), 1);
    // No 3 is printed: the step's report is read before its number appears.
    EXPECT_EQ(p.izpis(), "\n0\n1\n2\nV poročilu primer17.rpt ni rezultatov povezave 1.\n");
    EXPECT_EQ(primeri::preberi(p.m / "primer17.inp"), primeri::preberi(p.m / "pred.inp"));
    // Shows that the earlier steps did change the project, so the match with pred.inp is not just
    // the starting file compared with itself.
    EXPECT_NE(primeri::preberi(p.m / "primer17.inp"), projekt());
}

}  // namespace
