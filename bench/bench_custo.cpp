// bench_custo: the tyre cost statement over every tyre of a generated fleet,
// stock, mounted, at the retreader, scrapped and sold: the seconds to the
// first preview page and to the last, beside the plain statements that read
// the same rows. The preview must open within 3 s. On SQLite and, when its
// server answers, on PostgreSQL.
//
//   bench_custo [--vehicles N] [--tyres N] [--stock N] [--years N]
//
// The defaults give a fleet of about 20,000 tyres. PostgreSQL is reached as
// bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "reports/custo/Custo.h"
#include "reports/custo/Qr_estatistica2.h"

#include <cstdio>

namespace {

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    std::printf("%s: fleet generated in %.1f s: %d tyres, %d retreads\n", server, generation,
                bench::count(db, "PNEPNEU"), bench::count(db, "PNEMOVRE"));
    bool ok = true;
    for (const char* company : {"001", "002"}) {
        codigo_empresa = QLatin1String(company);
        reports::CustoParameters parameters{QLatin1String(company), {}, true};
        Tqr_estatistica2 qr_estatistica2(db, parameters);
        // The report's own statement of the tyres, and the company's accepted
        // retreads as its life read takes them.
        const bench::PageTiming pages = bench::pairedLayOut(qr_estatistica2.Relat, [&] {
            bench::twinRead(db, *reports::custoTyresQuery(db, parameters));
            bench::twinLives(db, parameters.company, true, bench::Retreads);
        });
        std::printf("%-10s cost statement, %s: first page %6.3f s, whole layout %6.3f s (%zu pages), "
                    "its twin (its statement of the tyres with their registers, the accepted retreads) %6.3f "
                    "s, whole layout/twin %.2f\n",
                    server, company, pages.firstPage, pages.whole, pages.pages, pages.twin,
                    pages.whole / pages.twin);
        bench::holdLayout(server, QStringLiteral("cost statement, company ") + QLatin1String(company), pages);
    }
    std::printf("%s: measured\n\n", server);
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runListingBenchmark(
        argc, argv, "bench_custo", QStringLiteral("Demonstrativo de custo de pneus de uma frota gerada."),
        {2000, 4, 2360, 2, QDate()}, QStringLiteral("EMPRESA DE TESTE"), measure);
}
