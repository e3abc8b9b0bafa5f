/*
 * Tests the chart widget through what it hands to Qt: each test sets points on a ChartWidget, then
 * compares the series, axes, scene texts or PDF that result with those points. One set of helpers
 * flattens the differently built kinds into a common record, so that one test body can serve line,
 * bars, area and pie; another reads the texts and rectangles from the scene. Values and colours
 * can be read from a chart that was never shown, but positions need it on screen with its events
 * processed first. The printing test replaces the print dialog by a function and changes the
 * printer that the chart code shares, so the dialog is put back after every test.
 */
#include "platform/bands/PreviewWindow.h"
#include "platform/chart/ChartWidget.h"
#include "platform/text/NumberFormat.h"
#include "tests/bands_output/OutputTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/ui/UiTesting.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QPieSeries>
#include <QPrinter>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QTemporaryDir>
#include <QTest>

using chart::ChartWidget;
using chart::Kind;
using chart::Point;

// Lets kinds and lists of points travel as columns of test data, through addColumn and QFETCH.
Q_DECLARE_METATYPE(chart::Kind)
Q_DECLARE_METATYPE(QList<chart::Point>)

namespace {

// What the chart draws, read back from the Qt series it built.
struct Drawn
{
    QStringList labels; // the category of each point; the pie's slice labels
    // In the order of the points. NaN stands for a bar category that does not have exactly one
    // bar.
    QList<double> values;
    QList<QColor> colors;
    bool marks = false;
    // Set by any sign of shading: a shadow or rim series, a gradient brush on an area or bar, or a
    // path item under the pie.
    bool depth = false;
    int axes = 0;
};

// Qt's bar category axis holds a name only once, so points with equal labels need axis names that
// differ in something unseen. With the zero-width spaces taken out, such names equal the points'
// labels again.
QString categoryText(QString name)
{
    return name.remove(QChar(0x200B));
}

QColor brushColor(const QBrush& brush)
{
    // With stops at 0, 0.5 and 1 the colour at 0.5 is returned. A gradient that has only end stops
    // falls through to the brush's own colour.
    if (const QGradient* gradient = brush.gradient()) {
        // The colour itself stands in the middle of the shading.
        for (const QGradientStop& stop : gradient->stops()) {
            if (stop.first > 0 && stop.first < 1)
                return stop.second;
        }
    }
    return brush.color();
}

QStringList categories(const QChart* chart)
{
    QStringList names;
    // Value axes fail the cast and are passed over. A pie has no axes, so its list is empty.
    for (QAbstractAxis* axis : chart->axes()) {
        if (auto* c = qobject_cast<QBarCategoryAxis*>(axis)) {
            for (const QString& name : c->categories())
                names << categoryText(name);
        }
    }
    return names;
}

// The colour is taken from each point's own configuration, not from the series: a point that was
// given none yields an invalid colour, which no expected colour equals.
void readXY(const QXYSeries* series, Drawn& drawn)
{
    for (int i = 0; i < series->count(); ++i) {
        drawn.values << series->at(i).y();
        drawn.colors
            << series->pointConfiguration(i).value(QXYSeries::PointConfiguration::Color).value<QColor>();
    }
}

// Flattens every kind into one record, taking each series by its type. Series that only decorate
// add no values, so the values keep to one per point, or one per slice on the pie.
Drawn drawn(const ChartWidget& chart)
{
    Drawn d;
    const QChart* c = chart.chart();
    d.axes = int(c->axes().size());
    for (QAbstractSeries* series : c->series()) {
        // Told by name and tested before the types: further down, a decorating series could be
        // read as points and its values counted a second time.
        if (series->objectName() == QStringLiteral("shadow") ||
            series->objectName() == QStringLiteral("rim")) {
            d.depth = true;
        } else if (auto* area = qobject_cast<QAreaSeries*>(series)) {
            // An area series is no QXYSeries and gives only its shading here; the values of an
            // area chart come from the XY series drawn with it.
            d.depth = area->brush().style() == Qt::LinearGradientPattern;
        } else if (auto* xy = qobject_cast<QXYSeries*>(series)) {
            readXY(xy, d);
        } else if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
            // Each point is in one set only; the others hold 0 at its category.
            const QList<QBarSet*> sets = bars->barSets();
            const int count = sets.isEmpty() ? 0 : int(sets.first()->count());
            for (int i = 0; i < count; ++i) {
                // Sets holding 0, 800 and 0 at a category give 800 and the second set's colour.
                // With no holder or several, the value is NaN and the colour invalid, so a
                // comparison with the points fails. A point whose value is 0 also reads as NaN, so
                // points compared this way must not be 0.
                QBarSet* holder = nullptr;
                int holders = 0;
                for (QBarSet* set : sets) {
                    if (set->at(i) != 0) {
                        holder = set;
                        ++holders;
                    }
                }
                if (holders != 1)
                    holder = nullptr;
                d.values << (holder ? holder->at(i) : qQNaN());
                d.colors << (holder ? brushColor(holder->brush()) : QColor());
                if (holder)
                    d.depth = holder->brush().style() == Qt::LinearGradientPattern;
            }
        } else if (auto* pie = qobject_cast<QPieSeries*>(series)) {
            for (QPieSlice* slice : pie->slices()) {
                d.labels << slice->label();
                d.values << slice->value();
                d.colors << slice->color();
            }
        }
    }
    // The pie's side is drawn under it, not as a series.
    for (QGraphicsItem* item : c->childItems()) {
        if (item->type() == QGraphicsPathItem::Type)
            d.depth = true;
    }
    // The marks are the values written beside the points; on the pie, after
    // each slice's label.
    for (const QGraphicsSimpleTextItem* mark : chart.markItems()) {
        // Pie labels are visible with the marks off as well, so visibility says nothing there; the
        // ": " before the value does, as in "001: 38,000.0".
        if (chart.kind() == Kind::Pie ? mark->text().contains(QStringLiteral(": ")) : mark->isVisible())
            d.marks = true;
    }
    // The pie's labels were collected from its slices; the other kinds have theirs on the category
    // axis.
    if (chart.kind() != Kind::Pie)
        d.labels = categories(c);
    return d;
}

// The texts drawn on the chart's scene that the user sees.
QStringList shownTexts(const ChartWidget& chart)
{
    // The scene also lists hidden items, so these are skipped. Graphics items are not QObjects in
    // general, hence dynamic_cast, and neither text class derives from the other, so both are
    // tried.
    QStringList shown;
    for (QGraphicsItem* item : chart.chart()->scene()->items()) {
        if (!item->isVisible())
            continue;
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
            shown << text->toPlainText();
        else if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            shown << simple->text();
    }
    return shown;
}

// The visible marks' rectangles on the scene.
QList<QRectF> shownMarks(const ChartWidget& chart)
{
    // Hidden marks are left out, so an index in this list is not a point's index unless every mark
    // is visible.
    QList<QRectF> rects;
    for (const QGraphicsSimpleTextItem* mark : chart.markItems()) {
        if (mark->isVisible())
            rects << mark->sceneBoundingRect();
    }
    return rects;
}

// Two of the rectangles that overlap, as a text; empty when none do.
QString overlapping(const QList<QRectF>& rects)
{
    // Compares each pair once and stops at the first that overlaps. Rectangles that merely touch
    // at an edge do not intersect for QRectF. The numbers returned are positions in the list
    // passed in.
    for (int i = 0; i < rects.size(); ++i) {
        for (int j = i + 1; j < rects.size(); ++j) {
            if (rects[i].intersects(rects[j]))
                return QStringLiteral("%1 and %2").arg(i).arg(j);
        }
    }
    return {};
}

// A row per kind of chart, the pie too or not.
void kindRows(bool pie)
{
    // Tests that need axes or a position per point leave the pie out.
    QTest::addColumn<Kind>("kind");
    QTest::newRow("line") << Kind::Line;
    QTest::newRow("bar") << Kind::Bar;
    QTest::newRow("horizontal bar") << Kind::HorizontalBar;
    QTest::newRow("area") << Kind::Area;
    if (pie)
        QTest::newRow("pie") << Kind::Pie;
}

// A chart on screen, laid out, its points set.
bool showChart(ChartWidget& chart, const QList<Point>& points, const QSize& size = {800, 500})
{
    // The size is set before showing, and events are processed after the points are set, so that
    // positions read next belong to the finished layout. Failure is returned, since a QVERIFY in
    // here would leave only this helper and not the calling test.
    chart.resize(size);
    if (!uitest::showActive(chart))
        return false;
    chart.setPoints(points);
    QCoreApplication::processEvents();
    return true;
}

// Repeated and empty labels, and more points than colours.
QList<Point> samplePoints()
{
    // Four points written out and thirteen from the loop, R00000 with 100 up to R00012 with 112,
    // make seventeen. None is 0, as the reading of bars requires.
    QList<Point> points = {{"ABC", 1234.5}, {"Rodaforte", 800}, {"ABC", 50.25}, {"", 3}};
    for (int i = 0; points.size() < 17; ++i)
        points.append({QStringLiteral("R%1").arg(i, 5, 10, QLatin1Char('0')), 100.0 + i});
    return points;
}
// Built before main, which works because it holds only texts and numbers and needs no application
// object.
const QList<Point> kPoints = samplePoints();

} // namespace

// Every test makes its own ChartWidget. What outlives a test is the print dialog runner, which
// cleanup() resets, and the chart's printer, whose orientation the printing test sets for itself.
class TestChart : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pointsReachEveryKind_data();
    void pointsReachEveryKind();
    void marksAndDepthSwitch_data();
    void marksAndDepthSwitch();
    void titleAndFootLines();
    void onlyTheValueAxisShowsItsLabels();
    void numbersInTheProgramFormat_data();
    void numbersInTheProgramFormat();
    void marksBesideTheirPoints_data();
    void marksBesideTheirPoints();
    void pieSlicesCarryTheirLabels();
    void pieOfNegativeAndZeroValues_data();
    void pieOfNegativeAndZeroValues();
    void pieLabelsNeverOverlap_data();
    void pieLabelsNeverOverlap();
    void printsOneLandscapePageAndRestoresTheOrientation_data();
    void printsOneLandscapePageAndRestoresTheOrientation();

private:
    // Lives for one run of a test function, or for one data row of it: made in init(), checked and
    // dropped in cleanup().
    std::unique_ptr<testing::ScriptedDialogs> m_dialogs;
};

void TestChart::init()
{
    m_dialogs = std::make_unique<testing::ScriptedDialogs>();
}

void TestChart::cleanup()
{
    // The runner set by the printing test refers to that test's local variables, so it must not
    // stay behind. It goes first because a failing QVERIFY leaves this function at once.
    bands::setPrintDialogRunner({});
    QVERIFY(m_dialogs->allShown());
    m_dialogs.reset();
}

void TestChart::pointsReachEveryKind_data()
{
    kindRows(true);
}

void TestChart::pointsReachEveryKind()
{
    // The widget is never shown here: its series exist as soon as the points are set.
    QFETCH(Kind, kind);
    ChartWidget chart(kind);
    chart.setPoints(kPoints);
    QCOMPARE(chart.points(), kPoints);
    const Drawn d = drawn(chart);
    QList<double> values;
    QStringList labels;
    QList<QColor> colors;
    for (int i = 0; i < kPoints.size(); ++i) {
        values << kPoints[i].value;
        // Repeated and empty labels keep a category each, and label the
        // pie's slices.
        labels << kPoints[i].label;
        colors << chart::pointColor(i);
    }
    QCOMPARE(d.values, values);
    QCOMPARE(d.labels, labels);
    QCOMPARE(d.colors, colors);
    // The colours come round again after the palette's last.
    QSet<QRgb> distinct;
    for (const QColor& color : colors)
        distinct << color.rgb();
    // Seventeen points show fifteen different colours, so two of them repeat earlier ones.
    QCOMPARE(distinct.size(), 15);
    // One axis for the categories and one for the values; a pie has none.
    QCOMPARE(d.axes, kind == Kind::Pie ? 0 : 2);

    // New points replace the old ones.
    chart.setPoints({{"XY", 7}});
    // Reading exactly one value shows that the seventeen earlier ones are gone; the empty list
    // then has to leave none at all.
    QCOMPARE(drawn(chart).values, QList<double>({7}));
    chart.setPoints({});
    QVERIFY(drawn(chart).values.isEmpty());
}

void TestChart::marksAndDepthSwitch_data()
{
    pointsReachEveryKind_data();
}

void TestChart::marksAndDepthSwitch()
{
    QFETCH(Kind, kind);
    ChartWidget chart(kind);
    chart.setPoints(kPoints);
    // Marks hidden, depth on at start.
    QCOMPARE(drawn(chart).marks, false);
    QCOMPARE(drawn(chart).depth, true);
    // Passes through all four combinations. The first step and the third change both switches at
    // once, the second and the fourth the depth alone.
    for (const bool marks : {true, false}) {
        for (const bool depth : {false, true}) {
            chart.setMarksVisible(marks);
            chart.setDepth(depth);
            const Drawn d = drawn(chart);
            QCOMPARE(d.marks, marks);
            QCOMPARE(d.depth, depth);
            // Switching rebuilds the same points.
            QCOMPARE(d.values.size(), kPoints.size());
            QCOMPARE(d.colors.first(), chart::pointColor(0));
        }
    }
}

void TestChart::onlyTheValueAxisShowsItsLabels()
{
    // As the viewer makes them: depth on before any point is known.
    ChartWidget chart(Kind::Line);
    // Makes the chart rebuild its depth while it has no points, so that anything left over from
    // the empty chart would show up among the texts below.
    chart.setDepth(false);
    chart.setDepth(true);
    chart.resize(600, 400);
    QVERIFY(uitest::showActive(chart));
    chart.setPoints({{QStringLiteral("001"), 80000}, {QStringLiteral("002"), 60000}});
    QCoreApplication::processEvents();
    const QStringList shown = shownTexts(chart);
    // The value axis counts in thousands of km; an empty axis would count to 1.
    QVERIFY2(!shown.isEmpty(), "the axes show labels");
    // Labels that an axis without points would write. One of them on the scene means that a second
    // axis shows its numbers beside the real ones.
    for (const QString& stray : {QStringLiteral("0.50"), QStringLiteral("1.00"), QStringLiteral("1.50")})
        QVERIFY2(!shown.contains(stray), qPrintable(shown.join(QStringLiteral(" | "))));
    QVERIFY2(shown.contains(QStringLiteral("80,000.0")), qPrintable(shown.join(QStringLiteral(" | "))));
}

void TestChart::numbersInTheProgramFormat_data()
{
    kindRows(false);
}

// Kilometres as the program writes them: "," between thousands, one decimal.
void TestChart::numbersInTheProgramFormat()
{
    QFETCH(Kind, kind);
    ChartWidget chart(kind);
    chart.setMarksVisible(true);
    QVERIFY(
        showChart(chart, {{"001", 73235}, {"002", 100000}, {"003", 45321.3333333333}, {"004", -1250.05}}));
    QStringList marks;
    for (const QGraphicsSimpleTextItem* mark : chart.markItems())
        marks << mark->text();
    // One decimal, rounded: 45321.3333 becomes 45,321.3, and -1250.05, halfway between two tenths,
    // goes away from zero to -1,250.1.
    QCOMPARE(marks, QStringList({"73,235.0", "100,000.0", "45,321.3", "-1,250.1"}));
    // Every number of the value axis, in the same format.
    QStringList numbers;
    // The axis numbers are what remains once the marks and the category names are taken out. An
    // axis number that reads the same as a mark, such as 100,000.0, is dropped with it.
    for (const QString& text : shownTexts(chart)) {
        if (!text.isEmpty() && !marks.contains(text) && !categories(chart.chart()).contains(text))
            numbers << text;
    }
    QVERIFY2(numbers.size() >= 3, qPrintable(numbers.join(u' ')));
    // Up to three digits, then groups of three after commas, then one decimal: "50,000.0" matches,
    // "50000.0" and "50,000" do not.
    static const QRegularExpression program(QStringLiteral("^-?\\d{1,3}(,\\d{3})*\\.\\d$"));
    for (const QString& number : numbers)
        QVERIFY2(program.match(number).hasMatch(), qPrintable(numbers.join(u' ')));
    QVERIFY2(numbers.contains(QStringLiteral("50,000.0")), qPrintable(numbers.join(u' ')));
}

void TestChart::marksBesideTheirPoints_data()
{
    numbersInTheProgramFormat_data();
}

// Each value is written next to its point, clear of the dot (right of it;
// over it on the area), or past the end of its bar on the side it grows to,
// also after a resize.
void TestChart::marksBesideTheirPoints()
{
    QFETCH(Kind, kind);
    // The negative value makes a bar grow the other way, which puts its mark on the opposite side.
    const QList<Point> points = {{"001", 45000}, {"002", -8000}, {"003", 38000}, {"004", 52000}};
    ChartWidget chart(kind);
    QVERIFY(showChart(chart, points));
    QVERIFY(shownMarks(chart).isEmpty());
    chart.setMarksVisible(true);
    // The second size shows that the marks are placed anew when the chart changes its size, not
    // only when they are switched on.
    for (const QSize size : {QSize(800, 500), QSize(520, 360)}) {
        chart.resize(size);
        QCoreApplication::processEvents();
        QCOMPARE(shownMarks(chart).size(), points.size());
        for (int i = 0; i < points.size(); ++i) {
            // pointPosition() is in the chart's coordinates, as is the plot area, while the marks'
            // rectangles are in the scene's, so the position is mapped before the two are
            // compared.
            const QPointF at = chart.chart()->mapToScene(chart.pointPosition(i));
            QVERIFY(chart.chart()->plotArea().adjusted(-1, -1, 1, 1).contains(chart.pointPosition(i)));
            const QRectF mark = chart.markItems()[i]->sceneBoundingRect();
            const bool negative = points[i].value < 0;
            // Only for the message of a failed check.
            const QString where = QStringLiteral("point %1 at %2,%3, mark %4,%5 %6x%7")
                                      .arg(i)
                                      .arg(at.x())
                                      .arg(at.y())
                                      .arg(mark.x())
                                      .arg(mark.y())
                                      .arg(mark.width())
                                      .arg(mark.height());
            switch (kind) {
            case Kind::Bar:
                QVERIFY2(qAbs(mark.center().x() - at.x()) < 1, qPrintable(where));
                // Scene y grows downwards: above the end of a positive bar means a smaller y,
                // below that of a negative bar a larger one.
                QVERIFY2(negative ? mark.top() > at.y() : mark.bottom() < at.y(), qPrintable(where));
                break;
            case Kind::HorizontalBar:
                QVERIFY2(qAbs(mark.center().y() - at.y()) < 1, qPrintable(where));
                QVERIFY2(negative ? mark.right() < at.x() : mark.left() > at.x(), qPrintable(where));
                break;
            case Kind::Area:
                // Over the dot, off the surface under it.
                QVERIFY2(qAbs(mark.center().x() - at.x()) < 1, qPrintable(where));
                QVERIFY2(mark.bottom() < at.y() && mark.bottom() > at.y() - 20, qPrintable(where));
                break;
            // The line chart, as the data rows bring no pie here.
            default:
                // Right of the dot, level with it.
                QVERIFY2(mark.left() > at.x() && mark.left() < at.x() + 20, qPrintable(where));
                QVERIFY2(qAbs(mark.center().y() - at.y()) < 1, qPrintable(where));
            }
        }
        // Nothing of a point's colour, dot or bar, within its mark as drawn.
        const QImage picture = chart.view()->grab().toImage();
        for (int i = 0; i < points.size(); ++i) {
            // From the scene to the view's coordinates, in which the grabbed picture is read.
            const QRect mark =
                chart.view()->mapFromScene(chart.markItems()[i]->sceneBoundingRect()).boundingRect();
            int covered = 0;
            for (int y = mark.top(); y <= mark.bottom(); ++y) {
                for (int x = mark.left(); x <= mark.right(); ++x) {
                    const QColor pixel = picture.pixelColor(x, y);
                    const QColor color = chart::pointColor(i);
                    // Sums the differences of red, green and blue, so slightly shaded or smoothed
                    // pixels count too: a pixel off by 10 in each channel gives 30 and is taken
                    // for the point's colour, one off by 20 gives 60 and is not.
                    if (qAbs(pixel.red() - color.red()) + qAbs(pixel.green() - color.green()) +
                            qAbs(pixel.blue() - color.blue()) <
                        40)
                        ++covered;
                }
            }
            QVERIFY2(covered == 0, qPrintable(QStringLiteral("point %1: %2 pixels").arg(i).arg(covered)));
        }
    }
    chart.setMarksVisible(false);
    QVERIFY(shownMarks(chart).isEmpty());
}

// Each slice carries its label outside the pie, and its value after it when
// the marks are on.
void TestChart::pieSlicesCarryTheirLabels()
{
    // With the marks still off the labels are visible already, without values; switching the marks
    // on only lengthens their texts.
    ChartWidget chart(Kind::Pie);
    QVERIFY(showChart(chart, {{"MICHELIN", 45000}, {"001", 38000}, {"R-0001", 52000}}));
    QStringList texts;
    for (const QGraphicsSimpleTextItem* mark : chart.markItems()) {
        QVERIFY(mark->isVisible());
        texts << mark->text();
    }
    QCOMPARE(texts, QStringList({"MICHELIN", "001", "R-0001"}));
    chart.setMarksVisible(true);
    texts.clear();
    for (const QGraphicsSimpleTextItem* mark : chart.markItems())
        texts << mark->text();
    QCOMPARE(texts, QStringList({"MICHELIN: 45,000.0", "001: 38,000.0", "R-0001: 52,000.0"}));
    // Outside the pie: no label covers its centre.
    const QRectF area = chart.chart()->plotArea();
    // The middle of the plot area is taken as the pie's centre, and mapped because the marks'
    // rectangles are in scene coordinates.
    const QPointF centre = chart.chart()->mapToScene(area.center());
    for (const QRectF& mark : shownMarks(chart))
        QVERIFY(!mark.contains(centre));
}

void TestChart::pieOfNegativeAndZeroValues_data()
{
    QTest::addColumn<QList<Point>>("points");
    QTest::addColumn<QList<double>>("slices");
    // The plain sum of these values is 0. By size they add up to 200, so A takes half of the pie;
    // were the negatives left out, it would take all of it.
    QTest::newRow("one positive among negatives")
        << QList<Point>{{"A", 100}, {"B", -50}, {"C", -30}, {"D", -20}} << QList<double>{100, 50, 30, 20};
    // Only B and E get slices, a quarter and three quarters of the pie.
    QTest::newRow("zeros have no slice")
        << QList<Point>{{"A", 0}, {"B", 10}, {"C", 0}, {"D", 0}, {"E", 30}} << QList<double>{10, 30};
    QTest::newRow("all negative") << QList<Point>{{"A", -1}, {"B", -3}} << QList<double>{1, 3};
}

// A slice is as large as its value's size, a negative one hatched: no
// slice takes the whole pie while others have values, and the labels of
// slices of nothing do not pile up.
void TestChart::pieOfNegativeAndZeroValues()
{
    QFETCH(QList<Point>, points);
    QFETCH(QList<double>, slices);
    ChartWidget chart(Kind::Pie);
    chart.setMarksVisible(true);
    QVERIFY(showChart(chart, points));
    const Drawn d = drawn(chart);
    QCOMPARE(d.values, slices);
    // The pie is expected as the last series, so any that decorate it have to come before;
    // otherwise the cast gives null and the next check fails.
    auto* pie = qobject_cast<QPieSeries*>(chart.chart()->series().constLast());
    QVERIFY(pie);
    for (QPieSlice* slice : pie->slices()) {
        QVERIFY(slice->percentage() < 1);
        // Finds the slice's point by its label, so the labels within a data row must differ, and
        // every slice must carry one of them. The sign has to come from the point, since the slice
        // holds only the size.
        const double value = std::find_if(points.begin(), points.end(), [&](const Point& p) {
                                 return p.label == slice->label();
                             })->value;
        QCOMPARE(slice->brush().style() == Qt::TexturePattern, value < 0);
    }
    // As many visible marks as slices: the points of value 0 keep their mark items, but hidden.
    QCOMPARE(shownMarks(chart).size(), slices.size());
    QCOMPARE(overlapping(shownMarks(chart)), QString());
    // The mark items go by point, zeros included, so the point's index fits here where a slice's
    // would not. The text keeps the sign that the slice's size has lost.
    for (int i = 0; i < points.size(); ++i) {
        if (points[i].value < 0)
            QVERIFY(chart.markItems()[i]->text().endsWith(QStringLiteral(": ") +
                                                          text::formatNumber(points[i].value, 1, true)));
    }
}

void TestChart::pieLabelsNeverOverlap_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("size");
    QTest::newRow("twelve, small window") << 12 << QSize(420, 300);
    QTest::newRow("ninety-nine") << 99 << QSize(800, 500);
    // Far more labels than fit, so this row checks only that some are shown, apart from each other
    // and within the chart's height.
    QTest::newRow("a thousand") << 1000 << QSize(1024, 700);
}

// Slices of very different sizes, many of them tiny: the labels that fit
// stand apart inside the chart, the largest slices' first.
void TestChart::pieLabelsNeverOverlap()
{
    QFETCH(int, count);
    QFETCH(QSize, size);
    QList<Point> points;
    // Every seventh point, from the first on, is 50000 and the others are 10 plus their index, so
    // point 1 with 11 gets a sliver beside point 0. Of 99 points 15 are large.
    for (int i = 0; i < count; ++i)
        points.append(
            {QStringLiteral("R-%1").arg(i, 4, 10, QLatin1Char('0')), i % 7 == 0 ? 50000.0 : 10.0 + i});
    ChartWidget chart(Kind::Pie);
    chart.setMarksVisible(true);
    QVERIFY(showChart(chart, points, size));
    const QList<QRectF> marks = shownMarks(chart);
    QVERIFY(!marks.isEmpty());
    QCOMPARE(overlapping(marks), QString());
    const QRectF room = chart.chart()->sceneBoundingRect();
    // Checks the height only: the mark's top and bottom are put on a narrow strip at the chart's
    // left edge, with one unit of slack above and below.
    for (const QRectF& mark : marks)
        QVERIFY2(room.adjusted(0, -1, 0, 1).contains(QRectF(room.left(), mark.top(), 1, mark.height())),
                 qPrintable(QStringLiteral("%1 %2").arg(mark.top()).arg(mark.bottom())));
    // The large slices are labelled before the small ones.
    if (count <= 99) {
        // Steps through the same indexes that were given 50000 above.
        for (int i = 0; i < count; i += 7)
            QVERIFY2(chart.markItems()[i]->isVisible(), qPrintable(points[i].label));
    }
    if (count <= 12) {
        for (const QGraphicsSimpleTextItem* mark : chart.markItems())
            QVERIFY(mark->isVisible());
    }
}

void TestChart::titleAndFootLines()
{
    ChartWidget chart(Kind::Bar);
    // isVisible() is true only while the parents are shown too, so the chart must be on screen
    // before the labels' visibility means anything.
    QVERIFY(uitest::showActive(chart));
    QVERIFY(!chart.titleLabel()->isVisible());
    const QStringList title = {"EMPRESA", "ESTATÍSTICA POR MARCA/TIPO", "2ª Vida (1º Recape)"};
    chart.setTitleLines(title);
    chart.setFootLines({"Marcas"});
    QCOMPARE(chart.titleLines(), title);
    // The label holds all the lines in one text, separated by line breaks.
    QCOMPARE(chart.titleLabel()->text().split(QLatin1Char('\n')), title);
    QVERIFY(chart.titleLabel()->isVisible());
    QCOMPARE(chart.footLabel()->text(), QStringLiteral("Marcas"));
    // Three lines take three lines of room.
    QVERIFY(chart.titleLabel()->height() >= 3 * chart.titleLabel()->fontMetrics().height());
    chart.setTitleLines({});
    QVERIFY(!chart.titleLabel()->isVisible());
}

void TestChart::printsOneLandscapePageAndRestoresTheOrientation_data()
{
    QTest::addColumn<QPageLayout::Orientation>("before");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("portrait, printed") << QPageLayout::Portrait << true;
    QTest::newRow("portrait, given up") << QPageLayout::Portrait << false;
    QTest::newRow("landscape, printed") << QPageLayout::Landscape << true;
}

void TestChart::printsOneLandscapePageAndRestoresTheOrientation()
{
    QFETCH(QPageLayout::Orientation, before);
    QFETCH(bool, confirmed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grafico.pdf"));
    ChartWidget chart(Kind::Bar);
    chart.setTitleLines({"VIAÇÃO EXEMPLO", "ESTATÍSTICA POR RECAPADOR"});
    chart.setFootLines({"Recapador"});
    chart.setPoints({{"R00001", 45000}, {"R00002", 38000}});
    chart.resize(600, 400);
    QVERIFY(uitest::showActive(chart));

    // Set on the printer that printLandscape() uses as well, so each row starts from a known
    // orientation, whatever an earlier row left.
    chart::printer().setPageOrientation(before);
    // Starts as the old orientation, so a runner that is never called fails the check below in the
    // portrait rows; in the landscape row the empty job name does.
    QPageLayout::Orientation asked = before;
    QString job;
    // Stands in for the user at the dialog: notes what the printer was set to when the dialog came
    // up, sends the output to a file and answers with the row's choice.
    bands::setPrintDialogRunner([&](QPrinter& printer, QWidget*) {
        asked = printer.pageLayout().orientation();
        job = printer.docName();
        // The user prints to a file.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return confirmed;
    });
    QCOMPARE(chart::printLandscape(chart, QStringLiteral("Visualização do Gráfico"), &chart), confirmed);
    QCOMPARE(asked, QPageLayout::Landscape);
    QCOMPARE(job, QStringLiteral("Visualização do Gráfico"));
    // Checked for both answers: giving up has to restore the orientation just as printing does.
    QCOMPARE(chart::printer().pageLayout().orientation(), before);
    if (!confirmed) {
        // The runner named the file in this case too, so its absence shows that nothing was
        // printed.
        QVERIFY(!QFileInfo::exists(path));
        return;
    }
    const QStringList pages = outputtest::pdfPages(path);
    QCOMPARE(pages.size(), 1);
    for (const char* text : {"VIAÇÃO EXEMPLO", "ESTATÍSTICA POR RECAPADOR", "Recapador", "R00001", "R00002"})
        QVERIFY2(pages[0].contains(QString::fromUtf8(text)), qPrintable(pages[0]));
    const QString size = outputtest::pdfPageSize(path);
    // Compares the first and third words of the size: for "842 x 595" these are 842 and 595, wider
    // than high and so landscape.
    QVERIFY2(size.section(QLatin1Char(' '), 0, 0).toDouble() >
                 size.section(QLatin1Char(' '), 2, 2).toDouble(),
             qPrintable(size));
}

// The widgets need the application object that this main creates before the tests run.
QTEST_MAIN(TestChart)
#include "tst_chart.moc"
