/*
 * Steps through a query's rows in one of three ways: read ahead on a second connection, read
 * natively in batches on the query's own connection, or read through the driver. open() chooses
 * once, when the rows are first needed, and the other methods follow the members it set. next()
 * sets m_row to the current row, and take() gives the same row to a Row of the caller's. Held
 * reading fetches every row inside open(), so that the statement is finished before the first row
 * is handed out.
 */
#include "platform/db/Rows.h"

#include "platform/db/Database.h"
#include "platform/db/NativeRows.h"
#include "platform/db/ReadAhead.h"
#include "platform/db/StatementSeam.h"

#include <QSqlRecord>

namespace db {

namespace {

// Rows read in place a batch at a time: enough that a batch costs little to
// start, few enough that a short reading holds little.
constexpr size_t inPlaceRows = 256;

} // namespace

Rows::Rows(Query& query, Reading reading) : m_db(query.database()), m_query(query), m_reading(reading) {}

// Members are initialised in the order they are declared: the database must be asked of `query`
// before the move empties it, and m_own filled before m_query refers into it.
Rows::Rows(std::unique_ptr<Query> query, Reading reading)
    : m_db(query->database()), m_own(std::move(query)), m_query(*m_own), m_reading(reading)
{
}

Rows::~Rows()
{
    // The database must not go on pointing to rows that are being destroyed.
    if (m_streaming)
        m_db.setStreaming(nullptr);
    // The rows of the driver's statement are let go with the reading.
    if (m_driver)
        m_query.close();
}

void Rows::start()
{
    // Only reading ahead is begun early, as it runs on another thread; the other ways would run
    // the statement here and keep the caller waiting.
    if (!m_opened && m_reading == Reading::Ahead && ReadAhead::possible(m_db))
        open();
}

bool Rows::waiting()
{
    // False for rows read on the query's own connection, even though next() may then block on the
    // server.
    return m_ahead && m_ahead->waiting();
}

void Rows::open()
{
    if (m_opened)
        return;
    // Set before the work, so that a statement that throws is not run again by a later call.
    m_opened = true;
    if (m_reading == Reading::Ahead && ReadAhead::possible(m_db)) {
        // Returns without the column names, which would mean waiting for the statement; columns()
        // fetches them when asked.
        m_ahead = std::make_unique<ReadAhead>(m_db, m_query);
        return;
    }
    if (NativeRows::possible(m_db)) {
        // Rows another statement still streams on the connection are read
        // whole first, and a lost connection is opened again.
        m_db.ensureConnected();
        m_native = NativeRows::open(m_db, m_query);
        atStatement(m_query.sql());
        m_native->run();
        m_columns = m_native->columns();
        index();
        if (m_reading == Reading::Held) {
            settle();
        } else if (m_db.provider() == Provider::PostgreSQL) {
            // The server's connection takes one statement at a time.
            m_db.setStreaming(this);
            m_streaming = true;
        }
        return;
    }
    m_driver = true;
    m_query.exec();
    const QSqlRecord record = m_query.raw().record();
    for (int i = 0; i < record.count(); ++i)
        m_columns.append(record.fieldName(i));
    index();
    if (m_reading != Reading::Held)
        return;
    // Held: read whole now, the driver's statement let go.
    QSqlQuery& q = m_query.raw();
    while (m_query.next()) {
        std::vector<QVariant> row(size_t(m_columns.size()));
        for (int c = 0; c < int(row.size()); ++c)
            row[size_t(c)] = q.value(c);
        m_heldValues.push_back(std::move(row));
    }
    m_query.close();
}

void Rows::index()
{
    // Backwards, so that the first of two equal names wins.
    for (int i = int(m_columns.size()) - 1; i >= 0; --i)
        m_index.insert(m_columns[i].toUpper(), i);
    // The row keeps a pointer to this index and not a copy, so the index must outlive its use
    // there.
    m_row.setIndex(&m_index);
}

const QStringList& Rows::columns()
{
    open();
    // An empty index marks names not yet fetched from the reading thread.
    if (m_ahead && m_index.isEmpty()) {
        m_columns = m_ahead->columns();
        index();
    }
    return m_columns;
}

int Rows::column(const QString& name)
{
    columns();
    return m_index.value(name.toUpper(), -1);
}

int Rows::at(const QString& name)
{
    const int place = column(name);
    if (place < 0)
        throw Error(QStringLiteral("A instrução não tem a coluna %1: %2").arg(name, m_query.sql()));
    return place;
}

std::shared_ptr<RowBatch> Rows::freshBatch()
{
    // The batch gone through is reused unless a row taken still holds it.
    if (m_batch && m_batch.use_count() == 1) {
        std::shared_ptr<RowBatch> batch = std::move(m_batch);
        batch->clear();
        return batch;
    }
    m_batch.reset();
    return std::make_shared<RowBatch>();
}

void Rows::settle()
{
    // Reads what is left into m_held, up to 1024 rows a batch, until endNative() resets m_native
    // and so ends the loop. The current batch is not touched, so a reading already under way goes
    // on from its place.
    while (m_native) {
        auto batch = std::make_shared<RowBatch>();
        const bool more = m_native->fill(*batch, inPlaceRows * 4);
        if (batch->rows > 0)
            m_held.push_back(std::move(batch));
        if (!more)
            endNative();
    }
}

void Rows::endNative()
{
    // m_batch and m_held stay, so rows already fetched can still be gone through.
    m_native.reset();
    if (m_streaming) {
        m_db.setStreaming(nullptr);
        m_streaming = false;
    }
}

bool Rows::nextInPlace()
{
    if (m_batch && ++m_at < m_batch->rows)
        return true;
    for (;;) {
        // Held batches were read before anything m_native still has to give, so they come first to
        // keep the rows in order.
        if (!m_held.empty()) {
            m_batch = std::move(m_held.front());
            m_held.pop_front();
        } else if (m_native) {
            std::shared_ptr<RowBatch> batch = freshBatch();
            // The last fill can bring rows and report the end together: with 300 rows, a batch of
            // 256 is followed by one of 44. The statement is ended here, and that batch is still
            // handed out.
            if (!m_native->fill(*batch, inPlaceRows))
                endNative();
            m_batch = std::move(batch);
        } else {
            m_batch.reset();
            return false;
        }
        m_at = 0;
        // An empty batch is passed over; the next round takes another or finds the end.
        if (m_batch->rows > 0)
            return true;
    }
}

bool Rows::next()
{
    // Opens the statement if need be, and makes sure that m_row has its index before it has
    // values.
    columns();
    if (m_ahead) {
        if (!m_ahead->next())
            return false;
        m_row.setCells(m_ahead->batch(), m_ahead->row());
        return true;
    }
    if (m_driver && m_reading == Reading::Held) {
        if (m_heldValues.empty())
            return false;
        const std::vector<QVariant> values = std::move(m_heldValues.front());
        m_heldValues.pop_front();
        // setValues() copies each value before it returns, so the function may refer to a local.
        m_row.setValues(values.size(), [&values](int column) { return values[size_t(column)]; });
        return true;
    }
    if (m_driver) {
        if (!m_query.next())
            return false;
        QSqlQuery& q = m_query.raw();
        m_row.setValues(size_t(m_columns.size()), [&q](int column) { return q.value(column); });
        return true;
    }
    if (!nextInPlace())
        return false;
    m_row.setCells(m_batch, m_at);
    return true;
}

// To be called while there is a current row, after next() has returned true. Rows in batches are
// shared and not copied, and the Row's hold on the batch is what makes freshBatch() leave it
// alone; driver rows are copied value by value. The column index is not passed on here.
void Rows::take(Row& row) const
{
    if (m_ahead)
        row.setCells(m_ahead->batch(), m_ahead->row());
    else if (m_batch)
        row.setCells(m_batch, m_at);
    else
        row.setValues(m_row.width(), [this](int column) { return m_row.value(column); });
}

} // namespace db
