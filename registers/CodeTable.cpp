/*
 * Composes the SQL for one table and its key column from the names given at construction. Only
 * read runs its own query, which it closes before returning; insert, update and remove build just
 * the statement text and leave binding, transaction and commit to writeRow. Names are pasted into
 * the text while the data travels as parameters, so a column name must come from code and not from
 * typed input.
 */
#include "registers/CodeTable.h"

#include <QStringList>

namespace registers {

CodeTable::CodeTable(db::Database& db, const char* table, const char* key)
    : Posting(db), m_table(QLatin1String(table)), m_key(QLatin1String(key))
{
}

bool CodeTable::read(const QString& code, const std::function<void(const db::Query&)>& show)
{
    db::Query& q = statement(QStringLiteral("SELECT * FROM %1 WHERE %2 = :code").arg(m_table, m_key));
    q.bind(QStringLiteral("code"), code).exec();
    // A row whose key trims to nothing counts as not found, and show is not called for it.
    const bool found = q.next() && !q.trimmed(m_key).isEmpty();
    // show has to take what it needs during the call, because the query is closed right after it.
    if (found)
        show(q);
    q.close();
    return found;
}

void CodeTable::insert(const Values& values)
{
    QStringList columns;
    QStringList markers;
    // Columns and markers grow in step, so two values give "(A, B) VALUES (:v0, :v1)". The
    // numbering must match the one writeRow binds by.
    for (std::size_t i = 0; i < values.size(); ++i) {
        columns << QLatin1String(values[i].first);
        markers << QStringLiteral(":v%1").arg(i);
    }
    writeRow(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(m_table, columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))),
             values);
}

bool CodeTable::update(const QString& code, const Values& values)
{
    QStringList sets;
    for (std::size_t i = 0; i < values.size(); ++i)
        sets << QStringLiteral("%1 = :v%2").arg(QLatin1String(values[i].first)).arg(i);
    return writeRow(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :code")
                        .arg(m_table, sets.join(QStringLiteral(", ")), m_key),
                    values, code);
}

bool CodeTable::remove(const QString& code)
{
    return writeRow(QStringLiteral("DELETE FROM %1 WHERE %2 = :code").arg(m_table, m_key), {}, code);
}

// The values go in as :v0, :v1, ...; the code as :code when the statement
// names it.
bool CodeTable::writeRow(const QString& sql, const Values& values, const QString& code)
{
    startAction();
    db::Transaction transaction(m_db);
    db::Query& q = statement(sql);
    for (std::size_t i = 0; i < values.size(); ++i)
        q.bind(QStringLiteral("v%1").arg(i), values[i].second);
    if (sql.contains(QLatin1String(":code")))
        q.bind(QStringLiteral("code"), code);
    // No row touched means returning without the commit.
    if (write(q) == 0)
        return false;
    transaction.commit();
    return true;
}

} // namespace registers
