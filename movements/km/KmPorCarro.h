#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace movements {

// Kilometres typed by hand for one vehicle: adds km (negative takes them off)
// to P_KM, P_RO and P_KT of every tyre mounted on it at a position whose
// P_ATU is "S". Neither its trailer nor its batteries take part. One
// transaction; returns the tyres changed.
int addVehicleKm(db::Database& db, const QString& vehicle, db::Fixed km);

} // namespace movements
