#include "data/Generator.h"
#include "data/Schema.h"
#include "movements/vidas/AuditoriaVidas.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

// The audit over a generated fleet: what one run corrects, the next finds
// agreeing; and the fleet keeps every index of the schema.
class TestFrotaAuditoria : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fleetKeepsEveryIndex();
    void secondRunFindsNothingToCorrect();

private:
    QStringList indexes();
    testing::TestDatabase m_tdb;
};

void TestFrotaAuditoria::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    // Two trailers, whose tyres the fuelling does not reach, and every
    // position a motor vehicle has.
    data::createFleet(m_tdb.db(), {21, 14, 5, 2, QDate(2024, 6, 19)});
}

QStringList TestFrotaAuditoria::indexes()
{
    const bool sqlite = m_tdb.db().provider() == db::Provider::SQLite;
    db::Query q(m_tdb.db(),
                sqlite ? QStringLiteral("SELECT name AS N FROM sqlite_master WHERE type = 'index' "
                                        "AND name NOT LIKE 'sqlite_autoindex%'")
                       : QStringLiteral("SELECT indexname AS N FROM pg_indexes "
                                        "WHERE schemaname = 'public' AND indexname NOT LIKE '%_pkey'"));
    q.exec();
    QStringList names;
    while (q.next())
        names << q.trimmed(QStringLiteral("N")).toUpper();
    names.sort();
    return names;
}

void TestFrotaAuditoria::fleetKeepsEveryIndex()
{
    QStringList expected;
    for (const data::Table& t : data::tables()) {
        for (const data::Index& ix : t.indexes)
            expected << QString::fromLatin1(ix.name).toUpper();
    }
    expected.sort();
    QCOMPARE(indexes(), expected);
}

void TestFrotaAuditoria::secondRunFindsNothingToCorrect()
{
    movements::AuditoriaVidas auditoria(m_tdb.db());
    const movements::AuditRunSummary first = auditoria.correctAll(QString());
    QVERIFY(first.corrected > 0);
    QCOMPARE(first.failed, 0);
    QCOMPARE(first.skipped, 0);
    const movements::AuditRunSummary second = auditoria.correctAll(QString());
    QCOMPARE(second.corrected, 0);
    QCOMPARE(second.failed, 0);
    QCOMPARE(second.unchanged, first.corrected + first.unchanged);
}

QTEST_GUILESS_MAIN(TestFrotaAuditoria)
#include "tst_frota_auditoria.moc"
