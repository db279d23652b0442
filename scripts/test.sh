#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once on the
# embedded SQLite store and once more on a throw-away PostgreSQL cluster.
# ORVEL_SANITIZE=ON does all of it on the sanitized build (scripts/build-config.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build-config.sh"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$build_dir"
unset ORVEL_TEST_PG
ctest --output-on-failure --parallel "$(nproc)" --timeout 600

pg_conninfo=$("$root/scripts/pg-test-cluster.sh" start)
trap '"$root/scripts/pg-test-cluster.sh" stop "$pg_conninfo"' EXIT
echo "Running the tests again on PostgreSQL"
# The server tests look at the whole cluster (its locks, its sessions, the
# work schemas of ended sessions), so they run alone after the rest.
server_tests='^StoreServerTest\.'
ORVEL_TEST_PG="$pg_conninfo" ctest --output-on-failure --parallel "$(nproc)" --timeout 600 -E "$server_tests"
ORVEL_TEST_PG="$pg_conninfo" ctest --output-on-failure --timeout 600 -R "$server_tests"
