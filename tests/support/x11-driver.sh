# Sourced by the shell tests that drive the real program under tests/support/with-xvfb-wm.sh:
# the tool check, the check and poll helpers, the program's own copy, starting it, and finding,
# placing and clicking its window and its keys.
# A script may set poll_interval (seconds; the default is 0.1) and check_label (shown in every
# check's line, e.g. the window manager) before sourcing, and keypad (the keypad's table that
# the build writes, tests/app/keypad.tsv in the build folder) before clicking a key.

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

# The program's own copy in a fresh folder ($work), since it keeps its settings beside itself.
# When the script ends the folder goes, a program still running ($pid) is ended with
# $end_signal (TERM unless the script sets another), and end_more runs if the script has one.
pid=""
copy_program() { # name of the folder, the program, its units file
    work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
    trap end_test EXIT
    cp "$2" "$work/raviz"
    cp "$3" "$work/Units.txt"
}
end_test() {
    [ -n "$pid" ] && kill -"${end_signal:-TERM}" "$pid" 2>/dev/null
    if declare -F end_more >/dev/null; then end_more; fi
    rm -rf "$work"
}
ended() { ! kill -0 "$pid" 2>/dev/null; }

wid=""
found() { wid=$(xdotool search --onlyvisible --name '^Raviz$' 2>/dev/null | head -1); [ -n "$wid" ]; }
managed() { xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]; }
client() { # absolute x y of the window's inside
    xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'
}
frame() { # x y width height of the frame's outer edges
    local cx cy w h l r t b
    read -r cx cy w h < <(xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$4}
        /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
    read -r l r t b < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "$((cx - l)) $((cy - t)) $((w + l + r)) $((h + t + b))"
}
corner() { # x y of the frame's outer corner
    local x y
    read -r x y _ _ < <(frame)
    echo "$x $y"
}
last_place=""
settled() { # true once the frame's place reads the same twice in a row
    local now
    now=$(frame)
    [ "$now" = "$last_place" ] && return 0
    last_place=$now
    return 1
}
above() { xprop -id "$wid" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE; }
start_program() { # seconds to wait for the place to settle: starts the copy, waits for its window
    "$work/raviz" >"$work/out.log" 2>&1 &
    pid=$!
    waitfor 10 found || { echo "the window did not appear" >&2; cat "$work/out.log" >&2; exit 1; }
    waitfor 5 managed
    last_place=""
    waitfor "$1" settled # the program and the window manager have placed it
}
# The X server hands a window's input events to the program in order, so a click or key needs
# no wait of its own: whatever is checked next, through a later key or the window manager,
# comes after it.
click() { # x y inside the window
    local cx cy
    read -r cx cy < <(client)
    # No --sync: it waits for the pointer to move, forever when it is already there.
    xdotool mousemove $((cx + $1)) $((cy + $2)) click 1
}
# What lies below the keypad keeps its distance from the window's bottom edge, however many
# rows the keypad has.
click_up_from_bottom() { # x, and y counted up from the bottom edge of the window's inside
    local height
    height=$(xwininfo -id "$wid" | awk '/Height:/{print $2}')
    click "$1" $((height - $2))
}
# The keypad's table has a line per key: its name, the x and y of its centre in the window,
# its caption and its spoken name, separated by tabs.
click_key() { # the key's component name, e.g. VarnButton7
    local x y
    read -r x y < <(awk -F'\t' -v name="$1" '$1 == name { print $2, $3 }' "$keypad") || {
        echo "no key $1 in $keypad" >&2
        return 1
    }
    click "$x" "$y"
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
