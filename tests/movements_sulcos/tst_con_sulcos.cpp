/*
 * Tests the browse of tread-depth readings, TT_con_sulcos, through its filter fields, its column
 * titles and its buttons. init() stores five readings, chooses company 001 and opens the window,
 * which stays empty until a date is entered; cleanup() closes it again. Most tests type into the
 * filters with enter() and then compare the rows listed, the coloured title and whether BitBtn1 is
 * enabled. The expected lists depend on the readings of init(), so a change there has to be
 * carried into the data tables.
 */
#include "app/Empresas.h"
#include "app/Generic.h"
#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "movements/sulcos/Con_sulcos.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/QueryGrid.h"
#include "tests/movements_sulcos/SulcosWorld.h"
#include "tests/support/FormTesting.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using testing::enter;

namespace {

const QColor sortColor(193, 198, 238);

// "date|vehicle|tyre" of every row listed.
QStringList listed(const ui::QueryGrid* grid)
{
    QStringList rows;
    // Date, vehicle and tyre together tell the readings of init() apart. The vehicle is trimmed
    // because it may carry padding blanks.
    for (int row = 0; row < grid->rowCount(); ++row)
        rows << QStringList{grid->cellText(row, 0), grid->text(row, QStringLiteral("S_CAR")).trimmed(),
                            grid->text(row, QStringLiteral("S_PNE"))}
                    .join(QLatin1Char('|'));
    return rows;
}

} // namespace

class TestConSulcos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensWithoutAQuery();
    void blankDatesReadNothing();
    void filters_data();
    void filters();
    void sortByTitle_data();
    void sortByTitle();
    void columnsShowTheirFormats();
    void retornaCloses();

private:
    // Valid between the open in init() and the close in cleanup(), because it dereferences the
    // form without a check.
    TT_con_sulcos& form() { return *m_open.form; }

    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    testing::OpenForm<TT_con_sulcos> m_open;
};

void TestConSulcos::initTestCase()
{
    PNEUS_START_PROGRAM(m_program);
}

void TestConSulcos::cleanupTestCase()
{
    m_program.stop();
}

// Four readings of 001 over three days and one of 002 that is never listed.
void TestConSulcos::init()
{
    m_tdb.clear();
    db::Database& db = m_tdb.db();
    sulcostest::world(db);
    const QDate d = sulcostest::day;
    sulcostest::reading(db, "001", d.addDays(-2), "1002", "0000003", "DD", "4", "4", "4", "000001", "400");
    sulcostest::reading(db, "001", d.addDays(-1), "1001", "0000001", "DE", "9", "8", "7", "000002", "12000");
    // Stored before the reading of 0000001 on the same day, though it is listed after it, so
    // insertion order cannot pass for sorting. Its depths 12.5, -3 and 0 serve the format and sort
    // tests.
    sulcostest::reading(db, "001", d, "1001", "0000002", "DD", "12.5", "-3", "0", "000001", "800");
    sulcostest::reading(db, "001", d, "1001", "0000001", "DE", "5", "5", "5", "000003", "12345.6");
    // Falls on the same day as the two readings above, so only its company keeps it out of the
    // lists.
    sulcostest::reading(db, "002", d, "2001", "0000008", "DD", "1", "1", "1", "000003", "900");
    QVERIFY(switchCompany(QStringLiteral("001")));
    QVERIFY(m_open.open());
}

void TestConSulcos::cleanup()
{
    QVERIFY(m_open.close());
}

void TestConSulcos::opensWithoutAQuery()
{
    TT_con_sulcos& f = form();
    QCOMPARE(f.objectName(), QStringLiteral("T_con_sulcos"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Consulta Medidas de Sulcos"));
    QCOMPARE(QApplication::focusWidget(), f.datai);
    // 001 has four readings stored at this point, so zero rows means that opening the window reads
    // nothing.
    QCOMPARE(f.DBGrid1->rowCount(), 0);
    QVERIFY(!f.BitBtn1->isEnabled());
    QCOMPARE(f.DBGrid1->columnCount(), 9);
    QCOMPARE(f.DBGrid1->title(4), QStringLiteral("RODAGEM"));
    QCOMPARE(f.DBGrid1->title(8), QStringLiteral("EXECUTANTE"));
}

void TestConSulcos::blankDatesReadNothing()
{
    TT_con_sulcos& f = form();
    enter(f.datai, QStringLiteral("01032024"));
    // The grid has to be filled first; otherwise the zero rows checked at the end would prove
    // nothing.
    QCOMPARE(f.DBGrid1->rowCount(), 4);
    QCOMPARE(f.DBGrid1->titles()->sectionColor(0), sortColor);
    // The date typed is erased, as the user does with Backspace.
    f.datai->setFocus();
    f.datai->selectAll();
    QTest::keyClick(f.datai, Qt::Key_Backspace);
    // Return leaves the field, so the erased date takes effect as it would for a user.
    QTest::keyClick(f.datai, Qt::Key_Return);
    QVERIFY(f.datai->isBlank());
    // The range from 1 to 9 covers the tyres of all four readings, so the empty grid below can
    // only come from the blank dates.
    enter(f.p1, QStringLiteral("1"));
    enter(f.p2, QStringLiteral("9"));
    QCOMPARE(f.DBGrid1->rowCount(), 0);
    QVERIFY(!f.BitBtn1->isEnabled());
    QVERIFY(f.DBGrid1->titles()->sectionColor(0) != sortColor);
}

void TestConSulcos::filters_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("firstTyre");
    QTest::addColumn<QString>("lastTyre");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("from a date") << "09032024"
                                 << ""
                                 << ""
                                 << ""
                                 << QStringList{"09/03/2024|1001|0000001", "10/03/2024|1001|0000001",
                                                "10/03/2024|1001|0000002"};
    QTest::newRow("up to a date") << ""
                                  << "09032024"
                                  << ""
                                  << "" << QStringList{"08/03/2024|1002|0000003", "09/03/2024|1001|0000001"};
    QTest::newRow("one day") << "10032024"
                             << "10032024"
                             << ""
                             << "" << QStringList{"10/03/2024|1001|0000001", "10/03/2024|1001|0000002"};
    // 2 and 3 become 0000002 and 0000003, which leaves out both readings of tyre 0000001.
    QTest::newRow("fire numbers filled to seven")
        << "01032024"
        << ""
        << "2"
        << "3" << QStringList{"08/03/2024|1002|0000003", "10/03/2024|1001|0000002"};
    QTest::newRow("no reading in range") << "11032024"
                                         << ""
                                         << ""
                                         << "" << QStringList{};
}

void TestConSulcos::filters()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, firstTyre);
    QFETCH(QString, lastTyre);
    QFETCH(QStringList, rows);
    TT_con_sulcos& f = form();
    // The tyre range goes in while both dates are still blank and nothing is read; the dates
    // entered next produce the list.
    enter(f.p1, firstTyre);
    enter(f.p2, lastTyre);
    enter(f.datai, from);
    enter(f.dataf, to);
    // The field itself shows the filled number, 2 as 0000002, while a blank one stays blank
    // instead of turning into zeros.
    QCOMPARE(f.p1->text(), firstTyre.isEmpty() ? QString() : Zeros_a_Esquerda(firstTyre, 7));
    QCOMPARE(listed(f.DBGrid1), rows);
    QCOMPARE(f.BitBtn1->isEnabled(), !rows.isEmpty());
}

void TestConSulcos::sortByTitle_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("order");
    // The readings of init by date: a 08/03, b 09/03, c and d 10/03.
    QTest::newRow("VEÍCULO") << 1 << "bdca";
    // b and d share tyre 0000001 and follow each other by date; then come 0000002 (c) and 0000003
    // (a).
    QTest::newRow("PNEU") << 2 << "bdca";
    QTest::newRow("POS") << 3 << "acbd";
    // Sorted as numbers: 400, 800, 12000, 12345.6. As text, 12000 would come before 400 and the
    // order would be bdac.
    QTest::newRow("RODAGEM") << 4 << "acbd";
    QTest::newRow("SULCO INTERNO") << 5 << "adbc";
    // The negative depth of c, -3, comes before 4, 5 and 8.
    QTest::newRow("SULCO CENTRAL") << 6 << "cadb";
    QTest::newRow("SULCO EXTERNO") << 7 << "cadb";
    QTest::newRow("EXECUTANTE") << 8 << "acbd";
}

void TestConSulcos::sortByTitle()
{
    QFETCH(int, column);
    QFETCH(QString, order);
    const QHash<QChar, QString> readings = {{QLatin1Char('a'), QStringLiteral("08/03/2024|1002|0000003")},
                                            {QLatin1Char('b'), QStringLiteral("09/03/2024|1001|0000001")},
                                            {QLatin1Char('c'), QStringLiteral("10/03/2024|1001|0000002")},
                                            {QLatin1Char('d'), QStringLiteral("10/03/2024|1001|0000001")}};
    QStringList expected;
    for (QChar r : order)
        expected << readings.value(r);
    TT_con_sulcos& f = form();
    // Earlier than every reading, so all four are listed before the title is clicked.
    enter(f.datai, QStringLiteral("01032024"));
    emit f.DBGrid1->titleClicked(column);
    QCOMPARE(listed(f.DBGrid1), expected);
    QCOMPARE(f.DBGrid1->titles()->sectionColor(column), sortColor);
    // The date title, coloured after the query, has to lose its colour when another column takes
    // over the order.
    QVERIFY(f.DBGrid1->titles()->sectionColor(0) != sortColor);
    QVERIFY(f.BitBtn1->isEnabled());
}

void TestConSulcos::columnsShowTheirFormats()
{
    TT_con_sulcos& f = form();
    enter(f.datai, QStringLiteral("10032024"));
    QCOMPARE(f.DBGrid1->rowCount(), 2);
    // 0000001 first, then 0000002 with a negative centre depth.
    QCOMPARE(f.DBGrid1->cellText(0, 3).trimmed(), QStringLiteral("DE"));
    // Kilometres show a comma for thousands and one decimal, while the depths below show three
    // decimals.
    QCOMPARE(f.DBGrid1->cellText(0, 4), QStringLiteral("12,345.6"));
    QCOMPARE(f.DBGrid1->cellText(1, 5), QStringLiteral("12.500"));
    QCOMPARE(f.DBGrid1->cellText(1, 6), QStringLiteral("-3.000"));
    // A depth of zero is written out and not left blank.
    QCOMPARE(f.DBGrid1->cellText(1, 7), QStringLiteral("0.000"));
    QCOMPARE(f.DBGrid1->cellText(1, 8), QStringLiteral("000001"));
}

void TestConSulcos::retornaCloses()
{
    TT_con_sulcos& f = form();
    // Fills the grid with two rows, so that the zero rows after closing show that it was really
    // emptied.
    enter(f.datai, QStringLiteral("10032024"));
    // cleanup() still calls m_open.close() after this, and that has to succeed on a window already
    // closed.
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    QVERIFY(!f.isVisible());
    QCOMPARE(f.DBGrid1->rowCount(), 0);
}

QTEST_MAIN(TestConSulcos)
#include "tst_con_sulcos.moc"
