/*
 * Runs a program in a forked child with its output redirected to a file, and waits for its exit
 * status.
 */
#include "zagon.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace casegen {

int pozeni(const std::vector<std::string>& argumenti, const std::string& mapa, const std::string& izpis) {
    if (argumenti.empty()) return -1;
    std::vector<char*> argv;
    // Built before the fork because push_back may allocate; the pointers borrow from argumenti.
    for (const std::string& a : argumenti) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t otrok = fork();
    if (otrok < 0) return -1;
    if (otrok == 0) {
        // Only async-signal-safe calls from here on.
        if (chdir(mapa.c_str()) != 0) _exit(127);
        const int f = open(izpis.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (f < 0 || dup2(f, 1) < 0 || dup2(f, 2) < 0) _exit(127);
        // Descriptors 1 and 2 keep the file open; if f is itself one of them, it must stay.
        if (f > 2) close(f);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    // A signal may interrupt the wait, so EINTR retries.
    while (waitpid(otrok, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace casegen
