/*
 * Drives two resident association forms with simulated mouse and keyboard input: one ties tyre
 * positions to a chassis model, the other ties sizes. After a chassis code is entered,
 * double-clicks and buttons move rows between an available and an associated grid, and the tests
 * compare the grids, the counters and the rows in PNEASSOC or PNEASSMA. The program is started
 * once, while the database is emptied and filled again before each test. A message box has to be
 * announced with expect() before the action that raises it, so some tests end by announcing the
 * warning that closing the form in cleanup() will raise.
 */
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "data/Generator.h"
#include "main/Forms.h"
#include "platform/ui/QueryGrid.h"
#include "registers/Cad_ass.h"
#include "registers/Cad_ass2.h"
#include "registers/Con_chas.h"
#include "tests/registers_pneu/RegistersTesting.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using ui::DialogKind;

using testing::clearAndEnter;
using tyretest::column;

namespace {

// Raised when a loaded chassis is cleared or closed with fewer positions than its tyre count, such
// as 010 with 2 of 4. It is a notice only: the form still clears or closes.
const QString faltando = QStringLiteral("Atenção ! Faltando Posições para associar a este Chassi !");
// Raised by an addition that would pass the tyre count, such as a third position for 020, which
// has 2 tyres. Nothing is written then.
const QString excesso = QStringLiteral("Atenção ! Excesso de Posições para este Chassi !");

// Double-clicks the row showing the code, as the user does.
void doubleClick(ui::QueryGrid* grid, const char* field, const QString& code)
{
    // The index in the list of values doubles as the grid row, so column() has to return one value
    // per row in grid order. An unlisted code gives -1, and QVERIFY2 then leaves this helper but
    // not the test that called it.
    const int row = int(column(grid, field).indexOf(code));
    QVERIFY2(row >= 0, qPrintable(code + QStringLiteral(" is not listed")));
    // Column 0 will do whatever field was searched, since the click only has to land on the row.
    // The rectangle is in viewport coordinates, which is why the events go to viewport().
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    // An item view accepts a double-click only on the cell that was pressed just before, so a
    // plain click comes first.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Runs a query and returns its column V, one entry per row, so each statement passed in has to
// alias its column as V. Values are trimmed, so a position inserted as "DE " compares equal to
// "DE". No rows give an empty list.
QStringList stored(db::Database& db, const QString& sql)
{
    QStringList values;
    db::Query q(db, sql);
    q.exec();
    while (q.next())
        values << q.trimmed(QStringLiteral("V"));
    return values;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() and cleanup() around
// each test function. The tests share one running program and the two resident forms, so what they
// expect rests on the rows init() lays down.
class TestCadAss : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void unknownChassis();
    void loadShowsBothLists();
    void addAndRemovePositions();
    void positionLimit();
    void positionAddedElsewhere();
    void missingPositionsWarnOnClearAndClose();
    void chassisWithoutTyreCount();
    void writesGoToTheLoadedChassis();
    void lookupLoadsTheChassis();

    void sizes();
    void sizesAllAndNone();
    void sizeAddedElsewhere();
    void menuShowsTheAssociationsModally();

private:
    // These two helpers stand under plain private, not private slots, so Qt Test doesn't run them
    // as tests.
    QStringList positionsOf(const char* chassis);
    QStringList sizesOf(const char* chassis);

    // Declared before m_program, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    testing::OpenForm<TT_cad_ass> m_open; // the resident forms, shown by each test
};

void TestCadAss::initTestCase()
{
    // Each factory also assigns the global pointer, which is how the tests and the menu reach the
    // same instance. MenuPrinc is read when the factory runs, so it has to exist by then.
    PNEUS_START_PROGRAM(
        m_program, {{QStringLiteral("T_cad_ass"), [] { return T_cad_ass = new TT_cad_ass(MenuPrinc); }},
                    {QStringLiteral("T_cad_ass2"), [] { return T_cad_ass2 = new TT_cad_ass2(MenuPrinc); }}});
    registerOnDemandForms();
}

void TestCadAss::cleanupTestCase()
{
    m_program.stop();
}

// Chassis models of 001: 010 with 4 tyres, 020 with 2, 030 without a count;
// 005 exists only under company 002.
void TestCadAss::init()
{
    // Together with the master data, these rows give the lists the tests expect: six positions
    // (DD, DE, TDE, TDI, TEE, TEI) and sizes 01 to 03, of which 03 is added here. Changing a row
    // shifts the counts compared below.
    m_tdb.clear();
    db::Database& db = m_tdb.db();
    testing::addCompany(db);
    tyretest::addMasterData(db);
    data::insertRow(db, QStringLiteral("MANCHASS"), {"001", "010", "VELTRAK", "VK 17.250", 4});
    data::insertRow(db, QStringLiteral("MANCHASS"), {"001", "020", "MERIDA", "M 1620", 2});
    data::insertRow(db, QStringLiteral("MANCHASS"), {"001", "030", "SEM CONTA", "X", QVariant()});
    data::insertRow(db, QStringLiteral("MANCHASS"), {"002", "005", "OUTRA", "EMPRESA", 6});
    testing::addSize(db, {.code = QStringLiteral("03"), .description = QStringLiteral("11.00 R22")});
    // The chassis search is bound to the company in this global: with 001 set, chassis 005 of
    // company 002 is not found.
    codigo_empresa = QStringLiteral("001");
    // The tests here show resident forms with showResident() instead of open(), so the dialog
    // script is set up here, before the first expect().
    m_open.watchDialogs();
}

void TestCadAss::cleanup()
{
    QVERIFY(m_open.close());
}

QStringList TestCadAss::positionsOf(const char* chassis)
{
    // ORDER BY makes the result independent of the order of entry: TDE added before DD still reads
    // back as DD, TDE.
    return stored(m_tdb.db(),
                  QStringLiteral("SELECT A_POS AS V FROM PNEASSOC WHERE A_CHA = '%1' ORDER BY A_POS")
                      .arg(QLatin1String(chassis)));
}

QStringList TestCadAss::sizesOf(const char* chassis)
{
    return stored(m_tdb.db(),
                  QStringLiteral("SELECT A_MAR AS V FROM PNEASSMA WHERE A_CHA = '%1' ORDER BY A_MAR")
                      .arg(QLatin1String(chassis)));
}

void TestCadAss::unknownChassis()
{
    TT_cad_ass& f = *T_cad_ass;
    QVERIFY(m_open.showResident(&f));
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastro de Associação de Posições"));
    QCOMPARE(QApplication::focusWidget(), f.cod);
    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Chassi não encontrado !"));
    // The typed code is padded to three digits, so "5" asks for 005. That row exists, but for
    // company 002, so the search has to refuse it and leave the cursor in the code field.
    clearAndEnter(f.cod, QStringLiteral("5"));
    QVERIFY(f.cod->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.cod);
    QVERIFY(!f.DBGrid1->isOpen());
    QVERIFY(f.cha1->text().isEmpty());
}

void TestCadAss::loadShowsBothLists()
{
    data::insertRow(m_tdb.db(), QStringLiteral("PNEASSOC"), {"010", "TDE"});
    data::insertRow(m_tdb.db(), QStringLiteral("PNEASSOC"), {"010", "DD "});
    // An association whose position is gone is neither shown nor counted.
    data::insertRow(m_tdb.db(), QStringLiteral("PNEASSOC"), {"010", "XYZ"});
    TT_cad_ass& f = *T_cad_ass;
    QVERIFY(m_open.showResident(&f));
    clearAndEnter(f.cod, QStringLiteral("10"));
    QCOMPARE(f.cod->text(), QStringLiteral("010"));
    QCOMPARE(f.cha1->text(), QStringLiteral("VELTRAK"));
    QCOMPARE(f.cha2->text(), QStringLiteral("VK 17.250"));
    QCOMPARE(f.cha3->text(), QStringLiteral("4"));
    QCOMPARE(column(f.DBGrid2, "P_POS"), (QStringList{"DD", "TDE"}));
    QCOMPARE(f.npa->text(), QStringLiteral("2"));
    // Six positions less the two associated ones leave these four, which is also the count in npd.
    // The orphan XYZ takes nothing away from either side.
    QCOMPARE(column(f.DBGrid1, "P_POS"), (QStringList{"DE", "TDI", "TEE", "TEI"}));
    QCOMPARE(f.DBGrid1->cellText(0, 1).trimmed(), QStringLiteral("DE"));
    QCOMPARE(f.npd->text(), QStringLiteral("4"));
    // Two of four positions are associated, so the close in cleanup() will warn. It is announced
    // last because nothing before that point should raise it.
    m_open.dialogs->expect(DialogKind::Warning, faltando);
}

void TestCadAss::addAndRemovePositions()
{
    TT_cad_ass& f = *T_cad_ass;
    QVERIFY(m_open.showResident(&f));
    clearAndEnter(f.cod, QStringLiteral("10"));
    // A double-click writes at once and refreshes both grids, so the next one searches the new
    // list. The two counters always add up to the six positions: 2 and 4 here, then 1 and 5 after
    // DD is taken back.
    doubleClick(f.DBGrid1, "P_POS", QStringLiteral("TDE"));
    doubleClick(f.DBGrid1, "P_POS", QStringLiteral("DD"));
    QCOMPARE(positionsOf("010"), (QStringList{"DD", "TDE"}));
    QCOMPARE(f.npa->text(), QStringLiteral("2"));
    QCOMPARE(f.npd->text(), QStringLiteral("4"));
    doubleClick(f.DBGrid2, "P_POS", QStringLiteral("DD"));
    QCOMPARE(positionsOf("010"), QStringList{"TDE"});
    QCOMPARE(column(f.DBGrid1, "P_POS"), (QStringList{"DD", "DE", "TDI", "TEE", "TEI"}));
    QCOMPARE(f.npa->text(), QStringLiteral("1"));
    QCOMPARE(f.npd->text(), QStringLiteral("5"));
    QVERIFY(positionsOf("020").isEmpty());
    m_open.dialogs->expect(DialogKind::Warning, faltando);
}

void TestCadAss::positionLimit()
{
    TT_cad_ass& f = *T_cad_ass;
    QVERIFY(m_open.showResident(&f));
    clearAndEnter(f.cod, QStringLiteral("20"));
    doubleClick(f.DBGrid1, "P_POS", QStringLiteral("DD"));
    doubleClick(f.DBGrid1, "P_POS", QStringLiteral("DE"));
    // The two positions already added fill the count of 020, so the third double-click is refused
    // before anything is written, and the stored list stays DD, DE.
    m_open.dialogs->expect(DialogKind::Warning, excesso);
    doubleClick(f.DBGrid1, "P_POS", QStringLiteral("TDE"));
    QCOMPARE(positionsOf("020"), (QStringList{"DD", "DE"}));
    // Full: clearing warns of nothing.
    QTest::mouseClick(f.Limpar, Qt::LeftButton);
    QVERIFY(f.cod->text().isEmpty());
    QCOMPARE(f.npa->text(), QStringLiteral("0"));
    QCOMPARE(f.npd->text(), QStringLiteral("0"));
    QVERIFY(!f.DBGrid2->isOpen());
}

void TestCadAss::positionAddedElsewhere()
{
    TT_cad_ass& f = *T_cad_ass;
    QVERIFY(m_open.showResident(&f));
    clearAndEnter(f.cod, QStringLiteral("10"));
    // Written behind the form's back: its grid still offers DE, so the double-click below meets an
    // association that already exists. It has to warn and leave a single row.
    data::insertRow(m_tdb.db(), QStringLiteral("PNEASSOC"), {"010", "DE "});
    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Posição já associada !"));
    doubleClick(f.DBGrid1, "P_POS", QStringLiteral("DE"));
    QCOMPARE(positionsOf("010"), QStringList{"DE"});
    m_open.dialogs->expect(DialogKind::Warning, faltando);
}

// Takes the three ways out of an incomplete chassis in turn: Limpar, Sair and the window's own
// close. Chassis 010 has 1 of its 4 positions, so each way warns once and then goes through.
void TestCadAss::missingPositionsWarnOnClearAndClose()
{
    TT_cad_ass& f = *T_cad_ass;
    QVERIFY(m_open.showResident(&f));
    // Nothing loaded: no warning.
    QTest::mouseClick(f.Limpar, Qt::LeftButton);
    clearAndEnter(f.cod, QStringLiteral("10"));
    doubleClick(f.DBGrid1, "P_POS", QStringLiteral("DD"));
    m_open.dialogs->expect(DialogKind::Warning, faltando);
    QTest::mouseClick(f.Limpar, Qt::LeftButton);
    QVERIFY(f.cod->text().isEmpty());
    QVERIFY(f.cha3->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.cod);
    // Checked after each way out, so that a warning missing from one step can't be made up for by
    // the next.
    QVERIFY(m_open.dialogs->allShown());

    clearAndEnter(f.cod, QStringLiteral("10"));
    m_open.dialogs->expect(DialogKind::Warning, faltando);
    QTest::mouseClick(f.Sair, Qt::LeftButton);
    QVERIFY(!f.isVisible());
    QVERIFY(m_open.dialogs->allShown());

    // Sair only hides the resident form, so the same instance is shown again and loaded afresh.
    QVERIFY(m_open.showResident(&f));
    clearAndEnter(f.cod, QStringLiteral("10"));
    m_open.dialogs->expect(DialogKind::Warning, faltando);
    f.close(); // the window frame
    QVERIFY(!f.isVisible());
    // The position added in the first round is still stored: clearing or closing undoes no
    // association.
    QCOMPARE(positionsOf("010"), QStringList{"DD"});
}

void TestCadAss::chassisWithoutTyreCount()
{
    TT_cad_ass& f = *T_cad_ass;
    QVERIFY(m_open.showResident(&f));
    clearAndEnter(f.cod, QStringLiteral("30"));
    QCOMPARE(f.cha3->text(), QString());
    // A chassis without a count takes no positions at all, so the very first addition is already
    // in excess. With none associated, none are missing either, and Limpar below raises no
    // warning.
    m_open.dialogs->expect(DialogKind::Warning, excesso);
    doubleClick(f.DBGrid1, "P_POS", QStringLiteral("DD"));
    QVERIFY(positionsOf("030").isEmpty());
    QTest::mouseClick(f.Limpar, Qt::LeftButton);
    QVERIFY(f.cod->text().isEmpty());
}

void TestCadAss::writesGoToTheLoadedChassis()
{
    TT_cad_ass2& f = *T_cad_ass2;
    QVERIFY(m_open.showResident(&f));
    clearAndEnter(f.cod, QStringLiteral("10"));
    // Another code typed but not left yet: the button leaves it first. An
    // unknown one is refused there and the button writes nothing.
    f.cod->setFocus();
    QTest::keyClicks(f.cod, QStringLiteral("9"));
    // A size is selected so that the button has something to add. Only the refused chassis code
    // then keeps it from writing.
    f.DBGrid1->setCurrentRow(0);
    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Chassi não encontrado !"));
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    QVERIFY(m_open.dialogs->allShown());
    QCOMPARE(f.cod->text(), QString());
    QCOMPARE(QApplication::focusWidget(), f.cod);
    // The query names no chassis, so a row written by mistake to 010, which was loaded before,
    // would show up too.
    QCOMPARE(stored(m_tdb.db(), QStringLiteral("SELECT A_CHA AS V FROM PNEASSMA")), QStringList());
    // A known one is loaded, and the button writes to it.
    QTest::keyClicks(f.cod, QStringLiteral("20"));
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    QCOMPARE(f.cod->text(), QStringLiteral("020"));
    // All three sizes go to the chassis typed last, and 010 gets none, although it was the first
    // one loaded.
    QCOMPARE(sizesOf("020"), (QStringList{"01", "02", "03"}));
    QVERIFY(sizesOf("010").isEmpty());
}

void TestCadAss::lookupLoadsTheChassis()
{
    TT_cad_ass& f = *T_cad_ass;
    QVERIFY(m_open.showResident(&f));
    // Set up before the click, because the results are compared as soon as the click returns. Rows
    // count from 0, so row 1 of 010, 020, 030 is 020.
    tyretest::acceptWhenOpen(1);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    QCOMPARE(origem_consulta.str(), QStringLiteral("A"));
    QCOMPARE(f.cod->text(), QStringLiteral("020"));
    QCOMPARE(f.cha1->text(), QStringLiteral("MERIDA"));
    QCOMPARE(f.npd->text(), QStringLiteral("6"));
    m_open.dialogs->expect(DialogKind::Warning, faltando);
}

void TestCadAss::sizes()
{
    TT_cad_ass2& f = *T_cad_ass2;
    QVERIFY(m_open.showResident(&f));
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastro de Associação de Medidas"));
    clearAndEnter(f.cod, QStringLiteral("10"));
    QCOMPARE(f.cha1->text(), QStringLiteral("VELTRAK"));
    QCOMPARE(column(f.DBGrid1, "ME_COD"), (QStringList{"01", "02", "03"}));
    QVERIFY(f.DBGrid2->isOpen());
    // An open grid with no rows means a chassis with nothing associated; without a loaded chassis
    // the grid is closed.
    QCOMPARE(f.DBGrid2->rowCount(), 0);
    doubleClick(f.DBGrid1, "ME_COD", QStringLiteral("02"));
    // Size 02 has just left this grid, so it holds 01 and 03, and row 1 is 03.
    f.DBGrid1->setCurrentRow(1);
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton); // ">" on 03
    QCOMPARE(sizesOf("010"), (QStringList{"02", "03"}));
    QCOMPARE(column(f.DBGrid2, "ME_COD"), (QStringList{"02", "03"}));
    QCOMPARE(f.DBGrid2->cellText(1, 1).trimmed(), QStringLiteral("11.00 R22"));
    QCOMPARE(column(f.DBGrid1, "ME_COD"), QStringList{"01"});
    f.DBGrid2->setCurrentRow(0);
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton); // "<" on 02
    doubleClick(f.DBGrid2, "ME_COD", QStringLiteral("03"));
    QVERIFY(sizesOf("010").isEmpty());
    // No warning when the form is cleared.
    QTest::mouseClick(f.Limpar, Qt::LeftButton);
    QVERIFY(f.cod->text().isEmpty());
    QVERIFY(!f.DBGrid1->isOpen());
}

void TestCadAss::sizesAllAndNone()
{
    // With 02 associated beforehand, the "all" button has to add just 01 and 03 and not insert 02
    // twice. The row of 020 shows that the "none" button deletes for the loaded chassis only.
    data::insertRow(m_tdb.db(), QStringLiteral("PNEASSMA"), {"010", "02"});
    data::insertRow(m_tdb.db(), QStringLiteral("PNEASSMA"), {"020", "01"});
    TT_cad_ass2& f = *T_cad_ass2;
    QVERIFY(m_open.showResident(&f));
    clearAndEnter(f.cod, QStringLiteral("10"));
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    QCOMPARE(sizesOf("010"), (QStringList{"01", "02", "03"}));
    QCOMPARE(f.DBGrid1->rowCount(), 0);
    // Everything associated already: nothing more.
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    QCOMPARE(sizesOf("010").size(), 3);
    QTest::mouseClick(f.SpeedButton4, Qt::LeftButton);
    QVERIFY(sizesOf("010").isEmpty());
    QCOMPARE(column(f.DBGrid1, "ME_COD"), (QStringList{"01", "02", "03"}));
    QCOMPARE(sizesOf("020"), QStringList{"01"});
}

void TestCadAss::sizeAddedElsewhere()
{
    TT_cad_ass2& f = *T_cad_ass2;
    QVERIFY(m_open.showResident(&f));
    clearAndEnter(f.cod, QStringLiteral("10"));
    data::insertRow(m_tdb.db(), QStringLiteral("PNEASSMA"), {"010", "01"});
    // The grid was read before the row was inserted, so it still lists 01. The double-click has to
    // report the existing association and not add a second one.
    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Marca de Chassi já associada !"));
    doubleClick(f.DBGrid1, "ME_COD", QStringLiteral("01"));
    QCOMPARE(sizesOf("010"), QStringList{"01"});
}

void TestCadAss::menuShowsTheAssociationsModally()
{
    // The handler is set up before the menu click, since a modal form holds up that call until it
    // is closed. Clicking Sair inside the handler is what lets the test go on.
    uitest::whenModal([](QWidget* modal) {
        // Comparing pointers shows that the menu opens the resident instance and not a new one.
        QCOMPARE(modal, static_cast<QWidget*>(T_cad_ass2));
        QTest::mouseClick(T_cad_ass2->Sair, Qt::LeftButton);
    });
    MenuPrinc->menuItemClick(QStringLiteral("menu106"));
    QVERIFY(!T_cad_ass2->isVisible());
    uitest::whenModal([](QWidget* modal) {
        QCOMPARE(modal, static_cast<QWidget*>(T_cad_ass));
        QTest::mouseClick(T_cad_ass->Sair, Qt::LeftButton);
    });
    MenuPrinc->menuItemClick(QStringLiteral("menu105"));
    QVERIFY(!T_cad_ass->isVisible());
}

QTEST_MAIN(TestCadAss)
#include "tst_cad_ass.moc"
