/*
 * Drives the report preview window T_Visualizar with real files, keys, mouse events and printing,
 * and checks what it shows, copies and sends to the printer. One window is created for the whole
 * run, so state such as its font size carries over from test to test. Tests write a report with
 * TextReport into a temporary folder and mostly hand it to preview(), which opens the window
 * modally and runs their checks from inside that modal loop. Expected text often comes from
 * fileLines(), which reads the file without the view, and mouse positions come from at(). init()
 * resets the global settings before each test.
 */
#include "app/Pneus.h"
#include "app/TextReport.h"
#include "app/visual.h"
#include "platform/Clock.h"
#include "platform/ui/TextFileView.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/ui/UiTesting.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

using ui::DialogKind;

class TestVisualizar : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order declared, with initTestCase() first, cleanupTestCase()
    // last and init() before each test and each data row. A test that changes the shared window
    // must therefore leave it as the later ones expect it.
    void initTestCase();
    void init();
    void cleanupTestCase();
    void zoomStopsAtLimitsAndIsKept();
    void escapeClosesThePreview();
    void showsFileUnderReportCaption();
    void printingFromPreviewClosesIt();
    void failedPrintKeepsPreviewOpen();
    void unreadableFileKeepsPreviousContents();
    void imprimeArquivoCopiesToPort();
    void closingPreviewReactivatesReportForm();
    void largeFileShowsFirstPageAtOnce();
    void keysReachTheLastLine();
    void searchFindsTextBeyondWhatWasRead();
    void printsTheWholeLargeFile();
    void closedPreviewLetsGoOfItsFile();
    // Qt Test pairs this with the slot of the same name without the suffix, and runs that slot
    // once for each row added here.
    void mouseSelectionCopiesItsCharacters_data();
    void mouseSelectionCopiesItsCharacters();
    void selectAllCopiesTheWholeFile();
    void selectionBeyondWhatIsHeldCopiesItsLines();

private:
    QString workFile();
    // A report of `lines` numbered body lines, 132 wide: "LINHA 000001 ...".
    QString largeWorkFile(int lines);
    // The lines the preview shows.
    static QStringList shownLines();
    // Shows the preview modally and runs `whileShown` inside it.
    void preview(const QString& file, const QString& caption, const std::function<void()>& whileShown);
    static QByteArray read(const QString& path);
    // The file's lines as the preview should show them, read straight from it.
    static QStringList fileLines(const QString& path);
    // Just right of the gap before (line, column) in the preview's window.
    static QPoint at(qint64 line, qsizetype column);
    // Serves as the work folder for the reports and also holds the file that stands in for the
    // printer. It is shared by all tests and deleted with this object, so files from earlier tests
    // stay until the end of the run.
    QTemporaryDir m_dir;
};

QByteArray TestVisualizar::read(const QString& path)
{
    // A file that cannot be opened gives an empty array, the same as an empty file. Comparing two
    // results of read() therefore proves something only when one of them is known to have content.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList TestVisualizar::fileLines(const QString& path)
{
    // The reports write only Latin-1 characters, Windows-1252's same bytes.
    QString text = QString::fromLatin1(read(path));
    // Line ends are unified before splitting, and form feeds are dropped because the view shows a
    // form feed's line as empty. Only one closing newline is cut, so "A\r\n\x0C\r\n" becomes
    // "A\n\n", then "A\n", and splits into "A" and an empty last line, as the preview counts it.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.remove(QChar(12));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

QPoint TestVisualizar::at(qint64 line, qsizetype column)
{
    ui::TextFileView* view = T_Visualizar->Visual;
    // The text starts 4 pixels into the window, a character's width for
    // each column of the monospace font.
    const QFontMetrics metrics = view->fontMetrics();
    const int width = metrics.horizontalAdvance(QLatin1Char('M'));
    return QPoint(4 + int(column) * width + 1 - view->horizontalScrollBar()->value(),
                  4 + int(line - view->topLine()) * metrics.lineSpacing() + metrics.lineSpacing() / 2);
}

void TestVisualizar::initTestCase()
{
    // Creates the shared window that T_Visualizar points to. Every later test uses that pointer
    // without checking it.
    criaVisualizar();
}

void TestVisualizar::cleanupTestCase()
{
    // A plain pointer would keep its old value after delete, so the check below holds only if
    // T_Visualizar is cleared when the window is destroyed.
    delete T_Visualizar;
    QVERIFY(!T_Visualizar);
}

void TestVisualizar::init()
{
    // The date, company and user are fixed so that the reports do not vary with the machine or the
    // day. These are globals, and tests may change them: failedPrintKeepsPreviewOpen() points the
    // printer elsewhere, and this puts it back.
    platform::setToday(QDate(2024, 3, 15));
    nome_empresa = QStringLiteral("EMPRESA TESTE");
    codigo_usuario = QStringLiteral("ANA");
    pasta_trabalho = m_dir.path();
    linhas_pagina = 56;
    salto_pagina = QString(QChar(12));
    modo_impressao = QStringLiteral("1");
    // The printer is an ordinary file here, so a test can read back what was printed. It is
    // removed each time so that output left by an earlier test cannot pass for this one's.
    dispositivo_impressora = m_dir.filePath(QStringLiteral("port"));
    QFile::remove(dispositivo_impressora);
}

QString TestVisualizar::workFile()
{
    // Gives eight shown lines: six of page heading (0 to 5), the single body line at 6, and the
    // closing form feed as an empty line at 7. Tests below rely on these positions, so a change to
    // the header or the body moves them.
    TextReport report(1, 80);
    report.setHeader(QStringLiteral("LISTAGEM DE MARCAS"), {QStringLiteral("COD DESCRICAO")});
    report.beginPage();
    report.line(QString::fromUtf8("001 MARCA AÇÃO"));
    report.finish();
    return report.fileName();
}

QString TestVisualizar::largeWorkFile(int lines)
{
    TextReport report(2, 132);
    report.setHeader(QStringLiteral("MOVIMENTACAO DE TROCA"), {QStringLiteral("LINHA  PNEU")});
    report.beginPage();
    // Each body line has the same length: "LINHA 000001 PNEU" is 17 characters, then a blank and
    // the number right-aligned in 113, 131 in all. The zero-padded counter makes each line
    // findable by its own text, and the wide gap leaves blank columns for the highlight test.
    for (int i = 1; i <= lines; ++i)
        report.line(QStringLiteral("LINHA %1 PNEU %2").arg(i, 6, 10, QLatin1Char('0')).arg(i * 3, 113));
    report.finish();
    return report.fileName();
}

QStringList TestVisualizar::shownLines()
{
    QStringList lines;
    for (qint64 n = 0; n < T_Visualizar->Visual->lineCount(); ++n)
        lines << T_Visualizar->Visual->line(n);
    return lines;
}

void TestVisualizar::preview(const QString& file, const QString& caption,
                             const std::function<void()>& whileShown)
{
    // Tells a callback that ran from one that never got its turn; without it a test whose checks
    // were all skipped would pass.
    bool ran = false;
    // The timer has to be queued before the window opens, because Visualizar_Arquivo() does not
    // return until the preview is closed. The callback then runs in the modal loop, and capturing
    // locals by reference works because this function is still on the stack.
    QTimer::singleShot(0, T_Visualizar, [&] {
        QVERIFY(QTest::qWaitForWindowActive(T_Visualizar));
        // Set before the checks run, so a check that fails inside whileShown is reported as
        // itself. QVERIFY and QCOMPARE only return from the lambda they stand in, so the closing
        // step below still follows.
        ran = true;
        whileShown();
        if (T_Visualizar->isVisible())
            T_Visualizar->Sair->click();
    });
    // Blocks until the preview closes, either through whileShown or through the click on Sair that
    // follows it.
    Visualizar_Arquivo(file, caption);
    QVERIFY(ran);
    QVERIFY(!T_Visualizar->isVisible());
}

void TestVisualizar::zoomStopsAtLimitsAndIsKept()
{
    const QString file = workFile();
    preview(file, QStringLiteral("Relatório de Marcas"), [] {
        // Each click changes the size by one point: 10 less 7 is 3. Five more clicks would pass
        // the lower limit and stop at 2, and 30 clicks up from there stop at 24 instead of 32. One
        // click back leaves 23, which the second preview must still have.
        QCOMPARE(T_Visualizar->Visual->font().pointSize(), 10);
        for (int i = 0; i < 7; ++i)
            QTest::mouseClick(T_Visualizar->menos, Qt::LeftButton);
        QCOMPARE(T_Visualizar->Visual->font().pointSize(), 3);
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(T_Visualizar->menos, Qt::LeftButton);
        QCOMPARE(T_Visualizar->Visual->font().pointSize(), 2);
        for (int i = 0; i < 30; ++i)
            QTest::mouseClick(T_Visualizar->mais, Qt::LeftButton);
        QCOMPARE(T_Visualizar->Visual->font().pointSize(), 24);
        QTest::mouseClick(T_Visualizar->menos, Qt::LeftButton);
    });
    preview(file, QStringLiteral("Relatório de Marcas"),
            [] { QCOMPARE(T_Visualizar->Visual->font().pointSize(), 23); });
    // Back to the size the other tests expect.
    QFont font = T_Visualizar->Visual->font();
    // Without this the later tests would run at 23 points, where far fewer lines and columns fit
    // in the window.
    font.setPointSize(10);
    T_Visualizar->Visual->setFont(font);
}

void TestVisualizar::escapeClosesThePreview()
{
    preview(workFile(), QStringLiteral("Relatório de Marcas"), [] {
        // The key goes to whichever widget has the focus, as it would from a real keyboard, so the
        // test also covers a child that might swallow Escape. The window itself takes it only when
        // nothing is focused.
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : T_Visualizar, Qt::Key_Escape);
        QVERIFY(!T_Visualizar->isVisible());
    });
}

void TestVisualizar::showsFileUnderReportCaption()
{
    const QString file = workFile();
    preview(file, QStringLiteral("Relatório de Marcas"), [&] {
        QCOMPARE(T_Visualizar->windowTitle(), QStringLiteral("Relatório de Marcas"));
        QCOMPARE(T_Visualizar->arquivo->text(), file);
        QVERIFY(T_Visualizar->Visual->wholeFileKnown());
        const QStringList shown = shownLines();
        // Eight lines include the empty one for the closing form feed. The heading line checked
        // next fills the report's 80 columns exactly: 13 characters of company, 51 blanks and 16
        // at the right edge.
        QCOMPARE(shown.size(), 8);
        QCOMPARE(shown.at(1),
                 QStringLiteral("EMPRESA TESTE") + QString(51, u' ') + QStringLiteral("VELORIM SOFTWARE"));
        QCOMPARE(shown.at(6), QString::fromUtf8("001 MARCA AÇÃO"));
        QCOMPARE(shown.at(7), QString());
        QVERIFY(T_Visualizar->Visual->isReadOnly());
    });
    // A second report in the same window replaces what it showed.
    TextReport other(2, 80);
    // A report with no column titles and no body lines still has a heading to show. Looking for
    // MARCAS as well catches lines left over from the first report.
    other.setHeader(QStringLiteral("LISTAGEM DE TIPOS"), {});
    other.beginPage();
    other.finish();
    preview(other.fileName(), QStringLiteral("Relatório de Tipos"), [] {
        const QString shown = shownLines().join(QLatin1Char('\n'));
        QVERIFY(shown.contains(QStringLiteral("LISTAGEM DE TIPOS")));
        QVERIFY(!shown.contains(QStringLiteral("MARCAS")));
    });
}

void TestVisualizar::printingFromPreviewClosesIt()
{
    const QString file = workFile();
    testing::ScriptedDialogs dialogs;
    // Expected dialogs are scripted before the click that raises them, and allShown() afterwards
    // proves that the message did appear.
    dialogs.expect(DialogKind::Message, QStringLiteral("Fim de impressão."));
    preview(file, QStringLiteral("Relatório de Marcas"), [] {
        QTest::mouseClick(T_Visualizar->Imprimir, Qt::LeftButton);
        QVERIFY(!T_Visualizar->isVisible());
    });
    QVERIFY(dialogs.allShown());
    // The copy is compared byte for byte, so form feeds, line ends and accented characters must
    // arrive unchanged. The last check also rules out two empty results and pins the form feed
    // that ends the report.
    QCOMPARE(read(dispositivo_impressora), read(file));
    QVERIFY(read(file).endsWith("\x0C\r\n"));
}

void TestVisualizar::failedPrintKeepsPreviewOpen()
{
    const QString file = workFile();
    // The folder does not exist, so the port cannot be opened. Only the path changes; the report
    // itself is readable, which leaves the printer as the one cause of the error.
    dispositivo_impressora = m_dir.filePath(QStringLiteral("no-folder/port"));
    testing::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Error,
                   QStringLiteral("Não foi possível abrir a impressora %1: No such file or directory")
                       .arg(dispositivo_impressora));
    preview(file, QStringLiteral("Relatório de Marcas"), [] {
        QTest::mouseClick(T_Visualizar->Imprimir, Qt::LeftButton);
        QVERIFY(T_Visualizar->isVisible());
    });
    QVERIFY(dialogs.allShown());
}

void TestVisualizar::unreadableFileKeepsPreviousContents()
{
    const QString file = workFile();
    const QString missing = m_dir.filePath(QStringLiteral("PNE_ANA.999"));
    testing::ScriptedDialogs dialogs;
    dialogs.expect(
        DialogKind::Error,
        QStringLiteral("Não foi possível ler o arquivo %1: No such file or directory").arg(missing));
    preview(file, QStringLiteral("Relatório de Marcas"), [&] {
        // Taken while the good report is shown, then compared after the failed load. The content
        // check makes sure that the comparison is not between two empty lists.
        const QStringList before = shownLines();
        QVERIFY(before.join(QLatin1Char('\n')).contains(QStringLiteral("LISTAGEM DE MARCAS")));
        // Changing the file name and calling FormActivate() by hand imitates the window being
        // activated with a new file to load. Only one error is scripted for the two calls.
        T_Visualizar->arquivo->setText(missing);
        T_Visualizar->FormActivate();
        // Coming back from the error box must not raise it again.
        T_Visualizar->FormActivate();
        QCOMPARE(shownLines(), before);
        QVERIFY(T_Visualizar->isVisible());
    });
    QVERIFY(dialogs.allShown());
}

void TestVisualizar::imprimeArquivoCopiesToPort()
{
    const QString file = workFile();
    testing::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Message, QStringLiteral("Fim de impressão."));
    QVERIFY(Imprime_Arquivo(file, QStringLiteral("Relatório de Marcas")));
    QVERIFY(dialogs.allShown());
    QCOMPARE(read(dispositivo_impressora), read(file));

    // Deleting the report after the copy has been compared gives the failing case: the same call
    // must now report the read error and return false.
    QFile::remove(file);
    dialogs.expect(DialogKind::Error,
                   QStringLiteral("Não foi possível ler o arquivo %1: No such file or directory").arg(file));
    QVERIFY(!Imprime_Arquivo(file, QStringLiteral("Relatório de Marcas")));
    QVERIFY(dialogs.allShown());
}

namespace {

// A report form that counts its activations.
class ReportForm : public ui::Form
{
public:
    // Counted from construction, so a test compares it with a value taken earlier and not with
    // zero.
    int activations = 0;

protected:
    void FormActivate() override { ++activations; }
};

} // namespace

void TestVisualizar::closingPreviewReactivatesReportForm()
{
    const QString file = workFile();
    ReportForm form;
    // The form must be active before the count is taken; otherwise its first activation could
    // arrive later and be mistaken for the one that follows the preview.
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const int before = form.activations;
    // The preview opens and closes inside form.run(), with nothing done in between. Exactly one
    // more activation is accepted, so both a missing and a doubled one fail.
    form.run([&] { preview(file, QStringLiteral("Relatório de Marcas"), [] {}); });
    QCOMPARE(form.activations, before + 1);
}

// The first page is shown without reading the file through; the scroll bar
// stands for the whole file from the start, and the rest is read while the
// user looks at it.
void TestVisualizar::largeFileShowsFirstPageAtOnce()
{
    const int body = 60000; // about 8 MB, 1154 pages
    const QString file = largeWorkFile(body);
    // 58 lines a page, its form feed shown as an empty line, and the closing
    // form feed.
    const qint64 lines = qint64(body / 52) * 59 + 6 + body % 52 + 1;
    const QString lastLine = QStringLiteral("LINHA %1").arg(body, 6, 10, QLatin1Char('0'));
    {
        // This view stands alone, outside the preview, and no event loop is run between open() and
        // the first checks. They therefore see only what open() itself has read: under 6000 lines
        // of a file of 68078.
        ui::TextFileView view;
        view.resize(900, 540);
        view.open(file);
        QVERIFY(view.knownLines() < body / 10);
        QVERIFY(!view.wholeFileKnown());
        const QScrollBar* bar = view.verticalScrollBar();
        // Until the file is read through, the bar's range is an estimate. It may be off by less
        // than a fiftieth, here 1361 lines; the exact total is compared only once wholeFileKnown()
        // holds.
        QVERIFY2(std::abs(bar->maximum() + bar->pageStep() - lines) < lines / 50,
                 qPrintable(QString::number(bar->maximum())));
        // Going to the end or looking for a text reads as far as it needs.
        QVERIFY(view.find(QStringLiteral("linha 030000")));
        // The lower-case search text matches upper-case lines. The match lies about halfway
        // through the file, so the check after it shows that the search stopped there and did not
        // read on to the end.
        QCOMPARE(view.line(view.matchLine()).left(12), QStringLiteral("LINHA 030000"));
        QVERIFY(!view.wholeFileKnown());
        QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
        QVERIFY(view.wholeFileKnown());
        QCOMPARE(view.topLine() + view.visibleLines(), lines);
    }
    preview(file, QStringLiteral("Movimentação de Troca"), [&] {
        ui::TextFileView* view = T_Visualizar->Visual;
        QCOMPARE(view->line(3).left(21), QStringLiteral("MOVIMENTACAO DE TROCA"));
        QCOMPARE(view->line(6),
                 QStringLiteral("LINHA 000001 PNEU") + QString(113, u' ') + QStringLiteral("3"));
        QCOMPARE(view->topLine(), qint64(0));
        // QTRY_VERIFY keeps the event loop running while it waits, which is what lets the view
        // read the rest. From here on the counts are exact: 1153 full pages of 59 lines, then 6
        // heading lines, 44 body lines and the closing empty one.
        QTRY_VERIFY(view->wholeFileKnown());
        const QScrollBar* bar = view->verticalScrollBar();
        QCOMPARE(view->lineCount(), lines);
        QCOMPARE(bar->maximum() + bar->pageStep(), int(lines));
        QCOMPARE(view->line(lines - 1), QString());
        QCOMPARE(view->line(lines - 2).left(12), lastLine);
        // Reading the rest must not move the text the user is looking at.
        QCOMPARE(view->topLine(), qint64(0));
    });
}

void TestVisualizar::keysReachTheLastLine()
{
    const int body = 30000;
    const QString file = largeWorkFile(body);
    preview(file, QStringLiteral("Movimentação de Troca"), [&] {
        ui::TextFileView* view = T_Visualizar->Visual;
        view->setFocus();
        const int page = view->visibleLines();
        QVERIFY(page > 10);
        // A page step moves by exactly the number of visible lines, and the steps add up: from 0
        // to page, Down to page + 1, PageUp back to 1.
        QTest::keyClick(view, Qt::Key_PageDown);
        QCOMPARE(view->topLine(), qint64(page));
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->topLine(), qint64(page + 1));
        QTest::keyClick(view, Qt::Key_PageUp);
        QCOMPARE(view->topLine(), qint64(1));
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QVERIFY(view->wholeFileKnown());
        QCOMPARE(view->topLine() + page, view->lineCount());
        QCOMPARE(view->line(view->lineCount() - 2).left(12),
                 QStringLiteral("LINHA %1").arg(body, 6, 10, QLatin1Char('0')));
        // At the end the view cannot go further, so the last line stays on the bottom row and no
        // empty space opens below it.
        QTest::keyClick(view, Qt::Key_PageDown);
        QCOMPARE(view->topLine() + page, view->lineCount());
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(view->topLine(), qint64(0));
        // The text's width gives the horizontal bar's reach.
        QVERIFY(view->horizontalScrollBar()->maximum() > 0);
    });
}

// Ctrl+F asks for the text; the preview goes to it wherever it is in the
// file, F3 to the next one, on from the top past the end; a text the file
// does not hold is told.
void TestVisualizar::searchFindsTextBeyondWhatWasRead()
{
    const int body = 30000;
    const QString file = largeWorkFile(body);
    testing::ScriptedDialogs dialogs;
    preview(file, QStringLiteral("Movimentação de Troca"), [&] {
        ui::TextFileView* view = T_Visualizar->Visual;
        QString asked;
        // The handler is registered before Ctrl+F, because that key opens a modal box and the call
        // does not return until the box is accepted. Waiting for the preview to be active again
        // keeps the next key from arriving too early.
        auto answer = [&](const QString& text) {
            uitest::whenModal([&, text](QWidget* modal) {
                auto* dialog = qobject_cast<QInputDialog*>(modal);
                QVERIFY(dialog);
                asked = dialog->windowTitle() + QLatin1Char('|') + dialog->labelText();
                dialog->setTextValue(text);
                dialog->accept();
            });
            QTest::keyClick(T_Visualizar, Qt::Key_F, Qt::ControlModifier);
            QVERIFY(QTest::qWaitForWindowActive(T_Visualizar));
        };
        answer(QStringLiteral("linha 029999"));
        QCOMPARE(asked, QStringLiteral("Localizar|Texto:"));
        const qint64 found = view->matchLine();
        QVERIFY(found > view->lineCount() * 9 / 10);
        QCOMPARE(view->line(found).left(12), QStringLiteral("LINHA 029999"));
        QCOMPARE(view->matchColumn(), qsizetype(0));
        QVERIFY(found >= view->topLine() && found < view->topLine() + view->visibleLines());
        // Coming back from the box kept the place.
        QCOMPARE(view->line(view->matchLine()).left(12), QStringLiteral("LINHA 029999"));
        // The match is the selection, as the file spells it.
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("LINHA 029999"));

        // No title below the last page's first lines: on from the top, then
        // every page title in turn.
        answer(QStringLiteral("movimentacao de troca"));
        QCOMPARE(view->matchLine(), qint64(3));
        QCOMPARE(view->line(3).left(21), QStringLiteral("MOVIMENTACAO DE TROCA"));
        QCOMPARE(view->topLine(), qint64(0));
        QTest::keyClick(T_Visualizar, Qt::Key_F3);
        QCOMPARE(view->matchLine(), qint64(3 + 59));
        QTest::keyClick(T_Visualizar, Qt::Key_F3);
        QCOMPARE(view->matchLine(), qint64(3 + 2 * 59));
        QVERIFY(view->topLine() <= 121 && view->topLine() + view->visibleLines() > 121);

        dialogs.expect(DialogKind::Message, QStringLiteral("Texto não encontrado."));
        answer(QStringLiteral("RECAPAGEM"));
        QVERIFY(dialogs.allShown());
        QCOMPARE(view->matchLine(), qint64(3 + 2 * 59));
        QVERIFY(T_Visualizar->isVisible());
    });
}

// Printing reads the file itself: every line goes out, not only those shown.
void TestVisualizar::printsTheWholeLargeFile()
{
    const QString file = largeWorkFile(20000);
    testing::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Message, QStringLiteral("Fim de impressão."));
    preview(file, QStringLiteral("Movimentação de Troca"), [] {
        QTest::mouseClick(T_Visualizar->Imprimir, Qt::LeftButton);
        QVERIFY(!T_Visualizar->isVisible());
    });
    QVERIFY(dialogs.allShown());
    QCOMPARE(read(dispositivo_impressora), read(file));
    // Guards the comparison above against two empty or cut files: 20000 body lines of 133 bytes,
    // line end included, come to about 2.6 MB.
    QVERIFY(read(file).size() > 2000000);
}

void TestVisualizar::closedPreviewLetsGoOfItsFile()
{
    const QString file = largeWorkFile(20000);
    preview(file, QStringLiteral("Movimentação de Troca"), [] {
        // Going to the end first makes the view hold a full line count, 22695 lines here, so the
        // zeros checked after closing show that it was really dropped.
        QTest::keyClick(T_Visualizar->Visual, Qt::Key_End, Qt::ControlModifier);
        QVERIFY(T_Visualizar->Visual->knownLines() > 20000);
    });
    QVERIFY(!T_Visualizar->Visual->isOpen());
    QCOMPARE(T_Visualizar->Visual->knownLines(), qint64(0));
    QCOMPARE(T_Visualizar->Visual->lineCount(), qint64(0));
    QCOMPARE(T_Visualizar->Visual->verticalScrollBar()->maximum(), 0);
    // The next preview reads its file anew, from the top.
    preview(file, QStringLiteral("Movimentação de Troca"), [] {
        QCOMPARE(T_Visualizar->Visual->topLine(), qint64(0));
        QCOMPARE(T_Visualizar->Visual->line(6).left(12), QStringLiteral("LINHA 000001"));
    });
}

// A drag or a Shift+click selects from character to character, the partial
// first and last lines by column, and Ctrl+C copies exactly that.
void TestVisualizar::mouseSelectionCopiesItsCharacters_data()
{
    QTest::addColumn<int>("fromLine");
    QTest::addColumn<int>("fromColumn");
    QTest::addColumn<int>("toLine");
    QTest::addColumn<int>("toColumn");
    QTest::addColumn<bool>("shiftClick");
    QTest::addColumn<QString>("copied");
    // Line 1 is "EMPRESA TESTE", 51 blanks, "VELORIM SOFTWARE"; line 3 starts
    // with the title; line 6 is "001 MARCA AÇÃO".
    QTest::newRow("drag over two lines")
        << 1 << 72 << 3 << 8 << false
        << QStringLiteral("SOFTWARE\n") + fileLines(workFile()).at(2) + QStringLiteral("\nLISTAGEM");
    QTest::newRow("drag upwards") << 6 << 14 << 5 << 4 << false
                                  << fileLines(workFile()).at(5).mid(4) +
                                         QString::fromUtf8("\n001 MARCA AÇÃO");
    QTest::newRow("shift click") << 1 << 0 << 1 << 13 << true << QStringLiteral("EMPRESA TESTE");
    // Column 60 lies far beyond the 14 characters of the line, so the selection must end with the
    // text and add no blanks.
    QTest::newRow("past the line end") << 6 << 10 << 6 << 60 << false << QString::fromUtf8("AÇÃO");
}

void TestVisualizar::mouseSelectionCopiesItsCharacters()
{
    QFETCH(int, fromLine);
    QFETCH(int, fromColumn);
    QFETCH(int, toLine);
    QFETCH(int, toColumn);
    QFETCH(bool, shiftClick);
    QFETCH(QString, copied);
    preview(workFile(), QStringLiteral("Relatório de Marcas"), [&] {
        ui::TextFileView* view = T_Visualizar->Visual;
        QWidget* viewport = view->viewport();
        // A known text in the clipboard shows whether Ctrl+C wrote anything: with no selection it
        // must still be there.
        QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
        // Nothing selected yet: nothing copied.
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("antes"));
        if (shiftClick) {
            // The plain click sets the fixed end of the selection and the Shift+click moves the
            // other end.
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at(fromLine, fromColumn));
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, at(toLine, toColumn));
        } else {
            QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at(fromLine, fromColumn));
            // The drag passes through a point between the two ends, as a real one would. Only the
            // place of the release may decide what is copied.
            QTest::mouseMove(viewport, at((fromLine + toLine) / 2, 2));
            QTest::mouseMove(viewport, at(toLine, toColumn));
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at(toLine, toColumn));
        }
        QVERIFY(view->hasFocus());
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        // A plain click leaves nothing selected.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at(2, 3));
        QVERIFY(!view->hasSelection());
    });
}

void TestVisualizar::selectAllCopiesTheWholeFile()
{
    const QString file = workFile();
    preview(file, QStringLiteral("Relatório de Marcas"), [&] {
        ui::TextFileView* view = T_Visualizar->Visual;
        view->setFocus();
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        const QString copied = QGuiApplication::clipboard()->text();
        // The last line is empty, so the joined text ends in a newline, and the form feeds do not
        // appear in it.
        QCOMPARE(copied, fileLines(file).join(QLatin1Char('\n')));
        QVERIFY(copied.contains(QString::fromUtf8("001 MARCA AÇÃO\n")));
    });
}

// A selection stretched from the first page to one far down the file copies
// every line between, read anew from the file, and its highlight moves with
// the text as the window scrolls.
void TestVisualizar::selectionBeyondWhatIsHeldCopiesItsLines()
{
    const QString file = largeWorkFile(30000);
    const QStringList lines = fileLines(file);
    preview(file, QStringLiteral("Movimentação de Troca"), [&] {
        ui::TextFileView* view = T_Visualizar->Visual;
        QWidget* viewport = view->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at(6, 6));
        const qint64 far = 25000;
        view->scrollToLine(far);
        QCOMPARE(view->topLine(), far);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, at(far + 2, 12));
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        const QString expected = lines.at(6).mid(6) + QLatin1Char('\n') +
                                 lines.mid(7, far + 2 - 7).join(QLatin1Char('\n')) + QLatin1Char('\n') +
                                 lines.at(far + 2).left(12);
        const QString copied = QGuiApplication::clipboard()->text();
        // Sizes are compared first, so a missing or repeated line shows up as a plain number
        // before the two long texts are compared.
        QCOMPARE(copied.size(), expected.size());
        QCOMPARE(copied, expected);
        QVERIFY(copied.startsWith(QStringLiteral("000001 PNEU")));

        // Column 30 of these lines is a blank: the highlight, or the window.
        // Pixel 1 of a column is left of any glyph.
        const QColor highlight = view->palette().color(QPalette::Highlight);
        const QColor base = view->palette().color(QPalette::Base);
        // Takes a fresh picture on each call and asks at() for the position again, so the same
        // line can be followed after the window has scrolled.
        auto colourAt = [&](qint64 line) { return viewport->grab().toImage().pixelColor(at(line, 30)); };
        QCOMPARE(colourAt(far + 1), highlight);
        QCOMPARE(colourAt(far + 3), base);
        // A line down, the row that showed a selected line shows one past
        // the selection.
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->topLine(), far + 1);
        QCOMPARE(colourAt(far + 1), highlight);
        QCOMPARE(colourAt(far + 2), base);
    });
}

// Supplies main() with the application object that the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestVisualizar)
#include "tst_visualizar.moc"
