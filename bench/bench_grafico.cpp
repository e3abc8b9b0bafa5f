// bench_grafico: the chart viewer on the largest chart file the builder
// writes (as many points as a chart holds) and on files far larger than any
// chart file. Prints, for each, the seconds from reading the file to the five
// chart shown, then to all five drawn with the value marks on and off and the
// depth look on and off, and the process's peak memory, against the limits;
// the larger files must be refused before they cost anything.
//
//   bench_grafico [--points N]
//
// Runs offscreen; no database.

#include "platform/chart/ChartWidget.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "reports/grafico/ChartFileFormat.h"
#include "reports/grafico/ChartFileWriter.h"
#include "reports/grafico/Grafico.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>
#include <sys/resource.h>

namespace {

// The errors of the refused files are not shown: the bench has no user.
class Silent : public ui::DialogResponder
{
public:
    ui::Answer respond(ui::DialogKind, const QString&, const QString&, QWidget*) override
    {
        return ui::Answer::Ok;
    }
};

// Seconds to the first chart on screen, to all fifteen drawings, and the
// process's peak memory.
constexpr double kFirstLimit = 2;
constexpr double kAllLimit = 10;
constexpr double kMegabytesLimit = 600;

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// A chart of `points` keys as the builder writes them.
void writeChart(const QString& path, int points)
{
    reports::ChartContent content;
    content.title = {QStringLiteral("TRANSPORTES EXEMPLO LTDA"), QStringLiteral("ESTATÍSTICA POR RECAPADOR"),
                     QStringLiteral("2ª Vida (1º Recape)")};
    content.foot = {QStringLiteral("Recapador")};
    for (int i = 0; i < points; ++i)
        content.points.push_back(
            {QStringLiteral("R-%1").arg(i, 4, 10, QLatin1Char('0')), 30000 + (i * 7919) % 40000 + 1.0 / 3});
    reports::writeChartFile(path, content);
}

// Draws the five charts as the user sees them, page by page.
void drawAll(TT_Grafico& viewer)
{
    for (int page = 0; page < viewer.paginas->count(); ++page) {
        viewer.paginas->setCurrentIndex(page);
        viewer.charts().at(page)->grab();
    }
}

// Seconds to read the file and draw the first chart, then to draw every
// chart with the marks on and off, the depth look on and off. False when
// over a limit.
bool measure(const char* what, const QString& path, bool refused)
{
    TT_Grafico viewer;
    viewer.arquivo->setText(path);
    viewer.resize(1024, 700);
    QElapsedTimer clock;
    clock.start();
    viewer.FormActivate();
    viewer.Chart1->grab();
    const double first = clock.elapsed() / 1000.0;
    const qsizetype points = viewer.Chart1->points().size();
    drawAll(viewer);
    viewer.legenda->click();
    drawAll(viewer);
    viewer.v3d->click();
    drawAll(viewer);
    const double all = clock.elapsed() / 1000.0;
    const double megabytes = peakMegabytes();
    const bool ok =
        first <= kFirstLimit && all <= kAllLimit && megabytes <= kMegabytesLimit && (points == 0) == refused;
    std::printf("%-24s %6lld points  first chart %6.2f s  every chart %6.2f s  peak %7.1f MB  %s\n", what,
                static_cast<long long>(points), first, all, megabytes,
                ok ? "within the limit" : "OVER THE LIMIT");
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("points"), QStringLiteral("Points of the largest chart."),
                      QStringLiteral("N"), QString::number(reports::ChartFileFormat::maxPoints)});
    parser.process(app);
    const int points = parser.value(QStringLiteral("points")).toInt();

    Silent silent;
    ui::setResponder(&silent);
    QTemporaryDir dir;
    const QString chart = dir.filePath(QStringLiteral("GRA_BENCH.001"));
    const QString large = dir.filePath(QStringLiteral("GRA_GRANDE.001"));
    const QString random = dir.filePath(QStringLiteral("GRA_ALEATORIO.001"));
    writeChart(chart, points);
    writeChart(large, 100000);
    {
        QFile f(random);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        QByteArray block(1 << 20, '\0');
        for (int i = 0; i < 64; ++i) {
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
            f.write(block);
        }
    }
    std::printf("limits: first chart %.0f s, every chart %.0f s, %.0f MB of peak memory\n", kFirstLimit,
                kAllLimit, kMegabytesLimit);
    bool ok = measure("largest chart file", chart, false);
    ok = measure("100,000 points", large, true) && ok;
    ok = measure("64 MB of random bytes", random, true) && ok;
    return ok ? 0 : 1;
}
