#include "skripte.h"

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
    if (c <= 2) {
        datoteka = 1;
        pozicija = 2 * c - 1;
    } else if (c >= n - 1) {
        datoteka = 1;
        pozicija = 2 * c - n + 3;
    } else if (c % 2 == 1) {
        datoteka = 1;
        pozicija = c + 2;
    } else {
        datoteka = 2;
        pozicija = c + 1;
    }
}

}  // namespace

std::string skriptaOgraje17(bool koncna) {
    std::vector<std::pair<std::string, std::string>> odseki;
    for (const auto& o : kOdseki17) odseki.push_back({std::to_string(o[0]), std::to_string(o[1])});
    return skriptaOgraje(17, odseki, koncna, 10);
}

std::string skriptaOgraje(int stFajla, const std::vector<std::pair<std::string, std::string>>& odseki, bool koncna,
                          int naKoliko) {
    const int n = static_cast<int>(odseki.size());
    // Panels in rows of at most 11 (primer17: 2 rows of 11).
    const int vrst = (n + 10) / 11;
    const int stolpcev = (n + vrst - 1) / vrst;
    const std::string primer = oblikuj("primer%d", stFajla);
    const char* P = primer.c_str();
    std::string s;
    if (koncna) {
        s += oblikuj(
            "# Final picture of a profnet run on %s: the %d sections after the\n"
            "# last step as a LaTeX figure (ograjeN.tex with ograjeN.eps beside it).\n"
            "# profnet names the output in imedatoteketex.gnuplot; curvedump has just\n"
            "# written %scurve1..%d.dat and %svoda1/2.dat.\n"
            "set terminal epslatex color size 24cm,%gcm 8\n"
            "load \"imedatoteketex.gnuplot\"\n"
            "naslov = \"%s after the last step\"\n",
            P, n, P, n, P, 6.75 * vrst, P);
    } else {
        s += oblikuj(
            "# One frame of a profnet run on %s: the %d sections with their water.\n"
            "# profnet names the picture (ograjeN.jpeg, frame N = step %d N) in\n"
            "# imedatoteke.gnuplot; curvedump has just written %scurve1..%d.dat\n"
            "# (width / 2 m, height / 2 m per point) and %svoda1/2.dat (the\n"
            "# water surface of each conduit: centre to wall at the lowest dry point).\n"
            "set terminal jpeg size 1600,%d font \"DejaVuSans,10\" enhanced\n"
            "load \"imedatoteke.gnuplot\"\n"
            "okvir = int(GPVAL_OUTPUT[7:strstrt(GPVAL_OUTPUT, \".\") - 1])\n"
            "naslov = sprintf(\"%s after step %%d\", %d * okvir)\n"
            "# The sections of frame 0 stay on every later frame as a grey outline.\n"
            "if (okvir == 0) system(\"for i in $(seq 1 %d); do cp %scurve$i.dat %szacetek$i.dat; done\")\n",
            P, n, naKoliko, P, n, P, 450 * vrst, P, naKoliko, n, P, P);
    }
    // All the water of the picture comes from one awk (a level and an
    // outline per panel took two): m lists each conduit's water file and
    // position there. The level is the text awk prints (6 digits), and the
    // outline is cut at that value, as when each panel asked on its own.
    std::string m;
    for (int c = 1; c <= n; ++c) {
        int f = 0, p = 0;
        voda(c, n, f, p);
        m += oblikuj(c == 1 ? "%d:%d" : " %d:%d", f, p);
    }
    s += "# The water of every conduit, read by one awk for the whole picture: its\n"
         "# level gladinaC (the height of its segment in the water files; -1 when the\n"
         "# water stands above the section) and its outline, the data block $vodaC:\n"
         "# the right wall up to the level, the level, and the left wall back down.\n"
         "# m lists each conduit's water file and position there.\n"
         "load '< awk -v p=" +
         primer + " -v m=''" + m + "'' " +
         R"awk(''BEGIN { n = split(m, t, " "); \
  for (c = 1; c <= n; c++) { split(t[c], fp, ":"); f = p "voda" fp[1] ".dat"; g = -1; \
    while ((getline l < f) > 0) if (split(l, a) == 3 && a[2] == fp[2] + 0) { g = 2 * a[3]; break }; close(f); \
    g = (g "") + 0; print "gladina" c " = real(\"" g "\")"; print "$voda" c " << EOD"; \
    if (g > 0) { f = p "curve" c ".dat"; k = 0; \
      while ((getline l < f) > 0) { split(l, a); k++; y[k] = 1000 * a[1]; z[k] = 2 * a[2] }; close(f); \
      j = 0; for (i = 1; i <= k && z[i] <= g + 1e-9; i++) { print y[i], z[i]; j = i }; \
      for (i = j; i >= 1; i--) print -y[i], z[i] }; \
    print "EOD" } }'''
)awk";
    s += oblikuj("set multiplot layout %d,%d", vrst, stolpcev) +
         " title naslov.\"  (lower 30 cm of the 2 m high sections; grey: after step 0; blue: water)\"\n"
         "set xrange [-130:130]\n"
         "set yrange [0:0.3]\n"
         "set xtics (\"-100\" -100, \"0\" 0, \"100\" 100) font \",8\"\n"
         "set ytics 0.05\n"
         "set grid ytics lc rgb \"#dddddd\"\n"
         "set style fill solid 1.0 noborder\n"
         "unset key\n"
         "set lmargin 0.5\n"
         "set rmargin 0.5\n"
         "set bmargin 3.2\n"
         "set tmargin 2.2\n";
    for (int c = 1; c <= n; ++c) {
        int f = 0, p = 0;
        voda(c, n, f, p);
        const bool levi = (c - 1) % stolpcev == 0;
        const char* od = odseki[c - 1].first.c_str();
        const char* do_ = odseki[c - 1].second.c_str();
        s += oblikuj("\n# conduit %d, nodes %s -> %s\n", c, od, do_);
        s += levi ? "set format y \"%g\"\nset ylabel \"height (m)\"\nset lmargin 8\n"
                  : "set format y \"\"\nunset ylabel\nset lmargin 0.5\n";
        s += "set xlabel \"mm from centre\" font \",8\"\n";
        s += oblikuj("set title \"%d: %s-%s\"\n", c, od, do_);
        s += oblikuj("g = gladina%d\n", c);
        s += oblikuj(
            "plot (g > 0 ? '$voda%d' : '%scurve%d.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb \"#9fc5e8\", \\\n",
            c, P, c);
        if (!koncna)
            s += oblikuj(
                "  '%szacetek%d.dat' using (1000*$1):(2*$2) with lines lc rgb \"#999999\" lw 1, \\\n"
                "  '%szacetek%d.dat' using (-1000*$1):(2*$2) with lines lc rgb \"#999999\" lw 1, \\\n",
                P, c, P, c);
        s += oblikuj(
            "  '%scurve%d.dat' using (1000*$1):(2*$2) with lines lc rgb \"#000000\" lw 1.5, \\\n"
            "  '%scurve%d.dat' using (-1000*$1):(2*$2) with lines lc rgb \"#000000\" lw 1.5, \\\n"
            "  '%svoda%d.dat' using ($2 == %d ? 1000*$1 : NaN):(2*$3) with lines lc rgb \"#0b5394\" lw 2, \\\n"
            "  '%svoda%d.dat' using ($2 == %d ? -1000*$1 : NaN):(2*$3) with lines lc rgb \"#0b5394\" lw 2\n",
            P, c, P, c, P, f, p, P, f, p);
    }
    s += "unset multiplot\n";
    return s;
}

std::string skriptaFilm12() { return skriptaFilm(12, 15); }

std::string skriptaFilm(int stFajla, int odsekov) {
    // The sections stand 2 m apart along y. A tic every 4 m up to 16 sections,
    // 4 m more for every further 16: at most some 9 labels, which on the short
    // receding y axis of the view would otherwise run into one another.
    return oblikuj(
        "# Carries out meshreel's command file for one frame of the primer%d film.\n"
        "# imedatoteke.gnuplot plots one snapshot twice: first into a LaTeX picture\n"
        "# izpisograjeN.tex with the terminal set here, then, after switching to\n"
        "# \"jpeg size 640,480\" itself, into the frame slikaN.jpg. Each conduit's\n"
        "# section stands at y = 2 c (c = 1 .. %d down the channel): its wall as\n"
        "# width (x, m) against height (z, m); the water surface joins the conduits'\n"
        "# water levels.\n"
        "set terminal epslatex color size 12cm,9cm 8\n"
        "set style data lines\n"
        "set view 66, 28, 1, 1.15\n"
        "# Widths grow from centimetres to metres over a run: x follows the data.\n"
        "set xrange [0:*]\n"
        "set yrange [0:%d]\n"
        "set zrange [0:2]\n"
        "set ytics %d\n"
        "set ztics 0.5\n"
        "set ticslevel 0\n"
        "set grid\n"
        "unset key\n"
        "unset colorbox\n"
        "set pm3d depthorder\n"
        "set palette defined (0 \"#9fc5e8\", 1 \"#0b5394\")\n"
        "set title \"primer%d: %d sections along the channel (y = 2 c), width x against height z\\n(sections 2 m high; water surface in blue)\"\n"
        "load \"imedatoteke.gnuplot\"\n",
        stFajla, odsekov, 2 * odsekov + 2, 4 * ((odsekov + 15) / 16), stFajla, odsekov);
}

}  // namespace casegen
