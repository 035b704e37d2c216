#!/usr/bin/env bash
# Runs orca-test.py on a private session bus, where the Orca screen reader and the program meet
# on the accessibility bus (run by tests/support/with-xvfb-wm.sh).
#   orca-test.sh RAVIZ UNITS_TXT [--report]
# Exit status 77 (skipped) when Orca, the session bus or xdotool is missing.
set -uo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 RAVIZ UNITS_TXT [--report]" >&2
    exit 2
fi
# The system's Python, which is the one Debian's Orca and pyatspi belong to.
python=/usr/bin/python3
for tool in dbus-run-session xdotool orca "$python"; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed; skipped" >&2
        exit 77
    fi
done
if [ ! -x /usr/libexec/at-spi-bus-launcher ] || [ ! -x /usr/lib/speech-dispatcher-modules/sd_dummy ]; then
    echo "at-spi2-core or speech-dispatcher is not installed; skipped" >&2
    exit 77
fi
unset GTK_MODULES NO_AT_BRIDGE
exec dbus-run-session -- "$python" "$(dirname "$0")/orca-test.py" "$@"
