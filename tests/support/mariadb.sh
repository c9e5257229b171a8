#!/usr/bin/env bash
# Starts or stops a private MariaDB server for the MySQL tests: its own data
# folder under the build tree, listening on loopback only.
#   mariadb.sh start DIR PORT     mariadb.sh stop DIR
set -euo pipefail
cmd=$1 dir=$2 port=${3:-33061}
user=zentra password=${ZENTRA_TEST_MYSQL_PASSWORD:-zentra-test}
sock=$dir/mysqld.sock
client() { mariadb --protocol=socket --socket="$sock" -uroot "$@"; }

case $cmd in
start)
  if [ -S "$sock" ] && client -e 'SELECT 1' >/dev/null 2>&1; then exit 0; fi
  mkdir -p "$dir"
  if [ ! -d "$dir/data/mysql" ]; then
    mariadb-install-db --no-defaults --datadir="$dir/data" --user="$(id -un)" \
      --auth-root-authentication-method=socket >"$dir/install.log" 2>&1
  fi
  mariadbd --no-defaults --datadir="$dir/data" --socket="$sock" --port="$port" \
    --bind-address=127.0.0.1 --pid-file="$dir/mysqld.pid" --user="$(id -un)" \
    --skip-name-resolve --innodb-buffer-pool-size=32M --log-error="$dir/error.log" &
  for _ in $(seq 1 100); do
    client -e 'SELECT 1' >/dev/null 2>&1 && break
    sleep 0.2
  done
  client -e 'SELECT 1' >/dev/null || { cat "$dir/error.log" >&2; exit 1; }
  client <<SQL
CREATE USER IF NOT EXISTS '$user'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO '$user'@'127.0.0.1' WITH GRANT OPTION;
CREATE USER IF NOT EXISTS 'zentra_ro'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT SELECT, INSERT, UPDATE, DELETE ON *.* TO 'zentra_ro'@'127.0.0.1';
FLUSH PRIVILEGES;
SQL
  ;;
stop)
  if [ -f "$dir/mysqld.pid" ]; then
    kill "$(cat "$dir/mysqld.pid")" 2>/dev/null || true
    for _ in $(seq 1 50); do [ -f "$dir/mysqld.pid" ] || break; sleep 0.2; done
  fi
  ;;
esac
