#pragma once

#include <QString>

class QComboBox;

namespace movements {

// The company list of a movement form: a copy of the main window's hidden
// list, the current company's line selected.
void fillCompanyList(QComboBox* list);

// The company chosen in the list (its first three characters); the current
// company when no line is chosen.
QString chosenCompany(const QComboBox* list);

// Makes `code` the current company of the program and selects its line.
void switchCompany(QComboBox* list, const QString& code);

} // namespace movements
