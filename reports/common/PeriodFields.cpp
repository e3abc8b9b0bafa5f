/*
 * Makes a named date field under the given parent and sets its Tag.
 */
#include "reports/common/PeriodFields.h"

#include "controls/Data.h"
#include "platform/ui/WindowBuilder.h"

namespace reports {

TDataEdit* periodField(QWidget* parent, const char* name, int tag)
{
    auto* field = ui::named<TDataEdit>(parent, name);
    field->setTag(tag);
    return field;
}

} // namespace reports
