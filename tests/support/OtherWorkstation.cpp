/*
 * Runs a piece of work on a second connection and thread, and holds the test until that work is
 * blocked, holding or over. The thread reports its progress through atomic flags that
 * startAndWait() polls; its failure text is read after the join in finish().
 */
#include "tests/support/OtherWorkstation.h"

#include <QThread>
#include <chrono>
#include <exception>

namespace testing {

OtherWorkstation::OtherWorkstation(const db::ConnectionSettings& settings, Work work)
    : m_settings(settings), m_work(std::move(work))
{
}

OtherWorkstation::~OtherWorkstation()
{
    // Destroying a std::thread that is still joinable would terminate the program.
    finish();
}

void OtherWorkstation::run()
{
    try {
        db::Database db;
        QString error;
        if (!db.open(m_settings, &error))
            throw db::Error(error);
        // The process number must be known before m_started is set, because waiting() looks the
        // connection up by it.
        if (db.provider() == db::Provider::PostgreSQL) {
            db::Query pid(db, QStringLiteral("SELECT pg_backend_pid() AS PID"));
            pid.exec();
            if (pid.next())
                m_backend = pid.integer(QStringLiteral("PID"));
        }
        m_started = true;
        m_work(db);
    } catch (const std::exception& e) {
        m_failure = QString::fromStdString(e.what());
    } catch (...) {
        m_failure = QStringLiteral("unknown failure");
    }
    // Set again for a connection that failed to open: without it startAndWait() would poll
    // forever.
    m_started = true;
    m_done = true;
}

bool OtherWorkstation::waiting(db::Database& watcher) const
{
    // Each statement of the watcher runs in a transaction of its own, so it
    // sees the server's activity as it is now.
    db::Query q(watcher, QStringLiteral("SELECT 1 AS X FROM pg_stat_activity "
                                        "WHERE pid = :pid AND wait_event_type = 'Lock'"));
    q.bind(QStringLiteral("pid"), m_backend.load()).exec();
    return q.next();
}

void OtherWorkstation::startAndWait()
{
    m_thread = std::thread([this] { run(); });
    while (!m_started)
        QThread::msleep(2);
    if (m_settings.provider != db::Provider::PostgreSQL)
        return;
    db::Database watcher;
    QString error;
    // If this throws, the work's thread is already running, and finish() or the destructor still
    // joins it.
    if (!watcher.open(m_settings, &error))
        throw db::Error(error);
    while (!m_done && !m_holding && !waiting(watcher))
        QThread::msleep(2);
}

void OtherWorkstation::holdUntil(const std::atomic<bool>& until)
{
    m_holding = true;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!until && std::chrono::steady_clock::now() < limit)
        QThread::msleep(2);
}

QString OtherWorkstation::finish()
{
    // The check lets finish() be called twice, as when the destructor follows the test's own call.
    if (m_thread.joinable())
        m_thread.join();
    return m_failure;
}

} // namespace testing
