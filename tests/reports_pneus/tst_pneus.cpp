/*
 * Drives the tyre report through its form and checks both outputs: the text work file and the
 * laid-out pages, most cases against golden files. Each test gets its own run of m_case, fills the
 * database through addFleet or with its own rows, opens the form, and only then sets fields,
 * because activation resets some of them. Clicks that start a run block while a modal window is
 * up, so the handler for a preview or a dialog is set up before the click. The global
 * opcao_retorno_livre lies outside m_case and is cleared around every test.
 */
#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "main/Forms.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Layout.h"
#include "platform/bands/PreviewWindow.h"
#include "platform/ui/MaskEdit.h"
#include "reports/pneus/Pne_pneus.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/PageChecks.h"
#include "tests/support/ReadFault.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using reports::PneusLayout;
using reports::PneusParameters;

namespace {

// The form with its snapshot of the parameters reachable, as its runs take it.
class Form : public Tpne_pneus
{
public:
    using Tpne_pneus::parameters;
    using Tpne_pneus::Tpne_pneus;
};

// What a case sets on the form before the run.
using Setting = std::function<void(Form&)>;

// Leaves just the listed boxes of filters.c checked, whatever activation had checked before. In
// the cases below 0 goes with Estoque, 1 with Carro and 3 with Sucata. setChecked does not emit
// clicked, so a test that needs the click handlers uses QTest::mouseClick instead.
void only(Form& f, std::initializer_list<int> boxes)
{
    for (QCheckBox* box : f.filters.c)
        box->setChecked(false);
    for (int i : boxes)
        f.filters.c[size_t(i)]->setChecked(true);
}

// Runs action on the preview window once it is the active modal window,
// unless the returned flag is cleared first.
void lookForPreview(const std::shared_ptr<bool>& armed,
                    const std::function<void(bands::PreviewWindow*)>& action, int left)
{
    // The timer fires inside the event loop of the modal window, while the caller is still blocked
    // in its click. The captures are copies because this function has returned by then.
    QTimer::singleShot(5, [armed, action, left] {
        // A cleared flag ends the chain here, so an action holding references to a test's locals
        // is not called once that test has moved on.
        if (!*armed)
            return;
        // The cast gives null both when no modal window is up and when another dialog, such as an
        // error box, is the active one; in either case the search goes on.
        if (auto* preview = qobject_cast<bands::PreviewWindow*>(QApplication::activeModalWidget())) {
            *armed = false;
            // The action may run the event loop itself. No further look has been scheduled on this
            // branch, so it cannot be entered a second time.
            action(preview);
        } else if (left > 0) {
            // With left starting at 400 there are at most 401 looks, 5 ms or more apart, so the
            // search gives up after roughly two seconds.
            lookForPreview(armed, action, left - 1);
        }
    });
}

// Call this before the click that opens the preview, since that click returns only after the
// window has closed. The caller then sets the returned flag to false to stop a search that found
// nothing.
std::shared_ptr<bool> whenPreview(const std::function<void(bands::PreviewWindow*)>& action)
{
    auto armed = std::make_shared<bool>(true);
    lookForPreview(armed, action, 400);
    return armed;
}

// Takes the distance as text, so a value such as 12345.6 does not pass through a binary
// floating-point literal on its way to db::Fixed.
db::Fixed km(const char* text)
{
    return db::Fixed::parse(QLatin1String(text));
}

} // namespace

// Lets addColumn and QFETCH carry a Setting through Qt's metatype system. The macro specialises a
// Qt template, so it has to stand outside the anonymous namespace and ahead of its first use.
Q_DECLARE_METATYPE(Setting)

class TestPneus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls init and cleanup around each data row too, so every row of textFiles or
    // pageLayouts starts from a fresh m_case.begin.
    void init();
    void cleanup();

    void situationCodes_data();
    void situationCodes();
    void textFiles_data();
    void textFiles();
    void pageLayouts_data();
    void pageLayouts();
    void laudoLinesCountOnThePage();
    void condensedPrintGoesToThePrinter();
    void activationResetsItsFields();
    void laudoFollowsSucata();
    void missingVehicleTableEndsTheRun();
    void failedReadShowsNoPartialListing();
    void previewShowsTheLayout();

private:
    // The function shares its name with the namespace db. Names such as db::Fixed still resolve
    // inside the class, because lookup before :: ignores functions.
    db::Database& db() { return m_case.tdb.db(); }
    // Columns and values are matched by position, so both lists need the same length and order.
    void insert(const QString& table, const QStringList& columns, const QStringList& values);
    void addFleet();
    bool open();

    reporttest::ReportCase<Form> m_case;
};

void TestPneus::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestPneus::cleanupTestCase()
{
    m_case.stop();
}

void TestPneus::init()
{
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA")));
    // The option is a global of the program, so a value left by an earlier test would change which
    // tyres the page layout lists.
    opcao_retorno_livre = false;
}

void TestPneus::cleanup()
{
    // Cleared ahead of the QVERIFY, which returns from the function on failure. Tests that set the
    // option rely on this line, as a failed check makes them return early.
    opcao_retorno_livre = false;
    QVERIFY(m_case.end());
}

void TestPneus::insert(const QString& table, const QStringList& columns, const QStringList& values)
{
    reporttest::insert(db(), table, columns, values);
}

// Tyres of every condition and situation. Sub-conditions 1 to 4 are in use
// (NOVO, USADO, RECAPADO, CONSERTO). Rubber type 09 is not in PNETIPO;
// vehicle 1004 is sold; vehicle 1003 has no row.
void TestPneus::addFleet()
{
    testing::addBrand(db(), {});
    testing::addBrand(db(), {.code = QStringLiteral("002"), .maker = QStringLiteral("BORRACHAS DO NORTE S")});
    testing::addSize(db(), {});
    insert("PNEMODEL", {"MO_COD", "MO_DES"}, {"01", "LISO RODOVIARIO"});
    testing::addRubberType(db(), {.rubber = QStringLiteral("FRIA")});
    testing::addVehicle(db(), {.code = QStringLiteral("1001"), .plate = QStringLiteral("AAA-1001")});
    testing::addVehicle(db(), {.code = QStringLiteral("1002"), .plate = QStringLiteral("AAA-1002")});
    testing::addVehicle(db(), {.code = QStringLiteral("1004"),
                               .plate = QStringLiteral("AAA-1004"),
                               .condition = QStringLiteral("V")});
    using T = testing::Tyre;
    // Members left out of an initialiser keep the defaults of testing::Tyre. The tyres given
    // condition 1 are also the ones given a vehicle and a position.
    const auto add = [this](const T& t) { testing::addTyre(db(), t); };
    add({.number = "0000001",
         .series = "S-100",
         .stockEntry = QDate(2024, 1, 10),
         .boundRetreader = "R-0001"});
    add({.number = "0000002", .totalKm = km("0.5"), .subCondition = "2"});
    // Total and life differ only after the decimal point, the pair that situationCodes expects to
    // be MN. This is also the one tyre of brand 002 and the one with several movements below.
    add({.number = "0000003",
         .brand = "002",
         .condition = "1",
         .vehicle = "1001",
         .position = "DE",
         .totalKm = km("12345.6"),
         .lifeKm = km("12345.2"),
         .subCondition = "2"});
    add({.number = "0000004",
         .condition = "1",
         .vehicle = "1002",
         .position = "TE",
         .totalKm = km("80000"),
         .lifeKm = km("15000.5"),
         .retreads = 1,
         .repairs = 2});
    // Its vehicle 1003 lies inside the range 1002 to 1003 used by the range cases, so they include
    // a tyre whose vehicle cannot be looked up.
    add({.number = "0000005",
         .condition = "1",
         .vehicle = "1003",
         .position = "DD",
         .totalKm = km("50000"),
         .retreads = 1});
    add({.number = "0000006",
         .condition = "2",
         .totalKm = km("60000"),
         .lifeKm = km("60000"),
         .dispatchDate = QDate(2024, 2, 1)});
    add({.number = "0000007",
         .condition = "3",
         .totalKm = km("90000"),
         .lifeKm = km("30000"),
         .retreads = 2,
         .endDate = QDate(2024, 2, 20),
         .endText = "BANDA SOLTA"});
    // Given neither an end date nor an end text, unlike 0000007, so the Laudo cases meet scrapped
    // tyres of both kinds.
    add({.number = "0000008", .condition = "3", .totalKm = km("1000")});
    add({.number = "0000009",
         .condition = "4",
         .totalKm = km("70000"),
         .lifeKm = km("5000"),
         .endDate = QDate(2024, 3, 1)});
    add({.number = "0000010", .rubberType = "09", .subCondition = "3"});
    // Mounted on the sold vehicle: this is the tyre that separates the page layout under the
    // free-return option from the text file, which keeps it.
    add({.number = "0000011",
         .condition = "1",
         .vehicle = "1004",
         .position = "DE",
         .totalKm = km("3000"),
         .lifeKm = km("3000")});
    add({.company = "002", .number = "0000012"});
    // The last movement of a tyre is its latest of any company.
    testing::addSwap(db(),
                     {.date = QDate(2024, 1, 5), .vehicle = "1001", .tyre = "0000003", .position = "DE"});
    // Tyre 0000003 has movements on 5 January, 10 February and 15 February; the last belongs to
    // company 002 and is the one that counts.
    testing::addSwap(
        db(),
        {.date = QDate(2024, 2, 10), .document = 2, .vehicle = "1001", .tyre = "0000003", .position = "DE"});
    testing::addSwap(db(), {.company = "002",
                            .date = QDate(2024, 2, 15),
                            .document = 3,
                            .vehicle = "1001",
                            .tyre = "0000003",
                            .position = "DE"});
    testing::addSwap(
        db(),
        {.date = QDate(2023, 12, 1), .document = 4, .vehicle = "1002", .tyre = "0000004", .position = "TE"});
}

bool TestPneus::open()
{
    return m_case.open.open();
}

void TestPneus::situationCodes_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("life");
    QTest::addColumn<QString>("code");
    // Both values are 12345 once the fraction is dropped, so they count as equal and the tyre is
    // still in its first life.
    QTest::newRow("first life, same whole kilometres") << "12345.6"
                                                       << "12345.2"
                                                       << "MN";
    QTest::newRow("retreaded, no kilometres in this life") << "1"
                                                           << "0"
                                                           << "RE";
    // A total of zero settles the code by itself; the next row shows that even a life of 100 does
    // not change it.
    QTest::newRow("never ran") << "0"
                               << "0"
                               << "NO";
    QTest::newRow("never ran, whatever its life holds") << "0"
                                                        << "100"
                                                        << "NO";
    // Both values are 0 in whole kilometres, yet NO is not expected: the zero test must see the
    // total with its fraction, 0.5. Equal whole kilometres also take precedence over a life of
    // zero, which would otherwise give RE.
    QTest::newRow("half a kilometre in its first life") << "0.5"
                                                        << "0"
                                                        << "MN";
    QTest::newRow("retreaded and running") << "80000"
                                           << "15000.5"
                                           << "MR";
    // Pins truncation against rounding: 101.0 and 100.9 become 101 and 100, which differ, so MR.
    // Rounded, both would be 101 and give MN.
    QTest::newRow("one kilometre apart") << "101.0"
                                         << "100.9"
                                         << "MR";
}

void TestPneus::situationCodes()
{
    QFETCH(QString, total);
    QFETCH(QString, life);
    QFETCH(QString, code);
    QCOMPARE(reports::situationCode(db::Fixed::parse(total), db::Fixed::parse(life)), code);
}

void TestPneus::textFiles_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<QString>("golden");
    // The empty setting leaves the form just as activation set it up.
    QTest::newRow("every condition: subtotals at each change") << Setting([](Form&) {}) << "pneus_todos.txt";
    QTest::newRow("only Carro: dashes between vehicles")
        << Setting([](Form& f) { only(f, {1}); }) << "pneus_carro.txt";
    // The text file keeps the tyres of a sold vehicle: only the page layout
    // reads the vehicles.
    QTest::newRow("only Carro, free-return option") << Setting([](Form& f) {
        only(f, {1});
        // Expecting the same golden file as the row above is the check: the option must not alter
        // the text output.
        opcao_retorno_livre = true;
    }) << "pneus_carro.txt";
    QTest::newRow("Estoque and Carro") << Setting([](Form& f) {
        only(f, {0, 1});
    }) << "pneus_estoque_carro.txt";
    QTest::newRow("Sucata and Laudo") << Setting([](Form& f) {
        only(f, {3});
        f.laudo->setChecked(true);
    }) << "pneus_sucata_laudo.txt";
    QTest::newRow("vehicle range on every tyre's vehicle") << Setting([](Form& f) {
        f.filters.c_ini->setText(QStringLiteral("1002"));
        f.filters.c_fin->setText(QStringLiteral("1003"));
    }) << "pneus_faixa_carro.txt";
    QTest::newRow("empty selection") << Setting([](Form& f) {
        // Above the highest number in addFleet, 0000012, so no tyre falls in the range.
        f.filters.p_ini->setText(QStringLiteral("9999990"));
    }) << "pneus_vazio.txt";
}

// The work file 004 as the golden file beside this test holds it, shown under
// the form's caption.
void TestPneus::textFiles()
{
    QFETCH(Setting, setting);
    QFETCH(QString, golden);
    addFleet();
    QVERIFY(open());
    // Has to follow open(), because activation empties the code ranges and would undo the setting.
    setting(*m_case.open.form);
    m_case.open.form->tipo_imp->setCurrentIndex(Tpne_pneus::textOutput);
    const auto preview = reporttest::clickAndClosePreview(m_case.open.form->visualizar);
    // Empty when no preview came up; the checks below read through it, so it is tested first.
    QVERIFY(preview);
    QCOMPARE(preview->caption, QStringLiteral("Emissão do Cadastro de Pneus"));
    QCOMPARE(preview->file, QDir(m_case.dir.path()).filePath(QStringLiteral("PNE_TESTE.004")));
    PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
}

void TestPneus::pageLayouts_data()
{
    QTest::addColumn<Setting>("setting");
    // Becomes opcao_retorno_livre for the row.
    QTest::addColumn<bool>("vehicleMustBeActive");
    QTest::addColumn<QString>("golden");
    QTest::newRow("every condition") << Setting([](Form&) {}) << false << "qr_pneus_todos.txt";
    QTest::newRow("vehicle range on mounted tyres only") << Setting([](Form& f) {
        f.filters.c_ini->setText(QStringLiteral("1002"));
        f.filters.c_fin->setText(QStringLiteral("1003"));
    }) << false << "qr_pneus_faixa_carro.txt";
    // Tyre 0000011 on vehicle 1004 must be missing here, though the text file keeps it for the
    // same boxes.
    QTest::newRow("a sold vehicle's tyre left out")
        << Setting([](Form& f) { only(f, {1}); }) << true << "qr_pneus_retorno_livre.txt";
    QTest::newRow("Sucata and Laudo: two lines") << Setting([](Form& f) {
        only(f, {3});
        f.laudo->setChecked(true);
    }) << false << "qr_pneus_sucata_laudo.txt";
    QTest::newRow("empty selection") << Setting([](Form& f) {
        f.filters.p_ini->setText(QStringLiteral("9999990"));
    }) << false << "qr_pneus_vazio.txt";
}

// The laid-out pages of qr_pneus on the parameters the form hands its run.
void TestPneus::pageLayouts()
{
    QFETCH(Setting, setting);
    QFETCH(bool, vehicleMustBeActive);
    QFETCH(QString, golden);
    addFleet();
    // Set before the form opens and before the layout is built, so both work under the row's
    // value.
    opcao_retorno_livre = vehicleMustBeActive;
    QVERIFY(open());
    setting(*m_case.open.form);
    // Takes the same snapshot a run would use, without clicking, so the pages can be examined with
    // no window open. An empty result would mean there is nothing to lay out.
    const std::optional<PneusParameters> parameters = m_case.open.form->parameters();
    QVERIFY(parameters);
    // Declared before pages, which is built on its report, and so destroyed after it.
    PneusLayout layout(db(), *parameters);
    bands::Layout pages(layout.report);
    pages.layOutAll();
    const QStringList overlaps = reporttest::documentOverlaps(pages.document());
    // Checked apart from the golden comparison, so that overlapping items fail with their own list
    // as the message.
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u'\n')));
    PNEUS_COMPARE_GOLDEN_DUMP(bands::dumpDocument(pages.document()),
                              testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
}

// Each scrapped tyre writes two lines under "Laudo", and the page test runs
// before a tyre only: 26 tyres fill a page's 52 body lines, the 27th starts
// page 2.
void TestPneus::laudoLinesCountOnThePage()
{
    // Adds its own lookup rows instead of calling addFleet, whose scrapped tyres would shift the
    // line count.
    testing::addBrand(db(), {});
    testing::addSize(db(), {});
    insert("PNEMODEL", {"MO_COD", "MO_DES"}, {"01", "LISO RODOVIARIO"});
    testing::addRubberType(db(), {.rubber = QStringLiteral("FRIA")});
    // Padding to seven digits, 1 to 0000001 and 27 to 0000027, makes text order the same as number
    // order.
    for (int i = 1; i <= 27; ++i)
        testing::addTyre(db(), {.number = QString::number(i).rightJustified(7, u'0'),
                                .condition = "3",
                                .totalKm = km("100"),
                                .endText = "DESGASTE"});
    QVERIFY(open());
    only(*m_case.open.form, {3});
    m_case.open.form->laudo->setChecked(true);
    m_case.open.form->tipo_imp->setCurrentIndex(Tpne_pneus::textOutput);
    const auto preview = reporttest::clickAndClosePreview(m_case.open.form->visualizar);
    QVERIFY(preview);
    const QByteArrayList lines = reporttest::fileLines(preview->file);
    const qsizetype feed = lines.indexOf(QByteArray("\f"));
    // Six heading lines take indexes 0 to 5 and 26 tyres of two lines take 6 to 57, so the feed
    // stands at 58. If there is no feed, indexOf gives -1 and the test returns here, before the
    // offsets below are used as indexes.
    QCOMPARE(feed, 6 + 52);
    QVERIFY(lines[feed - 2].startsWith("0000026 "));
    QVERIFY(lines[feed - 1].startsWith("       Laudo: DESGASTE "));
    QVERIFY(lines[feed + 4].endsWith("Pag 0002"));
    // The second page repeats the six heading lines at feed + 1 to feed + 6, so its first tyre is
    // at feed + 7 and that tyre's Laudo line at feed + 8.
    QVERIFY(lines[feed + 7].startsWith("0000027 "));
    // The total counts tyres, 27, and not the 54 lines they take.
    QCOMPARE(lines[feed + 9], QByteArray(" TOTAL DE PNEUS EM SUCATA             27"));
    QCOMPARE(lines.count(QByteArray("\f")), 2);
}

// Impressão Condensada, checked after activation, selects the condensed
// control line and printing; Imprimir sends the file to the printer.
void TestPneus::condensedPrintGoesToThePrinter()
{
    addFleet();
    // A visible marker in place of a control code, so the first line of the work file can be
    // recognised.
    codigo_condensado = QStringLiteral("<COND>");
    QVERIFY(open());
    m_case.open.form->tipo_imp->setCurrentIndex(Tpne_pneus::textOutput);
    // A real click instead of setChecked, so that whatever the form ties to the click runs as
    // well.
    QTest::mouseClick(m_case.open.form->impressao, Qt::LeftButton);
    // Announced before the click, since the message box comes up while the click is still being
    // handled.
    m_case.open.dialogs->expect(ui::DialogKind::Message, QStringLiteral("Fim de impressão."));
    reporttest::ShowCounter previews(T_Visualizar);
    QVERIFY(!reporttest::clickAndClosePreview(m_case.open.form->Imprimir));
    // Emptied before the comparisons below, each of which returns from the test when it fails.
    codigo_condensado = QString();
    QCOMPARE(previews.shown, 0);
    const QString file = TextReport::workFileName(reports::pneusWorkFile);
    // value(0) gives an empty array for a file with no lines, so that case fails the comparison
    // instead of indexing out of range.
    QCOMPARE(reporttest::fileLines(file).value(0), QByteArray("<COND>"));
    QVERIFY(impressao_comprimida);
    // The printer device is a file in this setup, which lets the test demand that the work file
    // reached it byte for byte.
    QCOMPARE(reporttest::fileBytes(dispositivo_impressora), reporttest::fileBytes(file));
}

// Activation empties the code ranges but not the vehicle range, unchecks
// condensed printing and shows and checks the sub-conditions in use again.
void TestPneus::activationResetsItsFields()
{
    QVERIFY(open());
    Form& f = *m_case.open.form;
    // From here to the focus check is the state after the first activation; the fields are
    // disturbed only afterwards.
    QVERIFY(f.impressao->isEnabled());
    QVERIFY(!f.impressao->isChecked());
    QVERIFY(!f.consolidar->isEnabled());
    QVERIFY(f.todas_as_empresas);
    QCOMPARE(f.objectName(), QStringLiteral("pne_pneus"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Emissão do Cadastro de Pneus"));
    QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.filters.p_ini));
    // One end of each range is filled, alternating between first and last. The casts give the
    // braced list a single element type, which the loop needs to deduce it.
    for (ui::MaskEdit* field :
         {static_cast<ui::MaskEdit*>(f.filters.p_ini), static_cast<ui::MaskEdit*>(f.filters.ma2),
          static_cast<ui::MaskEdit*>(f.filters.me1), static_cast<ui::MaskEdit*>(f.filters.mo2),
          static_cast<ui::MaskEdit*>(f.filters.ti1), f.filters.c_ini})
        field->setText(QStringLiteral("01"));
    f.impressao->setChecked(true);
    f.filters.sc[1]->setChecked(false);
    // Activates the same form object again, so what survives is what activation leaves alone.
    f.reactivate();
    QVERIFY(f.filters.p_ini->text().trimmed().isEmpty());
    QVERIFY(f.filters.ma2->text().trimmed().isEmpty());
    QVERIFY(f.filters.me1->text().trimmed().isEmpty());
    QVERIFY(f.filters.mo2->text().trimmed().isEmpty());
    QVERIFY(f.filters.ti1->text().trimmed().isEmpty());
    // The vehicle range is the exception: its text must still be there.
    QCOMPARE(f.filters.c_ini->text().trimmed(), QStringLiteral("01"));
    QVERIFY(!f.impressao->isChecked());
    QVERIFY(f.filters.sc[1]->isChecked());
    // isHidden reads the widget's own state, so the result does not depend on whether its parents
    // are shown.
    QVERIFY(!f.filters.sc[1]->isHidden());
    // Box i stands for sub-condition i + 1: sc[1] shows sub-condition 2, USADO. Only 1 to 4 are in
    // use, so sc[4] has nothing to show and is hidden.
    QCOMPARE(f.filters.sc[1]->text(), QStringLiteral("USADO"));
    QVERIFY(f.filters.sc[4]->isHidden());
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));
}

// laudo is enabled while Sucata is checked; its click leaves the sale period
// as Vendido has it; a run without Sucata gets no second line.
void TestPneus::laudoFollowsSucata()
{
    QVERIFY(open());
    Form& f = *m_case.open.form;
    QVERIFY(!f.laudo->isChecked());
    QVERIFY(f.laudo->isEnabled());
    QTest::mouseClick(f.laudo, Qt::LeftButton);
    QVERIFY(f.laudo->isChecked());
    QVERIFY(f.filters.v1->isEnabled());
    // Unchecks Sucata. The laudo box is disabled but keeps its tick, so the parameters must report
    // false from Sucata and not from the box alone.
    QTest::mouseClick(f.filters.c4, Qt::LeftButton);
    QVERIFY(!f.laudo->isEnabled());
    QVERIFY(!f.filters.s1->isEnabled());
    QVERIFY(!f.parameters()->laudo);
    // Unchecks Vendido, which is what governs v1; the click on laudo above had to leave it
    // enabled.
    QTest::mouseClick(f.filters.c5, Qt::LeftButton);
    QVERIFY(!f.filters.v1->isEnabled());
    QTest::mouseClick(f.filters.c4, Qt::LeftButton);
    QVERIFY(f.laudo->isEnabled());
    // True again without another click on laudo, which shows that its tick outlived the time it
    // was disabled.
    QVERIFY(f.parameters()->laudo);
    // c2 and c3 show the sub-conditions as c1 has them.
    QTest::mouseClick(f.filters.c1, Qt::LeftButton);
    QVERIFY(f.filters.cond2->isHidden());
    QTest::mouseClick(f.filters.c2, Qt::LeftButton);
    QVERIFY(f.filters.cond2->isHidden());
}

// Under the free-return option the vehicles' table is read: without it the
// run ends in the error box and no preview opens.
void TestPneus::missingVehicleTableEndsTheRun()
{
    addFleet();
    opcao_retorno_livre = true;
    // Renamed, not dropped, so the rows can be put back after the run.
    db().exec(QStringLiteral("ALTER TABLE MANCARRO RENAME TO MANCARRO_FORA"));
    QVERIFY(open());
    m_case.open.dialogs->expectStart(ui::DialogKind::Error, QString());
    bool previewed = false;
    // Should a preview open after all, it is closed here, so the click returns and the test fails
    // on previewed instead of hanging.
    const auto watching = whenPreview([&](bands::PreviewWindow* preview) {
        previewed = true;
        preview->close();
    });
    QTest::mouseClick(m_case.open.form->visualizar, Qt::LeftButton);
    *watching = false;
    // Restored before the checks, because a failing check returns at once and would leave the
    // table under its other name.
    db().exec(QStringLiteral("ALTER TABLE MANCARRO_FORA RENAME TO MANCARRO"));
    QVERIFY(m_case.open.dialogs->allShown());
    QVERIFY(!previewed);
}

// The connection lost while the listing reads its tyres: the error box, no
// viewer, and the work file of the last listing stays as it was, never one
// with part of the tyres and totals of that part.
void TestPneus::failedReadShowsNoPartialListing()
{
    addFleet();
    const bool postgres = testing::server() == QLatin1String("postgres");
    // On the server, more than the connection's buffers hold.
    testing::copyRow(db(), QStringLiteral("PNEPNEU"), QStringLiteral("P_NF"), QStringLiteral("0000002"),
                     postgres ? 60000 : 500);
    const QString file = QDir(m_case.dir.path()).filePath(QStringLiteral("PNE_TESTE.004"));
    QFile::remove(file);
    {
        // The block closes the file before the run starts. Without the Text flag the line end is
        // written exactly as given, which the byte comparison at the end relies on.
        QFile earlier(file);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("LISTAGEM ANTERIOR\r\n");
    }
    QVERIFY(open());
    m_case.open.form->tipo_imp->setCurrentIndex(Tpne_pneus::textOutput);
    m_case.open.dialogs->expectStart(
        ui::DialogKind::Error, postgres ? QStringLiteral("Conexão com o banco de dados perdida") : QString());
    // Declared outside the block so that it can be checked after the fault has been lifted.
    std::optional<reporttest::Preview> preview;
    {
        // Picks out the listing's own query by its text, and lasts only for this block.
        testing::ReadFault fault(MenuPrinc->db, m_case.tdb.settings(),
                                 QStringLiteral("SELECT P_NF, P_SE, P_MA"));
        preview = reporttest::clickAndClosePreview(m_case.open.form->visualizar);
        // Without this the test could pass on some other error, or with no read interrupted.
        QVERIFY(fault.happened());
    }
    QVERIFY(m_case.open.dialogs->allShown());
    QVERIFY(!preview);
    QFile kept(file);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // Comparing the whole content catches a file that was truncated or appended to as well as one
    // that was replaced.
    QCOMPARE(kept.readAll(), QByteArray("LISTAGEM ANTERIOR\r\n"));
}

// "&Visualizar" in the page-layout mode opens the preview on the listing's
// one page; closing it activates the form again.
void TestPneus::previewShowsTheLayout()
{
    addFleet();
    QVERIFY(open());
    // Leaves tyres 0000001 and 0000002 only, so the listing fits on one page.
    m_case.open.form->filters.p_fin->setText(QStringLiteral("0000002"));
    QString caption;
    QString pageLabel;
    int pages = 0;
    const auto watching = whenPreview([&](bands::PreviewWindow* preview) {
        // Copied out now, because the window is closed before the comparisons run.
        caption = preview->windowTitle();
        // Waits at most 50 times 10 ms for the layout to finish. qWait keeps processing events, so
        // the window can go on working; if time runs out, the page count is taken as it stands.
        for (int i = 0; i < 50 && !preview->layoutFinished(); ++i)
            QTest::qWait(10);
        pages = preview->pageCount();
        pageLabel = preview->pageNumber->text();
        preview->close();
    });
    QTest::mouseClick(m_case.open.form->visualizar, Qt::LeftButton);
    *watching = false;
    QCOMPARE(caption, QStringLiteral("Emissão do Cadastro de Pneus"));
    QCOMPARE(pages, 1);
    QCOMPARE(pageLabel, QStringLiteral("Página 1 de 1"));
    // Activation ran again over the form.
    QVERIFY(m_case.open.form->filters.p_fin->text().trimmed().isEmpty());
}

// Supplies a main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPneus)
#include "tst_pneus.moc"
