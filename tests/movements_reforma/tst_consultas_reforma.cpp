/*
 * Checks which retread movements a filter lets through and in what order they come. Four rows are
 * inserted once, and documents() runs the query for company "001" and returns the document
 * letters, so an expected result reads as a short list such as B, C. Nothing is reset between
 * tests because they only read.
 */
#include "movements/reforma/Reformador.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using movements::MovementFilter;

class TestConsultas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void filters_data();
    void filters();
    void orderFollowsTheSort();

private:
    QStringList documents(const MovementFilter& filter,
                          const QString& order = QStringLiteral("MR_EMP, MR_DAT, MR_DOC"));
    testing::TestDatabase m_tdb;
};

void TestConsultas::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    // One prepared insert serves the four rows; the loop binds new values before each exec().
    db::Query q(m_tdb.db(),
                QStringLiteral("INSERT INTO PNEMOVRE (MR_EMP, MR_DAT, MR_PNE, MR_REC, MR_DOC, MR_VAL) "
                               "VALUES (:emp, :dat, :pne, :rec, :doc, :val)"));
    struct Row
    {
        const char* company;
        QDate date;
        const char* tyre;
        const char* retreader;
        const char* document;
        int value;
    };
    // Row X has the date, tyre and retreader of row B but belongs to company "002". A query that
    // lost its company condition would bring it in wherever B is expected.
    const Row rows[] = {
        {"001", QDate(2024, 1, 10), "0000001", "R-0001", "A", 300},
        {"001", QDate(2024, 2, 10), "0000002", "R-0002", "B", 100},
        {"001", QDate(2024, 3, 10), "0000003", "R-0003", "C", 200},
        {"002", QDate(2024, 2, 10), "0000002", "R-0002", "X", 50},
    };
    for (const Row& r : rows)
        q.bind("emp", r.company)
            .bind("dat", r.date)
            .bind("pne", r.tyre)
            .bind("rec", r.retreader)
            .bind("doc", r.document)
            .bind("val", db::Fixed::fromInt(r.value))
            .exec();
}

QStringList TestConsultas::documents(const MovementFilter& filter, const QString& order)
{
    db::Query q(m_tdb.db());
    // The sort is written as one text in the tests and split here into the column list the query
    // takes.
    movements::movementRows(movements::retreadTable, QStringLiteral("001"), filter,
                            order.split(QStringLiteral(", ")))
        .exec(q);
    QStringList got;
    while (q.next())
        got << q.trimmed("MR_DOC");
    return got;
}

void TestConsultas::filters_data()
{
    QTest::addColumn<QDate>("firstDate");
    QTest::addColumn<QDate>("lastDate");
    QTest::addColumn<QString>("firstRetreader");
    QTest::addColumn<QString>("lastRetreader");
    QTest::addColumn<QString>("firstTyre");
    QTest::addColumn<QString>("lastTyre");
    QTest::addColumn<QStringList>("documents");
    // An invalid date stands for a date field left empty.
    const QDate none;
    // What an empty retreader field holds under its mask: the hyphen stays although nothing was
    // typed. The filter has to treat it as no bound.
    const QString blank = QStringLiteral(" -    ");
    QTest::newRow("nothing filled: the company's rows") << none << none << blank << blank << ""
                                                        << "" << QStringList{"A", "B", "C"};
    // Both ends are included, so the same day twice selects that day.
    QTest::newRow("one day") << QDate(2024, 2, 10) << QDate(2024, 2, 10) << blank << blank << ""
                             << "" << QStringList{"B"};
    QTest::newRow("from a date") << QDate(2024, 2, 1) << none << blank << blank << ""
                                 << "" << QStringList{"B", "C"};
    // With one end given the other stays open: from R-0002 on, B and C match.
    QTest::newRow("first retreader only") << none << none << "R-0002" << blank << ""
                                          << "" << QStringList{"B", "C"};
    QTest::newRow("last retreader only") << none << none << blank << "R-0002"
                                         << ""
                                         << "" << QStringList{"A", "B"};
    // Under a mask without a hyphen the empty field is six blanks, which must not act as a bound
    // either.
    QTest::newRow("digit mask left empty") << none << none << "      "
                                           << "      "
                                           << ""
                                           << "" << QStringList{"A", "B", "C"};
    // The range takes in both of its ends, tyres 2 and 3.
    QTest::newRow("tyre range") << none << none << blank << blank << "0000002"
                                << "0000003" << QStringList{"B", "C"};
    QTest::newRow("no row") << QDate(2025, 1, 1) << none << blank << blank << ""
                            << "" << QStringList{};
}

void TestConsultas::filters()
{
    QFETCH(QDate, firstDate);
    QFETCH(QDate, lastDate);
    QFETCH(QString, firstRetreader);
    QFETCH(QString, lastRetreader);
    QFETCH(QString, firstTyre);
    QFETCH(QString, lastTyre);
    QFETCH(QStringList, documents);
    // this-> is needed because the fetched list of the same name hides the method.
    QCOMPARE(this->documents({firstDate, lastDate, firstRetreader, lastRetreader, firstTyre, lastTyre}),
             documents);
}

void TestConsultas::orderFollowsTheSort()
{
    // Values 100, 200 and 300 belong to B, C and A, an order that neither the dates nor the
    // insertion would give.
    QCOMPARE(documents({}, QStringLiteral("MR_EMP, MR_VAL, MR_PNE")), (QStringList{"B", "C", "A"}));
}

QTEST_GUILESS_MAIN(TestConsultas)
#include "tst_consultas_reforma.moc"
