#include "platform/report/Fonts.h"

#include <QFontMetricsF>
#include <QImage>

#include <cmath>
#include <memory>
#include <vector>

namespace report {

namespace {

// At 254 dots per inch (10,000 per metre) a pixel is one page unit.
const QImage& pageUnitDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(10000);
        image.setDotsPerMeterY(10000);
        return image;
    }();
    return device;
}

const QFontMetricsF& metrics(const FontSpec& spec)
{
    // A handful of fonts per program; measuring is hot in long reports.
    static std::vector<std::pair<FontSpec, std::unique_ptr<QFontMetricsF>>> cache;
    for (const auto& [font, m] : cache) {
        if (font == spec)
            return *m;
    }
    cache.emplace_back(spec, std::make_unique<QFontMetricsF>(reportFont(spec), &pageUnitDevice()));
    return *cache.back().second;
}

} // namespace

QFont reportFont(const FontSpec& spec, double pointScale)
{
    QFont font(fontFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(spec.pointSize * pointScale);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

double lineHeight(const FontSpec& spec)
{
    return metrics(spec).height();
}

double textWidth(const FontSpec& spec, QStringView text)
{
    return metrics(spec).horizontalAdvance(text.toString());
}

int lineStep(const FontSpec& spec)
{
    return int(std::ceil(lineHeight(spec)));
}

QStringList wrapText(const FontSpec& spec, int width, const QString& text)
{
    const QFontMetricsF& fm = metrics(spec);
    const auto fits = [&](const QString& s) { return fm.horizontalAdvance(s) <= width; };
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
