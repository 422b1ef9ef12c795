// Template drawings for netreel: an SVG picture of a network whose lines stand
// where netreel rewrites them. Pisec writes every template and holds the
// layout; narediOsnutek (below, and the netreel_osnutek program) draws any
// network into it, casegen's osnutek202 (cases/osnutek.cpp) a maze.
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
// 367 lines long, as netreel reads them. The lines that netreel rewrites are
// fixed; the others (how many of a stretch come before, between and after
// them) are the drawing's own.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace osnutek {

struct Tocka {
    double x, y;
};

// The writer of a template: the lines in file order, each line that netreel
// rewrites put where the layout wants it. A line out of place is a fault of
// the drawing, not of the case: it throws std::logic_error.
class Pisec {
public:
    // `najvecZnakov` > 0: every line must be shorter (checked at the end).
    // `oznake`: every line that netreel rewrites ends in "<!--P<pass>-<index>-->".
    Pisec(std::size_t kanalov, std::size_t vozlov, std::size_t najvecZnakov = 0, bool oznake = false);

    // A line that netreel copies as it is.
    void vrstica(std::string v);
    // The next line that netreel rewrites (the style line of conduit k, the
    // value line of node j): it must be line 33 + 4k of stretch 1, 7 + 4k of
    // stretch 2, 5 + 3j of stretch 3 or 6 + 3j of stretch 4.
    void zamenljiva(std::string v);
    // Lines written so far.
    std::size_t vrstic() const { return vrstice_.size(); }

    // The template: every rewritten line written, the last stretch closed,
    // every line with its line end.
    std::string besedilo() const;

private:
    std::size_t naslednja() const;  // line (from 1) of the next rewritten line

    std::size_t n_, m_, najvecZnakov_;
    bool oznake_;
    std::size_t zamenjanih_ = 0;
    std::vector<std::string> vrstice_;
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
