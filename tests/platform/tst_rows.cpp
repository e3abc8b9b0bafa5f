#include "platform/db/Database.h"
#include "platform/db/Rows.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

#include <algorithm>
#include <vector>

// The one reader of a statement's rows: in place, read ahead or held, with
// the statement's first rows handed over first only where its owner says so.
class TestRows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsComeWholeAndInOrder_data();
    void rowsComeWholeAndInOrder();
    void anotherStatementWhileRowsAreReadInPlace_data();
    void anotherStatementWhileRowsAreReadInPlace();
    void aDriverStatementLeftBeforeItsLastRow();
    void inPlaceRowsSeeTheOpenTransaction();
    void aMissingColumnIsNamed();
    void firstRowsComeFirstOnlyWhereTheOwnerSaysSo_data();
    void firstRowsComeFirstOnlyWhereTheOwnerSaysSo();
    void oneStatementReadAgainWithOtherValues();

private:
    int serverStatementsKept();
    std::unique_ptr<db::Query> numbers(int count, int tied);
    testing::TestDatabase m_tdb;
};

void TestRows::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    m_tdb.db().exec(QStringLiteral("CREATE TABLE LINHAS (L_N INTEGER, L_T VARCHAR(10))"));
}

// `count` numbered rows in the order of a key that `tied` rows share.
std::unique_ptr<db::Query> TestRows::numbers(int count, int tied)
{
    auto q = std::make_unique<db::Query>(
        m_tdb.db(), QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :n) "
                                   "SELECT I, 'n' || CAST(I AS TEXT) AS T, (I - 1) / :tied AS K FROM N "
                                   "WHERE :n > 0 ORDER BY K"));
    q->bind(QStringLiteral("n"), count).bind(QStringLiteral("tied"), tied);
    return q;
}

void TestRows::rowsComeWholeAndInOrder_data()
{
    QTest::addColumn<int>("reading");
    QTest::addColumn<bool>("firstRowsFirst");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("tied");
    using R = db::Rows::Reading;
    for (const auto& [name, reading] :
         {std::pair{"in place", R::InPlace}, std::pair{"ahead", R::Ahead}, std::pair{"held", R::Held}}) {
        for (const bool first : {false, true}) {
            const QByteArray tag = QByteArray(name) + (first ? ", first rows first" : "");
            QTest::newRow(tag + ", none") << int(reading) << first << 0 << 1;
            QTest::newRow(tag + ", a few") << int(reading) << first << 10 << 1;
            QTest::newRow(tag + ", many batches") << int(reading) << first << 3000 << 1;
            QTest::newRow(tag + ", runs of equal keys") << int(reading) << first << 3000 << 7;
        }
    }
}

void TestRows::rowsComeWholeAndInOrder()
{
    QFETCH(int, reading);
    QFETCH(bool, firstRowsFirst);
    QFETCH(int, rows);
    QFETCH(int, tied);
    auto q = numbers(rows, tied);
    q->setFirstRowsFirst(firstRowsFirst);
    db::Rows read(std::move(q), db::Rows::Reading(reading));
    QCOMPARE(read.columns().join(QLatin1Char(',')).toUpper(), QStringLiteral("I,T,K"));
    const int i = read.at(QStringLiteral("i"));
    const int t = read.at(QStringLiteral("T"));
    const int k = read.at(QStringLiteral("K"));
    std::vector<int> seen;
    while (read.next()) {
        const int n = read.integer(i);
        QCOMPARE(read.text(t), QStringLiteral("n%1").arg(n));
        // In the key's order; rows of one key in any order.
        QCOMPARE(read.integer(k), int(seen.size()) / tied);
        seen.push_back(n);
    }
    QCOMPARE(int(seen.size()), rows);
    std::sort(seen.begin(), seen.end());
    for (size_t n = 0; n < seen.size(); ++n)
        QCOMPARE(seen[n], int(n) + 1);
    QVERIFY(!read.next());
}

void TestRows::anotherStatementWhileRowsAreReadInPlace_data()
{
    QTest::addColumn<int>("reading");
    QTest::newRow("in place") << int(db::Rows::Reading::InPlace);
    QTest::newRow("ahead, in a transaction") << int(db::Rows::Reading::Ahead);
}

// A look-up on the connection while its rows are read in place: on a server
// that takes one statement at a time the rest of them are read first, and
// none is lost.
void TestRows::anotherStatementWhileRowsAreReadInPlace()
{
    QFETCH(int, reading);
    db::Database& db = m_tdb.db();
    // Inside a transaction rows to be read ahead are read in place.
    std::optional<db::Transaction> transaction;
    if (db::Rows::Reading(reading) == db::Rows::Reading::Ahead)
        transaction.emplace(db);
    db::Rows read(numbers(3000, 1), db::Rows::Reading(reading));
    int seen = 0;
    while (read.next()) {
        ++seen;
        QCOMPARE(read.integer(0), seen);
        if (seen == 10 || seen == 2900) {
            db::Query lookup(db, QStringLiteral("SELECT COUNT(*) AS N FROM LINHAS"));
            lookup.exec();
            QVERIFY(lookup.next());
            QCOMPARE(lookup.integer(QStringLiteral("N")), 0);
        }
    }
    QCOMPARE(seen, 3000);
}

// A statement of the driver's that was left before its last row does not
// keep the rows read in place from the connection.
void TestRows::aDriverStatementLeftBeforeItsLastRow()
{
    db::Database& db = m_tdb.db();
    auto left = numbers(500, 1);
    left->exec();
    QVERIFY(left->next());
    db::Rows read(numbers(300, 1));
    int seen = 0;
    while (read.next())
        ++seen;
    QCOMPARE(seen, 300);
    db::Query after(db, QStringLiteral("SELECT COUNT(*) AS N FROM LINHAS"));
    after.exec();
    QVERIFY(after.next());
}

void TestRows::inPlaceRowsSeeTheOpenTransaction()
{
    db::Database& db = m_tdb.db();
    db::Transaction t(db);
    db.exec(QStringLiteral("INSERT INTO LINHAS (L_N, L_T) VALUES (1, 'um  ')"));
    for (const auto reading : {db::Rows::Reading::InPlace, db::Rows::Reading::Ahead, db::Rows::Reading::Held}) {
        db::Query q(db, QStringLiteral("SELECT L_N, L_T FROM LINHAS"));
        db::Rows read(q, reading);
        QVERIFY(read.next());
        QCOMPARE(read.integer(0), 1);
        // Without the padding of the text.
        QCOMPARE(read.text(1), QStringLiteral("um"));
        QVERIFY(!read.next());
    }
}

void TestRows::aMissingColumnIsNamed()
{
    db::Rows read(numbers(3, 1));
    QCOMPARE(read.column(QStringLiteral("NENHUMA")), -1);
    QCOMPARE(read.column(QStringLiteral("t")), 1);
    try {
        read.at(QStringLiteral("NENHUMA"));
        QFAIL("a missing column was taken");
    } catch (const db::Error& e) {
        QVERIFY2(e.message().contains(QStringLiteral("NENHUMA")), qPrintable(e.message()));
    }
}

void TestRows::firstRowsComeFirstOnlyWhereTheOwnerSaysSo_data()
{
    QTest::addColumn<bool>("firstRowsFirst");
    QTest::addColumn<int>("reading");
    QTest::addColumn<int>("statementRuns"); // rows the sequence counted: each twice when cut first
    // In place: a second connection only reads, and the sequence writes.
    QTest::newRow("not asked") << false << int(db::Rows::Reading::InPlace) << 1000;
    QTest::newRow("not asked, held") << false << int(db::Rows::Reading::Held) << 1000;
    QTest::newRow("asked") << true << int(db::Rows::Reading::InPlace) << 2000;
    QTest::newRow("asked, held") << true << int(db::Rows::Reading::Held) << 2000;
}

// The cut is seen in what the statement did: a sequence counts the rows it
// went through, every one twice when the statement ran cut first.
void TestRows::firstRowsComeFirstOnlyWhereTheOwnerSaysSo()
{
    QFETCH(bool, firstRowsFirst);
    QFETCH(int, reading);
    QFETCH(int, statementRuns);
    db::Database& db = m_tdb.db();
    if (db.provider() != db::Provider::PostgreSQL)
        QSKIP("only a server sorts every row before it hands out the first");
    db.exec(QStringLiteral("DROP SEQUENCE IF EXISTS CONTA_LINHAS"));
    db.exec(QStringLiteral("CREATE SEQUENCE CONTA_LINHAS"));
    auto q = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT I FROM GENERATE_SERIES(1, :n) AS G(I) WHERE NEXTVAL('CONTA_LINHAS') > 0 "
                           "ORDER BY I"));
    q->bind(QStringLiteral("n"), 1000);
    q->setFirstRowsFirst(firstRowsFirst);
    {
        db::Rows read(std::move(q), db::Rows::Reading(reading));
        int seen = 0;
        while (read.next())
            QCOMPARE(read.integer(0), ++seen);
        QCOMPARE(seen, 1000);
    }
    db::Query counted(db, QStringLiteral("SELECT LAST_VALUE AS N FROM CONTA_LINHAS"));
    counted.exec();
    QVERIFY(counted.next());
    QCOMPARE(counted.integer(QStringLiteral("N")), statementRuns);
}


// The statements the rows reader keeps prepared on the server: none on a file.
int TestRows::serverStatementsKept()
{
    if (m_tdb.db().provider() != db::Provider::PostgreSQL)
        return 0;
    db::Query q(m_tdb.db(),
                QStringLiteral("SELECT COUNT(*) AS N FROM pg_prepared_statements WHERE name LIKE 'pneus\\_rows\\_%'"));
    db::Rows r(q);
    return r.next() ? r.integer(0) : -1;
}

// A statement read again and again with other values, as a long report reads
// a block at a time: each reading has its own values' rows, also after a
// rollback and with other statements between; the server keeps it prepared
// while the Query lives, and lets it go with it or with a new text.
void TestRows::oneStatementReadAgainWithOtherValues()
{
    db::Database& db = m_tdb.db();
    db.exec(QStringLiteral("INSERT INTO LINHAS (L_N, L_T) VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd')"));
    const bool server = db.provider() == db::Provider::PostgreSQL;
    const int before = serverStatementsKept();
    const auto read = [](db::Query& q) {
        QStringList texts;
        db::Rows r(q);
        while (r.next())
            texts << r.text(1);
        return texts.join(QLatin1Char(','));
    };
    {
        db::Query q(db, QStringLiteral("SELECT L_N, L_T FROM LINHAS WHERE L_N >= :from ORDER BY L_N"));
        const QStringList expected{QStringLiteral("a,b,c,d"), QStringLiteral("b,c,d"), QStringLiteral("c,d"),
                                   QStringLiteral("d"), QString()};
        for (int from = 1; from <= 5; ++from) {
            q.bind(QStringLiteral("from"), from);
            QCOMPARE(read(q), expected[from - 1]);
            // Another statement between two readings.
            QCOMPARE(read(*numbers(3, 1)), QStringLiteral("n1,n2,n3"));
        }
        QCOMPARE(serverStatementsKept(), before + (server ? 1 : 0));
        {
            db::Transaction rolledBack(db);
            q.bind(QStringLiteral("from"), 3);
            QCOMPARE(read(q), QStringLiteral("c,d"));
        }
        q.bind(QStringLiteral("from"), 2);
        QCOMPARE(read(q), QStringLiteral("b,c,d"));
        // A new text is its own statement; the old one goes.
        q.prepare(QStringLiteral("SELECT L_N, L_T FROM LINHAS WHERE L_N <= :to ORDER BY L_N DESC"));
        for (int to = 1; to <= 3; ++to) {
            q.bind(QStringLiteral("to"), to);
            QCOMPARE(read(q), QStringList({QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")})
                                  .mid(3 - to)
                                  .join(QLatin1Char(',')));
        }
        QCOMPARE(serverStatementsKept(), before + (server ? 1 : 0));
    }
    QCOMPARE(serverStatementsKept(), before);
    db.exec(QStringLiteral("DELETE FROM LINHAS"));
}

QTEST_GUILESS_MAIN(TestRows)
#include "tst_rows.moc"
