#pragma once

#include "platform/db/Fixed.h"
#include "platform/db/Row.h"
#include "platform/db/Rows.h"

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
} // namespace db

namespace bands {

// A row as the bands and their handlers see it.
using Row = db::Row;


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

// The rows of a statement of the program's database layer (db::Rows).
// Streamed rows are read forward once as the server hands them out, a batch
// ahead on a second connection where one can read (which leaves the first
// free for the handlers' look-ups), in place otherwise; a layout whose
// handlers must see the open transaction's own rows while it goes through
// them takes them Buffered: read whole when the statement runs. A failure
// reading a row throws db::Error.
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
    // The statement's connection is the query's own.
    mutable db::Rows m_rows;
};

} // namespace bands
