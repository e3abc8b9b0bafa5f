#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <optional>

namespace data {

// Where a tyre of the register (PNEPNEU) stands and what it has run.
struct TyreStatus
{
    QString condition; // P_CO, trimmed: "0" stock, "1" on a vehicle, "2" retreader, "3" scrap, "4" sold
    QString vehicle;   // P_CA, trimmed
    QString position;  // P_PO, trimmed
    db::Fixed totalKm; // P_KM
    db::Fixed lifeKm;  // P_RO
    db::Fixed sinceFittingKm; // P_KT
    int life = 0;             // P_NR
    bool operator==(const TyreStatus&) const = default;
};

std::optional<TyreStatus> readTyreStatus(db::Database& db, const QString& number);

// Runs, on the query, the whole rows of the tyres running on the vehicle, in
// the register's key order, for a grid to show.
void selectMountedTyres(db::Query& query, const QString& vehicle);

} // namespace data
