// Writing a file whole or not at all, for every program of the system and for
// the engine.
//
// A regular file (or a new one) is written under a temporary name beside it
// (zacasnoIme: primer17curve1.novo.dat for primer17curve1.dat) and renamed
// over it only when every byte went out, so that a full disk, a failed write
// or a program stopped on the way leaves the old file as it was, never a part
// of the new one. The temporary keeps the old file's permissions (a new file
// gets what fopen would give it). A temporary left by a program that was
// killed is removed by the next write of the same file.
//
// A file that cannot be replaced is written in place, as fopen would write
// it: a special file (a device such as /dev/full or /dev/null, a pipe, a
// symbolic link), or any file when its folder takes no new files. A file that
// may not be written (no write permission, a folder) is not replaced either:
// the open fails as fopen's would. Every failure names the file and the
// system's reason, after a prefix the caller gives ("cannot write hot start
// file ").
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace casefiles {

class NovaDatoteka {
public:
    enum class Nacin {
        celaAliNaMestu,  // whole when it can be, otherwise in place (see above)
        leCela,          // whole or not at all: no temporary, no file
    };

    NovaDatoteka() = default;
    // Opens the file for writing. odprta() is false when it could not be
    // opened; napaka() then tells why.
    explicit NovaDatoteka(std::string ime, std::string predpona = "", Nacin nacin = Nacin::celaAliNaMestu);
    // A file that was not confirmed (potrdi) is not put in place: its
    // temporary is removed and the old file stays.
    ~NovaDatoteka();
    NovaDatoteka(NovaDatoteka&& o) noexcept;
    NovaDatoteka& operator=(NovaDatoteka&& o) noexcept;
    NovaDatoteka(const NovaDatoteka&) = delete;
    NovaDatoteka& operator=(const NovaDatoteka&) = delete;

    bool odprta() const { return f_ != nullptr; }
    explicit operator bool() const { return odprta(); }
    // The open stream; null when it could not be opened or is closed.
    std::FILE* get() const { return f_; }
    const std::string& ime() const { return ime_; }
    // The temporary that is written; "" when the file is written in place.
    const std::string& zacasno() const { return zacasno_; }

    // Closes the stream (the file gets its name later, from potrdi); false
    // when any write failed or not all of it reached the file.
    bool zapri();
    // Closes if still open and puts the file in place under its name. With
    // naDisk the data are flushed to the disk before the rename and the
    // folder after it. False when any write, the close or the rename failed:
    // the temporary is then removed and the old file stays.
    bool potrdi(bool naDisk = false);

    // "<predpona><ime>: <reason>" of the first failure.
    const std::string& napaka() const { return napaka_; }
    // The system's error number of the first failure, 0 without one.
    int vzrok() const { return vzrok_; }

private:
    void odpriZacasno(unsigned nacinDovoljenj, bool obstaja);
    void spodletelo(int napaka);
    void opusti();

    std::string ime_, predpona_, zacasno_, napaka_;
    std::FILE* f_ = nullptr;
    int vzrok_ = 0;
    bool zaprta_ = false;  // closed by zapri without a failure, not yet in place
};

// Writes `vsebina` as the whole file `ime` (NovaDatoteka). False on failure;
// `napaka` then tells why ("<predpona><ime>: <reason>").
bool zapisiCelo(const std::string& ime, std::string_view vsebina, std::string& napaka, const std::string& predpona = "",
                bool naDisk = false);

// The temporary name of a new `cilj` in the same folder: ".novo" before the
// last extension of the file name (primer17.inp: primer17.novo.inp), or at
// the end when it has none.
std::string zacasnoIme(const std::string& cilj);

// Flushes the folder that holds `pot` to the disk, so that a rename in it
// lasts; a folder that cannot be flushed (some file systems refuse) changes
// nothing.
void zapisiMapo(const std::string& pot);

}  // namespace casefiles
