#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "casefiles.h"
#include "netreel.h"
#include "osnutek.h"
#include "skupno.h"

namespace fs = std::filesystem;
using casefiles::oblikuj;

namespace {

// ---------------------------------------------------------------- helpers

using skupno::napisiSkripto;
using skupno::preberi;
using skupno::VMapi;
using skupno::zapisi;
using skupno::ZacasnaMapa;

std::vector<std::string> vrstice(const std::string& besedilo) {
    std::vector<std::string> v;
    std::istringstream in(besedilo);
    std::string l;
    while (std::getline(in, l)) v.push_back(l);
    return v;
}

// An open stream holding the text, for the readers.
casefiles::Fajl tok(const std::string& besedilo) {
    casefiles::Fajl f(std::tmpfile());
    std::fputs(besedilo.c_str(), f.get());
    std::rewind(f.get());
    return f;
}

// All files parse as XML.
::testing::AssertionResult veljavenXML(const std::vector<std::string>& imena) {
    std::string ukaz;
#if defined(NETREEL_PYTHON3)
    ukaz = std::string(NETREEL_PYTHON3) +
           " -c 'import sys, xml.etree.ElementTree as E\nfor f in sys.argv[1:]: E.parse(f)'";
#elif defined(NETREEL_XMLLINT)
    ukaz = std::string(NETREEL_XMLLINT) + " --noout";
#else
    return ::testing::AssertionFailure() << "neither python3 nor xmllint found at configure time";
#endif
    for (const std::string& i : imena) ukaz += " '" + i + "'";
    const int r = std::system(ukaz.c_str());
    if (r == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not well-formed XML among " << imena.size() << " files";
}

// ---------------------------------------------------------------- fixture snapshots

// A project file with the sections netreel reads and some it does not.
std::string projekt(const std::vector<double>& sirine, const std::vector<double>& dotoki) {
    std::string s = "[TITLE]\npipe network snapshot\n\n[JUNCTIONS]\n;;Name Elev MaxDepth InitDepth\n";
    for (std::size_t j = 0; j < dotoki.size(); ++j) s += oblikuj("%zu\t0\t2\t0.1\t0\t0\n", j + 1);
    s += "\n[CONDUITS]\n";
    for (std::size_t i = 0; i < sirine.size(); ++i) s += oblikuj("%zu\t1\t2\t40\t0.01\t0\t0\t0\t0\n", i + 1);
    s += "\n[XSECTIONS]\n;;Link\tShape\tGeom1\tGeom2\tGeom3\tGeom4\tBarrels\n";
    for (std::size_t i = 0; i < sirine.size(); ++i)
        s += oblikuj("%zu\tCIRCULAR\t%g\t0\t0\t0\t1\n", i + 1, sirine[i]);
    s += "\n[INFLOWS]\n;;Node\tConstituent\tSeries\tType\tMfactor\tSfactor\tBaseline\n";
    for (std::size_t j = 0; j < dotoki.size(); ++j)
        s += oblikuj("%zu\tFLOW\t\"\"\tFLOW\t1\t1\t%g\n", j + 1, dotoki[j]);
    s += "\n[COORDINATES]\n1\t0\t0\n";
    return s;
}

// A report with one reporting period: every object takes 8 lines after its
// block header, the data row last. Link rows: date time flow velocity depth
// percent_full salt.
std::string porocilo(const std::vector<double>& pretok, const std::vector<double>& zalitost, int stVozlov) {
    std::string s = "\n  Test report of a pipe network snapshot\n\n";
    auto blok = [&s](const char* glava, const char* vrsta, int n, const std::function<std::string(int)>& vrstica) {
        s += "\n  *************\n";
        s += glava;
        s += "\n";
        for (int i = 0; i < n; ++i) {
            s += i == 0 ? "  *************\n\n" : "\n\n";
            s += oblikuj("  <<< %s %d >>>\n", vrsta, i + 1);
            s += "  ------------------------------------------------------------------\n";
            s += "                         Flow  Velocity     Depth   Percent       SALT\n";
            s += "  Date        Time        CMS       m/s         m      Full       MG/L\n";
            s += "  ------------------------------------------------------------------\n";
            s += vrstica(i);
        }
    };
    blok("  Node Results", "Node", stVozlov,
         [](int j) { return oblikuj("  01/01/2000  00:05:00  %.3f  0.000  0.%03d  1.000  2.000\n", 0.5, j % 1000); });
    blok("  Link Results", "Link", static_cast<int>(pretok.size()), [&](int i) {
        return oblikuj("  01/01/2000  00:05:00  %.4f  0.500  0.100  %.2f  3.000\n", pretok[i], zalitost[i]);
    });
    s += "\n  Analysis begun on:  Tue Dec 15 08:00:00 2026\n";
    return s;
}

std::string hitrostiBesedilo(const std::vector<double>& h) {
    std::string s;
    for (double v : h) s += oblikuj("%g\n", v);
    return s;
}

// A fake convert that makes the JPEG named and logs its arguments; it fails
// for the picture named in the file "pokvarjen", if there is one.
void lazniConvert(const ZacasnaMapa& m) {
    fs::create_directory(m.pot() / "bin");
    napisiSkripto(m / "bin/convert",
                  "echo \"$@\" >> convert.log\n"
                  "[ -f \"$1\" ] || exit 1\n"
                  "if [ -f pokvarjen ] && [ \"$1\" = \"$(cat pokvarjen)\" ]; then exit 1; fi\n"
                  "echo \"JPEG of $1\" > \"$2\"\n");
}

// The values of snapshot 30k in the full-size fixture set.
struct Posnetek {
    std::vector<double> pretok, zalitost, sirine, dotoki, hitrosti;
};

Posnetek posnetek(int k) {
    Posnetek p;
    for (int i = 0; i < netreel::kStKanalov; ++i) {
        p.pretok.push_back((i % 7 - 3) * 0.5 + k * 0.01);
        p.zalitost.push_back((i * 7) % 101);
        p.sirine.push_back(0.1 + 0.001 * i + 0.0001 * k);
        p.hitrosti.push_back(i % 13 == 0 ? -0.001 : (i % 10) * 0.0101);
    }
    for (int j = 0; j < netreel::kStVozlov; ++j) p.dotoki.push_back(j * 0.25 + k);
    return p;
}

void pisiPosnetek(const ZacasnaMapa& m, int k, const Posnetek& p) {
    const int s = 30 * k;
    zapisi(m / oblikuj("primerfilm%d.inp", s), projekt(p.sirine, p.dotoki));
    zapisi(m / oblikuj("primerfilm%d.rpt", s), porocilo(p.pretok, p.zalitost, static_cast<int>(p.dotoki.size())));
    zapisi(m / oblikuj("hitrosti21%d.dat", s), hitrostiBesedilo(p.hitrosti));
}

// The 11 x 11 grid template and all 51 snapshots.
void pisiCelFilm(const ZacasnaMapa& m) {
    zapisi(m / "osnutek202.svg", osnutek::narediOsnutek(osnutek::vozliMreze(11), osnutek::kanaliMreze(11)));
    for (int k = 0; k < netreel::kMaxSlik; ++k) pisiPosnetek(m, k, posnetek(k));
    lazniConvert(m);
}

// Runs the built netreel in the folder with the fake convert first on PATH.
int zazeniNetreel(const ZacasnaMapa& m, std::string& izpis) {
    const std::string ukaz = "cd '" + m.pot().string() + "' && PATH='" + (m / "bin") + "':\"$PATH\" '" +
                             NETREEL_EXE + "' > izpis.txt";
    const int r = std::system(ukaz.c_str());
    izpis = preberi(m / "izpis.txt");
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

// ---------------------------------------------------------------- colour ramp

struct Barva {
    double h;
    int r, g, b, rezultat;
};

TEST(Pofarbaj, RampAtItsBounds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Barva primeri[] = {
        {0, 0, 0, 255, 0},        {255, 0, 255, 255, 0},    {255.99, 0, 255, 255, 0}, {256, 0, 255, 255, 0},
        {300.7, 0, 255, 211, 0},  {511, 0, 255, 0, 0},      {512, 0, 255, 0, 0},      {600.5, 88, 255, 0, 0},
        {767, 255, 255, 0, 0},    {768, 255, 255, 0, 0},    {1000.9, 255, 23, 0, 0},  {1023, 255, 0, 0, 0},
        {1023.999, 255, 0, 0, 0}, {1024, 255, 0, 0, 1},     {5e9, 255, 0, 0, 1},      {nan, 255, 0, 0, 1},
        // Shrinking conduits stay at the first colour, never below it.
        {-0.5, 0, 0, 255, 0},     {-3, 0, 0, 255, 0},       {-1e300, 0, 0, 255, 0},
    };
    for (const Barva& p : primeri) {
        SCOPED_TRACE(oblikuj("h = %g", p.h));
        int r = -7, g = -7, b = -7;
        ::testing::internal::CaptureStdout();
        const int rez = netreel::pofarbaj(1, &p.h, &r, &g, &b);
        const std::string izpis = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(rez, p.rezultat);
        EXPECT_EQ(izpis, p.rezultat ? "PREHITRO!!!\n" : "");
        EXPECT_EQ(r, p.r);
        EXPECT_EQ(g, p.g);
        EXPECT_EQ(b, p.b);
    }
}

TEST(Pofarbaj, StopsAtTheFirstVelocityTooHigh) {
    const double h[] = {100, 2000, 300, 5000};
    int r[] = {9, 9, 9, 9}, g[] = {9, 9, 9, 9}, b[] = {9, 9, 9, 9};
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(netreel::pofarbaj(4, h, r, g, b), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "PREHITRO!!!\n");  // once
    EXPECT_EQ(g[0], 100);
    EXPECT_EQ(r[1], 255);
    EXPECT_EQ(g[1], 0);
    EXPECT_EQ(r[2], 9);  // later conduits keep what they had
    EXPECT_EQ(b[3], 9);
}

// ---------------------------------------------------------------- readers

TEST(Bralniki, VelocityFileIsScaledAndColoured) {
    // 0.05 x 10000 = 500 gives (0, 255, 11); only the first stKanalov lines
    // are read; a line without a number leaves its conduit as it was.
    std::string besedilo = "0.05\n-0.0003\nx\n1e-2\n";
    for (int i = 0; i < 6; ++i) besedilo += "0.09\n";
    std::vector<double> h(5, 77.0);
    casefiles::Fajl f = tok(besedilo);
    EXPECT_EQ(netreel::preberiHitrosti(5, 10000, f.get(), h.data()), 0);
    EXPECT_EQ(h[0], 500);
    EXPECT_EQ(h[1], -0.0003 * 10000);
    EXPECT_EQ(h[2], 77.0);  // kept, and not scaled a second time
    EXPECT_EQ(h[3], 100);
    EXPECT_EQ(h[4], 0.09 * 10000);
    std::string ostanek;
    ASSERT_TRUE(casefiles::beriVrstico(f.get(), ostanek));  // line 6 is left unread
    EXPECT_EQ(ostanek, "0.09\n");

    std::vector<int> r(5), g(5), b(5);
    EXPECT_EQ(netreel::pofarbaj(5, h.data(), r.data(), g.data(), b.data()), 0);
    EXPECT_EQ((std::vector<int>{r[0], g[0], b[0]}), (std::vector<int>{0, 255, 11}));
    EXPECT_EQ((std::vector<int>{r[1], g[1], b[1]}), (std::vector<int>{0, 0, 255}));

    // A file of 230 lines: 220 are read.
    std::string dolga;
    for (int i = 0; i < 230; ++i) dolga += oblikuj("%d\n", i);
    std::vector<double> vse(230, -1.0);
    casefiles::Fajl f2 = tok(dolga);
    netreel::preberiHitrosti(220, 1, f2.get(), vse.data());
    EXPECT_EQ(vse[219], 219);
    EXPECT_EQ(vse[220], -1.0);
}

TEST(Bralniki, ReportTakesEvery8thLineAfterTheLinkHeader) {
    std::string s = porocilo({1.5, -2.25, 0.125}, {100, 4.99, 50}, 2);
    // A second header restarts the count: the row 8 lines after it is conduit 3's.
    const std::string drugi = "  Link Results\n1\n2\n3\n4\n5\n6\n7\n  01/01/2000 00:05:00 9.5 1 1 77 0\n";
    const std::size_t konec = s.find("  Analysis begun");
    std::vector<double> q(5, -1.0), z(5, -1.0);
    {
        casefiles::Fajl f = tok(s);
        EXPECT_EQ(netreel::preberiRezultateSWMM(5, f.get(), q.data(), z.data()), 0);
        EXPECT_EQ(q, (std::vector<double>{1.5, -2.25, 0.125, -1, -1}));  // the file ends: the rest is kept
        EXPECT_EQ(z, (std::vector<double>{100, 4.99, 50, -1, -1}));
    }
    {
        std::string s2 = s.substr(0, konec) + drugi;
        // Cut the first block after conduit 2, so conduit 3 comes from the second block.
        const std::size_t tretji = s2.find("  <<< Link 3 >>>");
        s2 = s2.substr(0, tretji) + s2.substr(s2.find("  Link Results\n1\n"));
        std::vector<double> q2(3, -1.0), z2(3, -1.0);
        casefiles::Fajl f = tok(s2);
        netreel::preberiRezultateSWMM(3, f.get(), q2.data(), z2.data());
        EXPECT_EQ(q2, (std::vector<double>{1.5, -2.25, 9.5}));
        EXPECT_EQ(z2, (std::vector<double>{100, 4.99, 77}));
    }
}

TEST(Bralniki, ProjectFileWidthsAndInflows) {
    const std::string s =
        "[XSECTIONS]\n"
        ";;Link Shape Geom1\n"
        "\n"
        "1 CIRCULAR 0.5 0 0 0 1\n"
        "short line\n"
        " [INFLOWS] with a blank before it is no header\n"
        "2 CIRCULAR 0.25\n"
        "[INFLOWS]\n"
        "1 FLOW \"\" FLOW 1 1 3.5\n"
        ";2 FLOW \"\" FLOW 1 1 9\n"
        "2 FLOW \"\" FLOW 1 1 -1\n"
        "3 SALT \"\" CONCEN 1 1 0.125 pattern\n"
        "4 FLOW \"\" FLOW 1 1 8\n"
        "[XSECTIONS]\n"
        "3 CIRCULAR 0.75 0 0 0 1\n"
        "4 CIRCULAR 0.875 0 0 0 1\n";
    std::vector<double> w(3, -1.0), d(3, -1.0);
    casefiles::Fajl f = tok(s);
    EXPECT_EQ(netreel::preberiFajlZaSWMM(3, 3, f.get(), w.data(), d.data()), 0);
    // Line " [INFLOWS] ..." holds three tokens but no number in the third place:
    // it uses up conduit 2 and leaves its value.
    EXPECT_EQ(w, (std::vector<double>{0.5, -1.0, 0.25}));
    EXPECT_EQ(d, (std::vector<double>{3.5, -1, 0.125}));
}

// ---------------------------------------------------------------- one frame

// The test network: 8 conduits, 3 nodes.
netreel::Polja polja() {
    netreel::Polja p(8, 3);
    p.pretok = {5, -3, 0, 2.5, 1, -0.001, 4, 4};
    p.zalitost = {50, 98, 5, 4.99, 100, 0, 120, -50};
    p.sirine = {0.05, 0.1, 0.2, 1, 0.0333, 0, 2, 0.5};
    p.dotoki = {1, 0.3, -2};
    return p;
}

const char* const kPretok[] = {
    "       style=\"fill:none;stroke:black;stroke-width:3px;opacity:0.50;\" />\n",
    "       style=\"fill:none;stroke:red;stroke-width:2.6px;\" />\n",
    "       style=\"fill:none;stroke:black;stroke-width:2px;opacity:0.50;\" />\n",
    "       style=\"fill:none;stroke:black;stroke-width:2.5px;opacity:0.20;\" />\n",
    "       style=\"fill:none;stroke:black;stroke-width:2.2px;\" />\n",
    "       style=\"fill:none;stroke:red;stroke-width:2.0002px;opacity:0.20;\" />\n",
    "       style=\"fill:none;stroke:black;stroke-width:2.8px;\" />\n",
    "       style=\"fill:none;stroke:black;stroke-width:2.8px;opacity:0.20;\" />\n",
};
// Grey levels floor(2 (100 - filling)), kept within 0 ... 255.
const char* const kSivina[] = {
    "       style=\"fill:none;stroke:#646464;stroke-width:3px;\" />\n",
    "       style=\"fill:none;stroke:#ff0404;stroke-width:2.6px;\" />\n",
    "       style=\"fill:none;stroke:#bebebe;stroke-width:2px;\" />\n",
    "       style=\"fill:none;stroke:#bebebe;stroke-width:2.5px;\" />\n",
    "       style=\"fill:none;stroke:#000000;stroke-width:2.2px;\" />\n",
    "       style=\"fill:none;stroke:#ffc8c8;stroke-width:2.0002px;\" />\n",
    "       style=\"fill:none;stroke:#000000;stroke-width:2.8px;\" />\n",
    "       style=\"fill:none;stroke:#ffffff;stroke-width:2.8px;\" />\n",
};
// Velocities stored in the file, and the pass-2 lines they give with the widths above.
const double kHitrosti[] = {0.05, 0.01255, -0.001, 0.07005, 0.10235, 0, 0.03005, 0.08005};
const char* const kHitrost[] = {
    "       style=\"fill:none;stroke:#00ff0b;stroke-width:1.5px;\" />\n",
    "       style=\"fill:none;stroke:#007dff;stroke-width:3px;\" />\n",
    "       style=\"fill:none;stroke:#0000ff;stroke-width:6px;\" />\n",
    "       style=\"fill:none;stroke:#bcff00;stroke-width:30px;\" />\n",
    "       style=\"fill:none;stroke:#ff0000;stroke-width:0.999px;\" />\n",
    "       style=\"fill:none;stroke:#0000ff;stroke-width:0px;\" />\n",
    "       style=\"fill:none;stroke:#00ffd3;stroke-width:60px;\" />\n",
    "       style=\"fill:none;stroke:#ffdf00;stroke-width:15px;\" />\n",
};
const char* const kDotok[] = {"0.5", "0.15", "-1"};

std::vector<osnutek::Tocka> maliVozli() { return {{0, 0}, {40, 0}, {40, 40}}; }
std::vector<std::pair<int, int>> maliKanali() { return {{1, 2}, {2, 3}, {1, 3}, {3, 1}, {2, 1}, {3, 2}, {1, 2}, {2, 3}}; }

std::string zamenjaj(std::string s, const std::string& kaj, const std::string& s_cim) {
    const std::size_t i = s.find(kaj);
    if (i == std::string::npos) throw std::runtime_error("marker missing: " + kaj);
    return s.replace(i, kaj.size(), s_cim);
}

// The template with its marked lines replaced as netreel must replace them.
std::string pricakovanaSlika(const std::string& osnutek, bool sivo) {
    const std::string slog = "       style=\"fill:none;stroke:#808080;stroke-width:2px;\" />";
    std::string s = osnutek;
    for (int i = 0; i < 8; ++i) {
        s = zamenjaj(s, slog + oblikuj("<!--P1-%d-->\n", i), sivo ? kSivina[i] : kPretok[i]);
        s = zamenjaj(s, slog + oblikuj("<!--P2-%d-->\n", i), kHitrost[i]);
    }
    for (int j = 0; j < 3; ++j) {
        s = zamenjaj(s, oblikuj("0<!--P3-%d-->\n", j), kDotok[j]);  // no line end
        s = zamenjaj(s, oblikuj("0<!--P4-%d-->\n", j), kDotok[j]);
    }
    return s;
}

TEST(Okvir, RendersOneFrameFromTheSnapshotByteForByte) {
    ZacasnaMapa m;
    osnutek::Moznosti z;
    z.oznake = true;
    const std::string tmpl = osnutek::narediOsnutek(maliVozli(), maliKanali(), z);
    zapisi(m / "osnutek202.svg", tmpl);
    const netreel::Polja vir = polja();
    zapisi(m / "primerfilm0.inp", projekt(vir.sirine, vir.dotoki));
    zapisi(m / "primerfilm0.rpt", porocilo(vir.pretok, vir.zalitost, 3));
    zapisi(m / "hitrosti210.dat",
           hitrostiBesedilo(std::vector<double>(std::begin(kHitrosti), std::end(kHitrosti))));
    lazniConvert(m);

    const char* stara = std::getenv("PATH");
    const std::string staraPot = stara ? stara : "";
    setenv("PATH", ((m / "bin") + ":" + staraPot).c_str(), 1);
    int r;
    {
        VMapi v(m.pot());
        netreel::Polja p(8, 3);
        casefiles::Fajl tabela(std::fopen("tabela.dat", "w"));
        ::testing::internal::CaptureStdout();
        r = netreel::narisiOkvir(0, p, tabela.get());
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    }
    setenv("PATH", staraPot.c_str(), 1);
    ASSERT_EQ(r, 0);

    EXPECT_EQ(preberi(m / "slikafilm0.svg"), pricakovanaSlika(tmpl, false));
    EXPECT_EQ(preberi(m / "slikafilm0TeX.svg"), pricakovanaSlika(tmpl, true));
    EXPECT_EQ(preberi(m / "convert.log"), "slikafilm0.svg slika0.jpg\n");
    EXPECT_TRUE(fs::exists(m / "slika0.jpg"));
    EXPECT_EQ(preberi(m / "tabela.dat"), "5\t-3\t0\t2.5\t1\t-0.001\t4\t4\t\n");
    EXPECT_TRUE(veljavenXML({m / "osnutek202.svg", m / "slikafilm0.svg", m / "slikafilm0TeX.svg"}));
}

TEST(Okvir, ValuesASnapshotDoesNotCoverAreZeroThenKeptFromTheFrameBefore) {
    ZacasnaMapa m;
    osnutek::Moznosti z;
    z.oznake = true;
    zapisi(m / "osnutek202.svg", osnutek::narediOsnutek(maliVozli(), maliKanali(), z));
    const netreel::Polja vir = polja();
    const std::vector<double> hitrosti(std::begin(kHitrosti), std::end(kHitrosti));
    // Frame 0: the report reaches two conduits only.
    zapisi(m / "primerfilm0.inp", projekt(vir.sirine, vir.dotoki));
    zapisi(m / "primerfilm0.rpt", porocilo({5, -3}, {50, 98}, 3));
    zapisi(m / "hitrosti210.dat", hitrostiBesedilo(hitrosti));
    // Frame 1: full report; one cross-section, one inflow and two velocities.
    zapisi(m / "primerfilm30.inp", projekt({0.4}, {6}));
    zapisi(m / "primerfilm30.rpt", porocilo({1, 2, 3, 4, 5, 6, 7, 8}, {100, 100, 100, 100, 100, 100, 100, 100}, 3));
    zapisi(m / "hitrosti2130.dat", hitrostiBesedilo({0, 0}));
    lazniConvert(m);

    const char* stara = std::getenv("PATH");
    const std::string staraPot = stara ? stara : "";
    setenv("PATH", ((m / "bin") + ":" + staraPot).c_str(), 1);
    int r0, r1;
    {
        VMapi v(m.pot());
        netreel::Polja p(8, 3);
        casefiles::Fajl tabela(std::fopen("tabela.dat", "w"));
        r0 = netreel::narisiOkvir(0, p, tabela.get());
        r1 = netreel::narisiOkvir(1, p, tabela.get());
    }
    setenv("PATH", staraPot.c_str(), 1);
    ASSERT_EQ(r0, 0);
    ASSERT_EQ(r1, 0);
    EXPECT_EQ(preberi(m / "tabela.dat"), "5\t-3\t0\t0\t0\t0\t0\t0\t\n1\t2\t3\t4\t5\t6\t7\t8\t\n");
    const std::string slika0 = preberi(m / "slikafilm0.svg");
    // No flow, no filling: a faint 2 px black line.
    EXPECT_NE(slika0.find("       style=\"fill:none;stroke:black;stroke-width:2px;opacity:0.20;\" />\n    <path\n"
                          "       id=\"pretok4\""),
              std::string::npos);
    const std::string slika1 = preberi(m / "slikafilm30.svg");
    EXPECT_NE(slika1.find("       style=\"fill:none;stroke:#0000ff;stroke-width:12px;\" />\n"), std::string::npos);
    EXPECT_NE(slika1.find(kHitrost[7]), std::string::npos);  // conduit 7 as in frame 0
    EXPECT_NE(slika1.find("\n3</text><text"), std::string::npos);
    EXPECT_NE(slika1.find("\n-1</text></g>"), std::string::npos);  // node 2 as in frame 0
}

// Renders a template held in memory; returns the picture and the status.
std::pair<std::string, int> narisi(const std::string& tmpl, bool sivo, const netreel::Polja& p, std::string* izpis = nullptr) {
    casefiles::Fajl vhod = tok(tmpl);
    casefiles::Fajl izhod(std::tmpfile());
    ::testing::internal::CaptureStdout();
    const int r = netreel::narisiSliko(vhod.get(), izhod.get(), sivo, p, "osnutek202.svg");
    const std::string o = ::testing::internal::GetCapturedStdout();
    if (izpis) *izpis = o;
    std::fflush(izhod.get());
    std::rewind(izhod.get());
    std::string s;
    char b[4096];
    std::size_t n;
    while ((n = std::fread(b, 1, sizeof b, izhod.get())) > 0) s.append(b, n);
    return {s, r};
}

netreel::Polja poljaSHitrostmi() {
    netreel::Polja p = polja();
    for (int i = 0; i < 8; ++i) p.hitrosti[i] = kHitrosti[i] * netreel::kFaktorHitrosti;
    netreel::pofarbaj(8, p.hitrosti.data(), p.rdecina.data(), p.zelenina.data(), p.modrina.data());
    return p;
}

TEST(Okvir, LineOf250CharactersCountsAsTwoAndPercentSignsPass) {
    // The long comment replaces two lines of the head: read 199 characters at
    // a time it still takes two lines, and every rewritten line stays in place.
    osnutek::Moznosti z;
    z.oznake = true;
    z.dolgaVrstica = true;
    const std::string tmpl = osnutek::narediOsnutek(maliVozli(), maliKanali(), z);
    ASSERT_NE(tmpl.find(std::string(200, 'x')), std::string::npos);
    ASSERT_NE(tmpl.find("100%"), std::string::npos);
    for (bool sivo : {false, true}) {
        const auto [slika, r] = narisi(tmpl, sivo, poljaSHitrostmi());
        EXPECT_EQ(r, 0);
        EXPECT_EQ(slika, pricakovanaSlika(tmpl, sivo));
    }
}

TEST(Okvir, NegativeWidthAndShortTemplateStopThePicture) {
    osnutek::Moznosti z;
    z.oznake = true;
    const std::string tmpl = osnutek::narediOsnutek(maliVozli(), maliKanali(), z);

    netreel::Polja p = poljaSHitrostmi();
    p.sirine[3] = -0.01;
    auto [slika, r] = narisi(tmpl, false, p);
    EXPECT_EQ(r, netreel::kNapakaSlika);
    // The picture stops before conduit 3's velocity line.
    EXPECT_NE(slika.find(kHitrost[2]), std::string::npos);
    EXPECT_EQ(slika.find("<!--P2-3-->"), std::string::npos);
    EXPECT_EQ(slika.find("</svg>"), std::string::npos);

    // A template that ends inside the node passes gives no complete picture.
    const std::string kratek = tmpl.substr(0, tmpl.find("0<!--P4-1-->"));
    std::string izpis;
    std::tie(slika, r) = narisi(kratek, false, poljaSHitrostmi(), &izpis);
    EXPECT_EQ(r, netreel::kNapakaOsnutek);
    EXPECT_EQ(izpis, "Osnutek je prekratek: osnutek202.svg\n");

    // Ending right after the line that follows the last node is complete.
    const std::string tmpl2 = tmpl.substr(0, tmpl.find("</svg>"));
    std::tie(slika, r) = narisi(tmpl2, false, poljaSHitrostmi());
    EXPECT_EQ(r, 0);
    EXPECT_EQ(slika + "</svg>\n", pricakovanaSlika(tmpl, false));
}

// ---------------------------------------------------------------- the program

TEST(Program, DrawsAll51FramesOfTheGrid) {
    ZacasnaMapa m;
    pisiCelFilm(m);
    std::string izpis;
    ASSERT_EQ(zazeniNetreel(m, izpis), 0);
    EXPECT_EQ(izpis, "");

    std::vector<std::string> svg;
    int jpg = 0;
    for (const auto& e : fs::directory_iterator(m.pot())) {
        const std::string ime = e.path().filename().string();
        if (e.path().extension() == ".svg" && ime != "osnutek202.svg") svg.push_back(e.path().string());
        if (e.path().extension() == ".jpg") ++jpg;
    }
    EXPECT_EQ(svg.size(), 102u);
    EXPECT_EQ(jpg, 51);
    std::string log;
    for (int k = 0; k < 51; ++k) {
        EXPECT_TRUE(fs::exists(m / oblikuj("slika%d.jpg", k))) << k;
        EXPECT_TRUE(fs::exists(m / oblikuj("slikafilm%d.svg", 30 * k))) << k;
        EXPECT_TRUE(fs::exists(m / oblikuj("slikafilm%dTeX.svg", 30 * k))) << k;
        log += oblikuj("slikafilm%d.svg slika%d.jpg\n", 30 * k, k);
    }
    EXPECT_EQ(preberi(m / "convert.log"), log);

    const std::vector<std::string> tabela = vrstice(preberi(m / "tabeliranipretok.dat"));
    ASSERT_EQ(tabela.size(), 52u);
    std::string glava;
    for (int i = 1; i <= 220; ++i) glava += oblikuj("%d\t", i);
    EXPECT_EQ(tabela[0], glava);
    for (int k = 0; k < 51; ++k) {
        const Posnetek p = posnetek(k);
        std::string vrsta;
        for (double q : p.pretok) vrsta += oblikuj("%lg\t", std::strtod(oblikuj("%.4f", q).c_str(), nullptr));
        EXPECT_EQ(tabela[static_cast<std::size_t>(k) + 1], vrsta) << "frame " << k;
    }

    // Frame 50, conduit 0: flow -1.5 + 0.5 = -1, filling 0; a negative velocity,
    // width 0.105; node 1 inflow 50. Lines as the grid template places them.
    const std::vector<std::string> barvna = vrstice(preberi(m / "slikafilm1500.svg"));
    const std::vector<std::string> siva = vrstice(preberi(m / "slikafilm1500TeX.svg"));
    EXPECT_EQ(barvna[32], "       style=\"fill:none;stroke:red;stroke-width:2.2px;opacity:0.20;\" />");
    EXPECT_EQ(siva[32], "       style=\"fill:none;stroke:#ffc8c8;stroke-width:2.2px;\" />");
    EXPECT_EQ(barvna[910 + 6], "       style=\"fill:none;stroke:#0000ff;stroke-width:3.15px;\" />");
    EXPECT_EQ(barvna[910 + 884 + 4].substr(0, 15), "25</text><text ");

    EXPECT_TRUE(veljavenXML(svg));
}

struct Neuspeh {
    const char* ime;
    std::function<void(const ZacasnaMapa&)> pokvari;
    int status;
    std::size_t vrsticTabele;
    std::string izpis;
};

void PrintTo(const Neuspeh& n, std::ostream* os) { *os << n.ime; }

class Napake : public ::testing::TestWithParam<Neuspeh> {};

TEST_P(Napake, EndWithTheirStatusAndKeepEarlierFrames) {
    const Neuspeh& n = GetParam();
    ZacasnaMapa m;
    pisiCelFilm(m);
    n.pokvari(m);
    std::string izpis;
    EXPECT_EQ(zazeniNetreel(m, izpis), n.status);
    EXPECT_EQ(izpis, n.izpis);
    if (n.status != netreel::kNapakaTabela) {
        EXPECT_EQ(vrstice(preberi(m / "tabeliranipretok.dat")).size(), n.vrsticTabele);
    }
    // Frames before the failing one are complete.
    const std::size_t celih = n.vrsticTabele ? n.vrsticTabele - 1 : 0;
    for (std::size_t k = 0; k < celih; ++k) EXPECT_TRUE(fs::exists(m / oblikuj("slika%zu.jpg", k))) << k;
    EXPECT_FALSE(fs::exists(m / oblikuj("slika%zu.jpg", celih + 1)));
}

INSTANTIATE_TEST_SUITE_P(
    Program, Napake,
    ::testing::Values(
        Neuspeh{"ReportMissing", [](const ZacasnaMapa& m) { fs::remove(m / "primerfilm1500.rpt"); }, 2, 51,
                "Ne morem odpreti: primerfilm1500.rpt\n"},
        Neuspeh{"ProjectMissing", [](const ZacasnaMapa& m) { fs::remove(m / "primerfilm60.inp"); }, 1, 3,
                "Ne morem odpreti: primerfilm60.inp\n"},
        Neuspeh{"TemplateMissing", [](const ZacasnaMapa& m) { fs::remove(m / "osnutek202.svg"); }, 3, 1,
                "Ne morem odpreti: osnutek202.svg\n"},
        Neuspeh{"VelocitiesMissing", [](const ZacasnaMapa& m) { fs::remove(m / "hitrosti2130.dat"); }, 3, 2,
                "Ne morem odpreti: hitrosti2130.dat\n"},
        Neuspeh{"VelocityTooHigh",
                [](const ZacasnaMapa& m) {
                    Posnetek p = posnetek(10);
                    p.hitrosti[5] = 0.2;
                    zapisi(m / "hitrosti21300.dat", hitrostiBesedilo(p.hitrosti));
                },
                3, 11, "PREHITRO!!!\n"},
        Neuspeh{"NegativeWidth",
                [](const ZacasnaMapa& m) {
                    Posnetek p = posnetek(3);
                    p.sirine[219] = -0.5;
                    zapisi(m / "primerfilm90.inp", projekt(p.sirine, p.dotoki));
                },
                4, 4, ""},
        Neuspeh{"ConvertFails", [](const ZacasnaMapa& m) { zapisi(m / "pokvarjen", "slikafilm150.svg\n"); }, 1, 6,
                ""},
        Neuspeh{"PictureCannotBeCreated",
                [](const ZacasnaMapa& m) { fs::create_directory(m / "slikafilm120TeX.svg"); }, 4, 5,
                "Ne morem odpreti: slikafilm120TeX.svg\n"},
        Neuspeh{"TemplateTooShort",
                [](const ZacasnaMapa& m) {
                    const std::string t = preberi(m / "osnutek202.svg");
                    zapisi(m / "osnutek202.svg", t.substr(0, t.size() / 2));
                },
                3, 1, "Osnutek je prekratek: osnutek202.svg\n"},
        Neuspeh{"TableCannotBeCreated",
                [](const ZacasnaMapa& m) { fs::create_directory(m / "tabeliranipretok.dat"); }, 5, 0,
                "Ne morem odpreti: tabeliranipretok.dat\n"}),
    [](const ::testing::TestParamInfo<Neuspeh>& i) { return std::string(i.param.ime); });

}  // namespace
