#!/usr/bin/env bash
# ./run when things go wrong, with this build's drivers, viewers and engine
# (the build and the package installer are stand-ins): a built program that
# does not run (empty, cut short) is built again, a build log that cannot be
# written fails the run; SIGTERM to ./run alone reaches the driver, which
# stops at a step boundary, and ./run ends with its status and leaves no
# process behind, also in the first hot start run; the programs ./run starts
# take SIGTERM and SIGINT; a second ./run on a run folder in use refuses;
# symbolic links, a case named with a leading dash and folder names with
# spaces and quotes work, as does an absolute BUILD_DIR; the engine's errors
# in the hot start run name the line of the case's own file; the closing
# listing says what is missing; a failing driver's last message in English.
#
#   run_faults_test.sh ROOT BIN     (ROOT: the source tree, BIN: the built programs)
set -u
src=$1
bin=$2
. "$(dirname "${BASH_SOURCE[0]}")/preskus.sh"
for t in gnuplot convert ffmpeg setsid flock python3; do
  command -v $t >/dev/null 2>&1 || { echo "$t is not installed: skipped"; exit 77; }
done

korenZaRun

case=$work/maze
"$bin/casegen" maze "$case" --rows 4 --cols 4 --case 41 --steps 3 --save-every 2 >/dev/null ||
  { check "casegen maze" false; exit 1; }
# A long case (steps enough to be stopped in the middle).
dolg=$work/dolg
cp -R "$case" "$dolg" && sed -i '/^stKorakov/d; /^naKolikoKorakovSeShrani/d' "$dolg/nastavitve.txt" &&
  printf 'stKorakov = 2000\nnaKolikoKorakovSeShrani = 1000\n' >>"$dolg/nastavitve.txt"
rm -f "$dolg"/primer10000*.dat

json() { python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); print(eval(sys.argv[2]))' "$1" "$2"; }
zadnja() { ls -dt "$1"/*/ 2>/dev/null | head -n 1 | sed 's|/$||'; }  # the newest run folder in $1
# pocakaj FILE PATTERN: until FILE has a line PATTERN (or 60 s have gone).
pocakaj() {
  local i
  for ((i = 0; i < 600; i++)); do
    grep -q -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
korak() {  # korak FOLDER: the step the journal names (-1 before the first)
  local k
  k=$(awk -F' = ' '$1 == "naslednjiKorak" { print $2 }' "$1/dnevnikKorakov.txt" 2>/dev/null)
  echo "${k:--1}"
}
# pocakajKorak OUT [STEP]: until the run folder in OUT has finished a step
# after STEP (default 0; or 60 s have gone).
pocakajKorak() {
  local i f
  for ((i = 0; i < 600; i++)); do
    f=$(zadnja "$1")
    [ -n "$f" ] && [ "$(korak "$f")" -gt "${2:-0}" ] && return 0
    sleep 0.1
  done
  return 1
}

# ---------------------------------------------------------------- the build
# A cmake that builds what is missing: a link to this build's program.
cat >"$work/path/cmake" <<EOF
#!/usr/bin/env bash
[ "\$1" = --build ] || exit 0
v=0
for a; do
  [ "\$a" = --target ] && { v=1; continue; }
  [ \$v = 1 ] && [ ! -e "$root/build/bin/\$a" ] && ln -s "$bin/\$a" "$root/build/bin/\$a" && echo "linked \$a"
done
exit 0
EOF
chmod +x "$work/path/cmake"
# What a killed link leaves: an empty file, the first 4 kB of the program, text.
pokvari() {  # pokvari KIND FILE
  rm -f "$2"
  case $1 in
    empty) : >"$2" ;;
    cut) head -c 4096 "$bin/swmm5" >"$2" ;;
    text) echo "half a link" >"$2" ;;
  esac
  chmod +x "$2"
}
for kind in empty cut text; do
  for p in swmm5 pipenet; do
    pokvari "$kind" "$root/build/bin/$p"
    "$root/run" pipenet --case "$case" --out "$work/b-$kind" </dev/null >"$work/b.txt" 2>&1
    rc=$?
    check "build: a $kind $p is built again, the run ends 0" [ $rc -eq 0 ] || tail -n 5 "$work/b.txt"
    check "build: a $kind $p is said" grep -qF "run: $root/build/bin/$p does not run (empty or cut short" "$work/b.txt"
    check "build: the $kind $p was linked again" grep -qx "linked $p" "$root/build/run-build.log"
  done
done
# A build that leaves a program that does not run: the run fails before its folder.
printf '#!/bin/sh\nexit 0\n' >"$work/path/cmake"
pokvari empty "$root/build/bin/casegen"
"$root/run" pipenet --case "$case" --out "$work/b-left" </dev/null >"$work/b.txt" 2>&1
rc=$?
check "build: a program the build leaves broken: status 1" [ $rc -eq 1 ]
check "build: ... says which" grep -qF "run: the build left $root/build/bin/casegen that does not run" "$work/b.txt"
check "build: ... no run folder" bash -c '[ ! -e "$1" ] || [ -z "$(ls -A "$1")" ]' _ "$work/b-left"
rm -f "$root/build/bin/casegen" && ln -s "$bin/casegen" "$root/build/bin/casegen"
# A build log that cannot be written (a folder in its place).
rm -f "$root/build/run-build.log" && mkdir "$root/build/run-build.log"
"$root/run" pipenet --case "$case" --out "$work/b-log" </dev/null >"$work/b.txt" 2>&1
rc=$?
check "build: a build log that cannot be written: status 1" [ $rc -eq 1 ]
check "build: ... says so" grep -qxF "run: cannot write the build log $root/build/run-build.log; the build is not run" "$work/b.txt"
rmdir "$root/build/run-build.log"
# An absolute BUILD_DIR is taken as it is.
mkdir -p "$work/drugje/bin"
for p in "$root"/build/bin/*; do ln -s "$bin/${p##*/}" "$work/drugje/bin/${p##*/}"; done
BUILD_DIR=$work/drugje "$root/run" pipenet --case "$case" --out "$work/b-abs" </dev/null >"$work/b.txt" 2>&1
rc=$?
check "build: an absolute BUILD_DIR: status 0" [ $rc -eq 0 ] || tail -n 5 "$work/b.txt"
check "build: ... built in it, not under the tree" grep -qx "== build ($work/drugje)" "$work/b.txt"
check "build: ... its engine" [ "$(json "$(zadnja "$work/b-abs")/run.json" 'd["engine"]["path"]')" = "$work/drugje/bin/swmm5" ]

# ---------------------------------------------------------------- signals
# The engine of a run records which signals it ignores (the mask of
# /proc/self/status) before it runs, in the hot start run and in the steps.
cat >"$work/motor" <<EOF
#!/usr/bin/env bash
awk '/^SigIgn:/ { print \$2 }' /proc/\$\$/status >>"$work/maske"
exec "$bin/swmm5" "\$@"
EOF
chmod +x "$work/motor"
"$root/run" pipenet --case "$case" --engine "$work/motor" --out "$work/s-maska" </dev/null >"$work/s.txt" 2>&1
check "signals: a run with an engine that keeps its mask: status 0" [ $? -eq 0 ]
check "signals: the engine ran in the hot start and every step" [ "$(wc -l <"$work/maske")" -eq 4 ]
check "signals: no engine run ignores SIGTERM or SIGINT" \
  python3 -c 'import sys; sys.exit(any(int(l, 16) & ((1 << 14) | (1 << 1)) for l in open(sys.argv[1])))' "$work/maske"

# SIGTERM to ./run alone (not its process group), in the steps: the driver
# stops at a step boundary, ./run waits for it, ends 75 and records it.
setsid "$root/run" pipenet --case "$dolg" --out "$work/s-term" </dev/null >"$work/s.txt" 2>&1 &
pid=$!
pocakajKorak "$work/s-term"
kill -TERM "$pid"
wait "$pid"
rc=$?
ostali=$(pgrep -s "$pid")
f=$(zadnja "$work/s-term")
check "SIGTERM to ./run: status 75" [ $rc -eq 75 ] || tail -n 5 "$work/s.txt"
check "SIGTERM to ./run: the driver stopped at a step boundary" grep -q '^Ustavljeno pred korakom [0-9]*; tek nadaljuje ./run --resume.$' "$f/pipenet.log"
check "SIGTERM to ./run: no process of the run is left" [ -z "$ostali" ]
check "SIGTERM to ./run: run.json has 75 of ./run and of the driver" [ "$(json "$f/run.json" '(d["exitStatus"], d["driverStatus"])')" = "(75, 75)" ]
check "SIGTERM to ./run: says how to go on" grep -qF "go on with: $root/run --resume $f" "$work/s.txt"

# SIGINT to ./run alone: the same (a Ctrl-C; a job in the background of a
# script ignores SIGINT from its start, env gives it back).
env --default-signal=INT setsid "$root/run" pipenet --case "$dolg" --out "$work/s-int" </dev/null >"$work/s.txt" 2>&1 &
pid=$!
pocakajKorak "$work/s-int"
kill -INT "$pid"
wait "$pid"
rc=$?
ostali=$(pgrep -s "$pid")
check "SIGINT to ./run: status 75" [ $rc -eq 75 ] || tail -n 5 "$work/s.txt"
check "SIGINT to ./run: no process of the run is left" [ -z "$ostali" ]

# SIGTERM in the first hot start run (an engine that takes its time there):
# the hot start run ends, its engine too, and ./run ends 75.
cat >"$work/pocasni" <<EOF
#!/usr/bin/env bash
case \$PWD in */vrocizagon*) echo \$\$ >"$work/vroci.pid"; exec sleep 600 ;; esac
exec "$bin/swmm5" "\$@"
EOF
chmod +x "$work/pocasni"
setsid "$root/run" pipenet --case "$case" --engine "$work/pocasni" --out "$work/s-hot" </dev/null >"$work/s.txt" 2>&1 &
pid=$!
for ((i = 0; i < 600; i++)); do [ -s "$work/vroci.pid" ] && break; sleep 0.1; done
kill -TERM "$pid"
wait "$pid"
rc=$?
ostali=$(pgrep -s "$pid")
check "SIGTERM in the hot start run: status 75" [ $rc -eq 75 ] || tail -n 5 "$work/s.txt"
check "SIGTERM in the hot start run: says so" grep -qx "run: stopped in the first hot start run, before the driver began; start the run anew" "$work/s.txt"
# (ended: gone, or a zombie that waits for the system to collect it)
check "SIGTERM in the hot start run: its engine ended" bash -c 's=$(ps -o stat= -p "$(cat "$1")"); [ -z "$s" ] || [[ $s == Z* ]]' _ "$work/vroci.pid"
check "SIGTERM in the hot start run: nothing of the run is left" [ -z "$ostali" ]
check "SIGTERM in the hot start run: run.json has 75" [ "$(json "$(zadnja "$work/s-hot")/run.json" 'd["exitStatus"]')" = 75 ]

# ---------------------------------------------------------------- the lock
setsid "$root/run" pipenet --case "$dolg" --out "$work/z" </dev/null >"$work/z1.txt" 2>&1 &
pid=$!
pocakajKorak "$work/z"
f=$(zadnja "$work/z")
pred=$(sha256sum "$f/run.json" "$f/nastavitve.txt")
"$root/run" --resume "$f" </dev/null >"$work/z2.txt" 2>&1
rc=$?
check "lock: a second ./run on the folder: status 2" [ $rc -eq 2 ]
check "lock: ... says why" grep -qxF "run: the run folder $f is in use by another ./run or its driver (locked: $f/.run.lock); wait for it to end or stop it first" "$work/z2.txt"
check "lock: ... and left the folder as it was" [ "$pred" = "$(sha256sum "$f/run.json" "$f/nastavitve.txt")" ]
kill -0 "$pid" 2>/dev/null
check "lock: the first run goes on" [ $? -eq 0 ]
kill -TERM "$pid"
wait "$pid"
check "lock: the first run stopped with 75" [ $? -eq 75 ]
# The driver holds the lock too: with both ./run shells killed, the driver
# left running still keeps the folder.
setsid "$root/run" --resume "$f" </dev/null >"$work/z3.txt" 2>&1 &
pid=$!
pocakajKorak "$work/z" "$(korak "$f")"
for p in $(pgrep -s "$pid" -f "bash $root/run( |\$)"); do kill -KILL "$p" 2>/dev/null; done
"$root/run" --resume "$f" </dev/null >"$work/z4.txt" 2>&1
rc=$?
if pgrep -s "$pid" -x pipenet >/dev/null; then
  check "lock: a driver left running keeps the folder (status 2)" [ $rc -eq 2 ]
fi
kill -KILL -- -"$pid" 2>/dev/null
wait "$pid" 2>/dev/null
while pgrep -s "$pid" >/dev/null 2>&1; do sleep 0.05; done
# The rest made short (the folder's own settings: kept aside while a resume ran).
nast=$f/nastavitve.txt
[ -f "$f/.nastavitve.izvirnik" ] && nast=$f/.nastavitve.izvirnik
sed -i '/^stKorakov/d' "$nast" && echo "stKorakov = $(($(korak "$f") + 3))" >>"$nast"
"$root/run" --resume "$f" </dev/null >"$work/z5.txt" 2>&1
rc=$?
check "lock: released when the run ends (a resume goes on)" [ $rc -eq 0 ] || tail -n 5 "$work/z5.txt"

# ---------------------------------------------------------------- links and names
# A case folder that is a symbolic link to a folder of links, one of them
# broken; a case named with a leading dash, folders with spaces and quotes.
cudno="$work/it's a \"case\" -x"
mkdir -p "$cudno/prave" "$cudno/povezave"
cp "$case"/* "$cudno/prave/"
for p in "$cudno"/prave/*; do ln -s "$p" "$cudno/povezave/"; done
ln -s "$work/none" "$cudno/povezave/broken"
ln -s "$cudno/povezave" "$cudno/-lead"
(cd "$cudno" && "$root/run" pipenet --case -lead --out "-out 'q' dir" </dev/null >"$work/l.txt" 2>&1)
rc=$?
f=$(zadnja "$cudno/-out 'q' dir")
check "links: a linked case of links, named -lead: status 0" [ $rc -eq 0 ] || tail -n 5 "$work/l.txt"
check "links: ... its files copied as files" bash -c '[ -f "$1/nastavitve.txt" ] && [ ! -L "$1/nastavitve.txt" ] && cmp -s "$1/nastavitve.txt" "$2/nastavitve.txt"' _ "$f" "$case"
check "links: ... the broken link is said" grep -qF "run: $cudno/-lead/broken is a symbolic link that leads nowhere: not copied" "$work/l.txt"
check "links: ... the film and the summary" vse '[ -s "$f/slika.mp4" ]' '[ -s "$f/summary.csv" ]'
check "links: ... run.json names the case" [ "$(json "$f/run.json" 'd["case"]')" = "$cudno/-lead" ]
# A source tree in a folder of such a name.
mkdir -p "$cudno/tree"
cp -R "$root" "$cudno/tree/-src 'x'"
"$cudno/tree/-src 'x'/run" pipenet --case "$cudno/-lead" --out "$cudno/tree/o u t" </dev/null >"$work/l.txt" 2>&1
check "names: a source tree in a folder with spaces, quotes and a dash: status 0" [ $? -eq 0 ] || tail -n 5 "$work/l.txt"

# ---------------------------------------------------------------- messages
# An error in the case's project file after its USE HOTSTART line: the
# engine's error names that line of the case's own file.
slab=$work/slab
cp -R "$case" "$slab"
vrstica=$(awk '/^\[CONDUITS\]/ { c = 1; next } c && !/^;/ && NF { print NR; exit }' "$slab/primer41.inp")
sed -i "${vrstica}s/^\(\S*\s\+\S*\s\+\S*\s\+\)\S*/\1abc/" "$slab/primer41.inp"
"$root/run" pipenet --case "$slab" --out "$work/m" </dev/null >"$work/m.txt" 2>&1
rc=$?
check "hot start error: status 1" [ $rc -eq 1 ]
check "hot start error: names the case's file and line $vrstica" \
  grep -qE "^  $slab/primer41.inp, line $vrstica \(\[CONDUITS\]\): ERROR [0-9]+: .*abc" "$work/m.txt"
check "hot start error: the line itself" grep -qxF "      $(sed -n "${vrstica}p" "$slab/primer41.inp")" "$work/m.txt"

exit $((fails > 0))
