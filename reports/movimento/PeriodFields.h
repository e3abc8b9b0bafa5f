#pragma once

#include <QDate>

class QWidget;
class TDataEdit;

namespace reports {

// A date field of the movement listings, its Tag given: 0 fills a field left
// empty with today's date, 1 leaves it empty.
TDataEdit* periodField(QWidget* parent, const char* name, int tag);

// The field holds a date, not the mask alone.
bool periodFilled(const TDataEdit* field);

// The field's date at the click into *date: invalid when the field is empty.
// False when it holds a text that is no date; the field has then refused it,
// as when the user leaves it.
bool readPeriodField(TDataEdit* field, QDate* date);

} // namespace reports
