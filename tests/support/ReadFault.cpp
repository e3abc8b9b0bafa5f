/*
 * Breaks a connection while it is handing over rows, and multiplies a row to make results large
 * enough for that. On SQLite a trace callback counts the rows of the chosen statement and
 * interrupts it from within. On PostgreSQL a thread with its own connection watches the server
 * process and terminates it in mid-result. Both ways record success in the flag that happened()
 * returns.
 */
#include "tests/support/ReadFault.h"

#include "data/Schema.h"

#include <QFile>
#include <QSqlDriver>
#include <chrono>
#include <csignal>
#include <sqlite3.h>

namespace testing {

namespace {

sqlite3* sqliteOf(db::Database& db)
{
    const QVariant handle = db.handle().driver()->handle();
    // The driver hands out its native handle in a QVariant, so the type name is checked before the
    // cast; another driver's handle gives null.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

int traced(unsigned type, void* context, void* statement, void*)
{
    // The text passed on is the statement as prepared, with placeholders in place of the bound
    // values, so the part searched for must match that form.
    if (type == SQLITE_TRACE_ROW)
        static_cast<ReadFault*>(context)->rowOf(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
    return 0;
}

} // namespace

void copyRow(db::Database& db, const QString& table, const QString& key, const QString& from, int copies)
{
    QStringList columns;
    QStringList values;
    for (const data::Table& t : data::tables()) {
        if (table.compare(QLatin1String(t.name), Qt::CaseInsensitive) != 0)
            continue;
        for (const data::Column& c : t.columns) {
            const QString name = QLatin1String(c.name);
            columns << name;
            // The copies differ from their source in the key alone: the first gets 1000001, the
            // second 1000002. The keys keep seven digits up to 8999999 copies.
            values << (name.compare(key, Qt::CaseInsensitive) == 0
                           ? QStringLiteral("CAST(1000000 + I AS VARCHAR(7))")
                           : name);
        }
    }
    // The recursion starts from an unconditional 1, so a count of zero still inserts one copy. If
    // no row has the key `from`, nothing is inserted.
    db::Query q(
        db, QStringLiteral("WITH RECURSIVE N (I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :n) "
                           "INSERT INTO %1 (%2) SELECT %3 FROM %1, N WHERE %4 = :from")
                .arg(table, columns.join(QLatin1Char(',')), values.join(QLatin1Char(',')), key));
    q.bind(QStringLiteral("n"), copies).bind(QStringLiteral("from"), from).exec();
}

int backendOf(db::Database& db)
{
    db::Query pid(db, QStringLiteral("SELECT pg_backend_pid() AS PID"));
    pid.exec();
    return pid.next() ? pid.integer(QStringLiteral("PID")) : 0;
}

ReadFault::ReadFault(db::Database& db, const db::ConnectionSettings& settings, const QString& statementPart,
                     int rows)
    : m_db(db), m_part(statementPart.toUtf8()), m_rows(rows)
{
    if (m_db.provider() == db::Provider::PostgreSQL) {
        // Sorted in memory, the only bytes the server process writes are the
        // rows it sends.
        m_db.exec(QStringLiteral("SET work_mem = '512MB'"));
        // The number is asked for here, on the thread that uses this connection, before the
        // watcher starts. The settings are captured by value because the thread outlives the
        // constructor. The statement part and the row count play no role on this path.
        const int backend = backendOf(m_db);
        m_thread = std::thread([this, settings, backend] { watch(settings, backend); });
        return;
    }
    if (sqlite3* handle = sqliteOf(m_db))
        sqlite3_trace_v2(handle, SQLITE_TRACE_ROW, traced, this);
}

ReadFault::~ReadFault()
{
    // Set before the join, or the destructor could wait until the watcher's own limit of 120
    // seconds.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    else if (m_db.isOpen() && m_db.provider() == db::Provider::SQLite) {
        // The trace holds a pointer to this object, so it must be removed while the connection is
        // still open.
        if (sqlite3* handle = sqliteOf(m_db))
            sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    }
}

bool ReadFault::happened()
{
    return m_happened;
}

void ReadFault::rowOf(const char* sql)
{
    if (m_happened || !sql || !QByteArray(sql).contains(m_part))
        return;
    // With m_rows at 3, the third matching row triggers the interrupt. The count runs on across
    // statements that contain the part.
    if (++m_seen == m_rows) {
        m_happened = true;
        sqlite3_interrupt(sqliteOf(m_db));
    }
}

namespace {

// Bytes the process has handed to the system to write or send; -1 when its
// counters cannot be read from here.
qint64 bytesSent(int process)
{
    QFile io(QStringLiteral("/proc/%1/io").arg(process));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

} // namespace

void ReadFault::watch(const db::ConnectionSettings& settings, int backend)
{
    db::Database killer;
    if (!killer.open(settings))
        return;
    try {
        // The driver runs its statements as EXECUTE of a prepared one, so the
        // server's activity does not show their text: the statement of the
        // session that is handing over rows is the big one.
        db::Query look(killer,
                       QStringLiteral("SELECT state, wait_event FROM pg_stat_activity WHERE pid = :pid"));
        // Gives an empty text once the server no longer lists the process, which the wait after
        // the kill relies on. Closing the query lets the next call bind and run it again.
        const auto state = [&](QString* waiting) {
            look.bind(QStringLiteral("pid"), backend).exec();
            QString s;
            if (look.next()) {
                s = look.text(QStringLiteral("state"));
                if (waiting)
                    *waiting = look.text(QStringLiteral("wait_event"));
            }
            look.close();
            return s;
        };
        // The counter covers the whole life of the process, so only its growth from here counts.
        // When it cannot be read, the ClientWrite wait is the only sign left to go by.
        const qint64 before = bytesSent(backend);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!m_stop && std::chrono::steady_clock::now() < end) {
            QString waiting;
            const bool active = state(&waiting) == QLatin1String("active");
            // ClientWrite means the server is waiting for the client to take data, so part of the
            // result is still unsent.
            bool cut = active && waiting == QLatin1String("ClientWrite");
            StoppedBackend stopped;
            if (active && !cut && before >= 0 && stopped.stop(backend)) {
                // Stopped while it still runs the statement and after it sent
                // rows: the rest of them, and the end of the result, never come.
                cut = bytesSent(backend) - before > (1 << 20) && state(nullptr) == QLatin1String("active");
            }
            if (cut) {
                db::Query kill(killer, QStringLiteral("SELECT pg_terminate_backend(:pid) AS GONE"));
                m_happened = kill.bind(QStringLiteral("pid"), backend).exec().next() &&
                             kill.value(QStringLiteral("GONE")).toBool();
                // The stopped process can act on the termination only once it continues. The loop
                // below then gives it up to about ten seconds to disappear from the server's list.
                stopped.resume();
                for (int i = 0; i < 1000 && !state(nullptr).isEmpty(); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return;
            }
            // An attempt that did not lead to a cut must let the process go on, or the result
            // would never advance.
            stopped.resume();
            if (!active)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    } catch (const db::Error&) {
    }
}

bool StoppedBackend::stop(int backend)
{
    // Only a server process of this machine, as the test's connection names it.
    QFile name(QStringLiteral("/proc/%1/comm").arg(backend));
    // Zero and negative numbers are refused first, since kill() would take them for process
    // groups.
    if (backend <= 0 || !name.open(QIODevice::ReadOnly) || !name.readAll().startsWith("postgres"))
        return false;
    if (::kill(backend, SIGSTOP) != 0)
        return false;
    m_backend = backend;
    return true;
}

void StoppedBackend::resume()
{
    // The exchange takes the number out, so a repeated call sends no second signal.
    if (const int backend = m_backend.exchange(0); backend > 0)
        ::kill(backend, SIGCONT);
}

} // namespace testing
