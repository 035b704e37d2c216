#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when missing.
set -euo pipefail
packages=(cmake g++ make pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation xvfb xauth openbox xdotool xclip x11-utils x11-xserver-utils libxcb1-dev
          libxcb-damage0-dev desktop-file-utils appstream dpkg-dev file groff-base clang-format)
# The package's checks (lintian), its icons rendered from the vector picture (rsvg-convert),
# and the locale definitions a test generates tr_TR.UTF-8 from.
packages+=(lintian librsvg2-bin locales)
# The accessibility test talks AT-SPI on a private session bus; the keyboard test sets a layout.
packages+=(dbus at-spi2-core python3-pyatspi x11-xkb-utils xkb-data)
# More window managers for the window tests (fluxbox adds little beyond what icewm pulls in),
# and a tool that maximises from outside.
packages+=(icewm fluxbox wmctrl)
# The fuzz targets (scripts/fuzz.sh) are built with clang and its sanitizer runtimes.
packages+=(clang libclang-rt-14-dev)
# The Windows build of the Qt-free part and its tests under wine (scripts/wine-tests.sh).
packages+=(g++-mingw-w64-x86-64-posix wine64)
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
