#include "platform/db/BackgroundReads.h"
#include "platform/db/Database.h"
#include "platform/db/Moment.h"
#include "platform/db/ReadingConnection.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

#include <future>
#include <optional>
#include <vector>

// One committed state for every connection of a report run.
class TestMoment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void theRunsConnectionsReadTheStateItOpenedOn();
    void aFileLendsTheConnectionsItOpenedThenNone();
    void aConnectionKeptPastTheRunReadsOnAfterIt();
    void insideATransactionNoMomentOpens();
    void secondConnectionsAreKeptForTheNextRuns_data();
    void secondConnectionsAreKeptForTheNextRuns();
    void aKeptConnectionTheServerDroppedIsNotUsed();

private:
    static int count(db::Database& db);
    // Another workstation's row, committed.
    void post();
    testing::TestDatabase m_tdb;
};

void TestMoment::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    m_tdb.db().exec(QStringLiteral("CREATE TABLE LEITURA (L_N INTEGER)"));
}

void TestMoment::init()
{
    m_tdb.db().exec(QStringLiteral("DELETE FROM LEITURA"));
    m_tdb.db().exec(QStringLiteral("INSERT INTO LEITURA (L_N) VALUES (1)"));
}

int TestMoment::count(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT COUNT(*) AS N FROM LEITURA"));
    q.exec();
    return q.next() ? q.integer(QStringLiteral("N")) : -1;
}

void TestMoment::post()
{
    db::Database other;
    QString error;
    QVERIFY2(other.open(m_tdb.settings(), &error), qPrintable(error));
    other.exec(QStringLiteral("INSERT INTO LEITURA (L_N) VALUES (2)"));
}

// What others commit after the moment opened is seen by none of the run's
// connections, those asked for later included, and by the next run.
void TestMoment::theRunsConnectionsReadTheStateItOpenedOn()
{
    db::Database& db = m_tdb.db();
    {
        const db::Moment moment(db);
        QVERIFY(moment.isOpen());
        QVERIFY(db::readsMoment(db));
        post();
        QCOMPARE(count(db), 1);
        db::BackgroundReads reads(db);
        QCOMPARE(reads.run<int>([](db::Database& second) { return count(second); }).get(), 1);
        post();
        QCOMPARE(reads.run<int>([](db::Database& second) { return count(second); }).get(), 1);
        // An inner run reads the outer one's moment.
        const db::Moment inner(db);
        QVERIFY(!inner.isOpen());
        QCOMPARE(count(db), 1);
    }
    QVERIFY(!db::readsMoment(db));
    QCOMPARE(count(db), 3);
    db::BackgroundReads reads(db);
    QCOMPARE(reads.run<int>([](db::Database& second) { return count(second); }).get(), 3);
}

// A database file has no snapshot to hand on: the connections opened with
// the moment are lent one reader at a time and come back; with all of them
// lent the rest is read on the run's own connection. A server makes them as
// they are asked for.
void TestMoment::aFileLendsTheConnectionsItOpenedThenNone()
{
    db::Database& db = m_tdb.db();
    const db::Moment moment(db);
    post();
    std::vector<std::shared_ptr<db::ReadingConnection>> lent;
    const bool file = db.provider() == db::Provider::SQLite;
    for (int i = 0; i < (file ? 2 : 3); ++i) {
        QVERIFY(db::canReadBeside(db));
        lent.push_back(db::readingBeside(db));
        QVERIFY(lent.back());
    }
    if (file) {
        QVERIFY(!db::canReadBeside(db));
        QVERIFY(!db::readingBeside(db));
        QCOMPARE(count(db), 1);
    }
    for (const auto& reader : lent) {
        std::promise<int> seen;
        std::future<int> result = seen.get_future();
        reader->queue([&seen](db::Database* second, const QString&) { seen.set_value(second ? count(*second) : -1); });
        QCOMPARE(result.get(), 1);
    }
    lent.clear();
    QVERIFY(db::canReadBeside(db));
    db::BackgroundReads again(db);
    QCOMPARE(again.run<int>([](db::Database& second) { return count(second); }).get(), 1);
}

// A layout that lives on keeps its rows and their second connection after
// the run: that connection's moment ends with the run's, and it reads what is
// committed from then on.
void TestMoment::aConnectionKeptPastTheRunReadsOnAfterIt()
{
    db::Database& db = m_tdb.db();
    std::optional<db::Moment> moment(std::in_place, db);
    auto reads = std::make_unique<db::BackgroundReads>(db);
    post();
    QCOMPARE(reads->run<int>([](db::Database& second) { return count(second); }).get(), 1);
    moment.reset();
    QCOMPARE(reads->run<int>([](db::Database& second) {
        return db::readsMoment(second) ? -1 : count(second);
    }).get(),
             2);
    post();
    QCOMPARE(reads->run<int>([](db::Database& second) { return count(second); }).get(), 3);
}

void TestMoment::insideATransactionNoMomentOpens()
{
    db::Database& db = m_tdb.db();
    db::Transaction t(db);
    db.exec(QStringLiteral("INSERT INTO LEITURA (L_N) VALUES (5)"));
    const db::Moment moment(db);
    QVERIFY(!moment.isOpen());
    QVERIFY(!db::readsMoment(db));
    QVERIFY(!db::canReadBeside(db));
    QCOMPARE(count(db), 2);
}

// What identifies a second connection on a server: its session's process
// (nothing on a file).
static qint64 sessionOf(db::Database& second)
{
    db::Query q(second, second.provider() == db::Provider::PostgreSQL
                            ? QStringLiteral("SELECT pg_backend_pid() AS N")
                            : QStringLiteral("SELECT 0 AS N"));
    q.exec();
    return q.next() ? q.integer(QStringLiteral("N")) : -1;
}

void TestMoment::secondConnectionsAreKeptForTheNextRuns_data()
{
    QTest::addColumn<bool>("inMoments");
    QTest::newRow("outside a run") << false;
    QTest::newRow("runs") << true;
}

// A second connection is opened once and kept for the next runs, and each
// run reads what is committed when it starts, not what the kept one read
// last.
void TestMoment::secondConnectionsAreKeptForTheNextRuns()
{
    QFETCH(bool, inMoments);
    db::Database& db = m_tdb.db();
    std::vector<qint64> sessions;
    for (int expected = 1; expected <= 3; ++expected) {
        std::optional<db::Moment> moment;
        if (inMoments)
            moment.emplace(db);
        QCOMPARE(db::readsMoment(db), inMoments);
        db::BackgroundReads reads(db);
        QCOMPARE(reads.run<int>([](db::Database& second) { return count(second); }).get(), expected);
        QCOMPARE(reads.run<bool>([](db::Database& second) { return db::readsMoment(second); }).get(), inMoments);
        sessions.push_back(reads.run<qint64>([](db::Database& second) { return sessionOf(second); }).get());
        post();
        // A run's moment does not see what was posted after it began.
        QCOMPARE(reads.run<int>([](db::Database& second) { return count(second); }).get(),
                 inMoments ? expected : expected + 1);
    }
    if (db.provider() == db::Provider::PostgreSQL) {
        QVERIFY(sessions[0] > 0);
        QCOMPARE(sessions[1], sessions[0]);
        QCOMPARE(sessions[2], sessions[0]);
    }
}

// A kept session the server ended meanwhile is let go: the next read opens
// one of its own and is not told of the lost one.
void TestMoment::aKeptConnectionTheServerDroppedIsNotUsed()
{
    db::Database& db = m_tdb.db();
    if (db.provider() != db::Provider::PostgreSQL)
        QSKIP("only a server ends sessions");
    qint64 first = 0;
    {
        db::BackgroundReads reads(db);
        first = reads.run<qint64>([](db::Database& second) { return sessionOf(second); }).get();
    }
    db::Query end(db, QStringLiteral("SELECT pg_terminate_backend(:pid) AS N"));
    end.bind(QStringLiteral("pid"), first).exec();
    QVERIFY(end.next());
    for (const bool inMoment : {false, true}) {
        std::optional<db::Moment> moment;
        if (inMoment)
            moment.emplace(db);
        db::BackgroundReads reads(db);
        QCOMPARE(reads.run<int>([](db::Database& second) { return count(second); }).get(), 1);
        QVERIFY(reads.run<qint64>([](db::Database& second) { return sessionOf(second); }).get() != first);
    }
}

QTEST_MAIN(TestMoment)
#include "tst_moment.moc"
