/*
 * Checks that scripted message boxes are answered and recorded in the order they were announced,
 * and that a box departing from the script fails the test that shows it. The first part runs in
 * this process: it announces boxes, opens them through the ui functions and reads the record back.
 * A failing case would fail this test too, so those run in a separate probe program, and its exit
 * code and output are examined.
 */
#include "tests/support/ScriptedDialogs.h"

#include <QProcess>
#include <QTest>

using ui::DialogKind;

class TestResponder : public QObject
{
    Q_OBJECT

private slots:
    void answersAsScriptedAndRecords();
    void unannouncedBoxFailsTheTest_data();
    void unannouncedBoxFailsTheTest();
};

void TestResponder::answersAsScriptedAndRecords()
{
    testing::ScriptedDialogs dialogs;
    ui::setDialogCaption("Rozurad or Evari");
    dialogs.expect(DialogKind::InformationOkCancel, "Você Confirma a Inclusão ?", ui::Answer::Cancel)
        .expect(DialogKind::WarningOkCancel, "Veículo pertence a empresa 002 Confirme !", ui::Answer::Ok)
        .expect(DialogKind::Error, "falhou");
    // Nothing has been shown yet, so this proves that the later allShown() check depends on the
    // three calls between them.
    QVERIFY(!dialogs.allShown());
    // The scripted Cancel comes back as false, and the Ok of the next call as true.
    QVERIFY(!ui::informationOkCancel("Você Confirma a Inclusão ?"));
    QVERIFY(ui::warningOkCancel("Veículo pertence a empresa 002 Confirme !"));
    ui::error("falhou");
    QVERIFY(dialogs.allShown());
    QCOMPARE(dialogs.shown().size(), 3);
    QCOMPARE(dialogs.shown()[1].kind, DialogKind::WarningOkCancel);
    QCOMPARE(dialogs.shown()[1].caption, QString("Rozurad or Evari"));
    QCOMPARE(dialogs.shown()[2].text, QString("falhou"));
}

void TestResponder::unannouncedBoxFailsTheTest_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("reported");
    QTest::newRow("not announced") << "unexpectedBox"
                                   << "caixa inesperada Warning: \"Atenção !  Pneu não encontrado\"";
    QTest::newRow("other kind")
        << "otherKind"
        << "esperada Warning \"Veículo não encontrado\", mostrada Message \"Veículo não "
           "encontrado\"";
    QTest::newRow("other text")
        << "otherText"
        << "esperada Warning \"Veículo não encontrado\", mostrada Warning \"Executante "
           "não encontrado\"";
}

void TestResponder::unannouncedBoxFailsTheTest()
{
    QFETCH(QString, function);
    QFETCH(QString, reported);
    QProcess probe;
    // Standard error joins standard output, so one readAll() gets the whole report.
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(RESPONDER_PROBE), {function});
    QVERIFY(probe.waitForFinished(30000));
    const QString output = QString::fromUtf8(probe.readAll());
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    // Qt Test exits with the number of failed tests, so 1 means that just the requested function
    // failed. The check before it rules out a crash.
    QCOMPARE(probe.exitCode(), 1);
    QVERIFY2(output.contains(QStringLiteral("FAIL!  : ResponderProbe::%1() %2").arg(function, reported)),
             qPrintable(output));
}

QTEST_MAIN(TestResponder)
#include "tst_responder.moc"
