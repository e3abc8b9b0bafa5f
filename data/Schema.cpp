/*
 * Turns the table descriptions held by tables() into lookups and SQL. findTable supplies
 * columnWidth with its table, createStatements renders one description in a server's dialect, and
 * createSchema runs those statements for the tables the database does not list yet. An edit to a
 * description therefore changes both the reported widths and the tables created from then on.
 */
#include "data/Schema.h"

namespace data {

const Table* findTable(const QString& name)
{
    // The returned pointer aims into the static vector behind tables(), so it stays valid for the
    // whole run and must not be deleted.
    for (const Table& t : tables()) {
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

int columnWidth(const QString& table, const QString& column)
{
    if (const Table* t = findTable(table)) {
        for (const Column& c : t->columns) {
            if (column.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
                return c.width;
        }
    }
    return 0;
}

QStringList createStatements(const Table& table, const db::Dialect& dialect)
{
    QStringList columns;
    for (const Column& c : table.columns)
        columns << QStringLiteral("%1 %2%3").arg(QLatin1String(c.name), dialect.columnType(c.type, c.width),
                                                 c.notNull ? QStringLiteral(" NOT NULL") : QString());
    if (!table.primaryKey.empty()) {
        QStringList key;
        for (const char* k : table.primaryKey)
            key << QLatin1String(k);
        columns << QStringLiteral("PRIMARY KEY (%1)").arg(key.join(QStringLiteral(", ")));
    }
    QStringList out;
    // PNEPNEU asks for 70; a table left at 0, or a dialect that answers with an empty string, gets
    // no WITH clause.
    const QString storage = table.fillFactor > 0 ? dialect.fillFactor(table.fillFactor) : QString();
    // The table's statement goes first because the index statements after it name the table.
    out << QStringLiteral("CREATE TABLE %1 (%2)%3")
               .arg(QLatin1String(table.name), columns.join(QStringLiteral(", ")),
                    storage.isEmpty() ? QString() : QStringLiteral(" WITH (%1)").arg(storage));
    for (const Index& ix : table.indexes) {
        QStringList cols;
        for (const char* c : ix.columns)
            cols << QLatin1String(c);
        out << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), QLatin1String(ix.name),
                        QLatin1String(table.name), cols.join(QStringLiteral(", ")));
    }
    return out;
}

void createSchema(db::Database& db)
{
    const QStringList existing = db.handle().tables(QSql::Tables);
    // PostgreSQL folds unquoted names to lower case, so PNEPNEU is listed as pnepneu; an exact
    // match would try to create it again.
    auto exists = [&](const char* name) {
        for (const QString& t : existing) {
            if (t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    db::Transaction tx(db);
    for (const Table& t : tables()) {
        if (exists(t.name))
            continue;
        for (const QString& sql : createStatements(t, db.dialect()))
            db.exec(sql);
    }
    tx.commit();
}

} // namespace data
