#pragma once

#include "controls/ValueEdit.h"
#include "platform/db/Fixed.h"

// The amount entry (money, kilometres, tread depths): a typed "." or ","
// becomes the decimal point ".", and only "-", ".", digits and Backspace can be
// typed. Leaving the field reads the text into Value (negative when it holds a
// "-" or a "(") and shows Value in DisplayFormat (see text::formatDisplay,
// ",0.00;(,0.00)" by default); a text that is no number sounds the beep and
// keeps the previous Value.
class TCurrencyEdit : public controls::ValueEdit<db::Fixed>
{
    Q_OBJECT
public:
    explicit TCurrencyEdit(QWidget* parent = nullptr);

protected:
    QChar filterKey(QChar key) const override;
    std::optional<db::Fixed> parse(const QString& text) const override;
    QString formatted() const override;
};

// An amount field of a form: named, showing its value in `format`; a
// maxLength of 0 or more limits what can be typed.
TCurrencyEdit* amountEdit(QWidget* parent, const QString& name, const QString& format, int maxLength = -1);
