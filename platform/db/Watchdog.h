#pragma once

#include <QVariant>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace db {

// Gives up a call to a PostgreSQL server that gets no answer in time. The
// driver blocks the program inside the call, so a thread of its own watches:
// at the bound it asks the server, on a connection of its own, whether the
// session is waiting for a lock another session holds (another workstation's
// posting or audit), then asks it to cancel the statement; when a few
// seconds later the call has still not returned (a server that has stopped
// answering), it shuts the connection's socket so the blocked call returns.
//
// The calls are marked by enter()/leave(), which cost two atomic increments
// and nothing else, so that every row read can be watched.
class Watchdog
{
public:
    Watchdog();
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Watches the session of the driver's handle (a PGconn*), allowing a call
    // `seconds` to answer. The thread starts with the first session.
    void watch(const QVariant& handle, int seconds);
    // Before the session's connection is closed.
    void unwatch();

    void enter()
    {
        if (m_depth++ == 0)
            m_current = m_calls.fetch_add(1, std::memory_order_acq_rel) + 1;
    }
    void leave()
    {
        if (--m_depth == 0)
            m_calls.fetch_add(1, std::memory_order_release);
    }

    // Whether the last call was given up, and whether its socket was shut for
    // it (the session is then lost).
    bool gaveUp() const { return m_current != 0 && m_gaveUp.load(std::memory_order_acquire) == m_current; }
    bool shut() const { return m_current != 0 && m_shut.load(std::memory_order_acquire) == m_current; }
    // Whether the last call, given up, was waiting for a lock held by another
    // session; the server itself answered.
    bool waitedForLock() const
    {
        return m_current != 0 && m_lockWait->load(std::memory_order_acquire) == m_current;
    }
    int seconds() const { return m_seconds.load(std::memory_order_relaxed); }

private:
    void run();

    // On the program's thread only: the nesting of enter() and the last call.
    int m_depth = 0;
    quint64 m_current = 0;
    std::atomic<quint64> m_calls{0}; // odd while a call waits for the server
    std::atomic<int> m_seconds{0};
    // The call given up, and the call whose socket was shut (0: none).
    std::atomic<quint64> m_gaveUp{0};
    std::atomic<quint64> m_shut{0};
    // The call given up while it waited for a lock; shared with the thread
    // that asks, which may outlive the watchdog.
    std::shared_ptr<std::atomic<quint64>> m_lockWait = std::make_shared<std::atomic<quint64>>(0);

    std::mutex m_mutex; // guards the session below and m_stop
    std::condition_variable m_wake;
    bool m_stop = false;
    int m_socket = -1;
    std::shared_ptr<void> m_cancel; // the session's PGcancel
    // How to reach the server again (the session's own connection options)
    // and the session's process there, to ask what it waits for.
    std::shared_ptr<const std::vector<std::pair<std::string, std::string>>> m_options;
    int m_backend = 0;
    std::thread m_thread;
};

// Marks one call to the server for the watchdog, when there is one.
class Watched
{
public:
    explicit Watched(Watchdog* w) : m_w(w)
    {
        if (m_w)
            m_w->enter();
    }
    ~Watched()
    {
        if (m_w)
            m_w->leave();
    }
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;

private:
    Watchdog* m_w;
};

} // namespace db
