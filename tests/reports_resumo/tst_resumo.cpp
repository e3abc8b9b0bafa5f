/*
 * Runs the register summary through its two outputs, the text file made from the form and the page
 * layout built straight from the database, and compares each with a golden file. One report case,
 * shared by the whole class, holds the database, the working directory and the form; it is started
 * once, then begun and ended around each test. A data row names a classification, whether to fill
 * the register, and a golden file. A last test pins the state in which the form opens.
 */
#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "main/Forms.h"
#include "reports/resumo/Pne_resumo.h"
#include "reports/resumo/Qr_resumo.h"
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

using reports::ResumoClassification;

// Lets the enumeration travel through the data columns: addColumn and QFETCH need a type known to
// Qt's meta-object system.
Q_DECLARE_METATYPE(ResumoClassification)

class TestResumo : public QObject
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
    void design();

private:
    db::Database& db() { return m_case.tdb.db(); }
    void addRegister();
    QRadioButton* choice(ResumoClassification classification) const;

    // Outlives the single test, so what one data row enters must be gone before the next. The page
    // layout row with an empty register runs after rows that filled it and relies on that.
    reporttest::ReportCase<Tpne_resumo> m_case;
};

void TestResumo::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestResumo::cleanupTestCase()
{
    m_case.stop();
}

void TestResumo::init()
{
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA")));
}

void TestResumo::cleanup()
{
    QVERIFY(m_case.end());
}

// Brand 001 has tyres of both companies in stock, mounted and at the
// retreader; brand 002 only scrapped and sold ones; brand 003 none. A tyre of
// brand 099, missing from the register, counts under no brand. Each tyre is
// new in one mode, both or neither:
//   0000001 stock, never retreaded nor repaired, no km: new in both;
//   0000002 mounted, retreaded once, km of an earlier life: new in neither;
//   0000003 at the retreader, repaired only, all its km in this life: new in the page layout only;
//   2000004 stock of company 002, new in both; 0000006 scrapped, retreaded; 0000007 sold, new in both.
void TestResumo::addRegister()
{
    // The brands go in as 003, 001, 002, so output that merely followed the order of entry would
    // differ from output in code order. The second leaves its code to the fixture, and the tyres
    // below count on 001.
    testing::addBrand(db(), {.code = QStringLiteral("003"),
                             .description = QStringLiteral("MARCA SEM PNEUS"),
                             .maker = QStringLiteral("SEM PNEUS")});
    testing::addBrand(
        db(), {.description = QStringLiteral("RODABEM"), .maker = QStringLiteral("RODABEM PNEUS RADIAL")});
    testing::addBrand(db(), {.code = QStringLiteral("002"),
                             .description = QStringLiteral("PNEUSUL"),
                             .maker = QStringLiteral("PNEUSUL")});
    testing::addRubberType(
        db(), {.design = QStringLiteral("BORRACHUDO PARA TRACAO PESADA"), .rubber = QStringLiteral("FRIA")});
    testing::addRubberType(db(), {.code = QStringLiteral("05"), .rubber = QStringLiteral("QUENTE")});
    testing::addSupplier(db(), {.name = QStringLiteral("RECAPADORA CENTRAL"), .situation = QString()});
    // A name as long as the register holds: cut at its column, clear of the counts.
    testing::addSupplier(db(), {.code = QStringLiteral("R-0002"),
                                .name = QStringLiteral("RECAUCHUTADORA E RENOVADORA SAO JOSE LTD"),
                                .situation = QString()});
    const auto km = [](int v) { return db::Fixed::fromInt(v); };
    testing::addTyre(db(),
                     {.number = "0000001", .brand = "001", .rubberType = "01", .boundRetreader = "R-0001"});
    testing::addTyre(db(), {.number = "0000002",
                            .brand = "001",
                            .rubberType = "01",
                            .condition = "1",
                            .vehicle = "1001",
                            .position = "DE",
                            .totalKm = km(50000),
                            .lifeKm = km(10000),
                            .retreads = 1,
                            .boundRetreader = "R-0001"});
    // Total and life km are both 30000, so nothing was run in an earlier life, while the one
    // repair keeps the tyre from counting as new in the text file. The empty bond puts it under no
    // retreader.
    testing::addTyre(db(), {.number = "0000003",
                            .brand = "001",
                            .rubberType = "05",
                            .condition = "2",
                            .totalKm = km(30000),
                            .lifeKm = km(30000),
                            .repairs = 1,
                            .boundRetreader = ""});
    testing::addTyre(db(), {.company = "002",
                            .number = "2000004",
                            .brand = "001",
                            .rubberType = "05",
                            .boundRetreader = "R-0002"});
    // Rubber type 07 is not entered above either, so this tyre belongs to no entry by brand and to
    // none by rubber type.
    testing::addTyre(db(), {.number = "0000005", .brand = "099", .rubberType = "07"});
    testing::addTyre(db(), {.number = "0000006",
                            .brand = "002",
                            .rubberType = "05",
                            .condition = "3",
                            .totalKm = km(80000),
                            .lifeKm = km(20000),
                            .retreads = 1});
    testing::addTyre(db(), {.number = "0000007",
                            .brand = "002",
                            .rubberType = "05",
                            .condition = "4",
                            .totalKm = km(15000),
                            .lifeKm = km(15000)});
}

// Gives the radio button a user would click. The form must be open, as its pointer is followed at
// once. Brand is served by the default, so a further enumerator would click Brand until it gets
// its own case.
QRadioButton* TestResumo::choice(ResumoClassification classification) const
{
    Tpne_resumo& f = *m_case.open.form;
    switch (classification) {
    case ResumoClassification::Size:
        return f.cond2;
    case ResumoClassification::Model:
        return f.cond3;
    case ResumoClassification::Type:
        return f.cond4;
    case ResumoClassification::Retreader:
        return f.cond5;
    default:
        return f.cond1;
    }
}

void TestResumo::textFiles_data()
{
    QTest::addColumn<ResumoClassification>("classification");
    QTest::addColumn<bool>("withTyres");
    QTest::addColumn<QString>("golden");
    // Brand 001 has four tyres in use: 0000001 and 2000004 in stock, 0000002 mounted, 0000003 at
    // the retreader. Only the two in stock are new by this mode's rule.
    QTest::newRow("brands: the total of tyres in use, new ones never retreaded nor repaired")
        << ResumoClassification::Brand << true << "resumo_marca.txt";
    QTest::newRow("rubber types: the design as description")
        << ResumoClassification::Type << true << "resumo_tipo.txt";
    QTest::newRow("bound retreaders: the codes the tyres carry, no description")
        << ResumoClassification::Retreader << true << "resumo_recapadora.txt";
    QTest::newRow("no size in the register: the totals with zeros")
        << ResumoClassification::Size << true << "resumo_medida_vazio.txt";
}

// Every entry of the register, also one without tyres; the tyres of every
// company under the current company's name.
void TestResumo::textFiles()
{
    QFETCH(ResumoClassification, classification);
    QFETCH(bool, withTyres);
    QFETCH(QString, golden);
    if (withTyres)
        addRegister();
    QVERIFY(m_case.open.open());
    testing::clickBox(choice(classification));
    m_case.open.form->tipo_imp->setCurrentIndex(Tpne_resumo::textOutput);
    // Set against the expected result: the check at the end holds only if the run itself clears
    // the flag.
    impressao_comprimida = true;
    const auto preview = reporttest::clickAndClosePreview(m_case.open.form->visualizar);
    QVERIFY(preview);
    QCOMPARE(preview->caption, QStringLiteral("Emissão do Resumo do Cadastro"));
    QCOMPARE(preview->file, QDir(m_case.dir.path()).filePath(QStringLiteral("PNE_TESTE.101")));
    PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
    QVERIFY(!impressao_comprimida);
}

void TestResumo::pageLayouts_data()
{
    QTest::addColumn<ResumoClassification>("classification");
    QTest::addColumn<bool>("withTyres");
    QTest::addColumn<QString>("golden");
    // Here brand 002 counts its scrapped and its sold tyre, two in all. Brand 001 has three new
    // tyres instead of the text file's two, since 0000003 was repaired but ran all its km in this
    // life.
    QTest::newRow("brands: an entry without tyres left out, scrapped and sold in the total")
        << ResumoClassification::Brand << true << "qr_resumo_marca.txt";
    QTest::newRow("bound retreaders: the supplier's name")
        << ResumoClassification::Retreader << true << "qr_resumo_recapadora.txt";
    QTest::newRow("empty register: the header and a total of 0")
        << ResumoClassification::Brand << false << "qr_resumo_vazio.txt";
}

void TestResumo::pageLayouts()
{
    QFETCH(ResumoClassification, classification);
    QFETCH(bool, withTyres);
    QFETCH(QString, golden);
    if (withTyres)
        addRegister();
    // Built without the form: the classification goes straight into the report, so these rows test
    // the layout and not the radio buttons.
    Tqr_resumo qr_resumo(db(), {classification});
    QStringList overlaps;
    // The call also reports overlapping items through its second argument; they are checked first,
    // so a collision is named in the failure and not buried in a differing dump.
    const QString dump = listingtest::dumpOf(qr_resumo.Relat, overlaps);
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u'\n')));

    PNEUS_COMPARE_GOLDEN_DUMP(dump, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
}

void TestResumo::design()
{
    QVERIFY(m_case.open.open());
    Tpne_resumo& f = *m_case.open.form;
    QCOMPARE(f.objectName(), QStringLiteral("pne_resumo"));
    QCOMPARE(f.classificacao->title(), QStringLiteral(" Classificação "));
    QCOMPARE(f.cond1->text(), QStringLiteral("Marca"));
    QCOMPARE(f.cond5->text(), QStringLiteral("Recapadora (fidelidade)"));
    QVERIFY(f.cond1->isChecked());
    // The whole register, every company: no company list.
    QVERIFY(!f.todas_as_empresas);
    QVERIFY(!f.impressao->isEnabled());
    QVERIFY(!f.consolidar->isEnabled());
    // The form opens on page layout, which is why textFiles switches the output before it clicks.
    QCOMPARE(f.tipo_imp->currentIndex(), int(Tpne_resumo::pageLayoutOutput));
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it.
QTEST_MAIN(TestResumo)
#include "tst_resumo.moc"
