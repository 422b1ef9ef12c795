#!/usr/bin/env bash
# ./sweep slurm on a real Slurm cluster (the one tools/slurm-local starts,
# or the one SLURM_CONF names): six small mazes (three seeds, two
# recharges) submitted as one job array; one task is requeued in the middle
# of its steps (scontrol requeue): its first run ends (at a step boundary)
# before its second begins, which goes on from the member's journal; every
# member ends with each file as the same study run on this machine with
# ./sweep run leaves it, and ./sweep collect gives the same table. A second
# ./sweep slurm submits nothing. With this build's
# drivers, viewers and engine (only the build and the package installer are
# stand-ins). Skipped (status 77) when no cluster answers, unless
# KARST_CI_SLURM=1 says one was started for it (then it fails).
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
# Without a cluster the test is skipped; where one was started for it
# (KARST_CI_SLURM=1, as .ci/run does) that is a failure.
brezGruce() {  # brezGruce WHY
  if [ "${KARST_CI_SLURM:-}" = 1 ]; then
    echo "FAIL $1 (KARST_CI_SLURM=1: a cluster was started for this test)"
    exit 1
  fi
  echo "$1: skipped"
  exit 77
}
if [ -z "${SLURM_CONF:-}" ]; then
  c=$("$src/tools/slurm-local" conf)
  [ -f "$c" ] && export SLURM_CONF=$c
fi
for t in sbatch scontrol squeue; do
  command -v $t >/dev/null 2>&1 || brezGruce "Slurm's $t is not installed"
done
# Without a slurm.conf the commands would look for a cluster in the DNS.
[ -n "${SLURM_CONF:-}" ] || [ -f /etc/slurm/slurm.conf ] || brezGruce "no Slurm cluster is configured (tools/slurm-local start)"
timeout 10 scontrol ping 2>/dev/null | grep -q 'is UP' || brezGruce "no Slurm cluster answers (tools/slurm-local start)"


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
# ostali: a task of the array is queued or running still (a requeued task
# runs under a job number of its own; its array's number stays; other jobs
# of the cluster do not count).
ostali() { squeue -h -o '%F' 2>/dev/null | grep -qx "$job"; }
koncan() { ! ostali; }

# The same study on this machine, alongside.
"$sweep" run ref.txt --jobs 6 </dev/null >"$work/ref.txt.out" 2>&1 &
refpid=$!

"$sweep" slurm slurm.txt --jobs 6 </dev/null >"$work/submit.txt" 2>&1
check "slurm: submitted, status 0" [ $? -eq 0 ] || cat "$work/submit.txt"
job=$(cut -f1 "$st/slurm-jobs" 2>/dev/null)
check "slurm: one array of six tasks ($job)" vse '[ "$(cut -f2 "$st/slurm-jobs")" = "1-6%6" ]' \
  'grep -qx "sweep: job array $job submitted: 6 of 6 members (m01 ... m06), tasks 1-6%6" "$work/submit.txt"' ||
  cat "$work/submit.txt"

out=$("$sweep" slurm slurm.txt 2>&1)
rc=$?
check "slurm again while the array runs: refused, status 1" vse '[ $rc -eq 1 ]' \
  '[ "$(tail -n 1 <<<"$out")" = "sweep: this study'"'"'s job array $job is still queued or running (squeue -j $job): submit again when it has ended" ]' \
  '[ "$(wc -l <"$st/slurm-jobs")" -eq 1 ]' || echo "$out"

# Task 3 requeued once its member is some steps in.
for ((i = 0; i < 1200 && $(korak "$st/runs/m03") < 5; i++)); do sleep 0.05; done
k0=$(korak "$st/runs/m03")
scontrol requeue "${job}_3"
rc=$?
check "requeue of task 3 at step $k0 of 60: taken" vse '[ $rc -eq 0 ]' '[ "$k0" -ge 5 ]' '[ "$k0" -lt 60 ]'
# A requeued task is held for two minutes before it may start again (the
# lifetime of its job credential: slurmd refuses a credential made in the
# second it revoked the task's, and the task then fails without running).
# Once it is pending (its first run has ended, the credential is revoked) it
# may start from the next second on.
for ((i = 0; i < 600; i++)); do
  s=$(stanje "${job}_3")
  case $s in
    "PENDING JobHeld"*) scontrol release "${job}_3" ;;
    "PENDING "*) scontrol update JobId="${job}_3" StartTime=now+1 && break ;;
    RUNNING*) break ;;
  esac
  sleep 0.1
done
# The array has ended once none of its tasks is queued and task 3's second
# run (the one that resumed) has ended, or task 3 has ended otherwise.
ended3() {  # a line "ended" after the line "resumes" in task 3's output
  awk '/^sweep: m03 resumes / { r = 1 } r && /^sweep: m03 ended with status / { e = 1 } END { exit !e }' \
    "$st/logs/slurm-${job}_3.txt" 2>/dev/null
}
task3() { scontrol show job "${job}_3" -o 2>/dev/null | tr ' ' '\n' | grep -E '^(JobState|Reason|ExitCode|Restarts|RunTime)='; }
for ((i = 0; i < 3000; i++)); do
  if koncan; then
    ended3 && break
    [[ "$(task3)" =~ JobState=(COMPLETED|FAILED|CANCELLED|TIMEOUT|NODE_FAIL|OUT_OF_MEMORY|BOOT_FAIL|DEADLINE) ]] && break
  fi
  sleep 0.1
done
check "the job array ended" koncan || { squeue -h -o '%F %i %T %r' | grep "^$job "; scancel "$job"; }
wait "$refpid"
check "the study on this machine: status 0" [ $? -eq 0 ] || tail -n 20 "$work/ref.txt.out"

f3=$(ls -d "$st"/runs/m03/pipenet-* 2>/dev/null)
check "task 3 ran twice" bash -c 'scontrol show job "$1" -o | grep -q " Restarts=1 "' _ "${job}_3"
# Task 3's lines in order: its first run ended (stopped at a step boundary,
# status 75; or killed when it outlasted KillWait) before the second run
# went on from the member's journal.
l3=$(grep '^sweep: m03 ' "$st/logs/slurm-${job}_3.txt" 2>/dev/null | tr '\n' '|')
case $l3 in
  "sweep: m03 started|sweep: m03 ended with status 75|"*) echo "     task 3's first run stopped at a step boundary (status 75)" ;;
  *) echo "     task 3's first run was killed (no status)" ;;
esac
# vrstniRed: the lines are those of a first run that ended, then a second that resumed.
vrstniRed() {
  local prvi drugi
  for prvi in "" "sweep: m03 ended with status 75|"; do
    for drugi in "" "$(grep -m 1 '^sweep: m03 waits ' "$st/logs/slurm-${job}_3.txt")|"; do
      [ "$l3" = "sweep: m03 started|${prvi}sweep: m03 started|${drugi#|}sweep: m03 resumes $f3|sweep: m03 ended with status 0|" ] && return 0
    done
  done
  return 1
}
check "task 3's second run began after its first had ended and went on from its member's journal at step $k0 or later" \
  vse vrstniRed '[ "$(sed -n '"'"'s/^  "resumedAt": \([0-9]*\),$/\1/p'"'"' "$f3/run.json")" -ge "$k0" ]' \
  'grep -q '"'"'"stepsDone": 60'"'"' "$f3/run.json"' ||
  { task3; cat "$st/logs/slurm-${job}_3.txt"; }
for m in m01 m02 m03 m04 m05 m06; do
  a=$(ls -d "$st/runs/$m"/pipenet-*)
  b=$(ls -d "$work/study-ref/runs/$m"/pipenet-*)
  manifest "$b" pipenet >"$work/$m.ref.sha"
  manifest "$a" pipenet >"$work/$m.slurm.sha"
  check "$m: one run folder, every file ($(wc -l <"$work/$m.ref.sha")) as the run on this machine left it" \
    vse '[ "$(echo "$a" | wc -l)" -eq 1 ]' 'cmp -s "$work/$m.ref.sha" "$work/$m.slurm.sha"' ||
    diff "$work/$m.ref.sha" "$work/$m.slurm.sha" | head
done

"$sweep" collect slurm.txt >"$work/collect.txt" 2>&1
check "collect: status 0" [ $? -eq 0 ] || cat "$work/collect.txt"
"$sweep" collect ref.txt >"$work/collect-ref.txt" 2>&1
check "collect: six members done, 60 of 60 steps" vse '[ "$(tail -n +2 "$st/study.csv" | cut -d, -f4-6 | sort -u)" = "done,60,60" ]' \
  '[ "$(tail -n +2 "$st/study.csv" | wc -l)" -eq 6 ]' || cat "$st/study.csv"
check "collect: the table as the study on this machine gives it (the run folders aside)" \
  diff <(cut -d, -f1-13 "$st/study.csv") <(cut -d, -f1-13 "$work/study-ref/study.csv")

out=$("$sweep" slurm slurm.txt 2>&1)
rc=$?
check "slurm again: nothing to submit" vse '[ $rc -eq 0 ]' '[ "$(tail -n 1 <<<"$out")" = "sweep: all 6 members are done: nothing to submit" ]' \
  '[ "$(wc -l <"$st/slurm-jobs")" -eq 1 ]' || echo "$out"
exit $((fails > 0))
