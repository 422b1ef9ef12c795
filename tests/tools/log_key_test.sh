#!/usr/bin/env bash
# tools/log-key: the English key of each driver's log lines, and the last
# message of a log that the table knows, with its meaning (the groups of
# the message put into it): a table of the drivers' own messages.
#
#   log_key_test.sh LOG_KEY
set -u
key=$1
. "$(dirname "${BASH_SOURCE[0]}")/preskus.sh"

# The key of a normal run names each driver's own lines.
for d in profnet:'Sem pa ne pride!' profchan:'stopljeniVolumen je:' pipenet:'... our SWMM 5 engine:'; do
  out=$("$key" "${d%%:*}")
  rc=$?
  check "key of ${d%%:*}: status 0 and its line '${d#*:}'" vse '[ $rc -eq 0 ]' 'grep -qF -- "${d#*:}" <<<"$out"'
done
check "profnet's key says Sem pa ne pride! is harmless" bash -c '"$1" profnet | grep -q "^  Sem pa ne pride!  .*harmless"' _ "$key"
check "only profchan's key has stopljeniVolumen" bash -c '! "$1" profnet | grep -q stopljeniVolumen && ! "$1" pipenet | grep -q stopljeniVolumen' _ "$key"

# message as the driver prints it | its meaning
table=(
  'Ne morem odpreti: primer17.dat'
  'cannot open the file primer17.dat'
  'V vrstici 3 datoteke /a b/nastavitve.txt (ključ stKorakov): ni celega števila.'
  'line 3 of the settings file /a b/nastavitve.txt, setting stKorakov: the value is refused (ni celega števila)'
  'Korak 12: swmm5 ni napisal poročila primer17.rpt.'
  'step 12: the engine wrote no report primer17.rpt'
  'Korak 4: ./swmm5 primer17.inp je končal s statusom 3.'
  'step 4: the program ./swmm5 primer17.inp ended with status 3'
  'Korak 9: signal 9 je ustavil ./swmm5.'
  'step 9: signal 9 ended the program ./swmm5'
  'Ustavljeno pred korakom 7; tek nadaljuje ./run --resume.'
  'stopped before step 7 (SIGTERM or SIGINT): the state of the step boundary is kept, ./run --resume goes on from there'
  'Napaka v x.inp, vrstica 4: a/b & c'
  'an error in the file x.inp, line 4 (that line follows the colon)'
  'Datoteka primer21.inp ima v [CONDUITS] le 3 od 30 kanalov.'
  'the project file primer21.inp has only 3 of its 30 conduits in [CONDUITS]'
  'Povezava 5: nova širina ni končno število.'
  'conduit 5: a new width, diameter or offset is not a finite number (the growth ran away)'
  'Prmejkrščenkrvav. Izdale so te zaokrožitvne napake.'
  'a warning: rounding errors upset the wetted-perimeter computation of a section point (harmless once; worth a look when it repeats every step)'
)
for ((j = 0; j < ${#table[@]}; j += 2)); do
  # The message after steps and the engine's lines, with a carriage return
  # and blanks at its end, and a step after it.
  printf '0\n... our SWMM 5 engine: primer17.inp\n... run completed\n%s  \r\n1\n' "${table[j]}" >"$work/log"
  out=$("$key" --last "$work/log")
  check "'${table[j]}': status 0" [ $? -eq 0 ]
  check "'${table[j]}': the message, then its meaning" \
    [ "$out" = "${table[j]}"$'\n'"  in English: ${table[j + 1]}" ] || printf '     got: %s\n' "$out"
done

# The last message that the table knows wins; a log without one gives nothing.
printf 'Ne morem odpreti: a.dat\n3\nKorak 3: swmm5 ni napisal poročila b.rpt.\nstopljeniVolumen je: 0\n' >"$work/log"
check "the last known message wins" [ "$("$key" --last "$work/log" | head -n 1)" = "Korak 3: swmm5 ni napisal poročila b.rpt." ]
printf '0\n1\nstopljeniVolumen je: 0\nja pa delam!Napol not!\n' >"$work/log"
out=$("$key" --last "$work/log")
check "a log of normal lines: status 1" [ $? -eq 1 ]
check "a log of normal lines: nothing printed" [ -z "$out" ]
"$key" --last "$work/none" 2>/dev/null
check "a log that is not there: status 2" [ $? -eq 2 ]
exit $((fails > 0))
