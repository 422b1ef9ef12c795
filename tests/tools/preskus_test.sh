#!/usr/bin/env bash
# The test scripts' own check and vse (preskus.sh): a failed condition is
# said, counted and returned, so that check ... || DIAGNOSIS shows its
# diagnosis; with vse every condition named is part of the check, the later
# ones too, and a condition that does not hold ends it.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/preskus.sh"

# Each row in a shell of its own: the check, what it prints and the count.
# check arguments (a shell command line)  status  output  fails
table=(
  'check "d" true' 0 'ok   d' 0
  'check "d" false' 1 'FAIL d' 1
  'check "d" false || echo diagnosis' 0 $'FAIL d\ndiagnosis' 1
  'check "d" true || echo diagnosis' 0 'ok   d' 0
  'check "d" [ 1 -eq 2 ]; check "e" [ 1 -eq 1 ]; check "f" false' 1 $'FAIL d\nok   e\nFAIL f' 2
  'check "d" vse true true' 0 'ok   d' 0
  'check "d" vse true false' 1 'FAIL d' 1
  'check "d" vse false true' 1 'FAIL d' 1
  'x=5; check "d" vse "[ \$x -eq 5 ]" "[[ \$x == 5 ]]"' 0 'ok   d' 0
  'x=5; check "d" vse "[ \$x -eq 5 ]" "[ \$x -eq 6 ]" || echo "x is $x"' 0 $'FAIL d\nx is 5' 1
  'c=3; check "d" vse "[ \$c -eq 3 ]"' 0 'ok   d' 0
  'check "d" vse "false" "echo ran >&2"' 1 'FAIL d' 1
)
for ((j = 0; j < ${#table[@]}; j += 4)); do
  out=$(bash -c '. "$1"; eval "$2"; s=$?; echo "fails $fails"; exit $s' _ "$(dirname "${BASH_SOURCE[0]}")/preskus.sh" "${table[j]}" 2>&1)
  rc=$?
  check "'${table[j]}': status ${table[j + 1]}" [ $rc -eq "${table[j + 1]}" ]
  check "'${table[j]}': says what it should and counts ${table[j + 3]}" \
    [ "$out" = "${table[j + 2]}"$'\n'"fails ${table[j + 3]}" ] || printf '     got: %s\n' "$out"
done
exit $((fails > 0))
