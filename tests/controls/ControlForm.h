#pragma once

#include "platform/ui/Form.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/ui/UiTesting.h"

#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>

// A form holding the control under test and a plain field after it in tab
// order; the form's exit handler of the control records the text it sees.
template <class Control> class ControlForm : public ui::Form
{
public:
    ControlForm()
    {
        auto* layout = new QVBoxLayout(this);
        control = new Control(this);
        control->setObjectName(QStringLiteral("campo"));
        next = new QLineEdit(this);
        next->setObjectName(QStringLiteral("proximo"));
        layout->addWidget(control);
        layout->addWidget(next);
        onExit(control, [this](QObject*) { exits << control->text(); });
    }

    // Gives the control the focus, types keys and leaves it with Tab.
    void typeAndLeave(const QString& keys)
    {
        control->setFocus();
        QTest::keyClicks(control, keys);
        QTest::keyClick(control, Qt::Key_Tab);
    }
    // Puts a text into the control as if typed, and leaves it.
    void setAndLeave(const QString& text)
    {
        control->setFocus();
        control->setText(text);
        QTest::keyClick(control, Qt::Key_Tab);
    }

    Control* control;
    QLineEdit* next;
    QStringList exits;
};

// The scripted responder that also counts the information beeps.
class CountingDialogs : public testing::ScriptedDialogs
{
public:
    void beeped() override { ++beeps; }
    int beeps = 0;
};
