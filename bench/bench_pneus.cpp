// bench_pneus: the tyre register listing over the whole register of the
// first company of a generated fleet, each figure beside its twin, the plain
// read of the same rows and columns:
//  - the whole page layout, beside its statement (22 columns of the tyres
//    with brand, size and model joined and each tyre's last movement): within
//    1.5 times it; its first page within 1 s;
//  - the text work file, beside its statement (23 columns with brand, size,
//    model and rubber type joined): within 1.5 times it and 5 s.
// Program and twin take turns over the rounds and the medians are compared.
// On SQLite and, when its server answers, on PostgreSQL; the exit code is 1
// when a figure is over or tyres are missing.
//
//   bench_pneus [--vehicles N] [--tyres N] [--stock N] [--years N]
//               [--server sqlite|postgresql] [--keep NAME] [--rounds N]
//
// The defaults give a fleet of about 20,000 tyres. PostgreSQL is reached as
// bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "app/TextReport.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "data/Generator.h"
#include "data/MasterData.h"
#include "data/Schema.h"
#include "platform/bands/Layout.h"
#include "platform/db/Database.h"
#include "reports/pneus/PneusListing.h"

#include <cstdio>

namespace {

using reports::PneusParameters;

// Every condition and no range: the whole register of the company.
PneusParameters wholeRegister()
{
    PneusParameters p;
    p.company = QLatin1String(data::demoCompany);
    return p;
}

// The statement of the page layout for the whole register: the tyres with
// brand, size and model joined and the last movement of each, in its order.
db::Query layoutTwin(db::Database& db, const PneusParameters& p)
{
    db::Query q(db, QStringLiteral("SELECT P_NF, P_SE, P_MA, M_FA, P_MOD, MO_DES, P_MED, ME_DES, P_TI, P_CO, "
                                   "P_C2, P_CA, P_PO, P_KM, P_RO, P_NR, P_NC, P_DF, P_LA, ") +
                        data::supplierCodeSql(QStringLiteral("P_RECAP")) +
                        QStringLiteral(" AS P_RECAP, U.ULT_MOV FROM PNEPNEU INNER JOIN PNEMARCA ON M_CO = P_MA "
                                       "INNER JOIN PNEMEDID ON ME_COD = P_MED INNER JOIN PNEMODEL ON MO_COD = P_MOD "
                                       "LEFT JOIN (SELECT MT_PNE, MAX(MT_DAT) AS ULT_MOV FROM PNEMOVTR "
                                       "GROUP BY MT_PNE) U ON U.MT_PNE = P_NF WHERE P_EM = :emp") +
                        (p.filters.conditions[1] ? QStringLiteral(" ORDER BY P_EM, P_CO, P_CA, P_PO, P_NF")
                                                 : QStringLiteral(" ORDER BY P_EM, P_CO, P_NF")));
    q.bind(QStringLiteral("emp"), p.company);
    return q;
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    std::printf("%s: fleet generated in %.1f s: %d tyres, %d swap rows\n", server, generation,
                bench::count(db, "PNEPNEU"), bench::count(db, "PNEMOVTR"));

    const PneusParameters parameters = wholeRegister();
    const db::Query layoutStatement = layoutTwin(db, parameters);
    // The text file's own statement, its rows let go before the twin reads it.
    std::unique_ptr<db::Query> executed = reports::pneusTextRows(db, parameters);
    const db::Query textStatement(db, *executed);
    executed.reset();

    bench::PageTiming layout;
    qint64 listed = 0;
    qint64 tyres = 0;
    const bench::Paired pages = bench::pairedMedians(
        [&] {
            reports::PneusLayout listing(db, parameters);
            layout = bench::layOut(listing.report);
            listed = 0;
            for (const auto& t : listing.conditionTotals())
                listed += t.count;
        },
        [&] { tyres = bench::twinRead(db, layoutStatement).rows; });
    const double firstPage = bench::medianSeconds([&] {
        reports::PneusLayout listing(db, parameters);
        bands::Layout l(listing.report);
        l.layOutMore();
    });

    int textPages = 0;
    const bench::Paired text = bench::pairedMedians(
        [&] {
            const std::unique_ptr<db::Query> rows = reports::pneusTextRows(db, parameters);
            TextReport report(reports::pneusWorkFile, reports::pneusWidth);
            reports::writePneusText(report, *rows, parameters);
            report.finish();
            textPages = report.page();
        },
        [&] { bench::twinRead(db, textStatement); });

    std::printf("%-10s page layout, whole %8.3f s (%zu pages, %lld tyres); its twin (22 columns, brand, size, "
                "model and last movement joined, %lld tyres) %8.3f s: %.2fx; first page %.3f s\n",
                server, pages.program, layout.pages, listed, tyres, pages.twin, pages.ratio(), firstPage);
    std::printf("%-10s text work file 004 %8.3f s (%d pages); its twin (23 columns, brand, size, model and "
                "rubber type joined) %8.3f s: %.2fx\n",
                server, text.program, textPages, text.twin, text.ratio());
    bench::hold(server, QStringLiteral("page layout"), pages.program, pages.twin, bench::ratioLimit);
    bench::holdSeconds(server, QStringLiteral("first page"), firstPage, bench::firstPageLimit);
    bench::hold(server, QStringLiteral("text file"), text.program, text.twin, bench::ratioLimit,
                bench::textFileLimit);
    const bool complete = listed == tyres;
    std::printf("%s: %s\n\n", server, complete ? "every tyre listed" : "TYRES MISSING");
    return complete;
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runListingBenchmark(
        argc, argv, "bench_pneus", QStringLiteral("Cadastro de pneus de uma frota gerada."),
        {2000, 4, 2360, 2, QDate()}, QStringLiteral("EMPRESA DE DEMONSTRACAO"), measure);
}
