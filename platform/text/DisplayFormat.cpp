/*
 * Turns numbers into display text by a format pattern, and dates into dd/mm/yyyy. The constructor
 * splits the pattern at the first ";" and parse() reduces each section to its surrounding text and
 * digit rules. Formatting then picks a section by the sign of the value, lets formatNumber() round
 * and group, and has shown() trim the digits and put the text around them. The date functions
 * build on one appendDate(), which writes straight into the caller's line.
 */
#include "platform/text/DisplayFormat.h"

#include "platform/text/NumberFormat.h"
#include "platform/text/Windows1252.h"

#include <algorithm>

namespace text {

namespace {

bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
}

} // namespace

DisplayFormat::Section DisplayFormat::parse(const QString& section)
{
    Section s;
    int first = -1;
    int last = -1;
    for (int i = 0; i < section.size(); ++i) {
        if (isPlaceholder(section[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // Without a placeholder the whole section is literal text, and formatSigned() returns it
    // without looking at the number.
    if (first < 0) {
        s.before = section;
        return s;
    }
    s.placeholders = true;
    s.before = section.left(first);
    s.after = section.mid(last + 1);
    const QStringView placeholders = QStringView(section).sliced(first, last - first + 1);
    s.grouping = placeholders.contains(QLatin1Char(','));
    const qsizetype point = placeholders.indexOf(QLatin1Char('.'));
    // Decimals up to the last "0" after the point are always shown, the "#"
    // after it only when not zero.
    int required = 0;
    // For "0.0#" decimals ends at 2 and required at 1, so optional is 1: 1.50 is shown as 1.5, but
    // 1.00 only shrinks to 1.0.
    for (qsizetype i = 0; i < placeholders.size(); ++i) {
        const QChar c = placeholders[i];
        const bool digit = c == QLatin1Char('0') || c == QLatin1Char('#');
        if (point >= 0 && i > point && digit) {
            ++s.decimals;
            if (c == QLatin1Char('0'))
                required = s.decimals;
        } else if (c == QLatin1Char('0')) {
            s.integerDigit = true;
        }
    }
    s.optional = s.decimals - required;
    return s;
}

DisplayFormat::DisplayFormat(const QString& format)
{
    const qsizetype separator = format.indexOf(QLatin1Char(';'));
    m_signed = separator >= 0;
    m_positive = parse(m_signed ? format.left(separator) : format);
    const QString negative = m_signed ? format.mid(separator + 1) : QString();
    m_negative = negative.isEmpty() ? m_positive : parse(negative);
}

QString DisplayFormat::shown(const Section& s, QString digits)
{
    // Optional decimals that are zero are not shown.
    for (int k = 0; k < s.optional && digits.endsWith(QLatin1Char('0')); ++k)
        digits.chop(1);
    // When all decimals were optional and zero the point is left alone at the end, as in "2.", and
    // goes too.
    if (digits.endsWith(QLatin1Char('.')))
        digits.chop(1);
    // formatNumber() writes at least one integer digit, so a section without "0" before the point
    // loses it here: "0.50" becomes ".50", and a plain "0" becomes empty.
    if (!s.integerDigit && (digits == QLatin1String("0") || digits.startsWith(QLatin1String("0."))))
        digits.remove(0, 1);
    if (s.before.isEmpty() && s.after.isEmpty())
        return digits;
    return s.before + digits + s.after;
}

template <typename Number> QString DisplayFormat::formatSigned(Number value) const
{
    // A section for negatives shows the value without its sign.
    const bool negative = m_signed && value < Number();
    // With a single section the value keeps its sign and formatNumber() writes the minus. With
    // two, the value is negated first, as the section's own text marks it as negative.
    const Section& s = negative ? m_negative : m_positive;
    if (!s.placeholders)
        return s.before;
    return shown(s, formatNumber(negative ? -value : value, s.decimals, s.grouping));
}

QString DisplayFormat::format(db::Fixed value) const
{
    return formatSigned(value);
}

QString DisplayFormat::format(double value) const
{
    return formatSigned(value);
}

QString formatDisplay(db::Fixed value, const QString& format)
{
    return DisplayFormat(format).format(value);
}

QString formatDisplay(double value, const QString& format)
{
    return DisplayFormat(format).format(value);
}

QString formatDate(const QDate& date)
{
    QString text;
    appendDate(text, date);
    return text;
}

void appendDate(QString& line, const QDate& date)
{
    if (!date.isValid())
        return;
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // The code below has room for exactly four year digits, and digit() needs a number from 0 to
    // 9.
    if (year < 1 || year > 9999) {
        line += date.toString(QStringLiteral("dd/MM/yyyy"));
        return;
    }
    // Written by hand: listings format millions of dates, and the calendar's
    // own formatter reads its pattern each time.
    const auto digit = [](int n) { return QChar(char16_t(u'0' + n)); };
    const QChar text[10] = {digit(day / 10),    digit(day % 10),        u'/',
                            digit(month / 10),  digit(month % 10),      u'/',
                            digit(year / 1000), digit(year / 100 % 10), digit(year / 10 % 10),
                            digit(year % 10)};
    line.append(text, 10);
}

void appendDate(QString& line, const QDate& date, int width)
{
    const qsizetype start = line.size();
    appendDate(line, date);
    const qsizetype written = line.size() - start;
    if (written == width)
        return;
    if (written < width) {
        // A ten-character date in a width of 12 gets two blanks. An invalid date wrote nothing and
        // becomes width blanks, which keeps the next column in place.
        line.resize(start + std::max(width, 0), u' ');
        return;
    }
    // Only a date outside the years 1 to 9999 writes something else.
    const QString shown = line.sliced(start);
    // A width under ten brings an ordinary date here as well. The text was copied out first, so it
    // can be taken off the line and appended again fitted.
    line.truncate(start);
    appendFitted(line, shown, width);
}

} // namespace text
