#include "platform/text/DisplayFormat.h"

#include "platform/text/NumberFormat.h"

namespace text {

namespace {

bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
}

// `number` gives the value's digits for a count of decimals and grouping.
template <typename Digits> QString formatSection(const QString& section, Digits number)
{
    int first = -1;
    int last = -1;
    for (int i = 0; i < section.size(); ++i) {
        if (isPlaceholder(section[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return section;
    const QString placeholders = section.mid(first, last - first + 1);
    const bool grouping = placeholders.contains(QLatin1Char(','));
    const int point = int(placeholders.indexOf(QLatin1Char('.')));
    // Decimals up to the last "0" after the point are always shown, the "#"
    // after it only when not zero.
    int decimals = 0;
    int required = 0;
    int integerZeros = 0;
    for (int i = 0; i < placeholders.size(); ++i) {
        const QChar c = placeholders[i];
        const bool digit = c == QLatin1Char('0') || c == QLatin1Char('#');
        if (point >= 0 && i > point && digit) {
            ++decimals;
            if (c == QLatin1Char('0'))
                required = decimals;
        } else if (c == QLatin1Char('0')) {
            ++integerZeros;
        }
    }
    const int optional = decimals - required;
    QString digits = number(decimals, grouping);
    // Optional decimals that are zero are not shown.
    for (int k = 0; k < optional && digits.endsWith(QLatin1Char('0')); ++k)
        digits.chop(1);
    if (digits.endsWith(QLatin1Char('.')))
        digits.chop(1);
    if (integerZeros == 0 && (digits == QLatin1String("0") || digits.startsWith(QLatin1String("0."))))
        digits.remove(0, 1);
    return section.left(first) + digits + section.mid(last + 1);
}

template <typename Number> QString formatSigned(Number value, const QString& format)
{
    const auto digits = [](Number v) {
        return [v](int decimals, bool grouping) { return text::formatNumber(v, decimals, grouping); };
    };
    const int separator = int(format.indexOf(QLatin1Char(';')));
    if (separator < 0 || !(value < Number()))
        return formatSection(separator < 0 ? format : format.left(separator), digits(value));
    const QString negative = format.mid(separator + 1);
    return formatSection(negative.isEmpty() ? format.left(separator) : negative, digits(-value));
}

} // namespace

QString formatDisplay(db::Fixed value, const QString& format)
{
    return formatSigned(value, format);
}

QString formatDisplay(double value, const QString& format)
{
    return formatSigned(value, format);
}

QString formatDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    // Written by hand: listings format millions of dates, and the calendar's
    // own formatter reads its pattern each time.
    const auto digit = [](int n) { return QChar(char16_t(u'0' + n)); };
    const QChar text[10] = {digit(day / 10),    digit(day % 10),        u'/',
                            digit(month / 10),  digit(month % 10),      u'/',
                            digit(year / 1000), digit(year / 100 % 10), digit(year / 10 % 10),
                            digit(year % 10)};
    return QString(text, 10);
}

} // namespace text
