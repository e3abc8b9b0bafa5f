#pragma once

// What the form tests share: the program started on the test database, one
// form shown and active, and typing into a control as the user does.

#include "app/MenuPrinc.h"
#include "app/Startup.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class QAbstractButton;
class QAbstractItemView;

namespace testing {

// Types over the control's text and leaves it with Enter, as the user does.
inline void enter(QWidget* control, const QString& keys)
{
    control->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->selectAll();
    QTest::keyClicks(control, keys);
    QTest::keyClick(control, Qt::Key_Return);
}

// The program started on the test database, its configuration in dir.
inline bool startOn(const TestDatabase& tdb, const QTemporaryDir& dir)
{
    ScriptedDialogs quiet;
    return startProgram(tdb.writeProgramConfig(dir.path()), {});
}

// One form under test, owned by the main form, shown and active, with the
// dialogs the test answers.
template <class F> class OpenForm
{
public:
    bool open()
    {
        dialogs = std::make_unique<ScriptedDialogs>();
        form = std::make_unique<F>(MenuPrinc);
        return uitest::showActive(*form);
    }
    // False when a dialog the test announced never came up.
    bool close()
    {
        form.reset();
        const bool allShown = dialogs->allShown();
        dialogs.reset();
        return allShown;
    }

    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<F> form;
};

// Clicks a radio button or a check box on its mark, where a click counts.
void clickBox(QAbstractButton* box);
// Double-clicks a row of a grid.
void doubleClickRow(QAbstractItemView* grid, int row);
// What is wrong with the window's layout as the user sees it: two visible
// controls that overlap, a control cut by the edge of what holds it, a caption
// narrower than its text. Empty when the window is sound.
QStringList layoutFaults(QWidget* window);

} // namespace testing
