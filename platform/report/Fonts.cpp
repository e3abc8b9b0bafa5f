/*
 * Builds report fonts and measures text with them in page units, tenths of a millimetre. Measuring
 * goes through metrics(), which creates a style's metrics once, against a fixed 254 dpi image
 * instead of the screen, so line breaks do not depend on the display. wrapText breaks text to a
 * width with those same metrics.
 */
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

// The metrics sit behind unique_ptr, so references already handed out stay valid when the vector
// grows.
const QFontMetricsF& metrics(const FontStyle& style)
{
    // A handful of fonts per program; measuring is hot in long reports.
    static std::vector<std::pair<FontStyle, std::unique_ptr<QFontMetricsF>>> cache;
    for (const auto& [font, m] : cache) {
        if (font == style)
            return *m;
    }
    cache.emplace_back(style, std::make_unique<QFontMetricsF>(reportFont(style), &pageUnitDevice()));
    return *cache.back().second;
}

} // namespace

QFont reportFont(const FontStyle& style, double pointScale)
{
    QFont font(fontFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(style.pointSize * pointScale);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

double lineHeight(const FontStyle& style)
{
    return metrics(style).height();
}

double textWidth(const FontStyle& style, QStringView text)
{
    return metrics(style).horizontalAdvance(text.toString());
}

int lineStep(const FontStyle& style)
{
    // Rounded up so that whole-unit steps leave room for the full line: a height of 37.2 gives 38.
    return int(std::ceil(lineHeight(style)));
}

QStringList wrapText(const FontStyle& style, int width, const QString& text)
{
    const QFontMetricsF& fm = metrics(style);
    const auto fits = [&](const QString& s) { return fm.horizontalAdvance(s) <= width; };
    QStringList lines;
    // Empty parts are kept here, so a blank line or an empty text still gives one empty line; runs
    // of blanks between words shrink to one.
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
                // Each pass takes at least one character, so the loop ends even when the box is
                // narrower than a letter.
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
