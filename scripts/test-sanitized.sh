#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and with
# warnings as errors, into build-sanitize/ (the build CI tests on), and runs
# the tests once on the embedded SQLite store. A warning stops the build; a
# memory error, leak or undefined behaviour stops the test that caused it.
#
# Arguments name test executables (test_core test_data ...): only they and
# what they link are built, and only their tests run. Without arguments,
# everything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export ORVEL_SANITIZE=ON
source "$root/scripts/build-config.sh"
jobs=${ORVEL_JOBS:-$(nproc)}

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVEL_SANITIZE=ON -DORVEL_WERROR=ON >/dev/null
targets=()
labels=()
for test_target in "$@"; do
    targets+=(--target "$test_target")
    labels+=("$test_target")
done
if ! cmake --build "$build_dir" --parallel "$jobs" "${targets[@]}"; then
    echo "Sanitizer build failed. With ORVEL_WERROR every compiler warning is an error:" >&2
    echo "fix the warnings shown above (a plain build shows them too, without stopping)." >&2
    exit 1
fi

cd "$build_dir"
unset ORVEL_TEST_PG
# In gtest shards, as scripts/test.sh runs them.
export ORVEL_TEST_SHARDS=${ORVEL_TEST_SHARDS:-$jobs}
source "$root/scripts/test-run.sh"
selection=()
if ((${#labels[@]})); then
    selection=(-L "^($(IFS='|'; echo "${labels[*]}"))\$")
fi
if ! run_tests "SQLite" --parallel "$jobs" "${selection[@]}"; then
    echo "Tests failed under the sanitizers: the report above names the file and line of the fault." >&2
    exit 1
fi
