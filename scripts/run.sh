#!/usr/bin/env bash
# Installs what is missing, builds Orvel and starts it in its working directory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build-config.sh"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
work_dir=${ORVEL_WORK_DIR:-$HOME/OrvelWork}
mkdir -p "$work_dir"
cd "$work_dir"
exec "$build_dir/app/orvel" "$@"
