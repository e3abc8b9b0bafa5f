/*
 * Drives the swap entry form TT_dig_troc as a user would, with keys, clicks and scripted answers
 * to its boxes, and compares focus, field texts and database rows with what is expected. init
 * builds the swap world before it opens the form, and cleanup closes the form after each test.
 * Manual entry goes through openDocument, vehicle1, pick, fillDocument and recordDocument, in the
 * order the form asks for its fields; the shop batch goes through addRequest and runBatch. Boxes
 * are announced with expect before the click or field exit that raises them, because they come up
 * inside that call.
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
#include "movements/troca/Con_movt.h"
#include "movements/troca/Dig_troc.h"
#include "platform/Clock.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/QueryGrid.h"
#include "platform/ui/StringGrid.h"
#include "tests/movements_troca/SwapWorld.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using ui::Answer;
using ui::DialogKind;
namespace tyre = swapworld::tyre;

namespace {

// The same day as the "15032024" typed in the tests. The form accepts movements for it without a
// warning because it is also the date of the last km update.
const QDate day = swapworld::integrationDay;
const QString crlf = QStringLiteral("\r\n");
const QString confirmaInclusao = QStringLiteral("Você Confirma a Inclusão ?");
const QString confirmaExclusao = QStringLiteral("Você Confirma a Exclusão ?");

using testing::enter;

// Gives an empty string when nothing is chosen, so that "no choice" can be compared like any other
// text.
QString selected(const QComboBox* list)
{
    return list->currentIndex() < 0 ? QString() : list->currentText();
}

// Stands in for a lookup of the registers: "&Ok" writes a key into the swap
// entry's field and runs its exit with the button as sender.
class LookupStandIn : public ui::Form
{
public:
    // The field name is captured as a bare pointer and used only when the button is clicked, so it
    // has to outlive the form; the registration below passes a string literal.
    LookupStandIn(QWidget* owner, const char* field, QString key) : ui::Form(owner)
    {
        ok = new QPushButton(QStringLiteral("&Ok"), this);
        ok->setObjectName(QStringLiteral("BitBtn1"));
        onClick(ok, [this, field, key] {
            // The cast is unchecked: the owner has to be the swap entry form itself, as it is when
            // that form opens the lookup.
            auto* caller = static_cast<TT_dig_troc*>(parentWidget());
            auto* edit = caller->findChild<QLineEdit*>(QLatin1String(field));
            edit->setText(key);
            // Setting the text alone would not run the field's checks. Running the exit by hand
            // fills what hangs on the tyre, such as des_col and the position that
            // tyreLookupWritesBack compares.
            caller->runExit(edit, ok);
            close();
        });
    }
    QPushButton* ok;
};

} // namespace

class TestDigTroc : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void simpleSwapThroughTheForm();
    void typeLayout_data();
    void typeLayout();
    void exitRefusals_data();
    void exitRefusals();
    void incluirChecks_data();
    void incluirChecks();
    void cancelledConfirmationWritesNothing();
    void tyreMovedMeanwhile();
    void dateOtherThanIntegrationWarns_data();
    void dateOtherThanIntegrationWarns();
    void leavingTheDocumentByAClickActs_data();
    void leavingTheDocumentByAClickActs();
    void vehicleOfAnotherCompany_data();
    void vehicleOfAnotherCompany();
    void changingVehicleClearsItsTyre();
    void rotationPicksAndRefusesTheSameTyre();
    void tyreLookupWritesBack();
    void loadAndUndoRotation();
    void loadFittingShowsItsVehicle();
    void undoRefusedKeepsTheDocument();
    void exhaustedNumberingAsksForOne();
    void swapQueryLoadsTheDocument();
    void swapQueryLoadsADocumentOfAnEarlierDay();
    void batchRunsTheDay();
    void batchStopsAtARequest_data();
    void batchStopsAtARequest();
    void batchOtherDateExecutesNothing();
    void batchOnlySelectedDone();
    void batchFromSelected();
    void batchFitting();

private:
    void openDocument(const QString& number = QString());
    void fillDocument(int type, const QString& reason, const QString& other = QString(),
                      const QString& vehicle2 = QString());
    void recordDocument();
    void vehicle1(const QString& code);
    void pick(ui::QueryGrid* grid, const QString& tyre);
    QStringList requestStatuses();
    void runBatch(int scope, int row = 0);

    // Declared first because m_program is built from it and, being destroyed in reverse order,
    // must go before it.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    testing::OpenForm<TT_dig_troc> m_open;
};

// Runs once for all tests, so only things that tests do not change belong here; data and form are
// renewed in init.
void TestDigTroc::initTestCase()
{
    PNEUS_START_PROGRAM(m_program);
    // Each entry starts with the three-digit company code, which vehicleOfAnotherCompany reads
    // back with left(3).
    MenuPrinc->todas_as_empresas->addItems(
        {QStringLiteral("001 EMPRESA DE TESTE LTDA"), QStringLiteral("002 TRANSPORTES SEGUNDA LTDA")});
    registerOnDemandForms();
    // Registered after the program's own forms, so that the tyre lookup opened under this name is
    // LookupStandIn, which hands back 0000031.
    registerOnDemandForm(QStringLiteral("T_con_pneu"), [](QWidget* owner) {
        ui::showOnDemand<LookupStandIn>(owner, "t_col", QStringLiteral("0000031"));
    });
}

void TestDigTroc::cleanupTestCase()
{
    m_program.stop();
}

// The order counts: the world, the company and the date have to be in place before the form opens,
// since the form shows the company as soon as it is open.
void TestDigTroc::init()
{
    m_tdb.clear();
    swapworld::create(m_tdb.db());
    codigo_empresa = QStringLiteral("001");
    // The swap query opens with today in both dates, so the tests that pick a document from it
    // find the ones recorded on this day.
    platform::setToday(day);
    QVERIFY(m_open.open());
}

void TestDigTroc::cleanup()
{
    QVERIFY(m_open.close());
}

// Date of the last integration and a new (or the given) document number.
void TestDigTroc::openDocument(const QString& number)
{
    // A failed check in this helper, as in the others here, returns from the helper only: the test
    // is marked as failed but its remaining lines still run.
    enter(m_open.form->t_dat, QStringLiteral("15032024"));
    QCOMPARE(QApplication::focusWidget(), m_open.form->t_doc);
    // An empty number makes the form hand out the next one, which is 7 in a fresh world; a number
    // already recorded loads that document instead.
    enter(m_open.form->t_doc, number);
}

// A new document of the type, typed as a user does: vehicle 1001 with its
// front tyre removed; the stock tyre typed or the partner picked on vehicle 2;
// the reason and executor 000123.
void TestDigTroc::fillDocument(int type, const QString& reason, const QString& other, const QString& vehicle2)
{
    TT_dig_troc& f = *m_open.form;
    // Types count from 1 to 4, so the button of a type sits at type - 1: simple swap, rotation,
    // removal, fitting.
    QAbstractButton* buttons[] = {f.t1, f.t2, f.t3, f.t4};
    // Has to come first, because choosing a type empties the fitted tyre, the reason and the
    // executor.
    QTest::mouseClick(buttons[type - 1], Qt::LeftButton);
    openDocument();
    vehicle1(QStringLiteral("1001"));
    // A fitting takes no tyre off, so there is nothing to pick on vehicle 1.
    if (type != 4)
        pick(f.DBGrid1, tyre::front);
    if (type == 2) {
        // Entering vehicle 2 fills the grid carro2, from which the partner is then picked; in a
        // rotation t_col itself is disabled and cannot be typed into.
        enter(f.t_car2, vehicle2);
        pick(f.carro2, other);
    } else if (!other.isEmpty()) {
        enter(f.t_col, other);
    }
    enter(f.t_mot, reason);
    enter(f.exe, QStringLiteral("123"));
}

// "&Incluir", confirmed.
void TestDigTroc::recordDocument()
{
    // The answer has to be scripted before the click, because the question is asked while the
    // click is being handled.
    m_open.dialogs->expect(DialogKind::InformationOkCancel, confirmaInclusao, Answer::Ok);
    QTest::mouseClick(m_open.form->Incluir, Qt::LeftButton);
}

void TestDigTroc::vehicle1(const QString& code)
{
    enter(m_open.form->t_car, code);
}

void TestDigTroc::pick(ui::QueryGrid* grid, const QString& number)
{
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (grid->text(row, QStringLiteral("P_NF")).trimmed() == number) {
            // Focus and current row are set before Return is pressed, so the key acts on the row
            // found, just as a user would choose it.
            grid->setFocus();
            grid->setCurrentRow(row);
            QTest::keyClick(grid, Qt::Key_Return);
            return;
        }
    }
    // Reached only when no row matched. The message names both tyre and grid, since rotations use
    // two grids and the failure would otherwise be hard to place.
    QFAIL(qPrintable(QStringLiteral("%1 is not in %2").arg(number, grid->objectName())));
}

// Walks through one whole document and checks what each field fills in on the way. The type button
// is not touched: a new form starts on the simple swap, and the rows recorded below carry type 1.
void TestDigTroc::simpleSwapThroughTheForm()
{
    TT_dig_troc& f = *m_open.form;
    QCOMPARE(f.windowTitle(), QStringLiteral("Digitação de Trocas"));
    QCOMPARE(selected(f.todas_as_empresas), QStringLiteral("001 EMPRESA DE TESTE LTDA"));
    QCOMPARE(f.pos1->count(), 6);
    // Recording stays disabled until the date and the document number are in.
    QVERIFY(!f.Incluir->isEnabled());
    openDocument();
    QCOMPARE(f.t_doc->text().trimmed(), QStringLiteral("7"));
    QVERIFY(f.Incluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.t_car);

    vehicle1(QStringLiteral("1001"));
    QCOMPARE(f.chassi->text(), QStringLiteral("001"));
    QCOMPARE(f.DBGrid1->rowCount(), 2);
    QCOMPARE(f.DBGrid1->cellText(0, 0).trimmed(), QStringLiteral("0000012")); // ordered by position: DD, DE
    // Row 1 is the front tyre 0000011; its 50,000.0 km return as 50000 in the recorded row.
    QCOMPARE(f.DBGrid1->cellText(1, 2), QStringLiteral("50,000.0"));
    QCOMPARE(f.posic->count(), 6);
    pick(f.DBGrid1, tyre::front);
    QCOMPARE(f.t_ret->text(), tyre::front);
    QCOMPARE(selected(f.pos1), QStringLiteral("DE"));

    // Short keys are filled with zeros on leaving the field: 31 becomes 0000031, reason 1 becomes
    // 001.
    enter(f.t_col, QStringLiteral("31"));
    QCOMPARE(f.t_col->text(), tyre::stock);
    QCOMPARE(f.des_col->text(), QStringLiteral("Vida Atual: 1ª  com 12,000.0"));
    // In a simple swap the new tyre takes the place of the removed one, so the position is copied
    // from pos1 and locked.
    QCOMPARE(selected(f.posic), QStringLiteral("DE"));
    QVERIFY(!f.posic->isEnabled());
    enter(f.t_mot, QStringLiteral("1"));
    QCOMPARE(f.t_mot->text(), QStringLiteral("001"));
    QCOMPARE(f.des_mot->text(), QStringLiteral("DESGASTE NORMAL"));
    QCOMPARE(f.des_mot2->text(), QStringLiteral("Estoque"));
    QCOMPARE(f.des_mot3->text(), QStringLiteral("USADO"));
    enter(f.cau, QStringLiteral("GASTO"));
    enter(f.exe, QStringLiteral("123"));
    QCOMPARE(f.des_exe->text(), QStringLiteral("JOAO BORRACHEIRO"));

    m_open.dialogs->expect(DialogKind::InformationOkCancel, confirmaInclusao, Answer::Ok);
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    // One document gives two rows, R for 0000011 coming off and C for 0000031 going on at the same
    // position DE. Both share number 7, while the last field counts on for each row, 41 and 42.
    QCOMPARE(swapworld::swapRows(m_tdb.db()),
             (QStringList{"7|R|1001|0000011|DE|50000|20000|5000|150000|1|001|7|41",
                          "7|C|1001|0000031|DE|30000|12000|1200|0|1|001|7|42"}));
    // The first field has gone to 0, no longer fitted, but vehicle and position still name where
    // the tyre last was.
    QCOMPARE(swapworld::tyreState(m_tdb.db(), tyre::front),
             QStringLiteral("0|1001|DE|2|50000|20000|5000|4|2024-03-15"));
    // Ready for the next document of the same date and type.
    QVERIFY(f.t_doc->text().trimmed().isEmpty());
    QCOMPARE(f.t_dat->date(), day);
    QCOMPARE(QApplication::focusWidget(), f.t_doc);
    QVERIFY(f.t1->isChecked());
    QVERIFY(f.t_car->text().isEmpty());
    QVERIFY(!f.Incluir->isEnabled());
    QVERIFY(!f.falha_lote);
}

void TestDigTroc::typeLayout_data()
{
    QTest::addColumn<int>("type");
    // Shown: gr3, t_ret, t_car2, t_col, BitBtn2, posic; enabled: t_col, posic; then the focus.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("focus");
    // The string follows the order named above. For a rotation, 111101 means that all but BitBtn2
    // are shown, and 00 that neither the tyre nor the position can be typed, since both come from
    // the pick on vehicle 2.
    QTest::newRow("Simples Troca") << 1 << "110111"
                                   << "10"
                                   << "t_dat";
    QTest::newRow("Rodízio") << 2 << "111101"
                             << "00"
                             << "t_car2";
    QTest::newRow("Simples Retirada") << 3 << "010000"
                                      << "00"
                                      << "t_mot";
    QTest::newRow("Simples Colocação") << 4 << "100111"
                                       << "11"
                                       << "t_col";
}

void TestDigTroc::typeLayout()
{
    QFETCH(int, type);
    QFETCH(QString, shown);
    QFETCH(QString, enabled);
    QFETCH(QString, focus);
    TT_dig_troc& f = *m_open.form;
    // Set without leaving the fields, so no exit runs; the values are there only to be wiped by
    // the choice of type. The row for type 1 shows that choosing the type already active wipes
    // them too.
    f.t_mot->setText(QStringLiteral("001"));
    f.exe->setText(QStringLiteral("000123"));
    f.t_col->setText(tyre::stock);
    QAbstractButton* buttons[] = {f.t1, f.t2, f.t3, f.t4};
    QTest::mouseClick(buttons[type - 1], Qt::LeftButton);
    QVERIFY(buttons[type - 1]->isChecked());
    QCOMPARE(f.tipo_troca(), QString::number(type));
    QString isShown;
    // This order has to match the digits of the "shown" column, since the comparison is made on
    // the joined string alone.
    for (QWidget* w : std::initializer_list<QWidget*>{f.gr3, f.t_ret, f.t_car2, f.t_col, f.BitBtn2, f.posic})
        isShown += w->isVisible() ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(isShown, shown);
    QCOMPARE(QString(f.t_col->isEnabled() ? '1' : '0') + QString(f.posic->isEnabled() ? '1' : '0'), enabled);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // Choosing a type starts the fitting part and the reason again.
    QVERIFY(f.t_mot->text().isEmpty());
    QVERIFY(f.exe->text().isEmpty());
    QVERIFY(f.t_col->text().isEmpty());
}

// The "failure" column tells two outcomes apart. A value that cannot be accepted sets falha_lote,
// while a question the user answers with Cancel clears the field but leaves the flag alone.
void TestDigTroc::exitRefusals_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("failure");
    // Kinds travel as int in the table and are cast back to DialogKind in the test.
    const int warning = int(DialogKind::Warning);
    const int message = int(DialogKind::Message);
    const int question = int(DialogKind::WarningOkCancel);
    QTest::newRow("vehicle 1 not found") << 1 << "t_car"
                                         << "9999" << warning << "Veículo não encontrado" << true;
    QTest::newRow("vehicle 2 not found") << 2 << "t_car2"
                                         << "9999" << warning << "Veículo não encontrado" << true;
    QTest::newRow("vehicle 2 sold") << 2 << "t_car2"
                                    << "1003" << message << "Veículo encontra-se em condição de Vendido"
                                    << true;
    QTest::newRow("vehicle 2 scrapped")
        << 2 << "t_car2"
        << "1004" << message << "Veículo encontra-se em condição de Sucata" << true;
    QTest::newRow("tyre not found") << 1 << "t_col"
                                    << "99" << warning << "Atenção !  Pneu não encontrado" << true;
    // 12 is filled to 0000012, which is fitted on vehicle 1001 at DD, so the refusal can name the
    // place.
    QTest::newRow("tyre on a vehicle")
        << 1 << "t_col"
        << "12" << warning
        << "A T E N Ç A O" + crlf + crlf + "Pneu encontra-se no CARRO 1001" + crlf + "na Posição DD" << true;
    QTest::newRow("tyre at the retreader")
        << 4 << "t_col"
        << "41" << warning << "A T E N Ç A O" + crlf + crlf + "Pneu encontra-se no REFORMADOR" << true;
    QTest::newRow("reason not found") << 1 << "t_mot"
                                      << "5" << warning << "Atenção ! Motivo de Troca não encontrado" << true;
    QTest::newRow("reason without destination")
        << 1 << "t_mot"
        << "9" << warning << "Atenção ! Motivo de Troca com destino inválido" << true;
    QTest::newRow("executor not found") << 1 << "exe"
                                        << "999" << warning << "Executante não encontrado" << true;
    // Executor 000456 is of another department and 000789 of another company. Both can be accepted
    // by the user, which is why a question appears here and not a warning.
    QTest::newRow("executor not of maintenance")
        << 1 << "exe"
        << "456" << question << "Funcionário não pertence a Manutenção. Você Confirma ?" << false;
    QTest::newRow("executor of another company")
        << 1 << "exe"
        << "789" << question << "Executante pertence a empresa 002 Confirme !" << false;
}

void TestDigTroc::exitRefusals()
{
    QFETCH(int, type);
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(bool, failure);
    TT_dig_troc& f = *m_open.form;
    QAbstractButton* buttons[] = {f.t1, f.t2, f.t3, f.t4};
    QTest::mouseClick(buttons[type - 1], Qt::LeftButton);
    openDocument();
    vehicle1(QStringLiteral("1001"));
    // Lowered after the set-up so that its final value comes from the exit under test and from
    // nothing before it.
    f.falha_lote = false;
    auto* edit = f.findChild<QLineEdit*>(field);
    // The field is found by its object name; a renamed field would otherwise give a null pointer
    // to the calls below.
    QVERIFY(edit);
    // A question answered with Cancel clears the field as a refusal does.
    m_open.dialogs->expect(DialogKind(kind), message, Answer::Cancel);
    enter(edit, keys);
    QVERIFY(m_open.dialogs->allShown());
    QVERIFY(edit->text().isEmpty());
    // The focus returns to the refused field, so the user can type again at once.
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(f.falha_lote, failure);
}

void TestDigTroc::incluirChecks_data()
{
    QTest::addColumn<int>("type");
    // The entry is named by the object name of its field; the last row leaves out nothing and
    // fails on the position alone.
    QTest::addColumn<QString>("skip"); // the entry left out
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("vehicle 1") << 1 << "t_car"
                               << "Informe o Numero de Ordem do Veículo."
                               << "t_car";
    // The focus stays on the button in this case: the removed tyre is picked in the grid and not
    // typed into a field.
    QTest::newRow("removed tyre") << 1 << "t_ret"
                                  << "Informe o Pneu que está sendo Retirado."
                                  << "Incluir";
    QTest::newRow("fitted tyre") << 1 << "t_col"
                                 << "Informe o Pneu que está sendo Colocado."
                                 << "t_col";
    QTest::newRow("position of a fitting") << 4 << "posic"
                                           << "Informe a Posição do Pneu que está sendo Colocado."
                                           << "posic";
    QTest::newRow("reason") << 3 << "t_mot"
                            << "Informe o Motivo da Movimentação"
                            << "t_mot";
    QTest::newRow("executor") << 1 << "exe"
                              << "Informe o Executante"
                              << "exe";
    // DD on vehicle 1001 is held by 0000012, and a fitting takes nothing off, so the place cannot
    // be free.
    QTest::newRow("position taken") << 4 << ""
                                    << "Já existe pneu alocado nesta posição"
                                    << "Incluir";
}

void TestDigTroc::incluirChecks()
{
    QFETCH(int, type);
    QFETCH(QString, skip);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TT_dig_troc& f = *m_open.form;
    QAbstractButton* buttons[] = {f.t1, f.t2, f.t3, f.t4};
    QTest::mouseClick(buttons[type - 1], Qt::LeftButton);
    openDocument();
    // Without vehicle 1 its grid has no rows, so the pick of the removed tyre is left out along
    // with it.
    if (skip != QLatin1String("t_car")) {
        vehicle1(QStringLiteral("1001"));
        if (skip != QLatin1String("t_ret") && type != 4)
            pick(f.DBGrid1, tyre::front);
    }
    if (skip != QLatin1String("t_col") && type != 3)
        enter(f.t_col, QStringLiteral("31"));
    if (type == 4 && skip != QLatin1String("posic"))
        f.posic->setCurrentIndex(f.posic->findText(QStringLiteral("DD")));
    if (skip != QLatin1String("t_mot"))
        enter(f.t_mot, QStringLiteral("1"));
    if (skip != QLatin1String("exe"))
        enter(f.exe, QStringLiteral("123"));
    // Taken after the form is filled, so that the comparison at the end covers the click on
    // "&Incluir" alone.
    const QStringList before = swapworld::snapshot(m_tdb.db());
    f.falha_lote = false;
    // The warning is the one box expected: these checks come before the confirmation question.
    m_open.dialogs->expect(DialogKind::Warning, message);
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    QVERIFY(f.falha_lote);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(swapworld::snapshot(m_tdb.db()), before);
}

// Cancel must leave both sides as they were: nothing written to the database and nothing cleared
// in the form, so the user can correct the entry and try again.
void TestDigTroc::cancelledConfirmationWritesNothing()
{
    TT_dig_troc& f = *m_open.form;
    fillDocument(3, QStringLiteral("3"));
    const QStringList before = swapworld::snapshot(m_tdb.db());
    m_open.dialogs->expect(DialogKind::InformationOkCancel, confirmaInclusao, Answer::Cancel);
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    QCOMPARE(swapworld::snapshot(m_tdb.db()), before);
    QCOMPARE(f.t_ret->text(), tyre::front);
}

// The stock tyre was free when it was typed but is fitted elsewhere before the user confirms.
// Recording therefore has to look at the tyre again and not rely on the check made when its field
// was left.
void TestDigTroc::tyreMovedMeanwhile()
{
    TT_dig_troc& f = *m_open.form;
    fillDocument(1, QStringLiteral("1"), QStringLiteral("31"));
    m_tdb.db().exec(
        QStringLiteral("UPDATE PNEPNEU SET P_CO = '1', P_CA = '1002', P_PO = 'TEE' WHERE P_NF = '0000031'"));
    const QStringList before = swapworld::snapshot(m_tdb.db());
    m_open.dialogs->expect(DialogKind::InformationOkCancel, confirmaInclusao, Answer::Ok);
    m_open.dialogs->expect(DialogKind::Warning,
                           QStringLiteral("Atenção !  Pneu 0000031 não se encontra mais em Estoque"));
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    // The removed tyre is part of the same document, so its row and state must be untouched as
    // well, and not only those of the tyre that was refused.
    QCOMPARE(swapworld::snapshot(m_tdb.db()), before);
    QCOMPARE(f.t_col->text(), tyre::stock); // the form keeps what was typed
}

// The date is the one of the last update, not the one the user typed.
static QString integrationWarning(const QString& date)
{
    return QStringLiteral("Última atualização de Km foi em ") + date + QLatin1Char(',') + crlf +
           QStringLiteral("portanto somente é permitido movimentação nesta data");
}

void TestDigTroc::dateOtherThanIntegrationWarns_data()
{
    QTest::addColumn<QString>("retyped"); // typed over the date after the warning; empty: kept
    QTest::addColumn<bool>("warnsAgain"); // the retyped date is warned about too
    QTest::addColumn<QString>("dateAfter");
    // Every row starts from 14/03 typed against an update of 15/03; the rows differ in what the
    // user does after the first warning.
    QTest::newRow("date kept") << QString() << false << "14/03/2024";
    QTest::newRow("corrected to the update date") << "15032024" << false << "15/03/2024";
    QTest::newRow("another date warns again") << "13032024" << true << "13/03/2024";
}

// After the warning the date waits selected in its field; a date kept goes
// on without a second warning, from the date nor from the document.
void TestDigTroc::dateOtherThanIntegrationWarns()
{
    QFETCH(QString, retyped);
    QFETCH(bool, warnsAgain);
    QFETCH(QString, dateAfter);
    TT_dig_troc& f = *m_open.form;
    m_open.dialogs->expect(DialogKind::Message, integrationWarning(QStringLiteral("15/03/2024")));
    enter(f.t_dat, QStringLiteral("14032024"));
    QVERIFY(m_open.dialogs->allShown());
    QCOMPARE(QApplication::focusWidget(), f.t_dat);
    // The whole date is selected, so typing replaces it, while leaving the field untouched keeps
    // it.
    QCOMPARE(f.t_dat->selectedText(), QStringLiteral("14/03/2024"));
    QVERIFY(!f.Incluir->isEnabled());
    // Only a date that differs from both the update and the one already warned about brings the
    // box up again.
    if (warnsAgain)
        m_open.dialogs->expect(DialogKind::Message, integrationWarning(QStringLiteral("15/03/2024")));
    enter(f.t_dat, retyped);
    QVERIFY(m_open.dialogs->allShown());
    if (warnsAgain) {
        QCOMPARE(QApplication::focusWidget(), f.t_dat);
        // Keeps the second date as it stands; having been warned about once, it now lets the focus
        // pass on to the document.
        enter(f.t_dat, QString());
    }
    QCOMPARE(f.t_dat->text(), dateAfter);
    QCOMPARE(QApplication::focusWidget(), f.t_doc);
    enter(f.t_doc, QString());
    // Only a warning: the document can still be entered.
    QCOMPARE(f.t_doc->text().trimmed(), QStringLiteral("7"));
    QVERIFY(f.Incluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.t_car);
}

void TestDigTroc::leavingTheDocumentByAClickActs_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Borracharia") << "bt_borracharia";
    QTest::newRow("Sair") << "Sair";
}

// The document's exit hands out the next number and moves on to the vehicle;
// the button the user left it by acts at the same click.
void TestDigTroc::leavingTheDocumentByAClickActs()
{
    // The click takes the focus out of the document field, so the field's exit and the button's
    // own action both fall within a single mouse click. The exit moves the focus to the vehicle,
    // and this must not swallow the click.
    QFETCH(QString, button);
    TT_dig_troc& f = *m_open.form;
    enter(f.t_dat, QStringLiteral("15032024"));
    QCOMPARE(QApplication::focusWidget(), f.t_doc);
    QTest::mouseClick(f.findChild<QPushButton*>(button), Qt::LeftButton);
    // Shows that the exit did run, even in the case where "Sair" then closes the form.
    QCOMPARE(f.t_doc->text().trimmed(), QStringLiteral("7"));
    if (button == QLatin1String("Sair")) {
        QVERIFY(!f.isVisible());
    } else {
        QVERIFY(f.tela_borracharia->isVisible());
        QCOMPARE(QApplication::focusWidget(), f.bor_dat);
    }
}

void TestDigTroc::vehicleOfAnotherCompany_data()
{
    QTest::addColumn<bool>("rotation");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("company");
    QTest::newRow("vehicle 1, OK switches") << false << int(Answer::Ok) << "002";
    QTest::newRow("vehicle 1, Cancel") << false << int(Answer::Cancel) << "001";
    // Only vehicle 1 decides which company the document belongs to; a partner from another company
    // is accepted without switching.
    QTest::newRow("vehicle 2, OK keeps the company") << true << int(Answer::Ok) << "001";
}

void TestDigTroc::vehicleOfAnotherCompany()
{
    QFETCH(bool, rotation);
    QFETCH(int, answer);
    QFETCH(QString, company);
    TT_dig_troc& f = *m_open.form;
    // The type is chosen before the document is opened, and vehicle 1 of the own company is
    // entered first, so the question can only come from vehicle 2.
    if (rotation)
        QTest::mouseClick(f.t2, Qt::LeftButton);
    openDocument();
    if (rotation)
        vehicle1(QStringLiteral("1001"));
    QLineEdit* field = rotation ? f.t_car2 : f.t_car;
    m_open.dialogs->expect(DialogKind::WarningOkCancel,
                           QStringLiteral("Veículo pertence a empresa 002 Confirme !"), Answer(answer));
    enter(field, QStringLiteral("2001"));
    QCOMPARE(codigo_empresa.str(), company);
    // The global and the list on the form must change together, or the user would record for
    // another company than the one shown.
    QCOMPARE(selected(f.todas_as_empresas).left(3), company);
    const bool kept = Answer(answer) == Answer::Ok;
    QCOMPARE(field->text(), kept ? QStringLiteral("2001") : QString());
    // Vehicle 2001 carries one tyre. After Cancel the grid stays empty, in line with the cleared
    // field.
    QCOMPARE((rotation ? f.carro2 : f.DBGrid1)->rowCount(), kept ? 1 : 0);
    // Cancel is the user's decision and not an entry error, so the batch flag stays down here as
    // well.
    QVERIFY(!f.falha_lote);
}

// A removed tyre belongs to the vehicle it was picked on. If it survived a change of vehicle, the
// document would take 0000011 off vehicle 1002, where it is not fitted.
void TestDigTroc::changingVehicleClearsItsTyre()
{
    TT_dig_troc& f = *m_open.form;
    openDocument();
    vehicle1(QStringLiteral("1001"));
    pick(f.DBGrid1, tyre::front);
    QCOMPARE(f.t_ret->text(), tyre::front);
    vehicle1(QStringLiteral("1002"));
    QVERIFY(f.t_ret->text().isEmpty());
    QCOMPARE(f.pos1->currentIndex(), -1);
    QCOMPARE(f.valores_retirado.total, db::Fixed());
    // The tyre's own values go back to zero, but the vehicle's value is already that of 1002, not
    // what was left from 1001.
    QCOMPARE(f.valores_retirado.vehicle, db::Fixed::fromInt(80000));
}

void TestDigTroc::rotationPicksAndRefusesTheSameTyre()
{
    TT_dig_troc& f = *m_open.form;
    QTest::mouseClick(f.t2, Qt::LeftButton);
    openDocument();
    vehicle1(QStringLiteral("1001"));
    pick(f.DBGrid1, tyre::front);
    // The same vehicle on both sides is allowed, as two of its tyres may trade places; only the
    // identical tyre at the identical position is refused.
    enter(f.t_car2, QStringLiteral("1001"));
    m_open.dialogs->expect(DialogKind::Warning,
                           QStringLiteral("Atenção !  Selecionado o mesmo Carro, Pneu e Posição !"));
    pick(f.carro2, tyre::front);
    // The refused pick must not leave half an entry, neither the tyre nor its position.
    QVERIFY(f.t_col->text().isEmpty());
    QCOMPARE(f.posic->currentIndex(), -1);
    pick(f.carro2, tyre::frontRight);
    QCOMPARE(f.t_col->text(), tyre::frontRight);
    QCOMPARE(selected(f.posic), QStringLiteral("DD"));
    // Another vehicle 2 drops the partner picked on the first.
    enter(f.t_car2, QStringLiteral("1002"));
    QVERIFY(f.t_col->text().isEmpty());
    QCOMPARE(f.posic->currentIndex(), -1);
}

void TestDigTroc::tyreLookupWritesBack()
{
    TT_dig_troc& f = *m_open.form;
    openDocument();
    vehicle1(QStringLiteral("1001"));
    pick(f.DBGrid1, tyre::front);
    // Set up before the click, because the lookup runs modally and the click does not return until
    // it has closed.
    uitest::whenModal([](QWidget* modal) { static_cast<LookupStandIn*>(modal)->ok->click(); });
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    QCOMPARE(origem_consulta.str(), QStringLiteral("E"));
    // The activation after the lookup closes keeps what it wrote.
    QCOMPARE(f.t_col->text(), tyre::stock);
    QCOMPARE(f.des_col->text(), QStringLiteral("Vida Atual: 1ª  com 12,000.0"));
    QCOMPARE(selected(f.posic), QStringLiteral("DE"));
    // The removed tyre was picked before the lookup opened; coming back must not start the
    // document again.
    QCOMPARE(f.t_ret->text(), tyre::front);
}

// A rotation is recorded, loaded again and undone. It is the type with most to restore: two tyres
// on two vehicles and four rows.
void TestDigTroc::loadAndUndoRotation()
{
    db::Database& db = m_tdb.db();
    TT_dig_troc& f = *m_open.form;
    fillDocument(2, QStringLiteral("2"), tyre::other, QStringLiteral("1002"));
    recordDocument();
    // Each of the two tyres gets an R row where it comes off and a C row where it goes on.
    QCOMPARE(swapworld::swapRows(db).size(), 4);
    // Ten characters cover fitted flag, vehicle and position: the front tyre has taken the place
    // of 0000021.
    QCOMPARE(swapworld::tyreState(db, tyre::front).left(10), QStringLiteral("1|1002|TDE"));

    QCOMPARE(QApplication::focusWidget(), f.t_doc);
    // The same number typed again finds the recorded document and loads it, where an unused number
    // would start a new one.
    enter(f.t_doc, QStringLiteral("7"));
    QVERIFY(f.t2->isChecked());
    QCOMPARE(f.t_car->text(), QStringLiteral("1001"));
    // The form shows the document as it was entered, with 0000011 coming off DE, although that
    // tyre now sits on vehicle 1002.
    QCOMPARE(f.t_ret->text(), tyre::front);
    QCOMPARE(selected(f.pos1), QStringLiteral("DE"));
    QCOMPARE(f.t_car2->text(), QStringLiteral("1002"));
    QCOMPARE(f.t_col->text(), tyre::other);
    QCOMPARE(selected(f.posic), QStringLiteral("TDE"));
    QCOMPARE(f.t_mot->text(), QStringLiteral("002"));
    QCOMPARE(f.des_mot2->text(), QStringLiteral("Recapador"));
    QCOMPARE(f.des_exe->text(), QStringLiteral("JOAO BORRACHEIRO"));
    // A loaded document can only be deleted, so recording is disabled and the focus goes straight
    // to "&Excluir".
    QVERIFY(!f.Incluir->isEnabled());
    QVERIFY(f.Excluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.Excluir);

    m_open.dialogs->expect(DialogKind::InformationOkCancel, confirmaExclusao, Answer::Ok);
    QTest::mouseClick(f.Excluir, Qt::LeftButton);
    // The undo takes all four rows away and puts both tyres back on their former vehicles and
    // positions.
    QCOMPARE(swapworld::swapRows(db), QStringList());
    QCOMPARE(swapworld::tyreState(db, tyre::front).left(9), QStringLiteral("1|1001|DE"));
    QCOMPARE(swapworld::tyreState(db, tyre::other).left(10), QStringLiteral("1|1002|TDE"));
    QVERIFY(!f.Excluir->isEnabled());
}

void TestDigTroc::loadFittingShowsItsVehicle()
{
    // Posted directly and not through the form, so the test covers loading alone. No number is
    // given, and in the fresh world the document becomes 7, the number opened below.
    movements::SwapDocument d;
    d.company = QStringLiteral("001");
    d.date = day;
    d.type = movements::trocaColocacao;
    d.vehicle1 = QStringLiteral("1001");
    d.fittedTyre = tyre::stock;
    d.fittedPosition = QStringLiteral("TEE");
    d.reason = QStringLiteral("001");
    d.executor = QStringLiteral("000123");
    movements::TrocaPosting(m_tdb.db()).post(d);
    TT_dig_troc& f = *m_open.form;
    openDocument(QStringLiteral("7"));
    // A fitting has no removed tyre, so the vehicle shown has to come from the row of the fitted
    // one.
    QVERIFY(f.t4->isChecked());
    QCOMPARE(f.t_car->text(), QStringLiteral("1001"));
    QCOMPARE(f.t_col->text(), tyre::stock);
    QCOMPARE(selected(f.posic), QStringLiteral("TEE"));
    QVERIFY(f.Excluir->isEnabled());
}

// Undoing would put the tyre back on vehicle 1001 while it is fitted on 1002. The deletion must
// notice that the tyre has moved since and leave everything as it is.
void TestDigTroc::undoRefusedKeepsTheDocument()
{
    TT_dig_troc& f = *m_open.form;
    fillDocument(3, QStringLiteral("1"));
    recordDocument();
    enter(f.t_doc, QStringLiteral("7"));
    QVERIFY(f.Excluir->isEnabled());
    // Meanwhile the removed tyre went onto another vehicle.
    m_tdb.db().exec(
        QStringLiteral("UPDATE PNEPNEU SET P_CO = '1', P_CA = '1002', P_PO = 'TEE' WHERE P_NF = '0000011'"));
    const QStringList before = swapworld::snapshot(m_tdb.db());
    m_open.dialogs->expect(DialogKind::InformationOkCancel, confirmaExclusao, Answer::Ok);
    m_open.dialogs->expect(
        DialogKind::Warning,
        QStringLiteral(
            "Atenção !  Pneu 0000011 foi movimentado depois deste documento. Exclusão não permitida"));
    QTest::mouseClick(f.Excluir, Qt::LeftButton);
    QCOMPARE(swapworld::snapshot(m_tdb.db()), before);
    // The document stays loaded, so the deletion can be tried again once the tyre is back.
    QVERIFY(f.Excluir->isEnabled());
}

void TestDigTroc::exhaustedNumberingAsksForOne()
{
    TT_dig_troc& f = *m_open.form;
    // The highest sequence is put on a row of company 002, yet company 001 runs out of numbers
    // too: the numbering is shared by the companies.
    m_tdb.db().exec(QStringLiteral("UPDATE PNEMOVTR SET MT_SEQ = 999999999 WHERE MT_EMP = '002'"));
    m_open.dialogs->expect(DialogKind::Warning, movements::numeracaoEsgotada);
    openDocument();
    QVERIFY(f.t_doc->text().trimmed().isEmpty());
    QVERIFY(!f.Incluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.t_doc);
    // A number typed by the user does not depend on the numbering, so the entry can go on with it.
    enter(f.t_doc, QStringLiteral("5"));
    QVERIFY(f.Incluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.t_car);
}

void TestDigTroc::swapQueryLoadsTheDocument()
{
    db::Database& db = m_tdb.db();
    TT_dig_troc& f = *m_open.form;
    // Both tyres sit on vehicle 1001, so the two documents of the rotation, 7 and 7r, are told
    // apart in the query by their number only.
    fillDocument(2, QStringLiteral("1"), tyre::frontRight, QStringLiteral("1001"));
    recordDocument();
    QCOMPARE(swapworld::swapRows(db).size(), 4);

    // The user chooses a row of the rotation's second document, "7r".
    QString shown;
    // Captures a local by reference, which holds because the handler runs during the click on
    // SpeedButton1 below, before the test ends.
    uitest::whenModal([&shown](QWidget* modal) {
        auto* query = static_cast<TT_con_movt*>(modal);
        for (int row = 0; row < query->DBGrid1->rowCount(); ++row) {
            if (query->DBGrid1->text(row, QStringLiteral("MT_DOC")).trimmed() == QLatin1String("7r")) {
                query->DBGrid1->setCurrentRow(row);
                shown = query->DBGrid1->cellText(row, 1);
            }
        }
        QTest::mouseClick(query->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    QCOMPARE(origem_consulta.str(), QStringLiteral("A"));
    QCOMPARE(shown.trimmed(), QStringLiteral("7r"));
    // The row chosen was of 7r, but the form loads the pair under its main number, which is also
    // what a deletion has to work on.
    QCOMPARE(f.t_doc->text().trimmed(), QStringLiteral("7"));
    QCOMPARE(f.t_dat->date(), day);
    QVERIFY(f.t2->isChecked());
    QCOMPARE(f.t_col->text(), tyre::frontRight);
    QVERIFY(f.Excluir->isEnabled());
}

// A document of a day before the last update loads from the query: the
// warning is said, and the date, which is the document's, is not asked again.
void TestDigTroc::swapQueryLoadsADocumentOfAnEarlierDay()
{
    TT_dig_troc& f = *m_open.form;
    fillDocument(3, QStringLiteral("3"));
    recordDocument();
    // Moves the last update one day past the recorded document; today stays the 15th, so the query
    // still opens on the document's day.
    m_tdb.db().exec(QStringLiteral("UPDATE PNEPARAM SET P_KM = '2024-03-16'"));
    // Makes the form take over the changed date, as it would when the user comes back to it; the
    // warning below already names 16/03.
    f.reactivate();
    uitest::whenModal([](QWidget* modal) {
        auto* query = static_cast<TT_con_movt*>(modal);
        query->DBGrid1->setCurrentRow(0);
        QTest::mouseClick(query->BitBtn1, Qt::LeftButton);
    });
    m_open.dialogs->expect(DialogKind::Message, integrationWarning(QStringLiteral("16/03/2024")));
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    QVERIFY(m_open.dialogs->allShown());
    QCOMPARE(f.t_dat->date(), day);
    QCOMPARE(f.t_ret->text(), tyre::front);
    QVERIFY(f.Excluir->isEnabled());
}

// Gives one text per request of the day, such as "08:00:00=1" for one carried out and "=0" for one
// still pending.
QStringList TestDigTroc::requestStatuses()
{
    QStringList out;
    for (const auto& r : movements::readShopRequests(m_tdb.db(), QStringLiteral("001"), day))
        out << r.time.trimmed() + QLatin1Char('=') + r.status.trimmed();
    return out;
}

// The scope is the index in bor_tipo: 0 runs the whole day, 1 runs from the selected row down, 2
// runs the selected row alone.
void TestDigTroc::runBatch(int scope, int row)
{
    TT_dig_troc& f = *m_open.form;
    f.bor_tipo->setCurrentIndex(scope);
    // Selected before the click, because scopes 1 and 2 start from this row.
    f.bor_dbgrid->selectRow(row);
    QTest::mouseClick(f.bor_executar, Qt::LeftButton);
}

// Runs a day with every kind of request but a fitting, one of them already done. The requests
// build on each other: the third takes off the tyre that the first one fitted, so the result is
// right only if they run in order of time and each sees the changes of the one before.
void TestDigTroc::batchRunsTheDay()
{
    TT_dig_troc& f = *m_open.form;
    const QString driver = QStringLiteral("000456");
    // Members left out take the defaults of the request type; the rows recorded below show vehicle
    // 1001 and reason 001 for this one.
    swapworld::addRequest(m_tdb.db(), {.time = QStringLiteral("08:00:00"),
                                       .type = QStringLiteral("1"),
                                       .removed = tyre::front,
                                       .fitted = tyre::stock,
                                       .executor = driver});
    // Already carried out, so it has to be passed over: no recorded row names its fitted tyre, and
    // document number 8 goes to the next request.
    swapworld::addRequest(m_tdb.db(), {.time = QStringLiteral("09:00:00"),
                                       .type = QStringLiteral("1"),
                                       .status = QStringLiteral("1"),
                                       .removed = tyre::frontRight,
                                       .fitted = tyre::newStock,
                                       .executor = driver});
    swapworld::addRequest(m_tdb.db(), {.time = QStringLiteral("10:00:00"),
                                       .type = QStringLiteral("2"),
                                       .removed = tyre::stock,
                                       .vehicle2 = QStringLiteral("1002"),
                                       .fitted = tyre::other,
                                       .reason = QStringLiteral("002"),
                                       .executor = driver});
    swapworld::addRequest(m_tdb.db(), {.time = QStringLiteral("11:00:00"),
                                       .type = QStringLiteral("3"),
                                       .removed = tyre::frontRight,
                                       .reason = QStringLiteral("003"),
                                       .executor = driver});

    QTest::mouseClick(f.bt_borracharia, Qt::LeftButton);
    QVERIFY(f.tela_borracharia->isVisible());
    // While the panel is open the manual entry behind it is locked, so that the batch and the user
    // cannot both fill the same fields.
    for (QWidget* w : std::initializer_list<QWidget*>{f.gr1, f.gr2, f.gr3, f.gr4, f.botoes})
        QVERIFY(!w->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.bor_dat);
    QVERIFY(!f.bor_executar->isEnabled());
    enter(f.bor_dat, QStringLiteral("15032024"));
    QVERIFY(f.bor_executar->isEnabled());
    QCOMPARE(f.bor_dbgrid->rowCount(), 4);
    // cell takes the column first and then the row, while item below takes the row first: cell(3,
    // 2) is the type of the third request.
    QCOMPARE(f.bor_dbgrid->cell(3, 0), QStringLiteral("Simples Troca"));
    QCOMPARE(f.bor_dbgrid->cell(5, 0), QStringLiteral("0000011 XX"));
    QCOMPARE(f.bor_dbgrid->cell(3, 2), QStringLiteral("Rodízio"));
    // Only the request already done carries an icon, which is how the user tells it from the
    // pending ones.
    QVERIFY(!f.bor_dbgrid->item(1, 0)->icon().isNull());
    QVERIFY(f.bor_dbgrid->item(0, 0)->icon().isNull());

    // The executor is not of maintenance: with the panel shown nobody is asked.
    m_open.dialogs->setBoxesTakeActivation(true);
    m_open.dialogs->expect(DialogKind::Message, QStringLiteral("Trocas realizadas com sucesso !"));
    // The window system has not yet given the activation back to the form
    // (a box of the batch has just closed).
    QApplication::setActiveWindow(nullptr);
    // Starts with no active window, so the owner of the closing box cannot simply be taken from
    // whichever window is active.
    runBatch(0);
    // The closing box of the batch belongs to the swap form, in front of it.
    QCOMPARE(m_open.dialogs->shown().constLast().owner.data(), static_cast<QWidget*>(&f));
    QCOMPARE(requestStatuses(), (QStringList{"08:00:00=1", "09:00:00=1", "10:00:00=1", "11:00:00=1"}));
    // Three documents come out, 7, 8 with 8r, and 9, with the last field running from 41 to 47
    // without a gap. In the rotation the ninth field goes with the tyre: 0000031 carries 150000
    // from vehicle 1001 to 1002, and 0000021 carries 80000 the other way.
    QCOMPARE(swapworld::swapRows(m_tdb.db()),
             (QStringList{"7|R|1001|0000011|DE|50000|20000|5000|150000|1|001|7|41",
                          "7|C|1001|0000031|DE|30000|12000|1200|0|1|001|7|42",
                          "8|R|1001|0000031|DE|30000|12000|1200|150000|2|002|8|43",
                          "8r|C|1002|0000031|TDE|30000|12000|1200|150000|2|002|8|44",
                          "8r|R|1002|0000021|TDE|61000|11000|2500|80000|2|002|8|45",
                          "8|C|1001|0000021|DE|61000|11000|2500|80000|2|002|8|46",
                          "9|R|1001|0000012|DD|42000|42000|7000|150000|3|003|9|47"}));
    // The list is brought up to date after the run, so all four requests now show as done.
    for (int row = 0; row < 4; ++row)
        QVERIFY(!f.bor_dbgrid->item(row, 0)->icon().isNull());
    QVERIFY(f.t_car->text().isEmpty());

    // The same button closes the panel again, which unlocks the manual entry and empties the list.
    QTest::mouseClick(f.bt_borracharia, Qt::LeftButton);
    QVERIFY(!f.tela_borracharia->isVisible());
    QVERIFY(f.gr1->isEnabled());
    QCOMPARE(f.bor_dbgrid->rowCount(), 0);
}

// Each row is a second request that cannot be carried out. Several messages are the ones manual
// entry gives, since the batch passes through the same checks.
void TestDigTroc::batchStopsAtARequest_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("vehicle1");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("vehicle2");
    QTest::addColumn<QString>("fitted");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    const int warning = int(DialogKind::Warning);
    const int message = int(DialogKind::Message);
    // 0000021 sits on vehicle 1002, so it cannot come off 1001.
    QTest::newRow("removed tyre not on the vehicle")
        << "1"
        << "1001"
        << "0000021"
        << ""
        << "0000032" << message << "Pneu Retirado não encontra-se neste Carro.";
    // The partner 0000012 is fitted, but on vehicle 1001 and not on the vehicle 2 named by the
    // request.
    QTest::newRow("partner not on vehicle 2")
        << "2"
        << "1001"
        << "0000012"
        << "1002"
        << "0000012" << message << "Pneu Colocado não encontra-se neste Carro.";
    QTest::newRow("fitted tyre not in stock")
        << "1"
        << "1001"
        << "0000012"
        << ""
        << "0000041" << warning << "A T E N Ç A O" + crlf + crlf + "Pneu encontra-se no REFORMADOR";
    QTest::newRow("vehicle not found") << "3"
                                       << "9999"
                                       << "0000012"
                                       << ""
                                       << "" << warning << "Veículo não encontrado";
    QTest::newRow("vehicle 2 sold") << "2"
                                    << "1001"
                                    << "0000012"
                                    << "1003"
                                    << "0000012" << message << "Veículo encontra-se em condição de Vendido";
    // Nothing is wrong with any single field here; the request fails only at the final check for a
    // missing entry.
    QTest::newRow("removal without a tyre") << "3"
                                            << "1001"
                                            << ""
                                            << ""
                                            << "" << warning << "Informe o Pneu que está sendo Retirado.";
}

void TestDigTroc::batchStopsAtARequest()
{
    QFETCH(QString, type);
    QFETCH(QString, vehicle1);
    QFETCH(QString, removed);
    QFETCH(QString, vehicle2);
    QFETCH(QString, fitted);
    QFETCH(int, kind);
    QFETCH(QString, message);
    TT_dig_troc& f = *m_open.form;
    // A good request goes first, to show that what was done before the stop is kept.
    swapworld::addRequest(m_tdb.db(), {.time = QStringLiteral("08:00:00"),
                                       .type = QStringLiteral("1"),
                                       .removed = tyre::front,
                                       .fitted = tyre::stock});
    swapworld::addRequest(m_tdb.db(), {.time = QStringLiteral("09:00:00"),
                                       .type = type,
                                       .vehicle1 = vehicle1,
                                       .removed = removed,
                                       .vehicle2 = vehicle2,
                                       .fitted = fitted});
    // Could be carried out by itself, but must stay pending, because a later request may depend on
    // the one that failed.
    swapworld::addRequest(m_tdb.db(), {.time = QStringLiteral("10:00:00"),
                                       .type = QStringLiteral("3"),
                                       .vehicle1 = QStringLiteral("1002"),
                                       .removed = tyre::other});
    QTest::mouseClick(f.bt_borracharia, Qt::LeftButton);
    enter(f.bor_dat, QStringLiteral("15032024"));
    m_open.dialogs->expect(DialogKind(kind), message);
    // Two boxes in a row: first the reason, then the notice that the run has stopped at this
    // request.
    m_open.dialogs->expect(DialogKind::Message,
                           QStringLiteral("Não posso continuar o processamento. Resolva esta troca !"));
    runBatch(0);
    QCOMPARE(requestStatuses(), (QStringList{"08:00:00=1", "09:00:00=0", "10:00:00=0"}));
    // Just the R and C rows of the first request; the failing one leaves none.
    QCOMPARE(swapworld::swapRows(m_tdb.db()).size(), 2);
    QCOMPARE(swapworld::tyreState(m_tdb.db(), tyre::other).left(10), QStringLiteral("1|1002|TDE"));
}

void TestDigTroc::batchOtherDateExecutesNothing()
{
    TT_dig_troc& f = *m_open.form;
    swapworld::addRequest(m_tdb.db(), {.time = QStringLiteral("08:00:00"),
                                       .type = QStringLiteral("1"),
                                       .removed = tyre::front,
                                       .fitted = tyre::stock});
    // The update now lies one day before the date of the requests, so the batch is asked for a day
    // on which movements are not allowed.
    m_tdb.db().exec(QStringLiteral("UPDATE PNEPARAM SET P_KM = '2024-03-14'"));
    f.reactivate();
    QTest::mouseClick(f.bt_borracharia, Qt::LeftButton);
    enter(f.bor_dat, QStringLiteral("15032024"));
    const QStringList before = swapworld::snapshot(m_tdb.db());
    m_open.dialogs->expect(DialogKind::Message,
                           QStringLiteral("Última atualização de Km foi em 14/03/2024,") + crlf +
                               QStringLiteral("portanto somente é permitido movimentação nesta data"));
    // In manual entry the same message is only a warning, whereas here it ends the run before the
    // first request.
    runBatch(2);
    QCOMPARE(swapworld::snapshot(m_tdb.db()), before);
}

void TestDigTroc::batchOnlySelectedDone()
{
    TT_dig_troc& f = *m_open.form;
    swapworld::addRequest(m_tdb.db(), {.time = QStringLiteral("08:00:00"),
                                       .type = QStringLiteral("3"),
                                       .status = QStringLiteral("1"),
                                       .removed = tyre::front});
    swapworld::addRequest(
        m_tdb.db(),
        {.time = QStringLiteral("09:00:00"), .type = QStringLiteral("3"), .removed = tyre::frontRight});
    QTest::mouseClick(f.bt_borracharia, Qt::LeftButton);
    enter(f.bor_dat, QStringLiteral("15032024"));
    const QStringList before = swapworld::snapshot(m_tdb.db());
    m_open.dialogs->expect(DialogKind::Message, QStringLiteral("Trocas realizadas com sucesso !"));
    // A request already done is passed over without an error, so the run still ends with the
    // message of success although nothing was written.
    runBatch(2, 0);
    QCOMPARE(swapworld::snapshot(m_tdb.db()), before);
    // The same scope on the pending one runs it alone.
    m_open.dialogs->expect(DialogKind::Message, QStringLiteral("Trocas realizadas com sucesso !"));
    runBatch(2, 1);
    // The first request keeps its status from before; only the second was carried out by this run.
    QCOMPARE(requestStatuses(), (QStringList{"08:00:00=1", "09:00:00=1"}));
}

void TestDigTroc::batchFromSelected()
{
    TT_dig_troc& f = *m_open.form;
    // The first would stop the run, but it lies above the selected row.
    swapworld::addRequest(m_tdb.db(), {.time = QStringLiteral("08:00:00"),
                                       .type = QStringLiteral("3"),
                                       .vehicle1 = QStringLiteral("9999"),
                                       .removed = tyre::front});
    swapworld::addRequest(
        m_tdb.db(),
        {.time = QStringLiteral("09:00:00"), .type = QStringLiteral("3"), .removed = tyre::front});
    swapworld::addRequest(
        m_tdb.db(),
        {.time = QStringLiteral("10:00:00"), .type = QStringLiteral("3"), .removed = tyre::frontRight});
    QTest::mouseClick(f.bt_borracharia, Qt::LeftButton);
    enter(f.bor_dat, QStringLiteral("15032024"));
    m_open.dialogs->expect(DialogKind::Message, QStringLiteral("Trocas realizadas com sucesso !"));
    // Row 1 is the request of 09:00, so the one of 08:00 with the unknown vehicle 9999 is not even
    // looked at and keeps its status 0.
    runBatch(1, 1);
    QCOMPARE(requestStatuses(), (QStringList{"08:00:00=0", "09:00:00=1", "10:00:00=1"}));
}

// A fitting brings its own position, as there is no removed tyre to take it from. One request
// names a free position and the other an occupied one.
void TestDigTroc::batchFitting()
{
    TT_dig_troc& f = *m_open.form;
    swapworld::addRequest(m_tdb.db(), {.time = QStringLiteral("08:00:00"),
                                       .type = QStringLiteral("4"),
                                       .fitted = tyre::stock,
                                       .fittedPosition = QStringLiteral("TEE")});
    // DE on vehicle 1001 is still held by 0000011, so this request meets the same refusal as a
    // manual fitting.
    swapworld::addRequest(m_tdb.db(), {.time = QStringLiteral("09:00:00"),
                                       .type = QStringLiteral("4"),
                                       .fitted = tyre::newStock,
                                       .fittedPosition = QStringLiteral("DE")});
    QTest::mouseClick(f.bt_borracharia, Qt::LeftButton);
    enter(f.bor_dat, QStringLiteral("15032024"));
    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Já existe pneu alocado nesta posição"));
    m_open.dialogs->expect(DialogKind::Message,
                           QStringLiteral("Não posso continuar o processamento. Resolva esta troca !"));
    runBatch(0);
    QCOMPARE(requestStatuses(), (QStringList{"08:00:00=1", "09:00:00=0"}));
    // The stop at the second request does not undo the first: the stock tyre stays fitted at TEE.
    QCOMPARE(swapworld::tyreState(m_tdb.db(), tyre::stock).left(10), QStringLiteral("1|1001|TEE"));
}

// Supplies main with a QApplication, which widget tests need; the moc file follows because the
// class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestDigTroc)
#include "tst_dig_troc.moc"
