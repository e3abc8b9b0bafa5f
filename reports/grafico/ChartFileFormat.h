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
    // A point: its label in columns 1 to 10, its value from column 11; a
    // reader takes the value from columns 11 to 25.
    static constexpr int labelWidth = 10;
    static constexpr int valueColumn = 10; // from 0
    static constexpr int valueWidth = 15;
    // A reader takes no more of a line than this.
    static constexpr int lineWidth = 80;
};

} // namespace reports
