/*
 * Creates the forms' fields and sets the tag, length or mask that later steers how each one
 * behaves on exit.
 */
#include "controls/Fields.h"

#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/WindowBuilder.h"

namespace controls {

TTextEdit* codeEdit(QWidget* parent, const char* name, int length, int tag, CodeWidth width)
{
    auto* field = ui::namedEdit<TTextEdit>(parent, name, length);
    field->setTag(tag);
    if (width == CodeWidth::FitsCode)
        ui::fitToLength(field);
    return field;
}

TTextEdit* tyreEdit(QWidget* parent, const char* name)
{
    // Tag 1 lets letters in and, not being negative, pads on the left: "A12" becomes "0000A12".
    return codeEdit(parent, name, 7, 1, CodeWidth::FillsCell);
}

TDataEdit* dateEdit(QWidget* parent, const char* name, bool blankStays)
{
    auto* field = ui::named<TDataEdit>(parent, name);
    // TDataEdit::normalise puts today into a blank field only when the tag is 0, so 1 is what
    // keeps it blank.
    field->setTag(blankStays ? 1 : 0);
    return field;
}

ui::MaskEdit* maskedEdit(QWidget* parent, const char* name, int length, const QString& mask)
{
    auto* field = ui::namedEdit<ui::MaskEdit>(parent, name, length);
    applyMask(field, mask);
    return field;
}

void applyMask(ui::MaskEdit* edit, const QString& mask)
{
    if (edit->editMask() != mask)
        edit->setEditMask(mask);
}

} // namespace controls
