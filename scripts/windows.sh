#!/usr/bin/env bash
# The Windows build by hand: Qt 6 for MinGW-w64 from Debian's own qt6-base source (built once
# into a cache folder), raviz.exe and raviz-calc.exe, the portable folder and its zip, and a
# first run of the window under wine on a private X server. Exits non-zero when a step fails.
#   scripts/windows.sh [--qt-only] [--jobs N]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
qt_only=0
while [ $# -gt 0 ]; do
    case "$1" in
        --qt-only) qt_only=1 ;;
        --jobs) jobs=$2; shift ;;
        *) echo "usage: scripts/windows.sh [--qt-only] [--jobs N]" >&2; exit 2 ;;
    esac
    shift
done

step() { printf '\n== %s (%ds)\n' "$*" "$SECONDS"; }
fail() { echo "windows.sh: $*" >&2; exit 1; }

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
need=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 dpkg-dev ninja-build qt6-base-dev
      qt6-base-dev-tools xvfb xauth openbox xdotool xclip x11-utils imagemagick fonts-liberation cmake)
missing=()
for p in "${need[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    step "Installing ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The host Qt (moc, rcc, uic) and the Windows Qt must be the same version.
qt_deb_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=${qt_deb_version%%+*}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/raviz
qt=$cache/qt-mingw-$qt_version
toolchain=$root/cmake/mingw-w64-x86_64.cmake

build_qt() {
    local work=$cache/qt-mingw-src-$qt_version apt=$cache/apt
    step "Fetching Debian's qt6-base $qt_deb_version source"
    # A private apt folder with only the deb-src entry, so the system's sources stay as they are.
    mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial" "$work"
    cat >"$apt/parts/debian-src.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $(. /etc/os-release && echo "$VERSION_CODENAME")
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    local aptopts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/parts"
                   -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache"
                   -o APT::Sandbox::User=root)
    $sudo apt-get "${aptopts[@]}" update -qq
    (cd "$work" && apt-get "${aptopts[@]}" source -qq "qt6-base=$qt_deb_version" >/dev/null)
    local src
    src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
    [ -n "$src" ] || fail "no qt6-base source in $work"

    step "Configuring Qt $qt_version for x86_64-w64-mingw32"
    rm -rf "$work/build"
    mkdir -p "$work/build"
    # Core, Gui, Widgets and the windows platform plugin; Debian's source has no wintab
    # headers, hence no tablet events.
    (cd "$work/build" && "$src/configure" -prefix "$qt" -release -shared \
        -xplatform win32-g++ -qt-host-path /usr -nomake examples -nomake tests \
        -no-feature-tabletevent -no-opengl -no-dbus -no-feature-sql -no-feature-network \
        -no-feature-testlib -no-feature-printsupport -no-feature-concurrent -no-feature-xml \
        -no-feature-vulkan -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype \
        -- -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >"$work/configure.log" 2>&1) ||
        { tail -40 "$work/configure.log"; fail "Qt configure failed (log: $work/configure.log)"; }
    step "Building Qt (-j$jobs)"
    cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 ||
        { grep -m5 -B2 -A8 'error' "$work/build.log" | tail -40; fail "Qt build failed (log: $work/build.log)"; }
    cmake --install "$work/build" >/dev/null
    [ -f "$qt/bin/Qt6Widgets.dll" ] && [ -f "$qt/plugins/platforms/qwindows.dll" ] ||
        fail "the Qt build has no Qt6Widgets.dll or qwindows.dll"
    # The installed Qt is all that is reused; the logs stay.
    find "$work" -mindepth 1 -maxdepth 1 ! -name '*.log' -exec rm -rf {} +
}

if [ -f "$qt/bin/Qt6Widgets.dll" ] && [ -f "$qt/plugins/platforms/qwindows.dll" ]; then
    step "Reusing Qt $qt_version for MinGW in $qt"
else
    build_qt
fi
[ $qt_only -eq 1 ] && exit 0

# ---------------------------------------------------------------------------------------------
build=$root/build-windows
dlls=$build/dlls
step "Building raviz.exe and raviz-calc.exe"
# Fresh: the toolchain file, which names the Qt build, is read only when a folder is new.
cmake --fresh -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_BUILD_TYPE=Release \
    -DRAVIZ_TESTS=OFF -DRAVIZ_BENCH=OFF -DRAVIZ_WERROR=ON -DRAVIZ_WINDOWS_DLL_DIR="$dlls" >/dev/null
cmake --build "$build" -j"$jobs" >"$build/build.log" 2>&1 || { tail -30 "$build/build.log"; fail "build failed"; }

step "Gathering every DLL the programs and plugins import"
rm -rf "$dlls"
mkdir -p "$dlls/platforms" "$dlls/styles"
cp "$qt/plugins/platforms/qwindows.dll" "$dlls/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$dlls/styles/"
triple=x86_64-w64-mingw32
search=("$qt/bin" /usr/lib/gcc/$triple/12-posix /usr/$triple/lib)
imports() { $triple-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr -d '\r'; }
# Part of Windows: the API sets, and what MinGW-w64 has an import library for and we do not
# ship.
is_system() {
    local name
    name=$(echo "${1%.*}" | tr 'A-Z' 'a-z')
    [[ $name == api-ms-win-* ]] || [ -f "/usr/$triple/lib/lib$name.a" ]
}
queue=("$build/bin/raviz.exe" "$build/bin/raviz-calc.exe" "$dlls/platforms/qwindows.dll"
       "$dlls/styles/qwindowsvistastyle.dll")
checked=0
while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    checked=$((checked + 1))
    while read -r dll; do
        [ -n "$dll" ] || continue
        [ -n "$(find "$dlls" -maxdepth 1 -iname "$dll" -print -quit)" ] && continue
        found=""
        for dir in "${search[@]}"; do
            found=$(find "$dir" -maxdepth 1 -iname "$dll" -print -quit 2>/dev/null)
            [ -n "$found" ] && break
        done
        if [ -n "$found" ]; then
            cp "$found" "$dlls/"
            queue+=("$dlls/$(basename "$found")")
        elif ! is_system "$dll"; then
            fail "$(basename "$file") imports $dll, which is neither shipped nor part of Windows"
        fi
    done < <(imports "$file")
done
echo "$checked files checked; shipped: $(cd "$dlls" && find . -name '*.dll' | sed 's|^\./||' | sort | tr '\n' ' ')"

step "Packing the portable folder"
rm -f "$build"/raviz-*-windows-x86_64.zip
(cd "$build" && cpack -G ZIP >/dev/null) || fail "cpack failed"
zip=$(ls "$build"/raviz-*-windows-x86_64.zip)
echo "$(basename "$zip"): $(du -h "$zip" | cut -f1)"
# Unpacked into a folder whose name is beyond ASCII, where the info box once found nothing.
run=$build/run/win-ü
rm -rf "$build/run"
mkdir -p "$run"
(cd "$run" && cmake -E tar xf "$zip")
app=$(find "$run" -maxdepth 2 -name raviz.exe -printf '%h\n' | head -1)
[ -n "$app" ] || fail "no raviz.exe in $zip"
for f in raviz.exe raviz-calc.exe Units.txt Info.rtf Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
    platforms/qwindows.dll styles/qwindowsvistastyle.dll libstdc++-6.dll libgcc_s_seh-1.dll \
    libwinpthread-1.dll; do
    [ -f "$app/$f" ] || fail "the zip has no $f"
done

# ---------------------------------------------------------------------------------------------
step "Starting raviz.exe under wine on a private X server"
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
xvfb_pid="" wm_pid="" raviz_pid=""
cleanup() {
    [ -n "$raviz_pid" ] && kill "$raviz_pid" 2>/dev/null
    "$wineserver" -k 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    true
}
trap cleanup EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    (unset DISPLAY; "$wine" wineboot --init >/dev/null 2>&1)
fi
# The fonts the window asks for, as the Liberation fonts.
for pair in "Arial=Liberation Sans" "Arial Narrow=Liberation Sans Narrow" "Courier New=Liberation Mono"; do
    (unset DISPLAY; "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" \
        /t REG_SZ /d "${pair#*=}" /f >/dev/null 2>&1) || fail "font replacement ${pair%%=*}"
done
# The prefix's wine processes made without a display must be gone: the window would go to
# their desktop, which has none.
"$wineserver" -w
# Xvfb picks a free display itself and names it.
rm -f "$build/xvfb.display"
Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp >"$build/xvfb.display" 2>/dev/null &
xvfb_pid=$!
waitfor() { # seconds, then a command to poll until it succeeds
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2 # the pace of the polling
    done
}
waitfor 10 grep -q '[0-9]' "$build/xvfb.display" || fail "Xvfb did not start"
export DISPLAY=:$(head -1 "$build/xvfb.display")
openbox >/dev/null 2>&1 &
wm_pid=$!
waitfor 10 bash -c "kill -0 $wm_pid && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window" ||
    fail "openbox did not start"

rm -f "$app/Raviz.ini"
(cd "$app" && exec "$wine" ./raviz.exe) >"$build/raviz-wine.log" 2>&1 &
raviz_pid=$!
wid=""
found() { wid=$(xdotool search --onlyvisible --name '^Raviz$' 2>/dev/null | head -1); [ -n "$wid" ]; }
waitfor 60 found || fail "the window did not appear (log: $build/raviz-wine.log)"
echo "window $wid after ${SECONDS}s"
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
waitfor 10 bash -c "[ \"\$(xdotool getwindowfocus 2>/dev/null)\" = $wid ]" ||
    echo "the window did not get the input focus" >&2
client() {
    xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'
}
click() { # x y inside the window
    local cx cy
    read -r cx cy < <(client)
    xdotool mousemove $((cx + $1)) $((cy + $2)) click 1
}
marker="windows.sh: not copied"
clipboard() { xclip -o -selection clipboard 2>/dev/null; }
holds_marker() { [ "$(clipboard)" = "$marker" ]; }
replaced() { ! holds_marker; }
copied() { # the display as F2 copies it
    printf '%s' "$marker" | xclip -i -selection clipboard
    waitfor 5 holds_marker
    xdotool key F2
    waitfor 10 replaced
    clipboard
}
expect_copied() { # what, expected text
    local got
    got=$(copied)
    [ "$got" = "$2" ] || fail "$1: the clipboard holds \"$got\", not \"$2\""
    echo "ok: $1 ($got)"
}

xdotool type --delay 60 '2+3*4='
expect_copied "2+3*4= typed" "14"
# The conversion panel by keyboard: Tab to the category list, T picks Temperatur, the arrow
# keys Grad Celsius to Grad Fahrenheit.
xdotool key --delay 60 Tab Tab
xdotool type --delay 60 'T'
xdotool key --delay 60 Tab Tab Tab Down Tab Down Down
xdotool type --delay 60 '100'
click 51 290 # umrechnen
expect_copied "100 °C converted" "212"
import -window root "$build/raviz-wine.png" || fail "no screenshot"
echo "screenshot: $build/raviz-wine.png"
# The info box, its manual read from "Info.rtf" in the folder named beyond ASCII.
click 134 320 # Info
info=""
info_shown() { info=$(xdotool search --onlyvisible --name '^Info$' 2>/dev/null | head -1); [ -n "$info" ]; }
waitfor 20 info_shown || fail "the info box did not open"
sleep 1 # for the screenshot only: the box has drawn its text
import -window root "$build/raviz-wine-info.png" || fail "no screenshot of the info box"
echo "screenshot: $build/raviz-wine-info.png"
xdotool key --window "$info" Escape
waitfor 10 bash -c "! xdotool search --onlyvisible --name '^Info\$' >/dev/null 2>&1" ||
    fail "the info box did not close"
# The pin: WS_EX_TOPMOST, which wine hands to the window manager as "above".
above() { xprop -id "$wid" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE; }
click 188 320
waitfor 10 above || fail "the pin did not put the window on top"
echo "ok: the pin puts the window on top"
click 51 320 # Schließen
waitfor 20 bash -c "! kill -0 $raviz_pid 2>/dev/null" || fail "raviz.exe did not end"
wait "$raviz_pid" || fail "raviz.exe ended with status $?"
raviz_pid=""
[ -f "$app/Raviz.ini" ] || fail "no Raviz.ini beside raviz.exe"
grep -q '^XPos=' "$app/Raviz.ini" || fail "Raviz.ini holds no window place"
grep -q '^StayOnTop=True' "$app/Raviz.ini" || fail "Raviz.ini does not keep the pin"
echo "ok: Raviz.ini beside raviz.exe: $(tr -d '\r' <"$app/Raviz.ini" | tr '\n' ' ')"

step "raviz-calc.exe"
got=$("$wine" "$app/raviz-calc.exe" --convert Fuß Meter 1 2>&1) || fail "raviz-calc.exe: $got"
[ "$got" = "0,3048" ] || fail "raviz-calc.exe --convert Fuß Meter 1 gave \"$got\""
echo "ok: raviz-calc.exe --convert Fuß Meter 1 = $got"
step "Done: $zip"
