// The pipenet program in a working folder with a fake engine, viewer and video
// tool: the full run of 1501 steps, its snapshots and the exit statuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "casefiles.h"
#include "pomoc.h"

namespace {

using casefiles::oblikuj;
using pipenet::preskus::dotok;
using pipenet::preskus::napisiSkripto;
using pipenet::preskus::obstaja;
using pipenet::preskus::preberi;
using pipenet::preskus::vodniDotoki;
using pipenet::preskus::zapisi;
using pipenet::preskus::ZacasnaMapa;

// The engine stand-in: records its command line, keeps the project files of
// the first two runs, leaves the hot-start and output files and copies the
// fixture report (on every run: the driver removes the report before it
// starts the engine). Kept to shell built-ins and one cat, so that 1501 runs
// stay quick.
const char* const kSwmm5 =
    "echo \"$@\" >> klici_swmm5.txt\n"
    "if [ ! -f vhod0.inp ]; then cp \"$1\" vhod0.inp; elif [ ! -f vhod1.inp ]; then cp \"$1\" vhod1.inp; fi\n"
    ": > hotstart21\n"
    ": > \"$3\"\n"
    "exec cat porocilo.fix > \"$2\"\n";

struct Primer {
    ZacasnaMapa mapa;
    int vrsticMatrike = 1501 * 121;
    std::string swmm5 = kSwmm5;
    std::string porocilo = pipenet::preskus::porociloMreze();
    bool projekt = true;

    // Writes the case and the stand-ins, runs pipenet and returns its exit status.
    int pozeni() {
        if (projekt) zapisi(mapa / "primer21.inp", pipenet::preskus::projektMreze());
        std::string m;
        m.reserve(static_cast<std::size_t>(vrsticMatrike) * 8);
        for (int i = 0; i < vrsticMatrike; ++i) m += oblikuj("%g\n", dotok(i / 121, i % 121));
        zapisi(mapa / "primer1000021.dat", m);
        zapisi(mapa / "porocilo.fix", porocilo);
        napisiSkripto(mapa / "swmm5", swmm5);
        napisiSkripto(mapa / "netreel", "echo \"./netreel $*\" >> klici.txt\n");
        if (!std::filesystem::exists(mapa / "osnutek202.svg"))
            zapisi(mapa / "osnutek202.svg", "");  // the frames' template
        napisiSkripto(mapa / "avidemux", "echo \"avidemux $*\" >> klici.txt\n");
        return pipenet::preskus::zazeniVMapi(mapa.pot().string(), mapa.pot().string(), PIPENET_PROGRAM);
    }
    std::string operator/(const std::string& ime) const { return mapa / ime; }
};

TEST(Driver, FullRunWithSnapshotsAndTheFilm) {
    Primer p;
    ASSERT_EQ(p.pozeni(), 0);

    std::string koraki;
    for (int i = 0; i <= 1500; ++i) koraki += oblikuj("\n%d\n", i);
    EXPECT_EQ(preberi(p / "izpis.txt"), koraki);

    // One engine run per step, always on the same files.
    std::string klici;
    for (int i = 0; i <= 1500; ++i) klici += "primer21.inp primer21.rpt primer21.out\n";
    EXPECT_EQ(preberi(p / "klici_swmm5.txt"), klici);
    EXPECT_EQ(preberi(p / "klici.txt"), "./netreel \navidemux slika0.jpg --fps 2\n");

    // Exactly 51 snapshots of each kind, by these names.
    std::set<std::string> pricakovani, najdeni;
    for (int i = 0; i <= 1500; i += 30) {
        pricakovani.insert("primerfilm" + std::to_string(i) + ".inp");
        pricakovani.insert("primerfilm" + std::to_string(i) + ".rpt");
        pricakovani.insert("hitrosti21" + std::to_string(i) + ".dat");
    }
    for (const auto& e : std::filesystem::directory_iterator(p.mapa.pot())) {
        const std::string ime = e.path().filename().string();
        if (ime.rfind("primerfilm", 0) == 0 || (ime.rfind("hitrosti21", 0) == 0 && ime != "hitrosti21.dat"))
            najdeni.insert(ime);
    }
    EXPECT_EQ(pricakovani.size(), 153u);
    EXPECT_EQ(najdeni, pricakovani);
    EXPECT_TRUE(najdeni.count("hitrosti2130.dat"));
    EXPECT_TRUE(najdeni.count("hitrosti21300.dat"));
    EXPECT_TRUE(najdeni.count("hitrosti211500.dat"));
    for (const char* b :
         {"hotstart21backupzarestart", "primer21vmes.inpbackupzarestart", "primer21.outbackupzarestart"})
        EXPECT_TRUE(obstaja(p / b)) << b;

    // The last snapshot is the final project file; the network grew on the way.
    const std::string konec = preberi(p / "primer21.inp");
    EXPECT_EQ(preberi(p / "primerfilm1500.inp"), konec);
    EXPECT_EQ(preberi(p / "primer21vmes.inpbackupzarestart"), konec);
    EXPECT_EQ(preberi(p / "hitrosti211500.dat"), preberi(p / "hitrosti21.dat"));
    EXPECT_NE(preberi(p / "primerfilm0.inp"), preberi(p / "primerfilm30.inp"));
    EXPECT_EQ(preberi(p / "primerfilm0.rpt"), p.porocilo);
    const std::string hitrosti = preberi(p / "hitrosti2130.dat");
    EXPECT_EQ(std::count(hitrosti.begin(), hitrosti.end(), '\n'), 220);

    // Step 0 ran on the case's own inflows, step 1 on row 0 of the matrix,
    // and the final file holds row 1500.
    const auto prvi = vodniDotoki(preberi(p / "vhod1.inp"));
    const auto zadnji = vodniDotoki(konec);
    ASSERT_EQ(prvi.size(), 121u);
    ASSERT_EQ(zadnji.size(), 121u);
    for (int j = 0; j < 121; ++j) {
        EXPECT_EQ(prvi[static_cast<std::size_t>(j)], oblikuj("%g", dotok(0, j)));
        EXPECT_EQ(zadnji[static_cast<std::size_t>(j)], oblikuj("%g", dotok(1500, j)));
    }
    EXPECT_NE(preberi(p / "vhod0.inp").find("FLOW             \"\"               FLOW     1.0      1.0      0.01\n"),
              std::string::npos);
}

TEST(Driver, FailuresEndTheRunWithTheirOwnStatus) {
    struct Neuspeh {
        const char* ime;
        std::function<void(Primer&)> pripravi;
        int status;
        std::string izpis;
        std::function<void(Primer&)> preveri;
    };
    const std::vector<Neuspeh> primeri = {
        {"inflow matrix one line short", [](Primer& p) { p.vrsticMatrike -= 1; }, 1,
         "Vrsta dotokov primer1000021.dat ima 181620 vrstic, tek potrebuje 181621 (stKorakov = 1501 krat 121 "
         "vozlišč).\n",
         [](Primer& p) { EXPECT_FALSE(obstaja(p / "klici_swmm5.txt")); }},
        {"no project file", [](Primer& p) { p.projekt = false; }, 2, "Ne morem odpreti: primer21.inp\n",
         [](Primer& p) { EXPECT_FALSE(obstaja(p / "klici_swmm5.txt")); }},
        {"failing engine", [](Primer& p) { p.swmm5 = "echo \"$@\" >> klici_swmm5.txt\nexit 1\n"; }, 3,
         "Korak 0: swmm5 je končal s statusom 1.\n",
         [](Primer& p) {
             EXPECT_EQ(preberi(p / "primer21.inp"), pipenet::preskus::projektMreze());
             EXPECT_FALSE(obstaja(p / "primer21vmes.inp"));
         }},
        {"report without link results",
         [](Primer& p) { p.porocilo = p.porocilo.substr(0, p.porocilo.find("  Link Results")); }, 4,
         "V poročilu so rezultati le za 0 od 220 povezav.\n",
         [](Primer& p) { EXPECT_EQ(preberi(p / "primer21.inp"), pipenet::preskus::projektMreze()); }},
        // An engine that does not write its SAVE HOTSTART file fails its step
        // there: no update step, no snapshot, no copy of a stale hot start.
        {"engine leaves no hot-start file", [](Primer& p) { p.swmm5 = ": > \"$3\"\nexec cp porocilo.fix \"$2\"\n"; }, 3,
         "Korak 0: swmm5 ni zapisal datoteke vročega zagona hotstart21.\n",
         [](Primer& p) {
             EXPECT_EQ(preberi(p / "primer21.inp"), pipenet::preskus::projektMreze());
             EXPECT_FALSE(obstaja(p / "primer21vmes.inp"));
             EXPECT_FALSE(obstaja(p / "primerfilm0.inp"));
             EXPECT_FALSE(obstaja(p / "hotstart21backupzarestart"));
             EXPECT_FALSE(obstaja(p / "klici.txt"));
         }},
        {"engine leaves the hot-start file as it was",
         [](Primer& p) {
             zapisi(p / "hotstart21", "stari\n");
             p.swmm5 = ": > \"$3\"\nexec cp porocilo.fix \"$2\"\n";
         },
         3, "Korak 0: swmm5 je pustil datoteko vročega zagona hotstart21, kakršna je bila.\n",
         [](Primer& p) {
             EXPECT_EQ(preberi(p / "hotstart21"), "stari\n");
             EXPECT_EQ(preberi(p / "primer21.inp"), pipenet::preskus::projektMreze());
             EXPECT_FALSE(obstaja(p / "primerfilm0.inp"));
             EXPECT_FALSE(obstaja(p / "klici.txt"));
         }},
    };
    for (const auto& n : primeri) {
        SCOPED_TRACE(n.ime);
        Primer p;
        n.pripravi(p);
        EXPECT_EQ(p.pozeni(), n.status);
        EXPECT_EQ(preberi(p / "izpis.txt").substr(0, 300), n.izpis);
        n.preveri(p);
    }
}

}  // namespace
