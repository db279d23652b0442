#!/usr/bin/env bash
# Configures and builds Orvel into build/ (Release with debug info, Ninja, ccache).
# ORVEL_WERROR=ON makes every warning an error (CI sets it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${ORVEL_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEL_WERROR="${ORVEL_WERROR:-OFF}" "$@" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
