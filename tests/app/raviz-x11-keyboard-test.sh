#!/usr/bin/env bash
# The whole program from the keyboard alone, under a real X server with a window manager (run
# by tests/support/with-xvfb-wm.sh), without a single mouse event: a calculation, an error
# left with Escape, a conversion whose units are chosen with the keys, the pin and the info box.
#   raviz-x11-keyboard-test.sh RAVIZ UNITS_TXT
set -uo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 RAVIZ UNITS_TXT" >&2
    exit 2
fi
. "$(dirname "${BASH_SOURCE[0]}")/../support/x11-driver.sh"
require_tools xdotool xclip xprop

copy_program raviz-x11-keyboard "$1" "$2"
start_program 2
xdotool windowactivate --sync "$wid" >/dev/null 2>&1
waitfor 5 focused || echo "the window did not get the input focus" >&2

check_copied() { # description, expected text
    local got
    got=$(copied_by F2)
    check "$1 (copied \"$got\")" test "$got" = "$2"
}
# The info box: the program's window other than the main window.
info_box_id() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$wid" | head -1; }
info_box() { [ -n "$(info_box_id)" ]; }
info_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(info_box_id)" ]; }
no_info_box() { ! info_box; }
not_above() { ! above; }

xdotool type --delay 30 '12+3='
check_copied "12 + 3 = gives 15" "15"
xdotool type --delay 30 '5/0=7*6='
xdotool key Escape
xdotool type --delay 30 '7*6='
check_copied "Escape leaves the error: 7 * 6 = gives 42" "42"
xdotool type --delay 30 '123'
xdotool key BackSpace
check_copied "Backspace deletes the last digit" "12"
xdotool key Delete
check_copied "Delete clears the entry" "0"

# From the focus sink: umrechnen, Kategorie, von:, nach:. The first category's second unit is
# the target; back to umrechnen and Enter presses it.
xdotool type --delay 30 '3000'
xdotool key --delay 50 Tab Tab Tab Tab Down shift+Tab shift+Tab shift+Tab Return
converted=$(copied_by F2)
check "a conversion chosen with the keys converts 3000 (copied \"$converted\")" \
    test "$converted" != "3000" -a "$converted" != ""
xdotool type --delay 30 '*2='
check_copied "the focus is back in the sink and the result calculates on" \
    "$(awk -v v="${converted/,/.}" 'BEGIN { printf "%s", v * 2 }' | tr . ,)"

# The pin is the last tab stop: eight Tabs from the sink; Space toggles it.
xdotool key --delay 50 Tab Tab Tab Tab Tab Tab Tab Tab space
check "Space on the pin keeps the window above the others" waitfor 5 above
xdotool key space
check "Space again lets it go" waitfor 5 not_above

# Shift+Tab to Info, Enter opens the box; Escape closes it.
xdotool key shift+Tab Return
check "Enter on Info opens the info box" waitfor 5 info_box
waitfor 5 info_focused || echo "the info box did not get the input focus" >&2
xdotool key Escape
check "Escape closes it" waitfor 5 no_info_box
xdotool type --delay 30 '2^10='
check_copied "afterwards the window takes the calculator's keys" "1024"

[ "$failures" -eq 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "all checks passed"
