#!/usr/bin/env bash
# Runs atspi-test.py on a private session bus, on which the accessibility bus starts when the
# program asks for it (run by tests/support/with-xvfb-wm.sh).
#   atspi-test.sh RAVIZ UNITS_TXT KEYPAD_TSV [--dump]
# Exit status 77 (skipped) when the session bus, the accessibility bus or pyatspi is missing.
set -uo pipefail

if [ $# -lt 3 ]; then
    echo "usage: $0 RAVIZ UNITS_TXT KEYPAD_TSV [--dump]" >&2
    exit 2
fi
# The system's Python, which is the one Debian's pyatspi belongs to.
python=/usr/bin/python3
for tool in dbus-run-session xdotool xprop "$python"; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed; skipped" >&2
        exit 77
    fi
done
if [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
    echo "at-spi2-core is not installed; skipped" >&2
    exit 77
fi
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "python3-pyatspi is not installed; skipped" >&2
    exit 77
fi
# No desktop settings: the program decides for itself that assistive tools are listening.
unset GTK_MODULES NO_AT_BRIDGE
exec dbus-run-session -- "$python" "$(dirname "$0")/atspi-test.py" "$@"
