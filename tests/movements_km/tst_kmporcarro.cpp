/*
 * Checks how movements::addVehicleKm spreads a kilometre figure over the tyres of one vehicle. Qt
 * Test runs initTestCase() once and then init() before every data row, so each row starts from the
 * same eight tyres and one battery. A row adds its figure to vehicle 1001, then reads back a
 * single tyre; the returned count shows that exactly two tyres were taken, whichever tyre the row
 * reads. A separate test covers a vehicle that has no tyres.
 */
#include "movements/km/KmPorCarro.h"
#include "tests/movements_km/KmFixture.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using db::Fixed;
using kmtest::km;

class TestKmPorCarro : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    // Qt Test pairs this with the slot of the same name without the _data suffix and runs that
    // slot once for each row added here, so the two names must change together.
    void addsToTyresAtCountingPositions_data();
    void addsToTyresAtCountingPositions();
    void vehicleWithoutMountedTyres();

private:
    db::Database& db() { return m_tdb.db(); }
    testing::TestDatabase m_tdb;
};

void TestKmPorCarro::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
}

// 1001 tows 2001; its tyres stand at a position that counts ("DD"), one marked
// "N", one with a blank flag and one missing from PNEPOSIC.
void TestKmPorCarro::init()
{
    // Rows are emptied first because the same keys are inserted again for each data row.
    m_tdb.clear();
    testing::addCompany(db());
    kmtest::position(db(), QStringLiteral("DD"), QStringLiteral("S"));
    kmtest::position(db(), QStringLiteral("DE"), QStringLiteral("S"));
    kmtest::position(db(), QStringLiteral("EST"), QStringLiteral("N"));
    kmtest::position(db(), QStringLiteral("TEI"), QStringLiteral(" "));
    kmtest::vehicle(db(), QStringLiteral("1001"), QStringLiteral("001"), QStringLiteral("2001"));
    kmtest::vehicle(db(), QStringLiteral("2001"));
    kmtest::vehicle(db(), QStringLiteral("1002"));
    // Three different starting values let the result string show a figure added to the wrong
    // field, or to only one of them.
    const Fixed total = km("1000"), life = km("500"), swap = km("100");
    kmtest::tyre(db(), QStringLiteral("0000001"), QStringLiteral("1"), QStringLiteral("1001"),
                 QStringLiteral("DD"), total, life, swap);
    kmtest::tyre(db(), QStringLiteral("0000002"), QStringLiteral("1"), QStringLiteral("1001"),
                 QStringLiteral("DE"), total, life, swap);
    kmtest::tyre(db(), QStringLiteral("0000003"), QStringLiteral("1"), QStringLiteral("1001"),
                 QStringLiteral("EST"), total, life, swap);
    kmtest::tyre(db(), QStringLiteral("0000004"), QStringLiteral("1"), QStringLiteral("1001"),
                 QStringLiteral("TEI"), total, life, swap);
    kmtest::tyre(db(), QStringLiteral("0000005"), QStringLiteral("1"), QStringLiteral("1001"),
                 QStringLiteral("XYZ"), total, life, swap);
    // Differs from tyre 0000001 only in its condition, "2" instead of "1". Vehicle and position
    // both match, so the condition alone must keep it out.
    kmtest::tyre(db(), QStringLiteral("0000006"), QStringLiteral("2"), QStringLiteral("1001"),
                 QStringLiteral("DD"), total, life, swap);
    // Stands on the towed vehicle at a counting position, so only the vehicle number separates it
    // from the tyres that are changed.
    kmtest::tyre(db(), QStringLiteral("0000007"), QStringLiteral("1"), QStringLiteral("2001"),
                 QStringLiteral("DD"), total, life, swap);
    kmtest::tyre(db(), QStringLiteral("0000008"), QStringLiteral("1"), QStringLiteral("1002"),
                 QStringLiteral("DD"), total, life, swap);
    kmtest::battery(db(), 1, QStringLiteral("1001"), km("10"));
}

void TestKmPorCarro::addsToTyresAtCountingPositions_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("tyre");
    QTest::addColumn<QString>("after");
    // Order is total/life/swap with four decimals, matching the values seeded in init().
    const QString unchanged = QStringLiteral("1000.0000/500.0000/100.0000");
    // 150.5 goes onto all three fields: 1000 becomes 1150.5, 500 becomes 650.5 and 100 becomes
    // 250.5.
    QTest::newRow("counting position") << "150.5"
                                       << "0000001"
                                       << "1150.5000/650.5000/250.5000";
    QTest::newRow("second counting position") << "150.5"
                                              << "0000002"
                                              << "1150.5000/650.5000/250.5000";
    // A negative figure is subtracted, not refused or clamped: 100 - 30.25 leaves 69.75 in the
    // last field.
    QTest::newRow("negative figure") << "-30.25"
                                     << "0000001"
                                     << "969.7500/469.7500/69.7500";
    QTest::newRow("position marked N") << "150.5"
                                       << "0000003" << unchanged;
    QTest::newRow("position with blank flag") << "150.5"
                                              << "0000004" << unchanged;
    QTest::newRow("position missing from PNEPOSIC") << "150.5"
                                                    << "0000005" << unchanged;
    QTest::newRow("not mounted") << "150.5"
                                 << "0000006" << unchanged;
    QTest::newRow("trailer") << "150.5"
                             << "0000007" << unchanged;
    QTest::newRow("other vehicle") << "150.5"
                                   << "0000008" << unchanged;
}

void TestKmPorCarro::addsToTyresAtCountingPositions()
{
    QFETCH(QString, figure);
    QFETCH(QString, tyre);
    QFETCH(QString, after);
    // The count is 2 in every row, since the call always concerns vehicle 1001 and only tyres
    // 0000001 and 0000002 qualify. A row expecting no change therefore still runs against a call
    // that did update something.
    QCOMPARE(movements::addVehicleKm(db(), QStringLiteral("1001"), Fixed::parse(figure)), 2);
    QCOMPARE(kmtest::tyreKm(db(), tyre), after);
    // The battery sits on the same vehicle with 10 km and must keep that value, because the figure
    // is meant for tyres only.
    QCOMPARE(kmtest::rows(db(), QStringLiteral("SELECT B_KM FROM MANBATER"), {QStringLiteral("#B_KM")}),
             QStringList{"10.0000"});
}

void TestKmPorCarro::vehicleWithoutMountedTyres()
{
    // 1003 is registered here and not in init(), so it exists as a vehicle but no seeded tyre
    // refers to it.
    kmtest::vehicle(db(), QStringLiteral("1003"));
    QCOMPARE(movements::addVehicleKm(db(), QStringLiteral("1003"), km("80")), 0);
    // The path that finds nothing to update must also close its transaction, or the connection
    // would carry it into later work.
    QVERIFY(!db().inTransaction());
}

// Generates a main() without a GUI application. The .moc include that follows is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestKmPorCarro)
#include "tst_kmporcarro.moc"
