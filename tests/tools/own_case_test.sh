#!/usr/bin/env bash
# ./run DRIVER --case DIR on a case of each casegen family (maze, channel,
# network), with this build's drivers, viewers and engine and a few steps
# (stKorakov in the case's nastavitve.txt): the frames are stamped with the
# case's own steps and time, summary.png and summary.csv are made with the
# case's own number, step count and saving period in the title, and
# profnet keeps frame-data.tsv. Only the build and the package installer
# are stand-ins (the programs are this build's).
#
#   own_case_test.sh ROOT BIN     (ROOT: the source tree, BIN: the built programs)
set -u
src=$1
bin=$2
. "$(dirname "${BASH_SOURCE[0]}")/preskus.sh"
for t in gnuplot convert identify ffmpeg; do
  command -v $t >/dev/null 2>&1 || { echo "$t is not installed: skipped"; exit 77; }
done

korenZaRun

# A small network with one loop: node n2 is left by conduits k2 and k3.
malaMreza "$work/mala.txt"

# family  driver  case  casegen options  lines added to nastavitve.txt
#   frame name  frames  steps of the frames  summary's words for the case
table=(
  maze pipenet 41 "--rows 4 --cols 4" 'stKorakov = 7|naKolikoKorakovSeShrani = 3'
  slika.jpg 3 "0 3 6" "pipenet: the maze over the run (case 41, 7 steps, 300 s of dissolution per step; a snapshot every 3 steps)"
  channel profchan 42 "--conduits 4" 'stKorakov = 6|naKolikoKorakovSeShrani = 2|fazaShranjevanja = 1|trajanjeKoraka = 600'
  slika.jpg 3 "1 3 5" "profchan: growth of every conduit's section area between the kept snapshots (case 42, 6 steps, 600 s of dissolution per step; a snapshot every 2 steps)"
  network profnet 43 "--file $work/mala.txt" 'stKorakov = 7|naKolikoKorakovSeShrani = 3'
  ograje.jpeg 3 "0 3 6" "profnet: the 6 conduits over the run (case 43, 7 steps, 50 s of dissolution per step; a frame every 3 steps)"
)
for ((j = 0; j < ${#table[@]}; j += 9)); do
  family=${table[j]} driver=${table[j + 1]} st=${table[j + 2]} opts=${table[j + 3]} lines=${table[j + 4]}
  frame=${table[j + 5]} frames=${table[j + 6]} steps=${table[j + 7]} title=${table[j + 8]}
  case=$work/$family
  # shellcheck disable=SC2086
  out=$("$bin/casegen" "$family" "$case" --case "$st" $opts 2>&1) || { check "$family: casegen" false; echo "$out"; continue; }
  # The user's edits: the keys are set anew (a key set twice is an error).
  IFS='|' read -r -a edits <<<"$lines"
  for l in "${edits[@]}"; do
    k=${l%% *}
    sed -i "/^$k *=/d" "$case/nastavitve.txt"
    echo "$l" >>"$case/nastavitve.txt"
  done
  sleep 1    # a new run folder name (it holds the time to the second)
  "$root/run" "$driver" --case "$case" </dev/null >"$work/$family.txt" 2>&1
  rc=$?
  check "$family: ./run $driver --case: status 0" [ $rc -eq 0 ] || tail -n 30 "$work/$family.txt"
  folder=$(ls -dt "$root"/runs/$driver-* | head -n 1)
  name=${frame%.*} ext=.${frame#*.}
  last=$(awk -v s="$steps" 'BEGIN { n = split(s, a, " "); print a[n] }')
  stepsOf=$(awk -F' = ' '$1 == "stKorakov" { print $2 - 1 }' "$case/nastavitve.txt")
  # The frames: as many as the saving steps, each stamped.
  check "$family: $frames frames" vse '[ -e "$folder/$name$((frames - 1))$ext" ]' '[ ! -e "$folder/$name$frames$ext" ]'
  check "$family: every frame stamped" [ "$(for ((k = 0; k < frames; k++)); do identify -format '%c\n' "$folder/$name$k$ext"; done | sort -u)" = karst-stamp ]
  check "$family: the film tool stamped them all" grep -q "^film: stamped $frames frames of $driver" "$work/$family.txt"
  # What the stamps say: the saving steps of the case, its last step.
  listed=$(CASEGEN=$bin/casegen "$src/tools/stamp-frames" --list "$driver" "$folder" | cut -f2 | awk '{ print $4 }' | tr '\n' ' ')
  check "$family: the stamps tell the steps $steps" [ "$listed" = "$steps " ]
  check "$family: ... of $stepsOf" bash -c '[ "$(CASEGEN=$3 "$1" --list "$2" "$4" | cut -f2 | grep -c " of $5 ")" -eq "$6" ]' _ \
    "$src/tools/stamp-frames" "$driver" "$bin/casegen" "$folder" "$stepsOf" "$frames"
  # The summary: the picture, its title, the CSV at the case's own steps.
  check "$family: summary.png" bash -c '[ "$(head -c 4 "$1" | od -An -c | tr -d " ")" = "211PNG" ]' _ "$folder/summary.png"
  check "$family: the summary's title" grep -qxF "summary: title: $title" "$work/$family.txt"
  check "$family: summary.csv at the steps $steps" [ "$(tail -n +2 "$folder/summary.csv" | cut -d, -f1 | tr '\n' ' ')" = "$steps " ]
  check "$family: the film" [ -n "$(ls "$folder"/*.mp4 2>/dev/null)" ]
  if [ "$driver" = profnet ]; then
    check "$family: frame-data.tsv, 6 conduits at each of the steps $steps" \
      [ "$(tail -n +2 "$folder/frame-data.tsv" | cut -f2 | uniq -c | awk '{ printf "%s:%s ", $2, $1 }')" = "0:6 3:6 6:6 " ]
    check "$family: frame-data kept without a complaint" [ ! -e "$folder/frame-data.log" ]
    check "$family: the summary's loop: conduits 2 and 3 leave node 2" grep -q ',flow_2_lps,flow_3_lps,share_2_percent$' "$folder/summary.csv"
    check "$family: the final TeX figure of the last frame" [ -s "$folder/ograje$((frames - 1)).tex" ]
  fi
  [ "${KEEP_OWN_CASE:-0}" = 1 ] && cp -r "$folder" "${TMPDIR:-/tmp}/own-case-$family"
done
exit $((fails > 0))
