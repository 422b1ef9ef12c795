// A case of its own: the sizes counted in the project file, the settings of
// nastavitve.txt applied by pipenet and by the film that netreel makes of the
// run, and the cases that are refused before any step.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "casefiles.h"
#include "osnutek.h"
#include "pipenet.h"
#include "pomoc.h"

namespace {

namespace fs = std::filesystem;
using casefiles::oblikuj;
using pipenet::preskus::dotok;
using pipenet::preskus::napisiSkripto;
using pipenet::preskus::obstaja;
using pipenet::preskus::preberi;
using pipenet::preskus::vodniDotoki;
using pipenet::preskus::zapisi;
using pipenet::preskus::ZacasnaMapa;

// As with getline, a final newline gives no empty last line; empty text gives no lines at all.
std::vector<std::string> vrstice(const std::string& besedilo) {
    std::vector<std::string> v;
    std::size_t z = 0;
    while (z < besedilo.size()) {
        const auto k = besedilo.find('\n', z);
        v.push_back(besedilo.substr(z, k - z));
        // The last line has no newline. Leaving here matters: npos + 1 wraps to 0 and the loop
        // would start again from the beginning.
        if (k == std::string::npos) break;
        z = k + 1;
    }
    return v;
}

// A grid case of stran x stran nodes in a folder, with the stand-ins of the
// engine, convert and avidemux and the real netreel: its files are named
// after stFajla, its inflow matrix has stKorakov rows.
struct Labirint {
    ZacasnaMapa mapa;
    int stran = 3;
    int stFajla = 7;
    int stKorakov = 4;
    std::string nastavitve;  // nothing: no settings file
    std::string projekt;     // empty: projektMreze(stran, stFajla)

    // Writes the whole case anew, runs pipenet in the folder and returns its exit status. The
    // fields must be set before the call, since the file names, the matrix and the template are
    // derived from them here.
    int pozeni() {
        const int vozlov = stran * stran;
        zapisi(mapa / oblikuj("primer%d.inp", stFajla),
               projekt.empty() ? pipenet::preskus::projektMreze(stran, stFajla) : projekt);
        std::string m;
        // One value a line, row after row. On a 3 x 3 grid, i = 27 is row 3, column 0, and gives
        // 0.003.
        for (int i = 0; i < stKorakov * vozlov; ++i) m += oblikuj("%g\n", dotok(i / vozlov, i % vozlov));
        zapisi(mapa / oblikuj("primer10000%d.dat", stFajla), m);
        if (!nastavitve.empty()) zapisi(mapa / "nastavitve.txt", nastavitve);
        zapisi(mapa / "porocilo.fix", pipenet::preskus::porociloMreze(stran));
        // The text passes through oblikuj, so a percent sign meant for the shell would have to be
        // doubled. The arguments are the project, the report and the output file, and each run
        // writes the hot-start file of this case number.
        napisiSkripto(mapa / "swmm5", oblikuj("echo \"$@\" >> klici_swmm5.txt\n"
                                              ": > hotstart%d\n"
                                              ": > \"$3\"\n"
                                              "exec cat porocilo.fix > \"$2\"\n",
                                              stFajla));
        // Overwriting lets pozeni run again in the same folder.
        fs::copy_file(NETREEL_PROGRAM, mapa / "netreel", fs::copy_options::overwrite_existing);
        // The template must be drawn for the same grid as the project, because netreel rewrites
        // its lines by their position.
        zapisi(mapa / "osnutek202.svg",
               osnutek::narediOsnutek(osnutek::vozliMreze(stran, stran), osnutek::kanaliMreze(stran, stran)));
        fs::create_directory(mapa.pot() / "bin");
        // The call is logged even when the input is missing; then the test fails, no picture is
        // written and the script ends with a nonzero status. The doubled backslashes leave the
        // octal escapes to the shell's printf.
        napisiSkripto(mapa / "bin/convert",
                      "echo \"$@\" >> convert.log\n[ -f \"$1\" ] && printf '\\377\\330\\377JPEG\\377\\331' > \"$2\"\n");
        napisiSkripto(mapa / "bin/avidemux", "echo \"avidemux $*\" >> klici.txt\n");
        return pipenet::preskus::zazeniVMapi(mapa.pot().string(), mapa / "bin", PIPENET_PROGRAM);
    }
    std::string operator/(const std::string& ime) const { return mapa / ime; }
};

TEST(OwnCase, SettingsAndSizesOfA3x3MazeRunAndAreFilmed) {
    Labirint l;
    l.nastavitve =
        "# a small maze of 3 x 3 nodes\n"
        "stFajla = 7\n"
        "stKorakov = 4\n"
        "naKolikoKorakovSeShrani = 2   # snapshots 0 and 2\n"
        "\n"
        "trajanjeKoraka = 600\n";
    ASSERT_EQ(l.pozeni(), 0) << preberi(l / "izpis.txt");
    EXPECT_EQ(preberi(l / "izpis.txt"), "\n0\n\n1\n\n2\n\n3\n");

    std::string klici;
    for (int i = 0; i < 4; ++i) klici += "primer7.inp primer7.rpt primer7.out\n";
    EXPECT_EQ(preberi(l / "klici_swmm5.txt"), klici);
    EXPECT_EQ(preberi(l / "klici.txt"), "avidemux slika0.jpg --fps 2\n");

    std::set<std::string> najdeni;
    for (const auto& e : fs::directory_iterator(l.mapa.pot())) {
        const std::string ime = e.path().filename().string();
        // The file hitrosti7.dat has no step in its name, so it is not counted as a snapshot.
        if (ime.rfind("primerfilm", 0) == 0 || (ime.rfind("hitrosti7", 0) == 0 && ime != "hitrosti7.dat"))
            najdeni.insert(ime);
    }
    // The step follows the case number without a separator: hitrosti70.dat is case 7 at step 0,
    // and hitrosti72.dat is step 2.
    EXPECT_EQ(najdeni, (std::set<std::string>{"primerfilm0.inp", "primerfilm0.rpt", "hitrosti70.dat", "primerfilm2.inp",
                                              "primerfilm2.rpt", "hitrosti72.dat"}));
    for (const char* b : {"hotstart7backupzarestart", "primer7vmes.inpbackupzarestart", "primer7.outbackupzarestart"})
        EXPECT_TRUE(obstaja(l / b)) << b;
    EXPECT_EQ(vrstice(preberi(l / "hitrosti72.dat")).size(), 12u);

    // The matrix has 9 values a step: the last step wrote row 3.
    const auto zadnji = vodniDotoki(preberi(l / "primer7.inp"));
    ASSERT_EQ(zadnji.size(), 9u);
    // The baselines are compared as text, so the last one must read 8.003. With 9 values a step,
    // row 3 starts at value 27 of the matrix; a wrong node count would start it elsewhere.
    for (int j = 0; j < 9; ++j) EXPECT_EQ(zadnji[static_cast<std::size_t>(j)], oblikuj("%g", dotok(3, j)));

    // netreel filmed the two snapshots of the 12 conduits and 9 nodes.
    EXPECT_EQ(preberi(l / "convert.log"), "slikafilm0.svg slika0.novo.jpg\nslikafilm2.svg slika1.novo.jpg\n");
    EXPECT_TRUE(obstaja(l / "slikafilm2TeX.svg"));
    EXPECT_FALSE(obstaja(l / "slika2.jpg"));
    const auto tabela = vrstice(preberi(l / "tabeliranipretok.dat"));
    // The heading with the conduit numbers and two more lines, as many as there are snapshots.
    ASSERT_EQ(tabela.size(), 3u);
    EXPECT_EQ(tabela[0], "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t");

    // The step's length is applied: the default (300 s) grows half as much.
    Labirint pol;
    pol.nastavitve = "stFajla = 7\nstKorakov = 4\nnaKolikoKorakovSeShrani = 2\n";
    ASSERT_EQ(pol.pozeni(), 0);
    // Step 0 is compared because both runs enter it with the same network and the same report, so
    // only the step's length differs.
    const auto dvojne = vrstice(preberi(l / "hitrosti70.dat"));
    const auto enojne = vrstice(preberi(pol / "hitrosti70.dat"));
    ASSERT_EQ(dvojne.size(), enojne.size());
    int rastejo = 0;
    for (std::size_t i = 0; i < dvojne.size(); ++i) {
        const double d = std::strtod(dvojne[i].c_str(), nullptr), e = std::strtod(enojne[i].c_str(), nullptr);
        // The tolerance is relative to d. Where d is 0 it is 0 too, so e must be exactly 0, and a
        // negative d would fail.
        EXPECT_NEAR(d, 2 * e, 1e-5 * d) << i;
        if (e > 0) ++rastejo;
    }
    // Two files full of zeros would also satisfy the comparison above.
    EXPECT_GT(rastejo, 0);
}

TEST(OwnCase, BadSettingsEndTheRunBeforeAnyStep) {
    struct Slab {
        std::string nastavitve, izpis;
    };
    const Slab primeri[] = {
        {"stKorakov = 4\nstKorakovv = 4\n",
         "V vrstici 2 datoteke nastavitve.txt je neznan ključ stKorakovv: stKorakovv = 4\n"},
        {"stKorakov = 4.5\n", "V vrstici 1 datoteke nastavitve.txt ni celega števila za stKorakov: stKorakov = 4.5\n"},
        {"\nalfaEs = nekaj\n", "V vrstici 2 datoteke nastavitve.txt ni končnega števila za alfaEs: alfaEs = nekaj\n"},
        {"naKolikoKorakovSeShrani = 0\n",
         "V vrstici 1 datoteke nastavitve.txt ni vrednosti za naKolikoKorakovSeShrani, ki je večja od 0: "
         "naKolikoKorakovSeShrani = 0\n"},
    };
    for (const Slab& s : primeri) {
        SCOPED_TRACE(s.nastavitve);
        Labirint l;
        // None of these settings names stFajla, so the project must carry the default number 21.
        l.stFajla = 21;
        l.nastavitve = s.nastavitve;
        EXPECT_EQ(l.pozeni(), 1);
        EXPECT_EQ(preberi(l / "izpis.txt"), s.izpis);
        // The log appears at the engine's first start, so its absence shows that no step began.
        EXPECT_FALSE(obstaja(l / "klici_swmm5.txt"));
        EXPECT_EQ(preberi(l / "primer21.inp"), pipenet::preskus::projektMreze(3, 21));
    }
}

TEST(OwnCase, ProjectFileWhoseSectionsDisagreeOrNameMissingNodesIsRefused) {
    const std::string dobro = pipenet::preskus::projektMreze(3, 7);
    // The last cross-section of the 12 goes; conduit 12 ends at node 10 of 9.
    const std::size_t x = dobro.rfind("\n12 ", dobro.find("[POLLUTANTS]"));
    // The newline before the line stays and the one after it goes, so the neighbouring lines
    // remain whole.
    const std::string brezPrereza = dobro.substr(0, x + 1) + dobro.substr(dobro.find('\n', x + 1) + 1);
    std::string tujVozel = dobro;
    const std::size_t c = tujVozel.rfind("\n12 ", tujVozel.find("[XSECTIONS]"));
    // Conduit 12 runs from node 6 to node 9, so the first 9 standing alone after its name is the
    // To node. Both texts are 3 characters long, which keeps the columns in place.
    tujVozel.replace(tujVozel.find(" 9 ", c + 4), 3, " 10");
    struct Slab {
        std::string projekt, izpis;
    };
    const Slab primeri[] = {
        {brezPrereza, "Datoteka primer7.inp ima 12 kanalov v [CONDUITS] in 11 prerezov v [XSECTIONS].\n"},
        {tujVozel, "Povezava 12 (štetje od 1) veže vozlišči 6 in 10; vozlišča so od 1 do 9.\n"},
        {"[TITLE]\nprazen\n",
         "Datoteka primer7.inp nima kanalov v [CONDUITS] ali vozlišč v [JUNCTIONS] in "
         "[OUTFALLS].\n"},
    };
    for (const Slab& s : primeri) {
        SCOPED_TRACE(s.izpis);
        Labirint l;
        l.nastavitve = "stFajla = 7\nstKorakov = 4\n";
        l.projekt = s.projekt;
        // A bad project ends with status 2, whereas bad settings end with 1. The settings here are
        // valid, so the run gets as far as the project.
        EXPECT_EQ(l.pozeni(), 2);
        EXPECT_EQ(preberi(l / "izpis.txt"), s.izpis);
        EXPECT_FALSE(obstaja(l / "klici_swmm5.txt"));
    }
}

TEST(OwnCase, ShippedMazeGivesTheCompiledSizesAndSettings) {
    ZacasnaMapa m;
    fs::copy_file(fs::path(PIPENET_CASES) / "primer21/primer21.inp", m / "primer21.inp");
    skupno::VMapi v(m.pot());
    pipenet::Primer p;
    // The defaults are already 220 and 121, so without the -1 a count that never happened would go
    // unnoticed.
    p.steviloLinkov = p.steviloVozlov = -1;
    ASSERT_EQ(pipenet::preberiPrimer(p), 0);
    // No settings file was copied, so the settings checked below must be the defaults; the two
    // sizes are counted in the project.
    const pipenet::Primer privzeto;
    EXPECT_EQ(p.stFajla, 21);
    EXPECT_EQ(p.stKorakov, 1501);
    EXPECT_EQ(p.naKolikoKorakovSeShrani, 30);
    EXPECT_EQ(p.fazaShranjevanja, 0);
    EXPECT_EQ(p.trajanjeKoraka, 300);
    EXPECT_EQ(p.difuzijskaKonstanta, 1.5e-9);
    EXPECT_EQ(p.razmerjeVolumnov, 0.166);
    EXPECT_EQ(p.alfaEs, 1.0);
    EXPECT_EQ(p.razmerjeCasov, 1.0);
    EXPECT_EQ(p.steviloLinkov, 220);
    EXPECT_EQ(p.steviloVozlov, 121);
    EXPECT_EQ(p.steviloLinkov, privzeto.steviloLinkov);
    EXPECT_EQ(p.steviloVozlov, privzeto.steviloVozlov);
}

}  // namespace
