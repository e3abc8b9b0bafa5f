/*
 * Checks the purchases report as a text file and as a page layout, and the form that starts it.
 * The text run goes through the form, with dates typed, the mode chosen and the button clicked,
 * while the page layout is built directly from parameters; both results are compared with golden
 * files. The other two tests cover when the buttons are enabled and a click made while a date is
 * still being edited. The tests share one ReportCase, started once, and register rows go in before
 * the report reads them.
 */
#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "controls/Data.h"
#include "main/Forms.h"
#include "reports/resumo/Pne_compras.h"
#include "reports/resumo/Qr_compras.h"
#include "tests/reports_resumo/ListingTesting.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestCompras : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase and cleanupTestCase once for the class, but init and cleanup
    // around every data row, so each row gets a begin and an end of its own.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void textFiles_data();
    void textFiles();
    void pageLayouts_data();
    void pageLayouts();
    void bothDatesAreRequired();
    void correctedDateRunsAtTheFirstClick();

private:
    db::Database& db() { return m_case.tdb.db(); }
    void addPurchases();
    void enterPeriod(const QString& from, const QString& to);

    reporttest::ReportCase<Tpne_compras> m_case;
};

void TestCompras::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestCompras::cleanupTestCase()
{
    m_case.stop();
}

void TestCompras::init()
{
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA")));
}

void TestCompras::cleanup()
{
    QVERIFY(m_case.end());
}

// March 2024: 0000011 of company 001 on the first day, new; 0000012 of
// company 002 on the last day, retreaded once, priced wider than its column;
// 0000013 of company 001 in between. Outside: the day before, the day after,
// and 0000016 whose size is not in the register.
void TestCompras::addPurchases()
{
    testing::addBrand(
        db(), {.description = QStringLiteral("LISO NOVO"), .maker = QStringLiteral("RODABEM PNEUS RADIAL")});
    testing::addBrand(db(), {.code = QStringLiteral("002"),
                             .description = QStringLiteral("BORRACHUDO"),
                             .maker = QStringLiteral("PNEUSUL")});
    testing::addRubberType(db(),
                           {.design = QStringLiteral("RECAPE BORRACHUDO"), .rubber = QStringLiteral("FRIA")});
    testing::addSize(db(), {});
    const auto money = [](const char* v) { return db::Fixed::parse(QLatin1String(v)); };
    // Bought on the lower bound itself: the row drops out if the start of the period is ever
    // compared exclusively.
    testing::addTyre(db(), {.number = "0000011",
                            .brand = "001",
                            .supplier = "F-0001",
                            .purchaseDate = QDate(2024, 3, 1),
                            .invoice = "NF123",
                            .price = money("1234.56"),
                            .series = "SERIE-A1"});
    // The upper bound is covered the same way, by a purchase on 31/03/2024.
    testing::addTyre(db(), {.company = "002",
                            .number = "0000012",
                            .brand = "002",
                            .supplier = "F-0002",
                            .purchaseDate = QDate(2024, 3, 31),
                            .invoice = "0000045678",
                            .price = money("12345678.90"),
                            .series = "DOT 2023 SEMANA 12",
                            .retreads = 1});
    testing::addTyre(db(), {.number = "0000013",
                            .brand = "002",
                            .supplier = "F-0001",
                            .purchaseDate = QDate(2024, 3, 15),
                            .invoice = "NF124",
                            .price = money("850")});
    // 2024 is a leap year, so 29 February is the day right before the period.
    testing::addTyre(db(), {.number = "0000014", .purchaseDate = QDate(2024, 2, 29), .price = money("100")});
    testing::addTyre(
        db(),
        {.company = "002", .number = "0000015", .purchaseDate = QDate(2024, 4, 1), .price = money("100")});
    // The date lies inside the period, so the size alone decides that this tyre stays out.
    testing::addTyre(
        db(), {.number = "0000016", .purchaseDate = QDate(2024, 3, 10), .price = money("100"), .size = "09"});
}

// Types the digits only; the field shows them with separators, 02032024 as 02/03/2024. The form
// must already be open, since both fields are reached through it.
void TestCompras::enterPeriod(const QString& from, const QString& to)
{
    testing::enter(m_case.open.form->s1, from);
    testing::enter(m_case.open.form->s2, to);
}

void TestCompras::textFiles_data()
{
    // Column names and types must match the QFETCH calls in textFiles, and each row streams its
    // values in this order.
    QTest::addColumn<bool>("withTyres");
    QTest::addColumn<bool>("condensed");
    QTest::addColumn<QString>("golden");
    QTest::newRow("both bounds, by company, a wide price written whole") << true << true << "compras.txt";
    QTest::newRow("empty period: 0 tyres and 0.00") << false << false << "compras_vazio.txt";
}

void TestCompras::textFiles()
{
    QFETCH(bool, withTyres);
    QFETCH(bool, condensed);
    QFETCH(QString, golden);
    if (withTyres)
        addPurchases();
    QVERIFY(m_case.open.open());
    Tpne_compras& f = *m_case.open.form;
    // Pins the starting state, so that a condensed run can only come from the setChecked below.
    QVERIFY(!f.impressao->isChecked());
    enterPeriod(QStringLiteral("01032024"), QStringLiteral("31032024"));
    f.tipo_imp->setCurrentIndex(Tpne_compras::textOutput);
    f.impressao->setChecked(condensed);
    const auto preview = reporttest::clickAndClosePreview(f.visualizar);
    // The result is empty when no preview appeared, so this check has to come before its fields
    // are read.
    QVERIFY(preview);
    // The trailing space belongs to the caption, as QCOMPARE matches the strings exactly.
    QCOMPARE(preview->caption, QStringLiteral("Emissão de Compras de Pneus "));
    QCOMPARE(preview->file, QDir(m_case.dir.path()).filePath(QStringLiteral("PNE_TESTE.444")));
    PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
    // The choice is read from impressao_comprimida because the box no longer shows it once the
    // preview has closed.
    QCOMPARE(impressao_comprimida, condensed);
    // The activation after the preview unchecks it again.
    QVERIFY(!f.impressao->isChecked());
}

void TestCompras::pageLayouts_data()
{
    QTest::addColumn<bool>("withTyres");
    QTest::addColumn<QString>("golden");
    QTest::newRow("both bounds, every company by date") << true << "qr_compras.txt";
    QTest::newRow("empty period") << false << "qr_compras_vazio.txt";
}

void TestCompras::pageLayouts()
{
    QFETCH(bool, withTyres);
    QFETCH(QString, golden);
    if (withTyres)
        addPurchases();
    // The period is passed twice, as dates and as formatted text, since no form is there to supply
    // it; change both together.
    Tqr_compras qr_compras(db(), {QDate(2024, 3, 1), QDate(2024, 3, 31), "01/03/2024", "31/03/2024"});
    QStringList overlaps;
    const QString dump = listingtest::dumpOf(qr_compras.Relat, overlaps);
    // Checked ahead of the golden dump, so that colliding texts are listed in the failure message
    // instead of appearing as a dump difference.
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u'\n')));
    PNEUS_COMPARE_GOLDEN_DUMP(dump, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
}

// Steps through four states: both dates blank, only the first filled, both filled, and the first
// cleared again. The buttons are enabled in the third alone.
void TestCompras::bothDatesAreRequired()
{
    QVERIFY(m_case.open.open());
    Tpne_compras& f = *m_case.open.form;
    QCOMPARE(f.periodo->title(), QStringLiteral(" Período "));
    QVERIFY(f.todas_as_empresas);
    QVERIFY(!f.consolidar->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.s1);
    QVERIFY(!f.visualizar->isEnabled());
    QVERIFY(!f.Imprimir->isEnabled());
    testing::enter(f.s1, QStringLiteral("01032024"));
    QVERIFY(!f.visualizar->isEnabled());
    testing::enter(f.s2, QStringLiteral("31032024"));
    QVERIFY(f.visualizar->isEnabled());
    QVERIFY(f.Imprimir->isEnabled());
    // Clearing leaves the field with blankText, which must count as a missing date although a
    // second date is still there.
    testing::clearAndEnter(f.s1, QString());
    QCOMPARE(f.s1->text(), TDataEdit::blankText);
    QVERIFY(!f.visualizar->isEnabled());
    QVERIFY(!f.Imprimir->isEnabled());
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));
}

// A date corrected and "&Visualizar" clicked at once: the exit runs, the
// buttons stay enabled and the click runs the report.
void TestCompras::correctedDateRunsAtTheFirstClick()
{
    QVERIFY(m_case.open.open());
    Tpne_compras& f = *m_case.open.form;
    enterPeriod(QStringLiteral("01032024"), QStringLiteral("31032024"));
    f.tipo_imp->setCurrentIndex(Tpne_compras::textOutput);
    // The keys go straight to s1 and nothing leaves the field afterwards, so its exit is still
    // pending when the button is clicked.
    f.s1->setFocus();
    QTest::keyClicks(f.s1, QStringLiteral("02032024"));
    // An empty result here would mean that the first click was lost while the focus left the date.
    const auto preview = reporttest::clickAndClosePreview(f.visualizar);
    QVERIFY(preview);
    QCOMPARE(f.s1->text(), QStringLiteral("02/03/2024"));
}

// Q_OBJECT is used in a source file here, so the generated moc file has to be included after the
// class.
QTEST_MAIN(TestCompras)
#include "tst_compras.moc"
