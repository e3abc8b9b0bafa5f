#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "data/Generator.h"
#include "main/Forms.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Layout.h"
#include "platform/bands/PreviewWindow.h"
#include "reports/emparelhamento/Pne_emparelhamento.h"
#include "reports/emparelhamento/Qr_emparelhamento.h"
#include "tests/bands_output/OutputTesting.h"
#include "tests/support/FaultInjection.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/PageChecks.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

using reports::Classificacao;
using reports::EmparelhamentoParameters;
using reports::EmparelhamentoRow;
Q_DECLARE_METATYPE(reports::Classificacao)

namespace {

db::Fixed fixed(const char* value)
{
    return db::Fixed::parse(QLatin1String(value));
}

void reading(db::Database& db, const char* company, const QDate& day, const char* vehicle, const char* tyre,
             const char* inner, const char* centre, const char* outer)
{
    db::Query q(db,
                QStringLiteral("INSERT INTO PNESULCO (S_EMP, S_DAT, S_CAR, S_PNE, S_POS, S_SUL_I, S_SUL_C, "
                               "S_SUL_E, S_EXE, S_KM) VALUES (:emp, :dat, :car, :pne, 'DE', :i, :c, :e, "
                               "'000001', 0)"));
    q.bind(QStringLiteral("emp"), company)
        .bind(QStringLiteral("dat"), day)
        .bind(QStringLiteral("car"), vehicle)
        .bind(QStringLiteral("pne"), tyre)
        .bind(QStringLiteral("i"), fixed(inner))
        .bind(QStringLiteral("c"), fixed(centre))
        .bind(QStringLiteral("e"), fixed(outer))
        .exec();
}

void retread(db::Database& db, const char* company, const char* tyre, const QDate& day, const char* lifeKm,
             const char* refused = "N")
{
    db::Query q(db, QStringLiteral("INSERT INTO PNEMOVRE (MR_EMP, MR_PNE, MR_RECU, MR_DAT, MR_DOC, MR_REC, "
                                   "MR_RO, MR_VAL, MR_TIP, MR_GAR) VALUES (:emp, :pne, :recu, :dat, '1', "
                                   "'R-0001', :ro, 100, '01', 'N')"));
    q.bind(QStringLiteral("emp"), company)
        .bind(QStringLiteral("pne"), tyre)
        .bind(QStringLiteral("recu"), refused)
        .bind(QStringLiteral("dat"), day)
        .bind(QStringLiteral("ro"), fixed(lifeKm))
        .exec();
}

testing::Tyre mounted(const char* number, const char* vehicle, const char* position, const char* totalKm)
{
    return {.number = QLatin1String(number),
            .condition = QStringLiteral("1"),
            .vehicle = QLatin1String(vehicle),
            .position = QLatin1String(position),
            .totalKm = fixed(totalKm)};
}

// Two brands, sizes, models and rubber types; mounted tyres of both companies
// on their first and later lives, with and without readings, and tyres that
// are never listed.
void addFleet(db::Database& db)
{
    using reporttest::insert;
    insert(db, QStringLiteral("PNEMARCA"), {QStringLiteral("M_CO"), QStringLiteral("M_FA")},
           {QStringLiteral("001"), QStringLiteral("PNEUMATICOS DO NORTE")});
    insert(db, QStringLiteral("PNEMARCA"), {QStringLiteral("M_CO"), QStringLiteral("M_FA")},
           {QStringLiteral("002"), QStringLiteral("RODAS DO SUL")});
    insert(db, QStringLiteral("PNEMEDID"), {QStringLiteral("ME_COD"), QStringLiteral("ME_DES")},
           {QStringLiteral("01"), QStringLiteral("295/80R22.5")});
    insert(db, QStringLiteral("PNEMODEL"),
           {QStringLiteral("MO_COD"), QStringLiteral("MO_DES"), QStringLiteral("MO_CLO")},
           {QStringLiteral("01"), QStringLiteral("RADIAL LISO"), QStringLiteral("16")});
    insert(db, QStringLiteral("PNETIPO"),
           {QStringLiteral("D_CO"), QStringLiteral("D_DE"), QStringLiteral("D_BO")},
           {QStringLiteral("01"), QStringLiteral("BORRACHUDO"), QStringLiteral("PRE-MOLDADA")});

    // First life; of two readings the later one counts, and a reading taken
    // under the other company none. A refused return is no retread.
    testing::Tyre t = mounted("0000001", "1001", "DE", "45000");
    testing::addTyre(db, t);
    reading(db, "001", {2024, 1, 10}, "1001", "0000001", "10", "10", "10");
    reading(db, "001", {2024, 3, 1}, "1001", "0000001", "12.5", "12", "11.5");
    reading(db, "002", {2024, 3, 5}, "1001", "0000001", "1", "1", "1");
    retread(db, "001", "0000001", {2023, 6, 1}, "30000", "S");
    // One accepted retread of the company: "1ª Recape"; the other company's
    // return is not its life here. Size 02 and model 02 are not registered.
    t = mounted("0000002", "1001", "DD", "160000.5");
    t.size = QStringLiteral("02");
    t.model = QStringLiteral("02");
    testing::addTyre(db, t);
    retread(db, "001", "0000002", {2023, 5, 2}, "70000");
    retread(db, "002", "0000002", {2023, 8, 2}, "40000");
    reading(db, "001", {2024, 2, 20}, "1001", "0000002", "8", "8.2", "8.1");
    // A reading of all zeros: its average is 0 and prints blank, its date does.
    testing::addTyre(db, mounted("0000003", "1002", "TE", "1000"));
    reading(db, "001", {2024, 2, 1}, "1002", "0000003", "0", "0", "0");
    // No reading: left out while leitura is checked, first of its group when not.
    testing::addTyre(db, mounted("0000004", "1002", "TD", "2000"));
    // Another company's mounted tyre, read only under its own company.
    t = mounted("0000005", "2001", "DE", "3000");
    t.company = QStringLiteral("002");
    t.brand = QStringLiteral("002");
    testing::addTyre(db, t);
    reading(db, "002", {2024, 3, 2}, "2001", "0000005", "9", "9", "9");
    // Scrapped and in stock: never listed, whatever their readings.
    testing::addTyre(db, {.number = QStringLiteral("0000006"), .condition = QStringLiteral("3")});
    reading(db, "001", {2024, 1, 1}, "1001", "0000006", "5", "5", "5");
    testing::addTyre(db, {.number = QStringLiteral("0000007")});
    reading(db, "001", {2024, 1, 1}, "1001", "0000007", "5", "5", "5");
    // The same average as 0000001: the fire number puts it after.
    testing::addTyre(db, mounted("0000008", "1003", "DE", "500"));
    reading(db, "001", {2024, 3, 10}, "1003", "0000008", "12", "12", "12");
    // A brand that is not registered: written, never listed.
    t = mounted("0000009", "1003", "DD", "700");
    t.brand = QStringLiteral("009");
    testing::addTyre(db, t);
    reading(db, "001", {2024, 3, 10}, "1003", "0000009", "7", "7", "7");
    // Two retreads, rubber type 05 (not registered): "2ª Recape".
    t = mounted("0000010", "1004", "TE", "250000");
    t.rubberType = QStringLiteral("05");
    testing::addTyre(db, t);
    retread(db, "001", "0000010", {2022, 1, 1}, "90000");
    retread(db, "001", "0000010", {2023, 1, 1}, "80000");
    reading(db, "001", {2024, 3, 12}, "1004", "0000010", "6.123", "6.124", "6.124");
}

// The company's rows of the work table, by key, one text line each.
QStringList workTable(db::Database& db, const QString& company)
{
    db::Query q(db, QStringLiteral("SELECT T_VID, T_MOD, T_PNE, T_CAR, T_POS, T_MED_I, T_MED_C, T_MED_E, "
                                   "T_MEDIA, T_ULT_L FROM PNETEMPO WHERE T_EMP = :emp "
                                   "ORDER BY T_EMP, T_VID, T_MOD, T_PNE"));
    q.bind(QStringLiteral("emp"), company).exec();
    QStringList rows;
    while (q.next()) {
        QStringList values{QString::number(q.integer(QStringLiteral("T_VID")))};
        for (const char* column : {"T_MOD", "T_PNE", "T_CAR", "T_POS"})
            values << db::withoutPadding(q.text(QLatin1String(column)));
        for (const char* column : {"T_MED_I", "T_MED_C", "T_MED_E", "T_MEDIA"})
            values << q.fixed(QLatin1String(column)).toString();
        values << q.date(QStringLiteral("T_ULT_L")).toString(Qt::ISODate);
        rows << values.join(u'|');
    }
    return rows;
}

// Lays out the rows of a rebuild; its dump, or the texts that run into each other.
QString dumpOf(std::vector<EmparelhamentoRow> rows, Classificacao classificacao)
{
    Tqr_emparelhamento qr_emparelhamento(std::move(rows), classificacao);
    bands::Layout layout(qr_emparelhamento.Relat);
    layout.layOutAll();
    for (int page = 0; page < int(layout.document().pages.size()); ++page) {
        const QStringList overlaps = reporttest::pageOverlaps(layout.document(), page);
        if (!overlaps.isEmpty())
            return overlaps.join(u'\n');
    }
    return bands::dumpDocument(layout.document());
}

EmparelhamentoParameters parametersOf(const char* company, Classificacao classificacao, bool readingOnly)
{
    EmparelhamentoParameters p;
    p.company = QLatin1String(company);
    p.classificacao = classificacao;
    p.readingOnly = readingOnly;
    return p;
}

} // namespace

// The pairing's form as the user fills it, with the snapshot its run takes.
class EmparelhamentoForm : public Tpne_emparelhamento
{
public:
    using Tpne_emparelhamento::parameters;
    using Tpne_emparelhamento::Tpne_emparelhamento;
};

class TestEmparelhamento : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pageLayouts_data();
    void pageLayouts();
    void workTableRows();
    void rebuildKeepsOtherCompanies();
    void twoRebuildsAtOnce_data();
    void twoRebuildsAtOnce();
    void failedRebuildLeavesTheTable();
    void design();
    void previewAndPrintFromTheMenu();
    void demoRunsFromTheMenu();

private:
    db::Database& db() { return m_case.tdb.db(); }
    EmparelhamentoForm& form() { return *m_case.open.form; }

    reporttest::ReportCase<EmparelhamentoForm> m_case;
    std::unique_ptr<testing::FaultInjection> m_faults; // on PNETEMPO, failing nothing unless told
};

void TestEmparelhamento::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
    m_faults = std::make_unique<testing::FaultInjection>(db(), QStringList{QStringLiteral("PNETEMPO")});
}

void TestEmparelhamento::cleanupTestCase()
{
    m_case.stop();
}

void TestEmparelhamento::init()
{
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA S/A")));
    m_faults->failAt(0);
    addFleet(db());
}

void TestEmparelhamento::cleanup()
{
    m_faults->failAt(0);
    QVERIFY(m_case.end());
}

void TestEmparelhamento::pageLayouts_data()
{
    QTest::addColumn<Classificacao>("classificacao");
    QTest::addColumn<bool>("readingOnly");
    QTest::addColumn<QString>("p_ini");
    QTest::addColumn<QString>("m1");
    QTest::addColumn<QString>("golden");
    QTest::newRow("by brand, read tyres") << Classificacao::Marca << true << ""
                                          << ""
                                          << "marca_leitura";
    QTest::newRow("by brand, every mounted tyre") << Classificacao::Marca << false << ""
                                                  << ""
                                                  << "marca_todos";
    QTest::newRow("by model") << Classificacao::Modelo << true << ""
                              << ""
                              << "modelo";
    QTest::newRow("by rubber type, from type 02") << Classificacao::Tipo << false << ""
                                                  << "02"
                                                  << "tipo";
    QTest::newRow("empty selection") << Classificacao::Medida << true << "0000090"
                                     << ""
                                     << "vazio";
}

// The laid-out pages of a run as the dump beside this test holds them.
void TestEmparelhamento::pageLayouts()
{
    QFETCH(Classificacao, classificacao);
    QFETCH(bool, readingOnly);
    QFETCH(QString, p_ini);
    QFETCH(QString, m1);
    QFETCH(QString, golden);
    EmparelhamentoParameters p = parametersOf("001", classificacao, readingOnly);
    p.number.from = p_ini;
    p.classRange.from = m1;
    reports::EmparelhamentoRebuild rebuild(db());
    PNEUS_COMPARE_GOLDEN_DUMP(dumpOf(rebuild.run(p), classificacao),
                              testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden + ".txt"));
}

// What a run writes: a row per mounted tyre of any company, under the
// current company; the class key without padding, the average with three
// decimals, no date without a reading. The tyres whose brand is missing are
// written though not listed.
void TestEmparelhamento::workTableRows()
{
    reports::EmparelhamentoRebuild rebuild(db());
    rebuild.run(parametersOf("001", Classificacao::Medida, false));
    const QStringList expected{
        "0|01|0000001|1001|DE|12.5000|12.0000|11.5000|12.0000|2024-03-01",
        "0|01|0000003|1002|TE|0.0000|0.0000|0.0000|0.0000|2024-02-01",
        "0|01|0000004|1002|TD|0.0000|0.0000|0.0000|0.0000|",
        "0|01|0000005|2001|DE|0.0000|0.0000|0.0000|0.0000|",
        "0|01|0000008|1003|DE|12.0000|12.0000|12.0000|12.0000|2024-03-10",
        "0|01|0000009|1003|DD|7.0000|7.0000|7.0000|7.0000|2024-03-10",
        "1|02|0000002|1001|DD|8.0000|8.2000|8.1000|8.1000|2024-02-20",
        "2|01|0000010|1004|TE|6.1230|6.1240|6.1240|6.1240|2024-03-12",
    };
    QCOMPARE(workTable(db(), QStringLiteral("001")), expected);
    QVERIFY(workTable(db(), QStringLiteral("002")).isEmpty());
    db::Query trimmed(db(), QStringLiteral("SELECT COUNT(*) AS N FROM PNETEMPO WHERE T_MOD = '01'"));
    trimmed.exec();
    QVERIFY(trimmed.next());
    QCOMPARE(trimmed.integer(QStringLiteral("N")), 7);
}

// A run replaces its own company's rows and no other.
void TestEmparelhamento::rebuildKeepsOtherCompanies()
{
    reports::EmparelhamentoRebuild rebuild(db());
    rebuild.run(parametersOf("002", Classificacao::Marca, true));
    const QStringList second = workTable(db(), QStringLiteral("002"));
    // Its own tyre and the other company's, each by its reading under 002.
    QCOMPARE(second, (QStringList{"0|001|0000001|1001|DE|1.0000|1.0000|1.0000|1.0000|2024-03-05",
                                  "0|002|0000005|2001|DE|9.0000|9.0000|9.0000|9.0000|2024-03-02"}));
    rebuild.run(parametersOf("001", Classificacao::Marca, false));
    rebuild.run(parametersOf("001", Classificacao::Marca, true));
    QCOMPARE(workTable(db(), QStringLiteral("002")), second);
    QCOMPARE(workTable(db(), QStringLiteral("001")).size(), 6);
}

void TestEmparelhamento::twoRebuildsAtOnce_data()
{
    QTest::addColumn<QString>("secondCompany");
    QTest::addColumn<Classificacao>("secondClass");
    QTest::addColumn<bool>("secondHolds");
    // The second run of another company takes its lock at once and deletes
    // only after the first has committed.
    QTest::newRow("other company") << "002" << Classificacao::Medida << true;
    // The second run of the same company asks while the first has deleted and
    // not yet written.
    QTest::newRow("same company") << "001" << Classificacao::Medida << false;
}

// Two workstations run the pairing at once: the first is between its delete
// and its inserts when the second starts. Each lists what it wrote alone, and
// the table ends with each company's rows of its last run.
void TestEmparelhamento::twoRebuildsAtOnce()
{
    QFETCH(QString, secondCompany);
    QFETCH(Classificacao, secondClass);
    QFETCH(bool, secondHolds);
    const EmparelhamentoParameters first = parametersOf("001", Classificacao::Marca, true);
    EmparelhamentoParameters second = parametersOf("", secondClass, false);
    second.company = secondCompany;

    // Each alone, one after the other, for what each must give.
    reports::EmparelhamentoRebuild alone(db());
    const std::vector<EmparelhamentoRow> secondAlone = alone.run(second);
    const QStringList secondTable = workTable(db(), secondCompany);
    const std::vector<EmparelhamentoRow> firstAlone = alone.run(first);
    const QStringList firstTable = workTable(db(), QStringLiteral("001"));
    QVERIFY(!firstAlone.empty() && !secondAlone.empty());

    // The second workstation's run; holding, it stops before its first write,
    // inside its transaction and lock, until the first has committed.
    std::atomic<bool> firstCommitted{false};
    std::vector<EmparelhamentoRow> secondRows;
    testing::OtherWorkstation other(m_case.tdb.settings(), [&](db::Database& db) {
        reports::EmparelhamentoRebuild secondRebuild(db);
        secondRebuild.setWriteHook([&](int write) {
            if (write == 1 && secondHolds)
                other.holdUntil(firstCommitted);
        });
        secondRows = secondRebuild.run(second);
    });
    reports::EmparelhamentoRebuild rebuild(db());
    rebuild.setWriteHook([&](int write) {
        if (write == 2)
            other.startAndWait();
    });
    const std::vector<EmparelhamentoRow> firstRows = rebuild.run(first);
    firstCommitted = true;
    QCOMPARE(other.finish(), QString());

    QCOMPARE(firstRows, firstAlone);
    QCOMPARE(secondRows, secondAlone);
    QCOMPARE(workTable(db(), secondCompany), secondTable);
    if (secondCompany != QLatin1String("001"))
        QCOMPARE(workTable(db(), QStringLiteral("001")), firstTable);
}

// A failing insert rolls the whole run back: the company's rows of the last
// run stay as they were.
void TestEmparelhamento::failedRebuildLeavesTheTable()
{
    reports::EmparelhamentoRebuild rebuild(db());
    rebuild.run(parametersOf("001", Classificacao::Marca, true));
    const QStringList before = workTable(db(), QStringLiteral("001"));
    m_faults->failAt(int(before.size()) + 3); // the deletes, then the third insert
    QVERIFY_THROWS_EXCEPTION(db::Error, rebuild.run(parametersOf("001", Classificacao::Medida, false)));
    m_faults->failAt(0);
    QCOMPARE(workTable(db(), QStringLiteral("001")), before);
}

void TestEmparelhamento::design()
{
    QVERIFY(m_case.open.open());
    EmparelhamentoForm& f = form();
    QCOMPARE(f.objectName(), QStringLiteral("pne_emparelhamento"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Emparelhamento Medida de Sulco"));
    QVERIFY(!f.todas_as_empresas);
    QVERIFY(!f.impressao->isEnabled() && !f.consolidar->isEnabled());
    QVERIFY(f.visualizar->isEnabled() && f.Imprimir->isEnabled());
    QCOMPARE(f.classificacao->title(), QStringLiteral(" Classificação "));
    QCOMPARE(f.o1->text(), QStringLiteral("Marca"));
    QCOMPARE(f.o4->text(), QStringLiteral("Tipo/Desenho"));
    QVERIFY(f.o1->isChecked());
    QVERIFY(f.leitura->isChecked());
    QCOMPARE(f.leitura->text(), QStringLiteral("Somente Pneus com Registro de Leitura"));
    QCOMPARE(f.status->value(), 0);
    QCOMPARE(QApplication::focusWidget(), f.p_ini);
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));

    // Each classification names the range and its length; typed text stays.
    QCOMPARE(f.lm1->text(), QStringLiteral("Marca Inicial:"));
    QCOMPARE(f.lm2->text(), QStringLiteral("Marca Final:"));
    testing::enter(f.p_ini, QStringLiteral("12"));
    QCOMPARE(f.p_ini->text(), QStringLiteral("0000012"));
    testing::enter(f.m1, QStringLiteral("7"));
    QCOMPARE(f.m1->text(), QStringLiteral("007"));
    testing::clickBox(f.o2);
    QCOMPARE(f.lm1->text(), QStringLiteral("Medida Inicial:"));
    QCOMPARE(f.lm2->text(), QStringLiteral("Medida Final:"));
    QCOMPARE(f.m1->text(), QStringLiteral("007"));
    testing::clearAndEnter(f.m2, QStringLiteral("123"));
    QCOMPARE(f.m2->text(), QStringLiteral("12"));
    testing::clearAndEnter(f.m1, QStringLiteral("5"));
    QCOMPARE(f.m1->text(), QStringLiteral("05"));
    testing::clickBox(f.o3);
    QCOMPARE(f.lm1->text(), QStringLiteral("Modelo Inicial:"));
    testing::clickBox(f.o4);
    QCOMPARE(f.lm2->text(), QStringLiteral("Tipo Final:"));
    testing::clickBox(f.leitura);

    const std::optional<EmparelhamentoParameters> p = f.parameters();
    QVERIFY(p);
    QCOMPARE(p->company, QStringLiteral("001"));
    QCOMPARE(p->classificacao, Classificacao::Tipo);
    QCOMPARE(p->number.from, QStringLiteral("0000012"));
    QVERIFY(p->number.to.isEmpty());
    QCOMPARE(p->classRange.from, QStringLiteral("05"));
    QCOMPARE(p->classRange.to, QStringLiteral("12"));
    QVERIFY(!p->readingOnly);

    // Activation sets nothing.
    f.reactivate();
    QCOMPARE(f.p_ini->text(), QStringLiteral("0000012"));
    QVERIFY(f.o4->isChecked() && !f.leitura->isChecked());
}

// "Emparelhamento Medida de Sulco" opens the form; a run previews what it
// wrote whatever tipo_imp shows, prints it through the print dialog, and a
// failed rebuild shows the server's error and no report. The bar is back at
// 0 after each run.
void TestEmparelhamento::previewAndPrintFromTheMenu()
{
    testing::ScriptedDialogs dialogs;
    const QString pdf = QDir(m_case.dir.path()).filePath(QStringLiteral("emparelhamento.pdf"));
    const bool variableSet = reporttest::runFromMenu<Tpne_emparelhamento>(
        QStringLiteral("menu524"), pne_emparelhamento, [&](Tpne_emparelhamento& f) {
            f.tipo_imp->setCurrentIndex(Tpne_emparelhamento::textOutput);
            testing::clickBox(f.o2);
            testing::clickBox(f.leitura);
            QString caption;
            QVERIFY(reporttest::clickAndReadLayoutPreview(
                f.visualizar, [&](bands::PreviewWindow& preview) { caption = preview.windowTitle(); }));
            QCOMPARE(caption, QStringLiteral("Emparelhamento Medida de Sulco"));
            QCOMPARE(f.status->value(), 0);
            QCOMPARE(workTable(db(), QStringLiteral("001")).size(), 8);

            reporttest::PrintToPdf printer(pdf);
            QTest::mouseClick(f.Imprimir, Qt::LeftButton);
            QCOMPARE(printer.asked, 1);
            QCOMPARE(f.status->value(), 0);

            m_faults->failAt(8 + 2); // the deletes, then the second insert
            dialogs.expectStart(ui::DialogKind::Error, QString());
            QVERIFY(!reporttest::clickAndReadLayoutPreview(f.visualizar, [](bands::PreviewWindow&) {}));
            m_faults->failAt(0);
            QVERIFY(dialogs.allShown());
            QVERIFY(dialogs.shown().last().text.contains(testing::FaultInjection::failureText()));
            QCOMPARE(f.status->value(), 0);
        });
    QVERIFY(variableSet);
    QVERIFY(dialogs.allShown());
    // The print is the run by size with every mounted tyre, those without a reading too.
    const QStringList pages = outputtest::pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    QVERIFY2(pages[0].contains(QStringLiteral("Emparelhamento Medida de Sulco por Medida")),
             qPrintable(pages[0]));
    QVERIFY2(pages[0].contains(QStringLiteral("0000004")), qPrintable(pages[0]));
    QCOMPARE(workTable(db(), QStringLiteral("001")).size(), 8);
}

// On the demo database the menu's run previews and prints pages that read
// cleanly, its mounted and read tyres among them.
void TestEmparelhamento::demoRunsFromTheMenu()
{
    m_case.tdb.clear();
    data::createDemo(db());
    QVERIFY(switchCompany(QStringLiteral("001")));
    const EmparelhamentoParameters p = parametersOf("001", Classificacao::Marca, true);
    std::vector<EmparelhamentoRow> rows = reports::EmparelhamentoRebuild(db()).run(p);
    QVERIFY(!rows.empty());
    const QString first = rows.front().number;
    Tqr_emparelhamento layout(std::move(rows), p.classificacao);
    bands::Layout pages(layout.Relat);
    pages.layOutAll();
    for (int page = 0; page < int(pages.document().pages.size()); ++page) {
        const QStringList overlaps = reporttest::pageOverlaps(pages.document(), page);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u'\n')));
    }

    const QString pdf = QDir(m_case.dir.path()).filePath(QStringLiteral("demo.pdf"));
    reporttest::PrintToPdf printer(pdf);
    testing::ScriptedDialogs dialogs;
    int previewPages = 0;
    QVERIFY(reporttest::runFromMenu<Tpne_emparelhamento>(
        QStringLiteral("menu524"), pne_emparelhamento, [&](Tpne_emparelhamento& f) {
            QVERIFY(reporttest::clickAndReadLayoutPreview(
                f.visualizar, [&](bands::PreviewWindow& preview) { previewPages = preview.pageCount(); }));
            QTest::mouseClick(f.Imprimir, Qt::LeftButton);
        }));
    QVERIFY(dialogs.allShown());
    QCOMPARE(printer.asked, 1);
    QCOMPARE(previewPages, int(pages.document().pages.size()));
    const QStringList printed = outputtest::pdfPages(pdf);
    QCOMPARE(printed.size(), previewPages);
    QVERIFY2(printed[0].contains(QStringLiteral("Emparelhamento Medida de Sulco por Marca")),
             qPrintable(printed[0]));
    QVERIFY2(printed[0].contains(first), qPrintable(printed[0]));
}

QTEST_MAIN(TestEmparelhamento)
#include "tst_emparelhamento.moc"
