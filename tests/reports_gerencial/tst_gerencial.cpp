/*
 * Checks the "Relatórios Gerenciais" reports at three levels: the groups computed from the
 * database, the laid-out pages compared with golden files, and the form that picks a report and a
 * month. The groups and page tests call the report code directly with parameters built by
 * february(), while the form tests type keys and click buttons. The slots share m_case, which
 * gives access to the database and the open form: init begins it and inserts the returns of
 * addMonth, and cleanup ends it. The expected figures in groups_data are derived from those
 * returns, so a change to addMonth has to be carried into that table and into the golden files.
 */
#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "main/Forms.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Layout.h"
#include "platform/bands/PreviewWindow.h"
#include "platform/ui/MaskEdit.h"
#include "reports/gerencial/Pne_gerencial.h"
#include "reports/gerencial/Qr1_compara_banda.h"
#include "reports/gerencial/Qr1_compara_marca_medida.h"
#include "reports/gerencial/Qr1_custo.h"
#include "reports/gerencial/Qr1_media_alisamento.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/PageChecks.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using reports::GerencialReport;

// One block of a group: the retreads counted, their kilometres and cost.
struct Figures
{
    // Zero defaults let a row of groups_data leave out a block, or write {}, to say that no
    // retread was counted in it.
    int count = 0;
    double km = 0;
    double cost = 0;
};
// A group as the rows give it: the names it is printed by and its three blocks.
struct ExpectedGroup
{
    // Left empty where the report does not group by it or, for the retreader, where the code has
    // no entry in ESTFORNE.
    QString retreaderName;
    QString brand;
    QString size;
    QString rubber;
    Figures first;
    Figures second;
    // No row of groups_data fills this block, so it is expected to be zero throughout: the one
    // third retread that company 001 has near the month, A3, falls on 1 March.
    Figures third;
};
using ExpectedGroups = QList<ExpectedGroup>;
// QTest::addColumn and QFETCH carry values as meta types, so both the list and the report enum
// have to be declared before the data functions use them.
Q_DECLARE_METATYPE(ExpectedGroups)
Q_DECLARE_METATYPE(GerencialReport)

namespace {

// Expected figures are written as plain doubles and pass through the same fixed-point type as the
// computed ones, so both sides are rounded and printed alike.
db::Fixed fixed(double value)
{
    return db::Fixed::fromDouble(value);
}

// Defaults describe the common case, a return accepted ("N") for company 001; "S" marks a refused
// one. The company comes last, so a call that sets it must spell out refused too.
void addReturn(db::Database& db, const char* tyre, const QDate& day, const char* document,
               const char* retreader, double lifeKm, double value, const char* type,
               const char* refused = "N", const char* company = "001")
{
    // Designated initializers must follow the declaration order of the fields, so a line cannot be
    // moved here on its own.
    testing::addRetreadReturn(db, {.company = QLatin1String(company),
                                   .date = day,
                                   .document = QLatin1String(document),
                                   .tyre = QLatin1String(tyre),
                                   .retreader = QLatin1String(retreader),
                                   .type = QLatin1String(type),
                                   .value = testing::fixed(value),
                                   .lifeKm = testing::fixed(lifeKm),
                                   .refused = QLatin1String(refused)});
}

// The price is what the expected costs start from: a counted retread costs the tyre's price plus
// the value of that return.
void addTyre(db::Database& db, const char* number, const char* brand, const char* size, const char* rubber,
             double price)
{
    testing::addTyre(db, {.number = QLatin1String(number),
                          .brand = QLatin1String(brand),
                          .rubberType = QLatin1String(rubber),
                          .price = fixed(price),
                          .size = QLatin1String(size)});
}

// The registers with their longest names, three retreaders (R-0003 not
// registered) and the returns of February 2024 and around it.
void addMonth(db::Database& db)
{
    // Columns and values are paired by position, so the two lists given to a call must have the
    // same length and order.
    const auto row = [&](const char* table, const QStringList& columns, const QStringList& values) {
        reporttest::insert(db, QLatin1String(table), columns, values);
    };
    const QStringList brand{QStringLiteral("M_CO"), QStringLiteral("M_FA")};
    row("PNEMARCA", brand, {QStringLiteral("001"), QStringLiteral("PNEUMATICOS DO NORTE")});
    row("PNEMARCA", brand, {QStringLiteral("002"), QStringLiteral("RODA FORTE")});
    const QStringList size{QStringLiteral("ME_COD"), QStringLiteral("ME_DES")};
    row("PNEMEDID", size, {QStringLiteral("01"), QStringLiteral("295/80R22.5 RADIAL X")});
    // The codes run against the names: 01 is the 295 size and 02 the 275 one. The expected groups
    // follow the codes, so sorting by name would show up as a failure.
    row("PNEMEDID", size, {QStringLiteral("02"), QStringLiteral("275/80R22.5")});
    const QStringList type{QStringLiteral("D_CO"), QStringLiteral("D_DE")};
    row("PNETIPO", type, {QStringLiteral("01"), QStringLiteral("LISO")});
    // The same holds for the types: LISO (01) is expected before BORRACHUDO (05), although its
    // name sorts after it.
    row("PNETIPO", type, {QStringLiteral("05"), QStringLiteral("BORRACHUDO TRACAO PRE-MOLDADAS")});
    const QStringList supplier{QStringLiteral("F_CO"), QStringLiteral("F_NO")};
    row("ESTFORNE", supplier, {QStringLiteral("R-0001"), QStringLiteral("RECAPAGEM BOA VIAGEM")});
    row("ESTFORNE", supplier,
        {QStringLiteral("R-0002"), QStringLiteral("RECAUCHUTADORA SANTA LUZIA DO NORTE LTDA")});

    // First and second retread in the month, on its first day and later;
    // the third after it.
    addTyre(db, "0000001", "001", "01", "05", 1000);
    // Gives 60000 km and 1000 + 300 = 1300 to the first block. The date also checks that the
    // month's first day is included.
    addReturn(db, "0000001", {2024, 2, 1}, "A1", "R-0001", 60000, 300, "05");
    // Gives 40000 km and 1000 + 250 = 1250 to the second block: the tyre's price is added again,
    // but the first retread's 300 is not.
    addReturn(db, "0000001", {2024, 2, 20}, "A2", "R-0001", 40000, 250, "05");
    addReturn(db, "0000001", {2024, 3, 1}, "A3", "R-0001", 30000, 200, "05");
    // First retread in January: the one in the month is its second.
    addTyre(db, "0000002", "001", "01", "05", 800);
    addReturn(db, "0000002", {2024, 1, 10}, "B1", "R-0001", 50000, 200, "05");
    // The return has type 01 while the tyre is registered with 05. The expected groups list it
    // under the tyre's type, BORRACHUDO, with 30000 km and 800 + 220 = 1020 in the second block,
    // though its first retread was done by another retreader.
    addReturn(db, "0000002", {2024, 2, 12}, "B2", "R-0002", 30000, 220, "01");
    // Its fourth retread: counted nowhere.
    addTyre(db, "0000003", "002", "02", "01", 900);
    addReturn(db, "0000003", {2021, 5, 1}, "C1", "R-0001", 70000, 150, "01");
    addReturn(db, "0000003", {2022, 5, 1}, "C2", "R-0001", 60000, 150, "01");
    addReturn(db, "0000003", {2023, 5, 1}, "C3", "R-0001", 50000, 150, "01");
    // The three earlier returns put this one past the three blocks. It still creates a group, RODA
    // FORTE with 275/80R22.5, whose figures stay at zero.
    addReturn(db, "0000003", {2024, 2, 15}, "C4", "R-0001", 20000, 100, "01");
    // Refused, then accepted as its first retread.
    addTyre(db, "0000004", "002", "01", "01", 700);
    // The kilometres differ from those of the accepted return, 44000 against 45000, so counting
    // the wrong one changes the expected figures.
    addReturn(db, "0000004", {2024, 2, 8}, "D1", "R-0002", 44000, 0, "01", "S");
    addReturn(db, "0000004", {2024, 2, 9}, "D2", "R-0002", 45000, 280, "01");
    // Only a refused return.
    addTyre(db, "0000005", "002", "02", "05", 600);
    // A refused return is still a return of the month, so its group is listed, with zero in its
    // blocks.
    addReturn(db, "0000005", {2024, 2, 14}, "E1", "R-0001", 10000, 0, "05", "S");
    // Retreaded for another company first: under this one its first retread
    // is on the month's last day, by a retreader not registered.
    addTyre(db, "0000006", "001", "01", "05", 1100);
    // If company 002's return were counted, F2 would become the second retread and its 55000 km
    // would move to the second block.
    addReturn(db, "0000006", {2024, 2, 3}, "F1", "R-0001", 35000, 190, "05", "N", "002");
    // Gives 55000 km and 1100 + 310 = 1410 to the first block. R-0003 has no name to print, so the
    // comparison by rubber type expects a group with an empty retreader, placed last.
    addReturn(db, "0000006", {2024, 2, 29}, "F2", "R-0003", 55000, 310, "05");
    // Returns the day before the month and the day after it.
    addTyre(db, "0000007", "001", "02", "01", 500);
    // This tyre alone pairs brand 001 with size 02. No expected group has that pair, so a period
    // one day too wide at either end adds a group and fails the count.
    addReturn(db, "0000007", {2024, 1, 31}, "G1", "R-0001", 80000, 100, "01");
    addReturn(db, "0000007", {2024, 3, 1}, "G2", "R-0001", 70000, 100, "01");
}

// Builds the parameters for company 001 in any month of 2024, with February as the default. The
// page tests pass 4 for April, a month in which addMonth inserts no return.
reports::GerencialParameters february(GerencialReport report, int month = 2)
{
    return {QStringLiteral("001"), report, {month, 2024}};
}

// The pages of the chosen layout, after checking that no text runs into another.
QString dumpOf(db::Database& db, const reports::GerencialParameters& parameters)
{
    // The optionals stand outside the switch so that the report whose Relat the layout was built
    // from still exists when the pages are laid out and dumped below. A single one is filled in a
    // call.
    std::unique_ptr<bands::Layout> layout;
    std::optional<Tqr1_media_alisamento> media;
    std::optional<Tqr1_compara_banda> banda;
    std::optional<Tqr1_compara_marca_medida> marca;
    std::optional<Tqr1_custo> custo;
    switch (parameters.report) {
    case GerencialReport::MediaAlisamento:
        layout = std::make_unique<bands::Layout>(media.emplace(db, parameters).Relat);
        break;
    case GerencialReport::ComparaBanda:
        layout = std::make_unique<bands::Layout>(banda.emplace(db, parameters).Relat);
        break;
    case GerencialReport::ComparaMarcaMedida:
        layout = std::make_unique<bands::Layout>(marca.emplace(db, parameters).Relat);
        break;
    case GerencialReport::Custo:
        layout = std::make_unique<bands::Layout>(custo.emplace(db, parameters).Relat);
        break;
    }
    // The pages have to be laid out before the loop can look for overlaps in them.
    layout->layOutAll();
    for (int page = 0; page < int(layout->document().pages.size()); ++page) {
        // Overlaps are returned in place of the dump, so the golden comparison fails and shows the
        // colliding texts instead of a page difference.
        const QStringList overlaps = reporttest::pageOverlaps(layout->document(), page);
        if (!overlaps.isEmpty())
            return overlaps.join(u'\n');
    }
    return bands::dumpDocument(layout->document());
}

// Figures are compared as "count km cost" text, so a mismatch shows the three values together.
// Both overloads use the same pattern and Fixed::toString, and must be changed together.
QString figuresText(const reports::GerencialFigures& f)
{
    return QStringLiteral("%1 %2 %3").arg(f.count).arg(f.km.toString(), f.cost.toString());
}
QString figuresText(const Figures& f)
{
    return QStringLiteral("%1 %2 %3").arg(f.count).arg(fixed(f.km).toString(), fixed(f.cost).toString());
}

} // namespace

// The form with the snapshot its run takes.
class GerencialForm : public Tpne_gerencial
{
public:
    using Tpne_gerencial::parameters;
    using Tpne_gerencial::Tpne_gerencial;
};

// Qt Test runs the private slots by name and feeds each test from the slot with the same name plus
// _data. The init and cleanup slots surround each data row, not just each test function.
class TestGerencial : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void month_data();
    void month();
    void groups_data();
    void groups();
    void pageLayouts_data();
    void pageLayouts();
    void design();
    void correctedMonthRunsAtTheFirstClick();
    void fromTheMenu();

private:
    // Usable between begin and end of m_case, that is, inside a test or in init once begin has
    // succeeded.
    db::Database& db() { return m_case.tdb.db(); }
    // Dereferences the form pointer, so a test has to call m_case.open.open() first. The groups
    // and page tests never open the form and must not use this.
    GerencialForm& form() { return *m_case.open.form; }

    reporttest::ReportCase<GerencialForm> m_case;
};

void TestGerencial::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestGerencial::cleanupTestCase()
{
    m_case.stop();
}

void TestGerencial::init()
{
    // Has to come before addMonth, which writes to the database of the case. If it fails, QVERIFY
    // leaves init and nothing is inserted.
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA S/A")));
    addMonth(db());
}

void TestGerencial::cleanup()
{
    // The result is checked so that a case that does not end properly fails the row that caused
    // it, not a later one.
    QVERIFY(m_case.end());
}

void TestGerencial::month_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("message"); // none when empty
    QTest::addColumn<QString>("field");   // what per holds afterwards
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QString>("reference");
    // The text of an empty field under the mask 99/9999: two blanks, the slash and four blanks.
    const QString empty = QStringLiteral("  /    ");
    const QString noMonth = QStringLiteral("Mês de Competência não existe");
    const QString wrongYear = QStringLiteral("Indique o ano de Competência corretamente");
    // Leap and common February, December and a 30-day month check the last day of the period;
    // December also checks that the period stays within its year.
    QTest::newRow("leap February") << "022024"
                                   << ""
                                   << "02/2024" << true << QDate(2024, 2, 1) << QDate(2024, 2, 29)
                                   << "FEVEREIRO/2024";
    QTest::newRow("February") << "022023"
                              << ""
                              << "02/2023" << true << QDate(2023, 2, 1) << QDate(2023, 2, 28)
                              << "FEVEREIRO/2023";
    QTest::newRow("December") << "122023"
                              << ""
                              << "12/2023" << true << QDate(2023, 12, 1) << QDate(2023, 12, 31)
                              << "DEZEMBRO/2023";
    QTest::newRow("April") << "042024"
                           << ""
                           << "04/2024" << true << QDate(2024, 4, 1) << QDate(2024, 4, 30) << "ABRIL/2024";
    QTest::newRow("March, no cedilla")
        << "032024"
        << ""
        << "03/2024" << true << QDate(2024, 3, 1) << QDate(2024, 3, 31) << "MARCO/2024";
    // Leaving the year out altogether is accepted and the field is completed to 05/2024, unlike a
    // year typed in part, as in the row "two-digit year".
    QTest::newRow("no year: this year")
        << "05"
        << ""
        << "05/2024" << true << QDate(2024, 5, 1) << QDate(2024, 5, 31) << "MAIO/2024";
    // Rejected rows carry null dates and an empty reference as fillers; the test does not compare
    // them, because the form then gives no parameters.
    QTest::newRow("month 13") << "132024" << noMonth << empty << false << QDate() << QDate() << "";
    QTest::newRow("month 00") << "002024" << noMonth << empty << false << QDate() << QDate() << "";
    QTest::newRow("two-digit year") << "0524" << wrongYear << empty << false << QDate() << QDate() << "";
    QTest::newRow("year 0000") << "010000" << wrongYear << empty << false << QDate() << QDate() << "";
    // An empty field is no error: no message is expected, yet the buttons are disabled and there
    // is nothing to run.
    QTest::newRow("nothing typed") << ""
                                   << "" << empty << false << QDate() << QDate() << "";
}

// Leaving per after a valid month was accepted: the buttons follow the new
// text, and the run takes the period of the month it holds.
void TestGerencial::month()
{
    QFETCH(QString, keys);
    QFETCH(QString, message);
    QFETCH(QString, field);
    QFETCH(bool, enabled);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QString, reference);
    QVERIFY(m_case.open.open());
    GerencialForm& f = form();
    // Starting from a valid month enables the buttons, so the rejected rows prove that they are
    // switched off again and were not merely never on.
    testing::enter(f.per, QStringLiteral("012024"));
    QVERIFY(f.visualizar->isEnabled() && f.Imprimir->isEnabled());
    // The message has to be announced before the keys are typed, since it appears while the field
    // is being left.
    if (!message.isEmpty())
        m_case.open.dialogs->expect(ui::DialogKind::Message, message);
    testing::clearAndEnter(f.per, keys);
    QVERIFY(m_case.open.dialogs->allShown());
    QCOMPARE(f.per->text(), field);
    QCOMPARE(f.visualizar->isEnabled(), enabled);
    QCOMPARE(f.Imprimir->isEnabled(), enabled);
    // After a message the focus must be back in the field for correction. The row with nothing
    // typed shows no message, so its focus is not checked.
    if (!message.isEmpty())
        QCOMPARE(QApplication::focusWidget(), f.per);
    const std::optional<reports::GerencialParameters> p = f.parameters();
    // The form hands out parameters exactly when its buttons are enabled; without them the period
    // checks are skipped.
    QCOMPARE(p.has_value(), enabled);
    if (p) {
        QCOMPARE(p->month.first(), first);
        QCOMPARE(p->month.last(), last);
        QCOMPARE(p->month.reference(), reference);
        QCOMPARE(p->company, QStringLiteral("001"));
    }
}

void TestGerencial::groups_data()
{
    // Three of the four reports are listed; the cost report is covered by the page tests and the
    // menu test.
    QTest::addColumn<GerencialReport>("report");
    QTest::addColumn<ExpectedGroups>("expected");
    // Worked example for the first group of "new tyres": first block 60000 + 55000 = 115000 km and
    // 1300 + 1410 = 2710, from tyres 0000001 and 0000006; second block 40000 + 30000 = 70000 km
    // and 1250 + 1020 = 2270, from 0000001 and 0000002.
    const QString north = QStringLiteral("PNEUMATICOS DO NORTE");
    const QString strong = QStringLiteral("RODA FORTE");
    const QString radial = QStringLiteral("295/80R22.5 RADIAL X");
    const QString other = QStringLiteral("275/80R22.5");
    const QString smooth = QStringLiteral("LISO");
    const QString lugged = QStringLiteral("BORRACHUDO TRACAO PRE-MOLDADAS");
    const QString boa = QStringLiteral("RECAPAGEM BOA VIAGEM");
    const QString luzia = QStringLiteral("RECAUCHUTADORA SANTA LUZIA DO NORTE LTDA");
    // 0000001 and 0000006 had their first retread in the month: their km as
    // new and their price with the retread's value; 0000004's refused return
    // does not make its accepted one its second.
    QTest::newRow("new tyres") << GerencialReport::MediaAlisamento
                               << ExpectedGroups{
                                      {{}, north, radial, lugged, {2, 115000, 2710}, {2, 70000, 2270}},
                                      {{}, strong, radial, smooth, {1, 45000, 980}},
                                      {{}, strong, other, smooth}, // a fourth retread
                                      {{}, strong, other, lugged}, // refused only
                                  };
    // Each retreader shows its own returns of one size and rubber type.
    QTest::newRow("by rubber type") << GerencialReport::ComparaBanda
                                    << ExpectedGroups{
                                           {boa, {}, radial, lugged, {1, 60000, 1300}, {1, 40000, 1250}},
                                           {boa, {}, other, smooth},
                                           {boa, {}, other, lugged},
                                           {luzia, {}, radial, smooth, {1, 45000, 980}},
                                           {luzia, {}, radial, lugged, {}, {1, 30000, 1020}},
                                           {{}, {}, radial, lugged, {1, 55000, 1410}},
                                       };
    // Without the rubber type in the key, the two empty RODA FORTE groups of size 275/80R22.5, one
    // LISO and one BORRACHUDO, merge into one, leaving three groups instead of four.
    QTest::newRow("by brand and size") << GerencialReport::ComparaMarcaMedida
                                       << ExpectedGroups{
                                              {{}, north, radial, {}, {2, 115000, 2710}, {2, 70000, 2270}},
                                              {{}, strong, radial, {}, {1, 45000, 980}},
                                              {{}, strong, other, {}},
                                          };
}

// The groups of the month's returns and the retreads counted in each block.
void TestGerencial::groups()
{
    QFETCH(GerencialReport, report);
    QFETCH(ExpectedGroups, expected);
    const std::vector<reports::GerencialGroup> groups = reports::gerencialGroups(db(), february(report));
    // Stops the test on a different count, so the loop below cannot index past the end of groups.
    QCOMPARE(int(groups.size()), int(expected.size()));
    for (int i = 0; i < expected.size(); ++i) {
        const reports::GerencialGroup& g = groups[size_t(i)];
        const ExpectedGroup& e = expected[i];
        // Numbers groups from 1, in the order of the rows in groups_data.
        const QString where = QStringLiteral("group %1").arg(i + 1);
        QVERIFY2(g.retreaderName == e.retreaderName, qPrintable(where + ": " + g.retreaderName));
        QVERIFY2(g.brand == e.brand, qPrintable(where + ": " + g.brand));
        QVERIFY2(g.size == e.size, qPrintable(where + ": " + g.size));
        QVERIFY2(g.rubber == e.rubber, qPrintable(where + ": " + g.rubber));
        // Holds three blocks in retread order, so gerencialRetreads must not exceed three without
        // a new block here and in ExpectedGroup.
        const Figures blocks[] = {e.first, e.second, e.third};
        for (int k = 0; k < reports::gerencialRetreads; ++k)
            QCOMPARE(figuresText(g.retreads[size_t(k)]), figuresText(blocks[k]));
    }
}

void TestGerencial::pageLayouts_data()
{
    QTest::addColumn<GerencialReport>("report");
    QTest::addColumn<int>("month");
    // Base name of the expected dump; the test adds the .txt ending.
    QTest::addColumn<QString>("golden");
    QTest::newRow("new tyres") << GerencialReport::MediaAlisamento << 2 << "media_alisamento";
    QTest::newRow("by rubber type") << GerencialReport::ComparaBanda << 2 << "compara_banda";
    QTest::newRow("by brand and size") << GerencialReport::ComparaMarcaMedida << 2 << "compara_marca_medida";
    QTest::newRow("cost per vehicle") << GerencialReport::Custo << 2 << "custo";
    // April has no returns, so these two rows fix what the reports print for an empty month.
    QTest::newRow("a month without returns") << GerencialReport::ComparaBanda << 4 << "compara_banda_vazio";
    QTest::newRow("cost, no returns") << GerencialReport::Custo << 4 << "custo_vazio";
}

void TestGerencial::pageLayouts()
{
    QFETCH(GerencialReport, report);
    QFETCH(int, month);
    QFETCH(QString, golden);
    PNEUS_COMPARE_GOLDEN_DUMP(dumpOf(db(), february(report, month)),
                              testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden + ".txt"));
}

void TestGerencial::design()
{
    QVERIFY(m_case.open.open());
    GerencialForm& f = form();
    QCOMPARE(f.objectName(), QStringLiteral("pne_gerencial"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Relatórios Gerenciais"));
    QCOMPARE(f.tipo_imp->currentText(), QStringLiteral("Impressão Gráfica"));
    QVERIFY(!f.tipo_imp->isEnabled());
    QVERIFY(!f.impressao->isEnabled() && !f.consolidar->isEnabled());
    QVERIFY(!f.visualizar->isEnabled() && !f.Imprimir->isEnabled());
    // Checked before the next line reads through the pointer.
    QVERIFY(f.todas_as_empresas);
    QCOMPARE(f.todas_as_empresas->currentText(), QStringLiteral("001 EMPRESA DE TESTE LTDA"));
    QCOMPARE(f.per->editMask(), QStringLiteral("99/9999"));
    QCOMPARE(f.per->text(), QStringLiteral("  /    "));
    QVERIFY(f.r1->isChecked());
    for (QRadioButton* b : {f.r1, f.r2, f.r3, f.r4})
        QVERIFY(b->isEnabled());
    for (QRadioButton* b : {f.RadioButton1, f.RadioButton2, f.RadioButton3, f.RadioButton4, f.RadioButton5})
        QVERIFY(!b->isEnabled());
    QCOMPARE(f.r3->text(), QStringLiteral("Comparativo de Pneus Recauchutados por Marca e Medida"));
    QCOMPARE(f.RadioButton5->text(), QStringLiteral("Pneus Sucateados"));
    QCOMPARE(QApplication::focusWidget(), f.per);
    // The faults are joined into the failure message, so a failing run names them.
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));

    // The chosen report and the month go into the run; activation keeps both.
    testing::enter(f.per, QStringLiteral("022024"));
    testing::clickBox(f.r3);
    // Activating the form again must not reset the choice or the month, so the parameters are read
    // after it.
    f.reactivate();
    const std::optional<reports::GerencialParameters> p = f.parameters();
    QVERIFY(p);
    QCOMPARE(int(p->report), int(GerencialReport::ComparaMarcaMedida));
    QCOMPARE(f.per->text(), QStringLiteral("02/2024"));
    QVERIFY(f.visualizar->isEnabled());
}

// A month corrected and "&Visualizar" clicked at once: the exit runs, the
// buttons stay enabled and the click runs the report of the new month.
void TestGerencial::correctedMonthRunsAtTheFirstClick()
{
    QVERIFY(m_case.open.open());
    GerencialForm& f = form();
    testing::enter(f.per, QStringLiteral("012024"));
    // Going back and selecting the text lets the new keys replace January. They are sent with
    // keyClicks and not with enter, so the field is left by the click itself, which is the order
    // under test.
    f.per->setFocus();
    f.per->selectAll();
    QTest::keyClicks(f.per, QStringLiteral("022024"));
    QString caption;
    // The press takes the focus from the field and starts its exit check. A button disabled during
    // that check would not take the click, and no preview would open.
    const bool ran = reporttest::clickAndReadLayoutPreview(
        f.visualizar, [&](bands::PreviewWindow& w) { caption = w.windowTitle(); });
    QVERIFY(ran);
    QCOMPARE(caption, QStringLiteral("Relatórios Gerenciais"));
    QCOMPARE(f.per->text(), QStringLiteral("02/2024"));
    QVERIFY(f.visualizar->isEnabled() && f.Imprimir->isEnabled());
    const std::optional<reports::GerencialParameters> p = f.parameters();
    QVERIFY(p);
    // Shows that the period comes from the corrected month, not from the January accepted earlier.
    QCOMPARE(p->month.first(), QDate(2024, 2, 1));
}

// "Relatórios Gerenciais" opens the form; each report previews from it under
// the form's caption, and prints.
void TestGerencial::fromTheMenu()
{
    // No dialog is announced here: the whole path from menu to print is expected to need none.
    testing::ScriptedDialogs dialogs;
    QStringList pages;
    QString caption;
    int printed = 0;
    const QString pdf = QDir(m_case.dir.path()).filePath(QStringLiteral("gerencial.pdf"));
    const bool variableSet = reporttest::runFromMenu<Tpne_gerencial>(
        QStringLiteral("RelatriosGerenciais1"), pne_gerencial, [&](Tpne_gerencial& f) {
            testing::enter(f.per, QStringLiteral("022024"));
            for (QRadioButton* r : {f.r1, f.r2, f.r3, f.r4}) {
                testing::clickBox(r);
                // The title and page label are copied inside the callback, while the preview
                // window is there to be read. The title is overwritten by each report, whereas the
                // labels are collected.
                reporttest::clickAndReadLayoutPreview(f.visualizar, [&](bands::PreviewWindow& w) {
                    caption = w.windowTitle();
                    pages << w.pageNumber->text();
                });
            }
            // Must exist before the click, so that the print request goes to the PDF file. The
            // print uses r4, the last report chosen, and the count is copied out before the object
            // goes out of scope.
            reporttest::PrintToPdf printer(pdf);
            QTest::mouseClick(f.Imprimir, Qt::LeftButton);
            printed = printer.asked;
        });
    QVERIFY(dialogs.allShown());
    QVERIFY(variableSet);
    QCOMPARE(caption, QStringLiteral("Relatórios Gerenciais"));
    // Four equal entries show that the four reports each opened a preview and that each fits on
    // one page.
    QCOMPARE(pages, QStringList(4, QStringLiteral("Página 1 de 1")));
    QCOMPARE(printed, 1);
    // A PDF file begins with this signature, so the check shows that a document was really
    // written.
    QVERIFY(reporttest::fileBytes(pdf).startsWith("%PDF"));
    // The global form pointer must be null again once the form opened from the menu is gone.
    QVERIFY(!pne_gerencial);
}

// The class with Q_OBJECT is declared in this .cpp, so the generated .moc has to be included after
// it.
QTEST_MAIN(TestGerencial)
#include "tst_gerencial.moc"
