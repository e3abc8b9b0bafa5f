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

} // namespace

QString shortestDecimal(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString formatNumber(double value, int decimals, bool grouping)
{
    return formatDecimalText(shortestDecimal(value), decimals, grouping);
}

QString formatNumber(db::Fixed value, int decimals, bool grouping)
{
    return formatDecimalText(value.toString(), decimals, grouping);
}

} // namespace text
