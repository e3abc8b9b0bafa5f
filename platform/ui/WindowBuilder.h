#pragma once

// The pieces forms build their windows from: sunken value panels, lookup
// buttons, push buttons, labelled grid rows and the button bar at the foot.

#include <QString>
#include <initializer_list>

class QAbstractButton;
class QBoxLayout;
class QFont;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace ui {

// A read-only sunken panel that shows a value (a looked-up name, a total).
QLabel* valuePanel(QWidget* parent, const char* name, int minimumWidth = 80);
// A flat "..." button that opens a lookup; it never takes the focus, so the
// field being typed keeps its pending exit.
QToolButton* lookupButton(QWidget* parent, const char* name, const QString& hint);
// A push button with its caption (an '&' marks the accelerator); `tabStop`
// false leaves it out of Tab and Enter.
QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption, bool tabStop = true);
// Whatever is typed into the edit is turned to upper case, keeping the cursor.
void typeInUpperCase(QLineEdit* edit);

// A field as wide as its longest text (its maximum length in average
// characters and its frame), so a short code is not stretched across the row.
void fitToLength(QLineEdit* edit);
// The width of a name of `length` characters typed in upper case, in the font.
int nameWidth(const QFont& font, int length);
// A value panel wide enough to show a name of `length` characters (the width
// of the register's column it shows) in its own font.
void fitToLength(QLabel* panel, int length);

// A label and its field in the next row of a two-column grid.
void addRow(QGridLayout* grid, const QString& label, QWidget* field);
// A label in column 0 of `row` and its controls in the columns after it.
void addRow(QGridLayout* grid, int row, const QString& label, std::initializer_list<QWidget*> controls);
// A field and its lookup button side by side, and after them the panel that
// names what was found when there is one, in one cell of `row` from `column`
// over `span` columns: the button stands beside its field whatever the width
// of the fields below. The panel takes the room left over.
QHBoxLayout* addLookup(QGridLayout* grid, int row, int column, QWidget* field, QAbstractButton* lookup,
                       QWidget* panel = nullptr, int span = 1);
// The row of buttons at the foot of a form, pushed to the right.
QBoxLayout* buttonBar(std::initializer_list<QAbstractButton*> buttons);

// A widget with its object name.
template <class Widget> Widget* named(QWidget* parent, const char* name)
{
    auto* w = new Widget(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// A named button with its caption: a radio button, a check box.
template <class Button> Button* namedButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new Button(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// A named edit of a given length.
template <class Edit> Edit* namedEdit(QWidget* parent, const char* name, int maxLength)
{
    Edit* e = named<Edit>(parent, name);
    e->setMaxLength(maxLength);
    return e;
}

// A named edit of a given length, typed in upper case.
template <class Edit> Edit* upperCaseEdit(QWidget* parent, const char* name, int maxLength)
{
    Edit* e = namedEdit<Edit>(parent, name, maxLength);
    typeInUpperCase(e);
    return e;
}

} // namespace ui
