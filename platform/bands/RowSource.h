#pragma once

#include "platform/db/Fixed.h"
#include "platform/db/RowBatch.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace db {
class Database;
class Query;
class ReadAhead;
} // namespace db

namespace bands {

class Row;

// The rows a report lays out, read forward once, one at a time. A long
// listing never holds its rows in memory.
class RowSource
{
public:
    virtual ~RowSource() = default;
    // The column names, in the order value() numbers them.
    virtual QStringList columns() const = 0;
    // Moves to the next row; false after the last one.
    virtual bool next() = 0;
    // The current row's value of a column, by its place in columns().
    virtual QVariant value(int column) const = 0;
    // The current row into `row`, whose columns are set: read once a row.
    virtual void take(Row& row);
    // Starts reading rows that come from elsewhere (a statement read ahead),
    // so that columns() and next() wait only until they are there.
    virtual void start() {}
    // Whether columns() or next() would now wait for rows still being read.
    virtual bool waiting() { return false; }
};

// Rows held in memory: for reports built from computed rows, and for tests.
class MemoryRows : public RowSource
{
public:
    explicit MemoryRows(QStringList columns) : m_columns(std::move(columns)) {}
    MemoryRows& add(std::vector<QVariant> row);

    QStringList columns() const override { return m_columns; }
    bool next() override;
    QVariant value(int column) const override;

private:
    QStringList m_columns;
    std::vector<std::vector<QVariant>> m_rows;
    qsizetype m_current = -1;
};

// The rows of a statement of the program's database layer. Streamed rows are
// read forward-only as the server hands them out, so a long listing never
// holds them; but on PostgreSQL another statement run on the connection
// while they stream (a handler's look-up) discards the rest of them, which
// next() reports as a db::Error. A layout whose handlers read the database
// takes its rows Buffered: read whole when the statement is executed.
//
// A statement not yet executed is executed when its columns or its first row
// are asked for; a failure reading a row throws db::Error. Outside a
// transaction, streamed rows are read ahead on a second connection (see
// db::ReadAhead), which also leaves the first free for the handlers.
class QueryRows : public RowSource
{
public:
    enum class Reading
    {
        Streamed,
        Buffered
    };
    QueryRows(db::Database& db, std::unique_ptr<db::Query> query, Reading reading = Reading::Streamed);
    ~QueryRows() override;

    QStringList columns() const override;
    bool next() override;
    QVariant value(int column) const override;
    void take(Row& row) override;
    void start() override;
    bool waiting() override;

private:
    void open() const;
    // Starts the read ahead where it can run; false where the statement is
    // read here.
    bool startAhead() const;
    bool fetch() const;

    db::Database& m_db;
    std::unique_ptr<db::Query> m_query;
    Reading m_reading;
    mutable std::unique_ptr<MemoryRows> m_buffer;
    // Declared last, so that its thread has stopped before the statement it
    // reads goes.
    mutable std::unique_ptr<db::ReadAhead> m_ahead;
};

// A row as the bands and their handlers see it: a copy of the current row of
// the source, so that a group footer still sees the last row of its group
// after the source has moved past it. A row read ahead from the database
// keeps the batch of cells it stands in, and makes a value a QVariant only
// when a handler asks for it.
class Row
{
public:
    Row() = default;

    // False before the first row and on an empty report.
    bool isValid() const { return m_batch || !m_values.empty(); }
    // The place of a column (any case), -1 when the rows have no such column.
    int column(const QString& name) const;
    // A null value for a column the rows do not have.
    const QVariant& value(int column) const;
    const QVariant& value(const QString& name) const { return value(column(name)); }
    // The text without the padding of fixed-width columns; NULL reads as "".
    QString text(const QString& name) const { return text(column(name)); }
    QString text(int column) const;
    // The same seen where the row holds it, or in `keep` for a value that is
    // not a text cell; valid while the row and `keep` are.
    QStringView textView(int column, QString& keep) const;
    db::Fixed fixed(const QString& name) const { return fixed(column(name)); } // NULL reads as zero
    db::Fixed fixed(int column) const;
    QDate date(const QString& name) const { return date(column(name)); } // NULL or '' reads as an invalid date
    QDate date(int column) const;

    // The cell of a column of a row read ahead, and its batch; null for
    // other rows and for a column the rows do not have.
    const db::Cell* cell(int column) const;
    const db::RowBatch* batch() const { return m_batch.get(); }

    // For the sources: the row's values, one a column, or its place among
    // the cells of a batch.
    void setValues(size_t columns, const std::function<QVariant(int)>& value);
    void setCells(std::shared_ptr<const db::RowBatch> batch, size_t row);
    size_t width() const { return m_width; }

private:
    friend class Layout;
    const QHash<QString, int>* m_index = nullptr;
    size_t m_width = 0;
    // The values of a row from memory; of a row of cells, those made so far.
    mutable std::vector<QVariant> m_values;
    std::shared_ptr<const db::RowBatch> m_batch;
    const db::Cell* m_cells = nullptr;
    // Which of m_values were made for the current row of cells.
    mutable std::vector<std::uint32_t> m_madeFor;
    std::uint32_t m_generation = 0;
};

} // namespace bands
