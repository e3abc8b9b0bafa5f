#include "platform/text/Windows1252.h"

#include <QList>

namespace text {

namespace {

// 0x80 to 0x9F, the only bytes that differ from Latin-1. The five bytes the
// code page leaves unassigned stand for the C1 control of the same number.
constexpr char16_t highRow[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char encode(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i) {
        if (highRow[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

QString composed(QStringView text)
{
    return text.toString().normalized(QString::NormalizationForm_C);
}

// The end of the character that starts at i: a surrogate pair is one.
qsizetype nextCharacter(const QString& s, qsizetype i)
{
    return s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate() ? i + 2 : i + 1;
}

} // namespace

QByteArray toWindows1252(QStringView text)
{
    // Composed form first, so that "e" + combining acute is the single byte of "é".
    const QString c = composed(text);
    QByteArray out;
    out.reserve(c.size());
    for (char32_t u : c.toUcs4())
        out.append(encode(u));
    return out;
}

qsizetype fileWidth(QStringView text)
{
    const QString c = composed(text);
    qsizetype n = 0;
    for (qsizetype i = 0; i < c.size(); i = nextCharacter(c, i))
        ++n;
    return n;
}

QString fitToWidth(QStringView text, int width)
{
    if (width <= 0)
        return QString();
    const QString c = composed(text);
    qsizetype i = 0;
    int n = 0;
    for (; n < width && i < c.size(); ++n)
        i = nextCharacter(c, i);
    return c.left(i) + QString(width - n, QLatin1Char(' '));
}

QString fromWindows1252(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        out.append(u >= 0x80 && u < 0xA0 ? QChar(highRow[u - 0x80]) : QChar(u));
    }
    return out;
}

} // namespace text
