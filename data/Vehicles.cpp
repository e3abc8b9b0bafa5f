/*
 * Reads a vehicle's register row by code, and its odometer on a given day from the fuelling
 * records. Both return nullopt when no row matches, so a missing record differs from a stored
 * zero.
 */
#include "data/Vehicles.h"

namespace data {

std::optional<Vehicle> readVehicle(db::Database& db, const QString& code)
{
    db::Query q(db, QStringLiteral(
                        "SELECT C_EMP, C_CON, C_PLA, C_CMA, C_KM, C_CNU FROM MANCARRO WHERE C_COD = :cod"));
    q.bind(QStringLiteral("cod"), code).exec();
    if (!q.next())
        return std::nullopt;
    return Vehicle{q.trimmed(QStringLiteral("C_EMP")), q.trimmed(QStringLiteral("C_CON")),
                   q.trimmed(QStringLiteral("C_PLA")), q.trimmed(QStringLiteral("C_CMA")),
                   q.fixed(QStringLiteral("C_KM")),    q.trimmed(QStringLiteral("C_CNU"))};
}

std::optional<db::Fixed> odometerOn(db::Database& db, const QString& vehicle, const QDate& day)
{
    // A vehicle may fuel more than once a day; descending order makes the first row enough: 1000
    // and 1250 give 1250.
    db::Query q(db, QStringLiteral("SELECT A_HFI FROM MANABAST WHERE A_CAR = :car AND A_DAT = :dat "
                                   "ORDER BY A_HFI DESC"));
    q.bind(QStringLiteral("car"), vehicle).bind(QStringLiteral("dat"), day).exec();
    if (!q.next())
        return std::nullopt;
    return q.fixed(QStringLiteral("A_HFI"));
}

} // namespace data
