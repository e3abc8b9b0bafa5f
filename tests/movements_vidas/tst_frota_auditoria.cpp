/*
 * Generates one fleet in a test database and holds it against two things: the index names listed
 * in the schema tables, and the figures the life audit works out for itself. The tests share that
 * database and Qt Test runs them in the order declared, so each starts from the rows the one
 * before left. Kilometres reach the tyres through the daily integration; the audit then recomputes
 * them and counts what it had to correct.
 */
#include "data/Generator.h"
#include "data/Schema.h"
#include "movements/km/IntegracaoKm.h"
#include "movements/vidas/AuditoriaVidas.h"
#include "tests/support/DataChecks.h"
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
    // Has to come after secondRunFindsNothingToCorrect(): it expects no corrections without
    // auditing first, and the generated fleet does need some until that test has made them.
    void integrationAfterATrailerChangedTractorLeavesNothingToCorrect();

private:
    QStringList indexes();
    QString firstCode(const QString& sql);
    db::Fixed trailerKm(const QString& trailer);
    testing::TestDatabase m_tdb;
};

void TestFrotaAuditoria::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    // Two trailers, which run their tractors' kilometres, and every position
    // a motor vehicle has.
    data::createFleet(m_tdb.db(), {21, 14, 5, 2, QDate(2024, 6, 19)});
}

QStringList TestFrotaAuditoria::indexes()
{
    // Each provider has its own catalogue of indexes. The filters leave out those the database
    // names itself for key constraints, as the expected list holds just the schema's named ones.
    const bool sqlite = m_tdb.db().provider() == db::Provider::SQLite;
    db::Query q(m_tdb.db(),
                sqlite ? QStringLiteral("SELECT name AS N FROM sqlite_master WHERE type = 'index' "
                                        "AND name NOT LIKE 'sqlite_autoindex%'")
                       : QStringLiteral("SELECT indexname AS N FROM pg_indexes "
                                        "WHERE schemaname = 'public' AND indexname NOT LIKE '%_pkey'"));
    q.exec();
    QStringList names;
    // Upper case and a sort on both sides, since PostgreSQL folds unquoted names to lower case and
    // neither catalogue query asks for an order.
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
    // Whole lists are compared, so an index the schema doesn't list fails as surely as a missing
    // one.
    QCOMPARE(indexes(), expected);
}

void TestFrotaAuditoria::secondRunFindsNothingToCorrect()
{
    movements::AuditoriaVidas auditoria(m_tdb.db());
    const movements::AuditRunSummary first = auditoria.correctAll(QString());
    // With nothing to correct in the first run, the second would prove nothing.
    QVERIFY(first.corrected > 0);
    QCOMPARE(first.failed, 0);
    QCOMPARE(first.skipped, 0);
    const movements::AuditRunSummary second = auditoria.correctAll(QString());
    QCOMPARE(second.corrected, 0);
    QCOMPARE(second.failed, 0);
    // Tyres corrected once must now count as unchanged: 3 corrected and 40 unchanged would give
    // 43.
    QCOMPARE(second.unchanged, first.corrected + first.unchanged);
}

QString TestFrotaAuditoria::firstCode(const QString& sql)
{
    db::Query q(m_tdb.db(), sql);
    q.exec();
    // The statement must name its column C; no row gives an empty string, which the caller checks
    // for.
    return q.next() ? q.trimmed(QStringLiteral("C")) : QString();
}

db::Fixed TestFrotaAuditoria::trailerKm(const QString& trailer)
{
    db::Query q(m_tdb.db(),
                QStringLiteral("SELECT SUM(P_KT) AS KT FROM PNEPNEU WHERE P_CO = '1' AND P_CA = :car"));
    q.bind(QStringLiteral("car"), trailer).exec();
    return q.next() ? q.fixed(QStringLiteral("KT")) : db::Fixed();
}

// The last integrated day is undone, a trailer goes over to another tractor
// and that day and the next are integrated again: the audit finds every tyre
// as the integration left it, the trailer's too.
void TestFrotaAuditoria::integrationAfterATrailerChangedTractorLeavesNothingToCorrect()
{
    db::Database& db = m_tdb.db();
    const QString oldTractor =
        firstCode(QStringLiteral("SELECT C_COD AS C FROM MANCARRO WHERE C_CARRETA > '' ORDER BY C_COD"));
    // Same filter and order as the query above, so both codes come from the same first row.
    const QString trailer =
        firstCode(QStringLiteral("SELECT C_CARRETA AS C FROM MANCARRO WHERE C_CARRETA > '' ORDER BY C_COD"));
    // A vehicle pulling no trailer, with rows in MANABAST to integrate, and not itself some
    // tractor's trailer.
    const QString newTractor = firstCode(QStringLiteral(
        "SELECT C_COD AS C FROM MANCARRO WHERE C_CARRETA = '' AND C_COD IN (SELECT A_CAR FROM MANABAST) "
        "AND C_COD NOT IN (SELECT C_CARRETA FROM MANCARRO) ORDER BY C_COD"));
    QVERIFY(!oldTractor.isEmpty() && !trailer.isEmpty() && !newTractor.isEmpty());

    const movements::IntegrationSettings settings{QStringLiteral("001"), true};
    const QDate last = movements::IntegracaoKm(db, settings).lastDate();
    movements::IntegracaoKm(db, settings).undo(last);
    // Read after the undo, so that any rise comes from the two integrations below alone.
    const db::Fixed before = trailerKm(trailer);
    db::Query hitch(db, QStringLiteral("UPDATE MANCARRO SET C_CARRETA = :tra WHERE C_COD = :car"));
    // The old tractor lets go first, so the trailer is never behind two at once.
    hitch.bind(QStringLiteral("tra"), QString()).bind(QStringLiteral("car"), oldTractor).exec();
    hitch.bind(QStringLiteral("tra"), trailer).bind(QStringLiteral("car"), newTractor).exec();
    movements::IntegracaoKm(db, settings).integrate(last);
    movements::IntegracaoKm(db, settings).integrate(last.addDays(1));
    QVERIFY(trailerKm(trailer) > before);

    // Row contents as well as counts: a run that reports no correction must also have written
    // nothing to these tables.
    const QStringList tables = testing::tableRows(db, {"PNEPNEU", "PNEMOVTR", "PNEMOVRE", "PNEMOVCO"});
    const movements::AuditRunSummary s = movements::AuditoriaVidas(db).correctAll(QString());
    QCOMPARE(s.corrected, 0);
    QCOMPARE(s.failed, 0);
    QCOMPARE(s.kept, 0);
    QCOMPARE(testing::tableRows(db, {"PNEPNEU", "PNEMOVTR", "PNEMOVRE", "PNEMOVCO"}), tables);
}

QTEST_GUILESS_MAIN(TestFrotaAuditoria)
#include "tst_frota_auditoria.moc"
