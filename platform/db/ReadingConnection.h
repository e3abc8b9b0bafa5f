#pragma once

#include "platform/db/Database.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace db {

// A read-only second connection to a database, on a thread of its own (a
// connection belongs to the thread that opens it), that runs reads on it one
// after the other. It opens with the first read; `join` runs on it as soon as
// it is open, before any read: a report run's moment is joined there; `leave`
// runs on it before it closes.
class ReadingConnection
{
public:
    // A read: the open connection, or none and why.
    using Job = std::function<void(Database* db, const QString& error)>;
    using Join = std::function<void(Database& db)>;

    explicit ReadingConnection(ConnectionSettings settings, Join join = {}, Join leave = {});
    // Drops the reads not started and waits for the one under way.
    ~ReadingConnection();
    ReadingConnection(const ReadingConnection&) = delete;
    ReadingConnection& operator=(const ReadingConnection&) = delete;

    void queue(Job job);
    // Opens the connection now, waiting for it: empty when it is open, why
    // not otherwise.
    QString open();
    // Drops the reads not started and waits for the one under way, so that
    // the connection can be handed to another reader.
    void settle();
    // Runs `step` on the open connection, waiting for it: empty when it ran,
    // why not otherwise (the connection did not open, or `step` threw).
    QString run(const std::function<void(Database& db)>& step);

private:
    void work();

    ConnectionSettings m_settings;
    Join m_join;
    Join m_leave;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    bool m_busy = false; // a read is under way
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace db
