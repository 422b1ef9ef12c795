/*
 * Builds, as strings, the gnuplot scripts that draw a case's results: a picture of all sections
 * with their water above a map of the network, and a film frame with the sections standing along
 * the channel. The functions only assemble text; the result files are read when gnuplot runs the
 * script, which has awk turn them into variables and data blocks for its plots. Panel layout,
 * water file positions and map columns are worked out here, while levels and descents are found at
 * run time. In the script the awk output must be loaded before the plots, and the picture closed
 * before it is tested and renamed.
 */
#include "skripte.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "casefiles.h"

namespace casegen {

using casefiles::oblikuj;

namespace {

// Conduits of primer17 (from, to) in file order, for the panel titles.
constexpr int kOdseki17[22][2] = {{1, 2},   {2, 3},   {3, 4},   {4, 5},   {5, 6},   {6, 7},   {4, 8},   {8, 9},
                                  {9, 7},   {7, 10},  {10, 11}, {11, 12}, {12, 13}, {13, 14}, {14, 15}, {15, 16},
                                  {16, 17}, {17, 18}, {18, 19}, {19, 20}, {20, 21}, {21, 22}};

// Where curvedump puts the water segment of curve c of n: the first two and
// the last two curves stand alone in the first water file (positions 1, 3
// and n + 1, n + 3), the ones between in pairs: odd curves in the first
// file at c + 2, even ones in the second at c + 1.
void voda(int c, int n, int& datoteka, int& pozicija) {
    // This test comes first, so with n = 3 curve 2 takes position 3 here although c >= n - 1 holds
    // for it too.
    if (c <= 2) {
        datoteka = 1;
        pozicija = 2 * c - 1;
    } else if (c >= n - 1) {
        // With n = 22 curve 21 lands at 2 * 21 - 22 + 3 = 23 and curve 22 at 25, following curve
        // 19 at 21.
        datoteka = 1;
        pozicija = 2 * c - n + 3;
    } else if (c % 2 == 1) {
        // With n = 22 curves 3 and 4 form the first pair: 3 is at position 5 of file 1 and 4 at
        // position 5 of file 2, so a position names a curve only together with its file.
        datoteka = 1;
        pozicija = c + 2;
    } else {
        datoteka = 2;
        pozicija = c + 1;
    }
}

// The schematic map of a network: every node in the column of the longest
// path of conduits that leads to it, the nodes of one column spread across
// it in the order they first appear.
struct Zemljevid {
    // A node is known by its index here; x and y run parallel to it.
    std::vector<std::string> vozli;
    // x is the column number from 0; y is centred on 0 within the column, so two nodes stand at
    // -0.5 and 0.5.
    std::vector<double> x, y;
    // Indices into vozli, one pair per conduit in the order given, so entry k is conduit k + 1 of
    // the panels.
    std::vector<int> od, do_;
};

// Numbers the nodes, raises the columns along the conduits until nothing moves, then spreads each
// column. In primer17 node 4 is in column 3, its two branches put 5 and 8 in column 4 and 6 and 9
// in column 5, and they meet again at node 7 in column 6.
Zemljevid zemljevid(const std::vector<std::pair<std::string, std::string>>& odseki) {
    Zemljevid z;
    // Returns the index of a node name and appends the name when it is new. vozli only grows, so
    // indices handed out earlier stay valid.
    auto indeks = [&](const std::string& ime) {
        for (std::size_t i = 0; i < z.vozli.size(); ++i)
            if (z.vozli[i] == ime) return static_cast<int>(i);
        z.vozli.push_back(ime);
        return static_cast<int>(z.vozli.size() - 1);
    };
    for (const auto& o : odseki) {
        // The from node is looked up in a statement of its own, before the to node, which fixes
        // the order of first appearance that the vertical spread uses.
        const int a = indeks(o.first);
        z.od.push_back(a);
        z.do_.push_back(indeks(o.second));
    }
    const std::size_t n = z.vozli.size();
    std::vector<int> stolpec(n, 0);
    // At most n rounds: conduits that run in a circle cannot push on for ever.
    for (std::size_t r = 0; r < n; ++r) {
        bool premik = false;
        // A conduit pushes its to node at least one column past its from node. Columns only grow,
        // so a node reached by branches of different length ends behind the longest one: 1 -> 2 ->
        // 3 beside 1 -> 3 leaves node 3 in column 2.
        for (std::size_t k = 0; k < z.od.size(); ++k)
            if (stolpec[z.do_[k]] < stolpec[z.od[k]] + 1) {
                stolpec[z.do_[k]] = stolpec[z.od[k]] + 1;
                premik = true;
            }
        // With conduits listed from upstream to downstream the first round places every node and
        // the second finds nothing to move. Without a circle the longest path has at most n - 1
        // conduits, so n rounds are enough in any order.
        if (!premik) break;
    }
    z.x.assign(n, 0);
    z.y.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        // pred counts the nodes of this column that appeared earlier, vseh all of them including
        // node i itself, so vseh is at least 1.
        int pred = 0, vseh = 0;
        for (std::size_t j = 0; j < n; ++j)
            if (stolpec[j] == stolpec[i]) {
                if (j < i) ++pred;
                ++vseh;
            }
        z.x[i] = stolpec[i];
        // A lone node gets 0; three give -1, 0 and 1. Dividing by 2.0 keeps the half steps that an
        // integer division would drop.
        z.y[i] = pred - (vseh - 1) / 2.0;
    }
    return z;
}

}  // namespace

// Hands the built-in conduit list to skriptaOgraje. The order of kOdseki17 has to be the conduit
// order of the project file, because panel c reads curve c and takes its title from entry c - 1.
// The 10 makes frame 3 carry the title "after step 30".
std::string skriptaOgraje17(bool koncna) {
    std::vector<std::pair<std::string, std::string>> odseki;
    for (const auto& o : kOdseki17) odseki.push_back({std::to_string(o[0]), std::to_string(o[1])});
    return skriptaOgraje(17, odseki, koncna, 10);
}

// Builds the picture script in the order gnuplot needs: terminal and output name, the awk load
// that defines levels and water outlines, the map's data blocks, one panel per conduit, the map,
// and the final test and rename. koncna selects the LaTeX figure instead of a JPEG frame;
// naKoliko, the steps between frames, is used only for the JPEG. odseki must hold at least one
// conduit, since the row count divides the panel count.
std::string skriptaOgraje(int stFajla, const std::vector<std::pair<std::string, std::string>>& odseki, bool koncna,
                          int naKoliko) {
    const int n = static_cast<int>(odseki.size());
    // Panels in rows of at most 11 (primer17: 2 rows of 11), all of one
    // width and every one at the same scale across and up (millimetres
    // both: 260 mm across, 300 mm up). The geometry in pixels of a 1920 px
    // wide canvas: the panels' left edge and gaps, per row a title above and
    // the tics below, and the map of the network in a strip under them.
    const int vrst = (n + 10) / 11;
    // Both counts are rounded up: 22 conduits give 2 rows of 11, 23 give 3 rows of 8 with the last
    // place empty.
    const int stolpcev = (n + vrst - 1) / vrst;
    const double sirina = 1920, levo = 80, desno = 15, vrzel = 12, naslovRoba = 44, naslovVrste = 24, podVrsto = 44,
                 trak = 190;
    // For 22 conduits: (1920 - 80 - 15 - 10 * 12) / 11 = 155 px per panel.
    const double w = (sirina - levo - desno - (stolpcev - 1) * vrzel) / stolpcev;
    // 155 px across become 178.8 px up. The 260 and 300 are the spans of the xrange and yrange set
    // for the panels below, so they have to change together.
    const double h = w * 300 / 260;
    const double vrsta = naslovVrste + h + podVrsto;
    // A whole number of pixels: the JPEG terminal gets it as its height, and the screen fractions
    // further down divide by the same value. For 22 conduits it is 728.
    const double visina = std::round(naslovRoba + vrst * vrsta + trak);
    const std::string primer = oblikuj("primer%d", stFajla);
    // P points into primer, so primer must stay alive and unchanged while P is used.
    const char* P = primer.c_str();
    std::string s;
    // The texts pass through several layers of quoting: oblikuj reads the % signs, gnuplot's
    // double quotes take off one level of backslashes, and the shell and sed get what is left. The
    // output goes to a name with a leading dot in the same directory, so the later mv is a rename,
    // and a run that stops half way leaves an earlier picture as it was.
    if (koncna) {
        s += oblikuj(
            "# Final picture of a profnet run on %s: the %d sections after the\n"
            "# last step as a LaTeX figure (ograjeN.tex with ograjeN.eps beside it).\n"
            "# profnet names the output in imedatoteketex.gnuplot; curvedump has just\n"
            "# written %scurve1..%d.dat and %svoda1/2.dat. The figure is written\n"
            "# under a temporary name and moved into place when whole.\n"
            "set terminal epslatex color size 24cm,%.4gcm 8\n"
            "# The name is read, not loaded: set output would open the file.\n"
            "cilj = system(\"sed -n 's/^set output \\\"\\\\(.*\\\\)\\\\.tex\\\"$/\\\\1/p' imedatoteketex.gnuplot\")\n"
            "set output \".\".cilj.\".tex\"\n"
            "naslov = \"%s after the last step\"\n",
            P, n, P, n, P, 24 * visina / sirina, P);
    } else {
        // The frame number is cut out of the picture's name: in ograje12.jpeg the digits start at
        // character 7 and the dot is character 9, so cilj[7:8] gives 12. Frame 0 copies its curves
        // to the zacetek files that later frames plot, so it has to be drawn first and its copies
        // must stay.
        s += oblikuj(
            "# One frame of a profnet run on %s: the %d sections with their water.\n"
            "# profnet names the picture (ograjeN.jpeg, frame N = step %d N) in\n"
            "# imedatoteke.gnuplot; curvedump has just written %scurve1..%d.dat\n"
            "# (width / 2 m, height / 2 m per point) and %svoda1/2.dat (the\n"
            "# water surface of each conduit: centre to wall at the lowest dry point).\n"
            "# The picture is written under a temporary name and moved into place\n"
            "# when whole.\n"
            "set terminal jpeg size 1920,%.0f font \"DejaVuSans,10\" enhanced\n"
            "# The name is read, not loaded: set output would open the file.\n"
            "cilj = system(\"sed -n 's/^set output \\\"\\\\(.*\\\\)\\\"$/\\\\1/p' imedatoteke.gnuplot\")\n"
            "set output \".\".cilj\n"
            "okvir = int(cilj[7:strstrt(cilj, \".\") - 1])\n"
            "naslov = sprintf(\"%s after step %%d\", %d * okvir)\n"
            "# The sections of frame 0 stay on every later frame as a grey outline.\n"
            "if (okvir == 0) system(\"for i in $(seq 1 %d); do cp %scurve$i.dat %szacetek$i.dat; done\")\n",
            P, n, naKoliko, P, n, P, visina, P, naKoliko, n, P, P);
    }
    // All the water of the picture comes from one awk: m lists each
    // conduit's water file and position there. The level is the conduit's
    // depth in the last row of its block of the report (primerN.rpt, Link
    // Results), or without one the height of its segment in the water files;
    // awk prints it (6 digits), and the outline is cut at that value (at a
    // depth from the report, with the walls' width there).
    std::string m;
    // For 22 conduits m begins 1:1 1:3 1:5 2:5 1:7, which awk splits at the blanks and then at the
    // colons; entry c belongs to conduit c.
    for (int c = 1; c <= n; ++c) {
        int f = 0, p = 0;
        voda(c, n, f, p);
        m += oblikuj(c == 1 ? "%d:%d" : " %d:%d", f, p);
    }
    // The awk program sits in a single-quoted gnuplot string, where '' stands for one quote.
    // Conduits are counted as they come in [CONDUITS], so a ;;dno line belongs to the conduit line
    // before it. Each report row overwrites globina, which leaves the last one. spodaj goes in
    // steps of 50 mm: a largest descent of 60 mm gives -100, so the window runs from -100 to 200.
    // A report level between two curve points gets an interpolated wall: half widths of 50 and 60
    // mm at 0.10 and 0.11 m give 54 mm at 0.104 m.
    s += "# The water of every conduit, read by one awk for the whole picture: its\n"
         "# level gladinaC (the conduit's depth in the report; without one the\n"
         "# height of its segment in the water files; -1 when the water stands\n"
         "# above the section) and its outline, the data block $vodaC: the right\n"
         "# wall up to the level, the level, and the left wall back down.\n"
         "# m lists each conduit's water file and position there. With floors that\n"
         "# cut down (the \";;dno\" lines of the project file), spustC is how far\n"
         "# (mm) the conduit's profile stands below where it started, and spodaj\n"
         "# the foot of the panels' 300 mm window (0 without a descent).\n"
         "load '< awk -v p=" +
         primer + " -v m=''" + m + "'' " +
         R"awk(''BEGIN { n = split(m, t, " "); \
  f = p ".inp"; v = 0; c = 0; sp = 0; while ((getline l < f) > 0) { if (l ~ /^\[/) { v = (l ~ /^\[CONDUITS\]/); continue }; \
    if (!v || split(l, a) < 3) continue; if (a[1] == ";;dno") { d = 1000 * (a[2] - a[3]); spust[c] = d; if (d > sp) sp = d; continue }; \
    if (a[1] !~ /^;/ && split(l, a) >= 7) c++ }; close(f); \
  print "spodaj = " (sp > 0 ? -50 * int((sp + 49.999) / 50) : 0); \
  f = p ".rpt"; r = 0; k = 0; while ((getline l < f) > 0) { if (l ~ /^  Link Results/) r = 1; \
    else if (r && l ~ /<<< Link/) { split(l, a); k = a[3] + 0 } \
    else if (r && k > 0 && split(l, a) >= 5 && a[1] ~ /^[A-Z][A-Z][A-Z]-[0-9]/) globina[k] = a[5] }; close(f); \
  for (c = 1; c <= n; c++) { split(t[c], fp, ":"); f = p "voda" fp[1] ".dat"; g = -1; \
    while ((getline l < f) > 0) if (split(l, a) == 3 && a[2] == fp[2] + 0) { g = 2 * a[3]; break }; close(f); \
    porocilo = (c in globina); if (porocilo) g = globina[c]; \
    g = (g "") + 0; print "gladina" c " = real(\"" g "\")"; print "spust" c " = real(\"" (spust[c] + 0) "\")"; \
    print "$voda" c " << EOD"; \
    if (g > 0) { f = p "curve" c ".dat"; k = 0; \
      while ((getline l < f) > 0) { split(l, a); k++; y[k] = 1000 * a[1]; z[k] = 2 * a[2] }; close(f); \
      j = 0; for (i = 1; i <= k && z[i] <= g + 1e-9; i++) { print y[i], z[i]; j = i }; \
      if (porocilo && j > 0 && j < k && z[j] < g) { y[j + 1] = y[j] + (y[j + 1] - y[j]) * (g - z[j]) / (z[j + 1] - z[j]); \
        z[j + 1] = g; j++; print y[j], z[j] }; \
      for (i = j; i >= 1; i--) print -y[i], z[i] }; \
    print "EOD" } }'''
)awk";
    // The map: the network's nodes and conduits, numbered as the panels.
    const Zemljevid z = zemljevid(odseki);
    // Starting from 1 and 0 keeps the ranges defined whatever the nodes are. For primer17 the loop
    // ends with 19, -0.5 and 0.5.
    double xDo = 1, yOd = 0, yDo = 0;
    for (std::size_t i = 0; i < z.vozli.size(); ++i) {
        xDo = std::max(xDo, z.x[i]);
        yOd = std::min(yOd, z.y[i]);
        yDo = std::max(yDo, z.y[i]);
    }
    s += "# The map of the network (a schematic: each node in the column of the\n"
         "# longest path of conduits to it), the conduits numbered as the panels.\n"
         "$vozli << EOD\n";
    // Names are written bare and gnuplot splits the columns at blanks, so a node name with a blank
    // in it would show only its first word.
    for (std::size_t i = 0; i < z.vozli.size(); ++i) s += oblikuj("%g %g %s\n", z.x[i], z.y[i], z.vozli[i].c_str());
    s += "EOD\n$kanali << EOD\n";
    // A row holds the start point, the end point and the panel number; the map draws the line from
    // the differences of the two points and puts the number at their middle.
    for (std::size_t k = 0; k < z.od.size(); ++k)
        s += oblikuj("%g %g %g %g %d\n", z.x[z.od[k]], z.y[z.od[k]], z.x[z.do_[k]], z.y[z.do_[k]],
                     static_cast<int>(k + 1));
    s += "EOD\n";
    // This can only come after the load, which defines spodaj. The ranges, tics and fill style set
    // here hold for all the panels; a panel changes only its margins, title and height labels.
    s += "set multiplot title naslov.\"  (the lower 30 cm of the 2 m high sections, at one scale across and up;"
         " grey: after step 0; blue: the water at the conduit's depth in the report)\"\n"
         "set xrange [-130:130]\n"
         "set yrange [spodaj:spodaj+300]\n"
         "set xtics (\"-100\" -100, \"0\" 0, \"100\" 100) font \",8\"\n"
         "set ytics 50\n"
         "set grid ytics lc rgb \"#dddddd\"\n"
         "set style fill solid 1.0 noborder\n"
         "unset key\n"
         "set xlabel \"mm from centre\" font \",8\" offset 0,0.5\n";
    // Panels are filled row by row. Conduit 13 of 22 has vr = 1 and st = 1, so its left edge is at
    // 80 + 167 = 247 px and its left margin at 247 / 1920 = 0.12865.
    for (int c = 1; c <= n; ++c) {
        const int vr = (c - 1) / stolpcev, st = (c - 1) % stolpcev;
        const double x0 = levo + st * (w + vrzel), y0 = naslovRoba + vr * vrsta + naslovVrste;
        const char* od = odseki[c - 1].first.c_str();
        const char* do_ = odseki[c - 1].second.c_str();
        s += oblikuj("\n# conduit %d, nodes %s -> %s\n", c, od, do_);
        s += oblikuj("set lmargin at screen %.5f\nset rmargin at screen %.5f\n", x0 / sirina, (x0 + w) / sirina);
        // y0 is measured down from the top of the canvas, while gnuplot's screen coordinates run
        // up from the bottom, so both margins are taken from 1.
        s += oblikuj("set tmargin at screen %.5f\nset bmargin at screen %.5f\n", 1 - y0 / visina,
                     1 - (y0 + h) / visina);
        // All panels share one height range, so only the first of a row labels it; the empty
        // format drops the numbers but keeps the grid lines. gnuplot holds a setting until it is
        // changed, so each panel has to set both.
        s += st == 0 ? "set format y \"%g\"\nset ylabel \"height (mm)\" offset 1,0\n"
                     : "set format y \"\"\nunset ylabel\n";
        s += oblikuj("set title \"%d: %s-%s\" offset 0,-0.6\n", c, od, do_);
        // g (in metres) and d (in millimetres) are overwritten by the next panel, which does no
        // harm because gnuplot carries out each plot command before it reads on.
        s += oblikuj("g = gladina%d\nd = spust%d\n", c, c);
        // Without water to draw the block $vodaC is empty, so the plot reads the curve file
        // instead and makes every value NaN. The fill is the first item of the plot, so the walls
        // and the water line lie on top of it.
        s += oblikuj(
            "plot (g > 0 ? '$voda%d' : '%scurve%d.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb \"#9fc5e8\", \\\n",
            c, P, c);
        // The outline of frame 0 is drawn without subtracting d and the present walls with it, so
        // a descent of the profile shows as the distance between the two.
        if (!koncna)
            s += oblikuj(
                "  '%szacetek%d.dat' using (1000*$1):(2000*$2) with lines lc rgb \"#999999\" lw 1, \\\n"
                "  '%szacetek%d.dat' using (-1000*$1):(2000*$2) with lines lc rgb \"#999999\" lw 1, \\\n",
                P, c, P, c);
        // The curve files hold width / 2 m, so 1000 times that is half the width in millimetres: a
        // section 0.1 m wide is stored as 0.05 and drawn at -50 and 50. The last item keeps only
        // the outline points at the level itself, within 1e-9, which leaves the line of the water
        // surface from wall to wall.
        s += oblikuj(
            "  '%scurve%d.dat' using (1000*$1):(2000*$2-d) with lines lc rgb \"#000000\" lw 1.5, \\\n"
            "  '%scurve%d.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb \"#000000\" lw 1.5, \\\n"
            "  (g > 0 ? '$voda%d' : '%scurve%d.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb \"#0b5394\" lw 2\n",
            P, c, P, c, c, P, c);
    }
    // The map in the strip under the panels.
    const double mapaVrh = naslovRoba + vrst * vrsta + 26;
    s += "\n# the map of the network\n";
    s += oblikuj("set lmargin at screen %.5f\nset rmargin at screen %.5f\n", levo / sirina, (sirina - desno) / sirina);
    // The map leaves 26 px of the strip free above and 12 px below; of the 190 px about 152
    // remain.
    s += oblikuj("set tmargin at screen %.5f\nset bmargin at screen %.5f\n", 1 - mapaVrh / visina,
                 1 - (visina - 12) / visina);
    // The 0.6 on both sides also gives a plain chain of conduits, where every y is 0, a range of
    // some height. primer17 gets x from -0.3 to 19.3 and y from -1.1 to 1.1.
    s += oblikuj("set xrange [-0.3:%g]\nset yrange [%g:%g]\n", xDo + 0.3, yOd - 0.6, yDo + 0.6);
    // unset output has to precede the shell commands added below: only a closed file has its last
    // bytes, which those commands test. When the test fails the && chain stops before mv, so a
    // picture already in place stays and the script exits with status 1.
    s +=
        "unset xtics\nunset ytics\nunset xlabel\nunset ylabel\nunset grid\nunset border\n"
        "set title \"the network: nodes (names) and conduits (numbers, as the panels); the water flows from left to right\" "
        "offset 0,-0.6\n"
        "plot $kanali using 1:2:($3-$1):($4-$2) with vectors nohead lc rgb \"#0b5394\" lw 2, \\\n"
        "  $kanali using (($1+$3)/2):(($2+$4)/2):5 with labels font \",9\" offset 0,0.7 tc rgb \"#0b5394\", \\\n"
        "  $vozli using 1:2 with points pt 7 ps 0.8 lc rgb \"#000000\", \\\n"
        "  $vozli using 1:2:3 with labels font \",8\" offset 0,-0.8\n"
        "unset multiplot\n"
        "unset output\n";
    // A picture goes into place only whole (a JPEG ends with its EOI marker,
    // the .eps with its trailer and the .tex with its group's end): a full
    // disk cuts a file without gnuplot noticing, and the script then fails.
    if (koncna)
        s +=
            "# The .tex names its .eps: the temporary name is put right.\n"
            "system(sprintf(\"tail -n 1 .%s.eps | grep -qx '%%%%Trailer' && tail -n 1 .%s.tex | grep -q endgroup && "
            "sed 's/{\\\\.%s}/{%s}/' .%s.tex >.%s.tex.novo && mv -f .%s.eps %s.eps && "
            "mv -f .%s.tex.novo %s.tex && rm -f .%s.tex\", cilj, cilj, cilj, cilj, cilj, cilj, cilj, cilj, cilj, cilj, "
            "cilj))\n"
            "if (GPVAL_SYSTEM_ERRNO != 0) { print cilj.\".tex: the figure is cut or could not be put in place\"; "
            "exit status 1 }\n";
    else
        s +=
            "system(\"[ \\\"$(tail -c 2 .\".cilj.\" | od -An -tx1 | tr -d ' \\\\n')\\\" = ffd9 ] && mv -f .\".cilj.\" \".cilj)\n"
            "if (GPVAL_SYSTEM_ERRNO != 0) { print cilj.\": the picture is cut or could not be put in place\"; "
            "exit status 1 }\n";
    return s;
}

// The 15 is only printed, in the script's heading and title; the awk program counts the conduits
// itself.
std::string skriptaFilm12() { return skriptaFilm(12, 15); }

// In the script gnuplot writes the awk program from $okvir to a file, loads what it prints and
// removes it. File names carry the keys: primerfilm has 10 characters, so substr(FILENAME, 11) + 0
// turns primerfilm20.inp into snapshot 20. The arrays are brought together in END, where conduits
// of 100 m and 80 m get their middles at 50 m and 140 m. Widths are kept halved, so a wall's
// growth is doubled before it is compared with a millimetre. No line of the program may be EOD
// alone, since that would end the data block.
std::string skriptaFilm(int stFajla, int odsekov) {
    // The script itself; @N@ stands for the case number, @C@ for the
    // conduit count.
    std::string s = R"gp(# One frame of the primer@N@ film, drawn from meshreel's data of the frame's
# snapshot: meshreel names the snapshot (primerfilmIvoda.dat) and the frame
# (slikaJ.jpg, izpisograjeJ.tex) in imedatoteke.gnuplot. Each of the @C@
# sections stands centred at its real place along the channel (y: the
# middle of its conduit, from the conduits' lengths) and at its real height
# (z: from the upstream node's invert, the floor at the conduit's offset,
# lower by the part of its descent carried below the profile; the water at
# the node's depth in the snapshot's report). The axes stay the same over
# the whole run: x holds the widest wall, z the water and every height where
# a wall grew, over all snapshots. The frame is drawn twice, into
# izpisograjeJ.tex (epslatex) and into slikaJ.jpg (1280x720), each under a
# temporary name moved into place when whole.
$okvir << EOD
# imedatoteke.gnuplot: the snapshot and the frame.
FILENAME == "imedatoteke.gnuplot" {
  if (!posnetek && match($0, /primerfilm[0-9]+voda/)) posnetek = substr($0, RSTART + 10, RLENGTH - 14)
  if (match($0, /"slika[0-9]+\.jpg"/)) okvir = substr($0, RSTART + 6, RLENGTH - 11)
  next
}
# The snapshots' project files: the conduits' lengths, offsets and floors.
FILENAME ~ /^primerfilm[0-9]+\.inp$/ {
  if (FNR == 1) { i = substr(FILENAME, 11) + 0; kanali = 0; c = 0; posnetki[i] = 1 }
  if ($0 ~ /^\[/) { kanali = ($0 ~ /^\[CONDUITS\]/); next }
  if (!kanali) next
  if ($1 == ";;dno") { ostanek[i, c] = $3 + 0; next }
  if ($1 ~ /^;/ || NF < 7) next
  c++
  dolzina[c] = $4 + 0
  odVozla[c] = $2
  odmik[i, c] = $6 + 0
  if (c > n) n = c
  next
}
# The sections of every snapshot, (width / 2 m, height / 2 m) per point.
FILENAME ~ /curve[0-9]+\.dat$/ {
  if (FNR == 1) { split(FILENAME, d, "curve"); i = substr(d[1], 11) + 0; c = d[2] + 0; tock[i, c] = 0 }
  if (NF < 2) next
  k = tock[i, c]++
  sirina[i, c, k] = $1 + 0
  visina[i, c, k] = 2 * $2
  next
}
# The reports of the snapshots: the depth of every node in its last row
# (from the node's invert, as the heights here).
FILENAME ~ /^primerfilm[0-9]+\.rpt$/ {
  if (FNR == 1) { i = substr(FILENAME, 11) + 0; vozli = 0 }
  if ($0 ~ /^  Node Results/) { vozli = 1; next }
  if ($0 ~ /^  Link Results/) { vozli = 0; next }
  if (vozli && $0 ~ /<<< Node/) { vozel = $3; next }
  if (vozli && $1 ~ /^[A-Z][A-Z][A-Z]-[0-9]/ && NF >= 5) { globina[i, vozel] = $5 + 0; porocilo[i] = 1 }
  next
}
# The water of every snapshot as meshreel gives it (height / 2 m): the
# node's depth, for a snapshot without a report.
FILENAME ~ /voda\.dat$/ {
  if (NF < 3) next
  i = substr(FILENAME, 11) + 0
  c = int($2 / 2 + 0.5)
  gladina[i, c] = 2 * $3
  gsirina[i, c] = $1 + 0
  voda[i, c] = 1
  next
}
END {
  if (okvir == "" || posnetek == "") { print "print \"film: imedatoteke.gnuplot names no snapshot\""; print "exit status 1"; exit }
  prvi = -1; zadnji = -1
  for (i in posnetki) { i += 0; if (prvi < 0 || i < prvi) prvi = i; if (i > zadnji) zadnji = i }
  y = 0
  for (c = 1; c <= n; c++) { sredina[c] = y + dolzina[c] / 2; y += dolzina[c] }
  dolgo = y
  # The floors (z of point 0 and of the floor below it) and the water: at
  # the depth of the conduit's upstream node in the report, as wide as the
  # section there (between its points; as the floor below it).
  zMin = ""; zMax = 0
  for (i in posnetki) for (c = 1; c <= n; c++) {
    z0[i, c] = odmik[i, c]
    dno[i, c] = odmik[i, c] - ostanek[i, c]
    if (zMin == "" || dno[i, c] < zMin) zMin = dno[i, c]
    if (porocilo[i] && ((i, odVozla[c]) in globina)) {
      voda[i, c] = 1
      gladina[i, c] = globina[i, odVozla[c]]
      h = gladina[i, c] - z0[i, c]
      gsirina[i, c] = sirina[i, c, 0]
      for (k = 1; k < tock[i, c]; k++) {
        if (visina[i, c, k] < h) { gsirina[i, c] = sirina[i, c, k]; continue }
        if (h > visina[i, c, k - 1]) gsirina[i, c] = sirina[i, c, k - 1] + (sirina[i, c, k] - sirina[i, c, k - 1]) * (h - visina[i, c, k - 1]) / (visina[i, c, k] - visina[i, c, k - 1])
        break
      }
    }
    if (voda[i, c] && gladina[i, c] > zMax) zMax = gladina[i, c]
    if (voda[i, c] && gladina[i, c] < zMin) zMin = gladina[i, c]
  }
  # Every height where a wall grew between the first and the last snapshot
  # (by more than a millimetre), at the same height in space.
  for (c = 1; c <= n; c++) {
    for (k = 0; k < tock[prvi, c]; k++) prej[sprintf("%.0f", 1e4 * (z0[prvi, c] + visina[prvi, c, k]))] = sirina[prvi, c, k]
    for (k = 0; k < tock[zadnji, c]; k++) {
      z = z0[zadnji, c] + visina[zadnji, c, k]
      kljuc = sprintf("%.0f", 1e4 * z)
      if (!(kljuc in prej) || 2 * (sirina[zadnji, c, k] - prej[kljuc]) > 0.001) if (z > zMax) zMax = z
    }
    for (kljuc in prej) delete prej[kljuc]
  }
  # Some room above; never less than 5 cm of height shown.
  zMax = zMax + 0.15 * (zMax - zMin)
  if (zMax - zMin < 0.05) zMax = zMin + 0.05
  # The widest wall inside that window, over all snapshots.
  xMax = 0
  for (i in posnetki) for (c = 1; c <= n; c++) for (k = 0; k < tock[i, c]; k++)
    if (z0[i, c] + visina[i, c, k] <= zMax && sirina[i, c, k] > xMax) xMax = sirina[i, c, k]
  if (xMax <= 0) xMax = 0.01
  printf "okvir = %d\nposnetek = %d\nprvi = %d\nodsekov = %d\ndolzina = %.6g\n", okvir, posnetek, prvi, n, dolgo
  printf "xMax = %.6g\nzMin = %.6g\nzMax = %.6g\n", 1.1 * xMax, zMin, zMax
  # The walls of the frame's snapshot and of the first: from the top of the
  # left wall down to the floor (below point 0 when the floor carries a
  # part of its descent), across, and up the right wall.
  for (s = 0; s < 2; s++) {
    i = (s == 0) ? posnetek : prvi
    print (s == 0) ? "$stene << EOD" : "$zacetek << EOD"
    for (c = 1; c <= n; c++) {
      m = tock[i, c]
      for (k = m - 1; k >= 0; k--) printf "%.6g %.6g %.6g\n", -sirina[i, c, k], sredina[c], z0[i, c] + visina[i, c, k]
      if (dno[i, c] < z0[i, c]) {
        printf "%.6g %.6g %.6g\n", -sirina[i, c, 0], sredina[c], dno[i, c]
        printf "%.6g %.6g %.6g\n", sirina[i, c, 0], sredina[c], dno[i, c]
      }
      for (k = 0; k < m; k++) printf "%.6g %.6g %.6g\n", sirina[i, c, k], sredina[c], z0[i, c] + visina[i, c, k]
      print ""
      print ""
    }
    print "EOD"
  }
  # The water surface: a strip across each section at its level, the
  # sections' strips joined into one surface down the channel.
  print "$voda << EOD"
  i = posnetek
  for (c = 1; c <= n; c++) if (voda[i, c]) {
    printf "%.6g %.6g %.6g\n", -gsirina[i, c], sredina[c], gladina[i, c]
    printf "%.6g %.6g %.6g\n\n", gsirina[i, c], sredina[c], gladina[i, c]
  }
  print "EOD"
}
EOD
program = ".film@N@.awk"
set print program
print $okvir
unset print
load "< awk -f ".program." imedatoteke.gnuplot primerfilm*.inp primerfilm*curve*.dat primerfilm*.rpt primerfilm*voda.dat"
system("rm -f ".program)

set style data lines
set view 70, 24, 1, 1.1
set xrange [-xMax:xMax]
set yrange [0:dolzina]
set zrange [zMin:zMax]
set ticslevel 0
set grid
unset key
unset colorbox
set pm3d depthorder
set style fill transparent solid 0.6 noborder
set palette defined (0 "#9fc5e8", 1 "#0b5394")
set cbrange [zMin:zMax]
set xlabel "width from the centre (m)"
set ylabel "along the channel (m)" offset 2,-1
set zlabel "height (m)" rotate parallel
set xtics out
set format z "%.2f"
set title sprintf("primer@N@, step %d: the @C@ sections along the channel (%.0f m), centred, each at its height\n(black: the walls now; grey: at step %d; blue: the water)", posnetek, dolzina, prvi)

izris = "splot $voda using 1:2:3 with pm3d, $voda using 1:2:3 lc rgb \"#0b5394\" lw 1.5, $zacetek using 1:2:3 lc rgb \"#999999\" lw 1, $stene using 1:2:3 lc rgb \"#000000\" lw 1.5"

# The TeX picture: epslatex writes the .tex and the .eps beside it, which
# the .tex names; both are moved into place with the name put right.
tex = sprintf("izpisograje%d", okvir)
set terminal epslatex color size 12cm,9cm 8
set output ".".tex.".tex"
@izris
unset output
system(sprintf("tail -n 1 .%s.eps | grep -qx '%%%%Trailer' && tail -n 1 .%s.tex | grep -q endgroup && sed 's/{\\.%s}/{%s}/' .%s.tex >.%s.tex.novo && mv -f .%s.eps %s.eps && mv -f .%s.tex.novo %s.tex && rm -f .%s.tex", tex, tex, tex, tex, tex, tex, tex, tex, tex, tex, tex))
if (GPVAL_SYSTEM_ERRNO != 0) { print tex.".tex: the figure is cut or could not be put in place"; exit status 1 }

slika = sprintf("slika%d.jpg", okvir)
set terminal jpeg size 1280,720 font "DejaVuSans,11" enhanced
set output ".".slika
@izris
unset output
# Only a whole JPEG (ending with its EOI marker) goes into place.
system(sprintf("[ \"$(tail -c 2 .%s | od -An -tx1 | tr -d ' \\n')\" = ffd9 ] && mv -f .%s %s", slika, slika, slika))
if (GPVAL_SYSTEM_ERRNO != 0) { print slika.": the picture is cut or could not be put in place"; exit status 1 }
)gp";
    // The text does not go through oblikuj, so its own % signs stay single. The case number
    // appears only in the heading, the title and the name of the temporary awk file; the snapshots
    // are read as primerfilm* whatever the case.
    const std::pair<const char*, std::string> zamenjave[] = {{"@N@", std::to_string(stFajla)},
                                                             {"@C@", std::to_string(odsekov)}};
    // The search goes on behind the inserted text, so it cannot find its own insertion. The 3 is
    // the length of both placeholders; one of another length would need that length here.
    for (const auto& [kaj, s_cim] : zamenjave)
        for (std::size_t i = s.find(kaj); i != std::string::npos; i = s.find(kaj, i + s_cim.size()))
            s.replace(i, 3, s_cim);
    return s;
}

}  // namespace casegen
