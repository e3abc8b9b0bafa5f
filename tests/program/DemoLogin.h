#pragma once

// The program started on the demo database, logged in through the login panel
// as a user would.

#include "app/MenuPrinc.h"
#include "app/Startup.h"
#include "data/Generator.h"
#include "main/Forms.h"
#include "platform/Clock.h"
#include "tests/support/FormTesting.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace programtest {

// Logs the demo administrator in; a failed step fails the calling test.
inline void logInAsDemoAdministrator()
{
    QVERIFY(uitest::showActive(*MenuPrinc));
    testing::ScriptedDialogs dialogs;
    testing::enter(MenuPrinc->cod_emp, QStringLiteral("001"));
    testing::enter(MenuPrinc->cod_usu, QStringLiteral("ADMIN"));
    testing::enter(MenuPrinc->senha2, QStringLiteral("1234"));
    QTRY_VERIFY(MenuPrinc->Seguir->hasFocus());
    QTest::keyClick(MenuPrinc->Seguir, Qt::Key_Return);
    QTRY_VERIFY(!MenuPrinc->login->isVisible());
    QVERIFY(dialogs.allShown());
}

// On the opened test database: the program started with its resident forms,
// today 10/06/2026, the demo data in place of the rows and the demo
// administrator logged in.
inline void startOnTheDemo(testing::TestDatabase& database, testing::ProgramFixture& program)
{
    platform::setToday(QDate(2026, 6, 10));
    registerOnDemandForms();
    QVERIFY(program.start(residentForms()));
    database.clear();
    data::createDemo(database.db());
    logInAsDemoAdministrator();
}

// Shows `form` as the user meets it, a resident form by itself (no item) or
// one the menu item opens, runs `check` on it and closes it. Nothing when the
// item opened no window of that name.
inline std::optional<QStringList> checkFormAsOpened(const QString& item, const QString& form,
                                                    const std::function<QStringList(QWidget*)>& check)
{
    if (item.isEmpty()) {
        QWidget* resident = residentForm(form);
        resident->show();
        if (!QTest::qWaitForWindowExposed(resident))
            return QStringList{form + QStringLiteral(" was not shown")};
        QStringList faults = check(resident);
        resident->close();
        return faults;
    }
    // The watch outlives this call when the item opens no window.
    auto seen = std::make_shared<std::optional<std::optional<QStringList>>>(std::optional<QStringList>());
    uitest::whenModal([seen, form, check](QWidget* modal) {
        if (!*seen)
            return;
        if (modal->objectName() == form && QTest::qWaitForWindowExposed(modal))
            **seen = check(modal);
        modal->close();
    });
    MenuPrinc->menuItem(item)->trigger();
    std::optional<QStringList> faults = **seen;
    seen->reset();
    return faults;
}

} // namespace programtest
