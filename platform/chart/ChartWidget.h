#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAbstractSeries;
class QChart;
class QChartView;
class QGraphicsLineItem;
class QGraphicsPathItem;
class QGraphicsSimpleTextItem;
class QLabel;
class QPainter;
class QPrinter;

namespace chart {

// The kinds of series a chart draws.
enum class Kind
{
    Line,
    Bar,
    HorizontalBar,
    Area,
    Pie
};

struct Point
{
    QString label;
    double value = 0;
    bool operator==(const Point&) const = default;
};

// The colour every chart gives the point at index (from 0), so one point
// keeps its colour whatever the kind.
QColor pointColor(int index);

// One chart of one series: a title of several lines in white bold over a
// gradient, the chart, and a foot of several lines under it. The legend is
// never shown; each point is drawn in its own colour; value marks and the
// depth look are switched on and off. Numbers are written as the program
// writes kilometres ("#,##0.0"). The pie draws no axes and no frame; its
// slices are the sizes of the values (a negative one hatched) and each
// carries its label outside the pie, never over another. Nothing zooms or
// pans.
//
// Qt Charts draws no 3-D. The depth look is what it can draw instead: shaded
// bars, a darker shadow under the line, a shaded area and a pie with a rim.
class ChartWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ChartWidget(Kind kind, QWidget* parent = nullptr);
    ~ChartWidget() override;

    Kind kind() const { return m_kind; }

    void setTitleLines(const QStringList& lines);
    const QStringList& titleLines() const { return m_title; }
    void setFootLines(const QStringList& lines);
    const QStringList& footLines() const { return m_foot; }

    // Replaces the points of the series, in order.
    void setPoints(const QList<Point>& points);
    const QList<Point>& points() const { return m_points; }

    // The value of each point written beside it (on the pie, after the
    // slice's label).
    void setMarksVisible(bool visible);
    bool marksVisible() const { return m_marks; }
    void setDepth(bool depth);
    bool depth() const { return m_depth; }

    QChart* chart() const { return m_chart; }
    QChartView* view() const { return m_view; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* footLabel() const { return m_footLabel; }
    // The texts written on the chart, in point order: the value marks, or on
    // the pie the slices' labels (hidden ones included).
    const QList<QGraphicsSimpleTextItem*>& markItems() const { return m_markItems; }
    // Where the point at index is drawn, in the chart's coordinates (the end
    // of its bar); nothing on the pie.
    QPointF pointPosition(int index) const;

    // Draws the chart as it is on screen, title and foot included, scaled into
    // target and kept in proportion, centred.
    void paint(QPainter& painter, const QRectF& target);

private:
    void rebuild();
    void buildLine();
    void buildBars();
    void buildArea();
    void buildPie();
    // The axes of the XY and bar kinds: categories by label, values from 0.
    void addAxes(Qt::Orientation categories);
    void addMarks();
    // Puts the marks beside their points again (after a resize, new points).
    void placeMarks();
    // The pie's centre and radius in the chart's coordinates.
    std::pair<QPointF, double> pieGeometry() const;
    void placeRim();
    void placePieLabels();

    Kind m_kind;
    QStringList m_title;
    QStringList m_foot;
    QList<Point> m_points;
    bool m_marks = false;
    bool m_depth = true;
    QChart* m_chart = nullptr;
    QChartView* m_view = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_footLabel = nullptr;
    QAbstractSeries* m_values = nullptr; // the series the marks belong to
    double m_pieTop = 0.5;               // the pie's centre, as a share of the plot's height
    QList<QGraphicsSimpleTextItem*> m_markItems;
    QList<QGraphicsLineItem*> m_leaders; // from each pie slice to its label
    QList<QGraphicsPathItem*> m_rim;     // the pie's side under each slice
};

// The program's printer, for the whole run: what the user chose in its dialog
// stays for the next print.
QPrinter& printer();

// Prints the chart on one page of the program's printer in landscape, after
// the print dialog; the printer's orientation is set back to what it was
// afterwards, also when the user gave up or printing failed. False when the
// user gave up. Throws text::IoError when the printer cannot be opened.
bool printLandscape(ChartWidget& chart, const QString& title, QWidget* owner);

} // namespace chart
