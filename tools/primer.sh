# Sourced by ./run and the tools that draw and caption a run (stamp-frames,
# summary, frame-data): what a case folder, shipped or the user's own, says
# of itself. Nothing of a case is written here or in the tools; it all
# comes from `casegen settings DRIVER DIR`, which reads the folder's
# nastavitve.txt (the key table's defaults for what it does not give) and
# the sizes of its project file.
#
#   preberiNastavitve DRIVER [DIR]
#       fills the associative array nast with every value casegen prints:
#       nast[stFajla], nast[stKorakov], nast[naKolikoKorakovSeShrani],
#       nast[fazaShranjevanja], nast[trajanjeKoraka], ... of the driver's
#       keys, nast[posnetkov] (the saving steps of the run) and, when DIR
#       holds the project file, nast[kanalov], nast[vozlov], nast[krivulj],
#       nast[tockKrivulje]. Status 1, with casegen's message (it names the
#       file and the line) in nastNapaka, when the folder's files are bad or
#       casegen is not there; nothing is printed.
#   korakOkvirja K
#       the step after which the K-th saving step (K from 0) falls.
#   razcepZanke INP
#       "NODE A TO_A B TO_B" of the first node in INP's [CONDUITS] that two
#       conduits leave (A, the first of them, and B, the next), where a
#       loop splits the flow; nothing when no node does.
#
# casegen is $CASEGEN when set, else the one built beside these tools
# (BUILD_DIR under the source tree, default build), else casegen on PATH.

najdiCasegen() {
  if [ -n "${CASEGEN:-}" ]; then
    echo "$CASEGEN"
    return
  fi
  local tu
  tu=${BASH_SOURCE[0]%/*}
  [ "$tu" != "${BASH_SOURCE[0]}" ] || tu=.
  local b=$tu/../${BUILD_DIR:-build}
  [[ ${BUILD_DIR:-build} == /* ]] && b=$BUILD_DIR
  if [ -x "$b/bin/casegen" ]; then
    echo "$b/bin/casegen"
  else
    command -v casegen || echo casegen
  fi
}

declare -A nast=()
nastNapaka=""
preberiNastavitve() {
  local cg izpis ime je vrednost ostalo
  cg=$(najdiCasegen)
  nast=()
  nastNapaka=""
  if ! izpis=$("$cg" settings "$@" 2>&1); then
    nastNapaka=$izpis
    [ -x "$cg" ] || command -v "$cg" >/dev/null 2>&1 || nastNapaka="casegen is not built (no $cg; CASEGEN names another)"
    return 1
  fi
  while read -r ime je vrednost ostalo; do
    [ "$je" = "=" ] && [[ "$ime" =~ ^[A-Za-z][A-Za-z0-9_]*$ ]] && nast[$ime]=$vrednost
  done <<<"$izpis"
  [ -n "${nast[stFajla]:-}" ] || { nastNapaka="casegen settings printed no settings"; return 1; }
}

korakOkvirja() { echo $((${nast[fazaShranjevanja]} + $1 * ${nast[naKolikoKorakovSeShrani]})); }

razcepZanke() {
  [ -r "$1" ] || return 0
  awk '
    /^\[/ { kanali = ($1 == "[CONDUITS]"); next }
    kanali && NF >= 3 && $1 !~ /^;/ {
      k++
      if (($2 in prvi) && !najden) { najden = 1; printf "%s %d %s %d %s\n", $2, prvi[$2], do_[prvi[$2]], k, $3 }
      if (!($2 in prvi)) prvi[$2] = k
      do_[k] = $3
    }' "$1"
}
