/*
 * Runs report layouts and bare row reads over a test database and checks what QueryRows hands out.
 * A db::Query goes into a QueryRows, which a Report owns and a Layout draws from as it builds
 * bands; other tests call next() and take() themselves. The tests cover grouping and masks,
 * look-ups made while rows stream, the order and completeness of rows read ahead, early closing,
 * and errors from the server. They share one database and the four sample rows inserted at the
 * start, so a test that adds rows to that table must leave none behind.
 */
#include "platform/bands/Dump.h"
#include "platform/bands/Layout.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using namespace bands;
using db::ColumnType;
using db::Fixed;

// Qt Test calls the private slots in the order declared here, with initTestCase() first. A slot
// ending in _data fills the table for the slot of the same name, which then runs once per row of
// it.
class TestQueryRows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsOfAStatementLayOutAlikeOnEveryServer();
    void handlersReadTheDatabaseWhileRowsStream();
    void readAheadRowsComeWholeAndInOrder_data();
    void readAheadRowsComeWholeAndInOrder();
    void readAheadValuesAreWhatTheDriverGives();
    void aStatementStillRunningStopsWhenTheRowsClose();
    void rowsSayTheyAreStillBeingRead();
    void aRefusedStatementEndsTheLayout();
    void aRowTheServerCannotComputeEndsTheLayout();

private:
    // Opened once and used by every test, so tables created in one slot are still there in the
    // next.
    testing::TestDatabase m_tdb;
};

void TestQueryRows::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    db::Database& db = m_tdb.db();
    const db::Dialect& d = db.dialect();
    // The column types come from the dialect, so the same statement creates the table on each
    // provider.
    db.exec(QStringLiteral("CREATE TABLE REL_AMOSTRA (R_GRP %1, R_NOME %2, R_VAL %3, R_DAT %4)")
                .arg(d.columnType(ColumnType::Char, 3), d.columnType(ColumnType::Char, 10),
                     d.columnType(ColumnType::Decimal, 0), d.columnType(ColumnType::Date, 0)));
    struct Sample
    {
        const char* group;
        const char* name;
        const char* value;
        QDate date;
    };
    // The rows go in out of name order, so a result in order proves the ORDER BY was kept. The
    // values sit on edges: 0.005 and -10.125 are halves at two decimals, one is zero, and one date
    // is missing.
    const Sample samples[] = {{"A", "um", "1234.5", QDate(2024, 1, 31)},
                              {"A", "dois", "0.005", QDate(2024, 2, 1)},
                              {"B", "tres", "-10.125", QDate()},
                              {"B", "quatro", "0", QDate(2023, 12, 25)}};
    db::Query insert(db, QStringLiteral("INSERT INTO REL_AMOSTRA (R_GRP, R_NOME, R_VAL, R_DAT) "
                                        "VALUES (:grp, :nome, :val, :dat)"));
    // One statement serves all the samples: each pass binds all four values anew before exec(), so
    // nothing carries over from the row before.
    for (const Sample& s : samples) {
        insert.bind(QStringLiteral("grp"), s.group)
            .bind(QStringLiteral("nome"), s.name)
            .bind(QStringLiteral("val"), Fixed::parse(QLatin1String(s.value)))
            .bind(QStringLiteral("dat"), s.date)
            .exec();
    }
}

void TestQueryRows::rowsOfAStatementLayOutAlikeOnEveryServer()
{
    Report r;
    r.detail = Band(50);
    r.detail.field(0, 0, 300, 50, QStringLiteral("R_NOME"));
    r.detail.field(300, 0, 300, 50, QStringLiteral("R_VAL"), QStringLiteral("#,##0.00"));
    // The column is named in lower case here and in upper case in the SELECT: names must match
    // whatever their case. The handler does the same with r_val.
    r.detail.field(600, 0, 300, 50, QStringLiteral("r_dat"), QStringLiteral("dd/mm/yyyy"));
    // What a handler reads of the row is the same on every server.
    QStringList read;
    // Runs once per detail row, so the list also records the order in which rows reached the
    // layout. Returning true lets the band print.
    r.detail.beforePrint = [&](BandEvent& e) {
        read << e.row.text(QStringLiteral("R_GRP")) + QLatin1Char('|') +
                    e.row.fixed(QStringLiteral("r_val")).toString() + QLatin1Char('|') +
                    e.row.date(QStringLiteral("R_DAT")).toString(Qt::ISODate);
        return true;
    };
    Group g;
    g.column = QStringLiteral("R_GRP");
    g.header = Band(50);
    g.header.field(0, 0, 300, 50, QStringLiteral("R_GRP"));
    g.footer = Band(50);
    // The sum adds the stored values, not the rounded ones on the page. Group A gives 1234.5 +
    // 0.005 = 1,234.505, whereas the printed 1,234.50 and 0.01 would add up to 1,234.51.
    Element sum;
    sum.kind = ElementKind::Sum;
    sum.column = QStringLiteral("R_VAL");
    sum.mask = QStringLiteral("#,##0.000");
    sum.x = 300;
    sum.width = 300;
    sum.height = 50;
    g.footer.add(sum);
    r.groups.push_back(std::move(g));
    // The statement is opened when the layout starts, as the layouts do.
    r.onStart = [&](Report& report) {
        // Ownership moves from here to the QueryRows and then to the report, so the query lives as
        // long as the rows that read it.
        auto q = std::make_unique<db::Query>(
            m_tdb.db(),
            QStringLiteral("SELECT R_GRP, R_NOME, R_VAL, R_DAT FROM REL_AMOSTRA ORDER BY R_GRP, R_NOME"));
        report.setRows(std::make_unique<QueryRows>(m_tdb.db(), std::move(q)));
    };
    Layout layout(r);
    layout.layOutAll();
    // Fixed values print with four decimals whatever the band's mask, and a missing date reads as
    // empty text, hence the bare bar at the end of the last entry.
    QCOMPARE(read, (QStringList{"A|0.0050|2024-02-01", "A|1234.5000|2024-01-31", "B|0.0000|2023-12-25",
                                "B|-10.1250|"}));
    // Bands are 50 high and start at the 100 margin: header at 100, details at 150 and 200, footer
    // at 250, next header at 300. Halves round away from zero, 0.005 to 0.01 and -10.125 to
    // -10.13. The row without a date has no item at x 700.
    QCOMPARE(dumpDocument(layout.document()), QStringLiteral("paper portrait 2100x2970\n"
                                                             "1 text 100 100 300 50 left \"A\"\n"
                                                             "1 text 100 150 300 50 left \"dois\"\n"
                                                             "1 text 400 150 300 50 left \"0.01\"\n"
                                                             "1 text 700 150 300 50 left \"01/02/2024\"\n"
                                                             "1 text 100 200 300 50 left \"um\"\n"
                                                             "1 text 400 200 300 50 left \"1,234.50\"\n"
                                                             "1 text 700 200 300 50 left \"31/01/2024\"\n"
                                                             "1 text 400 250 300 50 left \"1,234.505\"\n"
                                                             "1 text 100 300 300 50 left \"B\"\n"
                                                             "1 text 100 350 300 50 left \"quatro\"\n"
                                                             "1 text 400 350 300 50 left \"0.00\"\n"
                                                             "1 text 700 350 300 50 left \"25/12/2023\"\n"
                                                             "1 text 100 400 300 50 left \"tres\"\n"
                                                             "1 text 400 400 300 50 left \"-10.13\"\n"
                                                             "1 text 400 450 300 50 left \"-10.125\"\n"));
}

void TestQueryRows::handlersReadTheDatabaseWhileRowsStream()
{
    db::Database& db = m_tdb.db();
    Report r;
    r.detail = Band(50);
    r.detail.field(0, 0, 300, 50, QStringLiteral("R_NOME"));
    // The label starts without text and is named n, so that the handler can find it in the band
    // and fill it for each row.
    r.detail.label(300, 0, 300, 50, QString(), QStringLiteral("n"));
    // A look-up per row on the same connection, as a layout's second query does.
    db::Query lookup(db, QStringLiteral("SELECT COUNT(*) AS N FROM REL_AMOSTRA WHERE R_GRP = :grp"));
    // The look-up is executed again for every detail row while the outer rows are still being
    // handed out. A reader that lost its place would show up as missing or repeated names.
    r.detail.beforePrint = [&](BandEvent& e) {
        lookup.bind(QStringLiteral("grp"), e.row.text(QStringLiteral("R_GRP"))).exec();
        e.band[QStringLiteral("n")].text =
            lookup.next() ? lookup.text(QStringLiteral("N")) : QStringLiteral("?");
        return true;
    };
    // Reading uses the rows up, so each layout gets a fresh QueryRows with a query of its own.
    const auto rows = [&](QueryRows::Reading reading) {
        return std::make_unique<QueryRows>(
            db,
            std::make_unique<db::Query>(
                db, QStringLiteral("SELECT R_GRP, R_NOME FROM REL_AMOSTRA ORDER BY R_NOME")),
            reading);
    };
    r.setRows(rows(QueryRows::Reading::Buffered));
    Layout layout(r);
    layout.layOutAll();
    QStringList shown;
    const Page& page = layout.document().pages.at(0);
    for (const Item& item : page.items)
        shown << page.textOf(item).toString();
    // Each row gives two items, the name and then the count of its group. Groups A and B hold two
    // rows each, so every count is 2.
    QCOMPARE(shown, (QStringList{"dois", "2", "quatro", "2", "tres", "2", "um", "2"}));

    // Streamed rows are read ahead on a connection of their own, so the
    // look-ups on the first one leave them whole on every server.
    r.setRows(rows(QueryRows::Reading::Streamed));
    Layout streamed(r);
    streamed.layOutAll();
    shown.clear();
    const Page& streamedPage = streamed.document().pages.at(0);
    for (const Item& item : streamedPage.items)
        shown << streamedPage.textOf(item).toString();
    QCOMPARE(shown, (QStringList{"dois", "2", "quatro", "2", "tres", "2", "um", "2"}));

    // Inside a transaction the rows are read on the first connection, which
    // sees what the transaction wrote; on PostgreSQL a look-up there has the
    // rest of them read first, so they still come whole.
    db::Transaction t(db);
    // The new row sorts first and is alone in its group, hence "cinco", "1" below. A second
    // connection could not see it before a commit. The transaction is never committed, and a later
    // test relies on the table holding four rows again.
    db.exec(QStringLiteral("INSERT INTO REL_AMOSTRA (R_GRP, R_NOME) VALUES ('C', 'cinco')"));
    r.setRows(rows(QueryRows::Reading::Streamed));
    Layout inTransaction(r);
    inTransaction.layOutAll();
    shown.clear();
    const Page& transactionPage = inTransaction.document().pages.at(0);
    for (const Item& item : transactionPage.items)
        shown << transactionPage.textOf(item).toString();
    QCOMPARE(shown, (QStringList{"cinco", "1", "dois", "2", "quatro", "2", "tres", "2", "um", "2"}));
}

void TestQueryRows::readAheadRowsComeWholeAndInOrder_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("readBeforeClosing"); // -1: every row
    QTest::addColumn<int>("tied");              // rows equal in the sort key, side by side
    // The values follow the column order: rows, readBeforeClosing, tied. The last must be at least
    // 1, because both the statement and the check divide by it.
    QTest::newRow("none") << 0 << -1 << 1;
    QTest::newRow("less than a batch") << 10 << -1 << 1;
    QTest::newRow("past the first batches") << 3000 << -1 << 1;
    // The server's first rows end inside a run of rows equal in the key.
    QTest::newRow("runs of equal keys") << 3000 << -1 << 7;
    // With 600 rows and tied at 600, (I - 1) / 600 is 0 for each row, so the key never changes and
    // cannot tell one row from another.
    QTest::newRow("one key for all") << 600 << -1 << 600;
    QTest::newRow("closed after a few rows") << 20000 << 5 << 1;
    // Here next() is never called: the rows are built, asked for their columns and destroyed.
    QTest::newRow("closed before the first row") << 20000 << 0 << 1;
}

void TestQueryRows::readAheadRowsComeWholeAndInOrder()
{
    QFETCH(int, rows);
    QFETCH(int, readBeforeClosing);
    QFETCH(int, tied);
    db::Database& db = m_tdb.db();
    // The recursion yields 1 even when :n is 0, since its first SELECT has no condition. The WHERE
    // :n > 0 in the outer statement drops that row, so the empty case really is empty.
    const QString numbers = QStringLiteral(
        "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :n) ");
    // The statement's values are bound before the rows are read.
    auto q = std::make_unique<db::Query>(
        db, numbers + QStringLiteral("SELECT I, 'n' || CAST(I AS TEXT) AS T, (I - 1) / :tied AS K FROM N "
                                     "WHERE :n > 0 ORDER BY K"));
    // The key is an integer division: with tied at 7, rows 1 to 7 have key 0 and row 8 has key 1.
    // The loop works out the same key from the position, (8 - 1) / 7 = 1 for the eighth row read.
    q->bind(QStringLiteral("n"), rows).bind(QStringLiteral("tied"), tied);
    QueryRows read(db, std::move(q));
    // The columns are known before the first next(). PostgreSQL folds unquoted names to lower case
    // and SQLite keeps them as written, so the comparison is made in upper case.
    QCOMPARE(read.columns().join(QLatin1Char(',')).toUpper(), QStringLiteral("I,T,K"));
    Row row;
    int seen = 0;
    std::vector<int> values;
    // The limit is tested before next(), so after five rows no sixth is requested.
    while ((readBeforeClosing < 0 || seen < readBeforeClosing) && read.next()) {
        ++seen;
        read.take(row);
        // The text is built from the number on the server, so 12 must come with "n12": cells mixed
        // up between rows would not match.
        const int i = row.value(0).toInt();
        QCOMPARE(row.text(1), QStringLiteral("n%1").arg(i));
        // In the order of the key; rows of one key in any order.
        QCOMPARE(row.value(2).toInt(), (seen - 1) / tied);
        values.push_back(i);
    }
    QCOMPARE(seen, readBeforeClosing < 0 ? rows : std::min(rows, readBeforeClosing));
    // Every row once.
    std::sort(values.begin(), values.end());
    // Rows of equal key may come in any order, so the values are sorted first. They must then be
    // exactly 1 to rows; a lost or repeated row shifts the ones after it. A read closed early has
    // no full set to compare.
    for (size_t i = 0; i < values.size(); ++i) {
        if (readBeforeClosing < 0)
            QCOMPARE(values[i], int(i) + 1);
    }
    // Closing early stops the reading (the destructor waits for it).
}

void TestQueryRows::readAheadValuesAreWhatTheDriverGives()
{
    // Values of every kind the program keeps, NULLs among them, and values
    // the server computes: a row read ahead from its cells reads, shows and
    // converts as the driver's own value does.
    db::Database& db = m_tdb.db();
    const db::Dialect& d = db.dialect();
    db.exec(QStringLiteral("CREATE TABLE REL_TIPOS (T_ORD %1, T_COD %2, T_VAL %3, T_QTD %4, T_DAT %5, T_IMG %6)")
                .arg(d.columnType(ColumnType::Integer, 0), d.columnType(ColumnType::Char, 10),
                     d.columnType(ColumnType::Decimal, 0), d.columnType(ColumnType::Integer, 0),
                     d.columnType(ColumnType::Date, 0), d.columnType(ColumnType::Blob, 0)));
    db::Query insert(db, QStringLiteral("INSERT INTO REL_TIPOS (T_ORD, T_COD, T_VAL, T_QTD, T_DAT, T_IMG) "
                                        "VALUES (:ord, :cod, :val, :qtd, :dat, :img)"));
    // The length is given with the bytes because the blob starts with a zero byte, where a plain C
    // string would end.
    insert.bind(QStringLiteral("ord"), 1)
        .bind(QStringLiteral("cod"), "AB")
        .bind(QStringLiteral("val"), Fixed::parse(QStringLiteral("1234.5")))
        .bind(QStringLiteral("qtd"), 3)
        .bind(QStringLiteral("dat"), QDate(2024, 1, 31))
        .bind(QStringLiteral("img"), QByteArray("\x00\x01\xff", 3))
        .exec();
    // Text outside ASCII, a negative value that two decimals cannot show, and NULLs.
    insert.bind(QStringLiteral("ord"), 2)
        .bind(QStringLiteral("cod"), QStringLiteral("AÇÃO ÚNICA"))
        .bind(QStringLiteral("val"), Fixed::parse(QStringLiteral("-0.0001")))
        .bindNull(QStringLiteral("qtd"))
        .bind(QStringLiteral("dat"), QDate())
        .bindNull(QStringLiteral("img"))
        .exec();
    // The quantity is 0 here and NULL in the row before: the two must stay apart.
    insert.bind(QStringLiteral("ord"), 3)
        .bindNull(QStringLiteral("cod"))
        .bindNull(QStringLiteral("val"))
        .bind(QStringLiteral("qtd"), 0)
        .bind(QStringLiteral("dat"), QDate(1999, 12, 31))
        .bind(QStringLiteral("img"), QByteArray())
        .exec();
    // Computed columns have no declared table type to go by. N is 3 on each row, S is 1234.4999
    // because SUM skips the NULL, Q is 6, NULL and 0, and K ends in a space to test the padding.
    const QString sql = QStringLiteral(
        "SELECT T_COD, T_VAL, T_QTD, T_DAT, T_IMG, COUNT(*) OVER () AS N, SUM(T_VAL) OVER () AS S, "
        "'x ' AS K, 2.5 AS R, 7 AS I, T_QTD * 2 AS Q FROM REL_TIPOS WHERE T_ORD >= :ord ORDER BY T_ORD");
    const QStringList masks{QString(), QStringLiteral("dd/mm/yyyy"), QStringLiteral("#,##0.00"),
                            QStringLiteral("0.####")};

    // The statement read ahead is prepared before the driver's streams on
    // the first connection.
    auto ahead = std::make_unique<db::Query>(db, sql);
    ahead->bind(QStringLiteral("ord"), 1);
    QueryRows rows(db, std::move(ahead));
    const QStringList columns = rows.columns();
    db::Query driver(db, sql);
    driver.bind(QStringLiteral("ord"), 1).exec();
    QHash<QString, int> index;
    for (int i = 0; i < columns.size(); ++i)
        index.insert(columns[i].toUpper(), i);
    int read = 0;
    // Both readers advance in step, so row n of one is compared with row n of the other. The
    // checks after the loop make sure that three rows were compared and that the read-ahead side
    // has none left over.
    while (driver.next()) {
        QVERIFY(rows.next());
        ++read;
        Row row;
        rows.take(row);
        for (int c = 0; c < int(columns.size()); ++c) {
            const QString where = QStringLiteral("row %1, %2").arg(read).arg(columns[c]);
            const QVariant expected = driver.value(columns[c]);
            // Must come before the mask loop, which dereferences the cell.
            QVERIFY2(row.cell(c), qPrintable(where + QStringLiteral(": not read ahead")));
            const QVariant& got = row.value(c);
            // The type is compared on its own because QVariant's == converts between numeric types
            // and would accept an integer for an equal double.
            QVERIFY2(got.metaType() == expected.metaType(),
                     qPrintable(where + QStringLiteral(": ") + got.typeName() + QStringLiteral(" for ") +
                                expected.typeName()));
            QCOMPARE(got.isNull(), expected.isNull());
            if (!expected.isNull())
                QVERIFY2(got == expected, qPrintable(where + QStringLiteral(": ") + got.toString()));
            QCOMPARE(row.text(c), db::withoutPadding(db::textOf(expected)));
            QCOMPARE(row.fixed(c), db::fixedOf(expected));
            QCOMPARE(row.date(c), db::dateOf(expected));
            // Every mask is tried on every column, also where it does not suit the type. append()
            // formats from the batch and its cell, format(expected) from the driver's QVariant,
            // and both must give the same text.
            for (const QString& mask : masks) {
                const FieldFormat format(mask);
                QString shown;
                format.append(shown, *row.batch(), *row.cell(c));
                QVERIFY2(shown == format(expected),
                         qPrintable(where + QStringLiteral(" [%1]: %2 for %3").arg(mask, shown, format(expected))));
            }
        }
    }
    QCOMPARE(read, 3);
    QVERIFY(!rows.next());
}

void TestQueryRows::aStatementStillRunningStopsWhenTheRowsClose()
{
    db::Database& db = m_tdb.db();
    {
        // A few batches of rows, then none in any time a user would wait:
        // closing must interrupt the statement on the server, not wait for
        // its end.
        auto q = std::make_unique<db::Query>(
            db, QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N "
                               "WHERE I < 1000000000000) "
                               "SELECT I FROM N WHERE I <= 2000 OR I % 1000000000000 = 0"));
        // Numbers up to 2000 pass the filter at once; the next to pass is 1000000000000 itself, so
        // the server goes on counting without sending anything. The block ends the life of this
        // object, and its destructor has to return for the test to go on.
        QueryRows read(db, std::move(q));
        Row row;
        for (int i = 1; i <= 10; ++i) {
            QVERIFY(read.next());
            read.take(row);
            QCOMPARE(row.value(0).toInt(), i);
        }
        // Time for the reading to get to the rows that do not come.
        QTest::qWait(300);
    }
    // The workstation's own connection goes on as before.
    db::Query count(db, QStringLiteral("SELECT COUNT(*) AS C FROM REL_AMOSTRA"));
    count.exec();
    QVERIFY(count.next());
    // Four rows also shows that the row inserted in the earlier transaction is gone.
    QCOMPARE(count.integer(QStringLiteral("C")), 4);
}

// What a preview asks before it reads on: whether the next row would wait.
void TestQueryRows::rowsSayTheyAreStillBeingRead()
{
    db::Database& db = m_tdb.db();
    {
        // A statement that sums before its first row, and would not end in
        // any time a user waits: closing the rows gives it up.
        QueryRows read(db, std::make_unique<db::Query>(
                               db, QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 "
                                                  "FROM N WHERE I < 1000000000000) SELECT MAX(I) AS M FROM N")));
        // Starts the reading without asking for a row, so waiting() can be checked without
        // blocking in next().
        read.start();
        QVERIFY(read.waiting());
        QTest::qWait(200);
        QVERIFY(read.waiting());
    }
    QueryRows read(db, std::make_unique<db::Query>(
                           db, QStringLiteral("SELECT R_NOME FROM REL_AMOSTRA ORDER BY R_NOME")));
    read.start();
    // The rows arrive in their own time, so the condition is polled until it holds or the macro's
    // time limit runs out; a single check here would depend on timing.
    QTRY_VERIFY(!read.waiting());
    int rows = 0;
    while (read.next()) {
        ++rows;
        QVERIFY(!read.waiting()); // the rows came in one batch, and its end with them
    }
    QCOMPARE(rows, 4);
    QVERIFY(!read.waiting());
}

void TestQueryRows::aRefusedStatementEndsTheLayout()
{
    Report r;
    r.detail = Band(50);
    r.detail.field(0, 0, 300, 50, QStringLiteral("R_NOME"));
    r.onStart = [&](Report& report) {
        // No test creates REL_FALTA, so the server refuses the statement. The rows are built
        // inside onStart, and the error therefore has to pass out through layOutMore().
        report.setRows(std::make_unique<QueryRows>(
            m_tdb.db(),
            std::make_unique<db::Query>(m_tdb.db(), QStringLiteral("SELECT R_NOME FROM REL_FALTA"))));
    };
    Layout layout(r);
    QVERIFY_THROWS_EXCEPTION(db::Error, layout.layOutMore());
    QVERIFY(layout.document().finished);
    // After the failure a further call returns false instead of throwing again, so a caller that
    // loops on layOutMore() comes to an end.
    QVERIFY(!layout.layOutMore());
}

void TestQueryRows::aRowTheServerCannotComputeEndsTheLayout()
{
    // PostgreSQL raises an error on a division by zero, which is what this test needs.
    if (m_tdb.db().provider() != db::Provider::PostgreSQL)
        QSKIP("SQLite computes a division by zero as NULL");
    Report r = Report();
    r.detail = Band(50);
    r.detail.field(0, 0, 300, 50, QStringLiteral("R_NOME"));
    // The third row fails on the server after the first ones were handed out.
    r.setRows(std::make_unique<QueryRows>(
        m_tdb.db(),
        std::make_unique<db::Query>(
            m_tdb.db(), QStringLiteral("SELECT R_NOME, 1 / (CASE WHEN R_NOME = 'tres' THEN 0 ELSE 1 END) "
                                       "AS X FROM REL_AMOSTRA ORDER BY R_NOME"))));
    // By name the rows are dois, quatro, tres, um, and the third divides 1 by 0. The rows were set
    // before this point, outside the check for exceptions, so the error must come from the layout
    // and not from building them.
    Layout layout(r);
    QVERIFY_THROWS_EXCEPTION(db::Error, layout.layOutMore());
    QVERIFY(layout.document().finished);
}

// The class with Q_OBJECT is declared in this source file, so the generated moc code has to be
// included here, after the declaration.
QTEST_MAIN(TestQueryRows)
#include "tst_queryrows.moc"
