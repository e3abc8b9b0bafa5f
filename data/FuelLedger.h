#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Rows;
}

namespace data {

// The kilometres the vehicles ran, from their fuelling records (MANABAST, rows
// of every company), kept as running sums per vehicle so that any range of
// days is one subtraction. It gives the figures of Km_Desde_Colocacao.
class FuelLedger
{
public:
    // Every vehicle's fuelling, in one pass over the table; tick runs now and
    // then while the rows are read.
    void loadAll(db::Database& db, const std::function<void()>& tick = {});
    // The fuelling of the vehicles that are not held yet (codes trimmed).
    void loadVehicles(db::Database& db, const QStringList& vehicles);
    bool holds(const QString& vehicle) const;

    // From the day after start up to end, both inclusive; an invalid end leaves
    // the range open, an invalid start gives zero.
    db::Fixed kmSince(const QString& vehicle, const QDate& start, const QDate& end) const;

private:
    // The rows read in one go lie at the end of m_days and m_sums, in the
    // order they came; a run is a stretch of them of one vehicle, by its
    // place in `codes`.
    struct Run
    {
        qint32 vehicle;
        size_t begin;
        size_t end;
    };
    // Appends a fuelling to the run of `vehicle`, opening a run when the
    // vehicle is not the last one read.
    void append(std::vector<Run>& runs, qint32 vehicle, qint32 day, qint64 km);
    // The statement of the fuelling rows: vehicle (in loadAll), day number
    // and km, for the rows that satisfy where.
    static QString fuelSql(const db::Database& db, const QString& columns, const QString& where);
    // Appends the row's day and km, read at column `day` and the next, when
    // the row has a day.
    void appendRow(std::vector<Run>& runs, qint32 vehicle, const db::Rows& row, int day);
    // Gathers each vehicle's runs, from `from` on, into a range of its own,
    // its rows in the order they came, then orders them by day as running sums.
    void place(size_t from, std::vector<Run>& runs, const std::vector<QString>& codes);

    struct Range
    {
        size_t begin = 0;
        size_t end = 0;
    };
    qint64 upTo(const Range& range, qint64 day) const;

    // Every vehicle's days and sums lie in two arrays, a few allocations
    // for millions of rows.
    QHash<QString, Range> m_vehicles;
    std::vector<qint32> m_days; // julian days, ascending within a range
    std::vector<qint64> m_sums; // raw kilometres up to and including each day
};

// What the daily integration credited the trailers beside their own
// fuelling: on each integrated day, the vehicles that towed each trailer, as
// the integration's log names them (PNEINTEG.P_CARRETA). Log rows written
// before the log named trailers leave it NULL: on their days the log cannot
// tell who towed a trailer.
class TowingLog
{
public:
    // The whole log, in one pass.
    void loadAll(db::Database& db);
    // The days these vehicles were towed (codes trimmed).
    void loadTrailers(db::Database& db, const QStringList& vehicles);
    // The vehicles that towed the trailers held: what the trailers ran is
    // their fuelling.
    QStringList towingVehicles() const;

    // What the vehicle ran behind others from the day after start up to end,
    // both inclusive (an invalid end leaves the range open, an invalid start
    // gives zero): on each day, the fuelling of each vehicle that towed it.
    // None when the vehicle is a trailer and the range holds days the log
    // cannot tell of.
    std::optional<db::Fixed> towedKm(const QString& vehicle, const QDate& start, const QDate& end,
                                     const FuelLedger& fuel) const;

private:
    struct Tow
    {
        qint32 day; // julian day
        QString vehicle;
        bool operator==(const Tow&) const = default;
        bool operator<(const Tow& other) const
        {
            return day != other.day ? day < other.day : vehicle < other.vehicle;
        }
    };
    void addTow(const QString& trailer, qint32 day, const QString& vehicle);
    // Orders each trailer's tows by day, once each, from the rows read.
    void settle();
    // The days logged without naming trailers, as one span: they all come
    // before the log named them.
    void loadUnnamedDays(db::Database& db);

    QHash<QString, std::vector<Tow>> m_tows; // by trailer
    QSet<QString> m_trailers;                // towed in the log, or named as trailers by the fleet now
    QSet<QString> m_read;                    // vehicles whose tows are held
    bool m_all = false;                      // every vehicle's are
    std::optional<std::pair<qint32, qint32>> m_unnamed; // first and last julian day
    bool m_unnamedRead = false;
};

} // namespace data
