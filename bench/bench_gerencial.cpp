// bench_gerencial: the four management reports of the busiest month of a
// generated fleet: the seconds to the first preview page and to the last,
// beside the plain read of the report's own statement of the month's returns. Each
// preview must open within 3 s. On SQLite and, when its server answers, on
// PostgreSQL.
//
//   bench_gerencial [--vehicles N] [--tyres N] [--stock N] [--years N]
//
// The defaults give a fleet of about 20,000 tyres. PostgreSQL is reached as
// bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "reports/gerencial/Gerencial.h"
#include "reports/gerencial/Qr1_compara_banda.h"
#include "reports/gerencial/Qr1_compara_marca_medida.h"
#include "reports/gerencial/Qr1_custo.h"
#include "reports/gerencial/Qr1_media_alisamento.h"

#include <QMap>
#include <cstdio>
#include <functional>

namespace {

using reports::GerencialReport;


// The month with the most returns of the company; its number of returns.
std::pair<reports::GerencialMonth, int> busiestMonth(db::Database& db, const QString& company)
{
    db::Query q(db, QStringLiteral("SELECT MR_DAT FROM PNEMOVRE WHERE MR_EMP = :emp"));
    q.bind(QStringLiteral("emp"), company).exec();
    QMap<std::pair<int, int>, int> returns;
    while (q.next()) {
        const QDate day = q.date(QStringLiteral("MR_DAT"));
        ++returns[{day.year(), day.month()}];
    }
    std::pair<reports::GerencialMonth, int> best{{1, 2024}, 0};
    for (auto i = returns.cbegin(); i != returns.cend(); ++i) {
        if (i.value() > best.second)
            best = {{i.key().second, i.key().first}, i.value()};
    }
    return best;
}

template <class Layout>
bench::PageTiming timed(db::Database& db, const reports::GerencialParameters& p, const std::function<void()>& twin)
{
    Layout layout(db, p);
    return bench::pairedLayOut(layout.Relat, twin);
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    std::printf("%s: fleet generated in %.1f s: %d tyres, %d retreads\n", server, generation,
                bench::count(db, "PNEPNEU"), bench::count(db, "PNEMOVRE"));
    bool ok = true;
    for (const char* company : {"001", "002"}) {
        codigo_empresa = QLatin1String(company);
        const auto [month, returns] = busiestMonth(db, QLatin1String(company));
        std::printf("%-10s company %s, %s: %d returns\n", server, company, qPrintable(month.reference()),
                    returns);
        const struct
        {
            GerencialReport report;
            const char* name;
            bench::PageTiming (*run)(db::Database&, const reports::GerencialParameters&,
                                     const std::function<void()>&);
        } reportsToRun[] = {
            {GerencialReport::MediaAlisamento, "new tyres", timed<Tqr1_media_alisamento>},
            {GerencialReport::ComparaBanda, "by rubber type", timed<Tqr1_compara_banda>},
            {GerencialReport::ComparaMarcaMedida, "by brand and size", timed<Tqr1_compara_marca_medida>},
            {GerencialReport::Custo, "cost per vehicle", timed<Tqr1_custo>},
        };
        for (const auto& r : reportsToRun) {
            const reports::GerencialParameters parameters{QLatin1String(company), r.report, month};
            // The report's own statement: the month's returns numbered among
            // their tyres' retreads, with the names of the report's grouping.
            const auto twin = [&] { bench::twinRead(db, *reports::gerencialMonthQuery(db, parameters)); };
            const bench::PageTiming pages = r.run(db, parameters, twin);
            std::printf("%-10s   %-18s first page %6.3f s, whole layout %6.3f s (%zu pages), its twin (the "
                        "month's returns numbered, grouped and named as it reads them) %6.3f s, whole "
                        "layout/twin %.2f\n",
                        server, r.name, pages.firstPage, pages.whole, pages.pages, pages.twin,
                        pages.whole / pages.twin);
            bench::holdLayout(server,
                              QLatin1String(r.name) + QStringLiteral(", company ") + QLatin1String(company), pages);
        }
    }
    std::printf("%s: measured\n\n", server);
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runListingBenchmark(
        argc, argv, "bench_gerencial", QStringLiteral("Relatórios gerenciais de uma frota gerada."),
        {2000, 4, 2360, 2, QDate()}, QStringLiteral("EMPRESA DE TESTE"), measure);
}
