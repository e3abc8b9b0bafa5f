#include "platform/Clock.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Layout.h"
#include "platform/bands/PreviewWindow.h"
#include "platform/bands/RowSource.h"
#include "platform/ui/FileDialog.h"
#include "tests/bands_output/OutputTesting.h"
#include "tests/support/FormTesting.h"
#include "tests/support/HeldBackRows.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/ui/UiTesting.h"

#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>
#include <stdexcept>

using namespace bands;
using outputtest::GrowingSource;
using ui::DialogKind;

namespace {

// The count is the fourth word, which is how opensOnFirstPageWhileTheRestIsLaidOut reads it back
// out of a label.
QString pageLabel(int page, int count)
{
    return QStringLiteral("Página %1 de %2").arg(page).arg(count);
}

// Runs `whileShown` inside the preview's own loop once it is open, then
// closes it as the user does; returns when exec returned.
void runPreview(PreviewWindow& preview, const std::function<void()>& whileShown)
{
    // Registered before exec, because exec does not return until the window closes. A failed check
    // inside whileShown leaves just that lambda, so the click below still closes the window and
    // the test ends instead of hanging.
    uitest::whenModal([&](QWidget*) {
        whileShown();
        // The window may already have closed itself, and then there is nothing to click.
        if (preview.isVisible())
            QTest::mouseClick(preview.closePreview, Qt::LeftButton);
    });
    preview.exec();
}

} // namespace

// QtTest calls init and cleanup around each run of a test, and for a test with data around each
// row, so dialogs, hooks and folder start afresh.
class TestPreview : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnFirstPageWhileTheRestIsLaidOut();
    void laysOutInSlicesBetweenTheUsersEvents();
    void givesTheWindowlessLayoutsPages();
    void answersWhileTheRowsAreStillBeingRead();
    void navigationMovesAndStopsAtTheEnds();
    void closingStopsTheLayout();
    void failedLayoutClosesThePreview();
    void failedFirstPageReachesTheCaller();
    void zoom();
    void printsEveryPageWithTheReportsOrientation();
    void cancelledPrintDialogPrintsNothing();
    void printWithoutPreview_data();
    void printWithoutPreview();
    void savesPdfWhereTheUserChose();
    void firstPdfIsTheReportsNameInTheDocuments();
    void pdfThatCannotBeWrittenShowsTheErrorBox();

private:
    std::unique_ptr<testing::ScriptedDialogs> m_dialogs;
    // A new folder for each run lets the tests check that a file does not exist, even when an
    // earlier row wrote one under the same name.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPreview::init()
{
    m_dialogs = std::make_unique<testing::ScriptedDialogs>();
    m_dir = std::make_unique<QTemporaryDir>();
    // By default both hooks fail the test. A test that expects a dialog replaces the hook; the
    // others then notice a dialog they did not ask for. qFail records the failure and returns, so
    // the hooks still answer as if the user had cancelled.
    setPdfPathChooser([](QWidget*, const QString&) -> QString {
        QTest::qFail("unexpected file chooser", __FILE__, __LINE__);
        return {};
    });
    setPrintDialogRunner([](QPrinter&, QWidget*) {
        QTest::qFail("unexpected print dialog", __FILE__, __LINE__);
        return false;
    });
}

void TestPreview::cleanup()
{
    // Catches a message box that a test announced but that did not appear.
    QVERIFY(m_dialogs->allShown());
    m_dialogs.reset();
    // The hooks outlive a single test, while the lambdas that tests install refer to local
    // variables that are gone by now.
    setPdfPathChooser({});
    setPrintDialogRunner({});
}

void TestPreview::opensOnFirstPageWhileTheRestIsLaidOut()
{
    GrowingSource report(30);
    PreviewWindow preview(report.source(), QStringLiteral("Listagem"));
    QStringList seen; // the page label the user saw at each later call
    bool shownBeforeSecondPage = false;
    // Runs at each layout call, numbered from 1. The first call comes before the window is shown,
    // so labels are collected from the second on: 29 of them for 30 pages.
    report.onCall = [&](int call) {
        // By the second call the first page must already be on screen, with the layout still open.
        if (call == 2)
            shownBeforeSecondPage = preview.isVisible() && !report.document().finished;
        if (call > 1)
            seen << preview.pageNumber->text();
    };
    runPreview(preview, [&] {
        QTRY_VERIFY(preview.layoutFinished());
        QCOMPARE(preview.pageNumber->text(), pageLabel(1, 30));
        QCOMPARE(preview.currentPage(), 0);
    });
    QVERIFY(shownBeforeSecondPage);
    QCOMPARE(report.calls(), 30);
    // The count only grows, from the first page on.
    QCOMPARE(seen.size(), 29);
    QCOMPARE(seen.first(), pageLabel(1, 1));
    // Section 3 of "Página 1 de 30" is the count, 30.
    for (int i = 1; i < seen.size(); ++i)
        QVERIFY(seen[i].section(QLatin1Char(' '), 3).toInt() >=
                seen[i - 1].section(QLatin1Char(' '), 3).toInt());
    QCOMPARE(preview.windowTitle(), QStringLiteral("Listagem"));
}

// Many pages between two looks at the user's events, few enough that paging
// and zooming answer while the rest is laid out.
void TestPreview::laysOutInSlicesBetweenTheUsersEvents()
{
    GrowingSource report(200);
    PreviewWindow preview(report.source(), QStringLiteral("Listagem"));
    QStringList seen;
    report.onCall = [&](int) {
        // Slows the layout to at least 400 ms for 200 pages, so that the clicks below fall while
        // it is still running.
        QThread::msleep(2);
        seen << preview.pageNumber->text();
    };
    runPreview(preview, [&] {
        // Waits for a few pages so that there is a next page to go to.
        QTRY_VERIFY(preview.pageCount() >= 3);
        QVERIFY(!preview.layoutFinished());
        QTest::mouseClick(preview.nextPage, Qt::LeftButton);
        QCOMPARE(preview.currentPage(), 1);
        const double zoom = preview.zoom();
        QTest::mouseClick(preview.zoomIn, Qt::LeftButton);
        QCOMPARE(preview.zoom(), zoom * PreviewWindow::zoomStep);
        // Checked again after the clicks: if the layout had finished meanwhile, they would prove
        // nothing about answering during it.
        QVERIFY(!preview.layoutFinished());
        QTRY_VERIFY(preview.layoutFinished());
        // The layout that went on in the background must leave the user on the page they moved to.
        QCOMPARE(preview.pageNumber->text(), pageLabel(2, 200));
        QCOMPARE(preview.pageView->page(), 1);
    });
    QCOMPARE(report.calls(), 200);
    // The count the user sees moved between slices, not at every page.
    int changes = 0;
    // Counts how often the label differs between neighbouring calls. An update at every page would
    // give close to 199 changes; the limit is 200 / 4 = 50, and at least 2 shows that the count
    // did move during the layout.
    for (int i = 1; i < seen.size(); ++i)
        changes += seen[i] != seen[i - 1];
    QVERIFY2(changes >= 2 && changes < seen.size() / 4, qPrintable(QString::number(changes)));
}

// A real layout in the preview: the pages it ends with are those of the
// same report laid out without a window.
void TestPreview::givesTheWindowlessLayoutsPages()
{
    // Both layouts run under the same date, so a date in the output can't make the dumps differ.
    platform::setToday(QDate(2024, 3, 15));
    // Builds a new report for each layout, as the rows are moved into the report and can't be
    // shared by two.
    auto listing = [] {
        auto rows = std::make_unique<MemoryRows>(QStringList{QStringLiteral("NOME"), QStringLiteral("KM")});
        // At 60 units a row and a header of 200, no more than 46 rows fit a sheet 2970 high, so
        // 3000 rows take at least 66 pages.
        for (int i = 1; i <= 3000; ++i)
            rows->add({QStringLiteral("PNEU %1").arg(i), i * 7});
        Report r;
        r.pageHeader = Band(200);
        r.pageHeader->label(0, 0, 500, 50, QStringLiteral("LISTAGEM"));
        r.detail = Band(60);
        r.detail.field(0, 0, 600, 50, QStringLiteral("NOME"));
        r.detail.field(700, 0, 300, 50, QStringLiteral("KM"));
        r.setRows(std::move(rows));
        return r;
    };
    Report windowless = listing();
    Layout alone(windowless);
    alone.layOutAll();

    Report shown = listing();
    Layout layout(shown);
    PreviewWindow preview(layout.source(), QStringLiteral("Listagem"));
    runPreview(preview, [&] {
        QTRY_VERIFY(preview.layoutFinished());
        QCOMPARE(preview.pageNumber->text(), pageLabel(1, int(alone.document().pages.size())));
    });
    platform::setToday(QDate());
    // Makes sure the comparison covers a long report and not one finished in a step or two.
    QVERIFY(alone.document().pages.size() > 50);
    QCOMPARE(layout.document().pages.size(), alone.document().pages.size());
    QCOMPARE(dumpDocument(layout.document()), dumpDocument(alone.document()));
}

// The second report of a composite waits for its statement (a summary the
// server sums over every row): the window pages meanwhile and lays the rest
// out once the rows come.
void TestPreview::answersWhileTheRowsAreStillBeingRead()
{
    // With rows of 100 units under a header of 200, at most 27 rows fit a sheet 2970 high. The 60
    // rows of the first report therefore need 3 pages, and the 10 of the second fit on a fourth.
    const auto listing = [](std::unique_ptr<RowSource> rows) {
        Report r;
        r.pageHeader = Band(200);
        r.pageHeader->label(0, 0, 500, 50, QStringLiteral("LISTAGEM"));
        r.detail = Band(100);
        r.detail.field(0, 0, 400, 50, QStringLiteral("NOME"));
        r.setRows(std::move(rows));
        return r;
    };
    // The row sources follow these flags: the first report's rows are free from the start, and the
    // second's give nothing until held turns false further down.
    bool held = true;
    bool never = false;
    Report first = listing(std::make_unique<testing::HeldBackRows>(60, 60, never));
    auto summaryRows = std::make_unique<testing::HeldBackRows>(10, 0, held);
    // Taken before the rows move into the report. The object itself stays where it is, so the
    // reference holds as long as the second report lives.
    testing::HeldBackRows& summary = *summaryRows;
    Report second = listing(std::move(summaryRows));
    // The layout gets pointers, so both reports have to outlive it.
    Layout layout({&first, &second});
    PreviewWindow preview(layout.source(), QStringLiteral("Listagem"));
    runPreview(preview, [&] {
        QTRY_COMPARE(preview.pageCount(), 3); // the first report's
        // Gives the layout time to go wrong, by finishing early or by asking for a row that is not
        // there yet.
        QTest::qWait(100);
        QVERIFY(!preview.layoutFinished());
        QTest::mouseClick(preview.nextPage, Qt::LeftButton);
        QCOMPARE(preview.currentPage(), 1);
        QCOMPARE(preview.pageCount(), 3);
        // The layout must find out that the rows are not ready without asking for one.
        QVERIFY(!summary.askedWhileHeld);
        // Releases the second report's rows; the running event loop is then expected to pick the
        // layout up again without a click.
        held = false;
        QTRY_VERIFY(preview.layoutFinished());
        QCOMPARE(preview.pageCount(), 4);
        // The page that was added must not move the user.
        QCOMPARE(preview.currentPage(), 1);
    });
    QVERIFY(!summary.askedWhileHeld);
}

void TestPreview::navigationMovesAndStopsAtTheEnds()
{
    GrowingSource report(4);
    PreviewWindow preview(report.source(), QStringLiteral("Listagem"));
    struct Step
    {
        QPushButton* button;
        int page; // from 1, after the click
    };
    runPreview(preview, [&] {
        QTRY_VERIFY(preview.layoutFinished());
        // Label, page view and buttons must agree after each move: on page 1 the two backward
        // buttons are off, on page 4 the two forward ones.
        auto check = [&](int page) {
            QCOMPARE(preview.pageNumber->text(), pageLabel(page, 4));
            QCOMPARE(preview.pageView->page(), page - 1);
            QCOMPARE(preview.firstPage->isEnabled(), page > 1);
            QCOMPARE(preview.previousPage->isEnabled(), page > 1);
            QCOMPARE(preview.nextPage->isEnabled(), page < 4);
            QCOMPARE(preview.lastPage->isEnabled(), page < 4);
        };
        check(1);
        // The path is 1, 2, 3, 2, 4, 3, 1, 4, so each of the four buttons is used and both ends
        // are reached.
        const Step steps[] = {{preview.nextPage, 2}, {preview.nextPage, 3},     {preview.previousPage, 2},
                              {preview.lastPage, 4}, {preview.previousPage, 3}, {preview.firstPage, 1},
                              {preview.lastPage, 4}};
        for (const Step& step : steps) {
            QTest::mouseClick(step.button, Qt::LeftButton);
            check(step.page);
        }
    });
}

void TestPreview::closingStopsTheLayout()
{
    // A report far longer than the test waits for.
    GrowingSource report(1000000);
    PreviewWindow preview(report.source(), QStringLiteral("Listagem"));
    // Five calls prove that the layout was under way; the window is then closed with nearly the
    // whole report left.
    runPreview(preview, [&] { QTRY_VERIFY(report.calls() >= 5); });
    QVERIFY(!preview.isVisible());
    QVERIFY(!report.document().finished);
    // The event loop runs on for 50 ms after this, so a layout step still queued would raise the
    // number.
    const int calls = report.calls();
    QTest::qWait(50);
    QCOMPARE(report.calls(), calls);
}

void TestPreview::failedLayoutClosesThePreview()
{
    GrowingSource report(10);
    // The first two calls succeed, so the failure comes when the window is already open and has to
    // be told in a box, not thrown out of exec.
    report.onCall = [](int call) {
        if (call == 3)
            throw std::runtime_error("Conexão perdida.");
    };
    m_dialogs->expect(DialogKind::Error, QStringLiteral("Conexão perdida."));
    PreviewWindow preview(report.source(), QStringLiteral("Listagem"));
    // The box closes the window: exec returns without the user.
    preview.exec();
    QVERIFY(!preview.isVisible());
    // The failed call is not tried again.
    QCOMPARE(report.calls(), 3);
}

void TestPreview::failedFirstPageReachesTheCaller()
{
    GrowingSource report(10);
    // Fails before there is a page to show. The exception then leaves exec, and no box is
    // expected, since the caller is the one to report it.
    report.onCall = [](int) { throw std::runtime_error("Conexão perdida."); };
    PreviewWindow preview(report.source(), QStringLiteral("Listagem"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, preview.exec());
    QVERIFY(!preview.isVisible());
    QCOMPARE(report.calls(), 1);
}

void TestPreview::zoom()
{
    GrowingSource report(1);
    PreviewWindow preview(report.source(), QStringLiteral("Listagem"));
    runPreview(preview, [&] {
        // It opens with the whole page in the window.
        const QSize room = preview.scroller->viewport()->size();
        // Kept as the fitted size, which the later zoom steps are compared with.
        QSize page = preview.pageView->size();
        QVERIFY2(page.width() <= room.width() && page.height() <= room.height(),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                .arg(page.width())
                                .arg(page.height())
                                .arg(room.width())
                                .arg(room.height())));
        // Fitting also means filling: at most 20 pixels of the height may stay unused.
        QVERIFY(page.height() >= room.height() - 20);
        QCOMPARE(testing::layoutFaults(&preview), QStringList());
        // A sheet keeps its proportions.
        QVERIFY(std::abs(page.width() * 2970.0 / 2100 - page.height()) <= 2);

        const double fitted = preview.zoom();
        QTest::mouseClick(preview.zoomIn, Qt::LeftButton);
        QCOMPARE(preview.zoom(), fitted * PreviewWindow::zoomStep);
        QVERIFY(preview.pageView->width() > page.width());
        // One step in and two steps out end one step below the fitted zoom, hence narrower than at
        // the start.
        QTest::mouseClick(preview.zoomOut, Qt::LeftButton);
        QTest::mouseClick(preview.zoomOut, Qt::LeftButton);
        QVERIFY(preview.pageView->width() < page.width());

        // Ends because the button is disabled once the largest zoom is reached. The last step must
        // stop exactly at maxZoom, even where a full step would go past it.
        while (preview.zoomIn->isEnabled())
            QTest::mouseClick(preview.zoomIn, Qt::LeftButton);
        QCOMPARE(preview.zoom(), PreviewWindow::maxZoom);
        QVERIFY(preview.zoomOut->isEnabled());

        QTest::mouseClick(preview.zoomFit, Qt::LeftButton);
        // Fitting depends on the window and not on the zoom before it, so it returns to the
        // opening value.
        QCOMPARE(preview.zoom(), fitted);
        QCOMPARE(preview.pageView->size(), page);

        // The page is painted: the first text of the page leaves ink.
        const QImage shot = preview.pageView->grab().toImage();
        bool ink = false;
        // Searches the top quarter of the grabbed view for a pixel darker than mid grey and stops
        // at the first.
        for (int y = 0; y < shot.height() / 4 && !ink; ++y)
            for (int x = 0; x < shot.width() && !ink; ++x)
                ink = qGray(shot.pixel(x, y)) < 128;
        QVERIFY(ink);
    });
}

void TestPreview::printsEveryPageWithTheReportsOrientation()
{
    GrowingSource report(40, Orientation::Landscape);
    const QString path = m_dir->filePath(QStringLiteral("impresso.pdf"));
    // Starts as the opposite of what is expected, so Landscape can only have come from the
    // printer.
    QPageLayout::Orientation asked = QPageLayout::Portrait;
    // Stands in for the dialog: it notes how the printer was set up, sends the output to a PDF
    // that can be read back, and returns true for "print".
    setPrintDialogRunner([&](QPrinter& printer, QWidget*) {
        asked = printer.pageLayout().orientation();
        // The user prints to a file.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    PreviewWindow preview(report.source(), QStringLiteral("Listagem"));
    runPreview(preview, [&] {
        // The click returns after the printing is done, so the checks can follow without waiting.
        QTest::mouseClick(preview.print, Qt::LeftButton);
        // Printing laid out the rest; the preview stays open.
        QVERIFY(preview.layoutFinished());
        QVERIFY(preview.isVisible());
        QCOMPARE(preview.pageNumber->text(), pageLabel(1, 40));
    });
    QCOMPARE(asked, QPageLayout::Landscape);
    const QStringList pages = outputtest::pdfPages(path);
    QCOMPARE(pages.size(), 40);
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(pages[i], outputtest::pageText(i + 1));
}

void TestPreview::cancelledPrintDialogPrintsNothing()
{
    GrowingSource report(3);
    const QString path = m_dir->filePath(QStringLiteral("impresso.pdf"));
    int asked = 0;
    // Sets a file as output before refusing, so that printing in spite of the refusal would leave
    // a file behind.
    setPrintDialogRunner([&](QPrinter& printer, QWidget*) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return false;
    });
    PreviewWindow preview(report.source(), QStringLiteral("Listagem"));
    runPreview(preview, [&] { QTest::mouseClick(preview.print, Qt::LeftButton); });
    QCOMPARE(asked, 1);
    QVERIFY(!QFileInfo::exists(path));
}

void TestPreview::printWithoutPreview_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void TestPreview::printWithoutPreview()
{
    QFETCH(bool, confirmed);
    GrowingSource report(5, Orientation::Landscape);
    const QString path = m_dir->filePath(QStringLiteral("impresso.pdf"));
    // Stays -1 if the dialog is never asked for.
    int laidOutWhenAsked = -1;
    QString job;
    setPrintDialogRunner([&](QPrinter& printer, QWidget*) {
        laidOutWhenAsked = int(report.document().pages.size());
        job = printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return confirmed;
    });
    // The result tells whether the user confirmed.
    QCOMPARE(printWithDialog(report.source(), QStringLiteral("Listagem de Marcas")), confirmed);
    // The first page tells the orientation before the user is asked.
    QCOMPARE(laidOutWhenAsked, 1);
    QCOMPARE(job, QStringLiteral("Listagem de Marcas"));
    if (!confirmed) {
        QVERIFY(!QFileInfo::exists(path));
        // After a refusal the remaining four pages are not laid out.
        QCOMPARE(report.calls(), 1);
        return;
    }
    QCOMPARE(outputtest::pdfPages(path).size(), 5);
    const QString size = outputtest::pdfPageSize(path);
    // Words 0 and 2 of the size are the width and the height; landscape makes the first the
    // larger.
    QVERIFY2(size.section(QLatin1Char(' '), 0, 0).toDouble() >
                 size.section(QLatin1Char(' '), 2, 2).toDouble(),
             qPrintable(size));
}

void TestPreview::savesPdfWhereTheUserChose()
{
    GrowingSource report(25);
    const QString path = m_dir->filePath(QStringLiteral("historico.pdf"));
    QStringList suggested;
    setPdfPathChooser([&](QWidget*, const QString& start) {
        suggested << start;
        // An empty path means the user gave up, so the first click must write nothing and the
        // second must save to path.
        return suggested.size() == 1 ? QString() : path; // gives up the first time
    });
    PreviewWindow preview(report.source(), QStringLiteral("Listagem"));
    const QString first = m_dir->filePath(QStringLiteral("inicio.pdf"));
    preview.setPdfPath(first);
    runPreview(preview, [&] {
        QTest::mouseClick(preview.savePdf, Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(path));
        QTest::mouseClick(preview.savePdf, Qt::LeftButton);
        QVERIFY(preview.layoutFinished());
        QVERIFY(preview.isVisible());
    });
    // Giving up leaves the proposal as it was, so both clicks offer the same path.
    QCOMPARE(suggested, QStringList({first, first}));
    const QStringList pages = outputtest::pdfPages(path);
    QCOMPARE(pages.size(), 25);
    QCOMPARE(pages.first(), outputtest::pageText(1));
    QCOMPARE(pages.last(), outputtest::pageText(25));
    // The path set beforehand is just where the chooser starts; the file goes to the one chosen.
    QVERIFY(!QFileInfo::exists(first));
}

// As the print dialog proposes it: the report's name, in the user's
// documents folder.
void TestPreview::firstPdfIsTheReportsNameInTheDocuments()
{
    GrowingSource report(2);
    QStringList suggested;
    // Records the proposal and gives up, so nothing is written to the user's real documents
    // folder.
    setPdfPathChooser([&](QWidget*, const QString& start) {
        suggested << start;
        return QString();
    });
    PreviewWindow preview(report.source(), QStringLiteral("Saída p/ Reformador"));
    runPreview(preview, [&] { QTest::mouseClick(preview.savePdf, Qt::LeftButton); });
    // No path was set here, so the title supplies the name. Its slash would separate folders in a
    // path and becomes an underscore: "Saída p/ Reformador" turns into "Saída p_ Reformador.pdf".
    QCOMPARE(suggested,
             QStringList{QDir(ui::documentsFolder()).filePath(QStringLiteral("Saída p_ Reformador.pdf"))});
}

void TestPreview::pdfThatCannotBeWrittenShowsTheErrorBox()
{
    GrowingSource report(2);
    const QString path = m_dir->filePath(QStringLiteral("nao-existe/historico.pdf"));
    setPdfPathChooser([&](QWidget*, const QString&) { return path; });
    // Matches the start only, as the text after the colon gives the reason for the failure.
    m_dialogs->expectStart(DialogKind::Error,
                           QStringLiteral("Não foi possível criar o arquivo %1: ").arg(path));
    PreviewWindow preview(report.source(), QStringLiteral("Listagem"));
    runPreview(preview, [&] {
        QTest::mouseClick(preview.savePdf, Qt::LeftButton);
        // The box has come and gone by the time the click returns.
        QVERIFY(m_dialogs->allShown());
        // The error ends the saving only.
        QVERIFY(preview.isVisible());
    });
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(m_dialogs->shown().size(), 1);
    // The box must belong to the preview, not to some other window or to none.
    QCOMPARE(m_dialogs->shown().first().owner.data(), &preview);
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
