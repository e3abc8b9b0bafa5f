/*
 * Supplies the integer entry's key filter, its reading of text into an int and its plain display.
 */
#include "controls/Inteiro.h"

TIntEdit::TIntEdit(QWidget* parent) : controls::ValueEdit<int>(parent, QStringLiteral("0"))
{
    showValue();
}

QChar TIntEdit::filterKey(QChar key) const
{
    return isDigit(key) || key == QLatin1Char('-') ? key : QChar();
}

std::optional<int> TIntEdit::parse(const QString& text) const
{
    // Of the text only "-", "." and digits count, read as one integer.
    QString digits;
    for (const QChar c : text) {
        if (isDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('.'))
            digits += c;
    }
    bool ok = false;
    // The point is kept so that "1.5" fails instead of being read as 15; a number beyond the int
    // range fails too.
    const int n = digits.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString TIntEdit::formatted() const
{
    return QString::number(value());
}
