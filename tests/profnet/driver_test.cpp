// The profnet program run whole in a temporary folder: a fake engine copies a
// fixture report, fake viewers record their command lines.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "primeri.h"

namespace {

using primeri::sirine;
using primeri::ZacasnaMapa;

// The shape of a fixture case: case 17 unless given otherwise.
struct Oblika {
    int stFajla = 17;
    int linkov = 22;    // conduits, one [XSECTIONS] line each, and nodes
    int krivulj = 22;   // curves
    int tock = 200;     // points of every curve
    int prerezov = 22;  // [XSECTIONS] lines
};

Oblika oblika(int stFajla, int linkov, int tock) {
    Oblika o;
    o.stFajla = stFajla;
    o.linkov = o.krivulj = o.prerezov = linkov;
    o.tock = tock;
    return o;
}

// A chain of conduits, each with its own curve; the last conduit runs back
// from the second-last node to the outfall.
std::string projekt(const Oblika& o = {}) {
    const int vozlov = o.linkov;
    std::string s = "[TITLE]\nprimer " + std::to_string(o.stFajla) + "\n\n[JUNCTIONS]\n;;Name Elev\n";
    for (int n = 1; n < vozlov; ++n) s += std::to_string(n) + "  " + std::to_string(100 - n) + "\n";
    s += "\n[OUTFALLS]\n" + std::to_string(vozlov) + "  70  FREE\n";
    s += "\n[CONDUITS]\n;;Name From To Length Roughness\n";
    for (int c = 1; c <= o.linkov; ++c) {
        const int od = c < o.linkov ? c : o.linkov - 1;
        char vrstica[80];
        std::snprintf(vrstica, sizeof vrstica, "%d  %d  %d  100  0.01  0  0  0  0\n", c, od, od + 1);
        s += vrstica;
    }
    s += "\n[XSECTIONS]\n";
    for (int c = 1; c <= o.prerezov; ++c) s += std::to_string(c) + "  CUSTOM  2  C" + std::to_string(c) + "  0  0  1\n";
    s += "\n";
    std::vector<primeri::Krivulja> k;
    for (int c = 1; c <= o.krivulj; ++c)
        k.push_back(primeri::krivulja(
            std::string("C").append(std::to_string(c)), [c](int i) { return 0.4 + 0.01 * c + 0.001 * i; }, o.tock));
    s += primeri::razdelekKrivulj(k, true);
    s += "[INFLOWS]\n1  FLOW  \"\"  FLOW  1.0  1.0  0.0  0\n";
    for (int n = 2; n <= vozlov; ++n) s += std::to_string(n) + "  SALT  \"\"  MASS  1.0  1.0  0.0  0\n";
    return s + "\n[REPORT]\nNODES ALL\n";
}

std::string porocilo(int linkov = 22) {
    std::vector<std::string> c;
    std::vector<primeri::Povezava> p;
    for (int i = 1; i <= linkov; ++i) {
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
    explicit Primer(const std::string& swmm5 = "", const Oblika& o = {}, int korakov = 501) {
        const std::string ime = "primer" + std::to_string(o.stFajla);
        primeri::zapisi(m / (ime + ".inp"), projekt(o));
        primeri::zapisi(m / (ime + ".dat"), vrsta(korakov));
        primeri::zapisi(m / "porocilo.rpt", porocilo(o.linkov));
        if (swmm5.empty())
            std::filesystem::copy_file(LAZNI_SWMM5, m / "swmm5");
        else
            primeri::napisiSkripto(m / "swmm5", swmm5);
        primeri::napisiSkripto(m / "curvedump", "echo \"curvedump $*\" >> klici.txt\n");
        // The case's gnuplot scripts (the fake gnuplot does not read them).
        for (const char* konec : {"ser.p", ".p"})
            primeri::zapisi(m / ("ograje" + std::to_string(o.stFajla) + konec), "");
        std::filesystem::create_directory(m / "bin");
        primeri::napisiSkripto(m / "bin/gnuplot",
                               "read l < imedatoteke.gnuplot\necho \"gnuplot $* | $l\" >> klici.txt\n");
        primeri::napisiSkripto(m / "bin/avidemux", "echo \"avidemux $*\" >> klici.txt\n");
    }
    int pozeni() {
        return primeri::zazeniV(m.pot(), "PATH='" + (m / "bin") + "':\"$PATH\" " + PROFNET_PROGRAM, m / "izpis.txt");
    }
    std::string izpis() const { return primeri::preberi(m / "izpis.txt"); }
    std::string klici() const { return primeri::preberi(m / "klici.txt"); }
    void nastavitve(const std::string& s) { primeri::zapisi(m / "nastavitve.txt", s); }
};

TEST(Profnet, CelotenTek) {
    Primer p;
    const std::string zacetek = primeri::preberi(p.m / "primer17.inp");
    ASSERT_EQ(p.pozeni(), 0) << p.izpis();

    std::string koraki, klici;
    for (int i = 0; i <= 500; ++i) {
        koraki += '\n';
        koraki += std::to_string(i);
        klici += "swmm5 primer17.inp primer17.rpt primer17.out\n";
        if (i % 10 == 0)
            klici += "curvedump primer17\ngnuplot ograje17ser.p | set output \"ograje" + std::to_string(i / 10) +
                     ".jpeg\"\n";
    }
    klici += "curvedump primer17\ngnuplot ograje17.p | set output \"ograje50.jpeg\"\navidemux ograje0.jpeg --fps 5\n";
    EXPECT_EQ(p.izpis(), koraki);
    EXPECT_EQ(p.klici(), klici);
    EXPECT_EQ(primeri::preberi(p.m / "imedatoteke.gnuplot"), "set output \"ograje50.jpeg\"\n");
    EXPECT_EQ(primeri::preberi(p.m / "imedatoteketex.gnuplot"), "set output \"ograje50.tex\"\n");

    // The walls grew and the new file replaced the project file.
    const std::string konec = primeri::preberi(p.m / "primer17.inp");
    EXPECT_EQ(konec, primeri::preberi(p.m / "primer17vmes.inp"));
    EXPECT_NE(konec, zacetek);
    EXPECT_NE(konec.find("C1\t0.005\t"), std::string::npos);
    EXPECT_NE(konec.find("1\tFLOW\t\"\"\tFLOW\t1\t1\t0.5\t0\n"), std::string::npos);
}

TEST(Profnet, NapakeObZacetku) {
    struct Napaka {
        const char* ime;
        void (*pripravi)(Primer&);
        std::string izpis;
    };
    const Napaka tabela[] = {
        {"ni vrste dotokov", [](Primer& p) { std::filesystem::remove(p.m / "primer17.dat"); },
         "Ne morem odpreti: primer17.dat\n"},
        {"500 vrstic", [](Primer& p) { primeri::zapisi(p.m / "primer17.dat", vrsta(500)); },
         "Vrsta dotokov primer17.dat ima 500 vrstic, tek potrebuje 501 (stKorakov = 501).\n"},
        {"ni projekta", [](Primer& p) { std::filesystem::remove(p.m / "primer17.inp"); },
         "Ne morem odpreti: primer17.inp\n"},
        {"kratka vrstica povezave",
         [](Primer& p) {
             const std::string s = projekt();
             const std::string vrstica = "2  2  3  100  0.01  0  0  0  0\n";
             const std::size_t i = s.find(vrstica);
             primeri::zapisi(p.m / "primer17.inp", s.substr(0, i) + "2  2\n" + s.substr(i + vrstica.size()));
         },
         "V vrstici 34 datoteke primer17.inp ni imena in dveh vozlišč kanala: 2  2\n"},
    };
    for (const Napaka& n : tabela) {
        SCOPED_TRACE(n.ime);
        Primer p;
        n.pripravi(p);
        EXPECT_EQ(p.pozeni(), 1);
        EXPECT_EQ(p.izpis(), n.izpis);
        EXPECT_EQ(p.klici(), "");  // the engine never ran
    }
}

TEST(Profnet, IzbirneDatotekeNiMogoceNarediti) {
    Primer p;
    std::filesystem::create_directory(p.m / "imedatoteke.gnuplot");
    EXPECT_EQ(p.pozeni(), 1);
    EXPECT_EQ(p.izpis(), "\n0\n\t imedatoteke.gnuplot se ne pusti narediti. \n");
    EXPECT_EQ(p.klici(), "swmm5 primer17.inp primer17.rpt primer17.out\n");
}

// The engine's fourth report has no link results: step 3 fails and the
// project file holds the state after step 2, the one the engine last read.
TEST(Profnet, NeuspelKorakPustiProjekt) {
    Primer p(
        "echo \"swmm5 $*\" >> klici.txt\necho x >> stevec\ncp primer17.inp pred.inp\n"
        "if [ $(wc -l < stevec) -ge 4 ]; then echo prazno > \"$2\"; else cp porocilo.rpt \"$2\"; fi\n");
    EXPECT_EQ(p.pozeni(), 1);
    EXPECT_EQ(p.izpis(), "\n0\n1\n2\nV poročilu primer17.rpt ni rezultatov povezave 1.\n");
    EXPECT_EQ(primeri::preberi(p.m / "primer17.inp"), primeri::preberi(p.m / "pred.inp"));
    EXPECT_NE(primeri::preberi(p.m / "primer17.inp"), projekt());
}

// A case of its own: five conduits with 50-point profiles, case number 31,
// three steps with a frame every second step and a doubled step length, all
// from nastavitve.txt.
TEST(Profnet, NastavitveInVelikostiPrimera) {
    const Oblika o = oblika(31, 5, 50);
    auto pripravi = [&](Primer& p, const std::string& korak) {
        p.nastavitve(
            "# a small case\nstFajla = 31\n\nstKorakov = 3   # three engine runs\nnaKolikoKorakovSeShrani=2\n"
            "tockProfila = 50\n" +
            korak);
    };
    Primer p("", o, 3);
    pripravi(p, "trajanjeKoraka = 100\n");
    ASSERT_EQ(p.pozeni(), 0) << p.izpis();
    EXPECT_EQ(p.izpis(), "\n0\n1\n2");
    const std::string korak = "swmm5 primer31.inp primer31.rpt primer31.out\n";
    EXPECT_EQ(p.klici(), korak + "curvedump primer31\ngnuplot ograje31ser.p | set output \"ograje0.jpeg\"\n" + korak +
                             korak + "curvedump primer31\ngnuplot ograje31ser.p | set output \"ograje1.jpeg\"\n" +
                             "curvedump primer31\ngnuplot ograje31.p | set output \"ograje1.jpeg\"\n" +
                             "avidemux ograje0.jpeg --fps 5\n");
    EXPECT_FALSE(std::filesystem::exists(p.m / "primer17.inp"));
    const auto zacetek = sirine(projekt(o));
    const auto konec = sirine(primeri::preberi(p.m / "primer31.inp"));
    ASSERT_EQ(konec.size(), 5u);
    for (const auto& k : konec) EXPECT_EQ(k.size(), 50u);
    EXPECT_GT(konec[0][5], zacetek[0][5]);

    // The step length reaches the growth: one step of 100 grows a wall
    // point twice as much as one step of 50 (up to the six digits written).
    double rast[2];
    for (int i = 0; i < 2; ++i) {
        Primer q("", o, 1);
        q.nastavitve("stFajla = 31\nstKorakov = 1\ntockProfila = 50\ntrajanjeKoraka = " +
                     std::string(i == 0 ? "50" : "100") + "\n");
        ASSERT_EQ(q.pozeni(), 0) << q.izpis();
        // Point 5 lies under the water (depth 12 points).
        rast[i] = sirine(primeri::preberi(q.m / "primer31.inp"))[2][5] - zacetek[2][5];
    }
    EXPECT_GT(rast[0], 0);
    EXPECT_NEAR(rast[1] / rast[0], 2, 0.01);
}

// A case that the program cannot run is refused before the engine's first
// run, with a message and status 1.
TEST(Profnet, NapacniPrimerJeZavrnjen) {
    struct Napaka {
        const char* ime;
        Oblika oblika;
        std::string nastavitve;
        std::string izpis;
    };
    Oblika manjKrivulj;
    manjKrivulj.krivulj = 21;
    Oblika manjPrerezov;
    manjPrerezov.prerezov = 20;
    const Napaka tabela[] = {
        {"krivulj manj kot kanalov", manjKrivulj, "",
         "Datoteka primer17.inp ima 21 krivulj v [CURVES] in 22 kanalov v [CONDUITS].\n"},
        {"prerezov manj kot kanalov", manjPrerezov, "",
         "Datoteka primer17.inp ima 22 kanalov v [CONDUITS] in 20 prerezov v [XSECTIONS].\n"},
        {"krivulje krajse od profila", oblika(17, 22, 50), "",
         "Krivulje v datoteki primer17.inp imajo po 50 točk, nastavitev tockProfila pa je 200.\n"},
        {"profil daljsi od krivulj",
         {},
         "tockProfila = 199\n",
         "Krivulje v datoteki primer17.inp imajo po 200 točk, nastavitev tockProfila pa je 199.\n"},
        {"premalo tock",
         {},
         "tockProfila = 4\n",
         "Profil ima v nastavitve.txt premalo točk: tockProfila = 4, najmanj je 5.\n"},
        {"neznan kljuc",
         {},
         "# x\nstKorakof = 3\n",
         "V vrstici 2 datoteke nastavitve.txt je neznan ključ stKorakof: stKorakof = 3\n"},
        {"slaba vrednost",
         {},
         "stKorakov = 3\nnaKolikoKorakovSeShrani = 2.5\n",
         "V vrstici 2 datoteke nastavitve.txt ni celega števila za naKolikoKorakovSeShrani: "
         "naKolikoKorakovSeShrani = 2.5\n"},
        {"drug primer brez datotek", {}, "stFajla = 5\n", "Ne morem odpreti: primer5.dat\n"},
    };
    for (const Napaka& n : tabela) {
        SCOPED_TRACE(n.ime);
        Primer p("", n.oblika);
        if (!n.nastavitve.empty()) p.nastavitve(n.nastavitve);
        const std::string pred = primeri::preberi(p.m / "primer17.inp");
        EXPECT_EQ(p.pozeni(), 1);
        EXPECT_EQ(p.izpis(), n.izpis);
        EXPECT_EQ(p.klici(), "");  // the engine never ran
        EXPECT_EQ(primeri::preberi(p.m / "primer17.inp"), pred);
    }
}

}  // namespace
