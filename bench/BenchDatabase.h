#pragma once

// The databases the benchmarks run on: a fresh SQLite file, and a scratch
// database on the PostgreSQL server named by PNEUS_PG_HOST, PNEUS_PG_PORT,
// PNEUS_PG_USER and PNEUS_PG_PASSWORD (scripts/test-postgres.sh prints them).

#include "platform/db/Database.h"

#include <QString>
#include <functional>

namespace bench {

// Which servers a run measures, and the database it keeps between runs: a
// name, when given, is the SQLite file NAME.db in the current folder and the
// PostgreSQL database NAME; they are left in place and a later run with the
// same name measures the fleet they hold instead of generating it again.
struct RunChoice
{
    bool sqlite = true;
    bool postgres = true;
    QString keep;
    // Rounds of each timing, of which the benchmarks that take it print the
    // median (--rounds).
    int rounds = 3;
};
RunChoice& runChoice();

// Runs work on a new SQLite file in a temporary folder (or the kept one);
// false when it cannot be opened or work fails.
bool onSqlite(const std::function<bool(db::Database&)>& work);

// Runs work on a new PostgreSQL database, dropped afterwards (or the kept
// one, left in place). When the server does not answer it says so and
// returns true without running.
bool onPostgres(const std::function<bool(db::Database&)>& work);

// Runs work on SQLite, then (when that went well) on PostgreSQL, telling it
// the server's name; only on the servers runChoice() names.
bool onBothServers(const std::function<bool(const char* server, db::Database&)>& work);

} // namespace bench
