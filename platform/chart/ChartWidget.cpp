#include "platform/chart/ChartWidget.h"

#include "platform/report/Painter.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/Dialogs.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPainter>
#include <QPieSeries>
#include <QPrinter>
#include <QScopeGuard>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>

namespace chart {

namespace {

constexpr std::array<QRgb, 15> kPalette = {
    0xd62728, 0x2ca02c, 0xffc20e, 0x1f5fbf, 0xff7f0e, 0x8c3fa8, 0x17becf, 0xe377c2,
    0x8c8c00, 0x8c564b, 0x4682b4, 0x228b22, 0xb22222, 0x9370db, 0x20b2aa,
};

const QColor kTitleTop(0x0b2a66);
const QColor kTitleBottom(0x4f7fd0);
const QColor kFootColor(0x800000);

// The colour of the area, which is one surface.
const QColor kAreaColor(0x1f5fbf);

// How far the shadow of the line lies below it, as a share of the value range.
constexpr double kShadowDrop = 0.03;
// How far it lies right of it, in categories.
constexpr double kShadowShift = 0.08;
// The rim under the pie: how many darker copies, each this much lower.
constexpr int kRimCopies = 6;
constexpr double kRimStep = 0.006;
constexpr double kPieSize = 0.65;

// The category axis refuses repeated and empty names: those get invisible
// zero-width spaces, so every point keeps its own category.
QStringList categoryNames(const QList<Point>& points)
{
    QStringList names;
    for (const Point& point : points) {
        QString name = point.label;
        while (name.isEmpty() || names.contains(name))
            name += QChar(0x200B);
        names << name;
    }
    return names;
}

// The values' range with 0 in it, so bars and the area grow from the axis.
std::pair<double, double> valueRange(const QList<Point>& points)
{
    double low = 0;
    double high = 0;
    for (const Point& point : points) {
        low = std::min(low, point.value);
        high = std::max(high, point.value);
    }
    if (high == low)
        high = low + 1;
    return {low, high};
}

// A colour shaded across the bar (or area) it fills, light to dark.
QBrush shaded(const QColor& color, Qt::Orientation across)
{
    QLinearGradient gradient(0, 0, across == Qt::Horizontal ? 1 : 0, across == Qt::Vertical ? 1 : 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, color.lighter(165));
    gradient.setColorAt(0.45, color);
    gradient.setColorAt(1, color.darker(175));
    return QBrush(gradient);
}

void colourPoints(QXYSeries* series, int count, int size)
{
    for (int i = 0; i < count; ++i)
        series->setPointConfiguration(i, {{QXYSeries::PointConfiguration::Color, pointColor(i)},
                                          {QXYSeries::PointConfiguration::Size, size}});
}

void showValues(QXYSeries* series, bool visible)
{
    series->setPointLabelsFormat(QStringLiteral("@yPoint"));
    series->setPointLabelsClipping(false);
    series->setPointLabelsVisible(visible);
}

} // namespace

QColor pointColor(int index)
{
    return QColor(kPalette[std::size_t(index) % kPalette.size()]);
}

ChartWidget::ChartWidget(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("title"));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setMargin(4);
    m_titleLabel->setStyleSheet(
        QStringLiteral("QLabel { color: white; font-weight: bold; background: "
                       "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); }")
            .arg(kTitleTop.name(), kTitleBottom.name()));
    m_titleLabel->hide();

    m_chart = new QChart;
    m_chart->legend()->hide();
    m_chart->setBackgroundRoundness(0);
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_view = new QChartView(m_chart, this);
    m_view->setObjectName(QStringLiteral("view"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setRubberBand(QChartView::NoRubberBand);
    m_view->setDragMode(QGraphicsView::NoDrag);

    m_footLabel = new QLabel(this);
    m_footLabel->setObjectName(QStringLiteral("foot"));
    m_footLabel->setTextFormat(Qt::PlainText);
    m_footLabel->setAlignment(Qt::AlignCenter);
    m_footLabel->setStyleSheet(
        QStringLiteral("QLabel { color: %1; font-style: italic; }").arg(kFootColor.name()));
    m_footLabel->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_titleLabel);
    column->addWidget(m_view, 1);
    column->addWidget(m_footLabel);

    rebuild();
}

ChartWidget::~ChartWidget() = default;

void ChartWidget::setTitleLines(const QStringList& lines)
{
    m_title = lines;
    m_titleLabel->setText(lines.join(QLatin1Char('\n')));
    m_titleLabel->setVisible(!lines.isEmpty());
}

void ChartWidget::setFootLines(const QStringList& lines)
{
    m_foot = lines;
    m_footLabel->setText(lines.join(QLatin1Char('\n')));
    m_footLabel->setVisible(!lines.isEmpty());
}

void ChartWidget::setPoints(const QList<Point>& points)
{
    // The viewer sets the same points on every activation.
    if (points == m_points)
        return;
    m_points = points;
    rebuild();
}

void ChartWidget::setMarksVisible(bool visible)
{
    if (visible == m_marks)
        return;
    m_marks = visible;
    rebuild();
}

void ChartWidget::setDepth(bool depth)
{
    if (depth == m_depth)
        return;
    m_depth = depth;
    rebuild();
}

void ChartWidget::rebuild()
{
    m_chart->removeAllSeries();
    for (QAbstractAxis* axis : m_chart->axes()) {
        m_chart->removeAxis(axis);
        delete axis;
    }
    // Without points there is nothing to draw, axes included: an axis made
    // and removed before the chart is first laid out leaves its labels behind.
    if (m_points.isEmpty())
        return;
    switch (m_kind) {
    case Kind::Line:
        buildLine();
        break;
    case Kind::Bar:
    case Kind::HorizontalBar:
        buildBars();
        break;
    case Kind::Area:
        buildArea();
        break;
    case Kind::Pie:
        buildPie();
        break;
    }
}

void ChartWidget::addAxes(Qt::Orientation categories)
{
    auto* names = new QBarCategoryAxis;
    names->append(categoryNames(m_points));
    auto* values = new QValueAxis;
    const auto [low, high] = valueRange(m_points);
    values->setRange(low, high + (high - low) * 0.1);
    values->applyNiceNumbers();
    const bool across = categories == Qt::Horizontal;
    m_chart->addAxis(names, across ? Qt::AlignBottom : Qt::AlignLeft);
    m_chart->addAxis(values, across ? Qt::AlignLeft : Qt::AlignBottom);
    for (QAbstractSeries* series : m_chart->series()) {
        series->attachAxis(names);
        series->attachAxis(values);
    }
    m_chart->setPlotAreaBackgroundVisible(true);
    m_chart->setPlotAreaBackgroundPen(QPen(Qt::gray));
}

void ChartWidget::buildLine()
{
    const int count = int(m_points.size());
    if (m_depth) {
        const auto [low, high] = valueRange(m_points);
        auto* shadow = new QLineSeries;
        shadow->setObjectName(QStringLiteral("shadow"));
        for (int i = 0; i < count; ++i)
            shadow->append(i + kShadowShift, m_points[i].value - (high - low) * kShadowDrop);
        shadow->setPen(QPen(QColor(0, 0, 0, 80), 5));
        m_chart->addSeries(shadow);
    }
    auto* line = new QLineSeries;
    for (int i = 0; i < count; ++i)
        line->append(i, m_points[i].value);
    line->setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    line->setPointsVisible(true);
    colourPoints(line, count, 9);
    showValues(line, m_marks);
    m_chart->addSeries(line);
    addAxes(Qt::Horizontal);
}

void ChartWidget::buildBars()
{
    const bool vertical = m_kind == Kind::Bar;
    // One set per colour, holding each point of that colour at its own
    // category and 0 at the others (a zero bar draws nothing and no mark): so
    // every bar has its colour and stands full width on its category. A set
    // per point would cost a bar item per point and category.
    QAbstractBarSeries* series =
        vertical ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries) : new QHorizontalStackedBarSeries;
    const int count = int(m_points.size());
    const int sets = std::min(count, int(kPalette.size()));
    for (int k = 0; k < sets; ++k) {
        auto* set = new QBarSet(QString());
        for (int j = 0; j < count; ++j)
            set->append(j % sets == k ? m_points[j].value : 0.0);
        const QColor color = pointColor(k);
        set->setBrush(m_depth ? shaded(color, vertical ? Qt::Horizontal : Qt::Vertical) : QBrush(color));
        set->setPen(QPen(color.darker(150)));
        set->setLabelColor(Qt::black);
        series->append(set);
    }
    series->setBarWidth(0.6);
    series->setLabelsVisible(m_marks);
    m_chart->addSeries(series);
    addAxes(vertical ? Qt::Horizontal : Qt::Vertical);
}

void ChartWidget::buildArea()
{
    const int count = int(m_points.size());
    auto* upper = new QLineSeries;
    for (int i = 0; i < count; ++i)
        upper->append(i, m_points[i].value);
    auto* area = new QAreaSeries(upper);
    upper->setParent(area);
    area->setPen(QPen(kAreaColor.darker(150), 2));
    QColor flat = kAreaColor;
    flat.setAlpha(170);
    area->setBrush(m_depth ? shaded(kAreaColor, Qt::Vertical) : QBrush(flat));
    m_chart->addSeries(area);
    // The points on the area's edge, each in its colour, with their values:
    // a line drawn in no colour that shows its points.
    auto* points = new QLineSeries;
    points->setObjectName(QStringLiteral("points"));
    for (int i = 0; i < count; ++i)
        points->append(i, m_points[i].value);
    points->setPen(QPen(Qt::transparent));
    points->setPointsVisible(true);
    colourPoints(points, count, 9);
    showValues(points, m_marks);
    m_chart->addSeries(points);
    addAxes(Qt::Horizontal);
}

void ChartWidget::buildPie()
{
    m_chart->setPlotAreaBackgroundVisible(false);
    const double top = m_depth ? 0.5 - kRimCopies * kRimStep / 2 : 0.5;
    const auto addPie = [&](double position, int darker, bool main) {
        auto* pie = new QPieSeries;
        pie->setPieSize(kPieSize);
        pie->setVerticalPosition(position);
        for (int i = 0; i < int(m_points.size()); ++i) {
            // A slice cannot be negative.
            const double value = std::max(0.0, m_points[i].value);
            QPieSlice* slice = pie->append(QString::number(m_points[i].value), value);
            const QColor color = pointColor(i);
            slice->setColor(darker ? color.darker(darker) : color);
            slice->setBorderColor(main ? color.darker(140) : slice->color());
            slice->setLabelVisible(main && m_marks);
        }
        if (!main)
            pie->setObjectName(QStringLiteral("rim"));
        m_chart->addSeries(pie);
    };
    // The rim first, lowest copy first, so the top is drawn over it.
    if (m_depth) {
        for (int k = kRimCopies; k >= 1; --k)
            addPie(top + k * kRimStep, 160, false);
    }
    addPie(top, 0, true);
}

void ChartWidget::paint(QPainter& painter, const QRectF& target)
{
    const QSizeF size = this->size();
    if (size.isEmpty() || target.isEmpty())
        return;
    // Drawn piece by piece rather than as a grab of the window, so the
    // printer gets lines and text, not a picture. Fonts go by pixels, which
    // scale with the rest whatever the device's resolution.
    const double scale = std::min(target.width() / size.width(), target.height() / size.height());
    const QPointF origin = target.center() - QPointF(size.width() * scale / 2, size.height() * scale / 2);
    const auto place = [&](const QRect& r) {
        return QRectF(origin + QPointF(r.topLeft()) * scale, QSizeF(r.size()) * scale);
    };
    const auto drawLines = [&](const QLabel* label, const QRectF& r, const QColor& color) {
        QFont font = label->font();
        if (label == m_titleLabel)
            font.setBold(true);
        font.setItalic(label == m_footLabel);
        font.setPixelSize(std::max(1, int(std::lround(QFontInfo(label->font()).pixelSize() * scale))));
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(r, Qt::AlignCenter, label->text());
    };
    painter.save();
    if (m_titleLabel->isVisible()) {
        const QRectF r = place(m_titleLabel->geometry());
        QLinearGradient gradient(r.topLeft(), r.bottomLeft());
        gradient.setColorAt(0, kTitleTop);
        gradient.setColorAt(1, kTitleBottom);
        painter.fillRect(r, gradient);
        drawLines(m_titleLabel, r, Qt::white);
    }
    m_view->scene()->render(&painter, place(m_view->geometry()),
                            m_view->mapToScene(m_view->viewport()->rect()).boundingRect());
    if (m_footLabel->isVisible())
        drawLines(m_footLabel, place(m_footLabel->geometry()), kFootColor);
    painter.restore();
}

QPrinter& printer()
{
    // Never freed: a printer must not outlive the application object, and
    // it serves until the program ends.
    static QPrinter* shared = new QPrinter(QPrinter::HighResolution);
    return *shared;
}

bool printLandscape(ChartWidget& chart, const QString& title, QWidget* owner)
{
    QPrinter& out = printer();
    const QPageLayout::Orientation before = out.pageLayout().orientation();
    const auto restore = qScopeGuard([&] { out.setPageOrientation(before); });
    out.setPageOrientation(QPageLayout::Landscape);
    out.setDocName(title);
    if (!report::execPrintDialog(out, owner ? owner : ui::dialogOwner()))
        return false;
    QPainter painter;
    report::beginPrinting(painter, out);
    chart.paint(painter, QRectF(QPointF(0, 0), out.pageLayout().paintRectPixels(out.resolution()).size()));
    report::endPrinting(painter, out);
    return true;
}

} // namespace chart
