/*
 * Turns a chart's content into the lines of a chart file and writes them in the order title, foot,
 * series, end. The label of a series line has a fixed width, so the value follows it with no
 * separator. That value is put together by hand from rounded digits and a power of ten.
 */
#include "reports/grafico/ChartFileWriter.h"

#include "app/Generic.h"
#include "app/TextReport.h"
#include "platform/text/TextFile.h"
#include "reports/grafico/ChartFileFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace reports {

namespace {

constexpr int significantDigits = 15;
// Below this a value takes the exponent form.
constexpr double smallestPlain = 0.00001;

} // namespace

QString chartFileName()
{
    return TextReport::workFileName(QStringLiteral("GRA_"), QStringLiteral("001"));
}

QString chartValueText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    if (!std::isfinite(value))
        return QString::number(value);
    // The digits rounded to 15 significant ones, and the power of ten of the first.
    char scientific[40];
    // The sign stays out of the digits and is put back below. 1234.5 gives "1.23450000000000e+03",
    // hence digits "12345" and exponent 3.
    std::snprintf(scientific, sizeof scientific, "%.*e", significantDigits - 1, std::fabs(value));
    QString digits;
    const char* c = scientific;
    for (; *c && *c != 'e'; ++c) {
        if (*c != '.')
            digits += QLatin1Char(*c);
    }
    // The loop stopped at the "e", so this reads the signed power. It is the power after rounding:
    // 999999999999999.9 rounds up to exponent 15 and takes the exponent form.
    const int exponent = std::atoi(c + 1);
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString text = value < 0 ? QStringLiteral("-") : QString();
    if (exponent >= significantDigits || std::fabs(value) < smallestPlain) {
        text += digits.left(1);
        if (digits.size() > 1)
            text += u'.' + digits.mid(1);
        return text + u'E' + QString::number(exponent);
    }
    // 0.05 has digits "5" and exponent -2, so one zero goes between "0." and the digits.
    if (exponent < 0)
        return text + QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    // 1200 has digits "12" and exponent 3, so two zeros are added.
    if (digits.size() <= exponent + 1)
        return text + digits + QString(exponent + 1 - digits.size(), u'0');
    return text + digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
}

QString chartSeriesLine(const ChartPoint& point)
{
    return Ajusta_Texto(point.label, ChartFileFormat::labelWidth) + chartValueText(point.value);
}

void writeChartFile(const QString& path, const ChartContent& content)
{
    text::TextFileWriter file(path);
    file.writeLine(QString(ChartFileFormat::titleSection));
    for (const QString& line : content.title)
        file.writeLine(line);
    file.writeLine(QString(ChartFileFormat::footSection));
    for (const QString& line : content.foot)
        file.writeLine(line);
    file.writeLine(QString(ChartFileFormat::seriesSection));
    for (const ChartPoint& point : content.points)
        file.writeLine(chartSeriesLine(point));
    file.writeLine(QString(ChartFileFormat::endSection));
    file.close();
}

} // namespace reports
