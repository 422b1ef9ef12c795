#!/usr/bin/env bash
# Times the engine (whole process, as the drivers start it): median and
# fastest wall time, and median processor time (user + system, which a busy
# machine inflates less), over RUNS runs per case.
#   bench/engine_bench.sh BUILD/bin/swmm5 [CASES_DIR] [RUNS]
# First the validation cases, then the first step of every case set
# (cases/primer12, primer17, primer21): cold, and continued from the state a
# run before left in its hot start file (USE and SAVE of one file, the way
# the drivers carry the state), each with the steady ending on and off
# (SWMM5_NO_STEADY_END=1).
# Targets (half the original engine's time on this machine): profile22 at most
# 0.065 s, grid11_warm at most 0.095 s.
set -euo pipefail
engine=$(realpath "$1")
cases=${2:-/work/shared/engine/cases}
[ -d "$cases" ] || cases=$(dirname "$0")/../tests/engine/cases
runs=${3:-11}
sets=$(realpath "$(dirname "$0")/../cases")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# time_runs NAME INP [SEED]: runs INP in $work RUNS times (copying the hot
# start file SEED to "state" before each run) and prints one line
time_runs() {
    local name=$1 inp=$2 seed=${3:-}
    : > "$work/times"
    for ((k = 0; k < runs; k++)); do
        [ -n "$seed" ] && cp "$seed" "$work/state"
        (cd "$work" && /usr/bin/time -a -o "$work/times" -f "%e %U %S" \
            "$engine" "$inp" run.rpt run.out >/dev/null)
    done
    local wall cpu mid ended
    wall=$(awk '{print $1}' "$work/times" | sort -g)
    cpu=$(awk '{print $2 + $3}' "$work/times" | sort -g)
    mid=$(((runs + 1) / 2))
    ended=$(grep -o 'routing ended at *: *[0-9]*' "$work/run.rpt" | awk '{print $NF}' || true)
    printf "%-22s %12.3f %10.3f %12.3f %10s\n" "$name" "$(echo "$wall" | sed -n "${mid}p")" \
        "$(echo "$wall" | head -1)" "$(echo "$cpu" | sed -n "${mid}p")" "${ended:--}"
}

printf "%-22s %12s %10s %12s %10s\n" case wall_median wall_min cpu_median steady_at
for dir in "$cases"/*/; do
    name=$(basename "$dir")
    [ -f "$dir/$name.inp" ] || continue
    cp "$dir/$name.inp" "$work/"
    time_runs "$name" "$name.inp"
done

for c in primer12 primer17 primer21; do
    [ -f "$sets/$c/$c.inp" ] || continue
    # the case without its own [FILES] section, then with one state file
    awk 'BEGIN{skip=0} /^\[FILES\]/{skip=1; next} skip && /^\[/{skip=0} !skip' "$sets/$c/$c.inp" > "$work/plain.inp"
    { printf '[FILES]\nSAVE HOTSTART state\n\n'; cat "$work/plain.inp"; } > "$work/seed.inp"
    { printf '[FILES]\nUSE HOTSTART state\nSAVE HOTSTART state\n\n'; cat "$work/plain.inp"; } > "$work/hot.inp"
    (cd "$work" && "$engine" seed.inp seed.rpt seed.out >/dev/null && cp state seed.state)
    for mode in on off; do
        if [ $mode = off ]; then export SWMM5_NO_STEADY_END=1; else unset SWMM5_NO_STEADY_END; fi
        time_runs "$c cold $mode" plain.inp
        time_runs "$c hot $mode" hot.inp "$work/seed.state"
    done
    unset SWMM5_NO_STEADY_END
done
