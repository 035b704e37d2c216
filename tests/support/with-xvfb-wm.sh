#!/usr/bin/env bash
# Runs a command on a private virtual X server with a window manager, for tests of what only a
# real window manager does (stacking, window states).
#   [RAVIZ_WM=openbox|icewm|fluxbox|xfwm4|metacity] with-xvfb-wm.sh CMD [ARG...]
# CMD runs with DISPLAY set to the new server, QT_QPA_PLATFORM=xcb and RAVIZ_WM naming the
# window manager; both the server and the window manager are stopped afterwards. Exit status:
# that of CMD; 77 (counted as skipped by ctest) when Xvfb or the window manager is not
# installed; 1 when they do not come up.
set -uo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 CMD [ARG...]" >&2
    exit 2
fi
wm=${RAVIZ_WM:-openbox}
case $wm in
openbox | icewm | fluxbox | xfwm4 | metacity) ;;
*)
    echo "with-xvfb-wm: unknown window manager '$wm'" >&2
    exit 2
    ;;
esac
export RAVIZ_WM=$wm
for tool in Xvfb "$wm" xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed; skipped" >&2
        exit 77
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/raviz-xvfb.XXXXXX")
xvfb_pid=""
wm_pid=""
bus_pid=""
running() { # true while the child process lives and is not yet a zombie
    [ -n "$1" ] && [ -r "/proc/$1/stat" ] && ! grep -qs '^[0-9]* ([^)]*) Z' "/proc/$1/stat"
}
stop_servers() {
    local pid
    # A window manager that ignores the request to end (fluxbox) is killed after a while.
    for pid in $wm_pid $bus_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || continue
        for _ in $(seq 30); do
            running "$pid" || break
            sleep 0.1 # the pace of the polling; the count of rounds is the deadline
        done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
}
stop() {
    stop_servers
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
start_wm() { # runs the window manager in the background, with its own configuration folders
    # so that neither the user's settings nor caches take part
    case $wm in
    openbox) exec openbox --sm-disable ;;
    icewm) exec icewm --no-splash ;;
    fluxbox) exec fluxbox -rc "$work/fluxbox-init" ;;
    xfwm4) exec xfwm4 --compositor=off --sm-client-disable ;;
    metacity) exec metacity --sm-disable --replace ;;
    esac
}
start_servers() { # 0 when Xvfb and the window manager are up; 1 when this try failed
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

    # xfwm4 reads its settings through a session bus: a private one.
    if [ "$wm" = xfwm4 ]; then
        command -v dbus-daemon >/dev/null || return 1
        read -r DBUS_SESSION_BUS_ADDRESS bus_pid < <(dbus-daemon --session --fork \
            --print-address=1 --print-pid=1 | tr '\n' ' ')
        export DBUS_SESSION_BUS_ADDRESS
    fi
    HOME="$work" XDG_CONFIG_HOME="$work" XDG_CACHE_HOME="$work" start_wm >"$work/$wm.log" 2>&1 &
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
    stop_servers
    bus_pid=""
    wm_pid=""
    xvfb_pid=""
    [ "$attempt" -lt 3 ] && sleep 0.$((RANDOM % 5 + 1)) # apart from the other server's start
done
[ "$started" -eq 1 ] || fail "Xvfb with $wm did not come up"

mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "$@"
exit $?
