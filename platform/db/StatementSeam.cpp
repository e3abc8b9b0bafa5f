/*
 * Holds one process-wide hook under a mutex, with an atomic flag so that a statement costs a
 * single load while none is set.
 */
#include "platform/db/StatementSeam.h"

#include <atomic>
#include <mutex>

namespace db {

namespace {

std::atomic<bool> seamSet{false};
std::mutex seamMutex;
std::function<void(const QString&)>& seamFunction()
{
    static std::function<void(const QString&)> seam;
    return seam;
}

} // namespace

void setStatementSeam(std::function<void(const QString& sql)> seam)
{
    std::lock_guard lock(seamMutex);
    seamSet = bool(seam);
    seamFunction() = std::move(seam);
}

void atStatement(const QString& sql)
{
    if (!seamSet.load(std::memory_order_relaxed))
        return;
    // Called from a copy outside the lock, so the seam may itself run statements or set another
    // seam.
    std::function<void(const QString&)> seam;
    {
        std::lock_guard lock(seamMutex);
        seam = seamFunction();
    }
    if (seam)
        seam(sql);
}

} // namespace db
