/*
 * Exercises the ending of a tyre's use, by scrapping or by sale, and its reversal.
 * SucataVenda::find() returns a TyreEnd snapshot or throws a Refusal; the caller hands that
 * snapshot back to end() or undo(), which refuse when the stored tyre has changed since it was
 * read. States are compared as condition|end date|value|report, where the conditions seen here are
 * 0 in stock, 1 on a vehicle, 2 at the retreader, 3 scrapped and 4 sold. init() reseeds six tyres
 * before every data row.
 */
#include "movements/common/Refusal.h"
#include "movements/km/SucataVenda.h"
#include "tests/movements_km/KmFixture.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using db::Fixed;
using kmtest::km;
using movements::SucataVenda;
using movements::TyreEnd;

namespace {

// Seeded end date, kept different from today, the date passed to end(), so a stored date shows
// which of the two it came from.
const QDate ended(2024, 2, 1);
const QDate today(2024, 3, 10);

} // namespace

class TestSucataVenda : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void find_data();
    void find();
    void end_data();
    void end();
    void undoPutsTheTyreBackInStock_data();
    void undoPutsTheTyreBackInStock();
    void changedMeanwhileIsRefused_data();
    void changedMeanwhileIsRefused();

private:
    db::Database& db() { return m_tdb.db(); }
    testing::TestDatabase m_tdb;
};

void TestSucataVenda::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
}

void TestSucataVenda::init()
{
    m_tdb.clear();
    kmtest::endedTyre(db(), QStringLiteral("0000001"), QStringLiteral("0"));
    kmtest::endedTyre(db(), QStringLiteral("0000002"), QStringLiteral("1"));
    kmtest::endedTyre(db(), QStringLiteral("0000003"), QStringLiteral("2"));
    // Condition 3 with no end date, value or report, as a swap leaves it. find() must still accept
    // it so that end() can complete it.
    kmtest::endedTyre(db(), QStringLiteral("0000004"), QStringLiteral("3"));
    // Refused by the retreader and put into stock: it has an end date.
    kmtest::endedTyre(db(), QStringLiteral("0000005"), QStringLiteral("0"), ended, Fixed(),
                      QStringLiteral("RECUSADO"));
    kmtest::endedTyre(db(), QStringLiteral("0000006"), QStringLiteral("4"), ended, km("320.5"),
                      QStringLiteral("LOTE 7"));
}

// Each row fills either refusal or state. An empty refusal means the tyre must be found; a filled
// one leaves state unused, because find() throws before the comparison.
void TestSucataVenda::find_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("state");
    QTest::newRow("not registered") << "0000099" << SucataVenda::notFoundText() << "";
    QTest::newRow("on a vehicle") << "0000002"
                                  << "Atenção !  Pneu encontra-se Rodando"
                                  << "";
    // A null date prints as an empty string and a default Fixed as 0.0000, which gives
    // "0||0.0000|" for a tyre that has not been ended.
    QTest::newRow("in stock") << "0000001"
                              << ""
                              << "0||0.0000|";
    QTest::newRow("at the retreader") << "0000003"
                                      << ""
                                      << "2||0.0000|";
    QTest::newRow("scrapped by a swap, no end date") << "0000004"
                                                     << ""
                                                     << "3||0.0000|";
    QTest::newRow("refused by the retreader") << "0000005"
                                              << ""
                                              << "0|2024-02-01|0.0000|RECUSADO";
    QTest::newRow("sold") << "0000006"
                          << ""
                          << "4|2024-02-01|320.5000|LOTE 7";
}

void TestSucataVenda::find()
{
    QFETCH(QString, number);
    QFETCH(QString, refusal);
    QFETCH(QString, state);
    try {
        const TyreEnd t = SucataVenda(db()).find(number);
        // Fails the row when find() returns a tyre that should have been refused; without this
        // check such a row would go on to compare states.
        QVERIFY2(refusal.isEmpty(), "found");
        QCOMPARE(QStringList({t.condition, t.endDate.toString(Qt::ISODate), t.value.toString(), t.report})
                     .join(QLatin1Char('|')),
                 state);
    } catch (const movements::Refusal& r) {
        // In a row that expects success, refusal is empty, so an unexpected Refusal fails here and
        // shows its message.
        QCOMPARE(r.message(), refusal);
    }
}

// The sell flag selects the resulting condition, 3 for false and 4 for true; date, value and
// report are stored the same way for both.
void TestSucataVenda::end_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("sell");
    QTest::addColumn<QString>("after");
    // Both fields are written whichever operation is chosen.
    QTest::newRow("scrap from stock") << "0000001" << false << "3|2024-03-10|45.9000|BANDA SOLTA";
    QTest::newRow("sell from stock") << "0000001" << true << "4|2024-03-10|45.9000|BANDA SOLTA";
    QTest::newRow("scrap at the retreader") << "0000003" << false << "3|2024-03-10|45.9000|BANDA SOLTA";
    // Starts at condition 3 and ends at 4, so a tyre already scrapped without a date can still be
    // sold.
    QTest::newRow("end date for a swap's scrap") << "0000004" << true << "4|2024-03-10|45.9000|BANDA SOLTA";
}

void TestSucataVenda::end()
{
    QFETCH(QString, number);
    QFETCH(bool, sell);
    QFETCH(QString, after);
    SucataVenda s(db());
    // The snapshot is taken immediately before the call, so nothing can differ and end() must go
    // through.
    s.end(number, s.find(number), sell, today, km("45.9"), QStringLiteral("BANDA SOLTA"));
    QCOMPARE(kmtest::endState(db(), number), after);
    QVERIFY(!db().inTransaction());
}

void TestSucataVenda::undoPutsTheTyreBackInStock_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("sold") << "0000006";
    // This tyre already has condition 0, so the undo shows only in the cleared end date and
    // report.
    QTest::newRow("refused by the retreader") << "0000005";
}

void TestSucataVenda::undoPutsTheTyreBackInStock()
{
    QFETCH(QString, number);
    SucataVenda s(db());
    s.undo(number, s.find(number));
    // Undo resets all four fields: "4|2024-02-01|320.5000|LOTE 7" becomes "0||0.0000|", the same
    // state as a tyre in stock that was never ended.
    QCOMPARE(kmtest::endState(db(), number), QStringLiteral("0||0.0000|"));
}

// Each statement plays another user who alters the tyre between find() and the write. The undoing
// flag selects which of the two operations then receives the outdated snapshot.
void TestSucataVenda::changedMeanwhileIsRefused_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("undoing");
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("fitted before the scrap")
        << "0000001" << false << "UPDATE PNEPNEU SET P_CO = '1', P_CA = '1001' WHERE P_NF = '0000001'";
    QTest::newRow("sent to the retreader before the scrap")
        << "0000001" << false << "UPDATE PNEPNEU SET P_CO = '2' WHERE P_NF = '0000001'";
    QTest::newRow("ended elsewhere before the sale")
        << "0000003" << false << "UPDATE PNEPNEU SET P_DF = P_DA, P_CO = '3' WHERE P_NF = '0000003'";
    QTest::newRow("undone elsewhere")
        << "0000006" << true << "UPDATE PNEPNEU SET P_CO = '0', P_DF = NULL WHERE P_NF = '0000006'";
    // Condition goes from 0 to 1 and the end date is cleared, so undoing from the old snapshot
    // would put a mounted tyre back in stock.
    QTest::newRow("fitted after an undo elsewhere")
        << "0000005" << true << "UPDATE PNEPNEU SET P_CO = '1', P_DF = NULL WHERE P_NF = '0000005'";
}

void TestSucataVenda::changedMeanwhileIsRefused()
{
    QFETCH(QString, number);
    QFETCH(bool, undoing);
    QFETCH(QString, meanwhile);
    // Gives tyre 0000003 a known P_DA, which the "ended elsewhere" row copies into P_DF. It must
    // run before find() so that this edit is not itself a difference from the snapshot.
    db().exec(QStringLiteral("UPDATE PNEPNEU SET P_DA = '2024-01-15' WHERE P_NF = '0000003'"));
    SucataVenda s(db());
    const TyreEnd shown = s.find(number);
    db().exec(meanwhile);
    // Read after the interfering update, so the later comparison proves that the refused call
    // wrote nothing and left the other change in place.
    const QString before = kmtest::endState(db(), number);
    try {
        if (undoing)
            s.undo(number, shown);
        else
            s.end(number, shown, true, today, km("10"), QStringLiteral("X"));
        // Reached only when the outdated snapshot was accepted, since a refusal jumps to the
        // handler.
        QFAIL("changed");
    } catch (const movements::Refusal& r) {
        QCOMPARE(r.message(), SucataVenda::changedText());
    }
    QCOMPARE(kmtest::endState(db(), number), before);
    // Refusal leaves by exception, so this checks that the transaction is closed on that path as
    // well.
    QVERIFY(!db().inTransaction());
}

QTEST_GUILESS_MAIN(TestSucataVenda)
#include "tst_sucatavenda.moc"
