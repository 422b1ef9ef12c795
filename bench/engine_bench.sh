#!/usr/bin/env bash
# Times the engine (whole process, as the drivers start it) on the validation
# cases: the median wall time of RUNS runs per case.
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
printf "%-14s %10s %10s\n" case median_s min_s
for dir in "$cases"/*/; do
    name=$(basename "$dir")
    [ -f "$dir/$name.inp" ] || continue
    cp "$dir/$name.inp" "$work/"
    times=()
    for ((k = 0; k < runs; k++)); do
        t0=$(date +%s.%N)
        (cd "$work" && "$engine" "$name.inp" "$name.rpt" "$name.out" >/dev/null)
        t1=$(date +%s.%N)
        times+=("$(echo "$t1 - $t0" | bc -l)")
    done
    sorted=$(printf "%s\n" "${times[@]}" | sort -g)
    median=$(echo "$sorted" | sed -n "$(((runs + 1) / 2))p")
    min=$(echo "$sorted" | head -1)
    printf "%-14s %10.4f %10.4f\n" "$name" "$median" "$min"
done
