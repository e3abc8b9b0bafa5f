/*
 * Gathers the parts of a SELECT and puts them on a query as one text with its values. The where,
 * bind and orderBy calls change the object and return it, so they chain; prepare, prepareCount and
 * exec are const, so one statement can be prepared again with another tail.
 */
#include "platform/ui/RowStatement.h"

#include "platform/db/Clause.h"
#include "platform/db/Database.h"

namespace ui {

RowStatement& RowStatement::where(const QString& condition)
{
    // The text goes in as it stands, without parentheses, so a condition holding an OR must bring
    // its own.
    m_select += QStringLiteral(" AND ") + condition;
    return *this;
}

RowStatement& RowStatement::where(const db::Clause& clause)
{
    m_select += clause.sql;
    m_values.insert(m_values.end(), clause.values.begin(), clause.values.end());
    return *this;
}

RowStatement& RowStatement::bind(const QString& name, const QString& value)
{
    m_values.emplace_back(name, value);
    return *this;
}

RowStatement& RowStatement::bind(const QString& name, const QDate& value)
{
    m_values.emplace_back(name, value);
    return *this;
}

RowStatement& RowStatement::bind(const QString& name, int value)
{
    m_values.emplace_back(name, value);
    return *this;
}

RowStatement& RowStatement::orderBy(QStringList order)
{
    m_order = std::move(order);
    return *this;
}

void RowStatement::prepare(db::Query& query, const QString& tail) const
{
    QString sql = m_select;
    if (!m_order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_order.join(QStringLiteral(", "));
    query.prepare(sql + tail);
    bindAll(query);
}

void RowStatement::prepareCount(db::Query& query) const
{
    // The order is left out because the count does not depend on it.
    query.prepare(QStringLiteral("SELECT COUNT(*) AS N FROM (") + m_select +
                  QStringLiteral(") ROWS_COUNTED"));
    bindAll(query);
}

void RowStatement::exec(db::Query& query) const
{
    prepare(query);
    query.exec();
}

void RowStatement::bindAll(db::Query& query) const
{
    for (const auto& [name, value] : m_values)
        db::bindValue(query, name, value);
}

} // namespace ui
