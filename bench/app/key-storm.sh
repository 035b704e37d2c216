#!/usr/bin/env bash
# A storm of typed keys at the real window on a private Xvfb: as many as SENDERS xdotool loops
# at once send for SECONDS seconds, then how long the window takes to answer (F2 copies the display, the time
# until the clipboard holds it) and its peak memory. A benchmark, run by hand; needs Xvfb,
# xdotool and xclip (scripts/deps.sh test).
#
#   bench/app/key-storm.sh [BUILD_DIR] [SECONDS] [SENDERS]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
seconds=${2:-10}
senders=${3:-4}
for tool in Xvfb xdotool xclip; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/deps.sh test)" >&2; exit 1; }
done
[ -x "$build/bin/raviz" ] || { echo "no $build/bin/raviz: build it first" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/raviz-storm.XXXXXX")
pid=""
xvfb_pid=""
finish() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
. bench/startup/private-xvfb.sh
start_xvfb
export DISPLAY=$display
cp "$build/bin/raviz" "$build/bin/Units.txt" "$build/bin/Info.rtf" "$work/"
HOME=$work "$work/raviz" >"$work/raviz.log" 2>&1 &
pid=$!
wid=""
for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name '^Raviz$' 2>/dev/null | head -1) && [ -n "$wid" ] && break
    sleep 0.1 # the pace of the polling; the count of rounds is the deadline
done
[ -n "$wid" ] || { echo "the window did not appear" >&2; cat "$work/raviz.log" >&2; exit 1; }
xdotool windowfocus --sync "$wid"

# A line that keeps the display a number however often it repeats.
chunk=$(printf '12+3*4=%.0s' $(seq 50))
ms() { echo $(($(date +%s%N) / 1000000)); }
start=$(ms)
send() { # types the chunk until the time is up, then says how many keys it sent
    local keys=0
    while [ "$(ms)" -lt $((start + seconds * 1000)) ]; do
        xdotool type --delay 0 "$chunk"
        keys=$((keys + ${#chunk}))
    done
    echo "$keys" >"$work/sent.$1"
}
for i in $(seq "$senders"); do
    send "$i" &
done
wait $(jobs -p | grep -vx "$pid" | grep -vx "$xvfb_pid") 2>/dev/null || true
sent=$(ms)
keys=$(cat "$work"/sent.* | awk '{n += $1} END {print n}')
printf 'storm-marker' | xclip -i -selection clipboard
xdotool key F2
until [ "$(xclip -o -selection clipboard 2>/dev/null)" != storm-marker ]; do
    sleep 0.01 # the pace of the polling
done
answered=$(ms)
peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
elapsed=$((sent - start))
echo "keys sent: $keys in $elapsed ms ($((keys * 1000 / elapsed)) keys/s)"
echo "answered $((answered - sent)) ms after the last key; display copied: $(xclip -o -selection clipboard)"
printf 'peak memory (VmHWM): %d MiB\n' "$((peak / 1024))"
