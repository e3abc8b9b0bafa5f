/*
 * Hooks into the statement seam to run a transaction on a second connection just before a matching
 * statement starts. The hook runs on the thread that starts the statement, so that statement
 * cannot go ahead until the post has ended.
 */
#include "tests/support/PostBetweenStatements.h"

#include "platform/db/StatementSeam.h"

namespace testing {

PostBetweenStatements::PostBetweenStatements(const db::ConnectionSettings& settings, const QString& marker,
                                             Post post)
    : m_settings(settings), m_marker(marker), m_post(std::move(post))
{
    db::setStatementSeam([this](const QString& sql) { atStatement(sql); });
}

PostBetweenStatements::~PostBetweenStatements()
{
    db::setStatementSeam({});
}

QString PostBetweenStatements::failure() const
{
    std::lock_guard lock(m_mutex);
    return m_failure;
}

void PostBetweenStatements::atStatement(const QString& sql)
{
    // The marker is tested first, so other statements do not use up the single try. The exchange
    // admits one caller, and turns back the post's own statements if they hold the marker.
    if (!sql.contains(m_marker) || m_tried.exchange(true))
        return;
    // The run's own statement waits until the post has committed.
    QString failure;
    try {
        db::Database other;
        QString error;
        if (!other.open(m_settings, &error))
            throw db::Error(error);
        db::Transaction t(other);
        m_post(other);
        t.commit();
        m_posted = true;
    } catch (const db::Error& e) {
        failure = e.message();
    }
    std::lock_guard lock(m_mutex);
    m_failure = failure;
}

} // namespace testing
