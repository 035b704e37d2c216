#!/usr/bin/env bash
# Start-up time and idle memory of Raviz next to the least a Qt 6 window of its size and kinds
# of controls does (bench/startup/BareWindow.cpp: two labels, a drop-down list, a button), the
# same window with the keypad's 25 plain widgets and six fonts, the old yardstick with a list
# view, Raviz with a generated catalogue of 100,000 units, and the other calculators that are
# installed (xcalc, galculator, speedcrunch, kcalc, qalculate-gtk, gnome-calculator); then the
# key-latency benchmark. Prints medians, minima and maxima and the ratio of the medians. A
# benchmark, run by hand.
#
#   bench/startup/run-startup.sh [--runs N] [--build-dir DIR] [--raviz PATH] [--before PATH]
#                                [--no-build] [--no-large] [--no-keys] [--no-peers]
#
# Each run starts the program with a fresh empty HOME on a private Xvfb without a window
# manager and measures, through bench/startup/StartupProbe.cpp, from the exec to the first
# top-level window mapped and to its first drawn frame, on the clock and as processor time
# (which a busy machine sways far less), and the resident (RSS) and proportional (PSS) memory
# once it has settled. The programs run interleaved, after a warm-up, so that the machine's
# ups and downs hit them alike: the ratio is the figure to compare between machines, not the
# milliseconds. --before runs another build of raviz alongside (an older one, to see what a
# change did).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

runs=20
warmup=3
build_dir="build-bench"
raviz=""
before=""
build=1
large=1
keys=1
peers=1
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs=$2; shift 2 ;;
    --build-dir) build_dir=$2; shift 2 ;;
    --raviz) raviz=$2; shift 2 ;;
    --no-build) build=0; shift ;;
    --no-large) large=0; shift ;;
    --no-keys) keys=0; shift ;;
    --no-peers) peers=0; shift ;;
    --before) before=$2; shift 2 ;;
    -h | --help) sed -n '2,/^set /{/^#/p}' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option: $1 (see --help)" >&2; exit 2 ;;
    esac
done

if [ "$build" -eq 1 ]; then
    cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAVIZ_TESTS=OFF >/dev/null
    targets=(startup_probe bare_window)
    [ -n "$raviz" ] || targets+=(raviz)
    [ "$keys" -eq 0 ] || targets+=(keys_bench)
    cmake --build "$build_dir" -j"$(nproc)" --target "${targets[@]}" >/dev/null
fi
bin=$build_dir/bin
[ -n "$raviz" ] || raviz=$bin/raviz
for f in "$bin/startup_probe" "$bin/bare_window" "$raviz" ${before:+"$before"}; do
    [ -x "$f" ] || { echo "missing: $f (build it, or leave out --no-build)" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/deps.sh)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/raviz-startup.XXXXXX")
xvfb_pid=""
stop() {
    [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Each program from a folder of its own, as a portable copy without settings: every run
# starts from the same state, and nothing is written into the build tree.
mkdir -p "$work/bare" "$work/raviz" "$work/large" "$work/before"
cp "$bin/bare_window" "$work/bare/"
cp "$raviz" "$work/raviz/raviz"
data=$(dirname "$raviz")
[ -f "$data/Units.txt" ] || data=$root/data
cp "$data/Units.txt" "$data/Info.rtf" "$work/raviz/"
if [ -n "$before" ]; then
    cp "$before" "$work/before/raviz"
    cp "$data/Units.txt" "$data/Info.rtf" "$work/before/"
fi
if [ "$large" -eq 1 ]; then
    cp "$raviz" "$work/large/raviz"
    cp "$data/Info.rtf" "$work/large/"
    # 1,000 categories of 100 units each: the file of bench/GeneratedUnits.h, which keys_bench
    # uses too.
    awk 'BEGIN {
        split("1 1000 0.0254 1609.344 0.5555555555555555555556 1.602176634e-19 9.80665 " \
              "133.3223684210526315789", f, " ")
        print "; generated"
        for (c = 0; c < 1000; c++) {
            printf "[Kategorie %d]\n", c
            for (u = 0; u < 100; u++) {
                i = c * 100 + u
                printf "Einheit %d,E%d,%s,%s\n", i, i % 1000, f[i % 8 + 1], (i % 10 == 0 ? "-273.15" : "0")
            }
        }
    }' >"$work/large/Units.txt"
fi

. "$root/bench/startup/private-xvfb.sh"
start_xvfb

# One run: a fresh empty home and runtime folder, nothing of the caller's desktop. GNOME
# Calculator would fetch exchange rates over the network at its start; its settings in the
# fresh home switch that off, as a user without a network would have it.
probe() {
    local name=$1 home
    home=$(mktemp -d "$work/home.XXXXXX")
    mkdir -m 700 "$home/runtime"
    mkdir -p "$home/.config/glib-2.0/settings"
    printf '[org/gnome/calculator]\nrefresh-interval=0\n' >"$home/.config/glib-2.0/settings/keyfile"
    # shellcheck disable=SC2086 # a command line of words without blanks
    env -i PATH="$PATH" HOME="$home" DISPLAY="$display" XDG_RUNTIME_DIR="$home/runtime" \
        QT_QPA_PLATFORM=xcb LANG="${LANG:-C.UTF-8}" GSETTINGS_BACKEND=keyfile \
        "$bin/startup_probe" --settle 2000 --timeout 10000 ${cmdline[$name]} \
        >"$work/line" 2>"$work/err" || {
        echo "run of $name failed:" >&2
        cat "$work/err" >&2
        exit 1
    }
    rm -rf "$home"
    [ "$2" = warm ] || cat "$work/line" >>"$work/$name.txt"
}

programs=(bare keys list raviz)
[ -z "$before" ] || programs+=(before)
[ "$large" -eq 0 ] || programs+=(large)
declare -A cmdline=([bare]=$work/bare/bare_window [keys]="$work/bare/bare_window --keys"
                    [list]="$work/bare/bare_window --list" [raviz]=$work/raviz/raviz
                    [before]=$work/before/raviz [large]=$work/large/raviz)
declare -A label=([bare]="bare Qt 6 window" [keys]="bare + 25 keys, 6 fonts"
                  [list]="bare with a list view" [raviz]="Raviz" [before]="Raviz before"
                  [large]="Raviz, 100,000 units")
if [ "$peers" -eq 1 ]; then
    for peer in xcalc galculator speedcrunch kcalc qalculate-gtk gnome-calculator; do
        p=$(command -v "$peer") || continue
        programs+=("$peer")
        cmdline[$peer]=$p
        label[$peer]=$peer
    done
fi

echo "start-up on $display: $warmup warm-up rounds, then $runs rounds of ${programs[*]}"
for round in $(seq $((warmup + runs))); do
    kind=measure
    [ "$round" -gt "$warmup" ] || kind=warm
    # A new order every round, so that no program always follows the same one (the large
    # catalogue leaves the machine busier for a moment), and a pause for the server to let go
    # of the last client.
    mapfile -t order < <(printf '%s\n' "${programs[@]}" | shuf)
    for name in "${order[@]}"; do
        sleep 0.2
        probe "$name" "$kind"
    done
done

# The values of one field (map_ms, rss_kib, ...) of a program's runs, sorted.
values() {
    sed -n "s/.*\<$2=\([0-9.]*\).*/\1/p" "$work/$1.txt" | sort -g
}
# median min max of a field, scaled by a divisor.
stats() {
    values "$1" "$2" | awk -v d="$3" '{ v[NR] = $1 / d }
        END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
              printf "%.1f %.1f %.1f", m, v[1], v[NR] }'
}
median() { stats "$1" "$2" "$3" | cut -d' ' -f1; }

# One row per program, one column per figure: the median, with minimum-maximum for the
# times, and the medians of the times to map and to the first frame and of the RSS as shares
# of the bare window's.
ratio() { awk -v a="$(median "$1" "$3" 1)" -v b="$(median "$2" "$3" 1)" 'BEGIN { printf "%.2f", a / b }'; }
echo
printf '%-26s%-10s%-20s%-20s%-10s%-10s%-8s%-8s%-8s%s\n' program window "map ms" "frame ms" \
    "cpu map" "cpu frame" "RSS MiB" "PSS MiB" "x map" "x frame  x RSS"
for name in "${programs[@]}"; do
    printf '%-26s%-10s' "${label[$name]}" \
        "$(sed -n 's/.*window=\([0-9x]*\).*/\1/p' "$work/$name.txt" | head -n1)"
    for field in map_ms paint_ms; do
        read -r m lo hi <<<"$(stats "$name" "$field" 1)"
        printf '%-20s' "$m ($lo-$hi)"
    done
    printf '%-10s%-10s%-8s%-8s' "$(median "$name" map_cpu_ms 1)" "$(median "$name" paint_cpu_ms 1)" \
        "$(median "$name" rss_kib 1024)" "$(median "$name" pss_kib 1024)"
    printf '%-8s%-9s%s\n' "$(ratio "$name" bare map_ms)" "$(ratio "$name" bare paint_ms)" \
        "$(ratio "$name" bare rss_kib)"
done
echo
start=$(ratio raviz bare map_ms)
frame=$(ratio raviz bare paint_ms)
rss=$(ratio raviz bare rss_kib)
verdict=$(awk -v s="$start" -v f="$frame" -v r="$rss" \
    'BEGIN { print (s <= 1.10 && f <= 1.15 && r <= 1.10) ? "met" : "missed" }')
echo "goal (Raviz within 1.10 of the bare window's time to map, 1.15 of its time to the first"
echo "frame and 1.10 of its RSS; here $start, $frame, $rss): $verdict"

if [ "$keys" -eq 1 ]; then
    echo
    if [ -x "$bin/keys_bench" ]; then
        QT_QPA_PLATFORM=offscreen "$bin/keys_bench"
    else
        echo "keys_bench not built; skipped"
    fi
fi
