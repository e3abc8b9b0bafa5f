#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace reports {

// One point of a chart: the label the chart shows under it and its value.
struct ChartPoint
{
    QString label;
    double value = 0;
    bool operator==(const ChartPoint&) const = default;
};

// What a chart file holds: the title and foot lines and the points in order.
struct ChartContent
{
    QStringList title;
    QStringList foot;
    std::vector<ChartPoint> points;
};

// The user's chart file: the work folder + "GRA_" + the user code + ".001".
QString chartFileName();

// The value of a point as the chart file holds it: the shortest text of at
// most 15 significant digits, "." as the decimal point, no grouping; the
// exponent form ("1E15", "1.5E-6") with more than 15 digits before the point
// or below 0.00001.
QString chartValueText(double value);

// A "#SERIE" line: the label blank-filled or cut to ten characters, then the value.
QString chartSeriesLine(const ChartPoint& point);

// Writes the content to `path`, replacing the file. Throws text::IoError.
void writeChartFile(const QString& path, const ChartContent& content);

} // namespace reports
