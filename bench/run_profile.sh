#!/usr/bin/env bash
# Where the processor time of a whole run goes, program by program:
#
#   bench/run_profile.sh CASE [HZ]          (CASE: profnet, pipenet, profchan)
#
# runs `./run CASE` under `perf record` (HZ samples a second per processor,
# default 199) and prints, for every program that ran, its share of the
# samples, the seconds they stand for, and how many processes of it were
# seen (a process too short to be sampled is not counted). The time a
# program spends in the kernel (starting, mapping its libraries, page faults,
# writing) counts as its own. Programs started through the shell show first
# as "sh" until the shell hands over to them: many "sh" processes mean many
# shell-started programs. The machine is shared: the samples are processor
# time, which the load of others changes less than the wall-clock time.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
case ${1:-} in
  profnet | pipenet | profchan) ;;
  *) echo "usage: bench/run_profile.sh profnet|pipenet|profchan [HZ]"; exit 2 ;;
esac
c=$1
hz=${2:-199}
command -v perf >/dev/null 2>&1 || { echo "run_profile: perf is not installed (Debian: linux-perf)"; exit 3; }
work=$(mktemp -d "${TMPDIR:-/tmp}/run_profile.XXXXXX")
trap 'rm -rf "$work"' EXIT

TIMEFORMAT='%R %U %S'
{ time perf record -q -F "$hz" -o "$work/perf.data" -- "$root/run" "$c" >"$work/run.log" 2>&1; } 2>"$work/time"
status=$?
read -r wall user sys <"$work/time"
echo "$c: ./run status $status, wall $wall s, user $user s, system $sys s (perf adds a little)"
sed -n "s/^\($c ended with status .*\)/\1/p" "$work/run.log"

perf script -i "$work/perf.data" -F comm,pid 2>/dev/null |
  awk -v hz="$hz" '
    { n[$1]++; if (!((($1) SUBSEP ($2)) in seen)) { seen[$1, $2] = 1; p[$1]++ }; all++ }
    END {
      printf "%-18s %8s %10s %10s\n", "program", "share", "cpu (s)", "processes"
      for (c in n) printf "%-18s %7.1f%% %10.1f %10d\n", c, 100 * n[c] / all, n[c] / hz, p[c] | "sort -k3 -gr"
      close("sort -k3 -gr")
      printf "%-18s %7.1f%% %10.1f\n", "all", 100, all / hz
    }' | head -n 25
exit $status
