#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each of them for SECONDS
# (default 20), all at once, on a working copy of its seed corpus in build-fuzz/corpus/.
# Fails when any target finds a crash, a leak, a timeout or a sanitizer report; what it
# found lands in build-fuzz/artifacts/<target>/. New corpus entries stay in build-fuzz/.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]      targets: engine number units profile rtf
# Extra libFuzzer flags come from RAVIZ_FUZZ_FLAGS (e.g. "-runs=10000000 -fork=3").
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(engine number units profile rtf)
build=$root/build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAVIZ_FUZZ=ON \
    -DRAVIZ_TESTS=OFF -DRAVIZ_BENCH=OFF -DRAVIZ_WERROR=ON >/dev/null
cmake --build "$build" --target fuzz -j"$(nproc)" >/dev/null

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Seeds of our own, and the sample files that come with the program and its tests.
extra_seeds() {
    case $1 in
    units) echo "$root/data/Units.txt" ;;
    rtf)
        echo "$root/data/Info.rtf"
        [ -d "$root/../shared/rtf-samples" ] && ls "$root"/../shared/rtf-samples/*.rtf
        ;;
    esac
    return 0
}

declare -A pids
for t in "${targets[@]}"; do
    corpus=$build/corpus/$t
    artifacts=$build/artifacts/$t
    mkdir -p "$corpus" "$artifacts"
    cp -f "$root"/fuzz/corpus/"$t"/* "$corpus"/
    for f in $(extra_seeds "$t"); do cp -f "$f" "$corpus/seed-$(basename "$f")"; done
    dict=()
    [ -f "$root/fuzz/dict/$t.dict" ] && dict=(-dict="$root/fuzz/dict/$t.dict")
    # shellcheck disable=SC2086
    "$build/bin/fuzz-$t" "$corpus" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=4096 -malloc_limit_mb=3072 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" ${RAVIZ_FUZZ_FLAGS:-} >"$build/fuzz-$t.log" 2>&1 &
    pids[$t]=$!
done

failed=0
for t in "${targets[@]}"; do
    if wait "${pids[$t]}"; then
        runs=$(grep -h 'stat::number_of_executed_units' "$build/fuzz-$t.log" |
            awk '{ s += $2 } END { print s + 0 }')
        echo "fuzz-$t: $runs runs in ${seconds} s, no findings"
    else
        failed=1
        echo "fuzz-$t: FAILED (log: build-fuzz/fuzz-$t.log)"
        grep -E 'ERROR|invariant broken|Test unit written' "$build/fuzz-$t.log" | head -5 || true
    fi
done
exit $failed
