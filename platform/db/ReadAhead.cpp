#include "platform/db/ReadAhead.h"

#include "platform/db/Moment.h"
#include "platform/db/StatementSeam.h"
#include "platform/db/NativeRows.h"

#include <chrono>

namespace db {

namespace {

// The first batch is small, so that the first page does not wait for a
// whole batch; later ones are large, so that handing them over costs little.
constexpr size_t firstBatchRows = 64;
constexpr size_t batchRows = 1024;
// Batches read and not yet taken: what the reading may run ahead by.
constexpr size_t queuedBatches = 8;

} // namespace

bool ReadAhead::possible(const Database& db)
{
    return canReadBeside(db) && NativeRows::possible(db);
}

ReadAhead::ReadAhead(const Database& db, const Query& query) : m_source(query), m_reader(readingBeside(db))
{
    if (!m_reader)
        throw Error(QStringLiteral("Não é possível ler numa segunda conexão com o banco de dados."));
    m_reader->queue([this](Database* reader, const QString& error) { read(reader, error); });
}

ReadAhead::~ReadAhead()
{
    {
        std::unique_lock lock(m_mutex);
        m_stop = true;
        m_changed.notify_all();
        // The statement is interrupted until the thread is done: the
        // database may not yet have begun it when first asked.
        while (!m_finished) {
            if (m_rows)
                m_rows->interrupt();
            m_changed.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_finished; });
        }
    }
}

void ReadAhead::fail(const QString& message)
{
    auto failed = std::make_shared<RowBatch>();
    failed->last = true;
    failed->failed = true;
    failed->error = message;
    {
        std::lock_guard lock(m_mutex);
        if (!m_started) {
            m_started = true;
            m_startError = message;
        }
    }
    m_changed.notify_all();
    hand(std::move(failed));
}

ReadAhead::Batch ReadAhead::reuse()
{
    std::shared_ptr<const RowBatch> free;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_spent.begin(); it != m_spent.end(); ++it) {
            if (it->use_count() == 1) {
                free = std::move(*it);
                m_spent.erase(it);
                break;
            }
        }
        // Those still held by a row are let go; their holder frees them.
        if (m_spent.size() > queuedBatches)
            m_spent.erase(m_spent.begin());
    }
    if (!free)
        return std::make_shared<RowBatch>();
    // Nobody else holds it: it is this thread's to change.
    Batch batch = std::const_pointer_cast<RowBatch>(free);
    batch->clear();
    return batch;
}

bool ReadAhead::hand(Batch batch)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_stop || m_queue.size() < queuedBatches; });
    if (m_stop)
        return false;
    m_queue.push_back(std::move(batch));
    lock.unlock();
    m_changed.notify_all();
    return true;
}

void ReadAhead::read(Database* reader, const QString& error)
{
    // Said last, once the connection is closed.
    struct Finished
    {
        ReadAhead& self;
        ~Finished()
        {
            {
                std::lock_guard lock(self.m_mutex);
                self.m_finished = true;
            }
            self.m_changed.notify_all();
        }
    } finished{*this};
    try {
        {
            std::lock_guard lock(m_mutex);
            if (m_stop)
                return;
        }
        if (!reader) {
            fail(error);
            return;
        }
        const std::unique_ptr<NativeRows> rows = NativeRows::open(*reader, m_source);
        // Let go of, under the lock, before the rows go.
        struct Held
        {
            ReadAhead& self;
            ~Held()
            {
                std::lock_guard lock(self.m_mutex);
                self.m_rows = nullptr;
            }
        } held{*this};
        {
            // Held before it runs, so that a stop can interrupt a statement
            // that works through every row before its first.
            std::lock_guard lock(m_mutex);
            m_rows = rows.get();
            if (m_stop)
                return;
        }
        atStatement(m_source.sql());
        rows->run();
        {
            std::lock_guard lock(m_mutex);
            m_columns = rows->columns();
            m_started = true;
            if (m_stop)
                return;
        }
        m_changed.notify_all();
        const size_t width = size_t(rows->columns().size());
        size_t size = firstBatchRows;
        for (;;) {
            {
                std::lock_guard lock(m_mutex);
                if (m_stop)
                    return;
            }
            Batch batch = reuse();
            batch->cells.reserve(size * width);
            const bool more = rows->fill(*batch, size);
            batch->last = !more;
            if (!hand(std::move(batch)) || !more)
                return;
            size = batchRows;
        }
    } catch (const Error& e) {
        fail(e.message());
    } catch (const std::exception& e) {
        fail(QString::fromStdString(e.what()));
    }
}

const QStringList& ReadAhead::columns()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_started; });
    if (m_startError)
        throw Error(*m_startError);
    m_width = size_t(m_columns.size());
    return m_columns;
}

bool ReadAhead::next()
{
    if (m_width == 0)
        columns();
    if (m_batch && ++m_row < m_batch->rows)
        return true;
    while (!m_ended) {
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_queue.empty(); });
            if (m_batch)
                m_spent.push_back(std::move(m_batch));
            m_batch = std::move(m_queue.front());
            m_queue.pop_front();
        }
        m_changed.notify_all();
        m_row = 0;
        m_ended = m_batch->last;
        if (m_batch->failed)
            throw Error(m_batch->error);
        if (m_batch->rows > 0)
            return true;
    }
    m_batch.reset();
    return false;
}

bool ReadAhead::waiting()
{
    if (m_ended || (m_batch && m_row + 1 < m_batch->rows))
        return false;
    std::lock_guard lock(m_mutex);
    if (!m_started)
        return true;
    // A statement that failed to start is told at once, not waited for.
    return !m_startError && m_queue.empty();
}

QVariant ReadAhead::value(int column) const
{
    if (!m_batch || column < 0 || size_t(column) >= m_width || m_row >= m_batch->rows)
        return {};
    return m_batch->variant(m_batch->cell(m_row, size_t(column)));
}

} // namespace db
