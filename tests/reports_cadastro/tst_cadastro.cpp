/*
 * Runs five register listing forms (brands, rubber types, swap reasons, sizes, models) against a
 * test database and checks both ways out: the text file and the laid-out pages, previewed or
 * printed. The data tables carry a factory, a table name and register rows; a test inserts the
 * rows, opens the form through open(), works its buttons and compares the result with golden files
 * or expected values. Rows go in before the form opens, because activation decides from the
 * register whether the buttons are enabled. The page layout tests skip the form and build the
 * report straight from a listing. The program runs for the whole class, while init() and cleanup()
 * frame each case.
 */
#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "main/Forms.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Layout.h"
#include "reports/cadastro/CadastroLayout.h"
#include "reports/cadastro/Pne_marca.h"
#include "reports/cadastro/Pne_medidas.h"
#include "reports/cadastro/Pne_modelos.h"
#include "reports/cadastro/Pne_tipo.h"
#include "reports/cadastro/Pne_troca.h"
#include "tests/bands_output/OutputTesting.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/PageChecks.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using reports::CadastroForm;
using reports::CadastroListing;
using ui::DialogKind;

namespace {

using Factory = std::function<CadastroForm*(QWidget*)>;
// Turns a form class into a value a data table can hold. The form is built when the test calls the
// factory, not when the row is added: the data function runs before init() has prepared the case.
// The caller owns the returned form.
template <class F> Factory factory()
{
    return [](QWidget* owner) { return new F(owner); };
}

// One register row: its columns and their texts.
struct Row
{
    // Columns and values pair up by position, so both lists need the same length and order.
    QStringList columns;
    QStringList values;
};
using Rows = QList<Row>;

// Builds a PNEMARCA row: the code goes to M_CO and the maker to M_FA.
Row brand(const QString& code, const QString& maker)
{
    return {{"M_CO", "M_FA"}, {code, maker}};
}

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, after the unnamed
// namespace closes. The types it names serve as column types in the data tables below.
Q_DECLARE_METATYPE(Factory)
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(const CadastroListing*)

class TestCadastro : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row of that table, with init() and cleanup() around every run.
    void textFiles_data();
    void textFiles();
    void design_data();
    void design();
    void emptyRegisterCannotBeListed_data();
    void emptyRegisterCannotBeListed();
    void databaseErrorOnActivation();
    void pageLayouts_data();
    void pageLayouts();
    void brandTitleOnFirstPageOnly();
    void previewFromTheForm_data();
    void previewFromTheForm();
    void printFromTheForm();

private:
    db::Database& db() { return m_tdb.db(); }
    void insert(const QString& table, const Row& row);
    bool open(const Factory& make);

    // Declaration order matters: m_program is constructed from m_tdb and so has to follow it.
    // Destruction goes in reverse, so a form still held is destroyed before the dialogs, the
    // program and the database, the same form-before-dialogs order cleanup() uses.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    std::unique_ptr<testing::ScriptedDialogs> m_dialogs;
    std::unique_ptr<CadastroForm> m_form;
    QTemporaryDir m_dir;
};

// Runs once, before the first case; the started program is then shared by all cases until
// cleanupTestCase() stops it.
void TestCadastro::initTestCase()
{
    PNEUS_START_PROGRAM(m_program);
    registerOnDemandForms();
}

void TestCadastro::cleanupTestCase()
{
    m_program.stop();
}

// A failure here makes Qt Test skip the body of the case. The directory passed on is the one where
// textFiles() later expects the written listing.
void TestCadastro::init()
{
    QVERIFY(reporttest::startCase(m_tdb, m_dir.path()));
}

void TestCadastro::cleanup()
{
    // The form goes first, while the scripted dialogs are still in place.
    m_form.reset();
    // Cases that lay out a report without a form never call open(), so there may be no dialogs to
    // check.
    if (m_dialogs)
        QVERIFY(m_dialogs->allShown());
    m_dialogs.reset();
}

void TestCadastro::insert(const QString& table, const Row& row)
{
    reporttest::insert(db(), table, row.columns, row.values);
}

// Replaces the dialogs and the form of the case and returns whether the form became active. The
// scripted dialogs are in place before the form is built, so they cover its construction and first
// activation. A test that has to announce a dialog for that activation can't use this method;
// databaseErrorOnActivation() does the same steps by hand. MenuPrinc is passed as owner, but
// m_form deletes the form at the end of the case.
bool TestCadastro::open(const Factory& make)
{
    m_dialogs = std::make_unique<testing::ScriptedDialogs>();
    m_form.reset(make(MenuPrinc));
    return uitest::showActive(*m_form);
}

void TestCadastro::textFiles_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QString>("table");
    QTest::addColumn<Rows>("rows"); // inserted out of key order
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("golden");

    QTest::newRow("brands, one name filling its 20 characters")
        << factory<Tpne_marca>() << "PNEMARCA"
        << Rows{brand("002", "BORRACHAS DO NORTE S"), brand("001", "RODABEM")} << "PNE_TESTE.001"
        << "marcas.txt";
    QTest::newRow("53 brands: a second page") << factory<Tpne_marca>() << "PNEMARCA" <<
        [] {
            // Counting down puts the rows in against key order. Codes are padded to three digits,
            // so that text order equals number order: 7 becomes "007" with the name "MARCA 007",
            // and sorts before "053".
            Rows rows;
            for (int i = 53; i >= 1; --i)
                rows << brand(QString::number(i).rightJustified(3, u'0'),
                              QStringLiteral("MARCA %1").arg(i, 3, 10, QLatin1Char('0')));
            return rows;
        }() << "PNE_TESTE.001"
                                              << "marcas_53.txt";
    const QStringList type{"D_CO", "D_DE", "D_BO"};
    QTest::newRow("rubber types")
        << factory<Tpne_tipo>() << "PNETIPO"
        << Rows{{type, {"05", QString::fromUtf8("LISO PARA RODAGEM ÚMIDA"), "FRIA"}},
                {type, {"01", QString::fromUtf8("BORRACHUDO TRAÇÃO"), "BANDA 12MM"}}}
        << "PNE_TESTE.002"
        << "tipos.txt";
    // The three rows cover T_DT values 0, 3 and 1, and the flag pairs 1/1, 1/0 and 0/1, so T_ZQ
    // and T_ZR are each listed both set and unset.
    const QStringList reason{"T_CO", "T_DE", "T_DT", "T_ZQ", "T_ZR"};
    QTest::newRow("swap reasons") << factory<Tpne_troca>() << "PNETROCA"
                                  << Rows{{reason, {"012", "ESTOURO", "0", "1", "1"}},
                                          {reason, {"003", "DESGASTE NORMAL", "3", "1", "0"}},
                                          {reason, {"007", "RODIZIO", "1", "0", "1"}}}
                                  << "PNE_TESTE.003"
                                  << "motivos.txt";
    const QStringList size{"ME_COD", "ME_DES"};
    QTest::newRow("sizes") << factory<Tpne_medidas>() << "PNEMEDID"
                           << Rows{{size, {"02", "11.00 R22"}}, {size, {"01", "295/80 R22.5"}}}
                           << "PNE_TESTE.871"
                           << "medidas.txt";
    const QStringList model{"MO_COD", "MO_DES", "MO_CLO", "MO_EST"};
    QTest::newRow("models") << factory<Tpne_modelos>() << "PNEMODEL"
                            << Rows{{model, {"02", "MISTO", "14", "R"}},
                                    {model, {"01", "LISO RODOVIARIO", "16", "D"}}}
                            << "PNE_TESTE.872"
                            << "modelos.txt";
}

// Each register's rows in key order, written as the golden file beside this
// test holds them, and shown under the form's caption.
void TestCadastro::textFiles()
{
    QFETCH(Factory, make);
    QFETCH(QString, table);
    QFETCH(Rows, rows);
    QFETCH(QString, file);
    QFETCH(QString, golden);
    for (const Row& row : rows)
        insert(table, row);
    // Set to true beforehand so that the last check of this test proves the run switches this
    // global off again.
    impressao_comprimida = true;
    QVERIFY(open(make));
    QVERIFY(m_form->visualizar->isEnabled());
    // The form opens in page layout mode, so the text output has to be chosen before the click.
    m_form->tipo_imp->setCurrentIndex(CadastroForm::textOutput);

    const auto preview = reporttest::clickAndClosePreview(m_form->visualizar);
    // QVERIFY leaves the test on failure, which keeps the lines below from dereferencing an empty
    // result.
    QVERIFY(preview);
    QCOMPARE(preview->caption, m_form->windowTitle());
    QCOMPARE(preview->file, QDir(m_dir.path()).filePath(file));
    PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
    QVERIFY(!impressao_comprimida);
}

void TestCadastro::design_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("caption");
    QTest::newRow("brands") << factory<Tpne_marca>() << "pne_marca"
                            << "Emissão do Cadastro de Marcas";
    QTest::newRow("rubber types") << factory<Tpne_tipo>() << "pne_tipo"
                                  << "Emissão do Cadastro de Tipos de Borracha";
    QTest::newRow("swap reasons") << factory<Tpne_troca>() << "pne_troca"
                                  << "Emissão do Cadastro de Motivos de Troca";
    QTest::newRow("sizes") << factory<Tpne_medidas>() << "pne_medidas"
                           << "Emissão do Cadastro de Medidas";
    QTest::newRow("models") << factory<Tpne_modelos>() << "pne_modelos"
                            << "Emissão do Cadastro de Modelos";
}

// Opens the form on an empty register, since nothing is inserted here; names, captions and the
// close button don't depend on rows.
void TestCadastro::design()
{
    QFETCH(Factory, make);
    QFETCH(QString, variable);
    QFETCH(QString, caption);
    QVERIFY(open(make));
    QCOMPARE(m_form->objectName(), variable);
    QCOMPARE(m_form->windowTitle(), caption);
    // The registers serve every company: no company list.
    QVERIFY(!m_form->todas_as_empresas);
    // Looks the combo box up by object name as well, so one that was created without being
    // assigned to the member would still be noticed.
    QVERIFY(!m_form->findChild<QComboBox*>(QStringLiteral("todas_as_empresas")));
    QVERIFY(!m_form->impressao->isEnabled());
    QVERIFY(!m_form->consolidar->isEnabled());
    QCOMPARE(m_form->tipo_imp->currentText(), QStringLiteral("Impressão Gráfica"));
    QVERIFY(m_form->BitBtn2->isEnabled());
    QVERIFY2(testing::layoutFaults(m_form.get()).isEmpty(),
             qPrintable(testing::layoutFaults(m_form.get()).join(u';')));
    // Closing hides the form but doesn't end its life: m_form still owns it, so its visibility can
    // be read afterwards.
    QTest::mouseClick(m_form->BitBtn2, Qt::LeftButton);
    QVERIFY(!m_form->isVisible());
}

// One row per register is enough, as the test is about the step between no rows and some.
void TestCadastro::emptyRegisterCannotBeListed_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QString>("table");
    QTest::addColumn<Row>("row");
    QTest::newRow("brands") << factory<Tpne_marca>() << "PNEMARCA" << brand("001", "RODABEM");
    QTest::newRow("rubber types") << factory<Tpne_tipo>() << "PNETIPO"
                                  << Row{{"D_CO", "D_DE", "D_BO"}, {"01", "LISO", "FRIA"}};
    QTest::newRow("swap reasons") << factory<Tpne_troca>() << "PNETROCA"
                                  << Row{{"T_CO", "T_DE", "T_DT", "T_ZQ", "T_ZR"},
                                         {"001", "FURO", "2", "0", "0"}};
    QTest::newRow("sizes") << factory<Tpne_medidas>() << "PNEMEDID"
                           << Row{{"ME_COD", "ME_DES"}, {"01", "275/80"}};
    QTest::newRow("models") << factory<Tpne_modelos>() << "PNEMODEL"
                            << Row{{"MO_COD", "MO_DES", "MO_CLO", "MO_EST"}, {"01", "LISO", "16", "R"}};
}

// The buttons follow the register on every activation: a row added in
// another window makes the listing runnable when the form is active again.
void TestCadastro::emptyRegisterCannotBeListed()
{
    QFETCH(Factory, make);
    QFETCH(QString, table);
    QFETCH(Row, row);
    // Opened before the insert on purpose: the first state to check is the one with no rows.
    QVERIFY(open(make));
    QVERIFY(!m_form->visualizar->isEnabled());
    QVERIFY(!m_form->Imprimir->isEnabled());
    insert(table, row);
    m_form->reactivate();
    QVERIFY(m_form->visualizar->isEnabled());
    QVERIFY(m_form->Imprimir->isEnabled());
    // Goes back from one row to none, so the buttons are checked in both directions. The statement
    // bypasses the form, which has to read the register again in reactivate() to learn of it.
    db::Query(db(), QStringLiteral("DELETE FROM %1").arg(table)).exec();
    m_form->reactivate();
    QVERIFY(!m_form->visualizar->isEnabled());
    QVERIFY(!m_form->Imprimir->isEnabled());
}

void TestCadastro::databaseErrorOnActivation()
{
    // With a row present, the disabled buttons checked at the end can't be put down to an empty
    // register; they come from the failed read.
    insert(QStringLiteral("PNEMEDID"), {{"ME_COD", "ME_DES"}, {"01", "275/80"}});
    // Renaming the table makes the form's query fail on activation while keeping the row and the
    // table's structure.
    db().exec(QStringLiteral("ALTER TABLE PNEMEDID RENAME TO PNEMEDID_FORA"));
    m_dialogs = std::make_unique<testing::ScriptedDialogs>();
    // Announced before the form exists, because the error comes up during its first activation.
    m_dialogs->expectStart(DialogKind::Error, QString());
    m_form.reset(new Tpne_medidas(MenuPrinc));
    // The result is kept and checked later: a failing QVERIFY here would leave the test with the
    // table still renamed and upset the cases that follow.
    const bool shown = uitest::showActive(*m_form);
    db().exec(QStringLiteral("ALTER TABLE PNEMEDID_FORA RENAME TO PNEMEDID"));
    QVERIFY(shown);
    QVERIFY(m_dialogs->allShown());
    QVERIFY(!m_form->visualizar->isEnabled());
    QVERIFY(!m_form->Imprimir->isEnabled());
}

// The rows point at the listing definitions themselves, so no form class is involved in these
// cases.
void TestCadastro::pageLayouts_data()
{
    QTest::addColumn<const CadastroListing*>("listing");
    QTest::addColumn<QString>("table");
    QTest::addColumn<Row>("row");
    QTest::addColumn<QString>("golden");
    QTest::newRow("brands: the header as a title band")
        << &reports::listagemMarcas << "PNEMARCA" << brand("002", "BORRACHAS DO NORTE S") << "qr_marcas.txt";
    QTest::newRow("rubber types") << &reports::listagemTipos << "PNETIPO"
                                  << Row{{"D_CO", "D_DE", "D_BO"},
                                         {"05", QString::fromUtf8("LISO PARA RODAGEM ÚMIDA"), "FRIA"}}
                                  << "qr_tipos.txt";
    QTest::newRow("swap reasons: to scrap, zeroing the tyre's run only")
        << &reports::listagemMotivos << "PNETROCA"
        << Row{{"T_CO", "T_DE", "T_DT", "T_ZQ", "T_ZR"}, {"003", "DESGASTE NORMAL", "3", "1", "0"}}
        << "qr_motivos.txt";
    QTest::newRow("sizes") << &reports::listagemMedidas << "PNEMEDID"
                           << Row{{"ME_COD", "ME_DES"}, {"01", "295/80 R22.5"}} << "qr_medidas.txt";
    QTest::newRow("models: the structure as stored")
        << &reports::listagemModelos << "PNEMODEL"
        << Row{{"MO_COD", "MO_DES", "MO_CLO", "MO_EST"}, {"02", "MISTO", "14", "R"}} << "qr_modelos.txt";
}

// One row of each register laid out as the golden dump beside this test
// holds it, every text readable once drawn.
void TestCadastro::pageLayouts()
{
    QFETCH(const CadastroListing*, listing);
    QFETCH(QString, table);
    QFETCH(Row, row);
    QFETCH(QString, golden);
    insert(table, row);
    // Built from the database and the listing alone; the row has to be inserted by then for the
    // layout to show it.
    bands::Report r = reports::registerLayout(db(), *listing);
    bands::Layout layout(r);
    layout.layOutAll();
    const bands::Document& doc = layout.document();
    // Checked first because the overlap check below reads page index 0.
    QCOMPARE(doc.pages.size(), size_t(1));
    const QStringList faults = reporttest::pageOverlaps(doc, 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    PNEUS_COMPARE_GOLDEN_DUMP(bands::dumpDocument(doc), testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
}

// The brands' header is a title band: the second page carries the rows that
// did not fit and nothing else.
void TestCadastro::brandTitleOnFirstPageOnly()
{
    // Same 53 brands as in the text file test, again inserted from the highest code down.
    for (int i = 53; i >= 1; --i)
        insert(QStringLiteral("PNEMARCA"), brand(QString::number(i).rightJustified(3, u'0'),
                                                 QStringLiteral("MARCA %1").arg(i, 3, 10, QLatin1Char('0'))));
    bands::Report r = reports::registerLayout(db(), reports::listagemMarcas);
    bands::Layout layout(r);
    layout.layOutAll();
    const bands::Document& doc = layout.document();
    QCOMPARE(doc.pages.size(), size_t(2));
    // dumpPage() counts pages from 1, unlike the zero-based index pageOverlaps() takes. A dump
    // line gives page, kind, left, top, width, height, alignment and text, so whole lines can be
    // looked up after the split.
    const QStringList first = bands::dumpPage(doc, 1).split(u'\n');
    QVERIFY(first.contains(QStringLiteral("1 text 100 100 1450 45 left bold \"EMPRESA DE TESTE LTDA\"")));
    QVERIFY(first.contains(QStringLiteral("1 text 100 190 1450 60 left bold \"Marcas de Pneu\"")));
    QVERIFY(first.contains(QStringLiteral("1 text 100 300 150 45 left \"001\"")));
    // Rows are 50 units apart and start at 300 below the header, so the 51st lies at 300 + 50 * 50
    // = 2800. It is the last one on this page; 052 opens the next.
    QVERIFY(first.contains(QStringLiteral("1 text 100 2800 150 45 left \"051\"")));
    // Compares the whole page, so a repeated header would fail the test. Without one the rows
    // start at the top, 100, and the second follows at 150.
    QCOMPARE(bands::dumpPage(doc, 2), QStringLiteral("2 text 100 100 150 45 left \"052\"\n"
                                                     "2 text 270 100 700 45 left \"MARCA 052\"\n"
                                                     "2 text 100 150 150 45 left \"053\"\n"
                                                     "2 text 270 150 700 45 left \"MARCA 053\"\n"));
}

void TestCadastro::previewFromTheForm_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QString>("table");
    QTest::addColumn<Row>("row");
    QTest::addColumn<QString>("title");
    QTest::newRow("brands") << factory<Tpne_marca>() << "PNEMARCA" << brand("001", "RODABEM")
                            << "Marcas de Pneu";
    QTest::newRow("rubber types") << factory<Tpne_tipo>() << "PNETIPO"
                                  << Row{{"D_CO", "D_DE", "D_BO"}, {"01", "LISO", "FRIA"}}
                                  << "Tipos de Borracha";
    QTest::newRow("swap reasons") << factory<Tpne_troca>() << "PNETROCA"
                                  << Row{{"T_CO", "T_DE", "T_DT", "T_ZQ", "T_ZR"},
                                         {"001", "FURO", "2", "0", "0"}}
                                  << "Motivos de Troca de Pneus";
    QTest::newRow("sizes") << factory<Tpne_medidas>() << "PNEMEDID"
                           << Row{{"ME_COD", "ME_DES"}, {"01", "275/80"}} << "Medidas de Pneu";
    QTest::newRow("models") << factory<Tpne_modelos>() << "PNEMODEL"
                            << Row{{"MO_COD", "MO_DES", "MO_CLO", "MO_EST"}, {"01", "LISO", "16", "R"}}
                            << "Modelos de Pneu";
}

// "&Visualizar" in the page-layout mode opens the preview under the report's
// title on its first page, and writes no work file. The form is active again
// once the preview closes: its activation reads the register again, so a
// register emptied meanwhile leaves the buttons disabled.
void TestCadastro::previewFromTheForm()
{
    QFETCH(Factory, make);
    QFETCH(QString, table);
    QFETCH(Row, row);
    QFETCH(QString, title);
    insert(table, row);
    QVERIFY(open(make));
    // Clears what an earlier case may have left, so that a work file found after the preview could
    // only come from this run. The name comes from the form's listing, hence the form has to be
    // open already.
    QFile::remove(TextReport::workFileName(m_form->listing().workFile));
    QCOMPARE(m_form->tipo_imp->currentIndex(), int(CadastroForm::pageLayoutOutput));
    reporttest::ShowCounter textPreviews(T_Visualizar);
    QString caption;
    int pages = 0;
    // Starts at a value no page index has, so that the expected index 0 has to come from the
    // preview.
    int shownPage = -1;
    QString pageNumber;
    // The window is read inside the callback, while it is open; the values are copied out and
    // compared once it has closed.
    QVERIFY(reporttest::clickAndReadLayoutPreview(m_form->visualizar, [&](bands::PreviewWindow& preview) {
        caption = preview.windowTitle();
        pages = preview.pageCount();
        shownPage = preview.currentPage();
        pageNumber = preview.pageNumber->text();
        // Empties the register behind the open preview, which sets up the check that the form
        // reads it again on return.
        db::Query(db(), QStringLiteral("DELETE FROM %1").arg(table)).exec();
    }));
    QCOMPARE(caption, title);
    QCOMPARE(pages, 1);
    QCOMPARE(shownPage, 0);
    QCOMPARE(pageNumber, QStringLiteral("Página 1 de 1"));
    QCOMPARE(textPreviews.shown, 0);
    QVERIFY(!QFile::exists(TextReport::workFileName(m_form->listing().workFile)));
    QVERIFY(uitest::waitActive(m_form.get()));
    // Activation arrives through the event loop, so this check polls until the button is disabled;
    // the plain checks after it rely on that wait.
    QTRY_VERIFY(!m_form->visualizar->isEnabled());
    QVERIFY(!m_form->Imprimir->isEnabled());
    QVERIFY(m_form->tipo_imp->hasFocus());
}

// "&Imprimir" in the page-layout mode goes to the print dialog and prints
// the laid-out pages, under the report's title; nothing goes to the text
// printer.
void TestCadastro::printFromTheForm()
{
    insert(QStringLiteral("PNETROCA"),
           {{"T_CO", "T_DE", "T_DT", "T_ZQ", "T_ZR"}, {"003", "DESGASTE NORMAL", "3", "1", "0"}});
    insert(QStringLiteral("PNETROCA"),
           {{"T_CO", "T_DE", "T_DT", "T_ZQ", "T_ZR"}, {"007", "RODIZIO", "1", "0", "1"}});
    const QString pdf = QDir(m_dir.path()).filePath(QStringLiteral("motivos.pdf"));
    // Removes a leftover file so that the pages read below are those printed by this run.
    QFile::remove(pdf);
    // Has to exist before the click, since it answers the print dialog and directs the output to
    // the PDF.
    reporttest::PrintToPdf printer(pdf);
    QVERIFY(open(factory<Tpne_troca>()));
    reporttest::ShowCounter textPreviews(T_Visualizar);
    QTest::mouseClick(m_form->Imprimir, Qt::LeftButton);
    QCOMPARE(printer.asked, 1);
    QCOMPARE(printer.job, QStringLiteral("Motivos de Troca de Pneus"));
    const QStringList pages = outputtest::pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    // Stored codes are printed as words: T_DT "3" of row 003 as "Sucata", "1" of row 007 as
    // "Recapador", and a set flag as "Sim". The loop passes each text as the failure message, so a
    // missing one is named.
    for (const char* text : {"EMPRESA DE TESTE LTDA", "Motivos de Troca de Pneu", "ZERA RODAGEM",
                             "DESGASTE NORMAL", "Sucata", "RODIZIO", "Recapador", "Sim"})
        QVERIFY2(pages[0].contains(QString::fromUtf8(text)), text);
    QCOMPARE(textPreviews.shown, 0);
    // In this setup the text printer's device is a file path; no file there means nothing was sent
    // to it.
    QVERIFY(!QFile::exists(dispositivo_impressora));
}

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(TestCadastro)
#include "tst_cadastro.moc"
