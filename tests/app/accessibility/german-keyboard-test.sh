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
# The shared helpers of the program's X11 tests.
. "$(dirname "${BASH_SOURCE[0]}")/../../support/x11-driver.sh"
require_tools setxkbmap xdotool xclip
setxkbmap de || { echo "the German layout cannot be set" >&2; exit 1; }

copy_program raviz-de "$1" "$2"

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
