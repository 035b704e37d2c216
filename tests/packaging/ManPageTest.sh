#!/usr/bin/env bash
# Formats each manual page given and fails on any warning of the formatter (unknown macros
# or characters, bad escapes), since man shows such pages garbled without complaint. Pages may
# be compressed, as installed.
set -euo pipefail
status=0
for page in "$@"; do
    warnings=$(zcat -f "$page" | LC_ALL=C.UTF-8 groff -K utf8 -man -ww -Tutf8 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "$page:" >&2
        echo "$warnings" >&2
        status=1
    fi
done
exit $status
