#pragma once

// The field factories the forms build their code, fire-number, date and
// masked fields from, so that a field of a kind is made one way everywhere.

#include <QString>

class QWidget;
class TDataEdit;
class TTextEdit;

namespace ui {
class MaskEdit;
}

namespace controls {

// How wide a code field is: as wide as its code, or as wide as the grid
// cell it is put in (the movement forms line their lookup buttons up so).
enum class CodeWidth
{
    FitsCode,
    FillsCell,
};

// A code field of `length` characters: Tag 0 takes digits only, 1 any
// character; either is zero-filled to its length when left.
TTextEdit* codeEdit(QWidget* parent, const char* name, int length, int tag,
                    CodeWidth width = CodeWidth::FitsCode);
// A fire-number field of a movement form: any character, zero-filled to 7
// when left.
TTextEdit* tyreEdit(QWidget* parent, const char* name);
// A date field; blankStays keeps it blank when left blank (otherwise today).
TDataEdit* dateEdit(QWidget* parent, const char* name, bool blankStays);
// A field of at most `length` characters under an edit mask.
ui::MaskEdit* maskedEdit(QWidget* parent, const char* name, int length, const QString& mask);
// Sets the mask unless the field has it already: setting it again would
// empty a field the user has filled.
void applyMask(ui::MaskEdit* edit, const QString& mask);

} // namespace controls
