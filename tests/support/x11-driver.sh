# Sourced by the shell tests that drive the real program under tests/support/with-xvfb-wm.sh:
# the tool check, the check and poll helpers, and finding the program's window.
# A script may set poll_interval (seconds; the default is 0.1) and check_label (shown in every
# check's line, e.g. the window manager) before sourcing.

require_tools() { # exits 77 (skipped) when one of the named programs is missing
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "$tool is not installed; skipped" >&2
            exit 77
        fi
    done
}

failures=0
check() { # description, then a command that must succeed
    local what=$1
    shift
    if "$@"; then
        echo "ok${check_label:+ ($check_label)}: $what"
    else
        echo "FAILED${check_label:+ ($check_label)}: $what"
        failures=$((failures + 1))
    fi
}
waitfor() { # seconds, then a command to poll until it succeeds
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep "${poll_interval:-0.1}" # the pace of the polling, not a wait for anything
    done
}

wid=""
found() { wid=$(xdotool search --onlyvisible --name '^Raviz$' 2>/dev/null | head -1); [ -n "$wid" ]; }
managed() { xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]; }
client() { # absolute x y of the window's inside
    xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'
}

# The clipboard holds a marker until the window's copy replaces it: the keys have then been
# handled.
marker="raviz x11 test: not copied"
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }
holds_marker() { [ "$(clipboard)" = "$marker" ]; }
replaced() { ! holds_marker; }
copied_by() { # what the window copies when the keys given are pressed
    # Its own output elsewhere: xclip stays to serve the text, and would hold the caller's.
    printf '%s' "$marker" | xclip -i -selection clipboard >/dev/null 2>&1
    waitfor 5 holds_marker
    xdotool key "$@"
    waitfor 5 replaced
    clipboard
}
