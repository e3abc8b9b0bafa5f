/*
 * Hands report rows out one at a time, from memory or from a database query, and reads a row's
 * values by column name. In both sources next() moves to a row and value() reads the row reached.
 * The query runs at the first columns() or next(), so the names can be asked for before any row.
 */
#include "platform/report/RowSource.h"

#include "platform/db/Database.h"

#include <QSqlRecord>

namespace report {

MemoryRows& MemoryRows::add(std::vector<QVariant> row)
{
    // A short row is filled up with null values and a long one is cut, which lets value() index
    // every row by any valid column.
    row.resize(size_t(m_columns.size()));
    m_rows.push_back(std::move(row));
    return *this;
}

bool MemoryRows::next()
{
    // The position stops one past the last row, so further calls keep returning false.
    if (m_current < qsizetype(m_rows.size()))
        ++m_current;
    return m_current < qsizetype(m_rows.size());
}

QVariant MemoryRows::value(int column) const
{
    if (m_current < 0 || m_current >= qsizetype(m_rows.size()) || column < 0 || column >= m_columns.size())
        return {};
    return m_rows[size_t(m_current)][size_t(column)];
}

QueryRows::QueryRows(db::Database& db, std::unique_ptr<db::Query> query) : m_db(db), m_query(std::move(query))
{
}

QueryRows::~QueryRows() = default;

void QueryRows::open() const
{
    if (!m_query->raw().isActive())
        m_query->exec();
}

QStringList QueryRows::columns() const
{
    open();
    const QSqlRecord record = m_query->raw().record();
    QStringList names;
    names.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
    return names;
}

bool QueryRows::next()
{
    open();
    QSqlQuery& q = m_query->raw();
    if (q.next())
        return true;
    // The end of the rows and a lost connection both stop next(); only the
    // second leaves an error behind.
    if (q.lastError().isValid())
        throw m_db.failure(q.lastError(), m_query->sql());
    return false;
}

QVariant QueryRows::value(int column) const
{
    return m_query->raw().value(column);
}

int Row::column(const QString& name) const
{
    if (!m_index)
        return -1;
    // The case of name does not matter as long as the index holds upper-case keys.
    return m_index->value(name.toUpper(), -1);
}

QVariant Row::value(int column) const
{
    if (column < 0 || size_t(column) >= m_values.size())
        return {};
    return m_values[size_t(column)];
}

QString Row::text(const QString& name) const
{
    return db::withoutPadding(db::textOf(value(name)));
}

} // namespace report
