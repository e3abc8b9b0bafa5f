/*
 * Drives the groove-reading entry form with real key and mouse events and checks what the widgets
 * show, which dialogs appear and which rows reach the database. Each test starts from a freshly
 * seeded database, company 001 and a newly opened form. A dialog must be announced before the
 * action that raises it, and a handler for a modal lookup must be installed before the click that
 * opens it. Typing date, vehicle and tyre loads the form, which then offers either insertion or
 * deletion; the tests follow both paths, the refusals on the way, and the lookup windows that fill
 * the same fields.
 */
#include "app/Empresas.h"
#include "app/Generic.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "controls/Data.h"
#include "main/Forms.h"
#include "movements/sulcos/Con_sulcos.h"
#include "movements/sulcos/Dig_sulcos.h"
#include "movements/sulcos/Sulcos.h"
#include "platform/ui/QueryGrid.h"
#include "registers/Con_func.h"
#include "registers/Con_pneu.h"
#include "registers/Con_veic.h"
#include "controls/RadioGroup.h"
#include "tests/movements_sulcos/SulcosWorld.h"
#include "tests/support/DataChecks.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using movements::Sulcos;
using sulcostest::day;
using testing::enter;
using ui::Answer;
using ui::DialogKind;

namespace {

const QString incluir = QStringLiteral("Você Confirma a Inclusão ?");
const QString excluir = QStringLiteral("Você Confirma a Exclusão ?");

// Blank items are kept, because a vehicle can list an empty position next to real ones: 1001 gives
// "", "DD", "DE".
QStringList positions(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Tyre numbers come back in row order, so comparing the list also checks the sorting. For vehicle
// 1001 the rows run 0000009, 0000002, 0000001, matching the position order "", DD, DE rather than
// the tyre number.
QStringList gridTyres(const ui::QueryGrid* grid)
{
    QStringList tyres;
    for (int row = 0; row < grid->rowCount(); ++row)
        tyres << grid->text(row, QStringLiteral("P_NF")).trimmed();
    return tyres;
}

// A browse whose "&Ok" did not close it would hold the test in its loop.
void closeIfOpen(QWidget* window)
{
    // The browse may already have closed itself after its button was clicked, so only a window
    // that is still showing is closed.
    if (window->isVisible())
        window->close();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// test and each data row. A slot ending in _data supplies the rows for the slot of the same name
// without that ending.
class TestDigSulcos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void entryThroughTheForm();
    void dateOtherThanTheIntegratedIsRefused();
    void anyDateWithoutIntegration();
    void tyreRefusals_data();
    void tyreRefusals();
    void tyreTypedFirstBringsItsVehicle();
    void tyreOfAnotherCompanysVehicle_data();
    void tyreOfAnotherCompanysVehicle();
    void vehicleChangeDropsTheTyre();
    void vehicleNotFound();
    void vehicleOfAnotherCompany_data();
    void vehicleOfAnotherCompany();
    void storedReadingShowsAndDeletes();
    void deleteOfAGoneReadingIsReported();
    void incluirOfAMovedTyreIsRefused();
    void incluirNeedsAPosition();
    void cancelledIncluirWritesNothing();
    void executorQuestions_data();
    void executorQuestions();
    void gridDoubleClickPicksTheTyre();
    void companyListSwitchesAndClears();
    void tyreLookupWritesTheTyre();
    void vehicleLookupWritesTheVehicle();
    void employeeLookupWritesTheExecutor();
    void browseHandsTheReadingBack();
    void browseWithAnotherLetterWritesNothing();

private:
    db::Database& db() { return m_tdb.db(); }
    // Valid only while a form is open, that is between init and cleanup. A test that closes and
    // reopens the form must call this again, since the old reference does not refer to the new
    // form.
    TT_dig_sulcos& form() { return *m_open.form; }
    // Date, vehicle and tyre typed in turn.
    void identify(const QString& vehicle, const QString& tyre);

    // The database has to stay declared before the program fixture, which takes it in its
    // initialiser; members are built in declaration order and destroyed in reverse.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    testing::OpenForm<TT_dig_sulcos> m_open;
};

void TestDigSulcos::initTestCase()
{
    PNEUS_START_PROGRAM(m_program);
    registerOnDemandForms();
}

void TestDigSulcos::cleanupTestCase()
{
    m_program.stop();
}

void TestDigSulcos::init()
{
    // Order matters: old rows go first, then the seed data, then the company, and the form opens
    // last on the finished state. The explicit switch to 001 is needed because some tests end with
    // company 002 selected. A failed check here keeps the test itself from running.
    m_tdb.clear();
    sulcostest::world(db());
    QVERIFY(switchCompany(QStringLiteral("001")));
    QVERIFY(m_open.open());
}

void TestDigSulcos::cleanup()
{
    QVERIFY(m_open.close());
}

// Uses 10/03/2024, the only date the seeded data accepts. The vehicle may be empty, in which case
// the tyre has to bring its own vehicle.
void TestDigSulcos::identify(const QString& vehicle, const QString& tyre)
{
    enter(form().t_dat, QStringLiteral("10032024"));
    enter(form().t_car, vehicle);
    enter(form().t_pne, tyre);
}

// Walks one complete insertion from the keyboard, checking after each field where the focus goes
// and which buttons are enabled.
void TestDigSulcos::entryThroughTheForm()
{
    TT_dig_sulcos& f = form();
    QCOMPARE(f.objectName(), QStringLiteral("T_dig_sulcos"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Digitação de Medidas de Sulcos"));
    QCOMPARE(f.todas_as_empresas->currentText(), QStringLiteral("001 EMPRESA DE TESTE LTDA"));
    QCOMPARE(QApplication::focusWidget(), f.t_dat);
    // Neither button may be offered until date, vehicle and tyre are known, because only then can
    // the form tell a new reading from a stored one.
    QVERIFY(!f.Incluir->isEnabled());
    QVERIFY(!f.Excluir->isEnabled());
    QVERIFY(!f.t_pos->isEnabled());
    QVERIFY(!f.km->isEnabled());

    enter(f.t_dat, QStringLiteral("10032024"));
    QCOMPARE(QApplication::focusWidget(), f.t_car);
    enter(f.t_car, QStringLiteral("1001"));
    QCOMPARE(gridTyres(f.DBGrid1), (QStringList{"0000009", "0000002", "0000001"}));
    // Row 2 is tyre 0000001. The figure in column 2 is the one that appears in the km field once
    // that tyre is entered.
    QCOMPARE(f.DBGrid1->cellText(2, 2), QStringLiteral("12,345.6"));
    QCOMPARE(f.DBGrid1->cellText(2, 3), QStringLiteral("2,345.6"));
    QCOMPARE(positions(f.t_pos), (QStringList{"", "DD", "DE"}));
    // The index is compared, not the text: the list contains a blank item, so an empty text could
    // not tell "nothing chosen" from "blank chosen".
    QCOMPARE(f.t_pos->currentIndex(), -1);
    QVERIFY(!f.Incluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.t_pne);

    // The tyre number is padded with zeros to seven digits, and its position and km are filled in
    // from its record. No reading exists for this key yet, so insertion is the action offered.
    enter(f.t_pne, QStringLiteral("1"));
    QCOMPARE(f.t_pne->text(), QStringLiteral("0000001"));
    QCOMPARE(f.t_pos->currentText(), QStringLiteral("DE"));
    QCOMPARE(f.km->text(), QStringLiteral("12,345.6"));
    QVERIFY(f.Incluir->isEnabled());
    QVERIFY(!f.Excluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.sul1);

    // A comma is accepted as the decimal sign and shown as a point with three decimals. The same
    // value is stored with four, so "12,5" becomes 12.500 on screen and 12.5000 in the row.
    enter(f.sul1, QStringLiteral("12,5"));
    QCOMPARE(f.sul1->text(), QStringLiteral("12.500"));
    // Negative depths are accepted: the field shows them in parentheses, while the stored value
    // keeps its minus sign as -3.0000.
    enter(f.sul2, QStringLiteral("-3"));
    QCOMPARE(f.sul2->text(), QStringLiteral("(3.000)"));
    enter(f.sul3, QStringLiteral("0"));
    QCOMPARE(f.sul3->text(), QStringLiteral("0.000"));
    // The executor code is padded to six digits, one fewer than the tyre number, and the name is
    // looked up on leaving the field.
    enter(f.exe, QStringLiteral("1"));
    QCOMPARE(f.exe->text(), QStringLiteral("000001"));
    QCOMPARE(f.des_exe->text(), QStringLiteral("JOAO"));
    QCOMPARE(QApplication::focusWidget(), f.Incluir);

    m_open.dialogs->expect(DialogKind::InformationOkCancel, incluir);
    QTest::keyClick(f.Incluir, Qt::Key_Return);
    // The row reads company, date, vehicle, tyre, position, the three measures, executor and km.
    QCOMPARE(sulcostest::stored(db()),
             QStringList{"001|2024-03-10|1001|0000001|DE|12.5000|-3.0000|0.0000|000001|12345.6000"});
    // After a successful insertion the whole form is emptied and the focus returns to the date,
    // ready for the next reading.
    QVERIFY(f.t_dat->isBlank());
    QVERIFY(f.t_car->text().isEmpty());
    QVERIFY(f.t_pne->text().isEmpty());
    QCOMPARE(f.t_pos->count(), 0);
    QCOMPARE(f.DBGrid1->rowCount(), 0);
    QCOMPARE(f.km->value(), db::Fixed());
    QCOMPARE(f.sul1->value(), db::Fixed());
    QCOMPARE(f.sul2->value(), db::Fixed());
    QVERIFY(f.exe->text().isEmpty());
    QVERIFY(f.des_exe->text().isEmpty());
    QVERIFY(!f.Incluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.t_dat);
}

// The date is typed last here, after vehicle and tyre, to show that a refused date blocks the
// entry whatever the order of typing. 11/03/2024 differs from the integrated 10/03/2024, so the
// field is cleared and keeps the focus.
void TestDigSulcos::dateOtherThanTheIntegratedIsRefused()
{
    TT_dig_sulcos& f = form();
    enter(f.t_car, QStringLiteral("1001"));
    enter(f.t_pne, QStringLiteral("1"));
    QVERIFY(!f.Incluir->isEnabled());
    m_open.dialogs->expect(DialogKind::Message,
                           QStringLiteral("Última atualização de Km foi em 10/03/2024,\r\n"
                                          "portanto somente é permitido movimentação nesta data"));
    enter(f.t_dat, QStringLiteral("11032024"));
    QVERIFY(f.t_dat->isBlank());
    QCOMPARE(QApplication::focusWidget(), f.t_dat);
    QVERIFY(!f.Incluir->isEnabled());
    QVERIFY(!f.Excluir->isEnabled());
}

void TestDigSulcos::anyDateWithoutIntegration()
{
    // With P_KM null there is no integrated date to compare with. init has already opened a form
    // on the old value, so it is closed and opened again after the update.
    db().exec(QStringLiteral("UPDATE PNEPARAM SET P_KM = NULL"));
    QVERIFY(m_open.close());
    QVERIFY(m_open.open());
    TT_dig_sulcos& f = form();
    enter(f.t_dat, QStringLiteral("01012023"));
    enter(f.t_car, QStringLiteral("1002"));
    enter(f.t_pne, QStringLiteral("3"));
    QVERIFY(f.Incluir->isEnabled());
    m_open.dialogs->expect(DialogKind::InformationOkCancel, incluir);
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    // Fields left alone still give a complete row: the measures are stored as zero, the executor
    // as empty, and the km comes from the tyre.
    QCOMPARE(sulcostest::stored(db()),
             QStringList{"001|2023-01-01|1002|0000003|DD|0.0000|0.0000|0.0000||500.0000"});
}

void TestDigSulcos::tyreRefusals_data()
{
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<QString>("tyre");
    QTest::addColumn<QString>("message");
    QTest::newRow("not registered") << "1001"
                                    << "99" << Sulcos::tyreNotFoundText();
    QTest::newRow("in stock") << "1001"
                              << "4" << Sulcos::notRunningText();
    // Rows with an empty vehicle cover the path where the tyre is typed first, and show that a
    // tyre that is not running is refused there too.
    QTest::newRow("at the retreader") << ""
                                      << "5" << Sulcos::notRunningText();
    QTest::newRow("scrapped") << "1001"
                              << "6" << Sulcos::notRunningText();
    QTest::newRow("sold") << ""
                          << "7" << Sulcos::notRunningText();
    QTest::newRow("on another vehicle") << "1001"
                                        << "3" << Sulcos::otherVehicleText();
}

void TestDigSulcos::tyreRefusals()
{
    QFETCH(QString, vehicle);
    QFETCH(QString, tyre);
    QFETCH(QString, message);
    TT_dig_sulcos& f = form();
    m_open.dialogs->expect(DialogKind::Warning, message);
    identify(vehicle, tyre);
    // Only the tyre is dropped. The vehicle stays as typed, so the user can correct the tyre
    // number without starting over.
    QVERIFY(f.t_pne->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.t_pne);
    QCOMPARE(f.km->value(), db::Fixed());
    QCOMPARE(f.t_car->text(), vehicle);
    QVERIFY(!f.Incluir->isEnabled());
    QVERIFY(!f.Excluir->isEnabled());
}

// With no vehicle typed, the tyre's own vehicle is loaded together with its full grid and position
// list, the same result as typing 1001 first.
void TestDigSulcos::tyreTypedFirstBringsItsVehicle()
{
    TT_dig_sulcos& f = form();
    enter(f.t_dat, QStringLiteral("10032024"));
    enter(f.t_pne, QStringLiteral("2"));
    QCOMPARE(f.t_car->text(), QStringLiteral("1001"));
    QCOMPARE(gridTyres(f.DBGrid1), (QStringList{"0000009", "0000002", "0000001"}));
    QCOMPARE(positions(f.t_pos), (QStringList{"", "DD", "DE"}));
    QCOMPARE(f.t_pos->currentText(), QStringLiteral("DD"));
    QCOMPARE(f.km->text(), QStringLiteral("800.0"));
    QVERIFY(f.Incluir->isEnabled());
}

void TestDigSulcos::tyreOfAnotherCompanysVehicle_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void TestDigSulcos::tyreOfAnotherCompanysVehicle()
{
    QFETCH(bool, confirm);
    TT_dig_sulcos& f = form();
    // The question is raised while the tyre is being typed, since the vehicle of tyre 8 belongs to
    // company 002 and the form is working in 001.
    m_open.dialogs->expect(DialogKind::WarningOkCancel,
                           QStringLiteral("Veículo pertence a empresa 002 Confirme !"),
                           confirm ? Answer::Ok : Answer::Cancel);
    identify(QString(), QStringLiteral("8"));
    if (confirm) {
        // Confirming switches the program's current company, not just this form. The company list
        // follows, and the reading is then stored under 002.
        QCOMPARE(codigo_empresa.str(), QStringLiteral("002"));
        QCOMPARE(f.todas_as_empresas->currentCode(), QStringLiteral("002"));
        QCOMPARE(f.t_car->text(), QStringLiteral("2001"));
        QCOMPARE(f.t_pos->currentText(), QStringLiteral("DD"));
        QVERIFY(f.Incluir->isEnabled());
        m_open.dialogs->expect(DialogKind::InformationOkCancel, incluir);
        QTest::mouseClick(f.Incluir, Qt::LeftButton);
        QCOMPARE(sulcostest::stored(db()),
                 QStringList{"002|2024-03-10|2001|0000008|DD|0.0000|0.0000|0.0000||900.0000"});
    } else {
        // Cancelling leaves company 001 in place and moves the focus to the vehicle, not back to
        // the tyre as the plain tyre refusals do.
        QCOMPARE(codigo_empresa.str(), QStringLiteral("001"));
        QVERIFY(f.t_car->text().isEmpty());
        QCOMPARE(f.t_pos->count(), 0);
        QCOMPARE(QApplication::focusWidget(), f.t_car);
        QVERIFY(!f.Incluir->isEnabled());
    }
}

// A reading must never pair a vehicle with a tyre that does not run on it.
void TestDigSulcos::vehicleChangeDropsTheTyre()
{
    TT_dig_sulcos& f = form();
    identify(QStringLiteral("1001"), QStringLiteral("1"));
    QVERIFY(f.Incluir->isEnabled());
    enter(f.t_car, QStringLiteral("1002"));
    QVERIFY(f.t_pne->text().isEmpty());
    QCOMPARE(f.km->value(), db::Fixed());
    QCOMPARE(gridTyres(f.DBGrid1), QStringList{"0000003"});
    // Vehicle 1002 has a single position and no blank one. Even so it is not preselected; the
    // position is set when the tyre is entered.
    QCOMPARE(positions(f.t_pos), QStringList{"DD"});
    QCOMPARE(f.t_pos->currentIndex(), -1);
    QVERIFY(!f.Incluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.t_pne);
    enter(f.t_pne, QStringLiteral("3"));
    m_open.dialogs->expect(DialogKind::InformationOkCancel, incluir);
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    QCOMPARE(sulcostest::stored(db()),
             QStringList{"001|2024-03-10|1002|0000003|DD|0.0000|0.0000|0.0000||500.0000"});
}

void TestDigSulcos::vehicleNotFound()
{
    TT_dig_sulcos& f = form();
    enter(f.t_dat, QStringLiteral("10032024"));
    // A valid vehicle is loaded first so that the grid and position list have content. Without it
    // the checks below for empty lists would hold even if the failed search cleared nothing.
    enter(f.t_car, QStringLiteral("1001"));
    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Veículo não encontrado"));
    enter(f.t_car, QStringLiteral("9999"));
    QVERIFY(f.t_car->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.t_car);
    QCOMPARE(f.DBGrid1->rowCount(), 0);
    QCOMPARE(f.t_pos->count(), 0);
    QVERIFY(!f.Incluir->isEnabled());
}

void TestDigSulcos::vehicleOfAnotherCompany_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

// Same question as for a tyre of another company, but raised by the vehicle field. When confirmed,
// the vehicle's tyres are listed at once and the focus moves on; when cancelled, the field is
// emptied and keeps the focus.
void TestDigSulcos::vehicleOfAnotherCompany()
{
    QFETCH(bool, confirm);
    TT_dig_sulcos& f = form();
    enter(f.t_dat, QStringLiteral("10032024"));
    m_open.dialogs->expect(DialogKind::WarningOkCancel,
                           QStringLiteral("Veículo pertence a empresa 002 Confirme !"),
                           confirm ? Answer::Ok : Answer::Cancel);
    enter(f.t_car, QStringLiteral("2001"));
    QCOMPARE(codigo_empresa.str(), QLatin1String(confirm ? "002" : "001"));
    QCOMPARE(f.todas_as_empresas->currentCode(), QLatin1String(confirm ? "002" : "001"));
    QCOMPARE(f.t_car->text(), confirm ? QStringLiteral("2001") : QString());
    QCOMPARE(gridTyres(f.DBGrid1), confirm ? QStringList{"0000008"} : QStringList());
    QCOMPARE(positions(f.t_pos), confirm ? QStringList{"DD"} : QStringList());
    // The cast gives both branches the common type QWidget*, which is also what focusWidget
    // returns.
    QCOMPARE(QApplication::focusWidget(), confirm ? static_cast<QWidget*>(f.t_pne) : f.t_car);
}

void TestDigSulcos::storedReadingShowsAndDeletes()
{
    // The first reading's km, 777, differs on purpose from the tyre's current 12,345.6, so the
    // form can only show 777.0 by taking it from the reading. The second reading must survive the
    // deletion of the first.
    sulcostest::reading(db(), "001", day, "1001", "0000001", "DE", "5.5", "6", "7.25", "000002", "777");
    sulcostest::reading(db(), "001", day, "1001", "0000002", "DD", "1", "1", "1", "000001", "800");
    TT_dig_sulcos& f = form();
    identify(QStringLiteral("1001"), QStringLiteral("1"));
    QVERIFY(!f.Incluir->isEnabled());
    QVERIFY(f.Excluir->isEnabled());
    QCOMPARE(f.t_pos->currentText(), QStringLiteral("DE"));
    QCOMPARE(f.km->text(), QStringLiteral("777.0"));
    QCOMPARE(f.sul1->text(), QStringLiteral("5.500"));
    QCOMPARE(f.sul2->text(), QStringLiteral("6.000"));
    QCOMPARE(f.sul3->text(), QStringLiteral("7.250"));
    QCOMPARE(f.exe->text(), QStringLiteral("000002"));
    // Loading a stored reading shows the executor's code but leaves the name empty, although
    // 000002 is a registered employee.
    QVERIFY(f.des_exe->text().isEmpty());

    // Cancelling must leave both the table and the loaded form untouched, so the same deletion can
    // be asked for again right after.
    m_open.dialogs->expect(DialogKind::InformationOkCancel, excluir, Answer::Cancel);
    QTest::mouseClick(f.Excluir, Qt::LeftButton);
    QCOMPARE(sulcostest::stored(db()).size(), 2);
    QCOMPARE(f.t_pne->text(), QStringLiteral("0000001"));

    m_open.dialogs->expect(DialogKind::InformationOkCancel, excluir);
    QTest::mouseClick(f.Excluir, Qt::LeftButton);
    QCOMPARE(sulcostest::stored(db()),
             QStringList{"001|2024-03-10|1001|0000002|DD|1.0000|1.0000|1.0000|000001|800.0000"});
    QVERIFY(f.t_pne->text().isEmpty());
    QVERIFY(f.t_dat->isBlank());
    QVERIFY(!f.Excluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.t_dat);
}

void TestDigSulcos::deleteOfAGoneReadingIsReported()
{
    sulcostest::reading(db(), "001", day, "1001", "0000001", "DE", "5.5", "6", "7.25", "000002", "777");
    TT_dig_sulcos& f = form();
    identify(QStringLiteral("1001"), QStringLiteral("1"));
    QVERIFY(f.Excluir->isEnabled());
    // Removes the row behind the form's back, as another user could, while the form still offers
    // the deletion.
    db().exec(QStringLiteral("DELETE FROM PNESULCO"));
    m_open.dialogs->expect(DialogKind::InformationOkCancel, excluir);
    m_open.dialogs->expect(DialogKind::Warning, Sulcos::goneText());
    QTest::mouseClick(f.Excluir, Qt::LeftButton);
    // Nothing was deleted, so the form is not cleared as after a success. Both buttons go off and
    // the focus returns to the tyre, which is kept so that leaving the field again can reload its
    // state.
    QVERIFY(!f.Excluir->isEnabled());
    QVERIFY(!f.Incluir->isEnabled());
    QCOMPARE(f.t_pne->text(), QStringLiteral("0000001"));
    QCOMPARE(QApplication::focusWidget(), f.t_pne);
}

void TestDigSulcos::incluirOfAMovedTyreIsRefused()
{
    TT_dig_sulcos& f = form();
    identify(QStringLiteral("1001"), QStringLiteral("1"));
    enter(f.sul1, QStringLiteral("9"));
    // The tyre moves to vehicle 1002 after the form has loaded it on 1001. The insertion therefore
    // has to check the tyre again when it writes and cannot rely on what was loaded.
    db().exec(QStringLiteral("UPDATE PNEPNEU SET P_CA = '1002' WHERE P_NF = '0000001'"));
    m_open.dialogs->expect(DialogKind::InformationOkCancel, incluir);
    m_open.dialogs->expect(DialogKind::Warning, Sulcos::otherVehicleText());
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    QVERIFY(sulcostest::stored(db()).isEmpty());
    QVERIFY(!f.Incluir->isEnabled());
    // The typed measure survives the refusal, so the user does not lose it.
    QCOMPARE(f.sul1->text(), QStringLiteral("9.000"));
    // Leaving the tyre again shows why.
    m_open.dialogs->expect(DialogKind::Warning, Sulcos::otherVehicleText());
    enter(f.t_pne, QStringLiteral("1"));
    QVERIFY(f.t_pne->text().isEmpty());
}

void TestDigSulcos::incluirNeedsAPosition()
{
    TT_dig_sulcos& f = form();
    // Tyre 0000009 runs on the vehicle but has no position. The button is enabled all the same,
    // and the refusal comes on the click, in place of the confirmation question.
    identify(QStringLiteral("1001"), QStringLiteral("9"));
    QVERIFY(f.Incluir->isEnabled());
    m_open.dialogs->expect(DialogKind::Warning, Sulcos::noPositionText());
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    QVERIFY(sulcostest::stored(db()).isEmpty());
}

void TestDigSulcos::cancelledIncluirWritesNothing()
{
    TT_dig_sulcos& f = form();
    identify(QStringLiteral("1001"), QStringLiteral("2"));
    m_open.dialogs->expect(DialogKind::InformationOkCancel, incluir, Answer::Cancel);
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    QVERIFY(sulcostest::stored(db()).isEmpty());
    // The tyre and the enabled button remain, so the insertion can be repeated without typing
    // again.
    QCOMPARE(f.t_pne->text(), QStringLiteral("0000002"));
    QVERIFY(f.Incluir->isEnabled());
}

// A kind of -1 means no dialog is expected. An empty name marks a refused executor, and the test
// derives the expected code and focus from it. The dialog kind travels as an int, a type that a
// test data column handles without further registration.
void TestDigSulcos::executorQuestions_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("name");
    const int warning = int(DialogKind::Warning);
    const int question = int(DialogKind::WarningOkCancel);
    const QString otherJob = QStringLiteral("Funcionário não pertence a Manutenção. Você Confirma ?");
    const QString otherCompany = QStringLiteral("Executante pertence a empresa 002 Confirme !");
    QTest::newRow("maintenance of the company") << "1" << -1 << "" << true << "JOAO";
    QTest::newRow("not registered") << "99" << warning << "Executante não encontrado" << true << "";
    QTest::newRow("another job, kept") << "2" << question << otherJob << true << "MOTORISTA";
    QTest::newRow("another job, cancelled") << "2" << question << otherJob << false << "";
    QTest::newRow("another company, kept") << "3" << question << otherCompany << true << "PEDRO";
    QTest::newRow("another company, cancelled") << "3" << question << otherCompany << false << "";
}

void TestDigSulcos::executorQuestions()
{
    QFETCH(QString, code);
    QFETCH(int, kind);
    QFETCH(QString, question);
    QFETCH(bool, confirm);
    QFETCH(QString, name);
    TT_dig_sulcos& f = form();
    if (kind >= 0)
        m_open.dialogs->expect(DialogKind(kind), question, confirm ? Answer::Ok : Answer::Cancel);
    enter(f.exe, code);
    QCOMPARE(f.des_exe->text(), name);
    // An accepted code is padded, so "2" becomes "000002"; a refused one is erased.
    QCOMPARE(f.exe->text(), name.isEmpty() ? QString() : Zeros_a_Esquerda(code, 6));
    // A refused executor keeps the focus; an accepted one lets it move on.
    QCOMPARE(QApplication::focusWidget() == f.exe, name.isEmpty());
    // Unlike a vehicle or tyre, an executor of company 002 can be accepted without changing the
    // current company.
    QCOMPARE(codigo_empresa.str(), QStringLiteral("001"));
}

void TestDigSulcos::gridDoubleClickPicksTheTyre()
{
    TT_dig_sulcos& f = form();
    enter(f.t_dat, QStringLiteral("10032024"));
    enter(f.t_car, QStringLiteral("1001"));
    // Rows count from zero, so row 1 is tyre 0000002. Double-clicking loads it as if it had been
    // typed, and the focus goes to the first measure.
    testing::doubleClickRow(f.DBGrid1, 1);
    QCOMPARE(f.t_pne->text(), QStringLiteral("0000002"));
    QCOMPARE(f.t_pos->currentText(), QStringLiteral("DD"));
    QCOMPARE(f.km->text(), QStringLiteral("800.0"));
    QVERIFY(f.Incluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.sul1);
}

// One step down from 001 selects 002. Everything entered so far belongs to the old company, so the
// fields, the grid and the buttons are reset.
void TestDigSulcos::companyListSwitchesAndClears()
{
    TT_dig_sulcos& f = form();
    identify(QStringLiteral("1001"), QStringLiteral("1"));
    f.todas_as_empresas->setFocus();
    QTest::keyClick(f.todas_as_empresas, Qt::Key_Down);
    QCOMPARE(codigo_empresa.str(), QStringLiteral("002"));
    QVERIFY(f.t_dat->isBlank());
    QVERIFY(f.t_car->text().isEmpty());
    QVERIFY(f.t_pne->text().isEmpty());
    QCOMPARE(f.DBGrid1->rowCount(), 0);
    QVERIFY(!f.Incluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.t_dat);
}

void TestDigSulcos::tyreLookupWritesTheTyre()
{
    TT_dig_sulcos& f = form();
    enter(f.t_dat, QStringLiteral("10032024"));
    QStringList listed;
    bool locked = false;
    // The handler is set up first because the click below does not return until the modal window
    // closes. A failed check inside the lambda leaves only the lambda, so results are copied to
    // local variables and compared after the click.
    uitest::whenModal([&](QWidget* modal) {
        auto* lookup = qobject_cast<TT_con_pneu*>(modal);
        QVERIFY(lookup);
        locked = !lookup->cond->isEnabled() && lookup->cond->itemIndex() == 1;
        for (int row = 0; row < lookup->DBGrid1->rowCount(); ++row)
            listed << lookup->DBGrid1->text(row, QStringLiteral("P_NF"));
        lookup->DBGrid1->setCurrentRow(0);
        QTest::mouseClick(lookup->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    // The letter in this shared variable records which field opened a lookup and so where the
    // choice is written: J for the tyre, D for the vehicle, C for the executor, A for a whole
    // reading.
    QCOMPARE(origem_consulta.str(), QStringLiteral("J"));
    QVERIFY(locked);
    // Only running tyres of company 001 are listed: 4 to 7 are not running and 8 belongs to 002.
    QCOMPARE(listed, (QStringList{"0000001", "0000002", "0000003", "0000009"}));
    QCOMPARE(f.t_pne->text(), QStringLiteral("0000001"));
    QCOMPARE(f.t_car->text(), QStringLiteral("1001"));
    QCOMPARE(f.t_pos->currentText(), QStringLiteral("DE"));
    QVERIFY(f.Incluir->isEnabled());
    // The focus can settle after the click has returned, so the check keeps processing events
    // until it matches or times out.
    QTRY_COMPARE(QApplication::focusWidget(), f.sul1);
}

void TestDigSulcos::vehicleLookupWritesTheVehicle()
{
    TT_dig_sulcos& f = form();
    enter(f.t_dat, QStringLiteral("10032024"));
    QStringList listed;
    uitest::whenModal([&](QWidget* modal) {
        auto* lookup = qobject_cast<TT_con_veic*>(modal);
        QVERIFY(lookup);
        for (int row = 0; row < lookup->DBGrid1->rowCount(); ++row)
            listed << lookup->DBGrid1->text(row, QStringLiteral("C_COD")).trimmed();
        // Picks 1002, the second row, and the form then loads its tyres and positions just as
        // after typing the number.
        lookup->DBGrid1->setCurrentRow(1);
        QTest::mouseClick(lookup->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    QCOMPARE(origem_consulta.str(), QStringLiteral("D"));
    QCOMPARE(listed, (QStringList{"1001", "1002"}));
    QCOMPARE(f.t_car->text().trimmed(), QStringLiteral("1002"));
    QCOMPARE(gridTyres(f.DBGrid1), QStringList{"0000003"});
    QCOMPARE(positions(f.t_pos), QStringList{"DD"});
    QTRY_COMPARE(QApplication::focusWidget(), f.t_pne);
    enter(f.t_pne, QStringLiteral("3"));
    QVERIFY(f.Incluir->isEnabled());
}

void TestDigSulcos::employeeLookupWritesTheExecutor()
{
    TT_dig_sulcos& f = form();
    QStringList listed;
    uitest::whenModal([&](QWidget* modal) {
        auto* lookup = qobject_cast<TT_con_func*>(modal);
        QVERIFY(lookup);
        for (int row = 0; row < lookup->DBGrid1->rowCount(); ++row)
            listed << lookup->DBGrid1->text(row, QStringLiteral("F_COD"));
        lookup->DBGrid1->setCurrentRow(0);
        QTest::mouseClick(lookup->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    QCOMPARE(origem_consulta.str(), QStringLiteral("C"));
    // Employees 2 and 3 are missing: one has another job, the other belongs to company 002. The
    // form asks for confirmation when either code is typed by hand.
    QCOMPARE(listed, QStringList{"000001"});
    QCOMPARE(f.exe->text(), QStringLiteral("000001"));
    QCOMPARE(f.des_exe->text(), QStringLiteral("JOAO"));
}

// The browse picks a reading of another vehicle than the one loaded: the
// tyres and positions follow it.
void TestDigSulcos::browseHandsTheReadingBack()
{
    sulcostest::reading(db(), "001", day, "1001", "0000001", "DE", "5.5", "6", "7.25", "000002", "777");
    sulcostest::reading(db(), "001", day, "1002", "0000003", "DD", "1", "1", "1", "000001", "500");
    TT_dig_sulcos& f = form();
    enter(f.t_car, QStringLiteral("1002"));
    QStringList listed;
    uitest::whenModal([&](QWidget* modal) {
        auto* browse = qobject_cast<TT_con_sulcos*>(modal);
        QVERIFY(browse);
        // Typing depends on keyboard focus, so the browse must be the active window before its
        // date is entered. The rows are read only after that date.
        QVERIFY(uitest::waitActive(browse));
        enter(browse->datai, QStringLiteral("10032024"));
        for (int row = 0; row < browse->DBGrid1->rowCount(); ++row)
            listed << browse->DBGrid1->text(row, QStringLiteral("S_CAR")).trimmed();
        browse->DBGrid1->setCurrentRow(0);
        QTest::mouseClick(browse->BitBtn1, Qt::LeftButton);
        closeIfOpen(browse);
    });
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    QCOMPARE(origem_consulta.str(), QStringLiteral("A"));
    // The global pointer to the browse must be null again once it has closed.
    QVERIFY(!T_con_sulcos);
    // The browse is not limited to the vehicle typed in the form: 1002 was entered, yet the
    // reading of 1001 is listed too and is the one picked.
    QCOMPARE(listed, (QStringList{"1001", "1002"}));
    QCOMPARE(f.t_dat->text(), QStringLiteral("10/03/2024"));
    QCOMPARE(f.t_car->text().trimmed(), QStringLiteral("1001"));
    QCOMPARE(f.t_pne->text(), QStringLiteral("0000001"));
    QCOMPARE(gridTyres(f.DBGrid1), (QStringList{"0000009", "0000002", "0000001"}));
    QCOMPARE(f.t_pos->currentText(), QStringLiteral("DE"));
    QCOMPARE(f.sul3->text(), QStringLiteral("7.250"));
    QCOMPARE(f.km->text(), QStringLiteral("777.0"));
    QVERIFY(f.Excluir->isEnabled());
    QVERIFY(!f.Incluir->isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), f.sul1);
}

// Opens the browse by its registered name instead of through the form's button, which would set
// the letter to A. With "Z" the choice has no destination, so the form must stay blank.
void TestDigSulcos::browseWithAnotherLetterWritesNothing()
{
    sulcostest::reading(db(), "001", day, "1001", "0000001", "DE", "5.5", "6", "7.25", "000002", "777");
    origem_consulta = QStringLiteral("Z");
    bool offered = false;
    uitest::whenModal([&](QWidget* modal) {
        auto* browse = qobject_cast<TT_con_sulcos*>(modal);
        QVERIFY(browse);
        QVERIFY(uitest::waitActive(browse));
        enter(browse->datai, QStringLiteral("10032024"));
        // Records that the button was enabled, which shows that the form stayed empty because of
        // the letter and not because there was nothing to choose.
        offered = browse->BitBtn1->isEnabled();
        QTest::mouseClick(browse->BitBtn1, Qt::LeftButton);
        closeIfOpen(browse);
    });
    QVERIFY(openOnDemandForm(QStringLiteral("T_con_sulcos"), m_open.form.get()));
    QVERIFY(offered);
    QVERIFY(form().t_dat->isBlank());
    QVERIFY(form().t_pne->text().isEmpty());
    QVERIFY(!form().Excluir->isEnabled());
}

// Creates the application object and runs the test class. The moc output is included after it
// because a Q_OBJECT class defined in a .cpp file needs its generated code in the same translation
// unit.
QTEST_MAIN(TestDigSulcos)
#include "tst_dig_sulcos.moc"
