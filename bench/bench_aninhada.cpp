// bench_aninhada: the km statistics by nested classifications over every tyre
// of a generated fleet with five years of history: the seconds to the first
// preview page and to the last, beside the plain statements that read the
// same rows. The preview must open within 3 s. The report reads the tyres
// and their retreads with one statement each, never one per tyre. On SQLite
// and, when its server answers, on PostgreSQL.
//
//   bench_aninhada [--vehicles N] [--tyres N] [--stock N] [--years N]
//
// The defaults give a fleet of about 20,000 tyres. PostgreSQL is reached as
// bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "data/Generator.h"
#include "platform/bands/Layout.h"
#include "platform/db/Database.h"
#include "reports/aninhada/Qr_estkm2.h"

#include <cstdio>

namespace {

using reports::Classificacao;

// The footer lines laid out: the text items of the count column.
int footerLines(const bands::Document& document)
{
    int lines = 0;
    for (const bands::Page& page : document.pages) {
        for (const bands::Item& item : page.items)
            lines += item.kind == bands::ItemKind::Text && item.x == 2140 &&
                     page.textOf(item) != QLatin1String("QUANT");
    }
    return lines;
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    std::printf("%s: fleet generated in %.1f s: %d tyres, %d retread returns\n", server, generation,
                bench::count(db, "PNEPNEU"), bench::count(db, "PNEMOVRE"));
    bool ok = true;
    struct Case
    {
        const char* name;
        std::array<Classificacao, reports::classificationCount> order;
        std::array<bool, reports::classificationCount> checked;
    };
    const Case cases[] = {
        {"brand",
         {Classificacao::Marca, Classificacao::Medida, Classificacao::Modelo, Classificacao::Tipo},
         {true, false, false, false}},
        {"brand, size, model, type",
         {Classificacao::Marca, Classificacao::Medida, Classificacao::Modelo, Classificacao::Tipo},
         {true, true, true, true}},
        {"type, size",
         {Classificacao::Tipo, Classificacao::Medida, Classificacao::Marca, Classificacao::Modelo},
         {true, true, false, false}},
    };
    for (const char* company : {"001", "002"}) {
        codigo_empresa = QLatin1String(company);
        for (const Case& c : cases) {
            reports::EstKm2Parameters p;
            p.company = QLatin1String(company);
            p.order = c.order;
            p.checked = c.checked;
            Tqr_estkm2 qr_estkm2(db, p);
            int lines = 0;
            // The report's own statement of the tyres in its order, with their
            // registers' names, and the accepted retreads as its life read
            // takes them.
            const auto twin = [&] {
                bench::twinRead(db, *reports::estKm2Query(db, p));
                bench::twinLives(db, p.company, true, bench::Retreads);
            };
            const bench::PageTiming t = bench::pairedLayOut(
                qr_estkm2.Relat, twin, [&](const bands::Document& d) { lines = footerLines(d); });
            std::printf("%-10s %s %-26s first page %6.3f s, whole layout %6.3f s (%zu pages, %d lines), "
                        "its twin (its statement of the tyres in its order, the accepted retreads) %6.3f s, "
                        "layout/twin %.2f\n",
                        server, company, c.name, t.firstPage, t.whole, t.pages, lines, t.twin,
                        t.whole / t.twin);
            bench::holdLayout(server, QLatin1String(c.name) + QStringLiteral(", company ") + QLatin1String(company),
                              t);
            ok = lines > 0 && ok;
        }
    }
    std::printf("%s: %s\n\n", server, ok ? "every listing has its lines" : "LINES MISSING");
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runListingBenchmark(
        argc, argv, "bench_aninhada",
        QStringLiteral("Estatística de Km por classificações de uma frota gerada."),
        {2000, 4, 2360, 5, QDate()}, QStringLiteral("EMPRESA DE TESTE"), measure);
}
