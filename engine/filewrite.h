// Writing a result file whole or not at all. A regular file (or a new one) is
// written to a temporary file beside it and renamed over it only when every
// byte went out, so a full disk or a failed write leaves the old file as it
// was instead of a truncated one; a special file (a device, a pipe, a symbolic
// link) is written in place. Every failure names the file and the system's
// reason.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace swmm {

class FileWriter {
public:
    // `what` goes before the path in the error ("hot start file ").
    explicit FileWriter(const std::string& path, const char* what = "") : path_(path), what_(what) {
        struct stat st;
        bool exists = ::lstat(path.c_str(), &st) == 0;
        // a file that may not be written is not replaced either
        if (!exists || (S_ISREG(st.st_mode) && ::access(path.c_str(), W_OK) == 0)) {
            // mode of the new file: the old file's, or what fopen would give
            mode_t mode = exists ? (st.st_mode & 07777) : 0666;
            for (int k = 0; k < 100 && !f_; ++k) {
                std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(k);
                int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
                if (fd < 0) {
                    if (errno == EEXIST) continue;
                    break;   // the folder does not take new files: write in place
                }
                if (exists) (void)::fchmod(fd, mode);
                f_ = ::fdopen(fd, "wb");
                if (!f_) {
                    ::close(fd);
                    ::unlink(tmp.c_str());
                    break;
                }
                tmp_ = tmp;
            }
        }
        if (!f_) {
            f_ = std::fopen(path.c_str(), "wb");
            if (!f_) fail(errno);
        }
    }
    ~FileWriter() {
        if (f_) std::fclose(f_);
        if (!tmp_.empty()) ::unlink(tmp_.c_str());
    }
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // The open file, null when it could not be opened.
    std::FILE* file() const { return f_; }

    // Finishes the file: flushes, closes and puts it in place. False when
    // any write failed; error() then tells why.
    bool commit() {
        if (!f_) return false;
        int err = 0;
        if (std::ferror(f_)) err = errno ? errno : EIO;
        if (std::fflush(f_) != 0 && !err) err = errno ? errno : EIO;
        if (std::ferror(f_) && !err) err = EIO;
        if (std::fclose(f_) != 0 && !err) err = errno ? errno : EIO;
        f_ = nullptr;
        if (!err && !tmp_.empty() && ::rename(tmp_.c_str(), path_.c_str()) != 0) err = errno;
        if (err) {
            fail(err);
            return false;
        }
        tmp_.clear();
        return true;
    }

    // "cannot write WHAT PATH: reason"
    const std::string& error() const { return error_; }

private:
    void fail(int err) { error_ = "cannot write " + what_ + path_ + ": " + std::strerror(err ? err : EIO); }

    std::string path_, what_, tmp_, error_;
    std::FILE* f_ = nullptr;
};

// Writes `text` as the whole file `path`; on failure `error` tells why.
inline bool writeWholeFile(const std::string& path, const std::string& text, std::string& error) {
    FileWriter w(path);
    if (w.file() && !text.empty()) std::fwrite(text.data(), 1, text.size(), w.file());   // commit() sees a failure
    if (w.commit()) return true;
    error = w.error();
    return false;
}

}  // namespace swmm
