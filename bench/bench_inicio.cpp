// bench_inicio: the program's start-up on an embedded database, from the
// main form's creation (configuration, connection, the checks of the file)
// through the resident forms to the login panel on the screen, as the program
// does it; beside the plain open of the same file and its whole-file check.
// The start-up is timed in three states of the file:
//
//   alone          no other program has the file open;
//   beside         another process holds the file open, as a program window
//                  logged in on the same computer does, with a posting of its
//                  own in the log;
//   after a kill   a process that had posted was killed, leaving its log and
//                  shared-memory files behind (each round has one of its own).
//
//   bench_inicio --file FROTA.db [--rounds N]
//
// The file is a database made by `pneus-gerador --fleet` (or any database of
// the program); it is opened where it stands, and the postings of the other
// process write nothing but the schema's version back as it was. Each
// state's start-up is held to 1 s; the peak memory of each state is printed.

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
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <memory>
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

// The other process (this program run with --hold): it opens the file,
// commits a posting that leaves a page in the log, says "ready" and keeps
// the file open until its input closes.
int hold(const QString& file)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    db.setDatabaseName(file);
    if (!db.open())
        return 2;
    QSqlQuery q(db);
    // The file's version written back as it stands: a commit that changes no row.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !q.exec(QStringLiteral("PRAGMA user_version")) ||
        !q.next())
        return 2;
    const qint64 version = q.value(0).toLongLong();
    q.finish();
    if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)))
        return 2;
    std::printf("ready\n");
    std::fflush(stdout);
    QTextStream in(stdin);
    in.readLine();
    return 0;
}

// Peak memory (resident) of this process since the last reset, in MB.
void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

class Holder
{
public:
    explicit Holder(const QString& file)
    {
        m_process.setProgram(QCoreApplication::applicationFilePath());
        m_process.setArguments({QStringLiteral("--hold"), file});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        while (m_process.state() != QProcess::NotRunning && !m_process.canReadLine())
            m_process.waitForReadyRead(100);
        m_ready = m_process.readLine().trimmed() == "ready";
    }
    ~Holder()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(60000))
            m_process.kill();
        m_process.waitForFinished();
    }
    bool ready() const { return m_ready; }
    // Ended as a crash ends it: nothing closed, the log left where it is.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    bool m_ready = false;
};

enum class State { Alone, Beside, AfterKill };

const char* stateName(State state)
{
    switch (state) {
    case State::Alone:
        return "alone";
    case State::Beside:
        return "beside another process";
    case State::AfterKill:
        return "after a killed process";
    }
    return "";
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--hold") == 0) {
        QCoreApplication core(argc, argv);
        return hold(QString::fromLocal8Bit(argv[2]));
    }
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
    bool over = false;
    std::vector<std::pair<State, double>> medians;
    for (State state : {State::Alone, State::Beside, State::AfterKill}) {
        std::unique_ptr<Holder> beside;
        if (state == State::Beside) {
            beside = std::make_unique<Holder>(file);
            if (!beside->ready()) {
                std::fprintf(stderr, "bench_inicio: the other process could not hold the file\n");
                return 2;
            }
        }
        std::vector<double> startups;
        resetPeakMemory();
        for (int round = 0; round < rounds; ++round) {
            if (state == State::AfterKill) {
                Holder killed(file);
                if (!killed.ready()) {
                    std::fprintf(stderr, "bench_inicio: the other process could not hold the file\n");
                    return 2;
                }
                killed.kill();
                if (!QFileInfo::exists(file + QStringLiteral("-wal"))) {
                    std::fprintf(stderr, "bench_inicio: the killed process left no log\n");
                    return 2;
                }
            }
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
            std::printf("%s, round %d: start-up to the login panel %.3f s\n", stateName(state), round + 1, s);
            startups.push_back(s);
        }
        const double startup = median(startups);
        std::printf("%s: median start-up %.3f s, peak memory %.0f MB\n", stateName(state), startup, peakMemory());
        over = over || startup > startupLimit;
        medians.emplace_back(state, startup);
    }
    std::vector<double> opens, checks;
    for (int round = 0; round < rounds; ++round) {
        opens.push_back(plainStatement(file, QStringLiteral("SELECT COUNT(*) FROM sqlite_master")));
        checks.push_back(plainStatement(file, QStringLiteral("PRAGMA quick_check")));
    }
    std::printf("median of %d:", rounds);
    for (const auto& [state, startup] : medians)
        std::printf(" start-up %s %.3f s |", stateName(state), startup);
    std::printf(" plain open and schema read %.3f s | plain whole-file quick_check %.3f s\n", median(opens),
                median(checks));
    if (over) {
        std::printf("OVER THE LIMIT: a start-up above %.1f s\n", startupLimit);
        return 1;
    }
    return 0;
}
