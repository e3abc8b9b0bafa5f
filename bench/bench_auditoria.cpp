// bench_auditoria: the life audit and correction of every tyre of a generated
// fleet (the run of Shift+Ctrl+A), on SQLite and, when its server answers, on
// PostgreSQL; beside plain statements that read the same rows and write back,
// by one keyed update each, the rows the first run changed.
//
//   bench_auditoria [--vehicles N] [--tyres N] [--stock N] [--years N]
//                   [--rounds N] [--server sqlite|postgresql]
//
// First the audit of one typed tyre ("&Conferência") over a sample of the
// register, beside plain statements keyed on the tyre that read the same rows.
// The first run corrects what the fleet's history leaves divergent; the second
// must find nothing left to correct. Then, N rounds (5 unless told), the
// corrected rows are put back as they were and the program and the plain
// statements take turns correcting them again; the medians are compared, as
// single runs on a shared machine vary by a third. PostgreSQL is reached as
// bench/BenchDatabase.h says.

#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "data/Generator.h"
#include "data/Schema.h"
#include "movements/vidas/AuditoriaVidas.h"
#include "platform/db/Database.h"
#include "platform/db/Rows.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

using movements::AuditoriaVidas;
using movements::AuditRunSummary;

// Goes through every row of a statement, touching its first three values.
qint64 readAll(db::Database& db, const QString& sql)
{
    db::Query q(db, sql);
    db::Rows r(q);
    qint64 values = 0;
    while (r.next()) {
        for (int c = 0; c < 3; ++c)
            values += r.isNull(c) ? 0 : 1;
    }
    return values;
}

// The columns a correction writes in each table, and the key it finds the row by.
struct WrittenTable
{
    const char* name;
    QStringList values;
    QStringList keys;
};
const WrittenTable writtenTables[] = {
    {"PNEMOVTR",
     {"MT_TR1"},
     {"MT_EMP", "MT_PNE", "MT_DAT", "MT_DOC", "MT_MOV", "MT_CAR", "MT_POS", "MT_INT"}},
    {"PNEMOVRE", {"MR_RO"}, {"MR_EMP", "MR_DAT", "MR_DOC", "MR_PNE"}},
    {"PNEMOVCO", {"MC_RO"}, {"MC_EMP", "MC_DAT", "MC_DOC", "MC_PNE"}},
    {"PNEPNEU", {"P_KM", "P_RO", "P_KT", "P_NR", "P_NC", "P_NT"}, {"P_NF"}},
};

// Each row of the written tables as read: its values, then its key, by the
// text of its key. Identical rows count once, as one keyed update writes them all.
using Snapshot = std::vector<QHash<QString, std::vector<QVariant>>>;

Snapshot snapshot(db::Database& db)
{
    Snapshot out;
    for (const WrittenTable& t : writtenTables) {
        const QStringList columns = t.values + t.keys;
        db::Query q(db, QStringLiteral("SELECT %1 FROM %2")
                            .arg(columns.join(QStringLiteral(", ")), QLatin1String(t.name)));
        auto& rows = out.emplace_back();
        db::Rows r(q);
        while (r.next()) {
            std::vector<QVariant> row;
            QStringList key;
            for (int c = 0; c < columns.size(); ++c) {
                row.push_back(r.value(c));
                if (c >= t.values.size())
                    key << db::textOf(r.value(c)).trimmed();
            }
            rows.insert(key.join(QLatin1Char('|')), std::move(row));
        }
    }
    return out;
}

// The rows whose values a run changed, table by table.
using Written = std::vector<std::vector<std::vector<QVariant>>>;

Written changedRows(const Snapshot& before, const Snapshot& after)
{
    Written out(after.size());
    for (size_t t = 0; t < after.size(); ++t) {
        const int values = int(writtenTables[t].values.size());
        for (auto it = after[t].constBegin(); it != after[t].constEnd(); ++it) {
            const auto old = before[t].constFind(it.key());
            bool same = old != before[t].constEnd();
            for (int c = 0; same && c < values; ++c)
                same = db::textOf((*old)[size_t(c)]) == db::textOf((*it)[size_t(c)]);
            if (!same)
                out[t].push_back(*it);
        }
    }
    return out;
}

int rowCount(const Written& rows)
{
    int n = 0;
    for (const auto& table : rows)
        n += int(table.size());
    return n;
}

// The rows of a snapshot with the keys of the rows given, as they stood there.
Written sameRowsIn(const Snapshot& snapshot, const Written& rows)
{
    Written out(rows.size());
    for (size_t t = 0; t < rows.size(); ++t) {
        const int values = int(writtenTables[t].values.size());
        for (const std::vector<QVariant>& row : rows[t]) {
            QStringList key;
            for (size_t c = size_t(values); c < row.size(); ++c)
                key << db::textOf(row[c]).trimmed();
            const auto it = snapshot[t].constFind(key.join(QLatin1Char('|')));
            if (it != snapshot[t].constEnd())
                out[t].push_back(*it);
        }
    }
    return out;
}

// Writes each row by one keyed update.
void writeRows(db::Database& db, const Written& rows)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        const WrittenTable& table = writtenTables[i];
        QStringList sets, keys;
        for (const QString& c : table.values)
            sets << c + QStringLiteral(" = ?");
        for (const QString& c : table.keys)
            keys << c + QStringLiteral(" = ?");
        QSqlQuery update(db.handle());
        update.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                           .arg(QLatin1String(table.name), sets.join(QStringLiteral(", ")),
                                keys.join(QStringLiteral(" AND "))));
        for (const std::vector<QVariant>& row : rows[i]) {
            for (size_t c = 0; c < row.size(); ++c)
                update.bindValue(int(c), row[c]);
            if (!update.exec())
                throw db::Error(update.lastError().text());
        }
    }
}

// The rows the audit reads, and the rows the run wrote, each by one keyed
// update, in one transaction.
void plainRun(db::Database& db, const Written& written)
{
    db::Transaction t(db);
    readAll(db, QStringLiteral("SELECT A_CAR, A_DAT, A_HKM FROM MANABAST"));
    readAll(db, QStringLiteral("SELECT P_CARRETA, P_DAT, P_CAR FROM PNEINTEG WHERE P_CARRETA > ''"));
    readAll(db, QStringLiteral(
                    "SELECT P_NF, P_EM, P_SE, P_MA, M_FA, P_MED, ME_DES, P_MOD, MO_DES, MO_CLO, P_TI, D_DE, "
                    "D_BO, P_FO, F_NO, P_DA, P_VA, P_CO, P_KM, P_RO, P_KT, P_NR, P_NC, P_NT FROM PNEPNEU "
                    "LEFT JOIN PNEMARCA ON M_CO = P_MA LEFT JOIN PNEMEDID ON ME_COD = P_MED "
                    "LEFT JOIN PNEMODEL ON MO_COD = P_MOD LEFT JOIN PNETIPO ON D_CO = P_TI "
                    "LEFT JOIN ESTFORNE ON F_CO = P_FO ORDER BY P_NF"));
    readAll(db, QStringLiteral("SELECT MT_PNE, MT_DAT, MT_DOC, MT_MOV, MT_CAR, MT_POS, MT_INT, MT_TR1, T_DE "
                               "FROM PNEMOVTR JOIN PNEPNEU ON P_NF = MT_PNE AND P_EM = MT_EMP "
                               "LEFT JOIN PNETROCA ON T_CO = MT_MOT ORDER BY MT_PNE, MT_INT, MT_DAT, MT_DOC, "
                               "MT_MOV, MT_CAR, MT_POS"));
    for (const char* p : {"MR", "MC"}) {
        const QString prefix = QLatin1String(p);
        readAll(db, QStringLiteral("SELECT %1_PNE, %1_DAT, %1_DOC, %1_REC, F_NO, %1_VAL, %1_RO FROM %2 "
                                   "JOIN PNEPNEU ON P_NF = %1_PNE AND P_EM = %1_EMP "
                                   "LEFT JOIN ESTFORNE ON F_CO = %1_REC ORDER BY %1_PNE, %1_DAT, %1_DOC")
                        .arg(prefix, prefix == QLatin1String("MR") ? QStringLiteral("PNEMOVRE")
                                                                   : QStringLiteral("PNEMOVCO")));
    }
    writeRows(db, written);
    t.commit();
}

// Puts the rows a correction wrote back as they were, untimed, so that the
// next run meets the fleet as the first one did.
void restore(db::Database& db, const Written& original)
{
    db::Transaction t(db);
    writeRows(db, original);
    t.commit();
}

void printSummary(const char* server, const char* run, double secs, const AuditRunSummary& s, int writes)
{
    std::printf("%-10s %-12s %8.2f s  corrected %d, unchanged %d, skipped %d, failed %d, writes %d\n", server,
                run, secs, s.corrected, s.unchanged, s.skipped, s.failed, writes);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int rounds = 5;
// The program may take up to this many times its plain statements. A server
// over it still lets the next one be measured; the exit code tells it.
constexpr double ratioLimit = 1.5;
bool overTheLimit = false;

// A tyre of the sample: its number and company, read untimed.
struct SampleTyre
{
    QString number;
    QString company;
};

// Every n-th tyre of the register, `count` in all.
std::vector<SampleTyre> sampleTyres(db::Database& db, int count)
{
    const int every = std::max(1, bench::count(db, "PNEPNEU") / count);
    db::Query q(db, QStringLiteral("SELECT P_NF, P_EM FROM PNEPNEU ORDER BY P_NF"));
    q.exec();
    std::vector<SampleTyre> out;
    for (int i = 0; q.next(); ++i) {
        if (i % every == 0 && int(out.size()) < count)
            out.push_back({q.text(QStringLiteral("P_NF")), q.trimmed(QStringLiteral("P_EM"))});
    }
    return out;
}

// What the audit of one tyre reads, by plain statements keyed on the tyre:
// the tyre with its descriptions, its swaps, retreads and repairs in its
// company, the days each vehicle it ran on was towed, and the fuelling of
// those vehicles and of the ones that towed them.
class PlainTyreReads
{
public:
    explicit PlainTyreReads(db::Database& db)
        : m_tyre(db,
                 QStringLiteral("SELECT P_NF, P_EM, P_SE, P_MA, M_FA, P_MED, ME_DES, P_MOD, MO_DES, MO_CLO, "
                                "P_TI, D_DE, D_BO, P_FO, F_NO, P_DA, P_VA, P_CO, P_KM, P_RO, P_KT, P_NR, "
                                "P_NC, P_NT FROM PNEPNEU LEFT JOIN PNEMARCA ON M_CO = P_MA "
                                "LEFT JOIN PNEMEDID ON ME_COD = P_MED LEFT JOIN PNEMODEL ON MO_COD = P_MOD "
                                "LEFT JOIN PNETIPO ON D_CO = P_TI LEFT JOIN ESTFORNE ON F_CO = P_FO "
                                "WHERE P_NF = :pne")),
          m_swaps(db, QStringLiteral("SELECT MT_CAR, MT_DAT, MT_DOC, MT_MOV, MT_POS, MT_INT, MT_TR1, T_DE "
                                     "FROM PNEMOVTR LEFT JOIN PNETROCA ON T_CO = MT_MOT "
                                     "WHERE MT_EMP = :emp AND MT_PNE = :pne")),
          m_retreads(db, QStringLiteral("SELECT MR_DAT, MR_DOC, MR_REC, F_NO, MR_VAL, MR_RO, MR_TIP "
                                        "FROM PNEMOVRE LEFT JOIN ESTFORNE ON F_CO = MR_REC "
                                        "WHERE MR_EMP = :emp AND MR_PNE = :pne AND MR_RECU = 'N'")),
          m_repairs(db, QStringLiteral("SELECT MC_DAT, MC_DOC, MC_REC, F_NO, MC_VAL, MC_RO, MC_DES "
                                       "FROM PNEMOVCO LEFT JOIN ESTFORNE ON F_CO = MC_REC "
                                       "WHERE MC_EMP = :emp AND MC_PNE = :pne")),
          m_towed(db, QStringLiteral("SELECT P_DAT, P_CAR FROM PNEINTEG WHERE P_CARRETA = :car")),
          m_fuel(db, QStringLiteral("SELECT A_DAT, A_HKM FROM MANABAST WHERE A_CAR = :car"))
    {
    }

    void read(const SampleTyre& t)
    {
        m_tyre.bind(QStringLiteral("pne"), t.number);
        bench::readAll(m_tyre);
        QStringList vehicles;
        m_swaps.bind(QStringLiteral("emp"), t.company).bind(QStringLiteral("pne"), t.number);
        {
            // The vehicle first, then the rest of the columns, each touched.
            db::Rows r(m_swaps);
            while (r.next()) {
                const QString vehicle = r.text(0).trimmed();
                if (!vehicles.contains(vehicle))
                    vehicles << vehicle;
                for (int c = 1; c < 8; ++c)
                    r.isNull(c);
            }
        }
        for (db::Query* q : {&m_retreads, &m_repairs}) {
            q->bind(QStringLiteral("emp"), t.company).bind(QStringLiteral("pne"), t.number);
            bench::readAll(*q);
        }
        for (const QString& vehicle : QStringList(vehicles)) {
            m_towed.bind(QStringLiteral("car"), vehicle);
            // The day, then the towing vehicle.
            db::Rows r(m_towed);
            while (r.next()) {
                const QString tractor = r.text(1).trimmed();
                if (!vehicles.contains(tractor))
                    vehicles << tractor;
            }
        }
        for (const QString& vehicle : vehicles) {
            m_fuel.bind(QStringLiteral("car"), vehicle);
            bench::readAll(m_fuel);
        }
    }

private:
    db::Query m_tyre, m_swaps, m_retreads, m_repairs, m_towed, m_fuel;
};

// The program may take this many times the plain statements for one tyre:
// it also lays the fuelling out by day and audits the tyre.
constexpr double oneTyreRatioLimit = 2.0;

void measureOneTyre(const char* server, db::Database& db)
{
    const std::vector<SampleTyre> sample = sampleTyres(db, 200);
    AuditoriaVidas program(db);
    const QDate openEnd = program.openPositionsEnd();
    PlainTyreReads plain(db);
    std::vector<double> programTimes, plainTimes, ratios;
    for (int round = 0; round < std::max(rounds, 3); ++round) {
        programTimes.push_back(bench::seconds([&] {
            for (const SampleTyre& t : sample) {
                const std::optional<movements::AuditedTyre> tyre = program.findTyre(t.number);
                if (tyre)
                    program.audit(program.loadLives(*tyre, tyre->company), openEnd);
            }
        }));
        plainTimes.push_back(bench::seconds([&] {
            for (const SampleTyre& t : sample)
                plain.read(t);
        }));
        ratios.push_back(programTimes.back() / plainTimes.back());
    }
    // The ratio of the medians decides, as in the table's line.
    const double ratio = median(programTimes) / median(plainTimes);
    const double perTyre = 1000.0 / double(sample.size());
    std::printf("%-10s one tyre, medians of %zu rounds over %zu tyres: program %.2f ms, plain SQL %.2f ms a "
                "tyre, program/plain %.2f: %s %.1f\n",
                server, ratios.size(), sample.size(), median(programTimes) * perTyre,
                median(plainTimes) * perTyre, ratio,
                ratio <= oneTyreRatioLimit ? "within the limit of" : "OVER THE LIMIT OF", oneTyreRatioLimit);
    overTheLimit = !bench::hold(server, QStringLiteral("one tyre (ms)"), median(programTimes) * perTyre,
                                median(plainTimes) * perTyre, oneTyreRatioLimit) ||
                   overTheLimit;
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    std::printf("%s: fleet generated in %.1f s: %d tyres, %d vehicles, %d fuelling rows, %d swap rows, "
                "%d retreads, %d repairs\n",
                server, generation, bench::count(db, "PNEPNEU"), bench::count(db, "MANCARRO"),
                bench::count(db, "MANABAST"), bench::count(db, "PNEMOVTR"), bench::count(db, "PNEMOVRE"),
                bench::count(db, "PNEMOVCO"));
    measureOneTyre(server, db);

    AuditoriaVidas program(db);
    int writes = 0;
    program.setWriteHook([&](int) { ++writes; });
    AuditRunSummary first, second;
    const Snapshot before = snapshot(db);
    const double firstTime = bench::seconds([&] { first = program.correctAll(QString()); });
    printSummary(server, "first run", firstTime, first, writes);
    const Written written = changedRows(before, snapshot(db));
    const Written original = sameRowsIn(before, written);
    const int firstWrites = writes;
    writes = 0;
    const double secondTime = bench::seconds([&] { second = program.correctAll(QString()); });
    printSummary(server, "second run", secondTime, second, writes);
    bool settled = first.failed == 0 && second.corrected == 0 && second.failed == 0;

    // The program and its plain twin take turns on the fleet as the first
    // run met it, round after round, as the machine's speed drifts; each
    // round's ratio is printed, and the medians of their times are compared.
    std::vector<double> programTimes, plainTimes, ratios;
    for (int round = 1; round <= rounds && settled; ++round) {
        restore(db, original);
        writes = 0;
        AuditRunSummary again;
        programTimes.push_back(bench::seconds([&] { again = program.correctAll(QString()); }));
        printSummary(server, "program", programTimes.back(), again, writes);
        settled = again.corrected == first.corrected && again.failed == 0 && writes == firstWrites;
        restore(db, original);
        plainTimes.push_back(bench::seconds([&] { plainRun(db, written); }));
        ratios.push_back(programTimes.back() / plainTimes.back());
        std::printf("%-10s %-12s %8.2f s  %d rows written; program/plain %.2f\n", server, "plain SQL",
                    plainTimes.back(), rowCount(written), ratios.back());
    }
    if (settled) {
        // The ratio of the medians decides, as in the table's line.
        const double ratio = median(programTimes) / median(plainTimes);
        std::printf(
            "%-10s medians of %d rounds: program %.2f s, plain SQL %.2f s, program/plain %.2f: %s %.1f\n",
            server, rounds, median(programTimes), median(plainTimes), ratio,
            ratio <= ratioLimit ? "within the limit of" : "OVER THE LIMIT OF", ratioLimit);
        overTheLimit =
            !bench::hold(server, QStringLiteral("correct all"), median(programTimes), median(plainTimes), ratioLimit) ||
            overTheLimit;
    }
    std::printf("%s: %s\n\n", server,
                settled ? "the second run finds nothing left to correct, every program run corrects the same"
                        : "A RUN FAILED, THE SECOND STILL CORRECTS OR A REPEAT CORRECTS OTHERWISE: "
                          "the figures do not compare");
    return settled;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption roundsOption(QStringLiteral("rounds"),
                                          QStringLiteral("Rodadas alternadas programa / SQL simples (5)."),
                                          QStringLiteral("N"), QStringLiteral("5"));
    parser.addOption(roundsOption);
    const data::FleetSize size = bench::fleetFromArguments(
        parser, QStringLiteral("Conferência e correção de vidas de todos os pneus."),
        {2000, 3, 1950, 5, QDate()});
    rounds = parser.value(roundsOption).toInt();
    if (rounds < 1) {
        std::fprintf(stderr, "--rounds: 1 or more\n");
        return 2;
    }
    const int code = bench::runOnBothServers(
        "bench_auditoria", [&](const char* server, db::Database& db) { return measure(server, db, size); });
    return code != 0 ? code : overTheLimit ? 1 : 0;
}
