#pragma once

#include "platform/db/BackgroundReads.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace db {

// How many items a block of a long report holds: the first block is small,
// so that its first result is soon ready; the others are large enough that
// their statements are few.
struct BlockSizes
{
    size_t first = 25;
    size_t rest = 400;
};

// Where the reads of a long report's blocks run, decided once from the
// report's connection. Where a second connection can read beside it
// (db::BackgroundReads::possible), the later blocks are made there, each
// while the caller works through the one before. The rows of the whole range are read
// once: on a server on the second connection, while the items are read; on a
// database file on the report's own connection, one read after the other,
// when the caller is through the first block (two connections to a file read
// slower side by side than one after the other, and one just opened slower
// than the report's own), and the block after it is made there too. Where no
// second connection can read (in a transaction, on a server reached through
// ODBC) every read runs in place, one after the other on the report's own
// connection, which then sees the transaction's own rows.
class BlockPlan
{
public:
    BlockPlan(Database& db, BlockSizes sizes);
    ~BlockPlan();
    BlockPlan(const BlockPlan&) = delete;
    BlockPlan& operator=(const BlockPlan&) = delete;

    // Whether blocks are made ahead on a second connection.
    bool ahead() const { return bool(m_background); }
    // Whether the whole range's rows are read there, beside the items; on the
    // report's connection when the second block is due otherwise.
    bool wholeBesideItems() const { return ahead() && m_server; }
    // How many items the block that starts with item `from` holds.
    size_t blockSize(size_t from) const { return from == 0 ? m_sizes.first : m_sizes.rest; }
    size_t firstBlockSize() const { return m_sizes.first; }
    // Only while ahead().
    BackgroundReads& background() { return *m_background; }

private:
    BlockSizes m_sizes;
    bool m_server = false;
    std::unique_ptr<BackgroundReads> m_background;
};

// The results of a long report (a sheet per tyre, say), made a block of
// items at a time as BlockPlan decides. The first block reads the rows of its
// own items; the later ones take theirs out of the rows of the whole range,
// read once. A failure of a read made ahead is thrown by the next() that
// reaches its block, as the db::Error it was.
template <class Item, class Result, class Rows> class BlockReads
{
public:
    // What the report reads. `allRows` and `make` may run on a second
    // connection, in another thread, while the caller works: what they use
    // of the caller's must not change once next() has been called.
    struct Steps
    {
        // The items in their order, read on the report's connection.
        std::function<std::vector<Item>(Database&)> items;
        // The rows of these items alone: those of the first block.
        std::function<Rows(Database&, const std::vector<Item>&)> rowsOf;
        // The rows of every item of the range.
        std::function<Rows(Database&)> allRows;
        // The results of a block's items, in their order, taking their rows
        // out of `rows` (which later blocks no longer need).
        std::function<std::vector<Result>(Database&, const std::vector<Item>&, Rows& rows)> make;
    };

    BlockReads(Database& db, Steps steps, BlockSizes sizes = {})
        : m_db(db), m_steps(std::make_shared<const Steps>(std::move(steps))), m_sizes(sizes)
    {
    }

    // The next result; none after the last. Reads the items at the first call.
    std::optional<Result> next()
    {
        if (!m_plan)
            start();
        if (m_next == m_itemCount)
            return std::nullopt;
        if (m_next == m_blockEnd)
            readBlock();
        return std::move(m_results[m_next++ - m_blockStart]);
    }

    // How many items there are; known once next() has been called.
    size_t itemCount() const { return m_itemCount; }

private:
    using Results = std::vector<Result>;
    using RowsRead = std::shared_future<std::shared_ptr<Rows>>;

    void start()
    {
        m_plan = std::make_unique<BlockPlan>(m_db, m_sizes);
        if (m_plan->wholeBesideItems())
            readAllRowsAhead();
        m_items = m_steps->items(m_db);
        m_itemCount = m_items.size();
    }

    void readAllRowsAhead()
    {
        m_allRows = m_plan->background()
                        .template run<std::shared_ptr<Rows>>([steps = m_steps](Database& db) {
                            return std::make_shared<Rows>(steps->allRows(db));
                        })
                        .share();
    }

    static RowsRead ready(Rows rows)
    {
        std::promise<std::shared_ptr<Rows>> read;
        read.set_value(std::make_shared<Rows>(std::move(rows)));
        return read.get_future().share();
    }

    // The results of the items from `from` on, as many as its block holds,
    // with their rows from `read`; the items are handed over to it, for it
    // may run in another thread.
    std::function<Results(Database&)> blockMaker(size_t from, RowsRead read)
    {
        const size_t end = std::min(m_items.size(), from + m_plan->blockSize(from));
        std::vector<Item> items(std::make_move_iterator(m_items.begin() + std::ptrdiff_t(from)),
                                std::make_move_iterator(m_items.begin() + std::ptrdiff_t(end)));
        return [steps = m_steps, items = std::move(items), read = std::move(read)](Database& db) {
            return steps->make(db, items, *read.get());
        };
    }

    void readBlock()
    {
        m_blockStart = m_next;
        m_blockEnd = std::min(m_itemCount, m_next + m_plan->blockSize(m_next));
        Results done = std::exchange(m_results, {});
        if (m_next == 0) {
            const size_t end = std::min(m_items.size(), m_plan->firstBlockSize());
            const std::vector<Item> first(m_items.begin(), m_items.begin() + std::ptrdiff_t(end));
            m_results = blockMaker(0, ready(m_steps->rowsOf(m_db, first)))(m_db);
        } else if (m_coming.valid()) {
            m_results = m_coming.get();
        } else {
            if (!m_allRows.valid())
                m_allRows = ready(m_steps->allRows(m_db));
            m_results = blockMaker(m_next, m_allRows)(m_db);
        }
        // A result for each item, or the next block would start amiss.
        if (m_results.size() != m_blockEnd - m_blockStart)
            throw Error(QStringLiteral("Um bloco de leitura não deu um resultado para cada item."));
        // The next block is made while this one is worked through, and the
        // block worked through is let go there.
        if (m_plan->ahead() && m_allRows.valid() && m_blockEnd < m_itemCount)
            m_coming = m_plan->background().template run<Results>(
                [done = std::move(done), make = blockMaker(m_blockEnd, m_allRows)](Database& db) mutable {
                    done.clear();
                    return make(db);
                });
    }

    Database& m_db;
    std::shared_ptr<const Steps> m_steps;
    BlockSizes m_sizes;
    std::vector<Item> m_items; // those of the blocks handed to a read are moved out
    size_t m_itemCount = 0;
    size_t m_next = 0;
    size_t m_blockStart = 0;
    size_t m_blockEnd = 0;
    Results m_results; // of the items from m_blockStart to m_blockEnd
    RowsRead m_allRows;
    // Declared after what its reads use, so that it stops before those go.
    std::unique_ptr<BlockPlan> m_plan;
    std::future<Results> m_coming; // the block from m_blockEnd on
};

} // namespace db
