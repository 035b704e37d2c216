#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from the committed .clang-format style, and
# shows the difference. `scripts/check-format.sh --fix` formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
status=0
for f in "${files[@]}"; do
    if ! diff -u --label "$f" --label "$f (formatted)" "$f" <(clang-format "$f"); then
        status=1
    fi
done
if [ $status -ne 0 ]; then
    echo "check-format: the files above differ from .clang-format; scripts/check-format.sh --fix formats them" >&2
fi
exit $status
