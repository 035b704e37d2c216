#!/usr/bin/env bash
# Random key sequences through two raviz-calc programs, by default the Linux build's and the
# Windows build's under wine, and the number of sequences whose display differs.
#   scripts/calc-compare.sh [--count N] [--seed S] [--keep DIR] [PROGRAM_A PROGRAM_B]
# A program is a command line ("wine64 build-mingw/bin/raviz-calc.exe"). Each sequence is one
# line with at most eight "(", and it starts with as many ")" after a 0 (the count of open
# parentheses outlives clear-all) and then clear-all, so every line is a calculation of its
# own. The sequences depend on the seed alone (a fixed congruential generator, not awk's
# rand). Exit status 0 when no sequence differs, 1 when some do, 2 for bad arguments. The
# default needs build/ and what scripts/wine-tests.sh builds (build-mingw/, its wine prefix).
set -euo pipefail
cd "$(dirname "$0")/.."

count=60000
seed=20270102
keep=
while [ $# -gt 0 ]; do
    case $1 in
    --count) count=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    -*) echo "calc-compare.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
    esac
done
if [ $# -eq 0 ]; then
    wine=/usr/lib/wine/wine64
    [ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
    set -- build/bin/raviz-calc "$wine build-mingw/bin/raviz-calc.exe"
    export WINEPREFIX=$PWD/build-mingw/wineprefix
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEPATH="/usr/lib/gcc/x86_64-w64-mingw32/12-posix;/usr/x86_64-w64-mingw32/lib"
    unset DISPLAY WAYLAND_DISPLAY
fi
[ $# -eq 2 ] || { echo "calc-compare.sh: give two programs or none" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Numbers as a person types them (up to 12 digits, a comma, an exponent, a sign) between
# operators, parentheses and the functions, and now and then a stray key.
awk -v count="$count" -v seed="$seed" '
function next_random(n) { state = (state * 48271) % 2147483647; return state % n }
function number(    text, digits, k) {
    digits = 1 + next_random(next_random(4) ? 4 : 12)
    text = ""
    for (k = 0; k < digits; k++)
        text = text " " next_random(10)
    if (next_random(3) == 0)
        text = text " , " next_random(10) " " next_random(10)
    if (next_random(4) == 0)
        text = text " exponent " (next_random(2) ? "# " : "") next_random(10) " " next_random(10)
    if (next_random(6) == 0)
        text = text " #"
    return text
}
BEGIN {
    split("+ - * / ^ ^ ( ) sin cos tan cot sqrt sqr = #", keys, " ")
    split("del c , exponent = ) #", stray, " ")
    state = seed % 2147483646 + 1
    for (i = 0; i < count; i++) {
        line = "ca 0 ) ) ) ) ) ) ) ) ca"
        n = 1 + next_random(8)
        for (k = 0; k < n; k++) {
            line = line number() " " keys[1 + next_random(length(keys))]
            if (next_random(8) == 0)
                line = line " " stray[1 + next_random(length(stray))]
        }
        if (next_random(2))
            line = line " ="
        print line
    }
}' >"$work/keys"

for side in a b; do
    program=$1
    shift
    # A line whose keys end in a fault shows what it showed before; the fault's message goes
    # to standard error, which is only counted.
    $program <"$work/keys" >"$work/$side.out" 2>"$work/$side.err" || true
done

lines_a=$(wc -l <"$work/a.out")
lines_b=$(wc -l <"$work/b.out")
differ=$(paste "$work/a.out" "$work/b.out" | awk -F'\t' '$1 != $2' | wc -l)
echo "sequences: $count, seed $seed; output lines: $lines_a and $lines_b"
echo "faults reported: $(wc -l <"$work/a.err") and $(wc -l <"$work/b.err")"
echo "sequences that differ: $differ"
if [ -n "$keep" ]; then
    mkdir -p "$keep"
    paste "$work/keys" "$work/a.out" "$work/b.out" | awk -F'\t' '$2 != $3' >"$keep/differences"
    cp "$work/keys" "$work/a.out" "$work/b.out" "$keep/"
fi
[ "$differ" -eq 0 ] && [ "$lines_a" -eq "$lines_b" ]
