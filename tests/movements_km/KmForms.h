#pragma once

// What the form tests of the kilometre and scrap forms share.

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "platform/ui/Form.h"
#include "tests/support/FormTesting.h"

#include <QLineEdit>
#include <QPushButton>

namespace kmtest {

using testing::enter;
using testing::OpenForm;
using testing::ProgramFixture;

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
