# Final picture of a profnet run on primer17: the 22 sections after the
# last step as a LaTeX figure (ograjeN.tex with ograjeN.eps beside it).
# profnet names the output in imedatoteketex.gnuplot; curvedump has just
# written primer17curve1..22.dat and primer17voda1/2.dat.
set terminal epslatex color size 24cm,13.5cm 8
load "imedatoteketex.gnuplot"
naslov = "primer17 after the last step"
# Water level of a conduit: the height of its segment in the water files
# (none when the water stands above the section).
gladina(f, p) = real(system(sprintf("awk 'NF == 3 && $2 == %d { print 2 * $3; n = 1; exit } END { if (!n) print -1 }' primer17voda%d.dat", p, f)))
# The water of a conduit as a closed outline: its right wall up to the
# level, the level, and its left wall back down.
voda(c, g) = sprintf("< awk -v g=%g '{ y[NR] = 1000 * $1; z[NR] = 2 * $2 } END { n = 0; for (i = 1; i <= NR && z[i] <= g + 1e-9; i++) { print y[i], z[i]; n = i } for (i = n; i >= 1; i--) print -y[i], z[i] }' primer17curve%d.dat", g, c)
set multiplot layout 2,11 title naslov."  (lower 30 cm of the 2 m high sections; grey: after step 0; blue: water)"
set xrange [-130:130]
set yrange [0:0.3]
set xtics ("-100" -100, "0" 0, "100" 100) font ",8"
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
set xlabel "mm from centre" font ",8"
set title "1: 1-2"
g = gladina(1, 1)
plot (g > 0 ? voda(1, g) : 'primer17curve1.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve1.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve1.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda1.dat' using ($2 == 1 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda1.dat' using ($2 == 1 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 2, nodes 2 -> 3
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "2: 2-3"
g = gladina(1, 3)
plot (g > 0 ? voda(2, g) : 'primer17curve2.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve2.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve2.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda1.dat' using ($2 == 3 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda1.dat' using ($2 == 3 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 3, nodes 3 -> 4
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "3: 3-4"
g = gladina(1, 5)
plot (g > 0 ? voda(3, g) : 'primer17curve3.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve3.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve3.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda1.dat' using ($2 == 5 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda1.dat' using ($2 == 5 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 4, nodes 4 -> 5
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "4: 4-5"
g = gladina(2, 5)
plot (g > 0 ? voda(4, g) : 'primer17curve4.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve4.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve4.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda2.dat' using ($2 == 5 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda2.dat' using ($2 == 5 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 5, nodes 5 -> 6
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "5: 5-6"
g = gladina(1, 7)
plot (g > 0 ? voda(5, g) : 'primer17curve5.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve5.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve5.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda1.dat' using ($2 == 7 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda1.dat' using ($2 == 7 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 6, nodes 6 -> 7
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "6: 6-7"
g = gladina(2, 7)
plot (g > 0 ? voda(6, g) : 'primer17curve6.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve6.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve6.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda2.dat' using ($2 == 7 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda2.dat' using ($2 == 7 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 7, nodes 4 -> 8
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "7: 4-8"
g = gladina(1, 9)
plot (g > 0 ? voda(7, g) : 'primer17curve7.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve7.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve7.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda1.dat' using ($2 == 9 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda1.dat' using ($2 == 9 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 8, nodes 8 -> 9
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "8: 8-9"
g = gladina(2, 9)
plot (g > 0 ? voda(8, g) : 'primer17curve8.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve8.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve8.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda2.dat' using ($2 == 9 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda2.dat' using ($2 == 9 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 9, nodes 9 -> 7
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "9: 9-7"
g = gladina(1, 11)
plot (g > 0 ? voda(9, g) : 'primer17curve9.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve9.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve9.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda1.dat' using ($2 == 11 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda1.dat' using ($2 == 11 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 10, nodes 7 -> 10
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "10: 7-10"
g = gladina(2, 11)
plot (g > 0 ? voda(10, g) : 'primer17curve10.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve10.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve10.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda2.dat' using ($2 == 11 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda2.dat' using ($2 == 11 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 11, nodes 10 -> 11
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "11: 10-11"
g = gladina(1, 13)
plot (g > 0 ? voda(11, g) : 'primer17curve11.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve11.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve11.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda1.dat' using ($2 == 13 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda1.dat' using ($2 == 13 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 12, nodes 11 -> 12
set format y "%g"
set ylabel "height (m)"
set lmargin 8
set xlabel "mm from centre" font ",8"
set title "12: 11-12"
g = gladina(2, 13)
plot (g > 0 ? voda(12, g) : 'primer17curve12.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve12.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve12.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda2.dat' using ($2 == 13 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda2.dat' using ($2 == 13 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 13, nodes 12 -> 13
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "13: 12-13"
g = gladina(1, 15)
plot (g > 0 ? voda(13, g) : 'primer17curve13.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve13.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve13.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda1.dat' using ($2 == 15 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda1.dat' using ($2 == 15 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 14, nodes 13 -> 14
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "14: 13-14"
g = gladina(2, 15)
plot (g > 0 ? voda(14, g) : 'primer17curve14.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve14.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve14.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda2.dat' using ($2 == 15 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda2.dat' using ($2 == 15 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 15, nodes 14 -> 15
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "15: 14-15"
g = gladina(1, 17)
plot (g > 0 ? voda(15, g) : 'primer17curve15.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve15.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve15.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda1.dat' using ($2 == 17 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda1.dat' using ($2 == 17 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 16, nodes 15 -> 16
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "16: 15-16"
g = gladina(2, 17)
plot (g > 0 ? voda(16, g) : 'primer17curve16.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve16.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve16.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda2.dat' using ($2 == 17 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda2.dat' using ($2 == 17 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 17, nodes 16 -> 17
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "17: 16-17"
g = gladina(1, 19)
plot (g > 0 ? voda(17, g) : 'primer17curve17.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve17.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve17.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda1.dat' using ($2 == 19 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda1.dat' using ($2 == 19 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 18, nodes 17 -> 18
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "18: 17-18"
g = gladina(2, 19)
plot (g > 0 ? voda(18, g) : 'primer17curve18.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve18.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve18.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda2.dat' using ($2 == 19 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda2.dat' using ($2 == 19 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 19, nodes 18 -> 19
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "19: 18-19"
g = gladina(1, 21)
plot (g > 0 ? voda(19, g) : 'primer17curve19.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve19.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve19.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda1.dat' using ($2 == 21 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda1.dat' using ($2 == 21 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 20, nodes 19 -> 20
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "20: 19-20"
g = gladina(2, 21)
plot (g > 0 ? voda(20, g) : 'primer17curve20.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve20.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve20.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda2.dat' using ($2 == 21 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda2.dat' using ($2 == 21 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 21, nodes 20 -> 21
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "21: 20-21"
g = gladina(1, 23)
plot (g > 0 ? voda(21, g) : 'primer17curve21.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve21.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve21.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda1.dat' using ($2 == 23 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda1.dat' using ($2 == 23 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 22, nodes 21 -> 22
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "22: 21-22"
g = gladina(1, 25)
plot (g > 0 ? voda(22, g) : 'primer17curve22.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve22.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve22.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda1.dat' using ($2 == 25 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda1.dat' using ($2 == 25 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2
unset multiplot
