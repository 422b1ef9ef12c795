#!/usr/bin/env bash
# How pipenet's run time grows with the size of the maze:
#
#   bench/pipenet_size_bench.sh BIN_DIR [STEPS] [SIDE...]
#
# For each SIDE (default 11 21 31) writes a SIDE x SIDE maze with
# `casegen maze` (STEPS steps, default 50; started warm with our engine),
# runs pipenet on it with our engine and stand-ins for netreel and avidemux
# (the film is not timed), and prints the conduits, nodes, wall-clock and CPU
# seconds of the whole run and the seconds per step. BIN_DIR holds casegen,
# swmm5 and pipenet (build/bin). Run it on a quiet machine: the wall-clock
# time counts whatever else runs beside it.
set -u
bin=$(cd "${1:?usage: pipenet_size_bench.sh BIN_DIR [STEPS] [SIDE...]}" && pwd)
steps=${2:-50}
shift $(($# >= 2 ? 2 : 1))
sides=("$@")
[ ${#sides[@]} -gt 0 ] || sides=(11 21 31)
for p in casegen swmm5 pipenet; do
  [ -x "$bin/$p" ] || { echo "no $bin/$p"; exit 2; }
done
"$bin/casegen" --help 2>/dev/null | grep -q 'casegen maze' || { echo "casegen has no maze family"; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/pipenet_size_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
printf '%6s %8s %6s %6s %10s %10s %12s\n' side conduits nodes steps "wall (s)" "cpu (s)" "s per step"
status=0
for n in "${sides[@]}"; do
  d=$work/maze$n
  mkdir -p "$d/bin"
  if ! "$bin/casegen" maze "$d" --rows "$n" --cols "$n" --steps "$steps" --save-every "$steps" \
       --engine "$bin/swmm5" >"$d/casegen.log" 2>&1; then
    echo "$n: casegen maze failed"; tail -n 3 "$d/casegen.log"; status=1; continue
  fi
  cp "$bin/swmm5" "$bin/pipenet" "$d/"
  primer=$(cd "$d" && ls primer*.inp | head -n 1)
  case=${primer%.inp}
  case=${case#primer}
  if [ ! -f "$d/hotstart$case" ]; then
    (cd "$d" && "$bin/casegen" "hotstart$case" . --engine ./swmm5 >/dev/null 2>&1) ||
      { echo "$n: cannot write the first hot start file"; status=1; continue; }
  fi
  printf '#!/bin/sh\nexit 0\n' >"$d/netreel"
  printf '#!/bin/sh\nexit 0\n' >"$d/bin/avidemux"
  chmod +x "$d/netreel" "$d/bin/avidemux"
  conduits=$(awk '/^\[/{s=$1} s=="[CONDUITS]" && NF && !/^[;[]/{c++} END{print c+0}' "$d/$primer")
  nodes=$(awk '/^\[/{s=$1} (s=="[JUNCTIONS]"||s=="[OUTFALLS]") && NF && !/^[;[]/{c++} END{print c+0}' "$d/$primer")
  TIMEFORMAT='%R %U %S'
  { time (cd "$d" && PATH="$d/bin:$PATH" ./pipenet >pipenet.log 2>&1); } 2>"$d/time"
  s=$?
  read -r wall user sys <"$d/time"
  if [ "$s" -ne 0 ]; then
    echo "$n: pipenet ended with status $s"; tail -n 3 "$d/pipenet.log"; status=1; continue
  fi
  printf '%6s %8s %6s %6s %10s %10s %12s\n' "$n" "$conduits" "$nodes" "$steps" "$wall" \
    "$(echo "$user + $sys" | bc)" "$(echo "scale=3; $wall / $steps" | bc)"
done
exit $status
