#!/usr/bin/env bash
# Every program and script answers --help and -h with its usage and status 0
# without running anything (nothing is created in the working folder); those
# that need arguments print their usage and a non-zero status without them.
#
#   help_test.sh ROOT BIN
#
# ROOT is the source tree (scripts), BIN the folder of the built programs.
set -u
root=$1
bin=$2
. "$(dirname "${BASH_SOURCE[0]}")/preskus.sh"
starts() { [[ "$1" == "$2"* ]]; }

# program  first word of the usage
table=(
  "$bin/profnet" "uporaba: profnet"
  "$bin/profchan" "uporaba: profchan"
  "$bin/pipenet" "uporaba: pipenet"
  "$bin/netreel" "uporaba: netreel"
  "$bin/meshreel" "uporaba: meshreel"
  "$bin/curvedump" "uporaba: curvedump"
  "$bin/swmm5" "usage: swmm5"
  "$bin/casegen" "usage: casegen"
  "$root/run" "usage: ./run"
  "$root/runtests" "usage: ./runtests"
  "$root/tools/avidemux" "usage: avidemux"
  "$root/tools/install-deps" "usage: tools/install-deps"
  "$root/tools/progress" "usage: DRIVER | progress"
  "$root/tools/stamp-frames" "usage: stamp-frames"
  "$root/tools/summary" "usage: summary"
  "$root/tools/frame-data" "usage: frame-data"
  "$root/tools/explorer" "usage: explorer"
  "$root/tools/log-key" "usage: log-key"
)
for ((j = 0; j < ${#table[@]}; j += 2)); do
  prog=${table[j]}
  first=${table[j + 1]}
  name=${prog##*/}
  for opt in --help -h; do
    d=$work/$name$opt
    mkdir "$d"
    out=$(cd "$d" && timeout 20 "$prog" "$opt" </dev/null 2>&1)
    rc=$?
    check "$name $opt: status 0" [ $rc -eq 0 ]
    check "$name $opt: usage first" starts "$out" "$first"
    check "$name $opt: nothing run (folder stays empty)" [ -z "$(ls -A "$d")" ]
  done
done

# Without their arguments: usage and a non-zero status.
# program  status  first word of the usage (on either output)
table=(
  "$bin/curvedump" 1 "uporaba: curvedump"
  "$bin/swmm5" 1 "usage: swmm5"
  "$bin/casegen" 2 "usage: casegen"
  "$root/run" 2 "usage: ./run"
  "$root/tools/avidemux" 2 "usage: avidemux"
  "$root/tools/progress" 2 "usage: DRIVER | progress"
  "$root/tools/stamp-frames" 2 "usage: stamp-frames"
  "$root/tools/summary" 2 "usage: summary"
  "$root/tools/log-key" 2 "usage: log-key"
)
for ((j = 0; j < ${#table[@]}; j += 3)); do
  prog=${table[j]}
  name=${prog##*/}
  d=$work/$name-none
  mkdir "$d"
  out=$(cd "$d" && timeout 20 "$prog" </dev/null 2>&1)
  rc=$?
  check "$name without arguments: status ${table[j + 1]}" [ $rc -eq "${table[j + 1]}" ]
  check "$name without arguments: usage" grep -qF "${table[j + 2]}" <<<"$out"
  check "$name without arguments: nothing created" [ -z "$(ls -A "$d")" ]
done

# curvedump keeps its own complaint alone on standard output.
out=$(cd "$work" && "$bin/curvedump" 2>/dev/null)
check "curvedump without arguments: standard output only its complaint" [ "$out" = "Povej mi le, kateri fajl naj meljem!" ]
exit $((fails > 0))
