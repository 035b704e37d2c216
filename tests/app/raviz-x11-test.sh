#!/usr/bin/env bash
# The whole program under a real X server with a window manager (run by
# tests/support/with-xvfb-wm.sh), driven as a user would with xdotool: typing, keypad clicks,
# the conversion panel, copying to the X clipboard, the pin button, closing and starting
# again with the stored place and stay-on-top state.
#   raviz-x11-test.sh RAVIZ UNITS_TXT KEYPAD_TSV
# KEYPAD_TSV is the keypad's table that the build writes (tests/app/keypad.tsv).
set -uo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 RAVIZ UNITS_TXT KEYPAD_TSV" >&2
    exit 2
fi
keypad=$3
# The shared helpers of the program's X11 tests.
. "$(dirname "${BASH_SOURCE[0]}")/../support/x11-driver.sh"
require_tools xdotool xclip xprop xwininfo

copy_program raviz-x11 "$1" "$2"
ini="$work/Raviz.ini"

not_above() { ! above; }
start() {
    start_program 2
    xdotool windowactivate --sync "$wid" >/dev/null 2>&1
    waitfor 5 focused || echo "the window did not get the input focus" >&2
}
close_window() { # with its own close button
    click_up_from_bottom 51 17
    if ! waitfor 5 ended; then
        echo "the program did not end" >&2
        return 1
    fi
    wait "$pid"
    local rc=$?
    pid=""
    return $rc
}
copied() { copied_by F2; } # the value the window copies with F2
check_copied() { # description, expected text
    local got
    got=$(copied)
    check "$1 (copied \"$got\")" test "$got" = "$2"
}
setting() { sed -n "s/^$1=//p" "$ini" | tr -d '\r'; }

# First start: no settings file, the window manager chooses the place.
start
systemPlace=$(corner)
check "first start is not on top" not_above
xdotool type --delay 30 '12+30='
check_copied "typed sum copied to the X clipboard" "42"
xdotool type --delay 30 '2*(3+4)'
check_copied "parentheses from the keyboard" "7"
xdotool key Return
check_copied "Enter evaluates" "14"
for key in VarnButton7 VarnButton5 VarnButtonClear VarnButton9 VarnButtonPM VarnButtonEqal; do
    click_key "$key"
done
check_copied "keypad clicks" "-9"

# The conversion panel by keyboard: Tab to the category list, a letter finds Temperatur and
# the focus stays in the list; then the arrow keys choose Grad Celsius to Grad Fahrenheit.
xdotool key Tab Tab
xdotool type --delay 50 'T'
xdotool key Tab Down Tab Down Down
xdotool type --delay 30 '100'
click_up_from_bottom 51 47   # umrechnen
check_copied "100 °C are 212 °F" "212"
click_up_from_bottom 157 47  # zurück
check_copied "and back again" "100"

# The pin: on top and off again without moving; left on for the next start.
before=$(client)
click_up_from_bottom 188 17
check "pin puts the window on top" waitfor 5 above
click_up_from_bottom 188 17
check "pin takes it off again" waitfor 5 not_above
click_up_from_bottom 188 17
check "pin on again" waitfor 5 above
check "the pin neither moves nor resizes" test "$(client)" = "$before"

xdotool windowmove --sync "$wid" 100 150 >/dev/null 2>&1
last_place=""
waitfor 2 settled
moved=$(corner)
check "window moved" test "$moved" != "$systemPlace"
check "closes with its button" close_window
check "closing stores the frame's place" test "$(setting XPos) $(setting YPos)" = "$moved"
check "closing stores stay-on-top" test "$(setting StayOnTop)" = "True"

# Second start: the stored place and stay-on-top.
start
check "restarted at the stored place" test "$(corner)" = "$moved"
check "restarted on top" waitfor 5 above
check "second close" close_window

# A file with only the top edge: the window manager's left edge stays.
printf '[Settings]\r\nYPos=200\r\nStayOnTop=False\r\n' >"$ini"
start
read -r sx _ <<<"$systemPlace"
check "only YPos: system's left edge, stored top edge" waitfor 5 \
    bash -c "[ \"\$(xwininfo -id $wid | awk '/Absolute upper-left Y/{print \$4}')\" -gt 200 ]"
read -r fx fy < <(corner)
check "only YPos: place $fx $fy is $sx 200" test "$fx $fy" = "$sx 200"
check "StayOnTop=False is not on top" not_above
check "third close" close_window

[ "$failures" -eq 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "all checks passed"
