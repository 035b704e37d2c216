#!/usr/bin/env bash
# The whole program on a German keyboard layout (run by tests/support/with-xvfb-wm.sh): "^"
# is a dead key there, and the calculator takes it as the power at once; a dead key of a
# character the calculator does not take still accents the next letter, which stays unrouted.
# Results are read back through the copy key F2 and the X clipboard; the context-menu key
# opens the display's menu.
#   german-keyboard-test.sh RAVIZ UNITS_TXT
set -uo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 RAVIZ UNITS_TXT" >&2
    exit 2
fi
for tool in setxkbmap xdotool xclip; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed; skipped" >&2
        exit 77
    fi
done
setxkbmap de || { echo "the German layout cannot be set" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/raviz-de.XXXXXX")
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cp "$1" "$work/raviz"
cp "$2" "$work/Units.txt"

waitfor() { # seconds, then a command to poll until it succeeds
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1 # the pace of the polling, not a wait for anything
    done
}
wid=""
found() { wid=$(xdotool search --onlyvisible --name '^Raviz$' 2>/dev/null | head -1); [ -n "$wid" ]; }
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]; }
marker="german-keyboard-test: not copied"
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }
holds_marker() { [ "$(clipboard)" = "$marker" ]; }
replaced() { ! holds_marker; }
copied_by() { # what the window copies when the keys given are pressed
    # Its own output elsewhere: xclip stays to serve the text, and would hold the caller's.
    printf '%s' "$marker" | xclip -i -selection clipboard >/dev/null 2>&1
    waitfor 5 holds_marker
    xdotool key "$@"
    waitfor 5 replaced
    clipboard
}
copied() { copied_by "$@" F2; } # the value after the keys given

"$work/raviz" >"$work/out.log" 2>&1 &
pid=$!
waitfor 10 found || { echo "the window did not appear" >&2; cat "$work/out.log" >&2; exit 1; }
xdotool windowactivate --sync "$wid" >/dev/null 2>&1
waitfor 5 focused || echo "the window did not get the input focus" >&2

failures=0
expect() { # description, expected, then the keys (F2 copies unless the keys do)
    local what=$1 want=$2 got
    shift 2
    if [ "$what" = "${what#menu:}" ]; then got=$(copied "$@"); else got=$(copied_by "$@"); fi
    if [ "$got" = "$want" ]; then
        echo "ok: $what (copied \"$got\")"
    else
        echo "FAILED: $what (copied \"$got\", expected \"$want\")"
        failures=$((failures + 1))
    fi
}
expect "2 ^ 1 0 Enter on the German layout" 1024 2 dead_circumflex 1 0 Return
# Dead acute and "e" make "é", which is not routed: the "e" does not start an exponent.
expect "an accented letter stays unrouted" 35 3 dead_acute e 5 Return
# Shift+"3" is "§" and Shift+"0" "=" on this layout: a typed character, not the key's digit.
expect "the layout's own characters" 7 4 plus 3 shift+0
# The context-menu key in the focus sink opens the display's menu, whose first item copies.
expect "menu: the menu key opens Kopieren" 7 Menu Down Return

[ "$failures" -eq 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "all checks passed"
