#!/usr/bin/env bash
# Starts an installed raviz window (under tests/support/with-xvfb-wm.sh), closes it with its
# own button and checks that its settings went to the given file: the user's configuration
# folder, wherever the program's own folder is and whoever may write there.
#   InstalledWindow.sh RAVIZ EXPECTED_INI
set -uo pipefail
# The shared helpers of the program's X11 tests.
. "$(dirname "${BASH_SOURCE[0]}")/../support/x11-driver.sh"
raviz=$1 ini=$2
require_tools xdotool xwininfo

log=$(mktemp)
"$raviz" >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; rm -f "$log"' EXIT
waitfor 10 found || { echo "the window did not appear" >&2; cat "$log" >&2; exit 1; }
waitfor 5 managed || { echo "the window manager did not take the window" >&2; exit 1; }
[ -s "$log" ] && { echo "the window reported at start:" >&2; cat "$log" >&2; exit 1; }

click_up_from_bottom 51 17 # "Schließen"
waitfor 5 ended || { echo "the window did not close" >&2; exit 1; }
wait "$pid" || { echo "exit status $?" >&2; exit 1; }
grep -q '^XPos=' "$ini" 2>/dev/null || { echo "no settings in $ini" >&2; exit 1; }
echo "installed window: settings in $ini"
