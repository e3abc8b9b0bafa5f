/*
 * Types tyre numbers into the total deletion form and clicks its buttons, then checks the fields,
 * the dialogs and the database rows. Every test starts from the freshly written fixture with the
 * form open, and its form is closed again afterwards. A test that presses "&Excluir" copies the
 * table contents first, queues the dialogs it expects with their answers, clicks, and compares the
 * contents with that copy. The queueing has to come before the click, because the dialogs are
 * answered while the click is still being handled.
 */
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "movements/mensal/I_exclusao.h"
#include "tests/movements_mensal/MensalForms.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using movements::MudancaNumero;
using testing::enter;
using ui::Answer;
using ui::DialogKind;
using namespace mensaltest;

namespace {

// The number is written out here, so the text has to change together with `mounted` in the
// fixture.
const QString confirme = QStringLiteral("Confirme a Exclusão do Pneu 0000010");
const QString sucesso = QStringLiteral("Exclusão realizada com sucesso !");

} // namespace

class TestIExclusao : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase() and cleanupTestCase() once around the whole run, but init() and
    // cleanup() around each test and each data row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void deletesThroughTheForm();
    void conditionShown_data();
    void conditionShown();
    void unregisteredIsRefused();
    void emptiedNumberWithdrawsExcluir();
    void cancelChangesNothing();
    void deletedMeanwhileIsRefused();
    void failureShowsTheErrorAndKeepsTheTyre();
    void companyListSwitchesOnly();
    void closingEmptiesTheForm();

private:
    db::Database& db() { return m_world.tdb.db(); }
    Tpne_exclusao& form() { return *m_world.open.form; }

    // One world serves the whole run. Only its data and the open form are renewed between tests,
    // so what a test leaves in the tables does not reach the next one.
    FormWorld<Tpne_exclusao> m_world;
};

void TestIExclusao::initTestCase()
{
    PNEUS_START_PROGRAM(m_world.program);
}

void TestIExclusao::cleanupTestCase()
{
    m_world.program.stop();
}

void TestIExclusao::init()
{
    // When this check fails, Qt Test skips the test's body, so no test works on a half-written
    // world.
    QVERIFY(m_world.reset());
}

void TestIExclusao::cleanup()
{
    QVERIFY(m_world.open.close());
}

// The mounted tyre leaves its vehicle with no swap recorded.
void TestIExclusao::deletesThroughTheForm()
{
    Tpne_exclusao& f = form();
    QCOMPARE(f.objectName(), QStringLiteral("pne_exclusao"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Exclusão Total de Pneu"));
    QCOMPARE(f.Processar->text(), QStringLiteral("&Excluir"));
    QCOMPARE(f.findChild<QLabel*>(QStringLiteral("b1"))->text(), QStringLiteral("Movimento de Reformas"));
    QCOMPARE(marks(f), unmarked);
    QVERIFY(!f.Processar->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.pneu1);

    // The short entry is filled up with zeros to the seven digits stored in the register: "10"
    // becomes "0000010".
    enter(f.pneu1, QStringLiteral("10"));
    QCOMPARE(f.pneu1->text(), mounted);
    QCOMPARE(f.cond->text(), QStringLiteral("Carro (Rodando)"));
    QVERIFY(f.Processar->isEnabled());
    // Enter moved on while Processar was still disabled.
    QCOMPARE(QApplication::focusWidget(), f.BitBtn2);

    // Copied after the entry and just before the click, so a difference can only come from the
    // deletion.
    const Contents before = contents(db());
    PaintedMarks painted(f);
    m_world.open.dialogs->expect(DialogKind::InformationOkCancel, confirme, Answer::Ok)
        .expect(DialogKind::Message, sucesso);
    QTest::mouseClick(f.Processar, Qt::LeftButton);
    // An empty replacement makes rewritten() drop the tyre's rows from the first six tables. The
    // other three tables and the stock tyre's rows must stay as they were, and a swap row added by
    // the deletion would show up here as well.
    QCOMPARE(contents(db()), rewritten(before, mounted, QString()));
    // Ten states are expected, two per table: "10000 00000" while the first statement runs, "10000
    // 10000" once it is done, and so on to "11111 11111".
    QCOMPARE(painted.states, progressSteps());

    QVERIFY(f.pneu1->text().isEmpty());
    QVERIFY(f.cond->text().isEmpty());
    QVERIFY(!f.Processar->isEnabled());
    QCOMPARE(marks(f), unmarked);
    QCOMPARE(QApplication::focusWidget(), f.pneu1);
}

void TestIExclusao::conditionShown_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("shown");
    QTest::newRow("stock") << "0"
                           << "Estoque";
    QTest::newRow("on a vehicle") << "1"
                                  << "Carro (Rodando)";
    QTest::newRow("at the retreader") << "2"
                                      << "Em reforma";
    QTest::newRow("scrap") << "3"
                           << "Sucata";
    QTest::newRow("sold") << "4"
                          << "Vendido";
    // A code outside "0" to "4" gives an empty text, and the deletion is still offered.
    QTest::newRow("a value of its own") << "9"
                                        << "";
}

// Whatever its condition, the tyre may be deleted.
void TestIExclusao::conditionShown()
{
    QFETCH(QString, condition);
    QFETCH(QString, shown);
    // The code is written before the number is typed, because the form has to find it in the
    // register during the entry. init() rewrites the world for each row, so one row's code does
    // not carry over to the next.
    db::Query(db(), QStringLiteral("UPDATE PNEPNEU SET P_CO = :co WHERE P_NF = :nf"))
        .bind(QStringLiteral("co"), condition)
        .bind(QStringLiteral("nf"), stock)
        .exec();
    enter(form().pneu1, QStringLiteral("20"));
    QCOMPARE(form().cond->text(), shown);
    QVERIFY(form().Processar->isEnabled());
}

void TestIExclusao::unregisteredIsRefused()
{
    Tpne_exclusao& f = form();
    // A registered tyre goes in first, so that there is a condition text and an enabled button for
    // the refusal to take away.
    enter(f.pneu1, QStringLiteral("10"));
    m_world.open.dialogs->expect(DialogKind::Message, QStringLiteral("Pneu não existe no Cadastro"));
    enter(f.pneu1, QStringLiteral("55"));
    QVERIFY(f.pneu1->text().isEmpty());
    QVERIFY(f.cond->text().isEmpty());
    QVERIFY(!f.Processar->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.pneu1);
}

void TestIExclusao::emptiedNumberWithdrawsExcluir()
{
    Tpne_exclusao& f = form();
    enter(f.pneu1, QStringLiteral("10"));
    // Enter had moved the focus on, so the field is focused and selected again. Delete then clears
    // the whole number, and Return leaves the field, which is when the form reacts to it.
    f.pneu1->setFocus();
    f.pneu1->selectAll();
    QTest::keyClick(f.pneu1, Qt::Key_Delete);
    QTest::keyClick(f.pneu1, Qt::Key_Return);
    QVERIFY(f.cond->text().isEmpty());
    QVERIFY(!f.Processar->isEnabled());
}

void TestIExclusao::cancelChangesNothing()
{
    Tpne_exclusao& f = form();
    enter(f.pneu1, QStringLiteral("10"));
    const Contents before = contents(db());
    // Only the question is queued, since no message follows a Cancel. The entry stays, so the user
    // can press the button again without retyping.
    m_world.open.dialogs->expect(DialogKind::InformationOkCancel, confirme, Answer::Cancel);
    QTest::mouseClick(f.Processar, Qt::LeftButton);
    QCOMPARE(contents(db()), before);
    QCOMPARE(f.pneu1->text(), mounted);
    QCOMPARE(f.cond->text(), QStringLiteral("Carro (Rodando)"));
    QVERIFY(f.Processar->isEnabled());
}

// Another workstation deleted the tyre after it was shown: no success is
// claimed and the rows left under the number stay.
void TestIExclusao::deletedMeanwhileIsRefused()
{
    Tpne_exclusao& f = form();
    enter(f.pneu1, QStringLiteral("10"));
    // Only the register row goes; the tyre's history rows stay behind. The copy is taken after
    // this statement, so the missing register row is part of the expected contents.
    db().exec(QStringLiteral("DELETE FROM PNEPNEU WHERE P_NF = '0000010'"));
    const Contents before = contents(db());
    // The question still comes first: the missing tyre is noticed only after the user has
    // confirmed.
    m_world.open.dialogs->expect(DialogKind::InformationOkCancel, confirme, Answer::Ok)
        .expect(DialogKind::Message, QStringLiteral("Pneu não existe no Cadastro"));
    QTest::mouseClick(f.Processar, Qt::LeftButton);
    QCOMPARE(contents(db()), before);
    QVERIFY(f.pneu1->text().isEmpty());
    QVERIFY(f.cond->text().isEmpty());
    QVERIFY(!f.Processar->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.pneu1);
    QCOMPARE(marks(f), unmarked);
}

void TestIExclusao::failureShowsTheErrorAndKeepsTheTyre()
{
    Tpne_exclusao& f = form();
    enter(f.pneu1, QStringLiteral("10"));
    const Contents before = contents(db());
    {
        // PNEMOVTR is the third table of the operation, and the fixture gives the tyre two rows
        // there, so the trigger has rows to refuse. It is dropped at the end of this block.
        FailingTrigger failing(db(), QStringLiteral("DELETE"), QStringLiteral("PNEMOVTR"));
        // The same deletion is run directly to learn the server's wording, so the test does not
        // depend on one server's text. This run fails too and must leave the tables as they were,
        // because `before` was copied ahead of it.
        const QString error = FailingTrigger::text([&] { MudancaNumero(db()).deleteWithHistory(mounted); });
        // The five states expected end with "11100 11000": the third label is bold, but its
        // picture has not appeared.
        PaintedMarks painted(f);
        m_world.open.dialogs->expect(DialogKind::InformationOkCancel, confirme, Answer::Ok)
            .expect(DialogKind::Error, error);
        QTest::mouseClick(f.Processar, Qt::LeftButton);
        QVERIFY(m_world.open.dialogs->allShown());
        // Retreads and repairs went through before the swaps failed.
        QCOMPARE(painted.states, progressSteps().mid(0, 5));
    }
    // The rows already deleted from the first two tables must be back, so the operation takes
    // effect as a whole or not at all.
    QCOMPARE(contents(db()), before);
    QCOMPARE(f.pneu1->text(), mounted);
    QCOMPARE(f.cond->text(), QStringLiteral("Carro (Rodando)"));
    QVERIFY(f.Processar->isEnabled());
    QCOMPARE(marks(f), unmarked);
}

void TestIExclusao::companyListSwitchesOnly()
{
    Tpne_exclusao& f = form();
    enter(f.pneu1, QStringLiteral("10"));
    f.todas_as_empresas->setFocus();
    // Down moves the list from "001" to "002". The mounted tyre belongs to "002", but it was
    // already accepted under "001", and the switch neither clears nor rechecks it.
    QTest::keyClick(f.todas_as_empresas, Qt::Key_Down);
    QCOMPARE(codigo_empresa.str(), QStringLiteral("002"));
    QCOMPARE(f.pneu1->text(), mounted);
    QCOMPARE(f.cond->text(), QStringLiteral("Carro (Rodando)"));
    QVERIFY(f.Processar->isEnabled());
}

void TestIExclusao::closingEmptiesTheForm()
{
    Tpne_exclusao& f = form();
    enter(f.pneu1, QStringLiteral("10"));
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    // The form is only hidden, so its fields can still be read here. cleanup() then closes a form
    // that is already closed, and that must succeed too.
    QVERIFY(!f.isVisible());
    QVERIFY(f.pneu1->text().isEmpty());
    QVERIFY(f.cond->text().isEmpty());
    QVERIFY(!f.Processar->isEnabled());
}

// Supplies main() with a QApplication, which the widgets need. The .moc include below belongs to
// it, because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestIExclusao)
#include "tst_i_exclusao.moc"
