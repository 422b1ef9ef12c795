// The template drawing osnutek202.svg of a maze (primer21 and the mazes of
// `casegen maze`).
//
// netreel copies the template line by line and rewrites fixed lines of it:
// four stretches read one after another (n conduits, m nodes; primer21 has
// 220 and 121),
//   1. lines 1 to 30 + 4n:   conduit k's flow style on line 33 + 4k   (910 lines)
//   2. the next 4 + 4n:      conduit k's growth style on line 7 + 4k  (884)
//   3. the next 3 + 3m:      node j's inflow value on line 5 + 3j     (366)
//   4. the next 4 + 3m:      node j's inflow value on line 6 + 3j     (367)
// and copies everything after them. A style line is replaced by a whole
// "       style=... />" line that closes its element; a node value is written
// with no line end, so the next template line continues the same line. The
// layout is netreel's template writer's (osnutek::Pisec, netreel/osnutek.h),
// which puts every rewritten line in its place. Every template line stays
// under 199 characters, as the original reader of the drawing needs.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "casefiles.h"
#include "osnutek.h"
#include "pisanje.h"

namespace casegen {

using casefiles::oblikuj;

namespace {

constexpr int kSirina = 1280, kVisinaSlike = 720;
constexpr double kPlosca = 520;             // px of a panel's longer side (52 px per cell of 11 x 11)
constexpr double kLevo = 60, kDesno = 700;  // left edges of the two panels
constexpr double kZgoraj = 92;              // far edge of the maze

// The "a"/"an" of a number said in English (an 8, an 11, an 18, an 80 ...).
const char* clen(int n) {
    while (n >= 1000) n /= 1000;
    return n == 8 || n == 11 || n == 18 || (n >= 80 && n < 90) ? "an" : "a";
}

}  // namespace

std::string naslovLabirinta(const Mreza& m) {
    return oblikuj("primer%d: %s %d x %d maze of karst tubes, three sinking streams and two springs (pipenet)",
                   m.p.stFajla, clen(m.p.vrst), m.p.vrst, m.p.stolpcev);
}

std::string osnutek202(const Mreza& m) {
    const int R = m.p.vrst, C = m.p.stolpcev;
    const double kCelica = kPlosca / std::max(R - 1, C - 1);  // px per grid cell
    auto xVozla = [&](const Vozel& v, double levo) { return levo + kCelica * v.stolpec; };
    auto yVozla = [&](const Vozel& v) { return kZgoraj + kCelica * (R - 1 - v.vrsta); };
    // The template, line by line; the line positions are the whole contract
    // with netreel, and a wrong count is a fault of this program (the writer
    // throws), not of the case.
    osnutek::Pisec l(m.kanali.size(), m.vozli.size(), 199);
    // Conduit k's path in the panel at `levo`; its style line is rewritten by netreel.
    auto kanal = [&](std::size_t k, const char* id, double levo, const std::string& slog) {
        const Vozel& a = m.vozli[m.kanali[k].od - 1];
        const Vozel& b = m.vozli[m.kanali[k].do_ - 1];
        l.vrstica("    <path");
        l.vrstica(oblikuj("       id=\"%s%zu\"", id, k + 1));
        l.vrstica(oblikuj("       d=\"M %g,%g L %g,%g\"", xVozla(a, levo), yVozla(a), xVozla(b, levo), yVozla(b)));
        l.zamenljiva(slog);
    };

    // ---- stretch 1: header and the flow panel
    l.vrstica("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    l.vrstica(oblikuj("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\"", kSirina, kVisinaSlike));
    l.vrstica(oblikuj("     viewBox=\"0 0 %d %d\" version=\"1.1\">", kSirina, kVisinaSlike));
    l.vrstica(
        oblikuj("  <!-- Template of the primer%d film (pipenet, netreel). netreel rewrites the style", m.p.stFajla));
    l.vrstica("       line of every conduit and the value line of every node at fixed line");
    l.vrstica("       positions: do not add or remove lines above the legend. -->");
    l.vrstica(oblikuj("  <rect x=\"0\" y=\"0\" width=\"%d\" height=\"%d\" style=\"fill:#ffffff;stroke:none\" />",
                      kSirina, kVisinaSlike));
    l.vrstica(
        "  <text x=\"640\" y=\"28\" style=\"font-family:DejaVu Sans,sans-serif;font-size:20px;"
        "text-anchor:middle;fill:#000000\">");
    l.vrstica(oblikuj("    primer%d: a maze of karst tubes (%d x %d junctions, %g m apart)</text>", m.p.stFajla, R, C,
                      m.p.razmik));
    l.vrstica(
        oblikuj("  <text x=\"%g\" y=\"62\" style=\"font-family:DejaVu Sans,sans-serif;font-size:15px;"
                "fill:#000000\">",
                kLevo));
    l.vrstica("    Flow: width 2 px + 0.2 px per L/s; faint = nearly dry; red = reversed</text>");
    l.vrstica(
        oblikuj("  <text x=\"%g\" y=\"62\" style=\"font-family:DejaVu Sans,sans-serif;font-size:15px;"
                "fill:#000000\">",
                kDesno));
    l.vrstica("    Diameter: 3 px per 10 cm; colour = diameter growth per step</text>");
    // Pale squares behind each panel.
    for (double levo : {kLevo, kDesno})
        l.vrstica(
            oblikuj("  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" style=\"fill:#f4f1ea;stroke:#d8d2c4\" />",
                    levo - 20, kZgoraj - 20, kCelica * (C - 1) + 40, kCelica * (R - 1) + 40));
    while (l.vrstic() < 28) l.vrstica("");
    l.vrstica("  <g id=\"pretok\">");
    for (std::size_t k = 0; k < m.kanali.size(); ++k)
        kanal(k, "pretok", kLevo, "       style=\"fill:none;stroke:black;stroke-width:2px;\" />");
    l.vrstica("  </g>");

    // ---- stretch 2: the diameter and growth panel
    l.vrstica("  <g id=\"rast\">");
    l.vrstica("    <!-- conduit k: width 30 px per metre of diameter, colour by growth -->");
    l.vrstica("");
    for (std::size_t k = 0; k < m.kanali.size(); ++k)
        kanal(k, "rast", kDesno,
              oblikuj("       style=\"fill:none;stroke:#0000ff;stroke-width:%gpx;\" />", 30 * m.kanali[k].premer));
    l.vrstica("  </g>");

    // ---- stretches 3 and 4: recharge at the nodes, a disc whose radius is
    // 40 px times half the node's inflow in L/s, in both panels
    // The group of each stretch opens with two blank lines after its head;
    // the second one first closes the group before it.
    auto vozli = [&](double levo, const char* id, bool zapriPrejsnjo) {
        if (zapriPrejsnjo) l.vrstica("  </g>");
        l.vrstica(oblikuj("  <g id=\"%s\" style=\"fill:#1c7ed6;fill-opacity:0.75;stroke:none\">", id));
        l.vrstica("");
        l.vrstica("");
        for (std::size_t j = 0; j < m.vozli.size(); ++j) {
            const Vozel& v = m.vozli[j];
            l.vrstica(oblikuj("    <circle r=\"40\" transform=\"translate(%g,%g) scale(", xVozla(v, levo), yVozla(v)));
            l.zamenljiva(oblikuj("%g", 0.5 * napajanje(m, static_cast<int>(j + 1))));
            l.vrstica(")\" />");
        }
    };
    vozli(kLevo, "dotokiPretok", false);
    vozli(kDesno, "dotokiRast", true);

    // ---- free part: close the node groups, names and legends
    l.vrstica("  </g>");
    const char* pisava = "font-family:DejaVu Sans,sans-serif";
    for (double levo : {kLevo, kDesno}) {
        for (const Vozel& v : m.vozli) {
            if (v.izvir)
                l.vrstica(
                    oblikuj("  <text x=\"%g\" y=\"%g\" style=\"%s;font-size:13px;text-anchor:middle;fill:#0b5394\">"
                            "spring</text>",
                            xVozla(v, levo), yVozla(v) + 26, pisava));
            if (v.ponor)
                l.vrstica(
                    oblikuj("  <text x=\"%g\" y=\"%g\" style=\"%s;font-size:13px;text-anchor:middle;fill:#0b5394\">"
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
        if (h < 256)
            r = 0, g = h, b = 255;
        else if (h < 512)
            r = 0, g = 255, b = 511 - h;
        else if (h < 768)
            r = h - 512, g = 255, b = 0;
        else
            r = 255, g = 1023 - h, b = 0;
        l.vrstica(
            oblikuj("  <rect x=\"%g\" y=\"%g\" width=\"6.5\" height=\"12\" style=\"fill:#%.2x%.2x%.2x;stroke:none\" />",
                    kDesno + 60 + 6.25 * i, y0, r, g, b));
    }
    l.vrstica(oblikuj("  <rect x=\"%g\" y=\"%g\" width=\"400\" height=\"12\" style=\"fill:none;stroke:#000000\" />",
                      kDesno + 60, y0));
    for (int i = 0; i <= 4; ++i)
        l.vrstica(oblikuj("  <text x=\"%g\" y=\"%g\" style=\"%s;font-size:12px;text-anchor:middle\">%g</text>",
                          kDesno + 60 + 100 * i, y0 + 28, pisava, 25.6 * i));
    l.vrstica(oblikuj("  <text x=\"%g\" y=\"%g\" style=\"%s;font-size:12px\">mm per step</text>", kDesno + 480, y0 + 28,
                      pisava));
    l.vrstica(
        oblikuj("  <text x=\"%g\" y=\"%g\" style=\"%s;font-size:11px\">(the tubes of this maze grow by"
                " well under 1 mm per step: they all stay blue)</text>",
                kDesno + 60, y0 + 44, pisava));
    l.vrstica(
        oblikuj("  <text x=\"%g\" y=\"%g\" style=\"%s;font-size:13px\">Blue discs: recharge (radius 20 px per L/s)."
                " Black: flow from higher to lower node.</text>",
                kLevo - 20, y0 + 12, pisava));
    l.vrstica("</svg>");

    return l.besedilo();
}

}  // namespace casegen
