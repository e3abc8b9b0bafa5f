#pragma once

#include "controls/EntryEdit.h"

// The code and text entry of the forms. With Tag 0 only digits can be typed,
// with any other Tag every character. Leaving the field trims the text and,
// when it is not empty and MaxLength is set, fills it with zeros to MaxLength:
// on the left, or on the right when Tag is negative (7 becomes 007 in a field
// of three).
class TTextEdit : public controls::EntryEdit
{
    Q_OBJECT
public:
    explicit TTextEdit(QWidget* parent = nullptr);

protected:
    QChar filterKey(QChar key) const override;
    bool normalise() override;
};
