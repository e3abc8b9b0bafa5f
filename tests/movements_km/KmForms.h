#pragma once

// What the form tests of the kilometre and scrap forms share.

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "platform/ui/Form.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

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

// The program started on the test database, its configuration in dir.
inline bool startOn(const testing::TestDatabase& tdb, const QTemporaryDir& dir)
{
    testing::ScriptedDialogs quiet;
    return startProgram(tdb.writeProgramConfig(dir.path()), {});
}

// One form under test, shown and active, with the dialogs the test answers.
template <class F> class OpenForm
{
public:
    bool open()
    {
        dialogs = std::make_unique<testing::ScriptedDialogs>();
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

    std::unique_ptr<testing::ScriptedDialogs> dialogs;
    std::unique_ptr<F> form;
};

// The letter the last lookup stand-in was opened with.
inline QString lookupLetter;

// Stands in for a lookup of the registers: "&Ok" writes the key into the
// caller's field, runs the field's exit with the button as sender and moves
// the focus to `next` when one is named.
class LookupStandIn : public ui::Form
{
public:
    LookupStandIn(QWidget* owner, const char* field, const QString& key, const char* next = nullptr)
        : ui::Form(owner)
    {
        lookupLetter = origem_consulta;
        ok = new QPushButton(QStringLiteral("&Ok"), this);
        onClick(ok, [this, field, key, next] {
            auto* caller = static_cast<ui::Form*>(parentWidget());
            auto* edit = caller->findChild<QLineEdit*>(QLatin1String(field));
            edit->setText(key);
            caller->runExit(edit, ok);
            if (next)
                caller->findChild<QWidget*>(QLatin1String(next))->setFocus();
            close();
        });
    }
    QPushButton* ok;
};

// Presses the stand-in's "&Ok" as soon as it is open.
inline void acceptLookup()
{
    uitest::whenModal(
        [](QWidget* modal) { QTest::mouseClick(static_cast<LookupStandIn*>(modal)->ok, Qt::LeftButton); });
}

} // namespace kmtest
