// Template drawings for netreel: an SVG picture of a network whose lines stand
// where netreel rewrites them.
//
// Layout (n conduits, m nodes), in four stretches that follow each other:
//   1. flow:      29 lines of head, then per conduit a 4-line <path> whose
//                 4th line (33, 37, ...) is its style line, then "  </g>";
//   2. velocity:  3 lines of group head, per conduit a 4-line <path> whose 4th
//                 line (7, 11, ...) is its style line, then "  </g>";
//   3. inflows:   2 lines of group head, per node a 3-line <text> whose 3rd line
//                 (5, 8, ...) is the value, then "</text></g>";
//   4. inflows:   3 lines of group head, per node a 3-line <text> whose 3rd line
//                 (6, 9, ...) is the value, then "</text></g>";
//   then "</svg>".
// netreel writes a node value without a line end, so the line after a value
// begins with "</text>": the element stays closed in both the template and
// the picture. With n = 220 and m = 121 the stretches are 910, 884, 366 and
// 367 lines long, as netreel reads them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace osnutek {

struct Tocka {
    double x, y;
};

struct Moznosti {
    // Puts a comment "<!--P<pass>-<index>-->" at the end of every line that
    // netreel rewrites, so that a test can find them.
    bool oznake = false;
    // Makes a line of the head a comment line of 250 characters, which
    // netreel reads as one line: the positions stay the same.
    bool dolgaVrstica = false;
};

// vozli: node positions, in the order of the [INFLOWS] lines of the case.
// kanali: the two end nodes (numbers 1 ... m) of every conduit, in the order of
// the conduits in the project file and the report.
std::string narediOsnutek(const std::vector<Tocka>& vozli, const std::vector<std::pair<int, int>>& kanali,
                          const Moznosti& moznosti = {});

// A grid of vrst rows and stolpcev columns, 40 px apart: nodes numbered row
// by row from the top left corner, the conduits first along the rows (node i
// to i + 1), row by row, then down the columns (node i to i + stolpcev), row
// by row: vrst stolpcev nodes and vrst (stolpcev - 1) + (vrst - 1) stolpcev
// conduits. The n x n grid is (n, n); n = 11 gives 121 nodes and 220 conduits.
std::vector<Tocka> vozliMreze(int vrst, int stolpcev);
std::vector<std::pair<int, int>> kanaliMreze(int vrst, int stolpcev);
std::vector<Tocka> vozliMreze(int n);
std::vector<std::pair<int, int>> kanaliMreze(int n);

}  // namespace osnutek
