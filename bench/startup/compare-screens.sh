#!/usr/bin/env bash
# Pictures of what a user sees of Raviz after start-up work: the started window, each of its
# three drop-down lists opened, and the info box. With two builds it takes both sets on the
# same private X server (no window manager, fresh HOME, the same Units.txt and Info.rtf) and
# compares them byte for byte, so that a change to what the program does before its window
# shows can be checked to change nothing on the screen. Run by hand.
#
#   bench/startup/compare-screens.sh BEFORE/raviz AFTER/raviz [OUTPUT-DIR]
#   bench/startup/compare-screens.sh RAVIZ [OUTPUT-DIR]        # one set of pictures only
#
# Needs Xvfb, xdotool and xwd (x11-apps). The pictures are X window dumps of the whole screen
# (1-window.xwd, 2-list-from.xwd, 3-list-to.xwd, 4-list-category.xwd, 5-info.xwd); ImageMagick's
# `convert` turns them into PNGs when it is installed.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

programs=()
while [ $# -gt 0 ] && [ -x "$1" ] && [ -f "$1" ]; do
    programs+=("$(realpath "$1")")
    shift
done
if [ ${#programs[@]} -lt 1 ] || [ ${#programs[@]} -gt 2 ]; then
    sed -n '2,/^set /{/^#/p}' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
fi
out=${1:-$(mktemp -d "${TMPDIR:-/tmp}/raviz-screens.XXXXXX")}
mkdir -p "$out"
for tool in Xvfb xdotool xwd; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/raviz-screens-work.XXXXXX")
xvfb_pid=""
app_pid=""
stop() {
    [ -z "$app_pid" ] || { kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null || true; }
    [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; }
    rm -rf "$work"
}
trap stop EXIT

. "$root/bench/startup/private-xvfb.sh"
start_xvfb
export DISPLAY=$display

# The screen once it has stopped changing: two dumps a moment apart that are the same, within
# a deadline.
shoot() {
    local file=$1
    xdotool mousemove 1270 1010
    xwd -root -silent >"$work/last.xwd"
    for _ in $(seq 50); do
        sleep 0.2
        xwd -root -silent >"$file"
        cmp -s "$file" "$work/last.xwd" && return 0
        mv "$file" "$work/last.xwd"
    done
    echo "the screen did not settle for $file" >&2
    return 1
}

# A click at a place given in the window's coordinates, as the layout gives them.
click() {
    local window=$1 x=$2 y=$3
    xdotool mousemove --window "$window" "$x" "$y" click 1
}

pictures() {
    local program=$1 dir=$2 home window
    home=$(mktemp -d "$work/home.XXXXXX")
    mkdir -p "$home/app" && mkdir -m 700 "$home/runtime"
    cp "$program" "$home/app/raviz"
    cp "$root/data/Units.txt" "$root/data/Info.rtf" "$home/app/"
    env -i PATH="$PATH" HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home/runtime" \
        QT_QPA_PLATFORM=xcb LANG=C.UTF-8 "$home/app/raviz" >"$work/app.log" 2>&1 &
    app_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Raviz$' | head -n1)
    mkdir -p "$dir"
    shoot "$dir/1-window.xwd"
    # The lists' middles and the info button, in the window's coordinates.
    local -a lists=("2-list-from 104 202" "3-list-to 104 238" "4-list-category 130 266")
    for entry in "${lists[@]}"; do
        read -r name x y <<<"$entry"
        click "$window" "$x" "$y"
        shoot "$dir/$name.xwd"
        xdotool key Escape
        shoot "$work/closed.xwd"
    done
    click "$window" 134 320
    shoot "$dir/5-info.xwd"
    xdotool key Escape
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    if command -v convert >/dev/null; then
        for f in "$dir"/*.xwd; do convert "xwd:$f" "${f%.xwd}.png"; done
    fi
}

pictures "${programs[0]}" "$out/a"
[ ${#programs[@]} -eq 2 ] || { echo "pictures in $out/a"; exit 0; }
pictures "${programs[1]}" "$out/b"
same=0
for f in "$out"/a/*.xwd; do
    name=$(basename "$f")
    if cmp -s "$f" "$out/b/$name"; then
        echo "same:    $name"
    else
        echo "differs: $name (see $out/a and $out/b)"
        same=1
    fi
done
exit $same
