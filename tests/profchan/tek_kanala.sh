#!/usr/bin/env bash
# The whole default run of profchan on the shipped case primer12 (no settings
# file: 15001 steps, snapshots 0, 5000, 10000, 15000) with a stand-in engine,
# and meshreel at its end, checked byte for byte against a record:
#
#   tek_kanala.sh BIN_DIR LAZNI_SWMM5 SOURCE_DIR
#
# The stand-in (target lazniswmm5) records every command line in klici.txt and
# hands back the fixture report porocilo12.rpt, the report of our engine's
# first run of primer12 from its first hot start file, so that the run does
# not depend on the engine. gnuplot and the video tool are stand-ins too: they
# record their command lines, and gnuplot keeps each command file that
# meshreel gives it. Every file the run leaves (the programs left out) is
# compared with tek_kanala.sha256; RECORD=1 writes the record instead.
set -u
bin=$1
lazni=$2
src=$3
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/tek-kanala.XXXXXX")
[ "${KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT
cp "$src/cases/primer12"/* "$work/"
cp "$here/porocilo12.rpt" "$work/porocilo.rpt"
cp "$lazni" "$work/swmm5"
cp "$bin/profchan" "$bin/meshreel" "$work/"
mkdir "$work/bin"
cat >"$work/bin/gnuplot" <<'END'
#!/bin/sh
n=$(cat gnuplot.log 2>/dev/null | wc -l)
cp imedatoteke.gnuplot frame$n.gnuplot
echo "$@" >> gnuplot.log
END
cat >"$work/bin/avidemux" <<'END'
#!/bin/sh
echo "$@" >> avidemux.log
END
chmod +x "$work/bin/gnuplot" "$work/bin/avidemux"
cd "$work" || exit 1

PATH="$work/bin:$PATH" ./profchan >profchan.log 2>&1
echo "status $?" >status.txt
echo "profchan: $(cat status.txt), $(grep -c '^[0-9]' profchan.log) step lines"

manifest() {
  find . -type f ! -path './bin/*' ! -name swmm5 ! -name profchan ! -name meshreel ! -name manifest.now |
    LC_ALL=C sort | while read -r f; do
      sha256sum <"$f" | awk -v f="${f#./}" '{ print $1 "  " f }'
    done
}
record=$here/tek_kanala.sha256
if [ "${RECORD:-0}" = 1 ]; then
  manifest >"$record" && echo "recorded $(wc -l <"$record") files in $record"
  exit 0
fi
manifest >manifest.now
if cmp -s "$record" manifest.now; then
  echo "ok   all $(wc -l <"$record") files byte-identical to the record"
  exit 0
fi
diff "$record" manifest.now | head -n 20
echo "FAIL files differ from the record $record"
exit 1
