/*
 * Shows a laid-out report page by page while the rest of it is still being laid out, and asks the
 * user for a printer or a PDF file. The window and its page view read one document through the
 * same page source, so a page can be shown as soon as the layout has added it. exec lays out the
 * first page itself, then a timer runs layOutStep between events until the document is finished.
 * Printing and saving ask the user first; finishLayout then takes the timer's place and runs to
 * the end in one go.
 */
#include "platform/bands/PreviewWindow.h"

#include "platform/bands/Painter.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace bands {

namespace {

// Returned by reference, so the setter below assigns the very object askPdfPath reads. It starts
// empty, which selects the real dialog.
PdfPathChooser& pdfPathChooser()
{
    static PdfPathChooser chooser;
    return chooser;
}

PrintDialogRunner& printDialogRunner()
{
    static PrintDialogRunner runner;
    return runner;
}

// Cancelling and accepting without a file both give an empty path, which saveAsPdf takes as giving
// up.
QString askPdfPath(QWidget* owner, const QString& suggested)
{
    if (pdfPathChooser())
        return pdfPathChooser()(owner, suggested);
    ui::FileDialog dialog(owner, QStringLiteral("Salvar PDF"), suggested,
                          QStringLiteral("Arquivos PDF (*.pdf)"), QFileDialog::AcceptSave);
    // A name typed without an extension gets ".pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// How many pages are laid out between two repaints of the page count while
// the user waits for the rest before printing.
constexpr int kPagesPerProgressStep = 20;

// How long the layout runs between two looks at the user's events: short
// enough that paging, zooming and closing answer at once, long enough that
// the window's own work between slices costs nothing beside the layout.
constexpr qint64 kLayoutSliceMs = 30;
// While the rows of the report are still being read, the layout looks again
// this often and the window answers its events meanwhile.
constexpr int kRowsWaitMs = 10;

} // namespace

void setPdfPathChooser(PdfPathChooser chooser)
{
    pdfPathChooser() = std::move(chooser);
}

void setPrintDialogRunner(PrintDialogRunner runner)
{
    printDialogRunner() = std::move(runner);
}

bool execPrintDialog(QPrinter& printer, QWidget* owner)
{
    if (printDialogRunner())
        return printDialogRunner()(printer, owner);
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    return ui::execDialog(dialog) == QDialog::Accepted;
}

bool askPrinter(QPrinter& printer, const PageSource& source, const QString& title, QWidget* owner)
{
    // One layout step, and none when the preview already has a page. finished is tested too, so a
    // report that ended without pages is not run again.
    if (source.document().pages.empty() && !source.document().finished)
        source.layOutMore();
    preparePrinter(printer, source.document());
    printer.setDocName(title);
    return execPrintDialog(printer, owner);
}

bool printWithDialog(const PageSource& source, const QString& title, QWidget* owner)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!askPrinter(printer, source, title, owner ? owner : ui::dialogOwner()))
        return false;
    // Only the first step has been laid out by now; printDocument lays out the rest itself.
    printDocument(source, printer);
    return true;
}

PageView::PageView(const PageSource& source, QWidget* parent) : QWidget(parent), m_source(source)
{
    setObjectName(QStringLiteral("page"));
    // Tells Qt not to clear the background before painting, so paintEvent must fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::setPage(int index)
{
    m_page = index;
    update();
}

double PageView::scaleFor(double zoom) const
{
    // An inch is 254 tenths of a millimetre, so at 96 dpi and zoom 1 a page unit is 96 / 254 =
    // 0.378 pixels.
    return zoom * logicalDpiX() / 254.0;
}

void PageView::setZoom(double zoom)
{
    const Document& document = m_source.document();
    const double scale = scaleFor(zoom);
    // An A4 width of 2100 units at 96 dpi and zoom 1 gives 793.7, rounded to 794 pixels. The floor
    // of 1 keeps the widget from vanishing when the page size or the zoom is tiny. The scroll area
    // takes its scroll range from this fixed size.
    setFixedSize(std::max(1, int(std::lround(document.pageWidth * scale))),
                 std::max(1, int(std::lround(document.pageHeight * scale))));
    update();
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    paintPage(painter, m_source.document(), m_page, QRectF(rect()));
}

PreviewWindow::PreviewWindow(PageSource source, const QString& caption, QWidget* owner)
    : ui::Form(owner), m_source(std::move(source))
{
    QVBoxLayout* column = buildFrame(QStringLiteral("ReportPreview"), caption, false);

    firstPage = button(QStringLiteral("firstPage"), QStringLiteral("Primeira"), this);
    previousPage = button(QStringLiteral("previousPage"), QStringLiteral("Anterior"), this);
    nextPage = button(QStringLiteral("nextPage"), QStringLiteral("Próxima"), this);
    lastPage = button(QStringLiteral("lastPage"), QStringLiteral("Última"), this);
    pageNumber = new QLabel(this);
    pageNumber->setObjectName(QStringLiteral("pageNumber"));
    // Room for five-digit numbers, so the buttons beside the label do not shift as the page count
    // grows.
    pageNumber->setMinimumWidth(
        pageNumber->fontMetrics().horizontalAdvance(QStringLiteral("Página 00000 de 00000")));
    pageNumber->setAlignment(Qt::AlignCenter);
    zoomOut = button(QStringLiteral("zoomOut"), QStringLiteral("Reduzir"), this);
    zoomIn = button(QStringLiteral("zoomIn"), QStringLiteral("Ampliar"), this);
    zoomFit = button(QStringLiteral("zoomFit"), QStringLiteral("Página Inteira"), this);
    print = button(QStringLiteral("print"), QStringLiteral("&Imprimir"), this);
    savePdf = button(QStringLiteral("savePdf"), QStringLiteral("Salvar &PDF"), this);
    closePreview = button(QStringLiteral("closePreview"), QStringLiteral("&Fechar"), this);

    // These work wherever the focus is in the window. While its button is enabled, Page Up or Page
    // Down turns the page instead of scrolling the area.
    firstPage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
    previousPage->setShortcut(QKeySequence(Qt::Key_PageUp));
    nextPage->setShortcut(QKeySequence(Qt::Key_PageDown));
    lastPage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_End));

    auto* bar = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(firstPage), static_cast<QWidget*>(previousPage),
                       static_cast<QWidget*>(pageNumber), static_cast<QWidget*>(nextPage),
                       static_cast<QWidget*>(lastPage)})
        bar->addWidget(w);
    bar->addSpacing(16);
    bar->addWidget(zoomOut);
    bar->addWidget(zoomIn);
    bar->addWidget(zoomFit);
    bar->addStretch(1);
    bar->addWidget(print);
    bar->addWidget(savePdf);
    bar->addWidget(closePreview);
    column->addLayout(bar);

    scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("scroller"));
    scroller->setAlignment(Qt::AlignCenter);
    scroller->setBackgroundRole(QPalette::Dark);
    // The view keeps a reference, so it must be given the member and not the constructor's
    // parameter, which has been moved from and ends with the constructor.
    pageView = new PageView(m_source, scroller);
    scroller->setWidget(pageView);
    scroller->viewport()->installEventFilter(this);
    column->addWidget(scroller, 1);

    onClick(firstPage, [this] { showPage(0); });
    onClick(previousPage, [this] { showPage(m_page - 1); });
    onClick(nextPage, [this] { showPage(m_page + 1); });
    onClick(lastPage, [this] { showPage(pageCount() - 1); });
    onClick(zoomOut, [this] { zoomBy(1 / zoomStep); });
    onClick(zoomIn, [this] { zoomBy(zoomStep); });
    onClick(zoomFit, [this] { fitPage(); });
    onClick(print, [this] { printReport(); });
    onClick(savePdf, [this] { saveAsPdf(); });
    onClick(closePreview, [this] { close(); });
    setCancelButton(closePreview);

    // A zero interval fires whenever the event loop has nothing else waiting, so the layout yields
    // to the user's input.
    m_layout.setInterval(0);
    connect(&m_layout, &QTimer::timeout, this, [this] { layOutStep(); });

    if (QScreen* s = screen())
        resize(s->availableGeometry().size() * 0.85);
    // Needs the page view and both zoom buttons, so it comes after they are created.
    setZoom(1.0);
}

PreviewWindow::~PreviewWindow()
{
    m_layout.stop();
}

int PreviewWindow::pageCount() const
{
    return int(document().pages.size());
}

void PreviewWindow::exec()
{
    m_finished = document().finished;
    // Runs outside the guarded run used by the later steps, so an exception here leaves exec
    // before the window is shown. The loop also ends when the source has nothing more to give, and
    // the window then opens with no pages.
    while (document().pages.empty() && !m_finished)
        m_finished = !m_source.layOutMore() || document().finished;
    m_page = 0;
    pageView->setPage(0);
    // With this set, the next resize of the viewport fits the page to the window through
    // eventFilter.
    m_fit = true;
    updateControls();
    // Started before execModal, which blocks until the window closes; the timer fires only once
    // that event loop runs.
    if (!m_finished)
        m_layout.start();
    execModal();
    m_layout.stop();
}

void PreviewWindow::layOutStep()
{
    // Stopped while the source runs, so a box it raises does not bring the
    // next step in under it.
    m_layout.stop();
    bool more = false;
    bool waiting = false;
    QElapsedTimer slice;
    slice.start();
    // The time is looked at after a step, so a slice does at least one step however slow it is.
    // With 30 ms and steps of 8 ms, it stops after the fourth, at 32 ms.
    if (!run([&] {
            do {
                const size_t pages = document().pages.size();
                more = m_source.layOutWhatIsReady();
                // Stopped short of a page and of the end: the rows are not read yet.
                waiting = more && !document().finished && document().pages.size() == pages;
            } while (more && !waiting && !document().finished && !slice.hasExpired(kLayoutSliceMs));
        })) {
        // A report cut short must not pass for a whole one.
        m_layout.stop();
        close();
        return;
    }
    m_finished = !more || document().finished;
    // The window may have been closed while the step ran, and a hidden window must not start its
    // timer again. Rows not yet read are asked for again after 10 ms, since a zero interval would
    // keep the processor busy for nothing.
    if (!m_finished && isVisible())
        m_layout.start(waiting ? kRowsWaitMs : 0);
    updateControls();
}

bool PreviewWindow::finishLayout()
{
    if (m_finished)
        return true;
    // Keeps layOutStep from entering the source while the loop below is using it. The timer is not
    // started again: the layout either ends here or the window closes.
    m_layout.stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int pages = 0;
    const bool ok = run([&] {
        while (m_source.layOutMore() && !document().finished) {
            // Updates the count after steps 20, 40, 60 and so on. repaint draws at once, whereas
            // update would wait for the event loop, which this loop does not return to.
            if (++pages % kPagesPerProgressStep == 0) {
                updateControls();
                pageNumber->repaint();
            }
        }
    });
    // Comes before the result is looked at, so the wait cursor goes away on failure too.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        close();
        return false;
    }
    m_finished = true;
    updateControls();
    return true;
}

void PreviewWindow::showPage(int index)
{
    // Callers may pass an index out of range, such as -1 from the first page. With no pages the
    // upper bound is still 0, because clamp needs a range that is not reversed.
    index = std::clamp(index, 0, std::max(0, pageCount() - 1));
    m_page = index;
    pageView->setPage(index);
    updateControls();
}

void PreviewWindow::zoomBy(double factor)
{
    // A zoom chosen by the user ends the fitting, or the next resize would undo it.
    m_fit = false;
    setZoom(m_zoom * factor);
}

void PreviewWindow::fitPage()
{
    m_fit = true;
    // The 8 pixels held back leave the page smaller than the viewport, so the scroll bars are not
    // needed.
    const QSize room = scroller->viewport()->size() - QSize(8, 8);
    const double scale = pageView->scaleFor(1.0);
    if (room.isEmpty() || scale <= 0)
        return;
    // The smaller ratio wins, so both sides fit: with room for 0.9 of the width and 0.6 of the
    // height, the zoom is 0.6.
    setZoom(std::min(room.width() / (document().pageWidth * scale),
                     room.height() / (document().pageHeight * scale)));
}

void PreviewWindow::setZoom(double zoom)
{
    // From 3.5, a step of 1.25 asks for 4.375 and gets 4.0; the zoom-in button is then disabled.
    m_zoom = std::clamp(zoom, minZoom, maxZoom);
    pageView->setZoom(m_zoom);
    zoomOut->setEnabled(m_zoom > minZoom);
    zoomIn->setEnabled(m_zoom < maxZoom);
}

void PreviewWindow::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    // The order matters: a cancelled dialog skips finishLayout, so the background layout goes on
    // undisturbed.
    if (!askPrinter(printer, m_source, windowTitle(), this) || !finishLayout())
        return;
    printDocument(m_source, printer);
}

void PreviewWindow::saveAsPdf()
{
    // The first time, the report's name in the user's documents, as the
    // print dialog proposes it; then where the user saved last.
    const QString path = askPdfPath(
        this,
        m_pdfPath.isEmpty()
            ? QDir(ui::documentsFolder()).filePath(ui::fileNameFor(windowTitle()) + QStringLiteral(".pdf"))
            : m_pdfPath);
    if (path.isEmpty() || !finishLayout())
        return;
    writePdf(m_source, path, windowTitle());
    // Remembered only after the write succeeded; when writePdf throws, the next proposal stays as
    // it was.
    m_pdfPath = path;
}

void PreviewWindow::updateControls()
{
    const int count = pageCount();
    // m_page counts from 0 and the label from 1; without pages it reads 0 of 0. The next and last
    // buttons become enabled as the layout adds pages after the current one.
    pageNumber->setText(QStringLiteral("Página %1 de %2").arg(count > 0 ? m_page + 1 : 0).arg(count));
    firstPage->setEnabled(m_page > 0);
    previousPage->setEnabled(m_page > 0);
    nextPage->setEnabled(m_page < count - 1);
    lastPage->setEnabled(m_page < count - 1);
}

void PreviewWindow::hideEvent(QHideEvent* event)
{
    // A spontaneous hide comes from the window system, as when the window is minimised, and the
    // layout goes on. A hide made by the program, as on closing, stops it.
    if (!event->spontaneous())
        m_layout.stop();
    ui::Form::hideEvent(event);
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroller->viewport() && event->type() == QEvent::Resize && m_fit)
        fitPage();
    return ui::Form::eventFilter(watched, event);
}

void preview(const PageSource& source, const QString& caption, QWidget* owner)
{
    // exec returns only after the window is closed, so the window can live on the stack.
    PreviewWindow window(source, caption, owner ? owner : ui::dialogOwner());
    window.exec();
}

} // namespace bands
