#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/Data.h"
#include "main/Forms.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Layout.h"
#include "platform/bands/PreviewWindow.h"
#include "reports/classes/Pne_estatistica.h"
#include "reports/classes/Qr_estatistica.h"
#include "tests/bands_output/OutputTesting.h"
#include "tests/reports_classes/ClassesFixture.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using classestest::km;

namespace {

testing::Tyre tyre(const char* number, const char* brand, const char* size, const char* condition, int lifeKm,
                   int price)
{
    return {.number = QLatin1String(number),
            .brand = QLatin1String(brand),
            .price = db::Fixed::fromInt(price),
            .condition = QLatin1String(condition),
            .lifeKm = km(lifeKm),
            .size = QLatin1String(size)};
}

// Two brands, two sizes; sizes alternate within the second brand. Returns of
// the first quarter of 2024 unless said otherwise.
void addFleet(db::Database& db)
{
    testing::addBrand(db, {.code = QStringLiteral("001"), .maker = QStringLiteral("RODABEM")});
    testing::addBrand(db, {.code = QStringLiteral("002"), .maker = QStringLiteral("PISTA FORTE")});
    testing::addSize(db, {.code = QStringLiteral("01"), .description = QStringLiteral("295/80 R22.5")});
    testing::addSize(db, {.code = QStringLiteral("02"), .description = QStringLiteral("275/80 R22.5")});

    // Mounted, retreaded before the period under warranty and in it; a
    // return of the other company in the period is not its life here.
    testing::addTyre(db, tyre("0000001", "001", "01", "1", 10000, 1000));
    testing::addRetreadReturn(db, {.date = {2023, 6, 1},
                                   .document = "D1",
                                   .tyre = "0000001",
                                   .value = km(300),
                                   .lifeKm = km(50000),
                                   .warranty = "G"});
    testing::addRetreadReturn(
        db,
        {.date = {2024, 2, 1}, .document = "D1", .tyre = "0000001", .value = km(350), .lifeKm = km(40000)});
    testing::addRetreadReturn(db, {.company = "002",
                                   .date = {2024, 2, 5},
                                   .document = "D1",
                                   .tyre = "0000001",
                                   .value = km(1),
                                   .lifeKm = km(1)});
    // Scrapped, retreaded twice in the period: listed twice, counted twice.
    testing::addTyre(db, tyre("0000002", "001", "01", "3", 30000, 900));
    testing::addRetreadReturn(
        db,
        {.date = {2024, 1, 10}, .document = "D1", .tyre = "0000002", .value = km(400), .lifeKm = km(60000)});
    testing::addRetreadReturn(
        db,
        {.date = {2024, 3, 1}, .document = "D1", .tyre = "0000002", .value = km(420), .lifeKm = km(35000)});
    // In stock, its one return refused: no life with kilometres, not printed.
    testing::addTyre(db, tyre("0000003", "001", "02", "0", 0, 800));
    testing::addRetreadReturn(
        db,
        {.date = {2024, 2, 15}, .document = "D1", .tyre = "0000003", .lifeKm = km(20000), .refused = "S"});
    // Mounted, a refused return only: its open first life.
    testing::addTyre(db, tyre("0000004", "001", "02", "1", 25000, 1200));
    testing::addRetreadReturn(
        db,
        {.date = {2024, 3, 10}, .document = "D1", .tyre = "0000004", .lifeKm = km(25000), .refused = "S"});
    // Sold after a retread without warranty: its last life is finished.
    testing::addTyre(db, tyre("0000005", "002", "01", "4", 20000, 1100));
    testing::addRetreadReturn(db, {.date = {2024, 1, 20},
                                   .document = "D1",
                                   .tyre = "0000005",
                                   .value = km(380),
                                   .lifeKm = km(45000),
                                   .warranty = "S"});
    testing::addTyre(db, tyre("0000006", "002", "02", "0", 0, 700));
    testing::addRetreadReturn(
        db,
        {.date = {2024, 2, 20}, .document = "D1", .tyre = "0000006", .value = km(310), .lifeKm = km(52000)});
    testing::addTyre(db, tyre("0000007", "002", "01", "1", 15000, 1000));
    testing::addRetreadReturn(
        db,
        {.date = {2024, 3, 5}, .document = "D1", .tyre = "0000007", .value = km(360), .lifeKm = km(48000)});
    // A brand that is not registered: not listed.
    testing::addTyre(db, tyre("0000008", "999", "01", "1", 15000, 1000));
    testing::addRetreadReturn(
        db,
        {.date = {2024, 3, 5}, .document = "D1", .tyre = "0000008", .value = km(360), .lifeKm = km(48000)});
    // Out of the period: not listed, but a life of its tyre.
    testing::addRetreadReturn(
        db,
        {.date = {2024, 4, 1}, .document = "D1", .tyre = "0000007", .value = km(330), .lifeKm = km(20000)});
}

} // namespace

class TestEstatistica : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pageLayouts_data();
    void pageLayouts();
    void design();
    void runButtonsFollowTheDates();
    void printsThePageLayout();

private:
    db::Database& db() { return m_case.tdb.db(); }
    Tpne_estatistica& form() { return *m_case.open.form; }

    reporttest::ReportCase<Tpne_estatistica> m_case;
};

void TestEstatistica::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestEstatistica::cleanupTestCase()
{
    m_case.stop();
}

void TestEstatistica::init()
{
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA S/A")));
}

void TestEstatistica::cleanup()
{
    QVERIFY(m_case.end());
}

void TestEstatistica::pageLayouts_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("vida");
    QTest::addColumn<QString>("golden");
    QTest::newRow("open lives counted")
        << QDate(2024, 1, 1) << QDate(2024, 3, 31) << true << "qr_estatistica.txt";
    QTest::newRow("finished lives only")
        << QDate(2024, 1, 1) << QDate(2024, 3, 31) << false << "qr_estatistica_sem_vida_aberta.txt";
    QTest::newRow("start after the end")
        << QDate(2024, 3, 31) << QDate(2024, 1, 1) << true << "qr_estatistica_vazio.txt";
}

// The laid-out pages as the dump beside this test holds them: one line per
// return of the period, the footer of each run of one size with its averages
// and its cost per km in five decimals.
void TestEstatistica::pageLayouts()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, vida);
    QFETCH(QString, golden);
    addFleet(db());
    Tqr_estatistica qr_estatistica(db(), {QStringLiteral("001"), from, to, vida});
    bands::Layout layout(qr_estatistica.Relat);
    layout.layOutAll();
    PNEUS_COMPARE_GOLDEN_DUMP(bands::dumpDocument(layout.document()),
                              testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
}

void TestEstatistica::design()
{
    QVERIFY(m_case.open.open());
    Tpne_estatistica& f = form();
    QCOMPARE(f.objectName(), QStringLiteral("pne_estatistica"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Emissão da Estatística de Reformas por Marca/Medida"));
    QVERIFY(f.todas_as_empresas);
    // The page layout only.
    QVERIFY(!f.tipo_imp->isEnabled());
    QCOMPARE(f.tipo_imp->currentText(), QStringLiteral("Impressão Gráfica"));
    QVERIFY(!f.consolidar->isEnabled());
    QVERIFY(f.vida->isChecked());
    QCOMPARE(f.vida->text(), QStringLiteral("Considera Vida em Aberto"));
    QVERIFY(!f.visualizar->isEnabled() && !f.Imprimir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.dat1);
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));

    // Enter moves on; activation clears no field.
    testing::enter(f.dat1, QStringLiteral("01012024"));
    QCOMPARE(QApplication::focusWidget(), f.dat2);
    testing::enter(f.dat2, QStringLiteral("31032024"));
    QCOMPARE(QApplication::focusWidget(), f.vida);
    f.reactivate();
    QCOMPARE(f.dat1->text(), QStringLiteral("01/01/2024"));
    QCOMPARE(f.dat2->text(), QStringLiteral("31/03/2024"));
    QCOMPARE(QApplication::focusWidget(), f.dat1);
}

// Both dates are required: the run buttons follow the two fields as each is left.
void TestEstatistica::runButtonsFollowTheDates()
{
    QVERIFY(m_case.open.open());
    Tpne_estatistica& f = form();
    testing::enter(f.dat1, QStringLiteral("01012024"));
    QVERIFY(!f.visualizar->isEnabled() && !f.Imprimir->isEnabled());
    testing::enter(f.dat2, QStringLiteral("31032024"));
    QVERIFY(f.visualizar->isEnabled() && f.Imprimir->isEnabled());
    testing::clearAndEnter(f.dat1, QString());
    QCOMPARE(f.dat1->text(), TDataEdit::blankText);
    QVERIFY(!f.visualizar->isEnabled() && !f.Imprimir->isEnabled());
}

// Imprimir prints the laid-out pages under the report's title.
void TestEstatistica::printsThePageLayout()
{
    addFleet(db());
    const QString pdf = QDir(m_case.dir.path()).filePath(QStringLiteral("estatistica.pdf"));
    QFile::remove(pdf);
    reporttest::PrintToPdf printer(pdf);
    QVERIFY(m_case.open.open());
    testing::enter(form().dat1, QStringLiteral("01012024"));
    testing::enter(form().dat2, QStringLiteral("31032024"));
    QTest::mouseClick(form().Imprimir, Qt::LeftButton);
    QCOMPARE(printer.asked, 1);
    QCOMPARE(printer.job, QStringLiteral("Estatística de Reformas por Marca/Medida"));
    const QStringList pages = outputtest::pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    for (const char* text : {"Período: 01/01/2024 a 31/03/2024", "295/80 R22.5", "0000007", "0.02036"})
        QVERIFY2(pages[0].contains(QString::fromUtf8(text)), text);
}

QTEST_MAIN(TestEstatistica)
#include "tst_estatistica.moc"
