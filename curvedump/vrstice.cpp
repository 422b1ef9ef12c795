/*
 * Supplies checked line reading and all-or-nothing file output. sprehod pulls lines through
 * Branje::naslednja and leaves the row it finds as the current line, which besedilo, odrezana and
 * napaka then work on. A NovaDatoteka opens a temporary in its constructor, takes data through
 * get(), and is closed by zapri and renamed by potrdi. Failure, destruction and move assignment
 * all go through opusti, which removes whatever temporary the object still owns.
 */
#include "vrstice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "casefiles.h"

namespace vrstice {

// getc_unlocked takes no lock, so no other thread may use f meanwhile.
bool beriCelo(std::FILE* f, std::string& vrstica) {
    vrstica.clear();
    int c;
    while ((c = getc_unlocked(f)) != EOF) {
        vrstica.push_back(static_cast<char>(c));
        if (c == '\n') break;
    }
    return !vrstica.empty();
}

bool Branje::naslednja() {
    if (!beriCelo(f_, vrstica_)) return false;
    ++stevilka_;
    return true;
}

// Going through c_str() ends the view at the first zero byte. It points into vrstica_, so the next
// naslednja() invalidates it.
std::string_view Branje::besedilo() const { return std::string_view(vrstica_.c_str()); }

void Branje::napaka(std::string_view razlog) const {
    std::printf("Napaka v %s, vrstica %d: %.*s\n", ime_.c_str(), stevilka_, static_cast<int>(razlog.size()),
                razlog.data());
}

void napakaDatoteke(std::string_view ime, std::string_view razlog) {
    std::printf("Napaka v %.*s: %.*s\n", static_cast<int>(ime.size()), ime.data(), static_cast<int>(razlog.size()),
                razlog.data());
}

std::string manjka(std::string_view kaj) { return "manjka " + std::string(kaj); }

std::string lePremalo(std::string_view kaj, int n, int potrebnih, std::string_view cesa) {
    return std::string(kaj) + " ima le " + std::to_string(n) + " od " + std::to_string(potrebnih) + " " +
           std::string(cesa);
}

bool sprehod(Branje& b, std::string_view glava, int& zastavica, int perioda, void (*naGlavi)()) {
    int stevec = 0;                                          // W1
    while (b.naslednja()) {                                  // W2
        if (casefiles::zacneZ(b.besedilo(), glava, 14)) {    // W3
            if (naGlavi) naGlavi();
            zastavica = 1;
            // The increment below makes the header row 0, so with perioda 18 the 18th line after
            // it is returned. Without a header the count starts at 0 and the first line read is
            // row 1.
            stevec = -1;
        }
        if (zastavica <= 0) continue;                        // W4
        if (++stevec == perioda) return true;                // W5
    }
    return false;
}

// ---------------------------------------------------------------- NovaDatoteka

NovaDatoteka::NovaDatoteka(std::string ime) : ime_(std::move(ime)) {
    // The file could not have been opened for writing under its name: refuse
    // it now, as fopen would have, rather than after the work is done.
    struct stat st;
    if (::stat(ime_.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || ::access(ime_.c_str(), W_OK) != 0)) return;
    for (int n = 0; n < 1000; ++n) {
        std::string zacasno = ime_ + "." + std::to_string(::getpid()) + "." + std::to_string(n) + ".nastaja";
        // O_EXCL refuses an existing name, so another run's temporary is never overwritten; only
        // that refusal moves on to the next number.
        const int fd = ::open(zacasno.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return;
        }
        f_ = ::fdopen(fd, "w");
        if (!f_) {
            ::close(fd);
            ::unlink(zacasno.c_str());
            return;
        }
        zacasno_ = std::move(zacasno);
        return;
    }
}

NovaDatoteka::~NovaDatoteka() { opusti(); }

NovaDatoteka::NovaDatoteka(NovaDatoteka&& o) noexcept
    : ime_(std::move(o.ime_)), zacasno_(std::move(o.zacasno_)), f_(o.f_), napaka_(o.napaka_) {
    // The source must own nothing now, or its destructor would close this stream and delete this
    // temporary.
    o.f_ = nullptr;
    o.zacasno_.clear();
}

NovaDatoteka& NovaDatoteka::operator=(NovaDatoteka&& o) noexcept {
    if (this != &o) {
        opusti();
        ime_ = std::move(o.ime_);
        zacasno_ = std::move(o.zacasno_);
        f_ = o.f_;
        napaka_ = o.napaka_;
        o.f_ = nullptr;
        o.zacasno_.clear();
    }
    return *this;
}

bool NovaDatoteka::zapri() {
    if (f_) {
        // Checked before fclose, which ends the stream; fclose can itself fail while flushing
        // buffered data. napaka_ keeps the result for later calls.
        if (std::ferror(f_)) napaka_ = true;
        if (std::fclose(f_) != 0) napaka_ = true;
        f_ = nullptr;
    }
    return !napaka_ && !zacasno_.empty();
}

bool NovaDatoteka::potrdi() {
    if (!zapri()) {
        opusti();
        return false;
    }
    // The temporary lies in the same folder, so rename replaces the old file in one step.
    if (std::rename(zacasno_.c_str(), ime_.c_str()) != 0) {
        opusti();
        return false;
    }
    // With no temporary left to own, a second potrdi() returns false.
    zacasno_.clear();
    return true;
}

void NovaDatoteka::opusti() {
    if (f_) {
        std::fclose(f_);
        f_ = nullptr;
    }
    if (!zacasno_.empty()) {
        ::unlink(zacasno_.c_str());
        zacasno_.clear();
    }
}

}  // namespace vrstice
