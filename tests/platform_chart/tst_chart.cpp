#include "platform/chart/ChartWidget.h"
#include "platform/report/PreviewWindow.h"
#include "tests/report_output/OutputTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/ui/UiTesting.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QPieSeries>
#include <QPrinter>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QTemporaryDir>
#include <QTest>

using chart::ChartWidget;
using chart::Kind;
using chart::Point;

Q_DECLARE_METATYPE(chart::Kind)

namespace {

// What the chart draws, read back from the Qt series it built.
struct Drawn
{
    QStringList labels; // the category of each point; the pie's slice texts
    QList<double> values;
    QList<QColor> colors;
    bool marks = false;
    bool depth = false;
    int axes = 0;
};

QString categoryText(QString name)
{
    return name.remove(QChar(0x200B));
}

QColor brushColor(const QBrush& brush)
{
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
    for (QAbstractAxis* axis : chart->axes()) {
        if (auto* c = qobject_cast<QBarCategoryAxis*>(axis)) {
            for (const QString& name : c->categories())
                names << categoryText(name);
        }
    }
    return names;
}

void readXY(const QXYSeries* series, Drawn& drawn)
{
    for (int i = 0; i < series->count(); ++i) {
        drawn.values << series->at(i).y();
        drawn.colors
            << series->pointConfiguration(i).value(QXYSeries::PointConfiguration::Color).value<QColor>();
    }
    drawn.marks = series->pointLabelsVisible();
}

Drawn drawn(const ChartWidget& chart)
{
    Drawn d;
    const QChart* c = chart.chart();
    d.axes = int(c->axes().size());
    for (QAbstractSeries* series : c->series()) {
        if (series->objectName() == QStringLiteral("shadow") ||
            series->objectName() == QStringLiteral("rim")) {
            d.depth = true;
        } else if (auto* area = qobject_cast<QAreaSeries*>(series)) {
            d.depth = area->brush().style() == Qt::LinearGradientPattern;
        } else if (auto* xy = qobject_cast<QXYSeries*>(series)) {
            readXY(xy, d);
        } else if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
            // Each point is in one set only; the others hold 0 at its category.
            const QList<QBarSet*> sets = bars->barSets();
            const int count = sets.isEmpty() ? 0 : int(sets.first()->count());
            for (int i = 0; i < count; ++i) {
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
            d.marks = bars->isLabelsVisible();
        } else if (auto* pie = qobject_cast<QPieSeries*>(series)) {
            for (QPieSlice* slice : pie->slices()) {
                d.labels << slice->label();
                d.values << slice->value();
                d.colors << slice->color();
                d.marks = slice->isLabelVisible();
            }
        }
    }
    if (chart.kind() != Kind::Pie)
        d.labels = categories(c);
    return d;
}

// Repeated and empty labels, and more points than colours.
QList<Point> samplePoints()
{
    QList<Point> points = {{"ABC", 1234.5}, {"Rodaforte", 800}, {"ABC", 50.25}, {"", 3}};
    for (int i = 0; points.size() < 17; ++i)
        points.append({QStringLiteral("R%1").arg(i, 5, 10, QLatin1Char('0')), 100.0 + i});
    return points;
}
const QList<Point> kPoints = samplePoints();

} // namespace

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
    void printsOneLandscapePageAndRestoresTheOrientation_data();
    void printsOneLandscapePageAndRestoresTheOrientation();

private:
    std::unique_ptr<testing::ScriptedDialogs> m_dialogs;
};

void TestChart::init()
{
    m_dialogs = std::make_unique<testing::ScriptedDialogs>();
}

void TestChart::cleanup()
{
    report::setPrintDialogRunner({});
    QVERIFY(m_dialogs->allShown());
    m_dialogs.reset();
}

void TestChart::pointsReachEveryKind_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("line") << Kind::Line;
    QTest::newRow("bar") << Kind::Bar;
    QTest::newRow("horizontal bar") << Kind::HorizontalBar;
    QTest::newRow("area") << Kind::Area;
    QTest::newRow("pie") << Kind::Pie;
}

void TestChart::pointsReachEveryKind()
{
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
        // Repeated and empty labels keep a category each; the pie's marks
        // are the values.
        labels << (kind == Kind::Pie ? QString::number(kPoints[i].value) : kPoints[i].label);
        colors << chart::pointColor(i);
    }
    QCOMPARE(d.values, values);
    QCOMPARE(d.labels, labels);
    QCOMPARE(d.colors, colors);
    // The colours come round again after the palette's last.
    QSet<QRgb> distinct;
    for (const QColor& color : colors)
        distinct << color.rgb();
    QCOMPARE(distinct.size(), 15);
    QCOMPARE(d.axes, kind == Kind::Pie ? 0 : 2);

    // New points replace the old ones.
    chart.setPoints({{"XY", 7}});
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
    chart.setDepth(false);
    chart.setDepth(true);
    chart.resize(600, 400);
    QVERIFY(uitest::showActive(chart));
    chart.setPoints({{QStringLiteral("001"), 80000}, {QStringLiteral("002"), 60000}});
    QCoreApplication::processEvents();
    QStringList shown;
    for (QGraphicsItem* item : chart.chart()->scene()->items()) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            shown << text->toPlainText();
        else if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item); simple && simple->isVisible())
            shown << simple->text();
    }
    // The value axis counts in thousands of km; an empty axis would count to 1.
    QVERIFY2(!shown.isEmpty(), "the axes show labels");
    for (const QString& stray : {QStringLiteral("0.50"), QStringLiteral("1.00"), QStringLiteral("1.50")})
        QVERIFY2(!shown.contains(stray), qPrintable(shown.join(QStringLiteral(" | "))));
    QVERIFY(shown.contains(QStringLiteral("80000.0")));
}

void TestChart::titleAndFootLines()
{
    ChartWidget chart(Kind::Bar);
    QVERIFY(uitest::showActive(chart));
    QVERIFY(!chart.titleLabel()->isVisible());
    const QStringList title = {"EMPRESA", "ESTATÍSTICA POR MARCA/TIPO", "2ª Vida (1º Recape)"};
    chart.setTitleLines(title);
    chart.setFootLines({"Marcas"});
    QCOMPARE(chart.titleLines(), title);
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

    chart::printer().setPageOrientation(before);
    QPageLayout::Orientation asked = before;
    QString job;
    report::setPrintDialogRunner([&](QPrinter& printer, QWidget*) {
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
    QCOMPARE(chart::printer().pageLayout().orientation(), before);
    if (!confirmed) {
        QVERIFY(!QFileInfo::exists(path));
        return;
    }
    const QStringList pages = outputtest::pdfPages(path);
    QCOMPARE(pages.size(), 1);
    for (const char* text : {"VIAÇÃO EXEMPLO", "ESTATÍSTICA POR RECAPADOR", "Recapador", "R00001", "R00002"})
        QVERIFY2(pages[0].contains(QString::fromUtf8(text)), qPrintable(pages[0]));
    const QString size = outputtest::pdfPageSize(path);
    QVERIFY2(size.section(QLatin1Char(' '), 0, 0).toDouble() >
                 size.section(QLatin1Char(' '), 2, 2).toDouble(),
             qPrintable(size));
}

QTEST_MAIN(TestChart)
#include "tst_chart.moc"
