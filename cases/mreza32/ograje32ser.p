# One frame of a profnet run on primer32: the 30 sections with their water.
# profnet names the picture (ograjeN.jpeg, frame N = step 10 N) in
# imedatoteke.gnuplot; curvedump has just written primer32curve1..30.dat
# (width / 2 m, height / 2 m per point) and primer32voda1/2.dat (the
# water surface of each conduit: centre to wall at the lowest dry point).
set terminal jpeg size 1600,1350 font "DejaVuSans,10" enhanced
load "imedatoteke.gnuplot"
okvir = int(GPVAL_OUTPUT[7:strstrt(GPVAL_OUTPUT, ".") - 1])
naslov = sprintf("primer32 after step %d", 10 * okvir)
# The sections of frame 0 stay on every later frame as a grey outline.
if (okvir == 0) system("for i in $(seq 1 30); do cp primer32curve$i.dat primer32zacetek$i.dat; done")
# The water of every conduit, read by one awk for the whole picture: its
# level gladinaC (the height of its segment in the water files; -1 when the
# water stands above the section) and its outline, the data block $vodaC:
# the right wall up to the level, the level, and the left wall back down.
# m lists each conduit's water file and position there.
load '< awk -v p=primer32 -v m=''1:1 1:3 1:5 2:5 1:7 2:7 1:9 2:9 1:11 2:11 1:13 2:13 1:15 2:15 1:17 2:17 1:19 2:19 1:21 2:21 1:23 2:23 1:25 2:25 1:27 2:27 1:29 2:29 1:31 1:33'' ''BEGIN { n = split(m, t, " "); \
  for (c = 1; c <= n; c++) { split(t[c], fp, ":"); f = p "voda" fp[1] ".dat"; g = -1; \
    while ((getline l < f) > 0) if (split(l, a) == 3 && a[2] == fp[2] + 0) { g = 2 * a[3]; break }; close(f); \
    g = (g "") + 0; print "gladina" c " = real(\"" g "\")"; print "$voda" c " << EOD"; \
    if (g > 0) { f = p "curve" c ".dat"; k = 0; \
      while ((getline l < f) > 0) { split(l, a); k++; y[k] = 1000 * a[1]; z[k] = 2 * a[2] }; close(f); \
      j = 0; for (i = 1; i <= k && z[i] <= g + 1e-9; i++) { print y[i], z[i]; j = i }; \
      for (i = j; i >= 1; i--) print -y[i], z[i] }; \
    print "EOD" } }'''
set multiplot layout 3,10 title naslov."  (lower 30 cm of the 2 m high sections; grey: after step 0; blue: water)"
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

# conduit 1, nodes n1 -> n2
set format y "%g"
set ylabel "height (m)"
set lmargin 8
set xlabel "mm from centre" font ",8"
set title "1: n1-n2"
g = gladina1
plot (g > 0 ? '$voda1' : 'primer32curve1.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek1.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek1.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve1.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve1.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda1.dat' using ($2 == 1 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda1.dat' using ($2 == 1 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 2, nodes n2 -> n3
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "2: n2-n3"
g = gladina2
plot (g > 0 ? '$voda2' : 'primer32curve2.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek2.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek2.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve2.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve2.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda1.dat' using ($2 == 3 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda1.dat' using ($2 == 3 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 3, nodes n3 -> n4
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "3: n3-n4"
g = gladina3
plot (g > 0 ? '$voda3' : 'primer32curve3.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek3.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek3.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve3.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve3.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda1.dat' using ($2 == 5 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda1.dat' using ($2 == 5 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 4, nodes n4 -> a1
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "4: n4-a1"
g = gladina4
plot (g > 0 ? '$voda4' : 'primer32curve4.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek4.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek4.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve4.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve4.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda2.dat' using ($2 == 5 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda2.dat' using ($2 == 5 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 5, nodes a1 -> a2
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "5: a1-a2"
g = gladina5
plot (g > 0 ? '$voda5' : 'primer32curve5.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek5.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek5.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve5.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve5.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda1.dat' using ($2 == 7 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda1.dat' using ($2 == 7 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 6, nodes a2 -> n5
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "6: a2-n5"
g = gladina6
plot (g > 0 ? '$voda6' : 'primer32curve6.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek6.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek6.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve6.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve6.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda2.dat' using ($2 == 7 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda2.dat' using ($2 == 7 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 7, nodes n4 -> b1
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "7: n4-b1"
g = gladina7
plot (g > 0 ? '$voda7' : 'primer32curve7.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek7.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek7.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve7.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve7.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda1.dat' using ($2 == 9 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda1.dat' using ($2 == 9 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 8, nodes b1 -> b2
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "8: b1-b2"
g = gladina8
plot (g > 0 ? '$voda8' : 'primer32curve8.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek8.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek8.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve8.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve8.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda2.dat' using ($2 == 9 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda2.dat' using ($2 == 9 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 9, nodes b2 -> n5
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "9: b2-n5"
g = gladina9
plot (g > 0 ? '$voda9' : 'primer32curve9.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek9.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek9.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve9.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve9.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda1.dat' using ($2 == 11 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda1.dat' using ($2 == 11 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 10, nodes n5 -> n6
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "10: n5-n6"
g = gladina10
plot (g > 0 ? '$voda10' : 'primer32curve10.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek10.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek10.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve10.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve10.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda2.dat' using ($2 == 11 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda2.dat' using ($2 == 11 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 11, nodes n6 -> n7
set format y "%g"
set ylabel "height (m)"
set lmargin 8
set xlabel "mm from centre" font ",8"
set title "11: n6-n7"
g = gladina11
plot (g > 0 ? '$voda11' : 'primer32curve11.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek11.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek11.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve11.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve11.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda1.dat' using ($2 == 13 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda1.dat' using ($2 == 13 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 12, nodes n7 -> n8
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "12: n7-n8"
g = gladina12
plot (g > 0 ? '$voda12' : 'primer32curve12.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek12.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek12.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve12.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve12.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda2.dat' using ($2 == 13 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda2.dat' using ($2 == 13 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 13, nodes n8 -> n9
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "13: n8-n9"
g = gladina13
plot (g > 0 ? '$voda13' : 'primer32curve13.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek13.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek13.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve13.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve13.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda1.dat' using ($2 == 15 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda1.dat' using ($2 == 15 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 14, nodes t1 -> t2
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "14: t1-t2"
g = gladina14
plot (g > 0 ? '$voda14' : 'primer32curve14.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek14.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek14.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve14.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve14.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda2.dat' using ($2 == 15 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda2.dat' using ($2 == 15 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 15, nodes t2 -> t3
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "15: t2-t3"
g = gladina15
plot (g > 0 ? '$voda15' : 'primer32curve15.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek15.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek15.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve15.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve15.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda1.dat' using ($2 == 17 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda1.dat' using ($2 == 17 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 16, nodes t3 -> n7
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "16: t3-n7"
g = gladina16
plot (g > 0 ? '$voda16' : 'primer32curve16.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek16.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek16.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve16.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve16.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda2.dat' using ($2 == 17 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda2.dat' using ($2 == 17 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 17, nodes n9 -> c1
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "17: n9-c1"
g = gladina17
plot (g > 0 ? '$voda17' : 'primer32curve17.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek17.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek17.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve17.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve17.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda1.dat' using ($2 == 19 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda1.dat' using ($2 == 19 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 18, nodes c1 -> c2
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "18: c1-c2"
g = gladina18
plot (g > 0 ? '$voda18' : 'primer32curve18.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek18.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek18.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve18.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve18.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda2.dat' using ($2 == 19 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda2.dat' using ($2 == 19 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 19, nodes c2 -> c3
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "19: c2-c3"
g = gladina19
plot (g > 0 ? '$voda19' : 'primer32curve19.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek19.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek19.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve19.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve19.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda1.dat' using ($2 == 21 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda1.dat' using ($2 == 21 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 20, nodes c3 -> n10
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "20: c3-n10"
g = gladina20
plot (g > 0 ? '$voda20' : 'primer32curve20.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek20.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek20.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve20.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve20.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda2.dat' using ($2 == 21 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda2.dat' using ($2 == 21 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 21, nodes n9 -> d1
set format y "%g"
set ylabel "height (m)"
set lmargin 8
set xlabel "mm from centre" font ",8"
set title "21: n9-d1"
g = gladina21
plot (g > 0 ? '$voda21' : 'primer32curve21.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek21.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek21.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve21.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve21.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda1.dat' using ($2 == 23 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda1.dat' using ($2 == 23 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 22, nodes d1 -> d2
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "22: d1-d2"
g = gladina22
plot (g > 0 ? '$voda22' : 'primer32curve22.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek22.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek22.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve22.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve22.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda2.dat' using ($2 == 23 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda2.dat' using ($2 == 23 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 23, nodes d2 -> d3
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "23: d2-d3"
g = gladina23
plot (g > 0 ? '$voda23' : 'primer32curve23.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek23.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek23.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve23.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve23.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda1.dat' using ($2 == 25 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda1.dat' using ($2 == 25 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 24, nodes d3 -> n10
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "24: d3-n10"
g = gladina24
plot (g > 0 ? '$voda24' : 'primer32curve24.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek24.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek24.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve24.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve24.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda2.dat' using ($2 == 25 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda2.dat' using ($2 == 25 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 25, nodes n10 -> n11
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "25: n10-n11"
g = gladina25
plot (g > 0 ? '$voda25' : 'primer32curve25.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek25.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek25.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve25.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve25.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda1.dat' using ($2 == 27 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda1.dat' using ($2 == 27 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 26, nodes n11 -> n12
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "26: n11-n12"
g = gladina26
plot (g > 0 ? '$voda26' : 'primer32curve26.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek26.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek26.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve26.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve26.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda2.dat' using ($2 == 27 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda2.dat' using ($2 == 27 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 27, nodes n12 -> n13
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "27: n12-n13"
g = gladina27
plot (g > 0 ? '$voda27' : 'primer32curve27.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek27.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek27.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve27.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve27.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda1.dat' using ($2 == 29 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda1.dat' using ($2 == 29 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 28, nodes n13 -> n14
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "28: n13-n14"
g = gladina28
plot (g > 0 ? '$voda28' : 'primer32curve28.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek28.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek28.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve28.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve28.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda2.dat' using ($2 == 29 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda2.dat' using ($2 == 29 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 29, nodes n14 -> n15
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "29: n14-n15"
g = gladina29
plot (g > 0 ? '$voda29' : 'primer32curve29.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek29.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek29.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve29.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve29.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda1.dat' using ($2 == 31 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda1.dat' using ($2 == 31 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2

# conduit 30, nodes n15 -> izvir
set format y ""
unset ylabel
set lmargin 0.5
set xlabel "mm from centre" font ",8"
set title "30: n15-izvir"
g = gladina30
plot (g > 0 ? '$voda30' : 'primer32curve30.dat') using 1:(g > 0 ? $2 : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32zacetek30.dat' using (1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32zacetek30.dat' using (-1000*$1):(2*$2) with lines lc rgb "#999999" lw 1, \
  'primer32curve30.dat' using (1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve30.dat' using (-1000*$1):(2*$2) with lines lc rgb "#000000" lw 1.5, \
  'primer32voda1.dat' using ($2 == 33 ? 1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2, \
  'primer32voda1.dat' using ($2 == 33 ? -1000*$1 : NaN):(2*$3) with lines lc rgb "#0b5394" lw 2
unset multiplot
