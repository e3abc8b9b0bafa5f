/*
 * Assembles the row statement of a filtered browse: the company is bound in every case, and each
 * bound that applies adds one condition with its own parameter.
 */
#include "movements/common/Consultas.h"

namespace movements {

QStringList orderBy(const QStringList& fields, const QStringList& key)
{
    QStringList all = fields;
    for (const QString& k : key) {
        if (!all.contains(k))
            all << k;
    }
    return all;
}

ui::RowStatement filtered(const QString& select, const QString& company,
                          std::initializer_list<FilterBound> bounds, const QStringList& order)
{
    ui::RowStatement rows(select, order);
    rows.bind(QStringLiteral("emp"), company);
    for (const FilterBound& b : bounds) {
        if (!b.applies)
            continue;
        // Column X, comparison >= and name ini give "X >= :ini"; only the value travels as a
        // parameter, the rest becomes SQL text.
        rows.where(QStringLiteral("%1 %2 :%3")
                       .arg(QLatin1String(b.column), QLatin1String(b.comparison), QLatin1String(b.name)));
        if (b.value.typeId() == QMetaType::QDate)
            rows.bind(QLatin1String(b.name), b.value.toDate());
        else
            rows.bind(QLatin1String(b.name), b.value.toString());
    }
    return rows;
}

} // namespace movements
