#include "casefiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

namespace casefiles {

// Prints nothing and leaves errno as fopen set it; Nastavitve::preberi relies on that to tell a
// missing file (ENOENT) from an unreadable one.
Fajl odpri(const std::string& ime, const char* nacin) { return Fajl(std::fopen(ime.c_str(), nacin)); }

void niNarejeno(const std::string& ime) { std::printf("\n\t %s%s", ime.c_str(), " se ne pusti narediti. \n"); }

Fajl odpriZaBranje(const std::string& ime) {
    Fajl f = odpri(ime, "r");
    if (!f) std::printf("Ne morem odpreti: %s\n", ime.c_str());
    return f;
}

Fajl odpriBesedilo(const std::string& ime) {
    Fajl f = odpriZaBranje(ime);
    if (!f) return f;
    const std::string napaka = preveriNicle(ime);
    if (napaka.empty()) return f;
    std::printf("%s\n", napaka.c_str());
    return Fajl();
}

Fajl ustvari(const std::string& ime) {
    Fajl f = odpri(ime, "w");
    if (!f) niNarejeno(ime);
    return f;
}

bool zapriNarejeno(Fajl& f, const std::string& ime) {
    // The handle gives up the stream before the explicit fclose, so its deleter cannot close it a
    // second time; f is empty afterwards whatever the result, and an empty f counts as a failure.
    std::FILE* p = f.release();
    // A write that failed on the way (a full disk, the file-size limit) leaves
    // the stream's error mark even when the last flush at close succeeds.
    bool vredu = p != nullptr && !std::ferror(p);
    if (p && std::fclose(p) != 0) vredu = false;
    if (vredu) return true;
    niNarejeno(ime);
    return false;
}

// ---------------------------------------------------------------- replacing a file

namespace {

// A file descriptor that closes itself.
struct Opisnik {
    int fd = -1;
    explicit Opisnik(int f) : fd(f) {}
    ~Opisnik() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would make two owners close the same number, and by the second close that number may
    // belong to another file.
    Opisnik(const Opisnik&) = delete;
    Opisnik& operator=(const Opisnik&) = delete;
    // Closes now; false when the close reports an error.
    bool zapri() {
        const int f = fd;
        // Cleared before the close, so the destructor does not try again even when the close
        // fails; a second call finds -1 and returns true.
        fd = -1;
        return f < 0 || ::close(f) == 0;
    }
};

// Reads up to n bytes, going on after short reads; -1 on an error.
long beriVse(int fd, char* buf, long n) {
    long skupaj = 0;
    while (skupaj < n) {
        const ssize_t r = ::read(fd, buf + skupaj, static_cast<std::size_t>(n - skupaj));
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        // End of file: the result is then smaller than n, and the caller has to compare the two.
        if (r == 0) break;
        skupaj += r;
    }
    return skupaj;
}

std::string napakaSistema(const char* kaj, int napaka) { return std::string(kaj) + ": " + std::strerror(napaka); }

}  // namespace

std::string zaLupino(const std::string& beseda) {
    // An empty word has to be quoted too, or the shell would drop the argument and shift the ones
    // after it.
    bool varna = !beseda.empty();
    for (const char c : beseda)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == '/' || c == '+'))
            varna = false;
    if (varna) return beseda;
    std::string s = "'";
    for (const char c : beseda) {
        // Nothing can be escaped inside single quotes, so the quote is closed, written with a
        // backslash and opened again: a'b becomes 'a'\''b'.
        if (c == '\'')
            s += "'\\''";
        else
            s += c;
    }
    return s + "'";
}

std::string zamenjajSKopijo(const std::string& izvor, const std::string& cilj) {
    auto neuspeh = [&](const std::string& zakaj) {
        return "Datoteka " + cilj + " ni zamenjana s kopijo " + izvor + ": " + zakaj + ".";
    };

    // A file we may not write stays as it is, as it would under "cp IZVOR CILJ".
    struct stat stari {};
    const bool obstaja = ::stat(cilj.c_str(), &stari) == 0;
    if (obstaja && ::access(cilj.c_str(), W_OK) != 0 && errno != ENOENT)
        return neuspeh(oblikuj("vanjo ni dovoljeno pisati (%s)", std::strerror(errno)));

    // The whole-file writer makes the temporary (a leftover of a killed copy
    // goes first) and puts it in place; cp fills it. Until potrdi, every
    // return removes it.
    NovaDatoteka nova(cilj, "", NovaDatoteka::Nacin::leCela);
    const std::string& zacasna = nova.zacasno();
    if (!nova) return neuspeh(napakaSistema(zacasnoIme(cilj).c_str(), nova.vzrok()));
    if (!nova.zapri()) return neuspeh(napakaSistema(zacasna.c_str(), nova.vzrok()));
    const int status = zazeni("cp " + zaLupino(izvor) + " " + zaLupino(zacasna));
    if (status != 0) return neuspeh(opisNeuspeha("cp", status));

    // The copy must be the source, whole: a copy that was cut short or
    // filled with something else does not take the old file's place.
    Opisnik a(::open(izvor.c_str(), O_RDONLY | O_CLOEXEC));
    if (a.fd < 0) return neuspeh(napakaSistema(izvor.c_str(), errno));
    Opisnik b(::open(zacasna.c_str(), O_RDONLY | O_CLOEXEC));
    if (b.fd < 0) return neuspeh(napakaSistema(zacasna.c_str(), errno));
    struct stat sa {
    }, sb{};
    if (::fstat(a.fd, &sa) != 0) return neuspeh(napakaSistema(izvor.c_str(), errno));
    if (::fstat(b.fd, &sb) != 0) return neuspeh(napakaSistema(zacasna.c_str(), errno));
    if (sa.st_size != sb.st_size)
        return neuspeh(oblikuj("kopija ima %lld bajtov, izvirnik %lld", static_cast<long long>(sb.st_size),
                               static_cast<long long>(sa.st_size)));
    {
        constexpr long kKos = 1 << 16;
        std::vector<char> ka(kKos), kb(kKos);
        for (long long ostane = sa.st_size; ostane > 0;) {
            const long n = static_cast<long>(ostane < kKos ? ostane : kKos);
            const long ra = beriVse(a.fd, ka.data(), n);
            if (ra != n) return neuspeh(ra < 0 ? napakaSistema(izvor.c_str(), errno) : "izvirnik se je spremenil");
            const long rb = beriVse(b.fd, kb.data(), n);
            if (rb != n) return neuspeh(rb < 0 ? napakaSistema(zacasna.c_str(), errno) : "kopija je krajša");
            if (std::memcmp(ka.data(), kb.data(), static_cast<std::size_t>(n)) != 0)
                return neuspeh("kopija se razlikuje od izvirnika");
            ostane -= n;
        }
    }
    // The replaced file keeps its permissions, as it would under cp (a cp
    // that made the file anew gave it its own).
    if (obstaja && ::fchmod(b.fd, stari.st_mode & 07777) != 0) return neuspeh(napakaSistema(zacasna.c_str(), errno));
    if (::fsync(b.fd) != 0) return neuspeh(napakaSistema("zapis na disk", errno));
    if (!b.zapri()) return neuspeh(napakaSistema("zapis na disk", errno));
    a.zapri();

    // The new name on the disk too (the folder flushed).
    if (!nova.potrdi(true)) return neuspeh(napakaSistema("preimenovanje", nova.vzrok()));
    return "";
}

bool beri(std::FILE* f, std::string& vrstica, int limit) {
    if (limit > 0) {
        // fgets with limit 1 reads nothing.
        if (limit < 2) limit = 2;
        // The drivers' short lines through a buffer on the stack, taken into
        // the string up to the zero byte; a longer limit through a buffer of
        // the thread's.
        char kratka[kVrstica + 1];
        if (limit <= kVrstica) {
            if (!std::fgets(kratka, limit, f)) {
                vrstica.clear();
                return false;
            }
            vrstica.assign(kratka, std::strlen(kratka));
            return true;
        }
        // (The buffer is kept from read to read: it is not cleared again.)
        thread_local std::vector<char> dolga;
        if (dolga.size() < static_cast<std::size_t>(limit)) dolga.resize(static_cast<std::size_t>(limit));
        if (!std::fgets(dolga.data(), limit, f)) {
            vrstica.clear();
            return false;
        }
        vrstica.assign(dolga.data(), std::strlen(dolga.data()));
        return true;
    }
    vrstica.clear();
    int c;
    while ((c = getc_unlocked(f)) != EOF) {
        vrstica.push_back(static_cast<char>(c));
        if (c == '\n') break;
    }
    return !vrstica.empty();
}

bool beriVrstico(std::FILE* f, std::string& vrstica, int limit) { return beri(f, vrstica, limit < 2 ? 2 : limit); }

bool Branje::naslednja() {
    if (!beri(f_, vrstica_, limit_)) return false;
    ++stevilka_;
    return true;
}

std::string_view Branje::besedilo() const { return std::string_view(vrstica_.c_str()); }

void Branje::napaka(std::string_view razlog) const {
    std::printf("Napaka v %s, vrstica %d: %.*s\n", ime_.c_str(), stevilka_, static_cast<int>(razlog.size()),
                razlog.data());
}

std::string oblikuj(const char* format, ...) {
    // Formatted once into a buffer on the stack; a longer text again at its
    // measured length.
    char kratko[512];
    va_list a;
    va_start(a, format);
    va_list b;
    va_copy(b, a);
    const int n = std::vsnprintf(kratko, sizeof kratko, format, a);
    va_end(a);
    std::string out;
    if (n > 0 && static_cast<std::size_t>(n) < sizeof kratko) {
        out.assign(kratko, static_cast<std::size_t>(n));
    } else if (n > 0) {
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, b);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(b);
    return out;
}

std::string imeFajla(std::string_view prvi, int stevilka, std::string_view drugi) {
    std::string ime(prvi);
    ime += std::to_string(stevilka);
    ime += drugi;
    return ime;
}

// ---------------------------------------------------------------- Bralnik

// White space as isspace gives it in the C locale.
static bool prazen(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool Bralnik::beseda(std::string* cilj) {
    if (spodletelo_) return false;
    while (poz_ < s_.size() && prazen(s_[poz_])) ++poz_;
    if (poz_ >= s_.size()) {
        spodletelo_ = true;
        return false;
    }
    const std::size_t zac = poz_;
    while (poz_ < s_.size() && !prazen(s_[poz_])) ++poz_;
    if (cilj) cilj->assign(s_, zac, poz_ - zac);
    return true;
}

namespace {

// A decimal number that fills [zac, kon): an optional sign, digits with an
// optional point and exponent; no hexadecimal form, no inf or nan, nothing
// that overflows. A value below the least double reads as strtod reads it
// (0 or a subnormal).
bool decimalno(const char* zac, const char* kon, double& v) {
    const char* p = zac;
    if (p < kon && *p == '+') {
        ++p;
        if (p < kon && (*p == '+' || *p == '-')) return false;
    }
    if (p == kon) return false;
    double x = 0;
    const auto r = std::from_chars(p, kon, x, std::chars_format::general);
    if (r.ptr != kon) return false;
    if (r.ec == std::errc::result_out_of_range) {
        const std::string s(zac, kon);
        char* e = nullptr;
        x = std::strtod(s.c_str(), &e);
        if (*e != '\0' || !std::isfinite(x) || std::fabs(x) >= 1) return false;
    } else if (r.ec != std::errc() || !std::isfinite(x)) {
        return false;
    }
    v = x;
    return true;
}

// A whole number in int that fills [zac, kon): an optional sign and digits.
bool decimalnoCelo(const char* zac, const char* kon, int& v) {
    const char* p = zac;
    if (p < kon && *p == '+') {
        ++p;
        if (p < kon && (*p == '+' || *p == '-')) return false;
    }
    if (p == kon) return false;
    int x = 0;
    const auto r = std::from_chars(p, kon, x, 10);
    if (r.ptr != kon || r.ec != std::errc()) return false;
    v = x;
    return true;
}

}  // namespace

template <typename T>
bool Bralnik::cstevilo(const char* format, T* cilj) {
    if (spodletelo_) return false;
    if (strogo_) {
        // The field up to the next white space must be the whole number:
        // read once, as it stands, without the C library's scanner.
        while (poz_ < s_.size() && prazen(s_[poz_])) ++poz_;
        std::size_t konec = poz_;
        while (konec < s_.size() && !prazen(s_[konec])) ++konec;
        const char* zac = s_.data() + poz_;
        const char* kon = s_.data() + konec;
        T v{};
        bool dobro;
        if constexpr (std::is_same_v<T, int>)
            dobro = decimalnoCelo(zac, kon, v);
        else
            dobro = decimalno(zac, kon, v);
        if (!dobro) {
            spodletelo_ = true;
            return false;
        }
        poz_ = konec;
        if (cilj) *cilj = v;
        return true;
    }
    // The C library converts the number itself, so that exactly the text that
    // sscanf would take is taken. "%n" tells how far it got.
    if (!zaCNarejen_) {
        zaC_.assign(s_);
        zaCNarejen_ = true;
    }
    T v{};
    int n = -1;
    int r;
    if (cilj)
        r = std::sscanf(zaC_.c_str() + poz_, format, &v, &n);
    else
        r = std::sscanf(zaC_.c_str() + poz_, format, &n);
    if (n < 0 || (cilj && r != 1)) {
        spodletelo_ = true;
        return false;
    }
    poz_ += static_cast<std::size_t>(n);
    if (cilj) *cilj = v;
    return true;
}

Bralnik& Bralnik::niz(std::string& cilj) {
    if (beseda(&cilj)) ++prebrano_;
    return *this;
}

Bralnik& Bralnik::preskoci() {
    beseda(nullptr);
    return *this;
}

Bralnik& Bralnik::stevilo(double& cilj) {
    if (cstevilo("%lg%n", &cilj)) ++prebrano_;
    return *this;
}

Bralnik& Bralnik::stevilo(double& cilj, const Obseg& o) {
    double v = 0;
    if (!cstevilo("%lg%n", &v)) return *this;
    if (!(v >= o.najmanj && v <= o.najvec)) {
        spodletelo_ = true;
        razlog_ = izvenObsega(v, o);
        return *this;
    }
    cilj = v;
    ++prebrano_;
    return *this;
}

std::string izvenObsega(double v, const Obseg& o) {
    return oblikuj("%s %g zunaj obsega od %g do %g (%s)", o.kaj, v, o.najmanj, o.najvec, o.zakaj);
}

Bralnik& Bralnik::preskociStevilo() {
    cstevilo<double>("%*lg%n", nullptr);
    return *this;
}

Bralnik& Bralnik::celo(int& cilj) {
    if (cstevilo("%d%n", &cilj)) ++prebrano_;
    return *this;
}

bool celoKoncno(std::string_view polje, double& cilj) {
    std::size_t zac = 0, kon = polje.size();
    while (zac < kon && prazen(polje[zac])) ++zac;
    while (kon > zac && prazen(polje[kon - 1])) --kon;
    return zac < kon && decimalno(polje.data() + zac, polje.data() + kon, cilj);
}

void dodajG(std::string& s, double x) {
    // The last two numbers written and their texts: a line's factors, a
    // curve's repeated value, are written once.
    struct Zapis {
        std::uint64_t biti = 0;
        char b[32] = {};
        std::size_t n = 0;
    };
    thread_local Zapis zadnja[2];
    thread_local int naslednja = 0;
    const auto biti = std::bit_cast<std::uint64_t>(x);
    for (const Zapis& z : zadnja)
        if (z.n > 0 && z.biti == biti) {
            s.append(z.b, z.n);
            return;
        }
    Zapis& z = zadnja[naslednja];
    naslednja ^= 1;
    const auto r = std::to_chars(z.b, z.b + sizeof z.b, x, std::chars_format::general, 6);
    z.biti = biti;
    z.n = static_cast<std::size_t>(r.ptr - z.b);
    s.append(z.b, z.n);
}

int stevilkaVrstice(std::FILE* f) {
    const long poz = std::ftell(f);
    if (poz <= 0) return 0;
    if (std::fseek(f, 0, SEEK_SET) != 0) return 0;
    int n = 1;
    // Stops one byte short of the position, so the line end of the line just read is not counted:
    // after the second line of "a\nb\n" the position is 4, bytes 0 to 2 hold one line end, and the
    // result is 2.
    for (long i = 0; i + 1 < poz; ++i) {
        const int c = std::fgetc(f);
        if (c == EOF) break;
        if (c == '\n') ++n;
    }
    std::fseek(f, poz, SEEK_SET);
    return n;
}

std::string brezKonca(std::string_view vrstica) {
    while (!vrstica.empty() && (vrstica.back() == '\n' || vrstica.back() == '\r')) vrstica.remove_suffix(1);
    return std::string(vrstica);
}

bool celaVrstica(std::FILE* f, std::string_view vrstica) {
    // fgets that stops at its length limit does not touch the end of the file, so feof tells a
    // piece of a long line from a cut last line.
    return (!vrstica.empty() && vrstica.back() == '\n') || !std::feof(f);
}

std::string slabaVrstica(std::FILE* f, const std::string& ime, std::string_view vrstica, const char* cesa) {
    // Has to come before stevilkaVrstice, whose fseek clears the end-of-file mark that celaVrstica
    // tests.
    const bool cela = celaVrstica(f, vrstica);
    const int n = stevilkaVrstice(f);
    if (!cela) return oblikuj("Datoteka %s je odrezana: vrstica %d nima konca.", ime.c_str(), n);
    return oblikuj("V vrstici %d datoteke %s ni %s: %s", n, ime.c_str(), cesa, brezKonca(vrstica).c_str());
}

std::string slabaVrstica(std::FILE* f, const std::string& ime, std::string_view vrstica, const char* cesa,
                         const Bralnik& b) {
    return slabaVrstica(f, ime, vrstica, cesa, b.razlog());
}

std::string slabaVrstica(std::FILE* f, const std::string& ime, std::string_view vrstica, const char* cesa,
                         const std::string& razlog) {
    if (razlog.empty() || !celaVrstica(f, vrstica)) return slabaVrstica(f, ime, vrstica, cesa);
    return oblikuj("V vrstici %d datoteke %s je %s: %s", stevilkaVrstice(f), ime.c_str(), razlog.c_str(),
                   brezKonca(vrstica).c_str());
}

int prekratkaVrsta(const std::string& ime, long long vrstic, long long potrebnih) {
    std::printf("Vrsta dotokov %s ima le %lld vrstic, tek potrebuje %lld.\n", ime.c_str(), vrstic, potrebnih);
    return 1;
}

bool dotokIzvenObsega(std::FILE* f, const std::string& ime, std::string_view vrstica, double v) {
    if (v <= kObsegDotoka.najvec) return false;
    std::printf("%s\n", slabaVrstica(f, ime, vrstica, "", izvenObsega(v, kObsegDotoka)).c_str());
    return true;
}

namespace {

// Counts the lines of a file (a last line without its line end counts) and
// finds its first zero byte. False when it cannot be read.
bool prestej(const std::string& ime, long long& vrstic, long long& vrsticaNicle, int& napaka) {
    vrstic = 0;
    vrsticaNicle = 0;
    Opisnik fd(::open(ime.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.fd < 0) {
        napaka = errno;
        return false;
    }
    std::vector<char> buf(1 << 16);
    bool odprta = false;  // a line begun and not ended
    for (;;) {
        const long n = beriVse(fd.fd, buf.data(), static_cast<long>(buf.size()));
        if (n < 0) {
            napaka = errno;
            return false;
        }
        if (n == 0) break;
        const char* p = buf.data();
        const char* konec = p + n;
        if (vrsticaNicle == 0) {
            if (const void* z = std::memchr(p, '\0', static_cast<std::size_t>(n))) {
                const char* nic = static_cast<const char*>(z);
                long long pred = 0;
                for (const char* q = p; q < nic; ++q) pred += *q == '\n';
                vrsticaNicle = vrstic + pred + 1;
            }
        }
        while (p < konec) {
            const void* z = std::memchr(p, '\n', static_cast<std::size_t>(konec - p));
            if (!z) {
                odprta = true;
                break;
            }
            ++vrstic;
            odprta = false;
            p = static_cast<const char*>(z) + 1;
        }
    }
    if (odprta) ++vrstic;
    return true;
}

}  // namespace

std::string preveriNicle(const std::string& ime) {
    long long vrstic = 0, nicla = 0;
    int napaka = 0;
    if (!prestej(ime, vrstic, nicla, napaka))
        return oblikuj("Datoteke %s ni mogoče brati: %s.", ime.c_str(), std::strerror(napaka));
    if (nicla > 0) return oblikuj("Datoteka %s ima v vrstici %lld ničelni bajt.", ime.c_str(), nicla);
    return "";
}

int preveriVrsto(const std::string& ime, long long potrebnih, const std::string& zakaj) {
    long long vrstic = 0, nicla = 0;
    int napaka = 0;
    if (!prestej(ime, vrstic, nicla, napaka)) {
        if (napaka == ENOENT)
            std::printf("Ne morem odpreti: %s\n", ime.c_str());
        else
            std::printf("Datoteke %s ni mogoče brati: %s.\n", ime.c_str(), std::strerror(napaka));
        return 1;
    }
    if (nicla > 0 && nicla <= potrebnih) {
        std::printf("Datoteka %s ima v vrstici %lld ničelni bajt.\n", ime.c_str(), nicla);
        return 1;
    }
    if (vrstic < potrebnih) {
        std::printf("Vrsta dotokov %s ima %lld vrstic, tek potrebuje %lld (%s).\n", ime.c_str(), vrstic, potrebnih,
                    zakaj.c_str());
        return 1;
    }
    return 0;
}

int steviloTokenov(std::string_view vrstica, int najvec) {
    int n = 0;
    std::size_t i = 0;
    while (i < vrstica.size() && n < najvec) {
        while (i < vrstica.size() && prazen(vrstica[i])) ++i;
        if (i >= vrstica.size()) break;
        ++n;
        while (i < vrstica.size() && !prazen(vrstica[i])) ++i;
    }
    return n;
}

bool zacneZ(std::string_view vrstica, std::string_view tekst, std::size_t n) {
    // strncmp semantics: compare up to n characters, a shorter text ends at its end.
    for (std::size_t i = 0; i < n; ++i) {
        const char a = i < vrstica.size() ? vrstica[i] : '\0';
        const char b = i < tekst.size() ? tekst[i] : '\0';
        if (a != b) return false;
        // Both texts ended together before n characters, which counts as equal; if only one had
        // ended, the zero would have differed from the other's character above.
        if (a == '\0') return true;
    }
    return true;
}

bool sprehod(Branje& b, std::string_view glava, int& zastavica, int perioda, void (*naGlavi)()) {
    int stevec = 0;                             // W1
    while (b.naslednja()) {                     // W2
        if (zacneZ(b.besedilo(), glava, 14)) {  // W3
            if (naGlavi) naGlavi();
            zastavica = 1;
            stevec = -1;
        }
        if (zastavica <= 0) continue;          // W4
        if (++stevec == perioda) return true;  // W5
    }
    return false;
}

bool sprehodPoPorocilu(std::FILE* f, std::string_view glava, int zastavica, int perioda, std::string& vrstica,
                       void (*naGlavi)(), int limit) {
    Branje b(f, std::string(), limit < 2 ? 2 : limit);
    const bool najdeno = sprehod(b, glava, zastavica, perioda, naGlavi);
    vrstica.assign(b.besedilo());
    return najdeno;
}

std::string klicSWMM(const std::string& vhod, const std::string& porocilo, const std::string& izhod) {
    return "./swmm5 " + vhod + " " + porocilo + " " + izhod;
}

int zazeni(const std::string& ukaz) {
    std::fflush(stdout);
    return std::system(ukaz.c_str());
}

namespace {

// The driver ignores SIGXFSZ for its own writes, and an ignored signal stays
// ignored across exec: a picture program that does not check its writes
// (gnuplot) would then end 0 with a picture cut at the file-size limit. The
// programs of the pictures and films get the default, which ends them with
// the signal, and the failure is seen.
int zazeniSSignalomVelikosti(const std::string& ukaz) {
    struct sigaction staro {};
    struct sigaction privzeto {};
    privzeto.sa_handler = SIG_DFL;
    sigemptyset(&privzeto.sa_mask);
    const bool zamenjano = sigaction(SIGXFSZ, &privzeto, &staro) == 0;
    const int status = zazeni(ukaz);
    if (zamenjano) sigaction(SIGXFSZ, &staro, nullptr);
    return status;
}

}  // namespace

std::string opisNeuspeha(const char* program, int status) {
    // -1 is the failure of system itself and not a wait status, so it is settled before the macros
    // take the value apart.
    if (status == -1) return oblikuj("%s se ni zagnal", program);
    if (WIFSIGNALED(status)) return oblikuj("signal %d je ustavil %s", WTERMSIG(status), program);
    if (WIFEXITED(status)) {
        const int koda = WEXITSTATUS(status);
        if (koda == 127) return oblikuj("%s ni bilo mogoče zagnati (status 127)", program);
        // Covers signals 1 to 64 reported by the shell: status 137 gives signal 9.
        if (koda > 128 && koda < 128 + 65) return oblikuj("signal %d je ustavil %s", koda - 128, program);
        return oblikuj("%s je končal s statusom %d", program, koda);
    }
    return oblikuj("%s se je ustavil (%d)", program, status);
}

std::string pozeniProgram(const std::string& ukaz, const char* program) {
    const int status = zazeniSSignalomVelikosti(ukaz);
    if (status == 0) return "";
    return ukaz + ": " + opisNeuspeha(program, status) + ".";
}

std::string preveriPotrebne(const std::vector<Potrebna>& datoteke) {
    for (const Potrebna& d : datoteke) {
        struct stat st {};
        const bool je = ::stat(d.ime.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        if (!je) return oblikuj("Primer potrebuje datoteko %s (%s), ki je v mapi ni.", d.ime.c_str(), d.zakaj);
        if (::access(d.ime.c_str(), d.program ? X_OK : R_OK) != 0)
            return oblikuj("Primer potrebuje datoteko %s (%s), ki je ni mogoče %s: %s.", d.ime.c_str(), d.zakaj,
                           d.program ? "zagnati" : "brati", std::strerror(errno));
    }
    return "";
}

std::string zMejo(const std::string& ukaz, double meja) {
    if (!(meja > 0)) return ukaz;
    // --foreground keeps the engine in the driver's process group, so that a
    // signal to the whole run (a terminal's, a batch scheduler's) reaches it.
    return oblikuj("timeout --foreground -k 10 %.3f ", meja) + ukaz;
}

bool cezMejo(int status, double sekund, double meja) {
    if (!(meja > 0) || status == -1 || !WIFEXITED(status)) return false;
    const int koda = WEXITSTATUS(status);
    return (koda == 124 || koda == 137) && sekund >= meja * 0.999;
}

std::string pozeniSWMM(const std::string& klic, const std::string& porocilo, int korak, double meja) {
    if (::unlink(porocilo.c_str()) != 0 && errno != ENOENT)
        return oblikuj("Korak %d: starega poročila %s ni mogoče odstraniti: %s.", korak, porocilo.c_str(),
                       std::strerror(errno));
    const auto zacetek = std::chrono::steady_clock::now();
    const int status = zazeni(zMejo(klic, meja));
    const double sekund = std::chrono::duration<double>(std::chrono::steady_clock::now() - zacetek).count();
    if (cezMejo(status, sekund, meja))
        return oblikuj("Korak %d: swmm5 je tekel dlje od časovne meje %g s (casovnaMejaMotorja) in je bil ustavljen.",
                       korak, meja);
    if (status != 0) return oblikuj("Korak %d: %s.", korak, opisNeuspeha("swmm5", status).c_str());
    struct stat s {};
    if (::stat(porocilo.c_str(), &s) != 0 || !S_ISREG(s.st_mode))
        return oblikuj("Korak %d: swmm5 ni napisal poročila %s.", korak, porocilo.c_str());
    return "";
}

// Programs started by zazeni inherit the ignored signal. In our own streams the failed write
// leaves the error mark that zapriNarejeno looks at.
void brezSignalaVelikosti() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace casefiles
