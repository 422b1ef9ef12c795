#include "mreza.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <utility>

namespace casegen {

namespace {

// Springs at the two near corners, sinking streams on the far edge.
constexpr std::pair<int, int> kIzviri[] = {{0, 0}, {10, 0}};
constexpr int kPonori[] = {2, 5, 8};  // columns on row 10

bool jeIzvir(int s, int v) {
    for (auto [a, b] : kIzviri)
        if (a == s && b == v) return true;
    return false;
}

}  // namespace

Mreza narediMrezo(std::uint64_t seme) {
    Zreb z(seme);
    Mreza m;
    // Numbering: junctions row by row from the far edge, left to right; the
    // springs last, as the engine's outfalls come after the junctions.
    std::map<std::pair<int, int>, int> stevilka;
    for (int v = kStranica - 1; v >= 0; --v)
        for (int s = 0; s < kStranica; ++s)
            if (!jeIzvir(s, v)) {
                Vozel n;
                n.stolpec = s;
                n.vrsta = v;
                n.ponor = v == kStranica - 1 && std::find(std::begin(kPonori), std::end(kPonori), s) != std::end(kPonori);
                m.vozli.push_back(n);
                stevilka[{s, v}] = static_cast<int>(m.vozli.size());
            }
    for (auto [s, v] : kIzviri) {
        Vozel n;
        n.stolpec = s;
        n.vrsta = v;
        n.izvir = true;
        m.vozli.push_back(n);
        stevilka[{s, v}] = static_cast<int>(m.vozli.size());
    }

    // Grid edges: rows first, then columns. A spring takes one conduit only
    // (the engine's outfalls allow one link), so at each spring the vertical
    // edge is left out and a diagonal inside the maze keeps the count at 220.
    std::vector<std::pair<int, int>> robovi;
    for (int v = kStranica - 1; v >= 0; --v)
        for (int s = 0; s + 1 < kStranica; ++s) robovi.push_back({stevilka[{s, v}], stevilka[{s + 1, v}]});
    for (int v = kStranica - 1; v > 0; --v)
        for (int s = 0; s < kStranica; ++s) {
            if (jeIzvir(s, v - 1)) continue;
            robovi.push_back({stevilka[{s, v}], stevilka[{s, v - 1}]});
        }
    robovi.push_back({stevilka[{3, 6}], stevilka[{4, 5}]});
    robovi.push_back({stevilka[{7, 4}], stevilka[{6, 3}]});

    // Floor: 0.5 m per conduit counted along the network from the nearest
    // spring, with a few centimetres of roughness.
    const int N = static_cast<int>(m.vozli.size());
    std::vector<std::vector<int>> sosedi(N + 1);
    for (auto [a, b] : robovi) {
        sosedi[a].push_back(b);
        sosedi[b].push_back(a);
    }
    std::vector<int> skoki(N + 1, -1);
    std::deque<int> vrsta;
    for (int n = 1; n <= N; ++n)
        if (m.vozli[n - 1].izvir) {
            skoki[n] = 0;
            vrsta.push_back(n);
        }
    while (!vrsta.empty()) {
        const int a = vrsta.front();
        vrsta.pop_front();
        for (int b : sosedi[a])
            if (skoki[b] < 0) {
                skoki[b] = skoki[a] + 1;
                vrsta.push_back(b);
            }
    }
    for (int n = 1; n <= N; ++n) {
        Vozel& v = m.vozli[n - 1];
        v.dno = 20.0 + 0.5 * skoki[n] + (v.izvir ? 0.0 : z.enakomerno(-0.04, 0.04));
        v.dno = std::round(v.dno * 1000) / 1000;
    }

    for (auto [a, b] : robovi) {
        Kanal k;
        // Every conduit is given from its higher to its lower end.
        if (m.vozli[a - 1].dno < m.vozli[b - 1].dno) std::swap(a, b);
        k.od = a;
        k.do_ = b;
        k.dolzina = std::round(z.enakomerno(80, 125) * 100) / 100;
        k.hrapavost = std::round(z.enakomerno(0.015, 0.025) * 10000) / 10000;
        k.zamikVhod = std::round(z.enakomerno(0.8, 0.9) * 1000) / 1000;
        k.zamikIzhod = std::round(z.enakomerno(0.8, 0.9) * 1000) / 1000;
        const bool izvir = m.vozli[a - 1].izvir || m.vozli[b - 1].izvir;
        const bool ponor = m.vozli[a - 1].ponor || m.vozli[b - 1].ponor;
        if (izvir)
            k.premer = 0.3;
        else
            k.premer = std::round(z.logEnakomerno(ponor ? 0.10 : 0.05, 0.15) * 1000) / 1000;
        m.kanali.push_back(k);
    }
    return m;
}

double napajanje(const Mreza& m, int n) {
    const Vozel& v = m.vozli[n - 1];
    if (v.izvir) return 0.0;
    if (v.ponor) return 0.3;
    return 0.01;
}

}  // namespace casegen
