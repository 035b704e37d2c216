#!/usr/bin/env bash
# Runs a command on a private virtual X server with the openbox window manager, for tests of
# what only a real window manager does (stacking, window states).
#   with-xvfb-wm.sh CMD [ARG...]
# CMD runs with DISPLAY set to the new server and QT_QPA_PLATFORM=xcb; both the server and the
# window manager are stopped afterwards. Exit status: that of CMD; 77 (counted as skipped by
# ctest) when Xvfb or openbox is not installed; 1 when they do not come up.
set -uo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 CMD [ARG...]" >&2
    exit 2
fi
for tool in Xvfb openbox xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed; skipped" >&2
        exit 77
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/raviz-xvfb.XXXXXX")
xvfb_pid=""
wm_pid=""
stop() {
    local pid
    for pid in $wm_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

fail() {
    echo "with-xvfb-wm: $1" >&2
    for log in "$work"/*.log; do
        [ -s "$log" ] && sed "s|^|$(basename "$log" .log): |" "$log" >&2
    done
    exit 1
}

# Only clients that know the cookie may connect, so no other user's program sees our windows.
server_auth=()
if command -v xauth >/dev/null; then
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    export XAUTHORITY="$work/Xauthority"
    : >"$XAUTHORITY"
    xauth -q -f "$work/server.auth" add :0 . "$cookie" 2>/dev/null
    server_auth=(-auth "$work/server.auth")
fi

# Xvfb picks a free display itself and writes its number once it accepts clients. Two
# servers starting at the same moment can pick the same number, and then the later one's
# clients cannot connect: such a start is tried again, a few times.
start_servers() { # 0 when Xvfb and openbox are up; 1 when this try failed
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp "${server_auth[@]}" \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || return 1
        sleep 0.1 # the pace of the polling; the count of rounds is the deadline
    done
    display=":$(tr -d '\n' <"$work/display")"
    [ "$display" != ":" ] || return 1
    export DISPLAY="$display"
    [ ${#server_auth[@]} -eq 0 ] || xauth -q add "$display" . "$cookie"

    # Its own configuration folders, so neither the user's openbox settings nor caches take
    # part.
    XDG_CONFIG_HOME="$work" XDG_CACHE_HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        kill -0 "$wm_pid" 2>/dev/null || return 1
        sleep 0.1 # the pace of the polling; the count of rounds is the deadline
    done
    return 1
}
started=0
for attempt in 1 2 3; do
    if start_servers; then
        started=1
        break
    fi
    for pid in $wm_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    wm_pid=""
    xvfb_pid=""
    [ "$attempt" -lt 3 ] && sleep 0.$((RANDOM % 5 + 1)) # apart from the other server's start
done
[ "$started" -eq 1 ] || fail "Xvfb with openbox did not come up"

mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "$@"
exit $?
