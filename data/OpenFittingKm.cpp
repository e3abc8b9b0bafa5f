#include "data/OpenFittingKm.h"

#include <QSqlQuery>

namespace data {

using db::Fixed;

namespace {

// The open fitting's fuelling of every mounted tyre of the scope, with the
// swaps of each tyre taken in `order`.
QHash<QString, Fixed> openFittingKmIn(db::Database& db, const LifeScope& scope, const QString& order)
{
    // Each tyre's fittings numbered in the order of its swaps, beside how
    // many removals it has; the first fitting past the removals that has a
    // date is the open one. Fuelling from the day after it, on its vehicle.
    db::Query q(
        db,
        QStringLiteral("SELECT O.MT_PNE, SUM(A_HKM) FROM (SELECT F.MT_PNE, F.MT_CAR, F.MT_DAT, "
                       "ROW_NUMBER() OVER (PARTITION BY F.MT_PNE ORDER BY F.N) AS OPEN_N FROM ("
                       "SELECT MT_PNE, MT_CAR, MT_DAT, MT_MOV, "
                       "ROW_NUMBER() OVER (PARTITION BY MT_PNE, CASE WHEN MT_MOV = 'C' THEN 0 ELSE 1 END "
                       "ORDER BY %2) AS N, "
                       "SUM(CASE WHEN MT_MOV = 'C' THEN 0 ELSE 1 END) OVER (PARTITION BY MT_PNE) AS REMOVALS "
                       "FROM PNEMOVTR WHERE MT_EMP = :emp%1) F "
                       "WHERE F.MT_MOV = 'C' AND F.N > F.REMOVALS AND F.MT_DAT IS NOT NULL) O "
                       "JOIN PNEPNEU ON P_NF = O.MT_PNE AND P_CO = '1' "
                       "JOIN MANABAST ON A_CAR = O.MT_CAR AND A_DAT > O.MT_DAT "
                       "WHERE O.OPEN_N = 1 GROUP BY O.MT_PNE")
            .arg(scopeCondition(scope, QStringLiteral("MT_PNE")), order));
    bindScopeValues(q, scope);
    q.exec();
    QHash<QString, Fixed> km;
    QSqlQuery& r = q.raw();
    while (q.next())
        km.insert(db::textOf(r.value(0)).trimmed(), db::fixedOf(r.value(1)));
    return km;
}

} // namespace

QHash<QString, Fixed> openFittingKm(db::Database& db, const LifeScope& scope)
{
    return openFittingKmIn(db, scope, QStringLiteral("MT_INT, MT_DAT, MT_DOC, MT_MOV, MT_CAR, MT_POS"));
}

QHash<QString, Fixed> openFittingKmByDate(db::Database& db, const LifeScope& scope)
{
    return openFittingKmIn(
        db, scope,
        QStringLiteral(
            "CASE WHEN MT_DAT IS NULL THEN 0 ELSE 1 END, MT_DAT, MT_INT, MT_DOC, MT_MOV, MT_CAR, MT_POS"));
}

} // namespace data
