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
      qt6-base-dev-tools xvfb xauth openbox xdotool xclip imagemagick fonts-liberation zip cmake)
missing=()
for p in "${need[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    step "Installing ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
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
}

if [ -f "$qt/bin/Qt6Widgets.dll" ] && [ -f "$qt/plugins/platforms/qwindows.dll" ]; then
    step "Reusing Qt $qt_version for MinGW in $qt"
else
    build_qt
fi
[ $qt_only -eq 1 ] && exit 0
