// Run by tst_responder: each function shows a box the responder was not told
// about, or not the one it was told about, and so must fail.
#include "tests/support/ScriptedDialogs.h"

#include <QTest>

using ui::DialogKind;

class ResponderProbe : public QObject
{
    Q_OBJECT

private slots:
    void unexpectedBox()
    {
        testing::ScriptedDialogs dialogs;
        ui::warning(QStringLiteral("Atenção !  Pneu não encontrado"));
    }

    void otherKind()
    {
        testing::ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("Veículo não encontrado"));
        ui::message(QStringLiteral("Veículo não encontrado"));
    }

    void otherText()
    {
        testing::ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("Veículo não encontrado"));
        ui::warning(QStringLiteral("Executante não encontrado"));
    }
};

QTEST_MAIN(ResponderProbe)
#include "responder_probe.moc"
