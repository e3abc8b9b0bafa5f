// bench_estref: the retread statistics per tyre over the whole register of a
// generated fleet, for each company: the seconds to the first preview page
// and to the whole work file, beside the plain statements that read the same
// rows. The preview must open within 3 s and the work file be written within
// 5 s. On SQLite and, when its server answers, on PostgreSQL.
//
//   bench_estref [--vehicles N] [--tyres N] [--stock N] [--years N]
//
// The defaults give a fleet of about 20,000 tyres. PostgreSQL is reached as
// bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "app/TextReport.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "platform/db/Database.h"
#include "reports/estpneu/Qr_estref.h"

#include <QFile>
#include <algorithm>
#include <cstdio>

namespace {

// The tyre lines of a work file: those that start with a fire number and a bar.
int tyreLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int lines = 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QByteArray number = line.left(7);
        lines += line.startsWith(number + " | ") && number.size() == 7 &&
                 std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
    return lines;
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    std::printf("%s: fleet generated in %.1f s: %d tyres, %d returns from the retreader\n", server,
                generation, bench::count(db, "PNEPNEU"), bench::count(db, "PNEMOVRE"));
    bool ok = true;
    for (const char* company : {"001", "002"}) {
        codigo_empresa = QLatin1String(company);
        reports::EstRefParameters parameters;
        parameters.company = QLatin1String(company);
        Tqr_estref qr_estref(db, parameters);
        // The report's own statement of the tyres (the page layout's, or the
        // text file's), and the company's accepted retreads as its life read
        // takes them.
        const auto twinOf = [&](reports::EstRefMode mode) {
            return [&db, &parameters, mode] {
                bench::twinRead(db, *reports::estRefTyres(db, parameters, mode));
                bench::twinLives(db, parameters.company, true, bench::Retreads);
            };
        };
        const auto twin = twinOf(reports::EstRefMode::PageLayout);
        const bench::PageTiming pages = bench::pairedLayOut(qr_estref.Relat, twin);
        const bench::Paired workFile = bench::pairedMedians(
            [&] {
                TextReport file(reports::estRefWorkFile, reports::estRefWidth);
                reports::writeEstRefText(file, db, parameters);
                file.finish();
            },
            twinOf(reports::EstRefMode::Text));
        // Every tyre of the company with an accepted return there has its line.
        const int expected =
            bench::countOf(db,
                           QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU WHERE P_EM = :emp AND "
                                          "EXISTS (SELECT 1 FROM PNEMOVRE WHERE MR_EMP = :emp AND "
                                          "MR_PNE = P_NF AND MR_RECU = 'N')"),
                           parameters.company);
        const int lines = tyreLines(TextReport::workFileName(reports::estRefWorkFile));
        const bool complete = lines == expected;
        std::printf(
            "%-10s company %s: first page %6.3f s, whole layout %6.3f s (%zu pages), work file %6.3f s, "
            "its twins (its statement of the tyres with the brand, their accepted retreads) %6.3f s and, "
            "the work file's, %6.3f s, layout/twin %.2f, work file/twin %.2f\n",
            server, company, pages.firstPage, pages.whole, pages.pages, workFile.program, pages.twin,
            workFile.twin, pages.whole / pages.twin, workFile.ratio());
        std::printf("%-10s company %s: %d tyre lines of %d expected: %s\n", server, company, lines, expected,
                    complete ? "complete" : "LINES MISSING");
        const QString of = QStringLiteral(", company ") + QLatin1String(company);
        bench::holdLayout(server, QStringLiteral("retreader stock") + of, pages);
        bench::hold(server, QStringLiteral("retreader stock, work file") + of, workFile.program, workFile.twin,
                    bench::ratioLimit, bench::textFileLimit);
        ok = complete && ok;
    }
    std::printf("%s: %s\n\n", server, ok ? "every line written" : "LINES MISSING");
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runListingBenchmark(
        argc, argv, "bench_estref", QStringLiteral("Estatística de reformas por pneu de uma frota gerada."),
        {2000, 4, 2360, 2, QDate()}, QStringLiteral("EMPRESA DE TESTE"), measure);
}
