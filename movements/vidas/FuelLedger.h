#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace movements {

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
    struct Vehicle
    {
        std::vector<qint32> days; // julian days, ascending
        std::vector<qint64> sums; // raw kilometres up to and including each day
    };
    // Sorts each vehicle's days and turns its kilometres into running sums.
    void accumulate(Vehicle& vehicle);
    static qint64 upTo(const Vehicle& vehicle, qint64 day);

    QHash<QString, Vehicle> m_vehicles;
};

} // namespace movements
