#pragma once

// What every fleet benchmark shares: the size of the generated fleet from its
// command line, the fleet itself, the run on both servers with its exit code;
// and for the listings, the work-file settings, the page-layout timings and
// the limits they are held to.

#include "data/Generator.h"
#include "platform/bands/Layout.h"
#include "platform/db/Database.h"

#include <QCommandLineParser>
#include <functional>

namespace bench {

// Adds --vehicles, --tyres, --years, --server (one server only, into
// runChoice()) and, when the defaults have stock tyres, --stock to parser
// (beside any options the caller added), processes the command line and
// returns the fleet. The last fuelling day is fixed, so runs
// on different days compare.
data::FleetSize fleetFromArguments(QCommandLineParser& parser, const QString& description,
                                   const data::FleetSize& defaults);

// Runs measure on SQLite, then PostgreSQL; the process's exit code. An error
// is printed with the benchmark's name.
int runOnBothServers(const char* name, const std::function<bool(const char* server, db::Database&)>& measure);

// Wall-clock seconds that work takes.
double seconds(const std::function<void()>& work);
// The median of the seconds that each of runChoice().rounds runs of work
// takes: a shared machine's slowest and fastest rounds left aside.
double medianSeconds(const std::function<void()>& work);

// Rows of a table (a name from the benchmark's own code).
int count(db::Database& db, const char* table);

// Creates the schema and the fleet, with the planner's statistics the
// generator leaves; the seconds it took. A kept database that holds a fleet is left
// as it is (zero seconds).
double generateFleet(db::Database& db, const data::FleetSize& size);

// Tread-depth readings of every stint of the generated fleet's swaps, one
// each `everyDays` days after the fitting while the tyre stays on, up to
// lastDay, beside the few readings the fleet has; the readings added. For the
// benchmarks that list readings over years.
int addStintReadings(db::Database& db, int everyDays, const QDate& lastDay);

// Executes the query and goes through every row, touching each value; the
// values that are not null.
qint64 readAll(db::Query& query);
// The same for a statement; `company`, when given, is bound to :emp.
qint64 readAll(db::Database& db, const QString& sql, const QString& company = {});

// The value N of a counting statement; `company`, when given, is bound to :emp.
int countOf(db::Database& db, const QString& sql, const QString& company = {});

// The page layouts measure their fonts without a screen unless one is asked
// for. Called before the application is made.
void measureFontsOffscreen();

// The work files go to `folder` under the user code BENCH, headed by
// `company`, with the page settings the main form sets at start-up.
void setUpWorkFiles(const QString& folder, const QString& company);

// A listing is held to its first page in 2 s (the preview can open) and its
// whole text work file in 5 s.
constexpr double firstPageLimit = 2.0;
constexpr double textFileLimit = 5.0;
inline bool withinLimits(double firstPage, double textFile)
{
    return firstPage <= firstPageLimit && textFile <= textFileLimit;
}

// The whole run of a listing benchmark: fonts measured offscreen, the fleet
// from the command line (with --keep NAME: the database kept between runs, as
// runChoice() says; listings only read it; --rounds N: the rounds of the
// timings that take their median), the work files in a scratch
// folder headed by `company`, and measure on both servers; the process's exit
// code.
int runListingBenchmark(
    int argc, char* argv[], const char* name, const QString& description, const data::FleetSize& defaults,
    const QString& company,
    const std::function<bool(const char* server, db::Database&, const data::FleetSize&)>& measure);

struct PageTiming
{
    double firstPage = 0;
    double whole = 0; // the first page included
    size_t pages = 0;
};

// Lays out the whole report, timed to its first page and to its last; `look`
// sees the pages before they go.
PageTiming layOut(bands::Report& layout, const std::function<void(const bands::Document&)>& look = {});

// The same, runChoice().rounds times: the medians of the first page's seconds
// and of the whole layout's; `look` sees the pages of the first round.
PageTiming medianLayOut(bands::Report& layout, const std::function<void(const bands::Document&)>& look = {});

} // namespace bench
