/*
 * Turns lists of values into INSERT statements for a table looked up in the schema. Rows gather in
 * m_pending until add() has enough for one wide statement; flush() writes the remainder one row at
 * a time. Both statements are prepared on first use and share the parameter names built in the
 * constructor. The destructor writes nothing, so rows still pending without a flush() are lost.
 */
#include "data/RowWriter.h"

#include <algorithm>
#include <stdexcept>

namespace data {

using db::Fixed;

namespace {

// Parameters per statement when several rows share one (PostgreSQL): a round
// trip costs far more than a long statement.
constexpr size_t parameterBudget = 1000;

const Table& describedTable(const QString& name)
{
    const Table* table = findTable(name);
    if (!table)
        throw std::invalid_argument("no such table: " + name.toStdString());
    return *table;
}

void bindValue(db::Query& query, const QString& name, db::ColumnType type, const QVariant& value)
{
    // Without this a null number would be converted and stored as 0. Null text skips the shortcut
    // and reaches bind() as an empty QString.
    if (type != db::ColumnType::Char && value.isNull()) {
        query.bindNull(name);
        return;
    }
    switch (type) {
    case db::ColumnType::Char:
        query.bind(name, value.toString());
        break;
    case db::ColumnType::Integer:
        query.bind(name, qint64(value.toLongLong()));
        break;
    case db::ColumnType::Decimal:
        query.bind(name, Fixed::fromVariant(value));
        break;
    case db::ColumnType::Date:
        query.bind(name, value.toDate());
        break;
    case db::ColumnType::Blob:
        query.bind(name, value.toByteArray());
        break;
    }
}

} // namespace

// The row count is derived from m_table, which must therefore stay declared before
// m_rowsPerStatement. On a server a table of 30 columns gets 1000 / 30 = 33 rows, or 990
// parameters; one wider than the budget still gets 1.
RowWriter::RowWriter(db::Database& db, const QString& table)
    : m_db(db), m_table(describedTable(table)),
      // SQLite runs a reused one-row statement as fast as a wider one; a server
      // pays a round trip for each statement.
      m_rowsPerStatement(db.provider() == db::Provider::SQLite
                             ? 1
                             : std::max<size_t>(1, parameterBudget / m_table.columns.size()))
{
    // Names run row by row, so parameter c of row r sits at r * width + c; insertStatement and
    // write both count on this layout.
    for (size_t r = 0; r < m_rowsPerStatement; ++r) {
        for (size_t c = 0; c < m_table.columns.size(); ++c)
            m_names.push_back(QStringLiteral(":r%1c%2").arg(r).arg(c));
    }
}

RowWriter::~RowWriter() = default;

void RowWriter::add(const QVariantList& values)
{
    // Checked before queuing, so a row of the wrong width never reaches m_pending, where write()
    // indexes it by column.
    if (size_t(values.size()) != m_table.columns.size())
        throw std::invalid_argument(QStringLiteral("%1: %2 values for %3 columns")
                                        .arg(QLatin1String(m_table.name))
                                        .arg(values.size())
                                        .arg(m_table.columns.size())
                                        .toStdString());
    m_pending.push_back(values);
    if (m_pending.size() < m_rowsPerStatement)
        return;
    if (!m_batch)
        m_batch = std::make_unique<db::Query>(m_db, insertStatement(m_rowsPerStatement));
    write(*m_batch, 0, m_rowsPerStatement);
    m_pending.clear();
}

void RowWriter::flush()
{
    if (m_pending.empty())
        return;
    // The wide statement has a fixed number of tuples and cannot take a shorter remainder. With
    // one row per statement, add() has already written everything and flush() returns above.
    if (!m_single)
        m_single = std::make_unique<db::Query>(m_db, insertStatement(1));
    for (size_t i = 0; i < m_pending.size(); ++i)
        write(*m_single, i, 1);
    m_pending.clear();
}

QString RowWriter::insertStatement(size_t rows) const
{
    QStringList columns;
    for (const Column& c : m_table.columns)
        columns << QLatin1String(c.name);
    QStringList tuples;
    const size_t width = m_table.columns.size();
    for (size_t r = 0; r < rows; ++r) {
        const QStringList names(m_names.begin() + qsizetype(r * width),
                                m_names.begin() + qsizetype((r + 1) * width));
        tuples << QLatin1Char('(') + names.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(QLatin1String(m_table.name), columns.join(QLatin1Char(',')), tuples.join(QLatin1Char(',')));
}

void RowWriter::write(db::Query& query, size_t first, size_t count)
{
    const size_t width = m_table.columns.size();
    for (size_t r = 0; r < count; ++r) {
        // Only the pending index moves with first; parameters restart at row 0, since the one-row
        // statement knows just the :r0 names.
        const QVariantList& row = m_pending[first + r];
        for (size_t c = 0; c < width; ++c)
            bindValue(query, m_names[r * width + c], m_table.columns[c].type, row[qsizetype(c)]);
    }
    query.exec();
}

void insertRow(db::Database& db, const QString& table, const QVariantList& values)
{
    RowWriter writer(db, table);
    writer.add(values);
    writer.flush();
}

} // namespace data
