/*
 * Builds an SVG drawing of a pipe network in which the lines meant for later rewriting stand at
 * line numbers that follow from the counts of conduits and nodes alone. narediOsnutek feeds a
 * Pisec line by line, fixed lines through vrstica and rewritable ones through zamenljiva, which
 * compares the real position with the one naslednja computes. The rewritable lines come in four
 * passes: flow pipes, velocity pipes, then the node texts of each panel. A layout that drifts from
 * the formula throws std::logic_error instead of giving a drawing. The grid functions supply nodes
 * and conduits in matching numbering.
 */
#include "osnutek.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace osnutek {

namespace {

// Six significant digits without trailing zeros, so 40.0 is written as 40.
std::string stevilo(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

}  // namespace

// A najvecZnakov of 0 switches the line length check off; oznake adds a marking comment to each
// rewritable line.
Pisec::Pisec(std::size_t kanalov, std::size_t vozlov, std::size_t najvecZnakov, bool oznake)
    : n_(kanalov), m_(vozlov), najvecZnakov_(najvecZnakov), oznake_(oznake) {}

// The text must hold no line end of its own: besedilo adds one per entry, and the position check
// counts entries as lines.
void Pisec::vrstica(std::string v) { vrstice_.push_back(std::move(v)); }

std::size_t Pisec::naslednja() const {
    const std::size_t d1 = 30 + 4 * n_, d2 = 4 + 4 * n_, d3 = 3 + 3 * m_;
    std::size_t r = zamenjanih_;
    if (r < n_) return 33 + 4 * r;
    r -= n_;
    if (r < n_) return d1 + 7 + 4 * r;
    r -= n_;
    if (r < m_) return d1 + d2 + 5 + 3 * r;
    r -= m_;
    return d1 + d2 + d3 + 6 + 3 * r;
}

void Pisec::zamenljiva(std::string v) {
    // This guard also bounds the last case of naslednja, which does not test r against m_ itself.
    if (zamenjanih_ >= 2 * n_ + 2 * m_)
        throw std::logic_error("template layout: more rewritten lines than the network has");
    const std::size_t kje = naslednja();
    if (vrstice_.size() + 1 != kje)
        throw std::logic_error("template layout: rewritten line " + std::to_string(zamenjanih_ + 1) + " on line " +
                               std::to_string(vrstice_.size() + 1) + ", not on line " + std::to_string(kje));
    if (oznake_) {
        // Takes whole passes off the running count to get the pass, from 1, and the index within
        // it, from 0. With 2 conduits and 3 nodes, count 5 becomes 3, then 1, and the mark is
        // P3-1. It is appended to the same line, so no position moves.
        std::size_t prehod = 1, i = zamenjanih_;
        for (const std::size_t dolzina : {n_, n_, m_}) {
            if (i < dolzina) break;
            i -= dolzina;
            ++prehod;
        }
        v += "<!--P" + std::to_string(prehod) + "-" + std::to_string(i) + "-->";
    }
    vrstice_.push_back(std::move(v));
    ++zamenjanih_;
}

std::string Pisec::besedilo() const {
    if (zamenjanih_ != 2 * n_ + 2 * m_) throw std::logic_error("template layout: not every rewritten line written");
    // A lower bound and not an equality, because the closing svg line comes after the four
    // stretches.
    if (vrstice_.size() < (30 + 4 * n_) + (4 + 4 * n_) + (3 + 3 * m_) + (4 + 3 * m_))
        throw std::logic_error("template layout: the last stretch is not closed");
    std::string s;
    for (const std::string& v : vrstice_) {
        // The length is measured without the line end, and a line of exactly the limit is already
        // refused.
        if (najvecZnakov_ > 0 && v.size() >= najvecZnakov_)
            throw std::logic_error("template layout: a line of " + std::to_string(v.size()) + " characters");
        s += v;
        s += '\n';
    }
    return s;
}

std::string narediOsnutek(const std::vector<Tocka>& vozli, const std::vector<std::pair<int, int>>& kanali,
                          const Moznosti& moznosti) {
    // The maxima below start at 0 and the margin is added on each side, so node coordinates are
    // expected not to be negative. An 11 by 11 grid reaches 400, giving panels 440 wide and a
    // drawing of 880 by 440.
    const double rob = 20;
    double sirina = 0, visina = 0;
    for (const Tocka& t : vozli) {
        sirina = std::max(sirina, t.x);
        visina = std::max(visina, t.y);
    }
    const double plosca = sirina + 2 * rob;  // one panel; the velocity panel stands to its right
    const double vsaSirina = 2 * plosca, vsaVisina = visina + 2 * rob;

    std::vector<std::string> glava = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>",
        "<svg",
        "   xmlns=\"http://www.w3.org/2000/svg\"",
        "   version=\"1.1\"",
        "   width=\"" + stevilo(vsaSirina) + "\"",
        "   height=\"" + stevilo(vsaVisina) + "\"",
        "   viewBox=\"0 0 " + stevilo(vsaSirina) + " " + stevilo(vsaVisina) + "\">",
        "  <!-- Pipe network film frame, drawn by netreel from a snapshot of pipenet. -->",
        "  <!-- Left: flow; black forward, red backward, faint when the pipe is nearly empty. -->",
        "  <!-- A full pipe (filling 100%) is drawn opaque. -->",
        "  <!-- Right: growth velocity, blue slow to red fast; the width follows the diameter. -->",
        "  <!-- Numbers: the inflow of every node. -->",
        "  <!-- The pipes' style lines and the node texts are rewritten; their line positions are fixed. -->",
        "  <title>Pipe network</title>",
        "  <desc>One frame of the pipe network film.</desc>",
        "  <defs>",
        "    <style type=\"text/css\">",
        "      text { font-family: sans-serif; text-anchor: middle; }",
        "    </style>",
        "  </defs>",
        "  <rect",
        "     x=\"0\"",
        "     y=\"0\"",
        "     width=\"" + stevilo(vsaSirina) + "\"",
        "     height=\"" + stevilo(vsaVisina) + "\"",
        "     style=\"fill:white;stroke:none\" />",
        "  <g",
        "     id=\"pretoki\"",
        "     style=\"stroke-linecap:round\">",
    };
    if (moznosti.dolgaVrstica) {
        // Line 8 becomes one comment of 250 characters: still one line.
        std::string dolga = "  <!-- ";
        // 7 characters of opening, 239 of filling and 4 of closing make 250.
        dolga += std::string(250 - dolga.size() - 4, 'x');
        dolga += " -->";
        glava[7] = dolga;
    }

    Pisec p(kanali.size(), vozli.size(), 0, moznosti.oznake);
    for (const std::string& v : glava) p.vrstica(v);

    auto tocka = [&](int vozel, double premik) {
        // Conduit ends are node numbers from 1, hence the range test before the subtraction.
        if (vozel < 1 || vozel > static_cast<int>(vozli.size()))
            throw std::invalid_argument("conduit end node out of range");
        const Tocka& t = vozli[static_cast<std::size_t>(vozel - 1)];
        return stevilo(t.x + rob + premik) + "," + stevilo(t.y + rob);
    };
    auto cev = [&](const std::string& id, int i, double premik) {
        const auto& [a, b] = kanali[static_cast<std::size_t>(i)];
        p.vrstica("    <path");
        p.vrstica("       id=\"" + id + std::to_string(i + 1) + "\"");
        std::string d = "       d=\"M ";
        d += tocka(a, premik);
        d += " L ";
        d += tocka(b, premik);
        d += "\"";
        p.vrstica(d);
        // Put last in the element, so that whatever replaces this line must also close the path
        // with its " />".
        p.zamenljiva("       style=\"fill:none;stroke:#808080;stroke-width:2px;\" />");
    };
    const int n = static_cast<int>(kanali.size());
    const int m = static_cast<int>(vozli.size());

    // Stretch 1: flow.
    for (int i = 0; i < n; ++i) cev("pretok", i, 0);
    p.vrstica("  </g>");

    // Stretch 2: growth velocity.
    p.vrstica("  <g");
    p.vrstica("     id=\"hitrosti\"");
    p.vrstica("     style=\"stroke-linecap:round\">");
    for (int i = 0; i < n; ++i) cev("hitrost", i, plosca);
    p.vrstica("  </g>");

    // Stretches 3 and 4: node inflows on the two panels.
    auto napisi = [&](const std::string& id, double premik) {
        for (int j = 0; j < m; ++j) {
            const Tocka& t = vozli[static_cast<std::size_t>(j)];
            // The value has a line to itself, so the closing tag of one text opens the line of the
            // next, and the last text is closed together with the group.
            std::string v = j == 0 ? "    " : "</text>";
            v += "<text x=\"";
            v += stevilo(t.x + rob + premik);
            v += "\" y=\"";
            v += stevilo(t.y + rob - 3);
            v += "\"";
            p.vrstica(v);
            p.vrstica("       id=\"" + id + std::to_string(j + 1) + "\">");
            p.zamenljiva("0");  // the node's value, rewritten by netreel
        }
        p.vrstica("</text></g>");
    };
    p.vrstica("  <g");
    p.vrstica("     style=\"font-size:7px;fill:#0000a0\">");
    napisi("dotok", 0);
    p.vrstica("  <g");
    p.vrstica("     id=\"dotoki2\"");
    p.vrstica("     style=\"font-size:7px;fill:#0000a0\">");
    napisi("dotokh", plosca);
    p.vrstica("</svg>");
    return p.besedilo();
}

// Nodes run row by row, the order on which the numbering in kanaliMreze rests.
std::vector<Tocka> vozliMreze(int vrst, int stolpcev) {
    const double razmik = 40;
    std::vector<Tocka> v;
    for (int r = 0; r < vrst; ++r)
        for (int c = 0; c < stolpcev; ++c) v.push_back({c * razmik, r * razmik});
    return v;
}

// First the conduits along the rows, then those between rows. For 2 rows of 3 nodes: 1-2, 2-3,
// 4-5, 5-6, then 1-4, 2-5, 3-6.
std::vector<std::pair<int, int>> kanaliMreze(int vrst, int stolpcev) {
    std::vector<std::pair<int, int>> k;
    for (int r = 0; r < vrst; ++r)
        for (int c = 0; c + 1 < stolpcev; ++c) k.emplace_back(r * stolpcev + c + 1, r * stolpcev + c + 2);
    for (int r = 0; r + 1 < vrst; ++r)
        for (int c = 0; c < stolpcev; ++c) k.emplace_back(r * stolpcev + c + 1, (r + 1) * stolpcev + c + 1);
    return k;
}

std::vector<Tocka> vozliMreze(int n) { return vozliMreze(n, n); }

std::vector<std::pair<int, int>> kanaliMreze(int n) { return kanaliMreze(n, n); }

}  // namespace osnutek
