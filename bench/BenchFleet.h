#pragma once

// What every fleet benchmark shares: the size of the generated fleet from its
// command line, and the run on both servers with its exit code.

#include "data/Generator.h"
#include "platform/db/Database.h"

#include <QCommandLineParser>
#include <functional>

namespace bench {

// Adds --vehicles, --tyres, --years and, when the defaults have stock tyres,
// --stock to parser (beside any options the caller added), processes the
// command line and returns the fleet. The last fuelling day is fixed, so runs
// on different days compare.
data::FleetSize fleetFromArguments(QCommandLineParser& parser, const QString& description,
                                   const data::FleetSize& defaults);

// Runs measure on SQLite, then PostgreSQL; the process's exit code. An error
// is printed with the benchmark's name.
int runOnBothServers(const char* name, const std::function<bool(const char* server, db::Database&)>& measure);

// Wall-clock seconds that work takes.
double seconds(const std::function<void()>& work);

// Rows of a table (a name from the benchmark's own code).
int count(db::Database& db, const char* table);

} // namespace bench
