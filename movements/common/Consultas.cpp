#include "movements/common/Consultas.h"

#include "platform/db/Database.h"

namespace movements {

QString orderBy(const QStringList& fields, const QStringList& key)
{
    QStringList all = fields;
    for (const QString& k : key) {
        if (!all.contains(k))
            all << k;
    }
    return QStringLiteral(" ORDER BY ") + all.join(QStringLiteral(", "));
}

void runFiltered(db::Query& query, const QString& select, const QString& company,
                 std::initializer_list<FilterBound> bounds, const QString& order)
{
    QString sql = select;
    for (const FilterBound& b : bounds) {
        if (b.applies)
            sql += QStringLiteral(" AND %1 %2 :%3")
                       .arg(QLatin1String(b.column), QLatin1String(b.comparison), QLatin1String(b.name));
    }
    query.prepare(sql + order);
    query.bind(QStringLiteral("emp"), company);
    for (const FilterBound& b : bounds) {
        if (!b.applies)
            continue;
        if (b.value.typeId() == QMetaType::QDate)
            query.bind(QLatin1String(b.name), b.value.toDate());
        else
            query.bind(QLatin1String(b.name), b.value.toString());
    }
    query.exec();
}

} // namespace movements
