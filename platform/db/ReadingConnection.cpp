/*
 * Runs queued functions one after the other on a thread that opens, uses and closes its own
 * database connection. Callers only push onto the queue under the mutex; work() takes jobs off the
 * front, opens the connection at the first one, and passes each the connection, or null and the
 * reason. open() and run() queue a job that fills a promise and block on its future, so neither
 * may be called from inside a job.
 */
#include "platform/db/ReadingConnection.h"

#include <future>

namespace db {

// The thread starts in the initialiser list and uses the other members at once, so m_thread has to
// stay the last one declared.
ReadingConnection::ReadingConnection(ConnectionSettings settings, Join join, Join leave)
    : m_settings(std::move(settings)), m_join(std::move(join)), m_leave(std::move(leave)),
      m_thread([this] { work(); })
{
}

ReadingConnection::~ReadingConnection()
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

void ReadingConnection::queue(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_changed.notify_all();
}

QString ReadingConnection::open()
{
    std::promise<QString> opened;
    std::future<QString> result = opened.get_future();
    queue([&opened](Database*, const QString& error) { opened.set_value(error); });
    return result.get();
}

QString ReadingConnection::run(const std::function<void(Database& db)>& step)
{
    std::promise<QString> ran;
    std::future<QString> result = ran.get_future();
    queue([&ran, &step](Database* db, const QString& error) {
        if (!db) {
            ran.set_value(error.isEmpty() ? QStringLiteral("Não há conexão aberta com o banco de dados.") : error);
            return;
        }
        try {
            step(*db);
            ran.set_value(QString());
        } catch (const Error& e) {
            ran.set_value(e.message());
        } catch (const std::exception& e) {
            ran.set_value(QString::fromStdString(e.what()));
        }
    });
    return result.get();
}

void ReadingConnection::settle()
{
    // Swapped out so that the dropped jobs, and whatever they captured, are destroyed after the
    // lock is released.
    std::deque<Job> dropped;
    std::unique_lock lock(m_mutex);
    dropped.swap(m_jobs);
    m_changed.wait(lock, [this] { return !m_busy; });
    lock.unlock();
}

void ReadingConnection::work()
{
    Database db;
    QString error;
    bool tried = false;
    // Declared after db and so destroyed before it: `leave` still has the connection, on every way
    // out of the loop.
    struct Leave
    {
        Database& db;
        const Join& leave;
        ~Leave()
        {
            if (leave)
                leave(db);
        }
    } leave{db, m_leave};
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_busy = true;
        }
        if (!tried) {
            // The connection is tried once; after a failure each later job gets null and the same
            // error.
            tried = true;
            if (!db.open(m_settings, &error) && error.isEmpty())
                error = QStringLiteral("Não foi possível abrir a conexão com o banco de dados.");
            if (db.isOpen() && m_join) {
                try {
                    m_join(db);
                } catch (const Error& e) {
                    error = e.message();
                    db.close();
                }
            }
        }
        job(db.isOpen() ? &db : nullptr, error);
        // Frees what the job captured before m_busy is cleared, so that settle() does not return
        // while those captures live.
        job = nullptr;
        {
            std::lock_guard lock(m_mutex);
            m_busy = false;
        }
        m_changed.notify_all();
    }
}

} // namespace db
