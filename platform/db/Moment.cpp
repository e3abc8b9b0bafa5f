#include "platform/db/Moment.h"

#include "platform/db/Database.h"
#include "platform/db/ReadingConnection.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <QHash>
#include <QSet>

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace db {

namespace {

// The moments open, by the run's connection, and the second connections
// that joined one.
std::mutex registryMutex;
QHash<const Database*, Moment*> openMoments;
QSet<const Database*> joinedConnections;

void join(Database& db)
{
    std::lock_guard lock(registryMutex);
    joinedConnections.insert(&db);
}

void leave(Database& db)
{
    std::lock_guard lock(registryMutex);
    joinedConnections.remove(&db);
}

// The second connections an embedded file's moment opens: enough for a
// composite's detail and summary read ahead side by side, or a sheet's
// blocks beside its rows.
constexpr int fileReaders = 2;

// How long the writers may be held off while the moment's connections begin
// their reads, at most: what a workstation waits for another's commit.
constexpr int writerWaitMs = 10000;

// A file's read transaction begins with its first read.
void beginFileRead(Database& db)
{
    db.exec(QStringLiteral("BEGIN"));
    try {
        db.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    } catch (const Error&) {
        try {
            db.exec(QStringLiteral("ROLLBACK"));
        } catch (const Error&) {
        }
        throw;
    }
}

// Holds off the writers of a database file while it lives, so that the
// connections that begin their reads meanwhile read the same state.
class WriterHold
{
public:
    explicit WriterHold(const QString& file)
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return;
        sqlite3_busy_timeout(m_handle, writerWaitMs);
        m_held = sqlite3_exec(m_handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriterHold()
    {
        if (m_held)
            sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_handle);
    }
    WriterHold(const WriterHold&) = delete;
    WriterHold& operator=(const WriterHold&) = delete;
    bool held() const { return m_held; }

private:
    sqlite3* m_handle = nullptr;
    bool m_held = false;
};

bool fileReadable(const ConnectionSettings& s)
{
    return !s.database.isEmpty() && s.database != QLatin1String(":memory:") && QFileInfo::exists(s.database);
}

// ---- Second connections kept open between runs ----
//
// Opening a connection costs a server a new session (its process, the
// password's check, the session's settings), which a short report would
// otherwise pay at each run: the second connections of a program's
// connection are kept open, a few of them, for its next runs, and closed
// with it.
constexpr size_t keptReaders = 2;

struct KeptReader
{
    ConnectionSettings settings;
    std::unique_ptr<ReadingConnection> reader;
};
// By the program's connection, while it is open; under registryMutex.
std::map<const Database*, std::vector<KeptReader>> keptReaders_;

bool sameDatabase(const ConnectionSettings& a, const ConnectionSettings& b)
{
    return a.provider == b.provider && a.host == b.host && a.port == b.port && a.database == b.database &&
           a.user == b.user && a.password == b.password;
}

// A kept connection to the database of `db` that answers, if any.
std::unique_ptr<ReadingConnection> takeKept(const Database& db)
{
    const ConnectionSettings settings = db.readerSettings();
    for (;;) {
        std::unique_ptr<ReadingConnection> reader;
        {
            std::lock_guard lock(registryMutex);
            std::vector<KeptReader>& kept = keptReaders_[&db];
            while (!kept.empty() && !reader) {
                KeptReader k = std::move(kept.back());
                kept.pop_back();
                if (sameDatabase(k.settings, settings))
                    reader = std::move(k.reader);
            }
        }
        if (!reader)
            return nullptr;
        // A server may have dropped a session left idle: it is let go, and
        // the next one is tried.
        if (settings.provider != Provider::PostgreSQL ||
            reader->run([](Database& reader) { reader.exec(QStringLiteral("SELECT 1")); }).isEmpty())
            return reader;
    }
}

// Keeps a second connection of `db`, no longer read, for its next runs; one
// the program's connection does not take (closed meanwhile, enough kept) is
// closed.
void keep(const Database* db, const ConnectionSettings& settings, std::unique_ptr<ReadingConnection> reader)
{
    // A read that failed may have left its transaction open.
    if (settings.provider == Provider::PostgreSQL &&
        !reader->run([](Database& reader) { reader.exec(QStringLiteral("ROLLBACK")); }).isEmpty())
        return;
    std::lock_guard lock(registryMutex);
    const auto kept = keptReaders_.find(db);
    if (kept == keptReaders_.end() || kept->second.size() >= keptReaders)
        return; // closed as `reader` goes, after the lock
    kept->second.push_back({settings, std::move(reader)});
}

// Ends a second connection's reading of a moment: it reads what is
// committed again.
void endMomentRead(Database& reader)
{
    if (!readsMoment(reader))
        return;
    leave(reader);
    try {
        reader.exec(QStringLiteral("COMMIT"));
    } catch (const Error&) {
    }
}

} // namespace

void dropKeptReaders(const Database& db)
{
    std::vector<KeptReader> kept;
    {
        std::lock_guard lock(registryMutex);
        const auto it = keptReaders_.find(&db);
        if (it == keptReaders_.end())
            return;
        kept = std::move(it->second);
        keptReaders_.erase(it);
    }
    // Each waits for its thread, outside the lock.
}

struct Moment::Pool
{
    std::mutex mutex;
    std::vector<std::unique_ptr<ReadingConnection>> idle;
    // Those lent: a holder may keep one past the run (a resident layout
    // keeps its rows), and its reading of the moment ends with the run.
    QSet<ReadingConnection*> lent;
    bool ended = false;
    // A server's moment makes new connections as they are asked for; a
    // file's has those it opened.
    bool grows = false;
    const Database* owner = nullptr;
    ConnectionSettings settings;
    QString snapshot; // the server's name of the run's snapshot
};

Moment::Moment(Database& db) : m_db(db)
{
    if (!db.isOpen() || db.inTransaction() || readsMoment(db))
        return;
    switch (db.provider()) {
    case Provider::SQLite:
        openFile();
        break;
    case Provider::PostgreSQL:
        openServer();
        break;
    case Provider::SqlServer:
    case Provider::Oracle:
        return;
    }
    if (!m_open)
        return;
    m_session = db.session();
    std::lock_guard lock(registryMutex);
    openMoments.insert(&db, this);
}

void Moment::openFile()
{
    auto pool = std::make_shared<Pool>();
    pool->owner = &m_db;
    pool->settings = m_db.readerSettings();
    if (!fileReadable(pool->settings)) {
        beginFileRead(m_db);
        m_open = true;
        m_pool = std::move(pool);
        return;
    }
    const WriterHold hold(pool->settings.database);
    beginFileRead(m_db);
    m_open = true;
    m_pool = pool;
    // Without the writers held off, the run reads on its own connection
    // alone: another connection could begin after a commit.
    if (!hold.held())
        return;
    const auto joinFile = [](Database& reader) {
        beginFileRead(reader);
        join(reader);
    };
    std::vector<std::unique_ptr<ReadingConnection>> kept;
    while (kept.size() < size_t(fileReaders)) {
        std::unique_ptr<ReadingConnection> reader = takeKept(m_db);
        if (!reader)
            break;
        kept.push_back(std::move(reader));
    }
    std::vector<std::unique_ptr<ReadingConnection>> opened;
    for (size_t i = kept.size(); i < size_t(fileReaders); ++i)
        opened.push_back(std::make_unique<ReadingConnection>(pool->settings, joinFile, leave));
    // Opened side by side, each waited for before the writers go on.
    for (auto& reader : kept) {
        if (reader->run(joinFile).isEmpty())
            pool->idle.push_back(std::move(reader));
    }
    for (auto& reader : opened) {
        if (reader->open().isEmpty())
            pool->idle.push_back(std::move(reader));
    }
}

void Moment::openServer()
{
    m_db.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ"));
    QString snapshot;
    try {
        Query q(m_db, QStringLiteral("SELECT pg_export_snapshot() AS SNAPSHOT"));
        q.exec();
        if (q.next())
            snapshot = q.text(QStringLiteral("SNAPSHOT"));
    } catch (const Error&) {
        m_db.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    m_open = true;
    auto pool = std::make_shared<Pool>();
    pool->owner = &m_db;
    pool->settings = m_db.readerSettings();
    // The server's own name for it; anything else is not handed on.
    static const QRegularExpression name(QStringLiteral("^[0-9A-Fa-f-]+$"));
    pool->grows = name.match(snapshot).hasMatch();
    pool->snapshot = snapshot;
    m_pool = std::move(pool);
}

Moment::~Moment()
{
    if (!m_open)
        return;
    // Closed outside the lock: each waits for its thread.
    std::vector<std::unique_ptr<ReadingConnection>> idle;
    {
        std::lock_guard lock(m_pool->mutex);
        m_pool->ended = true;
        idle.swap(m_pool->idle);
        for (ReadingConnection* reader : std::as_const(m_pool->lent)) {
            reader->queue([](Database* db, const QString&) {
                if (db)
                    endMomentRead(*db);
            });
        }
    }
    // Those not lent read what is committed again, kept for the next runs.
    for (auto& reader : idle) {
        if (reader->run(endMomentRead).isEmpty())
            keep(m_pool->owner, m_pool->settings, std::move(reader));
    }
    idle.clear();
    {
        std::lock_guard lock(registryMutex);
        openMoments.remove(&m_db);
    }
    // A connection lost and opened again meanwhile has no moment to end.
    if (!m_db.isOpen() || m_db.session() != m_session)
        return;
    try {
        m_db.exec(QStringLiteral("COMMIT"));
    } catch (const Error&) {
        try {
            m_db.exec(QStringLiteral("ROLLBACK"));
        } catch (const Error&) {
        }
    }
}

bool Moment::canLend() const
{
    std::lock_guard lock(m_pool->mutex);
    return !m_pool->ended && (m_pool->grows || !m_pool->idle.empty());
}

std::shared_ptr<ReadingConnection> Moment::lend()
{
    std::unique_ptr<ReadingConnection> reader;
    {
        std::lock_guard lock(m_pool->mutex);
        if (m_pool->ended)
            return nullptr;
        if (!m_pool->idle.empty()) {
            reader = std::move(m_pool->idle.back());
            m_pool->idle.pop_back();
        } else if (!m_pool->grows) {
            return nullptr;
        }
    }
    if (!reader) {
        const auto joinServer = [snapshot = m_pool->snapshot](Database& db) {
            db.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
            db.exec(QStringLiteral("SET TRANSACTION SNAPSHOT '%1'").arg(snapshot));
            join(db);
        };
        reader = takeKept(m_db);
        if (reader && !reader->run(joinServer).isEmpty())
            reader.reset();
        if (!reader)
            reader = std::make_unique<ReadingConnection>(m_pool->settings, joinServer, leave);
    }
    {
        std::lock_guard lock(m_pool->mutex);
        m_pool->lent.insert(reader.get());
    }
    // Handed back to the moment while it lasts, settled first; closed after.
    return std::shared_ptr<ReadingConnection>(reader.release(), [pool = m_pool](ReadingConnection* lent) {
        lent->settle();
        std::unique_ptr<ReadingConnection> back(lent);
        {
            std::lock_guard lock(pool->mutex);
            pool->lent.remove(lent);
            if (!pool->ended) {
                pool->idle.push_back(std::move(back));
                return;
            }
        }
        // Kept past its run: it reads what is committed again.
        if (back->run(endMomentRead).isEmpty())
            keep(pool->owner, pool->settings, std::move(back));
    });
}

Moment* momentOf(const Database& db)
{
    std::lock_guard lock(registryMutex);
    return openMoments.value(&db);
}

bool readsMoment(const Database& db)
{
    std::lock_guard lock(registryMutex);
    return openMoments.contains(&db) || joinedConnections.contains(&db);
}

bool canReadBeside(const Database& db)
{
    if (!db.isOpen() || db.inTransaction())
        return false;
    const ConnectionSettings s = db.readerSettings();
    switch (s.provider) {
    case Provider::SQLite:
        if (!fileReadable(s))
            return false;
        break;
    case Provider::PostgreSQL:
        break;
    case Provider::SqlServer:
    case Provider::Oracle:
        return false;
    }
    Moment* moment = momentOf(db);
    return !moment || moment->canLend();
}

std::shared_ptr<ReadingConnection> readingBeside(const Database& db)
{
    if (!canReadBeside(db))
        return nullptr;
    if (Moment* moment = momentOf(db))
        return moment->lend();
    std::unique_ptr<ReadingConnection> reader = takeKept(db);
    const ConnectionSettings settings = db.readerSettings();
    if (!reader)
        reader = std::make_unique<ReadingConnection>(settings);
    return std::shared_ptr<ReadingConnection>(reader.release(), [owner = &db, settings](ReadingConnection* lent) {
        lent->settle();
        keep(owner, settings, std::unique_ptr<ReadingConnection>(lent));
    });
}

} // namespace db
