#include "controls/Inteiro.h"

#include "platform/ui/Dialogs.h"

TIntEdit::TIntEdit(QWidget* parent) : controls::EntryEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    showValue();
}

void TIntEdit::showValue()
{
    setText(QString::number(m_value));
}

void TIntEdit::setValue(int value)
{
    if (value == m_value)
        return;
    m_value = value;
    showValue();
}

void TIntEdit::setDisplayFormat(const QString& format)
{
    if (format == m_displayFormat)
        return;
    m_displayFormat = format;
    showValue();
}

QChar TIntEdit::filterKey(QChar key) const
{
    return isDigit(key) || key == QLatin1Char('-') ? key : QChar();
}

bool TIntEdit::normalise()
{
    QString digits;
    for (const QChar c : text()) {
        if (isDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('.'))
            digits += c;
    }
    bool ok = false;
    const int parsed = digits.toInt(&ok);
    if (ok)
        m_value = parsed;
    else
        ui::beep();
    showValue();
    return true;
}
