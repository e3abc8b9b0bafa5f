/*
 * Drives the repair movement form as a user would and checks the text report it writes, against
 * golden files or line by line. Fixture and Settings feed the table of textFiles(): the first
 * picks the rows inserted, the second what is typed and clicked. Tests that work on the form
 * directly open it through m_case.open before they call form(), and insert the rows they need
 * before that. One ReportCase serves the whole run, with init() and cleanup() bracketing each test
 * by its begin() and end(). The menu test reaches the form through runFromMenu() instead.
 */
#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "controls/RadioGroup.h"
#include "data/Generator.h"
#include "main/Forms.h"
#include "platform/ui/MaskEdit.h"
#include "reports/reformas/Consertos.h"
#include "reports/reformas/Pne_movc.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

enum class Fixture
{
    Repairs,      // three tyres of 001 with their repairs, one tyre of 002
    OtherCompany, // the tyre of 002 and its repair alone
};

// What the user sets on the form before "&Visualizar".
struct Settings
{
    // Index of the item in cond; 0 is left as the form opens, without a click.
    int order = 0;        // cond
    // Day, month, year without separators: "15012024" is 15/01/2024. An empty string leaves the
    // field untouched.
    QString datai, dataf; // typed as digits
    QString p1, p2;
    bool vida = true;
    bool somente_resumo = false;
};

// Inserts the suppliers and the 002 repair for both fixtures, then the 001 rows for Repairs alone.
// The golden files depend on these figures, so a changed date, value or distance means new golden
// files.
void addFixture(db::Database& db, Fixture fixture)
{
    testing::addSupplier(db,
                         {.code = QStringLiteral("R-0001"), .name = QStringLiteral("RECAPAGEM BOA VIAGEM")});
    testing::addSupplier(db, {.code = QStringLiteral("R-0002"),
                              .name = QStringLiteral("RECAUCHUTADORA SANTA LUZIA DO NORTE S/A")});
    testing::addTyre(db, {.company = QStringLiteral("002"), .number = QStringLiteral("0000003")});
    // Present in both fixtures, so that a report that mixed companies would differ from its golden
    // file.
    testing::addRepairReturn(db, {.company = QStringLiteral("002"),
                                  .date = {2024, 1, 10},
                                  .document = "C1",
                                  .tyre = "0000003",
                                  .value = testing::fixed(99),
                                  .totalKm = testing::fixed(1000),
                                  .lifeKm = testing::fixed(100),
                                  .destination = QStringLiteral("0")});
    if (fixture == Fixture::OtherCompany)
        return;

    // Four repairs, the third refused: every one is read.
    testing::addTyre(db, {.number = QStringLiteral("0000001"),
                          .condition = QStringLiteral("1"),
                          .vehicle = QStringLiteral("1001"),
                          .position = QStringLiteral("DE")});
    // For each repair of this tyre the total less the life distance is 60,000 km (80,000 - 20,000
    // here, 95,000 - 35,000 at the last). Keep the two in step when a row is changed.
    testing::addRepairReturn(db, {.date = {2024, 1, 5},
                                  .document = "C1",
                                  .tyre = "0000001",
                                  .value = testing::fixed(50),
                                  .totalKm = testing::fixed(80000),
                                  .lifeKm = testing::fixed(20000),
                                  .destination = QStringLiteral("0")});
    testing::addRepairReturn(db, {.date = {2024, 1, 20},
                                  .document = "C2",
                                  .tyre = "0000001",
                                  .retreader = "R-0002",
                                  .value = testing::fixed(60),
                                  .totalKm = testing::fixed(85000.4),
                                  .lifeKm = testing::fixed(25000.4),
                                  .destination = QStringLiteral("0")});
    testing::addRepairReturn(db, {.date = {2024, 2, 10},
                                  .document = "C3",
                                  .tyre = "0000001",
                                  .value = testing::fixed(70),
                                  .totalKm = testing::fixed(90000),
                                  .lifeKm = testing::fixed(30000),
                                  .refused = "S",
                                  .destination = QStringLiteral("0")});
    testing::addRepairReturn(db, {.date = {2024, 3, 1},
                                  .document = "C4",
                                  .tyre = "0000001",
                                  .value = testing::fixed(80),
                                  .totalKm = testing::fixed(95000),
                                  .lifeKm = testing::fixed(35000),
                                  .destination = QStringLiteral("0")});
    // A single repair, by a repairer not registered.
    testing::addTyre(db, {.number = QStringLiteral("0000002")});
    testing::addRepairReturn(db, {.date = {2024, 1, 12},
                                  .document = "C5",
                                  .tyre = "0000002",
                                  .retreader = "R-0009",
                                  .value = testing::fixed(40),
                                  .totalKm = testing::fixed(50000),
                                  .lifeKm = testing::fixed(10000),
                                  .destination = QStringLiteral("0")});
    // Two repairs: no third life.
    testing::addTyre(db, {.number = QStringLiteral("0000004")});
    // Both repairs share one repairer and have cents in their values: 45.50 + 55.25 = 100.75. Here
    // the total less the life distance is 45,000 km.
    testing::addRepairReturn(db, {.date = {2024, 1, 8},
                                  .document = "C6",
                                  .tyre = "0000004",
                                  .retreader = "R-0002",
                                  .value = testing::fixed(45.5),
                                  .totalKm = testing::fixed(60000),
                                  .lifeKm = testing::fixed(15000),
                                  .destination = QStringLiteral("0")});
    testing::addRepairReturn(db, {.date = {2024, 1, 25},
                                  .document = "C7",
                                  .tyre = "0000004",
                                  .retreader = "R-0002",
                                  .value = testing::fixed(55.25),
                                  .totalKm = testing::fixed(62000),
                                  .lifeKm = testing::fixed(17000),
                                  .destination = QStringLiteral("0")});
}

} // namespace

// QFETCH and addColumn carry these types in a QVariant, which needs them declared as metatypes.
// The macro specialises a template, so it stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Fixture)
Q_DECLARE_METATYPE(Settings)

class TestConsertos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void textFiles_data();
    void textFiles();
    void condensedPrintGoesToThePrinter();
    void design();
    void previewFromTheMenu();

private:
    db::Database& db() { return m_case.tdb.db(); }
    // Dereferences the form unchecked: call it only after m_case.open.open() has succeeded.
    Tpne_movc& form() { return *m_case.open.form; }

    reporttest::ReportCase<Tpne_movc> m_case;
};

void TestConsertos::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestConsertos::cleanupTestCase()
{
    m_case.stop();
}

// Qt Test runs this before each data row of textFiles() too, not just once per function. If the
// QVERIFY fails, the test that follows is not run.
void TestConsertos::init()
{
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA S/A")));
    codigo_normal = QString();
    // A readable marker in place of a printer control sequence, so that
    // condensedPrintGoesToThePrinter() can find it as a line of its own in the work file.
    codigo_condensado = QStringLiteral("CONDENSADO");
}

void TestConsertos::cleanup()
{
    QVERIFY(m_case.end());
}

void TestConsertos::textFiles_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QString>("golden");
    QTest::newRow("no repair of the company") << Fixture::OtherCompany << Settings{} << "consertos_vazio.txt";
    QTest::newRow("by date, open lives counted") << Fixture::Repairs << Settings{} << "consertos.txt";
    QTest::newRow("by date, open lives left out")
        << Fixture::Repairs << Settings{.vida = false} << "consertos_sem_vida.txt";
    // The period 15/01 to 31/03/2024 cuts through the lives of a tyre: 0000001 loses its repair of
    // 05/01 and keeps three, 0000004 loses 08/01 and keeps 25/01, and the only repair of 0000002,
    // on 12/01, falls outside.
    QTest::newRow("lives of the period, open lives left out")
        << Fixture::Repairs << Settings{.datai = "15012024", .dataf = "31032024", .vida = false}
        << "consertos_periodo.txt";
    // Only the upper end of the tyre range is typed. It leaves out 0000004 and keeps 0000001,
    // whose repairs come from two repairers, and 0000002, whose repairer has no register.
    QTest::newRow("by repairer, tyres up to 0000002")
        << Fixture::Repairs << Settings{.order = 1, .p2 = "2"} << "consertos_reformador.txt";
    QTest::newRow("summary only") << Fixture::Repairs << Settings{.somente_resumo = true}
                                  << "consertos_resumo.txt";
}

// The work file as the golden file beside this test holds it, shown under
// the form's caption.
void TestConsertos::textFiles()
{
    QFETCH(Fixture, fixture);
    QFETCH(Settings, settings);
    QFETCH(QString, golden);
    addFixture(db(), fixture);
    QVERIFY(m_case.open.open());
    Tpne_movc& f = form();
    if (settings.order != 0)
        testing::clickBox(f.cond->item(settings.order));
    // The pair type is spelt out because the fields are of different widget classes, and a braced
    // list needs one common element type.
    for (const auto& [field, text] : {std::pair<QWidget*, QString>{f.datai, settings.datai},
                                      {f.dataf, settings.dataf},
                                      {f.p1, settings.p1},
                                      {f.p2, settings.p2}}) {
        if (!text.isEmpty())
            testing::enter(field, text);
    }
    // A click toggles the box, so this relies on the form opening with vida checked and
    // somente_resumo unchecked, which design() verifies.
    if (!settings.vida)
        testing::clickBox(f.vida);
    if (settings.somente_resumo)
        testing::clickBox(f.somente_resumo);

    // The result is empty when no preview came up, so it is verified before the caption and file
    // are read from it.
    const auto preview = reporttest::clickAndClosePreview(f.visualizar);
    QVERIFY(preview);
    QCOMPARE(preview->caption, QStringLiteral("Emissão da Movimentação de Consertos"));
    QCOMPARE(preview->file, QDir(m_case.dir.path()).filePath(QStringLiteral("PNE_TESTE.235")));
    PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
}

// "Impressão Condensada" heads each page with the condensed control line and
// "&Imprimir" copies the work file to the printer, showing no preview.
void TestConsertos::condensedPrintGoesToThePrinter()
{
    addFixture(db(), Fixture::Repairs);
    QVERIFY(m_case.open.open());
    testing::clickBox(form().impressao);
    // Registered before the click, because the message comes up while "&Imprimir" is still being
    // handled.
    m_case.open.dialogs->expect(ui::DialogKind::Message, QStringLiteral("Fim de impressão."));
    // Counts from here on, so it has to exist before the click. Together with the empty result
    // below it shows that no preview was opened, not merely that none was returned.
    reporttest::ShowCounter previews(T_Visualizar);
    QVERIFY(!reporttest::clickAndClosePreview(form().Imprimir));
    QCOMPARE(previews.shown, 0);
    const QString file = TextReport::workFileName(reports::consertosWorkFile);
    const QByteArrayList lines = reporttest::fileLines(file);
    // value() gives an empty array past the end, so a file that is too short fails the comparison
    // instead of stopping the run on a bad index.
    QCOMPARE(lines.value(0), QByteArray("\x0C"));
    QCOMPARE(lines.value(1), QByteArray("CONDENSADO"));
    QVERIFY(impressao_comprimida);
    // The printer device is read back as a file and must match byte for byte, the control line
    // included.
    QCOMPARE(reporttest::fileBytes(dispositivo_impressora), reporttest::fileBytes(file));
}

// The twin of the retread form: no summary boxes, "Somente Resumo" named
// somente_resumo, and the frame around it takes no click.
void TestConsertos::design()
{
    QVERIFY(m_case.open.open());
    Tpne_movc& f = form();
    QCOMPARE(f.objectName(), QStringLiteral("pne_movc"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Emissão da Movimentação de Consertos"));
    QCOMPARE(f.tipo_imp->currentIndex(), int(Tpne_movc::textOutput));
    QVERIFY(!f.tipo_imp->isEnabled());
    QCOMPARE(f.somente_resumo->objectName(), QStringLiteral("somente_resumo"));
    QVERIFY(!f.findChild<QCheckBox*>(QStringLiteral("res1")));
    QVERIFY(f.vida->isChecked() && !f.somente_resumo->isChecked());
    QVERIFY(!f.r_ini->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.cond->item(0));
    // Tab goes from the fire numbers to the filter, and from the filter
    // straight to the conditions.
    QCOMPARE(f.p2->nextInFocusChain(), f.filters.ma1);
    QCOMPARE(f.filters.ti2->nextInFocusChain(), f.filters.c1);
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));
    // Three pixels in from the top right corner, the point hits the frame itself and not a box
    // inside it. The same click closes the retread form.
    QTest::mouseClick(f.GroupBox8, Qt::LeftButton, {}, QPoint(f.GroupBox8->width() - 3, 3));
    // Lets events still in the queue run first; without the wait a close that was merely posted
    // would go unnoticed.
    QTest::qWait(20);
    QVERIFY(f.isVisible());
}

// "Consertos" opens the form; "&Visualizar" shows the work file under the
// form's caption, and the form closes when the user is done.
void TestConsertos::previewFromTheMenu()
{
    addFixture(db(), Fixture::Repairs);
    testing::ScriptedDialogs dialogs;
    std::optional<reporttest::Preview> preview;
    // runFromMenu() opens the form from menu item menu513 and runs the lambda on it. The result is
    // checked as the sign that pne_movc was set meanwhile; the global must be null again
    // afterwards.
    const bool variableSet =
        reporttest::runFromMenu<Tpne_movc>(QStringLiteral("menu513"), pne_movc, [&](Tpne_movc& f) {
            preview = reporttest::clickAndClosePreview(f.visualizar);
        });
    QVERIFY(dialogs.allShown());
    QVERIFY(variableSet);
    QVERIFY(!pne_movc);
    QVERIFY(preview);
    QCOMPARE(preview->caption, QStringLiteral("Emissão da Movimentação de Consertos"));
    // The same golden file as the row "by date, open lives counted": same fixture, no setting
    // touched, so both ways into the form must give the same report.
    PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, "consertos.txt"));
}

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestConsertos)
#include "tst_consertos.moc"
