#!/bin/sh
# Runs two engines on the same projects and compares every file each run
# writes (report, results, hot start) byte for byte; the report's clock lines
# (analysis begun, ended, elapsed) are left out of the comparison.
#
#   bench/engine_cmp.sh OLD_SWMM5 NEW_SWMM5 [CORPUS]
#
# CORPUS (default /tmp/engine_cmp.corpus, made on first use with BUILD_DIR's
# casegen and OLD_SWMM5) holds one folder per project: the validation cases
# of /work/shared/engine (or ENGINE_CASES), the three profile cases from their
# first hot start file and the mazes of 21 and 51 junctions a side
# (ENGINE_CMP_MAZES to change). Each project runs with the engine's switches
# off, with SWMM5_NO_STEADY_END=1 (every step routed), SWMM5_SHUT_DRY_LIPS=1
# and SWMM5_STEADY_SOLVE=1. Exit status 1 on any difference.
set -u
old=$(readlink -f "$1") new=$(readlink -f "$2")
corpus=${3:-/tmp/engine_cmp.corpus}
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/${BUILD_DIR:-build}/bin
. "$root/bench/profile_corpus.sh"
cases=${ENGINE_CASES:-/work/shared/engine/cases}
mazes=${ENGINE_CMP_MAZES:-21 51}
if [ ! -d "$corpus" ]; then
    mkdir -p "$corpus" || exit 2
    for c in "$cases"/*/; do
        n=$(basename "$c")
        mkdir -p "$corpus/val-$n" && cp "$c/$n.inp" "$corpus/val-$n/" || exit 2
    done
    profileCorpus "$corpus" "$bin" "$old" || exit 2
    for m in $mazes; do
        d=$corpus/maze$m
        "$bin/casegen" maze "$d" --rows $m --cols $m --case 21 --steps 2 --save-every 3 >/dev/null || exit 2
        "$bin/casegen" hotstart21 "$d" --engine "$old" >/dev/null || exit 2
    done
fi
work=$(mktemp -d /tmp/engine_cmp.XXXXXX)
trap 'rm -rf "$work"' EXIT
bad=0 runs=0
for d in "$corpus"/*/; do
    n=$(basename "$d")
    inp=$(ls "$d" | grep '\.inp$' | grep -v '^osnutek' | head -1)
    [ -n "$inp" ] || continue
    p=${inp%.inp}
    for sw in none SWMM5_NO_STEADY_END=1 SWMM5_SHUT_DRY_LIPS=1 SWMM5_STEADY_SOLVE=1; do
        for side in old new; do
            w=$work/$side
            rm -rf "$w" && cp -r "$d" "$w"
            eng=$old; [ $side = new ] && eng=$new
            (cd "$w" && env $( [ $sw = none ] || echo $sw ) "$eng" "$p.inp" "$p.rpt" "$p.out" >/dev/null 2>&1
             echo $? >status)
            sed -i -e '/Analysis begun on/d' -e '/Analysis ended on/d' -e '/Total elapsed time/d' "$w/$p.rpt" 2>/dev/null
        done
        runs=$((runs + 1))
        if ! diff -r "$work/old" "$work/new" >/dev/null; then
            echo "DIFFERENT: $n ($sw)"
            diff -rq "$work/old" "$work/new" | head -5
            bad=1
        fi
    done
done
[ $bad = 0 ] && echo "engine_cmp: $runs runs, every file the same" || echo "engine_cmp: differences found"
exit $bad
