#!/usr/bin/env bash
# Whole profchan runs (15001 steps) with the engine state carried from step
# to step against the cold runs of before (every step starting dry, 16.5 h in
# 1.5 h periods), one after the other with the same engine:
#
#   bench/carried_vs_cold.sh BIN_DIR OUT_DIR [carried|cold]...
#
# BIN_DIR holds swmm5, profchan and casegen. Each run goes to OUT_DIR/<kind>/;
# a wrapper swmm5 there keeps the project file and the report of every 50th
# engine run in keep/ (step numbers from 0). The wall and CPU time of each run
# go to OUT_DIR/<kind>/time.txt. The comparison itself:
#   bench/carried_vs_cold.py OUT_DIR [STEP]
# Run it under a light load: the cold run takes some 20 min of CPU time.
set -u
usage() { sed -n 6,13p "$0" | sed 's/^# \{0,1\}//'; }
for a in "$@"; do
  case $a in -h | --help) echo "usage: bench/carried_vs_cold.sh BIN_DIR OUT_DIR [carried|cold]..."; usage; exit 0 ;; esac
done
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/.." && pwd)
[ $# -ge 2 ] || { echo "usage: bench/carried_vs_cold.sh BIN_DIR OUT_DIR [carried|cold]..."; exit 2; }
bin=$(cd "$1" && pwd) || exit 2
out=$2
shift 2
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(carried cold)
# The cold case: the project file before it read and wrote a hot start file.
cold_commit=716bd6f

for kind in "${kinds[@]}"; do
  dir=$out/$kind
  rm -rf "$dir"
  mkdir -p "$dir/keep"
  cp "$src/cases/primer12"/* "$dir/"
  cp "$bin/swmm5" "$dir/swmm5.real"
  cp "$bin/profchan" "$dir/"
  case $kind in
    carried)
      # The first hot start file as ./run makes it, by the same engine.
      "$bin/casegen" hotstart12 "$dir" --engine "$dir/swmm5.real" >/dev/null ||
        { echo "cannot write the first hot start file"; exit 1; }
      ;;
    cold)
      git -C "$src" show "$cold_commit:cases/primer12/primer12.inp" >"$dir/primer12.inp" || exit 1
      ;;
    *) echo "unknown kind $kind"; exit 2 ;;
  esac
  cat >"$dir/swmm5" <<'WRAP'
#!/bin/sh
# Calls the real engine; keeps the input and the report of every 50th run.
read n <keep/count
echo $((n + 1)) >keep/count
[ $((n % 50)) -eq 0 ] || exec ./swmm5.real "$@"
cp "$1" "keep/inp$n.inp"
./swmm5.real "$@"
status=$?
[ -f "$2" ] && cp "$2" "keep/rpt$n.rpt"
exit $status
WRAP
  chmod +x "$dir/swmm5"
  echo 0 >"$dir/keep/count"
  echo "== $kind run in $dir ($(date -u +%H:%M:%S))"
  (cd "$dir" && /usr/bin/time -f "wall %e s  user %U s  sys %S s" -o time.txt nice -n 10 ./profchan >profchan.log 2>&1)
  echo "status $? ($(date -u +%H:%M:%S)); $(cat "$dir/time.txt")"
done
