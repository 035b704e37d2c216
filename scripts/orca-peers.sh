#!/usr/bin/env bash
# Hears what the Orca screen reader says in two other calculators, KCalc and GNOME Calculator,
# for a short row of keys like those of tests/app/accessibility/orca-test.py, to compare them
# with Raviz by ear. Run by hand, not part of the tests; needs kcalc, gnome-calculator, orca,
# xdotool and Xvfb.
#   scripts/orca-peers.sh [--tab-in] [kcalc|gnome-calculator]...   (both when none is named)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in dbus-run-session xdotool orca /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
options=()
if [ "${1:-}" = --tab-in ]; then
    options=(--tab-in)
    shift
fi
[ $# -gt 0 ] || set -- kcalc gnome-calculator
unset GTK_MODULES NO_AT_BRIDGE
status=0
for peer in "$@"; do
    command -v "$peer" >/dev/null || { echo "$peer is not installed" >&2; status=1; continue; }
    echo "== $peer"
    "$here/../tests/support/with-xvfb-wm.sh" dbus-run-session -- \
        /usr/bin/python3 "$here/orca-peers.py" "$peer" "${options[@]}" 2>/dev/null || status=1
done
exit $status
