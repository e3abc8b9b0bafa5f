#include "platform/db/BackgroundReads.h"

#include <QFileInfo>

namespace db {

bool BackgroundReads::possible(const Database& db)
{
    if (!db.isOpen() || db.inTransaction())
        return false;
    const ConnectionSettings s = db.readerSettings();
    switch (s.provider) {
    case Provider::SQLite:
        return !s.database.isEmpty() && s.database != QLatin1String(":memory:") &&
               QFileInfo::exists(s.database);
    case Provider::PostgreSQL:
        return true;
    case Provider::SqlServer:
    case Provider::Oracle:
        break;
    }
    return false;
}

BackgroundReads::BackgroundReads(const Database& db)
    : m_thread([this, settings = db.readerSettings()] { work(settings); })
{
}

BackgroundReads::~BackgroundReads()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        // A dropped read's future reports a broken promise.
        m_jobs.clear();
    }
    m_changed.notify_all();
    m_thread.join();
}

void BackgroundReads::queue(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_changed.notify_all();
}

void BackgroundReads::work(ConnectionSettings settings)
{
    // The connection is opened by the first read, in this thread: a
    // connection belongs to the thread that opens it.
    Database db;
    QString error;
    bool tried = false;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        if (!tried) {
            tried = true;
            if (!db.open(settings, &error) && error.isEmpty())
                error = QStringLiteral("Não foi possível abrir a conexão com o banco de dados.");
        }
        job(db.isOpen() ? &db : nullptr, error);
    }
}

} // namespace db
