/*
 * Paints small hand-built documents and checks the result by looking for dark pixels in an image
 * or by reading back the text of a written PDF. Positions are in page units of a tenth of a
 * millimetre, so an A4 sheet is 2100 by 2970. The image tests build a document, paint it at a
 * chosen scale and turn pixel positions back into page units, so the scale used for painting and
 * for measuring has to be the same. The PDF and printer tests start from a report whose pages are
 * still to be laid out and compare the page texts in order.
 */
#include "platform/bands/Fonts.h"
#include "platform/bands/Painter.h"
#include "platform/text/TextFile.h"
#include "tests/bands_output/OutputTesting.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace bands;
using outputtest::addText;

// Lets a FontStyle be stored in a QVariant, which the QTest data column of
// measuresMatchThePainting needs. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(bands::FontStyle)

namespace {

// Device pixels per page unit of the pictures the tests paint.
constexpr double kScale = 0.5;

// Draws page 0 on a white image sized from the sheet: 2100 by 2970 units at 0.5 give 1050 by 1485
// pixels. The resolution changes no pixel count, so it can only show up in things sized by the
// device's dpi, such as fonts.
QImage paint(const Document& document, double scale = kScale, int dotsPerInch = 96)
{
    QImage image(int(document.pageWidth * scale), int(document.pageHeight * scale), QImage::Format_RGB32);
    // QImage keeps its resolution per metre: 96 / 0.0254 rounds to 3780.
    const int dotsPerMeter = int(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, document, 0, QRectF(0, 0, image.width(), image.height()));
    return image;
}

// Red counts as ink too: qGray of pure red is 87, below the default of 160. A higher threshold
// also catches pale, antialiased pixels.
bool isInk(QRgb pixel, int threshold = 160)
{
    return qGray(pixel) < threshold;
}

// The pixels of a region given in page units.
QRect pixelsOf(const QRect& units, double scale = kScale)
{
    // Both corners are inclusive, as QRect has them: QRect(300, 195, 400, 10) ends at 699 and 204,
    // which gives pixels 150 to 349 across and 97 to 102 down at 0.5. A region of one unit still
    // maps to one pixel.
    return QRect(QPoint(int(units.left() * scale), int(units.top() * scale)),
                 QPoint(int(units.right() * scale), int(units.bottom() * scale)));
}

// Converts with kScale, so the image must have been painted at that scale.
int inkIn(const QImage& image, const QRect& units, int threshold = 160)
{
    // Clipping keeps pixel() inside the image; a region wholly outside becomes empty and counts 0.
    const QRect r = pixelsOf(units) & image.rect();
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += isInk(image.pixel(x, y), threshold);
    return count;
}

// The smallest rectangle holding all ink, in page units.
QRectF inkBounds(const QImage& image, double scale = kScale)
{
    // The limits start inside out, so the first ink pixel sets all four. Without ink, right stays
    // -1 and the result is an empty rectangle.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    // Pixel indexes are inclusive, hence the + 1: ink in columns 100 to 102 at 0.5 starts at unit
    // 200 and is 6 units wide.
    return QRectF(left / scale, top / scale, (right - left + 1) / scale, (bottom - top + 1) / scale);
}

// Coordinates are narrowed to 16 bits, which a sheet of 2970 units fits well within. Fields not
// set here keep the defaults of Item.
Item shape(ItemKind kind, int x, int y, int width, int height, int pen, std::uint8_t sides = NoSide)
{
    Item item;
    item.kind = kind;
    item.x = std::int16_t(x);
    item.y = std::int16_t(y);
    item.width = std::int16_t(width);
    item.height = std::int16_t(height);
    item.penWidth = std::uint16_t(pen);
    item.sides = sides;
    return item;
}

// One page of each kind of item, apart from each other.
Document shapesDocument()
{
    Document document;
    document.fonts.push_back({12, false, false});
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    document.images.push_back(red);
    PageDraft page;
    page.items.push_back(shape(ItemKind::Rect, 200, 200, 600, 300, 6, AllSides));
    page.items.push_back(shape(ItemKind::Rect, 1000, 200, 600, 300, 6, Top | Bottom));
    page.items.push_back(shape(ItemKind::Line, 200, 800, 1600, 0, 4));
    addText(page, QStringLiteral("HHHHHH"), 200, 1000, 1600);
    // The box is 400 by 200 but the picture is square, so keeping proportions leaves it covering
    // 200 to 400 across and the right half of the box empty.
    Item image = shape(ItemKind::Image, 200, 1400, 400, 200, 0);
    // Index into document.images, where the red picture is the first entry.
    image.ref = 0;
    page.items.push_back(image);
    document.addPage(page);
    return document;
}

// The text box runs from 300 to 1800 across and starts at 300 down; the tests that use this
// document derive their expected edges from these numbers.
Document oneText(const QString& text, FontStyle font, Align align = Align::Left)
{
    Document document;
    document.fonts.push_back(font);
    PageDraft page;
    addText(page, text, 300, 300, 1500, align);
    document.addPage(page);
    return document;
}

} // namespace

// QtTest runs a slot once for each row that the slot of the same name ending in _data adds.
class TestPainter : public QObject
{
    Q_OBJECT
private slots:
    void inkWhereTheItemsAre_data();
    void inkWhereTheItemsAre();
    void imageKeepsItsProportions();
    void textAlignedInItsBox_data();
    void textAlignedInItsBox();
    void fontSizeInPointsWhateverTheResolution_data();
    void fontSizeInPointsWhateverTheResolution();
    void boldAndItalic();
    void measuresMatchThePainting_data();
    void measuresMatchThePainting();
    void thinPenStillShowsWhenSmall();
    void pageOutsideTheDocumentPaintsNothing();

    void pdfHasEveryPageInOrder_data();
    void pdfHasEveryPageInOrder();
    void pdfThatCannotBeWritten_data();
    void pdfThatCannotBeWritten();
    void printerGetsThePagesOfItsRange_data();
    void printerGetsThePagesOfItsRange();

private:
    // Shared by the tests that write files and removed with the test object. The rows of one test
    // reuse a file name, so each successful write replaces the file of the row before.
    QTemporaryDir m_dir;
};

void TestPainter::inkWhereTheItemsAre_data()
{
    QTest::addColumn<QRect>("region"); // page units
    QTest::addColumn<bool>("ink");
    // The frame spans 200 to 800 across and 200 to 500 down with a pen of 6. The strips are 10
    // units thick and straddle an edge, while the inside region keeps 15 units away from the
    // edges.
    QTest::newRow("frame top") << QRect(300, 195, 400, 10) << true;
    QTest::newRow("frame bottom") << QRect(300, 495, 400, 10) << true;
    QTest::newRow("frame left") << QRect(195, 300, 10, 100) << true;
    QTest::newRow("frame right") << QRect(795, 300, 10, 100) << true;
    QTest::newRow("inside the frame") << QRect(215, 215, 570, 270) << false;
    QTest::newRow("top and bottom only: top") << QRect(1100, 195, 400, 10) << true;
    QTest::newRow("top and bottom only: bottom") << QRect(1100, 495, 400, 10) << true;
    // These strips straddle the missing sides but run from 220 to 480 down, 20 units clear of the
    // top and bottom lines that are drawn.
    QTest::newRow("top and bottom only: no left") << QRect(990, 220, 20, 260) << false;
    QTest::newRow("top and bottom only: no right") << QRect(1590, 220, 20, 260) << false;
    QTest::newRow("line") << QRect(300, 797, 1400, 6) << true;
    QTest::newRow("above the line") << QRect(200, 600, 1600, 180) << false;
    QTest::newRow("below the line") << QRect(200, 820, 1600, 170) << false;
    QTest::newRow("text") << QRect(200, 1000, 150, 60) << true;
    // Six capitals at 12 points must end before 500, well short of the right end of their box at
    // 1800.
    QTest::newRow("after the text") << QRect(500, 980, 1400, 120) << false;
    QTest::newRow("image") << QRect(220, 1420, 160, 160) << true;
    QTest::newRow("rest of the sheet") << QRect(0, 1700, 2100, 1270) << false;
    QTest::newRow("margin") << QRect(0, 0, 180, 1700) << false;
}

void TestPainter::inkWhereTheItemsAre()
{
    QFETCH(QRect, region);
    QFETCH(bool, ink);
    const QImage image = paint(shapesDocument());
    // Where ink is expected one dark pixel is enough; where none is, a single one fails.
    const int count = inkIn(image, region);
    if (ink)
        QVERIFY2(count > 0, "no ink where the item is");
    else
        QCOMPARE(count, 0);
}

void TestPainter::imageKeepsItsProportions()
{
    const QImage image = paint(shapesDocument());
    // A square picture in a box twice as wide as high: a square at the left.
    QCOMPARE(image.pixelColor(pixelsOf(QRect(300, 1500, 1, 1)).topLeft()), QColor(Qt::red));
    // With a threshold of 250 even a faint tint beside or below the square counts as a leak.
    QCOMPARE(inkIn(image, QRect(420, 1400, 180, 200), 250), 0);
    QCOMPARE(inkIn(image, QRect(200, 1620, 400, 60), 250), 0);
}

void TestPainter::textAlignedInItsBox_data()
{
    QTest::addColumn<Align>("align");
    QTest::addColumn<int>("edge"); // which page unit the ink must stand at
    // The edges follow from the box of oneText: it starts at 300, ends at 300 + 1500 = 1800 and
    // has its middle at 1050.
    QTest::newRow("left") << Align::Left << 300;
    QTest::newRow("right") << Align::Right << 1800;
    QTest::newRow("center") << Align::Center << 1050;
}

void TestPainter::textAlignedInItsBox()
{
    QFETCH(Align, align);
    QFETCH(int, edge);
    const QRectF ink = inkBounds(paint(oneText(QStringLiteral("HHH"), {12, false, false}, align)));
    QVERIFY(!ink.isEmpty());
    // Checked first so that a stray mark or a box-wide smear can't pass as aligned text.
    QVERIFY2(ink.width() > 60 && ink.width() < 200, qPrintable(QString::number(ink.width())));
    const double at = align == Align::Left    ? ink.left()
                      : align == Align::Right ? ink.right()
                                              : ink.center().x();
    // The slack covers the blank space beside the glyphs and the pixel grid, where one pixel is 2
    // units.
    QVERIFY2(std::abs(at - edge) <= 15,
             qPrintable(QStringLiteral("ink at %1, expected %2").arg(at).arg(edge)));
    // Drawn from the top of its box.
    QVERIFY2(ink.top() >= 300 && ink.top() < 330, qPrintable(QString::number(ink.top())));
}

void TestPainter::fontSizeInPointsWhateverTheResolution_data()
{
    QTest::addColumn<int>("dotsPerInch");
    QTest::newRow("72 dpi") << 72;
    QTest::newRow("96 dpi") << 96;
    QTest::newRow("300 dpi") << 300;
    QTest::newRow("1200 dpi") << 1200;
}

void TestPainter::fontSizeInPointsWhateverTheResolution()
{
    QFETCH(int, dotsPerInch);
    // The pixel size is the same in each row; only the resolution the image declares differs. A
    // font sized from that resolution would grow more than sixteenfold between 72 and 1200 dpi.
    const QRectF ink =
        inkBounds(paint(oneText(QStringLiteral("H"), {20, false, false}), kScale, dotsPerInch));
    // The capital of the sans family is 0.73 of its size: 20 points are 7.06
    // mm, so the H stands about 5.1 mm high on the sheet.
    QVERIFY2(ink.height() > 46 && ink.height() < 57, qPrintable(QString::number(ink.height())));
}

void TestPainter::boldAndItalic()
{
    const QImage regular = paint(oneText(QStringLiteral("HHHH"), {12, false, false}));
    const QImage bold = paint(oneText(QStringLiteral("HHHH"), {12, true, false}));
    const QRect text(250, 250, 1600, 200);
    // Ink is compared as a count of dark pixels, so heavier strokes show even though the letters
    // are the same.
    QVERIFY2(inkIn(bold, text) > inkIn(regular, text) * 1.3,
             qPrintable(QStringLiteral("%1 %2").arg(inkIn(bold, text)).arg(inkIn(regular, text))));
    // An upright I is a bar; a slanted one is wider than it.
    const QRectF upright = inkBounds(paint(oneText(QStringLiteral("I"), {20, false, false})));
    const QRectF slanted = inkBounds(paint(oneText(QStringLiteral("I"), {20, false, true})));
    QVERIFY2(slanted.width() > upright.width() * 1.5,
             qPrintable(QStringLiteral("%1 %2").arg(slanted.width()).arg(upright.width())));
}

void TestPainter::measuresMatchThePainting_data()
{
    QTest::addColumn<FontStyle>("font");
    QTest::newRow("9 regular") << FontStyle{9, false, false};
    QTest::newRow("12 bold") << FontStyle{12, true, false};
    QTest::newRow("20 italic") << FontStyle{20, false, true};
}

void TestPainter::measuresMatchThePainting()
{
    QFETCH(FontStyle, font);
    const QString text = QStringLiteral("Relatório 123");
    // The width is in page units and the text starts at 300, so the ink should end near 300 +
    // width.
    const double width = textWidth(font, text);
    const QRectF ink = inkBounds(paint(oneText(text, font)));
    // The ink ends where the advance says, short of the last glyph's bearing.
    QVERIFY2(std::abs(ink.right() - (300 + width)) <= 8,
             qPrintable(QStringLiteral("ink to %1, advance to %2").arg(ink.right()).arg(300 + width)));
    // A line of the sans family is 1.16 of its size.
    const double size = font.pointSize * 254.0 / 72;
    // A point is 254 / 72 = 3.53 units. At 12 points the size is 42.3, the expected line height
    // 49.3 and the tolerance 2.1.
    QVERIFY2(std::abs(lineHeight(font) - 1.164 * size) <= 0.05 * size,
             qPrintable(QString::number(lineHeight(font))));
    // Nothing painted may hang below the line, or it would run into a following one.
    QVERIFY(ink.bottom() <= 300 + lineHeight(font));
}

void TestPainter::thinPenStillShowsWhenSmall()
{
    Document document;
    PageDraft page;
    page.items.push_back(shape(ItemKind::Line, 100, 1000, 1900, 0, 1));
    document.addPage(page);
    // A twentieth of a pixel per unit: a 0.1 mm line is far thinner than a pixel.
    const double scale = 0.05;
    const QImage image = paint(document, scale);
    int dark = 0;
    // The image is 105 pixels wide and the line lies at 1000 * 0.05 = row 50, from column 5 to
    // about 100. Rows 45 to 55 allow for rounding, and 80 dark pixels mean the line is nearly
    // unbroken.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 45; y <= 55; ++y)
            dark += isInk(image.pixel(x, y), 200);
    QVERIFY2(dark >= 80, qPrintable(QString::number(dark)));
}

void TestPainter::pageOutsideTheDocumentPaintsNothing()
{
    const Document document = shapesDocument();
    QImage image(210, 297, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The document has one page, so 1 is just past the end and -1 just before the start.
    paintPage(painter, document, 1, QRectF(image.rect()));
    paintPage(painter, document, -1, QRectF(image.rect()));
    // Ends painting before the image is read.
    painter.end();
    QCOMPARE(inkBounds(image, 0.1), QRectF());
}

void TestPainter::pdfHasEveryPageInOrder_data()
{
    QTest::addColumn<Orientation>("orientation");
    QTest::newRow("portrait") << Orientation::Portrait;
    QTest::newRow("landscape") << Orientation::Landscape;
}

void TestPainter::pdfHasEveryPageInOrder()
{
    QFETCH(Orientation, orientation);
    outputtest::GrowingSource report(3, orientation);
    const QString path = m_dir.filePath(QStringLiteral("pages.pdf"));
    // Nothing is laid out yet: writing lays out the whole report first.
    writePdf(report.source(), path, QStringLiteral("Relatório"));
    QVERIFY(report.document().finished);
    QCOMPARE(outputtest::pdfPages(path),
             QStringList({outputtest::pageText(1), outputtest::pageText(2), outputtest::pageText(3)}));

    // The size reads like "595 x 842 pts (A4)", so words 0 and 2 are the width and height.
    const QString size = outputtest::pdfPageSize(path);
    QVERIFY2(size.endsWith(QStringLiteral("pts (A4)")), qPrintable(size));
    const QStringList sides = size.split(QLatin1Char(' '));
    const bool wide = sides.value(0).toDouble() > sides.value(2).toDouble();
    QCOMPARE(wide, orientation == Orientation::Landscape);
}

void TestPainter::pdfThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing folder") << m_dir.filePath(QStringLiteral("nao-existe/relatorio.pdf"));
    QTest::newRow("a folder") << m_dir.path();
}

void TestPainter::pdfThatCannotBeWritten()
{
    QFETCH(QString, path);
    outputtest::GrowingSource report(2);
    try {
        writePdf(report.source(), path);
        QFAIL("no error");
    } catch (const text::IoError& e) {
        // Only the start is compared, because the reason after the colon comes from the failure
        // itself.
        QVERIFY2(e.message().startsWith(QStringLiteral("Não foi possível criar o arquivo %1: ").arg(path)),
                 qPrintable(e.message()));
    }
    // Asks for a file rather than for existence, since in the second row the path is a folder that
    // does exist.
    QVERIFY(!QFileInfo(path).isFile());
}

void TestPainter::printerGetsThePagesOfItsRange_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("printed");
    // A start of 0 stands for no range: the test then leaves the printer's print range as it is.
    QTest::newRow("all") << 0 << 0 << QList<int>{1, 2, 3, 4};
    QTest::newRow("2 to 3") << 2 << 3 << QList<int>{2, 3};
    QTest::newRow("3 to beyond the end") << 3 << 9 << QList<int>{3, 4};
}

void TestPainter::printerGetsThePagesOfItsRange()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, printed);
    outputtest::GrowingSource report(4, Orientation::Landscape);
    QPrinter printer(QPrinter::HighResolution);
    // One step of layout comes first because preparePrinter takes the paper and orientation from
    // the document. The rest is still open when printDocument is called, which has to reach page 4
    // by itself.
    report.source().layOutMore();
    preparePrinter(printer, report.document());
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);

    const QString path = m_dir.filePath(QStringLiteral("printer.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    }
    printDocument(report.source(), printer);
    QStringList expected;
    // Page numbers in a print range count from 1, as pageText does.
    for (int page : printed)
        expected << outputtest::pageText(page);
    QCOMPARE(outputtest::pdfPages(path), expected);
}

QTEST_MAIN(TestPainter)
#include "tst_painter.moc"
