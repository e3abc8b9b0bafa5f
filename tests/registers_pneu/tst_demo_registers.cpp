/*
 * Opens the tyre register and its lookups on generated demo rows and checks that the forms find
 * something to show. The first slot opens the database, starts the program, replaces the stored
 * rows with the demo set and switches to company 001; the tests read that shared state and add no
 * rows of their own. One test types stored tyre numbers into the register, the others open lookups
 * or the chassis forms and look at their grids and fields.
 */
#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "data/Generator.h"
#include "platform/Clock.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/QueryGrid.h"
#include "registers/Cad_ass.h"
#include "registers/Cad_ass2.h"
#include "registers/Cad_pneu.h"
#include "registers/Con_chas.h"
#include "registers/Con_func.h"
#include "registers/Con_pneu.h"
#include "registers/Con_veic.h"
#include "controls/RadioGroup.h"
#include "registers/fornec2.h"
#include "tests/registers_pneu/RegistersTesting.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using testing::clearAndEnter;

// The registers and lookups of this folder on the demo database: every demo
// tyre loads without a complaint, and every lookup has rows to offer.
class TestDemoRegisters : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyTyreOfTheCompanyLoads();
    void lookupsOfferRows();
    void chassisModelsHaveTheirPositions();

private:
    // Declared before m_program, whose initializer takes it, and so destroyed after it.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
};

void TestDemoRegisters::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    // The program's date is pinned before the start and before the demo rows are made, so a run
    // does not depend on the real day.
    platform::setToday(QDate(2026, 6, 10));
    QVERIFY(m_program.start());
    m_tdb.clear();
    data::createDemo(m_tdb.db());
    QVERIFY(switchCompany(QStringLiteral("001")));
    QCOMPARE(mascara_fornecedor.str(), QStringLiteral(">c-9999;1; "));
}

void TestDemoRegisters::cleanupTestCase()
{
    m_program.stop();
}

void TestDemoRegisters::everyTyreOfTheCompanyLoads()
{
    QStringList numbers;
    db::Query q(m_tdb.db(), QStringLiteral("SELECT P_NF FROM PNEPNEU WHERE P_EM = '001' ORDER BY P_NF"));
    q.exec();
    while (q.next())
        numbers << q.trimmed(QStringLiteral("P_NF"));
    // Without a minimum the loop below would pass on an empty list and prove nothing.
    QVERIFY(numbers.size() > 10);
    testing::OpenForm<TT_cad_pneu> open;
    QVERIFY(open.open());
    TT_cad_pneu& form = *open.form;
    for (const QString& n : numbers) {
        clearAndEnter(form.Ecodi, n);
        // An enabled Alterar and two filled descriptions stand for a loaded tyre; the number is
        // passed as message so that a failure names the tyre.
        QVERIFY2(form.Alterar->isEnabled(), qPrintable(n));
        QVERIFY2(!form.des_mar->text().isEmpty() && !form.des_for->text().isEmpty(), qPrintable(n));
    }
    QVERIFY(open.close());
}

namespace {

// The rows a lookup opened from the menu lists; -1 when it did not open or a
// dialog it announced did not come up.
template <class L> int rowsOf()
{
    testing::OpenForm<L> open;
    if (!open.open())
        return -1;
    const int rows = open.form->DBGrid1->rowCount();
    // The rows are counted before the form closes. A result of -1 fails the callers' "> 0" just as
    // an empty grid does.
    return open.close() ? rows : -1;
}

} // namespace

void TestDemoRegisters::lookupsOfferRows()
{
    origem_consulta = QStringLiteral("Z");
    {
        testing::OpenForm<TT_con_pneu> tyres;
        QVERIFY(tyres.open());
        QVERIFY(tyres.form->DBGrid1->rowCount() > 0);
        // The second choice of the group must leave rows in the grid too.
        tyres.form->cond->item(1)->click();
        QVERIFY(tyres.form->DBGrid1->rowCount() > 0);
        QVERIFY(tyres.close());
    }
    QVERIFY(rowsOf<TT_fornec2>() > 0);
    QVERIFY(rowsOf<TT_con_veic>() > 0);
    QVERIFY(rowsOf<TT_con_func>() > 0);
    QVERIFY(rowsOf<TT_con_chas>() > 0);
}

void TestDemoRegisters::chassisModelsHaveTheirPositions()
{
    {
        testing::OpenForm<TT_cad_ass> open;
        QVERIFY(open.open());
        TT_cad_ass& positions = *open.form;
        clearAndEnter(positions.cod, QStringLiteral("1"));
        QVERIFY(!positions.cha1->text().isEmpty());
        QCOMPARE(positions.npa->text(), positions.cha3->text());
        QVERIFY(open.close());
    }
    testing::OpenForm<TT_cad_ass2> open;
    QVERIFY(open.open());
    TT_cad_ass2& sizes = *open.form;
    clearAndEnter(sizes.cod, QStringLiteral("1"));
    QVERIFY(sizes.DBGrid1->isOpen());
    // The sum lets one grid be empty as long as the other lists something.
    QVERIFY(sizes.DBGrid1->rowCount() + sizes.DBGrid2->rowCount() > 0);
    QVERIFY(open.close());
}

QTEST_MAIN(TestDemoRegisters)
#include "tst_demo_registers.moc"
