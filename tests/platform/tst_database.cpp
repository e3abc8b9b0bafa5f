#include "platform/db/Database.h"
#include "tests/support/DataChecks.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using db::ColumnType;
using db::Fixed;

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
    void lostConnectionIsToldThenReopened();
    void lostConnectionInTransactionWritesNothing();
    void embeddedFileIsOneFileWhenClosed();
    void keepsStatisticsOfNamedTables();
    void sessionEndKeepsStatisticsOfTablesRead();

private:
    void createCodes(db::Database& db, const QString& table);
    void insert(const QString& code, const QString& des = QString());
    int count(const QString& where, const QString& code);
    int preparedInSession(const QString& table);
    void terminateSession();
    testing::TestDatabase m_tdb;
};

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

void TestDatabaseLayer::init()
{
    m_tdb.db().exec(QStringLiteral("DELETE FROM T_AMOSTRA"));
}

void TestDatabaseLayer::insert(const QString& code, const QString& des)
{
    db::Query q(m_tdb.db(), QStringLiteral("INSERT INTO T_AMOSTRA (C_COD, C_DES, C_VAL, C_NUM) "
                                           "VALUES (:cod, :des, :val, 0)"));
    q.bind(QStringLiteral("cod"), code).bind(QStringLiteral("des"), des).bind(QStringLiteral("val"), Fixed());
    q.exec();
}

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
    QTest::newRow("two names") << "SELECT * FROM T WHERE A = :a AND B = :Bb"
                               << "SELECT * FROM T WHERE A = ? AND B = ?" << QStringList{"a", "bb"};
    QTest::newRow("repeated") << "X = :k OR Y = :k"
                              << "X = ? OR Y = ?" << QStringList{"k", "k"};
    QTest::newRow("literal kept") << "A = ':no' AND B = :yes"
                                  << "A = ':no' AND B = ?" << QStringList{"yes"};
    QTest::newRow("quote inside literal") << "A = 'it''s :no' AND B = :b"
                                          << "A = 'it''s :no' AND B = ?" << QStringList{"b"};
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
    QCOMPARE(count(QStringLiteral("C_COD = :cod"), searched), 1);
    QCOMPARE(count(QStringLiteral("C_COD <> :cod"), searched), 0);
    // A leading blank is part of the code.
    QCOMPARE(count(QStringLiteral("C_COD = :cod"), QLatin1Char(' ') + searched), 0);
    db::Query q(m_tdb.db(), QStringLiteral("SELECT C_COD FROM T_AMOSTRA"));
    q.exec();
    QVERIFY(q.next());
    QCOMPARE(q.trimmed(QStringLiteral("C_COD")), stored.trimmed());
}

void TestDatabaseLayer::rangesAndOrderAreByteOrder()
{
    for (const QString& c : {QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("_"),
                             QStringLiteral("0"), QStringLiteral("00 "), QStringLiteral("Z")})
        insert(c);
    db::Query q(m_tdb.db(), QStringLiteral("SELECT C_COD FROM T_AMOSTRA ORDER BY C_COD"));
    q.exec();
    QStringList order;
    while (q.next())
        order << q.trimmed(QStringLiteral("C_COD"));
    QCOMPARE(order, (QStringList{"0", "00", "B", "Z", "_", "a"}));

    db::Query r(m_tdb.db(),
                QStringLiteral("SELECT COUNT(*) AS N FROM T_AMOSTRA WHERE C_COD BETWEEN :de AND :ate"));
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
        QCOMPARE(q.trimmed(QStringLiteral("C_DES")), QString());
        QVERIFY(!q.date(QStringLiteral("C_DAT")).isValid());
        QCOMPARE(q.fixed(QStringLiteral("C_VAL")), Fixed());
        QCOMPARE(q.integer(QStringLiteral("C_NUM")), 0);
    }
    QCOMPARE(rows, 2);
    QCOMPARE(count(QStringLiteral("COALESCE(C_DES, '') = '' AND C_COD >= :cod"), QStringLiteral("1")), 2);
}

void TestDatabaseLayer::datesRoundTripAndCompare()
{
    const QList<QDate> dates{QDate(2024, 2, 29), QDate(2024, 10, 22), QDate(2025, 1, 1)};
    for (int i = 0; i < dates.size(); ++i) {
        db::Query q(m_tdb.db(), QStringLiteral("INSERT INTO T_AMOSTRA (C_COD, C_DAT) VALUES (:cod, :dat)"));
        q.bind(QStringLiteral("cod"), QString::number(i)).bind(QStringLiteral("dat"), dates[i]).exec();
    }
    db::Query none(m_tdb.db(), QStringLiteral("INSERT INTO T_AMOSTRA (C_COD, C_DAT) VALUES ('9', :dat)"));
    none.bind(QStringLiteral("dat"), QDate()).exec();

    db::Query q(m_tdb.db(),
                QStringLiteral("SELECT C_COD, C_DAT FROM T_AMOSTRA WHERE C_DAT > :ini AND C_DAT <= :fim "
                               "ORDER BY C_DAT"));
    q.bind(QStringLiteral("ini"), QDate(2024, 2, 29)).bind(QStringLiteral("fim"), QDate(2025, 1, 1)).exec();
    QList<QDate> got;
    while (q.next())
        got << q.date(QStringLiteral("C_DAT"));
    QCOMPARE(got, (QList<QDate>{QDate(2024, 10, 22), QDate(2025, 1, 1)}));
    QCOMPARE(count(QStringLiteral("C_DAT IS NULL AND C_COD = :cod"), QStringLiteral("9")), 1);
}

void TestDatabaseLayer::dayNumbersAreJulianDays_data()
{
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
    db::Query q(m_tdb.db(), QStringLiteral("SELECT %1 AS N FROM T_AMOSTRA")
                                .arg(m_tdb.db().dialect().dayNumber(QStringLiteral("C_DAT"))));
    q.exec();
    QVERIFY(q.next());
    const QVariant n = q.value(QStringLiteral("N"));
    if (!date.isValid()) {
        QVERIFY(n.isNull());
        return;
    }
    QVERIFY(!n.isNull());
    QCOMPARE(n.toLongLong(), date.toJulianDay());
}

void TestDatabaseLayer::fixedRoundTripAndIncrements()
{
    db::Query ins(m_tdb.db(), QStringLiteral("INSERT INTO T_AMOSTRA (C_COD, C_VAL) VALUES ('1', :val)"));
    ins.bind(QStringLiteral("val"), Fixed::parse(QStringLiteral("12345678901.2345"))).exec();
    db::Query upd(m_tdb.db(), QStringLiteral("UPDATE T_AMOSTRA SET C_VAL = %1 WHERE C_COD = :cod")
                                  .arg(m_tdb.db().dialect().decimal(QStringLiteral("C_VAL + :km"))));
    db::Transaction tx(m_tdb.db());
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
    db::Query q(m_tdb.db(), QStringLiteral("SELECT C_VAL FROM T_AMOSTRA WHERE C_VAL = :val"));
    q.bind(QStringLiteral("val"), Fixed::parse(QStringLiteral("12345678901.1845"))).exec();
    QVERIFY(q.next());
    QCOMPARE(q.fixed(QStringLiteral("C_VAL")).toString(), QStringLiteral("12345678901.1845"));
}

void TestDatabaseLayer::failedStatementLeavesNothing()
{
    bool thrown = false;
    try {
        db::Transaction tx(m_tdb.db());
        insert(QStringLiteral("1"));
        insert(QStringLiteral("2"));
        m_tdb.db().exec(QStringLiteral("INSERT INTO T_NAO_EXISTE VALUES (1)"));
        tx.commit();
    } catch (const db::Error& e) {
        thrown = !e.message().isEmpty();
    }
    QVERIFY(thrown);
    QVERIFY(!m_tdb.db().inTransaction());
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
        add.bind(QStringLiteral("cod"), "1").exec();
    } catch (const db::Error& e) {
        told = e.message();
    }
    // The user reads the server's refusal, not a connection that never broke.
    QVERIFY2(!told.isEmpty(), "a repeated key must be refused");
    QVERIFY2(!told.startsWith(QStringLiteral("Conexão com o banco de dados perdida")), qPrintable(told));
    add.bind(QStringLiteral("cod"), "2").exec();
    db::Query n(m_tdb.db(), QStringLiteral("SELECT COUNT(*) AS N FROM T_CHAVE"));
    n.exec();
    QVERIFY(n.next());
    QCOMPARE(n.integer(QStringLiteral("N")), 2);
    n.close();
    m_tdb.db().exec(QStringLiteral("DROP TABLE T_CHAVE"));
}

void TestDatabaseLayer::rowsAffectedAndRepeatedParameter()
{
    insert(QStringLiteral("1"), QStringLiteral("X"));
    insert(QStringLiteral("2"), QStringLiteral("Y"));
    insert(QStringLiteral("3"), QStringLiteral("X"));
    db::Query q(m_tdb.db(), QStringLiteral("UPDATE T_AMOSTRA SET C_NUM = 5 WHERE C_DES = :d OR C_COD = :d"));
    q.bind(QStringLiteral("d"), QStringLiteral("X")).exec();
    QCOMPARE(q.rowsAffected(), 2);
    q.bind(QStringLiteral("d"), QStringLiteral("none")).exec();
    QCOMPARE(q.rowsAffected(), 0);
}

void TestDatabaseLayer::unknownParameterIsRefused()
{
    db::Query q(m_tdb.db(), QStringLiteral("SELECT C_COD FROM T_AMOSTRA WHERE C_COD = :cod"));
    QVERIFY_THROWS_EXCEPTION(db::Error, q.bind(QStringLiteral("outro"), QStringLiteral("1")));
    QVERIFY_THROWS_EXCEPTION(db::Error, db::Query(m_tdb.db(), QStringLiteral("SELECT FROM WHERE")).exec());
}

// Statements the server keeps prepared in this session that name the table.
int TestDatabaseLayer::preparedInSession(const QString& table)
{
    // Bound, so that this statement's own text does not name the table.
    db::Query q(m_tdb.db(),
                QStringLiteral("SELECT COUNT(*) AS N FROM pg_prepared_statements WHERE statement LIKE :t"));
    q.bind(QStringLiteral("t"), QLatin1Char('%') + table + QLatin1Char('%')).exec();
    return q.next() ? q.integer(QStringLiteral("N")) : -1;
}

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
    if (postgres)
        QCOMPARE(preparedInSession(QStringLiteral("T_UNICO")), 1);
    QVERIFY_THROWS_EXCEPTION(db::Error, add.bind(QStringLiteral("cod"), "1").exec());
    if (postgres)
        QCOMPARE(preparedInSession(QStringLiteral("T_UNICO")), 0);
    // The same statement runs again with the next values.
    add.bind(QStringLiteral("cod"), "2").exec();
    QCOMPARE(add.rowsAffected(), 1);

    // A failed transaction takes nothing but its end: its statement is freed after it.
    db::Query again(m_tdb.db(), QStringLiteral("INSERT INTO T_UNICO (U_COD) VALUES (:cod)"));
    {
        db::Transaction tx(m_tdb.db());
        again.bind(QStringLiteral("cod"), "3").exec();
        QVERIFY_THROWS_EXCEPTION(db::Error, again.bind(QStringLiteral("cod"), "2").exec());
    }
    if (postgres)
        QCOMPARE(preparedInSession(QStringLiteral("T_UNICO")), 1); // add's only
    db::Query n(m_tdb.db(), QStringLiteral("SELECT COUNT(*) AS N FROM T_UNICO"));
    n.exec();
    QVERIFY(n.next());
    QCOMPARE(n.integer(QStringLiteral("N")), 2);
    n.close();
    m_tdb.db().exec(QStringLiteral("DROP TABLE T_UNICO"));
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
    kept.exec();
    QVERIFY(kept.next());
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
        QVERIFY_THROWS_EXCEPTION(db::Error, tx.commit());
    }
    QVERIFY(!m_tdb.db().inTransaction());
    QCOMPARE(count(QStringLiteral("C_COD >= :cod"), QStringLiteral("0")), 0);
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
        second.close();
        // The other session still works in the log.
        QVERIFY(QFile::exists(s.database + QStringLiteral("-wal")));
        db::Query reader(first, QStringLiteral("SELECT U_COD FROM T_UM"));
        reader.exec();
        QVERIFY(reader.next());
        first.exec(QStringLiteral("INSERT INTO T_UM VALUES ('B')"));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("frota.db")});
    // The file alone holds every row.
    QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copia"));
    copy.setDatabaseName(s.database);
    QVERIFY(copy.open());
    QSqlQuery rows(copy);
    QVERIFY(rows.exec(QStringLiteral("SELECT COUNT(*) FROM T_UM")));
    QVERIFY(rows.next());
    QCOMPARE(rows.value(0).toInt(), 2);
    rows.finish();
    copy.close();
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
    db.exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                       "INSERT INTO %1 (E_COD, E_GRP) SELECT CAST(i AS TEXT), CAST(i % 10 AS TEXT) FROM n")
            .arg(table));
}

void TestDatabaseLayer::keepsStatisticsOfNamedTables()
{
    db::Database& db = m_tdb.db();
    createCodes(db, QStringLiteral("T_NOMEADA"));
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
    db::Database other;
    QString error;
    QVERIFY2(other.open(m_tdb.settings(), &error), qPrintable(error));
    createCodes(other, QStringLiteral("T_LIDA"));
    createCodes(other, QStringLiteral("T_NAO_LIDA"));
    db::Query q(other, QStringLiteral("SELECT COUNT(*) AS N FROM T_LIDA WHERE E_GRP = :g"));
    q.bind(QStringLiteral("g"), QStringLiteral("3")).exec();
    QVERIFY(q.next());
    QCOMPARE(q.integer(QStringLiteral("N")), 30);
    const QStringList before = testing::analyzedTables(m_tdb.db());
    QVERIFY(!before.contains(QStringLiteral("T_LIDA")));
    other.close();
    const QStringList after = testing::analyzedTables(m_tdb.db());
    QVERIFY2(after.contains(QStringLiteral("T_LIDA")), qPrintable(after.join(u',')));
    QVERIFY(!after.contains(QStringLiteral("T_NAO_LIDA")));
}

QTEST_GUILESS_MAIN(TestDatabaseLayer)
#include "tst_database.moc"
