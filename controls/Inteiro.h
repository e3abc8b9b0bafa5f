#pragma once

#include "controls/ValueEdit.h"

// The integer entry: only "-", digits and Backspace can be typed. Leaving the
// field reads the text as a 32-bit integer into Value and shows it as plain
// digits; a text that is no integer sounds the beep and keeps the previous
// Value. DisplayFormat ("0") is kept with the control only.
class TIntEdit : public controls::ValueEdit<int>
{
    Q_OBJECT
public:
    explicit TIntEdit(QWidget* parent = nullptr);

protected:
    QChar filterKey(QChar key) const override;
    std::optional<int> parse(const QString& text) const override;
    QString formatted() const override;
};
