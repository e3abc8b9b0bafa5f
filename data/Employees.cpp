/*
 * Looks up an employee and his job group with one joined query and returns the best-ranked row.
 */
#include "data/Employees.h"

namespace data {

std::optional<Employee> findEmployee(db::Database& db, const QString& code, const QString& company)
{
    // The inner join yields no row for an employee whose job is not in FOLFUNCA.
    db::Query q(db, QStringLiteral("SELECT F.F_EMP, F.F_NOM, J.F_GR FROM FREFUNCI F JOIN FOLFUNCA J "
                                   "ON J.F_CO = F.F_FUN WHERE F.F_COD = :cod "
                                   "ORDER BY CASE WHEN F.F_EMP = :emp THEN 0 ELSE 1 END, F.F_EMP"));
    q.bind(QStringLiteral("cod"), code).bind(QStringLiteral("emp"), company).exec();
    if (!q.next())
        return std::nullopt;
    return Employee{q.trimmed(QStringLiteral("F_EMP")), q.trimmed(QStringLiteral("F_NOM")),
                    q.integer(QStringLiteral("F_GR"))};
}

} // namespace data
