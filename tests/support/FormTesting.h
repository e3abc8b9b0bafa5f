#pragma once

// What the form tests share: the program started on the test database, one
// form shown and active, and typing into a control as the user does.

#include "app/MenuPrinc.h"
#include "app/Startup.h"
#include "platform/ui/Form.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QList>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class QAbstractButton;
class QAbstractItemView;
class QLabel;
class QLineEdit;
class QTableView;

namespace testing {

// How enter() types into a control: over its selected text, so an empty text
// leaves the old one in place, or into a control emptied first, as the user
// who deletes the old text before typing.
enum class Typing
{
    OverSelection,
    ClearFirst
};

// Types into the control and leaves it with Enter, as the user does.
void enter(QWidget* control, const QString& keys, Typing how = Typing::OverSelection);
// Deletes the control's text, types keys and leaves it with Enter.
inline void clearAndEnter(QWidget* control, const QString& keys)
{
    enter(control, keys, Typing::ClearFirst);
}

// The program started on a test executable's scratch database: start() in
// initTestCase, once the database is open (PNEUS_START_PROGRAM does both),
// stop() in cleanupTestCase. The configuration is written to a folder of its
// own; the boxes shown while starting are answered quietly.
class ProgramFixture
{
public:
    explicit ProgramFixture(TestDatabase& tdb) : tdb(tdb) {}
    ProgramFixture(const ProgramFixture&) = delete;
    ProgramFixture& operator=(const ProgramFixture&) = delete;

    bool start(const QList<ResidentForm>& forms = {});
    void stop();
    // The folder the program was started from.
    const QTemporaryDir& dir() const { return m_dir; }

    TestDatabase& tdb;

private:
    QTemporaryDir m_dir;
};

// The form under test and the dialogs it answers, installed from open() (or
// watchDialogs()) to close(): a new form of F owned by the main form, or a
// resident form the program created at start-up.
template <class F> class OpenForm
{
public:
    // The dialogs, then a new form, shown and active.
    bool open()
    {
        watchDialogs();
        return reopen();
    }
    // The dialogs alone, for a test that shows its form later: once it has
    // set what the caller passes, or a resident form.
    void watchDialogs() { dialogs = std::make_unique<ScriptedDialogs>(); }
    // A new form in place of the one open, answering to the same dialogs: the
    // form reads again what it reads while it is built.
    bool reopen()
    {
        form = std::make_unique<F>(MenuPrinc);
        return uitest::showActive(*form);
    }
    // A resident form, shown and active; close() closes it if still open.
    bool showResident(ui::Form* resident)
    {
        m_residents << resident;
        return uitest::showActive(*resident);
    }
    // False when a dialog the test announced never came up.
    bool close()
    {
        form.reset();
        for (const QPointer<ui::Form>& resident : std::as_const(m_residents)) {
            if (resident && resident->isVisible())
                resident->close();
        }
        m_residents.clear();
        const bool allShown = !dialogs || dialogs->allShown();
        dialogs.reset();
        return allShown;
    }

    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<F> form;

private:
    QList<QPointer<ui::Form>> m_residents;
};

// Clicks a radio button or a check box on its mark, where a click counts.
void clickBox(QAbstractButton* box);
// Double-clicks a row of a grid.
void doubleClickRow(QAbstractItemView* grid, int row);
// What is wrong with the window's layout as the user sees it: two visible
// controls that overlap, a control cut by the edge of what holds it, a caption
// narrower than its text, a grid cell narrower than its text. Empty when the
// window is sound.
QStringList layoutFaults(QWidget* window);
// The cells of a grid's first rows whose text is wider than their column, as
// "row,column: text"; empty when the grid cuts nothing.
QStringList cutCells(const QTableView* grid, int rows = 50);
// Whether a panel showing `text` would cut it at its present width.
bool cutsText(const QLabel* panel, const QString& text);
// Whether a field holding `text` would scroll it, at its present width.
bool cutsText(const QLineEdit* field, const QString& text);
// How far a control stands after the field at its left on the same row, in
// pixels; -1 when it is not on the field's row or not after it.
int gapAfter(const QWidget* field, const QWidget* control);
// Every visible lookup button of the window that does not stand within
// `most` pixels after the field at its left on its row, as "button: why";
// empty when each stands beside what it looks up.
QStringList lookupFaults(QWidget* window, int most = 8);
// The longest texts a field of that length can hold: all digits, all capitals.
QStringList longestTexts(int length);

} // namespace testing

// Opens the fixture's scratch database (skipping or failing as
// PNEUS_OPEN_TEST_DB does) and starts the program on it with the given
// resident forms.
#define PNEUS_START_PROGRAM(fixture, ...)                                                                    \
    do {                                                                                                     \
        PNEUS_OPEN_TEST_DB((fixture).tdb);                                                                   \
        QVERIFY((fixture).start(__VA_ARGS__));                                                               \
    } while (0)
