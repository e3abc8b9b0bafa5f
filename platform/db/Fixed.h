#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

namespace db {

// Fixed-point amount with four decimal places (money and kilometres). Every sum,
// total and comparison of those values goes through this type, never double.
class Fixed
{
public:
    static constexpr int64_t Scale = 10000;

    constexpr Fixed() = default;
    static constexpr Fixed fromScaled(int64_t raw)
    {
        Fixed f;
        f.m_raw = raw;
        return f;
    }
    static constexpr Fixed fromInt(int64_t units) { return fromScaled(units * Scale); }
    // Rounds half away from zero on the decimal value the double stands for
    // (1.00005 is taken as written, not as its binary neighbour).
    static Fixed fromDouble(double value);
    // Accepts "-1234.5", "1,234.5678" (grouping commas are ignored), "  12 ";
    // more than four decimals are rounded half away from zero. Sets *ok.
    static Fixed parse(QStringView text, bool* ok = nullptr);
    static Fixed parse(const QString& text, bool* ok = nullptr) { return parse(QStringView(text), ok); }
    // NULL and anything that is not a number read as zero.
    static Fixed fromVariant(const QVariant& value);

    // The value times Scale.
    constexpr int64_t scaled() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    // Plain text with exactly four decimals, "." as separator: "-12.3400".
    QString toString() const;
    bool isZero() const { return m_raw == 0; }

    Fixed operator+(Fixed o) const { return fromScaled(m_raw + o.m_raw); }
    Fixed operator-(Fixed o) const { return fromScaled(m_raw - o.m_raw); }
    Fixed operator-() const { return fromScaled(-m_raw); }
    Fixed& operator+=(Fixed o)
    {
        m_raw += o.m_raw;
        return *this;
    }
    Fixed& operator-=(Fixed o)
    {
        m_raw -= o.m_raw;
        return *this;
    }
    // Products and quotients round half away from zero to four places.
    Fixed operator*(Fixed o) const;
    // Division by zero gives zero: averages of empty groups print as 0.
    Fixed operator/(Fixed o) const;
    auto operator<=>(const Fixed&) const = default;

private:
    int64_t m_raw = 0;
};

} // namespace db

Q_DECLARE_METATYPE(db::Fixed)
