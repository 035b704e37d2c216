#!/usr/bin/env bash
# By hand: Raviz in a Wayland session, on weston's X11 backend inside a private Xvfb
# (tests/support/with-xvfb-wm.sh). Natively (no DISPLAY) the pin is disabled and no place is
# stored (app_tests' Wayland case); with XWayland and QT_QPA_PLATFORM unset the program runs
# on X11, where the pin and the stored place work. Needs weston, qt6-wayland and xwayland:
#   scripts/wayland.sh [BUILD_DIR] [--install]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
if [ "${2:-}" = --install ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        weston qt6-wayland xwayland
fi
for tool in weston Xwayland xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed; skipped" >&2; exit 77; }
done
if [ -z "${RAVIZ_IN_XVFB:-}" ]; then
    RAVIZ_IN_XVFB=1 exec "$root/tests/support/with-xvfb-wm.sh" "$0" "$build"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/raviz-wayland.XXXXXX")
weston_pid=""
raviz_pid=""
cleanup() {
    [ -n "$raviz_pid" ] && kill "$raviz_pid" 2>/dev/null
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
waitfor() { # seconds, then a command to poll until it succeeds
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1 # the pace of the polling, not a wait for anything
    done
}
failures=0
check() {
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

socket=raviz-wayland-$$
x11_before=$(ls /tmp/.X11-unix 2>/dev/null)
weston --backend=x11-backend.so --socket="$socket" --width=800 --height=600 --idle-time=0 \
    --xwayland >"$work/weston.log" 2>&1 &
weston_pid=$!
waitfor 10 test -S "$XDG_RUNTIME_DIR/$socket" || { cat "$work/weston.log" >&2; exit 1; }

# Natively: no DISPLAY, Qt's Wayland platform.
check "natively: the pin is disabled, no place stored" env -u DISPLAY WAYLAND_DISPLAY="$socket" \
    QT_QPA_PLATFORM=wayland "$build/bin/app_tests" --gtest_filter='Settings.OnWayland*'

# Through XWayland: weston starts its X server on the first client that needs it; its display
# is the socket that was not there before.
xwayland_display() {
    local s
    for s in /tmp/.X11-unix/X*; do
        grep -qx "$(basename "$s")" <<<"$x11_before" || { echo ":${s##*/X}"; return 0; }
    done
    return 1
}
cp "$build/bin/raviz" "$root/data/Units.txt" "$work/"
printf '[Settings]\r\nXPos=150\r\nYPos=100\r\nStayOnTop=False\r\n' >"$work/Raviz.ini"

# Natively the window names the desktop entry as its app ID (Wayland's protocol log shows it).
app_id_given() {
    env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
        timeout 3 "$work/raviz" >"$work/wayland-debug.log" 2>&1
    grep -q 'set_app_id("org.raviz.raviz")' "$work/wayland-debug.log"
}
check "natively: the app ID is the desktop entry's name" app_id_given
found() { DISPLAY=$1 xdotool search --name '^Raviz$' >/dev/null 2>&1; }
waitfor 10 xwayland_display >/dev/null
display=$(xwayland_display) || display=""
if [ -n "$display" ]; then
    env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY="$socket" DISPLAY="$display" \
        "$work/raviz" \
        >"$work/raviz.log" 2>&1 &
    raviz_pid=$!
    check "with XWayland ($display): the window is an X11 window" waitfor 10 found "$display"
    kill "$raviz_pid"
    wait "$raviz_pid" 2>/dev/null
    raviz_pid=""
else
    echo "FAILED: weston started no XWayland display"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || exit 1
echo "all checks passed"
