/*
 * Tests IntegracaoKm without a form: integrate() credits a day's fuelled kilometres to tyres,
 * towed trailers and batteries, logs them in PNEINTEG and moves the date in PNEPARAM, and undo()
 * reverses the last day. init() builds one fleet for all tests, with the day before already
 * integrated. The integrate() and undo() helpers create a new object per call, so only the
 * database links a run to its undo. Refused and failed runs are checked by comparing snapshot()
 * before and after.
 */
#include "movements/common/Refusal.h"
#include "movements/km/IntegracaoKm.h"
#include "tests/movements_km/KmFixture.h"
#include "tests/support/DataChecks.h"
#include "tests/support/TestDatabase.h"

#include <QTest>
#include <limits>

using db::Fixed;
using kmtest::km;
using movements::IntegracaoKm;
using movements::IntegrationProgress;
using movements::IntegrationSettings;

namespace {

// The one day init() leaves ready to integrate: its eve is logged, and dates may neither skip nor
// repeat.
const QDate day(2024, 3, 10);
// Marker rows, logged for a day without kilometres, carry eight spaces as their vehicle; log()
// shows them as an empty field.
const QString blankVehicle(8, QLatin1Char(' '));

// What every tyre carries before the run.
const Fixed startTotal = km("1000"), startLife = km("500"), startSwap = km("100");

// Builds the text kmtest::tyreKm should return when all three accumulators grew alike:
// accumulators(1334.75) is 2334.7500/1834.7500/1434.7500.
QString accumulators(Fixed added)
{
    return (startTotal + added).toString() + QLatin1Char('/') + (startLife + added).toString() +
           QLatin1Char('/') + (startSwap + added).toString();
}

// A swap row of the tyre a case is about: its day counted from the
// integrated one.
struct Movement
{
    // C fits the tyre at the position, R removes it.
    const char* movement;
    // With the 10th as day 0, -1 is 9 March and 3 is 13 March.
    int offset;
    const char* vehicle;
    const char* position;
};
using Movements = std::vector<Movement>;

} // namespace

// Lets the vector travel through a test data column. It has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Movements)

class TestIntegracaoKm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void creditsTheMountedTyres_data();
    void creditsTheMountedTyres();
    void creditsThePositionsOpenDuringTheDay_data();
    void creditsThePositionsOpenDuringTheDay();
    void logsEachFuellingRowAndCounts();
    void everyRowOfALargeDayIsLogged();
    void markerRowWhenNoKilometres_data();
    void markerRowWhenNoKilometres();
    void emptyLogTakesAnyDate();
    void batteries_data();
    void batteries();
    void integrationRefusals_data();
    void integrationRefusals();
    void undoTakesOffTheTyresTheDayWentTo();
    void undoOfARemovedVehicleKeepsItsKilometres();
    void undoOfAMarkerDate();
    void undoRefusals_data();
    void undoRefusals();
    void failureInTheMiddleLeavesNothing_data();
    void failureInTheMiddleLeavesNothing();
    void secondWorkstationCannotCreditTheSameDay();
    void leavesStatisticsOfTheTablesItRead();

private:
    db::Database& db() { return m_tdb.db(); }
    void addTyre(const QString& number, const QString& condition, const QString& vehicle,
                 const QString& position);
    void logMarker(const QDate& date, int seq);
    QString parameterDate();
    QStringList log();
    QStringList tyres();
    QStringList snapshot();
    // Trailers and batteries are off unless a test asks for them.
    IntegrationProgress integrate(const QDate& date, bool trailers = false, bool batteries = false);
    IntegrationProgress undo(const QDate& date, bool trailers = false, bool batteries = false);

    testing::TestDatabase m_tdb;
};

void TestIntegracaoKm::initTestCase()
{
    // The connection is opened once for the whole class; init() only empties and refills the
    // tables.
    PNEUS_OPEN_TEST_DB(m_tdb);
}

void TestIntegracaoKm::addTyre(const QString& number, const QString& condition, const QString& vehicle,
                               const QString& position)
{
    // One starting point for all tyres, so accumulators() fits whichever tyre a case looks at.
    kmtest::tyre(db(), number, condition, vehicle, position, startTotal, startLife, startSwap);
}

// Inserts the same kind of row that a run without kilometres leaves. The seq is the log key, and
// new rows continue from the highest one.
void TestIntegracaoKm::logMarker(const QDate& date, int seq)
{
    data::insertRow(
        db(), QStringLiteral("PNEINTEG"),
        {QStringLiteral("001"), date, blankVehicle, QVariant::fromValue(Fixed()), seq, QString()});
}

// Vehicle 1001 tows trailer 2001 and fuels twice on the day; 1002 fuels
// without kilometres, 1003 only on the day before; 9999 is not registered.
// The day before is integrated.
void TestIntegracaoKm::init()
{
    m_tdb.clear();
    testing::Company first;
    first.lastIntegration = day.addDays(-1);
    testing::addCompany(db(), first);
    testing::Company second;
    // A second company, so tests can run under 002 while most of the fuelling belongs to 001.
    second.code = QStringLiteral("002");
    testing::addCompany(db(), second);
    // With key 7 here, the first row a test logs must get 8.
    logMarker(day.addDays(-1), 7);
    // The flag says whether a position gathers kilometres. Only N stops it: S and blank both
    // count, and so does a position with no row here, such as XYZ.
    kmtest::position(db(), QStringLiteral("DD"), QStringLiteral("S"));
    kmtest::position(db(), QStringLiteral("EST"), QStringLiteral("N"));
    kmtest::position(db(), QStringLiteral("TEI"), QStringLiteral(" "));
    kmtest::position(db(), QStringLiteral("TDE"), QStringLiteral("S"));
    kmtest::vehicle(db(), QStringLiteral("1001"), QStringLiteral("001"), QStringLiteral("2001"));
    kmtest::vehicle(db(), QStringLiteral("2001"));
    kmtest::vehicle(db(), QStringLiteral("1002"), QStringLiteral("002"));
    kmtest::vehicle(db(), QStringLiteral("1003"));
    addTyre(QStringLiteral("0000001"), QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("DD"));
    addTyre(QStringLiteral("0000002"), QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("EST"));
    addTyre(QStringLiteral("0000003"), QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("XYZ"));
    addTyre(QStringLiteral("0000004"), QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("TEI"));
    // The row still names vehicle and position, but condition 0 means the tyre is not mounted; the
    // run must not go by the vehicle alone.
    addTyre(QStringLiteral("0000005"), QStringLiteral("0"), QStringLiteral("1001"), QStringLiteral("DD"));
    addTyre(QStringLiteral("0000006"), QStringLiteral("1"), QStringLiteral("2001"), QStringLiteral("TDE"));
    addTyre(QStringLiteral("0000007"), QStringLiteral("1"), QStringLiteral("1002"), QStringLiteral("DD"));
    addTyre(QStringLiteral("0000008"), QStringLiteral("1"), QStringLiteral("1003"), QStringLiteral("DD"));
    addTyre(QStringLiteral("0000009"), QStringLiteral("1"), QStringLiteral("2001"), QStringLiteral("EST"));
    // Together with the next row, 100.25 + 1234.5 = 1334.75, the sum most tests expect a tyre to
    // gain.
    kmtest::fuel(db(), QStringLiteral("1001"), day, km("100.25"));
    kmtest::fuel(db(), QStringLiteral("1001"), day, km("1234.5"));
    // A zero row is read and counted but neither credited nor logged.
    kmtest::fuel(db(), QStringLiteral("1002"), day, Fixed(), QStringLiteral("002"));
    kmtest::fuel(db(), QStringLiteral("9999"), day, km("50"));
    // Belongs to a day already integrated; if the date were ignored, tyre 0000008 would gain 70.
    kmtest::fuel(db(), QStringLiteral("1003"), day.addDays(-1), km("70"));
}

QString TestIntegracaoKm::parameterDate()
{
    // In these column lists @ prints a date as ISO text and # a number with four decimals.
    const QStringList r = kmtest::rows(db(), QStringLiteral("SELECT P_KM FROM PNEPARAM WHERE P_EMP = '001'"),
                                       {QStringLiteral("@P_KM")});
    // Gives an empty string when the company has no parameters row.
    return r.value(0);
}

QStringList TestIntegracaoKm::log()
{
    // Ordered by key, so the rows come back in the order they were written.
    return kmtest::rows(
        db(), QStringLiteral("SELECT P_EMP, P_DAT, P_CAR, P_KM, I_SEQ FROM PNEINTEG ORDER BY I_SEQ"),
        {QStringLiteral("P_EMP"), QStringLiteral("@P_DAT"), QStringLiteral("P_CAR"), QStringLiteral("#P_KM"),
         QStringLiteral("I_SEQ")});
}

QStringList TestIntegracaoKm::tyres()
{
    return kmtest::rows(
        db(), QStringLiteral("SELECT P_NF, P_KM, P_RO, P_KT FROM PNEPNEU ORDER BY P_NF"),
        {QStringLiteral("P_NF"), QStringLiteral("#P_KM"), QStringLiteral("#P_RO"), QStringLiteral("#P_KT")});
}

// Everything a run may write.
QStringList TestIntegracaoKm::snapshot()
{
    return testing::tableRows(db(), {"PNEINTEG", "PNEPNEU", "PNEMOVTR", "MANBATER", "PNEPARAM"});
}

IntegrationProgress TestIntegracaoKm::integrate(const QDate& date, bool trailers, bool batteries)
{
    // The settings are, in order, the company running the integration, the trailers option and the
    // batteries option.
    return IntegracaoKm(db(), {QStringLiteral("001"), trailers, batteries}).integrate(date);
}

IntegrationProgress TestIntegracaoKm::undo(const QDate& date, bool trailers, bool batteries)
{
    return IntegracaoKm(db(), {QStringLiteral("001"), trailers, batteries}).undo(date);
}

void TestIntegracaoKm::creditsTheMountedTyres_data()
{
    QTest::addColumn<bool>("trailers");
    QTest::addColumn<QString>("tyre");
    QTest::addColumn<QString>("added");
    const QString both = QStringLiteral("1334.75");
    QTest::newRow("counting position") << false << "0000001" << both;
    QTest::newRow("position marked N") << false << "0000002"
                                       << "0";
    // XYZ has no row in PNEPOSIC, and the tyre is credited all the same.
    QTest::newRow("position missing from PNEPOSIC") << false << "0000003" << both;
    QTest::newRow("position with blank flag") << false << "0000004" << both;
    QTest::newRow("in stock, vehicle left in the row") << false << "0000005"
                                                       << "0";
    QTest::newRow("trailer without comboio") << false << "0000006"
                                             << "0";
    // 2001 did not fuel; it receives the sum of 1001, which tows it.
    QTest::newRow("trailer with comboio") << true << "0000006" << both;
    // The position flag also holds on a towed trailer: EST is marked N, so the option alone earns
    // this tyre nothing.
    QTest::newRow("trailer position marked N") << true << "0000009"
                                               << "0";
    QTest::newRow("vehicle without kilometres") << true << "0000007"
                                                << "0";
    QTest::newRow("vehicle fuelled another day") << true << "0000008"
                                                 << "0";
}

void TestIntegracaoKm::creditsTheMountedTyres()
{
    QFETCH(bool, trailers);
    QFETCH(QString, tyre);
    QFETCH(QString, added);
    integrate(day, trailers);
    // No swaps are posted in this test, so a tyre is credited by where its own row places it.
    QCOMPARE(kmtest::tyreKm(db(), tyre), accumulators(Fixed::parse(added)));
}

void TestIntegracaoKm::creditsThePositionsOpenDuringTheDay_data()
{
    QTest::addColumn<QString>("condition"); // where the tyre is now
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<QString>("position");
    QTest::addColumn<Movements>("movements");
    QTest::addColumn<QString>("km");      // added to P_KM and P_RO
    QTest::addColumn<QString>("sinceKm"); // added to P_KT
    const QString both = QStringLiteral("1334.75");
    // Fitted on the 9th, so the position was open throughout the 10th and the tyre gets the full
    // sum.
    QTest::newRow("fitted the day before") << "1"
                                           << "1001"
                                           << "DE" << Movements{{"C", -1, "1001", "DE"}} << both << both;
    // The rule the cases turn on: the day of fitting does not count and the day of removal does.
    // When one tyre replaces another on the same day, only the outgoing one is credited.
    QTest::newRow("fitted on the day") << "1"
                                       << "1001"
                                       << "DE" << Movements{{"C", 0, "1001", "DE"}} << "0"
                                       << "0";
    // The tyre's row already shows 1001, but it was fitted on the 12th. The swap date keeps it
    // from earning the 10th.
    QTest::newRow("fitted by a swap dated later") << "1"
                                                  << "1001"
                                                  << "DE" << Movements{{"C", 2, "1001", "DE"}} << "0"
                                                  << "0";
    // In stock by now, yet it was on the vehicle until the 10th, so the day still belongs to it.
    QTest::newRow("removed on the day, in stock")
        << "0"
        << "1001"
        << "DE" << Movements{{"C", -5, "1001", "DE"}, {"R", 0, "1001", "DE"}} << both << both;
    // Removed on the 13th and since sent away: the 10th falls inside its stay, whatever its
    // present condition.
    QTest::newRow("removed by a swap dated later, at the retreader")
        << "2"
        << "1001"
        << "DE" << Movements{{"C", -5, "1001", "DE"}, {"R", 3, "1001", "DE"}} << both << both;
    // Its position was closed on the 9th, so the 10th is no longer its day.
    QTest::newRow("removed the day before")
        << "0"
        << "1001"
        << "DE" << Movements{{"C", -5, "1001", "DE"}, {"R", -1, "1001", "DE"}} << "0"
        << "0";
    // Its kilometres since fitting are the new position's.
    QTest::newRow("removed on the day and fitted to another vehicle")
        << "1"
        << "1003"
        << "DD" << Movements{{"C", -5, "1001", "DE"}, {"R", 0, "1001", "DE"}, {"C", 0, "1003", "DD"}} << both
        << "0";
    // Fitting on the day excludes it, and removal on that same day does not bring it back.
    QTest::newRow("fitted and removed on the day")
        << "0"
        << "1001"
        << "DE" << Movements{{"C", 0, "1001", "DE"}, {"R", 0, "1001", "DE"}} << "0"
        << "0";
    // Being open during the day is not enough; a position marked N earns nothing in the past
    // either.
    QTest::newRow("removed on the day from a position marked N")
        << "0"
        << "1001"
        << "EST" << Movements{{"C", -5, "1001", "EST"}, {"R", 0, "1001", "EST"}} << "0"
        << "0";
    // Combines both rules: the tyre left the trailer on the day, and the kilometres come from the
    // vehicle towing it.
    QTest::newRow("removed from the towed trailer on the day")
        << "0"
        << "2001"
        << "TDE" << Movements{{"C", -5, "2001", "TDE"}, {"R", 0, "2001", "TDE"}} << both << both;
}

// Whatever swaps were posted before the day is integrated, the day goes to
// the positions that were open during it; a removal's kilometres at its
// position grow with it.
void TestIntegracaoKm::creditsThePositionsOpenDuringTheDay()
{
    QFETCH(QString, condition);
    QFETCH(QString, vehicle);
    QFETCH(QString, position);
    QFETCH(Movements, movements);
    QFETCH(QString, km);
    QFETCH(QString, sinceKm);
    const QString tyre = QStringLiteral("0000020");
    // The number is not used by init(), so no other row interferes. Position DE is not registered
    // in PNEPOSIC and therefore counts.
    addTyre(tyre, condition, vehicle, position);
    // Serves as both document and counter, so swaps sharing a date keep the order of the list,
    // such as a removal before the next fitting.
    int counter = 0;
    for (const Movement& m : movements)
        testing::addSwap(db(), {.date = day.addDays(m.offset),
                                .document = ++counter,
                                .movement = QLatin1String(m.movement),
                                .vehicle = QLatin1String(m.vehicle),
                                .tyre = tyre,
                                .position = QLatin1String(m.position),
                                .swapKm = startSwap,
                                .counter = counter});

    // Trailers are on for all cases, as the last one needs them.
    integrate(day, true);

    // The fetched text named km hides kmtest::km here, so it is parsed explicitly.
    const Fixed added = Fixed::parse(km);
    // The last accumulator has an expected gain of its own. The tyre refitted to 1003 ends at
    // 2334.7500/1834.7500/100.0000: the day counts for its total and life, but not for its new
    // position.
    QCOMPARE(kmtest::tyreKm(db(), tyre), (startTotal + added).toString() + QLatin1Char('/') +
                                             (startLife + added).toString() + QLatin1Char('/') +
                                             (startSwap + Fixed::parse(sinceKm)).toString());
    // A removal stores the kilometres made at the position it closed. When the day is credited
    // afterwards, that figure has to rise as well, here from 100 to 1434.75.
    const QStringList removals = kmtest::rows(
        db(), QStringLiteral("SELECT MT_TR1 FROM PNEMOVTR WHERE MT_MOV = 'R'"), {QStringLiteral("#MT_TR1")});
    // Cases without a removal have no rows here, and the loop then checks nothing.
    for (const QString& removal : removals)
        QCOMPARE(removal, (startSwap + added).toString());

    // The undo takes off what the integration gave.
    undo(day, true);
    // Both the tyre and the removal rows must return to their starting figures, so the undo has to
    // find the same positions the run credited.
    QCOMPARE(kmtest::tyreKm(db(), tyre), accumulators(Fixed()));
    QCOMPARE(kmtest::rows(db(), QStringLiteral("SELECT MT_TR1 FROM PNEMOVTR WHERE MT_MOV = 'R'"),
                          {QStringLiteral("#MT_TR1")}),
             QStringList(removals.size(), startSwap.toString()));
}

void TestIntegracaoKm::logsEachFuellingRowAndCounts()
{
    QList<IntegrationProgress> steps;
    // The run is given company 002 on purpose, to show below which figures depend on it. The
    // callback collects one progress entry for each row read.
    IntegracaoKm integration(db(), {QStringLiteral("002"), false, false},
                             [&](const IntegrationProgress& p) { steps << p; });
    const IntegrationProgress result = integration.integrate(day);

    // 9999 is not read: it is not a registered vehicle.
    QCOMPARE(result.read, 3);
    QCOMPARE(result.written, 2);
    QCOMPARE(steps.size(), 3);
    // The progress line rounds to one decimal, 100.25 to 100.3, while the log keeps 100.2500.
    QCOMPARE(steps[0].line, QStringLiteral("1001     -      100.3"));
    QCOMPARE(steps[1].line, QStringLiteral("1001     -    1,234.5"));
    QCOMPARE(steps[2].line, QStringLiteral("1002     -        0.0"));
    QCOMPARE(steps[1].read, 2);
    QCOMPARE(steps[1].written, 2);
    // The third row has zero kilometres, so the count of written rows stays at 2.
    QCOMPARE(steps[2].written, 2);

    // Keys follow on from 7. The rows carry 001 although 002 ran the integration, so a vehicle's
    // log row does not take the running company.
    QCOMPARE(log(), (QStringList{"001|2024-03-09||0.0000|7", "001|2024-03-10|1001|100.2500|8",
                                 "001|2024-03-10|1001|1234.5000|9"}));
    // parameterDate() reads company 001, so its date moves even when the run is made under 002.
    QCOMPARE(parameterDate(), QStringLiteral("2024-03-10"));
    QCOMPARE(integration.lastDate(), day);
    QVERIFY(integration.isIntegrated(day));
}

// More rows than a server statement writes at once, so that writing the log
// cannot cut the reading short.
void TestIntegracaoKm::everyRowOfALargeDayIsLogged()
{
    const int extra = 40;
    for (int i = 0; i < extra; ++i) {
        const QString code = QString::number(3000 + i);
        kmtest::vehicle(db(), code);
        // Numbers run from 0100000 to 0100039, clear of the tyres made by init().
        addTyre(QStringLiteral("01%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("1"), code,
                QStringLiteral("DD"));
        // A different distance for each vehicle, from 1 to 40 km, shows up any mix-up between
        // them; none is zero, since a zero row would not be logged.
        kmtest::fuel(db(), code, day, Fixed::fromInt(i + 1));
    }
    const IntegrationProgress result = integrate(day);
    QCOMPARE(result.read, 3 + extra);
    QCOMPARE(result.written, 2 + extra);
    // The marker of the day before, the two rows of 1001 and the extra ones: 43 in all.
    QCOMPARE(log().size(), 1 + 2 + extra);
    for (int i = 0; i < extra; ++i)
        QCOMPARE(kmtest::tyreKm(db(), QStringLiteral("01%1").arg(i, 5, 10, QLatin1Char('0'))),
                 accumulators(Fixed::fromInt(i + 1)));
}

void TestIntegracaoKm::markerRowWhenNoKilometres_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("read");
    // The day after: nothing was fuelled.
    QTest::newRow("no fuelling") << day << 0;
    // Both rows are read, but neither gives kilometres, so the day is logged with a marker just as
    // if nobody had fuelled.
    QTest::newRow("zero and negative kilometres") << day << 2;
}

void TestIntegracaoKm::markerRowWhenNoKilometres()
{
    QFETCH(QDate, date);
    QFETCH(int, read);
    // Clears the fuelling of init(), so each case decides alone what the day contains.
    db().exec(QStringLiteral("DELETE FROM MANABAST"));
    if (read > 0) {
        kmtest::fuel(db(), QStringLiteral("1001"), date, Fixed());
        // A negative distance is not taken off any tyre; it is treated like zero.
        kmtest::fuel(db(), QStringLiteral("1002"), date, km("-15"));
    }
    const QStringList tyresBefore = tyres();

    const IntegrationProgress result =
        IntegracaoKm(db(), {QStringLiteral("002"), true, false}).integrate(date);

    QCOMPARE(result.read, read);
    QCOMPARE(result.written, 0);
    // Without a marker the day would not appear in the log and the next one would be refused as a
    // gap. Unlike vehicle rows, the marker carries the running company, 002.
    QCOMPARE(log(), (QStringList{"001|2024-03-09||0.0000|7", "002|2024-03-10||0.0000|8"}));
    QCOMPARE(parameterDate(), QStringLiteral("2024-03-10"));
    QCOMPARE(tyres(), tyresBefore);
}

void TestIntegracaoKm::emptyLogTakesAnyDate()
{
    // The next-day rule is based on the log. Once it is empty any date is accepted, even though
    // the company's parameters still say 9 March.
    db().exec(QStringLiteral("DELETE FROM PNEINTEG"));
    IntegracaoKm integration(db(), {QStringLiteral("001"), false, false});
    QVERIFY(!integration.lastDate().isValid());
    // Forty days before 10 March 2024 is 30 January, February having 29 days. The parameter date
    // goes back to it.
    integration.integrate(day.addDays(-40));
    // Asked of the same object as before the run, so lastDate() must not go on giving its earlier,
    // invalid answer.
    QCOMPARE(integration.lastDate(), day.addDays(-40));
    QCOMPARE(parameterDate(), QStringLiteral("2024-01-30"));
}

void TestIntegracaoKm::batteries_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<QString>("added");
    QTest::newRow("option on") << true << "1334.75";
    QTest::newRow("option off") << false << "0";
}

void TestIntegracaoKm::batteries()
{
    QFETCH(bool, option);
    QFETCH(QString, added);
    // The first argument is the condition. Only condition 1 on the fuelled vehicle is credited:
    // the second battery has condition 2, and the third is on 1003, which did not fuel that day.
    kmtest::battery(db(), 1, QStringLiteral("1001"), km("10"));
    kmtest::battery(db(), 2, QStringLiteral("1001"), km("10"));
    kmtest::battery(db(), 1, QStringLiteral("1003"), km("10"));
    integrate(day, false, option);
    // With the option on this is 10 + 1334.75 = 1344.7500, otherwise it stays at 10.0000.
    const QString credited = (km("10") + Fixed::parse(added)).toString();
    QCOMPARE(kmtest::rows(db(),
                          QStringLiteral("SELECT B_CO, B_CA, B_KM, B_KT FROM MANBATER ORDER BY B_CA, B_CO"),
                          {QStringLiteral("B_CO"), QStringLiteral("B_CA"), QStringLiteral("#B_KM"),
                           QStringLiteral("#B_KT")}),
             (QStringList{"1|1001|" + credited + "|" + credited, "2|1001|10.0000|10.0000",
                          "1|1003|10.0000|10.0000"}));
    if (!option) {
        // Without the option the batteries table is not touched at all.
        kmtest::HiddenTable hidden(db(), QStringLiteral("MANBATER"));
        // The day was integrated above, so it is undone first and then integrated again; either
        // call would throw if it used the hidden table.
        undo(day);
        integrate(day);
    }
}

void TestIntegracaoKm::integrationRefusals_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("removeParameters");
    QTest::addColumn<QString>("message");
    QTest::addColumn<qint64>("lastKey"); // I_SEQ of the day before's marker
    QTest::newRow("already integrated, the last")
        << day.addDays(-1) << false << IntegracaoKm::integratedText() << qint64(7);
    // The 11th would leave the 10th out, so the message names the 10th.
    QTest::newRow("gap") << day.addDays(1) << false << QStringLiteral("Próxima data deveria ser 10/03/2024")
                         << qint64(7);
    // 5 March has no log row, so it does not count as already integrated; it is refused because
    // only the 10th may follow.
    QTest::newRow("older, not integrated")
        << day.addDays(-5) << false << IntegracaoKm::nextDateText(day) << qint64(7);
    QTest::newRow("no general parameters")
        << day << true << IntegracaoKm::missingParametersText() << qint64(7);
    // The day logs two rows; the second would not fit the key column.
    QTest::newRow("log key past its column")
        << day << false << IntegracaoKm::sequenceFullText() << qint64(std::numeric_limits<qint32>::max() - 1);
}

void TestIntegracaoKm::integrationRefusals()
{
    QFETCH(QDate, date);
    QFETCH(bool, removeParameters);
    QFETCH(QString, message);
    QFETCH(qint64, lastKey);
    if (removeParameters)
        db().exec(QStringLiteral("DELETE FROM PNEPARAM WHERE P_EMP = '001'"));
    // The log holds just the marker, so no WHERE is needed. With a key of 2147483646 the first row
    // of the day would take 2147483647, the largest 32-bit value, and the second would have no key
    // left.
    db::Query key(db(), QStringLiteral("UPDATE PNEINTEG SET I_SEQ = :seq"));
    key.bind(QStringLiteral("seq"), lastKey).exec();
    // Taken after the parameters and the key were changed, so any difference found later comes
    // from the run.
    const QStringList before = snapshot();
    try {
        // Both options are on, so that each table a run may write is at stake.
        integrate(date, true, true);
        QFAIL("integrated");
    } catch (const movements::Refusal& r) {
        QCOMPARE(r.message(), message);
    }
    QCOMPARE(snapshot(), before);
    // A refusal must also end the transaction it was raised in, or the connection would carry it
    // into the next test.
    QVERIFY(!db().inTransaction());
}

void TestIntegracaoKm::undoTakesOffTheTyresTheDayWentTo()
{
    kmtest::battery(db(), 1, QStringLiteral("1001"), km("10"));
    integrate(day, true, true);
    // A swap of the day posted after the integration: 0000001 leaves the
    // vehicle, 0000010 takes its place.
    db().exec(QStringLiteral("UPDATE PNEPNEU SET P_CO = '0' WHERE P_NF = '0000001'"));
    // Fitted after the credit, so it never received the day and must still show its starting
    // figures after the undo.
    addTyre(QStringLiteral("0000010"), QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("DD"));
    const Fixed both = km("1334.75");
    // The removal was posted after the credit and so closed the position at 100 + 1334.75 =
    // 1434.75. The undo has to bring it back to 100.
    testing::addSwap(db(), {.date = day,
                            .movement = QStringLiteral("R"),
                            .vehicle = QStringLiteral("1001"),
                            .tyre = QStringLiteral("0000001"),
                            .position = QStringLiteral("DD"),
                            .swapKm = startSwap + both,
                            .type = QStringLiteral("1"),
                            .counter = 1});
    testing::addSwap(db(), {.date = day,
                            .vehicle = QStringLiteral("1001"),
                            .tyre = QStringLiteral("0000010"),
                            .position = QStringLiteral("DD"),
                            .swapKm = startSwap,
                            .type = QStringLiteral("1"),
                            .counter = 2});

    // If the undo went by the present mounting, it would charge 0000010 and miss 0000001.
    const IntegrationProgress result = undo(day, true, true);

    // The undo counts the day's log rows, two here, and not the three fuelling rows the
    // integration read.
    QCOMPARE(result.read, 2);
    QCOMPARE(result.written, 2);
    QCOMPARE(kmtest::tyreKm(db(), QStringLiteral("0000001")), accumulators(Fixed()));
    QCOMPARE(kmtest::tyreKm(db(), QStringLiteral("0000010")), accumulators(Fixed()));
    QCOMPARE(kmtest::tyreKm(db(), QStringLiteral("0000003")), accumulators(Fixed()));
    QCOMPARE(kmtest::tyreKm(db(), QStringLiteral("0000006")), accumulators(Fixed()));
    // At a position marked N nothing was credited, so nothing may be taken off.
    QCOMPARE(kmtest::tyreKm(db(), QStringLiteral("0000002")), accumulators(Fixed()));
    // The removal's kilometres at the position lose the day too.
    QCOMPARE(kmtest::rows(db(), QStringLiteral("SELECT MT_PNE, MT_TR1 FROM PNEMOVTR ORDER BY MT_INT"),
                          {QStringLiteral("MT_PNE"), QStringLiteral("#MT_TR1")}),
             (QStringList{"0000001|100.0000", "0000010|100.0000"}));
    QCOMPARE(kmtest::rows(db(), QStringLiteral("SELECT B_KM, B_KT FROM MANBATER"),
                          {QStringLiteral("#B_KM"), QStringLiteral("#B_KT")}),
             QStringList{"10.0000|10.0000"});
    // The day's own rows are deleted; the marker of the day before stays and makes the 9th the
    // last day again.
    QCOMPARE(log(), QStringList{"001|2024-03-09||0.0000|7"});
    QCOMPARE(parameterDate(), QStringLiteral("2024-03-09"));
}

void TestIntegracaoKm::undoOfARemovedVehicleKeepsItsKilometres()
{
    integrate(day, true);
    // Without its MANCARRO row the vehicle no longer takes part in the undo, so its log rows are
    // not counted as read.
    db().exec(QStringLiteral("DELETE FROM MANCARRO WHERE C_COD = '1001'"));
    const IntegrationProgress result = undo(day, true);
    QCOMPARE(result.read, 0);
    QCOMPARE(kmtest::tyreKm(db(), QStringLiteral("0000001")), accumulators(km("1334.75")));
    // The trailer's tyre was credited through 1001, so it keeps its kilometres too.
    QCOMPARE(kmtest::tyreKm(db(), QStringLiteral("0000006")), accumulators(km("1334.75")));
    // The log is cleared of the day even so, which leaves it free to be integrated again.
    QCOMPARE(log(), QStringList{"001|2024-03-09||0.0000|7"});
}

void TestIntegracaoKm::undoOfAMarkerDate()
{
    const QStringList tyresBefore = tyres();
    // A marker stands for a day without kilometres, so undoing it changes only the log and the
    // date.
    const IntegrationProgress result = undo(day.addDays(-1));
    QCOMPARE(result.read, 0);
    QCOMPARE(log(), QStringList{});
    // The date becomes the day before the one undone, the 8th, even though the log is now empty.
    QCOMPARE(parameterDate(), QStringLiteral("2024-03-08"));
    QCOMPARE(tyres(), tyresBefore);
}

void TestIntegracaoKm::undoRefusals_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("message");
    // The 11th was never logged, so there is nothing to undo.
    QTest::newRow("not integrated") << day.addDays(1) << IntegracaoKm::notIntegratedText();
    // The 9th is in the log, but the 10th follows it; days can only be taken off from the end.
    QTest::newRow("older than the last")
        << day.addDays(-1)
        << QStringLiteral("Atenção !  Só a última data integrada pode ser excluída: 10/03/2024");
}

void TestIntegracaoKm::undoRefusals()
{
    QFETCH(QDate, date);
    QFETCH(QString, message);
    // Makes the 10th the last day, which the second case needs and its message names.
    integrate(day);
    const QStringList before = snapshot();
    try {
        undo(date);
        QFAIL("undone");
    } catch (const movements::Refusal& r) {
        QCOMPARE(r.message(), message);
    }
    QCOMPARE(snapshot(), before);
}

void TestIntegracaoKm::failureInTheMiddleLeavesNothing_data()
{
    QTest::addColumn<bool>("undoing");
    QTest::newRow("integration") << false;
    QTest::newRow("undo") << true;
}

void TestIntegracaoKm::failureInTheMiddleLeavesNothing()
{
    QFETCH(bool, undoing);
    kmtest::battery(db(), 1, QStringLiteral("1001"), km("10"));
    // An undo needs an integrated day, and the same options, so that there are batteries to take
    // the kilometres off. The snapshot must come after it.
    if (undoing)
        integrate(day, true, true);
    const QStringList before = snapshot();
    {
        // The batteries are updated after the tyres and the log.
        kmtest::HiddenTable hidden(db(), QStringLiteral("MANBATER"));
        // The block ends the hiding before the comparison below, because snapshot() reads MANBATER
        // as well.
        QVERIFY_THROWS_EXCEPTION(db::Error, undoing ? undo(day, true, true) : integrate(day, true, true));
        // The failure must leave the connection with its transaction rolled back and not merely
        // pending.
        QVERIFY(!db().inTransaction());
    }
    QCOMPARE(snapshot(), before);
}

// While one workstation integrates the day, another cannot start on it; once
// the first has committed, the second is told the day is integrated.
void TestIntegracaoKm::secondWorkstationCannotCreditTheSameDay()
{
    // A second connection to the same database plays the other workstation.
    db::Database other;
    QString error;
    QVERIFY2(other.open(m_tdb.settings(), &error), qPrintable(error));
    // Both connections run on one thread, so the first cannot go on while the second waits for its
    // lock. A wait of a tenth of a second turns that into a quick error.
    other.exec(other.provider() == db::Provider::SQLite ? QStringLiteral("PRAGMA busy_timeout = 100")
                                                        : QStringLiteral("SET lock_timeout = '100ms'"));
    bool tried = false;
    // The callback runs in the middle of the first integration, before its commit, which is the
    // moment the second attempt has to be kept out.
    IntegracaoKm first(db(), {QStringLiteral("001"), false, false}, [&](const IntegrationProgress&) {
        if (tried)
            return;
        // The callback fires for each row read; one attempt is enough.
        tried = true;
        // A database error is expected, not a refusal: the first run is uncommitted, so the second
        // cannot yet be told that the day is done.
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 IntegracaoKm(other, {QStringLiteral("001"), false, false}).integrate(day));
    });
    first.integrate(day);
    // Without this check the test would also pass if the callback were never called.
    QVERIFY(tried);
    try {
        IntegracaoKm(other, {QStringLiteral("001"), false, false}).integrate(day);
        QFAIL("integrated twice");
    } catch (const movements::Refusal& r) {
        QCOMPARE(r.message(), IntegracaoKm::integratedText());
    }
    // The marker and two rows of the day; a second credit would have logged two more and doubled
    // the 1334.75.
    QCOMPARE(log().size(), 3);
    QCOMPARE(kmtest::tyreKm(db(), QStringLiteral("0000001")), accumulators(km("1334.75")));
}

// The log grows by a fleet a day: the run itself brings SQLite's statistics
// up to date, as no user ever does.
void TestIntegracaoKm::leavesStatisticsOfTheTablesItRead()
{
    if (testing::server() != QLatin1String("sqlite"))
        QSKIP("the server keeps its statistics itself");
    // Old statistics are dropped and their absence confirmed, so whatever is found after the run
    // was gathered by it.
    testing::forgetStatistics(db());
    QCOMPARE(testing::analyzedTables(db()), QStringList());
    integrate(day, true, true);
    const QStringList analyzed = testing::analyzedTables(db());
    // Only these three tables are required; the run may have analysed others too.
    for (const char* table : {"PNEINTEG", "PNEPNEU", "MANABAST"})
        QVERIFY2(analyzed.contains(QLatin1String(table)), qPrintable(analyzed.join(u',')));
}

// No widgets are used, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestIntegracaoKm)
#include "tst_integracaokm.moc"
