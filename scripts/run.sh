#!/usr/bin/env bash
# Installs what is missing, builds the program and the demo-data generator
# (not the tests nor the benchmarks), creates the embedded demo database on
# first use and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
say() { printf 'pneus: %s\n' "$*"; }

say "checking the system packages"
scripts/install-deps.sh
bin=build
if [ ! -f "$bin/build.ninja" ]; then
  say "configuring the build in $bin/"
  cmake -S . -B "$bin" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
say "building the program and the demo generator (the first time takes a few minutes)"
log="$bin/run-build.log"
# Ninja's own lines go to the log; the terminal gets one line per tenth done.
if ! cmake --build "$bin" -j "$(nproc)" --target pneus pneus-gerador 2>&1 | tee "$log" |
  scripts/build-progress.sh; then
  say "the build failed; the last lines of $log:"
  tail -n 30 "$log" >&2
  exit 1
fi
if [ ! -f "$bin/pneus.ini" ] && [ ! -f "$bin/pneus.INI" ]; then
  say "writing $bin/pneus.INI (embedded database pneus.db)"
  printf '[DataBase]\r\nProtocolo=SQLite\r\nBanco_de_Dados=pneus.db\r\n' >"$bin/pneus.INI"
fi
if [ ! -f "$bin/pneus.db" ]; then
  say "creating the demo database $bin/pneus.db"
  "$bin/pneus-gerador" --demo "$bin/pneus.db"
fi
say "starting the program"
exec "$bin/pneus" "$@"
