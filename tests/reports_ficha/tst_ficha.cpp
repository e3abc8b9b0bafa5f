#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "data/FuelLedger.h"
#include "data/Generator.h"
#include "data/OpenFittingKm.h"
#include "main/Forms.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Fonts.h"
#include "platform/bands/Layout.h"
#include "platform/bands/PreviewWindow.h"
#include "platform/text/DisplayFormat.h"
#include "reports/ficha/Historico.h"
#include "reports/ficha/Pne_historico.h"
#include "reports/ficha/Qr_historico.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PostBetweenStatements.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using db::Fixed;
using reports::HistoricoLifeLine;
using reports::HistoricoRetreadLine;
using reports::HistoricoSheet;
using reports::HistoricoSwapLine;

namespace {

Fixed km(const char* value)
{
    return Fixed::parse(QLatin1String(value));
}

void retread(db::Database& db, const QString& number, const QDate& day, const QString& document,
             const QString& retreader, const QString& type, const char* value, const char* lifeKm,
             const QString& note, const QString& refused = QStringLiteral("N"),
             const QString& company = QStringLiteral("001"))
{
    db::Query q(
        db, QStringLiteral("INSERT INTO PNEMOVRE (MR_EMP, MR_PNE, MR_RECU, MR_DAT, MR_DOC, MR_REC, MR_RO, "
                           "MR_VAL, MR_TIP, MR_MOTI, MR_GAR) VALUES (:emp, :pne, :recu, :dat, :doc, "
                           ":rec, :ro, :val, :tip, :moti, 'N')"));
    q.bind(QStringLiteral("emp"), company)
        .bind(QStringLiteral("pne"), number)
        .bind(QStringLiteral("recu"), refused)
        .bind(QStringLiteral("dat"), day)
        .bind(QStringLiteral("doc"), document)
        .bind(QStringLiteral("rec"), retreader)
        .bind(QStringLiteral("ro"), km(lifeKm))
        .bind(QStringLiteral("val"), km(value))
        .bind(QStringLiteral("tip"), type)
        .bind(QStringLiteral("moti"), note)
        .exec();
}

// A swap row: fitting ("C") or removal ("R") of the tyre.
void swap(db::Database& db, const QString& number, int counter, const QString& movement, const QDate& day,
          const QString& vehicle, const QString& position, const QString& executor,
          const QString& reason = QStringLiteral("001"), const char* swapKm = "0",
          const QString& company = QStringLiteral("001"))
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
                          .executor = executor,
                          .counter = counter});
}

// Tyre 0000001: mounted, never retreaded, one swap done and one open whose
// vehicle was fuelled since. Tyre 0000002: in stock, two accepted retreads
// (one at a retreader not registered), one refused; a removal for a reason
// not registered and a fitting without its removal. Tyre 0000003: of an
// unregistered brand; 0000004: of the other company.
void addTyres(db::Database& db)
{
    testing::addSheetRegisters(db);
    testing::addTyre(db, {.number = QStringLiteral("0000001"),
                          .purchaseDate = {2023, 1, 10},
                          .invoice = QStringLiteral("NF-100"),
                          .price = km("1500"),
                          .condition = QStringLiteral("1"),
                          .vehicle = QStringLiteral("1002"),
                          .position = QStringLiteral("DE"),
                          .totalKm = km("30000"),
                          .series = QStringLiteral("S-1"),
                          .dot = QStringLiteral("DOT 2023")});
    swap(db, "0000001", 1, "C", {2023, 1, 15}, "1001", "DD", "000011");
    swap(db, "0000001", 2, "R", {2023, 6, 1}, "1001", "DD", "000012", "001", "12345.67");
    swap(db, "0000001", 3, "C", {2023, 6, 2}, "1002", "DE", "000013");
    // Under the other company: not this company's history.
    swap(db, "0000001", 4, "R", {2023, 7, 1}, "1002", "DE", "000014", "001", "10", "002");
    testing::addFuelling(db, "001", "1002", {2023, 6, 2}, km("100")); // the fitting's own day
    testing::addFuelling(db, "001", "1002", {2023, 6, 3}, km("250.5"));
    testing::addFuelling(db, "002", "1002", {2023, 6, 4}, km("50")); // every company's fuelling counts
    testing::addFuelling(db, "001", "1002", {2023, 6, 10}, km("300.25"));
    testing::addFuelling(db, "001", "1001", {2023, 6, 5}, km("999")); // another vehicle

    testing::addTyre(db, {.number = QStringLiteral("0000002"),
                          .purchaseDate = {2022, 12, 1},
                          .invoice = QStringLiteral("NF-200"),
                          .price = km("1000"),
                          .totalKm = km("100000"),
                          .series = QStringLiteral("S-2")});
    retread(db, "0000002", {2023, 2, 1}, "D-1", "R-0001", "05", "300", "40000", "PRIMEIRA");
    retread(db, "0000002", {2023, 5, 1}, "D-2", "R-0002", "01", "999", "1", "RECUSADO", "S");
    retread(db, "0000002", {2023, 9, 1}, "D-3", "R-0099", "", "350.5", "35000.05", "");
    swap(db, "0000002", 1, "C", {2023, 1, 10}, "1001", "DE", "000011");
    swap(db, "0000002", 2, "R", {2023, 1, 20}, "1001", "DE", "000012", "999", "500");
    swap(db, "0000002", 3, "C", {2023, 2, 25}, "1003", "TE", "000013");
    testing::addFuelling(db, "001", "1003", {2023, 3, 1}, km("700"));

    testing::addTyre(db, {.number = QStringLiteral("0000003"), .brand = QStringLiteral("999")});
    testing::addTyre(db, {.company = QStringLiteral("002"), .number = QStringLiteral("0000004")});

    // Tyre 0000005: mounted, its vehicle never fuelled since. Tyre 0000006:
    // scrapped after a retread, never fitted.
    testing::addTyre(db, {.number = QStringLiteral("0000005"),
                          .condition = QStringLiteral("1"),
                          .vehicle = QStringLiteral("1009"),
                          .position = QStringLiteral("DD")});
    swap(db, "0000005", 1, "C", {2024, 3, 1}, "1009", "DD", "000015");
    testing::addTyre(db, {.number = QStringLiteral("0000006"),
                          .price = km("800"),
                          .condition = QStringLiteral("3"),
                          .totalKm = km("50000")});
    retread(db, "0000006", {2023, 4, 1}, "D-6", "R-0001", "01", "250", "45000", "");
}

// A small logo, as the company register keeps it.
QImage logo()
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    return picture;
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

// A PDF file's pages as pdftotext reads them.
QStringList pdfPages(const QString& path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                               QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(QChar(12));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

int pdfImageCount(const QString& path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return -1;
    // Two heading lines, then one line per image.
    return int(QString::fromUtf8(reader.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')).size()) -
           2;
}

} // namespace

struct ExpectedSheet
{
    std::vector<HistoricoRetreadLine> retreads;
    std::vector<HistoricoLifeLine> lives;
    std::vector<HistoricoSwapLine> swaps;
    QString swapKm;
};
Q_DECLARE_METATYPE(ExpectedSheet)

class TestHistorico : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void sheets_data();
    void sheets();
    void pageLayouts_data();
    void pageLayouts();
    void aRunReadsOneMoment();
    void boxesGoOnOverFollowingPages_data();
    void boxesGoOnOverFollowingPages();
    void retreaderNamesPrintWholeOrCutVisibly_data();
    void retreaderNamesPrintWholeOrCutVisibly();
    void design();
    void companyChosenInTheList();
    void previewPrintAndPdfFromTheMenu();
    void demoSheetsSavedAsPdf();
    void openFittingKmAsTheLedgerCountsThem();
    void blocksReadAheadGiveTheSheetsReadInTurn();

private:
    db::Database& db() { return m_case.tdb.db(); }
    Tpne_historico& form() { return *m_case.open.form; }

    reporttest::ReportCase<Tpne_historico> m_case;
};

void TestHistorico::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestHistorico::cleanupTestCase()
{
    m_case.stop();
}

void TestHistorico::init()
{
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA S/A")));
}

void TestHistorico::cleanup()
{
    bands::setPdfPathChooser({});
    QVERIFY(m_case.end());
}

void TestHistorico::sheets_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<ExpectedSheet>("expected");
    // Never retreaded: one open life at the purchase value and the total
    // kilometres; the open fitting runs the kilometres its vehicle was fuelled
    // with from the day after it, of every company.
    QTest::newRow("mounted, never retreaded")
        << "0000001"
        << ExpectedSheet{{},
                         {{"1ª Vida", "1,500.00", "30,000.0", "0.050", "<em aberto>"},
                          {},
                          {"TOTAL", "1,500.00", "30,000.0", "0.050", ""}},
                         {{"1001", "DD", "15/01/2023", "01/06/2023", "12,345.7", "RODIZIO PREVENTIVO",
                           "000011", "000012"},
                          {"1002", "DE", "02/06/2023", "", "600.8", "<em aberto>", "000013", ""}},
                         "12,946.5"};
    // Two accepted retreads, the second at a retreader not registered: kept
    // with a blank name, so the open life is what the two did not run. The
    // refused one is nowhere. The cost per kilometre of a life is of its
    // figures as printed: 300.00 / 35,000.1; the total's of the totals. A
    // removal for a reason not registered keeps its line; a tyre in stock
    // shows of its last fitting only the date and who fitted it.
    QTest::newRow("in stock, two retreads")
        << "0000002"
        << ExpectedSheet{{{"1", "RECAPAGEM BOA VIAGEM", "01/02/2023", "D-1", "PRE-MOLDADA BORRACHUDO",
                           "300.00", "PRIMEIRA"},
                          {"2", "", "01/09/2023", "D-3", "", "350.50", ""}},
                         {{"Novo", "1,000.00", "40,000.0", "0.025", ""},
                          {"1º Recape", "300.00", "35,000.1", "0.009", ""},
                          {"2º Recape", "350.50", "25,000.0", "0.014", "<em aberto>"},
                          {},
                          {"TOTAL", "1,650.50", "100,000.0", "0.017", ""}},
                         {{"1001", "DE", "10/01/2023", "20/01/2023", "500.0", "", "000011", "000012"},
                          {"", "", "25/02/2023", "", "", "", "000013", ""}},
                         "500.0"};
    // Without a fuelling since the fitting the open swap ran 0.0; a life
    // without cost has no cost per kilometre.
    QTest::newRow("mounted, no fuelling since")
        << "0000005"
        << ExpectedSheet{
               {},
               {{"1ª Vida", "0.00", "0.0", "", "<em aberto>"}, {}, {"TOTAL", "0.00", "0.0", "", ""}},
               {{"1009", "DD", "01/03/2024", "", "0.0", "<em aberto>", "000015", ""}},
               "0.0"};
    // A scrapped tyre's last life is still open; no swap, a total of 0.0.
    QTest::newRow("scrapped, never fitted")
        << "0000006"
        << ExpectedSheet{{{"1", "RECAPAGEM BOA VIAGEM", "01/04/2023", "D-6", "ORIGINAL LISO", "250.00", ""}},
                         {{"Novo", "800.00", "45,000.0", "0.018", ""},
                          {"1º Recape", "250.00", "5,000.0", "0.050", "<em aberto>"},
                          {},
                          {"TOTAL", "1,050.00", "50,000.0", "0.021", ""}},
                         {},
                         "0.0"};
}

// What each box of a tyre's sheet holds.
void TestHistorico::sheets()
{
    QFETCH(QString, number);
    QFETCH(ExpectedSheet, expected);
    addTyres(db());
    reports::HistoricoReader reader(db(), {QStringLiteral("001"), {number, number}});
    const auto sheet = reader.next();
    QVERIFY(sheet);
    QVERIFY(!reader.next());
    QCOMPARE(sheet->tyre.number, number);
    QCOMPARE(sheet->retreads.size(), expected.retreads.size());
    for (size_t i = 0; i < expected.retreads.size(); ++i)
        QVERIFY2(sheet->retreads[i] == expected.retreads[i], qPrintable(sheet->retreads[i].retreader));
    QCOMPARE(sheet->lives.size(), expected.lives.size());
    for (size_t i = 0; i < expected.lives.size(); ++i) {
        const HistoricoLifeLine& l = sheet->lives[i];
        QVERIFY2(
            l == expected.lives[i],
            qPrintable(QStringList({l.life, l.cost, l.km, l.costPerKm, l.note}).join(QStringLiteral(" | "))));
    }
    QCOMPARE(sheet->swaps.size(), expected.swaps.size());
    for (size_t i = 0; i < expected.swaps.size(); ++i) {
        const HistoricoSwapLine& s = sheet->swaps[i];
        QVERIFY2(s == expected.swaps[i], qPrintable(QStringList({s.vehicle, s.position, s.fitted, s.removed,
                                                                 s.km, s.reason, s.fittedBy, s.removedBy})
                                                        .join(QStringLiteral(" | "))));
    }
    QCOMPARE(sheet->swapKm, expected.swapKm);
}

void TestHistorico::pageLayouts_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("golden");
    QTest::newRow("tyres 1 to 4 of the company") << ""
                                                 << "0000004"
                                                 << "qr_historico.txt";
    QTest::newRow("no tyre in the range") << "0000007"
                                          << ""
                                          << "qr_historico_vazio.txt";
}

// The sheets as laid out: one page per tyre of the company with registered
// codes, headed by the logo; an empty range gives one empty page. No text
// runs into another.
void TestHistorico::pageLayouts()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, golden);
    addTyres(db());
    Tqr_historico qr_historico(db(), {QStringLiteral("001"), {from, to}}, logo());
    bands::Layout layout(qr_historico.Relat);
    layout.layOutAll();
    PNEUS_COMPARE_GOLDEN_DUMP(bands::dumpDocument(layout.document()),
                              testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
    for (int page = 0; page < int(layout.document().pages.size()); ++page) {
        const QStringList overlaps = reporttest::pageOverlaps(layout.document(), page);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));
    }
}

// Another workstation posts a retread and a swap of a tyre after the run
// has read the block's retreads, before its swaps: the sheets are those of
// the state at the click, as a quiet run lays them out; the next run shows
// what was posted.
void TestHistorico::aRunReadsOneMoment()
{
    addTyres(db());
    QVERIFY(m_case.open.open());
    const auto run = [this] {
        QString dump;
        const bool shown = reporttest::clickAndReadLayoutPreview(
            form().visualizar, [&](bands::PreviewWindow& preview) { dump = bands::dumpDocument(preview.document()); });
        return shown ? dump : QString();
    };
    const QString quiet = run();
    QVERIFY(!quiet.isEmpty());
    {
        testing::PostBetweenStatements other(
            m_case.tdb.settings(), QStringLiteral("FROM PNEMOVTR LEFT JOIN PNETROCA"), [](db::Database& db) {
                retread(db, "0000001", {2023, 9, 1}, "D-9", "R-0001", "01", "99", "7000", "NOVA");
                swap(db, "0000001", 9, "R", {2023, 9, 2}, "1002", "DE", "000015", "001", "500");
            });
        const QString posted = run();
        QVERIFY2(other.posted(), qPrintable(other.failure()));
        QCOMPARE(posted, quiet);
    }
    QVERIFY(run() != quiet);
}

void TestHistorico::boxesGoOnOverFollowingPages_data()
{
    QTest::addColumn<int>("retreads");
    QTest::addColumn<int>("removals");
    QTest::addColumn<int>("pages");
    // Six retreads fill their box and nine life lines theirs.
    QTest::newRow("boxes just full") << 6 << 34 << 1;
    QTest::newRow("a seventh retread") << 7 << 0 << 2;
    QTest::newRow("a 35th swap") << 0 << 35 << 2;
    QTest::newRow("swaps over three pages") << 2 << 69 << 3;
}

// A tyre whose lines do not fit its boxes goes on over pages of its own,
// each headed like the first; no line is lost and the swaps' total closes
// the last page.
void TestHistorico::boxesGoOnOverFollowingPages()
{
    QFETCH(int, retreads);
    QFETCH(int, removals);
    QFETCH(int, pages);
    testing::addSheetRegisters(db());
    const QString number = QStringLiteral("0000042");
    testing::addTyre(db(), {.number = number, .price = km("100"), .totalKm = km("1000")});
    for (int k = 1; k <= retreads; ++k)
        retread(db(), number, QDate(2020, 1, 1).addDays(k), QStringLiteral("D-%1").arg(k), "R-0001", "01",
                "10", "1", QStringLiteral("NOTA %1").arg(k, 2, 10, QLatin1Char('0')));
    for (int s = 1; s <= removals; ++s) {
        const QDate day = QDate(2021, 1, 1).addDays(2 * s);
        swap(db(), number, 2 * s - 1, "C", day, "1001", "DD",
             QStringLiteral("C%1").arg(s, 5, 10, QLatin1Char('0')));
        swap(db(), number, 2 * s, "R", day.addDays(1), "1001", "DD",
             QStringLiteral("R%1").arg(s, 5, 10, QLatin1Char('0')), "001", "1");
    }
    // And a tyre after it, on a page of its own.
    testing::addTyre(db(), {.number = QStringLiteral("0000043")});

    Tqr_historico qr_historico(db(), {QStringLiteral("001"), {}}, QImage());
    bands::Layout layout(qr_historico.Relat);
    layout.layOutAll();
    const QList<QStringList> texts = pageTexts(layout.document());
    QCOMPARE(texts.size(), pages + 1);

    QStringList notes, fitters, removers, lives;
    for (int p = 0; p < pages; ++p) {
        const QStringList& page = texts[p];
        QCOMPARE(page.count(number), 2); // both identifications
        QVERIFY(page.contains(QStringLiteral("HISTÓRICO INDIVIDUAL DO PNEU")));
        QCOMPARE(page.contains(QStringLiteral("Folha %1 de %2").arg(p + 1).arg(pages)), pages > 1);
        const QStringList pageNotes = page.filter(QRegularExpression(QStringLiteral("^NOTA ")));
        const QStringList pageFitters = page.filter(QRegularExpression(QStringLiteral("^C\\d{5}$")));
        QVERIFY(pageNotes.size() <= Tqr_historico::retreadLines);
        QVERIFY(pageFitters.size() <= Tqr_historico::swapLines);
        notes << pageNotes;
        fitters << pageFitters;
        removers << page.filter(QRegularExpression(QStringLiteral("^R\\d{5}$")));
        lives << page.filter(QRegularExpression(QStringLiteral("^(Novo|1ª Vida|\\d+º Recape|TOTAL)$")));
        // The kilometres' total under the swaps: on the last page only.
        QCOMPARE(page.contains(QStringLiteral("%1.0").arg(removals)), p == pages - 1);
    }
    QStringList expectedNotes, expectedFitters, expectedRemovers, expectedLives;
    for (int k = 1; k <= retreads; ++k)
        expectedNotes << QStringLiteral("NOTA %1").arg(k, 2, 10, QLatin1Char('0'));
    for (int s = 1; s <= removals; ++s) {
        expectedFitters << QStringLiteral("C%1").arg(s, 5, 10, QLatin1Char('0'));
        expectedRemovers << QStringLiteral("R%1").arg(s, 5, 10, QLatin1Char('0'));
    }
    expectedLives << (retreads == 0 ? QStringLiteral("1ª Vida") : QStringLiteral("Novo"));
    for (int k = 1; k <= retreads; ++k)
        expectedLives << QStringLiteral("%1º Recape").arg(k);
    expectedLives << QStringLiteral("TOTAL");
    QCOMPARE(notes, expectedNotes);
    QCOMPARE(fitters, expectedFitters);
    QCOMPARE(removers, expectedRemovers);
    QCOMPARE(lives, expectedLives);
    QCOMPARE(texts.last().count(QStringLiteral("0000043")), 2);
}

void TestHistorico::retreaderNamesPrintWholeOrCutVisibly_data()
{
    QTest::addColumn<QString>("retreader");
    QTest::addColumn<bool>("whole");
    QTest::newRow("the demo's name of 25") << QStringLiteral("RECAPAGEM BOA VIAGEM LTDA") << true;
    QTest::newRow("a name of 35") << QStringLiteral("RENOVADORA DE PNEUS CAMPO BELO LTDA") << true;
    QTest::newRow("a name of 40") << QStringLiteral("RECAUCHUTADORA SANTA LUZIA DO NORTE S/A.") << false;
}

// A retreader's name prints whole in its column of the retreads, and one
// longer than the column shows where it was cut.
void TestHistorico::retreaderNamesPrintWholeOrCutVisibly()
{
    QFETCH(QString, retreader);
    QFETCH(bool, whole);
    testing::addSheetRegisters(db());
    testing::addSupplier(db(), {.code = QStringLiteral("R-0009"), .name = retreader});
    const QString number = QStringLiteral("0000042");
    testing::addTyre(db(), {.number = number});
    retread(db(), number, {2023, 2, 1}, QStringLiteral("D-1"), QStringLiteral("R-0009"), QStringLiteral("01"),
            "250", "1000", QString());
    Tqr_historico qr_historico(db(), {QStringLiteral("001"), {}}, QImage());
    bands::Layout layout(qr_historico.Relat);
    layout.layOutAll();
    const bands::Document& document = layout.document();
    QCOMPARE(document.pages.size(), size_t(1));
    const bands::Page& page = document.pages[0];
    QStringList shown;
    for (const bands::Item& item : page.items) {
        const QString text = page.textOf(item).toString();
        if (item.kind != bands::ItemKind::Text || !text.startsWith(retreader.left(10)))
            continue;
        QVERIFY2(bands::textWidth(document.fonts[item.font], text) <= item.width, qPrintable(text));
        shown << text;
    }
    QCOMPARE(shown.size(), 1);
    if (whole)
        QCOMPARE(shown[0], retreader);
    else
        QVERIFY2(shown[0].endsWith(QChar(0x2026)) && retreader.startsWith(shown[0].chopped(1)) &&
                     shown[0].size() > 20,
                 qPrintable(shown[0]));
    const QStringList overlaps = reporttest::pageOverlaps(document, 0);
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));
}

void TestHistorico::design()
{
    QVERIFY(m_case.open.open());
    Tpne_historico& f = form();
    QCOMPARE(f.objectName(), QStringLiteral("pne_historico"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Emissão do Cadastro de Pneus"));
    QVERIFY(f.todas_as_empresas);
    QCOMPARE(f.todas_as_empresas->currentText().left(3), QStringLiteral("001"));
    QVERIFY(!f.consolidar->isEnabled());
    QVERIFY(f.visualizar->isEnabled() && f.Imprimir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.p_ini);
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));

    // Any characters, zeros on the left; Enter goes on to the next field.
    testing::enter(f.p_ini, QStringLiteral("A1"));
    QCOMPARE(f.p_ini->text(), QStringLiteral("00000A1"));
    QCOMPARE(QApplication::focusWidget(), f.p_fin);
    testing::enter(f.p_fin, QStringLiteral("12"));
    QCOMPARE(f.p_fin->text(), QStringLiteral("0000012"));
    // The activation resets nothing of the form's own.
    f.reactivate();
    QCOMPARE(f.p_ini->text(), QStringLiteral("00000A1"));
    QCOMPARE(f.p_fin->text(), QStringLiteral("0000012"));
}

// The company chosen in the list is the one whose tyres get their sheets.
void TestHistorico::companyChosenInTheList()
{
    addTyres(db());
    QVERIFY(m_case.open.open());
    Tpne_historico& f = form();
    f.todas_as_empresas->setFocus();
    QTest::keyClick(f.todas_as_empresas, Qt::Key_Down);
    QCOMPARE(codigo_empresa.str(), QStringLiteral("002"));
    const QString saved = QDir(m_case.dir.path()).filePath(QStringLiteral("segunda.pdf"));
    QFile::remove(saved);
    bands::setPdfPathChooser([&](QWidget*, const QString&) { return saved; });
    int pages = 0;
    QVERIFY(reporttest::clickAndReadLayoutPreview(f.visualizar, [&](bands::PreviewWindow& preview) {
        pages = preview.pageCount();
        QTest::mouseClick(preview.savePdf, Qt::LeftButton);
    }));
    QCOMPARE(pages, 1);
    const QStringList pdf = pdfPages(saved);
    QCOMPARE(int(pdf.size()), 1);
    QVERIFY2(pdf[0].contains(QStringLiteral("0000004")), qPrintable(pdf[0]));
    QCOMPARE(f.todas_as_empresas->currentText(), QStringLiteral("002 SEGUNDA EMPRESA S/A"));
}

// "Histório Individual do Pneu" opens the form; the fire-number range typed
// there gives a sheet per tyre in the preview, which saves them as a PDF
// file, logo and all; "&Imprimir" prints them, whatever the output mode says.
void TestHistorico::previewPrintAndPdfFromTheMenu()
{
    addTyres(db());
    QImage picture = logo();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(picture.save(&buffer, "JPG"));
    db::Query q(db(), QStringLiteral("INSERT INTO LOGOMAR (L_COD, L_IMA) VALUES ('001', :ima)"));
    q.bind(QStringLiteral("ima"), jpeg).exec();
    QVERIFY(switchCompany(QStringLiteral("001")));

    const QString saved = QDir(m_case.dir.path()).filePath(QStringLiteral("historico.pdf"));
    const QString printed = QDir(m_case.dir.path()).filePath(QStringLiteral("impresso.pdf"));
    QFile::remove(saved);
    QFile::remove(printed);
    bands::setPdfPathChooser([&](QWidget*, const QString&) { return saved; });
    reporttest::PrintToPdf printer(printed);
    testing::ScriptedDialogs dialogs;

    struct Seen
    {
        QString form;
        bool variableSet = false;
        QString range;
        QString caption;
        int pages = 0;
    } seen;
    uitest::whenModal([&](QWidget* modal) {
        seen.form = modal->objectName();
        seen.variableSet = modal == pne_historico;
        if (!pne_historico) {
            modal->close();
            return;
        }
        QVERIFY(QTest::qWaitForWindowActive(pne_historico));
        testing::enter(pne_historico->p_ini, QStringLiteral("1"));
        testing::enter(pne_historico->p_fin, QStringLiteral("2"));
        seen.range = pne_historico->p_ini->text() + QLatin1Char('-') + pne_historico->p_fin->text();
        reporttest::clickAndReadLayoutPreview(pne_historico->visualizar, [&](bands::PreviewWindow& preview) {
            seen.caption = preview.windowTitle();
            seen.pages = preview.pageCount();
            QTest::mouseClick(preview.savePdf, Qt::LeftButton);
        });
        pne_historico->tipo_imp->setCurrentIndex(Tpne_historico::textOutput);
        QTest::mouseClick(pne_historico->Imprimir, Qt::LeftButton);
        modal->close();
    });
    MenuPrinc->menuItemClick(QStringLiteral("HistrioIndividualdoPneu1"));
    QVERIFY(dialogs.allShown());
    QCOMPARE(seen.form, QStringLiteral("pne_historico"));
    QVERIFY(seen.variableSet);
    QVERIFY(!pne_historico);
    QCOMPARE(seen.range, QStringLiteral("0000001-0000002"));
    QCOMPARE(seen.caption, QStringLiteral("Historico Individual do Pneu"));
    QCOMPARE(seen.pages, 2);
    QCOMPARE(printer.asked, 1);
    QCOMPARE(printer.job, QStringLiteral("Historico Individual do Pneu"));

    for (const QString& path : {saved, printed}) {
        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), 2);
        QVERIFY2(pages[0].contains(QStringLiteral("HISTÓRICO INDIVIDUAL DO PNEU")), qPrintable(pages[0]));
        QVERIFY(pages[0].contains(QStringLiteral("0000001")));
        QVERIFY(pages[0].contains(QStringLiteral("<em aberto>")));
        QVERIFY(pages[0].contains(QStringLiteral("600.8")));
        QVERIFY(pages[0].contains(QStringLiteral("12,946.5")));
        QVERIFY(pages[1].contains(QStringLiteral("0000002")));
        QVERIFY(pages[1].contains(QStringLiteral("2º Recape")));
        QVERIFY(pages[1].contains(QStringLiteral("1,650.50")));
        QCOMPARE(pdfImageCount(path), 2);
    }
}

// On the demo database every tyre of the company gets its sheet, the
// mounted ones their open swap, and the preview saves them all.
void TestHistorico::demoSheetsSavedAsPdf()
{
    m_case.tdb.clear();
    data::createDemo(db());
    QVERIFY(switchCompany(QLatin1String(data::demoCompany)));
    db::Query count(db(), QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU WHERE P_EM = :emp"));
    count.bind(QStringLiteral("emp"), QLatin1String(data::demoCompany)).exec();
    QVERIFY(count.next());
    const int tyres = count.integer(QStringLiteral("N"));
    QVERIFY(tyres > 0);

    const QString saved = QDir(m_case.dir.path()).filePath(QStringLiteral("demo.pdf"));
    QFile::remove(saved);
    bands::setPdfPathChooser([&](QWidget*, const QString&) { return saved; });
    testing::ScriptedDialogs dialogs;
    int pages = 0;
    uitest::whenModal([&](QWidget* modal) {
        if (pne_historico)
            reporttest::clickAndReadLayoutPreview(pne_historico->visualizar,
                                                  [&](bands::PreviewWindow& preview) {
                                                      pages = preview.pageCount();
                                                      QTest::mouseClick(preview.savePdf, Qt::LeftButton);
                                                  });
        modal->close();
    });
    MenuPrinc->menuItemClick(QStringLiteral("HistrioIndividualdoPneu1"));
    QVERIFY(dialogs.allShown());
    QVERIFY(pages >= tyres);
    const QStringList pdf = pdfPages(saved);
    QCOMPARE(int(pdf.size()), pages);
    QCOMPARE(int(pdf.filter(QStringLiteral("HISTÓRICO INDIVIDUAL DO PNEU")).size()), pages);
    QVERIFY(!pdf.filter(QStringLiteral("<em aberto>")).isEmpty());
}

// The one statement that sums the fuelling of every open fitting gives, on
// the demo's fleet, what the fuel ledger gives for the fitting the sheet
// pairs with no removal.
void TestHistorico::openFittingKmAsTheLedgerCountsThem()
{
    m_case.tdb.clear();
    data::createDemo(db());
    const QString company = QLatin1String(data::demoCompany);
    data::FuelLedger ledger;
    ledger.loadAll(db());
    const data::LifeLoader::SwapsByTyre swaps = data::LifeLoader(db()).swaps({company, {}, {}});
    const QHash<QString, Fixed> open = data::openFittingKm(db(), {company, {}, {}});
    int checked = 0;
    for (const reports::HistoricoTyre& tyre : reports::historicoTyres(db(), {company, {}})) {
        if (tyre.condition != QLatin1String("1"))
            continue;
        std::vector<const data::TyreSwap*> fittings;
        int removals = 0;
        const std::vector<data::TyreSwap> tyreSwaps = swaps.value(tyre.number);
        for (const data::TyreSwap& s : tyreSwaps) {
            if (s.movement == QLatin1String("C"))
                fittings.push_back(&s);
            else
                ++removals;
        }
        Fixed expected;
        for (size_t j = size_t(removals); j < fittings.size(); ++j) {
            if (fittings[j]->date.isValid()) {
                expected = ledger.kmSince(fittings[j]->vehicle, fittings[j]->date, QDate());
                ++checked;
                break;
            }
        }
        QVERIFY2(open.value(tyre.number) == expected, qPrintable(tyre.number));
    }
    QVERIFY(checked > 10);
    QVERIFY(!open.isEmpty());
}

// Past the first block the sheets come from the company's retreads and
// swaps read once, made ahead on the second connection from the second block
// on (a server) or the third (a file): they are the sheets read in turn on
// the program's connection, and each open fitting runs what the company's
// swaps, in their order, leave open.
void TestHistorico::blocksReadAheadGiveTheSheetsReadInTurn()
{
    m_case.tdb.clear();
    data::createFleet(db(), {40, 8, 100, 1, QDate(2024, 6, 30)});
    const QString company = QStringLiteral("001");
    const auto readAll = [&] {
        std::vector<std::shared_ptr<const HistoricoSheet>> sheets;
        reports::HistoricoReader reader(db(), {company, {}});
        while (std::shared_ptr<const HistoricoSheet> sheet = reader.next())
            sheets.push_back(std::move(sheet));
        return sheets;
    };
    std::vector<std::shared_ptr<const HistoricoSheet>> inTurn;
    {
        db::Transaction t(db());
        inTurn = readAll();
    }
    const std::vector<std::shared_ptr<const HistoricoSheet>> ahead = readAll();
    QCOMPARE(ahead.size(), reports::historicoTyres(db(), {company, {}}).size());
    QVERIFY(ahead.size() > db::BlockSizes{}.first + db::BlockSizes{}.rest);
    QCOMPARE(ahead.size(), inTurn.size());
    const QHash<QString, Fixed> openKm = data::openFittingKm(db(), {company, {}, {}});
    int open = 0;
    int retreads = 0;
    for (size_t i = 0; i < ahead.size(); ++i) {
        const HistoricoSheet& a = *ahead[i];
        const HistoricoSheet& b = *inTurn[i];
        const QString& number = a.tyre.number;
        QCOMPARE(number, b.tyre.number);
        QVERIFY2(a.retreads == b.retreads, qPrintable(number));
        QVERIFY2(a.lives == b.lives, qPrintable(number));
        QVERIFY2(a.swaps == b.swaps, qPrintable(number));
        QCOMPARE(a.swapKm, b.swapKm);
        retreads += int(a.retreads.size());
        for (const HistoricoSwapLine& line : a.swaps) {
            if (line.reason != QLatin1String("<em aberto>") || line.km.isEmpty())
                continue;
            const QString km = text::formatDisplay(openKm.value(number), QStringLiteral("#0.0"));
            QCOMPARE(line.km, text::formatDisplay(Fixed::parse(km), QStringLiteral("#,##0.0")));
            ++open;
            break;
        }
    }
    QVERIFY(open > 10);
    QVERIFY(retreads > 0);
}

QTEST_MAIN(TestHistorico)
#include "tst_ficha.moc"
