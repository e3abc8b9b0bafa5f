/*
 * Drives the tyre requisition form through simulated keys and clicks against a test database, then
 * compares both the widgets and the full contents of PNEREQUI with what is expected. The program
 * starts once, while the tables, the current company and the form are set up afresh before each
 * case and each data row. A typical case enters a date and number to load or open a key, edits
 * fields, and presses Incluir, Alterar or Excluir. Answers to message boxes are queued before the
 * action that raises them. The company in codigo_empresa is global and survives from case to case,
 * so the setup puts it back to 001.
 */
#include "app/Empresas.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "controls/Inteiro.h"
#include "main/Forms.h"
#include "movements/req/Cad_req.h"
#include "platform/Clock.h"
#include "platform/ui/QueryGrid.h"
#include "registers/Con_func.h"
#include "registers/Con_pneu.h"
#include "registers/Con_veic.h"
#include "controls/RadioGroup.h"
#include "tests/movements_req/ReqWorld.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using reqtest::day;
using testing::enter;
using ui::Answer;
using ui::DialogKind;

namespace {

// 001 is the company each case starts in. 002 is the next line of the company list, which is what
// lets switchListTo002 reach it with one key.
const QString co1 = QStringLiteral("001");
const QString co2 = QStringLiteral("002");
// Incluir and Excluir ask for confirmation with these texts. Alterar writes without a
// confirmation, so cases that press it queue only questions from fields or warnings.
const QString confirmInsert = QStringLiteral("Você Confirma a Inclusão ?");
const QString confirmDelete = QStringLiteral("Você Confirma a Exclusão ?");

// The rows every case starts from (number 9 names a tyre no longer registered).
const QStringList before = {
    "001|2024-03-10|7|0000002|1|[2001    ]|000124",
    "001|2024-03-10|8|0000001|2|[1001    ]|000900",
    "001|2024-03-10|9|0000099|N|[        ]|",
    "002|2024-03-10|7|0000003|R|[1002    ]|000555",
};

// Types over a field without leaving it; the click that follows leaves it.
void typeInto(QLineEdit* field, const QString& keys)
{
    // Delete goes first so that an empty `keys` still clears the field; keyClicks with an empty
    // string would leave the old text. Because the field keeps the focus, its leave check, and any
    // question that raises, runs during the next click, so a dialog must be expected before that
    // click.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, keys);
}

// Builds the expected table from `before`: `rows` is a copy, so the shared constant stays intact.
// An empty `row` removes the entry, which is how deletions are expressed; otherwise the entry at
// `index` is overwritten.
QStringList replaced(QStringList rows, int index, const QString& row)
{
    // A stored line is never empty because it holds at least its separators, so an empty string is
    // free to mean removal.
    if (row.isEmpty())
        rows.removeAt(index);
    else
        rows[index] = row;
    return rows;
}

} // namespace

// Qt Test runs the private slots as cases, in the order they are declared, and feeds each one from
// the slot of the same name ending in _data, if there is one. The helpers sit in a plain private
// section so that they are not run as cases.
class TestCadReq : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void startsEmpty();
    void insertsANewRequisition();
    void insertCancelledWritesNothing();
    void onlyTheKeyIsRequired();
    void blankDateTakesToday();
    void numberNotAboveZeroNeverLoads_data();
    void numberNotAboveZeroNeverLoads();
    void loadsAStoredRequisition_data();
    void loadsAStoredRequisition();
    void alterarWritesWhatTheFormShows_data();
    void alterarWritesWhatTheFormShows();
    void tyreNoLongerRegistered();
    void leavingALoadedVehicleAsks();
    void excluir_data();
    void excluir();
    void fieldRefusals_data();
    void fieldRefusals();
    void typedVehicleOfAnotherCompany_data();
    void typedVehicleOfAnotherCompany();
    void requesterQuestions_data();
    void requesterQuestions();
    void requesterOfTheChosenCompany();
    void companySwitchKeepsTheFields();
    void loadedRequisitionStaysWithItsCompany_data();
    void loadedRequisitionStaysWithItsCompany();
    void deletedMeanwhile_data();
    void deletedMeanwhile();
    void storedMeanwhile();
    void closingClearsAndHides();
    void tyreLookupDerivesTheType();
    void vehicleLookupAsksNothing();
    void employeeLookupAsksNothing();
    void questionAnsweredKeepsTheEdit_data();
    void questionAnsweredKeepsTheEdit();

private:
    db::Database& db() { return m_tdb.db(); }
    TT_cad_req& form() { return *m_open.form; }
    void load(int number);
    void switchListTo002();
    // Queues one scripted answer. Where an action raises two boxes, the calls are made in the
    // order the boxes appear, as in storedMeanwhile. It works through m_open, so it can be used
    // only after init has opened the form.
    void expect(DialogKind kind, const QString& text, Answer answer = Answer::Ok)
    {
        m_open.dialogs->expect(kind, text, answer);
    }
    void verifyEmpty();

    // Declared before m_program, which is constructed with a reference to it; members are built in
    // declaration order and destroyed in reverse, so the database outlives the program fixture.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    testing::OpenForm<TT_cad_req> m_open;
};

// Runs once for the whole class. Anything the program keeps in globals therefore carries over
// between cases unless init resets it.
void TestCadReq::initTestCase()
{
    PNEUS_START_PROGRAM(m_program);
    registerOnDemandForms();
}

void TestCadReq::cleanupTestCase()
{
    m_program.stop();
}

// Runs before each case and before each data row, so a case may change or delete rows freely. The
// rows go in before the form opens, because its company list must already show 001 and 002.
void TestCadReq::init()
{
    m_tdb.clear();
    reqtest::world(db());
    // Stored types are deliberately at odds with the tyres: 0000002 (1,500 km in all, 500 in this
    // life) would derive R but is stored as 1, and 0000001 would derive N but is stored as 2. A
    // load that derived the type instead of reading it would show the wrong radio button.
    reqtest::requisition(db(), co1, day, 7, "0000002", "1", "2001", "000124");
    reqtest::requisition(db(), co1, day, 8, "0000001", "2", "1001", "000900");
    reqtest::requisition(db(), co1, day, 9, "0000099", "N", "", "");
    reqtest::requisition(db(), co2, day, 7, "0000003", "R", "1002", "000555");
    // Checks the starting point itself, so that a later mismatch with `before` comes from the form
    // and not from the setup.
    QCOMPARE(reqtest::stored(db()), before);
    // Fixes the program's date so that blankDateTakesToday finds the requisitions stored for that
    // day, whenever the tests run.
    platform::setToday(day);
    // An earlier case may have left 002 current, for instance through switchListTo002 or an
    // accepted vehicle of 002.
    QVERIFY(switchCompany(co1));
    QVERIFY(m_open.open());
}

void TestCadReq::cleanup()
{
    // Closing after each case lets the next one open the form anew. startsEmpty and
    // onlyTheKeyIsRequired depend on that: they expect tipo3, whereas a form that has been cleared
    // shows tipo1.
    QVERIFY(m_open.close());
}

// Enters the key as a user would, date first, since leaving the number is what looks the
// requisition up. The date is typed without separators: 10 March 2024 becomes 10032024. An unknown
// number leaves the form ready for Incluir, a stored one for Alterar and Excluir.
void TestCadReq::load(int number)
{
    enter(form().dat, day.toString(QStringLiteral("ddMMyyyy")));
    enter(form().num, QString::number(number));
}

// Choosing the next line of the form's list, as the user does.
void TestCadReq::switchListTo002()
{
    // One step down reaches 002 only when the list stands on 001, so this is for use once per
    // case. The comparison on the global confirms that the key press really switched the program.
    form().todas_as_empresas->setFocus();
    QTest::keyClick(form().todas_as_empresas, Qt::Key_Down);
    QCOMPARE(codigo_empresa.str(), co2);
}

// The state after a successful write or a close: fields blank, buttons disabled, focus back on the
// date. A failed check returns from this helper only, and the calling case runs on, so the cases
// call it as their last step.
void TestCadReq::verifyEmpty()
{
    TT_cad_req& f = form();
    QVERIFY(f.dat->isBlank());
    QCOMPARE(f.num->value(), 0);
    QCOMPARE(f.num->text(), QStringLiteral("0"));
    // A braced list in a range for needs elements of one type, hence the casts of the derived
    // edits to QLineEdit*.
    for (QLineEdit* e : {static_cast<QLineEdit*>(f.pne), f.car, static_cast<QLineEdit*>(f.sol)})
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
    for (QLabel* l : {f.des_pne1, f.des_pne2, f.des_car1, f.des_car2, f.des_sol})
        QVERIFY2(l->text().isEmpty(), qPrintable(l->objectName()));
    // Clearing selects tipo1 (stored as N), unlike the freshly created form, which has tipo3
    // (stored as 1).
    QVERIFY(f.tipo1->isChecked());
    QVERIFY(!f.Incluir->isEnabled());
    QVERIFY(!f.Alterar->isEnabled());
    QVERIFY(!f.Excluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.dat);
}

// The buttons start disabled because no key has been entered yet. The two list entries are the
// companies that world() stores.
void TestCadReq::startsEmpty()
{
    TT_cad_req& f = form();
    QCOMPARE(f.objectName(), QStringLiteral("T_cad_req"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Requisição de Pneus ao Estoque"));
    QCOMPARE(f.todas_as_empresas->count(), 2);
    QCOMPARE(f.todas_as_empresas->currentText(), QStringLiteral("001 EMPRESA DE TESTE LTDA"));
    QVERIFY(f.tipo3->isChecked());
    QCOMPARE(f.tipo3->text(), QStringLiteral("Pneu Meio Novo"));
    QVERIFY(!f.Incluir->isEnabled());
    QVERIFY(!f.Alterar->isEnabled());
    QVERIFY(!f.Excluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.dat);
    QCOMPARE(f.botao1->toolTip(), QStringLiteral("Consulta Requisição ao Estoque"));
    QCOMPARE(f.botao4->toolTip(), QStringLiteral("Consulta Solicitante"));
}

void TestCadReq::insertsANewRequisition()
{
    TT_cad_req& f = form();
    // Number 10 is free under 001, so only Incluir is enabled and the focus goes to the first
    // field to fill in.
    load(10);
    QVERIFY(f.Incluir->isEnabled());
    QVERIFY(!f.Alterar->isEnabled());
    QVERIFY(!f.Excluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.pne);

    // Tyre numbers are filled with zeros to seven digits on leaving the field, so 1 finds 0000001.
    enter(f.pne, QStringLiteral("1"));
    QCOMPARE(f.pne->text(), QStringLiteral("0000001"));
    QCOMPARE(f.des_pne1->text(), QStringLiteral("Km: 1,000.9"));
    QCOMPARE(f.des_pne2->text(), QStringLiteral("Rodagem: 1,000.2"));
    // Entering the tyre moves the choice from tipo3 to tipo1. Its total of 1,000.9 km and its
    // 1,000.2 km in this life differ by less than one kilometre, and that still counts as a first
    // life.
    QVERIFY(f.tipo1->isChecked());
    QCOMPARE(QApplication::focusWidget(), f.car);

    // Vehicle codes are not filled with zeros; they are stored padded with blanks on the right to
    // eight characters, as the expected row shows.
    enter(f.car, QStringLiteral("1002"));
    QCOMPARE(f.des_car1->text(), QStringLiteral("PLA-1002"));
    QCOMPARE(f.des_car2->text(), QStringLiteral("002"));
    enter(f.sol, QStringLiteral("123"));
    QCOMPARE(f.sol->text(), QStringLiteral("000123"));
    QCOMPARE(f.des_sol->text(), QStringLiteral("JOAO"));

    expect(DialogKind::InformationOkCancel, confirmInsert);
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    QStringList after = before;
    // Position 3 because rows sort by company, date and then number as a number: 10 comes after 9
    // of 001 and before the row of 002.
    after.insert(3, QStringLiteral("001|2024-03-10|10|0000001|N|[1002    ]|000123"));
    QCOMPARE(reqtest::stored(db()), after);
    verifyEmpty();
}

// Cancel must leave the form as it was, so that the user can correct it and press Incluir again
// without retyping.
void TestCadReq::insertCancelledWritesNothing()
{
    TT_cad_req& f = form();
    load(10);
    enter(f.pne, QStringLiteral("2"));
    expect(DialogKind::InformationOkCancel, confirmInsert, Answer::Cancel);
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    QCOMPARE(reqtest::stored(db()), before);
    QCOMPARE(f.pne->text(), QStringLiteral("0000002"));
    // 1,500 km in all against 500 in this life means an earlier life, so the derived type is
    // tipo2.
    QVERIFY(f.tipo2->isChecked());
    QVERIFY(f.Incluir->isEnabled());
}

// The type chosen when the form was created goes with it.
void TestCadReq::onlyTheKeyIsRequired()
{
    // With no tyre entered nothing derives a type, so the initial tipo3 is stored as 1. The
    // vehicle is written as eight blanks, and tyre and requester are empty.
    load(999999);
    expect(DialogKind::InformationOkCancel, confirmInsert);
    QTest::mouseClick(form().Incluir, Qt::LeftButton);
    QStringList after = before;
    after.insert(3, QStringLiteral("001|2024-03-10|999999||1|[        ]|"));
    QCOMPARE(reqtest::stored(db()), after);
}

void TestCadReq::blankDateTakesToday()
{
    TT_cad_req& f = form();
    // Leaving the date empty fills in the day set by init, and the number entered next then finds
    // requisition 8 under that date.
    enter(f.dat, QString());
    QCOMPARE(f.dat->date(), day);
    enter(f.num, QStringLiteral("8"));
    QCOMPARE(f.pne->text(), QStringLiteral("0000001"));
    QVERIFY(f.Alterar->isEnabled());
}

void TestCadReq::numberNotAboveZeroNeverLoads_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-7";
}

void TestCadReq::numberNotAboveZeroNeverLoads()
{
    QFETCH(QString, typed);
    TT_cad_req& f = form();
    // Loading 7 first enables Alterar and Excluir; without it the checks below would pass on a
    // form that had never enabled them.
    load(7);
    QVERIFY(f.Alterar->isEnabled());
    enter(f.num, typed);
    QVERIFY(!f.Incluir->isEnabled());
    QVERIFY(!f.Alterar->isEnabled());
    QVERIFY(!f.Excluir->isEnabled());
    // The fields keep what the last key loaded.
    QCOMPARE(f.pne->text(), QStringLiteral("0000002"));
    // The button is disabled, so the click must not write the fields still showing requisition 7.
    QTest::mouseClick(f.Alterar, Qt::LeftButton);
    QCOMPARE(reqtest::stored(db()), before);
}

// Types and tyres disagree in both rows, so the expected radio button can only come from the
// stored type: 1 gives tipo3 for a retreaded tyre, 2 gives tipo4 for one in its first life.
void TestCadReq::loadsAStoredRequisition_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("shown"); // pne, des_pne1, des_pne2, car, des_car1, des_car2, sol, des_sol
    // Neither the vehicle of 002 nor a requester outside maintenance asks anything.
    QTest::newRow("part-worn new, vehicle of 002, not maintenance")
        << 7 << "tipo3" << QStringList{"0000002",  "Km: 1,500.0", "Rodagem: 500.0", "2001",
                                       "PLA-2001", "001",         "000124",         "MOTORISTA"};
    QTest::newRow("part-worn retreaded, requester of 002")
        << 8 << "tipo4" << QStringList{"0000001",  "Km: 1,000.9", "Rodagem: 1,000.2", "1001",
                                       "PLA-1001", "001",         "000900",           "PEDRO"};
}

void TestCadReq::loadsAStoredRequisition()
{
    QFETCH(int, number);
    QFETCH(QString, type);
    QFETCH(QStringList, shown);
    TT_cad_req& f = form();
    load(number);
    QVERIFY(f.findChild<QRadioButton*>(type)->isChecked());
    // The inner parentheses keep the preprocessor from splitting the braced list at its commas
    // into extra macro arguments.
    QCOMPARE((QStringList{f.pne->text(), f.des_pne1->text(), f.des_pne2->text(), f.car->text(),
                          f.des_car1->text(), f.des_car2->text(), f.sol->text(), f.des_sol->text()}),
             shown);
    QVERIFY(f.Alterar->isEnabled());
    QVERIFY(f.Excluir->isEnabled());
    QVERIFY(!f.Incluir->isEnabled());
    // A stored requisition puts the focus on Alterar, where a new number puts it on the tyre. The
    // user can thus save or delete at once without passing through, and triggering, the fields.
    QCOMPARE(QApplication::focusWidget(), f.Alterar);
    QCOMPARE(codigo_empresa.str(), co1);
}

// All rows edit requisition 7 of 001. Only a typed tyre changes the type: entering 1 replaces tyre
// 0000002 and turns 1 into N, while changes of vehicle or requester keep the stored 1.
void TestCadReq::alterarWritesWhatTheFormShows_data()
{
    QTest::addColumn<QString>("field"); // typed into before Alterar; empty: nothing changed
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("row");
    QTest::newRow("nothing changed keeps the part-worn type")
        << ""
        << ""
        << "001|2024-03-10|7|0000002|1|[2001    ]|000124";
    QTest::newRow("a typed tyre derives its type") << "pne"
                                                   << "1"
                                                   << "001|2024-03-10|7|0000001|N|[2001    ]|000124";
    QTest::newRow("another vehicle") << "car"
                                     << "1002"
                                     << "001|2024-03-10|7|0000002|1|[1002    ]|000124";
    QTest::newRow("vehicle emptied") << "car"
                                     << ""
                                     << "001|2024-03-10|7|0000002|1|[        ]|000124";
    QTest::newRow("another requester") << "sol"
                                       << "123"
                                       << "001|2024-03-10|7|0000002|1|[2001    ]|000123";
}

void TestCadReq::alterarWritesWhatTheFormShows()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, row);
    TT_cad_req& f = form();
    load(7);
    // typeInto leaves the focus in the field, so the click on Alterar has to run the field's
    // lookup before writing. That is how 123 is stored as 000123 and a typed tyre gets its derived
    // type.
    if (!field.isEmpty())
        typeInto(f.findChild<QLineEdit*>(field), typed);
    QTest::mouseClick(f.Alterar, Qt::LeftButton);
    QCOMPARE(reqtest::stored(db()), replaced(before, 0, row));
    verifyEmpty();
}

void TestCadReq::tyreNoLongerRegistered()
{
    TT_cad_req& f = form();
    // Expected before load because the lookup of tyre 0000099 happens while the requisition is
    // being shown, not when the user touches the field.
    expect(DialogKind::Warning, QStringLiteral("Atenção !  Pneu não encontrado"));
    load(9);
    QVERIFY(f.pne->text().isEmpty());
    QVERIFY(f.tipo1->isChecked());
    QCOMPARE(QApplication::focusWidget(), f.Alterar);
    // The emptied tyre is what gets written: Alterar saves what the form shows, not the number it
    // once loaded.
    QTest::mouseClick(f.Alterar, Qt::LeftButton);
    QCOMPARE(reqtest::stored(db()), replaced(before, 2, QStringLiteral("001|2024-03-10|9||N|[        ]|")));
}

// Loading shows the vehicle of 002 without the question; the user leaving the
// field is asked, and Cancel empties it and keeps Alterar from acting.
void TestCadReq::leavingALoadedVehicleAsks()
{
    TT_cad_req& f = form();
    load(7);
    // The focus has to enter the field for the click to count as leaving it. A plain load followed
    // by Alterar asks nothing.
    f.car->setFocus();
    expect(DialogKind::WarningOkCancel, QStringLiteral("Veículo pertence a empresa 002 Confirme !"),
           Answer::Cancel);
    QTest::mouseClick(f.Alterar, Qt::LeftButton);
    QVERIFY(f.car->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.car);
    QCOMPARE(reqtest::stored(db()), before);
    // The field is empty now, so leaving it raises no question, and the second click writes the
    // requisition with a blank vehicle.
    QTest::mouseClick(f.Alterar, Qt::LeftButton);
    QCOMPARE(reqtest::stored(db()),
             replaced(before, 0, QStringLiteral("001|2024-03-10|7|0000002|1|[        ]|000124")));
}

void TestCadReq::excluir_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

// Only requisition 8 of 001 may disappear. On Cancel, the form stays loaded with Excluir enabled,
// so the deletion can be tried again.
void TestCadReq::excluir()
{
    QFETCH(bool, confirm);
    TT_cad_req& f = form();
    load(8);
    expect(DialogKind::InformationOkCancel, confirmDelete, confirm ? Answer::Ok : Answer::Cancel);
    QTest::mouseClick(f.Excluir, Qt::LeftButton);
    if (confirm) {
        QCOMPARE(reqtest::stored(db()), replaced(before, 1, QString()));
        verifyEmpty();
    } else {
        QCOMPARE(reqtest::stored(db()), before);
        QCOMPARE(f.pne->text(), QStringLiteral("0000001"));
        QVERIFY(f.Excluir->isEnabled());
    }
}

void TestCadReq::fieldRefusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    // Held as an int rather than a DialogKind so that -1 can mark the refusal that shows no box.
    QTest::addColumn<int>("kind"); // -1: no message
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("panel");
    const int warning = int(DialogKind::Warning);
    const int message = int(DialogKind::Message);
    QTest::newRow("tyre not registered") << "pne"
                                         << "99" << warning << "Atenção !  Pneu não encontrado"
                                         << "des_pne1";
    QTest::newRow("vehicle not registered") << "car"
                                            << "9999" << warning << "Veículo não encontrado"
                                            << "des_car1";
    // Contrast with tyres and requesters: 1001 exists, but 01001 is not normalised to it and is
    // refused.
    QTest::newRow("vehicle code filled with zeros is another code")
        << "car"
        << "01001" << warning << "Veículo não encontrado"
        << "des_car1";
    QTest::newRow("vehicle sold") << "car"
                                  << "1003" << message << "Veículo encontra-se em condição de Vendido"
                                  << "des_car1";
    QTest::newRow("vehicle scrapped") << "car"
                                      << "1004" << message << "Veículo encontra-se em condição de Sucata"
                                      << "des_car1";
    // Condition X is neither V (sold) nor S (scrapped); the vehicle is refused all the same, but
    // silently.
    QTest::newRow("vehicle in a condition of its own") << "car"
                                                       << "1005" << -1 << ""
                                                       << "des_car1";
    QTest::newRow("requester not registered") << "sol"
                                              << "1" << warning << "Solicitante não encontrado"
                                              << "des_sol";
    // Employee 000777 exists, but its job 0099 has no row in FOLFUNCA, and the form reports it
    // just as it reports an unknown requester.
    QTest::newRow("requester whose job is missing") << "sol"
                                                    << "777" << warning << "Solicitante não encontrado"
                                                    << "des_sol";
}

// A refusal, with or without a box, empties the field and its description and brings the focus
// back, so an invalid code cannot stay behind to be saved.
void TestCadReq::fieldRefusals()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(QString, panel);
    TT_cad_req& f = form();
    if (kind >= 0)
        expect(DialogKind(kind), message);
    auto* edit = f.findChild<QLineEdit*>(field);
    enter(edit, typed);
    QVERIFY(edit->text().isEmpty());
    QVERIFY(f.findChild<QLabel*>(panel)->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), edit);
}

void TestCadReq::typedVehicleOfAnotherCompany_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

// Accepting a vehicle of 002 switches the whole program, and the form's list with it, to 002.
// Accepting a requester of 002 does not, as requesterQuestions checks.
void TestCadReq::typedVehicleOfAnotherCompany()
{
    QFETCH(bool, confirm);
    TT_cad_req& f = form();
    expect(DialogKind::WarningOkCancel, QStringLiteral("Veículo pertence a empresa 002 Confirme !"),
           confirm ? Answer::Ok : Answer::Cancel);
    enter(f.car, QStringLiteral("2001"));
    if (confirm) {
        QCOMPARE(codigo_empresa.str(), co2);
        QCOMPARE(f.todas_as_empresas->currentCode(), co2);
        QCOMPARE(f.car->text(), QStringLiteral("2001"));
        QCOMPARE(f.des_car1->text(), QStringLiteral("PLA-2001"));
    } else {
        QCOMPARE(codigo_empresa.str(), co1);
        QVERIFY(f.car->text().isEmpty());
        QVERIFY(f.des_car1->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), f.car);
    }
}

// Each requester fails one test only: 124 is of 001 but outside maintenance, 900 is in maintenance
// but of 002. One question is therefore enough for each row.
void TestCadReq::requesterQuestions_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("name"); // empty: refused
    const QString maintenance = QStringLiteral("Funcionário não pertence a Manutenção. Você Confirma ?");
    const QString company = QStringLiteral("Solicitante pertence a empresa 002 Confirme !");
    QTest::newRow("outside maintenance, confirmed") << "124" << maintenance << true << "MOTORISTA";
    QTest::newRow("outside maintenance, cancelled") << "124" << maintenance << false << "";
    QTest::newRow("of 002, confirmed") << "900" << company << true << "PEDRO";
    QTest::newRow("of 002, cancelled") << "900" << company << false << "";
}

// A requester of another company accepted with OK leaves the current company.
void TestCadReq::requesterQuestions()
{
    QFETCH(QString, typed);
    QFETCH(QString, question);
    QFETCH(bool, confirm);
    QFETCH(QString, name);
    TT_cad_req& f = form();
    expect(DialogKind::WarningOkCancel, question, confirm ? Answer::Ok : Answer::Cancel);
    enter(f.sol, typed);
    QCOMPARE(f.des_sol->text(), name);
    // The typed codes have three digits and are filled to six, so 124 becomes 000124; a refused
    // code leaves the field empty.
    QCOMPARE(f.sol->text(), name.isEmpty() ? QString() : QStringLiteral("000") + typed);
    QCOMPARE(codigo_empresa.str(), co1);
    QCOMPARE(f.todas_as_empresas->currentCode(), co1);
    if (name.isEmpty())
        QCOMPARE(QApplication::focusWidget(), f.sol);
}

// Where the code is in both companies, the row of the company on the list
// serves and nothing is asked.
void TestCadReq::requesterOfTheChosenCompany()
{
    TT_cad_req& f = form();
    enter(f.sol, QStringLiteral("555"));
    QCOMPARE(f.des_sol->text(), QStringLiteral("ANA"));
    // The switch alone does not look the requester up again, so the code is entered a second time
    // to find BETE.
    switchListTo002();
    enter(f.sol, QStringLiteral("555"));
    QCOMPARE(f.des_sol->text(), QStringLiteral("BETE"));
}

// Switching the list only changes where the next key is looked up. The fields shown stay until the
// number is entered again: 7 then loads the row of 002, and 8, stored only under 001, counts as
// new.
void TestCadReq::companySwitchKeepsTheFields()
{
    TT_cad_req& f = form();
    load(7);
    switchListTo002();
    QCOMPARE(f.pne->text(), QStringLiteral("0000002"));
    QCOMPARE(f.des_car1->text(), QStringLiteral("PLA-2001"));
    QVERIFY(f.tipo3->isChecked());
    QVERIFY(f.Alterar->isEnabled());
    enter(f.num, QStringLiteral("7"));
    QCOMPARE(f.pne->text(), QStringLiteral("0000003"));
    QCOMPARE(f.car->text(), QStringLiteral("1002"));
    QCOMPARE(f.des_sol->text(), QStringLiteral("BETE"));
    QVERIFY(f.tipo2->isChecked());
    enter(f.num, QStringLiteral("8"));
    QVERIFY(f.Incluir->isEnabled());
    QVERIFY(!f.Alterar->isEnabled());
}

void TestCadReq::loadedRequisitionStaysWithItsCompany_data()
{
    QTest::addColumn<bool>("removing");
    QTest::addColumn<QString>("row");
    QTest::newRow("Alterar") << false << "001|2024-03-10|7|0000001|N|[2001    ]|000124";
    QTest::newRow("Excluir") << true << "";
}

// Loaded under 001, written under 001 after the list switched to 002, which
// holds the same key.
void TestCadReq::loadedRequisitionStaysWithItsCompany()
{
    QFETCH(bool, removing);
    QFETCH(QString, row);
    TT_cad_req& f = form();
    load(7);
    // Moving to the list in the next step takes the focus off the tyre, so it is looked up and its
    // type N derived while 001 is still current.
    typeInto(f.pne, QStringLiteral("1"));
    switchListTo002();
    if (removing) {
        expect(DialogKind::InformationOkCancel, confirmDelete);
        QTest::mouseClick(f.Excluir, Qt::LeftButton);
    } else {
        QTest::mouseClick(f.Alterar, Qt::LeftButton);
    }
    // Only entry 0 may differ. Were the current company used as the key, the row of 002 with the
    // same date and number would be changed or deleted instead.
    QCOMPARE(reqtest::stored(db()), replaced(before, 0, row));
    verifyEmpty();
}

void TestCadReq::deletedMeanwhile_data()
{
    QTest::addColumn<bool>("removing");
    QTest::newRow("Alterar") << false;
    QTest::newRow("Excluir") << true;
}

void TestCadReq::deletedMeanwhile()
{
    QFETCH(bool, removing);
    TT_cad_req& f = form();
    load(8);
    typeInto(f.car, QStringLiteral("1002"));
    // Removes the row behind the form's back after it was loaded, as another workstation would.
    // The snapshot taken next is what must remain, since Alterar must not put the row back.
    db().exec(QStringLiteral("DELETE FROM PNEREQUI WHERE R_EMP = '001' AND R_NUM = 8"));
    const QStringList left = reqtest::stored(db());
    // Excluir asks for confirmation before it finds the row gone, so its question is queued ahead
    // of the warning.
    if (removing)
        expect(DialogKind::InformationOkCancel, confirmDelete);
    expect(DialogKind::Warning,
           QStringLiteral("Atenção !  Requisição excluída por outra operação. Nada foi gravado"));
    QTest::mouseClick(removing ? f.Excluir : f.Alterar, Qt::LeftButton);
    QCOMPARE(reqtest::stored(db()), left);
    // Nothing the user typed is lost.
    QCOMPARE(f.car->text(), QStringLiteral("1002"));
    QCOMPARE(f.pne->text(), QStringLiteral("0000001"));
    QCOMPARE(f.num->value(), 8);
}

void TestCadReq::storedMeanwhile()
{
    TT_cad_req& f = form();
    load(10);
    enter(f.pne, QStringLiteral("2"));
    // Number 10 was free when it was entered, so Incluir is enabled; the row stored here takes the
    // key before the click. The confirmation still comes first and the duplicate is found on
    // writing, which leaves the other row, with tyre 0000001, untouched.
    reqtest::requisition(db(), co1, day, 10, "0000001", "N", "", "");
    const QStringList other = reqtest::stored(db());
    expect(DialogKind::InformationOkCancel, confirmInsert);
    expect(DialogKind::Warning,
           QStringLiteral("Atenção !  Requisição já cadastrada nesta Data com este Número"));
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    QCOMPARE(reqtest::stored(db()), other);
    QCOMPARE(f.pne->text(), QStringLiteral("0000002"));
    QCOMPARE(f.num->value(), 10);
}

void TestCadReq::closingClearsAndHides()
{
    TT_cad_req& f = form();
    load(7);
    // Closing hides the form without destroying it, so `f` remains valid and the same form can be
    // shown again. It must be active once more before verifyEmpty can check where the focus is.
    QVERIFY(f.close());
    QVERIFY(f.isHidden());
    QVERIFY(uitest::showActive(f));
    verifyEmpty();
}

void TestCadReq::tyreLookupDerivesTheType()
{
    TT_cad_req& f = form();
    QStringList listed;
    bool conditionLocked = false;
    // Registered before the click, because the click does not return until the lookup has closed.
    // A failed QVERIFY inside the lambda leaves only the lambda, so results are captured by
    // reference and compared afterwards in the case itself.
    uitest::whenModal([&](QWidget* modal) {
        auto* lookup = qobject_cast<TT_con_pneu*>(modal);
        QVERIFY(lookup);
        conditionLocked = !lookup->cond->isEnabled();
        for (int row = 0; row < lookup->DBGrid1->rowCount(); ++row)
            listed << lookup->DBGrid1->text(row, QStringLiteral("P_NF")).trimmed();
        // Rows count from 0, so this picks the second tyre, 0000002. Its 1,500 km in all against
        // 500 in this life move the choice from tipo3 to tipo2.
        lookup->DBGrid1->setCurrentRow(1);
        QTest::mouseClick(lookup->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(f.botao2, Qt::LeftButton);
    QCOMPARE(origem_consulta.str(), QStringLiteral("H"));
    QVERIFY(conditionLocked);
    // Tyre 0000003 is in stock too but belongs to 002, so it must not be listed while 001 is
    // current.
    QCOMPARE(listed, (QStringList{"0000001", "0000002"}));
    QCOMPARE(f.pne->text(), QStringLiteral("0000002"));
    QCOMPARE(f.des_pne1->text(), QStringLiteral("Km: 1,500.0"));
    QVERIFY(f.tipo2->isChecked());
}

// The lookup switched the program to 002; the vehicle it hands back is shown
// without the question.
void TestCadReq::vehicleLookupAsksNothing()
{
    TT_cad_req& f = form();
    uitest::whenModal([](QWidget* modal) {
        auto* lookup = qobject_cast<TT_con_veic*>(modal);
        QVERIFY(lookup);
        lookup->todas_as_empresas->setFocus();
        QTest::keyClick(lookup->todas_as_empresas, Qt::Key_Down);
        // Vehicle 2001 is the only one of 002, so no row needs to be selected before confirming.
        QCOMPARE(lookup->DBGrid1->rowCount(), 1);
        QTest::mouseClick(lookup->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(f.botao3, Qt::LeftButton);
    QCOMPARE(origem_consulta.str(), QStringLiteral("C"));
    // Trimmed because only the code matters here, not any padding the lookup hands over with it.
    QCOMPARE(f.car->text().trimmed(), QStringLiteral("2001"));
    QCOMPARE(f.des_car1->text(), QStringLiteral("PLA-2001"));
    QCOMPARE(codigo_empresa.str(), co2);
}

// An employee of 002 chosen in the lookup arrives without the maintenance and
// company questions, and the current company stays.
void TestCadReq::employeeLookupAsksNothing()
{
    TT_cad_req& f = form();
    QStringList listed;
    uitest::whenModal([&](QWidget* modal) {
        auto* lookup = qobject_cast<TT_con_func*>(modal);
        QVERIFY(lookup);
        lookup->todas_as_empresas->setFocus();
        QTest::keyClick(lookup->todas_as_empresas, Qt::Key_Down);
        for (int row = 0; row < lookup->DBGrid1->rowCount(); ++row)
            listed << lookup->DBGrid1->text(row, QStringLiteral("F_COD")).trimmed();
        // The second of the two employees of 002 is 000900. Typed by hand, the same code would
        // raise the company question.
        lookup->DBGrid1->setCurrentRow(1);
        QTest::mouseClick(lookup->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(f.botao4, Qt::LeftButton);
    QCOMPARE(origem_consulta.str(), QStringLiteral("B"));
    QCOMPARE(listed, (QStringList{"000555", "000900"}));
    QCOMPARE(f.sol->text(), QStringLiteral("000900"));
    QCOMPARE(f.des_sol->text(), QStringLiteral("PEDRO"));
    // Unlike the vehicle lookup, which leaves 002 current, this one changes its own list without
    // moving the program away from 001.
    QCOMPARE(codigo_empresa.str(), co1);
}

void TestCadReq::questionAnsweredKeepsTheEdit_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("index"); // of the row in `before`
    QTest::addColumn<QString>("row");
    QTest::newRow("requester outside maintenance") << 8 << "sol"
                                                   << "124"
                                                   << "Funcionário não pertence a Manutenção. Você Confirma ?"
                                                   << 1 << "001|2024-03-10|8|0000001|2|[1001    ]|000124";
    QTest::newRow("requester of 002") << 7 << "sol"
                                      << "900"
                                      << "Solicitante pertence a empresa 002 Confirme !" << 0
                                      << "001|2024-03-10|7|0000002|1|[2001    ]|000900";
    // An accepted vehicle of 002 makes 002 current in the middle of the click, yet the row must
    // still be written under 001, where it was loaded.
    QTest::newRow("vehicle of 002") << 8 << "car"
                                    << "2001"
                                    << "Veículo pertence a empresa 002 Confirme !" << 1
                                    << "001|2024-03-10|8|0000001|2|[2001    ]|000900";
}

// The box of a question answered OK activates the form again; the loaded
// requisition and what the user typed into it stay, and Alterar writes it.
void TestCadReq::questionAnsweredKeepsTheEdit()
{
    // One click does everything: it takes the focus off the field, the question appears and is
    // answered OK, and Alterar then writes. If the form reloaded or cleared itself on becoming
    // active again, the typed value would be lost before the write.
    QFETCH(int, number);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, question);
    QFETCH(int, index);
    QFETCH(QString, row);
    TT_cad_req& f = form();
    load(number);
    expect(DialogKind::WarningOkCancel, question);
    typeInto(f.findChild<QLineEdit*>(field), typed);
    QTest::mouseClick(f.Alterar, Qt::LeftButton);
    QCOMPARE(reqtest::stored(db()), replaced(before, index, row));
    verifyEmpty();
}

// Supplies a main() with a QApplication, which the widgets need. The moc output is included after
// it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestCadReq)
#include "tst_cad_req.moc"
