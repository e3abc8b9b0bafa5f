#include "reports/grafico/ChartFileReader.h"

#include "platform/text/TextFile.h"

#include <QLocale>
#include <cmath>
#include <optional>

namespace reports {

namespace {

constexpr int kLineWidth = 80;
constexpr int kSectionWidth = 10;
constexpr int kLabelWidth = 10;
constexpr int kValueWidth = 15;

const QString kTitleSection = QStringLiteral("#TITULO");
const QString kFootSection = QStringLiteral("#FOOT");
const QString kSeriesSection = QStringLiteral("#SERIE");
const QString kEndSection = QStringLiteral("#FIM");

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
        const QString line = whole.left(kLineWidth);
        if (line.startsWith(QLatin1Char('#'))) {
            // Blanks after the name still name the section.
            section = line.left(kSectionWidth);
            while (section.endsWith(QLatin1Char(' ')))
                section.chop(1);
            if (section == kEndSection)
                break;
            continue;
        }
        if (section == kTitleSection) {
            content.title << line;
        } else if (section == kFootSection) {
            content.foot << line;
        } else if (section == kSeriesSection) {
            if (const auto value = chartValue(line.mid(kLabelWidth, kValueWidth).trimmed()))
                content.points.append({line.left(kLabelWidth).trimmed(), *value});
        }
    }
    return content;
}

ChartFileContent readChartFile(const QString& path)
{
    return parseChartFile(text::readTextFile(path));
}

} // namespace reports
