/*
 * Drives the TT_i_kmp form, which credits one day's fuelled kilometres to the tyres or takes the
 * last day off again. init() leaves 8 and 9 March integrated and 250 km waiting on the 10th, then
 * opens the form. Tests confirm or type a date in comp, which decides whether Incluir or Excluir
 * is offered, and then run it. They check the closing message, the date the form proposes next and
 * the rows in the database.
 */
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "controls/Data.h"
#include "controls/Inteiro.h"
#include "movements/km/I_kmp.h"
#include "platform/Clock.h"
#include "tests/movements_km/KmFixture.h"
#include "tests/movements_km/KmForms.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using db::Fixed;
using kmtest::enter;
using kmtest::km;
using ui::DialogKind;

namespace {

// The fixture's last integrated day; the form must therefore propose 10 March.
const QDate lastDay(2024, 3, 9);
const QString fimIntegracao = QStringLiteral("Fim da Integração de KM de PNEUS nesta data");
const QString fimExclusao = QStringLiteral("Fim da Exclusão de KM de PNEUS nesta data");
// The tyre's three accumulators as kmtest::tyreKm prints them, before any credit.
const QString start = QStringLiteral("1000.0000/500.0000/100.0000");

} // namespace

class TestIKmp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensOnTheNextDay();
    void integratesTheProposedDay();
    void countersShowTheRun();
    void gapProposesTheNextDay();
    void integratedDateOffersOnlyTheUndo();
    void undoOfTheLastDay();
    void undoOfAnOlderDayIsRefused();
    void emptyLogTakesAnyDate();
    void blankDateOffersNothing();
    void dayIntegratedElsewhereMeanwhile();
    void trailersFollowComboio();

private:
    db::Database& db() { return m_tdb.db(); }
    void logDay(const QDate& date, int seq);

    // Has to come before m_program, which is built from it.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    kmtest::OpenForm<TT_i_kmp> m_open;
};

void TestIKmp::initTestCase()
{
    PNEUS_START_PROGRAM(m_program);
}

void TestIKmp::cleanupTestCase()
{
    m_program.stop();
}

// Logs a day as integrated without kilometres: a blank vehicle of eight spaces and zero km.
// Callers number the rows 1, 2 and 3 so that keys do not repeat.
void TestIKmp::logDay(const QDate& date, int seq)
{
    data::insertRow(db(), QStringLiteral("PNEINTEG"),
                    {QStringLiteral("001"), date, QString(8, QLatin1Char(' ')), QVariant::fromValue(Fixed()),
                     seq, QString()});
}

// Days up to 9 March integrated; 1001 (towing 2001) fuels 250 km on the 10th.
void TestIKmp::init()
{
    m_tdb.clear();
    testing::Company company;
    // Must agree with the newest log row below, as the last date is kept both in the company's
    // parameters and in the log.
    company.lastIntegration = lastDay;
    testing::addCompany(db(), company);
    logDay(lastDay.addDays(-1), 1);
    logDay(lastDay, 2);
    kmtest::position(db(), QStringLiteral("DD"), QStringLiteral("S"));
    // The last argument is the towed trailer. 2001 has no fuelling of its own, so its tyre can
    // only gain through 1001.
    kmtest::vehicle(db(), QStringLiteral("1001"), QStringLiteral("001"), QStringLiteral("2001"));
    kmtest::vehicle(db(), QStringLiteral("2001"));
    kmtest::tyre(db(), QStringLiteral("0000001"), QStringLiteral("1"), QStringLiteral("1001"),
                 QStringLiteral("DD"), km("1000"), km("500"), km("100"));
    kmtest::tyre(db(), QStringLiteral("0000002"), QStringLiteral("1"), QStringLiteral("2001"),
                 QStringLiteral("DD"), km("1000"), km("500"), km("100"));
    kmtest::fuel(db(), QStringLiteral("1001"), lastDay.addDays(1), km("250"));
    // These globals outlive a test, so they are set again each time; trailersFollowComboio leaves
    // comboio at S.
    codigo_empresa = QStringLiteral("001");
    comboio = QStringLiteral("N");
    // Well after the 10th, so a proposed 10/03/2024 can only come from the last integrated day and
    // not from the clock.
    platform::setToday(QDate(2024, 3, 20));
    QVERIFY(m_open.open());
}

void TestIKmp::cleanup()
{
    QVERIFY(m_open.close());
}

void TestIKmp::opensOnTheNextDay()
{
    TT_i_kmp& f = *m_open.form;
    QCOMPARE(f.windowTitle(), QStringLiteral("Integração de Km Diária de Pneus (Consolidado)"));
    QCOMPARE(f.ult->text(), QStringLiteral("09/03/2024"));
    QVERIFY(!f.ult->isEnabled());
    QCOMPARE(f.comp->text(), QStringLiteral("10/03/2024"));
    QCOMPARE(f.rl->text(), QStringLiteral("0"));
    QCOMPARE(f.rg->text(), QStringLiteral("0"));
    // A proposed date is not yet an accepted one: both buttons wait until comp is confirmed.
    QVERIFY(!f.Incluir->isEnabled());
    QVERIFY(!f.Excluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.comp);
}

void TestIKmp::integratesTheProposedDay()
{
    TT_i_kmp& f = *m_open.form;
    // Return accepts the proposed date, enables the one action that fits it and moves the focus
    // there.
    QTest::keyClick(f.comp, Qt::Key_Return);
    QVERIFY(f.Incluir->isEnabled());
    QVERIFY(!f.Excluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.Incluir);

    m_open.dialogs->expect(DialogKind::Message, fimIntegracao);
    QTest::keyClick(f.Incluir, Qt::Key_Return);
    // The 250 km go to all three accumulators: 1000 + 250, 500 + 250 and 100 + 250.
    QCOMPARE(kmtest::tyreKm(db(), QStringLiteral("0000001")), QStringLiteral("1250.0000/750.0000/350.0000"));
    // Mounted on the trailer, and comboio is N, so nothing was added.
    QCOMPARE(kmtest::tyreKm(db(), QStringLiteral("0000002")), start);
    // Ready for the next day.
    QCOMPARE(f.ult->text(), QStringLiteral("10/03/2024"));
    QCOMPARE(f.comp->text(), QStringLiteral("11/03/2024"));
    QCOMPARE(f.rl->text(), QStringLiteral("0"));
    QVERIFY(!f.Incluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.comp);
}

namespace {

// Notes what the form shows when the closing message comes up.
class FormAtMessage : public ui::DialogResponder
{
public:
    // Takes over as responder from here on, so the message goes to respond() and not to the
    // scripted dialogs.
    explicit FormAtMessage(TT_i_kmp* form) : m_form(form) { ui::setResponder(this); }
    // Leaves no responder at all and does not bring back the former one, so a test should expect
    // no scripted dialogs after this object is gone.
    ~FormAtMessage() override { ui::setResponder(nullptr); }
    ui::Answer respond(ui::DialogKind, const QString&, const QString& text, QWidget*) override
    {
        // The labels have to be read while the message is up, because the form sets its counters
        // back to 0 once the run is over.
        seen << text + QLatin1Char('|') + m_form->rl->text() + QLatin1Char('|') + m_form->rg->text() +
                    QLatin1Char('|') + m_form->leitura->text();
        return ui::Answer::Ok;
    }
    QStringList seen;

private:
    // Not owned. The object is local to the test and is gone before cleanup() closes the form.
    TT_i_kmp* m_form;
};

} // namespace

void TestIKmp::countersShowTheRun()
{
    // With the 250 km of init() this makes three rows for the day. The zero one counts as read but
    // not as written, hence 3 and 2 below.
    kmtest::fuel(db(), QStringLiteral("1001"), lastDay.addDays(1), Fixed());
    kmtest::fuel(db(), QStringLiteral("2001"), lastDay.addDays(1), km("1234.5"));
    TT_i_kmp& f = *m_open.form;
    QTest::keyClick(f.comp, Qt::Key_Return);
    // Created just before the click, so that it is in place when the closing message appears.
    FormAtMessage responder(&f);
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    // The line still on view is that of the last row read, with one decimal and a thousands
    // separator.
    QCOMPARE(responder.seen, QStringList{fimIntegracao + "|3|2|2001     -    1,234.5"});
}

void TestIKmp::gapProposesTheNextDay()
{
    TT_i_kmp& f = *m_open.form;
    // The last day is the 9th, so typing the 12th would skip two days; the message names the 10th.
    m_open.dialogs->expect(DialogKind::Message, QStringLiteral("Próxima data deveria ser 10/03/2024"));
    enter(f.comp, QStringLiteral("12032024"));
    // The form puts the right date in by itself and accepts it, so the user can run it without
    // typing again.
    QCOMPARE(f.comp->text(), QStringLiteral("10/03/2024"));
    QVERIFY(f.Incluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.Incluir);

    m_open.dialogs->expect(DialogKind::Message, fimIntegracao);
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    // The log must hold the corrected day and not the 12th that was typed.
    QCOMPARE(kmtest::rows(db(), QStringLiteral("SELECT P_DAT FROM PNEINTEG WHERE P_CAR = '1001'"),
                          {QStringLiteral("@P_DAT")}),
             QStringList{"2024-03-10"});
}

void TestIKmp::integratedDateOffersOnlyTheUndo()
{
    TT_i_kmp& f = *m_open.form;
    // The 8th is not the last day, yet the undo is offered; the refusal comes only on the click,
    // as undoOfAnOlderDayIsRefused shows.
    enter(f.comp, QStringLiteral("08032024"));
    QCOMPARE(f.leitura->text(), QStringLiteral("Integração nesta data já efetuada !"));
    QVERIFY(f.Excluir->isEnabled());
    QVERIFY(!f.Incluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.Excluir);
}

void TestIKmp::undoOfTheLastDay()
{
    TT_i_kmp& f = *m_open.form;
    enter(f.comp, QStringLiteral("09032024"));
    QCOMPARE(QApplication::focusWidget(), f.Excluir);
    m_open.dialogs->expect(DialogKind::Message, fimExclusao);
    QTest::keyClick(f.Excluir, Qt::Key_Return);
    // With the 9th gone the 8th is the last day, so the 9th is proposed again.
    QCOMPARE(f.ult->text(), QStringLiteral("08/03/2024"));
    QCOMPARE(f.comp->text(), QStringLiteral("09/03/2024"));
    // In PNEPARAM the column P_KM holds the last integrated date, not kilometres.
    QCOMPARE(kmtest::rows(db(), QStringLiteral("SELECT P_KM FROM PNEPARAM WHERE P_EMP = '001'"),
                          {QStringLiteral("@P_KM")}),
             QStringList{"2024-03-08"});
}

void TestIKmp::undoOfAnOlderDayIsRefused()
{
    TT_i_kmp& f = *m_open.form;
    enter(f.comp, QStringLiteral("08032024"));
    m_open.dialogs->expect(
        DialogKind::Warning,
        QStringLiteral("Atenção !  Só a última data integrada pode ser excluída: 09/03/2024"));
    QTest::mouseClick(f.Excluir, Qt::LeftButton);
    QCOMPARE(kmtest::rows(db(), QStringLiteral("SELECT P_DAT FROM PNEINTEG ORDER BY P_DAT"),
                          {QStringLiteral("@P_DAT")}),
             (QStringList{"2024-03-08", "2024-03-09"}));
    // The refusal also resets the form: the 8th typed above gives way to the proposed 10th.
    QCOMPARE(f.comp->text(), QStringLiteral("10/03/2024"));
}

void TestIKmp::emptyLogTakesAnyDate()
{
    db().exec(QStringLiteral("DELETE FROM PNEINTEG"));
    // The form read the log when it opened, so it has to be cleared to notice that the log is now
    // empty.
    m_open.form->LimparClick();
    TT_i_kmp& f = *m_open.form;
    // Without a last day there is nothing to count from, and no date is proposed.
    QVERIFY(f.ult->isBlank());
    QVERIFY(f.comp->isBlank());
    enter(f.comp, QStringLiteral("10032024"));
    QVERIFY(f.Incluir->isEnabled());
    m_open.dialogs->expect(DialogKind::Message, fimIntegracao);
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    QCOMPARE(f.ult->text(), QStringLiteral("10/03/2024"));
}

void TestIKmp::blankDateOffersNothing()
{
    TT_i_kmp& f = *m_open.form;
    // The proposed date must go first, or Return would simply accept the 10th.
    f.comp->setDate(QDate());
    f.comp->setFocus();
    QTest::keyClick(f.comp, Qt::Key_Return);
    QVERIFY(!f.Incluir->isEnabled());
    QVERIFY(!f.Excluir->isEnabled());
    QVERIFY(f.leitura->text().isEmpty());
}

void TestIKmp::dayIntegratedElsewhereMeanwhile()
{
    TT_i_kmp& f = *m_open.form;
    QTest::keyClick(f.comp, Qt::Key_Return);
    QVERIFY(f.Incluir->isEnabled());
    // Logs the 10th after the form has accepted it. The run must check the log again, or the 250
    // km would be credited on top of a day already done.
    logDay(lastDay.addDays(1), 3);
    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Integração nesta data já efetuada !"));
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    QCOMPARE(kmtest::tyreKm(db(), QStringLiteral("0000001")), start);
    // The form reads the log anew after the refusal and shows the other workstation's day as the
    // last one.
    QCOMPARE(f.ult->text(), QStringLiteral("10/03/2024"));
}

void TestIKmp::trailersFollowComboio()
{
    // Set when the form is already open and still effective, so the option is not fixed at opening
    // time.
    comboio = QStringLiteral("S");
    TT_i_kmp& f = *m_open.form;
    QTest::keyClick(f.comp, Qt::Key_Return);
    m_open.dialogs->expect(DialogKind::Message, fimIntegracao);
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    // 2001 has no fuelling row; its tyre receives the 250 km of the vehicle towing it.
    QCOMPARE(kmtest::tyreKm(db(), QStringLiteral("0000002")), QStringLiteral("1250.0000/750.0000/350.0000"));
}

QTEST_MAIN(TestIKmp)
#include "tst_i_kmp.moc"
