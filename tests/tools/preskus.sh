# Sourced by every test script of this folder: a temporary working folder
# $work, removed at the end, and check, which counts the failed conditions in
# $fails (the script ends with: exit $((fails > 0))).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
check() {  # check DESCRIPTION CONDITION...
  local what=$1
  shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; fails=$((fails + 1)); fi
}
