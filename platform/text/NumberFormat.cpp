#include "platform/text/NumberFormat.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace text {

namespace {

// Rounds a plain decimal text ("-1234.5678", no exponent) to `decimals` places,
// half away from zero, and formats it.
QString formatDecimalText(QString s, int decimals, bool grouping)
{
    bool negative = false;
    if (s.startsWith(QLatin1Char('-'))) {
        negative = true;
        s.remove(0, 1);
    }
    const int dot = int(s.indexOf(QLatin1Char('.')));
    QString whole = dot < 0 ? s : s.left(dot);
    QString frac = dot < 0 ? QString() : s.mid(dot + 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    const bool roundUp = frac.size() > decimals && frac[decimals].digitValue() >= 5;
    frac = frac.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    QString digits = whole + frac;
    if (roundUp) {
        int i = int(digits.size()) - 1;
        while (i >= 0) {
            if (digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
                --i;
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
    }
    whole = digits.left(digits.size() - decimals);
    frac = digits.right(decimals);
    while (whole.size() > 1 && whole[0] == QLatin1Char('0'))
        whole.remove(0, 1);
    if (grouping) {
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    }
    QString out = decimals > 0 ? whole + QLatin1Char('.') + frac : whole;
    // A plain scan: this runs for every number of a long listing.
    const bool zero =
        std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == QLatin1Char('0'); });
    return negative && !zero ? QLatin1Char('-') + out : out;
}

constexpr int64_t powersOfTen[] = {1, 10, 100, 1000, 10000};

// The same text as formatDecimalText(value.toString(), ...) in integer
// arithmetic, for up to four decimals: the listings format millions of numbers.
// Written backwards from `end`; returns where it starts.
char* writeFixed(char* end, db::Fixed value, int decimals, bool grouping)
{
    const int64_t raw = value.scaled();
    const uint64_t magnitude = raw < 0 ? uint64_t(-(raw + 1)) + 1 : uint64_t(raw);
    const uint64_t step = uint64_t(powersOfTen[4 - decimals]);
    // Half away from zero on the digit after the last one kept.
    const uint64_t rounded = magnitude / step + (magnitude % step >= step / 2 && step > 1 ? 1 : 0);
    const uint64_t scale = uint64_t(powersOfTen[decimals]);
    uint64_t whole = rounded / scale;
    uint64_t frac = rounded % scale;
    char* p = end;
    for (int i = 0; i < decimals; ++i, frac /= 10)
        *--p = char('0' + frac % 10);
    if (decimals > 0)
        *--p = '.';
    int digits = 0;
    do {
        if (grouping && digits > 0 && digits % 3 == 0)
            *--p = ',';
        *--p = char('0' + whole % 10);
        whole /= 10;
        ++digits;
    } while (whole > 0);
    if (raw < 0 && rounded > 0)
        *--p = '-';
    return p;
}

constexpr int fixedTextSize = 40; // the longest text of writeFixed and more

QString formatFixed(db::Fixed value, int decimals, bool grouping)
{
    char buffer[fixedTextSize];
    char* end = buffer + sizeof buffer;
    const char* p = writeFixed(end, value, decimals, grouping);
    return QString::fromLatin1(p, end - p);
}

} // namespace

QString shortestDecimal(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString formatNumber(double value, int decimals, bool grouping)
{
    // Below 1e11 a double that is a number of four decimals or fewer has that
    // number as its shortest text (see Fixed::fromDouble), so it formats as
    // the fixed-point value; the rest take the text.
    if (decimals >= 0 && decimals <= 4 && std::abs(value) < 1e11) {
        const double scaled = std::nearbyint(value * double(db::Fixed::Scale));
        if (scaled / double(db::Fixed::Scale) == value)
            return formatFixed(db::Fixed::fromScaled(int64_t(scaled)), decimals, grouping);
    }
    return formatDecimalText(shortestDecimal(value), decimals, grouping);
}

void appendNumber(QString& out, double value, int decimals, bool grouping, int width)
{
    // The same test as formatNumber(double, ...): a value that is a number of
    // four decimals or fewer is written as that fixed-point number.
    if (decimals >= 0 && decimals <= 4 && std::abs(value) < 1e11) {
        const double scaled = std::nearbyint(value * double(db::Fixed::Scale));
        if (scaled / double(db::Fixed::Scale) == value) {
            appendNumber(out, db::Fixed::fromScaled(int64_t(scaled)), decimals, grouping, width);
            return;
        }
    }
    out += formatDecimalText(shortestDecimal(value), decimals, grouping).rightJustified(width, QLatin1Char(' '));
}

void appendNumber(QString& out, db::Fixed value, int decimals, bool grouping, int width)
{
    if (decimals < 0 || decimals > 4) {
        out += formatNumber(value, decimals, grouping).rightJustified(width, QLatin1Char(' '));
        return;
    }
    char buffer[fixedTextSize];
    char* end = buffer + sizeof buffer;
    const char* p = writeFixed(end, value, decimals, grouping);
    const qsizetype n = end - p;
    if (n < width)
        out.resize(out.size() + width - n, u' ');
    out += QLatin1StringView(p, n);
}

QString formatNumber(db::Fixed value, int decimals, bool grouping)
{
    if (decimals >= 0 && decimals <= 4)
        return formatFixed(value, decimals, grouping);
    return formatDecimalText(value.toString(), decimals, grouping);
}

} // namespace text
