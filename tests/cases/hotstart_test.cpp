// The first hot start file of the cases and the generator's own engine runs:
// the project of the long run, the file it leaves, and folder and engine
// names that a shell would take for commands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "casefiles.h"
#include "mreza.h"
#include "pisanje.h"
#include "skupno.h"
#include "zagon.h"

namespace fs = std::filesystem;
using skupno::preberi;
using skupno::vrstice;
using skupno::zapisi;

namespace {

const std::string kIzvor = CASES_SOURCE_DIR;  // the committed cases/

// Every entry under a folder, with its path relative to it.
std::set<std::string> vsebina(const fs::path& mapa) {
    std::set<std::string> s;
    for (const auto& e : fs::recursive_directory_iterator(mapa)) s.insert(fs::relative(e.path(), mapa).string());
    return s;
}

// A stand-in engine: leaves the hot start file that [FILES] SAVE names in
// its working folder and a report; refuses a project that reads a hot start
// file or that does not run two days in one period. Its arguments and
// working folder go to `sled` beside it.
void laznMotor(const fs::path& pot, const std::string& dodatek = "") {
    skupno::napisiSkripto(pot,
                          "printf '%s\\n' \"$PWD\" \"$@\" > \"$(dirname \"$0\")/sled\"\n"
                          "grep -q '^USE' \"$1\" && exit 9\n"
                          "grep -q '^END_DATE  *01/03/2000$' \"$1\" || exit 8\n"
                          "grep -q '^REPORT_STEP  *48:00:00$' \"$1\" || exit 8\n" +
                              dodatek +
                              "ime=$(awk '$1 == \"SAVE\" && $2 == \"HOTSTART\" { print $3 }' \"$1\")\n"
                              "echo \"stanje $1\" > \"$ime\"\n"
                              "echo porocilo > \"$2\"\n");
}

// ---------------------------------------------------------------- the project of the long run

struct Primer {
    int stevilka;
    const char* vrociZagon;
};

class VrociZagon : public ::testing::TestWithParam<Primer> {};

// Every case reads and writes one hot start file; the long run reads none,
// lasts two days in one report period and is otherwise the case's project,
// line for line.
TEST_P(VrociZagon, LongRunDiffersOnlyInLengthAndReadsNoHotStart) {
    const Primer c = GetParam();
    const std::string ime = casefiles::oblikuj("primer%d", c.stevilka);
    const std::string inp = preberi(kIzvor + "/" + ime + "/" + ime + ".inp");
    const auto v = vrstice(inp);
    const std::string use = std::string("USE HOTSTART ") + c.vrociZagon;
    const std::string save = std::string("SAVE HOTSTART ") + c.vrociZagon;
    std::size_t i = 0;
    while (i < v.size() && v[i] != "[FILES]") ++i;
    ASSERT_LT(i + 2, v.size()) << ime << " has no [FILES]";
    EXPECT_EQ(v[i + 1], use);
    EXPECT_EQ(v[i + 2], save);

    std::string vrociZagon;
    const std::string zagon = casegen::projektZaVrociZagon(inp, vrociZagon);
    EXPECT_EQ(vrociZagon, c.vrociZagon);
    const auto z = vrstice(zagon);
    // Line for line: the engine's errors in the long run name the lines of
    // the case's own file; the USE line is a comment.
    ASSERT_EQ(z.size(), v.size());
    std::size_t j = 0;
    for (const std::string& l : v) {
        if (l == use) {
            EXPECT_EQ(z[j], ";" + use);
            ++j;
            continue;
        }
        const std::string kljuc = l.substr(0, l.find(' '));
        if (kljuc == "END_DATE") {
            EXPECT_EQ(z[j], "END_DATE             01/03/2000");
        } else if (kljuc == "END_TIME") {
            EXPECT_EQ(z[j], "END_TIME             00:00:00");
        } else if (kljuc == "REPORT_STEP") {
            EXPECT_EQ(z[j], "REPORT_STEP          48:00:00");
        } else {
            EXPECT_EQ(z[j], l);
        }
        ++j;
    }
}

INSTANTIATE_TEST_SUITE_P(Primeri, VrociZagon,
                         ::testing::Values(Primer{17, "hotstart17"}, Primer{12, "hotstart12"},
                                           Primer{21, "hotstart21"}),
                         [](const auto& i) { return std::string(i.param.vrociZagon); });

TEST(VrociZagonProjekt, RefusesProjectsItCannotLengthen) {
    const std::string dobro =
        "[OPTIONS]\nSTART_DATE 01/01/2000\nSTART_TIME 00:00:00\nEND_DATE 01/01/2000\nEND_TIME 01:30:00\n"
        "REPORT_STEP 01:30:00\n\n[FILES]\nUSE HOTSTART h\nSAVE HOTSTART h\n";
    struct {
        std::string inp;
        bool gre;
    } primeri[] = {
        {dobro, true},
        {std::string(dobro).replace(dobro.find("SAVE"), 4, ";AVE"), false},  // nothing to save
        {std::string(dobro).replace(dobro.find("01/01/2000"), 10, "02/01/2000"), false},
        {std::string(dobro).replace(dobro.find("00:00:00"), 8, "06:00:00"), false},
    };
    for (const auto& p : primeri) {
        std::string ime = "x";
        EXPECT_EQ(casegen::projektZaVrociZagon(p.inp, ime).empty(), !p.gre) << p.inp;
        if (p.gre) {
            EXPECT_EQ(ime, "h");
        }
    }
}

// ---------------------------------------------------------------- the engine run

class Zagon : public ::testing::Test {
protected:
    skupno::ZacasnaMapa tmp_;
};

TEST_F(Zagon, HotStartFileLandsInTheCaseFolderAndNothingElseChanges) {
    const fs::path mapa = tmp_.pot() / "primer";
    fs::create_directory(mapa);
    fs::copy_file(kIzvor + "/primer17/primer17.inp", mapa / "primer17.inp");
    laznMotor(tmp_.pot() / "swmm5");
    ASSERT_EQ(casegen::pisiVrociZagon(mapa.string(), 17, (tmp_.pot() / "swmm5").string()), "");
    EXPECT_EQ(vsebina(mapa), (std::set<std::string>{"primer17.inp", "hotstart17"}));
    EXPECT_EQ(preberi(mapa / "hotstart17"), "stanje primer17.inp\n");
    EXPECT_EQ(preberi(mapa / "primer17.inp"), preberi(kIzvor + "/primer17/primer17.inp"));
    // The engine ran in a folder of its own, on the project's own names.
    const auto sled = vrstice(preberi(tmp_.pot() / "sled"));
    ASSERT_EQ(sled.size(), 4u);
    EXPECT_EQ(fs::path(sled[0]).parent_path(), mapa);
    EXPECT_EQ(sled[1], "primer17.inp");
    EXPECT_EQ(sled[2], "primer17.rpt");
    EXPECT_EQ(sled[3], "primer17.out");
}

// A failed engine run leaves the hot start file that was there untouched and
// says so; so does a run that leaves no hot start file.
TEST_F(Zagon, FailedRunKeepsTheOldHotStartFile) {
    const struct {
        const char* dodatek;
        const char* sporocilo;
    } primeri[] = {
        {"echo pol > hotstart12; exit 3\n", "status 3"},
        {"echo porocilo > \"$2\"; exit 0\n", "no hot start file"},
        {"kill -9 $$\n", "status -1"},
    };
    for (const auto& p : primeri) {
        const fs::path mapa = tmp_.pot() / "primer";
        fs::remove_all(mapa);
        fs::create_directory(mapa);
        fs::copy_file(kIzvor + "/primer12/primer12.inp", mapa / "primer12.inp");
        zapisi(mapa / "hotstart12", "staro\n");
        laznMotor(tmp_.pot() / "swmm5", p.dodatek);
        const std::string napaka = casegen::pisiVrociZagon(mapa.string(), 12, (tmp_.pot() / "swmm5").string());
        EXPECT_NE(napaka.find(p.sporocilo), std::string::npos) << napaka;
        EXPECT_EQ(preberi(mapa / "hotstart12"), "staro\n") << p.dodatek;
    }
}

// An engine run past its time limit is ended (SIGTERM; SIGKILL when it
// ignores that) and reported as such, not as a status of its own.
TEST_F(Zagon, AHangingEngineIsStoppedAtItsLimit) {
    const struct {
        const char* telo;
        int izid;
    } primeri[] = {
        {"exec sleep 60\n", casegen::kCezMejo},
        {"trap '' TERM\nexec sleep 60\n", casegen::kCezMejo},
        {"exit 3\n", 3},
    };
    for (const auto& p : primeri) {
        SCOPED_TRACE(p.telo);
        skupno::napisiSkripto(tmp_.pot() / "motor", p.telo);
        EXPECT_EQ(casegen::pozeni({(tmp_.pot() / "motor").string()}, tmp_.pot().string(), "/dev/null", 1), p.izid);
    }
}

TEST_F(Zagon, MissingProjectOrEngineIsAFailure) {
    EXPECT_NE(casegen::pisiVrociZagon(tmp_.pot().string(), 21, "/bin/true"), "");
    fs::copy_file(kIzvor + "/primer21/primer21.inp", tmp_.pot() / "primer21.inp");
    EXPECT_NE(casegen::pisiVrociZagon(tmp_.pot().string(), 21, (tmp_.pot() / "ni-ga").string()), "");
    EXPECT_FALSE(fs::exists(tmp_.pot() / "hotstart21"));
}

TEST_F(Zagon, ArgumentsReachTheProgramAsTheyAre) {
    const std::string cudno = "a b'c\"d $(touch x) `touch y`; rm -rf *";
    skupno::napisiSkripto(tmp_.pot() / "odmev", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; pwd\n");
    EXPECT_EQ(casegen::pozeni({(tmp_.pot() / "odmev").string(), cudno, ""}, tmp_.pot().string(),
                              (tmp_.pot() / "izpis").string()),
              0);
    EXPECT_EQ(preberi(tmp_.pot() / "izpis"), "[" + cudno + "]\n[]\n" + tmp_.pot().string() + "\n");
    skupno::napisiSkripto(tmp_.pot() / "izhod", "exit 7\n");
    EXPECT_EQ(casegen::pozeni({(tmp_.pot() / "izhod").string()}, tmp_.pot().string(), "/dev/null"), 7);
    EXPECT_EQ(casegen::pozeni({(tmp_.pot() / "ni-ga").string()}, tmp_.pot().string(), "/dev/null"), 127);
    EXPECT_EQ(casegen::pozeni({(tmp_.pot() / "izhod").string()}, (tmp_.pot() / "ni-je").string(), "/dev/null"), 127);
}

// A folder whose name a shell would run (quotes, blanks, $(...)): casegen
// writes the cases, the warm start and the hot start file into it, and
// creates or removes nothing else.
TEST_F(Zagon, FolderNamesAreNeverCommands) {
    const fs::path zunaj = tmp_.pot() / "zunaj";
    fs::create_directory(zunaj);
    zapisi(zunaj / "ostane", "1\n");
    const fs::path mapa = zunaj / "a b'c\"d $(touch x) `touch y`; rm -rf ..";
    // The stand-in engine lives in such a folder too; for the warm start it
    // writes a report with every node and link of the maze.
    const fs::path motorji = zunaj / "m'o \"t $(touch z)";
    fs::create_directories(motorji);
    const casegen::Mreza m = casegen::narediMrezo(21);
    std::string porocilo;
    for (std::size_t n = 1; n <= m.vozli.size(); ++n)
        porocilo += casefiles::oblikuj("  <<< Node %zu >>>\n  JAN-03-2000 00:00:00  0.010  0.000  0.100  1.0  0.000\n",
                                       n);
    for (std::size_t k = 1; k <= m.kanali.size(); ++k)
        porocilo += casefiles::oblikuj("  <<< Link %zu >>>\n  JAN-03-2000 00:00:00  0.020  0.010  0.020  4.0  0.000\n",
                                       k);
    skupno::napisiSkripto(motorji / "swmm5",
                          "case \"$1\" in ogrevanje21.inp) cat > \"$2\" <<'EOF'\n" + porocilo +
                              "EOF\nexit 0 ;; esac\n"
                              "ime=$(awk '$1 == \"SAVE\" && $2 == \"HOTSTART\" { print $3 }' \"$1\")\n"
                              "echo stanje > \"$ime\"; echo porocilo > \"$2\"\n");
    const std::string motor = (motorji / "swmm5").string();
    {
        skupno::VMapi tu(zunaj);
        fs::create_directory(mapa);
        ASSERT_EQ(casegen::pisiPrimer21(mapa.string(), motor), "");
        ASSERT_EQ(casegen::pisiPrimer17(mapa.string()), "");
        ASSERT_EQ(casegen::pisiVrociZagon(mapa.string(), 21, motor), "");
        ASSERT_EQ(casegen::pisiVrociZagon(mapa.string(), 17, motor), "");
    }
    EXPECT_EQ(vsebina(mapa), (std::set<std::string>{"primer21.inp", "osnutek202.svg", "hotstart21", "primer17.inp",
                                                    "primer17.dat", "ograje17.p", "ograje17ser.p", "hotstart17"}));
    std::set<std::string> okoli;
    for (const auto& e : fs::directory_iterator(zunaj)) okoli.insert(e.path().filename().string());
    EXPECT_EQ(okoli, (std::set<std::string>{mapa.filename().string(), motorji.filename().string(), "ostane"}));
    EXPECT_EQ(vsebina(motorji), std::set<std::string>{"swmm5"});
    EXPECT_EQ(preberi(mapa / "hotstart21"), "stanje\n");
    // The warm start took the stand-in's state.
    const std::string toplo = " 5 0.1 0 0";
    int toplih = 0;
    for (const std::string& l : vrstice(preberi(mapa / "primer21.inp")))
        toplih += l.size() > toplo.size() && l.substr(l.size() - toplo.size()) == toplo;
    EXPECT_EQ(toplih, 119);
}

// The program itself, with such a folder on its command line.
TEST_F(Zagon, CasegenTakesTheFolderAsAName) {
    const fs::path zunaj = tmp_.pot() / "zunaj";
    fs::create_directory(zunaj);
    const std::string ime = "a b'c\"d $(touch x)";
    laznMotor(zunaj / "swmm5");
    skupno::VMapi tu(zunaj);
    const std::string casegen = CASEGEN;
    auto pozeni = [&](std::vector<std::string> a) {
        a.insert(a.begin(), casegen);
        return casegen::pozeni(a, zunaj.string(), (tmp_.pot() / "izpis").string());
    };
    EXPECT_EQ(pozeni({"primer12", ime}), 0);
    EXPECT_EQ(pozeni({"hotstart12", ime, "--engine", "swmm5"}), 0) << preberi(tmp_.pot() / "izpis");
    EXPECT_EQ(pozeni({"hotstart12", ime}), 2);  // the engine is needed
    EXPECT_EQ(vsebina(zunaj / ime), (std::set<std::string>{"primer12.inp", "primer12.dat", "film12.p", "hotstart12"}));
    std::set<std::string> okoli;
    for (const auto& e : fs::directory_iterator(zunaj)) okoli.insert(e.path().filename().string());
    EXPECT_EQ(okoli, (std::set<std::string>{ime, "swmm5", "sled"}));
}

}  // namespace
