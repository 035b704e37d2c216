#!/usr/bin/env bash
# By hand: the window tests under every window manager Raviz is tried with, each on its own
# Xvfb (tests/support/with-xvfb-wm.sh). The suite runs openbox, icewm and fluxbox; metacity
# pulls in much of a desktop, so it is installed only here, when asked:
#   scripts/window-managers.sh [BUILD_DIR] [--install]
# A window manager that is not installed is reported as skipped.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
if [ "${2:-}" = --install ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        icewm fluxbox xfwm4 metacity wmctrl dbus
fi
status=0
for wm in openbox icewm fluxbox xfwm4 metacity; do
    echo "== $wm"
    for test in "$root/tests/app/raviz-x11-wm-test.sh $build/bin/raviz $root/data/Units.txt" \
        "$build/bin/about_x11_tests"; do
        # shellcheck disable=SC2086 # the words of a test's command line
        RAVIZ_WM=$wm "$root/tests/support/with-xvfb-wm.sh" $test
        rc=$?
        case $rc in
        0) ;;
        77) echo "$wm: skipped (not installed)" ;;
        *) status=1 ;;
        esac
        [ "$rc" -eq 77 ] && break
    done
done
exit "$status"
