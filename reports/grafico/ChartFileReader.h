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

// What makes a chart file one that the builder cannot have written.
struct ChartFileFault
{
    QString what;
};

// The content of a chart file's lines. A line beginning "#" opens the
// section its first 10 characters name; the others belong to the section
// open: title and foot lines (each its first 80 characters) or series lines
// (label in columns 1-10 and value from column 11, both trimmed, "." as the
// decimal point). Reading stops at "#FIM"; lines under no section or an
// unknown one are ignored. Throws ChartFileFault for a file without "#FIM",
// a line of the series that is not a point (a value that is no number, or
// larger than any the builder writes), more points than a chart holds, or
// more title or foot lines: nothing of such a file is shown.
ChartFileContent parseChartFile(const QStringList& lines);

// The same, read from a Windows-1252 file. Throws text::IoError naming the
// file when it cannot be read, or what is wrong with it.
ChartFileContent readChartFile(const QString& path);

} // namespace reports
