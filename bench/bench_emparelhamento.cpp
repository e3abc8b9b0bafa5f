// bench_emparelhamento: the tread-depth pairing of a generated fleet, every
// mounted tyre with a reading of each month on top of its own, the read tyres
// of each company and every mounted tyre of the first: the seconds
// of the rebuild of the company's rows of the work table and to the first
// preview page, beside the plain statements that write and read the same
// rows. Rebuild and first page together must come within 5 s. On SQLite and,
// when its server answers, on PostgreSQL.
//
//   bench_emparelhamento [--vehicles N] [--tyres N] [--stock N] [--years N]
//
// The defaults give a fleet of about 20,000 tyres. PostgreSQL is reached as
// bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "reports/emparelhamento/Emparelhamento.h"
#include "reports/emparelhamento/Qr_emparelhamento.h"

#include <cstdio>

namespace {

// The same rows by plain SQL in one transaction, rolled back: the delete, one
// INSERT ... SELECT with the last reading and the accepted retreads counted
// (it reads in the database what the rebuild reads of the tyres, their
// readings and their retreads), and the rebuild's own statement of what it
// wrote, with the class names, read natively.
void plainSql(db::Database& db, const reports::EmparelhamentoParameters& parameters)
{
    const QString& company = parameters.company;
    db::Transaction transaction(db);
    db::Query clear(db, QStringLiteral("DELETE FROM PNETEMPO WHERE T_EMP = :emp"));
    clear.bind(QStringLiteral("emp"), company).exec();
    db::Query insert(
        db, QStringLiteral(
                "INSERT INTO PNETEMPO (T_EMP, T_VID, T_MOD, T_PNE, T_CAR, T_POS, T_MED_I, T_MED_C, "
                "T_MED_E, T_MEDIA, T_ULT_L) SELECT :emp, (SELECT COUNT(*) FROM PNEMOVRE R "
                "WHERE R.MR_EMP = :emp AND R.MR_PNE = U.P_NF AND R.MR_RECU = 'N' AND R.MR_RO > 0), "
                "P_MA, P_NF, P_CA, P_PO, S_SUL_I, S_SUL_C, S_SUL_E, (S_SUL_I + S_SUL_C + S_SUL_E) / 3, "
                "S_DAT FROM (SELECT P.P_NF, P.P_MA, P.P_CA, P.P_PO, S.S_PNE, S.S_DAT, S.S_SUL_I, "
                "S.S_SUL_C, S.S_SUL_E, ROW_NUMBER() OVER (PARTITION BY P.P_NF ORDER BY S.S_DAT DESC, "
                "S.S_CAR DESC) AS ORDEM FROM PNEPNEU P LEFT JOIN PNESULCO S ON S.S_EMP = :emp AND "
                "S.S_PNE = P.P_NF WHERE P.P_CO = '1') U WHERE ORDEM = 1%1")
                .arg(parameters.readingOnly ? QStringLiteral(" AND S_PNE IS NOT NULL") : QString()));
    insert.bind(QStringLiteral("emp"), company).exec();
    bench::twinRead(db, *reports::emparelhamentoWrittenQuery(db, parameters));
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    int added = 0;
    const double readingTime = bench::seconds([&] { added = bench::addStintReadings(db, 30, size.lastDay); });
    std::printf("%s: fleet generated in %.1f s, %d readings added in %.1f s: %d tyres, %d readings, "
                "%d retreads\n",
                server, generation, added, readingTime, bench::count(db, "PNEPNEU"),
                bench::count(db, "PNESULCO"), bench::count(db, "PNEMOVRE"));
    bool ok = true;
    for (const auto& [company, readingOnly] :
         {std::pair{"001", true}, std::pair{"001", false}, std::pair{"002", true}}) {
        codigo_empresa = QLatin1String(company);
        reports::EmparelhamentoParameters parameters;
        parameters.company = QLatin1String(company);
        parameters.readingOnly = readingOnly;
        std::vector<reports::EmparelhamentoRow> rows;
        const bench::Paired rebuild = bench::pairedMedians(
            [&] { rows = reports::EmparelhamentoRebuild(db).run(parameters); },
            [&] { plainSql(db, parameters); });
        const size_t listed = rows.size();
        Tqr_emparelhamento qr_emparelhamento(std::move(rows), parameters.classificacao);
        const bench::PageTiming pages = bench::medianLayOut(qr_emparelhamento.Relat);
        const double firstPage = rebuild.program + pages.firstPage;
        std::printf("%-10s pairing, %s, %s: %zu tyres, rebuild %6.3f s, rebuild and first page %6.3f s, "
                    "whole layout %6.3f s (%zu pages), its twin (the same rows by plain SQL: delete, one "
                    "INSERT ... SELECT, its own read of what it wrote) %6.3f s, rebuild/twin %.2f\n",
                    server, company, readingOnly ? "read tyres" : "every mounted tyre", listed, rebuild.program,
                    firstPage, pages.whole, pages.pages, rebuild.twin, rebuild.ratio());
        const QString what = QStringLiteral("pairing, %1, %2")
                                 .arg(QLatin1String(company), readingOnly ? QStringLiteral("read tyres")
                                                                          : QStringLiteral("every mounted tyre"));
        bench::hold(server, what + QStringLiteral(", rebuild"), rebuild.program, rebuild.twin, bench::ratioLimit);
        bench::holdSeconds(server, what + QStringLiteral(", rebuild and first page"), firstPage,
                           bench::firstPageLimit);
    }
    std::printf("%s: measured\n\n", server);
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runListingBenchmark(argc, argv, "bench_emparelhamento",
                                      QStringLiteral("Emparelhamento medida de sulco de uma frota gerada."),
                                      {2000, 4, 2360, 2, QDate()}, QStringLiteral("EMPRESA DE TESTE"),
                                      measure);
}
