#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace db {

enum class Provider
{
    SQLite,
    PostgreSQL,
    SqlServer,
    Oracle
};

// Column kinds of the schema description; each dialect spells them in DDL.
enum class ColumnType
{
    Char,    // fixed-width code or text: trailing blanks never change a comparison
    Integer, // whole number
    Decimal, // fixed point, four decimals (money, kilometres)
    Date,    // calendar date, NULL when empty
    Blob,    // binary (company logo)
};

// The few things the servers do differently. Everything else is one SQL text.
class Dialect
{
public:
    virtual ~Dialect() = default;
    virtual Provider provider() const = 0;
    virtual QString columnType(ColumnType type, int width) const = 0;
    // Statements sent right after connecting.
    virtual QStringList sessionSettings() const = 0;
    // Settings kept in an embedded database file, sent once the file has been
    // checked (a refused file is left as it was found).
    virtual QStringList fileSettings() const { return {}; }
    // Statement that starts a transaction able to write at once.
    virtual QString beginTransaction() const { return QStringLiteral("BEGIN"); }
    // Suffix of a SELECT that must lock the rows it reads until commit (counters,
    // "already integrated" checks). SQLite locks the whole file at BEGIN IMMEDIATE.
    virtual QString lockSuffix() const { return QStringLiteral(" FOR UPDATE"); }
    // Statement that takes the lock named by its parameter :name and holds it
    // until the transaction ends, for work that stands for no single row; a
    // second transaction asking for the same name waits. Empty where there is
    // none: SQLite needs none, its write transaction serialises every writer.
    virtual QString namedLock() const { return QString(); }
    // Wraps an arithmetic expression that is stored in a decimal column, so that
    // the result keeps exactly four decimals on every server.
    virtual QString decimal(const QString& expression) const { return expression; }
    // An integer expression for the day of a date column, numbered as
    // QDate::toJulianDay() numbers it; NULL where the column holds no date.
    // Bulk reads take days as numbers: no date text per row to parse.
    virtual QString dayNumber(const QString& column) const = 0;
    // Whether DDL may run inside a transaction.
    virtual bool transactionalDdl() const { return true; }
    // The storage parameter that fills a table's pages to `percent`, leaving
    // the rest for later versions of their rows; empty where the server has
    // none.
    virtual QString fillFactor(int) const { return QString(); }
    // Statements that bring the planner's statistics of `tables` up to date;
    // with no tables, those of the tables this session read whose statistics
    // are missing or far off. Empty where the server keeps them itself.
    virtual QStringList statistics(const QStringList& tables) const
    {
        (void)tables;
        return {};
    }
    // Statements sent before the connection closes.
    virtual QStringList sessionEnd() const { return {}; }

    static std::unique_ptr<Dialect> create(Provider provider);
};

} // namespace db
