/*
 * Runs the whole program on a test database filled with demo data and drives it through its main
 * menu. The program is started and logged in once, before the first test, and the test functions
 * then share it, so a test has to close the windows it opens and put back the globals it changes.
 * Rows come from the program's own tables (resident forms, menu entries, report entries), which
 * brings a new entry under test without new code here. Windows opened by a menu item are caught by
 * a watch set before the item is triggered: the handler works on the window, records what it saw
 * and closes it, and the checks follow once the trigger has returned.
 */
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "data/Generator.h"
#include "data/Schema.h"
#include "main/Forms.h"
#include "platform/Clock.h"
#include "platform/bands/Layout.h"
#include "reports/cadastro/CadastroForm.h"
#include "reports/cadastro/CadastroLayout.h"
#include "reports/custo/Pne_estatistica2.h"
#include "reports/custo/Qr_estatistica2.h"
#include "tests/bands_output/OutputTesting.h"
#include "tests/program/DemoLogin.h"
#include "tests/support/FormTesting.h"
#include "tests/support/PageChecks.h"
#include "tests/support/ReportTesting.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>

// Qt Test calls the private slots in the order declared here, with initTestCase first and
// cleanupTestCase last. A slot ending in _data supplies the rows of the slot named like it without
// that ending, so the two must be renamed together.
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
    void namePanelsHoldTheLongestName_data();
    void namePanelsHoldTheLongestName();
    void reportTableIsTheMenu();
    void reportsRunFromTheirMenuItems_data();
    void reportsRunFromTheirMenuItems();
    void costStatementRunsFromTheMenu();

private:
    // Declared before m_program, which is constructed with a reference to it. Members are built in
    // this order and destroyed in the reverse one, so the database exists as long as the fixture
    // does.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
};

void TestProgram::initTestCase()
{
    // The database has to be open before startOnTheDemo, which starts the program on it, then
    // clears its rows and writes the demo data in their place.
    PNEUS_OPEN_TEST_DB(m_tdb);
    programtest::startOnTheDemo(m_tdb, m_program);
}

void TestProgram::cleanupTestCase()
{
    // Stops the program while m_tdb is still alive, since the members are destroyed only with the
    // test object.
    m_program.stop();
}

void TestProgram::residentFormsInStartupOrder()
{
    // QCOMPARE on lists checks length and order as well as names, so adding, removing or moving a
    // resident form means changing this list.
    QCOMPARE(residentFormNames(),
             (QStringList{"T_cad_pneu", "T_cad_troc", "T_cad_marc", "T_dig_refo", "T_cad_tipo", "T_dig_said",
                          "T_dig_km", "T_Visualizar", "T_dig_suca", "T_cad_pos", "T_cad_ass", "T_cad_ass2",
                          "T_cad_req", "T_cad_medidas", "T_cad_modelos", "qr_analise"}));
    // Resident forms exist from the start but stay hidden. windowOpenedBy depends on that: it
    // takes a visible resident form to be the one the menu item has just shown.
    for (const QString& name : residentFormNames())
        QVERIFY2(!residentForm(name)->isVisible(), qPrintable(name));
}

void TestProgram::menuItemsOpenTheirForms_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    // Every menu item whose form the program has, by the item's objectName.
    for (const MenuEntry& e : menuEntries()) {
        // Nothing and Handler entries are left out, as are entries with a null form. The test
        // builds a string from entry->form without another check, so this filter must keep null
        // forms out.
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
    // The lambda holds its own copy of the shared pointer, so the value lives as long as the
    // watch. The optional has three states: an empty string while no window has come up, the
    // window's name once one has, and no value when this call is over, which makes the handler
    // return at once.
    uitest::whenModal([modalName](QWidget* modal) {
        if (!*modalName)
            return;
        *modalName = modal->objectName();
        // A modal window runs its own event loop inside trigger(), so closing it here is what lets
        // the trigger return.
        modal->close();
    });
    action->trigger();
    // The first star reaches the optional, the second its string. The name is copied out before
    // the reset below, which empties the optional.
    QString opened = **modalName;
    modalName->reset();
    // Resident forms are looked at only when no modal window was caught. An item that opened
    // neither kind leaves the name empty, which the caller compares as "opens nothing".
    if (opened.isEmpty()) {
        for (const QString& name : residentFormNames()) {
            QWidget* form = residentForm(name);
            if (form->isVisible()) {
                // The loop does not stop at the first match: it closes each visible resident form,
                // so the next row starts with them hidden. If two were visible, the later one in
                // startup order would give the name.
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
        // The pointer is used after the loop, so menuEntries() must hand out a lasting table and
        // not a fresh copy on each call.
        if (item == QLatin1String(e.name))
            entry = &e;
    }
    QVERIFY(entry);
    QAction* action = MenuPrinc->menuItem(item);
    QVERIFY(action);
    QVERIFY2(action->isEnabled(), "the demo administrator has every right");
    testing::ScriptedDialogs dialogs;
    // The window is already closed when this returns; only its object name is left to compare.
    const QString opened = windowOpenedBy(action);
    QVERIFY(dialogs.allShown());
    // The forms the program has; the other items open nothing yet.
    static const QStringList built{
        "T_cad_marc",   "T_cad_medidas",    "T_cad_modelos",   "T_cad_tipo",         "T_cad_troc",
        "T_cad_pos",    "T_cad_ass",        "T_cad_ass2",      "T_cad_pneu",         "Cad_param",
        "T_dig_troc",   "T_dig_refo",       "T_dig_said",      "T_dig_suca",         "T_dig_km",
        "T_i_kmp",      "T_cad_req",        "T_cad_critico",   "T_dig_sulcos",       "T_con_vidas",
        "pne_mudanca",  "pne_exclusao",     "T_con_marc",      "T_con_medidas",      "T_con_modelos",
        "T_con_tipo",   "T_con_troc",       "T_con_pos",       "T_con_pneu",         "T_con_movt",
        "T_con_movr",   "T_con_movc",       "T_con_said",      "T_con_loc",          "T_con_req",
        "check_tables", "pne_estatistica2", "pne_marca",       "pne_medidas",        "pne_modelos",
        "pne_tipo",     "pne_troca",        "pne_pneus",       "pne_movr",           "pne_movc",
        "pne_movs",     "pne_req",          "pne_loc",         "pne_historico",      "pne_estkm2",
        "pne_estr",     "pne_estc",         "pne_estatistica", "pne_estkm",          "pne_estref",
        "pne_movt",     "pne_saida",        "pne_pneus2",      "pne_resumo",         "pne_compras",
        "pne_poscar",   "T_graf_Est",       "pne_gerencial",   "pne_emparelhamento", "pne_vidas"};
    const QString form = QLatin1String(entry->form);
    // The list works in both directions. An item whose form is listed must open exactly that form,
    // and an item whose form is not listed must open no window. A newly built form therefore fails
    // its row until its name is added above.
    QCOMPARE(opened, built.contains(form) ? form : QString());
}

void TestProgram::formsLayOutTheirControls_data()
{
    QTest::addColumn<QString>("item"); // the menu item of an on-demand form; empty for a resident one
    QTest::addColumn<QString>("form");
    for (const QString& name : residentFormNames())
        QTest::newRow(qPrintable(name)) << QString() << name;
    // Starting from the resident names keeps a resident form that also has a menu item from
    // getting a second row. Adding each form as it is met does the same for a form with several
    // items: the first item in menu order opens it for the test.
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
// cut by what holds it, no caption cuts its text and every lookup button
// stands beside the field it looks up.
void TestProgram::formsLayOutTheirControls()
{
    QFETCH(QString, item);
    QFETCH(QString, form);
    testing::ScriptedDialogs dialogs;
    QStringList faults;
    bool checked = false;
    if (item.isEmpty()) {
        // The box must be announced before show(), because showing the form is what brings it up.
        // The allShown() check further down then fails the row if the box did not appear.
        if (form == QLatin1String("T_Visualizar")) // shown without a file to show
            dialogs.expect(ui::DialogKind::Error,
                           QStringLiteral("Não foi possível ler o arquivo : No file name specified"),
                           ui::Answer::Ok);
        QWidget* resident = residentForm(form);
        resident->show();
        QVERIFY(QTest::qWaitForWindowExposed(resident));
        // Measured after the window is exposed, when its layout has given the controls their
        // sizes. Both checks return lists of faults, joined here so that one run reports them
        // together.
        faults = testing::layoutFaults(resident) + testing::lookupFaults(resident);
        checked = true;
        // Closed again because menu tests tell an opened resident form by its being visible.
        resident->close();
    } else {
        // The watch outlives this row when the item opens no window.
        auto seen =
            std::make_shared<std::optional<std::pair<bool, QStringList>>>(std::pair<bool, QStringList>());
        uitest::whenModal([seen, form](QWidget* modal) {
            if (!*seen)
                return;
            // The pair starts as false with no faults and turns true only for a window of the
            // expected name. Some other window is closed without being measured, and the row then
            // ends as skipped instead of passing unchecked.
            if (modal->objectName() == form)
                *seen = std::pair(true, testing::layoutFaults(modal) + testing::lookupFaults(modal));
            modal->close();
        });
        MenuPrinc->menuItem(item)->trigger();
        // Copies both halves of the pair into the locals before the reset ends the watch.
        std::tie(checked, faults) = **seen;
        seen->reset();
    }
    QVERIFY(dialogs.allShown());
    // Only a row with a menu item can be skipped here, since the resident branch sets checked
    // itself or has already failed.
    if (!checked)
        QSKIP("the program does not have this form yet");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestProgram::namePanelsHoldTheLongestName_data()
{
    QTest::addColumn<QString>("item"); // the menu item of an on-demand form; empty for a resident one
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("table"); // the register column the panel shows
    QTest::addColumn<QString>("column");
    // Table and column are passed on to data::columnWidth, so the length tested follows the schema
    // and is not repeated here.
    const QString reasons = QStringLiteral("PNETROCA"), reason = QStringLiteral("T_DE");
    const QString suppliers = QStringLiteral("ESTFORNE"), supplier = QStringLiteral("F_NO");
    // Plain literals fit the QString columns because Qt Test's stream operator stores a const
    // char* as a QString. The values must keep the order of the columns above: item, form, panel,
    // table, column.
    QTest::newRow("swap reason of a swap") << "menu201"
                                           << "T_dig_troc"
                                           << "des_mot" << reasons << reason;
    QTest::newRow("swap reason of a critical change") << "menu208"
                                                      << "T_cad_critico"
                                                      << "t_des" << reasons << reason;
    QTest::newRow("retreader of a critical change") << "menu208"
                                                    << "T_cad_critico"
                                                    << "des_rec" << suppliers << supplier;
    // An empty item sends the row through the resident branch of checkFormAsOpened, which shows
    // the form directly and does not use the menu.
    QTest::newRow("retreader of a return") << QString() << "T_dig_refo"
                                           << "des_rec" << suppliers << supplier;
    QTest::newRow("retreader of a dispatch") << QString() << "T_dig_said"
                                             << "des_for" << suppliers << supplier;
    QTest::newRow("supplier of a tyre") << QString() << "T_cad_pneu"
                                        << "des_for" << suppliers << supplier;
    QTest::newRow("retreader of a tyre") << QString() << "T_cad_pneu"
                                         << "des_recap" << suppliers << supplier;
}

// Brings the part of the window that holds the control into view, as the form
// does when it uses it (a page of tabs, a panel shown on demand), and lays the
// window out again.
static void showPartOf(QWidget* control)
{
    // Climbs from the control to its window, opening each level on the way. A page of a stack is
    // selected through the stack and not shown directly, because the stack itself hides the pages
    // that are not current. isHidden() is true only for a widget hidden itself, not for one whose
    // parent is hidden, so widgets that are merely covered by a hidden parent are left alone.
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        if (auto* pages = qobject_cast<QStackedWidget*>(w->parentWidget()))
            pages->setCurrentWidget(w);
        else if (w->isHidden())
            w->show();
    }
    // Qt normally postpones a new layout to a later event. Activating it now gives the control its
    // final width before the caller measures it. The window must have a layout, as the pointer is
    // not tested.
    control->window()->layout()->activate();
}

// The names a panel shows at the width of their column: a typical one and one
// made of every capital in turn.
static QStringList longestNames(int length)
{
    // For a length of 30 this gives A to Z followed by ABCD, which mixes wide and narrow capitals.
    // The typical name is 50 characters long and is cut to the column: at 30 it reads
    // "RECAUCHUTADORA E COMERCIO DE P". In a column wider than 50 only the letters fill the whole
    // width.
    QString letters;
    for (int i = 0; i < length; ++i)
        letters += QLatin1Char(char('A' + i % 26));
    return {QStringLiteral("RECAUCHUTADORA E COMERCIO DE PNEUS SERRA AZUL LTDA").left(length), letters};
}

// A panel beside a code shows the longest name the register holds for it
// whole, at the size the form lays itself out to.
void TestProgram::namePanelsHoldTheLongestName()
{
    QFETCH(QString, item);
    QFETCH(QString, form);
    QFETCH(QString, panel);
    QFETCH(QString, table);
    QFETCH(QString, column);
    const int length = data::columnWidth(table, column);
    // Guards the test itself: with a length of 0 both names would be empty and would fit a panel
    // of whatever width.
    QVERIFY(length >= 30);
    testing::ScriptedDialogs dialogs;
    // Panel and length are captured by value because checkFormAsOpened stores a copy of this
    // function in a watch that can outlive the test function, and references to its locals would
    // then dangle.
    const auto check = [panel, length](QWidget* window) {
        QStringList faults;
        auto* shown = window->findChild<QLabel*>(panel);
        // A missing panel is returned as a fault. QVERIFY cannot be used here, since it leaves
        // with a plain return and this lambda has to return a list.
        if (!shown)
            return QStringList{panel + QStringLiteral(" not found")};
        showPartOf(shown);
        for (const QString& name : longestNames(length)) {
            shown->setText(name);
            if (testing::cutsText(shown, name))
                faults << QStringLiteral("%1 cuts \"%2\" (%3 wide)").arg(panel, name).arg(shown->width());
        }
        // A resident form lives on after its row, and T_cad_pneu serves two of them, so the test
        // name is not left in the panel.
        shown->clear();
        return faults;
    };
    const std::optional<QStringList> faults = programtest::checkFormAsOpened(item, form, check);
    // No value means that the menu item opened no window of that name; an empty list means that it
    // did and nothing was cut. The two cases fail with different messages.
    QVERIFY2(faults, qPrintable(form));
    QVERIFY(dialogs.allShown());
    QVERIFY2(faults->isEmpty(), qPrintable(faults->join(QStringLiteral("; "))));
}

// Every report's row of the report table is the menu's item: its caption,
// right and form variable, and a folder that holds the form.
void TestProgram::reportTableIsTheMenu()
{
    // A report added to the table needs this number raised and an entry in reportRuns(), which
    // reportsRunFromTheirMenuItems looks up by the same item name.
    QCOMPARE(int(reportEntries().size()), 29);
    // The macro is a string literal joined at compile time with the way up to the source root. The
    // folder check below reads the source tree, so the sources must be present where the test
    // runs.
    const QDir sources(QStringLiteral(PNEUS_TEST_SOURCE_DIR "/../.."));
    QStringList items;
    for (const ReportEntry& report : reportEntries()) {
        items << QLatin1String(report.item);
        // Both iterators must belong to the same container, so this too needs menuEntries() to
        // return one lasting table. qstrcmp compares the characters; comparing the pointers would
        // tell equal names in different tables apart.
        const auto entry = std::find_if(menuEntries().begin(), menuEntries().end(), [&](const MenuEntry& e) {
            return qstrcmp(e.name, report.item) == 0;
        });
        QVERIFY2(entry != menuEntries().end(), report.item);
        QCOMPARE(entry->caption, report.caption);
        QCOMPARE(entry->right, report.right);
        QCOMPARE(entry->form, report.variable);
        QCOMPARE(entry->mode, OpenMode::New);
        QVERIFY(onDemandFormNames().contains(QLatin1String(report.variable)));
        // The form's header is named after its variable (T_graf_Est: Graf_est.h).
        QString header = QLatin1String(report.variable);
        if (header.startsWith(QLatin1String("T_")))
            header.remove(0, 2);
        // Only files directly in the folder count, and case is ignored: T_graf_Est loses its T_
        // and gives graf_Est.h, which matches Graf_est.h.
        QVERIFY2(QDir(sources.filePath(QLatin1String(report.folder)))
                     .entryList({QStringLiteral("*.h")}, QDir::Files)
                     .contains(header + QStringLiteral(".h"), Qt::CaseInsensitive),
                 report.item);
    }
    // A set drops repeated names, so the two sizes differ as soon as one menu item stands in two
    // rows.
    QCOMPARE(items.size(), QSet<QString>(items.begin(), items.end()).size());
}

// What a report shows when it is run from its menu item, by the item.
struct ReportRun
{
    QString window;        // the form's caption
    // For example {"dat1", "01012000", "dat2", "10062026"} fills two date fields, and the page
    // texts of such a report then expect 01/01/2000 and 10/06/2026. {"o1", ""} clicks o1.
    QStringList typed;     // control and text, in turn, typed before the runs; no text: clicked
    QString layoutTitle;   // of the page layout's preview and print job; none without one
    QStringList pageTexts; // printed on the page layout's first page
    QString textTitle;     // of the work file's pages; none without a text mode
};

static const QHash<QString, ReportRun>& reportRuns()
{
    // Each entry lists its values in the order of the fields of ReportRun. An empty title switches
    // that part of the run off: menu512 has no page layout, menu522 no text mode, and menu415 has
    // neither, so only its window is checked. Titles are compared exactly, which is why the blank
    // at the end of "Emissão de Compras de Pneus " has to stay.
    static const QHash<QString, ReportRun> runs = {
        {"menu501",
         {"Emissão do Cadastro de Marcas",
          {},
          "Marcas de Pneu",
          {"Marcas de Pneu", "Rozurad or Evari"},
          "MARCAS"}},
        {"menu502",
         {"Emissão do Cadastro de Medidas",
          {},
          "Medidas de Pneu",
          {"Medidas de Pneu", "Rozurad or Evari"},
          "MEDIDAS"}},
        {"menu503",
         {"Emissão do Cadastro de Modelos",
          {},
          "Modelos de Pneu",
          {"Modelos de Pneu", "Rozurad or Evari"},
          "MODELOS"}},
        {"menu504",
         {"Emissão do Cadastro de Tipos de Borracha",
          {},
          "Tipos de Borracha",
          {"Tipos de Borracha", "Rozurad or Evari"},
          "TIPOS DE BORRACHA"}},
        {"menu505",
         {"Emissão do Cadastro de Motivos de Troca",
          {},
          "Motivos de Troca de Pneus",
          {"Motivos de Troca de Pneu", "Rozurad or Evari"},
          "MOTIVOS DE TROCA"}},
        {"CadastrodePneus1",
         {"Emissão do Cadastro de Pneus",
          {},
          "Emissão do Cadastro de Pneus",
          {"Cadastro de Pneus", "Rozurad or Evari"},
          "PNEUS"}},
        {"HistrioIndividualdoPneu1",
         {"Emissão do Cadastro de Pneus",
          {},
          "Historico Individual do Pneu",
          {"HISTÓRICO INDIVIDUAL DO PNEU", "CONTROLE TÉCNICO DE PNEUS"},
          ""}},
        {"menu507",
         {"Emissão da Localização de Pneus por Carro",
          {},
          "Emissão da Localização de Pneus por Carro",
          {"Localização de Pneus nos Carros", "Rozurad or Evari"},
          "LOCALIZACAO POR CARRO"}},
        {"menu508",
         {"Emissão da Posição do Cadastro",
          {},
          "Emissão da Posição do Cadastro",
          {"Posição do Cadastro de Pneus", "Rozurad or Evari"},
          "POSICAO DO CADASTRO"}},
        {"menu509",
         {"Emissão do Resumo do Cadastro",
          {},
          "Emissão do Resumo do Cadastro",
          {"Resumo do Cadastro de Pneus por Marca", "Rozurad or Evari"},
          "RESUMO DO CADASTRO POR MARCA"}},
        {"menu510",
         {"Emissão de Pneus em Reformador",
          {},
          "Emissão de Pneus em Reformador",
          {"Pneus no Reformador", "Rozurad or Evari"},
          "PNEUS NO REFORMADOR"}},
        {"menu511",
         {"Emissão da Movimentação de Troca",
          {},
          "Movimentação de Troca de Pneus",
          {"Movimentação de Troca de Pneus", "Rozurad or Evari"},
          "MOVIMENTACAO DE TROCA DE PNEUS"}},
        {"menu512", {"Emissão da Movimentação de Reformas", {}, "", {}, "MOVIMENTACAO DE REFORMAS"}},
        {"menu513", {"Emissão da Movimentação de Consertos", {}, "", {}, "MOVIMENTACAO DE CONSERTOS"}},
        {"EstatisticadeReformas1",
         {"Emissão da Estatística de Reformas",
          {},
          "Emissão da Estatística de Reformas",
          {"Estatística de Reformas", "Rozurad or Evari"},
          "ESTATISTICA DE REFORMAS"}},
        {"EstatisticadeReformasporMarcaMedida1",
         {"Emissão da Estatística de Reformas por Marca/Medida",
          {"dat1", "01012000", "dat2", "10062026"},
          "Estatística de Reformas por Marca/Medida",
          {"Estatística de Reformas por Marca/Medida", "(Período: 01/01/2000 a 10/06/2026)",
           "Rozurad or Evari"},
          ""}},
        {"menu515",
         {"Emissão da Estatística de Consertos",
          {},
          "Emissão da Estatística de Consertos",
          {"Estatística de Consertos", "Rozurad or Evari"},
          "ESTATISTICA DE CONSERTOS"}},
        {"menu516",
         {"Emissão de Média de Km de Pneus",
          {},
          "Média de Km",
          {"Media de Km de Pneus por Marca", "Rozurad or Evari"},
          "MEDIA DE KM POR MARCA ( ESTOQUE RODANDO REFORMA SUCATA VENDIDO )"}},
        {"menu517",
         {"Última Troca de Pneus",
          {},
          "Última Troca de Pneus",
          {"Última Troca de Pneus", "Rozurad or Evari"},
          "ULTIMA TROCA DE PNEUS"}},
        {"menu518",
         {"Estatística de Reformas por Pneus",
          {},
          "Estatística de Reformas por Pneus",
          {"Estatística de Reformas", "Rozurad or Evari"},
          "ESTATISTICA DE REFORMAS POR PNEU"}},
        {"menu519",
         {"Relatório de Requisições de Pneus ao Estoque",
          {"dat1", "01012000", "dat2", "10062026"},
          "Relatório de Requisições de Pneus ao Estoque",
          {"Requisição de Pneus ao Estoque no Período de 01/01/2000 a 10/06/2026", "Rozurad or Evari"},
          "REQUISICAO DE PNEUS AO ESTOQUE"}},
        {"menu520",
         {"Análise das Vidas de Pneu",
          {},
          "Análise das Vidas de Pneu",
          {"ANÁLISE DAS VIDAS DE PNEU", "TRANSPORTES SERRA AZUL LTDA"},
          "ANALISE DAS VIDAS DE PNEU"}},
        {"menu521",
         {"Emissão de Compras de Pneus ",
          {"s1", "01012000", "s2", "10062026"},
          "Emissão de Compras de Pneus ",
          {"Pneus Comprados no Período de: 01/01/2000 a 10/06/2026", "Rozurad or Evari"},
          "PNEUS"}},
        {"menu522",
         {"Relatório de Medidas de Sulcos",
          {"dat1", "01012000", "dat2", "10062026"},
          "Medidas de Sulcos",
          {"Medidas de Sulcos - Período de 01/01/2000 a 10/06/2026"},
          ""}},
        {"menu523",
         {"Emissão de Estatística de Km de Pneus",
          {"o1", ""},
          "Média de Km de Pneus",
          {"Estatística de Km de Pneus", "Rozurad or Evari"},
          ""}},
        {"menu524",
         {"Emparelhamento Medida de Sulco",
          {},
          "Emparelhamento Medida de Sulco",
          {"Emparelhamento Medida de Sulco por Marca", "Controle de Pneus"},
          ""}},
        {"DemonstrativodeCustodePneus1",
         {"Demonstrativo de Custo de Pneus",
          {},
          "Demonstrativo de Custo de Pneus",
          {"DEMONSTRATIVO DE CUSTO DE PNEUS", "TRANSPORTES SERRA AZUL LTDA"},
          ""}},
        {"RelatriosGerenciais1",
         {"Relatórios Gerenciais",
          {"per", "062026"},
          "Relatórios Gerenciais",
          {"MÉDIA DE ALISAMENTO DE PNEUS NOVOS", "JUNHO/2026", "Rozurad or Evari"},
          ""}},
        {"menu415", {"Gráficos Estatísticos ", {}, "", {}, ""}},
    };
    return runs;
}

// Types each text into its control in turn; a control without a text is clicked.
static void typeInto(QWidget* form, const QStringList& typed)
{
    // Walks the list two entries at a time: four entries give the pairs at 0 and 2. A last name
    // without a partner is ignored. A failed check in here records the failure but leaves only
    // this function, so the caller goes on.
    for (int i = 0; i + 1 < typed.size(); i += 2) {
        QWidget* control = form->findChild<QWidget*>(typed[i]);
        QVERIFY2(control, qPrintable(typed[i]));
        if (typed[i + 1].isEmpty())
            testing::clickBox(qobject_cast<QAbstractButton*>(control));
        else
            testing::enter(control, typed[i + 1]);
    }
}

void TestProgram::reportsRunFromTheirMenuItems_data()
{
    QTest::addColumn<QString>("item");
    for (const ReportEntry& report : reportEntries())
        QTest::newRow(report.item) << QString::fromLatin1(report.item);
}

// On the demo database each report opened from its menu item comes up in its
// form variable, previews its page layout and prints it, and writes, shows
// and prints its work file, as the user does it in that form; the variable is
// empty again once the form closes.
void TestProgram::reportsRunFromTheirMenuItems()
{
    QFETCH(QString, item);
    const auto report = std::find_if(reportEntries().begin(), reportEntries().end(),
                                     [&](const ReportEntry& e) { return item == QLatin1String(e.item); });
    QVERIFY(report != reportEntries().end());
    // QHash::value() gives an empty ReportRun for an unknown item, and its empty titles would
    // switch off the page and text checks. The missing entry is therefore reported here first.
    QVERIFY2(reportRuns().contains(item), "every report has its run");
    QAction* action = MenuPrinc->menuItem(item);
    QVERIFY2(action && action->isEnabled(), "the demo administrator has every right");
    const ReportRun run = reportRuns().value(item);
    QTemporaryDir folder;
    // These settings belong to the whole program. They are pointed at the temporary folder so that
    // the work file and the text sent to the printer end up in files the test can read, and are
    // put back straight after the trigger, before the checks that may leave the function.
    const QString savedFolder = pasta_trabalho;
    const QString savedDirectory = diretorio_trabalho.str();
    const QString savedPrinter = dispositivo_impressora;
    pasta_trabalho = folder.path();
    diretorio_trabalho = QString();
    // The printer device becomes an ordinary file, so the bytes of a text print can be compared
    // with the work file.
    dispositivo_impressora = folder.filePath(QStringLiteral("porta"));
    const QString pdf = folder.filePath(QStringLiteral("impresso.pdf"));
    reporttest::PrintToPdf printer(pdf);
    testing::ScriptedDialogs dialogs;
    if (!run.textTitle.isEmpty()) // the work file sent to the printer
        dialogs.expect(ui::DialogKind::Message, QStringLiteral("Fim de impressão."));

    // Filled in by the window handler and compared after the trigger has returned. A check that
    // fails inside the handler would leave only the lambda and not the test function.
    struct Seen
    {
        QString opened;
        bool variableSet = false;
        QString window;
        bool runnable = false;
        bool previewed = false;
        int previewPages = 0;
        QString previewTitle;
        QString pageNumber;
        QString workFile;
        QByteArrayList lines;
        QByteArray printed;
        QStringList overlaps; // on the demo's rows
    } seen;
    uitest::whenModal([&](QWidget* modal) {
        seen.opened = modal->objectName();
        seen.variableSet = modal == report->form();
        seen.window = modal->windowTitle();
        auto* form = qobject_cast<reports::ReportForm*>(modal);
        if (form && QTest::qWaitForWindowActive(form)) {
            // Typed once the form has the focus, field by field.
            typeInto(form, run.typed);
            // Read after typing, so a form that needs its dates first has had them by now.
            seen.runnable = form->visualizar->isEnabled() && form->Imprimir->isEnabled();
            // A register listing's layout can be built again beside the form.
            if (auto* listing = qobject_cast<reports::CadastroForm*>(form)) {
                // Builds the same listing from the program's database and lays out all its pages,
                // because overlaps are measured on the laid-out document and not on the PDF. For
                // other kinds of report seen.overlaps stays empty.
                bands::Report layout = reports::registerLayout(MenuPrinc->db, listing->listing());
                bands::Layout pages(layout);
                pages.layOutAll();
                for (int page = 0; page < int(pages.document().pages.size()); ++page)
                    seen.overlaps << reporttest::pageOverlaps(pages.document(), page);
            }
            if (!run.layoutTitle.isEmpty()) {
                // The same two buttons serve both kinds of output; tipo_imp decides which one they
                // produce, so it is set before each round of clicks.
                form->tipo_imp->setCurrentIndex(reports::ReportForm::pageLayoutOutput);
                // The values are copied while the preview is open, since the handler is given the
                // window only for the length of this call.
                seen.previewed = reporttest::clickAndReadLayoutPreview(
                    form->visualizar, [&](bands::PreviewWindow& preview) {
                        seen.previewPages = preview.pageCount();
                        seen.previewTitle = preview.windowTitle();
                        seen.pageNumber = preview.pageNumber->text();
                    });
                // A form that empties its fields when the preview closes
                // over it gets them typed again.
                QVERIFY(QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }));
                // A disabled print button is the sign that the fields were emptied. Typing only in
                // that case leaves the other forms as they are.
                if (!form->Imprimir->isEnabled())
                    typeInto(form, run.typed);
                QTest::mouseClick(form->Imprimir, Qt::LeftButton);
            }
            if (!run.textTitle.isEmpty()) {
                form->tipo_imp->setCurrentIndex(reports::ReportForm::textOutput);
                // If no text preview came up, the file name and lines stay empty and the checks on
                // the work file fail later.
                if (const auto shown = reporttest::clickAndClosePreview(form->visualizar)) {
                    seen.workFile = shown->file;
                    seen.lines = reporttest::fileLines(shown->file);
                }
                QTest::mouseClick(form->Imprimir, Qt::LeftButton);
                seen.printed = reporttest::fileBytes(dispositivo_impressora);
            }
        }
        modal->close();
    });
    action->trigger();
    // Restored before the first check below, because a failing QVERIFY returns at once and would
    // leave the following rows with a folder that has been deleted.
    pasta_trabalho = savedFolder;
    diretorio_trabalho = savedDirectory;
    dispositivo_impressora = savedPrinter;

    QVERIFY(dialogs.allShown());
    QCOMPARE(seen.opened, QLatin1String(report->variable));
    QVERIFY(seen.variableSet);
    QVERIFY(!report->form());
    QCOMPARE(seen.window, run.window);
    // A window with neither kind of output is finished once its name, variable and caption have
    // been checked.
    if (run.layoutTitle.isEmpty() && run.textTitle.isEmpty())
        return;
    QVERIFY(seen.runnable);
    if (!run.layoutTitle.isEmpty()) {
        QVERIFY(seen.previewed);
        QCOMPARE(seen.previewTitle, run.layoutTitle);
        QVERIFY(seen.previewPages >= 1);
        // The preview opens on its first page: with three pages the text must read "Página 1 de
        // 3".
        QCOMPARE(seen.pageNumber, QStringLiteral("Página 1 de %1").arg(seen.previewPages));
        QVERIFY2(seen.overlaps.isEmpty(), qPrintable(seen.overlaps.join(u'\n')));
        // Exactly one job, also for a report that prints in both ways: the text print goes to the
        // device file and must not reach this printer.
        QCOMPARE(printer.asked, 1);
        QCOMPARE(printer.job, run.layoutTitle);
        const QStringList pages = outputtest::pdfPages(pdf);
        // The printed pages must be as many as the preview counted, so both show the same layout
        // run.
        QCOMPARE(pages.size(), seen.previewPages);
        for (const QString& text : run.pageTexts)
            QVERIFY2(pages[0].contains(text), qPrintable(text + QStringLiteral(" not in ") + pages[0]));
    } else {
        QCOMPARE(printer.asked, 0);
    }
    if (!run.textTitle.isEmpty()) {
        // Shows that the program wrote into the redirected work folder and not into its usual one.
        QVERIFY(seen.workFile.startsWith(folder.path()));
        QVERIFY(seen.lines.size() > 7);
        // The title stands on the line of the first page's number.
        const auto titleLine = std::find_if(seen.lines.begin(), seen.lines.end(),
                                            [](const QByteArray& line) { return line.contains("Pag 0001"); });
        QVERIFY(titleLine != seen.lines.end());
        // The blank after the title marks where it ends: "MARCAS" accepts a line starting "MARCAS
        // " but not one starting "MARCASX". The title is turned into Latin-1 because the lines are
        // raw bytes of the work file.
        QVERIFY2(titleLine->startsWith(run.textTitle.toLatin1() + ' '), titleLine->constData());
        // The file closes with a form feed alone on its line, so the last page is ended like a
        // full one.
        QCOMPARE(seen.lines.last(), QByteArray("\f"));
        // Printing in text mode must send the work file unchanged, byte for byte.
        QCOMPARE(seen.printed, reporttest::fileBytes(seen.workFile));
    }
}

// "Demonstrativo de Custo de Pneus" has its page layout only: on the demo's
// tyres it previews and prints pages that read cleanly, also while tipo_imp
// shows "Impressão Texto", as it does when the form opens.
void TestProgram::costStatementRunsFromTheMenu()
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("impresso.pdf"));
    reporttest::PrintToPdf printer(pdf);
    testing::ScriptedDialogs dialogs;
    // Counts how often the text view is shown. It must stay at zero, which proves that the form
    // took the page layout although its output choice reads as text.
    reporttest::ShowCounter textPreview(T_Visualizar);
    struct Seen
    {
        QString form;
        QString output;
        int previewPages = 0;
        QString previewTitle;
        QStringList overlaps;
        QString firstTyre;
    } seen;
    uitest::whenModal([&](QWidget* modal) {
        seen.form = modal->objectName();
        if (auto* form = qobject_cast<Tpne_estatistica2*>(modal)) {
            // Recorded before the buttons are clicked. The test does not change tipo_imp, so the
            // clicks below run with the choice the form opened with.
            seen.output = form->tipo_imp->currentText();
            // The rows and the layout are built from these same parameters, so the first tyre and
            // the overlaps come from one selection.
            reports::CustoParameters parameters{codigo_empresa.str(), {}, true};
            parameters.filters.conditions = {true, true, false, false, false};
            const std::vector<reports::CustoRow> rows = reports::custoRows(MenuPrinc->db, parameters);
            // front() on an empty vector is undefined. Without rows the name stays empty and the
            // check near the end reports it.
            if (!rows.empty())
                seen.firstTyre = rows.front().number;
            Tqr_estatistica2 layout(MenuPrinc->db, parameters);
            bands::Layout pages(layout.Relat);
            pages.layOutAll();
            for (int page = 0; page < int(pages.document().pages.size()); ++page)
                seen.overlaps << reporttest::pageOverlaps(pages.document(), page);
            reporttest::clickAndReadLayoutPreview(form->visualizar, [&](bands::PreviewWindow& preview) {
                seen.previewPages = preview.pageCount();
                seen.previewTitle = preview.windowTitle();
            });
            QTest::mouseClick(form->Imprimir, Qt::LeftButton);
        }
        modal->close();
    });
    MenuPrinc->menuItem(QStringLiteral("DemonstrativodeCustodePneus1"))->trigger();

    QVERIFY(dialogs.allShown());
    // The name is recorded before the cast, so a window of another class still shows here which
    // form came up.
    QCOMPARE(seen.form, QStringLiteral("pne_estatistica2"));
    QCOMPARE(seen.output, QStringLiteral("Impressão Texto"));
    QCOMPARE(seen.previewTitle, QStringLiteral("Demonstrativo de Custo de Pneus"));
    QVERIFY2(seen.overlaps.isEmpty(), qPrintable(seen.overlaps.join(u'\n')));
    QCOMPARE(printer.asked, 1);
    QCOMPARE(textPreview.shown, 0);
    const QStringList pages = outputtest::pdfPages(pdf);
    // Compared before the texts are looked up, so a print that lost or gained pages is reported as
    // such.
    QCOMPARE(pages.size(), seen.previewPages);
    QVERIFY2(pages[0].contains(QStringLiteral("DEMONSTRATIVO DE CUSTO DE PNEUS")), qPrintable(pages[0]));
    QVERIFY2(pages.last().contains(QStringLiteral("QUANTIDADE")), qPrintable(pages.last()));
    // The demo's tyres that ran are listed, the first of them on the first page.
    QVERIFY(!seen.firstTyre.isEmpty());
    QVERIFY2(pages[0].contains(seen.firstTyre), qPrintable(pages[0]));
}

// Creates the application object, runs the test slots and returns the result. The class is
// declared in a source file and not in a header, so the meta-object code moc generates for it has
// to be included after it.
QTEST_MAIN(TestProgram)
#include "tst_program.moc"
