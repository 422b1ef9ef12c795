#!/usr/bin/env bash
# Whole runs of the case sets, as a user starts them:
#
#   bench/case_bench.sh [profnet] [pipenet] [profchan]     (default: all three)
#
# runs `./run CASE` (build, first hot start file, driver, pictures and film)
# for each case in turn and prints its wall-clock time, the CPU time of all
# its processes and the driver's own time from run's last lines. Run it on a
# quiet machine: the wall-clock time counts whatever else runs beside it.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(profnet pipenet profchan)
log=$(mktemp "${TMPDIR:-/tmp}/case_bench.XXXXXX")
trap 'rm -f "$log" "$log.time"' EXIT
printf '%-9s %10s %10s %10s %12s\n' case "wall (s)" "user (s)" "sys (s)" "driver (s)"
status=0
for c in "${cases[@]}"; do
  TIMEFORMAT='%R %U %S'
  { time "$root/run" "$c" >"$log" 2>&1; } 2>"$log.time"
  s=$?
  read -r wall user sys <"$log.time"
  driver=$(sed -n "s/^$c ended with status [0-9]* after \([0-9]*\) s.*/\1/p" "$log")
  printf '%-9s %10s %10s %10s %12s\n' "$c" "$wall" "$user" "$sys" "${driver:-?}"
  if [ "$s" -ne 0 ]; then
    echo "$c: ./run ended with status $s"
    tail -n 5 "$log"
    status=1
  fi
done
exit $status
