#include "platform/db/Dialect.h"

namespace db {

namespace {

// QDate(1970, 1, 1).toJulianDay()
constexpr int unixEpochDay = 2440588;

class SqliteDialect final : public Dialect
{
public:
    Provider provider() const override { return Provider::SQLite; }
    QString columnType(ColumnType type, int) const override
    {
        switch (type) {
        case ColumnType::Char:
            return QStringLiteral("TEXT COLLATE RTRIM");
        case ColumnType::Integer:
            return QStringLiteral("INTEGER");
        case ColumnType::Decimal:
            return QStringLiteral("NUMERIC");
        case ColumnType::Date:
            return QStringLiteral("TEXT");
        case ColumnType::Blob:
            return QStringLiteral("BLOB");
        }
        return {};
    }
    // Large reads walk an index and fetch each row from the table in the
    // index's order; with the file mapped into memory a page costs no system
    // call and no copy (writes still go through the journal as before).
    QStringList sessionSettings() const override
    {
        return {QStringLiteral("PRAGMA foreign_keys = OFF"), QStringLiteral("PRAGMA busy_timeout = 10000"),
                QStringLiteral("PRAGMA mmap_size = 2147483648")};
    }
    // In the write-ahead log a reader that keeps its statement open (a preview
    // laying out pages between user events) never holds up another window's
    // commit. The log's index is memory shared by the processes of one
    // computer, so the file serves the computer whose disk holds it. The log
    // is folded back into the file when the last connection closes, so a
    // closed database is one file to copy.
    QStringList fileSettings() const override { return {QStringLiteral("PRAGMA journal_mode = WAL")}; }
    QString beginTransaction() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    QString lockSuffix() const override { return QString(); }
    // The program keeps the statistics itself: without them the planner
    // guesses, and a tyre's rows can be read by walking its whole company.
    // Each table is sampled, so that a big file costs as little as a small one.
    QStringList statistics(const QStringList& tables) const override
    {
        QStringList out{QStringLiteral("PRAGMA analysis_limit = 1000")};
        if (tables.isEmpty())
            out << QStringLiteral("PRAGMA optimize");
        for (const QString& t : tables)
            out << QStringLiteral("ANALYZE ") + t;
        return out;
    }
    // Closing waits little for another window's write: the statistics
    // can wait for the next session.
    QStringList sessionEnd() const override
    {
        return QStringList{QStringLiteral("PRAGMA busy_timeout = 1000")} + statistics({});
    }
    QString decimal(const QString& expression) const override
    {
        return QStringLiteral("ROUND(%1, 4)").arg(expression);
    }
    // julianday() counts from noon: a date's midnight is n - 0.5.
    QString dayNumber(const QString& column) const override
    {
        return QStringLiteral("CAST(julianday(%1) + 0.5 AS INTEGER)").arg(column);
    }
};

class PostgresDialect final : public Dialect
{
public:
    Provider provider() const override { return Provider::PostgreSQL; }
    QString columnType(ColumnType type, int width) const override
    {
        switch (type) {
        case ColumnType::Char:
            return QStringLiteral("CHAR(%1) COLLATE \"C\"").arg(width);
        case ColumnType::Integer:
            return QStringLiteral("INTEGER");
        case ColumnType::Decimal:
            return QStringLiteral("NUMERIC(15,4)");
        case ColumnType::Date:
            return QStringLiteral("DATE");
        case ColumnType::Blob:
            return QStringLiteral("BYTEA");
        }
        return {};
    }
    QStringList sessionSettings() const override
    {
        return {QStringLiteral("SET DateStyle = 'ISO, DMY'"),
                QStringLiteral("SET client_min_messages = WARNING")};
    }
    QString namedLock() const override
    {
        return QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(:name))");
    }
    QString fillFactor(int percent) const override { return QStringLiteral("fillfactor = %1").arg(percent); }
    // Autovacuum keeps them as rows change; only a named table is analyzed
    // at once (after a bulk load, before autovacuum comes round).
    QStringList statistics(const QStringList& tables) const override
    {
        QStringList out;
        for (const QString& t : tables)
            out << QStringLiteral("ANALYZE ") + t;
        return out;
    }
    QString dayNumber(const QString& column) const override
    {
        return QStringLiteral("(%1 - DATE '1970-01-01' + %2)").arg(column).arg(unixEpochDay);
    }
};

class SqlServerDialect final : public Dialect
{
public:
    Provider provider() const override { return Provider::SqlServer; }
    QString columnType(ColumnType type, int width) const override
    {
        switch (type) {
        case ColumnType::Char:
            return QStringLiteral("CHAR(%1)").arg(width);
        case ColumnType::Integer:
            return QStringLiteral("INT");
        case ColumnType::Decimal:
            return QStringLiteral("NUMERIC(15,4)");
        case ColumnType::Date:
            return QStringLiteral("DATETIME");
        case ColumnType::Blob:
            return QStringLiteral("IMAGE");
        }
        return {};
    }
    // The start-up sends the date order itself (it shows its failure).
    QStringList sessionSettings() const override { return {}; }
    QString beginTransaction() const override { return QStringLiteral("BEGIN TRANSACTION"); }
    // SQL Server takes its lock hint after the table name; the statements that
    // lock are written for the servers below and read under SERIALIZABLE there.
    QString lockSuffix() const override { return QString(); }
    bool transactionalDdl() const override { return false; }
    QString dayNumber(const QString& column) const override
    {
        return QStringLiteral("(DATEDIFF(day, '19700101', %1) + %2)").arg(column).arg(unixEpochDay);
    }
};

class OracleDialect final : public Dialect
{
public:
    Provider provider() const override { return Provider::Oracle; }
    QString columnType(ColumnType type, int width) const override
    {
        switch (type) {
        case ColumnType::Char:
            return QStringLiteral("CHAR(%1)").arg(width);
        case ColumnType::Integer:
            return QStringLiteral("NUMBER(10)");
        case ColumnType::Decimal:
            return QStringLiteral("NUMBER(15,4)");
        case ColumnType::Date:
            return QStringLiteral("DATE");
        case ColumnType::Blob:
            return QStringLiteral("BLOB");
        }
        return {};
    }
    // The start-up sends the language and date mask in its own transaction.
    QStringList sessionSettings() const override { return {}; }
    // Oracle opens a transaction implicitly with the first statement.
    QString beginTransaction() const override { return QString(); }
    bool transactionalDdl() const override { return false; }
    QString dayNumber(const QString& column) const override
    {
        return QStringLiteral("(TRUNC(%1) - DATE '1970-01-01' + %2)").arg(column).arg(unixEpochDay);
    }
};

} // namespace

std::unique_ptr<Dialect> Dialect::create(Provider provider)
{
    switch (provider) {
    case Provider::SQLite:
        return std::make_unique<SqliteDialect>();
    case Provider::PostgreSQL:
        return std::make_unique<PostgresDialect>();
    case Provider::SqlServer:
        return std::make_unique<SqlServerDialect>();
    case Provider::Oracle:
        return std::make_unique<OracleDialect>();
    }
    return std::make_unique<SqliteDialect>();
}

} // namespace db
