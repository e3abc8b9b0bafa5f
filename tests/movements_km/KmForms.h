#pragma once

// What the form tests of the kilometre and scrap forms share.

#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace kmtest {

// Types over the control's text and leaves it with Enter, as the user does.
inline void enter(QWidget* control, const QString& keys)
{
    control->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->selectAll();
    QTest::keyClicks(control, keys);
    QTest::keyClick(control, Qt::Key_Return);
}

} // namespace kmtest
