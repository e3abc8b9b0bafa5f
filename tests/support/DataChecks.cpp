/*
 * Turns database contents into text and figures that a test can compare. tableContents reads a
 * table through its schema entry, tableRows joins several such tables into one list, and
 * retreaderTables fixes which ones for the retreader tests; taking the list before and after an
 * operation shows whether anything changed. The statistics functions differ by provider, as SQLite
 * and PostgreSQL keep them in different places.
 */
#include "tests/support/DataChecks.h"

#include "data/Schema.h"
#include "platform/db/Rows.h"

namespace testing {

QStringList tableContents(db::Database& db, const QString& table)
{
    // The result is dereferenced unchecked: the table must be one the schema knows.
    const data::Table& t = *data::findTable(table);
    QStringList names;
    for (const data::Column& c : t.columns)
        names << QLatin1String(c.name);
    db::Query q(db, QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), table));
    q.exec();
    QStringList lines;
    while (q.next()) {
        QStringList fields;
        for (const data::Column& c : t.columns) {
            const QString name = QLatin1String(c.name);
            // Null is asked first, so that an empty field and a null one give different lines.
            if (q.isNull(name))
                fields << QStringLiteral("NULL");
            else if (c.type == db::ColumnType::Date)
                fields << q.date(name).toString(Qt::ISODate);
            else if (c.type == db::ColumnType::Decimal)
                fields << q.fixed(name).toString();
            else if (c.type == db::ColumnType::Integer)
                fields << QString::number(q.integer(name));
            else
                fields << q.trimmed(name);
        }
        lines << fields.join(QLatin1Char('|'));
    }
    // The query has no ORDER BY, so the row order is up to the server; sorting makes two readings
    // comparable. Equal rows stay as separate lines.
    lines.sort();
    return lines;
}

QStringList tableRows(db::Database& db, std::initializer_list<const char*> tables)
{
    QStringList rows;
    for (const char* name : tables) {
        for (const QString& line : tableContents(db, QLatin1String(name)))
            rows << QLatin1String(name) + QLatin1Char(':') + line;
    }
    return rows;
}

QStringList retreaderTables(db::Database& db)
{
    return tableRows(db, {"PNEPNEU", "PNESAIDA", "PNEMOVRE", "PNEMOVCO"});
}

// With P_KM 100000, P_RO 30000 and accepted returns of 50000 and 20000 the gap is 0. Refused
// returns are left out, and an unknown tyre throws rather than passing for a gap of zero.
db::Fixed livesGap(db::Database& db, const QString& tyre)
{
    db::Query t(db, QStringLiteral("SELECT P_KM, P_RO FROM PNEPNEU WHERE P_NF = :pne"));
    t.bind(QStringLiteral("pne"), tyre).exec();
    if (!t.next())
        throw db::Error(QStringLiteral("no tyre ") + tyre);
    db::Fixed gap = t.fixed(QStringLiteral("P_KM")) - t.fixed(QStringLiteral("P_RO"));
    db::Query r(db, QStringLiteral("SELECT MR_RO FROM PNEMOVRE WHERE MR_PNE = :pne AND MR_RECU = 'N'"));
    r.bind(QStringLiteral("pne"), tyre).exec();
    while (r.next())
        gap -= r.fixed(QStringLiteral("MR_RO"));
    return gap;
}

// The statement must have a parameter :key; the first column of its first row is returned. A
// missing row gives a text of its own, apart from an empty value.
QString field(db::Database& db, const QString& sql, const QString& key)
{
    db::Query q(db, sql);
    q.bind(QStringLiteral("key"), key);
    db::Rows r(q);
    if (!r.next())
        return QStringLiteral("<no row>");
    return r.value(0).toString().trimmed();
}

QStringList analyzedTables(db::Database& db)
{
    QString sql = QStringLiteral("SELECT DISTINCT UPPER(tablename) AS T FROM pg_stats "
                                 "WHERE schemaname = current_schema()");
    if (db.provider() == db::Provider::SQLite) {
        // SQLite creates sqlite_stat1 only at the first ANALYZE, and selecting from a missing
        // table is an error, so its existence is checked first.
        db::Query stat(db,
                       QStringLiteral("SELECT COUNT(*) AS N FROM sqlite_master WHERE name = 'sqlite_stat1'"));
        stat.exec();
        if (!stat.next() || stat.integer(QStringLiteral("N")) == 0)
            return {};
        sql = QStringLiteral("SELECT DISTINCT UPPER(tbl) AS T FROM sqlite_stat1");
    }
    db::Query q(db, sql);
    q.exec();
    QStringList out;
    while (q.next())
        out << q.trimmed(QStringLiteral("T"));
    out.sort();
    return out;
}

void forgetStatistics(db::Database& db)
{
    if (db.provider() != db::Provider::SQLite || analyzedTables(db).isEmpty())
        return;
    // Emptied and read again, not dropped: a connection that saw the table
    // dropped under it may not analyze again.
    db.exec(QStringLiteral("DELETE FROM sqlite_stat1"));
    // This collects nothing about the tables themselves; it makes the connection load the emptied
    // statistics in place of those it holds in memory.
    db.exec(QStringLiteral("ANALYZE sqlite_schema"));
}

} // namespace testing
