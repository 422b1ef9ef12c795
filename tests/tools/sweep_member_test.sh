#!/usr/bin/env bash
# tools/sweep-member with a stand-in ./run, as GNU parallel and a Slurm task
# start it: a stop (SIGTERM to the member alone, as GNU parallel sends it,
# or to every process of the task, as Slurm does at a requeue) is passed on
# to ./run, and the member ends only after its ./run has ended, with its
# status 75; a member whose run folder the run before still holds
# (.run.lock) waits for it and then decides what to do: done when that run
# ended with status 0, a resume when it stopped; a stop while it waits ends
# it with status 75 and no run.
#
#   sweep_member_test.sh ROOT      (ROOT: the source tree)
set -u
src=$1
. "$(dirname "${BASH_SOURCE[0]}")/preskus.sh"
command -v flock >/dev/null 2>&1 || { echo "flock is not installed: skipped"; exit 77; }

# The stand-in ./run: keeps its arguments, then runs until SIGTERM, on which
# it takes a while to end (a driver finishing its step), marks its end and
# ends with status 75.
koren=$work/root
mkdir -p "$koren"
cat >"$koren/run" <<'EOF'
#!/usr/bin/env bash
echo "$*" >>"$ZNAKI/calls"
trap 'touch "$ZNAKI/term"; sleep 0.5; touch "$ZNAKI/ended"; exit 75' TERM
echo $$ >"$ZNAKI/pid"
while :; do sleep 0.05; done
EOF
chmod +x "$koren/run"
export ZNAKI
# dokler CMD...: runs CMD every 50 ms until it succeeds, at most a minute;
# status 1 if it never did.
dokler() {
  local i
  for ((i = 0; i < 1200; i++)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
# cakaj FILE: waits (at most a minute) until FILE is there.
cakaj() { dokler test -e "$1"; }
# cakajCakanje FILE: waits (at most a minute) until the member says in FILE
# that it waits for its run folder.
cakajCakanje() { dokler grep -q '^sweep: m01 waits ' "$1"; }
# koncan PID: the process PID has ended.
koncan() { ! kill -0 "$1" 2>/dev/null; }
# konec PID: waits for the member PID to end and gives its status; one that
# has not ended in a minute (it waits for a ./run that nothing stops) gets
# its stand-in ./run killed.
konec() {
  if ! dokler koncan "$1"; then
    echo "the member did not end: its ./run is killed"
    [ -s "$ZNAKI/pid" ] && kill -KILL "$(cat "$ZNAKI/pid")" 2>/dev/null
  fi
  wait "$1"
}
# mapa OUT EXIT: a run folder of member m01 whose run began its steps and
# ended with EXIT (null: it runs still); its path.
mapa() {
  local f=$1/runs/m01/pipenet-20270102-020805-1
  mkdir -p "$f"
  printf '{\n  "driver": "pipenet",\n  "exitStatus": %s,\n  "stepsDone": 7\n}\n' "$2" >"$f/run.json"
  printf 'naslednjiKorak = 7\nstanje = 1\ndatoteka = primer41.inp\n' >"$f/dnevnikKorakov.txt"
  echo "$f"
}

# ---- a stop while ./run runs, to the member alone or to every process
for komu in member all; do
  ZNAKI=$work/z-$komu
  out=$work/o-$komu
  mkdir -p "$ZNAKI" "$out"
  "$src/tools/sweep-member" "$koren" pipenet "$out" m01 >"$work/$komu.txt" 2>&1 &
  clan=$!
  cakaj "$ZNAKI/pid"
  kill -TERM "$clan"
  [ "$komu" = all ] && kill -TERM "$(cat "$ZNAKI/pid")"
  wait "$clan"
  rc=$?
  check "stop to $komu: ./run got SIGTERM and ended before the member" vse '[ -e "$ZNAKI/term" ]' '[ -e "$ZNAKI/ended" ]'
  [ -e "$ZNAKI/ended" ] || { [ -s "$ZNAKI/pid" ] && kill -KILL "$(cat "$ZNAKI/pid")" 2>/dev/null; }
  check "stop to $komu: the member ends with ./run's status 75 ($rc)" [ "$rc" -eq 75 ]
  check "stop to $komu: its lines" [ "$(cat "$work/$komu.txt")" = "$(printf 'sweep: m01 started\nsweep: m01 ended with status 75')" ]
  check "stop to $komu: ./run was started once, for a new run" \
    [ "$(cat "$ZNAKI/calls")" = "pipenet --case $out/cases/m01 --out $out/runs/m01" ]
done

# ---- the run before still holds the folder: waited for, then decided
# how the run before ends   what the member then does
primeri=(
  0 "was done before"
  75 "resumes"
)
for ((j = 0; j < ${#primeri[@]}; j += 2)); do
  koncal=${primeri[j]}
  ZNAKI=$work/h-$koncal
  out=$work/oh-$koncal
  mkdir -p "$ZNAKI"
  f=$(mapa "$out" null)
  # The run before: holds the lock until told to end, then writes its end.
  (
    exec 8>>"$f/.run.lock" && flock 8 && touch "$ZNAKI/held"
    cakaj "$ZNAKI/go"
    printf '{\n  "driver": "pipenet",\n  "exitStatus": %s,\n  "stepsDone": 7\n}\n' "$koncal" >"$f/.run.json.tmp" &&
      mv -f "$f/.run.json.tmp" "$f/run.json"
  ) &
  prej=$!
  cakaj "$ZNAKI/held"
  "$src/tools/sweep-member" "$koren" pipenet "$out" m01 >"$work/h-$koncal.txt" 2>&1 &
  clan=$!
  cakajCakanje "$work/h-$koncal.txt"
  touch "$ZNAKI/go"
  wait "$prej"
  [ "$koncal" = 0 ] || { cakaj "$ZNAKI/pid" && kill -TERM "$(cat "$ZNAKI/pid")"; }
  konec "$clan"
  rc=$?
  if [ "$koncal" = 0 ]; then
    want=$(printf 'sweep: m01 started\nsweep: m01 waits for its run folder %s: the run before still holds it (.run.lock)\nsweep: m01 was done before (%s)' "$f" "$f")
    check "held folder, the run before ends with 0: the member is done, status 0, no run" \
      vse '[ "$rc" -eq 0 ]' '[ ! -e "$ZNAKI/calls" ]'
  else
    want=$(printf 'sweep: m01 started\nsweep: m01 waits for its run folder %s: the run before still holds it (.run.lock)\nsweep: m01 resumes %s\nsweep: m01 ended with status 75' "$f" "$f")
    check "held folder, the run before stopped (75): the member resumes it after the wait, with its status" \
      vse '[ "$(cat "$ZNAKI/calls" 2>/dev/null)" = "--resume $f" ]' '[ "$rc" -eq 75 ]'
  fi
  check "held folder, the run before ends with $koncal: the member's lines" [ "$(cat "$work/h-$koncal.txt")" = "$want" ]
done

# ---- a stop while the member waits for the folder: no run, status 75
ZNAKI=$work/w
out=$work/ow
mkdir -p "$ZNAKI"
f=$(mapa "$out" null)
(exec 8>>"$f/.run.lock" && flock 8 && touch "$ZNAKI/held" && cakaj "$ZNAKI/go") &
prej=$!
cakaj "$ZNAKI/held"
"$src/tools/sweep-member" "$koren" pipenet "$out" m01 >"$work/w.txt" 2>&1 &
clan=$!
cakajCakanje "$work/w.txt"
kill -TERM "$clan"
touch "$ZNAKI/go"
konec "$clan"
rc=$?
wait "$prej"
check "a stop while waiting for the folder: status 75, no run" vse '[ "$rc" -eq 75 ]' '[ ! -e "$ZNAKI/calls" ]'
check "a stop while waiting for the folder: its lines" \
  [ "$(tail -n 1 "$work/w.txt")" = "sweep: m01 stopped before its run began" ]
# A stand-in ./run that a faulty member left running is ended.
for p in "$work"/*/pid; do
  [ -s "$p" ] && kill -KILL "$(cat "$p")" 2>/dev/null
done
exit $((fails > 0))
