// Tests of `casegen settings DRIVER [DIR]`, the settings in effect for a case
// folder as the scripts around the drivers read them: the shipped folders
// give the key tables' defaults and their sizes, a family's folder its own
// settings and sizes, and the command line and bad files end as they should.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "nastavitve.h"
#include "skupno.h"
#include "zagon_casegen.h"

namespace {

const std::string kIzvor = CASES_SOURCE_DIR;  // the committed cases/

using zagonCasegen::casegen;

// The values of the listing as a shell reads them (`read -r ime je vrednost ostalo`).
std::map<std::string, std::string> vrednosti(const std::string& izpis) {
    std::map<std::string, std::string> v;
    std::istringstream s(izpis);
    for (std::string l; std::getline(s, l);) {
        std::istringstream b(l);
        std::string ime, je, vrednost;
        b >> ime >> je >> vrednost;
        if (je == "=") v[ime] = vrednost;
    }
    return v;
}

}  // namespace

// Each shipped case folder: every key at its default (the case is what the
// defaults describe) and the sizes of its project file.
TEST(Settings, ShippedFoldersGiveTheDefaultsAndTheirSizes) {
    const struct {
        const char* gonilnik;
        const char* mapa;
        const std::vector<casefiles::Kljuc>& kljuci;
        const char* kanalov;
        const char* vozlov;
        const char* krivulj;
        const char* posnetkov;
    } primeri[] = {
        {"profnet", "primer17", casefiles::kljuciProfnet(), "22", "22", "22", "51"},
        {"profchan", "primer12", casefiles::kljuciProfchan(), "15", "16", "15", "4"},
        {"pipenet", "primer21", casefiles::kljuciPipenet(), "220", "121", "0", "51"},
    };
    skupno::ZacasnaMapa t;
    for (const auto& p : primeri) {
        std::string izpis;
        ASSERT_EQ(casegen(std::string("settings ") + p.gonilnik + " " + kIzvor + "/" + p.mapa, izpis, t), 0) << izpis;
        const auto v = vrednosti(izpis);
        EXPECT_EQ(v.at("stFajla"), std::string(p.mapa).substr(6)) << p.gonilnik;
        casefiles::Nastavitve privzete(p.kljuci);
        for (const casefiles::Kljuc& k : p.kljuci) {
            ASSERT_TRUE(v.count(k.ime)) << p.gonilnik << " " << k.ime;
            if (!k.besede.empty() && !std::isnan(k.privzeto)) {
                // A word key: its default word.
                EXPECT_EQ(v.at(k.ime), privzete.beseda(k.ime)) << p.gonilnik << " " << k.ime;
                EXPECT_NE(izpis.find(k.ime + " = " + v.at(k.ime) + "   # default\n"), std::string::npos) << k.ime;
            } else if (std::isnan(k.privzeto)) {
                // A key the rock's preset gives (halite: the shipped model), or
                // none for limestone's temperature and CO2.
                const bool brez = k.ime == "temperatura" || k.ime == "tlakCO2";
                EXPECT_EQ(v.at(k.ime) == "-", brez) << p.gonilnik << " " << k.ime;
                EXPECT_NE(izpis.find(k.ime + " = " + v.at(k.ime) +
                                     (brez ? "   # not given\n" : "   # kamnina halite\n")),
                          std::string::npos)
                    << k.ime;
            } else {
                EXPECT_EQ(std::stod(v.at(k.ime)), privzete.stevilo(k.ime)) << p.gonilnik << " " << k.ime;
                EXPECT_NE(izpis.find(k.ime + " = " + v.at(k.ime) + "   # default\n"), std::string::npos) << k.ime;
            }
        }
        // The shipped model as the rock's keys give it.
        EXPECT_EQ(v.at("kamnina"), "halite");
        EXPECT_EQ(v.at("zakonRaztapljanja"), std::string(p.gonilnik) == "pipenet" ? "linear" : "transport");
        EXPECT_EQ(v.at("enotaSoli"), "volume");
        EXPECT_EQ(v.at("pravaStena"), "0");
        EXPECT_EQ(v.at("kanalov"), p.kanalov) << p.gonilnik;
        EXPECT_EQ(v.at("vozlov"), p.vozlov) << p.gonilnik;
        EXPECT_EQ(v.at("krivulj"), p.krivulj) << p.gonilnik;
        EXPECT_EQ(v.at("posnetkov"), p.posnetkov) << p.gonilnik;
        // Without a folder: the same settings, no sizes.
        std::string brez;
        ASSERT_EQ(casegen(std::string("settings ") + p.gonilnik, brez, t), 0);
        EXPECT_EQ(izpis.substr(0, brez.size()), brez) << p.gonilnik;
        EXPECT_EQ(brez.find("kanalov"), std::string::npos);
    }
}

// A folder of a family, then edited by its user: the values in effect.
TEST(Settings, AFamilysFolderAsItsUserLeftIt) {
    skupno::ZacasnaMapa t;
    std::string izpis;
    const std::string mapa = t / "kanal";
    ASSERT_EQ(casegen("channel " + mapa + " --conduits 3 --case 7 --steps 11 --save-every 5", izpis, t), 0) << izpis;
    ASSERT_EQ(casegen("settings profchan " + mapa, izpis, t), 0) << izpis;
    auto v = vrednosti(izpis);
    EXPECT_EQ(v.at("stFajla"), "7");
    EXPECT_EQ(v.at("stKorakov"), "11");
    EXPECT_EQ(v.at("naKolikoKorakovSeShrani"), "5");
    EXPECT_EQ(v.at("posnetkov"), "3");  // steps 0, 5, 10
    EXPECT_EQ(v.at("kanalov"), "3");
    EXPECT_EQ(v.at("vozlov"), "4");
    EXPECT_EQ(v.at("tockKrivulje"), "200");
    EXPECT_NE(izpis.find("kanalov = 3   # primer7.inp\n"), std::string::npos) << izpis;

    // The user sets the saving phase and the step time anew.
    std::string n = skupno::preberi(mapa + "/nastavitve.txt");
    n += "fazaShranjevanja = 4\ntrajanjeKoraka = 37.5\n";
    skupno::zapisi(mapa + "/nastavitve.txt", n);
    ASSERT_EQ(casegen("settings profchan " + mapa, izpis, t), 0) << izpis;
    v = vrednosti(izpis);
    EXPECT_EQ(v.at("fazaShranjevanja"), "4");
    EXPECT_EQ(v.at("trajanjeKoraka"), "37.5");
    EXPECT_EQ(v.at("posnetkov"), "2");  // steps 4 and 9
}

TEST(Settings, BadCommandLinesAndBadFiles) {
    skupno::ZacasnaMapa t;
    std::string izpis;
    const std::string mapa = t / "c";
    std::filesystem::create_directories(mapa);
    const struct {
        const char* argumenti;  // after "settings"
        const char* nastavitve;
        int status;
        std::string sporocilo;
    } primeri[] = {
        {"", "", 2, "usage: casegen"},
        {"maze", "", 2, "casegen: settings needs profnet, profchan or pipenet, not 'maze'"},
        {"profnet /no/such/folder", "", 2, "casegen: no case folder /no/such/folder"},
        {"profnet C extra", "", 2, "usage: casegen"},
        {"profnet C", "stKorakov = 10\nstKorakov = 12\n", 1,
         "casegen: V vrstici 2 datoteke " + mapa + "/nastavitve.txt je ključ stKorakov drugič (prvič v vrstici 1)"},
        {"pipenet C", "tockProfila = 100\n", 1,
         "casegen: V vrstici 1 datoteke " + mapa + "/nastavitve.txt je neznan ključ tockProfila"},
        {"profnet C", "# the same case, a broken project file\n", 1,
         "casegen: Datoteka " + mapa + "/primer17.inp ima 1 kanalov v [CONDUITS] in 0 prerezov v [XSECTIONS]."},
    };
    skupno::zapisi(mapa + "/primer17.inp", "[CONDUITS]\n1 1 2 100\n");
    for (const auto& p : primeri) {
        skupno::zapisi(mapa + "/nastavitve.txt", p.nastavitve);
        std::string a = p.argumenti;
        if (const auto c = a.find(" C"); c != std::string::npos) a.replace(c, 2, " " + mapa);
        EXPECT_EQ(casegen("settings " + a, izpis, t), p.status) << a << "\n" << izpis;
        EXPECT_EQ(izpis.rfind(p.sporocilo, 0), 0u) << a << "\n" << izpis;
    }
}

TEST(Settings, HelpTellsOfTheVerb) {
    skupno::ZacasnaMapa t;
    std::string izpis;
    ASSERT_EQ(casegen("--help", izpis, t), 0);
    EXPECT_NE(izpis.find("casegen settings profnet|profchan|pipenet [DIR]"), std::string::npos);
}
