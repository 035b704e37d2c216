#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when missing.
set -euo pipefail
packages=(cmake g++ make pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation xvfb xauth openbox xdotool xclip x11-utils libxcb1-dev libxcb-damage0-dev
          desktop-file-utils appstream dpkg-dev file groff-base clang-format)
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
