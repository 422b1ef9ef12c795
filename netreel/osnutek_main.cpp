// Writes a template drawing for netreel to standard output.
//   netreel_osnutek              the 11 x 11 grid (121 nodes, 220 conduits)
//   netreel_osnutek ROWS COLUMNS a grid of ROWS x COLUMNS nodes (osnutek::kanaliMreze)
//   netreel_osnutek NETWORK      the network of the file NETWORK, whose lines are
//                                "vozel X Y" (nodes in [INFLOWS] order) and
//                                "kanal A B" (conduit end nodes in conduit order)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "osnutek.h"

int main(int argc, char** argv) {
    std::vector<osnutek::Tocka> vozli = osnutek::vozliMreze(11);
    std::vector<std::pair<int, int>> kanali = osnutek::kanaliMreze(11);
    if (argc == 3) {
        char* k1 = nullptr;
        char* k2 = nullptr;
        const long vrst = std::strtol(argv[1], &k1, 10), stolpcev = std::strtol(argv[2], &k2, 10);
        if (*k1 != '\0' || *k2 != '\0' || vrst < 1 || stolpcev < 1 || vrst * stolpcev > 1000000) {
            std::cerr << "usage: netreel_osnutek [ROWS COLUMNS | NETWORK]\n";
            return 2;
        }
        vozli = osnutek::vozliMreze(static_cast<int>(vrst), static_cast<int>(stolpcev));
        kanali = osnutek::kanaliMreze(static_cast<int>(vrst), static_cast<int>(stolpcev));
    } else if (argc > 1) {
        std::ifstream f(argv[1]);
        if (!f) {
            std::cerr << "cannot open " << argv[1] << "\n";
            return 1;
        }
        vozli.clear();
        kanali.clear();
        std::string vrstica;
        while (std::getline(f, vrstica)) {
            std::istringstream in(vrstica);
            std::string vrsta;
            if (!(in >> vrsta)) continue;
            if (vrsta == "vozel") {
                osnutek::Tocka t{};
                if (in >> t.x >> t.y) vozli.push_back(t);
            } else if (vrsta == "kanal") {
                int a = 0, b = 0;
                if (in >> a >> b) kanali.emplace_back(a, b);
            }
        }
    }
    try {
        std::cout << osnutek::narediOsnutek(vozli, kanali);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
