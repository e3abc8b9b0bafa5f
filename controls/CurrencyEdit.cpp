#include "controls/CurrencyEdit.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/DisplayFormat.h"

TCurrencyEdit::TCurrencyEdit(QWidget* parent) : controls::EntryEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    showValue();
}

void TCurrencyEdit::showValue()
{
    setText(ui::formatDisplay(m_value, m_displayFormat));
}

void TCurrencyEdit::setValue(db::Fixed value)
{
    if (value == m_value)
        return;
    m_value = value;
    showValue();
}

void TCurrencyEdit::setDisplayFormat(const QString& format)
{
    if (format == m_displayFormat)
        return;
    m_displayFormat = format;
    showValue();
}

QChar TCurrencyEdit::filterKey(QChar key) const
{
    if (key == QLatin1Char(','))
        key = QLatin1Char('.');
    return isDigit(key) || key == QLatin1Char('-') || key == QLatin1Char('.') ? key : QChar();
}

bool TCurrencyEdit::normalise()
{
    const QString shown = text();
    const bool negative = shown.contains(QLatin1Char('-')) || shown.contains(QLatin1Char('('));
    QString digits;
    for (const QChar c : shown) {
        if (isDigit(c) || c == QLatin1Char('.'))
            digits += c;
    }
    bool ok = false;
    const db::Fixed parsed = db::Fixed::parse(digits, &ok);
    if (ok)
        m_value = negative ? -parsed : parsed;
    else
        ui::beep();
    showValue();
    return true;
}
