// bench_gerencial: the four management reports of the busiest month of a
// generated fleet: the seconds to the first preview page and to the last,
// beside the plain statement that reads the same month's returns. Each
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
#include "reports/gerencial/Qr1_compara_banda.h"
#include "reports/gerencial/Qr1_compara_marca_medida.h"
#include "reports/gerencial/Qr1_custo.h"
#include "reports/gerencial/Qr1_media_alisamento.h"

#include <QMap>
#include <cstdio>

namespace {

using reports::GerencialReport;

constexpr double firstPageLimit = 3.0;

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

template <class Layout> bench::PageTiming timed(db::Database& db, const reports::GerencialParameters& p)
{
    Layout layout(db, p);
    return bench::layOut(layout.Relat);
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
        const double plain = bench::seconds([&] {
            db::Query q(
                db, QStringLiteral("SELECT MR_PNE, MR_DAT, MR_DOC, MR_REC, MR_TIP, MR_RO, MR_VAL, MR_RECU, "
                                   "P_MA, P_MED, P_TI, P_VA FROM PNEMOVRE JOIN PNEPNEU ON P_NF = MR_PNE "
                                   "WHERE MR_EMP = :emp AND MR_DAT >= :datai AND MR_DAT <= :dataf "
                                   "ORDER BY MR_PNE, MR_DAT, MR_DOC"));
            q.bind(QStringLiteral("emp"), QLatin1String(company))
                .bind(QStringLiteral("datai"), month.first())
                .bind(QStringLiteral("dataf"), month.last());
            bench::readAll(q);
        });
        std::printf("%-10s company %s, %s: %d returns, plain SQL %6.3f s\n", server, company,
                    qPrintable(month.reference()), returns, plain);
        const struct
        {
            GerencialReport report;
            const char* name;
            bench::PageTiming (*run)(db::Database&, const reports::GerencialParameters&);
        } reportsToRun[] = {
            {GerencialReport::MediaAlisamento, "new tyres", timed<Tqr1_media_alisamento>},
            {GerencialReport::ComparaBanda, "by rubber type", timed<Tqr1_compara_banda>},
            {GerencialReport::ComparaMarcaMedida, "by brand and size", timed<Tqr1_compara_marca_medida>},
            {GerencialReport::Custo, "cost per vehicle", timed<Tqr1_custo>},
        };
        for (const auto& r : reportsToRun) {
            const reports::GerencialParameters parameters{QLatin1String(company), r.report, month};
            const bench::PageTiming pages = r.run(db, parameters);
            const bool fast = pages.firstPage <= firstPageLimit;
            std::printf("%-10s   %-18s first page %6.3f s, whole layout %6.3f s (%zu pages), "
                        "whole layout/plain %.1f%s\n",
                        server, r.name, pages.firstPage, pages.whole, pages.pages, pages.whole / plain,
                        fast ? "" : ", OVER THE LIMIT (3 s)");
            ok = fast && ok;
        }
    }
    std::printf("%s: %s\n\n", server, ok ? "within the limits" : "FAILED");
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runListingBenchmark(
        argc, argv, "bench_gerencial", QStringLiteral("Relatórios gerenciais de uma frota gerada."),
        {2000, 4, 2360, 2, QDate()}, QStringLiteral("EMPRESA DE TESTE"), measure);
}
