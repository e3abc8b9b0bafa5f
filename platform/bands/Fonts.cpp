#include "platform/bands/Fonts.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace bands {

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

const QChar cutMark(0x2026); // "…"

// The measures of one report font. Shaping a text is slow and a long report
// measures millions of them, so the advance of each character and the
// kerning of each pair of characters are taken from the shaper once and
// added up after: the shaper positions this font's Latin texts pair by pair,
// so the sum is the width it gives, to its 1/64 unit. A text with a
// character outside the table, or a pair the font draws as one glyph (the
// "fi" ligature), is measured by the shaper itself.
class Measure
{
public:
    explicit Measure(const FontStyle& style) : m_font(reportFont(style)), m_metrics(m_font, &pageUnitDevice())
    {
        // The advances are few and all needed soon; the pairs are many and
        // measured as they come.
        m_advance.fill(0);
        for (int slot = 0; slot < tableSize; ++slot) {
            if (slot == 0x7F || slotOf(QChar(char16_t(slot))) == slot)
                m_advance[size_t(slot)] = units(m_metrics.horizontalAdvance(QString(charOf(slot))));
        }
        m_kerning.assign(tableSize * tableSize, unknown);
        m_step.assign((tableSize + 1) * tableSize, unknown);
    }

    const QFontMetricsF& metrics() const { return m_metrics; }

    double width(QStringView text)
    {
        qint64 units = 0;
        if (added(text, units))
            return double(units) / 64;
        return shaped(text);
    }

    // The longest start of text that is at most `width` wide with `mark`
    // after it: its length, or -1 when not even the mark fits.
    qsizetype fitting(QStringView text, double width, QStringView mark)
    {
        const int markSlot = mark.size() == 1 ? slotOf(mark.front()) : -1;
        if (!mark.isEmpty() && markSlot < 0)
            return fittingShaped(text, width, mark, -1);
        const qint64 markUnits = markSlot < 0 ? 0 : advance(markSlot);
        // Each start's width as its characters come, while the table can
        // tell it; the longer starts by the shaper.
        qsizetype best = -1;
        qint64 units = 0;
        int previous = -1;
        for (qsizetype n = 0;; ++n) {
            qint64 shown = units;
            if (markSlot >= 0) {
                const qint32 k = previous < 0 ? 0 : kerning(previous, markSlot);
                if (k == ligature)
                    return std::max(best, fittingShaped(text, width, mark, n - 1));
                shown += k + markUnits;
            }
            if (double(shown) / 64 <= width)
                best = n;
            if (n == text.size())
                return best;
            const int slot = slotOf(text[n]);
            const qint32 k = slot < 0 || previous < 0 ? 0 : kerning(previous, slot);
            if (slot < 0 || k == ligature)
                return std::max(best, fittingShaped(text, width, mark, n));
            units += advance(slot) + k;
            previous = slot;
        }
    }

    // Whether the text fits `width` whole, by the table: Whole, or Cut with
    // `kept` the longest start but the last character that fits with the
    // mark after it (-1 when not even the mark does), as fitting() finds it;
    // Unknown where the table cannot tell (a character outside it, a pair
    // drawn as one glyph, a text longer than the starts kept here).
    enum class Fit
    {
        Whole,
        Cut,
        Unknown
    };
    Fit fitOrCut(QStringView text, double width, qsizetype& kept)
    {
        // The widths of the text's starts, kept as they are added up, give
        // the cut from the end back without going through the text again.
        constexpr qsizetype longest = 256;
        if (text.size() > longest)
            return Fit::Unknown;
        std::array<qint64, longest> starts;
        std::array<std::uint8_t, longest> places; // the table places of its characters
        qint64 total = 0;
        size_t row = tableSize;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const int slot = slotOf(text[i]);
            if (slot < 0)
                return Fit::Unknown;
            qint32 step = m_step[row * tableSize + size_t(slot)];
            if (step == unknown)
                step = measureStep(row, slot);
            if (step == ligature)
                return Fit::Unknown;
            starts[size_t(i)] = total;
            places[size_t(i)] = std::uint8_t(slot);
            total += step;
            row = size_t(slot);
        }
        if (double(total) / 64 <= width)
            return Fit::Whole;
        const int markSlot = slotOf(cutMark);
        const qint64 markUnits = advance(markSlot);
        for (qsizetype n = text.size() - 1; n >= 0; --n) {
            const qint32 k = n == 0 ? 0 : kerning(places[size_t(n - 1)], markSlot);
            if (k == ligature)
                return Fit::Unknown;
            if (double(starts[size_t(n)] + k + markUnits) / 64 <= width) {
                kept = n;
                return Fit::Cut;
            }
        }
        kept = -1;
        return Fit::Cut;
    }

private:
    static constexpr int tableSize = 256;
    static constexpr qint32 unknown = std::numeric_limits<qint32>::min();
    static constexpr qint32 ligature = unknown + 1;

    // The table's place of a character: Latin-1 less its controls and the
    // soft hyphen (which the shaper hides), and the cut mark in the place
    // of DEL.
    static int slotOf(QChar c)
    {
        const char16_t u = c.unicode();
        if ((u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u < 0x100 && u != 0xAD))
            return u;
        return u == cutMark.unicode() ? 0x7F : -1;
    }
    static QChar charOf(int slot) { return slot == 0x7F ? cutMark : QChar(char16_t(slot)); }

    static qint32 units(double width) { return qint32(std::llround(width * 64)); }

    qint32 advance(int slot) const { return m_advance[size_t(slot)]; }

    qint32 kerning(int first, int second)
    {
        const qint32 k = m_kerning[size_t(first) * tableSize + size_t(second)];
        return k != unknown ? k : measureKerning(first, second);
    }

    Q_NEVER_INLINE qint32 measureKerning(int first, int second)
    {
        const QString pair = QString(charOf(first)) + charOf(second);
        const qint32 k = glyphs(pair) == 2
                             ? units(m_metrics.horizontalAdvance(pair)) - advance(first) - advance(second)
                             : ligature;
        m_kerning[size_t(first) * tableSize + size_t(second)] = k;
        return k;
    }

    int glyphs(const QString& text) const
    {
        QTextLayout layout(text, m_font, &const_cast<QImage&>(pageUnitDevice()));
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        int count = 0;
        for (const QGlyphRun& run : line.glyphRuns())
            count += int(run.glyphIndexes().size());
        return count;
    }

    // What a character adds after the one in `row` (tableSize: after none):
    // its advance and the pair's kerning, or `ligature`.
    Q_NEVER_INLINE qint32 measureStep(size_t row, int slot)
    {
        qint32 step = advance(slot);
        if (row < tableSize) {
            const qint32 k = kerning(int(row), slot);
            step = k == ligature ? ligature : step + k;
        }
        m_step[row * tableSize + size_t(slot)] = step;
        return step;
    }

    // The width of a text by the table, one look-up a character (every text
    // of a long report comes here).
    bool added(QStringView text, qint64& total)
    {
        total = 0;
        size_t row = tableSize;
        for (QChar c : text) {
            const int slot = slotOf(c);
            if (slot < 0)
                return false;
            qint32 step = m_step[row * tableSize + size_t(slot)];
            if (step == unknown)
                step = measureStep(row, slot);
            if (step == ligature)
                return false;
            total += step;
            row = size_t(slot);
        }
        return true;
    }

    double shaped(QStringView text)
    {
        // Texts the table cannot add up are few and come again: kept whole.
        const QString key = text.toString();
        const auto it = m_shaped.constFind(key);
        if (it != m_shaped.constEnd())
            return *it;
        if (m_shaped.size() >= 4096)
            m_shaped.clear();
        const double w = m_metrics.horizontalAdvance(key);
        m_shaped.insert(key, w);
        return w;
    }

    // The longest start longer than `shorter` characters that fits with the
    // mark after it, looked for from the whole text down; -1 when none does.
    qsizetype fittingShaped(QStringView text, double width, QStringView mark, qsizetype shorter)
    {
        for (qsizetype n = text.size(); n > shorter; --n) {
            if (this->width(text.left(n).toString().append(mark)) <= width)
                return n;
        }
        return -1;
    }

    QFont m_font;
    QFontMetricsF m_metrics;
    std::array<qint32, tableSize> m_advance;
    std::vector<qint32> m_kerning;
    std::vector<qint32> m_step; // advance plus kerning, by previous and next character
    QHash<QString, double> m_shaped;
};

Measure& measure(const FontStyle& style)
{
    // A handful of fonts per program; measuring is hot in long reports.
    static std::vector<std::pair<FontStyle, std::unique_ptr<Measure>>> cache;
    // The texts of a band mostly share one font.
    static FontStyle lastStyle;
    static Measure* last = nullptr;
    if (last && lastStyle == style)
        return *last;
    const auto it = std::find_if(cache.begin(), cache.end(), [&](const auto& f) { return f.first == style; });
    if (it != cache.end()) {
        last = it->second.get();
    } else {
        cache.emplace_back(style, std::make_unique<Measure>(style));
        last = cache.back().second.get();
    }
    lastStyle = style;
    return *last;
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
    return measure(style).metrics().height();
}

double textWidth(const FontStyle& style, QStringView text)
{
    return measure(style).width(text);
}

int lineStep(const FontStyle& style)
{
    return int(std::ceil(lineHeight(style)));
}

qsizetype fittingLength(const FontStyle& style, double width, QStringView text)
{
    return std::max<qsizetype>(0, measure(style).fitting(text, width, {}));
}

Cut fitCut(const FontStyle& style, double width, QStringView text)
{
    Measure& m = measure(style);
    if (text.isEmpty())
        return {0, false};
    qsizetype n = -1;
    switch (m.fitOrCut(text, width, n)) {
    case Measure::Fit::Whole:
        return {text.size(), false};
    case Measure::Fit::Cut:
        break;
    case Measure::Fit::Unknown:
        if (m.width(text) <= width)
            return {text.size(), false};
        n = m.fitting(text.first(text.size() - 1), width, QStringView(&cutMark, 1));
        break;
    }
    if (n < 0) // not even the mark fits: what fits of the text
        return {fittingLength(style, width, text), false};
    // Blanks before the mark would only part it from the text.
    qsizetype end = n;
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return {end, true};
}

QChar cutMarkChar()
{
    return cutMark;
}

QString fitText(const FontStyle& style, double width, const QString& text)
{
    const Cut cut = fitCut(style, width, text);
    if (cut.kept == text.size())
        return text;
    return cut.mark ? text.left(cut.kept) + cutMark : text.left(cut.kept);
}

QStringList wrapText(const FontStyle& style, int width, const QString& text)
{
    Measure& m = measure(style);
    const auto fits = [&](const QString& s) { return m.width(s) <= width; };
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

} // namespace bands
