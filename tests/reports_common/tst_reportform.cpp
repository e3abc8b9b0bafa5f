/*
 * Drives a small report form through its real controls and compares the work file it writes line
 * by line. Before each test, init begins a case and opens the form; the test then sets the globals
 * it depends on and presses a button. A run writes a work file named after the user code, then
 * shows it in the preview or sends the same bytes to the printer device. The expected files are
 * built from one page layout: six header lines, up to 52 tyre lines and a form feed.
 */
#include "app/Empresas.h"
#include "app/Generic.h"
#include "tests/reports_common/FrameForms.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using frametest::FrameForm;
using reporttest::fileLines;
using ui::DialogKind;

// Qt Test runs the private slots in the order declared, with init and cleanup around each one and
// around each row of a matching _data slot. The functions under plain private are helpers and are
// not run as tests.
class TestReportForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void designState();
    void enterMovesToTheNextControl();
    void pages_data();
    void pages();
    void condensedChoice_data();
    void condensedChoice();
    void printGoesToThePrinterNotThePreview();
    void tenCharacterUserCode();
    void companySwitchChangesTheNextRun();
    void activationAfterThePreviewResetsTheFields();
    void unwritableWorkFileShowsNothing_data();
    void unwritableWorkFileShowsNothing();

private:
    FrameForm& form() { return *m_case.open.form; }
    // The name carries the user code, so this path holds only while the code is TESTE and the work
    // folder is the case's own. Tests that change either build their own path.
    QString workFile() const { return QDir(m_case.dir.path()).filePath(QStringLiteral("PNE_TESTE.999")); }
    void addTyres(const QString& company, int count);
    // The header of a page of the 60-character test report.
    static QByteArrayList header(const QByteArray& company, int page);

    reporttest::ReportCase<FrameForm> m_case;
};

void TestReportForm::initTestCase()
{
    PNEUS_START_PROGRAM(m_case.program);
}

void TestReportForm::cleanupTestCase()
{
    m_case.stop();
}

void TestReportForm::init()
{
    // A failed QVERIFY in init makes Qt Test skip the test function, so no test body meets a form
    // that did not open.
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA S/A")));
    // With both printer codes empty the first line of the report is empty as well, which header()
    // relies on.
    codigo_normal = QString();
    codigo_condensado = QString();
    QVERIFY(m_case.open.open());
}

void TestReportForm::cleanup()
{
    QVERIFY(m_case.open.close());
}

void TestReportForm::addTyres(const QString& company, int count)
{
    // The last digit of the company leads a six-digit counter: 001 gives 1000001, 1000002 and 002
    // gives 2000001, so a tyre from the wrong company stands out in the listing.
    for (int i = 1; i <= count; ++i)
        testing::addTyre(
            m_case.tdb.db(),
            {.company = company, .number = company.right(1) + QString::number(i).rightJustified(6, u'0')});
}

QByteArrayList TestReportForm::header(const QByteArray& company, int page)
{
    // The company, date and title lines fill 60 columns: 44 + 16, 17 + 33 + 10 and 17 + 35 + 4 +
    // 4. The empty first entry is the printer control line. The date is literal, so the program
    // has to run with that day as today.
    return {"",
            company.leftJustified(44, ' ') + "VELORIM SOFTWARE",
            "CONTROLE DE PNEUS" + QByteArray(33, ' ') + "15/03/2024",
            "LISTAGEM DE TESTE" + QByteArray(35, ' ') + "Pag " +
                QByteArray::number(page).rightJustified(4, '0'),
            "PNEU",
            QByteArray(60, '-')};
}

void TestReportForm::designState()
{
    FrameForm& f = form();
    QCOMPARE(f.objectName(), QStringLiteral("pne_teste"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Relatório de Teste"));
    QCOMPARE(f.tipo_imp->count(), 2);
    QCOMPARE(f.tipo_imp->itemText(0), QStringLiteral("Impressão Gráfica"));
    QCOMPARE(f.tipo_imp->itemText(1), QStringLiteral("Impressão Texto"));
    QCOMPARE(f.tipo_imp->currentIndex(), 0);
    QCOMPARE(f.visualizar->text(), QStringLiteral("&Visualizar"));
    QCOMPARE(f.Imprimir->text(), QStringLiteral("&Imprimir"));
    QCOMPARE(f.BitBtn2->text(), QStringLiteral("&Cancelar"));
    QVERIFY(f.visualizar->isEnabled() && f.Imprimir->isEnabled());
    QCOMPARE(f.impressao->text(), QStringLiteral("Impressão Condensada"));
    QVERIFY(f.impressao->isEnabled() && f.impressao->isChecked());
    QCOMPARE(f.consolidar->text(), QStringLiteral("Consolidar Empresas"));
    QVERIFY(!f.consolidar->isEnabled() && !f.consolidar->isChecked());
    QCOMPARE(f.pagi->text(), QStringLiteral("Imprimindo Página:     0"));
    QCOMPARE(f.todas_as_empresas->count(), 2);
    QCOMPARE(f.todas_as_empresas->currentText(), QStringLiteral("001 EMPRESA DE TESTE LTDA"));
    QCOMPARE(QApplication::focusWidget(), f.titulo);
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));

    // Cancel hides the form, and cleanup still has to close it without error.
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    QVERIFY(!f.isVisible());
}

void TestReportForm::enterMovesToTheNextControl()
{
    FrameForm& f = form();
    testing::enter(f.titulo, QStringLiteral("X"));
    QCOMPARE(QApplication::focusWidget(), f.tipo_imp);
    // Return must only move the focus; the last two checks confirm that it neither changes the
    // list choice nor toggles the box.
    QTest::keyClick(f.tipo_imp, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.impressao);
    QTest::keyClick(f.impressao, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.visualizar); // consolidar is disabled
    QCOMPARE(f.tipo_imp->currentIndex(), 0);
    QVERIFY(f.impressao->isChecked());
}

void TestReportForm::pages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("perPage");
    // An empty selection still gives one page with its header, hence a single entry of 0 instead
    // of an empty list.
    QTest::newRow("empty selection") << 0 << QList<int>{0};
    QTest::newRow("52 rows fill one page") << 52 << QList<int>{52};
    QTest::newRow("the 53rd row starts page 2") << 53 << QList<int>{52, 1};
}

void TestReportForm::pages()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, perPage);
    addTyres(QStringLiteral("001"), rows);
    addTyres(QStringLiteral("002"), 3); // another company's tyres stay out
    form().tipo_imp->setCurrentIndex(FrameForm::textOutput);

    const auto preview = reporttest::clickAndClosePreview(form().visualizar);
    QVERIFY(preview);
    QCOMPARE(preview->caption, QStringLiteral("Relatório de Teste"));
    QCOMPARE(preview->file, workFile());

    QByteArrayList expected;
    // Runs on across the pages, so page 2 of the 53-row case holds 1000053.
    int row = 0;
    for (int page = 1; page <= perPage.size(); ++page) {
        // A form feed has a line of its own between pages and another after the last page. For 53
        // rows that makes 6 + 52 + 1 + 6 + 1 + 1 = 67 lines.
        if (page > 1)
            expected << "\x0C";
        expected << header("EMPRESA DE TESTE LTDA", page);
        for (int i = 0; i < perPage[page - 1]; ++i)
            expected << "1" + QByteArray::number(++row).rightJustified(6, '0');
    }
    expected << "\x0C";
    QCOMPARE(fileLines(workFile()), expected);
    QCOMPARE(form().pagi->text(), QStringLiteral("Imprimindo Página:     %1").arg(perPage.size()));
}

void TestReportForm::condensedChoice_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QByteArray>("controlLine");
    QTest::newRow("condensed") << true << QByteArray("\x1B\x0F");
    QTest::newRow("normal") << false << QByteArray("\x1B\x12");
}

void TestReportForm::condensedChoice()
{
    QFETCH(bool, checked);
    QFETCH(QByteArray, controlLine);
    codigo_normal = QStringLiteral("\x1B\x12");
    codigo_condensado = QStringLiteral("\x1B\x0F");
    // Starts as the opposite of the expected value, so the last check passes only if the run
    // stores the state of the box.
    impressao_comprimida = !checked;
    form().tipo_imp->setCurrentIndex(FrameForm::textOutput);
    if (form().impressao->isChecked() != checked)
        testing::clickBox(form().impressao);
    QVERIFY(reporttest::clickAndClosePreview(form().visualizar));
    QCOMPARE(fileLines(workFile()).value(0), controlLine);
    QCOMPARE(impressao_comprimida, checked);
}

void TestReportForm::printGoesToThePrinterNotThePreview()
{
    addTyres(QStringLiteral("001"), 2);
    form().tipo_imp->setCurrentIndex(FrameForm::textOutput);
    m_case.open.dialogs->expect(DialogKind::Message, QStringLiteral("Fim de impressão."));
    reporttest::ShowCounter previews(T_Visualizar);
    // Used here only to click: the empty result and the counter both have to show that no preview
    // appeared.
    QVERIFY(!reporttest::clickAndClosePreview(form().Imprimir));
    QCOMPARE(previews.shown, 0);
    // Six header lines, two tyres and the closing form feed.
    QCOMPARE(fileLines(workFile()).size(), 6 + 2 + 1);
    QCOMPARE(reporttest::fileBytes(dispositivo_impressora), reporttest::fileBytes(workFile()));
}

void TestReportForm::tenCharacterUserCode()
{
    // Changed after init opened the form, so the file name has to be built from the code at the
    // time of the run, with all ten characters kept.
    codigo_usuario = QStringLiteral("ABCDEFGHIJ");
    form().tipo_imp->setCurrentIndex(FrameForm::textOutput);
    const auto preview = reporttest::clickAndClosePreview(form().visualizar);
    QVERIFY(preview);
    QCOMPARE(preview->file, QDir(m_case.dir.path()).filePath(QStringLiteral("PNE_ABCDEFGHIJ.999")));
    QCOMPARE(fileLines(preview->file).size(), 7);
}

void TestReportForm::companySwitchChangesTheNextRun()
{
    addTyres(QStringLiteral("001"), 1);
    addTyres(QStringLiteral("002"), 2);
    FrameForm& f = form();
    f.tipo_imp->setCurrentIndex(FrameForm::textOutput);
    QVERIFY(reporttest::clickAndClosePreview(f.visualizar));
    QCOMPARE(fileLines(workFile()).mid(1, 1).value(0), header("EMPRESA DE TESTE LTDA", 1).at(1));

    f.todas_as_empresas->setFocus();
    // The arrow key alone switches the company globals; no button has been pressed yet.
    QTest::keyClick(f.todas_as_empresas, Qt::Key_Down);
    QCOMPARE(codigo_empresa.str(), QStringLiteral("002"));
    QCOMPARE(nome_empresa.str(), Ajusta_Texto(QStringLiteral("SEGUNDA EMPRESA S/A"), 40));
    QCOMPARE(f.todas_as_empresas->currentText(), QStringLiteral("002 SEGUNDA EMPRESA S/A"));

    QVERIFY(reporttest::clickAndClosePreview(f.visualizar));
    const QByteArrayList lines = fileLines(workFile());
    QCOMPARE(lines.mid(0, 6), header("SEGUNDA EMPRESA S/A", 1));
    // The second run replaces the work file: nothing of company 001 is left after the header.
    QCOMPARE(lines.mid(6), (QByteArrayList{"2000001", "2000002", "\x0C"}));
    // The list shows the company after the preview re-activated the form.
    QCOMPARE(f.todas_as_empresas->currentText(), QStringLiteral("002 SEGUNDA EMPRESA S/A"));

    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    // Cancel does not undo the switch, and the main window shows the new company too.
    QCOMPARE(codigo_empresa.str(), QStringLiteral("002"));
    QCOMPARE(MenuPrinc->des_emp->text(), QStringLiteral("SEGUNDA EMPRESA S/A"));
}

void TestReportForm::activationAfterThePreviewResetsTheFields()
{
    FrameForm& f = form();
    testing::enter(f.titulo, QStringLiteral("TITULO DIGITADO"));
    f.tipo_imp->setCurrentIndex(FrameForm::textOutput);
    QString titleWhilePreviewing;
    // Set up before the click, because the click helper returns only after the preview has closed.
    // Reading the title while the preview is open shows that the reset comes afterwards and not
    // before it.
    uitest::whenModal([&](QWidget*) { titleWhilePreviewing = f.titulo->text(); });
    QVERIFY(reporttest::clickAndClosePreview(f.visualizar));
    QCOMPARE(titleWhilePreviewing, QStringLiteral("TITULO DIGITADO"));
    // The typed title takes the place of LISTAGEM DE TESTE on the fourth line; 15 is its length.
    QCOMPARE(fileLines(workFile()).value(3).left(15), QByteArray("TITULO DIGITADO"));
    QVERIFY(f.titulo->text().isEmpty());
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // can be checked only after this wait.
    QVERIFY(uitest::waitActive(&f));
    QCOMPARE(QApplication::focusWidget(), f.titulo);
    // The output mode is the user's choice and stays.
    QCOMPARE(f.tipo_imp->currentIndex(), int(FrameForm::textOutput));
}

void TestReportForm::unwritableWorkFileShowsNothing_data()
{
    QTest::addColumn<bool>("created"); // the file can be created, not written
    QTest::addColumn<QString>("error");
    QTest::newRow("cannot be created") << false << "Não foi possível criar o arquivo ";
    QTest::newRow("cannot be written") << true << "Erro de gravação no arquivo ";
}

void TestReportForm::unwritableWorkFileShowsNothing()
{
    QFETCH(bool, created);
    QFETCH(QString, error);
    const QString folder =
        m_case.dir.filePath(created ? QStringLiteral("cheio") : QStringLiteral("bloqueio"));
    // With cheio the folder exists and the file can be opened; with bloqueio a file occupies the
    // folder's name, so no path below it can be created.
    if (created) {
        QVERIFY(QDir().mkpath(folder));
    } else {
        // The work folder is a plain file.
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    pasta_trabalho = folder;
    addTyres(QStringLiteral("001"), 3);
    const QString name = folder + QStringLiteral("/PNE_TESTE.999");
    form().tipo_imp->setCurrentIndex(FrameForm::textOutput);
    reporttest::ShowCounter previews(T_Visualizar);

    // Preview and print both write the work file first, so either button has to report the error
    // and stop there.
    for (QPushButton* button : {form().visualizar, form().Imprimir}) {
        m_case.open.dialogs->expectStart(DialogKind::Error, error + name);
        // A disk that takes the file but none of its bytes.
        std::optional<testing::FileSizeLimit> full;
        // 16 bytes are fewer than one 60-column header line, so the write fails however few tyres
        // are listed.
        if (created)
            full.emplace(16);
        const bool shown = reporttest::clickAndClosePreview(button).has_value();
        // Lifted before the checks, so the limit covers nothing but the run itself.
        full.reset();
        QVERIFY(!shown);
        QVERIFY(m_case.open.dialogs->allShown());
    }
    QCOMPARE(previews.shown, 0);
    QVERIFY(!QFile::exists(dispositivo_impressora));
}

// The moc include has to stay below, because the class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TestReportForm)
#include "tst_reportform.moc"
