/*
 * Tests the statistics chart of tyre retreading from three sides: the average table, the file
 * writer, and the form that the user drives. Cases fill a test database with tyres and returns,
 * build a chart file in a temporary folder, then compare it with a golden file or read it back
 * with the viewer's own reader. Form cases click real controls, with expected message boxes queued
 * before the click that raises them. A replacement viewer opener records each file instead of
 * showing it, so what was opened, and how often, can be checked.
 */
#include "app/Empresas.h"
#include "app/Generic.h"
#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "main/Forms.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MaskEdit.h"
#include "controls/RadioGroup.h"
#include "reports/grafico/ChartFileFormat.h"
#include "reports/grafico/ChartFileReader.h"
#include "reports/grafico/ChartViewerOpener.h"
#include "reports/grafico/Graf_est.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/ReportTesting.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

// QTest keeps the cells of a data table by meta type, so chartFiles_data() can only have columns
// of these two types once they are declared. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(reports::GraficoKey)
Q_DECLARE_METATYPE(reports::CodeRange)

namespace {

const QString tipo01 = QStringLiteral("01");

// Defaults describe an accepted return of company 001, so a call spells out the refused flag or
// the company only where the case depends on it.
void addReturn(db::Database& db, const char* tyre, const QDate& day, const char* document,
               const QString& retreader, double lifeKm, const char* refused = "N",
               const char* company = "001")
{
    testing::addRetreadReturn(db, {.company = QLatin1String(company),
                                   .date = day,
                                   .document = QLatin1String(document),
                                   .tyre = QLatin1String(tyre),
                                   .retreader = retreader,
                                   .lifeKm = testing::fixed(lifeKm),
                                   .refused = QLatin1String(refused)});
}

// Brand 003, rubber type 09 and any supplier beyond these three stay unregistered, and other cases
// count on that. The R- codes fit the letter mask of company 001, while 000012 fits the six-digit
// mask that init() gives company 002.
void addRegisters(db::Database& db)
{
    for (const char* brand : {"001", "002"})
        testing::addBrand(
            db, {.code = QLatin1String(brand), .maker = QStringLiteral("MARCA ") + QLatin1String(brand)});
    for (const char* type : {"01", "02"})
        testing::addRubberType(db, {.code = QLatin1String(type),
                                    .design = QStringLiteral("BANDA ") + QLatin1String(type),
                                    .rubber = QString()});
    for (const char* supplier : {"R-0001", "R-0002", "000012"})
        testing::addSupplier(db, {.code = QLatin1String(supplier),
                                  .name = QStringLiteral("RECAPADORA ") + QLatin1String(supplier),
                                  .situation = QString()});
}

// Brands 002 and 001 met in that order; three tyres of brand 001 whose first
// returns average 45321 and one third.
void addTyresAndReturns(db::Database& db)
{
    db::Transaction rows(db);
    addRegisters(db);
    const QString r1 = QStringLiteral("R-0001");
    const QString r2 = QStringLiteral("R-0002");
    // In stock, three returns entered out of date order; an earlier return
    // under another company is not its own.
    testing::addTyre(db, {.number = QStringLiteral("0000001"), .brand = QStringLiteral("002")});
    // By date the lives of this tyre are 40000 at R-0002, 30000 at R-0001 and 20000 at R-0001.
    // Taking them in the order entered would make 20000 the first.
    addReturn(db, "0000001", {2024, 1, 1}, "3", r1, 20000);
    addReturn(db, "0000001", {2023, 1, 10}, "1", r2, 40000);
    addReturn(db, "0000001", {2023, 6, 1}, "2", r1, 30000);
    // This is the earliest date of all. Were it counted, the first return would be 99999 and brand
    // 002 would average (99999 + 45000) / 2 = 72499.5 instead of 42500.
    addReturn(db, "0000001", {2022, 12, 1}, "9", r1, 99999, "N", "002");
    // Sold; its refused first return counts.
    testing::addTyre(db, {.number = QStringLiteral("0000002"), .condition = QStringLiteral("4")});
    // If the refused return were skipped, 35000 would become the first life and brand 001 would
    // average 125964 / 3 = 41988, so the chart shows at once which rule applied.
    addReturn(db, "0000002", {2023, 2, 1}, "4", r1, 45000, "S");
    addReturn(db, "0000002", {2023, 8, 1}, "5", r2, 35000);
    // Mounted, of rubber type 02.
    testing::addTyre(db, {.number = QStringLiteral("0000003"),
                          .brand = QStringLiteral("002"),
                          .rubberType = QStringLiteral("02"),
                          .condition = QStringLiteral("1")});
    addReturn(db, "0000003", {2023, 3, 1}, "6", r1, 45000);
    // Scrapped, of rubber type 02.
    testing::addTyre(db, {.number = QStringLiteral("0000004"),
                          .rubberType = QStringLiteral("02"),
                          .condition = QStringLiteral("3")});
    addReturn(db, "0000004", {2023, 4, 1}, "7", r2, 45000);
    testing::addTyre(db, {.number = QStringLiteral("0000005"), .condition = QStringLiteral("1")});
    // The odd 964 km makes the sum of brand 001 45000 + 45000 + 45964 = 135964, which three does
    // not divide. The average then needs every digit the file can carry.
    addReturn(db, "0000005", {2023, 5, 1}, "8", r1, 45964);
    // Never retreaded: adds nothing.
    testing::addTyre(db, {.number = QStringLiteral("0000006")});
    // A brand and a rubber type that are not registered, and a tyre of
    // another company: not read.
    testing::addTyre(db, {.number = QStringLiteral("0000007"), .brand = QStringLiteral("003")});
    addReturn(db, "0000007", {2023, 5, 1}, "10", r1, 1000);
    testing::addTyre(db, {.number = QStringLiteral("0000008"), .rubberType = QStringLiteral("09")});
    // The tyre has the default brand 001, so counting it would pull that average down to 136964 /
    // 4 = 34241.
    addReturn(db, "0000008", {2023, 5, 1}, "11", r1, 1000);
    testing::addTyre(db, {.company = QStringLiteral("002"), .number = QStringLiteral("0000009")});
    addReturn(db, "0000009", {2023, 5, 1}, "12", r1, 1000, "N", "002");
    rows.commit();
}

// One call of the viewer opener. The bytes are copied at that moment because every build writes to
// the same path, and a later one would replace what this call was given.
struct OpenedChart
{
    QWidget* owner = nullptr;
    QString file;
    QByteArray bytes; // the file as the viewer found it
};

// Runs action on the open-file dialog once it is the modal window.
void whenFileDialog(std::function<void(QFileDialog*)> action, int attempts = 200)
{
    // The click that opens the dialog does not return until the dialog closes, so the action has
    // to be scheduled before it and runs from the dialog's own event loop. One try every 10 ms,
    // with 200 retries, waits about two seconds and then gives up silently.
    QTimer::singleShot(10, [action = std::move(action), attempts] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            action(dialog);
        else if (attempts > 0)
            whenFileDialog(action, attempts - 1);
    });
}

} // namespace

// QTest runs the private slots in the order declared, with init() and cleanup() around each case
// and around each row of a data table. Database, folder and opened-chart list belong to the one
// test object and so outlive a case; init() has to bring them back to a known state.
class TestGrafico : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void chartFiles_data();
    void chartFiles();
    void averageWrittenWhole();
    void everyKeyMetIsCharted();
    void keysBeyondTheMostAChartHolds();
    void keysLeftOutAreTold();
    void keysCutToSix();
    void valueTexts_data();
    void valueTexts();
    void fromTheMenu();
    void exitChecks_data();
    void exitChecks();
    void fileThatCannotBeWritten();
    void failedBuildKeepsThePreviousChart();

private:
    db::Database& db() { return m_tdb.db(); }
    QString golden(const QString& name) const
    {
        return testing::goldenPath(PNEUS_TEST_SOURCE_DIR, name + QStringLiteral(".txt"));
    }
    QString chartFile() const { return QDir(m_dir.path()).filePath(QStringLiteral("GRA_TESTE.001")); }

    testing::TestDatabase m_tdb;
    // Built from m_tdb, so it must stay declared after it: members are constructed in this order
    // and destroyed in reverse, which keeps the database alive as long as the program fixture.
    testing::ProgramFixture m_program{m_tdb};
    QTemporaryDir m_dir;
    QList<OpenedChart> m_opened;
};

void TestGrafico::initTestCase()
{
    PNEUS_START_PROGRAM(m_program);
    registerOnDemandForms();
}

void TestGrafico::cleanupTestCase()
{
    m_program.stop();
}

void TestGrafico::init()
{
    QVERIFY(reporttest::startCase(m_tdb, m_dir.path()));
    testing::addCompany(db(), {.code = QStringLiteral("002"),
                               .name = QStringLiteral("SEGUNDA EMPRESA S/A"),
                               .supplierMask = QStringLiteral("999999")});
    // The folder is shared by all cases. Without the removal, a build that wrote nothing could
    // pass on the chart file left by the case before.
    QFile::remove(chartFile());
    m_opened.clear();
    // Takes the place of the real viewer. The file is read inside the call, so a build that opened
    // the viewer before finishing the file would be recorded with incomplete bytes.
    reports::setChartViewerOpener([this](QWidget* owner, const QString& file) {
        m_opened << OpenedChart{owner, file, reporttest::fileBytes(file)};
    });
}

void TestGrafico::cleanup()
{
    // The recorder holds a pointer to this object, so it is taken out after each case and not left
    // installed beyond the test.
    reports::setChartViewerOpener({});
}

void TestGrafico::chartFiles_data()
{
    // The order and types of the columns must match the values streamed into each row below, and
    // the names must match the QFETCH calls in chartFiles().
    QTest::addColumn<reports::GraficoKey>("key");
    QTest::addColumn<int>("condition");
    QTest::addColumn<int>("life");
    QTest::addColumn<reports::CodeRange>("brand");
    QTest::addColumn<reports::CodeRange>("type");
    QTest::addColumn<reports::CodeRange>("retreader");
    QTest::addColumn<QString>("golden");
    using reports::CodeRange;
    using enum reports::GraficoKey;
    // A default range sets no limit at either end.
    const CodeRange all;
    // Condition -1 takes tyres of any condition, and life 1 takes the first return. Brand 002
    // averages (40000 + 45000) / 2 = 42500 and brand 001 averages 135964 / 3.
    QTest::newRow("two brands") << Brand << -1 << 1 << all << all << all << "grafico_marcas";
    QTest::newRow("retreaders") << Retreader << -1 << 1 << all << all << all << "grafico_recapadores";
    // Only tyres 0000001 and 0000002 have a second return: 30000 at R-0001 and 35000 at R-0002.
    // Their first returns were at the opposite retreaders, so a key taken from the wrong return
    // would swap the two values.
    QTest::newRow("second return, its retreader")
        << Retreader << -1 << 2 << all << all << all << "grafico_vida2";
    QTest::newRow("third return") << Brand << -1 << 3 << all << all << all << "grafico_vida3";
    QTest::newRow("Vendido") << Brand << 4 << 1 << all << all << all << "grafico_vendido";
    // No tyre of the test data is given condition 2. The build still has to write a chart file,
    // only without points.
    QTest::newRow("no tyre passes") << Brand << 2 << 1 << all << all << all << "grafico_vazio";
    QTest::newRow("brands from 002") << Brand << -1 << 1 << CodeRange{"002", ""} << all << all
                                     << "grafico_faixa_marca";
    // Tyres 0000003 and 0000004 pass, one of each brand, both with 45000.
    QTest::newRow("rubber type 02") << Brand << -1 << 1 << all << CodeRange{"02", "02"} << all
                                    << "grafico_faixa_tipo";
    // The range applies to the return used, not to the tyre's other returns.
    QTest::newRow("first return at R-0002")
        << Brand << -1 << 1 << all << all << CodeRange{"R-0002", "R-0002"} << "grafico_faixa_recapador";
}

// The chart file of the choices, byte for byte.
void TestGrafico::chartFiles()
{
    QFETCH(reports::GraficoKey, key);
    QFETCH(int, condition);
    QFETCH(int, life);
    QFETCH(reports::CodeRange, brand);
    QFETCH(reports::CodeRange, type);
    QFETCH(reports::CodeRange, retreader);
    QFETCH(QString, golden);
    addTyresAndReturns(db());
    const reports::GraficoParameters parameters{
        QStringLiteral("001"), nome_empresa, key, condition, life, brand, type, retreader};
    const reports::GraficoFile written = reports::writeGraficoFile(db(), parameters);
    QCOMPARE(written.path, chartFile());
    QCOMPARE(written.leftOut, 0);
    // The local string named golden hides the member function, hence the explicit this.
    PNEUS_COMPARE_GOLDEN(chartFile(), this->golden(golden));
}

// 45321 and one third takes 16 characters, and the viewer reads them all.
void TestGrafico::averageWrittenWhole()
{
    addTyresAndReturns(db());
    // Only company and name are given. The remaining defaults chart brands, over all conditions,
    // by first return, which is what the two points below rely on.
    reports::writeGraficoFile(db(), {QStringLiteral("001"), nome_empresa});
    const QByteArrayList lines = reporttest::fileLines(chartFile());
    // Seven heading lines come first, so index 7 is brand 002 and index 8 is brand 001. The label
    // is padded to ten columns and the value follows it.
    QCOMPARE(lines.value(8), QByteArray("001       45321.3333333333"));
    const QList<chart::Point> points = reports::readChartFile(chartFile()).points;
    QCOMPARE(points.size(), 2);
    QCOMPARE(points[1].label, QStringLiteral("001"));
    QCOMPARE(points[1].value, 45321.3333333333);
}

// Retreaders with returns, tyre by tyre.
void addRetreaderReturns(db::Database& db, int retreaders)
{
    db::Transaction rows(db);
    for (int tyre = 1; tyre <= retreaders; ++tyre) {
        const QByteArray number = QByteArray::number(tyre).rightJustified(7, '0');
        testing::addTyre(db, {.number = QString::fromLatin1(number)});
        // Codes run against the tyre order: with 100 retreaders, tyre 1 goes to A-0100 with 100 km
        // and tyre 100 to A-0001 with 10000 km. A chart sorted by code would therefore differ from
        // one in the order met. These codes are not in the supplier register, and they are charted
        // all the same.
        addReturn(db, number.constData(), {2023, 1, 1}, "1",
                  QStringLiteral("A-%1").arg(retreaders + 1 - tyre, 4, 10, QLatin1Char('0')), tyre * 100);
    }
    rows.commit();
}

// 100 retreaders: every one is charted, in the order met.
void TestGrafico::everyKeyMetIsCharted()
{
    addRegisters(db());
    addRetreaderReturns(db(), 100);
    const reports::GraficoFile written = reports::writeGraficoFile(
        db(), {QStringLiteral("001"), nome_empresa, reports::GraficoKey::Retreader});
    QCOMPARE(written.leftOut, 0);
    const QByteArrayList lines = reporttest::fileLines(chartFile());
    // Seven heading lines, one line per retreader and the closing #FIM.
    QCOMPARE(lines.size(), 7 + 100 + 1);
    for (int tyre = 1; tyre <= 100; ++tyre)
        QCOMPARE(lines.value(6 + tyre), (QStringLiteral("A-%1").arg(101 - tyre, 4, 10, QLatin1Char('0')) +
                                         QStringLiteral("    ") + QString::number(tyre * 100))
                                            .toLatin1());
    QCOMPARE(lines.last(), QByteArray("#FIM"));
    QCOMPARE(reports::readChartFile(chartFile()).points.size(), 100);
}

// As many keys as a chart holds; a new key beyond them is left out and
// counted once, however often it comes; a key held goes on adding.
void TestGrafico::keysBeyondTheMostAChartHolds()
{
    const int most = reports::ChartFileFormat::maxPoints;
    reports::GraficoTable table;
    for (int key = 0; key < most; ++key)
        table.add(QString::number(key), 1000);
    table.add(QStringLiteral("X"), 5);
    table.add(QStringLiteral("Y"), 5);
    table.add(QStringLiteral("X"), 5);
    // The table is full by now, but key 7 already has an entry: (1000 + 3000) / 2 = 2000. X came
    // twice and Y once, which makes two keys left out, not three.
    table.add(QStringLiteral("7"), 3000);
    const std::vector<reports::ChartPoint> points = table.points();
    QCOMPARE(int(points.size()), most);
    QCOMPARE(table.leftOut(), 2);
    QCOMPARE(points[7], (reports::ChartPoint{QStringLiteral("7"), 2000}));
    QCOMPARE(points.back().label, QString::number(most - 1));
}

// A build with more retreaders than a chart holds tells how many were left
// out, then shows the chart of the others, which the viewer takes.
void TestGrafico::keysLeftOutAreTold()
{
    const int most = reports::ChartFileFormat::maxPoints;
    addRegisters(db());
    // One retreader too many. With a limit of 1000, tyre 1 brings A-1001 and tyre 1000 brings
    // A-0002; the last tyre brings A-0001, which finds no room. That is why the chart runs from
    // A-1001 to A-0002.
    addRetreaderReturns(db(), most + 1);
    testing::OpenForm<TT_graf_Est> open;
    QVERIFY(open.open());
    testing::clickBox(open.form->inf2);
    // Queued before the click, since the box comes up while the click is still being handled. The
    // text also fixes the thousands separator and the singular form for one retreader.
    open.dialogs->expect(
        ui::DialogKind::Warning,
        QStringLiteral("Atenção !  O gráfico mostra até 1,000 recapadores: 1 recapador ficou "
                       "de fora."));
    QTest::mouseClick(open.form->Montar, Qt::LeftButton);
    QCOMPARE(m_opened.size(), 1);
    QVERIFY(open.close());
    const QList<chart::Point> points = reports::readChartFile(chartFile()).points;
    QCOMPARE(points.size(), most);
    QCOMPARE(points.first().label, QStringLiteral("A-1001"));
    QCOMPARE(points.last().label, QStringLiteral("A-0002"));
}

// A key is its first six characters: keys equal after the cut are one.
void TestGrafico::keysCutToSix()
{
    reports::GraficoTable table;
    table.add(QStringLiteral("ABCDEFG"), 10);
    table.add(QStringLiteral("R-0001"), 7);
    table.add(QStringLiteral("ABCDEFH"), 20);
    table.add(QStringLiteral("ABCDEF"), 30);
    // A return without a retreader is a key of its own, not a free entry
    // that the next new key would take over with its sum.
    table.add(QString(), 5);
    table.add(QStringLiteral("X"), 15);
    // The three keys cut to ABCDEF give (10 + 20 + 30) / 3 = 20 and keep the place of the first
    // one, ahead of R-0001.
    const std::vector<reports::ChartPoint> expected{{QStringLiteral("ABCDEF"), 20},
                                                    {QStringLiteral("R-0001"), 7},
                                                    {QString(), 5},
                                                    {QStringLiteral("X"), 15}};
    QCOMPARE(table.points(), expected);
}

void TestGrafico::valueTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Values carry at most fifteen significant digits, and rounding comes before the choice of
    // form: 999999999999999.9 rounds to a number with sixteen digits before the point and so turns
    // into 1E15. At the small end 0.00001 is still written plainly, while 0.0000015 takes an
    // exponent.
    QTest::newRow("one decimal") << 45321.5 << "45321.5";
    QTest::newRow("whole") << 38000.0 << "38000";
    QTest::newRow("fifteen digits") << 135964.0 / 3 << "45321.3333333333";
    QTest::newRow("below one") << 1.0 / 3 << "0.333333333333333";
    QTest::newRow("fifteen before the point") << 999999999999999.0 << "999999999999999";
    QTest::newRow("sixteen before the point") << 1e15 << "1E15";
    QTest::newRow("rounds up to sixteen") << 999999999999999.9 << "1E15";
    QTest::newRow("smallest plain") << 0.00001 << "0.00001";
    QTest::newRow("below it") << 0.0000015 << "1.5E-6";
    QTest::newRow("zero") << 0.0 << "0";
}

void TestGrafico::valueTexts()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(reports::chartValueText(value), text);
}

// "Gráficos" of "Consultas": each build goes to the user's chart file and
// the viewer is opened on it; "&Carregar Gráfico" opens it on a file the
// user picks, and nothing when the user cancels.
void TestGrafico::fromTheMenu()
{
    addTyresAndReturns(db());
    const QString earlier = QDir(m_dir.path()).filePath(QStringLiteral("GRA_ANTIGO.001"));
    // The chart of third returns is used because none of the six builds below produces it, so the
    // file picked later cannot be mistaken for the one just built.
    QVERIFY(QFile::copy(golden(QStringLiteral("grafico_vida3")), earlier));
    testing::ScriptedDialogs dialogs;
    bool used = false;
    const bool variableSet =
        reporttest::runFromMenu<TT_graf_Est>(QStringLiteral("menu415"), T_graf_Est, [&](TT_graf_Est& f) {
            used = true;
            QCOMPARE(f.objectName(), QStringLiteral("T_graf_Est"));
            QCOMPARE(f.windowTitle(), QStringLiteral("Gráficos Estatísticos "));
            QVERIFY(f.inf1->isChecked());
            QCOMPARE(f.cond->itemIndex(), TT_graf_Est::anyCondition);
            QCOMPARE(f.cond->item(TT_graf_Est::anyCondition)->text(), QStringLiteral("Todos"));
            QVERIFY(!f.vida0->isEnabled());
            QVERIFY(f.vida1->isChecked());
            QCOMPARE(f.r1->editMask(), QStringLiteral(">c-9999;1; "));
            QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));

            // Choices made in the form carry over from one build to the next, so the steps between
            // builds undo earlier ones before making their own. Each build must add exactly one
            // opening and leave the same file that chartFiles() expects for those parameters.
            const auto build = [&](const QString& expected) {
                const qsizetype before = m_opened.size();
                QTest::mouseClick(f.Montar, Qt::LeftButton);
                QCOMPARE(m_opened.size(), before + 1);
                QCOMPARE(m_opened.last().owner, static_cast<QWidget*>(&f));
                QCOMPARE(m_opened.last().file, chartFile());
                PNEUS_COMPARE_GOLDEN(chartFile(), golden(expected));
            };
            build(QStringLiteral("grafico_marcas"));
            testing::clickBox(f.inf2);
            build(QStringLiteral("grafico_recapadores"));
            testing::clickBox(f.vida2);
            build(QStringLiteral("grafico_vida2"));
            testing::clickBox(f.inf1);
            testing::clickBox(f.vida1);
            // The item's position is the condition code: item 4 gives the same chart as condition
            // 4 in chartFiles_data().
            testing::clickBox(f.cond->item(4));
            build(QStringLiteral("grafico_vendido"));
            testing::clickBox(f.cond->item(TT_graf_Est::anyCondition));
            // Short entries are filled out when the field is left: 2 becomes 002 here, and R2
            // becomes R-0002 in the retreader fields below.
            testing::enter(f.m1, QStringLiteral("2"));
            build(QStringLiteral("grafico_faixa_marca"));
            testing::clearAndEnter(f.m1, QString());
            testing::enter(f.r1, QStringLiteral("R2"));
            testing::enter(f.r2, QStringLiteral("R2"));
            build(QStringLiteral("grafico_faixa_recapador"));

            // Cancelled: nothing opens.
            QString folder;
            QStringList filters;
            // Capturing folder and filters by reference works because the click below returns only
            // after the dialog has closed.
            whenFileDialog([&](QFileDialog* dialog) {
                QVERIFY(qobject_cast<ui::FileDialog*>(dialog));
                folder = dialog->directory().absolutePath();
                filters = dialog->nameFilters();
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
            QTest::mouseClick(f.Carregar, Qt::LeftButton);
            QCOMPARE(folder, QDir(m_dir.path()).absolutePath());
            QCOMPARE(filters, QStringList{QStringLiteral("Arquivo para Grafico (GRA_*.*)")});
            QCOMPARE(m_opened.size(), 6);

            // A file typed in the dialog is opened as it is.
            whenFileDialog([&](QFileDialog* dialog) {
                // fileNameEdit is the object name inside Qt's own file dialog; a native dialog
                // would have no such child. The bare file name is enough because the dialog starts
                // in the folder that holds the copy.
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(name);
                QTest::keyClicks(name, QStringLiteral("GRA_ANTIGO.001"));
                QTest::keyClick(name, Qt::Key_Return);
            });
            QTest::mouseClick(f.Carregar, Qt::LeftButton);
            QCOMPARE(m_opened.size(), 7);
            QCOMPARE(m_opened.last().owner, static_cast<QWidget*>(&f));
            QCOMPARE(QFileInfo(m_opened.last().file).absoluteFilePath(),
                     QFileInfo(earlier).absoluteFilePath());
            QCOMPARE(m_opened.last().bytes, reporttest::fileBytes(earlier));

            QTest::mouseClick(f.Sair, Qt::LeftButton);
            QVERIFY(!f.isVisible());
        });
    QVERIFY(used);
    QVERIFY(variableSet);
    // Once the form has been closed from its exit button, the global pointer must be null again.
    QVERIFY(!T_graf_Est);
    QVERIFY(dialogs.allShown());
}

void TestGrafico::exitChecks_data()
{
    QTest::addColumn<QString>("company"); // 001 ">c-9999;1; ", 002 "999999;1; "
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::addColumn<QString>("left");    // the field's text afterwards
    const QString brand = QStringLiteral("Atenção !  Marca não encontrada");
    const QString type = QStringLiteral("Atenção !  Tipo não encontrado");
    const QString supplier = QStringLiteral("Atenção !  Fornecedor não encontrado");
    QTest::newRow("unknown brand") << "001"
                                   << "m1"
                                   << "9" << brand << "";
    QTest::newRow("brand") << "001"
                           << "m2"
                           << "2"
                           << ""
                           << "002";
    QTest::newRow("blank brand") << "001"
                                 << "m1"
                                 << ""
                                 << ""
                                 << "";
    QTest::newRow("unknown type") << "001"
                                  << "t2"
                                  << "9" << type << "";
    QTest::newRow("type") << "001"
                          << "t1"
                          << "1"
                          << ""
                          << "01";
    QTest::newRow("retreader, letter mask") << "001"
                                            << "r1"
                                            << "R1"
                                            << ""
                                            << "R-0001";
    // X5 is completed to X-0005 before the lookup, which finds no supplier. An emptied masked
    // field still holds the mask's dash and blanks, so its text is six characters long and not an
    // empty string.
    QTest::newRow("unknown retreader, letter mask") << "001"
                                                    << "r2"
                                                    << "X5" << supplier << " -    ";
    QTest::newRow("blank retreader, letter mask") << "001"
                                                  << "r1"
                                                  << ""
                                                  << ""
                                                  << " -    ";
    QTest::newRow("retreader, digit mask") << "002"
                                           << "r2"
                                           << "12"
                                           << ""
                                           << "000012";
    QTest::newRow("unknown retreader, digit mask") << "002"
                                                   << "r1"
                                                   << "77" << supplier << "      ";
    QTest::newRow("blank retreader, digit mask") << "002"
                                                 << "r2"
                                                 << ""
                                                 << ""
                                                 << "      ";
}

// Leaving a code field that names no register row tells the user, empties
// the field and keeps the focus there; a blank field is not checked.
void TestGrafico::exitChecks()
{
    QFETCH(QString, company);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, left);
    addRegisters(db());
    // Switched before the form is opened, because the two companies have different supplier masks.
    QVERIFY(switchCompany(company));
    testing::OpenForm<TT_graf_Est> open;
    QVERIFY(open.open());
    // The warning appears while enter() is leaving the field, so it must be expected beforehand.
    // Rows without a message expect no box at all.
    if (!message.isEmpty())
        open.dialogs->expect(ui::DialogKind::Warning, message);
    auto* control = open.form->findChild<ui::MaskEdit*>(field);
    QVERIFY(control);
    testing::enter(control, typed);
    QCOMPARE(control->text(), left);
    if (!message.isEmpty())
        QCOMPARE(QApplication::focusWidget(), control);
    else
        QVERIFY(QApplication::focusWidget() != control);
    QVERIFY(open.close());
}

// A chart file that cannot be created stops the build with the error box;
// the viewer is not opened.
void TestGrafico::fileThatCannotBeWritten()
{
    addTyresAndReturns(db());
    const QString blocked = QDir(m_dir.path()).filePath(QStringLiteral("bloqueado"));
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The working folder is placed below a regular file, where no folder or file can be created
    // whatever rights the user has. Only the start of the message is compared, up to the path.
    pasta_trabalho = QDir(blocked).filePath(QStringLiteral("pasta"));
    testing::OpenForm<TT_graf_Est> open;
    QVERIFY(open.open());
    open.dialogs->expectStart(ui::DialogKind::Error,
                              QStringLiteral("Não foi possível criar o arquivo ") +
                                  QDir(pasta_trabalho).filePath(QStringLiteral("GRA_TESTE.001")));
    QTest::mouseClick(open.form->Montar, Qt::LeftButton);
    QVERIFY(m_opened.isEmpty());
    QVERIFY(open.close());
}

// The disk fills up during a build (here: the most a file of this process
// may hold): the box tells why, the viewer is not opened and the chart of
// the build before is still there, whole, for "&Carregar Gráfico".
void TestGrafico::failedBuildKeepsThePreviousChart()
{
    addTyresAndReturns(db());
    reports::writeGraficoFile(db(), {QStringLiteral("001"), nome_empresa});
    const QByteArray previous = reporttest::fileBytes(chartFile());
    QVERIFY(!previous.isEmpty());
    // Hidden files are listed too, so a partly written file left beside the chart would show up in
    // the comparison at the end. The list is taken from the folder as it stands, since other cases
    // use the same one.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
    testing::OpenForm<TT_graf_Est> open;
    QVERIFY(open.open());
    // The earlier chart was by brand. Building by retreader now means a chart that had been
    // overwritten would differ from the saved bytes.
    testing::clickBox(open.form->inf2);
    open.dialogs->expect(ui::DialogKind::Error, QStringLiteral("Erro de gravação no arquivo %1: %2")
                                                    .arg(chartFile(), testing::FileSizeLimit::reason()));
    {
        // Sixteen bytes are too few for any chart file. The limit holds for the whole process, so
        // the block ends it right after the click, before the form closes and the files are read
        // again.
        testing::FileSizeLimit full(16);
        QVERIFY(full.isSet());
        QTest::mouseClick(open.form->Montar, Qt::LeftButton);
    }
    QVERIFY(m_opened.isEmpty());
    QVERIFY(open.close());
    QCOMPARE(reporttest::fileBytes(chartFile()), previous);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), before);
}

// The class is declared in a .cpp file, so its meta-object code has to be included at the end of
// that same file; without it the Q_OBJECT class does not link.
QTEST_MAIN(TestGrafico)
#include "tst_grafico.moc"
