/*
 * Forks a child that redirects its output and becomes the requested program, while the parent
 * waits under an alarm. The handler only sets a flag; the wait loop reads it and sends the
 * signals. The alarm and SIGALRM action are process-wide, so both are in use until the wait ends.
 */
#include "zagon.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace casegen {

namespace {

volatile sig_atomic_t cezMejo = 0;
extern "C" void obAlarmu(int) { cezMejo = 1; }

}  // namespace

int pozeni(const std::vector<std::string>& argumenti, const std::string& mapa, const std::string& izpis, int meja) {
    if (argumenti.empty()) return -1;
    std::vector<char*> argv;
    // The pointers borrow the strings of `argumenti`, which outlive the execv call.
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
        // If f is itself 1 or 2, closing it would close the output just set up.
        if (f > 2) close(f);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The limit: an alarm interrupts the wait, the engine gets SIGTERM and,
    // when it is still there 10 s later, SIGKILL.
    struct sigaction sa {
    }, staro{};
    // Without SA_RESTART in the flags, waitpid returns EINTR instead of resuming.
    sa.sa_handler = obAlarmu;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGALRM, &sa, &staro);
    cezMejo = 0;
    if (meja > 0) alarm(static_cast<unsigned>(meja));
    int status = 0;
    bool napaka = false;
    int ustavitev = 0;  // signals sent after the limit
    while (waitpid(otrok, &status, 0) < 0) {
        if (errno != EINTR) {
            napaka = true;
            break;
        }
        if (cezMejo != 0) {
            cezMejo = 0;
            kill(otrok, ustavitev == 0 ? SIGTERM : SIGKILL);
            if (++ustavitev == 1) alarm(10);
        }
    }
    // Cancelled before the old action returns, which a late alarm would otherwise trigger.
    alarm(0);
    sigaction(SIGALRM, &staro, nullptr);
    // Takes precedence even when the program exits with 0 after SIGTERM.
    if (ustavitev > 0) return kCezMejo;
    if (napaka) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace casegen
