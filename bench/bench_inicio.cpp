// bench_inicio: the program's start-up on an embedded database, from the
// main form's creation (configuration, connection, the checks of the file)
// through the resident forms to the login panel on the screen, as the program
// does it; beside the plain open of the same file and its whole-file check.
//
//   bench_inicio --file FROTA.db [--rounds N]
//
// The file is a database made by `pneus-gerador --fleet` (or any database of
// the program); it is opened where it stands and only read. The start-up is
// held to 1 s.

#include "app/MenuPrinc.h"
#include "app/Startup.h"
#include "main/Forms.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Skin.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double startupLimit = 1.0;

// Any box would stop the run: it is printed and answered.
class PrintingResponder : public ui::DialogResponder
{
public:
    ui::Answer respond(ui::DialogKind, const QString&, const QString& text, QWidget*) override
    {
        std::fprintf(stderr, "bench_inicio: box: %s\n", qPrintable(text));
        ++boxes;
        return ui::Answer::Ok;
    }
    int boxes = 0;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Seconds a plain connection takes to open the file and run one statement.
double plainStatement(const QString& file, const QString& sql)
{
    QElapsedTimer clock;
    clock.start();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(db);
        if (!q.exec(sql))
            std::fprintf(stderr, "bench_inicio: %s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        while (q.next()) {
        }
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    return double(clock.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Start-up of the program on an embedded database."));
    parser.addHelpOption();
    const QCommandLineOption fileOption(QStringLiteral("file"), QStringLiteral("The database file."),
                                        QStringLiteral("file"));
    const QCommandLineOption roundsOption(QStringLiteral("rounds"), QStringLiteral("Rounds (5)."),
                                          QStringLiteral("n"), QStringLiteral("5"));
    parser.addOptions({fileOption, roundsOption});
    parser.process(app);
    const QString file = QFileInfo(parser.value(fileOption)).absoluteFilePath();
    if (!parser.isSet(fileOption) || !QFileInfo::exists(file)) {
        std::fprintf(stderr, "bench_inicio: --file names no file\n");
        return 2;
    }
    const int rounds = std::max(1, parser.value(roundsOption).toInt());

    ui::applySkin(app);
    registerOnDemandForms();
    PrintingResponder responder;
    ui::setResponder(&responder);
    QTemporaryDir dir;
    {
        QFile ini(dir.filePath(QStringLiteral("pneus.INI")));
        ini.open(QIODevice::WriteOnly);
        ini.write("[DataBase]\r\nProtocolo=SQLite\r\nBanco_de_Dados=" + file.toUtf8() + "\r\n");
    }
    const QString program = dir.filePath(QStringLiteral("pneus"));

    std::printf("file %s: %.1f MB\n", qPrintable(file), double(QFileInfo(file).size()) / 1e6);
    std::vector<double> startups;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        const bool started = startProgram(program, residentForms());
        if (started) {
            MenuPrinc->show();
            while (!MenuPrinc->windowHandle() || !MenuPrinc->windowHandle()->isExposed())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
        const double s = double(clock.nsecsElapsed()) / 1e9;
        endProgram();
        if (!started || responder.boxes > 0) {
            std::fprintf(stderr, "bench_inicio: the program did not reach the login panel\n");
            return 1;
        }
        std::printf("round %d: start-up to the login panel %.3f s\n", round + 1, s);
        startups.push_back(s);
    }
    std::vector<double> opens, checks;
    for (int round = 0; round < rounds; ++round) {
        opens.push_back(plainStatement(file, QStringLiteral("SELECT COUNT(*) FROM sqlite_master")));
        checks.push_back(plainStatement(file, QStringLiteral("PRAGMA quick_check")));
    }
    const double startup = median(startups);
    std::printf("median of %d: start-up %.3f s | plain open and schema read %.3f s | plain "
                "whole-file quick_check %.3f s\n",
                rounds, startup, median(opens), median(checks));
    if (startup > startupLimit) {
        std::printf("OVER THE LIMIT: start-up above %.1f s\n", startupLimit);
        return 1;
    }
    return 0;
}
