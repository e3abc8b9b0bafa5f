/*
 * Counts and executes a posting's writes, keeping prepared statements by their SQL text.
 */
#include "data/Posting.h"

namespace data {

Posting::Posting(db::Database& db) : m_db(db) {}

Posting::~Posting() = default;

db::Query& Posting::statement(const QString& sql)
{
    auto& slot = m_statements[sql];
    if (!slot)
        slot = std::make_unique<db::Query>(m_db, sql);
    return *slot;
}

int Posting::write(db::Query& query)
{
    ++m_writes;
    if (m_hook)
        m_hook(m_writes);
    return query.exec().rowsAffected();
}

void Posting::writeExactly(db::Query& query, int rows, const QString& refusal)
{
    // The write has already run when this throws, so the caller's transaction must be rolled back.
    if (write(query) != rows)
        throw Refusal(refusal);
}

} // namespace data
