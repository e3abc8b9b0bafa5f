#pragma once

// Faults in the middle of reading a statement's rows, as a server lost while
// a report reads would give, for any read path:
//
//   testing::ReadFault fault(MenuPrinc->db, m_tdb.settings(), QStringLiteral("FROM PNEPNEU"));
//   ... run the report, the loader ...
//   QVERIFY(fault.happened());
//
// On SQLite the statement whose text holds the given words is interrupted
// after it handed over `rows` rows. On PostgreSQL a thread of its own ends the
// session from a second connection once its server process waits for the
// program to take more rows, or is caught (stopped, on this machine) running
// the statement after it sent the first rows: some rows have been read and
// more, or the end of the result, were still to come. The server does not
// show which statement runs, so the rows must come from the only big one.
// The program carries no seam for either.

#include "platform/db/Database.h"

#include <QString>
#include <atomic>
#include <thread>

namespace testing {

class ReadFault
{
public:
    // The reads of `db`; `settings` open a second connection to its database.
    ReadFault(db::Database& db, const db::ConnectionSettings& settings, const QString& statementPart,
              int rows = 100);
    ~ReadFault();
    ReadFault(const ReadFault&) = delete;
    ReadFault& operator=(const ReadFault&) = delete;

    // Whether the read was cut; on PostgreSQL it waits up to two seconds for
    // the session to be ended.
    bool happened();

    // Called by the SQLite trace: one more row of a statement.
    void rowOf(const char* sql);

private:
    void watch(const db::ConnectionSettings& settings, int backend);

    db::Database& m_db;
    QByteArray m_part;
    int m_rows;
    int m_seen = 0;
    std::atomic<bool> m_happened{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Copies the row of `table` whose `key` (a seven-character code) is `from`
// `copies` times, the copies numbered 1000001 on: rows enough for a read to
// outlast the connection's buffers.
void copyRow(db::Database& db, const QString& table, const QString& key, const QString& from, int copies);

// The server process of a PostgreSQL session.
int backendOf(db::Database& db);

// Stops the server process of a PostgreSQL session, as a server that no longer
// answers, and lets it go on again when the object goes away (also when the
// test fails). False from stop() when the server runs elsewhere or may not be
// signalled by this process.
class StoppedBackend
{
public:
    StoppedBackend() = default;
    ~StoppedBackend() { resume(); }
    StoppedBackend(const StoppedBackend&) = delete;
    StoppedBackend& operator=(const StoppedBackend&) = delete;
    bool stop(int backend);
    void resume();

private:
    std::atomic<int> m_backend{0}; // resumed from a thread of the test too
};

} // namespace testing
