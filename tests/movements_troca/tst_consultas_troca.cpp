/*
 * Checks the two query screens of the swap area, one listing swap movements and one listing
 * mounted tyres, both as database selections and as forms. The data-driven slots run
 * selectSwapMovements and selectMountedTyres directly and compare key columns row by row, which
 * pins the filter and the order at once. The form slots move the focus between filter fields,
 * click titles and scroll, then read the same columns back from the grid. QTest calls init before
 * every test and every data row, so the expected lists rest on the world and the five swap rows
 * set up there.
 */
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "movements/troca/Con_loc.h"
#include "movements/troca/Con_movt.h"
#include "platform/Clock.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/QueryGrid.h"
#include "tests/movements_troca/SwapWorld.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using db::Fixed;
using movements::SwapMovementFilter;

// Lets the filter be a column type for QTest::addColumn and QFETCH. The macro must stand at global
// scope, so it cannot move into the anonymous namespace below.
Q_DECLARE_METATYPE(SwapMovementFilter)

namespace {

// Three of company 001's four rows carry this day and one the day before, so a filter for today
// and one without dates give different lists.
const QDate day = swapworld::integrationDay;
const QColor marked(193, 198, 238);

// The whole numbers km, life and sinceFitting land in totalKm, lifeKm and swapKm, which the KM,
// RODAGEM and KM TROCA orders are checked against.
void addRow(db::Database& db, const QString& company, const QDate& date, int document, const char* movement,
            const char* vehicle, const char* tyre, const char* position, int km, int life, int sinceFitting,
            const char* reason, int counter)
{
    testing::Swap s;
    s.company = company;
    s.date = date;
    s.document = document;
    s.movement = QLatin1String(movement);
    s.vehicle = QLatin1String(vehicle);
    s.tyre = QLatin1String(tyre);
    s.position = QLatin1String(position);
    s.totalKm = Fixed::fromInt(km);
    s.lifeKm = Fixed::fromInt(life);
    s.swapKm = Fixed::fromInt(sinceFitting);
    s.reason = QLatin1String(reason);
    s.counter = counter;
    testing::addSwap(db, s);
}

// Reads the query to its end, so it can be used once per execution. Each row becomes its trimmed
// fields joined by a bar: document 1 with movement C gives "1|C". Padding in a stored key
// therefore does not affect a comparison.
QStringList lines(db::Query& q, const QStringList& fields)
{
    QStringList out;
    while (q.next()) {
        QStringList line;
        for (const QString& f : fields)
            line << q.trimmed(f);
        out << line.join(QLatin1Char('|'));
    }
    return out;
}

// Goes through the grid and not the database, so the list has the order the user sees; a grid
// without rows gives an empty list.
QStringList gridLines(const ui::QueryGrid* grid, const QString& field)
{
    QStringList out;
    for (int row = 0; row < grid->rowCount(); ++row)
        out << grid->text(row, field).trimmed();
    return out;
}

} // namespace

class TestConsultasTroca : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void swapFilters_data();
    void swapFilters();
    void swapOrders_data();
    void swapOrders();
    void mountedTyres_data();
    void mountedTyres();

    void swapQueryOpensOnToday();
    void swapQueryWithoutRows();
    void swapQueryReadsTheDatesOnce();
    void swapQueryScrollsSortsAndPicks();
    void locationQueryFillsVehicleCodes_data();
    void locationQueryFillsVehicleCodes();

private:
    // Must stay declared before m_program, which is built from it: members are constructed in this
    // order and destroyed in reverse.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
};

void TestConsultasTroca::initTestCase()
{
    PNEUS_START_PROGRAM(m_program);
    MenuPrinc->todas_as_empresas->addItems(
        {QStringLiteral("001 EMPRESA DE TESTE LTDA"), QStringLiteral("002 TRANSPORTES SEGUNDA LTDA")});
}

void TestConsultasTroca::cleanupTestCase()
{
    m_program.stop();
}

// Rebuilds everything a test may have changed, including the global company, the program's date
// and the seven-digit option that locationQueryFillsVehicleCodes switches on.
void TestConsultasTroca::init()
{
    m_tdb.clear();
    swapworld::create(m_tdb.db());
    // Drops the swaps the world comes with, so that the rows added below are the only ones in the
    // table; the mounted tyres stay for the location query.
    m_tdb.db().exec(QStringLiteral("DELETE FROM PNEMOVTR"));
    db::Database& db = m_tdb.db();
    const QString first = QStringLiteral("001");
    // Document 1 has an R and a C row, which shows how ties within a document are ordered. The
    // numbers differ from row to row: life runs 300, 100, 50, 200 while km runs 500, 100, 900,
    // 200, so a sort by the wrong one of these columns gives another list.
    addRow(db, first, day, 1, "R", "1001", "0000011", "DE", 500, 300, 30, "001", 1);
    addRow(db, first, day, 1, "C", "1001", "0000031", "DE", 100, 100, 10, "001", 2);
    addRow(db, first, day.addDays(-1), 2, "R", "1002", "0000021", "TDE", 900, 50, 70, "003", 3);
    addRow(db, first, day, 3, "R", "1001", "0000012", "DD", 200, 200, 20, "002", 4);
    // A row of another company on the same day and with the same document number; it would turn up
    // in the lists if the company condition were lost.
    addRow(db, QStringLiteral("002"), day, 1, "R", "2001", "0000051", "DE", 400, 400, 40, "001", 5);
    codigo_empresa = first;
    platform::setToday(day);
    opcao_codigo_carro_sete = false;
}

void TestConsultasTroca::swapFilters_data()
{
    // The filter's values are given by position as pairs of first and last: dates, tyres,
    // vehicles, reasons. An empty value leaves that end of the range open.
    QTest::addColumn<SwapMovementFilter>("filter");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("today") << SwapMovementFilter{day, day} << QStringList{"0000031", "0000011", "0000012"};
    QTest::newRow("every date") << SwapMovementFilter{}
                                << QStringList{"0000021", "0000031", "0000011", "0000012"};
    // Both ends belong to the range. The tyre of the day before comes first because the rows are
    // still ordered by date and not by tyre.
    QTest::newRow("tyres") << SwapMovementFilter{{}, {}, "0000012", "0000021"}
                           << QStringList{"0000021", "0000012"};
    QTest::newRow("from a vehicle") << SwapMovementFilter{{}, {}, {}, {}, "1002"} << QStringList{"0000021"};
    QTest::newRow("up to a vehicle") << SwapMovementFilter{{}, {}, {}, {}, {}, "1001"}
                                     << QStringList{"0000031", "0000011", "0000012"};
    QTest::newRow("reasons") << SwapMovementFilter{{}, {}, {}, {}, {}, {}, "002", "003"}
                             << QStringList{"0000021", "0000012"};
    // Mixes one end of the date range with the other end of the tyre range: 0000021 and 0000031
    // lie above 0000012 and drop out.
    QTest::newRow("from yesterday up to a tyre")
        << SwapMovementFilter{day.addDays(-1), {}, {}, "0000012"} << QStringList{"0000011", "0000012"};
}

void TestConsultasTroca::swapFilters()
{
    QFETCH(SwapMovementFilter, filter);
    QFETCH(QStringList, rows);
    db::Query q(m_tdb.db());
    movements::selectSwapMovements(QStringLiteral("001"), filter, movements::MovData).exec(q);
    QCOMPARE(lines(q, {QStringLiteral("MT_PNE")}), rows);
}

// Each expected row reads document|movement, since document 1 occurs twice and its number alone
// would not tell its rows apart.
void TestConsultasTroca::swapOrders_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("rows");
    // Yesterday's document 2 leads; within document 1 the C row comes before the R row.
    QTest::newRow("DATA") << int(movements::MovData) << QStringList{"2|R", "1|C", "1|R", "3|R"};
    QTest::newRow("DOC") << int(movements::MovDoc) << QStringList{"1|R", "1|C", "2|R", "3|R"};
    // Here R comes before C, the reverse of the order by date, so the two cannot share one rule
    // for the movement.
    QTest::newRow("MOV") << int(movements::MovMov) << QStringList{"1|R", "3|R", "2|R", "1|C"};
    QTest::newRow("VEÍCULO") << int(movements::MovVeiculo) << QStringList{"1|R", "3|R", "1|C", "2|R"};
    QTest::newRow("POS") << int(movements::MovPos) << QStringList{"3|R", "1|R", "1|C", "2|R"};
    QTest::newRow("KM") << int(movements::MovKm) << QStringList{"1|C", "3|R", "1|R", "2|R"};
    // By life the rows stand at 50, 100, 200 and 300, which puts document 2 first although its
    // total km, 900, is the highest.
    QTest::newRow("RODAGEM") << int(movements::MovRodagem) << QStringList{"2|R", "1|C", "3|R", "1|R"};
    QTest::newRow("KM TROCA") << int(movements::MovKmTroca) << QStringList{"1|C", "3|R", "1|R", "2|R"};
    QTest::newRow("MOT") << int(movements::MovMot) << QStringList{"1|R", "1|C", "3|R", "2|R"};
}

void TestConsultasTroca::swapOrders()
{
    QFETCH(int, column);
    QFETCH(QStringList, rows);
    db::Query q(m_tdb.db());
    movements::selectSwapMovements(QStringLiteral("001"), {}, column).exec(q);
    QCOMPARE(lines(q, {QStringLiteral("MT_DOC"), QStringLiteral("MT_MOV")}), rows);
}

void TestConsultasTroca::mountedTyres_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("rows");
    // Every company's mounted tyres, whatever company is chosen.
    QTest::newRow("VEÍCULO") << ""
                             << "" << int(movements::LocVeiculo)
                             << QStringList{"0000011", "0000012", "0000021", "0000051"};
    // Position is compared as text: DD, then DE twice, then TDE. The two DE tyres sit on vehicles
    // 1001 and 2001 and come in that order.
    QTest::newRow("POS") << ""
                         << "" << int(movements::LocPos)
                         << QStringList{"0000012", "0000011", "0000051", "0000021"};
    QTest::newRow("KM") << ""
                        << "" << int(movements::LocKm)
                        << QStringList{"0000051", "0000012", "0000011", "0000021"};
    // Starting at 1002 keeps vehicle 2001 too, although it belongs to the other company.
    QTest::newRow("from a vehicle") << "1002"
                                    << "" << int(movements::LocNumero) << QStringList{"0000021", "0000051"};
    QTest::newRow("up to a vehicle") << ""
                                     << "1001" << int(movements::LocNumero)
                                     << QStringList{"0000011", "0000012"};
}

void TestConsultasTroca::mountedTyres()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, column);
    QFETCH(QStringList, rows);
    db::Query q(m_tdb.db());
    movements::selectMountedTyres(from, to, column).exec(q);
    QCOMPARE(lines(q, {QStringLiteral("P_NF")}), rows);
}

void TestConsultasTroca::swapQueryOpensOnToday()
{
    TT_con_movt form(MenuPrinc);
    QVERIFY(uitest::showActive(form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Consulta Movimento de Trocas"));
    QCOMPARE(form.datai->date(), day);
    QCOMPARE(form.dataf->date(), day);
    // Yesterday's 0000021 is absent because both dates open on today.
    QCOMPARE(gridLines(form.DBGrid1, QStringLiteral("MT_PNE")),
             (QStringList{"0000031", "0000011", "0000012"}));
    QVERIFY(form.BitBtn1->isEnabled());
    QCOMPARE(form.DBGrid1->titles()->sectionColor(0), marked);

    // Called directly with the column constant; the mark is then expected on title 8 and gone from
    // title 0. The smallest value since fitting, 10, belongs to 0000031 and so comes to the top.
    form.DBGrid1TitleClick(movements::MovKmTroca);
    QCOMPARE(gridLines(form.DBGrid1, QStringLiteral("MT_PNE")),
             (QStringList{"0000031", "0000012", "0000011"}));
    QCOMPARE(form.DBGrid1->titles()->sectionColor(8), marked);
    QVERIFY(form.DBGrid1->titles()->sectionColor(0) != marked);
    QCOMPARE(form.DBGrid1->cellText(0, 8), QStringLiteral("10.0"));

    // Leaving a filter goes back to the order by date; clearing both dates lists every date.
    form.datai->setFocus();
    form.datai->clear();
    form.dataf->setFocus();
    form.dataf->clear();
    form.p_ini->setFocus();
    QCOMPARE(gridLines(form.DBGrid1, QStringLiteral("MT_PNE")),
             (QStringList{"0000021", "0000031", "0000011", "0000012"}));
    QCOMPARE(form.DBGrid1->titles()->sectionColor(0), marked);
}

void TestConsultasTroca::swapQueryWithoutRows()
{
    // Company 002 keeps its row, so an empty grid also shows that the query is held to the chosen
    // company.
    m_tdb.db().exec(QStringLiteral("DELETE FROM PNEMOVTR WHERE MT_EMP = '001'"));
    testing::ScriptedDialogs dialogs;
    TT_con_movt form(MenuPrinc);
    QVERIFY(uitest::showActive(form));
    QCOMPARE(form.DBGrid1->rowCount(), 0);
    QVERIFY(!form.BitBtn1->isEnabled());
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    QVERIFY(!form.isVisible());
}

// Typing both dates reads the rows once, when the range is complete.
void TestConsultasTroca::swapQueryReadsTheDatesOnce()
{
    TT_con_movt form(MenuPrinc);
    QVERIFY(uitest::showActive(form));
    // Each time the rows are read the model is reset, so counting resets counts reads without
    // looking into the form.
    QSignalSpy reads(form.DBGrid1->model(), &QAbstractItemModel::modelReset);
    form.datai->setFocus();
    form.datai->clear();
    form.dataf->setFocus();
    // Going from the first date to the second stays within the same range, so the half-changed
    // range must not be read.
    QCOMPARE(reads.count(), 0);
    form.dataf->clear();
    form.p_ini->setFocus();
    QVERIFY(reads.count() > 0);
    // One reading may reset the model more than once. The count of the first reading is kept as
    // the unit, and the next one must add exactly as much.
    const int once = reads.count();
    QCOMPARE(gridLines(form.DBGrid1, QStringLiteral("MT_PNE")),
             (QStringList{"0000021", "0000031", "0000011", "0000012"}));
    // Leaving a field for another range reads them again.
    form.p_fin->setFocus();
    // From p_ini to p_fin the focus again stays inside one range, so nothing is read until it
    // moves on to c_ini.
    QCOMPARE(reads.count(), once);
    form.c_ini->setFocus();
    QCOMPARE(reads.count(), 2 * once);
}

namespace {

// The query as the swap entry opens it, telling what "&Ok" hands back.
class PickingQuery : public TT_con_movt
{
public:
    using TT_con_movt::TT_con_movt;
    QString picked;

protected:
    void accept(int row) override
    {
        // Taken before the base class runs its own accept, while the row is still there to be
        // read; afterwards the form is no longer visible.
        picked = DBGrid1->text(row, QStringLiteral("MT_DOC")).trimmed();
        TT_con_movt::accept(row);
    }
};

} // namespace

// Over more rows than the grid reads at once: the rows at the end of another
// order are read as the grid scrolls there, and a pick hands back that row.
void TestConsultasTroca::swapQueryScrollsSortsAndPicks()
{
    // More than three windows plus a remainder, so the last window is only partly filled and the
    // end of the list cannot have been read on opening.
    constexpr int count = 3 * ui::QueryGrid::windowRows + 17;
    db::Database& db = m_tdb.db();
    {
        // One transaction around the whole loop avoids a commit per row.
        db::Transaction t(db);
        // Document and total km rise with i while the km since fitting fall from 5000, so sorting
        // by the latter reverses the order in which the rows were added.
        for (int i = 0; i < count; ++i)
            addRow(db, QStringLiteral("001"), day.addDays(-2), 100 + i, "R", "1003", "0000041", "DE",
                   1000 + i, 10, 5000 - i, "001", 100 + i);
        t.commit();
    }
    PickingQuery form(MenuPrinc);
    QVERIFY(uitest::showActive(form));
    form.datai->setFocus();
    form.datai->clear();
    form.dataf->setFocus();
    form.dataf->clear();
    form.p_ini->setFocus();
    // The four rows of company 001 from init come on top of the added ones, and the full count is
    // known although fewer than three windows have been read.
    QCOMPARE(form.DBGrid1->rowCount(), count + 4);
    QVERIFY(form.DBGrid1->windowsRead() < 3);

    // By km since fitting the row with the most comes last: the first one added.
    form.DBGrid1->setFocus();
    form.DBGrid1TitleClick(movements::MovKmTroca);
    QCOMPARE(form.DBGrid1->titles()->sectionColor(8), marked);
    QTest::keyClick(form.DBGrid1, Qt::Key_End, Qt::ControlModifier);
    const int last = form.DBGrid1->rowCount() - 1;
    QCOMPARE(form.DBGrid1->currentRow(), last);
    QCOMPARE(form.DBGrid1->cellText(last, 8), QStringLiteral("5,000.0"));
    QCOMPARE(form.DBGrid1->cellText(last, 1), QStringLiteral("100"));
    // With count + 4 rows, last is count + 3 and this index is 4: the first row after the four
    // from init. It holds the last row added, which has the fewest km since fitting of the added
    // ones.
    QCOMPARE(form.DBGrid1->cellText(last - count + 1, 1), QString::number(100 + count - 1));
    const QRect cell = form.DBGrid1->visualRect(form.DBGrid1->model()->index(last, 1));
    // The clicks below go to this point, so the row must really have been scrolled into view.
    QVERIFY(form.DBGrid1->viewport()->rect().contains(cell.center()));
    QTest::mouseClick(form.DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(form.DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(form.picked, QStringLiteral("100"));
    QVERIFY(!form.isVisible());
}

void TestConsultasTroca::locationQueryFillsVehicleCodes_data()
{
    QTest::addColumn<bool>("seven");
    QTest::addColumn<QString>("searched");
    // The option fills the typed 1002 with zeros up to seven characters.
    QTest::newRow("option on") << true << "0001002";
    QTest::newRow("option off") << false << "1002";
}

void TestConsultasTroca::locationQueryFillsVehicleCodes()
{
    QFETCH(bool, seven);
    QFETCH(QString, searched);
    opcao_codigo_carro_sete = seven;
    TT_con_loc form(MenuPrinc);
    QVERIFY(uitest::showActive(form));
    QCOMPARE(form.DBGrid1->rowCount(), 4);
    QCOMPARE(form.DBGrid1->titles()->sectionColor(5), marked);
    form.c_ini->setFocus();
    QTest::keyClicks(form.c_ini, QStringLiteral("1002"));
    form.c_fin->setFocus();
    QCOMPARE(form.c_ini->text(), searched);
    // Codes are stored as typed, so the filled code lies above every vehicle.
    QCOMPARE(gridLines(form.DBGrid1, QStringLiteral("P_NF")),
             seven ? (QStringList{"0000011", "0000012", "0000021", "0000051"})
                   : (QStringList{"0000021", "0000051"}));
    QCOMPARE(form.DBGrid1->cellText(0, 7), seven ? QStringLiteral("50,000.0") : QStringLiteral("61,000.0"));
}

// Supplies main; the moc file is included after it because the test class is declared in a source
// file and not in a header.
QTEST_MAIN(TestConsultasTroca)
#include "tst_consultas_troca.moc"
