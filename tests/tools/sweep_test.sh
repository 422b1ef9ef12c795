#!/usr/bin/env bash
# ./sweep on a study of twelve small mazes (three seeds, two recharges, two
# step times: a list, a range and seeds), with this build's drivers,
# viewers and engine (only the build and the package installer are
# stand-ins): plan writes the members' case folders as casegen writes them
# with the members' options, and the table of members; faults of the study
# file are named with their line; `sweep run --jobs 4` killed half-way (the
# whole process tree, SIGKILL) and called again runs only the members the
# first call left unfinished; collect makes the table of every member's
# results, equal to what its own run folder holds, and the plots. A study
# of a case folder (profchan) with a setting varied, collected the same way.
#
#   sweep_test.sh ROOT BIN     (ROOT: the source tree, BIN: the built programs)
set -u
src=$1
bin=$2
. "$(dirname "${BASH_SOURCE[0]}")/preskus.sh"
for t in gnuplot convert ffmpeg python3; do
  command -v $t >/dev/null 2>&1 || { echo "$t is not installed: skipped"; exit 77; }
done
parallel --version 2>/dev/null | grep -q 'GNU parallel' || { echo "GNU parallel is not installed: skipped"; exit 77; }

korenZaRun run sweep
sweep=$root/sweep

for opt in --help -h; do
  out=$("$sweep" $opt 2>&1)
  rc=$?
  check "sweep $opt: status 0" [ $rc -eq 0 ]
  check "sweep $opt: the usage" [ "${out%%$'\n'*}" = "usage: ./sweep plan FILE" ]
done
"$sweep" >/dev/null 2>&1
check "sweep without arguments: status 2" [ $? -eq 2 ]
"$sweep" run "$work/none.txt" --jobs 0 >/dev/null 2>&1
check "sweep run --jobs 0: status 2" [ $? -eq 2 ]

# ---- faults of the study file: status 2, the file and the line named
# study lines (| between lines)   message
bad=(
  'family = maze|--rows = 4' "line 2: no driver (driver = pipenet, profchan or profnet)"
  'driver = pipenet|family = maze|case = x' "line 3: family and case both given (one base case)"
  'driver = pipenet' "line 1: no base case (family = maze|channel|network, or case = DIR)"
  'driver = pipenet|family = maze|--seed = 3..1' "line 3: not a value, a list or a range: 3..1"
  'driver = pipenet|family = maze|--seed = 1, , 2' "line 3: not a value, a list or a range: 1, , 2"
  'driver = pipenet|family = maze|--rows = 4|--rows = 5' "line 4: --rows is given twice"
  'driver = pipenet|family = maze|rows 4' "line 3: not a \"name = value\" line: rows 4"
  'driver = pipenet|family = lake' "line 2: not a casegen family: lake"
  'driver = pipenet|seeds = 0|family = maze' "line 2: seeds takes a whole number: 0"
)
mkdir -p "$work/bad" "$work/bad/case"
for ((j = 0; j < ${#bad[@]}; j += 2)); do
  tr '|' '\n' <<<"${bad[j]}" >"$work/bad/s$j.txt"
  out=$("$sweep" plan "$work/bad/s$j.txt" 2>&1)
  rc=$?
  check "bad study '${bad[j]}': status 2" [ $rc -eq 2 ]
  check "bad study '${bad[j]}': the message" [ "$out" = "sweep: $work/bad/s$j.txt, ${bad[j + 1]}" ] || echo "$out"
done
printf 'driver = pipenet\ncase = case\n--rows = 4\n' >"$work/bad/opt.txt"
out=$("$sweep" plan "$work/bad/opt.txt" 2>&1)
rc=$?
check "a casegen option on a case folder: status 2" [ $rc -eq 2 ]
check "a casegen option on a case folder: named" [ "$out" = "sweep: $work/bad/opt.txt, line 3: --rows: casegen options need a family (the base is a case folder)" ]
printf 'driver = pipenet\nfamily = maze\nstKorakow = 3\n' >"$work/bad/key.txt"
"$sweep" plan "$work/bad/key.txt" >"$work/bad/key.out" 2>&1
check "an unknown setting: status 1" [ $? -eq 1 ]
check "an unknown setting: casegen's message" grep -q "stKorakow" "$work/bad/key.out"
check "an unknown setting: the member named" grep -qx "sweep: member m01: its settings cannot be read" "$work/bad/key.out"

# ---- plan
cat >"$work/maze.txt" <<'EOF'
# twelve small mazes
driver = pipenet
family = maze
--rows = 4           # fixed options of the family
--cols = 4
--case = 41
--steps = 9
--save-every = 4
seeds = 3
--recharge = 0.005, 0.02
trajanjeKoraka = 100..200 by 100
EOF
cd "$work" || exit 1
"$sweep" plan maze.txt >"$work/plan.txt" 2>&1
check "plan: status 0" [ $? -eq 0 ] || cat "$work/plan.txt"
st=$work/study-maze
members=$(printf 'member\t--seed\t--recharge\ttrajanjeKoraka\n'
  i=0
  for s in 1 2 3; do for r in 0.005 0.02; do for t in 100 200; do
    i=$((i + 1))
    printf 'm%02d\t%s\t%s\t%s\n' $i $s $r $t
  done; done; done)
check "plan: members.tsv, the first varied name slowest" [ "$(cat "$st/members.tsv")" = "$members" ]
check "plan: a case folder each" [ "$(ls "$st/cases" | tr '\n' ' ')" = "m01 m02 m03 m04 m05 m06 m07 m08 m09 m10 m11 m12 " ]
"$bin/casegen" maze "$work/m10" --rows 4 --cols 4 --case 41 --steps 9 --save-every 4 --seed 3 --recharge 0.005 >/dev/null
check "plan: m10's files as casegen writes them with its options" \
  bash -c 'for f in primer41.inp primer1000041.dat osnutek202.svg; do cmp -s "$1/$f" "$2/$f" || exit 1; done' _ "$work/m10" "$st/cases/m10"
check "plan: m10's settings: its step time, the family's step count" \
  [ "$("$bin/casegen" settings pipenet "$st/cases/m10" | awk '$1 == "trajanjeKoraka" || $1 == "stKorakov" { printf "%s=%s ", $1, $3 }')" = "stKorakov=9 trajanjeKoraka=200 " ]
check "plan: the seeds differ" bash -c '! cmp -s "$1/m01/primer41.inp" "$1/m05/primer41.inp"' _ "$st/cases"
"$sweep" plan maze.txt >/dev/null 2>&1
check "plan again: status 0" [ $? -eq 0 ]
check "plan again: the same table" [ "$(cat "$st/members.tsv")" = "$members" ]
sed 's/^seeds = 3/seeds = 2/' maze.txt >other.txt
out=$("$sweep" plan other.txt 2>&1 </dev/null; echo "rc $?")
check "plan: study-other is another folder" [ -f "$work/study-other/members.tsv" ]
printf 'out = study-maze\n' >>other.txt
out=$("$sweep" plan other.txt 2>&1)
check "plan: another study into the same folder is refused, status 2" [ $? -eq 2 ]
check "plan: another study into the same folder: the message" [ "$out" = "sweep: $st holds another study (its members.tsv differs): remove it or give another out" ]
check "... and the first study's table stays" [ "$(cat "$st/members.tsv")" = "$members" ]

# ---- run, killed half-way
# The processes of the session SID (setsid made the sweep its leader).
sesija() { ps -e -o pid=,sid= | awk -v s="$1" '$2 == s { print $1 }'; }
setsid "$sweep" run maze.txt --jobs 4 </dev/null >"$work/run1.txt" 2>&1 &
pid=$!
# Members inside their run: their record has no status yet.
inside() { grep -ls '"exitStatus": null' "$st"/runs/m*/pipenet-*/run.json | sed 's|.*/runs/\(m[0-9]*\)/.*|\1|' | sort; }
# Members inside their steps: their journal names a step.
insteps() {
  local m
  for m in $(inside); do
    grep -qs '^naslednjiKorak = [1-9]' "$st"/runs/$m/pipenet-*/dnevnikKorakov.txt && echo "$m"
  done
}
# Stopped (a stopped process starts no other) once three members are done
# and one is inside its steps, then killed.
for ((i = 0; i < 600; i++)); do
  if [ "$(awk -F'\t' 'NR > 1 && $7 == 0' "$st/joblog" 2>/dev/null | wc -l)" -ge 3 ] && [ -n "$(insteps)" ]; then
    for _ in 1 2 3; do
      mapfile -t tree < <(sesija "$pid")
      kill -STOP "${tree[@]}" 2>/dev/null
    done
    [ -n "$(insteps)" ] && break
    kill -CONT "${tree[@]}" 2>/dev/null
  fi
  sleep 0.1
done
inside1=$(inside)
insteps1=$(insteps)
mapfile -t tree < <(sesija "$pid")
kill -KILL "${tree[@]}" 2>/dev/null
wait "$pid" 2>/dev/null
sleep 0.5
done1=$(awk -F'\t' 'NR > 1 && $7 == 0 && $8 == 0 { print $NF }' "$st/joblog" | awk '{ print $NF }' | sort)
n1=$(echo "$done1" | grep -c .)
check "killed half-way: some members done, not all ($n1)" [ "$n1" -ge 3 -a "$n1" -lt 12 ]
check "killed half-way: a member inside its steps ($(echo $insteps1))" [ -n "$insteps1" ]

# ---- slurm, with a stand-in sbatch that keeps its arguments: one job
# array of the members not done (those killed inside their run too).
cat >"$work/path/sbatch" <<'EOT'
#!/usr/bin/env bash
printf '%s\n' "$@" >"$SBATCH_ARGS"
[ -z "${SBATCH_FAULT:-}" ] || { echo "sbatch: error: $SBATCH_FAULT"; exit 1; }
echo "4242;karst"
EOT
# squeue knows the jobs of SQUEUE_JOBS (none by default).
cat >"$work/path/squeue" <<'EOT'
#!/usr/bin/env bash
j=${*: -3:1}
[[ " ${SQUEUE_JOBS:-} " == *" $j "* ]] && echo "$j"
exit 0
EOT
chmod +x "$work/path/sbatch" "$work/path/squeue"
export SBATCH_ARGS=$work/sbatch.args
notdone=$(comm -13 <(echo "$done1") <(tail -n +2 "$st/members.tsv" | cut -f1))
want=$(echo "$notdone" | awk '{ n = substr($1, 2) + 0; if (NR > 1 && n == b + 1) { b = n; next } if (NR > 1) printf "%s%s,", a, (a == b ? "" : "-" b); a = b = n } END { printf "%s%s", a, (a == b ? "" : "-" b) }')
"$sweep" slurm maze.txt --jobs 3 --time=10 --partition "a b" >"$work/slurm1.txt" 2>&1
check "slurm: status 0" [ $? -eq 0 ] || cat "$work/slurm1.txt"
check "slurm: the array of the members not done, at most 3 at once ($want%3)" grep -qx -- "--array=$want%3" "$SBATCH_ARGS"
check "slurm: Slurm's options, then the given ones as they are, then the script" [ "$(grep -v -- '^--array=' "$SBATCH_ARGS")" = "$(printf '%s\n' --parsable --job-name=sweep-maze --requeue "--output=$st/logs/slurm-%A_%a.txt" --open-mode=append "--chdir=$st" --time=10 --partition "a b" "$st/slurm.sh")" ]
check "slurm: the job and its tasks in slurm-jobs" [ "$(cat "$st/slurm-jobs")" = "4242	$want%3" ]
check "slurm: the job named to the user" grep -qx "sweep: job array 4242 submitted: $(echo "$notdone" | wc -l) of 12 members ($(echo "$notdone" | head -n 1) ... $(echo "$notdone" | tail -n 1)), tasks $want%3" "$work/slurm1.txt"
out=$(SQUEUE_JOBS="17 4242" "$sweep" slurm maze.txt 2>&1)
check "slurm while the array submitted before is queued: status 1" [ $? -eq 1 ]
check "slurm while the array submitted before is queued: the message" \
  [ "$(tail -n 1 <<<"$out")" = "sweep: this study's job array 4242 is still queued or running (squeue -j 4242): submit again when it has ended" ]
check "slurm while the array submitted before is queued: nothing submitted" [ "$(wc -l <"$st/slurm-jobs")" -eq 1 ]
out=$(SBATCH_FAULT="invalid partition" "$sweep" slurm maze.txt 2>&1)
check "slurm: sbatch refusing the job: status 1" [ $? -eq 1 ]
check "slurm: sbatch refusing the job: its message, then ours" \
  [ "$(tail -n 2 <<<"$out")" = "$(printf 'sbatch: error: invalid partition\nsweep: sbatch did not take the job array')" ]
check "slurm: sbatch refusing the job: nothing added to slurm-jobs" [ "$(wc -l <"$st/slurm-jobs")" -eq 1 ]
"$sweep" collect maze.txt >"$work/collect1.txt" 2>&1
check "collect after the kill: the done members say done" bash -c 'for m in $2; do grep -q "^$m,.*,done," "$1" || exit 1; done' _ "$st/study.csv" "$done1"
check "collect after the kill: each member done, unfinished or not run" \
  [ "$(tail -n +2 "$st/study.csv" | grep -c -E '^m[0-9]+,([^,]*,){3}(done|unfinished|not run),')" -eq 12 ]
check "collect after the kill: the members killed inside their run are unfinished ($(echo $inside1))" \
  [ -n "$inside1" -a "$(awk -F, '$5 == "unfinished" { print $1 }' "$st/study.csv")" = "$inside1" ]

"$sweep" run maze.txt --jobs 4 </dev/null >"$work/run2.txt" 2>&1
check "run again: status 0" [ $? -eq 0 ] || tail -n 20 "$work/run2.txt"
started2=$(sed -n 's/^sweep: \(m[0-9]*\) started$/\1/p' "$work/run2.txt" | sort)
check "run again: no member done before is started" [ "$(comm -12 <(echo "$started2") <(echo "$done1"))" = "" ]
check "run again: every member left is started" [ "$(sort <<<"$started2"$'\n'"$done1" | grep -c .)" -eq 12 ]
check "run again: all twelve done" grep -qx "sweep: 12 of 12 members done (status 0)" "$work/run2.txt"
check "run again: a done member kept its one run folder" bash -c 'for m in $2; do [ "$(ls -d "$1/runs/$m"/pipenet-* | wc -l)" -eq 1 ] || exit 1; done' _ "$st" "$done1"
check "run again: every member has one run folder" [ "$(ls -d "$st"/runs/m*/pipenet-* | wc -l)" -eq 12 ]
# A member killed inside its steps went on from its journal in its own
# folder, and ends as a run of its case without the kill.
for m in $insteps1; do
  f=$(ls -d "$st/runs/$m"/pipenet-*)
  check "run again: $m, killed in its steps, resumed from its journal" grep -q '"resumedAt": [1-9]' "$f/run.json"
  check "run again: $m resumed in its one run folder" grep -qx "sweep: $m resumes $f" "$work/run2.txt"
  "$root/run" pipenet --case "$st/cases/$m" --out "$work/fresh-$m" </dev/null >"$work/fresh-$m.txt" 2>&1
  manifest "$(ls -d "$work/fresh-$m"/pipenet-*)" pipenet >"$work/fresh-$m.sha"
  manifest "$f" pipenet >"$work/resumed-$m.sha"
  check "run again: $m's files ($(wc -l <"$work/fresh-$m.sha")) as a run without the kill leaves them" \
    cmp -s "$work/fresh-$m.sha" "$work/resumed-$m.sha" || diff "$work/fresh-$m.sha" "$work/resumed-$m.sha" | head
done
if command -v flock >/dev/null 2>&1; then
  (exec 7>>"$st/.sweep.lock" && flock 7 && exec sleep 30) &
  holder=$!
  sleep 0.3
  out=$("$sweep" run maze.txt --jobs 4 </dev/null 2>&1)
  check "a second sweep of a running study: status 1" [ $? -eq 1 ]
  check "a second sweep of a running study: nothing started" bash -c '! grep -q " started$" <<<"$1"' _ "$out"
  check "a second sweep of a running study: the message" grep -qx "sweep: another ./sweep run is running this study ($st)" <<<"$out"
  kill "$holder" 2>/dev/null
  wait "$holder" 2>/dev/null
fi
"$sweep" run maze.txt --jobs 4 </dev/null >"$work/run3.txt" 2>&1
check "a third call: status 0" [ $? -eq 0 ]
check "a third call runs nothing" bash -c '! grep -q " started$" "$1"' _ "$work/run3.txt"
rm -f "$SBATCH_ARGS"
out=$("$sweep" slurm maze.txt 2>&1)
check "slurm when all are done: status 0" [ $? -eq 0 ]
check "slurm when all are done: the message" [ "$(tail -n 1 <<<"$out")" = "sweep: all 12 members are done: nothing to submit" ]
check "slurm when all are done: nothing submitted" [ ! -e "$SBATCH_ARGS" ]
# The task's script: the member of its task number; one done is left as it is.
out=$(cd "$st" && SLURM_ARRAY_TASK_ID=7 ./slurm.sh 2>&1)
check "slurm.sh, task 7: status 0" [ $? -eq 0 ]
check "slurm.sh, task 7: m07, done before" [ "$out" = "$(printf 'sweep: m07 started\nsweep: m07 was done before (%s)' "$(ls -d "$st"/runs/m07/pipenet-*)")" ]
for t in 13 0 x; do
  out=$(cd "$st" && SLURM_ARRAY_TASK_ID=$t ./slurm.sh 2>&1)
  check "slurm.sh, task $t: status 2" [ $? -eq 2 ]
  check "slurm.sh, task $t: no member" [ "$out" = "sweep: task $t names no member of $st/members.tsv" ]
done

# ---- collect
"$sweep" collect maze.txt >"$work/collect.txt" 2>&1
check "collect: status 0" [ $? -eq 0 ] || cat "$work/collect.txt"
check "collect: the header" [ "$(head -n 1 "$st/study.csv")" = "member,--seed,--recharge,trajanjeKoraka,status,steps_done,steps_planned,total_diameter_growth_m,median_diameter_growth_m,largest_diameter_growth_m,median_diameter_m,largest_diameter_m,outflow_saturation,conduits_with_water,run_folder" ]
check "collect: a row per member with its values" [ "$(tail -n +2 "$st/study.csv" | cut -d, -f1-4 | tr ',' '\t')" = "$(tail -n +2 "$st/members.tsv")" ]
check "collect: all done, 9 of 9 steps" [ "$(tail -n +2 "$st/study.csv" | cut -d, -f5-7 | sort -u)" = "done,9,9" ]
# Member m07 against its own run folder.
f=$st/$(awk -F, '$1 == "m07" { print $NF }' "$st/study.csv")
want=$(awk -F, 'NR > 1 { s += $8; g[++n] = $8; if ($8 > m) m = $8 } END { printf "%.6g,%.6g", s, m }' "$f/summary-map.csv")
check "collect: m07's total and largest growth from its summary-map.csv" [ "$(awk -F, '$1 == "m07" { print $8 "," $10 }' "$st/study.csv")" = "$want" ]
want=$(tail -n 1 "$f/summary.csv" | awk -F, '{ printf "%.6g,%d", $5 / 0.166, $4 }')
check "collect: m07's saturation and conduits carrying water at the last snapshot" [ "$(awk -F, '$1 == "m07" { print $13 "," $14 }' "$st/study.csv")" = "$want" ]
check "collect: more recharge, more growth (seed 1, step time 100)" \
  awk -F, '$1 == "m01" { a = $8 } $1 == "m03" { b = $8 } END { exit !(b > a && a > 0) }' "$st/study.csv"
check "collect: study.png" [ "$(head -c 4 "$st/study.png" | od -An -c | tr -d ' ')" = "211PNG" ]
check "collect: no temporary files left" [ -z "$(ls -A "$st" | grep '^\.' | grep -v '^\.sweep\.lock$')" ]

# ---- a case folder as the base, settings varied, a profile driver
"$bin/casegen" channel "$work/kanal" --conduits 4 --case 42 --steps 5 --save-every 2 >/dev/null
mkdir -p "$work/kanalska"
cat >"$work/kanalska/study.txt" <<'EOT'
driver = profchan
case = ../kanal          # relative to this file
out = out
trajanjeKoraka = 300, 900
fazaShranjevanja = 0
EOT
"$sweep" run "$work/kanalska/study.txt" --jobs 2 </dev/null >"$work/kanal-run.txt" 2>&1
check "case folder base: run, status 0" [ $? -eq 0 ] || tail -n 20 "$work/kanal-run.txt"
ks=$work/kanalska/out
check "case folder base: the members" [ "$(cat "$ks/members.tsv")" = "$(printf 'member\ttrajanjeKoraka\nm01\t300\nm02\t900')" ]
check "case folder base: the case's files" cmp -s "$work/kanal/primer42.inp" "$ks/cases/m02/primer42.inp"
check "case folder base: the setting set anew, once" [ "$(grep '^trajanjeKoraka' "$ks/cases/m02/nastavitve.txt")" = "trajanjeKoraka = 900" ]
"$sweep" collect "$work/kanalska/study.txt" >"$work/kanal-collect.txt" 2>&1
check "case folder base: collect, status 0" [ $? -eq 0 ] || cat "$work/kanal-collect.txt"
check "profchan: the header" [ "$(head -n 1 "$ks/study.csv")" = "member,trajanjeKoraka,status,steps_done,steps_planned,total_area_growth_m2,median_area_growth_m2,largest_area_growth_m2,median_area_m2,largest_area_m2,outflow_saturation,conduits_with_water,run_folder" ]
f=$ks/$(awk -F, '$1 == "m02" { print $NF }' "$ks/study.csv")
want=$(awk -F, 'NR == 2 { for (c = 2; c <= 5; c++) a[c] = $c } END { for (c = 2; c <= 5; c++) { g = $c - a[c]; s += g; if (c == 2 || g > m) m = g } printf "%.6g,%.6g", s, m }' "$f/summary.csv")
check "profchan: m02's total and largest area growth from its summary.csv" [ "$(awk -F, '$1 == "m02" { print $6 "," $8 }' "$ks/study.csv")" = "$want" ]
check "profchan: no outflow saturation, no conduit count" [ "$(awk -F, '$1 == "m02" { print $11 $12 }' "$ks/study.csv")" = "" ]
check "profchan: longer steps, more growth" awk -F, '$1 == "m01" { a = $6 } $1 == "m02" { b = $6 } END { exit !(b > a && a > 0) }' "$ks/study.csv"
exit $((fails > 0))
