#!/usr/bin/env bash
# Tests of the progress line (tools/progress): one line per tenth of the run
# on a pipe, one line rewritten in place on a terminal (a pseudo-terminal made
# by script), a measured estimate from the first line on when the driver's
# start is given (none before a rate exists when it is not), the text after
# the last step, the film messages passed through, and the command line.
set -u
tool=$1
. "$(dirname "${BASH_SOURCE[0]}")/preskus.sh"
[ -n "${KEEP:-}" ] && trap - EXIT && echo "$work"

# A driver of 100 steps whose output looks like the real ones: the engine's
# message on the step's line, other messages in between. A pause of a little
# over a second after step 2 makes a rate measurable (the clock counts whole
# seconds); what is checked is only the text, never a duration.
{
  for i in $(seq 0 99); do
    echo "$i... our SWMM 5 engine: primer17.inp"
    echo "ja pa delam!Napol not!"
  done
  echo "film: stamping the frames"
  echo "avidemux: film of 51 pictures"
  echo "12.5 is no step line"
} >"$work/driver.sh.out" 2>/dev/null
cat >"$work/driver.sh" <<EOF
#!/usr/bin/env bash
while IFS= read -r l; do printf '%s\n' "\$l"; case \$l in "2..."*) sleep 1.2 ;; esac; done <"$work/driver.sh.out"
EOF
chmod +x "$work/driver.sh"

# On a pipe: the first step, every further tenth, the last step.
"$work/driver.sh" | "$tool" 100 --after "all steps done; netreel draws" >"$work/pipe.txt"
mapfile -t lines <"$work/pipe.txt"
check "pipe: 11 progress lines, the text after, 2 film lines" [ ${#lines[@]} -eq 14 ]
check "pipe: first line is step 0 with the estimate pending" \
  grep -qx 'step 0 of 99  (1%, [0-9]* s)  time to go: estimate pending (no rate yet)' <<<"${lines[0]}"
check "pipe: no estimate of 0 s at the start" bash -c '! grep -q "about 0 s" "$1"' _ "$work/pipe.txt"
check "pipe: a tenth of the run later, an estimate from the rate" \
  grep -Eqx 'step 9 of 99  \(10%, [0-9]+ s\)  (about [0-9]+ s|under a second) to go \([0-9.]+ (ms|s) per step\)' <<<"${lines[1]}"
check "pipe: step 0 and each tenth once" [ "$(grep -c '^step ' "$work/pipe.txt")" -eq 11 ]
check "pipe: the last step says done" grep -Eqx 'step 99 of 99  \(100%, [0-9]+ s\)  done' <<<"${lines[10]}"
check "pipe: the text after the last step" [ "${lines[11]}" = "all steps done; netreel draws" ]
check "pipe: film messages passed through" \
  vse '[ "${lines[12]}" = "film: stamping the frames" ]' '[ "${lines[13]}" = "avidemux: film of 51 pictures" ]'
check "pipe: no carriage return or escape" bash -c '! grep -q $'"'"'[\r\033]'"'"' "$1"' _ "$work/pipe.txt"

# On a terminal: every step rewrites the same line.
script -qec "'$work/driver.sh' | '$tool' 100 --since $(($(date +%s) - 3725)) --after 'all steps done'" /dev/null >"$work/tty.raw"
rc=$?
check "tty: status 0" [ $rc -eq 0 ]
tr -d '\n' <"$work/tty.raw" | tr '\r' '\n' | sed 's/\x1b\[K//g' | grep '^step' >"$work/tty.txt"
check "tty: one rewrite per step" [ "$(wc -l <"$work/tty.txt")" -eq 100 ]
check "tty: each rewrite clears the rest of the line" [ "$(grep -o $'\x1b\\[K' "$work/tty.raw" | wc -l)" -eq 100 ]
check "tty: step 0 measured from --since: time per step and time to go" \
  grep -qxE 'step 0 of 99  \(1%, 1 h 0[2-9] min\)  about 1[0-9][0-9] h [0-9]+ min to go \(1 h 0[2-9] min per step\)' <(head -n 1 "$work/tty.txt")
check "tty: step 50 has an estimate" grep -Eq '^step 50 of 99  \(51%, 1 h 0[2-9] min\)  about [0-9][^()]* to go \([0-9][^()]* per step\)$' "$work/tty.txt"
check "tty: lines of the progress only (no newline before the end)" \
  [ "$(grep -c . <(tr -d '\r' <"$work/tty.raw" | sed 's/\x1b\[K//g; s/^step.*done//'))" -le 3 ]
check "tty: the text after the last step on a line of its own" grep -q $'done\x1b\\[K\r*\nall steps done' <(cat "$work/tty.raw") -z

# From the driver's start to a fraction of a second: the first line already
# holds the time per step and the time to go, never "about 0 s".
printf '0... x\n' >"$work/one.out"
start=$(date +%s.%N)
{ sleep 0.3; cat "$work/one.out"; sleep 0.2; printf '1... y\n2\n'; } | "$tool" 10 --log --since "$start" >"$work/frac.txt"
mapfile -t lines <"$work/frac.txt"
# The first step line comes at least 0.3 s after the start: at least 0.3 s
# per step and, for the 9 steps left, at least 2.7 s to go (a busy machine
# only makes both longer).
check "fraction: the first line measured (time to go and time per step)" \
  grep -Eqx 'step 0 of 9  \(10%, [0-9]+ s\)  about [0-9][^()]* to go \([0-9][^()]* s per step\)' <<<"${lines[0]}"
check "fraction: at least 0.3 s per step, not under a second to go" \
  bash -c '! grep -Eq "^step 0 .*(under a second|ms per step|\(0\.[0-2] s per step|about [0-2] s to go)" <<<"$1"' _ "${lines[0]}"
check "fraction: no estimate of 0 s" bash -c '! grep -q "about 0 s" "$1"' _ "$work/frac.txt"
"$tool" 10 --since 12.N </dev/null >/dev/null
check "wrong --since '12.N': status 2" [ $? -eq 2 ]

# The command line.
"$tool" --help >"$work/h.txt"
rc=$?
check "--help: status 0 and usage" vse '[ $rc -eq 0 ]' 'grep -q "^usage: " "$work/h.txt"'
for args in "" "x" "0" "10 --after" "10 --since x" "10 --bad"; do
  "$tool" $args </dev/null >/dev/null
  check "wrong command line '$args': status 2" [ $? -eq 2 ]
done
exit $((fails > 0))
