# Final picture of a profnet run on primer31: the 32 sections after the
# last step as a LaTeX figure (ograjeN.tex with ograjeN.eps beside it).
# profnet names the output in imedatoteketex.gnuplot; curvedump has just
# written primer31curve1..32.dat and primer31voda1/2.dat. The figure is written
# under a temporary name and moved into place when whole.
set terminal epslatex color size 24cm,12.19cm 8
# The name is read, not loaded: set output would open the file.
cilj = system("sed -n 's/^set output \"\\(.*\\)\\.tex\"$/\\1/p' imedatoteketex.gnuplot")
set output ".".cilj.".tex"
naslov = "mreza31 (primer31) after the last step"
# The water of every conduit, read by one awk for the whole picture: its
# level gladinaC (the conduit's depth in the report; without one the
# height of its segment in the water files; -1 when the water stands
# above the section) and its outline, the data block $vodaC: the right
# wall up to the level, the level, and the left wall back down.
# m lists each conduit's water file and position there. With floors that
# cut down (the ";;dno" lines of the project file), spustC is how far
# (mm) the conduit's profile stands below where it started, and spodaj
# the foot of the panels' 300 mm window (0 without a descent).
load '< awk -v p=primer31 -v m=''1:1 1:3 1:5 2:5 1:7 2:7 1:9 2:9 1:11 2:11 1:13 2:13 1:15 2:15 1:17 2:17 1:19 2:19 1:21 2:21 1:23 2:23 1:25 2:25 1:27 2:27 1:29 2:29 1:31 2:31 1:33 1:35'' ''BEGIN { n = split(m, t, " "); \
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
0 0 1
1 0 2
2 0 3
3 0 4
4 -0.5 5
5 -0.5 6
6 0 7
7 0 8
4 0.5 9
5 0.5 10
8 0 11
9 0 12
10 0 13
11 0 14
12 -0.5 15
13 -0.5 16
14 -0.5 17
15 0 18
16 0 19
12 0.5 20
13 0.5 21
14 0.5 22
17 0 23
18 0 24
19 0 25
20 0 26
21 0 27
22 0 28
23 0 29
24 0 30
25 0 31
EOD
$kanali << EOD
0 0 1 0 1
1 0 2 0 2
2 0 3 0 3
3 0 4 -0.5 4
4 -0.5 5 -0.5 5
5 -0.5 6 0 6
6 0 7 0 7
3 0 4 0.5 8
4 0.5 5 0.5 9
5 0.5 7 0 10
7 0 8 0 11
8 0 9 0 12
9 0 10 0 13
10 0 11 0 14
11 0 12 -0.5 15
12 -0.5 13 -0.5 16
13 -0.5 14 -0.5 17
14 -0.5 15 0 18
15 0 16 0 19
11 0 12 0.5 20
12 0.5 13 0.5 21
13 0.5 14 0.5 22
14 0.5 16 0 23
16 0 17 0 24
17 0 18 0 25
18 0 19 0 26
19 0 20 0 27
20 0 21 0 28
21 0 22 0 29
22 0 23 0 30
23 0 24 0 31
24 0 25 0 32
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

# conduit 1, nodes 1 -> 2
set lmargin at screen 0.04167
set rmargin at screen 0.12240
set tmargin at screen 0.93026
set bmargin at screen 0.74682
set format y "%g"
set ylabel "height (mm)" offset 1,0
set title "1: 1-2" offset 0,-0.6
g = gladina1
d = spust1
plot (g > 0 ? '$voda1' : 'primer31curve1.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve1.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve1.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda1' : 'primer31curve1.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 2, nodes 2 -> 3
set lmargin at screen 0.12865
set rmargin at screen 0.20938
set tmargin at screen 0.93026
set bmargin at screen 0.74682
set format y ""
unset ylabel
set title "2: 2-3" offset 0,-0.6
g = gladina2
d = spust2
plot (g > 0 ? '$voda2' : 'primer31curve2.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve2.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve2.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda2' : 'primer31curve2.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 3, nodes 3 -> 4
set lmargin at screen 0.21563
set rmargin at screen 0.29635
set tmargin at screen 0.93026
set bmargin at screen 0.74682
set format y ""
unset ylabel
set title "3: 3-4" offset 0,-0.6
g = gladina3
d = spust3
plot (g > 0 ? '$voda3' : 'primer31curve3.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve3.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve3.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda3' : 'primer31curve3.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 4, nodes 4 -> 5
set lmargin at screen 0.30260
set rmargin at screen 0.38333
set tmargin at screen 0.93026
set bmargin at screen 0.74682
set format y ""
unset ylabel
set title "4: 4-5" offset 0,-0.6
g = gladina4
d = spust4
plot (g > 0 ? '$voda4' : 'primer31curve4.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve4.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve4.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda4' : 'primer31curve4.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 5, nodes 5 -> 6
set lmargin at screen 0.38958
set rmargin at screen 0.47031
set tmargin at screen 0.93026
set bmargin at screen 0.74682
set format y ""
unset ylabel
set title "5: 5-6" offset 0,-0.6
g = gladina5
d = spust5
plot (g > 0 ? '$voda5' : 'primer31curve5.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve5.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve5.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda5' : 'primer31curve5.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 6, nodes 6 -> 7
set lmargin at screen 0.47656
set rmargin at screen 0.55729
set tmargin at screen 0.93026
set bmargin at screen 0.74682
set format y ""
unset ylabel
set title "6: 6-7" offset 0,-0.6
g = gladina6
d = spust6
plot (g > 0 ? '$voda6' : 'primer31curve6.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve6.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve6.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda6' : 'primer31curve6.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 7, nodes 7 -> 8
set lmargin at screen 0.56354
set rmargin at screen 0.64427
set tmargin at screen 0.93026
set bmargin at screen 0.74682
set format y ""
unset ylabel
set title "7: 7-8" offset 0,-0.6
g = gladina7
d = spust7
plot (g > 0 ? '$voda7' : 'primer31curve7.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve7.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve7.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda7' : 'primer31curve7.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 8, nodes 4 -> 9
set lmargin at screen 0.65052
set rmargin at screen 0.73125
set tmargin at screen 0.93026
set bmargin at screen 0.74682
set format y ""
unset ylabel
set title "8: 4-9" offset 0,-0.6
g = gladina8
d = spust8
plot (g > 0 ? '$voda8' : 'primer31curve8.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve8.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve8.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda8' : 'primer31curve8.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 9, nodes 9 -> 10
set lmargin at screen 0.73750
set rmargin at screen 0.81823
set tmargin at screen 0.93026
set bmargin at screen 0.74682
set format y ""
unset ylabel
set title "9: 9-10" offset 0,-0.6
g = gladina9
d = spust9
plot (g > 0 ? '$voda9' : 'primer31curve9.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve9.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve9.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda9' : 'primer31curve9.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 10, nodes 10 -> 8
set lmargin at screen 0.82448
set rmargin at screen 0.90521
set tmargin at screen 0.93026
set bmargin at screen 0.74682
set format y ""
unset ylabel
set title "10: 10-8" offset 0,-0.6
g = gladina10
d = spust10
plot (g > 0 ? '$voda10' : 'primer31curve10.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve10.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve10.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda10' : 'primer31curve10.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 11, nodes 8 -> 11
set lmargin at screen 0.91146
set rmargin at screen 0.99219
set tmargin at screen 0.93026
set bmargin at screen 0.74682
set format y ""
unset ylabel
set title "11: 8-11" offset 0,-0.6
g = gladina11
d = spust11
plot (g > 0 ? '$voda11' : 'primer31curve11.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve11.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve11.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda11' : 'primer31curve11.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 12, nodes 11 -> 12
set lmargin at screen 0.04167
set rmargin at screen 0.12240
set tmargin at screen 0.67708
set bmargin at screen 0.49365
set format y "%g"
set ylabel "height (mm)" offset 1,0
set title "12: 11-12" offset 0,-0.6
g = gladina12
d = spust12
plot (g > 0 ? '$voda12' : 'primer31curve12.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve12.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve12.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda12' : 'primer31curve12.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 13, nodes 12 -> 13
set lmargin at screen 0.12865
set rmargin at screen 0.20938
set tmargin at screen 0.67708
set bmargin at screen 0.49365
set format y ""
unset ylabel
set title "13: 12-13" offset 0,-0.6
g = gladina13
d = spust13
plot (g > 0 ? '$voda13' : 'primer31curve13.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve13.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve13.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda13' : 'primer31curve13.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 14, nodes 13 -> 14
set lmargin at screen 0.21563
set rmargin at screen 0.29635
set tmargin at screen 0.67708
set bmargin at screen 0.49365
set format y ""
unset ylabel
set title "14: 13-14" offset 0,-0.6
g = gladina14
d = spust14
plot (g > 0 ? '$voda14' : 'primer31curve14.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve14.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve14.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda14' : 'primer31curve14.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 15, nodes 14 -> 15
set lmargin at screen 0.30260
set rmargin at screen 0.38333
set tmargin at screen 0.67708
set bmargin at screen 0.49365
set format y ""
unset ylabel
set title "15: 14-15" offset 0,-0.6
g = gladina15
d = spust15
plot (g > 0 ? '$voda15' : 'primer31curve15.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve15.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve15.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda15' : 'primer31curve15.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 16, nodes 15 -> 16
set lmargin at screen 0.38958
set rmargin at screen 0.47031
set tmargin at screen 0.67708
set bmargin at screen 0.49365
set format y ""
unset ylabel
set title "16: 15-16" offset 0,-0.6
g = gladina16
d = spust16
plot (g > 0 ? '$voda16' : 'primer31curve16.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve16.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve16.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda16' : 'primer31curve16.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 17, nodes 16 -> 17
set lmargin at screen 0.47656
set rmargin at screen 0.55729
set tmargin at screen 0.67708
set bmargin at screen 0.49365
set format y ""
unset ylabel
set title "17: 16-17" offset 0,-0.6
g = gladina17
d = spust17
plot (g > 0 ? '$voda17' : 'primer31curve17.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve17.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve17.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda17' : 'primer31curve17.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 18, nodes 17 -> 18
set lmargin at screen 0.56354
set rmargin at screen 0.64427
set tmargin at screen 0.67708
set bmargin at screen 0.49365
set format y ""
unset ylabel
set title "18: 17-18" offset 0,-0.6
g = gladina18
d = spust18
plot (g > 0 ? '$voda18' : 'primer31curve18.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve18.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve18.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda18' : 'primer31curve18.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 19, nodes 18 -> 19
set lmargin at screen 0.65052
set rmargin at screen 0.73125
set tmargin at screen 0.67708
set bmargin at screen 0.49365
set format y ""
unset ylabel
set title "19: 18-19" offset 0,-0.6
g = gladina19
d = spust19
plot (g > 0 ? '$voda19' : 'primer31curve19.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve19.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve19.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda19' : 'primer31curve19.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 20, nodes 14 -> 20
set lmargin at screen 0.73750
set rmargin at screen 0.81823
set tmargin at screen 0.67708
set bmargin at screen 0.49365
set format y ""
unset ylabel
set title "20: 14-20" offset 0,-0.6
g = gladina20
d = spust20
plot (g > 0 ? '$voda20' : 'primer31curve20.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve20.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve20.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda20' : 'primer31curve20.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 21, nodes 20 -> 21
set lmargin at screen 0.82448
set rmargin at screen 0.90521
set tmargin at screen 0.67708
set bmargin at screen 0.49365
set format y ""
unset ylabel
set title "21: 20-21" offset 0,-0.6
g = gladina21
d = spust21
plot (g > 0 ? '$voda21' : 'primer31curve21.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve21.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve21.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda21' : 'primer31curve21.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 22, nodes 21 -> 22
set lmargin at screen 0.91146
set rmargin at screen 0.99219
set tmargin at screen 0.67708
set bmargin at screen 0.49365
set format y ""
unset ylabel
set title "22: 21-22" offset 0,-0.6
g = gladina22
d = spust22
plot (g > 0 ? '$voda22' : 'primer31curve22.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve22.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve22.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda22' : 'primer31curve22.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 23, nodes 22 -> 19
set lmargin at screen 0.04167
set rmargin at screen 0.12240
set tmargin at screen 0.42391
set bmargin at screen 0.24047
set format y "%g"
set ylabel "height (mm)" offset 1,0
set title "23: 22-19" offset 0,-0.6
g = gladina23
d = spust23
plot (g > 0 ? '$voda23' : 'primer31curve23.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve23.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve23.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda23' : 'primer31curve23.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 24, nodes 19 -> 23
set lmargin at screen 0.12865
set rmargin at screen 0.20938
set tmargin at screen 0.42391
set bmargin at screen 0.24047
set format y ""
unset ylabel
set title "24: 19-23" offset 0,-0.6
g = gladina24
d = spust24
plot (g > 0 ? '$voda24' : 'primer31curve24.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve24.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve24.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda24' : 'primer31curve24.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 25, nodes 23 -> 24
set lmargin at screen 0.21563
set rmargin at screen 0.29635
set tmargin at screen 0.42391
set bmargin at screen 0.24047
set format y ""
unset ylabel
set title "25: 23-24" offset 0,-0.6
g = gladina25
d = spust25
plot (g > 0 ? '$voda25' : 'primer31curve25.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve25.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve25.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda25' : 'primer31curve25.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 26, nodes 24 -> 25
set lmargin at screen 0.30260
set rmargin at screen 0.38333
set tmargin at screen 0.42391
set bmargin at screen 0.24047
set format y ""
unset ylabel
set title "26: 24-25" offset 0,-0.6
g = gladina26
d = spust26
plot (g > 0 ? '$voda26' : 'primer31curve26.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve26.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve26.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda26' : 'primer31curve26.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 27, nodes 25 -> 26
set lmargin at screen 0.38958
set rmargin at screen 0.47031
set tmargin at screen 0.42391
set bmargin at screen 0.24047
set format y ""
unset ylabel
set title "27: 25-26" offset 0,-0.6
g = gladina27
d = spust27
plot (g > 0 ? '$voda27' : 'primer31curve27.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve27.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve27.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda27' : 'primer31curve27.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 28, nodes 26 -> 27
set lmargin at screen 0.47656
set rmargin at screen 0.55729
set tmargin at screen 0.42391
set bmargin at screen 0.24047
set format y ""
unset ylabel
set title "28: 26-27" offset 0,-0.6
g = gladina28
d = spust28
plot (g > 0 ? '$voda28' : 'primer31curve28.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve28.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve28.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda28' : 'primer31curve28.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 29, nodes 27 -> 28
set lmargin at screen 0.56354
set rmargin at screen 0.64427
set tmargin at screen 0.42391
set bmargin at screen 0.24047
set format y ""
unset ylabel
set title "29: 27-28" offset 0,-0.6
g = gladina29
d = spust29
plot (g > 0 ? '$voda29' : 'primer31curve29.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve29.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve29.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda29' : 'primer31curve29.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 30, nodes 28 -> 29
set lmargin at screen 0.65052
set rmargin at screen 0.73125
set tmargin at screen 0.42391
set bmargin at screen 0.24047
set format y ""
unset ylabel
set title "30: 28-29" offset 0,-0.6
g = gladina30
d = spust30
plot (g > 0 ? '$voda30' : 'primer31curve30.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve30.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve30.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda30' : 'primer31curve30.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 31, nodes 29 -> 30
set lmargin at screen 0.73750
set rmargin at screen 0.81823
set tmargin at screen 0.42391
set bmargin at screen 0.24047
set format y ""
unset ylabel
set title "31: 29-30" offset 0,-0.6
g = gladina31
d = spust31
plot (g > 0 ? '$voda31' : 'primer31curve31.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve31.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve31.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda31' : 'primer31curve31.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# conduit 32, nodes 30 -> 31
set lmargin at screen 0.82448
set rmargin at screen 0.90521
set tmargin at screen 0.42391
set bmargin at screen 0.24047
set format y ""
unset ylabel
set title "32: 30-31" offset 0,-0.6
g = gladina32
d = spust32
plot (g > 0 ? '$voda32' : 'primer31curve32.dat') using 1:(g > 0 ? 1000*$2-d : NaN) with filledcurves closed lc rgb "#9fc5e8", \
  'primer31curve32.dat' using (1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  'primer31curve32.dat' using (-1000*$1):(2000*$2-d) with lines lc rgb "#000000" lw 1.5, \
  (g > 0 ? '$voda32' : 'primer31curve32.dat') using 1:(g > 0 && $2 > g - 1e-9 ? 1000*$2-d : NaN) with lines lc rgb "#0b5394" lw 2

# the map of the network
set lmargin at screen 0.04167
set rmargin at screen 0.99219
set tmargin at screen 0.16868
set bmargin at screen 0.01231
set xrange [-0.3:25.3]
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
