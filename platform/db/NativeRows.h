#pragma once

#include "platform/db/Database.h"
#include "platform/db/RowBatch.h"

#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace db {

class Database;
class Query;

// A statement with the server's "$1", "$2"... in place of its "?" marks
// outside quotes, as libpq takes it.
QByteArray numberedPlaceholders(const QString& marked);

// The values bound to a Query as libpq takes them: each in the text the
// program's driver sends for it (the server infers its type from where it
// stands, as for the driver's prepared statements), bytes as they are, a
// NULL as none.
struct ServerParameters
{
    explicit ServerParameters(const std::vector<QVariant>& values);
    int count() const { return int(pointers.size()); }

    std::vector<QByteArray> texts;
    std::vector<const char*> pointers;
    std::vector<int> lengths;
    std::vector<int> formats;
};

// The rows of a statement read straight from the database library of an
// open connection, into batches of cells: no value is made a QVariant on the
// way. The statement is the one a Query holds, with the values bound to it;
// it runs on `db`, which must stay open and unused by anything else while the
// rows are read. SQLite and PostgreSQL connections only.
class NativeRows
{
public:
    virtual ~NativeRows() = default;

    // Whether `db` can have its rows read this way.
    static bool possible(const Database& db);
    // The statement of `query` on `db`, to be run by run(); throws db::Error
    // when it cannot be prepared.
    static std::unique_ptr<NativeRows> open(Database& db, const Query& query);

    // Runs the statement up to its first row, which tells the columns (the
    // server may work through every row first); throws db::Error when it
    // fails, and when interrupt() gave it up meanwhile.
    virtual void run() = 0;

    const QStringList& columns() const { return m_columns; }
    // Adds up to `rows` rows to `batch` (its width set to the columns');
    // false once the last row has been added. A failure reading the rows
    // throws db::Error.
    virtual bool fill(RowBatch& batch, size_t rows) = 0;
    // Asks the database to give up the statement: a run() or fill() waiting
    // for it returns with an error. The one call that may come from another
    // thread.
    virtual void interrupt() = 0;

protected:
    QStringList m_columns;
};

// Lets go the statement kept prepared on the server for a Query, if any, on
// its connection while the session it was prepared in lasts; never throws.
void closeServerStatement(Database& db, Query::ServerStatement& statement);

} // namespace db
