/*
 * Builds the text of an SVG template with two panels side by side, flow on the left and growth
 * velocity on the right, and supplies the nodes and conduits of a rectangular grid to fill it.
 * narediOsnutek writes a fixed head, the conduits of each panel and then the node texts of each
 * panel. Whoever rewrites the template finds its places by counting lines, so the number and order
 * of lines matter as much as the markup. Conduits refer to nodes by numbers from 1, in the order
 * of the node list.
 */
#include "osnutek.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace osnutek {

namespace {

// %g keeps six significant digits and drops trailing zeros, so 60.0 is written as 60.
std::string stevilo(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// A mark is an XML comment on the line it labels, so it adds no line. The pass counts from 1 and
// the item from 0: the first conduit of pass 1 gets P1-0, although its id ends in 1.
std::string oznaka(const Moznosti& m, int prehod, int i) {
    if (!m.oznake) return "";
    return "<!--P" + std::to_string(prehod) + "-" + std::to_string(i) + "-->";
}

}  // namespace

std::string narediOsnutek(const std::vector<Tocka>& vozli, const std::vector<std::pair<int, int>>& kanali,
                          const Moznosti& moznosti) {
    const double rob = 20;
    // Only the largest coordinates are measured, starting from 0, so nodes are expected at
    // coordinates of 0 or more.
    double sirina = 0, visina = 0;
    for (const Tocka& t : vozli) {
        sirina = std::max(sirina, t.x);
        visina = std::max(visina, t.y);
    }
    // A 2 by 2 grid with spacing 40 has sirina 40, so a panel is 80 wide and the whole picture 160
    // by 80.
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
        // 7 characters of opening and 4 of closing leave 239 for the filler.
        dolga += std::string(250 - dolga.size() - 4, 'x');
        dolga += " -->";
        glava[7] = dolga;
    }
    if (glava.size() != 29u) throw std::logic_error("template head must be 29 lines");

    std::string s;
    auto vrstica = [&s](const std::string& v) {
        s += v;
        s += '\n';
    };
    for (const std::string& v : glava) vrstica(v);

    // Node numbers start at 1, so the range is checked before 1 is taken off for the index. premik
    // moves only x: in the 2 by 2 grid node 4 lands at 60,60 on the left panel and at 140,60 on
    // the right.
    auto tocka = [&](int vozel, double premik) {
        if (vozel < 1 || vozel > static_cast<int>(vozli.size()))
            throw std::invalid_argument("conduit end node out of range");
        const Tocka& t = vozli[static_cast<std::size_t>(vozel - 1)];
        return stevilo(t.x + rob + premik) + "," + stevilo(t.y + rob);
    };
    // Each conduit takes exactly four lines, with the style last.
    auto cev = [&](const std::string& id, int i, int prehod, double premik) {
        const auto& [a, b] = kanali[static_cast<std::size_t>(i)];
        vrstica("    <path");
        vrstica("       id=\"" + id + std::to_string(i + 1) + "\"");
        std::string d = "       d=\"M ";
        d += tocka(a, premik);
        d += " L ";
        d += tocka(b, premik);
        d += "\"";
        vrstica(d);
        // The closing of the element stands on the style line itself, so a replacement for this
        // line has to close it too.
        vrstica("       style=\"fill:none;stroke:#808080;stroke-width:2px;\" />" + oznaka(moznosti, prehod, i));
    };
    const int n = static_cast<int>(kanali.size());
    const int m = static_cast<int>(vozli.size());

    // Stretch 1: flow.
    for (int i = 0; i < n; ++i) cev("pretok", i, 1, 0);
    vrstica("  </g>");

    // Stretch 2: growth velocity.
    vrstica("  <g");
    vrstica("     id=\"hitrosti\"");
    vrstica("     style=\"stroke-linecap:round\">");
    for (int i = 0; i < n; ++i) cev("hitrost", i, 2, plosca);
    vrstica("  </g>");

    // Stretches 3 and 4: node inflows on the two panels.
    auto napisi = [&](const std::string& id, int prehod, double premik) {
        for (int j = 0; j < m; ++j) {
            const Tocka& t = vozli[static_cast<std::size_t>(j)];
            // The previous node's closing tag opens this line, so that the value has a line to
            // itself and can be replaced without losing markup. Each node thus takes three lines,
            // and the last one is closed after the loop.
            std::string v = j == 0 ? "    " : "</text>";
            v += "<text x=\"";
            v += stevilo(t.x + rob + premik);
            v += "\" y=\"";
            // y grows downwards in SVG, so subtracting 3 lifts the number above its node.
            v += stevilo(t.y + rob - 3);
            v += "\"";
            vrstica(v);
            vrstica("       id=\"" + id + std::to_string(j + 1) + "\">");
            std::string vrednost = "0";  // the node's value, rewritten by netreel
            vrednost += oznaka(moznosti, prehod, j);
            vrstica(vrednost);
        }
        vrstica("</text></g>");
    };
    vrstica("  <g");
    vrstica("     style=\"font-size:7px;fill:#0000a0\">");
    napisi("dotok", 3, 0);
    vrstica("  <g");
    vrstica("     id=\"dotoki2\"");
    vrstica("     style=\"font-size:7px;fill:#0000a0\">");
    napisi("dotokh", 4, plosca);
    vrstica("</svg>");
    return s;
}

// Nodes go row by row, so the one at row r and column c has the number r * stolpcev + c + 1, which
// kanaliMreze relies on.
std::vector<Tocka> vozliMreze(int vrst, int stolpcev) {
    const double razmik = 40;
    std::vector<Tocka> v;
    for (int r = 0; r < vrst; ++r)
        for (int c = 0; c < stolpcev; ++c) v.push_back({c * razmik, r * razmik});
    return v;
}

// Conduits along the rows come first, then those between rows; this order fixes their places in
// the template. A 2 by 2 grid gives 1-2, 3-4, 1-3, 2-4.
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
