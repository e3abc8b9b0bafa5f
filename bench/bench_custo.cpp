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
        const bench::PageTiming pages = bench::pairedLayOut(qr_estatistica2.Relat, [&] {
            bench::readAll(
                db,
                QStringLiteral("SELECT P_NF, P_CO, P_RO, P_VA, P_DF, M_FA, ME_DES, MO_DES FROM PNEPNEU "
                               "JOIN PNEMARCA ON M_CO = P_MA JOIN PNEMEDID ON ME_COD = P_MED "
                               "JOIN PNEMODEL ON MO_COD = P_MOD JOIN PNETIPO ON D_CO = P_TI "
                               "WHERE P_EM = :emp ORDER BY P_EM, P_NF"),
                parameters.company);
            bench::readAll(
                db,
                QStringLiteral("SELECT MR_PNE, MR_DAT, MR_DOC, MR_REC, MR_RO, MR_VAL, MR_TIP, MR_GAR "
                               "FROM PNEMOVRE WHERE MR_EMP = :emp AND MR_RECU = 'N' "
                               "ORDER BY MR_EMP, MR_PNE, MR_DAT, MR_DOC"),
                parameters.company);
        });
        std::printf("%-10s cost statement, %s: first page %6.3f s, whole layout %6.3f s (%zu pages), "
                    "its twin (the tyres with their registers, their retreads) %6.3f s, whole layout/twin %.2f\n",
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
