# Final picture of a profnet run on primer32: the 30 sections after the
# last step as a LaTeX figure (ograjeN.tex with ograjeN.eps beside it).
# profnet names the output in imedatoteketex.gnuplot; curvedump has just
# written primer32curve1..30.dat and primer32voda1/2.dat. The figure is written
# under a temporary name and moved into place when whole.
set terminal epslatex color size 24cm,12.9cm 8
# The name is read, not loaded: set output would open the file.
cilj = system("sed -n 's/^set output \"\\(.*\\)\\.tex\"$/\\1/p' imedatoteketex.gnuplot")
set output ".".cilj.".tex"
naslov = "primer32 after the last step"
# The water of every conduit, read by one awk for the whole picture: its
# level gladinaC (the conduit's depth in the report; without one the
# height of its segment in the water files; -1 when the water stands
# above the section) and its outline, the data block $vodaC: the right
# wall up to the level, the level, and the left wall back down.
# m lists each conduit's water file and position there. With floors that
# cut down (the ";;dno" lines of the project file), spustC is how far
# (mm) the conduit's profile stands below where it started, and spodaj
# the foot of the panels' 300 mm window (0 without a descent).
load '< awk -v p=primer32 -v m=''1:1 1:3 1:5 2:5 1:7 2:7 1:9 2:9 1:11 2:11 1:13 2:13 1:15 2:15 1:17 2:17 1:19 2:19 1:21 2:21 1:23 2:23 1:25 2:25 1:27 2:27 1:29 2:29 1:31 1:33'' ''BEGIN { n = split(m, t, " "); \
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
# The map of the network (a schematic: each node in the column of the
# longest path of conduits to it), the conduits numbered as the panels.
$vozli << EOD
0 -0.5 n1
1 -0.5 n2
2 -0.5 n3
3 0 n4
4 -0.5 a1
5 -0.5 a2
6 0 n5
4 0.5 b1
5 0.5 b2
7 0 n6
8 0 n7
9 0 n8
10 0 n9
0 0.5 t1
1 0.5 t2
2 0.5 t3
11 -0.5 c1
12 -0.5 c2
13 -0.5 c3
14 0 n10
11 0.5 d1
12 0.5 d2
13 0.5 d3
15 0 n11
16 0 n12
17 0 n13
18 0 n14
19 0 n15
20 0 izvir
EOD
$kanali << EOD
0 -0.5 1 -0.5 1
1 -0.5 2 -0.5 2
2 -0.5 3 0 3
3 0 4 -0.5 4
4 -0.5 5 -0.5 5
5 -0.5 6 0 6
3 0 4 0.5 7
4 0.5 5 0.5 8
5 0.5 6 0 9
6 0 7 0 10
7 0 8 0 11
8 0 9 0 12
9 0 10 0 13
0 0.5 1 0.5 14
1 0.5 2 0.5 15
2 0.5 8 0 16
10 0 11 -0.5 17
11 -0.5 12 -0.5 18
12 -0.5 13 -0.5 19
13 -0.5 14 0 20
10 0 11 0.5 21
11 0.5 12 0.5 22
12 0.5 13 0.5 23
13 0.5 14 0 24
14 0 15 0 25
15 0 16 0 26
16 0 17 0 27
17 0 18 0 28
18 0 19 0 29
19 0 20 0 30
EOD
set multiplot title naslov."  (the lower 30 cm of the 2 m high sections, at one scale across and up; grey: after step 0; blue: the water at the conduit's depth in the report)"
set xrange [-130:130]
set yrange [spodaj:spodaj+300]
set xtics ("-100" -100, "0" 0, "100" 100) font ",8"
set ytics 50
set grid ytics lc rgb "#dddddd"
set style fill solid 1.0 noborder
unset key
set xlabel "mm from centre" font ",8" offset 0,0.5

# conduit 1, nodes n1 -> n2
set lmargin at screen 0.04167
set rmargin at screen 0.13109
set tmargin at screen 0.93411
set bmargin at screen 0.74214
set format y "%g"
set ylabel "height (mm)" offset 1,0
set title "1: n1-n2" offset 0,-0.6
g = gladina1
d = spust1
plot (g > 0 ? '$voda1' : 'primer32curve1.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve1.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve1.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda1' : 'primer32curve1.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 2, nodes n2 -> n3
set lmargin at screen 0.13734
set rmargin at screen 0.22677
set tmargin at screen 0.93411
set bmargin at screen 0.74214
set format y ""
unset ylabel
set title "2: n2-n3" offset 0,-0.6
g = gladina2
d = spust2
plot (g > 0 ? '$voda2' : 'primer32curve2.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve2.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve2.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda2' : 'primer32curve2.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 3, nodes n3 -> n4
set lmargin at screen 0.23302
set rmargin at screen 0.32245
set tmargin at screen 0.93411
set bmargin at screen 0.74214
set format y ""
unset ylabel
set title "3: n3-n4" offset 0,-0.6
g = gladina3
d = spust3
plot (g > 0 ? '$voda3' : 'primer32curve3.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve3.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve3.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda3' : 'primer32curve3.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 4, nodes n4 -> a1
set lmargin at screen 0.32870
set rmargin at screen 0.41812
set tmargin at screen 0.93411
set bmargin at screen 0.74214
set format y ""
unset ylabel
set title "4: n4-a1" offset 0,-0.6
g = gladina4
d = spust4
plot (g > 0 ? '$voda4' : 'primer32curve4.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve4.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve4.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda4' : 'primer32curve4.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 5, nodes a1 -> a2
set lmargin at screen 0.42438
set rmargin at screen 0.51380
set tmargin at screen 0.93411
set bmargin at screen 0.74214
set format y ""
unset ylabel
set title "5: a1-a2" offset 0,-0.6
g = gladina5
d = spust5
plot (g > 0 ? '$voda5' : 'primer32curve5.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve5.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve5.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda5' : 'primer32curve5.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 6, nodes a2 -> n5
set lmargin at screen 0.52005
set rmargin at screen 0.60948
set tmargin at screen 0.93411
set bmargin at screen 0.74214
set format y ""
unset ylabel
set title "6: a2-n5" offset 0,-0.6
g = gladina6
d = spust6
plot (g > 0 ? '$voda6' : 'primer32curve6.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve6.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve6.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda6' : 'primer32curve6.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 7, nodes n4 -> b1
set lmargin at screen 0.61573
set rmargin at screen 0.70516
set tmargin at screen 0.93411
set bmargin at screen 0.74214
set format y ""
unset ylabel
set title "7: n4-b1" offset 0,-0.6
g = gladina7
d = spust7
plot (g > 0 ? '$voda7' : 'primer32curve7.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve7.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve7.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda7' : 'primer32curve7.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 8, nodes b1 -> b2
set lmargin at screen 0.71141
set rmargin at screen 0.80083
set tmargin at screen 0.93411
set bmargin at screen 0.74214
set format y ""
unset ylabel
set title "8: b1-b2" offset 0,-0.6
g = gladina8
d = spust8
plot (g > 0 ? '$voda8' : 'primer32curve8.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve8.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve8.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda8' : 'primer32curve8.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 9, nodes b2 -> n5
set lmargin at screen 0.80708
set rmargin at screen 0.89651
set tmargin at screen 0.93411
set bmargin at screen 0.74214
set format y ""
unset ylabel
set title "9: b2-n5" offset 0,-0.6
g = gladina9
d = spust9
plot (g > 0 ? '$voda9' : 'primer32curve9.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve9.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve9.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda9' : 'primer32curve9.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 10, nodes n5 -> n6
set lmargin at screen 0.90276
set rmargin at screen 0.99219
set tmargin at screen 0.93411
set bmargin at screen 0.74214
set format y ""
unset ylabel
set title "10: n5-n6" offset 0,-0.6
g = gladina10
d = spust10
plot (g > 0 ? '$voda10' : 'primer32curve10.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve10.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve10.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda10' : 'primer32curve10.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 11, nodes n6 -> n7
set lmargin at screen 0.04167
set rmargin at screen 0.13109
set tmargin at screen 0.67624
set bmargin at screen 0.48427
set format y "%g"
set ylabel "height (mm)" offset 1,0
set title "11: n6-n7" offset 0,-0.6
g = gladina11
d = spust11
plot (g > 0 ? '$voda11' : 'primer32curve11.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve11.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve11.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda11' : 'primer32curve11.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 12, nodes n7 -> n8
set lmargin at screen 0.13734
set rmargin at screen 0.22677
set tmargin at screen 0.67624
set bmargin at screen 0.48427
set format y ""
unset ylabel
set title "12: n7-n8" offset 0,-0.6
g = gladina12
d = spust12
plot (g > 0 ? '$voda12' : 'primer32curve12.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve12.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve12.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda12' : 'primer32curve12.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 13, nodes n8 -> n9
set lmargin at screen 0.23302
set rmargin at screen 0.32245
set tmargin at screen 0.67624
set bmargin at screen 0.48427
set format y ""
unset ylabel
set title "13: n8-n9" offset 0,-0.6
g = gladina13
d = spust13
plot (g > 0 ? '$voda13' : 'primer32curve13.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve13.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve13.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda13' : 'primer32curve13.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 14, nodes t1 -> t2
set lmargin at screen 0.32870
set rmargin at screen 0.41812
set tmargin at screen 0.67624
set bmargin at screen 0.48427
set format y ""
unset ylabel
set title "14: t1-t2" offset 0,-0.6
g = gladina14
d = spust14
plot (g > 0 ? '$voda14' : 'primer32curve14.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve14.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve14.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda14' : 'primer32curve14.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 15, nodes t2 -> t3
set lmargin at screen 0.42438
set rmargin at screen 0.51380
set tmargin at screen 0.67624
set bmargin at screen 0.48427
set format y ""
unset ylabel
set title "15: t2-t3" offset 0,-0.6
g = gladina15
d = spust15
plot (g > 0 ? '$voda15' : 'primer32curve15.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve15.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve15.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda15' : 'primer32curve15.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 16, nodes t3 -> n7
set lmargin at screen 0.52005
set rmargin at screen 0.60948
set tmargin at screen 0.67624
set bmargin at screen 0.48427
set format y ""
unset ylabel
set title "16: t3-n7" offset 0,-0.6
g = gladina16
d = spust16
plot (g > 0 ? '$voda16' : 'primer32curve16.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve16.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve16.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda16' : 'primer32curve16.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 17, nodes n9 -> c1
set lmargin at screen 0.61573
set rmargin at screen 0.70516
set tmargin at screen 0.67624
set bmargin at screen 0.48427
set format y ""
unset ylabel
set title "17: n9-c1" offset 0,-0.6
g = gladina17
d = spust17
plot (g > 0 ? '$voda17' : 'primer32curve17.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve17.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve17.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda17' : 'primer32curve17.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 18, nodes c1 -> c2
set lmargin at screen 0.71141
set rmargin at screen 0.80083
set tmargin at screen 0.67624
set bmargin at screen 0.48427
set format y ""
unset ylabel
set title "18: c1-c2" offset 0,-0.6
g = gladina18
d = spust18
plot (g > 0 ? '$voda18' : 'primer32curve18.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve18.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve18.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda18' : 'primer32curve18.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 19, nodes c2 -> c3
set lmargin at screen 0.80708
set rmargin at screen 0.89651
set tmargin at screen 0.67624
set bmargin at screen 0.48427
set format y ""
unset ylabel
set title "19: c2-c3" offset 0,-0.6
g = gladina19
d = spust19
plot (g > 0 ? '$voda19' : 'primer32curve19.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve19.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve19.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda19' : 'primer32curve19.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 20, nodes c3 -> n10
set lmargin at screen 0.90276
set rmargin at screen 0.99219
set tmargin at screen 0.67624
set bmargin at screen 0.48427
set format y ""
unset ylabel
set title "20: c3-n10" offset 0,-0.6
g = gladina20
d = spust20
plot (g > 0 ? '$voda20' : 'primer32curve20.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve20.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve20.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda20' : 'primer32curve20.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 21, nodes n9 -> d1
set lmargin at screen 0.04167
set rmargin at screen 0.13109
set tmargin at screen 0.41838
set bmargin at screen 0.22641
set format y "%g"
set ylabel "height (mm)" offset 1,0
set title "21: n9-d1" offset 0,-0.6
g = gladina21
d = spust21
plot (g > 0 ? '$voda21' : 'primer32curve21.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve21.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve21.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda21' : 'primer32curve21.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 22, nodes d1 -> d2
set lmargin at screen 0.13734
set rmargin at screen 0.22677
set tmargin at screen 0.41838
set bmargin at screen 0.22641
set format y ""
unset ylabel
set title "22: d1-d2" offset 0,-0.6
g = gladina22
d = spust22
plot (g > 0 ? '$voda22' : 'primer32curve22.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve22.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve22.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda22' : 'primer32curve22.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 23, nodes d2 -> d3
set lmargin at screen 0.23302
set rmargin at screen 0.32245
set tmargin at screen 0.41838
set bmargin at screen 0.22641
set format y ""
unset ylabel
set title "23: d2-d3" offset 0,-0.6
g = gladina23
d = spust23
plot (g > 0 ? '$voda23' : 'primer32curve23.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve23.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve23.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda23' : 'primer32curve23.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 24, nodes d3 -> n10
set lmargin at screen 0.32870
set rmargin at screen 0.41812
set tmargin at screen 0.41838
set bmargin at screen 0.22641
set format y ""
unset ylabel
set title "24: d3-n10" offset 0,-0.6
g = gladina24
d = spust24
plot (g > 0 ? '$voda24' : 'primer32curve24.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve24.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve24.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda24' : 'primer32curve24.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 25, nodes n10 -> n11
set lmargin at screen 0.42438
set rmargin at screen 0.51380
set tmargin at screen 0.41838
set bmargin at screen 0.22641
set format y ""
unset ylabel
set title "25: n10-n11" offset 0,-0.6
g = gladina25
d = spust25
plot (g > 0 ? '$voda25' : 'primer32curve25.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve25.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve25.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda25' : 'primer32curve25.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 26, nodes n11 -> n12
set lmargin at screen 0.52005
set rmargin at screen 0.60948
set tmargin at screen 0.41838
set bmargin at screen 0.22641
set format y ""
unset ylabel
set title "26: n11-n12" offset 0,-0.6
g = gladina26
d = spust26
plot (g > 0 ? '$voda26' : 'primer32curve26.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve26.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve26.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda26' : 'primer32curve26.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 27, nodes n12 -> n13
set lmargin at screen 0.61573
set rmargin at screen 0.70516
set tmargin at screen 0.41838
set bmargin at screen 0.22641
set format y ""
unset ylabel
set title "27: n12-n13" offset 0,-0.6
g = gladina27
d = spust27
plot (g > 0 ? '$voda27' : 'primer32curve27.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve27.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve27.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda27' : 'primer32curve27.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 28, nodes n13 -> n14
set lmargin at screen 0.71141
set rmargin at screen 0.80083
set tmargin at screen 0.41838
set bmargin at screen 0.22641
set format y ""
unset ylabel
set title "28: n13-n14" offset 0,-0.6
g = gladina28
d = spust28
plot (g > 0 ? '$voda28' : 'primer32curve28.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve28.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve28.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda28' : 'primer32curve28.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 29, nodes n14 -> n15
set lmargin at screen 0.80708
set rmargin at screen 0.89651
set tmargin at screen 0.41838
set bmargin at screen 0.22641
set format y ""
unset ylabel
set title "29: n14-n15" offset 0,-0.6
g = gladina29
d = spust29
plot (g > 0 ? '$voda29' : 'primer32curve29.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve29.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve29.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda29' : 'primer32curve29.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 30, nodes n15 -> izvir
set lmargin at screen 0.90276
set rmargin at screen 0.99219
set tmargin at screen 0.41838
set bmargin at screen 0.22641
set format y ""
unset ylabel
set title "30: n15-izvir" offset 0,-0.6
g = gladina30
d = spust30
plot (g > 0 ? '$voda30' : 'primer32curve30.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer32curve30.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer32curve30.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda30' : 'primer32curve30.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# the map of the network
set lmargin at screen 0.04167
set rmargin at screen 0.99219
set tmargin at screen 0.15858
set bmargin at screen 0.01163
set xrange [-0.3:20.3]
set yrange [-1.1:1.1]
unset xtics
unset ytics
unset xlabel
unset ylabel
unset grid
unset border
set title "the network: nodes (names) and conduits (numbers, as the panels); the water flows from left to right" offset 0,-0.6
plot $kanali using 1:2:($3-$1):($4-$2) with vectors nohead lc rgb "#0b5394" lw 2, \
  $kanali using (($1+$3)/2):(($2+$4)/2):5 with labels font ",9" offset 0,0.7 tc rgb "#0b5394", \
  $vozli using 1:2 with points pt 7 ps 0.8 lc rgb "#000000", \
  $vozli using 1:2:3 with labels font ",8" offset 0,-0.8
unset multiplot
unset output
# The .tex names its .eps: the temporary name is put right.
system(sprintf("tail -n 1 .%s.eps | grep -qx '%%%%Trailer' && tail -n 1 .%s.tex | grep -q endgroup && sed 's/{\\.%s}/{%s}/' .%s.tex >.%s.tex.novo && mv -f .%s.eps %s.eps && mv -f .%s.tex.novo %s.tex && rm -f .%s.tex", cilj, cilj, cilj, cilj, cilj, cilj, cilj, cilj, cilj, cilj, cilj))
if (GPVAL_SYSTEM_ERRNO != 0) { print cilj.".tex: the figure is cut or could not be put in place"; exit status 1 }
