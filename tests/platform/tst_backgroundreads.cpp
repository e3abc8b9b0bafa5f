/*
 * Exercises a reader that takes functions, runs them on a second database connection and returns a
 * future for each. The tests share the table LEITURA, whose two rows are made once at the start,
 * and each must leave just those two, because the next one counts them again. Results and errors
 * alike are seen only when get() is called on the future.
 */
#include "platform/db/BackgroundReads.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

// Reads on the second connection, beside the program's own.
class TestBackgroundReads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsRunInTurnAndGiveTheirResults();
    void aFailedReadThrowsWhereItsResultIsTaken();
    void theSecondConnectionSeesWhatIsCommitted();
    void readsNotStartedAreDroppedWithTheReader();

private:
    // The condition is appended as it stands, so it must start with a space; -1 can't be mistaken
    // for a count.
    static int count(db::Database& db, const QString& where = {});
    testing::TestDatabase m_tdb;
};

void TestBackgroundReads::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    db::Database& db = m_tdb.db();
    db.exec(QStringLiteral("CREATE TABLE LEITURA (L_N INTEGER)"));
    db.exec(QStringLiteral("INSERT INTO LEITURA (L_N) VALUES (1)"));
    db.exec(QStringLiteral("INSERT INTO LEITURA (L_N) VALUES (2)"));
    QVERIFY(db::BackgroundReads::possible(db));
}

int TestBackgroundReads::count(db::Database& db, const QString& where)
{
    db::Query q(db, QStringLiteral("SELECT COUNT(*) AS N FROM LEITURA") + where);
    q.exec();
    return q.next() ? q.integer(QStringLiteral("N")) : -1;
}

void TestBackgroundReads::readsRunInTurnAndGiveTheirResults()
{
    db::BackgroundReads reads(m_tdb.db());
    std::vector<std::future<int>> results;
    // Over rows 1 and 2 the three conditions count 2, 1 and 0, so a result handed to the wrong
    // future shows. The lambda copies n because it may run after the loop has moved on.
    for (int n = 0; n <= 2; ++n)
        results.push_back(reads.run<int>([n](db::Database& db) {
            return count(db, QStringLiteral(" WHERE L_N > %1").arg(n));
        }));
    QCOMPARE(results[0].get(), 2);
    QCOMPARE(results[1].get(), 1);
    QCOMPARE(results[2].get(), 0);
    // The second connection reads and never writes.
    auto write = reads.run<int>([](db::Database& db) {
        db.exec(QStringLiteral("INSERT INTO LEITURA (L_N) VALUES (3)"));
        return 0;
    });
    QVERIFY_THROWS_EXCEPTION(db::Error, write.get());
    QCOMPARE(count(m_tdb.db()), 2);
}

void TestBackgroundReads::aFailedReadThrowsWhereItsResultIsTaken()
{
    db::BackgroundReads reads(m_tdb.db());
    auto failed = reads.run<int>([](db::Database& db) {
        // No such table exists: exec() throws on the reader's side and the return is not reached.
        db::Query q(db, QStringLiteral("SELECT L_X FROM LEITURA_FALTA"));
        q.exec();
        return 1;
    });
    auto after = reads.run<int>([](db::Database& db) { return count(db); });
    QVERIFY_THROWS_EXCEPTION(db::Error, failed.get());
    QCOMPARE(after.get(), 2); // the next read runs as usual
}

void TestBackgroundReads::theSecondConnectionSeesWhatIsCommitted()
{
    db::Database& db = m_tdb.db();
    // Created before the transaction, since possible() is false while one is open.
    db::BackgroundReads reads(db);
    db::Transaction t(db);
    db.exec(QStringLiteral("INSERT INTO LEITURA (L_N) VALUES (9)"));
    QVERIFY(!db::BackgroundReads::possible(db));
    // The program's connection counts its own uncommitted row, 2 + 1; the second still counts 2.
    // The transaction is never committed, so the row is gone for the next test.
    QCOMPARE(count(db), 3);
    QCOMPARE(reads.run<int>([](db::Database& second) { return count(second); }).get(), 2);
}

void TestBackgroundReads::readsNotStartedAreDroppedWithTheReader()
{
    // Declared outside the block to outlive the reader.
    std::future<int> slow;
    std::future<int> dropped;
    {
        db::BackgroundReads reads(m_tdb.db());
        slow = reads.run<int>([](db::Database& db) {
            // Still sleeping when the reader goes after about 50 ms, which keeps the second read
            // from starting.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            return count(db);
        });
        dropped = reads.run<int>([](db::Database& db) { return count(db); });
        // Let the first one start before the reader goes.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    QCOMPARE(slow.get(), 2);
    // The started read gave its result; the queued one lost its promise unfulfilled, which get()
    // reports as std::future_error, not db::Error.
    QVERIFY_THROWS_EXCEPTION(std::future_error, dropped.get());
}

QTEST_MAIN(TestBackgroundReads)
#include "tst_backgroundreads.moc"
