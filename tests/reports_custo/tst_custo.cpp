/*
 * Tests the tyre cost statement at two levels: the pages laid out from given parameters, and the
 * form that collects those parameters. Before each test a small fleet is written to the test
 * database, with tyres chosen so that each selection rule has a case on either side of it. The
 * page tests pass parameters straight to dumpOf, which lays the report out and returns a text dump
 * to compare with a stored golden file. The form tests open the form, click through it, take its
 * parameters and send them down the same path, so both levels can share a golden file. The shared
 * ReportCase holds the database, the open form and a temporary directory.
 */
#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "main/Forms.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Layout.h"
#include "platform/bands/PreviewWindow.h"
#include "platform/ui/Colors.h"
#include "reports/custo/Pne_estatistica2.h"
#include "reports/custo/Qr_estatistica2.h"
#include "tests/reports_common/TabChain.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/PageChecks.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using Conditions = std::array<bool, reports::conditionCount>;
// Makes the array usable as a test data column. The alias is needed because the comma in
// std::array's template arguments would split the macro's argument in two.
Q_DECLARE_METATYPE(Conditions)

namespace {

// Builds the fixed-point number for money as well as distances: prices and retread values go
// through it too.
db::Fixed km(double value)
{
    return db::Fixed::fromDouble(value);
}

// Books one return from the retreader as a PNEMOVRE row. lifeKm goes to MR_RO and value to MR_VAL;
// refused is "S" for a refused return and "N" for an accepted one. The defaults give an accepted
// return of company 001, so a call spells out the last arguments only where it departs from that.
void retread(db::Database& db, const char* tyre, const QDate& day, const char* document, double lifeKm,
             double value, const char* type, const char* refused = "N", const char* company = "001")
{
    db::Query q(db, QStringLiteral("INSERT INTO PNEMOVRE (MR_EMP, MR_PNE, MR_RECU, MR_DAT, MR_DOC, MR_REC, "
                                   "MR_RO, MR_VAL, MR_TIP, MR_GAR) VALUES (:emp, :pne, :recu, :dat, :doc, "
                                   "'R-0001', :ro, :val, :tip, 'N')"));
    q.bind(QStringLiteral("emp"), company)
        .bind(QStringLiteral("pne"), tyre)
        .bind(QStringLiteral("recu"), refused)
        .bind(QStringLiteral("dat"), day)
        .bind(QStringLiteral("doc"), document)
        .bind(QStringLiteral("ro"), km(lifeKm))
        .bind(QStringLiteral("val"), km(value))
        .bind(QStringLiteral("tip"), type)
        .exec();
}

// One brand, size and model, two rubber types; tyres of every kind the
// statement tells apart.
void addTyresAndLives(db::Database& db)
{
    testing::addBrand(db, {.maker = QStringLiteral("PNEUMATICOS DO NORTE")});
    testing::addSize(db, {.description = QStringLiteral("295/80R22.5 RADIAL X")});
    reporttest::insert(db, QStringLiteral("PNEMODEL"), {QStringLiteral("MO_COD"), QStringLiteral("MO_DES")},
                       {QStringLiteral("01"), QStringLiteral("RADIAL BORRACHUDO TR")});
    // The two codes are the ones the retread calls below pass as type.
    for (const auto& [code, name] :
         {std::pair{"01", "BORRACHUDO"}, std::pair{"05", "BORRACHUDO TRACAO PRE-MOLDADA"}})
        testing::addRubberType(
            db, {.code = QLatin1String(code), .design = QLatin1String(name), .rubber = QString()});

    // New, in stock, on its open first life.
    testing::addTyre(db, {.number = QStringLiteral("0000001"), .price = km(1000), .lifeKm = km(50000)});
    // Mounted on its open third life: 3 x 70,000 km; a refused return and a
    // return of another company play no part.
    testing::addTyre(db, {.number = QStringLiteral("0000002"),
                          .price = km(1500),
                          .condition = QStringLiteral("1"),
                          .vehicle = QStringLiteral("1001"),
                          .position = QStringLiteral("DE"),
                          .lifeKm = km(70000),
                          .retreads = 2});
    // The later return is written first, so the order of the lives cannot come out right merely by
    // following the order of insertion.
    retread(db, "0000002", {2023, 5, 2}, "20", 70000, 300, "01");
    retread(db, "0000002", {2023, 3, 1}, "10", 70000, 350, "05"); // the earlier one: life 2
    retread(db, "0000002", {2023, 4, 1}, "15", 5000, 90, "01", "S");
    retread(db, "0000002", {2023, 4, 2}, "16", 5000, 90, "01", "N", "002");
    // Scrapped on its second life, bought and retreaded for nothing: 200,000 km.
    testing::addTyre(db, {.number = QStringLiteral("0000003"),
                          .condition = QStringLiteral("3"),
                          .lifeKm = km(80000),
                          .retreads = 1,
                          .endDate = QDate(2024, 3, 1)});
    // These 120,000 km and the 80,000 km in the tyre's own lifeKm make up the 200,000 km.
    retread(db, "0000003", {2023, 6, 1}, "30", 120000, 0, "05");
    // Never ran: not listed.
    testing::addTyre(db, {.number = QStringLiteral("0000004"), .price = km(900)});
    // Ran only on its fourth life: listed with no kilometres.
    testing::addTyre(
        db, {.number = QStringLiteral("0000005"), .price = km(1200), .lifeKm = km(40000), .retreads = 3});
    // Three returns match retreads = 3, each with 0 km, so the tyre's only distance is the 40,000
    // km of its current life.
    retread(db, "0000005", {2023, 1, 1}, "51", 0, 100, "01");
    retread(db, "0000005", {2023, 2, 1}, "52", 0, 110, "05");
    retread(db, "0000005", {2023, 3, 1}, "53", 0, 120, "01");
    // A brand that is not registered: not selected.
    testing::addTyre(db,
                     {.number = QStringLiteral("0000006"), .brand = QStringLiteral("009"), .lifeKm = km(10)});
    // At the retreader, and of another company: outside the default conditions and the company.
    testing::addTyre(
        db, {.number = QStringLiteral("0000007"), .condition = QStringLiteral("2"), .lifeKm = km(10)});
    testing::addTyre(
        db, {.company = QStringLiteral("002"), .number = QStringLiteral("0000008"), .lifeKm = km(10)});
}

// The positions follow the form's condition boxes, which design() compares one by one with this
// array. Index 3 is scrap: pageLayouts() also uses it to switch the scrap period on.
constexpr Conditions stockAndMounted{true, true, false, false, false};
constexpr Conditions andScrapped{true, true, false, true, false};

} // namespace

// The cost statement's form as the user fills it, with the snapshot its run
// takes.
class CustoForm : public Tpne_estatistica2
{
public:
    using Tpne_estatistica2::parameters;
    using Tpne_estatistica2::Tpne_estatistica2;
};

// Lays out the statement of the parameters; its dump.
QString dumpOf(db::Database& db, const reports::CustoParameters& parameters)
{
    // Declared before the layout that works on its Relat, so it is destroyed after it.
    Tqr_estatistica2 qr_estatistica2(db, parameters);
    bands::Layout layout(qr_estatistica2.Relat);
    layout.layOutAll();
    // Every text fits its place.
    for (int page = 0; page < int(layout.document().pages.size()); ++page) {
        // The first page with colliding texts ends the run, and their list is returned in place of
        // the dump. The golden comparison then fails and its message shows the collisions.
        const QStringList overlaps = reporttest::pageOverlaps(layout.document(), page);
        if (!overlaps.isEmpty())
            return overlaps.join(u'\n');
    }
    return bands::dumpDocument(layout.document());
}

// Qt Test runs initTestCase() and cleanupTestCase() once, but init() and cleanup() around every
// test function and every data row, so each row starts from freshly written tyres.
class TestCusto : public QObject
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
    void textChoicePrintsTheLayout();

private:
    db::Database& db() { return m_case.tdb.db(); }
    // Dereferences the form pointer, so call it only after m_case.open.open() has succeeded.
    CustoForm& form() { return *m_case.open.form; }

    reporttest::ReportCase<CustoForm> m_case;
};

void TestCusto::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestCusto::cleanupTestCase()
{
    m_case.stop();
}

void TestCusto::init()
{
    // QVERIFY returns on failure, so the tyres are added only when the case has begun properly.
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA S/A")));
    addTyresAndLives(db());
}

void TestCusto::cleanup()
{
    QVERIFY(m_case.end());
}

void TestCusto::pageLayouts_data()
{
    QTest::addColumn<Conditions>("conditions");
    QTest::addColumn<bool>("openLives");
    QTest::addColumn<QDate>("scrapFrom");
    QTest::addColumn<QString>("p_ini");
    QTest::addColumn<QString>("golden");
    QTest::newRow("open lives") << stockAndMounted << true << QDate() << ""
                                << "custo_vida";
    // Its golden file is also the one textChoicePrintsTheLayout() expects from the form.
    QTest::newRow("finished lives only, scrap too") << andScrapped << false << QDate() << ""
                                                    << "custo_encerrada";
    // Tyre 0000003 was scrapped on 2024-03-01, which is inside a period starting on 2024-01-01.
    QTest::newRow("scrapped since") << andScrapped << true << QDate(2024, 1, 1) << ""
                                    << "custo_sucata";
    // The fleet's highest number is 0000008, so a range starting at 0000090 selects nothing.
    QTest::newRow("empty selection") << stockAndMounted << true << QDate() << "0000090"
                                     << "custo_vazio";
}

// The laid-out pages as the dump beside this test holds them.
void TestCusto::pageLayouts()
{
    QFETCH(Conditions, conditions);
    QFETCH(bool, openLives);
    QFETCH(QDate, scrapFrom);
    QFETCH(QString, p_ini);
    QFETCH(QString, golden);
    reports::CustoParameters parameters{QStringLiteral("001"), {}, openLives};
    parameters.filters.conditions = conditions;
    // The scrap period is switched on by the same flag that selects scrapped tyres, so the two
    // cannot disagree. Only its start varies; the end stays unset.
    parameters.filters.scrap = {conditions[3], scrapFrom, {}};
    parameters.filters.number.from = p_ini;
    PNEUS_COMPARE_GOLDEN_DUMP(dumpOf(db(), parameters),
                              testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden + ".txt"));
}

void TestCusto::design()
{
    QVERIFY(m_case.open.open());
    CustoForm& f = form();
    reports::TyreFilters& filters = f.filters;
    QCOMPARE(f.objectName(), QStringLiteral("pne_estatistica2"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Demonstrativo de Custo de Pneus"));
    QCOMPARE(f.tipo_imp->currentText(), QStringLiteral("Impressão Texto"));
    QVERIFY(!f.consolidar->isEnabled());
    // The pointer is checked first because the next line dereferences it; QVERIFY leaves the test
    // on failure.
    QVERIFY(f.todas_as_empresas);
    QCOMPARE(f.todas_as_empresas->currentText(), QStringLiteral("001 EMPRESA DE TESTE LTDA"));
    // The form must open with the same conditions the page tests use as stockAndMounted.
    for (int i = 0; i < reports::conditionCount; ++i)
        QCOMPARE(filters.c[size_t(i)]->isChecked(), stockAndMounted[size_t(i)]);
    // "Sucata" and "Vendido" are unchecked: their period fields are grey.
    for (TDataEdit* field : {filters.s1, filters.s2, filters.v1, filters.v2}) {
        QVERIFY2(!field->isEnabled(), qPrintable(field->objectName()));
        QCOMPARE(ui::colorOf(field), ui::fromBgr(ui::clBtnFace));
    }
    QVERIFY(f.vida->isChecked());
    QCOMPARE(f.vida->text(), QStringLiteral("Considera Vida em Aberto"));
    // A range this form does not offer has a null pointer here, so ti1 and c_ini must not be
    // dereferenced.
    QVERIFY(filters.p_ini && filters.ma1 && filters.me1 && filters.mo1 && !filters.ti1 && !filters.c_ini);
    // Unlike ti1, cond2 exists but is hidden. isVisibleTo() asks about the box itself, whether or
    // not the form is on screen.
    QVERIFY(!filters.cond2->isVisibleTo(&f));
    QCOMPARE(QApplication::focusWidget(), filters.p_ini);
    // Tab goes down the ranges, the conditions with their periods, vida and
    // on to the output controls.
    const QList<QWidget*> order{filters.p_ini, filters.p_fin, filters.ma1, filters.ma2, filters.me1,
                                filters.me2,   filters.mo1,   filters.mo2, filters.c1,  filters.c2,
                                filters.c3,    filters.c4,    filters.s1,  filters.s2,  filters.c5,
                                filters.v1,    filters.v2,    f.vida,      f.tipo_imp};
    QCOMPARE(reporttest::tabChainFrom(order), order);
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));

    // c4 sets the scrap period's fields; any other condition box sets the
    // sale's by c5; c1 shows no sub-conditions. Activation clears nothing.
    testing::clickBox(filters.c4);
    QVERIFY(filters.s1->isEnabled() && filters.s2->isEnabled() && !filters.v1->isEnabled());
    QCOMPARE(ui::colorOf(filters.s1), ui::fromBgr(ui::clWindow));
    // The second click unchecks the box again, which must grey the period fields once more.
    testing::clickBox(filters.c4);
    QVERIFY(!filters.s1->isEnabled() && !filters.s2->isEnabled());
    testing::clickBox(filters.c5);
    QVERIFY(filters.v1->isEnabled() && filters.v2->isEnabled());
    testing::clickBox(filters.c5);
    QVERIFY(!filters.v1->isEnabled() && !filters.v2->isEnabled());
    // c2 starts checked, so this click unchecks it. The sale's fields stay disabled because they
    // follow c5, which is unchecked by now.
    testing::clickBox(filters.c2);
    QVERIFY(!filters.v1->isEnabled() && !filters.v2->isEnabled());
    // Two clicks take c1 off and on again, leaving it as it was.
    testing::clickBox(filters.c1);
    testing::clickBox(filters.c1);
    QVERIFY(!filters.cond2->isVisibleTo(&f));
    testing::enter(filters.p_ini, QStringLiteral("5"));
    testing::enter(filters.ma1, QStringLiteral("2"));
    testing::clickBox(f.vida);
    f.reactivate();
    // Leaving the field pads the code with zeros to its length: "5" becomes seven digits here, and
    // "2" becomes three in ma1.
    QCOMPARE(filters.p_ini->text(), QStringLiteral("0000005"));
    QCOMPARE(filters.ma1->text(), QStringLiteral("002"));
    QVERIFY(!f.vida->isChecked());
    // Other controls were used after p_ini, so reactivation keeps the values but brings the focus
    // back to the first field.
    QCOMPARE(QApplication::focusWidget(), filters.p_ini);
}

// Whatever tipo_imp shows, the run gives the page layout: on "Impressão
// Texto" the choices on the form (vida unchecked, scrapped tyres too) are
// previewed and printed as pages; no work file is shown.
void TestCusto::textChoicePrintsTheLayout()
{
    QVERIFY(m_case.open.open());
    CustoForm& f = form();
    QCOMPARE(f.tipo_imp->currentIndex(), int(Tpne_estatistica2::textOutput));
    // From the defaults, these two clicks give finished lives only with stock, mounted and
    // scrapped tyres. That is the second row of pageLayouts_data(), hence the same golden file
    // below.
    testing::clickBox(f.vida);
    testing::clickBox(f.filters.c4);
    const std::optional<reports::CustoParameters> snapshot = f.parameters();
    QVERIFY(snapshot);
    QCOMPARE(snapshot->company, QStringLiteral("001"));
    PNEUS_COMPARE_GOLDEN_DUMP(dumpOf(db(), *snapshot),
                              testing::goldenPath(PNEUS_TEST_SOURCE_DIR, "custo_encerrada.txt"));

    // Created before the first click so that it counts across both the preview and the print; the
    // last check expects 0.
    reporttest::ShowCounter textPreview(T_Visualizar);
    QString caption;
    int pages = 0;
    // The callback copies the title and page count into locals, so they can be compared after the
    // preview has been dealt with.
    QVERIFY(reporttest::clickAndReadLayoutPreview(f.visualizar, [&](bands::PreviewWindow& preview) {
        caption = preview.windowTitle();
        pages = preview.pageCount();
    }));
    QCOMPARE(caption, QStringLiteral("Demonstrativo de Custo de Pneus"));
    QCOMPARE(pages, 1);

    const QString pdf = QDir(m_case.dir.path()).filePath(QStringLiteral("custo.pdf"));
    // Has to be in place before Imprimir is clicked, as it answers the print request and sends the
    // output to the file.
    reporttest::PrintToPdf printer(pdf);
    QTest::mouseClick(f.Imprimir, Qt::LeftButton);
    QCOMPARE(printer.asked, 1);
    // Every PDF file opens with this marker, so the check shows that a document was really
    // written.
    QVERIFY(reporttest::fileBytes(pdf).startsWith("%PDF"));
    QCOMPARE(textPreview.shown, 0);
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it.
QTEST_MAIN(TestCusto)
#include "tst_custo.moc"
