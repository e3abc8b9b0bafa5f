#pragma once

#include "platform/db/Fixed.h"

#include <QDate>
#include <QString>

namespace text {

// Formats a number with a display format of the forms: a section for positive
// values and zero, optionally ";" and a section for negatives, which shows the
// value without its sign (",0.00;(,0.00)" gives 1,234.50 and (1,234.50)).
// In a section "0" is a digit always shown, "#" a digit shown when needed,
// "." the decimal point, a "," anywhere groups thousands with ","; any other
// character is shown where it stands, before or after the number. The value is
// rounded half away from zero to the decimals of the section.
QString formatDisplay(db::Fixed value, const QString& format);
// The same for a value computed in floating point (a ratio, an average), rounded
// on its shortest decimal text, so that more than four decimals can be shown.
QString formatDisplay(double value, const QString& format);

// A display format read once, for the many values a column of a listing
// shows with it; format() gives what formatDisplay gives.
class DisplayFormat
{
public:
    DisplayFormat() = default;
    explicit DisplayFormat(const QString& format);

    QString format(db::Fixed value) const;
    QString format(double value) const;

private:
    // One section: the text before and after its placeholders and what they ask.
    struct Section
    {
        bool placeholders = false; // without any, the section is shown as it stands
        QString before;
        QString after;
        bool grouping = false;
        int decimals = 0;
        int optional = 0;          // decimals shown only when not zero
        bool integerDigit = false; // a "0" before the point
    };
    static Section parse(const QString& section);
    static QString shown(const Section& section, QString digits);
    template <typename Number> QString formatSigned(Number value) const;

    Section m_positive;
    Section m_negative;    // the positive one, when the format has no section for negatives
    bool m_signed = false; // a ";" parts the sections
};

// A date as the program shows it, "dd/mm/yyyy"; an invalid date is empty.
QString formatDate(const QDate& date);
// The same appended to a line being built.
void appendDate(QString& line, const QDate& date);
// The same blank-filled or cut to width characters, as fitToWidth(formatDate(date), width).
void appendDate(QString& line, const QDate& date, int width);

} // namespace text
