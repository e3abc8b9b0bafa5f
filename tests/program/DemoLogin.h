#pragma once

// The program started on the demo database, logged in through the login panel
// as a user would.

#include "app/MenuPrinc.h"
#include "tests/support/FormTesting.h"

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

} // namespace programtest
