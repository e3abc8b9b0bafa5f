// bench_integracao: the daily kilometre integration of one day, and its undo,
// on a generated fleet, beside the plain statements that make the same
// updates; on SQLite and, when its server answers, on PostgreSQL.
//
//   bench_integracao [--vehicles N] [--tyres N] [--years N] [--rounds N]
//
// PostgreSQL is reached as bench/BenchDatabase.h says; a scratch database is
// created there and dropped at the end.

#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "data/Generator.h"
#include "data/Schema.h"
#include "movements/km/IntegracaoKm.h"
#include "platform/db/Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using movements::IntegracaoKm;
using movements::IntegrationSettings;

// The generated fleet's company "001" has comboio "S" and every motor vehicle
// a battery: the heaviest run.
const IntegrationSettings settings{QStringLiteral("001"), true, true};

// Positions that accumulate kilometres, as the program decides it.
const char* const counting = "NOT EXISTS (SELECT 1 FROM PNEPOSIC WHERE PNEPOSIC.P_POS = PNEPNEU.P_PO "
                             "AND PNEPOSIC.P_ATU = 'N' AND PNEPOSIC.P_POS <> '')";

// Kilometres per vehicle code of the day, its own and those of the trailer
// it tows, from a source of (vehicle, km, trailer) rows.
QString perVehicle(const QString& source)
{
    return QStringLiteral("SELECT CAR, SUM(KM) AS KM FROM (SELECT CAR, KM FROM (%1) S UNION ALL "
                          "SELECT TRA, KM FROM (%1) S WHERE TRA <> '') X GROUP BY CAR")
        .arg(source);
}

const QString fuelled = QStringLiteral("SELECT A_CAR AS CAR, A_HKM AS KM, C_CARRETA AS TRA FROM MANABAST "
                                       "JOIN MANCARRO ON MANCARRO.C_COD = MANABAST.A_CAR "
                                       "WHERE A_DAT = :day AND A_HKM > 0");
const QString logged = QStringLiteral("SELECT L.P_CAR AS CAR, L.P_KM AS KM, C_CARRETA AS TRA FROM PNEINTEG L "
                                      "JOIN MANCARRO ON MANCARRO.C_COD = L.P_CAR WHERE L.P_DAT = :day");

void run(db::Database& db, const QString& sql, const QDate& day, const QDate& before = QDate())
{
    db::Query q(db, sql);
    q.bind(QStringLiteral("day"), day);
    if (before.isValid())
        q.bind(QStringLiteral("before"), before);
    q.exec();
}

// Tyres, removal rows and batteries, with kilometres added (op "+") or taken
// off ("-") from the source rows: the tyres mounted now and not fitted on the
// day or later, and those removed on the day or later from a position open
// before it (their removal row too; their kilometres since fitting while no
// later fitting started them again).
void credit(db::Database& db, const QString& source, const QString& op, const QDate& day)
{
    const db::Dialect& d = db.dialect();
    auto add = [&](const char* column, const char* km) {
        return QStringLiteral("%1 = %2").arg(QLatin1String(column),
                                             d.decimal(QLatin1String(column) + op + QLatin1String(km)));
    };
    const QString vehicles = perVehicle(source);
    const QString closed =
        QStringLiteral("SELECT R.MT_PNE AS NF, C.KM AS KM, CASE WHEN EXISTS (SELECT 1 FROM PNEMOVTR N "
                       "WHERE N.MT_PNE = R.MT_PNE AND N.MT_MOV = 'C' AND (N.MT_INT > R.MT_INT OR "
                       "(N.MT_INT = R.MT_INT AND N.MT_DAT >= R.MT_DAT))) THEN 0 ELSE C.KM END AS KT, "
                       "R.MT_EMP AS EMP, R.MT_DAT AS DAT, R.MT_DOC AS DOC, R.MT_CAR AS CAR, R.MT_POS AS POS "
                       "FROM PNEMOVTR R JOIN (%1) C ON R.MT_CAR = C.CAR WHERE R.MT_MOV = 'R' "
                       "AND R.MT_DAT >= :day AND NOT EXISTS (SELECT 1 FROM PNEPOSIC WHERE P_POS = R.MT_POS "
                       "AND P_ATU = 'N' AND P_POS <> '') AND NOT EXISTS (SELECT 1 FROM PNEMOVTR E "
                       "WHERE E.MT_PNE = R.MT_PNE AND E.MT_DAT >= :day AND (E.MT_INT < R.MT_INT OR "
                       "(E.MT_INT = R.MT_INT AND E.MT_DAT < R.MT_DAT)))")
            .arg(vehicles);
    run(db,
        QStringLiteral("UPDATE PNEPNEU SET %1, %2, %3 FROM (%4) C WHERE PNEPNEU.P_CO = '1' AND "
                       "PNEPNEU.P_CA = C.CAR AND %5 AND PNEPNEU.P_NF NOT IN (SELECT F.MT_PNE FROM PNEMOVTR F "
                       "WHERE F.MT_MOV = 'C' AND F.MT_DAT >= :day AND F.MT_PNE IS NOT NULL)")
            .arg(add("P_KM", "C.KM"), add("P_RO", "C.KM"), add("P_KT", "C.KM"), vehicles,
                 QLatin1String(counting)),
        day);
    run(db,
        QStringLiteral("UPDATE PNEPNEU SET %1, %2, %3 FROM (SELECT NF, SUM(KM) AS KM, SUM(KT) AS KT "
                       "FROM (%4) B GROUP BY NF) T WHERE PNEPNEU.P_NF = T.NF")
            .arg(add("P_KM", "T.KM"), add("P_RO", "T.KM"), add("P_KT", "T.KT"), closed),
        day);
    run(db,
        QStringLiteral(
            "UPDATE PNEMOVTR SET %1 FROM (%2) T WHERE PNEMOVTR.MT_MOV = 'R' AND PNEMOVTR.MT_EMP = T.EMP "
            "AND PNEMOVTR.MT_DAT = T.DAT AND PNEMOVTR.MT_DOC = T.DOC AND PNEMOVTR.MT_PNE = T.NF "
            "AND PNEMOVTR.MT_CAR = T.CAR AND PNEMOVTR.MT_POS = T.POS")
            .arg(add("MT_TR1", "T.KM"), closed),
        day);
    run(db,
        QStringLiteral(
            "UPDATE MANBATER SET %1, %2 FROM (SELECT CAR, SUM(KM) AS KM FROM (%3) S GROUP BY CAR) C "
            "WHERE MANBATER.B_CO = 1 AND MANBATER.B_CA = C.CAR")
            .arg(add("B_KM", "C.KM"), add("B_KT", "C.KM"), source),
        day);
}

void plainIntegrate(db::Database& db, const QDate& day)
{
    db::Transaction t(db);
    run(db,
        QStringLiteral("INSERT INTO PNEINTEG (P_EMP, P_DAT, P_CAR, P_KM, I_SEQ, P_CARRETA) "
                       "SELECT A_EMP, A_DAT, A_CAR, A_HKM, (SELECT COALESCE(MAX(I_SEQ), 0) FROM PNEINTEG) + "
                       "ROW_NUMBER() OVER (ORDER BY A_CAR, A_EMP, A_HKM), C_CARRETA FROM MANABAST "
                       "JOIN MANCARRO ON MANCARRO.C_COD = MANABAST.A_CAR WHERE A_DAT = :day AND A_HKM > 0"),
        day);
    credit(db, fuelled, QStringLiteral(" + "), day);
    run(db, QStringLiteral("UPDATE PNEPARAM SET P_KM = :day WHERE P_EMP = '001'"), day);
    t.commit();
}

void plainUndo(db::Database& db, const QDate& day)
{
    db::Transaction t(db);
    credit(db, logged, QStringLiteral(" - "), day);
    run(db, QStringLiteral("DELETE FROM PNEINTEG WHERE P_DAT = :day"), day);
    run(db, QStringLiteral("UPDATE PNEPARAM SET P_KM = :before WHERE P_EMP = '001' AND P_KM = :day"), day,
        day.addDays(-1));
    t.commit();
}

// What both ways must leave behind: sums of the accumulators, of the
// removals' kilometres at their positions, the log and the parameters date.
QString state(db::Database& db)
{
    db::Query q(db, QStringLiteral(
                        "SELECT (SELECT SUM(P_KM) FROM PNEPNEU) AS A, (SELECT SUM(P_RO) FROM PNEPNEU) AS B, "
                        "(SELECT SUM(P_KT) FROM PNEPNEU) AS C, (SELECT SUM(B_KM) FROM MANBATER) AS D, "
                        "(SELECT COUNT(*) FROM PNEINTEG) AS E, (SELECT SUM(P_KM) FROM PNEINTEG) AS F, "
                        "(SELECT P_KM FROM PNEPARAM WHERE P_EMP = '001') AS G, "
                        "(SELECT SUM(MT_TR1) FROM PNEMOVTR WHERE MT_MOV = 'R') AS H"));
    q.exec();
    q.next();
    QStringList parts;
    for (const char* f : {"A", "B", "C", "D", "F", "H"})
        parts << q.fixed(QLatin1String(f)).toString();
    parts << QString::number(q.integer(QStringLiteral("E")))
          << q.date(QStringLiteral("G")).toString(Qt::ISODate);
    return parts.join(QLatin1Char('/'));
}

double milliseconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The day's integration within 1 s and 1.5 times the plain statements.
constexpr double integrationLimit = 1.0;
constexpr double integrationRatioLimit = 1.5;

struct Times
{
    std::vector<double> program, plain;
};

void print(const char* server, const char* operation, const Times& t)
{
    const double program = median(t.program), plain = median(t.plain);
    std::printf("%-10s %-10s %12.1f %12.1f %8.2f\n", server, operation, program, plain, program / plain);
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size, int rounds)
{
    std::printf("%s: fleet generated in %.1f s\n", server, bench::generateFleet(db, size));

    const QDate day = size.lastDay;
    const QString before = state(db);
    Times integration, undo;
    QString programState, plainState;
    // The program and the plain statements take turns at going first.
    for (int r = 0; r < rounds; ++r) {
        const auto programRound = [&] {
            IntegracaoKm program(db, settings);
            integration.program.push_back(milliseconds([&] { program.integrate(day); }));
            programState = state(db);
            undo.program.push_back(milliseconds([&] { program.undo(day); }));
        };
        const auto plainRound = [&] {
            integration.plain.push_back(milliseconds([&] { plainIntegrate(db, day); }));
            plainState = state(db);
            undo.plain.push_back(milliseconds([&] { plainUndo(db, day); }));
        };
        if (r % 2 == 0) {
            programRound();
            plainRound();
        } else {
            plainRound();
            programRound();
        }
    }
    const bool same = programState == plainState && state(db) == before;
    std::printf("%-10s %-10s %12s %12s %8s\n", "server", "operation", "program ms", "plain ms", "ratio");
    print(server, "integrate", integration);
    print(server, "undo", undo);
    bench::hold(server, QStringLiteral("integrate"), median(integration.program) / 1000,
                median(integration.plain) / 1000, integrationRatioLimit, integrationLimit);
    std::printf("%s: %s\n\n", server,
                same ? "both ways leave the same rows" : "THE TWO WAYS DIFFER: the figures do not compare");
    return same;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption rounds(QStringLiteral("rounds"),
                                    QStringLiteral("Repetições; vale a mediana (5)."), QStringLiteral("n"),
                                    QStringLiteral("5"));
    parser.addOption(rounds);
    const data::FleetSize size =
        bench::fleetFromArguments(parser, QStringLiteral("Integração de Km diária: programa e SQL simples."),
                                  {2000, 10, 0, 1, QDate()});
    const int repeat = std::max(1, parser.value(rounds).toInt());
    return bench::runOnBothServers("bench_integracao", [&](const char* server, db::Database& db) {
        return measure(server, db, size, repeat);
    });
}
