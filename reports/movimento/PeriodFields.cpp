/*
 * Creates the date fields of the listings and reads them back, telling a blank field from one
 * whose text is no date.
 */
#include "reports/movimento/PeriodFields.h"

#include "controls/Data.h"
#include "platform/ui/WindowBuilder.h"

namespace reports {

TDataEdit* periodField(QWidget* parent, const char* name, int tag)
{
    auto* field = ui::named<TDataEdit>(parent, name);
    field->setTag(tag);
    return field;
}

bool periodFilled(const TDataEdit* field)
{
    // Trimming strips the mask's outer blanks, so an empty field leaves "/  /".
    return field->text().trimmed() != QLatin1String("/  /");
}

bool readPeriodField(TDataEdit* field, QDate* date)
{
    *date = field->date();
    if (date->isValid() || !periodFilled(field))
        return true;
    field->exitStep();
    return false;
}

} // namespace reports
