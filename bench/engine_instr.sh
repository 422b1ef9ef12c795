#!/bin/sh
# Instructions (callgrind) of one engine run, two engines on the same
# projects, and the iterations per routing step each run reports.
#
#   bench/engine_instr.sh OLD_SWMM5 NEW_SWMM5 [CORPUS]
#
# CORPUS (default /tmp/engine_instr.corpus, made on first use with BUILD_DIR's
# casegen and pipenet and OLD_SWMM5) holds the three profile cases from their
# first hot start file and the mazes of 21 and 51 junctions a side
# (ENGINE_INSTR_MAZES to change) as pipenet leaves them after 4 steps with the
# lip cure: salt in every inflow, the state of a step in the middle of a run.
# Each project runs with SWMM5_SHUT_DRY_LIPS=0 and, for the mazes, =1; all
# runs side by side (a 51 x 51 maze takes a few minutes under valgrind).
# Prints: case, switch, old and new instructions, the change, the iterations.
set -u
old=$(readlink -f "$1") new=$(readlink -f "$2")
corpus=${3:-/tmp/engine_instr.corpus}
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/${BUILD_DIR:-build}/bin
. "$root/bench/profile_corpus.sh"
mazes=${ENGINE_INSTR_MAZES:-21 51}
command -v valgrind >/dev/null || { echo "engine_instr.sh: valgrind is needed" >&2; exit 2; }
if [ ! -d "$corpus" ]; then
    mkdir -p "$corpus" || exit 2
    profileCorpus "$corpus" "$bin" "$old" || exit 2
    for m in $mazes; do
        w=$corpus/run$m d=$corpus/maze$m
        "$bin/casegen" maze "$w" --rows $m --cols $m --case 21 --steps 4 --save-every 5 >/dev/null || exit 2
        "$bin/casegen" hotstart21 "$w" --engine "$old" >/dev/null || exit 2
        echo "zapriSuheRobove = 1" >>"$w/nastavitve.txt"
        cp "$old" "$w/swmm5" && cp "$bin/pipenet" "$w/" || exit 2
        mkdir -p "$w/bin"
        for s in bin/avidemux bin/gnuplot netreel meshreel curvedump; do
            printf '#!/bin/sh\nexit 0\n' >"$w/$s" && chmod +x "$w/$s"
        done
        (cd "$w" && PATH=$w/bin:$PATH ./pipenet >pipenet.log 2>&1) || { echo "pipenet failed in $w" >&2; exit 2; }
        mkdir -p "$d" && cp "$w/primer21.inp" "$w/hotstart21" "$d/" && rm -rf "$w" || exit 2
    done
fi
work=$(mktemp -d /tmp/engine_instr.XXXXXX)
trap 'rm -rf "$work"' EXIT
# one run: folder, engine, switch -> "instructions iterations" in $work/result.*
one() {
    w=$work/$(basename "$1").$3.$4
    cp -r "$1" "$w"
    p=$(ls "$w" | grep '\.inp$' | head -1)
    p=${p%.inp}
    n=$(cd "$w" && SWMM5_SHUT_DRY_LIPS=$3 valgrind --tool=callgrind --callgrind-out-file=/dev/null "$2" \
        "$p.inp" "$p.rpt" "$p.out" 2>&1 | sed -n 's/.*I *refs: *//p' | tr -d ,)
    it=$(sed -n 's/.*Average Iterations per Step *: *//p' "$w/$p.rpt")
    echo "${n:-?} ${it:-?}" >"$w.result"
}
for d in "$corpus"/*/; do
    d=${d%/}
    for sw in 0 1; do
        case $(basename "$d") in primer*) [ $sw = 1 ] && continue ;; esac
        one "$d" "$old" $sw old &
        one "$d" "$new" $sw new &
    done
done
wait
printf '%-10s %-6s %15s %15s %8s %6s\n' case cure old new change iter
for d in "$corpus"/*/; do
    n=$(basename "$d")
    for sw in 0 1; do
        [ -f "$work/$n.$sw.old.result" ] || continue
        read -r o io <"$work/$n.$sw.old.result"
        read -r w iw <"$work/$n.$sw.new.result"
        ch=$(awk -v o="$o" -v w="$w" 'BEGIN { if (o > 0) printf "%+.1f%%", 100 * (w - o) / o; else print "?" }')
        printf '%-10s %-6s %15s %15s %8s %6s\n' "$n" "$sw" "$o" "$w" "$ch" "$iw"
        [ "$io" = "$iw" ] || echo "  (iterations differ: $io against $iw)"
    done
done
