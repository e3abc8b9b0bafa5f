#include "platform/db/BlockReads.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

// A long report's results made a block of items at a time: the first block
// with its own items' rows, the later ones from the whole range's rows, made
// ahead on a second connection where one can read, in place otherwise.
class TestBlockReads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void blocksComeInOrderAndComplete_data();
    void blocksComeInOrderAndComplete();
    void aFailedReadReachesTheCaller_data();
    void aFailedReadReachesTheCaller();
    void inPlaceInsideATransactionSeesItsOwnRows();
    void theWholeRangeIsReadBesideTheItemsOnAServerOnly();

private:
    // An item's rows, by item.
    using Rows = QHash<int, QStringList>;
    // A result: the item, its rows and the connection it was made on.
    struct Made
    {
        int item = 0;
        QStringList rows;
        const db::Database* on = nullptr;
    };
    // What the steps were asked, from whichever thread.
    struct Log
    {
        std::mutex mutex;
        std::vector<std::vector<int>> ownRowsOf; // the items rowsOf was given
        int allRows = 0;
        const db::Database* allRowsOn = nullptr;
        QList<int> blocks; // the items of each block made, in turn
    };
    using Reads = db::BlockReads<int, Made, Rows>;
    static constexpr db::BlockSizes sizes{2, 3};

    void fill(int items);
    static Rows rowsOf(db::Database& db, const QString& where);
    // Steps over ITEM and ITEM_ROW; `fail` is a statement a step runs when
    // the block it makes starts at that item, or the whole read when -1.
    Reads::Steps steps(Log& log, int failAt = -2);
    static std::vector<Made> readAll(Reads& reads);
    testing::TestDatabase m_tdb;
};

void TestBlockReads::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    m_tdb.db().exec(QStringLiteral("CREATE TABLE ITEM (I_N INTEGER)"));
    m_tdb.db().exec(QStringLiteral("CREATE TABLE ITEM_ROW (R_N INTEGER, R_V VARCHAR(10))"));
    QVERIFY(db::BackgroundReads::possible(m_tdb.db()));
}

void TestBlockReads::init()
{
    m_tdb.db().exec(QStringLiteral("DELETE FROM ITEM"));
    m_tdb.db().exec(QStringLiteral("DELETE FROM ITEM_ROW"));
}

// Items 1 to `items`, item n with n % 3 rows; and rows of items not listed.
void TestBlockReads::fill(int items)
{
    db::Database& db = m_tdb.db();
    db::Transaction t(db);
    for (int n = 1; n <= items; ++n) {
        db.exec(QStringLiteral("INSERT INTO ITEM (I_N) VALUES (%1)").arg(n));
        for (int r = 0; r < n % 3; ++r)
            db.exec(QStringLiteral("INSERT INTO ITEM_ROW (R_N, R_V) VALUES (%1, '%1.%2')").arg(n).arg(r));
    }
    db.exec(QStringLiteral("INSERT INTO ITEM_ROW (R_N, R_V) VALUES (1000, 'fora')"));
    t.commit();
}

TestBlockReads::Rows TestBlockReads::rowsOf(db::Database& db, const QString& where)
{
    db::Query q(db, QStringLiteral("SELECT R_N, R_V FROM ITEM_ROW%1 ORDER BY R_N, R_V").arg(where));
    q.exec();
    Rows rows;
    while (q.next())
        rows[q.integer(QStringLiteral("R_N"))] << q.text(QStringLiteral("R_V"));
    return rows;
}

TestBlockReads::Reads::Steps TestBlockReads::steps(Log& log, int failAt)
{
    const auto failing = [](db::Database& db) {
        db::Query q(db, QStringLiteral("SELECT X_N FROM ITEM_FALTA"));
        q.exec();
    };
    return {
        [](db::Database& db) {
            db::Query q(db, QStringLiteral("SELECT I_N FROM ITEM ORDER BY I_N"));
            q.exec();
            std::vector<int> items;
            while (q.next())
                items.push_back(q.integer(QStringLiteral("I_N")));
            return items;
        },
        [&log](db::Database& db, const std::vector<int>& items) {
            QStringList numbers;
            for (int n : items)
                numbers << QString::number(n);
            {
                const std::lock_guard lock(log.mutex);
                log.ownRowsOf.push_back(items);
            }
            return rowsOf(db, QStringLiteral(" WHERE R_N IN (%1)").arg(numbers.join(u',')));
        },
        [&log, failAt, failing](db::Database& db) {
            {
                const std::lock_guard lock(log.mutex);
                ++log.allRows;
                log.allRowsOn = &db;
            }
            if (failAt == -1)
                failing(db);
            return rowsOf(db, QString());
        },
        [&log, failAt, failing](db::Database& db, const std::vector<int>& items, Rows& rows) {
            {
                const std::lock_guard lock(log.mutex);
                log.blocks.push_back(int(items.size()));
            }
            if (!items.empty() && items.front() == failAt)
                failing(db);
            std::vector<Made> made;
            for (int n : items)
                made.push_back({n, rows.take(n), &db});
            return made;
        },
    };
}

std::vector<TestBlockReads::Made> TestBlockReads::readAll(Reads& reads)
{
    std::vector<Made> all;
    while (std::optional<Made> made = reads.next())
        all.push_back(std::move(*made));
    return all;
}

void TestBlockReads::blocksComeInOrderAndComplete_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<QList<int>>("blocks");
    QTest::newRow("none") << 0 << QList<int>{};
    QTest::newRow("fewer than the first block") << 1 << QList<int>{1};
    QTest::newRow("just the first block") << 2 << QList<int>{2};
    QTest::newRow("one past the first block") << 3 << QList<int>{2, 1};
    QTest::newRow("two whole blocks") << 5 << QList<int>{2, 3};
    QTest::newRow("many blocks, the last short") << 10 << QList<int>{2, 3, 3, 2};
}

// Every item has its result, in the items' order, with its own rows; the
// first block reads its items' rows, the rest share the whole range's, read
// once: on a server on the second connection, where every block past the
// first is made; on a file on the program's connection, where the second
// block is made too, the later ones on the second connection.
void TestBlockReads::blocksComeInOrderAndComplete()
{
    QFETCH(int, items);
    QFETCH(QList<int>, blocks);
    fill(items);
    const bool server = m_tdb.db().provider() != db::Provider::SQLite;
    const size_t inPlace = server ? sizes.first : sizes.first + sizes.rest;
    Log log;
    Reads reads(m_tdb.db(), steps(log), sizes);
    const std::vector<Made> all = readAll(reads);
    QVERIFY(!reads.next());
    QCOMPARE(reads.itemCount(), size_t(items));
    QCOMPARE(int(all.size()), items);
    for (int n = 1; n <= items; ++n) {
        const Made& made = all[size_t(n - 1)];
        QCOMPARE(made.item, n);
        QStringList expected;
        for (int r = 0; r < n % 3; ++r)
            expected << QStringLiteral("%1.%2").arg(n).arg(r);
        QCOMPARE(made.rows, expected);
        // The first block in place, so the first result is soon ready.
        QCOMPARE(made.on == &m_tdb.db(), n <= int(inPlace));
    }
    QCOMPARE(log.blocks, blocks);
    if (items == 0) {
        QVERIFY(log.ownRowsOf.empty());
    } else {
        QCOMPARE(log.ownRowsOf.size(), size_t(1));
        QCOMPARE(int(log.ownRowsOf.front().size()), blocks.front());
    }
    // Read once; on a file only where a later block needs it.
    QVERIFY(log.allRows <= 1);
    if (blocks.size() > 1 || !server)
        QCOMPARE(log.allRows, blocks.size() > 1 ? 1 : 0);
    if (log.allRows)
        QCOMPARE(log.allRowsOn == &m_tdb.db(), !server);
}

void TestBlockReads::aFailedReadReachesTheCaller_data()
{
    QTest::addColumn<int>("failAt");
    QTest::addColumn<int>("before");
    QTest::newRow("the whole range's rows") << -1 << 2;
    QTest::newRow("the block after the second") << 6 << 5;
}

// What a read threw, ahead or in place, is thrown as it was where its block
// is reached: the results before it all come.
void TestBlockReads::aFailedReadReachesTheCaller()
{
    QFETCH(int, failAt);
    QFETCH(int, before);
    fill(10);
    Log log;
    Reads reads(m_tdb.db(), steps(log, failAt), sizes);
    for (int n = 1; n <= before; ++n) {
        const std::optional<Made> made = reads.next();
        QVERIFY(made);
        QCOMPARE(made->item, n);
    }
    QVERIFY_THROWS_EXCEPTION(db::Error, reads.next());
}

// In a transaction no second connection can read what it wrote: every block
// is read in place and sees the transaction's own rows.
void TestBlockReads::inPlaceInsideATransactionSeesItsOwnRows()
{
    fill(6);
    db::Database& db = m_tdb.db();
    db::Transaction t(db);
    db.exec(QStringLiteral("INSERT INTO ITEM (I_N) VALUES (7)"));
    db.exec(QStringLiteral("INSERT INTO ITEM_ROW (R_N, R_V) VALUES (7, 'novo')"));
    db.exec(QStringLiteral("INSERT INTO ITEM_ROW (R_N, R_V) VALUES (5, 'novo')"));
    Log log;
    Reads reads(db, steps(log), sizes);
    const std::vector<Made> all = readAll(reads);
    QCOMPARE(all.size(), size_t(7));
    for (const Made& made : all)
        QVERIFY(made.on == &db);
    QCOMPARE(all[4].rows, (QStringList{QStringLiteral("5.0"), QStringLiteral("5.1"), QStringLiteral("novo")}));
    QCOMPARE(all[6].rows, QStringList{QStringLiteral("novo")});
    QCOMPARE(log.allRows, 1);
    QCOMPARE(log.blocks, (QList<int>{2, 3, 2}));
}

// A server reads the whole range's rows while the items are read; a file
// reads them once the items are, on the program's connection.
void TestBlockReads::theWholeRangeIsReadBesideTheItemsOnAServerOnly()
{
    fill(6);
    const bool server = m_tdb.db().provider() != db::Provider::SQLite;
    std::mutex mutex;
    std::condition_variable changed;
    bool itemsRead = false;
    bool allStarted = false;
    bool allStartedWhileItemsRead = false;
    Log log;
    Reads::Steps s = steps(log);
    s.items = [&, items = s.items](db::Database& db) {
        std::vector<int> read = items(db);
        std::unique_lock lock(mutex);
        // On a server the whole read is under way by now, or soon; on a file
        // it waits for the items, however long they take.
        changed.wait_for(lock, server ? std::chrono::seconds(10) : std::chrono::milliseconds(500),
                         [&] { return allStarted; });
        allStartedWhileItemsRead = allStarted;
        itemsRead = true;
        return read;
    };
    s.allRows = [&, all = s.allRows](db::Database& db) {
        {
            const std::lock_guard lock(mutex);
            allStarted = true;
            if (!itemsRead)
                allStartedWhileItemsRead = true;
        }
        changed.notify_all();
        return all(db);
    };
    Reads reads(m_tdb.db(), std::move(s), sizes);
    QCOMPARE(readAll(reads).size(), size_t(6));
    QCOMPARE(allStartedWhileItemsRead, server);
    QCOMPARE(log.allRows, 1);
    QCOMPARE(log.allRowsOn == &m_tdb.db(), !server);
}

QTEST_MAIN(TestBlockReads)
#include "tst_blockreads.moc"
