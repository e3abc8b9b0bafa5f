#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "data/Generator.h"
#include "main/Forms.h"
#include "platform/Clock.h"
#include "tests/program/DemoLogin.h"
#include "tests/support/FormTesting.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>
#include <tuple>

class TestProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void residentFormsInStartupOrder();
    void menuItemsOpenTheirForms_data();
    void menuItemsOpenTheirForms();
    void formsLayOutTheirControls_data();
    void formsLayOutTheirControls();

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
    programtest::logInAsDemoAdministrator();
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
    // The watch outlives this call when the item opens no modal window; it
    // must then leave later windows alone.
    auto modalName = std::make_shared<std::optional<QString>>(QString());
    uitest::whenModal([modalName](QWidget* modal) {
        if (!*modalName)
            return;
        *modalName = modal->objectName();
        modal->close();
    });
    action->trigger();
    QString opened = **modalName;
    modalName->reset();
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
        "T_con_movr",    "T_con_movc",    "T_con_said",    "T_con_loc",    "T_con_req",  "check_tables",
        "pne_marca",     "pne_medidas",   "pne_modelos",   "pne_tipo",     "pne_troca",  "pne_resumo",
        "pne_compras",   "pne_poscar"};
    const QString form = QLatin1String(entry->form);
    QCOMPARE(opened, built.contains(form) ? form : QString());
}

void TestProgram::formsLayOutTheirControls_data()
{
    QTest::addColumn<QString>("item"); // the menu item of an on-demand form; empty for a resident one
    QTest::addColumn<QString>("form");
    for (const QString& name : residentFormNames())
        QTest::newRow(qPrintable(name)) << QString() << name;
    QStringList seen = residentFormNames();
    for (const MenuEntry& e : menuEntries()) {
        if ((e.mode != OpenMode::New && e.mode != OpenMode::Browse) || !e.form ||
            seen.contains(QLatin1String(e.form)))
            continue;
        seen << QLatin1String(e.form);
        QTest::newRow(e.form) << QString::fromLatin1(e.name) << QString::fromLatin1(e.form);
    }
}

// Every form at the size its layout gives it: no two controls overlap, none is
// cut by what holds it and no caption cuts its text.
void TestProgram::formsLayOutTheirControls()
{
    QFETCH(QString, item);
    QFETCH(QString, form);
    testing::ScriptedDialogs dialogs;
    QStringList faults;
    bool checked = false;
    if (item.isEmpty()) {
        if (form == QLatin1String("T_Visualizar")) // shown without a file to show
            dialogs.expect(ui::DialogKind::Error,
                           QStringLiteral("Não foi possível ler o arquivo : No file name specified"),
                           ui::Answer::Ok);
        QWidget* resident = residentForm(form);
        resident->show();
        QVERIFY(QTest::qWaitForWindowExposed(resident));
        faults = testing::layoutFaults(resident);
        checked = true;
        resident->close();
    } else {
        // The watch outlives this row when the item opens no window.
        auto seen =
            std::make_shared<std::optional<std::pair<bool, QStringList>>>(std::pair<bool, QStringList>());
        uitest::whenModal([seen, form](QWidget* modal) {
            if (!*seen)
                return;
            if (modal->objectName() == form)
                *seen = std::pair(true, testing::layoutFaults(modal));
            modal->close();
        });
        MenuPrinc->menuItem(item)->trigger();
        std::tie(checked, faults) = **seen;
        seen->reset();
    }
    QVERIFY(dialogs.allShown());
    if (!checked)
        QSKIP("the program does not have this form yet");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
