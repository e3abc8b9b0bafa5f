/*
 * Runs the retread movement form on seeded data and checks both its report and its behaviour on
 * screen. For the report, textFiles() takes a Fixture and a Settings from its table, addFixture()
 * inserts the rows, apply() turns the settings into clicks and typing, and the preview's file is
 * compared with a golden file; one more test counts lines across page breaks. The remaining tests
 * cover the opening state, the tab chain, the retreader range, the closing frame and the way in
 * from the menu. All share one ReportCase, begun and ended around each test, and form() may be
 * used only once m_case.open.open() has succeeded.
 */
#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "controls/RadioGroup.h"
#include "data/Generator.h"
#include "main/Forms.h"
#include "platform/ui/MaskEdit.h"
#include "reports/reformas/Pne_movr.h"
#include "reports/reformas/Reformas.h"
#include "tests/reports_common/TabChain.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using reporttest::fileLines;

namespace {

enum class Fixture
{
    Returns,      // five tyres of 001 with their returns, one tyre of 002
    OtherCompany, // the tyre of 002 and its return alone
};

// What the user sets on the form before "&Visualizar".
struct Settings
{
    // The table below fills this struct with designated initializers, which must follow the order
    // of declaration: a member moved here breaks the rows that name it.
    int order = 0;        // cond; 1 is chosen first when retreaders are typed
    QString datai, dataf; // typed as digits
    // Short forms will do: "R2" becomes R-0002 under the mask. Typing either end makes apply()
    // choose item 1 first, as the fields are closed under item 0.
    QString r_ini, r_fin; // typed under the mask
    QString p1, p2;
    bool vida = true;
    bool resumo = false;
    // For res1, res2 and res3 in that order. The first is the summary per retreader, the second
    // the one per brand.
    std::array<bool, 3> res{true, true, true};
    QString s1; // scrap period from
    bool uncheckSc1AndC1 = false;
};

// Shared by addFixture() and the page test. Brand 003, rubber type 09 and retreader R-0009 are
// left out on purpose of the lookups: tyre 0000005 refers to them to exercise codes without a
// register.
void addRegisters(db::Database& db)
{
    testing::addBrand(db, {.description = QStringLiteral("MARCA UM")});
    testing::addBrand(db, {.code = QStringLiteral("002"),
                           .description = QStringLiteral("MARCA DOIS"),
                           .maker = QStringLiteral("NORTE")});
    testing::addRubberType(db,
                           {.design = QStringLiteral("LISO RADIAL"), .rubber = QStringLiteral("BORRACHA A")});
    testing::addRubberType(db, {.code = QStringLiteral("05"),
                                .design = QStringLiteral("BORRACHUDO TRACAO"),
                                .rubber = QStringLiteral("BORRACHA B")});
    testing::addSupplier(db,
                         {.code = QStringLiteral("R-0001"), .name = QStringLiteral("RECAPAGEM BOA VIAGEM")});
    testing::addSupplier(db, {.code = QStringLiteral("R-0002"),
                              .name = QStringLiteral("RECAUCHUTADORA SANTA LUZIA DO NORTE S/A")});
}

void addFixture(db::Database& db, Fixture fixture)
{
    addRegisters(db);
    testing::addTyre(db, {.company = QStringLiteral("002"), .number = QStringLiteral("0000004")});
    // Its value of 999 and distance of 12,345 km occur nowhere else in the fixture, so they are
    // easy to recognise should they turn up in a report of 001.
    testing::addRetreadReturn(db, {.company = QStringLiteral("002"),
                                   .date = {2024, 1, 10},
                                   .document = "D1",
                                   .tyre = "0000004",
                                   .value = testing::fixed(999),
                                   .lifeKm = testing::fixed(12345),
                                   .destination = QStringLiteral("0")});
    if (fixture == Fixture::OtherCompany)
        return;

    // Mounted, two retreads: the same value, 650.50, on both lines.
    testing::addTyre(db, {.number = QStringLiteral("0000001"),
                          .condition = QStringLiteral("1"),
                          .vehicle = QStringLiteral("1001"),
                          .position = QStringLiteral("DE")});
    // The 650.50 is the sum of the tyre's two returns, 300.00 + 350.50. It belongs to the tyre,
    // not to the line, which is why both lines carry it.
    testing::addRetreadReturn(db, {.date = {2024, 1, 10},
                                   .document = "D1",
                                   .tyre = "0000001",
                                   .value = testing::fixed(300),
                                   .lifeKm = testing::fixed(50000),
                                   .destination = QStringLiteral("0")});
    testing::addRetreadReturn(db, {.date = {2024, 2, 20},
                                   .document = "D2",
                                   .tyre = "0000001",
                                   .retreader = "R-0002",
                                   .value = testing::fixed(350.5),
                                   .lifeKm = testing::fixed(42000.4),
                                   .destination = QStringLiteral("0")});
    // In stock, sub-condition 2: a refused return first, its value counted.
    testing::addTyre(db, {.number = QStringLiteral("0000002"),
                          .brand = QStringLiteral("002"),
                          .subCondition = QStringLiteral("2")});
    // With the refused 100.00 counted, the tyre's cost is 100.00 + 280.00 = 380.00. No life
    // distance is given for this return.
    testing::addRetreadReturn(db, {.date = {2024, 1, 5},
                                   .document = "D3",
                                   .tyre = "0000002",
                                   .retreader = "R-0002",
                                   .value = testing::fixed(100),
                                   .refused = "S",
                                   .destination = QStringLiteral("0")});
    testing::addRetreadReturn(db, {.date = {2024, 1, 15},
                                   .document = "D4",
                                   .tyre = "0000002",
                                   .value = testing::fixed(280),
                                   .lifeKm = testing::fixed(61000),
                                   .destination = QStringLiteral("0")});
    // Scrapped on 01/03/2024, five retreads: its cost is that of the first three.
    testing::addTyre(
        db, {.number = QStringLiteral("0000003"), .condition = QStringLiteral("3"), .endDate = {2024, 3, 1}});
    // Weekly returns from 02/01 to 30/01/2024, documents D5 to D9, values 100 to 140 and distances
    // 10,000 to 50,000 km. The first three values make a cost of 100 + 110 + 120 = 330.00, where
    // all five would make 600.00, so the two rules cannot be confused.
    for (int i = 0; i < 5; ++i)
        testing::addRetreadReturn(db, {.date = QDate(2024, 1, 2).addDays(7 * i),
                                       .document = QStringLiteral("D%1").arg(5 + i),
                                       .tyre = "0000003",
                                       .retreader = "R-0002",
                                       .type = "05",
                                       .value = testing::fixed(100.0 + 10 * i),
                                       .lifeKm = testing::fixed(10000.0 * (i + 1)),
                                       .destination = QStringLiteral("0")});
    // At the retreader, of a brand and a retreader not registered; its first
    // return has a rubber type that is not registered either.
    testing::addTyre(db, {.number = QStringLiteral("0000005"),
                          .brand = QStringLiteral("003"),
                          .condition = QStringLiteral("2"),
                          .subCondition = QStringLiteral("3")});
    testing::addRetreadReturn(db, {.date = {2024, 2, 3},
                                   .document = "D10",
                                   .tyre = "0000005",
                                   .type = "09",
                                   .value = testing::fixed(150),
                                   .lifeKm = testing::fixed(25000),
                                   .destination = QStringLiteral("0")});
    testing::addRetreadReturn(db, {.date = {2024, 2, 10},
                                   .document = "D11",
                                   .tyre = "0000005",
                                   .retreader = "R-0009",
                                   .value = testing::fixed(200),
                                   .lifeKm = testing::fixed(30000),
                                   .destination = QStringLiteral("0")});
}

} // namespace

// Needed to pass both types through the QVariant columns of textFiles_data(). It has to come after
// the unnamed namespace, at global scope.
Q_DECLARE_METATYPE(Fixture)
Q_DECLARE_METATYPE(Settings)

class TestReformas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void textFiles_data();
    void textFiles();
    void pageAfterAFullOneCanHoldOnlyItsHeader();
    void design();
    void tabOrder();
    void orderOpensTheRetreaderRange();
    void frameClickClosesTheForm();
    void previewFromTheMenu();

private:
    db::Database& db() { return m_case.tdb.db(); }
    Tpne_movr& form() { return *m_case.open.form; }
    void apply(const Settings& s);

    reporttest::ReportCase<Tpne_movr> m_case;
};

void TestReformas::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestReformas::cleanupTestCase()
{
    m_case.stop();
}

// Called again for each data row of textFiles(), so every row has its own begin() and end(). The
// two printer codes are set anew each time because they are globals that outlive a test.
void TestReformas::init()
{
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA S/A")));
    codigo_normal = QString();
    codigo_condensado = QStringLiteral("CONDENSADO");
}

void TestReformas::cleanup()
{
    QVERIFY(m_case.end());
}

// Brings the open form to the state in s. Check boxes are clicked only when they differ from s,
// since a click toggles; empty texts leave their fields as the form opened them.
void TestReformas::apply(const Settings& s)
{
    Tpne_movr& f = form();
    // The range must come before the final order. Item 1 opens the fields, and item 2 chosen
    // afterwards keeps what was typed, but item 0 would empty them again: a range needs order 1 or
    // 2 in the settings.
    if (!s.r_ini.isEmpty() || !s.r_fin.isEmpty()) {
        testing::clickBox(f.cond->item(1));
        testing::enter(f.r_ini, s.r_ini);
        testing::enter(f.r_fin, s.r_fin);
    }
    // After a typed range the index is already 1, so order 1 needs no second click; with no range
    // it is 0, as the form opens.
    if (s.order != f.cond->itemIndex())
        testing::clickBox(f.cond->item(s.order));
    if (!s.datai.isEmpty())
        testing::enter(f.datai, s.datai);
    if (!s.dataf.isEmpty())
        testing::enter(f.dataf, s.dataf);
    if (!s.p1.isEmpty())
        testing::enter(f.p1, s.p1);
    if (!s.p2.isEmpty())
        testing::enter(f.p2, s.p2);
    if (!s.s1.isEmpty())
        testing::enter(f.filters.s1, s.s1);
    QCheckBox* const res[] = {f.res1, f.res2, f.res3};
    for (int i = 0; i < 3; ++i) {
        if (res[i]->isChecked() != s.res[size_t(i)])
            testing::clickBox(res[i]);
    }
    // The order of the two clicks matters: unchecking c1 hides cond2, and the sub-condition box
    // could not be clicked after that.
    if (s.uncheckSc1AndC1) {
        // sc1 can be clicked only while c1 shows it.
        testing::clickBox(f.filters.sc[0]);
        testing::clickBox(f.filters.c1);
        QVERIFY(!f.filters.cond2->isVisible());
    }
    if (f.vida->isChecked() != s.vida)
        testing::clickBox(f.vida);
    if (f.resumo->isChecked() != s.resumo)
        testing::clickBox(f.resumo);
}

void TestReformas::textFiles_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QString>("golden");
    QTest::newRow("no return of the company") << Fixture::OtherCompany << Settings{} << "reformas_vazio.txt";
    QTest::newRow("by date, open lives counted") << Fixture::Returns << Settings{} << "reformas.txt";
    QTest::newRow("by date, open lives left out")
        << Fixture::Returns << Settings{.vida = false} << "reformas_sem_vida.txt";
    // The dates sit on the edges of the data: 10/01 is the first return of tyre 0000001, and
    // 01/03/2024 is the very day 0000003 was scrapped. Of the five returns of 0000003, those of
    // 16, 23 and 30/01 fall in the period and those of 02 and 09/01 do not.
    QTest::newRow("period and scrapped from 01/03/2024, no brand summary")
        << Fixture::Returns
        << Settings{.datai = "10012024", .dataf = "31012024", .res = {true, false, true}, .s1 = "01032024"}
        << "reformas_periodo.txt";
    // apply() types the range under item 1 and then moves to item 2, which keeps it. R-0002 has
    // one return of 0000001, the refused one of 0000002 and all five of 0000003.
    QTest::newRow("by tyre after retreader R-0002, no summary")
        << Fixture::Returns
        << Settings{.order = 2, .r_ini = "R2", .r_fin = "R2", .res = {false, false, false}}
        << "reformas_pneus.txt";
    QTest::newRow("stock and sub-condition 1 unchecked, per retreader")
        << Fixture::Returns << Settings{.res = {true, false, false}, .uncheckSc1AndC1 = true}
        << "reformas_subcondicao.txt";
    // Leaves out 0000005, and with it the brand, rubber type and retreader that have no register.
    QTest::newRow("summaries only, tyres 1 to 3")
        << Fixture::Returns << Settings{.p1 = "1", .p2 = "3", .resumo = true} << "reformas_resumo.txt";
    // The corner case where the detail is switched off and no summary is chosen either.
    QTest::newRow("summary only without a summary")
        << Fixture::Returns << Settings{.resumo = true, .res = {false, false, false}}
        << "reformas_so_cabecalho.txt";
}

// The work file as the golden file beside this test holds it, shown under
// the form's caption.
void TestReformas::textFiles()
{
    QFETCH(Fixture, fixture);
    QFETCH(Settings, settings);
    QFETCH(QString, golden);
    // The rows go in before the form is opened, so the form and its report find them in place.
    addFixture(db(), fixture);
    QVERIFY(m_case.open.open());
    apply(settings);

    const auto preview = reporttest::clickAndClosePreview(form().visualizar);
    // Guards the reads below: there is no caption or file to look at when no preview was shown.
    QVERIFY(preview);
    QCOMPARE(preview->caption, QStringLiteral("Emissão da Movimentação de Reformas"));
    QCOMPARE(preview->file, QDir(m_case.dir.path()).filePath(QStringLiteral("PNE_TESTE.237")));
    PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
}

// Page 1 holds 51 lines after its header; the page test comes before the
// open-life test, so the open lives that follow a full page start a page
// that holds only its header.
void TestReformas::pageAfterAFullOneCanHoldOnlyItsHeader()
{
    addRegisters(db());
    // 52 tyres with a first return on 02/01, and a second on 02/02 for all but the last. By date,
    // the 52 first returns come ahead of the others: 51 of them fill page 1, and the 52nd, an open
    // life, is the record that meets the full page.
    for (int i = 1; i <= 52; ++i) {
        // Seven digits with leading zeros, so 1 gives 0000001 and the tyres sort as text in the
        // order of their numbers.
        const QString tyre = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
        testing::addTyre(db(), {.number = tyre});
        testing::addRetreadReturn(db(), {.date = {2024, 1, 2},
                                         .document = "A",
                                         .tyre = tyre,
                                         .value = testing::fixed(10),
                                         .lifeKm = testing::fixed(1000),
                                         .destination = QStringLiteral("0")});
        if (i <= 51)
            testing::addRetreadReturn(db(), {.date = {2024, 2, 2},
                                             .document = "B",
                                             .tyre = tyre,
                                             .value = testing::fixed(20),
                                             .lifeKm = testing::fixed(2000),
                                             .destination = QStringLiteral("0")});
    }
    QVERIFY(m_case.open.open());
    // vida off drops the open lives, which is what leaves page 2 without a detail line. Only the
    // summary per retreader is kept, so that page 3 is short enough to compare whole.
    apply({.vida = false, .res = {true, false, false}});
    QVERIFY(reporttest::clickAndClosePreview(form().visualizar));

    const QByteArrayList lines = fileLines(TextReport::workFileName(reports::reformasWorkFile));
    // Page 1: 51 lines of the first returns of tyres 1 to 51 (the second
    // returns are open lives); the 52nd tyre's only return is open too.
    QCOMPARE(lines[6 + 50].left(19), QByteArray("02/01/2024 0000051 "));
    // Page 1 takes indexes 0 to 56: the form feed and heading up to 5, then 51 lines from 6. Page
    // 2 therefore starts at 57, and its page number is four lines further on, at 61.
    QCOMPARE(lines[57], QByteArray("\x0C"));
    QCOMPARE(lines[61].right(8), QByteArray("Pag 0002"));
    QCOMPARE(lines[63], QByteArray(131, '-'));
    // The summary's form feed follows directly on the rule at 63, which proves that page 2 has no
    // detail. Its title line is again four after the form feed, at 68.
    QCOMPARE(lines[64], QByteArray("\x0C"));
    QVERIFY(lines[68].startsWith("RESUMO DA MOVIMENTACAO DE REFORMAS POR RECAPADOR "));
    QCOMPARE(lines[68].right(8), QByteArray("Pag 0003"));
    const auto right = [](const QByteArray& text, int width) { return text.rightJustified(width, ' '); };
    // 51 retreads of 1,000 km, each at its tyre's cost of 30.00.
    const QByteArray figures = right("51", 6) + QByteArray(13, ' ') + right("51,000", 13) +
                               QByteArray(15, ' ') + right("1,000", 13) + QByteArray(11, ' ') +
                               right("1,530.00", 13);
    // mid() takes all that is left of the file, so an extra line at the end would fail too. The
    // cost is 10.00 + 20.00 = 30.00 per tyre although the second return is not listed, and 51 x
    // 30.00 = 1,530.00. With a single retreader the total repeats its figures; the name's 37 + 4
    // columns equal the 41 of "TOTAL", so the columns line up.
    QCOMPARE(lines.mid(71),
             (QByteArrayList{QByteArray("R-0001 RECAPAGEM BOA VIAGEM").leftJustified(37, ' ') +
                                 QByteArray(4, ' ') + figures,
                             QByteArray(131, '-'), QByteArray("TOTAL").leftJustified(41) + figures, "\x0C"}));
}

void TestReformas::design()
{
    QVERIFY(m_case.open.open());
    Tpne_movr& f = form();
    QCOMPARE(f.objectName(), QStringLiteral("pne_movr"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Emissão da Movimentação de Reformas"));
    QCOMPARE(f.tipo_imp->currentIndex(), int(Tpne_movr::textOutput));
    QVERIFY(!f.tipo_imp->isEnabled());
    QVERIFY(!f.consolidar->isEnabled());
    QVERIFY(f.todas_as_empresas);
    QCOMPARE(f.cond->title(), QStringLiteral(" Ordem de Emissão "));
    QCOMPARE(f.cond->itemIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), f.cond->item(0));
    QVERIFY(!f.r_ini->isEnabled() && !f.r_fin->isEnabled());
    QVERIFY(f.res1->isChecked() && f.res2->isChecked() && f.res3->isChecked());
    QVERIFY(f.vida->isChecked() && !f.resumo->isChecked());
    QCOMPARE(f.resumo->objectName(), QStringLiteral("resumo"));
    // The field is named vv1 both as member and as object; no TDataEdit may answer to "v1".
    QVERIFY(f.findChild<TDataEdit*>(QStringLiteral("vv1")) == f.vv1);
    QVERIFY(!f.findChild<TDataEdit*>(QStringLiteral("v1")));
    // Sub-conditions 1 to 4 are in use in the parameters of 001.
    for (int k = 0; k < 6; ++k)
        QCOMPARE(f.filters.sc[size_t(k)]->isVisible(), k < 4);
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));

    // Enter goes from field to field; activation empties the period and the
    // two ranges, not the brand range.
    f.impressao->setChecked(true);
    // Item 1 has to be chosen before the range is typed, because r_ini and r_fin are disabled
    // while the form stands on item 0.
    testing::clickBox(f.cond->item(1));
    testing::enter(f.r_ini, QStringLiteral("R5"));
    testing::enter(f.r_fin, QStringLiteral("R6"));
    // Leaving the last field of the range leads on to the tyre numbers, where the typed 12 is then
    // filled up to seven digits.
    QCOMPARE(QApplication::focusWidget(), f.p1);
    testing::enter(f.p1, QStringLiteral("12"));
    QCOMPARE(f.p1->text(), QStringLiteral("0000012"));
    testing::enter(f.p2, QStringLiteral("13"));
    QCOMPARE(QApplication::focusWidget(), f.filters.ma1);
    testing::enter(f.filters.ma1, QStringLiteral("7"));
    testing::enter(f.datai, QStringLiteral("01012024"));
    // Sub-conditions 5 and 6 come in use: this form shows the fifth only.
    db().exec(QStringLiteral("UPDATE PNEPARAM SET P_CON5 = 'S', P_CON6 = 'S' WHERE P_EMP = '001'"));
    // Stands for the user coming back to the form. The order and the condensed box must return to
    // their opening state as well, and the changed parameters must be read again.
    f.reactivate();
    QCOMPARE(f.cond->itemIndex(), 0);
    QVERIFY(f.datai->isBlank());
    // The emptied field still shows its mask: a blank for the letter, the dash, and four blanks
    // for the digits.
    QCOMPARE(f.r_ini->text(), QStringLiteral(" -    "));
    QVERIFY(!f.r_ini->isEnabled());
    QCOMPARE(f.p1->text(), QString());
    QCOMPARE(f.p2->text(), QString());
    // The brand typed as 7 is filled up to three digits and survives the activation, unlike the
    // ranges checked above.
    QCOMPARE(f.filters.ma1->text(), QStringLiteral("007"));
    QVERIFY(!f.impressao->isChecked());
    for (int k = 0; k < 6; ++k)
        QCOMPARE(f.filters.sc[size_t(k)]->isVisible(), k < 5);
}

// Tab goes through the form's controls in its order, the summary boxes
// between the filter and the conditions, and on to the output controls.
void TestReformas::tabOrder()
{
    QVERIFY(m_case.open.open());
    Tpne_movr& f = form();
    // The list also names controls that are disabled when the form opens, such as r_ini, r_fin,
    // tipo_imp and consolidar. It describes the order of the whole chain, not just the stops a
    // user would make at that moment.
    const reports::TyreFilters& t = f.filters;
    // Of the order's items, the chosen one takes the tab.
    QList<QWidget*> expected{f.cond->item(0),
                             f.datai,
                             f.dataf,
                             f.r_ini,
                             f.r_fin,
                             f.p1,
                             f.p2,
                             t.ma1,
                             t.ma2,
                             t.me1,
                             t.me2,
                             t.mo1,
                             t.mo2,
                             t.ti1,
                             t.ti2,
                             f.res1,
                             f.res2,
                             f.res3,
                             t.c1,
                             t.c2,
                             t.c3,
                             t.c4,
                             t.s1,
                             t.s2,
                             t.c5,
                             f.vv1,
                             f.vv2};
    // The sub-condition boxes come after the second period, hidden ones included, and before the
    // boxes of the output group.
    for (QCheckBox* box : t.sc)
        expected << box;
    expected << f.resumo << f.vida << f.tipo_imp << f.impressao << f.consolidar << f.visualizar << f.Imprimir
             << f.BitBtn2;
    QCOMPARE(reporttest::tabChainFrom(expected), expected);
}

// "Data" empties and closes the retreader range, "Reformador" opens it,
// "Pneus" keeps it as it stands; a typed code takes the mask's form.
void TestReformas::orderOpensTheRetreaderRange()
{
    // The three orders are tried as 1, 2, 0, so that item 2 is reached with a range typed and item
    // 0 has something to empty.
    QVERIFY(m_case.open.open());
    Tpne_movr& f = form();
    testing::clickBox(f.cond->item(1));
    QVERIFY(f.r_ini->isEnabled() && f.r_fin->isEnabled());
    // Choosing the order moves the focus to the first field it asks for: r_ini here, datai when
    // item 0 is chosen at the end.
    QCOMPARE(QApplication::focusWidget(), f.r_ini);
    testing::enter(f.r_ini, QStringLiteral("A7"));
    QCOMPARE(f.r_ini->text(), QStringLiteral("A-0007"));
    testing::clickBox(f.cond->item(2));
    QVERIFY(f.r_ini->isEnabled());
    QCOMPARE(f.r_ini->text(), QStringLiteral("A-0007"));
    testing::clickBox(f.cond->item(0));
    QVERIFY(!f.r_ini->isEnabled() && !f.r_fin->isEnabled());
    QCOMPARE(f.r_ini->text(), QStringLiteral(" -    "));
    QCOMPARE(QApplication::focusWidget(), f.datai);
}

// A click on the frame around "Somente Resumo" closes the form; a click on
// a box inside it only checks the box.
void TestReformas::frameClickClosesTheForm()
{
    QVERIFY(m_case.open.open());
    Tpne_movr& f = form();
    // Done first, while the form is still open: the box must take the click without passing it on
    // to the frame, which would close the form.
    testing::clickBox(f.resumo);
    QVERIFY(f.resumo->isChecked());
    QVERIFY(f.isVisible());
    // The point is three pixels from the top right corner of the frame, clear of the boxes inside.
    QTest::mouseClick(f.GroupBox8, Qt::LeftButton, {}, QPoint(f.GroupBox8->width() - 3, 3));
    // Retries while events are processed, so the close need not have happened by the time
    // mouseClick() returns.
    QTRY_VERIFY(!f.isVisible());
}

// "Reformas" opens the form; "&Visualizar" shows the work file under the
// form's caption, and the form closes when the user is done.
void TestReformas::previewFromTheMenu()
{
    addFixture(db(), Fixture::Returns);
    testing::ScriptedDialogs dialogs;
    std::optional<reporttest::Preview> preview;
    // The menu item is menu512, and the lambda runs while the form is up. The preview is kept
    // outside it because the form is gone when runFromMenu() returns, as the null pne_movr below
    // confirms.
    const bool variableSet =
        reporttest::runFromMenu<Tpne_movr>(QStringLiteral("menu512"), pne_movr, [&](Tpne_movr& f) {
            preview = reporttest::clickAndClosePreview(f.visualizar);
        });
    QVERIFY(dialogs.allShown());
    QVERIFY(variableSet);
    QVERIFY(!pne_movr);
    QVERIFY(preview);
    QCOMPARE(preview->caption, QStringLiteral("Emissão da Movimentação de Reformas"));
    // Matches the row "by date, open lives counted", which uses the same rows and an untouched
    // form. A change to the default settings shows up in both places.
    PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, "reformas.txt"));
}

// Creates the QApplication and runs the private slots. The .moc include that follows holds the
// meta-object code of TestReformas, without which the class would not link.
QTEST_MAIN(TestReformas)
#include "tst_reformas.moc"
