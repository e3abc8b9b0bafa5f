#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <optional>

namespace data {

// A vehicle of the fleet register (MANCARRO); texts trimmed.
struct Vehicle
{
    QString company;       // C_EMP
    QString condition;     // C_CON: "A" active, "V" sold, "S" scrapped
    QString plate;         // C_PLA
    QString chassis;       // C_CMA, the chassis model
    db::Fixed km;          // C_KM
    QString chassisNumber; // C_CNU
    bool operator==(const Vehicle&) const = default;
};

std::optional<Vehicle> readVehicle(db::Database& db, const QString& code);

// The highest odometer reading (A_HFI) of the vehicle's fuellings on the day;
// none when it was not fuelled that day.
std::optional<db::Fixed> odometerOn(db::Database& db, const QString& vehicle, const QDate& day);

} // namespace data
