# Growth of the sections of a profile case between two project files (the
# first at the start, the second at the end): prints the widest point of the
# lower 5 cm of all sections at the start and at the end, and the largest
# width growth of any section point, all in mm.
FNR == 1 { f++; n = 0; c = 0 }
/^\[CURVES\]/ { c = 1; next }
/^\[/ { c = 0 }
c && NF >= 3 {
  if (NF >= 4) { n++; k = 0 }
  w[f, n, k++] = 2000 * ((NF >= 4) ? $4 : $3)
  if (n > curves) curves = n
}
END {
  for (i = 1; i <= curves; i++)
    for (k = 0; k < 200; k++) {
      if (k <= 5) {
        if (w[1, i, k] > w0) w0 = w[1, i, k]
        if (w[2, i, k] > w1) w1 = w[2, i, k]
      }
      d = w[2, i, k] - w[1, i, k]
      if (d > dmax) dmax = d
    }
  printf "%.1f %.1f %.1f\n", w0, w1, dmax
}
