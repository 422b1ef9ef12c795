# Sourced by every test script of this folder: a temporary working folder
# $work, removed at the end, and check, which counts the failed conditions in
# $fails (the script ends with: exit $((fails > 0))).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
# check DESCRIPTION CONDITION...: runs the one command CONDITION, says ok or
# FAIL, counts a failure and then returns 1, so that check ... || DIAGNOSIS
# shows what went wrong. Only CONDITION is checked: a check of several
# conditions names them all with vse, e.g.
#   rc=$?
#   check "status 1 and the message" vse '[ $rc -eq 1 ]' 'grep -q "..." <<<"$out"'
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok   $what"
  else
    echo "FAIL $what"
    fails=$((fails + 1))
    return 1
  fi
}
# vse 'CONDITION'...: every CONDITION (a shell command, evaluated in order
# when vse runs) holds; the first that does not ends it with status 1.
vse() {
  local pogoj_
  for pogoj_ in "$@"; do eval "$pogoj_" || return 1; done
}

# A source tree for ./run in $root: the scripts of the source tree $src named
# (run when none is), its tools/, this build's programs from $bin in
# build/bin, and stand-ins for the build (cmake) and the package installer
# (first on PATH).
korenZaRun() {  # korenZaRun [SCRIPT...]
  root=$work/root
  mkdir -p "$root/tools" "$root/build/bin" "$work/path"
  local s p
  for s in "${@:-run}"; do cp "$src/$s" "$root/"; done
  cp -R "$src/tools"/. "$root/tools/"
  printf '#!/bin/sh\nexit 0\n' >"$root/tools/install-deps"
  printf '#!/bin/sh\nexit 0\n' >"$work/path/cmake"
  for p in swmm5 profnet profchan pipenet curvedump meshreel netreel netreel_osnutek casegen; do
    ln -s "$bin/$p" "$root/build/bin/$p"
  done
  chmod +x "$work/path/cmake" "$root/tools/install-deps"
  export PATH="$work/path:$PATH"
}

# A small network of one's own for casegen network, with coordinates and one
# loop: node n2 is left by conduits k2 and k3.
malaMreza() {  # malaMreza FILE
  cat >"$1" <<'EOF'
node n1 0 0 41.0
node n2 90 0 40.4
node n3 180 60 39.8
node n4 180 -60 39.8
node n5 270 0 39.2
outfall izvir 360 0 38.6
conduit k1 n1 n2 - fissure
conduit k2 n2 n3 - canyon
conduit k3 n2 n4 - fissure
conduit k4 n3 n5 - canyon
conduit k5 n4 n5 - fissure
conduit k6 n5 izvir - tube
EOF
}

# Every file of a run folder with its checksum, as two runs that should end
# alike are compared: the folder's own path as RUN, the reports' and EPS
# clock lines left out, run.json and the driver's log aside.
manifest() {  # manifest FOLDER DRIVER
  local f
  (cd "$1" && find . -type f ! -name run.json ! -name "$2.log" | LC_ALL=C sort | while read -r f; do
    case $f in
      *.rpt | *rpt* | *.stanje[01]) grep -Ev '^  (Analysis begun on|Analysis ended on|Total elapsed time):' "$f" ;;
      *.eps) grep -v 'CreationDate' "$f" ;;
      *) sed "s|$1|RUN|g" "$f" ;;
    esac | sha256sum | awk -v f="${f#./}" '{ print $1 "  " f }'
  done)
}
