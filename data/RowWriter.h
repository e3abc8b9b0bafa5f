#pragma once

#include "data/Schema.h"
#include "platform/db/Database.h"

#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

namespace data {

// Inserts rows into one described table. Values come in the table's column
// order and are bound by each column's type (a null QVariant binds NULL; an
// invalid QDate binds NULL). The statement is prepared once; on servers where
// a round trip costs more than a row it carries several rows at a time.
class RowWriter
{
public:
    RowWriter(db::Database& db, const QString& table);
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    void add(const QVariantList& values);
    // Writes the rows still waiting; call before commit.
    void flush();

private:
    QString insertStatement(size_t rows) const;
    void write(db::Query& query, size_t first, size_t count);

    db::Database& m_db;
    const Table& m_table;
    size_t m_rowsPerStatement;
    std::vector<QString> m_names; // parameters, row by row
    std::vector<QVariantList> m_pending;
    std::unique_ptr<db::Query> m_batch;
    std::unique_ptr<db::Query> m_single;
};

// One row, written at once.
void insertRow(db::Database& db, const QString& table, const QVariantList& values);

} // namespace data
