#!/usr/bin/env bash
# Instructions that Raviz and the yardsticks of run-startup.sh run to their window's map
# request (everything up to Qt's xcb_map_window in show(); the request goes out at the event
# loop's first pass) and to their first frame (the first paint and flush of the window),
# counted by callgrind. Unlike times on a shared machine, the counts are the same from run to
# run, so they decide whether a change to the start helps. A benchmark, run by hand.
#
#   bench/startup/callgrind-startup.sh [--build-dir DIR] [--raviz PATH] [--keep DIR]
#
# --keep leaves the callgrind files in DIR, for callgrind_annotate: NAME.PID.1 holds the part up
# to the map request, NAME.PID.2 the part up to the first frame. Needs valgrind and Xvfb; the
# programs must be built (run-startup.sh builds them into build-bench/).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

build_dir="build-bench"
raviz=""
keep=""
while [ $# -gt 0 ]; do
    case "$1" in
    --build-dir) build_dir=$2; shift 2 ;;
    --raviz) raviz=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    -h | --help) sed -n '2,/^set /{/^#/p}' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option: $1 (see --help)" >&2; exit 2 ;;
    esac
done
bin=$build_dir/bin
[ -n "$raviz" ] || raviz=$bin/raviz
for f in "$bin/bare_window" "$raviz"; do
    [ -x "$f" ] || { echo "missing: $f" >&2; exit 1; }
done
for tool in valgrind Xvfb; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/raviz-callgrind.XXXXXX")
xvfb_pid=""
stop() {
    [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; }
    rm -rf "$work"
}
trap stop EXIT

. "$root/bench/startup/private-xvfb.sh"
start_xvfb

mkdir -p "$work/raviz" "$work/out"
cp "$raviz" "$work/raviz/raviz"
data=$(dirname "$raviz")
[ -f "$data/Units.txt" ] || data=$root/data
cp "$data/Units.txt" "$data/Info.rtf" "$work/raviz/"

# One program under callgrind, one at a time (the server has no other client), stopped once
# its first frame is counted. Qt forks a short-lived helper while it starts; callgrind follows
# it into a file of its own, which the parts below leave out.
count() {
    local name=$1 home pid
    shift
    home=$(mktemp -d "$work/home.XXXXXX")
    mkdir -m 700 "$home/runtime"
    env -i PATH="$PATH" HOME="$home" DISPLAY="$display" XDG_RUNTIME_DIR="$home/runtime" \
        QT_QPA_PLATFORM=xcb LANG="${LANG:-C.UTF-8}" \
        valgrind --tool=callgrind --callgrind-out-file="$work/out/$name.%p" \
        --dump-after='xcb_map_window' --dump-after='QWidgetRepaintManager::paintAndFlush()' \
        "$@" >"$work/$name.log" 2>&1 &
    pid=$!
    for _ in $(seq 600); do
        [ -f "$work/out/$name.$pid.2" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -f "$work/out/$name.$pid.2" ] || { echo "no first frame from $name:" >&2; cat "$work/$name.log" >&2; exit 1; }
    local map frame
    map=$(sed -n 's/^summary: //p' "$work/out/$name.$pid.1")
    frame=$(sed -n 's/^summary: //p' "$work/out/$name.$pid.2")
    echo "$name $map $((map + frame))" >>"$work/counts"
}

count bare "$bin/bare_window"
count keys "$bin/bare_window" --keys
count list "$bin/bare_window" --list
count raviz "$work/raviz/raviz"

declare -A label=([bare]="bare Qt 6 window" [keys]="bare + 25 keys, 6 fonts"
                  [list]="bare with a list view" [raviz]="Raviz")
read -r _ bare_map bare_frame < <(grep '^bare ' "$work/counts")
printf '%-26s%18s%18s%10s%10s\n' program "Ir to map" "Ir to frame" "x map" "x frame"
while read -r name map frame; do
    printf '%-26s%18s%18s%10s%10s\n' "${label[$name]}" "$map" "$frame" \
        "$(awk -v a="$map" -v b="$bare_map" 'BEGIN { printf "%.2f", a / b }')" \
        "$(awk -v a="$frame" -v b="$bare_frame" 'BEGIN { printf "%.2f", a / b }')"
done <"$work/counts"
if [ -n "$keep" ]; then
    mkdir -p "$keep"
    cp "$work"/out/* "$keep/"
    echo "callgrind files in $keep"
fi
