# Final picture of a profnet run on primer17: the 22 sections after the
# last step as a LaTeX figure (ograjeN.tex with ograjeN.eps beside it).
# profnet names the output in imedatoteketex.gnuplot; curvedump has just
# written primer17curve1..22.dat and primer17voda1/2.dat.
set terminal epslatex color size 24cm,13.5cm 8
load "imedatoteketex.gnuplot"
naslov = "primer17 after the last step"
# The water of every conduit, read by one awk for the whole picture: its
# level gladinaC (the height of its segment in the water files; -1 when the
# water stands above the section) and its outline, the data block $vodaC:
# the right wall up to the level, the level, and the left wall back down.
# m lists each conduit's water file and position there.
load '< awk -v p=primer17 -v m=''1:1 1:3 1:5 2:5 1:7 2:7 1:9 2:9 1:11 2:11 1:13 2:13 1:15 2:15 1:17 2:17 1:19 2:19 1:21 2:21 1:23 1:25'' ''BEGIN { n = split(m, t, " "); \
  for (c = 1; c <= n; c++) { split(t[c], fp, ":"); f = p "voda" fp[1] ".dat"; g = -1; \
    while ((getline l < f) > 0) if (split(l, a) == 3 && a[2] == fp[2] + 0) { g = 2 * a[3]; break }; close(f); \
    g = (g "") + 0; print "gladina" c " = real(\"" g "\")"; print "$voda" c " << EOD"; \
    if (g > 0) { f = p "curve" c ".dat"; k = 0; \
      while ((getline l < f) > 0) { split(l, a); k++; y[k] = 1000 * a[1]; z[k] = 2 * a[2] }; close(f); \
      j = 0; for (i = 1; i <= k && z[i] <= g + 1e-9; i++) { print y[i], z[i]; j = i }; \
      for (i = j; i >= 1; i--) print -y[i], z[i] }; \
    print "EOD" } }'''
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
g = gladina1
plot (g > 0 ? '$voda1' : 'primer17curve1.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina2
plot (g > 0 ? '$voda2' : 'primer17curve2.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina3
plot (g > 0 ? '$voda3' : 'primer17curve3.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina4
plot (g > 0 ? '$voda4' : 'primer17curve4.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina5
plot (g > 0 ? '$voda5' : 'primer17curve5.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina6
plot (g > 0 ? '$voda6' : 'primer17curve6.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina7
plot (g > 0 ? '$voda7' : 'primer17curve7.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina8
plot (g > 0 ? '$voda8' : 'primer17curve8.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina9
plot (g > 0 ? '$voda9' : 'primer17curve9.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina10
plot (g > 0 ? '$voda10' : 'primer17curve10.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina11
plot (g > 0 ? '$voda11' : 'primer17curve11.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina12
plot (g > 0 ? '$voda12' : 'primer17curve12.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina13
plot (g > 0 ? '$voda13' : 'primer17curve13.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina14
plot (g > 0 ? '$voda14' : 'primer17curve14.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina15
plot (g > 0 ? '$voda15' : 'primer17curve15.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina16
plot (g > 0 ? '$voda16' : 'primer17curve16.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina17
plot (g > 0 ? '$voda17' : 'primer17curve17.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina18
plot (g > 0 ? '$voda18' : 'primer17curve18.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina19
plot (g > 0 ? '$voda19' : 'primer17curve19.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina20
plot (g > 0 ? '$voda20' : 'primer17curve20.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina21
plot (g > 0 ? '$voda21' : 'primer17curve21.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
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
g = gladina22
plot (g > 0 ? '$voda22' : 'primer17curve22.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer17curve22.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17curve22.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer17voda1.dat' using ($2 == 25 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer17voda1.dat' using ($2 == 25 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2
unset multiplot
