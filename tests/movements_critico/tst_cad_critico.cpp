/*
 * Drives the critical tyre correction form with typed text, keys and clicks, then checks the
 * fields on screen and the rows left in the database. Before a test runs, init builds the same
 * tyre and opens the form, and load brings that tyre into it. The figures follow one rule: total
 * equals current life plus accepted retreads, here 12,000 + 10,000 + 20,000 = 42,000 km. A figure
 * that departs from the stored one turns red, and Alterar writes the marked figures. A dialog is
 * announced to the scripted dialogs before the action that raises it.
 */
#include "app/Empresas.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "controls/Data.h"
#include "main/Forms.h"
#include "movements/critico/Cad_critico.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/QueryGrid.h"
#include "platform/ui/StringGrid.h"
#include "registers/Con_pneu.h"
#include "controls/RadioGroup.h"
#include "tests/movements_critico/CriticoTesting.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using db::Fixed;
using testing::enter;
using ui::DialogKind;

namespace {

Fixed km(const char* text)
{
    return Fixed::parse(QLatin1String(text));
}

// The form marks a changed or inconsistent figure by its text colour, so the mark is read from the
// palette.
bool red(const QWidget* field)
{
    return field->palette().color(QPalette::Text) == QColor(Qt::red);
}

// The key as stored, filled with zeros to seven digits. Tests type 1 and expect this text back.
const QString tyreNumber = QStringLiteral("0000001");

} // namespace

// Database and program live for the whole run, while the rows and the form are renewed around each
// test. A test may change data freely, but global state such as the current company survives
// unless init resets it.
class TestCadCritico : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void loadsTheTyre();
    void unknownTyre();
    void missingMasterIsWarnedAndTheLoadGoesOn();
    void tyreOfAnotherCompanySwitches();
    void inconsistentTotalIsRedAndWritten();
    void typedFiguresAreMarkedAndWritten();
    void changedRowVisitedAgainIsWritten();
    void alterarWritesOnlyWhenPressed();
    void alterarWithoutMarksOnlyClears();
    void tyreMovedMeanwhileIsRefused();
    void emptyRowsCannotBeTyped();
    void swapPanelChangesTheMovements();
    void swapPanelOfAFitting();
    void swapPanelRefusesABlankDate();
    void retreadPanelChangesTheRow();
    void retreadPanelChangeCountsInTheNextTotal();
    void retreadPanelRefusals();
    void retreadPanelFailureKeepsThePanel();
    void lookupHandsTheTyreBack();
    void companyListSwitchesAndClears();
    void tyreLookupStandsBesideItsField();

private:
    db::Database& db() { return m_tdb.db(); }
    TT_cad_critico& form() { return *m_open.form; }
    void load(const QString& typed = QStringLiteral("1"));
    void addSwaps();
    void showSwapRow(int row);

    // The order of these members matters: m_program is constructed from m_tdb, and destruction
    // runs in reverse, so the database goes last.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    testing::OpenForm<TT_cad_critico> m_open;
};

void TestCadCritico::initTestCase()
{
    PNEUS_START_PROGRAM(m_program);
    registerOnDemandForms();
}

void TestCadCritico::cleanupTestCase()
{
    m_program.stop();
}

// Rebuilds the rows from nothing, then opens the form over finished data. The switch to 001 is
// needed as well, because the current company is global and some tests leave 002 behind.
void TestCadCritico::init()
{
    m_tdb.clear();
    testing::addCriticalBasics(db());
    testing::addCriticalTyre(db());
    QVERIFY(switchCompany(QStringLiteral("001")));
    QVERIFY(m_open.open());
}

// Closing here and not in the test bodies matters because a failed QCOMPARE or QVERIFY returns
// from the test at once. Qt Test still runs cleanup, so the form is closed then too.
void TestCadCritico::cleanup()
{
    QVERIFY(m_open.close());
}

// Typing the number and leaving the field triggers the load; no button is involved.
void TestCadCritico::load(const QString& typed)
{
    enter(form().Ecodi, typed);
}

// One fitting, then a removal and a new fitting on the same day, vehicle and position.
// swapPanelChangesTheMovements needs that last pair, since changing the removal has to carry the
// fitting along. The 5432.16 km has a second decimal so that its rounding on screen to 5,432.2 can
// be checked.
void TestCadCritico::addSwaps()
{
    testing::addTyreSwap(db(), {"C", QDate(2024, 1, 5), "DD", 1});
    testing::addTyreSwap(db(), {"R", QDate(2024, 3, 1), "DD", 2, "002", km("5432.16")});
    testing::addTyreSwap(db(), {"C", QDate(2024, 3, 1), "DD", 3, "002"});
}

// The grid sits on the third tab, which has to be in front before a row can take a double click.
// Rows count from 0, so row 1 is the removal of addSwaps.
void TestCadCritico::showSwapRow(int row)
{
    form().tabs->setCurrentIndex(2);
    testing::doubleClickRow(form().Lanca, row);
}

void TestCadCritico::loadsTheTyre()
{
    addSwaps();
    TT_cad_critico& f = form();
    QCOMPARE(f.objectName(), QStringLiteral("T_cad_critico"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Alteração Crítica em Pneus"));
    QCOMPARE(QApplication::focusWidget(), f.Ecodi);
    QVERIFY(!f.Alterar->isEnabled());
    QCOMPARE(f.Lanca->rowCount(), 9);

    load();
    QCOMPARE(f.Ecodi->text(), tyreNumber);
    QCOMPARE(QApplication::focusWidget(), f.kr);
    QVERIFY(f.Alterar->isEnabled());
    QCOMPARE(f.cond->text(), QStringLiteral("Carro 1001 (DE)"));
    QCOMPARE(f.serie->text(), QStringLiteral("SER-77"));
    QCOMPARE(f.Emarc->text(), QStringLiteral("001"));
    QCOMPARE(f.des_mar->text(), QStringLiteral("RODAFORTE PNEUS"));
    QCOMPARE(f.des_med->text(), QStringLiteral("295/80 R22.5"));
    QCOMPARE((QStringList{f.des_mod->text(), f.des_mod2->text(), f.des_mod3->text()}),
             (QStringList{"TRACAO", "16", "Diagonal"}));
    QCOMPARE(f.des_tip->text(), QStringLiteral("LISO"));
    QCOMPARE(f.des_tip2->text(), QStringLiteral("ORIGINAL"));
    QCOMPARE(f.kr->text(), QStringLiteral("12,000.0"));
    QCOMPARE(f.km->text(), QStringLiteral("42,000.0"));
    QVERIFY(!red(f.km));

    // The accepted retreads of every company by date; the refused one is no life.
    QCOMPARE(f.ref_d[0]->text(), QStringLiteral("10/01/2023"));
    QCOMPARE(f.ref_d[1]->text(), QStringLiteral("10/06/2023"));
    QCOMPARE(f.ref_r[1]->text().trimmed(), QStringLiteral("R-0002"));
    QCOMPARE(f.ref_doc[1]->text(), QStringLiteral("D2"));
    QCOMPARE(f.ref_v[1]->text(), QStringLiteral("20,000.0"));
    QVERIFY(f.ref_d[2]->isBlank());
    // The two accepted retreads, 10,000 + 20,000. With the 12,000 of kr they give the 42,000.0 in
    // km, which is why km is not red.
    QCOMPARE(f.ref_tot->text(), QStringLiteral("30,000.0"));
    QCOMPARE(f.con_d[1]->text(), QStringLiteral("01/04/2023"));
    QCOMPARE(f.con_v[0]->text(), QStringLiteral("800.0"));
    // A sum of its own, 800 + 300, that does not enter km.
    QCOMPARE(f.con_tot->text(), QStringLiteral("1,100.0"));

    QCOMPARE(f.Lanca->caption(0), QStringLiteral("C/R"));
    QCOMPARE(f.Lanca->caption(6), QStringLiteral("MOTIVO"));
    // The column comes first and the row second. The kilometre and reason cells of a fitting are
    // blank, although its row stores reason 001.
    const QStringList fitted{f.Lanca->cell(0, 0), f.Lanca->cell(1, 0), f.Lanca->cell(2, 0),
                             f.Lanca->cell(3, 0), f.Lanca->cell(4, 0), f.Lanca->cell(5, 0),
                             f.Lanca->cell(7, 0)};
    QCOMPARE(fitted, (QStringList{"C", "05/01/2024", "1001", "DD", "", "", "1"}));
    const QStringList removed{f.Lanca->cell(0, 1), f.Lanca->cell(4, 1), f.Lanca->cell(5, 1),
                              f.Lanca->cell(6, 1)};
    QCOMPARE(removed, (QStringList{"R", "5432.2", "002", "FURO"}));
    QVERIFY(f.Lanca->cell(0, 3).isEmpty());
}

// A number without a tyre is refused, and the field is emptied and focused again for another try.
// Alterar stays disabled, as there is no tyre to write to.
void TestCadCritico::unknownTyre()
{
    m_open.dialogs->expect(DialogKind::Message, QStringLiteral("Pneu não encontrado !"));
    load(QStringLiteral("99"));
    QVERIFY(form().Ecodi->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), form().Ecodi);
    QVERIFY(!form().Alterar->isEnabled());
}

// A tyre may point to a brand that has no row. The load then blanks the code and name of the brand
// but goes on with the size and the figures, so a broken reference does not block the correction.
void TestCadCritico::missingMasterIsWarnedAndTheLoadGoesOn()
{
    db::Query(db()).exec(QStringLiteral("UPDATE PNEPNEU SET P_MA = '009'"));
    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Atenção !  Marca não encontrada"));
    load();
    QVERIFY(form().Emarc->text().isEmpty());
    QVERIFY(form().des_mar->text().isEmpty());
    QCOMPARE(form().des_med->text(), QStringLiteral("295/80 R22.5"));
    QCOMPARE(form().kr->text(), QStringLiteral("12,000.0"));
    QVERIFY(form().Alterar->isEnabled());
    // The warning did not throw the focus back to the number.
    QCOMPARE(QApplication::focusWidget(), form().kr);
}

// Loading a tyre of company 002 changes the current company of the program, not just the form. The
// two swaps tell which company the grid reads: one stands in 002 with vehicle 2001, the other in
// 001 with vehicle 1001, and only the first may appear.
void TestCadCritico::tyreOfAnotherCompanySwitches()
{
    testing::addTyre(db(), {.company = "002", .number = "0000003"});
    testing::addTyreSwap(db(), {"C", QDate(2024, 2, 1), "DE", 1, "001", Fixed(), "2001", "002", "0000003"});
    testing::addTyreSwap(db(), {"C", QDate(2024, 2, 2), "DD", 2, "001", Fixed(), "1001", "001", "0000003"});
    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Atenção ! Pneu pertence a Empresa 002"));
    load(QStringLiteral("3"));
    QCOMPARE(codigo_empresa.str(), QStringLiteral("002"));
    QCOMPARE(form().todas_as_empresas->currentCode(), QStringLiteral("002"));
    // The swaps are read for the tyre's company.
    QCOMPARE(form().Lanca->cell(2, 0), QStringLiteral("2001"));
    QVERIFY(form().Lanca->cell(0, 1).isEmpty());
    QCOMPARE(form().cond->text(), QStringLiteral("Estoque"));
}

// The stored total of 40,000 disagrees with 12,000 + 30,000, so km turns red on loading with
// nothing typed. That mark alone is enough for Alterar to write 42,000 to P_KM.
void TestCadCritico::inconsistentTotalIsRedAndWritten()
{
    db::Query(db()).exec(QStringLiteral("UPDATE PNEPNEU SET P_KM = 40000"));
    load();
    QCOMPARE(form().km->text(), QStringLiteral("42,000.0"));
    QVERIFY(red(form().km));
    QVERIFY(!red(form().kr));
    QTest::mouseClick(form().Alterar, Qt::LeftButton);
    QCOMPARE(testing::fixedField(db(), "SELECT P_KM FROM PNEPNEU WHERE P_NF = :key", tyreNumber),
             km("42000"));
    QCOMPARE(testing::fixedField(db(), "SELECT P_RO FROM PNEPNEU WHERE P_NF = :key", tyreNumber),
             km("12000"));
    // "&Alterar" always ends with the form cleared.
    QVERIFY(form().Ecodi->text().isEmpty());
    QCOMPARE(form().km->text(), QStringLiteral("0.0"));
    QVERIFY(!red(form().km));
    QVERIFY(!form().Alterar->isEnabled());
    QCOMPARE(QApplication::focusWidget(), form().Ecodi);
}

// Follows changes through the sums. kr at 12,500 gives 12,500 + 30,000 = 42,500, and the second
// retread at 21,000.5 then gives 12,500 + 31,000.5 = 43,500.5. Rows are marked separately, so
// changing one retread leaves the other unmarked.
void TestCadCritico::typedFiguresAreMarkedAndWritten()
{
    TT_cad_critico& f = form();
    load();
    enter(f.kr, QStringLiteral("12500"));
    QVERIFY(red(f.kr));
    QVERIFY(red(f.km));
    QCOMPARE(f.km->text(), QStringLiteral("42,500.0"));

    enter(f.ref_v[1], QStringLiteral("21000.5"));
    QVERIFY(red(f.ref_v[1]));
    QVERIFY(!red(f.ref_v[0]));
    QCOMPARE(f.ref_tot->text(), QStringLiteral("31,000.5"));
    QCOMPARE(f.km->text(), QStringLiteral("43,500.5"));
    // Back to its figure in whole kilometres: the row's mark goes.
    enter(f.ref_v[0], QStringLiteral("10000.4"));
    // The decimals still enter the sum: km is now 12,500 + 10,000.4 + 21,000.5 = 43,500.9, the
    // figure expected in P_KM below.
    QVERIFY(!red(f.ref_v[0]));

    f.tabs->setCurrentIndex(1);
    enter(f.con_v[0], QStringLiteral("900"));
    QVERIFY(red(f.con_v[0]));
    QCOMPARE(f.con_tot->text(), QStringLiteral("1,200.0"));

    QTest::mouseClick(f.Alterar, Qt::LeftButton);
    QCOMPARE(testing::fixedField(db(), "SELECT P_RO FROM PNEPNEU WHERE P_NF = :key", tyreNumber),
             km("12500"));
    QCOMPARE(testing::fixedField(db(), "SELECT P_KM FROM PNEPNEU WHERE P_NF = :key", tyreNumber),
             km("43500.9"));
    QCOMPARE(testing::fixedField(db(), "SELECT MR_RO FROM PNEMOVRE WHERE MR_DOC = :key", "D2"),
             km("21000.5"));
    // The unmarked row keeps its stored figure.
    QCOMPARE(testing::fixedField(db(), "SELECT MR_RO FROM PNEMOVRE WHERE MR_DOC = :key", "D1"), km("10000"));
    QCOMPARE(testing::fixedField(db(), "SELECT MC_RO FROM PNEMOVCO WHERE MC_DOC = :key", "C1"), km("900"));
    QVERIFY(f.Ecodi->text().isEmpty());
}

// Leaving a field a second time must compare with the stored figure, not with the text found on
// entering. Otherwise the second visit would see 11,000 against 11,000 and drop the mark, and
// Alterar would skip a row that km already counts.
void TestCadCritico::changedRowVisitedAgainIsWritten()
{
    TT_cad_critico& f = form();
    load();
    enter(f.ref_v[0], QStringLiteral("11000"));
    f.tabs->setCurrentIndex(1);
    enter(f.con_v[0], QStringLiteral("900"));
    // Back through both fields without typing.
    f.tabs->setCurrentIndex(0);
    enter(f.ref_v[0], QString());
    f.tabs->setCurrentIndex(1);
    enter(f.con_v[0], QString());
    QVERIFY(red(f.ref_v[0]));
    QVERIFY(red(f.con_v[0]));
    QCOMPARE(f.km->text(), QStringLiteral("43,000.0"));
    QTest::mouseClick(f.Alterar, Qt::LeftButton);
    QCOMPARE(testing::fixedField(db(), "SELECT MR_RO FROM PNEMOVRE WHERE MR_DOC = :key", "D1"), km("11000"));
    QCOMPARE(testing::fixedField(db(), "SELECT MC_RO FROM PNEMOVCO WHERE MC_DOC = :key", "C1"), km("900"));
    // The written total and the lives agree: 43,000 = 12,000 + 11,000 + 20,000.
    QCOMPARE(testing::livesGap(db(), tyreNumber), Fixed());
}

// Focus alone must not count as a press. Tab passes over the button with a change pending, and the
// tyre stays loaded; Return then writes the same pending 12,500.
void TestCadCritico::alterarWritesOnlyWhenPressed()
{
    TT_cad_critico& f = form();
    load();
    enter(f.kr, QStringLiteral("12500"));
    const QStringList before = testing::retreaderTables(db());
    // Tabbing over the button writes nothing.
    f.Alterar->setFocus();
    QTest::keyClick(f.Alterar, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != f.Alterar);
    QCOMPARE(testing::retreaderTables(db()), before);
    QCOMPARE(f.Ecodi->text(), tyreNumber);

    f.Alterar->setFocus();
    QTest::keyClick(f.Alterar, Qt::Key_Return);
    QCOMPARE(testing::fixedField(db(), "SELECT P_RO FROM PNEPNEU WHERE P_NF = :key", tyreNumber),
             km("12500"));
    QVERIFY(f.Ecodi->text().isEmpty());
}

// In whole kilometres 12,000.9 is still 12,000, so there is no mark. The decimals are cut and not
// rounded, since 12,001 would be a change. With nothing marked, Alterar leaves the tables as they
// were and just clears the form.
void TestCadCritico::alterarWithoutMarksOnlyClears()
{
    load();
    enter(form().kr, QStringLiteral("12000.9"));
    QVERIFY(!red(form().kr));
    const QStringList before = testing::retreaderTables(db());
    QTest::mouseClick(form().Alterar, Qt::LeftButton);
    QCOMPARE(testing::retreaderTables(db()), before);
    QVERIFY(form().Ecodi->text().isEmpty());
    QCOMPARE(form().kr->text(), QStringLiteral("0.0"));
}

// Between load and press the row changes behind the form, with total and life both up by 100 so
// that it stays consistent. Writing 12,500 would throw those 100 km away, so Alterar refuses and
// clears the form, and the user has to load the new figures.
void TestCadCritico::tyreMovedMeanwhileIsRefused()
{
    load();
    enter(form().kr, QStringLiteral("12500"));
    // The daily integration on another workstation.
    db::Query(db()).exec(QStringLiteral("UPDATE PNEPNEU SET P_RO = 12100, P_KM = 42100"));
    const QStringList before = testing::retreaderTables(db());
    m_open.dialogs->expect(
        DialogKind::Warning,
        QStringLiteral("Atenção !  Km do Pneu alterada após a consulta, nada foi alterado"));
    QTest::mouseClick(form().Alterar, Qt::LeftButton);
    QCOMPARE(testing::retreaderTables(db()), before);
    QVERIFY(form().Ecodi->text().isEmpty());
}

// A row accepts typing only while it holds a record: none before the load, the first two after it,
// and the first is locked again by Limpar. A figure typed in an empty row would have no movement
// to be written to.
void TestCadCritico::emptyRowsCannotBeTyped()
{
    TT_cad_critico& f = form();
    for (int i = 0; i < movements::criticalRows; ++i)
        QVERIFY(!f.ref_v[size_t(i)]->isEnabled() && !f.con_v[size_t(i)]->isEnabled());
    load();
    for (int i = 0; i < movements::criticalRows; ++i) {
        QCOMPARE(f.ref_v[size_t(i)]->isEnabled(), i < 2);
        QCOMPARE(f.con_v[size_t(i)]->isEnabled(), i < 2);
    }
    // Row 3 has no retread: its button shows no panel.
    QTest::mouseClick(f.a[2], Qt::LeftButton);
    QVERIFY(!f.reformas->isVisible());
    QTest::mouseClick(f.Limpar, Qt::LeftButton);
    QVERIFY(!f.ref_v[0]->isEnabled());
    QVERIFY(f.ref_d[0]->isBlank());
    QCOMPARE(f.ref_tot->text(), QStringLiteral("0.0"));
}

// Changes a removal through the panel. A refused vehicle or reason goes back to its previous value
// with the focus kept in the field, so the panel does not hold a code that was not found. The
// accepted values reach the database and the grid when the panel is confirmed.
void TestCadCritico::swapPanelChangesTheMovements()
{
    addSwaps();
    TT_cad_critico& f = form();
    load();
    showSwapRow(5); // an empty row
    QVERIFY(!f.trocas->isVisible());
    showSwapRow(1);
    QVERIFY(f.trocas->isVisible());
    QCOMPARE(QApplication::focusWidget(), f.t_dat);
    QCOMPARE(f.t_dat->text(), QStringLiteral("01/03/2024"));
    QCOMPARE(f.t_doc->text(), QStringLiteral("2"));
    QCOMPARE(f.t_car->text(), QStringLiteral("1001"));
    QCOMPARE(f.t_pos->currentText(), QStringLiteral("DD"));
    QCOMPARE(f.t_km->text(), QStringLiteral("5,432.2"));
    QCOMPARE(f.t_mot->text(), QStringLiteral("002"));
    QCOMPARE(f.t_des->text(), QStringLiteral("FURO"));
    QVERIFY(!f.t_mot->isReadOnly());

    enter(f.t_dat, QStringLiteral("02032024"));
    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Veículo não encontrado"));
    enter(f.t_car, QStringLiteral("9999"));
    QCOMPARE(f.t_car->text(), QStringLiteral("1001"));
    QCOMPARE(QApplication::focusWidget(), f.t_car);
    // A vehicle of another company is a vehicle all the same.
    enter(f.t_car, QStringLiteral("2001"));
    QTest::keyClick(f.t_pos, Qt::Key_Down);
    QCOMPARE(f.t_pos->currentText(), QStringLiteral("DE"));
    m_open.dialogs->expect(DialogKind::Message, QStringLiteral("Motivo de Troca não encontrado !"));
    enter(f.t_mot, QStringLiteral("5"));
    QCOMPARE(f.t_mot->text(), QStringLiteral("002"));
    QCOMPARE(QApplication::focusWidget(), f.t_mot);
    // The box left the position the panel shows.
    QCOMPARE(f.t_pos->currentText(), QStringLiteral("DE"));
    enter(f.t_mot, QStringLiteral("1"));
    QCOMPARE(f.t_des->text(), QStringLiteral("DESGASTE"));

    // Confirming writes two movements, not one. The January fitting stays as it was, while the
    // removal and the fitting of 1 March both get 2 March, vehicle 2001, position DE and reason
    // 001, where both had stored 002.
    QTest::mouseClick(f.par_incluir, Qt::LeftButton);
    QVERIFY(!f.trocas->isVisible());
    // The fitting of the same day, vehicle and position moved with it.
    QCOMPARE(testing::swapRows(db()), (QStringList{"C|2024-01-05|1001|DD|001", "R|2024-03-02|2001|DE|001",
                                                   "C|2024-03-02|2001|DE|001"}));
    // The grid shows the change without a new load of the tyre.
    QCOMPARE((QStringList{f.Lanca->cell(1, 1), f.Lanca->cell(2, 1), f.Lanca->cell(3, 1), f.Lanca->cell(5, 1),
                          f.Lanca->cell(6, 1)}),
             (QStringList{"02/03/2024", "2001", "DE", "001", "DESGASTE"}));
    QCOMPARE(f.Lanca->cell(1, 2), QStringLiteral("02/03/2024"));
    QCOMPARE(f.Ecodi->text(), tyreNumber);
}

// A fitting shows no reason, so the field is blank and read-only. Saving must not carry that blank
// into the row: the date becomes 6 January, but the stored 001 remains.
void TestCadCritico::swapPanelOfAFitting()
{
    addSwaps();
    TT_cad_critico& f = form();
    load();
    showSwapRow(0);
    QVERIFY(f.t_mot->text().isEmpty());
    QVERIFY(f.t_mot->isReadOnly());
    QCOMPARE(f.t_km->text(), QStringLiteral("0.0"));
    enter(f.t_dat, QStringLiteral("06012024"));
    QTest::mouseClick(f.par_incluir, Qt::LeftButton);
    // Its reason stays as stored.
    QCOMPARE(testing::swapRows(db()).first(), QStringLiteral("C|2024-01-06|1001|DD|001"));
}

// A blank date stops the save before anything is written. The panel stays open with its other
// values, so the user only has to type the date.
void TestCadCritico::swapPanelRefusesABlankDate()
{
    addSwaps();
    TT_cad_critico& f = form();
    load();
    showSwapRow(1);
    f.t_dat->selectAll();
    QTest::keyClick(f.t_dat, Qt::Key_Backspace);
    QVERIFY(f.t_dat->isBlank());
    const QStringList before = testing::swapRows(db());
    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Atenção !  Informe a Data"));
    QTest::mouseClick(f.par_incluir, Qt::LeftButton);
    QCOMPARE(testing::swapRows(db()), before);
    QVERIFY(f.trocas->isVisible());
    QCOMPARE(f.t_car->text(), QStringLiteral("1001"));
}

// The panel writes at once, unlike the fields on the tabs, which wait for Alterar. The changed
// retread therefore appears without a mark, and its row keeps company 002 although 001 is current.
void TestCadCritico::retreadPanelChangesTheRow()
{
    TT_cad_critico& f = form();
    load();
    QTest::mouseClick(f.a[1], Qt::LeftButton);
    QVERIFY(f.reformas->isVisible());
    QCOMPARE(QApplication::focusWidget(), f.r_dat);
    QCOMPARE(f.r_dat->text(), QStringLiteral("10/06/2023"));
    QCOMPARE(f.r_doc->text(), QStringLiteral("D2"));
    QCOMPARE(f.r_rec->text(), QStringLiteral("R-0002"));
    QCOMPARE(f.des_rec->text(), QStringLiteral("RECAUCHUTADORA SANTA LUZIA"));
    QCOMPARE(f.r_km->text(), QStringLiteral("20,000.0"));
    QCOMPARE(f.quem->text(), QStringLiteral("2"));

    enter(f.r_dat, QStringLiteral("01072023"));
    enter(f.r_rec, QStringLiteral("R1"));
    QCOMPARE(f.r_rec->text(), QStringLiteral("R-0001"));
    enter(f.r_km, QStringLiteral("25000"));
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    QVERIFY(!f.reformas->isVisible());
    QCOMPARE(f.ref_d[1]->text(), QStringLiteral("01/07/2023"));
    QCOMPARE(f.ref_r[1]->text(), QStringLiteral("R-0001"));
    QCOMPARE(f.ref_v[1]->text(), QStringLiteral("25,000.0"));
    QVERIFY(!red(f.ref_v[1]));
    // The retreads count the row as written; the total waits for the next
    // change or load.
    QCOMPARE(f.ref_tot->text(), QStringLiteral("35,000.0"));
    // 12,000 + 35,000 would be 47,000, but both the field and P_KM stay at 42,000 until then.
    QCOMPARE(f.km->text(), QStringLiteral("42,000.0"));
    QVERIFY(!red(f.km));
    QCOMPARE(testing::fixedField(db(), "SELECT MR_RO FROM PNEMOVRE WHERE MR_DOC = :key", "D2"), km("25000"));
    QCOMPARE(testing::field(db(), "SELECT MR_EMP FROM PNEMOVRE WHERE MR_DOC = :key", "D2"),
             QStringLiteral("002"));
    QCOMPARE(testing::fixedField(db(), "SELECT P_KM FROM PNEPNEU WHERE P_NF = :key", tyreNumber),
             km("42000"));

    // The row is found under its new date by the next "&Alterar".
    enter(f.ref_v[1], QStringLiteral("26000"));
    QTest::mouseClick(f.Alterar, Qt::LeftButton);
    QCOMPARE(testing::fixedField(db(), "SELECT MR_RO FROM PNEMOVRE WHERE MR_DOC = :key", "D2"), km("26000"));
    QCOMPARE(testing::livesGap(db(), tyreNumber), Fixed());
}

// The panel's 25,000 reaches the total with the next typed change, even one in another field:
// 12,500 + 10,000 + 25,000 = 47,500. A sum built on the 20,000 read at load would give 42,500 and
// leave a gap.
void TestCadCritico::retreadPanelChangeCountsInTheNextTotal()
{
    TT_cad_critico& f = form();
    load();
    QTest::mouseClick(f.a[1], Qt::LeftButton);
    enter(f.r_km, QStringLiteral("25000"));
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    enter(f.kr, QStringLiteral("12500"));
    QCOMPARE(f.km->text(), QStringLiteral("47,500.0"));
    QTest::mouseClick(f.Alterar, Qt::LeftButton);
    QCOMPARE(testing::fixedField(db(), "SELECT P_KM FROM PNEPNEU WHERE P_NF = :key", tyreNumber),
             km("47500"));
    QCOMPARE(testing::livesGap(db(), tyreNumber), Fixed());
}

// An unknown retreader is warned about on leaving the field and, unlike the reason of a swap, is
// left unfilled instead of going back to the old code. The button then refuses too and returns the
// focus to it. With the retreader corrected, the blank date is the next obstacle, and the tables
// stay unchanged throughout.
void TestCadCritico::retreadPanelRefusals()
{
    TT_cad_critico& f = form();
    load();
    QTest::mouseClick(f.a[0], Qt::LeftButton);
    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Atenção !  Reformador não encontrado"));
    enter(f.r_rec, QStringLiteral("R9"));
    QVERIFY(!registers::supplierFilled(f.r_rec->text()));
    QCOMPARE(QApplication::focusWidget(), f.r_rec);
    const QStringList before = testing::retreaderTables(db());
    m_open.dialogs->expect(DialogKind::Message, QStringLiteral("Recapador não informado."));
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f.r_rec);

    enter(f.r_rec, QStringLiteral("R1"));
    f.r_dat->selectAll();
    QTest::keyClick(f.r_dat, Qt::Key_Backspace);
    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Atenção !  Informe a Data"));
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    QCOMPARE(testing::retreaderTables(db()), before);
    QVERIFY(f.reformas->isVisible());
}

// The refusal comes only at the write, after the fields were accepted. The tables must stay as
// they were, and the panel keeps the typed values for another try.
void TestCadCritico::retreadPanelFailureKeepsThePanel()
{
    // The same company, document and tyre already stand on the date typed.
    testing::addRetread(db(), {.date = QDate(2024, 1, 10), .document = "D1", .km = km("1000")});
    // 12,000 + 10,000 + 20,000 + 1,000 of the added retread, so the tyre loads with a consistent
    // total.
    db::Query(db()).exec(QStringLiteral("UPDATE PNEPNEU SET P_KM = 43000"));
    TT_cad_critico& f = form();
    load();
    QTest::mouseClick(f.a[0], Qt::LeftButton);
    enter(f.r_dat, QStringLiteral("10012024"));
    enter(f.r_km, QStringLiteral("11000"));
    const QStringList before = testing::retreaderTables(db());
    m_open.dialogs->expect(DialogKind::Error,
                           QStringLiteral("Falha Alterando Movimento de Reforma de Pneus"));
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    QCOMPARE(testing::retreaderTables(db()), before);
    QVERIFY(f.reformas->isVisible());
    QCOMPARE(f.r_dat->text(), QStringLiteral("10/01/2024"));
    QCOMPARE(f.r_km->text(), QStringLiteral("11,000.0"));
}

// The handler has to be set before the click, because the click returns only when the lookup has
// closed again. That is why the letter and the loaded tyre can be checked right after it.
void TestCadCritico::lookupHandsTheTyreBack()
{
    TT_cad_critico& f = form();
    QString letter;
    uitest::whenModal([&](QWidget* modal) {
        auto* lookup = qobject_cast<TT_con_pneu*>(modal);
        QVERIFY(lookup);
        // Copied while the lookup is open, since origem_consulta is global and may change later.
        letter = origem_consulta;
        // The condition is the user's choice here: the tyre is on a vehicle.
        QVERIFY(lookup->cond->isEnabled());
        testing::clickBox(lookup->cond->item(1));
        QCOMPARE(lookup->DBGrid1->rowCount(), 1);
        QTest::mouseClick(lookup->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    QCOMPARE(letter, QStringLiteral("I"));
    QVERIFY(!T_con_pneu);
    QCOMPARE(f.Ecodi->text(), tyreNumber);
    QCOMPARE(f.km->text(), QStringLiteral("42,000.0"));
    QVERIFY(f.Alterar->isEnabled());
    // Coming back to the front, the loaded form leaves the focus where the lookup put it.
    QTRY_COMPARE(QApplication::focusWidget(), f.kr);
}

// Choosing another company drops the loaded tyre, and the form goes back to its empty state with
// the focus on the number. One key press in the list is enough; the switch does not wait for the
// list to be left.
void TestCadCritico::companyListSwitchesAndClears()
{
    TT_cad_critico& f = form();
    load();
    QCOMPARE(f.todas_as_empresas->count(), 2);
    f.todas_as_empresas->setFocus();
    QTest::keyClick(f.todas_as_empresas, Qt::Key_Down);
    QCOMPARE(codigo_empresa.str(), QStringLiteral("002"));
    QVERIFY(f.Ecodi->text().isEmpty());
    QVERIFY(f.cond->text().isEmpty());
    QVERIFY(!f.Alterar->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.Ecodi);
}

// The tyre lookup stands right after the fire number, also when the
// kilometre field below it is wider (as the desktop's fonts make it).
void TestCadCritico::tyreLookupStandsBesideItsField()
{
    // The extra 150 pixels create the wide field that could push the button away. The layout is
    // activated and the events are processed before measuring, or the old positions would be read.
    form().kr->setMinimumWidth(form().Ecodi->width() + 150);
    form().layout()->activate();
    QCoreApplication::processEvents();
    const int gap = testing::gapAfter(form().Ecodi, form().BitBtn2);
    QVERIFY2(gap >= 0 && gap <= 12, qPrintable(QString("%1 px apart").arg(gap)));
}

// The generated code is included after the class because Q_OBJECT stands in a .cpp file and moc's
// output needs the full declaration.
QTEST_MAIN(TestCadCritico)
#include "tst_cad_critico.moc"
