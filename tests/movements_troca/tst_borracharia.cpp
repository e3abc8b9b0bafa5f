/*
 * Tests the tyre-shop requests: reading those of a day, choosing which to run, and posting the
 * swap of one while marking it as done. The database and the fault injection are set up once, and
 * the fleet is rebuilt before each test. Requests are read first and handed to execute later,
 * which lets a test change the row in between. The failure test makes the writes of one posting
 * fail in turn and expects the tables to look as they did before.
 */
#include "movements/troca/Borracharia.h"
#include "tests/movements_troca/SwapWorld.h"
#include "tests/support/FaultInjection.h"
#include "tests/support/TestDatabase.h"

#include <QTest>
#include <memory>

using movements::ShopRequest;
using movements::ShopScope;
namespace tyre = swapworld::tyre;

namespace {

const QDate day = swapworld::integrationDay;

// Takes tyre::front off vehicle 1001 at DE and puts tyre::stock in its place. Destination and
// sub-condition repeat what reason "001" says in the swap world, so they have to change together.
movements::SwapDocument simpleSwap()
{
    movements::SwapDocument d;
    d.company = QStringLiteral("001");
    d.date = day;
    d.type = movements::trocaSimples;
    d.vehicle1 = QStringLiteral("1001");
    d.removedTyre = tyre::front;
    d.removedPosition = QStringLiteral("DE");
    d.fittedTyre = tyre::stock;
    d.fittedPosition = QStringLiteral("DE");
    d.reason = QStringLiteral("001");
    d.executor = QStringLiteral("000123");
    d.destination = QStringLiteral("0");
    d.subCondition = QStringLiteral("2");
    return d;
}

// One text per request, such as "10:15:00 3=0" for time, type and status. The order is the one
// readShopRequests returns, so comparing the list checks the sorting as well.
QStringList statuses(db::Database& db)
{
    QStringList out;
    for (const ShopRequest& r : movements::readShopRequests(db, QStringLiteral("001"), day))
        out << r.time.trimmed() + QLatin1Char(' ') + r.type + QLatin1Char('=') + r.status.trimmed();
    return out;
}

} // namespace

class TestBorracharia : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void requestsOfTheDay();
    void scope_data();
    void scope();
    void executeMarksOnlyItsRequest();
    void requestAlreadyDone();
    void failureLeavesNothing();

private:
    testing::TestDatabase m_tdb;
    // Held by pointer because it can only be built once the database is open. Being declared after
    // m_tdb, it is destroyed first, while the database still exists.
    std::unique_ptr<testing::FaultInjection> m_faults;
};

void TestBorracharia::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    m_faults = std::make_unique<testing::FaultInjection>(m_tdb.db(), swapworld::writtenTables);
}

void TestBorracharia::init()
{
    // Disarmed before anything else: a test that stopped halfway may have left a fault armed, and
    // it would then hit the rows written by the setup.
    m_faults->failAt(0);
    m_tdb.clear();
    swapworld::create(m_tdb.db());
}

// Five requests go in out of order and three come back. The one of company "002" and the one of
// the previous day are left out, while the done one stays in the list. Equal times are ordered by
// type, so type 1 comes before type 3 although it was added later.
void TestBorracharia::requestsOfTheDay()
{
    db::Database& db = m_tdb.db();
    swapworld::addRequest(
        db, {.time = QStringLiteral("10:15:00"), .type = QStringLiteral("3"), .removed = tyre::front});
    swapworld::addRequest(db, {.time = QStringLiteral("08:00:00"),
                               .status = QStringLiteral("1"),
                               .removed = tyre::front,
                               .fitted = tyre::stock});
    swapworld::addRequest(
        db, {.time = QStringLiteral("10:15:00"), .removed = tyre::front, .fitted = tyre::stock});
    swapworld::addRequest(db, {.time = QStringLiteral("09:00:00"),
                               .removed = tyre::front,
                               .fitted = tyre::stock,
                               .company = QStringLiteral("002")});
    swapworld::addRequest(db, {.time = QStringLiteral("07:00:00"),
                               .removed = tyre::front,
                               .fitted = tyre::stock,
                               .date = day.addDays(-1)});
    QCOMPARE(statuses(db), (QStringList{"08:00:00 1=1", "10:15:00 1=0", "10:15:00 3=0"}));
    const auto requests = movements::readShopRequests(db, QStringLiteral("001"), day);
    QCOMPARE(requests[2].removedTyre, tyre::front);
    QCOMPARE(requests[2].fittedTyre, QString());
    QCOMPARE(requests[2].vehicle1, QStringLiteral("1001"));
    QCOMPARE(requests[2].removedPosition, QStringLiteral("XX"));
    QCOMPARE(requests[2].reason, QStringLiteral("001"));
    QCOMPARE(requests[2].executor, QStringLiteral("000123"));
    QVERIFY(!requests[0].pending());
    QVERIFY(requests[1].pending());
}

// Each character of the statuses column is the status of one request: "01010" has pending requests
// at 0, 2 and 4 and done ones at 1 and 3.
void TestBorracharia::scope_data()
{
    QTest::addColumn<QString>("statuses");
    QTest::addColumn<int>("scope");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("all pending") << "01010" << int(ShopScope::All) << 3 << QList<int>{0, 2, 4};
    QTest::newRow("from the selected on") << "01010" << int(ShopScope::FromSelected) << 2 << QList<int>{2, 4};
    // Starting from a done request is allowed: row 1 itself is skipped and the run goes on with 2
    // and 4.
    QTest::newRow("from a done one") << "01010" << int(ShopScope::FromSelected) << 1 << QList<int>{2, 4};
    QTest::newRow("only the selected") << "01010" << int(ShopScope::OnlySelected) << 2 << QList<int>{2};
    QTest::newRow("only a done one runs nothing")
        << "01010" << int(ShopScope::OnlySelected) << 1 << QList<int>{};
    QTest::newRow("all done") << "111" << int(ShopScope::All) << 0 << QList<int>{};
    // A selection of -1 means that no row is selected, and nothing runs even though all three
    // requests are pending.
    QTest::newRow("no selection") << "000" << int(ShopScope::FromSelected) << -1 << QList<int>{};
}

// The scope travels as an int, which spares registering the enum with the Qt meta-type system.
// Only the status is filled in, as the choice of rows depends on nothing else in the request.
void TestBorracharia::scope()
{
    QFETCH(QString, statuses);
    QFETCH(int, scope);
    QFETCH(int, selected);
    QFETCH(QList<int>, rows);
    std::vector<ShopRequest> requests;
    for (QChar s : statuses) {
        ShopRequest r;
        r.status = s;
        requests.push_back(r);
    }
    const std::vector<int> run = movements::requestsToRun(requests, ShopScope(scope), selected);
    QCOMPARE(QList<int>(run.begin(), run.end()), rows);
}

void TestBorracharia::executeMarksOnlyItsRequest()
{
    // Same company, date and time, another swap type: still pending afterwards.
    db::Database& db = m_tdb.db();
    swapworld::addRequest(
        db, {.time = QStringLiteral("10:15:00"), .removed = tyre::front, .fitted = tyre::stock});
    swapworld::addRequest(
        db, {.time = QStringLiteral("10:15:00"), .type = QStringLiteral("3"), .removed = tyre::frontRight});
    const auto requests = movements::readShopRequests(db, QStringLiteral("001"), day);
    movements::ShopRequestPosting posting(db);
    // Document 7 follows number 6 of the older document, although that one belongs to company
    // "002".
    QCOMPARE(posting.execute(simpleSwap(), requests[0]), 7);
    QCOMPARE(statuses(db), (QStringList{"10:15:00 1=1", "10:15:00 3=0"}));
    QCOMPARE(swapworld::swapRows(db).size(), 2);
    // The first nine characters, "1|1001|DE", cover condition, vehicle and position; the
    // kilometres behind them are not checked here.
    QCOMPARE(swapworld::tyreState(db, tyre::stock).left(9), QStringLiteral("1|1001|DE"));
}

void TestBorracharia::requestAlreadyDone()
{
    // Another workstation ran it between the list and the run.
    db::Database& db = m_tdb.db();
    swapworld::addRequest(
        db, {.time = QStringLiteral("10:15:00"), .removed = tyre::front, .fitted = tyre::stock});
    const auto requests = movements::readShopRequests(db, QStringLiteral("001"), day);
    // The list in memory still says pending, so the refusal can only come from reading the status
    // again when the request is executed.
    db.exec(QStringLiteral("UPDATE PNEMOVBORRACHARIA SET B_STA = '1'"));
    const QStringList before = swapworld::snapshot(db);
    try {
        movements::ShopRequestPosting(db).execute(simpleSwap(), requests[0]);
        QFAIL("a done request was executed again");
    } catch (const movements::Refusal& e) {
        QCOMPARE(e.message(),
                 QStringLiteral("Atenção !  Lançamento da Borracharia das 10:15:00 já foi executado"));
    }
    QCOMPARE(swapworld::snapshot(db), before);
}

void TestBorracharia::failureLeavesNothing()
{
    db::Database& db = m_tdb.db();
    // The order matters: the fault is disarmed before the tables are cleared and refilled, because
    // the setup writes to the watched tables too. The requests are read again afterwards, so they
    // match the rebuilt rows.
    auto prepare = [&] {
        m_faults->failAt(0);
        m_tdb.clear();
        swapworld::create(db);
        swapworld::addRequest(
            db, {.time = QStringLiteral("10:15:00"), .removed = tyre::front, .fitted = tyre::stock});
        return movements::readShopRequests(db, QStringLiteral("001"), day);
    };
    auto requests = prepare();
    // Restarts the count of writes, so that the rows just inserted by prepare are not included in
    // the number taken below.
    m_faults->failAt(0);
    movements::ShopRequestPosting(db).execute(simpleSwap(), requests[0]);
    const int writes = m_faults->writes();
    QCOMPARE(writes, 5); // two rows, two tyres, the mark

    // Fails the first write, then the second, up to the last. At k = 5 four writes have already
    // gone through and must be undone; any row left behind makes the snapshots differ.
    for (int k = 1; k <= writes; ++k) {
        requests = prepare();
        const QStringList before = swapworld::snapshot(db);
        m_faults->failAt(k);
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 movements::ShopRequestPosting(db).execute(simpleSwap(), requests[0]));
        // Disarmed again before the comparison, so the armed fault cannot reach beyond the posting
        // under test.
        m_faults->failAt(0);
        QCOMPARE(swapworld::snapshot(db), before);
    }
}

// Needs no windows, so it runs with a QCoreApplication and works without a display.
QTEST_GUILESS_MAIN(TestBorracharia)
#include "tst_borracharia.moc"
