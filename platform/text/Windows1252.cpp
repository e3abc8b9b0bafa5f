#include "platform/text/Windows1252.h"

#include <QList>
#include <algorithm>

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

// Below U+0300 no character changes under composition or combines with the
// one before it: the texts of a report, nearly always, need no composed copy.
bool alreadyComposed(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x300)
            return false;
    }
    return true;
}

// The end of the character that starts at i: a surrogate pair is one.
qsizetype nextCharacter(const QString& s, qsizetype i)
{
    return s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate() ? i + 2 : i + 1;
}

} // namespace

void appendWindows1252(QByteArray& out, QStringView text)
{
    const qsizetype start = out.size();
    // One pass for the usual text, all below U+0300: Latin-1 as it stands,
    // the few others through the code page's high row.
    out.resize(start + text.size());
    char* bytes = out.data() + start;
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    for (; p < end; ++p) {
        const char16_t u = *p;
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            *bytes++ = char(u);
        else if (u < 0x300)
            *bytes++ = encode(u);
        else
            break;
    }
    if (p == end)
        return;
    out.resize(start);
    // Composed form first, so that "e" + combining acute is the single byte of "é".
    const QString c = composed(text);
    out.reserve(start + c.size());
    for (char32_t u : c.toUcs4())
        out.append(encode(u));
}

QByteArray toWindows1252(QStringView text)
{
    QByteArray out;
    appendWindows1252(out, text);
    return out;
}

qsizetype fileWidth(QStringView text)
{
    if (alreadyComposed(text))
        return text.size();
    const QString c = composed(text);
    qsizetype n = 0;
    for (qsizetype i = 0; i < c.size(); i = nextCharacter(c, i))
        ++n;
    return n;
}

void appendFitted(QString& out, QStringView text, int width)
{
    if (width <= 0)
        return;
    if (alreadyComposed(text)) {
        const qsizetype kept = std::min<qsizetype>(width, text.size());
        out.append(text.left(kept));
        out.resize(out.size() + width - kept, u' ');
        return;
    }
    const QString c = composed(text);
    qsizetype i = 0;
    int n = 0;
    for (; n < width && i < c.size(); ++n)
        i = nextCharacter(c, i);
    out.append(QStringView(c).left(i));
    out.resize(out.size() + width - n, u' ');
}

QString fitToWidth(QStringView text, int width)
{
    QString out;
    out.reserve(std::max(width, 0));
    appendFitted(out, text, width);
    return out;
}

QString zeroFilled(QStringView text, int width)
{
    QString s = text.toString();
    s.remove(QLatin1Char(' '));
    const qsizetype kept = fileWidth(s);
    if (kept < width)
        s.prepend(QString(width - kept, QLatin1Char('0')));
    return s;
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
