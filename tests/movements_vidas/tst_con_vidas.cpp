/*
 * Drives the tyre analysis form TT_con_vidas the way a user does, with typed numbers, clicks and
 * shortcut keys, and compares what it shows and what it writes to the database with fixed
 * expectations. The program is started once, while the data, the current company, the date and the
 * form itself are set up afresh for each test and for each data row. A dialog has to be announced
 * through m_open.dialogs before the action that raises it. Company and lookup origin live in
 * program-wide variables, which the tests read directly.
 */
#include "app/Empresas.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "data/GeneralParameters.h"
#include "main/Forms.h"
#include "movements/vidas/AuditoriaVidas.h"
#include "movements/vidas/Con_vidas.h"
#include "platform/Clock.h"
#include "platform/ui/QueryGrid.h"
#include "platform/ui/StringGrid.h"
#include "registers/Con_pneu.h"
#include "tests/movements_vidas/VidasWorld.h"
#include "tests/support/FormTesting.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using movements::AuditoriaVidas;
using testing::enter;
using ui::Answer;
using ui::DialogKind;
using vidastest::day;
using vidastest::Move;

namespace {

const QString everyTyreQuestion = QStringLiteral("Processar Conferência e Correção de TODOS os Pneus");

// Collects one grid row from left to right, so that a single comparison checks both the text of
// its cells and the number of columns. Note that cell() takes the column first.
QStringList row(const ui::StringGrid* grid, int r)
{
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c)
        cells << grid->cell(c, r);
    return cells;
}

// Splits a listing into its lines. Blank lines are kept and count towards size(), and an empty
// listing gives a list holding one empty string, not an empty list.
QStringList lines(const QPlainTextEdit* listing)
{
    return listing->toPlainText().split(QLatin1Char('\n'));
}

} // namespace

class TestConVidas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void loadShowsTheTyreAndItsRows();
    void tyreNotFound();
    void tyreOfAnotherCompanySwitchesToIt();
    void conferenciaAndCorrection();
    void correctionRefusedWhenTheTyreChanged();
    void panelOpensOnTheTabLastShown();
    void limparAndCompanySwitchClear();
    void everyTyre_data();
    void everyTyre();
    void hiddenListing();
    void lookupLoadsTheChosenTyre();
    void escapeLeavesTheAnalysis();

private:
    db::Database& db() { return m_tdb.db(); }
    // Valid only while the form is open, that is between init() and cleanup(), so the reference
    // must not be kept from one test to the next.
    TT_con_vidas& form() { return *m_open.form; }

    // The declaration order matters: m_program is built from m_tdb, so the database has to come
    // first, and it is also destroyed after the program that uses it.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    testing::OpenForm<TT_con_vidas> m_open;
};

void TestConVidas::initTestCase()
{
    // Has to come before the next statement, which already uses MenuPrinc.
    PNEUS_START_PROGRAM(m_program);
    MenuPrinc->todas_as_empresas->addItems(
        {QStringLiteral("001 EMPRESA DE TESTE LTDA"), QStringLiteral("002 SEGUNDA EMPRESA LTDA")});
    registerOnDemandForms();
}

void TestConVidas::cleanupTestCase()
{
    m_program.stop();
    // Replaces the fixed date set by init() with a null one once the program has stopped.
    platform::setToday(QDate());
}

void TestConVidas::init()
{
    // Emptying the database first gives each test the same starting data, even after a test that
    // corrected figures or deleted the parameters row. If a check in here fails, Qt Test does not
    // run the test function.
    m_tdb.clear();
    vidastest::addWorld(db());
    vidastest::addRetreadedTyre(db());
    // The repair is stored with 300 km, while the tyre's movements lead to 1000 km. This is the
    // difference that conferenciaAndCorrection finds and corrects.
    vidastest::addRepair(db(), QStringLiteral("0000001"), {day(5, 2), "CO1", "300", "R-0002"});
    // A tyre in stock whose stored total of 5000 km has no movements added for it here. The run
    // over every tyre is expected to bring it down to 0.0.
    vidastest::addTyre(db(), {.number = QStringLiteral("0000004"), .condition = "0", .totalKm = "5000"});
    QVERIFY(switchCompany(QStringLiteral("001")));
    // Fixed before the form opens, so that no expected value can depend on the day the tests are
    // run.
    platform::setToday(QDate(2024, 3, 20));
    QVERIFY(m_open.open());
}

void TestConVidas::cleanup()
{
    QVERIFY(m_open.close());
}

void TestConVidas::loadShowsTheTyreAndItsRows()
{
    TT_con_vidas& f = form();
    QCOMPARE(f.objectName(), QStringLiteral("T_con_vidas"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Análise de Vidas de Pneu"));
    QVERIFY(!f.conf1->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.cod);

    // One digit is enough: the form pads it with zeros to the seven digits under which tyres are
    // stored.
    enter(f.cod, QStringLiteral("1"));
    QCOMPARE(f.cod->text(), QStringLiteral("0000001"));
    QCOMPARE(f.seri->text(), QStringLiteral("S-0000001"));
    QCOMPARE(f.marc->text(), QStringLiteral("001  -  RODAFORTE"));
    QCOMPARE(f.medi->text(), QStringLiteral("01  -  275/80 R22.5"));
    QCOMPARE(f.mode->text(), QStringLiteral("01  -  RODOVIARIO  16"));
    QCOMPARE(f.tipo->text(), QStringLiteral("01  -  LISO  ORIGINAL"));
    QVERIFY(f.borr->text().isEmpty());
    QCOMPARE(f.for1->text(), QStringLiteral("F-0001  -  PNEUS PLANALTO LTDA"));
    QCOMPARE(f.for2->text(), QStringLiteral("15/12/2023"));
    QCOMPARE(f.for3->text(), QStringLiteral("R$ 1,890.50"));
    QCOMPARE(f.cond->text(), QStringLiteral("Rodando"));
    // These are the stored totals, not yet corrected: 3900, 2900 and 1500. After the correction
    // they become 4000, 3000 and 2000.
    QCOMPARE(f.kmt->text(), QStringLiteral("3,900.0"));
    QCOMPARE(f.rot->text(), QStringLiteral("2,900.0"));
    QCOMPARE(f.kt->text(), QStringLiteral("1,500.0"));

    // Five movements fill rows 0 to 4 and the rest stay blank, so the row count says nothing about
    // the number of movements. A fitting that has been closed shows no distance, its removal does,
    // and the fitting still open carries its own distance so far.
    QCOMPARE(f.trocas->rowCount(), 8);
    QCOMPARE(row(f.trocas, 0), (QStringList{"01/01/2024", "C", "1001", "DE", "", ""}));
    QCOMPARE(row(f.trocas, 1), (QStringList{"11/01/2024", "R", "1001", "DE", "1,000.0", "DESGASTE"}));
    QCOMPARE(row(f.trocas, 4), (QStringList{"10/02/2024", "C", "1001", "DD", "2,000.0", "...em aberto"}));
    QCOMPARE(row(f.trocas, 5), (QStringList{"", "", "", "", "", ""}));
    QCOMPARE(row(f.reformas, 0),
             (QStringList{"20/01/2024", "R-0001", "RECAPAGEM BOA VIAGEM LTDA", "450.00", "1,000.0", "01"}));
    QCOMPARE(row(f.consertos, 0),
             (QStringList{"05/02/2024", "R-0002", "RECAUCHUTADORA SANTA LUZIA", "85.00", "300.0", "REPARO"}));
    QVERIFY(f.conf1->isEnabled());
    QVERIFY(!f.tela2->isVisible());
    // "&Conferência" was still disabled when Enter moved on.
    QCOMPARE(QApplication::focusWidget(), f.Limpar);
}

void TestConVidas::tyreNotFound()
{
    TT_con_vidas& f = form();
    // Queued before the number is entered, because the message appears while enter() is still
    // running.
    m_open.dialogs->expect(DialogKind::Message, AuditoriaVidas::notFoundText());
    enter(f.cod, QStringLiteral("99"));
    QVERIFY(f.cod->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.cod);
    QVERIFY(!f.conf1->isEnabled());
    QCOMPARE(f.trocas->cell(0, 0), QString());
}

void TestConVidas::tyreOfAnotherCompanySwitchesToIt()
{
    vidastest::addTyre(db(), {.number = QStringLiteral("0000008"), .condition = "0", .company = "002"});
    // Two fittings of the same tyre, the first recorded under company 001 and the second under
    // 002. Only the second may appear once the form has switched company.
    vidastest::addMoves(db(), QStringLiteral("0000008"),
                        {{"C", day(1, 1), "1001", "DE", "0", "001", QStringLiteral("001"), 1},
                         {"C", day(2, 1), "1002", "DE", "0", "001", QStringLiteral("002"), 2}});
    TT_con_vidas& f = form();
    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Atenção ! Pneu pertence a Empresa 002"));
    enter(f.cod, QStringLiteral("8"));
    // The switch changes the company of the whole program, not just the form's list. The next
    // init() sets it back to 001.
    QCOMPARE(codigo_empresa.str(), QStringLiteral("002"));
    QCOMPARE(f.todas_as_empresas->currentCode(), QStringLiteral("002"));
    // Only the movements of the tyre's company.
    QCOMPARE(row(f.trocas, 0), (QStringList{"02/01/2024", "C", "1002", "DE", "", ""}));
    QCOMPARE(f.trocas->cell(0, 1), QString());
    QVERIFY(f.conf1->isEnabled());
}

void TestConVidas::conferenciaAndCorrection()
{
    TT_con_vidas& f = form();
    enter(f.cod, QStringLiteral("1"));
    QTest::mouseClick(f.conf1, Qt::LeftButton);
    QVERIFY(f.tela2->isVisible());
    QCOMPARE(f.paginas->currentIndex(), 1);
    QCOMPARE(lines(f.ctrocas).size(), 8);
    // The listing puts the stored distance beside the calculated one and marks a difference with
    // an asterisk: here 900 is stored and 1000 calculated.
    QCOMPARE(lines(f.ctrocas)[5], QStringLiteral("10/02/2024  >  R      1002     TDE      900.0    1000.0*"));
    QCOMPARE(lines(f.creformas).last(),
             QStringLiteral("RODAGEM EM ABERTO                     2900.0    3000.0 *"));
    // The repair's span holds the removal of 11/01: its 300 km become 1000.
    QCOMPARE(lines(f.cconsertos).last(),
             QStringLiteral("05/02/2024 R-0002 RECAUCHUTADORA S     300.0    1000.0 *"));
    // Stored against calculated sums. For the movements, 1000 + 900 + 1500 = 3400 becomes 1000 +
    // 1000 + 2000 = 4000. For the retreads, 1000 + 2900 = 3900 becomes 1000 + 3000 = 4000.
    QCOMPARE(f.troc1->text(), QStringLiteral("3,400.0"));
    QCOMPARE(f.troc2->text(), QStringLiteral("4,000.0"));
    QCOMPARE(f.refo1->text(), QStringLiteral("3,900.0"));
    QCOMPARE(f.refo2->text(), QStringLiteral("4,000.0"));
    QCOMPARE(f.cons1->text(), QStringLiteral("300.0"));
    QCOMPARE(f.cons2->text(), QStringLiteral("1,000.0"));
    QVERIFY(f.div2->isEnabled());

    // This one button corrects everything the three listings show: the tyre's totals, the
    // distances of its movements and the 300 km of the repair. The checks below look at each of
    // them.
    QTest::mouseClick(f.div2, Qt::LeftButton);
    QCOMPARE(vidastest::figures(db(), QStringLiteral("0000001")),
             QStringLiteral("4000.0|3000.0|2000.0|1|1|5"));
    QCOMPARE(vidastest::returnKms(db(), QStringLiteral("PNEMOVCO"), QStringLiteral("0000001")),
             QStringList{"1000.0"});
    QVERIFY(!f.tela2->isVisible());
    // Loaded again with the figures written.
    QCOMPARE(f.cod->text(), QStringLiteral("0000001"));
    QCOMPARE(f.kmt->text(), QStringLiteral("4,000.0"));
    // In the format of the fields above, right-aligned like them.
    QCOMPARE(f.trocas->cell(4, 3), QStringLiteral("1,000.0"));
    // The same cell as in the line above: item() takes the row first, cell() the column.
    QVERIFY(f.trocas->item(3, 4)->textAlignment() & Qt::AlignRight);
    QVERIFY(f.conf1->isEnabled());
}

void TestConVidas::correctionRefusedWhenTheTyreChanged()
{
    TT_con_vidas& f = form();
    enter(f.cod, QStringLiteral("1"));
    QTest::mouseClick(f.conf1, Qt::LeftButton);
    // Changes the stored distance from 1500 to 1510 behind the form's back, after the listings
    // were calculated from the old value.
    db().exec(QStringLiteral("UPDATE PNEPNEU SET P_KT = 1510 WHERE P_NF = '0000001'"));
    // Taken after the update above, so that equality later proves the refused correction wrote
    // nothing at all.
    const QStringList before = vidastest::writtenTables(db());
    m_open.dialogs->expect(DialogKind::Warning, AuditoriaVidas::changedText());
    QTest::mouseClick(f.div1, Qt::LeftButton);
    QCOMPARE(vidastest::writtenTables(db()), before);
    // The panel stays open with the listing as it was calculated; the refusal does not refresh it.
    QVERIFY(f.tela2->isVisible());
    QCOMPARE(lines(f.ctrocas)[5], QStringLiteral("10/02/2024  >  R      1002     TDE      900.0    1000.0*"));
}

void TestConVidas::panelOpensOnTheTabLastShown()
{
    TT_con_vidas& f = form();
    enter(f.cod, QStringLiteral("1"));
    QTest::mouseClick(f.conf1, Qt::LeftButton);
    // The panel first opens on tab 1, so tab 2 shows that the choice is remembered and not just
    // the default. The double click that closes it goes to the viewport, since that is the widget
    // of a text edit that receives mouse events.
    f.paginas->setCurrentIndex(2);
    QTest::mouseDClick(f.cconsertos->viewport(), Qt::LeftButton);
    QVERIFY(!f.tela2->isVisible());
    QTest::mouseClick(f.conf1, Qt::LeftButton);
    QVERIFY(f.tela2->isVisible());
    QCOMPARE(f.paginas->currentIndex(), 2);
}

void TestConVidas::limparAndCompanySwitchClear()
{
    TT_con_vidas& f = form();
    enter(f.cod, QStringLiteral("1"));
    // Moved off its default so that the reset to index 0 below has something to undo.
    f.mult->setCurrentIndex(1);
    QTest::mouseClick(f.conf1, Qt::LeftButton);
    QTest::mouseClick(f.Limpar, Qt::LeftButton);
    QVERIFY(f.cod->text().isEmpty());
    QVERIFY(f.seri->text().isEmpty());
    // Clearing leaves a formatted zero in the distance field, while the text fields become empty.
    QCOMPARE(f.kmt->text(), QStringLiteral("0.0"));
    QCOMPARE(f.trocas->cell(0, 0), QString());
    QCOMPARE(f.reformas->rowCount(), 0);
    QCOMPARE(f.mult->currentIndex(), 0);
    QVERIFY(!f.tela2->isVisible());
    QVERIFY(!f.conf1->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.cod);

    enter(f.cod, QStringLiteral("1"));
    f.todas_as_empresas->setFocus();
    // Down moves from company 001 to the next entry, 002, and Return accepts it. The tyre loaded
    // just before must then be gone.
    QTest::keyClick(f.todas_as_empresas, Qt::Key_Down);
    QTest::keyClick(f.todas_as_empresas, Qt::Key_Return);
    QCOMPARE(codigo_empresa.str(), QStringLiteral("002"));
    QVERIFY(f.cod->text().isEmpty());
    QVERIFY(!f.conf1->isEnabled());
}

void TestConVidas::everyTyre_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("parameters"); // the general parameters row is there
    // Expected results in the format of vidastest::figures(). The first three values are the
    // tyre's distances in the order of the fields kmt, rot and kt.
    QTest::addColumn<QString>("tyre1");
    QTest::addColumn<QString>("tyre4");
    QTest::newRow("every tyre") << true << "" << true << "4000.0|3000.0|2000.0|1|1|5"
                                << "0.0|0.0|0.0|0|0|0";
    // Starting at 2 leaves tyre 0000001 with its old figures and still corrects tyre 0000004.
    QTest::newRow("from the number typed") << true << "2" << true << "3900.0|2900.0|1500.0|0|0|2"
                                           << "0.0|0.0|0.0|0|0|0";
    QTest::newRow("cancelled") << false << "" << true << "3900.0|2900.0|1500.0|0|0|2"
                               << "5000.0|0.0|0.0|0|0|0";
    // The user confirms, but without the parameters row neither tyre is changed.
    QTest::newRow("general parameters missing") << true << "" << false << "3900.0|2900.0|1500.0|0|0|2"
                                                << "5000.0|0.0|0.0|0|0|0";
}

void TestConVidas::everyTyre()
{
    QFETCH(bool, confirmed);
    QFETCH(QString, from);
    QFETCH(bool, parameters);
    QFETCH(QString, tyre1);
    QFETCH(QString, tyre4);
    if (!parameters)
        db().exec(QStringLiteral("DELETE FROM PNEPARAM WHERE P_EMP = '001'"));
    TT_con_vidas& f = form();
    f.cod->setFocus();
    // Typed without Enter, so no tyre is loaded and the number merely stays in the field as the
    // starting point. An empty string sends no keys.
    QTest::keyClicks(f.cod, from);
    // Confirmed runs raise a second dialog, either the warning or the summary; a cancelled one
    // ends with the question. Both are queued here because the key press below runs through all of
    // them.
    m_open.dialogs->expect(DialogKind::InformationOkCancel, everyTyreQuestion,
                           confirmed ? Answer::Ok : Answer::Cancel);
    if (!parameters) {
        m_open.dialogs->expect(DialogKind::Warning, data::missingGeneralParametersText());
    } else if (confirmed) {
        // Both tyres carry differences, so a full run corrects 2, and a run from number 2 corrects
        // only 0000004.
        const int corrected = from.isEmpty() ? 2 : 1;
        m_open.dialogs->expect(DialogKind::Message,
                               QStringLiteral("Processo de Conferência e Correção realizado com Sucesso !\r\n"
                                              "Pneus corrigidos: %1\r\nPneus sem divergências: 0\r\n"
                                              "Pneus não encontrados (ignorados): 0\r\n"
                                              "Pneus com falha (nada gravado): 0")
                                   .arg(corrected));
    }
    QTest::keyClick(f.cod, Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(vidastest::figures(db(), QStringLiteral("0000001")), tyre1);
    QCOMPARE(vidastest::figures(db(), QStringLiteral("0000004")), tyre4);
    QVERIFY(f.isEnabled());
    QCOMPARE(f.cod->text(), confirmed ? QString() : from);
    // The run must leave the current company as it was.
    QCOMPARE(codigo_empresa.str(), QStringLiteral("001"));
}

void TestConVidas::hiddenListing()
{
    // Two removals from the same vehicle and position with no fitting between them. Only the
    // second, number 31, is expected in the listing as a DELETE statement; the first is kept.
    vidastest::addMoves(db(), QStringLiteral("0000004"),
                        {{"R", day(1, 1), "1001", "DE", "0", "001", QStringLiteral("001"), 30},
                         {"R", day(2, 1), "1001", "DE", "0", "001", QStringLiteral("001"), 31}});
    TT_con_vidas& f = form();
    enter(f.cod, QStringLiteral("4"));
    QVERIFY(!f.Memo1->isVisible());
    QTest::mouseDClick(f.Label1, Qt::LeftButton);
    QVERIFY(f.Memo1->isVisible());
    QCOMPARE(
        lines(f.Memo1),
        QStringList{"DELETE FROM PNEMOVTR WHERE MT_EMP = '001' AND MT_PNE = '0000004' AND MT_DAT = "
                    "'2024-01-02' AND MT_DOC = '31' AND MT_MOV = 'R' AND MT_CAR = '1001' AND MT_POS = 'DE' "
                    "AND MT_INT = 31;"});
    QVERIFY(f.cod->text().isEmpty());
    // Clearing the form does not hide the listing again.
    QTest::mouseClick(f.Limpar, Qt::LeftButton);
    QVERIFY(f.Memo1->isVisible());
}

void TestConVidas::lookupLoadsTheChosenTyre()
{
    TT_con_vidas& f = form();
    // Registered before the click, because the click does not return until the modal lookup has
    // closed. The handler runs meanwhile, and a failed QVERIFY inside it leaves only the lambda,
    // not the test.
    uitest::whenModal([](QWidget* modal) {
        auto* lookup = qobject_cast<TT_con_pneu*>(modal);
        QVERIFY(lookup);
        // Tyres in stock: 0000004 is the only one.
        QCOMPARE(lookup->DBGrid1->rowCount(), 1);
        QTest::mouseClick(lookup->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    QCOMPARE(origem_consulta.str(), QStringLiteral("B"));
    QCOMPARE(f.cod->text(), QStringLiteral("0000004"));
    QCOMPARE(f.cond->text(), QStringLiteral("Em estoque"));
    QVERIFY(f.conf1->isEnabled());
    // The listings of a tyre chosen in the lookup can be corrected too.
    QTest::mouseClick(f.conf1, Qt::LeftButton);
    QVERIFY(f.tela2->isVisible());
    for (QPushButton* b : {f.div1, f.div2, f.div3})
        QVERIFY(b->isEnabled());
}

// Esc closes the analysis as "&Sair" does, from the number field too.
void TestConVidas::escapeLeavesTheAnalysis()
{
    TT_con_vidas& f = form();
    enter(f.cod, QStringLiteral("1"));
    QVERIFY(f.isVisible());
    // Sent to whichever widget holds the focus after loading, as a real key press would be.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!f.isVisible());
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestConVidas)
#include "tst_con_vidas.moc"
