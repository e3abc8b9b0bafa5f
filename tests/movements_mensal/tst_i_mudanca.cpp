/*
 * Drives the form that gives a tyre a new fire number, typing the old number into pneu1 and the
 * new one into pneu2. The numbers are checked twice, on leaving each field and again after the
 * user confirms, and the tests cover refusals at both points. Tests that press "&Mudar" copy the
 * table contents beforehand and compare them afterwards, either with the same copy or with one in
 * which the number is replaced. All tests share one started program, while the data and the open
 * form are renewed for each of them.
 */
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "movements/mensal/I_mudanca.h"
#include "tests/movements_mensal/MensalForms.h"

#include <QPushButton>
#include <QTest>

using movements::MudancaNumero;
using testing::enter;
using ui::Answer;
using ui::DialogKind;
using namespace mensaltest;

namespace {

// Unlike the question of the deletion form, this one names no number, so the same text fits every
// pair.
const QString confirme = QStringLiteral("Confirme a mudanção de Número de Fogo");
const QString sucesso = QStringLiteral("Transferência realizada com sucesso !");

} // namespace

class TestIMudanca : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void renumbersThroughTheForm();
    void refusedOnLeaving_data();
    void refusedOnLeaving();
    void emptiedNumberWithdrawsMudar();
    void cancelChangesNothing();
    void changedMeanwhileIsRefused_data();
    void changedMeanwhileIsRefused();
    void failureShowsTheErrorAndKeepsTheFields();
    void companyListSwitchesOnly();
    void closingEmptiesTheForm_data();
    void closingEmptiesTheForm();

private:
    db::Database& db() { return m_world.tdb.db(); }
    Tpne_mudanca& form() { return *m_world.open.form; }
    // Both numbers typed and accepted.
    void typeBoth();

    // Declared once for the class, so the program starts a single time; reset() rewrites the
    // tables, makes "001" current again and opens the form.
    FormWorld<Tpne_mudanca> m_world;
};

void TestIMudanca::initTestCase()
{
    PNEUS_START_PROGRAM(m_world.program);
}

void TestIMudanca::cleanupTestCase()
{
    m_world.program.stop();
}

void TestIMudanca::init()
{
    // Also undoes the company switch that companyListSwitchesOnly() leaves behind.
    QVERIFY(m_world.reset());
}

void TestIMudanca::cleanup()
{
    QVERIFY(m_world.open.close());
}

// Leaves the form ready for "&Mudar": "0000010" is registered and "0000099" is not, as the two
// fields require. A failed check returns from this helper only, so the calling test runs on,
// already marked as failed.
void TestIMudanca::typeBoth()
{
    enter(form().pneu1, QStringLiteral("10"));
    enter(form().pneu2, QStringLiteral("99"));
    QVERIFY(form().Processar->isEnabled());
}

void TestIMudanca::renumbersThroughTheForm()
{
    Tpne_mudanca& f = form();
    QCOMPARE(f.objectName(), QStringLiteral("pne_mudanca"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Mudança de Número de Fogo"));
    QCOMPARE(f.Processar->text(), QStringLiteral("&Mudar"));
    QCOMPARE(f.BitBtn2->text(), QStringLiteral("&Retornar"));
    QCOMPARE(f.findChild<QLabel*>(QStringLiteral("b5"))->text(),
             QStringLiteral("Movimento de Saída para Reforma/Conserto"));
    QCOMPARE(f.todas_as_empresas->currentText(), QStringLiteral("001 EMPRESA DE TESTE LTDA"));
    QCOMPARE(marks(f), unmarked);
    QVERIFY(!f.Processar->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.pneu1);

    enter(f.pneu1, QStringLiteral("10"));
    QCOMPARE(f.pneu1->text(), mounted);
    // An accepted old number alone is not enough; the button waits for both.
    QVERIFY(!f.Processar->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.pneu2);
    enter(f.pneu2, QStringLiteral("99"));
    QCOMPARE(f.pneu2->text(), fresh);
    QVERIFY(f.Processar->isEnabled());
    // Enter moved on while Processar was still disabled.
    QCOMPARE(QApplication::focusWidget(), f.BitBtn2);

    // The tyre belongs to "002" while "001" is current: the change ignores it.
    const Contents before = contents(db());
    // Created after the entries and before the click, so it records the painting done during the
    // change.
    PaintedMarks painted(f);
    m_world.open.dialogs->expect(DialogKind::InformationOkCancel, confirme, Answer::Ok)
        .expect(DialogKind::Message, sucesso);
    QTest::mouseClick(f.Processar, Qt::LeftButton);
    // In the first six tables the tyre's rows carry "0000099" afterwards, with every other column
    // unchanged. PNESULCO, PNEMOVBORRACHARIA and PNETEMPO keep "0000010".
    QCOMPARE(contents(db()), rewritten(before, mounted, fresh));
    QCOMPARE(painted.states, progressSteps());

    QVERIFY(f.pneu1->text().isEmpty());
    QVERIFY(f.pneu2->text().isEmpty());
    QVERIFY(!f.Processar->isEnabled());
    QCOMPARE(marks(f), unmarked);
    // The form is back in its opening state, ready for the next pair.
    QCOMPARE(QApplication::focusWidget(), f.pneu1);
    QCOMPARE(codigo_empresa.str(), QStringLiteral("001"));
}

void TestIMudanca::refusedOnLeaving_data()
{
    // An empty `old` leaves pneu1 untouched, and an empty `typed` leaves pneu2 untouched. The
    // refused field is the last one typed into.
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // An empty old number: the new one is typed straight into pneu2.
    QTest::newRow("old number not registered") << "55"
                                               << ""
                                               << "Pneu não existe no Cadastro";
    QTest::newRow("new number registered") << "10"
                                           << "20"
                                           << "Número de Fogo já existe";
    // The old number is itself in the register, so it is refused with the same message as any
    // other registered number.
    QTest::newRow("new number equal to the old") << "10"
                                                 << "10"
                                                 << "Número de Fogo já existe";
    // The new number is checked on its own, without waiting for an old one.
    QTest::newRow("new number registered, old not typed") << ""
                                                          << "20"
                                                          << "Número de Fogo já existe";
}

void TestIMudanca::refusedOnLeaving()
{
    QFETCH(QString, old);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Tpne_mudanca& f = form();
    // The rows with a new number expect the refusal in pneu2. Only "55" with an empty new number
    // gives false, and there pneu1 is the refused field.
    const bool newRefused = !typed.isEmpty();
    TTextEdit* refused = newRefused ? f.pneu2 : f.pneu1;
    // Queued before the typing, because the message comes up while the field is being left.
    m_world.open.dialogs->expect(DialogKind::Message, message);
    if (!old.isEmpty())
        enter(f.pneu1, old);
    if (newRefused)
        enter(f.pneu2, typed);
    QVERIFY(m_world.open.dialogs->allShown());
    QVERIFY(refused->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), refused);
    QVERIFY(!f.Processar->isEnabled());
    // Refusing the new number must not cost the user the old one already accepted: with "10" and
    // "20", pneu1 still shows "0000010".
    if (newRefused && !old.isEmpty())
        QCOMPARE(f.pneu1->text(), mounted);
}

void TestIMudanca::emptiedNumberWithdrawsMudar()
{
    Tpne_mudanca& f = form();
    typeBoth();
    // typeBoth() left the focus elsewhere, so the field is focused and selected before Delete.
    // Return makes the form react to the empty field.
    f.pneu1->setFocus();
    f.pneu1->selectAll();
    QTest::keyClick(f.pneu1, Qt::Key_Delete);
    QTest::keyClick(f.pneu1, Qt::Key_Return);
    QVERIFY(!f.Processar->isEnabled());
    // Only the emptied field loses its number; the button is withdrawn although the new number is
    // still there.
    QCOMPARE(f.pneu2->text(), fresh);
}

void TestIMudanca::cancelChangesNothing()
{
    Tpne_mudanca& f = form();
    typeBoth();
    const Contents before = contents(db());
    // With Cancel neither a success nor an error message follows, so nothing more is queued.
    m_world.open.dialogs->expect(DialogKind::InformationOkCancel, confirme, Answer::Cancel);
    QTest::mouseClick(f.Processar, Qt::LeftButton);
    QCOMPARE(contents(db()), before);
    QCOMPARE(f.pneu1->text(), mounted);
    QCOMPARE(f.pneu2->text(), fresh);
    QVERIFY(f.Processar->isEnabled());
    QCOMPARE(marks(f), unmarked);
}

void TestIMudanca::changedMeanwhileIsRefused_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("newRefused");
    // The row gets only a company, the number and a condition, which is enough for the number to
    // count as registered. It uses the same digits as `fresh`, the number typeBoth() enters.
    QTest::newRow("new number registered meanwhile")
        << "INSERT INTO PNEPNEU (P_EM, P_NF, P_CO) VALUES ('001', '0000099', '0')"
        << "Número de Fogo já existe" << true;
    QTest::newRow("old tyre deleted meanwhile") << "DELETE FROM PNEPNEU WHERE P_NF = '0000010'"
                                                << "Pneu não existe no Cadastro" << false;
}

// Another workstation changed the register between the checks and "&Mudar".
void TestIMudanca::changedMeanwhileIsRefused()
{
    QFETCH(QString, meanwhile);
    QFETCH(QString, message);
    QFETCH(bool, newRefused);
    Tpne_mudanca& f = form();
    typeBoth();
    // Run after typeBoth(), so both numbers have already passed the checks made on leaving the
    // fields. The copy taken next includes this change, and the refused operation must add nothing
    // to it.
    db().exec(meanwhile);
    const Contents before = contents(db());
    m_world.open.dialogs->expect(DialogKind::InformationOkCancel, confirme, Answer::Ok)
        .expect(DialogKind::Message, message);
    QTest::mouseClick(f.Processar, Qt::LeftButton);
    QCOMPARE(contents(db()), before);
    // Only the number that no longer holds is emptied. When "0000099" has been registered
    // meanwhile, pneu2 is cleared and focused while pneu1 keeps "0000010"; when the old tyre is
    // gone, it is the other way round.
    TTextEdit* refused = newRefused ? f.pneu2 : f.pneu1;
    TTextEdit* kept = newRefused ? f.pneu1 : f.pneu2;
    QVERIFY(refused->text().isEmpty());
    QVERIFY(!kept->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), refused);
    QVERIFY(!f.Processar->isEnabled());
    QCOMPARE(marks(f), unmarked);
}

void TestIMudanca::failureShowsTheErrorAndKeepsTheFields()
{
    Tpne_mudanca& f = form();
    typeBoth();
    const Contents before = contents(db());
    {
        // PNESAIDA is the fifth and last history table, so the failure comes as late as the
        // progress marks can show.
        FailingTrigger failing(db(), QStringLiteral("UPDATE"), QStringLiteral("PNESAIDA"));
        // Running the change directly gives the text the error box has to show. The trigger stops
        // this run as well, and its updates must be undone too for the comparison with `before` to
        // hold.
        const QString error = FailingTrigger::text([&] { MudancaNumero(db()).renumber(mounted, fresh); });
        // Nine of the ten states are expected. The last is "11111 11110": the fifth label is bold,
        // but its picture is missing.
        PaintedMarks painted(f);
        m_world.open.dialogs->expect(DialogKind::InformationOkCancel, confirme, Answer::Ok)
            .expect(DialogKind::Error, error);
        QTest::mouseClick(f.Processar, Qt::LeftButton);
        QVERIFY(m_world.open.dialogs->allShown());
        // The first four tables went through before the fifth failed.
        QCOMPARE(painted.states, progressSteps().mid(0, 9));
    }
    // The trigger is gone by now, and the four tables already updated must show the old number
    // again.
    QCOMPARE(contents(db()), before);
    QCOMPARE(f.pneu1->text(), mounted);
    QCOMPARE(f.pneu2->text(), fresh);
    QVERIFY(f.Processar->isEnabled());
    QCOMPARE(marks(f), unmarked);
}

void TestIMudanca::companyListSwitchesOnly()
{
    Tpne_mudanca& f = form();
    typeBoth();
    f.todas_as_empresas->setFocus();
    // Down selects "002", the second company in the list. Both numbers and the button stay, since
    // the change is not tied to the current company.
    QTest::keyClick(f.todas_as_empresas, Qt::Key_Down);
    QCOMPARE(codigo_empresa.str(), QStringLiteral("002"));
    QCOMPARE(f.pneu1->text(), mounted);
    QCOMPARE(f.pneu2->text(), fresh);
    QVERIFY(f.Processar->isEnabled());
}

void TestIMudanca::closingEmptiesTheForm_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Retornar") << false;
    QTest::newRow("Esc") << true;
}

void TestIMudanca::closingEmptiesTheForm()
{
    QFETCH(bool, escape);
    Tpne_mudanca& f = form();
    typeBoth();
    // Esc is sent to a button rather than to the form, so the form has to react to a key pressed
    // on one of its controls.
    if (escape)
        QTest::keyClick(f.Processar, Qt::Key_Escape);
    else
        QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    QVERIFY(!f.isVisible());
    // The emptied fields are read after closing, which works because the form is hidden and not
    // destroyed.
    QVERIFY(f.pneu1->text().isEmpty());
    QVERIFY(f.pneu2->text().isEmpty());
    QVERIFY(!f.Processar->isEnabled());
}

QTEST_MAIN(TestIMudanca)
#include "tst_i_mudanca.moc"
