#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once on the
# embedded SQLite store and once more on a throw-away PostgreSQL cluster.
# ORVEL_SANITIZE=ON does all of it on the sanitized build (scripts/build-config.sh).
#
# Each test executable runs in gtest shards, at most ORVEL_TEST_SHARDS of them
# (the number of cores by default): one process per shard, not per test
# (cmake/OrvelTargets.cmake).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build-config.sh"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$build_dir"
export ORVEL_TEST_SHARDS=${ORVEL_TEST_SHARDS:-$(nproc)}
# The tests wait on the disk (every save commits) about three times as long as
# they compute, so twice as many run at once as there are processors
# (docs/building-and-testing.md); ORVEL_TEST_JOBS sets another number.
test_jobs=${ORVEL_TEST_JOBS:-$((2 * $(nproc)))}
source "$root/scripts/test-run.sh"

unset ORVEL_TEST_PG
run_tests "SQLite" --parallel "$test_jobs"

pg_conninfo=$("$root/scripts/pg-test-cluster.sh" start)
trap '"$root/scripts/pg-test-cluster.sh" stop "$pg_conninfo"' EXIT
export ORVEL_TEST_PG="$pg_conninfo"
# The server tests look at the whole cluster (its locks, its sessions, the
# work schemas of ended sessions), so they run alone after the rest.
# What never reaches the store (label sqlite_only) ran alike above.
run_tests "PostgreSQL" --parallel "$test_jobs" -LE '^(alone|sqlite_only)$'
run_tests "PostgreSQL, server tests alone" -L '^alone$'
