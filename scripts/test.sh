#!/usr/bin/env bash
# Installs what is missing, builds, starts PostgreSQL and runs every test on
# SQLite and on PostgreSQL.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
for kv in $(scripts/test-postgres.sh); do export "$kv"; done
export PNEUS_REQUIRE_PG=1
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
