/*
 * Supplies the amount entry's side of ValueEdit: the key filter, the reading of text into a
 * db::Fixed and the formatting of the value back into text.
 */
#include "controls/CurrencyEdit.h"

#include "platform/text/DisplayFormat.h"

TCurrencyEdit::TCurrencyEdit(QWidget* parent)
    : controls::ValueEdit<db::Fixed>(parent, QStringLiteral(",0.00;(,0.00)"))
{
    // Virtual calls reach this class's overrides only from here on, not in the base constructor.
    showValue();
}

QChar TCurrencyEdit::filterKey(QChar key) const
{
    if (key == QLatin1Char(','))
        key = QLatin1Char('.');
    return isDigit(key) || key == QLatin1Char('-') || key == QLatin1Char('.') ? key : QChar();
}

std::optional<db::Fixed> TCurrencyEdit::parse(const QString& text) const
{
    // The sign is read from the whole text because the loop below drops it: "(1,234.50)" leaves
    // the digits "1234.50" and gives -1234.50.
    const bool negative = text.contains(QLatin1Char('-')) || text.contains(QLatin1Char('('));
    QString digits;
    for (const QChar c : text) {
        if (isDigit(c) || c == QLatin1Char('.'))
            digits += c;
    }
    bool ok = false;
    const db::Fixed n = db::Fixed::parse(digits, &ok);
    if (!ok)
        return std::nullopt;
    return negative ? -n : n;
}

QString TCurrencyEdit::formatted() const
{
    return text::formatDisplay(value(), displayFormat());
}

TCurrencyEdit* amountEdit(QWidget* parent, const QString& name, const QString& format, int maxLength)
{
    auto* e = new TCurrencyEdit(parent);
    e->setObjectName(name);
    e->setDisplayFormat(format);
    if (maxLength >= 0)
        e->setMaxLength(maxLength);
    return e;
}
