/*
 * Builds range conditions as SQL text with named values, and later binds those values to the
 * statement that carries the text. Each bound opens with AND, so a clause has to follow an
 * existing condition, and several can be joined with append(). bindTo() hands every value to
 * bindValue(), which picks the bind by the value's type.
 */
#include "platform/db/Clause.h"

namespace db {

namespace {

// One end of a range: " AND column >= :name" or "<=", with its value.
void addBound(Clause& clause, const QString& column, const char* comparison, const QString& name,
              QVariant value)
{
    // The column goes into the text as it stands; only the value is bound. A period with just a
    // start on column data gives " AND data >= :datai".
    clause.sql += QStringLiteral(" AND %1 %2 :%3").arg(column, QLatin1String(comparison), name);
    clause.values.emplace_back(name, std::move(value));
}

} // namespace

void Clause::append(const Clause& other)
{
    sql += other.sql;
    values.insert(values.end(), other.values.begin(), other.values.end());
}

void Clause::bindTo(Query& query) const
{
    for (const auto& [name, value] : values)
        bindValue(query, name, value);
}

void bindValue(Query& query, const QString& name, const QVariant& value)
{
    // Through the typed binds, which know how each server stores the type.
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
    // Only a QVariant without a type binds NULL here; a null text keeps its type, takes the
    // default branch and is stored as ''.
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

Clause periodClause(const QDate& from, const QDate& to, const QString& column, const QString& fromName,
                    const QString& toName)
{
    Clause clause;
    if (from.isValid())
        addBound(clause, column, ">=", fromName, from);
    if (to.isValid())
        addBound(clause, column, "<=", toName, to);
    return clause;
}

Clause codeRangeClause(const std::optional<QString>& from, const std::optional<QString>& to,
                       const QString& column, const QString& fromName, const QString& toName)
{
    Clause clause;
    if (from)
        addBound(clause, column, ">=", fromName, *from);
    if (to)
        addBound(clause, column, "<=", toName, *to);
    return clause;
}

std::optional<QString> typedBound(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return text;
}

} // namespace db
