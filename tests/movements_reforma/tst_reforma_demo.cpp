/*
 * Takes one tyre of the demo data through the real forms in the order a user would: dispatch to
 * the retreader, return as a retread, the query that lists the return, and the tyre's history. The
 * steps build on each other, since the return needs the condition that the dispatch sets, and the
 * history must show the distance read from the register before the first form opened. Between
 * steps the test reads PNEPNEU directly to confirm what the forms stored.
 */
#include "app/Empresas.h"
#include "app/Generic.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "controls/Data.h"
#include "data/Generator.h"
#include "main/Forms.h"
#include "movements/reforma/Con_movc.h"
#include "movements/reforma/Con_movr.h"
#include "movements/reforma/Con_said.h"
#include "movements/reforma/Dig_refo.h"
#include "movements/reforma/Dig_said.h"
#include "platform/Clock.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/QueryGrid.h"
#include "registers/Cad_pneu2.h"
#include "tests/support/DataChecks.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using db::Fixed;
using testing::enter;
using ui::Answer;
using ui::DialogKind;

// A tyre of the demo goes to the retreader and back through the forms the menu
// opens, and its history shows the life it finished.
class TestReformaDemo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tyreGoesAndComesBack();

private:
    testing::TestDatabase m_tdb;
    // Built from m_tdb, so it must be declared after it; members are constructed in that order and
    // destroyed in reverse.
    testing::ProgramFixture m_program{m_tdb};
};

void TestReformaDemo::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    // Set before the demo data and the forms exist, so that code reading the clock sees the same
    // day that the return is typed with, 03/06/2024.
    platform::setToday(QDate(2024, 6, 3));
    data::createDemo(m_tdb.db());
    // The lambdas read MenuPrinc when they are called, not when this list is built, and they store
    // each form in the global through which the test reaches it later.
    QVERIFY(m_program.start(
        {{QStringLiteral("T_dig_refo"), [] { return T_dig_refo = new TT_dig_refo(MenuPrinc); }},
         {QStringLiteral("T_dig_said"), [] { return T_dig_said = new TT_dig_said(MenuPrinc); }}}));
    registerOnDemandForms();
    QVERIFY(switchCompany(QLatin1String(data::demoCompany)));
}

void TestReformaDemo::cleanupTestCase()
{
    m_program.stop();
}

void TestReformaDemo::tyreGoesAndComesBack()
{
    db::Database& db = m_tdb.db();
    // The tyre must be in stock, have run in its current life, and be unbound or bound to R-0001;
    // a tyre bound elsewhere could be refused on its return. The ORDER BY makes the choice
    // repeatable.
    db::Query pick(db,
                   QStringLiteral("SELECT P_NF, P_RO, P_NR FROM PNEPNEU WHERE P_EM = '001' AND P_CO = '0' "
                                  "AND P_RO > 0 AND P_RECAP IN ('R-0001', ' -', '') ORDER BY P_NF"));
    pick.exec();
    QVERIFY2(pick.next(), "the demo has no stock tyre that has run");
    const QString tyre = pick.trimmed("P_NF");
    // Read before the forms change the row: this is the distance of the life that the return will
    // end.
    const Fixed lifeKm = pick.fixed("P_RO");
    const int retreads = pick.integer("P_NR");
    pick.close();
    testing::ScriptedDialogs dialogs;

    MenuPrinc->menuItemClick(QStringLiteral("menu203"));
    QVERIFY(uitest::waitActive(T_dig_said));
    enter(T_dig_said->D_DD, QString());
    enter(T_dig_said->D_DOC, QStringLiteral("NF 900"));
    enter(T_dig_said->D_FOR, QStringLiteral("R1"));
    enter(T_dig_said->c_pne, tyre);
    QTest::mouseClick(T_dig_said->Incluir, Qt::LeftButton);
    QTest::mouseClick(T_dig_said->Fechar, Qt::LeftButton);
    QCOMPARE(testing::field(db, "SELECT P_CO FROM PNEPNEU WHERE P_NF = :key", tyre), QStringLiteral("2"));
    T_dig_said->close();

    MenuPrinc->menuItemClick(QStringLiteral("menu202"));
    QVERIFY(uitest::waitActive(T_dig_refo));
    enter(T_dig_refo->r_dat, QStringLiteral("03062024"));
    enter(T_dig_refo->r_doc, QStringLiteral("RET 900"));
    enter(T_dig_refo->r_pne, tyre);
    // Entering the tyre brings up the retreader it was dispatched to, which also shows that the
    // "R1" typed in the dispatch was stored as R-0001.
    QCOMPARE(T_dig_refo->r_rec->text(), QStringLiteral("R-0001"));
    enter(T_dig_refo->r_rec, QStringLiteral("R1"));
    enter(T_dig_refo->r_tip, QStringLiteral("01"));
    enter(T_dig_refo->r_val, QStringLiteral("410"));
    // Registered before the click, because the question comes up while the click is being handled.
    dialogs.expect(DialogKind::InformationOkCancel, QStringLiteral("Você Confirma a Inclusão ?"), Answer::Ok);
    QTest::mouseClick(T_dig_refo->Incluir, Qt::LeftButton);
    QCOMPARE(testing::field(db, "SELECT P_CO FROM PNEPNEU WHERE P_NF = :key", tyre), QStringLiteral("0"));
    QCOMPARE(testing::field(db, "SELECT P_NR FROM PNEPNEU WHERE P_NF = :key", tyre).toInt(), retreads + 1);
    QCOMPARE(testing::livesGap(db, tyre), Fixed());
    T_dig_refo->close();

    // From the menu the retread query only browses, and lists the return.
    origem_consulta = QStringLiteral("Z");
    // Set up before the menu click, which does not return while the modal query is open. The click
    // on BitBtn1 lets the test go on.
    uitest::whenModal([&](QWidget* modal) {
        auto* q = qobject_cast<TT_con_movr*>(modal);
        QVERIFY(q);
        QCOMPARE(q->DBGrid1->rowCount(), 1);
        QCOMPARE(q->DBGrid1->cellText(0, 1).trimmed(), tyre);
        QTest::mouseClick(q->BitBtn1, Qt::LeftButton);
    });
    MenuPrinc->menuItemClick(QStringLiteral("menu409"));

    // The life the retread finished is the last line; the new one has not run.
    TT_cad_pneu2 history(MenuPrinc, tyre, QStringLiteral("0"), Fixed());
    QVERIFY(uitest::showActive(history));
    const QStringList lives = history.rec[0]->toPlainText().split(QLatin1Char('\n'));
    const QStringList km = history.rec[3]->toPlainText().split(QLatin1Char('\n'));
    // Each life takes two lines, its text and a blank one, so the last life stands at size() - 2.
    // A tyre with 2 earlier retreads gives 6 lines, and index 4 reads "2º Recape".
    QCOMPARE(lives.size(), 2 * (retreads + 1));
    QCOMPARE(lives.value(lives.size() - 2), retreads == 0
                                                ? QStringLiteral("1ª Vida")
                                                : QString::number(retreads) + QStringLiteral("º Recape"));
    // The life is closed, so the distance is expected without the (*) mark of an open one.
    QCOMPARE(km.value(km.size() - 2), Alinha_Milhar1(0, lifeKm.toDouble()));
    history.close();
}

QTEST_MAIN(TestReformaDemo)
#include "tst_reforma_demo.moc"
