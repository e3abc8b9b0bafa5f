/*
 * Tests the requisition listing from the inside out: the statement that selects and orders the
 * rows, the text work file, the page layout, the form's date rules, and the run from the menu to
 * paper. One fixture, addRequisitions(), feeds the first three, and its rows are entered out of
 * order so that sorting shows. The text and page tests compare with golden files, each also for an
 * empty period. The demo run instead ties the outputs to each other: printed pages to previewed
 * pages, body lines to table rows, and the printed bytes to the work file.
 */
#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "main/Forms.h"
#include "platform/bands/Dump.h"
#include "reports/movimento/Pne_req.h"
#include "reports/movimento/Qr_req.h"
#include "tests/reports_movimento/MovementTesting.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/PageChecks.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using movementtest::addRequisition;

// Driven by Qt Test like any test object: each row of a _data slot is a run of its own between
// init() and cleanup(), so every test that needs requisitions adds them itself.
class TestReq : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void selection_data();
    void selection();
    void textFiles_data();
    void textFiles();
    void pageLayouts_data();
    void pageLayouts();
    void bothDatesAreRequired();
    void demoRunsFromTheMenu();

private:
    db::Database& db() { return m_case.tdb.db(); }
    void addRequisitions();

    // Holds the database, the directory of the work files and the form; tests of the statement and
    // of the page layout use only its database.
    reporttest::ReportCase<Tpne_req> m_case;
};

void TestReq::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestReq::cleanupTestCase()
{
    m_case.stop();
}

// A failed begin() keeps the following test from running.
void TestReq::init()
{
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA")));
}

// Ends the case even when the test stopped halfway at a failed check.
void TestReq::cleanup()
{
    QVERIFY(m_case.end());
}

// March 2024 of company 001: the first day; two requisitions of one tyre on
// the 15th (numbers 7 and 8) and, the same day, number 100000 of a later
// tyre; the last day, of a type without a word and a requester whose name is
// cut at the end of the line. Outside: the days before and after, and a
// requisition of company 002. Requester 000101 is kept by companies 001 and
// 002, 000201 by 003 and 002 (not by 001), 000300 by none.
void TestReq::addRequisitions()
{
    movementtest::addEmployee(db(), "001", "000101", "JOSE CARLOS DA SILVA");
    movementtest::addEmployee(db(), "002", "000101", "JOSE CARLOS DA SEGUNDA");
    // Company 003 is entered before 002, yet the listing for company 001 must name the employee of
    // 002, so the choice cannot rest on the order of entry.
    movementtest::addEmployee(db(), "003", "000201", "MARCOS DA TERCEIRA");
    movementtest::addEmployee(db(), "002", "000201", "MARCOS VINICIUS COSTA");
    // Forty characters: the statement must return the name whole, while the text file cuts it at
    // the end of the line.
    movementtest::addEmployee(db(), "001", "000102", "MARIA APARECIDA DOS SANTOS FERREIRA LIMA");
    addRequisition(db(), {.date = QDate(2024, 3, 1), .number = 1, .tyre = "0000011"});
    // The later tyre of the 15th is entered first, then number 8 before number 7; the listing must
    // turn this into 7, 8, 100000.
    addRequisition(db(), {.date = QDate(2024, 3, 15),
                          .number = 100000,
                          .tyre = "0000012",
                          .type = "R",
                          .vehicle = "1002",
                          .requester = "000201"});
    addRequisition(
        db(),
        {.date = QDate(2024, 3, 15), .number = 8, .tyre = "0000010", .type = "2", .requester = "000300"});
    addRequisition(
        db(),
        {.date = QDate(2024, 3, 15), .number = 7, .tyre = "0000010", .type = "1", .requester = "000300"});
    addRequisition(db(), {.date = QDate(2024, 3, 31),
                          .number = 1234,
                          .tyre = "0000013",
                          .type = "X",
                          .vehicle = "1003",
                          .requester = "000102"});
    // The same tyre as requisition 1, so a tyre range that takes in 0000011 still has to leave
    // these two out by their dates.
    addRequisition(db(), {.date = QDate(2024, 2, 29), .number = 2, .tyre = "0000011"});
    addRequisition(db(), {.date = QDate(2024, 4, 1), .number = 3, .tyre = "0000011"});
    addRequisition(
        db(),
        {.company = "002", .date = QDate(2024, 3, 10), .number = 5, .tyre = "0000020", .vehicle = "2001"});
}

void TestReq::selection_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<reports::CodeRange>("tyres");
    QTest::addColumn<reports::CodeRange>("vehicles");
    QTest::addColumn<QStringList>("listed"); // number and requester's name
    // Requester 000300 is nobody's employee, so 7 and 8 appear with a blank and no name: a missing
    // employee must not drop the requisition. Number 1234 comes last because the date outranks the
    // number.
    const QStringList all{"1 JOSE CARLOS DA SILVA", "7 ", "8 ", "100000 MARCOS VINICIUS COSTA",
                          "1234 MARIA APARECIDA DOS SANTOS FERREIRA LIMA"};
    QTest::newRow("the period, both days included, by date, tyre and number")
        << "001" << reports::CodeRange{} << reports::CodeRange{} << all;
    // Both bounds belong to the range: 0000011 brings number 1 and 0000012 brings number 100000.
    QTest::newRow("tyre range") << "001" << reports::CodeRange{"0000011", "0000012"} << reports::CodeRange{}
                                << QStringList{"1 JOSE CARLOS DA SILVA", "100000 MARCOS VINICIUS COSTA"};
    // An empty lower bound leaves that side open. The vehicles are stored padded to eight places,
    // and "1001    " must still count as within the bound "1001", while 1002 and 1003 fall
    // outside.
    QTest::newRow("vehicle range, upper bound only")
        << "001" << reports::CodeRange{} << reports::CodeRange{"", "1001"}
        << QStringList{"1 JOSE CARLOS DA SILVA", "7 ", "8 "};
    // Tyre 0000020 and vehicle 2001 do have a requisition in the period, number 5, but it belongs
    // to company 002.
    QTest::newRow("another company's tyre in range: never listed")
        << "001" << reports::CodeRange{"0000020", "0000020"} << reports::CodeRange{"2001", "2001"}
        << QStringList{};
    // Requester 000101 exists in both companies; for company 002 its own employee must win over
    // that of 001.
    QTest::newRow("the current company's employee comes first")
        << "002" << reports::CodeRange{} << reports::CodeRange{} << QStringList{"5 JOSE CARLOS DA SEGUNDA"};
}

void TestReq::selection()
{
    QFETCH(QString, company);
    QFETCH(reports::CodeRange, tyres);
    QFETCH(reports::CodeRange, vehicles);
    QFETCH(QStringList, listed);
    addRequisitions();
    // The two texts of the period stay empty, since the rows are picked by the dates.
    reports::RequisicoesParameters p{company, QDate(2024, 3, 1), QDate(2024, 3, 31), {}, {}, tyres, vehicles};
    const auto rows = reports::requisitionStatement(db(), p);
    rows->exec();
    QStringList seen;
    // Builds the same "number name" form as the expected list, so a single comparison covers which
    // rows come, their order and the requester found for each.
    while (rows->next())
        seen << QString::number(rows->integer(QStringLiteral("R_NUM"))) + QLatin1Char(' ') +
                    rows->trimmed(QStringLiteral("F_NOM"));
    QCOMPARE(seen, listed);
}

void TestReq::textFiles_data()
{
    QTest::addColumn<bool>("withRows");
    QTest::addColumn<QString>("golden");
    QTest::newRow("a number of seven places shifts its line; names cut at 90") << true << "req.txt";
    QTest::newRow("empty period: the header alone") << false << "req_vazio.txt";
}

void TestReq::textFiles()
{
    QFETCH(bool, withRows);
    QFETCH(QString, golden);
    if (withRows)
        addRequisitions();
    QVERIFY(m_case.open.open());
    Tpne_req& f = *m_case.open.form;
    testing::enter(f.dat1, QStringLiteral("01032024"));
    testing::enter(f.dat2, QStringLiteral("31032024"));
    // Has to be set before the click: it decides whether visualizar produces the work file or the
    // page layout.
    f.tipo_imp->setCurrentIndex(Tpne_req::textOutput);
    // Switched on beforehand so that the last check means something: the run must leave the flag
    // off.
    impressao_comprimida = true;
    const auto preview = reporttest::clickAndClosePreview(f.visualizar);
    // No preview gives an empty result, so this comes before the caption and file are read.
    QVERIFY(preview);
    QCOMPARE(preview->caption, QStringLiteral("Relatório de Requisições de Pneus ao Estoque"));
    QCOMPARE(preview->file, QDir(m_case.dir.path()).filePath(QStringLiteral("PNE_TESTE.177")));
    // The preview is closed by now, but its work file is still in the case's directory to be
    // compared.
    PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
    QVERIFY(!impressao_comprimida);
}

void TestReq::pageLayouts_data()
{
    QTest::addColumn<bool>("withRows");
    QTest::addColumn<QString>("golden");
    QTest::newRow("the period of company 001") << true << "qr_req.txt";
    QTest::newRow("empty period: the header alone") << false << "qr_req_vazio.txt";
}

void TestReq::pageLayouts()
{
    QFETCH(bool, withRows);
    QFETCH(QString, golden);
    if (withRows)
        addRequisitions();
    // Built without the form; the two empty ranges at the end put no limit on tyre or vehicle.
    Tqr_req qr_req(db(), {"001", QDate(2024, 3, 1), QDate(2024, 3, 31), "01/03/2024", "31/03/2024", {}, {}});
    bands::Layout pages(qr_req.Relat);
    pages.layOutAll();
    // The fixture's five requisitions fit on one page, and an empty period must still print a page
    // with the header.
    QCOMPARE(pages.document().pages.size(), size_t(1));
    const QStringList overlaps = reporttest::pageOverlaps(pages.document(), 0);
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u'\n')));
    PNEUS_COMPARE_GOLDEN_DUMP(bands::dumpDocument(pages.document()),
                              testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
}

void TestReq::bothDatesAreRequired()
{
    QVERIFY(m_case.open.open());
    Tpne_req& f = *m_case.open.form;
    QCOMPARE(f.filtro->title(), QStringLiteral(" Filtro "));
    QVERIFY(f.todas_as_empresas);
    QVERIFY(!f.impressao->isEnabled());
    QVERIFY(!f.consolidar->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.dat1);
    QVERIFY(!f.visualizar->isEnabled());
    QVERIFY(!f.Imprimir->isEnabled());
    // Unlike in the tread-depth form, a date left empty here stays blank and does not become
    // today's.
    testing::enter(f.dat1, QString());
    QCOMPARE(f.dat1->text(), TDataEdit::blankText);
    testing::enter(f.dat2, QStringLiteral("31032024"));
    // The second date alone does not enable the buttons.
    QVERIFY(!f.visualizar->isEnabled());
    testing::enter(f.pne1, QStringLiteral("11"));
    // The number is filled with zeros to seven places in the field itself, as soon as it is
    // entered.
    QCOMPARE(f.pne1->text(), QStringLiteral("0000011"));
    testing::clearAndEnter(f.dat1, QStringLiteral("01032024"));
    QVERIFY(f.visualizar->isEnabled());
    QVERIFY(f.Imprimir->isEnabled());
    // Emptying either date later must disable the buttons again, not just keep them disabled at
    // the start.
    testing::clearAndEnter(f.dat2, QString());
    QVERIFY(!f.visualizar->isEnabled());
    QVERIFY(!f.Imprimir->isEnabled());
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));
}

// On the demo database, from the menu item: the page layout previewed and
// printed, the work file shown and printed, every requisition of the
// company in both.
void TestReq::demoRunsFromTheMenu()
{
    m_case.tdb.clear();
    // The number of company 001's requisitions, later compared with the body lines of the work
    // file; -1 if the company could not be made current.
    const int requisitions = movementtest::loadDemo(db(), "PNEREQUI", "R_EMP");
    QVERIFY(requisitions > 0);
    const QString pdf = QDir(m_case.dir.path()).filePath(QStringLiteral("requisicoes.pdf"));
    QFile::remove(pdf);
    reporttest::PrintToPdf printer(pdf);
    testing::ScriptedDialogs dialogs;
    // Registered before the run, because the message comes up while the form is being driven.
    dialogs.expect(ui::DialogKind::Message, QStringLiteral("Fim de impressão."));
    int previewPages = 0;
    QString file;
    QByteArrayList lines;
    QByteArray printed;
    const bool variableSet =
        reporttest::runFromMenu<Tpne_req>(QStringLiteral("menu519"), pne_req, [&](Tpne_req& form) {
            testing::enter(form.dat1, QStringLiteral("01012000"));
            testing::enter(form.dat2, QStringLiteral("15032024"));
            reporttest::clickAndReadLayoutPreview(
                form.visualizar, [&](bands::PreviewWindow& preview) { previewPages = preview.pageCount(); });
            // The period is not typed again: this form keeps its dates after a preview.
            QTest::mouseClick(form.Imprimir, Qt::LeftButton);
            form.tipo_imp->setCurrentIndex(Tpne_req::textOutput);
            // Without a preview, file and lines stay empty, and the count of body lines below then
            // fails, since requisitions is above zero.
            if (const auto shown = reporttest::clickAndClosePreview(form.visualizar)) {
                file = shown->file;
                lines = reporttest::fileLines(file);
            }
            QTest::mouseClick(form.Imprimir, Qt::LeftButton);
            // The text print goes to the device named by dispositivo_impressora, here a file that
            // can be read back.
            printed = reporttest::fileBytes(dispositivo_impressora);
        });
    QVERIFY(variableSet);
    QVERIFY(dialogs.allShown());
    // Imprimir is clicked twice, but only the page layout goes through the printer; the text print
    // does not ask for it.
    QCOMPARE(printer.asked, 1);
    QCOMPARE(printer.job, QStringLiteral("Relatório de Requisições de Pneus ao Estoque"));
    QVERIFY(previewPages >= 1);
    const QStringList pages = outputtest::pdfPages(pdf);
    QCOMPARE(pages.size(), previewPages);
    QVERIFY2(pages[0].contains(
                 QStringLiteral("Requisição de Pneus ao Estoque no Período de 01/01/2000 a 15/03/2024")),
             qPrintable(pages[0]));
    // Each requisition takes one line starting with its date, so the typed period must cover the
    // whole demo. A match also means that lines is not empty when last() is called.
    QCOMPARE(movementtest::bodyLines(lines), requisitions);
    // The work file closes with a form feed on a line of its own.
    QCOMPARE(lines.last(), QByteArray("\f"));
    // The text print must send the previewed work file byte for byte.
    QCOMPARE(printed, reporttest::fileBytes(file));
}

// Creates the application object before any form. The moc include has to follow the class
// definition, which its generated code refers to.
QTEST_MAIN(TestReq)
#include "tst_req.moc"
