/*
 * Drives the tyre lookup form TT_con_pneu through its widgets and checks which tyre numbers its
 * grid lists, against a database refilled before every test. A test sets the global letter
 * origem_consulta through open(), which decides the starting condition and whether the user may
 * change it, then clicks or types and reads column P_NF back. The last two tests go through the
 * register form TT_cad_pneu instead, to see what a chosen row hands back to its caller. The form
 * reads shared globals, so the letter and codigo_empresa have to be set before it opens.
 */
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "main/Forms.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/QueryGrid.h"
#include "registers/Cad_pneu.h"
#include "registers/Con_pneu.h"
#include "controls/RadioGroup.h"
#include "tests/registers_pneu/RegistersTesting.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using db::Fixed;

using testing::clearAndEnter;
using tyretest::column;

namespace {

// Background expected on the title of the column the grid is sorted by; sortByTitle() also checks
// that the previous column loses it.
const QColor sortColor(193, 198, 238);

} // namespace

// Qt Test finds the private slots by name: initTestCase() and cleanupTestCase() run once, while
// init() and cleanup() surround every test and every row of a _data() table. A row therefore never
// sees changes made by the one before it.
class TestConPneu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void callerLetterChoosesTheCondition_data();
    void callerLetterChoosesTheCondition();
    void onlyTheCurrentCompanyAndCompleteTyres();
    void subConditionBoxes();
    void conditionClickRefreshes();
    void ranges_data();
    void ranges();
    void sortByTitle();
    void emptyListDisablesOk();
    void detailsFollowTheSelectedRow();
    void menuOnlyBrowses();
    void registerGetsTheChosenTyre();

private:
    void open(const QString& letter);

    // Declaration order matters: m_program is built from a reference to m_tdb, so the database has
    // to be constructed first and destroyed last.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    testing::OpenForm<TT_con_pneu> m_open;
};

void TestConPneu::initTestCase()
{
    PNEUS_START_PROGRAM(m_program);
    MenuPrinc->todas_as_empresas->addItems(
        {QStringLiteral("001 EMPRESA DE TESTE LTDA"), QStringLiteral("002 TRANSPORTES SEGUNDA LTDA")});
    registerOnDemandForms();
}

void TestConPneu::cleanupTestCase()
{
    m_program.stop();
}

// Tyres of company 001 in every condition, with sub-conditions 1 and 3 in
// stock, and two that must never be listed.
void TestConPneu::init()
{
    m_tdb.clear();
    testing::Company c;
    // The position in this list gives the code: index 0 is sub-condition 1 and index 2 is
    // sub-condition 3. An empty name marks a code as not in use, which is why the form shows no
    // box for 2.
    c.subConditions = {
        QStringLiteral("NOVO"), QString(), QStringLiteral("RECAPADO"), QString(), QString(), QString()};
    testing::addCompany(m_tdb.db(), c);
    tyretest::addMasterData(m_tdb.db());
    auto tyre = [&](const char* number, const char* condition, const char* sub, const char* brand,
                    const char* size) {
        // The day is derived from the number and kept within 1 to 28, so it is valid in any month.
        // For 0000110, 110 % 28 is 26, plus 1 gives 27 January 2025, the date sortByTitle() reads
        // back.
        testing::addTyre(m_tdb.db(),
                         {.number = QLatin1String(number),
                          .brand = QLatin1String(brand),
                          .purchaseDate = QDate(2025, 1, QString::fromLatin1(number).toInt() % 28 + 1),
                          .condition = QLatin1String(condition),
                          .vehicle = QStringLiteral("1001"),
                          .position = QStringLiteral("DE"),
                          .totalKm = Fixed::parse(QStringLiteral("1234.56")),
                          .lifeKm = Fixed::fromInt(500),
                          .swapKm = Fixed::fromInt(25),
                          .subCondition = QLatin1String(sub),
                          .size = QLatin1String(size)});
    };
    // The four stock tyres pair two brands with two sizes in every combination, so each brand or
    // size bound in ranges_data() keeps exactly two of them. Changing one of these rows changes
    // the expected lists of most tests.
    tyre("0000100", "0", "1", "001", "02");
    tyre("0000110", "0", "3", "002", "01");
    tyre("0000120", "0", "2", "001", "01");
    tyre("0000130", "0", "3", "002", "02");
    // One tyre for each condition from 1 to 4, all with sub-condition 1, so a list for one of
    // these conditions holds a single known number.
    tyre("0000200", "1", "1", "001", "01");
    tyre("0000300", "2", "1", "002", "01");
    tyre("0000400", "3", "1", "001", "01");
    tyre("0000500", "4", "1", "001", "01");
    // Another company's tyre, and one whose brand is not in the register.
    testing::addTyre(m_tdb.db(), {.company = QStringLiteral("002"), .number = QStringLiteral("0000140")});
    // Apart from company and brand this tyre has the same fixture defaults as 0000140, which is
    // listed as stock for company 002. It is the unknown brand that keeps it out of the stock
    // lists of company 001.
    testing::addTyre(m_tdb.db(), {.number = QStringLiteral("0000150"), .brand = QStringLiteral("999")});
    // Set again for every test because onlyTheCurrentCompanyAndCompleteTyres() switches this
    // global to 002.
    codigo_empresa = QStringLiteral("001");
    // The caller's letter is set before the lookup opens.
    m_open.watchDialogs();
}

void TestConPneu::cleanup()
{
    // Qt Test calls this even after a failed check, so a form left open by one test does not reach
    // the next.
    QVERIFY(m_open.close());
}

// Leaves the form in m_open.form. Tests take their references to it after this call, since
// reopening may replace the form.
void TestConPneu::open(const QString& letter)
{
    origem_consulta = letter;
    QVERIFY(m_open.reopen());
}

void TestConPneu::callerLetterChoosesTheCondition_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("condition");
    QTest::addColumn<bool>("free");
    QTest::addColumn<QStringList>("numbers");

    // Sub-condition 2 is not in use, so no ticked box lists 0000120.
    const QStringList stock = {"0000100", "0000110", "0000130"};
    QTest::newRow("register") << "A" << 0 << true << stock;
    QTest::newRow("life audit") << "B" << 0 << true << stock;
    QTest::newRow("retreader return") << "C" << 2 << false << QStringList{"0000300"};
    QTest::newRow("swap entry") << "E" << 0 << false << stock;
    QTest::newRow("dispatch") << "F" << 0 << false << stock;
    QTest::newRow("scrap and sale") << "G" << 0 << false << stock;
    QTest::newRow("requisition") << "H" << 0 << false << stock;
    QTest::newRow("critical change") << "I" << 0 << true << stock;
    QTest::newRow("tread depths") << "J" << 1 << false << QStringList{"0000200"};
    QTest::newRow("menu") << "Z" << 0 << true << stock;
    // A letter with no case of its own still gets the stock list, but with the condition locked.
    QTest::newRow("unknown letter") << "X" << 0 << false << stock;
}

void TestConPneu::callerLetterChoosesTheCondition()
{
    QFETCH(QString, letter);
    QFETCH(int, condition);
    QFETCH(bool, free);
    QFETCH(QStringList, numbers);
    open(letter);
    QCOMPARE(m_open.form->windowTitle(), QStringLiteral("Consulta do Cadastro de Pneus"));
    QCOMPARE(m_open.form->cond->itemIndex(), condition);
    QCOMPARE(m_open.form->cond->isEnabled(), free);
    // Sub-conditions apply to stock only, so their group is shown for condition 0 and hidden for
    // the others.
    QCOMPARE(m_open.form->cond2->isVisible(), condition == 0);
    QCOMPARE(column(m_open.form->DBGrid1, "P_NF"), numbers);
}

void TestConPneu::onlyTheCurrentCompanyAndCompleteTyres()
{
    codigo_empresa = QStringLiteral("002");
    open(QStringLiteral("Z"));
    QCOMPARE(column(m_open.form->DBGrid1, "P_NF"), QStringList{"0000140"});
}

void TestConPneu::subConditionBoxes()
{
    open(QStringLiteral("A"));
    TT_con_pneu& l = *m_open.form;
    // The boxes in use are shown ticked with their captions; the others hidden.
    for (int i = 0; i < 6; ++i) {
        // Box i stands for sub-condition i + 1, so the boxes at 0 and 2 belong to codes 1 and 3.
        QCOMPARE(l.sc[i]->isVisible(), i == 0 || i == 2);
        QCOMPARE(l.sc[i]->isChecked(), i == 0 || i == 2);
    }
    QCOMPARE(l.sc[2]->text(), QStringLiteral("RECAPADO"));
    // Both ticked: sub-conditions 1 and 3, not the 2 no box is shown for.
    QCOMPARE(column(l.DBGrid1, "P_NF"), (QStringList{"0000100", "0000110", "0000130"}));
    QTest::mouseClick(l.sc[0], Qt::LeftButton);
    QCOMPARE(column(l.DBGrid1, "P_NF"), (QStringList{"0000110", "0000130"}));
    // None ticked: the sub-condition is not tested.
    QTest::mouseClick(l.sc[2], Qt::LeftButton);
    // With no box ticked 0000120 appears as well, although its sub-condition 2 has no box.
    QCOMPARE(column(l.DBGrid1, "P_NF"), (QStringList{"0000100", "0000110", "0000120", "0000130"}));
}

void TestConPneu::conditionClickRefreshes()
{
    open(QStringLiteral("A"));
    TT_con_pneu& l = *m_open.form;
    QTest::mouseClick(l.sc[0], Qt::LeftButton);
    QTest::mouseClick(l.cond->item(1), Qt::LeftButton);
    QVERIFY(!l.cond2->isVisible());
    // 0000200 has sub-condition 1, whose box was just unticked, and is still listed: the boxes do
    // not filter conditions other than stock.
    QCOMPARE(column(l.DBGrid1, "P_NF"), QStringList{"0000200"});
    QTest::mouseClick(l.cond->item(3), Qt::LeftButton);
    QCOMPARE(column(l.DBGrid1, "P_NF"), QStringList{"0000400"});
    QTest::mouseClick(l.cond->item(0), Qt::LeftButton);
    QVERIFY(l.cond2->isVisible());
    // The box unticked at the start keeps its state while the group is hidden, so 0000100 stays
    // out on the return to stock.
    QCOMPARE(column(l.DBGrid1, "P_NF"), (QStringList{"0000110", "0000130"}));
}

void TestConPneu::ranges_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("numbers");

    // Each row fills one end of one range and leaves the others alone. Bounds are inclusive, and
    // the typed value is padded with zeros to the width of its code: 120 becomes 0000120 and 2
    // becomes 002 for a brand or 02 for a size.
    QTest::newRow("first tyre") << "pne1"
                                << "120"
                                << "0000120" << QStringList{"0000120", "0000130"};
    QTest::newRow("last tyre") << "pne2"
                               << "110"
                               << "0000110" << QStringList{"0000100", "0000110"};
    QTest::newRow("first brand") << "mar1"
                                 << "2"
                                 << "002" << QStringList{"0000110", "0000130"};
    QTest::newRow("last brand") << "mar2"
                                << "1"
                                << "001" << QStringList{"0000100", "0000120"};
    QTest::newRow("first size") << "med1"
                                << "2"
                                << "02" << QStringList{"0000100", "0000130"};
    QTest::newRow("last size") << "med2"
                               << "1"
                               << "01" << QStringList{"0000110", "0000120"};
    // No tyre in init() sets a model or rubber, so all four share the fixture's values; these rows
    // can only expect all of them or none.
    QTest::newRow("first model") << "mod1"
                                 << "2"
                                 << "02" << QStringList();
    QTest::newRow("last model") << "mod2"
                                << "1"
                                << "01" << QStringList{"0000100", "0000110", "0000120", "0000130"};
    QTest::newRow("first rubber") << "bor1"
                                  << "1"
                                  << "01" << QStringList{"0000100", "0000110", "0000120", "0000130"};
    QTest::newRow("last rubber") << "bor2"
                                 << "0"
                                 << "00" << QStringList();
}

void TestConPneu::ranges()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, numbers);
    open(QStringLiteral("A"));
    // Unticking every box brings 0000120 into the list, so the bounds work on all four stock
    // tyres.
    for (QCheckBox* box : m_open.form->sc)
        box->setChecked(false);
    // The field name from the table is the widget's object name; findChild() returns null if none
    // matches.
    auto* edit = m_open.form->findChild<TTextEdit*>(field);
    QVERIFY(edit);
    clearAndEnter(edit, typed);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(column(m_open.form->DBGrid1, "P_NF"), numbers);
}

void TestConPneu::sortByTitle()
{
    open(QStringLiteral("A"));
    TT_con_pneu& l = *m_open.form;
    QCOMPARE(l.DBGrid1->titles()->sectionColor(0), sortColor);
    QCOMPARE(l.DBGrid1->title(4), QStringLiteral("MEDIDA"));
    // Emitting the signal runs the sort without working out where the title lies on screen.
    // 0000110 has size 01 and comes first; 0000100 and 0000130 share 02 and stay in number order.
    emit l.DBGrid1->titleClicked(4);
    QCOMPARE(column(l.DBGrid1, "P_NF"), (QStringList{"0000110", "0000100", "0000130"}));
    QCOMPARE(l.DBGrid1->titles()->sectionColor(4), sortColor);
    QVERIFY(l.DBGrid1->titles()->sectionColor(0) != sortColor);
    emit l.DBGrid1->titleClicked(3); // DESCRIÇÃO: by brand name
    // By name MICHELIN (002) precedes PIRELLI (001), the reverse of the order by brand code, so
    // this tells the two sorts apart.
    QCOMPARE(column(l.DBGrid1, "P_NF"), (QStringList{"0000110", "0000130", "0000100"}));
    QCOMPARE(l.DBGrid1->cellText(0, 3).trimmed(), QStringLiteral("MICHELIN"));
    QCOMPARE(l.DBGrid1->title(8), QStringLiteral("COMPRA"));
    QCOMPARE(l.DBGrid1->cellText(0, 8), QStringLiteral("27/01/2025"));
}

void TestConPneu::emptyListDisablesOk()
{
    open(QStringLiteral("A"));
    QVERIFY(m_open.form->BitBtn1->isEnabled());
    // The bound lies above every number in the fixture, so no row is left to choose.
    clearAndEnter(m_open.form->pne1, QStringLiteral("9000000"));
    QCOMPARE(m_open.form->DBGrid1->rowCount(), 0);
    QVERIFY(!m_open.form->BitBtn1->isEnabled());
}

void TestConPneu::detailsFollowTheSelectedRow()
{
    open(QStringLiteral("A"));
    TT_con_pneu& l = *m_open.form;
    QVERIFY(!l.mostrar->isVisible());
    QTest::mouseClick(l.detalhes, Qt::LeftButton);
    QVERIFY(l.mostrar->isVisible());
    // The list opens in number order, so row 1 is 0000110, of brand 002, and row 0 is 0000100, of
    // brand 001.
    l.DBGrid1->setCurrentRow(1);
    QCOMPARE(l.detail(QStringLiteral("M_FA")), QStringLiteral("MICHELIN"));
    QCOMPARE(l.detail(QStringLiteral("ME_DES")), QStringLiteral("275/80 R22.5"));
    QCOMPARE(l.detail(QStringLiteral("MO_DES")), QStringLiteral("XZE"));
    QCOMPARE(l.detail(QStringLiteral("D_BO")), QStringLiteral("BORRACHA A"));
    QCOMPARE(l.detail(QStringLiteral("P_CA")), QStringLiteral("1001"));
    // The 1234.56 stored by init() is shown with one decimal and a thousands comma, hence 1,234.6.
    QCOMPARE(l.detail(QStringLiteral("P_KM")), QStringLiteral("1,234.6"));
    QCOMPARE(l.detail(QStringLiteral("P_RO")), QStringLiteral("500.0"));
    l.DBGrid1->setCurrentRow(0);
    QCOMPARE(l.detail(QStringLiteral("M_FA")), QStringLiteral("PIRELLI"));
    QTest::mouseClick(l.detalhes, Qt::LeftButton);
    QVERIFY(!l.mostrar->isVisible());
}

void TestConPneu::menuOnlyBrowses()
{
    // The register calls the lookup, with the test's dialogs.
    testing::OpenForm<TT_cad_pneu> tyreRegister;
    QVERIFY(m_open.close());
    QVERIFY(tyreRegister.open());
    TT_cad_pneu& caller = *tyreRegister.form;
    origem_consulta = QStringLiteral("Z");
    // The handler has to be in place before openOnDemandForm(), which returns only once the lookup
    // has closed.
    uitest::whenModal([](QWidget* modal) {
        auto* lookup = qobject_cast<TT_con_pneu*>(modal);
        QVERIFY(lookup);
        QVERIFY(lookup->cond->isEnabled());
        QTest::mouseClick(lookup->BitBtn1, Qt::LeftButton);
    });
    openOnDemandForm(QStringLiteral("T_con_pneu"), &caller);
    QVERIFY(!T_con_pneu);
    // Confirming under letter Z closes the lookup without passing the selected tyre to the
    // register.
    QVERIFY(caller.Ecodi->text().isEmpty());
    QVERIFY(tyreRegister.close());
}

void TestConPneu::registerGetsTheChosenTyre()
{
    // The register calls the lookup, with the test's dialogs.
    testing::OpenForm<TT_cad_pneu> tyreRegister;
    QVERIFY(m_open.close());
    QVERIFY(tyreRegister.open());
    TT_cad_pneu& caller = *tyreRegister.form;
    // Arranged before the click, because the click opens the lookup. Row 1 of the stock list is
    // 0000110, the number expected in Ecodi below.
    tyretest::acceptWhenOpen(1);
    QTest::mouseClick(caller.BitBtn2, Qt::LeftButton);
    QCOMPARE(origem_consulta.str(), QStringLiteral("A"));
    QCOMPARE(caller.Ecodi->text(), QStringLiteral("0000110"));
    QCOMPARE(caller.Emarc->text(), QStringLiteral("002"));
    QCOMPARE(caller.des_mar->text(), QStringLiteral("MICHELIN"));
    QVERIFY(caller.Alterar->isEnabled());
    // Focus may settle only after further events are processed, so this check is retried instead
    // of made once.
    QTRY_COMPARE(QApplication::focusWidget(), caller.serie);
    QVERIFY(tyreRegister.close());
}

// Supplies main() with the QApplication that widgets need. The moc file is included after it
// because a Q_OBJECT class defined in a .cpp needs its generated code in the same source.
QTEST_MAIN(TestConPneu)
#include "tst_con_pneu.moc"
