// bench_trocas: the swap movement report over the whole period of a generated
// fleet with at least a million swap rows, in each of its four orders: the
// seconds to the first page of the composite preview and to the whole text
// work file, beside the plain statements that read the same rows in the same
// order (and, for comparison, the movements in no order). The first page
// must come within 1 s, and the work file be written within 10 s and within
// 1.5 times the plain statements; each figure is the median of
// its rounds, the first page's with the layout closed after it. On SQLite
// and, when its server answers, on PostgreSQL; the exit code is 1 when any
// order is over.
//
//   bench_trocas [--vehicles N] [--tyres N] [--stock N] [--years N]
//                [--server sqlite|postgresql] [--keep NAME] [--rounds N]
//
// The defaults give about 1,100,000 swap rows; --keep saves generating them
// again on the next run. PostgreSQL is reached as bench/BenchDatabase.h
// says.

#include "app/Pneus.h"
#include "app/TextReport.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "data/Generator.h"
#include "platform/bands/Layout.h"
#include "platform/db/Database.h"
#include "platform/db/Moment.h"
#include "reports/trocas/Pne_movt.h"
#include "reports/trocas/Qr_movt_1.h"
#include "reports/trocas/Qr_movt_2.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

constexpr double firstPageLimit = 1.0;
constexpr double textFileLimit = 10.0;
constexpr double textRatioLimit = 1.5;
constexpr int leastSwapRows = 1000000;
// A server over the limits still lets the next one be measured; the exit
// code tells it.
bool overTheLimits = false;

// The movement lines of a work file: those that start with a date.
int movementLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int lines = 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        lines += line.size() > 10 && line[2] == '/' && line[5] == '/' && line[10] == ' ';
    return lines;
}

const char* orderName(reports::TrocaOrder order)
{
    switch (order) {
    case reports::TrocaOrder::Tyre:
        return "by tyre";
    case reports::TrocaOrder::Vehicle:
        return "by vehicle";
    case reports::TrocaOrder::Reason:
        return "by reason";
    case reports::TrocaOrder::Date:
        break;
    }
    return "by date";
}

bool measureOrder(const char* server, db::Database& db, reports::TrocaOrder order)
{
    reports::TrocaParameters parameters;
    parameters.company = QStringLiteral("001");
    parameters.order = order;

    // What the text file reads, through the bare driver: the company's
    // movements in the order of the report, and the tyre register for their
    // owners. Beside it the movements in no order, which the server hands
    // out without sorting or walking an index.
    const QString movements = QStringLiteral("SELECT M.MT_DAT, M.MT_DOC, M.MT_MOV, M.MT_PNE, M.MT_CAR, M.MT_POS, "
                                             "M.MT_MOT, M.MT_KM1, M.MT_RO1, M.MT_TR1 FROM PNEMOVTR M "
                                             "WHERE M.MT_EMP = '001'");
    const double plain = bench::medianSeconds([&] {
        db::Query q(db, movements + QStringLiteral(" ORDER BY ") + reports::trocaOrderBy(order));
        bench::readAll(q);
        db::Query tyres(db, QStringLiteral("SELECT P.P_NF, P.P_EM FROM PNEPNEU P"));
        bench::readAll(tyres);
    });
    const double unsorted = bench::medianSeconds([&] {
        db::Query q(db, movements);
        bench::readAll(q);
    });

    // The first page, and the preview closed at once after it.
    // Each run reads one moment, as from its form.
    const double firstPage = bench::medianSeconds([&] {
        const db::Moment run(db);
        Tqr_movt_1 qr_movt_1(db, parameters);
        Tqr_movt_2 qr_movt_2(db, parameters);
        bands::Layout layout(Tpne_movt::qr_ComposicaoAddReports(&qr_movt_1, qr_movt_2));
        layout.layOutMore();
    });

    const double text = bench::medianSeconds([&] {
        const db::Moment run(db);
        TextReport file(reports::trocaWorkFile, reports::trocaWidth);
        reports::writeTrocaText(file, db, parameters);
        file.finish();
    });
    const int lines = movementLines(TextReport::workFileName(reports::trocaWorkFile));
    const QString owner =
        order == reports::TrocaOrder::Date ? QString() : QStringLiteral(" AND P.P_EM = '001'");
    const int expected = bench::countOf(db, QStringLiteral("SELECT COUNT(*) AS N FROM PNEMOVTR M "
                                                           "JOIN PNEPNEU P ON P.P_NF = M.MT_PNE "
                                                           "JOIN PNETROCA T ON T.T_CO = M.MT_MOT "
                                                           "WHERE M.MT_EMP = '001'") +
                                                owner);

    const bool fast = firstPage <= firstPageLimit && text <= textFileLimit && text <= textRatioLimit * plain;
    const bool complete = lines == expected;
    std::printf("%-10s %-11s plain SQL %7.3f s (unsorted %.3f s)  first page %7.3f s  text file %7.3f s (%d "
                "movement lines of %d: %s)  text/plain %.1f  %s\n",
                server, orderName(order), plain, unsorted, firstPage, text, lines, expected,
                complete ? "complete" : "LINES MISSING", text / plain,
                fast ? "ok" : "TOO SLOW (1 s, 10 s, 1.5x)");
    overTheLimits = overTheLimits || !fast;
    return complete;
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    const int swaps = bench::count(db, "PNEMOVTR");
    std::printf("%s: fleet generated in %.1f s: %d tyres, %d swap rows\n", server, generation,
                bench::count(db, "PNEPNEU"), swaps);
    if (swaps < leastSwapRows) {
        std::printf("%s: fewer than %d swap rows; give a larger fleet\n", server, leastSwapRows);
        return false;
    }
    codigo_empresa = QStringLiteral("001");
    // Each server's verdict is its own; the exit code keeps every server's.
    const bool earlierServers = overTheLimits;
    overTheLimits = false;
    bool ok = true;
    for (const auto order : {reports::TrocaOrder::Date, reports::TrocaOrder::Tyre,
                             reports::TrocaOrder::Vehicle, reports::TrocaOrder::Reason})
        ok = measureOrder(server, db, order) && ok;
    std::printf("%s: %s\n\n", server,
                !ok             ? "LINES MISSING"
                : overTheLimits ? "OVER THE LIMITS"
                                : "within the limits");
    overTheLimits = overTheLimits || earlierServers;
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    const int code = bench::runListingBenchmark(
        argc, argv, "bench_trocas",
        QStringLiteral("Movimentação de troca de uma frota gerada, em todo o período."),
        {2000, 16, 2000, 10, QDate()}, QStringLiteral("EMPRESA DE TESTE LTDA"), measure);
    return code != 0 ? code : overTheLimits ? 1 : 0;
}
