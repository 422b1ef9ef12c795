// What the three viewers (curvedump, meshreel, netreel) share for reading their
// inputs safely and writing their outputs whole: lines read whole whatever
// their length, counted for messages; the report walk over such lines; the
// messages for a file that lacks what a picture needs; and output files that
// appear under their names only once they are complete.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vrstice {

// ---------------------------------------------------------------- reading

// Reads the next line whole, whatever its length, with its line end when it
// has one (the last line of a file may lack it). Zero bytes are kept. Returns
// false at the end of the file (nothing read).
bool beriCelo(std::FILE* f, std::string& vrstica);

// An input file read line by line, whole lines, with their numbers for messages.
class Branje {
public:
    // `ime` names the file in messages; f stays the caller's.
    Branje(std::FILE* f, std::string ime) : f_(f), ime_(std::move(ime)) {}

    // The next line; false at the end of the file.
    bool naslednja();

    // The line's text as the scanners see it: up to its first zero byte,
    // with its line end.
    std::string_view besedilo() const;
    // The whole line as read, zero bytes and line end included.
    const std::string& surova() const { return vrstica_; }
    // Number of the current line, from 1.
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
    std::string vrstica_;
    int stevilka_ = 0;
};

// "Napaka v <ime>: <razlog>" and a line end on standard output.
void napakaDatoteke(std::string_view ime, std::string_view razlog);

// Reasons that several readers give.
inline constexpr std::string_view kNiStevila = "ni veljavnega števila";
inline constexpr std::string_view kOdrezana = "vrstica je odrezana";
// "manjka <kaj>"
std::string manjka(std::string_view kaj);
// "<kaj> ima le <n> od <potrebnih> <cesa>", e.g. "Link Results ima le 3 od 220 vrstic".
std::string lePremalo(std::string_view kaj, int n, int potrebnih, std::string_view cesa = "vrstic");

// The report walk over whole lines (W1 to W5): true with the wanted row as
// the current line of `b` when the row `perioda` lines on was found, false at
// the end of the file. zastavica <= 0 first looks for the block header
// `glava` (compared over 14 characters); it becomes 1 at every header met, so
// after a false result it tells whether the block was there at all. `naGlavi`,
// when given, is called on every header line.
bool sprehod(Branje& b, std::string_view glava, int& zastavica, int perioda, void (*naGlavi)() = nullptr);

// ---------------------------------------------------------------- writing

// A file written under a temporary name beside its own and renamed to it by
// potrdi(): a run that fails on the way leaves the file as it was before the
// run, never a part of the new one. The temporary is removed unless confirmed.
class NovaDatoteka {
public:
    NovaDatoteka() = default;
    // Opens the temporary for writing. Fails (odprta() false) when the file
    // could not be written under its name: the name is a folder, the file is
    // not writable, or the folder takes no new file.
    explicit NovaDatoteka(std::string ime);
    ~NovaDatoteka();
    NovaDatoteka(NovaDatoteka&& o) noexcept;
    NovaDatoteka& operator=(NovaDatoteka&& o) noexcept;
    NovaDatoteka(const NovaDatoteka&) = delete;
    NovaDatoteka& operator=(const NovaDatoteka&) = delete;

    bool odprta() const { return f_ != nullptr; }
    explicit operator bool() const { return odprta(); }
    std::FILE* get() const { return f_; }
    const std::string& ime() const { return ime_; }

    // Closes the temporary (the name is given to it later, by potrdi);
    // false when not all of it reached the disk.
    bool zapri();
    // Closes if still open and gives the file its name; false when writing
    // or renaming failed (the temporary is then removed).
    bool potrdi();

private:
    void opusti();

    std::string ime_, zacasno_;
    std::FILE* f_ = nullptr;
    bool napaka_ = false;
};

}  // namespace vrstice
