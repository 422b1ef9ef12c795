#!/usr/bin/env bash
# ./run --out DIR and run.json, with this build's drivers, viewers and
# engine (only the build and the package installer are stand-ins): ten
# runs of a small maze started at once into one folder each end with status
# 0 in a folder of its own, and each folder's run.json tells the command,
# the settings in effect (defaults too), the engine and its sha256, the
# start and the end, the status and the steps done. KARST_RUNS is the
# default of --out; a folder --out cannot use ends the run before anything
# is made.
#
#   run_record_test.sh ROOT BIN     (ROOT: the source tree, BIN: the built programs)
set -u
src=$1
bin=$2
. "$(dirname "${BASH_SOURCE[0]}")/preskus.sh"
for t in gnuplot convert ffmpeg python3; do
  command -v $t >/dev/null 2>&1 || { echo "$t is not installed: skipped"; exit 77; }
done

korenZaRun

case=$work/maze
"$bin/casegen" maze "$case" --rows 4 --cols 4 --case 41 --steps 3 --save-every 2 >/dev/null ||
  { check "casegen maze" false; exit 1; }
echo "trajanjeKoraka = 200" >>"$case/nastavitve.txt"
# The lines of the two settings the file gives, as casegen wrote it and as we added to it.
lineSteps=$(grep -n '^stKorakov = ' "$case/nastavitve.txt" | cut -d: -f1)
lineTime=$(grep -n '^trajanjeKoraka = 200' "$case/nastavitve.txt" | cut -d: -f1)

# json FILE EXPRESSION: EXPRESSION of the parsed file (d) printed by python.
json() { python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); print(eval(sys.argv[2]))' "$1" "$2"; }

# Ten at once, into one folder (given as a relative path).
cd "$work" || exit 1
pids=()
for ((i = 0; i < 10; i++)); do
  "$root/run" pipenet --case maze --out many </dev/null >"$work/many$i.txt" 2>&1 &
  pids+=($!)
done
for ((i = 0; i < 10; i++)); do
  wait "${pids[i]}"
  rc=$?
  check "run $i of ten at once: status 0" [ $rc -eq 0 ] || tail -n 20 "$work/many$i.txt"
done
mapfile -t folders < <(ls -d "$work"/many/pipenet-*)
check "ten run folders" [ ${#folders[@]} -eq 10 ]
check "... each named by one run" [ "$(grep -h '^== run folder ' "$work"/many*.txt | sort -u | wc -l)" -eq 10 ]
check "... named DRIVER-DATE-TIME-N" bash -c 'for f; do [[ ${f##*/} =~ ^pipenet-[0-9]{8}-[0-9]{6}-[0-9]+$ ]] || exit 1; done' _ "${folders[@]}"
sha=$(sha256sum "$bin/swmm5" | cut -d' ' -f1)
for f in "${folders[@]}"; do
  n=${f##*/}
  check "$n: the film and the summary" vse '[ -s "$f/slika.mp4" ]' '[ -s "$f/summary.csv" ]'
  check "$n: run.json is JSON" python3 -m json.tool "$f/run.json" /dev/null
  check "$n: status 0, 3 of 3 steps" [ "$(json "$f/run.json" '(d["exitStatus"], d["driverStatus"], d["stepsDone"], d["stepsPlanned"])')" = "(0, 0, 3, 3)" ]
  check "$n: the command" [ "$(json "$f/run.json" 'd["command"][1:]')" = "['pipenet', '--case', 'maze', '--out', 'many']" ]
  check "$n: the folder ran from" [ "$(json "$f/run.json" 'd["workingDirectory"]')" = "$work" ]
  check "$n: the settings: given, default, counted" [ "$(json "$f/run.json" '[(d["settings"][k]["value"], d["settings"][k]["source"]) for k in ("stKorakov", "trajanjeKoraka", "faktorSirine", "posnetkov", "kanalov")]')" = \
    "[(3, 'nastavitve.txt, line $lineSteps'), (200, 'nastavitve.txt, line $lineTime'), (30, 'default'), (2, 'saving steps of the run'), (24, 'primer41.inp')]" ]
  check "$n: the engine and its sha256" [ "$(json "$f/run.json" 'd["engine"]["path"] + " " + d["engine"]["sha256"]')" = "$root/build/bin/swmm5 $sha" ]
  check "$n: its own folder, the case" [ "$(json "$f/run.json" 'd["folder"] + " " + d["case"]')" = "$f $case" ]
  check "$n: start and end" python3 -c 'import json, sys, datetime as t
d = json.load(open(sys.argv[1])); p = lambda s: t.datetime.strptime(s, "%Y-%m-%dT%H:%M:%SZ")
sys.exit(not (p(d["start"]) <= p(d["end"]) and d["seconds"] >= 0 and d["machine"]["host"] and d["machine"]["cpus"] >= 1))' "$f/run.json"
  check "$n: no commit outside a git tree" [ "$(json "$f/run.json" '(d["commit"], d["clean"])')" = "(None, None)" ]
done

# KARST_RUNS is the default; --out wins over it.
KARST_RUNS=$work/env "$root/run" pipenet --case "$case" </dev/null >"$work/env.txt" 2>&1
check "KARST_RUNS: status 0" [ $? -eq 0 ]
check "KARST_RUNS: the run folder is there" [ "$(ls -d "$work"/env/pipenet-*/run.json | wc -l)" -eq 1 ]
KARST_RUNS=$work/env "$root/run" pipenet --case "$case" --out "$work/given" </dev/null >"$work/given.txt" 2>&1
check "--out over KARST_RUNS" [ "$(ls -d "$work"/env/pipenet-* | wc -l)$(ls -d "$work"/given/pipenet-*/run.json | wc -l)" = 11 ]
check "no runs/ in the tree" [ ! -e "$root/runs" ]

# A git tree: the commit, and whether the tree was clean.
if command -v git >/dev/null 2>&1; then
  (cd "$root" && git init -q && git add -A && git -c user.name=t -c user.email=t@t commit -qm t) >/dev/null 2>&1
  head=$(git -C "$root" rev-parse HEAD)
  "$root/run" pipenet --case "$case" --out "$work/git" </dev/null >/dev/null 2>&1
  f=$(ls -d "$work"/git/pipenet-*)
  check "git: the commit, clean" [ "$(json "$f/run.json" '(d["commit"], d["clean"])')" = "('$head', True)" ]
  echo "# changed" >>"$root/tools/summary"
  "$root/run" pipenet --case "$case" --out "$work/git2" </dev/null >/dev/null 2>&1
  f=$(ls -d "$work"/git2/pipenet-*)
  check "git: the commit, not clean" [ "$(json "$f/run.json" '(d["commit"], d["clean"])')" = "('$head', False)" ]
fi

# A run stopped by SIGTERM (to all its processes, as a batch scheduler sends
# it): the driver ends at a step boundary, status 75, and the record says so.
printf 'stKorakov = 400\n' >"$work/long.txt"
cp -r "$case" "$work/long" && sed -i '/^stKorakov/d' "$work/long/nastavitve.txt" && cat "$work/long.txt" >>"$work/long/nastavitve.txt"
rm -f "$work/long/primer1000041.dat"
setsid "$root/run" pipenet --case "$work/long" --out "$work/killed" </dev/null >"$work/killed.txt" 2>&1 &
pid=$!
for ((i = 0; i < 300; i++)); do
  grep -q '^step 1' "$work/killed.txt" 2>/dev/null && break
  sleep 0.1
done
kill -TERM -- -"$pid"
wait "$pid"
rc=$?
f=$(ls -d "$work"/killed/pipenet-*)
[ $rc -eq 75 ] || { echo "     status $rc:"; tail -n 5 "$work/killed.txt"; }
check "SIGTERM: status 75" [ $rc -eq 75 ]
check "SIGTERM: run.json has status 75, an end and fewer steps" python3 -c 'import json, sys
d = json.load(open(sys.argv[1])); sys.exit(not (d["exitStatus"] == 75 and d["end"] and 0 < d["stepsDone"] < 400))' "$f/run.json"

# A folder that cannot take run folders: nothing is run.
touch "$work/file"
"$root/run" pipenet --case "$case" --out "$work/file/x" </dev/null >"$work/bad.txt" 2>&1
check "--out under a file: status 2" [ $? -eq 2 ]
check "--out under a file: the message" grep -qx "run: cannot make run folders in $work/file/x" "$work/bad.txt"
"$root/run" pipenet --case "$case" --out </dev/null >/dev/null 2>&1
check "--out without a folder: status 2" [ $? -eq 2 ]
exit $((fails > 0))
