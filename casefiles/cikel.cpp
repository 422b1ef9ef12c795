#include "cikel.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "casefiles.h"
#include "novadatoteka.h"

namespace casefiles {

FajliPrimera fajliPrimera(int stFajla, std::string_view osnovaPretokov) {
    return {
        imeFajla("primer", stFajla, ".inp"),       imeFajla("primer", stFajla, "vmes.inp"),
        imeFajla("primer", stFajla, ".rpt"),       imeFajla("primer", stFajla, ".out"),
        imeFajla(osnovaPretokov, stFajla, ".dat"),
    };
}

FajliPrimera zacniTek(int stFajla, std::string_view osnovaPretokov) {
    brezSignalaVelikosti();
    return fajliPrimera(stFajla, osnovaPretokov);
}

namespace {

volatile std::sig_atomic_t ustavitev = 0;

extern "C" void obSignalu(int) { ustavitev = 1; }

// SIGTERM and SIGINT ask for a stop; a system call they interrupt goes on.
void namestiUstavitev() {
    ustavitev = 0;
    struct sigaction sa {};
    sa.sa_handler = obSignalu;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

std::string kopijaStanja(const std::string& ime, int stanje) { return ime + ".stanje" + std::to_string(stanje); }

// `cilj` made a whole copy of `izvor`; "" or the failure.
std::string kopirajCelo(const std::string& izvor, const std::string& cilj) {
    Fajl f(std::fopen(izvor.c_str(), "rb"));
    if (!f) return "Datoteke " + izvor + " ni mogoče brati.";
    std::string vsebina;
    char blok[65536];
    std::size_t n;
    while ((n = std::fread(blok, 1, sizeof blok, f.get())) > 0) vsebina.append(blok, n);
    if (std::ferror(f.get())) return "Datoteke " + izvor + " ni mogoče brati.";
    std::string napaka;
    if (!zapisiCelo(cilj, vsebina, napaka, "Kopije ni mogoče zapisati: ")) return napaka;
    return "";
}

// Keeps the state before step `korak` and then names it in the journal; ""
// or the failure.
std::string zapisiMejo(int korak, const std::vector<std::string>& datoteke) {
    const int stanje = korak % 2;
    std::string vsebina = oblikuj("naslednjiKorak = %d\nstanje = %d\n", korak, stanje);
    for (const std::string& d : datoteke) {
        if (Fajl f(std::fopen(d.c_str(), "rb")); !f) continue;  // not made yet (pipenet's hitrosti before step 0)
        if (std::string napaka = kopirajCelo(d, kopijaStanja(d, stanje)); !napaka.empty()) return napaka;
        vsebina += "datoteka = " + d + "\n";
    }
    std::string napaka;
    if (!zapisiCelo(kImeDnevnika, vsebina, napaka, "Dnevnika korakov ni mogoče zapisati: ")) return napaka;
    return "";
}

// The state before step `korak` put back from the journal's copies; "" or
// the failure.
std::string obnoviStanje(int korak) {
    Dnevnik d;
    if (std::string napaka = preberiDnevnik(kImeDnevnika, d); !napaka.empty()) return napaka;
    if (d.naslednjiKorak != korak)
        return oblikuj("Dnevnik korakov %s nadaljuje s korakom %d, ne s korakom %d.", kImeDnevnika, d.naslednjiKorak,
                       korak);
    for (const std::string& ime : d.datoteke) {
        if (std::string napaka = kopirajCelo(kopijaStanja(ime, d.stanje), ime); !napaka.empty()) return napaka;
    }
    return "";
}

}  // namespace

void zahtevajUstavitev() { ustavitev = 1; }

std::string preberiDnevnik(const std::string& ime, Dnevnik& d) {
    Fajl f(std::fopen(ime.c_str(), "r"));
    if (!f) return "Dnevnika korakov " + ime + " ni mogoče brati.";
    d = Dnevnik{};
    bool korak = false, stanje = false;
    std::string vrstica;
    while (beriVrstico(f.get(), vrstica)) {
        while (!vrstica.empty() && (vrstica.back() == '\n' || vrstica.back() == '\r')) vrstica.pop_back();
        const std::size_t je = vrstica.find(" = ");
        if (je == std::string::npos) continue;
        const std::string kljuc = vrstica.substr(0, je), vrednost = vrstica.substr(je + 3);
        if (kljuc == "datoteka") {
            d.datoteke.push_back(vrednost);
        } else if (kljuc == "naslednjiKorak" || kljuc == "stanje") {
            int v = -1;
            std::istringstream is(vrednost);
            if (!(is >> v) || v < 0) return "Dnevnik korakov " + ime + " ima slabo vrstico: " + vrstica;
            (kljuc == "stanje" ? d.stanje : d.naslednjiKorak) = v;
            (kljuc == "stanje" ? stanje : korak) = true;
        }
    }
    if (!korak || !stanje || d.datoteke.empty()) return "Dnevnik korakov " + ime + " ni cel.";
    return "";
}

namespace {

bool presledek(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The next word of `ostanek` (the text between white space, as a stream's >>
// reads it; "" at the end), and `ostanek` moved past it.
std::string_view naslednjaBeseda(std::string_view& ostanek) {
    std::size_t i = 0;
    while (i < ostanek.size() && presledek(ostanek[i])) ++i;
    std::size_t k = i;
    while (k < ostanek.size() && !presledek(ostanek[k])) ++k;
    const std::string_view beseda = ostanek.substr(i, k - i);
    ostanek.remove_prefix(k);
    return beseda;
}

// Whether `beseda` is `velike` (in capitals) in any case.
bool jeBeseda(std::string_view beseda, std::string_view velike) {
    if (beseda.size() != velike.size()) return false;
    for (std::size_t i = 0; i < beseda.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(beseda[i])) != velike[i]) return false;
    return true;
}

// The hot start files of [FILES]: with USE lines too, or the SAVE lines only.
// Each line is split into words in place (the file of a large network has
// thousands of lines, and only those of [FILES] and the section heads
// matter).
std::vector<std::string> hotstarti(const std::string& inp, bool tudiUse) {
    std::vector<std::string> imena;
    Fajl f(std::fopen(inp.c_str(), "r"));
    if (!f) return imena;
    bool vFiles = false;
    std::string vrstica;
    while (beriVrstico(f.get(), vrstica)) {
        std::string_view ostanek(vrstica);
        const std::string_view a = naslednjaBeseda(ostanek);
        if (a.empty()) continue;
        if (a[0] == '[') {
            vFiles = jeBeseda(a, "[FILES]");
            continue;
        }
        if (!vFiles || a[0] == ';') continue;
        if (!jeBeseda(a, "SAVE") && !(tudiUse && jeBeseda(a, "USE"))) continue;
        const std::string_view b = naslednjaBeseda(ostanek);
        if (b.empty() || !jeBeseda(b, "HOTSTART")) continue;
        // the rest of the line, without the white space around it
        while (!ostanek.empty() && presledek(ostanek.front())) ostanek.remove_prefix(1);
        std::string_view ime = ostanek.substr(0, ostanek.find('\n'));
        while (!ime.empty() && presledek(ime.back())) ime.remove_suffix(1);
        if (ime.size() >= 2 && ime.front() == '"' && ime.back() == '"') ime = ime.substr(1, ime.size() - 2);
        if (!ime.empty() && std::find(imena.begin(), imena.end(), ime) == imena.end()) imena.emplace_back(ime);
    }
    return imena;
}

// A SAVE HOTSTART file before the engine runs: its modification time set to
// the start of the epoch, so that a file the run does not write stays so.
struct Hotstart {
    std::string ime;
    bool preverjen = false;  // the mark could be set
};

void oznaci(Hotstart& h) {
    const struct timespec casa[2] = {{0, UTIME_OMIT}, {0, 0}};
    h.preverjen = ::utimensat(AT_FDCWD, h.ime.c_str(), casa, 0) == 0;
}

// "" when the run wrote the file (it is there, with a later time), else why not.
std::string preveriHotstart(const Hotstart& h, int korak) {
    struct stat st {};
    if (::stat(h.ime.c_str(), &st) != 0)
        return oblikuj("Korak %d: swmm5 ni zapisal datoteke vročega zagona %s.", korak, h.ime.c_str());
    if (h.preverjen && st.st_mtim.tv_sec == 0 && st.st_mtim.tv_nsec == 0)
        return oblikuj("Korak %d: swmm5 je pustil datoteko vročega zagona %s, kakršna je bila.", korak, h.ime.c_str());
    return "";
}

std::string trenutnaMapa() {
    char pot[PATH_MAX];
    if (::getcwd(pot, sizeof pot) == nullptr) return ".";
    return pot;
}

}  // namespace

std::vector<std::string> hotstartDatoteke(const std::string& inp) { return hotstarti(inp, true); }

std::vector<std::string> shranjeniHotstarti(const std::string& inp) { return hotstarti(inp, false); }

double casovnaMeja(double nastavitev, const std::vector<double>& prviCasi) {
    if (nastavitev > 0) return nastavitev;
    if (static_cast<int>(prviCasi.size()) < kMerjenihTekov) return kPrvaMejaMotorja;
    const double najdaljsi = *std::max_element(prviCasi.begin(), prviCasi.begin() + kMerjenihTekov);
    return std::max(kNajmanjsaMejaMotorja, kMnogokratnikMeje * najdaljsi);
}

std::string Zaklep::zakleni() {
    for (;;) {
        const int fd = ::open(kImeZaklepa, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return oblikuj("Zaklepa %s v mapi %s ni mogoče narediti: %s.", kImeZaklepa, trenutnaMapa().c_str(),
                           std::strerror(errno));
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int napaka = errno;
            ::close(fd);
            if (napaka == EWOULDBLOCK)
                return oblikuj("V mapi %s že teče drug gonilnik (zaklep %s); dva teka v eni mapi bi si mešala korake.",
                               trenutnaMapa().c_str(), kImeZaklepa);
            return oblikuj("Zaklepa %s v mapi %s ni mogoče zakleniti: %s.", kImeZaklepa, trenutnaMapa().c_str(),
                           std::strerror(napaka));
        }
        // The file locked must still be the one of that name: a run that
        // ended meanwhile removed its file, and its lock with it.
        struct stat a {
        }, b{};
        if (::fstat(fd, &a) == 0 && ::stat(kImeZaklepa, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino) {
            fd_ = fd;
            return "";
        }
        ::close(fd);
    }
}

Zaklep::~Zaklep() {
    if (fd_ < 0) return;
    ::unlink(kImeZaklepa);  // while still locked: no one else holds this file
    ::close(fd_);
}

int pozeniKorake(const SkupneNastavitve& s, const FajliPrimera& f, const Koraki& k) {
    Zaklep zaklep;
    if (const std::string napaka = zaklep.zakleni(); !napaka.empty()) {
        std::printf(k.izpisNapake, napaka.c_str());
        return k.statusZaklepa;
    }
    // The journal is kept in a folder that has one (./run starts it empty);
    // only then does a signal wait for the step boundary.
    const bool zDnevnikom = static_cast<bool>(Fajl(std::fopen(kImeDnevnika, "r")));
    if (zDnevnikom) namestiUstavitev();
    std::vector<std::string> datoteke{f.originput};
    for (const std::string& d : hotstartDatoteke(f.originput)) datoteke.push_back(d);
    for (const std::string& d : k.stanje) datoteke.push_back(d);
    // The state at a boundary, then a stop when one was asked for.
    auto meja = [&](int korak) {
        if (!zDnevnikom) return 0;
        if (const std::string napaka = zapisiMejo(korak, datoteke); !napaka.empty()) {
            std::printf(k.izpisNapake, napaka.c_str());
            return k.statusMotorja;
        }
        if (ustavitev != 0) {
            std::printf("\nUstavljeno pred korakom %d; tek nadaljuje ./run --resume.\n", korak);
            return k.statusUstavitve;
        }
        return 0;
    };
    if (s.zacetniKorak > s.stKorakov) {
        std::printf(k.izpisNapake,
                    oblikuj("Začetni korak %d je za zadnjim korakom %d.", s.zacetniKorak, s.stKorakov - 1).c_str());
        return k.statusMotorja;
    }
    // A journal that names a step: this run goes on with a run before it.
    bool nadaljevanje = false;
    if (zDnevnikom) {
        Fajl d(std::fopen(kImeDnevnika, "r"));
        nadaljevanje = d && std::fgetc(d.get()) != EOF;
    }
    if (s.zacetniKorak > 0 || nadaljevanje) {
        if (const std::string napaka = obnoviStanje(s.zacetniKorak); !napaka.empty()) {
            std::printf(k.izpisNapake, napaka.c_str());
            return k.statusMotorja;
        }
        if (ustavitev != 0) {
            std::printf("\nUstavljeno pred korakom %d; tek nadaljuje ./run --resume.\n", s.zacetniKorak);
            return k.statusUstavitve;
        }
    } else if (const int status = meja(0); status != 0) {
        return status;
    }
    std::vector<Hotstart> shranjeni;
    for (const std::string& d : shranjeniHotstarti(f.originput)) shranjeni.push_back({d});
    std::vector<double> prviCasi;  // the first engine runs' times (s), for the automatic limit
    for (int i = s.zacetniKorak; i < s.stKorakov; ++i) {
        for (Hotstart& h : shranjeni) oznaci(h);
        const double mejaMotorja = casovnaMeja(s.casovnaMejaMotorja, prviCasi);
        const auto zacetek = std::chrono::steady_clock::now();
        std::string napaka = pozeniSWMM(klicSWMM(f.originput, f.SWMMreport, f.SWMMoutput), f.SWMMreport, i,
                                        mejaMotorja);
        if (static_cast<int>(prviCasi.size()) < kMerjenihTekov)
            prviCasi.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - zacetek).count());
        for (const Hotstart& h : shranjeni)
            if (napaka.empty()) napaka = preveriHotstart(h, i);
        if (!napaka.empty()) {
            if (ustavitev != 0) {
                std::printf("\nUstavljeno pred korakom %d; tek nadaljuje ./run --resume.\n", i);
                return k.statusUstavitve;
            }
            std::printf(k.izpisNapake, napaka.c_str());
            return k.statusMotorja;
        }
        // A signal to every process of the run (a batch scheduler's) can
        // make a step's own program fail: the run stops at the boundary
        // before the step, which a resume runs again.
        auto ustavljenPred = [&](int status) {
            if (ustavitev == 0) return status;
            std::printf("\nUstavljeno pred korakom %d; tek nadaljuje ./run --resume.\n", i);
            return k.statusUstavitve;
        };
        if (k.posodobitev(i) != 0) return ustavljenPred(k.statusPosodobitve);
        if (s.kamnina.enotaCasa == kamnina::EnotaCasa::leta) {
            // The step number as the driver prints it, the time before its line end.
            std::string oblika = k.izpisKoraka;
            const bool konecVrstice = !oblika.empty() && oblika.back() == '\n';
            if (konecVrstice) oblika.pop_back();
            std::printf(oblika.c_str(), i);
            std::printf("  t = %g a%s", (i + 1) * s.casKoraka / kamnina::sekundNaLeto, konecVrstice ? "\n" : "");
        } else {
            std::printf(k.izpisKoraka, i);
        }
        if (s.jeKorakShranjevanja(i)) {
            if (const int status = k.shranjevanje(i); status != 0) return ustavljenPred(status);
        }
        if (const int status = meja(i + 1); status != 0) return status;
    }
    return k.konec();
}

int narediKopije(const std::vector<Kopija>& kopije, const char* izpisNapake) {
    for (const Kopija& k : kopije) {
        const std::string napaka = zamenjajSKopijo(k.izvor, k.cilj);
        if (!napaka.empty()) {
            std::printf(izpisNapake, napaka.c_str());
            return k.status;
        }
    }
    return 0;
}

}  // namespace casefiles
