// The step cycle: what runs in which order, what it prints, which status
// each failure ends with; the copies of a saving step; the case's file names.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "casefiles.h"
#include "cikel.h"
#include "skupno.h"

namespace {

using skupno::preberi;
using skupno::zapisi;

TEST(FajliPrimera, ImenaIzPrimerjaInStevilke) {
    struct Primer {
        int stFajla;
        const char* osnovaPretokov;
        const char* originput;
        const char* SWMMinput;
        const char* SWMMreport;
        const char* SWMMoutput;
        const char* pretokiInput;
    };
    const Primer tabela[] = {
        {17, "primer", "primer17.inp", "primer17vmes.inp", "primer17.rpt", "primer17.out", "primer17.dat"},
        {12, "primer", "primer12.inp", "primer12vmes.inp", "primer12.rpt", "primer12.out", "primer12.dat"},
        {21, "primer10000", "primer21.inp", "primer21vmes.inp", "primer21.rpt", "primer21.out", "primer1000021.dat"},
        {0, "primer", "primer0.inp", "primer0vmes.inp", "primer0.rpt", "primer0.out", "primer0.dat"},
    };
    for (const Primer& p : tabela) {
        SCOPED_TRACE(p.stFajla);
        const casefiles::FajliPrimera f = casefiles::fajliPrimera(p.stFajla, p.osnovaPretokov);
        EXPECT_EQ(f.originput, p.originput);
        EXPECT_EQ(f.SWMMinput, p.SWMMinput);
        EXPECT_EQ(f.SWMMreport, p.SWMMreport);
        EXPECT_EQ(f.SWMMoutput, p.SWMMoutput);
        EXPECT_EQ(f.pretokiInput, p.pretokiInput);
    }
    EXPECT_EQ(casefiles::fajliPrimera(17).pretokiInput, "primer17.dat");
}

// From the start of a run on, a write past the file-size limit is an error
// the program reports, not a signal that kills it.
TEST(FajliPrimera, ZacetekTekaNeUmreObMejiVelikosti) {
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(casefiles::zacniTek(12).originput, "primer12.inp");
    struct sigaction s {};
    ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &s), 0);
    EXPECT_EQ(s.sa_handler, SIG_IGN);
}

// A case folder with a fake engine: every engine run, update step, saving
// step and ending is logged in order to dnevnik.txt. The engine writes the
// report unless its run is in `neuspeh` (a list of run numbers from 1), where
// it ends with status 1.
struct Tek {
    skupno::ZacasnaMapa m;
    skupno::VMapi v{m.pot()};
    casefiles::FajliPrimera f = casefiles::fajliPrimera(5);

    explicit Tek(const std::string& neuspeh = "") {
        skupno::napisiSkripto(m / "swmm5",
                              "n=$(( $(cat stevec 2>/dev/null || echo 0) + 1 ))\necho $n > stevec\n"
                              "echo \"swmm5 $*\" >> dnevnik.txt\n"
                              "case \" " +
                                  neuspeh +
                                  " \" in *\" $n \"*) exit 1;; esac\n"
                                  "echo porocilo > \"$2\"\n");
    }
    static void zapisiVDnevnik(const std::string& s) {
        std::FILE* d = std::fopen("dnevnik.txt", "a");
        std::fputs((s + "\n").c_str(), d);
        std::fclose(d);
    }
    std::string dnevnik() const { return preberi(m / "dnevnik.txt"); }
};

// The hooks log themselves; each fails with `status` at the step given
// (-1: never). The saving step also prints "<i>", to show where in the
// output it runs.
casefiles::Koraki koraki(int posodobitevPade, int shranjevanjePade, int statusShranjevanja, int statusKonca,
                         const char* izpisKoraka = "\n%d", const char* izpisNapake = "\n%s\n") {
    return {
        .posodobitev =
            [=](int i) {
                Tek::zapisiVDnevnik("posodobitev " + std::to_string(i));
                return i == posodobitevPade ? 1 : 0;
            },
        .shranjevanje =
            [=](int i) {
                Tek::zapisiVDnevnik("shranjevanje " + std::to_string(i));
                std::printf("<%d>", i);
                return i == shranjevanjePade ? statusShranjevanja : 0;
            },
        .konec =
            [=] {
                Tek::zapisiVDnevnik("konec");
                return statusKonca;
            },
        .izpisKoraka = izpisKoraka,
        .izpisNapake = izpisNapake,
        .statusMotorja = 3,
        .statusPosodobitve = 4,
    };
}

casefiles::SkupneNastavitve nastavitve(int stKorakov, int naKoliko, int faza) {
    casefiles::SkupneNastavitve s{casefiles::Nastavitve(casefiles::kljuciProfnet())};
    s.stKorakov = stKorakov;
    s.naKolikoKorakovSeShrani = naKoliko;
    s.fazaShranjevanja = faza;
    return s;
}

const std::string kMotor = "swmm5 primer5.inp primer5.rpt primer5.out\n";

std::string korak(int i, bool shrani) {
    return kMotor + "posodobitev " + std::to_string(i) + "\n" +
           (shrani ? "shranjevanje " + std::to_string(i) + "\n" : "");
}

// Seven steps saved every third from step 1: steps 1 and 4 are saving steps;
// the ending's status is the run's.
TEST(PozeniKorake, VrstniRedInIzpis) {
    for (const int statusKonca : {0, 11}) {
        SCOPED_TRACE(statusKonca);
        Tek t;
        testing::internal::CaptureStdout();
        const int status = casefiles::pozeniKorake(nastavitve(7, 3, 1), t.f, koraki(-1, -1, 0, statusKonca));
        std::fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n0\n1<1>\n2\n3\n4<4>\n5\n6");
        EXPECT_EQ(status, statusKonca);
        std::string zeleno;
        for (int i = 0; i < 7; ++i) zeleno += korak(i, i == 1 || i == 4);
        EXPECT_EQ(t.dnevnik(), zeleno + "konec\n");
    }
}

// Every failure ends the run at once with its status; the step number of a
// failed step is not printed, nothing after it runs, and the engine's message
// comes in the driver's layout.
TEST(PozeniKorake, NapakeKoncajoTek) {
    struct Primer {
        const char* opis;
        std::string neuspeh;  // engine runs (from 1) that fail
        int posodobitevPade, shranjevanjePade;
        const char* izpisKoraka;
        const char* izpisNapake;
        int status;
        std::string izpis, dnevnik;
    };
    const Primer tabela[] = {
        {"engine fails at step 2, profile layout", "3", -1, -1, "\n%d", "\n%s\n", 3,
         "\n0<0>\n1\nKorak 2: swmm5 je končal s statusom 1.\n", korak(0, true) + korak(1, false) + kMotor},
        {"engine fails at step 0, pipe layout", "1", -1, -1, "\n%d\n", "%s\n", 3,
         "Korak 0: swmm5 je končal s statusom 1.\n", kMotor},
        {"update step fails at step 1", "", 1, -1, "\n%d", "\n%s\n", 4, "\n0<0>",
         korak(0, true) + kMotor + "posodobitev 1\n"},
        {"saving step fails at step 2", "", -1, 2, "\n%d\n", "%s\n", 7, "\n0\n<0>\n1\n\n2\n<2>",
         korak(0, true) + korak(1, false) + korak(2, true)},
    };
    for (const Primer& p : tabela) {
        SCOPED_TRACE(p.opis);
        Tek t(p.neuspeh);
        testing::internal::CaptureStdout();
        const int status = casefiles::pozeniKorake(nastavitve(6, 2, 0), t.f,
                                                   koraki(p.posodobitevPade, p.shranjevanjePade, 7, 0, p.izpisKoraka,
                                                          p.izpisNapake));
        std::fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), p.izpis);
        EXPECT_EQ(status, p.status);
        EXPECT_EQ(t.dnevnik(), p.dnevnik);
    }
}

// An engine that ends well but leaves no report fails the step: no update
// step works on the report of an earlier run.
TEST(PozeniKorake, BrezPorocilaNiPosodobitve) {
    Tek t;
    skupno::napisiSkripto(t.m / "swmm5", "echo \"swmm5 $*\" >> dnevnik.txt\n");
    zapisi(t.m / "primer5.rpt", "staro porocilo\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(casefiles::pozeniKorake(nastavitve(3, 1, 0), t.f, koraki(-1, -1, 0, 0)), 3);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nKorak 0: swmm5 ni napisal poročila primer5.rpt.\n");
    EXPECT_EQ(t.dnevnik(), kMotor);
}

// The copies in order; the first that fails names itself in the layout given
// and ends with its status, and the copies after it are not made.
TEST(NarediKopije, PrvaNeuspelaDaSvojStatus) {
    skupno::ZacasnaMapa m;
    skupno::VMapi v(m.pot());
    zapisi(m / "a.inp", "projekt\n");
    zapisi(m / "a.rpt", "porocilo\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(casefiles::narediKopije({{"a.inp", "film0.inp", 5}, {"a.rpt", "film0.rpt", 6}}, "%s\n"), 0);
    EXPECT_EQ(casefiles::narediKopije({{"a.inp", "film1.inp", 5},
                                       {"ni.hot", "ni.hotbackup", 7},
                                       {"a.rpt", "film1.rpt", 8}},
                                      "\n%s\n"),
              7);
    std::fflush(stdout);
    const std::string izpis = testing::internal::GetCapturedStdout();
    EXPECT_EQ(preberi(m / "film0.inp"), "projekt\n");
    EXPECT_EQ(preberi(m / "film0.rpt"), "porocilo\n");
    EXPECT_EQ(preberi(m / "film1.inp"), "projekt\n");
    EXPECT_FALSE(std::filesystem::exists(m / "ni.hotbackup"));
    EXPECT_FALSE(std::filesystem::exists(m / "film1.rpt"));
    // One message, on a line of its own, naming the copy that failed.
    ASSERT_GE(izpis.size(), 2u);
    EXPECT_EQ(izpis.front(), '\n');
    EXPECT_EQ(izpis.back(), '\n');
    EXPECT_EQ(izpis.find('\n', 1), izpis.size() - 1) << izpis;
    EXPECT_NE(izpis.find("ni.hotbackup"), std::string::npos) << izpis;
}

// ---------------------------------------------------------------- resume

// A case whose steps carry state from one to the next the way the real ones
// do: the engine advances its hot start file (USE and SAVE HOTSTART of one
// file, as in the shipped cases) and writes a report from it, the update
// step appends to the project file what it read in the report. A run that
// goes on from a journal must end with exactly the files of a run without
// the stop.
struct TekSStanjem {
    skupno::ZacasnaMapa m;
    skupno::VMapi v{m.pot()};
    casefiles::FajliPrimera f = casefiles::fajliPrimera(5);

    // neuspeh: the engine run (from 1) that ends with status 1 after sending
    // SIGTERM to this process (0: none); ustaviPri: the run (from 1) during
    // which SIGTERM comes, the engine ending well.
    explicit TekSStanjem(int neuspeh = 0, int ustaviPri = 0, bool zDnevnikom = true) {
        const std::string pid = std::to_string(::getpid());
        skupno::napisiSkripto(m / "swmm5",
                              "n=$(( $(cat stevec 2>/dev/null || echo 0) + 1 ))\necho $n > stevec\n"
                              "echo \"swmm5 $*\" >> dnevnik.txt\n"
                              "h=$(cat hot5)\necho $((h * 3 + 1)) > hot5\n"
                              "echo \"vroce $h\" > \"$2\"\n"
                              "[ $n -eq " +
                                  std::to_string(ustaviPri) + " ] && kill -TERM " + pid + "\n" + "[ $n -eq " +
                                  std::to_string(neuspeh) + " ] && { kill -TERM " + pid +
                                  "; exit 1; }\n"
                                  "exit 0\n");
        zapisi(m / "primer5.inp", "[FILES]\nUSE HOTSTART hot5\nSAVE HOTSTART \"hot5\"\n\n[CONDUITS]\n");
        zapisi(m / "hot5", "1\n");
        if (zDnevnikom) zapisi(m / casefiles::kImeDnevnika, "");
    }
    // The update step: the project file grows by the report's line, written
    // whole; step `ustavi` asks for a stop (-1: none).
    casefiles::Koraki koraki(int ustavi = -1) const {
        casefiles::Koraki k = ::koraki(-1, -1, 0, 0);
        k.posodobitev = [ustavi](int i) {
            Tek::zapisiVDnevnik("posodobitev " + std::to_string(i));
            const std::string novo = preberi("primer5.inp") + std::to_string(i) + " " + preberi("primer5.rpt");
            zapisi("primer5vmes.inp", novo);
            std::rename("primer5vmes.inp", "primer5.inp");
            if (i == ustavi) casefiles::zahtevajUstavitev();
            return 0;
        };
        return k;
    }
    static std::string stanje() { return preberi("primer5.inp") + "|" + preberi("hot5"); }
    std::string dnevnik() const { return preberi(m / "dnevnik.txt"); }
};

casefiles::SkupneNastavitve odKoraka(int stKorakov, int zacetniKorak) {
    casefiles::SkupneNastavitve s = nastavitve(stKorakov, 2, 0);
    s.zacetniKorak = zacetniKorak;
    return s;
}

std::string tiho(const std::function<int()>& f, int& status) {
    testing::internal::CaptureStdout();
    status = f();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// Stopped after step 2 and killed inside step 3 (the engine advanced the hot
// start file, the update step left a project file of its own), then resumed
// from the journal: the same files as a run of all six steps, and only steps
// 3 to 5 run again.
TEST(Nadaljevanje, PoUstavitviInUbojuKotBrez) {
    std::string zeleno;
    {
        TekSStanjem t;
        int status = -1;
        tiho([&] { return casefiles::pozeniKorake(odKoraka(6, 0), t.f, t.koraki()); }, status);
        ASSERT_EQ(status, 0);
        zeleno = TekSStanjem::stanje();
    }
    TekSStanjem t;
    int status = -1;
    const std::string izpis = tiho([&] { return casefiles::pozeniKorake(odKoraka(6, 0), t.f, t.koraki(2)); }, status);
    EXPECT_EQ(status, casefiles::kStatusUstavljen);
    EXPECT_NE(izpis.find("\nUstavljeno pred korakom 3;"), std::string::npos) << izpis;
    casefiles::Dnevnik d;
    ASSERT_EQ(casefiles::preberiDnevnik(casefiles::kImeDnevnika, d), "");
    EXPECT_EQ(d.naslednjiKorak, 3);
    EXPECT_EQ(d.stanje, 1);
    EXPECT_EQ(d.datoteke, (std::vector<std::string>{"primer5.inp", "hot5"}));
    // The kill inside step 3.
    zapisi("hot5", "999\n");
    zapisi("primer5.inp", "[FILES]\nnapol");
    zapisi("dnevnik.txt", "");
    tiho([&] { return casefiles::pozeniKorake(odKoraka(6, 3), t.f, t.koraki()); }, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(TekSStanjem::stanje(), zeleno);
    EXPECT_EQ(t.dnevnik(), korak(3, false) + korak(4, true) + korak(5, false) + "konec\n");
}

// A journal that names step 0 (killed in the first step) puts the first
// state back too, with zacetniKorak 0.
TEST(Nadaljevanje, UbitVPrvemKoraku) {
    std::string zeleno;
    {
        TekSStanjem t;
        int status = -1;
        tiho([&] { return casefiles::pozeniKorake(odKoraka(4, 0), t.f, t.koraki()); }, status);
        zeleno = TekSStanjem::stanje();
    }
    TekSStanjem t(0, 0);
    int status = -1;
    // Stopped at once: the journal names step 0.
    {
        casefiles::Koraki k = t.koraki();
        tiho(
            [&] {
                casefiles::SkupneNastavitve s = odKoraka(0, 0);
                return casefiles::pozeniKorake(s, t.f, k);
            },
            status);
    }
    casefiles::Dnevnik d;
    ASSERT_EQ(casefiles::preberiDnevnik(casefiles::kImeDnevnika, d), "");
    EXPECT_EQ(d.naslednjiKorak, 0);
    zapisi("hot5", "40\n");
    tiho([&] { return casefiles::pozeniKorake(odKoraka(4, 0), t.f, t.koraki()); }, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(TekSStanjem::stanje(), zeleno);
}

// SIGTERM during an engine run: when the engine still ends well the step is
// finished and the run stops at the boundary after it; when the engine ends
// with a failure (it got the signal too) the run stops at the boundary
// before it, without the engine's message.
TEST(Nadaljevanje, SignalMedMotorjem) {
    struct Primer {
        int neuspeh, ustaviPri;
        int naslednji;
        const char* izpis;
    };
    const Primer tabela[] = {
        {0, 3, 3, "\n0<0>\n1\n2<2>\nUstavljeno pred korakom 3; tek nadaljuje ./run --resume.\n"},
        {3, 0, 2, "\n0<0>\n1\nUstavljeno pred korakom 2; tek nadaljuje ./run --resume.\n"},
    };
    for (const Primer& p : tabela) {
        SCOPED_TRACE(p.neuspeh);
        TekSStanjem t(p.neuspeh, p.ustaviPri);
        int status = -1;
        const std::string izpis = tiho([&] { return casefiles::pozeniKorake(odKoraka(6, 0), t.f, t.koraki()); },
                                       status);
        EXPECT_EQ(status, casefiles::kStatusUstavljen);
        EXPECT_EQ(izpis, p.izpis);
        casefiles::Dnevnik d;
        ASSERT_EQ(casefiles::preberiDnevnik(casefiles::kImeDnevnika, d), "");
        EXPECT_EQ(d.naslednjiKorak, p.naslednji);
    }
}

// An update step that fails after the signal (its program got it too) ends
// the run at the boundary before its step; without the signal its failure
// is the run's.
TEST(Nadaljevanje, NeuspehPoSignaluJeUstavitev) {
    for (const bool signal : {true, false}) {
        SCOPED_TRACE(signal);
        TekSStanjem t;
        casefiles::Koraki k = t.koraki();
        k.posodobitev = [signal](int i) {
            if (i < 2) return 0;
            if (signal) casefiles::zahtevajUstavitev();
            return 1;
        };
        int status = -1;
        const std::string izpis = tiho([&] { return casefiles::pozeniKorake(odKoraka(6, 0), t.f, k); }, status);
        EXPECT_EQ(status, signal ? casefiles::kStatusUstavljen : 4);
        EXPECT_EQ(izpis.find("Ustavljeno pred korakom 2;") != std::string::npos, signal) << izpis;
        casefiles::Dnevnik d;
        ASSERT_EQ(casefiles::preberiDnevnik(casefiles::kImeDnevnika, d), "");
        EXPECT_EQ(d.naslednjiKorak, 2);
    }
}

// Without a journal in the folder the cycle writes nothing of its own and
// leaves SIGTERM as it was; a resume without a journal, or from a journal
// that names another step, runs no step.
TEST(Nadaljevanje, BrezDnevnikaInNapacenDnevnik) {
    {
        TekSStanjem t(0, 0, false);
        std::signal(SIGTERM, SIG_DFL);
        int status = -1;
        tiho([&] { return casefiles::pozeniKorake(odKoraka(3, 0), t.f, t.koraki()); }, status);
        EXPECT_EQ(status, 0);
        for (const auto& e : std::filesystem::directory_iterator(t.m.pot()))
            EXPECT_EQ(e.path().filename().string().find("stanje"), std::string::npos) << e.path();
        EXPECT_FALSE(std::filesystem::exists(t.m / casefiles::kImeDnevnika));
        struct sigaction sa {};
        ASSERT_EQ(sigaction(SIGTERM, nullptr, &sa), 0);
        EXPECT_EQ(sa.sa_handler, SIG_DFL);
        const std::string izpis = tiho([&] { return casefiles::pozeniKorake(odKoraka(3, 2), t.f, t.koraki()); },
                                       status);
        EXPECT_EQ(status, 3);
        EXPECT_NE(izpis.find(casefiles::kImeDnevnika), std::string::npos) << izpis;
    }
    TekSStanjem t;
    int status = -1;
    tiho([&] { return casefiles::pozeniKorake(odKoraka(6, 0), t.f, t.koraki(1)); }, status);
    zapisi("dnevnik.txt", "");
    const std::string izpis = tiho([&] { return casefiles::pozeniKorake(odKoraka(6, 4), t.f, t.koraki()); }, status);
    EXPECT_EQ(status, 3);
    EXPECT_NE(izpis.find("nadaljuje s korakom 2, ne s korakom 4"), std::string::npos) << izpis;
    EXPECT_EQ(t.dnevnik(), "");
}

// The hot start files of [FILES]: USE and SAVE in any case, a quoted name,
// each name once; lines of other sections and comments are not files.
TEST(Nadaljevanje, HotstartDatoteke) {
    skupno::ZacasnaMapa m;
    skupno::VMapi v(m.pot());
    zapisi("a.inp",
           "[TITLE]\nUSE HOTSTART ni\n[files]\n;USE HOTSTART komentar\nuse hotstart \"h 1\"\n"
           "SAVE HOTSTART h2\nSAVE HOTSTART \"h 1\"\nUSE RAINFALL dez\n[CONDUITS]\nSAVE HOTSTART ni2\n");
    EXPECT_EQ(casefiles::hotstartDatoteke("a.inp"), (std::vector<std::string>{"h 1", "h2"}));
    EXPECT_TRUE(casefiles::hotstartDatoteke("ni.inp").empty());
}

}  // namespace

namespace {

// The files the engine is to write are the SAVE lines' only.
TEST(Nadaljevanje, ShranjeniHotstarti) {
    skupno::ZacasnaMapa m;
    skupno::VMapi v(m.pot());
    zapisi("a.inp", "[FILES]\nUSE HOTSTART h1\nSAVE HOTSTART \"h 2\"\nsave hotstart h3\n;SAVE HOTSTART ne\n");
    EXPECT_EQ(casefiles::shranjeniHotstarti("a.inp"), (std::vector<std::string>{"h 2", "h3"}));
}

// How a [FILES] line is split: words between any white space (tabs, a
// carriage return, several spaces), the name the rest of the line without
// the white space around it (spaces inside kept, the quotes of a quoted name
// taken off, a lone quote kept), the section's head in any case and only as a
// word of its own; a line without a name, or whose words run together, names
// nothing; the last line may lack its line end.
TEST(Nadaljevanje, HotstartVrsticeRazdeljene) {
    struct Primer {
        const char* besedilo;
        std::vector<std::string> vse, shranjene;
    };
    const Primer primeri[] = {
        {"[FILES]\n\tUSE\tHOTSTART\th1\t\r\n  save   HotStart   h 2  \r\n", {"h1", "h 2"}, {"h 2"}},
        {"  [Files]  \nSAVE HOTSTART \"a b\"\r\nUSE HOTSTART \"\nSAVE HOTSTART x\"",
         {"a b", "\"", "x\""},
         {"a b", "x\""}},
        {"[FILES]\nUSE HOTSTART\nSAVE HOTSTART   \t\r\nSAVEHOTSTART h\nSAVE HOTSTARTh h\nUSE  HOTSTART  z", {"z"}, {}},
        {"[FILES];komentar\nSAVE HOTSTART a\n[FILES]\n  ;SAVE HOTSTART b\nSAVE HOTSTART c ;d\n", {"c ;d"}, {"c ;d"}},
        {"[FILES]\nSAVE HOTSTART a\n[TITLE]\nSAVE HOTSTART b\n[files]\nUSE HOTSTART a\nUSE HOTSTART c\n",
         {"a", "c"},
         {"a"}},
        {"", {}, {}},
    };
    for (const Primer& p : primeri) {
        skupno::ZacasnaMapa m;
        skupno::VMapi v(m.pot());
        zapisi("a.inp", p.besedilo);
        EXPECT_EQ(casefiles::hotstartDatoteke("a.inp"), p.vse) << p.besedilo;
        EXPECT_EQ(casefiles::shranjeniHotstarti("a.inp"), p.shranjene) << p.besedilo;
    }
}

// The engine's time limit: the setting when given; automatic, the first
// limit until three runs are timed, then 50 times the slowest of those
// three (later runs do not count), never below the floor.
TEST(CasovnaMeja, NastavitevAliIzPrvihTekov) {
    struct Primer {
        double nastavitev;
        std::vector<double> casi;
        double meja;
    };
    const Primer primeri[] = {
        {0, {}, casefiles::kPrvaMejaMotorja},
        {0, {0.1, 0.2}, casefiles::kPrvaMejaMotorja},
        {0, {0.1, 0.2, 0.3}, casefiles::kNajmanjsaMejaMotorja},  // 15 s: the floor
        {0, {4, 10, 2}, 500},
        {0, {4, 10, 2, 100}, 500},
        {7.5, {}, 7.5},
        {7.5, {4, 10, 2}, 7.5},
    };
    for (const Primer& p : primeri) {
        SCOPED_TRACE(p.casi.size());
        EXPECT_EQ(casefiles::casovnaMeja(p.nastavitev, p.casi), p.meja);
    }
}

// The command under the limit: timeout in the run's own process group, and
// what its status says.
TEST(CasovnaMeja, UkazInStatus) {
    EXPECT_EQ(casefiles::zMejo("./swmm5 a b c", 0), "./swmm5 a b c");
    EXPECT_EQ(casefiles::zMejo("./swmm5 a b c", 2.5), "timeout --foreground -k 10 2.500 ./swmm5 a b c");
    skupno::ZacasnaMapa m;
    skupno::VMapi v(m.pot());
    skupno::napisiSkripto(m / "visi", "exec sleep 30\n");
    skupno::napisiSkripto(m / "hitro", "exit 124\n");
    const int visi = casefiles::zazeni(casefiles::zMejo("./visi", 0.2));
    EXPECT_TRUE(casefiles::cezMejo(visi, 0.2, 0.2));
    // An engine's own status 124 before the limit is its own failure.
    const int hitro = casefiles::zazeni(casefiles::zMejo("./hitro", 100));
    EXPECT_FALSE(casefiles::cezMejo(hitro, 0.01, 100));
    EXPECT_FALSE(casefiles::cezMejo(visi, 0.2, 0));
}

}  // namespace
