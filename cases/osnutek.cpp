// The template drawing osnutek202.svg of the maze primer21.
//
// netreel copies the template line by line and rewrites fixed lines of it:
// four stretches read one after another,
//   1. lines 1-910:     conduit k's flow style on line 33 + 4k   (220 conduits)
//   2. the next 884:    conduit k's growth style on line 7 + 4k
//   3. the next 366:    node j's inflow value on line 5 + 3j     (121 nodes)
//   4. the next 367:    node j's inflow value on line 6 + 3j
// and copies everything after them. A style line is replaced by a whole
// "       style=... />" line that closes its element; a node value is written
// with no line end, so the next template line continues the same line. Every
// template line must stay under 200 characters (netreel reads 199 at a time).
#include <stdexcept>
#include <string>
#include <vector>

#include "casefiles.h"
#include "pisanje.h"

namespace casegen {

using casefiles::oblikuj;

namespace {

// The line positions are the whole contract with netreel: a wrong count is a
// fault of this program, not of the case.
void preveri(bool pogoj, const char* kaj) {
    if (!pogoj) throw std::logic_error(std::string("template layout: ") + kaj);
}

constexpr int kSirina = 1280, kVisinaSlike = 720;
constexpr double kCelica = 52;              // px per grid cell (100 m)
constexpr double kLevo = 60, kDesno = 700;  // left edges of the two panels
constexpr double kZgoraj = 92;              // far edge of the maze

double xVozla(const Vozel& v, double levo) { return levo + kCelica * v.stolpec; }
double yVozla(const Vozel& v) { return kZgoraj + kCelica * (kStranica - 1 - v.vrsta); }

}  // namespace

std::string osnutek202(const Mreza& m) {
    std::vector<std::string> l;  // the template, one entry per line (no line ends)

    // ---- stretch 1: header and the flow panel
    l.push_back("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    l.push_back(oblikuj("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\"", kSirina, kVisinaSlike));
    l.push_back(oblikuj("     viewBox=\"0 0 %d %d\" version=\"1.1\">", kSirina, kVisinaSlike));
    l.push_back("  <!-- Template of the primer21 film (pipenet, netreel). netreel rewrites the style");
    l.push_back("       line of every conduit and the value line of every node at fixed line");
    l.push_back("       positions: do not add or remove lines above the legend. -->");
    l.push_back(oblikuj("  <rect x=\"0\" y=\"0\" width=\"%d\" height=\"%d\" style=\"fill:#ffffff;stroke:none\" />", kSirina,
                        kVisinaSlike));
    l.push_back("  <text x=\"640\" y=\"28\" style=\"font-family:DejaVu Sans,sans-serif;font-size:20px;"
                "text-anchor:middle;fill:#000000\">");
    l.push_back("    primer21: a maze of karst tubes (11 x 11 junctions, 100 m apart)</text>");
    l.push_back(oblikuj("  <text x=\"%g\" y=\"62\" style=\"font-family:DejaVu Sans,sans-serif;font-size:15px;"
                        "fill:#000000\">",
                        kLevo));
    l.push_back("    Flow: width 2 px + 0.2 px per L/s; faint = nearly dry; red = reversed</text>");
    l.push_back(oblikuj("  <text x=\"%g\" y=\"62\" style=\"font-family:DejaVu Sans,sans-serif;font-size:15px;"
                        "fill:#000000\">",
                        kDesno));
    l.push_back("    Diameter: 3 px per 10 cm; colour = diameter growth per step</text>");
    // Pale squares behind each panel.
    for (double levo : {kLevo, kDesno})
        l.push_back(oblikuj("  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" style=\"fill:#f4f1ea;stroke:#d8d2c4\" />",
                            levo - 20, kZgoraj - 20, kCelica * (kStranica - 1) + 40, kCelica * (kStranica - 1) + 40));
    while (l.size() < 28) l.push_back("");
    l.push_back("  <g id=\"pretok\">");
    preveri(l.size() == 29, "l.size() == 29");
    for (std::size_t k = 0; k < m.kanali.size(); ++k) {
        const Vozel& a = m.vozli[m.kanali[k].od - 1];
        const Vozel& b = m.vozli[m.kanali[k].do_ - 1];
        l.push_back("    <path");
        l.push_back(oblikuj("       id=\"pretok%zu\"", k + 1));
        l.push_back(oblikuj("       d=\"M %g,%g L %g,%g\"", xVozla(a, kLevo), yVozla(a), xVozla(b, kLevo), yVozla(b)));
        l.push_back("       style=\"fill:none;stroke:black;stroke-width:2px;\" />");
        preveri(l.size() == 33 + 4 * k, "l.size() == 33 + 4 * k");
    }
    l.push_back("  </g>");
    preveri(l.size() == 910, "l.size() == 910");

    // ---- stretch 2: the diameter and growth panel
    const std::size_t p2 = l.size();
    l.push_back("  <g id=\"rast\">");
    l.push_back("    <!-- conduit k: width 30 px per metre of diameter, colour by growth -->");
    l.push_back("");
    for (std::size_t k = 0; k < m.kanali.size(); ++k) {
        const Vozel& a = m.vozli[m.kanali[k].od - 1];
        const Vozel& b = m.vozli[m.kanali[k].do_ - 1];
        l.push_back("    <path");
        l.push_back(oblikuj("       id=\"rast%zu\"", k + 1));
        l.push_back(oblikuj("       d=\"M %g,%g L %g,%g\"", xVozla(a, kDesno), yVozla(a), xVozla(b, kDesno), yVozla(b)));
        l.push_back(oblikuj("       style=\"fill:none;stroke:#0000ff;stroke-width:%gpx;\" />", 30 * m.kanali[k].premer));
        preveri(l.size() - p2 == 7 + 4 * k, "l.size() - p2 == 7 + 4 * k");
    }
    l.push_back("  </g>");
    preveri(l.size() - p2 == 884, "l.size() - p2 == 884");

    // ---- stretches 3 and 4: recharge at the nodes, a disc whose radius is
    // 40 px times half the node's inflow in L/s, in both panels
    auto vozli = [&](double levo, const char* id, int prostih) {
        const std::size_t p = l.size();
        if (p != p2 + 884) l.push_back("  </g>");  // the group of the previous stretch
        l.push_back(oblikuj("  <g id=\"%s\" style=\"fill:#1c7ed6;fill-opacity:0.75;stroke:none\">", id));
        while (static_cast<int>(l.size() - p) < prostih) l.push_back("");
        for (std::size_t j = 0; j < m.vozli.size(); ++j) {
            const Vozel& v = m.vozli[j];
            l.push_back(oblikuj("    <circle r=\"40\" transform=\"translate(%g,%g) scale(", xVozla(v, levo), yVozla(v)));
            l.push_back(oblikuj("%g", 0.5 * napajanje(m, static_cast<int>(j + 1))));
            l.push_back(")\" />");
        }
        return p;
    };
    const std::size_t p3 = vozli(kLevo, "dotokiPretok", 3);
    preveri(l.size() - p3 == 366, "l.size() - p3 == 366");
    const std::size_t p4 = vozli(kDesno, "dotokiRast", 4);
    preveri(l.size() - p4 == 367, "l.size() - p4 == 367");
    (void)p3;
    (void)p4;

    // ---- free part: close the node groups, names and legends
    l.push_back("  </g>");
    const char* pisava = "font-family:DejaVu Sans,sans-serif";
    for (double levo : {kLevo, kDesno}) {
        for (const Vozel& v : m.vozli) {
            if (v.izvir)
                l.push_back(oblikuj("  <text x=\"%g\" y=\"%g\" style=\"%s;font-size:13px;text-anchor:middle;fill:#0b5394\">"
                                    "spring</text>",
                                    xVozla(v, levo), yVozla(v) + 26, pisava));
            if (v.ponor)
                l.push_back(oblikuj("  <text x=\"%g\" y=\"%g\" style=\"%s;font-size:13px;text-anchor:middle;fill:#0b5394\">"
                                    "sink</text>",
                                    xVozla(v, levo), yVozla(v) - 16, pisava));
        }
    }
    // Colour ramp of the growth: netreel's colours run blue - cyan - green -
    // yellow - red over 0 to 1024 units of 0.1 mm per step.
    const double y0 = 672;
    // Drawn as 64 small steps with netreel's own colours (a gradient is not
    // understood by every SVG renderer).
    for (int i = 0; i < 64; ++i) {
        const int h = 16 * i;
        int r = 255, g = 0, b = 0;
        if (h < 256) r = 0, g = h, b = 255;
        else if (h < 512) r = 0, g = 255, b = 511 - h;
        else if (h < 768) r = h - 512, g = 255, b = 0;
        else r = 255, g = 1023 - h, b = 0;
        l.push_back(oblikuj("  <rect x=\"%g\" y=\"%g\" width=\"6.5\" height=\"12\" style=\"fill:#%.2x%.2x%.2x;stroke:none\" />",
                            kDesno + 60 + 6.25 * i, y0, r, g, b));
    }
    l.push_back(oblikuj("  <rect x=\"%g\" y=\"%g\" width=\"400\" height=\"12\" style=\"fill:none;stroke:#000000\" />",
                        kDesno + 60, y0));
    for (int i = 0; i <= 4; ++i)
        l.push_back(oblikuj("  <text x=\"%g\" y=\"%g\" style=\"%s;font-size:12px;text-anchor:middle\">%g</text>",
                            kDesno + 60 + 100 * i, y0 + 28, pisava, 25.6 * i));
    l.push_back(oblikuj("  <text x=\"%g\" y=\"%g\" style=\"%s;font-size:12px\">mm per step</text>", kDesno + 480, y0 + 28,
                        pisava));
    l.push_back(oblikuj("  <text x=\"%g\" y=\"%g\" style=\"%s;font-size:11px\">(the tubes of this maze grow by"
                        " well under 1 mm per step: they all stay blue)</text>",
                        kDesno + 60, y0 + 44, pisava));
    l.push_back(oblikuj("  <text x=\"%g\" y=\"%g\" style=\"%s;font-size:13px\">Blue discs: recharge (radius 20 px per L/s)."
                        " Black: flow from higher to lower node.</text>",
                        kLevo - 20, y0 + 12, pisava));
    l.push_back("</svg>");

    std::string s;
    for (const std::string& v : l) {
        preveri(v.size() < 199, "v.size() < 199");
        s += v;
        s += '\n';
    }
    return s;
}

}  // namespace casegen
