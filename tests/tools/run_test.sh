#!/usr/bin/env bash
# ./run end to end with stand-ins: a copy of the script and its helpers in a
# temporary tree, with a fake build (cmake does nothing; the driver, engine and
# viewer are small scripts) so that only run's own work is tested: the
# progress line on a terminal (a pseudo-terminal made by script) and on a
# pipe, the phase messages, the film tool that stamps the frames before it
# encodes, the log, the status, and the command line. casegen's settings
# verb is the real one (the case's settings are read through it).
#
#   run_test.sh ROOT BIN     (ROOT: the source tree, BIN: the built programs)
set -u
src=$1
realbin=$2
. "$(dirname "${BASH_SOURCE[0]}")/preskus.sh"
command -v script >/dev/null 2>&1 || { echo "script (util-linux) is not installed: skipped"; exit 77; }

root=$work/root
mkdir -p "$root/tools" "$root/cases/primer17" "$root/build/bin" "$work/path"
cp "$src/run" "$root/run"
for t in progress stamp-frames summary frame-data avidemux primer.sh log-key; do cp "$src/tools/$t" "$root/tools/$t"; done
printf '#!/bin/sh\nexit 0\n' >"$root/tools/install-deps"
printf '#!/bin/sh\nexit 0\n' >"$work/path/cmake"
echo "case file" >"$root/cases/primer17/primer17.inp"
for p in swmm5 curvedump; do printf '#!/bin/sh\nexit 0\n' >"$root/build/bin/$p"; done
# casegen: its settings verb is the real one; everything else is recorded
# in casegen.args.
printf '#!/bin/sh\n[ "$1" = settings ] && exec %q "$@"\necho "$*" >>"%s"\nexit 0\n' "$realbin/casegen" "$work/casegen.args" >"$root/build/bin/casegen"
# The driver: 501 step lines with the engine's message on them, a message of
# the viewer in between, two frames, then the film tool as profnet calls it.
cat >"$root/build/bin/profnet" <<'EOF'
#!/usr/bin/env bash
for ((i = 0; i <= 500; i++)); do
  echo "$i... our SWMM 5 engine: primer17.inp"
  [ $((i % 100)) = 0 ] && echo "ja pa delam!Napol not!"
done
if command -v convert >/dev/null 2>&1; then
  convert -size 64x48 xc:white ograje0.jpeg
  convert -size 64x48 xc:white ograje1.jpeg
fi
avidemux ograje0.jpeg --fps 5
exit 0
EOF
chmod +x "$root/run" "$root/tools"/* "$work/path/cmake" "$root/build/bin"/*
export PATH="$work/path:$PATH"

# On a terminal.
script -qec "'$root/run' profnet" /dev/null >"$work/tty.raw" 2>&1
rc=$?
check "terminal: status 0" [ $rc -eq 0 ]
tr -d '\n' <"$work/tty.raw" | tr '\r' '\n' | sed 's/\x1b\[K//g' | grep '^step' >"$work/tty.txt"
check "terminal: the line is rewritten after every step" [ "$(wc -l <"$work/tty.txt")" -eq 501 ]
check "terminal: each rewrite clears the rest of the line" [ "$(grep -o $'\x1b\\[K' "$work/tty.raw" | wc -l)" -eq 501 ]
check "terminal: step 0 already has a measured estimate" grep -Eqx 'step 0 of 500  \(0%, [0-9]+ s\)  (about [0-9][^()]* to go|under a second to go) \([0-9][^()]* per step\)' <(head -n 1 "$work/tty.txt")
check "terminal: no estimate of 0 s" bash -c '! grep -q "about 0 s" "$1"' _ "$work/tty.txt"
check "terminal: the last step says done" grep -Eq '^step 500 of 500  \(100%, [0-9]+ s\)  done' <(tail -n 1 "$work/tty.txt")
tr -d '\r' <"$work/tty.raw" >"$work/tty.lines"
check "terminal: what follows the last step" grep -qx 'all steps done; gnuplot draws the final TeX figure (ograje50.tex), then the film is made' "$work/tty.lines"
check "terminal: the film tool says it stamps, then encodes" \
  bash -c 'grep -n "^film: stamping the frames" "$1" | head -1 | cut -d: -f1 > "$1.a"; grep -n "^film: encoding the frames" "$1" | cut -d: -f1 > "$1.b"; [ -s "$1.a" ] && [ "$(cat "$1.a")" -lt "$(cat "$1.b")" ]' _ "$work/tty.lines"
check "terminal: the driver's status" grep -q '^profnet ended with status 0 after' "$work/tty.lines"
folder=$(ls -d "$root"/runs/profnet-* | head -n 1)
check "run folder: the driver's whole output in the log" [ "$(grep -c '^[0-9]*\.\.\. our SWMM 5 engine' "$folder/profnet.log")" -eq 501 ]
check "run folder: the case files" [ "$(cat "$folder/primer17.inp")" = "case file" ]
if command -v convert >/dev/null 2>&1; then
  check "run folder: the frames are stamped before the film" [ "$(identify -format '%c' "$folder/ograje1.jpeg")" = karst-stamp ]
fi
check "run folder: profnet's curvedump keeps the frame data after the real one" \
  bash -c 'grep -q "bin/curvedump" "$1/curvedump" && grep -q frame-data "$1/curvedump" && [ -x "$1/bin/curvedump" ]' _ "$folder"
check "run folder: no stand-in gnuplot" [ ! -e "$folder/bin/gnuplot" ]

# On a pipe: one line per tenth, nothing rewritten.
sleep 1    # a new run folder name (it holds the time to the second)
"$root/run" profnet </dev/null >"$work/pipe.txt" 2>&1
check "pipe: status 0" [ $? -eq 0 ]
check "pipe: no carriage return or escape" bash -c '! grep -q $'"'"'[\r\033]'"'"' "$1"' _ "$work/pipe.txt"
check "pipe: step 0 and each tenth once" [ "$(grep -c '^step ' "$work/pipe.txt")" -eq 11 ]
check "pipe: what follows the last step" grep -qx 'all steps done; gnuplot draws the final TeX figure (ograje50.tex), then the film is made' "$work/pipe.txt"
check "pipe: the closing key of the log in English" bash -c 'grep -A20 -x "== the lines of profnet.log, in English" "$1" | grep -q "Sem pa ne pride!  .*harmless"' _ "$work/pipe.txt"

# A driver that fails: its status and the end of its log.
printf '#!/bin/sh\necho 0\necho "Ne morem odpreti: primer17.dat"\nexit 1\n' >"$root/build/bin/profnet"
sleep 1
"$root/run" profnet </dev/null >"$work/fail.txt" 2>&1
check "failing driver: its status" [ $? -eq 1 ]
check "failing driver: the end of its log shown" grep -q '^Ne morem odpreti: primer17.dat' "$work/fail.txt"
check "failing driver: its last message in English" \
  bash -c 'grep -A2 -x "the driver'"'"'s last message:" "$1" | grep -qx "    in English: cannot open the file primer17.dat"' _ "$work/fail.txt"
# A driver that fails and says nothing: ./run says so.
printf '#!/bin/sh\nexit 1\n' >"$root/build/bin/profnet"
sleep 1
"$root/run" profnet </dev/null >"$work/fail.txt" 2>&1
check "silent failing driver: its status" [ $? -eq 1 ]
check "silent failing driver: said" grep -qx 'run: profnet ended with status 1 without a message' "$work/fail.txt"

# The command line.
for args in "--help" "-h" "profnet --help"; do
  out=$("$root/run" $args)
  rc=$?
  check "'$args': status 0 and usage" vse '[ $rc -eq 0 ]' 'grep -q "^usage: ./run CASE" <<<"$out"'
done
for args in "" "nocase" "profnet --engine" "profnet --bad"; do
  "$root/run" $args >/dev/null
  check "wrong command line '$args': status 2" [ $? -eq 2 ]
done
check "--help and wrong command lines made no run folder" [ "$(ls -d "$root"/runs/* | wc -l)" -eq 4 ]
# A case folder of the user's (--case DIR).
check "--help tells of --case" bash -c '"$1" --help | grep -q -- "--case DIR"' _ "$root/run"
own=$work/own
mkdir -p "$own/sub"
bad() {  # bad DESCRIPTION MESSAGE ARGS...: status 2, the message, no run folder
  local what=$1 msg=$2
  shift 2
  local before out rc
  before=$(ls -d "$root"/runs/* | wc -l)
  out=$("$root/run" "$@" 2>&1)
  rc=$?
  check "--case, $what: status 2" [ $rc -eq 2 ]
  check "--case, $what: says so" grep -qF -- "$msg" <<<"$out"
  check "--case, $what: no run folder" [ "$(ls -d "$root"/runs/* | wc -l)" -eq "$before" ]
}
bad "no such folder" "run: the case folder $work/none does not exist" profnet --case "$work/none"
bad "no value" "usage: ./run CASE" profnet --case
bad "no project file" "has no primer17.inp (stFajla = 17)" profnet --case "$own"
printf '# settings\nstFajla = 30   # the case\n' >"$own/nastavitve.txt"
echo "case 17" >"$own/primer17.inp"
bad "no project file of its case number" "has no primer30.inp (stFajla = 30)" profnet --case "$own"
printf 'stFajla = 30\nstKorakov = 1e3\n' >"$own/nastavitve.txt"
echo "case 30" >"$own/primer30.inp"
bad "a step count that is not a whole number" "V vrstici 2 datoteke $own/nastavitve.txt ni celega števila za stKorakov: stKorakov = 1e3" profnet --case "$own"
printf 'stFajla = $(touch\n' >"$own/nastavitve.txt"
bad "a case number that is a command" "V vrstici 1 datoteke $own/nastavitve.txt ni celega števila za stFajla: stFajla = \$(touch" profnet --case "$own"

# A whole run of the user's case with 11 steps: its files in the run folder,
# the hot start of its number, the progress over its steps, the film tool
# that stamps, the summary of its folder.
printf 'stFajla = 30\nstKorakov = 11   # steps\n' >"$own/nastavitve.txt"
echo "sub" >"$own/sub/x"
printf '%s\n' '#!/usr/bin/env bash' 'for ((i = 0; i <= 10; i++)); do echo "$i"; done' \
  'avidemux ograje0.jpeg --fps 5' 'exit 0' >"$root/build/bin/profnet"
chmod +x "$root/build/bin/profnet"
sleep 1
"$root/run" profnet --case "$own" </dev/null >"$work/own.txt" 2>&1
check "--case run: status 0" [ $? -eq 0 ]
folder=$(ls -dt "$root"/runs/profnet-* | head -n 1)
check "--case run: the case's files in the run folder" [ "$(cat "$folder/primer30.inp")" = "case 30" ]
check "--case run: its settings file too" grep -q '^stFajla = 30' "$folder/nastavitve.txt"
check "--case run: not its subfolders" [ ! -e "$folder/sub" ]
check "--case run: the first hot start file of case 30" grep -qx "hotstart30 $folder --engine $folder/swmm5" "$work/casegen.args"
check "--case run: the progress counts its 11 steps" grep -q '^step 10 of 10  (100%' "$work/own.txt"
check "--case run: names the case folder" grep -qF "case folder $own (primer30, 11 steps)" "$work/own.txt"
check "--case run: the film tool stamps, then encodes" bash -c 'grep -q "film: stamping" "$1" && grep -q "film: encoding" "$1"' _ "$work/own.txt"
check "--case run: the listing says there are no frames" grep -qx 'frames (JPEG)    none' "$work/own.txt"
check "--case run: ... and lists nothing else as frames" bash -c '! grep -E "^frames \(JPEG\) +[0-9]" "$1"' _ "$work/own.txt"
check "--case run: the summary of its folder (that has no frames)" grep -q "^summary: no profnet frame data or curves in $folder" "$work/own.txt"
check "--case run: its last frame in the final TeX figure's name" grep -qx 'all steps done; gnuplot draws the final TeX figure (ograje1.tex), then the film is made' "$work/own.txt"
check "--case run: the shipped case is untouched" [ "$(cat "$root/cases/primer17/primer17.inp")" = "case file" ]

# pipenet's inflow matrix: casegen matrix on the run folder when the case
# folder has none.
printf 'stFajla = 31\nstKorakov = 3\n' >"$own/nastavitve.txt"
echo "maze" >"$own/primer31.inp"
printf '%s\n' '#!/usr/bin/env bash' 'for ((i = 0; i <= 2; i++)); do echo "$i"; done' >"$root/build/bin/pipenet"
for p in netreel netreel_osnutek; do printf '#!/bin/sh\nexit 0\n' >"$root/build/bin/$p"; done
chmod +x "$root/build/bin/pipenet" "$root/build/bin/netreel" "$root/build/bin/netreel_osnutek"
: >"$work/casegen.args"
sleep 1
"$root/run" pipenet --case "$own" </dev/null >"$work/own2.txt" 2>&1
check "--case pipenet: status 0" [ $? -eq 0 ]
folder=$(ls -dt "$root"/runs/pipenet-* | head -n 1)
check "--case pipenet: the matrix from the run folder" grep -qx "matrix $folder" "$work/casegen.args"
check "--case pipenet: then the hot start of case 31" grep -qx "hotstart31 $folder --engine $folder/swmm5" "$work/casegen.args"
exit $((fails > 0))
