#!/usr/bin/env bash
# Starts a PostgreSQL server for the tests and prints the settings to export.
# As root: the packaged cluster, with a role "pneus" that may create the
# scratch databases. Otherwise: a scratch cluster under build/pgdata.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -eq 0 ]; then
  ver=$(ls /usr/lib/postgresql | sort -n | tail -n 1)
  if ! pg_lsclusters -h | awk -v v="$ver" '$1==v && $2=="main"' | grep -q .; then
    pg_createcluster "$ver" main >/dev/null
  fi
  pg_ctlcluster "$ver" main start >/dev/null 2>&1 || true
  for _ in $(seq 1 30); do
    pg_isready -q -h 127.0.0.1 -p 5432 && break
    sleep 1
  done
  su postgres -c "psql -q -v ON_ERROR_STOP=1 -d postgres" >/dev/null <<'SQL'
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'pneus') THEN
    CREATE ROLE pneus LOGIN CREATEDB PASSWORD 'pneus';
  END IF;
END $$;
SQL
  echo "PNEUS_PG_HOST=127.0.0.1 PNEUS_PG_PORT=5432 PNEUS_PG_USER=pneus PNEUS_PG_PASSWORD=pneus"
else
  bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
  data=build/pgdata
  if [ ! -d "$data" ]; then
    pw=$(mktemp)
    echo pneus >"$pw"
    "$bin/initdb" -D "$data" -U pneus --pwfile="$pw" -A scram-sha-256 >/dev/null
    rm -f "$pw"
  fi
  "$bin/pg_ctl" -D "$data" -o "-p 54329 -k /tmp -c listen_addresses=127.0.0.1" -l build/pg.log status >/dev/null 2>&1 ||
    "$bin/pg_ctl" -D "$data" -o "-p 54329 -k /tmp -c listen_addresses=127.0.0.1" -l build/pg.log -w start >/dev/null
  echo "PNEUS_PG_HOST=127.0.0.1 PNEUS_PG_PORT=54329 PNEUS_PG_USER=pneus PNEUS_PG_PASSWORD=pneus"
fi
