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
#include "registers/RadioGroup.h"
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
    void init();
    void cleanup();

    void everyTyreOfTheCompanyLoads();
    void lookupsOfferRows();
    void chassisModelsHaveTheirPositions();

private:
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    std::unique_ptr<testing::ScriptedDialogs> m_dialogs;
};

void TestDemoRegisters::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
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

void TestDemoRegisters::init()
{
    m_dialogs = std::make_unique<testing::ScriptedDialogs>();
}

void TestDemoRegisters::cleanup()
{
    const bool allShown = m_dialogs->allShown();
    m_dialogs.reset();
    QVERIFY(allShown);
}

void TestDemoRegisters::everyTyreOfTheCompanyLoads()
{
    QStringList numbers;
    db::Query q(m_tdb.db(), QStringLiteral("SELECT P_NF FROM PNEPNEU WHERE P_EM = '001' ORDER BY P_NF"));
    q.exec();
    while (q.next())
        numbers << q.trimmed(QStringLiteral("P_NF"));
    QVERIFY(numbers.size() > 10);
    TT_cad_pneu form(MenuPrinc);
    QVERIFY(uitest::showActive(form));
    for (const QString& n : numbers) {
        clearAndEnter(form.Ecodi, n);
        QVERIFY2(form.Alterar->isEnabled(), qPrintable(n));
        QVERIFY2(!form.des_mar->text().isEmpty() && !form.des_for->text().isEmpty(), qPrintable(n));
    }
}

void TestDemoRegisters::lookupsOfferRows()
{
    origem_consulta = QStringLiteral("Z");
    const auto rows = [](registers::Lookup& lookup) {
        if (!uitest::showActive(lookup))
            return -1;
        return lookup.DBGrid1->rowCount();
    };
    TT_con_pneu tyres(MenuPrinc);
    QVERIFY(rows(tyres) > 0);
    tyres.cond->item(1)->click();
    QVERIFY(tyres.DBGrid1->rowCount() > 0);
    TT_fornec2 suppliers(MenuPrinc);
    QVERIFY(rows(suppliers) > 0);
    TT_con_veic vehicles(MenuPrinc);
    QVERIFY(rows(vehicles) > 0);
    TT_con_func employees(MenuPrinc);
    QVERIFY(rows(employees) > 0);
    TT_con_chas chassis(MenuPrinc);
    QVERIFY(rows(chassis) > 0);
}

void TestDemoRegisters::chassisModelsHaveTheirPositions()
{
    TT_cad_ass positions(MenuPrinc);
    QVERIFY(uitest::showActive(positions));
    clearAndEnter(positions.cod, QStringLiteral("1"));
    QVERIFY(!positions.cha1->text().isEmpty());
    QCOMPARE(positions.npa->text(), positions.cha3->text());
    positions.hide();
    TT_cad_ass2 sizes(MenuPrinc);
    QVERIFY(uitest::showActive(sizes));
    clearAndEnter(sizes.cod, QStringLiteral("1"));
    QVERIFY(sizes.DBGrid1->isOpen());
    QVERIFY(sizes.DBGrid1->rowCount() + sizes.DBGrid2->rowCount() > 0);
}

QTEST_MAIN(TestDemoRegisters)
#include "tst_demo_registers.moc"
