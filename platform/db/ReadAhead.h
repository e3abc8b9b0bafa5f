#pragma once

#include "platform/db/Database.h"
#include "platform/db/ReadingConnection.h"
#include "platform/db/RowBatch.h"

#include <QStringList>
#include <QVariant>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace db {

class NativeRows;

// The rows of a statement read a batch ahead, on a connection of their own
// in a thread of their own: a long report lays out or writes one batch while
// the server steps through the next, instead of waiting for each row in turn.
// The values come straight from the database library into batches of cells
// (db::RowBatch), with no object of their own to make or free.
// The second connection sees what is committed, like any other workstation:
// not the open transaction of the first, so a statement that must see it is
// read on its own connection (possible() says when). In a report run's moment
// the connection is one of the moment's, and reads that.
class ReadAhead
{
public:
    // Whether a second connection can read the rows of a statement of `db`
    // (db::canReadBeside) straight from its database library.
    static bool possible(const Database& db);

    // Starts reading the rows of `query` (prepared and bound, not executed;
    // the caller leaves it untouched while the rows are read). Throws
    // db::Error when possible() is false.
    ReadAhead(const Database& db, const Query& query);
    // Stops the reading and waits for its thread: at most until the server
    // hands out the row it is working on.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The statement's column names; waits until it has run. Throws db::Error
    // when the connection or the statement failed.
    const QStringList& columns();
    // Moves to the next row; false after the last one. A failure reading the
    // rows throws db::Error once the rows read before it have been taken.
    bool next();
    // The batch that holds the current row, and the row's place in it. A
    // holder of the batch keeps it; the reading makes new ones meanwhile.
    const std::shared_ptr<const RowBatch>& batch() const { return m_batch; }
    size_t row() const { return m_row; }
    // The current row's value of a column by its place in columns(), as the
    // driver would have given it.
    QVariant value(int column) const;
    // Whether columns() or next() would now wait for the reading: the
    // statement has not handed out its first batch, or the rows taken so far
    // are used up and the next batch is not read yet.
    bool waiting();

private:
    using Batch = std::shared_ptr<RowBatch>;

    void read(Database* db, const QString& error);
    // Hands a batch to the reader, waiting while the queue is full; false
    // once the reading is to stop.
    bool hand(Batch batch);
    // A spent batch that nobody holds any more, emptied for reuse, or a new
    // one.
    Batch reuse();
    void fail(const QString& message);

    const Query& m_source;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_queue;
    // Batches taken, handed back so that the reading thread reuses their
    // room once no row holds them.
    std::vector<std::shared_ptr<const RowBatch>> m_spent;
    bool m_stop = false;
    bool m_started = false;
    // The rows being read, while the reading thread has them: a stop
    // interrupts the statement, so that the thread never keeps the caller
    // waiting for the server (a sort of every row before the first one).
    NativeRows* m_rows = nullptr;
    bool m_finished = false; // the reading thread is done
    QStringList m_columns;
    std::optional<QString> m_startError;

    // The caller's side of the rows.
    std::shared_ptr<const RowBatch> m_batch;
    size_t m_row = 0;
    size_t m_width = 0;
    bool m_ended = false;

    // Declared last: it is handed back once the reading is done.
    std::shared_ptr<ReadingConnection> m_reader;
};

} // namespace db
