#!/usr/bin/env bash
# Configures and builds Orvel (Release with debug info, Ninja, ccache) into
# build/. ORVEL_WERROR=ON makes every warning an error; ORVEL_SANITIZE=ON builds
# with the sanitizers into build-sanitize/ (scripts/build-config.sh). Arguments
# go to the CMake configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build-config.sh"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEL_WERROR="${ORVEL_WERROR:-OFF}" \
    -DORVEL_SANITIZE="$sanitize" "$@" >/dev/null
if ! cmake --build "$build_dir" --parallel "$jobs"; then
    if [[ ${ORVEL_WERROR:-OFF} == ON ]]; then
        echo "Build failed. With ORVEL_WERROR=ON every compiler warning is an error:" >&2
        echo "fix the warnings shown above (a plain build shows them too, without stopping)." >&2
    fi
    exit 1
fi
