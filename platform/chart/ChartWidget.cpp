#include "platform/chart/ChartWidget.h"

#include "platform/bands/Painter.h"
#include "platform/bands/PreviewWindow.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Dialogs.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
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
// The depth of the pie's side, as a share of the plot's height.
constexpr double kRimDepth = 0.036;
// Under the slices, over the chart's background.
constexpr double kRimZ = -0.5;
constexpr double kPieSize = 0.65;

// The dots of the line and the area, as the series takes their size: it
// draws them about that many pixels from their centre.
constexpr int kDotSize = 9;
// Between a mark and its point, a label and its neighbour.
constexpr double kMarkGap = 3;
// How far out of the pie its labels start, as a share of its radius.
constexpr double kLabelReach = 1.1;
// Above everything the series draw.
constexpr double kMarkZ = 1000;

// The program's numbers: "," groups thousands, "." is the decimal point.
QLocale numberLocale()
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale;
}

QString markText(double value)
{
    return text::formatNumber(value, 1, true);
}

// A negative value's slice: its colour crossed by light lines, so its size
// (the value's magnitude) is not taken for a positive share.
QBrush negativeBrush(const QColor& color)
{
    QPixmap tile(8, 8);
    tile.fill(color);
    QPainter p(&tile);
    p.setPen(QPen(color.lighter(170), 2));
    p.drawLine(0, 8, 8, 0);
    return QBrush(tile);
}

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

// All at once: a configuration per call costs a redraw of the series each.
void colourPoints(QXYSeries* series, int count)
{
    QHash<int, QHash<QXYSeries::PointConfiguration, QVariant>> configuration;
    for (int i = 0; i < count; ++i)
        configuration.insert(i, {{QXYSeries::PointConfiguration::Color, pointColor(i)},
                                 {QXYSeries::PointConfiguration::Size, kDotSize}});
    series->setPointsConfiguration(configuration);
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
    m_chart->setLocalizeNumbers(true);
    m_chart->setLocale(numberLocale());
    m_chart->setBackgroundRoundness(0);
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_view = new QChartView(m_chart, this);
    m_view->setObjectName(QStringLiteral("view"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setRubberBand(QChartView::NoRubberBand);
    m_view->setDragMode(QGraphicsView::NoDrag);
    // The scene is drawn whole every time: an index of its thousands of
    // items, kept up to date at every move, costs far more than it saves.
    m_view->scene()->setItemIndexMethod(QGraphicsScene::NoIndex);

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

    connect(m_chart, &QChart::plotAreaChanged, this, [this] { placeMarks(); });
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
    placeMarks();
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
    qDeleteAll(m_markItems);
    m_markItems.clear();
    qDeleteAll(m_leaders);
    m_leaders.clear();
    qDeleteAll(m_rim);
    m_rim.clear();
    m_values = nullptr;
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
    addMarks();
    placeMarks();
}

void ChartWidget::addMarks()
{
    for (const Point& point : m_points) {
        auto* mark = new QGraphicsSimpleTextItem(m_chart);
        mark->setZValue(kMarkZ);
        if (m_kind == Kind::Pie) {
            auto* leader = new QGraphicsLineItem(m_chart);
            leader->setPen(QPen(Qt::darkGray));
            leader->setZValue(kMarkZ);
            m_leaders << leader;
        } else {
            mark->setText(markText(point.value));
        }
        m_markItems << mark;
    }
}

QPointF ChartWidget::pointPosition(int index) const
{
    if (!m_values || index < 0 || index >= m_points.size())
        return {};
    const double value = m_points[index].value;
    const QPointF at = m_kind == Kind::HorizontalBar ? QPointF(value, index) : QPointF(index, value);
    return m_chart->mapToPosition(at, m_values);
}

void ChartWidget::placeMarks()
{
    if (m_kind == Kind::Pie) {
        placeRim();
        placePieLabels();
        return;
    }
    for (int i = 0; i < m_markItems.size(); ++i) {
        QGraphicsSimpleTextItem* mark = m_markItems[i];
        mark->setVisible(m_marks);
        if (!m_marks)
            continue;
        // Right of the dot; over it on the area, whose surface lies under
        // the dots; past the end of the bar, on the side the bar grows to.
        const QPointF at = pointPosition(i);
        const QSizeF size = mark->boundingRect().size();
        const bool negative = m_points[i].value < 0;
        switch (m_kind) {
        case Kind::Area:
            mark->setPos(at.x() - size.width() / 2, at.y() - kDotSize - kMarkGap - size.height());
            break;
        case Kind::Bar:
            mark->setPos(at.x() - size.width() / 2,
                         negative ? at.y() + kMarkGap : at.y() - kMarkGap - size.height());
            break;
        case Kind::HorizontalBar:
            mark->setPos(negative ? at.x() - kMarkGap - size.width() : at.x() + kMarkGap,
                         at.y() - size.height() / 2);
            break;
        default:
            mark->setPos(at.x() + kDotSize + kMarkGap, at.y() - size.height() / 2);
            break;
        }
    }
}

std::pair<QPointF, double> ChartWidget::pieGeometry() const
{
    // As the pie series lays itself out in the plot area.
    const QRectF area = m_chart->plotArea();
    return {QPointF(area.left() + area.width() / 2, area.top() + area.height() * m_pieTop),
            std::min(area.width(), area.height()) / 2 * kPieSize};
}

void ChartWidget::placeRim()
{
    if (m_rim.isEmpty())
        return;
    const auto [centre, radius] = pieGeometry();
    const QPointF depth(0, m_chart->plotArea().height() * kRimDepth);
    const QRectF top(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    double total = 0;
    for (const Point& point : m_points)
        total += std::fabs(point.value);
    // Each slice's side: between its edge and the same edge lower down. The
    // slices cover what of it lies under them.
    double start = 0;
    for (int i = 0; i < m_points.size(); ++i) {
        const double sweep = total > 0 ? 360 * std::fabs(m_points[i].value) / total : 0;
        // From the top clockwise; the painter counts from three o'clock the other way.
        const double from = 90 - start;
        start += sweep;
        QPainterPath side;
        side.arcMoveTo(top, from);
        side.arcTo(top, from, -sweep);
        side.arcTo(top.translated(depth), from - sweep, sweep);
        side.closeSubpath();
        m_rim[i]->setPath(side);
    }
}

void ChartWidget::placePieLabels()
{
    double total = 0;
    for (const Point& point : m_points)
        total += std::fabs(point.value);
    const QRectF room =
        QRectF(QPointF(0, 0), m_chart->size()).adjusted(kMarkGap, kMarkGap, -kMarkGap, -kMarkGap);
    const auto [centre, radius] = pieGeometry();
    const double reach = radius * kLabelReach;
    // The side drawn under the pie takes room below it too.
    const double depth = m_rim.isEmpty() ? 0 : m_chart->plotArea().height() * kRimDepth;
    // How far from the centre a label at that height stays clear of the pie.
    const auto clear = [&](double y) {
        const double dy = y > centre.y() ? std::max(0.0, y - centre.y() - depth) : centre.y() - y;
        return std::sqrt(std::max(0.0, reach * reach - dy * dy)) + kMarkGap;
    };

    // Each slice's label where its middle points to, on the side of the pie
    // it lies on; a slice of nothing has no label.
    struct Label
    {
        int index;
        double share;
        double angle; // from the top, clockwise, in radians
        double top;
        double height;
    };
    std::vector<Label> sides[2]; // left, right
    double start = 0;
    for (int i = 0; i < m_points.size(); ++i) {
        QGraphicsSimpleTextItem* mark = m_markItems[i];
        const Point& point = m_points[i];
        QString text = point.label;
        if (m_marks)
            text += (text.isEmpty() ? QString() : QStringLiteral(": ")) + markText(point.value);
        mark->setText(text);
        mark->setVisible(false);
        m_leaders[i]->setVisible(false);
        const double share = total > 0 ? std::fabs(point.value) / total : 0;
        const double angle = 2 * M_PI * (start + share / 2);
        start += share;
        if (share <= 0 || text.isEmpty())
            continue;
        const double height = mark->boundingRect().height();
        const double y = centre.y() - reach * std::cos(angle) + (std::cos(angle) < 0 ? depth : 0);
        sides[std::sin(angle) >= 0 ? 1 : 0].push_back({i, share, angle, y - height / 2, height});
    }

    for (int side = 0; side < 2; ++side) {
        std::vector<Label>& labels = sides[side];
        // What does not fit beside the pie goes, the smallest slices first.
        const auto needed = [&] {
            double sum = 0;
            for (const Label& l : labels)
                sum += l.height + kMarkGap;
            return sum;
        };
        while (!labels.empty() && needed() > room.height() + kMarkGap) {
            labels.erase(std::min_element(labels.begin(), labels.end(),
                                          [](const Label& a, const Label& b) { return a.share < b.share; }));
        }
        std::sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.top < b.top; });
        // Down from the top, each below the one before; then, when the last
        // ran past the bottom, up from there.
        double next = room.top();
        for (Label& l : labels) {
            l.top = std::max(l.top, next);
            next = l.top + l.height + kMarkGap;
        }
        double limit = room.bottom();
        for (auto l = labels.rbegin(); l != labels.rend(); ++l) {
            l->top = std::min(l->top, limit - l->height);
            limit = l->top - kMarkGap;
        }
        for (const Label& l : labels) {
            QGraphicsSimpleTextItem* mark = m_markItems[l.index];
            // Just outside the pie at the height it got.
            const double middle = l.top + l.height / 2;
            const double dx = clear(std::clamp(centre.y(), l.top, l.top + l.height));
            const double width = mark->boundingRect().width();
            const double x = side == 1 ? centre.x() + dx : centre.x() - dx - width;
            mark->setPos(x, l.top);
            mark->setVisible(true);
            const QPointF edge(centre.x() + radius * std::sin(l.angle),
                               centre.y() - radius * std::cos(l.angle));
            m_leaders[l.index]->setLine(QLineF(edge, QPointF(side == 1 ? x : x + width, middle)));
            m_leaders[l.index]->setVisible(true);
        }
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
    values->setLabelFormat(QStringLiteral("%.1f"));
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
    colourPoints(line, count);
    m_chart->addSeries(line);
    m_values = line;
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
        series->append(set);
    }
    series->setBarWidth(0.6);
    m_chart->addSeries(series);
    m_values = series;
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
    colourPoints(points, count);
    m_chart->addSeries(points);
    m_values = points;
    addAxes(Qt::Horizontal);
}

void ChartWidget::buildPie()
{
    m_chart->setPlotAreaBackgroundVisible(false);
    m_pieTop = m_depth ? 0.5 - kRimDepth / 2 : 0.5;
    // A slice is as large as its value, whatever its sign; one of nothing is
    // left out. The labels are the widget's own, kept apart.
    auto* pie = new QPieSeries;
    pie->setObjectName(QStringLiteral("slices"));
    pie->setPieSize(kPieSize);
    pie->setVerticalPosition(m_pieTop);
    for (int i = 0; i < int(m_points.size()); ++i) {
        const double value = m_points[i].value;
        const QColor color = pointColor(i);
        if (m_depth) {
            // A path for the side rather than darker copies of the pie: a
            // slice costs far more than a path.
            auto* side = new QGraphicsPathItem(m_chart);
            side->setBrush(color.darker(160));
            side->setPen(Qt::NoPen);
            side->setZValue(kRimZ);
            m_rim << side;
        }
        if (value == 0)
            continue;
        QPieSlice* slice = pie->append(m_points[i].label, std::fabs(value));
        if (value < 0)
            slice->setBrush(negativeBrush(color));
        else
            slice->setColor(color);
        slice->setBorderColor(color.darker(140));
        slice->setLabelVisible(false);
    }
    m_chart->addSeries(pie);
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
    if (!bands::execPrintDialog(out, owner ? owner : ui::dialogOwner()))
        return false;
    QPainter painter;
    bands::beginPrinting(painter, out);
    chart.paint(painter, QRectF(QPointF(0, 0), out.pageLayout().paintRectPixels(out.resolution()).size()));
    bands::endPrinting(painter, out);
    return true;
}

} // namespace chart
