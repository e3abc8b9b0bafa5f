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

// The twin's read of the query (see twinRead()): every row, each value
// looked at; the values that are not null.
qint64 readAll(db::Database& db, const db::Query& query);
// The same for a statement; `company`, when given, is bound to :emp.
qint64 readAll(db::Database& db, const QString& sql, const QString& company = {});
// Goes through the query's rows with the program's own reader (db::Rows),
// each value looked at: for the measures that still take it.
qint64 readAll(db::Query& query);

// Twins of the reads the tyre sheets share, for one company: the life read of
// its tyres (the `tables` of LifeTable: retreads, repairs, swaps with the
// reason joined, in the order the lives are put together; `whole`: every
// column of the rows, else what a sheet shows), and the fuelling summed from
// each mounted tyre's open fitting on its vehicle (one grouped statement).
enum LifeTable
{
    Retreads = 1,
    Repairs = 2,
    Swaps = 4
};
void twinLives(db::Database& db, const QString& company, bool whole, int tables);
void twinOpenFittingKm(db::Database& db, const QString& company);
// The first `count` returns from the retreader of every tyre of the company,
// read from every company's rows with the refused ones, numbered per tyre and
// with the tyre's total: the statement of
// data::LifeLoader::firstReturnsOfEveryCompany over the whole company.
void twinFirstReturns(db::Database& db, const QString& company, int count);

// The medians of a program's seconds and of its twin's over
// runChoice().rounds rounds, the two taking turns (which goes first changes
// each round), so that a busy moment of the machine falls on both.
struct Paired
{
    double program = 0;
    double twin = 0;
    double ratio() const { return twin > 0 ? program / twin : 0; }
};
Paired pairedMedians(const std::function<void()>& program, const std::function<void()>& twin);

// A figure held to its limits: program/twin at most `ratioLimit` (none when
// zero) and the program's seconds at most `secondsLimit` (none when zero).
// Prints the result line scripts/bench.sh reads,
//   RESULT<TAB>benchmark<TAB>server<TAB>measure<TAB>program s<TAB>twin s<TAB>ratio<TAB>limit<TAB>ok|OVER
// (a dash for a twin there is not), beside the benchmark's own lines, and
// remembers a figure over its limit for the exit code; whether it is within.
bool hold(const char* server, const QString& measure, double program, double twin, double ratioLimit,
          double secondsLimit = 0);
// A figure with no twin, held to seconds.
bool holdSeconds(const char* server, const QString& measure, double program, double secondsLimit);
// Whether any figure of the run was over its limit.
bool anyOver();
// The exit code of a run whose own code is `code`: 1 as well when a figure was over.
inline int exitCode(int code) { return code != 0 ? code : anyOver() ? 1 : 0; }

// The value N of a counting statement; `company`, when given, is bound to :emp.
int countOf(db::Database& db, const QString& sql, const QString& company = {});

// The page layouts measure their fonts without a screen unless one is asked
// for. Called before the application is made.
void measureFontsOffscreen();

// The work files go to `folder` under the user code BENCH, headed by
// `company`, with the page settings the main form sets at start-up.
void setUpWorkFiles(const QString& folder, const QString& company);

// A listing is held to its first page in 1 s (the preview can open), its
// whole text work file in 5 s and to 1.5 times its twin, its whole layout to
// 1.5 times (2 times for the sheets laid out in many bands).
constexpr double firstPageLimit = 1.0;
constexpr double textFileLimit = 5.0;
constexpr double ratioLimit = 1.5;
constexpr double layoutHeavyRatioLimit = 2.0;
inline bool withinLimits(double firstPage, double textFile)
{
    return firstPage <= firstPageLimit && textFile <= textFileLimit;
}

// The whole run of a listing benchmark: fonts measured offscreen, the fleet
// from the command line (with --keep NAME: the database kept between runs, as
// runChoice() says; listings only read it; --rounds N: the rounds of the
// timings that take their median), the work files in a scratch
// folder headed by `company`, and measure on both servers; the process's exit
// code. The values of `ownOptions` are in runChoice().options.
int runListingBenchmark(
    int argc, char* argv[], const char* name, const QString& description, const data::FleetSize& defaults,
    const QString& company,
    const std::function<bool(const char* server, db::Database&, const data::FleetSize&)>& measure,
    const QList<QCommandLineOption>& ownOptions = {});

// The peak of the memory the process holds while work runs, over what it held
// before, in megabytes (sampled every few milliseconds); the database file's
// pages mapped into memory are not counted.
double peakMegabytesDuring(const std::function<void()>& work);

struct PageTiming
{
    double firstPage = 0;
    double whole = 0; // the first page included
    size_t pages = 0;
    double twin = 0; // the twin's seconds, where it has one
};

// Lays out the whole report, timed to its first page and to its last; `look`
// sees the pages before they go.
PageTiming layOut(bands::Report& layout, const std::function<void(const bands::Document&)>& look = {});

// The same, runChoice().rounds times: the medians of the first page's seconds
// and of the whole layout's; `look` sees the pages of the first round.
PageTiming medianLayOut(bands::Report& layout, const std::function<void(const bands::Document&)>& look = {});

// The whole layout of `layout`, runChoice().rounds times, taking turns with
// `twin` (the plain read of the rows the layout shows): the medians of the
// first page's seconds, of the whole layout's and of the twin's; `look` sees
// the pages of the first round.
PageTiming pairedLayOut(bands::Report& layout, const std::function<void()>& twin,
                        const std::function<void(const bands::Document&)>& look = {});
// Holds a layout to its first page in firstPageLimit and its whole layout to
// `ratio` times its twin; whether both are within.
bool holdLayout(const char* server, const QString& measure, const PageTiming& timing, double ratio = ratioLimit);

} // namespace bench
