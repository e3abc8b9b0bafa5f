#pragma once

#include "platform/db/Row.h"

#include <QHash>
#include <QStringList>

#include <deque>
#include <memory>

namespace db {

class Database;
class NativeRows;
class Query;
class ReadAhead;

// The rows of a statement, read forward once: the one way the program reads
// rows it goes through. The statement is a Query as the program wrote it,
// prepared and bound but not executed; its columns are found once by name
// and then read by their place, each value straight from the database
// library's cells (db::Row), with no QVariant made for it unless asked for.
//
// Where the rows are read:
// - InPlace: on the statement's own connection, as they are gone through, so
//   that they see its open transaction. On PostgreSQL the connection takes one
//   statement at a time: another statement run there meanwhile has the rest of
//   the rows read first and held, so nothing is lost.
// - Ahead: a batch ahead on a second connection in a thread of its own
//   (db::ReadAhead), which also leaves the first one free; in place where no
//   second connection can read (a transaction is open, the run's moment has
//   none free, the driver is not one the program reads directly).
// - Held: every row read when the statement runs, and held; for short
//   readings whose caller runs other statements while it goes through them.
// A failure reading a row throws db::Error, so that nothing ends early as if
// the rows had.
class Rows
{
public:
    enum class Reading
    {
        InPlace,
        Ahead,
        Held
    };

    explicit Rows(Query& query, Reading reading = Reading::InPlace);
    // The same, keeping the statement while its rows are read.
    explicit Rows(std::unique_ptr<Query> query, Reading reading = Reading::InPlace);
    ~Rows();
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    // Runs the statement, when not yet; throws db::Error when it fails.
    const QStringList& columns();
    // The place of a column by its name in any case, -1 when the statement
    // has no such column.
    int column(const QString& name);
    // The same, for a column the caller cannot do without: throws db::Error
    // naming it when the statement has none.
    int at(const QString& name);

    // Moves to the next row; false after the last one.
    bool next();
    // The current row, valid until the next call of next().
    const Row& row() const { return m_row; }
    // The current row into `row`, which keeps it past next().
    void take(Row& row) const;

    // The current row's values by column place (see db::Row).
    QString text(int column) const { return m_row.text(column); } // NULL reads as ""; no padding
    QStringView textView(int column, QString& keep) const { return m_row.textView(column, keep); }
    Fixed fixed(int column) const { return m_row.fixed(column); }   // NULL reads as zero
    QDate date(int column) const { return m_row.date(column); }     // NULL or '' reads as an invalid date
    int integer(int column) const { return m_row.integer(column); } // NULL reads as zero
    bool isNull(int column) const { return m_row.isNull(column); }
    QVariant value(int column) const { return m_row.value(column); }

    // Starts reading rows read ahead, so that columns() and next() wait only
    // until they are there; nothing for the other readings.
    void start();
    // Whether columns() or next() would now wait for rows being read ahead.
    bool waiting();

    // For the connection: reads the rest of the rows read in place before
    // another statement runs on it.
    void settle();

private:
    void open();
    void index();
    bool nextInPlace();
    // The statement read in place has handed out its last row.
    void endNative();
    std::shared_ptr<RowBatch> freshBatch();

    Database& m_db;
    std::unique_ptr<Query> m_own;
    Query& m_query;
    Reading m_reading;
    bool m_opened = false;
    QStringList m_columns;
    QHash<QString, int> m_index; // names in capitals
    Row m_row;

    // Read in place, straight from the database library.
    std::unique_ptr<NativeRows> m_native; // while it has rows to hand out
    std::deque<std::shared_ptr<RowBatch>> m_held; // read and not gone through
    std::shared_ptr<RowBatch> m_batch;
    size_t m_at = 0;
    bool m_streaming = false; // the connection knows it must settle this

    // Read through the driver's own statement; Held, its rows read whole.
    bool m_driver = false;
    std::deque<std::vector<QVariant>> m_heldValues;

    // Declared last, so that its thread has stopped before the statement it
    // reads goes.
    std::unique_ptr<ReadAhead> m_ahead;
};

} // namespace db
