#include "platform/bands/RowSource.h"

#include "platform/db/Database.h"
#include "platform/db/ReadAhead.h"

#include <QSqlRecord>

namespace bands {

namespace {

QStringList namesOf(const QSqlRecord& record)
{
    QStringList names;
    names.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
    return names;
}

} // namespace

void RowSource::take(Row& row)
{
    const size_t width = row.width() ? row.width() : size_t(columns().size());
    row.setValues(width, [this](int column) { return value(column); });
}

MemoryRows& MemoryRows::add(std::vector<QVariant> row)
{
    row.resize(size_t(m_columns.size()));
    m_rows.push_back(std::move(row));
    return *this;
}

bool MemoryRows::next()
{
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

QueryRows::QueryRows(db::Database& db, std::unique_ptr<db::Query> query, Reading reading)
    : m_db(db), m_query(std::move(query)), m_reading(reading)
{
}

QueryRows::~QueryRows() = default;

bool QueryRows::startAhead() const
{
    if (m_reading != Reading::Streamed || !db::ReadAhead::possible(m_db))
        return false;
    m_ahead = std::make_unique<db::ReadAhead>(m_db, *m_query);
    return true;
}

void QueryRows::start()
{
    if (!m_buffer && !m_ahead && !m_query->raw().isActive())
        startAhead();
}

bool QueryRows::waiting()
{
    return m_ahead && m_ahead->waiting();
}

void QueryRows::open() const
{
    if (m_buffer || m_ahead || m_query->raw().isActive())
        return;
    if (startAhead())
        return;
    m_query->exec();
    if (m_reading == Reading::Streamed)
        return;
    const QStringList names = namesOf(m_query->raw().record());
    auto buffer = std::make_unique<MemoryRows>(names);
    while (fetch()) {
        std::vector<QVariant> row(size_t(names.size()));
        for (int i = 0; i < names.size(); ++i)
            row[size_t(i)] = m_query->raw().value(i);
        buffer->add(std::move(row));
    }
    m_query->close();
    m_buffer = std::move(buffer);
}

bool QueryRows::fetch() const
{
    return m_query->next();
}

QStringList QueryRows::columns() const
{
    open();
    if (m_ahead)
        return m_ahead->columns();
    return m_buffer ? m_buffer->columns() : namesOf(m_query->raw().record());
}

bool QueryRows::next()
{
    open();
    if (m_ahead)
        return m_ahead->next();
    return m_buffer ? m_buffer->next() : fetch();
}

QVariant QueryRows::value(int column) const
{
    if (m_ahead)
        return m_ahead->value(column);
    return m_buffer ? m_buffer->value(column) : m_query->raw().value(column);
}

void QueryRows::take(Row& row)
{
    if (!m_ahead) {
        RowSource::take(row);
        return;
    }
    row.setCells(m_ahead->batch(), m_ahead->row());
}

void Row::setValues(size_t columns, const std::function<QVariant(int)>& value)
{
    m_batch.reset();
    m_cells = nullptr;
    m_width = columns;
    m_values.resize(columns);
    for (size_t i = 0; i < columns; ++i)
        m_values[i] = value(int(i));
}

void Row::setCells(std::shared_ptr<const db::RowBatch> batch, size_t row)
{
    m_batch = std::move(batch);
    m_width = m_batch->width;
    m_cells = &m_batch->cells[row * m_width];
    // The values made for the row before are made again when asked for.
    if (++m_generation == 0) {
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
    if (it != m_index->constEnd())
        return *it;
    return m_index->value(name.toUpper(), -1);
}

const db::Cell* Row::cell(int column) const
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
    if (m_cells && m_madeFor[size_t(column)] != m_generation) {
        m_values[size_t(column)] = m_batch->variant(m_cells[column]);
        m_madeFor[size_t(column)] = m_generation;
    }
    return m_values[size_t(column)];
}

QString Row::text(int column) const
{
    if (const db::Cell* c = cell(column)) {
        if (c->kind == db::Cell::Kind::Text) {
            QStringView t = m_batch->text(*c);
            while (!t.isEmpty() && t.back() == u' ')
                t.chop(1);
            return t.toString();
        }
        if (c->kind == db::Cell::Kind::Null)
            return {};
    }
    return db::withoutPadding(db::textOf(value(column)));
}

QStringView Row::textView(int column, QString& keep) const
{
    if (const db::Cell* c = cell(column)) {
        if (c->kind == db::Cell::Kind::Text) {
            QStringView t = m_batch->text(*c);
            while (!t.isEmpty() && t.back() == u' ')
                t.chop(1);
            return t;
        }
    }
    keep = text(column);
    return keep;
}

db::Fixed Row::fixed(int column) const
{
    if (const db::Cell* c = cell(column))
        return m_batch->fixedOf(*c);
    return db::fixedOf(value(column));
}

QDate Row::date(int column) const
{
    if (const db::Cell* c = cell(column))
        return m_batch->dateOf(*c);
    return db::dateOf(value(column));
}

} // namespace bands
