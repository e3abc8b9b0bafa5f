/*
 * Checks the listing of tyres at a retreader in its two outputs: the text file, driven through the
 * form as a user would, and the page layout, built directly from parameters. Each data row picks a
 * set of tyres, the ranges to apply and the golden file the result must equal. A separate test
 * counts the lines around a full page. Two more pin how the form opens, moves the focus, resets
 * and completes retreader codes. The report case and the print globals are shared and set up anew
 * before each test.
 */
#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "data/Generator.h"
#include "main/Forms.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Layout.h"
#include "platform/bands/PreviewWindow.h"
#include "platform/ui/MaskEdit.h"
#include "reports/situacao/Pne_saida.h"
#include "reports/situacao/Qr_saida.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/PageChecks.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using reporttest::fileLines;

namespace {

// The tyres a case starts from.
enum class Fixture
{
    None,   // a tyre in stock only
    Mixed,  // two companies, three retreaders, a blank one, an unknown supplier
    Ranges, // retreaders A-0009 to A-0021 and a blank one
};

// A tyre at a retreader.
testing::Tyre atRetreader(const QString& company, const QString& number, const QString& retreader,
                          const QDate& sent, const QString& document)
{
    // Condition 2 is what places a tyre at the retreader; the dispatch fields say whose, since
    // when and under which document. Whatever is not named keeps the fixture's default, and
    // callers change series, brand or km on the returned tyre.
    return {.company = company,
            .number = number,
            .condition = QStringLiteral("2"),
            .dispatchDocument = document,
            .dispatchDate = sent,
            .dispatchRetreader = retreader};
}

// Enters the stock tyre for each fixture, so even None has a tyre that the listing must leave out,
// and then adds the tyres of the chosen one.
void addFixture(db::Database& db, Fixture fixture)
{
    testing::addTyre(db, {.number = QStringLiteral("0000100")}); // in stock
    if (fixture == Fixture::Mixed) {
        testing::addBrand(db);
        testing::addBrand(db,
                          {.code = QStringLiteral("002"), .maker = QStringLiteral("BORRACHAS DO NORTE S")});
        for (const auto& [code, name] : {std::pair{"R-0001", "RECAPAGEM BOA VIAGEM"},
                                         {"R-0002", "RECAUCHUTADORA SANTA LUZIA DO NORTE S/A"}})
            testing::addSupplier(db, {.code = QLatin1String(code), .name = QLatin1String(name)});

        // Entered in the order 9, 5, 7, 2, 1. Read by fire number instead, the retreaders come up
        // as B-0001, blank, R-0002, R-0002, R-0001, so R-0002 is met before the lower code R-0001.
        auto t = atRetreader("001", "0000009", "R-0001", {2024, 1, 5}, "9");
        t.totalKm = db::Fixed::fromDouble(45000.5);
        t.lifeKm = db::Fixed::fromDouble(12000.2);
        testing::addTyre(db, t);
        // Replaces the whole tyre, so the km set above do not carry over. The 20-letter series,
        // the 10-digit document and the long km would show a column running into its neighbour.
        t = atRetreader("001", "0000005", "R-0002", {2024, 2, 10}, "1234567890");
        t.series = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
        t.brand = QStringLiteral("002");
        t.totalKm = db::Fixed::fromDouble(123456.7);
        t.lifeKm = db::Fixed::fromDouble(999999.9);
        testing::addTyre(db, t);
        t = atRetreader("001", "0000007", "R-0002", {2024, 2, 11}, "77");
        t.brand = QStringLiteral("999"); // no such brand
        testing::addTyre(db, t);
        t = atRetreader("001", "0000002", QString(), {2024, 3, 1}, "D-2");
        t.series = QStringLiteral("SERIE-2");
        t.totalKm = db::Fixed::fromInt(1000);
        t.lifeKm = db::Fixed::fromInt(500);
        testing::addTyre(db, t);
        t = atRetreader("002", "0000001", "B-0001", {2023, 12, 31}, "NF 1"); // no such supplier
        t.totalKm = db::Fixed::fromInt(80000);
        t.lifeKm = db::Fixed::fromInt(20000);
        testing::addTyre(db, t);
        // Sent once, back since: not at the retreader any more.
        testing::addTyre(db, {.number = QStringLiteral("0000003"),
                              .condition = QStringLiteral("3"),
                              .dispatchRetreader = QStringLiteral("R-0001")});
    } else if (fixture == Fixture::Ranges) {
        // For the range A-0010 to A-0020 this gives a code on each bound, one between them, one
        // just outside on either side and a blank. The tyres are numbered 0000011 to 0000016 in
        // the same order, so the range keeps 0000012 to 0000014.
        const char* const codes[] = {"A-0009", "A-0010", "A-0015", "A-0020", "A-0021", ""};
        for (int i = 0; i < 6; ++i)
            testing::addTyre(db, atRetreader("001", QStringLiteral("00000%1").arg(11 + i),
                                             QLatin1String(codes[i]), {2024, 3, 1}, "X"));
    }
}

} // namespace

// Has to stand at global scope, after the unnamed namespace is closed, because the macro
// specialises a Qt template.
Q_DECLARE_METATYPE(Fixture)

class TestSaida : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void textFiles_data();
    void textFiles();
    void summaryAfterAFullPage_data();
    void summaryAfterAFullPage();
    void pageLayouts_data();
    void pageLayouts();
    void design();
    void retreaderCodeTakesTheMasksForm();

private:
    db::Database& db() { return m_case.tdb.db(); }
    // Call it only after m_case.open.open() has succeeded, since it follows the form's pointer
    // without a check.
    Tpne_saida& form() { return *m_case.open.form; }

    reporttest::ReportCase<Tpne_saida> m_case;
};

void TestSaida::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestSaida::cleanupTestCase()
{
    m_case.stop();
}

void TestSaida::init()
{
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA S/A")));
    // These globals outlive a test, so they are set again each time. The readable word for
    // condensed print would stand out if it reached an output that must be normal.
    codigo_normal = QString();
    codigo_condensado = QStringLiteral("CONDENSADO");
}

void TestSaida::cleanup()
{
    QVERIFY(m_case.end());
}

void TestSaida::textFiles_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<QString>("p_ini");
    QTest::addColumn<QString>("p_fin");
    QTest::addColumn<QString>("rec1"); // typed as the user does
    QTest::addColumn<QString>("rec2");
    QTest::addColumn<QString>("golden");
    QTest::newRow("no tyre at a retreader") << Fixture::None << ""
                                            << ""
                                            << ""
                                            << ""
                                            << "saida_vazio.txt";
    QTest::newRow("every company, retreaders first seen out of code order") << Fixture::Mixed << ""
                                                                            << ""
                                                                            << ""
                                                                            << ""
                                                                            << "saida.txt";
    // Typed without the dash and zeros, because the field itself completes A10 to A-0010 and A20
    // to A-0020.
    QTest::newRow("retreaders A-10 to A-20") << Fixture::Ranges << ""
                                             << ""
                                             << "A10"
                                             << "A20"
                                             << "saida_reformadores.txt";
    // 0000013 to 0000015 carry A-0015, A-0020 and A-0021; with no retreader range, A-0021 stays
    // in.
    QTest::newRow("fire numbers 13 to 15") << Fixture::Ranges << "13"
                                           << "15"
                                           << ""
                                           << ""
                                           << "saida_pneus.txt";
}

// The work file as the golden file beside this test holds it, shown under
// the form's caption, printed normal whatever the condensed flag was.
void TestSaida::textFiles()
{
    QFETCH(Fixture, fixture);
    QFETCH(QString, p_ini);
    QFETCH(QString, p_fin);
    QFETCH(QString, rec1);
    QFETCH(QString, rec2);
    QFETCH(QString, golden);
    addFixture(db(), fixture);
    impressao_comprimida = true;
    QVERIFY(m_case.open.open());
    testing::enter(form().p_ini, p_ini);
    testing::enter(form().p_fin, p_fin);
    testing::enter(form().rec1, rec1);
    testing::enter(form().rec2, rec2);
    form().tipo_imp->setCurrentIndex(Tpne_saida::textOutput);

    const auto preview = reporttest::clickAndClosePreview(form().visualizar);
    QVERIFY(preview);
    QCOMPARE(preview->caption, QStringLiteral("Emissão de Pneus em Reformador"));
    QCOMPARE(preview->file, QDir(m_case.dir.path()).filePath(QStringLiteral("PNE_TESTE.227")));
    PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
    QVERIFY(!impressao_comprimida);
}

void TestSaida::summaryAfterAFullPage_data()
{
    QTest::addColumn<bool>("skippedRowAfter");
    QTest::newRow("52 tyres fill the page") << false;
    QTest::newRow("then a tyre out of the range") << true;
}

// The counts follow the last body line without a page test, also on a full
// page; the page test comes before the ranges, so a row left out after a full
// page still starts the next one.
void TestSaida::summaryAfterAFullPage()
{
    QFETCH(bool, skippedRowAfter);
    // Leading zeros to seven digits, 0000001 to 0000052, make order by text and order by number
    // agree. This test enters no supplier, which is why the summary below has blanks for the name
    // of R-0001.
    for (int i = 1; i <= 52; ++i)
        testing::addTyre(db(), atRetreader("001", QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')),
                                           "R-0001", {2024, 3, 1}, "X"));
    // 0000053 comes after the full page, and its R-0009 lies above the upper bound typed below,
    // which the field completes from R1 to R-0001. The tyre is therefore read but not listed.
    if (skippedRowAfter)
        testing::addTyre(db(), atRetreader("001", "0000053", "R-0009", {2024, 3, 1}, "X"));
    QVERIFY(m_case.open.open());
    testing::enter(form().rec2, QStringLiteral("R1"));
    form().tipo_imp->setCurrentIndex(Tpne_saida::textOutput);
    QVERIFY(reporttest::clickAndClosePreview(form().visualizar));

    const QByteArrayList lines = fileLines(TextReport::workFileName(reports::saidaWorkFile));
    // Rule, count of the one retreader, rule, total, form feed. Forty blanks stand where the
    // supplier's name would, and both counts end in column 59: 7 + 40 + 12 and 7 + 42 + 10.
    QByteArrayList summary{QByteArray(80, '-'), "R-0001 " + QByteArray(40, ' ') + "          52",
                           QByteArray(80, '-'), "TOTAL  " + QByteArray(42, ' ') + "        52", "\x0C"};
    // Six header lines, 52 tyres and the five lines of the summary make 63. The skipped tyre adds
    // seven, a form feed and the six header lines of the next page, for 70.
    QCOMPARE(lines.size(), 6 + 52 + (skippedRowAfter ? 7 : 0) + 5);
    QCOMPARE(lines[6 + 51].left(8), QByteArray("0000052 "));
    if (skippedRowAfter) {
        // Index 58 follows the 6 + 52 lines of the first page. The second header takes 59 to 64,
        // with the page number in its fourth line, 62.
        QCOMPARE(lines[58], QByteArray("\x0C"));
        QCOMPARE(lines[62].right(8), QByteArray("Pag 0002"));
    }
    QCOMPARE(lines.mid(lines.size() - 5), summary);
}

void TestSaida::pageLayouts_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<QString>("rec1");
    QTest::addColumn<QString>("golden");
    QTest::newRow("no tyre at a retreader") << Fixture::None << ""
                                            << "qr_saida_vazio.txt";
    QTest::newRow("every company by fire number") << Fixture::Mixed << ""
                                                  << "qr_saida.txt";
    // The code is given in the mask's form because no field completes it here. With no upper
    // bound, 0000013 to 0000015 qualify.
    QTest::newRow("from retreader A-0015") << Fixture::Ranges << "A-0015"
                                           << "qr_saida_reformadores.txt";
}

// The laid-out pages as the dump beside this test holds them.
void TestSaida::pageLayouts()
{
    QFETCH(Fixture, fixture);
    QFETCH(QString, rec1);
    QFETCH(QString, golden);
    addFixture(db(), fixture);
    reports::SaidaParameters parameters;
    parameters.retreader.from = rec1;
    Tqr_saida qr_saida(db(), parameters);
    bands::Layout layout(qr_saida.Relat);
    // The document is read twice below, for overlaps and for the dump, and both need all the pages
    // laid out first.
    layout.layOutAll();
    const QStringList overlaps = reporttest::documentOverlaps(layout.document());
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u'\n')));
    const QString dump = bands::dumpDocument(layout.document());
    PNEUS_COMPARE_GOLDEN_DUMP(dump, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
}

void TestSaida::design()
{
    QVERIFY(m_case.open.open());
    Tpne_saida& f = form();
    QCOMPARE(f.objectName(), QStringLiteral("pne_saida"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Emissão de Pneus em Reformador"));
    // Every company's tyres: no company list.
    QVERIFY(!f.todas_as_empresas);
    // A null member alone does not show that no such list sits on the form, so the widget is also
    // searched for by name.
    QVERIFY(!f.findChild<QComboBox*>(QStringLiteral("todas_as_empresas")));
    QVERIFY(!f.impressao->isEnabled() && !f.impressao->isChecked());
    QVERIFY(!f.consolidar->isEnabled());
    QVERIFY(f.visualizar->isEnabled() && f.Imprimir->isEnabled());
    QCOMPARE(f.tipo_imp->currentIndex(), int(Tpne_saida::pageLayoutOutput));
    QCOMPARE(QApplication::focusWidget(), f.p_ini);
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));

    // Enter goes from field to field; activation empties the four again.
    testing::enter(f.p_ini, QStringLiteral("12"));
    QCOMPARE(QApplication::focusWidget(), f.p_fin);
    QCOMPARE(f.p_ini->text(), QStringLiteral("0000012"));
    testing::enter(f.p_fin, QStringLiteral("13"));
    QCOMPARE(QApplication::focusWidget(), f.rec1);
    testing::enter(f.rec1, QStringLiteral("B5"));
    QCOMPARE(QApplication::focusWidget(), f.rec2);
    testing::enter(f.rec2, QStringLiteral("B6"));
    f.reactivate();
    QCOMPARE(f.p_ini->text(), QString());
    QCOMPARE(f.p_fin->text(), QString());
    // The empty mask is a blank for the letter, the dash and four blanks for the digits: six
    // characters, like a filled code such as B-0005.
    QCOMPARE(f.rec1->text(), QStringLiteral(" -    "));
    QCOMPARE(f.rec2->text(), QStringLiteral(" -    "));
    QCOMPARE(QApplication::focusWidget(), f.p_ini);
}

// The letter is raised to upper case and the digits are padded to four: A7 becomes A-0007, while
// b1234 already has four digits and only gains the dash and the capital.
void TestSaida::retreaderCodeTakesTheMasksForm()
{
    QVERIFY(m_case.open.open());
    testing::enter(form().rec1, QStringLiteral("A7"));
    QCOMPARE(form().rec1->text(), QStringLiteral("A-0007"));
    testing::enter(form().rec2, QStringLiteral("b1234"));
    QCOMPARE(form().rec2->text(), QStringLiteral("B-1234"));
    // An empty field keeps its empty mask: no bound.
    testing::clearAndEnter(form().rec1, QString());
    QCOMPARE(form().rec1->text(), QStringLiteral(" -    "));
}

QTEST_MAIN(TestSaida)
#include "tst_saida.moc"
