/*
 * Checks the register position report as a text file and as a page layout, each against golden
 * files, and how its form reacts to the chosen conditions and output mode. A TextCase is turned
 * into clicks and typing on the form, whereas a LayoutCase is copied into PoscarParameters and
 * handed to the layout without any form. Both start from the defaults, so a data row names only
 * what differs. The expected counts depend on the tyres of addRegister, so a change there affects
 * the golden files and the page count in the last test.
 */
#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "main/Forms.h"
#include "reports/resumo/Pne_poscar.h"
#include "reports/resumo/Qr_poscar.h"
#include "tests/reports_resumo/ListingTesting.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using reports::PoscarDisplay;
using ui::DialogKind;

namespace {

// A text run as the user sets it up on the form.
struct TextCase
{
    // Indexed like filters.c and the condition codes of the register: 0 is in stock, 1 mounted,
    // which the form calls Carro, 2 at the retreader, 3 scrapped and 4 sold.
    std::array<bool, 5> conditions{true, true, true, true, true};
    int uncheckedSubCondition = 0; // 1 to 4; 0 leaves every shown box checked
    // The two dates go together: scrapTo is typed only when scrapFrom is not empty.
    QString scrapFrom;             // s1 and s2, typed
    QString scrapTo;
    QString firstNumber; // p_ini
    QString golden;
};

// A page-layout run, by its parameters.
struct LayoutCase
{
    std::array<bool, 5> conditions{true, true, true, true, true};
    // Counted from 1 as in TextCase, but applied to the parameters and not clicked: 2 clears
    // subConditionChecked[1].
    int uncheckedSubCondition = 0;
    QString lastNumber;
    PoscarDisplay display = PoscarDisplay::TotalKm;
    bool withTyres = true;
    int moreInStock = 0; // 1000001 onwards, sub-condition 1, no km
    QString golden;
};

} // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace and after
// the complete types. The test columns carry whole structs of these types.
Q_DECLARE_METATYPE(TextCase)
Q_DECLARE_METATYPE(LayoutCase)

class TestPoscar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void textFiles_data();
    void textFiles();
    void pageLayouts_data();
    void pageLayouts();
    void noConditionProducesNothing();
    void displayChoiceFollowsTheMode();

private:
    db::Database& db() { return m_case.tdb.db(); }
    void addRegister();

    reporttest::ReportCase<Tpne_poscar> m_case;
};

void TestPoscar::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestPoscar::cleanupTestCase()
{
    m_case.stop();
}

void TestPoscar::init()
{
    // Sub-conditions 1 to 4 in use.
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA")));
}

void TestPoscar::cleanup()
{
    QVERIFY(m_case.end());
}

// Company 001: four in stock (sub-conditions 1, 2, 3 and none), one mounted
// (sub-condition 4), one at the retreader (2), one scrapped on 10/01/2024 and
// one sold on 20/02/2024 (both 1). Company 002: one in stock (1).
void TestPoscar::addRegister()
{
    const auto km = [](const char* v) { return db::Fixed::parse(QLatin1String(v)); };
    testing::addTyre(db(),
                     {.number = "0000001", .totalKm = km("1000"), .lifeKm = km("1000"), .subCondition = "1"});
    testing::addTyre(
        db(), {.number = "0000002", .totalKm = km("2500.5"), .lifeKm = km("2500.5"), .subCondition = "2"});
    testing::addTyre(db(), {.number = "0000003", .subCondition = "3"});
    // Total and life km differ here, 50000 against 12345.6, so a report that prints the wrong one
    // of the two gives a different result.
    testing::addTyre(
        db(), {.number = "0000004", .totalKm = km("50000"), .lifeKm = km("12345.6"), .subCondition = ""});
    // The one tyre given a vehicle and a position, which the runs that print them depend on.
    testing::addTyre(db(), {.number = "0000010",
                            .condition = "1",
                            .vehicle = "1001",
                            .position = "DE",
                            .totalKm = km("80000"),
                            .lifeKm = km("30000"),
                            .subCondition = "4"});
    testing::addTyre(db(), {.number = "0000011",
                            .condition = "2",
                            .totalKm = km("60000"),
                            .lifeKm = km("60000"),
                            .subCondition = "2"});
    testing::addTyre(db(), {.number = "0000020",
                            .condition = "3",
                            .totalKm = km("90000"),
                            .lifeKm = km("40000"),
                            .endDate = QDate(2024, 1, 10),
                            .subCondition = "1"});
    testing::addTyre(db(), {.number = "0000030",
                            .condition = "4",
                            .totalKm = km("70000"),
                            .lifeKm = km("70000"),
                            .endDate = QDate(2024, 2, 20),
                            .subCondition = "1"});
    // Belongs to the other company: the text run is expected to leave it out, while the page
    // layout covers every company.
    testing::addTyre(db(), {.company = "002",
                            .number = "2000001",
                            .totalKm = km("500"),
                            .lifeKm = km("500"),
                            .subCondition = "1"});
}

void TestPoscar::textFiles_data()
{
    QTest::addColumn<TextCase>("run");
    // Company 001 has eight tyres, one of them with an empty sub-condition, and seven are
    // expected. At six to a line, the seventh starts a second line.
    QTest::newRow("defaults: seven tyres of the company, six to a line, with vehicle and position")
        << TextCase{.golden = "poscar_sete.txt"};
    QTest::newRow("Carro unchecked, USADO unchecked: the life km, only the checked sub-conditions")
        << TextCase{.conditions = {true, false, true, true, true},
                    .uncheckedSubCondition = 2,
                    .golden = "poscar_rodagem.txt"};
    // Of the two tyres with an end date, 0000020 ends on 10/01/2024, inside the period, and
    // 0000030 on 20/02/2024, after it.
    QTest::newRow("scrap period from a date: the tyres without an end date left out")
        << TextCase{.scrapFrom = "01012024", .scrapTo = "31012024", .golden = "poscar_sucata.txt"};
    // The highest number in the register is 2000001, so a range starting at 9000000 matches
    // nothing.
    QTest::newRow("no tyre in the range: a line of blanks and 0")
        << TextCase{.firstNumber = "9000000", .golden = "poscar_vazio.txt"};
}

void TestPoscar::textFiles()
{
    QFETCH(TextCase, run);
    addRegister();
    QVERIFY(m_case.open.open());
    Tpne_poscar& f = *m_case.open.form;
    for (int i = 0; i < 5; ++i) {
        // A click toggles the box, so it is made only where the current state differs from the
        // wanted one.
        if (f.filters.c[size_t(i)]->isChecked() != run.conditions[size_t(i)])
            testing::clickBox(f.filters.c[size_t(i)]);
    }
    // Relies on the sub-condition box being checked when the form opens, as the click would
    // otherwise turn it on.
    if (run.uncheckedSubCondition)
        testing::clickBox(f.filters.sc[size_t(run.uncheckedSubCondition - 1)]);
    if (!run.scrapFrom.isEmpty()) {
        testing::enter(f.filters.s1, run.scrapFrom);
        testing::enter(f.filters.s2, run.scrapTo);
    }
    if (!run.firstNumber.isEmpty())
        testing::enter(f.filters.p_ini, run.firstNumber);
    f.tipo_imp->setCurrentIndex(Tpne_poscar::textOutput);
    QVERIFY(f.exibir->isHidden());
    const auto preview = reporttest::clickAndClosePreview(f.visualizar);
    QVERIFY(preview);
    QCOMPARE(preview->caption, QStringLiteral("Emissão da Posição do Cadastro"));
    QCOMPARE(preview->file, QDir(m_case.dir.path()).filePath(QStringLiteral("PNE_TESTE.239")));
    PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, run.golden));
    // The activation after the preview empties the range.
    QVERIFY(f.filters.p_ini->text().trimmed().isEmpty());
}

void TestPoscar::pageLayouts_data()
{
    QTest::addColumn<LayoutCase>("run");
    QTest::newRow("defaults: every company, each condition closed by its count on a page of its own")
        << LayoutCase{.golden = "qr_poscar.txt"};
    // The range ends at 0000011, the one tyre at the retreader. Its sub-condition is 2, the
    // unchecked one, so that condition has a row in range but none to print.
    QTest::newRow("a condition whose rows are all declined closes with its own word and 0")
        << LayoutCase{.conditions = {true, true, true, false, false},
                      .uncheckedSubCondition = 2,
                      .lastNumber = "0000011",
                      .display = PoscarDisplay::VehiclePosition,
                      .golden = "qr_poscar_recusados.txt"};
    // The seventy come on top of the five stock tyres of addRegister, which makes 75 in stock.
    QTest::newRow("seventy in stock: the rows go on in the next page column")
        << LayoutCase{.conditions = {true, false, false, false, false},
                      .moreInStock = 70,
                      .golden = "qr_poscar_colunas.txt"};
    QTest::newRow("no tyre: the page header alone")
        << LayoutCase{.withTyres = false, .golden = "qr_poscar_vazio.txt"};
}

void TestPoscar::pageLayouts()
{
    QFETCH(LayoutCase, run);
    if (run.withTyres)
        addRegister();
    // Gives seven-digit numbers like those of the register, 1000001 to 1000070 for seventy. With
    // moreInStock at 0 the loop adds nothing.
    for (int i = 1; i <= run.moreInStock; ++i)
        testing::addTyre(db(), {.number = QString::number(1000000 + i)});
    reports::PoscarParameters p;
    p.filters.conditions = run.conditions;
    // There are six slots, but only sub-conditions 1 to 4 are in use, so the last two are neither
    // shown nor checked.
    p.filters.subConditionShown = {true, true, true, true, false, false};
    p.filters.subConditionChecked = {true, true, true, true, false, false};
    // Only the checked flag is cleared; the sub-condition still counts as shown, like a box the
    // user has unchecked.
    if (run.uncheckedSubCondition)
        p.filters.subConditionChecked[size_t(run.uncheckedSubCondition - 1)] = false;
    p.filters.number.to = run.lastNumber;
    p.display = run.display;
    p.company = QStringLiteral("001");
    Tqr_poscar qr_poscar(db(), p);
    QStringList overlaps;
    const QString dump = listingtest::dumpOf(qr_poscar.Relat, overlaps);
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u'\n')));
    PNEUS_COMPARE_GOLDEN_DUMP(dump, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, run.golden));
}

void TestPoscar::noConditionProducesNothing()
{
    addRegister();
    // Removes a file left by an earlier run, so that its absence at the end proves that this test
    // wrote none.
    QFile::remove(TextReport::workFileName(reports::positionWorkFile));
    QVERIFY(m_case.open.open());
    Tpne_poscar& f = *m_case.open.form;
    // One click on each box clears them all only because all five are checked when the form opens.
    for (QCheckBox* box : f.filters.c)
        testing::clickBox(box);
    // Counts the text previews, which clickAndClosePageLayout does not recognise, and must exist
    // before the first click.
    reporttest::ShowCounter texts(T_Visualizar);
    for (int output : {Tpne_poscar::pageLayoutOutput, Tpne_poscar::textOutput}) {
        f.tipo_imp->setCurrentIndex(output);
        // The message is announced before the click, because the dialog opens while the click is
        // being handled.
        m_case.open.dialogs->expect(DialogKind::Message,
                                    QStringLiteral("Selecione pelo menos uma Condição."));
        // No page-layout preview may open in either mode; for the text mode, the counter and the
        // missing work file complete the proof.
        QVERIFY(!listingtest::clickAndClosePageLayout(f.visualizar));
        QVERIFY(m_case.open.dialogs->allShown());
    }
    QCOMPARE(texts.shown, 0);
    QVERIFY(!QFile::exists(TextReport::workFileName(reports::positionWorkFile)));
}

// The display choice is offered with the page layout only.
void TestPoscar::displayChoiceFollowsTheMode()
{
    addRegister();
    QVERIFY(m_case.open.open());
    Tpne_poscar& f = *m_case.open.form;
    f.tipo_imp->setCurrentIndex(Tpne_poscar::textOutput);
    QVERIFY(f.exibir->isHidden());
    f.tipo_imp->setCurrentIndex(Tpne_poscar::pageLayoutOutput);
    QVERIFY(!f.exibir->isHidden());
    QVERIFY(f.e1->isChecked());
    // Picks the choice that is not the default, so the preview is also run with a changed display.
    testing::clickBox(f.e2);
    const auto pages = listingtest::clickAndClosePageLayout(f.visualizar);
    QVERIFY(pages);
    QCOMPARE(pages->caption, QStringLiteral("Emissão da Posição do Cadastro"));
    // The register has tyres in all five conditions and each closes on a page of its own, hence
    // five pages. The total is final, as the helper reads the label only after the layout has
    // finished.
    QCOMPARE(pages->pages, QStringLiteral("Página 1 de 5"));
}

// QTEST_MAIN creates the QApplication that the form and the previews need before any test runs.
QTEST_MAIN(TestPoscar)
#include "tst_poscar.moc"
