#!/usr/bin/env bash
# Fails when a tracked C++ source differs from what the project's .clang-format
# makes of it, and says how to fix it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run -Werror "${files[@]}" 2>/tmp/orvel-format.$$; then
    grep -E '^[^ ].*: error:' /tmp/orvel-format.$$ | cut -d: -f1 | sort -u | sed 's/^/  needs formatting: /'
    rm -f /tmp/orvel-format.$$
    echo "Formatting check failed. Run: clang-format -i <the files above> (the project's .clang-format)," >&2
    echo "then commit the result." >&2
    exit 1
fi
rm -f /tmp/orvel-format.$$
echo "Formatting check passed (${#files[@]} files)."
