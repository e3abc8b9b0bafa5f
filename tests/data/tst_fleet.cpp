/*
 * Generates fleets into a scratch database and judges them by SQL counts, so a rule about the data
 * becomes a number to compare. The clock is fixed and the database emptied before a test writes,
 * which lets the expected totals follow from the requested sizes alone. One path creates a fleet
 * from a data row and passes its sizes to a long list of cross-table checks; the others look at
 * the demo login, a fleet without history, refused sizes and repeatability. The checks go through
 * one counting helper that shares the database and the fixed date with them.
 */
#include "data/Generator.h"
#include "data/Schema.h"
#include "platform/Clock.h"
#include "tests/support/DataChecks.h"
#include "tests/support/TestDatabase.h"

#include <QImage>
#include <QTest>
#include <algorithm>
#include <stdexcept>

using db::Fixed;

// Qt runs the private slots in declaration order, with init() before every data row and the _data
// slots only as feeders of the slot they are named after.
class TestFleet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Sizes are checked as absolute row counts, so rows left by an earlier data row would break
    // them.
    void init();
    void cleanupTestCase();
    void fleetIsConsistent_data();
    void fleetIsConsistent();
    void demoLogsIn();
    void fleetWithoutHistoryHasExactCounts();
    void impossibleSizesWriteNothing_data();
    void impossibleSizesWriteNothing();
    void sameSizesGiveTheSameFleet();

private:
    // Takes a statement that names its single result column N; a :last placeholder in it is
    // optional and is bound for the caller.
    int count(const QString& sql);
    void verifyConsistent(const data::FleetSize& size);
    db::Database& db() { return m_tdb.db(); }
    testing::TestDatabase m_tdb;
};

// Lets a FleetSize travel through QTest::addColumn and QFETCH; it has to stand at namespace scope,
// ahead of the first use.
Q_DECLARE_METATYPE(data::FleetSize)

void TestFleet::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    // Fixes the day after the last fuelling of the fleets below: they end on 19 June 2024, so
    // :last comes out as 18 June.
    platform::setToday(QDate(2024, 6, 20));
}

void TestFleet::init()
{
    m_tdb.clear();
}

void TestFleet::cleanupTestCase()
{
    platform::setToday(QDate());
}

int TestFleet::count(const QString& sql)
{
    // The text is searched for the placeholder because only some statements carry it. A result
    // without a row gives -1, which no COUNT(*) can return, so it cannot pass for an expected
    // zero.
    db::Query q(db(), sql);
    // The last integrated day: the day before the last fuelling.
    if (sql.contains(QLatin1String(":last")))
        q.bind(QStringLiteral("last"), platform::today().addDays(-2));
    q.exec();
    return q.next() ? q.integer(QStringLiteral("N")) : -1;
}

void TestFleet::fleetIsConsistent_data()
{
    QTest::addColumn<data::FleetSize>("size");
    QTest::addColumn<bool>("demo");
    // Qt calls this after initTestCase(), so the fixed date already holds when demoFleet() is
    // asked for its sizes.
    QTest::newRow("demo") << data::demoFleet() << true;
    // Two trailers, every position including the spares, which run no kilometres.
    QTest::newRow("two years, sixteen tyres")
        << data::FleetSize{21, data::maxTyresPerVehicle, 3, 2, QDate(2024, 6, 19)} << false;
}

void TestFleet::fleetIsConsistent()
{
    QFETCH(data::FleetSize, size);
    QFETCH(bool, demo);
    // The demo goes through its own entry point, yet is measured against the sizes demoFleet()
    // reports, so the two have to agree.
    if (demo)
        data::createDemo(db());
    else
        data::createFleet(db(), size);
    QCOMPARE(size.lastDay, QDate(2024, 6, 19)); // the checks below take the last integration from today
    // The first reads find the planner's statistics of what was written.
    const QStringList analyzed = testing::analyzedTables(db());
    for (const char* table : {"PNEPNEU", "PNEMOVTR", "PNEMOVRE", "PNEINTEG", "MANABAST", "MANCARRO"})
        QVERIFY2(analyzed.contains(QLatin1String(table)), table);
    verifyConsistent(size);
}

// A failing QCOMPARE leaves only this function, not its caller; that does no harm as long as the
// call stays the last statement there.
void TestFleet::verifyConsistent(const data::FleetSize& size)
{
    // Trailers carry tyres as vehicles do but have no fuelling of their own, hence this sum for
    // tyres and plain size.vehicles for fuelling and integration.
    const int vehicles = size.vehicles + data::trailerCount(size.vehicles);
    // Counted on the calendar, not as 365 a year: 19 June 2022 to 19 June 2024 is 731 days because
    // of 29 February 2024. With 21 vehicles that asks for 21 * 731 = 15351 fuelling rows.
    const int days = int(size.lastDay.addYears(-size.years).daysTo(size.lastDay));

    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM CTBEMPR2")), 2);
    // The two extra rows are a sold and a scrapped vehicle, which carry no tyres in the counts
    // below.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM MANCARRO")), vehicles + 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM MANCARRO WHERE C_CARRETA <> ''")),
             data::trailerCount(size.vehicles));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM MANABAST")), size.vehicles * days);
    // One day fewer than the fuelling, since the last day fuelled is not integrated yet: 21 * 730
    // = 15330 rows in the two-year case.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEINTEG")), size.vehicles * (days - 1));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEINTEG WHERE P_DAT > :last")), 0);
    // P_KM of PNEPARAM holds a date here, the day up to which company 001 is integrated, and not a
    // distance.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEPARAM WHERE P_EMP = '001' AND P_KM = :last")),
             1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU WHERE P_CO = '1'")),
             vehicles * size.tyresPerVehicle);
    // P_NT = 0 narrows the stock to tyres never taken off a vehicle; others with P_CO '0' may have
    // come back from use and are not part of stockTyres.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU WHERE P_CO = '0' AND P_NT = 0")),
             size.stockTyres);
    // Without any return the sums and counters further down would compare zero with zero.
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEMOVRE")) > 0);

    // Every tyre's codes exist in their registers, its supplier among the suppliers.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU JOIN PNEMARCA ON M_CO = P_MA "
                                  "JOIN PNEMEDID ON ME_COD = P_MED JOIN PNEMODEL ON MO_COD = P_MOD "
                                  "JOIN PNETIPO ON D_CO = P_TI JOIN ESTFORNE ON F_CO = P_FO")),
             count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU")));

    // A mounted tyre sits on an active vehicle of its company, at a position of
    // the vehicle's chassis model that no other tyre takes, and its last
    // movement is the fitting there.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU "
                                  "JOIN MANCARRO ON C_COD = P_CA AND C_EMP = P_EM AND C_CON = 'A' "
                                  "JOIN PNEASSOC ON A_CHA = C_CMA AND A_POS = P_PO "
                                  "JOIN PNEMOVTR m ON m.MT_PNE = P_NF AND m.MT_MOV = 'C' AND m.MT_CAR = P_CA "
                                  "AND m.MT_POS = P_PO AND m.MT_DAT = P_DC "
                                  "WHERE P_CO = '1' AND m.MT_INT = (SELECT MAX(MT_INT) FROM PNEMOVTR "
                                  "WHERE MT_PNE = P_NF)")),
             vehicles * size.tyresPerVehicle);
    // The join above would still give the right total if two tyres shared a position, so doubles
    // are looked for separately.
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) AS N FROM (SELECT P_CA, P_PO FROM PNEPNEU WHERE P_CO = '1' "
                             "GROUP BY P_CA, P_PO HAVING COUNT(*) > 1) d")),
        0);

    // Kilometres: the total is the finished lives plus the current one, the
    // counters match the returns, and a mounted tyre ran what its vehicle (or
    // the tractor towing it) fuelled since the fitting, up to the last
    // integrated day, unless its position runs none.
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU WHERE ABS(P_KM - P_RO - COALESCE("
                             "(SELECT SUM(MR_RO) FROM PNEMOVRE WHERE MR_PNE = P_NF AND MR_RECU = 'N'), 0)) "
                             "> 0.01")),
        0);
    // The stored counters are recomputed from the movements: P_NR from returns not refused, P_NC
    // from repairs, P_NT from removals. One wrong counter is enough to count the tyre.
    QCOMPARE(count(QStringLiteral(
                 "SELECT COUNT(*) AS N FROM PNEPNEU WHERE "
                 "P_NR <> (SELECT COUNT(*) FROM PNEMOVRE WHERE MR_PNE = P_NF AND MR_RECU = 'N') "
                 "OR P_NC <> (SELECT COUNT(*) FROM PNEMOVCO WHERE MC_PNE = P_NF) "
                 "OR P_NT <> (SELECT COUNT(*) FROM PNEMOVTR WHERE MT_PNE = P_NF AND MT_MOV = 'R')")),
             0);
    // Fuelling on the day of the fitting itself is left out by A_DAT > P_DC. The inner SELECT
    // finds the vehicle itself or the one whose C_CARRETA names it, so a trailer's tyres take the
    // kilometres of its tractor. COALESCE turns a tyre fitted after the last fuelling counted into
    // 0 instead of NULL, which would drop it from the comparison.
    QCOMPARE(count(QStringLiteral(
                 "SELECT COUNT(*) AS N FROM PNEPNEU JOIN PNEPOSIC ON P_POS = P_PO "
                 "WHERE P_CO = '1' AND ABS(P_KT - CASE WHEN P_ATU = 'N' THEN 0 ELSE COALESCE("
                 "(SELECT SUM(A_HKM) FROM MANABAST WHERE A_DAT > P_DC AND A_DAT <= :last "
                 "AND A_CAR IN (SELECT C_COD FROM MANCARRO WHERE C_COD = P_CA OR C_CARRETA = P_CA)"
                 "), 0) END) > 0.01")),
             0);
    // Keeps the comparison above from passing on a fleet whose mounted tyres all stand at zero.
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU WHERE P_CO = '1' AND P_KT > 0")) > 0);

    // A tyre at the retreader was dispatched and is bound to that retreader.
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU WHERE P_CO = '2' AND NOT EXISTS "
                             "(SELECT 1 FROM PNESAIDA WHERE S_PNE = P_NF AND S_DAT = P_ENV AND S_FOR = P_REF "
                             "AND S_FOR = P_RECAP)")),
        0);

    // The tyre shop's pending requests name tyres where the batch expects them.
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEMOVBORRACHARIA")) > 0);
    // Tyre r has to be mounted where the request says. For action '1' tyre c comes from stock; for
    // '2' it is mounted at the second vehicle and position. A request that fails any condition
    // drops out of the left count and makes it smaller than the right one.
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEMOVBORRACHARIA JOIN PNEPNEU r ON r.P_NF = B_PN_R "
                             "JOIN PNEPNEU c ON c.P_NF = B_PN_C WHERE B_STA = '0' AND B_DAT = :last "
                             "AND r.P_CO = '1' AND r.P_CA = B_CAR1 AND r.P_PO = B_POS1 "
                             "AND (B_ACAO = '1' AND c.P_CO = '0' OR B_ACAO = '2' AND c.P_CO = '1' "
                             "AND c.P_CA = B_CAR2 AND c.P_PO = B_POS2)")),
        count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEMOVBORRACHARIA")));
}

void TestFleet::demoLogsIn()
{
    data::createDemo(db());
    // The tables are joined by commas and narrowed to one company; P_EMP exists in two of them and
    // so needs its table name.
    db::Query q(db(),
                QStringLiteral("SELECT E_NO, MASK_FOR, P_COMBOIO FROM CTBEMPR2, PNEPARAM, CTBPARA2, MANPARAM "
                               "WHERE E_CO = :company AND PNEPARAM.P_EMP = '001' AND C_COD = E_CO "
                               "AND MANPARAM.P_EMP = '001'"));
    q.bind(QStringLiteral("company"), QLatin1String(data::demoCompany)).exec();
    QVERIFY(q.next());
    QCOMPARE(q.trimmed(QStringLiteral("MASK_FOR")), QStringLiteral("A-9999"));
    QCOMPARE(q.trimmed(QStringLiteral("P_COMBOIO")), QStringLiteral("S"));

    db::Query user(db(), QStringLiteral("SELECT U_SEN, U_LIB, U_SI4 FROM USUARIOS WHERE U_COD = :code"));
    // The code is padded with blanks on the right to ten characters, while the password below is
    // filled with zeros on the left to ten.
    user.bind(QStringLiteral("code"), QString::fromLatin1(data::demoUser).leftJustified(10)).exec();
    QVERIFY(user.next());
    QCOMPARE(user.text(QStringLiteral("U_SEN")).left(10),
             QString::fromLatin1(data::demoPassword).rightJustified(10, QLatin1Char('0')));
    QCOMPARE(user.trimmed(QStringLiteral("U_LIB")), QStringLiteral("S"));
    const QString rights = user.text(QStringLiteral("U_SI4"));
    // The length comes first because the iterator range below would run past the end of a shorter
    // string.
    QVERIFY(rights.size() >= 160);
    QVERIFY(std::all_of(rights.begin(), rights.begin() + 160, [](QChar c) { return c > QLatin1Char('0'); }));

    db::Query logo(db(), QStringLiteral("SELECT L_IMA FROM LOGOMAR WHERE L_COD = '001'"));
    logo.exec();
    QVERIFY(logo.next());
    const QByteArray jpeg = logo.blob(QStringLiteral("L_IMA"));
    // FF D8 opens every JPEG stream. The decoding that follows also catches a blob cut short after
    // a good start, as far as the decoder rejects it.
    QVERIFY(jpeg.startsWith("\xFF\xD8"));
    QVERIFY(!QImage::fromData(jpeg, "JPG").isNull());
}

void TestFleet::fleetWithoutHistoryHasExactCounts()
{
    // With zero years there are no days to fuel. Four vehicles and one trailer with six tyres each
    // give 30 mounted tyres, and five in stock make 35.
    data::createFleet(db(), {4, 6, 5, 0, QDate(2024, 6, 19)});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM MANCARRO")), 4 + 1 + 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU")), 5 * 6 + 5);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEMOVTR WHERE MT_MOV = 'C' AND MT_TIP = '4'")),
             5 * 6);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU WHERE P_KM <> 0")), 0);
    for (const char* table :
         {"MANABAST", "PNEINTEG", "PNESAIDA", "PNEMOVRE", "PNEMOVCO", "PNESULCO", "PNEMOVBORRACHARIA"})
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM ") + QLatin1String(table)), 0);
    // Nothing was integrated, so the date stays NULL in the parameter rows of both companies.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEPARAM WHERE P_KM IS NULL")), 2);
}

void TestFleet::impossibleSizesWriteNothing_data()
{
    // Each row spoils one value and keeps the others plausible, so a refusal can be traced to that
    // value.
    QTest::addColumn<data::FleetSize>("size");
    QTest::newRow("more tyres than positions")
        << data::FleetSize{2, data::maxTyresPerVehicle + 1, 0, 1, QDate(2024, 1, 1)};
    QTest::newRow("negative vehicles") << data::FleetSize{-1, 6, 0, 1, QDate(2024, 1, 1)};
    QTest::newRow("no last day") << data::FleetSize{2, 6, 0, 1, QDate()};
}

void TestFleet::impossibleSizesWriteNothing()
{
    QFETCH(data::FleetSize, size);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, data::createFleet(db(), size));
    // The exception must not leave a transaction open, and since init() emptied the tables, a
    // single company row would show a partial write.
    QVERIFY(!db().inTransaction());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM CTBEMPR2")), 0);
}

void TestFleet::sameSizesGiveTheSameFleet()
{
    const data::FleetSize size{5, 4, 2, 1, QDate(2024, 6, 19)};
    const QString fingerprint =
        QStringLiteral("SELECT P_NF, P_CO, P_CA, P_PO, P_KM, P_NR FROM PNEPNEU ORDER BY P_NF");
    // Reads the tyres in fire number order, so that two databases give comparable lists whatever
    // order their rows are stored in.
    const auto read = [&](db::Database& database) {
        db::Query q(database, fingerprint);
        q.exec();
        QStringList rows;
        // The five texts fill %1 to %5 in one call, which accepts strings only; the number takes
        // %6 in a second call.
        while (q.next())
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(q.trimmed(QStringLiteral("P_NF")), q.trimmed(QStringLiteral("P_CO")),
                             q.trimmed(QStringLiteral("P_CA")), q.trimmed(QStringLiteral("P_PO")),
                             q.fixed(QStringLiteral("P_KM")).toString())
                        .arg(q.integer(QStringLiteral("P_NR")));
        return rows;
    };
    data::createFleet(db(), size);
    // A second database instead of a second run in the first, so both fleets start from empty
    // tables and exist side by side.
    testing::TestDatabase other;
    PNEUS_OPEN_TEST_DB(other);
    data::createFleet(other.db(), size);
    const QStringList first = read(db());
    // Two empty lists would be equal too. Five vehicles with four tyres and two in stock already
    // make 22.
    QVERIFY(first.size() > 20);
    QCOMPARE(read(other.db()), first);
}

QTEST_GUILESS_MAIN(TestFleet)
#include "tst_fleet.moc"
