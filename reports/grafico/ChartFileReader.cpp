#include "reports/grafico/ChartFileReader.h"

#include "platform/text/TextFile.h"
#include "platform/text/Windows1252.h"
#include "reports/grafico/ChartFileFormat.h"

#include <QLocale>
#include <cmath>
#include <optional>

namespace reports {

namespace {

using F = ChartFileFormat;

// A number with "." as the decimal point and nothing else: no thousands
// separator, nothing that is not a finite number the builder can write.
std::optional<double> chartValue(const QString& text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text, &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > F::maxValue)
        return std::nullopt;
    return value;
}

// A point as the builder writes it: the label in the first ten columns, then
// the whole value.
std::optional<chart::Point> seriesPoint(const QString& line)
{
    if (line.size() <= F::labelWidth || line.size() > F::lineWidth)
        return std::nullopt;
    const auto value = chartValue(line.mid(F::valueColumn).trimmed());
    if (!value)
        return std::nullopt;
    return chart::Point{line.left(F::labelWidth).trimmed(), *value};
}

// Text of the code page has no control characters but the line ends: a
// file with others (a UTF-16 file, a picture) is not a chart file.
bool isText(QByteArrayView bytes)
{
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\r' && u != '\n' && u != '\t')
            return false;
    }
    return true;
}

} // namespace

ChartFileContent parseChartFile(const QStringList& lines)
{
    ChartFileContent content;
    QString section;
    int number = 0;
    for (const QString& line : lines) {
        ++number;
        if (line.startsWith(QLatin1Char(F::sectionMark))) {
            // Blanks after the name still name the section.
            section = line.left(F::sectionNameWidth);
            while (section.endsWith(QLatin1Char(' ')))
                section.chop(1);
            if (section == F::endSection)
                return content;
            continue;
        }
        if (section == F::titleSection || section == F::footSection) {
            const bool title = section == F::titleSection;
            QStringList& lines = title ? content.title : content.foot;
            if (lines.size() == F::maxTextLines)
                throw ChartFileFault{
                    QStringLiteral("a linha %1 passa das %2 linhas que o %3 de um gráfico comporta")
                        .arg(number)
                        .arg(F::maxTextLines)
                        .arg(title ? QStringLiteral("título") : QStringLiteral("rodapé"))};
            lines << line.left(F::lineWidth);
        } else if (section == F::seriesSection) {
            const auto point = seriesPoint(line);
            if (!point)
                throw ChartFileFault{
                    QStringLiteral("a linha %1 não é um ponto do gráfico (código nas colunas 1 a 10, "
                                   "valor numérico a partir da coluna 11)")
                        .arg(number)};
            if (content.points.size() == F::maxPoints)
                throw ChartFileFault{QStringLiteral("tem mais de %1 pontos").arg(F::maxPoints)};
            content.points.append(*point);
        }
    }
    throw ChartFileFault{QStringLiteral("falta a linha \"%1\" que termina o arquivo").arg(F::endSection)};
}

ChartFileContent readChartFile(const QString& path)
{
    const QByteArray bytes = text::readFileBytes(path, F::maxBytes);
    const auto invalid = [&](const QString& what) {
        return text::IoError(
            QStringLiteral("O arquivo %1 não é um arquivo de gráfico válido: %2.").arg(path, what));
    };
    if (bytes.isEmpty())
        throw invalid(QStringLiteral("está vazio"));
    if (bytes.size() > F::maxBytes)
        throw invalid(QStringLiteral("tem mais de %1 KB").arg(F::maxBytes / 1024));
    if (!isText(bytes))
        throw invalid(QStringLiteral("não é um arquivo de texto"));
    QStringList lines;
    for (QByteArrayView line : text::splitLines(bytes))
        lines << text::fromWindows1252(line);
    try {
        return parseChartFile(lines);
    } catch (const ChartFileFault& fault) {
        throw invalid(fault.what);
    }
}

} // namespace reports
