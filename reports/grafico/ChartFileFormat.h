#pragma once

#include <QLatin1String>

namespace reports {

// The chart file the chart builder writes and the chart viewer reads: one
// record per line, Windows-1252 with CR LF. A line whose first character is
// '#' opens the section its first ten characters name; the lines of
// "#TITULO" and "#FOOT" are the chart's title and foot, each line of
// "#SERIE" one point, and "#FIM" ends the file.
struct ChartFileFormat
{
    static constexpr QLatin1String titleSection{"#TITULO"};
    static constexpr QLatin1String footSection{"#FOOT"};
    static constexpr QLatin1String seriesSection{"#SERIE"};
    static constexpr QLatin1String endSection{"#FIM"};
    static constexpr char sectionMark = '#';
    static constexpr int sectionNameWidth = 10; // the first characters that name a section
    // A point: its label in columns 1 to 10, its value from column 11 to the
    // end of the line.
    static constexpr int labelWidth = 10;
    static constexpr int valueColumn = 10; // from 0
    // A reader takes no more of a title or foot line than this, and a series
    // line is never longer.
    static constexpr int lineWidth = 80;
    // The most points a chart holds: the builder writes no more, and the
    // viewer refuses a file with more.
    static constexpr int maxPoints = 1000;
    // The most lines a chart's title holds, and its foot: the builder writes
    // three and one, and the viewer refuses a file with more, since every
    // line is drawn over each of the five charts.
    static constexpr int maxTextLines = 10;
    // The largest value a point can have: the builder's values are averages
    // of kilometres, which the program holds in fixed point (four decimals in
    // 64 bits, under 10^15). Nothing beyond it is a builder's, and the axes
    // cannot be laid out for a value near the largest double.
    static constexpr double maxValue = 1e15;
    // No file the builder writes comes near this size.
    static constexpr qint64 maxBytes = 128 * 1024;
};

} // namespace reports
