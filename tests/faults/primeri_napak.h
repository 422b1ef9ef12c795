// The three drivers' cases for the fault tests: a working folder with the
// case files, a fake engine that can fail on a chosen step in a chosen way,
// a fake cp on the PATH that can fail, be killed or write half a file, and
// fake viewers. The engine keeps the project file it was handed in
// .videl.inp and a checksum of it in .stanja, so that a test knows every
// project file the driver ever ran on.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "casefiles.h"
#include "pomoc.h"
#include "primer_kanala.h"
#include "primeri.h"
#include "skupno.h"

namespace napake {

namespace fs = std::filesystem;
using skupno::napisiSkripto;
using skupno::preberi;
using skupno::zapisi;

struct Gonilnik {
    const char* ime;      // profnet, profchan, pipenet
    const char* program;  // the built program
    std::string primer;   // primer17, primer12, primer21
    int statusMotorja;    // exit status when the engine fails
    int statusKoraka;     // exit status when the update step fails
};

inline const std::vector<Gonilnik>& gonilniki() {
    static const std::vector<Gonilnik> g = {
        {"profnet", PROFNET_PROGRAM, "primer17", 1, 1},
        {"profchan", PROFCHAN_PROGRAM, "primer12", 1, 1},
        {"pipenet", PIPENET_PROGRAM, "primer21", 3, 4},
    };
    return g;
}

// The program to run: the built one, or the one of the same name in the
// folder NAPAKE_BIN when that is set (to try the tests on other builds).
inline std::string program(const Gonilnik& g) {
    if (const char* mapa = std::getenv("NAPAKE_BIN")) return std::string(mapa) + "/" + g.ime;
    return g.program;
}

// Case 17 of the profnet driver tests: a chain of 22 conduits.
inline std::string projekt17() {
    // profnet takes its node and conduit counts from the sections.
    std::string s = "[TITLE]\nprimer 17\n\n[JUNCTIONS]\n;;Name Elev\n";
    for (int n = 1; n < 22; ++n) s += casefiles::oblikuj("%d  %d\n", n, 100 - n);
    s += "\n[OUTFALLS]\n22  70  FREE\n\n[CONDUITS]\n;;Name From To Length Roughness\n";
    for (int c = 1; c <= 22; ++c) {
        const int od = c < 22 ? c : 21;
        s += casefiles::oblikuj("%d  %d  %d  100  0.01  0  0  0  0\n", c, od, od + 1);
    }
    s += "\n[XSECTIONS]\n";
    for (int c = 1; c <= 22; ++c) s += casefiles::oblikuj("%d  CUSTOM  2  C%d  0  0  1\n", c, c);
    s += "\n";
    std::vector<primeri::Krivulja> k;
    for (int c = 1; c <= 22; ++c)
        k.push_back(primeri::krivulja(std::string("C").append(std::to_string(c)),
                                      [c](int i) { return 0.4 + 0.01 * c + 0.001 * i; }));
    s += primeri::razdelekKrivulj(k, true);
    s += "[INFLOWS]\n1  FLOW  \"\"  FLOW  1.0  1.0  0.0  0\n";
    for (int n = 2; n <= 22; ++n) s += std::to_string(n) + "  SALT  \"\"  MASS  1.0  1.0  0.0  0\n";
    return s + "\n[REPORT]\nNODES ALL\n";
}

inline std::string porocilo17() {
    std::vector<std::string> c;
    std::vector<primeri::Povezava> p;
    for (int i = 1; i <= 22; ++i) {
        c.push_back(casefiles::oblikuj("%g", 0.001 * i));
        p.push_back({0.5 + 0.1 * i, 0.3, 0.12});
    }
    return primeri::porocilo(c, p);
}

// The lines of a report that are data rows of its link results, as
// positions of their first character.
inline std::vector<std::size_t> vrsticePovezav(const std::string& porocilo) {
    std::vector<std::size_t> v;
    std::size_t z = porocilo.find("  Link Results");
    while ((z = porocilo.find("\n  01/01/2000", z)) != std::string::npos) v.push_back(++z);
    return v;
}

// Start and length of the 5th field (the depth) of the row that starts at z.
inline std::pair<std::size_t, std::size_t> petoPolje(const std::string& s, std::size_t z) {
    std::size_t i = z;
    for (int polje = 0; polje < 5; ++polje) {
        while (s[i] == ' ' || s[i] == '\t') ++i;
        if (polje == 4) break;
        while (s[i] != ' ' && s[i] != '\t') ++i;
    }
    std::size_t k = i;
    while (s[k] != ' ' && s[k] != '\t' && s[k] != '\n') ++k;
    return {i, k - i};
}

// The report with "nan" for the depth of the first conduit.
inline std::string zNan(const std::string& porocilo) {
    const auto [z, n] = petoPolje(porocilo, vrsticePovezav(porocilo).front());
    return porocilo.substr(0, z) + "nan" + porocilo.substr(z + n);
}

// The report cut in the middle of the last conduit's depth ("0." of "0.12"),
// with nothing after it.
inline std::string odrezano(const std::string& porocilo) {
    const auto [z, n] = petoPolje(porocilo, vrsticePovezav(porocilo).back());
    return porocilo.substr(0, z + 2);
}

// Number (from 1) of the line that holds position z, and that line.
inline std::pair<int, std::string> vrsticaPri(const std::string& s, std::size_t z) {
    int n = 1;
    for (std::size_t i = 0; i < z; ++i) n += s[i] == '\n';
    std::size_t zac = z;
    while (zac > 0 && s[zac - 1] != '\n') --zac;
    std::size_t kon = s.find('\n', z);
    if (kon == std::string::npos) kon = s.size();
    return {n, s.substr(zac, kon - zac)};
}

// The fake engine: counts its runs in .koraki, keeps what it was handed, and
// on run .napaka_korak does what .napaka says (hangs, with SIGTERM ignored
// too; leaves hotstart21 as it was; waits for the file .pusti); otherwise
// writes the fixture report and hotstart21. Uses no cp, which the tests
// replace.
inline const char* const kMotor =
    "n=$(( $(cat .koraki 2>/dev/null || echo 0) + 1 ))\n"
    "echo $n > .koraki\n"
    "cat \"$1\" > .videl.inp\n"
    "cksum < \"$1\" >> .stanja\n"
    "napaka=; [ -f .napaka ] && [ \"$n\" = \"$(cat .napaka_korak)\" ] && napaka=$(cat .napaka)\n"
    "[ \"$napaka\" = star_hotstart ] || : > hotstart21\n"
    ": > \"$3\"\n"
    "if [ -n \"$napaka\" ]; then\n"
    "  case $napaka in\n"
    "    visi) exec sleep 60;;\n"
    "    visi_term) trap '' TERM; exec sleep 60;;\n"
    "    cakaj) while [ ! -f .pusti ]; do sleep 0.02; done;;\n"
    "    izhod1) cat porocilo.fix > \"$2\"; exit 1;;\n"
    "    ubit) head -c 1000 porocilo.fix > \"$2\"; kill -9 $$;;\n"
    "    nan) cat porocilo.nan > \"$2\"; exit 0;;\n"
    "    odrezano) cat porocilo.rez > \"$2\"; exit 0;;\n"
    "    brez) exit 0;;\n"
    "    cp*) : > .pokvari;;\n"
    "  esac\n"
    "fi\n"
    "cat porocilo.fix > \"$2\"\n";

// The fake cp: once .pokvari exists it fails, is killed after 4 KB, or
// writes half the file and says it succeeded; .pocasi makes every copy stop
// half-way for a while (for the kill test). Otherwise the real cp.
inline const char* const kCp =
    "if [ -f .pokvari ]; then\n"
    "  case $(cat .napaka) in\n"
    "    cp_status) exit 1;;\n"
    "    cp_ubit) head -c 4096 \"$1\" > \"$2\"; kill -9 $$;;\n"
    "    cp_pol) head -c $(( $(wc -c < \"$1\") / 2 )) \"$1\" > \"$2\"; exit 0;;\n"
    "  esac\n"
    "fi\n"
    "if [ -f .pocasi ]; then\n"
    "  h=$(( $(wc -c < \"$1\") / 2 ))\n"
    "  head -c $h \"$1\" > \"$2\" && sleep 0.05 && tail -c +$((h + 1)) \"$1\" >> \"$2\"\n"
    "  exit $?\n"
    "fi\n"
    "exec /bin/cp \"$@\"\n";

// A working folder with driver g's case, the fake engine, cp and viewers.
struct Primer {
    const Gonilnik& g;
    skupno::ZacasnaMapa m;
    std::string porocilo;

    explicit Primer(const Gonilnik& gon) : g(gon) {
        const std::string ime = g.ime;
        std::string projekt, vrsta;
        if (ime == "profnet") {
            projekt = projekt17();
            porocilo = porocilo17();
            for (int i = 0; i < 501; ++i) vrsta += "0.5 0\n";
        } else if (ime == "profchan") {
            primeri::Kanal kanal;
            for (primeri::Povezava& p : kanal.povezave) p.globina = 0.04;
            projekt = kanal.projekt();
            porocilo = kanal.porocilo();
            vrsta.reserve(15001 * 5);
            for (int i = 0; i < 15001; ++i) vrsta += "0.5\n";
        } else {
            projekt = pipenet::preskus::projektMreze();
            porocilo = pipenet::preskus::porociloMreze();
            vrsta.reserve(1501 * 121 * 6);
            for (int i = 0; i < 1501 * 121; ++i) vrsta += casefiles::oblikuj("%g\n", 0.01 + (i % 121) * 0.001);
        }
        zapisi(m / (g.primer + ".inp"), projekt);
        zapisi(m / (ime == "pipenet" ? "primer1000021.dat" : g.primer + ".dat"), vrsta);
        zapisi(m / "porocilo.fix", porocilo);
        zapisi(m / "porocilo.nan", zNan(porocilo));
        zapisi(m / "porocilo.rez", odrezano(porocilo));
        napisiSkripto(m / "swmm5", kMotor);
        fs::create_directory(m / "bin");
        napisiSkripto(m / "bin/cp", kCp);
        for (const char* v : {"curvedump", "meshreel", "netreel"}) napisiSkripto(m / v, "exit 0\n");
        // The scripts and the template the pictures need (the fake viewers read none).
        for (const char* d : {"ograje17ser.p", "ograje17.p", "film12.p", "osnutek202.svg"}) zapisi(m / d, "");
        for (const char* v : {"gnuplot", "avidemux"}) napisiSkripto(m / (std::string("bin/") + v), "exit 0\n");
    }

    std::string projekt() const { return m / (g.primer + ".inp"); }

    // The command line that runs the driver in the folder, its output in izpis.txt.
    std::string ukaz(const std::string& predpona = "") const {
        const std::string mapa = m.pot().string();
        return "cd '" + mapa + "' && PATH='" + mapa + "/bin':\"$PATH\" " + predpona + "'" + program(g) +
               "' > izpis.txt 2> napake.txt";
    }
    int pozeni(const std::string& predpona = "") const { return skupno::izhodniStatus(ukaz(predpona)); }
    std::string izpis() const { return preberi(m / "izpis.txt"); }

    // Files left under a temporary copy's name.
    std::vector<std::string> zacasne() const {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(m.pot()))
            if (e.path().filename().string().find(".novo") != std::string::npos)
                v.push_back(e.path().filename().string());
        return v;
    }
};

}  // namespace napake
