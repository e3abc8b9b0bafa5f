#include "platform/db/ReadAhead.h"

#include "platform/db/BackgroundReads.h"

#include <QSqlRecord>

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
    return BackgroundReads::possible(db);
}

ReadAhead::ReadAhead(const Database& db, const Query& query) : m_source(query)
{
    m_thread = std::thread([this, settings = db.readerSettings()] { read(settings); });
}

ReadAhead::~ReadAhead()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void ReadAhead::fail(const QString& message)
{
    Batch failed;
    failed.last = true;
    failed.failed = true;
    failed.error = message;
    {
        std::lock_guard lock(m_mutex);
        if (!m_started) {
            m_started = true;
            m_startError = message;
        }
    }
    hand(std::move(failed));
}

ReadAhead::Batch ReadAhead::reuse()
{
    std::vector<Batch> spent;
    {
        std::lock_guard lock(m_mutex);
        spent.swap(m_spent);
    }
    if (spent.empty())
        return {};
    Batch batch = std::move(spent.back());
    spent.pop_back();
    batch.values.clear();
    batch.rows = 0;
    return batch;
}

bool ReadAhead::hand(Batch&& batch)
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

void ReadAhead::read(ConnectionSettings settings)
{
    try {
        Database db;
        QString error;
        if (!db.open(settings, &error)) {
            fail(error);
            return;
        }
        Query q(db, m_source);
        q.exec();
        QSqlQuery& r = q.raw();
        const QSqlRecord record = r.record();
        QStringList names;
        for (int i = 0; i < record.count(); ++i)
            names.append(record.fieldName(i));
        const size_t width = size_t(names.size());
        {
            std::lock_guard lock(m_mutex);
            m_columns = std::move(names);
            m_started = true;
        }
        m_changed.notify_all();
        size_t size = firstBatchRows;
        Batch batch;
        batch.values.reserve(size * width);
        while (q.next()) {
            for (size_t c = 0; c < width; ++c)
                batch.values.push_back(r.value(int(c)));
            if (++batch.rows == size) {
                if (!hand(std::move(batch)))
                    return;
                size = batchRows;
                batch = reuse();
                batch.values.reserve(size * width);
            }
        }
        batch.last = true;
        hand(std::move(batch));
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
    if (++m_row < m_batch.rows)
        return true;
    while (!m_ended) {
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_queue.empty(); });
            if (!m_batch.values.empty())
                m_spent.push_back(std::move(m_batch));
            m_batch = std::move(m_queue.front());
            m_queue.pop_front();
        }
        m_changed.notify_all();
        m_row = 0;
        m_ended = m_batch.last;
        if (m_batch.failed)
            throw Error(m_batch.error);
        if (m_batch.rows > 0)
            return true;
    }
    m_batch = Batch();
    return false;
}

const QVariant& ReadAhead::value(int column) const
{
    static const QVariant none;
    if (column < 0 || size_t(column) >= m_width || m_row >= m_batch.rows)
        return none;
    return m_batch.values[m_row * m_width + size_t(column)];
}

void ReadAhead::take(int column, QVariant& into)
{
    if (column < 0 || size_t(column) >= m_width || m_row >= m_batch.rows) {
        into = QVariant();
        return;
    }
    into.swap(m_batch.values[m_row * m_width + size_t(column)]);
}

} // namespace db
