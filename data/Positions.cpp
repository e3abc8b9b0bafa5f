/*
 * Lists position codes: each function runs its own ordered query, and the rows keep that order in
 * the list.
 */
#include "data/Positions.h"

namespace data {

namespace {

// Expects an executed query and reads it to its end; no rows give an empty list.
QStringList column(db::Query& q, const QString& name)
{
    QStringList values;
    while (q.next())
        values << q.trimmed(name);
    return values;
}

} // namespace

QStringList positionCodes(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT P_POS FROM PNEPOSIC ORDER BY P_POS"));
    q.exec();
    return column(q, QStringLiteral("P_POS"));
}

QStringList chassisPositions(db::Database& db, const QString& chassis)
{
    db::Query q(db, QStringLiteral("SELECT A_POS FROM PNEASSOC WHERE A_CHA = :cha ORDER BY A_POS"));
    q.bind(QStringLiteral("cha"), chassis).exec();
    return column(q, QStringLiteral("A_POS"));
}

} // namespace data
