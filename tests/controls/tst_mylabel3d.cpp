/*
 * Compares a drawn label pixel by pixel with an image built here: the plain label gives the
 * caption's pixels, and each 3D style must equal those pixels painted at small offsets, with the
 * caption itself on top. This needs an opaque label and a font without smoothing, both set up by
 * makeLabel. The other tests cover the defaults, transparency, the locked light colour and the
 * signal for the pointer leaving.
 */
#include "controls/MyLabel3D.h"
#include "platform/ui/Colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

const QColor background(255, 255, 255);
const QColor textColor(0, 0, 0);

// A label with a font drawn without smoothing, so every pixel of the caption
// is either the caption's colour or untouched.
std::unique_ptr<TMyLabel3D> makeLabel()
{
    auto label = std::make_unique<TMyLabel3D>(QStringLiteral("Check Tabelas"));
    QFont font(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
    font.setStyleStrategy(QFont::NoAntialias);
    label->setFont(font);
    // Opaque, because captionPixels takes any pixel that differs from the background as caption.
    label->setTransparent(false);
    label->setColor(background);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, textColor);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    label->resize(180, 40);
    return label;
}

QImage render(TMyLabel3D& label)
{
    // Images of different formats do not compare equal, so the drawing is brought to the format
    // that expected uses.
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels of the caption: the label drawn plain.
QVector<QPoint> captionPixels(TMyLabel3D& label)
{
    const auto style = label.style3D();
    const bool enabled = label.isEnabled();
    label.setStyle3D(TMyLabel3D::Normal3d);
    label.setEnabled(true);
    const QImage plain = render(label);
    label.setStyle3D(style);
    label.setEnabled(enabled);
    QVector<QPoint> pixels;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixelColor(x, y) != background)
                pixels << QPoint(x, y);
    return pixels;
}

// One layer: the whole caption shifted by offset and filled with a single colour.
struct Copy
{
    QPoint offset;
    QColor color;
};

// The image a style must give: the copies in order, then the caption.
QImage expected(const QSize& size, const QVector<QPoint>& caption, const QList<Copy>& copies,
                const QColor& top)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    QList<Copy> layers = copies;
    // The caption goes last, since later layers cover earlier ones. In the raised style a caption
    // pixel at (60, 20) paints dark at (61, 21), then red at (59, 19), and at the end the text
    // colour at (60, 20).
    layers << Copy{QPoint(0, 0), top};
    for (const Copy& copy : layers) {
        for (const QPoint& p : caption) {
            const QPoint q = p + copy.offset;
            if (image.rect().contains(q))
                image.setPixelColor(q, copy.color);
        }
    }
    return image;
}

} // namespace

// addColumn and QFETCH need the enum known as a metatype, and the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(TMyLabel3D::Style3D)

class TestMyLabel3D : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void pixelsOfEachStyle_data();
    void pixelsOfEachStyle();
    void transparentLabelShowsItsParent();
    void lightColourLockedWhileShadeLTSet();
    void mouseOutFiresWhenThePointerLeaves();
};

void TestMyLabel3D::defaults()
{
    TMyLabel3D label;
    QCOMPARE(label.style3D(), TMyLabel3D::Normal3d);
    QCOMPARE(label.shadeRightBottom(), ui::fromBgr(0x808080));
    QCOMPARE(label.shadeLeftTop(), QColor(Qt::white));
    QCOMPARE(label.hShadeOffset(), 5);
    QCOMPARE(label.vShadeOffset(), -5);
    QVERIFY(!label.shadeLTSet());
    QVERIFY(label.isTransparent());
}

void TestMyLabel3D::pixelsOfEachStyle_data()
{
    QTest::addColumn<TMyLabel3D::Style3D>("style");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QPoint>("shadow");
    const QColor light(Qt::white);
    QTest::newRow("normal") << TMyLabel3D::Normal3d << true << QPoint();
    QTest::newRow("sunken") << TMyLabel3D::Resit3d << true << QPoint();
    QTest::newRow("raised") << TMyLabel3D::Raised3d << true << QPoint();
    QTest::newRow("shadowed, default offsets") << TMyLabel3D::Shadowed3d << true << QPoint(5, -5);
    // Signs opposite to the defaults and two different lengths, so that swapped or mirrored axes
    // would show.
    QTest::newRow("shadowed, left and down") << TMyLabel3D::Shadowed3d << true << QPoint(-2, 3);
    QTest::newRow("sunken, disabled") << TMyLabel3D::Resit3d << false << QPoint();
}

void TestMyLabel3D::pixelsOfEachStyle()
{
    QFETCH(TMyLabel3D::Style3D, style);
    QFETCH(bool, enabled);
    QFETCH(QPoint, shadow);
    auto label = makeLabel();
    // The schema check's colours: a light grey dark copy, a white light copy.
    const QColor dark = ui::fromBgr(0x00E3DFDF);
    const QColor light(255, 255, 255);
    label->setShadeRightBottom(dark);
    if (style == TMyLabel3D::Raised3d)
        label->setShadeLeftTop(QColor(255, 0, 0)); // tell it apart from the background
    if (!shadow.isNull()) {
        label->setHShadeOffset(shadow.x());
        label->setVShadeOffset(shadow.y());
    }
    const QVector<QPoint> caption = captionPixels(*label);
    // Without this an empty caption would make every style look right, as both images would be
    // bare background.
    QVERIFY(caption.size() > 50);
    label->setStyle3D(style);
    label->setEnabled(enabled);

    QList<Copy> copies;
    switch (style) {
    case TMyLabel3D::Normal3d:
        break;
    case TMyLabel3D::Resit3d:
        // The order matters where the two copies overlap, because the later one covers the other:
        // sunken paints light and then dark, raised dark and then light.
        copies = {{QPoint(1, 1), light}, {QPoint(-1, -1), dark}};
        break;
    case TMyLabel3D::Raised3d:
        copies = {{QPoint(1, 1), dark}, {QPoint(-1, -1), QColor(255, 0, 0)}};
        break;
    case TMyLabel3D::Shadowed3d:
        copies = {{shadow, dark}};
        break;
    }
    // Disabling greys the caption but leaves both copies in place.
    const QColor top = enabled ? textColor : ui::fromBgr(ui::clGrayText);
    QCOMPARE(render(*label), expected(label->size(), caption, copies, top));
}

void TestMyLabel3D::transparentLabelShowsItsParent()
{
    QWidget parent;
    parent.resize(200, 60);
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    parent.setPalette(palette);
    auto label = makeLabel();
    // The parent now owns the label too. The label is declared later and so destroyed first, which
    // takes it off the parent's list of children; the other way round it would be deleted twice.
    label->setParent(&parent);
    label->setTransparent(true);
    // With no caption the centre pixel shows only what lies behind it.
    label->setText(QString());
    const QImage image = parent.grab().toImage();
    QCOMPARE(image.pixelColor(label->geometry().center()), QColor(0, 128, 0));
    label->setTransparent(false);
    QCOMPARE(parent.grab().toImage().pixelColor(label->geometry().center()), background);
}

void TestMyLabel3D::lightColourLockedWhileShadeLTSet()
{
    TMyLabel3D label;
    label.setShadeLeftTop(QColor(200, 0, 0));
    label.setShadeLTSet(true);
    QCOMPARE(label.shadeLeftTop(), QColor(Qt::white));
    label.setShadeLeftTop(QColor(0, 0, 200));
    QCOMPARE(label.shadeLeftTop(), QColor(Qt::white));
    label.setShadeLTSet(false);
    // Unlocking brings back the colour set before the lock; the blue set while locked was ignored.
    QCOMPARE(label.shadeLeftTop(), QColor(200, 0, 0));
}

void TestMyLabel3D::mouseOutFiresWhenThePointerLeaves()
{
    TMyLabel3D label(QStringLiteral("AÇÃO"));
    label.resize(60, 20);
    QSignalSpy out(&label, &TMyLabel3D::mouseOut);
    const auto move = [&label](QPoint at) {
        QMouseEvent event(QEvent::MouseMove, at, label.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&label, &event);
    };
    move(QPoint(10, 10));
    move(QPoint(20, 10));
    QCOMPARE(out.count(), 0);
    move(QPoint(70, 10)); // further right than the width
    QCOMPARE(out.count(), 1);
    move(QPoint(10, 10));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    // The move back inside made the label ready again. The signal fires once per departure,
    // whether a move lands beyond the width or a Leave event comes.
    QCOMPARE(out.count(), 2);
    QApplication::sendEvent(&label, &leave); // already out
    QCOMPARE(out.count(), 2);
}

QTEST_MAIN(TestMyLabel3D)
#include "tst_mylabel3d.moc"
