#pragma once

class QWidget;
class TDataEdit;

namespace reports {

// A date field of a report's period, its Tag given: 0 fills a field left
// empty with today's date, 1 leaves it empty (an open bound).
TDataEdit* periodField(QWidget* parent, const char* name, int tag);

} // namespace reports
