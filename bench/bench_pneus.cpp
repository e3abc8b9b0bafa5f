// bench_pneus: the tyre register listing over the whole register of the
// first company of a generated fleet: the seconds until its first preview
// page is laid out, the whole layout, and the seconds to write its text work
// file, beside the plain statement reading the register. On SQLite and, when
// its server answers, on PostgreSQL.
//
//   bench_pneus [--vehicles N] [--tyres N] [--stock N] [--years N]
//
// The defaults give a fleet of about 20,000 tyres. PostgreSQL is reached as
// bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "app/TextReport.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "data/Generator.h"
#include "data/Schema.h"
#include "platform/bands/Layout.h"
#include "platform/db/Database.h"
#include "reports/pneus/PneusListing.h"

#include <QSqlQuery>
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

qint64 plainRead(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT P_NF, P_SE, P_MA, P_CO, P_CA, P_PO, P_KM, P_RO, P_NR, P_NC FROM "
                                   "PNEPNEU WHERE P_EM = :emp ORDER BY P_EM, P_CO, P_CA, P_PO, P_NF"));
    q.bind(QStringLiteral("emp"), QLatin1String(data::demoCompany)).exec();
    qint64 rows = 0;
    while (q.raw().next())
        ++rows;
    return rows;
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    std::printf("%s: fleet generated in %.1f s: %d tyres, %d swap rows\n", server, generation,
                bench::count(db, "PNEPNEU"), bench::count(db, "PNEMOVTR"));

    qint64 tyres = 0;
    const double plainTime = bench::seconds([&] { tyres = plainRead(db); });

    const PneusParameters parameters = wholeRegister();
    bench::PageTiming layout;
    qint64 listed = 0;
    {
        reports::PneusLayout listing(db, parameters);
        layout = bench::layOut(listing.report);
        for (const auto& t : listing.conditionTotals())
            listed += t.count;
    }

    int textPages = 0;
    const double text = bench::seconds([&] {
        const std::unique_ptr<db::Query> rows = reports::pneusTextRows(db, parameters);
        TextReport report(reports::pneusWorkFile, reports::pneusWidth);
        reports::writePneusText(report, *rows, parameters);
        report.finish();
        textPages = report.page();
    });

    std::printf("%-10s %-26s %8.3f s  %lld tyres of company %s\n", server, "plain SQL", plainTime, tyres,
                data::demoCompany);
    std::printf("%-10s %-26s %8.3f s  (goal 2 s)\n", server, "page layout, first page", layout.firstPage);
    std::printf("%-10s %-26s %8.3f s  %zu pages, %lld tyres\n", server, "page layout, whole", layout.whole,
                layout.pages, listed);
    std::printf("%-10s %-26s %8.3f s  %d pages  (goal 5 s)\n", server, "text work file 004", text, textPages);
    const bool ok = listed == tyres && bench::withinLimits(layout.firstPage, text);
    std::printf("%s: %s\n\n", server, ok ? "within the goals" : "OUTSIDE THE GOALS OR TYRES MISSING");
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runListingBenchmark(
        argc, argv, "bench_pneus", QStringLiteral("Cadastro de pneus de uma frota gerada."),
        {2000, 4, 2360, 2, QDate()}, QStringLiteral("EMPRESA DE DEMONSTRACAO"), measure);
}
