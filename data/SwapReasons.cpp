/*
 * Looks up one swap reason by its code and turns the row into a SwapReason, or gives nullopt when
 * no row matches.
 */
#include "data/SwapReasons.h"

namespace data {

std::optional<SwapReason> readSwapReason(db::Database& db, const QString& code)
{
    db::Query q(db, QStringLiteral("SELECT T_DE, T_DT, T_ZQ, T_ZR, T_SC FROM PNETROCA WHERE T_CO = :cod"));
    q.bind(QStringLiteral("cod"), code).exec();
    if (!q.next())
        return std::nullopt;
    // Only "1" sets a flag; blank or other text leaves it false.
    return SwapReason{q.trimmed(QStringLiteral("T_DE")), q.trimmed(QStringLiteral("T_DT")),
                      q.trimmed(QStringLiteral("T_ZQ")) == QLatin1String("1"),
                      q.trimmed(QStringLiteral("T_ZR")) == QLatin1String("1"),
                      q.trimmed(QStringLiteral("T_SC"))};
}

} // namespace data
