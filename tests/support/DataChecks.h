#pragma once

// Reading back what a test wrote: whole tables as text, to tell that a refused
// or failed operation left them exactly as before, and single figures.

#include "platform/db/Database.h"

#include <QStringList>
#include <initializer_list>

namespace testing {

// One table's rows: every column read by its kind ("NULL" apart), the fields
// joined by "|", one line per row, the lines sorted.
QStringList tableContents(db::Database& db, const QString& table);

// The rows of several tables, each line led by its table's name and ":".
QStringList tableRows(db::Database& db, std::initializer_list<const char*> tables);

// The tables the dispatch to and the return from the retreader write.
QStringList retreaderTables(db::Database& db);

// P_KM minus (the accepted MR_RO of the tyre + P_RO): zero while the lives add up.
db::Fixed livesGap(db::Database& db, const QString& tyre);

// A value read from one row, as text (trimmed).
QString field(db::Database& db, const QString& sql, const QString& key);

// The tables of the database that hold planner statistics, in capitals and
// sorted: SQLite's sqlite_stat1, PostgreSQL's column statistics (which only
// an analysis of a table with rows leaves).
QStringList analyzedTables(db::Database& db);
// Takes SQLite's statistics away, as from a file nobody ever analyzed.
void forgetStatistics(db::Database& db);

} // namespace testing
