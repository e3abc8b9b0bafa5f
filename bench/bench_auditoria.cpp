// bench_auditoria: the life audit and correction of every tyre of a generated
// fleet (the run of Shift+Ctrl+A), on SQLite and, when its server answers, on
// PostgreSQL; beside plain statements that read the same rows and make as many
// keyed updates, one savepoint per corrected tyre.
//
//   bench_auditoria [--vehicles N] [--tyres N] [--stock N] [--years N]
//
// The first run corrects what the fleet's history leaves divergent; the second
// must find nothing left to correct. PostgreSQL is reached as
// bench/BenchDatabase.h says.

#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "data/Generator.h"
#include "data/Schema.h"
#include "movements/vidas/AuditoriaVidas.h"
#include "platform/db/Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using movements::AuditoriaVidas;
using movements::AuditRunSummary;

// Goes through every row of a statement, touching each value.
qint64 readAll(db::Database& db, const QString& sql)
{
    db::Query q(db, sql);
    q.exec();
    qint64 values = 0;
    QSqlQuery& r = q.raw();
    while (r.next()) {
        for (int c = 0; c < 3; ++c)
            values += r.value(c).isNull() ? 0 : 1;
    }
    return values;
}

// The rows the audit reads, and `writes` keyed updates spread over `tyres`
// savepoints, each setting a tyre's counter to itself.
void plainRun(db::Database& db, int tyres, int writes)
{
    db::Transaction t(db);
    readAll(db, QStringLiteral("SELECT A_CAR, A_DAT, A_HKM FROM MANABAST"));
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

    std::vector<QString> numbers;
    {
        db::Query q(db, QStringLiteral("SELECT P_NF FROM PNEPNEU ORDER BY P_NF"));
        q.exec();
        while (q.next() && int(numbers.size()) < tyres)
            numbers.push_back(q.text(QStringLiteral("P_NF")));
    }
    db::Query update(db, QStringLiteral("UPDATE PNEPNEU SET P_NT = P_NT WHERE P_NF = :pne"));
    const int perTyre = numbers.empty() ? 0 : std::max(1, writes / int(numbers.size()));
    for (const QString& number : numbers) {
        db.exec(QStringLiteral("SAVEPOINT pneu"));
        for (int w = 0; w < perTyre; ++w)
            update.bind(QStringLiteral("pne"), number).exec();
        db.exec(QStringLiteral("RELEASE SAVEPOINT pneu"));
    }
    t.commit();
}

void printSummary(const char* server, const char* run, double secs, const AuditRunSummary& s, int writes)
{
    std::printf("%-10s %-12s %8.1f s  corrected %d, unchanged %d, skipped %d, failed %d, writes %d\n", server,
                run, secs, s.corrected, s.unchanged, s.skipped, s.failed, writes);
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::seconds([&] {
        data::createSchema(db);
        data::createFleet(db, size);
        if (db.provider() == db::Provider::PostgreSQL) {
            for (const data::Table& t : data::tables())
                db.exec(QStringLiteral("ANALYZE ") + QLatin1String(t.name));
        }
    });
    std::printf("%s: fleet generated in %.1f s: %d tyres, %d vehicles, %d fuelling rows, %d swap rows, "
                "%d retreads, %d repairs\n",
                server, generation, bench::count(db, "PNEPNEU"), bench::count(db, "MANCARRO"),
                bench::count(db, "MANABAST"), bench::count(db, "PNEMOVTR"), bench::count(db, "PNEMOVRE"),
                bench::count(db, "PNEMOVCO"));

    AuditoriaVidas program(db);
    int writes = 0;
    program.setWriteHook([&](int) { ++writes; });
    AuditRunSummary first, second;
    const double firstTime = bench::seconds([&] { first = program.correctAll(QString()); });
    printSummary(server, "first run", firstTime, first, writes);
    const int firstWrites = writes;
    writes = 0;
    const double secondTime = bench::seconds([&] { second = program.correctAll(QString()); });
    printSummary(server, "second run", secondTime, second, writes);
    const double plainTime = bench::seconds([&] { plainRun(db, first.corrected, firstWrites); });
    std::printf("%-10s %-12s %8.1f s  program/plain %.2f\n", server, "plain SQL", plainTime,
                firstTime / plainTime);

    const bool settled = first.failed == 0 && second.corrected == 0 && second.failed == 0;
    std::printf("%s: %s\n\n", server,
                settled ? "the second run finds nothing left to correct"
                        : "THE SECOND RUN STILL CORRECTS OR A RUN FAILED: the figures do not compare");
    return settled;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const data::FleetSize size = bench::fleetFromArguments(
        parser, QStringLiteral("Conferência e correção de vidas de todos os pneus."),
        {2000, 3, 1950, 5, QDate()});
    return bench::runOnBothServers(
        "bench_auditoria", [&](const char* server, db::Database& db) { return measure(server, db, size); });
}
