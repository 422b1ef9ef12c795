#!/usr/bin/env bash
# End-to-end run of one driver on its case with our engine, in a temporary
# folder, for the driver's full number of steps:
#
#   e2e.sh profnet|profchan|pipenet BIN_DIR SOURCE_DIR
#
# checks the frames, snapshots and film the run leaves and prints the figures
# that show the walls grew. Status 77 (skipped) when gnuplot, ImageMagick or
# ffmpeg is missing.
set -u
driver=$1
bin=$2
src=$3
here=$(cd "$(dirname "$0")" && pwd)

for tool in gnuplot convert ffmpeg ffprobe; do
  if ! command -v $tool >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (tools/install-deps installs it)"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/e2e-$driver.XXXXXX")
keep=${E2E_KEEP:-0}
[ "$keep" = 1 ] || trap 'rm -rf "$work"' EXIT
fails=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; fails=$((fails + 1)); fi
}
frames_in() { ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$1" 2>/dev/null; }
jpeg() { [ -s "$1" ] && [ "$(head -c 3 "$1" | od -An -tx1 | tr -d ' \n')" = ffd8ff ]; }
all_jpeg() {  # all_jpeg PREFIX SUFFIX FROM TO
  local n
  for ((n = $3; n <= $4; n++)); do jpeg "$1$n$2" || { echo "     missing or not a JPEG: $1$n$2"; return 1; }; done
}
all_files() {  # all_files PREFIX SUFFIX FROM TO STEP
  local n
  for ((n = $3; n <= $4; n += $5)); do [ -s "$1$n$2" ] || { echo "     missing: $1$n$2"; return 1; }; done
}
case $driver in
  profnet) primer=primer17 ;;
  profchan) primer=primer12 ;;
  pipenet) primer=primer21 ;;
  *) echo "unknown driver $driver"; exit 2 ;;
esac

cp "$src/cases/$primer"/* "$work/"
[ "$driver" = pipenet ] && "$bin/casegen" matrix21 "$work" >/dev/null
cp "$bin/swmm5" "$bin/$driver" "$work/"
# The first hot start file, as ./run makes it.
"$bin/casegen" "hotstart${primer#primer}" "$work" --engine "$work/swmm5" >/dev/null ||
  { echo "cannot write the first hot start file"; exit 1; }
cp "$work/hotstart${primer#primer}" "$work/hotstart${primer#primer}.prvi"
case $driver in
  profnet) cp "$bin/curvedump" "$work/" ;;
  profchan) cp "$bin/meshreel" "$work/" ;;
  pipenet) cp "$bin/netreel" "$work/" ;;
esac
mkdir "$work/bin"
cp "$src/tools/avidemux" "$work/bin/"
export PATH="$work/bin:$PATH"
cd "$work" || exit 1

t0=$(date +%s)
./"$driver" >"$driver.log" 2>&1
status=$?
t1=$(date +%s)
echo "$driver: status $status after $((t1 - t0)) s"
check "$driver ends with status 0" [ "$status" -eq 0 ]
check "no step failed the wet-fraction balance" bash -c "! grep -q 'Izdale so te' '$driver.log'"
# Every run went on from the one before: the driver kept [FILES] and the
# engine's last run left its state.
hot=hotstart${primer#primer}
check "the project file still reads and writes $hot" \
  bash -c "grep -qx 'USE HOTSTART $hot' $primer.inp && grep -qx 'SAVE HOTSTART $hot' $primer.inp"
check "the last run left $hot, not the first one" bash -c "[ -s $hot ] && ! cmp -s $hot $hot.prvi"
# The engine's last run must still carry the water through the network.
err=$(awk '/Continuity Error/ { print $NF; exit }' "$primer.rpt")
echo "flow continuity error of the last engine run: ${err:-none} %"
check "the last engine run keeps its water (continuity error within 5 %)" \
  awk -v e="${err:-x}" 'BEGIN { exit !(e ~ /^-?[0-9.]+$/ && e + 0 < 5 && e + 0 > -5) }'

case $driver in
  profnet)
    check "501 steps printed" bash -c "grep -cE '^[0-9]+($|[.][.][.]|[A-Za-z])' profnet.log | grep -qx 501"
    check "frames ograje0.jpeg to ograje50.jpeg" all_jpeg ograje .jpeg 0 50
    check "no frame 51" [ ! -e ograje51.jpeg ]
    check "final TeX picture ograje50.tex" [ -s ograje50.tex ]
    check "selection files name frame 50" grep -q 'ograje50.jpeg' imedatoteke.gnuplot
    check "22 curve files" all_files primer17curve .dat 1 22 1
    check "film of 51 frames" [ "$(frames_in ograje.mp4)" = 51 ]
    # Section growth: the widest point of the lower 5 cm (where the water
    # runs) and the largest growth of any section point, start against end.
    read -r w0 w1 dmax <<<"$(awk -f "$here/rast.awk" "$src/cases/primer17/primer17.inp" primer17.inp)"
    echo "widest point of the lower 5 cm of all sections: $w0 mm at the start, $w1 mm after step 500"
    echo "largest width growth of a section point over the run: $dmax mm"
    check "the sections grew by more than 5 mm" awk -v d="$dmax" 'BEGIN { exit !(d > 5) }'
    ;;
  profchan)
    check "15001 steps printed" bash -c "grep -cE '^[0-9]+($|[.][.][.]|[A-Za-z])' profchan.log | grep -qx 15001"
    for i in 0 5000 10000 15000; do
      check "snapshot $i" [ -s primerfilm$i.inp ] && [ -s primerfilm$i.rpt ]
    done
    check "frames slika0.jpg to slika3.jpg" all_jpeg slika .jpg 0 3
    check "TeX frames" all_files izpisograje .tex 0 3 1
    check "film of 4 frames" [ "$(frames_in slika.mp4)" = 4 ]
    # Growth in the last 5000 steps: the widths of snapshot 15000 against 10000.
    grown=$(paste <(awk '/^\[CURVES\]/{f=1;next} /^\[/{f=0} f&&NF>=3{print (NF>=4)?$4:$3}' primerfilm10000.inp) \
      <(awk '/^\[CURVES\]/{f=1;next} /^\[/{f=0} f&&NF>=3{print (NF>=4)?$4:$3}' primerfilm15000.inp) |
      awk '{ d = 2000 * ($2 - $1); if (d > m) m = d; s += d; n++ } END { printf "%.3f %.3f", m, s / n }')
    echo "steps 10000-15000: largest width growth ${grown% *} mm, mean ${grown#* } mm per profile point"
    check "walls still grow between steps 10000 and 15000" awk -v g="${grown% *}" 'BEGIN { exit !(g > 0.1) }'
    ;;
  pipenet)
    check "1501 steps printed" bash -c "grep -cE '^[0-9]+($|[.][.][.]|[A-Za-z])' pipenet.log | grep -qx 1501"
    check "51 project snapshots" all_files primerfilm .inp 0 1500 30
    check "51 report snapshots" all_files primerfilm .rpt 0 1500 30
    check "51 growth snapshots" all_files hitrosti21 .dat 0 1500 30
    check "restart backups" [ -s hotstart21backupzarestart ] && [ -s primer21vmes.inpbackupzarestart ]
    check "frames slika0.jpg to slika50.jpg" all_jpeg slika .jpg 0 50
    check "102 SVG pictures" [ "$(ls slikafilm*.svg | wc -l)" -eq 102 ]
    check "flow table of 52 lines" [ "$(wc -l <tabeliranipretok.dat)" -eq 52 ]
    check "film of 51 frames" [ "$(frames_in slika.mp4)" = 51 ]
    # Diameters at the start and the end: a preferred path widens most.
    d() { awk '/^\[XSECTIONS\]/{f=1;next} /^\[/{f=0} f && NF>=7 && $1 !~ /^;/ {print $3}' "$1" | sort -g; }
    d "$src/cases/primer21/primer21.inp" >d0
    d primer21.inp >d1
    stats() { awk '{ a[NR] = $1 } END { printf "median %.1f mm, largest %.1f mm", 1000 * a[int((NR + 1) / 2)], 1000 * a[NR] }' "$1"; }
    echo "diameters at the start: $(stats d0); after step 1500: $(stats d1)"
    growth=$(paste <(awk '/^\[XSECTIONS\]/{f=1;next} /^\[/{f=0} f && NF>=7 && $1 !~ /^;/ {print $3}' "$src/cases/primer21/primer21.inp") \
      <(awk '/^\[XSECTIONS\]/{f=1;next} /^\[/{f=0} f && NF>=7 && $1 !~ /^;/ {print $3}' primer21.inp) |
      awk '{ print 1000 * ($2 - $1) }' | sort -g | awk '{ a[NR] = $1 } END { printf "%.2f %.2f %.2f", a[1], a[int((NR + 1) / 2)], a[NR] }')
    read -r gmin gmed gmax <<<"$growth"
    echo "diameter growth over the run: least $gmin mm, median $gmed mm, most $gmax mm"
    check "growth is far from uniform (most > 3 x median)" awk -v m="$gmed" -v x="$gmax" 'BEGIN { exit !(x > 3 * m && x > 1) }'
    ;;
esac

# Every file the run leaves, byte for byte, against the record of the shipped
# case (tests/e2e/DRIVER.sha256): a change that alters any result shows here.
# The programs themselves, the film (encoder output) and the clock lines of
# the reports and of gnuplot's EPS are left out; the logs name the run's
# folder as RUN. E2E_RECORD=1 writes the record instead (after a change
# that is meant to alter the results).
manifest() {
  local f
  find . -type f ! -path './bin/*' ! -name '*.mp4' ! -name swmm5 ! -name "$driver" \
    ! -name curvedump ! -name meshreel ! -name netreel ! -name manifest.now | LC_ALL=C sort | while read -r f; do
    case $f in
      *.rpt | *rpt) grep -Ev '^  (Analysis begun on|Analysis ended on|Total elapsed time):' "$f" | sha256sum ;;
      *.eps) grep -v 'CreationDate' "$f" | sha256sum ;;
      *.log) sed "s|$work|RUN|g" "$f" | sha256sum ;;
      *) sha256sum <"$f" ;;
    esac | awk -v f="${f#./}" '{ print $1 "  " f }'
  done
}
record=$here/$driver.sha256
if [ "${E2E_RECORD:-0}" = 1 ]; then
  manifest >"$record" && echo "recorded $(wc -l <"$record") files in $record"
elif [ -f "$record" ]; then
  manifest >manifest.now
  if cmp -s "$record" manifest.now; then
    check "all $(wc -l <"$record") files byte-identical to the shipped case's record" true
  else
    diff "$record" manifest.now | head -n 20
    check "all files byte-identical to the shipped case's record ($record)" false
  fi
  rm -f manifest.now
fi

[ "$keep" = 1 ] && echo "kept: $work"
exit $((fails > 0))
