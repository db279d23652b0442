#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests or benchmarks)
# and starts it in its working directory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build-config.sh"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEL_WERROR="${ORVEL_WERROR:-OFF}" \
    -DORVEL_SANITIZE="$sanitize" >/dev/null
cmake --build "$build_dir" --parallel "$jobs" --target orvel
work_dir=${ORVEL_WORK_DIR:-$HOME/OrvelWork}
mkdir -p "$work_dir"
cd "$work_dir"
exec "$build_dir/app/orvel" "$@"
