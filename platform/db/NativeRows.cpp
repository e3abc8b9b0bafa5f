#include "platform/db/NativeRows.h"

#include "platform/db/Database.h"
#include "platform/db/Moment.h"
#include "platform/db/Watchdog.h"

#include <QSqlDriver>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <atomic>
#include <utility>

namespace db {

namespace {

template <class Handle> Handle* handleOf(const Database& db, const char* name, const char* other = nullptr)
{
    if (!db.isOpen())
        return nullptr;
    const QVariant handle = const_cast<Database&>(db).handle().driver()->handle();
    // The driver names the type after the library's struct.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), name) != 0 && (!other || qstrcmp(handle.typeName(), other) != 0)))
        return nullptr;
    return *static_cast<Handle* const*>(handle.constData());
}

sqlite3* sqliteOf(const Database& db)
{
    return db.provider() == Provider::SQLite ? handleOf<sqlite3>(db, "sqlite3*") : nullptr;
}

PGconn* postgresOf(const Database& db)
{
    return db.provider() == Provider::PostgreSQL ? handleOf<PGconn>(db, "PGconn*", "pg_conn*") : nullptr;
}

// ---- SQLite ----

class SqliteRows final : public NativeRows
{
public:
    SqliteRows(Database& db, sqlite3* handle, const Query& query) : m_db(db), m_handle(handle), m_sql(query.sql())
    {
        const QString& sql = query.markedSql();
        if (sqlite3_prepare16_v2(m_handle, sql.utf16(), int(sql.size() * 2), &m_statement, nullptr) !=
            SQLITE_OK)
            fail(QStringLiteral("Unable to execute statement"));
        const std::vector<QVariant>& values = query.boundValues();
        for (size_t i = 0; i < values.size(); ++i)
            bind(int(i) + 1, values[i]);
        const int width = sqlite3_column_count(m_statement);
        for (int c = 0; c < width; ++c)
            m_columns << QString::fromUtf8(sqlite3_column_name(m_statement, c));
    }
    ~SqliteRows() override { sqlite3_finalize(m_statement); }

    // The columns are known once prepared; the statement steps as it fills.
    void run() override {}

    void interrupt() override { sqlite3_interrupt(m_handle); }

    bool fill(RowBatch& batch, size_t rows) override
    {
        const int width = int(m_columns.size());
        batch.width = size_t(width);
        for (size_t n = 0; n < rows && !m_done; ++n) {
            const int rc = sqlite3_step(m_statement);
            if (rc == SQLITE_DONE) {
                m_done = true;
                break;
            }
            if (rc != SQLITE_ROW)
                fail(QStringLiteral("Unable to fetch row"));
            // As the driver hands them out: whole numbers as qlonglong,
            // others as double, texts, blobs, and a NULL as a null text.
            for (int c = 0; c < width; ++c) {
                switch (sqlite3_column_type(m_statement, c)) {
                case SQLITE_INTEGER:
                    batch.addInteger(sqlite3_column_int64(m_statement, c), Cell::Type::LongLong);
                    break;
                case SQLITE_FLOAT:
                    batch.addReal(sqlite3_column_double(m_statement, c));
                    break;
                case SQLITE_NULL:
                    batch.addNull(Cell::Type::String);
                    break;
                case SQLITE_BLOB: {
                    const char* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, c));
                    batch.addVariant(QByteArray(bytes, sqlite3_column_bytes(m_statement, c)));
                    break;
                }
                default: {
                    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, c));
                    batch.addUtf8(text, sqlite3_column_bytes(m_statement, c));
                    break;
                }
                }
            }
            ++batch.rows;
        }
        return !m_done;
    }

private:
    void bind(int place, const QVariant& value)
    {
        int rc = SQLITE_OK;
        if (value.isNull()) {
            rc = sqlite3_bind_null(m_statement, place);
        } else {
            switch (value.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(m_statement, place, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_statement, place, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                rc = sqlite3_bind_blob(m_statement, place, bytes.constData(), int(bytes.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QString text = value.toString();
                rc = sqlite3_bind_text16(m_statement, place, text.utf16(), int(text.size() * 2),
                                         SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            fail(QStringLiteral("Unable to bind parameters"));
    }

    [[noreturn]] void fail(const QString& what)
    {
        const int code = sqlite3_extended_errcode(m_handle);
        const QSqlError error(what, QString::fromUtf8(sqlite3_errmsg(m_handle)), QSqlError::ConnectionError,
                              QString::number(code));
        throw m_db.failure(error, m_sql);
    }

    Database& m_db;
    sqlite3* m_handle;
    QString m_sql;
    sqlite3_stmt* m_statement = nullptr;
    bool m_done = false;
};

// ---- PostgreSQL ----

// The server's type numbers of the values the program reads.
enum : Oid
{
    BoolOid = 16,
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    TextOid = 25,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
    BpcharOid = 1042,
    VarcharOid = 1043,
    DateOid = 1082,
    NumericOid = 1700
};

// How the values of a column are kept: as the driver would hand them out.
enum class Column : std::uint8_t
{
    Text,
    Numeric, // decimal text; a NULL is a null double
    Int,
    ULongLong,
    Double,
    Bool,
    Date,
    Bytes,
    Unknown // read as text
};

Column columnOf(Oid type)
{
    switch (type) {
    case BpcharOid:
    case VarcharOid:
    case TextOid:
        return Column::Text;
    case NumericOid:
        return Column::Numeric;
    case Int2Oid:
    case Int4Oid:
        return Column::Int;
    case Int8Oid:
    case OidOid:
        return Column::ULongLong;
    case Float4Oid:
    case Float8Oid:
        return Column::Double;
    case BoolOid:
        return Column::Bool;
    case DateOid:
        return Column::Date;
    case ByteaOid:
        return Column::Bytes;
    default:
        return Column::Unknown;
    }
}

Cell::Type nullTypeOf(Column column)
{
    switch (column) {
    case Column::Numeric:
    case Column::Double:
        return Cell::Type::Double;
    case Column::Int:
        return Cell::Type::Int;
    case Column::ULongLong:
        return Cell::Type::ULongLong;
    case Column::Bool:
        return Cell::Type::Bool;
    case Column::Date:
        return Cell::Type::Date;
    case Column::Bytes:
        return Cell::Type::ByteArray;
    default:
        return Cell::Type::String;
    }
}

int digits(const char* s, int count)
{
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return -1;
        n = n * 10 + (s[i] - '0');
    }
    return n;
}

// The rows of a sorted statement whose owner lets them come first from the
// statement cut to its first rows (Query::setFirstRowsFirst): the server
// finds those at once along an index, where the whole statement is sorted
// whole before its first row; the whole statement then runs in the same
// snapshot and gives the rest, those first rows passed over. Rows equal in
// every sort key may come in another order the second time, so the rows
// passed over are the first run's own, found by their values.
constexpr int firstRows = 256;

class PostgresRows final : public NativeRows
{
public:
    PostgresRows(Database& db, PGconn* conn, const Query& query)
        : m_db(db), m_conn(conn), m_sql(query.sql()), m_marked(query.markedSql()),
          m_server(query.serverStatement()), m_ownConnection(&db == &query.database()), m_statement(numberedPlaceholders(query.markedSql())),
          m_parameters(query.boundValues()),
          // A statement in the program's open transaction reads that, not a
          // snapshot of its own; in a run's moment the snapshot is the moment's.
          m_firstRowsFirst(query.firstRowsFirst() && (readsMoment(db) || !db.inTransaction()))
    {
        m_cancel = PQgetCancel(m_conn);
    }

    void run() override
    {
        if (m_firstRowsFirst)
            readFirstRows();
        else
            sendKept();
        if (!m_first)
            takeResult(); // the first row, or the end, tells the columns
    }

    ~PostgresRows() override
    {
        if (m_result)
            PQclear(m_result);
        if (m_first)
            PQclear(m_first);
        if (!m_done) {
            // Rows still coming are not wanted: the server is asked to stop
            // and what it already sent is read off the connection.
            interrupt();
            Watched watched(m_db.watchdog());
            while (PGresult* r = PQgetResult(m_conn))
                PQclear(r);
        }
        if (m_inTransaction && PQstatus(m_conn) == CONNECTION_OK) {
            Watched watched(m_db.watchdog());
            PQclear(PQexec(m_conn, "ROLLBACK"));
        }
        if (m_cancel)
            PQfreeCancel(m_cancel);
    }

    // The server drops a cancel that comes before it has begun the
    // statement: the caller asks again while the rows keep coming.
    void interrupt() override
    {
        char error[256];
        if (m_cancel)
            PQcancel(m_cancel, error, sizeof error);
    }

    bool fill(RowBatch& batch, size_t rows) override
    {
        batch.width = size_t(m_columns.size());
        size_t n = 0;
        while (n < rows) {
            if (m_first) {
                if (m_firstRow < PQntuples(m_first)) {
                    addRow(batch, m_first, m_firstRow++);
                    ++n;
                    continue;
                }
                // The rows in hand go first: the whole statement's first
                // row is waited for only by the next batch.
                if (n > 0)
                    break;
                PQclear(m_first);
                m_first = nullptr;
                if (!m_done)
                    takeResult();
                continue;
            }
            if (!m_result)
                break;
            if (!passedOver()) {
                addRow(batch, m_result, 0);
                ++n;
            }
            PQclear(m_result);
            m_result = nullptr;
            takeResult();
        }
        return m_first || m_result;
    }

private:
    // Sends a statement with the values, its rows to come one at a time.
    void send(const QByteArray& statement)
    {
        settleDriver();
        bool sent = false;
        {
            Watched watched(m_db.watchdog());
            sent = PQsendQueryParams(m_conn, statement.constData(), m_parameters.count(), nullptr,
                                     m_parameters.pointers.data(), m_parameters.lengths.data(),
                                     m_parameters.formats.data(), 0) == 1;
        }
        if (!sent)
            failConnection();
        PQsetSingleRowMode(m_conn);
    }

    // Sends the statement; one that runs again and again (the same Query
    // with other values, a block at a time) is prepared on the server at its
    // second run and kept there while the Query lives, so that the server
    // does not parse and plan its text anew each time.
    void sendKept()
    {
        // Kept on the Query's own connection only: rows read ahead come from
        // another one, in another thread.
        if (!m_ownConnection) {
            send(m_statement);
            return;
        }
        Query::ServerStatement& kept = m_server;
        if (kept.session != m_db.session() || kept.sql != m_marked) {
            if (kept.session == m_db.session())
                closeServerStatement(m_db, kept);
            kept.name.clear();
            kept.runs = 0;
            kept.session = m_db.session();
            kept.sql = m_marked;
        }
        ++kept.runs;
        if (kept.name.isEmpty() && kept.runs >= 2)
            prepareKept(kept);
        if (kept.name.isEmpty()) {
            send(m_statement);
            return;
        }
        settleDriver();
        bool sent = false;
        {
            Watched watched(m_db.watchdog());
            sent = PQsendQueryPrepared(m_conn, kept.name.constData(), m_parameters.count(),
                                       m_parameters.pointers.data(), m_parameters.lengths.data(),
                                       m_parameters.formats.data(), 0) == 1;
        }
        if (!sent)
            failConnection();
        PQsetSingleRowMode(m_conn);
    }

    void prepareKept(Query::ServerStatement& kept)
    {
        static std::atomic<quint64> counter{0};
        settleDriver();
        const QByteArray name = "pneus_rows_" + QByteArray::number(++counter);
        PGresult* r = nullptr;
        {
            Watched watched(m_db.watchdog());
            r = PQprepare(m_conn, name.constData(), m_statement.constData(), m_parameters.count(), nullptr);
        }
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            failResult(r);
        PQclear(r);
        kept.name = name;
    }

    // A statement of the driver's own left before its last row still has its
    // rows coming on the connection: the driver lets them go before the next
    // statement it runs, which one of its own makes it do.
    void settleDriver()
    {
        if (PQtransactionStatus(m_conn) != PQTRANS_ACTIVE)
            return;
        QSqlQuery settle(m_db.handle());
        Watched watched(m_db.watchdog());
        settle.exec(QStringLiteral("SELECT 1"));
    }

    void readFirstRows()
    {
        settleDriver();
        PGresult* r = nullptr;
        // A connection that reads a report run's moment has its snapshot.
        if (!readsMoment(m_db)) {
            {
                Watched watched(m_db.watchdog());
                r = PQexec(m_conn, "BEGIN ISOLATION LEVEL REPEATABLE READ");
            }
            if (PQresultStatus(r) != PGRES_COMMAND_OK)
                failResult(r);
            PQclear(r);
            m_inTransaction = true;
        }
        const QByteArray cut = m_statement + " LIMIT " + QByteArray::number(firstRows);
        {
            Watched watched(m_db.watchdog());
            r = PQexecParams(m_conn, cut.constData(), m_parameters.count(), nullptr,
                             m_parameters.pointers.data(), m_parameters.lengths.data(), m_parameters.formats.data(),
                             0);
        }
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            failResult(r);
        setColumns(r);
        m_first = r;
        if (PQntuples(r) < firstRows) {
            end();
            return;
        }
        for (int row = 0; row < PQntuples(r); ++row)
            ++m_passOver[key(r, row)];
        m_toPassOver = PQntuples(r);
        send(m_statement);
    }

    // A row's values in one text, for finding the first rows again.
    static QByteArray key(const PGresult* r, int row)
    {
        QByteArray k;
        for (int c = 0; c < PQnfields(r); ++c) {
            if (PQgetisnull(r, row, c)) {
                k += '\1';
                continue;
            }
            const int length = PQgetlength(r, row, c);
            k += QByteArray::number(length) + ':';
            k.append(PQgetvalue(r, row, c), length);
        }
        return k;
    }

    // Whether the row in m_result is one of the first rows, handed out
    // already.
    bool passedOver()
    {
        if (m_toPassOver == 0)
            return false;
        const auto it = m_passOver.find(key(m_result, 0));
        if (it == m_passOver.end() || *it == 0)
            return false;
        --*it;
        --m_toPassOver;
        return true;
    }

    void setColumns(const PGresult* r)
    {
        if (!m_columns.isEmpty() || !m_types.empty())
            return;
        const int width = PQnfields(r);
        for (int c = 0; c < width; ++c) {
            m_columns << QString::fromUtf8(PQfname(r, c));
            m_types.push_back(columnOf(PQftype(r, c)));
        }
    }

    // The next result: a row in m_result, or none after the last one.
    void takeResult()
    {
        PGresult* r = nullptr;
        {
            Watched watched(m_db.watchdog());
            r = PQgetResult(m_conn);
        }
        if (!r) {
            end();
            return;
        }
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK)
            setColumns(r);
        if (status == PGRES_SINGLE_TUPLE) {
            m_result = r;
            return;
        }
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            PQclear(r);
            finish();
            return;
        }
        failResult(r);
    }

    // Reads the connection up to the end of the statement.
    void finish()
    {
        {
            Watched watched(m_db.watchdog());
            while (PGresult* r = PQgetResult(m_conn))
                PQclear(r);
        }
        end();
    }

    // The rows are all read: the snapshot they were read in is let go.
    void end()
    {
        m_done = true;
        if (!m_inTransaction)
            return;
        m_inTransaction = false;
        Watched watched(m_db.watchdog());
        PQclear(PQexec(m_conn, "COMMIT"));
    }

    void addRow(RowBatch& batch, const PGresult* r, int row)
    {
        const int width = int(m_types.size());
        for (int c = 0; c < width; ++c) {
            const Column column = m_types[size_t(c)];
            if (PQgetisnull(r, row, c)) {
                batch.addNull(nullTypeOf(column));
                continue;
            }
            const char* text = PQgetvalue(r, row, c);
            const int length = PQgetlength(r, row, c);
            switch (column) {
            case Column::Int:
                batch.addInteger(qint64(std::strtoll(text, nullptr, 10)), Cell::Type::Int);
                break;
            case Column::ULongLong:
                batch.addInteger(qint64(std::strtoull(text, nullptr, 10)), Cell::Type::ULongLong);
                break;
            case Column::Double:
                batch.addReal(QByteArray::fromRawData(text, length).toDouble());
                break;
            case Column::Bool:
                batch.addInteger(text[0] == 't' ? 1 : 0, Cell::Type::Bool);
                break;
            case Column::Date: {
                // "yyyy-mm-dd", the ISO style the session sets.
                const int y = length == 10 ? digits(text, 4) : -1;
                const int m = y >= 0 && text[4] == '-' ? digits(text + 5, 2) : -1;
                const int d = m >= 0 && text[7] == '-' ? digits(text + 8, 2) : -1;
                batch.addDate(d >= 0 ? QDate(y, m, d) : QDate::fromString(QString::fromLatin1(text), Qt::ISODate));
                break;
            }
            case Column::Bytes: {
                size_t size = 0;
                unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
                batch.addVariant(QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size)));
                PQfreemem(bytes);
                break;
            }
            case Column::Text:
            case Column::Numeric:
            case Column::Unknown:
                batch.addUtf8(text, length);
                break;
            }
        }
        ++batch.rows;
    }

    [[noreturn]] void failResult(PGresult* r)
    {
        const QString message = QString::fromUtf8(PQresultErrorMessage(r));
        const QString state = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
        PQclear(r);
        const bool lost = PQstatus(m_conn) == CONNECTION_BAD;
        if (!lost)
            finish();
        else
            m_done = true;
        const QSqlError error(QStringLiteral("Unable to fetch row"), message,
                              lost ? QSqlError::ConnectionError : QSqlError::StatementError, state);
        throw m_db.failure(error, m_sql);
    }

    [[noreturn]] void failConnection()
    {
        m_done = true;
        const QSqlError error(QStringLiteral("Unable to send query"), QString::fromUtf8(PQerrorMessage(m_conn)),
                              QSqlError::ConnectionError);
        throw m_db.failure(error, m_sql);
    }

    Database& m_db;
    PGconn* m_conn;
    QString m_sql;
    QString m_marked;
    Query::ServerStatement& m_server; // the Query's, which outlives its rows
    bool m_ownConnection;
    QByteArray m_statement;
    ServerParameters m_parameters;
    bool m_firstRowsFirst;
    std::vector<Column> m_types;
    PGcancel* m_cancel = nullptr; // usable from another thread, unlike the connection
    PGresult* m_result = nullptr;
    PGresult* m_first = nullptr; // the first rows, while some are to be handed out
    int m_firstRow = 0;
    QHash<QByteArray, int> m_passOver; // the first rows' values, how often each
    int m_toPassOver = 0;
    bool m_inTransaction = false;
    bool m_done = false;
};

} // namespace

QByteArray numberedPlaceholders(const QString& marked)
{
    QString out;
    out.reserve(marked.size() + 16);
    int place = 0;
    QChar quote;
    for (const QChar c : marked) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            out += u'$' + QString::number(++place);
            continue;
        }
        out += c;
    }
    return out.toUtf8();
}

ServerParameters::ServerParameters(const std::vector<QVariant>& values)
    : texts(values.size()), pointers(values.size(), nullptr), lengths(values.size(), 0), formats(values.size(), 0)
{
    for (size_t i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        if (v.isNull())
            continue;
        switch (v.typeId()) {
        case QMetaType::QByteArray:
            texts[i] = v.toByteArray();
            formats[i] = 1; // the bytes as they are
            break;
        case QMetaType::QDate:
            texts[i] = v.toDate().toString(Qt::ISODate).toLatin1();
            break;
        case QMetaType::Bool:
            texts[i] = v.toBool() ? "true" : "false";
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            texts[i] = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest).toLatin1();
            break;
        default:
            texts[i] = v.toString().toUtf8();
            break;
        }
        pointers[i] = texts[i].constData();
        lengths[i] = int(texts[i].size());
    }
}

void closeServerStatement(Database& db, Query::ServerStatement& statement)
{
    if (statement.name.isEmpty())
        return;
    const QByteArray name = std::exchange(statement.name, QByteArray());
    statement.runs = 0;
    if (db.session() != statement.session)
        return; // gone with its session
    PGconn* conn = postgresOf(db);
    // Not while the connection hands out another statement's rows or its
    // transaction has failed: the statement then stays until the session ends.
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        return;
    const PGTransactionStatusType status = PQtransactionStatus(conn);
    if (status != PQTRANS_IDLE && status != PQTRANS_INTRANS)
        return;
    Watched watched(db.watchdog());
    PQclear(PQexec(conn, ("DEALLOCATE " + name).constData()));
}

bool NativeRows::possible(const Database& db)
{
    return sqliteOf(db) || postgresOf(db);
}

std::unique_ptr<NativeRows> NativeRows::open(Database& db, const Query& query)
{
    if (sqlite3* handle = sqliteOf(db))
        return std::make_unique<SqliteRows>(db, handle, query);
    if (PGconn* conn = postgresOf(db))
        return std::make_unique<PostgresRows>(db, conn, query);
    throw Error(QStringLiteral("Não é possível ler as linhas desta conexão diretamente."));
}

} // namespace db
