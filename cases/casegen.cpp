// casegen: writes the case files of the three drivers: the shipped cases,
// the families of cases made from parameters (maze, channel, network), the
// inflow matrix of a pipe case and the first hot start file of a case.
//
// Everything is drawn from fixed seeds: the same files on every machine.
// Run `casegen --help` for every command and option.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "druzine.h"
#include "kamnina.h"
#include "nastavitve.h"
#include "pisanje.h"

namespace {

// Short usage text. navodila prints it alone for a malformed command line, and --help prints it
// ahead of the families' text.
const char* const kNavodila =
    "usage: casegen primer17|primer12|primer21|matrix21 DIR [--engine PATH]\n"
    "       casegen hotstart17|hotstart12|hotstart21 DIR --engine PATH\n"
    "       casegen settings profnet|profchan|pipenet [DIR]\n"
    "  writes the case's files into DIR (created when missing); --engine gives\n"
    "  the swmm5 that starts primer21 warm. hotstartNN runs the engine on\n"
    "  DIR/primerNN.inp and leaves the first hot start file in DIR.\n";

// Raw help text for the families. The @pipenet@, @profchan@ and @profnet@ marks must match those
// in druzineSPrivzetimi, which puts the real case number and step count in their place. The other
// defaults are plain text here, so a changed default in the code has to be changed here as well.
const char* const kDruzine =
    "\n"
    "Families of cases (each writes a whole case folder with its nastavitve.txt;\n"
    "every option is optional and shows its default):\n"
    "\n"
    "  casegen maze DIR [options]         an R x C maze of circular pipes for pipenet:\n"
    "      primerN.inp, osnutek202.svg (netreel's template), primer10000N.dat\n"
    "      (the recharge of every node in every step), nastavitve.txt. Springs\n"
    "      at the two near corners, three sinking streams on the far edge,\n"
    "      2 R C - R - C conduits (the grid less one conduit at each spring,\n"
    "      plus two diagonals); the defaults give primer21.\n"
    "      --rows 11 --cols 11          junctions across and along (4 to 200)\n"
    "      --spacing 100                m between junctions (lengths 0.8-1.25 of it)\n"
    "      --diameter-min 0.05          diameters log-uniform between these (m) ...\n"
    "      --diameter-max 0.15\n"
    "      --sink-diameter 0.10         ... from this at the sinking streams\n"
    "      --spring-diameter 0.3        the conduit of each spring (m)\n"
    "      --sink-recharge 0.3          L/s into each sinking stream\n"
    "      --recharge 0.01              L/s into every other junction\n"
    "      --seed 21 @pipenet@ --save-every (steps-1)/50 rounded\n"
    "      --engine PATH                start warm: two days of the cold maze\n"
    "\n"
    "  casegen channel DIR [options]      a channel of N profiled conduits for profchan:\n"
    "      primerN.inp (200-point curves), primerN.dat, filmN.p, nastavitve.txt;\n"
    "      a fifth fissures, then canyons, keyholes and tubes downstream; the\n"
    "      defaults give primer12.\n"
    "      --conduits 15                conduits in a row (1 to 1000)\n"
    "      --points 200                 points of every section profile (2 m high)\n"
    "      --flow 0.5 --flood 1.0       L/s, the flood in steps 50-52 of every 100\n"
    "      --offset 0                   m: the conduits' starting offsets over their\n"
    "                                   nodes, room for floors that cut down\n"
    "                                   (vrezovanjeDna = 1 in nastavitve.txt)\n"
    "      --seed 12 @profchan@ --save-every (steps-1)/3 rounded\n"
    "\n"
    "  casegen network DIR --file NET [options]\n"
    "                                     a profiled network for profnet from the\n"
    "      description NET: primerN.inp, primerN.dat, ograjeNser.p, ograjeN.p,\n"
    "      imena.txt (project numbers and your names), nastavitve.txt.\n"
    "      NET holds one item a line (\"#\" starts a comment):\n"
    "        node NAME X Y ELEVATION        a junction (m)\n"
    "        outfall NAME X Y ELEVATION     an outfall (takes one conduit)\n"
    "        conduit NAME FROM TO LENGTH FAMILY [ROUGHNESS]\n"
    "                                       LENGTH m or \"-\" (from X, Y); FAMILY\n"
    "                                       fissure, canyon, keyhole or tube\n"
    "        inflow NAME                    the inflow series enters here (default:\n"
    "                                       the first junction)\n"
    "      --points 200 --flow 0.5 --flood 1.5 (steps 20-22 of every 50)\n"
    "      --offset 0 (m, as for channel)\n"
    "      --seed 17 @profnet@ --save-every (steps-1)/50 rounded\n"
    "\n"
    "  casegen matrix DIR                 primer10000N.dat of the pipe case in DIR:\n"
    "      stFajla and stKorakov from DIR/nastavitve.txt, one row per step of\n"
    "      the FLOW baselines of DIR/primerN.inp\n"
    "  casegen hotstartN DIR --engine PATH   the first hot start file of any case N\n"
    "\n"
    "  casegen settings profnet|profchan|pipenet [DIR]\n"
    "                                     the settings in effect for the driver in the\n"
    "      case folder DIR: every key of the driver's nastavitve.txt with the value\n"
    "      the folder's file gives it or its default, where it comes from, how many\n"
    "      saving steps the run has (posnetkov), and the sizes of DIR/primerN.inp\n"
    "      (kanalov, vozlov, krivulj, tockKrivulje) when DIR holds it. One line a\n"
    "      value, \"name = value   # source\"; without DIR the defaults. A bad\n"
    "      settings or project file ends with its message and status 1.\n"
    "\n"
    "Every family also takes:\n"
    "      --rock halite|limestone|gypsum|custom   the rock of nastavitve.txt (kamnina;\n"
    "                                   default none written: halite, the shipped model)\n"
    "      --step-years Y               what a step stands for (trajanjeKoraka = Y years);\n"
    "                                   default limestone 0.2, gypsum 0.002 (a wall\n"
    "                                   retreats some 0.1 mm a step); custom keeps\n"
    "                                   the driver's\n"
    "\n"
    "Bad options or values end with status 2, a failure to write with status 1.\n";

// The families' help with each family's default case number and step
// count, those of its driver's key table, in place of @DRIVER@.
std::string druzineSPrivzetimi() {
    // Works on a copy, so the marks in kDruzine stay for the next call.
    std::string s = kDruzine;
    // Pairs each mark in the help with the key table whose defaults replace it; the tables are
    // held by reference and not copied.
    const struct {
        const char* oznaka;
        const std::vector<casefiles::Kljuc>& kljuci;
    } druzine[] = {{"@pipenet@", casefiles::kljuciPipenet()},
                   {"@profchan@", casefiles::kljuciProfchan()},
                   {"@profnet@", casefiles::kljuciProfnet()}};
    for (const auto& d : druzine) {
        // No preberi follows, so these are the table's defaults, whatever settings file lies in
        // the working folder.
        const casefiles::Nastavitve n(d.kljuci);
        const std::string z = "--case " + std::to_string(n.celo("stFajla")) + " --steps " +
                              std::to_string(n.celo("stKorakov"));
        // Searches from the start after each replacement until no mark is left. This ends only
        // because the text put in does not contain the mark itself.
        for (auto i = s.find(d.oznaka); i != std::string::npos; i = s.find(d.oznaka))
            s.replace(i, std::strlen(d.oznaka), z);
    }
    return s;
}

// For a command line whose shape is wrong: the whole usage and status 2, so a caller can return
// the result directly.
int navodila() {
    std::printf("%s", kNavodila);
    return 2;
}

// For a bad option or value: one line that names the trouble instead of the whole usage, with the
// same status 2 as navodila.
int slabo(const std::string& kaj) {
    std::printf("casegen: %s (see casegen --help)\n", kaj.c_str());
    return 2;
}

// The status of a piece of work that wrote its files: 0, or 1 with the message.
int izid(const std::string& napaka) {
    // An empty string means success throughout, so the writers' return values can be passed here
    // unchanged.
    if (napaka.empty()) return 0;
    std::printf("casegen: %s\n", napaka.c_str());
    return 1;
}

// The options of a family: --name value, each at most once.
struct Moznosti {
    // Option name without its "--", mapped to the text as typed. Conversion waits until a reader
    // asks for the value, because only the reader knows its kind and range.
    std::map<std::string, std::string> vrednosti;
    // The first conversion or range error. The readers still return a usable default after one, so
    // a caller may read all its options in a row but must test this before it uses the values.
    std::string napaka;

    bool imaj(const std::string& ime) const { return vrednosti.count(ime) != 0; }

    // An option that was not given yields privzeto without an error. A bad one yields privzeto
    // too, but leaves a message in napaka.
    double stevilo(const std::string& ime, double privzeto) {
        auto it = vrednosti.find(ime);
        if (it == vrednosti.end()) return privzeto;
        // A finite decimal number, the whole value (no 0x, inf or nan).
        double v = 0;
        if (!casefiles::celoKoncno(it->second, v)) {
            // Only the first message is kept, so the user hears of the first bad option read, not
            // the last.
            if (napaka.empty()) napaka = "--" + ime + " needs a number, not '" + it->second + "'";
            return privzeto;
        }
        return v;
    }

    // Both limits are included. They apply to a given value only: privzeto is returned as it is,
    // even outside od to do_.
    long long celo(const std::string& ime, long long privzeto, long long od, long long do_) {
        auto it = vrednosti.find(ime);
        if (it == vrednosti.end()) return privzeto;
        char* konec = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so a leftover ERANGE
        // would otherwise refuse a good number.
        errno = 0;
        const long long v = std::strtoll(it->second.c_str(), &konec, 10);
        // "12x" stops at the x, so *konec is not the end of the text. An empty value needs its own
        // test: nothing is read, konec stays at the start and *konec is already the null, which
        // would pass as 0.
        if (it->second.empty() || *konec != '\0' || errno == ERANGE || v < od || v > do_) {
            if (napaka.empty())
                napaka = "--" + ime + " needs a whole number from " + std::to_string(od) + " to " +
                         std::to_string(do_) + ", not '" + it->second + "'";
            return privzeto;
        }
        return v;
    }
};

// Reads "--name value" pairs from argv[od]; only names in `dovoljena`.
bool preberiMoznosti(int argc, char** argv, int od, const std::vector<std::string>& dovoljena, Moznosti& m,
                     std::string& napaka) {
    // Names and values alternate, hence the step of two. A family passes od = 3, past the program,
    // the command and DIR.
    for (int i = od; i < argc; i += 2) {
        const std::string a = argv[i];
        if (a.rfind("--", 0) != 0) {
            napaka = "unexpected argument '" + a + "'";
            return false;
        }
        const std::string ime = a.substr(2);
        bool znano = false;
        // Compares the whole name, so a shortened option such as --row is unknown rather than
        // taken for --rows.
        for (const auto& d : dovoljena) znano = znano || d == ime;
        if (!znano) {
            napaka = "unknown option " + a;
            return false;
        }
        // The next argument is taken as the value whatever it looks like. A negative number such
        // as -5 therefore gets through here and is judged later by the range checks.
        if (i + 1 >= argc) {
            napaka = a + " needs a value";
            return false;
        }
        // A repeated option is refused, so neither value silently wins over the other.
        if (m.imaj(ime)) {
            napaka = a + " is given twice";
            return false;
        }
        m.vrednosti[ime] = argv[i + 1];
    }
    return true;
}

// Turns the path into an absolute one, which no longer depends on the working folder, and checks
// that something exists there. Prints its own message on failure, so callers just return status 1;
// motor is to be used only after true.
bool absolutniMotor(const std::string& pot, std::string& motor) {
    std::error_code e;
    // lexically_normal folds "." and ".." in the text alone, without following symbolic links.
    motor = std::filesystem::absolute(pot, e).lexically_normal().string();
    if (e || !std::filesystem::exists(motor)) {
        std::printf("casegen: no engine at %s\n", pot.c_str());
        return false;
    }
    return true;
}

// The run settings every family takes: --case, --steps, --save-every; the
// case number and the step count default to those of the driver's key table.
casegen::Tek tek(Moznosti& m, const std::vector<casefiles::Kljuc>& kljuci, int delitelj) {
    // Only the defaults of the driver's table are needed here. Reading them from the table keeps
    // casegen and the help in step with the driver.
    const casefiles::Nastavitve privzete(kljuci);
    casegen::Tek t;
    // The upper limit has eight digits, the same as jeVrociZagon accepts, so a case written here
    // can be named in hotstartN. It also makes the cast to int lossless.
    t.stFajla = static_cast<int>(m.celo("case", privzete.celo("stFajla"), 0, 99999999));
    t.stKorakov = static_cast<int>(m.celo("steps", privzete.celo("stKorakov"), 1, 100000000));
    // About 50 frames (3 snapshots for a channel) after step 0.
    const int privzeto = std::max(1, (t.stKorakov - 1 + delitelj / 2) / delitelj);
    t.naKoliko = static_cast<int>(m.celo("save-every", privzeto, 1, 100000000));
    // Without --rock, t.kamnina keeps the initial value that Tek gives it.
    if (m.imaj("rock")) {
        t.kamnina = m.vrednosti["rock"];
        // The name is checked here, before anything is written, so an unknown rock ends as a bad
        // option.
        if (!kamnina::vrstaIzImena(t.kamnina) && m.napaka.empty())
            m.napaka = "--rock is halite, limestone, gypsum or custom, not '" + t.kamnina + "'";
    }
    if (m.imaj("step-years")) {
        // The option is known to be present, so the fallback 0 comes back only for a value that is
        // not a number. napaka is then already set, and the checks below leave that first message
        // in place.
        t.letNaKorak = m.stevilo("step-years", 0);
        if (!(t.letNaKorak > 0) && m.napaka.empty()) m.napaka = "--step-years needs a number of years above 0";
        if (t.letNaKorak > 100 && m.napaka.empty())
            m.napaka = "--step-years is at most 100 (a step stands for a steady flow)";
        // A step length in years is accepted only beside a named rock; alone it is an error, not
        // something ignored.
        if (!m.imaj("rock") && m.napaka.empty()) m.napaka = "--step-years goes with --rock";
    }
    return t;
}

// Runs one family command in a fixed order: collect the options, convert them all, check the
// ranges, and only then create the folder and write. A bad option thus leaves no new folder
// behind. main passes maze, channel or network, and the last branch of each choice stands for
// network.
int druzina(const std::string& vrsta, const std::string& mapa, int argc, char** argv) {
    // Options common to the three families. A name that is read further down must be listed here
    // or in the family's own list, otherwise preberiMoznosti refuses it as unknown.
    std::vector<std::string> dovoljena = {"seed", "case", "steps", "save-every", "rock", "step-years"};
    if (vrsta == "maze")
        for (const char* x : {"rows", "cols", "spacing", "diameter-min", "diameter-max", "sink-diameter",
                              "spring-diameter", "sink-recharge", "recharge", "engine"})
            dovoljena.push_back(x);
    else if (vrsta == "channel")
        for (const char* x : {"conduits", "points", "flow", "flood", "offset"}) dovoljena.push_back(x);
    else
        for (const char* x : {"file", "points", "flow", "flood", "offset"}) dovoljena.push_back(x);
    Moznosti m;
    std::string napaka;
    if (!preberiMoznosti(argc, argv, 3, dovoljena, m, napaka)) return slabo(napaka);

    // Stays empty when --engine is not given, which the maze writer receives as no engine.
    std::string motor;
    // Called in each branch as the last step before writing. A folder that already exists is not
    // an error for create_directories.
    auto pripraviMapo = [&]() {
        std::error_code e;
        std::filesystem::create_directories(mapa, e);
        if (e) {
            std::printf("casegen: cannot create %s: %s\n", mapa.c_str(), e.message().c_str());
            return false;
        }
        return true;
    };
    // Covers the reading as well as the writing, so that an exception such as a failed allocation
    // or a file system error ends as a message and status 1, not as an abort.
    try {
        if (vrsta == "maze") {
            casegen::ParametriLabirinta p;
            // The struct's own initial value is passed as the default, so a missing option leaves
            // the field as it was. The same pattern is used for the fields below and in the other
            // families.
            p.vrst = static_cast<int>(m.celo("rows", p.vrst, 4, 200));
            p.stolpcev = static_cast<int>(m.celo("cols", p.stolpcev, 4, 200));
            p.razmik = m.stevilo("spacing", p.razmik);
            p.premerMin = m.stevilo("diameter-min", p.premerMin);
            p.premerMax = m.stevilo("diameter-max", p.premerMax);
            p.premerPonora = m.stevilo("sink-diameter", p.premerPonora);
            p.premerIzvira = m.stevilo("spring-diameter", p.premerIzvira);
            p.dotokPonora = m.stevilo("sink-recharge", p.dotokPonora);
            p.dotok = m.stevilo("recharge", p.dotok);
            // celo returns a signed number, so seeds end at LLONG_MAX; with 0 as the lower limit
            // the cast to unsigned keeps the value.
            p.seme = static_cast<std::uint64_t>(m.celo("seed", 21, 0, LLONG_MAX));
            // Has to come before the test of m.napaka, since tek converts options of its own and
            // may leave the error there.
            const casegen::Tek t = tek(m, casefiles::kljuciPipenet(), 50);
            // The maze parameters carry the case number too, so it is copied before they are
            // checked and written.
            p.stFajla = t.stFajla;
            // From here on the values are known to have been given correctly or to be defaults; up
            // to this point a default may be standing in for a bad value.
            if (!m.napaka.empty()) return slabo(m.napaka);
            napaka = casegen::preveriParametre(p);
            if (!napaka.empty()) return slabo(napaka);
            // A missing engine gives status 1, unlike a bad value, and is found before the folder
            // is created.
            if (m.imaj("engine") && !absolutniMotor(m.vrednosti["engine"], motor)) return 1;
            if (!pripraviMapo()) return 1;
            napaka = casegen::pisiDruzinoLabirint(mapa, p, t, motor);
        } else if (vrsta == "channel") {
            casegen::ParametriKanala p;
            p.odsekov = static_cast<int>(m.celo("conduits", p.odsekov, 1, 1000));
            p.tock = static_cast<int>(m.celo("points", p.tock, 2, 10000));
            p.pretok = m.stevilo("flow", p.pretok);
            p.poplava = m.stevilo("flood", p.poplava);
            p.odmik = m.stevilo("offset", p.odmik);
            p.seme = static_cast<std::uint64_t>(m.celo("seed", 12, 0, LLONG_MAX));
            // The divisor 3 spaces the snapshots for a channel much wider than the 50 of the other
            // families: 100 steps give (99 + 1) / 3 = 33.
            const casegen::Tek t = tek(m, casefiles::kljuciProfchan(), 3);
            if (!m.napaka.empty()) return slabo(m.napaka);
            // The converters guarantee a number but not its range. For the maze preveriParametre
            // judges the values; the channel and the network are checked here.
            if (p.pretok < 0 || p.poplava < 0) return slabo("--flow and --flood are L/s, not below 0");
            // Written as a negated comparison so that NaN, for which every comparison is false,
            // would be refused as well.
            if (!(p.odmik >= 0) || !std::isfinite(p.odmik)) return slabo("--offset is m, not below 0");
            if (p.pretok > 1e6 || p.poplava > 1e6)
                return slabo("--flow and --flood are at most 1e+06 L/s (a large river)");
            if (p.odmik > 1e4) return slabo("--offset is at most 10000 m (the floor of one cave)");
            if (!pripraviMapo()) return 1;
            napaka = casegen::pisiDruzinoKanal(mapa, p, t);
        } else {
            casegen::ParametriOmrezja p;
            p.tock = static_cast<int>(m.celo("points", p.tock, 2, 10000));
            p.pretok = m.stevilo("flow", p.pretok);
            p.poplava = m.stevilo("flood", p.poplava);
            p.odmik = m.stevilo("offset", p.odmik);
            p.seme = static_cast<std::uint64_t>(m.celo("seed", 17, 0, LLONG_MAX));
            const casegen::Tek t = tek(m, casefiles::kljuciProfnet(), 50);
            if (!m.napaka.empty()) return slabo(m.napaka);
            // The same limits as for the channel, repeated because the two families keep their
            // parameters in separate structs. A limit changed in one place does not follow in the
            // other.
            if (p.pretok < 0 || p.poplava < 0) return slabo("--flow and --flood are L/s, not below 0");
            if (!(p.odmik >= 0) || !std::isfinite(p.odmik)) return slabo("--offset is m, not below 0");
            if (p.pretok > 1e6 || p.poplava > 1e6)
                return slabo("--flow and --flood are at most 1e+06 L/s (a large river)");
            if (p.odmik > 1e4) return slabo("--offset is at most 10000 m (the floor of one cave)");
            // The only family option without a default, so its absence has to be caught by hand.
            if (!m.imaj("file")) return slabo("network needs --file NET, the description of the network");
            const std::string ime = m.vrednosti["file"];
            // Binary mode passes the bytes on unchanged, so line ends reach the parser exactly as
            // they stand in the file.
            std::ifstream f(ime, std::ios::binary);
            if (!f) return slabo("cannot read the network description " + ime);
            std::ostringstream besedilo;
            // Copies the whole file at once. An empty file sets the fail mark of besedilo, but
            // str() still gives an empty text, so the parser gets to judge it.
            besedilo << f.rdbuf();
            casegen::OpisOmrezja o;
            // The description is parsed before pripraviMapo, so a mistake in it counts as bad
            // input with status 2 and leaves DIR uncreated.
            napaka = casegen::preberiOpisOmrezja(besedilo.str(), ime, o);
            if (!napaka.empty()) return slabo(napaka);
            if (!pripraviMapo()) return 1;
            napaka = casegen::pisiDruzinoOmrezje(mapa, o, p, t);
        }
    } catch (const std::exception& x) {
        // Replaces whatever napaka held, so izid below reports the exception.
        napaka = x.what();
    }
    return izid(napaka);
}

// settings DRIVER [DIR]: the settings in effect for a case folder.
int nastavitve(int argc, char** argv) {
    // "casegen settings profnet" has argc 3 and a folder after it makes 4; anything else gets the
    // usage.
    if (argc < 3 || argc > 4) return navodila();
    const std::string gonilnik = argv[2];
    // Set in each accepted branch, while the last one returns, so it is not null when dereferenced
    // below.
    const std::vector<casefiles::Kljuc>* kljuci = nullptr;
    if (gonilnik == "profnet")
        kljuci = &casefiles::kljuciProfnet();
    else if (gonilnik == "profchan")
        kljuci = &casefiles::kljuciProfchan();
    else if (gonilnik == "pipenet")
        kljuci = &casefiles::kljuciPipenet();
    else
        return slabo("settings needs profnet, profchan or pipenet, not '" + gonilnik + "'");
    // For nastavitveMape an empty folder name means the defaults alone.
    const std::string mapa = argc == 4 ? argv[3] : "";
    if (argc == 4) {
        std::error_code e;
        // An empty DIR given explicitly, for instance from an unset shell variable, is refused; it
        // would otherwise print the defaults as if they were the case's settings. The form with an
        // error code reports an unreadable path as no folder instead of throwing.
        if (mapa.empty() || !std::filesystem::is_directory(mapa, e)) return slabo("no case folder " + mapa);
    }
    std::string izpis;
    const std::string napaka = casefiles::nastavitveMape(*kljuci, mapa, izpis);
    // Nothing goes to standard output before this point except the message, so a script never gets
    // part of the settings followed by an error.
    if (!napaka.empty()) return izid(napaka);
    std::printf("%s", izpis.c_str());
    return 0;
}

// hotstartN: N a whole number.
bool jeVrociZagon(const std::string& s, int& st) {
    // "hotstart" has 8 characters, so size 8 means no number follows. The limit of 16 leaves at
    // most eight digits, and 99999999 fits an int, so stoi below cannot overflow.
    if (s.rfind("hotstart", 0) != 0 || s.size() == 8 || s.size() > 16) return false;
    // Every character must be a digit, because stoi alone would also take a sign or leading blanks
    // and ignore text after the number.
    for (std::size_t i = 8; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    // "hotstart17" gives 17. Leading zeros are dropped, so "hotstart017" gives 17 as well. st is
    // left untouched when the name is refused.
    st = std::stoi(s.substr(8));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Tested before the argument counts, so help works without DIR and whatever follows it; it is
    // the one request for the usage text that ends with status 0.
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("%s%s", kNavodila, druzineSPrivzetimi().c_str());
        return 0;
    }
    // The families take any number of options, so they must leave before the strict count below.
    // Without DIR they fall through to it and get the usage.
    if (argc >= 3 && (std::strcmp(argv[1], "maze") == 0 || std::strcmp(argv[1], "channel") == 0 ||
                      std::strcmp(argv[1], "network") == 0))
        return druzina(argv[1], argv[2], argc, argv);
    // Goes first to its own count check, because unlike the commands below it can do without DIR.
    if (argc >= 2 && std::strcmp(argv[1], "settings") == 0) return nastavitve(argc, argv);
    // Works on an existing case folder and so returns before the code that creates one.
    if (argc == 3 && std::strcmp(argv[1], "matrix") == 0) {
        return izid(casegen::pisiMatrikoPrimera(argv[2]));
    }
    // What remains is a command and DIR, with or without the pair --engine PATH: argc 3 or 5.
    if (argc != 3 && argc != 5) return navodila();
    const std::string primer = argv[1];
    const std::string mapa = argv[2];
    std::string motor;
    if (argc == 5) {
        if (std::strcmp(argv[3], "--engine") != 0) return navodila();
        // Any command that gets this far has its engine path checked when one is given, though
        // only primer21 and hotstartN pass it on.
        if (!absolutniMotor(argv[4], motor)) return 1;
    }
    std::error_code e;
    std::filesystem::create_directories(mapa, e);
    if (e) {
        std::printf("casegen: cannot create %s: %s\n", mapa.c_str(), e.message().c_str());
        return 1;
    }
    std::string napaka;
    // Filled by jeVrociZagon in the last test of the chain and used only when that succeeds.
    int st = 0;
    // The writers report expected failures through their return value; the try catches what is
    // thrown instead, and both end in izid with status 1.
    try {
        if (primer == "primer17")
            napaka = casegen::pisiPrimer17(mapa);
        else if (primer == "primer12")
            napaka = casegen::pisiPrimer12(mapa);
        else if (primer == "primer21")
            napaka = casegen::pisiPrimer21(mapa, motor);
        else if (primer == "matrix21")
            napaka = casegen::pisiMatriko21(mapa);
        else if (jeVrociZagon(primer, st)) {
            // For primer21 the engine may be left out, but a hot start file comes from running it,
            // so here an empty path is a usage error.
            if (motor.empty()) return navodila();
            napaka = casegen::pisiVrociZagon(mapa, st, motor);
        } else
            return navodila();
    } catch (const std::exception& x) {
        napaka = x.what();
    }
    return izid(napaka);
}
