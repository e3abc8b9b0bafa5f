// bench_ficha: the tyre history sheets of every tyre of a generated fleet,
// company by company, beside their twin, the plain read of what the sheets
// read: the company's tyres with their registers and supplier joined, the
// lives' retreads and swaps, the retreaders' names, and the fuelling summed
// from each mounted tyre's open fitting. The first sheet must come within
// 1 s and each company's sheets within twice the twin (the sheets are laid
// out in many bands), at 200 pages a second or better. Program and twin take
// turns over the rounds and the medians are compared. On SQLite and, when
// its server answers, on PostgreSQL.
//
//   bench_ficha [--vehicles N] [--tyres N] [--stock N] [--years N]
//               [--server sqlite|postgresql] [--keep NAME] [--rounds N]
//
// The defaults give a fleet of about 20,000 tyres. PostgreSQL is reached as
// bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "data/Generator.h"
#include "platform/bands/Layout.h"
#include "platform/db/Database.h"
#include "platform/db/Moment.h"
#include "reports/ficha/Historico.h"
#include "reports/ficha/Qr_historico.h"

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double pagesPerSecond = 200;
constexpr double firstSheetLimit = 1.0;
constexpr double layoutRatioLimit = 2.0;

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    std::printf("%s: fleet generated in %.1f s: %d tyres, %d swaps, %d retreads, %d fuellings\n", server,
                generation, bench::count(db, "PNEPNEU"), bench::count(db, "PNEMOVTR"),
                bench::count(db, "PNEMOVRE"), bench::count(db, "MANABAST"));
    QImage logo(400, 200, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    size_t pages = 0;
    int sheets = 0;
    double whole = 0;
    double plain = 0;
    bool ok = true;
    for (const char* code : {"001", "002"}) {
        const QString company = QLatin1String(code);
        Tqr_historico qr_historico(db, {company, {}}, logo);
        int tyres = 0;
        const auto count = [&](const bands::Document& document) {
            tyres = 0;
            QString last;
            for (const bands::Page& page : document.pages) {
                // The first text of a sheet's page after the titles is its fire number.
                for (const bands::Item& item : page.items) {
                    if (item.kind != bands::ItemKind::Text || item.textLength != 7)
                        continue;
                    const QString number = page.textOf(item).toString();
                    if (number != last)
                        ++tyres;
                    last = number;
                    break;
                }
            }
        };
        bench::PageTiming t;
        std::vector<double> firstSheets;
        const bench::Paired times = bench::pairedMedians(
            [&] {
                // Each run reads one moment, as from its form.
                const db::Moment run(db);
                t = bench::layOut(qr_historico.Relat, firstSheets.empty() ? count
                                                                          : std::function<void(const bands::Document&)>());
                firstSheets.push_back(t.firstPage);
            },
            [&] {
                const reports::HistoricoParameters parameters{company, {}};
                bench::twinRead(db, *reports::historicoTyresQuery(db, parameters));
                bench::twinLives(db, company, true, bench::Retreads | bench::Swaps);
                bench::twinOpenFittingKm(db, company);
                bench::twinRead(db, *reports::historicoRetreadersQuery(db, parameters));
            });
        std::sort(firstSheets.begin(), firstSheets.end());
        t.firstPage = firstSheets[firstSheets.size() / 2];
        t.whole = times.program;
        const double statements = times.twin;
        const int expected =
            bench::countOf(db,
                           QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU JOIN PNEMARCA ON M_CO = "
                                          "P_MA JOIN PNEMEDID ON ME_COD = P_MED JOIN PNEMODEL ON "
                                          "MO_COD = P_MOD JOIN PNETIPO ON D_CO = P_TI WHERE P_EM = :emp"),
                           company);
        std::printf(
            "%-10s company %s: first sheet %6.3f s, %zu pages of %d sheets in %7.3f s (%.0f pages/s), "
            "its twin (the tyres, lives and fuelling sums the sheets read) %6.3f s: %.2fx\n",
            server, code, t.firstPage, t.pages, tyres, t.whole, double(t.pages) / t.whole, statements,
            t.whole / statements);
        const QString of = QStringLiteral(", company ") + company;
        bench::holdSeconds(server, QStringLiteral("first sheet") + of, t.firstPage, firstSheetLimit);
        bench::hold(server, QStringLiteral("sheets") + of, t.whole, statements, layoutRatioLimit);
        if (tyres != expected) {
            std::printf("%-10s company %s: %d sheets of %d tyres: SHEETS MISSING\n", server, code, tyres,
                        expected);
            ok = false;
        }
        pages += t.pages;
        sheets += tyres;
        whole += t.whole;
        plain += statements;
    }
    const double rate = double(pages) / whole;
    std::printf("%-10s all: %zu pages of %d sheets in %.3f s: %.0f pages/s (twin %.3f s)\n\n", server, pages,
                sheets, whole, rate, plain);
    // Held as seconds for the pages at the least rate.
    bench::holdSeconds(server, QStringLiteral("every sheet, 200 pages/s"), whole, double(pages) / pagesPerSecond);
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runListingBenchmark(
        argc, argv, "bench_ficha", QStringLiteral("Histórico individual de cada pneu de uma frota gerada."),
        {2000, 4, 2360, 2, QDate()}, QStringLiteral("EMPRESA DE TESTE"), measure);
}
