#pragma once

// A second workstation on the test database: work that runs on a connection
// of its own, in a thread of its own, while the test's connection is in the
// middle of a transaction.
//
//   testing::OtherWorkstation other(m_tdb.settings(), [&](db::Database& db) { ... });
//   other.startAndWait();   // from inside the test's own transaction
//   ...                     // the test's transaction goes on and commits
//   QCOMPARE(other.finish(), QString());

#include "platform/db/Database.h"

#include <QString>
#include <atomic>
#include <functional>
#include <thread>

namespace testing {

class OtherWorkstation
{
public:
    using Work = std::function<void(db::Database&)>;

    OtherWorkstation(const db::ConnectionSettings& settings, Work work);
    ~OtherWorkstation();
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;

    // Starts the work and returns once it has ended or, on a server, once it
    // waits for a lock another connection holds. SQLite takes its write lock
    // when a transaction begins, so there it returns as soon as the work has
    // started: nothing it writes can come before the test's commit.
    void startAndWait();
    // Called by the work, on its own thread: it stops there until `until` is
    // set (30 s at most), and startAndWait() returns meanwhile, as when the
    // work waits for a lock.
    void holdUntil(const std::atomic<bool>& until);
    // Waits for the work to end; what it threw, empty when it ended well.
    QString finish();

private:
    void run();
    bool waiting(db::Database& watcher) const;

    db::ConnectionSettings m_settings;
    Work m_work;
    std::thread m_thread;
    std::atomic<int> m_backend{0}; // the server's process of the connection
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_holding{false};
    std::atomic<bool> m_done{false};
    QString m_failure; // written by the thread before m_done
};

} // namespace testing
