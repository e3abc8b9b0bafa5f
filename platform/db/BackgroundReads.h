#pragma once

#include "platform/db/Database.h"
#include "platform/db/ReadingConnection.h"

#include <functional>
#include <future>
#include <memory>

namespace db {

// Reads that run one after the other on a read-only second connection, in a
// thread of its own, while the caller goes on: a long report reads its next
// block of rows while it lays out the one it has. Like any other workstation
// the second connection sees what is committed, not the open transaction of
// the first, so it is only for reading outside one (possible() says when); in
// a report run's moment it is one of the moment's and reads that.
class BackgroundReads
{
public:
    // Whether a second connection can read beside `db` (db::canReadBeside).
    static bool possible(const Database& db);

    // Throws db::Error when possible() is false.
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
    void queue(std::function<void(Database* db, const QString& error)> job);

    std::shared_ptr<ReadingConnection> m_reader;
};

} // namespace db
