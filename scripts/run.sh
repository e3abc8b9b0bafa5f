#!/usr/bin/env bash
# Installs what is missing, builds, creates the embedded demo database on first
# use and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
bin=build
if [ ! -f "$bin/pneus.ini" ] && [ ! -f "$bin/pneus.INI" ]; then
  printf '[DataBase]\r\nProtocolo=SQLite\r\nBanco_de_Dados=pneus.db\r\n' >"$bin/pneus.INI"
fi
if [ ! -f "$bin/pneus.db" ]; then
  "$bin/pneus-gerador" --demo "$bin/pneus.db"
fi
exec "$bin/pneus" "$@"
