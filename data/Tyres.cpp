/*
 * Reads the tyre register in two ways: one tyre's state by fire number, copied into a struct, or
 * all the tyres mounted on a vehicle, left in the caller's query.
 */
#include "data/Tyres.h"

namespace data {

std::optional<TyreStatus> readTyreStatus(db::Database& db, const QString& number)
{
    db::Query q(
        db, QStringLiteral("SELECT P_CO, P_CA, P_PO, P_KM, P_RO, P_KT, P_NR FROM PNEPNEU WHERE P_NF = :nf"));
    q.bind(QStringLiteral("nf"), number).exec();
    if (!q.next())
        return std::nullopt;
    return TyreStatus{q.trimmed(QStringLiteral("P_CO")), q.trimmed(QStringLiteral("P_CA")),
                      q.trimmed(QStringLiteral("P_PO")), q.fixed(QStringLiteral("P_KM")),
                      q.fixed(QStringLiteral("P_RO")),   q.fixed(QStringLiteral("P_KT")),
                      q.integer(QStringLiteral("P_NR"))};
}

void selectMountedTyres(db::Query& query, const QString& vehicle)
{
    query.prepare(QStringLiteral("SELECT * FROM PNEPNEU WHERE P_CO = '1' AND P_CA = :car "
                                 "ORDER BY P_EM, P_CO, P_CA, P_PO, P_NF"));
    // The query is left executed, so the caller reads the rows from it without calling exec again.
    query.bind(QStringLiteral("car"), vehicle).exec();
}

} // namespace data
