# The final picture of a profnet run on mreza31 (primer31): the 32 sections
# with their water after the last step, as an EPS figure and a TeX file
# (imedatoteketex.gnuplot names it, like the frames' jpeg names).
set terminal epslatex size 18cm,9cm color
load "imedatoteketex.gnuplot"
naslov = "mreza31 (primer31) after the last step"
# Water level of a conduit: the height of its segment in the water files
# (none when the water stands above the section).
gladina(f, p) = real(system(sprintf("awk 'NF == 3 && $2 == %d { print 2 * $3; n = 1; exit } END { if (!n) print -1 }' primer31voda%d.dat", p, f)))
# The water of a conduit as a closed outline: its right wall up to the
# level, the level, and its left wall back down.
voda(c, g) = sprintf("< awk -v g=%g '{ y[NR] = 1000 * $1; z[NR] = 2 * $2 } END { n = 0; for (i = 1; i <= NR && z[i] <= g + 1e-9; i++) { print y[i], z[i]; n = i } for (i = n; i >= 1; i--) print -y[i], z[i] }' primer31curve%d.dat", g, c)
set multiplot layout 2,16 title naslov."  (lower 40 cm of the 2 m high sections; grey: after step 0; blue: water)"
set xrange [-110:110]
set yrange [0:0.4]
set xtics ("-100" -100, "0" 0, "100" 100) font ",7"
set ytics 0.05
set grid ytics lc rgb "#dddddd"
set style fill solid 1.0 noborder
unset key
set lmargin 0.5
set rmargin 0.5
set bmargin 3.2
set tmargin 2.2

# conduit 1, nodes 1 -> 2
set format y "%g"
set ylabel "height (m)"
set lmargin 8
set xlabel "mm" font ",7"
set title "1: 1-2"
g = gladina(1, 1)
plot (g > 0 ? voda(1, g) : 'primer31curve1.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve1.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve1.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda1.dat' using ($2 == 1 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda1.dat' using ($2 == 1 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 2, nodes 2 -> 3
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "2: 2-3"
g = gladina(1, 3)
plot (g > 0 ? voda(2, g) : 'primer31curve2.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve2.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve2.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda1.dat' using ($2 == 3 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda1.dat' using ($2 == 3 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 3, nodes 3 -> 4
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "3: 3-4"
g = gladina(1, 5)
plot (g > 0 ? voda(3, g) : 'primer31curve3.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve3.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve3.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda1.dat' using ($2 == 5 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda1.dat' using ($2 == 5 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 4, nodes 4 -> 5
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "4: 4-5"
g = gladina(2, 5)
plot (g > 0 ? voda(4, g) : 'primer31curve4.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve4.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve4.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda2.dat' using ($2 == 5 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda2.dat' using ($2 == 5 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 5, nodes 5 -> 6
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "5: 5-6"
g = gladina(1, 7)
plot (g > 0 ? voda(5, g) : 'primer31curve5.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve5.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve5.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda1.dat' using ($2 == 7 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda1.dat' using ($2 == 7 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 6, nodes 6 -> 7
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "6: 6-7"
g = gladina(2, 7)
plot (g > 0 ? voda(6, g) : 'primer31curve6.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve6.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve6.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda2.dat' using ($2 == 7 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda2.dat' using ($2 == 7 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 7, nodes 7 -> 8
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "7: 7-8"
g = gladina(1, 9)
plot (g > 0 ? voda(7, g) : 'primer31curve7.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve7.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve7.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda1.dat' using ($2 == 9 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda1.dat' using ($2 == 9 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 8, nodes 4 -> 9
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "8: 4-9"
g = gladina(2, 9)
plot (g > 0 ? voda(8, g) : 'primer31curve8.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve8.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve8.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda2.dat' using ($2 == 9 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda2.dat' using ($2 == 9 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 9, nodes 9 -> 10
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "9: 9-10"
g = gladina(1, 11)
plot (g > 0 ? voda(9, g) : 'primer31curve9.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve9.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve9.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda1.dat' using ($2 == 11 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda1.dat' using ($2 == 11 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 10, nodes 10 -> 8
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "10: 10-8"
g = gladina(2, 11)
plot (g > 0 ? voda(10, g) : 'primer31curve10.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve10.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve10.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda2.dat' using ($2 == 11 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda2.dat' using ($2 == 11 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 11, nodes 8 -> 11
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "11: 8-11"
g = gladina(1, 13)
plot (g > 0 ? voda(11, g) : 'primer31curve11.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve11.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve11.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda1.dat' using ($2 == 13 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda1.dat' using ($2 == 13 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 12, nodes 11 -> 12
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "12: 11-12"
g = gladina(2, 13)
plot (g > 0 ? voda(12, g) : 'primer31curve12.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve12.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve12.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda2.dat' using ($2 == 13 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda2.dat' using ($2 == 13 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 13, nodes 12 -> 13
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "13: 12-13"
g = gladina(1, 15)
plot (g > 0 ? voda(13, g) : 'primer31curve13.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve13.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve13.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda1.dat' using ($2 == 15 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda1.dat' using ($2 == 15 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 14, nodes 13 -> 14
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "14: 13-14"
g = gladina(2, 15)
plot (g > 0 ? voda(14, g) : 'primer31curve14.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve14.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve14.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda2.dat' using ($2 == 15 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda2.dat' using ($2 == 15 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 15, nodes 14 -> 15
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "15: 14-15"
g = gladina(1, 17)
plot (g > 0 ? voda(15, g) : 'primer31curve15.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve15.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve15.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda1.dat' using ($2 == 17 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda1.dat' using ($2 == 17 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 16, nodes 15 -> 16
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "16: 15-16"
g = gladina(2, 17)
plot (g > 0 ? voda(16, g) : 'primer31curve16.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve16.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve16.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda2.dat' using ($2 == 17 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda2.dat' using ($2 == 17 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 17, nodes 16 -> 17
set format y "%g"
set ylabel "height (m)"
set lmargin 8
set xlabel "mm" font ",7"
set title "17: 16-17"
g = gladina(1, 19)
plot (g > 0 ? voda(17, g) : 'primer31curve17.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve17.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve17.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda1.dat' using ($2 == 19 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda1.dat' using ($2 == 19 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 18, nodes 17 -> 18
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "18: 17-18"
g = gladina(2, 19)
plot (g > 0 ? voda(18, g) : 'primer31curve18.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve18.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve18.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda2.dat' using ($2 == 19 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda2.dat' using ($2 == 19 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 19, nodes 18 -> 19
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "19: 18-19"
g = gladina(1, 21)
plot (g > 0 ? voda(19, g) : 'primer31curve19.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve19.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve19.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda1.dat' using ($2 == 21 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda1.dat' using ($2 == 21 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 20, nodes 14 -> 20
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "20: 14-20"
g = gladina(2, 21)
plot (g > 0 ? voda(20, g) : 'primer31curve20.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve20.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve20.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda2.dat' using ($2 == 21 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda2.dat' using ($2 == 21 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 21, nodes 20 -> 21
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "21: 20-21"
g = gladina(1, 23)
plot (g > 0 ? voda(21, g) : 'primer31curve21.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve21.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve21.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda1.dat' using ($2 == 23 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda1.dat' using ($2 == 23 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 22, nodes 21 -> 22
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "22: 21-22"
g = gladina(2, 23)
plot (g > 0 ? voda(22, g) : 'primer31curve22.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve22.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve22.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda2.dat' using ($2 == 23 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda2.dat' using ($2 == 23 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 23, nodes 22 -> 19
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "23: 22-19"
g = gladina(1, 25)
plot (g > 0 ? voda(23, g) : 'primer31curve23.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve23.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve23.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda1.dat' using ($2 == 25 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda1.dat' using ($2 == 25 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 24, nodes 19 -> 23
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "24: 19-23"
g = gladina(2, 25)
plot (g > 0 ? voda(24, g) : 'primer31curve24.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve24.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve24.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda2.dat' using ($2 == 25 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda2.dat' using ($2 == 25 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 25, nodes 23 -> 24
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "25: 23-24"
g = gladina(1, 27)
plot (g > 0 ? voda(25, g) : 'primer31curve25.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve25.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve25.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda1.dat' using ($2 == 27 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda1.dat' using ($2 == 27 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 26, nodes 24 -> 25
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "26: 24-25"
g = gladina(2, 27)
plot (g > 0 ? voda(26, g) : 'primer31curve26.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve26.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve26.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda2.dat' using ($2 == 27 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda2.dat' using ($2 == 27 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 27, nodes 25 -> 26
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "27: 25-26"
g = gladina(1, 29)
plot (g > 0 ? voda(27, g) : 'primer31curve27.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve27.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve27.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda1.dat' using ($2 == 29 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda1.dat' using ($2 == 29 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 28, nodes 26 -> 27
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "28: 26-27"
g = gladina(2, 29)
plot (g > 0 ? voda(28, g) : 'primer31curve28.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve28.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve28.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda2.dat' using ($2 == 29 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda2.dat' using ($2 == 29 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 29, nodes 27 -> 28
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "29: 27-28"
g = gladina(1, 31)
plot (g > 0 ? voda(29, g) : 'primer31curve29.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve29.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve29.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda1.dat' using ($2 == 31 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda1.dat' using ($2 == 31 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 30, nodes 28 -> 29
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "30: 28-29"
g = gladina(2, 31)
plot (g > 0 ? voda(30, g) : 'primer31curve30.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve30.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve30.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda2.dat' using ($2 == 31 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda2.dat' using ($2 == 31 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 31, nodes 29 -> 30
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "31: 29-30"
g = gladina(1, 33)
plot (g > 0 ? voda(31, g) : 'primer31curve31.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve31.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve31.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda1.dat' using ($2 == 33 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda1.dat' using ($2 == 33 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 32, nodes 30 -> 31
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm" font ",7"
set title "32: 30-31"
g = gladina(1, 35)
plot (g > 0 ? voda(32, g) : 'primer31curve32.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve32.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve32.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer31voda1.dat' using ($2 == 35 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer31voda1.dat' using ($2 == 35 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2
unset multiplot
