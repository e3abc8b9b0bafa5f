/*
 * Checks the statistics of retreads per tyre along three paths: the form Tpne_estref driven by
 * clicks, the page layout Tqr_estref built from parameters, and the reports::estRef functions
 * called directly. Before each test init() opens a case and enters the same tyres and returns, so
 * a test may add rows of its own without disturbing the next. The text and page tests share one
 * table of cases and compare the outcome with golden files, while the others state their expected
 * values in the code. Tests that use the form must open it through m_case.open first, because
 * form() only dereferences the pointer held there.
 */
#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "data/Generator.h"
#include "main/Forms.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Layout.h"
#include "platform/bands/PreviewWindow.h"
#include "platform/db/Rows.h"
#include "reports/estpneu/Pne_estref.h"
#include "reports/estpneu/Qr_estref.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/PageChecks.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

db::Fixed km(double value)
{
    return db::Fixed::fromDouble(value);
}

// What addReturn() needs for one return. The defaults describe an accepted one of company 001 with
// warranty "N", so an entry in addTyresAndReturns() names only what sets it apart.
struct Return
{
    QString company = QStringLiteral("001");
    QDate date;
    QString tyre;
    QString retreader;
    double km = 0;
    QString warranty = QStringLiteral("N");
    QString refused = QStringLiteral("N");
};

void addReturn(db::Database& db, const Return& r)
{
    // Runs on for the whole process and is not reset by init(). The twelve returns of
    // addTyresAndReturns() are D1 to D12 in the first test, D13 to D24 in the next, so expected
    // values must not depend on a document number.
    static int document = 0;
    testing::addRetreadReturn(db, {.company = r.company,
                                   .date = r.date,
                                   .document = QStringLiteral("D%1").arg(++document),
                                   .tyre = r.tyre,
                                   .retreader = r.retreader,
                                   .value = km(100),
                                   .lifeKm = km(r.km),
                                   .refused = r.refused,
                                   .destination = QStringLiteral("0"),
                                   .warranty = r.warranty});
}

// Tyres of several conditions, brands and vehicles with their accepted
// returns of each warranty; a refused return and returns entered under
// another company, which are no lives here.
void addTyresAndReturns(db::Database& db)
{
    // The code is left to the fixture's default, 001. Tyres entered without a brand belong to it,
    // as the line expected for 0000003 in printFromTheForm() shows.
    testing::addBrand(db, {.maker = QStringLiteral("MARCA UM")});
    testing::addBrand(db, {.code = QStringLiteral("002"), .maker = QStringLiteral("MARCA DOIS")});
    // One retread, 50,000 km as new and 20,000 km since.
    testing::addTyre(db, {.number = QStringLiteral("0000001"),
                          .brand = QStringLiteral("002"),
                          .lifeKm = km(20000),
                          .series = QStringLiteral("SERIE-A")});
    addReturn(db, {.date = {2023, 5, 10}, .tyre = "0000001", .retreader = "R-0001", .km = 50000});
    // Scrapped after a normal retread and one under warranty.
    testing::addTyre(db, {.number = QStringLiteral("0000002"),
                          .condition = QStringLiteral("3"),
                          .lifeKm = km(15000),
                          .series = QStringLiteral("SERIE-B-MUITO-LONGA"),
                          .endDate = QDate(2024, 2, 1)});
    addReturn(db, {.date = {2023, 1, 10}, .tyre = "0000002", .retreader = "R-0002", .km = 30000});
    addReturn(
        db, {.date = {2023, 8, 10}, .tyre = "0000002", .retreader = "R-0001", .km = 25000, .warranty = "G"});
    // Five accepted returns, the third under warranty; a refused one between
    // them and one of another company after them.
    testing::addTyre(db, {.number = QStringLiteral("0000003"),
                          .condition = QStringLiteral("1"),
                          .vehicle = QStringLiteral("1002"),
                          .position = QStringLiteral("DE"),
                          .lifeKm = km(5000)});
    addReturn(db, {.date = {2020, 1, 1}, .tyre = "0000003", .retreader = "R-0001", .km = 41000});
    // The odd 999 km would stand out in any column that took in this refused return. It lies
    // second by date, so counting it would also push the later returns one entry on.
    addReturn(db,
              {.date = {2020, 6, 1}, .tyre = "0000003", .retreader = "R-0002", .km = 999, .refused = "S"});
    addReturn(db, {.date = {2021, 1, 1}, .tyre = "0000003", .retreader = "R-0002", .km = 42000});
    addReturn(db,
              {.date = {2021, 6, 1}, .tyre = "0000003", .retreader = "R-0001", .km = 43000, .warranty = "G"});
    addReturn(db, {.date = {2022, 1, 1}, .tyre = "0000003", .retreader = "R-0002", .km = 44000});
    addReturn(db, {.date = {2022, 6, 1}, .tyre = "0000003", .retreader = "R-0001", .km = 45000});
    // Dated after the five accepted ones and of 46,000 km, a figure no other return has, so it can
    // be told apart if the company is not respected.
    addReturn(
        db, {.company = "002", .date = {2023, 1, 1}, .tyre = "0000003", .retreader = "R-0002", .km = 46000});
    // Never run, never retreaded.
    testing::addTyre(db, {.number = QStringLiteral("0000004")});
    // Its first life still open.
    testing::addTyre(db, {.number = QStringLiteral("0000005"), .lifeKm = km(12000)});
    // Mounted on a vehicle before that of 0000003, one retread without warranty.
    testing::addTyre(db, {.number = QStringLiteral("0000006"),
                          .condition = QStringLiteral("1"),
                          .vehicle = QStringLiteral("1001"),
                          .position = QStringLiteral("DD"),
                          .lifeKm = km(8000)});
    // The only return entered with warranty "S"; those that name no warranty have the "N" of
    // Return.
    addReturn(db,
              {.date = {2023, 3, 3}, .tyre = "0000006", .retreader = "R-0002", .km = 40000, .warranty = "S"});
    // Another company's tyre.
    testing::addTyre(
        db, {.company = QStringLiteral("002"), .number = QStringLiteral("0000007"), .lifeKm = km(1000)});
    addReturn(db,
              {.company = "002", .date = {2023, 1, 1}, .tyre = "0000007", .retreader = "R-0001", .km = 9000});
}

// The warranty boxes as a mode letter.
enum class Warranty
{
    Todos,
    Garantia,
    Sem,
    Nenhuma
};
// Gives pageLayouts() the letter for parameters.mode, where textFiles() clicks the boxes instead.
// No box checked is the empty string, a mode of its own and not the same as "T". The switch has no
// default label, so a compiler can warn when an enumerator is added without a case.
const char* modeOf(Warranty w)
{
    switch (w) {
    case Warranty::Garantia:
        return "G";
    case Warranty::Sem:
        return "S";
    case Warranty::Nenhuma:
        return "";
    case Warranty::Todos:
        break;
    }
    return "T";
}

} // namespace

// QTest keeps the values of a data column as meta types, so each type used in addColumn() and
// QFETCH() has to be declared. The macro specializes a Qt template and must stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Warranty)
Q_DECLARE_METATYPE(reports::EstRefOrder)
Q_DECLARE_METATYPE(reports::EstRefMode)

class TestEstRef : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls the first two once for the whole run, and init() and cleanup() around every test
    // function and every data row of it.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Both tests draw on the same rows, so a case added to cases() needs two golden files: for
    // "estref" they are estref.txt and qr_estref.txt.
    void textFiles_data() { cases(); }
    void textFiles();
    void pageLayouts_data() { cases(); }
    void pageLayouts();
    void fiveReturns_data();
    void fiveReturns();
    void unregisteredBrand_data();
    void unregisteredBrand();
    void design();
    void printFromTheForm();

private:
    static void cases();
    db::Database& db() { return m_case.tdb.db(); }
    Tpne_estref& form() { return *m_case.open.form; }

    reporttest::ReportCase<Tpne_estref> m_case;
};

void TestEstRef::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestEstRef::cleanupTestCase()
{
    m_case.stop();
}

void TestEstRef::init()
{
    // Sub-conditions 1 to 4 in use.
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA S/A")));
    // Printer codes replaced by readable text: printFromTheForm() looks for CONDENSADO as the
    // first line of the work file.
    codigo_normal = QString();
    codigo_condensado = QStringLiteral("CONDENSADO");
    addTyresAndReturns(db());
}

void TestEstRef::cleanup()
{
    QVERIFY(m_case.end());
}

void TestEstRef::cases()
{
    // The values of each row below must follow the order of these columns, and the tests fetch
    // them by these names.
    QTest::addColumn<Warranty>("warranty");
    QTest::addColumn<bool>("vida");
    QTest::addColumn<reports::EstRefOrder>("order");
    QTest::addColumn<QString>("ma1");
    QTest::addColumn<QString>("golden");
    using O = reports::EstRefOrder;
    QTest::newRow("every retread, open lives") << Warranty::Todos << true << O::ByBrand << ""
                                               << "estref";
    QTest::newRow("every retread, finished lives") << Warranty::Todos << false << O::ByFireNumber << ""
                                                   << "estref_encerradas";
    QTest::newRow("under warranty") << Warranty::Garantia << true << O::ByBrand << ""
                                    << "estref_garantia";
    QTest::newRow("normal ones, by vehicle") << Warranty::Nenhuma << true << O::ByVehicle << ""
                                             << "estref_normais";
    // The brands entered are 001 and 002, so a range starting at 003 leaves no tyre and shows the
    // report of an empty selection.
    QTest::newRow("no tyre in the range") << Warranty::Todos << true << O::ByBrand << "003"
                                          << "estref_vazio";
}

// The work file as the golden file beside this test holds it, written from
// the form as the user sets it and shown under the form's caption.
void TestEstRef::textFiles()
{
    QFETCH(Warranty, warranty);
    QFETCH(bool, vida);
    QFETCH(reports::EstRefOrder, order);
    QFETCH(QString, ma1);
    QFETCH(QString, golden);
    QVERIFY(m_case.open.open());
    Tpne_estref& f = form();
    if (warranty == Warranty::Garantia)
        testing::clickBox(f.gara);
    else if (warranty == Warranty::Sem)
        testing::clickBox(f.sem);
    else if (warranty == Warranty::Nenhuma)
        testing::clickBox(f.todos);
    // vida also opens checked; a click is needed only to turn it off.
    if (!vida)
        testing::clickBox(f.vida);
    // Relies on the enumerators of EstRefOrder having the same numbers as the items of the list;
    // reordering either one alone selects another order.
    f.ordem->setCurrentIndex(int(order));
    testing::enter(f.filters.ma1, ma1);
    f.tipo_imp->setCurrentIndex(Tpne_estref::textOutput);

    const auto preview = reporttest::clickAndClosePreview(f.visualizar);
    // Ends the test if no preview was shown, before the result is dereferenced below.
    QVERIFY(preview);
    QCOMPARE(preview->caption, QStringLiteral("Estatística de Reformas por Pneus"));
    QCOMPARE(preview->file, QDir(m_case.dir.path()).filePath(QStringLiteral("PNE_TESTE.014")));
    PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden + ".txt"));
}

// The laid-out pages as the dump beside this test holds them.
void TestEstRef::pageLayouts()
{
    QFETCH(Warranty, warranty);
    QFETCH(bool, vida);
    QFETCH(reports::EstRefOrder, order);
    QFETCH(QString, ma1);
    QFETCH(QString, golden);
    // The form is not opened here. The parameters are filled by hand with what textFiles() sets
    // through the controls, and must be kept in step with it.
    reports::EstRefParameters parameters;
    parameters.company = QStringLiteral("001");
    for (int k = 0; k < 4; ++k)
        parameters.filters.subConditionShown[size_t(k)] = parameters.filters.subConditionChecked[size_t(k)] =
            true;
    // Only the lower end is given, just as textFiles() enters ma1 and leaves the upper field
    // alone.
    parameters.filters.brand.from = ma1;
    parameters.mode = QLatin1String(modeOf(warranty));
    parameters.openLives = vida;
    parameters.order = order;
    Tqr_estref qr_estref(db(), parameters);
    bands::Layout layout(qr_estref.Relat);
    layout.layOutAll();
    // Checked apart from the golden dump, so that texts running into each other fail even when the
    // dump was recorded with them.
    const QStringList overlaps = reporttest::documentOverlaps(layout.document());
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u'\n')));
    const QString name = QStringLiteral("qr_") + golden + QStringLiteral(".txt");
    PNEUS_COMPARE_GOLDEN_DUMP(bands::dumpDocument(layout.document()),
                              testing::goldenPath(PNEUS_TEST_SOURCE_DIR, name));
}

void TestEstRef::fiveReturns_data()
{
    QTest::addColumn<bool>("vida");
    QTest::newRow("open lives") << true;
    QTest::newRow("finished lives") << false;
}

// A tyre with five accepted returns: the text mode takes the first four,
// with or without open lives, and adds the current life nowhere; the fifth
// return is no entry and adds to no column.
void TestEstRef::fiveReturns()
{
    QFETCH(bool, vida);
    const data::LifeLoader::RowsByTyre rows = reports::estRefRetreads(db(), QStringLiteral("001"));
    // Seven returns were entered for this tyre; without the refused one and the one of company
    // 002, five remain.
    QCOMPARE(rows.value(QStringLiteral("0000003")).size(), size_t(5));
    const reports::EstRefEntries entries =
        reports::estRefEntries(rows.value(QStringLiteral("0000003")), QStringLiteral("T"), vida);
    // The accepted returns in date order, passing over the refused 999. The loop runs to
    // entries.size(), so both tables need at least as many elements as EstRefEntries.
    const double kms[] = {41000, 42000, 43000, 44000};
    const char* retreaders[] = {"R-0001", "R-0002", "R-0001", "R-0002"};
    for (size_t k = 0; k < entries.size(); ++k) {
        QVERIFY(entries[k].filled);
        QCOMPARE(entries[k].km, kms[k]);
        QCOMPARE(entries[k].retreader, QLatin1String(retreaders[k]));
    }
    reports::EstRefTyre tyre;
    tyre.tyre.number = QStringLiteral("0000003");
    tyre.tyre.brand = QStringLiteral("001");
    tyre.brandName = QStringLiteral("MARCA UM");
    // The current life is given a figure so that the expected line and columns would differ if it
    // were added.
    tyre.lifeKm = km(5000);
    reports::EstRefColumns columns;
    const QString line = reports::estRefTextLine(tyre, entries, vida, columns);
    QCOMPARE(line,
             QStringLiteral("0000003 |                 | 001 MARCA UM             |   41,000.0 R-0001 |   "
                            "42,000.0 R-0002 |   43,000.0 R-0001 |   44,000.0 R-0002"));
    // The text up to and including the third bar takes 54 characters, each of the first three
    // entries 20 with its bar, and the last 18: 54 + 60 + 18 = 132.
    QCOMPARE(line.size(), 132);
    // estRefTextLine() also adds to the columns passed in. After one tyre each has counted one
    // entry, and the fourth holds 44,000 without the 45,000 of the fifth return.
    QCOMPARE(columns.count, (std::array<int, 4>{1, 1, 1, 1}));
    QCOMPARE(columns.km[3], 44000.0);
}

void TestEstRef::unregisteredBrand_data()
{
    QTest::addColumn<reports::EstRefMode>("mode");
    QTest::newRow("page layout") << reports::EstRefMode::PageLayout;
    QTest::newRow("text") << reports::EstRefMode::Text;
}

// A tyre whose brand is missing from the register is still one of the
// company's tyres: both modes read it, with a blank brand name.
void TestEstRef::unregisteredBrand()
{
    QFETCH(reports::EstRefMode, mode);
    // Added to the tyres of init(); the register holds only brands 001 and 002.
    testing::addTyre(db(), {.number = QStringLiteral("0000008"), .brand = QStringLiteral("009")});
    reports::EstRefParameters parameters;
    parameters.company = QStringLiteral("001");
    db::Rows rows(reports::estRefTyres(db(), parameters, mode));
    QStringList numbers;
    // Starts with a text no brand has, so that a tyre never read fails the last check instead of
    // passing as a blank name.
    QString brandName = QStringLiteral("none");
    while (rows.next()) {
        const auto tyre = reports::EstRefTyre::from(rows.row());
        numbers << tyre.tyre.number;
        if (tyre.tyre.number == QLatin1String("0000008"))
            brandName = tyre.brandName;
    }
    // With the order left at its default the tyres come by brand and then by number: 0000002 to
    // 0000006 of brand 001, 0000001 of 002, and 0000008 of 009. 0000007 belongs to company 002 and
    // does not appear.
    QCOMPARE(numbers,
             QStringList({"0000002", "0000003", "0000004", "0000005", "0000006", "0000001", "0000008"}));
    QCOMPARE(brandName, QString());
}

void TestEstRef::design()
{
    QVERIFY(m_case.open.open());
    Tpne_estref& f = form();
    reports::TyreFilters& filters = f.filters;
    QCOMPARE(f.objectName(), QStringLiteral("pne_estref"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Estatística de Reformas por Pneus"));
    QVERIFY(f.todas_as_empresas);
    QCOMPARE(f.todas_as_empresas->currentText(), QStringLiteral("001 EMPRESA DE TESTE LTDA"));
    QVERIFY(f.impressao->isEnabled() && !f.impressao->isChecked());
    QVERIFY(!f.consolidar->isEnabled());
    QCOMPARE(f.tipo_imp->currentIndex(), int(Tpne_estref::pageLayoutOutput));
    // This form has the four pairs of ranges but not the fields p_ini and c_ini, whose pointers
    // stay null.
    QVERIFY(filters.ma1 && filters.me1 && filters.mo1 && filters.ti1 && !filters.p_ini && !filters.c_ini);
    for (QCheckBox* c : filters.c)
        QVERIFY(c->isChecked());
    QVERIFY(!f.gara->isChecked() && !f.sem->isChecked() && f.todos->isChecked() && f.vida->isChecked());
    QCOMPARE(f.ordem->count(), 3);
    QCOMPARE(f.ordem->itemText(1), QStringLiteral("Por Nº de Fogo"));
    QCOMPARE(f.ordem->currentText(), QStringLiteral("Por Marca"));
    QCOMPARE(f.ordem_grupo->title(), QStringLiteral(" Ordem "));
    QCOMPARE(QApplication::focusWidget(), filters.ma1);
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));

    // The warranty boxes are one choice; unchecking leaves none.
    testing::clickBox(f.gara);
    QVERIFY(f.gara->isChecked() && !f.sem->isChecked() && !f.todos->isChecked());
    testing::clickBox(f.sem);
    QVERIFY(!f.gara->isChecked() && f.sem->isChecked() && !f.todos->isChecked());
    testing::clickBox(f.sem);
    QVERIFY(!f.gara->isChecked() && !f.sem->isChecked() && !f.todos->isChecked());
    testing::clickBox(f.todos);
    QVERIFY(!f.gara->isChecked() && !f.sem->isChecked() && f.todos->isChecked());

    // Activation empties the eight ranges and unchecks impressao.
    testing::enter(filters.ma1, QStringLiteral("2"));
    testing::enter(filters.ti2, QStringLiteral("5"));
    testing::clickBox(f.impressao);
    f.reactivate();
    QCOMPARE(filters.ma1->text(), QString());
    QCOMPARE(filters.ti2->text(), QString());
    QVERIFY(!f.impressao->isChecked());
    QCOMPARE(QApplication::focusWidget(), filters.ma1);
}

// Imprimir: the page layout goes to the print dialog under the form's
// caption; the condensed work file goes to the printer as it was written.
void TestEstRef::printFromTheForm()
{
    const QString pdf = QDir(m_case.dir.path()).filePath(QStringLiteral("estref.pdf"));
    // Removed first, so that the size checked below can only come from this print.
    QFile::remove(pdf);
    // Has to exist before the click, since it answers the print dialog that opens during it.
    reporttest::PrintToPdf printer(pdf);
    QVERIFY(m_case.open.open());
    reporttest::ShowCounter previews(T_Visualizar);
    QTest::mouseClick(form().Imprimir, Qt::LeftButton);
    QCOMPARE(printer.asked, 1);
    QCOMPARE(printer.job, QStringLiteral("Estatística de Reformas por Pneus"));
    // QFileInfo gives 0 for a file that does not exist, so this covers both a file never written
    // and an empty one.
    QVERIFY(QFileInfo(pdf).size() > 0);
    // The page layout must leave the device of the text mode untouched; the comparison at the end
    // then sees only what the second click sent.
    QVERIFY(!QFile::exists(dispositivo_impressora));

    form().tipo_imp->setCurrentIndex(Tpne_estref::textOutput);
    testing::clickBox(form().impressao);
    // Announced before the click, because the message appears while the click is still being
    // handled.
    m_case.open.dialogs->expect(ui::DialogKind::Message, QStringLiteral("Fim de impressão."));
    QTest::mouseClick(form().Imprimir, Qt::LeftButton);
    // Counts over both clicks: neither output may open the preview when printing.
    QCOMPARE(previews.shown, 0);
    const QString file = TextReport::workFileName(reports::estRefWorkFile);
    QCOMPARE(reporttest::fileLines(file).value(0), QByteArray("CONDENSADO"));
    // The line fiveReturns() expects from a tyre built by hand, here from the database through the
    // form. value() gives an empty array past the end, so a short file fails the comparison.
    QCOMPARE(reporttest::fileLines(file).value(8),
             QByteArray("0000003 |                 | 001 MARCA UM             |   41,000.0 R-0001 |   "
                        "42,000.0 R-0002 |   43,000.0 R-0001 |   44,000.0 R-0002"));
    QVERIFY(impressao_comprimida);
    // The device is an ordinary file here, which allows comparing byte for byte what was sent with
    // the work file.
    QCOMPARE(reporttest::fileBytes(dispositivo_impressora), reporttest::fileBytes(file));
}

// Creates the QApplication the widgets need. The include after it brings in moc's code for
// TestEstRef, required because a class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TestEstRef)
#include "tst_estref.moc"
