/*
 * Tests the repair statistic through its form, as a text work file, as laid-out pages and on the
 * printer, against golden files. One ReportCase lives for the whole program, while init and
 * cleanup begin and end a fresh case around each test run and init fills in the tyres and repairs.
 * Tests that use the form open it first; the page layout test builds the report directly from
 * parameters.
 */
#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "main/Forms.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Layout.h"
#include "platform/bands/PreviewWindow.h"
#include "reports/estatistica/Pne_estc.h"
#include "reports/estatistica/Qr_estc.h"
#include "tests/reports_estatistica/EstatisticaFixture.h"
#include "tests/support/FormTesting.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/PageChecks.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestEstc : public QObject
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
    void printsBothModes();
    void design();

private:
    db::Database& db() { return m_case.tdb.db(); }
    // Dereferences the form held by the case, so it may be called only after m_case.open.open()
    // has succeeded.
    Tpne_estc& form() { return *m_case.open.form; }

    reporttest::ReportCase<Tpne_estc> m_case;
};

void TestEstc::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestEstc::cleanupTestCase()
{
    m_case.stop();
}

void TestEstc::init()
{
    // Comes first because the fixture rows go into the database of the case that begin sets up. If
    // it fails, QVERIFY returns from init before anything is inserted.
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA S/A")));
    // These two variables outlive a single test, so they are set again for each run. A readable
    // word as the condensed code is easy to recognise in a golden file.
    codigo_normal = QString();
    codigo_condensado = QStringLiteral("CONDENSADO");
    esttest::addTyres(db());
    esttest::addRepairs(db());
}

void TestEstc::cleanup()
{
    QVERIFY(m_case.end());
}

void TestEstc::textFiles_data()
{
    // An empty date leaves that end of the period open. Dates are typed as digits only, day first:
    // 01012023 is 01/01/2023.
    QTest::addColumn<QString>("datai"); // typed as the user does
    QTest::addColumn<QString>("dataf");
    QTest::addColumn<bool>("vida");
    QTest::addColumn<bool>("condensed");
    QTest::addColumn<QString>("golden");
    QTest::newRow("every repair, with the open life") << ""
                                                      << "" << true << false << "estc.txt";
    QTest::newRow("without the open life") << ""
                                           << "" << false << true << "estc_sem_vida.txt";
    // Leaves out the repair of 15/01/2024, the only one of the fixture outside the year.
    QTest::newRow("2023 without the open life") << "01012023"
                                                << "31122023" << false << false << "estc_2023.txt";
    // The latest repair is from 2024, so a period starting in 2030 selects nothing and the golden
    // file holds the empty report.
    QTest::newRow("no repair in the period") << "01012030"
                                             << "" << true << false << "estc_vazio.txt";
}

// The work file as the golden file beside this test holds it, shown under
// the form's caption.
void TestEstc::textFiles()
{
    QFETCH(QString, datai);
    QFETCH(QString, dataf);
    QFETCH(bool, vida);
    QFETCH(bool, condensed);
    QFETCH(QString, golden);
    // Starts the flag at the opposite of what is expected, so the comparison at the end passes
    // only if the run itself has set it from the check box.
    impressao_comprimida = !condensed;
    QVERIFY(m_case.open.open());
    testing::enter(form().datai, datai);
    testing::enter(form().dataf, dataf);
    // The box is checked when the form opens, so one click clears it. The impressao box below
    // starts unchecked, so there a click sets it.
    if (!vida)
        testing::clickBox(form().vida);
    if (condensed)
        testing::clickBox(form().impressao);
    // This form opens on the page layout, so the text output has to be chosen before the preview
    // button is clicked.
    form().tipo_imp->setCurrentIndex(Tpne_estc::textOutput);

    const auto preview = reporttest::clickAndClosePreview(form().visualizar);
    // Guards the uses of preview below, which must not run if no preview came up.
    QVERIFY(preview);
    QCOMPARE(preview->caption, QStringLiteral("Emissão da Estatística de Consertos"));
    QCOMPARE(preview->file, QDir(m_case.dir.path()).filePath(QStringLiteral("PNE_TESTE.231")));
    PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
    QCOMPARE(impressao_comprimida, condensed);
}

void TestEstc::pageLayouts_data()
{
    QTest::addColumn<bool>("vida");
    QTest::addColumn<QString>("golden");
    QTest::newRow("every repair, with the open life") << true << "qr_estc.txt";
    QTest::newRow("without the open life") << false << "qr_estc_sem_vida.txt";
}

// The laid-out pages as the dump beside this test holds them, every text
// clear of its neighbours.
void TestEstc::pageLayouts()
{
    QFETCH(bool, vida);
    QFETCH(QString, golden);
    // No dates are set, so the period is open at both ends. The tyres and repairs are already in
    // the database from init.
    reports::EstatisticaParameters parameters;
    parameters.company = QStringLiteral("001");
    parameters.openLives = vida;
    // Declared before the layout that works on its Relat, and so destroyed after it.
    Tqr_estc qr_estc(db(), parameters);
    bands::Layout layout(qr_estc.Relat);
    layout.layOutAll();
    PNEUS_COMPARE_GOLDEN_DUMP(bands::dumpDocument(layout.document()),
                              testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
    const QStringList overlaps = reporttest::pageOverlaps(layout.document(), 0);
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u';')));
}

// "&Imprimir" prints the page layout through the print dialog under the
// report's title, and the work file raw to the printer.
void TestEstc::printsBothModes()
{
    const QString pdf = QDir(m_case.dir.path()).filePath(QStringLiteral("consertos.pdf"));
    // Must exist before Imprimir is clicked, since it answers the print dialog, sends the pages to
    // the PDF and records the job title and how often it was asked.
    reporttest::PrintToPdf printer(pdf);
    QVERIFY(m_case.open.open());
    QTest::mouseClick(form().Imprimir, Qt::LeftButton);
    QCOMPARE(printer.asked, 1);
    QCOMPARE(printer.job, QStringLiteral("Emissão da Estatística de Consertos"));
    QVERIFY(QFileInfo(pdf).size() > 0);
    // Shows that the page layout did not go down the raw route. It holds only while the text
    // output has not been printed yet, so the order of the two halves matters.
    QVERIFY(!QFile::exists(dispositivo_impressora));

    // Announced before the click, because the message comes up while the click is still being
    // handled.
    m_case.open.dialogs->expect(ui::DialogKind::Message, QStringLiteral("Fim de impressão."));
    form().tipo_imp->setCurrentIndex(Tpne_estc::textOutput);
    QTest::mouseClick(form().Imprimir, Qt::LeftButton);
    QVERIFY(m_case.open.dialogs->allShown());
    // The form still has its initial settings, no dates, open life considered and no condensed
    // print, so the bytes must equal the golden file of the first textFiles row.
    QCOMPARE(reporttest::fileBytes(dispositivo_impressora),
             reporttest::fileBytes(testing::goldenPath(PNEUS_TEST_SOURCE_DIR, QStringLiteral("estc.txt"))));
}

void TestEstc::design()
{
    QVERIFY(m_case.open.open());
    Tpne_estc& f = form();
    QCOMPARE(f.objectName(), QStringLiteral("pne_estc"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Emissão da Estatística de Consertos"));
    QVERIFY(f.todas_as_empresas);
    // The cast gives QCOMPARE two values of the same type. The retread form opens on the text
    // output instead.
    QCOMPARE(f.tipo_imp->currentIndex(), int(Tpne_estc::pageLayoutOutput));
    QVERIFY(f.impressao->isEnabled() && !f.impressao->isChecked());
    QVERIFY(f.vida->isChecked());
    // No summaries.
    QVERIFY(!f.findChild<QCheckBox*>(QStringLiteral("res1")));
    // Looked up by object name, so the check finds out at run time that no such widget is among
    // the children.
    QVERIFY(!f.findChild<QGroupBox*>(QStringLiteral("resumo")));
    QCOMPARE(QApplication::focusWidget(), f.filters.p_ini);
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));
}

// Supplies main with the application object and runs the slots. The moc file is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestEstc)
#include "tst_estc.moc"
