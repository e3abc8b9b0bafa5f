#include "app/Empresas.h"
#include "app/Generic.h"
#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "data/Generator.h"
#include "data/LifeLoader.h"
#include "main/Forms.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Fonts.h"
#include "platform/bands/Layout.h"
#include "platform/bands/PreviewWindow.h"
#include "platform/text/DisplayFormat.h"
#include "platform/ui/MaskEdit.h"
#include "reports/analise/Analise.h"
#include "reports/analise/Pne_vidas.h"
#include "reports/analise/Qr_analise.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PostBetweenStatements.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <functional>

using db::Fixed;
using reports::AnaliseTroca;

namespace {

Fixed km(const char* value)
{
    return Fixed::parse(QLatin1String(value));
}

void retread(db::Database& db, const QString& number, const QDate& day, const QString& document,
             const QString& retreader, const QString& type, const char* value, const char* lifeKm,
             const QString& refused = QStringLiteral("N"))
{
    db::Query q(
        db, QStringLiteral("INSERT INTO PNEMOVRE (MR_EMP, MR_PNE, MR_RECU, MR_DAT, MR_DOC, MR_REC, MR_RO, "
                           "MR_VAL, MR_TIP, MR_GAR) VALUES ('001', :pne, :recu, :dat, :doc, :rec, :ro, "
                           ":val, :tip, 'N')"));
    q.bind(QStringLiteral("pne"), number)
        .bind(QStringLiteral("recu"), refused)
        .bind(QStringLiteral("dat"), day)
        .bind(QStringLiteral("doc"), document)
        .bind(QStringLiteral("rec"), retreader)
        .bind(QStringLiteral("ro"), km(lifeKm))
        .bind(QStringLiteral("val"), km(value))
        .bind(QStringLiteral("tip"), type)
        .exec();
}

void repair(db::Database& db, const QString& number, const QDate& day, const QString& document,
            const QString& retreader, const char* value, const char* lifeKm, const QString& description,
            const QString& refused = QStringLiteral("N"))
{
    db::Query q(
        db, QStringLiteral("INSERT INTO PNEMOVCO (MC_EMP, MC_PNE, MC_RECU, MC_DAT, MC_DOC, MC_REC, MC_RO, "
                           "MC_VAL, MC_DES) VALUES ('001', :pne, :recu, :dat, :doc, :rec, :ro, :val, :des)"));
    q.bind(QStringLiteral("pne"), number)
        .bind(QStringLiteral("recu"), refused)
        .bind(QStringLiteral("dat"), day)
        .bind(QStringLiteral("doc"), document)
        .bind(QStringLiteral("rec"), retreader)
        .bind(QStringLiteral("ro"), km(lifeKm))
        .bind(QStringLiteral("val"), km(value))
        .bind(QStringLiteral("des"), description)
        .exec();
}

// A swap row: fitting ("C") or removal ("R") of the tyre.
void swap(db::Database& db, const QString& number, int counter, const QString& movement, const QDate& day,
          const QString& vehicle, const QString& position, const QString& reason = QStringLiteral("001"),
          const char* swapKm = "0", const QString& company = QStringLiteral("001"))
{
    testing::addSwap(db, {.company = company,
                          .date = day,
                          .document = counter,
                          .movement = movement,
                          .vehicle = vehicle,
                          .tyre = number,
                          .position = position,
                          .swapKm = km(swapKm),
                          .reason = reason,
                          .counter = counter});
}

// 0000001: mounted on 1010, bound to R-0001, two repairs (one at a retreader
// not registered), a swap done and one open whose vehicle was fuelled since.
// 0000002: in stock, a diagonal of sub-condition 2 with a report, two
// accepted retreads (the second at a retreader not registered) and a refused
// one; its swaps' counters run against their dates, a removal's reason is not
// registered. 0000003: of an unregistered brand; 0000004: of the other
// company. 0000005: mounted on 1009, never fuelled since, nothing paid.
// 0000006: scrapped, three removals and one fitting. 0000007: at the
// retreader without a sub-condition.
void addTyres(db::Database& db)
{
    testing::addSheetRegisters(db);
    testing::addTyre(db, {.number = QStringLiteral("0000001"),
                          .purchaseDate = {2023, 1, 10},
                          .invoice = QStringLiteral("NF-100"),
                          .price = km("1500"),
                          .condition = QStringLiteral("1"),
                          .vehicle = QStringLiteral("1010"),
                          .position = QStringLiteral("DE"),
                          .totalKm = km("30000"),
                          .series = QStringLiteral("S-1"),
                          .boundRetreader = QStringLiteral("R-0001")});
    swap(db, "0000001", 1, "C", {2023, 1, 15}, "1001", "DD");
    swap(db, "0000001", 2, "R", {2023, 6, 1}, "1001", "DD", "001", "12345.67");
    swap(db, "0000001", 3, "C", {2023, 6, 2}, "1010", "DE");
    // Under the other company: not this company's history.
    swap(db, "0000001", 4, "R", {2023, 7, 1}, "1010", "DE", "001", "10", "002");
    testing::addFuelling(db, "001", "1010", {2023, 6, 2}, km("100")); // the fitting's own day
    testing::addFuelling(db, "001", "1010", {2023, 6, 3}, km("250.5"));
    testing::addFuelling(db, "002", "1010", {2023, 6, 4}, km("50")); // every company's fuelling counts
    testing::addFuelling(db, "001", "1010", {2023, 6, 10}, km("300.25"));
    testing::addFuelling(db, "001", "1001", {2023, 6, 5}, km("999")); // another vehicle
    repair(db, "0000001", {2023, 5, 1}, "C-1", "R-0002", "80.5", "1000", "FURO LATERAL");
    repair(db, "0000001", {2023, 8, 1}, "C-2", "R-0099", "19.5", "2500.25", "FURO", "S");

    testing::addTyre(db, {.number = QStringLiteral("0000002"),
                          .rubberType = QStringLiteral("05"),
                          .purchaseDate = {2022, 12, 1},
                          .invoice = QStringLiteral("NF-200"),
                          .price = km("1000"),
                          .totalKm = km("100000"),
                          .series = QStringLiteral("S-2"),
                          .endText = QStringLiteral("BANDA SOLTA"),
                          .subCondition = QStringLiteral("2"),
                          .model = QStringLiteral("02")});
    retread(db, "0000002", {2023, 2, 1}, "D-1", "R-0001", "05", "300", "40000");
    retread(db, "0000002", {2023, 5, 1}, "D-2", "R-0002", "01", "999", "1", "S");
    retread(db, "0000002", {2023, 9, 1}, "D-3", "R-0099", "", "350.5", "35000.05");
    swap(db, "0000002", 1, "C", {2023, 2, 25}, "1003", "TE");
    swap(db, "0000002", 2, "C", {2023, 1, 10}, "1001", "DE");
    swap(db, "0000002", 3, "R", {2023, 1, 20}, "1001", "DE", "999", "500");
    testing::addFuelling(db, "001", "1003", {2023, 3, 1}, km("700"));

    testing::addTyre(db, {.number = QStringLiteral("0000003"), .brand = QStringLiteral("999")});
    testing::addTyre(db, {.company = QStringLiteral("002"), .number = QStringLiteral("0000004")});

    testing::addTyre(db, {.number = QStringLiteral("0000005"),
                          .condition = QStringLiteral("1"),
                          .vehicle = QStringLiteral("1009"),
                          .position = QStringLiteral("DD")});
    swap(db, "0000005", 1, "C", {2024, 3, 1}, "1009", "DD");

    testing::addTyre(db, {.number = QStringLiteral("0000006"),
                          .price = km("800"),
                          .condition = QStringLiteral("3"),
                          .totalKm = km("50000"),
                          .endDate = {2024, 3, 10}});
    retread(db, "0000006", {2023, 4, 1}, "D-6", "R-0001", "01", "250", "45000");
    swap(db, "0000006", 1, "C", {2023, 1, 1}, "1001", "DE");
    swap(db, "0000006", 2, "R", {2023, 2, 1}, "1001", "DE", "001", "100");
    swap(db, "0000006", 3, "R", {2023, 3, 1}, "1002", "TE", "001", "200");
    swap(db, "0000006", 4, "R", {2023, 4, 1}, "1003", "TD", "001", "300.5");

    testing::addTyre(
        db,
        {.number = QStringLiteral("0000007"), .condition = QStringLiteral("2"), .subCondition = QString()});
}

reports::AnaliseParameters everyTyre()
{
    reports::AnaliseParameters p;
    p.company = QStringLiteral("001");
    return p;
}

// The fire numbers a work file heads its sheets with, in its order.
QStringList sheetNumbers(const QString& path)
{
    QStringList numbers;
    static const QRegularExpression head(QStringLiteral("^Numero de Fogo: (\\S+)"));
    for (const QByteArray& line : reporttest::fileLines(path)) {
        const QRegularExpressionMatch m = head.match(QString::fromLatin1(line));
        if (m.hasMatch())
            numbers << m.captured(1);
    }
    return numbers;
}

// How many lines of a work file hold the text.
int linesWith(const QByteArrayList& lines, const char* text)
{
    return int(
        std::count_if(lines.begin(), lines.end(), [text](const QByteArray& l) { return l.contains(text); }));
}

// The texts of the pages, page by page.
QList<QStringList> pageTexts(const bands::Document& document)
{
    QList<QStringList> pages;
    for (const bands::Page& page : document.pages) {
        QStringList texts;
        for (const bands::Item& item : page.items) {
            if (item.kind == bands::ItemKind::Text)
                texts << page.textOf(item).toString();
        }
        pages << texts;
    }
    return pages;
}

} // namespace

// What a sheet holds, as both modes print it.
struct ExpectedSheet
{
    std::vector<AnaliseTroca> trocas;
    QStringList lives;   // index, date, retreader, name, type, value, km, "aberto" when open
    QStringList repairs; // date, retreader, name, value, description, km
    QStringList summary; // retreads, repairs, total, cost per km (empty when none)
};
Q_DECLARE_METATYPE(ExpectedSheet)

using Setting = std::function<void(Tpne_vidas&)>;
Q_DECLARE_METATYPE(Setting)

class TestAnalise : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void sheets_data();
    void sheets();
    void selection_data();
    void selection();
    void textFiles_data();
    void textFiles();
    void aRunReadsOneMoment();
    void pageLayout();
    void blocksReadAheadGiveTheSheetsReadInTurn();
    void openFittingsRunWhatTheirVehicleRanSince();
    void shownMovementsLeaveTheRecordOut();
    void boxesGoOnOverFollowingPages();
    void longNamesAreCutVisibly();
    void swapReasonsPrintWholeOnThePage();
    void boundRetreaderCell_data();
    void boundRetreaderCell();
    void design();
    void fromTheMenu();
    void demoFromTheMenu();

private:
    db::Database& db() { return m_case.tdb.db(); }
    bool open() { return m_case.open.open(); }
    Tpne_vidas& form() { return *m_case.open.form; }
    // The lines of the work file a run from the form writes with its fields
    // as they stand; none when the form or its preview did not open.
    std::optional<QByteArrayList> workFileLines()
    {
        if (!open())
            return std::nullopt;
        form().tipo_imp->setCurrentIndex(Tpne_vidas::textOutput);
        const auto preview = reporttest::clickAndClosePreview(form().visualizar);
        if (!preview)
            return std::nullopt;
        return reporttest::fileLines(preview->file);
    }

    reporttest::ReportCase<Tpne_vidas> m_case;
};

void TestAnalise::initTestCase()
{
    // The layout is the resident one, made at start-up.
    QList<ResidentForm> resident;
    for (const ResidentForm& f : residentForms()) {
        if (f.name == QLatin1String("qr_analise"))
            resident << f;
    }
    PNEUS_START_PROGRAM(m_case.program, resident);
    QVERIFY(qr_analise);
    registerOnDemandForms();
}

void TestAnalise::cleanupTestCase()
{
    m_case.stop();
    QVERIFY(!qr_analise);
}

void TestAnalise::init()
{
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA S/A")));
}

void TestAnalise::cleanup()
{
    QVERIFY(m_case.end());
}

void TestAnalise::sheets_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<ExpectedSheet>("expected");
    // The open fitting ran what its vehicle was fuelled with from the day
    // after it, of every company; the repair at a retreader not registered
    // keeps its cost (refused or not).
    QTest::newRow("mounted, two repairs")
        << "0000001"
        << ExpectedSheet{
               {{"15/01/2023", "01/06/2023", "1001", "DD", "  12345.7", "RODIZIO PREVENTIVO", "001"},
                {"02/06/2023", "", "1010", "DE", "    600.8", "<em aberto>", ""}},
               {},
               {"01/05/2023|R-0002|RECAUCHUTADORA SANTA LUZIA|80.50|FURO LATERAL|1,000.0",
                "01/08/2023|R-0099||19.50|FURO|2,500.3"},
               {"0.00", "100.00", "1,600.00", "0.0533"}};
    // Paired by date, not by MT_INT; the removal whose reason is not
    // registered keeps its place with a blank description; a fitting of a
    // tyre in stock left without removal shows its date only. The second
    // retread, at a retreader not registered, keeps its value and its life.
    QTest::newRow("in stock, two retreads")
        << "0000002"
        << ExpectedSheet{{{"10/01/2023", "20/01/2023", "1001", "DE", "    500.0", "", "999"},
                          {"25/02/2023", "", "", "", "", "", ""}},
                         {"0||||||40,000.0|",
                          "1|01/02/2023|R-0001|RECAPAGEM BOA VIAGEM|BORRACHUDO|300.00|35,000.1|",
                          "2|01/09/2023|R-0099|||350.50|25,000.0|aberto"},
                         {},
                         {"650.50", "0.00", "1,650.50", "0.0165"}};
    QTest::newRow("mounted, no fuelling since, nothing paid")
        << "0000005"
        << ExpectedSheet{{{"01/03/2024", "", "1009", "DD", "      0.0", "<em aberto>", ""}},
                         {},
                         {},
                         {"0.00", "0.00", "0.00", ""}};
    // Three removals and one fitting: the fitting goes with the first.
    QTest::newRow("scrapped, three removals")
        << "0000006"
        << ExpectedSheet{
               {{"01/01/2023", "01/02/2023", "1001", "DE", "    100.0", "RODIZIO PREVENTIVO", "001"},
                {"", "01/03/2023", "1002", "TE", "    200.0", "RODIZIO PREVENTIVO", "001"},
                {"", "01/04/2023", "1003", "TD", "    300.5", "RODIZIO PREVENTIVO", "001"}},
               {"0||||||45,000.0|", "1|01/04/2023|R-0001|RECAPAGEM BOA VIAGEM|LISO|250.00|5,000.0|aberto"},
               {},
               {"250.00", "0.00", "1,050.00", "0.0210"}};
}

// The swaps, lives, repairs and summary of a tyre's sheet.
void TestAnalise::sheets()
{
    QFETCH(QString, number);
    QFETCH(ExpectedSheet, expected);
    addTyres(db());
    reports::AnaliseParameters p = everyTyre();
    p.filters.number = {number, number};
    reports::AnaliseReader reader(db(), p);
    const auto sheet = reader.next();
    QVERIFY(sheet);
    QVERIFY(!reader.next());
    QCOMPARE(sheet->tyre.number, number);
    QCOMPARE(sheet->trocas.size(), expected.trocas.size());
    for (size_t i = 0; i < expected.trocas.size(); ++i) {
        const AnaliseTroca& t = sheet->trocas[i];
        QVERIFY2(t == expected.trocas[i], qPrintable(QStringList({t.fitted, t.removed, t.vehicle, t.position,
                                                                  t.km, t.reason, t.reasonCode})
                                                         .join(u'|')));
    }
    QStringList lives;
    for (const reports::AnaliseLife& l : sheet->lives)
        lives << QStringList{QString::number(l.index),
                             text::formatDate(l.retread.date),
                             l.retread.retreader,
                             l.retreaderName,
                             l.typeName,
                             l.index ? Alinha_Valor(0, l.retread.value.toDouble()) : QString(),
                             Alinha_Milhar1(0, l.km.toDouble()),
                             l.open ? QStringLiteral("aberto") : QString()}
                     .join(u'|');
    QCOMPARE(lives, expected.lives);
    QStringList repairs;
    for (const reports::AnaliseRepair& r : sheet->repairs)
        repairs << QStringList{text::formatDate(r.row.date),
                               r.row.retreader,
                               r.retreaderName,
                               Alinha_Valor(0, r.row.value.toDouble()),
                               r.row.description,
                               Alinha_Milhar1(0, r.row.km.toDouble())}
                       .join(u'|');
    QCOMPARE(repairs, expected.repairs);
    const QStringList summary{Alinha_Valor(0, sheet->retreadTotal.toDouble()),
                              Alinha_Valor(0, sheet->repairTotal.toDouble()),
                              Alinha_Valor(0, sheet->total.toDouble()),
                              sheet->hasCostPerKm() ? Alinha_Milhar4(0, sheet->costPerKm()) : QString()};
    QCOMPARE(summary, expected.summary);
}

void TestAnalise::selection_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<QStringList>("numbers");
    // "Carro" checked: by condition, vehicle and position. While "Estoque" is
    // checked only the shown and checked sub-conditions are kept, whatever
    // the condition: 0000007 has none.
    QTest::newRow("every condition, by vehicle")
        << Setting([](Tpne_vidas&) {}) << QStringList{"0000002", "0000005", "0000001", "0000006"};
    // No box checked: no condition clause and no sub-condition clause, every
    // tyre, by fire number within its condition.
    QTest::newRow("no condition checked, by fire number") << Setting([](Tpne_vidas& f) {
        for (QCheckBox* box : f.filters.c)
            testing::clickBox(box);
    }) << QStringList{"0000002", "0000001", "0000005", "0000007", "0000006"};
    QTest::newRow("sub-condition 2 unchecked")
        << Setting([](Tpne_vidas& f) { testing::clickBox(f.filters.sc[1]); })
        << QStringList{"0000005", "0000001", "0000006"};
    QTest::newRow("Estoque unchecked") << Setting([](Tpne_vidas& f) { testing::clickBox(f.filters.c1); })
                                       << QStringList{"0000005", "0000001", "0000007", "0000006"};
    // The vehicle range applies to every condition.
    QTest::newRow("vehicle range") << Setting([](Tpne_vidas& f) {
        f.filters.c_ini->setText(QStringLiteral("1009"));
        f.filters.c_fin->setText(QStringLiteral("1010"));
    }) << QStringList{"0000005", "0000001"};
    // A start of the scrap period leaves out every tyre without an end date.
    QTest::newRow("scrap period from 01/01/2024")
        << Setting([](Tpne_vidas& f) { testing::enter(f.filters.s1, QStringLiteral("01012024")); })
        << QStringList{"0000006"};
    QTest::newRow("rubber types 05 and up")
        << Setting([](Tpne_vidas& f) { testing::enter(f.filters.ti1, QStringLiteral("5")); })
        << QStringList{"0000002"};
    QTest::newRow("models up to 01, fire numbers from 0000005") << Setting([](Tpne_vidas& f) {
        testing::enter(f.filters.mo2, QStringLiteral("1"));
        testing::enter(f.filters.p_ini, QStringLiteral("5"));
    }) << QStringList{"0000005", "0000006"};
}

// Which tyres get a sheet, in which order, as the form's filters choose them.
void TestAnalise::selection()
{
    QFETCH(Setting, setting);
    QFETCH(QStringList, numbers);
    addTyres(db());
    QVERIFY(open());
    setting(form());
    form().tipo_imp->setCurrentIndex(Tpne_vidas::textOutput);
    const auto preview = reporttest::clickAndClosePreview(form().visualizar);
    QVERIFY(preview);
    QCOMPARE(sheetNumbers(preview->file), numbers);
}

void TestAnalise::textFiles_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("golden");
    QTest::newRow("every tyre") << ""
                                << "analise.034";
    QTest::newRow("no tyre") << "9999990"
                             << "analise_vazio.034";
}

// Work file 034 as the golden file beside this test holds it, shown under
// the form's caption.
void TestAnalise::textFiles()
{
    QFETCH(QString, first);
    QFETCH(QString, golden);
    addTyres(db());
    QVERIFY(open());
    form().filters.p_ini->setText(first);
    form().tipo_imp->setCurrentIndex(Tpne_vidas::textOutput);
    const auto preview = reporttest::clickAndClosePreview(form().visualizar);
    QVERIFY(preview);
    QCOMPARE(preview->caption, QStringLiteral("Análise das Vidas de Pneu"));
    QCOMPARE(preview->file, QDir(m_case.dir.path()).filePath(QStringLiteral("PNE_TESTE.034")));
    PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
}

// Another workstation posts a removal of a tyre between the run's reading of
// the registers and of the tyres' movements: the sheets are those of the
// state at the click, as a quiet run gives them.
void TestAnalise::aRunReadsOneMoment()
{
    addTyres(db());
    QVERIFY(open());
    form().tipo_imp->setCurrentIndex(Tpne_vidas::textOutput);
    testing::PostBetweenStatements other(m_case.tdb.settings(), QStringLiteral("SELECT F_CO, F_NO FROM ESTFORNE"),
                                         [](db::Database& db) {
                                             swap(db, "0000001", 9, "R", {2023, 9, 1}, "1010", "DE", "001", "500");
                                         });
    const auto preview = reporttest::clickAndClosePreview(form().visualizar);
    QVERIFY(preview);
    QVERIFY2(other.posted(), qPrintable(other.failure()));
    PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, QStringLiteral("analise.034")));
}

// The sheets as laid out, one page per tyre; no text runs into another.
void TestAnalise::pageLayout()
{
    addTyres(db());
    reports::AnaliseParameters p = everyTyre();
    p.filters.number = {QStringLiteral("0000001"), QStringLiteral("0000002")};
    qr_analise->prepare(db(), p);
    bands::Layout layout(qr_analise->Relat);
    layout.layOutAll();
    PNEUS_COMPARE_GOLDEN_DUMP(bands::dumpDocument(layout.document()),
                              testing::goldenPath(PNEUS_TEST_SOURCE_DIR, QStringLiteral("qr_analise.txt")));
    for (int page = 0; page < int(layout.document().pages.size()); ++page) {
        const QStringList overlaps = reporttest::pageOverlaps(layout.document(), page);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));
    }
}

// A tyre whose lines do not fit its boxes goes on over pages of its own in
// the page layout, and over the next text page; no line is lost.
// What a sheet shows, in one line: its tyre, swaps, lives, repairs and totals.
QString sheetDigest(const reports::AnaliseSheet& sheet)
{
    QStringList parts{sheet.tyre.number, sheet.tyre.condition, sheet.retreadTotal.toString(),
                      sheet.repairTotal.toString(), sheet.total.toString()};
    for (const AnaliseTroca& t : sheet.trocas)
        parts << QStringList{t.fitted, t.removed, t.vehicle, t.position, t.km, t.reason}.join(u',');
    for (const reports::AnaliseLife& l : sheet.lives)
        parts << QStringList{QString::number(l.index),
                             text::formatDate(l.retread.date),
                             l.retread.retreader,
                             l.retreaderName,
                             l.retread.type,
                             l.typeName,
                             l.retread.value.toString(),
                             l.km.toString(),
                             l.open ? QStringLiteral("aberto") : QString()}
                     .join(u',');
    for (const reports::AnaliseRepair& r : sheet.repairs)
        parts << QStringList{text::formatDate(r.row.date), r.row.retreader,   r.retreaderName,
                             r.row.value.toString(),       r.row.description, r.row.km.toString()}
                     .join(u',');
    return parts.join(u'|');
}

// Past the first blocks the sheets are read on a second connection while the
// caller works; inside a transaction they are read in turn on the first. Both
// give the same sheets in the same order, the last block short.
void TestAnalise::blocksReadAheadGiveTheSheetsReadInTurn()
{
    testing::addSheetRegisters(db());
    const int tyres = int(reports::AnaliseReader::firstBlockSize + reports::AnaliseReader::blockSize) + 30;
    {
        db::Transaction t(db());
        for (int i = 1; i <= tyres; ++i) {
            const QString number = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
            const QString vehicle = QStringLiteral("%1").arg(1000 + i % 40);
            const bool mounted = i % 3 != 0;
            testing::addTyre(db(), {.number = number,
                                    .purchaseDate = {2023, 1, 10},
                                    .price = km("1000"),
                                    .condition = mounted ? QStringLiteral("1") : QStringLiteral("0"),
                                    .vehicle = mounted ? vehicle : QString(),
                                    .position = mounted ? QStringLiteral("DE") : QString(),
                                    .totalKm = Fixed::fromInt(i * 100)});
            swap(db(), number, 1, "C", QDate(2023, 1, 1).addDays(i % 50), vehicle, "DE");
            if (!mounted)
                swap(db(), number, 2, "R", QDate(2023, 3, 1).addDays(i % 50), vehicle, "DE", "001", "150.5");
            if (i % 4 == 0)
                retread(db(), number, QDate(2023, 4, 1).addDays(i % 30), QStringLiteral("D-%1").arg(i),
                        QStringLiteral("R-0001"), QStringLiteral("01"),
                        qPrintable(QStringLiteral("%1.25").arg(i)), "5000");
            if (i % 7 == 0)
                repair(db(), number, QDate(2023, 5, 1), QStringLiteral("C-%1").arg(i),
                       QStringLiteral("R-0001"), "35.50", "200", QStringLiteral("FURO %1").arg(i));
        }
        for (int v = 0; v < 40; ++v)
            testing::addFuelling(db(), "001", QStringLiteral("%1").arg(1000 + v), {2023, 6, 1},
                                 Fixed::fromInt(100 + v));
        t.commit();
    }
    QHash<QString, QString> digestOf; // by fire number, of the sheets read ahead
    const auto readAll = [&] {
        QStringList digests;
        reports::AnaliseReader reader(db(), everyTyre());
        while (const auto sheet = reader.next()) {
            digests << sheetDigest(*sheet);
            digestOf.insert(sheet->tyre.number, digests.back());
        }
        return digests;
    };
    QStringList inTurn;
    {
        db::Transaction t(db());
        inTurn = readAll();
    }
    digestOf.clear();
    const QStringList ahead = readAll();
    QCOMPARE(ahead.size(), tyres);
    QCOMPARE(ahead, inTurn);
    // The blocks read on the second connection hold their own tyres' rows.
    QCOMPARE(digestOf.size(), qsizetype(tyres));
    for (int i = 1; i <= tyres; ++i) {
        const QString digest = digestOf.value(QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')));
        QCOMPARE(digest.contains(QStringLiteral(",%1.2500,").arg(i)), i % 4 == 0);
        QCOMPARE(digest.contains(QStringLiteral(",FURO %1,").arg(i)), i % 7 == 0);
    }
}

// Each mounted tyre's open fitting has what its vehicle was fuelled with
// from the day after it, of every company: tyres fitted to one vehicle on
// many days, two on the same day, one after the last fuelling, one whose
// first fitting was paired with a removal on another vehicle; more days
// than one statement sums. Read ahead and in turn alike.
void TestAnalise::openFittingsRunWhatTheirVehicleRanSince()
{
    testing::addSheetRegisters(db());
    struct Fitting
    {
        QString number, vehicle;
        QDate day;
    };
    struct Fuelling
    {
        QString vehicle;
        QDate day;
        Fixed km;
    };
    const QDate start(2023, 1, 1);
    std::vector<Fitting> fittings;
    for (int i = 1; i <= 30; ++i)
        fittings.push_back({QStringLiteral("00050%1").arg(i, 2, 10, QLatin1Char('0')),
                            QStringLiteral("%1").arg(3000 + i % 3), start.addDays((i * 7) % 90)});
    fittings.push_back({QStringLiteral("0005031"), fittings[0].vehicle, fittings[0].day});
    fittings.push_back({QStringLiteral("0005032"), QStringLiteral("3002"), start.addDays(200)});
    std::vector<Fuelling> fuellings;
    {
        db::Transaction t(db());
        for (int v = 0; v < 3; ++v) {
            for (int d = 0; d < 100; d += 3) {
                const Fuelling f{QStringLiteral("%1").arg(3000 + v), start.addDays(d),
                                 km(qPrintable(QStringLiteral("%1.%2").arg(10 + d).arg(v + 1)))};
                testing::addFuelling(db(), d % 2 ? "001" : "002", f.vehicle, f.day, f.km);
                fuellings.push_back(f);
            }
        }
        for (const Fitting& f : fittings) {
            testing::addTyre(db(), {.number = f.number,
                                    .condition = QStringLiteral("1"),
                                    .vehicle = f.vehicle,
                                    .position = QStringLiteral("DE")});
            if (f.number == QLatin1String("0005005")) {
                swap(db(), f.number, 1, "C", start.addDays(-20), "3999", "TE");
                swap(db(), f.number, 2, "R", start.addDays(-10), "3999", "TE", "001", "5");
            }
            swap(db(), f.number, 3, "C", f.day, f.vehicle, "DE");
        }
        t.commit();
    }
    const auto readKm = [&] {
        QHash<QString, QString> open;
        reports::AnaliseReader reader(db(), everyTyre());
        while (const auto sheet = reader.next()) {
            for (const AnaliseTroca& t : sheet->trocas) {
                if (t.reason == QLatin1String("<em aberto>"))
                    open.insert(sheet->tyre.number, t.km);
            }
        }
        return open;
    };
    const QHash<QString, QString> ahead = readKm();
    QHash<QString, QString> inTurn;
    {
        db::Transaction t(db());
        inTurn = readKm();
    }
    QCOMPARE(ahead.size(), qsizetype(fittings.size()));
    for (const Fitting& f : fittings) {
        Fixed expected;
        for (const Fuelling& fuelling : fuellings) {
            if (fuelling.vehicle == f.vehicle && fuelling.day > f.day)
                expected += fuelling.km;
        }
        QCOMPARE(ahead.value(f.number), Alinha_Decimal1(9, expected.toDouble()));
        QCOMPARE(inTurn.value(f.number), ahead.value(f.number));
    }
    QCOMPARE(ahead.value(QStringLiteral("0005032")), QStringLiteral("      0.0"));
}

// The movements the sheets read are the whole ones but for what no sheet
// shows: the documents, a retread's warranty and note, a swap's employee and
// whether its reason is registered.
void TestAnalise::shownMovementsLeaveTheRecordOut()
{
    addTyres(db());
    db::Query(db(), QStringLiteral("INSERT INTO PNEMOVRE (MR_EMP, MR_PNE, MR_RECU, MR_DAT, MR_DOC, MR_REC, "
                                   "MR_RO, MR_VAL, MR_TIP, MR_GAR, MR_MOTI) VALUES ('001', '0000006', 'N', "
                                   ":dat, 'D-7', 'R-0002', 1000, 90, '02', 'S', 'BOLHA')"))
        .bind(QStringLiteral("dat"), QDate(2023, 10, 1))
        .exec();
    testing::addSwap(db(), {.date = {2024, 4, 1},
                            .document = 77,
                            .movement = QStringLiteral("R"),
                            .vehicle = QStringLiteral("1009"),
                            .tyre = QStringLiteral("0000005"),
                            .position = QStringLiteral("DD"),
                            .swapKm = km("400"),
                            .executor = QStringLiteral("0042"),
                            .counter = 2});
    using data::LifeLoader;
    LifeLoader loader(db());
    const data::LifeScope scope{QStringLiteral("001"), std::nullopt, std::nullopt, {}};
    const auto withoutRecord = [](LifeLoader::RowsByTyre rows) {
        for (std::vector<data::ReturnRow>& tyre : rows) {
            for (data::ReturnRow& r : tyre) {
                r.document.clear();
                r.warranty.clear();
                r.note.clear();
            }
        }
        return rows;
    };
    const LifeLoader::RowsByTyre retreads = loader.retreads(scope);
    QCOMPARE(retreads.value(QStringLiteral("0000006")).back().note, QStringLiteral("BOLHA"));
    QCOMPARE(loader.retreads(scope, LifeLoader::Detail::Shown), withoutRecord(retreads));
    const LifeLoader::RowsByTyre repairs = loader.repairs(scope);
    QCOMPARE(repairs.value(QStringLiteral("0000001")).front().document, QStringLiteral("C-1"));
    QCOMPARE(loader.repairs(scope, LifeLoader::Detail::Shown), withoutRecord(repairs));

    LifeLoader::SwapsByTyre swaps = loader.swaps(scope);
    QCOMPARE(swaps.value(QStringLiteral("0000005")).back().employee, QStringLiteral("0042"));
    int registered = 0;
    for (std::vector<data::TyreSwap>& tyre : swaps) {
        for (data::TyreSwap& s : tyre) {
            QVERIFY(!s.document.isEmpty());
            registered += s.reasonFound;
            s.document.clear();
            s.employee.clear();
            s.reasonFound = false;
        }
    }
    QVERIFY(registered > 0);
    QCOMPARE(loader.swaps(scope, LifeLoader::Detail::Shown), swaps);
}

void TestAnalise::boxesGoOnOverFollowingPages()
{
    testing::addSheetRegisters(db());
    const QString number = QStringLiteral("0000042");
    testing::addTyre(db(), {.number = number, .price = km("100"), .totalKm = km("100000")});
    constexpr int retreads = 8, removals = 30, repairs = 7;
    for (int k = 1; k <= retreads; ++k)
        retread(db(), number, QDate(2020, 1, 1).addDays(k), QStringLiteral("D-%1").arg(k), "R-0001", "01",
                "10", "1000");
    for (int k = 1; k <= repairs; ++k)
        repair(db(), number, QDate(2020, 6, 1).addDays(k), QStringLiteral("C-%1").arg(k), "R-0002", "5", "10",
               QStringLiteral("REPARO %1").arg(k));
    for (int s = 1; s <= removals; ++s) {
        const QDate day = QDate(2021, 1, 1).addDays(2 * s);
        swap(db(), number, 2 * s - 1, "C", day, QStringLiteral("C%1").arg(s, 3, 10, QLatin1Char('0')), "DD");
        swap(db(), number, 2 * s, "R", day.addDays(1), QStringLiteral("C%1").arg(s, 3, 10, QLatin1Char('0')),
             "DD", "001", "1");
    }
    testing::addTyre(db(), {.number = QStringLiteral("0000043")});

    qr_analise->prepare(db(), everyTyre());
    bands::Layout layout(qr_analise->Relat);
    layout.layOutAll();
    const QList<QStringList> texts = pageTexts(layout.document());
    QCOMPARE(texts.size(), 3);
    QStringList vehicles, lives, descriptions;
    for (int p = 0; p < 2; ++p) {
        QVERIFY(texts[p].contains(number));
        QVERIFY(texts[p].contains(QStringLiteral("Folha %1 de 2").arg(p + 1)));
        vehicles << texts[p].filter(QRegularExpression(QStringLiteral("^C\\d{3}$")));
        lives << texts[p].filter(QRegularExpression(QStringLiteral("^(1ª Vida|\\d+º Recape)$")));
        descriptions << texts[p].filter(QRegularExpression(QStringLiteral("^REPARO ")));
        // The summary on the last page only: 100 + 8 x 10 + 7 x 5.
        QCOMPARE(texts[p].contains(QStringLiteral("215.00")), p == 1);
    }
    QStringList expectedVehicles, expectedLives, expectedDescriptions;
    for (int s = 1; s <= removals; ++s)
        expectedVehicles << QStringLiteral("C%1").arg(s, 3, 10, QLatin1Char('0'));
    expectedLives << QStringLiteral("1ª Vida");
    for (int k = 1; k <= retreads; ++k)
        expectedLives << QStringLiteral("%1º Recape").arg(k);
    for (int k = 1; k <= repairs; ++k)
        expectedDescriptions << QStringLiteral("REPARO %1").arg(k);
    QCOMPARE(vehicles, expectedVehicles);
    QCOMPARE(lives, expectedLives);
    QCOMPARE(descriptions, expectedDescriptions);
    QVERIFY(texts[2].contains(QStringLiteral("0000043")));

    // The text file: the tyre's lines go on over the next page; the next tyre
    // starts a page of its own.
    const std::optional<QByteArrayList> work = workFileLines();
    QVERIFY(work);
    const QByteArrayList& lines = *work;
    QCOMPARE(int(lines.count("\f")), 3);
    QCOMPARE(linesWith(lines, "REPARO "), repairs);
    QCOMPARE(linesWith(lines, "o. Recape"), retreads);
    QCOMPARE(linesWith(lines, "RODIZIO PREVENTIVO"), removals);
    const qsizetype second = lines.indexOf(QByteArrayLiteral("\f"));
    QVERIFY(second > 0 && second < lines.indexOf(QByteArrayLiteral("C O N S E R T O S")));
    QVERIFY(lines[second + 4].endsWith("Pag 0002"));
}

// A name longer than its box shows where it was cut: the supplier beside
// its code, and the demo's retreader in its column of the retreads.
void TestAnalise::longNamesAreCutVisibly()
{
    testing::addSheetRegisters(db());
    const QString retreader = QStringLiteral("RECAPAGEM BOA VIAGEM LTDA DE SAO PAULO");
    const QString supplier = QStringLiteral("DISTRIBUIDORA MERIDIONAL DE PNEUMATICOS");
    testing::addSupplier(db(), {.code = QStringLiteral("R-0009"), .name = retreader});
    testing::addSupplier(db(), {.code = QStringLiteral("F-0009"), .name = supplier});
    const QString number = QStringLiteral("0000042");
    testing::addTyre(db(), {.number = number, .supplier = QStringLiteral("F-0009"), .totalKm = km("2000")});
    retread(db(), number, {2023, 2, 1}, QStringLiteral("D-1"), "R-0009", "01", "250", "1000");
    qr_analise->prepare(db(), everyTyre());
    bands::Layout layout(qr_analise->Relat);
    layout.layOutAll();
    const bands::Document& document = layout.document();
    QCOMPARE(document.pages.size(), size_t(1));
    const bands::Page& page = document.pages[0];
    QStringList cut;
    for (const bands::Item& item : page.items) {
        const QString text = page.textOf(item).toString();
        if (item.kind != bands::ItemKind::Text ||
            !(text.startsWith(QStringLiteral("RECAPAGEM BOA")) || text.startsWith(QStringLiteral("F-0009 "))))
            continue;
        QVERIFY2(bands::textWidth(document.fonts[item.font], text) <= item.width, qPrintable(text));
        QVERIFY2(text.endsWith(QChar(0x2026)), qPrintable(text));
        cut << text.chopped(1);
    }
    QCOMPARE(cut.size(), 2);
    QVERIFY2((QStringLiteral("F-0009 ") + supplier).startsWith(cut[0]) && cut[0].size() > 20,
             qPrintable(cut[0]));
    QVERIFY2(retreader.startsWith(cut[1]) && cut[1].size() > 10, qPrintable(cut[1]));
    const QStringList overlaps = reporttest::pageOverlaps(document, 0);
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));
}

// A swap reason of thirty characters prints whole in the swaps' box of the
// page; the work file keeps its first twenty in its column of forty.
void TestAnalise::swapReasonsPrintWholeOnThePage()
{
    testing::addSheetRegisters(db());
    const QString reason = QStringLiteral("DESGASTE IRREGULAR DA BANDA LT");
    QCOMPARE(reason.size(), 30);
    testing::addReason(db(), {.code = QStringLiteral("009"), .description = reason});
    const QString number = QStringLiteral("0000042");
    testing::addTyre(db(), {.number = number, .totalKm = km("2000")});
    swap(db(), number, 1, "C", {2023, 1, 15}, "1001", "DD");
    swap(db(), number, 2, "R", {2023, 6, 1}, "1001", "DD", "009", "1234.5");

    qr_analise->prepare(db(), everyTyre());
    bands::Layout layout(qr_analise->Relat);
    layout.layOutAll();
    const QList<QStringList> texts = pageTexts(layout.document());
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].contains(reason), qPrintable(texts[0].filter(QStringLiteral("DESGASTE")).join(u'|')));
    const QStringList overlaps = reporttest::pageOverlaps(layout.document(), 0);
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));

    const std::optional<QByteArrayList> work = workFileLines();
    QVERIFY(work);
    const QByteArrayList& lines = *work;
    QByteArrayList swaps;
    for (const QByteArray& l : lines) {
        if (l.startsWith("15/01/2023"))
            swaps << l;
    }
    QCOMPARE(swaps.size(), qsizetype(1));
    QCOMPARE(QString::fromLatin1(swaps[0]),
             QStringLiteral("15/01/2023      01/06/2023      1001       DD      ") + reason.left(20) +
                 QString(20, u' ') + QStringLiteral("    1,234.5"));
}

// The retreader a tyre is bound to: a code with its name, and blank for a
// tyre bound to none, also where an old row stores the mask's empty text.
void TestAnalise::boundRetreaderCell_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << QString() << QString();
    QTest::newRow("dash") << QStringLiteral("-") << QString();
    QTest::newRow("empty mask") << QStringLiteral(" -    ") << QString();
    QTest::newRow("bound") << QStringLiteral("R-0009") << QStringLiteral("R-0009 RECAPAGEM FIEL");
}

void TestAnalise::boundRetreaderCell()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    testing::addSheetRegisters(db());
    testing::addSupplier(db(), {.code = QStringLiteral("R-0009"), .name = QStringLiteral("RECAPAGEM FIEL")});
    const QString number = QStringLiteral("0000042");
    testing::addTyre(db(), {.number = number, .totalKm = km("2000")});
    db::Query(db(), QStringLiteral("UPDATE PNEPNEU SET P_RECAP = :rec WHERE P_NF = :pne"))
        .bind(QStringLiteral("rec"), stored)
        .bind(QStringLiteral("pne"), number)
        .exec();

    qr_analise->prepare(db(), everyTyre());
    bands::Layout layout(qr_analise->Relat);
    layout.layOutAll();
    const bands::Document& document = layout.document();
    QCOMPARE(document.pages.size(), size_t(1));
    const bands::Page& page = document.pages[0];
    // The cell's value stands under its caption, at the caption's left.
    const bands::Item* caption = nullptr;
    for (const bands::Item& item : page.items) {
        if (item.kind == bands::ItemKind::Text &&
            page.textOf(item).toString() == QLatin1String("Recapadora (fidelidade)"))
            caption = &item;
    }
    QVERIFY(caption);
    QString cell;
    for (const bands::Item& item : page.items) {
        if (item.kind == bands::ItemKind::Text && &item != caption && item.x == caption->x &&
            item.y > caption->y && item.y < caption->y + 2 * caption->height)
            cell += page.textOf(item).toString();
    }
    QCOMPARE(cell.trimmed(), shown);

    // The work file names the retreader on its "Fidelidade" line, and has
    // none for a tyre bound to none.
    const std::optional<QByteArrayList> work = workFileLines();
    QVERIFY(work);
    const QByteArrayList& lines = *work;
    QStringList bound;
    for (const QByteArray& l : lines) {
        if (l.startsWith("Fidelidade"))
            bound << QString::fromLatin1(l).simplified();
    }
    QCOMPARE(bound, shown.isEmpty() ? QStringList() : QStringList{QStringLiteral("Fidelidade : ") + shown});
}

void TestAnalise::design()
{
    QVERIFY(open());
    Tpne_vidas& f = form();
    QCOMPARE(f.objectName(), QStringLiteral("pne_vidas"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Análise das Vidas de Pneu"));
    QVERIFY(!f.consolidar->isEnabled());
    QVERIFY(!f.impressao->isChecked());
    QCOMPARE(QApplication::focusWidget(), f.filters.p_ini);
    for (QCheckBox* box : f.filters.c)
        QVERIFY(box->isChecked());
    // Sub-conditions 1 to 4 of the parameters of company 001.
    for (int k = 0; k < reports::subConditionCount; ++k)
        QCOMPARE(f.filters.sc[size_t(k)]->isVisible(), k < 4);
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));

    // cond2 follows c1, also when c2 or c3 is clicked.
    testing::clickBox(f.filters.c1);
    QVERIFY(!f.filters.cond2->isVisible());
    testing::clickBox(f.filters.c2);
    QVERIFY(!f.filters.cond2->isVisible());
    testing::clickBox(f.filters.c1);
    QVERIFY(f.filters.cond2->isVisible());
    // The scrap period follows c4.
    testing::clickBox(f.filters.c4);
    QVERIFY(!f.filters.s1->isEnabled());

    // The activation empties the ranges and unchecks the condensed print.
    testing::enter(f.filters.p_ini, QStringLiteral("12"));
    QCOMPARE(f.filters.p_ini->text(), QStringLiteral("0000012"));
    f.filters.c_ini->setText(QStringLiteral("1001"));
    f.impressao->setChecked(true);
    f.reactivate();
    QVERIFY(f.filters.p_ini->text().isEmpty());
    QVERIFY(f.filters.c_ini->text().trimmed().isEmpty());
    QVERIFY(!f.impressao->isChecked());
}

// "Análise de Vidas de Pneus" opens the form; "&Visualizar" previews the
// resident layout's sheets, which outlives the form, and "&Imprimir" prints
// them; the text mode's "&Imprimir" prints work file 034.
void TestAnalise::fromTheMenu()
{
    addTyres(db());
    Tqr_analise* const resident = qr_analise;
    const QString printed = QDir(m_case.dir.path()).filePath(QStringLiteral("impresso.pdf"));
    QFile::remove(printed);
    reporttest::PrintToPdf printer(printed);
    testing::ScriptedDialogs dialogs;
    dialogs.expect(ui::DialogKind::Message, QStringLiteral("Fim de impressão."));
    struct Seen
    {
        QString caption;
        int pages = 0;
    } seen;
    QVERIFY(reporttest::runFromMenu<Tpne_vidas>(QStringLiteral("menu520"), pne_vidas, [&](Tpne_vidas& f) {
        reporttest::clickAndReadLayoutPreview(f.visualizar, [&](bands::PreviewWindow& preview) {
            seen.caption = preview.windowTitle();
            seen.pages = preview.pageCount();
        });
        QTest::mouseClick(f.Imprimir, Qt::LeftButton);
        f.tipo_imp->setCurrentIndex(Tpne_vidas::textOutput);
        QTest::mouseClick(f.Imprimir, Qt::LeftButton);
    }));
    QVERIFY(dialogs.allShown());
    QVERIFY(!pne_vidas);
    QCOMPARE(qr_analise, resident);
    QCOMPARE(seen.caption, QStringLiteral("Análise das Vidas de Pneu"));
    QCOMPARE(seen.pages, 4);
    QCOMPARE(printer.asked, 1);
    QCOMPARE(printer.job, QStringLiteral("Análise das Vidas de Pneu"));
    QVERIFY(QFileInfo(printed).size() > 0);
    PNEUS_COMPARE_GOLDEN(dispositivo_impressora, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, "analise.034"));
}

// On the demo database every tyre of the company gets a sheet in both modes.
void TestAnalise::demoFromTheMenu()
{
    m_case.tdb.clear();
    data::createDemo(db());
    QVERIFY(switchCompany(QLatin1String(data::demoCompany)));
    testing::ScriptedDialogs dialogs;
    int pages = 0;
    QString file;
    QVERIFY(reporttest::runFromMenu<Tpne_vidas>(QStringLiteral("menu520"), pne_vidas, [&](Tpne_vidas& f) {
        reporttest::clickAndReadLayoutPreview(
            f.visualizar, [&](bands::PreviewWindow& preview) { pages = preview.pageCount(); });
        f.tipo_imp->setCurrentIndex(Tpne_vidas::textOutput);
        if (const auto preview = reporttest::clickAndClosePreview(f.visualizar))
            file = preview->file;
    }));
    QVERIFY(dialogs.allShown());
    const int sheets = int(sheetNumbers(file).size());
    QVERIFY(sheets > 10);
    QVERIFY(pages >= sheets);
    const QByteArrayList lines = reporttest::fileLines(file);
    QVERIFY(linesWith(lines, "<em aberto>") > 0);
    QVERIFY(linesWith(lines, "Custo / Km") > 0);
}

QTEST_MAIN(TestAnalise)
#include "tst_analise.moc"
