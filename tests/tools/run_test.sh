#!/usr/bin/env bash
# ./run end to end with stand-ins: a copy of the script and its helpers in a
# temporary tree, with a fake build (cmake does nothing; the driver, engine and
# viewer are small scripts) so that only run's own work is tested: the
# progress line on a terminal (a pseudo-terminal made by script) and on a
# pipe, the phase messages, the film tool that stamps the frames before it
# encodes, the log, the status, and the command line.
#
#   run_test.sh ROOT     (ROOT: the source tree)
set -u
src=$1
. "$(dirname "${BASH_SOURCE[0]}")/preskus.sh"
command -v script >/dev/null 2>&1 || { echo "script (util-linux) is not installed: skipped"; exit 77; }

root=$work/root
mkdir -p "$root/tools" "$root/cases/primer17" "$root/build/bin" "$work/path"
cp "$src/run" "$root/run"
for t in progress stamp-frames summary frame-data avidemux; do cp "$src/tools/$t" "$root/tools/$t"; done
printf '#!/bin/sh\nexit 0\n' >"$root/tools/install-deps"
printf '#!/bin/sh\nexit 0\n' >"$work/path/cmake"
echo "case file" >"$root/cases/primer17/primer17.inp"
for p in swmm5 curvedump casegen; do printf '#!/bin/sh\nexit 0\n' >"$root/build/bin/$p"; done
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
check "run folder: profnet's frame data keeper in front of gnuplot" \
  bash -c '! command -v gnuplot >/dev/null || grep -q frame-data "$1/bin/gnuplot"' _ "$folder"

# On a pipe: one line per tenth, nothing rewritten.
sleep 1    # a new run folder name (it holds the time to the second)
"$root/run" profnet </dev/null >"$work/pipe.txt" 2>&1
check "pipe: status 0" [ $? -eq 0 ]
check "pipe: no carriage return or escape" bash -c '! grep -q $'"'"'[\r\033]'"'"' "$1"' _ "$work/pipe.txt"
check "pipe: step 0 and each tenth once" [ "$(grep -c '^step ' "$work/pipe.txt")" -eq 11 ]
check "pipe: what follows the last step" grep -qx 'all steps done; gnuplot draws the final TeX figure (ograje50.tex), then the film is made' "$work/pipe.txt"

# A driver that fails: its status and the end of its log.
printf '#!/bin/sh\necho 0\necho "Ne morem odpreti: primer17.dat"\nexit 1\n' >"$root/build/bin/profnet"
sleep 1
"$root/run" profnet </dev/null >"$work/fail.txt" 2>&1
check "failing driver: its status" [ $? -eq 1 ]
check "failing driver: the end of its log shown" grep -q '^Ne morem odpreti: primer17.dat' "$work/fail.txt"

# The command line.
for args in "--help" "-h" "profnet --help"; do
  out=$("$root/run" $args)
  check "'$args': status 0 and usage" [ $? -eq 0 ] && grep -q '^usage: ./run CASE' <<<"$out"
done
for args in "" "nocase" "profnet --engine" "profnet --bad"; do
  "$root/run" $args >/dev/null
  check "wrong command line '$args': status 2" [ $? -eq 2 ]
done
check "--help and wrong command lines made no run folder" [ "$(ls -d "$root"/runs/* | wc -l)" -eq 3 ]
exit $((fails > 0))
