#!/usr/bin/env bash
# Builds the Debian package from a build folder, checks it with lintian (any error or warning
# fails), checks its control fields and its file list against the system's layout, unpacks it
# into a temporary root and runs the unpacked programs there: raviz-calc with the shipped
# units from share/raviz/ and the user's own, and the window as root with a temporary HOME,
# which must leave the prefix as it was.
#
#     PackageTest.sh BUILD_DIR VERSION WITH_WINDOW(0|1) APP_ID MAINTAINER
set -euo pipefail
build=$1 version=$2 window=$3 app_id=$4 maintainer=$5
here=$(cd "$(dirname "$0")" && pwd)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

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

# lintian: the infos are shown, an error or a warning fails.
command -v lintian >/dev/null || fail "lintian missing (scripts/deps.sh installs it)"
if ! lintian --display-info --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1; then
    cat "$tmp/lintian.log" >&2
    fail "lintian"
fi
sed 's/^/lintian: /' "$tmp/lintian.log"

# Control fields: version from the build, the maintainer from its one place, computed library
# dependencies plus the hand-listed ones, an English description.
expect_eq Package raviz "$(dpkg-deb -f "$deb" Package)"
expect_eq Version "$version" "$(dpkg-deb -f "$deb" Version)"
expect_eq Section math "$(dpkg-deb -f "$deb" Section)"
expect_eq Maintainer "$maintainer" "$(dpkg-deb -f "$deb" Maintainer)"
depends=$(dpkg-deb -f "$deb" Depends)
wanted=(fonts-liberation libc6 libstdc++6)
[ "$window" = 1 ] && wanted+=(qt6-qpa-plugins libqt6widgets6)
for dep in "${wanted[@]}"; do
    [[ ", $depends," == *", $dep"[\ ,]* ]] || fail "Depends lacks $dep: $depends"
done
description=$(dpkg-deb -f "$deb" Description)
[[ $description == *calculator* && $description != *Taschenrechner* ]] ||
    fail "description not in English: $description"

# The file list: programs in bin/, their data in share/raviz/, nothing in lib/.
dpkg -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$tmp/files"
wanted=(/usr/bin/raviz-calc /usr/share/raviz/Units.txt /usr/share/raviz/Info.rtf
        /usr/share/doc/raviz/copyright /usr/share/doc/raviz/changelog.gz
        /usr/share/man/man1/raviz-calc.1.gz /usr/share/man/de/man1/raviz-calc.1.gz)
if [ "$window" = 1 ]; then
    wanted+=(/usr/bin/raviz /usr/share/man/man1/raviz.1.gz /usr/share/man/de/man1/raviz.1.gz
             "/usr/share/applications/$app_id.desktop" "/usr/share/metainfo/$app_id.metainfo.xml"
             "/usr/share/icons/hicolor/scalable/apps/$app_id.svg")
fi
for f in "${wanted[@]}"; do
    grep -qxF "$f" "$tmp/files" || fail "the package lacks $f"
done
if grep -q '^/usr/lib' "$tmp/files"; then
    fail "files under /usr/lib: $(grep '^/usr/lib' "$tmp/files" | tr '\n' ' ')"
fi

root="$tmp/root"
dpkg -x "$deb" "$root"
[ "$(zcat "$root/usr/share/doc/raviz/changelog.gz" | head -1)" = "raviz ($version) unstable; urgency=medium" ] ||
    fail "changelog: $(zcat "$root/usr/share/doc/raviz/changelog.gz" | head -1)"
if [ "$window" = 1 ]; then
    for size in 16 32 48 64 128 256; do
        icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
        [[ $(file -b "$icon") == "PNG image data, $size x $size,"* ]] || fail "icon $icon: $(file -b "$icon" 2>&1)"
    done
    desktop-file-validate "$root/usr/share/applications/$app_id.desktop" ||
        fail "desktop entry in the package"
fi
bash "$here/ManPageTest.sh" "$root"/usr/share/man/man1/*.gz "$root"/usr/share/man/de/man1/*.gz ||
    fail "manual pages in the package"

# The unpacked tree is an installed copy by its layout, for this user too (root in CI, whom
# no folder stops): the shipped units come from share/raviz/, the user's own win, and
# nothing is written below the prefix.
home="$tmp/home"
mkdir -p "$home"
run() { (cd / && env -u XDG_CONFIG_HOME HOME="$home" "$@"); }
find "$root" | sort >"$tmp/tree-before"
expect_eq "shipped units from share/raviz" 1609,344 \
    "$(run "$root/usr/bin/raviz-calc" --convert Meile Meter 1)"
ln -s "$root/usr/bin/raviz-calc" "$tmp/elsewhere"
expect_eq "through a link elsewhere" 3218,688 "$(run "$tmp/elsewhere" --convert Meile Meter 2)"
mkdir -p "$home/.config/raviz"
printf '[Eigene]\nMeile,mi,1,0\nMeter,m,1,0\n' >"$home/.config/raviz/Units.txt"
expect_eq "the user's own units" 1 "$(run "$root/usr/bin/raviz-calc" --convert Meile Meter 1)"
rm "$home/.config/raviz/Units.txt"

if [ "$window" = 1 ]; then
    status=0
    run "$here/../support/with-xvfb-wm.sh" bash "$here/InstalledWindow.sh" "$root/usr/bin/raviz" \
        "$home/.config/raviz/Raviz.ini" || status=$?
    if [ $status = 77 ]; then
        echo "no X server: the installed window was not tried"
    elif [ $status != 0 ]; then
        fail "the installed window"
    fi
fi
find "$root" | sort >"$tmp/tree-after"
diff "$tmp/tree-before" "$tmp/tree-after" >&2 || fail "the programs wrote below the prefix"
echo "package $(basename "$deb") ok: $(du -k "$deb" | cut -f1) KiB"
