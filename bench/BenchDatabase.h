#pragma once

// The databases the benchmarks run on: a fresh SQLite file, and a scratch
// database on the PostgreSQL server named by PNEUS_PG_HOST, PNEUS_PG_PORT,
// PNEUS_PG_USER and PNEUS_PG_PASSWORD (scripts/test-postgres.sh prints them).

#include "platform/db/Database.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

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
    int rounds = 5;
    // The benchmark's name, on its result lines.
    QString name;
    // The values of a benchmark's own options, by name.
    QHash<QString, QString> options;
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

// What a twin read: its rows and the values that were not null.
struct TwinRead
{
    qint64 rows = 0;
    qint64 values = 0;
};

// The plain read a program is measured against: the statement of `statement`
// with the values bound to it, run through the database library of db's own
// connection (sqlite3_step and sqlite3_column_*; on PostgreSQL PQsendQueryParams
// with its rows one at a time), every value of every row looked at once and
// nothing kept. It is the fastest plain way to read the rows, so a program
// reading the same rows is held to it. The connection must have no statement
// with rows still to read. Throws db::Error when the statement fails.
TwinRead twinRead(db::Database& db, const db::Query& statement);
// The same for a statement; each (name, value) is bound to :name.
TwinRead twinRead(db::Database& db, const QString& sql,
                  const std::vector<std::pair<QString, QVariant>>& values = {});

} // namespace bench
