#pragma once

#include "platform/db/Dialect.h"
#include "platform/db/Fixed.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

namespace db {

// A failed statement, connection or transaction step. The text is the server's
// own message; the form base shows it in the error box and ends the action.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Seconds a server may take to answer the connection when nothing else is set.
inline constexpr int defaultConnectTimeout = 10;
// Seconds a server may take to answer a statement or hand over the next row
// when nothing else is set: far more than the longest statement of the audit
// on a large fleet, and still an end for a server that stopped answering.
inline constexpr int defaultAnswerTimeout = 300;

struct ConnectionSettings
{
    Provider provider = Provider::SQLite;
    QString host;
    int port = 0;
    QString database; // SQLite: the file path
    QString user;
    QString password;                           // passed to the driver only; never shown or logged
    int connectTimeout = defaultConnectTimeout; // seconds a server may take to answer the connection
    // SQLite: the tables that make a file the program's database. An existing
    // file that holds none of them (an empty file, another program's) is
    // refused untouched; empty: any file is taken.
    QStringList programTables;
    int answerTimeout = defaultAnswerTimeout;   // seconds a server may take to answer a statement
    // A second connection of an open session that only reads (a report's
    // rows read ahead): the file is neither made, checked nor set up again,
    // and nothing is written when it closes.
    bool readOnly = false;
};

class Watchdog;
class HeldQuery;
class Query;
class Rows;

// The one connection of the program. Queries and transactions run on it.
class Database
{
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the connection and sends the dialect's session settings. Returns
    // false with the driver's message in *error when it cannot connect.
    bool open(const ConnectionSettings& settings, QString* error = nullptr);
    void close();
    bool isOpen() const;

    // A connection the server dropped is reopened with the same settings by the
    // next statement, once no transaction of the lost session is still open.
    // Throws db::Error when it cannot be reopened. Every statement calls it.
    void ensureConnected();
    // Counts the sessions opened; a statement prepared in an earlier one is
    // prepared again before it runs.
    quint64 session() const { return m_session; }

    Provider provider() const;
    const Dialect& dialect() const { return *m_dialect; }
    // The settings of a read-only second connection to the same database,
    // for reading on another thread (a connection belongs to the thread that
    // opens it).
    ConnectionSettings readerSettings() const;
    // The live connection, reopened first when it was lost.
    QSqlDatabase& handle();
    const QString& connectionName() const { return m_name; }

    // The error to throw for a failed statement. When the failure lost the
    // connection it says so in words, and the next statement reopens it.
    Error failure(const QSqlError& error, const QString& sql);
    // Frees a failed statement in the session. Inside a transaction the server
    // takes nothing but its end, so the statement is freed after it.
    void release(QSqlQuery&& query);

    // Runs one statement without parameters (DDL, session settings).
    void exec(const QString& sql);

    // Brings the planner's statistics up to date as the dialect says: of
    // `tables` (after a bulk load), or of the tables this session read whose
    // statistics are missing or far off (after work that adds many rows, and
    // when the connection closes). Statistics only speed reads up, so a
    // failure changes nothing and is not reported; inside a transaction
    // nothing is done.
    void keepStatistics(const QStringList& tables = {});
    // The watchdog of the server session, if any: calls that wait for the
    // server are marked on it, and one that gets no answer in time is given up.
    Watchdog* watchdog() const { return m_watchdog.get(); }

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // A statement kept prepared on this connection for the next call with the
    // same text: for the keyed statements run once for each typed or listed
    // item, which would otherwise be prepared and freed on the server each
    // time. While one call holds it, another gets a statement of its own.
    HeldQuery held(const QString& sql);

    // The rows being read in place straight from the database library of a
    // PostgreSQL connection, which takes one statement at a time: the next
    // statement on the connection has them read whole first (Rows::settle).
    void setStreaming(Rows* rows) { m_streaming = rows; }

private:
    bool connect(QString* error);
    // Runs the statements on the open connection up to the first that fails.
    void runQuietly(const QStringList& statements);
    void drop();
    void lose(const QString& reason);
    void endTransaction();

    QString m_name;
    QSqlDatabase m_db;
    std::unique_ptr<Dialect> m_dialect;
    // Kept for reopening a lost connection; never shown or logged.
    ConnectionSettings m_settings;
    bool m_lost = false;
    QString m_lostReason;
    quint64 m_session = 0;
    bool m_inTransaction = false;
    std::vector<QSqlQuery> m_released; // failed statements freed when the transaction ends
    std::unique_ptr<Watchdog> m_watchdog;
    struct Held;
    std::vector<std::unique_ptr<Held>> m_held;
    Rows* m_streaming = nullptr;
};

// Rolls back on destruction unless committed, so an exception anywhere in a
// write leaves nothing behind.
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

// A statement with named parameters (":name"). Every value from the user or
// from a row goes in as a bound parameter. Texts are bound as given; read
// values are not trimmed (callers trim or pad as the form needs).
class Query
{
public:
    explicit Query(Database& db);
    Query(Database& db, const QString& sql);
    // The statement of `same` with the values bound to it, on another
    // connection to the same database.
    Query(Database& db, const Query& same);
    // Lets go the server's statement the rows reader kept for it.
    ~Query();

    void prepare(const QString& sql);
    Database& database() const { return m_db; }
    Query& bind(const QString& name, const QString& value);
    Query& bind(const QString& name, const char* value) { return bind(name, QString::fromUtf8(value)); }
    Query& bind(const QString& name, const QDate& value); // invalid date binds NULL
    Query& bind(const QString& name, Fixed value);
    Query& bind(const QString& name, int value);
    Query& bind(const QString& name, qint64 value);
    Query& bind(const QString& name, const QByteArray& value);
    Query& bindNull(const QString& name);

    // Executes the prepared statement; throws db::Error on failure.
    Query& exec();
    // Prepares and executes in one go.
    Query& exec(const QString& sql);
    // Moves to the next row; false after the last one. A failure while the rows
    // are read (a lost connection, a damaged file) throws db::Error, so that a
    // report never ends early as if the rows had.
    bool next();
    void close();
    int rowsAffected() const;

    bool isNull(const QString& field) const;
    QVariant value(const QString& field) const;
    QString text(const QString& field) const; // NULL reads as ""
    QString trimmed(const QString& field) const { return text(field).trimmed(); }
    QDate date(const QString& field) const;  // NULL or '' reads as an invalid date
    Fixed fixed(const QString& field) const; // NULL reads as zero
    int integer(const QString& field) const; // NULL reads as zero
    QByteArray blob(const QString& field) const;

    // The driver's statement, for the data layer's own use: the program
    // reads rows by position through db::Rows.
    QSqlQuery& raw() { return m_query; }
    const QString& sql() const { return m_sql; }
    // The statement with "?" for its parameters, and the values bound to
    // them in the order they stand: for reading it on another connection.
    const QString& markedSql() const { return m_positional; }
    const std::vector<QVariant>& boundValues() const { return m_values; }

    // Set by the statement's owner when its rows may be read first from the
    // statement cut to its first rows, on a server that would otherwise sort
    // every row before it hands out the first: its ORDER BY orders the rows
    // whole, and it is not cut, locked or numbered in an order already (a
    // LIMIT, FOR UPDATE or window would read other rows the second time). The
    // rest then come from the whole statement in the same snapshot, the
    // first rows passed over.
    Query& setFirstRowsFirst(bool first = true)
    {
        m_firstRowsFirst = first;
        return *this;
    }
    bool firstRowsFirst() const { return m_firstRowsFirst; }

    // The statement the program's own rows reader (db::NativeRows) keeps
    // prepared on the server for this one, once it has run it twice: its
    // name there, in which session, and how often it has run. A copy of the
    // Query starts without one.
    struct ServerStatement
    {
        ServerStatement() = default;
        ServerStatement(const ServerStatement&) {}
        ServerStatement& operator=(const ServerStatement&) = delete;
        QByteArray name;
        quint64 session = 0;
        int runs = 0;
        QString sql; // the text it was prepared from
    };
    ServerStatement& serverStatement() const { return m_server; }

private:
    friend class Database;
    // Lets the driver's statement go, before its connection closes; the next
    // exec prepares it again.
    void forget();
    Query& bindVariant(const QString& name, const QVariant& value);
    int fieldIndex(const QString& field) const;
    void allocate();
    [[noreturn]] void fail();

    Database& m_db;
    QSqlQuery m_query;
    QString m_sql;
    QString m_positional;
    bool m_prepared = false; // m_query holds m_positional prepared in session m_session
    quint64 m_session = 0;
    std::vector<QString> m_order;                 // parameter names in the order they stand
    QHash<QString, std::vector<int>> m_positions; // name -> its places in m_order
    std::vector<QVariant> m_values;
    bool m_firstRowsFirst = false;
    mutable QHash<QString, int> m_fields; // upper-case field name -> column, read once per result
    mutable ServerStatement m_server;
};

// A statement from Database::held(), handed back when it goes: its rows are
// let go then, so a statement left before its last row holds no snapshot of
// the file and no result on the server.
class HeldQuery
{
public:
    HeldQuery(HeldQuery&& other) noexcept;
    HeldQuery& operator=(HeldQuery&&) = delete;
    ~HeldQuery();

    Query& operator*() const { return *m_query; }
    Query* operator->() const { return m_query; }

private:
    friend class Database;
    HeldQuery(Query* query, bool* inUse, std::unique_ptr<Query> own);

    Query* m_query;
    bool* m_inUse; // the held statement's mark, or null for one of its own
    std::unique_ptr<Query> m_own;
};

// How a field's value reads, whatever type the driver handed it in.
QString textOf(const QVariant& v); // NULL reads as ""
// The text without the trailing blanks a CHAR(n) column is padded with.
QString withoutPadding(const QString& text);
QDate dateOf(const QVariant& v);  // NULL or '' reads as an invalid date
QDate dateOfText(QStringView text); // the same for a text value
Fixed fixedOf(const QVariant& v); // NULL reads as zero
int integerOf(const QVariant& v); // NULL reads as zero

// The same for a column of a result's current row, by its position: loops
// over many rows read this way, without a lookup of the field name per value.
// Texts come without their padding.
inline QString textAt(const QSqlQuery& q, int column)
{
    return withoutPadding(textOf(q.value(column)));
}
inline QDate dateAt(const QSqlQuery& q, int column)
{
    return dateOf(q.value(column));
}
inline Fixed fixedAt(const QSqlQuery& q, int column)
{
    return fixedOf(q.value(column));
}
inline int integerAt(const QSqlQuery& q, int column)
{
    return integerOf(q.value(column));
}

// Reduces a named-parameter statement to positional "?" markers, skipping
// quoted literals and the "::" cast. Exposed for the tests.
QString positionalSql(const QString& sql, std::vector<QString>* names);

} // namespace db
