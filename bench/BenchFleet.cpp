/*
 * Gives the benchmarks a generated fleet to measure, the timings of a program against its twin,
 * and the result lines with their limits. runListingBenchmark() makes the application, reads the
 * command line into runChoice() and the fleet size, and then has runOnBothServers() call the
 * benchmark's measure for the chosen servers. A measure fills its database with generateFleet(),
 * times work through pairedMedians() or the layout functions, and passes the figures to hold().
 * Two pieces of state tie this together: runChoice(), which must be filled before anything is
 * timed, and the flag of a figure over its limit, which hold() sets and the exit code reads at the
 * end.
 */
#include "bench/BenchFleet.h"

#include "app/Pneus.h"
#include "bench/BenchDatabase.h"
#include "data/Schema.h"
#include "platform/db/Rows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <thread>
#include <unistd.h>
#include <cstdlib>
#include <exception>
#include <optional>
#include <vector>

namespace bench {

namespace {

// The default goes in twice: into the help text, and as the option's value, so parser.value()
// returns it when the option is not given.
QCommandLineOption sizeOption(const char* name, const char* what, int value)
{
    return QCommandLineOption(QString::fromLatin1(name),
                              QStringLiteral("%1 (%2).").arg(QString::fromUtf8(what)).arg(value),
                              QStringLiteral("n"), QString::number(value));
}

// Sorts its own copy and takes the upper middle: of 5 times the third smallest, of 4 also the
// third. The list must not be empty; the callers ensure it by running at least one round.
double medianOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

// The application must exist already, since its arguments are the ones processed.
// QCommandLineParser::process() ends the program itself on --help or an unknown option, so what
// follows sees only a valid command line.
data::FleetSize fleetFromArguments(QCommandLineParser& parser, const QString& description,
                                   const data::FleetSize& defaults)
{
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    const QCommandLineOption vehicles = sizeOption("vehicles", "Veículos", defaults.vehicles);
    const QCommandLineOption tyres = sizeOption("tyres", "Pneus por veículo", defaults.tyresPerVehicle);
    const QCommandLineOption stock = sizeOption("stock", "Pneus novos em estoque", defaults.stockTyres);
    const QCommandLineOption years = sizeOption("years", "Anos de abastecimentos", defaults.years);
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("Só um servidor: sqlite ou postgresql (os dois)."),
                                    QStringLiteral("name"));
    parser.addOptions({vehicles, tyres, years, server});
    // The same test guards the reading of the value below, because a parser may only be asked for
    // options it was given.
    if (defaults.stockTyres > 0)
        parser.addOption(stock);
    parser.process(*QCoreApplication::instance());
    if (parser.isSet(server)) {
        const QString name = parser.value(server).toLower();
        if (name != QLatin1String("sqlite") && name != QLatin1String("postgresql")) {
            std::fprintf(stderr, "--server: sqlite or postgresql\n");
            std::exit(2);
        }
        // Naming one server switches the other off; without --server both flags keep the value
        // they had.
        runChoice().sqlite = name == QLatin1String("sqlite");
        runChoice().postgres = !runChoice().sqlite;
    }
    // A number of years that cannot be read comes out of toInt() as 0 and is raised to 1.
    return {parser.value(vehicles).toInt(), parser.value(tyres).toInt(),
            defaults.stockTyres > 0 ? parser.value(stock).toInt() : 0,
            std::max(1, parser.value(years).toInt()), QDate(2024, 6, 30)};
}

// The code is 0 only when the work went well on the servers and no figure was over its limit; a
// false result, a figure over or an exception gives 1. The name is stored first because hold()
// prints it on each result line.
int runOnBothServers(const char* name, const std::function<bool(const char* server, db::Database&)>& measure)
{
    runChoice().name = QString::fromLatin1(name);
    try {
        return onBothServers(measure) ? (anyOver() ? 1 : 0) : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
}

double seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

double medianSeconds(const std::function<void()>& work)
{
    std::vector<double> times;
    // A rounds setting below 1 still gives one run, which medianOf() needs.
    for (int i = 0; i < std::max(1, runChoice().rounds); ++i)
        times.push_back(seconds(work));
    return medianOf(std::move(times));
}

// A table name cannot be a bound value, so it is joined into the statement's text.
int count(db::Database& db, const char* table)
{
    db::Query q(db, QStringLiteral("SELECT COUNT(*) AS N FROM ") + QLatin1String(table));
    q.exec();
    return q.next() ? q.integer(QStringLiteral("N")) : 0;
}

namespace {

// A kept database that already holds a fleet is measured as it is.
bool keptFleet(db::Database& db)
{
    // Without a kept name the database is a new one, so there is nothing to look for.
    if (runChoice().keep.isEmpty())
        return false;
    try {
        return count(db, "PNEPNEU") > 0;
    } catch (const db::Error&) {
        return false; // no schema yet
    }
}

} // namespace

double generateFleet(db::Database& db, const data::FleetSize& size)
{
    if (keptFleet(db)) {
        std::printf("the kept fleet of %s is measured again; the size arguments do not apply\n",
                    qPrintable(runChoice().keep));
        return 0;
    }
    // The generator leaves the planner's statistics as the program keeps them.
    return seconds([&] {
        data::createSchema(db);
        data::createFleet(db, size);
    });
}

// Works in three steps: collects the keys of the readings present, turns the swaps into stints
// (one tyre on one vehicle from fitting to removal), and writes the new readings in one
// transaction. everyDays must be above zero, as the loop over the days advances by it.
int addStintReadings(db::Database& db, int everyDays, const QDate& lastDay)
{
    // Two readings are the same when company, day, vehicle and tyre agree. The texts are trimmed
    // so that padding in a column does not make equal keys differ.
    const auto key = [](const QString& company, const QDate& date, const QString& vehicle,
                        const QString& tyre) {
        return company.trimmed() + u'|' + date.toString(Qt::ISODate) + u'|' + vehicle.trimmed() + u'|' +
               tyre.trimmed();
    };
    QSet<QString> taken; // the keys of the readings already there
    {
        db::Query q(db, QStringLiteral("SELECT S_EMP, S_DAT, S_CAR, S_PNE FROM PNESULCO"));
        q.exec();
        while (q.next())
            taken.insert(key(q.text(QStringLiteral("S_EMP")), q.date(QStringLiteral("S_DAT")),
                             q.text(QStringLiteral("S_CAR")), q.text(QStringLiteral("S_PNE"))));
    }
    // Read whole before writing: on PostgreSQL a write would cut a streamed read short.
    struct Stint
    {
        QString company, tyre, vehicle, position;
        QDate fitted, removed;
        db::Fixed km;
    };
    std::vector<Stint> stints;
    {
        // The order matters: the loop keeps a single open stint, so a tyre's movements must come
        // together and in their sequence.
        db::Query q(db, QStringLiteral("SELECT MT_EMP, MT_DAT, MT_MOV, MT_PNE, MT_CAR, MT_POS, MT_KM1 "
                                       "FROM PNEMOVTR ORDER BY MT_PNE, MT_INT"));
        q.exec();
        std::optional<Stint> open;
        while (q.next()) {
            const QString tyre = q.text(QStringLiteral("MT_PNE"));
            // The rows have moved on to another tyre while the last one was still fitted, so its
            // stint is stored with the provisional end it was given at the fitting.
            if (open && open->tyre != tyre) {
                stints.push_back(*open);
                open.reset();
            }
            if (q.trimmed(QStringLiteral("MT_MOV")) == QLatin1String("C")) {
                if (open)
                    stints.push_back(*open);
                // The end is not known yet. The day after lastDay stands in for it, because the
                // loop below stops before `removed`, and so a tyre still fitted can have a reading
                // on lastDay itself.
                open = Stint{q.text(QStringLiteral("MT_EMP")), tyre,
                             q.text(QStringLiteral("MT_CAR")), q.text(QStringLiteral("MT_POS")),
                             q.date(QStringLiteral("MT_DAT")), lastDay.addDays(1),
                             q.fixed(QStringLiteral("MT_KM1"))};
            } else if (open) {
                // Whatever movement is not a 'C' ends the open stint; with none open it is passed
                // over.
                open->removed = q.date(QStringLiteral("MT_DAT"));
                stints.push_back(*open);
                open.reset();
            }
        }
        // No further row comes to close the last tyre's stint.
        if (open)
            stints.push_back(*open);
    }
    // Falls by 700 a step down to a floor of 1500, before the factor of ten: step 1 gives 15300,
    // step 2 gives 14600, and from step 21, where the formula would give 1300, it stays at 1500.
    const auto depth = [](int step) {
        return QVariant::fromValue(db::Fixed::fromScaled(qint64(std::max(1500, 16000 - 700 * step)) * 10));
    };
    db::Transaction transaction(db);
    data::RowWriter readings(db, QStringLiteral("PNESULCO"));
    int added = 0;
    for (const Stint& s : stints) {
        int step = 1;
        // The first reading comes everyDays after the fitting, and the removal day has none.
        // Fitted on 2024-01-01 with everyDays 30, the days are 01-31, 03-01 and so on; a removal
        // on 03-01 leaves only 01-31.
        for (QDate day = s.fitted.addDays(everyDays); day < s.removed && day <= lastDay;
             day = day.addDays(everyDays), ++step) {
            // The step still advances past a skipped day, so the later depths and kilometres keep
            // matching the time since the fitting.
            if (taken.contains(key(s.company, day, s.vehicle, s.tyre)))
                continue;
            // Counts 400 km a day from the fitting's reading: step 2 with everyDays 30 adds 24000.
            // Scale turns that into the units fromScaled() takes, and the qint64 at the front
            // keeps the whole product in 64 bits.
            const db::Fixed km = s.km + db::Fixed::fromScaled(qint64(step) * everyDays * 400 * db::Fixed::Scale);
            // The values go by position, so their order must not change. Passing the next step's
            // depth as the second of the three makes it the lower one until the floor is reached.
            readings.add({s.company, day, s.vehicle, s.tyre, s.position, depth(step), depth(step + 1),
                          depth(step), QStringLiteral("000101"), QVariant::fromValue(km)});
            ++added;
        }
    }
    // Must come before the commit, so that rows the writer may still hold belong to the same
    // transaction.
    readings.flush();
    transaction.commit();
    // Years of readings arrive in one go here: the statistics they would
    // have had by the time they were listed.
    db.keepStatistics({QStringLiteral("PNESULCO")});
    return added;
}

qint64 readAll(db::Query& query)
{
    db::Rows rows(query);
    const int columns = int(rows.columns().size());
    qint64 values = 0;
    while (rows.next()) {
        for (int c = 0; c < columns; ++c)
            values += rows.isNull(c) ? 0 : 1;
    }
    return values;
}

qint64 readAll(db::Database& db, const db::Query& query)
{
    return twinRead(db, query).values;
}

qint64 readAll(db::Database& db, const QString& sql, const QString& company)
{
    db::Query q(db, sql);
    // Bound only when given, so a statement without :emp can be read through here too.
    if (!company.isEmpty())
        q.bind(QStringLiteral("emp"), company);
    return readAll(db, q);
}

// `tables` is a set of bits: Retreads | Swaps is 5 and runs the first and third reads. The columns
// that `whole` adds go at the end of each list, and the filters and order stay the same.
void twinLives(db::Database& db, const QString& company, bool whole, int tables)
{
    const std::vector<std::pair<QString, QVariant>> emp{{QStringLiteral("emp"), company}};
    if (tables & Retreads)
        twinRead(db,
             QStringLiteral("SELECT MR_PNE, MR_DAT, MR_REC, MR_RO, MR_VAL, MR_TIP%1 FROM PNEMOVRE "
                            "WHERE MR_EMP = :emp AND MR_RECU = 'N' ORDER BY MR_EMP, MR_PNE, MR_DAT, MR_DOC")
                 .arg(whole ? QStringLiteral(", MR_DOC, MR_GAR, MR_MOTI") : QString()),
             emp);
    if (tables & Repairs)
        twinRead(db,
                 QStringLiteral("SELECT MC_PNE, MC_DAT, MC_REC, MC_RO, MC_VAL, MC_DES%1 FROM PNEMOVCO "
                                "WHERE MC_EMP = :emp ORDER BY MC_EMP, MC_PNE, MC_DAT, MC_DOC")
                     .arg(whole ? QStringLiteral(", MC_DOC") : QString()),
                 emp);
    // The left join keeps a swap whose reason is not in PNETROCA, with a null T_DE.
    if (tables & Swaps)
        twinRead(db,
             QStringLiteral("SELECT MT_PNE, MT_DAT, MT_MOV, MT_CAR, MT_POS, MT_INT, MT_TR1, MT_MOT, T_DE%1 "
                            "FROM PNEMOVTR LEFT JOIN PNETROCA ON T_CO = MT_MOT WHERE MT_EMP = :emp "
                            "ORDER BY MT_EMP, MT_PNE, MT_INT, MT_DAT, MT_DOC, MT_MOV, MT_CAR, MT_POS")
                 .arg(whole ? QStringLiteral(", MT_DOC, T_CO, MT_EXE") : QString()),
             emp);
}

// Both window functions run over all of a tyre's returns before the outer WHERE cuts them. With
// count 2, a tyre with 5 returns gives two rows, each with TOTAL 5.
void twinFirstReturns(db::Database& db, const QString& company, int count)
{
    twinRead(db,
             QStringLiteral("SELECT MR_PNE, MR_DAT, MR_DOC, MR_REC, MR_RO, MR_VAL, MR_TIP, MR_GAR, "
                            "TOTAL FROM (SELECT R.MR_PNE, R.MR_DAT, R.MR_DOC, R.MR_REC, R.MR_RO, "
                            "R.MR_VAL, R.MR_TIP, R.MR_GAR, R.MR_EMP, "
                            "ROW_NUMBER() OVER (PARTITION BY R.MR_PNE ORDER BY R.MR_DAT, R.MR_EMP, "
                            "R.MR_DOC) AS ORDEM, COUNT(*) OVER (PARTITION BY R.MR_PNE) AS TOTAL "
                            "FROM PNEMOVRE R JOIN PNEPNEU P ON P.P_NF = R.MR_PNE "
                            "WHERE P.P_EM = :emp) U WHERE ORDEM <= :rows ORDER BY MR_PNE, ORDEM"),
             {{QStringLiteral("emp"), company}, {QStringLiteral("rows"), count}});
}

// Finds the open fitting by counting. A tyre's 'C' rows are numbered apart from its other
// movements, and a fitting is open when its number exceeds the count of the others: for C,
// removal, C the second fitting has N 2 against 1 removal. OPEN_N = 1 keeps the earliest such
// fitting. Only fuellings dated after the fitting day are summed, and a tyre with none gives no
// row.
void twinOpenFittingKm(db::Database& db, const QString& company)
{
    twinRead(db,
             QStringLiteral(
                 "SELECT O.MT_PNE, SUM(A_HKM) FROM (SELECT F.MT_PNE, F.MT_CAR, F.MT_DAT, "
                 "ROW_NUMBER() OVER (PARTITION BY F.MT_PNE ORDER BY F.N) AS OPEN_N FROM ("
                 "SELECT MT_PNE, MT_CAR, MT_DAT, MT_MOV, "
                 "ROW_NUMBER() OVER (PARTITION BY MT_PNE, CASE WHEN MT_MOV = 'C' THEN 0 ELSE 1 END "
                 "ORDER BY MT_INT, MT_DAT, MT_DOC, MT_MOV, MT_CAR, MT_POS) AS N, "
                 "SUM(CASE WHEN MT_MOV = 'C' THEN 0 ELSE 1 END) OVER (PARTITION BY MT_PNE) AS REMOVALS "
                 "FROM PNEMOVTR WHERE MT_EMP = :emp) F "
                 "WHERE F.MT_MOV = 'C' AND F.N > F.REMOVALS AND F.MT_DAT IS NOT NULL) O "
                 "JOIN PNEPNEU ON P_NF = O.MT_PNE AND P_CO = '1' "
                 "JOIN MANABAST ON A_CAR = O.MT_CAR AND A_DAT > O.MT_DAT "
                 "WHERE O.OPEN_N = 1 GROUP BY O.MT_PNE"),
             {{QStringLiteral("emp"), company}});
}

Paired pairedMedians(const std::function<void()>& program, const std::function<void()>& twin)
{
    std::vector<double> programs, twins;
    for (int i = 0; i < std::max(1, runChoice().rounds); ++i) {
        // The program goes first in even rounds: of 5 rounds it leads in three and the twin in
        // two.
        if (i % 2 == 0) {
            programs.push_back(seconds(program));
            twins.push_back(seconds(twin));
        } else {
            twins.push_back(seconds(twin));
            programs.push_back(seconds(program));
        }
    }
    return {medianOf(std::move(programs)), medianOf(std::move(twins))};
}

namespace {

// Shared by all the figures of the process and never cleared, so a figure over its limit on the
// first server still counts after the second.
bool over = false;

// Tabs separate the fields of a result line, so one inside a name would shift the fields after it.
QString oneField(QString text)
{
    return text.replace(u'\t', u' ');
}

} // namespace

// A limit of zero is not applied, but a ratio limit without a twin time cannot be met and counts
// as over. For example, 3.0 s against a twin of 2.0 s is a ratio of 1.50: within a limit of 1.5,
// yet OVER when a limit of 1 s is set as well, with the limits printed as 1.5x,1s.
bool hold(const char* server, const QString& measure, double program, double twin, double ratioLimit,
          double secondsLimit)
{
    const double ratio = twin > 0 ? program / twin : 0;
    const bool within =
        (ratioLimit <= 0 || (twin > 0 && ratio <= ratioLimit)) && (secondsLimit <= 0 || program <= secondsLimit);
    QStringList limit;
    if (ratioLimit > 0)
        limit << QStringLiteral("%1x").arg(ratioLimit, 0, 'f', 1);
    if (secondsLimit > 0)
        limit << QStringLiteral("%1s").arg(secondsLimit, 0, 'g', 3);
    std::printf("RESULT\t%s\t%s\t%s\t%.3f\t%s\t%s\t%s\t%s\n", qPrintable(oneField(runChoice().name)), server,
                qPrintable(oneField(measure)), program, twin > 0 ? qPrintable(QString::number(twin, 'f', 3)) : "-",
                twin > 0 ? qPrintable(QString::number(ratio, 'f', 2)) : "-",
                limit.isEmpty() ? "-" : qPrintable(limit.join(u',')), within ? "ok" : "OVER");
    // Output to a pipe is buffered, so without this the line could be lost if the process ended
    // abnormally later.
    std::fflush(stdout);
    over = over || !within;
    return within;
}

bool holdSeconds(const char* server, const QString& measure, double program, double secondsLimit)
{
    return hold(server, measure, program, 0, 0, secondsLimit);
}

bool anyOver()
{
    return over;
}

// The statement must name its result column N; a statement that returns no row counts as 0.
int countOf(db::Database& db, const QString& sql, const QString& company)
{
    db::Query q(db, sql);
    if (!company.isEmpty())
        q.bind(QStringLiteral("emp"), company);
    q.exec();
    return q.next() ? q.integer(QStringLiteral("N")) : 0;
}

void measureFontsOffscreen()
{
    // A platform already set in the environment is kept. Qt picks its platform when the
    // application object is constructed, so a later change would have no effect.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// These are the program's global settings, so they hold for everything that runs afterwards in the
// process. Character 12 is the form feed.
void setUpWorkFiles(const QString& folder, const QString& company)
{
    pasta_trabalho = folder;
    diretorio_trabalho = QString();
    codigo_usuario = QStringLiteral("BENCH");
    nome_empresa = company;
    modo_impressao = QStringLiteral("1");
    linhas_pagina = 56;
    salto_pagina = QString(QChar(12));
}

int runListingBenchmark(
    int argc, char* argv[], const char* name, const QString& description, const data::FleetSize& defaults,
    const QString& company,
    const std::function<bool(const char* server, db::Database&, const data::FleetSize&)>& measure,
    const QList<QCommandLineOption>& ownOptions)
{
    measureFontsOffscreen();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption keep(
        QStringLiteral("keep"),
        QStringLiteral("Mantém o banco gerado (NAME.db; no PostgreSQL o banco NAME) e o reutiliza."),
        QStringLiteral("name"));
    parser.addOption(keep);
    const QCommandLineOption rounds(QStringLiteral("rounds"),
                                    QStringLiteral("Rodadas de cada medida, das quais vale a mediana (5)."),
                                    QStringLiteral("n"), QStringLiteral("5"));
    parser.addOption(rounds);
    // The caller's options must be in the parser before fleetFromArguments() processes the command
    // line, and their values can only be read after it.
    parser.addOptions(ownOptions);
    const data::FleetSize size = fleetFromArguments(parser, description, defaults);
    // Stored under the option's first name, which is the one to look it up by when it has several.
    for (const QCommandLineOption& o : ownOptions)
        runChoice().options.insert(o.names().front(), parser.value(o));
    runChoice().keep = parser.value(keep);
    runChoice().rounds = std::max(1, parser.value(rounds).toInt());
    // The name becomes both a file name and a database name, so it is kept to a plain form:
    // fleet_2 passes, 2fleet and Fleet do not. Empty passes too and means nothing is kept. A
    // refusal comes before either server is used.
    if (!runChoice().keep.contains(QRegularExpression(QStringLiteral("^([a-z][a-z0-9_]*)?$")))) {
        std::fprintf(stderr, "--keep: lower-case letters, digits and _\n");
        return 2;
    }
    // The folder is deleted with this object, so it must live until both servers have been
    // measured.
    QTemporaryDir folder;
    setUpWorkFiles(folder.path(), company);
    return runOnBothServers(name,
                            [&](const char* server, db::Database& db) { return measure(server, db, size); });
}

// A second thread samples the memory while work runs on the calling thread. The result is the
// highest sample less the one taken before, so memory that was already held does not count.
double peakMegabytesDuring(const std::function<void()>& work)
{
    const auto resident = [] {
        // The fields are counted in pages, the second being the resident ones and the third the
        // shared ones, hence the factor of the page size. A file that cannot be read gives 0.
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0.0;
        // Resident less shared: the pages of the database file mapped into
        // the process are the file's, not memory the work holds.
        const QList<QByteArray> fields = statm.readAll().split(' ');
        return fields.size() > 2 ? (fields[1].toDouble() - fields[2].toDouble()) * double(sysconf(_SC_PAGESIZE)) / 1e6
                                 : 0.0;
    };
    // Gives freed heap memory back to the system first; otherwise work could reuse it without the
    // resident size growing, and the peak would come out too low.
    malloc_trim(0);
    const double before = resident();
    std::atomic<bool> done = false;
    double peak = before;
    std::thread sampler([&] {
        while (!done) {
            peak = std::max(peak, resident());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    work();
    done = true;
    // After the join no other thread touches `peak`, so it can be read and written here without a
    // lock.
    sampler.join();
    // Catches what is still held at the end, which matters for work shorter than the sampling
    // interval.
    peak = std::max(peak, resident());
    return peak - before;
}

// The two timings add up because layOutAll() goes on from where layOutMore() stopped. `look` runs
// outside both, so its time is not counted, and it must not keep references to the document, which
// belongs to the local `pages`.
PageTiming layOut(bands::Report& layout, const std::function<void(const bands::Document&)>& look)
{
    PageTiming t;
    bands::Layout pages(layout);
    t.firstPage = seconds([&] { pages.layOutMore(); });
    t.whole = t.firstPage + seconds([&] { pages.layOutAll(); });
    t.pages = pages.document().pages.size();
    if (look)
        look(pages.document());
    return t;
}

PageTiming medianLayOut(bands::Report& layout, const std::function<void(const bands::Document&)>& look)
{
    std::vector<PageTiming> rounds;
    for (int i = 0; i < std::max(1, runChoice().rounds); ++i)
        rounds.push_back(layOut(layout, i == 0 ? look : std::function<void(const bands::Document&)>()));
    // Takes the median of one figure by itself, so the first page's time and the whole's may come
    // from different rounds.
    const auto median = [&](double PageTiming::*figure) {
        std::vector<double> times;
        for (const PageTiming& t : rounds)
            times.push_back(t.*figure);
        return medianOf(std::move(times));
    };
    PageTiming t = rounds.front();
    t.firstPage = median(&PageTiming::firstPage);
    t.whole = median(&PageTiming::whole);
    return t;
}

PageTiming pairedLayOut(bands::Report& layout, const std::function<void()>& twin,
                        const std::function<void(const bands::Document&)>& look)
{
    std::vector<PageTiming> rounds;
    // pairedMedians() does not tell the round, so an empty `rounds` marks the first one, the only
    // one that `look` sees.
    const Paired times = pairedMedians(
        [&] { rounds.push_back(layOut(layout, rounds.empty() ? look : std::function<void(const bands::Document&)>())); },
        twin);
    std::vector<double> firstPages;
    for (const PageTiming& t : rounds)
        firstPages.push_back(t.firstPage);
    PageTiming t = rounds.front();
    t.firstPage = medianOf(std::move(firstPages));
    // This is the time around the whole layOut() call, replacing the round's own sum, so setting
    // up the layout and, in the first round, `look` are part of it.
    t.whole = times.program;
    t.twin = times.twin;
    return t;
}

bool holdLayout(const char* server, const QString& measure, const PageTiming& timing, double ratio)
{
    // Both are evaluated before they are combined, so the second result line is printed even when
    // the first page is over its limit.
    const bool first = holdSeconds(server, measure + QStringLiteral(", first page"), timing.firstPage, firstPageLimit);
    const bool whole = hold(server, measure + QStringLiteral(", whole layout"), timing.whole, timing.twin, ratio);
    return first && whole;
}

} // namespace bench
