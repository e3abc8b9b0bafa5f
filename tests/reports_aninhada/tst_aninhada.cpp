#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "data/Generator.h"
#include "main/Forms.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Layout.h"
#include "platform/bands/PreviewWindow.h"
#include "reports/aninhada/Pne_estkm2.h"
#include "reports/aninhada/Qr_estkm2.h"
#include "tests/reports_common/TabChain.h"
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
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using reports::Classificacao;
using Order = std::array<Classificacao, reports::classificationCount>;
using Checked = std::array<bool, reports::classificationCount>;
using Conditions = std::array<bool, reports::conditionCount>;

Q_DECLARE_METATYPE(Order)
Q_DECLARE_METATYPE(Checked)
Q_DECLARE_METATYPE(Conditions)

namespace {

constexpr Order design{Classificacao::Marca, Classificacao::Medida, Classificacao::Modelo,
                       Classificacao::Tipo};
constexpr Conditions all{true, true, true, true, true};

db::Fixed km(double value)
{
    return db::Fixed::fromDouble(value);
}

void retread(db::Database& db, const char* company, const char* tyre, const QDate& date, const char* document,
             double lifeKm, double value, const char* refused = "N")
{
    testing::addRetreadReturn(db, {.company = QLatin1String(company),
                                   .date = date,
                                   .document = QLatin1String(document),
                                   .tyre = QLatin1String(tyre),
                                   .value = km(value),
                                   .totalKm = km(lifeKm),
                                   .lifeKm = km(lifeKm),
                                   .refused = QLatin1String(refused)});
}

// Brands 001 and 002 (009 is not registered), sizes 01 and 02 (03 is not),
// model 01 (07 is not), and the tyres:
//   0000001 brand 001 size 01 model 01, mounted: two retreads ending lives of
//           40,000 and 10,000 km at 600.00 each, 10,000 km on its third life;
//           a refused return and a return of another company do not count;
//   0000002 brand 001 size 01 model 01, new in stock: no kilometres;
//   0000003 brand 001 size 03 model 01, new in stock: no kilometres;
//   0000004 brand 002 size 01 model 01, scrapped on 15/01/2024 with 30,000
//           km on its first life, sub-condition 2;
//   0000005 brand 009 size 01 model 01, mounted, 25,000 km on its first life;
//   0000007 brand 001 size 02 model 07, sold on 10/02/2024 with 40,000 km;
//   0000006 of company 002, which plays no part.
void addFleet(db::Database& db)
{
    testing::addBrand(db, {.maker = QStringLiteral("MARCA UM")});
    testing::addBrand(db, {.code = QStringLiteral("002"), .maker = QStringLiteral("MARCA DOIS")});
    testing::addSize(db);
    testing::addSize(db, {.code = QStringLiteral("02"), .description = QStringLiteral("275/80 R22.5")});
    data::insertRow(
        db, QStringLiteral("PNEMODEL"),
        {QStringLiteral("01"), QStringLiteral("RADIAL LISO"), QStringLiteral("16"), QStringLiteral("R")});

    testing::addTyre(db, {.number = QStringLiteral("0000001"),
                          .condition = QStringLiteral("1"),
                          .vehicle = QStringLiteral("1001"),
                          .position = QStringLiteral("DE"),
                          .lifeKm = km(10000),
                          .retreads = 2});
    retread(db, "001", "0000001", {2023, 1, 10}, "R1", 40000, 600);
    retread(db, "001", "0000001", {2023, 3, 1}, "R9", 5000, 900, "S");
    retread(db, "001", "0000001", {2023, 6, 1}, "R2", 10000, 600);
    retread(db, "002", "0000001", {2023, 8, 1}, "R3", 77777, 999);
    testing::addTyre(db, {.number = QStringLiteral("0000002")});
    testing::addTyre(db, {.number = QStringLiteral("0000003"), .size = QStringLiteral("03")});
    testing::addTyre(db, {.number = QStringLiteral("0000004"),
                          .brand = QStringLiteral("002"),
                          .condition = QStringLiteral("3"),
                          .lifeKm = km(30000),
                          .endDate = QDate(2024, 1, 15),
                          .subCondition = QStringLiteral("2")});
    testing::addTyre(db, {.number = QStringLiteral("0000005"),
                          .brand = QStringLiteral("009"),
                          .condition = QStringLiteral("1"),
                          .vehicle = QStringLiteral("1001"),
                          .position = QStringLiteral("DD"),
                          .lifeKm = km(25000)});
    testing::addTyre(db, {.number = QStringLiteral("0000007"),
                          .condition = QStringLiteral("4"),
                          .lifeKm = km(40000),
                          .endDate = QDate(2024, 2, 10),
                          .size = QStringLiteral("02"),
                          .model = QStringLiteral("07")});
    testing::addTyre(db, {.company = QStringLiteral("002"),
                          .number = QStringLiteral("0000006"),
                          .condition = QStringLiteral("3"),
                          .lifeKm = km(99000)});
}

// The form with its parameter snapshot in reach.
class Probe : public Tpne_estkm2
{
public:
    using Tpne_estkm2::parameters;
    using Tpne_estkm2::Tpne_estkm2;
};

} // namespace

class TestAninhada : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pageLayouts_data();
    void pageLayouts();
    void staircase();
    void noClassification();
    void subConditionsOfTheCurrentCompany();
    void previewEmptiesTheRange();
    void print();

private:
    db::Database& db() { return m_case.tdb.db(); }
    Probe& form() { return *m_case.open.form; }

    reporttest::ReportCase<Probe> m_case;
};

void TestAninhada::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestAninhada::cleanupTestCase()
{
    m_case.stop();
}

void TestAninhada::init()
{
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA S/A")));
    addFleet(db());
}

void TestAninhada::cleanup()
{
    QVERIFY(m_case.end());
}

void TestAninhada::pageLayouts_data()
{
    QTest::addColumn<Order>("order");
    QTest::addColumn<Checked>("checked");
    QTest::addColumn<bool>("openLives");
    QTest::addColumn<Conditions>("conditions");
    QTest::addColumn<bool>("sc2");
    QTest::addColumn<QDate>("saleTo");
    QTest::addColumn<QString>("p_ini");
    QTest::addColumn<QString>("golden");
    // Sizes within brands: the footers of each brand's sizes, then the
    // brand's; the size 03 and its tyre without kilometres print nothing.
    QTest::newRow("brand and size") << design << Checked{true, true, false, false} << true << all << true
                                    << QDate() << ""
                                    << "qr_marca_medida";
    // Without the open lives the mounted tyres' current lives drop out, and
    // with them the whole group of brand 009.
    QTest::newRow("open lives left out")
        << design << Checked{true, true, false, false} << false << all << true << QDate() << ""
        << "qr_vida_fechada";
    // A single level in the third box; mounted tyres left out.
    QTest::newRow("model alone in the third box")
        << design << Checked{false, false, true, false} << true << Conditions{true, false, true, true, true}
        << true << QDate() << ""
        << "qr_modelo";
    // Size outside brand; sub-condition 2 and sales after 01/02/2024 left out.
    QTest::newRow("size over brand, filters")
        << Order{Classificacao::Medida, Classificacao::Marca, Classificacao::Modelo, Classificacao::Tipo}
        << Checked{true, true, false, false} << true << all << false << QDate(2024, 2, 1) << ""
        << "qr_medida_marca";
    QTest::newRow("no tyre in the range")
        << design << Checked{true, true, false, false} << true << all << true << QDate() << "0000090"
        << "qr_vazio";
}

// The laid-out pages as the dump beside this test holds them.
void TestAninhada::pageLayouts()
{
    QFETCH(Order, order);
    QFETCH(Checked, checked);
    QFETCH(bool, openLives);
    QFETCH(Conditions, conditions);
    QFETCH(bool, sc2);
    QFETCH(QDate, saleTo);
    QFETCH(QString, p_ini);
    QFETCH(QString, golden);
    reports::EstKm2Parameters p;
    p.company = QStringLiteral("001");
    p.order = order;
    p.checked = checked;
    p.openLives = openLives;
    p.filters.conditions = conditions;
    for (int k = 0; k < 4; ++k)
        p.filters.subConditionShown[size_t(k)] = p.filters.subConditionChecked[size_t(k)] = true;
    p.filters.subConditionChecked[1] = sc2;
    p.filters.sale = {true, QDate(), saleTo};
    p.filters.scrap.active = true;
    p.filters.number.from = p_ini;
    Tqr_estkm2 qr_estkm2(db(), p);
    bands::Layout layout(qr_estkm2.Relat);
    layout.layOutAll();
    const QStringList overlaps = reporttest::documentOverlaps(layout.document());
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u'\n')));
    const QString dump = bands::dumpDocument(layout.document());
    PNEUS_COMPARE_GOLDEN_DUMP(dump, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden + ".txt"));
}

// The staircase's buttons move the focused box's classification with its
// check mark; the levels of the run follow the boxes.
void TestAninhada::staircase()
{
    QVERIFY(m_case.open.open());
    Probe& f = form();
    const auto captions = [&f] {
        QStringList texts;
        for (QCheckBox* box : f.o)
            texts << box->text() + (box->isChecked() ? QStringLiteral("*") : QString());
        return texts;
    };
    QCOMPARE(captions(), QStringList({"Marca", "Medida", "Modelo", "Tipo/Desenho"}));
    QVERIFY(!f.tipo_imp->isEnabled());
    QCOMPARE(f.tipo_imp->currentText(), QStringLiteral("Impressão Gráfica"));
    QVERIFY(f.vida->isChecked());

    // Tab goes down the staircase, the fire-number range, vida and the
    // conditions as they stand; the arrows take no focus.
    const reports::TyreFilters& t = f.filters;
    QList<QWidget*> order{f.o1, f.o2, f.o3, f.o4, t.p_ini, t.p_fin, f.vida, t.c1,
                          t.c2, t.c3, t.c4, t.s1, t.s2,    t.c5,    t.v1,   t.v2};
    for (QCheckBox* box : t.sc)
        order << box;
    order << f.tipo_imp;
    QCOMPARE(reporttest::tabChainFrom(order), order);
    QVERIFY(!(f.voltar->focusPolicy() & Qt::TabFocus) && !(f.avancar->focusPolicy() & Qt::TabFocus));

    // No box focused: nothing moves.
    QCOMPARE(QApplication::focusWidget(), f.filters.p_ini);
    QTest::mouseClick(f.avancar, Qt::LeftButton);
    QCOMPARE(captions(), QStringList({"Marca", "Medida", "Modelo", "Tipo/Desenho"}));

    testing::clickBox(f.o1);
    f.o1->setFocus();
    QTest::mouseClick(f.voltar, Qt::LeftButton); // o1 has nothing above it
    QCOMPARE(captions(), QStringList({"Marca*", "Medida", "Modelo", "Tipo/Desenho"}));
    QTest::mouseClick(f.avancar, Qt::LeftButton);
    QTest::mouseClick(f.avancar, Qt::LeftButton);
    QCOMPARE(captions(), QStringList({"Medida", "Modelo", "Marca*", "Tipo/Desenho"}));
    QCOMPARE(QApplication::focusWidget(), f.o3);
    QTest::mouseClick(f.avancar, Qt::LeftButton);
    QTest::mouseClick(f.avancar, Qt::LeftButton); // o4 has nothing below it
    QCOMPARE(captions(), QStringList({"Medida", "Modelo", "Tipo/Desenho", "Marca*"}));
    QCOMPARE(QApplication::focusWidget(), f.o4);
    testing::clickBox(f.o1);
    f.o1->setFocus();
    QTest::mouseClick(f.avancar, Qt::LeftButton);
    QCOMPARE(captions(), QStringList({"Modelo", "Medida*", "Tipo/Desenho", "Marca*"}));
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));

    // The run takes the levels as the boxes show them: size at level 2,
    // brand at level 4.
    const std::optional<reports::EstKm2Parameters> p = f.parameters();
    QVERIFY(p);
    QCOMPARE(p->order, (Order{Classificacao::Modelo, Classificacao::Medida, Classificacao::Tipo,
                              Classificacao::Marca}));
    QCOMPARE(p->checked, (Checked{false, true, false, true}));
    QVERIFY(p->openLives);
    QVERIFY(reporttest::clickAndReadLayoutPreview(f.visualizar, [](bands::PreviewWindow& preview) {
        QCOMPARE(preview.pageNumber->text(), QStringLiteral("Página 1 de 1"));
    }));
    // After the preview the boxes keep their order and marks.
    QCOMPARE(captions(), QStringList({"Modelo", "Medida*", "Tipo/Desenho", "Marca*"}));
}

void TestAninhada::noClassification()
{
    QVERIFY(m_case.open.open());
    m_case.open.dialogs->expect(ui::DialogKind::Message,
                                QStringLiteral("Indique pelo menos uma classificação"));
    bool previewed = reporttest::clickAndReadLayoutPreview(form().visualizar, [](bands::PreviewWindow&) {});
    QVERIFY(!previewed);
    QVERIFY(m_case.open.dialogs->allShown());
    QVERIFY(form().isVisible());
}

// The sub-condition boxes follow the parameters of the current company, not
// those of company 001.
void TestAninhada::subConditionsOfTheCurrentCompany()
{
    db::Query(db(), QStringLiteral("UPDATE PNEPARAM SET P_CON1 = 'N', P_CON2 = 'N', P_CON5 = 'S', "
                                   "P_SCO5 = 'GARANTIA' WHERE P_EMP = '002'"))
        .exec();
    QVERIFY(switchCompany(QStringLiteral("002")));
    QVERIFY(m_case.open.open());
    reports::TyreFilters& filters = form().filters;
    QStringList shown;
    for (QCheckBox* box : filters.sc) {
        if (!box->isHidden())
            shown << box->objectName() + QLatin1Char(' ') + box->text() +
                         (box->isChecked() ? QStringLiteral(" *") : QString());
    }
    QCOMPARE(shown, QStringList({"sc3 RECAPADO *", "sc4 CONSERTO *", "sc5 GARANTIA *"}));
}

// The preview shows the page layout; when it closes over the form the
// fire-number range is empty again.
void TestAninhada::previewEmptiesTheRange()
{
    QVERIFY(m_case.open.open());
    testing::clickBox(form().o1);
    testing::enter(form().filters.p_ini, QStringLiteral("1"));
    QString caption;
    QString pages;
    QVERIFY(reporttest::clickAndReadLayoutPreview(form().visualizar, [&](bands::PreviewWindow& preview) {
        caption = preview.windowTitle();
        pages = preview.pageNumber->text();
    }));
    QCOMPARE(caption, QStringLiteral("Média de Km de Pneus"));
    QCOMPARE(pages, QStringLiteral("Página 1 de 1"));
    QTRY_COMPARE(form().filters.p_ini->text(), QString());
}

// "&Imprimir" prints the page layout through the print dialog, under the
// report's title.
void TestAninhada::print()
{
    QVERIFY(m_case.open.open());
    testing::clickBox(form().o2);
    const QString path = QDir(m_case.dir.path()).filePath(QStringLiteral("estkm2.pdf"));
    reporttest::PrintToPdf pdf(path);
    QTest::mouseClick(form().Imprimir, Qt::LeftButton);
    QCOMPARE(pdf.asked, 1);
    QCOMPARE(pdf.job, QStringLiteral("Média de Km de Pneus"));
    QVERIFY(reporttest::fileBytes(path).startsWith("%PDF"));
}

QTEST_MAIN(TestAninhada)
#include "tst_aninhada.moc"
