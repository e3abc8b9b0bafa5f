#pragma once

#include "platform/bands/Page.h"
#include "platform/ui/Form.h"

#include <QTimer>
#include <functional>

class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace bands {

// The page shown in the preview, painted at the preview's zoom.
class PageView : public QWidget
{
    Q_OBJECT
public:
    PageView(const PageSource& source, QWidget* parent);
    void setPage(int index);
    int page() const { return m_page; }
    // Device pixels per page unit at the given zoom.
    double scaleFor(double zoom) const;
    void setZoom(double zoom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PageSource& m_source;
    int m_page = 0;
};

// The two questions the preview asks through the desktop's own dialogs.
// Tests replace them and answer as the user would; an empty function brings
// the real dialog back.
//  - the PDF file to write, starting from `suggested`; empty when the user
//    gave up;
//  - the print dialog on a printer already set up for the report; true when
//    the user confirmed.
using PdfPathChooser = std::function<QString(QWidget* owner, const QString& suggested)>;
using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* owner)>;
void setPdfPathChooser(PdfPathChooser chooser);
void setPrintDialogRunner(PrintDialogRunner runner);

// The print dialog on a printer the caller has set up (or the runner a test
// installed); true when the user confirmed.
bool execPrintDialog(QPrinter& printer, QWidget* owner);

// Sets the printer up for the report (A4, its orientation) and shows the print
// dialog on it; true when the user confirmed. The first page is laid out
// first, so the report's orientation is known and a failing report fails
// before the user is asked.
bool askPrinter(QPrinter& printer, const PageSource& source, const QString& title, QWidget* owner);

// Printing without a preview: the print dialog, then the whole report laid
// out and printed. False when the user gave up. Throws text::IoError when the
// printer cannot be opened.
bool printWithDialog(const PageSource& source, const QString& title, QWidget* owner = nullptr);

// The preview of a page-layout report, modal. It shows the first page as soon
// as it is laid out and lays out the rest in short slices between the user's
// events, so the page count grows while the user reads; closing it stops the
// layout.
// Printing and saving as PDF lay out what is left first.
class PreviewWindow : public ui::Form
{
    Q_OBJECT
public:
    PreviewWindow(PageSource source, const QString& caption, QWidget* owner = nullptr);
    ~PreviewWindow() override;

    // Lays out the first page, shows the window and returns when it is
    // closed. An error while laying out the first page reaches the caller.
    void exec();

    // The page shown (from 0) and the pages laid out so far.
    int currentPage() const { return m_page; }
    int pageCount() const;
    bool layoutFinished() const { return m_finished; }
    // The pages laid out so far.
    const Document& document() const { return m_source.document(); }
    // 1 is the sheet at its real size.
    double zoom() const { return m_zoom; }

    void showPage(int index);
    void zoomBy(double factor);
    // The whole page in the window; kept while the window is resized, until
    // the user zooms.
    void fitPage();
    void printReport();
    void saveAsPdf();

    // Where the PDF file chooser starts; at first the report's name in the
    // user's documents folder.
    void setPdfPath(const QString& path) { m_pdfPath = path; }

    static constexpr double minZoom = 0.1;
    static constexpr double maxZoom = 4.0;
    static constexpr double zoomStep = 1.25;

    QPushButton* firstPage = nullptr;
    QPushButton* previousPage = nullptr;
    QPushButton* nextPage = nullptr;
    QPushButton* lastPage = nullptr;
    QLabel* pageNumber = nullptr; // "Página 3 de 12"
    QPushButton* zoomOut = nullptr;
    QPushButton* zoomIn = nullptr;
    QPushButton* zoomFit = nullptr;
    QPushButton* print = nullptr;
    QPushButton* savePdf = nullptr;
    QPushButton* closePreview = nullptr;
    QScrollArea* scroller = nullptr;
    PageView* pageView = nullptr;

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One slice of the layout between events.
    void layOutStep();
    // Lays out what is left before printing or saving; false when the layout
    // failed (the error was shown and the window closes).
    bool finishLayout();
    void setZoom(double zoom);
    void updateControls();

    PageSource m_source;
    QTimer m_layout;
    bool m_finished = false;
    int m_page = 0;
    double m_zoom = 1.0;
    bool m_fit = true;
    QString m_pdfPath;
};

// Previews a report modally over owner (the window a dialog opened now
// belongs to, when none is given).
void preview(const PageSource& source, const QString& caption, QWidget* owner = nullptr);

} // namespace bands
