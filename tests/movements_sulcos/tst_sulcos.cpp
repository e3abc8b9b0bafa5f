/*
 * Exercises Sulcos against a test database: first the lookups made before a tread reading is
 * entered, then storing and deleting readings. The database is opened once, and its rows are
 * cleared and rebuilt before each test function and data row, so a test may change or delete
 * whatever it likes. Broken business rules arrive as Refusal and are compared by their text, while
 * a failing statement arrives as db::Error. After a write the tests compare the stored rows as
 * text, and several also check that no transaction was left open.
 */
#include "data/GeneralParameters.h"
#include "movements/common/Refusal.h"
#include "movements/sulcos/Sulcos.h"
#include "tests/movements_km/KmFixture.h"
#include "tests/movements_sulcos/SulcosWorld.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using movements::Refusal;
using movements::Sulcos;
using movements::TreadReading;
using sulcostest::day;
using sulcostest::fixed;

namespace {

// The braces fill TreadReading by position, so this list has to follow the field order of that
// struct. The defaults describe tyre 0000001 where the world has it mounted, on vehicle 1001 at
// DE. The three depths are a fraction, a negative number and zero, so a lost decimal or sign shows
// up in the comparison.
TreadReading newReading(const char* tyre = "0000001", const char* position = "DE")
{
    return {QStringLiteral("001"),
            day,
            QStringLiteral("1001"),
            QLatin1String(tyre),
            QLatin1String(position),
            fixed("12.5"),
            fixed("-3"),
            fixed("0"),
            QStringLiteral("000001"),
            fixed("12345.6")};
}

// How newReading() with its defaults reads back through sulcostest::stored: numbers gain four
// decimals, so 12.5 becomes 12.5000. A change to those defaults has to be repeated here.
const QString firstRow =
    QStringLiteral("001|2024-03-10|1001|0000001|DE|12.5000|-3.0000|0.0000|000001|12345.6000");

} // namespace

class TestSulcos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void allowedDate_data();
    void allowedDate();
    void runningTyre_data();
    void runningTyre();
    void vehicleCompany();
    void mountedTyresByPosition();
    void executor_data();
    void executor();
    void insertStoresAndFinds();
    void insertAcceptsAnyDateWithoutIntegration();
    void insertRefusals_data();
    void insertRefusals();
    void duplicateKeyFailsAndKeepsTheStoredReading();
    void failedInsertLeavesNothing();
    void removeDeletesOnlyItsKey();
    void removeOfAGoneReadingIsReported();
    void removeRefusedWhenTheDateMoved();
    void failedRemoveKeepsTheReading();

private:
    db::Database& db() { return m_tdb.db(); }
    void expectRefusal(const std::function<void()>& action, const QString& text);

    testing::TestDatabase m_tdb;
};

void TestSulcos::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
}

// Qt Test calls this before each test function and, for the data-driven ones, before each row.
// Clearing comes first so that nothing of the previous test mixes with the new world.
void TestSulcos::init()
{
    m_tdb.clear();
    sulcostest::world(db());
}

// The macros return from this helper only, not from the calling test: after a mismatch the test is
// marked as failed, but the checks following the call still run. An exception of another type,
// such as db::Error, is not caught here and leaves the helper.
void TestSulcos::expectRefusal(const std::function<void()>& action, const QString& text)
{
    try {
        action();
        QFAIL("no refusal");
    } catch (const Refusal& refusal) {
        QCOMPARE(refusal.message(), text);
    }
}

void TestSulcos::allowedDate_data()
{
    QTest::addColumn<QDate>("stored");
    QTest::newRow("integrated") << day;
    // A null date has to come back as a null date, not as some default day; insert relies on this
    // to tell that there is no date to check against.
    QTest::newRow("never integrated") << QDate();
}

void TestSulcos::allowedDate()
{
    QFETCH(QDate, stored);
    db::Query q(db(), QStringLiteral("UPDATE PNEPARAM SET P_KM = :day WHERE P_EMP = '001'"));
    q.bind(QStringLiteral("day"), stored).exec();
    QCOMPARE(Sulcos(db()).allowedDate(), stored);
}

// The result column holds either "vehicle|position|km" or the text of a refusal, so one table
// covers both outcomes.
void TestSulcos::runningTyre_data()
{
    QTest::addColumn<QString>("tyre");
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<QString>("result");
    const QString notRunning = Sulcos::notRunningText();
    QTest::newRow("on the vehicle") << "0000001"
                                    << "1001"
                                    << "1001|DE|12345.6000";
    // Blanks around the typed vehicle must not count as a different vehicle, and the answer
    // carries the code without them.
    QTest::newRow("vehicle with blanks") << "0000001"
                                         << " 1001    "
                                         << "1001|DE|12345.6000";
    // An empty vehicle means that nothing is compared: tyre 0000003 answers with its own vehicle
    // 1002. The last row asks for the same tyre with 1001 typed and is refused.
    QTest::newRow("no vehicle typed") << "0000003"
                                      << ""
                                      << "1002|DD|500.0000";
    // The lookup is not limited to one company: 2001 belongs to company 002, as the vehicleCompany
    // test shows.
    QTest::newRow("another company's tyre") << "0000008"
                                            << ""
                                            << "2001|DD|900.0000";
    QTest::newRow("not registered") << "0000099"
                                    << "" << Sulcos::tyreNotFoundText();
    QTest::newRow("in stock") << "0000004"
                              << "" << notRunning;
    QTest::newRow("at the retreader") << "0000005"
                                      << "" << notRunning;
    QTest::newRow("scrapped") << "0000006"
                              << "" << notRunning;
    QTest::newRow("sold") << "0000007"
                          << "" << notRunning;
    QTest::newRow("on another vehicle") << "0000003"
                                        << "1001" << Sulcos::otherVehicleText();
}

void TestSulcos::runningTyre()
{
    QFETCH(QString, tyre);
    QFETCH(QString, vehicle);
    QFETCH(QString, result);
    QString got;
    try {
        const movements::RunningTyre t = Sulcos(db()).runningTyre(tyre, vehicle);
        got = t.vehicle + QLatin1Char('|') + t.position + QLatin1Char('|') + t.km.toString();
    } catch (const Refusal& refusal) {
        got = refusal.message();
    }
    QCOMPARE(got, result);
}

// The company comes from the vehicle's own record, and an unregistered code gives an empty
// optional instead of a refusal.
void TestSulcos::vehicleCompany()
{
    Sulcos readings(db());
    QCOMPARE(readings.vehicleCompany(QStringLiteral("2001")), std::optional<QString>(QStringLiteral("002")));
    QCOMPARE(readings.vehicleCompany(QStringLiteral("1001")), std::optional<QString>(QStringLiteral("001")));
    QVERIFY(!readings.vehicleCompany(QStringLiteral("9999")));
}

// The rows come ordered by position, and a tyre with a blank position is listed first, not left
// out. Tyre 0000001 has different values in P_KM and P_RO (12345.6 and 2345.6), so exchanged
// columns would be noticed.
void TestSulcos::mountedTyresByPosition()
{
    db::Query q(db());
    Sulcos(db()).selectMountedTyres(q, QStringLiteral("1001"));
    QStringList got;
    while (q.next())
        got << q.trimmed(QStringLiteral("P_NF")) + QLatin1Char('|') + q.trimmed(QStringLiteral("P_PO")) +
                   QLatin1Char('|') + q.fixed(QStringLiteral("P_KM")).toString() + QLatin1Char('|') +
                   q.fixed(QStringLiteral("P_RO")).toString();
    QCOMPARE(got, (QStringList{"0000009||100.0000|100.0000", "0000002|DD|800.0000|800.0000",
                               "0000001|DE|12345.6000|2345.6000"}));
}

// Results read "company|name|maintenance", the last part being 1 or 0, and "none" stands for an
// empty optional.
void TestSulcos::executor_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("result");
    QTest::newRow("maintenance of the company") << "000001"
                                                << "001"
                                                << "001|JOAO|1";
    QTest::newRow("another job group") << "000002"
                                       << "001"
                                       << "001|MOTORISTA|0";
    // An employee of another company is still found when 001 is asked for. The answer reports the
    // employee's own company, 002, so the caller can see the difference.
    QTest::newRow("of another company") << "000003"
                                        << "001"
                                        << "002|PEDRO|1";
    QTest::newRow("not registered") << "000099"
                                    << "001"
                                    << "none";
}

void TestSulcos::executor()
{
    QFETCH(QString, code);
    QFETCH(QString, company);
    QFETCH(QString, result);
    const std::optional<movements::Executor> e = Sulcos(db()).executor(code, company);
    QCOMPARE(e ? e->company + QLatin1Char('|') + e->name + QLatin1Char('|') + QString::number(e->maintenance)
               : QStringLiteral("none"),
             result);
}

void TestSulcos::insertStoresAndFinds()
{
    Sulcos readings(db());
    TreadReading r = newReading();
    // The trailing blank must be gone from the stored key, or the lookup with "1001" below could
    // miss the row.
    r.vehicle = QStringLiteral("1001 ");
    readings.insert(r);
    QCOMPARE(sulcostest::stored(db()), QStringList{firstRow});
    const std::optional<TreadReading> found =
        readings.find(QStringLiteral("001"), day, QStringLiteral("1001"), QStringLiteral("0000001"));
    QVERIFY(found);
    QCOMPARE(found->position, QStringLiteral("DE"));
    QCOMPARE(found->inner, fixed("12.5"));
    QCOMPARE(found->centre, fixed("-3"));
    QCOMPARE(found->outer, db::Fixed());
    QCOMPARE(found->executor, QStringLiteral("000001"));
    QCOMPARE(found->km, fixed("12345.6"));
    // The three lookups that must fail each change one part of the key: the company, the date,
    // then the vehicle.
    QVERIFY(!readings.find(QStringLiteral("002"), day, QStringLiteral("1001"), QStringLiteral("0000001")));
    QVERIFY(!readings.find(QStringLiteral("001"), day.addDays(-1), QStringLiteral("1001"),
                           QStringLiteral("0000001")));
    QVERIFY(!readings.find(QStringLiteral("001"), day, QStringLiteral("1002"), QStringLiteral("0000001")));
}

// Without an integration date the date check does not apply, so a reading more than a year older
// than the usual test day is accepted.
void TestSulcos::insertAcceptsAnyDateWithoutIntegration()
{
    db().exec(QStringLiteral("UPDATE PNEPARAM SET P_KM = NULL"));
    TreadReading r = newReading();
    r.date = QDate(2023, 1, 2);
    Sulcos(db()).insert(r);
    QCOMPARE(sulcostest::stored(db()).size(), 1);
    QVERIFY(sulcostest::stored(db()).first().startsWith(QStringLiteral("001|2023-01-02|1001|0000001")));
}

// What changed at another workstation between loading and storing.
void TestSulcos::insertRefusals_data()
{
    // The change column is a statement run just before the insert; an empty one leaves the world
    // as it is.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("message");
    // The reading is dated 2024-03-10 but the allowed date has moved to 2024-03-11, and the
    // message names the new date.
    QTest::newRow("date integrated meanwhile")
        << "UPDATE PNEPARAM SET P_KM = '2024-03-11' WHERE P_EMP = '001'"
        << "DE" << Sulcos::dateText(QDate(2024, 3, 11));
    QTest::newRow("tyre moved to another vehicle")
        << "UPDATE PNEPNEU SET P_CA = '1002' WHERE P_NF = '0000001'"
        << "DE" << Sulcos::otherVehicleText();
    QTest::newRow("tyre removed to stock")
        << "UPDATE PNEPNEU SET P_CO = '0', P_CA = '', P_PO = '' WHERE P_NF = '0000001'"
        << "DE" << Sulcos::notRunningText();
    QTest::newRow("tyre deleted") << "DELETE FROM PNEPNEU WHERE P_NF = '0000001'"
                                  << "DE" << Sulcos::tyreNotFoundText();
    // Vehicle and condition still match here; only the position differs, TE in the database
    // against DE in the reading.
    QTest::newRow("tyre rotated on the vehicle") << "UPDATE PNEPNEU SET P_PO = 'TE' WHERE P_NF = '0000001'"
                                                 << "DE" << Sulcos::positionChangedText();
    // A position made of a single blank counts as no position at all.
    QTest::newRow("no position") << ""
                                 << " " << Sulcos::noPositionText();
    // The allowed date is read under the lock of that row, which must be there.
    QTest::newRow("general parameters missing") << "DELETE FROM PNEPARAM WHERE P_EMP = '001'"
                                                << "DE" << data::missingGeneralParametersText();
}

void TestSulcos::insertRefusals()
{
    QFETCH(QString, change);
    QFETCH(QString, position);
    QFETCH(QString, message);
    if (!change.isEmpty())
        db().exec(change);
    // The buffer behind qPrintable lives until the end of this statement, which is enough because
    // newReading copies it into a QString.
    const TreadReading r = newReading("0000001", qPrintable(position));
    expectRefusal([&] { Sulcos(db()).insert(r); }, message);
    QVERIFY(sulcostest::stored(db()).isEmpty());
    // A refusal has to end the transaction as well, or the next operation would start inside the
    // old one.
    QVERIFY(!db().inTransaction());
}

// Company, date, vehicle and tyre are the same, so the second insert collides although its inner
// depth differs. The collision surfaces as db::Error, not as a Refusal, and the stored 12.5 must
// not turn into 99.
void TestSulcos::duplicateKeyFailsAndKeepsTheStoredReading()
{
    Sulcos readings(db());
    readings.insert(newReading());
    TreadReading again = newReading();
    again.inner = fixed("99");
    QVERIFY_THROWS_EXCEPTION(db::Error, readings.insert(again));
    QCOMPARE(sulcostest::stored(db()), QStringList{firstRow});
    QVERIFY(!db().inTransaction());
}

// The insert itself fails after the checks took their locks: nothing stays,
// and the next reading goes in.
void TestSulcos::failedInsertLeavesNothing()
{
    {
        // The block ends the hiding before the stored rows are read, since that check needs the
        // same table.
        kmtest::HiddenTable hidden(db(), QStringLiteral("PNESULCO"));
        QVERIFY_THROWS_EXCEPTION(db::Error, Sulcos(db()).insert(newReading()));
        QVERIFY(!db().inTransaction());
    }
    QVERIFY(sulcostest::stored(db()).isEmpty());
    Sulcos(db()).insert(newReading());
    QCOMPARE(sulcostest::stored(db()), QStringList{firstRow});
}

// Three neighbours differ from the deleted reading in one key part each: the tyre, the company or
// the date. A delete that forgot one of these conditions would take a neighbour with it.
void TestSulcos::removeDeletesOnlyItsKey()
{
    Sulcos readings(db());
    readings.insert(newReading());
    readings.insert(newReading("0000002", "DD"));
    // These two rows go in directly, not through insert, which would apply its own checks: a
    // reading dated before the allowed date, for instance, is refused there.
    sulcostest::reading(db(), "002", day, "1001", "0000001", "DE", "1", "1", "1", "000003", "0");
    sulcostest::reading(db(), "001", day.addDays(-1), "1001", "0000001", "DE", "1", "1", "1", "000001", "0");
    readings.remove(QStringLiteral("001"), day, QStringLiteral("1001"), QStringLiteral("0000001"));
    QCOMPARE(sulcostest::stored(db()),
             (QStringList{"001|2024-03-09|1001|0000001|DE|1.0000|1.0000|1.0000|000001|0.0000",
                          "001|2024-03-10|1001|0000002|DD|12.5000|-3.0000|0.0000|000001|12345.6000",
                          "002|2024-03-10|1001|0000001|DE|1.0000|1.0000|1.0000|000003|0.0000"}));
}

// Nothing was stored, so the delete finds no row. That has to be reported as a refusal instead of
// passing for a successful removal.
void TestSulcos::removeOfAGoneReadingIsReported()
{
    expectRefusal(
        [&] {
            Sulcos(db()).remove(QStringLiteral("001"), day, QStringLiteral("1001"),
                                QStringLiteral("0000001"));
        },
        Sulcos::goneText());
    QVERIFY(!db().inTransaction());
}

// Removing obeys the same date rule as storing: once the allowed date has moved on by a day, the
// reading of the earlier day stays.
void TestSulcos::removeRefusedWhenTheDateMoved()
{
    Sulcos readings(db());
    readings.insert(newReading());
    db::Query q(db(), QStringLiteral("UPDATE PNEPARAM SET P_KM = :day WHERE P_EMP = '001'"));
    q.bind(QStringLiteral("day"), day.addDays(1)).exec();
    expectRefusal(
        [&] {
            readings.remove(QStringLiteral("001"), day, QStringLiteral("1001"), QStringLiteral("0000001"));
        },
        Sulcos::dateText(day.addDays(1)));
    QCOMPARE(sulcostest::stored(db()), QStringList{firstRow});
}

void TestSulcos::failedRemoveKeepsTheReading()
{
    Sulcos readings(db());
    readings.insert(newReading());
    {
        // The parameter table is hidden, not the readings table: remove needs it for the allowed
        // date, so it fails with a database error and the reading must survive.
        kmtest::HiddenTable hidden(db(), QStringLiteral("PNEPARAM"));
        QVERIFY_THROWS_EXCEPTION(
            db::Error,
            readings.remove(QStringLiteral("001"), day, QStringLiteral("1001"), QStringLiteral("0000001")));
        QVERIFY(!db().inTransaction());
    }
    QCOMPARE(sulcostest::stored(db()), QStringList{firstRow});
}

// The class with Q_OBJECT is declared in a .cpp, so the generated .moc has to be included below it
// for the program to link.
QTEST_MAIN(TestSulcos)
#include "tst_sulcos.moc"
