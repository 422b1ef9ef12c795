// The drivers around their steps: the outside programs of the pictures and
// the film failing, what a case needs missing before step 0, a saving phase
// that gives no frame, an engine that hangs or leaves its hot start file as
// it was, a second driver in the same folder; and kills of the picture and
// film phases, which must never leave a part of a frame or a film under its
// name.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "primeri_napak.h"

namespace {

namespace fs = std::filesystem;
using napake::Gonilnik;
using napake::Primer;
using skupno::preberi;
using skupno::zapisi;

const Gonilnik& gonilnik(const std::string& ime) {
    for (const Gonilnik& g : napake::gonilniki())
        if (ime == g.ime) return g;
    throw std::invalid_argument(ime);
}

// The last line of the output.
std::string zadnjaVrstica(const std::string& izpis) {
    const std::vector<std::string> v = skupno::vrstice(izpis);
    return v.empty() ? "" : v.back();
}

// A short run: three steps, the first one a saving step.
void kratek(const Primer& p, const std::string& dodatno = "") {
    zapisi(p.m / "nastavitve.txt", "stKorakov = 3\n" + dodatno);
}

// Copies izvor to poskus and runs ukaz there through the shell, in a process
// group of its own, which is killed (SIGKILL) after ms milliseconds; false
// when no process could be started.
bool ubijPo(const std::string& izvor, const std::string& poskus, const std::string& ukaz, int ms) {
    fs::copy(izvor, poskus, fs::copy_options::recursive);
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        if (chdir(poskus.c_str()) != 0) _exit(120);
        execl("/bin/sh", "sh", "-c", ukaz.c_str(), static_cast<char*>(nullptr));
        _exit(121);
    }
    if (pid < 0) return false;
    setpgid(pid, pid);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return true;
}

// ---------------------------------------------------------------- the outside programs of the pictures

struct NeuspelProgram {
    const char* gonilnik;
    const char* datoteka;  // the fake program that fails, in the folder
    const char* telo;      // its body
    int status;
    const char* sporocilo;  // the last line of the output
    int motorjev;           // engine runs before the failure
};

TEST(Slike, NeuspelProgramSlikJeNeuspeh) {
    const NeuspelProgram primeri[] = {
        {"profnet", "bin/gnuplot", "exit 1\n", 1, "gnuplot ograje17ser.p: gnuplot je končal s statusom 1.", 1},
        {"profnet", "bin/gnuplot", "kill -9 $$\n", 1, "gnuplot ograje17ser.p: signal 9 je ustavil gnuplot.", 1},
        {"profnet", "curvedump", "exit 2\n", 1, "./curvedump primer17: curvedump je končal s statusom 2.", 1},
        // The final picture (gnuplot ograje17.p) fails after every frame is drawn.
        {"profnet", "bin/gnuplot", "case $1 in *ser.p) exit 0;; esac\nexit 1\n", 1,
         "gnuplot ograje17.p: gnuplot je končal s statusom 1.", 3},
        {"profnet", "bin/avidemux", "exit 1\n", 1, "avidemux ograje0.jpeg --fps 5: avidemux je končal s statusom 1.",
         3},
        {"profchan", "meshreel", "exit 1\n", 7, "./meshreel: meshreel je končal s statusom 1.", 3},
        {"pipenet", "netreel", "exit 4\n", 11, "./netreel: netreel je končal s statusom 4.", 3},
        {"pipenet", "bin/avidemux", "exit 1\n", 12, "avidemux slika0.jpg --fps 2: avidemux je končal s statusom 1.", 3},
    };
    int tihiUspehi = 0, brezSporocila = 0;
    for (const NeuspelProgram& n : primeri) {
        SCOPED_TRACE(std::string(n.gonilnik) + " " + n.datoteka + " " + n.telo);
        Primer p(gonilnik(n.gonilnik));
        kratek(p);
        skupno::napisiSkripto(p.m / n.datoteka, n.telo);
        const int status = p.pozeni();
        EXPECT_EQ(status, n.status);
        EXPECT_EQ(zadnjaVrstica(p.izpis()), n.sporocilo);
        EXPECT_EQ(preberi(p.m / ".koraki"), std::to_string(n.motorjev) + "\n");
        if (status == 0) ++tihiUspehi;
        if (zadnjaVrstica(p.izpis()) != n.sporocilo) ++brezSporocila;
    }
    std::printf("neuspelih programov slik: %zu, tihih uspehov: %d, brez sporočila: %d\n", std::size(primeri),
                tihiUspehi, brezSporocila);
}

// ---------------------------------------------------------------- what a case needs, before step 0

struct Manjka {
    const char* gonilnik;
    const char* datoteka;
    int status;
    const char* sporocilo;
};

TEST(Slike, ManjkajocaSkriptaPredlogaAliPregledovalnikPredPrvimKorakom) {
    const Manjka primeri[] = {
        {"profnet", "ograje17ser.p", 1,
         "Primer potrebuje datoteko ograje17ser.p (skripta gnuplota za slike korakov), ki je v mapi ni."},
        {"profnet", "ograje17.p", 1,
         "Primer potrebuje datoteko ograje17.p (skripta gnuplota za končno sliko), ki je v mapi ni."},
        {"profnet", "curvedump", 1, "Primer potrebuje datoteko curvedump (podatki za slike korakov), ki je v mapi ni."},
        {"profchan", "film12.p", 1,
         "Primer potrebuje datoteko film12.p (skripta gnuplota za slike filma), ki je v mapi ni."},
        {"profchan", "meshreel", 1, "Primer potrebuje datoteko meshreel (film posnetkov), ki je v mapi ni."},
        {"pipenet", "osnutek202.svg", 11,
         "Primer potrebuje datoteko osnutek202.svg (predloga slik mreže), ki je v mapi ni."},
        {"pipenet", "netreel", 11, "Primer potrebuje datoteko netreel (slike posnetkov), ki je v mapi ni."},
    };
    for (const Manjka& n : primeri) {
        SCOPED_TRACE(std::string(n.gonilnik) + " " + n.datoteka);
        Primer p(gonilnik(n.gonilnik));
        const std::string prej = preberi(p.projekt());
        fs::remove(p.m / n.datoteka);
        EXPECT_EQ(p.pozeni(), n.status);
        EXPECT_EQ(p.izpis(), std::string(n.sporocilo) + "\n");
        EXPECT_FALSE(fs::exists(p.m / ".koraki"));  // the engine never ran
        EXPECT_EQ(preberi(p.projekt()), prej);
    }
    // A viewer that is there but cannot be run.
    Primer p(gonilnik("profnet"));
    fs::permissions(p.m / "curvedump", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(p.pozeni(), 1);
    EXPECT_EQ(p.izpis(),
              "Primer potrebuje datoteko curvedump (podatki za slike korakov), ki je ni mogoče zagnati: Permission "
              "denied.\n");
    EXPECT_FALSE(fs::exists(p.m / ".koraki"));
}

// A saving phase not below the saving period gives no frame: refused by
// both profile drivers in the same words, before any step.
TEST(Slike, FazaBrezPosnetkovJeZavrnjena) {
    for (const char* ime : {"profnet", "profchan"}) {
        SCOPED_TRACE(ime);
        Primer p(gonilnik(ime));
        zapisi(p.m / "nastavitve.txt", "naKolikoKorakovSeShrani = 10\nfazaShranjevanja = 10\nstKorakov = 50\n");
        EXPECT_EQ(p.pozeni(), 1);
        EXPECT_EQ(p.izpis(),
                  "Nastavitve ne dajo nobenega posnetka: fazaShranjevanja 10 ni manjša od naKolikoKorakovSeShrani 10 "
                  "in od stKorakov 50.\n");
        EXPECT_FALSE(fs::exists(p.m / ".koraki"));
    }
}

// ---------------------------------------------------------------- the engine

// An engine that hangs on its third run is stopped at the limit, and the
// step fails with the limit named; one that ignores SIGTERM is killed.
// The project file stays the one the hanging run was handed.
TEST(Slike, MotorKiVisiJeUstavljenNaCasovniMeji) {
    struct Primer2 {
        const char* gonilnik;
        const char* napaka;
    };
    const Primer2 primeri[] = {{"profnet", "visi"},
                               {"profchan", "visi"},
                               {"pipenet", "visi"},
                               {"profchan", "visi_term"}};
    int visecih = 0;
    for (const Primer2& n : primeri) {
        SCOPED_TRACE(std::string(n.gonilnik) + " " + n.napaka);
        const Gonilnik& g = gonilnik(n.gonilnik);
        Primer p(g);
        kratek(p, "casovnaMejaMotorja = 1\n");
        zapisi(p.m / ".napaka", std::string(n.napaka) + "\n");
        zapisi(p.m / ".napaka_korak", "3\n");
        const int status = p.pozeni();
        EXPECT_EQ(status, g.statusMotorja);
        EXPECT_EQ(zadnjaVrstica(p.izpis()),
                  "Korak 2: swmm5 je tekel dlje od časovne meje 1 s (casovnaMejaMotorja) in je bil ustavljen.");
        EXPECT_EQ(preberi(p.projekt()), preberi(p.m / ".videl.inp"));
        if (status == 0) ++visecih;
    }
    EXPECT_EQ(visecih, 0);
}

// An engine that ends 0 with a report but leaves the hot start file it is
// to save as it was: the next step would start from a stale state.
TEST(Slike, MotorKiPustiVrociZagonJeNeuspeh) {
    for (const Gonilnik& g : napake::gonilniki()) {
        SCOPED_TRACE(g.ime);
        Primer p(g);
        kratek(p);
        std::string projekt = preberi(p.projekt());
        if (projekt.find("SAVE HOTSTART") == std::string::npos)
            zapisi(p.projekt(), projekt + "\n[FILES]\nUSE HOTSTART hotstart21\nSAVE HOTSTART hotstart21\n");
        zapisi(p.m / "hotstart21", "");
        zapisi(p.m / ".napaka", "star_hotstart\n");
        zapisi(p.m / ".napaka_korak", "2\n");
        EXPECT_EQ(p.pozeni(), g.statusMotorja);
        EXPECT_EQ(zadnjaVrstica(p.izpis()),
                  "Korak 1: swmm5 je pustil datoteko vročega zagona hotstart21, kakršna je bila.");
        EXPECT_EQ(preberi(p.m / ".koraki"), "2\n");
        EXPECT_EQ(preberi(p.projekt()), preberi(p.m / ".videl.inp"));
    }
}

// ---------------------------------------------------------------- the lock

// Runs the driver in the background; its status goes to .status when it ends.
void vOzadju(const Primer& p) {
    ASSERT_EQ(std::system(("(" + p.ukaz() + "; echo $? > '" + (p.m / ".status") + "') &").c_str()), 0);
}

bool pocakaj(const std::string& pot) {
    for (int i = 0; i < 3000 && !fs::exists(pot); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(pot);
}

// A second driver in a folder where one runs refuses to start and touches
// nothing; once the first has ended (and removed its lock) a driver runs.
TEST(Slike, DrugGonilnikVIstiMapiNeZacne) {
    for (const Gonilnik& g : napake::gonilniki()) {
        SCOPED_TRACE(g.ime);
        Primer p(g);
        kratek(p);
        zapisi(p.m / ".napaka", "cakaj\n");
        zapisi(p.m / ".napaka_korak", "1\n");
        vOzadju(p);
        ASSERT_TRUE(pocakaj(p.m / ".koraki"));  // the first driver is in its first engine run
        const std::string prej = preberi(p.projekt());

        const std::string drugi = "cd '" + p.m.pot().string() + "' && PATH='" + (p.m / "bin") + "':\"$PATH\" '" +
                                  napake::program(g) + "' > izpis2.txt 2>&1";
        EXPECT_EQ(skupno::izhodniStatus(drugi), 1);
        // In each driver's layout of its failures (profnet and profchan begin them on a line of their own).
        EXPECT_EQ(preberi(p.m / "izpis2.txt"),
                  std::string(std::string(g.ime) == "pipenet" ? "" : "\n") + "V mapi " +
                      fs::canonical(p.m.pot()).string() +
                      " že teče drug gonilnik (zaklep .driver.lock); dva teka v eni mapi bi si mešala korake.\n");
        EXPECT_EQ(preberi(p.m / ".koraki"), "1\n");
        EXPECT_EQ(preberi(p.projekt()), prej);

        zapisi(p.m / ".pusti", "");
        ASSERT_TRUE(pocakaj(p.m / ".status"));
        EXPECT_EQ(preberi(p.m / ".status"), "0\n") << p.izpis();
        EXPECT_FALSE(fs::exists(p.m / ".driver.lock"));
        EXPECT_EQ(skupno::izhodniStatus(drugi), 0) << preberi(p.m / "izpis2.txt");
        EXPECT_FALSE(fs::exists(p.m / ".driver.lock"));
    }
}

// ---------------------------------------------------------------- the film tool

// ffmpeg that ends 0 with its film cut in half (as after ENOSPC): the film
// tool refuses it and keeps the film that was there; a whole one replaces it.
TEST(Slike, OdrezanFilmJeZavrnjen) {
    skupno::ZacasnaMapa m;
    fs::create_directory(m / "bin");
    ASSERT_EQ(skupno::izhodniStatus("cd '" + m.pot().string() +
                                    "' && for i in 0 1 2; do convert -size 64x48 xc:red slika$i.jpg || exit 1; done"),
              0);
    const std::string avidemux = AVIDEMUX_TOOL;
    const std::string ukaz = "cd '" + m.pot().string() + "' && '" + avidemux + "' slika0.jpg --fps 2 > izpis.txt 2>&1";
    ASSERT_EQ(skupno::izhodniStatus(ukaz), 0) << preberi(m / "izpis.txt");
    const std::string cel = preberi(m / "slika.mp4");
    ASSERT_FALSE(cel.empty());
    struct Ffmpeg {
        const char* ime;
        const char* telo;
    };
    const Ffmpeg pokvarjeni[] = {
        {"half", "head -c $(( $(wc -c < \"$out\") / 2 )) \"$out\" > \"$out.t\" && mv \"$out.t\" \"$out\"\n"},
        {"empty", ": > \"$out\"\n"},
        {"no moov", "head -c 48 \"$out\" > \"$out.t\" && mv \"$out.t\" \"$out\"\n"},
    };
    for (const Ffmpeg& f : pokvarjeni) {
        SCOPED_TRACE(f.ime);
        skupno::napisiSkripto(m / "bin/ffmpeg",
                              std::string("for a; do out=$a; done\n/usr/bin/ffmpeg \"$@\" || exit $?\n") + f.telo +
                                  "exit 0\n");
        const int status = skupno::izhodniStatus("PATH='" + (m / "bin") + "':\"$PATH\" && export PATH && " + ukaz);
        EXPECT_EQ(status, 1);
        EXPECT_NE(preberi(m / "izpis.txt").find("avidemux: the film made from slika0.jpg is not whole"),
                  std::string::npos)
            << preberi(m / "izpis.txt");
        EXPECT_EQ(preberi(m / "slika.mp4"), cel);
        for (const auto& e : fs::directory_iterator(m.pot()))
            EXPECT_EQ(e.path().filename().string().find(".slika.mp4"), std::string::npos) << e.path();
    }
}

// ---------------------------------------------------------------- kills of the picture and film phases

// A JPEG from its start marker to its end marker.
bool celJpeg(const std::string& s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    return s.size() >= 4 && b(0) == 0xFF && b(1) == 0xD8 && b(2) == 0xFF && b(s.size() - 2) == 0xFF &&
           b(s.size() - 1) == 0xD9;
}

int sliciFilma(const std::string& film) {
    std::FILE* f = popen(("ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames "
                          "-of csv=p=0 '" +
                          film + "' 2>/dev/null")
                             .c_str(),
                         "r");
    if (!f) return -1;
    char b[64] = {};
    const bool prebrano = std::fgets(b, sizeof b, f) != nullptr;
    pclose(f);
    return prebrano ? std::atoi(b) : -1;
}

// pipenet's last phase on a small maze of our engine's: netreel (SVG frames,
// convert to JPEG) and the film tool (ffmpeg), killed as a whole process
// group at random moments. Every frame and film left under its own name is
// the whole one of an uninterrupted run.
TEST(Ubijanje, SlikeInFilmNikoliNisoDelne) {
    for (const char* t : {"convert", "ffmpeg", "ffprobe"})
        if (skupno::izhodniStatus(std::string("command -v ") + t + " > /dev/null") != 0)
            GTEST_SKIP() << t << " is not installed";
    skupno::ZacasnaMapa m;
    const std::string izvor = m / "izvor";
    const std::string casegen = CASEGEN_PROGRAM;
    ASSERT_EQ(skupno::izhodniStatus("'" + casegen + "' maze '" + izvor +
                                    "' --rows 5 --cols 5 --steps 5 --save-every 1 > /dev/null"),
              0);
    fs::copy_file(SWMM5_PROGRAM, izvor + "/swmm5");
    ASSERT_EQ(skupno::izhodniStatus("'" + casegen + "' hotstart21 '" + izvor + "' --engine '" + izvor +
                                    "/swmm5' > /dev/null"),
              0);
    fs::copy_file(NETREEL_PROGRAM, izvor + "/netreel");
    fs::create_directory(izvor + "/bin");
    fs::copy_file(AVIDEMUX_TOOL, izvor + "/bin/avidemux");
    // The steps with the film left out: its phase is what the kills go for.
    fs::create_directory(m / "nicelni");
    skupno::napisiSkripto(m / "nicelni/avidemux", "exit 0\n");
    ASSERT_EQ(skupno::izhodniStatus("cd '" + izvor +
                                    "' && mv netreel netreel.pravi && printf 'exit 0\\n' > netreel && "
                                    "chmod +x netreel && PATH='" +
                                    (m / "nicelni") +
                                    "':\"$PATH\" '" PIPENET_PROGRAM "' > /dev/null && mv netreel.pravi netreel"),
              0);
    const std::string faza =
        "PATH=\"$PWD/bin:$PATH\" && export PATH && ./netreel > faza.txt && avidemux slika0.jpg "
        "--fps 2 >> faza.txt";
    // The uninterrupted run: its frames and film, and how long it takes.
    const std::string vzorec = m / "vzorec";
    fs::copy(izvor, vzorec, fs::copy_options::recursive);
    const auto zacetek = std::chrono::steady_clock::now();
    ASSERT_EQ(skupno::izhodniStatus("cd '" + vzorec + "' && " + faza), 0) << preberi(vzorec + "/faza.txt");
    const int trajanje = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - zacetek).count());
    const int slik = sliciFilma(vzorec + "/slika.mp4");
    ASSERT_EQ(slik, 5);

    std::mt19937 nakljucno(20270102);
    // A few kills come after the end: the whole film stays.
    std::uniform_int_distribution<int> cas(0, trajanje + trajanje / 10);
    int ubojev = 0, delnih = 0, medSliko = 0, medFilmom = 0, celihSlik = 0, filmov = 0;
    for (int u = 0; u < 60; ++u) {
        const std::string poskus = m / ("poskus" + std::to_string(u));
        ASSERT_TRUE(ubijPo(izvor, poskus, faza, cas(nakljucno)));
        ++ubojev;
        for (const auto& e : fs::directory_iterator(poskus)) {
            const std::string ime = e.path().filename().string();
            const bool zacasna = ime.find(".novo") != std::string::npos || ime.rfind(".slika.mp4", 0) == 0;
            if (zacasna && ime.find(".jpg") != std::string::npos) ++medSliko;
            if (zacasna && ime.find(".mp4") != std::string::npos) ++medFilmom;
            if (zacasna) continue;
            const bool slika = ime.rfind("slika", 0) == 0 &&
                               (e.path().extension() == ".jpg" || e.path().extension() == ".svg");
            if (slika) {
                const std::string s = preberi(e.path());
                const bool cela = s == preberi(vzorec + "/" + ime) && (e.path().extension() != ".jpg" || celJpeg(s));
                EXPECT_TRUE(cela) << "kill " << u << ": " << ime << " is not whole (" << s.size() << " bytes)";
                if (!cela) ++delnih;
                if (e.path().extension() == ".jpg") ++celihSlik;
            }
            if (ime == "slika.mp4") {
                ++filmov;
                const int n = sliciFilma(e.path());
                EXPECT_EQ(n, slik) << "kill " << u << ": the film has " << n << " frames";
                if (n != slik) ++delnih;
            }
        }
        fs::remove_all(poskus);
    }
    std::printf(
        "ubojev slik in filma: %d, delnih pod pravim imenom: %d (ubitih med pisanjem slike: %d, filma: %d; "
        "celih slik: %d, celih filmov: %d; neprekinjen tek %d ms)\n",
        ubojev, delnih, medSliko, medFilmom, celihSlik, filmov, trajanje);
    EXPECT_EQ(delnih, 0);
    EXPECT_GE(ubojev, 50);
}

// The pictures of a frame or of the film under their own names, and a
// temporary one: a dot-name that holds one of them (.ograje3.jpeg,
// .ograje4.tex.novo, .slika.mp4.1234).
bool slikaAliFilm(const std::string& ime) {
    for (const char* k : {".jpeg", ".jpg", ".tex", ".eps", ".mp4"})
        if (ime.find(k) != std::string::npos) return true;
    return false;
}

// An EPS without its creation date: the one thing two runs of gnuplot write
// differently.
std::string brezDatuma(const std::string& s) {
    std::string r;
    for (const std::string& v : skupno::vrstice(s))
        if (v.find("CreationDate") == std::string::npos) r += v + "\n";
    return r;
}

struct FazaSlik {
    const char* gonilnik;
    const char* program;
    const char* druzina;         // casegen's family ...
    const char* moznosti;        // ... and its options: a few steps, a frame every step
    int stFajla;                 // the case's number (--case)
    const char* pregledovalnik;  // the viewer the driver runs from the case folder
    const char* film;            // the film's name
    int ubojev;
};

// profnet (curvedump and gnuplot on every saving step, then the final
// picture as TeX and EPS and the film) and profchan (meshreel at the end:
// gnuplot's JPEG and TeX/EPS of every frame, then the film) on small cases
// of our engine's, the whole run killed as a process group at random
// moments. Every JPEG, TeX, EPS and film under its own name is the one of
// the uninterrupted run (an EPS but for its date), or is not there.
TEST(Ubijanje, SlikeInFilmProfilovNikoliNisoDelne) {
    for (const char* t : {"gnuplot", "ffmpeg", "ffprobe"})
        if (skupno::izhodniStatus(std::string("command -v ") + t + " > /dev/null") != 0)
            GTEST_SKIP() << t << " is not installed";
    const FazaSlik faze[] = {
        {"profnet", PROFNET_PROGRAM, "network", "--file omrezje.txt --points 40 --steps 6 --save-every 1", 5,
         CURVEDUMP_PROGRAM, "ograje.mp4", 32},
        {"profchan", PROFCHAN_PROGRAM, "channel", "--conduits 3 --points 40 --steps 6 --save-every 1", 6,
         MESHREEL_PROGRAM, "slika.mp4", 24},
    };
    const std::string casegen = CASEGEN_PROGRAM;
    int vsehUbojev = 0, vsehDelnih = 0;
    for (const FazaSlik& f : faze) {
        SCOPED_TRACE(f.gonilnik);
        skupno::ZacasnaMapa m;
        zapisi(m / "omrezje.txt",
               "node n1 0 0 10.0\nnode n2 100 0 9.3\nnode n3 200 0 8.6\noutfall o1 300 0 7.9\n"
               "conduit c1 n1 n2 - canyon\nconduit c2 n2 n3 - keyhole\nconduit c3 n3 o1 - tube\n");
        const std::string izvor = m / "izvor";
        const std::string stevilka = std::to_string(f.stFajla);
        ASSERT_EQ(skupno::izhodniStatus("cd '" + m.pot().string() + "' && '" + casegen + "' " + f.druzina + " izvor " +
                                        f.moznosti + " --case " + stevilka + " > /dev/null"),
                  0);
        fs::copy_file(SWMM5_PROGRAM, izvor + "/swmm5");
        ASSERT_EQ(skupno::izhodniStatus("'" + casegen + "' hotstart" + stevilka + " '" + izvor + "' --engine '" +
                                        izvor + "/swmm5' > /dev/null"),
                  0);
        fs::copy_file(f.pregledovalnik, izvor + "/" + fs::path(f.pregledovalnik).filename().string());
        fs::create_directory(izvor + "/bin");
        fs::copy_file(AVIDEMUX_TOOL, izvor + "/bin/avidemux");
        const std::string tek = std::string("PATH=\"$PWD/bin:$PATH\" && export PATH && exec '") + f.program +
                                "' > izpis.txt 2>&1";

        // The uninterrupted run: its pictures and film, and how long it takes.
        const std::string vzorec = m / "vzorec";
        fs::copy(izvor, vzorec, fs::copy_options::recursive);
        const auto zacetek = std::chrono::steady_clock::now();
        ASSERT_EQ(skupno::izhodniStatus("cd '" + vzorec + "' && " + tek), 0) << preberi(vzorec + "/izpis.txt");
        const int trajanje = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - zacetek).count());
        int vzorcnih = 0;
        for (const auto& e : fs::directory_iterator(vzorec)) {
            const std::string ime = e.path().filename().string();
            ASSERT_FALSE(ime[0] == '.' && slikaAliFilm(ime)) << ime << " is left after a whole run";
            if (slikaAliFilm(ime)) ++vzorcnih;
        }
        ASSERT_EQ(sliciFilma(vzorec + "/" + f.film), 6);

        std::mt19937 nakljucno(20270102 + f.stFajla);
        // A few kills come after the end: everything stays.
        std::uniform_int_distribution<int> cas(0, trajanje + trajanje / 10);
        int ubojev = 0, delnih = 0, preveril = 0, zacasnih = 0, predSliko = 0, medSlikami = 0, predFilmom = 0,
            poKoncu = 0;
        for (int u = 0; u < f.ubojev; ++u) {
            const std::string poskus = m / ("poskus" + std::to_string(u));
            ASSERT_TRUE(ubijPo(izvor, poskus, tek, cas(nakljucno)));
            ++ubojev;
            int slik = 0;
            bool film = false, zacasna = false;
            for (const auto& e : fs::directory_iterator(poskus)) {
                const std::string ime = e.path().filename().string();
                if (!slikaAliFilm(ime)) continue;
                if (ime[0] == '.') {
                    zacasna = true;
                    continue;
                }
                ++preveril;
                const std::string s = preberi(e.path()), v = preberi(vzorec + "/" + ime);
                const bool eps = e.path().extension() == ".eps";
                const bool jpeg = e.path().extension() == ".jpeg" || e.path().extension() == ".jpg";
                const bool cela = fs::exists(vzorec + "/" + ime) && (eps ? brezDatuma(s) == brezDatuma(v) : s == v) &&
                                  (!jpeg || celJpeg(s));
                EXPECT_TRUE(cela) << "kill " << u << ": " << ime << " is not whole (" << s.size() << " bytes of "
                                  << v.size() << ")";
                if (!cela) ++delnih;
                if (jpeg) ++slik;
                if (ime == f.film) film = true;
            }
            if (zacasna) ++zacasnih;
            if (film)
                ++poKoncu;
            else if (slik == 0)
                ++predSliko;
            else if (slik < 6)
                ++medSlikami;
            else
                ++predFilmom;
            fs::remove_all(poskus);
        }
        std::printf(
            "%s: ubojev %d, delnih pod pravim imenom %d, preverjenih slik in filmov %d (neprekinjen tek: %d v %d "
            "ms); uboj pred prvo sliko %d, med slikami %d, pred filmom %d, po filmu %d; z začasno datoteko %d\n",
            f.gonilnik, ubojev, delnih, preveril, vzorcnih, trajanje, predSliko, medSlikami, predFilmom, poKoncu,
            zacasnih);
        vsehUbojev += ubojev;
        vsehDelnih += delnih;
    }
    EXPECT_EQ(vsehDelnih, 0);
    EXPECT_GE(vsehUbojev, 50);
}

}  // namespace
