/*
 * Supplies report rows from two places: MemoryRows steps an index over its own vector, while
 * QueryRows passes its calls on to db::Rows.
 */
#include "platform/bands/RowSource.h"

#include "platform/db/Database.h"

namespace bands {

void RowSource::take(Row& row)
{
    const size_t width = row.width() ? row.width() : size_t(columns().size());
    row.setValues(width, [this](int column) { return value(column); });
}

MemoryRows& MemoryRows::add(std::vector<QVariant> row)
{
    // Pads a short row with invalid values and cuts a long one, so value() need only check the
    // column against m_columns.
    row.resize(size_t(m_columns.size()));
    m_rows.push_back(std::move(row));
    return *this;
}

bool MemoryRows::next()
{
    // Stops at the row count: with two rows m_current goes -1, 0, 1, 2 and stays there, so further
    // calls keep returning false.
    if (m_current < qsizetype(m_rows.size()))
        ++m_current;
    return m_current < qsizetype(m_rows.size());
}

QVariant MemoryRows::value(int column) const
{
    // No row is current before the first next() or after the last.
    if (m_current < 0 || m_current >= qsizetype(m_rows.size()) || column < 0 || column >= m_columns.size())
        return {};
    return m_rows[size_t(m_current)][size_t(column)];
}

QueryRows::QueryRows(db::Database&, std::unique_ptr<db::Query> query, Reading reading)
    : m_rows(std::move(query), reading == Reading::Streamed ? db::Rows::Reading::Ahead : db::Rows::Reading::Held)
{
}

QueryRows::~QueryRows() = default;

void QueryRows::start()
{
    m_rows.start();
}

bool QueryRows::waiting()
{
    return m_rows.waiting();
}

QStringList QueryRows::columns() const
{
    return m_rows.columns();
}

bool QueryRows::next()
{
    return m_rows.next();
}

QVariant QueryRows::value(int column) const
{
    return m_rows.value(column);
}

// Bypasses the base version's column-by-column value() calls.
void QueryRows::take(Row& row)
{
    m_rows.take(row);
}

} // namespace bands
