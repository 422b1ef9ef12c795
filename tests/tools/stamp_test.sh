#!/usr/bin/env bash
# Tests of the frame stamper (tools/stamp-frames): the text of every frame
# (step, dissolution time, the scale reached), that stamped frames differ from
# frame to frame in the band and not in the picture, that a second run leaves
# them alone, that a case of its own is told by its own settings, and the
# failures. CASEGEN names the casegen that reads a case's settings.
set -u
tool=$1
. "$(dirname "${BASH_SOURCE[0]}")/preskus.sh"
if ! command -v convert >/dev/null 2>&1 || ! command -v compare >/dev/null 2>&1; then
  echo "ImageMagick is not installed: skipped"
  exit 77
fi
# A frame: a grey picture with a black square, 320 x 240.
frame() { convert -size 320x240 xc:'#dddddd' -fill black -draw 'rectangle 100,80 200,160' -quality 95 "$1"; }
# Pixels that differ by more than 10 % between two pictures (or two crops).
differ() { compare -metric AE -fuzz 10% "$@" null: 2>&1 | sed 's/ .*//'; }

# ------------------------------------------------------------ pipenet
p=$work/pipenet
mkdir "$p"
for k in 0 1 2; do frame "$p/slika$k.jpg"; done
frame "$p/slika4.jpg"    # after a gap: not part of the series
cp "$p/slika0.jpg" "$work/original.jpg"
# Growth per step (m): frame 0 from 1e-6 to 3.2e-3 (31 ramp units of 1024);
# frame 1 up to 0.0512 (half of the ramp).
printf '0.0032\n1e-06\n0.0001\n' >"$p/hitrosti210.dat"
printf '0.01\n0.0512\n0\n' >"$p/hitrosti2130.dat"
printf '  Link Results\n  <<< Link 1 >>>\n  JAN-01-2000 01:30:00      -1.250     0.194     0.024       1.2     0.000\n  <<< Link 2 >>>\n  JAN-01-2000 01:30:00      0.500     0.194     0.024       1.2     0.000\n' >"$p/primerfilm0.rpt"

"$tool" --list pipenet "$p" >"$work/list.txt"
rc=$?
check "--list: status 0, three frames" vse '[ $rc -eq 0 ]' '[ "$(wc -l <"$work/list.txt")" -eq 3 ]'
IFS=$'\t' read -r k title caption stamped < <(sed -n 1p "$work/list.txt")
check "frame 0: step 0, 5 min of dissolution" [ "$title" = "pipenet   after step 0 of 1500   5 min of dissolution (300 s per step)" ]
check "frame 0: growth range, share of the ramp, largest flow" \
  [ "$caption" = "right: growth in this step 0.001 to 3.2 mm, 3.1 % of the colour ramp (red = 102.4 mm);   left: largest flow 1.25 L/s, drawn 2.25 px wide" ]
check "frame 0: not stamped yet" [ "$stamped" = no ]
IFS=$'\t' read -r k title caption stamped < <(sed -n 2p "$work/list.txt")
check "frame 1: step 30, 2.6 h" [ "$title" = "pipenet   after step 30 of 1500   2.6 h of dissolution (300 s per step)" ]
check "frame 1: half of the ramp, no report" [ "$caption" = "right: growth in this step 0 to 51.2 mm, 50 % of the colour ramp (red = 102.4 mm);   left: largest flow 0 L/s, drawn 2 px wide" ]
IFS=$'\t' read -r k title caption stamped < <(sed -n 3p "$work/list.txt")
check "frame 2: step 60 without a growth file says so" [ "$caption" = "no growth file hitrosti2160.dat" ]
check "--list changes nothing" cmp -s "$p/slika0.jpg" "$work/original.jpg"

out=$("$tool" pipenet "$p")
check "stamping: status 0" [ $? -eq 0 ]
check "stamping: count" grep -q "^film: stamped 3 frames of pipenet" <<<"$out"
check "stamped frame carries the mark" [ "$(identify -format '%c' "$p/slika0.jpg")" = karst-stamp ]
check "the band is added under the picture" [ "$(identify -format '%wx%h' "$p/slika0.jpg")" = 320x288 ]
check "all frames of a film keep one size" [ "$(identify -format '%wx%h\n' "$p"/slika[012].jpg | sort -u | wc -l)" -eq 1 ]
check "the frame after the gap is left alone" [ "$(identify -format '%wx%h' "$p/slika4.jpg")" = 320x240 ]
convert "$p/slika0.jpg" -crop 320x240+0+0 +repage "$work/top0.png"
check "the picture itself is unchanged" [ "$(differ "$work/top0.png" "$work/original.jpg")" = 0 ]
convert "$p/slika0.jpg" -crop 320x48+0+240 +repage "$work/band0.png"
convert "$p/slika1.jpg" -crop 320x48+0+240 +repage "$work/band1.png"
check "the band holds text" [ "$(convert "$work/band0.png" -threshold 50% -format '%[fx:mean<0.99]' info:)" = 1 ]
check "the text changes from frame to frame" [ "$(differ "$work/band0.png" "$work/band1.png")" -gt 20 ]
sum=$(md5sum "$p"/slika[012].jpg)
out=$("$tool" pipenet "$p")
check "a second run stamps nothing again" \
  vse '[ "$(md5sum "$p"/slika[012].jpg)" = "$sum" ]' 'grep -q "stamped 0 frames.*(3 stamped before)" <<<"$out"' || echo "$out"
check "no temporary files left" [ -z "$(ls -A "$p" | grep '^\.stamp')" ]

# ------------------------------------------------------------ profnet
# A project file of conduits (number FROM TO ...), with their sections.
projekt() {  # projekt FILE FROM-TO...
  local f=$1 k=0 p
  shift
  {
    echo "[CONDUITS]"
    echo ";;Name From To Length Roughness InOffset OutOffset InitFlow MaxFlow"
    for p in "$@"; do k=$((k + 1)); echo "$k ${p%-*} ${p#*-} 100 0.02 0 0 0 0"; done
    echo
    echo "[XSECTIONS]"
    for ((j = 1; j <= k; j++)); do echo "$j CUSTOM 2 C$j 0 0 1"; done
  } >"$f"
}
n=$work/profnet
mkdir "$n"
# The loop of primer17: node 4 is left by conduits 4 (to 5) and 7 (to 8).
projekt "$n/primer17.inp" 1-2 2-3 3-4 4-5 5-6 6-7 4-8
frame "$n/ograje0.jpeg"
frame "$n/ograje1.jpeg"
{
  printf 'frame\tstep\tconduit\tarea_m2\tfloor_width_m\tflow_lps\tdepth_m\n'
  for c in 1 2 3 4 5 6 7; do printf '1\t10\t%d\t0.01\t0.02\t0.%d\t0.0%d\n' $c $c $c; done
} >"$n/frame-data.tsv"
"$tool" --list profnet "$n" >"$work/list.txt"
IFS=$'\t' read -r k title caption stamped < <(sed -n 1p "$work/list.txt")
check "profnet frame 0: 50 s" [ "$title" = "profnet   after step 0 of 500   50 s of dissolution (50 s per step)" ]
check "profnet frame 0 without data: what the drawing means" grep -q "^grey: after step 0; blue: the water at the depth the report gives its conduit" <<<"$caption"
IFS=$'\t' read -r k title caption stamped < <(sed -n 2p "$work/list.txt")
check "profnet frame 1: step 10, 9 min" [ "$title" = "profnet   after step 10 of 500   9 min of dissolution (50 s per step)" ]
check "profnet frame 1: depths and the split of the loop" \
  [ "$caption" = "engine depth 1.0 to 7.0 cm, the water drawn at it;   loop at node 4: conduit 4 takes 36 %, conduit 7 64 % of 1.1 L/s" ]

# A case of its own (primer30): its saving steps (2, 7, 12, ...), its step
# count and time, its loop (node 2, left by conduits 2 and 3).
o=$work/own-profnet
mkdir "$o"
printf 'stFajla = 30\nstKorakov = 21\nnaKolikoKorakovSeShrani = 5\nfazaShranjevanja = 2\ntrajanjeKoraka = 60\n' >"$o/nastavitve.txt"
projekt "$o/primer30.inp" 1-2 2-3 2-4 3-5 4-5
frame "$o/ograje0.jpeg"
frame "$o/ograje1.jpeg"
{
  printf 'frame\tstep\tconduit\tarea_m2\tfloor_width_m\tflow_lps\tdepth_m\n'
  for c in 1 2 3 4 5; do printf '1\t7\t%d\t0.01\t0.02\t0.%d\t0.0%d\n' $c $c $c; done
} >"$o/frame-data.tsv"
"$tool" --list profnet "$o" >"$work/list.txt"
IFS=$'\t' read -r k title caption stamped < <(sed -n 2p "$work/list.txt")
check "own profnet case, frame 1: step 2 + 5, of 20, 8 min at 60 s a step" [ "$title" = "profnet   after step 7 of 20   8 min of dissolution (60 s per step)" ]
check "own profnet case, frame 1: the split of its own loop" \
  [ "$caption" = "engine depth 1.0 to 5.0 cm, the water drawn at it;   loop at node 2: conduit 2 takes 40 %, conduit 3 60 % of 0.5 L/s" ]
# A channel has no loop: no split in the caption.
projekt "$o/primer30.inp" 1-2 2-3 3-4 4-5 5-6
"$tool" --list profnet "$o" >"$work/list.txt"
IFS=$'\t' read -r k title caption stamped < <(sed -n 2p "$work/list.txt")
check "own profnet case without a loop: no split" [ "$caption" = "engine depth 1.0 to 5.0 cm, the water drawn at it" ]

# A maze of its own (primer31): its growth files, its saving steps, netreel's
# scales of its settings (red at 1024 / 5000 m, 2 + 0.4 px per L/s).
o=$work/own-pipenet
mkdir "$o"
printf 'stFajla = 31\nstKorakov = 9\nnaKolikoKorakovSeShrani = 4\nfazaShranjevanja = 1\ntrajanjeKoraka = 1800\nfaktorHitrosti = 5000\nfaktorPretoka = 0.4\n' >"$o/nastavitve.txt"
for k in 0 1 2 3; do frame "$o/slika$k.jpg"; done
printf '0.1024\n0.0512\n' >"$o/hitrosti315.dat"
cp "$p/primerfilm0.rpt" "$o/primerfilm5.rpt"
"$tool" --list pipenet "$o" >"$work/list.txt"
IFS=$'\t' read -r k title caption stamped < <(sed -n 2p "$work/list.txt")
check "own maze, frame 1: step 1 + 4, of 8, 3.0 h at 1800 s a step" [ "$title" = "pipenet   after step 5 of 8   3.0 h of dissolution (1800 s per step)" ]
check "own maze, frame 1: its growth file against its own ramp and line widths" \
  [ "$caption" = "right: growth in this step 51.2 to 102 mm, 50 % of the colour ramp (red = 204.8 mm);   left: largest flow 1.25 L/s, drawn 2.5 px wide" ]
IFS=$'\t' read -r k title caption stamped < <(sed -n 1p "$work/list.txt")
check "own maze, frame 0: step 1, its own growth file name" [ "$caption" = "no growth file hitrosti311.dat" ]
check "own maze: four frames" [ "$(wc -l <"$work/list.txt")" -eq 4 ]
printf 'stFajla = 31\nstKorakov = 9 steps\n' >"$o/nastavitve.txt"
out=$("$tool" pipenet "$o")
rc=$?
check "own maze, bad settings: status 2, the file and the line named" \
  vse '[ $rc -eq 2 ]' 'grep -q "V vrstici 2 datoteke .*nastavitve.txt" <<<"$out"' || echo "$out"
check "own maze, bad settings: no frame stamped" [ "$(identify -format '%c' "$o/slika1.jpg")" != karst-stamp ]

# ------------------------------------------------------------ profchan
c=$work/profchan
mkdir "$c"
frame "$c/slika0.jpg"
frame "$c/slika1.jpg"
printf '  Link Results\n  <<< Link 1 >>>\n  JAN-01-2000 16:30:00      0.500     0.194     0.012       1.2     0.000\n  <<< Link 2 >>>\n  JAN-01-2000 16:30:00      0.500     0.194     0.034       1.2     0.000\n' >"$c/primerfilm5000.rpt"
"$tool" --list profchan "$c" >"$work/list.txt"
IFS=$'\t' read -r k title caption stamped < <(sed -n 2p "$work/list.txt")
check "profchan frame 1: step 5000, 5.21 days" [ "$title" = "profchan   after step 5000 of 15000   5.21 days of dissolution (90 s per step)" ]
check "profchan frame 1: depth range" [ "$caption" = "water 1.2 to 3.4 cm deep in the 2 conduits (engine report of the step)" ]

# ------------------------------------------------------------ failures
mkdir "$work/empty"
out=$("$tool" pipenet "$work/empty")
rc=$?
check "no frames: status 0, nothing stamped" vse '[ $rc -eq 0 ]' 'grep -q "stamped 0 frames" <<<"$out"' || echo "$out"
printf 'not a jpeg' >"$work/empty/slika0.jpg"
out=$("$tool" pipenet "$work/empty")
rc=$?
check "a broken frame: status 1 and named" vse '[ $rc -eq 1 ]' 'grep -q "cannot stamp .*slika0.jpg" <<<"$out"' || echo "$out"
check "a broken frame is left as it was" [ "$(cat "$work/empty/slika0.jpg")" = "not a jpeg" ]
# Broken frames among good ones (stamped side by side): the good ones are
# stamped, the broken ones named in frame order and left as they were.
m=$work/mixed
mkdir "$m"
for k in 0 2 4 5; do frame "$m/slika$k.jpg"; done
for k in 1 3; do printf 'not a jpeg' >"$m/slika$k.jpg"; done
out=$("$tool" pipenet "$m")
check "broken frames among good ones: status 1" [ $? -eq 1 ]
check "... both named, in frame order" [ "$(grep -o 'cannot stamp [^:]*' <<<"$out" | sed 's|.*/||')" = $'slika1.jpg\nslika3.jpg' ]
check "... the other four stamped" grep -q "stamped 4 frames of pipenet" <<<"$out"
check "... each of them carries the mark" [ "$(identify -format '%c\n' "$m"/slika[0245].jpg | sort -u)" = karst-stamp ]
check "... the broken ones left as they were" [ "$(cat "$m/slika1.jpg" "$m/slika3.jpg")" = "not a jpegnot a jpeg" ]
check "... no temporary files left" [ -z "$(ls -A "$m" | grep '^\.stamp')" ]
out=$(PATH=/nonexistent "$BASH" "$tool" pipenet "$p")
rc=$?
check "no ImageMagick: status 3" vse '[ $rc -eq 3 ]' 'grep -q "ImageMagick" <<<"$out"' || echo "$out"
"$tool" --help | grep -q '^usage: stamp-frames'
st=("${PIPESTATUS[@]}")
check "--help: usage, status 0" vse '[ "${st[0]}" -eq 0 ]' '[ "${st[1]}" -eq 0 ]'
for args in "" "nocase" "pipenet $p extra" "pipenet $work/nonexistent"; do
  "$tool" $args >/dev/null
  check "wrong command line '$args': status 2" [ $? -eq 2 ]
done
exit $((fails > 0))
