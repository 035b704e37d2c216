#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it into a temporary root and runs
# the unpacked raviz-calc through its launcher: once as a portable copy, once as an installed
# copy whose folder the user cannot write, with units of the user's own.
#
#     PackageTest.sh BUILD_DIR VERSION WITH_WINDOW(0|1)
set -euo pipefail
build=$1 version=$2 window=$3

tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
chmod 755 "$tmp" # the unprivileged user below must get in

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
expect_eq() { # what, expected, actual
    [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log" >&2; fail "cpack"; }
deb="$tmp/out/raviz_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$tmp/out" >&2; fail "no package $deb"; }

# Control fields: version from the build, computed library dependencies plus the hand-listed.
expect_eq Package raviz "$(dpkg-deb -f "$deb" Package)"
expect_eq Version "$version" "$(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
wanted=(fonts-liberation libc6 libstdc++6)
[ "$window" = 1 ] && wanted+=(qt6-qpa-plugins libqt6widgets6)
for dep in "${wanted[@]}"; do
    [[ ", $depends," == *", $dep"[\ ,]* ]] || fail "Depends lacks $dep: $depends"
done
description=$(dpkg-deb -f "$deb" Description)
[[ $description == *Taschenrechner* && $description == *calculator* ]] ||
    fail "description not in German and English: $description"

root="$tmp/root"
dpkg -x "$deb" "$root"
lib="$root/usr/lib/raviz"
for f in raviz-calc Units.txt Info.rtf; do
    [ -f "$lib/$f" ] || fail "missing /usr/lib/raviz/$f"
done
expect_eq "raviz-calc launcher" ../lib/raviz/raviz-calc "$(readlink "$root/usr/bin/raviz-calc")"
[ -f "$root/usr/share/man/man1/raviz-calc.1.gz" ] || fail "missing raviz-calc(1)"
if [ "$window" = 1 ]; then
    expect_eq "raviz launcher" ../lib/raviz/raviz "$(readlink "$root/usr/bin/raviz")"
    for f in usr/share/man/man1/raviz.1.gz usr/share/applications/raviz.desktop \
        usr/share/metainfo/example.c_seed_610b345b.Raviz.metainfo.xml; do
        [ -f "$root/$f" ] || fail "missing /$f"
    done
    for size in 32 64 128; do
        icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/raviz.png"
        [[ $(file -b "$icon") == "PNG image data, $size x $size,"* ]] || fail "icon $icon: $(file -b "$icon")"
    done
fi

# Portable: the unpacked folder is ours to write, so the shipped units beside the real
# executable are read, however the launcher is reached and wherever we stand.
home="$tmp/home"
mkdir -p "$home/.config/raviz"
printf '[Eigene]\nMeile,mi,1,0\nMeter,m,1,0\n' >"$home/.config/raviz/Units.txt"
run() { (cd / && env -u XDG_CONFIG_HOME HOME="$home" "$@"); }
expect_eq "portable conversion" 1609,344 "$(run "$root/usr/bin/raviz-calc" --convert Meile Meter 1)"
ln -s "$root/usr/bin/raviz-calc" "$tmp/elsewhere"
expect_eq "through a second link" 3218,688 "$(run "$tmp/elsewhere" --convert Meile Meter 2)"

# Installed: a folder the user cannot write. Root may write anywhere, so it runs as nobody.
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null || { echo "setpriv missing: installed copy not tried"; exit 0; }
    chown -R nobody "$home"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
    chmod -R a-w "$lib"
    as_user=()
fi
expect_eq "installed copy reads the user's units" 1 \
    "$(run "${as_user[@]}" "$root/usr/bin/raviz-calc" --convert Meile Meter 1)"
rm "$home/.config/raviz/Units.txt"
expect_eq "installed copy falls back to the shipped units" 1609,344 \
    "$(run "${as_user[@]}" "$root/usr/bin/raviz-calc" --convert Meile Meter 1)"
echo "package $(basename "$deb") ok: $(du -k "$deb" | cut -f1) KiB"
