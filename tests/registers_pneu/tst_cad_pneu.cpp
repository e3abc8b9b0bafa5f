/*
 * Exercises the tyre register form against a test database: loading a tyre by number, inserting,
 * changing and deleting it, and looking up the codes it refers to. Each test starts with an
 * emptied and refilled database and an opened form, types into it as a user would, then compares
 * the widgets and the PNEPNEU row. The form takes its numbering parameter, supplier mask and
 * company from the database and from globals when it is activated, so a test that changes one of
 * them reopens the form. Message boxes are scripted with expect() before the click that raises
 * them, in the order they appear. Other workstations are played by writing to the database behind
 * the form's back.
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
#include "platform/Clock.h"
#include "platform/ui/MaskEdit.h"
#include "registers/Cad_pneu.h"
#include "registers/Cad_pneu2.h"
#include "registers/Con_marc.h"
#include "registers/fornec2.h"
#include "tests/registers_pneu/RegistersTesting.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using db::Fixed;
using testing::clearAndEnter;
using tyretest::tyreRow;
using ui::Answer;
using ui::DialogKind;

namespace {

// The two supplier code formats under test. With this one "a12" becomes "A-0012"; with digitMask
// "12" becomes "000012".
const QString letterMask = QStringLiteral(">c-9999;1; ");
const QString digitMask = QStringLiteral("999999;1; ");
const QString confirmaInclusao = QStringLiteral("Você Confirma a Inclusão ?");
const QString confirmaExclusao = QStringLiteral("Você Confirma a Exclusão ?");
// Refusal given when a column that the screen would write has changed since the tyre was loaded.
// Nothing is written then, and the number has to be entered again to load the current row.
const QString alteradoEmOutraEstacao =
    QStringLiteral("Atenção !  Este pneu foi alterado em outra estação depois de carregado. "
                   "Carregue-o novamente antes de alterar.");

// Returns an empty string when nothing is selected (index -1), which compares equal to the
// position of a tyre that is on no vehicle.
QString selected(const QComboBox* list)
{
    return list->currentIndex() < 0 ? QString() : list->currentText().trimmed();
}

// Turns the radio buttons into the number stored in P_C2: index 2 checked gives 3. It returns 0
// when none is checked, as happens for a stored code that has no button.
int checkedSubCondition(const TT_cad_pneu& f)
{
    for (int i = 0; i < 6; ++i) {
        if (f.subcondicao[i]->isChecked())
            return i + 1;
    }
    return 0;
}

// Changes the parameter of company 001 only. A form that is already open keeps the value it read
// on activation, so callers reopen it afterwards.
void setAutomaticNumbering(db::Database& db, bool on)
{
    db::Query q(db, QStringLiteral("UPDATE PNEPARAM SET P_AUT = :aut WHERE P_EMP = '001'"));
    q.bind(QStringLiteral("aut"), on ? QStringLiteral("S") : QStringLiteral("N")).exec();
}

} // namespace

// The functions ending in _data supply the rows for the test of the same name, which Qt Test runs
// once per row, with init() and cleanup() around each run. No row therefore sees what another one
// stored.
class TestCadPneu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void activationReadsTheParameters();
    void supplierFieldsAsWideAsTheirMask();
    void withoutParametersNothingIsInUse();
    void loadsAStoredTyre_data();
    void loadsAStoredTyre();
    void tyreOfAnotherCompanySwitchesToIt();
    void typedNewNumberKeepsTheShownData();
    void automaticNumbering_data();
    void automaticNumbering();
    void typedUnknownNumberRefusedUnderAutomaticNumbering();
    void checksInOrder_data();
    void checksInOrder();
    void incluirDeclinedWritesNothing();
    void numberTakenByAnotherWorkstation();
    void alterarKeepsTheMovementsColumns();
    void alterarKeepsASubConditionNoRadioShows();
    void alterarOfAVanishedTyre();
    void alterarAfterAnotherWorkstation_data();
    void alterarAfterAnotherWorkstation();
    void excluir();
    void missingCodes_data();
    void missingCodes();
    void supplierMasks_data();
    void supplierMasks();
    void tyreOfAnotherCompanyWithAnotherMask_data();
    void tyreOfAnotherCompanyWithAnotherMask();
    void reactivationKeepsPositionAndFocus();
    void brandLookupKeepsItsFocus();
    void historyShowsTheLoadedTyre();
    void limparKeepsThePurchaseType();
    void companyChoiceClears();
    void menuShowsTheResidentForm();

private:
    // Number, series and all the codes and dates the checks ask for.
    void fillComplete(const QString& number);

    // m_program is built from m_tdb, so the database has to be declared first. m_open owns the
    // form under test, which is separate from the resident T_cad_pneu created in initTestCase().
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    testing::OpenForm<TT_cad_pneu> m_open;
};

void TestCadPneu::initTestCase()
{
    PNEUS_START_PROGRAM(
        m_program, {{QStringLiteral("T_cad_pneu"), [] { return T_cad_pneu = new TT_cad_pneu(MenuPrinc); }}});
    // The entries start with the three-digit company code, and their order matters: tests choose
    // index 0 for 001 and index 1 for 002.
    MenuPrinc->todas_as_empresas->addItems(
        {QStringLiteral("001 EMPRESA DE TESTE LTDA"), QStringLiteral("002 TRANSPORTES SEGUNDA LTDA")});
    registerOnDemandForms();
    registerOnDemandForm(QStringLiteral("T_cad_pneu2"), openTyreHistory);
}

void TestCadPneu::cleanupTestCase()
{
    m_program.stop();
}

void TestCadPneu::init()
{
    m_tdb.clear();
    testing::addCompany(m_tdb.db());
    // The second company is needed for tyres that belong elsewhere and for the company list. Only
    // its code and name differ from the fixture's defaults.
    testing::Company second;
    second.code = QStringLiteral("002");
    second.name = QStringLiteral("TRANSPORTES SEGUNDA LTDA");
    testing::addCompany(m_tdb.db(), second);
    tyretest::addMasterData(m_tdb.db());
    // These globals and the date are set before open(), because the form reads the company and the
    // mask as it is activated. They are set anew for each test, since some tests switch the
    // company or the mask.
    codigo_empresa = QStringLiteral("001");
    mascara_fornecedor = letterMask;
    platform::setToday(QDate(2026, 6, 10));
    QVERIFY(m_open.open());
}

void TestCadPneu::cleanup()
{
    QVERIFY(m_open.close());
}

// Fills the form so that the required checks pass. The number goes first because entering it
// decides what follows: a stored number loads its tyre, which the later entries then overwrite,
// and an unknown one offers an insert. An empty number asks for the next free one under automatic
// numbering.
void TestCadPneu::fillComplete(const QString& number)
{
    TT_cad_pneu& f = *m_open.form;
    clearAndEnter(f.Ecodi, number);
    clearAndEnter(f.serie, QStringLiteral("S-100"));
    clearAndEnter(f.dot, QStringLiteral("DOT2026"));
    // Codes can be typed short: the form pads them to the width of their table, so brand 1 becomes
    // 001 while size 2 becomes 02.
    clearAndEnter(f.Emarc, QStringLiteral("1"));
    clearAndEnter(f.Emedi, QStringLiteral("2"));
    clearAndEnter(f.Emode, QStringLiteral("1"));
    clearAndEnter(f.tipo, QStringLiteral("2"));
    // The remaining fields are on the second page, which has to be showing before they can take
    // focus and keys.
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    clearAndEnter(f.forn, QStringLiteral("A12"));
    // The digits are typed without separators, day first: this is 14 March 2026, stored as
    // 2026-03-14.
    clearAndEnter(f.dtcomp, QStringLiteral("14032026"));
    clearAndEnter(f.num_nf, QStringLiteral("NF77"));
    clearAndEnter(f.valor, QStringLiteral("850.5"));
}

void TestCadPneu::activationReadsTheParameters()
{
    TT_cad_pneu& f = *m_open.form;
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastro de Pneus"));
    QCOMPARE(f.PageControl1->tabText(0), QStringLiteral("Cadastro Principal"));
    QCOMPARE(f.PageControl1->tabText(1), QStringLiteral("Cadastro Complementar"));
    QCOMPARE(QApplication::focusWidget(), f.Ecodi);
    QCOMPARE(f.forn->editMask(), letterMask);
    QCOMPARE(f.recap->editMask(), letterMask);
    QCOMPARE(f.todas_as_empresas->currentText(), QStringLiteral("001 EMPRESA DE TESTE LTDA"));
    // The fixture's company uses the first four sub-conditions.
    const QStringList captions = {"NOVO", "USADO", "RECAPADO", "CONSERTO", "", ""};
    // Buttons without a caption in the parameters are hidden, not just disabled, so indexes 0 to 3
    // show and 4 and 5 do not.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(f.subcondicao[i]->isVisible(), i < 4);
        QCOMPARE(f.subcondicao[i]->text(), captions[i]);
    }
    QVERIFY(f.d_est->isVisible());
    QCOMPARE(f.posic->count(), 6);
    QCOMPARE(f.Ecodi->tag(), 1); // any character without automatic numbering
    // The kilometre fields are for display only: the user can't type into them, whatever tyre is
    // loaded.
    QVERIFY(!f.km->isEnabled());
    QVERIFY(!f.kr->isEnabled());
    QVERIFY(!f.kt->isEnabled());
    QVERIFY(f.cond[0]->isChecked());
    QCOMPARE(checkedSubCondition(f), 1);
    // With no number entered there is nothing to insert, change, delete or show the history of, so
    // these four start disabled.
    for (QWidget* b : {static_cast<QWidget*>(f.Incluir), static_cast<QWidget*>(f.Excluir),
                       static_cast<QWidget*>(f.Alterar), static_cast<QWidget*>(f.B1)})
        QVERIFY(!b->isEnabled());
    QCOMPARE(f.valor->text(), QStringLiteral("0.00"));
    QCOMPARE(f.km->text(), QStringLiteral(" 0.0"));

    // The parameter is changed under an open form and takes effect only when the form is opened
    // again.
    setAutomaticNumbering(m_tdb.db(), true);
    QVERIFY(m_open.reopen());
    QCOMPARE(m_open.form->Ecodi->tag(), 0); // digits only
}

void TestCadPneu::withoutParametersNothingIsInUse()
{
    // A company without a parameter row is a valid state: the form must open with all six
    // sub-conditions and the stock-entry date hidden, and with automatic numbering off.
    m_tdb.db().exec(QStringLiteral("DELETE FROM PNEPARAM"));
    QVERIFY(m_open.reopen());
    for (QRadioButton* r : m_open.form->subcondicao)
        QVERIFY(!r->isVisible());
    QVERIFY(!m_open.form->d_est->isVisible());
    // No parameters: no automatic numbering, a blank number offers nothing.
    clearAndEnter(m_open.form->Ecodi, QString());
    QVERIFY(!m_open.form->Incluir->isEnabled());
}

// The condition is the index of the radio button to be checked. The service letter shows as a mark
// only in condition 2: R gives "(R)" and G gives "(G)", while C on a scrapped tyre shows nothing.
// Sub-condition and stock-entry date can be edited only in condition 0.
void TestCadPneu::loadsAStoredTyre_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("position");
    QTest::addColumn<bool>("subConditionEnabled");

    QTest::newRow("stock") << "0"
                           << "1"
                           << ""
                           << "" << true;
    QTest::newRow("mounted") << "1"
                             << "0"
                             << ""
                             << "TDE" << false;
    QTest::newRow("retreader") << "2"
                               << "R"
                               << "(R)"
                               << "" << false;
    QTest::newRow("retreader, warranty") << "2"
                                         << "G"
                                         << "(G)"
                                         << "" << false;
    QTest::newRow("scrap") << "3"
                           << "C"
                           << ""
                           << "" << false;
    QTest::newRow("sold") << "4"
                          << "0"
                          << ""
                          << "" << false;
}

void TestCadPneu::loadsAStoredTyre()
{
    QFETCH(QString, condition);
    QFETCH(QString, service);
    QFETCH(QString, mark);
    QFETCH(QString, position);
    QFETCH(bool, subConditionEnabled);
    testing::Tyre t;
    t.number = QStringLiteral("0000042");
    t.brand = QStringLiteral("002");
    t.rubberType = QStringLiteral("02");
    t.supplier = QStringLiteral("A-0012");
    t.purchaseDate = QDate(2025, 2, 3);
    t.invoice = QStringLiteral("NF1");
    t.price = Fixed::parse(QStringLiteral("1500.25"));
    t.purchaseType = QStringLiteral("1");
    t.condition = condition;
    t.vehicle = QStringLiteral("1001");
    t.position = position;
    t.service = service;
    // The three kilometre values differ, so a field filled from the wrong column would be noticed.
    t.totalKm = Fixed::parse(QStringLiteral("81234.5"));
    t.lifeKm = Fixed::parse(QStringLiteral("12345.6"));
    t.swapKm = Fixed::parse(QStringLiteral("2000"));
    t.series = QStringLiteral("SER-9");
    t.retreads = 2;
    t.repairs = 1;
    t.swaps = 7;
    t.lastSwap = QDate(2026, 1, 20);
    t.subCondition = QStringLiteral("3");
    t.stockEntry = QDate(2025, 2, 10);
    t.boundRetreader = QStringLiteral("R-0002");
    t.size = QStringLiteral("02");
    t.model = QStringLiteral("02");
    t.dot = QStringLiteral("DOT99");
    testing::addTyre(m_tdb.db(), t);
    // The tyre row holds no 40000: the value expected in km1 comes from MR_RO of this retread
    // movement. Without the row the km1 comparison would fail.
    db::Query q(m_tdb.db(),
                QStringLiteral("INSERT INTO PNEMOVRE (MR_EMP, MR_DAT, MR_PNE, MR_REC, MR_TIP, MR_VAL, "
                               "MR_KM, MR_RO, MR_TR, MR_DOC, MR_TREF, MR_RECU, MR_MOTI, MR_DEST, MR_GAR) "
                               "VALUES ('001', :dat, '0000042', 'R-0002', '01', 300, 0, :ro, 0, 'D', 0, "
                               "'N', '', '0', 'N')"));
    q.bind(QStringLiteral("dat"), QDate(2025, 8, 1)).bind(QStringLiteral("ro"), Fixed::fromInt(40000)).exec();

    TT_cad_pneu& f = *m_open.form;
    // The number is padded to seven digits before the search, so "42" finds 0000042.
    clearAndEnter(f.Ecodi, QStringLiteral("42"));
    QCOMPARE(f.Ecodi->text(), QStringLiteral("0000042"));
    QCOMPARE(f.serie->text(), QStringLiteral("SER-9"));
    QCOMPARE(f.dot->text(), QStringLiteral("DOT99"));
    QCOMPARE(f.Emarc->text(), QStringLiteral("002"));
    QCOMPARE(f.des_mar->text(), QStringLiteral("MICHELIN"));
    QCOMPARE(f.des_med->text(), QStringLiteral("295/80 R22.5"));
    QCOMPARE(f.des_mod->text(), QStringLiteral("CONVENCIONAL"));
    QCOMPARE(f.des_mod2->text(), QStringLiteral("14"));
    QCOMPARE(f.des_mod3->text(), QStringLiteral("Diagonal"));
    QCOMPARE(f.des_tip->text(), QStringLiteral("BORRACHUDO"));
    QCOMPARE(f.des_tip2->text(), QStringLiteral("BORRACHA B"));
    QCOMPARE(f.forn->text(), QStringLiteral("A-0012"));
    QCOMPARE(f.des_for->text(), QStringLiteral("AUTO PECAS"));
    QCOMPARE(f.dtcomp->text(), QStringLiteral("03/02/2025"));
    QCOMPARE(f.num_nf->text(), QStringLiteral("NF1"));
    // Money shows with thousands separators and two decimals. The kilometre fields below show one
    // decimal and a leading blank, so 2000 reads " 2,000.0".
    QCOMPARE(f.valor->text(), QStringLiteral("1,500.25"));
    QVERIFY(f.compra2->isChecked());
    // Exactly the button whose index equals the stored digit must be checked, and
    // condicaoMostrada() must give that same digit back.
    QVERIFY(f.cond[condition.toInt()]->isChecked());
    QCOMPARE(f.condicaoMostrada(), condition);
    QCOMPARE(f.sc->text().trimmed(), mark);
    QCOMPARE(f.carro->text(), QStringLiteral("1001"));
    QCOMPARE(selected(f.posic), position);
    QCOMPARE(f.dc->text(), QStringLiteral("20/01/2026"));
    QCOMPARE(f.d_est->text(), QStringLiteral("10/02/2025"));
    QCOMPARE(f.km->text(), QStringLiteral(" 81,234.5"));
    QCOMPARE(f.kr->text(), QStringLiteral(" 12,345.6"));
    QCOMPARE(f.kt->text(), QStringLiteral(" 2,000.0"));
    QCOMPARE(f.km1->text(), QStringLiteral(" 40,000.0"));
    QCOMPARE(f.n_ref->text(), QStringLiteral("2"));
    QCOMPARE(f.n_con->text(), QStringLiteral("1"));
    QCOMPARE(f.n_tro->text(), QStringLiteral("7"));
    QCOMPARE(checkedSubCondition(f), 3);
    QCOMPARE(f.recap->text(), QStringLiteral("R-0002"));
    QCOMPARE(f.des_recap->text(), QStringLiteral("RECAPADORA AUTO"));
    for (QRadioButton* r : f.subcondicao)
        QCOMPARE(r->isEnabled(), subConditionEnabled);
    QCOMPARE(f.d_est->isEnabled(), subConditionEnabled);
    // A stored number can be changed, deleted or have its history shown, but not inserted again.
    // For a new number these buttons are the other way round.
    QVERIFY(!f.Incluir->isEnabled());
    QVERIFY(f.Excluir->isEnabled());
    QVERIFY(f.Alterar->isEnabled());
    QVERIFY(f.B1->isEnabled());
    QCOMPARE(codigo_empresa.str(), QStringLiteral("001"));
}

// The search by number isn't limited to the current company. A match elsewhere warns, then
// switches the whole program to the owner, as the global and the list show, and loads the tyre
// there.
void TestCadPneu::tyreOfAnotherCompanySwitchesToIt()
{
    testing::addTyre(m_tdb.db(), {.company = QStringLiteral("002"),
                                  .number = QStringLiteral("0000500"),
                                  .series = QStringLiteral("DA 002")});
    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Atenção ! Pneu pertence a Empresa 002"));
    clearAndEnter(m_open.form->Ecodi, QStringLiteral("500"));
    QCOMPARE(m_open.dialogs->shown().size(), 1);
    // The box belongs to the register, so it shows in front of it.
    QCOMPARE(m_open.dialogs->shown().constFirst().owner.data(), static_cast<QWidget*>(m_open.form.get()));
    QCOMPARE(codigo_empresa.str(), QStringLiteral("002"));
    QCOMPARE(m_open.form->todas_as_empresas->currentText().left(3), QStringLiteral("002"));
    // The tyre is loaded, not offered for an insert.
    QCOMPARE(m_open.form->serie->text(), QStringLiteral("DA 002"));
    QVERIFY(m_open.form->Alterar->isEnabled());
    QVERIFY(!m_open.form->Incluir->isEnabled());
}

// Going from a loaded tyre to an unknown number keeps the descriptive data, so similar tyres can
// be entered in a row. Whatever belongs to the old tyre's life must not carry over: condition,
// vehicle, position, kilometres and swaps start afresh.
void TestCadPneu::typedNewNumberKeepsTheShownData()
{
    testing::addTyre(m_tdb.db(), {.number = QStringLiteral("0000042"),
                                  .brand = QStringLiteral("002"),
                                  .supplier = QStringLiteral("A-0012"),
                                  .purchaseDate = QDate(2025, 2, 3),
                                  .condition = QStringLiteral("1"),
                                  .vehicle = QStringLiteral("1001"),
                                  .position = QStringLiteral("DE"),
                                  .totalKm = Fixed::fromInt(9000),
                                  .series = QStringLiteral("SER-9"),
                                  .swaps = 3});
    TT_cad_pneu& f = *m_open.form;
    clearAndEnter(f.Ecodi, QStringLiteral("42"));
    QVERIFY(f.cond[1]->isChecked());
    clearAndEnter(f.Ecodi, QStringLiteral("43"));
    QVERIFY(f.Incluir->isEnabled());
    QVERIFY(!f.Alterar->isEnabled());
    QVERIFY(!f.Excluir->isEnabled());
    QVERIFY(!f.B1->isEnabled());
    QVERIFY(f.cond[0]->isChecked());
    QVERIFY(f.subcondicao[0]->isEnabled());
    QCOMPARE(f.serie->text(), QStringLiteral("SER-9"));

    m_open.dialogs->expect(DialogKind::InformationOkCancel, confirmaInclusao, Answer::Ok);
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    const auto row = tyreRow(m_tdb.db(), QStringLiteral("0000043"));
    QCOMPARE(row.value("P_EM"), QStringLiteral("001"));
    QCOMPARE(row.value("P_SE"), QStringLiteral("SER-9"));
    QCOMPARE(row.value("P_MA"), QStringLiteral("002"));
    // Tyre 42 was mounted on 1001 at DE with 9000 km and 3 swaps. The new row must show none of
    // this: condition 0, no vehicle or position, zero kilometres and swaps, and the first
    // sub-condition.
    QCOMPARE(row.value("P_CO"), QStringLiteral("0"));
    QCOMPARE(row.value("P_CA"), QString());
    QCOMPARE(row.value("P_PO"), QString());
    QCOMPARE(row.value("P_KM"), QStringLiteral("0.0000"));
    QCOMPARE(row.value("P_NT"), QStringLiteral("0"));
    QCOMPARE(row.value("P_C2"), QStringLiteral("1"));
    // Cleared for the next tyre.
    QVERIFY(f.Ecodi->text().isEmpty());
    QVERIFY(!f.Incluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.Ecodi);
}

void TestCadPneu::automaticNumbering_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("proposed"); // empty: the message

    // 0001234 plus one gives 0001235, with the leading zeros kept.
    QTest::newRow("greatest plus one") << QStringList{"0000005", "0001234"} << "0001235";
    // With no tyre stored there is no number to count from, so the form proposes nothing and gives
    // the message.
    QTest::newRow("empty register") << QStringList() << QString();
    // Numbers are stored as text, and 00012X4 ranks above 0001234 because X follows 3 in the sixth
    // place. The greatest is then not a number, and the form has to refuse instead of falling back
    // to the next one down.
    QTest::newRow("greatest not a number") << QStringList{"0001234", "00012X4"} << QString();
}

void TestCadPneu::automaticNumbering()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, proposed);
    // The tyres belong to company 002 while 001 is current, which shows that the greatest number
    // is taken over both companies.
    for (const QString& n : stored)
        testing::addTyre(m_tdb.db(), {.company = QStringLiteral("002"), .number = n});
    setAutomaticNumbering(m_tdb.db(), true);
    QVERIFY(m_open.reopen());
    TT_cad_pneu& f = *m_open.form;
    if (proposed.isEmpty())
        m_open.dialogs->expect(DialogKind::Message,
                               QStringLiteral("Não foi possível estabelecer novo Número de Fogo"));
    // A blank number is what asks for a proposal. Without automatic numbering the same entry
    // offers nothing.
    clearAndEnter(f.Ecodi, QString());
    QCOMPARE(f.Ecodi->text(), proposed);
    QCOMPARE(f.Incluir->isEnabled(), !proposed.isEmpty());
    QVERIFY(!f.Alterar->isEnabled());
    if (proposed.isEmpty())
        return;
    // Enters a blank number a second time. As nothing has been stored since, the same number is
    // proposed again: asking for one doesn't reserve it.
    fillComplete(QString());
    QCOMPARE(f.Ecodi->text(), proposed);
    m_open.dialogs->expect(DialogKind::InformationOkCancel, confirmaInclusao, Answer::Ok);
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    QCOMPARE(tyreRow(m_tdb.db(), proposed).value("P_EM"), QStringLiteral("001"));
}

void TestCadPneu::typedUnknownNumberRefusedUnderAutomaticNumbering()
{
    setAutomaticNumbering(m_tdb.db(), true);
    QVERIFY(m_open.reopen());
    // Set directly, without entering a number, to show that the refusal below clears the rest of
    // the form and not just the number.
    m_open.form->serie->setText(QStringLiteral("TYPED"));
    m_open.dialogs->expect(DialogKind::Message, QStringLiteral("Pneu não encontrado"));
    // Number 77 is not stored, and under automatic numbering a new number can't be chosen by hand,
    // so it is treated as a failed search. Without automatic numbering an unknown number would
    // offer an insert.
    clearAndEnter(m_open.form->Ecodi, QStringLiteral("77"));
    QVERIFY(m_open.form->Ecodi->text().isEmpty());
    QVERIFY(m_open.form->serie->text().isEmpty());
    QVERIFY(!m_open.form->Incluir->isEnabled());
}

void TestCadPneu::checksInOrder_data()
{
    QTest::addColumn<int>("firstBlank"); // this field and every later one are left blank
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focus");

    // The rows follow the order of the checks: 0 to 3 are the code fields on the first page, 4 and
    // 5 the supplier and the purchase date on the second. The last two columns say which page must
    // come to the front and which field gets the focus.
    QTest::newRow("brand") << 0 << "Atenção !  Obrigatório a Identificação da Marca do Pneu" << 0 << "Emarc";
    QTest::newRow("size") << 1 << "Atenção !  Obrigatório a Identificação da Medida do Pneu" << 0 << "Emedi";
    QTest::newRow("model") << 2 << "Atenção !  Obrigatório a Identificação do Modelo do Pneu" << 0 << "Emode";
    QTest::newRow("rubber") << 3 << "Atenção !  Obrigatório a Identificação do Tipo do Pneu" << 0 << "tipo";
    QTest::newRow("supplier") << 4 << "Atenção !  Obrigatório a Identificação do Fornecedor do Pneu" << 1
                              << "forn";
    QTest::newRow("purchase date") << 5 << "Atenção !  Obrigatório a Identificação da Data de Compra" << 1
                                   << "dtcomp";
}

void TestCadPneu::checksInOrder()
{
    QFETCH(int, firstBlank);
    QFETCH(QString, text);
    QFETCH(int, page);
    QFETCH(QString, focus);
    // This tyre is stored without a series, which is how the test sees below that a refused change
    // wrote nothing.
    testing::addTyre(m_tdb.db(), {.number = QStringLiteral("0000042"), .purchaseDate = QDate(2025, 1, 1)});
    // Both buttons have to make the same checks: the first round inserts the new number 43, the
    // second changes the stored tyre 42.
    for (const bool stored : {false, true}) {
        TT_cad_pneu& f = *m_open.form;
        fillComplete(stored ? QStringLiteral("42") : QStringLiteral("43"));
        // Goes back to the first page, so that the supplier and purchase date cases show the form
        // turning to the second page by itself.
        f.PageControl1->setCurrentWidget(f.TabSheet1);
        QLineEdit* fields[] = {f.Emarc, f.Emedi, f.Emode, f.tipo};
        // For firstBlank 2 this clears model and rubber type, and the lines below clear supplier
        // and date. Brand and size stay filled, so the model message must come first although
        // three later fields are blank as well.
        for (int i = firstBlank; i < 4; ++i)
            fields[i]->clear();
        if (firstBlank <= 4)
            f.forn->setText(QString());
        // Cleared in every case: the date is the last check, so it is blank whichever field the
        // row starts from. For firstBlank 5 it is the only blank one.
        f.dtcomp->setDate(QDate());
        m_open.dialogs->expect(DialogKind::Message, text);
        QTest::mouseClick(stored ? f.Alterar : f.Incluir, Qt::LeftButton);
        QCOMPARE(f.PageControl1->currentIndex(), page);
        // The data rows name the field by its object name, so renaming a widget in the form breaks
        // this comparison.
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(tyretest::count(m_tdb.db(), QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU")), 1);
        // fillComplete() typed S-100 over the loaded tyre, so an empty series here means the
        // change never reached the database.
        QCOMPARE(tyreRow(m_tdb.db(), QStringLiteral("0000042")).value("P_SE"), QString());
        // A new form drops the half-blank entry before the round with the stored tyre.
        QVERIFY(m_open.reopen());
    }
}

void TestCadPneu::incluirDeclinedWritesNothing()
{
    fillComplete(QStringLiteral("43"));
    // Cancel must leave the form as it was, with the button still enabled, so the second click
    // below can store the same data without any retyping.
    m_open.dialogs->expect(DialogKind::InformationOkCancel, confirmaInclusao, Answer::Cancel);
    QTest::mouseClick(m_open.form->Incluir, Qt::LeftButton);
    QVERIFY(tyreRow(m_tdb.db(), QStringLiteral("0000043")).isEmpty());
    QCOMPARE(m_open.form->Ecodi->text(), QStringLiteral("0000043"));
    QCOMPARE(m_open.form->serie->text(), QStringLiteral("S-100"));
    QVERIFY(m_open.form->Incluir->isEnabled());

    m_open.dialogs->expect(DialogKind::InformationOkCancel, confirmaInclusao, Answer::Ok);
    QTest::mouseClick(m_open.form->Incluir, Qt::LeftButton);
    // Checks how typed values are stored: size "2" as 02, supplier "A12" as A-0012, and the price
    // 850.5 with four decimals.
    const QMap<QString, QString> row = tyreRow(m_tdb.db(), QStringLiteral("0000043"));
    QCOMPARE(row.value("P_SE"), QStringLiteral("S-100"));
    QCOMPARE(row.value("P_DOT"), QStringLiteral("DOT2026"));
    QCOMPARE(row.value("P_MED"), QStringLiteral("02"));
    QCOMPARE(row.value("P_FO"), QStringLiteral("A-0012"));
    QCOMPARE(row.value("P_DA"), QStringLiteral("2026-03-14"));
    QCOMPARE(row.value("P_VA"), QStringLiteral("850.5000"));
    QCOMPARE(row.value("P_SC"), QStringLiteral("0"));
    // The mask's empty text is no retreader: it is stored empty.
    QCOMPARE(row.value("P_RECAP"), QString());
    // The stock-entry date was never entered: it stays empty.
    QCOMPARE(row.value("P_DE"), QStringLiteral("<null>"));
}

// The proposed number isn't held for this workstation, so someone else can store it before the
// insert is confirmed. The insert has to notice that, leave the other row alone and keep what was
// typed for a new try.
void TestCadPneu::numberTakenByAnotherWorkstation()
{
    testing::addTyre(m_tdb.db(), {.number = QStringLiteral("0000099")});
    setAutomaticNumbering(m_tdb.db(), true);
    QVERIFY(m_open.reopen());
    fillComplete(QString());
    TT_cad_pneu& f = *m_open.form;
    QCOMPARE(f.Ecodi->text(), QStringLiteral("0000100"));
    // Another workstation was offered the same number and stored it first.
    db::Database other;
    // A second connection to the same database plays the other workstation.
    QVERIFY(other.open(m_tdb.settings()));
    registers::TyreData theirs;
    theirs.series = QStringLiteral("DA OUTRA");
    // Stored for company 002, yet it blocks the insert for 001: a tyre number can be used once
    // over both companies.
    QCOMPARE(registers::TyreRegisterPosting(other).insert(QStringLiteral("002"), QStringLiteral("0000100"),
                                                          theirs),
             registers::InsertResult::Inserted);
    other.close();

    // Two boxes come from one click: the confirmation first, then the refusal, once the insert has
    // found the number taken.
    m_open.dialogs->expect(DialogKind::InformationOkCancel, confirmaInclusao, Answer::Ok)
        .expect(DialogKind::Warning, QStringLiteral("Atenção !  Nº de Fogo 0000100 já cadastrado"));
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    QCOMPARE(tyreRow(m_tdb.db(), QStringLiteral("0000100")).value("P_SE"), QStringLiteral("DA OUTRA"));
    // Nothing typed is lost: a new number is taken and the same data stored under it.
    QCOMPARE(f.serie->text(), QStringLiteral("S-100"));
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheet1);
    QCOMPARE(QApplication::focusWidget(), f.Ecodi);
    // The other tyre now holds the greatest number, 0000100, so a blank entry proposes 0000101.
    clearAndEnter(f.Ecodi, QString());
    QCOMPARE(f.Ecodi->text(), QStringLiteral("0000101"));
    m_open.dialogs->expect(DialogKind::InformationOkCancel, confirmaInclusao, Answer::Ok);
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    QCOMPARE(tyreRow(m_tdb.db(), QStringLiteral("0000101")).value("P_SE"), QStringLiteral("S-100"));
}

// The screen shows columns that the movements maintain, such as condition, vehicle, kilometres and
// dispatch data. A change must write back only what the register owns, even for a tyre that is
// away at a retreader.
void TestCadPneu::alterarKeepsTheMovementsColumns()
{
    testing::Tyre t;
    t.company = QStringLiteral("001");
    t.number = QStringLiteral("0000042");
    t.condition = QStringLiteral("2");
    t.service = QStringLiteral("R");
    t.supplier = QStringLiteral("A-0012");
    t.purchaseDate = QDate(2025, 1, 1);
    t.vehicle = QStringLiteral("1001");
    t.position = QStringLiteral("DE");
    t.totalKm = Fixed::parse(QStringLiteral("5000.5"));
    t.lifeKm = Fixed::parse(QStringLiteral("400.4"));
    t.swapKm = Fixed::parse(QStringLiteral("30.3"));
    t.retreads = 1;
    t.swaps = 4;
    t.subCondition = QStringLiteral("2");
    t.stockEntry = QDate(2025, 1, 5);
    t.dispatchDocument = QStringLiteral("D-1");
    t.dispatchDate = QDate(2026, 5, 1);
    t.dispatchRetreader = QStringLiteral("R-0002");
    testing::addTyre(m_tdb.db(), t);
    // The whole row is kept from before the edit. Only the columns meant to change are replaced in
    // this copy, so an unintended write to another column fails the comparison too.
    const auto before = tyreRow(m_tdb.db(), t.number);

    TT_cad_pneu& f = *m_open.form;
    clearAndEnter(f.Ecodi, QStringLiteral("42"));
    QCOMPARE(f.sc->text(), QStringLiteral("(R)"));
    clearAndEnter(f.serie, QStringLiteral("NOVA SERIE"));
    clearAndEnter(f.Emarc, QStringLiteral("2"));
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    clearAndEnter(f.num_nf, QStringLiteral("NF-NOVA"));
    // The second purchase option is stored as "1" in P_CP.
    f.compra2->setChecked(true);
    QTest::mouseClick(f.Alterar, Qt::LeftButton);

    auto expected = before;
    expected["P_SE"] = QStringLiteral("NOVA SERIE");
    expected["P_MA"] = QStringLiteral("002");
    expected["P_NO"] = QStringLiteral("NF-NOVA");
    expected["P_CP"] = QStringLiteral("1");
    // The fixture's bound retreader is the mask's empty text: written back as none.
    expected["P_RECAP"] = QString();
    QCOMPARE(tyreRow(m_tdb.db(), t.number), expected);
    QVERIFY(f.Ecodi->text().isEmpty());
}

void TestCadPneu::alterarKeepsASubConditionNoRadioShows()
{
    testing::addTyre(m_tdb.db(), {.number = QStringLiteral("0000041"),
                                  .purchaseDate = QDate(2025, 1, 1),
                                  .subCondition = QStringLiteral("3")});
    // Code 9 has no radio button, as there are only six. The form can't show it, but mustn't lose
    // it either.
    testing::addTyre(m_tdb.db(), {.number = QStringLiteral("0000042"),
                                  .purchaseDate = QDate(2025, 1, 1),
                                  .subCondition = QStringLiteral("9")});
    TT_cad_pneu& f = *m_open.form;
    // Tyre 41 is loaded first so that the third button is checked. Loading 42 then has to uncheck
    // it, or the change would write a 3 over the stored 9.
    clearAndEnter(f.Ecodi, QStringLiteral("41"));
    QCOMPARE(checkedSubCondition(f), 3);
    clearAndEnter(f.Ecodi, QStringLiteral("42"));
    QCOMPARE(checkedSubCondition(f), 0);
    // With no button checked the stored code is kept: P_C2 stays 9 and isn't set to 0 or blank.
    QTest::mouseClick(f.Alterar, Qt::LeftButton);
    QCOMPARE(tyreRow(m_tdb.db(), QStringLiteral("0000042")).value("P_C2"), QStringLiteral("9"));
    // A choice the user makes is written.
    clearAndEnter(f.Ecodi, QStringLiteral("42"));
    QTest::mouseClick(f.subcondicao[1], Qt::LeftButton);
    QTest::mouseClick(f.Alterar, Qt::LeftButton);
    QCOMPARE(tyreRow(m_tdb.db(), QStringLiteral("0000042")).value("P_C2"), QStringLiteral("2"));
}

void TestCadPneu::alterarOfAVanishedTyre()
{
    testing::addTyre(m_tdb.db(), {.number = QStringLiteral("0000042"), .purchaseDate = QDate(2025, 1, 1)});
    TT_cad_pneu& f = *m_open.form;
    clearAndEnter(f.Ecodi, QStringLiteral("42"));
    clearAndEnter(f.serie, QStringLiteral("EDITADA"));
    // The tyre disappears after it was loaded, so the change finds no row. It must warn, not
    // insert the tyre anew, and leave the typed series on screen.
    m_tdb.db().exec(QStringLiteral("DELETE FROM PNEPNEU"));
    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Atenção !  Pneu não encontrado"));
    QTest::mouseClick(f.Alterar, Qt::LeftButton);
    QVERIFY(tyreRow(m_tdb.db(), QStringLiteral("0000042")).isEmpty());
    QCOMPARE(f.serie->text(), QStringLiteral("EDITADA"));
}

// Each row gives the condition at load time, the statement another workstation runs before the
// change is sent, and whether the change must then be refused. What decides is which columns were
// touched, not just that the row differs.
void TestCadPneu::alterarAfterAnotherWorkstation_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<bool>("refused");

    // A movement sets columns the screen shows but does not own: the edit goes
    // through and leaves them as the movement wrote them.
    QTest::newRow("removal in a swap")
        << "1"
        << "UPDATE PNEPNEU SET P_CO = '0', P_C2 = '3', P_NT = P_NT + 1" << false;
    QTest::newRow("kilometres posted") << "1"
                                       << "UPDATE PNEPNEU SET P_KM = P_KM + 100, P_RO = P_RO + 100, "
                                          "P_KT = P_KT + 100"
                                       << false;
    // A column the screen would write changed meanwhile: nothing is written.
    QTest::newRow("dispatch binds the retreader")
        << "0"
        << "UPDATE PNEPNEU SET P_CO = '2', P_SC = 'R', P_DOC = 'D-9', P_REF = 'R-0002', P_RECAP = 'R-0002'"
        << true;
    // Retreading also resets the life kilometres and raises the retread count, which are movement
    // columns. The refusal is due to P_TI, the rubber type, which the register writes.
    QTest::newRow("accepted retread changes the rubber") << "2"
                                                         << "UPDATE PNEPNEU SET P_CO = '0', P_NR = P_NR + 1, "
                                                            "P_RO = 0, P_TI = '02'"
                                                         << true;
    QTest::newRow("another register edited it") << "1"
                                                << "UPDATE PNEPNEU SET P_NO = 'NF-DELES'" << true;
    // Compare this with the first row, where a mounted tyre that comes back to stock is accepted.
    // Here the tyre was loaded in stock, the one condition in which its sub-condition and
    // stock-entry date can be edited, and it has left stock since.
    QTest::newRow("stock tyre fitted meanwhile") << "0"
                                                 << "UPDATE PNEPNEU SET P_CO = '1', P_CA = '1001', "
                                                    "P_PO = 'DE'"
                                                 << true;
}

void TestCadPneu::alterarAfterAnotherWorkstation()
{
    QFETCH(QString, condition);
    QFETCH(QString, theirs);
    QFETCH(bool, refused);
    testing::Tyre t;
    t.number = QStringLiteral("0000042");
    t.purchaseDate = QDate(2025, 1, 1);
    t.condition = condition;
    // Only a mounted tyre gets a vehicle and a position, so that the starting row agrees with its
    // condition.
    t.vehicle = condition == QLatin1String("1") ? QStringLiteral("1001") : QString();
    t.position = condition == QLatin1String("1") ? QStringLiteral("DE") : QString();
    t.totalKm = Fixed::parse(QStringLiteral("5000"));
    t.lifeKm = Fixed::parse(QStringLiteral("400"));
    t.subCondition = QStringLiteral("1");
    testing::addTyre(m_tdb.db(), t);

    TT_cad_pneu& f = *m_open.form;
    clearAndEnter(f.Ecodi, QStringLiteral("42"));
    clearAndEnter(f.serie, QStringLiteral("EDITADA"));
    {
        // The inner block closes this connection before the form saves, so the other workstation's
        // write is complete by then.
        db::Database other;
        QString error;
        QVERIFY2(other.open(m_tdb.settings(), &error), qPrintable(error));
        other.exec(theirs);
    }
    // Taken after the other write, so the expected row holds their changes. An accepted edit adds
    // to it, and a refused one leaves it exactly so.
    const auto afterTheirs = tyreRow(m_tdb.db(), t.number);

    if (refused)
        m_open.dialogs->expect(DialogKind::Warning, alteradoEmOutraEstacao);
    QTest::mouseClick(f.Alterar, Qt::LeftButton);
    auto expected = afterTheirs;
    if (!refused) {
        expected["P_SE"] = QStringLiteral("EDITADA");
        // The mask's empty text of the fixture is written back as no retreader.
        expected["P_RECAP"] = QString();
    }
    QCOMPARE(tyreRow(m_tdb.db(), t.number), expected);
    // Refused, the edit stays on screen and the number is ready to load the tyre again.
    QCOMPARE(f.serie->text(), refused ? QStringLiteral("EDITADA") : QString());
    if (refused) {
        QCOMPARE(QApplication::focusWidget(), f.Ecodi);
        // Loading again picks up the other workstation's values and drops the edit: the series is
        // blank, as stored. The same edit then goes through, which shows that the refusal lasts
        // only until the tyre is reloaded.
        clearAndEnter(f.Ecodi, QStringLiteral("42"));
        QCOMPARE(f.serie->text(), QString());
        clearAndEnter(f.serie, QStringLiteral("EDITADA"));
        QTest::mouseClick(f.Alterar, Qt::LeftButton);
        QCOMPARE(tyreRow(m_tdb.db(), t.number).value("P_SE"), QStringLiteral("EDITADA"));
    }
}

void TestCadPneu::excluir()
{
    testing::addTyre(m_tdb.db(), {.number = QStringLiteral("0000042")});
    // A swap that refers to this tyre doesn't block the deletion, and it isn't deleted along with
    // it: one PNEMOVTR row is still counted at the end.
    testing::addSwap(m_tdb.db(), {.date = QDate(2026, 2, 1),
                                  .vehicle = QStringLiteral("1001"),
                                  .tyre = QStringLiteral("0000042"),
                                  .position = QStringLiteral("DE")});
    TT_cad_pneu& f = *m_open.form;
    clearAndEnter(f.Ecodi, QStringLiteral("42"));
    // Declined first: the row and the number on screen must both remain, so the second click can
    // delete the same tyre.
    m_open.dialogs->expect(DialogKind::InformationOkCancel, confirmaExclusao, Answer::Cancel);
    QTest::mouseClick(f.Excluir, Qt::LeftButton);
    QVERIFY(!tyreRow(m_tdb.db(), QStringLiteral("0000042")).isEmpty());
    QCOMPARE(f.Ecodi->text(), QStringLiteral("0000042"));

    m_open.dialogs->expect(DialogKind::InformationOkCancel, confirmaExclusao, Answer::Ok);
    QTest::mouseClick(f.Excluir, Qt::LeftButton);
    QVERIFY(tyreRow(m_tdb.db(), QStringLiteral("0000042")).isEmpty());
    QCOMPARE(tyretest::count(m_tdb.db(), QStringLiteral("SELECT COUNT(*) AS N FROM PNEMOVTR")), 1);
    QVERIFY(f.Ecodi->text().isEmpty());
    QVERIFY(!f.Excluir->isEnabled());
}

void TestCadPneu::missingCodes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("page");

    // Each code is one the fixture doesn't have. The supplier and the retreader start with a
    // letter because the letter mask is in force.
    QTest::newRow("brand") << "Emarc"
                           << "9"
                           << "Atenção !  Marca não encontrada" << 0;
    QTest::newRow("size") << "Emedi"
                          << "9"
                          << "Atenção !  Medida não encontrada" << 0;
    QTest::newRow("model") << "Emode"
                           << "9"
                           << "Atenção !  Modelo não encontrado" << 0;
    QTest::newRow("rubber") << "tipo"
                            << "9"
                            << "Atenção !  Tipo de Borracha não encontrado" << 0;
    QTest::newRow("supplier") << "forn"
                              << "Z1"
                              << "Atenção !  Fornecedor não encontrado" << 1;
    QTest::newRow("retreader") << "recap"
                               << "Z1"
                               << "Atenção !  Recapadora não encontrada" << 1;
}

void TestCadPneu::missingCodes()
{
    QFETCH(QString, field);
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(int, page);
    TT_cad_pneu& f = *m_open.form;
    // Finds the widget by object name, so the names in the data rows have to match those in the
    // form. The next line stops the test if there is none.
    auto* edit = f.findChild<QLineEdit*>(field);
    QVERIFY(edit);
    // The field's page has to be in front before it can be typed into. The form must then stay on
    // that page with the cursor in the same field.
    f.PageControl1->setCurrentIndex(page);
    m_open.dialogs->expect(DialogKind::Warning, text);
    clearAndEnter(edit, code);
    QCOMPARE(f.PageControl1->currentIndex(), page);
    QCOMPARE(QApplication::focusWidget(), edit);
    // isEmpty() would not do for the supplier and retreader: a masked field with nothing typed can
    // still return the fixed characters of its mask. supplierFilled() sees through that.
    QVERIFY(!registers::supplierFilled(edit->text()));
}

void TestCadPneu::supplierMasks_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");

    // A short entry is put in upper case and its digits are filled with zeros after the letter:
    // a12 becomes A-0012. In the next row the code is typed in full, and the dash comes from the
    // mask.
    QTest::newRow("letter mask") << letterMask << "a12"
                                 << "A-0012"
                                 << "AUTO PECAS";
    QTest::newRow("letter mask, full") << letterMask << "R0002"
                                       << "R-0002"
                                       << "RECAPADORA AUTO";
    // The same digits now lead to a different supplier: 12 is filled to 000012, which is PNEUS DO
    // SUL and not A-0012.
    QTest::newRow("digit mask") << digitMask << "12"
                                << "000012"
                                << "PNEUS DO SUL";
}

void TestCadPneu::supplierMasks()
{
    QFETCH(QString, mask);
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, name);
    mascara_fornecedor = mask;
    // init() has already opened the form under the letter mask, so it is reopened to take the mask
    // of this row.
    QVERIFY(m_open.reopen());
    TT_cad_pneu& f = *m_open.form;
    QCOMPARE(f.forn->editMask(), mask);
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    clearAndEnter(f.forn, typed);
    QCOMPARE(f.forn->text(), code);
    QCOMPARE(f.des_for->text(), name);
    // The cursor moving on to the next field shows that the supplier was accepted; a code not
    // found keeps the focus.
    QCOMPARE(QApplication::focusWidget(), f.dtcomp);
    clearAndEnter(f.recap, typed);
    QCOMPARE(f.recap->text(), code);
    QCOMPARE(f.des_recap->text(), name);

    // An empty supplier is refused by the checks under either mask.
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    clearAndEnter(f.Ecodi, QStringLiteral("43"));
    // These four come before the supplier in the order of the checks. If one were blank, its
    // message would appear instead of the expected one.
    for (auto [edit, value] : {std::pair{f.Emarc, "1"}, {f.Emedi, "1"}, {f.Emode, "1"}, {f.tipo, "1"}})
        clearAndEnter(edit, QLatin1String(value));
    f.forn->setText(QString());
    m_open.dialogs->expect(DialogKind::Message,
                           QStringLiteral("Atenção !  Obrigatório a Identificação do Fornecedor do Pneu"));
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    QVERIFY(tyreRow(m_tdb.db(), QStringLiteral("0000043")).isEmpty());
}

// Covers both directions, since either mask can be the one in force when a tyre with the other
// kind of code is loaded.
void TestCadPneu::tyreOfAnotherCompanyWithAnotherMask_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("currentMask");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("ownerMask");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("name");

    QTest::newRow("letter mask to digit mask") << "001" << letterMask << "002" << digitMask << "000012"
                                               << "PNEUS DO SUL";
    QTest::newRow("digit mask to letter mask") << "002" << digitMask << "001" << letterMask << "A-0012"
                                               << "AUTO PECAS";
}

void TestCadPneu::tyreOfAnotherCompanyWithAnotherMask()
{
    QFETCH(QString, current);
    QFETCH(QString, currentMask);
    QFETCH(QString, owner);
    QFETCH(QString, ownerMask);
    QFETCH(QString, supplier);
    QFETCH(QString, name);
    // Gives company 002 the six-digit format while 001 keeps the letter one. The stored mask lacks
    // the ";1; " ending that the global has once switchCompany() has run.
    db::Query q(m_tdb.db(), QStringLiteral("UPDATE CTBPARA2 SET MASK_FOR = '999999' WHERE C_COD = '002'"));
    q.exec();
    QVERIFY(switchCompany(current));
    QCOMPARE(mascara_fornecedor.str(), currentMask);
    QVERIFY(m_open.reopen());
    TT_cad_pneu& f = *m_open.form;
    QCOMPARE(f.forn->editMask(), currentMask);
    // The supplier's code is also used as the retreader, so both masked fields are tested with the
    // same value.
    testing::addTyre(m_tdb.db(), {.company = owner,
                                  .number = QStringLiteral("0000500"),
                                  .supplier = supplier,
                                  .purchaseDate = QDate(2025, 1, 1),
                                  .boundRetreader = supplier});

    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Atenção ! Pneu pertence a Empresa ") + owner);
    // Loading switches the company on the way, and the owner's mask has to be in place before the
    // codes are shown. A code such as 000012 does not fit a field shaped for A-0012.
    clearAndEnter(f.Ecodi, QStringLiteral("500"));
    QCOMPARE(codigo_empresa.str(), owner);
    QCOMPARE(f.forn->editMask(), ownerMask);
    QCOMPARE(f.forn->text(), supplier);
    QCOMPARE(f.des_for->text(), name);
    QCOMPARE(f.recap->editMask(), ownerMask);
    QCOMPARE(f.recap->text(), supplier);
    QCOMPARE(f.des_recap->text(), name);
    // Saving at once, with nothing edited, shows that the code survives the trip through the
    // masked field.
    QTest::mouseClick(f.Alterar, Qt::LeftButton);
    QCOMPARE(tyreRow(m_tdb.db(), QStringLiteral("0000500")).value("P_FO"), supplier);

    // Choosing the first company again in the list brings its mask back for typing.
    const int back = current == QLatin1String("001") ? 0 : 1;
    // QComboBox sends activated only when the user picks an entry, so the signal is emitted by
    // hand after the index is set.
    f.todas_as_empresas->setCurrentIndex(back);
    emit f.todas_as_empresas->activated(back);
    QCOMPARE(codigo_empresa.str(), current);
    QCOMPARE(f.forn->editMask(), currentMask);
    QCOMPARE(f.recap->editMask(), currentMask);
}

void TestCadPneu::reactivationKeepsPositionAndFocus()
{
    testing::addTyre(m_tdb.db(), {.number = QStringLiteral("0000042"),
                                  .condition = QStringLiteral("1"),
                                  .vehicle = QStringLiteral("1001"),
                                  .position = QStringLiteral("TDE")});
    TT_cad_pneu& f = *m_open.form;
    clearAndEnter(f.Ecodi, QStringLiteral("42"));
    QCOMPARE(selected(f.posic), QStringLiteral("TDE"));
    clearAndEnter(f.serie, QStringLiteral("EDITADA"));
    // Entering the series moved the cursor on to the next field. This is the focus that has to
    // survive the message box.
    QCOMPARE(QApplication::focusWidget(), f.dot);
    // Another position appears meanwhile; the list is read again when the
    // form comes back to the front, as after a message box or a lookup.
    m_tdb.db().exec(
        QStringLiteral("INSERT INTO PNEPOSIC (P_POS, P_DES, P_ATU) VALUES ('AAA', 'EXTRA', 'S')"));
    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("aviso"));
    ui::warning(QStringLiteral("aviso"));
    // The six positions plus the new AAA. A count of 6 would mean that the list wasn't read again.
    QCOMPARE(f.posic->count(), 7);
    // The selection has to be restored by code and not by index, because a new entry can move the
    // others along.
    QCOMPARE(selected(f.posic), QStringLiteral("TDE"));
    QCOMPARE(QApplication::focusWidget(), f.dot);
    // Moving on does not load the tyre again over the edit.
    clearAndEnter(f.dot, QStringLiteral("D"));
    QCOMPARE(f.serie->text(), QStringLiteral("EDITADA"));
}

void TestCadPneu::brandLookupKeepsItsFocus()
{
    testing::addTyre(m_tdb.db(), {.number = QStringLiteral("0000042"),
                                  .purchaseDate = QDate(2025, 1, 1),
                                  .series = QStringLiteral("SER")});
    TT_cad_pneu& f = *m_open.form;
    clearAndEnter(f.Ecodi, QStringLiteral("42"));
    // This unsaved edit is the probe: if returning from the lookup loaded tyre 42 again, the
    // series would go back to SER.
    clearAndEnter(f.serie, QStringLiteral("EDITADA"));
    // Chooses row 1, the second brand in the lookup, counted from 0. It is set up before the click
    // that opens the window.
    tyretest::acceptWhenOpen(1);
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    QCOMPARE(origem_consulta.str(), QStringLiteral("B"));
    QCOMPARE(f.Emarc->text(), QStringLiteral("002"));
    QCOMPARE(f.des_mar->text(), QStringLiteral("MICHELIN"));
    // The register coming back to the front leaves the focus where the lookup put it.
    QTRY_COMPARE(QApplication::focusWidget(), f.tipo);
    // Leaving another field after the lookup must not load the tyre again either, so the edit is
    // checked once more.
    clearAndEnter(f.tipo, QStringLiteral("2"));
    QCOMPARE(f.serie->text(), QStringLiteral("EDITADA"));
    QTest::mouseClick(f.Alterar, Qt::LeftButton);
    const auto row = tyreRow(m_tdb.db(), QStringLiteral("0000042"));
    QCOMPARE(row.value("P_MA"), QStringLiteral("002"));
    QCOMPARE(row.value("P_TI"), QStringLiteral("02"));
    QCOMPARE(row.value("P_SE"), QStringLiteral("EDITADA"));
}

void TestCadPneu::historyShowsTheLoadedTyre()
{
    testing::addTyre(
        m_tdb.db(), {.number = QStringLiteral("0000042"), .lifeKm = Fixed::parse(QStringLiteral("12345.6"))});
    TT_cad_pneu& f = *m_open.form;
    clearAndEnter(f.Ecodi, QStringLiteral("42"));
    // The texts are copied while the history window is open and compared after it has closed. If
    // the window never opened they would stay empty, and the comparisons would fail.
    QString caption;
    QString firstLife;
    uitest::whenModal([&](QWidget* modal) {
        auto* history = qobject_cast<TT_cad_pneu2*>(modal);
        QVERIFY(history);
        caption = history->windowTitle();
        firstLife = history->rec[0]->toPlainText();
        // Closes the history window, which lets the click on B1 return.
        QTest::mouseClick(history->BitBtn1, Qt::LeftButton);
    });
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    QTest::mouseClick(f.B1, Qt::LeftButton);
    QCOMPARE(caption, QStringLiteral("Consulta Movimentação do Pneu Nº 0000042"));
    QVERIFY(firstLife.startsWith(QStringLiteral("1ª Vida")));
}

void TestCadPneu::limparKeepsThePurchaseType()
{
    TT_cad_pneu& f = *m_open.form;
    fillComplete(QStringLiteral("43"));
    // Both choices are moved off their first option. Limpar has to keep this one and put the
    // sub-condition back to the first, so the two are compared separately.
    f.compra2->setChecked(true);
    f.subcondicao[2]->setChecked(true);
    QTest::mouseClick(f.Limpar, Qt::LeftButton);
    QVERIFY(f.compra2->isChecked());
    QCOMPARE(checkedSubCondition(f), 1);
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheet1);
    QVERIFY(f.Ecodi->text().isEmpty());
    QVERIFY(f.Emarc->text().isEmpty());
    QVERIFY(f.des_mar->text().isEmpty());
    // The masked field is tested with supplierFilled() and the date with isBlank(), since both can
    // hold the fixed characters of an empty entry.
    QVERIFY(!registers::supplierFilled(f.forn->text()));
    QVERIFY(f.dtcomp->isBlank());
    QCOMPARE(f.valor->text(), QStringLiteral("0.00"));
    QVERIFY(!f.Incluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.Ecodi);
}

void TestCadPneu::companyChoiceClears()
{
    TT_cad_pneu& f = *m_open.form;
    fillComplete(QStringLiteral("43"));
    f.todas_as_empresas->setFocus();
    f.todas_as_empresas->setCurrentIndex(1);
    // Setting the index alone doesn't send activated, and that is the signal the form answers by
    // switching the company and dropping the unfinished tyre.
    emit f.todas_as_empresas->activated(1);
    QCOMPARE(codigo_empresa.str(), QStringLiteral("002"));
    QVERIFY(f.Ecodi->text().isEmpty());
    QVERIFY(f.serie->text().isEmpty());
    QVERIFY(!f.Incluir->isEnabled());
}

void TestCadPneu::menuShowsTheResidentForm()
{
    // Drops the form opened by init(), leaving the resident one as the only tyre register. The
    // lookup by name must give that same instance.
    m_open.form.reset();
    QVERIFY(T_cad_pneu);
    QCOMPARE(residentForm(QStringLiteral("T_cad_pneu")), T_cad_pneu);
    MenuPrinc->menuItemClick(QStringLiteral("menu107"));
    // Unlike the association forms, this one isn't shown modally: the menu click returns with the
    // form open. The focus can be checked only once the window is active, and the test closes the
    // form itself.
    QVERIFY(uitest::waitActive(T_cad_pneu));
    QCOMPARE(QApplication::focusWidget(), T_cad_pneu->Ecodi);
    T_cad_pneu->close();
    QVERIFY(!T_cad_pneu->isVisible());
}

// The supplier and retreader codes are as wide as the company's code mask:
// not stretched across the page, and a code typed in full is not cut.
void TestCadPneu::supplierFieldsAsWideAsTheirMask()
{
    for (const QString& mask : {letterMask, digitMask}) {
        mascara_fornecedor = mask;
        // The field widths depend on the mask read on activation, so each mask gets a newly opened
        // form.
        QVERIFY(m_open.reopen());
        m_open.form->PageControl1->setCurrentWidget(m_open.form->TabSheet2);
        // Lets pending layout events run, as the widths measured below aren't settled until then.
        QCoreApplication::processEvents();
        for (ui::MaskEdit* field : {m_open.form->forn, m_open.form->recap}) {
            const int length = field->maxLength();
            QVERIFY2(length <= 7, qPrintable(mask));
            // The lower bound: the field must be wide enough to show the longest texts of its
            // length without cutting them.
            for (const QString& text : testing::longestTexts(length))
                QVERIFY2(!testing::cutsText(field, text), qPrintable(field->objectName() + ": " + text));
            const QFontMetrics metrics = field->fontMetrics();
            // The upper bound: as many capital W as the mask allows, plus two average characters
            // and 12 pixels. A field stretched across the page would go past it.
            QVERIFY2(field->width() <= metrics.horizontalAdvance(QString(length, QLatin1Char('W'))) +
                                           2 * metrics.averageCharWidth() + 12,
                     qPrintable(QStringLiteral("%1: %2 px").arg(field->objectName()).arg(field->width())));
        }
    }
}

QTEST_MAIN(TestCadPneu)
#include "tst_cad_pneu.moc"
