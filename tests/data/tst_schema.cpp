/*
 * Checks that the created schema has the described tables, columns and indexes, and that both
 * servers apply the same rules for keys, padded codes and sort order. The database is opened once
 * and cleared before every test and every data row, so the exact counts below hold only for rows
 * the current case wrote. Rows go in through data::insertRow or the shared fixtures, and count()
 * answers most of the questions. The last test runs joins over the fixtures' rows to see that they
 * fit together.
 */
#include "data/Generator.h"
#include "data/Schema.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TestDatabase.h"

#include <QSet>
#include <QTest>

using db::Fixed;

class TestSchema : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void everyTableAndIndexIsCreated();
    void creatingTwiceKeepsTheRows();
    void keys_data();
    void keys();
    void codesCompareWithoutTrailingBlanks_data();
    void codesCompareWithoutTrailingBlanks();
    void orderIsByteOrder();
    void fixturesWriteWhatTheFormsRead();

private:
    int count(const QString& sql, const QString& key = QString());
    db::Database& db() { return m_tdb.db(); }
    testing::TestDatabase m_tdb;
};

void TestSchema::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
}

// Qt Test calls this before each test function and again for each of its data rows. The key cases
// rely on it, since several insert the same codes into the same table.
void TestSchema::init()
{
    m_tdb.clear();
}

// Runs a counting query, which must name its result N and, when a key is given, hold the
// placeholder :key. Gives -1 when no row comes back, a value no real count can equal.
int TestSchema::count(const QString& sql, const QString& key)
{
    db::Query q(db(), sql);
    // Tests for null and not for empty: an empty but non-null key is still bound, while the
    // default argument leaves the SQL without a parameter.
    if (!key.isNull())
        q.bind(QStringLiteral("key"), key);
    q.exec();
    return q.next() ? q.integer(QStringLiteral("N")) : -1;
}

// Collects the index names the server knows, then walks the described tables, selecting all
// columns of each by name and looking its indexes up in that set.
void TestSchema::everyTableAndIndexIsCreated()
{
    QSet<QString> indexes;
    // Each server has its own catalogue. PostgreSQL folds unquoted names to lower case, so both
    // branches return them in capitals under the alias NAME, and the loop below need not know
    // which server answered.
    db::Query catalog(
        db(), db().provider() == db::Provider::PostgreSQL
                  ? QStringLiteral("SELECT UPPER(indexname) AS NAME FROM pg_indexes "
                                   "WHERE schemaname = 'public'")
                  : QStringLiteral("SELECT UPPER(name) AS NAME FROM sqlite_master WHERE type = 'index'"));
    catalog.exec();
    while (catalog.next())
        indexes.insert(catalog.trimmed(QStringLiteral("NAME")));

    for (const data::Table& t : data::tables()) {
        QStringList columns;
        for (const data::Column& c : t.columns)
            columns << QLatin1String(c.name);
        // Every described column is there, under its name.
        db::Query q(
            db(),
            QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QLatin1Char(',')), QLatin1String(t.name)));
        // The statement can only run if every listed column exists. It must also return no row, as
        // init() has just cleared the tables.
        QVERIFY2(!q.exec().next(), t.name);
        for (const data::Index& ix : t.indexes)
            QVERIFY2(indexes.contains(QLatin1String(ix.name)), ix.name);
    }
}

void TestSchema::creatingTwiceKeepsTheRows()
{
    testing::addTyre(db());
    // The tables already exist by now, so this must neither fail nor recreate them; the tyre added
    // before has to survive.
    data::createSchema(db());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU")), 1);
}

// Each case offers two rows to one table and says whether the second gets in. The values are given
// by position, so they must follow the column order of the table they are meant for.
void TestSchema::keys_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariantList>("first");
    QTest::addColumn<QVariantList>("second");
    QTest::addColumn<bool>("accepted");

    // Everything but company and number keeps the same default in both rows, so only these two can
    // decide whether the rows clash.
    const auto tyre = [](const char* company, const char* number) {
        data::TyreRow t;
        t.company = QLatin1String(company);
        t.number = QLatin1String(number);
        return t.values();
    };
    // Refused although the companies differ: a fire number is unique across all of them.
    QTest::newRow("fire number again, other company")
        << "PNEPNEU" << tyre("001", "0000001") << tyre("002", "0000001") << false;
    // "123" and "123" with four blanks after it count as the same number, so padding cannot be
    // used to get a duplicate in.
    QTest::newRow("fire number padded differently")
        << "PNEPNEU" << tyre("001", "123") << tyre("002", "123    ") << false;
    QTest::newRow("another fire number")
        << "PNEPNEU" << tyre("001", "0000001") << tyre("001", "0000002") << true;

    const QDate day(2024, 3, 1);
    // Company, date and number vary while the other four values stay fixed. The three cases below
    // show that company and date belong to the key: number 7 may come back when either of them
    // changes.
    const auto requisition = [](const char* company, QDate date, int number) {
        return QVariantList{QLatin1String(company),
                            date,
                            QStringLiteral("0000001"),
                            QStringLiteral("N"),
                            QStringLiteral("1001    "),
                            QStringLiteral("000101"),
                            number};
    };
    QTest::newRow("requisition again")
        << "PNEREQUI" << requisition("001", day, 7) << requisition("001", day, 7) << false;
    QTest::newRow("requisition number on another date")
        << "PNEREQUI" << requisition("001", day, 7) << requisition("001", day.addDays(1), 7) << true;
    QTest::newRow("requisition number of another company")
        << "PNEREQUI" << requisition("001", day, 7) << requisition("002", day, 7) << true;

    // A vehicle that fuels twice a day is logged twice.
    const auto log = [&](int key) {
        return QVariantList{QStringLiteral("001"),
                            day,
                            QStringLiteral("1001"),
                            QVariant::fromValue(Fixed::fromInt(90)),
                            key,
                            QString()};
    };
    // The two logs differ in the fifth value alone, so that key is what lets the second one in.
    QTest::newRow("integration of one vehicle twice a day") << "PNEINTEG" << log(1) << log(2) << true;
    QTest::newRow("integration key again") << "PNEINTEG" << log(1) << log(1) << false;

    const auto brand = [](const char* code) {
        return QVariantList{QLatin1String(code),         QString(),          QString(), QStringLiteral("   "),
                            QStringLiteral("RODAFORTE"), QStringLiteral("R")};
    };
    QTest::newRow("brand code again") << "PNEMARCA" << brand("001") << brand("001") << false;
    const auto association = [](const char* chassis, const char* position) {
        return QVariantList{QLatin1String(chassis), QLatin1String(position)};
    };
    // The blank after the second "DE" makes no difference to the key, just as with the fire
    // number.
    QTest::newRow("position of a chassis again")
        << "PNEASSOC" << association("001", "DE") << association("001", "DE ") << false;
}

void TestSchema::keys()
{
    QFETCH(QString, table);
    QFETCH(QVariantList, first);
    QFETCH(QVariantList, second);
    QFETCH(bool, accepted);

    // Stands outside the try block, so a failure of the first row counts as a broken test and not
    // as the refusal being looked for.
    data::insertRow(db(), table, first);
    bool refused = false;
    try {
        data::insertRow(db(), table, second);
    } catch (const db::Error&) {
        refused = true;
    }
    QCOMPARE(!refused, accepted);
    // Also shows that a refused row left nothing behind: one row remains after a refusal, two
    // after an accepted insert.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table), accepted ? 2 : 1);
}

void TestSchema::codesCompareWithoutTrailingBlanks_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("sought");
    QTest::newRow("stored short, sought padded") << "7"
                                                 << "7  ";
    QTest::newRow("stored padded, sought short") << "7  "
                                                 << "7";
    QTest::newRow("both exact") << "7"
                                << "7";
}

// Stores a code in one spelling and looks for it in the other, by equality, by range and through a
// join. The three ways have to agree, or a form could find a code that a register listing leaves
// out.
void TestSchema::codesCompareWithoutTrailingBlanks()
{
    QFETCH(QString, stored);
    QFETCH(QString, sought);

    testing::addSize(db(), {.code = stored, .description = QStringLiteral("275/80 R22.5")});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEMEDID WHERE ME_COD = :key"), sought), 1);
    // Both bounds hold only if the two spellings compare as equal. In a plain text comparison "7"
    // comes before "7  ", and one of the bounds would drop the row.
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEMEDID WHERE ME_COD >= :key AND ME_COD <= :key"),
              sought),
        1);

    // A code held in a wider column (the pairing table's class key) joins the register.
    data::insertRow(db(), QStringLiteral("PNETEMPO"),
                    {QStringLiteral("001"), 0, sought, QStringLiteral("0000001"), QString(), QString(),
                     QVariant(), QVariant(), QVariant(), QVariant(), QDate()});
    // Here two stored columns meet, with no bound value involved: ME_COD holds the stored spelling
    // and T_MOD the sought one.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM PNETEMPO JOIN PNEMEDID ON ME_COD = T_MOD")), 1);
}

void TestSchema::orderIsByteOrder()
{
    // In byte order the dash and the digits come before capitals, capitals
    // before small letters, and an accented letter (two UTF-8 bytes) last.
    const QStringList expected{QStringLiteral("-1"),  QStringLiteral("10"), QStringLiteral("9"),
                               QStringLiteral("A"),   QStringLiteral("B"),  QStringLiteral("a"),
                               QStringLiteral("a b"), QStringLiteral("b"),  QStringLiteral("É")};
    // Each of the nine indexes appears once, in a shuffled order, so the result cannot match
    // merely because rows come back as they were inserted.
    for (int i : {4, 8, 0, 6, 2, 7, 1, 5, 3})
        testing::addReason(db(), {.code = expected[i],
                                  .description = QStringLiteral("MOTIVO"),
                                  .zeroSinceFitting = QStringLiteral("1"),
                                  .subCondition = QStringLiteral("1")});
    db::Query q(db(), QStringLiteral("SELECT T_CO FROM PNETROCA ORDER BY T_CO"));
    q.exec();
    QStringList read;
    while (q.next())
        read << q.trimmed(QStringLiteral("T_CO"));
    QCOMPARE(read, expected);
}

// Queries the fixtures' rows with joins across several tables; a fixture that fills a linking
// column differently from its partner makes a count drop.
void TestSchema::fixturesWriteWhatTheFormsRead()
{
    testing::addCompany(db());
    // The query below fixes P_EMP to '001' while the company sought is "002". Both companies are
    // needed, and the fixed parameter row keeps the unjoined table from multiplying the result.
    testing::addCompany(db(), {.code = "002", .name = "EXPRESSO TESTE LTDA", .supplierMask = "999999"});
    // The login finds a company together with the parameter row of "001".
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) AS N FROM CTBEMPR2, PNEPARAM, CTBPARA2 "
                             "WHERE E_CO = :key AND P_EMP = '001' AND C_COD = E_CO AND MASK_FOR = '999999'"),
              QStringLiteral("002")),
        1);

    // The password "42" is expected in storage as ten digits with leading zeros, and the user is
    // found by a code padded with blanks.
    testing::addUser(db(), {.code = "MARIA", .password = "42"});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM USUARIOS "
                                  "WHERE U_COD = :key AND U_SEN = '0000000042' AND U_LIB = 'S'"),
                   QStringLiteral("MARIA     ")),
             1);

    // Two vehicles on one chassis model and body: both listed by the vehicle lookup.
    testing::addVehicle(db());
    testing::addVehicle(db(), {.code = "1002", .plate = "TST-1002"});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM MANCARRO, MANCARCE, MANCHASS "
                                  "WHERE C_AMA = A_CO AND C_CMA = C_CO AND C_EMP = :key AND C_CON = 'A'"),
                   QStringLiteral("001")),
             2);

    // Tyre, vehicle and position must be the same here and in the swap below, as the join compares
    // all three.
    testing::addTyre(db(), {.number = "0000042", .condition = "1", .vehicle = "1002", .position = "DE"});
    testing::addSwap(db(), {.date = QDate(2024, 5, 2),
                            .document = 12,
                            .secondDocument = true,
                            .vehicle = "1002",
                            .tyre = "0000042",
                            .position = "DE"});
    // The secondDocument flag shows in the text column only: document 12 is stored as "12r" in
    // MT_DOC while MT_SEQ keeps the plain 12.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU, PNEMOVTR WHERE P_NF = MT_PNE "
                                  "AND MT_CAR = P_CA AND MT_POS = P_PO AND MT_DOC = :key AND MT_SEQ = 12"),
                   QStringLiteral("12r")),
             1);
}

// Runs with a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
