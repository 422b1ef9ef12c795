# Sourced by the engine benchmarks: profileCorpus CORPUS BIN ENGINE makes
# the three profile cases in CORPUS (primer12, primer17, primer21) from
# their first hot start file, made with ENGINE; status 2 on any failure.
profileCorpus() {
    for k in 12 17 21; do
        d=$1/primer$k
        "$2/casegen" primer$k "$d" --engine "$3" >/dev/null || return 2
        [ $k = 21 ] && { "$2/casegen" matrix21 "$d" >/dev/null || return 2; }
        "$2/casegen" hotstart$k "$d" --engine "$3" >/dev/null || return 2
    done
}
