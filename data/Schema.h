#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace data {

struct Column
{
    const char* name;
    db::ColumnType type;
    int width = 0; // characters, for Char columns
    bool notNull = false;
};

struct Index
{
    const char* name;
    std::vector<const char*> columns;
    bool unique = false;
};

struct Table
{
    const char* name;
    std::vector<Column> columns;
    std::vector<const char*> primaryKey; // empty: no primary key
    std::vector<Index> indexes;
    bool sibling = false; // owned by a sibling module; we only read (or, for batteries, update) it
    // Percent of each page filled by inserts where the server lets it be set
    // (0: the server's own). Rows updated all day keep room beside them.
    int fillFactor = 0;
};

// Every table the program writes or reads, described once.
const std::vector<Table>& tables();
const Table* findTable(const QString& name);
// The width in characters of a text column of a described table; 0 when the
// table or the column is not described.
int columnWidth(const QString& table, const QString& column);

// CREATE TABLE and CREATE INDEX statements of one table for a server.
QStringList createStatements(const Table& table, const db::Dialect& dialect);

// Creates every table and index that does not exist yet.
void createSchema(db::Database& db);

} // namespace data
