#pragma once

#include <QString>
#include <initializer_list>

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace movements {

// Pieces the kilometre, integration and scrap forms build their windows from.

// A read-only sunken panel that shows a value.
QLabel* valuePanel(QWidget* parent, const char* name);
// A flat lookup button with its hint; it never takes the focus.
QToolButton* lookupButton(QWidget* parent, const char* name, const char* hint);
// A push button with its caption; `tabStop` false leaves it out of Tab and Enter.
QPushButton* pushButton(QWidget* parent, const char* name, const char* caption, bool tabStop = true);
// The row of buttons at the foot of a form.
QBoxLayout* buttonRow(std::initializer_list<QAbstractButton*> buttons);

template <class Edit> Edit* namedEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new Edit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

} // namespace movements
