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

// A date as the program shows it, "dd/mm/yyyy"; an invalid date is empty.
QString formatDate(const QDate& date);

} // namespace text
