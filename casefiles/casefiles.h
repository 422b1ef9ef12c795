// Reading and writing of the case files that every program of the system shares:
// the engine command line, the line reader, the section scan of a project file,
// the report walk, token tests, and C-exact number scanning and printing. The
// whole-file writer is in novadatoteka.h, the viewers' messages about their
// inputs in vrstice.h.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "novadatoteka.h"

namespace casefiles {

// ---------------------------------------------------------------- files

struct ZapriFajl {
    void operator()(std::FILE* f) const noexcept {
        if (f) std::fclose(f);
    }
};
// An open C stream that closes itself.
using Fajl = std::unique_ptr<std::FILE, ZapriFajl>;

// fopen with RAII; an empty handle when the file cannot be opened.
Fajl odpri(const std::string& ime, const char* nacin);

// Opens a file for reading; when it cannot be opened, prints
// "Ne morem odpreti: <ime>" and a line end, and returns an empty handle.
Fajl odpriZaBranje(const std::string& ime);

// "\n\t <ime> se ne pusti narediti. \n" on standard output: a file that cannot
// be made (created, written or put in place).
void niNarejeno(const std::string& ime);

// odpriZaBranje for a text file that must hold no zero byte: with one, prints
// preveriNicle's message (naming the file and the line) and a line end and
// returns an empty handle.
Fajl odpriBesedilo(const std::string& ime);

// Creates (or empties) a file for writing; when that fails, prints
// niNarejeno's message and returns an empty handle.
Fajl ustvari(const std::string& ime);

// Closes a file made by ustvari; when a write failed on the way or the close
// fails (the data did not all reach the disk), prints ustvari's message and
// returns false.
bool zapriNarejeno(Fajl& f, const std::string& ime);

// Replaces the file `cilj` with a copy of `izvor` so that at every moment
// `cilj` is whole: the old file or the new one, never a part. The copy is made
// by the shell command "cp IZVOR ZACASNA" into the temporary that the
// whole-file writer makes for cilj (NovaDatoteka, zacasnoIme), its status
// checked, the copy compared with izvor byte for byte and flushed to the
// disk, then put in place by the writer: renamed over cilj, and the folder
// flushed. Returns "" on success; otherwise the temporary copy is removed,
// cilj is untouched, and the result is a message naming cilj and the reason
// (without a line end; the caller prints it in its own layout).
std::string zamenjajSKopijo(const std::string& izvor, const std::string& cilj);

// A word for the shell: as it is when it holds only letters, digits and
// "._-/+", otherwise in single quotes.
std::string zaLupino(const std::string& beseda);

// ---------------------------------------------------------------- line reader

// The line limit of every read of the drivers: at most vrstica - 1 characters
// of a line per read, the line end kept when it fits. A longer line arrives
// as several.
constexpr int kVrstica = 200;
// No limit: every read takes a whole line, whatever its length (the viewers).
constexpr int kCelaVrstica = 0;

// The line reader. With a limit above 0 it reads the next piece of a line as
// fgets(buf, limit, f) takes it into a C string: at most limit - 1 bytes
// (at least one), up to and with the line end, the text ending at a zero
// byte. Without a limit (kCelaVrstica) it reads the next line whole, whatever
// its length, with its line end when it has one (the last line of a file may
// lack it), every byte kept, zero bytes too. Returns false at end of file
// (nothing read).
bool beri(std::FILE* f, std::string& vrstica, int limit);

// The next piece of a line as the drivers read it: beri with a limit (below
// 2 it reads one byte).
bool beriVrstico(std::FILE* f, std::string& vrstica, int limit = kVrstica);

// The next whole line, every byte kept (beri without a limit).
inline bool beriCelo(std::FILE* f, std::string& vrstica) { return beri(f, vrstica, kCelaVrstica); }

// An input file read line by line through the line reader, whole lines or
// pieces, with their numbers for messages.
class Branje {
public:
    // `ime` names the file in messages; f stays the caller's. `limit` as in
    // beri: kCelaVrstica for whole lines.
    Branje(std::FILE* f, std::string ime, int limit = kCelaVrstica) : f_(f), ime_(std::move(ime)), limit_(limit) {}

    // The next line; false at the end of the file.
    bool naslednja();

    // The line's text as the scanners see it: up to its first zero byte,
    // with its line end.
    std::string_view besedilo() const;
    // The line as read: a whole line with its zero bytes and line end, a
    // piece up to its zero byte (as fgets gives it).
    const std::string& surova() const { return vrstica_; }
    // Number of the current line (or piece), from 1.
    int stevilka() const { return stevilka_; }
    // The current line ends at the end of the file without its line end: it
    // may have been cut short.
    bool odrezana() const { return vrstica_.empty() || vrstica_.back() != '\n'; }
    const std::string& ime() const { return ime_; }

    // "Napaka v <ime>, vrstica <n>: <razlog>" and a line end on standard output.
    void napaka(std::string_view razlog) const;

private:
    std::FILE* f_;
    std::string ime_;
    int limit_;
    std::string vrstica_;
    int stevilka_ = 0;
};

// ---------------------------------------------------------------- printing

// printf into a std::string, exactly as C's printf formats.
std::string oblikuj(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "%s%d%s": a case or snapshot file name such as primer17.inp.
std::string imeFajla(std::string_view prvi, int stevilka, std::string_view drugi);

// ---------------------------------------------------------------- scanning

// The range a value read from a case file must lie in, both ends included,
// with what the value is and why the range ends where it does (for the
// message).
struct Obseg {
    double najmanj, najvec;
    const char* kaj;    // "globina", "dotok", ...
    const char* zakaj;  // the reason of the range
};

// The ranges of what the drivers read from a report, an inflow series and a
// project file.
inline constexpr Obseg kObsegGlobine{0, 1e4, "globina (m)", "voda ni nikoli plitvejša od 0 ali globlja od 10 km"};
inline constexpr Obseg kObsegPretoka{-1e9, 1e9, "pretok", "več kot milijon m3/s ne teče po nobenem kanalu"};
inline constexpr Obseg kObsegHitrosti{-1e3, 1e3, "hitrost (m/s)", "voda v kanalu ne teče hitreje od 1 km/s"};
inline constexpr Obseg kObsegKoncentracije{0, 1e7, "koncentracija",
                                           "raztopljene snovi ni manj kot nič in ne več kot milijon mg/L"};
inline constexpr Obseg kObsegDotoka{0, 1e9, "dotok", "več kot milijon m3/s ne priteče v noben kanal"};
inline constexpr Obseg kObsegSirine{0, 1e4, "širina (m)", "prerez kanala ni negativen in ni širši od 10 km"};
inline constexpr Obseg kObsegVisine{0, 1, "višina točke profila", "točke profila so deleži višine prereza"};
inline constexpr Obseg kObsegPremera{0, 1e3, "premer (m)", "cev ni negativna in ni širša od 1 km"};
inline constexpr Obseg kObsegDolzine{0, 1e6, "dolžina (m)", "kanal ni negativen in ni daljši od 1000 km"};

// "KAJ V zunaj obsega od A do B (ZAKAJ)" for a value outside its range.
std::string izvenObsega(double v, const Obseg& o);

// A sscanf replacement that stores strings in std::string instead of fixed
// buffers and otherwise behaves like sscanf: every directive skips white space
// first, numbers are converted by the C library itself (so "%lg" and "%d" read
// exactly what sscanf reads), and after the first failed conversion nothing
// more is stored; a target whose conversion failed keeps its value.
//
// The reader looks at the caller's text, which must stay as it is while the
// reader is used (a line read and scanned at once).
class Bralnik {
public:
    explicit Bralnik(std::string_view vrstica) : s_(vrstica) {}

    // Strict reading of numbers from here on: a number must fill its whole
    // white-space separated field ("0." cut from "0.066" passes sscanf, "0.x"
    // does not pass here), be decimal (no 0x form) and finite (no nan, inf or
    // overflow to inf); a whole number must fit an int. Anything else fails
    // the directive, as a failed conversion does. Strict numbers are read
    // once with std::from_chars (correctly rounded, as strtod).
    Bralnik& strogo() {
        strogo_ = true;
        return *this;
    }

    Bralnik& niz(std::string& cilj);  // %s
    Bralnik& preskoci();              // %*s
    Bralnik& stevilo(double& cilj);   // %lg
    Bralnik& preskociStevilo();       // %*lg
    Bralnik& celo(int& cilj);         // %d
    // %lg of a strict number that must lie in the range o: a value outside
    // fails the directive (the target keeps its value) and leaves
    // izvenObsega's text in razlog().
    Bralnik& stevilo(double& cilj, const Obseg& o);

    // Why the directive that failed failed, when its number was out of its
    // range; "" otherwise.
    const std::string& razlog() const { return razlog_; }

    // Conversions stored so far (like sscanf's result, but never EOF).
    int prebrano() const { return prebrano_; }
    // True while no directive has failed.
    bool vredu() const { return !spodletelo_; }

private:
    bool beseda(std::string* cilj);
    template <typename T>
    bool cstevilo(const char* format, T* cilj);

    std::string_view s_;
    // A copy of s_ ending in a zero byte, made for the C library's scanner
    // on the first number that is not read strictly.
    std::string zaC_;
    bool zaCNarejen_ = false;
    std::size_t poz_ = 0;
    int prebrano_ = 0;
    bool spodletelo_ = false;
    bool strogo_ = false;
    std::string razlog_;
};

// The whole of `polje` (leading and trailing white space allowed) is one
// finite decimal number (as Bralnik::strogo reads it); stores it in `cilj`
// only then.
bool celoKoncno(std::string_view polje, double& cilj);

// Appends x as "%g" (and "%lg") prints it: six significant digits, the
// shortest of the fixed and the exponent form, trailing zeros dropped.
void dodajG(std::string& s, double x);

// ---------------------------------------------------------------- messages about lines

// The number (from 1) of the line of `f` that the last read took, counted
// from the start of the file; the read position is kept. 0 at the start.
int stevilkaVrstice(std::FILE* f);

// The line as read, without its line end, for messages.
std::string brezKonca(std::string_view vrstica);

// slabaVrstica for a line that Bralnik b refused: when a number was out of
// its range, "V vrstici N datoteke IME je RAZLOG: VRSTICA".
std::string slabaVrstica(std::FILE* f, const std::string& ime, std::string_view vrstica, const char* cesa,
                         const Bralnik& b);
// The same with the reason given (Bralnik::razlog, "" for slabaVrstica's
// message).
std::string slabaVrstica(std::FILE* f, const std::string& ime, std::string_view vrstica, const char* cesa,
                         const std::string& razlog);

// What the inflow readers say: 1 after "Vrsta dotokov IME ima le N vrstic,
// tek potrebuje P." (the series ended before step N), and true after the
// message naming the line when an inflow v is above kObsegDotoka.
int prekratkaVrsta(const std::string& ime, long long vrstic, long long potrebnih);
bool dotokIzvenObsega(std::FILE* f, const std::string& ime, std::string_view vrstica, double v);

// A file the drivers read must hold no zero byte (text files): "" or
// "Datoteka IME ima v vrstici N ničelni bajt." (or that it cannot be read).
std::string preveriNicle(const std::string& ime);

// An inflow series must hold at least `potrebnih` lines for a run and no
// zero byte, checked before its values are read or anything is allocated
// for them. 0, or 1 after the message: "Vrsta dotokov IME ima N vrstic,
// tek potrebuje P (ZAKAJ)." with `zakaj` the count of steps (and nodes).
int preveriVrsto(const std::string& ime, long long potrebnih, const std::string& zakaj);

// True when the line that was just read from `f` is whole: it ends with its
// line end, or it is a piece of a longer line. False for a last line that the
// file ends in without a line end (a cut file).
bool celaVrstica(std::FILE* f, std::string_view vrstica);

// "V vrstici N datoteke IME ni CESA: VRSTICA" for the line just read from f;
// "Datoteka IME je odrezana: vrstica N nima konca." when the line is cut.
std::string slabaVrstica(std::FILE* f, const std::string& ime, std::string_view vrstica, const char* cesa);

// Number of white-space separated tokens (at most `najvec`, to stop early).
int steviloTokenov(std::string_view vrstica, int najvec = 1 << 30);
// The token test: the line holds at least k tokens.
inline bool imaVsajTokenov(std::string_view vrstica, int k) { return steviloTokenov(vrstica, k) >= k; }

// First n characters of the line equal the first n of `tekst` (strncmp == 0).
bool zacneZ(std::string_view vrstica, std::string_view tekst, std::size_t n);
inline bool zacneZ(std::string_view vrstica, std::string_view tekst) { return zacneZ(vrstica, tekst, tekst.size()); }

// ---------------------------------------------------------------- section scan

// Rules S1 to S3 of the section scan for the header `glava` compared over
// `n` characters; the flag counts lines from the header.
template <typename Zastavica>
void pregledRazdelka(std::string_view vrstica, std::string_view glava, std::size_t n, Zastavica& zastavica) {
    if (zacneZ(vrstica, glava, n)) zastavica = 1;                // S1
    if (zastavica > 1 && !vrstica.empty() && vrstica[0] == '[')  // S2
        zastavica = 0;
    if (zastavica > 0) zastavica += 1;  // S3
}

// Rule S4: a data line of the section.
template <typename Zastavica>
bool jeVrsticaPodatkov(std::string_view vrstica, Zastavica zastavica, int tokenov = 1) {
    return zastavica >= 3 && !(!vrstica.empty() && vrstica[0] == ';') && imaVsajTokenov(vrstica, tokenov);
}

// ---------------------------------------------------------------- report walk

constexpr std::string_view kLinkResults = "  Link Results";
constexpr std::string_view kNodeResults = "  Node Results";

// The report walk (W1 to W5) over the lines of `b`: true with the wanted row
// as the current line of `b` when the row `perioda` lines on was found, false
// at the end of the file. zastavica <= 0 first looks for the block header
// `glava` (compared over 14 characters); it becomes 1 at every header met, so
// after a false result it tells whether the block was there at all. A header
// met on the way starts the count again. `naGlavi`, when given, is called on
// every header line (curvedump announces the block).
bool sprehod(Branje& b, std::string_view glava, int& zastavica, int perioda, void (*naGlavi)() = nullptr);

// The report walk over the pieces of `f` (at most limit - 1 characters, as
// the drivers read): the row in `vrstica` (up to a zero byte), "" at the end.
bool sprehodPoPorocilu(std::FILE* f, std::string_view glava, int zastavica, int perioda, std::string& vrstica,
                       void (*naGlavi)() = nullptr, int limit = kVrstica);

// ---------------------------------------------------------------- outside programs

// "./swmm5 %s %s %s" with the project file, the report and the output file.
std::string klicSWMM(const std::string& vhod, const std::string& porocilo, const std::string& izhod);

// Runs a command line through the shell (std::system) after flushing standard
// output, so that our messages and the child's stay in order. Returns what
// std::system returns: 0 when the command succeeded.
int zazeni(const std::string& ukaz);

// What std::system's result for `program` says when it is not 0:
// "PROGRAM je končal s statusom N" or "signal N je ustavil PROGRAM" (a shell
// reports a killed command as 128 + N).
std::string opisNeuspeha(const char* program, int status);

// Runs a command line of a picture or film program (zazeni, with SIGXFSZ at
// its default for the program, so a write past the file-size limit ends it);
// "" when it ended with
// status 0, else "UKAZ: " and opisNeuspeha of `program` with a full stop.
std::string pozeniProgram(const std::string& ukaz, const char* program);

// A file a case needs besides its project file and inflow series (a script,
// a template, a viewer), with what it is for.
struct Potrebna {
    std::string ime;
    const char* zakaj;
    bool program = false;  // must be executable
};

// "" when every file is there and can be read (a program: run), else the
// message for the first that cannot, without a line end.
std::string preveriPotrebne(const std::vector<Potrebna>& datoteke);

// Runs the engine command line for step `korak` after removing the report, so
// that no step reads the report of an earlier run. Returns "" when the engine
// ended with status 0 and wrote the report; otherwise a message naming the
// step (without a line end). With a time limit `meja` above 0 (seconds) the
// command runs under coreutils' timeout in the run's own process group: a
// run past the limit gets SIGTERM, 10 s later SIGKILL, and the message names
// the limit (setting casovnaMejaMotorja).
std::string pozeniSWMM(const std::string& klic, const std::string& porocilo, int korak, double meja = 0);

// The command line that runs `ukaz` under a time limit of `meja` seconds
// (timeout --foreground, SIGKILL 10 s after SIGTERM); `ukaz` itself when
// meja is not above 0.
std::string zMejo(const std::string& ukaz, double meja);

// True when std::system's `status` of a command run by zMejo says the limit
// ended it (timeout's 124, or 137 after its SIGKILL) and the run took at
// least the limit (`sekund`).
bool cezMejo(int status, double sekund, double meja);

// Ignores SIGXFSZ, so that a write past the file-size limit fails with an
// error the program reports instead of killing it without a word.
void brezSignalaVelikosti();

}  // namespace casefiles
