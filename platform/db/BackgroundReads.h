#pragma once

#include "platform/db/Database.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace db {

// Reads that run one after the other on a read-only second connection, in a
// thread of their own, while the caller goes on: a long report reads its next
// block of rows while it lays out the one it has. Like any other workstation
// the second connection sees what is committed, not the open transaction of
// the first, so it is only for reading outside one (possible() says when).
class BackgroundReads
{
public:
    // Whether a second connection can read beside `db`: a database file or a
    // PostgreSQL server, and no transaction open on it.
    static bool possible(const Database& db);

    explicit BackgroundReads(const Database& db);
    // Waits for the read under way; the ones not started are dropped.
    ~BackgroundReads();
    BackgroundReads(const BackgroundReads&) = delete;
    BackgroundReads& operator=(const BackgroundReads&) = delete;

    // Queues `read`, run with the second connection; get() on the future
    // gives its result, or throws what it threw (db::Error when the second
    // connection cannot be opened).
    template <class T> std::future<T> run(std::function<T(Database&)> read)
    {
        auto promise = std::make_shared<std::promise<T>>();
        std::future<T> result = promise->get_future();
        queue([promise, read = std::move(read)](Database* db, const QString& error) {
            try {
                if (!db)
                    throw Error(error);
                promise->set_value(read(*db));
            } catch (...) {
                promise->set_exception(std::current_exception());
            }
        });
        return result;
    }

private:
    // A read: the open second connection, or none and why.
    using Job = std::function<void(Database* db, const QString& error)>;
    void queue(Job job);
    void work(ConnectionSettings settings);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace db
