#!/usr/bin/env bash
# The Qt-free part built for Windows (MinGW-w64, into build-mingw/) and its tests run under
# wine: the engine, catalogue, platform-core and raviz-calc test programs, then the Linux
# build's end-to-end test of raviz-calc on raviz-calc.exe. Needs the Linux build in build/.
# Console programs only: wine gets no display and a private prefix under build-mingw/.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)

cmake -S . -B build-mingw -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAVIZ_GUI=OFF -DRAVIZ_BENCH=OFF -DRAVIZ_WERROR=ON >/dev/null
cmake --build build-mingw -j"$jobs"

export WINEPREFIX=$PWD/build-mingw/wineprefix
export WINEDEBUG=-all
# No mono or gecko installer prompts, no window at all.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPATH="/usr/lib/gcc/x86_64-w64-mingw32/12-posix;/usr/x86_64-w64-mingw32/lib"
unset DISPLAY WAYLAND_DISPLAY
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)
# A server left by an interrupted run would keep the old one's processes.
"$wineserver" -k 2>/dev/null || true
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    # wineboot returns while the prefix is still being set up in the background; the server
    # ends once all of that has finished, so waiting for it gives a whole prefix.
    "$wine" wineboot --init >/dev/null 2>&1
    "$wineserver" -w
fi
# One wineserver for the whole run, ended at the end. A server that wine starts on its own
# quits a few seconds after its last client, and a program started in that moment dies with
# "recvmsg: Connection reset by peer".
trap '"$wineserver" -k 2>/dev/null || true' EXIT
"$wineserver" --persistent
# Wine's own service processes live as long as the server; started here, they hold no test's
# output pipe open.
"$wine" cmd /c exit >/dev/null 2>&1 </dev/null

ctest --test-dir build-mingw --output-on-failure -j"$jobs"
[ -x build/bin/cli_program_tests ] || { echo "wine-tests.sh: build the Linux tests into build/ first" >&2; exit 1; }
RAVIZ_CALC_COMMAND="$wine build-mingw/bin/raviz-calc.exe" build/bin/cli_program_tests --gtest_brief=1
