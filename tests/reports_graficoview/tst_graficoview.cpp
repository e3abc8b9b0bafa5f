/*
 * Exercises the reader of chart files and the modal viewer that shows such a file in five charts.
 * The reader tests write lines or raw bytes into a temporary folder, call readChartFile and
 * compare either the content or the message of the IoError. The viewer tests go through runViewer,
 * which stays inside the modal window while a callback clicks and checks, then closes it. Each
 * test row gets its own scripted dialogs, folder and owner window from init, and boxes must be
 * announced to the dialogs before the viewer that raises them is opened. The print dialog is
 * replaced by a function, which by default fails the test.
 */
#include "platform/bands/PreviewWindow.h"
#include "platform/chart/ChartWidget.h"
#include "platform/text/TextFile.h"
#include "platform/text/Windows1252.h"
#include "reports/grafico/ChartFileFormat.h"
#include "reports/grafico/ChartFileReader.h"
#include "reports/grafico/Grafico.h"
#include "tests/bands_output/OutputTesting.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/ui/UiTesting.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>

using chart::Point;
using reports::ChartFileContent;
using ui::DialogKind;

// QFETCH and addColumn carry the points through QVariant, which needs the list type declared at
// global scope before its first use.
Q_DECLARE_METATYPE(QList<chart::Point>)

namespace chart {
// How QCOMPARE names a point that differs.
char* toString(const Point& point)
{
    // Seventeen significant digits tell two different doubles apart, so 0.1 prints as
    // 0.10000000000000001. QCOMPARE frees the returned buffer, so it must come from
    // QTest::toString and not be a local or static array.
    return QTest::toString(QStringLiteral("%1=%2").arg(point.label).arg(point.value, 0, 'g', 17));
}
} // namespace chart

namespace {

// The chart file the builder writes for a brand statistic, by hand: a
// three-line title, a foot, series lines, an unknown section in the middle
// and lines after the end.
QString fixture()
{
    // The macro has to expand to a plain string literal, because it is joined to the path at
    // compile time.
    return QStringLiteral(PNEUS_TEST_SOURCE_DIR "/fixtures/GRA_TESTE.001");
}

const QStringList kTitle = {"TRANSPORTES EXEMPLO LTDA", "ESTATÍSTICA POR MARCA/TIPO", "2ª Vida (1º Recape)"};
// What the viewer makes of the fixture: the 16-character value read whole,
// the unknown section's line and what follows "#FIM" never read.
const QList<Point> kPoints = {{"ABC", 1234.5}, {"001", 45321.3333333333}, {"002", 38000}, {"005", 5}};

// Line ends and encoding are left to TextFileWriter. A test that depends on exact bytes, such as a
// missing last line end, uses writeBytes instead.
void writeLines(const QString& path, const QStringList& lines)
{
    text::TextFileWriter file(path);
    for (const QString& line : lines)
        file.writeLine(line);
    file.close();
}

// The file is opened without the Text flag, so "\r\n" and zero bytes reach the disk unchanged on
// every platform.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure too. qFatal ends the whole run, where a QVERIFY here would
    // only leave this helper and let the test go on with a wrong file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the chart file");
}

// A chart file of `count` points, as the builder writes them.
QByteArray chartOf(int count)
{
    QByteArray bytes = "#TITULO\r\nEMPRESA\r\n#FOOT\r\nRecapador\r\n#SERIE\r\n";
    // "R-" and four digits make six characters and four blanks fill the label's ten columns, so
    // the value starts at column 11: "R-0000    30000". From 10000 points on the label would widen
    // and push the value out of place.
    for (int i = 0; i < count; ++i)
        bytes += QStringLiteral("R-%1    %2\r\n").arg(i, 4, 10, QLatin1Char('0')).arg(30000 + i).toLatin1();
    return bytes + "#FIM\r\n";
}

// Records, for each box, whether the viewer was on the screen by then.
class WatchingDialogs : public testing::ScriptedDialogs
{
public:
    ui::Answer respond(ui::DialogKind kind, const QString& caption, const QString& text,
                       QWidget* owner) override
    {
        // Stays false when no viewer exists among the top-level windows, so a box that comes too
        // early is recorded as such.
        bool mapped = false;
        // The test attribute is WA_Mapped and not isVisible(), because a widget already counts as
        // visible while its show event runs, before its window is put on the screen.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<TT_Grafico*>(window))
                mapped = window->testAttribute(Qt::WA_Mapped);
        }
        viewerOnScreen << mapped;
        return ScriptedDialogs::respond(kind, caption, text, owner);
    }
    // Holds one entry for each box, in the order they came; a second, unwanted box therefore shows
    // up as a longer list.
    QList<bool> viewerOnScreen;
};

// What the viewer says of a file the builder cannot have written.
QString invalid(const QString& path, const QString& what)
{
    // The two-argument form of arg fills both places in one pass, so a percent sign in the path is
    // not taken for a place marker.
    return QStringLiteral("O arquivo %1 não é um arquivo de gráfico válido: %2.").arg(path, what);
}

// Opens the viewer on a file as the builder does, runs `whileShown` in it and
// closes it with Fim.
void runViewer(QWidget* owner, const QString& path, const std::function<void(TT_Grafico&)>& whileShown)
{
    // A callback that never runs would let the test pass without checking anything; this flag
    // turns that into a failure.
    bool ran = false;
    // Must be set up before the viewer opens, since showChartViewer does not return until the
    // window is closed.
    uitest::whenModal([&](QWidget* modal) {
        auto* viewer = qobject_cast<TT_Grafico*>(modal);
        QVERIFY(viewer);
        // Set before the checks run, so a check failing inside whileShown is not reported a second
        // time as a viewer that never came.
        ran = true;
        whileShown(*viewer);
        // A failed QVERIFY in whileShown returns from that callback only, so the viewer is still
        // closed here and the modal call can end. A test that has already pressed Fim itself
        // leaves nothing to click.
        if (viewer->isVisible())
            QTest::mouseClick(viewer->Fim, Qt::LeftButton);
    });
    reports::showChartViewer(owner, path);
    QVERIFY(ran);
}

// Another window takes the activation, then the viewer gets it back.
bool switchAwayAndBack(TT_Grafico& viewer)
{
    // As a child of the modal viewer this window is not blocked by its modality, while Qt::Window
    // still makes it a window of its own that can take the activation.
    QWidget other(&viewer, Qt::Window);
    other.setWindowTitle(QStringLiteral("outra"));
    // The order carries the test: the other window becomes active, the viewer is seen to have lost
    // the activation, and only then is the other closed and the viewer activated. The first step
    // that fails ends the chain with false.
    return uitest::showActive(other) && !viewer.isActiveWindow() &&
           (other.close(), uitest::showActive(viewer));
}

} // namespace

// Qt Test runs the private slots in the order declared, with init and cleanup around each data
// row. A slot ending in _data supplies the rows of the slot with the same name, so the two must be
// renamed together.
class TestGraficoView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readsTheLinesOfAChartFile_data();
    void readsTheLinesOfAChartFile();
    void readsAWindows1252File();
    void missingFileCannotBeRead();
    void refusesWhatTheBuilderCannotWrite_data();
    void refusesWhatTheBuilderCannotWrite();

    void showsTheFileOnEveryPage();
    void rereadsOnEveryActivationWithoutDoubling();
    void missingFileShowsTheErrorBoxAndEmptyCharts();
    void badFileShowsTheErrorBoxAndNothingOfIt();
    void typeButtonsShowTheirPage_data();
    void typeButtonsShowTheirPage();
    void legendaAndV3dSwitchEveryChart();
    void printsTheChartShownInLandscape_data();
    void printsTheChartShownInLandscape();
    void fimStaysAtTheRight();

private:
    // Held by pointer so that a test can put another kind of dialogs in its place, as the one with
    // the badly cut file does.
    std::unique_ptr<testing::ScriptedDialogs> m_dialogs;
    std::unique_ptr<QWidget> m_owner; // the builder form that opens the viewer
    // A new folder for each row lets the tests reuse the same file names without meeting a file
    // left by an earlier row.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestGraficoView::init()
{
    m_dialogs = std::make_unique<testing::ScriptedDialogs>();
    m_dir = std::make_unique<QTemporaryDir>();
    m_owner = std::make_unique<QWidget>();
    m_owner->setWindowTitle(QStringLiteral("Gráficos Estatísticos "));
    QVERIFY(uitest::showActive(*m_owner));
    // A test that does not expect to print fails here instead of waiting on a real dialog. The
    // print test puts its own function in place afterwards.
    bands::setPrintDialogRunner([](QPrinter&, QWidget*) {
        QTest::qFail("unexpected print dialog", __FILE__, __LINE__);
        return false;
    });
}

void TestGraficoView::cleanup()
{
    // The runner stays set after a test function returns, and the one of the print test refers to
    // that function's locals, so it has to be dropped before another test runs.
    bands::setPrintDialogRunner({});
    // The viewer was freed when it closed.
    QVERIFY(m_owner->findChildren<TT_Grafico*>().isEmpty());
    // Released only after the check above, since destroying the owner would also destroy a viewer
    // left behind and hide the leak.
    m_owner.reset();
    // A box that was expected but never came is caught here, even in a test that does not look for
    // it.
    QVERIFY(m_dialogs->allShown());
    m_dialogs.reset();
}

void TestGraficoView::readsTheLinesOfAChartFile_data()
{
    // The column names and types must match the QFETCH lines of the test exactly, as they are
    // looked up by name at run time.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("title");
    QTest::addColumn<QStringList>("foot");
    QTest::addColumn<QList<Point>>("points");

    QTest::newRow("no series line") << QStringList{"#TITULO",
                                                   "EMPRESA",
                                                   "ESTATÍSTICA POR RECAPADOR",
                                                   "4ª Vida (3º Recape)",
                                                   "#FOOT",
                                                   "Recapador",
                                                   "#SERIE",
                                                   "#FIM"}
                                    << QStringList{"EMPRESA", "ESTATÍSTICA POR RECAPADOR",
                                                   "4ª Vida (3º Recape)"}
                                    << QStringList{"Recapador"} << QList<Point>{};
    // Columns 1 to 10 are the label, stripped of outer blanks but not inner ones: "  AB  CD  77"
    // gives "AB  CD" and 77. A label of all ten characters touches its value, so "ABCDEFGHIJ5"
    // gives "ABCDEFGHIJ" and 5. A blank after the value does no harm.
    QTest::newRow("label and value columns")
        << QStringList{"#SERIE",      "ABC       1234.5", "  AB  CD  77",
                       "ABCDEFGHIJ5", "R-0001    38000 ", "#FIM"}
        << QStringList{} << QStringList{}
        << QList<Point>{{"ABC", 1234.5}, {"AB  CD", 77}, {"ABCDEFGHIJ", 5}, {"R-0001", 38000}};
    // Exponents come with a capital E, with or without a sign: 1.5E3 is 1500.
    QTest::newRow("signs and exponents")
        << QStringList{"#SERIE",         "W         1.5E3",  "V         -2",
                       "T         1E15", "S         1.5E-6", "#FIM"}
        << QStringList{} << QStringList{} << QList<Point>{{"W", 1500}, {"V", -2}, {"T", 1e15}, {"S", 1.5e-6}};
    // The builder writes up to 15 significant digits: every one of them
    // counts, whatever the column it reaches.
    QTest::newRow("values read whole")
        << QStringList{"#SERIE", "001       45321.3333333333", "002       51234.25",
                       "003       0.333333333333333", "#FIM"}
        << QStringList{} << QStringList{}
        << QList<Point>{{"001", 45321.3333333333}, {"002", 51234.25}, {"003", 0.333333333333333}};
    // The second title and both later points are complete and well formed, so only stopping at
    // "#FIM" keeps them out.
    QTest::newRow("nothing after #FIM")
        << QStringList{"#TITULO",     "A",       "#SERIE", "P1        1", "#FIM",
                       "P2        2", "#TITULO", "B",      "#SERIE",      "P3        3"}
        << QStringList{"A"} << QStringList{} << QList<Point>{{"P1", 1}};
    // Lines of an unknown section are skipped without being checked as points, so "texto" raises
    // no error. The first ten characters of "#TITULOXYZW" are "#TITULOXYZ", which is not a known
    // name, so its "T" does not become a title.
    QTest::newRow("unknown section ignored until a known one")
        << QStringList{"#SERIE",      "P1        1", "#NOTAS", "P2        2", "texto",
                       "#TITULOXYZW", "T",           "#SERIE", "P3        3", "#FIM"}
        << QStringList{} << QStringList{} << QList<Point>{{"P1", 1}, {"P3", 3}};
    // "P0        9" would be a good point, but no section is open yet, so it is dropped without an
    // error.
    QTest::newRow("lines before any section ignored")
        << QStringList{"P0        9", "titulo", "#SERIE", "P1        1", "#FIM"} << QStringList{}
        << QStringList{} << QList<Point>{{"P1", 1}};
    // What follows column 10 of a section line is ignored and blanks before it do not count:
    // "#FOOT     rodape" opens the foot, and "#FIM      " still ends the file.
    QTest::newRow("section names by their first 10 characters")
        << QStringList{"#TITULO   ",  "A",           "#FOOT     rodape", "B",
                       "#SERIE    x", "P1        1", "#FIM      ",       "P2        2"}
        << QStringList{"A"} << QStringList{"B"} << QList<Point>{{"P1", 1}};
    // The series line is 2 + 77 + 1 = 80 characters long, so its value sits in the last column
    // allowed. The empty foot line is kept as an entry of its own.
    QTest::newRow("title and foot lines cut at 80 characters")
        << QStringList{"#TITULO", QString(100, QLatin1Char('T')),
                       "#FOOT",   "",
                       "#SERIE",  "P1" + QString(77, QLatin1Char(' ')) + "5",
                       "#FIM"}
        << QStringList{QString(80, QLatin1Char('T'))} << QStringList{""} << QList<Point>{{"P1", 5}};
    // Fills the chart exactly to its limit; the refusal test uses one point more.
    QStringList most{"#SERIE"};
    QList<Point> mostPoints;
    for (int i = 0; i < reports::ChartFileFormat::maxPoints; ++i) {
        // Padding the label to ten characters puts the value at column 11, so the first line is
        // "K0", eight blanks and "0".
        most << QStringLiteral("K%1").arg(i).leftJustified(10) + QString::number(i);
        mostPoints.append({QStringLiteral("K%1").arg(i), double(i)});
    }
    QTest::newRow("as many points as a chart holds")
        << (most << "#FIM") << QStringList{} << QStringList{} << mostPoints;
    // Title and foot are both filled to the limit in one file, which shows that the two are
    // counted apart.
    QStringList ten;
    for (int i = 1; i <= reports::ChartFileFormat::maxTextLines; ++i)
        ten << QStringLiteral("LINHA %1").arg(i);
    QTest::newRow("as many title and foot lines as a chart holds")
        << (QStringList{"#TITULO"} + ten + QStringList{"#FOOT"} + ten + QStringList{"#SERIE", "#FIM"}) << ten
        << ten << QList<Point>{};
    // Both ends of the range are themselves allowed. The last value has more digits than a double
    // holds: it becomes 922337203685477.625, and the literal it is compared with is rounded the
    // same way.
    QTest::newRow("the largest values the builder writes")
        << QStringList{"#SERIE", "A         1E15", "B         -1E15", "C         922337203685477.5807",
                       "#FIM"}
        << QStringList{} << QStringList{}
        << QList<Point>{{"A", 1e15}, {"B", -1e15}, {"C", 922337203685477.5807}};
}

void TestGraficoView::readsTheLinesOfAChartFile()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, title);
    QFETCH(QStringList, foot);
    QFETCH(QList<Point>, points);
    const QString path = m_dir->filePath(QStringLiteral("GRA_TESTE.001"));
    writeLines(path, lines);
    const ChartFileContent content = reports::readChartFile(path);
    QCOMPARE(content.title, title);
    QCOMPARE(content.foot, foot);
    QCOMPARE(content.points, points);
}

void TestGraficoView::readsAWindows1252File()
{
    const ChartFileContent content = reports::readChartFile(fixture());
    // In Windows-1252 the Í of this title is the single byte CD, so reading the file as UTF-8
    // would not give these lines.
    QCOMPARE(content.title, kTitle);
    QCOMPARE(content.foot, QStringList{"Marcas"});
    QCOMPARE(content.points, kPoints);
}

void TestGraficoView::missingFileCannotBeRead()
{
    const QString path = m_dir->filePath(QStringLiteral("GRA_NINGUEM.001"));
    try {
        reports::readChartFile(path);
        // Reached only when no exception came; without it a reader that quietly returned empty
        // content would pass.
        QFAIL("a missing file was read");
    } catch (const text::IoError& e) {
        // Just the beginning is compared, as the text after the path is not fixed by this test.
        QVERIFY2(e.message().startsWith(QStringLiteral("Não foi possível ler o arquivo ") + path),
                 qPrintable(e.message()));
    }
}

void TestGraficoView::refusesWhatTheBuilderCannotWrite_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("what");
    const QString point = QStringLiteral("a linha %1 não é um ponto do gráfico (código nas colunas 1 a 10, "
                                         "valor numérico a partir da coluna 11)");
    const QString noEnd = QStringLiteral("falta a linha \"#FIM\" que termina o arquivo");
    // A build cut short by a full disk: 51234.25 must not be read as 512.
    QTest::newRow("cut inside a series line")
        << QByteArray("#TITULO\r\nEMPRESA\r\n#SERIE\r\nABC       1234.5\r\n001       512") << noEnd;
    QTest::newRow("cut after a whole line")
        << QByteArray("#TITULO\r\nEMPRESA\r\n#SERIE\r\nABC       1234.5\r\n") << noEnd;
    QTest::newRow("empty") << QByteArray() << QStringLiteral("está vazio");
    // Not reported as empty, because there are bytes in it; the blank lines stand before any
    // section and are ignored, which leaves the missing end.
    QTest::newRow("only blank lines") << QByteArray("\r\n\r\n") << noEnd;
    QByteArray random(3000, '\0');
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator generator(31);
    for (char& c : random)
        c = char(generator.bounded(256));
    QTest::newRow("random bytes") << random << QStringLiteral("não é um arquivo de texto");
    // A byte order mark followed by each character low byte first: "#" becomes 23 00, so every
    // second byte of this text is zero.
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : QStringLiteral("#TITULO\r\nEMPRESA\r\n#SERIE\r\nABC       1234.5\r\n#FIM\r\n"))
        utf16 += char(c.unicode() & 0xFF) + QByteArray(1, char(c.unicode() >> 8));
    QTest::newRow("UTF-16") << utf16 << QStringLiteral("não é um arquivo de texto");
    // The value must be a number to its end: taking the leading 12 of "12a4" would plot a wrong
    // figure. The bad line is the fifth of the file.
    QTest::newRow("value that is no number")
        << QByteArray("#TITULO\r\nA\r\n#SERIE\r\nP1        1\r\nX         12a4\r\n#FIM\r\n") << point.arg(5);
    // The line stops at column 10, so nothing is left for the value.
    QTest::newRow("label without a value") << QByteArray("#SERIE\r\nY2        \r\n#FIM\r\n") << point.arg(2);
    QTest::newRow("short line") << QByteArray("#SERIE\r\nY\r\n#FIM\r\n") << point.arg(2);
    // An empty line is an error inside the series, though it is kept as text in a foot and ignored
    // before the first section.
    QTest::newRow("empty line") << QByteArray("#SERIE\r\n\r\n#FIM\r\n") << point.arg(2);
    // The decimal sign is the point, whatever the language of the system; "1,5" is refused and not
    // read as 1 or 15.
    QTest::newRow("decimal comma") << QByteArray("#SERIE\r\nZ         1,5\r\n#FIM\r\n") << point.arg(2);
    QTest::newRow("grouped") << QByteArray("#SERIE\r\nZ         1,234.5\r\n#FIM\r\n") << point.arg(2);
    QTest::newRow("infinite") << QByteArray("#SERIE\r\nU         inf\r\n#FIM\r\n") << point.arg(2);
    QTest::newRow("two values") << QByteArray("#SERIE\r\nU         12 13\r\n#FIM\r\n") << point.arg(2);
    // With 78 blanks the line is 81 characters long, one over the limit. Title lines of that
    // length are cut, but cutting a series line could drop digits of its value.
    QTest::newRow("series line over 80 characters")
        << ("#SERIE\r\nP1" + QByteArray(78, ' ') + "5\r\n#FIM\r\n") << point.arg(2);
    QTest::newRow("more points than a chart holds")
        << chartOf(reports::ChartFileFormat::maxPoints + 1)
        << QStringLiteral("tem mais de %1 pontos").arg(reports::ChartFileFormat::maxPoints);
    // Values the builder never writes: beyond the kilometres the program
    // holds, up to the largest double, would break the axes.
    QTest::newRow("value near the largest double")
        << QByteArray("#TITULO\r\nA\r\n#SERIE\r\nP1        1\r\nP2        1E308\r\n#FIM\r\n") << point.arg(5);
    QTest::newRow("negative value near the largest double")
        << QByteArray("#SERIE\r\nP1        -1.7E308\r\n#FIM\r\n") << point.arg(2);
    // This is 1000000000000010, only 10 above the limit, so the limit has to be compared exactly
    // and not by the length of the number or its exponent.
    QTest::newRow("value just over the largest the builder writes")
        << QByteArray("#SERIE\r\nP1        1.00000000000001E15\r\n#FIM\r\n") << point.arg(2);
    // The largest double is about 1.8E308, so this one fails in the conversion itself, before a
    // range could be compared.
    QTest::newRow("value overflowing a double")
        << QByteArray("#SERIE\r\nP1        1E309\r\n#FIM\r\n") << point.arg(2);
    QTest::newRow("not a number") << QByteArray("#SERIE\r\nP1        nan\r\n#FIM\r\n") << point.arg(2);
    // A chart shows only so many title and foot lines: a file of thousands
    // of short ones (under the size cap) is no chart file.
    const QString tooMany = QStringLiteral("a linha %1 passa das 10 linhas que o %2 de um gráfico comporta");
    QByteArray longTitle = "#TITULO\r\n";
    for (int i = 0; i < 10000; ++i)
        longTitle += "T" + QByteArray::number(i) + "\r\n";
    QTest::newRow("ten thousand title lines")
        << (longTitle + "#SERIE\r\nP1        1\r\n#FIM\r\n") << tooMany.arg(12).arg(QStringLiteral("título"));
    QByteArray longFoot = "#TITULO\r\nA\r\n#FOOT\r\n";
    for (int i = 0; i < 11; ++i)
        longFoot += "R\r\n";
    QTest::newRow("eleven foot lines")
        << (longFoot + "#FIM\r\n") << tooMany.arg(14).arg(QStringLiteral("rodapé"));
    QByteArray twice = "#TITULO\r\n";
    for (int i = 0; i < 6; ++i)
        twice += "T\r\n";
    twice += "#SERIE\r\nP1        1\r\n#TITULO\r\n";
    for (int i = 0; i < 5; ++i)
        twice += "T\r\n";
    QTest::newRow("title lines counted over both title sections")
        << (twice + "#FIM\r\n") << tooMany.arg(15).arg(QStringLiteral("título"));
    // Its one title line would merely be cut at 80 characters and the file accepted, so the size
    // has to be refused in its own right.
    QTest::newRow("larger than any chart file")
        << ("#TITULO\r\n" + QByteArray(200 * 1024, 'T') + "\r\n#FIM\r\n")
        << QStringLiteral("tem mais de 128 KB");
}

// The viewer reads only what the builder can have written: anything else
// is told, with the file's name and what is wrong, and nothing of it is read.
void TestGraficoView::refusesWhatTheBuilderCannotWrite()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, what);
    const QString path = m_dir->filePath(QStringLiteral("GRA_TESTE.001"));
    writeBytes(path, bytes);
    try {
        reports::readChartFile(path);
        QFAIL("the file was read");
    } catch (const text::IoError& e) {
        // The whole message is compared, so a row also settles which complaint wins when a file
        // has more than one thing wrong.
        QCOMPARE(e.message(), invalid(path, what));
    }
}

void TestGraficoView::showsTheFileOnEveryPage()
{
    runViewer(m_owner.get(), fixture(), [&](TT_Grafico& viewer) {
        QCOMPARE(viewer.objectName(), QStringLiteral("T_Grafico"));
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Visualização do Gráfico"));
        QCOMPARE(viewer.parentWidget(), m_owner.get());
        QCOMPARE(viewer.arquivo->text(), fixture());
        QVERIFY(viewer.arquivo->isVisible());

        // The page names, the kinds, the hints, charts() and tipos() all run in this same order,
        // so one index serves them all; only the object names such as "Chart1" count from 1.
        const QStringList pageNames = {"Linha", "Barra", "BarraH", "Area", "Pizza"};
        const QList<chart::Kind> kinds = {chart::Kind::Line, chart::Kind::Bar, chart::Kind::HorizontalBar,
                                          chart::Kind::Area, chart::Kind::Pie};
        QCOMPARE(viewer.paginas->count(), 5);
        QCOMPARE(viewer.paginas->currentWidget()->objectName(), QStringLiteral("Linha"));
        for (int i = 0; i < 5; ++i) {
            QWidget* page = viewer.paginas->widget(i);
            QCOMPARE(page->objectName(), pageNames[i]);
            auto* chart = page->findChild<chart::ChartWidget*>(QStringLiteral("Chart%1").arg(i + 1));
            QVERIFY(chart);
            QCOMPARE(chart, viewer.charts()[i]);
            QCOMPARE(chart->kind(), kinds[i]);
            QCOMPARE(chart->titleLines(), kTitle);
            QCOMPARE(chart->footLines(), QStringList{"Marcas"});
            QCOMPARE(chart->points(), kPoints);
            // The charts start without marks and with depth, in step with the legenda button being
            // up and v3d being down below.
            QVERIFY(!chart->marksVisible());
            QVERIFY(chart->depth());
        }

        QCOMPARE(viewer.Panel1->findChildren<QToolButton*>().size(), 8);
        const QStringList hints = {"Gráfico de Linha", "Gráfico de Barra", "Grafico de Barra Horiz",
                                   "Gráfico de Área", "Gráfico de Pizza"};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(viewer.tipos()[i]->objectName(), QStringLiteral("tipo%1").arg(i + 1));
            QCOMPARE(viewer.tipos()[i]->toolTip(), hints[i]);
            QCOMPARE(viewer.tipos()[i]->isChecked(), i == 0);
        }
        QCOMPARE(viewer.legenda->toolTip(), QStringLiteral("Legenda"));
        QVERIFY(!viewer.legenda->isChecked());
        QCOMPARE(viewer.v3d->toolTip(), QStringLiteral("Visualiza em 3D"));
        QVERIFY(viewer.v3d->isChecked());
        QCOMPARE(viewer.SpeedButton2->toolTip(), QStringLiteral("Imprimir Gráfico"));
        QCOMPARE(viewer.Fim->text(), QStringLiteral("&Fim"));
        QCOMPARE(testing::layoutFaults(&viewer), QStringList());
    });
}

void TestGraficoView::rereadsOnEveryActivationWithoutDoubling()
{
    // The test overwrites this file, so it works on a copy and leaves the fixture as it was.
    const QString path = m_dir->filePath(QStringLiteral("GRA_USUARIO.001"));
    QVERIFY(QFile::copy(fixture(), path));
    runViewer(m_owner.get(), path, [&](TT_Grafico& viewer) {
        // The file is unchanged here, so the charts must still hold four points; adding to the old
        // ones on rereading would give eight.
        QVERIFY(switchAwayAndBack(viewer));
        for (chart::ChartWidget* chart : viewer.charts())
            QCOMPARE(chart->points(), kPoints);

        // A new build while the viewer is away: it comes back with the new file.
        writeLines(path, {"#TITULO", "OUTRA EMPRESA", "#SERIE", "R00001    45000", "#FIM"});
        QVERIFY(switchAwayAndBack(viewer));
        for (chart::ChartWidget* chart : viewer.charts()) {
            QCOMPARE(chart->titleLines(), QStringList{"OUTRA EMPRESA"});
            // The new file has no foot, so the old "Marcas" must be cleared and not simply left in
            // place.
            QCOMPARE(chart->footLines(), QStringList{});
            // The parentheses keep the macro from splitting the braced list at its commas.
            QCOMPARE(chart->points(), (QList<Point>{{"R00001", 45000}}));
        }
    });
}

void TestGraficoView::missingFileShowsTheErrorBoxAndEmptyCharts()
{
    const QString path = m_dir->filePath(QStringLiteral("GRA_USUARIO.001"));
    const QString failure = QStringLiteral("Não foi possível ler o arquivo ") + path;
    // Announced before the viewer opens, as the box comes while showChartViewer is running.
    m_dialogs->expectStart(DialogKind::Error, failure);
    runViewer(m_owner.get(), path, [&](TT_Grafico& viewer) {
        // The box comes from the event loop and may not be there yet when the callback starts, so
        // the check is repeated until it is.
        QTRY_VERIFY(m_dialogs->allShown());
        for (chart::ChartWidget* chart : viewer.charts()) {
            QVERIFY(chart->titleLines().isEmpty());
            QVERIFY(chart->points().isEmpty());
        }
    });

    // The file goes away while the user is in another window: coming back
    // empties the charts. The box takes the activation, as a real one does,
    // and closing it gives the activation back to the viewer, which must not
    // read and complain again at once.
    QVERIFY(QFile::copy(fixture(), path));
    // Clears what the first viewer recorded, so the count of one further down concerns the second
    // viewer alone.
    m_dialogs->reset();
    m_dialogs->setBoxesTakeActivation(true);
    m_dialogs->expectStart(DialogKind::Error, failure);
    runViewer(m_owner.get(), path, [&](TT_Grafico& viewer) {
        // Shows that the charts were filled to begin with; otherwise finding them empty later
        // would prove nothing.
        QCOMPARE(viewer.Chart5->points(), kPoints);
        QVERIFY(QFile::remove(path));
        {
            QWidget other(&viewer, Qt::Window);
            QVERIFY(uitest::showActive(other));
        }
        // The box takes the activation as soon as the reread fails, so the test waits for the box
        // here and does not yet expect the viewer to be active.
        QApplication::setActiveWindow(&viewer);
        QTRY_VERIFY(m_dialogs->allShown());
        // Stands for the closing of the box, which hands the activation back to the viewer.
        QApplication::setActiveWindow(&viewer);
        QVERIFY(viewer.isActiveWindow());
        // Gives a second read put off to the event loop the chance to run, so that its box would
        // be counted below.
        QCoreApplication::processEvents();
        QCOMPARE(m_dialogs->shown().size(), 1);
        for (chart::ChartWidget* chart : viewer.charts()) {
            QVERIFY(chart->titleLines().isEmpty());
            QVERIFY(chart->points().isEmpty());
        }
    });
}

// A file cut short: the box names it and what is wrong, and the charts show
// nothing of it, neither title nor points; nor of a good file that a bad one
// replaced while the user was away.
void TestGraficoView::badFileShowsTheErrorBoxAndNothingOfIt()
{
    const QString path = m_dir->filePath(QStringLiteral("GRA_USUARIO.001"));
    // A title, a foot and one whole point stand before the cut, so a viewer that kept what it read
    // up to the error would have something to show in each part.
    const QByteArray cut =
        "#TITULO\r\nEMPRESA\r\n#FOOT\r\nMarcas\r\n#SERIE\r\nABC       1234.5\r\n001       512";
    const QString failure = invalid(path, QStringLiteral("falta a linha \"#FIM\" que termina o arquivo"));
    const auto showsNothing = [](TT_Grafico& viewer) {
        for (chart::ChartWidget* chart : viewer.charts()) {
            if (!chart->titleLines().isEmpty() || !chart->footLines().isEmpty() || !chart->points().isEmpty())
                return false;
        }
        return true;
    };
    writeBytes(path, cut);
    // The box comes once the viewer is on the screen and active, in front of
    // it: one opened while the window is still being shown stands over
    // nothing the user can see, or over the builder.
    m_dialogs.reset();
    // The plain pointer gives access to viewerOnScreen; m_dialogs owns the object and keeps it
    // alive until cleanup.
    auto* watching = new WatchingDialogs;
    m_dialogs.reset(watching);
    m_dialogs->expectStart(DialogKind::Error, failure);
    runViewer(m_owner.get(), path, [&](TT_Grafico& viewer) {
        QTRY_VERIFY(m_dialogs->allShown());
        // Checks two things at once: exactly one box came, and the viewer was on the screen when
        // it did.
        QCOMPARE(watching->viewerOnScreen, QList<bool>{true});
        QCOMPARE(m_dialogs->shown().constFirst().owner.data(), static_cast<QWidget*>(&viewer));
        QVERIFY(showsNothing(viewer));
        QCOMPARE(viewer.arquivo->text(), path);
    });

    // QFile::copy does not overwrite, so the cut file has to go before the good one can take its
    // name.
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::copy(fixture(), path));
    m_dialogs->reset();
    m_dialogs->expectStart(DialogKind::Error, failure);
    runViewer(m_owner.get(), path, [&](TT_Grafico& viewer) {
        // The good file must be in the charts first, so that finding them empty after the switch
        // proves they were cleared.
        QCOMPARE(viewer.Chart1->points(), kPoints);
        writeBytes(path, cut);
        QVERIFY(switchAwayAndBack(viewer));
        QTRY_VERIFY(m_dialogs->allShown());
        QVERIFY(showsNothing(viewer));
    });
}

void TestGraficoView::typeButtonsShowTheirPage_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("page");
    QTest::newRow("tipo2") << "tipo2"
                           << "Barra";
    QTest::newRow("tipo3") << "tipo3"
                           << "BarraH";
    QTest::newRow("tipo4") << "tipo4"
                           << "Area";
    QTest::newRow("tipo5") << "tipo5"
                           << "Pizza";
    // Stands for the page the viewer opens on, so the test has to leave that page before this row
    // means anything.
    QTest::newRow("tipo1") << "tipo1"
                           << "Linha";
}

void TestGraficoView::typeButtonsShowTheirPage()
{
    QFETCH(QString, button);
    QFETCH(QString, page);
    runViewer(m_owner.get(), fixture(), [&](TT_Grafico& viewer) {
        // From another page first, so tipo1 must bring Linha back.
        QTest::mouseClick(viewer.tipo4, Qt::LeftButton);
        auto* pressed = viewer.Panel1->findChild<QToolButton*>(button);
        QVERIFY(pressed);
        QTest::mouseClick(pressed, Qt::LeftButton);
        QCOMPARE(viewer.paginas->currentWidget()->objectName(), page);
        QVERIFY(viewer.paginas->currentWidget()->isVisible());
        // Exactly one type button stays down, so pressing one must release the button pressed
        // before it.
        for (QToolButton* tipo : viewer.tipos())
            QCOMPARE(tipo->isChecked(), tipo == pressed);
        // The page shown holds the file's points.
        QCOMPARE(viewer.charts()[viewer.paginas->currentIndex()]->points(), kPoints);
    });
}

void TestGraficoView::legendaAndV3dSwitchEveryChart()
{
    runViewer(m_owner.get(), fixture(), [&](TT_Grafico& viewer) {
        // Takes the getter as a member pointer, so one check serves both the marks and the depth,
        // and looks at all charts, not just the one on the page shown.
        const auto every = [&](bool (chart::ChartWidget::*state)() const, bool expected) {
            for (chart::ChartWidget* chart : viewer.charts()) {
                if ((chart->*state)() != expected)
                    return false;
            }
            return true;
        };
        QTest::mouseClick(viewer.legenda, Qt::LeftButton);
        QVERIFY(viewer.legenda->isChecked());
        QVERIFY(every(&chart::ChartWidget::marksVisible, true));
        QTest::mouseClick(viewer.v3d, Qt::LeftButton);
        QVERIFY(!viewer.v3d->isChecked());
        QVERIFY(every(&chart::ChartWidget::depth, false));
        // The two buttons are independent: switching the depth off must leave the marks as they
        // were.
        QVERIFY(every(&chart::ChartWidget::marksVisible, true));

        // Reading the file again keeps what the buttons say.
        QVERIFY(switchAwayAndBack(viewer));
        QVERIFY(every(&chart::ChartWidget::marksVisible, true));
        QVERIFY(every(&chart::ChartWidget::depth, false));
        QCOMPARE(viewer.Chart2->points(), kPoints);

        // Pressed a second time, each button must also undo its effect, after a reread has taken
        // place in between.
        QTest::mouseClick(viewer.legenda, Qt::LeftButton);
        QVERIFY(every(&chart::ChartWidget::marksVisible, false));
        QTest::mouseClick(viewer.v3d, Qt::LeftButton);
        QVERIFY(every(&chart::ChartWidget::depth, true));
    });
}

void TestGraficoView::printsTheChartShownInLandscape_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("bar") << "tipo2";
    // The pie has no axes, but each slice carries its label.
    QTest::newRow("pie") << "tipo5";
}

void TestGraficoView::printsTheChartShownInLandscape()
{
    QFETCH(QString, button);
    const QString path = m_dir->filePath(QStringLiteral("grafico.pdf"));
    // chart::printer() hands back the same printer on later calls, so its orientation is put in a
    // known state; the last orientation check can then tell that printing restored it.
    chart::printer().setPageOrientation(QPageLayout::Portrait);
    // Starts as the opposite of the expected value, so the check also fails if the dialog is never
    // asked for.
    QPageLayout::Orientation asked = QPageLayout::Portrait;
    bool ownedByViewer = false;
    // Replaces the runner from init. It sends the job to a PDF file, so no real printer is needed,
    // and returns true to let the printing go ahead.
    bands::setPrintDialogRunner([&](QPrinter& printer, QWidget* owner) {
        asked = printer.pageLayout().orientation();
        ownedByViewer = qobject_cast<TT_Grafico*>(owner) != nullptr;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    runViewer(m_owner.get(), fixture(), [&](TT_Grafico& viewer) {
        QTest::mouseClick(viewer.Panel1->findChild<QToolButton*>(button), Qt::LeftButton);
        QTest::mouseClick(viewer.SpeedButton2, Qt::LeftButton);
        // Printing must not close the viewer.
        QVERIFY(viewer.isVisible());
    });
    QCOMPARE(asked, QPageLayout::Landscape);
    QVERIFY(ownedByViewer);
    QCOMPARE(chart::printer().pageLayout().orientation(), QPageLayout::Portrait);
    const QStringList pages = outputtest::pdfPages(path);
    QCOMPARE(pages.size(), 1);
    for (const QString& line : kTitle)
        QVERIFY2(pages[0].contains(line), qPrintable(pages[0]));
    QVERIFY(pages[0].contains(QStringLiteral("Marcas")));
    // The label comes from the points, so finding it shows that the chart itself was drawn with
    // its labels and not just the title and foot.
    QVERIFY2(pages[0].contains(QStringLiteral("ABC")), qPrintable(pages[0]));
    // The size is a text whose first and third words are width and height: "842 x 595" gives 842
    // and 595, and a wider page is a landscape one.
    const QString size = outputtest::pdfPageSize(path);
    QVERIFY2(size.section(QLatin1Char(' '), 0, 0).toDouble() >
                 size.section(QLatin1Char(' '), 2, 2).toDouble(),
             qPrintable(size));
}

void TestGraficoView::fimStaysAtTheRight()
{
    runViewer(m_owner.get(), fixture(), [&](TT_Grafico& viewer) {
        const int margin = viewer.Panel1->layout()->contentsMargins().right();
        // The width grows, shrinks and grows again, since a button that follows the edge in one
        // direction may stay behind in the other.
        for (const int width : {1100, 700, 900}) {
            viewer.resize(width, viewer.height());
            // The window system may apply a new size later, so both the width and the button's
            // place are waited for.
            QTRY_COMPARE(viewer.width(), width);
            // QRect::right() is the last column inside the rectangle, hence the 1: a panel 900
            // wide with a margin of 9 puts the button's right edge at 890.
            QTRY_COMPARE(viewer.Fim->geometry().right(), viewer.Panel1->width() - 1 - margin);
            QCOMPARE(viewer.Panel1->width(), viewer.width() - viewer.layout()->contentsMargins().left() -
                                                 viewer.layout()->contentsMargins().right());
        }
        // Closes the viewer from the test itself; runViewer then finds it hidden and does not
        // click again.
        QTest::mouseClick(viewer.Fim, Qt::LeftButton);
        QVERIFY(!viewer.isVisible());
    });
}

// Supplies main with a QApplication, which the widgets need. The moc file has to be included below
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestGraficoView)
#include "tst_graficoview.moc"
