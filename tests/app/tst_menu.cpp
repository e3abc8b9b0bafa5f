/*
 * Drives the main window's menu: actions are looked up by name, triggered, and judged by what
 * opens, which box appears or which items are enabled. One running program serves the whole suite,
 * started before the first test and stopped after the last. Before each test init() disables the
 * menus again, so a test that needs a guarded item first calls applyRights with a string holding
 * one character per right. The main window, the resident form and the registered on-demand forms
 * are shared, so what one test leaves behind the next one meets.
 */
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "platform/ui/Form.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using ui::DialogKind;

// Qt Test runs private slots in the order they are declared. f10EndsProgram closes the main window
// and its database, so it has to stay last.
class TestMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void treeAndCaptions();
    void reportItemsStandInTheirPlaces();
    void closedBeforeLogin();
    void rightsGateItems_data();
    void rightsGateItems();
    void fewerRightsAfterNewLogin();
    void besideShowsSameWindowOnce();
    void onDemandAndBrowse();
    void yearlyItemDoesNothing();
    void updater();
    void missingHelpFile();
    void f10EndsProgram();

private:
    // Goes through the global main window on every call, so it can be used only between the start
    // in initTestCase and the stop in cleanupTestCase.
    QAction* item(const char* name) { return MenuPrinc->menuItem(QLatin1String(name)); }
    // m_program is built from m_tdb, so the database has to be declared first; it is then also
    // destroyed after the fixture.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    // Filled in by the factory handed over in initTestCase; null until that factory has run.
    QWidget* m_brands = nullptr;
};

void TestMenu::initTestCase()
{
    // The factory keeps a pointer to the form it creates, so that besideShowsSameWindowOnce can
    // watch the very window that menu101 brings up.
    PNEUS_START_PROGRAM(m_program,
                        {{QStringLiteral("T_cad_marc"), [this] { return m_brands = new ui::Form; }}});
}

void TestMenu::cleanupTestCase()
{
    m_program.stop();
}

void TestMenu::init()
{
    // Takes back whatever rights the previous test granted, so that no item is found enabled just
    // because of the order of the tests.
    MenuPrinc->disableMenus();
}

void TestMenu::treeAndCaptions()
{
    QStringList top;
    for (QAction* a : MenuPrinc->MainMenu1->actions())
        top << a->text();
    QCOMPARE(top, (QStringList{"&Cadastro", "&Digitação", "&Mensal", "Consultas", "&Relatórios", "&Anual", "&Help"}));
    QCOMPARE(item("menu107")->text(), QStringLiteral("Pneus"));
    QCOMPARE(item("finalizar")->shortcut(), QKeySequence(Qt::Key_F10));
    QCOMPARE(item("Cadastro1")->property("helpContext").toInt(), 800);
    QCOMPARE(item("Anual1")->property("helpContext").toInt(), 1300);
    // The two items captioned alike open different forms.
    QCOMPARE(item("EstatisticadeReformas1")->text(), item("menu518")->text());
    // Every item with a right lies in one of the ranges that grant something.
    for (const MenuEntry& e : menuEntries()) {
        // A right of 0 means the item needs none, and it is skipped. The other values are
        // positions in the rights string counted from 1; an item given 30 or 122, which lie in the
        // gaps, fails here under its own name.
        if (e.right)
            QVERIFY2((e.right >= 1 && e.right <= 8) || (e.right >= 21 && e.right <= 29) ||
                         (e.right >= 41 && e.right <= 42) || (e.right >= 61 && e.right <= 75) ||
                         (e.right >= 101 && e.right <= 121) || e.right == 141,
                     e.name);
    }
}

// The report items come from the program's table of reports, each in the
// place the tree keeps for it; an item without a place is left out.
void TestMenu::reportItemsStandInTheirPlaces()
{
    auto* movements = MenuPrinc->findChild<QMenu*>(QStringLiteral("Mensal1"));
    QVERIFY(movements);
    // Separators are written as "-", so the comparison covers the grouping of the items as well as
    // their order.
    QStringList captions;
    for (QAction* a : movements->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(captions, (QStringList{"Localização por Carro", "Posição do Cadastro", "Resumo do Cadastro",
                                    "Pneus no Reformador", "-", "Trocas", "Reformas", "Consertos", "-",
                                    "Estatistica de Reformas", "Estatistica de Conserto", "Média Km de Pneus", "-",
                                    "Última Troca Realizada", "Estatistica de Reformas por Pneu",
                                    "Requisições de Pneus ao Estoque", "Análise de Vidas de Pneus",
                                    "Compras de Pneus", "Medidas de Sulcos", "-", "Estatística de Km",
                                    "Emparelhamento Medida de Sulco", "Demonstrativo de Custo de Pneus"}));
    QCOMPARE(item("menu415")->text(), QStringLiteral("Gráficos"));
    QCOMPARE(item("menu415")->parent(), MenuPrinc->findChild<QMenu*>(QStringLiteral("Consultas1")));
    // The name semLugar has no place in the tree. Both the menu entries and the on-demand form
    // names are searched, since the item must leave a trace in neither.
    registerMenuItem("semLugar", "Sem Lugar", 0, "sem_lugar", [](QWidget*) {});
    QVERIFY(std::none_of(menuEntries().begin(), menuEntries().end(),
                         [](const MenuEntry& e) { return qstrcmp(e.name, "semLugar") == 0; }));
    QVERIFY(!onDemandFormNames().contains(QStringLiteral("sem_lugar")));
}

void TestMenu::closedBeforeLogin()
{
    // Only init() has run before this, so the menus stand as they do without a login: six top
    // menus closed, help and the two items checked after it still usable.
    for (const char* m : {"Cadastro1", "Digitao1", "Mensal2", "Consultas1", "Relatrios1", "Anual1"})
        QVERIFY2(!item(m)->isEnabled(), m);
    QVERIFY(item("Help1")->isEnabled());
    QVERIFY(item("VerificaodeTabelasendices1")->isEnabled());
    QVERIFY(item("Sobre1")->isEnabled());
}

void TestMenu::rightsGateItems_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("disabled");
    // Eight characters grant rights 1 to 8, which covers menu101 to menu108. Items without a right
    // are enabled as well, while positions beyond the end of the string count as not granted.
    QTest::newRow("eight ones") << QString(8, QLatin1Char('1'))
                                << QStringList{"menu101", "menu105", "menu108", "Medidas1", "menu522", "menu523",
                                               "RelatriosGerenciais1", "Cadastro3", "Mensal1"}
                                << QStringList{"menu201", "menu301", "menu401", "menu501", "menu506", "menu601"};
    // 140 zeros put the single "1" at position 141, the right of menu601; everything before it is
    // refused.
    QTest::newRow("141st position") << QString(140, QLatin1Char('0')) + QLatin1Char('1')
                                    << QStringList{"menu601"} << QStringList{"menu101", "menu521"};
    // A character grants its right when it sorts after "0", so "S", "9" and "A" do and a space
    // does not. Index 0 is right 1 (menu101), index 20 is right 21 (menu201), index 105 is right
    // 106 (menu506) and index 113 is right 114 (menu514).
    QString mixed(160, QLatin1Char('0'));
    mixed[0] = QLatin1Char('S');
    mixed[1] = QLatin1Char(' ');
    mixed[2] = QLatin1Char('9');
    mixed[20] = QLatin1Char('1');
    mixed[105] = QLatin1Char('1');
    mixed[113] = QLatin1Char('A');
    QTest::newRow("characters after 0") << mixed << QStringList{"menu101", "menu103", "menu201", "menu506", "menu514"}
                                        << QStringList{"menu102", "menu104", "menu202", "menu507"};
    // With no rights at all, the items that need none still open; those tied to a position stay
    // closed.
    QTest::newRow("empty string") << QString() << QStringList{"Medidas1", "Modelos1", "EfetuarLogOff1"}
                                  << QStringList{"menu101", "menu209", "menu415"};
}

void TestMenu::rightsGateItems()
{
    QFETCH(QString, rights);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, disabled);
    MenuPrinc->applyRights(rights);
    // The top menus open after any login, whatever the string holds, because the gating is done on
    // the items inside them.
    for (const char* m : {"Cadastro1", "Digitao1", "Mensal2", "Consultas1", "Relatrios1", "Anual1"})
        QVERIFY2(item(m)->isEnabled(), m);
    for (const QString& n : enabled)
        QVERIFY2(MenuPrinc->menuItem(n)->isEnabled(), qPrintable(n));
    for (const QString& n : disabled)
        QVERIFY2(!MenuPrinc->menuItem(n)->isEnabled(), qPrintable(n));
}

void TestMenu::fewerRightsAfterNewLogin()
{
    // 121 ones reach as far as menu521, which gives the second login something to lose.
    MenuPrinc->applyRights(QString(121, QLatin1Char('1')));
    QVERIFY(item("menu521")->isEnabled());
    MenuPrinc->LimparClick();
    QVERIFY(!item("menu101")->isEnabled());
    QVERIFY(!item("Cadastro1")->isEnabled());
    // The shorter string must also close what the first login opened: rights are set afresh, not
    // added to the earlier ones.
    MenuPrinc->applyRights(QStringLiteral("1"));
    QVERIFY(item("menu101")->isEnabled());
    QVERIFY(!item("menu102")->isEnabled());
    QVERIFY(!item("menu521")->isEnabled());
}

void TestMenu::besideShowsSameWindowOnce()
{
    MenuPrinc->applyRights(QStringLiteral("1"));
    item("menu101")->trigger();
    QVERIFY(m_brands->isVisible());
    // A second trigger while the window is showing must neither hide it nor create another, hence
    // the count of 1 below.
    item("menu101")->trigger();
    QVERIFY(m_brands->isVisible());
    QCOMPARE(residentFormNames().count(QStringLiteral("T_cad_marc")), 1);
    // The form lives as long as the program, so it is hidden again for the tests that follow.
    m_brands->hide();
}

void TestMenu::onDemandAndBrowse()
{
    QStringList opened;
    // Each opener records the value of origem_consulta at the moment it is called, which shows
    // whether the menu set it before or after opening the form.
    registerOnDemandForm(QStringLiteral("Cad_param"), [&](QWidget* owner) {
        opened << QStringLiteral("Cad_param:") + (owner == MenuPrinc ? "MenuPrinc" : "?") + origem_consulta.str();
    });
    registerOnDemandForm(QStringLiteral("T_con_marc"), [&](QWidget*) {
        opened << QStringLiteral("T_con_marc:") + origem_consulta.str();
    });
    // A value the menu must leave alone for menu108 and replace with "Z" for menu401. The recorded
    // list therefore reads A first, then Z.
    origem_consulta = QStringLiteral("A");
    MenuPrinc->applyRights(QString(61, QLatin1Char('1')));
    item("menu108")->trigger();
    item("menu401")->trigger();
    // A form not built into the program opens nothing.
    item("menu402")->trigger();
    QCOMPARE(opened, (QStringList{"Cad_param:MenuPrincA", "T_con_marc:Z"}));
    QCOMPARE(origem_consulta.str(), QStringLiteral("Z"));
}

void TestMenu::yearlyItemDoesNothing()
{
    testing::ScriptedDialogs dialogs;
    MenuPrinc->applyRights(QString(141, QLatin1Char('1')));
    // The item is enabled by the 141st right, so the unchanged window count and the empty dialog
    // list show that triggering it has no visible effect.
    const int windows = QApplication::topLevelWidgets().size();
    item("menu601")->trigger();
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QVERIFY(dialogs.shown().isEmpty());
}

void TestMenu::updater()
{
    testing::ScriptedDialogs dialogs;
    // The program's folder holds no Updater.exe yet, so the first trigger has to end in this
    // warning.
    dialogs.expect(DialogKind::Warning, QStringLiteral("O aplicativo de atualização não foi encontrado, por favor "
                                                       "entre em contato com o administrador do sistema."));
    item("AtualizaodeVerso1")->trigger();
    QVERIFY(dialogs.allShown());
    QCOMPARE(dialogs.shown().first().caption, QStringLiteral("Rozurad or Evari"));

    // Present: started with the program's full path as its one argument.
    const QString updater = m_program.dir().filePath(QStringLiteral("Updater.exe"));
    const QString out = m_program.dir().filePath(QStringLiteral("args.txt"));
    QFile script(updater);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/args.tmp\"; mv \"$(dirname \"$0\")/args.tmp\" "
                 "\"$(dirname \"$0\")/args.txt\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    item("AtualizaodeVerso1")->trigger();
    // The updater runs as a separate process, so the test polls for its output for up to 10
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
    QFile args(out);
    QVERIFY(args.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(args.readAll()),
             m_program.dir().filePath(QStringLiteral("pneus")) + QLatin1Char('|'));
    // Still the one box from the first trigger: starting the updater showed no other.
    QCOMPARE(dialogs.shown().size(), 1);
}

void TestMenu::missingHelpFile()
{
    testing::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Warning, QStringLiteral("Arquivo de ajuda não encontrado: WINHELP.HLP"));
    item("ComoUsaroHelp1")->trigger();
    // The help file is switched even though it could not be found, and the next item switches it
    // again.
    QCOMPARE(MenuPrinc->helpFile(), QStringLiteral("WINHELP.HLP"));
    dialogs.expect(DialogKind::Warning, QStringLiteral("Arquivo de ajuda não encontrado: PNEUS.HLP"));
    item("Contedo1")->trigger();
    QCOMPARE(MenuPrinc->helpFile(), QStringLiteral("PNEUS.HLP"));
    QVERIFY(dialogs.allShown());
}

void TestMenu::f10EndsProgram()
{
    // The window has to be on screen first, or the check that it is no longer visible would pass
    // without the item doing anything.
    MenuPrinc->show();
    QVERIFY(QTest::qWaitForWindowExposed(MenuPrinc));
    MenuPrinc->applyRights(QString());
    // The action is triggered directly; that F10 is its shortcut is checked in treeAndCaptions. An
    // empty rights string is enough to end the program.
    item("finalizar")->trigger();
    QVERIFY(!MenuPrinc->isVisible());
    QVERIFY(!MenuPrinc->db.isOpen());
}

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
