#!/usr/bin/env bash
# Tests of the run summary (tools/summary) on small fixture run folders: the
# series of the CSV against values worked out by hand, the growth map, the
# fallback of profnet without frame data, and the failures.
set -u
tool=$1
. "$(dirname "${BASH_SOURCE[0]}")/preskus.sh"
row() { sed -n "$2p" "$1"; }
have_gnuplot=0
command -v gnuplot >/dev/null 2>&1 && have_gnuplot=1
png_ok() { [ $have_gnuplot -eq 0 ] || { [ -s "$1" ] && [ "$(head -c 4 "$1" | od -An -c | tr -d ' ')" = "211PNG" ]; }; }

# ------------------------------------------------------------ pipenet
# Four conduits, two springs (outfalls 5 and 6), snapshots 0, 30 and 60.
p=$work/pipenet
mkdir "$p"
snapshot() {  # snapshot STEP D1 D2 D3 D4 Q1 Q2 Q3 Q4 IN5 C5 IN6 C6
  local i=$1
  {
    echo "[TITLE]"
    echo "fixture"
    echo
    echo "[OUTFALLS]"
    echo ";;Name Elev Type Gated"
    echo "5 20 FREE NO"
    echo "6 20 FREE NO"
    echo
    echo "[XSECTIONS]"
    echo ";;Link Shape Geom1 Geom2 Geom3 Geom4 Barrels"
    echo "1 CIRCULAR $2 0 0 0 1"
    echo "2 CIRCULAR $3 0 0 0 1"
    echo "3 CIRCULAR $4 0 0 0 1"
    echo "4 CIRCULAR $5 0 0 0 1"
    echo
    echo "[INFLOWS]"
  } >"$p/primerfilm$i.inp"
  {
    echo "  Node Results"
    echo "  ************"
    echo "  "
    for n in 1 5 6; do
      echo "  <<< Node $n >>>"
      echo "  -----------------------------------------------------------------------"
      echo "                           Inflow  Flooding     Depth      Head       sol"
      echo "  Date        Time            LPS       LPS    meters    meters      MG/L"
      echo "  -----------------------------------------------------------------------"
      case $n in
        1) echo "  JAN-01-2000 01:30:00      9.000     0.000     0.100    20.100     0.900" ;;
        5) echo "  JAN-01-2000 01:30:00      ${10}     0.000     0.100    20.100     ${11}" ;;
        6) echo "  JAN-01-2000 01:30:00      ${12}     0.000     0.100    20.100     ${13}" ;;
      esac
      echo "  "
      echo "  "
    done
    echo "  Link Results"
    echo "  ************"
    echo "  "
    local l=1
    for q in $6 $7 $8 $9; do
      echo "  <<< Link $l >>>"
      echo "  -----------------------------------------------------------------------"
      echo "                             Flow  Velocity     Depth   Percent       sol"
      echo "  Date        Time            LPS     m/sec    meters      Full      MG/L"
      echo "  -----------------------------------------------------------------------"
      echo "  JAN-01-2000 01:30:00      $q     0.194     0.024       1.2     0.000"
      echo "  "
      echo "  "
      l=$((l + 1))
    done
  } >"$p/primerfilm$i.rpt"
}
snapshot 0 0.1 0.3 0.2 0.05 0.500 -0.000 -0.200 0.000 2.000 0.020 1.000 0.050
snapshot 30 0.11 0.3 0.25 0.05 0.500 0.001 -0.200 0.000 2.000 0.030 2.000 0.050
snapshot 60 0.12 0.31 0.25 0.07 0.500 0.001 -0.200 0.002 0.000 0.000 0.000 0.000
cat >"$p/osnutek202.svg" <<'EOF'
<svg>
  <g id="pretok">
    <path
       id="pretok1"
       d="M 60,92 L 112,92"
       style="x" />
    <path
       id="pretok2"
       d="M 112,92 L 112,144"
       style="x" />
    <path
       id="pretok3"
       d="M 164,92 L 112,92"
       style="x" />
    <path
       id="pretok4"
       d="M 164,144 L 112,144"
       style="x" />
  </g>
  <g id="premer">
    <path
       id="premer1"
       d="M 999,999 L 1,1"
       style="x" />
  </g>
</svg>
EOF
out=$("$tool" pipenet "$p")
rc=$?
check "pipenet: status 0" [ $rc -eq 0 ]
check "pipenet: says where the picture is" grep -q "$p/summary.png" <<<"$out"
check "pipenet: CSV header" [ "$(row "$p/summary.csv" 1)" = "step,median_diameter_m,largest_diameter_m,conduits_with_water,outflow_concentration" ]
# Step 0: median of 0.05 0.1 0.2 0.3 is 0.15; flows 0.5 and -0.2 carry water
# (-0.000 does not); springs 2 L/s at 0.02 and 1 L/s at 0.05: 0.09 / 3 = 0.03.
check "pipenet: step 0" [ "$(row "$p/summary.csv" 2)" = "0,0.15,0.3,2,0.03" ]
# Step 30: 0.001 L/s counts; (2 * 0.03 + 2 * 0.05) / 4 = 0.04.
check "pipenet: step 30" [ "$(row "$p/summary.csv" 3)" = "30,0.18,0.3,3,0.04" ]
# Step 60: no outflow at all: the concentration is left empty, not 0.
check "pipenet: step 60 without outflow" [ "$(row "$p/summary.csv" 4)" = "60,0.185,0.31,4," ]
check "pipenet: three snapshots" [ "$(wc -l <"$p/summary.csv")" -eq 4 ]
check "pipenet: map header" [ "$(row "$p/summary-map.csv" 1)" = "conduit,x1,y1,x2,y2,diameter_first_m,diameter_last_m,growth_m" ]
check "pipenet: map row 2 (template position, y up)" [ "$(row "$p/summary-map.csv" 3)" = "2,112,-92,112,-144,0.3,0.31,0.01" ]
check "pipenet: map row 4" [ "$(row "$p/summary-map.csv" 5)" = "4,164,-144,112,-144,0.05,0.07,0.02" ]
check "pipenet: map has the 4 conduits only" [ "$(wc -l <"$p/summary-map.csv")" -eq 5 ]
check "pipenet: picture" png_ok "$p/summary.png"
check "pipenet: no temporary files left" [ -z "$(ls -A "$p" | grep -v -e '^primerfilm' -e '^summary' -e '^osnutek202.svg$')" ]

# A template that lacks a conduit: no map, a failure status, the CSV kept.
q=$work/pipenet-short
mkdir "$q"
cp "$p"/primerfilm* "$q/"
sed '/pretok4/,+2d' "$p/osnutek202.svg" >"$q/osnutek202.svg"
"$tool" pipenet "$q" >/dev/null
check "pipenet: template short of a conduit: status 1" [ $? -eq 1 ]
check "pipenet: template short of a conduit: CSV kept, no map" vse '[ -s "$q/summary.csv" ]' '[ ! -e "$q/summary-map.csv" ]'

# ------------------------------------------------------------ the main flow path
# Five conduits; outfall 4 takes 2.4 L/s, outfall 5 0.1. Into node 4 comes
# conduit 3; into node 2 most from conduit 1, written 2 -> 1 with the water
# running against it (-2.0), more than conduit 2 (0.5) and conduit 4 (which
# takes water away); node 1 gets water from nothing else. The path, inlet to
# outlet: conduit 1 (100 m, middle at 50 m, 0.0332 / 0.166 = 0.2 of
# saturation), conduit 3 (200 m, middle at 200 m, 0.5).
f=$work/path
mkdir "$f"
pot() {  # pot STEP SOL3: a snapshot of the path fixture
  {
    printf '[OUTFALLS]\n4 0 FREE NO\n5 0 FREE NO\n\n[CONDUITS]\n;;Name From To Length\n'
    printf '1 2 1 100 0.02 0 0\n2 3 2 50 0.02 0 0\n3 2 4 200 0.02 0 0\n4 5 2 30 0.02 0 0\n5 3 5 40 0.02 0 0\n\n'
    printf '[XSECTIONS]\n'
    for k in 1 2 3 4 5; do echo "$k CIRCULAR 0.1 0 0 0 1"; done
  } >"$f/primerfilm$1.inp"
  {
    echo "  Node Results"
    for n in 4:2.400 5:0.100; do
      echo "  <<< Node ${n%:*} >>>"
      echo "  JAN-01-2000 01:30:00      ${n#*:}     0.000     0.100    20.100     0.000"
    done
    echo "  Link Results"
    for l in 1:-2.000:0.0332 2:0.500:0.1 3:2.400:$2 4:-0.100:0.1 5:0.050:0.1; do
      IFS=: read -r k q c <<<"$l"
      echo "  <<< Link $k >>>"
      echo "  JAN-01-2000 01:30:00      $q     0.194     0.024       1.2     $c"
    done
  } >"$f/primerfilm$1.rpt"
}
pot 0 0.0166
pot 30 0.083
cat >"$f/osnutek202.svg" <<'EOF'
<svg>
    <path
       id="pretok1"
       d="M 10,0 L 10,10"
       style="x" />
    <path
       id="pretok2"
       d="M 20,0 L 20,10"
       style="x" />
    <path
       id="pretok3"
       d="M 30,0 L 30,10"
       style="x" />
    <path
       id="pretok4"
       d="M 40,0 L 40,10"
       style="x" />
    <path
       id="pretok5"
       d="M 50,0 L 50,10"
       style="x" />
</svg>
EOF
"$tool" pipenet "$f" >/dev/null
check "path: status 0" [ $? -eq 0 ]
check "path: CSV header" [ "$(row "$f/summary-path.csv" 1)" = "step,distance_m,saturation,conduit" ]
check "path: snapshot 0, inlet to outlet" [ "$(sed -n 2,3p "$f/summary-path.csv" | tr '\n' ' ')" = "0,50,0.2,1 0,200,0.1,3 " ]
check "path: snapshot 30" [ "$(sed -n 4,5p "$f/summary-path.csv" | tr '\n' ' ')" = "30,50,0.2,1 30,200,0.5,3 " ]
check "path: only the path's conduits" [ "$(wc -l <"$f/summary-path.csv")" -eq 5 ]
check "path: drawn under the summary" png_ok "$f/summary.png"
check "path: no picture of its own left beside it" [ ! -e "$f/summary-path.png" ]

# ------------------------------------------------------------ profnet
# A project file of conduits (number FROM TO ...), with their sections.
projekt() {  # projekt FILE FROM-TO...
  local f=$1 k=0 p
  shift
  {
    echo "[CONDUITS]"
    for p in "$@"; do k=$((k + 1)); echo "$k ${p%-*} ${p#*-} 100 0.02 0 0 0 0"; done
    echo "[XSECTIONS]"
    for ((j = 1; j <= k; j++)); do echo "$j CUSTOM 2 C$j 0 0 1"; done
  } >"$f"
}
# frame-data.tsv of two frames and 7 conduits; frame 1 was drawn twice (a
# rerun of gnuplot): its last rows count. The loop of primer17: node 4 is
# left by conduits 4 (to 5) and 7 (to 8).
n=$work/profnet
mkdir "$n"
projekt "$n/primer17.inp" 1-2 2-3 3-4 4-5 5-6 6-7 4-8
{
  printf 'frame\tstep\tconduit\tarea_m2\tfloor_width_m\tflow_lps\tdepth_m\n'
  for c in 1 2 3 4 5 6 7; do printf '0\t0\t%d\t0.0%d\t0.02\t0.5\t0.02\n' $c $c; done
  for c in 1 2 3 4 5 6 7; do printf '1\t10\t%d\t9\t9\t9\t9\n' $c; done
  for c in 1 2 3 4 5 6 7; do printf '1\t10\t%d\t0.0%d5\t0.03\t0.%d\t0.03\n' $c $c $c; done
} >"$n/frame-data.tsv"
"$tool" profnet "$n" >/dev/null
check "profnet: status 0" [ $? -eq 0 ]
check "profnet: header" [ "$(row "$n/summary.csv" 1)" = "step$(for c in 1 2 3 4 5 6 7; do printf ',area_%d_m2' $c; done)$(for c in 1 2 3 4 5 6 7; do printf ',floor_width_%d_m' $c; done),flow_4_lps,flow_7_lps,share_4_percent" ]
# Step 0: 0.5 L/s into each branch: 50 %. Step 10: 0.4 and 0.7: 36.36 %.
check "profnet: frame 0" [ "$(row "$n/summary.csv" 2)" = "0,0.01,0.02,0.03,0.04,0.05,0.06,0.07,0.02,0.02,0.02,0.02,0.02,0.02,0.02,0.5,0.5,50" ]
check "profnet: frame 1, the rows drawn last" [ "$(row "$n/summary.csv" 3)" = "10,0.015,0.025,0.035,0.045,0.055,0.065,0.075,0.03,0.03,0.03,0.03,0.03,0.03,0.03,0.4,0.7,36.36" ]
check "profnet: picture" png_ok "$n/summary.png"

# Without frame data: the state after step 0 and the last frame only.
m=$work/profnet-bare
mkdir "$m"
projekt "$m/primer17.inp" 1-2 2-3 3-4 4-5 5-6 6-7 4-8
printf '0.01\t0\n0.02\t0.005\n' >"$m/primer17zacetek1.dat"
printf '0.015\t0\n0.025\t0.005\n' >"$m/primer17curve1.dat"
touch "$m/ograje0.jpeg" "$m/ograje7.jpeg"
printf '  Link Results\n  <<< Link 1 >>>\n  JAN-01-2000 16:30:00      0.300     0.194     0.024       1.2     0.000\n' >"$m/primer17.rpt"
out=$("$tool" profnet "$m")
rc=$?
check "profnet without frame data: status 0 and a note" vse '[ $rc -eq 0 ]' 'grep -q "no frame-data.tsv" <<<"$out"' || echo "$out"
# Area 2 * (0.01 + 0.02) * 0.01 = 0.0006, floor (point 1) 0.04; last frame 7 = step 70.
check "profnet without frame data: step 0" [ "$(row "$m/summary.csv" 2)" = "0,0.0006,0.04,,," ]
check "profnet without frame data: last frame" [ "$(row "$m/summary.csv" 3)" = "70,0.0008,0.05,,," ]

# ------------------------------------------------------------ profchan
c=$work/profchan
mkdir "$c"
curves() {  # curves STEP Y1 Y2: two conduits of two points
  printf '[CURVES]\nC1 Shape 0 %s\nC1 0.005 %s\n\nC2 Shape 0 %s\nC2 0.005 %s\n\n[INFLOWS]\n' "$2" "$2" "$3" "$3" >"$c/primerfilm$1.inp"
}
curves 0 0.01 0.02
curves 5000 0.015 0.02
curves 10000 0.02 0.03
"$tool" profchan "$c" >/dev/null
check "profchan: status 0" [ $? -eq 0 ]
check "profchan: header" [ "$(row "$c/summary.csv" 1)" = "step,area_1_m2,area_2_m2,growth_1_m2,growth_2_m2" ]
check "profchan: first snapshot, no growth yet" [ "$(row "$c/summary.csv" 2)" = "0,0.0004,0.0008,," ]
check "profchan: growth to 5000" [ "$(row "$c/summary.csv" 3)" = "5000,0.0006,0.0008,0.0002,0" ]
check "profchan: growth to 10000" [ "$(row "$c/summary.csv" 4)" = "10000,0.0008,0.0012,0.0002,0.0004" ]
check "profchan: picture" png_ok "$c/summary.png"

# ------------------------------------------------------------ cases of their own
# The same run folders as a case of the user's would leave them: the title
# tells the case's own number, step count, step time and saving period.
o=$work/own-pipenet
mkdir "$o"
cp "$p"/primerfilm* "$p/osnutek202.svg" "$o/"
printf 'stFajla = 31\nstKorakov = 61\ntrajanjeKoraka = 600\n' >"$o/nastavitve.txt"
o=$work/own-profnet
mkdir "$o"
printf 'stFajla = 30\nstKorakov = 21\nnaKolikoKorakovSeShrani = 5\nfazaShranjevanja = 2\ntrajanjeKoraka = 60\n' >"$o/nastavitve.txt"
projekt "$o/primer30.inp" 1-2 2-3 2-4 3-5 4-5
{
  printf 'frame\tstep\tconduit\tarea_m2\tfloor_width_m\tflow_lps\tdepth_m\n'
  for k in 0 1; do for c in 1 2 3 4 5; do printf '%d\t%d\t%d\t0.0%d\t0.02\t0.%d\t0.02\n' $k $((2 + 5 * k)) $c $c $c; done; done
} >"$o/frame-data.tsv"
o=$work/own-channel
mkdir "$o"
printf 'stFajla = 32\nstKorakov = 3\n' >"$o/nastavitve.txt"
projekt "$o/primer32.inp" 1-2 2-3 3-4
{
  printf 'frame\tstep\tconduit\tarea_m2\tfloor_width_m\tflow_lps\tdepth_m\n'
  for c in 1 2 3; do printf '0\t0\t%d\t0.01\t0.02\t0.5\t0.02\n' $c; done
} >"$o/frame-data.tsv"
o=$work/own-profchan
mkdir "$o"
cp "$work/profchan"/primerfilm* "$o/"
printf 'stFajla = 40\nstKorakov = 10001\nnaKolikoKorakovSeShrani = 5000\ntrajanjeKoraka = 45\n' >"$o/nastavitve.txt"
starts() { [[ "$1" == "$2"* ]]; }
# driver  folder  title  CSV header (its start)
table=(
  pipenet own-pipenet "pipenet: the maze over the run (case 31, 61 steps, 600 s of dissolution per step; a snapshot every 30 steps)"
  "step,median_diameter_m"
  profnet own-profnet "profnet: the 5 conduits over the run (case 30, 21 steps, 60 s of dissolution per step; a frame every 5 steps)"
  "step,area_1_m2,area_2_m2,area_3_m2,area_4_m2,area_5_m2,floor_width_1_m,floor_width_2_m,floor_width_3_m,floor_width_4_m,floor_width_5_m,flow_2_lps,flow_3_lps,share_2_percent"
  profnet own-channel "profnet: the 3 conduits over the run (case 32, 3 steps, 50 s of dissolution per step; a frame every 10 steps)"
  "step,area_1_m2,area_2_m2,area_3_m2,floor_width_1_m,floor_width_2_m,floor_width_3_m"
  profchan own-profchan "profchan: growth of every conduit's section area between the kept snapshots (case 40, 10001 steps, 45 s of dissolution per step; a snapshot every 5000 steps)"
  "step,area_1_m2"
)
for ((j = 0; j < ${#table[@]}; j += 4)); do
  o=$work/${table[j + 1]}
  out=$("$tool" "${table[j]}" "$o")
  check "${table[j + 1]}: status 0" [ $? -eq 0 ]
  check "${table[j + 1]}: the title of its own case" grep -qxF "summary: title: ${table[j + 2]}" <<<"$out"
  check "${table[j + 1]}: CSV header" starts "$(row "$o/summary.csv" 1)" "${table[j + 3]}"
  check "${table[j + 1]}: picture" png_ok "$o/summary.png"
done
# The loop of its own: node 2, conduits 2 and 3 (0.2 and 0.3 L/s: 40 %), at
# its own saving steps 2 and 7.
check "own-profnet: the frames at steps 2 and 7" [ "$(cut -d, -f1 "$work/own-profnet/summary.csv" | tr '\n' ' ')" = "step 2 7 " ]
check "own-channel: no loop, no flow columns" [ "$(row "$work/own-channel/summary.csv" 1)" = "${table[11]}" ]
check "own-profnet: the split of its own loop" [ "$(row "$work/own-profnet/summary.csv" 3 | cut -d, -f12-)" = "0.2,0.3,40" ]
printf 'stFajla = 30\nnaKolikoKorakovSeShrani = 0\n' >"$work/own-profnet/nastavitve.txt"
out=$("$tool" profnet "$work/own-profnet")
rc=$?
check "bad settings: status 2, the file and the line named" \
  vse '[ $rc -eq 2 ]' 'grep -q "V vrstici 2 datoteke .*nastavitve.txt" <<<"$out"' || echo "$out"

# ------------------------------------------------------------ failures
mkdir "$work/empty"
for primer in pipenet profnet profchan; do
  "$tool" $primer "$work/empty" >/dev/null
  check "$primer: empty folder: status 1" [ $? -eq 1 ]
done
check "empty folder: nothing written" [ -z "$(ls -A "$work/empty")" ]
"$tool" --help | grep -q '^usage: summary'
st=("${PIPESTATUS[@]}")
check "--help: usage, status 0" vse '[ "${st[0]}" -eq 0 ]' '[ "${st[1]}" -eq 0 ]'
for args in "" "nocase" "pipenet $work/empty extra" "pipenet $work/nonexistent"; do
  "$tool" $args >/dev/null
  check "wrong command line '$args': status 2" [ $? -eq 2 ]
done
exit $((fails > 0))
