// bench_analise: the life analysis sheets of every tyre of a generated fleet,
// company by company, beside their twin, the plain read of what the sheets
// read: the company's tyres with their registers and suppliers joined, the
// lives' retreads, repairs and swaps, the supplier and rubber type
// registers, and the fuelling summed from each mounted tyre's open fitting.
// The first page must come within 1 s, the whole layout within twice the
// twin (the sheets are laid out in many bands), and the work file 034 within
// twice it and 15 s. Program and twin take turns over the rounds and the
// medians are compared. On SQLite and, when its server answers, on
// PostgreSQL.
//
//   bench_analise [--vehicles N] [--tyres N] [--stock N] [--years N]
//                 [--server sqlite|postgresql] [--keep NAME] [--rounds N]
//
// The defaults give a fleet of about 20,000 tyres. PostgreSQL is reached as
// bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "app/TextReport.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "platform/db/Database.h"
#include "platform/db/Moment.h"
#include "reports/analise/Analise.h"
#include "reports/analise/Qr_analise.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double firstPageLimit = 1.0;
constexpr double layoutRatioLimit = 2.0;
constexpr double workFileLimit = 15.0;

// The sheets of a work file: the lines that head a tyre.
int sheetsIn(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int sheets = 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        sheets += line.startsWith("Numero de Fogo: ");
    return sheets;
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    std::printf("%s: fleet generated in %.1f s: %d tyres, %d swaps, %d retreads, %d repairs, %d fuellings\n",
                server, generation, bench::count(db, "PNEPNEU"), bench::count(db, "PNEMOVTR"),
                bench::count(db, "PNEMOVRE"), bench::count(db, "PNEMOVCO"), bench::count(db, "MANABAST"));
    Tqr_analise layout;
    bool ok = true;
    for (const char* code : {"001", "002"}) {
        const QString company = QLatin1String(code);
        codigo_empresa = company;
        reports::AnaliseParameters parameters;
        parameters.company = company;
        layout.prepare(db, parameters);
        const auto twin = [&] {
            bench::twinRead(db, *reports::analiseTyresQuery(db, parameters));
            bench::twinLives(db, company, false, bench::Retreads | bench::Repairs | bench::Swaps);
            bench::twinRead(db, QStringLiteral("SELECT F_CO, F_NO FROM ESTFORNE"));
            bench::twinRead(db, QStringLiteral("SELECT D_CO, D_DE, D_BO FROM PNETIPO"));
            bench::twinOpenFittingKm(db, company);
        };
        bench::PageTiming pages;
        std::vector<double> firstPages;
        const bench::Paired layoutTimes = bench::pairedMedians(
            [&] {
                // Each run reads one moment, as from its form.
                const db::Moment run(db);
                pages = bench::layOut(layout.Relat);
                firstPages.push_back(pages.firstPage);
            },
            twin);
        std::sort(firstPages.begin(), firstPages.end());
        pages.firstPage = firstPages[firstPages.size() / 2];
        const bench::Paired workTimes = bench::pairedMedians(
            [&] {
                const db::Moment run(db);
                TextReport file(reports::analiseWorkFile, reports::analiseWidth);
                reports::AnaliseReader sheets(db, parameters);
                reports::writeAnaliseText(file, sheets);
                file.finish();
            },
            twin);
        // Every tyre of the company with registered codes has its sheet (the
        // generated sub-conditions are all in use and checked).
        const int expected = bench::countOf(
            db,
            QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU JOIN PNEMARCA ON M_CO = P_MA JOIN PNEMEDID "
                           "ON ME_COD = P_MED JOIN PNEMODEL ON MO_COD = P_MOD JOIN PNETIPO ON D_CO = "
                           "P_TI WHERE P_EM = :emp"),
            company);
        const int sheets = sheetsIn(TextReport::workFileName(reports::analiseWorkFile));
        const bool complete = sheets == expected && pages.pages >= size_t(expected);
        std::printf("%-10s company %s: first page %6.3f s, whole layout %7.3f s (%zu pages), its twin "
                    "(the tyres, lives and fuelling sums the sheets read) %6.3f s: %.2fx; work file %7.3f s, "
                    "its twin %6.3f s: %.2fx\n",
                    server, code, pages.firstPage, layoutTimes.program, pages.pages, layoutTimes.twin,
                    layoutTimes.ratio(), workTimes.program, workTimes.twin, workTimes.ratio());
        std::printf("%-10s company %s: %d sheets of %d tyres: %s\n", server, code, sheets, expected,
                    complete ? "complete" : "SHEETS MISSING");
        const QString of = QStringLiteral(", company ") + company;
        bench::holdSeconds(server, QStringLiteral("first page") + of, pages.firstPage, firstPageLimit);
        bench::hold(server, QStringLiteral("page layout") + of, layoutTimes.program, layoutTimes.twin,
                    layoutRatioLimit);
        bench::hold(server, QStringLiteral("work file") + of, workTimes.program, workTimes.twin,
                    layoutRatioLimit, workFileLimit);
        ok = complete && ok;
    }
    std::printf("%s: %s\n\n", server, ok ? "every sheet written" : "SHEETS MISSING");
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    const int code = bench::runListingBenchmark(
        argc, argv, "bench_analise", QStringLiteral("Análise das vidas de cada pneu de uma frota gerada."),
        {2000, 4, 2360, 2, QDate()}, QStringLiteral("EMPRESA DE TESTE"), measure);
    return code;
}
