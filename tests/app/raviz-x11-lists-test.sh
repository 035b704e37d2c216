#!/usr/bin/env bash
# The drop-down lists of the whole program under a real X server with a window manager (run by
# tests/support/with-xvfb-wm.sh), opened with the mouse as a user opens them: the keys pressed
# while one is open are the list's, and none of them reaches the calculator.
#   raviz-x11-lists-test.sh RAVIZ UNITS_TXT
set -uo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 RAVIZ UNITS_TXT" >&2
    exit 2
fi
. "$(dirname "${BASH_SOURCE[0]}")/../support/x11-driver.sh"
require_tools xdotool xclip xprop xwininfo

copy_program raviz-x11-lists "$1" "$2"
start_program 2
xdotool windowactivate --sync "$wid" >/dev/null 2>&1
waitfor 5 focused || echo "the window did not get the input focus" >&2

windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
dropped() { [ "$(windows)" -gt 1 ]; }
closed() { [ "$(windows)" -eq 1 ]; }
open_list() { # x y of the closed list inside the window
    click "$1" "$2"
    waitfor 5 dropped || echo "the list did not drop down" >&2
}
check_copied() { # description, expected text
    local got
    got=$(copied_by F2)
    check "$1 (copied \"$got\")" test "$got" = "$2"
}

xdotool type --delay 30 '2+1'
open_list 130 266 # Kategorie
xdotool type --delay 30 '7w=('
xdotool key Down Return
check "Enter takes the highlighted category and closes the list" waitfor 5 closed
check_copied "the keys in the open list left the calculator alone" "1"
xdotool key Return
check_copied "with the list closed Enter computes" "3"

open_list 104 202 # von:
xdotool key Down Escape
check "Escape closes the unit list" waitfor 5 closed
xdotool type --delay 30 '*2'
xdotool key Return
check_copied "after Escape the window still takes the calculator's keys" "6"

[ "$failures" -eq 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "all checks passed"
