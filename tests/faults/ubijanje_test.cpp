// Kills of a driver's whole process group at random moments of its steps:
// after every kill the project file must be whole, one of the files the
// engine ran on or the new file the last step wrote, and the driver is
// started again on it, as a user would resume. cp stops half-way through
// every copy for a while, so that many kills land in the middle of one.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "primeri_napak.h"

namespace {

using napake::Gonilnik;
using napake::Primer;
using skupno::preberi;

constexpr int kUbojevNaGonilnik = 20;

// cksum's line for a file ("" when it cannot be read).
std::string cksum(const std::string& pot) {
    std::string ukaz = "cksum 2>/dev/null < '" + pot + "'";
    std::FILE* f = popen(ukaz.c_str(), "r");
    if (!f) return "";
    char b[128] = {};
    std::string s = std::fgets(b, sizeof b, f) ? b : "";
    pclose(f);
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

std::set<std::string> vrsticeDatoteke(const std::string& pot) {
    std::set<std::string> v;
    std::string s = preberi(pot), vrstica;
    for (char c : s) {
        if (c == '\n') {
            v.insert(vrstica);
            vrstica.clear();
        } else {
            vrstica += c;
        }
    }
    return v;
}

// Starts the driver in its own process group in the folder; its pid.
pid_t zazeni(const Primer& p) {
    const std::string program = napake::program(p.g);
    const std::string mapa = p.m.pot().string();
    const std::string pot = mapa + "/bin:" + std::getenv("PATH");
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        if (chdir(mapa.c_str()) != 0) _exit(120);
        setenv("PATH", pot.c_str(), 1);
        const int izpis = open("izpis.txt", O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (izpis >= 0) {
            dup2(izpis, 1);
            dup2(izpis, 2);
        }
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(121);
    }
    if (pid > 0) setpgid(pid, pid);
    return pid;
}

TEST(Ubijanje, ProjektJeVednoCel) {
    std::mt19937 nakljucno(20261215);
    int ubojev = 0, pokvarjenih = 0, medKopiranjem = 0, poZamenjavi = 0, koncanih = 0, korakov = 0;
    for (const Gonilnik& g : napake::gonilniki()) {
        SCOPED_TRACE(g.ime);
        Primer p(g);
        skupno::zapisi(p.m / ".pocasi", "");
        const std::string zacetni = preberi(p.projekt());
        const std::size_t vrstic = static_cast<std::size_t>(std::count(zacetni.begin(), zacetni.end(), '\n'));
        const std::string zadnja = zacetni.substr(zacetni.rfind('\n', zacetni.size() - 2) + 1);
        // pipenet's step 0, where every start begins, also keeps six snapshots.
        std::uniform_int_distribution<int> cas(0, std::string(g.ime) == "pipenet" ? 2500 : 800);
        for (int u = 0; u < kUbojevNaGonilnik; ++u) {
            const std::string prej = preberi(p.projekt());
            const std::string zacasna = p.m / casefiles::zacasnoIme(g.primer + ".inp");
            const std::string zacasnaPrej = cksum(zacasna);
            const auto stanj = preberi(p.m / ".stanja").size();
            const pid_t pid = zazeni(p);
            ASSERT_GT(pid, 0);
            // From the first engine run of this start on (reading the inflow
            // series first takes a while that differs from driver to driver),
            // a random moment of the next steps.
            for (int c = 0; c < 2000 && preberi(p.m / ".stanja").size() == stanj; ++c)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::this_thread::sleep_for(std::chrono::milliseconds(cas(nakljucno)));
            const bool ziv = waitpid(pid, nullptr, WNOHANG) == 0;
            kill(-pid, SIGKILL);
            if (ziv) waitpid(pid, nullptr, 0);
            ++ubojev;
            if (!ziv) ++koncanih;

            // Whole: every state the engine ran on, or the new file of the
            // last step (renamed in place before the next engine run).
            const std::set<std::string> stanja = vrsticeDatoteke(p.m / ".stanja");
            const std::string projekt = preberi(p.projekt());
            const std::string vsota = cksum(p.projekt());
            const bool znan = stanja.count(vsota) > 0 || vsota == cksum(p.m / (g.primer + "vmes.inp")) ||
                              projekt == zacetni;
            const bool cel = znan &&
                             static_cast<std::size_t>(std::count(projekt.begin(), projekt.end(), '\n')) == vrstic &&
                             projekt.size() >= zadnja.size() &&
                             projekt.compare(projekt.size() - zadnja.size(), zadnja.size(), zadnja) == 0;
            EXPECT_TRUE(cel) << "kill " << u << ": project file of " << projekt.size() << " bytes is not whole";
            if (!cel) {
                ++pokvarjenih;
                skupno::zapisi(p.projekt(), prej);  // go on from a whole file
            }
            const std::string zacasnaPotem = cksum(zacasna);
            if (!zacasnaPotem.empty() && zacasnaPotem != zacasnaPrej) ++medKopiranjem;
            if (projekt != zacetni) ++poZamenjavi;
        }
        korakov += stoi("0" + preberi(p.m / ".koraki"));
    }
    std::printf(
        "ubojev: %d, pokvarjenih projektov: %d (zagonov motorja: %d, ubitih med kopiranjem: %d, po vsaj eni "
        "zamenjavi: %d, koncanih pred ubojem: %d)\n",
        ubojev, pokvarjenih, korakov, medKopiranjem, poZamenjavi, koncanih);
    EXPECT_EQ(pokvarjenih, 0);
    EXPECT_GT(poZamenjavi, 0);  // the kills met replaced project files, not only the first one
    EXPECT_GE(ubojev, 50);
}

}  // namespace
