#pragma once

#include "data/LifeLoader.h"
#include "platform/db/Database.h"
#include "platform/db/Fixed.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <vector>

namespace data {

// For each mounted tyre (P_CO "1") of the scope whose fittings outnumber its
// removals, the kilometres its vehicle ran from the day after the first
// fitting left without a removal, by the fire number. Fittings and removals
// are paired in the order of the swaps, as the sheet pairs them; one statement
// for all the tyres.
QHash<QString, db::Fixed> openFittingKm(db::Database& db, const data::LifeScope& scope);

// A fitting of a tyre that no removal was paired with, as a swap of the
// company holds it.
struct OpenFitting
{
    QString tyre;    // MT_PNE, trimmed
    QString vehicle; // MT_CAR
    QDate date;      // MT_DAT
};

// What the vehicle of each fitting ran from the day after it, by the tyre:
// the fuelling of every company. A tyre whose vehicle was not fuelled since
// is left out. A few statements for many fittings.
QHash<QString, db::Fixed> fuellingSince(db::Database& db, const std::vector<OpenFitting>& fittings);

} // namespace data
