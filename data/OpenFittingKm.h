#pragma once

#include "data/LifeLoader.h"
#include "platform/db/Database.h"
#include "platform/db/Fixed.h"

#include <QHash>
#include <QString>

namespace data {

// For each mounted tyre (P_CO "1") of the scope whose fittings outnumber its
// removals, the kilometres its vehicle ran from the day after the first
// fitting left without a removal, by the fire number. Fittings and removals
// are paired in the order of the swaps, as the sheet pairs them; one statement
// for all the tyres.
QHash<QString, db::Fixed> openFittingKm(db::Database& db, const data::LifeScope& scope);
// The same with each tyre's swaps in the order of their dates, then MT_INT.
QHash<QString, db::Fixed> openFittingKmByDate(db::Database& db, const data::LifeScope& scope);

} // namespace data
