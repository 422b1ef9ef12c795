// The readers of the inflow series, the conduit list, the curves and the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "casefiles.h"
#include "nastavitve.h"
#include "odsek.h"
#include "primeri.h"
#include "profnet.h"
#include "projekt_profilov.h"

namespace {

using primeri::ZacasnaMapa;

std::string ujemiIzpis() {
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// Every setting of a Primer is its key's value in the family's table: the
// table's default without a settings file, the file's value where it gives
// one. The sizes (read from the project file later) are left as they were.
TEST(NastavitvePrimera, IzTabeleKljucevVelikostiOstanejo) {
    auto polja = [](const profnet::Primer& p) {
        return std::vector<std::pair<std::string, double>>{
            {"stFajla", p.stFajla},
            {"stKorakov", p.stKorakov},
            {"naKolikoKorakovSeShrani", p.naKolikoKorakovSeShrani},
            {"fazaShranjevanja", p.fazaShranjevanja},
            {"trajanjeKoraka", p.trajanjeKoraka},
            {"difuzijskaKonstanta", p.difuzijskaKonstanta},
            {"razmerjeVolumnov", p.razmerjeVolumnov},
            {"zacetniKorak", p.zacetniKorak},
            {"casovnaMejaMotorja", p.casovnaMejaMotorja},
            {"ustaljenoResevanje", p.ustaljenoResevanje ? 1.0 : 0.0},
            {"zapriSuheRobove", p.zapriSuheRobove ? 1.0 : 0.0},
            {"tockProfila", p.tockProfila},
            {"vrezovanjeDna", p.vrezovanjeDna ? 1.0 : 0.0},
        };
    };
    ZacasnaMapa m;
    casefiles::Nastavitve n(casefiles::kljuciProfnet());
    // Every key but the rock's, whose values make p.kamnina (below).
    ASSERT_EQ(polja(profnet::Primer()).size(), n.kljuci().size() - casefiles::kljuciKamnine().size());
    EXPECT_EQ(profnet::Primer().kamnina.vrsta, kamnina::Vrsta::halit);
    EXPECT_EQ(profnet::Primer().kamnina.zakon, kamnina::Zakon::prenos);
    EXPECT_EQ(profnet::Primer().kamnina.razmerjeVolumnov, n.stevilo("razmerjeVolumnov"));
    for (const auto& [kljuc, vrednost] : polja(profnet::Primer())) EXPECT_EQ(vrednost, n.stevilo(kljuc)) << kljuc;
    EXPECT_EQ(profnet::Primer().stFajla, 17);

    const std::string datoteka = "stKorakov = 7\ntockProfila = 20\ntrajanjeKoraka = 12.5\n";
    primeri::zapisi(m / "nastavitve.txt", datoteka);
    ASSERT_EQ(n.preberi(m / "nastavitve.txt"), "");
    profnet::Primer p;
    p.steviloLinkov = 3;
    p.steviloVozlov = 4;
    ASSERT_EQ(primeri::vMapi(m.pot(), [&] { return profnet::preberiNastavitvePrimera(p); }), 0);
    for (const auto& [kljuc, vrednost] : polja(p)) EXPECT_EQ(vrednost, n.stevilo(kljuc)) << kljuc;
    EXPECT_EQ(p.stKorakov, 7);
    EXPECT_EQ(p.steviloLinkov, 3);
    EXPECT_EQ(p.steviloVozlov, 4);
    for (const auto& [kljuc, vrednost] : polja(profnet::Primer(n))) EXPECT_EQ(vrednost, n.stevilo(kljuc)) << kljuc;

    // A rock's preset gives D and c_eq; a rock the settings cannot make is
    // refused with the line named.
    primeri::zapisi(m / "nastavitve.txt", "kamnina = limestone\n");
    ASSERT_EQ(primeri::vMapi(m.pot(), [&] { return profnet::preberiNastavitvePrimera(p); }), 0);
    EXPECT_EQ(p.kamnina.vrsta, kamnina::Vrsta::apnenec);
    EXPECT_EQ(p.difuzijskaKonstanta, 1e-9);
    EXPECT_NEAR(p.razmerjeVolumnov, 2 * 36.9e-6, 1e-18);
    EXPECT_TRUE(p.kamnina.pravaStena);
    primeri::zapisi(m / "nastavitve.txt", "kamnina = gypsum\ntemperatura = 12\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(primeri::vMapi(m.pot(), [&] { return profnet::preberiNastavitvePrimera(p); }), 1);
    EXPECT_EQ(ujemiIzpis(),
              "V vrstici 2 datoteke nastavitve.txt (ključ temperatura): c_eq iz temperature in tlaka "
              "CO2 velja le za kamnino limestone.\n");

    // A profile of fewer than five points is refused, naming the settings file.
    primeri::zapisi(m / "nastavitve.txt", "tockProfila = 4\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(primeri::vMapi(m.pot(), [&] { return profnet::preberiNastavitvePrimera(p); }), 1);
    EXPECT_EQ(ujemiIzpis(), "Profil ima v nastavitve.txt premalo točk: tockProfila = 4, najmanj je 5.\n");
}

TEST(PreberiPretoke, BereTokInZastavicoInDeliDolgoVrstico) {
    ZacasnaMapa m;
    primeri::zapisi(m / "tok.dat", "12.5 1\n7.25 0 ostalo se ne bere\n3 0\n4e-3\t2\n");
    std::vector<double> pretoki(4, -1);
    std::vector<int> neTopimo(4, -1);
    EXPECT_EQ(profnet::preberiPretoke(m / "tok.dat", pretoki.data(), neTopimo.data(), 4), 0);
    EXPECT_EQ(pretoki, (std::vector<double>{12.5, 7.25, 3, 4e-3}));
    EXPECT_EQ(neTopimo, (std::vector<int>{1, 0, 0, 2}));

    // A line of 250 characters arrives as two reads of at most 199: the
    // second piece counts as the next step and holds no inflow, so the
    // series is refused there, with the file and the line named.
    std::string dolga = "7.25 0" + std::string(244, ' ') + "\n";
    primeri::zapisi(m / "dolga.dat", "12.5 1\n" + dolga + "3 0\n4e-3\t2\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(profnet::preberiPretoke(m / "dolga.dat", pretoki.data(), neTopimo.data(), 4), 1);
    EXPECT_EQ(ujemiIzpis(), "V vrstici 2 datoteke " + (m / "dolga.dat") +
                                " ni dotoka (število, ne manjše od 0) in zastavice (celo število): " +
                                std::string(244 - 199 + 6, ' ') + "\n");
}

TEST(PreberiPretoke, PrekratkaVrstaInManjkajocaDatoteka) {
    ZacasnaMapa m;
    primeri::zapisi(m / "tok.dat", "1 0\n2 0\n");
    std::vector<double> pretoki(3);
    std::vector<int> neTopimo(3);
    testing::internal::CaptureStdout();
    EXPECT_EQ(profnet::preberiPretoke(m / "tok.dat", pretoki.data(), neTopimo.data(), 3), 1);
    EXPECT_EQ(ujemiIzpis(), "Vrsta dotokov " + (m / "tok.dat") + " ima le 2 vrstic, tek potrebuje 3.\n");
    // More lines than steps: the surplus is not read.
    EXPECT_EQ(profnet::preberiPretoke(m / "tok.dat", pretoki.data(), neTopimo.data(), 1), 0);

    testing::internal::CaptureStdout();
    EXPECT_EQ(profnet::preberiPretoke(m / "ni.dat", pretoki.data(), neTopimo.data(), 1), 1);
    EXPECT_EQ(ujemiIzpis(), "Ne morem odpreti: " + (m / "ni.dat") + "\n");
}

TEST(PreberiOutlete, VozliscaPovezavInKratkaVrstica) {
    ZacasnaMapa m;
    // The header with blanks before it is not a header: the line after it
    // stays outside [CONDUITS].
    const std::string projekt =
        "[TITLE]\n  [CONDUITS]\n9 9 9 9\n\n[CONDUITS]\n;;Name From To Length\n"
        "5 3 4 100 0.01 0 0 0 0\n"
        "\n7\t2\t3\t50\n"
        "8 1 1 1\n"  // beyond steviloLinkov: ignored
        "\n[XSECTIONS]\n1 2\n";
    primeri::zapisi(m / "a.inp", projekt);
    std::vector<int> prvi(3, -1), drugi(3, -1);
    EXPECT_EQ(profnet::preberiOutlete(m / "a.inp", prvi.data(), drugi.data(), 2), 0);
    EXPECT_EQ(prvi, (std::vector<int>{3, 2, -1}));
    EXPECT_EQ(drugi, (std::vector<int>{4, 3, -1}));

    // A data line of two tokens ends the reader with 1, naming the file and the line.
    primeri::zapisi(m / "c.inp", "[CONDUITS]\n5 3 4 100\n5 3\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(profnet::preberiOutlete(m / "c.inp", prvi.data(), drugi.data(), 2), 1);
    EXPECT_EQ(ujemiIzpis(), "V vrstici 3 datoteke " + (m / "c.inp") + " ni imena in dveh vozlišč kanala: 5 3\n");

    testing::internal::CaptureStdout();
    EXPECT_EQ(profnet::preberiOutlete(m / "ni.inp", prvi.data(), drugi.data(), 2), 1);
    EXPECT_EQ(ujemiIzpis(), "Ne morem odpreti: " + (m / "ni.inp") + "\n");
}

// Curves read one after the other on one handle, the way the update step's
// look-ahead position reads them, separated by a blank or a comment line.
TEST(PreberiFajlZaSWMM, KrivuljaZaKrivuljo) {
    ZacasnaMapa m;
    std::vector<primeri::Krivulja> k;
    for (int c = 0; c < 3; ++c)
        k.push_back(primeri::krivulja("C" + std::to_string(c + 1), [c](int i) { return 0.5 + 0.01 * c + 0.0001 * i; }));
    const std::string projekt = "[TITLE]\n   [CURVES]\n;[CURVES]\n\n" + primeri::razdelekKrivulj(k, true) +
                                "[OPTIONS]\nX 1 2 3\n";
    primeri::zapisi(m / "p.inp", projekt);
    casefiles::Fajl f = casefiles::odpri(m / "p.inp", "r");
    std::vector<double> profil(200);
    double zastavica = 0;
    for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(profnet::preberiFajlZaSWMM(f.get(), zastavica, profil.data(), 200), 0) << c;
        for (int i = 0; i < 200; ++i) ASSERT_EQ(profil[i], std::stod(k[c].sirine[i])) << c << " " << i;
        zastavica = 3;  // the caller is now inside [CURVES]
    }
    // No fourth curve: the section ends, the reader runs to the end of the
    // file with nothing stored and says so.
    profil.assign(200, -7);
    EXPECT_EQ(profnet::preberiFajlZaSWMM(f.get(), zastavica, profil.data(), 200), 1);
    EXPECT_EQ(profil[0], -7);
}

TEST(PreberiFajlZaSWMM, PrvaInNaslednjaVrsticaKrivulje) {
    ZacasnaMapa m;
    std::string s = "[CURVES]\nC1 Shape 0 0.5\nC1 0.005 0.6\n";
    for (int i = 2; i < 200; ++i) s += "C1 0.01 1\n";
    primeri::zapisi(m / "p.inp", s);
    casefiles::Fajl f = casefiles::odpri(m / "p.inp", "r");
    std::vector<double> profil(200);
    EXPECT_EQ(profnet::preberiFajlZaSWMM(f.get(), 0, profil.data(), 200), 0);  // ends at the end of the file
    EXPECT_EQ(profil[0], 0.5);
    EXPECT_EQ(profil[1], 0.6);
    EXPECT_EQ(profil[199], 1);
}

// A short curve followed by a blank line does not end the read; the next
// curve's points are counted on, but never stored past the 200th.
TEST(PreberiFajlZaSWMM, KratkaKrivuljaNePiseCezKonec) {
    ZacasnaMapa m;
    std::string s = "[CURVES]\n";
    for (int i = 0; i < 150; ++i) s += "A " + std::to_string(i / 200.0) + " 1\n";
    s += "\n";
    for (int i = 0; i < 200; ++i) s += "B " + std::to_string(i / 200.0) + " 2\n";
    s += "\n";
    primeri::zapisi(m / "p.inp", s);
    casefiles::Fajl f = casefiles::odpri(m / "p.inp", "r");
    std::vector<double> profil(210, -1);
    EXPECT_EQ(profnet::preberiFajlZaSWMM(f.get(), 0, profil.data(), 200), 1);
    EXPECT_EQ(profil[149], 1);
    EXPECT_EQ(profil[150], 2);
    EXPECT_EQ(profil[199], 2);
    for (int i = 200; i < 210; ++i) EXPECT_EQ(profil[i], -1) << i;
}

TEST(PreberiRezultateSWMM, PretvorbeInKorakPo18Vrstic) {
    ZacasnaMapa m;
    primeri::zapisi(m / "r.rpt", primeri::porocilo({"0.1"}, {{5, 0, 0.5}, {-2, 3, 1.25}, {0, -0.5, 0}}));
    casefiles::Fajl f = casefiles::odpri(m / "r.rpt", "r");
    double q = -9, v = -9, h = -9;
    ASSERT_EQ(odsek::preberiRezultateSWMM(f.get(), 0, q, v, h), 0);
    EXPECT_EQ(q, 5.0 / 1000);
    EXPECT_EQ(v, 1e-4);  // velocity 0
    EXPECT_EQ(h, 50);    // depth 0.5 m in profile steps
    ASSERT_EQ(odsek::preberiRezultateSWMM(f.get(), 3, q, v, h), 0);
    EXPECT_EQ(q, 1e-4 - (-2.0 / 1000));  // flow -2: its size and a small extra
    EXPECT_EQ(v, 3);
    EXPECT_EQ(h, 125);
    ASSERT_EQ(odsek::preberiRezultateSWMM(f.get(), 3, q, v, h), 0);
    EXPECT_EQ(q, 1e-4);
    EXPECT_EQ(v, 1e-4 + 0.5);
    EXPECT_EQ(h, 0);
    // No fourth link: the walk reaches the end of the file, leaves the
    // outputs as they were and reports that no row was found.
    q = v = h = -9;
    EXPECT_EQ(odsek::preberiRezultateSWMM(f.get(), 3, q, v, h), 1);
    EXPECT_EQ(q, -9);
    EXPECT_EQ(v, -9);
    EXPECT_EQ(h, -9);
}

TEST(PreberiRezultateSWMM, PorociloBrezPovezav) {
    ZacasnaMapa m;
    primeri::zapisi(m / "r.rpt", primeri::porocilo({"0.1", "0.2"}, {{1, 1, 1}}, true, false));
    casefiles::Fajl f = casefiles::odpri(m / "r.rpt", "r");
    double q = -9, v = -9, h = -9;
    EXPECT_EQ(odsek::preberiRezultateSWMM(f.get(), 0, q, v, h), 1);
    EXPECT_EQ(q, -9);
    EXPECT_EQ(v, -9);
    EXPECT_EQ(h, -9);
}

TEST(PreberiKoncentracijeSWMM, SedmoPoljeVsakegaVozla) {
    ZacasnaMapa m;
    primeri::zapisi(m / "r.rpt", primeri::porocilo({"0.011", "0.5e-2", "0"}, {{1, 1, 1}}));
    casefiles::Fajl f = casefiles::odpri(m / "r.rpt", "r");
    std::vector<double> c(3, -1);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(profnet::preberiKoncentracijeSWMM(f.get(), n, c[n]), 0);
    EXPECT_EQ(c, (std::vector<double>{0.011, 0.005, 0}));
}

// A row cut at the end of the file ("0." of "0.12") or with a value that is
// not a whole finite number is refused (2), the handle left behind it.
TEST(PreberiRezultateSWMM, OdrezanaVrsticaInNekoncnaStevila) {
    ZacasnaMapa m;
    const std::string dobro = primeri::porocilo({"0.1", "0.2"}, {{5, 0.5, 0.12}, {2, 3, 0.12}});
    const std::string zadnja = "  2  3  0.12  0.50\n";
    struct Primer {
        const char* ime;
        std::string vsebina;
    };
    const std::vector<Primer> tabela = {
        {"odrezana", dobro.substr(0, dobro.rfind(zadnja) + 9)},  // "  2  3  0."
        {"nan", dobro.substr(0, dobro.rfind(zadnja)) + "  2  nan  0.12  0.50\n"},
        {"rep", dobro.substr(0, dobro.rfind(zadnja)) + "  2  3  0.12x  0.50\n"},
        {"1e999", dobro.substr(0, dobro.rfind(zadnja)) + "  2  3  1e999  0.50\n"},
    };
    for (const Primer& p : tabela) {
        SCOPED_TRACE(p.ime);
        primeri::zapisi(m / "r.rpt", p.vsebina);
        casefiles::Fajl f = casefiles::odpri(m / "r.rpt", "r");
        double q = -9, v = -9, h = -9;
        std::string slaba;
        ASSERT_EQ(odsek::preberiRezultateSWMM(f.get(), 0, q, v, h), 0);
        EXPECT_EQ(odsek::preberiRezultateSWMM(f.get(), 3, q, v, h, &slaba), 2);
        EXPECT_EQ(slaba.substr(0, 26), "  01/01/2000  00:05:00  2 ");
        const std::string o = casefiles::slabaVrstica(f.get(), "r.rpt", slaba, "pravih števil");
        const int n = 1 + static_cast<int>(std::count(p.vsebina.begin(),
                                                      p.vsebina.begin() + static_cast<long>(p.vsebina.rfind("  01/01")),
                                                      '\n'));
        if (std::string(p.ime) == "odrezana")
            EXPECT_EQ(o, "Datoteka r.rpt je odrezana: vrstica " + std::to_string(n) + " nima konca.");
        else
            EXPECT_EQ(o, "V vrstici " + std::to_string(n) +
                             " datoteke r.rpt ni pravih števil: " + casefiles::brezKonca(slaba));
    }
}

TEST(PreberiKoncentracijeSWMM, NanAliOdrezanaVrsticaNeVelja) {
    ZacasnaMapa m;
    for (const std::string& c : {std::string("nan"), std::string("-inf"), std::string("0.0x")}) {
        SCOPED_TRACE(c);
        primeri::zapisi(m / "r.rpt", primeri::porocilo({"0.011", c}, {{1, 1, 1}}));
        casefiles::Fajl f = casefiles::odpri(m / "r.rpt", "r");
        double k = -1;
        EXPECT_EQ(profnet::preberiKoncentracijeSWMM(f.get(), 0, k), 0);
        EXPECT_EQ(k, 0.011);
        std::string slaba;
        EXPECT_EQ(profnet::preberiKoncentracijeSWMM(f.get(), 1, k, &slaba), 2);
        EXPECT_EQ(k, 0.011);  // left as it was
        EXPECT_NE(slaba.find(c), std::string::npos);
    }
    // The node block cut in its last row.
    const std::string r = primeri::porocilo({"0.011", "0.066"}, {}, true, false);
    primeri::zapisi(m / "r.rpt", r.substr(0, r.rfind("0.066") + 2));
    casefiles::Fajl f = casefiles::odpri(m / "r.rpt", "r");
    double k = -1;
    EXPECT_EQ(profnet::preberiKoncentracijeSWMM(f.get(), 0, k), 0);
    EXPECT_EQ(profnet::preberiKoncentracijeSWMM(f.get(), 1, k), 2);
    EXPECT_EQ(k, 0.011);
}

}  // namespace
