#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "data/Generator.h"
#include "main/Forms.h"
#include "platform/Clock.h"
#include "tests/support/FormTesting.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

class TestProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void residentFormsInStartupOrder();
    void menuItemsOpenTheirForms_data();
    void menuItemsOpenTheirForms();

private:
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
};

void TestProgram::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    platform::setToday(QDate(2026, 6, 10));
    registerOnDemandForms();
    QVERIFY(m_program.start(residentForms()));
    m_tdb.clear();
    data::createDemo(m_tdb.db());
    QVERIFY(uitest::showActive(*MenuPrinc));
    testing::ScriptedDialogs dialogs;
    testing::enter(MenuPrinc->cod_emp, QStringLiteral("001"));
    testing::enter(MenuPrinc->cod_usu, QStringLiteral("ADMIN"));
    testing::enter(MenuPrinc->senha2, QStringLiteral("1234"));
    QTRY_VERIFY(MenuPrinc->Seguir->hasFocus());
    QTest::keyClick(MenuPrinc->Seguir, Qt::Key_Return);
    QTRY_VERIFY(!MenuPrinc->login->isVisible());
    QVERIFY(dialogs.allShown());
}

void TestProgram::cleanupTestCase()
{
    m_program.stop();
}

void TestProgram::residentFormsInStartupOrder()
{
    QCOMPARE(residentFormNames(),
             (QStringList{"T_cad_pneu", "T_cad_troc", "T_cad_marc", "T_dig_refo", "T_cad_tipo", "T_dig_said",
                          "T_dig_km", "T_Visualizar", "T_dig_suca", "T_cad_pos", "T_cad_ass", "T_cad_ass2",
                          "T_cad_req", "T_cad_medidas", "T_cad_modelos"}));
    for (const QString& name : residentFormNames())
        QVERIFY2(!residentForm(name)->isVisible(), qPrintable(name));
}

void TestProgram::menuItemsOpenTheirForms_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    // Every menu item whose form the program has, by the item's objectName.
    for (const MenuEntry& e : menuEntries()) {
        if (e.mode == OpenMode::Nothing || e.mode == OpenMode::Handler || !e.form)
            continue;
        QTest::newRow(e.name) << QString::fromLatin1(e.name) << QString::fromUtf8(e.caption);
    }
}

// Triggers the item and names the window it brought up: the modal window it
// ran, or the resident window it showed beside the main form.
static QString windowOpenedBy(QAction* action)
{
    QString opened;
    uitest::whenModal([&opened](QWidget* modal) {
        opened = modal->objectName();
        modal->close();
    });
    action->trigger();
    if (opened.isEmpty()) {
        for (const QString& name : residentFormNames()) {
            QWidget* form = residentForm(name);
            if (form->isVisible()) {
                opened = name;
                form->close();
            }
        }
    }
    return opened;
}

void TestProgram::menuItemsOpenTheirForms()
{
    QFETCH(QString, item);
    const MenuEntry* entry = nullptr;
    for (const MenuEntry& e : menuEntries()) {
        if (item == QLatin1String(e.name))
            entry = &e;
    }
    QVERIFY(entry);
    QAction* action = MenuPrinc->menuItem(item);
    QVERIFY(action);
    QVERIFY2(action->isEnabled(), "the demo administrator has every right");
    testing::ScriptedDialogs dialogs;
    const QString opened = windowOpenedBy(action);
    QVERIFY(dialogs.allShown());
    // The forms the program has; the other items open nothing yet.
    static const QStringList built{
        "T_cad_marc",    "T_cad_medidas", "T_cad_modelos", "T_cad_tipo",   "T_cad_troc", "T_cad_pos",
        "T_cad_ass",     "T_cad_ass2",    "T_cad_pneu",    "Cad_param",    "T_dig_troc", "T_dig_refo",
        "T_dig_said",    "T_dig_suca",    "T_dig_km",      "T_i_kmp",      "T_cad_req",  "T_cad_critico",
        "T_dig_sulcos",  "T_con_vidas",   "pne_mudanca",   "pne_exclusao", "T_con_marc", "T_con_medidas",
        "T_con_modelos", "T_con_tipo",    "T_con_troc",    "T_con_pos",    "T_con_pneu", "T_con_movt",
        "T_con_movr",    "T_con_movc",    "T_con_said",    "T_con_loc",    "T_con_req",  "check_tables"};
    const QString form = QLatin1String(entry->form);
    QCOMPARE(opened, built.contains(form) ? form : QString());
}

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
