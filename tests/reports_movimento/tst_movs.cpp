/*
 * Tests the tread-depth listing at three levels: the page layout built straight from parameters
 * and compared with golden dumps, the form with its date rules, and the whole path from the menu
 * item to a printed PDF. m_case carries the database, the open form and the working directory;
 * init() and cleanup() begin and end it around each test, so a test adds the readings it needs
 * first. The form tests then open the form, type a period and check either the form's state or the
 * pages it shows. The run's today is 15/03/2024, and several expected texts rely on it.
 */
#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "main/Forms.h"
#include "platform/bands/Dump.h"
#include "reports/movimento/Pne_movs.h"
#include "reports/movimento/Qr_movs.h"
#include "tests/reports_movimento/MovementTesting.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/PageChecks.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using movementtest::addReading;

// Qt Test finds the private slots through the meta-object: initTestCase() runs once, then init(),
// the test and cleanup() run for each test function and each of its data rows. A slot ending in
// _data supplies the rows of its namesake. Helpers stay outside the slots section, or they would
// run as tests.
class TestMovs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pageLayouts_data();
    void pageLayouts();
    void fieldsGiveTheParameters();
    void activationAfterAPreviewAsksForThePeriodAgain();
    void previewForTheCompanyChosenThere();
    void demoRunsFromTheMenu();

private:
    db::Database& db() { return m_case.tdb.db(); }
    void addReadings();

    // Started once and then begun and ended around each test. The form behind open.form is there
    // to use only after open.open() has succeeded.
    reporttest::ReportCase<Tpne_movs> m_case;
};

void TestMovs::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestMovs::cleanupTestCase()
{
    m_case.stop();
}

// When init() fails, Qt Test skips the test that would follow, so no test runs on a half-prepared
// case.
void TestMovs::init()
{
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA")));
}

// Qt Test calls this after a failed test too, so the next one does not inherit an open case.
void TestMovs::cleanup()
{
    QVERIFY(m_case.end());
}

// March 2024 of company 001: 0000011 on the first day and on the 20th;
// 0000010 on the 10th; 0000012, whose brand is not registered, on the 15th on
// two vehicles (1002 entered first); 0000099, no longer in the register, on
// the last day. Outside: 0000011 the day before and the day after, and a
// reading of company 002.
void TestMovs::addReadings()
{
    testing::addBrand(db(), {.maker = QStringLiteral("RODABEM PNEUS RADIAL")});
    testing::addBrand(db(), {.code = QStringLiteral("002"), .maker = QStringLiteral("PNEUSUL")});
    testing::addSize(db(), {});
    testing::addSize(db(), {.code = QStringLiteral("02"), .description = QStringLiteral("275/80 R22.5")});
    listingtest::insert(db(), "PNEMODEL", {"MO_COD", "MO_DES"}, {"01", "BORRACHUDO TRACAO"});
    listingtest::insert(db(), "PNEMODEL", {"MO_COD", "MO_DES"}, {"02", "LISO DIRECIONAL"});
    // Brand, size and model all differ from those of the tyres left on the defaults, so a lookup
    // that mixes up two tyres shows in the golden file.
    testing::addTyre(db(), {.number = "0000010", .brand = "002", .size = "02", .model = "02"});
    testing::addTyre(db(), {.number = "0000011"});
    // Brand 009 gets no addBrand() row; the listing must still show this tyre's readings.
    testing::addTyre(db(), {.number = "0000012", .brand = "009"});
    testing::addTyre(db(), {.company = "002", .number = "0000013"});
    // Depths with three, one and no decimals, to pin how each is printed.
    addReading(db(), {.date = QDate(2024, 3, 1),
                      .tyre = "0000011",
                      .inner = "15.125",
                      .centre = "14.5",
                      .outer = "13",
                      .km = "12345.6"});
    // Entered before the readings of the 10th and the 15th, so date order on the page cannot come
    // from the order of entry.
    addReading(db(), {.date = QDate(2024, 3, 20),
                      .tyre = "0000011",
                      .inner = "9.875",
                      .centre = "10.25",
                      .outer = "8.003",
                      .executor = "000102",
                      .km = "1234567.8"});
    addReading(db(), {.date = QDate(2024, 3, 10), .vehicle = "1001", .tyre = "0000010", .position = "TE"});
    addReading(db(), {.date = QDate(2024, 3, 15), .vehicle = "1002", .tyre = "0000012", .position = "TD"});
    addReading(db(), {.date = QDate(2024, 3, 15), .vehicle = "1001", .tyre = "0000012", .position = "DD"});
    addReading(db(), {.date = QDate(2024, 3, 31), .vehicle = "1003", .tyre = "0000099", .position = "TE"});
    // One day outside each bound; 2024 is a leap year, so 29 February is the day before the
    // period.
    addReading(db(), {.date = QDate(2024, 2, 29), .tyre = "0000011"});
    addReading(db(), {.date = QDate(2024, 4, 1), .tyre = "0000011"});
    addReading(db(), {.company = "002", .date = QDate(2024, 3, 10), .vehicle = "2001", .tyre = "0000013"});
}

void TestMovs::pageLayouts_data()
{
    QTest::addColumn<bool>("withReadings");
    QTest::addColumn<bool>("byTyre");
    QTest::addColumn<reports::CodeRange>("tyres");
    QTest::addColumn<QString>("golden");
    // Six readings fall in the period: the 1st, the 10th, two on the 15th, the 20th and the 31st.
    QTest::newRow("by date, both days included")
        << true << false << reports::CodeRange{} << "qr_movs_data.txt";
    // The range leaves out 0000099, so five of the six remain: one of 0000010 and two each of
    // 0000011 and 0000012.
    QTest::newRow("by tyre, each tyre's readings by date, a fire-number range")
        << true << true << reports::CodeRange{"0000010", "0000012"} << "qr_movs_pneu.txt";
    // Follows two rows that add readings, so it also relies on each row starting without those of
    // the last.
    QTest::newRow("no readings: the header alone")
        << false << false << reports::CodeRange{} << "qr_movs_vazio.txt";
}

void TestMovs::pageLayouts()
{
    QFETCH(bool, withReadings);
    QFETCH(bool, byTyre);
    QFETCH(reports::CodeRange, tyres);
    QFETCH(QString, golden);
    if (withReadings)
        addReadings();
    // The period goes in twice, as dates and as text; keep the two in step when changing it.
    Tqr_movs qr_movs(
        db(), {"001", QDate(2024, 3, 1), QDate(2024, 3, 31), "01/03/2024", "31/03/2024", tyres, byTyre});
    bands::Layout pages(qr_movs.Relat);
    pages.layOutAll();
    // Checked before the overlaps, which are looked for on page 0 alone. The empty listing must
    // still yield its one page.
    QCOMPARE(pages.document().pages.size(), size_t(1));
    const QStringList overlaps = reporttest::pageOverlaps(pages.document(), 0);
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u'\n')));
    PNEUS_COMPARE_GOLDEN_DUMP(bands::dumpDocument(pages.document()),
                              testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
}

void TestMovs::fieldsGiveTheParameters()
{
    QVERIFY(m_case.open.open());
    Tpne_movs& f = *m_case.open.form;
    QVERIFY(f.todas_as_empresas);
    QVERIFY(f.o1->isChecked());
    QCOMPARE(f.ordem->title(), QStringLiteral(" Ordem "));
    // The output is preset to the page layout and the box is locked, so this form offers no other
    // choice.
    QCOMPARE(f.tipo_imp->currentIndex(), Tpne_movs::pageLayoutOutput);
    QVERIFY(!f.tipo_imp->isEnabled());
    QVERIFY(!f.impressao->isEnabled());
    QVERIFY(!f.consolidar->isEnabled());
    QVERIFY(!f.BitBtn2->isVisible());
    QCOMPARE(QApplication::focusWidget(), f.dat1);
    QVERIFY(!f.visualizar->isEnabled());
    QVERIFY(!f.Imprimir->isEnabled());
    // Left empty, a date field takes today's date.
    testing::enter(f.dat1, QString());
    QCOMPARE(f.dat1->text(), QStringLiteral("15/03/2024"));
    // One date is not enough; the buttons wait for both.
    QVERIFY(!f.visualizar->isEnabled());
    testing::enter(f.dat2, QStringLiteral("31032024"));
    QVERIFY(f.visualizar->isEnabled());
    QVERIFY(f.Imprimir->isEnabled());
    testing::enter(f.p1, QStringLiteral("10"));
    testing::enter(f.p2, QStringLiteral("12"));
    testing::clickBox(f.o2);
    const auto p = f.parameters();
    // The result may be empty, so it is checked before it is dereferenced below.
    QVERIFY(p);
    QCOMPARE(p->company, QStringLiteral("001"));
    QCOMPARE(p->from, QDate(2024, 3, 15));
    QCOMPARE(p->to, QDate(2024, 3, 31));
    QCOMPARE(reports::sulcosTitle(*p),
             QStringLiteral("Medidas de Sulcos - Período de 15/03/2024 a 31/03/2024"));
    // Typed as 10 and 12, the bounds come out filled with zeros to seven places, the form in which
    // the tyres are stored.
    QCOMPARE(p->tyre.from, QStringLiteral("0000010"));
    QCOMPARE(p->tyre.to, QStringLiteral("0000012"));
    QVERIFY(p->byTyre);
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));
}

// Closing the preview empties both dates; the buttons wait for them again,
// so the next run cannot go without a period.
void TestMovs::activationAfterAPreviewAsksForThePeriodAgain()
{
    addReadings();
    QVERIFY(m_case.open.open());
    Tpne_movs& f = *m_case.open.form;
    testing::enter(f.dat1, QStringLiteral("01032024"));
    testing::enter(f.dat2, QStringLiteral("31032024"));
    // Gives the caption and page count read while the preview was open, or nothing if none was
    // shown.
    const auto pages = listingtest::clickAndClosePageLayout(f.visualizar);
    QVERIFY(pages);
    QCOMPARE(pages->caption, QStringLiteral("Medidas de Sulcos"));
    QCOMPARE(pages->pages, QStringLiteral("Página 1 de 1"));
    // Waits with the event loop running: the dates are emptied when the form becomes active again,
    // which may come after the click has returned.
    QTRY_COMPARE(QApplication::activeWindow(), &f);
    QCOMPARE(f.dat1->text(), TDataEdit::blankText);
    QCOMPARE(f.dat2->text(), TDataEdit::blankText);
    QVERIFY(!f.visualizar->isEnabled());
    QVERIFY(!f.Imprimir->isEnabled());
    testing::enter(f.dat1, QStringLiteral("01032024"));
    QVERIFY(!f.visualizar->isEnabled());
    // The second date left empty also takes today's, giving the period 01/03/2024 to 15/03/2024
    // and enabling the buttons.
    testing::enter(f.dat2, QString());
    QCOMPARE(f.dat2->text(), QStringLiteral("15/03/2024"));
    QVERIFY(f.visualizar->isEnabled());
}

// The company chosen in the form is the one listed, and stays the program's.
void TestMovs::previewForTheCompanyChosenThere()
{
    addReadings();
    QVERIFY(m_case.open.open());
    Tpne_movs& f = *m_case.open.form;
    // The case runs with company 001; its six readings must give way to the single one of company
    // 002.
    QVERIFY(f.todas_as_empresas->switchTo(QStringLiteral("002")));
    testing::enter(f.dat1, QStringLiteral("01032024"));
    testing::enter(f.dat2, QStringLiteral("31032024"));
    QCOMPARE(f.parameters()->company, QStringLiteral("002"));
    const auto pages = listingtest::clickAndClosePageLayout(f.visualizar);
    QVERIFY(pages);
    QCOMPARE(pages->caption, QStringLiteral("Medidas de Sulcos"));
    QCOMPARE(pages->pages, QStringLiteral("Página 1 de 1"));
    QCOMPARE(codigo_empresa.str(), QStringLiteral("002"));
}

// On the demo database, from the menu item: the page layout previewed and
// printed.
void TestMovs::demoRunsFromTheMenu()
{
    // The case's own rows go first, so the demo is loaded into an emptied database.
    m_case.tdb.clear();
    // loadDemo() gives -1 when the company cannot be made current, so the comparison catches that
    // as well as an empty table.
    QVERIFY(movementtest::loadDemo(db(), "PNESULCO", "S_EMP") > 0);
    const QString pdf = QDir(m_case.dir.path()).filePath(QStringLiteral("sulcos.pdf"));
    // A PDF left from an earlier run could otherwise satisfy the checks below.
    QFile::remove(pdf);
    reporttest::PrintToPdf printer(pdf);
    int previewPages = 0;
    // The lambda drives the form while it is open; the checks after it use only the captured
    // locals. A failing check inside returns from the lambda alone, not from the test.
    const bool variableSet =
        reporttest::runFromMenu<Tpne_movs>(QStringLiteral("menu522"), pne_movs, [&](Tpne_movs& form) {
            testing::enter(form.dat1, QStringLiteral("01012000"));
            testing::enter(form.dat2, QStringLiteral("15032024"));
            reporttest::clickAndReadLayoutPreview(
                form.visualizar, [&](bands::PreviewWindow& preview) { previewPages = preview.pageCount(); });
            // Back on the form, the period is empty: it is typed again.
            QTRY_COMPARE(QApplication::activeWindow(), &form);
            QVERIFY(!form.Imprimir->isEnabled());
            testing::enter(form.dat1, QStringLiteral("01012000"));
            testing::enter(form.dat2, QStringLiteral("15032024"));
            QVERIFY(form.Imprimir->isEnabled());
            QTest::mouseClick(form.Imprimir, Qt::LeftButton);
        });
    QVERIFY(variableSet);
    // One request for the one click on Imprimir; the preview must not count as a print.
    QCOMPARE(printer.asked, 1);
    QCOMPARE(printer.job, QStringLiteral("Medidas de Sulcos"));
    QVERIFY(previewPages >= 1);
    const QStringList pages = outputtest::pdfPages(pdf);
    // With previewPages at least 1, this equality also guards the pages[0] below.
    QCOMPARE(pages.size(), previewPages);
    QVERIFY2(pages[0].contains(QStringLiteral("Medidas de Sulcos - Período de 01/01/2000 a 15/03/2024")),
             qPrintable(pages[0]));
    // The search is case-sensitive, so the "Medidas" of the title does not satisfy it.
    QVERIFY2(pages[0].contains(QStringLiteral("MEDIDAS")), qPrintable(pages[0]));
}

// Supplies main() with the application object the forms need. The moc output is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestMovs)
#include "tst_movs.moc"
