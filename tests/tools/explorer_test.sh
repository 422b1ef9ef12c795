#!/usr/bin/env bash
# The run explorer in a real browser: ./run (with this build's drivers,
# viewers and engine) on a short copy of each shipped case and on a case of
# one's own writes explorer.html and d3.min.js into the run folder; headless
# Chromium (Debian's, driven by playwright-core) opens the page from the
# folder with the network refused and checks from its DOM that every conduit
# is drawn, that the slider changes the colours, that hovering a conduit
# shows its values (as the run's files give them) and that clicking it plots
# its history and, in the profile cases, its section (explorer_test.js).
# Then tools/explorer on its own: a folder without the run's files, a
# plotting library that does not match its checksum.
#
#   explorer_test.sh ROOT BIN     (ROOT: the source tree, BIN: the built programs)
#
# The screenshots go to $EXPLORER_SHOTS when set (else they are removed with
# the test's folder). tools/install-deps installs chromium and the npm
# packages (tools/explorer-web); without them the test is skipped.
set -u
src=$1
bin=$2
. "$(dirname "${BASH_SOURCE[0]}")/preskus.sh"
splet=$src/tools/explorer-web
chromium=$(command -v chromium || true)
for t in gnuplot convert ffmpeg node python3; do
  command -v $t >/dev/null 2>&1 || { echo "$t is not installed (tools/install-deps): skipped"; exit 77; }
done
[ -n "$chromium" ] || { echo "chromium is not installed (tools/install-deps): skipped"; exit 77; }
for m in d3/dist/d3.min.js playwright-core/package.json; do
  [ -e "$splet/node_modules/$m" ] || { echo "$splet/node_modules/$m is not installed (tools/install-deps): skipped"; exit 77; }
done
shots=${EXPLORER_SHOTS:-$work/shots}
mkdir -p "$shots"

# A source tree of the run's own scripts, this build's programs, stand-ins
# for the build and the installer (as tests/tools/own_case_test.sh).
korenZaRun
rm -rf "$root/tools/explorer-web"
ln -s "$splet" "$root/tools/explorer-web"

# The last report row of link NAME in RPT: column COL ("%.4g", as the page shows it).
rapport() {
  awk -v ime="$2" -v st="$3" '
    /^  Link Results/ { p = 1 }
    p && /<<< Link/ { l = $3 }
    p && l == ime && $1 ~ /^[A-Z][A-Z][A-Z]-[0-9]/ { v = $st }
    END { if (v != "") printf "%.4g\n", v }' "$1"
}
# Conduit NAME's diameter (Geom1) in the project file INP.
premer() {
  awk -v ime="$2" '/^\[/ { x = ($1 == "[XSECTIONS]") } x && $1 == ime { printf "%.4g\n", $3 }' "$1"
}
# How many conduits the project file INP has.
kanalov() {
  awk '/^\[/ { c = ($1 == "[CONDUITS]"); next } c && NF >= 4 && $1 !~ /^;/ { n++ } END { print n + 0 }' "$1"
}

# A network of one's own with node coordinates and a loop (casegen network).
malaMreza "$work/mala.txt"
mkdir -p "$work/cases"
cp -r "$src/cases/primer21" "$work/cases/pipenet"
cp -r "$src/cases/primer12" "$work/cases/profchan"
cp -r "$src/cases/primer17" "$work/cases/profnet"
printf 'stKorakov = 31\nnaKolikoKorakovSeShrani = 10\n' >"$work/cases/pipenet/nastavitve.txt"
printf 'stKorakov = 41\nnaKolikoKorakovSeShrani = 10\n' >"$work/cases/profchan/nastavitve.txt"
printf 'stKorakov = 21\nnaKolikoKorakovSeShrani = 5\n' >"$work/cases/profnet/nastavitve.txt"
out=$("$bin/casegen" network "$work/cases/own" --case 43 --file "$work/mala.txt" 2>&1) || { echo "$out"; check "casegen network" false; }
sed -i '/^stKorakov *=/d; /^naKolikoKorakovSeShrani *=/d' "$work/cases/own/nastavitve.txt"
printf 'stKorakov = 7\nnaKolikoKorakovSeShrani = 3\n' >>"$work/cases/own/nastavitve.txt"

# name  driver  project file of the run (after it)  map kind
for row in "pipenet pipenet primer21.inp map" "profchan profchan primer12.inp line" \
  "profnet profnet primer17.inp schematic" "own profnet primer43.inp map"; do
  read -r name driver inp kind <<<"$row"
  sleep 1    # a new run folder name (it holds the time to the second)
  "$root/run" "$driver" --case "$work/cases/$name" </dev/null >"$work/$name.txt" 2>&1
  check "$name: ./run $driver --case: status 0" [ $? -eq 0 ] || tail -n 20 "$work/$name.txt"
  folder=$(ls -dt "$root"/runs/$driver-* | head -n 1)
  check "$name: ./run lists the explorer" grep -qF "explorer.html" "$work/$name.txt"
  check "$name: explorer.html and d3.min.js in the run folder" vse '[ -s "$folder/explorer.html" ]' '[ -s "$folder/d3.min.js" ]'
  check "$name: d3.min.js is the pinned file" [ "$(sha256sum <"$folder/d3.min.js" | cut -d' ' -f1)" = "$(cut -d' ' -f1 "$splet/d3.min.js.sha256")" ]
  check "$name: the map is a $kind" grep -qF "\"mapKind\":\"$kind\"" "$folder/explorer.html"
  n=$(kanalov "$folder/$inp")
  # What the hover box must show, read here from the run's own files.
  case $name in
    pipenet)
      last=$(ls "$folder"/primerfilm*.inp | sed 's/.*primerfilm\([0-9]*\)\.inp/\1/' | sort -n | tail -n 1)
      k=$(awk '/^\[/ { x = ($1 == "[XSECTIONS]"); next } x && $1 !~ /^;/ && NF >= 3 && $3 > m { m = $3; k = $1 } END { print k }' "$folder/primerfilm$last.inp")
      expect=("$k" diameter_m "$(premer "$folder/primerfilm$last.inp" "$k")" 7 flow_lps "$(rapport "$folder/primerfilm$last.rpt" 7 3)")
      ;;
    profchan)
      last=$(ls "$folder"/primerfilm*.rpt | sed 's/.*primerfilm\([0-9]*\)\.rpt/\1/' | sort -n | tail -n 1)
      expect=(5 depth_m "$(rapport "$folder/primerfilm$last.rpt" 5 5)" 12 velocity_mps "$(rapport "$folder/primerfilm$last.rpt" 12 4)")
      ;;
    *)
      rpt=$folder/${inp%.inp}.rpt
      expect=(5 velocity_mps "$(rapport "$rpt" 5 4)" 3 flow_lps "$(rapport "$rpt" 3 3)")
      ;;
  esac
  node "$src/tests/tools/explorer_test.js" "$splet/node_modules/playwright-core" "$chromium" "$folder/explorer.html" \
    "$name" "$n" "$shots" "${expect[@]}"
  check "$name: the page in the browser (above)" [ $? -eq 0 ]
done

# tools/explorer on its own.
mkdir -p "$work/empty"
msg=$(CASEGEN=$bin/casegen "$root/tools/explorer" pipenet "$work/empty" 2>&1)
rc=$?
check "no snapshots: status 1 and a message" vse '[ $rc -eq 1 ]' '[[ "$msg" == explorer:*"no snapshots"* ]]' || echo "$msg"
check "no snapshots: nothing written" vse '[ ! -e "$work/empty/explorer.html" ]' '[ ! -e "$work/empty/d3.min.js" ]'
mkdir -p "$work/tampered/explorer-web/node_modules/d3/dist"
cp "$root/tools/explorer" "$work/tampered/"
cp "$splet/explorer.html" "$splet/d3.min.js.sha256" "$work/tampered/explorer-web/"
{ cat "$splet/node_modules/d3/dist/d3.min.js"; echo "//"; } >"$work/tampered/explorer-web/node_modules/d3/dist/d3.min.js"
folder=$(ls -dt "$root"/runs/pipenet-* | head -n 1)
before=$(md5sum <"$folder/explorer.html")
msg=$(CASEGEN=$bin/casegen "$work/tampered/explorer" pipenet "$folder" 2>&1)
rc=$?
check "a library that does not match its sha256: status 1, refused" vse '[ $rc -eq 1 ]' '[[ "$msg" == *"does not match its pinned sha256"* ]]' || echo "$msg"
check "... and the page as it was" [ "$(md5sum <"$folder/explorer.html")" = "$before" ]
"$root/tools/explorer" pipenet >/dev/null 2>&1
check "a bad command line: status 2" [ $? -eq 2 ]
msg=$("$root/tools/explorer" --help)
rc=$?
check "--help: usage, status 0" vse '[ $rc -eq 0 ]' '[[ "$msg" == "usage: explorer DRIVER DIR"* ]]' || echo "$msg"
exit $((fails > 0))
