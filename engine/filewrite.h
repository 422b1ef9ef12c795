// Writing a result file whole or not at all: the engine's names for the
// whole-file writer of the case files (casefiles/novadatoteka.h). A regular
// file (or a new one) is written to a temporary file beside it and renamed
// over it only when every byte went out, so a full disk or a failed write
// leaves the old file as it was instead of a truncated one; a special file (a
// device, a pipe, a symbolic link) is written in place. Every failure names
// the file and the system's reason: "cannot write WHAT PATH: reason".
#pragma once

// The engine's files that write through here use these too (fsync, errno).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "novadatoteka.h"

namespace swmm {

class FileWriter {
public:
    // `what` goes before the path in the error ("hot start file ").
    explicit FileWriter(const std::string& path, const char* what = "")
        : w_(path, std::string("cannot write ") + what) {}

    // The open file, null when it could not be opened.
    std::FILE* file() const { return w_.get(); }

    // Finishes the file: flushes, closes and puts it in place. False when
    // any write failed; error() then tells why.
    bool commit() { return w_.potrdi(); }

    // "cannot write WHAT PATH: reason"
    const std::string& error() const { return w_.napaka(); }

private:
    casefiles::NovaDatoteka w_;
};

// Writes `text` as the whole file `path`; on failure `error` tells why.
inline bool writeWholeFile(const std::string& path, const std::string& text, std::string& error) {
    return casefiles::zapisiCelo(path, text, error, "cannot write ");
}

}  // namespace swmm
