/*
 * Drives the supplier, vehicle, employee and chassis lookups against a small, fixed set of rows
 * and checks their lists, their sorting and what they give back to the form that opened them. A
 * test sets the global origem_consulta to a letter before a lookup opens; that letter, with the
 * caller's object names, decides where an accepted row goes. Lookups are either shown directly, to
 * inspect the grid, or opened modally from a caller, with the click that ends them arranged
 * beforehand. The rows and the globals codigo_empresa and mascara_fornecedor are set anew before
 * each test, since a lookup may change the current company.
 */
#include "app/Empresas.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "data/Generator.h"
#include "main/Forms.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/QueryGrid.h"
#include "registers/Cad_pneu.h"
#include "registers/Con_chas.h"
#include "registers/Con_func.h"
#include "registers/Con_veic.h"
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
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using testing::clearAndEnter;
using tyretest::column;

namespace {

// The background a grid title gets once the list is sorted by it; the tests compare the exact
// colour.
const QColor sortColor(193, 198, 238);

// A form of the movements as a lookup sees it: a key field whose exit records
// what it was given and by whom, and the control the focus goes to.
class Caller : public ui::Form
{
public:
    // Nothing but the object names ties this plain form to the entry form it stands for, so name,
    // field and focus must be spelled as the lookup expects them.
    Caller(const char* name, const char* field, const char* focus) : ui::Form(MenuPrinc)
    {
        setObjectName(QLatin1String(name));
        auto* layout = new QVBoxLayout(this);
        key = new TTextEdit(this);
        key->setObjectName(QLatin1String(field));
        key->setTag(1);
        next = new QLineEdit(this);
        next->setObjectName(QLatin1String(focus));
        layout->addWidget(key);
        layout->addWidget(next);
        // The text is copied at the moment of the exit, so the list shows whether the key was
        // already filled when the handler ran. The sender tells an exit raised by the lookup's
        // button from one raised by the field itself.
        onExit(key, [this](QObject* sender) {
            exits << key->text();
            senders << sender;
        });
    }
    // Both controls are children of the form, which deletes them.
    TTextEdit* key;
    QLineEdit* next;
    QStringList exits;
    QList<QObject*> senders;
};

// A caller that, as the entry forms do, puts the focus on its first field
// whenever it becomes active, also when a lookup it opened closes.
class StartingCaller : public Caller
{
public:
    using Caller::Caller;
    void FormActivate() override { key->setFocus(); }
};

// Opens the lookup modally from the caller and accepts the given row.
void acceptRow(ui::Form* caller, const char* variable, const QString& letter, int row)
{
    origem_consulta = letter;
    // Arranged before the opening, because the modal call below returns only after the lookup has
    // closed. Rows count from 0 in the order the lookup lists them.
    tyretest::acceptWhenOpen(row);
    openOnDemandForm(QLatin1String(variable), caller);
}

} // namespace

class TestLookups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void supplierNameFilter_data();
    void supplierNameFilter();
    void supplierSituation();
    void supplierLaterTitlesDoNotSort();
    void supplierReachesTheRegister();
    void supplierNormalised_data();
    void supplierNormalised();

    void vehiclesActiveOfTheCurrentCompany();
    void vehicleRanges();
    void vehicleCompanySwitch();
    void vehicleHandedBack();
    void handedBackFocusOutlivesTheActivation_data();
    void handedBackFocusOutlivesTheActivation();

    void employeesActiveMaintenance();
    void employeeCompanyDoesNotSwitch();
    void employeeHandedBack();

    void chassisOf001();
    void chassisRetornaFocusesTheCaller();

private:
    // Shows a lookup without a caller's modal loop, so that a test can work on its controls
    // directly.
    template <class T> std::unique_ptr<T> show(const QString& letter);

    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    // Made anew for each test at the end of init() and checked in cleanup(), so a dialog left over
    // cannot count for the next test.
    std::unique_ptr<testing::ScriptedDialogs> m_dialogs;
};

void TestLookups::initTestCase()
{
    PNEUS_START_PROGRAM(m_program);
    // The companies are put in by hand, in this order: the tests pick index 1 to reach 002, and
    // the first three characters of an entry are the company's code.
    MenuPrinc->todas_as_empresas->addItems(
        {QStringLiteral("001 EMPRESA DE TESTE LTDA"), QStringLiteral("002 TRANSPORTES SEGUNDA LTDA")});
    // Needed before openOnDemandForm() can turn a name such as "T_con_veic" into a form.
    registerOnDemandForms();
}

void TestLookups::cleanupTestCase()
{
    m_program.stop();
}

void TestLookups::init()
{
    // The rows are built from nothing for each test, so the expected code lists can be complete
    // and exact.
    m_tdb.clear();
    db::Database& db = m_tdb.db();
    testing::addCompany(db);
    testing::addCompany(db,
                        {.code = QStringLiteral("002"), .name = QStringLiteral("TRANSPORTES SEGUNDA LTDA")});
    tyretest::addMasterData(db);
    // Suppliers: F-0001, A-0012 AUTO PECAS, R-0002 RECAPADORA AUTO, 000012 (S).
    testing::addSupplier(db, {.code = QStringLiteral("C-0001"),
                              .name = QStringLiteral("AUTOMOVEIS CANCELADOS"),
                              .tradeName = QStringLiteral("ZZ"),
                              .situation = QStringLiteral("C"),
                              .phone = QStringLiteral("1")});

    // Vehicles: two active of 001, one sold, one of 002, one without a body.
    testing::addVehicle(db, {.code = QStringLiteral("1002"),
                             .plate = QStringLiteral("AAA-0002"),
                             .chassisModel = QStringLiteral("002"),
                             .body = QStringLiteral("002")});
    // The plates run against the codes: 1001 has ZZZ-0001 and 1002 has AAA-0002. Sorting by plate
    // therefore gives 1002, 1001, which cannot be mistaken for the order by code.
    testing::addVehicle(db, {.code = QStringLiteral("1001"), .plate = QStringLiteral("ZZZ-0001")});
    testing::addVehicle(db, {.code = QStringLiteral("1003"), .condition = QStringLiteral("V")});
    testing::addVehicle(db, {.company = QStringLiteral("002"), .code = QStringLiteral("2001")});
    // 1004 belongs to company 001 like 1001 and 1002, yet the lists expected below leave it out.
    data::insertRow(db, QStringLiteral("MANCARRO"),
                    {"001", "1004", "X", "X", "2020", "2020", "A", "001", "009", 1, 0, ""});
    // Chassis model 001 stored under another company too: the vehicle stays listed once.
    data::insertRow(db, QStringLiteral("MANCHASS"), {"002", "001", "OUTRA", "OUTRO", 4});

    // Employees: active maintenance ones of 001 and 002, one inactive, one of another job group.
    data::insertRow(db, QStringLiteral("FOLCONDI"), {"01", 0});
    // The statuses 01 and 02 differ in the second column, 0 against 1; employee 000124 has status
    // 02 and must not be listed.
    data::insertRow(db, QStringLiteral("FOLCONDI"), {"02", 1});
    data::insertRow(db, QStringLiteral("FOLFUNCA"), {"0001", "BORRACHEIRO", 4});
    // The two jobs differ in the last column, 4 against 3. Employee 000125 is kept out of the list
    // by this job alone, as its status is the same as that of the listed ones.
    data::insertRow(db, QStringLiteral("FOLFUNCA"), {"0002", "MOTORISTA", 3});
    const auto employee = [&](const char* company, const char* code, const char* name, const char* status,
                              const char* job) {
        data::insertRow(db, QStringLiteral("FREFUNCI"), {company, code, name, "APELIDO", status, job});
    };
    // Codes and names sort differently: by code 000050 ZECA comes first, by name 000123 JOAO does.
    // A click on the name title therefore shows in the order of the rows.
    employee("001", "000123", "JOAO", "01", "0001");
    employee("001", "000050", "ZECA", "01", "0001");
    employee("001", "000124", "AFASTADO", "02", "0001");
    employee("001", "000125", "MOTORISTA", "01", "0002");
    employee("002", "000900", "PEDRO", "01", "0001");

    // Set again for each test because the vehicle lookup can leave 002 here, as
    // vehicleCompanySwitch() shows.
    codigo_empresa = QStringLiteral("001");
    mascara_fornecedor = QStringLiteral(">c-9999;1; ");
    m_dialogs = std::make_unique<testing::ScriptedDialogs>();
}

void TestLookups::cleanup()
{
    // Read before the reset destroys the object, and verified last: a failing QVERIFY returns at
    // once and would otherwise leave the old dialogs in place.
    const bool allShown = m_dialogs->allShown();
    m_dialogs.reset();
    QVERIFY(allShown);
}

template <class T> std::unique_ptr<T> TestLookups::show(const QString& letter)
{
    // The letter is in place before the form is built, so the lookup finds it whenever it reads
    // it.
    origem_consulta = letter;
    // MenuPrinc is the parent, but the unique_ptr deletes the form first; Qt then takes it off the
    // parent's list of children, so it is not deleted twice.
    auto form = std::make_unique<T>(MenuPrinc);
    // QVERIFY cannot be used in a function that returns a value, so a lookup that did not become
    // active is reported as a warning and the test goes on.
    if (!uitest::showActive(*form))
        qWarning("lookup not active");
    return form;
}

void TestLookups::supplierNameFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("anywhere");
    QTest::addColumn<QStringList>("codes");

    // In the order by code the digits come before the letters, which puts 000012 first.
    QTest::newRow("nothing typed") << "" << false
                                   << QStringList{"000012", "A-0012", "C-0001", "F-0001", "R-0002"};
    QTest::newRow("begins with") << "AUTO" << false << QStringList{"A-0012", "C-0001"};
    // RECAPADORA AUTO holds the text but does not begin with it, so R-0002 is the row that tells
    // the two ways of searching apart. C-0001 matches both ways through its name AUTOMOVEIS
    // CANCELADOS.
    QTest::newRow("anywhere") << "AUTO" << true << QStringList{"A-0012", "C-0001", "R-0002"};
    QTest::newRow("typed in lower case") << "recap" << false << QStringList{"R-0002"};
}

void TestLookups::supplierNameFilter()
{
    QFETCH(QString, typed);
    QFETCH(bool, anywhere);
    QFETCH(QStringList, codes);
    auto l = show<TT_fornec2>(QStringLiteral("Z"));
    QCOMPARE(l->windowTitle(), QStringLiteral("Consulta de Fornecedores"));
    QCOMPARE(l->si->currentText(), QStringLiteral("<todos>"));
    if (anywhere)
        QTest::mouseClick(l->busca2, Qt::LeftButton);
    l->razao->setFocus();
    QTest::keyClicks(l->razao, typed);
    // The field turns what is typed into capitals, so "recap" reads RECAP and finds RECAPADORA
    // AUTO.
    QCOMPARE(l->razao->text(), typed.toUpper());
    // No key or button confirms the text: the list must follow the typing itself.
    QCOMPARE(column(l->DBGrid1, "F_CO"), codes);
}

void TestLookups::supplierSituation()
{
    auto l = show<TT_fornec2>(QStringLiteral("Z"));
    // The situation narrows the list as soon as the index changes. Index 1 leaves the cancelled
    // supplier and index 3 leaves 000012, whose name does not begin with AUTO; with that text
    // typed as well, the list is empty.
    l->si->setCurrentIndex(1);
    QCOMPARE(column(l->DBGrid1, "F_CO"), QStringList{"C-0001"});
    l->si->setCurrentIndex(3);
    QCOMPARE(column(l->DBGrid1, "F_CO"), QStringList{"000012"});
    QTest::keyClicks(l->razao, QStringLiteral("AUTO"));
    QCOMPARE(column(l->DBGrid1, "F_CO"), QStringList());
    l->si->setCurrentIndex(2);
    QCOMPARE(column(l->DBGrid1, "F_CO"), QStringList{"A-0012"});
    // Coming back, the situation is "<todos>" again.
    l->reactivate();
    QCOMPARE(l->si->currentText(), QStringLiteral("<todos>"));
    // The typed AUTO survives the return while the situation does not, so the cancelled C-0001 is
    // back beside A-0012 and the other suppliers stay out.
    QCOMPARE(column(l->DBGrid1, "F_CO"), (QStringList{"A-0012", "C-0001"}));
}

void TestLookups::supplierLaterTitlesDoNotSort()
{
    auto l = show<TT_fornec2>(QStringLiteral("Z"));
    emit l->DBGrid1->titleClicked(1);
    // By name, AUTO PECAS comes before AUTOMOVEIS CANCELADOS because the blank sorts before the M;
    // 000012 moves from first place to fourth.
    const QStringList byName = {"A-0012", "C-0001", "F-0001", "000012", "R-0002"};
    QCOMPARE(column(l->DBGrid1, "F_CO"), byName);
    QCOMPARE(l->DBGrid1->titles()->sectionColor(1), sortColor);
    // A click on this title must change neither the order nor the coloured title, so the sort by
    // name has to be still in force afterwards.
    emit l->DBGrid1->titleClicked(4); // TELEFONE
    QCOMPARE(column(l->DBGrid1, "F_CO"), byName);
    QCOMPARE(l->DBGrid1->titles()->sectionColor(1), sortColor);
    QVERIFY(l->DBGrid1->titles()->sectionColor(4) != sortColor);
}

void TestLookups::supplierReachesTheRegister()
{
    // Uses the real register instead of a Caller, so the button, the letter it sets and the filled
    // fields are tested together.
    TT_cad_pneu form(MenuPrinc);
    QVERIFY(uitest::showActive(form));
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    // Row 1 of the order by code is A-0012, after 000012. It is arranged before the click because
    // the click opens the lookup modally.
    tyretest::acceptWhenOpen(1);
    QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);
    QCOMPARE(origem_consulta.str(), QStringLiteral("A"));
    QCOMPARE(form.forn->text(), QStringLiteral("A-0012"));
    QCOMPARE(form.des_for->text(), QStringLiteral("AUTO PECAS"));
    // The focus may settle only once events have been processed, so the check is repeated until it
    // holds or times out.
    QTRY_COMPARE(QApplication::focusWidget(), form.dtcomp);

    // Letter E on the same form and the same lookup fills the retreader; the supplier chosen under
    // letter A has to stay. Row 4 is R-0002, the last by code.
    acceptRow(&form, "T_fornec2", QStringLiteral("E"), 4);
    QCOMPARE(form.recap->text(), QStringLiteral("R-0002"));
    QCOMPARE(form.des_recap->text(), QStringLiteral("RECAPADORA AUTO"));
    QCOMPARE(form.forn->text(), QStringLiteral("A-0012"));
}

void TestLookups::supplierNormalised_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("normalised");

    // The digits after the dash are filled up with zeros to four places: "A-12  " becomes
    // "A-0012".
    QTest::newRow("letter mask") << ">c-9999;1; "
                                 << "A-12  "
                                 << "A-0012";
    QTest::newRow("letter mask, full") << ">c-9999;1; "
                                       << "R-0002"
                                       << "R-0002";
    // A code with nothing typed in it comes back as it is, blanks included, and is not filled with
    // zeros.
    QTest::newRow("letter mask, blank") << ">c-9999;1; "
                                        << " -    "
                                        << " -    ";
    QTest::newRow("digit mask") << "999999;1; "
                                << "12    "
                                << "000012";
    QTest::newRow("digit mask, blank") << "999999;1; "
                                       << "      "
                                       << "      ";
    // With a mask that is neither of the two above, here an empty one, the code is returned
    // unchanged.
    QTest::newRow("other mask") << ""
                                << "12"
                                << "12";
}

void TestLookups::supplierNormalised()
{
    QFETCH(QString, mask);
    QFETCH(QString, code);
    QFETCH(QString, normalised);
    QCOMPARE(registers::normalizeSupplier(code, mask), normalised);
}

void TestLookups::vehiclesActiveOfTheCurrentCompany()
{
    auto l = show<TT_con_veic>(QStringLiteral("Z"));
    QCOMPARE(l->windowTitle(), QStringLiteral("Consulta de Veículos"));
    QCOMPARE(l->todas_as_empresas->currentText().left(3), QStringLiteral("001"));
    // Of the five vehicles stored, two remain: the sold 1003, the 2001 of company 002 and 1004 are
    // missing. 1001 appears once although its chassis code is stored under two companies.
    QCOMPARE(column(l->DBGrid1, "C_COD"), (QStringList{"1001", "1002"}));
    QCOMPARE(l->DBGrid1->cellText(0, 7).trimmed(), QStringLiteral("VELTRAK"));
    emit l->DBGrid1->titleClicked(1); // PLACA
    QCOMPARE(column(l->DBGrid1, "C_COD"), (QStringList{"1002", "1001"}));
    QCOMPARE(l->DBGrid1->titles()->sectionColor(1), sortColor);
    // Here a late title does take the sort colour, unlike the telephone title of the supplier
    // lookup; the two rows must survive the new order.
    emit l->DBGrid1->titleClicked(8);
    QCOMPARE(l->DBGrid1->rowCount(), 2);
    QCOMPARE(l->DBGrid1->titles()->sectionColor(8), sortColor);
}

void TestLookups::vehicleRanges()
{
    auto l = show<TT_con_veic>(QStringLiteral("Z"));
    // The typed 2 is filled up to 002 on leaving the field. As the lower limit of the chassis it
    // keeps 1002, which has model 002, and drops 1001.
    clearAndEnter(l->cha1, QStringLiteral("2"));
    QCOMPARE(l->cha1->text(), QStringLiteral("002"));
    QCOMPARE(column(l->DBGrid1, "C_COD"), QStringList{"1002"});
    // The chassis limit has to go first: together with the body limit set next it would shut out
    // both vehicles, 1001 by its chassis and 1002 by its body.
    clearAndEnter(l->cha1, QString());
    clearAndEnter(l->car2, QStringLiteral("1"));
    QCOMPARE(column(l->DBGrid1, "C_COD"), QStringList{"1001"});
    // Coming back clears the ranges.
    l->reactivate();
    QVERIFY(l->car2->text().isEmpty());
    QCOMPARE(column(l->DBGrid1, "C_COD"), (QStringList{"1001", "1002"}));
}

void TestLookups::vehicleCompanySwitch()
{
    auto l = show<TT_con_veic>(QStringLiteral("Z"));
    l->todas_as_empresas->setCurrentIndex(1);
    // QComboBox sends activated() for a choice by the user, not for setCurrentIndex(), so the test
    // sends it itself.
    emit l->todas_as_empresas->activated(1);
    // The choice in the vehicle lookup changes the company of the whole program, not just the
    // list.
    QCOMPARE(codigo_empresa.str(), QStringLiteral("002"));
    QCOMPARE(column(l->DBGrid1, "C_COD"), QStringList{"2001"});
}

void TestLookups::vehicleHandedBack()
{
    Caller caller("T_dig_km", "k_ca", "k_km");
    QVERIFY(uitest::showActive(caller));
    // Row 1 is 1002, the second of the two vehicles listed by code.
    acceptRow(&caller, "T_con_veic", QStringLiteral("B"), 1);
    QCOMPARE(caller.key->text().trimmed(), QStringLiteral("1002"));
    QCOMPARE(caller.exits.size(), 1);
    // The exit is run on behalf of the lookup's BitBtn1, so a handler that looks at its sender
    // sees that button and not the key field.
    QCOMPARE(caller.senders.first()->objectName(), QStringLiteral("BitBtn1"));
    QTRY_COMPARE(QApplication::focusWidget(), caller.next);
    // Another letter's caller gets nothing.
    acceptRow(&caller, "T_con_veic", QStringLiteral("C"), 0);
    QCOMPARE(caller.exits.size(), 1);
}

void TestLookups::handedBackFocusOutlivesTheActivation_data()
{
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("next");
    QTest::newRow("retreader of the dispatch") << "T_fornec2"
                                               << "D"
                                               << "T_dig_said"
                                               << "D_FOR"
                                               << "c_pne";
    QTest::newRow("supplier of the tyre register") << "T_fornec2"
                                                   << "A"
                                                   << "T_cad_pneu"
                                                   << "forn"
                                                   << "dtcomp";
    QTest::newRow("vehicle of the km entry") << "T_con_veic"
                                             << "B"
                                             << "T_dig_km"
                                             << "k_ca"
                                             << "k_km";
}

// The caller's activation runs when the lookup closes; the field after the
// one filled keeps the focus all the same.
void TestLookups::handedBackFocusOutlivesTheActivation()
{
    QFETCH(QString, lookup);
    QFETCH(QString, letter);
    QFETCH(QString, caller);
    QFETCH(QString, field);
    QFETCH(QString, next);
    // The byte arrays made here live to the end of the declaration, which is long enough: the
    // constructor copies the names into the object names.
    StartingCaller form(caller.toLatin1().constData(), field.toLatin1().constData(),
                        next.toLatin1().constData());
    QVERIFY(uitest::showActive(form));
    // The first field must really hold the focus before the lookup opens, otherwise the last check
    // would not prove that it moved on.
    QTRY_COMPARE(QApplication::focusWidget(), form.key);
    // Row 1 exists in both lookups used by the data rows: A-0012 among the suppliers and 1002
    // among the vehicles.
    acceptRow(&form, lookup.toLatin1().constData(), letter, 1);
    QCOMPARE(form.exits.size(), 1);
    QTRY_COMPARE(QApplication::focusWidget(), form.next);
}

void TestLookups::employeesActiveMaintenance()
{
    auto l = show<TT_con_func>(QStringLiteral("Z"));
    QCOMPARE(l->windowTitle(), QStringLiteral("Consulta de Funcionários"));
    // Three of the five employees drop out: 000124 by status, 000125 by job and 000900 by company.
    QCOMPARE(column(l->DBGrid1, "F_COD"), (QStringList{"000050", "000123"}));
    emit l->DBGrid1->titleClicked(1);
    QCOMPARE(column(l->DBGrid1, "F_NOM"), (QStringList{"JOAO", "ZECA"}));
    QCOMPARE(l->DBGrid1->cellText(0, 3).trimmed(), QStringLiteral("BORRACHEIRO"));
}

void TestLookups::employeeCompanyDoesNotSwitch()
{
    auto l = show<TT_con_func>(QStringLiteral("Z"));
    QCOMPARE(l->todas_as_empresas->currentText().left(3), QStringLiteral("001"));
    l->todas_as_empresas->setCurrentIndex(1);
    emit l->todas_as_empresas->activated(1);
    QCOMPARE(column(l->DBGrid1, "F_COD"), QStringList{"000900"});
    // Unlike the vehicle lookup, this one changes its own list to 002 and leaves the program in
    // company 001.
    QCOMPARE(codigo_empresa.str(), QStringLiteral("001"));
}

void TestLookups::employeeHandedBack()
{
    Caller caller("T_cad_req", "sol", "car");
    QVERIFY(uitest::showActive(caller));
    // Row 1 by code is 000123, after 000050.
    acceptRow(&caller, "T_con_func", QStringLiteral("B"), 1);
    QCOMPARE(caller.key->text(), QStringLiteral("000123"));
    QCOMPARE(caller.senders.value(0)->objectName(), QStringLiteral("BitBtn1"));
}

void TestLookups::chassisOf001()
{
    auto l = show<TT_con_chas>(QStringLiteral("A"));
    QCOMPARE(l->windowTitle(), QStringLiteral("Consulta de Chassis"));
    QCOMPARE(column(l->DBGrid1, "C_CO"), (QStringList{"001", "002"}));
    // Both rows show VELTRAK; the OUTRA stored for model 001 under company 002 must not appear or
    // double the row.
    QCOMPARE(column(l->DBGrid1, "C_MA"), (QStringList{"VELTRAK", "VELTRAK"}));
    emit l->DBGrid1->titleClicked(3);
    QCOMPARE(l->DBGrid1->titles()->sectionColor(3), sortColor);
}

void TestLookups::chassisRetornaFocusesTheCaller()
{
    Caller caller("T_cad_ass", "cod", "outro");
    QVERIFY(uitest::showActive(caller));
    // The user had moved on from the code.
    caller.next->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), caller.next);
    // Moving the focus from the code to the next field may have recorded an exit of its own; the
    // list is emptied so that a later entry can come only from the lookup.
    caller.exits.clear();
    origem_consulta = QStringLiteral("A");
    // Arranged before the opening for the same reason as in acceptRow(). The cast holds because
    // T_con_chas is the form opened next.
    uitest::whenModal(
        [](QWidget* modal) { QTest::mouseClick(static_cast<TT_con_chas*>(modal)->BitBtn2, Qt::LeftButton); });
    openOnDemandForm(QStringLiteral("T_con_chas"), &caller);
    // Leaving through BitBtn2 hands nothing over, so no exit may run; the focus alone goes back to
    // the code.
    QVERIFY(caller.exits.isEmpty());
    QTRY_COMPARE(QApplication::focusWidget(), caller.key);
}

QTEST_MAIN(TestLookups)
#include "tst_lookups.moc"
