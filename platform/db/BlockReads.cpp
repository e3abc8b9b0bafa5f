/*
 * Fixes a report's block plan once; block sizes of zero become 1, so that each block makes some
 * progress.
 */
#include "platform/db/BlockReads.h"

namespace db {

BlockPlan::BlockPlan(Database& db, BlockSizes sizes)
    : m_sizes{std::max<size_t>(1, sizes.first), std::max<size_t>(1, sizes.rest)},
      m_server(db.provider() != Provider::SQLite)
{
    if (BackgroundReads::possible(db))
        m_background = std::make_unique<BackgroundReads>(db);
}

BlockPlan::~BlockPlan() = default;

} // namespace db
