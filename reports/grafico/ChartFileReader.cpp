#include "reports/grafico/ChartFileReader.h"

#include "platform/text/TextFile.h"
#include "reports/grafico/ChartFileFormat.h"

#include <QLocale>
#include <cmath>
#include <optional>

namespace reports {

namespace {

// A number with "." as the decimal point and nothing else: no thousands
// separator, nothing that is not a finite number.
std::optional<double> chartValue(const QString& text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

ChartFileContent parseChartFile(const QStringList& lines)
{
    ChartFileContent content;
    QString section;
    for (const QString& whole : lines) {
        const QString line = whole.left(ChartFileFormat::lineWidth);
        if (line.startsWith(QLatin1Char(ChartFileFormat::sectionMark))) {
            // Blanks after the name still name the section.
            section = line.left(ChartFileFormat::sectionNameWidth);
            while (section.endsWith(QLatin1Char(' ')))
                section.chop(1);
            if (section == ChartFileFormat::endSection)
                break;
            continue;
        }
        if (section == ChartFileFormat::titleSection) {
            content.title << line;
        } else if (section == ChartFileFormat::footSection) {
            content.foot << line;
        } else if (section == ChartFileFormat::seriesSection) {
            if (const auto value =
                    chartValue(line.mid(ChartFileFormat::valueColumn, ChartFileFormat::valueWidth).trimmed()))
                content.points.append({line.left(ChartFileFormat::labelWidth).trimmed(), *value});
        }
    }
    return content;
}

ChartFileContent readChartFile(const QString& path)
{
    return parseChartFile(text::readTextFile(path));
}

} // namespace reports
