/*
 * Paints laid-out pages on any QPainter, and drives that painting for a printer and for a PDF
 * file. Both drivers first lay out the whole document, then open the device, work out the sheet's
 * rectangle from its resolution and call paintPage() once per sheet. paintPage() scales page units
 * to that rectangle, so the items are drawn with their own coordinates on every device. Failures
 * to open or finish the output are thrown as text::IoError, with a message meant for the user.
 */
#include "platform/bands/Painter.h"

#include "platform/bands/Fonts.h"

#include "platform/text/TextFile.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace bands {

namespace {

Qt::Alignment alignmentOf(Align align)
{
    switch (align) {
    case Align::Right:
        return Qt::AlignRight;
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

// The whole sheet at its real size on a device of the given resolution.
QRectF sheetRect(const Document& document, int dotsPerInch)
{
    // An inch is 254 tenths of a millimetre. At 300 dots per inch the 2100 units of an A4 width
    // become 2100 * 300 / 254, about 2480 dots.
    const double perUnit = dotsPerInch / 254.0;
    return QRectF(0, 0, document.pageWidth * perUnit, document.pageHeight * perUnit);
}

QPageLayout::Orientation pageOrientation(const Document& document)
{
    return document.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QString fileFailure(const QString& what, const QFile& file)
{
    // The three texts go into one arg() call, so a file name that itself contains %1 or %3 is not
    // taken for a place marker.
    return QStringLiteral("%1 %2: %3").arg(what, file.fileName(), file.errorString());
}

} // namespace

void paintPage(QPainter& painter, const Document& document, int pageIndex, const QRectF& target)
{
    // The index counts from 0. An index outside the pages laid out so far paints nothing, and the
    // size check keeps the divisions below from dividing by zero.
    if (pageIndex < 0 || pageIndex >= int(document.pages.size()) || document.pageWidth <= 0 ||
        document.pageHeight <= 0)
        return;
    const Page& page = document.pages[std::size_t(pageIndex)];

    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / document.pageWidth, target.height() / document.pageHeight);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);

    // A font's points become page units through the device's resolution;
    // the painter's scale then takes them to the device like everything else.
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // At 96 dpi, 9 points are 12 dots, and 12 * 254 / 96 is 31.75 units, which is 9/72 of an inch
    // on the page. A device that reports no resolution counts as 96 dpi.
    const double pointScale = 254.0 / (dpi > 0 ? dpi : 96);
    std::vector<QFont> fonts;
    fonts.reserve(document.fonts.size() + 1);
    for (const FontStyle& style : document.fonts)
        fonts.push_back(reportFont(style, pointScale));
    const QFont fallbackFont = reportFont(FontStyle{}, pointScale);

    // Measured after the scaling above, so it includes the target's size and whatever transform
    // the caller had set.
    const double devicePerUnit = painter.deviceTransform().map(QLineF(0, 0, 1, 0)).length();
    auto penOf = [&](const Item& item) {
        // A pen thinner than a device pixel would fade away or vanish.
        const double width = item.penWidth * devicePerUnit < 1.0 ? 0.0 : double(item.penWidth);
        return QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    };

    painter.setBrush(Qt::NoBrush);
    for (const Item& item : page.items) {
        const QRectF box(item.x, item.y, item.width, item.height);
        switch (item.kind) {
        case ItemKind::Text: {
            const QFont& font = item.font < fonts.size() ? fonts[item.font] : fallbackFont;
            painter.setFont(font);
            painter.setPen(Qt::black);
            // Text hangs from the top of the box and is not clipped, so the height does not limit
            // it and a box of height 0 still prints. The width matters for the alignment.
            const QRectF textBox(box.x(), box.y(), box.width(), std::max(box.height(), 1.0));
            painter.drawText(
                textBox, int(alignmentOf(item.align) | Qt::AlignTop) | Qt::TextSingleLine | Qt::TextDontClip,
                page.textOf(item).toString());
            break;
        }
        case ItemKind::Line:
            painter.setPen(penOf(item));
            painter.drawLine(QLineF(item.x, item.y, item.x + item.width, item.y + item.height));
            break;
        case ItemKind::Rect: {
            painter.setPen(penOf(item));
            // Each side is a separate line, so sides = 3 (Top | Bottom) draws two rules and 0
            // draws nothing. QRectF's right() is x + width, without the minus one of QRect.
            const double left = box.left(), right = box.right(), top = box.top(), bottom = box.bottom();
            if (item.sides & Top)
                painter.drawLine(QLineF(left, top, right, top));
            if (item.sides & Bottom)
                painter.drawLine(QLineF(left, bottom, right, bottom));
            if (item.sides & LeftSide)
                painter.drawLine(QLineF(left, top, left, bottom));
            if (item.sides & RightSide)
                painter.drawLine(QLineF(right, top, right, bottom));
            break;
        }
        case ItemKind::Image: {
            if (item.ref >= document.images.size())
                break;
            const QImage& image = document.images[item.ref];
            if (image.isNull() || box.isEmpty())
                break;
            // The image keeps its proportions and sits at the top left of its box: 400 x 200
            // pixels in a box of 300 x 300 units are drawn 300 x 150.
            const QSizeF size = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(box.topLeft(), size), image);
            break;
        }
        }
    }
    painter.restore();
}

void preparePrinter(QPrinter& printer, const Document& document)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(pageOrientation(document));
    // The layout places its items from the sheet's corner, margins included.
    printer.setFullPage(true);
}

void beginPrinting(QPainter& painter, QPrinter& printer)
{
    if (painter.begin(&printer))
        return;
    // An output file name means the printer writes to a file, so the message names that file
    // instead of the printer.
    if (!printer.outputFileName().isEmpty())
        throw text::IoError(
            QStringLiteral("Não foi possível criar o arquivo %1.").arg(printer.outputFileName()));
    throw text::IoError(
        QStringLiteral("Não foi possível imprimir na impressora %1.").arg(printer.printerName()));
}

void endPrinting(QPainter& painter, QPrinter& printer)
{
    // Some failures show only once the job is closed, so both the result of end() and the
    // printer's state are checked.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw text::IoError(QStringLiteral("Erro ao imprimir na impressora %1.").arg(printer.printerName()));
}

void printDocument(const PageSource& source, QPrinter& printer)
{
    // Laid out before the printer is opened: the page count is needed for the range, and a layout
    // that throws starts no print job.
    source.layOutAll();
    const Document& document = source.document();
    const int count = int(document.pages.size());
    int first = 1;
    int last = count;
    // The printer's pages count from 1, and 0 means not set. With 10 pages, a range of 3 to 20
    // prints 3 to 10.
    if (printer.printRange() == QPrinter::PageRange) {
        if (printer.fromPage() > 0)
            first = std::max(first, printer.fromPage());
        if (printer.toPage() > 0)
            last = std::min(last, printer.toPage());
    }
    printer.setFullPage(true);
    // A printer that makes copies itself gets the pages once. Otherwise the loop below repeats the
    // whole range, so two copies of three pages come out as 1 2 3 1 2 3.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());

    QPainter painter;
    beginPrinting(painter, printer);
    const QRectF sheet = sheetRect(document, printer.resolution());
    bool firstSheet = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = first; page <= last; ++page) {
            // Opening the painter already starts the first sheet; newPage() there would leave a
            // blank one. The flag spans the copies, so each later copy begins on a new sheet.
            if (!firstSheet)
                printer.newPage();
            firstSheet = false;
            paintPage(painter, document, page - 1, sheet);
        }
    }
    endPrinting(painter, printer);
}

void writePdf(const PageSource& source, const QString& path, const QString& title)
{
    // Runs before the file is opened, because opening empties an existing file; a layout that
    // throws leaves that file as it was.
    source.layOutAll();
    const Document& document = source.document();

    // The writer gets a file we opened, so a refusal comes with its reason.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw text::IoError(fileFailure(QStringLiteral("Não foi possível criar o arquivo"), file));
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        // Zero margins put the painter's origin at the sheet's corner, where the items' positions
        // start. Set before begin() so that it holds for the first page too.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), pageOrientation(document), QMarginsF(),
                                         QPageLayout::Millimeter));
        QPainter painter;
        if (painter.begin(&writer)) {
            const QRectF sheet = sheetRect(document, writer.resolution());
            for (int page = 0; page < int(document.pages.size()); ++page) {
                if (page > 0)
                    writer.newPage();
                paintPage(painter, document, page, sheet);
            }
            painted = painter.end();
        }
    }
    // Buffered bytes may fail to reach the disk only now, after the writer is gone, so a painter
    // that ended well is not enough.
    const bool flushed = file.flush();
    file.close();
    if (!painted || !flushed || file.error() != QFileDevice::NoError) {
        // Built before remove(), which can change the file's error. The incomplete PDF is then
        // deleted.
        const QString message = fileFailure(QStringLiteral("Erro de gravação no arquivo"), file);
        file.remove();
        throw text::IoError(message);
    }
}

} // namespace bands
