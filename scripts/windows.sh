#!/usr/bin/env bash
# The Windows build by hand: Qt 6 for MinGW-w64 from Debian's own qt6-base source (built once
# into the cache folder), raviz.exe and raviz-calc.exe with their resources, the portable zip
# and the installer, and checks of both under wine on a private X server: the window, its
# fixed frame, the resources, the silent install, a start from the installed copy with its
# settings in %APPDATA%, and the silent uninstall. Exits non-zero when a step fails.
#   scripts/windows.sh [--qt-only] [--jobs N]
#
# The cache folder is ${XDG_CACHE_HOME:-~/.cache}/raviz: qt-mingw-<version> (the Qt build and
# the licence text from its source, reused when present), qt-mingw-src-<version> (the logs of
# that build) and apt (the private apt folder of the source fetch). One run at a time: a second
# run waits for the lock in the cache folder. Each run works in a folder of its own below
# build-windows/ (the DLLs, the licence texts, the unpacked zip, the wine prefix with the
# installed copy), removed when the run passes and kept without the prefix when it fails; the
# build itself, the two packages, the logs and the screenshots stay in build-windows/.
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

cache=${XDG_CACHE_HOME:-$HOME/.cache}/raviz
mkdir -p "$cache"
exec 9>"$cache/windows.lock"
if ! flock -n 9; then
    echo "windows.sh: another run holds $cache/windows.lock; waiting for it"
    flock 9
fi

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
need=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 dpkg-dev ninja-build qt6-base-dev
      qt6-base-dev-tools xvfb xauth openbox xdotool xclip x11-utils imagemagick fonts-liberation cmake
      nsis icoutils librsvg2-bin)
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
qt=$cache/qt-mingw-$qt_version
qt_licence=$qt/licenses/LGPL-3.0-only.txt
toolchain=$root/cmake/mingw-w64-x86_64.cmake

qt_work=$cache/qt-mingw-src-$qt_version
# Debian's qt6-base source into $qt_work; prints the source folder.
fetch_qt_source() {
    local apt=$cache/apt
    step "Fetching Debian's qt6-base $qt_deb_version source" >&2
    # A private apt folder with only the deb-src entry, so the system's sources stay as they are.
    mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial" "$qt_work"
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
    $sudo apt-get "${aptopts[@]}" update -qq >&2
    (cd "$qt_work" && apt-get "${aptopts[@]}" source -qq "qt6-base=$qt_deb_version" >/dev/null 2>&1)
    local src
    src=$(find "$qt_work" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
    [ -n "$src" ] || fail "no qt6-base source in $qt_work"
    echo "$src"
}
# The source is all that is removed after use: the installed Qt is what is reused, the logs
# stay.
drop_qt_source() {
    find "$qt_work" -mindepth 1 -maxdepth 1 ! -name '*.log' -exec rm -rf {} +
}
keep_qt_licence() { # the source folder
    mkdir -p "$(dirname "$qt_licence")"
    cp "$1/LICENSES/LGPL-3.0-only.txt" "$qt_licence" || fail "no LGPL-3.0 text in the Qt source"
}

build_qt() {
    local work=$qt_work src
    src=$(fetch_qt_source)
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
    keep_qt_licence "$src"
    drop_qt_source
}

if [ -f "$qt/bin/Qt6Widgets.dll" ] && [ -f "$qt/plugins/platforms/qwindows.dll" ]; then
    step "Reusing Qt $qt_version for MinGW in $qt"
    # A Qt built before its licence text was kept gets it from the source alone.
    if [ ! -f "$qt_licence" ]; then
        src=$(fetch_qt_source)
        keep_qt_licence "$src"
        drop_qt_source
    fi
else
    build_qt
fi
[ $qt_only -eq 1 ] && exit 0

# ---------------------------------------------------------------------------------------------
build=$root/build-windows
mkdir -p "$build"
# An earlier version of this script kept its wine prefix here.
rm -rf "$build/wineprefix"
run_dir=$(mktemp -d "$build/run-XXXXXX")
dlls=$run_dir/dlls
licences=$run_dir/licenses
triple=x86_64-w64-mingw32
# The run's wine prefix and the processes it starts: all ended, and the prefix removed, when
# the script exits, however it exits.
export WINEPREFIX=$run_dir/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
xvfb_pid="" wm_pid="" raviz_pid=""
passed=0
cleanup() {
    [ -n "$raviz_pid" ] && kill "$raviz_pid" 2>/dev/null
    "$wineserver" -k 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    # The prefix (some 700 MB) goes in any case.
    rm -rf "$WINEPREFIX"
    if [ $passed -eq 1 ]; then
        rm -rf "$run_dir"
    else
        echo "windows.sh: this run's folder is kept for a look: $run_dir" >&2
    fi
    true
}
trap cleanup EXIT

step "Building raviz.exe and raviz-calc.exe"
# Fresh: the toolchain file, which names the Qt build, is read only when a folder is new.
cmake --fresh -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_BUILD_TYPE=Release \
    -DRAVIZ_TESTS=OFF -DRAVIZ_BENCH=OFF -DRAVIZ_WERROR=ON -DRAVIZ_WINDOWS_DLL_DIR="$dlls" \
    -DRAVIZ_WINDOWS_LICENSE_DIR="$licences" >/dev/null
cmake --build "$build" -j"$jobs" >"$build/build.log" 2>&1 || { tail -30 "$build/build.log"; fail "build failed"; }

step "Gathering every DLL the programs and plugins import"
mkdir -p "$dlls/platforms" "$dlls/styles"
cp "$qt/plugins/platforms/qwindows.dll" "$dlls/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$dlls/styles/"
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
# The copies lose their symbols and debug sections; the programs are stripped by CPack.
find "$dlls" -name '*.dll' -exec $triple-strip --strip-unneeded {} +

# Besides Raviz's own GPL-3.0 (installed from LICENSE): Qt's LGPL-3.0 from its source, the
# LGPL-2.1 of libquadmath, which both programs link statically for their mathematics, and the
# GCC Runtime Library Exception that libstdc++ and libgcc are shipped under, from the copyright
# file of the package that holds them.
mkdir -p "$licences"
cp "$qt_licence" "$licences/Qt-LGPL-3.0.txt"
cp /usr/share/common-licenses/LGPL-2.1 "$licences/libquadmath-LGPL-2.1.txt"
awk '/^GCC RUNTIME LIBRARY EXCEPTION$/ { on = 1 } on { print } on && /requirements of the license of GCC\.$/ { exit }' \
    /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright >"$licences/GCC-Runtime-Library-Exception-3.1.txt"
grep -q 'No Weakening of GCC Copyleft' "$licences/GCC-Runtime-Library-Exception-3.1.txt" ||
    fail "no GCC Runtime Library Exception in the runtime package's copyright file"

step "Packing the portable zip and the installer"
rm -f "$build"/raviz-*-windows-x86_64.zip "$build"/raviz-*-windows-x86_64-setup.exe
(cd "$build" && cpack -G ZIP >"$build/cpack-zip.log" 2>&1) || { tail "$build/cpack-zip.log"; fail "cpack -G ZIP failed"; }
(cd "$build" && cpack -G NSIS >"$build/cpack-nsis.log" 2>&1) || { tail -30 "$build/cpack-nsis.log"; fail "cpack -G NSIS failed"; }
zip=$(ls "$build"/raviz-*-windows-x86_64.zip)
setup=$(ls "$build"/raviz-*-windows-x86_64-setup.exe)
echo "$(basename "$zip"): $(du -h "$zip" | cut -f1); $(basename "$setup"): $(du -h "$setup" | cut -f1)"
# Unpacked into a folder whose name is beyond ASCII, where the info box once found nothing.
unpacked=$run_dir/win-ü
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zip")
app=$(find "$unpacked" -maxdepth 2 -name raviz.exe -printf '%h\n' | head -1)
[ -n "$app" ] || fail "no raviz.exe in $zip"
for f in raviz.exe raviz-calc.exe Units.txt Info.rtf Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
    platforms/qwindows.dll styles/qwindowsvistastyle.dll libstdc++-6.dll libgcc_s_seh-1.dll \
    libwinpthread-1.dll licenses/Raviz-GPL-3.0.txt licenses/Qt-LGPL-3.0.txt \
    licenses/libquadmath-LGPL-2.1.txt licenses/GCC-Runtime-Library-Exception-3.1.txt; do
    [ -f "$app/$f" ] || fail "the zip has no $f"
done
while read -r f; do
    ! $triple-objdump -h "$f" | grep -q '\.debug_' || fail "$(basename "$f") in the zip is not stripped"
done < <(find "$unpacked" -iname '*.exe' -o -iname '*.dll')
echo "ok: the zip's programs and DLLs are stripped; its licence texts: $(ls "$app/licenses" | tr '\n' ' ')"

step "The programs' resources"
project_version=$(sed -n 's/^project(Raviz VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
for exe in raviz raviz-calc; do
    f=$app/$exe.exe
    wrestool -l --type=14 "$f" | grep -q . || fail "$exe.exe has no icon"
    icons=$(wrestool -l --type=3 "$f" | wc -l)
    [ "$icons" -ge 8 ] || fail "$exe.exe has $icons icon pictures, not every size"
    version=$(wrestool -x --raw --type=16 "$f" | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr -c '[:print:]' '\n' | grep -v '^$' || true)
    for want in ProductName Raviz FileVersion "$project_version" LegalCopyright OriginalFilename "$exe.exe"; do
        grep -qxF -- "$want" <<<"$version" || fail "$exe.exe: the version information has no \"$want\""
    done
    manifest=$(wrestool -x --raw --type=24 "$f")
    for want in 'PerMonitorV2' '>UTF-8</activeCodePage>' 'Microsoft.Windows.Common-Controls' 'level="asInvoker"'; do
        grep -qF -- "$want" <<<"$manifest" || fail "$exe.exe: the manifest has no $want"
    done
    echo "ok: $exe.exe has $icons icon pictures, version information and the manifest"
done

# ---------------------------------------------------------------------------------------------
step "A wine prefix of this run and a private X server"
(unset DISPLAY; "$wine" wineboot --init >/dev/null 2>&1)
# The fonts the window asks for, as the Liberation fonts.
for pair in "Arial=Liberation Sans" "Arial Narrow=Liberation Sans Narrow" "Courier New=Liberation Mono"; do
    (unset DISPLAY; "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" \
        /t REG_SZ /d "${pair#*=}" /f >/dev/null 2>&1) || fail "font replacement ${pair%%=*}"
done
# The folders of the user in the prefix, as Unix paths.
winfolder() { (unset DISPLAY; "$wine" winepath -u "$("$wine" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')" 2>/dev/null | tr -d '\r'); }
appdata=$(winfolder APPDATA)
localappdata=$(winfolder LOCALAPPDATA)
[ -d "$appdata" ] && [ -d "$localappdata" ] || fail "no APPDATA or LOCALAPPDATA in the prefix"
# The prefix's wine processes made without a display must be gone: the window would go to
# their desktop, which has none.
"$wineserver" -w
# Xvfb picks a free display itself and names it.
Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp >"$run_dir/xvfb.display" 2>/dev/null &
xvfb_pid=$!
waitfor() { # seconds, then a command to poll until it succeeds
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2 # the pace of the polling
    done
}
waitfor 10 grep -q '[0-9]' "$run_dir/xvfb.display" || fail "Xvfb did not start"
export DISPLAY=:$(head -1 "$run_dir/xvfb.display")
openbox >/dev/null 2>&1 &
wm_pid=$!
waitfor 10 bash -c "kill -0 $wm_pid && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window" ||
    fail "openbox did not start"

wid=""
found() { wid=$(xdotool search --onlyvisible --name '^Raviz$' 2>/dev/null | head -1); [ -n "$wid" ]; }
window_up() { # what was started, for the message
    waitfor 60 found || fail "the window of $1 did not appear"
    echo "window $wid after ${SECONDS}s"
    xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
    waitfor 10 bash -c "[ \"\$(xdotool getwindowfocus 2>/dev/null)\" = $wid ]" ||
        echo "the window did not get the input focus" >&2
}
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
# Whether the window manager may resize the window: wine gives it the frame's functions in
# _MOTIF_WM_HINTS (flags, functions, ...), with MWM_FUNC_RESIZE (2) for a sizing border.
resizable() { # window id
    local hints flags functions
    hints=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/^.* = //p' | tr -d ' ')
    [ -n "$hints" ] || return 0
    IFS=, read -r flags functions _ <<<"$hints"
    ((flags & 1)) || return 0
    if ((functions & 1)); then ((!(functions & 2))); else ((functions & 2)); fi
}
above() { xprop -id "$wid" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE; }
close_window() { # what was started
    click 51 320 # Schließen
    waitfor 20 bash -c "! kill -0 $raviz_pid 2>/dev/null" || fail "$1 did not end"
    wait "$raviz_pid" || fail "$1 ended with status $?"
    raviz_pid=""
}

step "The portable copy: raviz.exe from the unpacked zip"
rm -f "$app/Raviz.ini"
(cd "$app" && exec "$wine" ./raviz.exe) >"$build/raviz-wine.log" 2>&1 &
raviz_pid=$!
window_up "raviz.exe (log: $build/raviz-wine.log)"
! resizable "$wid" || fail "the main window has a sizing border ($(xprop -id "$wid" _MOTIF_WM_HINTS))"
echo "ok: the main window's frame is fixed (_MOTIF_WM_HINTS $(xprop -id "$wid" _MOTIF_WM_HINTS | sed -n 's/^.* = //p'))"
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
! resizable "$info" || fail "the info box has a sizing border"
sleep 1 # for the screenshot only: the box has drawn its text
import -window root "$build/raviz-wine-info.png" || fail "no screenshot of the info box"
echo "screenshot: $build/raviz-wine-info.png"
xdotool key --window "$info" Escape
waitfor 10 bash -c "! xdotool search --onlyvisible --name '^Info\$' >/dev/null 2>&1" ||
    fail "the info box did not close"
# The pin: WS_EX_TOPMOST, which wine hands to the window manager as "above".
click 188 320
waitfor 10 above || fail "the pin did not put the window on top"
echo "ok: the pin puts the window on top"
close_window raviz.exe
[ -f "$app/Raviz.ini" ] || fail "no Raviz.ini beside raviz.exe"
grep -q '^XPos=' "$app/Raviz.ini" || fail "Raviz.ini holds no window place"
grep -q '^StayOnTop=True' "$app/Raviz.ini" || fail "Raviz.ini does not keep the pin"
[ ! -e "$appdata/raviz" ] || fail "the portable copy wrote into %APPDATA%\\raviz"
echo "ok: Raviz.ini beside raviz.exe: $(tr -d '\r' <"$app/Raviz.ini" | tr '\n' ' ')"

step "raviz-calc.exe"
got=$("$wine" "$app/raviz-calc.exe" --convert Fuß Meter 1 2>&1) || fail "raviz-calc.exe: $got"
[ "$got" = "0,3048" ] || fail "raviz-calc.exe --convert Fuß Meter 1 gave \"$got\""
echo "ok: raviz-calc.exe --convert Fuß Meter 1 = $got"

# ---------------------------------------------------------------------------------------------
step "The installer: silent install, a start from the Start menu, silent uninstall"
installed=$localappdata/Programs/Raviz
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Raviz'
link="$appdata/Microsoft/Windows/Start Menu/Programs/Raviz.lnk"
"$wine" "$setup" /S >"$build/setup-wine.log" 2>&1 || fail "the silent install ended with status $?"
for f in bin/raviz.exe bin/raviz-calc.exe bin/Qt6Widgets.dll bin/platforms/qwindows.dll \
    share/raviz/Units.txt share/raviz/Info.rtf licenses/Raviz-GPL-3.0.txt Uninstall.exe; do
    [ -f "$installed/$f" ] || fail "the installer put no $f into $installed"
done
[ -f "$link" ] || fail "no Start menu entry Raviz"
entry=$("$wine" reg query "$uninstall_key" 2>/dev/null | tr -d '\r')
for value in DisplayName DisplayVersion Publisher DisplayIcon UninstallString QuietUninstallString; do
    grep -q "^ *$value " <<<"$entry" || fail "the uninstall entry has no $value"
done
echo "ok: installed into %LOCALAPPDATA%\\Programs\\Raviz: $(cd "$installed" && find . -type f | wc -l) files"
echo "ok: the Start menu entry %APPDATA%\\Microsoft\\Windows\\Start Menu\\Programs\\Raviz.lnk"
echo "ok: the uninstall entry:"
grep -E '^ *(DisplayName|DisplayVersion|Publisher|DisplayIcon|UninstallString) ' <<<"$entry"
before=$(cd "$installed" && find . | sort)
# Started as the Start menu starts it, from another folder.
(cd / && exec "$wine" start /wait "$(cd / && "$wine" winepath -w "$link" 2>/dev/null | tr -d '\r')") \
    >"$build/raviz-installed-wine.log" 2>&1 &
raviz_pid=$!
window_up "the Start menu entry (log: $build/raviz-installed-wine.log)"
! above || fail "the installed copy read the portable copy's pin"
click 188 320
waitfor 10 above || fail "the pin did not put the installed copy's window on top"
close_window "the installed raviz.exe"
[ -f "$appdata/raviz/Raviz.ini" ] || fail "the installed copy wrote no %APPDATA%\\raviz\\Raviz.ini"
grep -q '^StayOnTop=True' "$appdata/raviz/Raviz.ini" || fail "%APPDATA%\\raviz\\Raviz.ini does not keep the pin"
[ "$(cd "$installed" && find . | sort)" = "$before" ] || fail "the installed copy wrote into its folder"
echo "ok: the installed copy keeps its settings in %APPDATA%\\raviz\\Raviz.ini: $(tr -d '\r' <"$appdata/raviz/Raviz.ini" | tr '\n' ' ')"
echo "ok: nothing new in the install folder"
# The uninstaller copies itself to a temporary folder and returns at once; its copy removes
# the folder.
"$wine" "$installed/Uninstall.exe" /S >"$build/uninstall-wine.log" 2>&1 || fail "the silent uninstall ended with status $?"
waitfor 60 bash -c "[ ! -e '$installed' ]" ||
    fail "the uninstaller left $(cd "$installed" && find . -mindepth 1 | tr '\n' ' ') in the install folder"
[ ! -e "$link" ] || fail "the uninstaller left the Start menu entry"
! "$wine" reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstaller left the uninstall entry"
[ -f "$appdata/raviz/Raviz.ini" ] || fail "the uninstaller removed the user's settings"
echo "ok: uninstalled: no install folder, no Start menu entry, no uninstall entry; %APPDATA%\\raviz\\Raviz.ini kept"

passed=1
step "Done: $(basename "$zip") ($(du -h "$zip" | cut -f1)), $(basename "$setup") ($(du -h "$setup" | cut -f1)) in $build"
