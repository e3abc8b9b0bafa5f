#pragma once

// Another workstation that posts between two statements of a report run, at
// a place the test names instead of at a time: as the first statement whose
// text holds `marker` is about to start, on whichever connection and thread
// the run starts it, `post` runs once on a connection of its own and
// commits.
//
//   testing::PostBetweenStatements other(m_tdb.settings(), "GROUP BY", [](db::Database& db) { ... });
//   ... run the report ...
//   QVERIFY(other.posted());

#include "platform/db/Database.h"

#include <QString>
#include <atomic>
#include <functional>
#include <mutex>

namespace testing {

class PostBetweenStatements
{
public:
    using Post = std::function<void(db::Database&)>;

    PostBetweenStatements(const db::ConnectionSettings& settings, const QString& marker, Post post);
    // The seam goes with it.
    ~PostBetweenStatements();
    PostBetweenStatements(const PostBetweenStatements&) = delete;
    PostBetweenStatements& operator=(const PostBetweenStatements&) = delete;

    // Whether the post ran and committed; what it threw otherwise.
    bool posted() const { return m_posted; }
    QString failure() const;

private:
    void atStatement(const QString& sql);

    db::ConnectionSettings m_settings;
    QString m_marker;
    Post m_post;
    std::atomic<bool> m_tried{false};
    std::atomic<bool> m_posted{false};
    mutable std::mutex m_mutex;
    QString m_failure;
};

} // namespace testing
