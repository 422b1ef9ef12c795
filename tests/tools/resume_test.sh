#!/usr/bin/env bash
# ./run --resume on a small case of each driver (maze, channel, network),
# with this build's drivers, viewers and engine (only the build and the
# package installer are stand-ins): a run stopped again and again at random
# steps, by turns with SIGKILL of its whole process tree (the engine too,
# wherever the step is: in the engine, the update, a snapshot or a frame)
# and with SIGTERM to ./run (the driver ends at the step boundary with
# status 75 and its journal names the next step), each time resumed with
# ./run --resume, some kills landing in the resume's own start, finishes
# byte-identical to the run without the stops: every file of the folder
# (snapshots, frames, film, summary) but run.json and the driver's log, the
# reports without their clock lines. The folder's own settings are back as
# they were.
#
#   resume_test.sh ROOT BIN     (ROOT: the source tree, BIN: the built programs)
set -u
src=$1
bin=$2
. "$(dirname "${BASH_SOURCE[0]}")/preskus.sh"
for t in gnuplot convert ffmpeg setsid; do
  command -v $t >/dev/null 2>&1 || { echo "$t is not installed: skipped"; exit 77; }
done

korenZaRun

malaMreza "$work/mala.txt"

# Every file of a run folder with its checksum: the folder's name as RUN,
# the reports' and EPS clock lines left out, run.json and the log aside.
manifest() {  # manifest FOLDER DRIVER
  local f
  (cd "$1" && find . -type f ! -name run.json ! -name "$2.log" | LC_ALL=C sort | while read -r f; do
    case $f in
      *.rpt | *rpt* | *.stanje[01]) grep -Ev '^  (Analysis begun on|Analysis ended on|Total elapsed time):' "$f" ;;
      *.eps) grep -v 'CreationDate' "$f" ;;
      *) sed "s|$1|RUN|g" "$f" ;;
    esac | sha256sum | awk -v f="${f#./}" '{ print $1 "  " f }'
  done)
}
korak() {  # korak FOLDER: the step the journal names (-1 before the first)
  local k
  k=$(awk -F' = ' '$1 == "naslednjiKorak" { print $2 }' "$1/dnevnikKorakov.txt" 2>/dev/null)
  echo "${k:--1}"
}

# family  driver  case  casegen options  lines of nastavitve.txt
table=(
  maze pipenet 41 "--rows 4 --cols 4" 'stKorakov = 40|naKolikoKorakovSeShrani = 4'
  channel profchan 42 "--conduits 4" 'stKorakov = 80|naKolikoKorakovSeShrani = 9|fazaShranjevanja = 2'
  network profnet 43 "--file $work/mala.txt" 'stKorakov = 80|naKolikoKorakovSeShrani = 7'
)
kills=20
# One driver's runs (the three drivers run at once, each in its own folders;
# the status tells whether a check failed).
preskusi() {  # preskusi J: the case of table row J
  local j=$1
  RANDOM=$((${RESUME_SEED:-$$} + j))
  family=${table[j]} driver=${table[j + 1]} st=${table[j + 2]} opts=${table[j + 3]} lines=${table[j + 4]}
  case=$work/$family
  # shellcheck disable=SC2086
  out=$("$bin/casegen" "$family" "$case" --case "$st" $opts 2>&1) || { check "$family: casegen" false; echo "$out"; return 1; }
  IFS='|' read -r -a edits <<<"$lines"
  for l in "${edits[@]}"; do
    sed -i "/^${l%% *} *=/d" "$case/nastavitve.txt"
    echo "$l" >>"$case/nastavitve.txt"
  done
  steps=$(awk -F' = ' '$1 == "stKorakov" { print $2 }' "$case/nastavitve.txt")

  # The run without stops.
  "$root/run" "$driver" --case "$case" --out "$work/ref-$driver" </dev/null >"$work/ref-$driver.txt" 2>&1
  check "$driver: the run without stops ends with status 0" [ $? -eq 0 ] || tail -n 20 "$work/ref-$driver.txt"
  ref=$(ls -d "$work/ref-$driver"/$driver-*)

  # The run with stops: each time a step a little on from the journal's
  # (0 or 1 step, so that some stops come in the resume's own start),
  # then a pause of up to 0.09 s inside the step.
  n=0 term=0 folder="" last=0 fault=""
  setsid "$root/run" "$driver" --case "$case" --out "$work/stop-$driver" </dev/null >"$work/stop-$driver.txt" 2>&1 &
  pid=$!
  while :; do
    if [ -z "$folder" ]; then
      while [ -z "$folder" ] && kill -0 "$pid" 2>/dev/null; do
        folder=$(ls -d "$work/stop-$driver"/$driver-* 2>/dev/null)
        sleep 0.02
      done
    fi
    if [ "$n" -ge "$kills" ]; then
      wait "$pid"
      last=$?
      break
    fi
    cilj=$(korak "$folder")
    [ "$cilj" -lt 0 ] && cilj=0
    cilj=$((cilj + RANDOM % 2))
    [ "$cilj" -ge "$steps" ] && cilj=$((steps - 1))
    while kill -0 "$pid" 2>/dev/null && [ "$(korak "$folder")" -lt "$cilj" ]; do sleep 0.01; done
    sleep "0.0$((RANDOM % 10))"
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      fault="the run ended (status $?) before stop $((n + 1))"
      break
    fi
    if ((n % 2 == 0)); then
      kill -KILL -- -"$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      # Nothing of the run lives on (the engine runs a moment at most).
      while pgrep -s "$pid" >/dev/null 2>&1; do sleep 0.01; done
    else
      loga=$(stat -c %s "$folder/$driver.log" 2>/dev/null || echo 0)
      kill -TERM "$pid"
      wait "$pid"
      s=$?
      term=$((term + 1))
      if [ "$s" -eq 0 ]; then
        last=0
        fault="the run ended (status 0) at stop $((n + 1)), before its $kills stops"
        break
      elif [ "$s" -ne 75 ]; then
        fault="SIGTERM $term ended ./run with status $s, not 75"
        break
      fi
      # A driver that was running says where it stopped: at the journal's step.
      z=$(tail -c "+$((loga + 1))" "$folder/$driver.log" | grep -a 'Ustavljeno pred korakom' | tail -n 1)
      [ -z "$z" ] || [ "$z" = "Ustavljeno pred korakom $(korak "$folder"); tek nadaljuje ./run --resume." ] ||
        { fault="SIGTERM $term: the log says \"$z\", the journal names step $(korak "$folder")"; break; }
    fi
    n=$((n + 1))
    [ -n "$folder" ] || { fault="no run folder after stop $n"; break; }
    setsid "$root/run" --resume "$folder" </dev/null >>"$work/stop-$driver.txt" 2>&1 &
    pid=$!
  done
  check "$driver: $kills stops ($term by SIGTERM with status 75), then a resume to the end${fault:+: $fault}" \
    vse '[ -z "$fault" ]' '[ "$n" -eq "$kills" ]' '[ "$last" -eq 0 ]' || tail -n 20 "$work/stop-$driver.txt"
  check "$driver: the folder's settings as the case's" cmp -s "$case/nastavitve.txt" "$folder/nastavitve.txt"
  manifest "$ref" "$driver" >"$work/ref-$driver.sha"
  manifest "$folder" "$driver" >"$work/stop-$driver.sha"
  check "$driver: every file ($(wc -l <"$work/ref-$driver.sha")) byte-identical to the run without stops" \
    cmp -s "$work/ref-$driver.sha" "$work/stop-$driver.sha" || diff "$work/ref-$driver.sha" "$work/stop-$driver.sha" | head
  [ -n "${RESUME_KEEP:-}" ] && cp -R "$ref" "$folder" "$RESUME_KEEP/"
  check "$driver: run.json records the resume and the steps done" \
    grep -q "\"stepsDone\": $steps" "$folder/run.json"
  return $((fails > 0))
}
pids=()
for ((j = 0; j < ${#table[@]}; j += 5)); do
  preskusi "$j" >"$work/preskus$j.txt" 2>&1 &
  pids+=($!)
done
for ((j = 0; j < ${#table[@]}; j += 5)); do
  wait "${pids[j / 5]}" || fails=$((fails + 1))
  cat "$work/preskus$j.txt"
done

# A folder that is no run, and a run that never began its steps.
"$root/run" --resume "$work/none" >"$work/none.txt" 2>&1
check "--resume of a missing folder: status 2" [ $? -eq 2 ]
mkdir -p "$work/half"
echo '{' >"$work/half/run.json"
echo '  "driver": "pipenet",' >>"$work/half/run.json"
"$root/run" --resume "$work/half" >"$work/half.txt" 2>&1
rc=$?
check "--resume of a run that had not begun its steps: status 2 and why" \
  vse '[ $rc -eq 2 ]' 'grep -q "had not begun its steps" "$work/half.txt"' || cat "$work/half.txt"
exit $((fails > 0))
