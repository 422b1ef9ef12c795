// Every driver under every injected fault of its step: the engine exits 1,
// is killed, writes nan, cuts its last row or writes no report; cp fails, is
// killed mid-copy or writes half a file and exits 0. Each must end the run
// with the driver's failure status and a message, and leave the project file
// as the engine last ran on it: never a part of a file, never a silent
// success. Also a file-size limit on the whole run and on cp alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "primeri_napak.h"

namespace {

using napake::Gonilnik;
using napake::Primer;
using skupno::preberi;

// The step (counted from 0) on which each fault strikes: two steps have
// already replaced the project file.
constexpr int kKorak = 2;

struct Napaka {
    const char* ime;
    bool motor;  // a fault of the engine (else of the step's copy)
};

const Napaka kNapake[] = {
    {"izhod1", true}, {"ubit", true},       {"nan", true},      {"odrezano", true},
    {"brez", true},   {"cp_status", false}, {"cp_ubit", false}, {"cp_pol", false},
};

// The message the driver must print for fault n in the folder p.
std::string sporocilo(const Napaka& n, const Primer& p) {
    const std::string pr = p.g.primer;
    const std::string rpt = pr + ".rpt";
    const std::string ime = n.ime;
    const std::string zamenjava = "Datoteka " + pr + ".inp ni zamenjana s kopijo " + pr + "vmes.inp: ";
    if (ime == "izhod1") return "Korak 2: swmm5 je končal s statusom 1.";
    if (ime == "ubit") return "Korak 2: signal 9 je ustavil swmm5.";
    if (ime == "brez") return "Korak 2: swmm5 ni napisal poročila " + rpt + ".";
    if (ime == "nan") {
        const std::string r = napake::zNan(p.porocilo);
        const auto [vrstica, besedilo] = napake::vrsticaPri(r, napake::vrsticePovezav(r).front());
        return "V vrstici " + std::to_string(vrstica) + " datoteke " + rpt + " ni pravih števil: " + besedilo;
    }
    if (ime == "odrezano") {
        const std::string r = napake::odrezano(p.porocilo);
        const auto [vrstica, besedilo] = napake::vrsticaPri(r, r.size() - 1);
        return "Datoteka " + rpt + " je odrezana: vrstica " + std::to_string(vrstica) + " nima konca.";
    }
    if (ime == "cp_status") return zamenjava + "cp je končal s statusom 1.";
    if (ime == "cp_ubit") return zamenjava + "signal 9 je ustavil cp.";
    const long velikost = static_cast<long>(std::filesystem::file_size(p.m / (pr + "vmes.inp")));
    return zamenjava + "kopija ima " + std::to_string(velikost / 2) + " bajtov, izvirnik " + std::to_string(velikost) +
           ".";
}

TEST(Napake, TabelaZaVseTriGonilnike) {
    int tihiUspehi = 0, pokvarjeniProjekti = 0, primerov = 0;
    std::string tabela;
    for (const Gonilnik& g : napake::gonilniki()) {
        for (const Napaka& n : kNapake) {
            SCOPED_TRACE(std::string(g.ime) + " " + n.ime);
            Primer p(g);
            skupno::zapisi(p.m / ".napaka", std::string(n.ime) + "\n");
            skupno::zapisi(p.m / ".napaka_korak", std::to_string(kKorak + 1) + "\n");
            const int status = p.pozeni();
            ++primerov;

            const int pricakovan = n.motor && std::string(n.ime) != "nan" && std::string(n.ime) != "odrezano"
                                       ? g.statusMotorja
                                       : g.statusKoraka;
            EXPECT_EQ(status, pricakovan);
            if (status == 0) ++tihiUspehi;

            // The steps before the fault are done, the failing one is named
            // and is not printed as done.
            const std::string izpis = p.izpis();
            const std::string konec = "\n1\n" + sporocilo(n, p) + "\n";
            EXPECT_TRUE(izpis.size() >= konec.size() &&
                        izpis.compare(izpis.size() - konec.size(), konec.size(), konec) == 0)
                << "output ends with:\n"
                << izpis.substr(izpis.size() > 400 ? izpis.size() - 400 : 0) << "\nwanted:\n"
                << konec;

            // The project file is the one the engine ran on in the failing
            // step: the state after step 1, whole.
            const std::string projekt = preberi(p.projekt());
            const std::string videl = preberi(p.m / ".videl.inp");
            EXPECT_EQ(projekt, videl);
            EXPECT_EQ(skupno::izhodniStatus("cd '" + p.m.pot().string() + "' && cksum < " + g.primer +
                                            ".inp | grep -qxF \"$(tail -n 1 .stanja)\""),
                      0);
            EXPECT_NE(videl.find("[REPORT]"), std::string::npos);
            if (projekt != videl) ++pokvarjeniProjekti;
            EXPECT_EQ(p.zacasne(), std::vector<std::string>{});

            char vrstica[160];
            std::snprintf(vrstica, sizeof vrstica, "%-9s %-10s status %d  projekt %s\n", g.ime, n.ime, status,
                          projekt == videl ? "stari (cel)" : "POKVARJEN");
            tabela += vrstica;
        }
    }
    std::printf("%s", tabela.c_str());
    std::printf("napak: %d, tihih uspehov: %d, pokvarjenih projektov: %d\n", primerov, tihiUspehi, pokvarjeniProjekti);
    EXPECT_EQ(tihiUspehi, 0);
    EXPECT_EQ(pokvarjeniProjekti, 0);
}

// A file-size limit (a full disk) on the whole run: the new project file
// cannot be written, the run fails with the message for it, and the project
// file stays whole. Then the limit on cp alone: the copy fails half-way and
// the project file stays whole as well.
TEST(Napake, OmejitevVelikostiDatotek) {
    for (const Gonilnik& g : napake::gonilniki()) {
        SCOPED_TRACE(g.ime);
        {
            Primer p(g);
            const std::string prej = preberi(p.projekt());
            ASSERT_GT(prej.size(), 8192u);
            // The engine lifts the limit for itself (its report is larger
            // than the project file); the driver and cp keep it: 4 KB
            // (bash counts in blocks of 1024 bytes), less than any new file.
            skupno::napisiSkripto(p.m / "swmm5", std::string("ulimit -S -f unlimited\n") + napake::kMotor);
            const int status = p.pozeni("bash -c 'ulimit -S -f 4 && exec \"$0\"' ");
            EXPECT_EQ(status, g.statusKoraka);
            EXPECT_NE(p.izpis().find(g.primer + "vmes.inp se ne pusti narediti. \n"), std::string::npos) << p.izpis();
            EXPECT_EQ(preberi(p.projekt()), prej);
        }
        {
            Primer p(g);
            skupno::napisiSkripto(p.m / "bin/cp", "ulimit -f 8\nexec /bin/cp \"$@\"\n");
            const int status = p.pozeni();
            EXPECT_EQ(status, g.statusKoraka);
            const std::string izpis = p.izpis();
            EXPECT_NE(izpis.find("Datoteka " + g.primer + ".inp ni zamenjana s kopijo " + g.primer +
                                 "vmes.inp: cp je končal s statusom 1."),
                      std::string::npos)
                << izpis;
            EXPECT_EQ(preberi(p.projekt()), preberi(p.m / ".videl.inp"));
            EXPECT_EQ(p.zacasne(), std::vector<std::string>{});
        }
    }
}

}  // namespace

namespace {

// Inflow series with a bad fourth line (step 3): refused before the first
// engine run, naming the file and the line; nothing is run or rewritten.
TEST(Napake, SlabaVrsticaVrsteDotokov) {
    const char* const slabe[] = {"abc", "-5", "nan", "1e309", "0.5x", "", "-inf", "0x10", "1e300"};
    int tihiUspehi = 0;
    for (const Gonilnik& g : napake::gonilniki()) {
        const bool profnet = std::string(g.ime) == "profnet";
        const std::string vrsta = std::string(g.ime) == "pipenet" ? "primer1000021.dat" : g.primer + ".dat";
        std::vector<std::string> vrstice(std::begin(slabe), std::end(slabe));
        if (profnet) {
            for (std::string& v : vrstice) v += " 0";
            vrstice.push_back("0.5");      // no flag
            vrstice.push_back("0.5 1.5");  // a flag that is not an integer
        }
        for (const std::string& slaba : vrstice) {
            SCOPED_TRACE(std::string(g.ime) + " \"" + slaba + "\"");
            Primer p(g);
            std::string s = preberi(p.m / vrsta);
            std::size_t z = 0;
            for (int i = 0; i < 3; ++i) z = s.find('\n', z) + 1;
            s.replace(z, s.find('\n', z) - z, slaba);
            skupno::zapisi(p.m / vrsta, s);
            const std::string prej = preberi(p.projekt());

            const int status = p.pozeni();
            EXPECT_EQ(status, 1);
            if (status == 0) ++tihiUspehi;
            if (slaba.rfind("1e300", 0) == 0)  // a number, but more than any inflow
                EXPECT_EQ(p.izpis(), "V vrstici 4 datoteke " + vrsta +
                                         " je dotok 1e+300 zunaj obsega od 0 do 1e+09 (več kot milijon m3/s ne "
                                         "priteče v noben kanal): " +
                                         slaba + "\n");
            else
                EXPECT_EQ(p.izpis(), "V vrstici 4 datoteke " + vrsta + " ni dotoka (število, ne manjše od 0)" +
                                         (profnet ? " in zastavice (celo število)" : "") + ": " + slaba + "\n");
            EXPECT_FALSE(std::filesystem::exists(p.m / ".koraki"));  // the engine never ran
            EXPECT_EQ(preberi(p.projekt()), prej);
        }
    }
    EXPECT_EQ(tihiUspehi, 0);
}

}  // namespace

namespace {

// Every data row of the report with its numbers after the time changed by
// `polje` (field index from 0 after the time, the field) within the rows
// from `od` on.
std::string spremeniVrstice(const std::string& porocilo, std::size_t od,
                            const std::function<std::string(int, const std::string&)>& polje) {
    std::istringstream in(porocilo);
    std::string s, v;
    std::size_t poz = 0;
    while (std::getline(in, v)) {
        const std::size_t zac = poz;
        poz += v.size() + 1;
        const std::size_t cas = v.find("01/01/2000  00:05:00");
        if (zac < od || cas == std::string::npos) {
            s += v + "\n";
            continue;
        }
        std::istringstream t(v.substr(cas + 20));
        std::string nova = v.substr(0, cas + 20);
        int i = 0;
        for (std::string x; t >> x; ++i) nova += "  " + polje(i, x);
        s += nova + "\n";
    }
    return s;
}

// Absurd values and short or damaged inputs: each is refused with a message
// naming the file (and the line), before the first engine run where it is in
// the case's own files, at the step where the engine wrote it; the project
// file stays whole and no temporary is left. A step time a user may mean is
// warned about and the run goes on.
TEST(Napake, NesmiselneVrednostiInPoskodovaniVhodi) {
    struct Primer {
        const char* ime;
        std::function<void(napake::Primer&)> pripravi;
        bool predKorakom;  // refused before the first engine run
        std::function<std::string(const napake::Primer&)> sporocilo;
    };
    const auto nastavitev = [](const char* s) {
        return [s](napake::Primer& p) { skupno::zapisi(p.m / "nastavitve.txt", std::string(s) + "\n"); };
    };
    const auto rpt = [](const napake::Primer& p) { return p.g.primer + ".rpt"; };
    const std::vector<Primer> primeri = {
        {"stKorakov 2147483647", nastavitev("stKorakov = 2147483647"), true,
         [](const napake::Primer&) {
             return std::string(
                 "V vrstici 1 datoteke nastavitve.txt ni vrednosti za stKorakov od 1 do 1e+08 (vsak "
                 "korak je tek motorja: 1e8 korakov bi teklo leta): stKorakov = 2147483647\n");
         }},
        {"difuzijskaKonstanta 1e-3", nastavitev("difuzijskaKonstanta = 1e-3"), true,
         [](const napake::Primer&) {
             return std::string(
                 "V vrstici 1 datoteke nastavitve.txt ni vrednosti za difuzijskaKonstanta od 1e-13 do "
                 "1e-06 (difuzija raztopljene snovi v vodi je blizu 1e-9 m2/s): "
                 "difuzijskaKonstanta = 1e-3\n");
         }},
        {"trajanjeKoraka 0x10", nastavitev("trajanjeKoraka = 0x10"), true,
         [](const napake::Primer&) {
             return std::string(
                 "V vrstici 1 datoteke nastavitve.txt ni končnega števila za trajanjeKoraka: trajanjeKoraka = 0x10\n");
         }},
        {"series shorter than stKorakov",
         [](napake::Primer& p) {
             skupno::zapisi(p.m / "nastavitve.txt",
                            std::string(p.g.ime) == "profchan" ? "stKorakov = 16000\n" : "stKorakov = 1600\n");
         },
         true,
         [](const napake::Primer& p) {
             const std::string g = p.g.ime;
             if (g == "pipenet")
                 return std::string(
                     "Vrsta dotokov primer1000021.dat ima 181621 vrstic, tek potrebuje 193600 "
                     "(stKorakov = 1600 krat 121 vozlišč).\n");
             const int vrstic = g == "profnet" ? 501 : 15001;
             const int korakov = g == "profnet" ? 1600 : 16000;
             return casefiles::oblikuj("Vrsta dotokov %s.dat ima %d vrstic, tek potrebuje %d (stKorakov = %d).\n",
                                       p.g.primer.c_str(), vrstic, korakov, korakov);
         }},
        {"zero byte in the project file",
         [](napake::Primer& p) {
             std::string s = skupno::preberi(p.projekt());
             s.insert(s.find('\n') + 1, 1, '\0');
             skupno::zapisi(p.projekt(), s);
         },
         true,
         [](const napake::Primer& p) { return "Datoteka " + p.g.primer + ".inp ima v vrstici 2 ničelni bajt.\n"; }},
        {"every report value -5",
         [](napake::Primer& p) {
             skupno::zapisi(p.m / "porocilo.fix",
                            spremeniVrstice(p.porocilo, 0, [](int, const std::string&) { return std::string("-5"); }));
         },
         false,
         [&](const napake::Primer& p) {
             return " datoteke " + rpt(p) + " je " +
                    (std::string(p.g.ime) == "profnet"
                         ? "koncentracija -5 zunaj obsega od 0 do 1e+07 (raztopljene snovi ni manj kot nič in ne "
                           "več kot milijon mg/L): "
                         : "globina (m) -5 zunaj obsega od 0 do 10000 (voda ni nikoli plitvejša od 0 ali globlja od "
                           "10 km): ");
         }},
        {"a flow of 1e300 in the report",
         [](napake::Primer& p) {
             skupno::zapisi(p.m / "porocilo.fix",
                            spremeniVrstice(p.porocilo, p.porocilo.find("  Link Results"),
                                            [](int i, const std::string& x) { return i == 0 ? "1e300" : x; }));
         },
         false,
         [&](const napake::Primer& p) {
             return " datoteke " + rpt(p) +
                    " je pretok 1e+300 zunaj obsega od -1e+09 do 1e+09 (več kot milijon m3/s ne teče po nobenem "
                    "kanalu): ";
         }},
        {"zero byte in the report",
         [](napake::Primer& p) {
             std::string s = p.porocilo;
             s.insert(s.find("  Link Results"), 1, '\0');
             skupno::zapisi(p.m / "porocilo.fix", s);
         },
         false,
         [&](const napake::Primer& p) {
             const int vrstica = napake::vrsticaPri(p.porocilo, p.porocilo.find("  Link Results")).first;
             return "Datoteka " + rpt(p) + " ima v vrstici " + std::to_string(vrstica) + " ničelni bajt.\n";
         }},
    };
    int tihiUspehi = 0, brezSporocila = 0, primerov = 0;
    for (const Gonilnik& g : napake::gonilniki()) {
        for (const Primer& n : primeri) {
            SCOPED_TRACE(std::string(g.ime) + ": " + n.ime);
            napake::Primer p(g);
            n.pripravi(p);
            const std::string prej = preberi(p.projekt());
            const int status = p.pozeni();
            ++primerov;
            if (status == 0) ++tihiUspehi;
            // pipenet refuses its project file with status 2.
            const bool projektPipenet = std::string(g.ime) == "pipenet" &&
                                        std::string(n.ime).find("project") != std::string::npos;
            EXPECT_EQ(status, projektPipenet ? 2 : n.predKorakom ? 1 : g.statusKoraka);
            const std::string izpis = p.izpis();
            const std::string sporocilo = n.sporocilo(p);
            if (n.predKorakom) {
                EXPECT_EQ(izpis, sporocilo);
                EXPECT_FALSE(std::filesystem::exists(p.m / ".koraki"));  // the engine never ran
            } else {
                EXPECT_NE(izpis.find(sporocilo), std::string::npos) << izpis;
            }
            if (izpis.find(sporocilo) == std::string::npos) ++brezSporocila;
            EXPECT_EQ(preberi(p.projekt()), prej);  // the step failed before it replaced the project file
            EXPECT_EQ(p.zacasne(), std::vector<std::string>{});
        }
        if (std::string(g.ime) == "pipenet") continue;
        // A halite step of 1e7 s: warned about, and the run goes on (here
        // until the engine fails at its first step).
        SCOPED_TRACE(std::string(g.ime) + ": trajanjeKoraka 1e7");
        napake::Primer p(g);
        skupno::zapisi(p.m / "nastavitve.txt", "trajanjeKoraka = 1e7\n");
        skupno::zapisi(p.m / ".napaka", "izhod1\n");
        skupno::zapisi(p.m / ".napaka_korak", "1\n");
        EXPECT_EQ(p.pozeni(), g.statusMotorja);
        EXPECT_EQ(p.izpis(),
                  "Opozorilo: trajanjeKoraka = 1e+07 s v vrstici 1 datoteke nastavitve.txt je za halit daljši od 3600 "
                  "s (vzorčni primeri imajo od 50 do 300 s): stene v enem koraku zrastejo za veliko.\n\n"
                  "Korak 0: swmm5 je končal s statusom 1.\n");
    }
    std::printf("primerov: %d, tihih uspehov: %d, brez sporočila: %d\n", primerov, tihiUspehi, brezSporocila);
    EXPECT_EQ(tihiUspehi, 0);
    EXPECT_EQ(brezSporocila, 0);
}

}  // namespace
