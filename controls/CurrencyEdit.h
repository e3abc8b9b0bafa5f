#pragma once

#include "controls/EntryEdit.h"
#include "platform/db/Fixed.h"

// The amount entry (money, kilometres, tread depths): a typed "." or ","
// becomes the decimal point ".", and only "-", ".", digits and Backspace can be
// typed. Leaving the field reads the text into Value (negative when it holds a
// "-" or a "(") and shows Value in DisplayFormat; a text that is no number
// sounds the beep and keeps the previous Value.
class TCurrencyEdit : public controls::EntryEdit
{
    Q_OBJECT
public:
    explicit TCurrencyEdit(QWidget* parent = nullptr);

    db::Fixed value() const { return m_value; }
    // A different number is stored and shown at once; the same does nothing.
    void setValue(db::Fixed value);
    // See ui::formatDisplay; ",0.00;(,0.00)" by default.
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& format);

protected:
    QChar filterKey(QChar key) const override;
    bool normalise() override;

private:
    void showValue();

    db::Fixed m_value;
    QString m_displayFormat = QStringLiteral(",0.00;(,0.00)");
};
