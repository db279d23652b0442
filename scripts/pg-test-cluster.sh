#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the storage tests and benchmarks.
#
#   pg-test-cluster.sh start          creates and starts a cluster, prints its libpq conninfo
#   pg-test-cluster.sh stop CONNINFO  stops that cluster and removes its files
#                                     (the directory alone, host=..., works too)
#   pg-test-cluster.sh restart CONNINFO [fast|immediate]
#                                     restarts it (tests of a lost server session)
#
# Installs nothing (scripts/install-deps.sh brings postgresql). The cluster
# lives in a new temporary directory and listens only on a Unix socket inside
# it (no TCP at all), so it collides with no other server or port and nobody
# but its owner and root can reach it; connections that reach the socket are
# trusted. Run as root, the server runs as the postgres system user, since
# PostgreSQL refuses to run as root.
set -euo pipefail

port=5432 # only names the socket file inside the private directory
user=orvel
database=orvel_test

bin_dir() {
    local dir
    dir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
    if [ -n "$dir" ] && [ -x "$dir/initdb" ]; then
        echo "$dir"
    elif command -v initdb >/dev/null 2>&1; then
        dirname "$(command -v initdb)"
    else
        echo "pg-test-cluster: initdb not found (install postgresql with scripts/install-deps.sh)" >&2
        exit 1
    fi
}

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

cluster_dir() {
    local arg=$1
    if [[ $arg =~ host=([^[:space:]]+) ]]; then
        arg=${BASH_REMATCH[1]}
    fi
    echo "$arg"
}

start() {
    local bin dir
    bin=$(bin_dir)
    if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then
        echo "pg-test-cluster: running as root needs the postgres system user" >&2
        exit 1
    fi
    dir=$(mktemp -d "${TMPDIR:-/tmp}/orvel-pg.XXXXXX")
    chmod 700 "$dir"
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres:postgres "$dir"
    fi
    if ! as_owner "$bin/initdb" -D "$dir/data" -A trust -U "$user" -E UTF8 --locale=C.UTF-8 --no-sync \
        >"$dir/initdb.log" 2>&1; then
        cat "$dir/initdb.log" >&2
        rm -rf "$dir"
        exit 1
    fi
    if ! as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c port=$port -c max_connections=300 -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
        start >/dev/null; then
        cat "$dir/server.log" >&2 || true
        rm -rf "$dir"
        exit 1
    fi
    as_owner "$bin/createdb" -h "$dir" -p "$port" -U "$user" "$database"
    echo "host=$dir port=$port user=$user dbname=$database"
}

stop() {
    local bin dir
    dir=$(cluster_dir "${1:-}")
    case "$dir" in
    */orvel-pg.*) ;;
    *)
        echo "pg-test-cluster: not a test cluster: ${1:-}" >&2
        exit 1
        ;;
    esac
    if [ ! -f "$dir/data/PG_VERSION" ]; then
        rm -rf "$dir"
        return 0
    fi
    bin=$(bin_dir)
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
}

# Restarts the cluster in place (mode fast or immediate, as pg_ctl takes it):
# the sessions of its clients end under them.
restart() {
    local bin dir
    dir=$(cluster_dir "${1:-}")
    case "$dir" in
    */orvel-pg.*) ;;
    *)
        echo "pg-test-cluster: not a test cluster: ${1:-}" >&2
        exit 1
        ;;
    esac
    bin=$(bin_dir)
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -m "${2:-fast}" -w -t 60 restart >/dev/null
}

case "${1:-}" in
start) start ;;
stop) stop "${2:-}" ;;
restart) restart "${2:-}" "${3:-}" ;;
*)
    echo "usage: $0 start | stop CONNINFO | restart CONNINFO [fast|immediate]" >&2
    exit 2
    ;;
esac
