#!/usr/bin/env bash
# Installs the Debian packages that SET needs, when missing:
#   scripts/deps.sh run     building raviz and raviz-calc and starting them (./run)
#   scripts/deps.sh test    that, and everything the tests need (./test; the default)
set -euo pipefail
set=${1:-test}

# What CMake's configure step asks for and the build uses: the compiler, Qt's development
# files (Qt's CMake files look for OpenGL's), xcb for stay-on-top, dpkg-buildflags for the
# hardened build, rsvg-convert for the icons the build renders; and the fonts the windows are
# drawn with.
run=(cmake g++ make pkg-config qt6-base-dev libgl-dev libxcb1-dev dpkg-dev librsvg2-bin
     fonts-liberation)

# The test programs and benchmarks, the window tests under Xvfb (their tools, the damage
# extension's headers for the drawing watch), the packaging checks (lintian and what it and
# the package test call), the formatting check, and the locale definitions a test generates
# tr_TR.UTF-8 from.
test=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth openbox xdotool xclip x11-utils
      x11-xserver-utils libxcb-damage0-dev desktop-file-utils appstream file groff-base lintian
      clang-format locales)
# The accessibility test talks AT-SPI on a private session bus; the keyboard test sets a layout;
# the screen reader test runs Orca, which speaks through speech-dispatcher's dummy module (with
# the packages their recommendations bring, as the test was made with).
test+=(dbus at-spi2-core python3-pyatspi x11-xkb-utils xkb-data orca speech-dispatcher xbrlapi
       speech-dispatcher-espeak-ng sound-icons)
# More window managers for the window tests (fluxbox adds little beyond what icewm pulls in),
# and a tool that maximises from outside.
test+=(icewm fluxbox wmctrl)
# The sanitizer build and the fuzz targets (scripts/fuzz.sh) are built with clang and its
# sanitizer runtimes.
test+=(clang libclang-rt-14-dev)
# The Windows build of the Qt-free part and its tests under wine (scripts/wine-tests.sh), and
# the programs' Windows icon (icotool).
test+=(g++-mingw-w64-x86-64-posix wine64 icoutils)

case $set in
    run) packages=("${run[@]}") ;;
    test) packages=("${run[@]}" "${test[@]}") ;;
    *) echo "usage: scripts/deps.sh [run|test]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
