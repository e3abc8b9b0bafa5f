/*
 * Checks that the kilometres credited to a tyre agree with the fuelling of the vehicles it ran on,
 * and that a correction either brings the stored figures in line or leaves the tables as they
 * were. Rows are planted, findTyre and loadLives read a tyre, audit computes its lines and figures
 * up to an end date, and then auditListings shows them or correct writes them; correctAll does
 * this for a run of tyres and returns counts. The tests share one database, the global company
 * code and the process clock, which init sets again before each test. The expected kilometres
 * follow from the daily runs of vehicles 1001 and 1002, with the start day of a range left out and
 * its end day counted.
 */
#include "app/Generic.h"
#include "app/Pneus.h"
#include "data/GeneralParameters.h"
#include "data/Generator.h"
#include "movements/common/Refusal.h"
#include "movements/km/IntegracaoKm.h"
#include "movements/vidas/AuditoriaVidas.h"
#include "platform/Clock.h"
#include "tests/movements_vidas/VidasWorld.h"
#include "tests/support/DataChecks.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/TestDatabase.h"

#include <QTest>
#include <utility>

using db::Fixed;
using movements::AuditoriaVidas;
using movements::LifeAudit;
using movements::TyreLives;
using vidastest::day;
using vidastest::km;
using vidastest::Move;

namespace {

// The listings are compared as exact text, blanks included, so these headings must change together
// with the ones auditListings prints.
const QString header = QStringLiteral("DATA        COL/RET   VEICULO  POS KM-POSICAO  APURAÇÃO");
const QString returnHeader = QStringLiteral("DATA       REFORMADOR                RODAGEM   APURAÇÃO");
const QString dashes(55, QLatin1Char('-'));

} // namespace

// Qt Test finds the private slots by name: a slot ending in _data fills the table for the slot
// without the suffix, which then runs once per row. init runs before each of those rows too, so
// nothing planted for one row is seen by the next.
class TestAuditoriaVidas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void ledgerGivesTheFuellingKilometres_data();
    void ledgerGivesTheFuellingKilometres();
    void ledgerTakesRowsInAnyOrder();
    void towingLogGivesTheTractorsKilometres_data();
    void towingLogGivesTheTractorsKilometres();
    void trailerPositions_data();
    void trailerPositions();
    void integrationThenAuditLeavesTrailersAsCredited();
    void retreadedTyreListings();
    void correctionWritesTheMarkedRowsByTheirKeys();
    void removalOnARetreadDateCountsInOneLife();
    void sameDayRemovalMovesAboveTheFitting();
    void openPositionRunsToTheLastIntegration_data();
    void openPositionRunsToTheLastIntegration();
    void wholeKilometresMarkLinesAnyDifferenceTheOpenPosition_data();
    void wholeKilometresMarkLinesAnyDifferenceTheOpenPosition();
    void tyreWithoutSwapsIsCorrectedToZero();
    void unregisteredReasonAndRetreaderAreKept();
    void returnsComeByDateAndDocument();
    void tyreNotFound_data();
    void tyreNotFound();
    void changeAfterTheAuditIsRefused_data();
    void changeAfterTheAuditIsRefused();
    void failedWriteLeavesTheTyreAsItWas();
    void oversizeKilometresAreNotCorrected();
    void repeatedRowsAreNotCorrected();
    void everyTyreWithItsCounts();
    void everyTyreFromANumber();
    void everyTyreLeavesStatisticsOfTheTablesRead();
    void everyTyreRefusedBeforeWritingLeavesTheOthersWritten();
    void everyTyreWhileAnotherWorkstationIntegrates();
    void everyTyreRefusedWithoutTheParametersRow();
    void alternationBreaksAsDeleteTexts();

private:
    db::Database& db() { return m_tdb.db(); }
    // Loads with the rows of one company; the tyre itself is found by its number alone.
    TyreLives load(const QString& number, const QString& company = QStringLiteral("001"));
    // The refusal of a correction, and whether every table stayed as it was.
    std::pair<QString, bool> refusedCorrection(AuditoriaVidas& auditoria, const TyreLives& lives,
                                               const LifeAudit& audit);
    // One database serves the whole class, so a test must not count on rows left by another.
    testing::TestDatabase m_tdb;
};

void TestAuditoriaVidas::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
}

void TestAuditoriaVidas::init()
{
    // The order matters: the tables are emptied first, then the registers and fuelling are put
    // back, since the tyres planted later refer to them.
    m_tdb.clear();
    vidastest::addWorld(db());
    codigo_empresa = QStringLiteral("001");
    // Today is set well after the last integration of 01/03 on purpose. An open position that
    // wrongly ran to today would gain 19 days, 1900 km on vehicle 1001, and the tests would show
    // it.
    platform::setToday(QDate(2024, 3, 20));
}

void TestAuditoriaVidas::cleanupTestCase()
{
    // The clock belongs to the process and not to the test object, so the fixed day is taken back
    // once the class is done.
    platform::setToday(QDate());
}

TyreLives TestAuditoriaVidas::load(const QString& number, const QString& company)
{
    // A separate audit object does the reading, so a write hook set on the object under test plays
    // no part here.
    AuditoriaVidas auditoria(db());
    const std::optional<movements::AuditedTyre> tyre = auditoria.findTyre(number);
    // The function returns a value, so the Qt Test macros, which leave with a bare return on
    // failure, cannot be used. Throwing stops the test instead of going on with an empty tyre.
    if (!tyre)
        throw std::runtime_error("tyre not found");
    return auditoria.loadLives(*tyre, company);
}

std::pair<QString, bool> TestAuditoriaVidas::refusedCorrection(AuditoriaVidas& auditoria,
                                                               const TyreLives& lives, const LifeAudit& audit)
{
    // The snapshot is taken on entry, after the caller has made its own changes. The second half
    // of the result therefore tells whether correct wrote anything, not whether the tables equal
    // those that were audited.
    const QStringList before = vidastest::writtenTables(db());
    // If correct goes through, this text stays and fails the comparison with the expected refusal,
    // so a missing refusal cannot pass unnoticed.
    QString refusal = QStringLiteral("<no refusal>");
    try {
        // Just a Refusal is caught. A database error goes on up to the test and fails it rather
        // than being taken for a refusal.
        auditoria.correct(lives, audit, vidastest::lastIntegration);
    } catch (const movements::Refusal& r) {
        refusal = r.message();
    }
    return {refusal, vidastest::writtenTables(db()) == before};
}

void TestAuditoriaVidas::ledgerGivesTheFuellingKilometres_data()
{
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("expected");
    // The start day is left out and the end day counted: 02/01 to 11/01 is 10 days at 100 km, so
    // 1000. This way a tyre removed and fitted again on one day does not get that day twice.
    QTest::newRow("from the day after the start") << "1001" << day(1, 1) << day(11, 1) << "1000";
    QTest::newRow("same day") << "1001" << day(11, 1) << day(11, 1) << "0";
    QTest::newRow("end before start") << "1001" << day(11, 1) << day(5, 1) << "0";
    QTest::newRow("no start") << "1001" << QDate() << day(11, 1) << "0";
    // Without an end the range goes on to the last fuelling: after 30/03 there is just 31/03, so
    // 100.
    QTest::newRow("open end") << "1001" << day(30, 3) << QDate() << "100";
    // With a start in 2023 the first fuelling day is no longer the excluded one: 01/01 and 02/01
    // both count, which gives 200.
    QTest::newRow("start before the first fuelling") << "1001" << QDate(2023, 12, 1) << day(2, 1) << "200";
    // Vehicle 1002 fuels at company 002 while the current company is 001, so the sum must not be
    // limited by company. The blanks around the code must not matter either: 02/01 and 03/01 at 50
    // km give 100.
    QTest::newRow("another company's fuelling, code with blanks")
        << " 1002 " << day(1, 1) << day(3, 1) << "100";
    QTest::newRow("vehicle without fuelling") << "9999" << day(1, 1) << day(3, 1) << "0";
}

void TestAuditoriaVidas::ledgerGivesTheFuellingKilometres()
{
    QFETCH(QString, vehicle);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, expected);
    // The same question is put three ways: to the ledger of the whole fleet, to a ledger loaded
    // for one vehicle and to Km_Desde_Colocacao. The run over many tyres and the audit of a single
    // one must not come to different kilometres.
    data::FuelLedger all;
    all.loadAll(db());
    data::FuelLedger some;
    some.loadVehicles(db(), {vehicle});
    // Vehicle 9999 has no fuelling, yet the ledger must say it holds it. Loaded and found empty is
    // a different answer from never loaded, and only the first may be read as 0 km.
    QVERIFY(some.holds(vehicle));
    const Fixed reference = Km_Desde_Colocacao(db(), vehicle, start, end);
    QCOMPARE(reference, Fixed::parse(expected));
    QCOMPARE(all.kmSince(vehicle, start, end), reference);
    QCOMPARE(some.kmSince(vehicle, start, end), reference);
}

// Rows of two vehicles interleaved, out of date order, two on one day.
void TestAuditoriaVidas::ledgerTakesRowsInAnyOrder()
{
    // Vehicle 1005 gets 10 km on 02/01, 20 and 5 on 05/01 and 30 on 10/01, planted with the latest
    // day first. A ledger that relied on the order of arrival would cut the ranges below in the
    // wrong place.
    const std::pair<const char*, std::pair<QDate, const char*>> rows[] = {
        {"1005", {day(10, 1), "30"}}, {"1006", {day(3, 1), "7"}},  {"1005", {day(2, 1), "10"}},
        {"1006", {day(1, 1), "1"}},   {"1005", {day(5, 1), "20"}}, {"1005", {day(5, 1), "5"}}};
    for (const auto& [vehicle, fuelling] : rows)
        data::insertRow(db(), QStringLiteral("MANABAST"),
                        {QStringLiteral("001"), QLatin1String(vehicle), fuelling.first,
                         QVariant::fromValue(km(fuelling.second)), QVariant::fromValue(Fixed())});
    data::FuelLedger all;
    all.loadAll(db());
    data::FuelLedger some;
    // Vehicle 1006 is asked for twice; its fuelling must still be counted once.
    some.loadVehicles(db(), {QStringLiteral("1006"), QStringLiteral("1005"), QStringLiteral("1006")});
    for (const QString& vehicle : {QStringLiteral("1005"), QStringLiteral("1006")}) {
        // The ranges put their limits before, on and between fuelling days. From 04/01 to 05/01
        // takes both rows of 05/01, 25 km for 1005, while an open range from 05/01 leaves both out
        // and keeps the 30 of 10/01.
        for (const auto& [start, end] :
             {std::pair{day(1, 1), day(5, 1)}, std::pair{day(4, 1), day(5, 1)}, std::pair{day(5, 1), QDate()},
              std::pair{QDate(2023, 12, 1), QDate()}, std::pair{day(2, 1), day(9, 1)}}) {
            const Fixed reference = Km_Desde_Colocacao(db(), vehicle, start, end);
            QCOMPARE(all.kmSince(vehicle, start, end), reference);
            QCOMPARE(some.kmSince(vehicle, start, end), reference);
        }
    }
    // A fixed number besides the comparisons, so that the three sources cannot agree on a wrong
    // sum: 10 + 20 + 5 = 35, with the 30 of 10/01 beyond the end.
    QCOMPARE(all.kmSince(QStringLiteral("1005"), day(1, 1), day(5, 1)), km("35"));
}

void TestAuditoriaVidas::towingLogGivesTheTractorsKilometres_data()
{
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QDate>("forgottenFrom"); // log rows without the trailer column from here
    QTest::addColumn<QDate>("forgottenTo");
    QTest::addColumn<QString>("expected"); // "none": the log cannot tell
    const QDate none;
    // 02/02 to 10/02 is 9 days behind vehicle 1001, so 900.
    QTest::newRow("behind one tractor") << "3001" << day(1, 2) << day(10, 2) << none << none << "900";
    // 11/02 to 15/02 is 5 days behind 1001, 500 km, and 16/02 to 01/03 is 15 days of the leap year
    // behind 1002, 750 km; together 1250.
    QTest::newRow("across the change of tractor")
        << "3001" << day(10, 2) << day(1, 3) << none << none << "1250";
    // The fuelling goes on to 31/03 but the log stops on 01/03, and without a logged day there is
    // no towing to credit. That leaves 29/02 and 01/03 at 50 km, so 100.
    QTest::newRow("open end") << "3001" << day(28, 2) << none << none << none << "100";
    QTest::newRow("same day") << "3001" << day(10, 2) << day(10, 2) << none << none << "0";
    QTest::newRow("no start") << "3001" << none << day(10, 2) << none << none << "0";
    QTest::newRow("before the log") << "3001" << day(1, 1) << day(31, 1) << none << none << "0";
    QTest::newRow("a vehicle nobody towed") << "1001" << day(1, 2) << day(1, 3) << none << none << "0";
    // 11/02 and 12/02 are in the range and have lost their trailer. A sum of the remaining days
    // would look like a real figure, so the whole range gives no value instead.
    QTest::newRow("days the log cannot tell of")
        << "3001" << day(10, 2) << day(1, 3) << day(1, 2) << day(12, 2) << "none";
    // The unknown days end on 12/02, before this range opens, so they do no harm: 21/02 to 01/03
    // is 10 days at 50 km, 500.
    QTest::newRow("those days before the range")
        << "3001" << day(20, 2) << day(1, 3) << day(1, 2) << day(12, 2) << "500";
    // Vehicle 1001 is no trailer, so the same unknown days leave it with a certain 0 and not with
    // an unknown.
    QTest::newRow("those days, on a vehicle that is no trailer")
        << "1001" << day(1, 2) << day(1, 3) << day(1, 2) << day(12, 2) << "0";
    // With the trailer gone from every logged day, the log alone would make 3001 look like a
    // vehicle nobody towed and give 0. The fleet register still names it as a trailer, and that
    // turns the answer into unknown.
    QTest::newRow("every day, a trailer only the fleet register names")
        << "3001" << day(10, 2) << day(1, 3) << day(1, 2) << day(1, 3) << "none";
}

void TestAuditoriaVidas::towingLogGivesTheTractorsKilometres()
{
    QFETCH(QString, vehicle);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QDate, forgottenFrom);
    QFETCH(QDate, forgottenTo);
    QFETCH(QString, expected);
    vidastest::addTowedTrailer(db());
    // 1001 fuelled twice on 05/02: it towed the trailer once.
    data::insertRow(db(), QStringLiteral("PNEINTEG"),
                    {QStringLiteral("001"), day(5, 2), QStringLiteral("1001"), QVariant::fromValue(km("0.5")),
                     999, vidastest::trailer});
    if (forgottenFrom.isValid())
        vidastest::forgetTowing(db(), forgottenFrom, forgottenTo);
    // An empty optional stands for a range the log cannot answer. It must stay distinct from 0 km,
    // because a 0 would be written over the figures the tyre holds.
    const std::optional<Fixed> wanted =
        expected == QLatin1String("none") ? std::nullopt : std::optional(Fixed::parse(expected));

    data::FuelLedger fuel;
    fuel.loadAll(db());
    data::TowingLog all;
    all.loadAll(db());
    QCOMPARE(all.towedKm(vehicle, start, end, fuel), wanted);

    data::TowingLog some;
    some.loadTrailers(db(), {vehicle, QStringLiteral(" 1001 ")});
    // The order is needed: the log is read first because it tells which tractors towed the
    // trailer, and just those are then loaded into the ledger. A tractor missing here would make
    // the sum smaller than the one from the full ledger.
    data::FuelLedger towers;
    towers.loadVehicles(db(), some.towingVehicles());
    QCOMPARE(some.towedKm(vehicle, start, end, towers), wanted);
}

void TestAuditoriaVidas::trailerPositions_data()
{
    QTest::addColumn<bool>("told");         // the log names who towed the trailer on every day
    QTest::addColumn<QString>("removed");   // MT_TR1 of the removal
    QTest::addColumn<QString>("swapKm");    // P_KT; P_KM and P_RO are the two together
    QTest::addColumn<QStringList>("lines"); // of the swap listing, from its third
    // A trailer has no fuelling of its own: its positions run what the
    // vehicles the log names towed, the tractor changing on 16/02.
    QTest::newRow("behind the tractors the log names")
        << true << "900"
        << "1250"
        << QStringList{"01/02/2024  <  C      3001     TDE",
                       "10/02/2024  >  R      3001     TDE      900.0     900.0",
                       "10/02/2024  <  C      3001     TEE     1250.0    1250.0"};
    // Days logged before the log named trailers: who towed the trailer then
    // is unknown, so its positions keep what they hold and the listing says so.
    QTest::newRow("days the log cannot tell of")
        << false << "950"
        << "1300"
        << QStringList{"01/02/2024  <  C      3001     TDE",
                       "10/02/2024  >  R      3001     TDE      950.0     950.0", movements::keptText(),
                       "10/02/2024  <  C      3001     TEE     1300.0    1300.0", movements::keptText()};
}

void TestAuditoriaVidas::trailerPositions()
{
    QFETCH(bool, told);
    QFETCH(QString, removed);
    QFETCH(QString, swapKm);
    QFETCH(QStringList, lines);
    vidastest::addTowedTrailer(db());
    if (!told)
        vidastest::forgetTowing(db(), day(1, 2), day(12, 2));
    const QString tyre = QStringLiteral("0000020");
    // TyreSpec and Move hold bare pointers to text, so the three byte arrays must live as named
    // variables until addTyre and addMoves have returned. The total is the sum of both positions:
    // 900 + 1250 = 2150, or 950 + 1300 = 2250.
    const QByteArray total = (Fixed::parse(removed) + Fixed::parse(swapKm)).toString().toLatin1();
    const QByteArray open = swapKm.toLatin1();
    const QByteArray closed = removed.toLatin1();
    vidastest::addTyre(db(), {.number = tyre,
                              .totalKm = total.constData(),
                              .lifeKm = total.constData(),
                              .swapKm = open.constData(),
                              .swaps = 3});
    vidastest::addMoves(db(), tyre,
                        {{"C", day(1, 2), "3001", "TDE"},
                         {"R", day(10, 2), "3001", "TDE", closed.constData()},
                         {"C", day(10, 2), "3001", "TEE"}});
    AuditoriaVidas auditoria(db());
    const TyreLives lives = load(tyre);
    const LifeAudit a = auditoria.audit(lives, vidastest::lastIntegration);
    const QStringList listing = QStringList{header, dashes} + lines + QStringList{dashes};
    QCOMPARE(movements::auditListings(lives, a).swaps, listing);
    QCOMPARE(a.keptAny(), !told);
    // A kept position enters the sums with its stored value, so even the tyre with unknown days
    // shows no divergence and is not written.
    QVERIFY(!a.divergent(lives));

    const QStringList before = vidastest::writtenTables(db());
    const movements::AuditRunSummary s = auditoria.correctAll(QString());
    QCOMPARE(s.corrected, 0);
    // The count is of tyres and not of positions: the untold case keeps two positions of one tyre
    // and gives 1.
    QCOMPARE(s.kept, told ? 0 : 1);
    if (!told)
        QCOMPARE(
            s.message().split(QStringLiteral("\r\n")).last(),
            QStringLiteral("Pneus de carreta com km mantido (sem registro do veículo que a rebocou): 1"));
    QCOMPARE(vidastest::writtenTables(db()), before);
}

// With trailers running behind their tractors, the integration credits a
// trailer's tyres; the audit then finds them as credited, also after the
// trailer changed tractor, and an undo takes a day off once.
void TestAuditoriaVidas::integrationThenAuditLeavesTrailersAsCredited()
{
    // Tractor 1001 has the trailer in its fleet record at first; the record of 1002 takes it over
    // after two days. 1002 belongs to company 002 while the integration runs for company 001.
    testing::addVehicle(db(), {.code = QStringLiteral("1001"), .trailer = vidastest::trailer});
    testing::addVehicle(db(), {.company = QStringLiteral("002"), .code = QStringLiteral("1002")});
    testing::addVehicle(db(), {.code = vidastest::trailer});
    const QString towed = QStringLiteral("0000030");
    const QString tractor = QStringLiteral("0000031");
    for (const auto& [tyre, vehicle] :
         {std::pair{towed, vidastest::trailer}, std::pair{tractor, QStringLiteral("1001")}}) {
        testing::addTyre(db(), {.number = tyre,
                                .condition = QStringLiteral("1"),
                                .vehicle = vehicle,
                                .position = QStringLiteral("DE"),
                                .swaps = 1});
        // Both tyres are fitted on 01/03, the last integrated day. That day is left out of the
        // range, so the tyres start at zero and whatever they show later comes from the days
        // integrated below. The pointer from qPrintable is valid until the end of this statement,
        // which covers the call.
        vidastest::addMoves(db(), tyre, {{"C", vidastest::lastIntegration, qPrintable(vehicle), "DE"}});
    }
    const movements::IntegrationSettings settings{QStringLiteral("001"), true};
    // The days are integrated one at a time and in ascending order, as each day is logged with the
    // tractor that the fleet register names at that moment.
    auto integrate = [&](int first, int last) {
        for (int d = first; d <= last; ++d)
            movements::IntegracaoKm(db(), settings).integrate(day(d, 3));
    };
    // A failed QCOMPARE in here leaves the lambda and not the test, which is still reported as
    // failed. The kept count of 0 matters as much as the corrected one: it shows that the log
    // names the tractor on the days integrated here, so the audit really computed the trailer's
    // kilometres.
    auto audited = [&] {
        const QStringList before = vidastest::writtenTables(db());
        const movements::AuditRunSummary s = AuditoriaVidas(db()).correctAll(QString());
        QCOMPARE(s.corrected, 0);
        QCOMPARE(s.kept, 0);
        QCOMPARE(vidastest::writtenTables(db()), before);
    };
    integrate(2, 3);
    // The trailer is taken from 1001 before it is given to 1002, so the two never tow it at once.
    db().exec(QStringLiteral("UPDATE MANCARRO SET C_CARRETA = '' WHERE C_COD = '1001'"));
    db().exec(QStringLiteral("UPDATE MANCARRO SET C_CARRETA = '3001' WHERE C_COD = '1002'"));
    integrate(4, 5);
    // The trailer's tyre has 02/03 and 03/03 behind 1001, 200 km, and 04/03 and 05/03 behind 1002,
    // 100 km: 300. The tyre on 1001 goes on with all four days, 400.
    QCOMPARE(vidastest::figures(db(), towed), QStringLiteral("300.0|300.0|300.0|0|0|1"));
    QCOMPARE(vidastest::figures(db(), tractor), QStringLiteral("400.0|400.0|400.0|0|0|1"));
    audited();

    movements::IntegracaoKm(db(), settings).undo(day(5, 3));
    // Undoing 05/03 takes off the 50 km of vehicle 1002, the tractor of that day, and takes it
    // once: 300 becomes 250. The audit that follows must end on 04/03, since counting up to 05/03
    // would bring back 300.
    QCOMPARE(vidastest::figures(db(), towed), QStringLiteral("250.0|250.0|250.0|0|0|1"));
    audited();
    QCOMPARE(vidastest::figures(db(), towed), QStringLiteral("250.0|250.0|250.0|0|0|1"));
}

void TestAuditoriaVidas::retreadedTyreListings()
{
    vidastest::addRetreadedTyre(db());
    AuditoriaVidas auditoria(db());
    QCOMPARE(auditoria.openPositionsEnd(), vidastest::lastIntegration);
    const TyreLives lives = load(QStringLiteral("0000001"));
    const LifeAudit a = auditoria.audit(lives, auditoria.openPositionsEnd());
    // open is the index of the fitting still running in the ordered rows, here the last of five.
    // From 10/02 to 01/03 it has 20 days on 1001, so 2000 km.
    QCOMPARE(a.open, 4);
    QCOMPARE(a.openKm, km("2000"));

    const movements::AuditListings l = movements::auditListings(lives, a);
    // The removal of 10/02 closes 20 days on 1002 at 50 km, 1000 against a stored 900, and gets
    // the mark. The line of the open fitting shows the tyre's P_KT, 1500, against the 2000
    // computed.
    QCOMPARE(l.swaps, (QStringList{header, dashes, "01/01/2024  <  C      1001     DE",
                                   "11/01/2024  >  R      1001     DE      1000.0    1000.0",
                                   "21/01/2024  <  C      1002     TDE",
                                   "10/02/2024  >  R      1002     TDE      900.0    1000.0*",
                                   "10/02/2024  <  C      1001     DD      1500.0    2000.0*", dashes}));
    QCOMPARE(l.retreads,
             (QStringList{returnHeader, dashes, "20/01/2024 R-0001 RECAPAGEM BOA VI    1000.0    1000.0",
                          dashes, "RODAGEM EM ABERTO                     2900.0    3000.0 *"}));
    QCOMPARE(l.repairs, (QStringList{returnHeader, dashes}));
    // The swap side adds the stored removals and P_KT: 1000 + 900 + 1500 = 3400. The retread side
    // adds the closed life and P_RO: 1000 + 2900 = 3900. The stored sums may differ, but both
    // computed ones must come to 4000, as they divide the same kilometres in two ways.
    QCOMPARE(a.swapStored, km("3400"));
    QCOMPARE(a.swapTotal, km("4000"));
    QCOMPARE(a.retreadStored, km("3900"));
    QCOMPARE(a.retreadTotal, km("4000"));
    QCOMPARE(a.repairStored, Fixed());
    QCOMPARE(a.repairTotal, Fixed());
    QVERIFY(a.divergent(lives));
}

void TestAuditoriaVidas::correctionWritesTheMarkedRowsByTheirKeys()
{
    vidastest::addRetreadedTyre(db());
    // Removed and fitted again at the same place on the same day: only the
    // removal is corrected.
    vidastest::addTyre(db(), {.number = QStringLiteral("0000006"), .totalKm = "5000", .swapKm = "5000"});
    // The removal and the second fitting share date, vehicle and position, so the row to write
    // must be told apart by the rest of its key. The 77 on the fitting shows whether the wrong row
    // was hit.
    vidastest::addMoves(db(), QStringLiteral("0000006"),
                        {{"C", day(1, 1), "1001", "DE"},
                         {"R", day(11, 1), "1001", "DE", "0"},
                         {"C", day(11, 1), "1001", "DE", "77"}});

    AuditoriaVidas auditoria(db());
    const QDate end = auditoria.openPositionsEnd();
    for (const char* number : {"0000001", "0000006"}) {
        const TyreLives lives = load(QLatin1String(number));
        auditoria.correct(lives, auditoria.audit(lives, end), end);
    }
    // The total is 1000 + 1000 + 2000, the current life is the 3000 since the retread and the open
    // position 2000. The swap counter goes from the stored 2 to the 5 rows that exist.
    QCOMPARE(vidastest::figures(db(), QStringLiteral("0000001")),
             QStringLiteral("4000.0|3000.0|2000.0|1|0|5"));
    // The 2000 km of the open position go to the tyre's P_KT and not to the row of its fitting,
    // which stays at 0.
    QCOMPARE(vidastest::swapKms(db(), QStringLiteral("0000001")),
             (QStringList{"0.0", "1000.0", "0.0", "1000.0", "0.0"}));
    QCOMPARE(vidastest::returnKms(db(), QStringLiteral("PNEMOVRE"), QStringLiteral("0000001")),
             QStringList{"1000.0"});
    // The removal gets 10 days, 1000 km. The 77 on the fitting stays, because a fitting closes no
    // position and its stored kilometres are not compared.
    QCOMPARE(vidastest::swapKms(db(), QStringLiteral("0000006")), (QStringList{"0.0", "1000.0", "77.0"}));
    // 12/01 to 01/03 is 50 days, so the open position has 5000 km and the total is 6000. Without a
    // retread the current life is the whole total.
    QCOMPARE(vidastest::figures(db(), QStringLiteral("0000006")),
             QStringLiteral("6000.0|6000.0|5000.0|0|0|3"));

    // Corrected, the tyre audits without a difference.
    const TyreLives again = load(QStringLiteral("0000001"));
    QVERIFY(!auditoria.audit(again, end).divergent(again));
}

void TestAuditoriaVidas::removalOnARetreadDateCountsInOneLife()
{
    vidastest::addTyre(db(), {.number = QStringLiteral("0000002"),
                              .condition = "0",
                              .totalKm = "2900",
                              .retreads = 2,
                              .swaps = 4});
    // Both removals fall on the date of a retread: 19 days up to 20/01 make 1900 and 10 days up to
    // 04/02 make 1000.
    vidastest::addMoves(db(), QStringLiteral("0000002"),
                        {{"C", day(1, 1), "1001", "DE"},
                         {"R", day(20, 1), "1001", "DE", "1900"},
                         {"C", day(25, 1), "1001", "DE"},
                         {"R", day(4, 2), "1001", "DE", "1000"}});
    vidastest::addRetread(db(), QStringLiteral("0000002"), {day(20, 1), "RT1", "1900"});
    vidastest::addRetread(db(), QStringLiteral("0000002"), {day(4, 2), "RT2", "1000"});

    AuditoriaVidas auditoria(db());
    const TyreLives lives = load(QStringLiteral("0000002"));
    const LifeAudit a = auditoria.audit(lives, vidastest::lastIntegration);
    QCOMPARE(a.retreadLines.size(), size_t(2));
    // A removal on the retread date belongs to the life that the retread ends. If it also counted
    // in the next one, the second life would be 1900 + 1000 = 2900 and the open life 1000 instead
    // of 0.
    QCOMPARE(a.retreadLines[0].value, km("1900"));
    QCOMPARE(a.retreadLines[1].value, km("1000"));
    QCOMPARE(a.openLife.value, Fixed());
    QCOMPARE(a.retreadTotal, km("2900"));
    QCOMPARE(a.swapTotal, km("2900"));
    QVERIFY(!a.divergent(lives));
}

void TestAuditoriaVidas::sameDayRemovalMovesAboveTheFitting()
{
    vidastest::addTyre(db(), {.number = QStringLiteral("0000003"), .totalKm = "5100", .swapKm = "4600"});
    // On 15/01 the rows were entered with the new fitting before the removal from 1002. Taken in
    // that order, the fitting on 1001 would close at once and the removal would have no fitting of
    // its own before it.
    vidastest::addMoves(db(), QStringLiteral("0000003"),
                        {{"C", day(1, 1), "1001", "DE"},
                         {"R", day(1, 1), "1001", "DE", "0"},
                         {"C", day(5, 1), "1002", "TDE"},
                         {"C", day(15, 1), "1001", "DD"},
                         {"R", day(15, 1), "1002", "TDE", "500"}});
    AuditoriaVidas auditoria(db());
    const TyreLives lives = load(QStringLiteral("0000003"));
    const LifeAudit a = auditoria.audit(lives, vidastest::lastIntegration);
    QStringList order;
    // The day is part of each entry so that the two events on vehicle 1001, on 01/01 and 15/01,
    // can be told apart.
    for (const movements::SwapMovement& m : a.grid)
        order << m.movement + m.date.toString(QStringLiteral("dd")) + m.vehicle;
    // The first two rows stay; the removal from 1002 goes above the fitting on 1001.
    QCOMPARE(order, (QStringList{"C011001", "R011001", "C051002", "R151002", "C151001"}));
    QCOMPARE(a.swapLines[1].value, Fixed());
    // Once in order, the removal from 1002 closes 06/01 to 15/01, 10 days at 50 km, which is the
    // stored 500.
    QCOMPARE(a.swapLines[3].value, km("500"));
    QVERIFY(!a.swapLines[3].marked);
    QCOMPARE(a.open, 4);
    // 16/01 to 01/03 is 46 days, 4600 km; with the 500 on 1002 the total is 5100.
    QCOMPARE(a.openKm, km("4600"));
    QCOMPARE(a.corrected.totalKm, km("5100"));
}

void TestAuditoriaVidas::openPositionRunsToTheLastIntegration_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("integrated");
    QTest::addColumn<int>("open");
    QTest::addColumn<QString>("openKm");
    QTest::addColumn<QString>("swapKm");
    // From 15/01, 46 days up to the last integration give 4600. Fuelling after 01/03 is left out,
    // since the integration will credit those days later and they would otherwise count twice.
    QTest::newRow("mounted, up to the last integration") << "1" << true << 1 << "4600"
                                                         << "4600";
    // Without an integrated day the position ends today, set to 15/02: 31 days, 3100 km.
    QTest::newRow("mounted, nothing integrated: today") << "1" << false << 1 << "3100"
                                                        << "3100";
    // A tyre in stock has no running position even though its last row is a fitting; its condition
    // decides, and the stored 777 is corrected to 0.
    QTest::newRow("in stock: no open position") << "0" << true << -1 << "0"
                                                << "0";
}

void TestAuditoriaVidas::openPositionRunsToTheLastIntegration()
{
    QFETCH(QString, condition);
    QFETCH(bool, integrated);
    QFETCH(int, open);
    QFETCH(QString, openKm);
    QFETCH(QString, swapKm);
    if (!integrated) {
        // An empty log leaves openPositionsEnd without a last integration, which sends it to
        // today. The changed clock needs no restoring here, as init sets it before the next row.
        db().exec(QStringLiteral("DELETE FROM PNEINTEG"));
        platform::setToday(day(15, 2));
    }
    vidastest::addTyre(db(), {.number = QStringLiteral("0000003"), .condition = condition, .swapKm = "777"});
    vidastest::addMoves(db(), QStringLiteral("0000003"),
                        {{"R", day(10, 1), "1002", "TDE"}, {"C", day(15, 1), "1001", "DD"}});
    AuditoriaVidas auditoria(db());
    const TyreLives lives = load(QStringLiteral("0000003"));
    const LifeAudit a = auditoria.audit(lives, auditoria.openPositionsEnd());
    QCOMPARE(a.open, open);
    QCOMPARE(a.openKm, Fixed::parse(openKm));
    QCOMPARE(a.corrected.swapKm, Fixed::parse(swapKm));
    // A removal that is the first line has nothing to be compared with.
    QVERIFY(!a.swapLines[0].recomputed);
    QVERIFY(!a.swapLines[0].marked);
}

void TestAuditoriaVidas::wholeKilometresMarkLinesAnyDifferenceTheOpenPosition_data()
{
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("swapKm");
    QTest::addColumn<bool>("removalMarked");
    QTest::addColumn<bool>("openMarked");
    // The removal ran 1000 km by the fuelling. A stored 1000.4 has the same whole part, so the
    // line is left as it is.
    QTest::newRow("same whole kilometres") << "1000.4"
                                           << "5000" << false << false;
    // Whole parts are compared and not the distance between the values: 999.9 is just 0.1 away,
    // but 999 is not 1000.
    QTest::newRow("a tenth short of the whole") << "999.9"
                                                << "5000" << true << false;
    // The listing shows 1000.96 with one decimal as 1001.0, so the mark must follow the shown
    // value; the bare whole part, 1000, would leave a visible difference without one.
    QTest::newRow("shown rounded up to the next whole") << "1000.96"
                                                        << "5000" << true << false;
    // The open position is compared exactly: 5000.04 against 5000 is marked although both would be
    // shown as 5000.0.
    QTest::newRow("open position differs in a fraction") << "1000"
                                                         << "5000.04" << false << true;
}

void TestAuditoriaVidas::wholeKilometresMarkLinesAnyDifferenceTheOpenPosition()
{
    QFETCH(QString, removed);
    QFETCH(QString, swapKm);
    QFETCH(bool, removalMarked);
    QFETCH(bool, openMarked);
    const QByteArray removedKm = removed.toLatin1();
    const QByteArray openKm = swapKm.toLatin1();
    vidastest::addTyre(db(), {.number = QStringLiteral("0000011"), .swapKm = openKm.constData()});
    // The range of the open position is 12/01 to 01/03, 50 days, which is the 5000 expected of the
    // last line.
    vidastest::addMoves(db(), QStringLiteral("0000011"),
                        {{"C", day(1, 1), "1001", "DE"},
                         {"R", day(11, 1), "1001", "DE", removedKm.constData()},
                         {"C", day(11, 1), "1001", "DD"}});
    AuditoriaVidas auditoria(db());
    const LifeAudit a = auditoria.audit(load(QStringLiteral("0000011")), vidastest::lastIntegration);
    QCOMPARE(a.swapLines[1].marked, removalMarked);
    QCOMPARE(a.swapLines[2].value, km("5000"));
    QCOMPARE(a.swapLines[2].marked, openMarked);
}

void TestAuditoriaVidas::tyreWithoutSwapsIsCorrectedToZero()
{
    // The tyre holds kilometres without a single swap row. With no fitting there is no range on
    // any vehicle, so whatever is computed for it is 0.
    vidastest::addTyre(db(), {.number = QStringLiteral("0000004"),
                              .condition = "0",
                              .totalKm = "5000",
                              .lifeKm = "1000",
                              .swapKm = "300",
                              .swaps = 3});
    vidastest::addRetread(db(), QStringLiteral("0000004"), {day(20, 1), "RT1", "4000"});
    vidastest::addRepair(db(), QStringLiteral("0000004"), {day(1, 2), "CO1", "0.5"});
    vidastest::addRepair(db(), QStringLiteral("0000004"), {day(15, 2), "CO2", "1"});
    AuditoriaVidas auditoria(db());
    const TyreLives lives = load(QStringLiteral("0000004"));
    const LifeAudit a = auditoria.audit(lives, vidastest::lastIntegration);
    // The whole-kilometre rule holds for repairs too: 0.5 against 0.0 has the same whole part and
    // goes without a mark, 1.0 does not.
    QCOMPARE(movements::auditListings(lives, a).repairs,
             (QStringList{returnHeader, dashes, "01/02/2024 R-0001 RECAPAGEM BOA VI       0.5       0.0",
                          "15/02/2024 R-0001 RECAPAGEM BOA VI       1.0       0.0 *"}));
    auditoria.correct(lives, a, vidastest::lastIntegration);
    // The kilometres and the swap counter drop to 0, while the counters of retreads and repairs
    // take the rows that exist, 1 and 2.
    QCOMPARE(vidastest::figures(db(), QStringLiteral("0000004")), QStringLiteral("0.0|0.0|0.0|1|2|0"));
    QCOMPARE(vidastest::returnKms(db(), QStringLiteral("PNEMOVRE"), QStringLiteral("0000004")),
             QStringList{"0.0"});
    // Only the marked repair is written; the 0.5 stays in its row.
    QCOMPARE(vidastest::returnKms(db(), QStringLiteral("PNEMOVCO"), QStringLiteral("0000004")),
             (QStringList{"0.5", "0.0"}));
}

void TestAuditoriaVidas::unregisteredReasonAndRetreaderAreKept()
{
    vidastest::addTyre(db(), {.number = QStringLiteral("0000005"), .condition = "0", .totalKm = "1000"});
    // Swap reason 999 is in no register, and neither is retreader R-0099 below. Such rows must be
    // loaded with an empty name; dropping them would lose their kilometres and their place in the
    // counters.
    vidastest::addMoves(db(), QStringLiteral("0000005"),
                        {{"C", day(1, 1), "1001", "DE"}, {"R", day(11, 1), "1001", "DE", "1000", "999"}});
    vidastest::addRetread(db(), QStringLiteral("0000005"), {day(20, 1), "RT1", "1000", "R-0099"});
    vidastest::addRetread(db(), QStringLiteral("0000005"), {day(25, 1), "RT2", "0", "R-0001", true});
    vidastest::addRepair(db(), QStringLiteral("0000005"), {day(30, 1), "CO1", "0", "R-0002", true});
    // Rows of the company "002" are another company's movements.
    vidastest::addMoves(db(), QStringLiteral("0000005"),
                        {{"C", day(1, 2), "1001", "DE", "0", "001", QStringLiteral("002"), 9}});

    AuditoriaVidas auditoria(db());
    const TyreLives lives = load(QStringLiteral("0000005"));
    // The fitting entered under company 002 is not among them. Had it been, it would follow the
    // removal and the tyre would count three swaps.
    QCOMPARE(lives.swaps.size(), size_t(2));
    QCOMPARE(lives.swaps[0].reason, QStringLiteral("DESGASTE"));
    QCOMPARE(lives.swaps[1].reason, QString());
    // The refused retread is left out, since it ended no life, but the refused repair further down
    // is still loaded and counted.
    QCOMPARE(lives.retreads.size(), size_t(1));
    QCOMPARE(lives.retreads[0].retreader, QStringLiteral("R-0099"));
    QCOMPARE(lives.retreads[0].retreaderName, QString());
    QCOMPARE(lives.repairs.size(), size_t(1));
    const LifeAudit a = auditoria.audit(lives, vidastest::lastIntegration);
    // The 10 days on 1001 give the total of 1000. The retread of 20/01 comes after the removal, so
    // the current life is 0; the counters are 1 retread, 1 repair and 2 swaps.
    QCOMPARE(a.corrected, (movements::LifeFigures{km("1000"), Fixed(), Fixed(), 1, 1, 2}));
    QCOMPARE(movements::auditListings(lives, a).retreads[2],
             QStringLiteral("20/01/2024 R-0099                     1000.0    1000.0"));
}

// Read in no order, put in the order the server gives the run over every tyre.
void TestAuditoriaVidas::returnsComeByDateAndDocument()
{
    const QString tyre = QStringLiteral("0000005");
    vidastest::addTyre(db(), {.number = tyre, .condition = "0"});
    // Three of the four documents share a date, so the order within a day rests on the document
    // alone.
    for (const auto& [date, document] : {std::pair{day(20, 1), "RT2"}, std::pair{day(10, 1), "RT9"},
                                         std::pair{day(20, 1), "RT10"}, std::pair{day(20, 1), "RT1"}}) {
        vidastest::addRetread(db(), tyre, {date, document, "0"});
        vidastest::addRepair(db(), tyre, {date, document, "0"});
    }
    const TyreLives lives = load(tyre);
    for (const auto* rows : {&lives.retreads, &lives.repairs}) {
        QStringList order;
        for (const movements::ReturnMovement& r : *rows)
            order << r.date.toString(QStringLiteral("dd")) + QLatin1Char(' ') + r.document.trimmed();
        // Documents are ordered as text and not by their number, which puts RT10 between RT1 and
        // RT2. A numeric order here would part from the one the server gives.
        QCOMPARE(order, (QStringList{"10 RT9", "20 RT1", "20 RT10", "20 RT2"}));
    }
}

void TestAuditoriaVidas::tyreNotFound_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::newRow("no tyre") << ""
                             << "";
    QTest::newRow("no brand") << "PNEMARCA"
                              << "M_CO";
    QTest::newRow("no size") << "PNEMEDID"
                             << "ME_COD";
    QTest::newRow("no model") << "PNEMODEL"
                              << "MO_COD";
    QTest::newRow("no rubber type") << "PNETIPO"
                                    << "D_CO";
    QTest::newRow("no supplier") << "ESTFORNE"
                                 << "F_CO";
}

void TestAuditoriaVidas::tyreNotFound()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    vidastest::addTyre(db(), {.number = QStringLiteral("0000001")});
    AuditoriaVidas auditoria(db());
    // The tyre must be found before the deletion, so that the check at the end can fail it for no
    // other reason than the missing row.
    QVERIFY(auditoria.findTyre(QStringLiteral("0000001")));
    if (table.isEmpty())
        db().exec(QStringLiteral("DELETE FROM PNEPNEU"));
    else
        db().exec(QStringLiteral("DELETE FROM %1 WHERE %2 IN ('001', '01', 'F-0001')").arg(table, key));
    QVERIFY(!auditoria.findTyre(QStringLiteral("0000001")));
}

// Each row changes something that the audit rested on. The tyre row, its swaps and its retreads
// are covered, and so is the fuelling, where no tyre table changes but the audited kilometres no
// longer hold.
void TestAuditoriaVidas::changeAfterTheAuditIsRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("swap figure") << "UPDATE PNEMOVTR SET MT_TR1 = 950 WHERE MT_MOV = 'R' AND MT_CAR = '1002'";
    // P_KT would be overwritten by the correction anyway, yet a changed old value is still
    // refused: somebody wrote to the tyre after the figures were shown.
    QTest::newRow("tyre figure") << "UPDATE PNEPNEU SET P_KT = 1510";
    QTest::newRow("swap counter") << "UPDATE PNEPNEU SET P_NT = 6";
    QTest::newRow("new swap row")
        << "INSERT INTO PNEMOVTR (MT_EMP, MT_DAT, MT_DOC, MT_MOV, MT_CAR, MT_PNE, MT_POS, MT_INT) "
           "VALUES ('001', '2024-02-20', '99', 'R', '1001', '0000001', 'DD', 99)";
    QTest::newRow("retread deleted") << "DELETE FROM PNEMOVRE";
    // The fuelling of 20/02 falls inside the open position on 1001, from 10/02 to 01/03, so
    // correct has to compute the kilometres again and cannot just compare the tyre's rows.
    QTest::newRow("fuelling added") << "INSERT INTO MANABAST (A_EMP, A_CAR, A_DAT, A_HKM, A_HFI) VALUES "
                                       "('001', '1001', '2024-02-20', 5, 0)";
    QTest::newRow("tyre deleted") << "DELETE FROM PNEPNEU";
}

void TestAuditoriaVidas::changeAfterTheAuditIsRefused()
{
    QFETCH(QString, change);
    vidastest::addRetreadedTyre(db());
    AuditoriaVidas auditoria(db());
    const TyreLives lives = load(QStringLiteral("0000001"));
    const LifeAudit a = auditoria.audit(lives, vidastest::lastIntegration);
    // The change comes between audit and correct, on the same connection. lives and a still hold
    // the old state, and correct has to find the difference by reading again.
    db().exec(change);
    QCOMPARE(refusedCorrection(auditoria, lives, a), std::pair(AuditoriaVidas::changedText(), true));
}

void TestAuditoriaVidas::failedWriteLeavesTheTyreAsItWas()
{
    vidastest::addRetreadedTyre(db());
    AuditoriaVidas auditoria(db());
    const TyreLives lives = load(QStringLiteral("0000001"));
    const LifeAudit a = auditoria.audit(lives, vidastest::lastIntegration);
    const QStringList before = vidastest::writtenTables(db());
    int writes = 0;
    // The swap row is written, then the tyre row fails.
    auditoria.setWriteHook([&](int write) {
        ++writes;
        // Failing on the second write leaves one row already changed inside the transaction, which
        // is the state a rollback has to take back. A failure on the first write would prove
        // nothing.
        if (write == 2)
            throw db::Error(QStringLiteral("falha simulada"));
    });
    QVERIFY_THROWS_EXCEPTION(db::Error, auditoria.correct(lives, a, vidastest::lastIntegration));
    // There are two writes: the removal from 1002 and the tyre. The retread row already has its
    // 1000 km and is not written.
    QCOMPARE(writes, 2);
    QCOMPARE(vidastest::writtenTables(db()), before);
    // A transaction left open would take in whatever the next user of the connection writes.
    QVERIFY(!db().inTransaction());
}

void TestAuditoriaVidas::oversizeKilometresAreNotCorrected()
{
    // The stored figures are 0, so the tables could take a partial correction unnoticed if the
    // check came after the first write.
    vidastest::addTyre(db(), {.number = QStringLiteral("0000010"), .condition = "0"});
    vidastest::addMoves(db(), QStringLiteral("0000010"),
                        {{"C", day(1, 1), "1003", "DE"}, {"R", day(31, 3), "1003", "DE"}});
    data::insertRow(db(), QStringLiteral("MANABAST"),
                    {QStringLiteral("001"), QStringLiteral("1003"), day(1, 2),
                     QVariant::fromValue(km("12000000")), QVariant::fromValue(Fixed())});
    AuditoriaVidas auditoria(db());
    const TyreLives lives = load(QStringLiteral("0000010"));
    const LifeAudit a = auditoria.audit(lives, vidastest::lastIntegration);
    // The computed 12000000.0 does not fit its column, so the listing fills the column with #
    // signs instead of printing a cut number. Index 3 is the removal, after the heading, the
    // dashes and the fitting.
    QCOMPARE(movements::auditListings(lives, a).swaps[3],
             QStringLiteral("31/03/2024  >  R      1003     DE         0.0 #########*"));
    QCOMPARE(refusedCorrection(auditoria, lives, a), std::pair(AuditoriaVidas::oversizeText(), true));
}

void TestAuditoriaVidas::repeatedRowsAreNotCorrected()
{
    // The same removal twice: the second ran nothing since the first.
    vidastest::addTyre(db(), {.number = QStringLiteral("0000012"), .condition = "0", .totalKm = "1000"});
    // The counter is given by hand so that the two removals are alike in every column; counted on
    // by itself it would tell them apart.
    vidastest::addMoves(db(), QStringLiteral("0000012"),
                        {{"C", day(1, 1), "1001", "DE", "0", "001", QStringLiteral("001"), 1},
                         {"R", day(11, 1), "1001", "DE", "0", "001", QStringLiteral("001"), 2},
                         {"R", day(11, 1), "1001", "DE", "0", "001", QStringLiteral("001"), 2}});
    AuditoriaVidas auditoria(db());
    const TyreLives lives = load(QStringLiteral("0000012"));
    const LifeAudit a = auditoria.audit(lives, vidastest::lastIntegration);
    // The first removal ran 1000 km against a stored 0. The second starts from the first, on the
    // same day, and so has 0 against 0.
    QVERIFY(a.swapLines[1].marked);
    QVERIFY(!a.swapLines[2].marked);
    // Writing by key would reach both rows and put 1000 km on each, so the tyre is refused as a
    // whole.
    QCOMPARE(refusedCorrection(auditoria, lives, a), std::pair(AuditoriaVidas::repeatedText(), true));
}

void TestAuditoriaVidas::everyTyreWithItsCounts()
{
    // Five tyres, one for each way a tyre can leave the run, and one of another company. Their
    // numbers ascend in the order in which the run takes them.
    vidastest::addRetreadedTyre(db());
    // Nothing to correct.
    vidastest::addTyre(db(), {.number = QStringLiteral("0000002"),
                              .condition = "0",
                              .totalKm = "1000",
                              .lifeKm = "1000",
                              .swaps = 2});
    vidastest::addMoves(db(), QStringLiteral("0000002"),
                        {{"C", day(1, 1), "1001", "DE"}, {"R", day(11, 1), "1001", "DE", "1000"}});
    // Corrected, but its write fails.
    vidastest::addTyre(db(), {.number = QStringLiteral("0000004"), .condition = "0", .totalKm = "5000"});
    // Its brand is not registered.
    testing::addTyre(db(), {.number = QStringLiteral("0000007"), .brand = QStringLiteral("999")});
    // Of company 002, audited with that company's rows.
    vidastest::addTyre(db(), {.number = QStringLiteral("0000008"), .condition = "0", .company = "002"});
    // The rows of company 002 give 5 days, 500 km. Those of company 001 would add 10 days, 1000
    // km, and two swaps if the run used the current company instead of the tyre's own.
    vidastest::addMoves(db(), QStringLiteral("0000008"),
                        {{"C", day(1, 1), "1001", "DE", "0", "001", QStringLiteral("002"), 1},
                         {"R", day(6, 1), "1001", "DE", "0", "001", QStringLiteral("002"), 2},
                         {"C", day(6, 1), "1001", "DD", "0", "001", QStringLiteral("001"), 3},
                         {"R", day(16, 1), "1001", "DD", "0", "001", QStringLiteral("001"), 4}});
    const QString tyre4 = vidastest::figures(db(), QStringLiteral("0000004"));

    AuditoriaVidas auditoria(db());
    // The run reports each tyre before it corrects it.
    QString corrected;
    auditoria.setWriteHook([&](int) {
        // The hook gets just the number of the write, so the tyre is known from the last progress
        // report. This depends on the report coming before the write.
        if (corrected == QLatin1String("0000004"))
            throw db::Error(QStringLiteral("falha simulada"));
    });
    QStringList progress;
    const movements::AuditRunSummary s =
        auditoria.correctAll(QString(), [&](int done, int total, const QString& t) {
            corrected = t;
            // Reports without a tyre number are left out of the list, which holds one entry for
            // each tyre begun.
            if (!t.isEmpty())
                progress << QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(t);
        });
    QCOMPARE(progress,
             (QStringList{"0/5 0000001", "1/5 0000002", "2/5 0000004", "3/5 0000007", "4/5 0000008"}));
    // The corrected tyres are 0000001 and 0000008; 0000002 agrees already, 0000007 is skipped for
    // its brand and 0000004 fails. A failure must not stop the run, as 0000008 comes after it.
    QCOMPARE(s.corrected, 2);
    QCOMPARE(s.unchanged, 1);
    QCOMPARE(s.skipped, 1);
    QCOMPARE(s.failed, 1);
    QCOMPARE(s.failures, QStringList{"0000004: falha simulada"});
    QCOMPARE(s.message(), QStringLiteral("Processo de Conferência e Correção concluído com falhas !\r\n"
                                         "Pneus corrigidos: 2\r\nPneus sem divergências: 1\r\n"
                                         "Pneus não encontrados (ignorados): 1\r\n"
                                         "Pneus com falha (nada gravado): 1\r\n0000004: falha simulada"));
    QCOMPARE(vidastest::figures(db(), QStringLiteral("0000001")),
             QStringLiteral("4000.0|3000.0|2000.0|1|0|5"));
    // The failed tyre keeps its old figures while those before and after it keep their
    // corrections.
    QCOMPARE(vidastest::figures(db(), QStringLiteral("0000004")), tyre4);
    QCOMPARE(vidastest::figures(db(), QStringLiteral("0000008")), QStringLiteral("500.0|500.0|0.0|0|0|2"));
    QCOMPARE(vidastest::swapKms(db(), QStringLiteral("0000008")),
             (QStringList{"0.0", "500.0", "0.0", "0.0"}));
    // The run audits 0000008 with the rows of company 002 and must still leave the global company
    // code as it was, because the rest of the program reads it.
    QCOMPARE(codigo_empresa.str(), QStringLiteral("001"));

    // With the hook gone, the second run corrects 0000004 and finds the three others unchanged.
    // Tyre 0000007 still has no brand, but a skipped tyre does not turn the heading into one of
    // failure.
    auditoria.setWriteHook({});
    const movements::AuditRunSummary again = auditoria.correctAll(QString());
    QCOMPARE(again.corrected, 1);
    QCOMPARE(again.unchanged, 3);
    QCOMPARE(again.message().section(QStringLiteral("\r\n"), 0, 0),
             QStringLiteral("Processo de Conferência e Correção realizado com Sucesso !"));
}

void TestAuditoriaVidas::everyTyreFromANumber()
{
    vidastest::addRetreadedTyre(db());
    // Both tyres have wrong figures, so the one below the starting number shows that it was not
    // touched; the starting number itself is part of the run.
    vidastest::addTyre(db(), {.number = QStringLiteral("0000004"), .condition = "0", .totalKm = "5000"});
    const QString tyre1 = vidastest::figures(db(), QStringLiteral("0000001"));
    const movements::AuditRunSummary s = AuditoriaVidas(db()).correctAll(QStringLiteral("0000004"));
    QCOMPARE(s.corrected, 1);
    QCOMPARE(s.unchanged + s.skipped + s.failed, 0);
    QCOMPARE(vidastest::figures(db(), QStringLiteral("0000001")), tyre1);
    QCOMPARE(vidastest::figures(db(), QStringLiteral("0000004")), QStringLiteral("0.0|0.0|0.0|0|0|0"));
}

// The run reads every movement table of the fleet; on SQLite it leaves
// their statistics, as no user ever analyzes the file.
void TestAuditoriaVidas::everyTyreLeavesStatisticsOfTheTablesRead()
{
    if (testing::server() != QLatin1String("sqlite"))
        QSKIP("the server keeps its statistics itself");
    testing::forgetStatistics(db());
    vidastest::addRetreadedTyre(db());
    // The empty list is checked first; statistics left from an earlier test would otherwise pass
    // for the work of this run.
    QCOMPARE(testing::analyzedTables(db()), QStringList());
    AuditoriaVidas(db()).correctAll(QString());
    const QStringList analyzed = testing::analyzedTables(db());
    for (const char* table : {"PNEPNEU", "PNEMOVTR", "PNEMOVRE"})
        QVERIFY2(analyzed.contains(QLatin1String(table)), qPrintable(analyzed.join(u',')));
}

// A tyre refused before its writes sits between two that are written in the
// same batch: both keep their corrections.
void TestAuditoriaVidas::everyTyreRefusedBeforeWritingLeavesTheOthersWritten()
{
    // By number the order is 0000001, 0000005, 0000009, which puts the refused tyre between the
    // two that are written.
    vidastest::addRetreadedTyre(db());
    vidastest::addTyre(db(), {.number = QStringLiteral("0000005"), .condition = "0"});
    vidastest::addMoves(db(), QStringLiteral("0000005"),
                        {{"C", day(1, 1), "1003", "DE"}, {"R", day(31, 3), "1003", "DE"}});
    data::insertRow(db(), QStringLiteral("MANABAST"),
                    {QStringLiteral("001"), QStringLiteral("1003"), day(1, 2),
                     QVariant::fromValue(km("12000000")), QVariant::fromValue(Fixed())});
    vidastest::addTyre(db(), {.number = QStringLiteral("0000009"), .condition = "0", .totalKm = "5000"});
    const QString refused = vidastest::figures(db(), QStringLiteral("0000005"));
    const QStringList refusedSwaps = vidastest::swapKms(db(), QStringLiteral("0000005"));

    const movements::AuditRunSummary s = AuditoriaVidas(db()).correctAll(QString());
    QCOMPARE(s.corrected, 2);
    QCOMPARE(s.failed, 1);
    // The refusal counts as a failure and gives its text after the tyre number, as a database
    // error does.
    QCOMPARE(s.failures, QStringList{QStringLiteral("0000005: ") + AuditoriaVidas::oversizeText()});
    QCOMPARE(vidastest::figures(db(), QStringLiteral("0000001")),
             QStringLiteral("4000.0|3000.0|2000.0|1|0|5"));
    QCOMPARE(vidastest::figures(db(), QStringLiteral("0000005")), refused);
    QCOMPARE(vidastest::swapKms(db(), QStringLiteral("0000005")), refusedSwaps);
    // Tyre 0000009 has 5000 km and no swap rows, so 0.0 shows that it was written after the
    // refusal.
    QCOMPARE(vidastest::figures(db(), QStringLiteral("0000009")), QStringLiteral("0.0|0.0|0.0|0|0|0"));
}

// Another workstation integrates the next day while the run reads the
// fuelling: the day lands on the corrected figures, not under them, so the
// register agrees with the fuelling afterwards and the undo takes off exactly
// that day.
void TestAuditoriaVidas::everyTyreWhileAnotherWorkstationIntegrates()
{
    const QString tyre = QStringLiteral("0000001");
    testing::addVehicle(db(), {.code = QStringLiteral("1001")});
    vidastest::addRetreadedTyre(db());
    // addRetreadedTyre leaves the tyre without vehicle and position in its own row. The
    // integration credits the tyres it finds on a vehicle there, so without this the next day
    // would add nothing.
    db::Query mount(db(), QStringLiteral("UPDATE PNEPNEU SET P_CA = '1001', P_PO = 'DD' WHERE P_NF = :pne"));
    mount.bind(QStringLiteral("pne"), tyre).exec();
    const QDate next = vidastest::lastIntegration.addDays(1);
    const movements::IntegrationSettings settings{QStringLiteral("001")};

    // The other workstation has a connection of its own. On the same one it would share the run's
    // transaction and could not be kept waiting by it.
    testing::OtherWorkstation other(m_tdb.settings(), [&](db::Database& workstation) {
        movements::IntegracaoKm(workstation, settings).integrate(next);
    });
    bool started = false;
    const movements::AuditRunSummary s =
        AuditoriaVidas(db()).correctAll(QString(), [&](int, int, const QString&) {
            // exchange returns the old value, so the other workstation is started on the first
            // report and not again on later ones.
            if (!std::exchange(started, true))
                other.startAndWait();
        });
    // The result is collected after the run has ended, since the integration may have to wait for
    // the run to release its lock.
    QCOMPARE(other.finish(), QString());
    QVERIFY(started);
    QCOMPARE(s.corrected, 1);
    QCOMPARE(s.failed, 0);
    // 4000|3000|2000 up to the last integration, and the 100 km of 1001 on the next day.
    QCOMPARE(vidastest::figures(db(), tyre), QStringLiteral("4100.0|3100.0|2100.0|1|0|5"));
    // A new run ends on 02/03 and computes 21 days on 1001, 2100 km, which is what the register
    // holds now.
    QCOMPARE(AuditoriaVidas(db()).correctAll(QString()).corrected, 0);

    movements::IntegracaoKm(db(), settings).undo(next);
    // The undo takes off the 100 km it had added. On figures that had lost the day it would go 100
    // km too low.
    QCOMPARE(vidastest::figures(db(), tyre), QStringLiteral("4000.0|3000.0|2000.0|1|0|5"));
}

// The run holds the general parameters lock to keep the integration out;
// without the row it would hold nothing.
void TestAuditoriaVidas::everyTyreRefusedWithoutTheParametersRow()
{
    vidastest::addRetreadedTyre(db());
    // The tyre has a real difference to correct, so unchanged tables are due to the refusal and
    // not to a lack of work.
    db().exec(QStringLiteral("DELETE FROM PNEPARAM WHERE P_EMP = '001'"));
    const QStringList before = vidastest::writtenTables(db());
    try {
        AuditoriaVidas(db()).correctAll(QString());
        // This fails the test if no refusal comes; without it a run that went through would be
        // caught only by the comparison of the tables.
        QFAIL("the run went through");
    } catch (const movements::Refusal& r) {
        QCOMPARE(r.message(), data::missingGeneralParametersText());
    }
    QCOMPARE(vidastest::writtenTables(db()), before);
    // The refusal must also give back the transaction in which the lock was to be taken.
    QVERIFY(!db().inTransaction());
}

void TestAuditoriaVidas::alternationBreaksAsDeleteTexts()
{
    // This tyre alternates without a break: it is reported as progress but gives no line.
    vidastest::addRetreadedTyre(db());
    vidastest::addTyre(db(), {.number = QStringLiteral("0000009")});
    // The third row is a removal after a removal. The row itself is the break, so its own key goes
    // into the text, with the document 3 taken from the counter.
    vidastest::addMoves(
        db(), QStringLiteral("0000009"),
        {{"C", day(1, 1), "1001", "DE"}, {"R", day(11, 1), "1001", "DE"}, {"R", day(12, 1), "1001", "DE"}});
    testing::Swap quoted{.date = day(15, 1),
                         .movement = QStringLiteral("R"),
                         .vehicle = QStringLiteral("1001"),
                         .tyre = QStringLiteral("0000009"),
                         .position = QStringLiteral("DD"),
                         .counter = 7};
    QVariantList row = quoted.values();
    // The document is the third column. It is replaced after values() has built the row, to bring
    // in a quote that the text must double to remain one valid SQL literal.
    row[2] = QStringLiteral("12'A");
    data::insertRow(db(), QStringLiteral("PNEMOVTR"), row);
    // Another company's repetition is not listed.
    vidastest::addMoves(db(), QStringLiteral("0000009"),
                        {{"C", day(1, 2), "1001", "DE", "0", "001", QStringLiteral("002"), 20},
                         {"C", day(2, 2), "1001", "DD", "0", "001", QStringLiteral("002"), 21}});

    QStringList shown;
    const QStringList lines = AuditoriaVidas(db()).alternationBreaks(
        QStringLiteral("001"), [&](int, int, const QString& tyre) { shown << tyre; });
    QCOMPARE(shown, (QStringList{"0000001", "0000009"}));
    // The removal of 15/01 is listed as well, since it follows the one of 12/01. The lines name
    // every key column, down to the counter, so that a statement run later meets no neighbouring
    // row.
    QCOMPARE(
        lines,
        (QStringList{"DELETE FROM PNEMOVTR WHERE MT_EMP = '001' AND MT_PNE = '0000009' AND MT_DAT = "
                     "'2024-01-12' AND MT_DOC = '3' AND MT_MOV = 'R' AND MT_CAR = '1001' AND MT_POS = 'DE' "
                     "AND MT_INT = 3;",
                     "DELETE FROM PNEMOVTR WHERE MT_EMP = '001' AND MT_PNE = '0000009' AND MT_DAT = "
                     "'2024-01-15' AND MT_DOC = '12''A' AND MT_MOV = 'R' AND MT_CAR = '1001' AND MT_POS = "
                     "'DD' AND MT_INT = 7;"}));
}

// The tests need no window, so the main function made here starts a core application and runs
// without a display. The generated moc file must be included below because the class with Q_OBJECT
// is declared in a source file.
QTEST_GUILESS_MAIN(TestAuditoriaVidas)
#include "tst_auditoriavidas.moc"
