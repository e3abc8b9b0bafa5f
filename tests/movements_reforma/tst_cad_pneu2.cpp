/*
 * Checks the window that shows a tyre's retreads, repairs and swaps on three pages. init() records
 * one retread and one fitting for tyre 0000123, and the tests read the texts the window makes of
 * them. Two tests build the window directly with tyre, condition and current kilometres; the third
 * opens it through the tyre register, which has to supply those values from its own fields.
 */
#include "app/Empresas.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "data/Generator.h"
#include "registers/Cad_pneu.h"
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
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using db::Fixed;

class TestCadPneu2 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void showsTheThreePages();
    void registerOpensItForItsTyre();
    void retreaderColumnShowsTheLongestName();

private:
    // m_program is built from m_tdb, so the database has to be declared first.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
};

void TestCadPneu2::initTestCase()
{
    PNEUS_START_PROGRAM(m_program);
}

// Tyre 0000123: one accepted retread after 40,000 km, one fitting.
void TestCadPneu2::init()
{
    m_tdb.clear();
    db::Database& db = m_tdb.db();
    // The companies have to be there before switchCompany() can select one.
    testing::addRetreaderBasics(db);
    QVERIFY(switchCompany(QStringLiteral("001")));
    testing::addReason(db, {.description = QStringLiteral("RODIZIO"),
                            .zeroSinceFitting = QStringLiteral("1"),
                            .subCondition = QStringLiteral("1")});
    // MR_RECU 'N' makes this an accepted retread, so its 40,000 km in MR_RO close the first life.
    db::Query q(db,
                QStringLiteral("INSERT INTO PNEMOVRE (MR_EMP, MR_DAT, MR_PNE, MR_REC, MR_VAL, MR_RO, MR_DOC, "
                               "MR_RECU, MR_GAR) VALUES ('001', :dat, '0000123', 'R-0001', 300, 40000, 'D1', "
                               "'N', 'N')"));
    q.bind("dat", QDate(2024, 1, 15)).exec();
    testing::addSwap(db, {.date = QDate(2024, 2, 1),
                          .movement = QStringLiteral("C"),
                          .vehicle = QStringLiteral("1001"),
                          .tyre = QStringLiteral("0000123"),
                          .position = QStringLiteral("DE"),
                          .counter = 1});
}

void TestCadPneu2::cleanupTestCase()
{
    m_program.stop();
}

void TestCadPneu2::showsTheThreePages()
{
    testing::ScriptedDialogs dialogs;
    // Condition "0" and 1,500 km describe the life still running, which no movement row holds yet.
    TT_cad_pneu2 form(MenuPrinc, QStringLiteral("0000123"), QStringLiteral("0"), Fixed::fromInt(1500));
    QVERIFY(uitest::showActive(form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Consulta Movimentação do Pneu Nº 0000123"));
    QCOMPARE(form.paginas->count(), 3);
    QCOMPARE(form.paginas->tabText(0), QStringLiteral("Reformas"));
    QCOMPARE(form.paginas->tabText(2), QStringLiteral("Trocas"));
    // Two lives, one entry each: the original tyre and its first retread. A blank line follows
    // each entry and keeps the columns level.
    QCOMPARE(form.rec[0]->toPlainText(), QStringLiteral("1ª Vida\n \n1º Recape\n "));
    // The finished life shows the 40,000 km of the retread row, the current one the 1,500 passed
    // in; "(*)" marks the life as unfinished.
    QCOMPARE(form.rec[3]->toPlainText(), QStringLiteral("40,000.0\n \n(*)   1,500.0\n "));
    QCOMPARE(form.con[0]->toPlainText(), QStringLiteral("Novo\n "));
    QVERIFY(form.tro1->toPlainText().startsWith(QStringLiteral("01/02/2024")));
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    QVERIFY(!form.isVisible());
}

// A retreader whose name fills its column is read whole, with no sideways
// scrolling.
void TestCadPneu2::retreaderColumnShowsTheLongestName()
{
    // The cut leaves 40 characters, so the name ends in "SERRA".
    const QString name = QStringLiteral("RECAUCHUTADORA E COMERCIO DE PNEUS SERRA AZUL LTDA").left(40);
    db::Query q(m_tdb.db(), QStringLiteral("UPDATE ESTFORNE SET F_NO = :name WHERE F_CO = 'R-0001'"));
    q.bind("name", name).exec();
    testing::ScriptedDialogs dialogs;
    TT_cad_pneu2 form(MenuPrinc, QStringLiteral("0000123"), QStringLiteral("0"), Fixed::fromInt(1500));
    QVERIFY(uitest::showActive(form));
    QVERIFY(form.rec[2]->toPlainText().contains(QStringLiteral("R-0001 ") + name));
    // Lets pending layout events run, as the scroll bar's range is only final after them.
    QCoreApplication::processEvents();
    // A maximum of 0 means there is nothing to scroll to.
    QCOMPARE(form.rec[2]->horizontalScrollBar()->maximum(), 0);
}

void TestCadPneu2::registerOpensItForItsTyre()
{
    registerOnDemandForm(QStringLiteral("T_cad_pneu2"), openTyreHistory);
    TT_cad_pneu reg(MenuPrinc);
    reg.Ecodi->setText(QStringLiteral("0000123"));
    // The km text expected below therefore has no "(*)" in front of the 900.
    reg.cond[3]->setChecked(true); // scrapped: its last life is finished
    reg.kr->setValue(Fixed::fromInt(900));
    QString title;
    QString km;
    // Has to be set up before the window opens, because openOnDemandForm() returns only after the
    // modal window is closed. The texts are copied out here and compared afterwards.
    uitest::whenModal([&](QWidget* modal) {
        auto* history = qobject_cast<TT_cad_pneu2*>(modal);
        QVERIFY(history);
        title = history->windowTitle();
        km = history->rec[3]->toPlainText();
        history->close();
    });
    QVERIFY(openOnDemandForm(QStringLiteral("T_cad_pneu2"), &reg));
    QCOMPARE(title, QStringLiteral("Consulta Movimentação do Pneu Nº 0000123"));
    QCOMPARE(km, QStringLiteral("40,000.0\n \n900.0\n "));
}

// The forms are widgets, so a full QApplication is needed.
QTEST_MAIN(TestCadPneu2)
#include "tst_cad_pneu2.moc"
