#!/usr/bin/env bash
# The whole program under a real X server with a window manager (run by
# tests/support/with-xvfb-wm.sh), on a desktop of two monitors of different sizes: a stored
# place that no monitor shows whole (a monitor unplugged, a laptop away from its dock) opens
# the window wholly on the nearest monitor; a place that one of them shows is kept exactly.
#   raviz-x11-placement-test.sh RAVIZ UNITS_TXT
set -uo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 RAVIZ UNITS_TXT" >&2
    exit 2
fi
# The shared helpers of the program's X11 tests.
. "$(dirname "${BASH_SOURCE[0]}")/../support/x11-driver.sh"
require_tools xdotool xprop xwininfo xrandr

# The server's one screen of 1280 x 1024 as two monitors, which Qt reports as two screens:
# L, 800 x 1024 at the left, and R, 480 x 600 at the top right. Below R lies a part of the
# screen that no monitor shows.
xrandr --setmonitor L 800/211x1024/270+0+0 screen >/dev/null &&
    xrandr --setmonitor R 480/127x600/159+800+0 none >/dev/null ||
    { echo "the X server cannot split its screen into monitors" >&2; exit 1; }
monitors=("0 0 800 1024" "800 0 480 600")

copy_program raviz-x11-placement "$1" "$2"

start() { # stored x, stored y
    printf '[Settings]\r\nXPos=%s\r\nYPos=%s\r\nStayOnTop=False\r\n' "$1" "$2" >"$work/Raviz.ini"
    start_program 3
}
stop() { # what the run stores is not looked at here
    kill "$pid"
    wait "$pid" 2>/dev/null
    pid=""
}
on_monitor() { # x y w h: true when one monitor shows the whole frame
    local m mx my mw mh
    for m in "${monitors[@]}"; do
        read -r mx my mw mh <<<"$m"
        [ "$1" -ge "$mx" ] && [ "$2" -ge "$my" ] && [ $(($1 + $3)) -le $((mx + mw)) ] &&
            [ $(($2 + $4)) -le $((my + mh)) ] && return 0
    done
    return 1
}

# stored x, stored y, then the expected frame corner; "R" and "B" stand for the place where
# the frame's right or bottom edge meets that of the monitor named.
rows=(
    "100 150   100 150"       # on L: kept to the pixel
    "900 40    900 40"        # on R: kept to the pixel
    "5000 100  R:R 100"       # beyond the second monitor: onto R, at its right edge
    "-3000 -3000  0 0"        # left of and above everything: L's corner
    "-500 300  0 300"         # left of L: only x changes
    "1000 700  1000 R:B"      # below R, where no monitor shows: up onto R
    "700 100   800 100"       # across both, mostly on R
    "300 5000  300 L:B"       # below L
)
for row in "${rows[@]}"; do
    read -r sx sy ex ey <<<"$row"
    start "$sx" "$sy"
    read -r fx fy fw fh < <(frame)
    case $ex in R:R) ex=$((1280 - fw)) ;; esac
    case $ey in R:B) ey=$((600 - fh)) ;; L:B) ey=$((1024 - fh)) ;; esac
    check "stored $sx,$sy: frame at $fx,$fy, expected $ex,$ey" test "$fx $fy" = "$ex $ey"
    check "stored $sx,$sy: wholly on one monitor" on_monitor "$fx" "$fy" "$fw" "$fh"
    stop
done

[ "$failures" -eq 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "all checks passed"
