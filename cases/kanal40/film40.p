# One frame of the primer40 film, drawn from meshreel's data of the frame's
# snapshot: meshreel names the snapshot (primerfilmIvoda.dat) and the frame
# (slikaJ.jpg, izpisograjeJ.tex) in imedatoteke.gnuplot. Each of the 40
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
program = ".film40.awk"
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
set title sprintf("primer40, step %d: the 40 sections along the channel (%.0f m), centred, each at its height\n(black: the walls now; grey: at step %d; blue: the water)", posnetek, dolzina, prvi)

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
