/*
 * Brings the scratch database and the program's globals to the known start of a report case and
 * writes single rows into its tables. Rows belong after startCase, which empties the tables first.
 */
#include "tests/support/ReportTesting.h"

#include "app/Empresas.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TestDatabase.h"

namespace reporttest {

bool startCase(testing::TestDatabase& tdb, const QString& folder, const QString& secondCompany)
{
    tdb.clear();
    testing::addCompany(tdb.db());
    if (!secondCompany.isEmpty())
        testing::addCompany(tdb.db(), {.code = QStringLiteral("002"), .name = secondCompany});
    if (!switchCompany(QStringLiteral("001")))
        return false;
    setUpRun(folder);
    return true;
}

void insert(db::Database& db, const QString& table, const QStringList& columns, const QStringList& values)
{
    QStringList binds;
    // Columns P_EMP and P_NF give the places :p_emp and :p_nf; bind() below takes the same
    // lower-case names without the colon.
    for (const QString& column : columns)
        binds << QLatin1Char(':') + column.toLower();
    db::Query q(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table, columns.join(QStringLiteral(", ")), binds.join(QStringLiteral(", "))));
    // values is read by the column's index, so it needs at least as many entries as columns.
    for (int i = 0; i < columns.size(); ++i)
        q.bind(columns[i].toLower(), values[i]);
    q.exec();
}

} // namespace reporttest
