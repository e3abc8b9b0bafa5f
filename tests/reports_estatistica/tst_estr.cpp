/*
 * Tests the retread statistic through its form, its page layout, its page breaks and the main
 * menu. One ReportCase serves the whole program, with a fresh case begun and ended around each
 * test run. Unlike the repair test, init adds no tyres: each test that needs data inserts its own
 * before it opens the form or builds the report, because the page break test needs a register of a
 * different shape.
 */
#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "main/Forms.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Layout.h"
#include "platform/bands/PreviewWindow.h"
#include "reports/estatistica/Pne_estr.h"
#include "reports/estatistica/Qr_estr.h"
#include "tests/reports_estatistica/EstatisticaFixture.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/PageChecks.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using reporttest::fileLines;

class TestEstr : public QObject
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
    void tyreLinesStayOnOnePage();
    void design();
    void fromTheMenu();

private:
    // Usable between begin and end of the case, which init and cleanup call around each test run.
    db::Database& db() { return m_case.tdb.db(); }
    // Needs m_case.open.open() to have succeeded. The menu test does not open the form that way
    // and uses pne_estr instead.
    Tpne_estr& form() { return *m_case.open.form; }

    reporttest::ReportCase<Tpne_estr> m_case;
};

void TestEstr::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestEstr::cleanupTestCase()
{
    m_case.stop();
}

void TestEstr::init()
{
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA S/A")));
    // Set for each run because the values outlive a single test.
    codigo_normal = QString();
    codigo_condensado = QStringLiteral("CONDENSADO");
}

void TestEstr::cleanup()
{
    QVERIFY(m_case.end());
}

void TestEstr::textFiles_data()
{
    QTest::addColumn<QString>("datai"); // typed as the user does
    QTest::addColumn<QString>("dataf");
    QTest::addColumn<bool>("vida");
    QTest::addColumn<bool>("summaries");
    QTest::addColumn<bool>("mounted"); // c2 "Carro"
    QTest::addColumn<QString>("p_ini");
    QTest::addColumn<QString>("golden");
    QTest::newRow("every retread, with the open life")
        << QString() << QString() << true << true << true << QString() << "estr.txt";
    QTest::newRow("without the open life")
        << QString() << QString() << false << true << true << QString() << "estr_sem_vida.txt";
    // The year leaves out the retread of 01/02/2024, document 30, and both summaries are switched
    // off in the same run.
    QTest::newRow("2023 without the open life, no summaries")
        << "01012023"
        << "31122023" << false << false << true << QString() << "estr_2023.txt";
    // Combines two filters: 0000001 falls below the start of the range, and 0000007 is within it
    // but mounted. The number is typed as a bare 2, without its leading zeros.
    QTest::newRow("no mounted tyre, from fire number 0000002")
        << QString() << QString() << true << true << false << "2"
        << "estr_sem_carro.txt";
    // The latest retread of the fixture is from 01/02/2024, so nothing is selected, while the
    // summaries stay switched on.
    QTest::newRow("no retread in the period")
        << "01012030" << QString() << true << true << true << QString() << "estr_vazio.txt";
}

// The work file as the golden file beside this test holds it, shown under
// the form's caption.
void TestEstr::textFiles()
{
    QFETCH(QString, datai);
    QFETCH(QString, dataf);
    QFETCH(bool, vida);
    QFETCH(bool, summaries);
    QFETCH(bool, mounted);
    QFETCH(QString, p_ini);
    QFETCH(QString, golden);
    // The rows go in before the form is opened and the report run.
    esttest::addTyres(db());
    esttest::addRetreads(db());
    QVERIFY(m_case.open.open());
    // The c2 box is expected to start checked, so the click excludes the mounted tyres. The vida,
    // res1 and res2 boxes below are handled the same way: a click happens only where the row wants
    // them off.
    if (!mounted)
        testing::clickBox(form().filters.c2);
    testing::enter(form().filters.p_ini, p_ini);
    testing::enter(form().datai, datai);
    testing::enter(form().dataf, dataf);
    if (!vida)
        testing::clickBox(form().vida);
    if (!summaries) {
        testing::clickBox(form().res1);
        testing::clickBox(form().res2);
    }
    // Nothing has touched the output choice so far, so this confirms that text is the default
    // before the preview is asked for.
    QCOMPARE(form().tipo_imp->currentIndex(), int(Tpne_estr::textOutput));

    const auto preview = reporttest::clickAndClosePreview(form().visualizar);
    QVERIFY(preview);
    QCOMPARE(preview->caption, QStringLiteral("Emissão da Estatística de Reformas"));
    QCOMPARE(preview->file, QDir(m_case.dir.path()).filePath(QStringLiteral("PNE_TESTE.233")));
    PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
}

void TestEstr::pageLayouts_data()
{
    // A null QDate stands for an open end of the period, as an empty field does on the form.
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("vida");
    QTest::addColumn<QString>("golden");
    QTest::newRow("every retread, with the open life") << QDate() << QDate() << true << "qr_estr.txt";
    // The two 2023 rows differ only in vida, so comparing their golden files shows what the open
    // life adds to the pages.
    QTest::newRow("2023 with the open life")
        << QDate(2023, 1, 1) << QDate(2023, 12, 31) << true << "qr_estr_2023.txt";
    QTest::newRow("2023 without the open life")
        << QDate(2023, 1, 1) << QDate(2023, 12, 31) << false << "qr_estr_2023_sem_vida.txt";
    QTest::newRow("no retread in the period") << QDate(2030, 1, 1) << QDate() << true << "qr_estr_vazio.txt";
}

// The laid-out pages as the dump beside this test holds them, every text
// clear of its neighbours.
void TestEstr::pageLayouts()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, vida);
    QFETCH(QString, golden);
    esttest::addTyres(db());
    esttest::addRetreads(db());
    // The report is built without the form, so the company the form would otherwise supply has to
    // be set here.
    reports::EstatisticaParameters parameters;
    parameters.company = QStringLiteral("001");
    parameters.from = from;
    parameters.to = to;
    parameters.openLives = vida;
    // Declared before the layout so that it outlives it; the layout works on its Relat.
    Tqr_estr qr_estr(db(), parameters);
    bands::Layout layout(qr_estr.Relat);
    layout.layOutAll();
    PNEUS_COMPARE_GOLDEN_DUMP(bands::dumpDocument(layout.document()),
                              testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
    // The overlaps are joined into the failure message, so a failing run names the texts that
    // collide.
    const QStringList overlaps = reporttest::pageOverlaps(layout.document(), 0);
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u';')));
}

// The page test comes once per tyre: a tyre whose first line is the last of
// a page writes its other lines on that page too.
void TestEstr::tyreLinesStayOnOnePage()
{
    // Builds its own register instead of the shared fixture, because the test needs an exact
    // number of lines on the first page.
    testing::addBrand(db());
    for (int i = 1; i <= 52; ++i) {
        // Pads to seven digits, so that 51 becomes 0000051 and the numbers sort as text in the
        // order of the loop.
        const QString number = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
        testing::addTyre(db(), {.number = number});
        // Tyre 51 gets three retreads and the others one each, so 50 single lines come before it
        // and its extra lines run past the point where the page would otherwise end.
        const int retreads = i == 51 ? 3 : 1;
        for (int k = 0; k < retreads; ++k)
            testing::addRetreadReturn(db(), {.date = QDate(2023, 1, 1 + k),
                                             .document = "1",
                                             .tyre = number,
                                             .retreader = "R-0001",
                                             .value = testing::fixed(100),
                                             .lifeKm = esttest::km(1000)});
    }
    QVERIFY(m_case.open.open());
    // Clears both summaries, which start checked, so that the line count below covers the tyre
    // lines alone.
    testing::clickBox(form().res1);
    testing::clickBox(form().res2);
    QVERIFY(reporttest::clickAndClosePreview(form().visualizar));

    const QByteArrayList lines = fileLines(TextReport::workFileName(reports::estrWorkFile));
    // Seven header lines, 50 tyres, the three lines of the 51st; then the
    // second page with the 52nd and the closing form feed.
    QCOMPARE(lines.size(), 7 + 53 + 1 + 7 + 1 + 1);
    QCOMPARE(lines[7 + 49].left(8), QByteArray("0000050 "));
    QCOMPARE(lines[7 + 50].left(8), QByteArray("0000051 "));
    // The second line of tyre 51 leaves its first 78 columns blank, since the tyre's own data is
    // printed only on its first line. The return date starts right after them, at column 78.
    QCOMPARE(lines[7 + 51].left(78), QByteArray(78, ' '));
    QCOMPARE(lines[7 + 52].mid(78, 10), QByteArray("03/01/2023"));
    // The page breaks only after the third line of tyre 51, at 7 + 53 = 60. A test made at each
    // line would have put a form feed before index 59.
    QCOMPARE(lines[60], QByteArray("\x0C"));
    // The page number ends the fourth line of the second header, 61 + 3 = 64.
    QCOMPARE(lines[64].right(8), QByteArray("Pag 0002"));
    QCOMPARE(lines[68].left(8), QByteArray("0000052 "));
    QCOMPARE(lines[69], QByteArray("\x0C"));
}

void TestEstr::design()
{
    QVERIFY(m_case.open.open());
    Tpne_estr& f = form();
    reports::TyreFilters& filters = f.filters;
    QCOMPARE(f.objectName(), QStringLiteral("pne_estr"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Emissão da Estatística de Reformas"));
    QVERIFY(f.todas_as_empresas);
    QCOMPARE(f.tipo_imp->currentIndex(), int(Tpne_estr::textOutput));
    QVERIFY(f.impressao->isEnabled() && !f.impressao->isChecked());
    // Checked as disabled on opening; the impressao box above must be enabled but unchecked.
    QVERIFY(!f.consolidar->isEnabled());
    QVERIFY(f.vida->isChecked());
    QCOMPARE(f.vida->text(), QStringLiteral("Considera Vida em Aberto"));
    QCOMPARE(f.resumo->title(), QStringLiteral(" Resumo "));
    QVERIFY(f.res1->isChecked() && f.res2->isChecked());
    QCOMPARE(f.res1->text(), QStringLiteral("Por Reformador"));
    QCOMPARE(f.res2->text(), QStringLiteral("Por Marca"));
    // The form offers the ranges named here but has no c_ini, so code that shares TyreFilters must
    // expect that member to be null.
    QVERIFY(filters.p_ini && filters.ma1 && filters.me1 && filters.mo1 && filters.ti1 && !filters.c_ini);
    QCOMPARE(QApplication::focusWidget(), filters.p_ini);
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));

    // Activation empties the ranges and unchecks impressao; the period stays.
    testing::enter(filters.p_ini, QStringLiteral("5"));
    testing::enter(filters.ti2, QStringLiteral("3"));
    testing::enter(f.datai, QStringLiteral("01012023"));
    testing::clickBox(f.impressao);
    f.reactivate();
    QCOMPARE(filters.p_ini->text(), QString());
    QCOMPARE(filters.ti2->text(), QString());
    // The digits typed as 01012023 read back with slashes, so this checks the field's formatting
    // along with the kept value.
    QCOMPARE(f.datai->text(), QStringLiteral("01/01/2023"));
    QVERIFY(!f.impressao->isChecked());
    QCOMPARE(QApplication::focusWidget(), filters.p_ini);
}

// "Estatistica de Reformas por Pneu" opens the form: the text file in
// T_Visualizar, then the page layout in its preview, under the form's
// caption, as the user asks for each.
void TestEstr::fromTheMenu()
{
    esttest::addTyres(db());
    esttest::addRetreads(db());
    // No dialog is expected; allShown is checked after the menu call has returned.
    testing::ScriptedDialogs dialogs;
    QString opened;
    // Starts empty, so the check after the menu call also fails if the callback never got as far
    // as the preview.
    std::optional<reporttest::Preview> text;
    QString caption;
    QString pages;
    // Has to be set up before the menu click, which does not return until the modal form is
    // closed. A QVERIFY in the callback leaves only the callback, so what it reads is kept in
    // locals and compared afterwards.
    uitest::whenModal([&](QWidget* modal) {
        opened = modal->objectName();
        QVERIFY(pne_estr == modal);
        // The form opens on the text output, so this first click writes the work file. The page
        // layout is chosen only after that, on the same open form.
        text = reporttest::clickAndClosePreview(pne_estr->visualizar);
        pne_estr->tipo_imp->setCurrentIndex(Tpne_estr::pageLayoutOutput);
        reporttest::clickAndReadLayoutPreview(pne_estr->visualizar, [&](bands::PreviewWindow& preview) {
            caption = preview.windowTitle();
            pages = preview.pageNumber->text();
        });
        // Ends the modal form, which lets menuItemClick return.
        modal->close();
    });
    MenuPrinc->menuItemClick(QStringLiteral("EstatisticadeReformas1"));
    QVERIFY(dialogs.allShown());
    QCOMPARE(opened, QStringLiteral("pne_estr"));
    QVERIFY(text);
    QCOMPARE(text->caption, QStringLiteral("Emissão da Estatística de Reformas"));
    // The form was left at its initial settings, so the file must equal the golden file of the
    // first textFiles row. It is read after the form has closed, so the work file has to outlast
    // the form.
    PNEUS_COMPARE_GOLDEN(text->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, QStringLiteral("estr.txt")));
    QCOMPARE(caption, QStringLiteral("Emissão da Estatística de Reformas"));
    QCOMPARE(pages, QStringLiteral("Página 1 de 1"));
    // The global pointer must be null again once the form is closed, or later code would take the
    // form for open.
    QVERIFY(!pne_estr);
}

// Provides main and the application object; the moc file follows because the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(TestEstr)
#include "tst_estr.moc"
