#include "platform/db/Fixed.h"

#include <QLocale>
#include <cmath>

namespace db {

namespace {

int64_t roundedDiv(__int128 num, __int128 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0)
        r = -r;
    if (2 * r >= den)
        q += (num < 0) ? -1 : 1;
    return int64_t(q);
}

} // namespace

Fixed Fixed::fromDouble(double value)
{
    if (!std::isfinite(value))
        return Fixed();
    // The shortest decimal text that reads back as the same double is the value
    // the user or the database meant; round that text, not the binary.
    // Most values read from a database have four decimals or fewer: then the
    // nearest ten-thousandth reads back as the double, and below 1e11 no other
    // decimal of four places lies as close, so it is that text without writing it.
    if (std::abs(value) < 1e11) {
        const double scaled = std::nearbyint(value * double(Scale));
        if (scaled / double(Scale) == value)
            return fromScaled(int64_t(scaled));
    }
    return parse(QString::number(value, 'f', QLocale::FloatingPointShortest));
}

namespace {

// The value of a decimal digit (any script's, as QChar counts them), or -1.
int digitOf(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    return c.isDigit() ? c.digitValue() : -1;
}

} // namespace

// Read where the text lies, without a trimmed or comma-free copy: the
// servers hand every NUMERIC of a bulk read over as text.
Fixed Fixed::parse(QStringView input, bool* ok)
{
    const QStringView text = input.trimmed();
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Grouping commas are ignored wherever they stand.
    const auto skipCommas = [&] {
        while (i < n && text[i] == u',')
            ++i;
    };
    skipCommas();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    __int128 whole = 0;
    int digits = 0;
    for (skipCommas(); i < n && digitOf(text[i]) >= 0; ++i, ++digits, skipCommas())
        whole = whole * 10 + digitOf(text[i]);
    __int128 frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    if (i < n && text[i] == u'.') {
        ++i;
        for (skipCommas(); i < n && digitOf(text[i]) >= 0; ++i, ++digits, skipCommas()) {
            if (fracDigits < 4) {
                frac = frac * 10 + digitOf(text[i]);
                ++fracDigits;
            } else if (fracDigits == 4) {
                roundUp = digitOf(text[i]) >= 5;
                ++fracDigits;
            }
        }
    }
    const bool valid = digits > 0 && i == n && whole < (__int128(1) << 62) / Scale;
    if (ok)
        *ok = valid;
    if (!valid)
        return Fixed();
    for (int k = std::min(fracDigits, 4); k < 4; ++k)
        frac *= 10;
    __int128 raw = whole * Scale + frac + (roundUp ? 1 : 0);
    return fromScaled(int64_t(negative ? -raw : raw));
}

Fixed Fixed::fromVariant(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return Fixed();
    if (value.metaType() == QMetaType::fromType<Fixed>())
        return value.value<Fixed>();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return fromInt(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    default: {
        bool ok = false;
        Fixed f = parse(value.toString(), &ok);
        return ok ? f : Fixed();
    }
    }
}

QString Fixed::toString() const
{
    const uint64_t mag = m_raw < 0 ? uint64_t(-(m_raw + 1)) + 1 : uint64_t(m_raw);
    QString s = QString::number(mag / Scale) + QLatin1Char('.') +
                QString::number(mag % Scale).rightJustified(4, QLatin1Char('0'));
    return m_raw < 0 ? QLatin1Char('-') + s : s;
}

Fixed Fixed::operator*(Fixed o) const
{
    return fromScaled(roundedDiv(__int128(m_raw) * o.m_raw, Scale));
}

Fixed Fixed::operator/(Fixed o) const
{
    if (o.m_raw == 0)
        return Fixed();
    return fromScaled(roundedDiv(__int128(m_raw) * Scale, o.m_raw));
}

} // namespace db
