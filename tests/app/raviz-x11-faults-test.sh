#!/usr/bin/env bash
# The whole program under faults from outside, on a real X server with a window manager (run
# by tests/support/with-xvfb-wm.sh): SIGTERM, SIGINT and SIGHUP after moving and pinning the
# window, its window destroyed by another client, a start with standard error closed, SIGTERM
# and SIGHUP while a box of the start is open, the X server killed under it or dropping it, a
# start without any display, and a clipboard owner that never answers.
#   raviz-x11-faults-test.sh RAVIZ UNITS_TXT [SELECTION_HOG]
# Without SELECTION_HOG (tests/support/SelectionHog, built where libxcb-damage is found) the
# paste checks are skipped.
set -uo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "usage: $0 RAVIZ UNITS_TXT [SELECTION_HOG]" >&2
    exit 2
fi
poll_interval=0.05 # the hung-paste checks measure to a twentieth of a second
# The shared helpers of the program's X11 tests.
. "$(dirname "${BASH_SOURCE[0]}")/../support/x11-driver.sh"
require_tools xdotool xclip xprop xwininfo
hog_program=${3:-}

end_signal=KILL
hog_pid=""
end_more() {
    [ -n "$hog_pid" ] && kill "$hog_pid" 2>/dev/null
    declare -F end_more_x >/dev/null && end_more_x
}
copy_program raviz-x11-faults "$1" "$2"
ini="$work/Raviz.ini"

at() { [ "$(corner)" = "$1" ]; }
start() {
    start_program 2
    xdotool windowactivate --sync "$wid" >/dev/null 2>&1
    waitfor 5 focused || echo "the window did not get the input focus" >&2
}
status=""
wait_end() { # the program's exit status in $status; false when it did not end
    if ! waitfor 5 ended; then
        echo "the program did not end" >&2
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        pid=""
        return 1
    fi
    wait "$pid"
    status=$?
    pid=""
}
setting() { sed -n "s/^$1=//p" "$ini" | tr -d '\r'; }
stored() { echo "$(setting XPos) $(setting YPos) $(setting StayOnTop)"; }

# Each termination signal after a move and a pin: the run ends as a close does.
x=100
for signal in TERM INT HUP; do
    printf '[Settings]\nXPos=300\nYPos=300\nStayOnTop=False\n' >"$ini"
    start
    x=$((x + 40))
    xdotool windowmove --sync "$wid" "$x" 150 >/dev/null 2>&1
    waitfor 5 at "$x 150"
    click_up_from_bottom 188 17 # the pin
    waitfor 5 above
    kill -"$signal" "$pid"
    check "SIG$signal ends the program" wait_end
    check "SIG$signal: exit status $status is 0" test "$status" = 0
    check "SIG$signal stores the new place and the pin ($(stored))" test "$(stored)" = "$x 150 True"
done

# The window destroyed by another client: the program ends and writes its last place.
printf '[Settings]\nXPos=300\nYPos=300\nStayOnTop=True\n' >"$ini"
start
xdotool windowmove --sync "$wid" 220 180 >/dev/null 2>&1
waitfor 5 at "220 180"
click_up_from_bottom 188 17 # the pin, off
waitfor 5 bash -c "! xprop -id $wid _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
xdotool windowclose "$wid" 2>/dev/null
check "a destroyed window ends the program" wait_end
check "a destroyed window: exit status $status is 0" test "$status" = 0
check "a destroyed window stores the last place ($(stored))" test "$(stored)" = "220 180 False"

# Started with standard error closed, as some launchers do: the X connection must not take
# its descriptor, the window appears and a signal ends the run. Without a runtime folder Qt
# has a warning to write to standard error at the start.
env -u XDG_RUNTIME_DIR "$work/raviz" >/dev/null 2>&- &
pid=$!
check "with standard error closed the window appears" waitfor 10 found
kill -TERM "$pid"
check "with standard error closed SIGTERM ends the program" wait_end

# A termination signal while a box of the start is open (a bad line of the units file, a
# manual that cannot be read): the box closes, the program ends, and as no window was there
# no settings are written.
cp "$work/Units.txt" "$work/Units.good"
box_shown() { xdotool search --onlyvisible --pid "$pid" --name "$1" >/dev/null 2>&1; }
for fault in units manual; do
    for signal in TERM HUP; do
        rm -f "$ini"
        if [ "$fault" = units ]; then
            printf '[Länge]\nMeter,m,1,0\nkaputt\n' >"$work/Units.txt"
            caption='^Fehler!$'
        else
            cp "$work/Units.good" "$work/Units.txt"
            mkdir -p "$work/Info.rtf"
            caption='^raviz$'
        fi
        "$work/raviz" >"$work/out.log" 2>&1 &
        pid=$!
        check "the start's box for the $fault appears" waitfor 10 box_shown "$caption"
        kill -"$signal" "$pid"
        check "SIG$signal during the start's box for the $fault ends the program" wait_end
        check "SIG$signal during the start's box: exit status $status is 0" test "$status" = 0
        check "SIG$signal during the start's box writes no settings" test ! -e "$ini"
        rmdir "$work/Info.rtf" 2>/dev/null
    done
done
cp "$work/Units.good" "$work/Units.txt"

# The X server dies under the running program, or drops it (XKillClient): Qt ends the run at
# once with status 1, and the place and the pin set during the run are written first. On an
# X server of its own, without a window manager, as this one is killed.
main_display=$DISPLAY
client_at() { [ "$(client)" = "$1" ]; }
own_xvfb=""
end_more_x() { [ -n "$own_xvfb" ] && kill -KILL "$own_xvfb" 2>/dev/null; }
# Started beside the other tests' servers, one may take the same display number at the same
# moment and this one end after it said its number: it counts as up once a client is served.
start_own_xvfb() {
    local attempt
    for attempt in 1 2 3; do
        rm -f "$work/display"
        Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
        own_xvfb=$!
        if waitfor 10 test -s "$work/display" &&
            DISPLAY=":$(cat "$work/display")" xprop -root >/dev/null 2>&1; then
            export DISPLAY=":$(cat "$work/display")"
            return 0
        fi
        kill -KILL "$own_xvfb" 2>/dev/null
        wait "$own_xvfb" 2>/dev/null
        own_xvfb=""
        sleep 0.$((RANDOM % 5 + 1)) # apart from the other server's start
    done
    return 1
}
for ending in "killed X server" "XKillClient"; do
    start_own_xvfb || { echo "no X server of its own" >&2; exit 1; }
    printf '[Settings]\nXPos=300\nYPos=300\nStayOnTop=False\n' >"$ini"
    "$work/raviz" >"$work/out.log" 2>&1 &
    pid=$!
    waitfor 10 found || { echo "the window did not appear" >&2; cat "$work/out.log" >&2; exit 1; }
    xdotool windowmove --sync "$wid" 170 120 >/dev/null 2>&1
    waitfor 5 client_at "170 120"
    click_up_from_bottom 188 17 # the pin
    xdotool windowfocus --sync "$wid" >/dev/null 2>&1
    copied_by F2 >/dev/null # the program has handled the move and the click
    if [ "$ending" = XKillClient ]; then
        xkill -id "$wid" >/dev/null 2>&1
    else
        kill -KILL "$own_xvfb"
    fi
    check "$ending: the program ends" wait_end
    check "$ending: exit status $status is 1" test "$status" = 1
    check "$ending: the place and the pin set during the run are stored ($(stored))" \
        test "$(stored)" = "170 120 True"
    kill -KILL "$own_xvfb" 2>/dev/null
    wait "$own_xvfb" 2>/dev/null
    own_xvfb=""
done
export DISPLAY=$main_display

# No display at all: one German line and a failed run, no core dump.
no_display=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$work/raviz" 2>&1)
status=$?
check "without a display the run fails with status 1 ($status)" test "$status" = 1
check "without a display one line says so ($no_display)" \
    test "$no_display" = "Raviz braucht eine grafische Oberfläche: weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt."

# A clipboard owner that never answers: the paste gives up after its deadline while the window
# takes keys and repaints; presses meanwhile start no second wait.
if [ -n "$hog_program" ]; then
    start
    # First a paste from an owner that answers, once small and once large enough to come in
    # parts; each is checked through a copy of the display.
    marker="raviz-x11-faults: not copied"
    copied() { [ "$(xclip -o -selection clipboard 2>/dev/null)" != "$marker" ]; }
    display() {
        printf '%s' "$marker" | xclip -i -selection clipboard
        xdotool key F2
        waitfor 5 copied
        xclip -o -selection clipboard
    }
    # The longest text a paste reads is 64 KiB; a longer one is ignored, the display keeps
    # the value before it.
    shown=""
    for text in '-12,5' "$(printf '%*s' 65532 '')3.25" "$(printf '%*s' 400000 '')7"; do
        printf '%s' "$text" | xclip -i -selection clipboard
        waitfor 5 bash -c "[ \"\$(xclip -o -selection clipboard | wc -c)\" = ${#text} ]"
        xdotool key F3
        got=$(display)
        [ "${#text}" -le 65536 ] && shown=$(printf '%s' "$text" | tr -d ' ' | tr . ,)
        check "a paste of ${#text} characters from another program gives $got" \
            test "$got" = "$shown"
    done
    "$hog_program" "$wid" >"$work/hog.log" 2>&1 &
    hog_pid=$!
    hog_says() { grep -q "$1" "$work/hog.log"; }
    requests() { grep -c '^request' "$work/hog.log"; }
    request_at() { sed -n 's/^request //p' "$work/hog.log" | sed -n "$1p"; }
    waitfor 5 hog_says '^ready' || { echo "the selection hog did not start" >&2; cat "$work/hog.log" >&2; exit 1; }
    xdotool key F3
    check "F3 asks the clipboard's owner" waitfor 5 hog_says '^request'
    first=$(request_at 1)
    xdotool type 7
    xdotool key F3 F3
    repainted() { awk -v t="$first" '$1 == "damage" && $2 > t {found=1} END{exit !found}' "$work/hog.log"; }
    check "the window repaints while the paste waits" waitfor 5 repainted
    # Pressing on until the owner is asked again: that press came after the first paste ended.
    asked_again() { [ "$(requests)" -ge 2 ] && return 0; xdotool key F3; return 1; }
    waitfor 5 asked_again
    second=$(request_at 2)
    check "presses while the paste waits start no second wait ($first ms, $second ms)" \
        test -n "$second" -a "$((second - first))" -ge 1500
    check "the paste gives up within 2.5 s ($((second - first)) ms)" \
        test -n "$second" -a "$((second - first))" -le 2500
    # The key typed meanwhile counted, and no late paste changed it.
    check "the display shows the key typed meanwhile" test "$(display)" = 7
    kill "$hog_pid" 2>/dev/null
    wait "$hog_pid" 2>/dev/null
    hog_pid=""
    kill -TERM "$pid"
    check "ends after the hung paste" wait_end
else
    echo "skipped: the paste checks (no selection hog)"
fi

[ "$failures" -eq 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "all checks passed"
