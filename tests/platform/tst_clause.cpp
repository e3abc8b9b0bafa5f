/*
 * Checks that the WHERE pieces built by the period and code range functions have the expected text
 * and select the expected rows in a real database. One table of four rows is filled before the
 * first test and only read afterwards, so no test depends on another. The data-driven tests build
 * a piece, compare its text, then run it through codesOf, which joins the codes found into one
 * string. The last test writes its own pieces to check how values of different types bind.
 */
#include "platform/db/Clause.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using db::ColumnType;
using db::Fixed;

// A WHERE piece carries its values with their types: the period's dates bind
// as dates on every server, and an end not given leaves the period open.
class TestClause : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the tests, and runs a slot ending in _data before the test of
    // the same name to supply its rows.
    void initTestCase();
    void periodIsInclusiveAndOpenAtABlankEnd_data();
    void periodIsInclusiveAndOpenAtABlankEnd();
    void codeRangeIsInclusiveAndOpenAtABlankField_data();
    void codeRangeIsInclusiveAndOpenAtABlankField();
    void anEmptyCodeGivenIsStillABound();
    void valuesBindWithTheirTypes();

private:
    // The codes of the rows the piece selects, in code order.
    QString codesOf(const db::Clause& where);

    testing::TestDatabase m_tdb;
};

// A piece begins with " AND ", so it follows a condition that is true for each row, and an empty
// piece still leaves valid SQL. Codes are one digit long: rows 2 and 3 read as "23", and no row
// reads as an empty string.
QString TestClause::codesOf(const db::Clause& where)
{
    db::Query q(m_tdb.db(),
                QStringLiteral("SELECT C_COD FROM T_PERIODO WHERE 1 = 1%1 ORDER BY C_COD").arg(where.sql));
    where.bindTo(q);
    q.exec();
    QString read;
    while (q.next())
        read += q.trimmed(QStringLiteral("C_COD"));
    return read;
}

void TestClause::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    const db::Dialect& d = m_tdb.db().dialect();
    m_tdb.db().exec(QStringLiteral("CREATE TABLE T_PERIODO (C_COD %1, C_DAT %2, C_VAL %3, C_NUM %4)")
                        .arg(d.columnType(ColumnType::Char, 3), d.columnType(ColumnType::Date, 0),
                             d.columnType(ColumnType::Decimal, 0), d.columnType(ColumnType::Integer, 0)));
    // One row a day from 28/02/2024 to 02/03/2024, across the leap day.
    const QDate first(2024, 2, 28);
    // Row i gets code i + 1, the i-th day after the first, the value i.25 and the number i. For i
    // = 2 that is code 3, 01/03/2024, 2.25 and 2, the row valuesBindWithTheirTypes looks for.
    for (int i = 0; i < 4; ++i) {
        db::Query q(m_tdb.db(), QStringLiteral("INSERT INTO T_PERIODO (C_COD, C_DAT, C_VAL, C_NUM) "
                                               "VALUES (:cod, :dat, :val, :num)"));
        q.bind(QStringLiteral("cod"), QString::number(i + 1));
        q.bind(QStringLiteral("dat"), first.addDays(i));
        q.bind(QStringLiteral("val"), Fixed::parse(QStringLiteral("%1.25").arg(i)));
        q.bind(QStringLiteral("num"), i);
        q.exec();
    }
}

void TestClause::periodIsInclusiveAndOpenAtABlankEnd_data()
{
    // An invalid QDate means an end not given: its comparison and its parameter both leave the
    // expected text. Code 2 is 29/02 and code 3 is 01/03.
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("codes");
    QTest::newRow("both ends") << QDate(2024, 2, 29) << QDate(2024, 3, 1)
                               << " AND C_DAT >= :datai AND C_DAT <= :dataf"
                               << "23";
    QTest::newRow("one day") << QDate(2024, 3, 1) << QDate(2024, 3, 1)
                             << " AND C_DAT >= :datai AND C_DAT <= :dataf"
                             << "3";
    QTest::newRow("from only") << QDate(2024, 3, 1) << QDate() << " AND C_DAT >= :datai"
                               << "34";
    QTest::newRow("to only") << QDate() << QDate(2024, 2, 29) << " AND C_DAT <= :dataf"
                             << "12";
    QTest::newRow("open") << QDate() << QDate() << QString() << "1234";
    // Crossed ends are not swapped. Both comparisons stay, and no day is both from 02/03 on and up
    // to 28/02.
    QTest::newRow("ends crossed") << QDate(2024, 3, 2) << QDate(2024, 2, 28)
                                  << " AND C_DAT >= :datai AND C_DAT <= :dataf" << QString();
}

void TestClause::periodIsInclusiveAndOpenAtABlankEnd()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, sql);
    QFETCH(QString, codes);
    const db::Clause period = db::periodClause(from, to, QStringLiteral("C_DAT"));
    // The text is checked as well as the rows, because a superfluous bound could still select the
    // right codes.
    QCOMPARE(period.sql, sql);
    QCOMPARE(codesOf(period), codes);
}

void TestClause::codeRangeIsInclusiveAndOpenAtABlankField_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("codes");
    const QString both = QStringLiteral(" AND C_COD >= :cod_ini AND C_COD <= :cod_fin");
    QTest::newRow("both ends") << "2"
                               << "3" << both << "23";
    QTest::newRow("one code") << "3"
                              << "3" << both << "3";
    QTest::newRow("from only") << "3"
                               << ""
                               << " AND C_COD >= :cod_ini"
                               << "34";
    QTest::newRow("to only") << ""
                             << "2"
                             << " AND C_COD <= :cod_fin"
                             << "12";
    // Fields holding only blanks count as not filled in, so neither bound appears.
    QTest::newRow("blank fields") << "   "
                                  << " " << QString() << "1234";
    // Trailing blanks, as a fixed-width field pads a code, change no comparison.
    QTest::newRow("padded ends") << "2  "
                                 << "3 " << both << "23";
    QTest::newRow("ends crossed") << "3"
                                  << "2" << both << QString();
}

void TestClause::codeRangeIsInclusiveAndOpenAtABlankField()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, sql);
    QFETCH(QString, codes);
    // typedBound is what turns a blank field into no bound; the next test passes its texts without
    // it.
    const db::Clause range =
        db::codeRangeClause(db::typedBound(from), db::typedBound(to), QStringLiteral("C_COD"),
                            QStringLiteral("cod_ini"), QStringLiteral("cod_fin"));
    QCOMPARE(range.sql, sql);
    QCOMPARE(codesOf(range), codes);
}

void TestClause::anEmptyCodeGivenIsStillABound()
{
    // A range asked for one code that is empty selects no row, never every row.
    const db::Clause range = db::codeRangeClause(QString(), QString(), QStringLiteral("C_COD"),
                                                 QStringLiteral("de"), QStringLiteral("ate"));
    // Each code from "1" to "4" sorts after the empty text, so the upper bound shuts them all out.
    QCOMPARE(range.sql, QStringLiteral(" AND C_COD >= :de AND C_COD <= :ate"));
    QCOMPARE(codesOf(range), QString());
}

void TestClause::valuesBindWithTheirTypes()
{
    // Each value compares as its own type: the text code, the fixed-point
    // value, the integer and the date of one row; a null value matches nothing.
    db::Clause where;
    where.sql = QStringLiteral(" AND C_COD = :cod AND C_VAL = :val AND C_NUM = :num");
    where.values = {{QStringLiteral("cod"), QStringLiteral("3")},
                    {QStringLiteral("val"), QVariant::fromValue(Fixed::parse(QStringLiteral("2.25")))},
                    {QStringLiteral("num"), 2}};
    where.append(db::periodClause(QDate(2024, 3, 1), QDate(2024, 3, 1), QStringLiteral("C_DAT"),
                                  QStringLiteral("inicio"), QStringLiteral("fim")));
    // After append the piece carries five parameters, the three set by hand and the two of the
    // period, and one bindTo supplies them together.
    db::Query q(m_tdb.db(), QStringLiteral("SELECT C_COD FROM T_PERIODO WHERE 1 = 1%1").arg(where.sql));
    where.bindTo(q);
    q.exec();
    QVERIFY(q.next());
    QCOMPARE(q.trimmed(QStringLiteral("C_COD")), QStringLiteral("3"));
    QVERIFY(!q.next());

    // In SQL a comparison with null is unknown rather than true, so the WHERE keeps no row.
    db::Clause none;
    none.sql = QStringLiteral(" AND C_DAT = :dat");
    none.values = {{QStringLiteral("dat"), QVariant()}};
    db::Query nothing(m_tdb.db(), QStringLiteral("SELECT C_COD FROM T_PERIODO WHERE 1 = 1%1").arg(none.sql));
    none.bindTo(nothing);
    nothing.exec();
    QVERIFY(!nothing.next());
}

QTEST_GUILESS_MAIN(TestClause)
#include "tst_clause.moc"
