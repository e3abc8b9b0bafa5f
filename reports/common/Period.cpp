/*
 * Builds the date condition of a report's statement and binds its values; both functions test
 * isValid() alike, so with the same dates each placeholder written also gets its value.
 */
#include "reports/common/Period.h"

namespace reports {

QString periodSql(const QDate& from, const QDate& to, const QString& column)
{
    QString sql;
    if (from.isValid())
        sql += QStringLiteral(" AND %1 >= :datai").arg(column);
    if (to.isValid())
        sql += QStringLiteral(" AND %1 <= :dataf").arg(column);
    return sql;
}

void bindPeriod(db::Query& query, const QDate& from, const QDate& to)
{
    if (from.isValid())
        query.bind(QStringLiteral("datai"), from);
    if (to.isValid())
        query.bind(QStringLiteral("dataf"), to);
}

} // namespace reports
