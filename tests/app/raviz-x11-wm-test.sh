#!/usr/bin/env bash
# The whole program under the window manager that tests/support/with-xvfb-wm.sh started
# (RAVIZ_WM): three starts with the pin down keep the stored place to the pixel and come up
# above the other windows, and a maximise the window manager performs is undone at once, on a
# stored place and on the first start.
#   raviz-x11-wm-test.sh RAVIZ UNITS_TXT
set -uo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 RAVIZ UNITS_TXT" >&2
    exit 2
fi
wm=${RAVIZ_WM:-openbox}
check_label=$wm
# The shared helpers of the program's X11 tests.
. "$(dirname "${BASH_SOURCE[0]}")/../support/x11-driver.sh"
require_tools xdotool xprop xwininfo wmctrl

copy_program raviz-x11-wm "$1" "$2"

state() { xprop -id "$wid" _NET_WM_STATE 2>/dev/null; }
client_size() { xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
stored() { # the place the settings file holds, as "x y"
    tr -d '\r' <"$work/Raviz.ini" | awk -F= '/^XPos=/{x=$2} /^YPos=/{y=$2} END{print x, y}'
}

start() { start_program 3; }
stop() { # a termination request closes the window as its close box does: the settings are written
    kill "$pid"
    wait "$pid" 2>/dev/null
    pid=""
}

# Three starts with the pin down and the window untouched.
printf '[Settings]\r\nXPos=200\r\nYPos=150\r\nStayOnTop=True\r\n' >"$work/Raviz.ini"
places=()
for run in 1 2 3; do
    start
    check "start $run: pinned" waitfor 5 above
    read -r fx fy _ _ < <(frame)
    stop
    places+=("$fx,$fy stored $(stored | tr ' ' ,)")
    check "start $run: frame at $fx,$fy and stored $(stored), expected 200 150" \
        test "$fx $fy $(stored)" = "200 150 200 150"
done
echo "places ($wm): ${places[*]}"

# A maximise from outside, as the window menu's or a tool's, once on a stored place and once on
# the first start, where the window manager places the window (and Qt asks it to place the
# client's corner rather than the frame's). The window manager handles its requests in order:
# once a second state asked for after it shows, it has done the maximise.
synced() { state | grep -q _NET_WM_STATE_SKIP_PAGER; }
skip_pager_supported() { xprop -root _NET_SUPPORTED | grep -q _NET_WM_STATE_SKIP_PAGER; }
# The window's own size is the one its reference picture shows: a PNG gives its width and height
# as the big-endian words at bytes 16 and 20.
designed=$(od -An -tu1 -j16 -N8 "$(dirname "${BASH_SOURCE[0]}")/reference/FormMain.png" |
    awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 "x" (($5 * 256 + $6) * 256 + $7) * 256 + $8 }')
normal_size() { ! state | grep -q MAXIMIZED && [ "$(client_size)" = "$designed" ]; }
normal_settled() { normal_size && settled; }
maximise_undone() { # what the window started from, for the checks' lines
    local how=$1 px py pw ph
    start
    read -r px py pw ph < <(frame)
    wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
    wmctrl -i -r "$wid" -b add,skip_pager
    if skip_pager_supported && waitfor 5 synced; then
        normal() { normal_size && [ "$(frame)" = "$px $py $pw $ph" ]; }
        check "$how: a maximise is undone: normal state, $designed, frame at $px,$py" waitfor 5 normal
    else
        # Without the second state to wait for (fluxbox), the window is looked at once its
        # frame has stood still in the normal size.
        last_place=""
        check "$how: after a maximise: normal state, $designed" waitfor 5 normal_settled
        check "$how: after a maximise: frame $(frame), expected $px $py $pw $ph" \
            test "$(frame)" = "$px $py $pw $ph"
    fi
    echo "after the maximise ($wm, $how): $(client_size), frame $(frame)"
    stop
    check "$how: the place stored after the maximise is the normal one: $(stored)" \
        test "$(stored)" = "$px $py"
}
printf '[Settings]\r\nXPos=200\r\nYPos=150\r\nStayOnTop=False\r\n' >"$work/Raviz.ini"
maximise_undone "stored place"
rm "$work/Raviz.ini"
maximise_undone "first start"

[ "$failures" -eq 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "all checks passed"
