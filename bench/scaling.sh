#!/usr/bin/env bash
# How pipenet's run time grows with the size of the maze:
#
#   bench/scaling.sh [--steps N] [SIZE...]      (default: 50 steps, 11 21 31)
#
# For each SIZE makes an SIZE x SIZE maze with `casegen maze` (N steps, one
# snapshot), its first hot start file with our engine, and runs pipenet on it
# in a folder of its own, with netreel and the film tool left out (stand-ins
# that do nothing): only the step loop is timed, the engine runs included.
# Prints the conduits and nodes, the wall-clock and CPU time (user + system
# of pipenet and every engine run) of the run and both per step. Run it on a
# quiet machine: the wall-clock time counts whatever else runs beside it.
# BUILD_DIR (default build) names the build folder.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
steps=50
sizes=()
while [ $# -gt 0 ]; do
  case $1 in
    -h | --help) sed -n '2,13p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    --steps)
      [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || { echo "scaling: --steps needs a whole number from 1"; exit 2; }
      steps=$2
      shift 2
      ;;
    *)
      [[ $1 =~ ^[1-9][0-9]*$ ]] || { echo "scaling: a size is a whole number (4 to 200), not $1"; exit 2; }
      sizes+=("$1")
      shift
      ;;
  esac
done
[ ${#sizes[@]} -gt 0 ] || sizes=(11 21 31)

build=$root/${BUILD_DIR:-build}
echo "== build ($build)"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release &&
  cmake --build "$build" -j 2 --target swmm5 pipenet casegen; } >"$build/scaling-build.log" 2>&1; then
  tail -n 20 "$build/scaling-build.log"
  echo "scaling: the build failed"
  exit 1
fi
bin=$build/bin
work=$(mktemp -d "${TMPDIR:-/tmp}/scaling.XXXXXX")
trap 'rm -rf "$work"' EXIT

printf '%-8s %8s %6s %6s %10s %10s %12s %12s\n' maze conduits nodes steps "wall (s)" "cpu (s)" "wall/step" "cpu/step"
status=0
for s in "${sizes[@]}"; do
  d=$work/maze$s
  if ! out=$("$bin/casegen" maze "$d" --rows "$s" --cols "$s" --case 21 --steps "$steps" --save-every "$steps" 2>&1); then
    echo "$out"
    status=1
    continue
  fi
  read -r nodes conduits < <(sed -n 's/^primer21: \([0-9]*\) nodes, \([0-9]*\) conduits.*/\1 \2/p' <<<"$out")
  cp "$bin/swmm5" "$bin/pipenet" "$d/"
  mkdir -p "$d/bin"
  printf '#!/bin/sh\nexit 0\n' >"$d/netreel"
  printf '#!/bin/sh\nexit 0\n' >"$d/bin/avidemux"
  chmod +x "$d/netreel" "$d/bin/avidemux"
  if ! out=$("$bin/casegen" hotstart21 "$d" --engine "$d/swmm5" 2>&1); then
    echo "$out"
    status=1
    continue
  fi
  TIMEFORMAT='%R %U %S'
  { time (cd "$d" && PATH="$d/bin:$PATH" ./pipenet >pipenet.log 2>&1); } 2>"$work/time"
  rc=$?
  read -r wall user sys <"$work/time"
  if [ "$rc" -ne 0 ]; then
    echo "maze $s x $s: pipenet ended with status $rc"
    tail -n 5 "$d/pipenet.log"
    status=1
    continue
  fi
  awk -v m="${s}x$s" -v k="$conduits" -v n="$nodes" -v st="$steps" -v w="$wall" -v u="$user" -v y="$sys" 'BEGIN {
    c = u + y
    printf "%-8s %8d %6d %6d %10.1f %10.1f %12.3f %12.3f\n", m, k, n, st, w, c, w / st, c / st
  }'
done
exit $status
