#pragma once

#include "platform/db/Fixed.h"

#include <QString>

namespace text {

// Formats a number the way every report and field of the program shows it:
// "," groups thousands (when grouping), "." is the decimal point, the value is
// rounded half away from zero on its decimal digits, at least one integer digit,
// "-" in front of negatives. Never depends on the system locale.
QString formatNumber(double value, int decimals, bool grouping);
QString formatNumber(db::Fixed value, int decimals, bool grouping);
// The same number appended to `out`, right-aligned in `width` characters
// (never cut), without a text of its own: for lines written by the million.
void appendNumber(QString& out, db::Fixed value, int decimals, bool grouping, int width);
// The same for a value computed in floating point, as formatNumber(double, ...)
// writes it.
void appendNumber(QString& out, double value, int decimals, bool grouping, int width);

// The shortest decimal text that reads back as the same double ("0.1", "1234.565").
QString shortestDecimal(double value);

} // namespace text
