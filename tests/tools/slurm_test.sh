#!/usr/bin/env bash
# ./sweep slurm on a real Slurm cluster (the one tools/slurm-local starts,
# or the one SLURM_CONF names): six small mazes (three seeds, two
# recharges) submitted as one job array; one task is requeued in the middle
# of its steps (scontrol requeue), starts again and goes on from its
# member's journal; every member ends with each file as the same study run
# on this machine with ./sweep run leaves it, and ./sweep collect gives the
# same table. A second ./sweep slurm submits nothing. With this build's
# drivers, viewers and engine (only the build and the package installer are
# stand-ins). Skipped (status 77) when no cluster answers.
#
#   slurm_test.sh ROOT BIN     (ROOT: the source tree, BIN: the built programs)
set -u
src=$1
bin=$2
. "$(dirname "${BASH_SOURCE[0]}")/preskus.sh"
for t in gnuplot convert ffmpeg python3; do
  command -v $t >/dev/null 2>&1 || { echo "$t is not installed: skipped"; exit 77; }
done
parallel --version 2>/dev/null | grep -q 'GNU parallel' || { echo "GNU parallel is not installed: skipped"; exit 77; }
if [ -z "${SLURM_CONF:-}" ]; then
  c=$("$src/tools/slurm-local" conf)
  [ -f "$c" ] && export SLURM_CONF=$c
fi
for t in sbatch scontrol squeue; do
  command -v $t >/dev/null 2>&1 || { echo "Slurm's $t is not installed: skipped"; exit 77; }
done
# Without a slurm.conf the commands would look for a cluster in the DNS.
[ -n "${SLURM_CONF:-}" ] || [ -f /etc/slurm/slurm.conf ] || { echo "no Slurm cluster is configured (tools/slurm-local start): skipped"; exit 77; }
timeout 10 scontrol ping 2>/dev/null | grep -q 'is UP' || { echo "no Slurm cluster answers (tools/slurm-local start): skipped"; exit 77; }

korenZaRun run sweep
sweep=$root/sweep
cd "$work" || exit 1
studija() {  # studija OUT: the study file, its folder OUT
  cat <<EOF
driver = pipenet
family = maze
out = $1
--rows = 4
--cols = 4
--case = 41
--steps = 60
--save-every = 6
seeds = 3
--recharge = 0.005, 0.02
EOF
}
studija study-slurm >slurm.txt
studija study-ref >ref.txt
st=$work/study-slurm
korak() {  # korak FOLDER: the step the member's journal names (0 before it)
  local k
  k=$(awk -F' = ' '$1 == "naslednjiKorak" { print $2 }' "$1"/pipenet-*/dnevnikKorakov.txt 2>/dev/null)
  echo "${k:-0}"
}
stanje() { squeue -h -j "$1" -o '%T %r' 2>/dev/null; }

# The same study on this machine, alongside.
"$sweep" run ref.txt --jobs 6 </dev/null >"$work/ref.txt.out" 2>&1 &
refpid=$!

"$sweep" slurm slurm.txt --jobs 6 </dev/null >"$work/submit.txt" 2>&1
check "slurm: submitted, status 0" [ $? -eq 0 ] || cat "$work/submit.txt"
job=$(cut -f1 "$st/slurm-jobs" 2>/dev/null)
check "slurm: one array of six tasks ($job)" [ "$(cut -f2 "$st/slurm-jobs")" = "1-6%6" ] &&
  grep -qx "sweep: job array $job submitted: 6 of 6 members (m01 ... m06), tasks 1-6%6" "$work/submit.txt"

out=$("$sweep" slurm slurm.txt 2>&1)
check "slurm again while the array runs: refused, status 1" [ $? -eq 1 ] &&
  [ "$(tail -n 1 <<<"$out")" = "sweep: this study's job array $job is still queued or running (squeue -j $job): submit again when it has ended" ] &&
  [ "$(wc -l <"$st/slurm-jobs")" -eq 1 ]

# Task 3 requeued once its member is some steps in.
for ((i = 0; i < 1200 && $(korak "$st/runs/m03") < 5; i++)); do sleep 0.05; done
k0=$(korak "$st/runs/m03")
scontrol requeue "${job}_3"
check "requeue of task 3 at step $k0 of 60: taken" [ $? -eq 0 ] && [ "$k0" -ge 5 ] && [ "$k0" -lt 60 ]
# A requeued task waits a while before it may start: it may start now.
for ((i = 0; i < 600; i++)); do
  s=$(stanje "${job}_3")
  case $s in
    "PENDING JobHeld"*) scontrol release "${job}_3" ;;
    "PENDING "*) scontrol update JobId="${job}_3" StartTime=now && break ;;
    RUNNING*) break ;;
  esac
  sleep 0.1
done
# The array has ended once task 3's second run (the one that resumed) has
# ended and nothing is queued: a requeued task runs under a job number of its
# own, so the array's number alone no longer lists it.
ended3() {
  local f
  for f in "$st"/logs/slurm-*_3.txt; do
    grep -q "^sweep: m03 resumes" "$f" && grep -q "^sweep: m03 ended with status" "$f" && return 0
  done
  return 1
}
for ((i = 0; i < 3000; i++)); do
  ended3 && [ -z "$(squeue -h 2>/dev/null)" ] && break
  sleep 0.1
done
check "the job array ended" [ -z "$(stanje "$job")" ] || { stanje "$job"; scancel "$job"; }
wait "$refpid"
check "the study on this machine: status 0" [ $? -eq 0 ] || tail -n 20 "$work/ref.txt.out"

f3=$(ls -d "$st"/runs/m03/pipenet-* 2>/dev/null)
check "task 3 ran twice" bash -c 'scontrol show job "$1" -o | grep -q " Restarts=1 "' _ "${job}_3"
check "task 3's second run went on from its member's journal" \
  grep -qx "sweep: m03 resumes $f3" "$st/logs/slurm-${job}_3.txt" &&
  [ "$(sed -n 's/^  "resumedAt": \([0-9]*\),$/\1/p' "$f3/run.json")" -ge "$k0" ] &&
  grep -q '"stepsDone": 60' "$f3/run.json"
for m in m01 m02 m03 m04 m05 m06; do
  a=$(ls -d "$st/runs/$m"/pipenet-*)
  b=$(ls -d "$work/study-ref/runs/$m"/pipenet-*)
  manifest "$b" pipenet >"$work/$m.ref.sha"
  manifest "$a" pipenet >"$work/$m.slurm.sha"
  check "$m: one run folder, every file ($(wc -l <"$work/$m.ref.sha")) as the run on this machine left it" \
    [ "$(echo "$a" | wc -l)" -eq 1 ] && cmp -s "$work/$m.ref.sha" "$work/$m.slurm.sha" ||
    diff "$work/$m.ref.sha" "$work/$m.slurm.sha" | head
done

"$sweep" collect slurm.txt >"$work/collect.txt" 2>&1
check "collect: status 0" [ $? -eq 0 ] || cat "$work/collect.txt"
"$sweep" collect ref.txt >"$work/collect-ref.txt" 2>&1
check "collect: six members done, 60 of 60 steps" [ "$(tail -n +2 "$st/study.csv" | cut -d, -f4-6 | sort -u)" = "done,60,60" ] &&
  [ "$(tail -n +2 "$st/study.csv" | wc -l)" -eq 6 ]
check "collect: the table as the study on this machine gives it (the run folders aside)" \
  diff <(cut -d, -f1-13 "$st/study.csv") <(cut -d, -f1-13 "$work/study-ref/study.csv")

out=$("$sweep" slurm slurm.txt 2>&1)
check "slurm again: nothing to submit" [ $? -eq 0 ] && [ "$out" = "sweep: all 6 members are done: nothing to submit" ] &&
  [ "$(wc -l <"$st/slurm-jobs")" -eq 1 ]
exit $((fails > 0))
