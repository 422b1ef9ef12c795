/*
 * Checks the reading of "name = value" settings for three families of keys, the counting of
 * sections in a project file, the listing made for scripts and the passing of engine choices
 * through the environment. A Nastavitve starts from one family's key table, preberi lays a file
 * over it and returns an empty string or a message, and celo and stevilo then give the values in
 * effect. izpisNastavitev turns that object, with a Velikosti if there is one, into text, and
 * nastavitveMape does the whole path for a folder. The last two tests change the working directory
 * and environment of the whole process, so they put the directory back after each read and unset
 * the variables at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "nastavitve.h"
#include "skupno.h"

using namespace casefiles;
namespace fs = std::filesystem;

namespace {

// Any index other than 0 and 1 gives the pipenet table, so loops over the families must run
// exactly from 0 to 2 to take each one once.
const std::vector<Kljuc>& druzine(int i) {
    return i == 0 ? kljuciProfnet() : i == 1 ? kljuciProfchan() : kljuciPipenet();
}

}  // namespace

// Without a file, or with only comments, every key keeps the value the
// shipped case was made with.
TEST(Nastavitve, DefaultsAreTheShippedCasesValues) {
    skupno::ZacasnaMapa m;
    Nastavitve a(kljuciProfnet());
    // A settings file that does not exist is no error: the message is empty and the defaults stay.
    EXPECT_EQ(a.preberi(m / "ni.txt"), "");
    EXPECT_EQ(a.celo("stFajla"), 17);
    EXPECT_EQ(a.celo("stKorakov"), 501);
    EXPECT_EQ(a.celo("naKolikoKorakovSeShrani"), 10);
    EXPECT_EQ(a.stevilo("trajanjeKoraka"), 50.0);
    EXPECT_EQ(a.celo("tockProfila"), 200);
    // podano tells a value given in a file from a default, which the value alone cannot show.
    EXPECT_FALSE(a.podano("stKorakov"));

    // Three lines that set nothing: a comment, an empty line and one with only spaces.
    skupno::zapisi(m / "prazna.txt", "# only a comment\n\n   \n");
    Nastavitve b(kljuciProfchan());
    EXPECT_EQ(b.preberi(m / "prazna.txt"), "");
    EXPECT_EQ(b.celo("stFajla"), 12);
    EXPECT_EQ(b.celo("stKorakov"), 15001);
    EXPECT_EQ(b.celo("naKolikoKorakovSeShrani"), 5000);
    EXPECT_EQ(b.stevilo("trajanjeKoraka"), 90.0);

    Nastavitve c(kljuciPipenet());
    EXPECT_EQ(c.celo("stFajla"), 21);
    EXPECT_EQ(c.celo("stKorakov"), 1501);
    EXPECT_EQ(c.stevilo("difuzijskaKonstanta"), 1.5e-9);
    EXPECT_EQ(c.stevilo("alfaEs"), 1.0);
    // tockProfila belongs to other families, not to pipenet. Asking for a key outside the table
    // throws, so a misspelt name in a program cannot pass as a zero.
    EXPECT_THROW(c.stevilo("tockProfila"), std::out_of_range);
}

TEST(Nastavitve, FileOverridesWhatItNamesAndNothingElse) {
    skupno::ZacasnaMapa m;
    // Each line has its own form: spaces around the equals sign or none, indentation, a comment
    // after the value, a carriage return before the line end, a negative zero, and no line end at
    // all.
    skupno::zapisi(m / "n.txt",
                   "# a longer channel\n"
                   "stFajla = 40\n"
                   "  stKorakov=300   # fewer steps\n"
                   "trajanjeKoraka = 1.5e2\r\n"
                   "fazaShranjevanja = -0\n"
                   "razmerjeVolumnov = 0");  // last line without its end
    Nastavitve n(kljuciProfchan());
    EXPECT_EQ(n.preberi(m / "n.txt"), "");
    EXPECT_EQ(n.celo("stFajla"), 40);
    EXPECT_EQ(n.celo("stKorakov"), 300);
    // The carriage return must be dropped before the number is parsed, because text left after a
    // number is refused, as "5s" is in the next test.
    EXPECT_EQ(n.stevilo("trajanjeKoraka"), 150.0);
    // "-0" counts as 0 and passes the "not less than 0" rule that refuses -1.
    EXPECT_EQ(n.celo("fazaShranjevanja"), 0);
    // A zero given in the file replaces the default 0.166; it is not taken as "not given".
    EXPECT_EQ(n.stevilo("razmerjeVolumnov"), 0.0);
    EXPECT_EQ(n.celo("naKolikoKorakovSeShrani"), 5000);
    EXPECT_TRUE(n.podano("stKorakov"));
    EXPECT_FALSE(n.podano("naKolikoKorakovSeShrani"));
}

// Every bad line is refused with the file, the line and what is wrong.
TEST(Nastavitve, BadLinesAreRefusedWithTheLineNamed) {
    const struct {
        const char* vsebina;
        const char* sporocilo;
    } primeri[] = {
        {"stKorakov = 10\nkorakov = 5\n", "V vrstici 2 datoteke n.txt je neznan ključ korakov: korakov = 5"},
        {"alfaEs = 2\n", "V vrstici 1 datoteke n.txt je neznan ključ alfaEs: alfaEs = 2"},
        {"stKorakov 10\n", "V vrstici 1 datoteke n.txt ni oblike ime = vrednost: stKorakov 10"},
        {"= 10\n", "V vrstici 1 datoteke n.txt ni oblike ime = vrednost: = 10"},
        {"st Korakov = 10\n", "V vrstici 1 datoteke n.txt ni oblike ime = vrednost: st Korakov = 10"},
        {"stKorakov = 10.5\n", "V vrstici 1 datoteke n.txt ni celega števila za stKorakov: stKorakov = 10.5"},
        {"stKorakov = 1e3\n", "V vrstici 1 datoteke n.txt ni celega števila za stKorakov: stKorakov = 1e3"},
        {"stKorakov =\n", "V vrstici 1 datoteke n.txt ni celega števila za stKorakov: stKorakov ="},
        {"stKorakov = 99999999999\n",
         "V vrstici 1 datoteke n.txt ni celega števila za stKorakov: stKorakov = 99999999999"},
        {"trajanjeKoraka = 5s\n",
         "V vrstici 1 datoteke n.txt ni končnega števila za trajanjeKoraka: trajanjeKoraka = 5s"},
        {"trajanjeKoraka = nan\n",
         "V vrstici 1 datoteke n.txt ni končnega števila za trajanjeKoraka: trajanjeKoraka = nan"},
        {"trajanjeKoraka = 1e999\n",
         "V vrstici 1 datoteke n.txt ni končnega števila za trajanjeKoraka: trajanjeKoraka = 1e999"},
        {"stKorakov = 0\n", "V vrstici 1 datoteke n.txt ni vrednosti za stKorakov, ki je večja od 0: stKorakov = 0"},
        {"fazaShranjevanja = -1\n",
         "V vrstici 1 datoteke n.txt ni vrednosti za fazaShranjevanja, ki ni manjša od 0: fazaShranjevanja = -1"},
        {"\n\nstKorakov = 3\nstKorakov = 4\n",
         "V vrstici 4 datoteke n.txt je ključ stKorakov drugič (prvič v vrstici 3): stKorakov = 4"},
    };
    for (const auto& p : primeri) {
        skupno::ZacasnaMapa m;
        // The file is written and read by its bare name, so the messages can be compared whole,
        // without the temporary folder's path. v is declared after m and so is destroyed before
        // it.
        skupno::VMapi v(m.pot());
        skupno::zapisi("n.txt", p.vsebina);
        Nastavitve n(kljuciProfnet());
        EXPECT_EQ(n.preberi("n.txt"), p.sporocilo) << p.vsebina;
    }
}

TEST(Nastavitve, HelpListsEveryKeyWithItsDefault) {
    for (int i = 0; i < 3; ++i) {
        const std::string opis = opisKljucev(druzine(i));
        // The spaces on both sides keep a name from being found inside a longer one.
        for (const Kljuc& k : druzine(i)) EXPECT_NE(opis.find("  " + k.ime + " "), std::string::npos) << k.ime;
    }
    // The name is padded so that the equals signs line up, and the default 1.5e-9 is printed with
    // a two-digit exponent.
    EXPECT_NE(opisKljucev(kljuciPipenet()).find("difuzijskaKonstanta      = 1.5e-09"), std::string::npos);
}

TEST(Velikosti, CountsTheSectionsOfAProjectFile) {
    skupno::ZacasnaMapa m;
    // Lines starting with ";;" and empty lines must not be counted, and [INFLOWS] adds to none of
    // the sizes. The first line of each curve has the extra word Shape but is still a point.
    skupno::zapisi(m / "p.inp",
                   "[JUNCTIONS]\n;;Name Elev\n1 10 3\n2 9 3\n\n[OUTFALLS]\n3 8 FREE NO\n"
                   "[CONDUITS]\n;;c\n1 1 2 100\n2 2 3 100\n[XSECTIONS]\n1 CUSTOM 1 C1\n2 CUSTOM 1 C2\n"
                   "[CURVES]\nC1 Shape 0 0.1\nC1 0.5 0.2\nC1 1 0.1\nC2 Shape 0 0.1\nC2 0.5 0.3\nC2 1 0.1\n"
                   "[INFLOWS]\n1 FLOW \"\" FLOW 1 1 0.5\n");
    Velikosti v;
    ASSERT_EQ(preberiVelikosti(m / "p.inp", v), "");
    EXPECT_EQ(v.kanalov, 2);
    EXPECT_EQ(v.prerezov, 2);
    // Two junctions and one outfall: both sections count as nodes.
    EXPECT_EQ(v.vozlov, 3);
    EXPECT_EQ(v.krivulj, 2);
    // Points of one curve, not of all: the six lines of [CURVES] are two curves of three points.
    EXPECT_EQ(v.tockKrivulje, 3);
}

TEST(Velikosti, SectionsThatDisagreeAreRefused) {
    skupno::ZacasnaMapa m;
    skupno::zapisi(m / "a.inp", "[CONDUITS]\n1 1 2 100\n2 2 3 100\n[XSECTIONS]\n1 CIRCULAR 1\n");
    Velikosti v;
    EXPECT_EQ(preberiVelikosti(m / "a.inp", v),
              "Datoteka " + (m / "a.inp") + " ima 2 kanalov v [CONDUITS] in 1 prerezov v [XSECTIONS].");
    // With neither conduits nor cross-sections the first check holds as 0 = 0, so the curves are
    // reached: C1 has 2 points and C2 has 3. v is used again after a refusal, and the counts 2 and
    // 1 of the first file must not carry over.
    skupno::zapisi(m / "b.inp", "[CURVES]\nC1 Shape 0 0.1\nC1 1 0.1\nC2 Shape 0 0.1\nC2 0.5 0.3\nC2 1 0.1\n");
    EXPECT_EQ(preberiVelikosti(m / "b.inp", v),
              "Datoteka " + (m / "b.inp") + " ima krivulje različnih dolžin: 2. krivulja ima 3 točk, 1. pa 2.");
    // Unlike a settings file, a project file that cannot be opened is an error for
    // preberiVelikosti.
    EXPECT_NE(preberiVelikosti(m / "ni.inp", v).find("ni mogoče odpreti"), std::string::npos);
}

// The shipped cases are what the compiled sizes were.
TEST(Velikosti, ShippedCases) {
    const struct {
        const char* ime;
        int kanalov, vozlov, tock;
    } primeri[] = {
        {"primer17/primer17.inp", 22, 22, 200},
        {"primer12/primer12.inp", 15, 16, 200},
        {"primer21/primer21.inp", 220, 121, 0},
    };
    for (const auto& p : primeri) {
        Velikosti v;
        // An unreadable case ends the test here, since its counts would mean nothing.
        ASSERT_EQ(preberiVelikosti(std::string(CASES_DIR) + "/" + p.ime, v), "");
        EXPECT_EQ(v.kanalov, p.kanalov) << p.ime;
        EXPECT_EQ(v.vozlov, p.vozlov) << p.ime;
        EXPECT_EQ(v.tockKrivulje, p.tock) << p.ime;
        // A case with curve points has one curve for each conduit, as 22 for primer17; primer21
        // has no points and so no curves.
        EXPECT_EQ(v.krivulj, p.tock ? p.kanalov : 0) << p.ime;
    }
}

// ---------------------------------------------------------------- the settings for scripts

// The lines of a text.
static std::vector<std::string> vrsticeBesedila(const std::string& s) {
    std::vector<std::string> v;
    std::istringstream t(s);
    // getline drops the line end and gives no empty piece after the last one, so "a\nb\n" and
    // "a\nb" both become two lines.
    for (std::string l; std::getline(t, l);) v.push_back(l);
    return v;
}

// Every key of the family in table order, then posnetkov; a value that a
// script reads back is the double in effect (not one rounded to six digits
// as "%g" would), whole keys as integers; the source of each value.
TEST(IzpisNastavitev, EveryKeyWithTheValueInEffectAndWhereItComesFrom) {
    skupno::ZacasnaMapa m;
    skupno::zapisi(m / "n.txt",
                   "# own\n"
                   "stKorakov = 11\n"
                   "trajanjeKoraka = 0.30000000000000004\n"
                   "difuzijskaKonstanta = 1.25e-9\n"
                   "naKolikoKorakovSeShrani = 4\n"
                   "fazaShranjevanja = 3\n");
    Nastavitve n(kljuciProfchan());
    ASSERT_EQ(n.preberi(m / "n.txt"), "");
    EXPECT_EQ(n.vrstica("trajanjeKoraka"), 3);
    // Lines are numbered from 1, so 0 is free to mean that the key was not in the file.
    EXPECT_EQ(n.vrstica("stFajla"), 0);
    // The null pointer leaves the sizes out. The listing calls the source nastavitve.txt even
    // though the file read here is n.txt, so that name does not come from the path given to
    // preberi.
    const std::vector<std::string> v = vrsticeBesedila(izpisNastavitev(n, nullptr, ""));
    const std::vector<std::string> pricakovano = {
        "stFajla = 12   # default", "stKorakov = 11   # nastavitve.txt, line 2",
        "naKolikoKorakovSeShrani = 4   # nastavitve.txt, line 5", "fazaShranjevanja = 3   # nastavitve.txt, line 6",
        "trajanjeKoraka = 0.30000000000000004   # nastavitve.txt, line 3",
        "difuzijskaKonstanta = 1.25e-09   # nastavitve.txt, line 4", "razmerjeVolumnov = 0.166   # default",
        "zacetniKorak = 0   # default", "casovnaMejaMotorja = 0   # default", "ustaljenoResevanje = 0   # default",
        "zapriSuheRobove = 0   # default", "tockProfila = 200   # default", "vrezovanjeDna = 0   # default",
        // The rock: the shipped halite, its constants from its preset.
        "kamnina = halite   # default", "zakonRaztapljanja = transport   # kamnina halite",
        "molskiVolumen = 27   # kamnina halite", "molskaMasa = 58.44   # kamnina halite",
        "ravnoteznaKoncentracija = 6148.148148148149   # kamnina halite", "temperatura = -   # not given",
        "tlakCO2 = -   # not given", "hitrostnaKonstanta = 6148.148148148149   # kamnina halite",
        "pragPreklopa = 0.9   # kamnina halite", "redPreklopa = 4   # kamnina halite",
        "enotaSoli = volume   # kamnina halite", "enotaCasa = s   # kamnina halite",
        "pravaStena = 0   # kamnina halite", "mejnaPlastPoD = 0   # kamnina halite", "viskoznost = 1e-06   # default",
        "posnetkov = 2   # saving steps of the run",  // of the steps 0 ... 10, 3 and 7
    };
    // Compares the order as well as the text, so a key added to or moved in the table needs the
    // same change in the list above.
    EXPECT_EQ(v, pricakovano);
    // Each value of a key with a default of its own reads back as the double
    // in effect (the word keys and the rock's preset values stand above).
    for (const Kljuc& k : n.kljuci()) {
        // Without this flag a key missing from the listing would go unnoticed, as the inner loop
        // would simply match nothing.
        bool najden = false;
        for (const std::string& l : v)
            if (l.rfind(k.ime + " = ", 0) == 0) {
                najden = true;
                // Word keys cannot go through std::stod, which throws on text such as "halite" or
                // "-". A NaN default marks a key without a number of its own. For the rest, +3
                // skips " = " and stod stops at the spaces before the source note: "stKorakov = 11
                // # ..." gives 11.
                if (k.besede.empty() && !std::isnan(k.privzeto))
                    EXPECT_EQ(std::stod(l.substr(k.ime.size() + 3)), n.stevilo(k.ime)) << l;
            }
        EXPECT_TRUE(najden) << k.ime;
    }
}

TEST(IzpisNastavitev, SizesFollowTheSettings) {
    Nastavitve n(kljuciPipenet());
    // Filled by hand, with no project file read; krivulj and tockKrivulje are left as constructed
    // and must be listed as 0. prerezov is set but has no line in the listing.
    Velikosti v;
    v.kanalov = 24;
    v.prerezov = 24;
    v.vozlov = 16;
    const std::string s = izpisNastavitev(n, &v, "primer41.inp");
    const std::string konec =
        "posnetkov = 51   # saving steps of the run\n"
        "kanalov = 24   # primer41.inp\n"
        "vozlov = 16   # primer41.inp\n"
        "krivulj = 0   # primer41.inp\n"
        "tockKrivulje = 0   # primer41.inp\n";
    // A listing shorter than the expected end would make the unsigned subtraction below wrap
    // round, and substr would throw.
    ASSERT_GE(s.size(), konec.size());
    EXPECT_EQ(s.substr(s.size() - konec.size()), konec);
    // The line ends on both sides make this match a whole line, not a part of one.
    EXPECT_NE(s.find("\nfaktorPretoka = 0.2   # default\n"), std::string::npos);
}

// A folder: its settings file and the project file of its case number; the
// defaults and no sizes without them; the readers' messages naming the file.
TEST(NastavitveMape, ReadsTheFolderOfACase) {
    skupno::ZacasnaMapa m;
    // Two curves of two points each, so the rows below can expect krivulj = 2 and tockKrivulje =
    // 2.
    const std::string projekt =
        "[JUNCTIONS]\n1 10 3\n2 9 3\n[OUTFALLS]\n3 8 FREE NO\n"
        "[CONDUITS]\n1 1 2 100\n2 2 3 100\n[XSECTIONS]\n1 CUSTOM 1 C1\n2 CUSTOM 1 C2\n"
        "[CURVES]\nC1 Shape 0 0.1\nC1 0.5 0.2\nC2 Shape 0 0.1\nC2 0.5 0.3\n";
    // stFajla chooses the project: the default 17 looks for primer17.inp, 30 for primer30.inp. In
    // the fourth row only primer17.inp exists while the number is 30, so the listing has no sizes
    // and there is no error. faktorPretoka is a pipenet key, so the profnet table used below
    // refuses it.
    const struct {
        const char* opis;
        const char* nastavitve;  // nullptr: no file
        const char* ime;         // project file written ("" none)
        const char* vsebina;     // its text (nullptr: the two-conduit project)
        const char* vIzpisu;     // a line the listing holds ("" when an error is expected)
        bool velikosti;          // the listing has the sizes
        const char* napaka;      // the start of the message after "<folder>/"
    } primeri[] = {
        {"no files: defaults", nullptr, "", nullptr, "stFajla = 17   # default", false, ""},
        {"the default case's project", nullptr, "primer17.inp", nullptr, "kanalov = 2   # primer17.inp", true, ""},
        {"its own number", "stFajla = 30\n", "primer30.inp", nullptr, "krivulj = 2   # primer30.inp", true, ""},
        {"its number, another's project", "stFajla = 30\n", "primer17.inp", nullptr,
         "stFajla = 30   # nastavitve.txt, line 1", false, ""},
        {"points of the curves", "stFajla = 30\n", "primer30.inp", nullptr, "tockKrivulje = 2   # primer30.inp", true,
         ""},
        {"a bad line", "stFajla = 30\nstKorakov = 1e3\n", "primer30.inp", nullptr, "", false, "V vrstici 2 datoteke "},
        {"a key of another family", "faktorPretoka = 1\n", "", nullptr, "", false, "V vrstici 1 datoteke "},
        {"a project whose sections disagree", nullptr, "primer17.inp", "[CONDUITS]\n1 1 2 100\n", "", false,
         "Datoteka "},
    };
    int i = 0;
    for (const auto& p : primeri) {
        // Each row gets a folder of its own, c0, c1 and so on, so that no row finds the files of
        // an earlier one.
        const std::string mapa = m / ("c" + std::to_string(i++));
        fs::create_directories(mapa);
        if (p.nastavitve) skupno::zapisi(mapa + "/nastavitve.txt", p.nastavitve);
        if (*p.ime) skupno::zapisi(mapa + "/" + p.ime, p.vsebina ? p.vsebina : projekt);
        std::string izpis;
        const std::string napaka = nastavitveMape(kljuciProfnet(), mapa, izpis);
        if (*p.napaka) {
            // rfind from position 0 tests only the start of the message; the folder's path in it
            // shows that the reader was given the full name.
            EXPECT_EQ(napaka.rfind(std::string(p.napaka) + mapa + "/", 0), 0u) << p.opis << ": " << napaka;
            // On an error the caller gets no half-made listing.
            EXPECT_EQ(izpis, "") << p.opis;
            continue;
        }
        EXPECT_EQ(napaka, "") << p.opis;
        const std::vector<std::string> v = vrsticeBesedila(izpis);
        EXPECT_NE(std::find(v.begin(), v.end(), p.vIzpisu), v.end()) << p.opis << ":\n" << izpis;
        EXPECT_EQ(izpis.find("kanalov = ") != std::string::npos, p.velikosti) << p.opis;
    }
    // Without a folder: the defaults alone.
    std::string izpis;
    EXPECT_EQ(nastavitveMape(kljuciPipenet(), "", izpis), "");
    // Compared with settings that have read nothing instead of a fixed text, so a changed default
    // needs no edit here.
    EXPECT_EQ(izpis, izpisNastavitev(Nastavitve(kljuciPipenet()), nullptr, ""));
}

// The steady solve is the run's choice: the settings set the engine's
// environment variable for every family (1) or clear it (0, the default,
// also over a value the shell gave); any other value is refused.
TEST(Nastavitve, SteadySolveSetsTheEnginesEnvironment) {
    const struct {
        const char* vsebina;
        bool uspeh;
        const char* okolje;  // SWMM5_STEADY_SOLVE afterwards (nullptr: not set)
    } primeri[] = {
        {"ustaljenoResevanje = 1\n", true, "1"},
        {"ustaljenoResevanje = 0\n", true, nullptr},
        {"# nothing\n", true, nullptr},
        {"ustaljenoResevanje = 2\n", false, "stale"},
        {"ustaljenoResevanje = 0.5\n", false, "stale"},
    };
    // preberiNastavitve takes no path, so each case has to be run from inside its own folder.
    const fs::path prej = fs::current_path();
    for (int d = 0; d < 3; ++d)
        for (const auto& p : primeri) {
            skupno::ZacasnaMapa m;
            skupno::zapisi(m / kImeNastavitev, p.vsebina);
            ::setenv("SWMM5_STEADY_SOLVE", "stale", 1);
            fs::current_path(m.pot());
            Nastavitve n(druzine(d));
            const bool uspeh = preberiNastavitve(n);
            // Back before the checks and before m is destroyed at the end of the pass, so the
            // process does not stand in a folder that is going away.
            fs::current_path(prej);
            EXPECT_EQ(uspeh, p.uspeh) << d << ": " << p.vsebina;
            // The "stale" set before the read tells three outcomes apart: "1" is set, null is
            // cleared, and "stale" is left alone after a refusal.
            const char* v = std::getenv("SWMM5_STEADY_SOLVE");
            if (p.okolje) {
                EXPECT_STREQ(v, p.okolje) << d << ": " << p.vsebina;
            } else {
                EXPECT_EQ(v, nullptr) << d << ": " << p.vsebina;
            }
        }
    ::unsetenv("SWMM5_STEADY_SOLVE");
}

// Every choice of the engine in the settings is passed the same way: 1 sets
// its variable, 0 clears it, any other value is refused and leaves it.
TEST(Nastavitve, EngineChoicesSetTheEnginesEnvironment) {
    // An assertion that stops the test, because the next lines read entry 1 and must not go past
    // the end of the table.
    ASSERT_EQ(std::size(kIzbireMotorja), 2u);
    EXPECT_STREQ(kIzbireMotorja[1].kljuc, "zapriSuheRobove");
    EXPECT_STREQ(kIzbireMotorja[1].spremenljivka, "SWMM5_SHUT_DRY_LIPS");
    const fs::path prej = fs::current_path();
    for (const IzbiraMotorja& izbira : kIzbireMotorja) {
        const std::string kljuc = izbira.kljuc;
        // Built anew for each choice, since the texts contain its key; with three families and
        // five rows that is 15 reads per choice.
        const struct {
            std::string vsebina;
            bool uspeh;
            const char* okolje;  // the variable afterwards (nullptr: not set)
        } primeri[] = {
            {kljuc + " = 1\n", true, "1"},      {kljuc + " = 0\n", true, nullptr},   {"# nothing\n", true, nullptr},
            {kljuc + " = 2\n", false, "stale"}, {kljuc + " = -1\n", false, "stale"},
        };
        for (int d = 0; d < 3; ++d)
            for (const auto& p : primeri) {
                skupno::ZacasnaMapa m;
                skupno::zapisi(m / kImeNastavitev, p.vsebina);
                // All the variables get the old value, not only the one under test, or the check
                // that the other is cleared would pass without anything being done.
                for (const IzbiraMotorja& i : kIzbireMotorja) ::setenv(i.spremenljivka, "stale", 1);
                fs::current_path(m.pot());
                Nastavitve n(druzine(d));
                const bool uspeh = preberiNastavitve(n);
                fs::current_path(prej);
                EXPECT_EQ(uspeh, p.uspeh) << d << ": " << p.vsebina;
                const char* v = std::getenv(izbira.spremenljivka);
                if (p.okolje) {
                    EXPECT_STREQ(v, p.okolje) << d << ": " << p.vsebina;
                } else {
                    EXPECT_EQ(v, nullptr) << d << ": " << p.vsebina;
                }
                // The other choice, not given, is cleared on success.
                for (const IzbiraMotorja& i : kIzbireMotorja) {
                    // This compares addresses, not text. It works because both entries come from
                    // the same table, so a variable's pointer equals itself. After a refusal the
                    // other variable is not checked.
                    if (i.spremenljivka != izbira.spremenljivka && uspeh) {
                        EXPECT_EQ(std::getenv(i.spremenljivka), nullptr) << d << ": " << p.vsebina;
                    }
                }
            }
    }
    // The environment belongs to the whole process, so a value left here would reach any test run
    // after this one.
    for (const IzbiraMotorja& i : kIzbireMotorja) ::unsetenv(i.spremenljivka);
}
