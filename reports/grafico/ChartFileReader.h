#pragma once

#include "platform/chart/ChartWidget.h"

#include <QList>
#include <QStringList>

namespace reports {

// What a chart file holds: the lines of the chart's title and foot and the
// points of its series, in file order.
struct ChartFileContent
{
    QStringList title;
    QStringList foot;
    QList<chart::Point> points;
};

// The content of a chart file's lines. A line counts as its first 80
// characters; a line beginning "#" opens the section its first 10 characters
// name, the others belong to the section open: title lines, foot lines, or
// series lines (label in columns 1-10, value in columns 11-25, both trimmed,
// "." as the decimal point; a value that is no number drops the line).
// Reading stops at "#FIM"; lines under no section or an unknown one are
// ignored.
ChartFileContent parseChartFile(const QStringList& lines);

// The same, read from a Windows-1252 file. Throws text::IoError when the file
// cannot be read.
ChartFileContent readChartFile(const QString& path);

} // namespace reports
