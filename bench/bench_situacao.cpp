// bench_situacao: the listings of the tyres at the retreader and of the last
// swap per tyre over the whole register of a generated fleet: the seconds to
// the first preview page and to the whole work file, beside the plain
// statements that read the same rows. The preview must open within 2 s and
// the work file be written within 5 s. On SQLite and, when its server
// answers, on PostgreSQL.
//
//   bench_situacao [--vehicles N] [--tyres N] [--stock N] [--years N]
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
#include "reports/situacao/Qr_pneus2.h"
#include "reports/situacao/Qr_saida.h"
#include "reports/situacao/Saida.h"
#include "reports/situacao/UltimaTroca.h"

#include <QFile>
#include <algorithm>
#include <cstdio>

namespace {

// Goes through every row of a statement, touching each value.
// The tyre lines of a work file: those that start with a fire number.
int tyreLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int lines = 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QByteArray number = line.left(7);
        lines += line.size() > 7 && line[7] == ' ' &&
                 std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
    return lines;
}

struct Timing
{
    bench::PageTiming pages;
    bench::Paired workFile;
    int lines = 0;
};

// The layout beside the plain read of its statement, the work file beside
// the plain read of its own.
Timing time(bands::Report& layout, const std::function<void()>& layoutTwin,
            const std::function<void()>& writeFile, const std::function<void()>& fileTwin)
{
    Timing t;
    t.pages = bench::pairedLayOut(layout, layoutTwin);
    t.workFile = bench::pairedMedians(writeFile, fileTwin);
    return t;
}

bool report(const char* server, const char* listing, const Timing& t, int expectedLines)
{
    const bool complete = t.lines == expectedLines;
    std::printf("%-10s %-28s first page %6.3f s, whole layout %6.3f s (%zu pages), work file %6.3f s, "
                "its twins (the report's own statement, in the layout's order and the file's) %6.3f s and "
                "%6.3f s, layout/twin %.2f, work file/twin %.2f\n",
                server, listing, t.pages.firstPage, t.pages.whole, t.pages.pages, t.workFile.program,
                t.pages.twin, t.workFile.twin, t.pages.whole / t.pages.twin, t.workFile.ratio());
    std::printf("%-10s %-28s %d tyre lines of %d expected: %s\n", server, listing, t.lines, expectedLines,
                complete ? "complete" : "LINES MISSING");
    bench::holdLayout(server, QLatin1String(listing), t.pages);
    bench::hold(server, QLatin1String(listing) + QStringLiteral(", work file"), t.workFile.program,
                t.workFile.twin, bench::ratioLimit, bench::textFileLimit);
    return complete;
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    std::printf("%s: fleet generated in %.1f s: %d tyres, %d swaps\n", server, generation,
                bench::count(db, "PNEPNEU"), bench::count(db, "PNEMOVTR"));
    bool ok = true;

    // Tyres at the retreader, of every company.
    {
        Tqr_saida qr_saida(db, {});
        Timing t = time(
            qr_saida.Relat,
            [&] { bench::twinRead(db, *reports::saidaQuery(db, reports::SaidaOrder::FireNumber)); },
            [&] {
                TextReport file(reports::saidaWorkFile, reports::saidaWidth);
                reports::writeSaidaText(file, db, {});
                file.finish();
            },
            [&] { bench::twinRead(db, *reports::saidaQuery(db, reports::SaidaOrder::Company)); });
        t.lines = tyreLines(TextReport::workFileName(reports::saidaWorkFile));
        const int expected =
            bench::countOf(db, QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU WHERE P_CO = '2'"));
        ok = report(server, "tyres at the retreader", t, expected) && ok;
    }

    // The last swap of each tyre, for each company.
    for (const char* company : {"001", "002"}) {
        codigo_empresa = QLatin1String(company);
        reports::UltimaTrocaParameters parameters{QLatin1String(company), {}};
        Tqr_pneus2 qr_pneus2(db, parameters);
        Timing t = time(
            qr_pneus2.Relat,
            [&] {
                bench::twinRead(
                    db, *reports::ultimaTrocaQuery(db, parameters, reports::UltimaTrocaMode::PageLayout));
            },
            [&] {
                TextReport file(reports::ultimaTrocaWorkFile, reports::ultimaTrocaWidth);
                reports::writeUltimaTrocaText(file, db, parameters);
                file.finish();
            },
            [&] {
                bench::twinRead(db,
                                *reports::ultimaTrocaQuery(db, parameters, reports::UltimaTrocaMode::Text));
            });
        t.lines = tyreLines(TextReport::workFileName(reports::ultimaTrocaWorkFile));
        const int expected =
            bench::countOf(db, QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU WHERE P_EM = '%1'")
                                   .arg(QLatin1String(company)));
        ok = report(server, qPrintable(QStringLiteral("last swap per tyre, %1").arg(QLatin1String(company))),
                    t, expected) &&
             ok;
    }
    std::printf("%s: %s\n\n", server, ok ? "every line written" : "LINES MISSING");
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runListingBenchmark(
        argc, argv, "bench_situacao",
        QStringLiteral("Pneus no reformador e última troca de uma frota gerada."),
        {2000, 4, 2360, 2, QDate()}, QStringLiteral("EMPRESA DE TESTE"), measure);
}
