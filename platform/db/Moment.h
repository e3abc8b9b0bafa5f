#pragma once

#include <memory>

namespace db {

class Database;
class ReadingConnection;

// One committed state of the database that every statement of a report run
// reads, while it lives: the detail, the summaries, the sub-reports of a
// composite, the registers read for the run and the rows read ahead on
// second connections. Others go on posting meanwhile; the run sees none of
// it, so its totals equal its lines.
//
// On a server the run's connection opens a REPEATABLE READ transaction whose
// snapshot every second connection of the run takes as its own. An embedded
// file has no snapshot to hand over: its second connections are opened with
// the moment and begin their read transactions with the run's connection,
// while another connection holds off the writers for that instant; a run
// that needs more of them than were opened reads the rest on its own
// connection, in the same moment.
//
// Nothing is done on a connection in a transaction (the run then reads the
// transaction's own state, on that connection alone) or in a moment already
// (the outer run's holds). Nothing writes inside a moment.
class Moment
{
public:
    explicit Moment(Database& db);
    // Ends the moment; a second connection still lent ends its own when it
    // is handed back.
    ~Moment();
    Moment(const Moment&) = delete;
    Moment& operator=(const Moment&) = delete;

    // Whether this object opened the moment the connection reads.
    bool isOpen() const { return m_open; }

    // Whether lend() would give a connection now.
    bool canLend() const;
    // A second connection that reads this moment, lent to one reader until
    // the pointer goes; none when no more can join it.
    std::shared_ptr<ReadingConnection> lend();

private:
    struct Pool;
    void openFile();
    void openServer();

    Database& m_db;
    bool m_open = false;
    unsigned long long m_session = 0;
    std::shared_ptr<Pool> m_pool;
};

// The moment a run has open on `db`, if any.
Moment* momentOf(const Database& db);
// Whether the statements of `db` read one moment: a run's own connection
// while it has one open, or a second connection that joined it.
bool readsMoment(const Database& db);

// Whether a second connection can read beside `db`: a database file or a
// PostgreSQL server, no transaction open on it and, in a run's moment, one of
// the moment's connections free.
bool canReadBeside(const Database& db);
// A second connection for reading beside `db`: one of its moment's when a run
// has one open, a new one otherwise; none when canReadBeside() is false.
// The second connection is kept open for the next runs once read.
std::shared_ptr<ReadingConnection> readingBeside(const Database& db);
// Closes the second connections kept for `db`, as it closes.
void dropKeptReaders(const Database& db);

} // namespace db
