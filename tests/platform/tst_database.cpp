/*
 * Exercises the database layer on a live test database: parameter rewriting, comparisons, value
 * types, transactions, prepared statements, and sessions that are lost, stalled or kept waiting.
 * The tests share one connection and one table, which is emptied before each of them, while the
 * session itself carries over from test to test. Small helpers insert and count rows on that
 * connection, and tests that need another workstation open a second connection with the same
 * settings. Tests about server sessions are skipped unless the server is PostgreSQL, and those
 * about the database file unless it is SQLite.
 */
#include "platform/db/Database.h"
#include "tests/support/DataChecks.h"
#include "tests/support/ReadFault.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <optional>
#include <thread>

using db::ColumnType;
using db::Fixed;

// Only the private slots run as tests, in the order declared. The methods in the plain private
// section are helpers that Qt Test does not call.
class TestDatabaseLayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void positionalSql_data();
    void positionalSql();
    void paddedCodesCompareEqual_data();
    void paddedCodesCompareEqual();
    void rangesAndOrderAreByteOrder();
    void emptyTextAndNull();
    void datesRoundTripAndCompare();
    void dayNumbersAreJulianDays_data();
    void dayNumbersAreJulianDays();
    void fixedRoundTripAndIncrements();
    void failedStatementLeavesNothing();
    void refusedStatementIsNoLostConnection();
    void rowsAffectedAndRepeatedParameter();
    void unknownParameterIsRefused();
    void failedStatementIsNotKeptPrepared();
    void heldStatementIsPreparedOnceAndLetGo();
    void lostConnectionIsToldThenReopened();
    void lostConnectionInTransactionWritesNothing();
    void embeddedFileIsOneFileWhenClosed();
    void keepsStatisticsOfNamedTables();
    void sessionEndKeepsStatisticsOfTablesRead();
    void lostSessionCodes_data();
    void lostSessionCodes();
    void sessionEndedWhileRunningIsLost();
    void failedReadIsAnError();
    void unansweredStatementIsGivenUp();
    void unansweredTransactionWritesNothing();
    void lockHeldElsewhereIsToldApart_data();
    void lockHeldElsewhereIsToldApart();

private:
    void createCodes(db::Database& db, const QString& table);
    void insert(const QString& code, const QString& des = QString());
    int count(const QString& where, const QString& code);
    int preparedInSession(const QString& table);
    void terminateSession();
    QString openWithShortAnswerBound(db::Database& session);
    void fill(int rows);
    testing::TestDatabase m_tdb;
};

// The table has no key and no NOT NULL column, so the tests can repeat codes, leave columns out
// and store nulls. The dialect supplies the type names, so the same statement suits each server.
void TestDatabaseLayer::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    const db::Dialect& d = m_tdb.db().dialect();
    m_tdb.db().exec(
        QStringLiteral("CREATE TABLE T_AMOSTRA (C_COD %1, C_DES %2, C_VAL %3, C_DAT %4, C_NUM %5)")
            .arg(d.columnType(ColumnType::Char, 7), d.columnType(ColumnType::Char, 30),
                 d.columnType(ColumnType::Decimal, 0), d.columnType(ColumnType::Date, 0),
                 d.columnType(ColumnType::Integer, 0)));
}

// Qt Test calls this before each test and again before each data row, so a row inserted for one
// case is gone in the next. Only T_AMOSTRA is emptied: a test that creates another table drops it
// or uses a name of its own.
void TestDatabaseLayer::init()
{
    m_tdb.db().exec(QStringLiteral("DELETE FROM T_AMOSTRA"));
}

// Leaves C_DAT out, so it is null, and writes zero in C_VAL and C_NUM. A failure comes out as
// db::Error, which the lost connection tests catch to read the message.
void TestDatabaseLayer::insert(const QString& code, const QString& des)
{
    db::Query q(m_tdb.db(), QStringLiteral("INSERT INTO T_AMOSTRA (C_COD, C_DES, C_VAL, C_NUM) "
                                           "VALUES (:cod, :des, :val, 0)"));
    q.bind(QStringLiteral("cod"), code).bind(QStringLiteral("des"), des).bind(QStringLiteral("val"), Fixed());
    q.exec();
}

// The condition must contain :cod, because binding a name the statement lacks is an error. The
// result is -1 if no row comes back, a value no caller expects, so it cannot pass for a count of
// zero.
int TestDatabaseLayer::count(const QString& where, const QString& code)
{
    db::Query q(m_tdb.db(), QStringLiteral("SELECT COUNT(*) AS N FROM T_AMOSTRA WHERE ") + where);
    q.bind(QStringLiteral("cod"), code).exec();
    return q.next() ? q.integer(QStringLiteral("N")) : -1;
}

void TestDatabaseLayer::positionalSql_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("positional");
    QTest::addColumn<QStringList>("names");
    // Names are returned in lower case, so :Bb is listed as "bb".
    QTest::newRow("two names") << "SELECT * FROM T WHERE A = :a AND B = :Bb"
                               << "SELECT * FROM T WHERE A = ? AND B = ?" << QStringList{"a", "bb"};
    // Each occurrence gets its own question mark and its own entry in the list, which lets one
    // named value be supplied at both positions.
    QTest::newRow("repeated") << "X = :k OR Y = :k"
                              << "X = ? OR Y = ?" << QStringList{"k", "k"};
    QTest::newRow("literal kept") << "A = ':no' AND B = :yes"
                                  << "A = ':no' AND B = ?" << QStringList{"yes"};
    // The doubled quote stands for a quote inside the literal and does not end it. Taking it for
    // the end would turn :no into a parameter.
    QTest::newRow("quote inside literal") << "A = 'it''s :no' AND B = :b"
                                          << "A = 'it''s :no' AND B = ?" << QStringList{"b"};
    // The double colon is PostgreSQL's cast operator, so :v::text holds one parameter, v, and the
    // type name is left as it is.
    QTest::newRow("cast") << "SELECT :v::text"
                          << "SELECT ?::text" << QStringList{"v"};
    QTest::newRow("time literal") << "SELECT '10:30'"
                                  << "SELECT '10:30'" << QStringList{};
}

void TestDatabaseLayer::positionalSql()
{
    QFETCH(QString, sql);
    QFETCH(QString, positional);
    QFETCH(QStringList, names);
    // The names arrive in a std::vector and are copied to a QStringList to be compared with the
    // fetched column.
    std::vector<QString> got;
    QCOMPARE(db::positionalSql(sql, &got), positional);
    QCOMPARE(QStringList(got.begin(), got.end()), names);
}

void TestDatabaseLayer::paddedCodesCompareEqual_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("searched");
    QTest::newRow("trimmed finds padded") << "7      "
                                          << "7";
    QTest::newRow("padded finds trimmed") << "7"
                                          << "7   ";
    QTest::newRow("inner blank") << "DD "
                                 << "DD";
}

void TestDatabaseLayer::paddedCodesCompareEqual()
{
    QFETCH(QString, stored);
    QFETCH(QString, searched);
    insert(stored);
    // With one row stored, equality must count it and inequality must not. A server that counted
    // the padding as part of the code would give 0 and 1 instead.
    QCOMPARE(count(QStringLiteral("C_COD = :cod"), searched), 1);
    QCOMPARE(count(QStringLiteral("C_COD <> :cod"), searched), 0);
    // A leading blank is part of the code.
    QCOMPARE(count(QStringLiteral("C_COD = :cod"), QLatin1Char(' ') + searched), 0);
    db::Query q(m_tdb.db(), QStringLiteral("SELECT C_COD FROM T_AMOSTRA"));
    q.exec();
    QVERIFY(q.next());
    // The server may hand the code back padded or not; trimmed() gives the same text in both
    // cases.
    QCOMPARE(q.trimmed(QStringLiteral("C_COD")), stored.trimmed());
}

void TestDatabaseLayer::rangesAndOrderAreByteOrder()
{
    // The codes go in out of order, so a correct result below cannot come from the order of
    // insertion.
    for (const QString& c : {QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("_"),
                             QStringLiteral("0"), QStringLiteral("00 "), QStringLiteral("Z")})
        insert(c);
    db::Query q(m_tdb.db(), QStringLiteral("SELECT C_COD FROM T_AMOSTRA ORDER BY C_COD"));
    q.exec();
    QStringList order;
    while (q.next())
        order << q.trimmed(QStringLiteral("C_COD"));
    // In byte order digits come before capitals, then the underscore, then small letters, so "a"
    // is last, where a language's own collation would put it before "B". "0" precedes "00" because
    // a text sorts before a longer one that begins with it.
    QCOMPARE(order, (QStringList{"0", "00", "B", "Z", "_", "a"}));

    db::Query r(m_tdb.db(),
                QStringLiteral("SELECT COUNT(*) AS N FROM T_AMOSTRA WHERE C_COD BETWEEN :de AND :ate"));
    // The padded lower bound still includes "00". "0" sorts below it, while "_" and "a" sort above
    // "Z".
    r.bind(QStringLiteral("de"), QStringLiteral("00  "))
        .bind(QStringLiteral("ate"), QStringLiteral("Z"))
        .exec();
    QVERIFY(r.next());
    QCOMPARE(r.integer(QStringLiteral("N")), 3); // "00", "B", "Z"
}

void TestDatabaseLayer::emptyTextAndNull()
{
    insert(QStringLiteral("1"), QString()); // a null QString is written as ''
    m_tdb.db().exec(QStringLiteral("INSERT INTO T_AMOSTRA (C_COD, C_DES) VALUES ('2', NULL)"));
    QCOMPARE(count(QStringLiteral("C_DES = '' AND C_COD = :cod"), QStringLiteral("1")), 1);
    db::Query q(m_tdb.db(),
                QStringLiteral("SELECT C_COD, C_DES, C_VAL, C_DAT, C_NUM FROM T_AMOSTRA ORDER BY C_COD"));
    q.exec();
    int rows = 0;
    while (q.next()) {
        ++rows;
        // Row 1 holds an empty text and zeros, row 2 nulls, and both must read the same: an empty
        // text, an invalid date, zero. Callers of these readers therefore cannot tell a null from
        // an empty value.
        QCOMPARE(q.trimmed(QStringLiteral("C_DES")), QString());
        QVERIFY(!q.date(QStringLiteral("C_DAT")).isValid());
        QCOMPARE(q.fixed(QStringLiteral("C_VAL")), Fixed());
        QCOMPARE(q.integer(QStringLiteral("C_NUM")), 0);
    }
    QCOMPARE(rows, 2);
    // Without COALESCE the null of row 2 would compare as unknown and the count would be 1.
    QCOMPARE(count(QStringLiteral("COALESCE(C_DES, '') = '' AND C_COD >= :cod"), QStringLiteral("1")), 2);
}

void TestDatabaseLayer::datesRoundTripAndCompare()
{
    const QList<QDate> dates{QDate(2024, 2, 29), QDate(2024, 10, 22), QDate(2025, 1, 1)};
    for (int i = 0; i < dates.size(); ++i) {
        db::Query q(m_tdb.db(), QStringLiteral("INSERT INTO T_AMOSTRA (C_COD, C_DAT) VALUES (:cod, :dat)"));
        q.bind(QStringLiteral("cod"), QString::number(i)).bind(QStringLiteral("dat"), dates[i]).exec();
    }
    // An invalid QDate must be stored as null, not as some first day; the count at the end of the
    // test looks for it with IS NULL.
    db::Query none(m_tdb.db(), QStringLiteral("INSERT INTO T_AMOSTRA (C_COD, C_DAT) VALUES ('9', :dat)"));
    none.bind(QStringLiteral("dat"), QDate()).exec();

    db::Query q(m_tdb.db(),
                QStringLiteral("SELECT C_COD, C_DAT FROM T_AMOSTRA WHERE C_DAT > :ini AND C_DAT <= :fim "
                               "ORDER BY C_DAT"));
    // The lower bound is exclusive and the upper one inclusive, so 29/02/2024 drops out and
    // 01/01/2025 stays. Compared as day-first text, "01/01/2025" would come before "29/02/2024"
    // and be missed. The row without a date fails both comparisons.
    q.bind(QStringLiteral("ini"), QDate(2024, 2, 29)).bind(QStringLiteral("fim"), QDate(2025, 1, 1)).exec();
    QList<QDate> got;
    while (q.next())
        got << q.date(QStringLiteral("C_DAT"));
    QCOMPARE(got, (QList<QDate>{QDate(2024, 10, 22), QDate(2025, 1, 1)}));
    QCOMPARE(count(QStringLiteral("C_DAT IS NULL AND C_COD = :cod"), QStringLiteral("9")), 1);
}

void TestDatabaseLayer::dayNumbersAreJulianDays_data()
{
    // The days sit where calendar arithmetic easily slips: 1900 is no leap year, being divisible
    // by 100, while 2000 is one, being divisible by 400.
    QTest::addColumn<QDate>("date");
    QTest::newRow("no date") << QDate();
    QTest::newRow("1900, no leap year") << QDate(1900, 3, 1);
    QTest::newRow("the epoch") << QDate(1970, 1, 1);
    QTest::newRow("eve of 2000") << QDate(1999, 12, 31);
    QTest::newRow("leap day 2000") << QDate(2000, 2, 29);
    QTest::newRow("end of 2026") << QDate(2026, 12, 31);
}

// The day numbers bulk reads take from the server are the days the program
// counts with.
void TestDatabaseLayer::dayNumbersAreJulianDays()
{
    QFETCH(QDate, date);
    db::Query ins(m_tdb.db(), QStringLiteral("INSERT INTO T_AMOSTRA (C_COD, C_DAT) VALUES ('1', :dat)"));
    ins.bind(QStringLiteral("dat"), date).exec();
    // No WHERE is needed, since init leaves the row just inserted as the only one. The dialect
    // writes the expression that turns the date column into a number on the server.
    db::Query q(m_tdb.db(), QStringLiteral("SELECT %1 AS N FROM T_AMOSTRA")
                                .arg(m_tdb.db().dialect().dayNumber(QStringLiteral("C_DAT"))));
    q.exec();
    QVERIFY(q.next());
    const QVariant n = q.value(QStringLiteral("N"));
    // A missing date must stay null. Day number zero would be a real day to the program.
    if (!date.isValid()) {
        QVERIFY(n.isNull());
        return;
    }
    QVERIFY(!n.isNull());
    // Both sides count Julian days: 01/01/1970 is 2440588.
    QCOMPARE(n.toLongLong(), date.toJulianDay());
}

void TestDatabaseLayer::fixedRoundTripAndIncrements()
{
    db::Query ins(m_tdb.db(), QStringLiteral("INSERT INTO T_AMOSTRA (C_COD, C_VAL) VALUES ('1', :val)"));
    ins.bind(QStringLiteral("val"), Fixed::parse(QStringLiteral("12345678901.2345"))).exec();
    // The addition happens on the server, inside the dialect's decimal expression, so the program
    // never reads the value between steps.
    db::Query upd(m_tdb.db(), QStringLiteral("UPDATE T_AMOSTRA SET C_VAL = %1 WHERE C_COD = :cod")
                                  .arg(m_tdb.db().dialect().decimal(QStringLiteral("C_VAL + :km"))));
    db::Transaction tx(m_tdb.db());
    // 500 steps of 0.0001 add 0.05, taking 12345678901.2345 to 12345678901.2845; the -0.1
    // afterwards leaves 12345678901.1845. A step rounded to fewer than four decimals would add
    // nothing or too much.
    for (int i = 0; i < 500; ++i) {
        upd.bind(QStringLiteral("km"), Fixed::parse(QStringLiteral("0.0001")))
            .bind(QStringLiteral("cod"), "1");
        upd.exec();
        QCOMPARE(upd.rowsAffected(), 1);
    }
    upd.bind(QStringLiteral("km"), Fixed::parse(QStringLiteral("-0.1")))
        .bind(QStringLiteral("cod"), "1")
        .exec();
    tx.commit();
    // The WHERE makes the server compare the stored value for equality, so a small drift gives no
    // row at all, even if it would vanish when the value is formatted.
    db::Query q(m_tdb.db(), QStringLiteral("SELECT C_VAL FROM T_AMOSTRA WHERE C_VAL = :val"));
    q.bind(QStringLiteral("val"), Fixed::parse(QStringLiteral("12345678901.1845"))).exec();
    QVERIFY(q.next());
    QCOMPARE(q.fixed(QStringLiteral("C_VAL")).toString(), QStringLiteral("12345678901.1845"));
}

void TestDatabaseLayer::failedStatementLeavesNothing()
{
    bool thrown = false;
    try {
        // Declared inside the try, the transaction is destroyed as the exception leaves the block,
        // before the handler runs. Not having been committed, it takes both inserted rows with it.
        db::Transaction tx(m_tdb.db());
        insert(QStringLiteral("1"));
        insert(QStringLiteral("2"));
        // The table does not exist, so this throws and the commit below is not reached.
        m_tdb.db().exec(QStringLiteral("INSERT INTO T_NAO_EXISTE VALUES (1)"));
        tx.commit();
    } catch (const db::Error& e) {
        thrown = !e.message().isEmpty();
    }
    QVERIFY(thrown);
    QVERIFY(!m_tdb.db().inTransaction());
    // The codes used here are digits, which sort from "0" upwards, so this condition counts the
    // whole table while still giving count() the :cod it needs.
    QCOMPARE(count(QStringLiteral("C_COD >= :cod"), QStringLiteral("0")), 0);
    // The connection is usable again and a committed transaction stays.
    db::Transaction tx(m_tdb.db());
    insert(QStringLiteral("3"));
    tx.commit();
    QCOMPARE(count(QStringLiteral("C_COD = :cod"), QStringLiteral("3")), 1);
}

void TestDatabaseLayer::refusedStatementIsNoLostConnection()
{
    m_tdb.db().exec(QStringLiteral("CREATE TABLE T_CHAVE (K_COD %1 PRIMARY KEY)")
                        .arg(m_tdb.db().dialect().columnType(ColumnType::Char, 3)));
    db::Query add(m_tdb.db(), QStringLiteral("INSERT INTO T_CHAVE (K_COD) VALUES (:cod)"));
    add.bind(QStringLiteral("cod"), "1").exec();
    QString told;
    try {
        // The primary key refuses the second "1". The session stays healthy, so the message must
        // not say that the connection was lost.
        add.bind(QStringLiteral("cod"), "1").exec();
    } catch (const db::Error& e) {
        told = e.message();
    }
    // The user reads the server's refusal, not a connection that never broke.
    QVERIFY2(!told.isEmpty(), "a repeated key must be refused");
    QVERIFY2(!told.startsWith(QStringLiteral("Conexão com o banco de dados perdida")), qPrintable(told));
    // The same query object must accept new values after a refusal, without being built again.
    add.bind(QStringLiteral("cod"), "2").exec();
    db::Query n(m_tdb.db(), QStringLiteral("SELECT COUNT(*) AS N FROM T_CHAVE"));
    n.exec();
    QVERIFY(n.next());
    QCOMPARE(n.integer(QStringLiteral("N")), 2);
    // The result is closed before the table is dropped, because a read still open can keep the
    // table in use and make DROP TABLE fail.
    n.close();
    m_tdb.db().exec(QStringLiteral("DROP TABLE T_CHAVE"));
}

void TestDatabaseLayer::rowsAffectedAndRepeatedParameter()
{
    insert(QStringLiteral("1"), QStringLiteral("X"));
    insert(QStringLiteral("2"), QStringLiteral("Y"));
    insert(QStringLiteral("3"), QStringLiteral("X"));
    db::Query q(m_tdb.db(), QStringLiteral("UPDATE T_AMOSTRA SET C_NUM = 5 WHERE C_DES = :d OR C_COD = :d"));
    // One bind fills both places of :d. "X" matches the description of rows 1 and 3 and no code,
    // so two rows change.
    q.bind(QStringLiteral("d"), QStringLiteral("X")).exec();
    QCOMPARE(q.rowsAffected(), 2);
    // Rebinding replaces both places again, and an update that matches nothing reports 0 rows
    // instead of raising an error.
    q.bind(QStringLiteral("d"), QStringLiteral("none")).exec();
    QCOMPARE(q.rowsAffected(), 0);
}

void TestDatabaseLayer::unknownParameterIsRefused()
{
    db::Query q(m_tdb.db(), QStringLiteral("SELECT C_COD FROM T_AMOSTRA WHERE C_COD = :cod"));
    // The unknown name is refused by bind itself, before the statement is run.
    QVERIFY_THROWS_EXCEPTION(db::Error, q.bind(QStringLiteral("outro"), QStringLiteral("1")));
    // Building and running the query are one expression here, so the check holds whether the bad
    // SQL is refused when prepared or when run.
    QVERIFY_THROWS_EXCEPTION(db::Error, db::Query(m_tdb.db(), QStringLiteral("SELECT FROM WHERE")).exec());
}

// Statements the server keeps prepared in this session that name the table.
int TestDatabaseLayer::preparedInSession(const QString& table)
{
    // Bound, so that this statement's own text does not name the table.
    db::Query q(m_tdb.db(),
                QStringLiteral("SELECT COUNT(*) AS N FROM pg_prepared_statements WHERE statement LIKE :t"));
    // The view belongs to PostgreSQL and lists the asking session only, so callers check the
    // server first and the question goes through the shared connection. In LIKE the underscore of
    // a table name matches one character of whatever kind, itself included.
    q.bind(QStringLiteral("t"), QLatin1Char('%') + table + QLatin1Char('%')).exec();
    return q.next() ? q.integer(QStringLiteral("N")) : -1;
}

// Ends the shared connection's session from a second connection, so m_tdb.db() learns of it only
// at its next statement. A failed check here marks the test as failed but returns from this helper
// alone, and the calling test goes on.
void TestDatabaseLayer::terminateSession()
{
    db::Database killer;
    QString error;
    QVERIFY2(killer.open(m_tdb.settings(), &error), qPrintable(error));
    QVERIFY(testing::terminateSession(m_tdb.db(), killer));
}

void TestDatabaseLayer::failedStatementIsNotKeptPrepared()
{
    const bool postgres = testing::server() == QLatin1String("postgres");
    m_tdb.db().exec(QStringLiteral("CREATE TABLE T_UNICO (U_COD %1 PRIMARY KEY)")
                        .arg(m_tdb.db().dialect().columnType(ColumnType::Char, 3)));
    db::Query add(m_tdb.db(), QStringLiteral("INSERT INTO T_UNICO (U_COD) VALUES (:cod)"));
    add.bind(QStringLiteral("cod"), "1").exec();
    // After a successful run the statement stays prepared for as long as its query lives, ready
    // for the next values.
    if (postgres)
        QCOMPARE(preparedInSession(QStringLiteral("T_UNICO")), 1);
    // The repeated key makes the run fail, and the count of 0 that follows shows the layer let the
    // server's copy go. The next run has to prepare it again.
    QVERIFY_THROWS_EXCEPTION(db::Error, add.bind(QStringLiteral("cod"), "1").exec());
    if (postgres)
        QCOMPARE(preparedInSession(QStringLiteral("T_UNICO")), 0);
    // The same statement runs again with the next values.
    add.bind(QStringLiteral("cod"), "2").exec();
    QCOMPARE(add.rowsAffected(), 1);

    // A failed transaction takes nothing but its end: its statement is freed after it.
    db::Query again(m_tdb.db(), QStringLiteral("INSERT INTO T_UNICO (U_COD) VALUES (:cod)"));
    {
        // PostgreSQL refuses further commands in a transaction after an error until it is rolled
        // back. The failed statement can therefore be freed only once this block has ended the
        // transaction, which is why the count is taken after it.
        db::Transaction tx(m_tdb.db());
        again.bind(QStringLiteral("cod"), "3").exec();
        QVERIFY_THROWS_EXCEPTION(db::Error, again.bind(QStringLiteral("cod"), "2").exec());
    }
    if (postgres)
        QCOMPARE(preparedInSession(QStringLiteral("T_UNICO")), 1); // add's only
    db::Query n(m_tdb.db(), QStringLiteral("SELECT COUNT(*) AS N FROM T_UNICO"));
    n.exec();
    QVERIFY(n.next());
    // Codes 1 and 2 remain. Code 3 was accepted, but inside the transaction that was not
    // committed.
    QCOMPARE(n.integer(QStringLiteral("N")), 2);
    n.close();
    m_tdb.db().exec(QStringLiteral("DROP TABLE T_UNICO"));
}

void TestDatabaseLayer::heldStatementIsPreparedOnceAndLetGo()
{
    const bool postgres = testing::server() == QLatin1String("postgres");
    for (const char* code : {"1", "2", "3"})
        insert(QLatin1String(code));
    const QString sql = QStringLiteral("SELECT C_COD FROM T_AMOSTRA WHERE C_COD >= :cod ORDER BY C_COD");
    // Reads one row and leaves the result open, as a caller does that needs only the first match.
    // An empty text means no row was found.
    const auto firstFrom = [&](db::Query& q, const char* from) {
        q.bind(QStringLiteral("cod"), from).exec();
        return q.next() ? q.trimmed(QStringLiteral("C_COD")) : QString();
    };
    db::Query* kept = nullptr;
    for (const char* from : {"1", "2", "3"}) {
        // Each call leaves after the first row.
        db::HeldQuery q = m_tdb.db().held(sql);
        QCOMPARE(firstFrom(*q, from), QLatin1String(from));
        // The address of the query shows whether the same object came back. On the first turn
        // there is nothing to compare it with.
        if (kept)
            QCOMPARE(&*q, kept); // the same statement, not prepared again
        kept = &*q;
    }
    // Three calls left one prepared statement. The inserts above name the table too, but theirs
    // went away with their queries.
    if (postgres)
        QCOMPARE(preparedInSession(QStringLiteral("T_AMOSTRA")), 1);
    {
        // While one call holds it, another gets a statement of its own, freed after it.
        // (A server connection reads one result at a time: the outer one is
        // closed before the inner one runs.)
        db::HeldQuery outer = m_tdb.db().held(sql);
        QCOMPARE(&*outer, kept);
        QCOMPARE(firstFrom(*outer, "1"), QStringLiteral("1"));
        outer->close();
        {
            db::HeldQuery inner = m_tdb.db().held(sql);
            // The outer call has closed its result but still holds the statement, so lending it
            // again would let the inner call overwrite the outer one's values.
            QVERIFY(&*inner != kept);
            QCOMPARE(firstFrom(*inner, "2"), QStringLiteral("2"));
        }
        // The outer statement still works after the inner one has come and gone, and takes a new
        // value.
        QCOMPARE(firstFrom(*outer, "3"), QStringLiteral("3"));
    }
    // Back to one: the extra statement made for the inner call was not kept.
    if (postgres)
        QCOMPARE(preparedInSession(QStringLiteral("T_AMOSTRA")), 1);

    // Left before its last row, the statement holds no view of the rows as they
    // were: what another workstation writes next is seen.
    {
        db::HeldQuery q = m_tdb.db().held(sql);
        QCOMPARE(firstFrom(*q, "1"), QStringLiteral("1"));
    }
    {
        // A separate connection plays the other workstation. Its insert must succeed and be
        // counted although the held statement stopped at its first row.
        db::Database other;
        QString error;
        QVERIFY2(other.open(m_tdb.settings(), &error), qPrintable(error));
        db::Query add(other, QStringLiteral("INSERT INTO T_AMOSTRA (C_COD, C_NUM) VALUES ('4', 0)"));
        add.exec();
    }
    QCOMPARE(count(QStringLiteral("C_COD >= :cod"), QStringLiteral("1")), 4);

    // A connection closed and opened again prepares it again.
    m_tdb.db().close();
    QString error;
    QVERIFY2(m_tdb.db().open(m_tdb.settings(), &error), qPrintable(error));
    // The text is the same as before the close, but the earlier prepared statement ended with its
    // session. Finding "4" shows that the new one runs and sees the other workstation's row.
    db::HeldQuery again = m_tdb.db().held(sql);
    QCOMPARE(firstFrom(*again, "4"), QStringLiteral("4"));
}

void TestDatabaseLayer::lostConnectionIsToldThenReopened()
{
    if (testing::server() != QLatin1String("postgres"))
        QSKIP("an embedded database has no session to lose");
    insert(QStringLiteral("1"));
    // Prepared in the session that is lost, run in the next one.
    db::Query kept(m_tdb.db(), QStringLiteral("SELECT COUNT(*) AS N FROM T_AMOSTRA WHERE C_COD >= :cod"));
    kept.bind(QStringLiteral("cod"), "0").exec();
    terminateSession();

    QString told;
    try {
        // The first statement after the loss is reported as failed and is not quietly repeated in
        // a new session; the count for code "2" further down confirms that it wrote nothing.
        insert(QStringLiteral("2"));
    } catch (const db::Error& e) {
        told = e.message();
    }
    const QString start = QStringLiteral("Conexão com o banco de dados perdida: ");
    QVERIFY2(told.startsWith(start), qPrintable(told));
    QVERIFY2(told.size() > start.size() + 5, qPrintable(told)); // the server's reason follows

    // The next statement reopens the connection with the same settings.
    insert(QStringLiteral("3"));
    QVERIFY(m_tdb.db().isOpen());
    // Nothing is bound again: the value "0" given before the loss is still used when the statement
    // runs in the new session.
    kept.exec();
    QVERIFY(kept.next());
    // Rows 1 and 3. The insert of "2" was the one that met the lost connection.
    QCOMPARE(kept.integer(QStringLiteral("N")), 2);
    QCOMPARE(count(QStringLiteral("C_COD = :cod"), QStringLiteral("2")), 0);
    // The session settings were sent again: dates read day first.
    db::Query date(m_tdb.db(), QStringLiteral("SELECT CAST('02/01/2024' AS DATE) AS D"));
    date.exec();
    QVERIFY(date.next());
    QCOMPARE(date.date(QStringLiteral("D")), QDate(2024, 1, 2));
}

void TestDatabaseLayer::lostConnectionInTransactionWritesNothing()
{
    if (testing::server() != QLatin1String("postgres"))
        QSKIP("an embedded database has no session to lose");
    const QString start = QStringLiteral("Conexão com o banco de dados perdida");
    {
        db::Transaction tx(m_tdb.db());
        insert(QStringLiteral("1"));
        terminateSession();
        // Two attempts are needed. The first meets the dead session; the second would succeed if
        // the layer reopened the connection here, and "3" would then be written outside the
        // transaction it belonged to.
        for (const QString& code : {QStringLiteral("2"), QStringLiteral("3")}) {
            QString told;
            try {
                insert(code);
            } catch (const db::Error& e) {
                told = e.message();
            }
            // No statement of the broken transaction runs in a new session.
            QVERIFY2(told.startsWith(start), qPrintable(told));
        }
        // The commit must fail too, or the caller would believe that the first insert was saved.
        QVERIFY_THROWS_EXCEPTION(db::Error, tx.commit());
    }
    QVERIFY(!m_tdb.db().inTransaction());
    // The server rolled back the work of the session it ended, so code 1 is gone as well.
    QCOMPARE(count(QStringLiteral("C_COD >= :cod"), QStringLiteral("0")), 0);
    // Once the broken transaction object is destroyed, the connection may be opened again and a
    // new transaction works normally.
    db::Transaction tx(m_tdb.db());
    insert(QStringLiteral("4"));
    tx.commit();
    QCOMPARE(count(QStringLiteral("C_COD = :cod"), QStringLiteral("4")), 1);
}

// While open the embedded database keeps its log beside it; closed, the log is
// back in the file and the file is all there is to copy.
void TestDatabaseLayer::embeddedFileIsOneFileWhenClosed()
{
    if (testing::server() != QLatin1String("sqlite"))
        QSKIP("only the embedded database is a file");
    // A directory of its own lets the listing below show exactly which files the database leaves
    // behind. It is deleted with this object.
    QTemporaryDir dir;
    db::ConnectionSettings s;
    s.database = dir.filePath(QStringLiteral("frota.db"));
    {
        db::Database first;
        QVERIFY(first.open(s));
        db::Query mode(first, QStringLiteral("PRAGMA journal_mode"));
        mode.exec();
        QVERIFY(mode.next());
        QCOMPARE(mode.text(QStringLiteral("journal_mode")), QStringLiteral("wal"));
        mode.close();
        first.exec(QStringLiteral("CREATE TABLE T_UM (U_COD TEXT)"));
        db::Database second;
        QVERIFY(second.open(s));
        second.exec(QStringLiteral("INSERT INTO T_UM VALUES ('A')"));
        // SQLite folds the log back and deletes it when the last connection closes. The first one
        // is still open, so the -wal file must still exist after this.
        second.close();
        // The other session still works in the log.
        QVERIFY(QFile::exists(s.database + QStringLiteral("-wal")));
        // The reader is left on its first row while the same session writes 'B' and then closes.
        // Objects are destroyed in reverse order, so the reader goes before the connection it
        // uses.
        db::Query reader(first, QStringLiteral("SELECT U_COD FROM T_UM"));
        reader.exec();
        QVERIFY(reader.next());
        first.exec(QStringLiteral("INSERT INTO T_UM VALUES ('B')"));
    }
    // Both connections are closed by now, so neither the log nor the shared memory file that
    // SQLite keeps beside it may remain.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("frota.db")});
    // The file alone holds every row.
    QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copia"));
    // The file is opened through Qt directly, without the layer, as a program given only this copy
    // would read it.
    copy.setDatabaseName(s.database);
    QVERIFY(copy.open());
    QSqlQuery rows(copy);
    QVERIFY(rows.exec(QStringLiteral("SELECT COUNT(*) FROM T_UM")));
    QVERIFY(rows.next());
    QCOMPARE(rows.value(0).toInt(), 2);
    rows.finish();
    copy.close();
    // The handle has to let go of the connection before removeDatabase, which warns when a
    // connection is still in use.
    copy = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("copia"));
}

// A table of 300 codes in 10 groups, with an index on the group.
void TestDatabaseLayer::createCodes(db::Database& db, const QString& table)
{
    const db::Dialect& d = db.dialect();
    db.exec(QStringLiteral("CREATE TABLE %1 (E_COD %2, E_GRP %3)")
                .arg(table, d.columnType(ColumnType::Char, 7), d.columnType(ColumnType::Char, 3)));
    db.exec(QStringLiteral("CREATE INDEX %1_GRP ON %1 (E_GRP)").arg(table));
    // The server generates the rows in one statement. The remainder by 10 gives groups "0" to "9"
    // of 30 codes each. The blank after the percent sign matters: arg() would read %10 as a place
    // marker.
    db.exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                       "INSERT INTO %1 (E_COD, E_GRP) SELECT CAST(i AS TEXT), CAST(i % 10 AS TEXT) FROM n")
            .arg(table));
}

void TestDatabaseLayer::keepsStatisticsOfNamedTables()
{
    db::Database& db = m_tdb.db();
    createCodes(db, QStringLiteral("T_NOMEADA"));
    // Checked first, so that finding the table afterwards is due to keepStatistics and not to its
    // creation or filling.
    QVERIFY(!testing::analyzedTables(db).contains(QStringLiteral("T_NOMEADA")));
    db.keepStatistics({QStringLiteral("T_NOMEADA")});
    QVERIFY(testing::analyzedTables(db).contains(QStringLiteral("T_NOMEADA")));
}

// Users never analyze an embedded database: the program does, sampling only
// the tables the session read, when it closes.
void TestDatabaseLayer::sessionEndKeepsStatisticsOfTablesRead()
{
    if (testing::server() != QLatin1String("sqlite"))
        QSKIP("the server keeps its statistics itself");
    // The statistics are gathered as a session closes, so the test closes a second one and looks
    // at the result through the shared connection, which stays open.
    db::Database other;
    QString error;
    QVERIFY2(other.open(m_tdb.settings(), &error), qPrintable(error));
    createCodes(other, QStringLiteral("T_LIDA"));
    createCodes(other, QStringLiteral("T_NAO_LIDA"));
    // Both tables are made the same way in the same session, and only this one is read. That read
    // is the one difference that can explain the outcome.
    db::Query q(other, QStringLiteral("SELECT COUNT(*) AS N FROM T_LIDA WHERE E_GRP = :g"));
    q.bind(QStringLiteral("g"), QStringLiteral("3")).exec();
    QVERIFY(q.next());
    // Group 3 holds 3, 13, 23 and so on up to 293, which makes 30 codes.
    QCOMPARE(q.integer(QStringLiteral("N")), 30);
    const QStringList before = testing::analyzedTables(m_tdb.db());
    QVERIFY(!before.contains(QStringLiteral("T_LIDA")));
    other.close();
    const QStringList after = testing::analyzedTables(m_tdb.db());
    QVERIFY2(after.contains(QStringLiteral("T_LIDA")), qPrintable(after.join(u',')));
    QVERIFY(!after.contains(QStringLiteral("T_NAO_LIDA")));
}

// How the server's failures are told: those that end the session say the
// connection was lost (and the next statement reopens it), the others are the
// server's refusal of the statement.
void TestDatabaseLayer::lostSessionCodes_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("said"); // what the user reads of a lost session; empty: not lost
    const int statement = int(QSqlError::StatementError);
    const QString ended =
        QStringLiteral("a sessão foi encerrada pelo servidor de dados ou pelo seu administrador.");
    const QString cut = QStringLiteral("a comunicação com o servidor de dados foi interrompida.");
    QTest::newRow("ended by the administrator") << "57P01" << statement << ended;
    QTest::newRow("ended by a crash of the server") << "57P02" << statement << ended;
    QTest::newRow("server starting or stopping") << "57P03" << statement << ended;
    QTest::newRow("connection failure") << "08006" << statement << cut;
    // There is no code here, so the loss must be recognised from the driver's error type alone.
    QTest::newRow("driver's connection error") << "" << int(QSqlError::ConnectionError) << cut;
    // This code begins with 57 like the first three, yet the session survives. The first two
    // characters are therefore not enough to judge by.
    QTest::newRow("statement cancelled") << "57014" << statement << QString();
    QTest::newRow("repeated key") << "23505" << statement << QString();
    QTest::newRow("deadlock") << "40P01" << statement << QString();
    QTest::newRow("no reason code") << "" << statement << QString();
}

void TestDatabaseLayer::lostSessionCodes()
{
    QFETCH(QString, state);
    QFETCH(int, type);
    QFETCH(QString, said);
    const QString text = QStringLiteral("FATAL:  a razão do servidor (%1)").arg(state);
    // The error is made by hand and passed to failure(), which builds the message, so these cases
    // need no session to be really ended.
    const db::Error e = m_tdb.db().failure(
        QSqlError(QStringLiteral("QPSQL: Unable to get result"), text, QSqlError::ErrorType(type), state),
        QStringLiteral("SELECT 1"));
    // A database file has no session to lose. The server's own line (without
    // the driver's empty brackets of no code) stands apart, under what
    // happened in the user's words.
    const QString server = state.isEmpty() ? QStringLiteral("FATAL:  a razão do servidor") : text;
    // On the server a loss gives two lines, the user's words and then the server's. simplified()
    // turns the two blanks after "FATAL:" into one, as the second line is expected to show them;
    // in the other cases the text keeps both blanks.
    if (!said.isEmpty() && testing::server() == QLatin1String("postgres"))
        QCOMPARE(e.message(),
                 QStringLiteral("Conexão com o banco de dados perdida: %1\nMensagem do servidor: %2")
                     .arg(said, server.simplified()));
    else
        QCOMPARE(e.message(), server);
    // Lost or not, the next statement runs.
    QCOMPARE(count(QStringLiteral("C_COD >= :cod"), QStringLiteral("0")), 0);
}

// The administrator ends the session while a statement runs: the server says
// so in its own words (57P01), and the user reads it as a lost connection.
void TestDatabaseLayer::sessionEndedWhileRunningIsLost()
{
    if (testing::server() != QLatin1String("postgres"))
        QSKIP("an embedded database has no session to end");
    // Asked before the thread starts, because the connection will then be busy with the sleeping
    // statement and cannot answer.
    const int backend = testing::backendOf(m_tdb.db());
    std::atomic<bool> ended{false};
    // The thread opens its own connection, since Qt ties a connection to the thread that made it.
    // The settings are copied into the lambda, and the atomic flag is shared with the main thread.
    std::thread admin([&, settings = m_tdb.settings()] {
        db::Database killer;
        if (!killer.open(settings))
            return;
        // An exception leaving a thread's function would end the whole program. It is swallowed
        // here, and the flag left false fails the test after the join.
        try {
            for (int i = 0; i < 5000 && !ended; ++i) {
                // Waits until the server reports the session inside pg_sleep, so the end falls in
                // the middle of the statement and not before it. At 2 ms or more a turn, 5000
                // turns allow at least 10 s.
                db::Query look(killer, QStringLiteral("SELECT 1 AS X FROM pg_stat_activity WHERE pid = :pid "
                                                      "AND wait_event = 'PgSleep'"));
                if (look.bind(QStringLiteral("pid"), backend).exec().next()) {
                    // Given a time in milliseconds, pg_terminate_backend waits for the process to
                    // go and returns true only when it has, so the flag means ended and not merely
                    // asked to end.
                    db::Query kill(killer,
                                   QStringLiteral("SELECT pg_terminate_backend(:pid, 10000) AS GONE"));
                    ended = kill.bind(QStringLiteral("pid"), backend).exec().next() &&
                            kill.value(QStringLiteral("GONE")).toBool();
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        } catch (const db::Error&) {
        }
    });
    QString told;
    try {
        db::Query(m_tdb.db(), QStringLiteral("SELECT pg_sleep(20) AS X")).exec();
    } catch (const db::Error& e) {
        told = e.message();
    }
    // Joined before the first check: a failed QVERIFY returns from the test, and destroying a
    // thread not yet joined ends the program.
    admin.join();
    QVERIFY(ended);
    // What happened comes first, in Portuguese; the server's English line
    // and its code only on a line of their own.
    const QStringList lines = told.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("Conexão com o banco de dados perdida: a sessão foi encerrada pelo "
                                      "servidor de dados ou pelo seu administrador."));
    QVERIFY2(lines[1].startsWith(QStringLiteral("Mensagem do servidor: ")) && lines[1].contains("57P01"),
             qPrintable(told));
    QCOMPARE(count(QStringLiteral("C_COD >= :cod"), QStringLiteral("0")), 0);
}

// `rows` rows in T_AMOSTRA, C_NUM numbering them from 1.
void TestDatabaseLayer::fill(int rows)
{
    // Adding 1000000 gives each code seven digits, the width of the column, so text order and
    // number order agree. One recursive statement makes the rows on the server, which keeps 300000
    // of them affordable.
    db::Query q(m_tdb.db(),
                QStringLiteral("WITH RECURSIVE N (I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N "
                               "WHERE I < :n) INSERT INTO T_AMOSTRA (C_COD, C_DES, C_VAL, C_NUM) "
                               "SELECT CAST(1000000 + I AS VARCHAR(7)), 'DESCRICAO DA AMOSTRA', 0, I "
                               "FROM N"));
    q.bind(QStringLiteral("n"), rows).exec();
}

// Rows that stop coming because the read failed are no end of the rows: the
// reader gets the failure, never a shorter result. On the server the session
// is ended after the first row, with most rows still to come (more than the
// connection's buffers hold); the embedded database is interrupted.
void TestDatabaseLayer::failedReadIsAnError()
{
    const bool postgres = testing::server() == QLatin1String("postgres");
    const int rows = postgres ? 300000 : 1000;
    fill(rows);
    db::Database killer;
    QString error;
    QVERIFY2(killer.open(m_tdb.settings(), &error), qPrintable(error));
    // The process number must be known before the read starts, as the connection is busy with the
    // result from then on.
    const int backend = postgres ? testing::backendOf(m_tdb.db()) : 0;
    bool ended = false;
    int read = 0;
    QString told;
    {
        // Present only for the embedded database. The text it is given occurs in the read below
        // and not in the final count, and it is gone by then in any case, since it lives in this
        // block.
        std::optional<testing::ReadFault> fault;
        if (!postgres)
            fault.emplace(m_tdb.db(), m_tdb.settings(), QStringLiteral("FROM T_AMOSTRA ORDER"));
        try {
            db::Query q(m_tdb.db(),
                        QStringLiteral("SELECT C_COD, C_DES, C_NUM FROM T_AMOSTRA ORDER BY C_NUM"));
            q.exec();
            while (q.next()) {
                // The session is ended from the other connection while the loop is on its first
                // row. Rows already on their way may still arrive, so the number read is not
                // fixed.
                if (++read == 1 && postgres) {
                    db::Query kill(killer,
                                   QStringLiteral("SELECT pg_terminate_backend(:pid, 10000) AS GONE"));
                    ended = kill.bind(QStringLiteral("pid"), backend).exec().next() &&
                            kill.value(QStringLiteral("GONE")).toBool();
                }
            }
        } catch (const db::Error& e) {
            told = e.message();
        }
        QVERIFY(postgres ? ended : fault->happened());
    }
    // Some rows must have been read, and not all of them; otherwise the failure would have come
    // before the first row or after the last and proved nothing about a broken read.
    QVERIFY2(read > 0 && read < rows, qPrintable(QString::number(read)));
    QVERIFY2(!told.isEmpty(), "the rows ended without a word");
    if (postgres)
        QVERIFY2(told.startsWith(QStringLiteral("Conexão com o banco de dados perdida")), qPrintable(told));
    // The next statement reads them all.
    QCOMPARE(count(QStringLiteral("C_COD >= :cod"), QStringLiteral("0")), rows);
}

// A second session on the test database whose statements are given up after
// 2 s without an answer; the driver's words when it cannot open.
QString TestDatabaseLayer::openWithShortAnswerBound(db::Database& session)
{
    db::ConnectionSettings settings = m_tdb.settings();
    settings.answerTimeout = 2;
    QString error;
    // Callers take an empty text as success, so a failure without words gets words here.
    if (!session.open(settings, &error) && error.isEmpty())
        error = QStringLiteral("the session did not open");
    return error;
}

// A server that stops answering in the middle of a session (its process
// stopped): the statement is given up after the bound, the user told, and
// the next statement opens a new session.
void TestDatabaseLayer::unansweredStatementIsGivenUp()
{
    if (testing::server() != QLatin1String("postgres"))
        QSKIP("an embedded database has no server to stop answering");
    db::Database slow;
    const QString error = openWithShortAnswerBound(slow);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    testing::StoppedBackend stopped;
    if (!stopped.stop(testing::backendOf(slow)))
        QSKIP("the server's process cannot be stopped from this test");
    // Without a bound the statement would wait for ever; the server goes on
    // after 30 s at the most.
    std::atomic<bool> answered{false};
    // Lets the server process go on after 300 waits of 100 ms, so the test ends even if the bound
    // does not work. Setting the flag stops the wait earlier.
    std::thread valve([&] {
        for (int i = 0; i < 300 && !answered; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stopped.resume();
    });
    QElapsedTimer clock;
    clock.start();
    QString told;
    try {
        db::Query(slow, QStringLiteral("SELECT COUNT(*) AS N FROM T_AMOSTRA")).exec();
    } catch (const db::Error& e) {
        told = e.message();
    }
    // Taken before the join, so the time the other thread needs to notice the flag is not counted.
    const qint64 waited = clock.elapsed();
    // Set before the join, which would otherwise last until the 30 s are over.
    answered = true;
    valve.join();
    QCOMPARE(told,
             QStringLiteral("Conexão com o banco de dados perdida: O servidor de dados não respondeu em 2 "
                            "segundos; a instrução foi cancelada."));
    // At least the 2 s of the bound, and well under the 30 s after which the server goes on. A
    // longer wait would mean that the server's answer, not the bound, ended it.
    QVERIFY2(waited >= 2000 && waited < 15000, qPrintable(QString::number(waited)));
    // The same Database object is used again without a call to open(), so the layer itself must
    // replace the session given up.
    db::Query again(slow, QStringLiteral("SELECT COUNT(*) AS N FROM T_AMOSTRA"));
    QVERIFY(again.exec().next());
    QCOMPARE(again.integer(QStringLiteral("N")), 0);
}

// Given up inside a transaction, the statement and those before it are
// never committed, and the session of the transaction is not used again.
void TestDatabaseLayer::unansweredTransactionWritesNothing()
{
    if (testing::server() != QLatin1String("postgres"))
        QSKIP("an embedded database has no server to stop answering");
    db::Database slow;
    const QString error = openWithShortAnswerBound(slow);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const int backend = testing::backendOf(slow);
    QString told;
    {
        // Stopped and resumed once as a trial, before the thread exists, because QSKIP returns at
        // once and would leave a running thread behind.
        testing::StoppedBackend stopped;
        if (!stopped.stop(backend))
            QSKIP("the server's process cannot be stopped from this test");
        stopped.resume();
        bool stoppedInside = false;
        std::atomic<bool> answered{false};
        std::thread valve([&] {
            for (int i = 0; i < 300 && !answered; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            stopped.resume();
        });
        try {
            db::Transaction tx(slow);
            db::Query add(slow,
                          QStringLiteral("INSERT INTO T_AMOSTRA (C_COD, C_VAL, C_NUM) VALUES (:cod, 0, 0)"));
            add.bind(QStringLiteral("cod"), "1").exec();
            // Stopped between the two inserts: the first has been answered and the second waits
            // for a reply that does not come in time. The result is only noted here and checked
            // after the join, since returning now would leave the thread running.
            stoppedInside = stopped.stop(backend);
            add.bind(QStringLiteral("cod"), "2").exec();
            tx.commit();
        } catch (const db::Error& e) {
            told = e.message();
        }
        answered = true;
        valve.join();
        QVERIFY(stoppedInside);
        QVERIFY(!slow.inTransaction());
    }
    QVERIFY2(told.startsWith(QStringLiteral("Conexão com o banco de dados perdida: O servidor de dados não "
                                            "respondeu em 2 segundos")),
             qPrintable(told));
    // Once going again the server process finds its client gone and ends
    // the transaction.
    for (int i = 0; i < 100; ++i) {
        db::Query q(m_tdb.db(),
                    QStringLiteral("SELECT COUNT(*) AS N FROM pg_stat_activity WHERE pid = :pid"));
        if (q.bind(QStringLiteral("pid"), backend).exec().next() && q.integer(QStringLiteral("N")) == 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    QCOMPARE(count(QStringLiteral("C_COD >= :cod"), QStringLiteral("0")), 0);
    db::Query add(slow, QStringLiteral("INSERT INTO T_AMOSTRA (C_COD, C_VAL, C_NUM) VALUES (:cod, 0, 0)"));
    add.bind(QStringLiteral("cod"), "3").exec();
    // The insert went through the reopened session and is counted through the other connection, so
    // it was really committed and the given up transaction is no longer attached to it.
    QCOMPARE(count(QStringLiteral("C_COD >= :cod"), QStringLiteral("0")), 1);
}

void TestDatabaseLayer::lockHeldElsewhereIsToldApart_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("waiting");
    // Both sides run the same update on row '1'. The second has to wait for the first transaction
    // to end before it may change the row.
    const QString row = QStringLiteral("UPDATE T_AMOSTRA SET C_DES = :des WHERE C_COD = '1'");
    // The name is hashed to the number that identifies the lock, so two sessions meet only if they
    // bind the same text. The lock lasts until the end of the transaction that took it.
    const QString named = QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(:des)) AS X");
    QTest::newRow("a row another workstation changes") << row << row;
    // How an integration waits for an audit under way.
    QTest::newRow("a named lock another workstation holds") << named << named;
    // This mode conflicts with the lock an INSERT needs, though plain reads still pass.
    QTest::newRow("a table another workstation locks")
        << QStringLiteral("LOCK TABLE T_AMOSTRA IN EXCLUSIVE MODE")
        << QStringLiteral("INSERT INTO T_AMOSTRA (C_COD, C_DES, C_VAL, C_NUM) VALUES ('2', :des, 0, 0)");
}

// A statement that waits for what another workstation holds is given up at
// the bound like one the server does not answer, but the user is told that
// the data are in use and what to do; the session stays and the next
// statement runs once the other workstation is done.
void TestDatabaseLayer::lockHeldElsewhereIsToldApart()
{
    if (testing::server() != QLatin1String("postgres"))
        QSKIP("the embedded database waits for another workstation with its own busy timeout");
    QFETCH(QString, held);
    QFETCH(QString, waiting);
    insert(QStringLiteral("1"));
    db::Database other;
    QString error;
    QVERIFY2(other.open(m_tdb.settings(), &error), qPrintable(error));
    db::Database slow;
    error = openWithShortAnswerBound(slow);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Kept to show at the end that the session is the same one and was not replaced by a new
    // connection.
    const int backend = testing::backendOf(slow);
    QString told;
    QElapsedTimer clock;
    {
        // Not committed: leaving the block rolls it back and releases what it holds, which lets
        // the repeated statement through.
        db::Transaction holding(other);
        // LOCK TABLE has no parameter, and binding :des to a statement without it would be
        // refused.
        if (held.contains(QLatin1String(":des")))
            db::Query(other, held).bind(QStringLiteral("des"), "AUDITORIA").exec();
        else
            other.exec(held);
        // Started only when the lock is already held, so the time measured is that of the wait.
        clock.start();
        try {
            db::Transaction tx(slow);
            db::Query wait(slow, waiting);
            wait.bind(QStringLiteral("des"), "AUDITORIA").exec();
            tx.commit();
        } catch (const db::Error& e) {
            told = e.message();
        }
    }
    const qint64 waited = clock.elapsed();
    QCOMPARE(told, QStringLiteral("Os dados desta operação estão em uso por outra estação de trabalho, e a "
                                  "espera passou de 2 segundos; a instrução foi cancelada. Tente de novo "
                                  "quando a outra estação terminar o que está fazendo."));
    // The lower limit shows that the statement really waited for the bound, the upper one that it
    // did not hang on until the lock was released.
    QVERIFY2(waited >= 2000 && waited < 8000, qPrintable(QString::number(waited)));
    QVERIFY(!slow.inTransaction());
    // The same session goes on, now that the other workstation is done.
    QCOMPARE(testing::backendOf(slow), backend);
    db::Transaction tx(slow);
    db::Query again(slow, waiting);
    again.bind(QStringLiteral("des"), "AUDITORIA").exec();
    tx.commit();
    // The INSERT case adds row '2' to the row '1' made at the start, which gives 2. The other
    // cases add no row, and the holder's own work was rolled back.
    QCOMPARE(count(QStringLiteral("C_COD >= :cod"), QStringLiteral("0")),
             waiting.startsWith("INSERT") ? 2 : 1);
}

QTEST_GUILESS_MAIN(TestDatabaseLayer)
#include "tst_database.moc"
