#pragma once

// The program started on the demo database, logged in through the login panel
// as a user would.

#include "app/MenuPrinc.h"
#include "data/Generator.h"
#include "main/Forms.h"
#include "platform/Clock.h"
#include "tests/support/FormTesting.h"
#include "tests/support/TestDatabase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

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

} // namespace programtest
