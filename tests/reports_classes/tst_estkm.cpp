/*
 * Checks the average-kilometre report on both of its outputs, the text work file and the laid-out
 * pages, and the form that starts them. Tests that need a mixed fleet call addFleet after init has
 * begun the case, then either drive the form or build EstkmParameters and call the report code
 * directly. Results are compared with golden files, or line by line where the position on the page
 * is what matters. The arithmetic of a class row is tested alone on LifeSums, without database
 * rows.
 */
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "main/Forms.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Layout.h"
#include "platform/bands/PreviewWindow.h"
#include "reports/classes/Pne_estkm.h"
#include "reports/classes/Qr_estkm.h"
#include "tests/reports_classes/ClassesFixture.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using classestest::km;
using reports::Classificacao;
using reporttest::fileLines;

namespace {

// Company and size are not set and take the defaults of testing::Tyre; the designated initializers
// have to stay in that struct's declaration order.
testing::Tyre tyre(const char* number, const char* brand, const char* condition, int lifeKm, int price)
{
    return {.number = QLatin1String(number),
            .brand = QLatin1String(brand),
            .price = db::Fixed::fromInt(price),
            .condition = QLatin1String(condition),
            .lifeKm = km(lifeKm)};
}

// Four brands, every tyre of size 01. The page layout takes the lives of the
// company's accepted retreads; the work file every return of the fire number.
void addFleet(db::Database& db)
{
    testing::addBrand(db, {.code = QStringLiteral("001"), .maker = QStringLiteral("RODABEM")});
    testing::addBrand(db, {.code = QStringLiteral("002"), .maker = QStringLiteral("PISTA FORTE")});
    testing::addBrand(db, {.code = QStringLiteral("003"), .maker = QStringLiteral("LONGA VIDA")});
    testing::addBrand(db, {.code = QStringLiteral("004"), .maker = QStringLiteral("NOVA MARCA")});
    testing::addBrand(db, {.code = QStringLiteral("005"), .maker = QStringLiteral("SEM PNEUS")});
    testing::addSize(db, {.code = QStringLiteral("01"), .description = QStringLiteral("295/80 R22.5")});

    // Brand 001: mounted after two retreads; scrapped new; in stock after a
    // retread, a refused return and a return of the other company.
    testing::addTyre(db, tyre("0000001", "001", "1", 10000, 1000));
    testing::addRetreadReturn(
        db,
        {.date = {2022, 1, 10}, .document = "D1", .tyre = "0000001", .value = km(300), .lifeKm = km(50000)});
    testing::addRetreadReturn(
        db,
        {.date = {2023, 1, 10}, .document = "D1", .tyre = "0000001", .value = km(350), .lifeKm = km(40000)});
    testing::addTyre(db, tyre("0000002", "001", "3", 30000, 900));
    testing::addTyre(db, tyre("0000003", "001", "0", 0, 800));
    testing::addRetreadReturn(
        db,
        {.date = {2023, 5, 1}, .document = "D1", .tyre = "0000003", .value = km(400), .lifeKm = km(60000)});
    testing::addRetreadReturn(db,
                              {.date = {2023, 8, 1}, .document = "D1", .tyre = "0000003", .refused = "S"});
    testing::addRetreadReturn(db, {.company = "002",
                                   .date = {2024, 1, 10},
                                   .document = "D1",
                                   .tyre = "0000003",
                                   .value = km(250),
                                   .lifeKm = km(20000)});
    // Brand 002: mounted new; at the retreader after one retread.
    testing::addTyre(db, tyre("0000004", "002", "1", 5000, 1200));
    testing::addTyre(db, tyre("0000005", "002", "2", 0, 1000));
    testing::addRetreadReturn(
        db,
        {.date = {2023, 3, 1}, .document = "D1", .tyre = "0000005", .value = km(500), .lifeKm = km(45000)});
    // Brand 003: scrapped after eight retreads.
    testing::addTyre(db, tyre("0000006", "003", "3", 10000, 2000));
    // Both ends are included, so 2016 to 2023 gives eight returns, one more than the seven the
    // work file takes. Eight lives of 10,000 km and the tyre's own 10,000 come to 90,000.
    for (int year = 2016; year <= 2023; ++year)
        testing::addRetreadReturn(db, {.date = {year, 6, 1},
                                       .document = "D1",
                                       .tyre = "0000006",
                                       .value = km(100),
                                       .lifeKm = km(10000)});
    // Brand 004: mounted new.
    testing::addTyre(db, tyre("0000007", "004", "1", 8000, 1500));
    // A tyre of the other company is not the current company's.
    testing::addTyre(db, {.company = "002",
                          .number = "0000008",
                          .brand = "001",
                          .price = km(5000),
                          .condition = "3",
                          .lifeKm = km(99000)});
}

reports::EstkmParameters parameters(Classificacao classificacao, bool vida)
{
    reports::EstkmParameters p;
    p.company = QStringLiteral("001");
    p.classificacao = classificacao;
    p.openLives = vida;
    return p;
}

} // namespace

Q_DECLARE_METATYPE(Classificacao)

class TestEstkm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // QTest pairs textFiles_data with textFiles by name, so renaming one slot means renaming the
    // other; the same holds for pageLayouts and indices.
    void textFiles_data();
    void textFiles();
    void eighteenthBlockStartsAPage();
    void printsTheWorkFile();
    void pageLayouts_data();
    void pageLayouts();
    void indices_data();
    void indices();
    void design();

private:
    db::Database& db() { return m_case.tdb.db(); }
    // Dereferences the form held by m_case, so a test calls m_case.open.open() first.
    Tpne_estkm& form() { return *m_case.open.form; }

    reporttest::ReportCase<Tpne_estkm> m_case;
};

void TestEstkm::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestEstkm::cleanupTestCase()
{
    m_case.stop();
}

void TestEstkm::init()
{
    // QTest runs init before each data row too; if this check fails it returns at once and the
    // test body is skipped.
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA S/A")));
    codigo_normal = QString();
    codigo_condensado = QStringLiteral("CONDENSADO");
}

void TestEstkm::cleanup()
{
    QVERIFY(m_case.end());
}

void TestEstkm::textFiles_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<bool>("vida");
    QTest::addColumn<QString>("ma1");
    QTest::addColumn<bool>("c4");
    QTest::addColumn<QString>("golden");
    QTest::newRow("brands, open lives") << "o1" << true << "" << true << "estkm_marcas.txt";
    QTest::newRow("brands, the last return taken back")
        << "o1" << false << "" << true << "estkm_marcas_sem_vida_aberta.txt";
    QTest::newRow("sizes, scrapped tyres left out") << "o2" << true << "" << false << "estkm_medidas.txt";
    // The fleet's brand codes end at 005, so a range starting at 900 selects nothing and covers
    // the empty report.
    QTest::newRow("no brand in the range") << "o1" << true << "900" << true << "estkm_vazio.txt";
}

// The work file as the golden file beside this test holds it: every return of
// the fire number in any company, refused ones too, the first seven of them.
void TestEstkm::textFiles()
{
    QFETCH(QString, radio);
    QFETCH(bool, vida);
    QFETCH(QString, ma1);
    QFETCH(bool, c4);
    QFETCH(QString, golden);
    addFleet(db());
    QVERIFY(m_case.open.open());
    Tpne_estkm& f = form();
    // The column has to match an object name exactly, because findChild returns null for a name it
    // does not find.
    f.findChild<QRadioButton*>(radio)->setChecked(true);
    f.vida->setChecked(vida);
    f.filters.c4->setChecked(c4);
    testing::enter(f.filters.ma1, ma1);
    // This box decides impressao_comprimida, checked at the end; printsTheWorkFile leaves it
    // unchecked and expects false.
    f.impressao->setChecked(true);
    f.tipo_imp->setCurrentIndex(Tpne_estkm::textOutput);

    // The golden comparison reads the work file after the preview has closed, so closing it must
    // not delete the file.
    const auto preview = reporttest::clickAndClosePreview(f.visualizar);
    QVERIFY(preview);
    QCOMPARE(preview->caption, QStringLiteral("Emissão de Média de Km de Pneus"));
    QCOMPARE(preview->file, QDir(m_case.dir.path()).filePath(QStringLiteral("PNE_TESTE.232")));
    PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
    QVERIFY(impressao_comprimida);
}

// Seventeen blocks fill a page; the eighteenth starts the next one and the
// closing block follows it without a page test.
void TestEstkm::eighteenthBlockStartsAPage()
{
    for (int i = 1; i <= 18; ++i) {
        // Zero padding gives 001 to 018, so the codes sort as text in the order of their numbers,
        // which the line positions below rely on.
        const QString code = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        const QString number = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
        testing::addBrand(db(), {.code = code, .maker = QStringLiteral("MARCA ") + code});
        testing::addTyre(db(), {.number = number, .brand = code});
        // One return of 1,000 * i km for each brand makes every block's average different, up to
        // 18,000 for the last.
        testing::addRetreadReturn(
            db(), {.date = {2023, 1, 1}, .document = "D1", .tyre = number, .lifeKm = km(1000 * i)});
    }
    reports::EstkmParameters p = parameters(Classificacao::Marca, true);
    {
        // The braces destroy the writer before fileLines reads the work file back.
        TextReport file(reports::estkmWorkFile, reports::estkmWidth);
        reports::writeEstkmText(file, db(), p);
        file.finish();
    }
    const QByteArrayList lines = fileLines(TextReport::workFileName(reports::estkmWorkFile));
    // Page 1: six header lines, 17 blocks; the form feed; page 2: the header,
    // the 18th block, the closing block and the final form feed.
    QCOMPARE(lines.size(), 6 + 17 * 3 + 1 + 6 + 3 + 3 + 1);
    // Sixteen blocks of three lines come before block 17, so it starts at 6 + 48 = 54, counting
    // from zero, and the form feed follows it at 57.
    QCOMPARE(lines[6 + 16 * 3].left(3), QByteArray("017"));
    QCOMPARE(lines[57], QByteArray("\x0C"));
    // Page 2 starts at 58, so 61 is the fourth of its six header lines and 64 the first line after
    // them.
    QCOMPARE(lines[61].right(8), QByteArray("Pag 0002"));
    QCOMPARE(lines[64].left(3), QByteArray("018"));
    QCOMPARE(lines[64].mid(30, 11), QByteArray(" 18,000.0 |"));
    // The closing average is over all 18 lives: 1,000 + 2,000 and so on up to 18,000 make 171,000
    // km, and 171,000 / 18 = 9,500.
    QCOMPARE(lines[67].left(41), QByteArray(25, ' ') + "|ROD|  9,500.0 |");
    QCOMPARE(lines.last(), QByteArray("\x0C"));
}

// Imprimir copies the work file to the printer; nothing is shown.
void TestEstkm::printsTheWorkFile()
{
    addFleet(db());
    QVERIFY(m_case.open.open());
    form().tipo_imp->setCurrentIndex(Tpne_estkm::textOutput);
    // The message has to be announced before the click, since it comes up while the click is being
    // handled.
    m_case.open.dialogs->expect(ui::DialogKind::Message, QStringLiteral("Fim de impressão."));
    reporttest::ShowCounter previews(T_Visualizar);
    QTest::mouseClick(form().Imprimir, Qt::LeftButton);
    QVERIFY(m_case.open.dialogs->allShown());
    QCOMPARE(previews.shown, 0);
    const QString file = TextReport::workFileName(reports::estkmWorkFile);
    QCOMPARE(reporttest::fileBytes(dispositivo_impressora), reporttest::fileBytes(file));
    // Six header lines, three blocks of three lines, the closing block and the form feed make 19.
    // Five brands are registered, but 005 has no tyre and the one tyre of 004 has no return.
    QCOMPARE(fileLines(file).size(), 6 + 3 * 3 + 3 + 1);
    QVERIFY(!impressao_comprimida);
}

void TestEstkm::pageLayouts_data()
{
    QTest::addColumn<bool>("vida");
    QTest::addColumn<QString>("ma1");
    QTest::addColumn<QString>("golden");
    QTest::newRow("open lives counted") << true << ""
                                        << "qr_estkm.txt";
    QTest::newRow("finished lives only") << false << ""
                                         << "qr_estkm_sem_vida_aberta.txt";
    QTest::newRow("no brand in the range") << true << "900"
                                           << "qr_estkm_vazio.txt";
}

// The laid-out pages as the dump beside this test holds them: the lives of the
// company's accepted retreads; a class whose tyres have no counted life
// prints nothing but its purchase values reach the summary.
void TestEstkm::pageLayouts()
{
    QFETCH(bool, vida);
    QFETCH(QString, ma1);
    QFETCH(QString, golden);
    addFleet(db());
    reports::EstkmParameters p = parameters(Classificacao::Marca, vida);
    p.filters.brand.from = ma1;
    // Built straight from the parameters, without the form or a preview. The report is declared
    // before the layout that works on its Relat, so it is also destroyed after it.
    Tqr_estkm qr_estkm(db(), p);
    bands::Layout layout(qr_estkm.Relat);
    layout.layOutAll();
    PNEUS_COMPARE_GOLDEN_DUMP(bands::dumpDocument(layout.document()),
                              testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
}

void TestEstkm::indices_data()
{
    // The first two columns are counts of lives and cost is their total value; the last three are
    // the expected texts, empty where there is nothing to divide.
    QTest::addColumn<int>("firstLives");
    QTest::addColumn<int>("laterLives");
    QTest::addColumn<int>("cost");
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QString>("perKm");
    QTest::addColumn<QString>("average");
    // 60,000 km over the lives counted.
    QTest::newRow("ten first lives, five later: a ratio, not a percentage") << 10 << 5 << 1500 << "0.5"
                                                                            << "0.0250"
                                                                            << "4,000.0";
    QTest::newRow("first lives only") << 4 << 0 << 1500 << ""
                                      << "0.0250"
                                      << "15,000.0";
    // Two later lives to one first give 2 / 1 = 2.0, and 60,000 / 3 = 20,000; without a cost the
    // price per km stays blank.
    QTest::newRow("no cost") << 1 << 2 << 0 << "2.0"
                             << ""
                             << "20,000.0";
}

// "% REF" and "$ / KM" of a class row, and their guards.
void TestEstkm::indices()
{
    QFETCH(int, firstLives);
    QFETCH(int, laterLives);
    QFETCH(int, cost);
    QFETCH(QString, ref);
    QFETCH(QString, perKm);
    QFETCH(QString, average);
    reports::LifeSums sums;
    // Later lives take 10,000 km out of the first ones, 50,000 + 10,000, so the total stays 60,000
    // in each row and the averages depend on the counts alone.
    sums.km[0] = km(60000 - (laterLives ? 10000 : 0));
    sums.count[0] = firstLives;
    if (laterLives) {
        sums.km[1] = km(10000);
        sums.count[1] = laterLives;
    }
    sums.value = km(cost);
    const reports::EstkmLabels labels = reports::estkmLabels(sums);
    // With ten first lives and five later, r[7] is 5 / 10 = 0.5, r[8] is 1,500 / 60,000 = 0.0250
    // and r[6] is 60,000 / 15 = 4,000.0.
    QCOMPARE(labels.r[7], ref);
    QCOMPARE(labels.r[8], perKm);
    QCOMPARE(labels.r[6], average);
    QCOMPARE(labels.q[6], QString::number(firstLives + laterLives));
}

void TestEstkm::design()
{
    QVERIFY(m_case.open.open());
    Tpne_estkm& f = form();
    QCOMPARE(f.objectName(), QStringLiteral("pne_estkm"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Emissão de Média de Km de Pneus"));
    QCOMPARE(f.classificacao->title(), QStringLiteral(" Classificação "));
    QVERIFY(f.o1->isChecked());
    QCOMPARE(QStringList({f.o1->text(), f.o2->text(), f.o3->text(), f.o4->text()}),
             QStringList({"Marca", "Medida", "Modelo", "Tipo/Desenho"}));
    QVERIFY(f.vida->isChecked());
    QVERIFY(f.tipo_imp->isEnabled());
    QVERIFY(!f.impressao->isChecked());
    QVERIFY(!f.consolidar->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.filters.p_ini);
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));
    // The sub-conditions of company 001 in use: NOVO, USADO, RECAPADO, CONSERTO.
    QVERIFY(!f.filters.sc[0]->isHidden() && f.filters.sc[0]->isChecked());
    // isHidden tells whether the box itself was hidden, whatever the state of its parents. Four
    // sub-conditions are in use, so sc[4] is the first spare box.
    QVERIFY(f.filters.sc[4]->isHidden());

    // Activation unchecks the condensed print and keeps the ranges.
    f.impressao->setChecked(true);
    // Leaving the field pads 5 to 005, and the padded text has to survive the reactivation below.
    testing::enter(f.filters.ma1, QStringLiteral("5"));
    f.reactivate();
    QVERIFY(!f.impressao->isChecked());
    QCOMPARE(f.filters.ma1->text(), QStringLiteral("005"));
    QCOMPARE(QApplication::focusWidget(), f.filters.p_ini);
}

// The moc include has to follow because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestEstkm)
#include "tst_estkm.moc"
