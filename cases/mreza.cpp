#include "mreza.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <stdexcept>
#include <utility>

#include "casefiles.h"

namespace casegen {

using casefiles::oblikuj;

namespace {

// Springs at the two near corners, sinking streams on the far edge (columns
// 2, 5 and 8 of 11: a quarter of the way in steps).
bool jeIzvir(const ParametriLabirinta& p, int s, int v) { return v == 0 && (s == 0 || s == p.stolpcev - 1); }

bool jePonor(const ParametriLabirinta& p, int s, int v) {
    if (v != p.vrst - 1) return false;
    for (int k = 1; k <= 3; ++k)
        if (s == k * (p.stolpcev + 1) / 4 - 1) return true;
    return false;
}

// The two diagonals inside the maze: (3, 6)-(4, 5) and (7, 4)-(6, 3) of the
// 11 x 11 maze, at the same fractions of others.
struct Diagonala {
    int s1, v1, s2, v2;
};
std::array<Diagonala, 2> diagonali(const ParametriLabirinta& p) {
    const int a = 3 * (p.stolpcev - 1) / 10, b = 6 * (p.vrst - 1) / 10;
    const int c = 7 * (p.stolpcev - 1) / 10, d = 4 * (p.vrst - 1) / 10;
    return {Diagonala{a, b, a + 1, b - 1}, Diagonala{c, d, c - 1, d - 1}};
}

bool pozitivno(double x) { return std::isfinite(x) && x > 0; }

}  // namespace

std::string preveriParametre(const ParametriLabirinta& p) {
    if (p.vrst < 4 || p.stolpcev < 4 || p.vrst > 200 || p.stolpcev > 200)
        return oblikuj("a maze has 4 to 200 junctions each way, not %d x %d", p.vrst, p.stolpcev);
    if (!pozitivno(p.razmik)) return "the spacing must be a positive number of metres";
    if (!pozitivno(p.premerMin) || !pozitivno(p.premerMax) || !pozitivno(p.premerPonora) || !pozitivno(p.premerIzvira))
        return "diameters must be positive numbers of metres";
    if (!(p.premerMin < p.premerMax) || !(p.premerPonora < p.premerMax))
        return "the smallest diameters (also at the sinks) must lie below the largest";
    if (!pozitivno(p.dotokPonora) || !std::isfinite(p.dotok) || p.dotok < 0)
        return "the recharge must be positive at the sinks and not below 0 elsewhere";
    // Physical ranges: a maze of one cave system.
    if (p.razmik > 1e5) return oblikuj("the spacing must be at most 100000 m (junctions of one cave), not %g", p.razmik);
    for (const double d : {p.premerMin, p.premerMax, p.premerPonora, p.premerIzvira})
        if (d > 100) return oblikuj("a diameter must be at most 100 m (the widest cave passages), not %g", d);
    for (const double q : {p.dotokPonora, p.dotok})
        if (q > 1e6) return oblikuj("a recharge must be at most 1e+06 L/s (a large river) at a node, not %g", q);
    if (p.stFajla < 0 || p.stFajla > 99999999) return "the case number must be a whole number from 0";
    for (const Diagonala& g : diagonali(p))
        for (auto [s, v] : {std::pair{g.s1, g.v1}, std::pair{g.s2, g.v2}})
            if (s < 0 || v < 0 || s >= p.stolpcev || v >= p.vrst || jeIzvir(p, s, v))
                return oblikuj("a maze of %d x %d has no room for its two diagonals", p.vrst, p.stolpcev);
    return "";
}

Mreza narediMrezo(std::uint64_t seme) {
    ParametriLabirinta p;
    p.seme = seme;
    return narediMrezo(p);
}

Mreza narediMrezo(const ParametriLabirinta& p) {
    const std::string napaka = preveriParametre(p);
    if (!napaka.empty()) throw std::invalid_argument(napaka);
    Zreb z(p.seme);
    Mreza m;
    m.p = p;
    // Numbering: junctions row by row from the far edge, left to right; the
    // springs last, as the engine's outfalls come after the junctions.
    std::map<std::pair<int, int>, int> stevilka;
    for (int v = p.vrst - 1; v >= 0; --v)
        for (int s = 0; s < p.stolpcev; ++s)
            if (!jeIzvir(p, s, v)) {
                Vozel n;
                n.stolpec = s;
                n.vrsta = v;
                n.ponor = jePonor(p, s, v);
                m.vozli.push_back(n);
                stevilka[{s, v}] = static_cast<int>(m.vozli.size());
            }
    for (auto [s, v] : {std::pair{0, 0}, std::pair{p.stolpcev - 1, 0}}) {
        Vozel n;
        n.stolpec = s;
        n.vrsta = v;
        n.izvir = true;
        m.vozli.push_back(n);
        stevilka[{s, v}] = static_cast<int>(m.vozli.size());
    }

    // Grid edges: rows first, then columns. A spring takes one conduit only
    // (the engine's outfalls allow one link), so at each spring the vertical
    // edge is left out and a diagonal inside the maze keeps the count at
    // 2 R C - R - C (220 for 11 x 11).
    std::vector<std::pair<int, int>> robovi;
    for (int v = p.vrst - 1; v >= 0; --v)
        for (int s = 0; s + 1 < p.stolpcev; ++s) robovi.push_back({stevilka[{s, v}], stevilka[{s + 1, v}]});
    for (int v = p.vrst - 1; v > 0; --v)
        for (int s = 0; s < p.stolpcev; ++s) {
            if (jeIzvir(p, s, v - 1)) continue;
            robovi.push_back({stevilka[{s, v}], stevilka[{s, v - 1}]});
        }
    for (const Diagonala& g : diagonali(p)) robovi.push_back({stevilka[{g.s1, g.v1}], stevilka[{g.s2, g.v2}]});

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
        k.dolzina = std::round(z.enakomerno(0.8 * p.razmik, 1.25 * p.razmik) * 100) / 100;
        k.hrapavost = std::round(z.enakomerno(0.015, 0.025) * 10000) / 10000;
        k.zamikVhod = std::round(z.enakomerno(0.8, 0.9) * 1000) / 1000;
        k.zamikIzhod = std::round(z.enakomerno(0.8, 0.9) * 1000) / 1000;
        const bool izvir = m.vozli[a - 1].izvir || m.vozli[b - 1].izvir;
        const bool ponor = m.vozli[a - 1].ponor || m.vozli[b - 1].ponor;
        if (izvir)
            k.premer = p.premerIzvira;
        else
            k.premer = std::round(z.logEnakomerno(ponor ? p.premerPonora : p.premerMin, p.premerMax) * 1000) / 1000;
        m.kanali.push_back(k);
    }
    return m;
}

double napajanje(const Mreza& m, int n) {
    const Vozel& v = m.vozli[n - 1];
    if (v.izvir) return 0.0;
    if (v.ponor) return m.p.dotokPonora;
    return m.p.dotok;
}

}  // namespace casegen
