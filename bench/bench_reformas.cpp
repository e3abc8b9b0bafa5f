// bench_reformas: the retread and repair movement reports over every tyre and
// the whole period of a generated fleet: the seconds to the first page of the
// work file (the statement opened and the lines of page 1 made) and to the
// whole work file with its summaries, beside the plain statement that reads
// the same returns with their tyres. The first page must be ready within 3 s
// and the work file written within 5 s. On SQLite and, when its server
// answers, on PostgreSQL.
//
//   bench_reformas [--vehicles N] [--tyres N] [--stock N] [--years N]
//
// The defaults give a fleet of about 20,000 tyres over four years. PostgreSQL
// is reached as bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "app/TextReport.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "platform/db/Rows.h"
#include "data/Generator.h"
#include "platform/db/Database.h"
#include "reports/reformas/Consertos.h"
#include "reports/reformas/Reformas.h"

#include <QFile>
#include <QRegularExpression>
#include <cstdio>

namespace {

constexpr int firstPageLines = 51; // the retread list's page 1; the repairs' holds 52

// The lines of a work file that begin with a date: one per listed return.
int returnLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} "));
    int lines = 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        lines += date.match(QString::fromLatin1(line)).hasMatch();
    return lines;
}

struct Timing
{
    double firstPage = 0;
    bench::Paired workFile;
    int lines = 0;
    int expected = 0;
};

bool report(const char* server, const char* name, const Timing& t)
{
    const bool complete = t.lines == t.expected;
    std::printf("%-10s %-30s first page %7.3f s  work file %7.3f s, its twin (its statement) %7.3f s: %.2fx\n",
                server, name, t.firstPage, t.workFile.program, t.workFile.twin, t.workFile.ratio());
    std::printf("%-10s %-30s %d lines of %d expected: %s\n", server, name, t.lines, t.expected,
                complete ? "complete" : "LINES MISSING");
    bench::holdSeconds(server, QLatin1String(name) + QStringLiteral(", first page"), t.firstPage,
                       bench::firstPageLimit);
    bench::hold(server, QLatin1String(name) + QStringLiteral(", work file"), t.workFile.program, t.workFile.twin,
                bench::ratioLimit, bench::textFileLimit);
    return complete;
}

// One report for one company: its statement, the rows of page 1 made into
// lines, the whole work file.
template <class Row>
Timing measureReport(db::Database& db, const reports::MovimentacaoParameters& parameters,
                     std::unique_ptr<db::Query> (*query)(db::Database&,
                                                         const reports::MovimentacaoParameters&),
                     QString (*lineOf)(const Row&),
                     void (*write)(TextReport&, db::Database&, const reports::MovimentacaoParameters&),
                     int number, int width, const QString& countSql)
{
    Timing t;
    t.firstPage = bench::medianSeconds([&] {
        db::Rows rows(query(db, parameters), db::Rows::Reading::Ahead);
        for (int lines = 0; lines < firstPageLines && rows.next();) {
            const Row row = Row::from(rows.row());
            if (reports::movementRowAccepted(parameters.filters, row.tyre) && !lineOf(row).isEmpty())
                ++lines;
        }
    });
    t.workFile = bench::pairedMedians(
        [&] {
            TextReport file(number, width);
            write(file, db, parameters);
            file.finish();
        },
        [&] { bench::twinRead(db, *query(db, parameters)); });
    t.lines = returnLines(TextReport::workFileName(number));
    t.expected = bench::countOf(db, countSql, parameters.company);
    return t;
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    std::printf("%s: fleet generated in %.1f s: %d tyres, %d retread returns, %d repair returns\n", server,
                generation, bench::count(db, "PNEPNEU"), bench::count(db, "PNEMOVRE"),
                bench::count(db, "PNEMOVCO"));
    bool ok = true;
    const std::pair<reports::MovimentacaoOrder, const char*> orders[] = {
        {reports::MovimentacaoOrder::Date, "by date"},
        {reports::MovimentacaoOrder::Retreader, "by retreader"}};
    for (const char* company : {"001", "002"}) {
        for (const auto& [order, orderName] : orders) {
            reports::MovimentacaoParameters parameters;
            parameters.company = QLatin1String(company);
            parameters.order = order;
            const QString suffix =
                QStringLiteral(" %1, %2").arg(QLatin1String(orderName), QLatin1String(company));

            const Timing retreads = measureReport<reports::ReformaRow>(
                db, parameters, &reports::reformasQuery, &reports::reformaTextLine,
                &reports::writeReformasText, reports::reformasWorkFile, reports::reformasWidth,
                QStringLiteral(
                    "SELECT COUNT(*) AS N FROM PNEMOVRE R JOIN PNETIPO T ON T.D_CO = R.MR_TIP "
                    "JOIN PNEPNEU P ON P.P_NF = R.MR_PNE WHERE R.MR_EMP = :emp AND R.MR_RECU = 'N'"));
            ok = report(server, qPrintable(QStringLiteral("retreads") + suffix), retreads) && ok;

            const Timing repairs = measureReport<reports::ConsertoRow>(
                db, parameters, &reports::consertosQuery, &reports::consertoTextLine,
                &reports::writeConsertosText, reports::consertosWorkFile, reports::consertosWidth,
                QStringLiteral("SELECT COUNT(*) AS N FROM PNEMOVCO C JOIN PNEPNEU P ON P.P_NF = C.MC_PNE "
                               "WHERE C.MC_EMP = :emp"));
            ok = report(server, qPrintable(QStringLiteral("repairs") + suffix), repairs) && ok;
        }
    }
    std::printf("%s: %s\n\n", server, ok ? "every line written" : "LINES MISSING");
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runListingBenchmark(
        argc, argv, "bench_reformas",
        QStringLiteral("Movimentação de reformas e de consertos de uma frota gerada."),
        {2000, 8, 2000, 4, QDate()}, QStringLiteral("EMPRESA DE TESTE"), measure);
}
