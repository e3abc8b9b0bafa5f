/*
 * Holds one row in one of two forms, QVariants copied in by setValues() or a pointer into a shared
 * batch set by setCells(), and converts its values on request. The typed readers try the raw cell
 * first and go through value() when there is none or its kind needs it.
 */
#include "platform/db/Row.h"

#include "platform/db/Database.h"

namespace db {

void Row::setValues(size_t columns, const std::function<QVariant(int)>& value)
{
    m_batch.reset();
    m_cells = nullptr;
    m_width = columns;
    m_values.resize(columns);
    for (size_t i = 0; i < columns; ++i)
        m_values[i] = value(int(i));
}

void Row::setCells(std::shared_ptr<const RowBatch> batch, size_t row)
{
    m_batch = std::move(batch);
    m_width = m_batch->width;
    // Row 2 of a batch 5 columns wide starts at cell 10. The pointer holds only while m_batch
    // keeps the batch alive and its cells are not added to or cleared.
    m_cells = &m_batch->cells[row * m_width];
    // The values made for the row before are made again when asked for.
    if (++m_generation == 0) {
        // The counter has wrapped round to 0, so old stamps could match again: all go back to 0,
        // which means "not made", and counting restarts at 1.
        m_madeFor.assign(m_width, 0);
        m_generation = 1;
    }
    if (m_madeFor.size() != m_width) {
        m_madeFor.assign(m_width, 0);
        m_values.resize(m_width);
    }
}

int Row::column(const QString& name) const
{
    if (!m_index)
        return -1;
    // The names are kept in capitals, as handlers mostly write them.
    const auto it = m_index->constFind(name);
    // A name already in capitals is found here without making a converted copy.
    if (it != m_index->constEnd())
        return *it;
    return m_index->value(name.toUpper(), -1);
}

const Cell* Row::cell(int column) const
{
    if (!m_cells || column < 0 || size_t(column) >= m_width)
        return nullptr;
    return m_cells + column;
}

const QVariant& Row::value(int column) const
{
    static const QVariant none;
    if (column < 0 || size_t(column) >= m_width || size_t(column) >= m_values.size())
        return none;
    // The QVariant is made on the first request and stamped with the row's generation; a second
    // request finds the stamp equal and reuses it.
    if (m_cells && m_madeFor[size_t(column)] != m_generation) {
        m_values[size_t(column)] = m_batch->variant(m_cells[column]);
        m_madeFor[size_t(column)] = m_generation;
    }
    return m_values[size_t(column)];
}

QString Row::text(int column) const
{
    if (const Cell* c = cell(column)) {
        if (c->kind == Cell::Kind::Text) {
            QStringView t = m_batch->text(*c);
            // Only spaces at the end go: " AB  " gives " AB", and a text of spaces alone gives an
            // empty one.
            while (!t.isEmpty() && t.back() == u' ')
                t.chop(1);
            return t.toString();
        }
        if (c->kind == Cell::Kind::Null)
            return {};
    }
    return withoutPadding(textOf(value(column)));
}

QStringView Row::textView(int column, QString& keep) const
{
    if (const Cell* c = cell(column)) {
        if (c->kind == Cell::Kind::Text) {
            QStringView t = m_batch->text(*c);
            while (!t.isEmpty() && t.back() == u' ')
                t.chop(1);
            return t;
        }
    }
    keep = text(column);
    return keep;
}

Fixed Row::fixed(int column) const
{
    if (const Cell* c = cell(column))
        return m_batch->fixedOf(*c);
    return fixedOf(value(column));
}

QDate Row::date(int column) const
{
    if (const Cell* c = cell(column))
        return m_batch->dateOf(*c);
    return dateOf(value(column));
}

int Row::integer(int column) const
{
    if (const Cell* c = cell(column)) {
        if (c->kind == Cell::Kind::Integer)
            return int(c->integer);
        if (c->kind == Cell::Kind::Null)
            return 0;
    }
    // Text, real and other kinds of cell take the way through a QVariant.
    return integerOf(value(column));
}

bool Row::isNull(int column) const
{
    if (const Cell* c = cell(column))
        return c->isNull();
    // A column the row does not have counts as null, since value() gives an invalid QVariant for
    // it.
    return value(column).isNull();
}

} // namespace db
