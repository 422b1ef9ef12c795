#include "novadatoteka.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace casefiles {

std::string zacasnoIme(const std::string& cilj) {
    const std::size_t z = cilj.rfind('/');
    const std::size_t zacetekImena = z == std::string::npos ? 0 : z + 1;
    const std::size_t pika = cilj.rfind('.');
    if (pika == std::string::npos || pika <= zacetekImena) return cilj + ".novo";
    return cilj.substr(0, pika) + ".novo" + cilj.substr(pika);
}

void zapisiMapo(const std::string& pot) {
    const std::size_t z = pot.rfind('/');
    const std::string mapa = z == std::string::npos ? "." : z == 0 ? "/" : pot.substr(0, z);
    const int fd = ::open(mapa.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

NovaDatoteka::NovaDatoteka(std::string ime, std::string predpona, Nacin nacin)
    : ime_(std::move(ime)), predpona_(std::move(predpona)) {
    struct stat st {};
    if (nacin == Nacin::leCela) {
        // The name gets a new file whatever it is now; the permissions follow
        // what it points to.
        const bool obstaja = ::stat(ime_.c_str(), &st) == 0;
        odpriZacasno(obstaja ? (st.st_mode & 07777) : 0666, obstaja);
        return;
    }
    const bool obstaja = ::lstat(ime_.c_str(), &st) == 0;
    // A file that may not be written is not replaced either.
    if (!obstaja || (S_ISREG(st.st_mode) && ::access(ime_.c_str(), W_OK) == 0))
        odpriZacasno(obstaja ? (st.st_mode & 07777) : 0666, obstaja);
    if (!f_) {
        vzrok_ = 0;
        napaka_.clear();
        f_ = std::fopen(ime_.c_str(), "wb");
        if (!f_) spodletelo(errno);
    }
}

void NovaDatoteka::odpriZacasno(unsigned nacinDovoljenj, bool obstaja) {
    std::string zacasno = zacasnoIme(ime_);
    if (::unlink(zacasno.c_str()) != 0 && errno != ENOENT) {
        spodletelo(errno);
        return;
    }
    // O_EXCL: a name that someone put there in the meantime (a symbolic
    // link among them) is not followed.
    const int fd = ::open(zacasno.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          static_cast<mode_t>(nacinDovoljenj));
    if (fd < 0) {
        spodletelo(errno);
        return;
    }
    if (obstaja) (void)::fchmod(fd, static_cast<mode_t>(nacinDovoljenj));  // past the umask, as the old file was
    f_ = ::fdopen(fd, "wb");
    if (!f_) {
        spodletelo(errno);
        ::close(fd);
        ::unlink(zacasno.c_str());
        return;
    }
    zacasno_ = std::move(zacasno);
}

NovaDatoteka::~NovaDatoteka() { opusti(); }

NovaDatoteka::NovaDatoteka(NovaDatoteka&& o) noexcept
    : ime_(std::move(o.ime_)),
      predpona_(std::move(o.predpona_)),
      zacasno_(std::move(o.zacasno_)),
      napaka_(std::move(o.napaka_)),
      f_(o.f_),
      vzrok_(o.vzrok_),
      zaprta_(o.zaprta_) {
    o.f_ = nullptr;
    o.zacasno_.clear();
    o.zaprta_ = false;
}

NovaDatoteka& NovaDatoteka::operator=(NovaDatoteka&& o) noexcept {
    if (this != &o) {
        opusti();
        ime_ = std::move(o.ime_);
        predpona_ = std::move(o.predpona_);
        zacasno_ = std::move(o.zacasno_);
        napaka_ = std::move(o.napaka_);
        f_ = o.f_;
        vzrok_ = o.vzrok_;
        zaprta_ = o.zaprta_;
        o.f_ = nullptr;
        o.zacasno_.clear();
        o.zaprta_ = false;
    }
    return *this;
}

void NovaDatoteka::spodletelo(int napaka) {
    if (vzrok_ != 0) return;  // the first failure tells
    vzrok_ = napaka ? napaka : EIO;
    napaka_ = predpona_ + ime_ + ": " + std::strerror(vzrok_);
}

bool NovaDatoteka::zapri() {
    if (!f_) return zaprta_;
    // A write that failed on the way (a full disk, the file-size limit) leaves
    // the stream's error mark even when the last flush succeeds.
    int err = 0;
    if (std::ferror(f_)) err = errno ? errno : EIO;
    if (std::fflush(f_) != 0 && !err) err = errno ? errno : EIO;
    if (std::ferror(f_) && !err) err = EIO;
    if (std::fclose(f_) != 0 && !err) err = errno ? errno : EIO;
    f_ = nullptr;
    if (err) {
        spodletelo(err);
        return false;
    }
    zaprta_ = true;
    return true;
}

bool NovaDatoteka::potrdi(bool naDisk) {
    if (f_ && naDisk && !std::ferror(f_)) {
        if (std::fflush(f_) != 0 || ::fsync(::fileno(f_)) != 0) spodletelo(errno);
    }
    const bool zaprto = zapri();
    if (!zaprto || vzrok_ != 0) {
        opusti();
        return false;
    }
    zaprta_ = false;
    if (!zacasno_.empty()) {
        if (::rename(zacasno_.c_str(), ime_.c_str()) != 0) {
            spodletelo(errno);
            opusti();
            return false;
        }
        zacasno_.clear();
        if (naDisk) zapisiMapo(ime_);
    }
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
    zaprta_ = false;
}

bool zapisiCelo(const std::string& ime, std::string_view vsebina, std::string& napaka, const std::string& predpona,
                bool naDisk) {
    NovaDatoteka d(ime, predpona);
    // A failed write stays in the stream's error mark: potrdi sees it.
    if (d && !vsebina.empty()) std::fwrite(vsebina.data(), 1, vsebina.size(), d.get());
    if (d.potrdi(naDisk)) return true;
    napaka = d.napaka();
    return false;
}

}  // namespace casefiles
