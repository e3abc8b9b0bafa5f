/*
 * Drives the TT_dig_suca form with keys and clicks, as a user ending a tyre by scrapping or
 * selling it, or undoing that end, would. init() rebuilds five tyres and opens a form before each
 * test, and cleanup() closes it. Dialogs are queued on m_open.dialogs before the action that
 * raises them, together with the answer where one is needed. Outcomes are read from the widgets
 * and from the tyre's row through kmtest::endState, which joins condition, date, value and report
 * with bars.
 */
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "controls/Data.h"
#include "movements/km/Dig_suca.h"
#include "platform/Clock.h"
#include "tests/movements_km/KmFixture.h"
#include "tests/movements_km/KmForms.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using db::Fixed;
using kmtest::enter;
using ui::Answer;
using ui::DialogKind;

namespace {

// The clock is pinned to this day, so a date left blank must come out as 10/03/2024.
const QDate today(2024, 3, 10);
// Scrap, sale and undo all ask with this one text.
const QString confirma = QStringLiteral("Você Confirma a Alteração ?");

} // namespace

class TestDigSuca : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void scrapThroughTheForm();
    void saleKeepsTheHiddenReport();
    void tyreRefusals_data();
    void tyreRefusals();
    void endedTyreOffersTheUndo_data();
    void endedTyreOffersTheUndo();
    void declinedConfirmationChangesNothing();
    void leavingTheDateDisablesBoth();
    void tyreFittedMeanwhileIsRefused();
    void lookupFillsTheTyre();

private:
    db::Database& db() { return m_tdb.db(); }

    // Declared first because m_program is built from it; members are destroyed in reverse order,
    // so the database outlives the other two.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    kmtest::OpenForm<TT_dig_suca> m_open;
};

void TestDigSuca::initTestCase()
{
    PNEUS_START_PROGRAM(m_program);
    // Replaces the real tyre lookup with one that hands 0000003 to the field "pne";
    // lookupFillsTheTyre relies on that number.
    registerOnDemandForm(QStringLiteral("T_con_pneu"), [](QWidget* owner) {
        ui::showOnDemand<kmtest::LookupStandIn>(owner, "pne", QStringLiteral("0000003"));
    });
}

void TestDigSuca::cleanupTestCase()
{
    m_program.stop();
}

void TestDigSuca::init()
{
    // Tests change the rows, so each one starts from an emptied database and the same five tyres.
    m_tdb.clear();
    // The third argument is the condition: 0 and 2 may be ended, 1 is refused as running, and 4 is
    // already sold.
    kmtest::endedTyre(db(), QStringLiteral("0000001"), QStringLiteral("0"));
    kmtest::endedTyre(db(), QStringLiteral("0000002"), QStringLiteral("1"));
    kmtest::endedTyre(db(), QStringLiteral("0000003"), QStringLiteral("2"));
    kmtest::endedTyre(db(), QStringLiteral("0000004"), QStringLiteral("4"), QDate(2024, 2, 1),
                      kmtest::km("320.5"), QStringLiteral("LOTE 7"));
    // Condition 0 yet with an end date and a report: the form has to offer the undo here, so
    // condition alone cannot decide it.
    kmtest::endedTyre(db(), QStringLiteral("0000005"), QStringLiteral("0"), QDate(2024, 1, 5), Fixed(),
                      QStringLiteral("RECUSADO"));
    platform::setToday(today);
    QVERIFY(m_open.open());
}

void TestDigSuca::cleanup()
{
    QVERIFY(m_open.close());
}

void TestDigSuca::scrapThroughTheForm()
{
    TT_dig_suca& f = *m_open.form;
    QCOMPARE(f.windowTitle(), QStringLiteral("Sucatear e/ou Vender Pneus"));
    QVERIFY(f.t1->isChecked());
    QVERIFY(f.lau->isVisible());
    QVERIFY(!f.vlr->isVisible());
    QVERIFY(!f.Incluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.comp);

    QTest::keyClick(f.comp, Qt::Key_Return); // blank: today
    QCOMPARE(f.comp->text(), QStringLiteral("10/03/2024"));
    // The number is padded to seven digits on entry, so "1" finds 0000001.
    enter(f.pne, QStringLiteral("1"));
    QCOMPARE(f.pne->text(), QStringLiteral("0000001"));
    QVERIFY(f.Incluir->isEnabled());
    QVERIFY(!f.Excluir->isEnabled());
    enter(f.lau, QStringLiteral("CARCACA ROMPIDA"));

    // Queued before the click, because the dialog is raised and answered while the click is being
    // handled.
    m_open.dialogs->expect(DialogKind::InformationOkCancel, confirma, Answer::Ok);
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    // With t1 checked the condition becomes 3, and the value, which was never on view, is stored
    // as zero.
    QCOMPARE(kmtest::endState(db(), QStringLiteral("0000001")),
             QStringLiteral("3|2024-03-10|0.0000|CARCACA ROMPIDA"));
    QVERIFY(f.comp->isBlank());
    QVERIFY(f.pne->text().isEmpty());
    QVERIFY(f.lau->text().isEmpty());
    QVERIFY(!f.Incluir->isEnabled());
    QVERIFY(f.t1->isChecked());
    QCOMPARE(QApplication::focusWidget(), f.comp);
}

void TestDigSuca::saleKeepsTheHiddenReport()
{
    TT_dig_suca& f = *m_open.form;
    // Dates are typed as bare digits, day first: 05032024 is 5 March 2024.
    enter(f.comp, QStringLiteral("05032024"));
    enter(f.pne, QStringLiteral("3"));
    // Typed while lau is still visible. Choosing t2 then hides the field, but its text must reach
    // the row all the same.
    enter(f.lau, QStringLiteral("LOTE 9"));
    QTest::mouseClick(f.t2, Qt::LeftButton);
    QVERIFY(f.t2->isChecked());
    QVERIFY(f.vlr->isVisible());
    QVERIFY(!f.lau->isVisible());
    QVERIFY(f.Incluir->isEnabled());
    enter(f.vlr, QStringLiteral("150.5"));
    // Two decimals on screen, four in the row: 150.5 shows as 150.50 and is read back as 150.5000.
    QCOMPARE(f.vlr->text(), QStringLiteral("150.50"));

    m_open.dialogs->expect(DialogKind::InformationOkCancel, confirma, Answer::Ok);
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    QCOMPARE(kmtest::endState(db(), QStringLiteral("0000003")),
             QStringLiteral("4|2024-03-05|150.5000|LOTE 9"));
    QCOMPARE(f.vlr->text(), QStringLiteral("0.00"));
    // Saving clears the fields but keeps the chosen kind, so several sales can be entered in a
    // row.
    QVERIFY(f.t2->isChecked());
}

void TestDigSuca::tyreRefusals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("not registered") << "99"
                                    << "Atenção !  Pneu não encontrado";
    QTest::newRow("on a vehicle") << "2"
                                  << "Atenção !  Pneu encontra-se Rodando";
}

void TestDigSuca::tyreRefusals()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TT_dig_suca& f = *m_open.form;
    // The warning comes up inside enter(), when the field is left, so it has to be expected
    // beforehand.
    m_open.dialogs->expect(DialogKind::Warning, message);
    enter(f.pne, typed);
    // A refused number is wiped and the focus stays on the field, with neither action on offer.
    QVERIFY(f.pne->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.pne);
    QVERIFY(!f.Incluir->isEnabled());
    QVERIFY(!f.Excluir->isEnabled());
}

void TestDigSuca::endedTyreOffersTheUndo_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("report");
    QTest::newRow("sold") << "0000004"
                          << "01/02/2024"
                          << "320.50"
                          << "LOTE 7";
    QTest::newRow("refused by the retreader") << "0000005"
                                              << "05/01/2024"
                                              << "0.00"
                                              << "RECUSADO";
}

void TestDigSuca::endedTyreOffersTheUndo()
{
    QFETCH(QString, number);
    QFETCH(QString, date);
    QFETCH(QString, value);
    QFETCH(QString, report);
    TT_dig_suca& f = *m_open.form;
    // The number alone brings back the stored date, value and report, and switches the form from
    // recording to undoing.
    enter(f.pne, number);
    QCOMPARE(f.comp->text(), date);
    QCOMPARE(f.vlr->text(), value);
    QCOMPARE(f.lau->text(), report);
    QVERIFY(!f.Incluir->isEnabled());
    QVERIFY(f.Excluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.Excluir);

    m_open.dialogs->expect(DialogKind::InformationOkCancel, confirma, Answer::Ok);
    // Return works here because the focus has already moved to Excluir.
    QTest::keyClick(f.Excluir, Qt::Key_Return);
    // Both cases end alike: condition 0 and no date, value or report, whatever the tyre carried
    // before.
    QCOMPARE(kmtest::endState(db(), number), QStringLiteral("0||0.0000|"));
    QVERIFY(f.pne->text().isEmpty());
}

void TestDigSuca::declinedConfirmationChangesNothing()
{
    TT_dig_suca& f = *m_open.form;
    enter(f.pne, QStringLiteral("1"));
    enter(f.lau, QStringLiteral("X"));
    m_open.dialogs->expect(DialogKind::InformationOkCancel, confirma, Answer::Cancel);
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    QCOMPARE(kmtest::endState(db(), QStringLiteral("0000001")), QStringLiteral("0||0.0000|"));
    // After Cancel the typed data stays, so the user can correct it and save again.
    QCOMPARE(f.pne->text(), QStringLiteral("0000001"));
    QCOMPARE(f.lau->text(), QStringLiteral("X"));
    QVERIFY(f.Incluir->isEnabled());
}

void TestDigSuca::leavingTheDateDisablesBoth()
{
    TT_dig_suca& f = *m_open.form;
    enter(f.pne, QStringLiteral("1"));
    QVERIFY(f.Incluir->isEnabled());
    // Entering the date again withdraws both buttons although the tyre is still shown; the tyre
    // has to be entered once more.
    enter(f.comp, QStringLiteral("01032024"));
    QVERIFY(!f.Incluir->isEnabled());
    QVERIFY(!f.Excluir->isEnabled());
}

void TestDigSuca::tyreFittedMeanwhileIsRefused()
{
    TT_dig_suca& f = *m_open.form;
    enter(f.pne, QStringLiteral("1"));
    // Changes the row after the form has checked it, as another workstation would. The save must
    // look at the tyre again and not rely on the earlier check.
    db().exec(QStringLiteral("UPDATE PNEPNEU SET P_CO = '1', P_CA = '1001' WHERE P_NF = '0000001'"));
    // Order matters: the confirmation is answered first, and only then is the change noticed.
    m_open.dialogs->expect(DialogKind::InformationOkCancel, confirma, Answer::Ok)
        .expect(DialogKind::Warning, movements::SucataVenda::changedText());
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    // The condition 1 set by the UPDATE stands, and no end data was written over it.
    QCOMPARE(kmtest::endState(db(), QStringLiteral("0000001")), QStringLiteral("1||0.0000|"));
    QVERIFY(f.pne->text().isEmpty());
}

void TestDigSuca::lookupFillsTheTyre()
{
    TT_dig_suca& f = *m_open.form;
    // Starts from a letter the form must replace, so the G checked below can only come from this
    // click.
    origem_consulta = QStringLiteral("Z");
    kmtest::acceptLookup();
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    // Tyre 0000003 has condition 2, so the number brought by the lookup enables Incluir just as a
    // typed one would.
    QCOMPARE(f.pne->text(), QStringLiteral("0000003"));
    QCOMPARE(kmtest::lookupLetter, QStringLiteral("G"));
    QVERIFY(f.Incluir->isEnabled());
}

QTEST_MAIN(TestDigSuca)
#include "tst_dig_suca.moc"
