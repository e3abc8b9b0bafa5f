#include "app/MenuPrinc.h"
#include "main/Forms.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Layout.h"
#include "reports/localizacao/Localizacao.h"
#include "reports/localizacao/Pne_loc.h"
#include "reports/localizacao/Qr_pos1.h"
#include "reports/localizacao/Qr_pos2.h"
#include "tests/bands_output/OutputTesting.h"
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
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

using reports::LocalizacaoFormat;
using reporttest::fileLines;

namespace {

// The rows a case starts from.
enum class Fixture
{
    None,          // positions and models, no vehicle
    Fleet,         // sixteen positions, vehicles of every kind the report tells apart
    FourPositions, // the positions "1", "DD", "DE" and "TDE"
};

// A text run as the user sets it up on the form.
struct TextCase
{
    Fixture fixture = Fixture::Fleet;
    LocalizacaoFormat format = LocalizacaoFormat::PerVehicle;
    char condition = 'a'; // tipo_a, tipo_v, tipo_s or tipo_t
    bool consolidate = false;
    QString from; // c_ini, typed
    QString to;   // c_fin
    bool condensed = false;
    QString golden;
};

// A page-layout run, by its parameters.
struct LayoutCase
{
    Fixture fixture = Fixture::Fleet;
    LocalizacaoFormat format = LocalizacaoFormat::PerVehicle;
    QString from;
    QString to;
    bool totalKm = false;
    QString golden;
    int margin = 100; // of the sheet, which no text may cross
};

void addPositions(db::Database& db, const QStringList& codes)
{
    for (const QString& code : codes)
        data::insertRow(db, QStringLiteral("PNEPOSIC"),
                        {code, QStringLiteral("POSICAO ") + code, QStringLiteral("S")});
}

void addChassis(db::Database& db, const char* company, const char* code, const char* text, int tyres)
{
    data::insertRow(
        db, QStringLiteral("MANCHASS"),
        {QLatin1String(company), QLatin1String(code), QLatin1String(text), QStringLiteral("MODELO"), tyres});
}

// A vehicle without any look-up of its model, which may be missing on purpose.
void addVehicle(db::Database& db, const char* company, const char* code, const char* condition,
                const char* model, int type = 1)
{
    testing::Vehicle v{.company = QLatin1String(company),
                       .code = QLatin1String(code),
                       .condition = QLatin1String(condition),
                       .chassisModel = QLatin1String(model),
                       .type = type};
    data::insertRow(db, QStringLiteral("MANCARRO"), v.values());
}

testing::Tyre mountedTyre(const char* number, const char* vehicle, const char* position)
{
    return {.number = QLatin1String(number),
            .condition = QStringLiteral("1"),
            .vehicle = QLatin1String(vehicle),
            .position = QLatin1String(position)};
}

void mount(db::Database& db, const char* number, const char* vehicle, const char* position)
{
    testing::addTyre(db, mountedTyre(number, vehicle, position));
}

void addFixture(db::Database& db, Fixture fixture)
{
    testing::addBrand(db);
    testing::addSize(db, {.description = QStringLiteral("295/80R22.5")});
    data::insertRow(
        db, QStringLiteral("PNEMODEL"),
        {QStringLiteral("01"), QStringLiteral("LISO RADIAL"), QStringLiteral("16"), QStringLiteral("R")});
    addChassis(db, "001", "001", "VELTRAK VK 17.250", 6);
    addChassis(db, "001", "002", "CAMBRA CB 8.160", 2);
    addChassis(db, "001", "003", "RODOVALE SR", 0);
    // The same model code under another company: read from "001" only.
    addChassis(db, "002", "001", "OUTRO CADASTRO", 10);

    if (fixture == Fixture::FourPositions) {
        addPositions(
            db, {QStringLiteral("TDE"), QStringLiteral("1"), QStringLiteral("DE"), QStringLiteral("DD")});
        addVehicle(db, "001", "1001", "A", "001");
        mount(db, "0000011", "1001", "TDE");
        mount(db, "0000012", "1001", "1");
        mount(db, "0000013", "1001", "DD");
        return;
    }
    addPositions(db, {QStringLiteral("1"), QStringLiteral("DD"), QStringLiteral("DE"), QStringLiteral("TDE"),
                      QStringLiteral("TDI"), QStringLiteral("TEE"), QStringLiteral("TEI"),
                      QStringLiteral("3DE"), QStringLiteral("3DI"), QStringLiteral("3EE"),
                      QStringLiteral("3EI"), QStringLiteral("4DE"), QStringLiteral("4DI"),
                      QStringLiteral("4EE"), QStringLiteral("4EI"), QStringLiteral("ES1")});
    if (fixture == Fixture::None)
        return;

    // Seven tyres on a model of six.
    addVehicle(db, "001", "1001", "A", "001");
    const char* const first[] = {"1", "DD", "DE", "TDE", "TDI", "TEE", "TEI"};
    for (int i = 0; i < 7; ++i)
        mount(db, qPrintable(QStringLiteral("000010%1").arg(i + 1)), "1001", first[i]);
    // Ten tyres at the first ten places of the list.
    addVehicle(db, "001", "1002", "A", "001");
    const char* const second[] = {"1", "3DE", "3DI", "3EE", "3EI", "4DE", "4DI", "4EE", "4EI", "DD"};
    for (int i = 0; i < 10; ++i)
        mount(db, qPrintable(QStringLiteral("00002%1").arg(i + 1, 2, 10, QLatin1Char('0'))), "1002",
              second[i]);
    // Five of six, one of them of the other company; a tyre in stock that
    // still names the vehicle is not on it.
    addVehicle(db, "001", "1003", "A", "001");
    mount(db, "0000301", "1003", "DD");
    mount(db, "0000302", "1003", "DE");
    mount(db, "0000303", "1003", "TDE");
    testing::Tyre other = mountedTyre("0000304", "1003", "TDI");
    other.company = QStringLiteral("002");
    testing::addTyre(db, other);
    mount(db, "0000305", "1003", "TEE");
    testing::addTyre(db, {.number = QStringLiteral("0000306"),
                          .vehicle = QStringLiteral("1003"),
                          .position = QStringLiteral("TEI")});
    // None on a model of six, none on a model of none.
    addVehicle(db, "001", "1004", "A", "001");
    addVehicle(db, "001", "1005", "A", "003");
    // Two of two, with the kilometres and dates of format 2.
    addVehicle(db, "001", "1006", "A", "002");
    testing::Tyre t = mountedTyre("0000601", "1006", "DD");
    t.lastSwap = QDate(2024, 1, 10);
    t.swapKm = db::Fixed::fromDouble(1234.5);
    t.lifeKm = db::Fixed::fromDouble(45678.9);
    t.totalKm = db::Fixed::fromDouble(123456.7);
    testing::addTyre(db, t);
    mount(db, "0000602", "1006", "DE");
    // Two of two, one at a position the register does not have and of a
    // brand and size it does not have either.
    addVehicle(db, "001", "1007", "A", "002");
    t = mountedTyre("0000701", "1007", "DD");
    t.brand = QStringLiteral("999");
    t.lastSwap = QDate(2023, 12, 31);
    t.swapKm = db::Fixed::fromInt(80);
    t.lifeKm = db::Fixed::fromInt(1000000);
    t.totalKm = db::Fixed::fromInt(2000000);
    testing::addTyre(db, t);
    t = mountedTyre("0000702", "1007", "XX");
    t.size = QStringLiteral("09");
    testing::addTyre(db, t);
    // A model the register does not have.
    addVehicle(db, "001", "1008", "A", "009");
    mount(db, "0000801", "1008", "DD");
    // Of type 2: no vehicle listing has it.
    addVehicle(db, "001", "1009", "A", "001", 2);
    mount(db, "0000901", "1009", "DD");
    // Sold, and a vehicle of the other company.
    addVehicle(db, "001", "2001", "V", "001");
    mount(db, "0002001", "2001", "DD");
    addVehicle(db, "002", "3001", "A", "001");
    mount(db, "0003001", "3001", "DD");
}

} // namespace

Q_DECLARE_METATYPE(TextCase)
Q_DECLARE_METATYPE(LayoutCase)

class TestLocalizacao : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void textFiles_data();
    void textFiles();
    void vehicleLinesKeepEveryTyre_data();
    void vehicleLinesKeepEveryTyre();
    void noLimitOnThePlaces();
    void firstPageHoldsOneLineFewer();
    void pageLayouts_data();
    void pageLayouts();
    void everyTyreHasAColumn();
    void design();
    void printsTheChosenLayout_data();
    void printsTheChosenLayout();
    void refusedStatementLeavesNoWorkFile();

private:
    db::Database& db() { return m_case.tdb.db(); }
    Tpne_loc& form() { return *m_case.open.form; }

    reporttest::ReportCase<Tpne_loc> m_case;
};

void TestLocalizacao::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestLocalizacao::cleanupTestCase()
{
    m_case.stop();
}

void TestLocalizacao::init()
{
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA S/A")));
    codigo_normal = QString();
    codigo_condensado = QStringLiteral("CONDENSADO");
}

void TestLocalizacao::cleanup()
{
    QVERIFY(m_case.end());
}

void TestLocalizacao::textFiles_data()
{
    QTest::addColumn<TextCase>("c");
    QTest::newRow("format 1, active vehicles of the company")
        << TextCase{.condensed = true, .golden = QStringLiteral("loc1.txt")};
    QTest::newRow("format 1, every condition of every company")
        << TextCase{.condition = 't',
                    .consolidate = true,
                    .from = QStringLiteral("1007"),
                    .to = QStringLiteral("3001"),
                    .golden = QStringLiteral("loc1_consolidado.txt")};
    QTest::newRow("format 1, a position that reads as a number")
        << TextCase{.fixture = Fixture::FourPositions, .golden = QStringLiteral("loc1_quatro.txt")};
    QTest::newRow("format 1, sold vehicles up to 1999") << TextCase{
        .condition = 'v', .to = QStringLiteral(" 1999 "), .golden = QStringLiteral("loc1_vazio.txt")};
    QTest::newRow("format 2, active vehicles 1006 to 2001") << TextCase{.format = LocalizacaoFormat::PerTyre,
                                                                        .from = QStringLiteral("1006"),
                                                                        .to = QStringLiteral("2001"),
                                                                        .golden = QStringLiteral("loc2.txt")};
    QTest::newRow("format 2, every condition of every company")
        << TextCase{.format = LocalizacaoFormat::PerTyre,
                    .condition = 't',
                    .consolidate = true,
                    .from = QStringLiteral("1009"),
                    .golden = QStringLiteral("loc2_consolidado.txt")};
    QTest::newRow("format 2, no vehicle") << TextCase{.fixture = Fixture::None,
                                                      .format = LocalizacaoFormat::PerTyre,
                                                      .condition = 's',
                                                      .condensed = true,
                                                      .golden = QStringLiteral("loc2_vazio.txt")};
}

// The work file as the golden file beside this test holds it, shown under
// the form's caption. Its pages start with the normal control line whatever
// the condensed choice, which goes to the printer alone.
void TestLocalizacao::textFiles()
{
    QFETCH(TextCase, c);
    addFixture(db(), c.fixture);
    QVERIFY(m_case.open.open());
    Tpne_loc& f = form();
    testing::enter(f.c_ini, c.from);
    testing::enter(f.c_fin, c.to);
    testing::clickBox(c.format == LocalizacaoFormat::PerVehicle ? f.lay1 : f.lay2);
    testing::clickBox(c.condition == 'a'   ? f.tipo_a
                      : c.condition == 'v' ? f.tipo_v
                      : c.condition == 's' ? f.tipo_s
                                           : f.tipo_t);
    if (c.consolidate)
        testing::clickBox(f.consolidar);
    if (c.condensed)
        testing::clickBox(f.impressao);
    f.tipo_imp->setCurrentIndex(Tpne_loc::textOutput);

    const auto preview = reporttest::clickAndClosePreview(f.visualizar);
    QVERIFY(preview);
    QCOMPARE(preview->caption, QStringLiteral("Emissão da Localização de Pneus por Carro"));
    QCOMPARE(preview->file, QDir(m_case.dir.path()).filePath(QStringLiteral("PNE_TESTE.774")));
    PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, c.golden));
    QCOMPARE(impressao_comprimida, c.condensed);
}

void TestLocalizacao::vehicleLinesKeepEveryTyre_data()
{
    QTest::addColumn<int>("places");
    QTest::addColumn<int>("firstTyre"); // the place of the first tyre, from 1
    QTest::addColumn<int>("tyres");     // at the places from there on
    QTest::addColumn<int>("modelTyres");
    QTest::addColumn<QStringList>("lines");
    const auto entries = [](int from, int to) {
        QString text;
        for (int i = from; i <= to; ++i)
            text += QStringLiteral("00000%1-P%1 | ").arg(i, 2, 10, QLatin1Char('0'));
        return text;
    };
    const QString ten(10, u' ');
    QTest::newRow("places 1 to 10: a line breaks before place 8")
        << 10 << 1 << 10 << 10
        << QStringList{QStringLiteral("V1        ") + entries(1, 7),
                       (ten + entries(8, 10)).leftJustified(114) + QLatin1Char(' ')};
    QTest::newRow("places 2 to 9: six on the first line, two below")
        << 10 << 2 << 8 << 8
        << QStringList{QStringLiteral("V1        ") + entries(2, 7),
                       (ten + entries(8, 9)).leftJustified(114) + QLatin1Char(' ')};
    // Places 8 and 16 break the line where it stands; eight entries would
    // run into the check, so the eighth goes on a line of its own.
    QTest::newRow("places 8 to 23 of 30")
        << 30 << 8 << 16 << 10
        << QStringList{QStringLiteral("V1        "), ten + entries(8, 14), ten + entries(15, 15),
                       ten + entries(16, 22),
                       (ten + entries(23, 23)).leftJustified(114) + QStringLiteral("Excesso")};
    QTest::newRow("places 20 to 30: a break before 24, none after it")
        << 30 << 20 << 11 << 11
        << QStringList{QStringLiteral("V1        ") + entries(20, 23),
                       (ten + entries(24, 30)).leftJustified(114) + QLatin1Char(' ')};
    QTest::newRow("none of 10") << 10 << 1 << 0 << 0
                                << QStringList{QStringLiteral("V1").leftJustified(114) +
                                               QStringLiteral("Faltando")};
}

// A vehicle's text lines in format 1: every tyre at a place of the list is
// written once, in the order of the places, breaking before 8, 16 and 24.
void TestLocalizacao::vehicleLinesKeepEveryTyre()
{
    QFETCH(int, places);
    QFETCH(int, firstTyre);
    QFETCH(int, tyres);
    QFETCH(int, modelTyres);
    QFETCH(QStringList, lines);
    QStringList list;
    for (int i = 1; i <= places; ++i)
        list << QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
    reports::LocalizacaoVehicle v{.code = QStringLiteral("V1"), .modelTyres = modelTyres};
    // Read from the last place back: the lines follow the places.
    for (int i = firstTyre + tyres - 1; i >= firstTyre; --i)
        v.tyres.push_back({QStringLiteral("00000%1").arg(i, 2, 10, QLatin1Char('0')),
                           QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'))});
    QCOMPARE(reports::locationTextLines(v, list), lines);
}

// However many positions the register has, every tyre at one of them is
// written, once, on the line its place comes to.
void TestLocalizacao::noLimitOnThePlaces()
{
    QStringList list;
    reports::LocalizacaoVehicle v{.code = QStringLiteral("12345678"), .modelTyres = 130};
    for (int i = 1; i <= 130; ++i) {
        const QString code = QString::number(i).rightJustified(3, u'0');
        list << code;
        v.tyres.push_back({QStringLiteral("0000") + code, code});
    }
    const QStringList written = reports::locationTextLines(v, list);
    // 1-7, 8-14, 15, 16-22, 23, then seven to a line from 24: 107 places in
    // 16 lines of seven (the last of them with two).
    QCOMPARE(written.size(), 5 + 16);
    QVERIFY(written[0].startsWith(QStringLiteral("12345678  0000001-001 | ")));
    const auto lineOf = [](int place) {
        if (place < 8)
            return 0;
        if (place < 15)
            return 1;
        if (place < 16)
            return 2;
        if (place < 23)
            return 3;
        if (place < 24)
            return 4;
        return 5 + (place - 24) / 7;
    };
    for (int i = 1; i <= 130; ++i) {
        const QString code = QString::number(i).rightJustified(3, u'0');
        const QString entry = QStringLiteral("0000%1-%1 | ").arg(code);
        QCOMPARE(written.join(QString()).count(entry), 1);
        QVERIFY2(written[lineOf(i)].contains(entry), qPrintable(entry));
    }
    for (int i = 1; i < written.size(); ++i) {
        QVERIFY(written[i].startsWith(QString(10, u' ') + QStringLiteral("0000")));
        QVERIFY(written[i].trimmed().size() <= 114 - 10);
    }
    QCOMPARE(written.last(),
             (QString(10, u' ') + QStringLiteral("0000129-129 | 0000130-130 | ")).leftJustified(114) +
                 QLatin1Char(' '));
}

// The counter starts at 6 on the first page and at 5 after each break: 51
// vehicles fill the first page, 52 each next one.
void TestLocalizacao::firstPageHoldsOneLineFewer()
{
    addFixture(db(), Fixture::None);
    for (int i = 1; i <= 104; ++i)
        addVehicle(db(), "001", qPrintable(QStringLiteral("V%1").arg(i, 3, 10, QLatin1Char('0'))), "A",
                   "003");
    QVERIFY(m_case.open.open());
    form().tipo_imp->setCurrentIndex(Tpne_loc::textOutput);
    QVERIFY(reporttest::clickAndClosePreview(form().visualizar));

    const QByteArrayList lines = fileLines(TextReport::workFileName(reports::localizacaoWorkFile));
    QCOMPARE(lines.size(), 3 * 6 + 104 + 3);
    const QByteArray vehicle = "V051" + QByteArray(110, ' ') + "Faltando";
    QCOMPARE(lines[6 + 50], vehicle);
    QCOMPARE(lines[6 + 51], QByteArray("\f"));
    QVERIFY(lines[6 + 52 + 3].endsWith("Pag 0002"));
    QVERIFY(lines[6 + 52 + 6].startsWith("V052 "));
    QVERIFY(lines[6 + 52 + 6 + 51].startsWith("V103 "));
    QCOMPARE(lines[6 + 52 + 6 + 52], QByteArray("\f"));
    QVERIFY(lines[6 + 52 + 6 + 53 + 3].endsWith("Pag 0003"));
    QVERIFY(lines[6 + 52 + 6 + 53 + 6].startsWith("V104 "));
    QCOMPARE(lines.last(), QByteArray("\f"));
}

void TestLocalizacao::pageLayouts_data()
{
    QTest::addColumn<LayoutCase>("c");
    QTest::newRow("format 1, active vehicles of the company")
        << LayoutCase{.golden = QStringLiteral("qr_pos1.txt")};
    QTest::newRow("format 1, a position that reads as a number")
        << LayoutCase{.fixture = Fixture::FourPositions, .golden = QStringLiteral("qr_pos1_quatro.txt")};
    QTest::newRow("format 2, vehicles 1006 to 2001 whatever their condition")
        << LayoutCase{.format = LocalizacaoFormat::PerTyre,
                      .from = QStringLiteral("1006"),
                      .to = QStringLiteral("2001"),
                      .golden = QStringLiteral("qr_pos2.txt"),
                      .margin = 50};
    QTest::newRow("format 2, total km of 1007") << LayoutCase{.format = LocalizacaoFormat::PerTyre,
                                                              .from = QStringLiteral("1007"),
                                                              .to = QStringLiteral("1007"),
                                                              .totalKm = true,
                                                              .golden = QStringLiteral("qr_pos2_km.txt"),
                                                              .margin = 50};
    QTest::newRow("format 2, no vehicle") << LayoutCase{.fixture = Fixture::None,
                                                        .format = LocalizacaoFormat::PerTyre,
                                                        .golden = QStringLiteral("qr_pos2_vazio.txt"),
                                                        .margin = 50};
}

// The laid-out pages as the dump beside this test holds them, every text
// clear of the others.
void TestLocalizacao::pageLayouts()
{
    QFETCH(LayoutCase, c);
    addFixture(db(), c.fixture);
    reports::LocalizacaoParameters p;
    p.company = QStringLiteral("001");
    p.vehicle = {c.from, c.to};
    p.format = c.format;
    p.totalKm = c.totalKm;
    bands::Document document;
    if (c.format == LocalizacaoFormat::PerVehicle) {
        Tqr_pos1 qr_pos1(db(), p);
        bands::Layout pages(qr_pos1.Relat);
        pages.layOutAll();
        document = pages.document();
    } else {
        Tqr_pos2 qr_pos2(db(), p);
        bands::Layout pages(qr_pos2.Relat);
        pages.layOutAll();
        document = pages.document();
    }
    for (int page = 0; page < int(document.pages.size()); ++page) {
        const QStringList overlaps = reporttest::pageOverlaps(document, page, c.margin);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u'\n')));
    }
    PNEUS_COMPARE_GOLDEN_DUMP(bands::dumpDocument(document),
                              testing::goldenPath(PNEUS_TEST_SOURCE_DIR, c.golden));
}

// However many positions the tyres occupy, each tyre stands under its
// position's code: twelve columns to a band, a vehicle going on in a band of
// its own for each further twelve in which it has a tyre.
void TestLocalizacao::everyTyreHasAColumn()
{
    addFixture(db(), Fixture::None);
    addVehicle(db(), "001", "A1", "A", "001");
    addVehicle(db(), "001", "B1", "A", "001");
    QStringList numbers;
    for (int i = 1; i <= 30; ++i) {
        const QString number = QStringLiteral("00001%1").arg(i, 2, 10, QLatin1Char('0'));
        mount(db(), qPrintable(number), "A1",
              qPrintable(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'))));
        numbers << number;
    }
    // B1 has tyres in the first and the third band only.
    mount(db(), "0000201", "B1", "P01");
    mount(db(), "0000230", "B1", "P30");
    numbers << QStringLiteral("0000201") << QStringLiteral("0000230");

    reports::LocalizacaoParameters p;
    p.company = QStringLiteral("001");
    Tqr_pos1 qr_pos1(db(), p);
    bands::Layout pages(qr_pos1.Relat);
    pages.layOutAll();
    const bands::Document& document = pages.document();
    QCOMPARE(document.pages.size(), size_t(1));
    const bands::Page& page = document.pages[0];
    // Each text with the left edge and the top of its item.
    std::vector<std::tuple<QString, int, int>> texts;
    for (const bands::Item& item : page.items) {
        if (item.kind == bands::ItemKind::Text)
            texts.emplace_back(page.textOf(item).toString(), item.x, item.y);
    }
    const auto where = [&](const QString& text) {
        std::vector<std::pair<int, int>> found;
        for (const auto& [t, x, y] : texts) {
            if (t == text)
                found.emplace_back(x, y);
        }
        return found;
    };
    for (int i = 0; i < numbers.size(); ++i) {
        const QString& number = numbers[i];
        const auto at = where(number);
        QVERIFY2(at.size() == 1, qPrintable(number));
        // Its position's code stands over it: in the page header for the
        // first twelve, in the line of headings of its own band for the others.
        const int position = i < 30 ? i + 1 : (i == 30 ? 1 : 30);
        const QString code = QStringLiteral("P%1").arg(position, 2, 10, QLatin1Char('0'));
        const auto headings = where(code);
        const int headingY =
            position <= 12 ? where(QStringLiteral("CHASSI")).at(0).second : at[0].second - 45;
        QVERIFY2(std::count(headings.begin(), headings.end(), std::make_pair(at[0].first, headingY)) == 1,
                 qPrintable(number + QStringLiteral(" under ") + code));
    }
    // A1 takes three bands, B1 two: its second band is the third of twelve.
    QCOMPARE(where(QStringLiteral("A1")).size(), size_t(3));
    QCOMPARE(where(QStringLiteral("B1")).size(), size_t(2));
    QCOMPARE(where(QStringLiteral("P13")).size(), size_t(1)); // over A1's second band only
    QCOMPARE(where(QStringLiteral("P25")).size(), size_t(2)); // over the third band of each
    const QStringList overlaps = reporttest::pageOverlaps(document, 0);
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u'\n')));
}

void TestLocalizacao::design()
{
    QVERIFY(m_case.open.open());
    Tpne_loc& f = form();
    QCOMPARE(f.objectName(), QStringLiteral("pne_loc"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Emissão da Localização de Pneus por Carro"));
    QVERIFY(f.todas_as_empresas);
    QVERIFY(f.consolidar->isEnabled() && !f.consolidar->isChecked());
    QVERIFY(f.impressao->isEnabled() && !f.impressao->isChecked());
    QCOMPARE(f.tipo_imp->currentIndex(), int(Tpne_loc::pageLayoutOutput));
    QVERIFY(f.lay1->isChecked() && f.tipo_a->isChecked() && f.km2->isChecked());
    QCOMPARE(f.condicao->title(), QStringLiteral(" Condição do Veículo "));
    QCOMPARE(f.apres->title(), QStringLiteral(" Apresentar no Relatório "));
    QVERIFY(f.apres->isHidden());
    QCOMPARE(QApplication::focusWidget(), f.c_ini);
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));

    // The km column is chosen for format 2 only.
    testing::clickBox(f.lay2);
    QVERIFY(f.apres->isVisible());
    testing::clickBox(f.lay1);
    QVERIFY(f.apres->isHidden());

    // A bound loses its blanks and gets no zeros; Enter goes on to the next
    // field, and activation empties both.
    QCOMPARE(f.c_ini->maxLength(), 8);
    f.c_ini->setFocus();
    testing::enter(f.c_ini, QStringLiteral(" 12 "));
    QCOMPARE(f.c_ini->text(), QStringLiteral("12"));
    QCOMPARE(QApplication::focusWidget(), f.c_fin);
    testing::enter(f.c_fin, QStringLiteral("AB 1"));
    QCOMPARE(f.c_fin->text(), QStringLiteral("AB 1"));
    QCOMPARE(QApplication::focusWidget(), f.lay1);
    f.reactivate();
    QCOMPARE(f.c_ini->text(), QString());
    QCOMPARE(f.c_fin->text(), QString());
    QCOMPARE(QApplication::focusWidget(), f.c_ini);
}

void TestLocalizacao::printsTheChosenLayout_data()
{
    QTest::addColumn<bool>("perTyre");  // lay2, else lay1
    QTest::addColumn<bool>("totalKm");  // km1, else km2
    QTest::addColumn<QString>("paper"); // as pdfinfo gives it
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("notShown");
    QTest::newRow("format 1, landscape")
        << false << false << "842 x 595 pts (A4)"
        << QStringList{"CRÍTICA", "1007", "0000701", "XX", "0000702"} << "1006";
    QTest::newRow("format 2, life km") << true << false << "595 x 842 pts (A4)"
                                       << QStringList{"RODAGEM", "0000702", "1,000,000.0"} << "2,000,000.0";
    QTest::newRow("format 2, total km") << true << true << "595 x 842 pts (A4)"
                                        << QStringList{"KM TOTAL", "0000702", "2,000,000.0"} << "1,000,000.0";
}

// "&Imprimir" prints the layout of the format chosen on the form, with the km
// column it chose, through the print dialog.
void TestLocalizacao::printsTheChosenLayout()
{
    QFETCH(bool, perTyre);
    QFETCH(bool, totalKm);
    QFETCH(QString, paper);
    QFETCH(QStringList, shown);
    QFETCH(QString, notShown);
    addFixture(db(), Fixture::Fleet);
    const QString pdf = m_case.dir.filePath(QStringLiteral("impresso.pdf"));
    QFile::remove(pdf);
    reporttest::PrintToPdf printer(pdf);
    QVERIFY(m_case.open.open());
    Tpne_loc& f = form();
    testing::enter(f.c_ini, QStringLiteral("1007"));
    testing::enter(f.c_fin, QStringLiteral("1007"));
    testing::clickBox(perTyre ? f.lay2 : f.lay1);
    if (perTyre)
        testing::clickBox(totalKm ? f.km1 : f.km2);
    QTest::mouseClick(f.Imprimir, Qt::LeftButton);
    QCOMPARE(printer.asked, 1);
    QCOMPARE(printer.job, QStringLiteral("Emissão da Localização de Pneus por Carro"));
    QCOMPARE(outputtest::pdfPageSize(pdf), paper);
    const QStringList pages = outputtest::pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    for (const QString& text : shown)
        QVERIFY2(pages[0].contains(text), qPrintable(text + QStringLiteral(" in ") + pages[0]));
    QVERIFY2(!pages[0].contains(notShown), qPrintable(notShown));
}

// The vehicle statement runs before the work file is made: when the server
// refuses it, the error box ends the run and no file is left.
void TestLocalizacao::refusedStatementLeavesNoWorkFile()
{
    addFixture(db(), Fixture::Fleet);
    const QString file = TextReport::workFileName(reports::localizacaoWorkFile);
    QFile::remove(file);
    db().exec(QStringLiteral("ALTER TABLE MANCARRO RENAME TO MANCARRO_FORA"));
    QVERIFY(m_case.open.open());
    m_case.open.dialogs->expectStart(ui::DialogKind::Error, QString());
    form().tipo_imp->setCurrentIndex(Tpne_loc::textOutput);
    const auto preview = reporttest::clickAndClosePreview(form().visualizar);
    db().exec(QStringLiteral("ALTER TABLE MANCARRO_FORA RENAME TO MANCARRO"));
    QVERIFY(m_case.open.dialogs->allShown());
    QVERIFY(!preview);
    QVERIFY(!QFile::exists(file));
}

QTEST_MAIN(TestLocalizacao)
#include "tst_localizacao.moc"
