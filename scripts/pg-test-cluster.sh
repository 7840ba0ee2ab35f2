#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests of the server store.
#   scripts/pg-test-cluster.sh start STATE   initdb into a fresh temporary folder, start the
#                                            server on a Unix socket there only, and write
#                                            its superuser's connection URI to STATE/uri,
#                                            with the roles ta_owner and ta_desk (a
#                                            member of riviru_desk)
#   scripts/pg-test-cluster.sh stop STATE    stop the server and remove the folder and STATE
# The server refuses to run as root: under root it runs as the user "postgres" (made by the
# Debian package) or, lacking that, "nobody".
set -euo pipefail
action=${1:?usage: pg-test-cluster.sh start|stop STATE}
state=${2:?usage: pg-test-cluster.sh start|stop STATE}

bindir=$(pg_config --bindir 2>/dev/null || true)
[ -x "$bindir/initdb" ] || bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ ! -x "$bindir/initdb" ]; then
  echo "pg-test-cluster: initdb not found; run scripts/setup.sh (package postgresql)" >&2
  exit 1
fi

as_server() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u "$owner" -- "$@"
  else
    "$@"
  fi
}

stop() {
  [ -f "$state/dir" ] || return 0
  local dir
  dir=$(cat "$state/dir")
  owner=$(stat -c %U "$dir")
  [ -d "$dir/data" ] && as_server "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop \
    >/dev/null 2>&1 || true
  rm -rf "$dir" "$state"
}

case "$action" in
stop)
  stop
  ;;
start)
  stop
  owner=$(id -un)
  if [ "$(id -u)" -eq 0 ]; then
    owner=postgres
    id -u postgres >/dev/null 2>&1 || owner=nobody
  fi
  dir=$(mktemp -d /tmp/riviru-pg.XXXXXX)
  mkdir -p "$state"
  echo "$dir" >"$state/dir"
  chown "$owner" "$dir"
  if ! as_server "$bindir/initdb" -D "$dir/data" -U riviru -A trust -E UTF8 --locale=C.UTF-8 \
    --no-sync >"$dir/initdb.log" 2>&1; then
    echo "pg-test-cluster: initdb failed:" >&2
    cat "$dir/initdb.log" >&2
    stop
    exit 1
  fi
  options="-k $dir -c listen_addresses='' -c fsync=off -c full_page_writes=off"
  options+=" -c synchronous_commit=off -c max_connections=300"
  if ! as_server "$bindir/pg_ctl" -D "$dir/data" -o "$options" -l "$dir/server.log" -w -t 60 \
    start >/dev/null; then
    echo "pg-test-cluster: the server did not start:" >&2
    cat "$dir/server.log" >&2
    stop
    exit 1
  fi
  # A database owner and a desk, as an office sets them up: the owner makes the schema, the
  # desk (a member of riviru_desk) only works in it.
  if ! "$bindir/psql" -h "$dir" -U riviru -d postgres -v ON_ERROR_STOP=1 -q \
    -c "CREATE ROLE ta_owner LOGIN" -c "CREATE ROLE riviru_desk NOLOGIN" \
    -c "CREATE ROLE ta_desk LOGIN IN ROLE riviru_desk" >"$dir/roles.log" 2>&1; then
    echo "pg-test-cluster: the roles could not be made:" >&2
    cat "$dir/roles.log" >&2
    stop
    exit 1
  fi
  echo "postgresql://riviru@${dir//\//%2F}" >"$state/uri"
  echo "pg-test-cluster: running in $dir"
  ;;
*)
  echo "usage: pg-test-cluster.sh start|stop STATE" >&2
  exit 2
  ;;
esac
