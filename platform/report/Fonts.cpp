#include "platform/report/Fonts.h"

#include <QFontMetricsF>

#include <cmath>
#include <memory>
#include <vector>

namespace report {

namespace {

// Hundredths of a millimetre per point.
constexpr double pointInHundredths = 2540.0 / 72.0;

const QFontMetricsF& metrics(const FontSpec& spec)
{
    // A handful of fonts per program; measuring is hot in long reports.
    static std::vector<std::pair<FontSpec, std::unique_ptr<QFontMetricsF>>> cache;
    for (const auto& [font, m] : cache) {
        if (font == spec)
            return *m;
    }
    cache.emplace_back(spec, std::make_unique<QFontMetricsF>(measuringFont(spec)));
    return *cache.back().second;
}

} // namespace

QFont measuringFont(const FontSpec& spec)
{
    QFont font(QString::fromLatin1(fontFamily));
    font.setPixelSize(int(std::lround(spec.pointSize * pointInHundredths)));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

int lineHeight(const FontSpec& spec)
{
    return int(std::ceil(metrics(spec).lineSpacing() / 10.0));
}

QStringList wrapText(const FontSpec& spec, int width, const QString& text)
{
    const QFontMetricsF& fm = metrics(spec);
    const double room = width * 10.0;
    const auto fits = [&](const QString& s) { return fm.horizontalAdvance(s) <= room; };
    QStringList lines;
    for (const QString& paragraph : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'))) {
        QString line;
        for (QString word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fits(joined)) {
                line = joined;
                continue;
            }
            if (!line.isEmpty())
                lines.append(line);
            // A word wider than the box is cut where it stops fitting.
            while (!fits(word) && word.size() > 1) {
                qsizetype n = 1;
                while (n < word.size() && fits(word.left(n + 1)))
                    ++n;
                lines.append(word.left(n));
                word.remove(0, n);
            }
            line = word;
        }
        lines.append(line);
    }
    return lines;
}

} // namespace report
