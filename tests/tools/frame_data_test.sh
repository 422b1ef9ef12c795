#!/usr/bin/env bash
# Tests of tools/frame-data, which keeps a profnet frame's data while the
# frame is drawn: the rows against values worked out by hand, the header
# written once, a frame kept once, a case of its own number and saving steps,
# and the failures (nothing written then). CASEGEN names the casegen that
# reads the case's settings.
set -u
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "${BASH_SOURCE[0]}")/preskus.sh"
d=$work/run
mkdir "$d"
# Two conduits of three profile points; a comment and a blank line inside.
cat >"$d/primer17.inp" <<'EOF'
[CONDUITS]
1 1 2 100 0.02 0 0 0 0
2 2 3 100 0.02 0 0 0 0
[XSECTIONS]
1 CUSTOM 2 C1 0 0 1
2 CUSTOM 2 C2 0 0 1
[CURVES]
;;Name Type X Y
C1	Shape	0	0.01
C1	0.005	0.02
C1	0.01	0.03

C2	Shape	0	0.005
C2	0.005	0.05
C2	0.01	0.005

[INFLOWS]
1 FLOW "" FLOW 1 1 0.5
EOF
report() {  # report Q1 D1 Q2 D2
  cat <<EOF
  Node Results
  <<< Node 1 >>>
  JAN-01-2000 16:30:00      9.000     0.000     9.000    44.665     0.000
  Link Results
  ************
  <<< Link 1 >>>
  JAN-01-2000 15:00:00      7.000     0.194     7.000       1.2     0.000
  JAN-01-2000 16:30:00      $1     0.194     $2       1.2     0.000
  <<< Link 2 >>>
  JAN-01-2000 16:30:00      $3     0.184     $4       1.2     0.000
EOF
}
report 0.300 0.024 0.200 0.031 >"$d/primer17.rpt"
echo 'set output "ograje3.jpeg"' >"$d/imedatoteke.gnuplot"
"$tool" "$d"
check "status 0" [ $? -eq 0 ]
# Areas 2 * (0.01 + 0.02 + 0.03) * 0.01 = 0.0012 and 2 * 0.06 * 0.01 = 0.0012;
# floor widths (point 1) 0.04 and 0.1; the report's last row of each link.
expected=$'frame\tstep\tconduit\tarea_m2\tfloor_width_m\tflow_lps\tdepth_m\n3\t30\t1\t0.0012\t0.04\t0.300\t0.024\n3\t30\t2\t0.0012\t0.1\t0.200\t0.031'
check "header and one row per conduit" [ "$(cat "$d/frame-data.tsv")" = "$expected" ]
echo 'set output "ograje4.jpeg"' >"$d/imedatoteke.gnuplot"
report -0.100 0.050 0.600 0.040 >"$d/primer17.rpt"
(cd "$d" && "$tool")
expected=$'4\t40\t1\t0.0012\t0.04\t-0.100\t0.050\n4\t40\t2\t0.0012\t0.1\t0.600\t0.040'
check "second frame appended in the current folder, header once" \
  vse '[ "$(tail -n 2 "$d/frame-data.tsv")" = "$expected" ]' '[ "$(grep -c "^frame" "$d/frame-data.tsv")" -eq 1 ]'
sum=$(md5sum <"$d/frame-data.tsv")
# A report without the second link, a missing file, a frame name missing.
report 0.3 0.02 0.2 0.03 | sed '/Link 2/,$d' >"$d/primer17.rpt"
out=$("$tool" "$d")
rc=$?
check "a conduit without report row: status 1, message" vse '[ $rc -eq 1 ]' 'grep -q "cannot read the conduits of frame 4" <<<"$out"' || echo "$out"
report 0.3 0.02 0.2 0.03 >"$d/primer17.rpt"
echo 'set output "x.tex"' >"$d/imedatoteke.gnuplot"
"$tool" "$d" >/dev/null
check "no frame named: status 1" [ $? -eq 1 ]
rm "$d/imedatoteke.gnuplot"
out=$("$tool" "$d")
rc=$?
check "missing file: status 1, named" vse '[ $rc -eq 1 ]' 'grep -q "imedatoteke.gnuplot is missing" <<<"$out"' || echo "$out"
check "nothing written by the failures" [ "$(md5sum <"$d/frame-data.tsv")" = "$sum" ]
# curvedump runs once more after the last step, on the state after it: the
# frame it names is kept already and is not kept again.
echo 'set output "ograje4.jpeg"' >"$d/imedatoteke.gnuplot"
report 9.000 0.900 9.000 0.900 >"$d/primer17.rpt"
"$tool" "$d"
rc=$?
check "a frame kept before: status 0, not kept again" \
  vse '[ $rc -eq 0 ]' '[ "$(grep -c "^4" "$d/frame-data.tsv")" -eq 2 ]' '! grep -q "9.000" "$d/frame-data.tsv"'
# A case of its own: primer30's files, a frame on the steps 2, 7, 12, ...
o=$work/own
mkdir "$o"
printf 'stFajla = 30\nnaKolikoKorakovSeShrani = 5\nfazaShranjevanja = 2\n' >"$o/nastavitve.txt"
cp "$d/primer17.inp" "$o/primer30.inp"
report 0.300 0.024 0.200 0.031 >"$o/primer30.rpt"
echo 'set output "ograje3.jpeg"' >"$o/imedatoteke.gnuplot"
"$tool" "$o"
check "own case: frame 3 is step 2 + 3 x 5 = 17, from primer30's files" \
  [ "$(sed -n 2p "$o/frame-data.tsv")" = $'3\t17\t1\t0.0012\t0.04\t0.300\t0.024' ]
printf 'stFajla = 30\nstKorakov = many\n' >"$o/nastavitve.txt"
out=$("$tool" "$o")
rc=$?
check "own case, bad settings: status 1, the file and the line named" \
  vse '[ $rc -eq 1 ]' 'grep -q "V vrstici 2 datoteke .*nastavitve.txt" <<<"$out"' || echo "$out"
"$tool" --help | grep -q '^usage: frame-data'
st=("${PIPESTATUS[@]}")
check "--help: usage, status 0" vse '[ "${st[0]}" -eq 0 ]' '[ "${st[1]}" -eq 0 ]'
"$tool" a b >/dev/null
check "two arguments: status 2" [ $? -eq 2 ]
exit $((fails > 0))
