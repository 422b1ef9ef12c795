#!/usr/bin/env bash
# Times the engine (whole process, as the drivers start it) on the validation
# cases: median and fastest wall time, and median processor time (user +
# system, which a busy machine inflates less), over RUNS runs per case.
#   bench/engine_bench.sh BUILD/bin/swmm5 [CASES_DIR] [RUNS]
# Targets (half the original engine's time on this machine): profile22 at most
# 0.065 s, grid11_warm at most 0.095 s.
set -euo pipefail
engine=$(realpath "$1")
cases=${2:-/work/shared/engine/cases}
[ -d "$cases" ] || cases=$(dirname "$0")/../tests/engine/cases
runs=${3:-11}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf "%-14s %12s %10s %12s\n" case wall_median wall_min cpu_median
for dir in "$cases"/*/; do
    name=$(basename "$dir")
    [ -f "$dir/$name.inp" ] || continue
    cp "$dir/$name.inp" "$work/"
    : > "$work/times"
    for ((k = 0; k < runs; k++)); do
        (cd "$work" && /usr/bin/time -a -o "$work/times" -f "%e %U %S" \
            "$engine" "$name.inp" "$name.rpt" "$name.out" >/dev/null)
    done
    wall=$(awk '{print $1}' "$work/times" | sort -g)
    cpu=$(awk '{print $2 + $3}' "$work/times" | sort -g)
    mid=$(((runs + 1) / 2))
    printf "%-14s %12.3f %10.3f %12.3f\n" "$name" "$(echo "$wall" | sed -n "${mid}p")" \
        "$(echo "$wall" | head -1)" "$(echo "$cpu" | sed -n "${mid}p")"
done
