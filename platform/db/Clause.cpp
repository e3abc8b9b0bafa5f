#include "platform/db/Clause.h"

namespace db {

void Clause::append(const Clause& other)
{
    sql += other.sql;
    values.insert(values.end(), other.values.begin(), other.values.end());
}

void Clause::bindTo(Query& query) const
{
    // Through the typed binds, which know how each server stores the type.
    for (const auto& [name, value] : values) {
        switch (value.typeId()) {
        case QMetaType::QDate:
            query.bind(name, value.toDate());
            break;
        case QMetaType::Int:
            query.bind(name, value.toInt());
            break;
        case QMetaType::LongLong:
            query.bind(name, value.toLongLong());
            break;
        case QMetaType::QByteArray:
            query.bind(name, value.toByteArray());
            break;
        case QMetaType::UnknownType:
            query.bindNull(name);
            break;
        default:
            if (value.metaType() == QMetaType::fromType<Fixed>())
                query.bind(name, value.value<Fixed>());
            else
                query.bind(name, value.toString());
        }
    }
}

Clause periodClause(const QDate& from, const QDate& to, const QString& column, const QString& fromName,
                    const QString& toName)
{
    Clause clause;
    if (from.isValid()) {
        clause.sql += QStringLiteral(" AND %1 >= :%2").arg(column, fromName);
        clause.values.emplace_back(fromName, from);
    }
    if (to.isValid()) {
        clause.sql += QStringLiteral(" AND %1 <= :%2").arg(column, toName);
        clause.values.emplace_back(toName, to);
    }
    return clause;
}

} // namespace db
